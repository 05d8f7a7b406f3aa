/*
 * Exercises the model's configuration records: per-level skill tables, value curves, player and
 * global game settings, reward pools, shop price rows and client texts. Where a getter resolves a
 * string key, the test first puts records under such keys with Store, so Store has to run before a
 * look-up that is meant to succeed. The fixture clears the shared Default() caches around each
 * test, because a record held there would carry over into the next one. Records are also sent
 * through the binary, BSON and JSON encodings and compared with what comes back.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/battle/HotpotRareConfig.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RewardPools.h"
#include "model/definitions/ShopConfig.h"
#include "model/definitions/ShopPrices.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/player/GameData.h"
#include "model/registry/Cards.h"
#include "model/registry/LevelConditions.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

// Every process-wide configuration cache starts empty.
class Definitions : public ModelTest {
protected:
    // The base fixture is set up first and the caches are cleared on top of it. TearDown goes the
    // other way round and clears them while the base fixture still stands.
    void SetUp() override {
        ModelTest::SetUp();
        ResetDefaults();
    }
    void TearDown() override {
        ResetDefaults();
        ModelTest::TearDown();
    }
    // Passing nullptr drops the held record, and the next call without an argument searches the
    // store again. A further configuration type with a cache of this kind needs its own line here,
    // or one test's record would be seen by the next.
    static void ResetDefaults() {
        TazenGameConfig::Default(nullptr);
        PlayerConfig::Default(nullptr);
        ShopConfig::Default(nullptr);
        ClientEffectConfig::Default(nullptr);
    }
};

// Builds a curve from its own values. Without a `base` the key stays as constructed, which is how
// a test gets a curve that stands alone; the multiplier matters only when the key resolves to
// another curve.
std::shared_ptr<ValueLevelUpInfo> Curve(std::vector<float> values, const char* base = nullptr, float multiplier = 0) {
    auto c = std::make_shared<ValueLevelUpInfo>();
    c->LevelUps = std::move(values);
    if (base) c->BaseInfo = String(base);
    c->BaseMultiplier = multiplier;
    return c;
}

// The last three numbers are offset from `start` by different tens, so a getter that reads the
// wrong field shows up: start 0 gives 10, 20 and 30, start 3 gives 13, 23 and 33. `steps` adds
// that many default level-up items.
std::shared_ptr<CardLevelUpInfo> Table(RareValue rare, int32_t start, int32_t steps = 0) {
    auto t = std::make_shared<CardLevelUpInfo>();
    t->Rare = rare;
    t->ArrayStartIndex = start;
    for (int32_t i = 0; i < steps; ++i) t->LevelUps.push_back(std::make_shared<CardLevelUpItem>());
    t->CardPeriodic = 10 + start;
    t->HotpotPeriodic = 20 + start;
    t->CardHotpotPoints = 30 + start;
    return t;
}

// Only GameStep is set, so a test can tell from the step limit which level's entry was read.
std::shared_ptr<CharacterLevelConfig> Level(int32_t gameStep) {
    auto l = std::make_shared<CharacterLevelConfig>();
    l->GameStep = gameStep;
    return l;
}

template <class T>
std::shared_ptr<T> RoundTripped(const std::shared_ptr<T>& record, Encoding e) {
    // The result is null when what was read back is not a T, so callers check it before they use
    // its fields.
    return RoundTrip(Value(record), e).template ObjectAs<T>();
}

const Encoding AllEncodings[] = {Encoding::Binary, Encoding::Bson, Encoding::Json};

// Gives the raw bytes of a record, so that two records can be compared by what they write instead
// of field by field.
std::vector<uint8_t> BsonOf(const Value& value) {
    BsonDataWriter w;
    ObjectType::WriteObject(w, value);
    return w.ToBytes();
}

// JSON keeps every field, absent texts included; the binary forms store an
// absent text as empty, so there the record read back must write the same bytes.
void ExpectRoundTrips(const Value& record) {
    auto json = RoundTrip(record, Encoding::Json);
    // Both JSON texts are printed on failure, since the comparison alone would not tell which
    // field differs.
    EXPECT_TRUE(ObjectType::ObjectEquals(record, json)) << JsonOf(record) << "\n" << JsonOf(json);
    EXPECT_EQ(BinaryOf(RoundTrip(record, Encoding::Binary)), BinaryOf(record));
    EXPECT_EQ(BsonOf(RoundTrip(record, Encoding::Bson)), BsonOf(record));
}

}  // namespace

// ---- Skill upgrade tables ----

TEST_F(Definitions, UpgradeStepsExpandPerLevel) {
    SkillUpgradeInfo u;
    u.SkillEnergy = 5;
    u.GroupAttack = 1;
    u.SkillValue = 3;
    // Step i takes effect at level i + 2, because the first table entry holds the unchanged base
    // value. Energy is step 0, so 5 drops to 4 at level 2; Value is step 2, so 3 rises to 4 at
    // level 4. The group-attack table has no base entry and holds one entry per step, so step 1
    // already shows at level 2. Level 5 is past the end and repeats the last entry.
    u.Items = {SkillUpgradeTypes::Energy, SkillUpgradeTypes::GroupAttack, SkillUpgradeTypes::Value};
    std::vector<int32_t> energy, value, group;
    for (int32_t level = 1; level <= 5; ++level) {
        energy.push_back(u.GetSkillEnergy(level));
        value.push_back(u.GetSkillValue(level));
        group.push_back(u.GetGroupAttack(level));
    }
    EXPECT_EQ(energy, (std::vector<int32_t>{5, 4, 4, 4, 4}));
    EXPECT_EQ(value, (std::vector<int32_t>{3, 3, 3, 4, 4}));
    EXPECT_EQ(group, (std::vector<int32_t>{1, 2, 2, 2, 2}));
    // Below the first level reads the first entry.
    EXPECT_EQ(u.GetSkillEnergy(0), 5);
    // The int32 ends guard the step from level to index. If the smallest level wrapped when 1 is
    // taken off, it would become the largest index and read 4, the last entry, instead of 5.
    EXPECT_EQ(u.GetSkillEnergy(std::numeric_limits<int32_t>::min()), 5);
    EXPECT_EQ(u.GetSkillEnergy(std::numeric_limits<int32_t>::max()), 4);
}

TEST_F(Definitions, UpgradeValuesNeverGoBelowZero) {
    SkillUpgradeInfo u;
    u.SkillEnergy = 2;
    u.Attack = -7;
    // Three Energy steps take 2 down to 1, then 0, and the third would reach -1 but reads as 0.
    // The limit holds for base values too: Attack starts at -7 and reads 0 at level 1, before any
    // step.
    u.Items = {SkillUpgradeTypes::Energy, SkillUpgradeTypes::Energy, SkillUpgradeTypes::Energy,
               SkillUpgradeTypes::None};
    EXPECT_EQ(u.GetSkillEnergy(1), 2);
    EXPECT_EQ(u.GetSkillEnergy(3), 0);
    EXPECT_EQ(u.GetSkillEnergy(5), 0);
    EXPECT_EQ(u.GetAttack(1), 0);
    // None still adds a level (and an entry to the group-attack and multiple tables).
    EXPECT_EQ(u.GetMultiple(4), 0);
}

TEST_F(Definitions, WithoutStepsGroupAttackAndMultipleReadZero) {
    SkillUpgradeInfo u;
    u.GroupAttack = 3;
    u.Multiple = 2;
    u.StickLength = 4;
    // With no steps the ordinary tables still hold their base entry, so StickLength reads 4 at any
    // level and the negative duration reads 0. The group-attack and multiple tables are filled by
    // steps alone, so they stay empty and read 0 although both base values are set.
    u.BuffDuration = -1;
    for (int32_t level : {0, 1, 7}) {
        EXPECT_EQ(u.GetGroupAttack(level), 0);
        EXPECT_EQ(u.GetMultiple(level), 0);
        EXPECT_EQ(u.GetStickLength(level), 4);
        EXPECT_EQ(u.GetBuffDuration(level), 0);
    }
    SkillUpgradeInfo m;
    // One step of each remaining kind, with bases left at their defaults. Multiple is step 0 and
    // shows at level 1; StickLength is step 1 and shows at level 3; Power is step 2 and shows at
    // level 4. The last entry is a number outside the enum, and the getters must still work with
    // it in the list.
    m.Items = {SkillUpgradeTypes::Multiple, SkillUpgradeTypes::StickLength, SkillUpgradeTypes::Power,
               SkillUpgradeTypes::Duration, static_cast<SkillUpgradeTypes>(77)};
    EXPECT_EQ(m.GetMultiple(1), 1);  // shows one level earlier than the other kinds
    EXPECT_EQ(m.GetStickLength(2), 0);
    EXPECT_EQ(m.GetStickLength(3), 1);
    EXPECT_EQ(m.GetSkillPower(4), 1);
    EXPECT_EQ(m.GetBuffDuration(6), 1);
}

TEST_F(Definitions, BuiltTablesTakeNoPartInTheRecord) {
    auto a = std::make_shared<SkillUpgradeInfo>();
    a->SkillValue = 3;
    a->Items = {SkillUpgradeTypes::Value};
    // The clone is taken before `a` is first read, so afterwards one record has tables and the
    // other has none, yet the two must still compare equal.
    auto b = ObjectType::Clone(a, std::shared_ptr<SkillUpgradeInfo>(), false);
    EXPECT_EQ(a->GetSkillValue(2), 4);  // only `a` has built its tables
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
    // A record that built its tables keeps them when new data is cloned into it.
    auto other = std::make_shared<SkillUpgradeInfo>();
    other->SkillValue = 10;
    // Cloning into `a` replaces its fields but not its tables: SkillValue becomes 10 while level 1
    // still reads 3, the value the tables were built from. Change the fields before the first
    // per-level read, because later changes do not reach the getters.
    ObjectType::Clone(other, a, false);
    EXPECT_EQ(a->SkillValue, 10);
    EXPECT_EQ(a->GetSkillValue(1), 3);
    EXPECT_EQ(b->GetSkillValue(1), 3);
    // The tables are absent from the property list. The check also fixes the order of the names,
    // so adding or moving a field means updating this list.
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(a)),
              (std::vector<std::string>{"StickLength", "SkillEnergy", "SkillValue", "SkillPower", "BuffDuration",
                                        "Attack", "GroupAttack", "Multiple", "Items"}));
}

// ---- Value curves ----

TEST_F(Definitions, CurveWithoutBaseClampsItsOwnValues) {
    // Curve indexes count from 0, unlike the skill levels above. An index below the range reads
    // the first value and one above it reads the last, so index 1 gives 2 and index 10 gives 3. An
    // empty curve reads 0 instead of failing.
    auto own = Curve({1, 2, 3});
    EXPECT_EQ(own->GetValue(-5), 1);
    EXPECT_EQ(own->GetValue(1), 2);
    EXPECT_EQ(own->GetValue(10), 3);
    EXPECT_EQ(own->GetValueCount(), 3);
    auto empty = Curve({});
    EXPECT_EQ(empty->GetValue(0), 0);
    EXPECT_EQ(empty->GetValue(4), 0);
    EXPECT_EQ(empty->GetValueCount(), 0);
}

// With a base, a value is the own entry times the multiplier times the base's entry, and the
// number of values comes from the base. An own list without values counts as a factor of 1. If the
// key finds no curve, the own values are used unscaled.
TEST_F(Definitions, CurvesDeriveFromOneBase) {
    auto base = Curve({10, 20}, "base2", 7);  // its own base is never applied
    auto base2 = Curve({100});
    auto derived = Curve({}, "base", 0.5f);
    auto single = Curve({2}, "base", 0.5f);
    auto unknownBase = Curve({4, 5, 6}, "nothing", 3);
    auto emptyBase = Curve({}, nullptr, 0);
    auto onEmpty = Curve({1, 2, 3}, "emptyBase", 2);
    auto zeroMultiplier = Curve({});
    auto onZero = Curve({}, "zero", 0);
    auto zero = Curve({5, 6});
    zeroMultiplier->BaseInfo = String("zero");
    // Only records that are looked up by key need storing; the derived curves are called directly
    // and find their bases here.
    Store({{"base", {base}},
           {"base2", {base2}},
           {"emptyBase", {emptyBase}},
           {"zero", {zero}},
           {"text", {std::make_shared<ClientTextInfo>()}}});
    // 0.5 x 20 gives 10. Were base's own base applied as well, its entry would be 20 x 7 x 100 and
    // the result 7000. Index 7 is clamped to the base's last entry and gives 10 again.
    EXPECT_EQ(derived->GetValue(1), 10);
    EXPECT_EQ(derived->GetValue(7), 10);
    EXPECT_EQ(derived->GetValueCount(), 2);
    EXPECT_EQ(single->GetValue(1), 20);  // 2 x 0.5 x 20
    // The key finds nothing, so the multiplier 3 is not applied and the first own value, 4, comes
    // back as it is.
    EXPECT_EQ(unknownBase->GetValue(0), 4);
    EXPECT_EQ(unknownBase->GetValueCount(), 3);
    // A base that exists but has no values is not treated as a missing one: the result is 0 with a
    // count of 0, even though the curve has three values of its own.
    EXPECT_EQ(onEmpty->GetValue(1), 0);
    EXPECT_EQ(onEmpty->GetValueCount(), 0);
    // A multiplier of 0 is applied like any other and is not read as "not set".
    EXPECT_EQ(onZero->GetValue(1), 0);
    EXPECT_EQ(Curve({}, "base", 2)->GetValue(0), 20);
    // A key that names a record of another type is no base.
    EXPECT_EQ(Curve({8}, "text", 3)->GetValue(0), 8);
    EXPECT_EQ(Curve({8}, "text", 3)->GetBaseInfoObject(), nullptr);
}

TEST_F(Definitions, RarityFormReadsFromTheRaritysStartIndex) {
    // Each value equals its index, so the result shows directly which entry was read.
    auto curve = Curve({0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_THROW(
        {
            try {
                curve->GetValue(2, RareValue::Epic);
            } catch (const NullReferenceException& e) {
                // The message is checked inside and the exception thrown on, so that the
                // surrounding EXPECT_THROW can check its type as well.
                EXPECT_STREQ(e.what(), "TazenGameConfig.Default is null");
                throw;
            }
        },
        NullReferenceException);
    auto config = std::make_shared<TazenGameConfig>();
    config->CardLevelUpEpic = String("SR");
    // The earlier failure is not remembered: once a configuration is stored, the next call finds
    // it. The rarity leads to key SR, whose table starts at 3, so index 2 reads entry 3 + 2 = 5.
    Store({{"Game", {config}}, {"SR", {Table(RareValue::Epic, 3)}}});
    EXPECT_EQ(curve->GetValue(2, RareValue::Epic), 5);
    // A rarity without a table is a clear error too: valid data has all four.
    EXPECT_THROW(curve->GetValue(2, RareValue::Rare), NullReferenceException);
}

// ---- Player configuration ----

TEST_F(Definitions, CharacterLevelLookUps) {
    PlayerConfig p;
    EXPECT_EQ(p.GetCharLevelConfig(1), nullptr);
    EXPECT_EQ(p.GetCharLevelConfigMinMax(1), nullptr);
    EXPECT_EQ(p.CharacterLevelMax(), 0);
    // Without any level entries the step limit falls back to 20, whatever the level.
    EXPECT_EQ(p.GetPlayerGameStepLimit(1), 20);
    EXPECT_EQ(p.GetPlayerGameStepLimit(-3), 20);
    // Levels count from 1, so level 1 is entry 0. GetCharLevelConfig is strict and gives null
    // outside 1 to 3, while GetCharLevelConfigMinMax moves the level into that range. The step
    // limit follows the second rule: level -5 gives 21 and level 99 gives 23.
    p.CharacterLevelConfigs = {Level(21), Level(22), Level(23)};
    EXPECT_EQ(p.GetCharLevelConfig(0), nullptr);
    EXPECT_EQ(p.GetCharLevelConfig(4), nullptr);
    EXPECT_EQ(p.GetCharLevelConfig(1), p.CharacterLevelConfigs[0]);
    EXPECT_EQ(p.GetCharLevelConfig(3), p.CharacterLevelConfigs[2]);
    EXPECT_EQ(p.GetCharLevelConfigMinMax(0), p.CharacterLevelConfigs[0]);
    EXPECT_EQ(p.GetCharLevelConfigMinMax(9), p.CharacterLevelConfigs[2]);
    EXPECT_EQ(p.CharacterLevelMax(), 3);
    EXPECT_EQ(p.GetPlayerGameStepLimit(-5), 21);
    EXPECT_EQ(p.GetPlayerGameStepLimit(2), 22);
    EXPECT_EQ(p.GetPlayerGameStepLimit(99), 23);
}

TEST_F(Definitions, TutorialLevelsAreFixedOnFirstUse) {
    PlayerConfig p;
    p.TutorialChallangeLevels = {String("T1"), String("T2")};
    // The first call builds a set from the list, and later calls ask only that set. This is why
    // T3, added to the list afterwards, is not found. Matching is by exact case.
    EXPECT_TRUE(p.ContainsTutorialChallengeLevel(String("T2")));
    EXPECT_FALSE(p.ContainsTutorialChallengeLevel(String("t2")));
    EXPECT_FALSE(p.ContainsTutorialChallengeLevel(String("")));
    EXPECT_FALSE(p.ContainsTutorialChallengeLevel(String()));
    p.TutorialChallangeLevels.push_back(String("T3"));
    EXPECT_FALSE(p.ContainsTutorialChallengeLevel(String("T3")));
    // A clone starts without the set.
    auto copy = ObjectType::Clone(std::make_shared<PlayerConfig>(p), std::shared_ptr<PlayerConfig>(), false);
    EXPECT_TRUE(copy->ContainsTutorialChallengeLevel(String("T3")));
}

TEST_F(Definitions, PlayerConfigDefaultAndInitData) {
    // Finding nothing is not cached, so the same call succeeds after Store.
    EXPECT_EQ(PlayerConfig::Default(), nullptr);
    auto first = std::make_shared<PlayerConfig>();
    auto second = std::make_shared<PlayerConfig>();
    first->GameInitData = String("Init");
    auto init = std::make_shared<GameData>();
    Store({{"P1", {first}}, {"P2", {second}}, {"Init", {init}}, {"NotData", {std::make_shared<PlayerConfig>()}}});
    EXPECT_EQ(PlayerConfig::Default(), first);
    EXPECT_EQ(first->GetGameInitDataObject(), init);
    second->GameInitData = String("NotData");
    // The key exists, but its record is a PlayerConfig and not a GameData, so the typed look-up
    // gives null. A key that was never set gives null too.
    EXPECT_EQ(second->GetGameInitDataObject(), nullptr);
    EXPECT_EQ(PlayerConfig().GetGameInitDataObject(), nullptr);
    // Setting a record overrides the search; setting null removes the override, and the next call
    // searches the store and finds `first` again.
    PlayerConfig::Default(second);
    EXPECT_EQ(PlayerConfig::Default(), second);
    PlayerConfig::Default(nullptr);
    EXPECT_EQ(PlayerConfig::Default(), first);
}

TEST_F(Definitions, PlayerConfigRoundTripsEveryField) {
    auto p = std::make_shared<PlayerConfig>();
    p->GameInitData = String("Init");
    p->VitalityRecoverTime = 300;
    // The null in the middle must keep its place, so that the entry after it stays at index 2.
    p->CharacterLevelConfigs = {Level(20), nullptr, Level(30)};
    auto cat = std::make_shared<ChallengeCatConfig>();
    cat->CharacterLevel = 2;
    cat->DiamondMax = 9;
    p->ChallengeCatConfigs = {cat};
    p->MaxCardCeckCount = 5;
    // The top bit is set, so this lies above the largest signed 64-bit number. An encoding that
    // passed it through a signed value could bring it back negative.
    p->PlayerIdBegin = 0xFEDCBA9876543210ull;
    p->TutorialChallangeLevels = {String("T1"), String("")};
    auto hotpot = std::make_shared<HotpotSlotItem>();
    hotpot->State = HotpotSlotStates::HasHotpot;
    hotpot->Hotpot = String("H");
    p->TutorialHotpots = {hotpot};
    p->CardDeckProfessions = {CardProfession::Potion, CardProfession::Neutral, CardProfession::Spell};
    p->CurrencyBankingStorageMax = -4;
    const std::string json = JsonOf(Value(p));
    // The odd spellings are the names the data is stored under, so correcting one would change the
    // JSON. The name constants checked at the end have to stay in step with them.
    EXPECT_NE(json.find("\"MaxCardCeckCount\":5"), std::string::npos) << json;
    EXPECT_NE(json.find("\"TutorialChallangeLevels\""), std::string::npos);
    for (Encoding e : AllEncodings) {
        auto back = RoundTripped(p, e);
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(p), Value(back))) << NameOf(e);
        EXPECT_EQ(back->PlayerIdBegin, 0xFEDCBA9876543210ull) << NameOf(e);
        EXPECT_EQ(back->CardDeckProfessions, p->CardDeckProfessions) << NameOf(e);
        EXPECT_EQ(back->CharacterLevelConfigs[1], nullptr);
    }
    EXPECT_EQ(std::string(PlayerConfigFields::MaxCardCeckCount), "MaxCardCeckCount");
    EXPECT_EQ(std::string(CharacterLevelConfigFields::CardDeckCount), "CardDeckCount");
    EXPECT_EQ(std::string(ChallengeCatConfigFields::DiamondMax), "DiamondMax");
}

// ---- Reward pools ----

namespace {
std::shared_ptr<RewardPoolItem> PoolItem(int32_t goldMin, int32_t goldMax, int32_t diamondMin = 0,
                                         int32_t diamondMax = 0) {
    auto item = std::make_shared<RewardPoolItem>();
    item->GoldMin = goldMin;
    item->GoldMax = goldMax;
    item->DiamondMin = diamondMin;
    item->DiamondMax = diamondMax;
    return item;
}
}  // namespace

TEST_F(Definitions, PoolBoundsFoldTheItems) {
    RewardPool pool;
    // The lower bound is the smallest minimum, here 5, and the upper bound the largest maximum,
    // here 20; they may come from different items.
    pool.PoolItems = {PoolItem(10, 20), PoolItem(5, 8)};
    EXPECT_EQ(pool.GetGoldMin(), 5);
    EXPECT_EQ(pool.GetGoldMax(), 20);
    // An item whose minimum exceeds its maximum still gives a usable upper bound, because the
    // minimum counts for it as well: 30 and 10 give 30.
    pool.PoolItems = {PoolItem(30, 10)};
    EXPECT_EQ(pool.GetGoldMax(), 30);
    // Null items are skipped. Gold and diamonds are folded separately, so the gold minimum comes
    // from the last item and the diamond minimum from the first.
    pool.PoolItems = {PoolItem(100, 200, 2, 4), nullptr, PoolItem(50, 60, 7, 9)};
    EXPECT_EQ(pool.GetGoldMin(), 50);
    EXPECT_EQ(pool.GetDiamondMin(), 2);
    EXPECT_EQ(pool.GetDiamondMax(), 9);
    EXPECT_EQ(pool.GetRingMax(), 0);
    RewardPoolExItem ex;
    ex.GoldMin = 30;
    ex.GoldMax = 10;
    ex.ExperienceMax = 4;
    // A single extended item follows the same rule for its upper bound as a whole pool.
    EXPECT_EQ(ex.GetGoldMax(), 30);
    EXPECT_EQ(ex.GetExperienceMax(), 4);
}

// There is no sensible bound without items, so the getters throw instead of giving 0. A list that
// holds only null counts as empty.
TEST_F(Definitions, PoolWithoutItemsHasNoBounds) {
    RewardPool pool;
    EXPECT_THROW(pool.GetGoldMin(), InvalidOperationException);
    EXPECT_THROW(pool.GetHotpotMax(), InvalidOperationException);
    pool.PoolItems = {nullptr};
    EXPECT_THROW(pool.GetVitalityMin(), InvalidOperationException);
}

// Rank levels count from 1 and are clamped to the list, so 0 reads the first item and anything
// above 2 the second. The int32 minimum must not wrap to a large index. In contrast to the bounds,
// an empty pool gives null and does not throw.
TEST_F(Definitions, PoolItemByRankLevel) {
    RewardPoolEx pool;
    EXPECT_EQ(pool.GetItem(1), nullptr);
    pool.PoolItems = {std::make_shared<RewardPoolExItem>(), std::make_shared<RewardPoolExItem>()};
    EXPECT_EQ(pool.GetItem(0), pool.PoolItems[0]);
    EXPECT_EQ(pool.GetItem(1), pool.PoolItems[0]);
    EXPECT_EQ(pool.GetItem(2), pool.PoolItems[1]);
    EXPECT_EQ(pool.GetItem(std::numeric_limits<int32_t>::max()), pool.PoolItems[1]);
    EXPECT_EQ(pool.GetItem(std::numeric_limits<int32_t>::min()), pool.PoolItems[0]);
}

TEST_F(Definitions, PoolRecordsTravelWhole) {
    auto weights = std::make_shared<HotpotRareConfig>();
    weights->HotpotRate_N = 0.1f;
    // One third has no exact decimal form, and the values below need many digits or an exponent.
    // They are compared for exact equality later, so JSON has to write enough digits to restore
    // the same float.
    weights->HotpotRate_R = 1.0f / 3.0f;
    weights->HotpotRate_SR = 1e-7f;
    weights->HotpotRate_SSR = 12345.678f;
    auto item = PoolItem(1, 2);
    item->HotpotRare = weights;
    auto card = std::make_shared<RewardPoolCard>();
    card->Rare = RareValue::Epic;
    card->Percentage = 0.25f;
    item->Cards = {card, nullptr};
    auto level = std::make_shared<RewardPoolLevel>();
    level->Max = 3;
    item->Levels = {level};
    auto pool = std::make_shared<RewardPool>();
    pool->PoolItems = {item, PoolItem(3, 4)};
    for (Encoding e : AllEncodings) {
        auto back = RoundTripped(pool, e);
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(pool), Value(back))) << NameOf(e);
        auto w = back->PoolItems[0]->HotpotRare;
        ASSERT_TRUE(w);
        EXPECT_EQ(w->HotpotRate_R, 1.0f / 3.0f);
        EXPECT_EQ(w->HotpotRate_SSR, 12345.678f);
        EXPECT_EQ(back->PoolItems[1]->HotpotRare, nullptr);
    }
    // The magic-item record has no fields: any two are equal.
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(std::make_shared<RewardPoolMagicItem>()),
                                         Value(std::make_shared<RewardPoolMagicItem>())));
    // Having no fields does not make the record equal to an empty value.
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(std::make_shared<RewardPoolMagicItem>()), Value()));
    auto ex = std::make_shared<RewardPoolEx>();
    ex->Rare = RareValue::Legend;
    auto exItem = std::make_shared<RewardPoolExItem>();
    exItem->PetCardPercentSSR = 0.01f;
    exItem->StrengthenCardRare = RareValue::Rare;
    ex->PoolItems = {exItem};
    ex->NewCardRate = 0.5f;
    auto rate = std::make_shared<RareRate>();
    rate->Rare = RareValue::Epic;
    rate->Rate = 0.3f;
    for (Encoding e : AllEncodings) {
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(ex), RoundTrip(Value(ex), e))) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(rate), RoundTrip(Value(rate), e))) << NameOf(e);
    }
}

// ---- Shop price rows ----

TEST_F(Definitions, PriceRowsTravelWhole) {
    auto strengthen = std::make_shared<ShopCardStrengthenPrice>();
    strengthen->Rare = RareValue::Rare;
    // The prices are deliberately unsorted here; they must come back in the given order.
    strengthen->Prices = {30, 10, 20};
    strengthen->CoolDown = 3600;
    auto card = std::make_shared<ShopCardPriceConfigB>();
    card->Rare = RareValue::Legend;
    card->Count = 2;
    // In this record Prices is a single number, while ShopCardPriceConfig below has a list under
    // the same name. The JSON must show it bare, not as an array of one.
    card->Prices = 2000;
    auto list = std::make_shared<ShopCardPriceConfig>();
    list->Prices = {1, 2};
    for (Encoding e : AllEncodings) {
        auto back = RoundTripped(strengthen, e);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Prices, (std::vector<int32_t>{30, 10, 20}));
        EXPECT_EQ(back->CoolDown, 3600);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(card), RoundTrip(Value(card), e)));
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(list), RoundTrip(Value(list), e)));
    }
    EXPECT_NE(JsonOf(Value(card)).find("\"Prices\":2000"), std::string::npos);
}

// ---- Global game configuration ----

TEST_F(Definitions, GameConfigDefaultIsTheFirstStoredOne) {
    EXPECT_EQ(TazenGameConfig::Default(), nullptr);
    auto first = std::make_shared<TazenGameConfig>();
    auto second = std::make_shared<TazenGameConfig>();
    Store({{"A", {first}}, {"B", {second}}});
    EXPECT_EQ(TazenGameConfig::Default(), first);
    // A later Store neither replaces the cached record nor removes the stored ones, since clearing
    // the cache below finds `first` again.
    Store({{"C", {std::make_shared<TazenGameConfig>()}}});
    EXPECT_EQ(TazenGameConfig::Default(), first);  // kept once taken
    TazenGameConfig::Default(second);
    EXPECT_EQ(TazenGameConfig::Default(), second);
    TazenGameConfig::Default(nullptr);
    EXPECT_EQ(TazenGameConfig::Default(), first);
    // The reference points to the shared record itself, not to a copy.
    EXPECT_EQ(&RequireTazenGameConfig(), first.get());
}

TEST_F(Definitions, MissingGameConfigIsAClearError) {
    try {
        RequireTazenGameConfig();
        // Reached only if nothing was thrown. The catch form is used because the message matters
        // here as well as the type.
        FAIL() << "no error";
    } catch (const NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "TazenGameConfig.Default is null");
    }
}

TEST_F(Definitions, FreshGameConfigIsEmpty) {
    TazenGameConfig c;
    // The scale starts at 0, not 1. GetTimeSpan divides by it, so a configuration needs a scale
    // before its time spans mean anything.
    EXPECT_EQ(c.DebugTimeScale, 0);
    EXPECT_TRUE(c.GoldBuyingChestPrices.empty());
    EXPECT_TRUE(c.RingChestRewards.empty());
    EXPECT_TRUE(c.MyCardStrengthen.empty());
    EXPECT_TRUE(c.HotpotLostRemainGold.empty());
    EXPECT_TRUE(c.DefaultStick.IsNull());
    EXPECT_FALSE(TazenGameConfig::Option_CookingBattleMode);
    const auto names = ObjectType::GetPropertyNames(Value(std::make_shared<TazenGameConfig>()));
    // This has to stop the test on a mismatch, because the checks below index into the list. They
    // fix positions too: a field added before RingChestRewards would move it away from index 19.
    ASSERT_EQ(names.size(), 34u);
    EXPECT_EQ(names.front(), "DebugTimeScale");
    EXPECT_EQ(names[19], "RingChestRewards");
    EXPECT_EQ(names.back(), "HotpotGoldRate");
    EXPECT_EQ(std::string(TazenGameConfigFields::TVRefreshLookBackTimeSpan), "TVRefreshLookBackTimeSpan");
}

TEST_F(Definitions, GameConfigKeyLookUps) {
    auto c = std::make_shared<TazenGameConfig>();
    auto curve = Curve({1});
    auto pool = std::make_shared<RewardPool>();
    auto normal = Table(RareValue::Normal, 0);
    // Two fields may name the same record, and both getters then return that one object.
    c->CoreRate = String("curve");
    c->CookingSlotOpenPrices = String("curve");
    c->HotpotSlotOpenLevels = String("pool");  // a record of another type
    c->CardLevelUpNormal = String("N");
    c->CardLevelUpEpic = String("missing");
    c->LevelChestReward = String("pool");
    c->TimerChestReward = String("");
    Store({{"curve", {curve}}, {"pool", {pool}}, {"N", {normal}}});
    EXPECT_EQ(c->GetCoreRateObject(), curve);
    EXPECT_EQ(c->GetCookingSlotOpenPricesObject(), curve);
    EXPECT_EQ(c->GetHotpotSlotOpenLevelsObject(), nullptr);
    EXPECT_EQ(c->GetLevelChestRewardObject(), pool);
    EXPECT_EQ(c->GetTimerChestRewardObject(), nullptr);
    EXPECT_EQ(c->GetChallengeChestRewardObject(), nullptr);
    EXPECT_EQ(c->GetCardLevelUpInfo(RareValue::Normal), normal);
    // A key without a record and a number outside the enum both give null here, but the getters
    // that read a field of the table throw for a missing table, as the last check shows.
    EXPECT_EQ(c->GetCardLevelUpInfo(RareValue::Epic), nullptr);
    EXPECT_EQ(c->GetCardLevelUpInfo(static_cast<RareValue>(9)), nullptr);
    // The table was built with start 0, so 20, 10 and 30 prove that each getter reads its own
    // field.
    EXPECT_EQ(c->GetHotpotPeriodic(RareValue::Normal), 20);
    EXPECT_EQ(c->GetCardPeriodic(RareValue::Normal), 10);
    EXPECT_EQ(c->GetCardHotpotPoints(RareValue::Normal), 30);
    EXPECT_THROW(c->GetCardPeriodic(RareValue::Epic), NullReferenceException);
}

TEST_F(Definitions, EquipSlotPricesAndLevels) {
    auto c = std::make_shared<TazenGameConfig>();
    // With no curve keys set, price and level both read 0.
    EXPECT_EQ(c->GetOpenEquipPetSlotPrice(0, 3), 0);
    EXPECT_EQ(c->GetOpenEquipPetSlotLevel(1), 0);
    c->OpenEquipPetSlotPrices = String("prices");
    c->OpenEquipPetSlotLevel = String("levels");
    Store({{"prices", {Curve({0, 0, 100, 200.5f, 300.7f})}}, {"levels", {Curve({1, 2, 4.9f, 1e20f, NAN})}},
           {"tens", {Curve({10, 20})}}});
    // The arguments are a first index and a count. Entries 2 to 4 add up to 100 + 200.5 + 300.7 =
    // 601.2, which is cut to 601. Cutting each price before adding would give 600, so the order
    // matters.
    EXPECT_EQ(c->GetOpenEquipPetSlotPrice(2, 3), 601);
    EXPECT_EQ(c->GetOpenEquipPetSlotPrice(0, 2), 0);
    EXPECT_EQ(c->GetOpenEquipPetSlotPrice(3, 0), 0);
    EXPECT_EQ(c->GetOpenEquipPetSlotPrice(3, -1), 0);
    // A range that wraps past the int32 end counts as empty.
    EXPECT_EQ(c->GetOpenEquipPetSlotPrice(std::numeric_limits<int32_t>::max(), 2), 0);
    // The level is cut to a whole number, 4.9 to 4. A value too large for int32 becomes its
    // maximum, and one that is no number becomes 0.
    EXPECT_EQ(c->GetOpenEquipPetSlotLevel(2), 4);
    EXPECT_EQ(c->GetOpenEquipPetSlotLevel(3), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(c->GetOpenEquipPetSlotLevel(4), 0);
    c->OpenEquipPetSlotPrices = String("tens");
    // Indexes past the end are clamped one by one, so entries 1, 2 and 3 each read 20 and the sum
    // is 60.
    EXPECT_EQ(c->GetOpenEquipPetSlotPrice(1, 3), 60);
}

TEST_F(Definitions, StrengtheningRows) {
    auto rare = std::make_shared<ShopCardStrengthenPrice>();
    rare->Rare = RareValue::Rare;
    rare->Prices = {5, 8, 13};
    rare->CoolDown = 90;
    auto again = std::make_shared<ShopCardStrengthenPrice>();
    again->Rare = RareValue::Rare;
    again->Prices = {1, 1};
    auto empty = std::make_shared<ShopCardStrengthenPrice>();
    empty->Rare = RareValue::Legend;
    TazenGameConfig c;
    // The search skips null rows and stops at the first row of the rarity, so `again` with its
    // price of 1 is not used.
    c.MyCardStrengthen = {nullptr, rare, again, empty};
    EXPECT_EQ(c.GetCardStrengthenPrices(RareValue::Rare), rare);
    // Steps count from 1 and are clamped: 0 and 1 read 5, and 9 reads the last price, 13. A rarity
    // without a row, or a row without prices, costs 0.
    EXPECT_EQ(c.GetStrengthenRing(RareValue::Rare, 1), 5);
    EXPECT_EQ(c.GetStrengthenRing(RareValue::Rare, 0), 5);
    EXPECT_EQ(c.GetStrengthenRing(RareValue::Rare, 9), 13);
    EXPECT_EQ(c.GetStrengthenRing(RareValue::Epic, 3), 0);
    EXPECT_EQ(c.GetStrengthenRing(RareValue::Legend, 3), 0);
    EXPECT_EQ(c.GetStrengthenCD(RareValue::Rare), 90);
    EXPECT_EQ(c.GetStrengthenCD(RareValue::Epic), 0);
}

TEST_F(Definitions, DebugTimeScale) {
    TazenGameConfig c;
    c.DebugTimeScale = 4;
    // The span is divided by the scale and cut to whole seconds toward zero: 90 / 4 = 22.5 gives
    // 22, and -22.5 gives -22. The float form keeps the fraction.
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::FromSeconds(90)), TimeSpan::FromSeconds(22));
    EXPECT_EQ(c.GetTimeSpan(90.0f), 22.5f);
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::FromSeconds(-90)), TimeSpan::FromSeconds(-22));
    // A scale of exactly 1 returns the span untouched, with its half second. At 1.0001 the
    // division takes place, and 1.5 seconds become about 1.49985 and are cut to 1.
    c.DebugTimeScale = 1;
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::FromSeconds(1.5)), TimeSpan::FromSeconds(1.5));
    EXPECT_EQ(c.GetTimeSpan(7.25f), 7.25f);
    c.DebugTimeScale = 1.0001f;
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::FromSeconds(1.5)), TimeSpan::FromSeconds(1));
}

TEST_F(Definitions, BadTimeScalesAndLongSpansSaturate) {
    // Divided spans are limited to the int32 range, counted in seconds. The float form is not
    // limited and may return infinity.
    const TimeSpan maxSeconds = TimeSpan::FromSeconds(std::numeric_limits<int32_t>::max());
    const TimeSpan minSeconds = TimeSpan::FromSeconds(std::numeric_limits<int32_t>::min());
    TazenGameConfig c;
    c.DebugTimeScale = 0;
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::FromSeconds(90)), maxSeconds);
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::FromSeconds(-90)), minSeconds);
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::Zero()), TimeSpan::Zero());  // 0 / 0 is no number
    EXPECT_TRUE(std::isinf(c.GetTimeSpan(90.0f)));
    c.DebugTimeScale = -2;
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::FromSeconds(90)), TimeSpan::FromSeconds(-45));
    c.DebugTimeScale = NAN;
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::FromSeconds(90)), TimeSpan::Zero());
    c.DebugTimeScale = 0.001f;
    // 100000 days are 8.64 billion seconds, already beyond int32 before the division by 0.001
    // makes them larger still.
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::FromDays(100000)), maxSeconds);
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::FromDays(-100000)), minSeconds);
    EXPECT_EQ(c.GetTimeSpan(TimeSpan::MaxValue()), maxSeconds);
}

TEST_F(Definitions, LostHotpotGoldAndRingChestPools) {
    TazenGameConfig c;
    c.GoldClearLostHotpot = 3;
    // An empty list gives 0 for a real rarity. GoldClearLostHotpot is used for numbers outside the
    // enum: 4 is the first one past Legend, and -1 below takes the same way once the list is
    // filled.
    EXPECT_EQ(c.GetHotpotLostRemainGold(RareValue::Legend), 0);
    EXPECT_EQ(c.GetHotpotLostRemainGold(static_cast<RareValue>(4)), 3);
    // The rarity's number is the index, and rarities past the end read the last entry, so Rare,
    // Epic and Legend all give 7.
    c.HotpotLostRemainGold = {5, 7};
    EXPECT_EQ(c.GetHotpotLostRemainGold(RareValue::Normal), 5);
    EXPECT_EQ(c.GetHotpotLostRemainGold(RareValue::Rare), 7);
    EXPECT_EQ(c.GetHotpotLostRemainGold(RareValue::Epic), 7);
    EXPECT_EQ(c.GetHotpotLostRemainGold(RareValue::Legend), 7);
    EXPECT_EQ(c.GetHotpotLostRemainGold(static_cast<RareValue>(-1)), 3);

    EXPECT_EQ(c.GetRingChestRewardPool(1), nullptr);
    auto p1 = std::make_shared<RewardPoolEx>();
    auto p3 = std::make_shared<RewardPoolEx>();
    Store({{"R1", {p1}}, {"R3", {p3}}, {"Plain", {std::make_shared<RewardPool>()}}});
    // Positions count from 1 and are clamped, so 0 reads R1 and 50 reads R3. The middle key names
    // a plain RewardPool, not a RewardPoolEx, and gives null instead of moving on to a neighbour.
    c.RingChestRewards = {String("R1"), String("Plain"), String("R3")};
    EXPECT_EQ(c.GetRingChestRewardPool(0), p1);
    EXPECT_EQ(c.GetRingChestRewardPool(1), p1);
    EXPECT_EQ(c.GetRingChestRewardPool(2), nullptr);
    EXPECT_EQ(c.GetRingChestRewardPool(3), p3);
    EXPECT_EQ(c.GetRingChestRewardPool(50), p3);
}

TEST_F(Definitions, GameConfigRoundTripsEveryField) {
    auto c = std::make_shared<TazenGameConfig>();
    c->DebugTimeScale = 2.5f;
    c->DebugUnlimitedVitality = true;
    c->MagicItemCardNum = 3;
    c->CoreRate = String("");
    c->CardLevelUpLegend = String("SSR");
    c->GoldBuyingChestPrices = {100, -200};
    c->RingChestRewards = {String("R1"), String("")};
    c->TVRefreshLookBackTimeSpan = 86400;
    c->EnableTutorial = true;
    auto row = std::make_shared<ShopCardStrengthenPrice>();
    row->Prices = {1, 2, 3};
    c->MyCardStrengthen = {row, nullptr};
    c->HotpotLostRemainGold = {5};
    c->Lv0BranchStick = String("Branch");
    c->AchievementRefreshHours = 24;
    c->HotpotGoldRate = 1.5f;
    // Many text fields are left unset here. The helper allows for this by comparing the written
    // bytes in the binary forms.
    ExpectRoundTrips(Value(c));
    EXPECT_EQ(RoundTripped(c, Encoding::Binary)->CoreRate, String(""));
    // Only JSON tells absent text from empty text.
    c->RingChestRewards[1] = String();
    EXPECT_TRUE(RoundTripped(c, Encoding::Json)->RingChestRewards[1].IsNull());
    EXPECT_EQ(RoundTripped(c, Encoding::Binary)->RingChestRewards[1], String(""));
}

// ---- Client texts ----

TEST_F(Definitions, TextsOfTypesAndEnumMembers) {
    auto type = std::make_shared<ClientTextInfo>();
    auto member = std::make_shared<ClientTextInfo>();
    auto number = std::make_shared<ClientTextInfo>();
    // A type's text is stored under its module and class name, an enum member's under the enum
    // name, a dot and the member name. For a number that is no member, the number itself takes the
    // name's place.
    Store({{"Model.ktype|LvCondition_PetObtain", {type}},
           {"Model.ktype|GameSystemEnum.RingCat", {member}},
           {"Model.ktype|RareValue.7", {number}}});
    EXPECT_EQ(ClientTextInfo::GetTextInfoByType(&LvCondition_PetObtain::StaticClass()), type);
    EXPECT_EQ(ClientTextInfo::GetTextInfoByType(&ClientTextInfo::StaticClass()), nullptr);
    EXPECT_EQ(ClientTextInfo::GetTextInfoByType(&Card::StaticClass()), nullptr);  // registered in no family
    EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(GameSystemEnum::RingCat), member);
    EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(GameSystemEnum::GoldCat), nullptr);
    EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(static_cast<RareValue>(7)), number);
    EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(Value()), nullptr);
    // A plain integer carries no enum type, so no key can be formed from it and the result is
    // null.
    EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(Value(3)), nullptr);
}

TEST_F(Definitions, PetNamesFallBackToMissText) {
    auto pet = std::make_shared<PetInfo>();
    auto name = std::make_shared<ClientTextInfo>();
    name->Text = String("Tabby");
    auto blank = std::make_shared<ClientTextInfo>();
    blank->Text = String("");
    // One key may hold several records of different types. This is how a pet and its display text
    // belong together.
    Store({{"Pet.Tabby", {pet, name}}, {"Other", {blank}}});
    EXPECT_EQ(PetInfo::GetPetName(String("Pet.Tabby")), "Tabby");
    // Given the record instead of the key, the method still arrives at the text stored beside it.
    EXPECT_EQ(PetInfo::GetPetName(pet), "Tabby");
    EXPECT_EQ(PetInfo::GetPetName(String("Pet.Nobody")), "miss-text:Pet.Nobody");
    EXPECT_EQ(PetInfo::GetPetName(String("Other")), "");
    EXPECT_EQ(PetInfo::GetPetName(std::shared_ptr<PetInfo>()), "miss-text:???");
    Store({{"???", {name}}});
    EXPECT_EQ(PetInfo::GetPetName(std::shared_ptr<PetInfo>()), "Tabby");
}

TEST_F(Definitions, DialogHoldersHaveNoFields) {
    auto a = std::make_shared<DialogHolderInfo>();
    auto target = std::make_shared<DialogHolderInfo>();
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(std::make_shared<DialogHolderInfo>())));
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value()));
    // Cloning into an existing target returns that same target object, not a new one.
    EXPECT_EQ(ObjectType::CloneObject(Value(a), Value(target), false).ObjectAs<DialogHolderInfo>(), target);
    // Cloning nothing may give either an empty value or a null object; both are accepted.
    EXPECT_TRUE(ObjectType::CloneObject(Value(), Value(), true).IsNone() ||
                ObjectType::CloneObject(Value(), Value(), true).ObjectAs<DialogHolderInfo>() == nullptr);
    EXPECT_TRUE(ObjectType::GetPropertyNames(Value(a)).empty());
    // Even without fields the record must come back as an object of its own type and not as null.
    for (Encoding e : AllEncodings) EXPECT_TRUE(RoundTrip(Value(a), e).ObjectAs<DialogHolderInfo>()) << NameOf(e);
    auto text = std::make_shared<ClientTextInfo>();
    text->Text = String("T");
    text->Description = String("D {0}");
    text->Brief = String("");
    for (Encoding e : AllEncodings) EXPECT_TRUE(ObjectType::ObjectEquals(Value(text), RoundTrip(Value(text), e)));
    text->Description = String();
    EXPECT_TRUE(RoundTrip(Value(text), Encoding::Json).ObjectAs<ClientTextInfo>()->Description.IsNull());
}
