#include "client/LoginModelFormatter.h"

#include <atomic>

#include "framework/core/base/Exceptions.h"
#include "framework/core/types/FamilyRegistration.h"

namespace Varnik::LoginModel {

using Tessil::IDataReader;

// The document readers report a member the body lacks as KeyNotFoundException
// from the look-up itself, before any value is read.
IDataReader& LoginModelReader::Node(std::string_view name) {
    try {
        return _inner.Node(name);
    } catch (const Tessil::KeyNotFoundException&) {
        return Tessil::EmptyDataReader::Empty();
    }
}

void LoginModelReader::Nodes(std::string_view name, Tessil::NodeVisitor visit) {
    bool visited = false;
    try {
        _inner.Nodes(name, [&](IDataReader& element) {
            visited = true;
            LoginModelReader lenient(element);
            visit(lenient);
        });
    } catch (const Tessil::KeyNotFoundException&) {
        // Only the missing list itself reads as empty; a failure inside an element is the element's.
        if (visited) throw;
    }
}

namespace {

// The five members, with this family's read; no property getter or setter
// (the registry reaches the fields through the exchange).
template <class T>
constexpr Tessil::FamilyEntry Entry() {
    return Tessil::FamilyEntry{&Tessil::ClassOf<T>,
                               [](Tessil::TypeFamily& family, const Tessil::String& key) {
                                   family.RegisterClassType(&T::StaticClass(), key, Tessil::String(),
                                                            &LoginModelFormatter::Read<T>,
                                                            &LoginModelFormatter::Write<T>,
                                                            &LoginModelFormatter::Clone<T>,
                                                            &LoginModelFormatter::ObjectEquals<T>,
                                                            &LoginModelFormatter::Exchange<T>);
                               },
                               false};
}

#define VARNIK_LOGIN_ENTRY(C) Entry<C>(),
const Tessil::FamilyEntry RegistrationTable[] = {VARNIK_LOGIN_MODEL_TYPES(VARNIK_LOGIN_ENTRY)};
#undef VARNIK_LOGIN_ENTRY

}  // namespace

void LoginModelFormatter::Initialize() {
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily(FamilyKey, RegistrationTable));
        Tessil::ObjectType::RegisterClassType(&LoginModel::StaticClass());
    });
}

}  // namespace Varnik::LoginModel
