#pragma once
// The GUI type family "GuiTypes.ktype": registers its five records and then its
// seven enums once, and offers the five members of each record on untyped
// values. Registration makes the types reachable from the scripts by full
// name ("Varnik.Functions.UVPosition") and by type key.
#include <span>
#include <string_view>

#include "framework/core/types/FamilyRegistration.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Functions {

class GuiTypesFormatter : public Tessil::GeneratedMembers {
public:
    static constexpr const char* FamilyKey = "GuiTypes.ktype";

    // Constructing one registers the family (once per process); the instance is not kept.
    GuiTypesFormatter() { Initialize(); }
    // Registers the family the first time it runs; does nothing afterwards, re-entrant calls included.
    static void Initialize();

    // The names of the family's types in registration order.
    static std::span<const std::string_view> RegistrationOrder();

    // Read<T>, Write<T>, Clone<T>, ObjectEquals<T> and Exchange<T> come from GeneratedMembers.
};

}  // namespace Varnik::Functions
