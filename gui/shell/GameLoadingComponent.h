#pragma once
// The loading screen of the first scene. It starts the boot when the logo is
// done, keeps at most one of the login and count-down panels wanted, and when
// a script controller asks for the main UI ("Scene.Action.LoadMainUI") closes
// the doors and then loads "MainUI", showing the load's progress as
// "加载中 <percent>%" every frame (the percentage cut, not rounded).
#include <cstdint>
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class GameLoadingComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(GameLoadingComponent, Tessil::LudraDez::DezBehaviour)
    GameLoadingComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    static constexpr const char* MainSceneName = "MainUI";

    Platform::Handle<Platform::Text> Loadtext;
    // The count-down panel; shown while "Gui.Panel.CountDownDialog" is set.
    Platform::Handle<Platform::SceneObject> CountDownComp;
    // Optional: a filled image that follows the percentage.
    Platform::Handle<Platform::Image> ProgressLine;

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    // "加载中 " followed by the number and "%".
    void SetLoadingPercentage(int32_t percent);
    // Closes the doors; once they have closed, loads the main UI's scene.
    void LoadMainUI();

    bool IsLoadingScene() const noexcept { return isLoadingScene; }

private:
    void StartLoading();
    void LoadScene();

    bool isLoadingScene = false;
    std::shared_ptr<Platform::SceneLoadOperation> loadingAsync;
};

}  // namespace VarnikScripts::GuiComponent
