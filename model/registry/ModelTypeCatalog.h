#pragma once
// What each subsystem of the model offers for registration: its types by name.
// The formatter walks its one ordered table of names and registers, in that
// order, the types that a catalog entry exists for, so a subsystem adds its
// types in its own folder's file without touching the table.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class ModelTypeCatalog {
public:
    using Registration = std::function<void(Tessil::TypeFamily& family, const std::string& name)>;

    struct Entry {
        bool IsEnum = false;
        Registration Register;
    };

    // A record class under "Model.ktype|" and its name.
    template <class T>
    void Record(std::string_view name) {
        Add(name, false, [](Tessil::TypeFamily& f, const std::string& n) {
            f.RegisterRecord<T>(Tessil::String("Model.ktype|" + n));
        });
    }
    // An enum under "%Model.ktype|" and its name.
    template <class E>
    void Enum(std::string_view name) {
        Add(name, true, [](Tessil::TypeFamily& f, const std::string& n) {
            f.RegisterEnum<E>(Tessil::String("%Model.ktype|" + n));
        });
    }

    const Entry* Find(std::string_view name) const;
    const std::unordered_map<std::string, Entry>& Entries() const noexcept { return _entries; }

private:
    // A name offered twice is a programming error: it fails at once.
    void Add(std::string_view name, bool isEnum, Registration registration);

    std::unordered_map<std::string, Entry> _entries;
};

// One per subsystem folder.
void AddRegistryModelTypes(ModelTypeCatalog& catalog);
void AddDefinitionModelTypes(ModelTypeCatalog& catalog);
void AddPlayerModelTypes(ModelTypeCatalog& catalog);
void AddBattleModelTypes(ModelTypeCatalog& catalog);

}  // namespace Varnik::Model
