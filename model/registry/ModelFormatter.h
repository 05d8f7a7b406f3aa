#pragma once
// The model's type family "Model.ktype": registers every model type once, in
// the family's one registration order, and offers the five generated members
// of each record (Read, Write, Clone, ObjectEquals, Exchange) on untyped values.
#include <span>
#include <string_view>

#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

class ModelFormatter : public Tessil::GeneratedMembers {
public:
    static constexpr const char* FamilyKey = "Model.ktype";

    // Constructing one registers the family (once per process); the instance is not kept.
    ModelFormatter() { Initialize(); }
    // Registers the family the first time it runs; does nothing afterwards, re-entrant calls included.
    static void Initialize();

    // The names of the family's types in registration order.
    static std::span<const std::string_view> RegistrationOrder();
    // Every type the subsystems offer for registration.
    static ModelTypeCatalog BuildCatalog();

    // Read<T>, Write<T>, Clone<T>, ObjectEquals<T> and Exchange<T> come from GeneratedMembers.

    // The bases Card, LevelCondition and DailyTaskCondition are not registered: their values go to
    // the registry, which runs the members of the concrete kind. A clone that
    // is not of the base gives null.
    static Tessil::Value CloneCard(const Tessil::Value& source, const Tessil::Value& target, bool autoNew);
    static bool ObjectEqualsCard(const Tessil::Value& a, const Tessil::Value& b);
    static Tessil::Value CloneLevelCondition(const Tessil::Value& source, const Tessil::Value& target, bool autoNew);
    static bool ObjectEqualsLevelCondition(const Tessil::Value& a, const Tessil::Value& b);
    static Tessil::Value CloneDailyTaskCondition(const Tessil::Value& source, const Tessil::Value& target,
                                                 bool autoNew);
    static bool ObjectEqualsDailyTaskCondition(const Tessil::Value& a, const Tessil::Value& b);
};

}  // namespace Varnik::Model
