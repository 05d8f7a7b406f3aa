// The reward ranges of chests and hotpots on small definitions: the minimum
// rule, the two folds, the pool lists' clamping, the hotpot sums and the gold
// rate (1.5, as the sample configuration has it).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "gui/viewmodels/tests/ViewModelTestSupport.h"

namespace Varnik::ClientModel::Testing {
namespace {

using Model::HotpotInfo;
using Model::HotpotTypes;
using Model::RareValue;
using Model::RewardPool;
using Model::RewardPoolCard;
using Model::RewardPoolEx;
using Model::RewardPoolExItem;
using Model::RewardPoolItem;
using Tessil::String;

// Leaves the other pairs at their default zeros, so gold is the one range an item from here can
// lift above zero.
std::shared_ptr<RewardPoolExItem> ExItem(int32_t goldMin, int32_t goldMax) {
    auto item = std::make_shared<RewardPoolExItem>();
    item->GoldMin = goldMin;
    item->GoldMax = goldMax;
    return item;
}

std::shared_ptr<RewardPoolEx> ExPool(std::vector<std::shared_ptr<RewardPoolExItem>> items) {
    auto pool = std::make_shared<RewardPoolEx>();
    pool->PoolItems = std::move(items);
    return pool;
}

std::shared_ptr<RewardPoolCard> Card(RareValue rare, int32_t min, int32_t max) {
    auto card = std::make_shared<RewardPoolCard>();
    card->Rare = rare;
    card->Min = min;
    card->Max = max;
    return card;
}

// The four lists hold keys of stored pools, not pools, with one entry per rank level. A list left
// out stays empty and adds zeros to the ranges.
std::shared_ptr<HotpotInfo> Hotpot(HotpotTypes type, RareValue rare, std::vector<String> a,
                                   std::vector<String> b = {}, std::vector<String> c = {},
                                   std::vector<String> d = {}) {
    auto info = std::make_shared<HotpotInfo>();
    info->Type = type;
    info->Rare = rare;
    info->PooledRewardsA = std::move(a);
    info->PooledRewardsB = std::move(b);
    info->PooledRewardsC = std::move(c);
    info->PooledRewardsD = std::move(d);
    return info;
}

// Gives each test its own configuration, installed as the default one. Tests keep changing it
// through `config` after SetUp and expect the next call to see the change.
class RewardRanges : public ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        config = std::make_shared<Model::TazenGameConfig>();
        config->HotpotGoldRate = 1.5f;
        Model::TazenGameConfig::Default(config);
    }
    std::shared_ptr<Model::TazenGameConfig> config;
};

// A range starts at 0, and a lower candidate replaces the minimum, but so does any candidate that
// meets a stored 0. The result therefore depends on the order of the items, and it is 0 when the
// last item's minimum is 0 and none is negative.
TEST_F(RewardRanges, AMinimumOfZeroCountsAsUnsetAndGivesWayToTheNextCandidate) {
    struct Case {
        const char* name;
        std::vector<int32_t> minima;
        int32_t goldMin;
    };
    // For 50, 0, 70 the minimum goes 0, 50, 0, 70: the 0 beats 50 as the lower value, then counts
    // as unset when 70 arrives. For 70, 50, 60 no zero interferes, and the true least, 50, stays.
    const Case cases[] = {
        {"50 then 0", {50, 0}, 0},
        {"0 then 50", {0, 50}, 50},
        {"50, 0, 70", {50, 0, 70}, 70},
        {"70, 50, 60", {70, 50, 60}, 50},
    };
    // The same minima go through the extended and the plain fold, which are separate overloads, so
    // a change to the rule in one of them alone shows up here.
    for (const auto& c : cases) {
        std::vector<std::shared_ptr<RewardPoolExItem>> exItems;
        auto plain = std::make_shared<RewardPool>();
        for (int32_t m : c.minima) {
            exItems.push_back(ExItem(m, m + 10));
            auto item = std::make_shared<RewardPoolItem>();
            item->GoldMin = m;
            item->GoldMax = m + 10;
            plain->PoolItems.push_back(item);
        }
        EXPECT_EQ(RewardAssessmentVo::Create(ExPool(exItems))->GoldMin, c.goldMin) << c.name;
        EXPECT_EQ(RewardAssessmentVo::Create(plain)->GoldMin, c.goldMin) << c.name;
    }
}

TEST_F(RewardRanges, TheExtendedFoldGathersEveryPairAndSkipsAbsentItems) {
    auto a = std::make_shared<RewardPoolExItem>();
    // PetCardCount is a single number but feeds both ends of the card pair: 3 here and 5 in b give
    // 3 to 5. The PetCardMin fields work alike, so R with 2 and then 1 gives 1 to 2.
    a->HotpotMin = 1, a->HotpotMax = 2, a->PetCardCount = 3, a->GoldMin = 10, a->GoldMax = 20;
    a->RingMin = 4, a->RingMax = 5, a->VitalityMin = 6, a->VitalityMax = 7, a->ExperienceMin = 8;
    a->ExperienceMax = 9, a->DiamondMin = 11, a->DiamondMax = 12, a->PetCardMinR = 2, a->PetCardMinSR = 1;
    // This 0 is followed by b's 4. The stored 0 gives way, so both ends of the SSR pair come out
    // as 4.
    a->PetCardMinSSR = 0;
    auto b = std::make_shared<RewardPoolExItem>();
    b->HotpotMin = 3, b->HotpotMax = 1, b->PetCardCount = 5, b->GoldMin = 5, b->GoldMax = 30;
    b->PetCardMinR = 1, b->PetCardMinSSR = 4, b->ExperienceMin = 9, b->ExperienceMax = 3;
    // The absent item stands between the two others, so a fold that stopped there instead of going
    // on would miss b's gold of 5 to 30.
    const auto vo = RewardAssessmentVo::Create(ExPool({a, nullptr, b}));
    // One flat list lets a single comparison cover all the pairs. The order must match `expected`
    // entry by entry, minimum before maximum.
    const std::vector<int32_t> got = {vo->HotpotMin,    vo->HotpotMax,    vo->CardMin,     vo->CardMax,
                                      vo->GoldMin,      vo->GoldMax,      vo->RingMin,     vo->RingMax,
                                      vo->VitalityMin,  vo->VitalityMax,  vo->ExperienceMin, vo->ExperienceMax,
                                      vo->DiamondMin,   vo->DiamondMax,   vo->RCardMin,    vo->RCardMax,
                                      vo->SRCardMin,    vo->SRCardMax,    vo->SSRCardMin,  vo->SSRCardMax};
    // b's zero ring, vitality and diamond minima replace a's (0 is never kept as a minimum it then beats).
    const std::vector<int32_t> expected = {1, 2, 3, 5, 5, 30, 0, 5, 0, 7, 8, 9, 0, 12, 1, 2, 0, 1, 4, 4};
    EXPECT_EQ(got, expected);
    // An absent pool gives a record of zeros, not a null result. The pointers are typed because a
    // bare nullptr would not say which overload is meant.
    EXPECT_EQ(RewardAssessmentVo::Create(std::shared_ptr<RewardPoolEx>())->GoldMax, 0);
    EXPECT_EQ(RewardAssessmentVo::Create(std::shared_ptr<RewardPool>())->GoldMax, 0);
}

// Gold and the card pair fold item by item, but the R, SR and SSR pairs are worked out over all
// cards first and then assigned. A rarity without an entry is not assigned at all.
TEST_F(RewardRanges, ThePlainFoldSetsTheRaritiesOutrightAfterAllItems) {
    auto first = std::make_shared<RewardPoolItem>();
    first->Cards = {Card(RareValue::Normal, 2, 4), nullptr, Card(RareValue::Rare, 3, 3)};
    auto second = std::make_shared<RewardPoolItem>();
    second->Cards = {Card(RareValue::Normal, 1, 6), Card(RareValue::Rare, 2, 5), Card(RareValue::Legend, 1, 1)};
    auto pool = std::make_shared<RewardPool>();
    pool->PoolItems = {first, nullptr, second};

    // Earlier folds leave values the plain fold replaces or keeps.
    auto vo = std::make_shared<RewardAssessmentVo>();
    // RCardMax starts at 9, above the Max of both Rare entries, so an accumulating fold would keep
    // the 9. Just an outright assignment can bring it down to 5.
    vo->RCardMin = 9, vo->RCardMax = 9, vo->SRCardMin = 7, vo->SRCardMax = 8;
    // Values other than zero, so that the zeros expected below prove a reset and not merely an
    // untouched field.
    vo->ExperienceMin = 5, vo->ExperienceMax = 50;
    vo->SetupRewardPoolInfo(pool);
    EXPECT_EQ(vo->CardMin, 1);  // Normal entries count in the card pair
    EXPECT_EQ(vo->CardMax, 6);
    EXPECT_EQ(vo->RCardMin, 2);  // outright: the least Min and the greatest Max of the Rare entries
    EXPECT_EQ(vo->RCardMax, 5);
    EXPECT_EQ(vo->SRCardMin, 7);  // no Epic entry: kept
    EXPECT_EQ(vo->SRCardMax, 8);
    // Rare entries fill the R pair, Epic the SR pair and Legend the SSR pair. The single Legend
    // entry supplies both ends.
    EXPECT_EQ(vo->SSRCardMin, 1);
    EXPECT_EQ(vo->SSRCardMax, 1);
    EXPECT_EQ(vo->ExperienceMin, 0);  // a plain pool gives no experience
    EXPECT_EQ(vo->ExperienceMax, 0);

    // Create starts from a new record, so the SR pair that was kept above is zero here, while the
    // card pair comes out the same.
    const auto fresh = RewardAssessmentVo::Create(pool);
    EXPECT_EQ(fresh->SRCardMin, 0);
    EXPECT_EQ(fresh->SRCardMax, 0);
    EXPECT_EQ(fresh->CardMin, 1);
    EXPECT_EQ(fresh->CardMax, 6);
}

// These indices are what CreateHotpot takes as its first argument, so 1 asks for a Rare hotpot. An
// index outside 0 to 3 must give Normal and not fail.
TEST_F(RewardRanges, QualityIndicesNameTheFourRaritiesAndAnythingElseIsNormal) {
    struct Case {
        int32_t index;
        RareValue rare;
    };
    const Case cases[] = {{0, RareValue::Normal}, {1, RareValue::Rare}, {2, RareValue::Epic}, {3, RareValue::Legend},
                          {4, RareValue::Normal}, {-1, RareValue::Normal}, {INT32_MIN, RareValue::Normal}};
    for (const auto& c : cases) EXPECT_EQ(RewardAssessmentVo::GetHotpotRare(c.index), c.rare) << c.index;
}

// Rank level n picks entry n - 1 of each list, clamped to that list's own length. Level 99 thus
// takes the third pool of A but the first of B.
TEST_F(RewardRanges, RankLevelsPickAPoolClampedToEachListAndTheFourPoolsAdd) {
    VarnikModelTest::Store({
        {"Lv1", {ExPool({ExItem(10, 10)})}},
        {"Lv2", {ExPool({ExItem(20, 20)})}},
        {"Lv3", {ExPool({ExItem(30, 30)})}},
        {"B", {ExPool({ExItem(1, 2)})}},
        {"Hotpot_Ring_R", {Hotpot(HotpotTypes::Ring, RareValue::Rare, {String("Lv1"), String("Lv2"), String("Lv3")},
                                  {String("B")}, {}, {String("NoSuchPool")})}},
    });
    // Runs after the store is filled and before the first CreateHotpot. The other tests that store
    // hotpots keep the same order.
    HotpotInfo::CreateCache();
    // A rate of 1 lets the sums be read directly. At the fixture's 1.5, level 1 would give 11 x
    // 1.5 = 16.5, cut to 16.
    config->HotpotGoldRate = 1.0f;
    struct Case {
        int32_t rankLV;
        int32_t goldMin;
    };
    // A, then B (one pool for every level); C empty and D naming nothing add zeros.
    const Case cases[] = {{1, 11}, {2, 21}, {3, 31}, {99, 31}, {0, 11}, {-5, 11}, {INT32_MIN, 11}};
    for (const auto& c : cases) {
        const auto vo = RewardAssessmentVo::CreateHotpot(1, c.rankLV, HotpotTypes::Ring);
        EXPECT_EQ(vo->GoldMin, c.goldMin) << c.rankLV;
        // The pools in A have equal ends and B runs from 1 to 2, so the sum is one wide at each
        // level.
        EXPECT_EQ(vo->GoldMax, c.goldMin + 1) << c.rankLV;
    }
    // No definition of that type, or of that rarity: zeros.
    const auto none = RewardAssessmentVo::CreateHotpot(1, 1, HotpotTypes::Vitality);
    EXPECT_EQ(none->GoldMin, 0);
    EXPECT_EQ(none->GoldMax, 0);
    EXPECT_EQ(RewardAssessmentVo::CreateHotpot(2, 1, HotpotTypes::Ring)->GoldMax, 0);
    // The record form reads Quality as the rarity.
    auto detail = std::make_shared<HotpotDetailVo>();
    detail->Quality = 1;
    detail->RankLV = 2;
    detail->Type = HotpotTypes::Ring;
    EXPECT_EQ(RewardAssessmentVo::CreateHotpot(detail)->GoldMin, 21);
    // An absent record throws, unlike an absent pool, which gives zeros.
    EXPECT_THROW(RewardAssessmentVo::CreateHotpot(std::shared_ptr<HotpotDetailVo>()), Tessil::NullReferenceException);
}

TEST_F(RewardRanges, HotpotGoldIsScaledOnceAfterSumming) {
    auto gold = [](int32_t min, int32_t max) { return ExPool({ExItem(min, max)}); };
    // The All type sums the four kinds that hold Gold5. Big sits under Card and Strengthen, so
    // counting either would give at least (20 + 1000) x 1.5 = 1530. Counting the Gold kind as well
    // would give 35 x 1.5 = 52.5, cut to 52.
    VarnikModelTest::Store({
        {"Gold15", {gold(15, 21)}},
        {"Gold5", {gold(5, 5)}},
        {"Big", {gold(1000, 1000)}},
        {"Hotpot_Gold", {Hotpot(HotpotTypes::Gold, RareValue::Normal, {String("Gold15")})}},
        {"Hotpot_Ring", {Hotpot(HotpotTypes::Ring, RareValue::Normal, {String("Gold5")})}},
        {"Hotpot_Vitality", {Hotpot(HotpotTypes::Vitality, RareValue::Normal, {String("Gold5")})}},
        {"Hotpot_Experience", {Hotpot(HotpotTypes::Experience, RareValue::Normal, {String("Gold5")})}},
        {"Hotpot_Diamond", {Hotpot(HotpotTypes::Diamond, RareValue::Normal, {String("Gold5")})}},
        {"Hotpot_Card", {Hotpot(HotpotTypes::Card, RareValue::Normal, {String("Big")})}},
        {"Hotpot_Strengthen", {Hotpot(HotpotTypes::Strengthen, RareValue::Normal, {String("Big")})}},
    });
    HotpotInfo::CreateCache();
    const auto one = RewardAssessmentVo::CreateHotpot(0, 1, HotpotTypes::Gold);
    EXPECT_EQ(one->GoldMin, 22);  // 15 x 1.5 = 22.5, truncated
    // 21 x 1.5 = 31.5, also cut towards zero.
    EXPECT_EQ(one->GoldMax, 31);
    // Ring, vitality, experience and diamond: 4 x 5 = 20, then x 1.5 (not 4 x 7).
    const auto all = RewardAssessmentVo::CreateHotpot(0, 1, HotpotTypes::All);
    EXPECT_EQ(all->GoldMin, 30);
    EXPECT_EQ(all->GoldMax, 30);
    EXPECT_EQ(RewardAssessmentVo::CreateHotpotAll(0, 1)->GoldMin, 30);
}

// Converting a float outside the range of int32_t is undefined in C++, as is converting NaN. The
// product must therefore be limited before the cast, and NaN needs a result of its own, which is
// 0.
TEST_F(RewardRanges, TheGoldRateIsDataAndTheProductSaturates) {
    VarnikModelTest::Store({
        {"Pool", {ExPool({ExItem(-15, 2000000000)})}},
        {"Hotpot_Gold", {Hotpot(HotpotTypes::Gold, RareValue::Normal, {String("Pool")})}},
    });
    HotpotInfo::CreateCache();
    struct Case {
        const char* name;
        float rate;
        int32_t goldMin, goldMax;
    };
    // With 1.5, -15 becomes -22.5 and is cut towards zero to -22, while 2000000000 becomes
    // 3000000000 and stops at INT32_MAX. The rate of -1e30 flips both signs, and the ends are not
    // put back in order: the minimum ends up as the greatest value.
    const Case cases[] = {
        {"1.5", 1.5f, -22, INT32_MAX},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 0, 0},
        {"infinity", std::numeric_limits<float>::infinity(), INT32_MIN, INT32_MAX},
        {"-1e30", -1e30f, INT32_MAX, INT32_MIN},
        {"0", 0.0f, 0, 0},
    };
    for (const auto& c : cases) {
        // The rate is changed without building the cache again, so it has to be read from the
        // configuration at each call.
        config->HotpotGoldRate = c.rate;
        const auto vo = RewardAssessmentVo::CreateHotpot(0, 1, HotpotTypes::Gold);
        EXPECT_EQ(vo->GoldMin, c.goldMin) << c.name;
        EXPECT_EQ(vo->GoldMax, c.goldMax) << c.name;
    }
}

// Add sums both ends of a range, minima included, and wraps where the gold scaling saturates.
// Plain signed overflow is undefined in C++, so the addition cannot be an ordinary int32_t sum.
TEST_F(RewardRanges, SumsWrapAt32Bits) {
    auto a = std::make_shared<RewardAssessmentVo>();
    a->GoldMax = INT32_MAX;
    a->CardMin = INT32_MIN;
    auto b = std::make_shared<RewardAssessmentVo>();
    b->GoldMax = 1;
    b->CardMin = -1;
    a->Add(b);
    // Adding an absent record changes nothing.
    a->Add(nullptr);
    EXPECT_EQ(a->GoldMax, INT32_MIN);
    EXPECT_EQ(a->CardMin, INT32_MAX);
}

// Ring chests read extended pools from a list, chosen by character level. The other chest types
// each read one plain pool named by their own key.
TEST_F(RewardRanges, ChestsFoldThePoolTheConfigurationNamesUnscaled) {
    auto plainPool = [](int32_t goldMin, int32_t goldMax) {
        auto item = std::make_shared<RewardPoolItem>();
        item->GoldMin = goldMin;
        item->GoldMax = goldMax;
        auto pool = std::make_shared<RewardPool>();
        pool->PoolItems = {item};
        return pool;
    };
    // The fixture's rate of 1.5 is still in force, so scaling the timer chest by mistake would
    // turn 15 into 22.
    VarnikModelTest::Store({
        {"TimerPool", {plainPool(15, 21)}},
        {"ChallengePool", {plainPool(2, 3)}},
        {"GoldPool", {plainPool(4, 5)}},
        {"LevelPool", {plainPool(6, 7)}},
        {"Ring1", {ExPool({ExItem(100, 200)})}},
        {"Ring2", {ExPool({ExItem(300, 400)})}},
    });
    config->TimerChestReward = String("TimerPool");
    config->ChallengeChestReward = String("ChallengePool");
    config->GoldChestReward = String("GoldPool");
    config->LevelChestReward = String("LevelPool");
    // Character level n picks entry n - 1, clamped to the list: levels 0 and 1 give Ring1, levels
    // 2 and 50 give Ring2.
    config->RingChestRewards = {String("Ring1"), String("Ring2")};
    using Model::ChestTypes;
    struct Case {
        ChestTypes type;
        int32_t charLevel;
        int32_t goldMin, goldMax;
    };
    // None and the cast number 77 both give zeros without failing.
    const Case cases[] = {
        {ChestTypes::Timer, 0, 15, 21},  // chest gold is not scaled
        {ChestTypes::Challenge, 0, 2, 3},
        {ChestTypes::GoldBuying, 0, 4, 5},
        {ChestTypes::Level, 0, 6, 7},
        {ChestTypes::Ring, 0, 100, 200},
        {ChestTypes::Ring, 1, 100, 200},
        {ChestTypes::Ring, 2, 300, 400},
        {ChestTypes::Ring, 50, 300, 400},
        {ChestTypes::None, 0, 0, 0},
        {static_cast<ChestTypes>(77), 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The 9 is constant and must not choose the ring pool. Clamped, it would pick Ring2 for
        // each ring case, but levels 0 and 1 expect Ring1.
        const auto vo = RewardAssessmentVo::CreateChest(c.type, 9, c.charLevel);
        EXPECT_EQ(vo->GoldMin, c.goldMin) << static_cast<int>(c.type) << " at " << c.charLevel;
        EXPECT_EQ(vo->GoldMax, c.goldMax) << static_cast<int>(c.type) << " at " << c.charLevel;
    }
    // The record form reads ChestType and CharacterLevel.
    auto detail = std::make_shared<ChestDetailVo>();
    detail->ChestType = ChestTypes::Ring;
    detail->CharacterLevel = 2;
    // Rank level 1 would point to Ring1 with 100, so the 300 below shows that the character level
    // decides.
    detail->RankLevel = 1;
    EXPECT_EQ(RewardAssessmentVo::CreateChest(detail)->GoldMin, 300);
    EXPECT_THROW(RewardAssessmentVo::CreateChest(std::shared_ptr<ChestDetailVo>()), Tessil::NullReferenceException);
    // A key naming no pool leaves zeros.
    config->TimerChestReward = String("Missing");
    EXPECT_EQ(RewardAssessmentVo::CreateChest(ChestTypes::Timer, 0, 0)->GoldMax, 0);
}

TEST_F(RewardRanges, WithoutTheConfigurationChestsAndHotpotGoldFailNamingIt) {
    // Undoes the installation done by SetUp. `config` still holds the object, but the code under
    // test looks it up through Default.
    Model::TazenGameConfig::Default(nullptr);
    // Passes when the call throws InvalidOperationException and its message names the missing
    // setting. `what` tells the calls apart if one of them returns normally.
    const auto expectNamed = [](auto&& call, const char* what) {
        try {
            call();
            ADD_FAILURE() << what << " did not fail";
        } catch (const Tessil::InvalidOperationException& e) {
            EXPECT_NE(e.Message().find("TazenGameConfig.Default"), std::string::npos) << e.Message();
        }
    };
    expectNamed([] { RewardAssessmentVo::CreateChest(Model::ChestTypes::Timer, 0, 0); }, "timer chest");
    expectNamed([] { RewardAssessmentVo::CreateChest(Model::ChestTypes::Ring, 0, 1); }, "ring chest");
    // No hotpot is stored here, yet the call must fail: the rate is needed even when there is
    // nothing to sum.
    expectNamed([] { RewardAssessmentVo::CreateHotpot(0, 1, HotpotTypes::Gold); }, "hotpot");
    expectNamed([] { RewardAssessmentVo::CreateHotpotAll(0, 1); }, "all hotpots");
    // A chest of no type reads no pool.
    EXPECT_EQ(RewardAssessmentVo::CreateChest(Model::ChestTypes::None, 0, 0)->GoldMin, 0);
}

}  // namespace
}  // namespace Varnik::ClientModel::Testing
