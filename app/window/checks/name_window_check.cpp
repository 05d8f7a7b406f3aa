// The name window of a new player over the boot scene's loading screen,
// drawn offscreen in the boot world as the program draws it: the start-up,
// the logo, the boot and its logins against the servers on 127.0.0.1, then
// the global controller's question for a name. The pixels at the sidecar's
// rectangles are the window's panel, title and field, and under the
// window's mask the loading screen with its tip and the boot's last
// progress line.
//
// The image and its sidecar stay in the test's working folder
// (name_window_check/name_window.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/BootWorld.h"
#include "model/player/GameData.h"
#include "platform/engine/Widgets.h"

namespace {

using Varnik::App::Testing::DrawScreen;
using Varnik::App::Testing::SaveWithSidecar;
using Varnik::App::Testing::BootWorld;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::Screenshot;

// The layout's own colours: the window's panel, its field, the text; the
// loading screen's tip (0xB0B0C8) and the white log line under the window's
// half-black mask.
constexpr uint32_t Panel = 0x293241;
constexpr uint32_t Field = 0xF4F4F4;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t DimmedTip = 0x585864;
constexpr uint32_t DimmedWhite = 0x808080;

class NameWindow : public ::testing::Test, protected BootWorld {};

TEST_F(NameWindow, TheNameWindowIsDrawnOverTheLoadingScreenAndItsProgressLine) {
    auto player = gameServer.NewRecord();
    player->PlayerName = Tessil::String();
    gameServer.Record(player);
    Start();
    engine->Scenes().LoadScene("GameBegin");
    Step(3);
    const std::string base = "GameBegin/Canvas/LoginWindows/UserNameWindow";
    ASSERT_TRUE(WaitFor([&] {
        auto window = engine->Find(base);
        return LoggedIn() && window && window->ActiveInHierarchy();
    })) << "no name window after the login";
    // The window's opening animation ends.
    RunFor(1.0);
    auto log = engine->Find("GameBegin/Canvas/SceneDoors/UiLog");
    ASSERT_TRUE(log);
    const std::string line = log->GetComponent<Platform::Text>()->Content;
    EXPECT_FALSE(line.empty()) << "the boot wrote no progress line";

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(DrawScreen(shot));

    const std::vector<std::string> named = {base + "/Panel", base + "/Title", base + "/UserName",
                                            "GameBegin/Canvas/Loading/Tip", "GameBegin/Canvas/SceneDoors/UiLog"};
    nlohmann::json sidecar;
    ASSERT_TRUE(SaveWithSidecar(shot, "name_window_check", "name_window.bmp", named, sidecar));
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };

    const ImageRect panel = rectOf(base + "/Panel");
    EXPECT_GT(Near(shot, panel, Panel, 4), panel.Width * panel.Height / 3) << "the window's panel is covered";
    EXPECT_GT(Near(shot, rectOf(base + "/Title"), White, 40), 200) << "the title's characters were not drawn";
    const ImageRect field = rectOf(base + "/UserName");
    EXPECT_GT(Near(shot, field, Field, 4), field.Width * field.Height / 2) << "the name field is not drawn";
    // Under the mask, the loading screen's tip and the boot's progress line.
    EXPECT_GT(Near(shot, rectOf("GameBegin/Canvas/Loading/Tip"), DimmedTip, 16), 100) << "the tip is not drawn";
    EXPECT_GT(Near(shot, rectOf("GameBegin/Canvas/SceneDoors/UiLog"), DimmedWhite, 24), 50)
        << "the progress line \"" << line << "\" is not drawn";
}

}  // namespace
