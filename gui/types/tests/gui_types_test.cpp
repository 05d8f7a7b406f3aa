// The GUI type family: registration, the event keys, the enums and the five
// members of each record through the registry's codecs.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/BsonDataReader.h"
#include "framework/core/codecs/BsonDataWriter.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/types/FunctionContext.h"
#include "gui/types/GuiTypesFormatter.h"

using namespace Tessil;
using namespace Varnik::Functions;

namespace {

// Each test registers the family for itself. Initialize does its work only once per process, so
// the tests can run alone or in any order. The suites that use no registry, GuiEventKeys and
// GuiEnums, do without this fixture.
class GuiTypeFamily : public ::testing::Test {
protected:
    void SetUp() override { GuiTypesFormatter::Initialize(); }
};

enum class Encoding { Binary, Bson, Json };
// The round-trip tests loop over this list. A new encoding needs an entry here as well as a case
// in NameOf and in RoundTrip, or it goes untested.
constexpr Encoding AllEncodings[] = {Encoding::Binary, Encoding::Bson, Encoding::Json};

const char* NameOf(Encoding e) {
    switch (e) {
        case Encoding::Binary: return "Binary";
        case Encoding::Bson: return "Bson";
        case Encoding::Json: return "Json";
    }
    // Reached only for a value outside the enum; the switch covers all three members.
    return "?";
}

// Writes the value with its type key and reads it back.
Value RoundTrip(const Value& value, Encoding encoding) {
    switch (encoding) {
        case Encoding::Binary: {
            BinaryDataWriter w;
            ObjectType::WriteObject(w, value);
            // The bytes get a name of their own and are declared before the reader, so they
            // outlive it.
            auto bytes = w.ToBytes();
            BinaryDataReader r(bytes);
            return ObjectType::ReadObject(&r);
        }
        case Encoding::Bson: {
            BsonDataWriter w;
            ObjectType::WriteObject(w, value);
            auto bytes = w.ToBytes();
            BsonDataReader r(bytes);
            return ObjectType::ReadObject(&r);
        }
        case Encoding::Json: {
            JsonDataWriter w;
            ObjectType::WriteObject(w, value);
            auto r = JsonDataReader::Create(w.ToString().view());
            return ObjectType::ReadObject(r.get());
        }
    }
    // An encoding without a case gives an empty value, which the callers' ASSERT_TRUE on the
    // result reports.
    return Value();
}

// The text starts with the "@type" node, because WriteObject records the value's type key along
// with its fields.
std::string JsonOf(const Value& value) {
    JsonDataWriter w;
    ObjectType::WriteObject(w, value);
    return w.ToString().str();
}

// Reads through the formatter's typed member and not through the registry, so the JSON needs no
// "@type" node: T says what to build. That is how tests can pass texts as short as "{}".
template <class T>
std::shared_ptr<T> ReadJson(std::string_view json) {
    auto reader = JsonDataReader::Create(json);
    return GuiTypesFormatter::Read<T>(*reader).template ObjectAs<T>();
}

// The text is a plain pointer so that a test can pass nullptr for an absent line, which is not the
// same as an empty one.
std::shared_ptr<DialogItem> Line(TutorialCharacterTypes who, const char* text, Valigns align, bool right) {
    auto item = std::make_shared<DialogItem>();
    item->Character = who;
    item->Dialog = text;
    item->VAlign = align;
    item->RightSideMode = right;
    return item;
}

// Two lines and an absent entry between them.
std::shared_ptr<DialogSequenceInfo> Conversation() {
    // Everything is made anew on each call. Two conversations therefore share no items, and
    // finding them equal proves a comparison by content.
    auto sequence = std::make_shared<DialogSequenceInfo>();
    sequence->Dialogs.push_back(Line(TutorialCharacterTypes::Owl, "你好", Valigns::Bottom, true));
    sequence->Dialogs.push_back(nullptr);
    // Between them the entries cover the awkward cases: text outside ASCII, a missing item in the
    // middle, an empty text and the last speaker of the enum.
    sequence->Dialogs.push_back(Line(TutorialCharacterTypes::Site_IronCastle, "", Valigns::Middle, false));
    return sequence;
}

// The names a visitor is offered, in order.
struct NameRecorder final : IExchange {
    std::vector<std::string> Names;
    // Hands each value back as it came, so that visiting a record to learn its names leaves the
    // fields as they were.
    Value Exchange(std::string_view name, Value value) override {
        Names.emplace_back(name);
        return value;
    }
};

}  // namespace

// The family is initialized three times here, by the fixture, the constructor and the direct call;
// every type must still be listed exactly once.
TEST_F(GuiTypeFamily, RegistersRecordsThenEnumsOnce) {
    GuiTypesFormatter again;  // a second construction registers nothing
    GuiTypesFormatter::Initialize();
    auto family = ObjectType::GetFamily(String("GuiTypes.ktype"));
    ASSERT_TRUE(family);
    std::vector<std::string> keys;
    for (const auto& t : family->TypeInfos()) keys.push_back(t->FullName());
    // Records come first, then the enums, whose keys carry a leading "%". This order is the one of
    // the VARNIK_GUI_TYPES list, so a type added there must be added here at the same place.
    const std::vector<std::string> expected = {
        "GuiTypes.ktype|DezIdInfo",
        "GuiTypes.ktype|DezClassInfo",
        "GuiTypes.ktype|UVPosition",
        "GuiTypes.ktype|DialogSequenceInfo",
        "GuiTypes.ktype|DialogItem",
        "%GuiTypes.ktype|PageId",
        "%GuiTypes.ktype|FingerDir",
        "%GuiTypes.ktype|Valigns",
        "%GuiTypes.ktype|TutorialImgId",
        "%GuiTypes.ktype|TutorialImagePositions",
        "%GuiTypes.ktype|TutorialCharacterTypes",
        "%GuiTypes.ktype|TutorialDialogModes",
    };
    EXPECT_EQ(keys, expected);
    std::vector<std::string> order;
    for (auto name : GuiTypesFormatter::RegistrationOrder()) order.emplace_back(name);
    // Fatal on purpose: the loop below indexes expected by positions of order.
    ASSERT_EQ(order.size(), expected.size());
    // RegistrationOrder gives bare names and the family gives full keys. The "|" in front anchors
    // the name at the start of the key's last part.
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_NE(expected[i].find("|" + order[i]), std::string::npos);
}

TEST_F(GuiTypeFamily, TypesResolveByKeyAndByFullName) {
    struct Case {
        const RuntimeClass* type;
        const char* key;
        const char* fullName;
        bool isEnum;
    };
    const Case cases[] = {
        {&DezIdInfo::StaticClass(), "GuiTypes.ktype|DezIdInfo", "Varnik.Functions.DezIdInfo", false},
        {&DezClassInfo::StaticClass(), "GuiTypes.ktype|DezClassInfo", "Varnik.Functions.DezClassInfo", false},
        {&UVPosition::StaticClass(), "GuiTypes.ktype|UVPosition", "Varnik.Functions.UVPosition", false},
        {&DialogSequenceInfo::StaticClass(), "GuiTypes.ktype|DialogSequenceInfo",
         "Varnik.Functions.DialogSequenceInfo", false},
        {&DialogItem::StaticClass(), "GuiTypes.ktype|DialogItem", "Varnik.Functions.DialogItem", false},
        {&ClassOf<PageId>(), "%GuiTypes.ktype|PageId", "Varnik.Functions.PageId", true},
        {&ClassOf<TutorialDialogModes>(), "%GuiTypes.ktype|TutorialDialogModes",
         "Varnik.Functions.TutorialDialogModes", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ObjectType::GetTypeKey(c.type), c.key);
        auto byKey = ObjectType::GetTypeInfo(String(c.key));
        auto byName = ObjectType::GetTypeInfo(String(c.fullName));
        ASSERT_TRUE(byKey) << c.key;
        // Both lookups must lead to the same entry, not to two entries describing one type.
        EXPECT_EQ(byKey, byName) << c.fullName;
        EXPECT_EQ(byKey->Type(), c.type) << c.key;
        EXPECT_EQ(byKey->IsEnum(), c.isEnum) << c.key;
        EXPECT_TRUE(byKey->AliasName().empty()) << c.key;
        // Only records are asked for functions; the enums in the table are skipped.
        if (!c.isEnum) {
            EXPECT_TRUE(ObjectType::GetClassTypeInfo(c.type)->HasFunctions()) << c.key;
        }
    }
    // The key class is a plain entry under its full name, without functions.
    auto keys = ObjectType::GetClassTypeInfo(String("Varnik.Functions.GuiTypes"));
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->Type(), &GuiTypes::StaticClass());
    EXPECT_FALSE(keys->HasFunctions());
    // GuiTypes has a private constructor and only holds constants, so the registry must not offer
    // to make one.
    EXPECT_FALSE(GuiTypes::StaticClass().CanCreate());
    // Scripts make argument records by key.
    auto made = ObjectType::CreateObject(String("GuiTypes.ktype|UVPosition")).ObjectAs<UVPosition>();
    ASSERT_TRUE(made);
    // A record made by key starts with the defaults given in its field list.
    EXPECT_EQ(made->U, 0);
}

TEST(GuiEventKeys, EveryKeyIsThePrefixAndItsName) {
    const auto keys = GuiTypes::Keys();
    // The count is fixed here and in the next line. A key added to VARNIK_GUI_EVENT_KEYS needs
    // both numbers raised, and if it is placed before StickPierce, the index 19 below moves too.
    ASSERT_EQ(keys.size(), 94u);
    // A set drops duplicates, so an equal size means that no two keys share a text.
    EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()).size(), 94u);
    const std::string_view prefix = "GuiTypes.ktype|";
    for (auto key : keys) {
        EXPECT_EQ(key.substr(0, prefix.size()), prefix) << key;
        // The prefix is 15 characters long; a key of just that length would have an empty name.
        EXPECT_GT(key.size(), prefix.size()) << key;
    }
    // First, twentieth and last key pin the order, which the prefix and uniqueness checks leave
    // open.
    EXPECT_EQ(keys.front(), "GuiTypes.ktype|TutorialOK");
    EXPECT_EQ(keys[19], "GuiTypes.ktype|StickPierce");
    EXPECT_EQ(keys.back(), "GuiTypes.ktype|SiteClicked");

    const std::pair<std::string_view, const char*> samples[] = {
        {GuiTypes::ButtonPressed, "GuiTypes.ktype|ButtonPressed"},
        {GuiTypes::GarbageBlaced, "GuiTypes.ktype|GarbageBlaced"},
        {GuiTypes::DialogSequenceOK, "GuiTypes.ktype|DialogSequenceOK"},
        {GuiTypes::LevelNewStep, "GuiTypes.ktype|LevelNewStep"},
        {GuiTypes::BossTianGouPlaced, "GuiTypes.ktype|BossTianGouPlaced"},
        {GuiTypes::AttackerUseEnergyBall, "GuiTypes.ktype|AttackerUseEnergyBall"},
        {GuiTypes::OnItemInfoWindowOpen, "GuiTypes.ktype|OnItemInfoWindowOpen"},
    };
    // string_view compares by content, so this checks the letters, including the spelling
    // GarbageBlaced, which scripts match exactly.
    for (const auto& [key, text] : samples) EXPECT_EQ(key, text);
    // A key goes into a function context and compares with the text the scripts send.
    FunctionContext context(GuiTypes::GarbageBlaced);
    EXPECT_EQ(context.EventKey, String("GuiTypes.ktype|GarbageBlaced"));
}

// A member's value is its index in the list, so a member inserted in the middle shifts all that
// follow. For the speakers this would also pick other pictures, because their value is the
// picture's index.
TEST(GuiEnums, MembersHaveTheirValuesInOrder) {
    struct Case {
        const RuntimeClass* type;
        std::vector<std::string> members;  // value = index
    };
    const Case cases[] = {
        {&ClassOf<PageId>(), {"Home", "Level", "Card", "Shop"}},
        {&ClassOf<FingerDir>(), {"None", "Up", "Down", "Left", "Right"}},
        {&ClassOf<Valigns>(), {"Top", "Middle", "Bottom"}},
        {&ClassOf<TutorialImgId>(),
         {"None", "Tower", "StickTouch", "UseSkill", "BasicTowerTarget", "StickFull", "MoveArea", "AutoStick",
          "Seedling", "DishAndRainbow", "GoldCat", "RingCat", "ChallengeCat", "ProtectionCat", "ChallengeMode",
          "StickSiblingPop", "Grass", "SmallTower", "CrystalTower", "SmallFood", "FoodInStick"}},
        {&ClassOf<TutorialImagePositions>(), {"None", "Left", "Top"}},
        {&ClassOf<TutorialCharacterTypes>(),
         {"Teacher",         "TeacherScared",       "TeacherHappy",        "NinjaHigh",        "NinjaLow",
          "WesternSword",    "TenMillion",          "ForestBower",         "Shrewmouse",       "ChiefCook",
          "Witch",           "Traveler",            "Shield",              "Cleaner",          "Clown",
          "Bad_01",          "Bad_02",              "Bad_Boss",            "Owl",              "Priest",
          "Kabuki",          "BlackIronSword",      "BlackIronShield",     "Site_FishingVillage", "Site_MeatballIsland",
          "Site_PirateBoat", "Site_TribalIsland",   "Site_Lighthouse",     "Site_MagicSchool", "Site_IronCastle"}},
        {&ClassOf<TutorialDialogModes>(),
         {"FullScreenClose", "ConfirmButton", "Tips", "TipsNoClose", "TipsDelayClose", "TipsDelayCloseFast"}},
    };
    for (const auto& c : cases) {
        const auto& members = c.type->EnumMembers();
        // Fatal, because the loop below uses the index of one list in the other. The type's name
        // tells which enum differs.
        ASSERT_EQ(members.size(), c.members.size()) << c.type->Name();
        for (std::size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(members[i].Name, c.members[i]) << c.type->Name();
            EXPECT_EQ(members[i].Value, static_cast<int64_t>(i)) << c.type->Name() << "." << members[i].Name;
        }
    }
}

TEST_F(GuiTypeFamily, UVPositionConstructsAndTravelsAsUAndV) {
    const UVPosition origin;
    EXPECT_EQ(origin.U, 0);
    EXPECT_EQ(origin.V, 0);
    // One negative coordinate, so that an encoding that drops the sign is caught.
    auto cell = std::make_shared<UVPosition>(3, -2);
    EXPECT_EQ(cell->U, 3);
    EXPECT_EQ(cell->V, -2);

    // The exact text is compared, so the order of the nodes counts: type key first, then the
    // fields as declared.
    EXPECT_EQ(JsonOf(Value(cell)), R"({"@type":"GuiTypes.ktype|UVPosition","U":3,"V":-2})");
    for (Encoding e : AllEncodings) {
        auto back = RoundTrip(Value(cell), e).ObjectAs<UVPosition>();
        ASSERT_TRUE(back) << NameOf(e);
        // Reading builds a new record; getting the same pointer back would make the two checks
        // that follow worthless.
        EXPECT_NE(back, cell);
        EXPECT_EQ(back->U, 3) << NameOf(e);
        EXPECT_EQ(back->V, -2) << NameOf(e);
    }
    // Missing nodes read as zero.
    auto partial = ReadJson<UVPosition>(R"({"V":7})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->U, 0);
    EXPECT_EQ(partial->V, 7);

    using F = GuiTypesFormatter;
    EXPECT_TRUE(F::ObjectEquals<UVPosition>(Value(cell), Value(std::make_shared<UVPosition>(3, -2))));
    EXPECT_FALSE(F::ObjectEquals<UVPosition>(Value(cell), Value(std::make_shared<UVPosition>(3, 2))));
    // A record never equals a missing one, while two missing ones are equal.
    EXPECT_FALSE(F::ObjectEquals<UVPosition>(Value(cell), Value()));
    EXPECT_TRUE(F::ObjectEquals<UVPosition>(Value(), Value()));

    // Without a target the clone is a new record. The change to copy->U then shows that nothing is
    // shared with the source, whose U stays 3.
    auto copy = F::Clone<UVPosition>(Value(cell), Value(), false).ObjectAs<UVPosition>();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, cell);
    copy->U = 9;
    EXPECT_EQ(cell->U, 3);
    auto target = std::make_shared<UVPosition>();
    // With a target the fields are copied into it and the very same object is returned, so a
    // caller may go on using its own pointer.
    EXPECT_EQ(F::Clone<UVPosition>(Value(cell), Value(target), false).ObjectAs<UVPosition>(), target);
    EXPECT_EQ(target->V, -2);

    NameRecorder names;
    F::Exchange<UVPosition>(Value(cell), names);
    EXPECT_EQ(names.Names, (std::vector<std::string>{"U", "V"}));
    // Setting one field by name leaves the others alone: V becomes 5 and U is still 3.
    ObjectType::SetProperty(Value(cell), "V", Value(int32_t{5}));
    EXPECT_EQ(cell->V, 5);
    EXPECT_EQ(cell->U, 3);
    // An integer field has no empty state, so an empty value is refused. A list field takes the
    // same value and becomes empty, as the test of Dialogs shows.
    EXPECT_THROW(ObjectType::SetProperty(Value(cell), "U", Value()), NullReferenceException);
}

TEST_F(GuiTypeFamily, DialogItemReadsMissingOrUnknownNodesAsFirstMembers) {
    auto bare = ReadJson<DialogItem>("{}");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Character, TutorialCharacterTypes::Teacher);
    // A missing text node gives a null string, while missing enum nodes give the first member and
    // a missing flag gives false.
    EXPECT_TRUE(bare->Dialog.IsNull());
    EXPECT_EQ(bare->VAlign, Valigns::Top);
    EXPECT_FALSE(bare->RightSideMode);

    // An unknown name and an empty one both fall back to the enum's first member without an error.
    // The empty Dialog beside them is kept as it is, since an empty text is a valid value.
    auto odd = ReadJson<DialogItem>(R"({"Character":"Dragon","Dialog":"","VAlign":"","RightSideMode":true})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->Character, TutorialCharacterTypes::Teacher);
    EXPECT_EQ(odd->Dialog, String(""));
    EXPECT_EQ(odd->VAlign, Valigns::Top);
    EXPECT_TRUE(odd->RightSideMode);

    auto line = Line(TutorialCharacterTypes::Bad_Boss, "走开!", Valigns::Bottom, true);
    // Enums are written by member name, so renaming a member would make stored texts fall back to
    // the first member when read.
    EXPECT_EQ(JsonOf(Value(line)),
              R"({"@type":"GuiTypes.ktype|DialogItem","Character":"Bad_Boss","Dialog":"走开!","VAlign":"Bottom",)"
              R"("RightSideMode":true})");
    NameRecorder names;
    GuiTypesFormatter::Exchange<DialogItem>(Value(line), names);
    EXPECT_EQ(names.Names, (std::vector<std::string>{"Character", "Dialog", "VAlign", "RightSideMode"}));

    // Absent and empty lines differ.
    auto empty = Line(TutorialCharacterTypes::Bad_Boss, "", Valigns::Bottom, true);
    auto absent = Line(TutorialCharacterTypes::Bad_Boss, nullptr, Valigns::Bottom, true);
    // The two items differ only in an empty against a null Dialog, and that alone makes them
    // unequal.
    EXPECT_FALSE(GuiTypesFormatter::ObjectEquals<DialogItem>(Value(empty), Value(absent)));
    // JSON keeps an absent line absent; the binary forms store it as empty text.
    auto back = RoundTrip(Value(absent), Encoding::Json).ObjectAs<DialogItem>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Dialog.IsNull());
    EXPECT_TRUE(GuiTypesFormatter::ObjectEquals<DialogItem>(Value(back), Value(absent)));
}

TEST_F(GuiTypeFamily, DialogSequenceRoundTripsItsLinesAndAbsentEntries) {
    auto sequence = Conversation();
    for (Encoding e : AllEncodings) {
        auto back = RoundTrip(Value(sequence), e).ObjectAs<DialogSequenceInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        ASSERT_EQ(back->Dialogs.size(), 3u) << NameOf(e);
        // The gap has to stay in its place; dropping it would move the third line to index 1.
        EXPECT_EQ(back->Dialogs[1], nullptr) << NameOf(e);
        // Both pointers are checked before the lines below read through them.
        ASSERT_TRUE(back->Dialogs[0] && back->Dialogs[2]) << NameOf(e);
        EXPECT_EQ(back->Dialogs[0]->Character, TutorialCharacterTypes::Owl);
        EXPECT_EQ(back->Dialogs[0]->Dialog, String("你好"));
        EXPECT_EQ(back->Dialogs[2]->VAlign, Valigns::Middle);
        // Compared through the registry, which finds the type from the values, after the typed
        // spot checks above.
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(back), Value(sequence))) << NameOf(e);
    }
    // The items carry no type key: the list's declared kind decides.
    const std::string json = JsonOf(Value(sequence));
    // The key of the sequence itself does appear in the text; only the items go without one.
    EXPECT_EQ(json.find("GuiTypes.ktype|DialogItem"), std::string::npos) << json;

    // No items: an empty list, never an absent one; and an empty list is written.
    auto none = ReadJson<DialogSequenceInfo>("{}");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Dialogs.empty());
    // An empty list is written as [] and not left out, so the node is present even when the
    // dialogue has no lines.
    EXPECT_EQ(JsonOf(Value(std::make_shared<DialogSequenceInfo>())),
              R"({"@type":"GuiTypes.ktype|DialogSequenceInfo","Dialogs":[]})");
    for (Encoding e : AllEncodings) {
        auto back = RoundTrip(Value(std::make_shared<DialogSequenceInfo>()), e).ObjectAs<DialogSequenceInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_TRUE(back->Dialogs.empty()) << NameOf(e);
    }
}

TEST_F(GuiTypeFamily, DialogSequenceCloneIsDeep) {
    using F = GuiTypesFormatter;
    auto sequence = Conversation();
    auto target = std::make_shared<DialogSequenceInfo>();
    // The target starts with a line of its own, so that a clone which appends or merges would give
    // a different count or a stale entry.
    target->Dialogs = {Line(TutorialCharacterTypes::Witch, "old", Valigns::Top, false)};
    auto copy = F::Clone<DialogSequenceInfo>(Value(sequence), Value(target), false).ObjectAs<DialogSequenceInfo>();
    ASSERT_EQ(copy, target);
    ASSERT_EQ(copy->Dialogs.size(), 3u);  // the target's own line is gone
    EXPECT_TRUE(F::ObjectEquals<DialogSequenceInfo>(Value(copy), Value(sequence)));
    // Equal content but another object: the items are copied too, not just the pointers to them.
    EXPECT_NE(copy->Dialogs[0], sequence->Dialogs[0]);
    EXPECT_EQ(copy->Dialogs[1], nullptr);
    // Changes made in the copy, in a text and in a flag, must not reach the source; the two checks
    // below read the source again.
    copy->Dialogs[0]->Dialog = "changed";
    copy->Dialogs[2]->RightSideMode = true;
    EXPECT_EQ(sequence->Dialogs[0]->Dialog, String("你好"));
    EXPECT_FALSE(sequence->Dialogs[2]->RightSideMode);
    EXPECT_FALSE(F::ObjectEquals<DialogSequenceInfo>(Value(copy), Value(sequence)));

    // With autoNew an absent line becomes a new line in its first state.
    auto filled = F::Clone<DialogSequenceInfo>(Value(sequence), Value(), true).ObjectAs<DialogSequenceInfo>();
    ASSERT_TRUE(filled);
    // Without autoNew the gap at index 1 stayed null; with it the clone has an item there.
    ASSERT_TRUE(filled->Dialogs.at(1));
    EXPECT_TRUE(F::ObjectEquals<DialogItem>(Value(filled->Dialogs[1]), Value(std::make_shared<DialogItem>())));

    // The flag decides for a missing source as well: false gives no value, true gives a new
    // sequence with an empty list.
    EXPECT_TRUE(F::Clone<DialogSequenceInfo>(Value(), Value(), false).IsNone());
    auto made = F::Clone<DialogSequenceInfo>(Value(), Value(), true).ObjectAs<DialogSequenceInfo>();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->Dialogs.empty());
}

TEST_F(GuiTypeFamily, DialogSequenceEqualityFollowsTheLinesInOrder) {
    using F = GuiTypesFormatter;
    auto a = Conversation();
    auto b = Conversation();
    EXPECT_TRUE(F::ObjectEquals<DialogSequenceInfo>(Value(a), Value(b)));
    // Same items in another order: entries are compared position by position.
    std::swap(b->Dialogs[0], b->Dialogs[2]);
    EXPECT_FALSE(F::ObjectEquals<DialogSequenceInfo>(Value(a), Value(b)));
    b = Conversation();
    // The remaining two entries still match, so only the comparison of lengths can tell the
    // sequences apart.
    b->Dialogs.pop_back();
    EXPECT_FALSE(F::ObjectEquals<DialogSequenceInfo>(Value(a), Value(b)));
    b = Conversation();
    // An item in its first state is not the same as no item.
    b->Dialogs[1] = std::make_shared<DialogItem>();  // a line where there was none
    EXPECT_FALSE(F::ObjectEquals<DialogSequenceInfo>(Value(a), Value(b)));
}

TEST_F(GuiTypeFamily, DialogSequenceOffersItsListUnderDialogs) {
    auto sequence = Conversation();
    NameRecorder names;
    GuiTypesFormatter::Exchange<DialogSequenceInfo>(Value(sequence), names);
    EXPECT_EQ(names.Names, (std::vector<std::string>{"Dialogs"}));

    auto replacement = std::make_shared<ListValue>();
    // The list says what kind of items it holds; the lines themselves are ordinary DialogItem
    // values.
    replacement->Element = &DialogItem::StaticClass();
    replacement->Items.push_back(Value(Line(TutorialCharacterTypes::Clown, "hi", Valigns::Top, false)));
    ObjectType::SetProperty(Value(sequence), "Dialogs", Value(replacement));
    // Setting the property replaces the list: three entries before, one after.
    ASSERT_EQ(sequence->Dialogs.size(), 1u);
    EXPECT_EQ(sequence->Dialogs[0]->Character, TutorialCharacterTypes::Clown);
    ObjectType::SetProperty(Value(sequence), "Dialogs", Value());
    EXPECT_TRUE(sequence->Dialogs.empty());

    auto wrong = std::make_shared<ListValue>();
    // A single item of the wrong class is enough to have the whole list refused.
    wrong->Items.push_back(Value(std::make_shared<UVPosition>(1, 1)));
    EXPECT_THROW(ObjectType::SetProperty(Value(sequence), "Dialogs", Value(wrong)), InvalidCastException);
}

TEST_F(GuiTypeFamily, RecordsWithoutFieldsCarryNothing) {
    struct Case {
        const char* name;
        Value made;
        Value other;
        // Each record's instance of the member templates is held as a function pointer, so one
        // loop can put both types through the same checks.
        Value (*clone)(const Value&, const Value&, bool);
        bool (*equals)(const Value&, const Value&);
        Value (*read)(IDataReader&);
    };
    using F = GuiTypesFormatter;
    const Case cases[] = {
        {"DezIdInfo", Value(std::make_shared<DezIdInfo>()), Value(std::make_shared<DezIdInfo>()),
         &F::Clone<DezIdInfo>, &F::ObjectEquals<DezIdInfo>, &F::Read<DezIdInfo>},
        {"DezClassInfo", Value(std::make_shared<DezClassInfo>()), Value(std::make_shared<DezClassInfo>()),
         &F::Clone<DezClassInfo>, &F::ObjectEquals<DezClassInfo>, &F::Read<DezClassInfo>},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonOf(c.made), std::string(R"({"@type":"GuiTypes.ktype|)") + c.name + "\"}");
        for (Encoding e : AllEncodings) {
            auto back = RoundTrip(c.made, e);
            ASSERT_TRUE(back.AsObject()) << c.name << " " << NameOf(e);
            EXPECT_EQ(back.AsObject()->GetClass().Name(), c.name);
        }
        // A node the record does not know is skipped and does not make the reading fail.
        auto reader = JsonDataReader::Create(R"({"Stray":1})");
        EXPECT_EQ(c.read(*reader).AsObject()->GetClass().Name(), c.name);
        EXPECT_TRUE(c.equals(c.made, c.other)) << c.name;
        EXPECT_FALSE(c.equals(c.made, Value())) << c.name;
        // The clone hands the target back even when there is nothing to copy into it.
        EXPECT_EQ(c.clone(c.made, c.other, false), c.other) << c.name;
        Value fresh = c.clone(c.made, Value(), false);
        ASSERT_TRUE(fresh.AsObject()) << c.name;
        // The two records have equal content, so this holds only because Value compares objects by
        // identity; content is compared by ObjectEquals.
        EXPECT_NE(fresh, c.made) << c.name;
        EXPECT_TRUE(c.clone(Value(), Value(), false).IsNone()) << c.name;
        EXPECT_TRUE(c.clone(Value(), Value(), true).AsObject()) << c.name;
        EXPECT_TRUE(ObjectType::GetPropertyNames(c.made).empty()) << c.name;
    }
}

// The typed members check the class of every record they are given, be it the source, the target
// of a clone or the second operand of a comparison.
TEST_F(GuiTypeFamily, MembersRefuseRecordsOfAnotherClass) {
    using F = GuiTypesFormatter;
    const Value line(std::make_shared<DialogItem>());
    const Value cell(std::make_shared<UVPosition>(1, 2));
    JsonDataWriter w;
    EXPECT_THROW(F::Write<UVPosition>(w, line), InvalidCastException);
    EXPECT_THROW(F::Clone<UVPosition>(line, Value(), false), InvalidCastException);
    // The source is right here and the target wrong; both are checked.
    EXPECT_THROW(F::Clone<UVPosition>(cell, line, false), InvalidCastException);
    EXPECT_THROW(F::ObjectEquals<DialogItem>(line, cell), InvalidCastException);
    NameRecorder names;
    // Also refused for a record without fields, where there would be nothing to visit anyway.
    EXPECT_THROW(F::Exchange<DezIdInfo>(cell, names), InvalidCastException);
    // The two empty records look alike, but the class decides, so one does not pass for the other.
    EXPECT_THROW(F::Write<DezClassInfo>(w, Value(std::make_shared<DezIdInfo>())), InvalidCastException);
}
