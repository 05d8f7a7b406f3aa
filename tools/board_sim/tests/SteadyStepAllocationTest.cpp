// A steady game step allocates nothing: once a board waits for the player,
// its session frames (clock, input phase, rules with their slow tick, views,
// completions) reuse what the first frames sized. Allocations are counted by
// replacing the global allocator, so this file is a test program of its own
// (varnik_board_sim_allocation_tests).
#include <gtest/gtest.h>

#include <memory>

#include "app/DataStage.h"
#include "framework/core/testing/CountingAllocator.h"
#include "game/board/TazenBoard.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"

namespace {
using namespace Varnik::Game;

TEST(SteadyStep, AnIdleBoardStepsWithoutAllocating) {
    Varnik::App::DataStage::Load(VARNIK_SAMPLE_CONTENT);
    ReplayVerifier::ResetGameGlobals(false);
    {
        ViewTrace trace;
        Tessil::Helpers::PlatformRandom random{1};
        ScenarioReader reader;
        RegisterScenarioGames(reader);
        RegisterLevelTestOptions(reader);
        Scenario setup = reader.ReadText(R"({"mode":"board"})", "steady");
        UseScenarioMode(setup, Tessil::String("Level_1_1"), random);
        auto game = std::make_unique<TazenBoardGame>(GameServices{trace, random, setup});
        game->Begin();
        for (int i = 0; i < 10000 && !game->IsIdle(); ++i) game->Step(0.02f);
        ASSERT_TRUE(game->IsIdle());
        // Past the first slow tick (every five seconds), which sizes its list.
        for (int i = 0; i < 300; ++i) game->Step(0.02f);
        const int64_t framesBefore = game->Session().FrameCount();
        const std::size_t before = Tessil::Testing::AllocationCount();
        // Twenty seconds: four slow ticks among them.
        for (int i = 0; i < 1000; ++i) game->Step(0.02f);
        const std::size_t during = Tessil::Testing::AllocationCount() - before;
        EXPECT_EQ(during, 0u);
        EXPECT_EQ(game->Session().FrameCount() - framesBefore, 1000);
        EXPECT_TRUE(game->IsIdle());
    }
    ReplayVerifier::ResetGameGlobals(false);
}

}  // namespace
