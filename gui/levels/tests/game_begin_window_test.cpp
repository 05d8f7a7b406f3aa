// The window before a main level in the main UI's window layer, as the
// sample's layout makes it, against the kit's game server: the high score,
// the vitality cost and the diamonds that stand in for it, the script's
// StartGame, and the replay a Watch picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GuiTables.h"
#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "framework/core/data/DataStorage.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "gui/levels/GameBeginWindowComponent.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/LayoutKinds.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/StringHelper.h"
#include "model/battle/ReplayInfo.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/ShopConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/VisualRandom.h"
#include "protocol/ChestMessages.h"
#include "protocol/LevelMessages.h"
#include "registry/Rexes.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using namespace Varnik::Model;
namespace P = Varnik::Protocol;
namespace Vo = Varnik::ClientModel;
using Window = GameBeginWindowComponent;

// Stores the one client text the window's diamond question needs. {0} takes the diamonds and {1}
// the missing vitality; the short-vitality test compares the whole finished sentence, so a change
// of wording here has to be made there too.
void StoreAskText() {
    auto collection = std::make_shared<Tessil::DataCollection>(String("BeginTest"), String("ClientText"));
    auto row = std::make_shared<Tessil::DataObject>(String("AskDiamondReplaceVitalityChallenge"));
    auto record = std::make_shared<ClientTextInfo>();
    record->Text = String("用{0}钻石补{1}体力？");
    row->Add(record);
    collection->AddDataObject(row);
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

// A replay reduced to what picking one looks at and what the tests recognise it by: the version
// decides whether it fits the level, the player name tells which one was taken.
std::shared_ptr<PlayerReplayItem> Replay(const char* name, int32_t version) {
    auto item = std::make_shared<PlayerReplayItem>();
    item->PlayerName = String(name);
    item->Record = std::make_shared<ReplayInfo>();
    item->Record->Version = version;
    item->Record->Level = String("Level_1_1");
    return item;
}

class GameBeginWindow : public ::testing::Test {
protected:
    // The played level and the Rexes are static state that outlives a test, so they are cleared
    // here for the next one. A destructor's body runs before the members go, so the world still
    // exists while this happens.
    ~GameBeginWindow() override {
        Varnik::Game::GamePlays::UnsetLevel();
        Rexes::ResetForTests();
    }

    void SetUp() override {
        // Both switches are set before LogIn, which brings the world up with the player built
        // below. 100 vitality covers the cost of 5 that Level_1_1 shows, so a test of short
        // vitality has to lower it itself.
        world.withSupport = true;
        world.withData = true;
        auto player = std::make_shared<GameData>();
        player->Vitality = 100;
        player->Diamond = 100;
        player->CharacterLevel = 1;
        player->Stats = std::make_shared<PlayerBriefInfo>();
        world.LogIn(player);
        // A failed ASSERT inside LogIn leaves only LogIn, so SetUp has to look for it and stop by
        // itself.
        ASSERT_FALSE(HasFatalFailure());
        world.gameServer.Reply<P::StartLevel, P::StartLevelResult>(std::make_shared<P::StartLevelResult>());
        // Until a test serves its own replays, GetReplay is answered with a result that holds
        // none.
        ServeReplays(nullptr);
        world.engine->Scenes().LoadScene("MainUI");
        world.Step(3);
        world.LoadContent();
        ASSERT_TRUE(world.data);
        world.data->BuildDataCache();
        StoreAskText();
        for (const auto& root : world.engine->RootObjects())
            if (root->GetName().str() == "MainUI") window = root->GetComponentInChildren<Window>(true);
        ASSERT_TRUE(window) << "the main UI holds no begin window";
        // Popped() is read inside the listener, at the moment the doors are asked to close. Read
        // after the wait, it could not tell a window closed before the doors from one closed after
        // them.
        keep.push_back(Rexes::CloseDoorToGameScene().AddActionListener([this] {
            ++doorsToGame;
            poppedAtDoor = Popped();
        }));
    }

    // The player's record of the level, made when missing.
    std::shared_ptr<PlayerLevelItem> Level(const char* key, LevelPlayState state, int32_t highScore, int32_t star = 0) {
        // AddLevel comes first so that GetPlayableLevel has a record to return. The fields are
        // written straight onto that record and nothing is put back, so the window sees them at
        // its next Open.
        auto cache = world.Cache();
        cache->AddLevel(String(key), false);
        auto item = cache->GetPlayableLevel(String(key));
        item->State = state;
        item->HighScore = highScore;
        item->Star = star;
        return item;
    }
    // Sets the window up for the level and runs two frames before anything is read from it. It can
    // be called again without closing first; the callback given last is the one that counts in
    // closes.
    void Open(const char* key) {
        window->SetupWindow(String(key), [this] { ++closes; });
        world.Step(2);
    }
    void SetVitality(int32_t v) { world.Cache()->Data()->Vitality = v; }
    // The replays GetReplay is answered with, handed over through the
    // server's table: its answers run on its socket threads.
    void ServeReplays(std::shared_ptr<PlayerReplayData> replays) {
        auto result = std::make_shared<P::GetReplayResult>();
        result->Replay = std::move(replays);
        world.gameServer.Reply<P::GetReplay, P::GetReplayResult>(result);
    }
    // The starts the server took that pay with diamonds.
    int DiamondStarts() const {
        const auto starts = world.gameServer.Taken<P::StartLevel>();
        return static_cast<int>(
            std::count_if(starts.begin(), starts.end(), [](const P::StartLevel& r) { return r.ConsumeDiamond; }));
    }
    // A part by its path from the layer, as the pointer presses it.
    std::shared_ptr<Platform::SceneObject> Part(std::string path) const {
        // Tests name parts both as "GameBeginWindow/StartButton" and as "StartButton". Find starts
        // at the window's own object, so the leading window name is cut off and both forms reach
        // the same button.
        const std::string root = "GameBeginWindow/";
        if (path.rfind(root, 0) == 0) path = path.substr(root.size());
        auto part = window->Owner()->Find(path);
        EXPECT_TRUE(part) << path;
        return part;
    }
    std::string TextOf(const char* path) const {
        return Part(path)->GetComponent<Platform::Text>()->Content;
    }
    Platform::Color ColorOf(const char* path) const {
        return Part(path)->GetComponent<Platform::Text>()->GraphicColor;
    }
    // Reads the flag alone and presses nothing, so a test can check a shut button without the risk
    // of starting something.
    bool Usable(const char* button) const {
        return Part(button)->GetComponent<Platform::Button>()->Interactable;
    }
    // The button's click as the pointer gives it: none while it is shut.
    bool Click(const char* button) const { return Part(button)->GetComponent<Platform::Button>()->Click(); }
    // What the mapper, the server and the engine's log saw: a failure's context.
    std::string Dump() {
        // Lists the mapper's records with their dialog and error messages, then the server's log
        // in [ ] and the engine's lines in { }. It stands behind << in the checks, where gtest
        // evaluates it only when the check fails, so passing runs don't pay for it.
        std::string out;
        for (const auto& h : world.mapper.All()) {
            out += h.Type + " ";
            if (auto ok = std::dynamic_pointer_cast<Vo::OkDialogVo>(h.Value)) out += ok->Message.str() + " ";
            if (auto e = std::dynamic_pointer_cast<Vo::ErrorResultVo>(h.Value)) out += e->StatusCode.str() + e->Message.str() + " ";
        }
        for (const auto& line : world.gameServer.Log()) out += "[" + line + "] ";
        for (const auto& line : world.Lines()) out += "{" + line.Text + "} ";
        return out;
    }
    bool Popped() const {
        auto popup = window->GetComponent<Varnik::Views::PopUpWindowComponent>();
        return popup && popup->IsPoppedUp();
    }
    // Counts since the test began, on channel 1 alone; the same request sent on another channel
    // would not show up here.
    int Sent(const std::string& type) const { return world.gameServer.Count(type + " on channel 1"); }
    // Waits for at least n, so it passes on too many as well. A test that cares about duplicates
    // has to compare the exact count afterwards.
    bool WaitSent(const std::string& type, int n) {
        return world.RunUntil([&] { return Sent(type) >= n; });
    }

    // Declared first and so destroyed last: the window pointer and the kept listeners below are
    // released while the world is still there.
    LoggedInWorld world;
    std::shared_ptr<Window> window;
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    int doorsToGame = 0, closes = 0;
    // Starts as true, the wrong answer, so a test expecting false also proves that the door
    // listener ran.
    bool poppedAtDoor = true;
};

TEST_F(GameBeginWindow, ShowsTheHighScoreAndOffersWatchOnceTheLevelWasPlayed) {
    EXPECT_TRUE(Varnik::App::ClientLayoutKinds().Contains("GameBeginWindowComponent"));
    struct Case {
        LevelPlayState State;
        int32_t HighScore;
        const char* Text;
        bool Watch;
    };
    // The same record is rewritten for each case and the window opened over itself, so each pass
    // also checks that nothing of the last one stays. The score of 7 shows that Watch depends on
    // the level having been played, not on a high score.
    for (const Case& c : {Case{LevelPlayState::New, 0, "-----", false}, Case{LevelPlayState::Played, 1520, "1520", true},
                          Case{LevelPlayState::Cleared, 7, "7", true}}) {
        SCOPED_TRACE(c.Text);
        Level("Level_1_1", c.State, c.HighScore);
        Open("Level_1_1");
        ASSERT_TRUE(Popped());
        EXPECT_EQ(TextOf("GameBeginWindow/LevelText"), c.Text);
        EXPECT_EQ(TextOf("GameBeginWindow/UpdateVitality"), "5");
        EXPECT_TRUE(Usable("GameBeginWindow/StartButton"));
        EXPECT_EQ(Usable("GameBeginWindow/WatchButton"), c.Watch);
        EXPECT_FALSE(Part("GameBeginWindow/LevelSeriesChest")->ActiveSelf()) << "a main level";
    }
    window->Close();
    EXPECT_EQ(closes, 1) << "each set-up replaces the callback; the close runs the last one once";
    // The first close used the callback up, so a second close must leave the count at 1.
    window->Close();
    EXPECT_EQ(closes, 1);
}

TEST_F(GameBeginWindow, AFirstTimeRewardShowsOpenOnceTheLevelHasAStar) {
    auto basic = ModelData::Get<LevelBasicInfo>(String("Level_1_1"));
    ASSERT_TRUE(basic);
    // The definition is shared with the window, which is why changing it here works and why it has
    // to be put back at the end. Between the change and the restore only EXPECTs are used; a
    // failing ASSERT would return early and leave the altered quality behind.
    const ChestQuality before = basic->FirstTimeChestQuality;
    struct Case {
        ChestQuality Quality;
        int32_t Star;
        const char* Sprite;
    };
    // The quality picks the picture and the star its state: Quality2 with 0 stars gives
    // "Chest/Quality2_close", with 1 star "Chest/Quality2_open". Gold takes its picture from
    // Currency instead of Chest.
    for (const Case& c : {Case{ChestQuality::Quality2, 0, "Chest/Quality2_close"},
                          Case{ChestQuality::Quality2, 1, "Chest/Quality2_open"},
                          Case{ChestQuality::Gold, 0, "Currency/Gold_close"}}) {
        SCOPED_TRACE(c.Sprite);
        basic->FirstTimeChestQuality = c.Quality;
        Level("Level_1_1", LevelPlayState::Played, 10, c.Star);
        Open("Level_1_1");
        auto sprite = Part("GameBeginWindow/FristRewardChest")->GetComponent<Platform::Image>()->SpriteAsset;
        EXPECT_EQ(sprite, window->Produce<Platform::Sprite>(String(c.Sprite)));
    }
    // A picture the art does not have keeps what the window showed.
    basic->FirstTimeChestQuality = ChestQuality::Ring;
    Level("Level_1_1", LevelPlayState::Played, 10, 1);
    Open("Level_1_1");
    // Gold_close is what the loop's last case left, so this check depends on the order of the
    // cases. The star is 1 now, which would ask for an open picture; a closed one can only be the
    // kept one.
    EXPECT_EQ(Part("GameBeginWindow/FristRewardChest")->GetComponent<Platform::Image>()->SpriteAsset,
              window->Produce<Platform::Sprite>(String("Currency/Gold_close")));
    basic->FirstTimeChestQuality = before;
}

TEST_F(GameBeginWindow, WithoutARecordNothingStarts) {
    Open("Level_9_9");
    EXPECT_EQ(TextOf("GameBeginWindow/LevelText"), "-----");
    EXPECT_FALSE(Usable("GameBeginWindow/StartButton"));
    EXPECT_FALSE(Usable("GameBeginWindow/WatchButton"));
    const Platform::Color payable = Window::PayableColor;
    // Green is enough to tell the two colours apart: it is 0.87 in the payable colour and 0 in the
    // red of a cost that can't be paid.
    EXPECT_FLOAT_EQ(ColorOf("GameBeginWindow/UpdateVitality").g, payable.g);
    // The script's start does not pass through the button, so a shut button alone would not stop
    // it; the window itself has to refuse.
    Varnik::Functions::GuiFunction::StartGame(std::make_shared<Tessil::FunctionContext>(String("t")));
    // The result is ignored on purpose: the call only gives a late request time to reach the
    // server, and the exact count below decides.
    world.HappensSoon([&] { return Sent("StartLevel") > 0; });
    EXPECT_EQ(Sent("StartLevel"), 0);
}

TEST_F(GameBeginWindow, StartGameFromTheScriptSendsOneStartAndEntersLevelNumberZero) {
    Level("Level_1_1", LevelPlayState::New, 0);
    Open("Level_1_1");
    // Set to true first, so that the false expected at the end must come from the start.
    Rexes::SubPageShowing().Value(true);
    auto ctx = std::make_shared<Tessil::FunctionContext>(String("t"));
    Varnik::Functions::GuiFunction::StartGame(ctx);
    Varnik::Functions::GuiFunction::StartGame(ctx);  // a double press
    ASSERT_TRUE(world.RunUntil([&] { return doorsToGame > 0; }));
    world.HappensSoon([&] { return Sent("StartLevel") > 1; });
    EXPECT_EQ(Sent("StartLevel"), 1);
    EXPECT_EQ(DiamondStarts(), 0);
    auto mode = Varnik::Game::GamePlays::GameMode();
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->LevelNumber(), 0);
    EXPECT_EQ(Varnik::Game::GamePlays::LastEnterLevel(), String("Level_1_1"));
    EXPECT_FALSE(Rexes::SubPageShowing().Value());
    EXPECT_FALSE(poppedAtDoor) << "closed before the doors";
    EXPECT_EQ(closes, 1);
    // Closed, it no longer answers the script.
    EXPECT_FALSE(Tessil::Dez::Mapping::DezMapper::GlobalGet<IGameBeginWindow>());
}

TEST_F(GameBeginWindow, ShortVitalityIsRedAndAsksForTheDiamondsOfWhatIsMissing) {
    // Level_1_3 costs 6.
    Level("Level_1_3", LevelPlayState::Played, 0);
    // With 4 of the 6 needed, 2 are missing. The question must convert those 2 into diamonds, not
    // the whole cost.
    SetVitality(4);
    Open("Level_1_3");
    const Platform::Color red = ColorOf("GameBeginWindow/UpdateVitality");
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_FLOAT_EQ(red.b, 0.0f);

    const size_t oksBefore = world.mapper.Of<Vo::OkDialogVo>().size();
    ASSERT_TRUE(Click("StartButton"));
    auto ask = world.mapper.Last<Vo::YesNoDialogVo>();
    ASSERT_TRUE(ask);
    const int32_t diamonds = ShopConfig::Default()->ConvertDiamondFromVitality(2);
    EXPECT_EQ(ask->Message.str(),
              "用" + Varnik::Helpers::StringHelper::StringDiamond(std::to_string(diamonds)) + "钻石补2体力？");
    EXPECT_FALSE(window->ButtonEnabled()) << "Start is off from the press";
    window->HandleWatch();
    EXPECT_EQ(world.mapper.Of<Vo::OkDialogVo>().size(), oksBefore) << "Watch too" << Dump();

    // No: nothing sent, the window usable again.
    ask->OnNo->Callback()();
    EXPECT_TRUE(window->ButtonEnabled());
    world.HappensSoon([&] { return Sent("StartLevel") > 0; });
    EXPECT_EQ(Sent("StartLevel"), 0);

    // Yes: the start with diamonds.
    ASSERT_TRUE(Click("StartButton"));
    // The second press asks a new question, so the record is fetched again; ask still holds the
    // callbacks of the first press.
    world.mapper.Last<Vo::YesNoDialogVo>()->OnYes->Callback()();
    ASSERT_TRUE(WaitSent("StartLevel", 1));
    ASSERT_TRUE(world.RunUntil([&] { return doorsToGame > 0; }));
    EXPECT_EQ(DiamondStarts(), 1);

    // Enough vitality: the payable colour, and no question.
    SetVitality(6);
    Open("Level_1_3");
    const Platform::Color payable = ColorOf("GameBeginWindow/UpdateVitality");
    EXPECT_FLOAT_EQ(payable.g, 0.87f);
    EXPECT_FLOAT_EQ(payable.b, 0.416f);
}

TEST_F(GameBeginWindow, ARefusedStartShowsTheStatusAndTheWindowStaysUsable) {
    // Takes the place of the good answer from SetUp, and has to be in the table before the press.
    world.gameServer.Refuse<P::StartLevel>("NotEnoughVitality");
    Level("Level_1_1", LevelPlayState::Played, 0);
    Open("Level_1_1");
    ASSERT_TRUE(Click("StartButton"));
    ASSERT_TRUE(world.RunUntil([&] { return world.mapper.Last<Vo::ErrorResultVo>() != nullptr; }));
    EXPECT_EQ(world.mapper.Last<Vo::ErrorResultVo>()->StatusCode, String("NotEnoughVitality"));
    EXPECT_TRUE(window->ButtonEnabled());
    EXPECT_EQ(doorsToGame, 0);
    EXPECT_TRUE(Popped());
}

TEST_F(GameBeginWindow, WatchAnswersDisabledAndMissingReplaysWithoutPlaying) {
    Level("Level_1_1", LevelPlayState::Played, 10);
    Open("Level_1_1");
    auto basic = ModelData::Get<LevelBasicInfo>(String("Level_1_1"));
    ASSERT_TRUE(basic);
    basic->ReplayDisabled = true;
    const size_t oksBefore = world.mapper.Of<Vo::OkDialogVo>().size();
    window->HandleWatch();
    // The refusal is given within HandleWatch, with no frame or server answer needed, so the flag
    // can be reset at once. It is reset before the next ASSERT, which could otherwise leave the
    // level's replays disabled.
    basic->ReplayDisabled = false;
    ASSERT_TRUE(world.mapper.Last<Vo::OkDialogVo>());
    EXPECT_EQ(world.mapper.Last<Vo::OkDialogVo>()->Message, String("此关不支持回放"));
    EXPECT_TRUE(window->ButtonEnabled());
    world.HappensSoon([&] { return Sent("GetReplay") > 0; });
    EXPECT_EQ(Sent("GetReplay"), 0) << "nothing is asked of the server";

    // Replays recorded on another version of the level are none.
    auto replays = std::make_shared<PlayerReplayData>();
    replays->Id = String("Level_1_1");
    replays->Replays = {Replay("a", 7), Replay("b", 8)};
    ServeReplays(replays);
    window->HandleWatch();
    // The count was taken before the first Watch, so two more dialogs are expected: one for the
    // disabled level and one for the missing replays. Waiting for any dialog would be satisfied by
    // the first.
    ASSERT_TRUE(world.RunUntil([&] { return world.mapper.Of<Vo::OkDialogVo>().size() == oksBefore + 2; }));
    EXPECT_EQ(world.mapper.Last<Vo::OkDialogVo>()->Message, String("无回放记录"))
        << (world.mapper.Last<Vo::ErrorResultVo>() ? world.mapper.Last<Vo::ErrorResultVo>()->StatusCode.str() + " " +
                                                          world.mapper.Last<Vo::ErrorResultVo>()->Message.str()
                                                    : std::string());
    EXPECT_TRUE(window->ButtonEnabled()) << Dump();
    EXPECT_EQ(doorsToGame, 0);
}

TEST_F(GameBeginWindow, WatchPlaysTheReplayThatTheVisualRandomPicks) {
    Level("Level_1_1", LevelPlayState::Played, 10);
    Open("Level_1_1");
    // Only the first and the third are of the level's version (0 here).
    auto replays = std::make_shared<PlayerReplayData>();
    replays->Id = String("Level_1_1");
    replays->Replays = {Replay("first", 0), Replay("second", 4), Replay("third", 0)};
    ServeReplays(replays);
    // A second generator with the same seed foretells the draw. This holds only while the pick
    // takes the first value after the seeding, so nothing else may draw from the engine's
    // generator before the replay's answer is handled.
    world.engine->Random().Seed(77);
    Platform::VisualRandom same;
    same.Seed(77);
    const float draw = same.Value();
    window->HandleWatch();
    ASSERT_TRUE(world.RunUntil([&] { return doorsToGame > 0; })) << Dump();
    auto mode = std::dynamic_pointer_cast<Varnik::GameModes::GameModeReplay>(Varnik::Game::GamePlays::GameMode());
    ASSERT_TRUE(mode);
    // The two fitting replays are ordered from the last, third then first. A draw of 0.3 scales to
    // 0.6 and takes place 0, third; 0.7 scales to 1.4 and takes place 1, first.
    EXPECT_EQ(mode->ReplayItem()->PlayerName, String(draw < 0.5f ? "third" : "first"));
    EXPECT_FALSE(poppedAtDoor);
}

TEST(GameBeginWindowPick, KeepsTheVersionsReplaysFromTheLastAndScalesTheDraw) {
    PlayerReplayData data;
    data.Id = String("L");
    // Besides the wrong version, the list holds a null entry and an item without a Record; both
    // must be passed over without shifting the places of the fitting ones.
    data.Replays = {Replay("first", 3), Replay("second", 4), nullptr, Replay("third", 3),
                    std::make_shared<PlayerReplayItem>()};
    struct Case {
        float Draw;
        const char* Picked;
    };
    // Two replays fit, so the draw splits at 0.5. A draw of 1.0 would scale to place 2, past the
    // end, and must stay on the last; -3 and 7 are held to the two ends in the same way.
    for (const Case& c : {Case{0.0f, "third"}, Case{0.49f, "third"}, Case{0.5f, "first"}, Case{1.0f, "first"},
                          Case{-3.0f, "third"}, Case{7.0f, "first"}}) {
        SCOPED_TRACE(c.Draw);
        auto item = Window::GetPrimaryReplayItem(&data, String("L"), 3, c.Draw);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->PlayerName, String(c.Picked));
    }
    EXPECT_FALSE(Window::GetPrimaryReplayItem(&data, String("Other"), 3, 0.0f)) << "another level's data";
    EXPECT_FALSE(Window::GetPrimaryReplayItem(&data, String("L"), 9, 0.0f)) << "no replay of that version";
    EXPECT_FALSE(Window::GetPrimaryReplayItem(nullptr, String("L"), 3, 0.0f));
}

}  // namespace
