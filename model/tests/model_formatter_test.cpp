/*
 * Checks the formatter's type table, the registration driven by it, and the codecs, clones,
 * equality and by-name access of a few small records, then the numbers and texts of the enums. The
 * registry tests read the registered types back from the family, reduce their keys to bare names
 * and compare these with the table by position. Registration is shared between the tests, so those
 * that need it call Initialize first, directly or through RegisteredNames, and a repeated call has
 * to leave it unchanged. The tests for enum counts and parsing work from ClassOf without that
 * call.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "model/player/PlayerCardDeck.h"
#include "model/registry/Cards.h"
#include "model/registry/LevelConditions.h"
#include "model/registry/Levels.h"
#include "model/registry/Model.h"
#include "model/registry/ModelEnums.h"
#include "model/registry/VarnikException.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

// Set once the definition, player and battle folders offer all their types.
constexpr bool AllModelTypesLanded = true;

// Reduces a type key to the name used in the table: "Model.ktype|CardPet" gives "CardPet" and the
// enum key "%Model.ktype|RareValue" gives "RareValue". A key without the prefix, such as
// "Varnik.Model.Model", gives an empty name.
std::string NameOfKey(const std::string& key) {
    std::string_view k = key;
    // front() on an empty view is undefined, so emptiness has to be tested first.
    if (!k.empty() && k.front() == '%') k.remove_prefix(1);
    const std::string_view prefix = "Model.ktype|";
    // substr cuts its count to the text that is there, so a key shorter than the prefix simply
    // compares unequal and does not throw.
    if (k.substr(0, prefix.size()) != prefix) return {};
    return std::string(k.substr(prefix.size()));
}

// Keeps the order in which the family lists its types, because the callers compare positions as
// well as names. A missing family gives an empty list, and each caller asserts on the size before
// it relies on the contents.
std::vector<std::string> RegisteredNames() {
    ModelFormatter::Initialize();
    auto family = ObjectType::GetFamily(String(ModelFormatter::FamilyKey));
    std::vector<std::string> names;
    if (!family) return names;
    for (const auto& t : family->TypeInfos()) names.push_back(NameOfKey(t->FullName()));
    return names;
}

// Returns the position in the table, or -1 for an unknown name. The signed result lets the callers
// test both membership and order with plain comparisons.
int IndexInTable(const std::string& name) {
    auto order = ModelFormatter::RegistrationOrder();
    auto it = std::find(order.begin(), order.end(), name);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace

// Pins the table's size, its freedom from duplicates and a few fixed places. Indices 44 and 45
// mark a boundary: entries 0 to 44 are the 45 names that SubsystemTwoIsComplete compares, and
// StickInfo is the first one after them.
TEST(ModelFormatter, TableHas178DistinctNames) {
    auto order = ModelFormatter::RegistrationOrder();
    // Has to stop the test on failure, since order[44] and order[45] below would read past the end
    // of a shorter table.
    ASSERT_EQ(order.size(), 178u);
    // A repeated name collapses in the set, so a single duplicate would leave 177 entries here.
    std::set<std::string_view> distinct(order.begin(), order.end());
    EXPECT_EQ(distinct.size(), 178u);
    EXPECT_EQ(order.front(), "AccountStatusCode");
    EXPECT_EQ(order[44], "LvCondition_PetsEquip");
    EXPECT_EQ(order[45], "StickInfo");
    EXPECT_EQ(order.back(), "MakeIntent");
}

// Compares three views of the same types: what is registered, what the table lists and what the
// catalog offers. Gaps against the table are accepted here, as long as the order holds;
// AllTableTypesAreRegistered is the test that rules them out.
TEST(ModelFormatter, RegistersInTableOrderAndOnlyTableTypes) {
    auto names = RegisteredNames();
    ASSERT_FALSE(names.empty());
    // Starting at -1 lets index 0 pass the strict comparison. Because each index must exceed the
    // one before, a name registered twice fails too.
    int last = -1;
    for (const auto& name : names) {
        const int index = IndexInTable(name);
        ASSERT_GE(index, 0) << name << " is registered but not in the table";
        EXPECT_GT(index, last) << name << " is out of order";
        last = index;
    }
    // Whatever a subsystem offers must be in the table, or it would be left out silently.
    const auto catalog = ModelFormatter::BuildCatalog();
    for (const auto& [name, entry] : catalog.Entries()) {
        EXPECT_GE(IndexInTable(name), 0) << name << " is offered but not in the table";
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    // The registered names are distinct by the strict order above and each catalog entry was found
    // among them, so equal counts mean that both hold the same set.
    EXPECT_EQ(names.size(), catalog.Entries().size());
}

// Demands an exact match of registration and table, position by position. The size assertion comes
// first because names[i] is read for each index of the table.
TEST(ModelFormatter, AllTableTypesAreRegistered) {
    if (!AllModelTypesLanded) GTEST_SKIP() << "the definition, player and battle folders have not offered all their types yet";
    auto names = RegisteredNames();
    auto order = ModelFormatter::RegistrationOrder();
    ASSERT_EQ(names.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(names[i], order[i]);
}

// Compares just the first 45 places, so a failure here points at this leading block even when
// later types are the ones in flux.
TEST(ModelFormatter, SubsystemTwoIsComplete) {
    auto names = RegisteredNames();
    auto order = ModelFormatter::RegistrationOrder();
    ASSERT_GE(names.size(), 45u);
    for (std::size_t i = 0; i < 45; ++i) EXPECT_EQ(names[i], order[i]);
}

// Covers the two key forms, class keys without a sign and enum keys with a leading percent sign,
// and shows that neither another formatter object nor another Initialize disturbs them.
TEST(ModelFormatter, TypeKeysAndSecondInitialization) {
    ModelFormatter::Initialize();
    ModelFormatter again;  // registers nothing a second time
    ModelFormatter::Initialize();
    EXPECT_EQ(ObjectType::GetTypeKey(&CardLevelUpInfo::StaticClass()), "Model.ktype|CardLevelUpInfo");
    EXPECT_EQ(ObjectType::GetTypeKey(&ClassOf<CardDeckTypes>()), "%Model.ktype|CardDeckTypes");
    EXPECT_EQ(ObjectType::GetTypeKey(&ClassOf<RareValue>()), "%Model.ktype|RareValue");
    // The bases are not registered; the static Model class is, by its qualified name.
    EXPECT_TRUE(ObjectType::GetTypeKey(&Card::StaticClass()).IsNull());
    // An abstract base has no key of its own; a null key is how the lookup says that a class is
    // not registered.
    EXPECT_TRUE(ObjectType::GetTypeKey(&LevelCondition::StaticClass()).IsNull());
    EXPECT_EQ(ObjectType::GetTypeKey(&Model::StaticClass()), "Varnik.Model.Model");
    // The way back from key to class. The types are compared by address, so the lookup must return
    // the very class object that StaticClass gives.
    auto info = ObjectType::GetTypeInfo(String("Model.ktype|CardPet"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Type(), &CardPet::StaticClass());
    EXPECT_TRUE(info->AliasName().empty());
}

// The order of the names is part of the contract, as an exchange walks the fields in it. The
// constants are compared with the same list, so a by-name call through a constant reaches the
// field of that name.
TEST(ModelFormatter, ExchangeOffersCardLevelUpInfoFieldsInDeclarationOrder) {
    ModelFormatter::Initialize();
    auto info = std::make_shared<CardLevelUpInfo>();
    const std::vector<std::string> expected = {"Rare",         "LevelUps",       "ArrayStartIndex",
                                               "CardPeriodic", "HotpotPeriodic", "CardHotpotPoints"};
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(info)), expected);
    EXPECT_EQ((std::vector<std::string>{CardLevelUpInfoFields::Rare, CardLevelUpInfoFields::LevelUps,
                                        CardLevelUpInfoFields::ArrayStartIndex, CardLevelUpInfoFields::CardPeriodic,
                                        CardLevelUpInfoFields::HotpotPeriodic, CardLevelUpInfoFields::CardHotpotPoints}),
              expected);
    ObjectType::SetProperty(Value(info), "CardPeriodic", Value(int32_t{7}));
    EXPECT_EQ(info->CardPeriodic, 7);
    // The field comes back as an enum value, not as a bare number, and still holds its default
    // since only CardPeriodic was set.
    EXPECT_EQ(ObjectType::GetProperty(Value(info), "Rare"), Value(RareValue::Normal));
}

// An exchange stores each field as it goes and does not roll back. Rare comes before
// ArrayStartIndex, so Epic is already in the record when the text offered for the number throws,
// and it stays there.
TEST(ModelFormatter, ExchangeOfAnotherKindFailsAndKeepsEarlierFields) {
    ModelFormatter::Initialize();
    auto info = std::make_shared<CardLevelUpInfo>();
    struct Bad final : IExchange {
        Value Exchange(std::string_view name, Value value) override {
            if (name == "Rare") return Value(RareValue::Epic);
            if (name == "ArrayStartIndex") return Value(String("text"));
            return value;
        }
    } bad;
    EXPECT_THROW(ObjectType::ExchangeObject(Value(info), bad), InvalidCastException);
    EXPECT_EQ(info->Rare, RareValue::Epic);
    // A none offered for a number is told apart from a value of the wrong kind: it raises
    // NullReferenceException, where the text above raised InvalidCastException.
    struct NoneForNumber final : IExchange {
        Value Exchange(std::string_view name, Value value) override {
            return name == "Gold" ? Value() : value;
        }
    } none;
    EXPECT_THROW(ObjectType::ExchangeObject(Value(std::make_shared<CardLevelUpItem>()), none), NullReferenceException);
}

TEST(ModelFormatter, MembersRefuseObjectsOfAnotherType) {
    ModelFormatter::Initialize();
    auto item = std::make_shared<CardLevelUpItem>();
    BinaryDataWriter w;
    EXPECT_THROW(ModelFormatter::Write<CardLevelUpInfo>(w, Value(item)), InvalidCastException);
    // The type is checked before anything is put out, so a refused write leaves the writer at
    // offset 0.
    EXPECT_EQ(w.Offset(), 0);
    EXPECT_THROW(ModelFormatter::Clone<CardLevelUpInfo>(Value(item), Value(), false), InvalidCastException);
    EXPECT_THROW(ModelFormatter::ObjectEquals<CardLevelUpInfo>(Value(item), Value(item)), InvalidCastException);
}

// Shows that an empty list comes back empty and that a null element keeps its place in a list,
// then how cloning treats that element with and without autoNew.
TEST(ModelFormatter, CardLevelUpInfoListsReadWriteAndClone) {
    ModelFormatter::Initialize();
    auto empty = std::make_shared<CardLevelUpInfo>();
    EXPECT_EQ(empty->Rare, RareValue::Normal);
    EXPECT_TRUE(empty->LevelUps.empty());
    for (Encoding e : {Encoding::Binary, Encoding::Json}) {
        auto back = RoundTrip(Value(empty), e).ObjectAs<CardLevelUpInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_TRUE(back->LevelUps.empty());
    }

    auto info = std::make_shared<CardLevelUpInfo>();
    info->Rare = RareValue::Legend;
    auto step = std::make_shared<CardLevelUpItem>();
    step->CardNum = 3;
    step->Gold = 100;
    info->LevelUps = {step, nullptr};
    info->CardHotpotPoints = 9;
    auto back = RoundTrip(Value(info), Encoding::Binary).ObjectAs<CardLevelUpInfo>();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->LevelUps.size(), 2u);
    EXPECT_EQ(back->LevelUps[0]->Gold, 100);
    EXPECT_EQ(back->LevelUps[1], nullptr);
    EXPECT_EQ(back->Rare, RareValue::Legend);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(info), Value(back)));

    auto fresh = ObjectType::Clone(info, std::shared_ptr<CardLevelUpInfo>(), true);
    ASSERT_EQ(fresh->LevelUps.size(), 2u);
    ASSERT_TRUE(fresh->LevelUps[1]);  // a none element becomes a default one under autoNew
    EXPECT_EQ(fresh->LevelUps[1]->CardNum, 0);
    // The elements are copied too: the clone holds its own record in place of step.
    EXPECT_NE(fresh->LevelUps[0], step);
    auto plain = ObjectType::Clone(info, std::shared_ptr<CardLevelUpInfo>(), false);
    EXPECT_EQ(plain->LevelUps[1], nullptr);
}

TEST(ModelFormatter, CloneOfNoneAndCloneOntoItself) {
    ModelFormatter::Initialize();
    auto target = std::make_shared<CardLevelUpInfo>();
    target->CardPeriodic = 5;
    // With a none source the target is not filled or reset. autoNew true yields a separate default
    // record, autoNew false yields none, and the target keeps its CardPeriodic of 5.
    Value fromNone = ModelFormatter::Clone<CardLevelUpInfo>(Value(), Value(target), true);
    ASSERT_TRUE(fromNone.ObjectAs<CardLevelUpInfo>());
    EXPECT_NE(fromNone.ObjectAs<CardLevelUpInfo>(), target);
    EXPECT_EQ(target->CardPeriodic, 5);
    EXPECT_TRUE(ModelFormatter::Clone<CardLevelUpInfo>(Value(), Value(target), false).IsNone());

    // Copying a record onto itself must not empty the lists it copies from.
    auto series = std::make_shared<LevelSeries>();
    series->NewCardRates = {std::make_shared<RareRate>(), std::make_shared<RareRate>()};
    series->Icon = String("icon");
    auto same = ObjectType::Clone(series, series, false);
    EXPECT_EQ(same, series);
    EXPECT_EQ(series->NewCardRates.size(), 2u);
    EXPECT_EQ(series->Icon, "icon");
}

TEST(ModelFormatter, NoneAndEmptyTextDifferAndNaNIsNeverEqual) {
    ModelFormatter::Initialize();
    auto a = std::make_shared<MainLevelInfo>();
    auto b = std::make_shared<MainLevelInfo>();
    b->Tutorial = String("");
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
    // A default String is null, the state that Tutorial has in a new record, so both sides match
    // again.
    b->Tutorial = String();
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));

    auto rate = std::make_shared<RareRate>();
    // NaN compares unequal to itself, so even an exact clone is not equal to its source.
    rate->Rate = std::nanf("");
    auto copy = ObjectType::Clone(rate);
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(rate), Value(copy)));
    rate->Rate = 0.0f;
    // Negative zero has other bits than zero but compares equal to it, so this holds only while
    // floats are compared by value and not by their bytes.
    copy->Rate = -0.0f;
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(rate), Value(copy)));
}

// Where a last member is checked, its number is one below the count, 69 of 70 and 26 of 27, as
// with members numbered from zero without gaps. A member added or dropped in the middle shifts the
// later numbers and shows up here.
TEST(ModelEnums, MemberCountsAndValues) {
    EXPECT_EQ(ClassOf<AccountStatusCode>().EnumMembers().size(), 16u);
    EXPECT_EQ(ClassOf<VarnikStatusCode>().EnumMembers().size(), 70u);
    EXPECT_EQ(static_cast<int>(VarnikStatusCode::ServerStopping), 69);
    EXPECT_EQ(ClassOf<VarnikStatusCode>().EnumMembers().back().Name, "ServerStopping");
    EXPECT_EQ(ClassOf<SkillStatusCode>().EnumMembers().size(), 27u);
    EXPECT_EQ(static_cast<int>(SkillStatusCode::BuffIsFull), 26);
    EXPECT_EQ(ClassOf<KickedReasons>().EnumMembers().size(), 6u);
    EXPECT_EQ(ClassOf<CardDeckTypes>().EnumMembers().size(), 5u);
    // The same names in two enums, told apart only by their enum.
    EXPECT_EQ(static_cast<int>(AccountStatusCode::ServerClosed), 11);
    EXPECT_EQ(static_cast<int>(VarnikStatusCode::ServerClosed), 63);
    EXPECT_EQ(static_cast<int>(AccountStatusCode::RequestNewResVersion), 8);
    EXPECT_EQ(static_cast<int>(VarnikStatusCode::RequestNewResVersion), 65);
}

// Parsing is exact in spelling and case, and a text that matches no member gives 0. The caller
// therefore cannot tell an unknown text from the name of the member numbered 0. The odd spellings
// are the names the texts must match: "Equiped" gives 25, while "Equipped" gives 0.
TEST(ModelEnums, FieldTextsParseByExactMemberName) {
    struct Case {
        const RuntimeClass& Type;
        const char* Text;
        int64_t Expected;
    };
    const Case cases[] = {
        {ClassOf<VarnikStatusCode>(), "Equiped", 25},
        {ClassOf<VarnikStatusCode>(), "Equipped", 0},
        {ClassOf<VarnikStatusCode>(), "", 0},
        {ClassOf<CardDeckTypes>(), "", 0},
        {ClassOf<CardDeckTypes>(), "AttackE", 4},
        {ClassOf<SkillStatusCode>(), "NoButtomRow", 17},
        {ClassOf<RareValue>(), "Legend", 3},
        {ClassOf<RareValue>(), "legend", 0},
        {ClassOf<MagicItemTypes>(), "ClearCross", 5},
        {ClassOf<MagicItemTypes>(), "clearcross", 0},
        {ClassOf<AccountStatusCode>(), "OperatorFobbiden", 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectType::ParseEnumNumber(c.Type, String(c.Text)), c.Expected) << c.Text;
}

// Follows an enum through its forms: read from a text node, sent alone in binary, and carried as a
// field of a record in each encoding.
TEST(ModelEnums, StatusCodeTravelsByNameAndWithItsEnumKey) {
    ModelFormatter::Initialize();
    // A "Equiped" node read into a VarnikStatusCode field.
    auto reader = JsonDataReader::Create(R"({"Code":"Equiped"})");
    EXPECT_EQ(FieldCodec<VarnikStatusCode>::Read(reader->Node("Code")), VarnikStatusCode::Equiped);
    EXPECT_EQ(static_cast<int>(FieldCodec<VarnikStatusCode>::Read(reader->Node("Code"))), 25);
    // A bare value is no document: the document forms carry enums inside records.
    for (Encoding e : {Encoding::Binary}) {
        Value back = RoundTrip(Value(KickedReasons::BlackList), e);
        ASSERT_TRUE(back.Is<EnumValue>()) << NameOf(e);
        // An enum value is its class together with its number, so both are checked; the class is
        // compared by address.
        EXPECT_EQ(back.AsEnum().Type, &ClassOf<KickedReasons>());
        EXPECT_EQ(back.AsEnum().Number, 4);
    }
    // Sent alone, the value has no field to tell its type, so the key has to stand in the bytes
    // themselves, percent sign included.
    const auto bytes = BinaryOf(Value(KickedReasons::BlackList));
    const std::string key = "%Model.ktype|KickedReasons";
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), key.begin(), key.end()), bytes.end());
    auto deck = std::make_shared<PlayerCardDeck>();
    deck->Profession = CardProfession::Spell;
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(deck), e).ObjectAs<PlayerCardDeck>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(back->Profession, CardProfession::Spell);
    }
    EXPECT_NE(JsonOf(Value(deck)).find(R"("Profession":"Spell")"), std::string::npos) << JsonOf(Value(deck));
}

// Throws the derived type and catches it as ExecuteException, so handlers that know just the base
// still get the member's name, both as status code and as message.
TEST(ModelEnums, VarnikExceptionCarriesTheMemberName) {
    try {
        throw VarnikException(VarnikStatusCode::NotEnoughGold);
    } catch (const ExecuteException& e) {
        EXPECT_EQ(e.StatusCode(), "NotEnoughGold");
        EXPECT_EQ(e.Message(), "NotEnoughGold");
    }
    // The text follows the member's spelling as declared, so renaming the member would change what
    // handlers see.
    VarnikException spelled(VarnikStatusCode::ProtctionFailed);
    EXPECT_EQ(spelled.StatusCode(), "ProtctionFailed");
    EXPECT_EQ(spelled.Code(), VarnikStatusCode::ProtctionFailed);
}
