/*
 * Connects the shell's global actions to the window manager, the scene doors and the script
 * controllers. OnStart does the wiring: it offers the module as IGuiService, then subscribes the
 * actions to methods of the module or to small lambdas. The window methods keep no state and
 * forward to the manager found at call time. Scene changes run in two halves, one before the doors
 * move and one in the callback handed to the door action.
 */
#include "gui/shell/GuiSubSystem.h"

#include <string>
#include <string_view>
#include <utility>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/ludra/DezComponent.h"
#include "framework/reactive/DezExtensions.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GamePlays.h"
#include "gui/shell/IMainUIRoot.h"
#include "gui/shell/IPageScroller.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "protocol/CharacterMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::Delegate;
using Tessil::FunctionContext;
using Tessil::String;
using Tessil::Dez::DezExtensions;
using Tessil::Dez::Mapping::DezMapper;
using Tessil::Dez::VirtualDom::DezTreeExtensions;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Functions::GuiTypes;
using Varnik::Functions::PageId;
using Varnik::Functions::Valigns;
using Varnik::Functions::WindowLayers;
using Varnik::Views::WindowKind;
using Varnik::Views::WindowManagerComponent;

namespace {

constexpr const char* MainSceneName = "MainUI";
constexpr const char* GameSceneName = "Varnik";

// Null when there is no global mapper, so each caller tests the result before using it. The shared
// pointer keeps the manager alive until the forwarded call has returned.
std::shared_ptr<WindowManagerComponent> Manager() {
    const auto& mapper = DezMapper::Global();
    return mapper ? mapper->Get<WindowManagerComponent>() : nullptr;
}

// Packs key and value into a FunctionContext, the single argument the controller action takes. A
// call with the key alone sends a default-constructed Value.
void FireControllerAction(std::string_view key, Tessil::Value value = Tessil::Value()) {
    Rexes::DoControllerAction().Invoke(std::make_shared<FunctionContext>(String(std::string(key)), std::move(value)));
}

// The cookable hotpot count of the player's record; 0 without a cache or a record.
int32_t CookableHotpots() {
    const auto& cache = VarnikClientGlobal::DataCache();
    return cache && cache->Data() ? cache->GetCookableHotpotCount() : 0;
}

}  // namespace

bool GuiSubSystem::IsWindowPopped(WindowLayers layer) const {
    auto manager = Manager();
    return manager && manager->IsWindowPopped(layer);
}

std::shared_ptr<Platform::Component> GuiSubSystem::GetWindow(const WindowKind& kind) {
    auto manager = Manager();
    return manager ? manager->GetWindow(kind) : nullptr;
}

void GuiSubSystem::CloseWindow(const WindowKind& kind) {
    if (auto manager = Manager()) manager->CloseWindow(kind);
}

bool GuiSubSystem::IsWindowPopped(const WindowKind& kind) {
    auto manager = Manager();
    return manager && manager->IsWindowPopped(kind);
}

std::shared_ptr<Platform::Component> GuiSubSystem::PopUp(const WindowKind& kind, bool forceCloseOthers, Valigns align) {
    auto manager = Manager();
    return manager ? manager->PopUpWindow(kind, forceCloseOthers, align) : nullptr;
}

void GuiSubSystem::PerformGuiDisplay() {
    auto root = DezMapper::GlobalGet<IMainUIRoot>();
    if (!root) return;
    const auto& cache = VarnikClientGlobal::DataCache();
    // Without a cache the redraw still takes place, with a null record.
    root->PerformDisplay(cache ? cache->Data() : nullptr);
}

void GuiSubSystem::OpenDoorEnterMainUI() {
    // The root serves only as a sign that the main UI is there. It is tested at the call and not
    // again when the queued step runs.
    if (!DezMapper::GlobalGet<IMainUIRoot>()) return;
    Tessil::QueuedAction::Do([] {
        FireControllerAction(GuiTypes::MainUIStarted);
        Rexes::OpenDoor().Invoke(Delegate<void()>([] { FireControllerAction(GuiTypes::MainUIEntered); }));
    });
}

void GuiSubSystem::CloseDoorToMainScene(PageId page) {
    // Done at once and not in the callback, so the level is already unset while the doors are
    // still closing.
    Varnik::Game::GamePlays::UnsetLevel();
    // The page is captured by value because the callback can run after this call has returned.
    Rexes::CloseDoor().Invoke(Delegate<void()>([page] {
        // Killed here, when the doors have closed: the door's own slide must run to its end.
        if (auto* engine = Platform::Engine::Current()) engine->Tweens().KillAll();
        // Written before the load is invoked, so the page is already in place when the new scene
        // starts.
        Rexes::OpenDoorTargetPage().Value(page);
        Rexes::LoadScene().Invoke(String(MainSceneName));
    }));
}

void GuiSubSystem::CloseDoorToGameScene() {
    // Unlike the way back to the main scene, this path leaves the level and the running tweens
    // alone.
    Rexes::CloseDoor().Invoke(Delegate<void()>([] { Rexes::LoadScene().Invoke(String(GameSceneName)); }));
}

void GuiSubSystem::TweenToHotpot(float duration, float delay, bool checked) {
    auto scroller = DezMapper::GlobalGet<IPageScroller>();
    if (!scroller) return;
    // The checked form stops here without a cache, without a record or with a count of 0. The
    // unchecked form scrolls regardless, and the count then decides only about the scale-up at the
    // end.
    if (checked) {
        const auto& cache = VarnikClientGlobal::DataCache();
        if (!cache || !cache->Data() || cache->GetCookableHotpotCount() <= 0) return;
    }
    // The count is read afresh in the callback because it can change on the way: a delay of 0.4
    // and a duration of 0.6 put about 1.0 between the first test and this one.
    scroller->MoveVertical(HotpotScrollPosition, duration, delay, [] {
        if (CookableHotpots() > 0) Rexes::GuiScaleUpHotpot().Invoke();
    });
}

void GuiSubSystem::OnStart() {
    // shared_from_this needs the module to be owned by a shared pointer already, so this cannot
    // move into the constructor.
    auto self = std::static_pointer_cast<GuiSubSystem>(shared_from_this());
    Listeners += Mapper()->Provide<IGuiService>(std::static_pointer_cast<IGuiService>(self));

    // The module lives as long as the process; none of these carries a view
    // tag, so scene loads keep them.
    GuiSubSystem* me = this;
    Listeners += Rexes::PerformGuiDisplay().AddActionListener([me] { me->PerformGuiDisplay(); });
    // Home stands as the target until CloseDoorToMainScene writes another page.
    Rexes::OpenDoorTargetPage().Value(PageId::Home);
    Listeners += Rexes::OpenDoorEnterMainUI().AddActionListener([me] { me->OpenDoorEnterMainUI(); });
    Listeners += Rexes::CloseDoorToMainScene().AddActionListener([me](PageId page) { me->CloseDoorToMainScene(page); });
    Listeners += Rexes::CloseDoorToGameScene().AddActionListener([me] { me->CloseDoorToGameScene(); });

    // Custom on with a good signal gives true; custom on with a weak signal gives false, and
    // custom off gives false whatever the signal is.
    auto inputEnabled = DezExtensions::Combine<bool, bool, bool>(
        DezTreeExtensions::AsDezListener(Rexes::GuiInputEnabledCustom()),
        DezTreeExtensions::AsDezListener(Rexes::IsGameSignalWeak()),
        Delegate<bool(bool, bool)>([](bool custom, bool weak) { return custom && !weak; }));
    // Subscribed ahead of the two updates below, so the values they report reach GuiInputEnabled.
    Listeners += inputEnabled->Subscribe(Delegate<void(bool)>([](bool enabled) { Rexes::GuiInputEnabled().Value(enabled); }));
    // Both sources report now, so the switch holds a value from the start.
    Rexes::IsGameSignalWeak().Update();
    Rexes::GuiInputEnabledCustom().Update();

    // The prefix becomes part of the value the scripts receive: a button with the id "Play"
    // arrives as "DezId.Play".
    Listeners += Tessil::LudraDez::DezComponent::ButtonClick().Subscribe([](const String& id) {
        FireControllerAction(GuiTypes::ButtonPressed, Tessil::Value(String("DezId." + id.str())));
    });
    Listeners += Rexes::NormalButton_Click().AddActionListener(
        [](std::shared_ptr<Platform::Button>) { Rexes::PlayClick().Invoke(); });
    Listeners += Rexes::CloseButton_Click().AddActionListener(
        [](std::shared_ptr<Platform::Button>) { Rexes::PlayClick().Invoke(); });
    // The header's settings button makes the same request, an empty SettingVo handed to the global
    // mapper.
    Listeners += Rexes::GuiOpenSetting().AddActionListener(
        [] { DezMapper::Global()->Handle(Varnik::ClientModel::SettingVo::Empty()); });
    // The three actions share one scroll: 0.3 with no delay, 0.6 after a delay of 0.4, and that
    // slower timing again with the check for a cookable hotpot.
    Listeners += Rexes::GuiTweenToHotpot().AddActionListener([] { TweenToHotpot(0.3f, 0.0f, false); });
    Listeners += Rexes::GuiTweenToHotpotSlow().AddActionListener([] { TweenToHotpot(0.6f, 0.4f, false); });
    Listeners += Rexes::GuiCheckTweenToHotpot().AddActionListener([] { TweenToHotpot(0.6f, 0.4f, true); });

    // Queued so that the sender is looked up when the queue drains and not during OnStart. If
    // there is none at that point, nothing is subscribed.
    Tessil::QueuedAction::Do([] {
        const auto& sender = VarnikClientGlobal::Sender();
        if (!sender) return;
        sender->CharacterLevelUpNotifyNotify.Subscribe(
            [](const std::shared_ptr<Varnik::Protocol::CharacterLevelUpNotify>&) {
                // Only a flag is raised and the message's content is not read, so several notices
                // before the flag is cleared count as one.
                Rexes::RequireCharacterLevelUpPop().Value(true);
            });
    });
}

}  // namespace VarnikScripts::GuiComponent
