// The challenge count-down panel of the boot scene drawn offscreen in a
// logged-in world's engine, as the program draws it: the panel opened (as
// the loading screen opens it) over the boot scene, its first poll answered
// by the game server's table with a brief half way to its maximum score. The
// pixels at the sidecar's rectangles are the panel's: the score bar yellow
// over half its track and the track's dark colour after it, the stars gold
// as far as the brief's stars go, and the brief's lines drawn in white.
//
// The image and its sidecar stay in the test's working folder
// (count_down_window_check/count_down.bmp) for a person to look at.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "gui/shell/CountDownComponent.h"
#include "platform/engine/Widgets.h"
#include "protocol/BattleMessages.h"

namespace {

using Varnik::App::Testing::DrawScreen;
using Varnik::App::Testing::SaveWithSidecar;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Screenshot;

// The layout's own colours: the bar, its track, the filled star, the text.
constexpr uint32_t BarYellow = 0xF1C40F;
constexpr uint32_t TrackColour = 0x1B1B2F;
constexpr uint32_t StarGold = 0xFFD700;
constexpr uint32_t White = 0xFFFFFF;

class CountDownWindow : public ::testing::Test, protected LoggedInWorld {};

TEST_F(CountDownWindow, TheOpenPanelDrawsItsBriefItsHalfBarAndItsStars) {
    LogIn();
    auto result = std::make_shared<Varnik::Protocol::GetBattleBriefResult>();
    result->ChallengingPlayerName = Tessil::String("大胃王");
    result->Brief = std::make_shared<Varnik::Model::BattleBriefInfo>();
    result->Brief->Score = 150;
    result->Brief->ScoreMax = 300;
    result->Brief->StepRest = 6;
    result->Brief->TargetRest = 3;
    gameServer.Reply<Varnik::Protocol::GetBattleBrief, Varnik::Protocol::GetBattleBriefResult>(result);
    engine->Scenes().LoadScene("GameBegin");
    Step(3);
    // The logo's seconds pass: the loading screen is what lies under the panel.
    RunFor(3.2);
    auto root = engine->Find("GameBegin");
    ASSERT_TRUE(root);
    auto panel = root->Find("Canvas/CountDownPanel");
    ASSERT_TRUE(panel);
    panel->SetActive(true);
    auto component = panel->GetComponent<VarnikScripts::GuiComponent::CountDownComponent>();
    ASSERT_TRUE(component);
    ASSERT_TRUE(WaitFor([&] { return !component->Content.Lock()->Content.empty(); }));
    Step();

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(DrawScreen(shot));

    const std::string base = "GameBegin/Canvas/CountDownPanel";
    const std::vector<std::string> named = {base, base + "/Content", base + "/GoalBarBg", base + "/GoalBarBg/GoalBar",
                                            base + "/Star0", base + "/Star1", base + "/Star2"};
    nlohmann::json sidecar;
    ASSERT_TRUE(SaveWithSidecar(shot, "count_down_window_check", "count_down.bmp", named, sidecar));
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };

    // The bar fills half its track from the left; the track shows after it.
    const ImageRect track = rectOf(base + "/GoalBarBg");
    const ImageRect bar = rectOf(base + "/GoalBarBg/GoalBar");
    EXPECT_EQ(bar.X, track.X);
    EXPECT_LE(std::abs(bar.Width * 2 - track.Width), 2) << bar.Width << " of " << track.Width;
    const ImageRect filled{bar.X + 2, bar.Y + 2, bar.Width - 4, bar.Height - 4};
    EXPECT_EQ(Near(shot, filled, BarYellow, 2), filled.Width * filled.Height);
    const ImageRect rest{track.X + bar.Width + 2, track.Y + 2, track.Width - bar.Width - 4, track.Height - 4};
    EXPECT_EQ(Near(shot, rest, TrackColour, 2), rest.Width * rest.Height);

    // The stars the brief has are gold; the others are not.
    const int stars = result->Brief->GetStar();
    for (int i = 0; i < 3; ++i) {
        const ImageRect star = rectOf(base + "/Star" + std::to_string(i));
        const int gold = Near(shot, star, StarGold);
        if (i < stars) EXPECT_GT(gold, star.Width * star.Height / 4) << "star " << i;
        else EXPECT_EQ(gold, 0) << "star " << i;
    }

    // The brief's lines in white, more than one line's height of them.
    const ImageRect content = rectOf(base + "/Content");
    EXPECT_GT(Near(shot, content, White, 40), 300);
    EXPECT_GT(content.Height, 3 * 20) << "six lines were drawn, not one";
}

}  // namespace
