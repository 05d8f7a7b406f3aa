/*
 * Shows a lost match and reports it to the game server. Open reads the match host's outcome,
 * builds one report, for a level or for a battle, keeps it in the component and hands it to
 * TrySendFinish. A failed send, thrown or answered, ends in OnSendError, which either offers to
 * send the kept report again or leaves for the home page. Retry is a separate path: it tests the
 * vitality cost, asks the server to start the same level and changes scene only when the answer
 * arrives.
 */
#include "gui/levels/LoseWindowComponent.h"

#include <exception>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "gui/levels/BoardSceneReady.h"
#include "gui/levels/FinishReports.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;

namespace {

// Switches the button's whole scene object, not just the widget. A part that does not lock or has
// no owner is skipped, so callers need no tests of their own.
void SetActive(const Platform::Handle<Platform::Button>& part, bool active) {
    auto button = part.Lock();
    if (auto* o = button ? button->Owner() : nullptr) o->SetActive(active);
}

// Gives a failure found on this side the same type as a server error, so both can take the same
// handlers.
std::shared_ptr<Tessil::ErrorResult> ClientFailure(const std::string& what) {
    return std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(what), String("LoseWindowComponent"));
}

}  // namespace

using namespace LayoutFields;

LayoutKindDef LoseWindowComponent::LayoutKind() {
    using C = LoseWindowComponent;
    return LayoutKindOf<C>("LoseWindowComponent", {Ref<C>("backButton", &C::BackButton, {"Button"}),
                                                   Ref<C>("levelBackButton", &C::LevelBackButton, {"Button"}),
                                                   Ref<C>("levelRetryButton", &C::LevelRetryButton, {"Button"}),
                                                   Ref<C>("reasonText", &C::ReasonText, {"Text"})});
}

void LoseWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void LoseWindowComponent::Start() {
    // The click handlers capture this weak pointer; a strong one would keep the component alive
    // for as long as a button holds its handler.
    std::weak_ptr<LoseWindowComponent> weak = Self<LoseWindowComponent>();
    ProvideHandlerWhileAlive<Record>(weak, &LoseWindowComponent::Open);
    // A part the layout leaves out is skipped, and the other buttons still work. The handler tests
    // IsAlive as well as the lock, because a component can be ended while something still holds a
    // pointer to it.
    auto subscribe = [&](const Platform::Handle<Platform::Button>& part, void (LoseWindowComponent::*handle)()) {
        auto button = part.Lock();
        if (!button) return;
        Listeners += button->OnClick.Subscribe([weak, handle] {
            if (auto me = weak.lock(); me && me->IsAlive()) ((*me).*handle)();
        });
    };
    // Both Back buttons share one handler; Open shows one of them and hides the other, by the kind
    // of match.
    subscribe(BackButton, &LoseWindowComponent::HandleBackButton);
    subscribe(LevelBackButton, &LoseWindowComponent::HandleBackButton);
    subscribe(LevelRetryButton, &LoseWindowComponent::HandleRetryButton);
}

std::string LoseWindowComponent::Reason() const {
    auto t = ReasonText.Lock();
    return t ? t->Content : std::string();
}

// Only the Cancelled flag comes from the record, and a null record counts as not cancelled; all
// else is read from the match host's outcome.
void LoseWindowComponent::Open(const std::shared_ptr<Record>& lose) {
    _cancelled = lose && lose->Cancelled;
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    const auto outcome = Varnik::Functions::MatchOutcome();
    const auto mode = outcome ? outcome->Mode : nullptr;
    // Both reports are dropped before the mode is tested. A window opened again thus cannot send
    // the previous match's report, and at most one of the two is set below, which TrySendFinish
    // relies on when it chooses the message.
    _level.reset();
    _battle.reset();
    if (!mode) {
        // Nothing to report; Back still leaves.
        Tessil::Logs::LogWarning(Tessil::LogMessage("LoseWindowComponent: no finished match to report."));
        return;
    }
    const bool cleared = outcome->LevelCleared;
    const bool scoreShort = outcome->ScoreShort;
    std::string reason;
    if (mode->BattleMatch()) {
        _battle = FinishReports::Battle(outcome->Tally, *mode, false, _cancelled);
        SetActive(BackButton, true);
        SetActive(LevelBackButton, false);
        SetActive(LevelRetryButton, false);
        // An uncleared match outranks a short score: when both hold, only this first reason is
        // shown.
        if (!cleared) reason = Varnik::Data::ClientText::LevelFailedReason_Tower();
        else if (scoreShort) reason = Varnik::Data::ClientText::LevelFailedReason_Score();
    } else {
        _level = FinishReports::Level(outcome->Tally, *mode, false, _cancelled);
        SetActive(BackButton, false);
        SetActive(LevelBackButton, true);
        SetActive(LevelRetryButton, true);
        if (!cleared) reason = Varnik::Data::ClientText::LevelFailedReason_Target();
        else if (scoreShort) reason = Varnik::Data::ClientText::LevelFailedReason_Score();
    }
    // Neither test failing keeps the layout's own text.
    if (!reason.empty() || !cleared || scoreShort)
        if (auto t = ReasonText.Lock()) t->Content = reason;
    // Sending comes last because it can fail at once: without a sender, OnSendError runs inside
    // this call, before Open returns.
    TrySendFinish();
}

// Runs from Open and again from the resend dialog. The report is not cleared after sending, so a
// repeat sends the same one; with no report this does nothing.
void LoseWindowComponent::TrySendFinish() {
    if (!_level && !_battle) return;
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) {
        OnSendError(ClientFailure("The game client is not set up."));
        return;
    }
    // The error may arrive long after this call, so it looks the window up again instead of using
    // a captured this.
    const Platform::Handle<LoseWindowComponent> weak(Self<LoseWindowComponent>());
    auto onError = [weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
        if (auto me = weak.Lock()) me->OnSendError(error);
    };
    // A result only tells whether the server is stopping; it needs no window.
    try {
        if (_level) {
            sender->SendFinishLevel(_level, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
                ->OnResult([](const std::shared_ptr<Varnik::Protocol::FinishLevelResult>& result) {
                    // A null result leaves the stopping flag as it was.
                    if (result) Rexes::IsGameServerStopping().Value(result->ServerStopping);
                })
                .OnError(onError);
        } else {
            sender->SendFinishBattle(_battle, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
                ->OnResult([](const std::shared_ptr<Varnik::Protocol::FinishBattleResult>& result) {
                    if (result) Rexes::IsGameServerStopping().Value(result->ServerStopping);
                })
                .OnError(onError);
        }
    } catch (const std::exception& e) {
        // A standard exception thrown while sending is handled like an error reply and does not
        // reach Open or the queued resend.
        OnSendError(ClientFailure(e.what()));
    }
}

// The status code alone decides between asking and leaving; the rest of the error is only logged.
void LoseWindowComponent::OnSendError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    const String status = error ? error->StatusCode : String();
    if (!FinishReports::IsFrameworkStatus(status)) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("The game server refused the lost game's report: " +
                                                    (error ? error->ToString() : std::string("no error"))));
        GoHome();
        return;
    }
    const Platform::Handle<LoseWindowComponent> weak(Self<LoseWindowComponent>());
    auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
    dialog->ForceClose = true;
    dialog->Align = Varnik::Functions::Valigns::Middle;
    dialog->Message = String(Varnik::Data::ClientText::AskForResending());
    dialog->OnOk = Tessil::Box(Tessil::Delegate<void()>([weak] {
        // The resend is queued as a slow action instead of running inside the dialog's click. The
        // window is looked up when the action runs, so if it has gone by then nothing is sent.
        Rexes::QueueSlowAction().Invoke(Tessil::Delegate<void()>([weak] {
            if (auto me = weak.Lock()) me->TrySendFinish();
        }));
    }));
    Handle<Varnik::ClientModel::OkDialogVo>(dialog);
}

// Static, as it needs nothing from the window. The level is unset before the change to the home
// page begins.
void LoseWindowComponent::GoHome() {
    Varnik::Game::GamePlays::UnsetLevel();
    Rexes::CloseDoorToMainScene().Invoke(Varnik::Functions::PageId::Home);
}

void LoseWindowComponent::HandleBackButton() { GoHome(); }

// The key comes from the finished match, so Retry starts the level just lost. Without a key there
// is no level to start, and the player goes home.
void LoseWindowComponent::HandleRetryButton() {
    const auto outcome = Varnik::Functions::MatchOutcome();
    const String key = outcome ? outcome->LevelKey : String();
    if (key.IsNullOrEmpty()) {
        GoHome();
        return;
    }
    auto economy = Tessil::Dez::Mapping::DezMapper::Global()->Get<Varnik::App::IEconomyService>();
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!economy || !cache) {
        Handle<Tessil::ErrorResult>(ClientFailure("The game client is not set up."));
        return;
    }
    const Platform::Handle<LoseWindowComponent> weak(Self<LoseWindowComponent>());
    // The cost is tested before any request goes out, and Cancel ends the retry with nothing sent.
    // UseDiamond becomes consumeDiamond = true in the request; the other states that go on pass
    // false.
    economy->TestVitalityOrDiamond(cache->GetBattleVitiality(), [weak, key](Varnik::App::ConsumeState state) {
        auto me = weak.Lock();
        if (!me || state == Varnik::App::ConsumeState::Cancel) return;
        me->HandleStartLevel(key, state == Varnik::App::ConsumeState::UseDiamond);
    });
}

// Errors here are passed on as an ErrorResult instead of going to OnSendError, whose dialog would
// resend the finish report and not this request.
void LoseWindowComponent::HandleStartLevel(const String& key, bool consumeDiamond) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) {
        Handle<Tessil::ErrorResult>(ClientFailure("The game client is not set up."));
        return;
    }
    auto request = std::make_shared<Varnik::Protocol::StartLevel>();
    request->LevelKey = key;
    request->ConsumeDiamond = consumeDiamond;
    const Platform::Handle<LoseWindowComponent> weak(Self<LoseWindowComponent>());
    // The level is known: the game scene is readied while the answer comes.
    ReadyBoardScene(GetEngine());
    try {
        sender->SendStartLevel(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
            ->OnResult([key](const std::shared_ptr<Varnik::Protocol::StartLevelResult>&) {
                // The match is set up before the door closes to the game scene. This handler
                // captures only the key, so it goes on even when the window has gone; the error
                // handler below needs the window and does nothing without it.
                Varnik::Functions::PlayMatch(Varnik::App::PlayMainLine{key, 0});
                Rexes::SubPageShowing().Value(false);
                Rexes::CloseDoorToGameScene().Invoke();
            })
            .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
                if (auto me = weak.Lock()) me->Handle<Tessil::ErrorResult>(error);
            });
    } catch (const std::exception& e) {
        Handle<Tessil::ErrorResult>(ClientFailure(e.what()));
    }
}

}  // namespace VarnikScripts::GuiComponent
