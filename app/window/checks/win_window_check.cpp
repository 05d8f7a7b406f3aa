// The win window of Level_1_1 drawn offscreen after its count: the game
// scene runner plays the sample's winning scenario in a logged-in world as
// the player's level 1, the loopback game server grants three stars, and
// the window shows the score 10032, three lit stars, the cleared title with
// the level's number and its OK button.
//
// The image and its sidecar stay in the test's working folder
// (win_window_check/) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/core/data/DataStorage.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/headless/ScenarioModes.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/levels/MatchWindowsLayer.h"
#include "gui/levels/WinWindowComponent.h"
#include "gui/shell/EffectSceneLayer.h"
#include "model/definitions/ClientTextInfo.h"
#include "platform/engine/Widgets.h"
#include "protocol/LevelMessages.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::Screenshot;
using VarnikScripts::GuiComponent::WinWindowComponent;

// The layout's colours: a lit star takes the star sprite's gold, the texts
// are white, the title gold.
constexpr uint32_t Gold = 0xFFD700;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t TitleColour = 0xF1C40F;
// The title expected once {0} in the LevelClearedTitle text set up below has been replaced by the
// 1 that PlayerLevelMode::LevelNumber returns. Changing that text or that number means changing
// this literal too.
constexpr const char* Title = "第1关 完成";

// The level test's game as the player's level 1: the same rules, no developer's game.
class PlayerLevelMode final : public Varnik::GameModes::GameModeDebug {
public:
    explicit PlayerLevelMode(const Varnik::GameModes::LevelTestSettings* test) : GameModeDebug(test) {}
    bool IsDebuging() const override { return false; }
    int32_t LevelNumber() const override { return 1; }
};

// LoggedInWorld supplies the engine, game server, art and options that the test uses. The fixture
// adds the scene runner and the level settings, and takes them down in a fixed order.
class WinWindowCheck : public ::testing::Test, protected LoggedInWorld {
protected:
    // The runner goes first, while the level is still set and the engine it was built on still
    // exists. Left to the members' own destruction, test would go before runner, because members
    // are destroyed in reverse order of declaration. UnsetLevel then undoes the static SetLevel
    // call, so the mode built on the address of test does not stay set for a later test. This also
    // runs when a failed ASSERT leaves the test body early.
    ~WinWindowCheck() override {
        runner.reset();
        Varnik::Game::GamePlays::UnsetLevel();
    }
    // Searches the engine afresh on each call and returns null while no window exists, so the wait
    // loop can call it from the first frame on.
    std::shared_ptr<WinWindowComponent> Window() const {
        auto all = engine->FindObjectsOfType<WinWindowComponent>();
        return all.empty() ? nullptr : all[0];
    }
    std::unique_ptr<Varnik::Views::GameSceneRunner> runner;
    Varnik::GameModes::LevelTestSettings test;
};

TEST_F(WinWindowCheck, TheCountedScoreThreeStarsTheTitleAndOk) {
    auto result = std::make_shared<Varnik::Protocol::FinishLevelResult>();
    result->Star = 3;
    // Registered before the login and the play, so the answer is ready when the won level is
    // reported. Its Star value is the 3 that the wait loop looks for.
    gameServer.Reply<Varnik::Protocol::FinishLevel, Varnik::Protocol::FinishLevelResult>(result);
    LogIn();
    auto texts = std::make_shared<Tessil::DataCollection>(Tessil::String("WinWindowCheck"), Tessil::String("ClientText"));
    auto row = std::make_shared<Tessil::DataObject>(Tessil::String("LevelClearedTitle"));
    auto text = std::make_shared<Varnik::Model::ClientTextInfo>();
    text->Text = Tessil::String("第{0}关 完成");
    row->Add(text);
    texts->AddDataObject(row);
    Tessil::DataStorage::AddCollection(texts, Tessil::DataConflictMode::Override);

    Varnik::Client::Rexes::ApplicationStarted().Value(true);
    Varnik::Views::SceneRunOptions o;
    o.Level = "Level_1_1";
    o.Seed = 1;
    o.Dt = 0.02f;
    // The loop below decides when the run is over, since the window still has to count its score
    // and stars after the scenario's last input.
    o.EndWhenInputsUsed = false;
    o.Setup = Varnik::Views::MakeSceneScenarioReader().ReadFile(std::string(VARNIK_SOURCE_DIR) +
                                                                "/content/sample/scenarios/board_win_Level_1_1.json");
    // The settings are taken from o.Setup before o is moved into Start. They live in a member
    // because PlayerLevelMode receives their address and stays the set level after this body
    // returns.
    test = Varnik::Game::LevelTestFromScenario(o.Setup, Tessil::String("Level_1_1"));
    Varnik::Game::GamePlays::SetLevel(std::make_shared<PlayerLevelMode>(&test));
    VarnikScripts::GuiComponent::AddMatchWindowsLayer(o);
    runner = std::make_unique<Varnik::Views::GameSceneRunner>(*engine);
    runner->Start(std::move(o));
    bool done = false;
    // The limit is 20000 steps of 0.02 s, or 400 s of game time, so a window that never finishes
    // fails the ASSERT instead of hanging. Game time runs faster than real time here, and the
    // short sleep on every eighth step gives other threads a chance to run.
    for (int i = 0; i < 20000 && !done; ++i) {
        runner->Step(0.02f);
        auto w = Window();
        done = w && w->ButtonsEnabled() && w->CurrentStarCount() == 3;
        if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(done) << "the window's count and stars end";
    // The buttons' appearance plays out.
    for (int i = 0; i < 40; ++i) runner->Step(0.02f);

    // Full object paths, as the sidecar keys them. The Find calls below start at the window's
    // owner and so take only the part after this prefix.
    const std::string base = std::string(VarnikScripts::GuiComponent::GameSceneGuiLayerName) +
                             "/WinWindowCanvas/WinWindow/";
    auto owner = Window()->Owner();
    ASSERT_EQ(owner->Find("NormalLevelGroup/LevelScoreText")->GetComponent<Platform::Text>()->Content, "10032");
    ASSERT_EQ(owner->Find("LevelText")->GetComponent<Platform::Text>()->Content, Title);

    const auto dir = std::filesystem::current_path() / "win_window_check";
    std::filesystem::create_directories(dir);
    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(shot.Ready()) << shot.Error();
    shot.Draw();
    // These names are the sidecar keys read back below, so an object whose rectangle is to be
    // checked must be listed here first.
    const std::vector<std::string> named = {base + "StarGroup/Star1",   base + "StarGroup/Star2",
                                            base + "StarGroup/Star3",   base + "NormalLevelGroup/LevelScoreText",
                                            base + "LevelText",         base + "OkButton/Label",
                                            base + "OkButton"};
    const std::string path = (dir / "win.bmp").string();
    std::string error;
    ASSERT_TRUE(shot.Save(path, named, error)) << error;
    std::ifstream in(path + ".json");
    const auto sidecar = nlohmann::json::parse(in);
    // A null entry means that the object drew nothing. Checking this first keeps rectOf from being
    // asked for a rectangle that does not exist.
    for (const auto& name : named) ASSERT_FALSE(sidecar.at("objects").at(name).is_null()) << name << " drew nothing";
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };

    for (const char* star : {"StarGroup/Star1", "StarGroup/Star2", "StarGroup/Star3"}) {
        const ImageRect r = rectOf(base + star);
        // The threshold scales with the star's size: a 40 x 40 rectangle needs more than 400
        // matching pixels. A quarter is enough because a star leaves much of its rectangle
        // uncovered.
        EXPECT_GT(Near(shot, r, Gold, 40), r.Width * r.Height / 4) << star << " is not lit";
    }
    // Text covers little of its rectangle, so the text checks use fixed counts instead of a share
    // of the area, with the lowest for the short OK label.
    EXPECT_GT(Near(shot, rectOf(base + "NormalLevelGroup/LevelScoreText"), White, 40), 300)
        << "the score's digits were not drawn";
    EXPECT_GT(Near(shot, rectOf(base + "LevelText"), TitleColour, 60), 150) << "the title was not drawn";
    EXPECT_GT(Near(shot, rectOf(base + "OkButton/Label"), White, 40), 30) << "the OK label was not drawn";
}

}  // namespace
