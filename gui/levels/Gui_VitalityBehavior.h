#pragma once
// The small vitality widget: a bar of the recovery progress and the text
// "current/maximum". The header's mediator drives it through two actions.
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"

namespace VarnikScripts::GuiComponent {

class Gui_VitalityBehavior final : public Tessil::LudraDez::ViewBehaviour {
    TESSIL_CLASS(Gui_VitalityBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    Gui_VitalityBehavior() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> Progress;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    // Draws nothing: the actions redraw the widget.
    void UpdateDisplay() override {}

    void UpdateProgress(float progress);
    // The text "{0}/{1}" of the player's vitality and its maximum.
    void UpdateVitality();
};

}  // namespace VarnikScripts::GuiComponent
