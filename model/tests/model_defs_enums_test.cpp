/*
 * Checks the enum types of the model, first their runtime descriptors and then how their values
 * behave inside records. The descriptor tests fix member counts, numbers, names and type keys. The
 * others write and read records that hold enum fields, feed hand-written JSON to the reader, and
 * clone, compare and set such fields. Names and numbers are both part of the stored data, so a
 * renamed or moved member is meant to fail here.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/codecs/JsonDataReader.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/RewardPools.h"
#include "model/definitions/StickInfo.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

class DefinitionEnums : public ModelTest {};

// The rarity of a card entry read from JSON text holding `rare` (no node for null).
RareValue ReadRare(const char* rare) {
    // The JSON is put together by hand so that spellings the writer would not produce can be read.
    // `rare` goes in without escaping, so it must not hold quotes or backslashes.
    std::string json = "{\"@type\":\"Model.ktype|RewardPoolCard\"";
    if (rare) json += std::string(",\"Rare\":\"") + rare + "\"";
    json += "}";
    auto reader = JsonDataReader::Create(json);
    auto card = ObjectType::ReadObject(reader.get()).ObjectAs<RewardPoolCard>();
    EXPECT_TRUE(card) << json;
    // A failed read is reported above but does not stop the test. The -1 matches no member, so the
    // caller's comparison fails too instead of passing by accident.
    return card ? card->Rare : static_cast<RareValue>(-1);
}

// What is expected of one enum. Count and Last together catch a member added or removed anywhere,
// even when the last name stays the same.
struct EnumCase {
    const RuntimeClass* Type;
    const char* Name;
    std::size_t Count;
    const char* Last;
};

}  // namespace

TEST_F(DefinitionEnums, MembersAndKeysOfAllTwentySix) {
    const EnumCase cases[] = {
        {&ClassOf<StickMatchPopMode>(), "StickMatchPopMode", 3, "ManualOnePop"},
        {&ClassOf<SkillUpgradeTypes>(), "SkillUpgradeTypes", 9, "StickLength"},
        {&ClassOf<AttackSkillTypes>(), "AttackSkillTypes", 62, "Heal"},
        {&ClassOf<DefendSkillTypes>(), "DefendSkillTypes", 57, "AbsorbAllFoodToEnergy"},
        {&ClassOf<AttackAbilities>(), "AttackAbilities", 66, "CrossDishBonus"},
        {&ClassOf<DefendAbilities>(), "DefendAbilities", 65, "AvoidDirectAttack"},
        {&ClassOf<ValueLevelQuality>(), "ValueLevelQuality", 8, "E"},
        {&ClassOf<SkillIcons>(), "SkillIcons", 46, "Heart"},
        {&ClassOf<PlayerSides>(), "PlayerSides", 2, "DefenderSide"},
        {&ClassOf<BattleSides>(), "BattleSides", 2, "Defend"},
        {&ClassOf<DamageModes>(), "DamageModes", 8, "All"},
        {&ClassOf<PetFoodType>(), "PetFoodType", 8, "Any"},
        {&ClassOf<AreaModes>(), "AreaModes", 7, "AttackThenTop"},
        {&ClassOf<SkillOpenAreaMode>(), "SkillOpenAreaMode", 4, "Sibling8"},
        {&ClassOf<CardProfession>(), "CardProfession", 6, "Potion"},
        {&ClassOf<PieceFindOptions>(), "PieceFindOptions", 18, "FixedPosition"},
        {&ClassOf<CharacterAbilities>(), "CharacterAbilities", 23, "ClearObstacleEachStep"},
        {&ClassOf<GameSystemEnum>(), "GameSystemEnum", 8, "ShopStrengthen"},
        {&ClassOf<RewardTypes>(), "RewardTypes", 7, "Hotpot"},
        {&ClassOf<RareValue>(), "RareValue", 4, "Legend"},
        {&ClassOf<ChestQuality>(), "ChestQuality", 9, "Diamond"},
        {&ClassOf<ChestTypes>(), "ChestTypes", 6, "Level"},
        {&ClassOf<MagicItemTypes>(), "MagicItemTypes", 6, "ClearCross"},
        {&ClassOf<CurrencyTypes>(), "CurrencyTypes", 8, "Rank"},
        {&ClassOf<PopIntent>(), "PopIntent", 11, "Skill"},
        {&ClassOf<MakeIntent>(), "MakeIntent", 5, "Skill"},
    };
    // Guards the table itself, so that a dropped row does not go unnoticed.
    ASSERT_EQ(std::size(cases), 26u);
    for (const auto& c : cases) {
        // Adds the enum's name to failure messages, which would otherwise look alike for all rows
        // of the loop.
        SCOPED_TRACE(c.Name);
        const auto& members = c.Type->EnumMembers();
        ASSERT_EQ(members.size(), c.Count);
        // Members are numbered from 0 without gaps, in the order of the descriptor. RareValue has
        // four, so Legend must be 3. A member inserted in the middle shifts those after it.
        for (std::size_t i = 0; i < members.size(); ++i) EXPECT_EQ(members[i].Value, static_cast<int64_t>(i));
        EXPECT_EQ(members.back().Name, c.Last);
        // The type key carries a leading percent sign and the plain name does not:
        // %Model.ktype|RareValue against Model.ktype|RareValue.
        EXPECT_EQ(ObjectType::GetTypeKey(c.Type).str(), "%Model.ktype|" + std::string(c.Name));
        auto info = ObjectType::GetTypeInfo(c.Type);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->PlainName(), "Model.ktype|" + std::string(c.Name));
    }
}

TEST_F(DefinitionEnums, SpotMembersKeepTheirNumbersAndSpellings) {
    EXPECT_EQ(static_cast<int>(AttackSkillTypes::PopFoodCross5), 37);
    EXPECT_EQ(static_cast<int>(DefendSkillTypes::LockCross5), 31);
    EXPECT_EQ(static_cast<int>(AttackAbilities::StickTouchSibling), 35);
    // The misspelt names here are the real member names. The descriptor's spelling is what JSON
    // carries, so tidying one up would change the stored text.
    EXPECT_EQ(static_cast<int>(DefendAbilities::UpgrageObstacleOrBoss), 59);
    EXPECT_EQ(static_cast<int>(SkillIcons::Shffle), 23);
    EXPECT_EQ(ClassOf<DefendSkillTypes>().EnumName(54), "BlastAllOneLenghWithBubble");
    EXPECT_EQ(ClassOf<AttackSkillTypes>().EnumName(30), "PopButtomRow");
}

TEST_F(DefinitionEnums, ReservedNamesTravelAsWritten) {
    // The C++ members carry legal names; the descriptor and the wire the original ones.
    EXPECT_EQ(ClassOf<AttackAbilities>().EnumName(static_cast<int64_t>(AttackAbilities::EachStep_)), "__EachStep");
    EXPECT_EQ(ClassOf<AttackAbilities>().EnumName(static_cast<int64_t>(AttackAbilities::NoUse_)), "__NoUse");
    EXPECT_EQ(ClassOf<DefendAbilities>().EnumName(static_cast<int64_t>(DefendAbilities::EachStep_)), "__EachStep");
    EXPECT_EQ(ClassOf<DefendAbilities>().EnumName(static_cast<int64_t>(DefendAbilities::NoUse_)), "__NoUse");
    // The C++ spelling with the trailing underscore is not known to the descriptor, so it cannot
    // be used to find a member.
    EXPECT_EQ(ClassOf<AttackAbilities>().FindMember("EachStep_"), nullptr);

    auto entry = std::make_shared<AttackAbilityInfo>();
    entry->Ability = AttackAbilities::NoUse_;
    EXPECT_NE(JsonOf(Value(entry)).find("\"Ability\":\"__NoUse\""), std::string::npos) << JsonOf(Value(entry));
    // The first half checked writing with one enum; this checks reading with the other, whose
    // member of the same name must resolve to its own type.
    auto reader = JsonDataReader::Create(R"({"@type":"Model.ktype|DefendAbilityInfo","Ability":"__EachStep"})");
    auto back = ObjectType::ReadObject(reader.get()).ObjectAs<DefendAbilityInfo>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ability, DefendAbilities::EachStep_);
}

TEST_F(DefinitionEnums, NamesReadExactlyAndCaseSensitively) {
    EXPECT_EQ(ReadRare("Legend"), RareValue::Legend);
    EXPECT_EQ(ReadRare("Epic"), RareValue::Epic);
    // A name that differs only in case, or is unknown, does not fail the read: the field ends up
    // as Normal, just as when it is missing.
    EXPECT_EQ(ReadRare("legend"), RareValue::Normal);
    EXPECT_EQ(ReadRare("LEGEND"), RareValue::Normal);
    EXPECT_EQ(ReadRare(""), RareValue::Normal);
    EXPECT_EQ(ReadRare(nullptr), RareValue::Normal);
    EXPECT_EQ(ReadRare("Mythic"), RareValue::Normal);

    const RuntimeClass& area = ClassOf<SkillOpenAreaMode>();
    // Sibling8 is the last of four members and so has number 3. Unknown and absent names give
    // number 0, and no error is raised.
    EXPECT_EQ(ObjectType::ParseEnumString(area, String("Sibling8")).AsEnum().Number, 3);
    EXPECT_EQ(ObjectType::ParseEnumString(area, String("Sibling9")).AsEnum().Number, 0);
    EXPECT_EQ(ObjectType::ParseEnumString(area, String()).AsEnum().Number, 0);
}

TEST_F(DefinitionEnums, NonMemberSurvivesRoundTripsAsItsNumber) {
    auto card = std::make_shared<RewardPoolCard>();
    card->Rare = static_cast<RareValue>(42);
    // A number without a member uses its decimal digits as its name. JSON writes them as text, and
    // the reader must turn them back into 42 and not into Normal, as it does for unknown words.
    EXPECT_EQ(ClassOf<RareValue>().EnumName(42), "42");
    EXPECT_NE(JsonOf(Value(card)).find("\"Rare\":\"42\""), std::string::npos) << JsonOf(Value(card));
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(card), e).ObjectAs<RewardPoolCard>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(static_cast<int>(back->Rare), 42) << NameOf(e);
    }
}

TEST_F(DefinitionEnums, StickPopModeTravelsByName) {
    auto stick = std::make_shared<StickInfo>();
    stick->MatchPopMode = StickMatchPopMode::ManualOnePop;
    // JSON carries the member's name and not its number. The loop then checks that the value comes
    // back in the other encodings as well.
    EXPECT_NE(JsonOf(Value(stick)).find("\"MatchPopMode\":\"ManualOnePop\""), std::string::npos);
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(stick), e).ObjectAs<StickInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(back->MatchPopMode, StickMatchPopMode::ManualOnePop);
    }
}

TEST_F(DefinitionEnums, EnumFieldsCloneCompareAndExchangeAsValues) {
    auto entry = std::make_shared<DefendAbilityInfo>();
    entry->Ability = DefendAbilities::Taunt;
    entry->Icon = SkillIcons::Shield;
    auto copy = ObjectType::Clone(entry, std::shared_ptr<DefendAbilityInfo>(), false);
    EXPECT_EQ(copy->Ability, DefendAbilities::Taunt);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(entry), Value(copy)));
    // Changing the copy must make the two unequal, which shows that enum fields take part in the
    // comparison.
    copy->Icon = SkillIcons::Heart;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(entry), Value(copy)));
    // The exchange sees the enum as a value of its own type.
    EXPECT_EQ(ObjectType::GetProperty(Value(entry), "Ability").AsEnum(), Value(DefendAbilities::Taunt).AsEnum());
    ObjectType::SetProperty(Value(entry), "Ability", Value(DefendAbilities::AdditionalHp));
    EXPECT_EQ(entry->Ability, DefendAbilities::AdditionalHp);
    // A value of another enum type is refused even though both are numbers underneath, so values
    // cannot be mixed up between the attack and defend enums.
    EXPECT_THROW(ObjectType::SetProperty(Value(entry), "Ability", Value(AttackAbilities::AddEnergy)),
                 InvalidCastException);
}
