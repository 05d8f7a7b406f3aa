// The cache's battle rules (price, notices, revenge, match, protection) and
// its quests and sites with the order of the quest events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "cache/GameDataCache.h"
#include "framework/core/base/Clock.h"
#include "model/battle/MatchConfig.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/quest/QuestInfo.h"
#include "model/registry/VarnikException.h"
#include "model/tests/ModelTestSupport.h"

using namespace Varnik::Model;
using namespace VarnikModelTest;
using Tessil::DateTime;
using Tessil::String;
using Tessil::TimeSpan;
namespace Proto = Varnik::Protocol;
namespace QM = Varnik::QuestModel;

namespace {

// Every change and quest event, by name, in order.
class EventCache : public GameDataCache {
public:
    // Notifications and quest hooks write to the same list, so a test can check their order
    // relative to each other. Tests clear it after SetData to leave out whatever the set-up
    // logged.
    std::vector<std::string> Log;

protected:
    void OnNotify(const std::shared_ptr<Tessil::Object>& notify) override { Log.push_back(notify->GetClass().Name()); }
    void OnQuestAdded(const std::shared_ptr<PlayerQuest>& quest, bool isInit) override {
        // The suffix shows which value of isInit the cache passed, so a plain entry stands for
        // false.
        Log.push_back("QuestAdded " + quest->Quest.str() + (isInit ? " init" : ""));
    }
    void OnQuestRemoved(const std::shared_ptr<PlayerQuest>& quest) override { Log.push_back("QuestRemoved " + quest->Quest.str()); }
    void OnQuestCompleted(const std::shared_ptr<PlayerQuest>& quest) override {
        Log.push_back("QuestCompleted " + quest->Quest.str());
    }
    void OnQuestProgress(const std::shared_ptr<PlayerQuest>& quest) override { Log.push_back("QuestProgress " + quest->Quest.str()); }
};

// Gives each test a fixed clock, small configurations and a fresh record. The clock and the
// configurations are set as shared defaults, so TearDown has to take them back or they would reach
// the next test.
class CacheBattles : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // No test moves this clock, so Now() gives the same value throughout a test and exact time
        // limits can be checked to the tick.
        clock = std::make_shared<Tessil::ManualClock>(DateTime(2024, 5, 1, 8, 0, 0, 0, Tessil::DateTimeKind::Utc));
        Tessil::Clock::SetForTests(clock);
        auto player = std::make_shared<PlayerConfig>();
        player->MaxCardCeckCount = 2;
        PlayerConfig::Default(player);
        match = std::make_shared<MatchConfig>();
        match->NotifyItemMax = 2;
        // This is the key under which the curve is stored below; one test points it at a missing
        // key to lose the curve.
        match->RefreshingBattlePrices = String("prices");
        match->RefreshBattleResetTimeSpan = 3600;
        MatchConfig::Default(match);
        auto curve = std::make_shared<ValueLevelUpInfo>();
        // The last value has a fraction so that the price test can show it is cut off: 99.9 gives
        // a price of 99.
        curve->LevelUps = {10, 20, 99.9f};
        Store({{"prices", {curve}}});
        // The record is not handed to a cache here. Each test does that itself, so it can fill in
        // quests before SetData.
        data = std::make_shared<GameData>();
        data->CharacterLevel = 1;
    }
    void TearDown() override {
        // The match and player defaults and the clock are cleared before the base class takes down
        // its own part.
        MatchConfig::Default(nullptr);
        PlayerConfig::Default(nullptr);
        Tessil::Clock::ResetForTests();
        ModelTest::TearDown();
    }
    // Each call makes a new object, so the tests can tell equal notices apart by pointer. The
    // attacker's id sits in the replay, which is where the revenge tests expect it to be matched.
    static std::shared_ptr<BattleNotifyItem> Notice(BattleNotifyTypes type, int64_t attacker, const char* level) {
        auto n = std::make_shared<BattleNotifyItem>();
        n->BattleType = type;
        n->Level = String(level);
        n->Replay = std::make_shared<PlayerReplayItem>();
        n->Replay->PlayerId = attacker;
        return n;
    }
    // A quest definition of items with these maxima, under a site.
    static void QuestDef(const char* key, const char* site, std::vector<int32_t> maxima,
                         QM::QuestTypes type = QM::QuestTypes::MainQuest) {
        auto info = std::make_shared<QM::QuestInfo>();
        info->OwnerSite = String(site);
        info->Type = type;
        // One condition item is made per maximum, so an empty list gives a definition with nothing
        // to fulfil.
        for (int32_t max : maxima) {
            auto item = std::make_shared<QM::QuestConditionItem>();
            item->ValueMax = max;
            info->Items.push_back(item);
        }
        Store({{key, {info}}});
    }
    // Progress entries are made only for the values given, and Completed keeps its default even if
    // a value reaches the maximum.
    static std::shared_ptr<QM::PlayerQuest> Held(const char* key, std::vector<int32_t> progress = {}) {
        auto q = std::make_shared<QM::PlayerQuest>();
        q->Quest = String(key);
        for (int32_t p : progress) {
            auto e = std::make_shared<QM::PlayerQuestProgress>();
            e->Progress = p;
            q->Progress.push_back(e);
        }
        return q;
    }
    DateTime Now() const { return clock->UtcNow(); }

    std::shared_ptr<Tessil::ManualClock> clock;
    std::shared_ptr<MatchConfig> match;
    std::shared_ptr<GameData> data;
};

}  // namespace

// ---- battles ----

TEST_F(CacheBattles, TheRefreshPriceClimbsWithinItsWindowOnly) {
    GameDataCache cache(data);
    const DateTime reset = Now();
    // A number of refreshes, the time since the reset, and the price expected then.
    struct Case {
        int32_t times;
        TimeSpan after;
        int32_t price;
    };
    const TimeSpan window = TimeSpan::FromSeconds(3600);
    // The number of refreshes picks the curve value: 0 gives 10, 1 gives 20, 2 gives 99, and 7
    // stays at the last value. The window excludes its end: one tick before 3600 seconds the price
    // is still 20, and at 3600 seconds it is back to 10.
    for (const Case c : {Case{0, TimeSpan(), 10}, Case{0, TimeSpan::FromHours(-5), 10}, Case{1, TimeSpan(), 20},
                         Case{1, window - TimeSpan(1), 20}, Case{1, window, 10}, Case{2, TimeSpan(), 99},
                         Case{7, window - TimeSpan(1), 99}}) {
        cache.UpdateRefreshBattleTimes(c.times, reset, 0);
        EXPECT_EQ(cache.GetRefreshBattlePrice(reset + c.after), c.price) << c.times << " at " << c.after.Ticks();
    }
    // Without the curve, or without the configuration, the price is 0.
    match->RefreshingBattlePrices = String("missing");
    // The cache was built before this change and still follows it, so the configuration is read on
    // each call rather than kept from construction.
    EXPECT_EQ(cache.GetRefreshBattlePrice(reset), 0);
    MatchConfig::Default(nullptr);
    EXPECT_EQ(cache.GetRefreshBattlePrice(reset), 0);
}

TEST_F(CacheBattles, NoticesAreTrimmedToTheNewestAndRevengeFindsDefencesOnly) {
    EventCache cache;
    cache.SetData(data);
    auto defend = Notice(BattleNotifyTypes::Defend, 7, "L1");
    auto attack = Notice(BattleNotifyTypes::Attack, 7, "L1");
    auto revenge = Notice(BattleNotifyTypes::RevengeDefend, 7, "L1");
    auto otherLevel = Notice(BattleNotifyTypes::Defend, 7, "L2");
    cache.RebuildBattleNotifyItems({Notice(BattleNotifyTypes::Defend, 1, "L0"), defend, attack, revenge});
    std::vector<std::shared_ptr<BattleNotifyItem>> added;
    // Added after the rebuild, so the list holds just what AddBattleNotify announces.
    cache.BattleNotifyAdded.AddListener([&](std::shared_ptr<Proto::BattleNotify> n) { added.push_back(n->Notify); });
    cache.AddBattleNotify(otherLevel);
    // Five held from the login and the new one: cut back to the newest two.
    EXPECT_EQ(cache.GetBattleNotifyItemsList(), (std::vector<std::shared_ptr<BattleNotifyItem>>{revenge, otherLevel}));
    EXPECT_EQ(added, (std::vector<std::shared_ptr<BattleNotifyItem>>{otherLevel}));
    EXPECT_TRUE(data->BattleNotifyItems.empty());  // the record's own list is another one

    // Five notices go in although the maximum is 2, and the first can still be found further down.
    // Rebuilding does not trim; adding does.
    cache.RebuildBattleNotifyItems({defend, attack, revenge, otherLevel, Notice(BattleNotifyTypes::Defend, 7, "L1")});
    // The last notice equals defend in type, player and level but is another object, so it shows
    // whether every match is marked or just the first.
    auto second = cache.GetBattleNotifyItemsList().back();
    const DateTime end = Now() + TimeSpan::FromHours(1);
    cache.Log.clear();
    // A notice has to match in player, level and type. The two Defend notices from player 7 at L1
    // are marked, while the Attack, the RevengeDefend and the L2 notice each fail on one point.
    cache.UpdateRevengeState(7, String("L1"), end);
    EXPECT_TRUE(defend->RevengeStarted);
    EXPECT_TRUE(second->RevengeStarted);
    EXPECT_EQ(defend->RevengeEndTime, end);
    EXPECT_FALSE(attack->RevengeStarted);
    EXPECT_FALSE(revenge->RevengeStarted);
    EXPECT_FALSE(otherLevel->RevengeStarted);
    // With two matches held, the earlier one in the list is returned.
    EXPECT_EQ(cache.FindBattleNotifyItem(7, String("L1")), defend);

    // A push naming nothing held changes nothing but is still handed on.
    auto push = std::make_shared<Proto::RevengeStateNotify>();
    push->PlayerId = 99;
    push->Level = String("L1");
    cache.UpdateRevengeState(push);
    cache.UpdateRevengeState(8, String("none"), end);
    // One entry comes from the update that marked two notices, so the event is raised per call and
    // not per notice. The other two come from the calls without a match.
    EXPECT_EQ(cache.Log, (std::vector<std::string>{"RevengeStateNotify", "RevengeStateNotify", "RevengeStateNotify"}));

    match->NotifyItemMax = -3;  // counts as 0
    cache.RebuildBattleNotifyItems(std::vector<std::shared_ptr<BattleNotifyItem>>{});
    cache.AddBattleNotify(defend);
    // With a limit of 0 even the notice just added is cut away.
    EXPECT_TRUE(cache.GetBattleNotifyItemsList().empty());
}

TEST_F(CacheBattles, MatchProtectionAndVitality) {
    EventCache cache;
    cache.SetData(data);
    cache.Log.clear();
    auto matchInfo = std::make_shared<BattleMatchInfo>();
    cache.UpdateBattleMatch(matchInfo);
    EXPECT_EQ(data->CurrentBattleMatch, matchInfo);
    cache.ClearBattleMatch();
    // Nothing is left to clear, so this call raises no event: the log holds one entry for the
    // update and one for the first clear.
    cache.ClearBattleMatch();
    EXPECT_EQ(data->CurrentBattleMatch, nullptr);
    EXPECT_EQ(cache.Log, (std::vector<std::string>{"RefreshBattleNotify", "RefreshBattleNotify"}));

    const DateTime end = Now() + TimeSpan::FromMinutes(5);
    cache.UpdateProtectionEndTime(end);
    // The end is exclusive: one tick earlier is still protected, the end itself is not.
    EXPECT_TRUE(cache.IsInBattleProtectingTime(end - TimeSpan(1)));
    EXPECT_FALSE(cache.IsInBattleProtectingTime(end));

    // Pets without definitions cost nothing.
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = String("Pet.Nobody");
    // The cache holds this same record, so the assignment takes effect without another SetData.
    data->Pets = {pet};
    EXPECT_EQ(cache.GetBattleVitiality(), 0);
}

// ---- sites and quests ----

TEST_F(CacheBattles, SitesOpenAndCloseOnce) {
    EventCache cache;
    cache.SetData(data);
    cache.Log.clear();
    cache.UpdateSiteStatus(String("S.1"), true);
    cache.UpdateSiteStatus(String("S.1"), true);
    // Closing a site that was never opened changes nothing and raises no event, and neither does
    // the empty name on the next line.
    cache.UpdateSiteStatus(String("S.2"), false);
    cache.UpdateSiteStatus(String(""), true);
    EXPECT_TRUE(cache.GetIsSiteOpened(String("S.1")));
    cache.UpdateSiteStatus(String("S.1"), false);
    EXPECT_FALSE(cache.GetIsSiteOpened(String("S.1")));
    // Five calls leave two entries, from the first opening of S.1 and from its closing.
    EXPECT_EQ(cache.Log, (std::vector<std::string>{"SiteStatusNotify", "SiteStatusNotify"}));
}

TEST_F(CacheBattles, StatusPushesFireTheirEventsInOrder) {
    QuestDef("Q.Main", "S.1", {5});
    QuestDef("Q.Side", "S.1", {5}, QM::QuestTypes::SideQuest);
    QuestDef("Q.Nowhere", "", {});
    // Placed in the record before SetData, so the cache starts with this quest held.
    data->Quests = {Held("Q.Main", {1})};
    EventCache cache;
    cache.SetData(data);
    // Kept to show later that the push put another object in its place instead of updating this
    // one.
    auto old = cache.GetQuest(String("Q.Main"));
    cache.Log.clear();

    auto complete = Held("Q.Main", {5});
    // Set by hand, because Held does not derive it from the progress.
    complete->Progress[0]->Completed = true;
    auto status = [&](std::shared_ptr<QM::PlayerQuest> quest, bool removed) {
        auto n = std::make_shared<Proto::QuestStatusNotify>();
        n->Quest = std::move(quest);
        n->IsRemoved = removed;
        cache.UpdateQuest(n);
    };
    struct Case {
        const char* name;
        std::function<void()> push;
        std::vector<std::string> events;
    };
    // The cases run in order on one cache and build on each other: Q.Side can be removed as a held
    // quest only because an earlier case added it. A replaced quest is removed, added and
    // completed before the push itself is reported.
    const std::vector<Case> cases = {
        {"a held quest, replaced complete", [&] { status(complete, false); },
         {"QuestRemoved Q.Main", "QuestAdded Q.Main", "QuestCompleted Q.Main", "QuestStatusNotify"}},
        {"a new quest", [&] { status(Held("Q.Side", {2}), false); }, {"QuestAdded Q.Side", "QuestStatusNotify"}},
        {"removal of a quest not held", [&] { status(Held("Q.Nowhere"), true); }, {"QuestStatusNotify"}},
        {"removal of a held quest", [&] { status(Held("Q.Side"), true); }, {"QuestRemoved Q.Side", "QuestStatusNotify"}},
        {"no definition", [&] { status(Held("Q.Unknown"), false); }, {}},
        {"no quest", [&] { status(nullptr, false); }, {}},
    };
    for (const auto& c : cases) {
        c.push();
        EXPECT_EQ(cache.Log, c.events) << c.name;
        // Cleared after each case, so the expected events belong to that push alone.
        cache.Log.clear();
    }
    EXPECT_NE(cache.GetQuest(String("Q.Main")), old);
    // Q.Side was added and removed again and the unknown quest was never stored, so Q.Main alone
    // remains.
    EXPECT_EQ(data->Quests.size(), 1u);
    EXPECT_EQ(cache.GetQuestCountBySide(String("S.1")), 1);
    EXPECT_TRUE(cache.ContainsMainQuest(String("S.1")));
    EXPECT_FALSE(cache.ContainsSideQuest(String("S.1")));
    EXPECT_FALSE(cache.ContainsQuest(String("Q.Unknown")));

    // A quest of a definition without a site is found by key only.
    cache.UpdateQuest(Held("Q.Nowhere"), true);
    EXPECT_NE(cache.GetQuest(String("Q.Nowhere")), nullptr);
    EXPECT_TRUE(cache.GetQuestsBySite(String("")).empty());
    // The definition has no items, so the quest is complete as soon as it is added. Passing true
    // is what produces the "init" suffix.
    EXPECT_EQ(cache.Log, (std::vector<std::string>{"QuestAdded Q.Nowhere init", "QuestCompleted Q.Nowhere", "QuestStatusNotify"}));
    cache.Log.clear();
    // The key is not held, so there is no QuestRemoved, but the status notification still goes
    // out.
    cache.RemoveQuest(String("Q.Gone"), false);
    EXPECT_EQ(cache.Log, (std::vector<std::string>{"QuestStatusNotify"}));

    // Called directly, the cache throws for a missing quest and for an unknown definition, where
    // the pushes above were dropped without an event.
    EXPECT_THROW(cache.UpdateQuest(std::shared_ptr<QM::PlayerQuest>(), false), Tessil::ArgumentNullException);
    try {
        cache.UpdateQuest(Held("Q.Unknown"), false);
        FAIL() << "no definition";
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Quest not found : Q.Unknown");
    }
}

TEST_F(CacheBattles, ProgressReportsAddSetAndComplete) {
    QuestDef("Q.A", "S.1", {10, 10});
    data->Quests = {Held("Q.A", {3, 8})};
    EventCache cache;
    cache.SetData(data);
    auto quest = cache.GetQuest(String("Q.A"));
    cache.Log.clear();

    // 3 - 10 would be -7; the progress stops at 0.
    cache.ModifyQuestProgress(String("Q.A"), 0, -10, true);
    EXPECT_EQ(quest->Progress[0]->Progress, 0);
    // 8 + 5 would be 13; adding stops at the maximum of 10 and completes the item.
    cache.ModifyQuestProgress(String("Q.A"), 1, 5, true);
    EXPECT_EQ(quest->Progress[1]->Progress, 10);
    EXPECT_TRUE(quest->Progress[1]->Completed);
    cache.ModifyQuestProgress(String("Q.A"), 1, 5, true);  // completed: nothing
    cache.ModifyQuestProgress(String("Q.A"), 0, -1, false);  // set mode never lowers, still reported
    // Set mode stores the value as given, so 15 stays above the maximum of 10, unlike in add mode.
    cache.ModifyQuestProgress(String("Q.A"), 0, 15, false);
    EXPECT_EQ(quest->Progress[0]->Progress, 15);
    EXPECT_TRUE(quest->Progress[0]->Completed);
    // Four of the five calls are reported, each with a notification and a progress event.
    // Completing item 1 does not complete the quest, since item 0 was still open. The last call
    // completes it, and there QuestCompleted comes before that call's own pair.
    EXPECT_EQ(cache.Log, (std::vector<std::string>{"QuestProgressNotify", "QuestProgress Q.A", "QuestProgressNotify",
                                                   "QuestProgress Q.A", "QuestProgressNotify", "QuestProgress Q.A",
                                                   "QuestCompleted Q.A", "QuestProgressNotify", "QuestProgress Q.A"}));

    // An unknown quest, the index just past the two items and a negative index all end in the same
    // exception.
    for (auto [key, index] : {std::pair<const char*, int32_t>{"Q.None", 0}, {"Q.A", 2}, {"Q.A", -1}}) {
        try {
            cache.ModifyQuestProgress(String(key), index, 1, true);
            FAIL() << key << " " << index;
        } catch (const VarnikException& e) {
            EXPECT_STREQ(e.what(), "DataNotFound");
        }
    }
}

TEST_F(CacheBattles, ProgressPushesSetWhatTheServerSendsAndCompleteEveryTime) {
    QuestDef("Q.A", "S.1", {10});
    data->Quests = {Held("Q.A", {3})};
    EventCache cache;
    cache.SetData(data);
    auto quest = cache.GetQuest(String("Q.A"));
    cache.Log.clear();
    // Builds the notification field by field, so progress and completion can be sent independently
    // of each other.
    auto push = [&](const char* key, int32_t index, int32_t progress, bool completed) {
        auto n = std::make_shared<Proto::QuestProgressNotify>();
        n->Quest = String(key);
        n->ItemIndex = index;
        n->Progress = progress;
        n->Completed = completed;
        cache.UpdateQuestProgress(n);
    };
    push("Q.A", 0, 2, false);  // lower than held: taken as sent
    EXPECT_EQ(quest->Progress[0]->Progress, 2);
    push("Q.A", 0, 10, true);
    // The same completed state again raises QuestCompleted a second time; pushes are not compared
    // with what is held.
    push("Q.A", 0, 10, true);
    push("Q.A", 1, 10, true);     // no such item
    push("Q.A", -1, 10, true);
    push("Q.Other", 0, 10, true);  // not held
    // Only the first three pushes leave entries; the bad indexes and the unknown quest are dropped
    // without an exception. Here QuestCompleted follows the progress event, while
    // ModifyQuestProgress raises it first.
    EXPECT_EQ(cache.Log, (std::vector<std::string>{"QuestProgressNotify", "QuestProgress Q.A", "QuestProgressNotify",
                                                   "QuestProgress Q.A", "QuestCompleted Q.A", "QuestProgressNotify",
                                                   "QuestProgress Q.A", "QuestCompleted Q.A"}));
    // The push for index 1 must not have added an entry to the list.
    EXPECT_EQ(quest->Progress.size(), 1u);
}
