// Game sessions over the golden corpus: a session is one match with its own
// clock, scheduler and context, so several play side by side in one process
// and each reaches the digest its game was recorded with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "app/DataStage.h"
#include "framework/core/base/Clock.h"
#include "game/board/GameModeServices.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"
#include "tools/board_sim/BoardSim.h"

namespace {
using namespace Varnik;
using namespace Varnik::Game;

const std::string Replays = std::string(VARNIK_SAMPLE_CONTENT) + "/replays/";

ScenarioReader Reader() {
    ScenarioReader reader;
    RegisterScenarioGames(reader);
    RegisterLevelTestOptions(reader);
    return reader;
}

// One recorded game played a frame at a time, as the runner plays it: its
// frame-timed inputs in the session's input phase, stopped where the runner
// stops (the game decided, or its inputs used up on an idle board).
class SteppedGame {
public:
    explicit SteppedGame(const std::string& name)
        : File(ReadGameFilePath(Replays + name + ".game.json")),
          _platformRandom(static_cast<uint64_t>(static_cast<uint32_t>(File.Seed))),
          _scenario(Reader().ReadText(File.Scenario, name)) {
        UseScenarioMode(_scenario, Tessil::String(File.Level), _platformRandom);
        _game = std::make_unique<TazenBoardGame>(GameServices{_trace, _platformRandom, _scenario});
        GameSession& session = _game->Session();
        session.SetFailureHandler([this](const std::string& what) { Failures.push_back(what); });
        session.SetInputPhase([this, &session] {
            while (_next < _scenario.Inputs.size() && session.FrameCount() >= _scenario.Inputs[_next].Frame)
                _game->Apply(_scenario.Inputs[_next++]);
        });
        _game->Begin();
    }

    bool Done() const {
        return _game->Outcome() != GameOutcome::Playing || (_next >= _scenario.Inputs.size() && _game->IsIdle());
    }
    void Step() { _game->Step(File.Dt); }
    uint64_t Digest() const { return Fnv1a64(_game->CanonicalState()); }
    TazenBoardGame& Game() { return *_game; }

    GameFile File;
    std::vector<std::string> Failures;

private:
    ViewTrace _trace;
    Tessil::Helpers::PlatformRandom _platformRandom;
    Scenario _scenario;
    std::unique_ptr<TazenBoardGame> _game;
    size_t _next = 0;
};

class GameSessions : public testing::Test {
protected:
    void SetUp() override {
        App::DataStage::Load(VARNIK_SAMPLE_CONTENT);
        ReplayVerifier::ResetGameGlobals(false);
        Tessil::Clock::SetForTests(_clock);
    }
    void TearDown() override { ReplayVerifier::ResetGameGlobals(false); }
    // The wall clock the battle's rest time reads moves with the battle's frames.
    void Tick(float dt) { _clock->Advance(Tessil::TimeSpan::FromSeconds(static_cast<double>(dt))); }

    std::shared_ptr<Tessil::ManualClock> _clock = std::make_shared<Tessil::ManualClock>();
};

// A level and a battle, started one after the other (the second start
// chooses a new game in GamePlays) and stepped alternately frame by frame.
TEST_F(GameSessions, ALevelAndABattleSteppedAlternatelyEachReachTheirDigest) {
    SteppedGame level("win_Level_1_2");
    SteppedGame battle("battle_won");
    ASSERT_NE(GamePlays::GameMode(), level.Game().Session().Context().Mode) << "the battle chose a new game";
    int64_t frames = 0;
    while ((!level.Done() || !battle.Done()) && frames < 2000000) {
        if (!level.Done()) level.Step();
        if (!battle.Done()) {
            Tick(battle.File.Dt);
            battle.Step();
        }
        ++frames;
    }
    EXPECT_TRUE(level.Failures.empty()) << level.Failures.front();
    EXPECT_TRUE(battle.Failures.empty()) << battle.Failures.front();
    EXPECT_EQ(DigestText(level.Digest()), DigestText(level.File.Summary.Digest));
    EXPECT_EQ(DigestText(battle.Digest()), DigestText(battle.File.Summary.Digest));
    EXPECT_EQ(level.Game().Outcome(), GameOutcome::Win);
    EXPECT_EQ(battle.Game().Outcome(), GameOutcome::Win);
}

// A match keeps the context it started with: GamePlays choosing another game
// (a replay watched, a battle notice) leaves the running one as it was.
TEST_F(GameSessions, ALaterSetLevelLeavesTheRunningMatchAlone) {
    SteppedGame level("win_Level_1_1");
    const auto mode = level.Game().Session().Context().Mode;
    const auto ability = level.Game().Session().Context().Ability;
    GamePlays::ResetForTests();
    EXPECT_EQ(GamePlays::GameMode(), nullptr);
    while (!level.Done()) level.Step();
    EXPECT_EQ(level.Game().Session().Context().Mode, mode);
    EXPECT_EQ(level.Game().Session().Context().Ability, ability);
    EXPECT_TRUE(level.Failures.empty()) << level.Failures.front();
    EXPECT_EQ(DigestText(level.Digest()), DigestText(level.File.Summary.Digest));
}

// A command posted between frames waits for the next input phase and runs
// there, after the owner's inputs, inside its own match's context (not the
// other session's, nor the one GamePlays has chosen since), heard by the
// record with its frame. A command that throws goes to the failure handler
// and the frame goes on with the next one; so does a throwing completion.
TEST_F(GameSessions, APostedCommandRunsInTheNextInputPhaseInsideItsOwnMatch) {
    SteppedGame level("win_Level_1_2");
    SteppedGame battle("battle_won");
    GameSession& session = battle.Game().Session();
    for (int i = 0; i < 5; ++i) {
        level.Step();
        battle.Step();
    }
    GamePlays::ResetForTests();
    std::vector<std::string> order;
    session.SetInputPhase([&] { order.push_back("owner"); });
    struct Seen {
        std::string Kind;
        int64_t Frame;
        const MatchContext* Context;
    };
    std::vector<Seen> seen;
    session.SetCommandRecord([&](const MatchCommand& command, const MatchCommandResult& result, int64_t frame) {
        EXPECT_TRUE(result.Known) << command.Kind;
        seen.push_back({command.Kind, frame, CurrentMatch::Active()});
    });
    const MatchContext* appliedIn = nullptr;
    session.Post(MatchCommand{"tap", {}});  // lacks its cell: it throws
    session.Post(MatchCommand{"undo", {}}, [&](const MatchCommandResult&) {
        order.push_back("undo");
        appliedIn = CurrentMatch::Active();
    });
    session.Scheduler().After(0.0f, nullptr, [] { throw std::runtime_error("completion broke"); });
    level.Step();  // the other session's frame applies nothing of this one
    EXPECT_EQ(session.PostedCount(), 2u);
    EXPECT_TRUE(order.empty());

    battle.Step();
    EXPECT_EQ(session.PostedCount(), 0u);
    EXPECT_EQ(order, (std::vector<std::string>{"owner", "undo"}));
    EXPECT_EQ(appliedIn, &session.Context());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Kind, "undo");
    EXPECT_EQ(seen[0].Frame, session.FrameCount());
    EXPECT_EQ(seen[0].Context, &session.Context());
    ASSERT_EQ(battle.Failures.size(), 2u);
    EXPECT_NE(battle.Failures[0].find("map"), std::string::npos) << battle.Failures[0];
    EXPECT_EQ(battle.Failures[1], "completion broke");
    EXPECT_TRUE(level.Failures.empty());

    battle.Step();
    EXPECT_EQ(order.size(), 3u);  // only the owner's inputs now
}

// A scope keeps only a pointer to the context it makes current: one made
// from a temporary context would dangle at once, so it does not compile.
static_assert(std::is_constructible_v<MatchScope, const MatchContext&>);
static_assert(std::is_constructible_v<MatchScope, MatchContext&>);
static_assert(!std::is_constructible_v<MatchScope, MatchContext>);
static_assert(!std::is_constructible_v<MatchScope, const MatchContext>);

// Every game of the corpus, played once shown by the recording views and
// once by views that show nothing, answer nothing and never call back: the
// same digest, the one it was recorded with. No rule reads a view or waits
// for one.
TEST(GameSessionViews, EveryCorpusGameReplaysAlikeWithViewsThatShowNothing) {
    App::DataStage::Load(VARNIK_SAMPLE_CONTENT);
    const std::string digest = Tools::ContentDigest(VARNIK_SAMPLE_CONTENT);
    std::vector<std::string> games;
    for (const auto& entry : std::filesystem::directory_iterator(Replays)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 10 && name.ends_with(".game.json")) games.push_back(name);
    }
    std::sort(games.begin(), games.end());
    ASSERT_FALSE(games.empty());
    for (const std::string& name : games) {
        SCOPED_TRACE(name);
        const GameFile file = ReadGameFilePath(Replays + name);
        VerifyResult shown[2];
        const GameViews views[2] = {GameViews::Recording, GameViews::Null};
        for (int i = 0; i < 2; ++i) {
            shown[i] = ReplayVerifier::Verify(digest, file, [&](const GameFile& f, const VerifyBounds& b) {
                return Tools::SimulateGameFileShownBy(f, b, views[i]);
            });
            EXPECT_EQ(VerdictName(shown[i].Result), std::string("Match")) << shown[i].Detail;
        }
        EXPECT_EQ(DigestText(shown[1].Digest), DigestText(shown[0].Digest));
        EXPECT_EQ(DigestText(shown[1].Digest), DigestText(file.Summary.Digest));
        EXPECT_EQ(shown[1].Frames, shown[0].Frames);
    }
}

// The views that show nothing are what the game above was shown by: a game
// played on them leaves no call of a view in the trace.
TEST(GameSessionViews, AGameShownByNothingRecordsNoViewCall) {
    App::DataStage::Load(VARNIK_SAMPLE_CONTENT);
    ReplayVerifier::ResetGameGlobals(false);
    const GameFile file = ReadGameFilePath(Replays + "win_Level_1_1.game.json");
    uint64_t calls[2] = {};
    for (const GameViews views : {GameViews::Recording, GameViews::Null}) {
        ViewTrace trace;
        Tessil::Helpers::PlatformRandom platformRandom(static_cast<uint64_t>(static_cast<uint32_t>(file.Seed)));
        Scenario scenario = Reader().ReadText(file.Scenario, "win");
        UseScenarioMode(scenario, Tessil::String(file.Level), platformRandom);
        TazenBoardGame game(GameServices{trace, platformRandom, scenario, views});
        uint64_t viewCalls = 0;
        trace.SetKinds(static_cast<uint32_t>(TraceKind::View));
        trace.SetSink([&](const std::string&) { ++viewCalls; });
        game.Begin();
        for (int i = 0; i < 200; ++i) game.Step(file.Dt);
        calls[views == GameViews::Null ? 1 : 0] = viewCalls;
        ReplayVerifier::ResetGameGlobals(false);
    }
    EXPECT_GT(calls[0], 0u);
    EXPECT_EQ(calls[1], 0u);
}

}  // namespace
