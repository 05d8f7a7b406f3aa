/*
 * Runs the first scene's loading screen by answering reactive events rather than by calling other
 * screens. Start subscribes to the events; from then on one event starts the boot, and another
 * closes the doors and, once they report back, begins the scene load. Update then reads the stored
 * load operation every frame and passes its progress on to the text and the bar. The login and
 * count-down records are kept exclusive by listeners that clear the other one.
 */
#include "gui/shell/GameLoadingComponent.h"

#include <exception>
#include <string>

#include "framework/core/environment/Logs.h"
#include "framework/ludra/LudraDezApplication.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/DialogVos.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::Delegate;
using Varnik::Client::Rexes;

LayoutKindDef GameLoadingComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = GameLoadingComponent;
    return LayoutKindOf<C>("GameLoadingComponent", {Ref<C>("loadtext", &C::Loadtext, {"Text"}),
                                                     Ref<C>("countDownComp", &C::CountDownComp, {}),
                                                     Ref<C>("progressLine", &C::ProgressLine, {"Image"})});
}

void GameLoadingComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

namespace {

// The whole percent of a progress from 0 to 1, cut toward zero; what is no
// number, or lies outside, is held to 0..100.
int32_t PercentOf(float progress) {
    // For example 0.756 gives 75 and 0.999 gives 99, so 100 appears only when the progress really
    // reaches 1.
    const float percent = progress * 100.0f;
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // here instead of reaching the integer cast.
    if (!(percent > 0.0f)) return 0;
    if (percent >= 100.0f) return 100;
    return static_cast<int32_t>(percent);
}

}  // namespace

void GameLoadingComponent::Start() {
    isLoadingScene = false;
    // The listeners ask this for the component at each call and do nothing when it gives none, so
    // an event that arrives after the screen is gone is harmless to it.
    auto alive = Tessil::LudraDez::WhileAlive(Self<GameLoadingComponent>());

    Listeners += Rexes::LoadMainUI().AddActionListener([alive] {
        if (auto me = alive()) me->LoadMainUI();
    });
    using LoginRecord = std::shared_ptr<Varnik::ClientModel::LoginDialogVo>;
    using CountDownRecord = std::shared_ptr<Tessil::LudraDez::EmptyVo>;
    const auto& login = Rexes::LoginDialog();
    // A login record clears the count-down. The clearing itself carries a null record, which the
    // count-down listener below ignores, so the two listeners cannot keep clearing each other.
    Listeners += login.Tree()->AddDataListener<LoginRecord>(login.Path(), Delegate<void(LoginRecord)>([](LoginRecord vo) {
        if (vo) Rexes::CountDownDialog().Value(nullptr);
    }));
    const auto& countDown = Rexes::CountDownDialog();
    Listeners += countDown.Tree()->AddDataListener<CountDownRecord>(
        countDown.Path(), Delegate<void(CountDownRecord)>([alive](CountDownRecord vo) {
            if (!vo) return;
            Rexes::LoginDialog().Value(nullptr);
            if (auto me = alive())
                if (auto panel = me->CountDownComp.Lock()) panel->SetActive(true);
        }));
    Listeners += Rexes::StartLoading().AddActionListener([alive] {
        if (auto me = alive()) me->StartLoading();
    });
    // The panel starts hidden, whatever its layout says; the listener above shows it when a
    // count-down record arrives.
    if (auto panel = CountDownComp.Lock()) panel->SetActive(false);
}

void GameLoadingComponent::StartLoading() {
    // The started flag and the application singleton come before the two events, so whatever
    // answers SceneEntered or StartBoot finds both in place.
    Rexes::ApplicationStarted().Value(true);
    Tessil::LudraDez::LudraDezSingleton::Instance();
    Rexes::SceneEntered().Invoke();
    Rexes::StartBoot().Invoke();
}

void GameLoadingComponent::LoadMainUI() {
    // The doors take time to close and the screen may go meanwhile, so the callback holds it only
    // weakly. Both tests are needed: the memory may still be held by someone after the object has
    // stopped being alive.
    std::weak_ptr<GameLoadingComponent> weak = Self<GameLoadingComponent>();
    Rexes::CloseDoor().Invoke(Delegate<void()>([weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) me->LoadScene();
    }));
}

void GameLoadingComponent::LoadScene() {
    // The scene activates as soon as it is loaded, which destroys this screen.
    try {
        loadingAsync = GetEngine().Scenes().LoadSceneAsync(MainSceneName);
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("The main UI's scene cannot load: ") + e.what()));
        return;
    }
    // Set only after the load has been accepted. When the call throws, the flag stays false and
    // Update leaves the text and the bar as they were.
    isLoadingScene = true;
}

void GameLoadingComponent::Update() {
    if (isLoadingScene && loadingAsync) SetLoadingPercentage(PercentOf(loadingAsync->Progress()));
}

// Each widget is written only if it still exists, so a layout without the bar still shows the
// text. With 75 the text ends in "75%" and the bar is filled to 0.75.
void GameLoadingComponent::SetLoadingPercentage(int32_t percent) {
    if (auto text = Loadtext.Lock()) text->Content = "加载中 " + std::to_string(percent) + "%";
    if (auto line = ProgressLine.Lock()) line->SetFillAmount(static_cast<float>(percent) / 100.0f);
}

void GameLoadingComponent::OnApplicationQuit() { Rexes::OnApplicationQuit().Invoke(); }

}  // namespace VarnikScripts::GuiComponent
