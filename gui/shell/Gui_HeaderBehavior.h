#pragma once
// The main UI's header strip: the player's gold against its storage maximum,
// the diamonds, and the settings button. The vitality itself is drawn by the
// vitality view, which listens to "Gui.UpdateVitality" and
// "Gui.UpdateVitalityProgress"; the header's mediator drives the recovery
// clock behind them (see Gui_HeaderMediator).
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "model/player/GameData.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_HeaderBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::GameData> {
    TESSIL_CLASS(Gui_HeaderBehavior, Tessil::LudraDez::ViewBehaviour)
    Gui_HeaderBehavior() = default;
    // A copy holds no mediators of its own until it starts.
    Gui_HeaderBehavior(const Gui_HeaderBehavior& other)
        : ViewBehaviourOf(other), VitalityBtn(other.VitalityBtn), GoldBtn(other.GoldBtn),
          DiamondBtn(other.DiamondBtn), SettingBtn(other.SettingBtn), VitalityBar(other.VitalityBar),
          GoldBar(other.GoldBar), CharacterLevel(other.CharacterLevel), DiamondText(other.DiamondText),
          RingText(other.RingText) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    // The scene places all of them; only SettingBtn, GoldBar and DiamondText
    // are driven here.
    Platform::Handle<Platform::Button> VitalityBtn;
    Platform::Handle<Platform::Button> GoldBtn;
    Platform::Handle<Platform::Button> DiamondBtn;
    Platform::Handle<Platform::Button> SettingBtn;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> VitalityBar;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> GoldBar;
    Platform::Handle<Platform::Text> CharacterLevel;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> DiamondText;
    Platform::Handle<Platform::Text> RingText;

    // Mediators first, then the settings button's click, then the base start.
    void Start() override;
    // Lets the mediators go with the view.
    void OnDestroy() override;
    // Gold, diamonds, then "Gui.UpdateVitality"; only once started.
    void UpdateDisplay() override;
    void UpdateGold();
    void UpdateDiamond();
    // The ring count is not shown.
    void UpdateRing() {}

private:
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_HeaderBehavior>>> _mediators;
};

}  // namespace VarnikScripts::GuiComponent
