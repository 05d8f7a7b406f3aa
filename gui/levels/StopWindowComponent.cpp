/*
 * Wires the three buttons of the pause window and turns a give-up into one finish report. The
 * pause button opens the window through the PopUpWindowComponent beside it, and the close button
 * closes it. Giving up picks the match's mode, sends a battle or a level report, and leaves for
 * the home page from the answer's callback. A single flag guards the give-up from the first click
 * until an error, or a mode with nothing to send, sets it again.
 */
#include "gui/levels/StopWindowComponent.h"

#include <exception>

#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "gui/levels/FinishReports.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;

namespace {

std::shared_ptr<Tessil::ErrorResult> ClientFailure(const std::string& what) {
    return std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(what), String("StopWindowComponent"));
}

}  // namespace

using namespace LayoutFields;

LayoutKindDef StopWindowComponent::LayoutKind() {
    using C = StopWindowComponent;
    return LayoutKindOf<C>("StopWindowComponent", {Ref<C>("giveUpButton", &C::GiveUpButton, {"Button"}),
                                                   Ref<C>("closeButton", &C::CloseButton, {"Button"}),
                                                   Ref<C>("pauseButton", &C::PauseButton, {"Button"})});
}

void StopWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

// Each click handler holds the window weakly and a pointer to the method to run, so a click after
// the window has gone does nothing. A part the layout does not supply is passed over without a
// listener.
void StopWindowComponent::Start() {
    std::weak_ptr<StopWindowComponent> weak = Self<StopWindowComponent>();
    auto subscribe = [&](const Platform::Handle<Platform::Button>& part, void (StopWindowComponent::*handle)()) {
        auto button = part.Lock();
        if (!button) return;
        Listeners += button->OnClick.Subscribe([weak, handle] {
            if (auto me = weak.lock(); me && me->IsAlive()) ((*me).*handle)();
        });
    };
    subscribe(GiveUpButton, &StopWindowComponent::LoseAndExitThisLevel);
    subscribe(CloseButton, &StopWindowComponent::CloseWindow);
    subscribe(PauseButton, &StopWindowComponent::SettingWindowShow);
}

void StopWindowComponent::SettingWindowShow() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
}

void StopWindowComponent::CloseWindow() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close(false);
}

void StopWindowComponent::LoseAndExitThisLevel() {
    if (!_buttonEnabled) return;
    // Cleared before anything is sent, so a second click while the answer is pending returns at
    // the check above instead of sending a second report.
    _buttonEnabled = false;
    // The match's own game; the one chosen when no match was played here.
    const auto outcome = Varnik::Functions::MatchOutcome();
    // The outcome's mode wins whenever there is one; GamePlays::GameMode() is asked only if the
    // outcome or its mode is null.
    const auto mode = outcome && outcome->Mode ? outcome->Mode : Varnik::Game::GamePlays::GameMode();
    if (!mode || mode->Replay()) {
        // A recorded game watched reports nothing.
        Rexes::CloseDoorToMainScene().Invoke(Varnik::Functions::PageId::Home);
        return;
    }
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) {
        OnError(ClientFailure("The game client is not set up."));
        return;
    }
    const Platform::Handle<StopWindowComponent> weak(Self<StopWindowComponent>());
    auto onError = [weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
        if (auto me = weak.Lock()) me->OnError(error);
    };
    // Home once answered, whether or not the window still stands.
    auto home = [](const auto&) { Rexes::CloseDoorToMainScene().Invoke(Varnik::Functions::PageId::Home); };
    try {
        // The battle is tested first, so a mode that has both a battle match and a playing level
        // reports the battle alone.
        if (mode->BattleMatch()) {
            sender->SendFinishBattle(FinishReports::GivenUpBattle(*mode), Tessil::Networking::NetworkDeliveryMethods::Default,
                                     RequestChannel)
                ->OnResult(home)
                .OnError(onError);
        } else if (mode->PlayingLevel()) {
            sender->SendFinishLevel(FinishReports::GivenUpLevel(*mode), Tessil::Networking::NetworkDeliveryMethods::Default,
                                    RequestChannel)
                ->OnResult(home)
                .OnError(onError);
        } else {
            // Nothing was sent here, so no callback will come to enable the button again.
            _buttonEnabled = true;
        }
    } catch (const std::exception& e) {
        // An exception thrown while the report is built or sent takes the same path as an error
        // answer.
        OnError(ClientFailure(e.what()));
    }
}

void StopWindowComponent::OnError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    // The button comes back even for a null error; only the status display needs the object.
    _buttonEnabled = true;
    if (error) Handle<Tessil::ErrorResult>(error);
}

}  // namespace VarnikScripts::GuiComponent
