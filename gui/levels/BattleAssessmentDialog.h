#pragma once
// The window before an asynchronous battle starts, while the board waits in
// its assessment state with the opponent's defence on show (a
// BattleAssessmentVo with the match handed to the mapper): the refresh
// price, the battle's vitality cost, the open attack decks, and three ways
// out, each a request on channel 1: search another opponent, start, exit.
//
// The buttons act from one second after the set-up (unscaled time) and only
// while the board is in its assessment state; any press disables all three
// until its result, its error or the economy service's Cancel, so a second
// tap sends nothing. A start's reply reaches the rules as a posted
// "startBattle" command, and a deck the card deck service takes as a posted
// "ReloadMySkills" call with the deck's pets (both kept in the game's
// record, so that the battle replays). A failed request shows its status
// and, on OK, goes home.
//
// Its parts are the layout's references, checked when the layouts load:
// RefreshButton, BattleButton, ExitButton, GoldText, VitalityText, and the
// toggles AttackA .. AttackE (Decks, by CardDeckTypes value).
#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/types/Results.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/LevelVos.h"
#include "model/registry/ModelEnums.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class BattleAssessmentDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(BattleAssessmentDialog, Tessil::LudraDez::DezBehaviour)
    using Record = Varnik::ClientModel::BattleAssessmentVo;
    BattleAssessmentDialog() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    static constexpr const char* TemplatePath = "Levels/BattleAssessment";
    static constexpr int32_t RequestChannel = 1;
    static constexpr float ButtonDelay = 1.0f;

    // ---- parts
    Platform::Handle<Platform::Button> RefreshButton, BattleButton, ExitButton;
    Platform::Handle<Platform::Text> GoldText, VitalityText;
    std::array<Platform::Handle<Platform::Toggle>, 5> Decks;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void OnDestroy() override;

    void Open(const std::shared_ptr<Record>& record);
    void Gui_Refresh();
    void Gui_StartBattle();
    void Gui_Exit();
    // A deck toggle turned on: the card deck service's change, then the
    // board's pets and skills, the toggles and the cost drawn again.
    void Gui_ChangeAttack(Varnik::Model::CardDeckTypes deck);

    bool ButtonsEnabled() const noexcept { return _buttonsEnabled; }
    const std::shared_ptr<Varnik::Model::BattleMatchInfo>& Match() const noexcept { return _match; }

private:
    void SetupDialog(const std::shared_ptr<Varnik::Model::BattleMatchInfo>& match);
    void UpdateVitality();
    void UpdateCardDeck();
    void SetButtonsEnabled(bool enabled);
    bool InAssessment();
    void ErrorRoad(const std::shared_ptr<Tessil::ErrorResult>& error);
    void SendStartBattle(bool consumeDiamond);
    void SendRefresh(bool consumeDiamond);

    std::shared_ptr<Varnik::Model::BattleMatchInfo> _match;
    std::weak_ptr<Platform::Tween> _delayButton;
    bool _buttonsEnabled = false;
};

}  // namespace VarnikScripts::GuiComponent
