// The owner's side of a scene's match: the direct scene's runner holds it,
// opens it over the board view, steps it once a frame and closes it; the
// screens reach it only through the match host it offers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/DezMapper.h"
#include "game/board/GameSession.h"
#include "game/board/TazenBoard.h"
#include "game/views/scene/SceneMatch.h"
#include "tools/board_sim/tests/SceneAtRestFixture.h"

namespace Varnik::Tools::Testing {
namespace {

using App::IMatchHost;

std::shared_ptr<IMatchHost> Host() { return Tessil::Dez::Mapping::DezMapper::GlobalGet<IMatchHost>(); }

TEST_F(SceneAtRest, TheOwnerStepsTheMatchOnceAFrameAndTheHostAnswersForIt) {
    ASSERT_NO_FATAL_FAILURE(StartAtRest());
    auto host = Host();
    ASSERT_TRUE(host) << "the direct scene offers its match";
    EXPECT_TRUE(host->IsMatchOpen());
    const int64_t before = Board().Session().FrameCount();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Board().Session().FrameCount(), before + 3) << "one step per engine frame, by the owner alone";

    auto outcome = host->Outcome();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->LevelKey.str(), "Level_1_2") << "the level test's level is Retry's";
    ASSERT_TRUE(outcome->Mode);
    EXPECT_EQ(outcome->Result, Game::GameResults::None);
    EXPECT_EQ(outcome->Tally.StepRest, Rules().StepRest());
    EXPECT_TRUE(host->BoardReads());
    EXPECT_TRUE(host->SceneParts());

    // A script call with a fault is refused; a sound one reaches the session.
    EXPECT_FALSE(host->Post(Game::MakeScriptCommand(Game::ScriptCall{"NoSuchFunction", {}})));
    EXPECT_TRUE(host->Post(Game::MatchCommand{"undo", {}}));
    EXPECT_EQ(Board().Session().PostedCount(), 1u);
}

}  // namespace
}  // namespace Varnik::Tools::Testing
