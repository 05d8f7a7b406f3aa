/*
 * Checks how pet, stick, ability and effect records turn a level, a rarity and a battle side into
 * values, and how pets are listed by level, rank, food and rarity. Records refer to one another by
 * string key, so a typical test puts records into the shared data storage with Store, calls a
 * getter, and compares the result with numbers worked out by hand from short curves. The fixture
 * supplies the game configuration that links a rarity to its level-up table, whose start index
 * shifts every curve lookup made with that rarity. That configuration and the effect configuration
 * are cached as static defaults, so they have to be cleared between tests. The pet lists are
 * likewise built by an explicit CreateCache call, which has to follow Store.
 */
#include <limits>
#include <string>
#include <vector>

#include "framework/core/codecs/JsonDataReader.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/Cards.h"
#include "model/registry/ModelData.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

// Wraps the values as a curve whose first element belongs to level 1. The tests pick values that
// reveal the index that was read, such as 10, 11, 12.
std::shared_ptr<ValueLevelUpInfo> Curve(std::vector<float> values) {
    auto c = std::make_shared<ValueLevelUpInfo>();
    c->LevelUps = std::move(values);
    return c;
}

// The table holds as many blank items as there are steps. Their contents do not matter here,
// because the tests use the number of items as the level cap and the start index as the curve
// offset.
std::shared_ptr<CardLevelUpInfo> Table(RareValue rare, int32_t start, int32_t steps) {
    auto t = std::make_shared<CardLevelUpInfo>();
    t->Rare = rare;
    t->ArrayStartIndex = start;
    for (int32_t i = 0; i < steps; ++i) t->LevelUps.push_back(std::make_shared<CardLevelUpItem>());
    return t;
}

// A null curve leaves LevelUps unset, which gives an entry that can be found by its ability but
// yields no value.
std::shared_ptr<AttackAbilityInfo> AttackEntry(AttackAbilities ability, const char* curve, bool staticMode) {
    auto e = std::make_shared<AttackAbilityInfo>();
    e->Ability = ability;
    if (curve) e->LevelUps = String(curve);
    e->StaticMode = staticMode;
    return e;
}

std::shared_ptr<DefendAbilityInfo> DefendEntry(DefendAbilities ability, const char* curve, bool staticMode) {
    auto e = std::make_shared<DefendAbilityInfo>();
    e->Ability = ability;
    if (curve) e->LevelUps = String(curve);
    e->StaticMode = staticMode;
    return e;
}

// Builds the starting values of an upgrade table. No Items are added, so a test that wants growth
// by level has to fill them in itself.
std::shared_ptr<SkillUpgradeInfo> Upgrades(int32_t attack, int32_t stickLength = 0, int32_t value = 0) {
    auto u = std::make_shared<SkillUpgradeInfo>();
    u->Attack = attack;
    u->StickLength = stickLength;
    u->SkillValue = value;
    return u;
}

// The pet is enabled from the start, so a test only has to switch on the flag that should exclude
// it.
std::shared_ptr<PetInfo> Pet(RareValue rare, int32_t charLevel, bool chest = false) {
    auto p = std::make_shared<PetInfo>();
    p->Enabled = true;
    p->Rare = rare;
    p->UnlockCharacterLevel = charLevel;
    p->UnlockInChest = chest;
    return p;
}

// Builds the expected key list for the catalogue tests. The comparison is between vectors, so the
// order of the keys counts as well as their presence.
std::vector<String> Keys(std::initializer_list<const char*> keys) {
    std::vector<String> v;
    for (const char* k : keys) v.emplace_back(k);
    return v;
}

// A game configuration with a level-up table per rarity (start indexes 0, 1, 5 and 0).
class Pets : public ModelTest {
protected:
    // The cached default is cleared before the new configuration is stored, because a default left
    // from an earlier test would hide this one and its tables. Legend deliberately has no table,
    // which gives the tests their case of a rarity without a start index.
    void SetUp() override {
        ModelTest::SetUp();
        TazenGameConfig::Default(nullptr);
        config = std::make_shared<TazenGameConfig>();
        config->CardLevelUpNormal = String("N");
        config->CardLevelUpRare = String("R");
        config->CardLevelUpEpic = String("SR");
        config->DefaultStick = String("Stick");
        config->Lv0BranchStick = String("Curve");
        Store({{"Game", {config}},
               {"N", {Table(RareValue::Normal, 0, 4)}},
               {"R", {Table(RareValue::Rare, 1, 3)}},
               {"SR", {Table(RareValue::Epic, 5, 2)}}});
    }
    // Drops the static defaults so that records of this test do not reach the next one. This
    // matters for ClientEffectConfig too, since a test here sets its default by hand and SetUp
    // does not clear it.
    void TearDown() override {
        TazenGameConfig::Default(nullptr);
        ClientEffectConfig::Default(nullptr);
        ModelTest::TearDown();
    }
    // The same object that is in storage, so a test can change a key on it and look it up again
    // without another Store.
    std::shared_ptr<TazenGameConfig> config;
};

}  // namespace

// ---- Sticks and ability entries ----

TEST_F(Pets, AbilityEntryValuesByLevelAndRarity) {
    // Store adds to what is already there, so the tables from SetUp stay available next to this
    // curve.
    Store({{"Curve", {Curve({10, 11, 12, 13, 14, 15, 16, 17, 18})}}});
    auto entry = AttackEntry(AttackAbilities::AddEnergy, "Curve", true);
    // Levels count from 1 and the index is clamped to the curve: level 1 reads index 0, level 0 is
    // raised to index 0 as well, level 3 reads index 2, and level 40 stops at the last element,
    // 18.
    EXPECT_EQ(entry->GetValue(1), 10);
    EXPECT_EQ(entry->GetValue(0), 10);
    EXPECT_EQ(entry->GetValue(3), 12);
    EXPECT_EQ(entry->GetValue(40), 18);
    EXPECT_EQ(entry->GetValue(2, RareValue::Epic), 16);                    // index 2 + 4
    // With a rarity the index is level - 1 plus the start index of its table. Rare starts at 1, so
    // level 2 reads index 1 + 1 = 2, which is 12; Epic starts at 5 and reads index 1 + 5 = 6,
    // which is 16.
    EXPECT_EQ(entry->GetValue(2, RareValue::Rare), 12);
    EXPECT_EQ(entry->GetValue(2, RareValue::Legend), 11);  // no table: no start index
    auto defend = DefendEntry(DefendAbilities::Taunt, "Curve", false);
    EXPECT_EQ(defend->GetValue(2, RareValue::Epic), 16);
    // A missing curve is reported as no value rather than 0, so callers can tell it from a curve
    // that holds 0. The same goes for a key that names a record of another type, as the lookup is
    // typed.
    EXPECT_EQ(AttackEntry(AttackAbilities::AddEnergy, nullptr, true)->GetValue(1), std::nullopt);
    EXPECT_EQ(AttackEntry(AttackAbilities::AddEnergy, "N", true)->GetValue(1), std::nullopt);  // another type
    EXPECT_EQ(entry->GetValueQuality(), ValueLevelQuality::None);
    // Changing the stored curve is visible through the entry at once, because the entry holds a
    // key and resolves it on the call.
    ModelData::Get<ValueLevelUpInfo>(String("Curve"))->Quality = ValueLevelQuality::SS;
    EXPECT_EQ(entry->GetValueQuality(), ValueLevelQuality::SS);
    EXPECT_EQ(DefendEntry(DefendAbilities::Taunt, nullptr, false)->GetValueQuality(), ValueLevelQuality::None);
    // Both steps are needed to leave the lookup without a configuration: the cached default has to
    // go, and so does the stored record it would be found from again. Asking for a rarity then
    // throws instead of falling back to start index 0.
    TazenGameConfig::Default(nullptr);
    DataStorage::ResetForTests();
    Store({{"Curve", {Curve({1})}}});
    EXPECT_THROW(entry->GetValue(2, RareValue::Epic), NullReferenceException);
}

TEST_F(Pets, StickAbilityPresenceAndStaticModes) {
    Store({{"Curve", {Curve({1, 2, 3})}}, {"Other", {Curve({7})}}});
    StickInfo stick;
    // The leading null entry checks that the search skips gaps in the list. DoubleBonus appears
    // twice with different static modes and curves, so the value shows which entry was picked.
    stick.AttackAbilities = {nullptr, AttackEntry(AttackAbilities::DoubleBonus, "Curve", true),
                             AttackEntry(AttackAbilities::DoubleBonus, "Other", false),
                             AttackEntry(AttackAbilities::MoveDish, nullptr, false)};
    stick.DefendAbilities = {DefendEntry(DefendAbilities::ReduceStep, "Curve", true)};
    EXPECT_TRUE(stick.HasAttackAbility(AttackAbilities::DoubleBonus));
    EXPECT_TRUE(stick.HasAttackAbility(AttackAbilities::DoubleBonus, true));
    EXPECT_TRUE(stick.HasAttackAbility(AttackAbilities::DoubleBonus, false));
    EXPECT_FALSE(stick.HasAttackAbility(AttackAbilities::Taunt));
    EXPECT_TRUE(stick.HasDefendAbility(DefendAbilities::ReduceStep));
    EXPECT_TRUE(stick.HasDefendAbility(DefendAbilities::ReduceStep, true));
    EXPECT_FALSE(stick.HasDefendAbility(DefendAbilities::ReduceStep, false));
    // Without a static mode the first matching entry wins, here the one on Curve, where level 2
    // reads 2. Asking for false picks the entry on Other, whose single value 7 also serves level 2
    // by clamping.
    EXPECT_EQ(stick.GetAttackAbilityValue(AttackAbilities::DoubleBonus, 2, RareValue::Normal), 2);
    EXPECT_EQ(stick.GetAttackAbilityValue(AttackAbilities::DoubleBonus, 2, RareValue::Normal, false), 7);
    // Rare adds its start index 1, so level 1 reads index 0 + 1 and gets 2.
    EXPECT_EQ(stick.GetAttackAbilityValue(AttackAbilities::DoubleBonus, 1, RareValue::Rare, true), 2);
    EXPECT_EQ(stick.GetAttackAbilityValue(AttackAbilities::Taunt, 1, RareValue::Normal), std::nullopt);
    // An entry without a curve is found, but has no value.
    EXPECT_TRUE(stick.HasAttackAbility(AttackAbilities::MoveDish, false));
    EXPECT_EQ(stick.GetAttackAbilityValue(AttackAbilities::MoveDish, 1, RareValue::Normal), std::nullopt);
    EXPECT_EQ(stick.GetDefendAbilityValue(DefendAbilities::ReduceStep, 3, RareValue::Normal, true), 3);
    // The ability exists only in static mode, and the search does not fall back to the other mode.
    EXPECT_EQ(stick.GetDefendAbilityValue(DefendAbilities::ReduceStep, 3, RareValue::Normal, false), std::nullopt);
}

TEST_F(Pets, ScoreReductionCountsThousandths) {
    auto pet = Pet(RareValue::Normal, 1);
    pet->ScoreRate = String("Rate");
    Store({{"Pet", {pet}}, {"Rate", {Curve({0.25f})}}, {"Reduce", {Curve({1, 0.5f, 0.25f})}}});
    PlayerPetItem card;
    card.Pet = String("Pet");
    card.Level = 1;
    StickInfo plain;
    // Without a ReduceScore curve the factor is 1, so the result is the pet's rate in thousandths:
    // 0.25 x 1000 = 250.
    EXPECT_EQ(plain.GetScoreReduce(card), 250);
    StickInfo reducing;
    reducing.ReduceScore = String("Reduce");
    // This curve is not read at level - 1 as ability curves are. Level 1 takes index 1, the 0.5,
    // whereas index 0 would give 1 and leave 250.
    EXPECT_EQ(reducing.GetScoreReduce(card), 125);  // read at the level itself: 0.5 x 0.25
    card.Pet = String("Nobody");
    // A card whose pet key finds nothing gives 0 instead of throwing.
    EXPECT_EQ(reducing.GetScoreReduce(card), 0);
}

TEST_F(Pets, ScoreReductionRoundsHalfToEven) {
    struct Case {
        float Rate;
        float Expected;
    };
    // Ties go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4, 4.5 becomes 4 and -2.5 becomes
    // -2. Rounding ties away from zero would give 3, 4, 5 and -3. The last case, 2.6, is no tie
    // and goes to the nearest, 3.
    const Case cases[] = {{0.0025f, 2}, {0.0035f, 4}, {-0.0025f, -2}, {0.0045f, 4}, {0.0015f, 2}, {0.0026f, 3}};
    auto pet = Pet(RareValue::Normal, 1);
    pet->ScoreRate = String("Rate");
    auto rate = Curve({0});
    Store({{"Pet", {pet}}, {"Rate", {rate}}});
    PlayerPetItem card;
    card.Pet = String("Pet");
    card.Level = 1;
    StickInfo stick;
    for (const auto& c : cases) {
        // The curve in storage is this same object, so replacing its values is enough and the pet
        // needs no new Store.
        rate->LevelUps = {c.Rate};
        EXPECT_EQ(stick.GetScoreReduce(card), c.Expected) << c.Rate;
    }
}

TEST_F(Pets, GameConfigNamesTwoSticks) {
    auto stick = std::make_shared<StickInfo>();
    Store({{"Stick", {stick}}, {"Curve", {Curve({})}}});
    // Compares pointers: the lookup hands back the stored stick itself, not a copy.
    EXPECT_EQ(config->GetDefaultStickObject(), stick);
    EXPECT_EQ(config->GetLv0BranchStickObject(), nullptr);  // names a curve
    config->Lv0BranchStick = String();
    EXPECT_EQ(config->GetLv0BranchStickObject(), nullptr);
}

// ---- Effects ----

TEST_F(Pets, EffectConfigurationDefaultAndLookUps) {
    // Nothing is stored yet, so the default is null. That null is not remembered, as the call
    // after Store finds the first configuration.
    EXPECT_EQ(ClientEffectConfig::Default(), nullptr);
    auto first = std::make_shared<ClientEffectConfig>();
    auto second = std::make_shared<ClientEffectConfig>();
    auto actor = std::make_shared<EffectActorInfo>();
    first->PopFoodEachStep = String("Fx");
    first->Shield_SleepOneStep = String("Curve");
    first->Wrap_LightSource = String("");
    first->AdditionalStickTouchPower = String("Fx");
    Store({{"E1", {first}}, {"E2", {second}}, {"Fx", {actor}}, {"Curve", {Curve({})}}});
    EXPECT_EQ(ClientEffectConfig::Default(), first);
    EXPECT_EQ(ClientEffectConfig::Default(), first);
    EXPECT_EQ(first->GetPopFoodEachStepObject(), actor);
    EXPECT_EQ(first->GetAdditionalStickTouchPowerObject(), actor);
    // The key exists but names a curve, so the typed lookup yields null rather than a record of
    // the wrong type.
    EXPECT_EQ(first->GetShield_SleepOneStepObject(), nullptr);
    EXPECT_EQ(first->GetWrap_LightSourceObject(), nullptr);
    EXPECT_EQ(first->GetShield_HolyObject(), nullptr);
    // Setting a default explicitly replaces the one found in storage, although the first
    // configuration is still stored.
    ClientEffectConfig::Default(second);
    EXPECT_EQ(ClientEffectConfig::Default(), second);
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(first)).size(), 14u);
}

TEST_F(Pets, EffectActorsCarryTheirEmitters) {
    auto actor = std::make_shared<EffectActorInfo>();
    actor->OrderInLayer = 12;
    actor->SoundEnabled = true;
    actor->Main = std::make_shared<EffectEmitterInfo>();
    actor->Main->Effect = String("fx_paw");
    actor->Main->LifeSpan = 0.75f;
    actor->Main->Count = 3;
    actor->Main->CurvePower = 3;
    // The same record has to survive all three encodings, nested emitter included, and an emitter
    // that was never set has to come back as null rather than as a blank object.
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(actor), e).ObjectAs<EffectActorInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        ASSERT_TRUE(back->Main);
        EXPECT_EQ(back->Main->Effect, String("fx_paw"));
        EXPECT_EQ(back->Main->LifeSpan, 0.75f);
        EXPECT_EQ(back->ExtraImpact, nullptr);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(actor), Value(back))) << NameOf(e);
    }
    auto copy = ObjectType::Clone(actor, std::shared_ptr<EffectActorInfo>(), false);
    // The clone gets an emitter of its own, so changing it later does not touch the source.
    // Equality compares contents and therefore still holds.
    EXPECT_NE(copy->Main, actor->Main);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(actor), Value(copy)));
}

// ---- Pet definitions ----

TEST_F(Pets, PetRecordFieldsAndWireNames) {
    const auto names = ObjectType::GetPropertyNames(Value(std::make_shared<PetInfo>()));
    // The count and the positions pin the property order, so adding or moving a field fails here.
    // The spelling FavorateFood is the name used in the data and has to stay.
    ASSERT_EQ(names.size(), 31u);
    EXPECT_EQ(names[7], "FavorateFood");
    EXPECT_EQ(names[10], "_EffAtk");
    EXPECT_EQ(names[11], "_EffDef");
    EXPECT_EQ(names.back(), "DefendEffectActor");
    // The C++ members carry the underscore at the end, since names that begin with an underscore
    // and a capital are reserved in C++. The name in the data keeps it in front, and the two must
    // not be mixed up.
    EXPECT_EQ(std::string(PetInfoFields::EffAtk_), "_EffAtk");
    EXPECT_EQ(std::string(PetInfoFields::EffDef_), "_EffDef");
    EXPECT_EQ(std::string(PetInfoFields::AttackAbilities), "AttackAbilities");

    // The @type entry selects the record to create. The text leaves out the ability lists and
    // gives AttackUpgrades as an explicit null, so the checks cover both an absent list, which
    // reads as empty, and a null object.
    auto reader = JsonDataReader::Create(
        R"({"@type":"Model.ktype|PetInfo","Enabled":true,"_EffAtk":7,"_EffDef":-2,)"
        R"("Upgrades":{"Attack":2},"AttackUpgrades":null})");
    auto pet = ObjectType::ReadObject(reader.get()).ObjectAs<PetInfo>();
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->EffAtk_, 7);
    EXPECT_EQ(pet->EffDef_, -2);
    EXPECT_TRUE(pet->AttackAbilities.empty());
    EXPECT_TRUE(pet->DefendAbilities.empty());
    ASSERT_TRUE(pet->Upgrades);
    EXPECT_EQ(pet->AttackUpgrades, nullptr);
    EXPECT_NE(JsonOf(Value(pet)).find("\"_EffAtk\":7"), std::string::npos);
    auto other = ObjectType::Clone(pet, std::shared_ptr<PetInfo>(), false);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(pet), Value(other)));
    // A change to one renamed field must be enough to break equality, which shows that the
    // comparison includes it.
    other->EffDef_ = 0;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(pet), Value(other)));
    EXPECT_EQ(ObjectType::GetProperty(Value(pet), "_EffAtk").As<int32_t>(), 7);
}

TEST_F(Pets, PetRoundTripsWithItsTablesAndAbilities) {
    auto pet = Pet(RareValue::Legend, 3, true);
    pet->FavorateFood = PetFoodType::Any;
    pet->ScoreRate = String("Rate");
    pet->PetAsStick = String("");
    pet->EffAtk_ = 1;
    pet->Profession = CardProfession::Potion;
    pet->ProfessionLock = true;
    pet->Upgrades = Upgrades(2);
    // The items are the steps gained above level 1. With a start of 2 and Attack as the first
    // item, level 2 has an attack of 3.
    pet->Upgrades->Items = {SkillUpgradeTypes::Attack, SkillUpgradeTypes::Energy};
    pet->AttackSkill = AttackSkillTypes::Heal;
    pet->AttackSkillIcon = SkillIcons::Heart;
    pet->AttackFindOption = PieceFindOptions::FixedPosition;
    pet->AttackOpenAreaMode = SkillOpenAreaMode::Sibling8;
    pet->AttackBuff = AttackAbilities::NoUse_;
    // The null second entry has to keep its place through each encoding, so the list comes back
    // with two elements.
    pet->AttackAbilities = {AttackEntry(AttackAbilities::Taunt, "C", true), nullptr};
    pet->AttackEffectActor = String("Fx");
    pet->DefendSkill = DefendSkillTypes::AbsorbAllFoodToEnergy;
    pet->DefendCloseAreaMode = SkillOpenAreaMode::One;
    pet->DefendBuff = DefendAbilities::AvoidDirectAttack;
    pet->DefendUpgrades = Upgrades(4);
    pet->DefendAbilities = {DefendEntry(DefendAbilities::AdditionalHp, "C", false)};
    pet->DefendEffectActor = String("Fx2");
    EXPECT_EQ(pet->Upgrades->GetAttack(2), 3);  // built before the copy
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(pet), e).ObjectAs<PetInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(back->AttackBuff, AttackAbilities::NoUse_);
        EXPECT_EQ(back->AttackAbilities.size(), 2u);
        EXPECT_EQ(back->AttackAbilities[1], nullptr);
        EXPECT_EQ(back->AttackUpgrades, nullptr);
        EXPECT_EQ(back->Upgrades->GetAttack(2), 3);
        // Comparing the binary form of both records covers the fields that have no check of their
        // own above.
        EXPECT_EQ(BinaryOf(Value(back)), BinaryOf(Value(pet)));
    }
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(pet), RoundTrip(Value(pet), Encoding::Json)));
}

TEST_F(Pets, KeyFieldLookUps) {
    auto stick = std::make_shared<StickInfo>();
    auto actor = std::make_shared<EffectActorInfo>();
    Store({{"Stick", {stick}}, {"Fx", {actor}}, {"Rate", {Curve({1})}}});
    PetInfo pet;
    EXPECT_EQ(pet.GetPetAsStickObject(), nullptr);
    pet.PetAsStick = String("");
    EXPECT_EQ(pet.GetPetAsStickObject(), nullptr);
    pet.PetAsStick = String("Stick");
    pet.AttackEffectActor = String("Fx");
    pet.DefendEffectActor = String("Stick");
    pet.ScoreRate = String("Rate");
    EXPECT_EQ(pet.GetPetAsStickObject(), stick);
    EXPECT_EQ(pet.GetAttackEffectActorObject(), actor);
    // The key names a stick, so the search for an effect actor gives null.
    EXPECT_EQ(pet.GetDefendEffectActorObject(), nullptr);
    EXPECT_TRUE(pet.GetScoreRateObject());
    pet.Enabled = true;
    pet.Abandoned = true;
    // Abandoned outweighs Enabled: a pet with both flags set does not count as enabled.
    EXPECT_FALSE(pet.GetIsEnabled());
    pet.Abandoned = false;
    EXPECT_TRUE(pet.GetIsEnabled());
}

// ---- Pet values ----

TEST_F(Pets, SideValuesAddTheCommonAndTheSideTable) {
    auto stick = std::make_shared<StickInfo>();
    stick->StickLength = 3;
    Store({{"Stick", {stick}}});
    PetInfo pet;
    pet.Upgrades = Upgrades(2, 1, 5);
    pet.AttackUpgrades = Upgrades(1, 2, 1);
    pet.DefendUpgrades = Upgrades(4);
    // The attacking side adds Upgrades and AttackUpgrades, 2 + 1 = 3, and the defending side adds
    // Upgrades and DefendUpgrades, 2 + 4 = 6. Without a side the larger of the two is returned,
    // here 6.
    EXPECT_EQ(pet.GetAttack(1, PlayerSides::MySide), 3);
    EXPECT_EQ(pet.GetAttack(1, PlayerSides::DefenderSide), 6);
    EXPECT_EQ(pet.GetAttack(1), 6);
    EXPECT_EQ(pet.GetSkillValue(1, PlayerSides::MySide), 6);
    // A side outside the two known ones gives 0, not the common part alone.
    EXPECT_EQ(pet.GetSkillValue(1, static_cast<PlayerSides>(2)), 0);
    EXPECT_EQ(pet.GetAttack(1, static_cast<PlayerSides>(-1)), 0);
    // The tables would add 1 + 2, but a pet without a stick has no length at all.
    EXPECT_EQ(pet.GetStickLength(1, PlayerSides::MySide), 0);  // no stick
    pet.PetAsStick = String("Stick");
    // The stick's own length joins the sum: 3 + 1 + 2 = 6 for the attacking side and 3 + 1 + 0 = 4
    // for the defending one.
    EXPECT_EQ(pet.GetStickLength(1, PlayerSides::MySide), 6);
    EXPECT_EQ(pet.GetStickLength(1, PlayerSides::DefenderSide), 4);
    EXPECT_EQ(pet.GetStickLength(1), 6);
    EXPECT_EQ(pet.GetStickLength(1, static_cast<PlayerSides>(5)), 0);
    // A table that the data leaves out counts 0.
    pet.DefendUpgrades = nullptr;
    EXPECT_EQ(pet.GetAttack(1, PlayerSides::DefenderSide), 2);
    pet.Upgrades = nullptr;
    EXPECT_EQ(pet.GetAttack(1, PlayerSides::MySide), 1);
    EXPECT_EQ(pet.GetBuffDuration(1), 0);
    EXPECT_EQ(pet.GetGroupAttack(1), 0);
    EXPECT_EQ(pet.GetMultiple(1), 0);
}

TEST_F(Pets, OwnAbilitiesAndBuffs) {
    Store({{"C", {Curve({1, 2, 3, 4, 5, 6, 7, 8})}}, {"S", {Curve({40, 50, 60, 70, 80, 90, 100})}}});
    auto stick = std::make_shared<StickInfo>();
    stick->AttackAbilities = {AttackEntry(AttackAbilities::AddSteps, "S", true),
                              AttackEntry(AttackAbilities::DoubleBonus, "S", false)};
    stick->DefendAbilities = {DefendEntry(DefendAbilities::Taunt, "S", false)};
    Store({{"Stick", {stick}}});
    PetInfo pet;
    pet.Rare = RareValue::Rare;  // start index 1
    pet.Upgrades = Upgrades(0, 0, 9);
    pet.AttackUpgrades = Upgrades(0, 0, 1);
    pet.DefendUpgrades = Upgrades(0, 0, 2);
    pet.AttackBuff = AttackAbilities::AddSteps;
    pet.DefendBuff = DefendAbilities::ReduceStep;
    pet.AttackAbilities = {AttackEntry(AttackAbilities::Taunt, "C", false),
                           AttackEntry(AttackAbilities::Taunt, "S", true)};
    pet.DefendAbilities = {DefendEntry(DefendAbilities::AdditionalHp, "C", true)};
    // Both the ability and the static mode have to match, so the two Taunt entries are told apart
    // by the mode alone.
    EXPECT_EQ(pet.GetAbility(AttackAbilities::Taunt, true), pet.AttackAbilities[1]);
    EXPECT_EQ(pet.GetAbility(AttackAbilities::Taunt, false), pet.AttackAbilities[0]);
    EXPECT_EQ(pet.GetAbility(DefendAbilities::AdditionalHp, false), nullptr);
    EXPECT_TRUE(pet.HasPetAbility(DefendAbilities::AdditionalHp, true));
    EXPECT_FALSE(pet.HasPetAbility(AttackAbilities::AddSteps, true));
    EXPECT_EQ(pet.GetAbilityValue(AttackAbilities::Taunt, 2, false), 3);  // index 1 + start 1
    EXPECT_EQ(pet.GetAbilityValue(DefendAbilities::AdditionalHp, 1, true), 2);
    // AddSteps is the pet's buff ability but is not in its own list. GetAbilityValue reads the
    // list only, while GetBuffValue below covers the buff.
    EXPECT_EQ(pet.GetAbilityValue(AttackAbilities::AddSteps, 1, true), std::nullopt);

    // Without a stick only the buff ability counts.
    EXPECT_TRUE(pet.HasBuffAbility(AttackAbilities::AddSteps));
    EXPECT_FALSE(pet.HasBuffAbility(AttackAbilities::DoubleBonus));
    // The buff ability takes its value from the skill value of its side, not from a curve: 9 + 1 =
    // 10 for attack and 9 + 2 = 11 for defence.
    EXPECT_EQ(pet.GetBuffValue(AttackAbilities::AddSteps, 1), 10);
    EXPECT_EQ(pet.GetBuffValue(DefendAbilities::ReduceStep, 1), 11);
    EXPECT_EQ(pet.GetBuffValue(AttackAbilities::DoubleBonus, 1), std::nullopt);
    // With a stick its entries stand in, whatever their static mode; the buff ability keeps the skill value.
    pet.PetAsStick = String("Stick");
    EXPECT_TRUE(pet.HasBuffAbility(AttackAbilities::DoubleBonus));
    EXPECT_TRUE(pet.HasBuffAbility(DefendAbilities::Taunt));
    // The pet's own AdditionalHp entry does not count as a buff, with or without a stick.
    EXPECT_FALSE(pet.HasBuffAbility(DefendAbilities::AdditionalHp));
    // The stick has an AddSteps entry too, and its curve would give 50 at index 0 + 1. The result
    // stays 10, so the pet's buff ability takes precedence over the stick's entry.
    EXPECT_EQ(pet.GetBuffValue(AttackAbilities::AddSteps, 1), 10);
    EXPECT_EQ(pet.GetBuffValue(AttackAbilities::DoubleBonus, 1), 50);
    // Level 3 of a Rare pet reads index 2 + 1 = 3, which is 70.
    EXPECT_EQ(pet.GetBuffValue(DefendAbilities::Taunt, 3), 70);
    EXPECT_EQ(pet.GetBuffValue(DefendAbilities::AdditionalHp, 3), std::nullopt);
}

TEST_F(Pets, LevelCapAndScoreRate) {
    auto battle = std::make_shared<BattleConfig>();
    battle->StrengthenEffectRate = 1.5f;
    Store({{"Rate", {Curve({0.1f, 0.2f, 0.3f, 0.4f})}}});
    PetInfo pet;
    pet.Rare = RareValue::Rare;
    // The cap is the number of items in the table for the pet's rarity, three for Rare. The start
    // index does not affect it.
    EXPECT_EQ(pet.GetLevelMax(), 3);
    EXPECT_EQ(pet.GetScoreRate(1, false), 0);
    // With no rate curve the answer is 0 before the battle configuration is needed, so this call
    // does not throw although none is stored.
    EXPECT_EQ(pet.GetScoreRate(1, true), 0);
    pet.ScoreRate = String("Rate");
    EXPECT_EQ(pet.GetScoreRate(1, false), 0.2f);
    EXPECT_THROW(pet.GetScoreRate(1, true), NullReferenceException);  // no battle configuration
    Store({{"Battle", {battle}}});
    // Level 2 of a Rare pet reads index 1 + 1 = 2, the 0.3, and strengthening multiplies it by
    // 1.5.
    EXPECT_EQ(pet.GetScoreRate(2, true), 0.3f * 1.5f);
    pet.Rare = RareValue::Legend;
    // Legend has no table, which means a null table and a cap of 0. The check is repeated after
    // GetLevelMax, and the later switch to Epic has to find that rarity's table despite these
    // failed lookups.
    EXPECT_EQ(pet.GetCardLevelUpInfo(), nullptr);
    EXPECT_EQ(pet.GetLevelMax(), 0);
    EXPECT_EQ(pet.GetCardLevelUpInfo(), nullptr);
    pet.Rare = RareValue::Epic;
    EXPECT_EQ(pet.GetLevelMax(), 2);
    // FavorateFood is still at its default here: EnergyBall matches it and Gel does not. Any
    // accepts Gel as well.
    EXPECT_TRUE(pet.MatchFood(PetFoodType::EnergyBall));
    EXPECT_FALSE(pet.MatchFood(PetFoodType::Gel));
    pet.FavorateFood = PetFoodType::Any;
    EXPECT_TRUE(pet.MatchFood(PetFoodType::Gel));
}

TEST_F(Pets, ValidityCheck) {
    auto ok = Pet(RareValue::Normal, 1);
    auto abandoned = Pet(RareValue::Normal, 1);
    abandoned->Abandoned = true;
    auto disabled = Pet(RareValue::Normal, 1);
    disabled->Enabled = false;
    Store({{"Ok", {ok}}, {"Gone", {abandoned}}, {"Off", {disabled}}});
    EXPECT_NO_THROW(ok->AssertIsValid());
    // Turns the outcome into text so that the exact message can be compared. Only
    // InvalidOperationException is caught; another exception type escapes and fails the test.
    auto message = [](const PetInfo* pet) -> std::string {
        try {
            PetInfo::AssertIsValid(pet);
        } catch (const InvalidOperationException& e) {
            return e.what();
        }
        return "<valid>";
    };
    EXPECT_EQ(message(abandoned.get()), "Pet is abandoned : Gone");
    EXPECT_EQ(message(disabled.get()), "Pet is not enabled : Off");
    EXPECT_EQ(message(nullptr), "PetInfo key is not defined");
    // A record gets its key by being stored. This pet was not, so it is reported like a null pet
    // even though it is enabled.
    EXPECT_EQ(message(Pet(RareValue::Normal, 1).get()), "PetInfo key is not defined");
}

// ---- The catalogue ----

TEST_F(Pets, CatalogueByCharacterLevel) {
    Store({{"A", {Pet(RareValue::Normal, 1)}},
           {"B", {Pet(RareValue::Rare, 1)}},
           {"C", {Pet(RareValue::Normal, 3)}},
           {"Zero", {Pet(RareValue::Legend, 0)}}});
    // The lists are built from the stored pets, so this call comes after Store and before the
    // first lookup.
    PetInfo::CreateCache();
    // The In lookup lists pets that unlock at exactly this level, so level 2 is empty although the
    // cumulative By lookup returns A and B there.
    EXPECT_EQ(PetInfo::GetPetsInCharacterLevel(1), Keys({"A", "B"}));
    EXPECT_TRUE(PetInfo::GetPetsInCharacterLevel(2).empty());
    EXPECT_EQ(PetInfo::GetPetsInCharacterLevel(3), Keys({"C"}));
    EXPECT_TRUE(PetInfo::GetPetsInCharacterLevel(0).empty());
    EXPECT_TRUE(PetInfo::GetPetsInCharacterLevel(4).empty());
    // The By lookup clamps its level: 0 reads the list for level 1, and 9 reads the one for the
    // highest level in use, 3.
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(0), Keys({"A", "B"}));
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(1), Keys({"A", "B"}));
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(2), Keys({"A", "B"}));
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(3), Keys({"A", "B", "C"}));
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(9), Keys({"A", "B", "C"}));
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(9, RareValue::Normal), Keys({"A", "C"}));
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(2, RareValue::Rare), Keys({"B"}));
    // The only Legend pet unlocks at level 0 and is therefore in no list, not even the cumulative
    // one for a high level.
    EXPECT_TRUE(PetInfo::GetPetsByCharacterLevel(9, RareValue::Legend).empty());
    EXPECT_TRUE(PetInfo::GetPetsByCharacterLevel(9, static_cast<RareValue>(4)).empty());
}

TEST_F(Pets, CatalogueByRankLevel) {
    auto battle = std::make_shared<BattleConfig>();
    // Three bands start at ranks 0, 100 and 200, so ranks 0 to 99 are rank level 1 and 100 to 199
    // are level 2.
    for (int32_t low : {0, 100, 200}) {
        auto band = std::make_shared<RankConfig>();
        band->Rank = low;
        battle->RankConfigs.push_back(band);
    }
    auto a = Pet(RareValue::Epic, 1);
    a->UnlockRankLevel = 1;
    auto b = Pet(RareValue::Normal, 1);
    b->UnlockRankLevel = 2;
    // Turning a rank into a rank level needs the battle configuration, and none is stored yet.
    EXPECT_THROW(PetInfo::GetPetsByRank(0), NullReferenceException);
    Store({{"Battle", {battle}}, {"A", {a}}, {"B", {b}}});
    battle->CreateCache();
    PetInfo::CreateCache();
    EXPECT_EQ(PetInfo::GetPetsInRankLevel(2), Keys({"B"}));
    EXPECT_EQ(PetInfo::GetPetsByRank(-5), Keys({"A"}));  // below the lowest band reads the first list
    EXPECT_EQ(PetInfo::GetPetsByRank(99), Keys({"A"}));
    EXPECT_EQ(PetInfo::GetPetsByRank(100), Keys({"A", "B"}));
    // Rank 5000 falls in the third band. No pet unlocks at that level, so the last existing list
    // is returned, which still holds both pets.
    EXPECT_EQ(PetInfo::GetPetsByRank(5000), Keys({"A", "B"}));
    EXPECT_EQ(PetInfo::GetPetsByRank(150, RareValue::Normal), Keys({"B"}));
    // Rank 50 is level 1, where the only pet is the Epic one, so the rarity filter leaves nothing.
    EXPECT_TRUE(PetInfo::GetPetsByRank(50, RareValue::Normal).empty());
}

TEST_F(Pets, FoodChestAndEnabledLookUps) {
    auto sushi = Pet(RareValue::Normal, 1, true);
    sushi->FavorateFood = PetFoodType::Sushi;
    auto any = Pet(RareValue::Normal, 2);
    any->FavorateFood = PetFoodType::Any;
    auto gone = Pet(RareValue::Epic, 1, true);
    gone->Abandoned = true;
    gone->FavorateFood = PetFoodType::Sushi;
    Store({{"Sushi", {sushi}}, {"Any", {any}}, {"Gone", {gone}}});
    PetInfo::CreateCache();
    // The food lists match the exact value. The pet that likes Any is not listed under Sushi,
    // unlike in MatchFood, where Any accepts other foods.
    EXPECT_EQ(PetInfo::GetPetsByFavFood(PetFoodType::Sushi), Keys({"Sushi"}));
    EXPECT_EQ(PetInfo::GetPetsByFavFood(PetFoodType::Any), Keys({"Any"}));
    EXPECT_TRUE(PetInfo::GetPetsByFavFood(PetFoodType::Crab).empty());
    EXPECT_TRUE(PetInfo::ContainsFoodPet(PetFoodType::Sushi, String("Sushi")));
    EXPECT_FALSE(PetInfo::ContainsFoodPet(PetFoodType::Sushi, String("Any")));
    EXPECT_FALSE(PetInfo::ContainsFoodPet(PetFoodType::Sushi, String()));
    EXPECT_TRUE(PetInfo::IsUnlockableInChest(String("Sushi")));
    // This pet has the chest flag set, but being abandoned rules it out.
    EXPECT_FALSE(PetInfo::IsUnlockableInChest(String("Gone")));
    EXPECT_FALSE(PetInfo::IsUnlockableInChest(String("Any")));
    EXPECT_TRUE(PetInfo::GetPetKeyIsEnabled(String("Sushi")));
    EXPECT_FALSE(PetInfo::GetPetKeyIsEnabled(String("Gone")));
    EXPECT_FALSE(PetInfo::GetPetKeyIsEnabled(String("Nobody")));
    // The abandoned pet is in no list but an NPC may still field it.
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(9), Keys({"Sushi", "Any"}));
    // An Epic chest pet that unlocks at 1 is open to an NPC from level 1 + 3 = 4, so this is the
    // lowest level that works.
    EXPECT_TRUE(PetInfo::CanNpcUse(String("Gone"), 4));
}

TEST_F(Pets, NpcThresholdsByRarity) {
    struct Case {
        RareValue Rare;
        bool Chest;
        int32_t Unlock;
        int32_t NpcLevel;
        bool Usable;
    };
    // An NPC has to be a number of levels above the unlock level, depending on rarity and chest.
    // Epic needs 3 more with a chest and 5 without, so an unlock level of 1 gives 4 and 6; Rare
    // needs 2 or 4, and Legend without a chest 6. Normal needs none, and the unknown rarity 9 is
    // usable at its unlock level too.
    const Case cases[] = {
        {RareValue::Epic, true, 1, 3, false},  {RareValue::Epic, true, 1, 4, true},
        {RareValue::Epic, false, 1, 5, false}, {RareValue::Epic, false, 1, 6, true},
        {RareValue::Rare, true, 1, 2, false},  {RareValue::Rare, true, 1, 3, true},
        {RareValue::Rare, false, 1, 4, false}, {RareValue::Rare, false, 1, 5, true},
        {RareValue::Legend, true, 1, 5, true}, {RareValue::Legend, false, 1, 6, false},
        {RareValue::Legend, false, 1, 7, true}, {RareValue::Normal, false, 1, 1, true},
        {RareValue::Normal, false, 2, 1, false}, {RareValue::Normal, false, -3, -4, false},
        {static_cast<RareValue>(9), false, 1, 1, true},
    };
    for (const auto& c : cases) {
        // Storage is emptied on each pass so that the key P refers to the pet of this case alone.
        // The configuration from SetUp goes with it, and the check does not need it.
        DataStorage::ResetForTests();
        auto pet = Pet(c.Rare, c.Unlock, c.Chest);
        pet->Enabled = false;  // not consulted
        Store({{"P", {pet}}});
        EXPECT_EQ(PetInfo::CanNpcUse(String("P"), c.NpcLevel), c.Usable)
            << static_cast<int>(c.Rare) << " chest " << c.Chest << " at " << c.NpcLevel;
    }
    // An unknown key is refused however high the NPC level is.
    EXPECT_FALSE(PetInfo::CanNpcUse(String("Nobody"), 99));
}
