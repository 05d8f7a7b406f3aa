// The logged-in world logs in with the player record the test gives: the
// client's data cache holds it, and the sample content is loaded.
#include <gtest/gtest.h>

#include <memory>

#include "app/DataStage.h"
#include "app/testing/LoggedInWorld.h"
#include "client/VarnikClientGlobal.h"
#include "config/InfoManagers.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::Testing::LoggedInWorld;

TEST(KitLoggedInWorld, ThePlayerRecordTheTestGivesIsWhatTheDataCacheHolds) {
    LoggedInWorld world;
    auto player = std::make_shared<Varnik::Model::GameData>();
    player->Id = LoggedInWorld::PlayerId;
    player->PlayerName = Tessil::String("小明");
    player->Gold = 777;
    player->CharacterLevel = 9;
    world.LogIn(player);
    // A fatal assertion inside LogIn returns only from the function it stands in, so the test has
    // to stop here itself before it reads a cache that a failed login may have left unset.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    const auto cache = Varnik::Client::VarnikClientGlobal::DataCache();
    ASSERT_NE(cache, nullptr);
    ASSERT_NE(cache->Data(), nullptr);
    EXPECT_EQ(cache->Data()->PlayerName.str(), "小明");
    EXPECT_EQ(cache->Data()->Gold, 777);
    EXPECT_EQ(cache->Data()->CharacterLevel, 9);
    EXPECT_TRUE(Varnik::Client::Rexes::GameLoginSuccessful().Value());
    // The channel is taken from the server's own log, so no number is fixed here; at(0) throws if
    // no login was logged, and a count of 1 rules out a second login on that channel.
    EXPECT_EQ(world.gameServer.Count("GameLogin on channel " + std::to_string(world.gameServer.ChannelsOf("GameLogin").at(0))), 1);
    EXPECT_GT(Varnik::Infos::LevelInfoManager::Global().Count(), 0) << "the sample's levels are loaded";
}

TEST(KitLoggedInWorld, FramesMoveTheClockByTheFixedStepUnlessTheWorldKeepsItStill) {
    struct Case {
        bool Follows;
        int64_t Milliseconds;  // after RunFor(1.0)
    };
    for (const Case& c : {Case{true, 1000}, Case{false, 0}}) {
        Varnik::App::Testing::WorldOptions options;
        options.ClockFollowsFrames = c.Follows;
        Varnik::App::Testing::ScreenWorld world(options);
        // Clock and frame count are compared as differences from here, so whatever the world's
        // construction has already run does not matter.
        const auto start = world.clock->UtcNow();
        const auto frames = world.engine->FrameCount();
        world.RunFor(1.0);
        // The frame count is the same in both cases: 1.0 s / 0.02 s = 50 frames, which move a
        // following clock by 50 * 20 ms = 1000 ms and a still one by 0.
        EXPECT_EQ(world.engine->FrameCount() - frames, 50) << "fixed steps of 0.02 s";
        EXPECT_EQ((world.clock->UtcNow() - start).TotalMilliseconds(), c.Milliseconds) << c.Follows;
        // RunFor left the difference at 50, so this holds only if RunUntil goes on stepping frames
        // while it waits.
        EXPECT_TRUE(world.RunUntil([&] { return world.engine->FrameCount() - frames >= 53; }));
        // A condition that never holds must end in false at the time limit, with the world's clock
        // standing still as well.
        EXPECT_FALSE(world.RunUntil([] { return false; }, std::chrono::milliseconds(20)));
    }
}

}  // namespace
