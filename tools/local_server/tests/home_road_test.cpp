// The local server's home road: the new player's base and notices, and a
// battle from its refresh to its rewards against the client's own network
// modules, each push checked in the client's cache when its reply arrives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "app/tests/NetworkModuleFixture.h"
#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "gui/viewmodels/RewardAssessmentVo.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/LevelResults.h"
#include "model/registry/ModelData.h"
#include "protocol/ProtocolCatalog.h"
#include "texts/TextHelper.h"
#include "tools/local_server/HomeRoad.h"
#include "tools/local_server/LocalServer.h"

namespace {

namespace P = Varnik::Protocol;
using namespace Varnik::Model;
using Tessil::String;
using Tessil::Networking::NetworkDeliveryMethods;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Tools::HomeRoad;
using Varnik::Tools::LocalPlayer;
using Varnik::Tools::LocalServer;
using Varnik::Tools::LocalServerOptions;

// The record is built straight from LocalServer::Record with no server or client running, so a
// failure here points at the record or the notices and not at the network.
TEST(HomeRoadRecord, ANewPlayerHasABaseWithTwoStovesStoredHotpotsAndTheFourCats) {
    // The notices copy the deck's pets: the record families must be registered.
    Varnik::App::DataStage::Load(VARNIK_SAMPLE_CONTENT);
    LocalPlayer player;
    player.Id = 3;
    // Taken before the record is built and used twice: the first stove must finish after this
    // moment, and the notices counted from it must all lie before it.
    const auto before = Tessil::DateTime::UtcNow();
    const auto record = LocalServer::Record(player);
    ASSERT_EQ(record->CookingSlots.size(), 2u);
    // Stops the test on a null slot, since the next lines read through both pointers.
    ASSERT_TRUE(record->CookingSlots[0] && record->CookingSlots[1]);
    EXPECT_EQ(record->CookingSlots[0]->State, CookingSlotStates::HasHotPot);
    EXPECT_FALSE(record->CookingSlots[0]->Hotpot.IsNullOrEmpty());
    EXPECT_GT(record->CookingSlots[0]->FinishTime, before);
    EXPECT_EQ(record->CookingSlots[1]->State, CookingSlotStates::Empty);
    // Counted over all slots because the test fixes how many hotpots are stored, not where. Null
    // slots, slots in another state and slots with an empty key do not count.
    int stored = 0;
    for (const auto& slot : record->HotpotSlots)
        if (slot && slot->State == HotpotSlotStates::HasHotpot && !slot->Hotpot.IsNullOrEmpty()) ++stored;
    EXPECT_GE(stored, 2);
    // The four cats, and the shop the server opens after them.
    EXPECT_EQ(record->OpenedGameSystem, (std::vector<GameSystemEnum>{GameSystemEnum::GoldCat, GameSystemEnum::RingCat,
                                                                    GameSystemEnum::ChallengeCat,
                                                                    GameSystemEnum::ProtectCat, GameSystemEnum::ShopCard}));
    EXPECT_TRUE(record->ProtectionCat && record->ChallengeChest && record->RingChest && record->TimerChest);
    // A new player can afford at least one battle right away.
    EXPECT_GE(record->Vitality, HomeRoad::BattleVitality);
    // What the card page and the header rely on stays.
    EXPECT_EQ(record->Gold, 100);
    EXPECT_EQ(record->Pets.size(), 4u);

    // Notices takes the current moment as an argument instead of reading the clock itself, which
    // is what lets the check on Time below be exact.
    const auto notices = HomeRoad::Notices(*record, before);
    ASSERT_EQ(notices.size(), static_cast<std::size_t>(HomeRoad::NoticeCount));
    for (const auto& n : notices) {
        ASSERT_TRUE(n);
        EXPECT_EQ(n->Level.str(), HomeRoad::BattleLevel);
        EXPECT_LT(n->Time, before);
    }
}

// What a notice row shows of each battle: the opponent, their level and
// rank, the result and the pets on stage, for the player as the login sent it.
TEST(HomeRoadRecord, TheNoticesComeOldestFirstEachWithItsBattlesRecordOfBothSides) {
    Varnik::App::DataStage::Load(VARNIK_SAMPLE_CONTENT);
    LocalPlayer player;
    player.Id = 5;
    player.Name = "小明";
    const auto record = LocalServer::Record(player);
    // Set after the record is built, so the 120 expected as PlayerRank further down proves that
    // the notices read the rank from the record they are given.
    record->BattleRank = 120;
    // The same moment builds the notices and later asks CanRevenge, so the answer depends on the
    // notice and not on how long the test has run.
    const auto now = Tessil::DateTime::UtcNow();
    const auto notices = HomeRoad::Notices(*record, now);
    ASSERT_EQ(notices.size(), static_cast<std::size_t>(HomeRoad::NoticeCount));
    const std::vector<String> deck = {String("Pet.Tabby"), String("Pet.Hawk")};
    const std::vector<String> opponent = {String(HomeRoad::OpponentPet)};
    // Reduces a side's pets to their keys, in order. A null pet becomes an empty key instead of
    // being skipped, so a hole shows up as a mismatch rather than as a crash or a shorter list.
    const auto keys = [](const std::vector<std::shared_ptr<PlayerPetItem>>& pets) {
        std::vector<String> out;
        for (const auto& p : pets) out.push_back(p ? p->Pet : String());
        return out;
    };
    std::size_t attacks = 0, defences = 0;
    for (std::size_t i = 0; i < notices.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& n = *notices[i];
        // The first notice has no predecessor. The comparison is strict, so two notices of the
        // same time fail as well.
        if (i > 0) {
            EXPECT_LT(notices[i - 1]->Time, n.Time) << "oldest first";
        }
        // Must stop here when there is no replay: the next line binds a reference through the
        // pointer.
        ASSERT_TRUE(n.Replay);
        const PlayerReplayItem& r = *n.Replay;
        // Cleared is told from the attacker's side. On a defence, true therefore means that the
        // player lost.
        EXPECT_EQ(r.Cleared, n.AttackerWin);
        // The opponent is looked up by the notice's place in the list, so reordering the notices
        // without reordering their opponents would break the name checks.
        const int32_t npc = HomeRoad::NoticeOpponent(i);
        // In a replay the Player fields are the attacker and the Defender fields the attacked
        // side. The logged-in player, number 5, is thus found under Player in an attack and under
        // Defender in a defence.
        if (n.BattleType == BattleNotifyTypes::Attack) {
            ++attacks;
            EXPECT_EQ(r.PlayerId, 5);
            EXPECT_EQ(r.PlayerName, String("小明"));
            EXPECT_EQ(r.PlayerRank, 120);
            EXPECT_EQ(r.PlayerCharLevel, record->CharacterLevel);
            EXPECT_EQ(r.PlayerProfession, LocalServer::StarterProfession);
            EXPECT_EQ(keys(r.PlayerPets), deck);
            // A system defender goes by its NPC name's number.
            EXPECT_EQ(r.DefenderId, 0);
            EXPECT_EQ(r.DefenderName, String(std::to_string(npc)));
            EXPECT_GT(r.DefenderCharLevel, 0);
            EXPECT_GT(r.DefenderRank, 0);
            EXPECT_EQ(keys(r.DefenderPets), opponent);
        } else {
            // Another battle type than these two ends the test here instead of being counted as a
            // defence.
            ASSERT_EQ(n.BattleType, BattleNotifyTypes::Defend);
            ++defences;
            EXPECT_EQ(r.DefenderId, 5);
            EXPECT_EQ(r.DefenderName, String("小明"));
            EXPECT_EQ(keys(r.DefenderPets), deck);
            // The attacker of a defence is shown by the name it goes by: the NPC's own.
            EXPECT_EQ(r.PlayerId, 0);
            EXPECT_EQ(r.PlayerName.str(), Varnik::TextHelper::GetNpcName(npc));
            // Catches a name lookup that merely hands the number back: the line above would still
            // pass then, as both sides would come from the same lookup.
            EXPECT_NE(r.PlayerName.str(), std::to_string(npc));
            EXPECT_GT(r.PlayerCharLevel, 0);
            EXPECT_GT(r.PlayerRank, 0);
            EXPECT_EQ(keys(r.PlayerPets), opponent);
        }
        // The notice repeats the pet keys of its replay. The two lists go by attacker and
        // defender, whichever of them the player is, so one pair of checks serves both branches.
        EXPECT_EQ(n.OnStageAttackPets, keys(r.PlayerPets));
        EXPECT_EQ(n.OnStageDefendPets, keys(r.DefenderPets));
    }
    // The loop counts every notice once, so 1 attack and 2 defences also fix the length of the
    // list at 3. A change of NoticeCount has to come with a change here.
    EXPECT_EQ(attacks, 1u);
    EXPECT_EQ(defences, 2u);
    // The newest is a defence the attacker won: the one a revenge may answer.
    EXPECT_TRUE(notices.back()->CanRevenge(now));
    EXPECT_FALSE(notices.front()->CanRevenge(now));
}

// The hotpots a new player holds open their reward tips with ranges: each
// definition draws from reward pools of the content.
TEST(HomeRoadRecord, EveryHotpotANewPlayerHoldsShowsWhatItMayGive) {
    Varnik::App::DataStage::Load(VARNIK_SAMPLE_CONTENT);
    const auto record = LocalServer::Record(LocalPlayer{});
    // Collects the keys from both places a hotpot can be: the store and the stoves.
    std::vector<String> held;
    for (const auto& slot : record->HotpotSlots)
        if (slot && slot->State == HotpotSlotStates::HasHotpot) held.push_back(slot->Hotpot);
    for (const auto& slot : record->CookingSlots)
        if (slot && slot->State == CookingSlotStates::HasHotPot) held.push_back(slot->Hotpot);
    // Two stored hotpots and the one on the first stove make 3. The check also keeps the loop
    // below from passing with nothing to look at.
    ASSERT_GE(held.size(), 3u);
    for (const auto& key : held) {
        SCOPED_TRACE(key.str());
        const auto info = Varnik::Model::ModelData::Get<HotpotInfo>(key);
        ASSERT_TRUE(info);
        EXPECT_FALSE(info->PooledRewardsA.empty());
        // The ranges are made for a rank level, so the lowest one, its neighbour and a higher one
        // are tried for each hotpot.
        for (const int32_t rankLevel : {0, 1, 5}) {
            const auto ranges = Varnik::ClientModel::RewardAssessmentVo::CreateHotpot(
                static_cast<int32_t>(info->Rare), rankLevel, info->Type);
            ASSERT_TRUE(ranges);
            // A hotpot need not give all four kinds, so one upper bound above 0 is enough. With
            // bounds of 0, 20, 0 and 0 the check passes; with four zeros the tip would have
            // nothing to show.
            EXPECT_GT(std::max({ranges->GoldMax, ranges->CardMax, ranges->DiamondMax, ranges->RingMax}), 0)
                << "rank level " << rankLevel;
        }
    }
}

// The process number keeps test runs that go on at the same time out of each other's folders. The
// folder is removed but not created here, so the caller gets a path at which nothing is left from
// an earlier run.
std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("varnik_home_road_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

// What a request came back with: its reply, or the status of its error,
// and what the cache held when the answer arrived.
template <class Result>
struct Answer {
    // Null together with an empty Error means that no answer came in time or that the reply itself
    // was null.
    std::shared_ptr<Result> Reply;
    std::optional<std::string> Error;
    std::shared_ptr<BattleMatchInfo> Match;
    // The cache values are filled on a reply only. After an error, or when the cache has no data,
    // they keep -1, which tells an unread value from a real 0.
    int32_t Gold = -1, Vitality = -1, Star = -1, Rank = -1;
    // The playing state: the level, whether the battle runs, its window's length.
    std::string Playing;
    bool BattleStarted = false;
    double PlayMinutes = -1;
};

// Gives each test its own server, data folder and logged-in client. The tests then send requests
// through Ask and compare what the cache held at the moment of each reply.
class HomeRoadBattle : public VarnikAppTest::NetworkModules {
protected:
    void SetUp() override {
        // Level 1 holds 30 vitality, as in the sample: the cache keeps a
        // pushed balance under the cap.
        auto level = std::make_shared<CharacterLevelConfig>();
        level->VitalityMax = 30;
        PlayerConfig::Default()->CharacterLevelConfigs = {level};
        data = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        LocalServerOptions options;
        options.Content = VARNIK_SAMPLE_CONTENT;
        options.Data = data;
        // Port 0 lets the system pick a free port, so tests do not collide with each other or with
        // a running server. The numbers picked are read back from the server below.
        options.LoginPort = 0;
        options.GamePort = 0;
        options.HttpPort = 0;
        server = std::make_unique<LocalServer>(options);
        Start();
        // Has to stand between the server's construction, before which its ports are unknown, and
        // the login, which connects to them.
        Varnik::App::Testing::SelectEndPoints(Tessil::String("127.0.0.1"), server->LoginPort(), server->GamePort());
        LogIn();
    }
    void TearDown() override {
        // The server goes first, so that it no longer uses the folder when the folder is deleted.
        server.reset();
        std::filesystem::remove_all(data);
    }
    void LogIn() {
        DeviceLogin();
        // Forgets the events so far. On a second login the OnLoginGameFinished of the first would
        // otherwise end the wait below at once.
        fired.clear();
        GameLogin();
        // A failure ends the wait too, so a refused login is reported with its reason instead of
        // running into the time limit.
        ASSERT_TRUE(WaitFor([&] {
            return std::find(fired.begin(), fired.end(), "OnLoginGameFinished") != fired.end() || !gameFailures.empty();
        }));
        ASSERT_TRUE(gameFailures.empty()) << gameFailures[0];
        ASSERT_TRUE(Cache() && Cache()->Data());
    }
    // Asks the global each time instead of keeping a pointer, so the tests also see the right
    // cache after a second login.
    static std::shared_ptr<Varnik::Client::ClientGameDataCache> Cache() { return VarnikClientGlobal::DataCache(); }

    // Sends through `send` and waits (bounded) for the answer.
    template <class Result, class Send>
    Answer<Result> Ask(Send send) {
        // The answer and the flag live on the heap and are shared with the callbacks: if the wait
        // gives up, a late reply still has something valid to write to after this method has
        // returned.
        auto answer = std::make_shared<Answer<Result>>();
        auto done = std::make_shared<bool>(false);
        // Copies the cache's values while the reply is being handled. Reading them after the wait
        // would let a push that came later than the reply pass for one that came before it.
        const auto seen = [answer] {
            const auto& c = Cache();
            const auto d = c ? c->Data() : nullptr;
            if (!d) return;
            answer->Match = d->CurrentBattleMatch;
            answer->Gold = d->Gold;
            answer->Vitality = d->Vitality;
            answer->Star = d->Star;
            answer->Rank = d->BattleRank;
            answer->Playing = d->CurrentLevel.str();
            answer->BattleStarted = d->IsBattleStarted;
            // The length is end minus start, so it is 0 once the two moments are equal, as the
            // finished battle expects.
            answer->PlayMinutes = (d->PlayingEndTime - d->LevelStartTime).TotalMinutes();
        };
        send(VarnikClientGlobal::Sender())
            ->OnResult([answer, done, seen](const std::shared_ptr<Result>& r) {
                // The flag is set last, as it is what ends the wait: by then the cache values and
                // the reply are both in place.
                seen();
                answer->Reply = r;
                *done = true;
            })
            .OnError([answer, done](const std::shared_ptr<Tessil::ErrorResult>& e) {
                // An error without a body becomes "?", so Error is set for every failure and is
                // not mistaken for a missing answer.
                answer->Error = e ? e->StatusCode.str() : std::string("?");
                *done = true;
            });
        // An ASSERT cannot be used in a function that returns a value, so a timeout is recorded
        // here and the caller gets an answer with neither reply nor error.
        EXPECT_TRUE(WaitFor([done] { return *done; }));
        return *answer;
    }
    Answer<P::RefreshBattleResult> Refresh() {
        return Ask<P::RefreshBattleResult>([](const auto& sender) {
            return sender->SendRefreshBattle(std::make_shared<P::RefreshBattle>(), NetworkDeliveryMethods::Default, 1);
        });
    }
    Answer<P::StartBattleResult> StartBattle() {
        return Ask<P::StartBattleResult>([](const auto& sender) {
            return sender->SendStartBattle(std::make_shared<P::StartBattle>(), NetworkDeliveryMethods::Default, 1);
        });
    }
    // Reports on the battle level itself, whatever the match was. Both flags go to the server as
    // given, even when they contradict each other.
    Answer<P::FinishBattleResult> Finish(bool cleared, bool cancelled = false) {
        auto request = std::make_shared<P::FinishBattle>();
        request->Info = std::make_shared<FinishLevelInfo>();
        request->Info->LevelKey = Tessil::String(HomeRoad::BattleLevel);
        request->Info->TargetCleared = cleared;
        request->Info->Cancelled = cancelled;
        return Ask<P::FinishBattleResult>([request](const auto& sender) {
            return sender->SendFinishBattle(request, NetworkDeliveryMethods::Default, 1);
        });
    }

    std::filesystem::path data;
    std::unique_ptr<LocalServer> server;
};

TEST_F(HomeRoadBattle, AWonBattleFromTheRefreshToItsFiftyGoldReward) {
    // A copy of the data, not a pointer to it: later pushes change the cache, while the expected
    // balances are counted from this state.
    const auto start = *Cache()->Data();
    EXPECT_EQ(Cache()->BattleNotifyItemList().size(), static_cast<std::size_t>(HomeRoad::NoticeCount));
    EXPECT_FALSE(start.CurrentBattleMatch);

    // The match is in the cache when the refresh's reply comes.
    const auto refreshed = Refresh();
    ASSERT_TRUE(refreshed.Reply) << refreshed.Error.value_or("");
    ASSERT_TRUE(refreshed.Match);
    EXPECT_EQ(refreshed.Match->Level.str(), "Battle_1_1");
    EXPECT_EQ(refreshed.Match->PlayerId, 0);
    ASSERT_EQ(refreshed.Match->PlayerPets.size(), 1u);
    EXPECT_EQ(refreshed.Match->PlayerPets[0]->Pet.str(), HomeRoad::OpponentPet);
    // So is its play window, which the battle assessment counts down.
    EXPECT_EQ(refreshed.Playing, "Battle_1_1");
    // A refresh opens the window without starting the battle. The start sets the flag, and the
    // window keeps its length.
    EXPECT_FALSE(refreshed.BattleStarted);
    EXPECT_DOUBLE_EQ(refreshed.PlayMinutes, HomeRoad::PlayMinutes);

    const auto started = StartBattle();
    ASSERT_TRUE(started.Reply) << started.Error.value_or("");
    EXPECT_EQ(started.Reply->ConsumeVitality, HomeRoad::BattleVitality);
    // Measured from before the refresh, so it also shows that looking for an opponent costs no
    // vitality.
    EXPECT_EQ(started.Vitality, start.Vitality - HomeRoad::BattleVitality);
    EXPECT_TRUE(started.BattleStarted);
    EXPECT_DOUBLE_EQ(started.PlayMinutes, HomeRoad::PlayMinutes);

    // The currencies are pushed before the reward arrives.
    const auto won = Finish(true);
    ASSERT_TRUE(won.Reply) << won.Error.value_or("");
    ASSERT_TRUE(won.Reply->BattleReward);
    EXPECT_EQ(won.Reply->BattleReward->Gold, 50);
    EXPECT_EQ(won.Reply->Star, HomeRoad::WinStar);
    EXPECT_EQ(won.Reply->RankMod, HomeRoad::WinRank);
    EXPECT_EQ(won.Reply->GameResVersion.str(), LocalServer::ResourceVersion);
    // With the 100 gold of a new player's record this is 150, and it is read as the reply arrives.
    EXPECT_EQ(won.Gold, start.Gold + 50);
    EXPECT_EQ(won.Star, start.Star + HomeRoad::WinStar);
    EXPECT_EQ(won.Rank, start.BattleRank + HomeRoad::WinRank);
    // The finish also clears the playing state: no level, no running battle and a window of no
    // length.
    EXPECT_EQ(won.Playing, "");
    EXPECT_FALSE(won.BattleStarted);
    EXPECT_DOUBLE_EQ(won.PlayMinutes, 0);

    // The same report again finds no running battle: taken, nothing given.
    const auto again = Finish(true);
    ASSERT_TRUE(again.Reply) << again.Error.value_or("");
    EXPECT_FALSE(again.Reply->BattleReward);
    EXPECT_EQ(again.Gold, start.Gold + 50);

    // The next login of this run starts from what the battle left.
    LogIn();
    EXPECT_EQ(Cache()->Data()->Gold, start.Gold + 50);
    // One battle's cost is gone and no more: the repeated report neither charged nor refunded
    // anything.
    EXPECT_EQ(Cache()->Data()->Vitality, start.Vitality - HomeRoad::BattleVitality);
    EXPECT_EQ(Cache()->BattleNotifyItemList().size(), static_cast<std::size_t>(HomeRoad::NoticeCount));
}

TEST_F(HomeRoadBattle, ALostOrCancelledBattleGivesNothing) {
    const auto start = *Cache()->Data();
    // Both rounds run for the same player on one server. Gold and stars can be compared with the
    // same start because neither round may change them, but vitality has to last for two battles.
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "lost");
        ASSERT_TRUE(Refresh().Reply);
        ASSERT_TRUE(StartBattle().Reply);
        // One value fills both arguments. The first round sends not cleared and not cancelled; the
        // second sends cleared and cancelled, which shows that a cancelled battle gives nothing
        // even when its target was met.
        const auto lost = Finish(cancelled, cancelled);
        ASSERT_TRUE(lost.Reply) << lost.Error.value_or("");
        EXPECT_FALSE(lost.Reply->BattleReward);
        EXPECT_EQ(lost.Reply->Star, 0);
        EXPECT_EQ(lost.Gold, start.Gold);
        EXPECT_EQ(lost.Star, start.Star);
    }
}

TEST_F(HomeRoadBattle, AStartNeedsAnOpponentAndTheBattlesVitality) {
    // Sent without a refresh before it, so there is no opponent to start against.
    const auto none = StartBattle();
    EXPECT_FALSE(none.Reply);
    EXPECT_EQ(none.Error.value_or(""), "BattleMatchNoResult");

    ASSERT_TRUE(Refresh().Reply);
    const int32_t vitality = Cache()->Data()->Vitality;
    // Whole battles only. A balance of 32 at a cost of 10 would give 3 and leave 2, so after the
    // loop the rest is too small for one more start.
    const int32_t battles = vitality / HomeRoad::BattleVitality;
    ASSERT_GT(battles, 0);
    // One refresh serves all these starts: the opponent stays, and a new start does not need the
    // previous battle to be finished.
    for (int32_t i = 0; i < battles; ++i) ASSERT_TRUE(StartBattle().Reply) << i;
    const auto tired = StartBattle();
    EXPECT_FALSE(tired.Reply);
    EXPECT_EQ(tired.Error.value_or(""), "NotEnoughVitality");
    // The refused start took nothing.
    EXPECT_EQ(Cache()->Data()->Vitality, vitality - battles * HomeRoad::BattleVitality);
}

}  // namespace
