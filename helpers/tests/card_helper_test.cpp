/*
 * Checks the texts, labels, display tests, picture keys and small lookup tables of CardHelper
 * against a small set of made-up records. The fixture fills the global DataStorage with client
 * texts, skill and ability texts, a stick and several pets. A test then makes a card that holds
 * little more than a pet key, and CardHelper finds the definition and its texts through the store.
 * The expected strings therefore join the templates stored in SetUp with the numbers from
 * Upgrades, and a change to either changes many expectations at once.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/data/DataStorage.h"
#include "helpers/CardHelper.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/PlayerPetItem.h"
#include "model/player/PlayerStickItem.h"
#include "model/registry/Cards.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelFormatter.h"

namespace {

using namespace Varnik::Model;
using Varnik::ClientModel::CardUseState;
using Varnik::Helpers::CardHelper;
using Tessil::String;

// The three fields carry different wording in the records below, so a result shows which one was
// read. Skill and ability names are expected from Text, descriptions from Description and ability
// previews from Brief. A defender's weapon is also described by the Brief of its stick.
std::shared_ptr<ClientTextInfo> Text(const char* text, const char* description = nullptr,
                                     const char* brief = nullptr) {
    auto record = std::make_shared<ClientTextInfo>();
    record->Text = String(text);
    record->Description = String(description);
    record->Brief = String(brief);
    return record;
}

// A key can hold several records of different types: "Stick.Long" has both a StickInfo and its
// text.
struct Row {
    const char* Key;
    std::vector<std::shared_ptr<Tessil::Object>> Records;
};

// One collection of the store: client texts go under the "ClientText" table.
void Store(const char* tableId, std::initializer_list<Row> rows) {
    // A null tableId is used for everything that is not a client text. Later calls with it add to
    // the earlier ones: SetUp stores the texts and the pets in two calls, and the tests need both.
    auto collection = std::make_shared<Tessil::DataCollection>(String(), String(tableId));
    for (const auto& row : rows) {
        auto data = std::make_shared<Tessil::DataObject>(String(row.Key));
        for (const auto& record : row.Records) data->Add(record);
        collection->AddDataObject(data);
    }
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

// Skill value 3 and power 2 at the first level, 4 and 2 at the second; buff
// duration 5 at both.
std::shared_ptr<SkillUpgradeInfo> Upgrades() {
    // Items lists the upgrades in order. Value comes first and goes with the step of SkillValue
    // from 3 to 4; Duration comes second, and BuffDuration is still 5 at the second level. The
    // tests look at these two levels only, so reordering Items would change the expected previews.
    auto upgrades = std::make_shared<SkillUpgradeInfo>();
    upgrades->SkillValue = 3;
    upgrades->SkillPower = 2;
    upgrades->BuffDuration = 5;
    upgrades->Items = {SkillUpgradeTypes::Value, SkillUpgradeTypes::Duration};
    return upgrades;
}

// Each pet gets the same upgrades and the same stick, so the texts of two pets differ only through
// their skills and abilities. PetAsStick shows up only in the texts of the CreateWeapon skills.
std::shared_ptr<PetInfo> Pet(AttackSkillTypes attack, AttackAbilities attackBuff, DefendSkillTypes defend,
                             DefendAbilities defendBuff) {
    auto pet = std::make_shared<PetInfo>();
    pet->Enabled = true;
    pet->Upgrades = Upgrades();
    pet->AttackSkill = attack;
    pet->AttackBuff = attackBuff;
    pet->DefendSkill = defend;
    pet->DefendBuff = defendBuff;
    pet->PetAsStick = String("Stick.Long");
    return pet;
}

// The length is the number the stick's texts are filled with: 4 turns "长度{0}" into "长度4".
std::shared_ptr<StickInfo> Stick(int32_t length) {
    auto stick = std::make_shared<StickInfo>();
    stick->StickLength = length;
    return stick;
}

// The card stores the key, not the definition, so a key that was never stored still makes a card.
// "Pet.Unknown" is used that way for a card without a definition.
std::shared_ptr<PlayerPetItem> Card(const char* key) {
    auto item = std::make_shared<PlayerPetItem>();
    item->Pet = String(key);
    item->Level = 1;
    return item;
}

class CardHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModelFormatter::Initialize();
        // The store is global, so it is emptied before the rows below go in; records of an earlier
        // test would otherwise still be found.
        Tessil::DataStorage::ResetForTests();
        // Ability values read the game configuration's level tables.
        TazenGameConfig::Default(std::make_shared<TazenGameConfig>());
        Store("ClientText", {{"AttackDescriptionPrefix", {Text("进攻：")}},
                             {"DefendDescriptionPrefix", {Text("防守：")}},
                             {"PassiveAbilitySuffix", {Text("（被动）")}},
                             {"AdditionBox_LevelUpPreview", {Text("升级预览")}},
                             {"Type_Card", {Text("卡牌")}},
                             {"Type_Gold", {Text("金币")}},
                             {"Type_Exp", {Text("经验{0}")}},
                             {"Type_Diamond", {Text("钻石")}},
                             {"Type_Ring", {Text("戒指")}},
                             {"Strengthen", {Text("强化")}},
                             {"Type_Vitality", {Text("体力")}}});
        // Skill and ability texts are keyed by enum type and enumerator name. In the CreateBuff
        // descriptions {0} is the duration and {1} the value; in PopTarget {0} is the value and
        // {1} the power. The brief "不用" (not used) of the two buff skills appears in no expected
        // text, so a preview that read it would fail.
        Store(nullptr,
              {{"Model.ktype|AttackSkillTypes.CreateBuff", {Text("增益", "持续{0}回合，数值{1}：", "不用")}},
               {"Model.ktype|AttackSkillTypes.PopTarget",
                {Text("消除目标{0}/{1}", "消除{0}个，威力{1}", "消除{0}个，威力{1}")}},
               {"Model.ktype|AttackSkillTypes.Heal", {Text("治疗", "治疗{0}点", "治疗{0}点")}},
               {"Model.ktype|AttackAbilities.AnyFavFoodForEnergy", {Text("任意喜好", "喜好充能{0}", "喜好预览{0}")}},
               {"Model.ktype|AttackAbilities.AddSteps", {Text("加{0}步", "增加{0}步", "预览{0}步")}},
               {"Model.ktype|AttackAbilities.AddGoldRate", {Text("金币{0}倍", "金币倍数{0}", "预览{0}倍")}},
               {"Model.ktype|DefendSkillTypes.CreateBuff", {Text("防守增益", "防守{0}回合{1}：", "不用")}},
               {"Model.ktype|DefendSkillTypes.LockTarget", {Text("锁定{0}", "锁住{0}个{1}", "锁住{0}个{1}")}},
               {"Model.ktype|DefendAbilities.AddEnergy", {Text("充能{0}", "充能描述{0}", "充能预览{0}")}},
               {"Model.ktype|DefendAbilities.ProtectGold", {Text("保护{0}%金币", "保护率{0}", "预览保护{0}%")}},
               {"Stick.Long", {Stick(4), Text("长棍", "长度{0}", "防守长度{0}")}}});
        // Each pet stands for one path through the text building: Picky has a buff that is refused
        // the prefix, Steps one that is accepted, Popper has plain skills on both sides, Healer a
        // skill exempt from the prefix, Weapon the stick texts and Passive the ability lists.
        Store(nullptr,
              {{"Pet.Picky", {Pet(AttackSkillTypes::CreateBuff, AttackAbilities::AnyFavFoodForEnergy,
                                  DefendSkillTypes::CreateBuff, DefendAbilities::AddEnergy)}},
               {"Pet.Steps", {Pet(AttackSkillTypes::CreateBuff, AttackAbilities::AddSteps,
                                  DefendSkillTypes::CreateBuff, DefendAbilities::None)}},
               {"Pet.Popper", {Pet(AttackSkillTypes::PopTarget, AttackAbilities::None,
                                   DefendSkillTypes::LockTarget, DefendAbilities::None)}},
               {"Pet.Healer", {Pet(AttackSkillTypes::Heal, AttackAbilities::None, DefendSkillTypes::None,
                                   DefendAbilities::None)}},
               {"Pet.Weapon", {Pet(AttackSkillTypes::CreateWeapon, AttackAbilities::None,
                                   DefendSkillTypes::CreateWeapon, DefendAbilities::None)}},
               {"Pet.Passive", {Passive()}}});
    }
    // Both the default configuration and the store outlive the fixture, so they are cleared for
    // whichever test runs next.
    void TearDown() override {
        TazenGameConfig::Default(nullptr);
        Tessil::DataStorage::ResetForTests();
    }

    // No skill on my side, two passive abilities there and one on the other.
    static std::shared_ptr<PetInfo> Passive() {
        auto pet = Pet(AttackSkillTypes::None, AttackAbilities::None, DefendSkillTypes::LockTarget,
                       DefendAbilities::None);
        // Only Ability is set on these records. Their values stay at the default, which is why the
        // list texts show 0.
        for (auto ability : {AttackAbilities::AddSteps, AttackAbilities::AddGoldRate}) {
            auto record = std::make_shared<AttackAbilityInfo>();
            record->Ability = ability;
            pet->AttackAbilities.push_back(record);
        }
        // A hole in the list, which must add neither a line nor a failure.
        pet->AttackAbilities.push_back(nullptr);
        auto record = std::make_shared<DefendAbilityInfo>();
        record->Ability = DefendAbilities::ProtectGold;
        pet->DefendAbilities.push_back(record);
        return pet;
    }
};

// The numbers the other tests rely on: argument 0 gives those in the descriptions, argument 1
// those in the level-up previews. When this test fails, look at the model's level values before
// the text building.
TEST_F(CardHelperTest, TheValuesTheTextsAreBuiltFrom) {
    auto card = Card("Pet.Steps");
    EXPECT_EQ(card->GetSkillValue(PlayerSides::MySide, 0), 3);
    EXPECT_EQ(card->GetSkillPower(PlayerSides::MySide, 0), 2);
    EXPECT_EQ(card->GetBuffDuration(0), 5);
    EXPECT_EQ(card->GetSkillValue(PlayerSides::MySide, 1), 4);
    EXPECT_EQ(card->GetSkillPower(PlayerSides::MySide, 1), 2);
    EXPECT_EQ(card->GetBuffDuration(1), 5);
}

TEST_F(CardHelperTest, SkillNamesAndDescriptionsBySide) {
    struct Case {
        const char* Pet;
        PlayerSides Side;
        const char* Name;
        const char* Description;
    };
    // For Pet.Steps the skill's template takes duration 5 and value 3, giving "持续5回合，数值3：", and
    // the buff's own template takes the value again, giving "增加3步". The name of a buff skill is
    // the buff's name with its placeholder left open, while PopTarget's name is filled with value
    // 3 and power 2.
    const Case cases[] = {
        // A buff that fails the prefix test is described alone; one that
        // passes follows the buff skill's own text.
        {"Pet.Picky", PlayerSides::MySide, "任意喜好", "喜好充能3"},
        {"Pet.Steps", PlayerSides::MySide, "加{0}步", "持续5回合，数值3：增加3步"},
        // The defender's buff skill always gets both texts, whatever the buff.
        {"Pet.Picky", PlayerSides::DefenderSide, "充能{0}", "防守5回合3：充能描述3"},
        {"Pet.Steps", PlayerSides::DefenderSide, "", ""},
        // Other skills: the side's prefix, except for the exempt kinds.
        {"Pet.Popper", PlayerSides::MySide, "消除目标3/2", "进攻：消除3个，威力2"},
        {"Pet.Popper", PlayerSides::DefenderSide, "锁定3", "防守：锁住3个2"},
        {"Pet.Healer", PlayerSides::MySide, "治疗", "治疗3点"},
        {"Pet.Healer", PlayerSides::DefenderSide, "", ""},
        // A weapon is the pet's stick: its name, and its description or its
        // brief with the stick length.
        {"Pet.Weapon", PlayerSides::MySide, "长棍", "长度4"},
        {"Pet.Weapon", PlayerSides::DefenderSide, "长棍", "防守长度4"},
        // No definition: empty.
        {"Pet.Unknown", PlayerSides::MySide, "", ""},
    };
    for (const auto& c : cases) {
        // All cases share the same two checks, so the trace is what tells which pet and side
        // failed.
        SCOPED_TRACE(std::string(c.Pet) + (c.Side == PlayerSides::MySide ? " mine" : " defender"));
        auto card = Card(c.Pet);
        EXPECT_EQ(CardHelper::GetSkillName(c.Side, card), c.Name);
        EXPECT_EQ(CardHelper::GetSkillDescription(card, c.Side), c.Description);
    }
    // A null card gives empty texts, so callers need no check of their own.
    EXPECT_EQ(CardHelper::GetSkillName(PlayerSides::MySide, nullptr), "");
    EXPECT_EQ(CardHelper::GetSkillDescription(nullptr, PlayerSides::MySide), "");
    EXPECT_EQ(CardHelper::GetPetName(nullptr), "");
}

TEST_F(CardHelperTest, DescriptionListsOfSkillAndPassiveAbilities) {
    // No passive ability: the skill description and two line breaks.
    EXPECT_EQ(CardHelper::GetSkillDescriptions(PlayerSides::MySide, Card("Pet.Popper")), "进攻：消除3个，威力2\n\n");
    EXPECT_EQ(CardHelper::GetPetDescriptions(PlayerSides::MySide, Card("Pet.Popper")), "进攻：消除3个，威力2\n\n");
    // Abilities in list order with their values (none gives 0); an empty
    // entry is skipped; ProtectGold is named as a percentage.
    auto passive = Card("Pet.Passive");
    // Without a skill text GetPetDescriptions lists the abilities bare: no leading line breaks and
    // no passive mark.
    EXPECT_EQ(CardHelper::GetPetDescriptions(PlayerSides::MySide, passive), "加0步\n金币0倍\n");
    // GetSkillDescriptions keeps the two line breaks even when the skill text before them is
    // empty, and marks each ability as passive. With a skill text, as on the defender side below,
    // GetPetDescriptions has the same form.
    EXPECT_EQ(CardHelper::GetSkillDescriptions(PlayerSides::MySide, passive), "\n\n（被动）加0步\n（被动）金币0倍\n");
    EXPECT_EQ(CardHelper::GetPetDescriptions(PlayerSides::DefenderSide, passive),
              "防守：锁住3个2\n\n（被动）保护0%金币\n");
    // The abilities alone, one per line, without the passive mark.
    EXPECT_EQ(CardHelper::GetAbilityDescriptions(PlayerSides::DefenderSide, passive), "保护0%金币\n");
    // The shared builder leaves nothing of one call in the next.
    EXPECT_EQ(CardHelper::GetAbilityDescriptions(PlayerSides::MySide, Card("Pet.Popper")), "");
    // A card without a definition gives an empty string, not the two line breaks a pet without
    // abilities ends in.
    EXPECT_EQ(CardHelper::GetSkillDescriptions(PlayerSides::MySide, Card("Pet.Unknown")), "");
    EXPECT_EQ(CardHelper::GetPetDescriptions(PlayerSides::MySide, nullptr), "");
}

TEST_F(CardHelperTest, NextLevelPreviews) {
    struct Case {
        const char* Pet;
        PlayerSides Side;
        const char* Preview;
    };
    // Previews use the second level's values, so the 3 of the descriptions becomes 4 while power 2
    // and duration 5 stay. They open with the preview mark instead of the side's prefix. A buff
    // skill still uses its Description here, followed by the Brief of the buff: "持续5回合，数值4：" and
    // "预览4步".
    const Case cases[] = {
        {"Pet.Steps", PlayerSides::MySide, "升级预览持续5回合，数值4：预览4步"},
        {"Pet.Picky", PlayerSides::DefenderSide, "升级预览防守5回合4：充能预览4"},
        {"Pet.Popper", PlayerSides::MySide, "升级预览消除4个，威力2"},
        {"Pet.Popper", PlayerSides::DefenderSide, "升级预览锁住4个2"},
        // The two stick texts come without the preview mark.
        {"Pet.Weapon", PlayerSides::MySide, "长度4"},
        {"Pet.Weapon", PlayerSides::DefenderSide, "防守长度4"},
        {"Pet.Unknown", PlayerSides::MySide, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pet);
        EXPECT_EQ(CardHelper::GetSkillLevelUpPreview(Card(c.Pet), c.Side), c.Preview);
    }
    // Called directly with a value and a power, the preview has no mark; GetSkillLevelUpPreview is
    // what adds it.
    EXPECT_EQ(CardHelper::GetSkillPreview(AttackSkillTypes::PopTarget, 7, 1), "消除7个，威力1");
}

TEST_F(CardHelperTest, ProtectGoldIsNamedAndPreviewedAsAPercentageOnly) {
    // The name and the preview show the fraction times 100, so 0.25 reads as 25, whereas the
    // description puts in 0.25 as it is.
    EXPECT_EQ(CardHelper::GetAbilityName(DefendAbilities::ProtectGold, 0.25f), "保护25%金币");
    EXPECT_EQ(CardHelper::GetAbilityPreview(DefendAbilities::ProtectGold, 0.25f), "预览保护25%");
    EXPECT_EQ(CardHelper::GetAbilityDescription(DefendAbilities::ProtectGold, 0.25f, false), "保护率0.25");
    EXPECT_EQ(CardHelper::GetAbilityLevelUpPreview(DefendAbilities::ProtectGold, 0.25f), "预览保护0.25%");
    // Other defence abilities keep their value.
    EXPECT_EQ(CardHelper::GetAbilityName(DefendAbilities::AddEnergy, 0.25f), "充能0.25");
    EXPECT_EQ(CardHelper::GetAbilityPreview(DefendAbilities::AddEnergy, 0.25f), "充能预览0.25");
}

TEST_F(CardHelperTest, AbilityDescriptionsAndTheirPrefixes) {
    // The last argument only asks for the prefix. On the attack side it appears when
    // CanDisplayDescriptionPrefix also accepts the ability, as it does for AddSteps.
    EXPECT_EQ(CardHelper::GetAbilityDescription(AttackAbilities::AddSteps, 2, true), "进攻：增加2步");
    EXPECT_EQ(CardHelper::GetAbilityDescription(AttackAbilities::AddSteps, 2, false), "增加2步");
    // A prefix is asked for but the ability's test refuses it.
    EXPECT_EQ(CardHelper::GetAbilityDescription(AttackAbilities::AnyFavFoodForEnergy, 2, true), "喜好充能2");
    // The defence side has no test.
    EXPECT_EQ(CardHelper::GetAbilityDescription(DefendAbilities::AddEnergy, 1, true), "防守：充能描述1");
    // None gives an empty text even when a prefix is asked for, so a prefix never stands alone.
    EXPECT_EQ(CardHelper::GetAbilityDescription(AttackAbilities::None, 1, true), "");
    EXPECT_EQ(CardHelper::GetAbilityDescription(DefendAbilities::None, 1, true), "");
    EXPECT_EQ(CardHelper::GetSkillDescription(AttackSkillTypes::None, 1, 1), "");
    EXPECT_EQ(CardHelper::GetSkillDescription(DefendSkillTypes::None, 1, 1), "");
    // A missing text record shows its marker; surplus placeholders stay.
    EXPECT_EQ(CardHelper::GetSkillDescription(AttackSkillTypes::Blast, 1, 1),
              "miss-desc:Model.ktype|AttackSkillTypes.Blast");
    // GetAbilityName is given a value and fills the placeholder; the skill name taken from a card
    // passes none for a buff, so "{0}" stays visible.
    EXPECT_EQ(CardHelper::GetAbilityName(AttackAbilities::AddSteps, 1), "加1步");
    EXPECT_EQ(CardHelper::GetSkillName(PlayerSides::MySide, Card("Pet.Steps")), "加{0}步");
}

TEST_F(CardHelperTest, ValueLabels) {
    struct Case {
        float Value;
        std::string Attack, Defend;
        AttackAbilities A;
        DefendAbilities D;
    };
    // Only the gold rate keeps its fraction. The other labels cut toward zero, so 2.9 gives 2 and
    // -1.5 gives -1, and 1e20 is held at the largest int32_t, 2147483647. The colour is that of
    // StringHelper::StringGold, and the unit after it depends on the ability. Abilities without a
    // label, such as Taunt, give an empty string.
    const Case cases[] = {
        {1.5f, "<color=#FFA100FF>1.5</color>倍", "", AttackAbilities::AddGoldRate, DefendAbilities::ProtectGold},
        {2.9f, "<color=#FFA100FF>2</color>步", "<color=#FFA100FF>2</color>步", AttackAbilities::AddSteps,
         DefendAbilities::ReduceStep},
        {3.7f, "<color=#FFA100FF>3</color>格", "<color=#FFA100FF>3</color>格", AttackAbilities::DefeatedDishLength,
         DefendAbilities::AddEnergyForHigherOne},
        {-1.5f, "<color=#FFA100FF>-1</color>能", "<color=#FFA100FF>-1</color>能", AttackAbilities::DamagedAddEnergy,
         DefendAbilities::StoveMakeGarbageAddEnergy},
        {4.0f, "<color=#FFA100FF>4</color>个", "<color=#FFA100FF>4</color>个", AttackAbilities::CreateDishEachStep,
         DefendAbilities::CreateAdditionDishOrBomb},
        {1e20f, "<color=#FFA100FF>2147483647</color>个", "<color=#FFA100FF>2147483647</color>个",
         AttackAbilities::AddStickLength, DefendAbilities::AddBubbleEachStep},
        {1.0f, "", "", AttackAbilities::Taunt, DefendAbilities::Taunt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(CardHelper::GetAbilityValueName(c.A, c.Value), c.Attack);
        EXPECT_EQ(CardHelper::GetAbilityValueName(c.D, c.Value), c.Defend);
    }
}

TEST_F(CardHelperTest, IconNumbers) {
    // The card argument is null throughout, so these numbers rest on the ability alone. None has
    // the same icon as AddEnergy, 4.
    const std::pair<AttackAbilities, int> attack[] = {{AttackAbilities::AddDishLength, 1},
                                                      {AttackAbilities::AddStickLength, 0},
                                                      {AttackAbilities::AddSteps, 2},
                                                      {AttackAbilities::AddGoldRate, 6},
                                                      {AttackAbilities::AddEnergy, 4},
                                                      {AttackAbilities::None, 4}};
    for (const auto& [ability, icon] : attack) EXPECT_EQ(CardHelper::GetAbilitiesIconIndex(nullptr, ability), icon);
    EXPECT_EQ(CardHelper::GetAbilitiesIconIndex(nullptr, DefendAbilities::AddDishLength), 1);
    EXPECT_EQ(CardHelper::GetAbilitiesIconIndex(nullptr, DefendAbilities::ReduceStep), 4);
}

TEST_F(CardHelperTest, DisplayTestsAtTheirBoundaries) {
    // The numbers are the underlying values of the enumerators, so renumbering an enum changes
    // what a row tests. The samples include neighbours on both sides of a change: 57 is shown, 58
    // and 63 are not, 64 is again.
    const std::pair<int, bool> attack[] = {{0, true},   {1, false}, {2, true},   {3, false}, {9, false},
                                           {17, false}, {23, false}, {24, false}, {39, false}, {40, false},
                                           {44, false}, {57, true},  {58, false}, {60, false}, {63, false},
                                           {64, true},  {65, true}};
    for (const auto& [value, shown] : attack)
        EXPECT_EQ(CardHelper::CanDisplayDescriptionPrefix(static_cast<AttackAbilities>(value)), shown) << value;
    const std::pair<int, bool> defend[] = {{0, true},   {1, false}, {3, false}, {9, false},  {11, false},
                                           {13, false}, {27, false}, {28, false}, {29, true}, {36, false},
                                           {51, true},  {52, false}, {55, false}, {58, false}, {59, true}};
    for (const auto& [value, shown] : defend)
        EXPECT_EQ(CardHelper::CanDisplay(static_cast<DefendAbilities>(value)), shown) << value;
    // The forms that take only a skill, tested the same way: 59 is shown, 60 and 61 are not.
    const std::pair<int, bool> attackSkills[] = {{1, true},  {2, false},  {3, false}, {4, false},
                                                 {5, true},  {60, false}, {61, false}, {59, true}};
    for (const auto& [value, shown] : attackSkills)
        EXPECT_EQ(CardHelper::CanDisplayDescriptionPrefix(static_cast<AttackSkillTypes>(value)), shown) << value;
    const std::pair<int, bool> defendSkills[] = {{2, true},  {3, false},  {4, false}, {5, true},
                                                 {6, false}, {55, false}, {56, false}, {54, true}};
    for (const auto& [value, shown] : defendSkills)
        EXPECT_EQ(CardHelper::CanDisplay(static_cast<DefendSkillTypes>(value)), shown) << value;
    // A buff skill answers with its buff's test.
    EXPECT_FALSE(CardHelper::CanDisplayDescriptionPrefix(AttackSkillTypes::CreateBuff, AttackAbilities::AddEnergy));
    EXPECT_TRUE(CardHelper::CanDisplayDescriptionPrefix(AttackSkillTypes::CreateBuff, AttackAbilities::AddSteps));
    // For any other skill the buff does not count. Heal is refused although AddSteps passes on its
    // own, and LockTarget is accepted although AddEnergy is refused in the line before.
    EXPECT_FALSE(CardHelper::CanDisplayDescriptionPrefix(AttackSkillTypes::Heal, AttackAbilities::AddSteps));
    EXPECT_FALSE(CardHelper::CanDisplay(DefendSkillTypes::CreateBuff, DefendAbilities::AddEnergy));
    EXPECT_TRUE(CardHelper::CanDisplay(DefendSkillTypes::LockTarget, DefendAbilities::AddEnergy));
    // The forms that take a pet read skill and buff from its definition: Picky is refused on both
    // sides because of its buffs, and Popper is accepted for its LockTarget skill.
    EXPECT_FALSE(CardHelper::CanDisplayAttackDescriptionPrefix(Card("Pet.Picky")->GetPetObject()));
    EXPECT_TRUE(CardHelper::CanDisplayAttackDescriptionPrefix(Card("Pet.Steps")->GetPetObject()));
    EXPECT_FALSE(CardHelper::CanDisplayDefendSkill(Card("Pet.Picky")->GetPetObject()));
    EXPECT_TRUE(CardHelper::CanDisplayDefendSkill(Card("Pet.Popper")->GetPetObject()));
    // Without a pet there is nothing to show, so null gives false.
    EXPECT_FALSE(CardHelper::CanDisplayDefendSkill(nullptr));
}

TEST_F(CardHelperTest, CardKeys) {
    auto stick = std::make_shared<CardStick>();
    stick->Stick = String("Stick.Long");
    auto pet = std::make_shared<CardPet>();
    pet->Pet = String("Pet.Steps");
    auto item = std::make_shared<CardMagicItem>();
    item->MagicItemType = MagicItemTypes::AddStep;
    auto level = std::make_shared<CardLevel>();
    level->Level = String("Level.1");
    // Stick, pet and level cards answer with the key they hold. A magic item has a type instead of
    // a key and answers with the enumerator's name.
    EXPECT_EQ(CardHelper::GetCardKey(stick), "Stick.Long");
    EXPECT_EQ(CardHelper::GetCardKey(pet), "Pet.Steps");
    EXPECT_EQ(CardHelper::GetCardKey(item), "AddStep");
    EXPECT_EQ(CardHelper::GetCardKey(level), "Level.1");
    EXPECT_EQ(CardHelper::GetCardKey(nullptr), "");
    // The lookup is by type as well as by key: "Pet.Steps" holds a PetInfo, so asking for a
    // StickInfo finds none.
    EXPECT_TRUE(CardHelper::GetCardInfo<PetInfo>(String("Pet.Steps")));
    EXPECT_FALSE(CardHelper::GetCardInfo<StickInfo>(String("Pet.Steps")));
}

TEST_F(CardHelperTest, LevelPictureKeys) {
    auto series = std::make_shared<LevelSeries>();
    series->Icon = String("Series.Icon");
    auto level = [](LevelTypes type, const char* seriesKey) {
        auto info = std::make_shared<LevelBasicInfo>();
        info->LevelType = type;
        info->Series = String(seriesKey);
        return info;
    };
    // These rows join the fixture's own. "Series.Missing" is not stored, so Level.Lost points to a
    // series that cannot be found, whereas Level.Lonely names none at all.
    Store(nullptr, {{"Series.A", {series}},
                    {"Level.Main", {level(LevelTypes::Main, "Series.A")}},
                    {"Level.Side", {level(LevelTypes::Side, "Series.A")}},
                    {"Level.Lonely", {level(LevelTypes::Side, nullptr)}},
                    {"Level.Lost", {level(LevelTypes::Side, "Series.Missing")}},
                    {"Level.Event", {level(LevelTypes::Activity, "Series.A")}},
                    {"Level.Chapter", {level(LevelTypes::Chapter, nullptr)}}});
    // A main level gives "0" even though it has a series with an icon. A side level gives the icon
    // of its series, or "0" when it has no series or the series is not found. Activity and chapter
    // levels, an unknown key and an empty one give an empty string.
    EXPECT_EQ(CardHelper::GetLevelResousrceKey(String("Level.Main")), "0");
    EXPECT_EQ(CardHelper::GetLevelResousrceKey(String("Level.Side")), "Series.Icon");
    EXPECT_EQ(CardHelper::GetLevelResousrceKey(String("Level.Lonely")), "0");
    EXPECT_EQ(CardHelper::GetLevelResousrceKey(String("Level.Lost")), "0");
    EXPECT_EQ(CardHelper::GetLevelResousrceKey(String("Level.Event")), "");
    EXPECT_EQ(CardHelper::GetLevelResousrceKey(String("Level.Chapter")), "");
    EXPECT_EQ(CardHelper::GetLevelResousrceKey(String("Level.Unknown")), "");
    EXPECT_EQ(CardHelper::GetLevelResousrceKey(String()), "");
}

TEST_F(CardHelperTest, RarityColoursAndChestQualities) {
    struct Case {
        int Rare;
        Platform::Color Color;
        const char* Html;
        ChestQuality Chest;
    };
    // Rarities 0 to 3 map to Quality2 to Quality5. Any other number, tested with one above and one
    // below, gives white and Quality1. The HTML text is not the colour scaled to 255: half appears
    // as 7D, which is 125, while 0.5 times 255 is 127.5.
    const Case cases[] = {
        {0, {1, 1, 1, 1}, "FFFFFFFF", ChestQuality::Quality2},
        {1, {0, 0.5f, 1, 1}, "007DFFFF", ChestQuality::Quality3},
        {2, {1, 0, 1, 1}, "FF00FFFF", ChestQuality::Quality4},
        {3, {1, 0.5f, 0, 1}, "FF7D00FF", ChestQuality::Quality5},
        {9, {1, 1, 1, 1}, "FFFFFFFF", ChestQuality::Quality1},
        {-1, {1, 1, 1, 1}, "FFFFFFFF", ChestQuality::Quality1},
    };
    for (const auto& c : cases) {
        const auto rare = static_cast<RareValue>(c.Rare);
        EXPECT_EQ(CardHelper::GetRareColor(rare), c.Color) << c.Rare;
        EXPECT_EQ(CardHelper::GetRareHtmlColor(rare), c.Html) << c.Rare;
        EXPECT_EQ(CardHelper::GetRareChestQuality(rare), c.Chest) << c.Rare;
    }
}

TEST_F(CardHelperTest, SmallTables) {
    // The stored experience text is "经验{0}", but the name is expected without its placeholder. All
    // and a number outside the enum have no name and give an empty string.
    const std::pair<HotpotTypes, const char*> hotpots[] = {
        {HotpotTypes::Card, "卡牌"},    {HotpotTypes::Gold, "金币"},       {HotpotTypes::Experience, "经验"},
        {HotpotTypes::Diamond, "钻石"}, {HotpotTypes::Ring, "戒指"},       {HotpotTypes::Strengthen, "强化"},
        {HotpotTypes::Vitality, "体力"}, {HotpotTypes::All, ""},           {static_cast<HotpotTypes>(42), ""}};
    for (const auto& [type, name] : hotpots) EXPECT_EQ(CardHelper::GetHotpotTypeName(type), name);

    // The position in the array is the enum's number: 1 is "SS" and 7 is "E", while 0 and 8 give
    // the dash.
    const char* grades[] = {"-", "SS", "S", "A", "B", "C", "D", "E", "-"};
    for (int v = 0; v < 9; ++v)
        EXPECT_EQ(CardHelper::GetValueLevelQuality(static_cast<ValueLevelQuality>(v)), grades[v]) << v;

    // A card counts as the player's own only when it is equipped or could be; the shown, unopened
    // and in-game states do not count.
    const std::pair<CardUseState, bool> states[] = {{CardUseState::Equip, true},   {CardUseState::UnEquip, true},
                                                    {CardUseState::Unopen, false}, {CardUseState::Show, false},
                                                    {CardUseState::Game, false},   {CardUseState::GamePreview, false}};
    for (const auto& [state, mine] : states) EXPECT_EQ(CardHelper::IsMyCard(state), mine);

    // The flag chooses between the filled and the empty picture, and the quality text is appended
    // unchanged.
    EXPECT_EQ(CardHelper::GetHotpotRes(true, String("SSR")), "Hotpot.Hotpot_SSR");
    EXPECT_EQ(CardHelper::GetHotpotRes(false, String("N")), "Hotpot.Empty_N");
}

TEST_F(CardHelperTest, NoStickLevelsUp) {
    auto stick = std::make_shared<PlayerStickItem>();
    stick->Stick = String("Stick.Long");
    // A million cards rule out a shortage of cards as the reason for the refusals below.
    stick->CardNum = 1000000;
    EXPECT_FALSE(CardHelper::GetCardLevelUpInfo(stick));
    EXPECT_FALSE(CardHelper::GetNextLevel(stick));
    EXPECT_FALSE(CardHelper::CanLevelup(stick));
    EXPECT_FALSE(CardHelper::CanLevelup(nullptr));
}

}  // namespace
