// Character abilities, periodic counters and the server-side player record.
#include <string>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "model/battle/MatchConfig.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RankConfig.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/PlayerInternalData.h"
#include "model/player/PlayerPeriodicInfo.h"
#include "model/registry/Cards.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

// Character abilities.

namespace {

using CA = CharacterAbilities;
using CP = CardProfession;

// Adds no state of its own, since the profession table under test is static in
// CharacterAbilityInfo. These tests must therefore hold in any order and whether or not another
// test has already used the table.
class CharacterAbility : public ModelTest {};

}  // namespace

TEST_F(CharacterAbility, MaskAnswersBeforeAnyOtherUse) {
    // The first use in this process may well be this one: the mask builds on demand.
    EXPECT_TRUE(CharacterAbilityInfo::ContainsAbility(CP::Cooking, CA::EnergyEachStep));
    // The two energy abilities are easy to mix up: Cooking holds EnergyEachStep, while Energy
    // holds Energy2EachStep.
    EXPECT_FALSE(CharacterAbilityInfo::ContainsAbility(CP::Energy, CA::EnergyEachStep));
    EXPECT_TRUE(CharacterAbilityInfo::ContainsAbility(CP::Energy, CA::Energy2EachStep));
    EXPECT_FALSE(CharacterAbilityInfo::ContainsAbility(CP::Neutral, CA::FoodCount6));
    // Called twice because setting up again must leave the answers as they were; a set-up that
    // toggled or added to the mask could change them.
    CharacterAbilityInfo::SetupAbilityMask();
    CharacterAbilityInfo::SetupAbilityMask();
    EXPECT_TRUE(CharacterAbilityInfo::ContainsAbility(CP::Potion, CA::ClearObstacleEachStep));
}

// Checks the table cell by cell, so an ability added to or dropped from a profession shows up here
// even if no other test names it. Five professions with eight abilities each make the 40 cells
// expected at the end.
TEST_F(CharacterAbility, EveryProfessionButNeutralHoldsEight) {
    int cells = 0;
    for (int32_t p = 0; p < CharacterAbilityInfo::ProfessionCount; ++p) {
        int row = 0;
        for (int32_t a = 0; a < CharacterAbilityInfo::AbilityCount; ++a)
            if (CharacterAbilityInfo::ContainsAbility(static_cast<CP>(p), static_cast<CA>(a))) ++row;
        // Neutral is profession 0 and has an empty row.
        EXPECT_EQ(row, p == 0 ? 0 : 8) << p;
        // The list and the mask are two ways to ask the same thing and must agree on the number.
        EXPECT_EQ(static_cast<int>(CharacterAbilityInfo::GetProfessionAbilities(static_cast<CP>(p)).size()), row);
        cells += row;
    }
    EXPECT_EQ(cells, 40);
    // Columns past the last ability and values outside the table hold nothing.
    for (int32_t p = 0; p < CharacterAbilityInfo::ProfessionCount; ++p)
        for (int32_t a = 23; a < CharacterAbilityInfo::AbilityCount + 3; ++a)
            EXPECT_FALSE(CharacterAbilityInfo::ContainsAbility(static_cast<CP>(p), static_cast<CA>(a)));
    // Six is the first number past the last profession. Together with the -1 cases it shows that
    // both indexes are checked at both ends before the table is read.
    EXPECT_FALSE(CharacterAbilityInfo::ContainsAbility(static_cast<CP>(6), CA::FoodCount6));
    EXPECT_FALSE(CharacterAbilityInfo::ContainsAbility(static_cast<CP>(-1), CA::FoodCount6));
    EXPECT_FALSE(CharacterAbilityInfo::ContainsAbility(CP::Cooking, static_cast<CA>(-1)));
    // An unknown profession gives an empty list and does not throw.
    EXPECT_TRUE(CharacterAbilityInfo::GetProfessionAbilities(static_cast<CP>(9)).empty());
    // AddHpEachStep is a real ability that no profession holds, unlike the columns past the end
    // tested above.
    for (int32_t p = 0; p < CharacterAbilityInfo::ProfessionCount; ++p)
        EXPECT_FALSE(CharacterAbilityInfo::ContainsAbility(static_cast<CP>(p), CA::AddHpEachStep));
}

// Comparing vectors fixes the order too. FoodCount6, DishLength2 and StickTouch belong to all five
// professions. DishFloating is missing only for Warrior, and StickSiblingPop only for Energy, so a
// row copied from another profession would not pass.
TEST_F(CharacterAbility, ProfessionAbilitiesInAscendingOrder) {
    EXPECT_EQ(CharacterAbilityInfo::GetProfessionAbilities(CP::Warrior),
              (std::vector<CA>{CA::FoodCount6, CA::DishLength2, CA::StickTouch, CA::StickSiblingPop,
                               CA::CastSkillAddHalfShield, CA::Match45AddShield, CA::Match6AddShield,
                               CA::AddStepShieldEachStep}));
    EXPECT_EQ(CharacterAbilityInfo::GetProfessionAbilities(CP::Potion),
              (std::vector<CA>{CA::FoodCount6, CA::DishLength2, CA::DishFloating, CA::StickTouch,
                               CA::StickSiblingPop, CA::Match45AddHp, CA::Match6AddHp, CA::ClearObstacleEachStep}));
    EXPECT_EQ(CharacterAbilityInfo::GetProfessionAbilities(CP::Cooking),
              (std::vector<CA>{CA::FoodCount6, CA::DishLength2, CA::DishFloating, CA::StickMakeDish,
                               CA::StickMakeRainbow, CA::StickTouch, CA::StickSiblingPop, CA::EnergyEachStep}));
    EXPECT_EQ(CharacterAbilityInfo::GetProfessionAbilities(CP::Energy),
              (std::vector<CA>{CA::FoodCount6, CA::DishLength2, CA::DishFloating, CA::StickTouch,
                               CA::Energy2EachStep, CA::Match45AddEnergy, CA::Match6AddEnergy,
                               CA::EnergyBallStorage}));
    EXPECT_EQ(CharacterAbilityInfo::GetProfessionAbilities(CP::Spell),
              (std::vector<CA>{CA::FoodCount6, CA::DishLength2, CA::DishFloating, CA::StickTouch,
                               CA::StickSiblingPop, CA::Match45DrawCard, CA::Match6DrawCard,
                               CA::FillEnergyFoodEachStep}));
    EXPECT_TRUE(CharacterAbilityInfo::GetProfessionAbilities(CP::Neutral).empty());
}

TEST_F(CharacterAbility, RecordTravelsByMemberNames) {
    auto stick = std::make_shared<StickInfo>();
    Store({{"stick.base", {stick}}});
    auto info = std::make_shared<CharacterAbilityInfo>();
    EXPECT_FALSE(info->Enabled);
    EXPECT_EQ(info->GetBaseStickObject(), nullptr);  // empty key
    info->Enabled = true;
    info->BaseStick = String("stick.base");
    info->Professions = {CP::Warrior, CP::Spell};
    info->Abilities = {CA::StickTouch, CA::ClearObstacleEachStep};
    EXPECT_EQ(info->GetBaseStickObject(), stick);
    // These names are the keys under which the record is stored, and their order is checked as
    // well.
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(info)),
              (std::vector<std::string>{"Enabled", "BaseStick", "Professions", "Abilities"}));
    const std::string json = JsonOf(Value(info));
    // Enum lists are written to JSON as names and not as numbers, so renaming an enumerator
    // changes the stored text.
    EXPECT_NE(json.find(R"("Professions":["Warrior","Spell"])"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("Abilities":["StickTouch","ClearObstacleEachStep"])"), std::string::npos) << json;
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json})
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(info), RoundTrip(Value(info), e))) << NameOf(e);
    // An unknown key gives null, just as an unset one does.
    info->BaseStick = String("no.stick");
    EXPECT_EQ(info->GetBaseStickObject(), nullptr);
}

// Periodic counters.

namespace {

// The settings of one rarity. Configure takes them by position as {Hotpot, Card, Points}, and an
// empty {} makes all three 0, which switches that rarity's counters off.
struct Thresholds {
    int32_t Hotpot;
    int32_t Card;
    int32_t Points;
};

// Covers two families of counters that behave differently. Hotpot counters restart by themselves
// when they fire, while card counters stay up until ResetCardPeriodic is called. Both read their
// thresholds from the level-up tables of the game configuration, so a test calls Configure before
// it steps a counter.
class Periodic : public ModelTest {
protected:
    void TearDown() override {
        TazenGameConfig::Default(nullptr);
        ModelTest::TearDown();
    }
    // Level-up tables of Normal, Rare, Epic and Legend with these settings.
    static void Configure(Thresholds normal, Thresholds rare, Thresholds epic, Thresholds legend) {
        auto game = std::make_shared<TazenGameConfig>();
        game->CardLevelUpNormal = String("lv.n");
        game->CardLevelUpRare = String("lv.r");
        game->CardLevelUpEpic = String("lv.e");
        game->CardLevelUpLegend = String("lv.l");
        // Fills in the periodic settings alone. The level-up steps stay empty, as the counters do
        // not use them.
        auto table = [](Thresholds t) {
            auto info = std::make_shared<CardLevelUpInfo>();
            info->HotpotPeriodic = t.Hotpot;
            info->CardPeriodic = t.Card;
            info->CardHotpotPoints = t.Points;
            return info;
        };
        // Calling Configure again within a test replaces the thresholds, as the hotpot test does
        // for its second half.
        Store({{"game", {game}},
               {"lv.n", {table(normal)}},
               {"lv.r", {table(rare)}},
               {"lv.e", {table(epic)}},
               {"lv.l", {table(legend)}}});
    }
    // Lists the counters as Rare, Epic, Legend for hotpots and then the same for cards. The
    // expected vectors in all the tests below depend on this order.
    static std::vector<int32_t> Counters(const PlayerPeriodicInfo& p) {
        return {p.HotpotPeriodicRare, p.HotpotPeriodicEpic, p.HotpotPeriodicLegend,
                p.CardPeriodicRare,   p.CardPeriodicEpic,   p.CardPeriodicLegend};
    }
};

}  // namespace

TEST_F(Periodic, ZeroThresholdsSwitchEverythingOff) {
    // The points are 5, so if a counter moved in spite of its zero threshold, the comparison at
    // the end would show it.
    Configure({0, 0, 5}, {0, 0, 5}, {0, 0, 5}, {0, 0, 5});
    PlayerPeriodicInfo p;
    // Starting above 0 also shows that a counter which is switched off is neither cleared nor
    // reported as fired.
    p.HotpotPeriodicLegend = 3;
    p.CardPeriodicEpic = 9;
    const auto before = Counters(p);
    EXPECT_EQ(p.IncreaseHotpotPeriodic(), RareValue::Normal);
    EXPECT_EQ(p.IncreaseCardPeriodic(RareValue::Epic), RareValue::Normal);
    EXPECT_EQ(p.IncreaseCardPeriodic(7, RareValue::Legend), RareValue::Normal);
    EXPECT_EQ(Counters(p), before);
}

TEST_F(Periodic, HotpotStepsFireFromTheTopAndRestart) {
    // A step adds 1 first and fires when the result is greater than the threshold. With 3, the
    // counts 1, 2 and 3 stay silent; the fourth step reaches 4, reports Rare and restarts at 0.
    Configure({}, {3, 0, 0}, {0, 0, 0}, {0, 0, 0});
    PlayerPeriodicInfo p;
    std::vector<RareValue> results;
    std::vector<int32_t> counts;
    for (int i = 0; i < 5; ++i) {
        results.push_back(p.IncreaseHotpotPeriodic());
        // Recorded after every call, so the restart is seen in the same step that reports Rare.
        counts.push_back(p.HotpotPeriodicRare);
    }
    EXPECT_EQ(results, (std::vector<RareValue>{RareValue::Normal, RareValue::Normal, RareValue::Normal,
                                               RareValue::Rare, RareValue::Normal}));
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 0, 1}));

    Configure({}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0});
    PlayerPeriodicInfo q;
    // Legend stands at its threshold, so the next step takes it to 6 and fires. The other two
    // start at different values to show whether they were touched.
    q.HotpotPeriodicLegend = 5;
    q.HotpotPeriodicEpic = 2;
    q.HotpotPeriodicRare = 1;
    EXPECT_EQ(q.IncreaseHotpotPeriodic(), RareValue::Legend);
    // Rarities are tried from Legend down, and the first to fire ends the step. Only Legend
    // restarts, while Rare and Epic keep 1 and 2.
    EXPECT_EQ(Counters(q), (std::vector<int32_t>{1, 2, 0, 0, 0, 0}));  // the rest unstepped
    EXPECT_EQ(q.IncreaseHotpotPeriodic(), RareValue::Normal);
    // Nothing fires this time, so all three hotpot counters move up by 1, Legend from its fresh 0.
    EXPECT_EQ(Counters(q), (std::vector<int32_t>{2, 3, 1, 0, 0, 0}));
    // Normal has no counter, and 9 is no rarity at all: both resets must do nothing.
    q.ResetHotpotPeriodic(RareValue::Normal);
    q.ResetHotpotPeriodic(static_cast<RareValue>(9));
    EXPECT_EQ(Counters(q), (std::vector<int32_t>{2, 3, 1, 0, 0, 0}));
    q.ResetHotpotPeriodic(RareValue::Epic);
    EXPECT_EQ(q.HotpotPeriodicEpic, 0);
}

TEST_F(Periodic, CardStepsStayUpUntilReset) {
    // The card thresholds are 100 for Rare and 10 for Epic and Legend. Rare is kept out of reach
    // so that it never fires here. The last numbers, 1 to 4, are the points a hotpot of each
    // rarity is worth.
    Configure({0, 0, 1}, {0, 100, 2}, {0, 10, 3}, {0, 10, 4});
    PlayerPeriodicInfo p;
    // Already at the threshold, so the first step takes Legend past it.
    p.CardPeriodicLegend = 10;
    // A Normal hotpot feeds Legend without reporting it; Epic grows too.
    EXPECT_EQ(p.IncreaseCardPeriodic(2, RareValue::Normal), RareValue::Normal);
    // Two points are added to each counter: Legend goes from 10 to 12 and keeps its value, since
    // it was not reported.
    EXPECT_EQ(p.CardPeriodicLegend, 12);
    EXPECT_EQ(p.CardPeriodicEpic, 2);
    EXPECT_EQ(p.CardPeriodicRare, 2);
    // Points below 1 count as 1.
    EXPECT_EQ(p.IncreaseCardPeriodic(0, RareValue::Normal), RareValue::Normal);
    EXPECT_EQ(p.IncreaseCardPeriodic(-4, RareValue::Normal), RareValue::Normal);
    // The 0 and the -4 each added 1, so Rare and Epic went from 2 to 4 and Legend from 12 to 14.
    EXPECT_EQ(Counters(p), (std::vector<int32_t>{0, 0, 0, 4, 4, 14}));
    // Any hotpot of Rare or above reports the fired Legend at once.
    EXPECT_EQ(p.IncreaseCardPeriodic(1, RareValue::Rare), RareValue::Legend);
    EXPECT_EQ(p.CardPeriodicEpic, 4);  // stopped at Legend
    // Legend has to be cleared by hand. Otherwise it would remain above its threshold and be
    // reported again for the next hotpot of Rare or above.
    p.ResetCardPeriodic(RareValue::Legend);
    // Epic fires and stays up: it fires again on the next step.
    EXPECT_EQ(p.IncreaseCardPeriodic(7, RareValue::Normal), RareValue::Epic);
    // 4 + 7 = 11 is past the threshold of 10, and the counter keeps that value after firing.
    // Unlike Legend, Epic is reported for a Normal hotpot too. Legend has just been reset and only
    // reaches 7.
    EXPECT_EQ(p.CardPeriodicEpic, 11);
    EXPECT_EQ(p.IncreaseCardPeriodic(1, RareValue::Normal), RareValue::Epic);
    // Epic ended both steps before Rare had its turn, so Rare still holds the 4 from earlier.
    EXPECT_EQ(p.CardPeriodicRare, 4);
    p.ResetCardPeriodic(RareValue::Epic);
    // With Epic back at 0, this step leaves Legend at 9 and Epic at 1, and nothing fires.
    EXPECT_EQ(p.IncreaseCardPeriodic(1, RareValue::Normal), RareValue::Normal);
    // The one-argument step adds the card points of the hotpot's rarity.
    PlayerPeriodicInfo q;
    EXPECT_EQ(q.IncreaseCardPeriodic(RareValue::Epic), RareValue::Normal);
    // An Epic hotpot is worth 3 points, and each card counter receives them, not just the one for
    // Epic.
    EXPECT_EQ(Counters(q), (std::vector<int32_t>{0, 0, 0, 3, 3, 3}));
    EXPECT_EQ(q.IncreaseCardPeriodic(RareValue::Normal), RareValue::Normal);
    // A Normal hotpot adds its single point to each: 3 + 1 = 4.
    EXPECT_EQ(Counters(q), (std::vector<int32_t>{0, 0, 0, 4, 4, 4}));
    q.ResetCardPeriodic(RareValue::Normal);
    EXPECT_EQ(Counters(q), (std::vector<int32_t>{0, 0, 0, 4, 4, 4}));
}

TEST_F(Periodic, CountersWrapInsteadOfOverflowing) {
    // The highest possible threshold, which no counter can exceed. A result of Normal therefore
    // shows that the counter wrapped and did not fire.
    Configure({}, {INT32_MAX, INT32_MAX, 0}, {0, 0, 0}, {0, 0, 0});
    PlayerPeriodicInfo p;
    p.CardPeriodicRare = INT32_MAX - 1;
    EXPECT_EQ(p.IncreaseCardPeriodic(5, RareValue::Rare), RareValue::Normal);
    // INT32_MAX - 1 takes two steps to reach INT32_MIN, and the other three of the five points
    // lead to INT32_MIN + 3.
    EXPECT_EQ(p.CardPeriodicRare, INT32_MIN + 3);
    p.HotpotPeriodicRare = INT32_MAX;
    EXPECT_EQ(p.IncreaseHotpotPeriodic(), RareValue::Normal);
    // The step is added before the comparison, so the counter has already wrapped to a negative
    // number when it is compared with the threshold.
    EXPECT_EQ(p.HotpotPeriodicRare, INT32_MIN);
}

TEST_F(Periodic, RandomStartDrawsSixTimesInFieldOrder) {
    // The thresholds serve as upper bounds of the draws: 0, 1 and 10 for hotpots, 1, 10 and -3 for
    // cards. They differ between neighbours so that draws made in another order can be noticed.
    Configure({}, {0, 1, 0}, {1, 10, 0}, {10, -3, 0});
    PlayerPeriodicInfo p;
    // A leftover value, to show that a draw which can only give 0 still overwrites the counter.
    p.CardPeriodicLegend = 77;
    Helpers::PlatformRandom random(1234);
    p.InitializeRandomValue(random);
    // The upper bound is exclusive, so both 0 and 1 leave 0 as the one possible start. With 10 the
    // start lies between 0 and 9, and the counter cannot fire on its very first step.
    EXPECT_EQ(p.HotpotPeriodicRare, 0);
    EXPECT_EQ(p.HotpotPeriodicEpic, 0);
    EXPECT_GE(p.HotpotPeriodicLegend, 0);
    EXPECT_LT(p.HotpotPeriodicLegend, 10);
    EXPECT_EQ(p.CardPeriodicRare, 0);
    EXPECT_GE(p.CardPeriodicEpic, 0);
    EXPECT_LT(p.CardPeriodicEpic, 10);
    EXPECT_EQ(p.CardPeriodicLegend, 0);  // a negative threshold draws nothing above 0
    // The draws follow the generator: the same seed, the same counters.
    Helpers::PlatformRandom again(1234);
    PlayerPeriodicInfo q;
    q.InitializeRandomValue(again);
    EXPECT_EQ(Counters(p), Counters(q));
    // Bounds in field order: 0, 1, 10, then 1, 10, 0.
    Helpers::PlatformRandom expected(1234);
    // Repeats the draws by hand on a third generator with the same seed. The negative threshold
    // enters as 0. Reordering the draws in InitializeRandomValue would change the starting
    // counters for a given seed and fail here.
    std::vector<int32_t> draws;
    for (int32_t bound : {0, 1, 10, 1, 10, 0}) draws.push_back(expected.Next(0, bound));
    EXPECT_EQ(Counters(p), draws);
}

TEST_F(Periodic, AMissingTableSwitchesItsRarityOff) {
    auto game = std::make_shared<TazenGameConfig>();
    // Only Rare gets a table key; Normal, Epic and Legend have no table at all, which must count
    // the same as thresholds of 0.
    game->CardLevelUpRare = String("lv.r");
    auto rare = std::make_shared<CardLevelUpInfo>();
    rare->HotpotPeriodic = 1;
    Store({{"game", {game}}, {"lv.r", {rare}}});
    PlayerPeriodicInfo p;
    EXPECT_EQ(p.IncreaseHotpotPeriodic(), RareValue::Normal);
    // The threshold is 1: the first step reaches it without firing, and the second exceeds it.
    EXPECT_EQ(p.IncreaseHotpotPeriodic(), RareValue::Rare);
    EXPECT_EQ(p.IncreaseCardPeriodic(RareValue::Legend), RareValue::Normal);
    // The Rare hotpot counter restarted when it fired, and the card counters never moved, since
    // Rare's card threshold is unset and the others have no table.
    EXPECT_EQ(Counters(p), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
}

// A missing table merely switches its rarity off, but a missing game configuration throws.
// Otherwise a server started without its settings would go on without ever handing out a
// guaranteed rarity.
TEST_F(Periodic, NoGameConfigurationIsAClearError) {
    PlayerPeriodicInfo p;
    EXPECT_THROW(p.IncreaseHotpotPeriodic(), NullReferenceException);
}

TEST_F(Periodic, RecordRoundTrips) {
    auto p = std::make_shared<PlayerPeriodicInfo>();
    // Each counter gets a different value, two of them the limits of the type, so swapped members
    // or a narrower encoding would not survive the comparison.
    p->HotpotPeriodicRare = 1;
    p->HotpotPeriodicEpic = -2;
    p->HotpotPeriodicLegend = 3;
    p->CardPeriodicRare = INT32_MAX;
    p->CardPeriodicEpic = INT32_MIN;
    p->CardPeriodicLegend = 6;
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(p)),
              (std::vector<std::string>{PlayerPeriodicInfoFields::HotpotPeriodicRare, "HotpotPeriodicEpic",
                                        "HotpotPeriodicLegend", "CardPeriodicRare", "CardPeriodicEpic",
                                        PlayerPeriodicInfoFields::CardPeriodicLegend}));
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json})
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(p), RoundTrip(Value(p), e))) << NameOf(e);
    // Fixes the size of the binary form: after the type key come six counters of four bytes each,
    // 24 bytes with no member names between them. A change here means that data already stored
    // would be read differently.
    EXPECT_EQ(BinaryOf(Value(p)).size(), 2 + std::string("Model.ktype|PlayerPeriodicInfo").size() + 6 * 4);
}

// The server-side player record.

namespace {

// Tests methods that take their limits from MatchConfig and PlayerConfig. Both are installed
// directly as defaults, without going through the store, and removed after each test so that the
// cases which expect no configuration start without one.
class InternalData : public ModelTest {
protected:
    void TearDown() override {
        MatchConfig::Default(nullptr);
        PlayerConfig::Default(nullptr);
        ModelTest::TearDown();
    }
    // Each call installs a new object, so a test can change the limits halfway through and the
    // record uses them on its next call.
    static void Match(int32_t rewardMax, int32_t towerIncrementMax) {
        auto match = std::make_shared<MatchConfig>();
        match->NpcRewardMaxTime = rewardMax;
        match->NpcTowerIncrementMax = towerIncrementMax;
        MatchConfig::Default(match);
    }
    // Returns the very object it installed. Tests rely on this when they fill in its lists
    // afterwards and expect the record to see them.
    static std::shared_ptr<PlayerConfig> Player() {
        auto config = std::make_shared<PlayerConfig>();
        PlayerConfig::Default(config);
        return config;
    }
    static std::shared_ptr<HotpotSlotItem> Slot(HotpotSlotStates state, const char* hotpot) {
        auto slot = std::make_shared<HotpotSlotItem>();
        slot->State = state;
        slot->Hotpot = String(hotpot);
        return slot;
    }
};

}  // namespace

TEST_F(InternalData, NpcRewardWhileBelowTheMaximum) {
    PlayerInternalData data;
    EXPECT_FALSE(data.HasNpcReward());  // no match configuration
    // Only the first limit matters here. With a maximum of 3, two rewards taken leave one more and
    // three leave none.
    Match(3, 0);
    data.ChallengNpcRewardTimes = 2;
    EXPECT_TRUE(data.HasNpcReward());
    data.ChallengNpcRewardTimes = 3;
    EXPECT_FALSE(data.HasNpcReward());
    // A maximum of 0 allows no reward even for a player who has taken none, as 0 is not below 0.
    Match(0, 0);
    for (int32_t times : {0, 1, 5}) {
        data.ChallengNpcRewardTimes = times;
        EXPECT_FALSE(data.HasNpcReward());
    }
}

TEST_F(InternalData, NpcTowerCountStaysInTheBand) {
    RankConfig band;
    // The band runs from NpcTowerMin to NpcTowerMin plus the increment of the match configuration.
    // With an increment of 2 that is 3 to 5: a count of 1 rises to 3, 4 stays, and 7 falls to 5.
    band.NpcTowerMin = 3;
    struct Case {
        int32_t IncrementMax;
        int32_t Before;
        int32_t After;
    } cases[] = {
        {2, 1, 3}, {2, 4, 4}, {2, 5, 5}, {2, 7, 5}, {-1, 1, 2}, {-1, 9, 2}, {0, 3, 3},
    };
    // With an increment of -1 the upper bound is 2, below the minimum of 3. The upper bound is
    // applied last and wins, so a count of 1 ends at 2 and not at 3.
    for (const auto& c : cases) {
        Match(0, c.IncrementMax);
        PlayerInternalData data;
        data.NpcTowerCount = c.Before;
        data.VerifyNpcTowerCountByRankConfig(band);
        EXPECT_EQ(data.NpcTowerCount, c.After) << c.IncrementMax << " " << c.Before;
    }
    // Without a match configuration only the lower bound holds.
    MatchConfig::Default(nullptr);
    PlayerInternalData data;
    data.NpcTowerCount = 99;
    data.VerifyNpcTowerCountByRankConfig(band);
    // No upper bound is known without the match configuration, so even 99 is left alone, while the
    // 0 below still rises to 3.
    EXPECT_EQ(data.NpcTowerCount, 99);
    data.NpcTowerCount = 0;
    data.VerifyNpcTowerCountByRankConfig(band);
    EXPECT_EQ(data.NpcTowerCount, 3);
}

TEST_F(InternalData, TutorialHotpotsAreHandedOutAsCopies) {
    auto config = Player();
    // The Empty entry sits between two filled ones to show that reading does not skip ahead to the
    // next hotpot.
    config->TutorialHotpots = {Slot(HotpotSlotStates::HasHotpot, "A"), Slot(HotpotSlotStates::Empty, "X"),
                               Slot(HotpotSlotStates::HasHotpot, "B")};
    PlayerInternalData data;
    auto a = data.ReadTutorialHotpot();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Hotpot, "A");
    // The pointers must differ: the configuration is shared, and a caller may change the slot it
    // receives.
    EXPECT_NE(a, config->TutorialHotpots[0]);
    EXPECT_EQ(data.TutorialHotpotIndex, 1);
    EXPECT_EQ(data.ReadTutorialHotpot(), nullptr);  // an Empty entry uses up its step
    EXPECT_EQ(data.TutorialHotpotIndex, 2);
    // Peeking returns what the next read would return but leaves the index where it is.
    auto peeked = data.PeekTutorialHotpot();
    ASSERT_TRUE(peeked);
    EXPECT_EQ(peeked->Hotpot, "B");
    EXPECT_EQ(data.TutorialHotpotIndex, 2);
    auto b = data.ReadTutorialHotpot();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Hotpot, "B");
    EXPECT_EQ(data.TutorialHotpotIndex, 3);
    EXPECT_EQ(data.ReadTutorialHotpot(), nullptr);
    // Once the list is used up, reading gives null and the index no longer grows, so entries
    // appended to the configuration later would still be reached.
    EXPECT_EQ(data.TutorialHotpotIndex, 3);
    // Changing a copy leaves the configuration alone.
    b->Hotpot = String("changed");
    peeked->State = HotpotSlotStates::HotpotLost;
    EXPECT_EQ(config->TutorialHotpots[2]->Hotpot, "B");
    EXPECT_EQ(config->TutorialHotpots[2]->State, HotpotSlotStates::HasHotpot);
    // A stored negative cursor starts from the first entry; a null entry gives nothing.
    data.TutorialHotpotIndex = -4;
    EXPECT_EQ(data.PeekTutorialHotpot()->Hotpot, "A");
    // Peeking treats the negative index as 0 for the look-up without storing the correction.
    EXPECT_EQ(data.TutorialHotpotIndex, -4);
    config->TutorialHotpots[0] = nullptr;
    EXPECT_EQ(data.ReadTutorialHotpot(), nullptr);
    // The read started from 0, not from -4, and moved on by one although the entry was null, so a
    // hole in the list cannot block the player.
    EXPECT_EQ(data.TutorialHotpotIndex, 1);
}

TEST_F(InternalData, TutorialChallengeLevels) {
    // Checked twice: first with no player configuration, then with one whose level list is empty.
    // In both cases there is nothing left to play, so the tutorial levels count as finished.
    PlayerInternalData none;
    EXPECT_TRUE(none.IsTutorialChallengeLevelFinished());  // no configuration at all
    auto config = Player();
    EXPECT_TRUE(none.IsTutorialChallengeLevelFinished());
    EXPECT_TRUE(none.ReadTutorialChallengeLevel().IsNull());
    EXPECT_TRUE(none.PeekTutorialChallengeLevel().IsNull());
    // A read that finds no level leaves the index alone, so levels configured later still start
    // with the first.
    EXPECT_EQ(none.TutorialChallangeLevelIndex, 0);

    // The configuration is already installed, and the record reads the list afresh on each call.
    config->TutorialChallangeLevels = {String("L1"), String("L2")};
    PlayerInternalData data;
    EXPECT_FALSE(data.IsTutorialChallengeLevelFinished());
    EXPECT_EQ(data.PeekTutorialChallengeLevel(), "L1");
    EXPECT_EQ(data.TutorialChallangeLevelIndex, 0);
    EXPECT_EQ(data.ReadTutorialChallengeLevel(), "L1");
    EXPECT_EQ(data.TutorialChallangeLevelIndex, 1);
    EXPECT_EQ(data.ReadTutorialChallengeLevel(), "L2");
    EXPECT_EQ(data.TutorialChallangeLevelIndex, 2);
    // Finished means that the index has reached the length of the list, here 2. Reading the last
    // level is enough.
    EXPECT_TRUE(data.IsTutorialChallengeLevelFinished());
    EXPECT_TRUE(data.ReadTutorialChallengeLevel().IsNull());
    EXPECT_EQ(data.TutorialChallangeLevelIndex, 2);
    data.TutorialChallangeLevelIndex = -1;
    EXPECT_EQ(data.ReadTutorialChallengeLevel(), "L1");
    // A negative index reads the first level and is then stored as 1, so the bad value is repaired
    // by the first read.
    EXPECT_EQ(data.TutorialChallangeLevelIndex, 1);
}

TEST_F(InternalData, NewRecordRoundTripsWithEmptyListsAndNullRecords) {
    auto data = std::make_shared<PlayerInternalData>();
    const auto names = ObjectType::GetPropertyNames(Value(data));
    // The count and the positions below fix the order of the members. Adding, removing or moving
    // one has to be reflected here.
    ASSERT_EQ(names.size(), 26u);
    EXPECT_EQ(names[3], PlayerInternalDataFields::LastLoginIP);
    EXPECT_EQ(names[13], "ClaimedQuests");
    EXPECT_EQ(names[16], "Periodics");
    EXPECT_EQ(names[19], "Stats");
    EXPECT_EQ(names.back(), PlayerInternalDataFields::TutorialHotpotIndex);
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(data), e).ObjectAs<PlayerInternalData>();
        ASSERT_TRUE(back) << NameOf(e);
        // A nested record that was never created must come back as null, not as an empty record.
        EXPECT_EQ(back->Periodics, nullptr);
        EXPECT_EQ(back->Stats, nullptr);
        EXPECT_TRUE(back->HighScores.empty() && back->CandidatePlayerIds.empty() && back->MainLevel.empty() &&
                    back->ClaimedQuests.empty() && back->TVReplays.empty());
        // The binary and BSON forms carry the null address as an empty text.
        if (e != Encoding::Json) {
            EXPECT_EQ(back->LastLoginIP, String("")) << NameOf(e);
            // Put back to null, so that this one known difference does not decide the comparison
            // of the whole record.
            back->LastLoginIP = String();
        }
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(data), Value(back))) << NameOf(e);
    }
    const std::string json = JsonOf(Value(data));
    // The JSON form writes a null member out and does not leave it off.
    EXPECT_NE(json.find(R"("Periodics":null)"), std::string::npos) << json;
}

TEST_F(InternalData, FilledRecordRoundTripsAndClonesDeeply) {
    auto data = std::make_shared<PlayerInternalData>();
    // Too large for 32 bits, so an id cut short by an encoding would not compare equal.
    data->Id = 123456789012345;
    data->CreateTime = DateTime(2020, 2, 3, 4, 5, 6, 0, DateTimeKind::Utc);
    data->LastLoginTime = DateTime(2021, 2, 3, 4, 5, 6, 0, DateTimeKind::Utc);
    data->LastLoginIP = String("203.0.113.7");
    auto score = std::make_shared<HighScoreBriefItem>();
    score->Level = String("L1");
    score->HighScore = 900;
    // A null inside a list must keep its place through every encoding and through a strict clone.
    data->HighScores = {score, nullptr};
    data->CandidatePlayerIds = {1, 2, 3};
    data->ChallengedPlayerIds = {INT64_MIN};
    auto challenged = std::make_shared<BattleMatchChallengeInfo>();
    challenged->PlayerId = 8;
    challenged->ClearTime = DateTime(2022, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    data->MatchChallengedPlayerIds = {challenged};
    auto diamond = std::make_shared<DiamondStatItem>();
    diamond->Type = String("buy");
    diamond->Value = -30;
    data->DiamondStats = {diamond};
    auto notice = std::make_shared<BattleNotifyItem>();
    notice->Level = String("L2");
    // The same object goes into three lists of this record. The comparisons look at content, so
    // the sharing itself need not be preserved.
    data->RecentChallengeRecord = {notice};
    data->RecentDefenseRecord = {nullptr};
    data->CompletedQuests = {String("q1"), String()};
    auto claimed = std::make_shared<PlayerClaimedQuest>();
    claimed->Quest = String("q1");
    claimed->DurationHours = 1.5f;
    data->ClaimedQuests = {claimed};
    data->NpcDifficulty = -2;
    data->NpcTowerCount = 4;
    data->Periodics = std::make_shared<PlayerPeriodicInfo>();
    data->Periodics->CardPeriodicEpic = 7;
    data->TVReplays = {notice};
    data->Stats = std::make_shared<PlayerStatsInfo>();
    // The cast comes first because shifting a plain 32-bit int by 40 is undefined. The result also
    // shows that the rank keeps all its 64 bits.
    data->Stats->HighestRank = int64_t{1} << 40;
    data->BattleNotifyItems = {notice};
    auto level = std::make_shared<PlayerLevelItem>();
    level->Level = String("L1");
    level->State = LevelPlayState::Played;
    data->MainLevel = {level};
    data->ChallengNpcRewardTimes = 2;
    data->FinishTutorial = true;
    data->TutorialChallangeLevelIndex = 1;
    data->TutorialHotpotIndex = 3;
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(data), e).ObjectAs<PlayerInternalData>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(back->HighScores[1], nullptr) << NameOf(e);
        EXPECT_EQ(back->LastLoginIP, "203.0.113.7");
        if (e == Encoding::Json) {
            EXPECT_TRUE(ObjectType::ObjectEquals(Value(data), Value(back))) << JsonOf(Value(back));
        } else {
            // The binary and BSON forms carry the null quest key as an empty text.
            EXPECT_EQ(back->CompletedQuests[1], String("")) << NameOf(e);
            // Only this entry has to be set back to null; after that the whole record must match.
            back->CompletedQuests[1] = String();
            EXPECT_TRUE(ObjectType::ObjectEquals(Value(data), Value(back))) << NameOf(e);
        }
    }

    // Clones share nothing; a null nested record becomes a new one only when asked.
    auto copy = ObjectType::Clone(data);
    // Equal content but different pointers, checked next for nested records and for objects inside
    // lists, is what makes the clone a deep one.
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(data), Value(copy)));
    EXPECT_NE(copy->Periodics, data->Periodics);
    EXPECT_NE(copy->Stats, data->Stats);
    EXPECT_NE(copy->HighScores[0], data->HighScores[0]);
    EXPECT_NE(copy->ClaimedQuests[0], data->ClaimedQuests[0]);
    EXPECT_NE(&copy->CandidatePlayerIds, &data->CandidatePlayerIds);
    // Proves the separation by use: a change in the copy must not reach the original.
    copy->Periodics->CardPeriodicEpic = 8;
    EXPECT_EQ(data->Periodics->CardPeriodicEpic, 7);
    // Both are cleared before cloning again, so the two clones below show what each setting of the
    // last argument does with null.
    data->Periodics = nullptr;
    data->Stats = nullptr;
    auto strict = ObjectType::Clone(data, std::shared_ptr<PlayerInternalData>(), false);
    EXPECT_EQ(strict->Periodics, nullptr);
    EXPECT_EQ(strict->Stats, nullptr);
    // With false, nulls are copied as nulls, in members and in lists alike.
    EXPECT_EQ(strict->HighScores[1], nullptr);
    auto filled = ObjectType::Clone(data, std::shared_ptr<PlayerInternalData>(), true);
    ASSERT_NE(filled->Periodics, nullptr);
    // With true, a missing record is replaced by one that equals a newly made one, not by values
    // from elsewhere.
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(filled->Periodics), Value(std::make_shared<PlayerPeriodicInfo>())));
    ASSERT_NE(filled->Stats, nullptr);
    EXPECT_TRUE(filled->Stats->CardUsedMost.empty());
    // Filling in also reaches null entries inside lists, so such a clone no longer equals its
    // source.
    ASSERT_NE(filled->HighScores[1], nullptr);
    ASSERT_NE(filled->RecentDefenseRecord[0], nullptr);

    // Order matters in the id lists.
    auto swapped = ObjectType::Clone(data);
    // Swaps the first two ids in a copy. The same ids in another order must count as a different
    // record.
    std::swap(swapped->CandidatePlayerIds[0], swapped->CandidatePlayerIds[1]);
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(data), Value(swapped)));
}

// The address is stored and survives the encodings tested above, but ToString() must leave it out,
// since such text easily ends up in logs.
TEST_F(InternalData, TheLoginAddressStaysOutOfTextForms) {
    PlayerInternalData data;
    data.Id = 42;
    data.LastLoginIP = String("198.51.100.23");
    EXPECT_EQ(data.ToString().find("198.51.100.23"), std::string::npos) << data.ToString();
}
