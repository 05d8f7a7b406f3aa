#pragma once
// One registration table per type family, with names taken from each class's
// own descriptor.
//
// A family whose classes are all in view lists them once, in registration
// order, as an X-macro table (R for a record, E for an enum):
//
//   #define VARNIK_QUEST_MODEL_TYPES(R, E) E(QuestTypes) R(SiteInfo) R(NpcInfo) ...
//   const Tessil::FamilyEntry entries[] = {
//       VARNIK_QUEST_MODEL_TYPES(TESSIL_FAMILY_RECORD, TESSIL_FAMILY_ENUM)};
//   Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily("QuestModel.ktype", entries));
//
// Records are keyed "<family>|<Name>", enums "%<family>|<Name>". A name in the
// table twice fails at start-up naming it.
//
// A family whose classes are offered by several files (each subsystem offers
// its own in a catalogue, so no one file includes them all) keeps its order as
// one table of names and matches the catalogue against it:
//
//   Tessil::FamilyCatalog catalog;
//   catalog.Record<CardStick>();  catalog.Enum<CardDeckTypes>();  ...
//   Tessil::BuildFamily("Model.ktype", orderOfNames, catalog);
//
// A name of the order that no catalogue offers, or an offered class that the
// order does not name, fails at start-up naming it: nothing is left out silently.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/types/Record.h"

namespace Tessil {

struct FamilyEntry {
    const RuntimeClass& (*Class)() = nullptr;
    void (*Register)(TypeFamily& family, const String& typeKey) = nullptr;
    bool IsEnum = false;

    const std::string& Name() const { return Class().Name(); }
    // "<family>|<Name>" or, for an enum, "%<family>|<Name>".
    std::string TypeKey(std::string_view familyKey) const;

    template <class T>
    static constexpr FamilyEntry Record() {
        return FamilyEntry{&ClassOf<T>, [](TypeFamily& f, const String& key) { f.RegisterRecord<T>(key); }, false};
    }
    template <class E>
    static constexpr FamilyEntry Enum() {
        return FamilyEntry{&ClassOf<E>, [](TypeFamily& f, const String& key) { f.RegisterEnum<E>(key); }, true};
    }
};

// The names of `entries` in their order: a family's registration order as its
// formatter reports it. The names live as long as the classes' descriptors.
std::vector<std::string_view> FamilyEntryNames(std::span<const FamilyEntry> entries);

#define TESSIL_FAMILY_RECORD(T) ::Tessil::FamilyEntry::Record<T>(),
#define TESSIL_FAMILY_ENUM(E) ::Tessil::FamilyEntry::Enum<E>(),

// What the files of one family offer, by name.
class FamilyCatalog {
public:
    template <class T>
    void Record() {
        Add(FamilyEntry::Record<T>());
    }
    template <class E>
    void Enum() {
        Add(FamilyEntry::Enum<E>());
    }
    // A name offered twice fails at once.
    void Add(const FamilyEntry& entry);

    const FamilyEntry* Find(std::string_view name) const;
    const std::unordered_map<std::string, FamilyEntry>& Entries() const noexcept { return _entries; }

private:
    std::unordered_map<std::string, FamilyEntry> _entries;
};

// The family of `entries`, registered in their order.
std::shared_ptr<TypeFamily> BuildFamily(std::string_view familyKey, std::span<const FamilyEntry> entries);
// The family of the catalogue's entries in the order of `order`.
std::shared_ptr<TypeFamily> BuildFamily(std::string_view familyKey, std::span<const std::string_view> order,
                                        const FamilyCatalog& catalog);

// The members of an abstract base class of a family (one that is not
// registered itself): values go to the registry, which runs the members of
// their concrete class. A read or clone that is not of the base gives none;
// writing a value that is not of the base is an invalid cast.
template <class Base>
struct AbstractMembers {
    static Value Read(IDataReader& reader) {
        Value value = ObjectType::ReadObject(&reader);
        return value.ObjectAs<Base>() ? value : Value();
    }
    static void Write(IDataWriter& writer, const Value& obj) {
        if (!obj.IsNone() && !obj.ObjectAs<Base>())
            throw InvalidCastException("Expected " + Base::StaticClass().QualifiedName() + ".");
        ObjectType::WriteObject(writer, obj);
    }
    static Value Clone(const Value& source, const Value& target, bool autoNew) {
        Value copy = ObjectType::CloneObject(source, target, autoNew);
        return copy.ObjectAs<Base>() ? copy : Value();
    }
    static bool ObjectEquals(const Value& a, const Value& b) { return ObjectType::ObjectEquals(a, b); }
    static void Exchange(const Value& obj, IExchange& exchange) { ObjectType::ExchangeObject(obj, exchange); }
};

}  // namespace Tessil
