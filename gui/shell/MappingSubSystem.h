#pragma once
// The module that tells the global mapper, from the registered GUI list,
// which view types exist in many instances (their views do not offer
// themselves as the one object of their type) and which mediator class
// drives which view class. A marked view still gets its mediators.
#include "framework/ludra/LudraDezApplication.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class MappingSubSystem final : public Tessil::LudraDez::DezModule {
    TESSIL_CLASS(MappingSubSystem, Tessil::LudraDez::DezModule)

    MappingSubSystem() = default;

    // The marks and the mediator classes, in the list's order; kept for the
    // whole process.
    void OnStart() override;
};

}  // namespace VarnikScripts::GuiComponent
