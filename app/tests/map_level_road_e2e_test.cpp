// The game's main road in the screen test kit's logged-in world, against the
// loopback game server playing the level rules: home, the island map's first
// island pressed through the pointer (yes to the hotpot warning), the level
// played to its win as pointer input under the road's pinned seed, the win,
// the chest and home again; then the map as the server's record after the
// win shows it, the second island's start, and the begin window's high score
// and its script start.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "app/tests/ScenePlay.h"
#include "client/ClientGameDataCache.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/ludra/DigiWidgets.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/GameSession.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/board/GameModeServices.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/PlayedGame.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/RunResult.h"
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"
#include "game/headless/testing/SimVerify.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/scene/SceneSupport.h"
#include "game/views/scene/ScenarioGestures.h"
#include "gui/levels/GameBeginWindowComponent.h"
#include "gui/shell/DoorComponent.h"
#include "gui/levels/Gui_LevelIslandItemBehavior.h"
#include "gui/levels/MainLevelConditionDialog.h"
#include "gui/levels/WinWindowComponent.h"
#include "gui/shell/GuiFunction.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/quest/ShipPosition.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::Views::BoardComponent;
using Varnik::Views::LevelTestComponent;
using Varnik::Views::ScenarioGestures;
using namespace Varnik::Model;
using VarnikScripts::GuiComponent::GameBeginWindowComponent;
using VarnikScripts::GuiComponent::Gui_LevelIslandItemBehavior;
namespace Vo = Varnik::ClientModel;

const std::string Content = std::string(VARNIK_SOURCE_DIR) + "/content/sample";
const std::string WinScenario = Content + "/scenarios/board_win_Level_1_1.json";
// The road's pin: the scenario was solved on the board it deals.
constexpr int32_t Pin = 1;
constexpr int32_t StartVitality = 40;
constexpr int32_t FirstClearGold = 20;
const std::string Home = "MainUI/Canvas/Pages/Strip/HomePage/Home/BottomBar/IslandBtn";
const std::string Islands = "MainUI/Canvas/Pages/Strip/HomePage/LevelIslandPage/MainLevel/LevelItemSpace/IslandItem";

class MapLevelRoad : public ::testing::Test {
protected:
    ~MapLevelRoad() override {
        LevelTestComponent::PinSeed(0);
        Varnik::Game::GamePlays::UnsetLevel();
        Rexes::ResetForTests();
    }

    void SetUp() override {
        world.withSupport = true;
        world.withData = true;
        world.gameServer.PlayLevels();
        world.gameServer.Levels().SetFirstClearGold(FirstClearGold);
        auto player = std::make_shared<GameData>();
        player->PlayerName = String("Cook");
        player->Vitality = StartVitality;
        player->CharacterLevel = 1;
        player->Stats = std::make_shared<PlayerBriefInfo>();
        // Every hotpot slot taken: the start asks first.
        auto stored = std::make_shared<HotpotSlotItem>();
        stored->State = HotpotSlotStates::HasHotpot;
        stored->Hotpot = String("Hotpot.Card");
        player->HotpotSlots = {stored};
        VarnikAppTest::GiveDefaultStick(*player);
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        world.LoadContent();
        ASSERT_TRUE(world.data);
        world.data->BuildDataCache();
        // The main scene entered as after the boot: drawn, and its doors open.
        Rexes::ApplicationStarted().Value(true);
        world.engine->Scenes().LoadScene("MainUI");
        world.Step(3);
        ASSERT_TRUE(world.WaitFor([&] { return HomeShown(); })) << "the main UI opens on home: " << HomeState();

    }

    bool InScene(const std::string& name) const { return world.engine->Scenes().ActiveSceneName() == name; }
    std::string HomeState() const {
        auto button = world.engine->Find(Home);
        auto doors = world.engine->Find("MainUI/Canvas/SceneDoors/Doors");
        auto door = doors ? doors->GetComponent<VarnikScripts::GuiComponent::DoorComponent>() : nullptr;
        return world.engine->Scenes().ActiveSceneName() + (button ? " button" : " no button") +
               (button && button->ActiveInHierarchy() ? " active" : "") + (door ? " door" : " no door") +
               (world.engine->Find("MainUI/Canvas/SceneDoors/Doors/LeftDoor") ? " closed" : "") +
               (door && door->IsMoving() ? " moving" : "");
    }
    bool HomeShown() const {
        auto button = world.engine->Find(Home);
        auto doors = world.engine->Find("MainUI/Canvas/SceneDoors/Doors");
        auto door = doors ? doors->GetComponent<VarnikScripts::GuiComponent::DoorComponent>() : nullptr;
        // Open doors hide their halves.
        return InScene("MainUI") && button && button->ActiveInHierarchy() && door && !door->IsMoving() &&
               !world.engine->Find("MainUI/Canvas/SceneDoors/Doors/LeftDoor");
    }
    std::shared_ptr<Platform::SceneObject> IslandObject(int n) const {
        return world.engine->Find(Islands + std::to_string(n));
    }
    std::shared_ptr<Gui_LevelIslandItemBehavior> IslandAt(int n) const {
        auto obj = IslandObject(n);
        return obj ? obj->GetComponent<Gui_LevelIslandItemBehavior>() : nullptr;
    }
    // Which islands the map shows, each with its stars, light and press.
    std::string ShownIslands() const {
        std::string out;
        for (int n = 1; n <= 6; ++n) {
            auto obj = IslandObject(n);
            if (!obj || !obj->ActiveInHierarchy()) continue;
            out += std::to_string(n);
            auto stars = obj->Find("StarBox");
            if (stars && stars->ActiveSelf())
                out += " stars " + std::to_string(stars->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite);
            if (IslandAt(n)->IsLit()) out += " lit";
            if (obj->Find("LevelButton")->GetComponent<Platform::Button>()->Interactable) out += " pressable";
            out += "; ";
        }
        return out;
    }
    // Opens the map from home and waits for its islands; the login's notice,
    // which the main scene shows on entering, is closed first.
    void OpenMap() {
        if (world.engine->Find("MainUI/OkDialogCanvas/OkDialog")) {
            ASSERT_TRUE(PressWhenFree("MainUI/OkDialogCanvas/OkDialog/OkButton"));
            ASSERT_TRUE(world.WaitFor([&] { return !world.engine->Find("MainUI/OkDialogCanvas/OkDialog"); }));
        }
        ASSERT_TRUE(world.Press(Home));
        ASSERT_TRUE(world.WaitFor([&] {
            auto island = IslandObject(1);
            return island && island->ActiveInHierarchy();
        })) << "the map did not open";
        world.RunFor(1.5);
    }

    // Presses as a person does once the object shows and nothing covers it
    // (a window still sliding in, say), within `seconds`.
    ::testing::AssertionResult PressWhenFree(const std::string& path, double seconds = 10) {
        ::testing::AssertionResult last = ::testing::AssertionFailure() << path << " never shown";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (double waited = 0; waited <= seconds && std::chrono::steady_clock::now() < end; waited += 0.25) {
            if (world.engine->Find(path) && (last = world.Press(path))) return last;
            world.RunFor(0.25);
        }
        return last;
    }

    Varnik::Game::GameSession* Session() const { return VarnikAppTest::OpenSession(world); }
    // The game scene with an open match, a new one after `before`.
    bool InGame(const Varnik::Game::GameSession* before = nullptr) {
        return world.WaitFor(
            [&] {
                auto* session = Session();
                return InScene("Varnik") && session && session != before && Varnik::Game::MatchIsIdle(*session);
            },
            std::chrono::seconds(60));
    }
    int32_t LevelNumber() const {
        auto mode = Varnik::Game::GamePlays::GameMode();
        return mode ? mode->LevelNumber() : -1;
    }

    std::string Dump() {
        std::string out;
        for (const auto& l : world.gameServer.Log()) out += "[" + l + "] ";
        for (const auto& t : world.mapper.Types()) out += t + " ";
        if (auto e = world.mapper.Last<Tessil::ErrorResult>()) out += e->ToString();
        return out;
    }
    int Sent(const std::string& type, int channel = 1) const {
        return world.gameServer.Count(type + " on channel " + std::to_string(channel));
    }

    LoggedInWorld world;
};

TEST_F(MapLevelRoad, FromTheMapThroughTheWonLevelBackToTheMapAsTheServerKeepsIt) {
    auto cache = world.Cache();
    OpenMap();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ShownIslands(), "1 stars 0 lit pressable; ");

    // The first island: the hotpot warning, yes, one start and the ship's place.
    LevelTestComponent::PinSeed(Pin);
    const std::size_t asked = world.mapper.Of<Vo::YesNoDialogVo>().size();
    ASSERT_TRUE(world.Press(Islands + "1/LevelButton"));
    ASSERT_TRUE(world.WaitFor([&] { return world.mapper.Of<Vo::YesNoDialogVo>().size() > asked; })) << Dump();
    EXPECT_EQ(Sent("StartLevel"), 0) << "nothing before the answer";
    auto warning = world.mapper.Last<Vo::YesNoDialogVo>();
    ASSERT_TRUE(warning->OnYes && warning->OnYes->Callback());
    warning->OnYes->Callback()();
    ASSERT_TRUE(InGame()) << Dump();
    EXPECT_EQ(Sent("StartLevel"), 1);
    EXPECT_EQ(world.gameServer.ChannelsOf("StartLevel"), std::vector<int32_t>{1});
    EXPECT_EQ(world.gameServer.ChannelsOf("UpdateShipPosition"), std::vector<int32_t>{2});
    auto ship = world.gameServer.Levels().ShipPosition(LoggedInWorld::PlayerId);
    ASSERT_TRUE(ship);
    EXPECT_EQ(ship->Type, Varnik::QuestModel::ShipPositionTypes::MainLineLevel);
    EXPECT_EQ(ship->Key, String("Level_1_1"));
    EXPECT_EQ(world.gameServer.Levels().Vitality(LoggedInWorld::PlayerId), StartVitality - 5);
    EXPECT_EQ(LevelNumber(), 1) << "main-line level number 1";
    EXPECT_EQ(Varnik::Game::GamePlays::LastEnterLevel(), String("Level_1_1"));

    // The scenario's presses win the level, and one report goes.
    const std::string player = Varnik::Game::LevelPlayerJson(Varnik::GameModes::GameModeServices::Queries());
    ScenarioGestures gestures(Varnik::Views::MakeSceneScenarioReader().ReadFile(WinScenario).Inputs);
    std::vector<Varnik::Game::ScenarioInput> applied;
    ASSERT_TRUE(VarnikAppTest::PlayOut(world, gestures, std::chrono::seconds(60), &applied))
        << gestures.TakenCount() << " of " << gestures.Inputs().size() << " inputs taken";
    ASSERT_TRUE(world.WaitFor([&] { return VarnikAppTest::WinShown(world); }, std::chrono::seconds(60)))
        << "no win window";
    auto* session = Session();
    ASSERT_TRUE(session);
    EXPECT_EQ(Varnik::Game::MatchOutcome(*session), Varnik::Game::GameOutcome::Win);
    ASSERT_TRUE(world.WaitFor([&] { return Sent("FinishLevel") == 1; }, std::chrono::seconds(10))) << Dump();
    // The game as played, written as a game file, plays the same in the scenario runner.
    {
        Varnik::Game::MatchScope scope(session->Context());
        const std::string dump = Varnik::Game::CanonicalDump(session->Board());
        Varnik::Game::GameFile file;
        file.Level = "Level_1_1";
        file.Seed = Pin;
        file.Dt = file.FixedStep = world.engine->FixedDeltaTime();
        file.ExInfoEnabled = Varnik::Game::TazenBoard::RecorderExInfoEnabled;
        file.ContentDigest = Varnik::Game::ContentDigest(Content);
        file.Scenario = Varnik::Game::RecordedLevelScenario(1, player, applied);
        file.Record = Varnik::Game::RecordJson(session->Board().GetRecordInfo());
        file.Summary.Outcome = "win";
        file.Summary.Fields = Varnik::Game::DumpFields(dump);
        file.Summary.Digest = Varnik::Game::Fnv1a64(dump);
        const auto verdict = Varnik::Game::Testing::VerifyWithSim(VARNIK_BOARD_SIM, Content, file, "map_level_road");
        EXPECT_EQ(verdict.Code, 0) << verdict.Report;
        EXPECT_NE(verdict.Report.find(": Match digest"), std::string::npos) << verdict.Report;
        // The main line's golden game is this one: its inputs at the same
        // frames, the same record and the same end.
        const Varnik::Game::GameFile golden = Varnik::Game::ReadGameFilePath(Content + "/replays/level_Level_1_1.game.json");
        const auto reader = Varnik::Views::MakeSceneScenarioReader();
        const auto inputsOf = [&](const std::string& scenario) {
            std::vector<std::string> out;
            for (const auto& in : reader.ReadText(scenario, "scenario").Inputs) {
                std::string text = in.Kind + "@" + std::to_string(in.Frame);
                for (const auto& [k, v] : in.Values) text += " " + k + "=" + std::to_string(v);
                out.push_back(std::move(text));
            }
            return out;
        };
        EXPECT_EQ(inputsOf(file.Scenario), inputsOf(golden.Scenario));
        EXPECT_EQ(file.Record, golden.Record);
        EXPECT_EQ(Varnik::Game::DigestText(file.Summary.Digest), Varnik::Game::DigestText(golden.Summary.Digest));
        // Played by the player the golden recorded.
        const auto played = reader.ReadText(file.Scenario, "scenario").Player;
        const auto recorded = reader.ReadText(golden.Scenario, "scenario").Player;
        EXPECT_EQ(played.Name, recorded.Name);
        EXPECT_EQ(played.CharacterLevel, recorded.CharacterLevel);
        EXPECT_EQ(played.Profession, recorded.Profession);
        EXPECT_EQ(played.StepLimit, recorded.StepLimit);
        EXPECT_EQ(played.Pets, recorded.Pets);
    }

    // OK, once the window has come in, the chest's taps, and home.
    auto ok = VarnikAppTest::WinWindow(world)->Find("OkButton");
    ASSERT_TRUE(PressWhenFree(Varnik::App::Testing::PathOf(*ok), 20));
    auto levelText = VarnikAppTest::WinWindow(world)->Find("LevelText");
    ASSERT_TRUE(levelText);
    EXPECT_EQ(levelText->GetComponent<Platform::Text>()->Content,
              Varnik::Data::ClientText::GetLevelClearedTitleFormat(1));
    EXPECT_EQ(levelText->GetComponent<Platform::Text>()->Content, "第1关 通过！");
    int chestTaps = 0;
    ASSERT_TRUE(world.WaitFor(
        [&] {
            if (InScene("MainUI")) return true;
            if (world.engine->Find("ChestWindowCanvas/ChestGetWindow/NextBtn") &&
                world.Press("ChestWindowCanvas/ChestGetWindow/NextBtn")) {
                ++chestTaps;
                world.RunFor(1.0);
            }
            return false;
        },
        std::chrono::seconds(60)))
        << Dump();
    EXPECT_GE(chestTaps, 1) << "the first clear's reward came as a chest";
    ASSERT_TRUE(world.WaitFor([&] { return HomeShown(); }, std::chrono::seconds(30)));
    world.RunFor(2.0);

    // The server's record: the first level cleared with three stars, the second one open.
    ASSERT_EQ(cache->MainLevelCount(), 2);
    EXPECT_EQ(cache->GetMainLevelAt(0)->State, LevelPlayState::Cleared);
    EXPECT_EQ(cache->GetMainLevelAt(0)->Star, 3);
    EXPECT_EQ(cache->GetMainLevelAt(1)->Level, String("Level_1_2"));
    OpenMap();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ShownIslands(), "1 stars 3; 2 stars 0 lit pressable; ");

    // The second island's condition dialog: its Start sends the second level's start.
    ASSERT_TRUE(world.Press(Islands + "2/LevelButton"));
    std::shared_ptr<Platform::SceneObject> start;
    ASSERT_TRUE(world.WaitFor([&] {
        auto dialog = world.engine->FindObjectOfType<VarnikScripts::GuiComponent::MainLevelConditionDialog>();
        start = dialog ? dialog->Owner()->Find("StartButton") : nullptr;
        return start && start->ActiveInHierarchy();
    })) << "no condition dialog";
    EXPECT_EQ(Sent("StartLevel"), 1) << "nothing before the dialog's Start";
    world.RunFor(0.5);
    ASSERT_TRUE(world.Press(Varnik::App::Testing::PathOf(*start)));
    ASSERT_TRUE(world.WaitFor([&] { return world.mapper.Of<Vo::YesNoDialogVo>().size() > asked + 1; })) << Dump();
    world.mapper.Last<Vo::YesNoDialogVo>()->OnYes->Callback()();
    ASSERT_TRUE(InGame(session)) << Dump();
    EXPECT_EQ(Sent("StartLevel"), 2);
    EXPECT_EQ(Varnik::Game::GamePlays::LastEnterLevel(), String("Level_1_2"));
    EXPECT_EQ(LevelNumber(), 2);

    // Back on the main UI, the begin window of the first level shows its new
    // high score, and the script's start enters it as level number 0.
    world.engine->Scenes().LoadScene("MainUI");
    ASSERT_TRUE(world.WaitFor([&] { return HomeShown(); }, std::chrono::seconds(30)));
    std::shared_ptr<GameBeginWindowComponent> begin;
    for (const auto& root : world.engine->RootObjects())
        if (root->GetName().str() == "MainUI") begin = root->GetComponentInChildren<GameBeginWindowComponent>(true);
    ASSERT_TRUE(begin);
    const int32_t highScore = cache->GetPlayableLevel(String("Level_1_1"))->HighScore;
    EXPECT_GT(highScore, 0);
    begin->SetupWindow(String("Level_1_1"), [] {});
    world.Step(2);
    EXPECT_EQ(begin->Owner()->Find("LevelText")->GetComponent<Platform::Text>()->Content, std::to_string(highScore));
    const std::size_t warned = world.mapper.Of<Vo::YesNoDialogVo>().size();
    Varnik::Functions::GuiFunction::StartGame(std::make_shared<Tessil::FunctionContext>(String("road")));
    // The hotpot slots are still full: the same warning first.
    ASSERT_TRUE(world.WaitFor([&] { return world.mapper.Of<Vo::YesNoDialogVo>().size() > warned; })) << Dump();
    world.mapper.Last<Vo::YesNoDialogVo>()->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] { return Sent("StartLevel") == 3; })) << Dump();
    ASSERT_TRUE(world.WaitFor([&] { return Varnik::Game::GamePlays::LastEnterLevel() == String("Level_1_1"); }));
    EXPECT_EQ(LevelNumber(), 0);
    EXPECT_EQ(Varnik::Game::GamePlays::LastEnterLevel(), String("Level_1_1"));
    world.HappensSoon([&] { return Sent("StartLevel") > 3; });
    EXPECT_EQ(Sent("StartLevel"), 3);

}

}  // namespace
