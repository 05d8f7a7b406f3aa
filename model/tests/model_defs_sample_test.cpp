/*
 * Loads the sample content from data.json into an empty data storage and checks it from three
 * sides: how many rows and components arrive, what the definition types answer when queried, and
 * whether records survive being written and read back. The fixture clears the process-wide
 * defaults around each test, loads the rows and only then builds the caches, because the queries
 * below read both. The last two tests leave the loaded rows aside and walk the registered type
 * family, checking its order against the registration table and round-tripping instances that hold
 * nothing but their defaults.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/codecs/BsonDataWriter.h"
#include "framework/core/data/DataExtensions.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/EditableMap.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RewardPools.h"
#include "model/definitions/ShopConfig.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "framework/core/types/Results.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/LevelConditions.h"
#include "model/registry/Model.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

// The results of the PetInfo queries are compared with these lists as whole vectors, so the order
// of the keys is part of what is expected, not just their presence.
std::vector<String> Keys(std::initializer_list<const char*> keys) {
    std::vector<String> v;
    for (const char* k : keys) v.emplace_back(k);
    return v;
}

// The sample content loaded into a fresh storage, with every cache built.
class SampleDefinitions : public ModelTest {
protected:
    // The order matters: the base fixture prepares the storage, stale defaults are dropped, the
    // rows are loaded, and the caches come last because they are built from the loaded rows.
    void SetUp() override {
        ModelTest::SetUp();
        ResetDefaults();
        DataExtensions::LoadFromFile(String(VARNIK_SOURCE_DIR "/content/sample/data.json"), false,
                                     DataConflictMode::Override);
        Model::CreateCache();
        // The battle configuration keeps a cache of its own that Model::CreateCache is not relied
        // on to fill; GetRankIndex is asked for further down.
        if (auto battle = BattleConfig::Default()) battle->CreateCache();
    }
    void TearDown() override {
        // The defaults are static and outlive the fixture. Clearing them here keeps a definition
        // of this test from being handed to the next one.
        ResetDefaults();
        ModelTest::TearDown();
    }
    // Passing null removes an assigned default, so the next call of Default() looks in the storage
    // again. A configuration type whose default is used by these tests belongs in this list.
    static void ResetDefaults() {
        TazenGameConfig::Default(nullptr);
        PlayerConfig::Default(nullptr);
        ShopConfig::Default(nullptr);
        ClientEffectConfig::Default(nullptr);
    }
    static std::shared_ptr<DataCollection> Definitions() { return DataStorage::GetCollection(String("Definitions")); }
    // The sample's pets have a collection of their own.
    static std::shared_ptr<DataCollection> Pets() { return DataStorage::GetCollection(String("Pet")); }
    // The rows of both, definitions first.
    static std::vector<std::shared_ptr<DataObject>> Rows() {
        std::vector<std::shared_ptr<DataObject>> rows;
        // A collection that does not exist is passed over here. EveryRowLoads asserts that both
        // are present, so a missing one cannot go unnoticed as a shorter list.
        for (const auto& collection : {Definitions(), Pets()})
            if (collection)
                for (const auto& row : collection->DataObjects()) rows.push_back(row);
        return rows;
    }
};

// Gives the written bytes rather than a parsed form, so two records can be compared by what they
// store. It is the BSON counterpart of BinaryOf.
std::vector<uint8_t> BsonOf(const Value& value) {
    BsonDataWriter w;
    ObjectType::WriteObject(w, value);
    return w.ToBytes();
}

// Reduces a registered type key to its bare name: an optional leading '%' goes first, then the
// prefix, so "%Model.ktype|RankConfig" gives "RankConfig". A key with another prefix gives an
// empty string, which matches no name in the registration table. The result is a copy, since the
// view points into the argument.
std::string NameOfKey(const String& key) {
    std::string_view k = key.view();
    if (!k.empty() && k.front() == '%') k.remove_prefix(1);
    const std::string_view prefix = "Model.ktype|";
    if (k.substr(0, prefix.size()) != prefix) return {};
    return std::string(k.substr(prefix.size()));
}

}  // namespace

TEST_F(SampleDefinitions, EveryRowLoads) {
    auto definitions = Definitions();
    ASSERT_TRUE(definitions);
    ASSERT_TRUE(Pets());
    // With 8 pets out of 98 rows, the remaining 90 belong to the definitions.
    EXPECT_EQ(Pets()->Count(), 8);
    // A component that fails to read is skipped silently, so count what arrived.
    EXPECT_EQ(definitions->Count() + Pets()->Count(), 98);
    // One component for each of the 98 rows and a second one for the 8 pets makes 106.
    // EveryRecordRoundTrips expects the same number, so added sample content changes both tests.
    int components = 0;
    for (const auto& row : Rows()) components += row->Count();
    EXPECT_EQ(components, 106);  // the eight pets carry their names
    EXPECT_EQ(DataStorage::GetObjects<PetInfo>().size(), 8u);
    // The hits, blasts and flights the sample levels and battle play, the
    // two the pets name, the cards' energy highlight and the win's confetti.
    EXPECT_EQ(DataStorage::GetObjects<EffectActorInfo>().size(), 31u);
    // With the match configuration's refresh prices.
    EXPECT_EQ(DataStorage::GetObjects<ValueLevelUpInfo>().size(), 14u);
    EXPECT_EQ(DataStorage::GetObject<ErrorResult>(String("Errors.TimeOut"))->StatusCode, String("TimeOut"));
}

TEST_F(SampleDefinitions, GameConfiguration) {
    auto game = TazenGameConfig::Default();
    ASSERT_TRUE(game);
    // Default() hands out the stored object itself, not a copy, which is why the two pointers can
    // be compared.
    EXPECT_EQ(game, DataStorage::GetObject<TazenGameConfig>(String("Config.Game")));
    EXPECT_EQ(game->GetOpenEquipPetSlotPrice(2, 3), 601);
    EXPECT_EQ(game->GetOpenEquipPetSlotPrice(0, 2), 0);
    EXPECT_EQ(game->GetOpenEquipPetSlotLevel(2), 4);
    EXPECT_EQ(game->GetHotpotSlotOpenLevelsObject()->GetValueCount(), 4);
    EXPECT_EQ(game->GetCookingSlotOpenPricesObject()->GetValue(1), 800);
    for (RareValue rare : {RareValue::Normal, RareValue::Rare, RareValue::Epic, RareValue::Legend}) {
        auto table = game->GetCardLevelUpInfo(rare);
        // ASSERT rather than EXPECT, because the table is dereferenced on the next line. The
        // streamed number tells which rarity had none.
        ASSERT_TRUE(table) << static_cast<int>(rare);
        EXPECT_EQ(table->Rare, rare);
    }
    EXPECT_EQ(game->GetCardPeriodic(RareValue::Epic), 60);
    EXPECT_EQ(game->GetStrengthenRing(RareValue::Normal, 2), 8);
    EXPECT_EQ(game->GetStrengthenRing(RareValue::Legend, 9), 64);
    EXPECT_EQ(game->GetStrengthenCD(RareValue::Rare), 1200);
    EXPECT_EQ(game->GetHotpotLostRemainGold(RareValue::Epic), 40);
    EXPECT_EQ(game->GetRingChestRewardPool(2), DataStorage::GetObject<RewardPoolEx>(String("PoolEx.Ring2")));
    // Chest 9 still gets a pool, the one named PoolEx.Ring3, instead of null.
    EXPECT_EQ(game->GetRingChestRewardPool(9), DataStorage::GetObject<RewardPoolEx>(String("PoolEx.Ring3")));
    EXPECT_EQ(game->GetDefaultStickObject()->StickLength, 5);
    EXPECT_EQ(game->GetLv0BranchStickObject()->MatchPopMode, StickMatchPopMode::ManualPop);
    EXPECT_EQ(game->GetTimeSpan(TimeSpan::FromSeconds(1.5)), TimeSpan::FromSeconds(1.5));
    auto challenge = game->GetChallengeChestRewardObject();
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->GetGoldMin(), 50);
    EXPECT_EQ(challenge->GetGoldMax(), 200);
    EXPECT_EQ(challenge->GetDiamondMin(), 2);
    EXPECT_EQ(challenge->GetDiamondMax(), 9);
    EXPECT_EQ(game->GetGoldChestRewardObject()->GetGoldMax(), 30);
    EXPECT_EQ(challenge->PoolItems[0]->HotpotRare->HotpotRate_SR, 9);
    // A curve derived from a base with its multiplier, read from the rarity's start index.
    auto strong = DataStorage::GetObject<ValueLevelUpInfo>(String("Curve.ScoreRate.Strong"));
    EXPECT_EQ(strong->GetValueCount(), 8);
    // The expected value is spelled as a float product because the comparison is exact; a rounded
    // literal such as 0.24f could differ in the last bit.
    EXPECT_EQ(strong->GetValue(1, RareValue::Epic), 1.5f * 0.16f);
}

TEST_F(SampleDefinitions, PlayerConfiguration) {
    auto player = PlayerConfig::Default();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->CharacterLevelMax(), 3);
    // Character levels count from 1 while the vector counts from 0, so level 1 is element 0. Level
    // 4 lies above the maximum of 3 and gives null.
    EXPECT_EQ(player->GetCharLevelConfig(1), player->CharacterLevelConfigs[0]);
    EXPECT_EQ(player->GetCharLevelConfig(4), nullptr);
    // Unlike GetCharLevelConfig, this variant still returns a configuration for a level above the
    // maximum, so the result can be dereferenced at 9.
    EXPECT_EQ(player->GetCharLevelConfigMinMax(9)->CardDeckCount, 3);
    // The step limit has an answer for levels outside the table too: -5 gives 20 and 99 gives 25,
    // with 22 for level 2 in between.
    EXPECT_EQ(player->GetPlayerGameStepLimit(-5), 20);
    EXPECT_EQ(player->GetPlayerGameStepLimit(2), 22);
    EXPECT_EQ(player->GetPlayerGameStepLimit(99), 25);
    // Ten thousand million does not fit in 32 bits, whose unsigned maximum is 4294967295, hence
    // the 64-bit literal.
    EXPECT_EQ(player->PlayerIdBegin, 10000000000ull);
    EXPECT_TRUE(player->ContainsTutorialChallengeLevel(String("Level.Challenge.T2")));
    EXPECT_EQ(player->CardDeckProfessions,
              (std::vector<CardProfession>{CardProfession::Neutral, CardProfession::Cooking, CardProfession::Warrior}));
    EXPECT_TRUE(player->GetGameInitDataObject());
}

TEST_F(SampleDefinitions, TextsAndNames) {
    auto ring = ClientTextInfo::GetTextInfoByEnumValue(GameSystemEnum::RingCat);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->Text, String("Ring cat"));
    // An enum value without a text row gives null, not a placeholder. Callers have to check before
    // reading Text.
    EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(GameSystemEnum::ProtectCat), nullptr);
    // Condition texts are found through the type object of the condition class, so no instance is
    // needed.
    auto condition = ClientTextInfo::GetTextInfoByType(&LvCondition_PetObtain::StaticClass());
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->Description, String("Obtain {1}"));
    EXPECT_EQ(ClientTextInfo::GetTextInfoByType(&LvCondition_PetsEquip::StaticClass()), nullptr);
    EXPECT_EQ(PetInfo::GetPetName(String("Pet.Fox")), "Fox");
    EXPECT_EQ(PetInfo::GetPetName(DataStorage::GetObject<PetInfo>(String("Pet.Dragon"))), "Dragon");
    EXPECT_EQ(PetInfo::GetPetName(String("Pet.Unicorn")), "miss-text:Pet.Unicorn");
    EXPECT_EQ(PetInfo::GetPetName(std::shared_ptr<PetInfo>()), "miss-text:???");
}

TEST_F(SampleDefinitions, PetCatalogueAndValues) {
    // GetPetsInCharacterLevel lists the pets of exactly that level, so level 2 is empty.
    // GetPetsByCharacterLevel gathers everything up to the level: at 3 it returns the two pets of
    // level 1 followed by Fox and Dragon.
    EXPECT_EQ(PetInfo::GetPetsInCharacterLevel(1), Keys({"Pet.Tabby", "Pet.Corgi"}));
    EXPECT_TRUE(PetInfo::GetPetsInCharacterLevel(2).empty());
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(3), Keys({"Pet.Tabby", "Pet.Corgi", "Pet.Fox", "Pet.Dragon"}));
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(3, RareValue::Legend), Keys({"Pet.Dragon"}));
    EXPECT_EQ(PetInfo::GetPetsByRank(150), Keys({"Pet.Tabby", "Pet.Corgi"}));
    EXPECT_EQ(PetInfo::GetPetsByRank(5000, RareValue::Epic), Keys({"Pet.Fox"}));
    EXPECT_EQ(PetInfo::GetPetsByFavFood(PetFoodType::Any), Keys({"Pet.Dragon"}));
    EXPECT_TRUE(PetInfo::IsUnlockableInChest(String("Pet.Fox")));
    EXPECT_FALSE(PetInfo::IsUnlockableInChest(String("Pet.Dragon")));
    EXPECT_FALSE(PetInfo::GetPetKeyIsEnabled(String("Pet.Retired")));
    // The level needed for use by an NPC is inclusive: Fox is refused at 3 and allowed at 4.
    // Dragon is still refused at 6.
    EXPECT_FALSE(PetInfo::CanNpcUse(String("Pet.Fox"), 3));
    EXPECT_TRUE(PetInfo::CanNpcUse(String("Pet.Fox"), 4));
    EXPECT_FALSE(PetInfo::CanNpcUse(String("Pet.Dragon"), 6));

    auto tabby = DataStorage::GetObject<PetInfo>(String("Pet.Tabby"));
    ASSERT_TRUE(tabby);
    EXPECT_EQ(tabby->EffAtk_, 1);
    EXPECT_EQ(tabby->GetSkillEnergy(1, PlayerSides::MySide), 5);
    EXPECT_EQ(tabby->GetSkillEnergy(2, PlayerSides::MySide), 4);
    // The side changes the value: 3 on one's own side and 6 as defender. The overload without a
    // side gives 6, the defender's figure.
    EXPECT_EQ(tabby->GetAttack(1, PlayerSides::MySide), 3);
    EXPECT_EQ(tabby->GetAttack(1, PlayerSides::DefenderSide), 6);
    EXPECT_EQ(tabby->GetAttack(1), 6);
    EXPECT_EQ(tabby->GetLevelMax(), 5);
    EXPECT_EQ(tabby->GetBuffValue(AttackAbilities::AddEnergy, 1), 3);
    EXPECT_EQ(tabby->GetAbilityValue(AttackAbilities::InitialEnergy, 3, true), 2);
    EXPECT_EQ(tabby->GetScoreRate(2, false), 0.12f);
    // The flag multiplies the level 2 rate of 0.12 by 1.2. Both factors are floats, as the
    // comparison is exact.
    EXPECT_EQ(tabby->GetScoreRate(2, true), 0.12f * 1.2f);
    EXPECT_TRUE(tabby->GetAttackEffectActorObject());

    auto fox = DataStorage::GetObject<PetInfo>(String("Pet.Fox"));
    ASSERT_TRUE(fox);
    EXPECT_EQ(fox->GetStickLength(1, PlayerSides::MySide), 6);  // 1 + 2 + the tail's 3
    EXPECT_EQ(fox->GetStickLength(1, PlayerSides::DefenderSide), 5);
    EXPECT_EQ(fox->GetMultiple(1), 1);
    EXPECT_EQ(fox->GetMultiple(2), 2);  // a Multiple step shows one level early
    EXPECT_TRUE(fox->HasBuffAbility(AttackAbilities::StickAttackTwice));
    EXPECT_EQ(fox->GetBuffValue(AttackAbilities::AddStickLength, 1), 4);  // its own buff: the skill value
    EXPECT_EQ(fox->GetBuffValue(DefendAbilities::StickTouchPower, 1), 4);
    auto tail = fox->GetPetAsStickObject();
    ASSERT_TRUE(tail);
    PlayerPetItem card;
    card.Pet = String("Pet.Tabby");
    card.Level = 2;
    // The 0.12 is the level 2 score rate of Tabby checked above, which is why the card is set to
    // that pet and that level.
    EXPECT_EQ(tail->GetScoreReduce(card), 108);  // 0.9 x 0.12 x 1000
}

TEST_F(SampleDefinitions, ShopEffectsAndMaps) {
    auto shop = ShopConfig::Default();
    ASSERT_TRUE(shop);
    // A started unit is charged in full, so one coin more than a whole unit costs another diamond.
    EXPECT_EQ(shop->ConvertDiamondFromGold(101), 2);
    EXPECT_EQ(shop->ConvertDiamondFromRing(6), 3);
    EXPECT_EQ(shop->ConvertDiamondFromMagicItem(MagicItemTypes::AddStep), 1);
    EXPECT_EQ(shop->ConvertDiamondFromMagicItem(MagicItemTypes::ClearStick), 5);
    EXPECT_EQ(shop->GetMaxShopCardBuyTimes(RareValue::Legend), 2);
    EXPECT_EQ(shop->GetShopChestRankConfigByRank(150)->Chests[0]->Name, String("Silver chest"));
    // A rank below the first band still finds an offer.
    EXPECT_EQ(shop->GetShopChestRankConfigByRank(-1)->Chests.size(), 2u);
    EXPECT_TRUE(shop->ShopChests[0]->Chests[0]->GetRewardObject());
    // The list holds base card pointers; the cast shows that the loaded element kept its concrete
    // kind.
    EXPECT_TRUE(std::dynamic_pointer_cast<CardStick>(shop->DefaultLegendCard[1]));

    auto effects = ClientEffectConfig::Default();
    ASSERT_TRUE(effects);
    EXPECT_EQ(effects->GetShield_SleepOneStepObject()->Main->Scale, 1.5f);
    EXPECT_EQ(effects->GetMoveMatchEachStepObject(), nullptr);
    EXPECT_EQ(effects->GetMultipleSiblingPopObject(), nullptr);

    auto map = DataStorage::GetObject<EditableMapInfo>(String("Map.Home"));
    ASSERT_TRUE(map);
    ASSERT_EQ(map->Pieces.size(), 2u);
    EXPECT_EQ(map->Pieces[0]->GetPieceKey(), String("Tower.Base"));
    // The key is null, which String tells apart from an empty text.
    EXPECT_TRUE(map->Pieces[1]->GetPieceKey().IsNull());
    EXPECT_EQ(DataStorage::GetObject<GameSystemConfig>(String("System.RingCat"))->Type, GameSystemEnum::RingCat);

    auto battle = BattleConfig::Default();
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->GetRankIndex(150), 1);
    EXPECT_EQ(battle->RankConfigs[0]->GetStar3RewardObject()->GetItem(2)->GetGoldMax(), 800);
}

TEST_F(SampleDefinitions, EveryRecordRoundTrips) {
    int records = 0;
    for (const auto& row : Rows()) {
        for (const auto& component : row->Components()) {
            const Value record(component.ComponentObject);
            // Names the row in any failure below. Without it a mismatch among 106 records could
            // not be traced to its source.
            SCOPED_TRACE(row->Key().str());
            ++records;
            // JSON keeps absent texts; the binary forms store them as empty,
            // so there the record read back must write the same bytes.
            EXPECT_TRUE(ObjectType::ObjectEquals(record, RoundTrip(record, Encoding::Json)));
            EXPECT_EQ(BinaryOf(RoundTrip(record, Encoding::Binary)), BinaryOf(record));
            EXPECT_EQ(BsonOf(RoundTrip(record, Encoding::Bson)), BsonOf(record));
            EXPECT_TRUE(ObjectType::ObjectEquals(record, ObjectType::CloneObject(record, Value(), false)));
        }
    }
    // Guards against an empty walk: with no rows loaded, the loops would check nothing and the
    // test would pass.
    EXPECT_EQ(records, 106);
}

TEST_F(SampleDefinitions, DefinitionTypesRegisterInTableOrder) {
    auto family = ObjectType::GetFamily(String(ModelFormatter::FamilyKey));
    ASSERT_TRUE(family);
    std::vector<std::string> names;
    for (const auto& t : family->TypeInfos()) names.push_back(NameOfKey(t->FullName()));
    // Subsystems 2 and 3, then the client texts at the end of the table.
    const auto order = ModelFormatter::RegistrationOrder();
    // The first 107 names have the indices 0 to 106. The check of order[106] at the end pins that
    // cut, so an entry inserted into the table before it shows up there.
    std::vector<std::string> expected(order.begin(), order.begin() + 107);
    expected.insert(expected.end(), order.end() - 4, order.end());
    // Walks the names in the order of the family and keeps the expected ones. Types of other
    // subsystems may lie between them, but a missing, doubled or swapped name makes the vectors
    // differ.
    std::vector<std::string> registered;
    for (const auto& name : names)
        if (std::find(expected.begin(), expected.end(), name) != expected.end()) registered.push_back(name);
    EXPECT_EQ(registered, expected);
    EXPECT_EQ(order[106], "CurrencyTypes");
}

TEST_F(SampleDefinitions, EveryDefinitionTypeRoundTripsFromItsDefaults) {
    auto family = ObjectType::GetFamily(String(ModelFormatter::FamilyKey));
    ASSERT_TRUE(family);
    const auto order = ModelFormatter::RegistrationOrder();
    int types = 0;
    for (const auto& info : family->TypeInfos()) {
        const std::string name = NameOfKey(info->FullName());
        const auto at = std::find(order.begin(), order.end(), name) - order.begin();
        // Selects by position in the registration table: 45 to 106, and from 174 on. The bounds
        // are fixed numbers and have to move along with the table.
        const bool mine = (at >= 45 && at < 107) || at >= 174;
        // Only classes are instantiated here; the enum types in the same ranges, such as
        // CurrencyTypes at 106, are left out and not counted.
        if (!mine || !info->IsClass()) continue;
        SCOPED_TRACE(name);
        ++types;
        // The instance comes from the type information alone, so this covers members left at their
        // defaults. As above, the binary forms are compared by their bytes, since absent texts
        // come back empty.
        const Value record(info->Type()->CreateInstance());
        ASSERT_FALSE(record.IsNone());
        EXPECT_TRUE(ObjectType::ObjectEquals(record, RoundTrip(record, Encoding::Json)));
        EXPECT_EQ(BinaryOf(RoundTrip(record, Encoding::Binary)), BinaryOf(record));
        EXPECT_EQ(BsonOf(RoundTrip(record, Encoding::Bson)), BsonOf(record));
    }
    EXPECT_EQ(types, 40);  // 38 definition records and the two text records
}
