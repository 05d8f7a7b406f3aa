// The tutorial's guide dialog over a level being played, drawn offscreen as
// the program draws it: the game scene runner plays Level_1_1 in a logged-in
// world with the game scene's GUI layer and the tutorial overlay, and a
// script's character message with its OK button is shown. The pixels show
// the board dimmed to half by the window's mask around the dialog, the
// dialog's white panel, and its Chinese message drawn in the text colour.
//
// The images and their sidecars stay in the test's working folder
// (tutorial_dialog_window_check/) for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/GuideDialog.h"
#include "gui/shell/GuiFunction.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Widgets.h"

namespace {

using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::Screenshot;
using VarnikScripts::GuiComponent::GuideDialog;

// The layout's colours: the dialog's panel is white, its text "#293241".
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t TextColour = 0x293241;
constexpr const char* Message = "点击发光的食物，把三个连成一线！";

class TutorialDialogWindow : public ::testing::Test, protected LoggedInWorld {
protected:
    ~TutorialDialogWindow() override { runner.reset(); }
    std::unique_ptr<Varnik::Views::GameSceneRunner> runner;
};

uint32_t Channel(uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

TEST_F(TutorialDialogWindow, TheMessageIsDrawnOverTheDimmedBoard) {
    LogIn();
    Varnik::Views::SceneRunOptions o;
    o.Level = "Level_1_1";
    o.Seed = 1;
    o.Dt = engine->FixedDeltaTime();
    o.EndWhenInputsUsed = false;
    o.Setup.Mode = "board";
    VarnikScripts::GuiComponent::AddGameSceneGuiLayer(o);
    auto gui = std::move(o.GuiLayer);
    o.GuiLayer = [gui](Platform::Engine& e) {
        gui(e);
        if (auto layer = e.Find(VarnikScripts::GuiComponent::GameSceneGuiLayerName))
            VarnikScripts::GuiComponent::AddTutorialOverlay(e, *layer);
    };
    runner = std::make_unique<Varnik::Views::GameSceneRunner>(*engine);
    runner->Start(std::move(o));
    // The level's opening settles first: the board stands still between the two pictures.
    for (int i = 0; i < 300; ++i) runner->Step(engine->FixedDeltaTime());
    ASSERT_FALSE(runner->Finished()) << runner->GetResult().Failure;

    const auto dir = std::filesystem::current_path() / "tutorial_dialog_window_check";
    std::filesystem::create_directories(dir);
    Screenshot before(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(before.Ready()) << before.Error();
    before.Draw();
    std::string error;
    EXPECT_TRUE(before.Save((dir / "board.bmp").string(), {}, error)) << error;

    Varnik::Functions::GuiFunction::ShowCharacterMessage(nullptr, Varnik::Functions::TutorialCharacterTypes::Teacher,
                                                         Tessil::String(Message), Varnik::Functions::Valigns::Middle,
                                                         Varnik::Functions::TutorialDialogModes::ConfirmButton, false);
    for (int i = 0; i < 30; ++i) runner->Step(engine->FixedDeltaTime());
    auto dialog = engine->FindObjectsOfType<GuideDialog>();
    ASSERT_EQ(dialog.size(), 1u);
    ASSERT_TRUE(dialog[0]->GetComponent<Varnik::Views::PopUpWindowComponent>()->IsPoppedUp());
    ASSERT_EQ(dialog[0]->Message.Lock()->Content, Message);

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(shot.Ready()) << shot.Error();
    shot.Draw();
    const std::string base = std::string(VarnikScripts::GuiComponent::GameSceneGuiLayerName) +
                             "/TutorialOverlayCanvas/GuideDialog/";
    const std::vector<std::string> named = {base + "Background", base + "Message", base + "ConfirmButton/Label"};
    const std::string path = (dir / "dialog.bmp").string();
    ASSERT_TRUE(shot.Save(path, named, error)) << error;
    std::ifstream in(path + ".json");
    const auto sidecar = nlohmann::json::parse(in);
    for (const auto& name : named) ASSERT_FALSE(sidecar.at("objects").at(name).is_null()) << name << " drew nothing";
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };

    // Below the dialog the board shows through the mask at half its brightness.
    const ImageRect panel = rectOf(base + "Background");
    const int32_t top = panel.Y + panel.Height + 20;
    ASSERT_LT(top + 40, options.ScreenHeight);
    int sampled = 0, dimmed = 0, coloured = 0;
    for (int32_t y = top; y < options.ScreenHeight - 10; y += 7)
        for (int32_t x = 10; x < options.ScreenWidth - 10; x += 7) {
            const uint32_t was = before.PixelAt(x, y) >> 8, now = shot.PixelAt(x, y) >> 8;
            ++sampled;
            bool half = true;
            for (int shift : {16, 8, 0})
                half = half && std::abs(static_cast<int>(Channel(now, shift)) - static_cast<int>(Channel(was, shift)) / 2) <= 3;
            dimmed += half;
            coloured += Varnik::App::Testing::Distance(was, 0x000000) > 60;
        }
    EXPECT_GT(coloured, sampled / 4) << "no board was drawn there";
    EXPECT_GT(dimmed, sampled * 9 / 10) << "the board is not dimmed to half";

    // The dialog's panel is white over the mask, its message's characters in the text colour.
    EXPECT_GT(Near(shot, panel, White, 6), panel.Width * panel.Height / 2) << "the mask or the board covers the panel";
    EXPECT_GT(Near(shot, rectOf(base + "Message"), TextColour, 40), 400) << "the message's characters were not drawn";
    EXPECT_GT(Near(shot, rectOf(base + "ConfirmButton/Label"), White, 40), 50) << "the button's label was not drawn";
}

}  // namespace
