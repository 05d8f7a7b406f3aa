// The local server's levels against the client's own network modules: a new
// player's first level, the vitality (or diamonds) a start takes, the ship's
// position kept, and a won finish whose pushes reach the cache before its
// result; and the rules themselves on the sample's series.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/tests/NetworkModuleFixture.h"
#include "app/testing/LevelRules.h"
#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "framework/core/base/Exceptions.h"
#include "model/player/GameData.h"
#include "model/registry/LevelResults.h"
#include "protocol/ProtocolCatalog.h"
#include "tools/local_server/HomeRoad.h"
#include "tools/local_server/LocalServer.h"

namespace {

using Varnik::App::Testing::LevelRules;
using Varnik::Model::LevelPlayState;
using Varnik::Tools::HomeRoad;
using Varnik::Tools::LocalServer;
using Varnik::Tools::LocalServerOptions;
namespace P = Varnik::Protocol;
using Methods = Tessil::Networking::NetworkDeliveryMethods;

// The test's name and the process number keep folders apart. The path comes back with nothing at
// it, so the server starts without players from an earlier run.
std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("varnik_local_levels_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

// A port of 0 means one the system picks, which the fixture reads back from the server.
LocalServerOptions FreePorts(const std::filesystem::path& data) {
    LocalServerOptions options;
    options.Content = VARNIK_SAMPLE_CONTENT;
    options.Data = data;
    options.LoginPort = 0;
    options.GamePort = 0;
    options.HttpPort = 0;
    return options;
}

// Builds a finish report with the fields the rules are tested on and leaves the others at their
// defaults. It is both sent over the network and handed to the rules directly.
std::shared_ptr<P::FinishLevel> Finish(const char* key, bool cleared, int32_t score) {
    auto request = std::make_shared<P::FinishLevel>();
    request->Info = std::make_shared<Varnik::Model::FinishLevelInfo>();
    request->Info->LevelKey = Tessil::String(key);
    request->Info->TargetCleared = cleared;
    request->Info->Score = score;
    return request;
}

// Lets a test look at both ends: the client through its cache, and the server by asking its level
// rules about the same player's id.
class LocalServerLevels : public VarnikAppTest::NetworkModules {
protected:
    void SetUp() override {
        data = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        server = std::make_unique<LocalServer>(FreePorts(data));
        Start();
        Varnik::App::Testing::SelectEndPoints(Tessil::String("127.0.0.1"), server->LoginPort(), server->GamePort());
        DeviceLogin();
        // Drops the events of the device login, so that the wait below sees what the game login
        // brings.
        fired.clear();
        GameLogin();
        ASSERT_TRUE(WaitFor([&] {
            return std::find(fired.begin(), fired.end(), "OnLoginGameFinished") != fired.end() || !gameFailures.empty();
        }));
        ASSERT_TRUE(gameFailures.empty()) << gameFailures[0];
        // Fetched after the login, when there is data to hold. The tests go on reading this one
        // object, so they see later pushes in it.
        cache = Varnik::Client::VarnikClientGlobal::DataCache();
        ASSERT_TRUE(cache && cache->Data());
        id = cache->Data()->Id;
    }
    void TearDown() override {
        // Stops the server before its folder is deleted.
        server.reset();
        std::filesystem::remove_all(data);
    }

    // The start's outcome: "ok" or the refusal's status code.
    std::string StartLevel(const char* key, bool diamond) {
        auto request = std::make_shared<P::StartLevel>();
        request->LevelKey = Tessil::String(key);
        request->ConsumeDiamond = diamond;
        // Empty until an answer comes. The callbacks own it too, so one that runs after the wait
        // has given up still writes to live memory.
        auto outcome = std::make_shared<std::optional<std::string>>();
        Varnik::Client::VarnikClientGlobal::Sender()
            ->SendStartLevel(request, Methods::Default, 1)
            ->OnResult([outcome](const std::shared_ptr<P::StartLevelResult>&) { *outcome = "ok"; })
            .OnError([outcome](const std::shared_ptr<Tessil::ErrorResult>& e) { *outcome = e ? e->StatusCode.str() : "?"; });
        EXPECT_TRUE(WaitFor([&] { return outcome->has_value(); }));
        // The text for a missing answer equals none of the expected outcomes, so the comparison in
        // the test fails with a readable reason.
        return outcome->value_or("no answer");
    }

    std::filesystem::path data;
    std::unique_ptr<LocalServer> server;
    std::shared_ptr<Varnik::Client::ClientGameDataCache> cache;
    int64_t id = 0;
};

TEST_F(LocalServerLevels, ANewPlayerHasTheFirstLevelAndAStartTakesItsVitality) {
    ASSERT_EQ(cache->MainLevelCount(), 1);
    EXPECT_EQ(cache->GetMainLevelAt(0)->Level, Tessil::String("Level_1_1"));
    EXPECT_EQ(cache->GetMainLevelAt(0)->State, LevelPlayState::New);
    // Read from the server, while the level above is read from the client's cache.
    EXPECT_EQ(server->Levels().Vitality(id), HomeRoad::StartVitality);

    // Level_1_1 costs 5.
    EXPECT_EQ(StartLevel("Level_1_1", false), "ok");
    EXPECT_EQ(server->Levels().Vitality(id), HomeRoad::StartVitality - 5);

    // Level_1_2 is in the series but closed until Level_1_1 is won, Level_9_9 is not in the
    // sample, and an empty key counts as not found. Vitality is still there at this point, so it
    // is not what causes the refusals.
    struct Refusal {
        const char* Key;
        bool Diamond;
        const char* Status;
    };
    for (const Refusal& r : {Refusal{"Level_1_2", false, "LevelNotOpened"}, Refusal{"Level_9_9", false, "LevelNotFound"},
                             Refusal{"", false, "LevelNotFound"}})
        EXPECT_EQ(StartLevel(r.Key, r.Diamond), r.Status) << r.Key;

    // Spent down to nothing: short without diamonds to pay.
    while (server->Levels().Vitality(id) >= 5) ASSERT_EQ(StartLevel("Level_1_1", false), "ok");
    EXPECT_EQ(StartLevel("Level_1_1", false), "NotEnoughVitality");
    // The same shortage with diamonds offered gets another status: the offer is looked at, and the
    // new player cannot cover it.
    EXPECT_EQ(StartLevel("Level_1_1", true), "NotEnoughDiamond");
}

TEST_F(LocalServerLevels, TheShipsPositionIsKept) {
    auto request = std::make_shared<P::UpdateShipPosition>();
    request->Type = Varnik::QuestModel::ShipPositionTypes::MainLineLevel;
    request->Key = Tessil::String("Level_1_1");
    // No callbacks are attached, so the test learns that the update arrived by watching the
    // server.
    Varnik::Client::VarnikClientGlobal::Sender()->SendUpdateShipPosition(request, Methods::Default, 2);
    // The position is null until the first update of this player, which makes it usable as the
    // signal.
    ASSERT_TRUE(WaitFor([&] { return server->Levels().ShipPosition(id) != nullptr; }));
    EXPECT_EQ(server->Levels().ShipPosition(id)->Type, Varnik::QuestModel::ShipPositionTypes::MainLineLevel);
    EXPECT_EQ(server->Levels().ShipPosition(id)->Key, Tessil::String("Level_1_1"));
}

TEST_F(LocalServerLevels, AWonFinishPushesTheClearedLevelAndTheNextBeforeItsResult) {
    ASSERT_EQ(StartLevel("Level_1_1", false), "ok");
    const int32_t score = 1000000;
    // Worked out by the same rules the server applies, from the definitions it has loaded, so the
    // test does not have to repeat the star limits of the sample.
    const int32_t stars = LevelRules::StarsOf(Tessil::String("Level_1_1"), score);
    // With 0 stars the comparisons below could not tell a won level from one that was just played.
    EXPECT_GT(stars, 0);
    // The defaults are values that a correct finish does not produce, so a field left unread fails
    // its check.
    struct Seen {
        int32_t Star = -1;
        int32_t CachedStar = -1;
        LevelPlayState State = LevelPlayState::New;
        int32_t Levels = 0;
        int32_t RewardGold = -1;
        int32_t CachedGold = -1;
    };
    const int32_t goldBefore = cache->Data()->Gold;
    auto seen = std::make_shared<std::optional<Seen>>();
    // The callback holds its own pointer to the cache instead of using the fixture, so a late
    // result does not depend on the fixture still being there.
    auto cacheNow = cache;
    Varnik::Client::VarnikClientGlobal::Sender()
        ->SendFinishLevel(Finish("Level_1_1", true, score), Methods::Default, 1)
        ->OnResult([seen, cacheNow](const std::shared_ptr<P::FinishLevelResult>& r) {
            // What the cache holds when the result arrives.
            Seen s;
            // Everything is read inside the callback because the order is what is tested: had the
            // pushes come after the result, the level would not be cleared yet and the count would
            // still be 1.
            s.Star = r->Star;
            auto item = cacheNow->GetMainLevel(Tessil::String("Level_1_1"));
            s.CachedStar = item ? item->Star : -1;
            s.State = item ? item->State : LevelPlayState::New;
            s.Levels = cacheNow->MainLevelCount();
            // No reward reads as 0, which differs from the -1 of a field that was not read.
            s.RewardGold = r->Rewards ? r->Rewards->Gold : 0;
            s.CachedGold = cacheNow->Data()->Gold;
            *seen = s;
        });
    // There is no error callback, so a refused finish shows up here as a wait that ran out.
    ASSERT_TRUE(WaitFor([&] { return seen->has_value(); }));
    EXPECT_EQ((*seen)->Star, stars);
    EXPECT_EQ((*seen)->CachedStar, stars);
    EXPECT_EQ((*seen)->State, LevelPlayState::Cleared);
    EXPECT_EQ((*seen)->Levels, 2);
    // The first clear's gold is the win window's chest, and in the purse when
    // the reply comes.
    EXPECT_EQ((*seen)->RewardGold, LocalServer::FirstClearGold);
    EXPECT_EQ((*seen)->CachedGold, goldBefore + LocalServer::FirstClearGold);
    EXPECT_EQ(cache->GetMainLevelAt(1)->Level, Tessil::String("Level_1_2"));
    // The reply names the logins' resource version: another would make the
    // client ask for a restart back on the main UI.
    EXPECT_EQ(cache->GameResVersion().str(), LocalServer::ResourceVersion);
    EXPECT_EQ(cache->GetMainLevelAt(1)->State, LevelPlayState::New);
    // Asks the server, as the cache alone would not prove that the level can be started.
    EXPECT_EQ(StartLevel("Level_1_2", false), "ok") << "the next level is open";
}

// Calls the rules directly, with no client and no login over the network, so the number of pushes
// of each step can be counted.
TEST(LevelRulesOfTheSample, SeriesEndsLostGamesAndSideLevelsLeaveTheMainLineAsItWas) {
    // The server loads the sample's definitions for the rules.
    const auto data = FreshFolder("rules");
    auto server = std::make_unique<LocalServer>(FreePorts(data));
    EXPECT_EQ(LevelRules::NextMainLevel(Tessil::String("Level_1_1")), Tessil::String("Level_1_2"));
    // An unknown level gives an empty key and, below, 0 stars. These two lookups do not throw,
    // unlike the finish of such a level further down.
    EXPECT_EQ(LevelRules::NextMainLevel(Tessil::String("Level_9_9")), Tessil::String());
    EXPECT_EQ(LevelRules::StarsOf(Tessil::String("Level_9_9"), 1000), 0);

    LevelRules rules;
    auto record = std::make_shared<Varnik::Model::GameData>();
    record->Vitality = 12;
    std::vector<std::shared_ptr<Varnik::Model::PlayerLevelItem>> levels;
    // The login is what gives player 7 the first level and puts the 12 vitality in the books. The
    // finishes below need that level.
    rules.ShapeLogin(7, *record, levels);
    ASSERT_EQ(levels.size(), 1u);

    // Lost: the level is played, nothing opens, no stars.
    auto lost = rules.FinishLevel(7, *Finish("Level_1_1", false, 50));
    EXPECT_EQ(lost.Result->Star, 0);
    // The one push is the played level. A first win adds the opened level, and first-clear gold
    // adds the purse, which gives the counts of 2 and 3 below.
    ASSERT_EQ(lost.Pushes.size(), 1u);
    EXPECT_EQ(rules.MainLevels(7).front()->State, LevelPlayState::Played);
    EXPECT_EQ(rules.MainLevels(7).size(), 1u);

    // Won twice: the best stars and score stay, the next level opens once.
    auto won = rules.FinishLevel(7, *Finish("Level_1_1", true, 1000000));
    EXPECT_EQ(won.Pushes.size(), 2u);
    // A win with only 10 points after 1000000, so the checks on HighScore and Star below fail if
    // the last result replaces the best.
    auto again = rules.FinishLevel(7, *Finish("Level_1_1", true, 10));
    EXPECT_EQ(again.Pushes.size(), 1u) << "no second opening";
    EXPECT_FALSE(won.Result->Rewards) << "no first-clear gold unless set";

    // With first-clear gold: the first win pays it (and pushes the purse), a
    // second does not.
    LevelRules paying;
    // These rules keep their own books, apart from those of player 7, and have to know the amount
    // before the first win is reported.
    paying.SetFirstClearGold(20);
    auto payer = std::make_shared<Varnik::Model::GameData>();
    payer->Gold = 5;
    std::vector<std::shared_ptr<Varnik::Model::PlayerLevelItem>> payerLevels;
    paying.ShapeLogin(8, *payer, payerLevels);
    auto paid = paying.FinishLevel(8, *Finish("Level_1_1", true, 1000000));
    ASSERT_TRUE(paid.Result->Rewards);
    EXPECT_EQ(paid.Result->Rewards->Gold, 20);
    EXPECT_EQ(paid.Pushes.size(), 3u);
    auto paidAgain = paying.FinishLevel(8, *Finish("Level_1_1", true, 1000000));
    EXPECT_FALSE(paidAgain.Result->Rewards);
    // Just the level again: the next one is already open and the gold is paid.
    EXPECT_EQ(paidAgain.Pushes.size(), 1u);
    ASSERT_EQ(rules.MainLevels(7).size(), 2u);
    EXPECT_EQ(rules.MainLevels(7).front()->HighScore, 1000000);
    EXPECT_EQ(rules.MainLevels(7).front()->Star, won.Result->Star);

    // A finish without its report, or of a level nobody has, is refused.
    EXPECT_THROW(rules.FinishLevel(7, P::FinishLevel()), Tessil::ExecuteException);
    EXPECT_THROW(rules.FinishLevel(7, *Finish("Level_9_9", true, 1)), Tessil::ExecuteException);

    // A second login keeps what the player has now.
    auto later = std::make_shared<Varnik::Model::GameData>();
    // The record now says 99 where the books say 12, so the checks show which of the two a second
    // login uses.
    later->Vitality = 99;
    later->Gold = 77;
    rules.ShapeLogin(7, *later, levels);
    EXPECT_EQ(later->Vitality, 12);
    EXPECT_EQ(later->Gold, 77) << "what levels do not spend follows the record";
    // The list came in holding one level. Two afterwards means that it was refilled, as appending
    // would have made three.
    EXPECT_EQ(levels.size(), 2u);

    // Over a wallet another rule shares: a start counts from what the
    // other took, and its push carries the whole balance.
    auto wallet = std::make_shared<Varnik::App::Testing::Wallet>();
    LevelRules shared(wallet);
    auto base = std::make_shared<Varnik::Model::GameData>();
    base->Vitality = 30;
    shared.ShapeLogin(8, *base, levels);
    // Comes after the login that put 30 in the book and stands for the other rule's spending: 20
    // are left.
    wallet->Change(8, [](Varnik::App::Testing::Wallet::Amounts& book) { book.Vitality -= 10; });
    P::StartLevel start;
    start.LevelKey = Tessil::String("Level_1_1");
    const auto started = shared.StartLevel(8, start);
    ASSERT_EQ(started.Pushes.size(), 1u);
    // 30 less the other rule's 10 less the level's 5 is 15. A rule that counted from its own login
    // value would push 25.
    EXPECT_EQ(started.Pushes[0].ObjectAs<P::CurrencyUpdateNotify>()->Value, 15);
    auto relogin = std::make_shared<Varnik::Model::GameData>();
    // Again the full 30, so a login that trusted the record would undo both costs.
    relogin->Vitality = 30;
    shared.ShapeLogin(8, *relogin, levels);
    EXPECT_EQ(relogin->Vitality, 15) << "a later login gets the book's amount, not its record's";
    EXPECT_EQ(shared.Vitality(8), 15);
    // Let go by hand, because the folder is deleted before the end of the scope would destroy the
    // server.
    server.reset();
    std::filesystem::remove_all(data);
}

}  // namespace
