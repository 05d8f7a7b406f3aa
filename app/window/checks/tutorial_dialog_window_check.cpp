// The tutorial's guide dialog over a level being played, drawn offscreen as
// the program draws it: the game scene runner plays Level_1_1 in a logged-in
// world with the game scene's GUI layer and the tutorial overlay, and a
// script's character message with its OK button is shown. The pixels show
// the board dimmed to half by the window's mask around the dialog, the
// dialog's white panel, and its Chinese message drawn in the text colour.
// Once the message is confirmed (its button pressed by the pointer), a lit
// cell gets the finger: the finger's image is drawn just below and right of
// the cell's piece, where the board shows it (the overlay is a screen
// canvas, the board is seen by the camera).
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
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/GuideDialog.h"
#include "gui/shell/GuiFunction.h"
#include "gui/windows/FingerTips.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/EventSystem.h"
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
// The finger as drawn: the sample's checkmark (green #40C040) under the
// finger layout's tint #FF8C1A.
constexpr uint32_t FingerDrawn = 0x406906;
// The lit cell: a piece of the bottom row.
constexpr int32_t LitU = 3, LitV = 7;

class TutorialDialogWindow : public ::testing::Test, protected LoggedInWorld {
protected:
    ~TutorialDialogWindow() override { runner.reset(); }
    std::unique_ptr<Varnik::Views::GameSceneRunner> runner;
};

uint32_t Channel(uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

// The object's path from its scene root, as the screenshot's sidecar names it.
std::string PathOf(const Platform::SceneObject& object) {
    std::string path = object.GetName().str();
    for (const auto* p = object.Parent(); p; p = p->Parent()) path = p->GetName().str() + "/" + path;
    return path;
}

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

    // The player confirms with the pointer at the button (the screen's y
    // runs up, the image's down), through one event system as the client
    // keeps for its whole run; then one cell is lit with a finger.
    auto events = engine->CreateObject("EventSystem");
    engine->KeepAcrossLoads(events.get());
    events->AddComponent<Platform::EventSystem>();
    const auto drawnButton = shot.ObjectRect(base + "ConfirmButton");
    ASSERT_TRUE(drawnButton);
    const ImageRect button = *drawnButton;
    const Platform::Vector2 at(static_cast<float>(button.X) + static_cast<float>(button.Width) / 2.0f,
                               static_cast<float>(options.ScreenHeight - button.Y) -
                                   static_cast<float>(button.Height) / 2.0f);
    runner->Step(engine->FixedDeltaTime(), [at](Platform::Input& i) {
        i.FeedPointerPosition(at);
        i.FeedPointerDown();
    });
    runner->Step(engine->FixedDeltaTime(), [at](Platform::Input& i) {
        i.FeedPointerPosition(at);
        i.FeedPointerUp();
    });
    for (int i = 0; i < 30; ++i) runner->Step(engine->FixedDeltaTime());
    ASSERT_FALSE(dialog[0]->GetComponent<Varnik::Views::PopUpWindowComponent>()->IsPoppedUp())
        << "the pointer did not confirm the message";
    Varnik::Functions::GuiFunction::HighlightPieces(
        nullptr, {std::make_shared<Varnik::Functions::UVPosition>(LitU, LitV)}, 1, Varnik::Functions::FingerDir::Up);
    for (int i = 0; i < 30; ++i) runner->Step(engine->FixedDeltaTime());
    auto clicks = engine->FindObjectsOfType<Varnik::Views::TutorialMultipleClickBehaviour>();
    ASSERT_EQ(clicks.size(), 1u) << "no finger points at the lit cell";
    const std::string fingerPath = PathOf(*clicks[0]->Owner());

    Screenshot lit(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(lit.Ready()) << lit.Error();
    lit.Draw();
    const std::string litPath = (dir / "finger.bmp").string();
    ASSERT_TRUE(lit.Save(litPath, {fingerPath}, error)) << error;
    const auto fingerRect = lit.ObjectRect(fingerPath);
    ASSERT_TRUE(fingerRect) << "the finger drew nothing";
    EXPECT_GT(Near(lit, *fingerRect, FingerDrawn, 12), fingerRect->Width * fingerRect->Height / 8)
        << "the finger's image is not drawn in its colour";
    const auto cell = runner->Board()->CellScreenPoint(LitU, LitV);
    ASSERT_TRUE(cell);
    const int32_t cellX = static_cast<int32_t>(cell->x), cellY = options.ScreenHeight - static_cast<int32_t>(cell->y);
    // The finger's tip (the image's upper left) sits just below and right of the piece's centre.
    EXPECT_GT(fingerRect->X + fingerRect->Width / 2, cellX) << "the finger is left of the lit cell";
    EXPECT_GT(fingerRect->Y + fingerRect->Height / 2, cellY) << "the finger is above the lit cell";
    EXPECT_LT(std::abs(fingerRect->X - cellX), 80) << "the finger is far from the lit cell";
    EXPECT_LT(std::abs(fingerRect->Y - cellY), 80) << "the finger is far from the lit cell";
}

}  // namespace
