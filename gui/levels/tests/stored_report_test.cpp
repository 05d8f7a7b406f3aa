// A finish report left under "level" by a run that closed while sending: the
// client sends it once after its next game login and removes it on its
// result or on the game server's refusal; a framework failure keeps it for
// the next login; a stored value that is no report is removed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/testing/LoggedInWorld.h"
#include "framework/net/NetworkClient.h"
#include "gui/levels/FinishReportSubSystem.h"
#include "protocol/BattleMessages.h"
#include "protocol/LevelMessages.h"
#include "registry/Rexes.h"

namespace {

using Varnik::Client::Rexes;
using Varnik::Protocol::FinishBattle;
using Varnik::Protocol::FinishBattleResult;
using Varnik::Protocol::FinishLevel;
using Varnik::Protocol::FinishLevelResult;

std::shared_ptr<FinishLevel> StoredLevel(int32_t score) {
    auto r = std::make_shared<FinishLevel>();
    r->Info = std::make_shared<Varnik::Model::FinishLevelInfo>();
    r->Info->LevelKey = Tessil::String("Level_1_1");
    r->Info->Score = score;
    return r;
}

class StoredReport : public ::testing::Test {
protected:
    void TearDown() override { Rexes::LocalLevelRequest().Value(Tessil::Value()); }
    // The client up to its device login, with `stored` under "level" as a
    // previous run left it; then the game login.
    void StartWith(const Tessil::Value& stored) {
        world.Start();
        ASSERT_FALSE(HasFatalFailure());
        Rexes::LocalLevelRequest().Value(stored);
        world.DeviceLogin();
        world.GameLogin();
    }
    int Sent(const std::string& type) const { return world.gameServer.Count(type + " on channel 1"); }
    Varnik::App::Testing::LoggedInWorld world;
};

TEST_F(StoredReport, IsSentOnceAfterTheGameLoginAndRemovedByItsResult) {
    world.gameServer.Reply<FinishLevel, FinishLevelResult>(std::make_shared<FinishLevelResult>());
    StartWith(Tessil::Value(StoredLevel(777)));
    ASSERT_TRUE(world.RunUntil([&] { return Rexes::LocalLevelRequest().Value().IsNone(); }));
    EXPECT_EQ(Sent("FinishLevel"), 1);
    const auto sent = world.gameServer.Taken<FinishLevel>();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Info ? sent.back().Info->Score : -1, 777);
    // A later login finds nothing to send.
    Rexes::GameServerLoggedIn().Invoke();
    EXPECT_FALSE(world.HappensSoon([&] { return Sent("FinishLevel") > 1; }));
}

TEST_F(StoredReport, ABattleReportTakesItsOwnRequest) {
    world.gameServer.Reply<FinishBattle, FinishBattleResult>(std::make_shared<FinishBattleResult>());
    auto battle = std::make_shared<FinishBattle>();
    battle->Info = std::make_shared<Varnik::Model::FinishLevelInfo>();
    StartWith(Tessil::Value(battle));
    ASSERT_TRUE(world.RunUntil([&] { return Rexes::LocalLevelRequest().Value().IsNone(); }));
    EXPECT_EQ(Sent("FinishBattle"), 1);
    EXPECT_EQ(Sent("FinishLevel"), 0);
}

TEST_F(StoredReport, ARefusalRemovesItAFrameworkFailureKeepsItForTheNextLogin) {
    struct Case {
        const char* Status;
        bool Kept;
    };
    int sent = 0;
    for (const Case& c : {Case{"LevelNotFound", false}, Case{"TimeOut", true}}) {
        SCOPED_TRACE(c.Status);
        world.gameServer.Refuse<FinishLevel>(c.Status);
        const Tessil::Value stored(StoredLevel(5));
        if (world.startup) {
            Rexes::LocalLevelRequest().Value(stored);
            Rexes::GameServerLoggedIn().Invoke();
        } else {
            StartWith(stored);
        }
        ++sent;
        // Taken by the server, and its refusal back on the client: the channel is free again.
        ASSERT_TRUE(world.RunUntil([&] {
            return Sent("FinishLevel") == sent &&
                   !world.GameClient()->IsChannelBusy(VarnikScripts::GuiComponent::FinishReportSubSystem::RequestChannel);
        }));
        EXPECT_EQ(Rexes::LocalLevelRequest().Value().IsNone(), !c.Kept);
    }
    // The kept one goes again at the next login.
    world.gameServer.Reply<FinishLevel, FinishLevelResult>(std::make_shared<FinishLevelResult>());
    Rexes::GameServerLoggedIn().Invoke();
    ASSERT_TRUE(world.RunUntil([&] { return Rexes::LocalLevelRequest().Value().IsNone(); }));
    EXPECT_EQ(Sent("FinishLevel"), 3);
}

TEST_F(StoredReport, AStoredValueThatIsNoReportIsRemoved) {
    for (const Tessil::Value& bad :
         {Tessil::Value(std::string("pending")), Tessil::Value(std::make_shared<FinishLevel>()),
          Tessil::Value(std::make_shared<Varnik::Model::FinishLevelInfo>())}) {
        if (world.startup) {
            Rexes::LocalLevelRequest().Value(bad);
            Rexes::GameServerLoggedIn().Invoke();
        } else {
            StartWith(bad);
        }
        EXPECT_TRUE(Rexes::LocalLevelRequest().Value().IsNone());
    }
    EXPECT_FALSE(world.HappensSoon([&] { return Sent("FinishLevel") > 0; }));
}

}  // namespace
