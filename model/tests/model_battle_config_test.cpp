// Battle and match configuration: rank bands and their look-ups, the rank won
// by level gap, defaults, fake names and value-curve look-ups.
#include <string>

#include "framework/core/helpers/RandomHelper.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/MatchConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;
using Tessil::Helpers::PlatformRandom;

namespace {

class BattleConfigs : public ModelTest {
protected:
    // The match default is static and the base fixture resets just the battle one, so it is
    // cleared here; a default set by one test would otherwise still answer in the next.
    void TearDown() override {
        MatchConfig::Default(nullptr);
        ModelTest::TearDown();
    }
};

std::shared_ptr<RankConfig> Band(int32_t rank) {
    auto band = std::make_shared<RankConfig>();
    band->Rank = rank;
    return band;
}

// The position in the list is the level gap, so Curve({10, 20, 30}) gives 10 at gap 0 and 30 at
// gap 2.
std::shared_ptr<ValueLevelUpInfo> Curve(std::vector<float> values) {
    auto curve = std::make_shared<ValueLevelUpInfo>();
    curve->LevelUps = std::move(values);
    return curve;
}

std::shared_ptr<BattleStarConfig> StarWithRankRate(float rate) {
    auto star = std::make_shared<BattleStarConfig>();
    star->RankRate = rate;
    return star;
}

// Bands of 0, 100 and 500, given in another order.
struct Bands {
    // The bands are shared with the configuration, so a test can change or inspect one through
    // these handles and the look-ups see the same object.
    std::shared_ptr<RankConfig> b0 = Band(0), b100 = Band(100), b500 = Band(500);
    BattleConfig config;
    Bands() {
        config.RankConfigs = {b500, b0, b100};
        // Must follow the assignment of the list: the look-ups read the bands built here and not
        // RankConfigs itself.
        config.CreateCache();
    }
};

}  // namespace

// The index counts bands in ascending rank, whatever order the list had. A rank belongs to the
// highest band not above it: 499 is at least 100 but below 500, so it gives index 1. Below the
// lowest band the index is -1, yet the look-up still returns a band, the highest one.
TEST_F(BattleConfigs, RankBandsCoverFromTheirRankToTheNext) {
    Bands b;
    // The last case is written as -2147483647 - 1 because 2147483648 does not fit an int32_t;
    // together with 2147483647 it covers both ends of the range.
    const struct {
        int32_t rank;
        int32_t index;
        int band;
    } cases[] = {{0, 0, 0},       {99, 0, 0},   {100, 1, 100}, {499, 1, 100},
                 {500, 2, 500},   {2147483647, 2, 500},
                 {-1, -1, 500},   {-2147483647 - 1, -1, 500}};
    for (const auto& c : cases) {
        EXPECT_EQ(b.config.GetRankIndex(c.rank), c.index) << c.rank;
        auto band = b.config.GetRankConfig(c.rank);
        ASSERT_TRUE(band) << c.rank;
        EXPECT_EQ(band->Rank, c.band) << c.rank;
    }
}

// The highest band is its own next, so 600 gives 500 twice. A rank below the lowest band, such as
// -5, is paired with the highest band, and its next is the lowest, as if index -1 were followed by
// index 0.
TEST_F(BattleConfigs, FindRankConfigAndNext) {
    Bands b;
    const struct {
        int32_t rank;
        int band, next;
    } cases[] = {{150, 100, 500}, {0, 0, 100}, {600, 500, 500}, {-5, 500, 0}};
    for (const auto& c : cases) {
        std::shared_ptr<RankConfig> band, next;
        ASSERT_TRUE(b.config.FindRankConfigAndNext(c.rank, band, next)) << c.rank;
        EXPECT_EQ(band->Rank, c.band) << c.rank;
        EXPECT_EQ(next->Rank, c.next) << c.rank;
    }
    BattleConfig empty;
    empty.CreateCache();
    // Both start out set, so the null checks below prove that a failed search clears its outputs
    // and does not merely leave them alone.
    auto band = Band(1), next = Band(2);
    EXPECT_FALSE(empty.FindRankConfigAndNext(5, band, next));
    EXPECT_EQ(band, nullptr);
    EXPECT_EQ(next, nullptr);
}

TEST_F(BattleConfigs, BandsExistOnlyAfterCreateCache) {
    BattleConfig config;
    config.RankConfigs = {Band(0), Band(100)};
    // Index 0 is also the answer when no bands were built, so an index of 0 alone does not prove
    // that a band exists; the null configuration on the next line tells the two apart.
    EXPECT_EQ(config.GetRankIndex(150), 0);
    EXPECT_EQ(config.GetRankConfig(150), nullptr);
    config.CreateCache();
    EXPECT_EQ(config.GetRankIndex(150), 1);
    // A copy, or a record read back, carries no bands until it builds them.
    auto copy = ObjectType::Clone(std::make_shared<BattleConfig>(config), std::shared_ptr<BattleConfig>(), false);
    EXPECT_EQ(copy->RankConfigs.size(), 2u);
    EXPECT_EQ(copy->GetRankConfig(150), nullptr);
    auto read = RoundTrip(Value(copy), Encoding::Binary).ObjectAs<BattleConfig>();
    // With bands built, 150 would give index 1, so 0 shows that reading the record back did not
    // build them.
    EXPECT_EQ(read->GetRankIndex(150), 0);
    // Rebuilding follows the current list.
    config.RankConfigs = {Band(10)};
    config.CreateCache();
    EXPECT_EQ(config.GetRankIndex(150), 0);
    // The only band now starts at 10, so 5 lies below it. Had the old band of 0 survived the
    // rebuild, this would be 0.
    EXPECT_EQ(config.GetRankIndex(5), -1);
}

TEST_F(BattleConfigs, DuplicateRankStopsTheRebuild) {
    BattleConfig config;
    // The null entry is passed over without an error. The rebuild stops at the second 100 and
    // never reaches 500, which is why 600 falls into the band of 100 further down.
    config.RankConfigs = {Band(0), Band(100), nullptr, Band(100), Band(500)};
    try {
        config.CreateCache();
        FAIL() << "a rank given twice built";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Low value exist : 100");
    }
    // The bands added before the duplicate stay.
    EXPECT_EQ(config.GetRankIndex(600), 1);
    EXPECT_EQ(config.GetRankConfig(600)->Rank, 100);
}

TEST_F(BattleConfigs, CreateCacheEmptiesTheBandsLevelCaches) {
    Bands b;
    // A single level makes the draw certain, whatever the seed. The band names no chapter, so the
    // rebuild has nothing to refill it with.
    b.b100->LevelCaches = {String("Level.A")};
    b.b100->LevelHashes = {String("Level.A")};
    PlatformRandom rnd(1);
    EXPECT_EQ(b.config.GetRandomLevel(150, rnd), "Level.A");
    b.config.CreateCache();
    EXPECT_TRUE(b.b100->LevelCaches.empty());
    EXPECT_TRUE(b.config.GetRandomLevel(150, rnd).IsNull());
    BattleConfig empty;
    EXPECT_TRUE(empty.GetRandomLevel(150, rnd).IsNull());
}

// What a defence set-up draws from and offers: each band's challenge chapter's
// levels, refilled on every rebuild.
TEST_F(BattleConfigs, CreateCacheFillsEachBandWithItsChaptersLevels) {
    auto first = std::make_shared<ChallengeChapterInfo>();
    auto last = std::make_shared<ChallengeChapterInfo>();
    auto level = [](const char* chapter) {
        auto challenge = std::make_shared<LevelChallengeInfo>();
        challenge->Chapter = String(chapter);
        return challenge;
    };
    // L2 is stored before L1 so that the expected lists show the order of storing, which a sort by
    // key would turn round.
    Store({{"C.First", {first}}, {"C.Last", {last}}, {"L2", {level("C.First")}}, {"L1", {level("C.First")}},
           {"L3", {level("C.Last")}}});
    // Has to run after the rows are stored and before the bands are rebuilt, since a band takes
    // its levels from its chapter.
    ChallengeChapterInfo::CreateCache();
    Bands b;
    b.b0->Chapter = String("C.First");
    b.b100->Chapter = String("C.Missing");  // names no chapter
    b.b500->Chapter = String("C.Last");
    // Left-over levels in the band whose chapter cannot be found: the rebuild must drop them even
    // though it has nothing to put in their place.
    b.b100->LevelCaches = {String("Stale")};
    b.b100->LevelHashes = {String("Stale")};
    for (int round = 0; round < 2; ++round) {
        b.config.CreateCache();
        EXPECT_EQ(b.b0->GetLevels(), (std::vector<String>{String("L2"), String("L1")})) << round;
        EXPECT_EQ(b.b0->LevelHashes.size(), 2u) << "a rebuild adds nothing twice";
        EXPECT_TRUE(b.b0->ContainsLevel(String("L1")));
        EXPECT_FALSE(b.b0->ContainsLevel(String("L3")));
        EXPECT_TRUE(b.b100->GetLevels().empty());
        EXPECT_FALSE(b.b100->ContainsLevel(String("Stale")));
        EXPECT_EQ(b.b500->GetLevels(), std::vector<String>{String("L3")});
    }
    EXPECT_EQ(b.b0->ToString(), "RankConfig LevelCount : 2");
    PlatformRandom rnd(3);
    // Rank 700 lies in the band of 500, which holds L3 alone, so the draw has one possible result;
    // 150 lies in the band left empty.
    EXPECT_EQ(b.config.GetRandomLevel(700, rnd), "L3");
    EXPECT_TRUE(b.config.GetRandomLevel(150, rnd).IsNull());
}

TEST_F(BattleConfigs, ABandAddsALevelOnceAndNoEmptyKey) {
    RankConfig band;
    // The empty key and the second A are ignored, as is the null string added next. The list keeps
    // the order of first adding, and the hash set must stay the same size as the list.
    for (const char* key : {"A", "", "B", "A"}) band.AddLevel(String(key));
    band.AddLevel(String());
    EXPECT_EQ(band.GetLevels(), (std::vector<String>{String("A"), String("B")}));
    EXPECT_EQ(band.LevelHashes.size(), 2u);
    // Without a chapter nothing is added.
    band.AddChapterLevels();
    EXPECT_EQ(band.GetLevels().size(), 2u);
}

// The gap is the opponent's level minus one's own. Zero or more reads the up curve at the gap,
// less than zero reads the down curve at the gap's size. The value is multiplied by the star's
// rate, with stars outside 1 to 3 leaving it as it is, and the product is cut toward zero: 10
// against 12 with two stars is -2.7 times 1.5, -4.05, so -4.
TEST_F(BattleConfigs, RankWonFollowsTheLevelGapAndStars) {
    Store({{"curve.up", {Curve({10.0f, 20.0f, 30.0f})}}, {"curve.down", {Curve({-1.0f, -2.0f, -2.7f, -5.0f})}}});
    BattleConfig config;
    config.RankAddLevelUp = String("curve.up");
    config.RankAddLevelDown = String("curve.down");
    config.Star1Config = StarWithRankRate(0.5f);
    config.Star2Config = StarWithRankRate(1.5f);
    config.Star3Config = StarWithRankRate(2.0f);
    const struct {
        int32_t opponent, mine, star, rank;
    } cases[] = {
        {10, 12, 2, -4},   // down curve at 2 (-2.7) times 1.5: -4.05
        {12, 12, 3, 20},   // up curve at 0
        {13, 12, 1, 10},   // up curve at 1 (20) times 0.5
        {12, 12, 0, 10},   // no star multiplier
        {12, 12, 4, 10},
        {10, 12, 0, -2},   // -2.7 cut toward zero
        {40, 12, 3, 60},   // past the curve's end: its last value
        {12, 40, -1, -5},
        {2147483647, -2147483647 - 1, 1, 15},  // the widest gap stays an index
    };
    for (const auto& c : cases)
        EXPECT_EQ(config.GetRankWin(c.opponent, c.mine, c.star), c.rank) << c.opponent << " " << c.mine << " " << c.star;
}

// A star from 1 to 3 without a record counts as rate 0, unlike star 0, which applies no rate. The
// check with star 0 therefore gets its zero from the missing down curve alone.
TEST_F(BattleConfigs, RankWonCountsAMissingCurveOrStarAsZero) {
    Store({{"curve.up", {Curve({10.0f})}}});
    BattleConfig config;
    config.RankAddLevelUp = String("curve.up");
    config.RankAddLevelDown = String("curve.none");
    config.Star1Config = StarWithRankRate(3.0f);
    EXPECT_EQ(config.GetRankWin(5, 5, 1), 30);
    EXPECT_EQ(config.GetRankWin(5, 5, 2), 0);  // no two-star record
    EXPECT_EQ(config.GetRankWin(4, 5, 1), 0);  // no down curve
    EXPECT_EQ(config.GetRankWin(4, 5, 0), 0);
    config.RankAddLevelUp = String();
    EXPECT_EQ(config.GetRankWin(5, 5, 1), 0);
}

// A look-up gives null for an unset key, an empty key, a key nothing is stored under and a record
// of another class; band.a exists but holds a rank band, not a curve.
TEST_F(BattleConfigs, CurveLookupsCheckKeyAndType) {
    Store({{"curve.a", {Curve({1.0f})}}, {"band.a", {Band(3)}}});
    BattleConfig config;
    EXPECT_EQ(config.GetCoreRateConfigObject(), nullptr);
    config.CoreRateConfig = String("");
    EXPECT_EQ(config.GetCoreRateConfigObject(), nullptr);
    config.GoldLevelOffsetDown = String("curve.a");
    config.RingLevelOffsetUp = String("band.a");
    EXPECT_TRUE(config.GetGoldLevelOffsetDownObject());
    EXPECT_EQ(config.GetRingLevelOffsetUpObject(), nullptr);
    MatchConfig match;
    match.NpcScoreRateDown = String("curve.a");
    match.RefreshingBattlePrices = String("nothing");
    EXPECT_TRUE(match.GetNpcScoreRateDownObject());
    EXPECT_EQ(match.GetRefreshingBattlePricesObject(), nullptr);
    EXPECT_EQ(match.GetNpcRankModRateUpObject(), nullptr);
}

TEST_F(BattleConfigs, DefaultsAreTheFirstStoredAndLookAgainWhileMissing) {
    // Asked before anything is stored, on purpose: the null found here must not be remembered, or
    // the look-ups after Store would still give null.
    EXPECT_EQ(BattleConfig::Default(), nullptr);
    EXPECT_EQ(MatchConfig::Default(), nullptr);
    auto battle = std::make_shared<BattleConfig>();
    auto match = std::make_shared<MatchConfig>();
    auto second = std::make_shared<MatchConfig>();
    Store({{"battle", {battle}}, {"match.1", {match}}, {"match.2", {second}}});
    EXPECT_EQ(BattleConfig::Default(), battle);
    EXPECT_EQ(MatchConfig::Default(), match);
    auto replacement = std::make_shared<MatchConfig>();
    // A default set by hand wins over the stored records, although match.1 is still in storage.
    MatchConfig::Default(replacement);
    EXPECT_EQ(MatchConfig::Default(), replacement);
    EXPECT_TRUE(MatchConfig::Option_ShowNpcSuffix);
}

TEST_F(BattleConfigs, FakePlayerNamesAreUnpaddedNumbers) {
    PlatformRandom rnd(4);
    for (int i = 0; i < 500; ++i) {
        // Copying the generator copies its state, so the probe draws the very number the name is
        // about to use without moving rnd on.
        PlatformRandom probe = rnd;
        const int32_t drawn = probe.Next(0, 10000);
        const std::string name = MatchConfig::GetRandomFakePlayerName(rnd);
        EXPECT_EQ(name, std::to_string(drawn));
        ASSERT_FALSE(name.empty());
        // A drawn 7 must read "7" and not "0007"; only the number 0 itself may begin with a zero.
        // The upper bound 10000 is excluded, which keeps names within four digits.
        EXPECT_TRUE(name == "0" || name.front() != '0') << name;
        EXPECT_LE(name.size(), 4u);
    }
}
