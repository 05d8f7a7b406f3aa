#pragma once
// The window of the game scene that opens when a level or a battle is lost,
// or a battle is given up from the settings panel (a LoseVo handed to the
// mapper). It reports the match on channel 1 with the same reports as the
// win window (FinishReports) without storing them, shows why the match was
// lost, and offers Back (home) and, for levels, Retry. A framework failure
// of the report asks to send again; a refusal by the game server goes home.
// A reply after the scene is gone (the player went Back) is dropped. The
// finished match is the match host's outcome (IMatchHost).
//
// Its parts are the layout's references, checked when the layouts load:
// BackButton (battles), LevelBackButton and LevelRetryButton (levels),
// ReasonText.
#include <cstdint>
#include <memory>

#include "framework/core/types/Results.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/LevelVos.h"
#include "platform/engine/Widgets.h"
#include "protocol/BattleMessages.h"
#include "protocol/LevelMessages.h"

namespace VarnikScripts::GuiComponent {

class LoseWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(LoseWindowComponent, Tessil::LudraDez::DezBehaviour)
    using Record = Varnik::ClientModel::LoseVo;
    LoseWindowComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    static constexpr const char* TemplatePath = "Levels/LoseWindow";
    static constexpr int32_t RequestChannel = 1;

    // ---- parts
    Platform::Handle<Platform::Button> BackButton, LevelBackButton, LevelRetryButton;
    Platform::Handle<Platform::Text> ReasonText;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;

    // The board scene's (or the settings panel's) hand-over.
    void Open(const std::shared_ptr<Record>& lose);
    void HandleBackButton();
    void HandleRetryButton();
    void TrySendFinish();

    // ---- for the tests
    const std::shared_ptr<Varnik::Protocol::FinishLevel>& PendingLevelRequest() const noexcept { return _level; }
    const std::shared_ptr<Varnik::Protocol::FinishBattle>& PendingBattleRequest() const noexcept { return _battle; }
    std::string Reason() const;

private:
    void OnSendError(const std::shared_ptr<Tessil::ErrorResult>& error);
    void HandleStartLevel(const Tessil::String& key, bool consumeDiamond);
    static void GoHome();

    std::shared_ptr<Varnik::Protocol::FinishLevel> _level;
    std::shared_ptr<Varnik::Protocol::FinishBattle> _battle;
    bool _cancelled = false;
};

}  // namespace VarnikScripts::GuiComponent
