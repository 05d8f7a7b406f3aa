/*
 * Checks how a game is chosen and kept as the current one, and how a running match and the board's
 * gates depend on it. The setters of GamePlays construct a mode and install it with its ability
 * object in static state, which later reads such as IsReplaying() answer from. A setter that
 * throws must leave the earlier game in place. A MatchScope puts a captured context ahead of that
 * static state for as long as it lives. The last test stands apart and covers the window counts
 * that are added up and pushed into the gates.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "framework/core/base/Exceptions.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardWindowCounts.h"
#include "game/board/tests/GameModeTestSupport.h"

using namespace Varnik::Game;
using namespace Varnik::GameModes;
using namespace VarnikGameTest;
using VarnikModelTest::Store;

namespace {

class CurrentGame : public GameModeTest {};

// This is the least a replay needs. Without the Record the construction throws, as
// AFailingConstructionKeepsThePreviousGame shows with a bare item.
std::shared_ptr<Varnik::Model::PlayerReplayItem> ReplayItem() {
    auto item = std::make_shared<Varnik::Model::PlayerReplayItem>();
    item->Record = std::make_shared<Varnik::Model::ReplayInfo>();
    item->Record->Level = Tessil::String("L2");
    return item;
}

}  // namespace

TEST_F(CurrentGame, MainLineThenMatch) {
    std::vector<std::string> controller;
    // The sink notes each level key it is handed, in order, for the comparison at the end of the
    // test.
    GamePlays::SetLevelControllerSink([&](const Tessil::String& key) { controller.push_back(key.str()); });
    GamePlays::SetLevelMainLine(Tessil::String("L1"), 1);
    EXPECT_EQ(GamePlays::LastEnterLevel().str(), "L1");
    EXPECT_FALSE(GamePlays::IsInChallengeMode());
    EXPECT_TRUE(GamePlays::IsPlayingLevel());
    ASSERT_NE(GamePlays::Ability(), nullptr);
    // The ability object has to belong to the mode just installed. One left over from an earlier
    // game would answer for the wrong mode.
    EXPECT_EQ(GamePlays::Ability()->GameMode(), GamePlays::GameMode());
    EXPECT_EQ(GamePlays::Ability()->Attack_Step, 20);

    // The match below is played on "L1", so that level needs a challenge record before the mode is
    // constructed.
    Store({{"L1", {std::make_shared<Varnik::Model::LevelChallengeInfo>()}}});
    auto match = std::make_shared<Varnik::Model::BattleMatchInfo>();
    match->Level = Tessil::String("L1");
    GamePlays::SetLevelMatch(match);
    // A match is not an entered main-line level, so the key remembered from the first call is
    // cleared.
    EXPECT_TRUE(GamePlays::LastEnterLevel().IsNull());
    EXPECT_TRUE(GamePlays::IsInChallengeMode());

    auto mode = GamePlays::GameMode();
    GamePlays::UnsetLevel();
    // Unsetting the level leaves the mode object where it was, so code that still reads it
    // afterwards does not meet null.
    EXPECT_EQ(GamePlays::GameMode(), mode);
    // Over the three calls the sink hears two keys, "L1" first and then one empty key.
    EXPECT_EQ(controller, (std::vector<std::string>{"L1", ""}));
}

TEST_F(CurrentGame, AFailingConstructionKeepsThePreviousGame) {
    GamePlays::SetLevelMainLine(Tessil::String("L1"), 1);
    auto mode = GamePlays::GameMode();
    auto ability = GamePlays::Ability();
    // The first call fails on an unknown level and the second on a replay item without a record.
    // Both must fail before anything of the current game is replaced.
    EXPECT_THROW(GamePlays::SetLevelMainLine(Tessil::String("nope"), 2), Tessil::InvalidOperationException);
    EXPECT_THROW(GamePlays::SetLevelReplay(std::make_shared<Varnik::Model::PlayerReplayItem>()),
                 Tessil::NullReferenceException);
    EXPECT_EQ(GamePlays::GameMode(), mode);
    // Mode and ability are compared separately, since replacing just one of them would leave a
    // pair that does not match.
    EXPECT_EQ(GamePlays::Ability(), ability);
    EXPECT_EQ(GamePlays::LastEnterLevel().str(), "L1");
    try {
        GamePlays::SetLevel(nullptr);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "gameMode");
    }
    EXPECT_EQ(GamePlays::GameMode(), mode);
}

// A notice brings its replay along, and watching it counts as replaying even though the recorded
// game may have been a battle.
TEST_F(CurrentGame, BattleNoticeReplayIsReplayingNotChallenge) {
    auto notify = std::make_shared<Varnik::Model::BattleNotifyItem>();
    notify->Replay = ReplayItem();
    GamePlays::SetLevelBattleNotify(notify);
    EXPECT_TRUE(GamePlays::IsReplaying());
    EXPECT_FALSE(GamePlays::IsInChallengeMode());
    EXPECT_THROW(GamePlays::SetLevelBattleNotify(nullptr), Tessil::ArgumentNullException);
}

TEST_F(CurrentGame, DefenseLandingNeedsAMode) {
    // The test starts with no current game, and landing on the defense has nothing to work with
    // until one is chosen.
    EXPECT_THROW(GamePlays::SetLevelDefenseLanding(), Tessil::InvalidOperationException);
    GamePlays::SetLevelReplay(ReplayItem());
    auto mode = GamePlays::GameMode();
    GamePlays::SetLevelDefenseLanding();
    // Landing keeps the mode that is already there and does not construct a new one.
    EXPECT_EQ(GamePlays::GameMode(), mode);
}

TEST_F(CurrentGame, DefenseSetupDrawsItsLevelWithAFreshGenerator) {
    Queries->AttackPets = {Pet("x")};
    int made = 0;
    // The factory counts its calls, so the test can tell whether a level was drawn or taken as
    // given.
    GameModeServices::SetTimeSeededRandomFactory([&] {
        ++made;
        return std::make_unique<Tessil::Helpers::PlatformRandom>(1);
    });
    // With a level key given nothing has to be drawn, so the count is still 0 below. The 3 becomes
    // the tower count, and the pets are taken from the player's attack deck.
    GamePlays::SetLevelDefenseSetup(Tessil::String("L1"), 3);
    auto setup = std::dynamic_pointer_cast<GameModeDefenseSetup>(GamePlays::GameMode());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->Defense()->TowerCount, 3);
    EXPECT_EQ(setup->Defense()->Pets.size(), 1u);
    EXPECT_TRUE(setup->Defense()->Towers.empty());
    EXPECT_EQ(made, 0);
    // Drawing for the rank: a generator per call (the configuration here has
    // no rank levels, so the draw gives no level and the construction fails).
    EXPECT_ANY_THROW(GamePlays::SetLevelDefenseSetup());
    EXPECT_EQ(made, 1);
    // The failed draw leaves the earlier setup current, by the same rule as for the other setters.
    EXPECT_EQ(GamePlays::GameMode(), setup);
}

#include "game/headless/ScenarioModes.h"

// Two runs from equally seeded generators must give the same seed, or a scenario could not be
// repeated.
TEST_F(CurrentGame, AScenarioRunPlaysALevelTestWithARepeatableSeed) {
    Varnik::Game::Scenario scenario;
    scenario.ModeOptions["stepLimit"] = 9;
    scenario.ModeOptions["targetScore"] = 400;
    std::vector<int32_t> seeds;
    for (int run = 0; run < 2; ++run) {
        // Each pass gets its own generator started at 123. Sharing one would give the second run
        // the next draw and a different seed.
        Tessil::Helpers::PlatformRandom unseeded(123);
        auto mode = UseScenarioMode(scenario, Tessil::String("L1"), unseeded);
        EXPECT_EQ(GamePlays::GameMode(), mode);
        EXPECT_EQ(mode->GetStepLimit(), 9);
        // The scenario's target score is used as the three-star score.
        EXPECT_EQ(mode->GetStarScore(3), 400);
        EXPECT_EQ(mode->GetCharacterLevel(PlayerSides::DefenderSide), 1);
        seeds.push_back(mode->Seed());
        // The services are cleared while the local generator still exists, so nothing refers to it
        // once the pass ends.
        GameModeServices::SetUnseededRandom(nullptr);
    }
    EXPECT_EQ(seeds[0], seeds[1]);
}

TEST_F(CurrentGame, AScenarioReplayItemBecomesTheCurrentReplay) {
    Varnik::Game::Scenario scenario;
    // A scenario without a replay text gives null and no error, so callers can use this to ask
    // whether there is a replay.
    EXPECT_EQ(Varnik::Game::ReplayItemFromScenario(scenario), nullptr);
    scenario.ReplayItem = R"({"PlayerName":"P","Record":{"Level":"L1","Seed":5,"Steps":[{"Action":2,"U":1,"V":2}]}})";
    Tessil::Helpers::PlatformRandom unseeded(1);
    auto mode = Varnik::Game::UseScenarioReplay(Varnik::Game::ReplayItemFromScenario(scenario), unseeded);
    GameModeServices::SetUnseededRandom(nullptr);
    EXPECT_EQ(GamePlays::GameMode(), mode);
    EXPECT_TRUE(GamePlays::IsReplaying());
    // The seed is the 5 from the recorded game. The generator passed in does not influence it.
    EXPECT_EQ(mode->Seed(), 5);
    ASSERT_EQ(mode->Replay()->Steps.size(), 1u);
    EXPECT_EQ(mode->Replay()->Steps[0]->V, 2);

    // Two hundred opening brackets are no valid replay item. The failure has to come out as
    // ScenarioError, not as some exception of the text reader.
    scenario.ReplayItem = std::string(200, '[');
    EXPECT_THROW(Varnik::Game::ReplayItemFromScenario(scenario), Varnik::Game::ScenarioError);
}

// The quests count what a match raises unless a recorded game is watched;
// a running match goes by its own game, not by the one chosen since.
TEST_F(CurrentGame, QuestsCountEveryGameButAWatchedOneAndAMatchGoesByItsOwnGame) {
    struct Case {
        const char* Game;
        std::function<void()> Choose;
        bool Counts;
    };
    const Case cases[] = {
        {"none", [] { GamePlays::ResetForTests(); }, true},
        {"main line", [] { GamePlays::SetLevelMainLine(Tessil::String("L1"), 1); }, true},
        {"replay", [] { GamePlays::SetLevelReplay(ReplayItem()); }, false},
        {"battle notice",
         [] {
             auto notify = std::make_shared<Varnik::Model::BattleNotifyItem>();
             notify->Replay = ReplayItem();
             GamePlays::SetLevelBattleNotify(notify);
         },
         false},
    };
    for (const auto& c : cases) {
        // Each choice replaces the static current game, so the rows do not depend on one another.
        // The first row resets it to have no game at all.
        c.Choose();
        EXPECT_EQ(CurrentMatch::CountsForQuests(), c.Counts) << c.Game;
    }

    GamePlays::SetLevelMainLine(Tessil::String("L1"), 1);
    // The context is captured while the main-line level is current, and must keep that answer
    // after a replay is chosen on the next line.
    const MatchContext level = MatchContext::FromGamePlays();
    GamePlays::SetLevelReplay(ReplayItem());
    const MatchContext replay = MatchContext::FromGamePlays();
    {
        // The current game is now the replay, but the match in scope is the level, and the scope
        // decides.
        MatchScope playing(level);
        EXPECT_TRUE(CurrentMatch::CountsForQuests()) << "a replay chosen during the match";
        // A nested scope takes over from the outer one until both end with the block.
        MatchScope watched(replay);
        EXPECT_FALSE(CurrentMatch::CountsForQuests());
    }
    GamePlays::SetLevelMainLine(Tessil::String("L1"), 1);
    // This is the reverse of the first scope: the current game would count, but the match being
    // played is a watched replay.
    MatchScope watched(replay);
    EXPECT_FALSE(CurrentMatch::CountsForQuests()) << "a level chosen while a replay is watched";
}

// The windows an environment hands the gates: the host's plus the views', per
// layer, saturated; counted before the gates come, pushed when they do.
TEST(BoardWindowCounts, TheHostsAndTheViewsWindowsAddUpPerLayerIntoTheGates) {
    BoardWindowCounts counts;
    counts.SetPreset({{WindowLayers::Dialog, 1}, {WindowLayers::Assist, 2}});
    counts.SetShown(WindowLayers::Dialog, 2);
    counts.SetShown(WindowLayers::TopDialog, INT32_MAX);
    BoardGates gates;
    EXPECT_EQ(gates.WindowCount(WindowLayers::Dialog), 0) << "nothing before the gates come";
    counts.Attach(&gates);
    // One window from the preset and two shown make 3. Assist has only its preset of 2.
    EXPECT_EQ(gates.WindowCount(WindowLayers::Dialog), 3);
    EXPECT_EQ(gates.WindowCount(WindowLayers::Assist), 2);
    EXPECT_EQ(gates.WindowCount(WindowLayers::TopDialog), INT32_MAX);
    counts.SetPreset({{WindowLayers::TopDialog, 5}});
    // The sum would be INT32_MAX plus 5, which overflows an int32_t, so the count has to stop at
    // the maximum. A wrapped, negative count would look like no window at all.
    counts.SetShown(WindowLayers::TopDialog, INT32_MAX);
    EXPECT_EQ(gates.WindowCount(WindowLayers::TopDialog), INT32_MAX) << "saturated";
    counts.SetShown(WindowLayers::Dialog, -4);
    EXPECT_EQ(gates.WindowCount(WindowLayers::Dialog), 0) << "a negative count is none";
    // Dialog is down to 0, but TopDialog is still up, and one layer with windows is enough.
    EXPECT_TRUE(gates.IsAnyWindowPopped());
    counts.SetShown(WindowLayers::TopDialog, 0);
    // With nothing shown any more, the preset of 5 is what remains, so saturating must not have
    // damaged the stored parts.
    EXPECT_EQ(gates.WindowCount(WindowLayers::TopDialog), 5);
    counts.Attach(nullptr);
    counts.SetShown(WindowLayers::TopDialog, 3);
    // Detaching does not reset the gates. They keep the last count they were given, and the 3
    // never reaches them.
    EXPECT_EQ(gates.WindowCount(WindowLayers::TopDialog), 5) << "detached gates hear nothing";
}
