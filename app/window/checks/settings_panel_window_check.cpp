// The settings panel over the game scene, drawn offscreen as the program
// draws it: the board's scene carries the game scene's GUI layer (the effect
// player and the panel), "Gui.OpenSetting" opens the panel, and its toggles
// show the stored preferences - sound on (the green mark in its box), music
// off (the empty box) - sampled pixel by pixel.
//
// The image stays in the test's working folder
// (settings_panel_window_check/panel.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/SettingComponent.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Scenes.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::AllNear;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Screenshot;
using VarnikScripts::GuiComponent::SettingComponent;

// The layout's colours: the mark "#2ECC71", the empty box "#1B1B2F".
constexpr uint32_t Mark = 0x2ECC71;
constexpr uint32_t EmptyBox = 0x1B1B2F;

// The middle of a rectangle, `inset` pixels in from each side.
ImageRect Inside(const ImageRect& r, int32_t inset) {
    return {r.X + inset, r.Y + inset, r.Width - 2 * inset, r.Height - 2 * inset};
}

class SettingsPanelWindow : public ::testing::Test, protected LoggedInWorld {};

TEST_F(SettingsPanelWindow, ThePanelOverTheGameSceneShowsTheStoredPreferences) {
    withAudio = true;
    Start();
    Varnik::Client::AppPrefs::EnableSound(true);
    Varnik::Client::AppPrefs::EnableBGM(false);
    // The board's scene with the GUI layer the game scene runner adds.
    engine->Scenes().Register(SettingComponent::BoardSceneName, [](Platform::Engine& e) {
        Varnik::Views::SceneRunOptions o;
        VarnikScripts::GuiComponent::AddGameSceneGuiLayer(o);
        o.GuiLayer(e);
    });
    engine->Scenes().LoadScene(SettingComponent::BoardSceneName);
    Step(3);
    ASSERT_EQ(engine->Scenes().ActiveSceneName(), SettingComponent::BoardSceneName);
    Varnik::Client::Rexes::GuiOpenSetting().Invoke();
    RunFor(1.0);
    auto layer = engine->Find(VarnikScripts::GuiComponent::GameSceneGuiLayerName);
    ASSERT_TRUE(layer);
    auto panel = layer->GetComponentInChildren<SettingComponent>(true);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->GetComponent<Varnik::Views::PopUpWindowComponent>()->IsPoppedUp());

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(shot.Ready()) << shot.Error();
    shot.Draw();
    const std::string base = std::string(VarnikScripts::GuiComponent::GameSceneGuiLayerName) +
                             "/SettingPanelCanvas/SettingPanel/";
    const auto soundBox = shot.ObjectRect(base + "SoundBtn/Box");
    const auto musicBox = shot.ObjectRect(base + "BGMBtn/Box");
    ASSERT_TRUE(soundBox && musicBox) << "the toggles' boxes were drawn";
    // Sound on: the mark fills the middle of its box; music off: the box is empty.
    EXPECT_TRUE(AllNear(shot, Inside(*soundBox, soundBox->Width / 3), Mark));
    EXPECT_TRUE(AllNear(shot, Inside(*musicBox, musicBox->Width / 3), EmptyBox));
    EXPECT_FALSE(AllNear(shot, Inside(*soundBox, soundBox->Width / 3), EmptyBox));

    const auto dir = std::filesystem::current_path() / "settings_panel_window_check";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(shot.Save((dir / "panel.bmp").string(), {base + "SoundBtn/Box", base + "BGMBtn/Box"}, error)) << error;
}

}  // namespace
