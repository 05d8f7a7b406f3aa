// Battle match, brief and notice records: the star ladders, gold, rings and
// protection of a match, the tiered hotpot picks with their draws, revenge and
// the hotpot grab.
#include <cmath>
#include <string>

#include "framework/core/base/Clock.h"
#include "framework/core/helpers/RandomHelper.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/HotpotInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;
using Tessil::Helpers::PlatformRandom;

namespace {

// Fixed instant that the manual clock starts at and that finish times are offset from, so a
// one-tick difference in a test is exact.
const DateTime Now(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);

// The three rates are factors on a match's full score, gold and rings; protecting is in seconds,
// so 600 comes back as ten minutes at a time scale of 1.
std::shared_ptr<BattleStarConfig> Star(float score, float gold, float ring, int32_t protecting) {
    auto star = std::make_shared<BattleStarConfig>();
    star->ScoreRate = score;
    star->GoldRate = gold;
    star->RingRate = ring;
    star->ProtectingTime = protecting;
    return star;
}

// The rarity is what sorts a hotpot into a pick tier: Normal is in the low tier, Epic and Legend
// in the high one.
std::shared_ptr<HotpotInfo> Def(RareValue rare) {
    auto info = std::make_shared<HotpotInfo>();
    info->Rare = rare;
    info->RandomWeight = 1;
    return info;
}

// A null key leaves Hotpot at its default, which differs from an empty string passed in. finishIn
// counts from Now and is ignored unless hasFinish is set.
std::shared_ptr<HotpotBattleItem> Item(const char* key, bool cooking, int32_t index,
                                       TimeSpan finishIn = TimeSpan::Zero(), bool hasFinish = false) {
    auto item = std::make_shared<HotpotBattleItem>();
    if (key) item->Hotpot = String(key);
    item->IsCookingHotpot = cooking;
    item->Index = index;
    item->HasFinishTime = hasFinish;
    if (hasFinish) item->FinishTime = Now + finishIn;
    return item;
}

// Whether rnd has taken exactly `draws` draws below `bound` since `probe` was copied from it.
::testing::AssertionResult TookDraws(PlatformRandom& rnd, PlatformRandom probe, int draws, int32_t bound) {
    // probe is passed by value, so replaying the draws here leaves the caller's copy as it was.
    for (int i = 0; i < draws; ++i) probe.Next(0, bound);
    // Equal next values mean both generators stand at the same point. The comparison itself moves
    // rnd on by one value, so a caller has to copy a new probe before the next check.
    if (rnd.NextDouble() == probe.NextDouble()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the generator did not take " << draws << " draw(s)";
}

// A generator whose next draw below `bound` gives `value`.
PlatformRandom DrawingNext(int32_t bound, int32_t value) {
    // Tries seeds 1, 2, 3 and on, letting only the copy draw, so the returned generator still has
    // the wanted draw ahead of it. value must lie from 0 to bound - 1, or the loop has no end.
    for (uint64_t seed = 1;; ++seed) {
        PlatformRandom rnd(seed);
        PlatformRandom probe = rnd;
        if (probe.Next(0, bound) == value) return rnd;
    }
}

// Fixture for the match records. The star rules, time scale, clock and hotpot definitions are
// reached through static state, so they are set up anew for each test and a test may change or
// null them in place.
class Matches : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto config = std::make_shared<BattleConfig>();
        config->Star1Config = Star(0.5f, 0.3f, 0.2f, 600);
        config->Star2Config = Star(0.8f, 0.6f, 0.5f, 1800);
        // 3601 is odd on purpose for the time scale test: halved it is 1800.5, which shows that
        // the fraction of a second is cut.
        config->Star3Config = Star(1.0f, 1.0f, 1.0f, 3601);
        BattleConfig::Default(config);
        TimeScale(1.0f);
        clock = std::make_shared<ManualClock>(Now);
        // The picks take no time argument and ask Clock instead, so the test clock has to be in
        // place before one is called.
        Clock::SetForTests(clock);
        Store({{"hp.n", {Def(RareValue::Normal)}},
               {"hp.r", {Def(RareValue::Rare)}},
               {"hp.e", {Def(RareValue::Epic)}},
               {"hp.l", {Def(RareValue::Legend)}}});
    }
    // The scale and the clock outlive a test, so both are put back before the base fixture is torn
    // down; otherwise a scale of 2 or a standing clock would reach whatever runs next.
    void TearDown() override {
        TazenGameConfig::Default(nullptr);
        Clock::ResetForTests();
        ModelTest::TearDown();
    }
    // Installs a whole new configuration rather than changing the current one, so a later call
    // replaces the earlier scale.
    static void TimeScale(float scale) {
        auto config = std::make_shared<TazenGameConfig>();
        config->DebugTimeScale = scale;
        TazenGameConfig::Default(config);
    }
    // Kept so that a test can advance the same clock that Clock reads.
    std::shared_ptr<ManualClock> clock;
};

}  // namespace

TEST_F(Matches, StarThresholdsAndLadder) {
    BattleMatchInfo match;
    match.Score = 1000;
    EXPECT_EQ(match.GetScoreByScoreStar(1), 500);
    EXPECT_EQ(match.GetScoreByScoreStar(2), 800);
    EXPECT_EQ(match.GetScoreByScoreStar(3), 1000);
    // Stars outside 1 to 3 have no threshold and give 0 instead of an error.
    EXPECT_EQ(match.GetScoreByScoreStar(0), 0);
    EXPECT_EQ(match.GetScoreByScoreStar(4), 0);
    // A score must be above a threshold to earn its star. With 500, 800 and 1000 as thresholds,
    // 800 still has one star and 801 has two; the full score of 1000 stays at two.
    const struct {
        int32_t score, stars;
    } cases[] = {{0, 0}, {500, 0}, {501, 1}, {800, 1}, {801, 2}, {1000, 2}, {1001, 3}, {-5, 0}};
    for (const auto& c : cases) EXPECT_EQ(match.GetScoreStar(c.score), c.stars) << c.score;
    // The threshold is cut, the ladder compares with the exact product.
    BattleConfig::Default()->Star1Config->ScoreRate = 0.3335f;
    // 1000 times 0.3335 is 333.5. The threshold reads 333, yet a score of 333 is below the product
    // and earns nothing, while 334 passes it.
    EXPECT_EQ(match.GetScoreByScoreStar(1), 333);
    EXPECT_EQ(match.GetScoreStar(333), 0);
    EXPECT_EQ(match.GetScoreStar(334), 1);
}

// The brief climbs the same strict ladder from ScoreMax: 2000 gives thresholds of 1000, 1600 and
// 2000, so 2000 passes two of them and 2001 all three.
TEST_F(Matches, BriefAtExactlyTheThreeStarScoreHasTwoStars) {
    BattleBriefInfo brief;
    brief.ScoreMax = 2000;
    brief.Score = 2000;
    EXPECT_EQ(brief.GetStar(), 2);
    brief.Score = 2001;
    EXPECT_EQ(brief.GetStar(), 3);
    brief.Score = 1000;
    EXPECT_EQ(brief.GetStar(), 0);
    brief.Score = 1001;
    EXPECT_EQ(brief.GetStar(), 1);
}

TEST_F(Matches, GoldAndRingsByStar) {
    BattleMatchInfo match;
    match.Gold = 1000;
    match.Ring = 70;
    // The amount is the base times the star's rate times the caller's factor: 1000 x 0.3 x 1.5 is
    // 450, and for rings 70 x 0.5 x 1 is 35.
    EXPECT_EQ(match.GetGoldByScoreStar(1, 1.0f), 300);
    EXPECT_EQ(match.GetGoldByScoreStar(1, 1.5f), 450);
    EXPECT_EQ(match.GetGoldByScoreStar(3, 1.25f), 1250);
    EXPECT_EQ(match.GetRingByScoreStar(2, 1.0f), 35);
    EXPECT_EQ(match.GetRingByScoreStar(1, 1.0f), 14);
    // A star without a record gives 0 whatever the factor is, even NaN.
    for (int32_t star : {0, 4, -1}) {
        EXPECT_EQ(match.GetGoldByScoreStar(star, 3.0f), 0);
        EXPECT_EQ(match.GetRingByScoreStar(star, std::nanf("")), 0);
    }
    // Data can push the product out of range: saturated, and NaN gives 0.
    EXPECT_EQ(match.GetGoldByScoreStar(3, 1e30f), 2147483647);
    // NaN has no order, so a range check alone would not catch it before the conversion to an
    // integer.
    EXPECT_EQ(match.GetGoldByScoreStar(3, std::nanf("")), 0);
}

// The configured seconds are divided by the debug time scale and cut to whole seconds: 3601 at
// scale 2 becomes 1800. A star outside the ladder gives no protection at any scale.
TEST_F(Matches, ProtectionTimeByStarThroughTheTimeScale) {
    BattleMatchInfo match;
    EXPECT_EQ(match.GetProtectingTimeSpan(0), TimeSpan::Zero());
    EXPECT_EQ(match.GetProtectingTimeSpan(1), TimeSpan(0, 10, 0));
    EXPECT_EQ(match.GetProtectingTimeSpan(3), TimeSpan(0, 0, 3601));
    TimeScale(2.0f);
    EXPECT_EQ(match.GetProtectingTimeSpan(3), TimeSpan(0, 0, 1800));
    EXPECT_EQ(match.GetProtectingTimeSpan(7), TimeSpan::Zero());
}

TEST_F(Matches, StarRulesNeedTheConfiguration) {
    BattleMatchInfo match;
    match.Score = 10;
    BattleConfig::Default()->Star2Config = nullptr;
    // The ladder is tried from three stars down. 11 is above the full score of 10, so it returns
    // before the missing two-star record is needed; 9 falls through to that record and throws.
    EXPECT_EQ(match.GetScoreStar(11), 3);
    try {
        match.GetScoreStar(9);
        FAIL() << "ladder ran without a two-star record";
    } catch (const NullReferenceException& e) {
        EXPECT_EQ(e.Message(), "BattleConfig.Star2Config is null");
    }
    // With no configuration at all the message names Default rather than a star record, which
    // tells the two failures apart.
    BattleConfig::Default(nullptr);
    try {
        match.GetScoreByScoreStar(1);
        FAIL() << "threshold without configuration";
    } catch (const NullReferenceException& e) {
        EXPECT_EQ(e.Message(), "BattleConfig.Default is null");
    }
    // Outside 1 to 3 nothing is looked up.
    EXPECT_EQ(match.GetScoreByScoreStar(0), 0);
}

TEST_F(Matches, PresenceByTierAtTheGivenTime) {
    BattleMatchInfo match;
    // One entry for each case: a stored low-tier hotpot, an empty key, a null entry, a cooking
    // high-tier one that ends in a minute, and a key without a definition.
    match.Hotpots = {Item("hp.n", false, 0), Item("", false, 1), nullptr,
                     Item("hp.e", true, 2, TimeSpan(0, 1, 0), true), Item("hp.none", false, 3)};
    EXPECT_TRUE(match.HasHotpot(Now));
    EXPECT_TRUE(match.HasHotpot(Now, 1));
    EXPECT_FALSE(match.HasHotpot(Now, 2));  // no fallback to the low tier
    EXPECT_TRUE(match.HasHotpot(Now, 3));
    // A star above 3 is accepted here, while 0 finds nothing even though hotpots are present.
    EXPECT_TRUE(match.HasHotpot(Now, 9));
    EXPECT_FALSE(match.HasHotpot(Now, 0));
    EXPECT_TRUE(match.HasHotpot_HighLevel(Now));
    EXPECT_FALSE(match.HasHotpot_MidLevel(Now));
    // The cooking hotpot is gone when its finish time is reached.
    EXPECT_FALSE(match.HasHotpot_HighLevel(Now + TimeSpan(0, 1, 0)));
    // TimeSpan(1) is a single tick, so the cooking hotpot counts up to the last tick before its
    // finish time.
    EXPECT_TRUE(match.HasHotpot_HighLevel(Now + TimeSpan(0, 1, 0) - TimeSpan(1)));
    // An empty key never counts.
    BattleMatchInfo empty;
    // Covers the empty and the unset key, stored and cooking, so neither kind gets past the key
    // check.
    empty.Hotpots = {Item("", false, 0), Item(nullptr, true, 1)};
    EXPECT_FALSE(empty.HasHotpot(Now));
    PlatformRandom rnd(1);
    EXPECT_EQ(empty.GetRandomHotpots(rnd), nullptr);
}

// A stored hotpot hides the cooking ones of its tier: the pool holds hp.l alone, so twenty picks
// give the same item. A pool of one still costs a draw.
TEST_F(Matches, TierPickPrefersStoredHotpotsWithOneDraw) {
    BattleMatchInfo match;
    match.Hotpots = {Item("hp.e", true, 0, TimeSpan(0, 30, 0), true), Item("hp.l", false, 4)};
    PlatformRandom rnd(77);
    for (int i = 0; i < 20; ++i) {
        // The probe is copied inside the loop because both the pick and the check move rnd on.
        PlatformRandom probe = rnd;
        auto pick = match.GetRandomHotpots_HighLovel(rnd);
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->Hotpot, "hp.l");
        EXPECT_TRUE(TookDraws(rnd, probe, 1, 1));
    }
    // Without stored ones the cooking one is drawn.
    match.Hotpots = {Item("hp.e", true, 0, TimeSpan(0, 30, 0), true)};
    EXPECT_EQ(match.GetRandomHotpots_HighLovel(rnd)->Hotpot, "hp.e");
    // A tier pick stays within its tier, so the epic hotpot is not offered as a mid-tier one.
    EXPECT_EQ(match.GetRandomHotpots_MidLovel(rnd), nullptr);
}

// hp.r is left out, so the low pool is the items with index 0, 2 and 3 in list order. Draw 1 takes
// the second of them, index 2; with hp.r counted the bound would be 4.
TEST_F(Matches, TierPickDrawsBelowThePoolSize) {
    BattleMatchInfo match;
    match.Hotpots = {Item("hp.n", false, 0), Item("hp.r", false, 1), Item("hp.n", false, 2), Item("hp.n", false, 3)};
    PlatformRandom rnd = DrawingNext(3, 1);
    auto pick = match.GetRandomHotpots_LowLovel(rnd);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->Index, 2);
}

TEST_F(Matches, StarPickFallsBackThroughLowerTiersWithoutDrawing) {
    BattleMatchInfo match;
    match.Hotpots = {Item("hp.n", false, 5)};
    PlatformRandom rnd(3);
    PlatformRandom probe = rnd;
    // Three stars start at the high tier and go down until a tier has something, here the low one.
    auto pick = match.GetRandomHotpots(rnd, 3);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->Index, 5);
    // Presence does not fall back as the pick does, so a false answer for a star does not mean
    // that the pick for it returns null.
    EXPECT_FALSE(match.HasHotpot(Now, 3));
    // The empty high and mid tiers took no draw.
    EXPECT_TRUE(TookDraws(rnd, probe, 1, 1));
    // A fresh copy is needed, as the check above has moved rnd. Zero stars then pick nothing and
    // must leave the generator untouched.
    probe = rnd;
    EXPECT_EQ(match.GetRandomHotpots(rnd, 0), nullptr);
    EXPECT_TRUE(TookDraws(rnd, probe, 0, 1));
    match.Hotpots = {Item("hp.e", false, 0)};
    // The fallback goes down and not up: two stars look at the mid and low tiers and pass over the
    // epic hotpot that three stars get.
    EXPECT_EQ(match.GetRandomHotpots(rnd, 2), nullptr);
    EXPECT_EQ(match.GetRandomHotpots(rnd, 3)->Hotpot, "hp.e");
}

TEST_F(Matches, PicksReadTheClockNotTheCallersTime) {
    BattleMatchInfo match;
    match.Hotpots = {Item("hp.none", true, 0, TimeSpan(1, 0, 0), true)};
    PlatformRandom rnd(5);
    // Any current item, even one without a definition.
    EXPECT_EQ(match.GetRandomHotpots(rnd)->Hotpot, "hp.none");
    // With a star the rarity has to be known, so an item whose key has no definition belongs to no
    // tier and is not picked.
    EXPECT_EQ(match.GetRandomHotpots(rnd, 1), nullptr);
    clock->Advance(TimeSpan(1, 0, 0));
    EXPECT_EQ(match.GetRandomHotpots(rnd), nullptr);
    // The clock is now at the finish time and the pick is empty, but HasHotpot judges by the time
    // it is handed and still sees the item at Now.
    EXPECT_TRUE(match.HasHotpot(Now));
}

TEST_F(Matches, RevengeByTick) {
    BattleNotifyItem notice;
    notice.BattleType = BattleNotifyTypes::Defend;
    notice.AttackerWin = true;
    // A lost defence can be avenged at once while no revenge has been started.
    EXPECT_TRUE(notice.CanRevenge(Now));
    notice.RevengeStarted = true;
    notice.RevengeEndTime = Now;
    EXPECT_FALSE(notice.CanRevenge(Now));
    // A started revenge blocks another until its end time has passed; the end tick itself still
    // blocks, one tick later is free.
    EXPECT_TRUE(notice.CanRevenge(Now + TimeSpan(1)));
    EXPECT_FALSE(notice.CanRevenge(Now - TimeSpan(1)));
    notice.AttackerWin = false;
    // Time does not help when the attacker lost: there is nothing to avenge.
    EXPECT_FALSE(notice.CanRevenge(Now + TimeSpan(1, 0, 0)));
    notice.AttackerWin = true;
    // The win flag is still set and no revenge is running, so the battle type alone is what
    // refuses.
    for (auto type : {BattleNotifyTypes::RevengeDefend, BattleNotifyTypes::Attack, BattleNotifyTypes::None}) {
        notice.BattleType = type;
        notice.RevengeStarted = false;
        EXPECT_FALSE(notice.CanRevenge(Now));
    }
}

namespace {
// The two look-ups the grab asks of the player data cache.
struct SlotsCache {
    std::vector<std::shared_ptr<HotpotSlotItem>> hotpots;
    std::vector<std::shared_ptr<CookingSlotItem>> cooking;
    // An index without a slot answers null instead of failing, which lets the grab be tried with 9
    // and -1.
    std::shared_ptr<HotpotSlotItem> GetHotpotSlotAt(int32_t i) const {
        return i >= 0 && static_cast<std::size_t>(i) < hotpots.size() ? hotpots[static_cast<std::size_t>(i)] : nullptr;
    }
    std::shared_ptr<CookingSlotItem> GetCookingSlotAt(int32_t i) const {
        return i >= 0 && static_cast<std::size_t>(i) < cooking.size() ? cooking[static_cast<std::size_t>(i)] : nullptr;
    }
};
}  // namespace

TEST_F(Matches, GrabMarksOnlyASlotStillHoldingTheHotpot) {
    SlotsCache cache;
    // Slot 0 matches in state and key, slot 1 has lost its hotpot already, and slot 2 holds a
    // different one; only the first may change.
    const std::pair<HotpotSlotStates, const char*> slots[] = {
        {HotpotSlotStates::HasHotpot, "hp.n"}, {HotpotSlotStates::HotpotLost, "hp.n"}, {HotpotSlotStates::HasHotpot, "hp.r"}};
    for (const auto& [state, key] : slots) {
        auto slot = std::make_shared<HotpotSlotItem>();
        slot->State = state;
        slot->Hotpot = String(key);
        cache.hotpots.push_back(slot);
    }
    auto cook = std::make_shared<CookingSlotItem>();
    cook->State = CookingSlotStates::HasHotPot;
    cook->Hotpot = String("hp.n");
    cache.cooking = {cook};

    BattleNotifyItem notice;
    notice.GrabHotpot(cache);  // no hotpot: nothing
    notice.Hotpot = Item("hp.n", false, 0);
    notice.GrabHotpot(cache);
    EXPECT_EQ(cache.hotpots[0]->State, HotpotSlotStates::HotpotLost);
    notice.Hotpot->Index = 1;  // already lost
    notice.GrabHotpot(cache);
    EXPECT_EQ(cache.hotpots[1]->State, HotpotSlotStates::HotpotLost);
    notice.Hotpot->Index = 2;  // another hotpot
    notice.GrabHotpot(cache);
    EXPECT_EQ(cache.hotpots[2]->State, HotpotSlotStates::HasHotpot);
    notice.Hotpot->Index = 9;  // no such slot
    notice.GrabHotpot(cache);
    notice.Hotpot->Index = -1;
    notice.GrabHotpot(cache);
    // IsCookingHotpot decides which list the index refers to. Index 0 exists in both, and hotpot
    // slot 0 is already lost, so the change has to show on the cooking slot.
    notice.Hotpot = Item("hp.n", true, 0);
    notice.GrabHotpot(cache);
    EXPECT_EQ(cook->State, CookingSlotStates::HotpotLost);
}

TEST_F(Matches, DisplayNameRankWinAndLevel) {
    BattleMatchInfo match;
    // The name comes first, then the id, and a record with neither is shown as the system.
    EXPECT_EQ(match.GetPlayerDisplayName(), "System");
    match.PlayerId = 12345;
    EXPECT_EQ(match.GetPlayerDisplayName(), "ID:12345");
    match.PlayerName = String("7");
    EXPECT_EQ(match.GetPlayerDisplayName(), "7");

    auto curve = std::make_shared<ValueLevelUpInfo>();
    curve->LevelUps = {4.0f, 6.0f};
    Store({{"curve.up", {curve}}, {"Level.L1", {std::make_shared<LevelBasicInfo>()}}});
    BattleConfig::Default()->RankAddLevelUp = String("curve.up");
    BattleConfig::Default()->Star2Config->RankRate = 2.0f;
    match.PlayerCharLevel = 11;
    // Against a level of 11, a player of level 10 is one step below and gets the second curve
    // value, 6, times the two-star rate of 2. At equal level the first value, 4, applies, and zero
    // stars leave it unscaled.
    EXPECT_EQ(match.GetRankWin(10, 2), 12);
    EXPECT_EQ(match.GetRankWin(11, 0), 4);

    EXPECT_EQ(match.GetLevelObject(), nullptr);
    match.Level = String("Level.L1");
    EXPECT_TRUE(match.GetLevelObject());
    BattleNotifyItem notice;
    notice.Level = String("Level.L1");
    // Compares pointers: both records resolve the key to the same stored object.
    EXPECT_EQ(notice.GetLevelObject(), match.GetLevelObject());
}

TEST_F(Matches, PetCheckStopsAtTheFirstInvalidPet) {
    auto pet = [](const char* key) {
        auto p = std::make_shared<PlayerPetItem>();
        p->Pet = String(key);
        return p;
    };
    auto enabled = std::make_shared<PetInfo>();
    enabled->Enabled = true;
    // Enabled is set here too, so that being abandoned is the one thing wrong with this pet.
    auto abandoned = std::make_shared<PetInfo>();
    abandoned->Enabled = true;
    abandoned->Abandoned = true;
    auto disabled = std::make_shared<PetInfo>();
    Store({{"pet.ok", {enabled}}, {"pet.gone", {abandoned}}, {"pet.off", {disabled}}});
    BattleMatchInfo match;
    // A null entry is skipped and does not count as an invalid pet.
    match.PlayerPets = {pet("pet.ok"), nullptr};
    EXPECT_NO_THROW(match.AssertPetsValid());
    match.PlayerPets = {pet("pet.ok"), pet("pet.off"), pet("pet.gone")};
    try {
        match.AssertPetsValid();
        FAIL() << "a disabled pet passed";
    } catch (const InvalidOperationException& e) {
        // pet.off stands before pet.gone in the list, so its key is the one that the message has
        // to carry.
        EXPECT_NE(e.Message().find("pet.off"), std::string::npos) << e.Message();
    }
}
