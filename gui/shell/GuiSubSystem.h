#pragma once
// The module that ties the GUI to the rest of the client: it answers the
// window questions of `IGuiService` for any code that resolves it, turns the
// scene-door actions into door animations and scene loads, forwards every
// press of a named GUI button to the script controllers, keeps the GUI input
// switch ("Gui.InputEnabled" = the custom switch and not a weak signal) and
// answers the main UI's redraw, the settings panel, the page tweens to the
// hotpot and the character level-up flag.
//
// The door actions reach the scene's doors (DoorComponent). A door action
// fired while the doors move is not ignored: the doors keep the last such
// request and run it, callback and scene load included, when the slide
// ends; only a kept request that a later one replaces is dropped (with a
// warning).
//
// Every window question resolves the scene's window manager at the moment of
// the call; without one it does nothing and answers none or false. The main
// UI and the page swiper are reached through IMainUIRoot and IPageScroller,
// found in the global mapper the same way.
#include <memory>

#include "gui/shell/ShellNamespace.h"
#include "gui/types/GuiTypes.h"
#include "gui/windows/GuiService.h"
#include "framework/ludra/LudraDezApplication.h"

namespace VarnikScripts::GuiComponent {

class GuiSubSystem final : public Tessil::LudraDez::DezModule, public Varnik::Views::IGuiService {
    TESSIL_CLASS(GuiSubSystem, Tessil::LudraDez::DezModule)

    // The vertical page position at which the main UI shows the hotpot area.
    static constexpr float HotpotScrollPosition = 250.0f;

    GuiSubSystem() = default;

    using IGuiService::CloseWindow;
    using IGuiService::GetWindow;
    using IGuiService::IsWindowPopped;
    using IGuiService::PopUp;
    bool IsWindowPopped(Varnik::Functions::WindowLayers layer) const override;
    std::shared_ptr<Platform::Component> GetWindow(const Varnik::Views::WindowKind& kind) override;
    void CloseWindow(const Varnik::Views::WindowKind& kind) override;
    bool IsWindowPopped(const Varnik::Views::WindowKind& kind) override;
    std::shared_ptr<Platform::Component> PopUp(const Varnik::Views::WindowKind& kind, bool forceCloseOthers,
                                               Varnik::Functions::Valigns align) override;

    // Redraws the main UI with the player's game record; nothing outside its scene.
    void PerformGuiDisplay();
    // In the main UI's scene only: at the next drain of the main-thread queue,
    // tells the scripts the main UI started, then opens the doors and tells
    // them it was entered when they have opened.
    void OpenDoorEnterMainUI();
    // Clears the level controller and closes the doors; when they have
    // closed, every tween is killed, the page is kept for the main UI and
    // "MainUI" loads.
    void CloseDoorToMainScene(Varnik::Functions::PageId page);
    // Closes the doors, then loads the board's scene.
    void CloseDoorToGameScene();

    void OnStart() override;

private:
    // Scrolls to the hotpot area; `checked` first asks whether any hotpot can be cooked.
    static void TweenToHotpot(float duration, float delay, bool checked);
};

}  // namespace VarnikScripts::GuiComponent
