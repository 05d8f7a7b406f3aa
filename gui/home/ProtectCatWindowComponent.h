#pragma once
// The protection cat's window: the cool-down of the cooking-slot protection
// (refreshed every second on the server's clock, open or not), how long a
// protection lasts once it is ready, the player's range of defence towers, an
// explanation, and the entry to the defence set-up on the board.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/HomeVos.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class ProtectCatWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ProtectCatWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    ProtectCatWindowComponent() = default;
    // Written out because a copy has no fill and can't protect until it refreshes.
    ProtectCatWindowComponent(const ProtectCatWindowComponent& other)
        : DezBehaviour(other), SetDefendButton(other.SetDefendButton),
          ShowPtotectCatTipButton(other.ShowPtotectCatTipButton), DefenseTowerCount(other.DefenseTowerCount),
          ProtectCatTimeNum(other.ProtectCatTimeNum), NextProtectTime(other.NextProtectTime), Hour(other.Hour),
          ProtectText(other.ProtectText), ConditionText(other.ConditionText) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Button> SetDefendButton;
    Platform::Handle<Platform::Button> ShowPtotectCatTipButton;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> DefenseTowerCount;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> ProtectCatTimeNum;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> NextProtectTime;
    Platform::Handle<Platform::Text> Hour;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> ProtectText;
    Platform::Handle<Platform::Text> ConditionText;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;

    void Show(const std::shared_ptr<Varnik::ClientModel::ProtectCatVo>& record);
    // The per-second refresh.
    void SecondUpdate();
    void EnterDefenseSetup();

    bool CanProtect() const noexcept { return _canProtect; }
    // The cool-down bar's fill as last drawn.
    float Fill() const noexcept { return _fill; }

private:
    bool _canProtect = false;
    float _fill = 0;
};

}  // namespace VarnikScripts::GuiComponent
