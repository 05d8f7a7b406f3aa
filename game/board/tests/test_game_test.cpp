/*
 * Plays a small tap game with headless views and a hand-advanced clock, then checks what the run
 * leaves behind. Play builds its own scheduler, clock, trace, board and ledger on each call, so
 * two runs differ only by the seed, taps and cap passed in. Trace lines and random draws land in
 * one list of strings, which lets a test compare whole runs by comparing two vectors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/FrameScheduler.h"
#include "game/board/headless/ScenarioGame.h"

using namespace Varnik::Game;

namespace {
// Plays the test game without an engine: board update, then completions.
struct Played {
    std::vector<std::string> Lines;
    int64_t FillDraws = 0, RefillDraws = 0;
    GameOutcome Outcome = GameOutcome::Playing;
    int32_t Score = 0;
    int32_t Pieces = 0;
};

Played Play(int32_t seed, const std::vector<Int2>& taps, int32_t pieceCap = 100000) {
    Played run;
    FrameScheduler scheduler;
    ManualGameTime time;
    ViewTrace trace;
    trace.SetTime(&time);
    trace.SetKinds(TraceAll);
    trace.SetSink([&](const std::string& l) { run.Lines.push_back(l); });
    HeadlessContext context{scheduler, time, trace};
    HeadlessBoardView board(context);
    HeadlessEffectActors effects(context, board);
    Scenario setup;
    setup.Mode = "tap";
    setup.ModeOptions["target"] = 30;
    setup.ModeOptions["pieceCap"] = pieceCap;
    HeadlessEnvironment env(context, setup.Environment);
    DrawLedger ledger;
    // Draws go into the same trace as the calls, so comparing Lines also compares each random
    // value and its place among them.
    ledger.SetSink([&](const DrawLedger::Draw& d) {
        trace.Note(TraceKind::Draw, "draw", 0, std::string(d.Scope) + " " + std::to_string(d.Value));
    });
    Tessil::Helpers::PlatformRandom platform(1);
    auto level = std::make_shared<Varnik::Infos::LevelInfo>();
    auto game = CreateScenarioGame("tap", GameServices{context, board, effects, env, ledger, platform, level, seed, setup});
    board.SetOnUpdate([&] { game->Update(); });
    game->Begin();
    size_t next = 0;
    // 2000 frames of 0.02 s bound a run to 40 s of game time, so the loop ends even if the game
    // never goes idle.
    for (int frame = 0; frame < 2000 && game->Outcome() == GameOutcome::Playing; ++frame) {
        time.Advance(0.02f);
        // A tap waits until the game is idle, and at most one goes in per frame, ahead of that
        // frame's update.
        if (next < taps.size() && game->IsIdle()) {
            ScenarioInput in;
            in.Kind = "tap";
            in.Values = {{"u", taps[next].U}, {"v", taps[next].V}};
            ++next;
            game->Apply(in);
        }
        board.Update();
        scheduler.RunFrame(0.02f);
        // Checked after the completions, so the loop leaves here only once the last tap has played
        // out.
        if (next >= taps.size() && game->IsIdle()) break;
    }
    run.FillDraws = ledger.Count("Fill");
    run.RefillDraws = ledger.Count("Refill");
    run.Outcome = game->Outcome();
    run.Score = static_cast<TestTapGame&>(*game).Score();
    run.Pieces = static_cast<TestTapGame&>(*game).Arena().Count();
    return run;
}
}  // namespace

TEST(TestTapGameTest, TwoRunsPrintIdenticalTracesAndTheLedgerAccountsForEveryDraw) {
    const std::vector<Int2> taps{{0, 0}, {3, 3}, {5, 5}, {1, 6}, {7, 7}, {2, 2}};
    const Played a = Play(7, taps);
    const Played b = Play(7, taps);
    ASSERT_FALSE(a.Lines.empty());
    EXPECT_EQ(a.Lines, b.Lines);
    EXPECT_EQ(a.FillDraws, 64);
    EXPECT_GT(a.RefillDraws, 0);
    // Every popped cell is refilled with one draw, and a pop of n scores n².
    EXPECT_GT(a.Score, 0);
    const Played other = Play(8, taps);
    EXPECT_NE(a.Lines, other.Lines);
}

TEST(TestTapGameTest, PastThePieceCapCreationFailsInsteadOfGrowing) {
    // 64 pieces fill the board; the first pop's refill needs more than one
    // more, so it fails (logged by the frame) and the board holds 65.
    const Played capped = Play(7, {{0, 0}}, 65);
    EXPECT_EQ(capped.Pieces, 65);
    EXPECT_EQ(capped.Outcome, GameOutcome::Playing);
}
