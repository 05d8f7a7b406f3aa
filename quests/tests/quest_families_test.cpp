// The two condition families on the wire: keys, field orders, enum names,
// clone, equality and property access by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/types/ObjectType.h"
#include "model/tests/ModelTestSupport.h"
#include "quests/ModelClientFormatter.h"
#include "quests/ModelServerFormatter.h"

using namespace Tessil;
using namespace Varnik::Model;
using VarnikModelTest::BinaryOf;
using VarnikModelTest::Encoding;
using VarnikModelTest::RoundTrip;

namespace {

// Shared fixture for the tests below. Type lookup, reading and cloning in ObjectType depend on the
// two formatters having registered their classes, so SetUp does that before a test body runs. The
// two static helpers build a value from JSON text and the byte sequence a binary record is
// expected to have.
class QuestFamilies : public ::testing::Test {
protected:
    // Both formatters are locals that go away when SetUp returns; what counts is the registration
    // their constructors perform, which outlives them. GoogleTest calls SetUp again for each test,
    // so constructing them repeatedly must be harmless, and the registration tests check that
    // explicitly.
    void SetUp() override {
        ModelClientFormatter client;
        ModelServerFormatter server;
    }

    // The class to build comes from the "@type" entry in the JSON, not from a template argument,
    // so callers must cast the result with ObjectAs. The reader is released on return, while the
    // value lives on.
    static Value ReadJson(const std::string& json) {
        auto r = JsonDataReader::Create(json);
        return ObjectType::ReadObject(r.get());
    }
    // Builds head, one length byte, the key's characters, then tail. The length is cast to a
    // single byte, so a key must stay at 255 characters or fewer for the expected bytes to be
    // meaningful. A 49-character key, for instance, is preceded by 0x31.
    static std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> head, std::string_view key,
                                      std::initializer_list<uint8_t> tail) {
        std::vector<uint8_t> out(head);
        out.push_back(static_cast<uint8_t>(key.size()));
        out.insert(out.end(), key.begin(), key.end());
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    }
};

// The expected list is compared as a whole vector, so adding, removing or reordering a client
// class fails here until the list is changed to match.
TEST_F(QuestFamilies, ClientClassesAreRegisteredInOrderUnderTheirKeys) {
    const std::vector<std::string_view> expected = {
        "ClientCondition_PopAnyPiece",         "ClientCondition_PopFood",
        "ClientCondition_PopTower",            "ClientCondition_PopObstacle",
        "ClientCondition_PopBoss",             "ClientCondition_DefeatPet",
        "ClientCondition_CreateDish",          "ClientCondition_CreateRainbow",
        "ClientCondition_BlastDish",           "ClientCondition_AddFoodEnergy",
        "ClientCondition_UseEnergyBall",       "ClientCondition_EquipStick",
        "ClientCondition_OneStepBoardMatch",   "ClientCondition_OneStepPopFood",
        "ClientCondition_OneStepPopPiece",     "ClientCondition_OneStepPopTower",
        "ClientCondition_OneStepPopObstacle",  "ClientCondition_OneStepPopBoss",
        "ClientCondition_OneStepCreateDish",   "ClientCondition_OneStepBlastDish",
        "ClientCondition_OneStepCreateRainbow", "ClientCondition_OneStepDefeatPets",
        "ClientCondition_OneStepAddFoodEnergy"};
    const auto order = ModelClientFormatter::RegistrationOrder();
    // This is a fatal assertion because the lookups further down walk the expected names; once the
    // lists differ, their results would only add noise.
    ASSERT_EQ(std::vector<std::string_view>(order.begin(), order.end()), expected);

    auto family = ObjectType::GetFamily(String("ModelClient.ktype"));
    ASSERT_TRUE(family);
    for (auto name : expected) {
        const std::string key = "ModelClient.ktype|" + std::string(name);
        // Each class can be looked up in two ways: by its wire key, such as
        // "ModelClient.ktype|ClientCondition_PopFood", and by its class name,
        // "Varnik.Model.ClientCondition_PopFood". Both must yield the same type info, whose
        // FullName is the wire key and not the class name.
        auto byKey = ObjectType::GetTypeInfo(String(key));
        auto byName = ObjectType::GetTypeInfo(String("Varnik.Model." + std::string(name)));
        // Fatal on purpose: byKey is dereferenced for FullName below, so a failed lookup has to
        // end the test first.
        ASSERT_TRUE(byKey) << key;
        EXPECT_EQ(byKey, byName) << name;
        EXPECT_EQ(byKey->FullName(), key);
    }
    EXPECT_TRUE(ObjectType::GetTypeInfo(String("Varnik.Model.ModelClient")));
    EXPECT_TRUE(ModelClientFormatter::IsInitialized());
    // A second formatter registers nothing and raises nothing.
    EXPECT_NO_THROW(ModelClientFormatter());
}

TEST_F(QuestFamilies, ServerClassesAreRegisteredInOrderUnderTheirKeys) {
    const std::vector<std::string_view> expected = {
        "ServerCondition_Level",
        "ServerCondition_Challenge",
        "ServerCondition_ChallengeWithFoodCard",
        "ServerCondition_ChallengeWithRareCard",
        "ServerCondition_QuestClaimed",
        "ServerCondition_CookHotpot",
        "ServerCondition_CookRareHotpot",
        "ServerCondition_CardLevelUp",
        "ServerCondition_FoodCardLevelUp",
        "ServerCondition_RareCardLevelUp",
        "ServerCondition_NumRareCardReachLevel",
        "ServerCondition_NumCardCollected",
        "ServerCondition_NumFoodCardCollected",
        "ServerCondition_NumRareCardCollected",
        "ServerCondition_ChallengeWin",
        "ServerCondition_ChallengeWin3Star",
        "ServerCondition_WinChallengeWithDishMade",
        "ServerCondition_WinChallengeWithRainbowMade",
        "ServerCondition_WinChallengeWithFoodCard",
        "ServerCondition_WinChallengeWithStickCard",
        "ServerCondition_WinChallengeWithRareCard",
        "ServerCondition_WinChallengeWithTowerCount",
        "ServerCondition_WinChallengeWithScore",
        "ServerCondition_WinChallengeWithPetDefeated",
        "ServerCondition_NumChallengeProtected",
        "ServerCondition_RankValue",
        "ServerCondition_RankLevel",
        "ServerCondition_CharacterLevel",
        "ServerCondition_Currency",
        "QuestCompletion_CharacterAbility",
        "QuestCompletion_UnlockProfession"};
    const auto order = ModelServerFormatter::RegistrationOrder();
    ASSERT_EQ(std::vector<std::string_view>(order.begin(), order.end()), expected);
    for (auto name : expected) {
        const std::string key = "ModelServer.ktype|" + std::string(name);
        auto byKey = ObjectType::GetTypeInfo(String(key));
        ASSERT_TRUE(byKey) << key;
        EXPECT_EQ(byKey, ObjectType::GetTypeInfo(String("Varnik.Model." + std::string(name)))) << name;
        EXPECT_EQ(byKey->FullName(), key);
    }
    EXPECT_TRUE(ObjectType::GetTypeInfo(String("Varnik.Model.ModelServer")));
    EXPECT_NO_THROW(ModelServerFormatter());
}

// Pins the exact binary layout of a record with a text, an integer and an enum. PieceKey is left
// unset on purpose, to show what happens to an absent text.
TEST_F(QuestFamilies, OneStepPopPieceTakesItsSeventyOneBytes) {
    auto record = std::make_shared<ClientCondition_OneStepPopPiece>();
    record->Count = 3;
    record->Intent = PopIntent::MatchInStick;
    const auto bytes = BinaryOf(Value(record));
    // After the 0x01 marker and the key come the fields: PieceKey as a two-byte length of 0, Count
    // 3 as four little-endian bytes, then Intent as a two-byte length of 12 (0x0C) and its member
    // name. The total is 1 + 1 + 49 + 20 = 71 bytes. Enums travel by name, so renaming a member
    // changes the wire form.
    const auto expected = Bytes({0x01}, "ModelClient.ktype|ClientCondition_OneStepPopPiece",
                                {0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x0C, 0x00, 'M', 'a', 't', 'c', 'h', 'I', 'n',
                                 'S', 't', 'i', 'c', 'k'});
    ASSERT_EQ(bytes.size(), 71u);
    EXPECT_EQ(bytes, expected);

    BinaryDataReader r(bytes);
    auto back = ObjectType::ReadObject(&r).ObjectAs<ClientCondition_OneStepPopPiece>();
    ASSERT_TRUE(back);
    // The binary form writes an absent key like an empty one: it reads back empty.
    EXPECT_EQ(back->PieceKey, String(""));
    EXPECT_EQ(back->Count, 3);
    EXPECT_EQ(back->Intent, PopIntent::MatchInStick);
    // The record has a null PieceKey and the one read back has an empty one, and equality tells
    // them apart. Cloning keeps the null, so the clone on the next line does equal its source.
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(back), Value(record)));
    EXPECT_TRUE(ObjectType::ObjectEquals(ObjectType::CloneObject(Value(record), Value(), false), Value(record)));
}

TEST_F(QuestFamilies, WinChallengeWithDishMadeTakesItsSixtyFiveBytes) {
    auto record = std::make_shared<ServerCondition_WinChallengeWithDishMade>();
    record->DishCount = 3;
    record->CrossDish = true;
    const auto bytes = BinaryOf(Value(record));
    // DishCount takes four little-endian bytes and CrossDish a single byte, giving 1 + 1 + 58 + 5
    // = 65. With no text field there is nothing for the binary form to alter, so this record reads
    // back equal.
    const auto expected =
        Bytes({0x01}, "ModelServer.ktype|ServerCondition_WinChallengeWithDishMade", {0x03, 0x00, 0x00, 0x00, 0x01});
    ASSERT_EQ(bytes.size(), 65u);
    EXPECT_EQ(bytes, expected);
    BinaryDataReader r(bytes);
    EXPECT_TRUE(ObjectType::ObjectEquals(ObjectType::ReadObject(&r), Value(record)));
}

TEST_F(QuestFamilies, EnumNamesMatchExactlyElseTheFirstMember) {
    struct Case {
        const char* Json;
        PetFoodType Food;
        PopIntent Intent;
    };
    // Cases in order: fields left out, an unknown name and a name in the wrong case, an empty
    // name, exact names, and a number given as text. "normal" falls back to Any because matching
    // is case-sensitive, while "5" is taken as the numeric value and gives MatchInBoard.
    const Case cases[] = {
        {R"({"@type":"ModelClient.ktype|ClientCondition_PopFood"})", PetFoodType::EnergyBall, PopIntent::Any},
        {R"({"@type":"ModelClient.ktype|ClientCondition_PopFood","Food":"Pizza","Intent":"normal"})",
         PetFoodType::EnergyBall, PopIntent::Any},
        {R"({"@type":"ModelClient.ktype|ClientCondition_PopFood","Food":"","Intent":"Normal"})",
         PetFoodType::EnergyBall, PopIntent::Normal},
        {R"({"@type":"ModelClient.ktype|ClientCondition_PopFood","Food":"Sushi","Intent":"Skill"})",
         PetFoodType::Sushi, PopIntent::Skill},
        // The full class name reads as the same class.
        {R"({"@type":"Varnik.Model.ClientCondition_PopFood","Food":"Crab","Intent":"5"})", PetFoodType::Crab,
         PopIntent::MatchInBoard},
    };
    for (const auto& c : cases) {
        auto record = ReadJson(c.Json).ObjectAs<ClientCondition_PopFood>();
        ASSERT_TRUE(record) << c.Json;
        EXPECT_EQ(record->Food, c.Food) << c.Json;
        EXPECT_EQ(record->Intent, c.Intent) << c.Json;
    }

    // The same fallback in the server family: an absent field, an unknown name and a lower-case
    // "gold" all end as None without an error, so a misspelt currency in the data is not reported
    // by the read.
    for (const char* json : {R"({"@type":"ModelServer.ktype|ServerCondition_Currency"})",
                             R"({"@type":"ModelServer.ktype|ServerCondition_Currency","CurrencyType":"Coins"})",
                             R"({"@type":"ModelServer.ktype|ServerCondition_Currency","CurrencyType":"gold"})"}) {
        auto record = ReadJson(json).ObjectAs<ServerCondition_Currency>();
        ASSERT_TRUE(record) << json;
        EXPECT_EQ(record->CurrencyType, CurrencyTypes::None) << json;
    }
    auto gold = ReadJson(R"({"@type":"ModelServer.ktype|ServerCondition_Currency","CurrencyType":"Gold"})");
    EXPECT_EQ(gold.ObjectAs<ServerCondition_Currency>()->CurrencyType, CurrencyTypes::Gold);
}

TEST_F(QuestFamilies, ValuesWithoutAMemberTravelAsTheirNumber) {
    auto intent = std::make_shared<ClientCondition_OneStepPopFood>();
    // Setting the property by name with a plain integer stores a value that has no member name,
    // which the enum field accepts.
    ObjectType::SetProperty(Value(intent), "Intent", Value(int32_t{42}));
    auto profession = std::make_shared<QuestCompletion_UnlockProfession>();
    ObjectType::SetProperty(Value(profession), "Profession", Value(int32_t{17}));
    // The quotes are part of the search: the number is written as text in the place where a member
    // name would stand. That is the form the reader parses back, as with "5" in the enum name
    // cases.
    EXPECT_NE(VarnikModelTest::JsonOf(Value(intent)).find("\"42\""), std::string::npos);
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto i = RoundTrip(Value(intent), e).ObjectAs<ClientCondition_OneStepPopFood>();
        ASSERT_TRUE(i) << VarnikModelTest::NameOf(e);
        EXPECT_EQ(static_cast<int32_t>(i->Intent), 42) << VarnikModelTest::NameOf(e);
        auto p = RoundTrip(Value(profession), e).ObjectAs<QuestCompletion_UnlockProfession>();
        ASSERT_TRUE(p);
        EXPECT_EQ(static_cast<int32_t>(p->Profession), 17) << VarnikModelTest::NameOf(e);
    }
}

TEST_F(QuestFamilies, ClassesWithoutFieldsAreTheMarkerAndTheKey) {
    const std::vector<Value> records = {
        Value(std::make_shared<ClientCondition_DefeatPet>()),
        Value(std::make_shared<ClientCondition_AddFoodEnergy>()),
        Value(std::make_shared<ClientCondition_UseEnergyBall>()),
        Value(std::make_shared<ClientCondition_EquipStick>()),
        Value(std::make_shared<ServerCondition_Challenge>()),
        Value(std::make_shared<ServerCondition_CookHotpot>()),
        Value(std::make_shared<ServerCondition_CardLevelUp>()),
        Value(std::make_shared<ServerCondition_NumCardCollected>()),
        Value(std::make_shared<ServerCondition_ChallengeWin>()),
        Value(std::make_shared<ServerCondition_ChallengeWin3Star>()),
        Value(std::make_shared<ServerCondition_NumChallengeProtected>()),
        Value(std::make_shared<ServerCondition_RankValue>()),
    };
    for (const auto& v : records) {
        const std::string key = ObjectType::GetTypeKey(v.GetClass()).str();
        const auto bytes = BinaryOf(v);
        // The tail is empty, so the record is just marker, length byte and key.
        // ClientCondition_DefeatPet, with its 43-character key, takes 45 bytes. A field added to
        // one of these classes would show up here as extra bytes and below as a property name.
        EXPECT_EQ(bytes, Bytes({0x01}, key, {})) << key;
        BinaryDataReader r(bytes);
        EXPECT_TRUE(ObjectType::ObjectEquals(ObjectType::ReadObject(&r), v)) << key;
        EXPECT_TRUE(ObjectType::GetPropertyNames(v).empty()) << key;
    }
    // Two distinct records of a class without fields are equal; a record and none are not.
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(std::make_shared<ClientCondition_EquipStick>()),
                                         Value(std::make_shared<ClientCondition_EquipStick>())));
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(std::make_shared<ClientCondition_EquipStick>()), Value()));
    // A none value carries no class, so the class is named as the template argument; two none
    // values count as equal.
    EXPECT_TRUE(ModelClientFormatter::ObjectEquals<ClientCondition_EquipStick>(Value(), Value()));
}

TEST_F(QuestFamilies, CloneCopiesIntoTheTargetOrANewRecord) {
    auto source = std::make_shared<ClientCondition_OneStepPopPiece>();
    source->PieceKey = String("Piece_Boss");
    source->Count = 4;
    source->Intent = PopIntent::Blast;
    auto target = std::make_shared<ClientCondition_OneStepPopPiece>();
    target->Count = 9;
    // With a source and a target, the fields are written into the target and that same object is
    // returned, which the pointer comparison below confirms. The target's earlier Count of 9
    // becomes 4.
    auto copy = ModelClientFormatter::Clone<ClientCondition_OneStepPopPiece>(Value(source), Value(target), false);
    EXPECT_EQ(copy.ObjectAs<ClientCondition_OneStepPopPiece>(), target);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(target), Value(source)));

    // No source: a new record when asked for one, even with a target; else none.
    auto fresh = ModelClientFormatter::Clone<ClientCondition_OneStepPopPiece>(Value(), Value(target), true)
                     .ObjectAs<ClientCondition_OneStepPopPiece>();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, target);
    EXPECT_TRUE(fresh->PieceKey.IsNull());
    EXPECT_TRUE(ModelClientFormatter::Clone<ClientCondition_OneStepPopPiece>(Value(), Value(target), false).IsNone());

    auto level = ModelServerFormatter::Clone<ServerCondition_Level>(Value(), Value(), true)
                     .ObjectAs<ServerCondition_Level>();
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->Level.IsNull());
    EXPECT_TRUE(ModelServerFormatter::Clone<ServerCondition_Level>(Value(), Value(), false).IsNone());

    // Another class is an invalid cast, and the target is left as it was.
    auto other = std::make_shared<ClientCondition_PopBoss>();
    EXPECT_THROW(ModelClientFormatter::Clone<ClientCondition_OneStepPopPiece>(Value(other), Value(target), false),
                 InvalidCastException);
    EXPECT_THROW(ModelClientFormatter::ObjectEquals<ClientCondition_OneStepPopPiece>(Value(other), Value(target)),
                 InvalidCastException);
    BinaryDataWriter w;
    EXPECT_THROW(ModelClientFormatter::Write<ClientCondition_OneStepPopPiece>(w, Value(other)), InvalidCastException);
    // An offset of 0 shows that the class is checked before the first byte goes out, so a refused
    // write does not leave a stray marker or key in the stream.
    EXPECT_EQ(w.Offset(), 0);
}

TEST_F(QuestFamilies, AbsentAndEmptyTextsDiffer) {
    auto a = std::make_shared<ServerCondition_Level>();
    auto b = std::make_shared<ServerCondition_Level>();
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
    // An empty text against a null one makes the records unequal, which is why a binary round trip
    // of an unset text does not compare equal.
    b->Level = String("");
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
    b->Level = String("Level_1");
    a->Level = String("Level_1");
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
}

TEST_F(QuestFamilies, PropertiesByNameFollowTheFields) {
    auto dish = std::make_shared<ClientCondition_CreateDish>();
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(dish)), (std::vector<std::string>{"Food", "CrossDish", "Intent"}));
    // An integer is converted to the enum's numeric value. Here 3 is MatchInBoard in MakeIntent,
    // while PopIntent reaches its own MatchInBoard at 5, so numbers cannot be carried from one
    // enum to the other.
    ObjectType::SetProperty(Value(dish), "Intent", Value(int32_t{3}));
    EXPECT_EQ(dish->Intent, MakeIntent::MatchInBoard);
    ObjectType::SetProperty(Value(dish), "Food", Value(PetFoodType::Gel));
    EXPECT_EQ(dish->Food, PetFoodType::Gel);
    // There is no conversion from integer to bool: 1 is refused and the field stays false. A none
    // value is refused for an enum field as well.
    EXPECT_ANY_THROW(ObjectType::SetProperty(Value(dish), "CrossDish", Value(int32_t{1})));
    EXPECT_FALSE(dish->CrossDish);
    EXPECT_ANY_THROW(ObjectType::SetProperty(Value(dish), "Intent", Value()));
    EXPECT_EQ(ObjectType::GetProperty(Value(dish), "Food"), Value(PetFoodType::Gel));

    auto card = std::make_shared<ServerCondition_ChallengeWithFoodCard>();
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(card)), (std::vector<std::string>{"Food", "CardCount"}));
    // A text is refused at an integer field, which keeps its value.
    ObjectType::SetProperty(Value(card), "CardCount", Value(int32_t{2}));
    EXPECT_ANY_THROW(ObjectType::SetProperty(Value(card), "CardCount", Value("3")));
    EXPECT_EQ(card->CardCount, 2);
    // Reading an unknown property name yields a none value and does not throw, so a misspelt name
    // looks the same as an empty result.
    EXPECT_EQ(ObjectType::GetProperty(Value(card), "Nothing"), Value());
}

TEST_F(QuestFamilies, AnUnknownTypeKeyFailsTheRead) {
    // The exception is caught by hand because the message matters too: it must quote the key from
    // "@type", which is what leads back to the faulty data. If the read returns normally, FAIL
    // reports it.
    try {
        ReadJson(R"({"@type":"ModelClient.ktype|ClientCondition_Nothing"})");
        FAIL() << "read an unknown type";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "ReadObject failed, type name not found : ModelClient.ktype|ClientCondition_Nothing.");
    }
}

TEST_F(QuestFamilies, EveryClassSurvivesTheNamedForms) {
    auto pop = std::make_shared<ClientCondition_OneStepPopPiece>();
    // PieceKey has to be set for this test: a null text would come back empty from the binary form
    // and the equality check would fail for that encoding.
    pop->PieceKey = String("Piece_Boss");
    pop->Count = 2;
    pop->Intent = PopIntent::StickTouch;
    auto dish = std::make_shared<ClientCondition_CreateDish>();
    dish->Food = PetFoodType::Any;
    dish->CrossDish = true;
    dish->Intent = MakeIntent::Skill;
    auto rare = std::make_shared<ServerCondition_NumRareCardReachLevel>();
    rare->Rare = RareValue::Epic;
    rare->CardLevel = 5;
    auto ability = std::make_shared<QuestCompletion_CharacterAbility>();
    ability->Ability = CharacterAbilities::StickTouch;
    for (const Value& v : {Value(pop), Value(dish), Value(rare), Value(ability)}) {
        for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
            EXPECT_TRUE(ObjectType::ObjectEquals(RoundTrip(v, e), v)) << VarnikModelTest::NameOf(e);
        }
    }
    // Fixes the JSON text itself: "@type" first, then the fields in order without spaces, the enum
    // as its quoted name and the integer as a bare number.
    EXPECT_EQ(VarnikModelTest::JsonOf(Value(rare)),
              R"({"@type":"ModelServer.ktype|ServerCondition_NumRareCardReachLevel","Rare":"Epic","CardLevel":5})");
}

}  // namespace
