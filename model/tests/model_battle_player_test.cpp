// The player's battle record: losses over the notices, the hotpot-loss
// limit, the three defence picks with their draws, pet counts and the
// strengthening fix, and the removal of a grabbed hotpot.
#include <limits>
#include <string>

#include "framework/core/helpers/RandomHelper.h"
#include "model/battle/MatchConfig.h"
#include "model/battle/PlayerBattleData.h"
#include "model/definitions/PlayerConfig.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;
using Tessil::Helpers::PlatformRandom;

namespace {

::testing::AssertionResult TookDraws(PlatformRandom& rnd, PlatformRandom probe, int draws, int32_t bound) {
    // Replays the expected draws on a by-value copy. With 0 draws the bound plays no part and the
    // check says that rnd was not touched.
    for (int i = 0; i < draws; ++i) probe.Next(0, bound);
    // Reads one more value from rnd, so any probe copied earlier is out of step afterwards.
    if (rnd.NextDouble() == probe.NextDouble()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the generator did not take " << draws << " draw(s) below " << bound;
}

PlatformRandom DrawingNext(int32_t bound, int32_t value) {
    // Searches for a seed whose first draw fits and returns the generator before that draw. A
    // value outside 0 to bound - 1 would keep it searching without end.
    for (uint64_t seed = 1;; ++seed) {
        PlatformRandom rnd(seed);
        PlatformRandom probe = rnd;
        if (probe.Next(0, bound) == value) return rnd;
    }
}

// goldMod is signed from the player's side, so a loss is negative. The attached hotpot has no key,
// since the loss count asks only whether there is one.
std::shared_ptr<BattleNotifyItem> Notice(int32_t goldMod, bool withHotpot = false,
                                         BattleNotifyTypes type = BattleNotifyTypes::Defend) {
    auto n = std::make_shared<BattleNotifyItem>();
    n->GoldMod = goldMod;
    n->BattleType = type;
    if (withHotpot) n->Hotpot = std::make_shared<HotpotBattleItem>();
    return n;
}

std::vector<String> Keys(std::initializer_list<const char*> keys) {
    std::vector<String> out;
    for (const char* k : keys) out.emplace_back(k);
    return out;
}

std::shared_ptr<PlayerDefenseInfo> DefenseSetup(const char* level, int32_t towers) {
    auto s = std::make_shared<PlayerDefenseInfo>();
    s->Level = String(level);
    s->TowerCount = towers;
    return s;
}

class BattleData : public ModelTest {
protected:
    // Both configurations are static, and some tests begin by checking what happens without them,
    // so they must not survive from one test to the next.
    void TearDown() override {
        MatchConfig::Default(nullptr);
        PlayerConfig::Default(nullptr);
        ModelTest::TearDown();
    }
    // Sets how many of the best set-ups the elected pick draws among.
    static void Elected(int32_t count) {
        auto config = std::make_shared<MatchConfig>();
        config->PlayerDefenseLevelCountElected = count;
        MatchConfig::Default(config);
    }
    // Set-ups with these tower counts, each on its own level.
    static PlayerBattleData WithTowers(std::initializer_list<int32_t> counts) {
        // Set-ups keep the order of the counts, so DefenseInfos[i] is the one with the i-th count.
        // The level names differ so that no two set-ups share a level.
        PlayerBattleData data;
        int i = 0;
        for (int32_t c : counts) data.DefenseInfos.push_back(DefenseSetup(("Level." + std::to_string(i++)).c_str(), c));
        return data;
    }
};

}  // namespace

TEST_F(BattleData, GoldLostSumsTheLossesOnly) {
    PlayerBattleData data;
    EXPECT_EQ(data.CountTotalGoldLost(), 0);
    data.NotifyItems = {Notice(-30), Notice(20), nullptr, Notice(0), Notice(-5)};
    // Only -30 and -5 count, as 35; the gain of 20 is not set off against them, and the null entry
    // is skipped.
    EXPECT_EQ(data.CountTotalGoldLost(), 35);
    // The total is never negative, even past the 32-bit range.
    data.NotifyItems = {Notice(std::numeric_limits<int32_t>::min()), Notice(-5)};
    // The exact sum is 2147483648 + 5, more than the result can hold, so it stops at 2147483647
    // instead of wrapping round to a negative number.
    EXPECT_EQ(data.CountTotalGoldLost(), std::numeric_limits<int32_t>::max());
}

TEST_F(BattleData, HotpotsLostCountNoticesWithAHotpot) {
    PlayerBattleData data;
    data.NotifyItems = {Notice(0, true, BattleNotifyTypes::Attack), Notice(0, true), Notice(-1), nullptr};
    // The battle type does not matter, as the Attack notice counts too, and a notice that lost
    // gold alone does not.
    EXPECT_EQ(data.CountTotalHotpotLost(), 2);
}

TEST_F(BattleData, HotpotLossLimitOfTheCharacterLevel) {
    PlayerBattleData data;
    data.CharacterLevel = 2;
    data.HotpotLost = 3;
    EXPECT_FALSE(data.IsHotpotLostMaxReached());  // no player configuration
    auto config = std::make_shared<PlayerConfig>();
    // Entries are found by level - 1: level 1 allows 2 lost hotpots and level 2 allows 3.
    for (int32_t max : {2, 3}) {
        auto level = std::make_shared<CharacterLevelConfig>();
        level->MaxGrabbedHotpotCount = max;
        config->CharacterLevelConfigs.push_back(level);
    }
    PlayerConfig::Default(config);
    // The limit is reached at equality, 3 of 3; with 2 lost, level 2 is still below it while level
    // 1 is at its limit.
    EXPECT_TRUE(data.IsHotpotLostMaxReached());
    data.HotpotLost = 2;
    EXPECT_FALSE(data.IsHotpotLostMaxReached());
    data.CharacterLevel = 1;
    EXPECT_TRUE(data.IsHotpotLostMaxReached());
    // A level without an entry has no limit to reach.
    for (int32_t level : {0, 3, -4}) {
        // Two hotpots are still lost here, so these levels answer false for want of an entry and
        // not for a low count.
        data.CharacterLevel = level;
        EXPECT_FALSE(data.IsHotpotLostMaxReached()) << level;
    }
}

TEST_F(BattleData, ElectedPickDrawsAmongTheBestSetups) {
    PlatformRandom rnd(1);
    auto two = WithTowers({5, 6});
    EXPECT_EQ(two.GetRandomDefenseInfo(rnd), nullptr);  // no match configuration
    Elected(3);
    // Two set-ups are fewer than the three asked for, and the pick then gives nothing rather than
    // drawing from a smaller pool.
    EXPECT_EQ(two.GetRandomDefenseInfo(rnd), nullptr);

    auto data = WithTowers({4, 9, 9, 1, 7});
    const auto& s = data.DefenseInfos;
    // The pool is ordered by towers, most first, with ties in list order: 9, 9, 7. The draw is the
    // index into it, so draw 2 gives the set-up with 7 towers.
    const std::shared_ptr<PlayerDefenseInfo> pool[] = {s[1], s[2], s[4]};
    for (int32_t draw = 0; draw < 3; ++draw) {
        PlatformRandom r = DrawingNext(3, draw);
        PlatformRandom probe = r;
        EXPECT_EQ(data.GetRandomDefenseInfo(r), pool[draw]) << draw;
        EXPECT_TRUE(TookDraws(r, probe, 1, 3));
    }
    // A pool of one still takes its draw.
    Elected(1);
    PlatformRandom probe = rnd;
    // Of the two set-ups with 9 towers the earlier one makes the pool.
    EXPECT_EQ(data.GetRandomDefenseInfo(rnd), s[1]);
    EXPECT_TRUE(TookDraws(rnd, probe, 1, 1));
    // An elected count of 0 or less leaves nothing to draw from.
    for (int32_t count : {0, -2}) {
        Elected(count);
        probe = rnd;
        EXPECT_EQ(data.GetRandomDefenseInfo(rnd), nullptr);
        EXPECT_TRUE(TookDraws(rnd, probe, 0, 1));
    }
    // A null entry is no set-up.
    Elected(2);
    // The list has two entries but one real set-up, which is short of the elected two.
    auto gaps = WithTowers({3});
    gaps.DefenseInfos.push_back(nullptr);
    EXPECT_EQ(gaps.GetRandomDefenseInfo(rnd), nullptr);
}

TEST_F(BattleData, UpperHalfPickDrawsOnlyWhenMoreThanOneIsLeft) {
    PlatformRandom rnd(2);
    EXPECT_EQ(PlayerBattleData().GetRandomDefenseInfoHigher(rnd), nullptr);
    // Half the set-ups, rounded down but at least one, stay in the pool. One, two or three set-ups
    // all leave just the best, which is returned without a draw, unlike in the elected pick.
    const struct {
        std::initializer_list<int32_t> towers;
        int32_t best;
    } noDraw[] = {{{3}, 0}, {{1, 8}, 1}, {{8, 2, 9}, 2}};
    for (const auto& c : noDraw) {
        auto data = WithTowers(c.towers);
        PlatformRandom probe = rnd;
        EXPECT_EQ(data.GetRandomDefenseInfoHigher(rnd), data.DefenseInfos[static_cast<std::size_t>(c.best)]);
        EXPECT_TRUE(TookDraws(rnd, probe, 0, 1));
    }
    // Four and five set-ups both keep two, the ones with 9 and 5 towers. Draw 1 therefore takes
    // the 5, and the bound of 2 shows that the fifth set-up did not widen the pool.
    for (auto towers : {std::initializer_list<int32_t>{1, 5, 9, 2}, {1, 5, 9, 2, 0}}) {
        auto data = WithTowers(towers);
        PlatformRandom r = DrawingNext(2, 1);
        PlatformRandom probe = r;
        EXPECT_EQ(data.GetRandomDefenseInfoHigher(r), data.DefenseInfos[1]);  // the second best (5)
        EXPECT_TRUE(TookDraws(r, probe, 1, 2));
    }
}

TEST_F(BattleData, SetupOfALevelIsTheOneWithTheMostTowers) {
    PlayerBattleData data;
    auto first = DefenseSetup("Level.A", 4);
    auto tie = DefenseSetup("Level.A", 4);
    // Level.B has more towers and level.a differs only in case, so either would win if the level
    // were not compared exactly. Of the two equal set-ups the first is kept.
    data.DefenseInfos = {DefenseSetup("Level.B", 9), nullptr, first, tie, DefenseSetup("level.a", 8)};
    EXPECT_EQ(data.GetDefenseInfo(String("Level.A")), first);
    auto more = DefenseSetup("Level.A", 5);
    data.DefenseInfos.push_back(more);
    // Standing last in the list does not matter once a set-up has more towers: 5 beats the earlier
    // 4.
    EXPECT_EQ(data.GetDefenseInfo(String("Level.A")), more);
    EXPECT_EQ(data.GetDefenseInfo(String("Level.C")), nullptr);
    EXPECT_EQ(data.GetDefenseInfo(String("")), nullptr);
    EXPECT_EQ(data.GetDefenseInfo(String()), nullptr);
}

TEST_F(BattleData, PetCountsFollowTheNoticesWhenEnumerated) {
    PlayerBattleData data;
    auto one = Notice(0);
    one->OnStageDefendPets = Keys({"a", "b"});
    one->DefeatedDefendPets = Keys({"b"});
    one->OnStageAttackPets = Keys({"x"});
    auto two = Notice(0);
    two->OnStageDefendPets = Keys({"c", "a"});
    data.NotifyItems = {one, nullptr, two};
    auto counts = data.GetOnStagePetsInNotifyItems(BattleSides::Defend);
    using Counts = std::vector<PlayerBattleData::PetCount>;
    // Collects one full pass over the sequence; each call walks the notices anew.
    auto walk = [](const PlayerBattleData::PetCounts& sequence) {
        Counts out;
        for (const auto& c : sequence) out.push_back(c);
        return out;
    };
    // Nothing is counted until the sequence is walked.
    two->DefeatedDefendPets = Keys({"d"});
    const Counts walked = walk(counts);
    // On-stage and defeated entries both count. Here b has one of each in the first notice, a is
    // on stage in both notices, and d comes from the change made after the sequence was asked for.
    EXPECT_EQ(walked, (Counts{{String("a"), 2}, {String("b"), 2}, {String("c"), 1}, {String("d"), 1}}));
    two->DefeatedDefendPets.clear();
    // The same sequence object is walked again and d is gone, so no result is kept from the first
    // pass.
    const Counts again = walk(counts);
    EXPECT_EQ(again, (Counts{{String("a"), 2}, {String("b"), 2}, {String("c"), 1}}));
    auto attack = data.GetOnStagePetsInNotifyItems(BattleSides::Attack);
    EXPECT_EQ(walk(attack), (Counts{{String("x"), 1}}));
    // A side that is neither attack nor defence gives an empty sequence and not an error.
    auto other = data.GetOnStagePetsInNotifyItems(static_cast<BattleSides>(5));
    EXPECT_TRUE(walk(other).empty());
    // A null key cannot be counted.
    one->DefeatedDefendPets.push_back(String());
    // Count has to walk the notices as well, which is why the error comes here and not when the
    // sequence was made.
    EXPECT_THROW(counts.Count(), ArgumentNullException);
}

TEST_F(BattleData, StrengtheningFallsWithDefenceAppearances) {
    auto pet = [](const char* key, int32_t level, int32_t strengthen) {
        auto p = std::make_shared<PlayerPetItem>();
        p->Pet = String(key);
        p->Level = level;
        p->Strengthen = strengthen;
        return p;
    };
    PlayerBattleData data;
    data.Pets = {pet("twice", 5, 4), pet("seven", 5, 4), pet("never", 5, 4), nullptr};
    auto notice = Notice(0);
    // On stage and defeated add up: twice has 1 + 1 appearances and drops from 4 to 3, seven has 3
    // + 4 and ends at 0. The attack entry of never does not count, so it keeps its 4.
    notice->OnStageDefendPets = Keys({"twice", "seven", "seven", "seven"});
    notice->DefeatedDefendPets = Keys({"twice", "seven", "seven", "seven", "seven"});
    notice->OnStageAttackPets = Keys({"never"});
    data.NotifyItems = {notice};
    auto fixed = data.FixStrengthenPets();
    ASSERT_EQ(fixed.size(), 4u);
    // The pets are changed in place and returned as the same objects, so the caller's data is
    // altered even if the result is dropped. A null entry keeps its position.
    EXPECT_EQ(fixed[0], data.Pets[0]);  // the very records
    EXPECT_EQ(data.Pets[0]->Strengthen, 3);
    EXPECT_EQ(data.Pets[1]->Strengthen, 0);
    EXPECT_EQ(data.Pets[2]->Strengthen, 4);
    EXPECT_EQ(fixed[3], nullptr);
}

TEST_F(BattleData, RemoveHotpotTakesEveryMatchingItem) {
    auto item = [](bool cooking, int32_t index, const char* key) {
        auto i = std::make_shared<HotpotBattleItem>();
        i->IsCookingHotpot = cooking;
        i->Index = index;
        i->Hotpot = String(key);
        i->Duration = index * 10;
        return i;
    };
    PlayerBattleData data;
    auto otherIndex = item(true, 3, "hp");
    auto otherKind = item(false, 2, "hp");
    auto otherKey = item(true, 2, "hq");
    // Two entries match in kind, index and key. The other three each differ in exactly one of
    // these, so a comparison that left one out would remove too much.
    data.Hotpots = {item(true, 2, "hp"), otherIndex, nullptr, item(true, 2, "hp"), otherKind, otherKey};
    BattleNotifyItem notice;
    // Without a hotpot on the notice the list is left alone, null entry included.
    notice.RemoveHotpot(data);
    EXPECT_EQ(data.Hotpots.size(), 6u);
    notice.Hotpot = item(true, 2, "hp");
    notice.RemoveHotpot(data);
    // The remaining entries are the same objects in their old order, and the null entry is passed
    // over, not removed.
    EXPECT_EQ(data.Hotpots, (std::vector<std::shared_ptr<HotpotBattleItem>>{otherIndex, nullptr, otherKind, otherKey}));
}

TEST_F(BattleData, ListsAreNeverAbsent) {
    PlayerBattleData data;
    data.EnsureDataValid();
    EXPECT_TRUE(data.Pets.empty());
    // After a pass through JSON a list that was empty must read back as an empty list, while
    // single objects that were not set stay null.
    auto read = RoundTrip(Value(std::make_shared<PlayerBattleData>()), Encoding::Json).ObjectAs<PlayerBattleData>();
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->DefenseInfos.empty());
    EXPECT_EQ(read->DefenseLevelSetup, nullptr);
    EXPECT_EQ(read->ChallengingBrief, nullptr);
}
