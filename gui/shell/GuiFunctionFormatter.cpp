/*
 * Registers the script function table with the type system: an empty family under its key, then
 * GuiFunction's class type. The static state lets only the first call do it.
 */
#include "gui/shell/GuiFunctionFormatter.h"

#include <atomic>
#include <span>

#include "framework/core/types/FamilyRegistration.h"
#include "framework/core/types/ObjectType.h"

namespace Varnik::Functions {

void GuiFunctionFormatter::Initialize() {
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily(FamilyKey, std::span<const Tessil::FamilyEntry>()));
        Tessil::ObjectType::RegisterClassType(&GuiFunction::StaticClass());
    });
}

}  // namespace Varnik::Functions
