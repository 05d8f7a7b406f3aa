/*
 * Runs the window in which a found match is weighed before the fight: it shows what another match
 * and the battle cost, lets the player change the attack deck, and sends a refresh, a start or a
 * cancellation. A record with a match opens it, and the buttons stay off for a short delay. Their
 * handlers act only while the buttons are enabled and the match is still in assessment, and
 * refresh and start ask the economy service about payment before sending. Answers lead on to a
 * match or home, and failures end in one error dialog that leads home. Callbacks hold the window
 * weakly, since an answer may outlast it.
 */
#include "gui/levels/BattleAssessmentDialog.h"

#include <exception>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/ServerDateTime.h"
#include "client/VarnikClientGlobal.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchCommands.h"
#include "game/board/ScriptCommands.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/PlayerConfig.h"
#include "registry/ICardDeckService.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;

namespace {

constexpr Platform::Color Red() { return Platform::Color(1, 0, 0, 1); }

// Gives a failure found on the client the same type as a server's refusal, so that ErrorRoad can
// show either.
std::shared_ptr<Tessil::ErrorResult> ClientFailure(const std::string& what) {
    return std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(what), String("BattleAssessmentDialog"));
}

// Null when there is no mapper. It is looked up at each use, and callers have to handle its
// absence.
std::shared_ptr<Varnik::App::IEconomyService> Economy() {
    const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global();
    return mapper ? mapper->Get<Varnik::App::IEconomyService>() : nullptr;
}

// Before a server time is known the device's UTC clock stands in, so a price that depends on the
// time can still be worked out.
Tessil::DateTime ServerNow(const Varnik::Client::ClientGameDataCache& cache) {
    return cache.ServerTime() ? cache.ServerTime()->ServerNow() : Tessil::DateTime::UtcNow();
}

// Red marks a cost the player can't meet. White is set explicitly because the same text is drawn
// again on later openings and would otherwise stay red.
void ShowNumber(const Platform::Handle<Platform::Text>& text, int32_t value, bool red) {
    if (auto t = text.Lock()) {
        t->Content = std::to_string(value);
        t->GraphicColor = red ? Red() : Platform::Color::White();
    }
}

}  // namespace

using namespace LayoutFields;

LayoutKindDef BattleAssessmentDialog::LayoutKind() {
    using C = BattleAssessmentDialog;
    // The strings are the field names looked up in the layout, so renaming one here without the
    // layout loses that part.
    std::vector<LayoutFieldDef> fields = {Ref<C>("refreshButton", &C::RefreshButton, {"Button"}),
                                          Ref<C>("battleButton", &C::BattleButton, {"Button"}),
                                          Ref<C>("exitButton", &C::ExitButton, {"Button"}),
                                          Ref<C>("goldText", &C::GoldText, {"Text"}),
                                          Ref<C>("vitalityText", &C::VitalityText, {"Text"})};
    // The decks' toggles by CardDeckTypes value: attackA is deck 0.
    const char* decks[] = {"attackA", "attackB", "attackC", "attackD", "attackE"};
    // A deck added to only one of the two lists stops the build, so the loop below can't index
    // past Decks.
    static_assert(std::size(decks) == std::tuple_size_v<decltype(C::Decks)>);
    for (size_t i = 0; i < std::size(decks); ++i) fields.push_back(RefAt<C>(decks[i], &C::Decks, i, {"Toggle"}));
    return LayoutKindOf<C>("BattleAssessmentDialog", std::move(fields));
}

// The fields refer to other objects of the layout; the map leads a copied window to its own parts
// in place of those of its source.
void BattleAssessmentDialog::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void BattleAssessmentDialog::Start() {
    // The subscriptions and the handler hold this weak pointer, so they don't keep the window
    // alive.
    std::weak_ptr<BattleAssessmentDialog> weak = Self<BattleAssessmentDialog>();
    ProvideHandlerWhileAlive<Record>(weak, &BattleAssessmentDialog::Open);
    auto subscribe = [&](const Platform::Handle<Platform::Button>& part, void (BattleAssessmentDialog::*handle)()) {
        auto button = part.Lock();
        // A layout may lack a button; the others are still connected.
        if (!button) return;
        Listeners += button->OnClick.Subscribe([weak, handle] {
            // A held pointer isn't enough: the component may be destroyed in the engine while
            // something still owns its memory, so IsAlive is asked as well.
            if (auto me = weak.lock(); me && me->IsAlive()) ((*me).*handle)();
        });
    };
    subscribe(RefreshButton, &BattleAssessmentDialog::Gui_Refresh);
    subscribe(BattleButton, &BattleAssessmentDialog::Gui_StartBattle);
    subscribe(ExitButton, &BattleAssessmentDialog::Gui_Exit);
    for (size_t i = 0; i < Decks.size(); ++i) {
        auto toggle = Decks[i].Lock();
        if (!toggle) continue;
        // The position in Decks is the enum value, so the toggle at index 2, attackC, asks for
        // deck 2.
        const auto deck = static_cast<Varnik::Model::CardDeckTypes>(i);
        Listeners += toggle->OnValueChanged.Subscribe([weak, deck](bool on) {
            // Turning a deck off changes nothing.
            if (!on) return;
            if (auto me = weak.lock(); me && me->IsAlive()) me->Gui_ChangeAttack(deck);
        });
    }
    // Nothing can be pressed before Open has set a match and its delay has run out.
    SetButtonsEnabled(false);
}

void BattleAssessmentDialog::OnDestroy() {
    // The pending call belongs to the engine's tweens, so it is ended here and doesn't run on
    // after the window.
    if (auto delay = _delayButton.lock()) delay->Kill();
    DezBehaviour::OnDestroy();
}

// Sets two gates together: Interactable stops the buttons themselves, and the flag stops a handler
// that is called some other way. The deck toggles are not affected.
void BattleAssessmentDialog::SetButtonsEnabled(bool enabled) {
    _buttonsEnabled = enabled;
    for (const auto& part : {RefreshButton, BattleButton, ExitButton})
        if (auto button = part.Lock()) button->Interactable = enabled;
}

// Asked at the press and not remembered from the opening, as the match may have closed or moved on
// while the window was up. No host, no open match or no outcome all count as no.
bool BattleAssessmentDialog::InAssessment() {
    auto host = Varnik::Functions::MatchHost();
    const auto outcome = host && host->IsMatchOpen() ? host->Outcome() : nullptr;
    return outcome && outcome->InBattleAssessment;
}

void BattleAssessmentDialog::Open(const std::shared_ptr<Record>& record) {
    // Without a match there is nothing to assess.
    if (!record || !record->Match) return;
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    SetupDialog(record->Match);
}

// The match must not be null; Open has checked it. This runs again for each opening, so everything
// set here has to be set both ways.
void BattleAssessmentDialog::SetupDialog(const std::shared_ptr<Varnik::Model::BattleMatchInfo>& match) {
    _match = match;
    // A revenge has no other match to offer, so its refresh button is hidden; any other type shows
    // it again after an earlier revenge.
    if (auto refresh = RefreshButton.Lock(); refresh && refresh->Owner())
        refresh->Owner()->SetActive(match->BattleType != Varnik::Model::BattleTypes::Revenge);
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (cache && cache->Data()) {
        const int32_t price = cache->GetRefreshBattlePrice(ServerNow(*cache));
        auto economy = Economy();
        // Without the economy service the price can't be checked and is shown in red, as if the
        // gold were too little.
        ShowNumber(GoldText, price, !(economy && economy->CanUseGold(price)));
    }
    UpdateVitality();
    UpdateCardDeck();
    SetButtonsEnabled(false);
    // A delay left from an earlier opening would turn the buttons on too soon: reopened halfway
    // through it, the window would wait only half of ButtonDelay.
    if (auto delay = _delayButton.lock()) delay->Kill();
    const Platform::Handle<BattleAssessmentDialog> weak(Self<BattleAssessmentDialog>());
    // Unscaled time lets the delay run out even when the game's time is slowed or stopped.
    auto delay = GetEngine().Tweens().DelayedCall(
        ButtonDelay,
        [weak] {
            if (auto me = weak.Lock()) me->SetButtonsEnabled(true);
        },
        Platform::TimeKind::Unscaled);
    _delayButton = delay;
}

void BattleAssessmentDialog::UpdateVitality() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!cache || !cache->Data()) return;
    const int32_t cost = cache->GetBattleVitiality();
    // Exactly enough is enough: a cost of 6 is red with 5 vitality and white with 6.
    ShowNumber(VitalityText, cost, cache->Data()->Vitality < cost);
}

void BattleAssessmentDialog::UpdateCardDeck() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    const auto config = Varnik::Model::PlayerConfig::Default();
    const auto level = data && config ? config->GetCharLevelConfigMinMax(data->CharacterLevel) : nullptr;
    // Without player data or a level's configuration only the first deck is offered. With a
    // CardDeckCount of 3 the toggles 0, 1 and 2 are shown and the rest hidden.
    const int32_t open = level ? level->CardDeckCount : 1;
    const int32_t selected = data ? static_cast<int32_t>(data->SelectedAttackCardDeck) : 0;
    for (size_t i = 0; i < Decks.size(); ++i) {
        auto toggle = Decks[i].Lock();
        if (!toggle) continue;
        if (auto* obj = toggle->Owner()) obj->SetActive(static_cast<int32_t>(i) < open);
        // Set without notifying, because OnValueChanged leads to Gui_ChangeAttack, and a mere
        // redraw would then ask for a deck change.
        toggle->SetIsOnWithoutNotify(static_cast<int32_t>(i) == selected);
    }
}

void BattleAssessmentDialog::Gui_ChangeAttack(Varnik::Model::CardDeckTypes deck) {
    const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global();
    auto decks = mapper ? mapper->Get<Varnik::App::ICardDeckService>() : nullptr;
    // The deck already selected is refused, and so is any without the service.
    if (!decks || !decks->RequestChangeCardDeck(deck)) return;
    auto host = Varnik::Functions::MatchHost();
    if (host && host->IsMatchOpen()) {
        // The pets of the deck now selected, as the match's mode gives them;
        // the call carries them so that a replay reloads the same.
        std::vector<std::shared_ptr<Varnik::Model::PlayerPetItem>> pets;
        const auto outcome = host->Outcome();
        // Read after the deck request was accepted. With no outcome or mode the list stays empty,
        // and the call is posted all the same.
        if (outcome && outcome->Mode) pets = outcome->Mode->GetPets(Varnik::Model::PlayerSides::MySide);
        host->Post(Varnik::Game::MakeScriptCommand(Varnik::Game::ReloadMySkillsCall(pets)));
    }
    // Drawn again from the cache, which shows the selection as the data now has it and reads the
    // battle's cost anew.
    UpdateCardDeck();
    UpdateVitality();
}

// Where the failures of all three requests end. A null error still opens the dialog, with its
// message and code left unset. The buttons are not turned on again here, since closing the dialog
// leads home.
void BattleAssessmentDialog::ErrorRoad(const std::shared_ptr<Tessil::ErrorResult>& error) {
    auto vo = std::make_shared<Varnik::ClientModel::ErrorResultVo>();
    if (error) {
        vo->Message = error->Message;
        vo->StatusCode = error->StatusCode;
    }
    // The callback captures nothing of the window, so the way home still works if the window is
    // gone by the time the player answers.
    vo->CallBack = Tessil::Box(Tessil::Delegate<void()>([] {
        Rexes::ClosePopupWindows().Invoke();
        Rexes::CloseDoorToMainScene().Invoke(Varnik::Functions::PageId::Home);
    }));
    Handle<Varnik::ClientModel::ErrorResultVo>(vo);
}

void BattleAssessmentDialog::Gui_Refresh() {
    // The flag is checked first, so a press during the opening delay or while a request is under
    // way does nothing.
    if (!_buttonsEnabled || !InAssessment()) return;
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    auto economy = Economy();
    if (!cache || !economy) {
        ErrorRoad(ClientFailure("The game client is not set up."));
        return;
    }
    // Off before the question is asked, so a second press can't open another while the player
    // decides.
    SetButtonsEnabled(false);
    const Platform::Handle<BattleAssessmentDialog> weak(Self<BattleAssessmentDialog>());
    // The price depends on the server's time, so it is worked out again at the press. Cancel gives
    // the buttons back, UseDiamond sends the request with diamonds, and any other state sends it
    // with gold.
    economy->TestGoldOrDiamond(
        cache->GetRefreshBattlePrice(ServerNow(*cache)),
        [weak](Varnik::App::ConsumeState state) {
            auto me = weak.Lock();
            if (!me) return;
            if (state == Varnik::App::ConsumeState::Cancel) me->SetButtonsEnabled(true);
            else me->SendRefresh(state == Varnik::App::ConsumeState::UseDiamond);
        },
        false);
}

void BattleAssessmentDialog::SendRefresh(bool consumeDiamond) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) {
        ErrorRoad(ClientFailure("The game client is not set up."));
        return;
    }
    auto request = std::make_shared<Varnik::Protocol::RefreshBattle>();
    request->ConsumeDiamond = consumeDiamond;
    const Platform::Handle<BattleAssessmentDialog> weak(Self<BattleAssessmentDialog>());
    // A send that throws never gets as far as OnError, so the catch below leads it to the same
    // dialog.
    try {
        sender->SendRefreshBattle(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
            ->OnResult([](const std::shared_ptr<Varnik::Protocol::RefreshBattleResult>&) {
                // The result needs nothing from the window and so holds no reference to it. The
                // match is taken from the cache when the answer arrives, and it is handed over
                // before the door to the game scene closes.
                Rexes::ClosePopupWindows().Invoke();
                const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
                if (cache && cache->Data()) Varnik::Functions::PlayMatch(Varnik::App::PlayBattle{cache->Data()->CurrentBattleMatch});
                Rexes::CloseDoorToGameScene().Invoke();
            })
            .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
                if (auto me = weak.Lock()) me->ErrorRoad(error);
            });
    } catch (const std::exception& e) {
        ErrorRoad(ClientFailure(e.what()));
    }
}

void BattleAssessmentDialog::Gui_StartBattle() {
    if (!_buttonsEnabled || !InAssessment()) return;
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    auto economy = Economy();
    if (!cache || !economy) {
        ErrorRoad(ClientFailure("The game client is not set up."));
        return;
    }
    // From the press until the answer: a second tap would meet a busy channel.
    SetButtonsEnabled(false);
    const Platform::Handle<BattleAssessmentDialog> weak(Self<BattleAssessmentDialog>());
    // The same three outcomes as for a refresh, with vitality in place of gold: a cost of 6 goes
    // to the service, and only a Cancel leaves the player in the window with working buttons.
    economy->TestVitalityOrDiamond(cache->GetBattleVitiality(), [weak](Varnik::App::ConsumeState state) {
        auto me = weak.Lock();
        if (!me) return;
        if (state == Varnik::App::ConsumeState::Cancel) me->SetButtonsEnabled(true);
        else me->SendStartBattle(state == Varnik::App::ConsumeState::UseDiamond);
    });
}

void BattleAssessmentDialog::SendStartBattle(bool consumeDiamond) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    auto host = Varnik::Functions::MatchHost();
    // The brief comes from the running match and goes out with the request; without it nothing is
    // sent and the error dialog opens.
    auto brief = host ? host->BattleBrief() : nullptr;
    if (!sender || !cache || !cache->Data() || !brief) {
        ErrorRoad(ClientFailure("The game client is not set up."));
        return;
    }
    auto request = std::make_shared<Varnik::Protocol::StartBattle>();
    // Read at the time of sending, so a deck changed while the window was open is the one the
    // battle starts with.
    request->CardDeck = cache->Data()->SelectedAttackCardDeck;
    request->ConsumeDiamond = consumeDiamond;
    request->Brief = brief;
    const Platform::Handle<BattleAssessmentDialog> weak(Self<BattleAssessmentDialog>());
    try {
        sender->SendStartBattle(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
            ->OnResult([weak](const std::shared_ptr<Varnik::Protocol::StartBattleResult>&) {
                Rexes::ClosePopupWindows().Invoke();
                // The start reaches the rules at the session's next input
                // phase and joins the game's record.
                if (weak.Lock()) Varnik::Functions::PostToMatch(Varnik::Game::MatchCommand{"startBattle", {}});
            })
            .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
                if (auto me = weak.Lock()) me->ErrorRoad(error);
            });
    } catch (const std::exception& e) {
        ErrorRoad(ClientFailure(e.what()));
    }
}

void BattleAssessmentDialog::Gui_Exit() {
    // Leaving passes the same checks as the other two buttons, so a cancellation can't cross a
    // refresh or start still waiting for its answer.
    if (!_buttonsEnabled || !InAssessment()) return;
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) {
        ErrorRoad(ClientFailure("The game client is not set up."));
        return;
    }
    // Leaving costs nothing, so the request goes straight out without the economy service. The
    // buttons stay off afterwards, as both the result and the error dialog lead home.
    SetButtonsEnabled(false);
    const Platform::Handle<BattleAssessmentDialog> weak(Self<BattleAssessmentDialog>());
    try {
        sender->SendCancelBattle(std::make_shared<Varnik::Protocol::CancelBattle>(),
                                 Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
            ->OnResult([](const std::shared_ptr<Varnik::Protocol::CancelBattleResult>&) {
                Rexes::ClosePopupWindows().Invoke();
                Rexes::CloseDoorToMainScene().Invoke(Varnik::Functions::PageId::Home);
            })
            .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
                if (auto me = weak.Lock()) me->ErrorRoad(error);
            });
    } catch (const std::exception& e) {
        ErrorRoad(ClientFailure(e.what()));
    }
}

}  // namespace VarnikScripts::GuiComponent
