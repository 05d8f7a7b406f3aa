/*
 * Runs the defence set-up window: Start wires the buttons, toggles and drop-downs, and the
 * handlers then work on the current game mode and the match's defence edit. The chosen deck lives
 * here in _cardDeckType, while the towers live in the match and are read only when needed.
 * ChangeAttack and UpdateCardDeck call each other through the toggles' events, and the equality
 * test in ChangeAttack ends that loop. CreateLevel, Save and Exit lead out to a new match, the
 * server and the home page.
 */
#include "gui/home/DefenseSetupDialog.h"

#include <exception>

#include "framework/core/environment/Logs.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/ScriptCommands.h"
#include "gui/home/CatSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RankConfig.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Tweens.h"
#include "protocol/BattleMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::ClientModel::DefenseSetupVo;
using Varnik::Model::CardDeckTypes;

namespace {

// Takes a zero-based index and gives null for one outside the list, so callers can pass -1 for "no
// band chosen".
std::shared_ptr<Varnik::Model::RankConfig> BandAt(int32_t index) {
    const auto config = Varnik::Model::BattleConfig::Default();
    if (!config || index < 0 || static_cast<std::size_t>(index) >= config->RankConfigs.size()) return nullptr;
    return config->RankConfigs[static_cast<std::size_t>(index)];
}

// Sends the board a command without arguments. When no match takes it, the failure is only logged
// and the caller carries on.
void PostToBoard(const char* function) {
    if (!Varnik::Functions::PostToMatch(Varnik::Game::MakeScriptCommand(Varnik::Game::ScriptCall{function, {}})))
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("No match to ") + function));
}

}  // namespace

// The order is a contract: Start and UpdateCardDeck cast positions 0 to 4 to and from
// CardDeckTypes, and treat position 5 as the stored defence. Moving an entry would make a toggle
// choose the wrong deck.
std::vector<Platform::Handle<Platform::Toggle>> DefenseSetupDialog::Toggles() const {
    return {AttackA, AttackB, AttackC, AttackD, AttackE, Defend};
}

void DefenseSetupDialog::Start() {
    std::weak_ptr<DefenseSetupDialog> weak = Self<DefenseSetupDialog>();
    ProvideHandler<DefenseSetupVo>(
        std::make_shared<CatSupport::WindowHandler<DefenseSetupDialog, DefenseSetupVo>>(weak, &DefenseSetupDialog::Open));
    using D = DefenseSetupDialog;
    CatSupport::OnClick<D>(Listeners, SetupDefendButton, weak, [](D& me) { me.Save(); });
    CatSupport::OnClick<D>(Listeners, ExitButton, weak, [](D& me) { me.Exit(); });
    CatSupport::OnClick<D>(Listeners, ChangeCardDeckButton, weak, [](D& me) { me.TogglePanel(); });
    CatSupport::OnClick<D>(Listeners, BGCloseButton, weak, [](D& me) { me.ClosePanel(); });
    const auto toggles = Toggles();
    for (std::size_t k = 0; k < toggles.size(); ++k) {
        auto toggle = toggles[k].Lock();
        if (!toggle) continue;
        // Position 0 becomes the deck type with value 0, position 4 the one with value 4; position
        // 5 becomes an empty optional.
        const std::optional<CardDeckTypes> type =
            k < 5 ? std::optional<CardDeckTypes>(static_cast<CardDeckTypes>(k)) : std::nullopt;
        Listeners += toggle->OnValueChanged.Subscribe([weak, type](bool on) {
            // Only switching on counts as a choice. UpdateCardDeck switches every toggle off
            // first, and those events must not change the deck.
            if (auto me = weak.lock(); on && me && me->IsAlive()) me->ChangeAttack(type);
        });
    }
    CatSupport::SetActive(CardDeckSelectPanel, false);
    if (auto button = BGCloseButton.Lock())
        if (auto* object = button->Owner()) object->SetActive(false);

    if (auto rank = RankLevelDropDown.Lock()) {
        rank->ClearOptions();
        const auto config = Varnik::Model::BattleConfig::Default();
        std::vector<std::string> bands;
        for (std::size_t i = 0; config && i < config->RankConfigs.size(); ++i)
            bands.push_back(std::to_string(i + 1) + "分段");
        rank->AddOptions(bands);
        const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
        if (cache && cache->Data()) {
            try {
                // Rank levels count from 1 and options from 0: level 3 selects option 2, whose
                // label starts with "3". Set without notifying, since this is not a choice by the
                // player. If the level cannot be read, the selection stays as it was.
                rank->SetValueWithoutNotify(cache->GetRankLevel() - 1);
            } catch (const std::exception& e) {
                Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("No rank band: ") + e.what()));
            }
            rank->RefreshShownValue();
        }
    }
    // Must come after the rank selection above, because the levels listed are those of the band
    // selected there.
    UpdateLevels();
    if (auto levels = LevelDropDown.Lock()) {
        const auto mode = Varnik::Game::GamePlays::GameMode();
        const std::string playing = mode ? mode->PlayingLevelKey().str() : std::string();
        // Stays at the first option when no level is being played or the band does not list it.
        int32_t chosen = 0;
        for (std::size_t i = 0; i < levels->Options.size(); ++i)
            if (!playing.empty() && levels->Options[i].Text == playing) chosen = static_cast<int32_t>(i);
        levels->SetValueWithoutNotify(chosen);
        levels->RefreshShownValue();
    }
    if (auto towers = TowerCountDropDown.Lock()) {
        towers->ClearOptions();
        std::vector<std::string> counts;
        // The ten options run from 10 towers (option 0) to 100 (option 9).
        for (int32_t option = 0; option < 10; ++option) counts.push_back(std::to_string(TowerCountOf(option)) + "个塔");
        towers->AddOptions(counts);
        towers->SetValueWithoutNotify(0);
        towers->RefreshShownValue();
    }
    // Subscribed after the initial values are in place, so filling the window cannot run this
    // handler and put the level back to the first one.
    if (auto rank = RankLevelDropDown.Lock())
        Listeners += rank->OnValueChanged.Subscribe([weak](int32_t) {
            auto me = weak.lock();
            if (!me || !me->IsAlive()) return;
            me->UpdateLevels();
            if (auto levels = me->LevelDropDown.Lock()) {
                // The old position means nothing in the new band's list, so the first level is
                // selected.
                levels->SetValueWithoutNotify(0);
                levels->RefreshShownValue();
            }
        });
    CatSupport::OnClick<D>(Listeners, CreateLevelButton, weak, [](D& me) { me.CreateLevel(); });
}

LayoutKindDef DefenseSetupDialog::LayoutKind() {
    using namespace LayoutFields;
    using C = DefenseSetupDialog;
    const std::vector<std::string> dropdown = {"Dropdown"}, button = {"Button"}, toggle = {"Toggle"};
    return LayoutKindOf<C>(
        "DefenseSetupDialog",
        {Ref<C>("rankLevelDropDown", &C::RankLevelDropDown, dropdown),
         Ref<C>("levelDropDown", &C::LevelDropDown, dropdown),
         Ref<C>("towerCountDropDown", &C::TowerCountDropDown, dropdown),
         Ref<C>("createLevelButton", &C::CreateLevelButton, button),
         Ref<C>("setupDefendButton", &C::SetupDefendButton, button), Ref<C>("exitButton", &C::ExitButton, button),
         Ref<C>("changeCardDeckButton", &C::ChangeCardDeckButton, button),
         Ref<C>("bGCloseButton", &C::BGCloseButton, button),
         Ref<C>("cardDeckSelectPanel", &C::CardDeckSelectPanel, {}), Ref<C>("attackA", &C::AttackA, toggle),
         Ref<C>("attackB", &C::AttackB, toggle), Ref<C>("attackC", &C::AttackC, toggle),
         Ref<C>("attackD", &C::AttackD, toggle), Ref<C>("attackE", &C::AttackE, toggle),
         Ref<C>("defend", &C::Defend, toggle)});
}

void DefenseSetupDialog::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

bool DefenseSetupDialog::IsDefenseLanding() {
    const auto mode = Varnik::Game::GamePlays::GameMode();
    return mode && mode->IsDefenseLanding();
}

// Changes come from two places: the deck chosen in this window and the towers edited in the match.
// Either is enough, and without an edit in the match only the deck counts.
bool DefenseSetupDialog::IsDirty() const {
    if (_cardDeckDirty) return true;
    const auto edit = Varnik::Functions::MatchDefenseEdit();
    return edit && edit->Dirty;
}

// The record itself is not read; its arrival is the signal to open. A window that is already up is
// not popped up again, but its decks and button label are still refreshed and the match is told to
// begin the edit.
void DefenseSetupDialog::Open(const std::shared_ptr<DefenseSetupVo>&) {
    auto window = GetComponent<Varnik::Views::PopUpWindowComponent>();
    if (window && !window->IsPoppedUp()) window->PopUp(true, Varnik::Functions::Valigns::Middle);
    UpdateCardDeck();
    if (auto button = SetupDefendButton.Lock())
        if (auto* object = button->Owner())
            if (auto label = object->GetComponentInChildren<Platform::Text>(true))
                label->Content = IsDefenseLanding() ? Varnik::Data::ClientText::DefenseSetup_Btn_Landing()
                                                    : Varnik::Data::ClientText::DefenseSetup_Btn_Edit();
    Varnik::Functions::BeginMatchDefenseEdit();
}

// Clears the list before looking up the band, so a missing or invalid band leaves it empty instead
// of showing another band's levels. The selected position is left to the callers.
void DefenseSetupDialog::UpdateLevels() {
    auto levels = LevelDropDown.Lock();
    if (!levels) return;
    levels->ClearOptions();
    auto rank = RankLevelDropDown.Lock();
    const auto band = BandAt(rank ? rank->Value() : -1);
    if (band) {
        std::vector<std::string> keys;
        for (const auto& key : band->GetLevels()) keys.push_back(key.str());
        levels->AddOptions(keys);
    }
    levels->RefreshShownValue();
}

void DefenseSetupDialog::CreateLevel() {
    auto levels = LevelDropDown.Lock();
    auto towers = TowerCountDropDown.Lock();
    if (!levels) return;
    const int32_t index = levels->Value();
    // Also covers an empty list, where no index is valid.
    if (index < 0 || static_cast<std::size_t>(index) >= levels->Options.size()) return;
    // The option's text is the level key itself, as UpdateLevels put it there, so changing the
    // labels would break the lookup.
    const std::string key = levels->Options[static_cast<std::size_t>(index)].Text;
    if (key.empty()) return;
    try {
        // Without a tower drop-down, option 0 is used, which means 10 towers.
        Varnik::Functions::PlayMatch(Varnik::App::PlayDefenseSetup{Tessil::String(key), TowerCountOf(towers ? towers->Value() : 0)});
    } catch (const std::exception& e) {
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("Defence set-up not restarted: ") + e.what()));
        // The restart is posted only after PlayMatch has returned normally; an exception must not
        // restart the board.
        return;
    }
    PostToBoard("Restart");
}

void DefenseSetupDialog::ChangeAttack(std::optional<CardDeckTypes> type) {
    // Ends the loop with UpdateCardDeck, whose SetIsOn(true) comes back here with the deck just
    // stored. For that, _cardDeckType has to be set before UpdateCardDeck runs.
    if (type == _cardDeckType) return;
    _cardDeckType = type;
    _cardDeckDirty = true;
    // The mode gets the new deck before the reload is posted, so the board does not reload skills
    // for the previous choice. In a mode other than defence set-up, the mode's deck is left alone.
    if (const auto mode = Varnik::Game::GamePlays::GameMode(); mode && mode->IsDefenseSetup())
        mode->SetDefenseCardDeck(type);
    PostToBoard("ReloadDefenderSkills");
    UpdateCardDeck();
}

void DefenseSetupDialog::UpdateCardDeck() {
    const auto config = Varnik::Model::PlayerConfig::Default();
    const auto data = CatSupport::Data();
    const auto level = config && data ? config->GetCharLevelConfigMinMax(data->CharacterLevel) : nullptr;
    // Without a config, player data or level entry, no attack deck is offered and only the stored
    // defence remains.
    const int32_t decks = level ? level->CardDeckCount : 0;
    const auto toggles = Toggles();
    for (std::size_t k = 0; k < toggles.size(); ++k) {
        auto toggle = toggles[k].Lock();
        auto* object = toggle ? toggle->Owner() : nullptr;
        if (!object) continue;
        // With a deck count of 3, positions 0 to 2 (A, B and C) and position 5 are shown, while D
        // and E are hidden.
        object->SetActive(k == 5 || static_cast<int32_t>(k) < decks);
        // Back to white for all, so the deck chosen before loses its grey tint.
        if (auto image = object->GetComponent<Platform::Image>()) image->GraphicColor = Platform::Color(1, 1, 1, 1);
    }
    // No attack deck chosen means position 5, the stored defence.
    const std::size_t chosen = _cardDeckType ? static_cast<std::size_t>(*_cardDeckType) : 5;
    auto chosenToggle = chosen < toggles.size() ? toggles[chosen].Lock() : nullptr;
    if (chosenToggle)
        if (auto image = chosenToggle->GetComponent<Platform::Image>()) image->GraphicColor = Platform::Color(0.5f, 0.5f, 0.5f, 1);
    // Every toggle off before the chosen one on: its handler then meets the
    // current choice and does nothing.
    for (const auto& handle : toggles)
        if (auto toggle = handle.Lock()) toggle->SetIsOn(false);
    if (chosenToggle) chosenToggle->SetIsOn(true);
}

void DefenseSetupDialog::TogglePanel() {
    auto panel = CardDeckSelectPanel.Lock();
    if (!panel) return;
    // A panel that is still shrinking is active too, so a press during the close starts the close
    // again instead of reopening it.
    if (panel->ActiveSelf()) {
        ClosePanel();
        return;
    }
    panel->SetActive(true);
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(panel.get());
    // Starts from nothing, so the panel grows to full size; OutBack carries it slightly past 1
    // before it settles.
    panel->SetLocalScale(Platform::Vector3(0, 0, 0));
    tweens.Scale(*panel, 1.0f, PanelOpenSeconds)->SetEase(Platform::Ease::OutBack);
    if (auto button = BGCloseButton.Lock())
        if (auto* object = button->Owner()) object->SetActive(true);
}

void DefenseSetupDialog::ClosePanel() {
    auto panel = CardDeckSelectPanel.Lock();
    if (panel) {
        auto& tweens = GetEngine().Tweens();
        // An opening tween still running would pull the scale back towards 1 against this one.
        tweens.Kill(panel.get());
        Platform::Handle<Platform::SceneObject> weakPanel(panel);
        // The panel is hidden only when the shrinking has ended, or the animation would not be
        // seen. It may be gone by then, hence the handle that is locked again.
        tweens.Scale(*panel, 0.0f, PanelCloseSeconds)->SetEase(Platform::Ease::Linear).OnComplete([weakPanel] {
            if (auto p = weakPanel.Lock()) p->SetActive(false);
        });
    }
    // The close button goes at once, without waiting for the tween, and does so even when there is
    // no panel.
    if (auto button = BGCloseButton.Lock())
        if (auto* object = button->Owner()) object->SetActive(false);
}

// Copies the edit into a new record, so the match's own data stays untouched. Without a game mode,
// Level keeps its default.
std::shared_ptr<Varnik::Model::PlayerDefenseInfo> DefenseSetupDialog::BuildDefense(
    const Varnik::App::MatchDefenseEdit& setup) {
    auto defense = std::make_shared<Varnik::Model::PlayerDefenseInfo>();
    if (const auto mode = Varnik::Game::GamePlays::GameMode()) defense->Level = mode->PlayingLevelKey();
    for (const auto& piece : setup.Towers) {
        auto tower = std::make_shared<Varnik::Model::PlayerDefenseTowerItem>();
        tower->TowerKey = piece.TowerKey;
        // The record stores coordinates as bytes, so U and V must lie between 0 and 255; 256 would
        // turn into 0.
        tower->U = static_cast<uint8_t>(piece.U);
        tower->V = static_cast<uint8_t>(piece.V);
        defense->Towers.push_back(tower);
    }
    defense->TowerModified = setup.Dirty;
    defense->TowerCount = setup.TowerCount;
    return defense;
}

void DefenseSetupDialog::GoHome() { Rexes::CloseDoorToMainScene().Invoke(Varnik::Functions::PageId::Home); }

void DefenseSetupDialog::Save() {
    // On a defence landing, the set-up is sent even if nothing changed; otherwise an unchanged one
    // is ignored without a message.
    if (!IsDefenseLanding() && !IsDirty()) return;
    const auto setup = Varnik::Functions::MatchDefenseEdit();
    // With no edit in the match there are no towers to send, so the window leaves for home
    // instead.
    if (!setup) {
        GoHome();
        return;
    }
    auto request = std::make_shared<Varnik::Protocol::SetupDefenseTower>();
    request->Defense = BuildDefense(*setup);
    using Sender = Varnik::Protocol::Updaters::ProtocolSender;
    auto future = CatSupport::Send<Sender::FutureOf<Varnik::Protocol::SetupDefenseTowerResult>>(
        "SetupDefenseTower", [&request](Sender& s) {
            return s.SendSetupDefenseTower(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
        });
    if (!future) return;
    // The handlers capture nothing from the window, so the reply can still be shown after it has
    // closed.
    future
        ->OnResult([](const std::shared_ptr<Varnik::Protocol::SetupDefenseTowerResult>&) {
            auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
            dialog->Message = Tessil::String("OK");
            Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::OkDialogVo>(dialog);
        })
        .OnError(&CatSupport::ShowError);
}

void DefenseSetupDialog::Exit() {
    // Leaves without asking only when this is not a defence landing and nothing changed; a landing
    // asks every time.
    if (!IsDefenseLanding() && !IsDirty()) {
        GoHome();
        return;
    }
    auto dialog = std::make_shared<Varnik::ClientModel::YesNoDialogVo>();
    dialog->Message = Tessil::String(Varnik::Data::ClientText::DefenseSetup_Diag_CancelEdit());
    // Goes home without using the dialog object, so the answer works even if this window is gone
    // by then.
    dialog->OnYes = Tessil::Box(Tessil::Delegate<void()>([] {
        Rexes::CloseDoorToMainScene().Invoke(Varnik::Functions::PageId::Home);
    }));
    Handle<Varnik::ClientModel::YesNoDialogVo>(dialog);
}

}  // namespace VarnikScripts::GuiComponent
