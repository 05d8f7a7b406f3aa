/*
 * Tests the parts that stand between the game rules and what shows them: the frame scheduler, the
 * piece arena, the liveness token, the draw ledger, the headless views, the scenario reader and
 * the window gates. Many timing tests move a scheduler and a clock on together in steps of 0.125 s
 * and note the frame in which a callback ran, so their expected numbers are whole frames. Piece
 * ends and moves are checked on that same scheduler. The global allocation operators are replaced
 * for the whole test program, so that a counter can show which calls allocate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/board/DrawLedger.h"
#include "game/board/FrameScheduler.h"
#include "game/board/PieceArena.h"
#include "game/headless/HeadlessViews.h"
#include "game/headless/NullViews.h"
#include "game/pieces/TazenPiece.h"
#include "game/headless/Scenario.h"
#include "framework/core/testing/GuardedFifo.h"

using namespace Varnik::Game;

namespace {
// Keeps a clock and a scheduler in step. The clock advances first, so a callback run by the
// scheduler reads the time and number of the frame it runs in; the first Step is frame 1.
struct Frames {
    FrameScheduler scheduler;
    ManualGameTime time;
    void Step(float dt) {
        time.Advance(dt);
        scheduler.RunFrame(dt);
    }
};

// The least an arena element needs here: a constructor that takes the id first and then the
// arguments given to Create.
struct Dummy {
    Dummy(int32_t id, int value) : Id(id), Value(value) {}
    int32_t Id;
    int Value;
    bool Popped = false;
};
}  // namespace

TEST(FrameSchedulerTest, BothRulesFireInTheFirstFrameThatFinishes) {
    for (CompletionRule rule : {CompletionRule::Tween, CompletionRule::Updater}) {
        Frames f;
        int64_t popped = -1, chained = -1, killed = -1;
        int owner = 0;
        // With steps of 0.125 s the wait of 0.3 s is over in frame 3, at 0.375 s. The zero wait
        // added from inside that callback does not run in the same frame but in the next one,
        // frame 4.
        f.scheduler.After(0.3f, nullptr, [&] {
            popped = f.time.FrameCount();
            f.scheduler.After(0.0f, nullptr, [&] { chained = f.time.FrameCount(); }, rule);
        }, rule);
        f.scheduler.After(0.1f, &owner, [&] { killed = f.time.FrameCount(); }, rule);
        f.Step(0.125f);
        // Kill returns how many waiting entries it stopped. The entry of 0.1 s ran in the first
        // step, so there is nothing left to stop.
        EXPECT_EQ(f.scheduler.Kill(&owner, false), 0);  // already fired in frame 1
        for (int i = 0; i < 4; ++i) f.Step(0.125f);
        EXPECT_EQ(popped, 3);
        EXPECT_EQ(chained, 4);
        EXPECT_EQ(killed, 1);
    }
}

TEST(FrameSchedulerTest, AKillBetweenFallingDueAndRunningStopsTheCall) {
    Frames f;
    int a = 0, b = 0;
    std::vector<std::string> log;
    // Both entries fall due within the single step of 0.2 s, and this one runs first because it
    // was added first. The scheduler therefore has to look again before running b, as a list of
    // due calls fixed at the start of the frame would still run it.
    f.scheduler.After(0.1f, &a, [&] {
        log.push_back("a");
        f.scheduler.Kill(&b, false);
    });
    f.scheduler.After(0.1f, &b, [&] { log.push_back("b"); });
    f.Step(0.2f);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_EQ(f.scheduler.PendingCount(), 0);
}

// A real-time wait counts the frame's unscaled seconds; at a time scale of 2
// each frame brings twice as much game time as real time.
TEST(FrameSchedulerTest, RealTimeEntriesCountUnscaledSecondsUnderAnyRule) {
    for (CompletionRule rule : {CompletionRule::Tween, CompletionRule::Updater}) {
        FrameScheduler scheduler;
        int64_t frame = 0, game = -1, real = -1;
        scheduler.After(0.375f, nullptr, [&] { game = frame; }, rule);
        scheduler.AfterUnscaled(0.375f, nullptr, [&] { real = frame; }, rule);
        EXPECT_EQ(scheduler.PendingCount(), 2);
        // The callbacks read the loop variable itself. Game time reaches 0.5 s in frame 2, past
        // the wait of 0.375 s, while real time reaches exactly 0.375 s in frame 3. These fractions
        // are exact in binary, so the equal case does not hang on rounding.
        for (frame = 1; frame <= 4; ++frame) scheduler.RunFrame(0.25f, 0.125f);
        EXPECT_EQ(game, 2) << static_cast<int>(rule);
        EXPECT_EQ(real, 3) << static_cast<int>(rule);
    }
}

TEST(FrameSchedulerTest, WithoutAnUnscaledDeltaRealTimeIsGameTime) {
    FrameScheduler scheduler;
    std::vector<std::string> log;
    // The one-argument RunFrame uses its delta for both clocks. Both entries then fall due at the
    // same moment, the end of the second step, and run in the order they were added.
    scheduler.AfterUnscaled(0.25f, nullptr, [&] { log.push_back("real"); });
    scheduler.After(0.25f, nullptr, [&] { log.push_back("game"); });
    scheduler.RunFrame(0.125f);
    EXPECT_TRUE(log.empty());
    scheduler.RunFrame(0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST(FrameSchedulerTest, BothClocksShareOneOrderByDueMomentThenInsertion) {
    FrameScheduler scheduler;
    std::vector<std::string> log;
    int owner = 0;
    // In a frame of 0.25 game seconds and 0.125 real seconds.
    scheduler.After(0.1875f, nullptr, [&] { log.push_back("game at 3/4"); });
    // Entries of different clocks are compared by how far into the frame they fall due: 0.0625 of
    // 0.125 real seconds is one half, as is 0.125 of 0.25 game seconds. The two tie, and this one
    // goes first because it was added first.
    scheduler.AfterUnscaled(0.0625f, nullptr, [&] { log.push_back("real at 1/2"); });
    scheduler.After(0.125f, nullptr, [&] { log.push_back("game at 1/2"); });
    scheduler.AfterUnscaled(0.03125f, nullptr, [&] { log.push_back("real at 1/4"); });
    scheduler.AfterUnscaled(0.0625f, &owner, [&] { log.push_back("killed"); });
    scheduler.After(0.5f, &owner, [&] { log.push_back("killed too"); });
    // One call stops the owner's entries on both clocks, including the one of 0.5 s that would not
    // be due in this frame.
    EXPECT_EQ(scheduler.Kill(&owner, false), 2);
    scheduler.RunFrame(0.25f, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"real at 1/4", "real at 1/2", "game at 1/2", "game at 3/4"}));
    EXPECT_EQ(scheduler.PendingCount(), 0);
}

// Many owners come and go, as pieces do: each kill stops exactly the owner's
// entries still waiting, whatever else was added, run or killed before.
// A completion that throws goes by the frame's one failure rule: to the
// handler, the frame's later completions still running; without a handler
// the exception leaves the frame.
TEST(FrameSchedulerTest, AThrowingCompletionReachesTheFailureHandlerElseLeavesTheFrame) {
    for (const bool handled : {true, false}) {
        SCOPED_TRACE(handled ? "a handler" : "no handler");
        Frames f;
        std::vector<std::string> failures;
        // The handler gets the exception's text, not the exception itself.
        if (handled) f.scheduler.SetFailureHandler([&](const std::string& what) { failures.push_back(what); });
        std::vector<int> ran;
        f.scheduler.After(0.1f, nullptr, [&] { ran.push_back(1); });
        f.scheduler.After(0.1f, nullptr, [] { throw std::runtime_error("completion broke"); });
        f.scheduler.After(0.1f, nullptr, [&] { ran.push_back(3); });
        if (handled) {
            f.Step(0.125f);
            EXPECT_EQ(failures, std::vector<std::string>{"completion broke"});
            EXPECT_EQ(ran, (std::vector<int>{1, 3}));
        } else {
            // The exception leaves RunFrame before the third entry has run. That entry was due in
            // this frame and is dropped with it, which the further step and the pending count
            // below confirm.
            EXPECT_THROW(f.Step(0.125f), std::runtime_error);
            EXPECT_EQ(ran, std::vector<int>{1});
        }
        // Nothing of the failed frame runs later.
        f.Step(0.125f);
        EXPECT_EQ(ran.size(), handled ? 2u : 1u);
        EXPECT_EQ(f.scheduler.PendingCount(), 0);
    }
}

// Compares the scheduler with a simple model: waiting[o] goes up with each entry added, down with
// each one run and to zero on a kill. Kill must then return exactly the model's number. The
// generator has a fixed seed, so a failure comes back on the next run.
TEST(FrameSchedulerTest, AKillStopsExactlyItsOwnersWaitingEntriesAmongManyOwners) {
    FrameScheduler scheduler;
    constexpr int kOwners = 300;
    // An owner is known by its address. The vector gets its full size here and never grows, so the
    // addresses stay put.
    std::vector<int> owners(kOwners);
    std::vector<int> waiting(kOwners, 0);  // added, neither run nor killed
    std::vector<int> ranAfterKill(kOwners, 0);
    std::vector<bool> killed(kOwners, false);
    std::mt19937 rnd(11);
    for (int round = 0; round < 40; ++round) {
        for (int n = 0; n < 60; ++n) {
            const int o = static_cast<int>(rnd() % kOwners);
            // A new entry makes the owner live again. Should an entry killed earlier run after
            // this, ranAfterKill misses it, but it lowers waiting[o] once too often and the next
            // Kill count no longer agrees.
            killed[o] = false;
            ++waiting[o];
            const float seconds = static_cast<float>(rnd() % 8) * 0.125f;
            const CompletionRule rule = rnd() % 4 == 0 ? CompletionRule::Updater : CompletionRule::Tween;
            // The index is copied because it belongs to one pass of the loop, while the callback
            // may run many frames later.
            scheduler.After(seconds, &owners[o], [&, o] {
                --waiting[o];
                if (killed[o]) ++ranAfterKill[o];
            }, rule);
        }
        scheduler.RunFrame(0.125f);
        for (int k = 0; k < 40; ++k) {
            const int o = static_cast<int>(rnd() % kOwners);
            const int expected = waiting[o];
            // An owner may be drawn twice in one round. The second kill then expects 0, which
            // covers killing an owner with nothing waiting.
            ASSERT_EQ(scheduler.Kill(&owners[o], false), expected) << "round " << round << " owner " << o;
            waiting[o] = 0;
            killed[o] = true;
        }
    }
    int left = 0;
    for (int o = 0; o < kOwners; ++o) {
        EXPECT_EQ(ranAfterKill[o], 0) << o;
        left += waiting[o];
    }
    EXPECT_EQ(scheduler.PendingCount(), left);
    for (int o = 0; o < kOwners; ++o) EXPECT_EQ(scheduler.Kill(&owners[o], false), waiting[o]) << o;
    EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST(PieceArenaTest, AddressesStayStableIdsAreNeverReusedAndTheCapAnswersNone) {
    PieceArena<Dummy> arena(10000);
    Dummy* first = arena.Create(7);
    std::vector<Dummy*> all{first};
    // Pointers are collected while the arena grows to its cap and are compared afterwards, so
    // storage that moved its elements on growth would fail here. Ids start at 1, which makes
    // all[i] the piece with id i + 1.
    for (int i = 1; i < 10000; ++i) all.push_back(arena.Create(i));
    EXPECT_EQ(first->Value, 7);
    EXPECT_EQ(first->Id, 1);
    first->Popped = true;  // destroyed pieces stay readable
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(all[static_cast<size_t>(i)]->Id, i + 1);
        ASSERT_EQ(arena.Find(i + 1), all[static_cast<size_t>(i)]);
    }
    // A full arena answers null and does not throw, so callers of Create have to check the result.
    EXPECT_EQ(arena.Create(1), nullptr);
    // Id 0 is never handed out and 10001 is one past the last piece; both look-ups answer null.
    EXPECT_EQ(arena.Find(0), nullptr);
    EXPECT_EQ(arena.Find(10001), nullptr);
    EXPECT_TRUE(arena.Find(1)->Popped);
    EXPECT_EQ(PieceArena<Dummy>().Cap(), 100000);
}

TEST(LivenessTokenTest, ACallbackAfterItsOwnerIsGoneDoesNothing) {
    int calls = 0;
    std::function<void()> late;
    {
        auto board = std::make_unique<LivenessToken>();
        // The guarded function is kept outside the token's scope. It counts once while the token
        // lives, and the call after the token is destroyed returns without touching the counter.
        late = board->Guard([&] { ++calls; });
        late();
    }
    late();
    EXPECT_EQ(calls, 1);
}

TEST(DrawLedgerTest, CountsDrawsPerScope) {
    Tessil::Helpers::SeededRandom rnd(42);
    DrawLedger ledger;
    ledger.Attach(rnd, "board");
    std::vector<std::string> seen;
    ledger.SetSink([&](const DrawLedger::Draw& d) { seen.push_back(std::string(d.Generator) + "/" + std::string(d.Scope)); });
    {
        // A scope names the draws made until its closing brace, so the name has to be gone again
        // by the time the next block begins.
        DrawLedger::Scope s(ledger, "Curve");
        rnd.NextFloat();
    }
    {
        DrawLedger::Scope s(ledger, "Fill");
        rnd.Range(0, 4);
        rnd.Range(0, 4);
    }
    // Drawn outside any scope: it is counted under the empty name and reported as "board/", and it
    // still adds to the total of 1 + 2 + 1 = 4.
    rnd.NextInt();
    EXPECT_EQ(ledger.Count("Curve"), 1);
    EXPECT_EQ(ledger.Count("Fill"), 2);
    EXPECT_EQ(ledger.Count(""), 1);
    EXPECT_EQ(ledger.Total(), 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"board/Curve", "board/Fill", "board/Fill", "board/"}));
}

TEST(DrawLedgerTest, AGeneratorDestroyedWhileAttachedIsForgotten) {
    DrawLedger ledger;
    {
        // The generator dies before the ledger does, so its end has to detach it. Otherwise the
        // ledger would keep a pointer to a dead object.
        Tessil::Helpers::SeededRandom gone(1);
        ledger.Attach(gone, "board");
        gone.NextInt();
    }
    Tessil::Helpers::SeededRandom next(2);
    ledger.Attach(next, "tower");
    std::string name;
    ledger.SetSink([&](const DrawLedger::Draw& d) { name = std::string(d.Generator); });
    next.NextInt();
    EXPECT_EQ(name, "tower");
    // Both draws count, the one of the generator that is gone as well. The name is "tower" because
    // the sink was set after the first draw.
    EXPECT_EQ(ledger.Total(), 2);
}  // the ledger's destructor must not touch the first generator

// A piece's life is the rules': a pop ends it when the pop's animation would
// end, once, whatever its view does meanwhile (gone early, or a view that
// shows nothing at all).
TEST(PieceLifetimeTest, APopEndsThePieceOnceWhenItsAnimationWouldEndWhateverTheView) {
    struct Case {
        const char* name;
        bool nullView;
        bool viewGoesFirst;
    };
    const Case cases[] = {{"recording view", false, false}, {"view gone early", false, true}, {"null view", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames f;
        ViewTrace trace;
        std::vector<std::string> lines;
        trace.SetTime(&f.time);
        trace.SetKinds(TraceAll);
        trace.SetSink([&](const std::string& l) { lines.push_back(l); });
        HeadlessContext context{f.scheduler, f.time, trace};
        HeadlessBoardView board(context);
        NullBoardView nothing;
        TazenPiece piece(1, c.nullView ? nothing.CreatePiece() : board.CreatePiece());
        piece.AttachScheduler(&f.scheduler);
        // The two views have different types, so one is cast to the interface to give the
        // conditional expression a common type.
        IBoardView& shownOn = c.nullView ? static_cast<IBoardView&>(nothing) : board;
        piece.ScaleInPopAndEnd(shownOn, 0.0f);
        piece.ScaleInPopAndEnd(shownOn, 0.0f);  // a second request schedules nothing more
        // The end of the pop is the one entry waiting here, though it was asked for twice. It
        // belongs to the piece, so the view's Destroy below does not remove it.
        EXPECT_EQ(f.scheduler.PendingCount(), 1);
        if (c.viewGoesFirst) piece.PieceView()->Destroy();
        // Two steps make 0.25 s, still short of 0.3 s. The third reaches 0.375 s and ends the
        // piece.
        for (int i = 0; i < 2; ++i) f.Step(0.125f);
        EXPECT_TRUE(piece.IsShown());
        f.Step(0.125f);
        EXPECT_FALSE(piece.IsShown());  // after the 0.3 s of the shrink
        EXPECT_EQ(f.scheduler.PendingCount(), 0);
        if (!c.nullView) {
            // The last line must appear once. When the view went first, the last line is still its
            // own Destroy at frame 0, so the later end of the piece adds no trace line after it.
            EXPECT_EQ(std::count(lines.begin(), lines.end(), lines.back()), 1);
            EXPECT_EQ(lines.back(), std::string(c.viewGoesFirst ? "t=0 f=0" : "t=0.375 f=3") + " piece#1 Destroy()");
        }
    }
}

// Each pop lasts its own look's time: the shrink 0.3 s after its delay, the
// gravity throw 2 s, a pop of the standard style 0.3 s.
TEST(PieceLifetimeTest, EachPopEndsThePieceAfterItsOwnDuration) {
    enum class Pop { Shrink, ShrinkLater, Gravity, Standard };
    struct Case {
        Pop pop;
        int endFrame;  // of 0.125 s frames
    };
    // The end frame is the duration divided by 0.125 s, rounded up: 0.3 gives 2.4 and so 3, a
    // delay of 0.5 with the shrink's 0.3 gives 6.4 and so 7, and 2 s gives exactly 16.
    const Case cases[] = {{Pop::Shrink, 3}, {Pop::ShrinkLater, 7}, {Pop::Gravity, 16}, {Pop::Standard, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pop));
        Frames f;
        NullBoardView nothing;
        TazenPiece piece(1, nothing.CreatePiece());
        piece.AttachScheduler(&f.scheduler);
        switch (c.pop) {
            case Pop::Shrink: piece.ScaleInPopAndEnd(nothing, 0.0f); break;
            case Pop::ShrinkLater: piece.ScaleInPopAndEnd(nothing, 0.5f); break;
            case Pop::Gravity: piece.GravityPopAndEnd(nothing); break;
            case Pop::Standard: piece.DoPopAndEnd(nothing); break;
        }
        int ended = 0;
        // The limit of 20 frames lies past the longest pop, so a piece that never ends leaves
        // ended at 0 and fails the comparison instead of looping for ever.
        for (int i = 1; i <= 20 && !ended; ++i) {
            f.Step(0.125f);
            if (!piece.IsShown()) ended = i;
        }
        EXPECT_EQ(ended, c.endFrame);
    }
}

// What waits for a piece's move waits for the move's time on the scheduler:
// it comes when the view would arrive, unless the moves were killed or the
// piece has ended (or is gone) first.
TEST(PieceLifetimeTest, AMoveCompletesWhenItWouldArriveUnlessKilledOrThePieceEnded) {
    enum class Then { Nothing, Kill, End, Gone };
    struct Case {
        Then then;
        float arrivedAt;  // game time of the completion; below 0: none
    };
    // The 0.25 and 0.1 given to MoveTo add up to 0.35 s, which is passed in the third step at
    // 0.375 s. The -1 of the other rows is the start value of arrived, so it means that the
    // callback did not run.
    const Case cases[] = {{Then::Nothing, 0.375f}, {Then::Kill, -1}, {Then::End, -1}, {Then::Gone, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        Frames f;
        ViewTrace trace;
        HeadlessContext context{f.scheduler, f.time, trace};
        HeadlessBoardView board(context);
        auto piece = std::make_unique<TazenPiece>(1, board.CreatePiece());
        piece->AttachScheduler(&f.scheduler);
        float arrived = -1;
        piece->MoveTo(Vector3{2, 3, 0}, Ease::Linear, Ease::OutBack, 0.25f, 0.1f, [&] { arrived = f.time.Time(); });
        // The headless view answers with the target as soon as the move is asked for. The position
        // therefore says nothing about arrival; the scheduler's callback does.
        EXPECT_EQ(piece->PieceView()->GetPosition(false), (Vector3{2, 3, 0}));
        if (c.then == Then::Kill) piece->KillMoves();
        if (c.then == Then::End) piece->Destroy();
        // Destroys the piece itself, where Destroy() only ends it. In both cases the move's
        // callback must not come.
        if (c.then == Then::Gone) piece.reset();
        for (int i = 0; i < 8; ++i) f.Step(0.125f);
        EXPECT_EQ(arrived, c.arrivedAt);
        EXPECT_EQ(f.scheduler.PendingCount(), 0);
    }
}

// An energy flight and a closing mark are only shown: the rules land the
// one and score the other on their own schedule.
TEST(HeadlessViewsTest, AnEnergyFlightAndAClosingMarkAreOnlyShown) {
    Frames f;
    ViewTrace trace;
    HeadlessContext context{f.scheduler, f.time, trace};
    HeadlessBoardView board(context);
    board.MyPetListMain().AniFillEnergyBall(Vector3{}, 1, 0.5f);
    board.CreateCloseAreaIndicate(2, 3, 0.1f);
    // Nothing is waiting after the two calls, so no rule can depend on these views to finish. The
    // calls are counted although the trace has no sink.
    EXPECT_EQ(f.scheduler.PendingCount(), 0);
    EXPECT_EQ(trace.Calls(), 2u);
}

// Counts allocations to show that untraced view calls make none. The
// replacement operators pair malloc with free; GCC cannot see that once they
// are inlined into their callers and warns of a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static size_t g_allocations = 0;
// Replaces the allocator for the whole program, the standard library's containers and strings
// included. malloc may answer null for a size of 0, which would look like a failure here, so at
// least one byte is asked for.
void* operator new(size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The array form goes through the single form, so an allocation is counted once.
void* operator new[](size_t n) { return operator new(n); }
// The nothrow form reports failure by returning null, as callers that pass std::nothrow expect.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
// The sized forms are replaced too, since the compiler may choose them, and memory from malloc has
// to go back through free whichever form is called.
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

TEST(HeadlessViewsTest, TracingOffAllocatesNothingPerViewCall) {
    Frames f;
    ViewTrace trace;
    HeadlessContext context{f.scheduler, f.time, trace};
    HeadlessBoardView board(context);
    auto view = board.CreatePiece().lock();
    // The string is built before the counter is read, so an allocation of its own is not charged
    // to the view calls.
    const Tessil::String actor("EffectActor.BossHit");
    const size_t before = g_allocations;
    for (int i = 0; i < 100; ++i) {
        view->SetRenderOrder(i);
        view->StartEffectActor(actor);
        board.Indicator().UpdateStepText(i, false);
        board.ShowSkillAiming(1, 2, true);
    }
    EXPECT_EQ(g_allocations, before);
    // One call for CreatePiece and four in each of the 100 rounds make 401. The calls were
    // therefore counted even though no text was made for them.
    EXPECT_EQ(trace.Calls(), 401u);
}

// A scenario path holding anything but a regular file is refused at once:
// a FIFO without a writer is never waited on.
TEST(ScenarioReaderTest, OnlyARegularFileIsRead) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("varnik-scenario-files-" + std::to_string(::getpid()));
    // Process ids are used again in time, so a folder left by an earlier run may have the same
    // name.
    fs::remove_all(root);
    fs::create_directories(root / "folder.json");
    std::ofstream(root / "good.json") << R"({"mode":"tap"})";
    Tessil::Testing::GuardedFifo fifo((root / "fifo.json").string());
    ScenarioReader reader;
    // A good file is read first, so that the refusals below cannot come from a reader that refuses
    // everything.
    EXPECT_EQ(reader.ReadFile((root / "good.json").string()).Mode, "tap");
    // The FIFO and the folder exist but are of the wrong kind and get the reader's own reason. The
    // missing file gets the system's error text.
    const std::pair<std::string, std::string> refused[] = {
        {(root / "fifo.json").string(), "not a regular file"},
        {(root / "folder.json").string(), "not a regular file"},
        {(root / "missing.json").string(), "No such file or directory"},
    };
    for (const auto& [path, reason] : refused) {
        try {
            reader.ReadFile(path);
            ADD_FAILURE() << path;
        } catch (const ScenarioError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": cannot be read (" + reason + ")");
        }
    }
    EXPECT_FALSE(fifo.Released());
    fs::remove_all(root);
}

TEST(ScenarioReaderTest, RefusalsNameTheFileAndThePosition) {
    ScenarioReader reader;
    // This reader knows a single input kind, so "tapp" in the first case is refused as unknown and
    // not matched to the nearest name.
    reader.RegisterInputKind("tap", InputKind{{"u", "v"}, {}});
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message names the innermost place that is wrong. The cut-off text is 14 characters
    // long, so the parser fails at byte 15, just past its end. The list of seven pets is one over
    // the limit, and level 0 is one below the lowest.
    const Case cases[] = {
        {R"({"mode":"tap","inputs":[{"kind":"tapp","u":1,"v":1}]})", "s.json: inputs[0].kind: unknown input kind \"tapp\""},
        {R"({"mode":"tap","inputs":[{"kind":"tap","u":8,"v":1}]})", "s.json: inputs[0].u: 8 is outside 0-7"},
        {R"({"mode":"tap","extra":1})", "s.json: document.extra: unknown field \"extra\""},
        {R"({"mode":"tap",)", "s.json: byte 15: not JSON"},
        {R"({"mode":"tap","inputs":[{"kind":"tap","u":1,"v":1,"at":1,"when":"idle"}]})",
         "s.json: inputs[0]: one of \"at\", \"when\" and \"frame\" only"},
        {R"({"mode":"tap","replay":[1]})", "s.json: replay: a replay item object is expected"},
        {R"({"mode":"tap","pets":{"mine":[]}})", "s.json: pets.mine: unknown field \"mine\""},
        {R"({"mode":"tap","pets":{"my":[{},{},{},{},{},{},{}]}})", "s.json: pets.my: a list of at most 6 pets is expected"},
        {R"({"mode":"tap","pets":{"my":[{"pet":""}]}})", "s.json: pets.my[0].pet: a pet definition key is expected"},
        {R"({"mode":"tap","pets":{"defender":[{"pet":"Pet.Fox","level":0}]}})",
         "s.json: pets.defender[0].level: 0 is outside 1-1000"},
    };
    for (const Case& c : cases) {
        try {
            reader.ReadText(c.text, "s.json");
            ADD_FAILURE() << c.text;
        } catch (const ScenarioError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Forty brackets are opened and none is closed. Such input has to end in a ScenarioError like
    // other bad text, so a caller needs to catch just one type.
    std::string deep = R"({"mode":"tap","environment":)";
    for (int i = 0; i < 40; ++i) deep += "[";
    EXPECT_THROW(reader.ReadText(deep, "d.json"), ScenarioError);
    // One byte over the limit, which shows that text handed over directly is refused as well and
    // not just text read from a file.
    EXPECT_THROW(reader.ReadText(std::string(ScenarioReader::MaxFileBytes + 1, ' '), "big.json"), ScenarioError);
    const Scenario s = reader.ReadText(R"({"mode":"tap","inputs":[{"kind":"tap","at":0.5,"u":3,"v":4}]})", "ok.json");
    ASSERT_EQ(s.Inputs.size(), 1u);
    EXPECT_EQ(s.Inputs[0].Values.at("v"), 4);
    EXPECT_EQ(s.Inputs[0].When, ScenarioInput::Timing::At);
    // A replay item is kept as text for the model's own reader.
    const Scenario r = reader.ReadText(R"({"mode":"tap","replay":{"PlayerName":"P"}})", "r.json");
    EXPECT_EQ(r.ReplayItem, R"({"PlayerName":"P"})");
    // Pets by definition key, level 1 unless given.
    const Scenario p = reader.ReadText(R"({"mode":"tap","pets":{"my":[{"pet":"Pet.Tabby"},{"pet":"Pet.Fox","level":3}]}})",
                                       "p.json");
    ASSERT_EQ(p.MyPets.size(), 2u);
    EXPECT_EQ(p.MyPets[1].Key, "Pet.Fox");
    EXPECT_EQ(p.MyPets[0].Level, 1);
    EXPECT_EQ(p.MyPets[1].Level, 3);
    EXPECT_TRUE(p.DefenderPets.empty());
}

TEST(HeadlessViewsTest, ReadsAnswerWhatWasSet) {
    Frames f;
    ViewTrace trace;
    HeadlessContext context{f.scheduler, f.time, trace};
    HeadlessBoardView board(context);
    // CreatePiece hands out a weak handle, which has to be locked before the view can be used.
    auto piece = board.CreatePiece().lock();
    piece->SetPosition(Vector3{1, 2, 3}, false);
    EXPECT_EQ(piece->GetPosition(false), (Vector3{1, 2, 3}));
    auto pet = board.HeadlessPets(PlayerSides::MySide).CreatePet(false).lock();
    pet->SetIsPressing(true);
    // Read through the board's own list and not through the handle above, so this also shows that
    // both refer to the same pet.
    EXPECT_TRUE(board.HeadlessPets(PlayerSides::MySide).Pets().front()->ShownPressing());
}

// A view's own completions (a buff's destroyed look) die with it.
TEST(HeadlessViewsTest, CompletionsOfAViewThatIsGoneDoNothing) {
    Frames f;
    ViewTrace trace;
    HeadlessContext context{f.scheduler, f.time, trace};
    {
        HeadlessBoardView board(context);
        HeadlessBuffView buff(context, 1);
        // The completion is due after 0.5 s but the block ends first. The view's end takes its
        // entry off the scheduler, so the count drops from 1 to 0 without a frame being run.
        buff.DamageDestroy(board, 0.5f);
        EXPECT_EQ(f.scheduler.PendingCount(), 1);
    }
    EXPECT_EQ(f.scheduler.PendingCount(), 0);
    // Runs on to 1.25 s, well past the moment the completion was due, so a callback that had
    // survived would run against views that no longer exist.
    for (int i = 0; i < 10; ++i) f.Step(0.125f);
}

// The gates count the windows per layer; the assist layer holds nobody back.
TEST(BoardGatesTest, WindowsAndThePanelAreCountedPerLayer) {
    BoardGates gates;
    EXPECT_FALSE(gates.IsAnyWindowPopped());
    gates.SetWindowCount(WindowLayers::Assist, 1);
    EXPECT_EQ(gates.WindowCount(WindowLayers::Assist), 1);
    EXPECT_FALSE(gates.IsAnyWindowPopped());
    gates.SetWindowCount(WindowLayers::Dialog, 2);
    EXPECT_EQ(gates.WindowCount(WindowLayers::Dialog), 2);
    EXPECT_TRUE(gates.IsAnyWindowPopped());
    // The count stops at 0. If it went below, the next window to open would be cancelled out and
    // the gate would report none.
    gates.SetWindowCount(WindowLayers::Dialog, -3);  // closing more than were open
    EXPECT_EQ(gates.WindowCount(WindowLayers::Dialog), 0);
    EXPECT_FALSE(gates.IsAnyWindowPopped());
    // 9 stands for a layer the gates do not keep; asking for it answers 0.
    EXPECT_EQ(gates.WindowCount(static_cast<WindowLayers>(9)), 0);
    gates.SetSkillPanelOpened(true);
    EXPECT_TRUE(gates.IsSkillPanelOpened());
}
