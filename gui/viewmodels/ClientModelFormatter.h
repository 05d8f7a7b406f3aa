#pragma once
// The dialog records' family "Client/ClientModel.ktype": the enum CardUseState
// and the 43 records in one registration order, matched against what the
// record files offer, so a record left out of either fails start-up naming
// it. The marker class ClientModel is registered by its full name.
//
// A record's clone never half-fills its target: it is made into a fresh
// record first, so a failure (a callback, vector or scene-object field, which
// no clone can copy) leaves the caller's target as it was.
#include <memory>
#include <span>
#include <string_view>

#include "framework/core/types/FamilyRegistration.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/viewmodels/LevelVos.h"
#include "gui/viewmodels/RewardAssessmentVo.h"
#include "gui/viewmodels/TutorialVos.h"
#include "gui/viewmodels/ViewObject.h"

namespace Varnik::ClientModel {

// The clone the family registers for record class T (see above).
template <class T>
Tessil::Value CloneRecord(const Tessil::Value& source, const Tessil::Value& target, bool autoNew) {
    using C = Tessil::RecordCodec<T>;
    if (source.IsNone() || target.IsNone()) return C::CloneValue(source, target, autoNew);
    const auto from = source.ObjectAs<T>();
    if (!from) throw Tessil::InvalidCastException("Expected " + T::StaticClass().QualifiedName() + ".");
    const auto to = target.ObjectAs<T>();
    if (!to) throw Tessil::InvalidCastException("Expected " + T::StaticClass().QualifiedName() + ".");
    // Copying a record onto itself leaves it as it is.
    if (to == from) return target;
    const auto copy = C::CloneValue(source, Tessil::Value(), autoNew).template ObjectAs<T>();
    *to = std::move(*copy);
    return target;
}

// The family's entry of record class T: the registry's functions of T with the clone above.
template <class T>
constexpr Tessil::FamilyEntry ClientModelRecord() {
    return Tessil::FamilyEntry{&Tessil::ClassOf<T>,
                               [](Tessil::TypeFamily& family, const Tessil::String& key) {
                                   using C = Tessil::RecordCodec<T>;
                                   family.RegisterClassType(&T::StaticClass(), key, Tessil::String(), &C::ReadValue,
                                                            &C::WriteValue, &CloneRecord<T>, &C::EqualsValue,
                                                            &C::ExchangeValue, &C::GetPropertyValue,
                                                            &C::SetPropertyValue, &C::PropertyNamesValue);
                               },
                               false};
}

class ClientModelFormatter : public Tessil::GeneratedMembers {
public:
    static constexpr const char* FamilyKey = "Client/ClientModel.ktype";

    // Constructing one registers the family (once per process); the instance is not kept.
    ClientModelFormatter() { Initialize(); }
    // Registers the family the first time it runs; does nothing afterwards.
    static void Initialize();

    // The names of the family's types in registration order: CardUseState, then the 43 records.
    static std::span<const std::string_view> RegistrationOrder();
    // What the record files offer, by name.
    static Tessil::FamilyCatalog Catalog();
    // The family of the catalogue's entries in that order; fails naming a
    // type that one of the two lacks.
    static std::shared_ptr<Tessil::TypeFamily> BuildFamily(const Tessil::FamilyCatalog& catalog);

    // Read<T>, Write<T>, ObjectEquals<T> and Exchange<T> come from GeneratedMembers.
    template <class T>
    static Tessil::Value Clone(const Tessil::Value& source, const Tessil::Value& target, bool autoNew) {
        return CloneRecord<T>(source, target, autoNew);
    }
};

}  // namespace Varnik::ClientModel
