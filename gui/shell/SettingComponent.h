#pragma once
// The settings panel of the main UI and the game scene: a sound toggle, a
// music toggle and a quit button, opened by a SettingVo handed to the mapper
// (the header's button, "Gui.OpenSetting"). Each toggle change is written to
// its preference path at once. What quit does is chosen at each opening by
// the active scene: in "MainUI" it asks the application to quit; in the
// board's scene ("Varnik") it leaves the game at the next drain of the
// main-thread queue (a replay or a level goes home, a battle opens the lose
// window of a left game); any other scene keeps the last choice, and before
// any opening the button does nothing.
//
// The toggles' shown state is the layout's: it binds their marks to the
// preference paths, and the panel keeps the toggles' own values with them,
// so a click always flips the stored preference.
#include <functional>
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "gui/viewmodels/DialogVos.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class SettingComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(SettingComponent, Tessil::LudraDez::DezBehaviour)
    using Record = Varnik::ClientModel::SettingVo;
    SettingComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    // The resource path of the panel's template.
    static constexpr const char* TemplatePath = "Settings/SettingPanel";
    static constexpr const char* BoardSceneName = "Varnik";
    static constexpr const char* MainUISceneName = "MainUI";

    Platform::Handle<Platform::Button> QuitBtn;
    Platform::Handle<Platform::Toggle> SoundBtn;
    Platform::Handle<Platform::Toggle> BGMBtn;
    std::function<void()> QuitHandle;

    void Start() override;
    // Pops the window up (others of its layer cleared, in the middle) and
    // chooses QuitHandle by the active scene.
    void Show();
    void CloseWindow();

private:
    // Queues the leave-the-game step.
    void LeaveGame();
};

// Where a scene's layout places the panel: the panel's template is made
// under this object when it wakes (a warning, and no panel, when the
// template is not registered).
class SettingPanelHolder final : public Platform::Component {
    TESSIL_CLASS(SettingPanelHolder, Platform::Component)
    SettingPanelHolder() = default;
    static LayoutKindDef LayoutKind();
    void Awake() override;
};

class LayoutLibrary;

// The panel in the game scene's GUI layer: registers its template from
// `layouts` when the engine lacks it, then makes it under `layer`.
void AddSettingPanel(Platform::Engine& engine, Platform::SceneObject& layer,
                     const std::shared_ptr<const LayoutLibrary>& layouts);

}  // namespace VarnikScripts::GuiComponent
