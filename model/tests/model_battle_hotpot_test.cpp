// Hotpot definitions and their caches, weighted draws and rarity rolls, the
// random slot and battle items, slot conversion and the price of a cooking.
#include <map>
#include <set>
#include <string>

#include "framework/core/base/Clock.h"
#include "framework/core/helpers/RandomHelper.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotBattleItem.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/HotpotRareConfig.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/RewardPools.h"
#include "model/definitions/ShopConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;
using Tessil::Helpers::PlatformRandom;

namespace {

// A fixed instant passed in as the current time, so finish times can be compared exactly without
// depending on the real clock.
const DateTime Now(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);

// The duration is in seconds before the time scale is applied. A weight of 0 keeps the definition
// out of random draws.
std::shared_ptr<HotpotInfo> Def(RareValue rare, float weight, int32_t duration = 0,
                                HotpotTypes type = HotpotTypes::Gold) {
    auto info = std::make_shared<HotpotInfo>();
    info->Rare = rare;
    info->RandomWeight = weight;
    info->CookingDuration = duration;
    info->Type = type;
    return info;
}

// The four rates stand for Normal, Rare, Epic and Legend, in that order; Rates(0, 0, 0, 5) can
// roll nothing but Legend.
std::shared_ptr<HotpotRareConfig> Rates(float n, float r, float sr, float ssr) {
    auto rates = std::make_shared<HotpotRareConfig>();
    rates->HotpotRate_N = n;
    rates->HotpotRate_R = r;
    rates->HotpotRate_SR = sr;
    rates->HotpotRate_SSR = ssr;
    return rates;
}

class Hotpots : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The hotpot caches are static and outlive the storage, so they are rebuilt once the base
        // fixture has emptied it. The time scale is then set because creating a random item throws
        // without a game configuration.
        HotpotInfo::CreateCache();
        TimeScale(1.0f);
    }
    void TearDown() override {
        TazenGameConfig::Default(nullptr);
        ShopConfig::Default(nullptr);
        Clock::ResetForTests();
        // Storage has to be emptied before the rebuild on the next line; the other way round, the
        // caches would be filled again from this test's definitions and carry them into the next
        // test.
        ModelTest::TearDown();
        HotpotInfo::CreateCache();
    }
    // Installs a whole new game configuration each time. Cooking times are divided by the scale,
    // so 2 halves them.
    static void TimeScale(float scale) {
        auto config = std::make_shared<TazenGameConfig>();
        config->DebugTimeScale = scale;
        TazenGameConfig::Default(config);
    }
    // The definitions filed under their keys, then the caches rebuilt.
    static void Defs(std::initializer_list<std::pair<const char*, std::shared_ptr<HotpotInfo>>> defs) {
        auto collection = std::make_shared<DataCollection>();
        for (const auto& [key, info] : defs) {
            auto data = std::make_shared<DataObject>(String(key));
            data->Add(info);
            collection->AddDataObject(data);
        }
        DataStorage::AddCollection(collection, DataConflictMode::Override);
        // Draws read the caches and not the storage, so definitions added without this call would
        // stay invisible to them.
        HotpotInfo::CreateCache();
    }
    // Keeps the cache's own order, so comparing the result checks the order as well as the
    // content.
    static std::vector<std::string> Keys(const HotpotCache& cache) {
        std::vector<std::string> keys;
        for (const auto& [key, info] : cache.Cache()) keys.push_back(key.str());
        return keys;
    }
};

}  // namespace

// Having nothing to draw is an ordinary result: keys come back null and items come back as null
// pointers, with no exception, whichever overload is used.
TEST_F(Hotpots, WithoutDefinitionsEveryDrawGivesNone) {
    PlatformRandom rnd(7);
    EXPECT_TRUE(HotpotInfo::GetRandomHotpotKey(rnd, std::shared_ptr<HotpotRareConfig>()).IsNull());
    EXPECT_TRUE(HotpotInfo::GetRandomHotpotKey(rnd, Rates(1, 1, 1, 1)).IsNull());
    EXPECT_TRUE(HotpotInfo::GetRandomHotpotKey(rnd, RareValue::Epic).IsNull());
    // The unweighted pick over an empty pool gives none instead of indexing it.
    EXPECT_TRUE(HotpotInfo::GetRandomHotpotKeyNoWeight(rnd).IsNull());
    EXPECT_EQ(HotpotSlotItem::CreateRandomHotpot(rnd, std::shared_ptr<HotpotRareConfig>()), nullptr);
    EXPECT_EQ(HotpotSlotItem::CreateRandomHotpot(rnd, RareValue::Normal), nullptr);
    EXPECT_EQ(HotpotBattleItem::CreateRandomHotpot(rnd, Now, true), nullptr);
    EXPECT_EQ(HotpotBattleItem::CreateRandomHotpot(rnd, Rates(0, 0, 0, 1), Now, false), nullptr);
    // This overload takes pointers, and a missing generator or a missing cache also gives a null
    // key.
    EXPECT_TRUE(HotpotInfo::GetRandomHotpotKey(nullptr, &HotpotInfo::HotpotAll()).IsNull());
    EXPECT_TRUE(HotpotInfo::GetRandomHotpotKey(&rnd, nullptr).IsNull());
}

// A definition can sit in three places: the cache of every definition, the one of those with a
// positive weight, and the one of its rarity. Rarity 9 is outside the four known ones, so hp.x is
// in the first two but in no rarity cache.
TEST_F(Hotpots, CachesSortDefinitionsByWeightAndRarity) {
    Defs({{"hp.a", Def(RareValue::Normal, 1)},
          {"hp.b", Def(RareValue::Epic, 0, 0, HotpotTypes::Ring)},
          {"hp.c", Def(RareValue::Legend, 3)},
          {"hp.d", Def(RareValue::Rare, 2)},
          {"hp.x", Def(static_cast<RareValue>(9), 5)}});
    EXPECT_EQ(Keys(HotpotInfo::HotpotAll()), (std::vector<std::string>{"hp.a", "hp.b", "hp.c", "hp.d", "hp.x"}));
    EXPECT_EQ(Keys(HotpotInfo::HotpotAvailable()), (std::vector<std::string>{"hp.a", "hp.c", "hp.d", "hp.x"}));
    // 1 + 3 + 2 + 5 for hp.a, hp.c, hp.d and hp.x.
    EXPECT_EQ(HotpotInfo::HotpotAvailable().AllWeight(), 11.0f);
    EXPECT_EQ(Keys(*HotpotInfo::HotpotOfRare(RareValue::Normal)), (std::vector<std::string>{"hp.a"}));
    // A weight of 0 keeps a definition out of draws but in its rarity's cache.
    EXPECT_EQ(Keys(*HotpotInfo::HotpotOfRare(RareValue::Epic)), (std::vector<std::string>{"hp.b"}));
    EXPECT_EQ(HotpotInfo::HotpotOfRare(static_cast<RareValue>(9)), nullptr);
    // The search by type and rarity ignores weight, so it finds hp.b, which no weighted draw can
    // give.
    auto ring = HotpotInfo::GetHotpotInfo(HotpotTypes::Ring, RareValue::Epic);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->RandomWeight, 0.0f);
    // The type and the rarity must both match: the only Epic definition is of type Ring.
    EXPECT_EQ(HotpotInfo::GetHotpotInfo(HotpotTypes::Gold, RareValue::Epic), nullptr);
    EXPECT_EQ(HotpotInfo::GetHotpotInfo(HotpotTypes::Gold, static_cast<RareValue>(9)), nullptr);
    EXPECT_EQ(HotpotInfo::GetHotpotInfo(HotpotTypes::Gold, RareValue::Rare)->RandomWeight, 2.0f);
}

TEST_F(Hotpots, CacheReplacesAKeyInPlaceAndCountsItsWeightTwice) {
    HotpotCache cache;
    cache.Add(String("a"), Def(RareValue::Normal, 1));
    cache.Add(String("b"), Def(RareValue::Normal, 2));
    auto heavier = Def(RareValue::Normal, 3);
    // Adding a known key swaps the definition but keeps its position, so "a" stays ahead of "b".
    // The total only ever grows until Clear: 1 + 2 + 3 = 6, with the replaced weight still in it.
    cache.Add(String("a"), heavier);
    ASSERT_EQ(cache.Cache().size(), 2u);
    EXPECT_EQ(cache.Cache()[0].first, "a");
    EXPECT_EQ(cache.Cache()[0].second, heavier);
    EXPECT_EQ(cache.AllWeight(), 6.0f);
    cache.Clear();
    EXPECT_TRUE(cache.Cache().empty());
    EXPECT_EQ(cache.AllWeight(), 0.0f);
}

// The walk goes through the entries in order, picks the first whose weight exceeds what is left of
// the roll, and otherwise takes that weight off. Roll 1.0 passes "zero", loses 1 at "one" and
// picks "three" with 0 left. Roll 4.0 equals the total, so it runs off the end and gives none. An
// entry of weight 0 cannot be picked, even by roll 0 at the front.
TEST_F(Hotpots, WeightedWalkTakesEachWeightOffTheRoll) {
    HotpotCache cache;
    cache.Add(String("zero"), Def(RareValue::Normal, 0));
    cache.Add(String("one"), Def(RareValue::Normal, 1));
    cache.Add(String("three"), Def(RareValue::Normal, 3));
    const struct {
        float roll;
        // A null key marks a roll that must pick nothing.
        const char* key;
    } cases[] = {{0.0f, "one"}, {0.999f, "one"}, {1.0f, "three"}, {3.999f, "three"}, {4.0f, nullptr}, {9.0f, nullptr}};
    for (const auto& c : cases) {
        const String key = cache.KeyAt(c.roll);
        if (c.key)
            EXPECT_EQ(key, c.key) << c.roll;
        else
            EXPECT_TRUE(key.IsNull()) << c.roll;
    }
    // Weights all 0: nothing to pick whatever the roll.
    HotpotCache empty;
    empty.Add(String("zero"), Def(RareValue::Normal, 0));
    EXPECT_TRUE(empty.KeyAt(0.0f).IsNull());
}

// Weights 1 and 3 split 4000 draws into about 1000 and 3000. One standard deviation is near 27, so
// the margin of 150 is wide, and the fixed seed makes the counts repeat from run to run.
TEST_F(Hotpots, DrawsFollowTheWeights) {
    Defs({{"light", Def(RareValue::Normal, 1)}, {"heavy", Def(RareValue::Normal, 3)}, {"never", Def(RareValue::Rare, 0)}});
    PlatformRandom rnd(11);
    std::map<std::string, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[HotpotInfo::GetRandomHotpotKey(rnd, std::shared_ptr<HotpotRareConfig>()).str()];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen["light"], 1000, 150);
    EXPECT_NEAR(seen["heavy"], 3000, 150);
    EXPECT_EQ(seen.count("never"), 0u);
}

// Rates 1, 2, 3 and 4 put the borders at 1, 3 and 6, each border belonging to the next rarity.
// Roll 2.99 loses 1 and has 1.99 left, below 2, so it is Rare. A roll past the total, such as 50,
// ends at Legend, the last rarity.
TEST_F(Hotpots, RarityRollTakesTheRatesOffInOrder) {
    auto rates = Rates(1, 2, 3, 4);
    const struct {
        float roll;
        RareValue rare;
    } cases[] = {{0.0f, RareValue::Normal}, {0.99f, RareValue::Normal}, {1.0f, RareValue::Rare},
                 {2.99f, RareValue::Rare},  {3.0f, RareValue::Epic},    {5.99f, RareValue::Epic},
                 {6.0f, RareValue::Legend}, {50.0f, RareValue::Legend}};
    for (const auto& c : cases) EXPECT_EQ(rates->RareValueAt(c.roll), c.rare) << c.roll;
    EXPECT_TRUE(rates->Exist());
    EXPECT_FALSE(Rates(0, 0, 0, 0)->Exist());
    // Zero or negative rates alone do not count as rates, so a record like this one is handled as
    // though none were given.
    EXPECT_FALSE(Rates(-1, 0, -2, 0)->Exist());
    EXPECT_TRUE(Rates(0, 0, 0, 0.5f)->Exist());

    PlatformRandom rnd(3);
    for (int i = 0; i < 200; ++i) {
        // With one rate above 0 each roll must land on it, including rolls at the very start of
        // the range, where rarities of rate 0 come first.
        EXPECT_EQ(Rates(0, 0, 0, 5)->GetRandomRareValue(rnd), RareValue::Legend);
        EXPECT_EQ(Rates(1, 0, 0, 0)->GetRandomRareValue(rnd), RareValue::Normal);
    }
}

TEST_F(Hotpots, RatesChooseTheRarityFirstWithNoFallback) {
    // Normal and Legend can be drawn, Rare has a definition but no weight, and Epic has no
    // definition at all. Both of the latter give none, each for its own reason.
    Defs({{"n", Def(RareValue::Normal, 1)}, {"r0", Def(RareValue::Rare, 0)}, {"ssr", Def(RareValue::Legend, 2)}});
    PlatformRandom rnd(5);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(HotpotInfo::GetRandomHotpotKey(rnd, Rates(0, 0, 0, 5)), "ssr");
        // The rolled rarity has nothing of positive weight: none, no second try.
        EXPECT_TRUE(HotpotInfo::GetRandomHotpotKey(rnd, Rates(0, 5, 0, 0)).IsNull());
        EXPECT_TRUE(HotpotInfo::GetRandomHotpotKey(rnd, RareValue::Epic).IsNull());
    }
    // Without rates, or with rates all 0, every available definition can come.
    std::set<std::string> seen, outside;
    for (int i = 0; i < 200; ++i) {
        seen.insert(HotpotInfo::GetRandomHotpotKey(rnd, Rates(0, 0, 0, 0)).str());
        seen.insert(HotpotInfo::GetRandomHotpotKey(rnd, std::shared_ptr<HotpotRareConfig>()).str());
        // A value outside the four rarities draws over all definitions.
        outside.insert(HotpotInfo::GetRandomHotpotKey(rnd, static_cast<RareValue>(7)).str());
    }
    // The Rare definition is missing from both sets because its weight is 0: dropping the rarity
    // step widens the draw to the available definitions, not to every stored one.
    EXPECT_EQ(seen, (std::set<std::string>{"n", "ssr"}));
    EXPECT_EQ(outside, (std::set<std::string>{"n", "ssr"}));
}

// Weight still decides who takes part, since "off" with weight 0 never comes, but not how often:
// 0.001 and 1000 each get about half of the 1000 picks.
TEST_F(Hotpots, UnweightedPickIgnoresWeights) {
    Defs({{"tiny", Def(RareValue::Normal, 0.001f)}, {"huge", Def(RareValue::Normal, 1000)}, {"off", Def(RareValue::Rare, 0)}});
    PlatformRandom rnd(9);
    std::map<std::string, int> seen;
    for (int i = 0; i < 1000; ++i) ++seen[HotpotInfo::GetRandomHotpotKeyNoWeight(rnd).str()];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen["tiny"], 500, 80);
    EXPECT_NEAR(seen["huge"], 500, 80);
}

TEST_F(Hotpots, RewardPoolsClampTheIndexIntoTheList) {
    Store({{"pool.1", {std::make_shared<RewardPoolEx>()}}, {"pool.2", {std::make_shared<RewardPoolEx>()}}});
    // The stored records are fetched first, so the checks compare identity and not just equal
    // content.
    auto first = DataStorage::GetObject<RewardPoolEx>(String("pool.1"));
    auto second = DataStorage::GetObject<RewardPoolEx>(String("pool.2"));
    HotpotInfo info;
    info.PooledRewardsA = {String("pool.1"), String("pool.2")};
    info.PooledRewardsD = {String("pool.missing")};
    // An index below 0 takes the first pool and one past the end takes the last, so -1 acts as 0
    // and 9 as 1. An empty list gives null, as does a key with no stored record behind it.
    EXPECT_EQ(info.GetRewardPoolA(-1), first);
    EXPECT_EQ(info.GetRewardPoolA(0), first);
    EXPECT_EQ(info.GetRewardPoolA(1), second);
    EXPECT_EQ(info.GetRewardPoolA(9), second);
    EXPECT_EQ(info.GetRewardPoolB(0), nullptr);
    EXPECT_EQ(info.GetRewardPoolD(0), nullptr);
}

TEST_F(Hotpots, RandomSlotItemScalesTheCookingTime) {
    Defs({{"hp.seven", Def(RareValue::Rare, 1, 7)}});
    PlatformRandom rnd(1);
    auto item = HotpotSlotItem::CreateRandomHotpot(rnd, RareValue::Rare);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->State, HotpotSlotStates::HasHotpot);
    EXPECT_EQ(item->Hotpot, "hp.seven");
    EXPECT_EQ(item->Duration, 7);
    EXPECT_EQ(item->Rank, 0);
    EXPECT_FALSE(item->Protection);
    TimeScale(2.0f);
    // 7 seconds divided by 2 is 3.5, cut to 3.
    EXPECT_EQ(HotpotSlotItem::CreateRandomHotpot(rnd, Rates(0, 1, 0, 0))->Duration, 3);
    // A time scale of 0 divides to infinity: saturated, not undefined.
    TimeScale(0.0f);
    EXPECT_EQ(HotpotSlotItem::CreateRandomHotpot(rnd, RareValue::Rare)->Duration, 2147483647);
    // Unlike a missing definition, which gives a null item, a missing game configuration is an
    // error, because the time scale is read from it.
    TazenGameConfig::Default(nullptr);
    EXPECT_THROW(HotpotSlotItem::CreateRandomHotpot(rnd, RareValue::Rare), NullReferenceException);
}

TEST_F(Hotpots, RandomBattleItemFinishesAfterItsCookingTime) {
    Defs({{"hp.nine", Def(RareValue::Normal, 1, 9)}});
    PlatformRandom rnd(21);
    // With the last argument false the item finishes after exactly the definition's cooking time;
    // with true the time is drawn at random.
    auto fixed = HotpotBattleItem::CreateRandomHotpot(rnd, Now, false);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->Hotpot, "hp.nine");
    EXPECT_TRUE(fixed->HasFinishTime);
    EXPECT_EQ(fixed->FinishTime, Now + TimeSpan(0, 0, 9));
    EXPECT_FALSE(fixed->IsCookingHotpot);
    EXPECT_EQ(fixed->Index, 0);
    // The cooking time goes into FinishTime alone; Duration stays 0 in a random battle item.
    EXPECT_EQ(fixed->Duration, 0);
    // From half the time up to all of it without rates; four fifths with rates.
    std::set<int64_t> without, with;
    // Ticks are divided down to whole seconds so the results can be collected in sets. With 400
    // draws each possible second is practically certain to appear, so the exact comparison catches
    // a value that is missing as well as one too many.
    for (int i = 0; i < 400; ++i) {
        without.insert((HotpotBattleItem::CreateRandomHotpot(rnd, Now, true)->FinishTime - Now).Ticks() /
                       TimeSpan::TicksPerSecond);
        with.insert((HotpotBattleItem::CreateRandomHotpot(rnd, Rates(1, 0, 0, 0), Now, true)->FinishTime - Now).Ticks() /
                    TimeSpan::TicksPerSecond);
    }
    EXPECT_EQ(without, (std::set<int64_t>{4, 5, 6, 7}));
    EXPECT_EQ(with, (std::set<int64_t>{7, 8}));
    TimeScale(2.0f);
    // 9 seconds divided by 2 is 4.5, cut to 4.
    EXPECT_EQ(HotpotBattleItem::CreateRandomHotpot(rnd, Now, false)->FinishTime, Now + TimeSpan(0, 0, 4));
}

// A stored slot is taken when it has a hotpot and is not protected. A cooking slot must have a
// hotpot, its protection must have ended before now, and its finish must still be ahead. Both
// limits are strict: "guarded", protected until exactly now, and "done", finished exactly now, are
// left out.
TEST_F(Hotpots, SlotsConvertToBattleItemsStoredFirst) {
    auto stored = [](HotpotSlotStates state, const char* key, bool protection, int32_t duration) {
        auto slot = std::make_shared<HotpotSlotItem>();
        slot->State = state;
        slot->Hotpot = String(key);
        slot->Protection = protection;
        slot->Duration = duration;
        return slot;
    };
    auto cooking = [](CookingSlotStates state, const char* key, DateTime protectionEnd, DateTime finish) {
        auto slot = std::make_shared<CookingSlotItem>();
        slot->State = state;
        slot->Hotpot = String(key);
        slot->ProtectionFinishTime = protectionEnd;
        slot->FinishTime = finish;
        return slot;
    };
    const TimeSpan minute(0, 1, 0);
    // The conversion is a template that reads these two members by name, so a plain local struct
    // will do in place of full player data.
    struct Data {
        std::vector<std::shared_ptr<HotpotSlotItem>> HotpotSlots;
        std::vector<std::shared_ptr<CookingSlotItem>> CookingSlots;
    } data;
    data.HotpotSlots = {nullptr, stored(HotpotSlotStates::HasHotpot, "protected", true, 5),
                        stored(HotpotSlotStates::HasHotpot, "stored", false, 50),
                        stored(HotpotSlotStates::HotpotLost, "lost", false, 5)};
    data.CookingSlots = {cooking(CookingSlotStates::HasHotPot, "guarded", Now, Now + minute),
                         cooking(CookingSlotStates::HasHotPot, "done", Now - minute, Now),
                         cooking(CookingSlotStates::HasHotPot, "cooking", Now - minute, Now + minute),
                         cooking(CookingSlotStates::Empty, "empty", Now - minute, Now + minute), nullptr};
    auto items = HotpotBattleItem::ConvertFromGameData(data, Now);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Hotpot, "stored");
    EXPECT_FALSE(items[0]->IsCookingHotpot);
    // The index is the position in the source list, not in the result. Null and rejected slots
    // count too, so both items have index 2: each has two entries before it in its own list.
    EXPECT_EQ(items[0]->Index, 2);
    // Stored items carry a duration and no finish time, cooking items the reverse, so
    // HasFinishTime tells which of the two fields means something.
    EXPECT_FALSE(items[0]->HasFinishTime);
    EXPECT_EQ(items[0]->Duration, 50);
    EXPECT_EQ(items[1]->Hotpot, "cooking");
    EXPECT_TRUE(items[1]->IsCookingHotpot);
    EXPECT_EQ(items[1]->Index, 2);
    EXPECT_TRUE(items[1]->HasFinishTime);
    EXPECT_EQ(items[1]->FinishTime, Now + minute);
    EXPECT_EQ(items[1]->Duration, 0);
    EXPECT_TRUE(HotpotBattleItem::ConvertFromSlots({}, {}, Now).empty());
}

TEST_F(Hotpots, CookingItemMeasuresItsRestOnTheClock) {
    auto clock = std::make_shared<ManualClock>(Now);
    // Must come before the item is built, because its constructor measures the rest against this
    // clock and not against a time passed in.
    Clock::SetForTests(clock);
    CookingSlotItem slot;
    slot.Hotpot = String("hp");
    slot.FinishTime = Now + TimeSpan::FromMilliseconds(90900);
    HotpotBattleItem item(slot, 3);
    EXPECT_TRUE(item.IsCookingHotpot);
    EXPECT_EQ(item.Index, 3);
    EXPECT_TRUE(item.HasFinishTime);
    EXPECT_EQ(item.FinishTime, slot.FinishTime);
    // 90.9 seconds are left, cut to 90.
    EXPECT_EQ(item.Duration, 90);
    clock->Advance(TimeSpan(0, 2, 0));
    // The clock now stands about 29 seconds past the finish, and the rest is held at 0 instead of
    // going negative.
    EXPECT_EQ(HotpotBattleItem(slot, 0).Duration, 0);
}

// An item whose key is unset or leads to a record of another class still answers Normal, so that
// rarity alone does not show that a definition was found; only the object look-up does.
TEST_F(Hotpots, LookupsAndRarityOfAnItem) {
    Defs({{"hp.epic", Def(RareValue::Epic, 1)}});
    Store({{"not.hotpot", {std::make_shared<RewardPoolEx>()}}});
    HotpotBattleItem item;
    EXPECT_EQ(item.GetRare(), RareValue::Normal);
    EXPECT_EQ(item.GetHotpotObject(), nullptr);
    item.Hotpot = String("hp.epic");
    EXPECT_EQ(item.GetRare(), RareValue::Epic);
    item.Hotpot = String("not.hotpot");
    EXPECT_EQ(item.GetHotpotObject(), nullptr);
    EXPECT_EQ(item.GetRare(), RareValue::Normal);
    HotpotSlotItem slot;
    slot.Hotpot = String("hp.epic");
    EXPECT_TRUE(slot.GetHotpotObject());
    CookingSlotItem cooking;
    EXPECT_EQ(cooking.GetHotpotObject(), nullptr);
}

// At a rate of 60 a diamond covers 60 seconds and each begun diamond is charged in full: 1 second
// costs 1, and 121 seconds are a little over 2, so 3. The rest is first cut to whole seconds,
// which makes 900 milliseconds free, and a finish in the past costs 0.
TEST_F(Hotpots, RestOfACookingCostsWholeDiamonds) {
    auto shop = std::make_shared<ShopConfig>();
    shop->DiamondTimeRate = 60.0f;
    ShopConfig::Default(shop);
    CookingSlotItem slot;
    slot.FinishTime = Now + TimeSpan(0, 0, 1);
    EXPECT_EQ(slot.ConvertDiamondFromRestTime(Now), 1);
    slot.FinishTime = Now + TimeSpan::FromMilliseconds(900);
    EXPECT_EQ(slot.ConvertDiamondFromRestTime(Now), 0);
    slot.FinishTime = Now + TimeSpan(0, 0, 121);
    EXPECT_EQ(slot.ConvertDiamondFromRestTime(Now), 3);
    slot.FinishTime = Now - TimeSpan(0, 5, 0);
    EXPECT_EQ(slot.ConvertDiamondFromRestTime(Now), 0);
}
