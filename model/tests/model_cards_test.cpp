/*
 * Exercises cards, whose field in a card instance is declared by a common base while the object
 * behind it may be of several kinds. The tests follow such an instance through the three
 * encodings, cloning and equality, and check that the concrete kind survives each step. They also
 * cover what is refused: a record that is no card, an unknown type key, and a look-up key that
 * leads to a record of another type. The look-up test stores its definitions first, since the
 * getters find only what has been stored.
 */
#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/registry/Cards.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

// Wraps a pet card in an instance. The key is not looked up here, so tests can use made-up ones
// such as "same".
std::shared_ptr<CardInstance> PetInstance(const char* pet, int32_t count, int32_t strengthen) {
    auto card = std::make_shared<CardPet>();
    card->Pet = String(pet);
    auto instance = std::make_shared<CardInstance>();
    instance->Card = card;
    instance->Count = count;
    instance->Strengthen = strengthen;
    return instance;
}

class Cards : public ModelTest {};

}  // namespace

TEST_F(Cards, PetCardInstanceRoundTripsWithItsKind) {
    auto instance = PetInstance("pet.cat", 3, 2);
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(instance), e).ObjectAs<CardInstance>();
        ASSERT_TRUE(back) << NameOf(e);
        // The field's static type says nothing about the kind, so the cast is what proves that the
        // decoder built a CardPet.
        auto pet = std::dynamic_pointer_cast<CardPet>(back->Card);
        ASSERT_TRUE(pet) << NameOf(e);
        EXPECT_EQ(pet->Pet, "pet.cat");
        EXPECT_EQ(back->Count, 3);
        EXPECT_EQ(back->Strengthen, 2);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(instance), Value(back))) << NameOf(e);
    }
    // The card carries its kind's type key inside the instance.
    const std::string json = JsonOf(Value(instance));
    EXPECT_NE(json.find("\"Model.ktype|CardPet\""), std::string::npos) << json;
    const auto bytes = BinaryOf(Value(instance));
    const std::string key = "Model.ktype|CardPet";
    // The type key stands in the binary form as plain characters, so it can be searched for as a
    // run of bytes.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), key.begin(), key.end()), bytes.end());
}

TEST_F(Cards, InstanceWithoutCardWritesAnEmptyMarker) {
    auto instance = std::make_shared<CardInstance>();
    instance->Count = 1;
    // Binary: envelope (1, key), then the card's empty marker, then Count and Strengthen.
    const auto bytes = BinaryOf(Value(instance));
    const std::string key = "Model.ktype|CardInstance";
    // The marker and key length take 2 bytes, the key 24, the card's marker 1 and the two numbers
    // 4 each, 35 in all. An absent card writes no type key, and its zero marker sits at offset 26.
    ASSERT_EQ(bytes.size(), 2 + key.size() + 1 + 4 + 4);
    EXPECT_EQ(bytes[2 + key.size()], 0);
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(instance), e).ObjectAs<CardInstance>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(back->Card, nullptr);
        EXPECT_EQ(back->Count, 1);
    }
    auto copy = ObjectType::Clone(instance, std::shared_ptr<CardInstance>(), true);
    EXPECT_EQ(copy->Card, nullptr);  // a polymorphic none stays none under autoNew
}

TEST_F(Cards, KindsDecideEquality) {
    auto a = PetInstance("same", 1, 0);
    auto b = PetInstance("same", 1, 0);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
    auto stick = std::make_shared<CardStick>();
    stick->Stick = String("same");
    auto c = std::make_shared<CardInstance>();
    c->Card = stick;
    // Matches the count and the text of the pet card, so the kind of card is the difference under
    // test.
    c->Count = 1;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(c)));
    b->Strengthen = 1;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
    // Only the card is taken from the new instance, so its count of 0 against 1 plays no part in
    // the comparison.
    EXPECT_TRUE(ModelFormatter::ObjectEqualsCard(Value(a->Card), Value(PetInstance("same", 0, 0)->Card)));
    EXPECT_FALSE(ModelFormatter::ObjectEqualsCard(Value(a->Card), Value(stick)));
}

TEST_F(Cards, CloneGivesAFreshCardOfTheSameKind) {
    auto source = PetInstance("pet.dog", 2, 1);
    auto target = PetInstance("old", 9, 9);
    // Keeps the replaced card alive. That allows the check that it was not overwritten, and also
    // means the new card cannot happen to get the same address.
    auto oldCard = target->Card;
    auto copy = ObjectType::Clone(source, target, false);
    // The given target is filled and returned, but its card is replaced rather than written into,
    // so others holding the old card see no change.
    EXPECT_EQ(copy, target);
    ASSERT_TRUE(std::dynamic_pointer_cast<CardPet>(target->Card));
    EXPECT_NE(target->Card, source->Card);
    EXPECT_NE(target->Card, oldCard);
    EXPECT_EQ(std::static_pointer_cast<CardPet>(oldCard)->Pet, "old");
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(source), Value(target)));

    Value card = ModelFormatter::CloneCard(Value(source->Card), Value(), false);
    ASSERT_TRUE(card.ObjectAs<CardPet>());
    // The true flag does not create a card out of nothing, as there is no way to know which kind
    // to make.
    EXPECT_TRUE(ModelFormatter::CloneCard(Value(), Value(), true).IsNone());
    // A clone that is not a card is refused as null.
    EXPECT_TRUE(ModelFormatter::CloneCard(Value(std::make_shared<CardLevelUpItem>()), Value(), false).IsNone());
}

TEST_F(Cards, MagicItemReadsByExactName) {
    auto item = JsonDataReader::Create(R"({"@type":"Model.ktype|CardMagicItem","MagicItemType":"ClearCross"})");
    auto card = ObjectType::ReadObject(item.get()).ObjectAs<CardMagicItem>();
    ASSERT_TRUE(card);
    EXPECT_EQ(static_cast<int>(card->MagicItemType), 5);
    // A name in the wrong case is not an error; the field ends up as ClearStick.
    auto lower = JsonDataReader::Create(R"({"@type":"Model.ktype|CardMagicItem","MagicItemType":"clearcross"})");
    EXPECT_EQ(ObjectType::ReadObject(lower.get()).ObjectAs<CardMagicItem>()->MagicItemType, MagicItemTypes::ClearStick);
}

TEST_F(Cards, CardFieldRefusesARecordThatIsNoCard) {
    auto reader = JsonDataReader::Create(
        R"({"@type":"Model.ktype|CardInstance","Card":{"@type":"Model.ktype|CardLevelUpItem","CardNum":1},"Count":1,"Strengthen":0})");
    // The exception is caught by hand because its inner cause has to be examined, which
    // EXPECT_THROW on the outer call would not allow.
    try {
        ObjectType::ReadObject(reader.get());
        FAIL() << "read a level-up step as a card";
    } catch (const DataException& e) {
        // The envelope wraps the failure of the member; its cause is the cast.
        ASSERT_TRUE(e.InnerException());
        // The cause is held as an exception pointer, so it must be thrown again before its type
        // can be checked.
        EXPECT_THROW(std::rethrow_exception(e.InnerException()), InvalidCastException);
    }
    // Here the card's type key belongs to no registered type. That also fails the whole read
    // instead of leaving the card null.
    auto unknown = JsonDataReader::Create(
        R"({"@type":"Model.ktype|CardInstance","Card":{"@type":"Model.ktype|NoSuchCard"},"Count":1,"Strengthen":0})");
    EXPECT_THROW(ObjectType::ReadObject(unknown.get()), DataException);
}

TEST_F(Cards, LookUpsFindOnlyTheirOwnType) {
    auto stick = std::make_shared<StickInfo>();
    auto pet = std::make_shared<PetInfo>();
    auto level = std::make_shared<LevelBasicInfo>();
    // One record of each type, so a key can be valid and still lead to the wrong type for a given
    // getter.
    Store({{"stick.a", {stick}}, {"pet.a", {pet}}, {"level.a", {level}}});
    auto cs = std::make_shared<CardStick>();
    cs->Stick = String("stick.a");
    EXPECT_EQ(cs->GetStickObject(), stick);
    cs->Stick = String("pet.a");  // a record of another type
    EXPECT_EQ(cs->GetStickObject(), nullptr);
    auto cp = std::make_shared<CardPet>();
    EXPECT_EQ(cp->GetPetObject(), nullptr);  // no key
    cp->Pet = String("");
    EXPECT_EQ(cp->GetPetObject(), nullptr);
    cp->Pet = String("pet.a");
    EXPECT_EQ(cp->GetPetObject(), pet);
    auto cl = std::make_shared<CardLevel>();
    cl->Level = String("level.a");
    EXPECT_EQ(cl->GetLevelObject(), level);
    cl->Level = String("nothing");
    EXPECT_EQ(cl->GetLevelObject(), nullptr);
}

TEST_F(Cards, FieldNameConstants) {
    // Compares the characters, not the pointers. The constants must spell the member names as they
    // appear in the encoded text, such as "Card" and "Strengthen" in the JSON above.
    EXPECT_STREQ(CardInstanceFields::Card, "Card");
    EXPECT_STREQ(CardInstanceFields::Strengthen, "Strengthen");
    EXPECT_STREQ(CardMagicItemFields::MagicItemType, "MagicItemType");
    EXPECT_STREQ(CardLevelUpItemFields::Experience, "Experience");
    EXPECT_STREQ(CardStickFields::Stick, "Stick");
}
