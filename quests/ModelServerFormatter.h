#pragma once
// The server conditions' and completions' type family "ModelServer.ktype":
// the 29 condition and 2 completion classes, keyed "ModelServer.ktype|" +
// class name with no alias, registered once per process in the family's
// order, then the marker class ModelServer by its full name. A condition's
// type key is also the key of its text record.
#include <span>
#include <string_view>

#include "framework/core/types/FamilyRegistration.h"
#include "quests/ServerConditions.h"

namespace Varnik::Model {

// The family's static class, registered by its full name after the family.
class ModelServer final : public Tessil::Object {
    TESSIL_CLASS(ModelServer, Tessil::Object)

private:
    ModelServer() = default;
};

class ModelServerFormatter : public Tessil::GeneratedMembers {
public:
    static constexpr const char* FamilyKey = "ModelServer.ktype";

    // Constructing one registers the family (once per process); the instance is not kept.
    ModelServerFormatter() { Initialize(); }
    // Registers the family the first time it runs and does nothing afterwards.
    // The flag is set before the first registration, so a registration that
    // fails part-way (a key another family holds) is not tried again.
    static void Initialize();
    static bool IsInitialized() noexcept { return _init; }

    // The class names in registration order.
    static std::span<const std::string_view> RegistrationOrder();

    // Read<T>, Write<T>, Clone<T>, ObjectEquals<T> and Exchange<T> come from GeneratedMembers.

private:
    static bool _init;
};

}  // namespace Varnik::Model
