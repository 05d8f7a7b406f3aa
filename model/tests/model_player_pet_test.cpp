// The player's pet card: definition look-ups, validity, level-up,
// strengthening, cool-down and the battle values of its pet.
#include <string>
#include <vector>

#include "framework/core/base/Clock.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/ShopConfig.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/player/PlayerStickItem.h"
#include "model/registry/Cards.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

using AA = AttackAbilities;
using DA = DefendAbilities;
constexpr PlayerSides My = PlayerSides::MySide;
constexpr PlayerSides Def = PlayerSides::DefenderSide;

// Entry i of values is what the curve yields at level i + 1: with {0.25, 0.5, 0.75}, a level 2 pet
// scores 0.5. The quality is what GetAbilityQuality later reports for an ability using this curve.
std::shared_ptr<ValueLevelUpInfo> Curve(std::vector<float> values, ValueLevelQuality quality = ValueLevelQuality::None) {
    auto c = std::make_shared<ValueLevelUpInfo>();
    c->LevelUps = std::move(values);
    c->Quality = quality;
    return c;
}

// Builds one step per number. A card at level n needs the count at index n to rise, so with {10,
// 20, 30, 40, 50} a level 3 card needs 40. An empty list gives a table that exists but has no
// entries, a case of its own in the level-up test.
std::shared_ptr<CardLevelUpInfo> Table(RareValue rare, std::vector<int32_t> cardNums) {
    auto t = std::make_shared<CardLevelUpInfo>();
    t->Rare = rare;
    for (int32_t n : cardNums) {
        // Each step is a separate object, because the level-up test tells the entries apart by
        // pointer and not by CardNum.
        auto step = std::make_shared<CardLevelUpItem>();
        step->CardNum = n;
        t->LevelUps.push_back(step);
    }
    return t;
}

// Serves both attack and defend entries, which share these three member names. Info appears only
// in the return type and cannot be deduced, so callers spell it out; Ability follows from the
// argument.
template <class Info, class Ability>
std::shared_ptr<Info> Entry(Ability ability, const char* curve, bool staticMode) {
    auto e = std::make_shared<Info>();
    e->Ability = ability;
    e->LevelUps = String(curve);
    e->StaticMode = staticMode;
    return e;
}

// A pet holds three of these records: one common to both sides and one for each side. The battle
// values add the common record to that of the side asked for. A type listed in items makes that
// value change with the level, as with Energy, which drops from 5 to 4 at level 2.
std::shared_ptr<SkillUpgradeInfo> Upgrade(int32_t attack, int32_t energy = 0, int32_t stickLength = 0,
                                          std::vector<SkillUpgradeTypes> items = {}) {
    auto u = std::make_shared<SkillUpgradeInfo>();
    u->Attack = attack;
    u->SkillEnergy = energy;
    u->StickLength = stickLength;
    u->Items = std::move(items);
    return u;
}

// Gives a pet that passes AssertIsValid, with separate all-zero upgrade records. Each case below
// then changes only what it is about, and changing one pet's records cannot affect another's.
std::shared_ptr<PetInfo> Pet(RareValue rare) {
    auto p = std::make_shared<PetInfo>();
    p->Enabled = true;
    p->Rare = rare;
    p->Upgrades = Upgrade(0);
    p->AttackUpgrades = Upgrade(0);
    p->DefendUpgrades = Upgrade(0);
    return p;
}

// Stores one set of definitions before each test. A card carries little more than a key and a
// level, and looks up the rest when asked, so most tests need only Card(key, level). Changing a
// number in SetUp shifts the expected values in several tests at once.
class PetCard : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Time has to stand still between calls, since the cool-down test compares timestamps tick
        // for tick and then steps right up to the end of the period.
        clock = std::make_shared<ManualClock>(DateTime(2030, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc));
        Clock::SetForTests(clock);

        auto game = std::make_shared<TazenGameConfig>();
        // A card picks one of these four keys by the rarity of its pet: the Rare cat reads
        // lv.rare.
        game->CardLevelUpNormal = String("lv.normal");
        game->CardLevelUpRare = String("lv.rare");
        game->CardLevelUpEpic = String("lv.epic");
        game->CardLevelUpLegend = String("lv.legend");
        auto prices = std::make_shared<ShopCardStrengthenPrice>();
        // Rare is the one rarity with a price row. Pets of other rarities rely on its absence:
        // their ring price is 0 and their cool-down has no length.
        prices->Rare = RareValue::Rare;
        prices->Prices = {100, 200, 300};
        // Counted in seconds: after an update the end lies 90 seconds behind the start.
        prices->CoolDown = 90;
        game->MyCardStrengthen = {prices};
        auto shop = std::make_shared<ShopConfig>();
        // Seconds of remaining cool-down covered by one diamond, rounded up: 90 / 60 = 1.5 costs
        // 2.
        shop->DiamondCDTimeRate = 60.0f;
        auto battle = std::make_shared<BattleConfig>();
        // Doubles the score rate of a strengthened card, for example 0.5 to 1.0 at level 2.
        battle->StrengthenEffectRate = 2.0f;

        // The cat: Rare, a non-static and a static entry of AddEnergy, a static
        // AddSteps, its own buff AddGoldRate without an entry, attack 30 on its
        // own side and 45 defending, energy falling from 5 to 4.
        auto cat = Pet(RareValue::Rare);
        cat->FavorateFood = PetFoodType::Sushi;
        cat->ScoreRate = String("curve.score");
        // The order matters. Both AddEnergy entries count towards the value, but the quality is
        // taken from the first, whose curve has quality None, although the second would give S.
        cat->AttackAbilities = {Entry<AttackAbilityInfo>(AA::AddEnergy, "curve.one", false),
                                Entry<AttackAbilityInfo>(AA::AddEnergy, "curve.half", true),
                                Entry<AttackAbilityInfo>(AA::AddSteps, "curve.half", true)};
        cat->DefendAbilities = {Entry<DefendAbilityInfo>(DA::AdditionalHp, "curve.one", false)};
        cat->AttackBuff = AA::AddGoldRate;
        cat->AttackSkill = AttackSkillTypes::Blast;
        // With a skill on the attacking side only, HasSkill has to tell the two sides apart.
        cat->DefendSkill = DefendSkillTypes::None;
        // The common part: attack 20 and energy 5. The sides add 10 and 25 attack below, giving 30
        // and 45. Only Energy is listed as an upgrade, so attack stays the same at the next level.
        cat->Upgrades = Upgrade(20, 5, 0, {SkillUpgradeTypes::Energy});
        cat->AttackUpgrades = Upgrade(10);
        cat->DefendUpgrades = Upgrade(25);

        auto stick = std::make_shared<StickInfo>();
        // The base length, to which the pet adds 1 for both sides and 2 more when attacking: 3 + 1
        // + 2 = 6 against 3 + 1 = 4 when defending.
        stick->StickLength = 3;
        auto stickPet = Pet(RareValue::Normal);
        stickPet->PetAsStick = String("stick.s");
        stickPet->Upgrades = Upgrade(0, 0, 1);
        stickPet->AttackUpgrades = Upgrade(0, 0, 2);

        // Both flags are bad, so the message shows which check comes first.
        auto abandoned = Pet(RareValue::Normal);
        abandoned->Abandoned = true;
        abandoned->Enabled = false;
        auto off = Pet(RareValue::Normal);
        off->Enabled = false;
        // Enabled but abandoned, which shows that Enabled alone does not make a pet usable. Being
        // Epic, it also stands for a rarity without a price row.
        auto gone = Pet(RareValue::Epic);
        gone->Abandoned = true;

        // The key not.a.pet names a curve on purpose: a look-up that finds an object of another
        // type must act as if it had found nothing.
        Store({{"game", {game}},
               {"shop", {shop}},
               {"lv.normal", {Table(RareValue::Normal, {})}},
               {"lv.rare", {Table(RareValue::Rare, {10, 20, 30, 40, 50})}},
               {"lv.epic", {Table(RareValue::Epic, {})}},
               {"lv.legend", {Table(RareValue::Legend, {})}},
               {"curve.one", {Curve({1.0f})}},
               {"curve.half", {Curve({0.5f}, ValueLevelQuality::S)}},
               {"curve.score", {Curve({0.25f, 0.5f, 0.75f})}},
               {"pet.cat", {cat}},
               {"pet.stick", {stickPet}},
               {"stick.s", {stick}},
               {"pet.abandoned", {abandoned}},
               {"pet.off", {off}},
               {"pet.gone", {gone}},
               {"not.a.pet", {Curve({1.0f})}}});
        BattleConfig::Default(battle);
    }
    // The defaults and the clock are static and would outlive the test, so they are cleared before
    // the next fixture runs.
    void TearDown() override {
        TazenGameConfig::Default(nullptr);
        ShopConfig::Default(nullptr);
        Clock::ResetForTests();
        ModelTest::TearDown();
    }

    // Sets only the key and the level. Strengthen stays 0 and both timestamps stay unset, which
    // several tests take as their starting point.
    static PlayerPetItem Card(const char* pet, int32_t level = 1) {
        PlayerPetItem card;
        card.Pet = String(pet);
        card.Level = level;
        return card;
    }

    // Kept so that a test can advance the very clock the cards read.
    std::shared_ptr<ManualClock> clock;
};

}  // namespace

TEST_F(PetCard, RoundTripsWithItsEightFields) {
    auto card = std::make_shared<PlayerPetItem>();
    card->Pet = String("pet.cat");
    card->Version = 4;
    card->Level = 3;
    card->CardNum = 17;
    card->IsNew = true;
    card->Strengthen = 2;
    card->CDStartTimeStamp = DateTime(2030, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    card->CDEndTimeStamp = DateTime(2030, 1, 2, 3, 5, 35, 0, DateTimeKind::Utc);
    // Comparing whole vectors fixes the order of the members as well as their names.
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(card)),
              (std::vector<std::string>{PlayerPetItemFields::Pet, PlayerPetItemFields::Version,
                                        PlayerPetItemFields::Level, PlayerPetItemFields::CardNum,
                                        PlayerPetItemFields::IsNew, PlayerPetItemFields::Strengthen,
                                        PlayerPetItemFields::CDStartTimeStamp, PlayerPetItemFields::CDEndTimeStamp}));
    EXPECT_STREQ(PlayerPetItemFields::CDEndTimeStamp, "CDEndTimeStamp");
    // All three encodings must give back an equal card, including its flag and both timestamps.
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        Value back = RoundTrip(Value(card), e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(card), back)) << NameOf(e) << JsonOf(back);
    }
    EXPECT_EQ(ObjectType::GetTypeKey(&PlayerPetItem::StaticClass()), "Model.ktype|PlayerPetItem");
}

// A key that resolves to no pet, be it unknown or that of another type of object, must never make
// a getter fail. Only AssertIsValid throws.
TEST_F(PetCard, WithoutDefinitionEveryAnswerIsNeutral) {
    for (const char* key : {"", "no.such.pet", "not.a.pet"}) {
        SCOPED_TRACE(key);
        PlayerPetItem card = Card(key, 3);
        EXPECT_EQ(card.GetPetObject(), nullptr);
        EXPECT_EQ(card.GetRare(), RareValue::Normal);
        EXPECT_EQ(card.GetFavFood(), PetFoodType::Any);
        EXPECT_FALSE(card.GetIsStick());
        EXPECT_FALSE(card.GetIsEnabled());
        EXPECT_FALSE(card.CanLevelup());
        EXPECT_EQ(card.GetCardLevelUpInfo(), nullptr);
        EXPECT_EQ(card.GetNextLevel(), nullptr);
        EXPECT_EQ(card.GetLevelUp(), nullptr);
        // No value differs from 0 here: with a definition, the same kind of question about an
        // ability the pet lacks is answered with 0.
        EXPECT_FALSE(card.GetAbilityValue(AA::AddEnergy).has_value());
        EXPECT_FALSE(card.GetAbilityValue(DA::AdditionalHp, false).has_value());
        EXPECT_FALSE(card.GetBuffValue(AA::AddGoldRate).has_value());
        EXPECT_FALSE(card.HasPetAbility(AA::AddEnergy));
        EXPECT_FALSE(card.HasPetBuffOrAbility(DA::AdditionalHp));
        EXPECT_FALSE(card.HasSkill(My));
        EXPECT_EQ(card.GetAbilityQuality(AA::AddEnergy), ValueLevelQuality::None);
        EXPECT_TRUE(card.GetAttackAbilities().empty());
        EXPECT_EQ(card.GetScoreRate(), 0.0f);
        EXPECT_EQ(card.GetAttack(My, 0), 0);
        EXPECT_EQ(card.GetAttack(0), 0);
        EXPECT_EQ(card.GetLevelUpIncrement_SkillEnergy(My), 0);
        EXPECT_EQ(card.GetStrengthenRing(), 0);
        EXPECT_THROW(card.AssertIsValid(), InvalidOperationException);
        // Without a definition the update leaves both stamps unset. A pet that is defined but has
        // no price row gets the current time in both instead.
        card.UpdateCoolDownTimeStamp();
        EXPECT_EQ(card.CDStartTimeStamp.Ticks(), 0);
        EXPECT_EQ(card.CDEndTimeStamp.Ticks(), 0);
        // These need no definition.
        EXPECT_TRUE(card.CanStrengthen());
        // The count is the level minus the strengthenings done, 3 - 0, and so needs only the card
        // itself.
        EXPECT_EQ(card.GetRestStrengthenTimes(), 3);
    }
}

TEST_F(PetCard, ValidityNamesTheCardsKey) {
    struct Case {
        const char* Pet;
        const char* Message;
    } cases[] = {
        {"pet.abandoned", "Pet is abandoned : pet.abandoned"},  // abandoned wins over disabled
        {"pet.gone", "Pet is abandoned : pet.gone"},
        {"pet.off", "Pet is not enabled : pet.off"},
    };
    for (const auto& c : cases) {
        // EXPECT_THROW could check the type but not the text, so the exception is caught by hand
        // and ADD_FAILURE reports a call that did not throw.
        try {
            Card(c.Pet).AssertIsValid();
            ADD_FAILURE() << c.Pet << " passed";
        } catch (const InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    EXPECT_NO_THROW(Card("pet.cat").AssertIsValid());
    EXPECT_TRUE(Card("pet.cat").GetIsEnabled());
    EXPECT_FALSE(Card("pet.gone").GetIsEnabled());  // enabled but abandoned
    EXPECT_FALSE(Card("pet.off").GetIsEnabled());
}

TEST_F(PetCard, LevelUpFollowsTheRaritysTable) {
    PlayerPetItem card = Card("pet.cat", 3);
    auto table = card.GetCardLevelUpInfo();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Rare, RareValue::Rare);
    ASSERT_NE(card.GetNextLevel(), nullptr);
    // The step out of level 3 is entry 3, counted from zero, and asks for 40 cards. That is why 40
    // is enough and 39 is not.
    EXPECT_EQ(card.GetNextLevel(), table->LevelUps[3]);
    card.CardNum = 40;
    EXPECT_TRUE(card.CanLevelup());
    card.CardNum = 39;
    EXPECT_FALSE(card.CanLevelup());
    // At the cap there is no next level, but the level-up entry is the last one.
    card.Level = 5;
    // Far more cards than any step asks for, so only the cap can refuse the level-up.
    card.CardNum = 1000;
    EXPECT_EQ(card.GetNextLevel(), nullptr);
    EXPECT_FALSE(card.CanLevelup());
    // GetLevelUp clamps its index where GetNextLevel gives null: level 5 reads entry 4, and level
    // -1 below reads entry 0.
    EXPECT_EQ(card.GetLevelUp(), table->LevelUps[4]);
    card.Level = -1;
    EXPECT_EQ(card.GetNextLevel(), nullptr);
    EXPECT_EQ(card.GetLevelUp(), table->LevelUps[0]);
    // A rarity whose table has no entries.
    EXPECT_EQ(Card("pet.stick").GetNextLevel(), nullptr);
    EXPECT_EQ(Card("pet.stick").GetLevelUp(), nullptr);
}

TEST_F(PetCard, StrengtheningAndScoreRate) {
    PlayerPetItem card = Card("pet.cat", 2);
    // A card can be strengthened once per level, so at level 2 the second strengthening uses up
    // the last chance.
    card.Strengthen = 2;
    EXPECT_FALSE(card.CanStrengthen());
    EXPECT_EQ(card.GetRestStrengthenTimes(), 0);
    card.Strengthen = 0;
    EXPECT_TRUE(card.CanStrengthen());
    EXPECT_EQ(card.GetRestStrengthenTimes(), 2);
    EXPECT_FLOAT_EQ(card.GetScoreRate(), 0.5f);  // unstrengthened rate at level 2
    card.Strengthen = 1;
    EXPECT_FLOAT_EQ(card.GetScoreRate(), 1.0f);  // times the strengthen effect rate
    // Passing false leaves out the strengthen effect and returns the plain curve value.
    EXPECT_FLOAT_EQ(card.GetScoreRate(false), 0.5f);
    card.Level = 3;
    const float once = card.GetScoreRate();
    card.Strengthen = 3;
    // An exact comparison is right here, as the same calculation must run for 1 and 3
    // strengthenings: 0.75 * 2 = 1.5.
    EXPECT_EQ(card.GetScoreRate(), once);  // no growth with more strengthenings
    EXPECT_FLOAT_EQ(once, 1.5f);
    // The ring price is read at the card's level, clamped to the list.
    EXPECT_EQ(Card("pet.cat", 1).GetStrengthenRing(), 100);
    EXPECT_EQ(Card("pet.cat", 3).GetStrengthenRing(), 300);
    EXPECT_EQ(Card("pet.cat", 9).GetStrengthenRing(), 300);
    EXPECT_EQ(Card("pet.gone", 1).GetStrengthenRing(), 0);  // no price row for Epic
    // Extreme stored values do not overflow.
    card.Level = INT32_MIN;
    // INT32_MIN - 1 wraps around to INT32_MAX, which is the remaining count expected next.
    card.Strengthen = 1;
    EXPECT_EQ(card.GetRestStrengthenTimes(), INT32_MAX);
}

TEST_F(PetCard, CoolDownAndItsDiamonds) {
    PlayerPetItem card = Card("pet.cat", 1);
    EXPECT_FALSE(card.IsInCD());
    // An unset end lies in the past, so there is no cool-down to buy off.
    EXPECT_EQ(card.ClearCDDiamond(), 0);  // never set

    const DateTime now = clock->UtcNow();
    // Offsets are in ticks to allow fractions of a second. The price first drops the fraction,
    // then divides by 60 and rounds up: 61 seconds already cost 2, while 0.5 seconds count as 0
    // and cost nothing.
    struct Case {
        int64_t EndOffsetTicks;
        bool InCD;
        int32_t Diamonds;
    } cases[] = {
        {907 * TimeSpan::TicksPerSecond / 10, true, 2},  // 90.7 s: 90 s, 1.5, rounded up
        {TimeSpan::TicksPerSecond / 2, true, 0},         // 0.5 s: in cool-down, nothing to pay
        {-TimeSpan::TicksPerSecond, false, 0},           // ended a second ago
        {0, false, 0},
        {60 * TimeSpan::TicksPerSecond, true, 1},
        {61 * TimeSpan::TicksPerSecond, true, 2},
    };
    for (const auto& c : cases) {
        card.CDEndTimeStamp = now.AddTicks(c.EndOffsetTicks);
        EXPECT_EQ(card.IsInCD(), c.InCD) << c.EndOffsetTicks;
        EXPECT_EQ(card.ClearCDDiamond(), c.Diamonds) << c.EndOffsetTicks;
    }
    // Far in the future: the seconds saturate instead of overflowing.
    card.CDEndTimeStamp = DateTime::MaxValue();
    // Only the sign is checked; a wrapped number of seconds could turn up as a negative price.
    EXPECT_GT(card.ClearCDDiamond(), 0);

    // Overwrites the far end set above, so an update does not extend a running cool-down but
    // starts a new one from now.
    card.UpdateCoolDownTimeStamp();
    EXPECT_EQ(card.CDStartTimeStamp.Ticks(), now.Ticks());
    EXPECT_EQ(card.CDEndTimeStamp.Ticks(), now.AddSeconds(90).Ticks());
    EXPECT_TRUE(card.IsInCD());
    clock->Advance(TimeSpan::FromSeconds(89));
    EXPECT_TRUE(card.IsInCD());
    // One second is left, and 1 / 60 rounds up to a whole diamond.
    EXPECT_EQ(card.ClearCDDiamond(), 1);
    clock->Advance(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(card.IsInCD());  // ends at, not after, its end

    // Clearing sets both stamps to the current time and does not return them to the unset state.
    card.ClearCoolDownTimeStamp();
    EXPECT_EQ(card.CDStartTimeStamp.Ticks(), card.CDEndTimeStamp.Ticks());
    EXPECT_EQ(card.CDEndTimeStamp.Ticks(), clock->UtcNow().Ticks());
    EXPECT_FALSE(card.IsInCD());

    // A rarity without a strengthen price row: start and end are the same instant.
    PlayerPetItem epic = Card("pet.gone", 1);
    epic.UpdateCoolDownTimeStamp();
    EXPECT_EQ(epic.CDStartTimeStamp.Ticks(), epic.CDEndTimeStamp.Ticks());
    // Sets this case apart from a card without a definition, whose stamps stay at 0 ticks.
    EXPECT_NE(epic.CDStartTimeStamp.Ticks(), 0);
    EXPECT_FALSE(epic.IsInCD());
}

TEST_F(PetCard, AbilitiesAddBothModes) {
    PlayerPetItem cat = Card("pet.cat", 1);
    // Leaving out the mode adds the static and non-static entries, 1.0 + 0.5. Naming a mode counts
    // just the entries of that mode, and yields no value when there are none.
    EXPECT_FLOAT_EQ(cat.GetAbilityValue(AA::AddEnergy).value(), 1.5f);
    EXPECT_FLOAT_EQ(cat.GetAbilityValue(AA::AddEnergy, true).value(), 0.5f);
    EXPECT_FLOAT_EQ(cat.GetAbilityValue(AA::AddEnergy, false).value(), 1.0f);
    ASSERT_TRUE(cat.GetAbilityValue(AA::Taunt).has_value());  // neither mode: still a value
    EXPECT_EQ(cat.GetAbilityValue(AA::Taunt).value(), 0.0f);
    EXPECT_FALSE(cat.GetAbilityValue(AA::Taunt, true).has_value());
    EXPECT_FLOAT_EQ(cat.GetAbilityValue(DA::AdditionalHp).value(), 1.0f);

    EXPECT_TRUE(cat.HasPetAbility(AA::AddSteps));
    EXPECT_TRUE(cat.HasPetAbility(AA::AddSteps, true));
    EXPECT_FALSE(cat.HasPetAbility(AA::AddSteps, false));
    // Its own buff: a buff without an ability entry.
    EXPECT_TRUE(cat.HasPetBuff(AA::AddGoldRate));
    EXPECT_FALSE(cat.HasPetAbility(AA::AddGoldRate));
    EXPECT_TRUE(cat.HasPetBuffOrAbility(AA::AddGoldRate));
    EXPECT_FALSE(cat.HasPetBuffOrAbility(AA::Taunt));
    // The buff has a value although no ability entry backs it, so callers can tell an existing
    // buff from a missing one.
    EXPECT_TRUE(cat.GetBuffValue(AA::AddGoldRate).has_value());
    EXPECT_FALSE(cat.GetBuffValue(AA::Taunt).has_value());

    // The grade of the first entry of the ability, whatever its mode.
    EXPECT_EQ(cat.GetAbilityQuality(AA::AddSteps), ValueLevelQuality::S);  // static only
    EXPECT_EQ(cat.GetAbilityQuality(AA::AddEnergy), ValueLevelQuality::None);
    EXPECT_EQ(cat.GetAbilityQuality(AA::Taunt), ValueLevelQuality::None);
    // The list mirrors the entries one to one: AddEnergy appears twice, in the order of the
    // definition.
    EXPECT_EQ(cat.GetAttackAbilities(), (std::vector<AA>{AA::AddEnergy, AA::AddEnergy, AA::AddSteps}));
    EXPECT_EQ(cat.GetDefendAbilities(), std::vector<DA>{DA::AdditionalHp});
    EXPECT_EQ(cat.GetRare(), RareValue::Rare);
    EXPECT_EQ(cat.GetFavFood(), PetFoodType::Sushi);
}

TEST_F(PetCard, SideValuesAndNextLevelGains) {
    PlayerPetItem cat = Card("pet.cat", 1);
    EXPECT_EQ(cat.GetAttack(My, 0), 30);
    EXPECT_EQ(cat.GetAttack(Def, 0), 45);
    EXPECT_EQ(cat.GetAttack(0), 45);  // the larger side
    // A number that is neither side gives 0 and does not fall back to one of them.
    EXPECT_EQ(cat.GetAttack(static_cast<PlayerSides>(2), 0), 0);
    // The tables end at level 2 for energy and at level 1 for attack.
    EXPECT_EQ(cat.GetAttack(My, 1), cat.GetAttack(My, 0));
    EXPECT_EQ(cat.GetLevelUpIncrement_Attack(My), 0);
    // The offset is added to the card's level: 0 asks for the current level, 1 for the next.
    EXPECT_EQ(cat.GetSkillEnergy(My, 0), 5);
    EXPECT_EQ(cat.GetSkillEnergy(My, 1), 4);
    // The gain is the next value minus the current one, 4 - 5, so a negative number here is an
    // improvement.
    EXPECT_EQ(cat.GetLevelUpIncrement_SkillEnergy(My), -1);
    EXPECT_EQ(cat.GetLevelUpIncrement_SkillEnergy(static_cast<PlayerSides>(7)), 0);
    EXPECT_TRUE(cat.HasSkill(My));
    EXPECT_FALSE(cat.HasSkill(Def));
    // No stick: every stick length is 0.
    EXPECT_FALSE(cat.GetIsStick());
    for (int32_t offset : {-1, 0, 1, 5}) {
        EXPECT_EQ(cat.GetStickLength(My, offset), 0);
        EXPECT_EQ(cat.GetStickLength(Def, offset), 0);
        EXPECT_EQ(cat.GetStickLength(offset), 0);
    }
    EXPECT_EQ(cat.GetLevelUpIncrement_StickLength(My), 0);

    PlayerPetItem stick = Card("pet.stick", 1);
    EXPECT_TRUE(stick.GetIsStick());
    EXPECT_EQ(stick.GetStickLength(My, 0), 6);
    EXPECT_EQ(stick.GetStickLength(Def, 0), 4);
    EXPECT_EQ(stick.GetStickLength(0), 6);
    // A huge offset wraps instead of overflowing.
    stick.Level = INT32_MAX;
    // INT32_MAX + 1 wraps to INT32_MIN. The length is still 6, as no StickLength upgrade is listed
    // and the level adds nothing.
    EXPECT_EQ(stick.GetStickLength(My, 1), 6);
}

TEST_F(PetCard, StickCardFindsItsStickAbilities) {
    auto stick = std::make_shared<StickInfo>();
    stick->AttackAbilities = {Entry<AttackAbilityInfo>(AA::AddSteps, "curve.half", true)};
    stick->DefendAbilities = {Entry<DefendAbilityInfo>(DA::ReduceStep, "curve.one", false)};
    // Adds to what SetUp stored; the curves named by these entries still come from there.
    Store({{"stick.card", {stick}}});
    PlayerStickItem card;
    card.Stick = String("stick.card");
    card.Level = 1;
    EXPECT_EQ(card.GetStickObject(), stick);
    EXPECT_FLOAT_EQ(card.GetStickAttackAbility(AA::AddSteps, RareValue::Rare, true).value(), 0.5f);
    EXPECT_FALSE(card.GetStickAttackAbility(AA::AddSteps, RareValue::Rare, false).has_value());
    EXPECT_FLOAT_EQ(card.GetStickDefendAbility(DA::ReduceStep, RareValue::Normal, false).value(), 1.0f);
    EXPECT_TRUE(card.HasStickAttackAbility(AA::AddSteps, true));
    EXPECT_FALSE(card.HasStickAttackAbility(AA::AddSteps, false));
    EXPECT_TRUE(card.HasStickDefendAbility(DA::ReduceStep, false));
    // A key that names no stick gives no value, not 0.
    card.Stick = String("pet.cat");
    // pet.cat does exist but is a pet, so this also covers a key of the wrong type.
    EXPECT_EQ(card.GetStickObject(), nullptr);
    EXPECT_FALSE(card.GetStickAttackAbility(AA::AddSteps, RareValue::Rare, true).has_value());
    EXPECT_FALSE(card.GetStickDefendAbility(DA::ReduceStep, RareValue::Normal, false).has_value());
    EXPECT_FALSE(card.HasStickAttackAbility(AA::AddSteps, true));
    EXPECT_FALSE(card.HasStickDefendAbility(DA::ReduceStep, false));

    auto item = std::make_shared<PlayerStickItem>();
    item->Stick = String("stick.card");
    item->Level = 4;
    item->CardNum = 2;
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(item)),
              (std::vector<std::string>{PlayerStickItemFields::Stick, PlayerStickItemFields::Level,
                                        PlayerStickItemFields::CardNum}));
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json})
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(item), RoundTrip(Value(item), e))) << NameOf(e);
}
