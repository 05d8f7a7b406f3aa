/*
 * Checks the life of a stick that carries no pieces: its state when new, the loading of the mode's
 * default definition, the swap to another definition, disabling and a change of length. The
 * scheduler, the clock and the headless views are driven by hand, so a swap goes forward when a
 * test runs frames and at no other time. The usual order is UseDefault, Make, Initialize,
 * SetupStick and then Settle, which lets the slides end. The config, the level and the environment
 * are global, so the fixture sets them up and resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Environment.h"
#include "game/board/FrameScheduler.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/headless/HeadlessViews.h"
#include "game/pieces/TazenStick.h"
#include "game/pieces/tests/PieceTestSupport.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "game/board/tests/TestGameMode.h"

using namespace Varnik::Game;
using Varnik::Model::StickInfo;
using Varnik::Model::StickMatchPopMode;
using Varnik::Model::TazenGameConfig;

namespace {


// Builds a definition with the three values these tests vary; the rest stays as StickInfo sets it.
std::shared_ptr<StickInfo> Stick(int32_t length, StickMatchPopMode mode = StickMatchPopMode::Normal,
                                 bool startup = false) {
    auto s = std::make_shared<StickInfo>();
    s->StickLength = length;
    s->MatchPopMode = mode;
    s->IsStartupStick = startup;
    return s;
}

class StickTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device = std::make_shared<VarnikPieceTest::QueueDevice>();
        Tessil::Environment::InitializeDevice(Device);
        GamePlays::ResetForTests();
        // With a config in place the rules count as loaded, so Initialize takes the default stick
        // at once. The test for late loading sets this to null first.
        TazenGameConfig::Default(std::make_shared<TazenGameConfig>());
        View = std::make_unique<HeadlessBoardView>(Context);
        Trace.SetKinds(TraceAll);
        Trace.SetSink([this](const std::string& l) { Lines.push_back(l); });
    }
    void TearDown() override {
        // The stick goes before the view because it was built with pointers into it. The globals
        // are reset last so that no test sees another's level or config.
        S.reset();
        View.reset();
        TazenGameConfig::Default(nullptr);
        GamePlays::ResetForTests();
        Tessil::Environment::ResetForTests();
    }
    // Must run before Initialize, which looks up the mode's default stick. Default keeps the same
    // object for comparison by pointer; passing null gives a mode without a default.
    void UseDefault(std::shared_ptr<StickInfo> stick) {
        Default = std::move(stick);
        auto mode = std::make_shared<VarnikGameTest::TestGameMode>(std::make_shared<Varnik::Infos::LevelInfo>());
        mode->DefaultStick = Default;
        GamePlays::SetLevel(mode);
    }
    // S owns the stick, so the reference returned is good until the next Make() or S.reset(). The
    // scheduler is attached here because the swap's steps are run by its frames.
    TazenStick& Make() {
        S = std::make_unique<TazenStick>(&View->HeadlessStick(), View.get());
        S->AttachScheduler(&Scheduler);
        return *S;
    }
    // Runs the view's out and in animations to their ends.
    void Settle() {
        // Stops as soon as nothing is pending. The limit of 200 frames, 4 seconds at 0.02 each,
        // keeps work that goes on scheduling itself from hanging the test; an animated swap needs
        // about 1 second.
        for (int i = 0; i < 200 && Scheduler.PendingCount() > 0; ++i) {
            Time.Advance(0.02f);
            Scheduler.RunFrame(0.02f);
        }
    }
    // Counts the lines that contain the text, so a line with two hits counts once and a longer
    // call name that includes the text counts as well.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& l : Lines) n += l.find(call) != std::string::npos;
        return n;
    }

    FrameScheduler Scheduler;
    ManualGameTime Time;
    ViewTrace Trace;
    std::vector<std::string> Lines;
    // Members are initialised in the order they are declared, so the scheduler, the clock and the
    // trace have to stand above the context that is built from them.
    HeadlessContext Context{Scheduler, Time, Trace};
    std::shared_ptr<VarnikPieceTest::QueueDevice> Device;
    std::unique_ptr<HeadlessBoardView> View;
    std::unique_ptr<TazenStick> S;
    std::shared_ptr<StickInfo> Default;
};

}  // namespace

TEST_F(StickTest, ANewStickHoldsNothingAndIsFull) {
    // Caught by hand instead of with EXPECT_THROW, because the name of the parameter is checked
    // too.
    try {
        TazenStick bad(nullptr, View.get());
        FAIL() << "no view accepted";
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "stickComp");
    }
    TazenStick& s = Make();
    EXPECT_FALSE(s.StickEnabled);
    EXPECT_TRUE(s.AutoMatchPop);
    EXPECT_FALSE(s.AutoFinishStep);
    EXPECT_EQ(s.StickSize, 0);
    EXPECT_TRUE(s.IsFull());  // a stick of no places is full
    EXPECT_EQ(s.RestSpace(), 0);
    EXPECT_FALSE(s.HasStick());
    EXPECT_TRUE(s.IsStartupStick());
    EXPECT_FALSE(s.IsAutomationWorking());
    EXPECT_EQ(s.GetPieceAt(0), nullptr);
    EXPECT_EQ(s.GetPieceRefAt(-1), nullptr);
    EXPECT_TRUE(s.GetPieceTypeIdAt(3).IsNull());
    EXPECT_FALSE(s.ContainsPiece(Tessil::String("Piece_Food_Sushi")));
    EXPECT_FALSE(s.ContainsPiece(Tessil::String()));
    EXPECT_EQ(s.GetPieceCountInARowFromTop(Tessil::String("Piece_Food_Sushi")), 0);
}

TEST_F(StickTest, InitializeLoadsTheModesDefaultStickNowOrOnceTheRulesAreLoaded) {
    UseDefault(Stick(6));
    TazenStick& s = Make();
    s.Initialize();
    EXPECT_TRUE(s.StickEnabled);
    EXPECT_EQ(s.DefaultStick(), Default);

    // Rules not loaded yet: enabled at once, the stick comes with the queue.
    TazenGameConfig::Default(nullptr);
    TazenStick later(&View->HeadlessStick(), View.get());
    later.Initialize();
    EXPECT_TRUE(later.StickEnabled);
    EXPECT_EQ(later.DefaultStick(), nullptr);
    TazenGameConfig::Default(std::make_shared<TazenGameConfig>());
    // The config has to be set before the pump: the queued work runs here and picks up the default
    // stick from the mode.
    Device->Pump();
    EXPECT_EQ(later.DefaultStick(), Default);
}

TEST_F(StickTest, WithoutADefaultStickInitializeAndSetupFail) {
    UseDefault(nullptr);
    TazenStick& s = Make();
    try {
        s.Initialize();
        FAIL() << "no default stick accepted";
    } catch (const Tessil::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "Default stick not found.");
    }
    // A null definition falls back to the mode's default; as there is none, setup fails in the
    // same way as Initialize.
    EXPECT_THROW(s.SetupStick(nullptr, nullptr, true, nullptr), Tessil::NullReferenceException);
}

TEST_F(StickTest, SetupFitsTheStickWhenTheOldOneIsOutAndCallsBackWhenTheNewOneIsIn) {
    struct Case {
        StickMatchPopMode Mode;
        bool AutoMatchPop, AutoFinishStep;
    };
    const Case cases[] = {
        {StickMatchPopMode::Normal, true, false},
        {StickMatchPopMode::ManualPop, false, false},
        {StickMatchPopMode::ManualOnePop, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        UseDefault(Stick(6));
        TazenStick& s = Make();
        s.Initialize();
        // Both flags start opposite to what the mode should give, so the checks below pass only if
        // the setup really writes them.
        s.AutoMatchPop = !c.AutoMatchPop;
        s.AutoFinishStep = !c.AutoFinishStep;
        auto info = Stick(5, c.Mode);
        int called = 0;
        s.SetupStick(nullptr, info, true, [&] { ++called; });
        EXPECT_EQ(s.StickInfo, nullptr);  // nothing changes before the old stick is out
        Settle();
        EXPECT_EQ(s.StickInfo, info);
        EXPECT_EQ(s.StickSize, 5);
        EXPECT_EQ(s.StickAttackPower, 1);
        EXPECT_EQ(s.AutoMatchPop, c.AutoMatchPop);
        EXPECT_EQ(s.AutoFinishStep, c.AutoFinishStep);
        EXPECT_TRUE(s.StickEnabled);
        EXPECT_FALSE(s.IsStartupStick());
        EXPECT_EQ(s.RestSpace(), 5);
        EXPECT_EQ(called, 1);
    }
}

TEST_F(StickTest, SetupWithTheFittedDefaultStickOnlyCallsBack) {
    UseDefault(Stick(6, StickMatchPopMode::Normal, true));
    TazenStick& s = Make();
    s.Initialize();
    s.SetupStick(nullptr, nullptr, true, nullptr);  // none takes the default
    Settle();
    ASSERT_EQ(s.StickInfo, Default);
    EXPECT_TRUE(s.IsStartupStick());
    // The first fitting has already left SetupStick lines in the trace, so the second call is
    // judged by the count not growing.
    const int setups = Count("SetupStick");
    int called = 0;
    s.SetupStick(nullptr, Default, true, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Count("SetupStick"), setups);  // the view is not asked again
}

TEST_F(StickTest, DisableTakesTheStickAwayAndCallsBackOnceTheViewIsDone) {
    UseDefault(Stick(6));
    TazenStick& s = Make();
    s.Initialize();
    s.SetupStick(nullptr, Stick(4), true, nullptr);
    Settle();
    int called = 0;
    s.DisableStick(true, [&] { ++called; });
    // The stick's own state is cleared inside the call; the callback alone waits for the view,
    // hence 0 calls before Settle() and 1 after it.
    EXPECT_FALSE(s.StickEnabled);
    EXPECT_EQ(s.StickInfo, nullptr);
    EXPECT_EQ(s.StickSize, 0);
    EXPECT_EQ(s.StickAttackPower, 0);
    EXPECT_EQ(called, 0);
    Settle();
    EXPECT_EQ(called, 1);
}

// The stick's swap is timed by the rules: the new kind is fitted when the old
// stick would be out and the callback comes when the new one would be in;
// without the slide both come, in that order, at the next completion phase.
TEST_F(StickTest, SetupFitsAndCallsBackWhenTheSlidesWouldEndOrAtTheNextPhaseWithoutThem) {
    struct Case {
        bool animate;
        float fittedAt, calledAt;
    };
    // Multiples of 0.125 are exact in binary, so the summed times can be compared with EXPECT_EQ.
    // Without the slide both events fall in frame 1, at 0.125; with it the fitting comes in frame
    // 4, at 0.5, and the callback in frame 8, at 1.0. Ten frames reach 1.25 and cover both.
    const Case cases[] = {{false, 0.125f, 0.125f}, {true, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animate ? "animated" : "at once");
        UseDefault(Stick(6));
        TazenStick& s = Make();
        s.Initialize();
        auto info = Stick(4);
        float fitted = -1, called = -1, t = 0;
        s.SetupStick(nullptr, info, c.animate, [&] { called = t; });
        EXPECT_EQ(called, -1.0f);  // never from inside the call
        for (int i = 0; i < 10; ++i) {
            // The clock moves before the frame runs, so the callback, which copies t, and the
            // check after the frame give the same time for the same frame.
            t += 0.125f;
            Time.Advance(0.125f);
            Scheduler.RunFrame(0.125f);
            if (fitted < 0 && s.StickInfo == info) fitted = t;
        }
        EXPECT_EQ(fitted, c.fittedAt);
        EXPECT_EQ(called, c.calledAt);
    }
}

TEST_F(StickTest, TheSwapsLateCallbacksDoNothingOnceTheStickIsGone) {
    for (const bool animate : {true, false}) {
        UseDefault(Stick(6));
        TazenStick& s = Make();
        s.Initialize();
        int called = 0;
        s.SetupStick(nullptr, Stick(4), animate, [&] { ++called; });
        S.reset();
        // Destroying the stick withdraws its scheduled work straight away, so no callback is left
        // that could reach the dead object.
        EXPECT_EQ(Scheduler.PendingCount(), 0);
        Settle();
        EXPECT_EQ(called, 0);
    }
}

TEST_F(StickTest, SetStickLengthStoresTheSizeOfAnEmptyStick) {
    TazenStick& s = Make();
    // Neither Initialize nor a definition is needed for this. With no pieces on, 3 places leave
    // room, while 0 places are full at once.
    s.SetStickLength(3);
    EXPECT_EQ(s.StickSize, 3);
    EXPECT_FALSE(s.IsFull());
    s.SetStickLength(0);
    EXPECT_TRUE(s.IsFull());
}
