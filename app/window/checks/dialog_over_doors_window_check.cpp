// An OK dialog over the closed doors of the boot scene, drawn offscreen in a
// logged-in world's engine as the program draws it: the logo's seconds
// passed, the doors closed by "Scene.Actions.CloseDoor", then a dialog record
// handed to the mapper. The pixels at the sidecar's rectangles show the
// dialog above the doors: its panel colour and its Chinese message in white
// where the doors would be, and the doors' wood beside it.
//
// The image and its sidecar stay in the test's working folder
// (dialog_over_doors_window_check/dialog_over_doors.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezMapper.h"
#include "gui/viewmodels/DialogVos.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::Testing::DrawScreen;
using Varnik::App::Testing::SaveWithSidecar;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Screenshot;

// The layouts' own colours: the left door (0x7A4A2A) under the window's
// half-black mask, the dialog's panel, the text.
constexpr uint32_t LeftDoorWood = 0x3D2515;
constexpr uint32_t DialogPanel = 0x293241;
constexpr uint32_t White = 0xFFFFFF;

class DialogOverDoorsWindow : public ::testing::Test, protected LoggedInWorld {};

TEST_F(DialogOverDoorsWindow, TheDialogsMessageIsDrawnAboveTheClosedDoors) {
    LogIn();
    engine->Scenes().LoadScene("GameBegin");
    Step(3);
    RunFor(3.2);
    bool closed = false;
    Varnik::Client::Rexes::CloseDoor().Invoke(Tessil::Delegate<void()>([&closed] { closed = true; }));
    RunFor(2.0);
    ASSERT_TRUE(closed) << "the doors did not close";

    auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
    dialog->Message = Tessil::String("网络连接失败，请稍后再试");
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::OkDialogVo>(dialog);
    Step(2);
    auto root = engine->Find("GameBegin");
    ASSERT_TRUE(root);
    auto window = root->Find("Canvas/LoginWindows/OkDialog");
    ASSERT_TRUE(window && window->ActiveInHierarchy()) << "the dialog did not open";

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(DrawScreen(shot));

    const std::string doors = "GameBegin/Canvas/SceneDoors/Doors";
    const std::string base = "GameBegin/Canvas/LoginWindows/OkDialog";
    const std::vector<std::string> named = {doors + "/LeftDoor", base + "/Panel", base + "/Message", base + "/OkButton/Label"};
    nlohmann::json sidecar;
    ASSERT_TRUE(SaveWithSidecar(shot, "dialog_over_doors_window_check", "dialog_over_doors.bmp", named, sidecar));
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };

    // The closed left door covers the screen's left half: its wood, dimmed
    // by the mask, shows in the strip left of the dialog.
    const ImageRect panel = rectOf(base + "/Panel");
    const ImageRect left = rectOf(doors + "/LeftDoor");
    ASSERT_GT(panel.X - left.X, 8);
    const ImageRect strip{left.X + 2, panel.Y, panel.X - left.X - 4, panel.Height};
    EXPECT_GT(Near(shot, strip, LeftDoorWood, 4), strip.Width * strip.Height * 9 / 10) << "the doors are not closed there";

    // Over the doors the dialog's panel in its own colour (the window's
    // dimming mask lies under it), and its message in white on it.
    const ImageRect message = rectOf(base + "/Message");
    EXPECT_GT(Near(shot, panel, DialogPanel, 4), panel.Width * panel.Height / 2) << "the doors or the mask cover the dialog";
    const ImageRect inside{panel.X + 2, panel.Y + 2, panel.Width - 4, panel.Height - 4};
    EXPECT_EQ(Near(shot, inside, LeftDoorWood, 4), 0) << "the doors are drawn over the dialog";
    EXPECT_GT(Near(shot, message, White, 40), 400) << "the message's characters were not drawn";
    EXPECT_GT(Near(shot, rectOf(base + "/OkButton/Label"), White, 40), 50) << "the button's label was not drawn";
}

}  // namespace
