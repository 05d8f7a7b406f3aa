/*
 * Runs the settings panel and puts it into a scene. Start ties the mapper record to Show, the quit
 * button to QuitHandle, and each toggle to its stored preference in both directions; Show then
 * picks what QuitHandle does. LeaveGame queues its work rather than doing it inside the click. The
 * panel object comes from a registered template, made either by SettingPanelHolder when it wakes
 * or by AddSettingPanel, which can register the template first.
 */
#include "gui/shell/SettingComponent.h"

#include <memory>

#include "framework/core/environment/QueuedAction.h"
#include "framework/reactive/DezMapper.h"
#include "framework/core/environment/Logs.h"
#include "game/board/GamePlays.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/viewmodels/LevelVos.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Templates.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Game::GamePlays;

LayoutKindDef SettingComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = SettingComponent;
    // The panel finds its window on its own object.
    return LayoutKindOf<C>("SettingComponent", {Ref<C>("quitBtn", &C::QuitBtn, {"Button"}),
                                                 Ref<C>("soundBtn", &C::SoundBtn, {"Toggle"}),
                                                 Ref<C>("bGMBtn", &C::BGMBtn, {"Toggle"})});
}

void SettingComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

LayoutKindDef SettingPanelHolder::LayoutKind() {
    using C = SettingPanelHolder;
    return LayoutKindOf<C>("SettingPanelHolder", {});
}

void SettingComponent::Start() {
    DezBehaviour::Start();
    // The callbacks hold the panel weakly so that a listener does not keep it in memory. They test
    // IsAlive too, since a successful lock proves that the memory is there, not that the component
    // still lives.
    std::weak_ptr<SettingComponent> weak = Self<SettingComponent>();
    ProvideHandlerWhileAlive<Record>(weak, [](SettingComponent& me, const std::shared_ptr<Record>&) { me.Show(); });
    if (auto quit = QuitBtn.Lock()) {
        Listeners += quit->OnClick.Subscribe([weak] {
            auto me = weak.lock();
            // QuitHandle is empty until a first Show, and calling an empty std::function throws.
            if (!me || !me->IsAlive() || !me->QuitHandle) return;
            auto handle = me->QuitHandle;  // the handle may replace itself
            handle();
        });
    }
    struct Pair {
        Platform::Handle<Platform::Toggle> toggle;
        Tessil::Dez::VirtualDom::DezProperty<bool>& path;
    };
    for (const Pair& p : {Pair{SoundBtn, Rexes::SoundEnabled()}, Pair{BGMBtn, Rexes::BGMEnabled()}}) {
        auto toggle = p.toggle.Lock();
        if (!toggle) continue;
        // This is the address of the property itself, not of the loop's Pair, which is gone by the
        // time the listeners run.
        auto* path = &p.path;
        // The stored preference is computed from the store: its listeners
        // (the layout's marks) read it again once it is written.
        Listeners += toggle->OnValueChanged.Subscribe([path](bool on) {
            path->Value(on);
            path->Tree()->UpdateData(path->Path());
        });
        // The toggle's own value follows the stored preference (its mark is
        // bound in the layout), so the next click flips what is stored.
        Platform::Handle<Platform::Toggle> handle = toggle;
        Listeners += path->Tree()->AddDataListener<bool>(path->Path(), Tessil::Delegate<void(bool)>([handle](bool on) {
            // Set without notifying, or following the store would come back through OnValueChanged
            // as another write to it.
            if (auto t = handle.Lock()) t->SetIsOnWithoutNotify(on);
        }));
        // The listener above reports changes, so the value already stored has to be put in once by
        // hand.
        toggle->SetIsOnWithoutNotify(path->Value());
    }
}

void SettingComponent::Show() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    const std::string& scene = GetEngine().Scenes().ActiveSceneName();
    if (scene == BoardSceneName) {
        std::weak_ptr<SettingComponent> weak = Self<SettingComponent>();
        // The handle is a member of the panel, so capturing a shared pointer here would make the
        // panel own itself.
        QuitHandle = [weak] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->LeaveGame();
        };
    } else if (scene == MainUISceneName) {
        QuitHandle = [] { Rexes::HandleApplicationQuit().Invoke(); };
    }
}

void SettingComponent::CloseWindow() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close(false);
}

// The mode is read when the queue runs, not at the click, and the first match wins: a replay goes
// home even if a later test would also hold. IsAlive guards just the closing of the window, so the
// game is left even when the panel has gone meanwhile. With no mode matching, the window closes
// and nothing else happens.
void SettingComponent::LeaveGame() {
    std::weak_ptr<SettingComponent> weak = Self<SettingComponent>();
    Tessil::QueuedAction::Do([weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) me->CloseWindow();
        if (GamePlays::IsReplaying()) {
            Rexes::CloseDoorToMainScene().Invoke(Varnik::Functions::PageId::Home);
        } else if (GamePlays::IsInChallengeMode()) {
            DezMapper::Global()->Handle(Varnik::ClientModel::LoseVo::Cancel());
        } else if (GamePlays::IsPlayingLevel()) {
            Rexes::CloseDoorToMainScene().Invoke(Varnik::Functions::PageId::Home);
        }
    });
}

namespace {

void MakePanel(Platform::Engine& engine, Platform::SceneObject& parent) {
    if (!engine.Templates().Contains(SettingComponent::TemplatePath)) {
        Tessil::Logs::LogWarning(std::string("The settings panel's template \"") + SettingComponent::TemplatePath +
                                 "\" is not registered; the scene has no settings panel.");
        return;
    }
    engine.Templates().Instantiate(SettingComponent::TemplatePath, &parent);
}

}  // namespace

void SettingPanelHolder::Awake() {
    if (auto* owner = Owner()) MakePanel(GetEngine(), *owner);
}

void AddSettingPanel(Platform::Engine& engine, Platform::SceneObject& layer,
                     const std::shared_ptr<const LayoutLibrary>& layouts) {
    auto& templates = engine.Templates();
    // The factory holds `layouts` by shared pointer beside the raw `doc` found in it, so the
    // library lives as long as the factory does. With no library or no such document nothing is
    // registered here, and MakePanel below logs its warning.
    if (!templates.Contains(SettingComponent::TemplatePath) && layouts) {
        if (const LayoutDocument* doc = layouts->FindTemplate(SettingComponent::TemplatePath))
            templates.Register(SettingComponent::TemplatePath,
                               [layouts, doc](Platform::Engine& e) { return layouts->Build(*doc, e); });
    }
    // A window pops up over its mask, which a scene built without the whole
    // library lacks.
    Varnik::Views::RegisterWindowTemplates(engine);
    MakePanel(engine, layer);
}

}  // namespace VarnikScripts::GuiComponent
