// The kit's game server answers a request type from its table (a reply, a
// refusal, or nothing at all), and logs every request with its channel,
// the logins of the world's own road included.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "app/testing/LoggedInWorld.h"
#include "protocol/BattleMessages.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::Testing::LoggedInWorld;
using Varnik::Protocol::GetBattleBrief;
using Varnik::Protocol::GetBattleBriefResult;

class KitGameServer : public ::testing::Test, protected LoggedInWorld {
protected:
    // What came back for one request; the future's callbacks may run on a
    // socket thread.
    struct Outcome {
        std::mutex lock;
        bool done = false;
        std::string name;
        std::string status;
    };

    std::shared_ptr<Outcome> Ask(int64_t playerId, int32_t channel) {
        auto outcome = std::make_shared<Outcome>();
        auto request = std::make_shared<GetBattleBrief>();
        request->PlayerId = playerId;
        auto future = GameClient()->Send<GetBattleBriefResult>(
            Tessil::Value(request), Tessil::Networking::NetworkDeliveryMethods::ReliableOrdered, channel);
        future->OnResult([outcome](const std::shared_ptr<GetBattleBriefResult>& r) {
            std::lock_guard<std::mutex> g(outcome->lock);
            outcome->done = true;
            outcome->name = r ? r->ChallengingPlayerName.str() : "none";
        });
        future->OnError([outcome](const std::shared_ptr<Tessil::ErrorResult>& e) {
            std::lock_guard<std::mutex> g(outcome->lock);
            outcome->done = true;
            outcome->status = e ? e->StatusCode.str() : "none";
        });
        return outcome;
    }
    bool Done(const std::shared_ptr<Outcome>& o) {
        std::lock_guard<std::mutex> g(o->lock);
        return o->done;
    }
};

TEST_F(KitGameServer, AnswersFromItsTableRefusesOrStaysSilentAndLogsEachRequestWithItsChannel) {
    LogIn();
    EXPECT_EQ(gameServer.ChannelsOf("GameLogin").size(), 1u) << "the world's own login is logged too";

    // A reply the test builds from the request.
    gameServer.Reply<GetBattleBrief, GetBattleBriefResult>([](const GetBattleBrief& r) {
        auto result = std::make_shared<GetBattleBriefResult>();
        result->ChallengingPlayerName = Tessil::String("player " + std::to_string(r.PlayerId));
        return result;
    });
    auto answered = Ask(7, 5);
    ASSERT_TRUE(RunUntil([&] { return Done(answered); }));
    EXPECT_EQ(answered->name, "player 7");
    EXPECT_EQ(answered->status, "");

    // The table changes between requests: now a refusal with its status.
    gameServer.Refuse<GetBattleBrief>("NoUser");
    auto refused = Ask(8, 3);
    ASSERT_TRUE(RunUntil([&] { return Done(refused); }));
    EXPECT_EQ(refused->status, "NoUser");
    EXPECT_EQ(refused->name, "");

    // Silence: taken and logged, never answered.
    gameServer.Silence<GetBattleBrief>();
    auto silent = Ask(9, 5);
    ASSERT_TRUE(RunUntil([&] { return gameServer.Count("GetBattleBrief on channel 5") == 2; }));
    EXPECT_FALSE(HappensSoon([&] { return Done(silent); }));
    EXPECT_TRUE(GameClient()->IsChannelBusy(5));

    EXPECT_EQ(gameServer.ChannelsOf("GetBattleBrief"), (std::vector<int32_t>{5, 3, 5}));
    EXPECT_EQ(gameServer.Count("GetBattleBrief on channel 3"), 1);
}

TEST_F(KitGameServer, ATableEntryReplacesTheServersOwnAnswer) {
    Start();
    gameServer.Refuse<Varnik::Protocol::GameLogin>("ServerMaintenance");
    std::vector<std::string> failures;
    auto heard = Varnik::Client::Rexes::OnLoginGameFailed().AddActionListener(
        [&](Tessil::String s) { failures.push_back(s.str()); });
    DeviceLogin();
    Varnik::Client::Rexes::GameLogin().Invoke();
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));
    EXPECT_FALSE(Varnik::Client::Rexes::GameLoginSuccessful().Value());
    EXPECT_EQ(gameServer.Logins.load(), 0);
    EXPECT_EQ(gameServer.ChannelsOf("GameLogin").size(), 1u);
    heard->Dispose();
}

}  // namespace
