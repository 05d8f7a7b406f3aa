// The five record functions under the family's conventions: what each field
// kind reads, writes, clones, compares and exchanges, and where the engine's
// kinds make a record refuse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/BsonDataWriter.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "gui/viewmodels/tests/ViewModelTestSupport.h"
#include "platform/engine/Engine.h"

namespace Varnik::ClientModel::Testing {
namespace {

using Tessil::Delegate;
using Tessil::ObjectType;
using Tessil::String;
using Tessil::Value;

// The object callbacks are bound to.
struct Answer {
    // The bodies are empty because the tests compare bindings and never run them. Two methods are
    // needed so that one target can carry two different callbacks.
    void Yes() {}
    void No() {}
};

// Every call makes a new delegate in a new box. Two results for the same target and method are
// therefore distinct objects, and can be equal only by what they are bound to.
Action Bound(const std::shared_ptr<Answer>& target, void (Answer::*method)()) {
    return Tessil::Box(Delegate<void()>::Bind(target, method));
}

// Writes with the type key into each encoding; only the failure matters here.
void WriteIn(Encoding encoding, const Value& value) {
    // Each case has a writer of its own that is dropped on return, so a write that throws halfway
    // leaves nothing behind for the next call. A value outside the three cases would write nothing
    // and throw nothing.
    switch (encoding) {
        case Encoding::Binary: {
            Tessil::BinaryDataWriter w;
            ObjectType::WriteObject(w, value);
            return;
        }
        case Encoding::Bson: {
            Tessil::BsonDataWriter w;
            ObjectType::WriteObject(w, value);
            return;
        }
        case Encoding::Json: {
            Tessil::JsonDataWriter w;
            ObjectType::WriteObject(w, value);
            return;
        }
    }
}

// The loops below take their encodings from this array. A new encoding needs an entry here and a
// case in WriteIn, or the refusal tests would pass over it.
constexpr Encoding AllEncodings[] = {Encoding::Binary, Encoding::Bson, Encoding::Json};

// Read is called for T directly, so the JSON given here is the bare record without a type key. The
// cast at the end hands back a typed pointer for the field checks.
template <class T>
std::shared_ptr<T> ReadJson(std::string_view json) {
    auto reader = Tessil::JsonDataReader::Create(json);
    return ClientModelFormatter::Read<T>(*reader).template ObjectAs<T>();
}

// An empty object still yields a record, not an absent value; each field then falls back by its
// kind: false, the first enum member, a null string, a null callback.
TEST_F(ViewModelTest, MissingNodesReadAsTheZeroOfEachKind) {
    auto vo = ReadJson<YesNoDialogVo>("{}");
    ASSERT_TRUE(vo);
    EXPECT_FALSE(vo->ForceClose);
    EXPECT_EQ(vo->Align, Functions::Valigns::Top);
    // A missing string is null and not empty, a difference that the encodings also keep.
    EXPECT_TRUE(vo->Message.IsNull());
    EXPECT_EQ(vo->OnYes, nullptr);
    EXPECT_EQ(vo->OnNo, nullptr);
    // Enums travel by member name; an unknown one reads as the first member.
    auto card = ReadJson<CardInfoVo>(R"({"State":"Game","EquipIndex":2,"Side":"Nowhere"})");
    EXPECT_EQ(card->State, CardUseState::Game);
    EXPECT_EQ(card->EquipIndex, 2);
    EXPECT_EQ(card->Side, Model::PlayerSides::MySide);
    // A missing nested record stays null; reading does not create a default one.
    EXPECT_EQ(card->Pet, nullptr);
}

// The same record is written twice per encoding, first without and then with a callback. Since
// nothing else changes in between, the refusal can only come from OnClick.
TEST_F(ViewModelTest, ACallbackWritesOnlyWhileAbsent) {
    for (Encoding encoding : AllEncodings) {
        auto vo = std::make_shared<CommonDialogVo>();
        vo->ButtonText = String("重试");
        // An empty string is used on purpose, to show that no encoding turns it into a null one.
        vo->ContentText = String("");
        auto back = RoundTrip(Value(vo), encoding).ObjectAs<CommonDialogVo>();
        ASSERT_TRUE(back) << NameOf(encoding);
        EXPECT_EQ(back->ButtonText, String("重试"));
        EXPECT_EQ(back->ContentText, String(""));  // empty, not absent
        EXPECT_EQ(back->OnClick, nullptr);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(back), Value(vo)));

        vo->OnClick = Tessil::Box(Delegate<void()>([] {}));
        EXPECT_THROW(WriteIn(encoding, Value(vo)), Tessil::NotImplementedException) << NameOf(encoding);
    }
    // The absent callback is the empty marker under its own name.
    const std::string json = VarnikModelTest::JsonOf(Value(std::make_shared<CommonDialogVo>()));
    // The name must appear even though the callback is absent: the field is written, not skipped.
    EXPECT_NE(json.find("\"OnClick\""), std::string::npos) << json;
    // A present callback node reaches the engine family's reader.
    EXPECT_THROW(ReadJson<CommonDialogVo>(R"({"OnClick":{"Target":1}})"), Tessil::NotImplementedException);
}

TEST_F(ViewModelTest, RecordsWithEngineFieldsNeverCloneAndAFailedCloneLeavesTheTarget) {
    // A callback, absent or not, a vector and a scene object all refuse.
    const Value refusing[] = {
        Value(std::make_shared<OkDialogVo>()),           Value(std::make_shared<CharacterRankUpVo>()),
        Value(std::make_shared<ChestDetailVo>()),        Value(std::make_shared<FingerTipsVo>()),
        Value(std::make_shared<MainLevelConditionDialogVo>()), Value(std::make_shared<QuestDetailDialogVo>()),
    };
    // These records are freshly made and otherwise unset, so it is the kind of a field that
    // refuses, not its content. No target is given, which shows that refusal does not depend on
    // one.
    for (const Value& v : refusing) EXPECT_THROW(ObjectType::CloneObject(v), Tessil::NotImplementedException) << v.ToString();

    // Source and target differ in ForceClose, Align and Message, so any one of them copied before
    // the failure would be seen in the target.
    auto source = std::make_shared<OkDialogVo>();
    source->ForceClose = true;
    source->Align = Functions::Valigns::Bottom;
    source->Message = String("new");
    auto target = std::make_shared<OkDialogVo>();
    target->Message = String("kept");
    // The box is kept in a local so that the target's callback can be compared with it after the
    // failed clone.
    auto callback = Tessil::Box(Delegate<void()>([] {}));
    target->OnOk = callback;
    // OnOk is the last of the four properties. A clone that wrote straight into the target field
    // by field would have replaced the other three before it threw; the checks below require all
    // four to be as they were.
    EXPECT_THROW(ObjectType::CloneObject(Value(source), Value(target)), Tessil::NotImplementedException);
    EXPECT_FALSE(target->ForceClose);
    EXPECT_EQ(target->Align, Functions::Valigns::Top);
    EXPECT_EQ(target->Message, String("kept"));
    EXPECT_EQ(target->OnOk, callback);

    // A target of another class is refused before anything else.
    EXPECT_THROW(ObjectType::CloneObject(Value(source), Value(std::make_shared<YesNoDialogVo>())),
                 Tessil::InvalidCastException);
}

// Distinctness is checked by pointer and equality by content, first for flat records and then for
// records that hold other records or lists.
TEST_F(ViewModelTest, RecordsOfPlainFieldsCloneIntoAnEqualDistinctRecord) {
    auto login = std::make_shared<LoginDialogVo>();
    login->NameText = String("bob");
    auto copy = ObjectType::CloneObject(Value(login)).ObjectAs<LoginDialogVo>();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, login);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(copy), Value(login)));
    // Into a given target: that very target is filled and returned.
    auto target = std::make_shared<LoginDialogVo>();
    // The source has no StatusText, so this old text must be replaced by null. Cloning into a
    // target overwrites fields with absent values too and does not merge.
    target->StatusText = String("old");
    EXPECT_EQ(ObjectType::CloneObject(Value(login), Value(target)).ObjectAs<LoginDialogVo>(), target);
    EXPECT_TRUE(target->StatusText.IsNull());
    EXPECT_EQ(target->NameText, String("bob"));

    // Nested model records are copied deep.
    auto battle = std::make_shared<BattleAssessmentVo>();
    battle->Match = std::make_shared<Model::BattleMatchInfo>();
    battle->Match->PlayerName = String("rival");
    battle->Match->Gold = 300;
    auto battleCopy = ObjectType::CloneObject(Value(battle)).ObjectAs<BattleAssessmentVo>();
    ASSERT_TRUE(battleCopy && battleCopy->Match);
    // A clone that shared the nested record would pass the content checks below, so the pointers
    // are compared first.
    EXPECT_NE(battleCopy->Match, battle->Match);
    EXPECT_EQ(battleCopy->Match->PlayerName, String("rival"));
    EXPECT_EQ(battleCopy->Match->Gold, 300);
    // Gold goes from 300 to 1 in the copy only. The records then differ, which shows both that the
    // original kept its 300 and that equality looks inside the nested record.
    battleCopy->Match->Gold = 1;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(battleCopy), Value(battle)));

    auto site = std::make_shared<SiteDialogVo>();
    site->Site = std::make_shared<QuestModel::SiteInfo>();
    // The nested record gets a list, so the equality check after the clone covers a list one level
    // down.
    site->Site->PreviewPets = {String("Pet_A")};
    auto siteCopy = ObjectType::CloneObject(Value(site)).ObjectAs<SiteDialogVo>();
    EXPECT_NE(siteCopy->Site, site->Site);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(siteCopy), Value(site)));
    // autoNew fills an absent nested record with a new one.
    auto empty = ObjectType::CloneObject(Value(std::make_shared<SiteDialogVo>()), Value(), true).ObjectAs<SiteDialogVo>();
    // The source's Site is absent, so the one found here was made during the clone.
    EXPECT_NE(empty->Site, nullptr);
}

TEST_F(ViewModelTest, CallbacksAreEqualWhenTheyRunOneMethodOnOneTarget) {
    auto answer = std::make_shared<Answer>();
    auto other = std::make_shared<Answer>();
    // The message is the same in every record made here, so OnOk alone decides the outcome of each
    // comparison.
    auto make = [](Action onOk) {
        auto vo = std::make_shared<OkDialogVo>();
        vo->Message = String("m");
        vo->OnOk = std::move(onOk);
        return Value(vo);
    };
    struct Case {
        const char* name;
        Value a, b;
        bool equal;
    };
    // The first row calls Bound twice and so compares two separate boxes; comparing box pointers
    // would wrongly give false. Cases with one side absent are listed in both orders where the
    // whole record is missing, since either operand may be the absent one.
    const Case cases[] = {
        {"one method, one target, made twice", make(Bound(answer, &Answer::Yes)), make(Bound(answer, &Answer::Yes)), true},
        {"another method", make(Bound(answer, &Answer::Yes)), make(Bound(answer, &Answer::No)), false},
        {"another target", make(Bound(answer, &Answer::Yes)), make(Bound(other, &Answer::Yes)), false},
        {"both absent", make(nullptr), make(nullptr), true},
        {"one absent", make(Bound(answer, &Answer::Yes)), make(nullptr), false},
        {"two absent records", Value(), Value(), true},
        {"a record and an absent one", make(nullptr), Value(), false},
        {"an absent one and a record", Value(), make(nullptr), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ObjectType::ObjectEquals(c.a, c.b), c.equal) << c.name;
    // A record of another class is an invalid cast.
    EXPECT_THROW(ClientModelFormatter::ObjectEquals<OkDialogVo>(make(nullptr), Value(std::make_shared<WinVo>())),
                 Tessil::InvalidCastException);
}

// One record is taken through both states of Obj. While absent it can be written and read; once it
// refers to a live object, writing fails in all three encodings. Cloning is refused even for a
// record whose Obj was never set.
TEST_F(ViewModelTest, FingerTipsWritesReadsClonesAndComparesAsItsSceneObjectAllows) {
    Platform::Engine engine;
    // The engine and the object stay in scope to the end, because Obj is read through IsAlive and
    // Lock and the last check still expects to reach the object.
    auto card = engine.CreateObject("PetCard");
    auto tips = std::make_shared<FingerTipsVo>();
    // Down is not the default direction; the comparison with a new record further down relies on
    // that.
    tips->Direction = Functions::FingerDir::Down;
    tips->OffsetX = 1.0f;
    tips->OffsetY = -1.0f;
    // Obj absent: written as the empty marker and read back absent.
    for (Encoding encoding : AllEncodings) {
        auto back = RoundTrip(Value(tips), encoding).ObjectAs<FingerTipsVo>();
        ASSERT_TRUE(back) << NameOf(encoding);
        EXPECT_EQ(back->Direction, Functions::FingerDir::Down);
        EXPECT_FALSE(back->Obj.IsAlive());
        EXPECT_EQ(back->OffsetY, -1.0f);
    }
    tips->Obj = card;
    for (Encoding encoding : AllEncodings)
        EXPECT_THROW(WriteIn(encoding, Value(tips)), Tessil::NotImplementedException) << NameOf(encoding);
    EXPECT_THROW(ReadJson<FingerTipsVo>(R"({"Direction":"Down","Obj":{"Name":"PetCard"}})"),
                 Tessil::NotImplementedException);
    EXPECT_THROW(ObjectType::CloneObject(Value(std::make_shared<FingerTipsVo>())), Tessil::NotImplementedException);

    // Obj is compared after Direction: equal directions reach it and fail.
    auto other = std::make_shared<FingerTipsVo>();
    // With different directions the answer is false before Obj is looked at. Setting Down on the
    // other record removes that early exit, and the same comparison then throws.
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(tips), Value(other)));
    other->Direction = Functions::FingerDir::Down;
    EXPECT_THROW(ObjectType::ObjectEquals(Value(tips), Value(other)), Tessil::NotImplementedException);

    // Exchange offers the object by reference and sets one field alone.
    auto obj = ObjectType::GetProperty(Value(tips), "Obj").ObjectAs<Tessil::Extensions::SceneObjectRef>();
    ASSERT_TRUE(obj);
    // The property value is a wrapper around the handle, and locking it leads back to the same
    // object.
    EXPECT_EQ(obj->Handle.Lock(), card);
    // Setting one property does not pass through the other fields, so it works even though this
    // record can be neither written nor cloned now. The last check confirms that Obj is untouched.
    ObjectType::SetProperty(Value(tips), "ReturnIndex", Value(int32_t{3}));
    EXPECT_EQ(tips->ReturnIndex, 3);
    EXPECT_EQ(tips->Obj.Lock(), card);
}

// Two failures are kept apart: a value of the wrong kind is an invalid cast, while no value at all
// is a null reference for fields that cannot be absent, such as an integer or a vector.
TEST_F(ViewModelTest, ExchangeRefusesValuesOfAnotherKind) {
    auto vo = std::make_shared<HotpotDetailVo>();
    const Value v(vo);
    EXPECT_THROW(ObjectType::SetProperty(v, "RankLV", Value("three")), Tessil::InvalidCastException);
    EXPECT_THROW(ObjectType::SetProperty(v, "RankLV", Value()), Tessil::NullReferenceException);
    EXPECT_THROW(ObjectType::SetProperty(v, "Pos", Value("here")), Tessil::InvalidCastException);
    EXPECT_THROW(ObjectType::SetProperty(v, "Pos", Value()), Tessil::NullReferenceException);
    // A vector is offered as three floats and taken back as such.
    ObjectType::SetProperty(v, "Pos", ObjectType::GetProperty(Value(std::make_shared<HotpotDetailVo>()), "Pos"));
    // The list is taken in order: 1 goes to x and 3 to z. The elements must be floats, hence the
    // explicit element class.
    ObjectType::SetProperty(v, "Pos", Value(Tessil::MakeList(Tessil::ClassOf<float>(), std::vector<float>{1, 2, 3})));
    EXPECT_EQ(vo->Pos.x, 1.0f);
    EXPECT_EQ(vo->Pos.z, 3.0f);
    auto ok = std::make_shared<OkDialogVo>();
    EXPECT_THROW(ObjectType::SetProperty(Value(ok), "OnOk", Value(int32_t{1})), Tessil::InvalidCastException);
    auto callback = Tessil::Box(Delegate<void()>([] {}));
    // The box is stored as it is. The same pointer is found in the field and comes back from
    // GetProperty.
    ObjectType::SetProperty(Value(ok), "OnOk", Value(callback));
    EXPECT_EQ(ok->OnOk, callback);
    EXPECT_EQ(ObjectType::GetProperty(Value(ok), "OnOk").ObjectAs<Tessil::BoxedDelegate<void()>>(), callback);
}

// A vector has no absent state, unlike a callback or scene object, so there is no content with
// which this record could be written or cloned.
TEST_F(ViewModelTest, ChestDetailNeitherReadsNorWritesNorClonesNorCompares) {
    auto vo = std::make_shared<ChestDetailVo>();
    vo->ChestType = Model::ChestTypes::Challenge;
    vo->OffSetPos = Platform::Vector3(2.9f, 0, 0);
    for (Encoding encoding : AllEncodings)
        EXPECT_THROW(WriteIn(encoding, Value(vo)), Tessil::NotImplementedException) << NameOf(encoding);
    // A record with its vectors left at their defaults refuses as well, so a zero vector is no
    // exception.
    EXPECT_THROW(WriteIn(Encoding::Json, Value(std::make_shared<HotpotDetailVo>())), Tessil::NotImplementedException);
    // No Pos node is no value, which a vector cannot take; a Pos node reaches
    // the engine family's reader.
    EXPECT_THROW(ReadJson<ChestDetailVo>("{}"), Tessil::NullReferenceException);
    EXPECT_THROW(ReadJson<ChestDetailVo>(R"({"Pos":{"x":1,"y":2,"z":3}})"), Tessil::NotImplementedException);
    auto target = std::make_shared<ChestDetailVo>();
    // The 7 and the zero offset mark the target as untouched: the source has 2.9 in OffSetPos.x,
    // which must not arrive when the clone fails.
    target->CharacterLevel = 7;
    EXPECT_THROW(ObjectType::CloneObject(Value(vo), Value(target)), Tessil::NotImplementedException);
    EXPECT_EQ(target->CharacterLevel, 7);
    EXPECT_EQ(target->OffSetPos.x, 0.0f);
    // Two present records get as far as the vectors and throw. Against an absent record the answer
    // is false without comparing any field, so no exception follows.
    EXPECT_THROW(ObjectType::ObjectEquals(Value(vo), Value(target)), Tessil::NotImplementedException);
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(vo), Value()));
}

TEST_F(ViewModelTest, LoseWinAndThePreviewListRoundTripAndCompare) {
    for (Encoding encoding : AllEncodings) {
        auto back = RoundTrip(Value(LoseVo::Cancel()), encoding).ObjectAs<LoseVo>();
        ASSERT_TRUE(back) << NameOf(encoding);
        // Reading makes a new record and does not return the shared one, although the content is
        // equal.
        EXPECT_NE(back, LoseVo::Cancel());
        EXPECT_TRUE(back->Cancelled);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(back), Value(LoseVo::Cancel())));

        auto preview = std::make_shared<SiteChestPreviewDialogVo>();
        preview->FoodType = Model::PetFoodType::Sushi;
        // The names are deliberately not in alphabetical order, so an encoding that sorted them
        // would fail.
        preview->Pets = {String("Pet_B"), String("Pet_A"), String("Pet_C")};
        auto list = RoundTrip(Value(preview), encoding).ObjectAs<SiteChestPreviewDialogVo>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->FoodType, Model::PetFoodType::Sushi);
        EXPECT_EQ(list->Pets, preview->Pets) << NameOf(encoding);
    }
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(LoseVo::Lose()), Value(LoseVo::Cancel())));
    // A newly made WinVo equals the shared one; equality does not need the same instance.
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(std::make_shared<WinVo>()), Value(WinVo::Empty())));
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(WinVo::Empty()), Value()));

    auto a = std::make_shared<SiteChestPreviewDialogVo>();
    a->Pets = {String("Pet_A"), String("Pet_B")};
    auto b = std::make_shared<SiteChestPreviewDialogVo>();
    // The same two names in reverse order make an unequal record, as position counts in the list.
    b->Pets = {String("Pet_B"), String("Pet_A")};
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
    auto copy = ObjectType::CloneObject(Value(a)).ObjectAs<SiteChestPreviewDialogVo>();
    // Adding to the copy must leave the original at two names, which shows that the list itself
    // was copied.
    copy->Pets.push_back(String("Pet_C"));
    EXPECT_EQ(a->Pets.size(), 2u);
    // A new record starts with an empty list of its own.
    EXPECT_TRUE(SiteChestPreviewDialogVo().Pets.empty());
}

// Fields are filled by property name, so the test needs no list of its own and follows the table.
TEST_F(ViewModelTest, RewardAssessmentKeepsItsTwentyValuesInEveryEncoding) {
    auto vo = std::make_shared<RewardAssessmentVo>();
    int32_t n = 0;
    // Each field gets n * 11 - 100 with n counting from 1: the first gets -89, the ninth -1, the
    // twentieth 120. No two are alike, so swapped fields would be noticed, and both signs are
    // covered.
    for (const auto& name : ObjectType::GetPropertyNames(Value(vo)))
        ObjectType::SetProperty(Value(vo), name, Value(int32_t{++n * 11 - 100}));
    ASSERT_EQ(n, 20);
    // HotpotMin is the first property and SSRCardMax the last, so these two values confirm both
    // ends of the order: 1 * 11 - 100 and 20 * 11 - 100.
    EXPECT_EQ(vo->HotpotMin, -89);
    EXPECT_EQ(vo->SSRCardMax, 120);
    for (Encoding encoding : AllEncodings) {
        auto back = RoundTrip(Value(vo), encoding).ObjectAs<RewardAssessmentVo>();
        ASSERT_TRUE(back) << NameOf(encoding);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(back), Value(vo))) << NameOf(encoding);
        // One field is compared directly, so the result does not rest on ObjectEquals alone.
        EXPECT_EQ(back->DiamondMax, vo->DiamondMax);
    }
    // The named form lists them in the table's order.
    const std::string json = VarnikModelTest::JsonOf(Value(vo));
    // Each search starts where the previous name was found. A name that stands earlier in the text
    // than its predecessor is not found, and the test fails. The quotes keep a name from matching
    // inside a longer one.
    std::size_t at = 0;
    for (const auto& name : ObjectType::GetPropertyNames(Value(vo))) {
        const std::size_t next = json.find("\"" + name + "\"", at);
        ASSERT_NE(next, std::string::npos) << name << " in " << json;
        at = next;
    }
    // Every field takes part in equality.
    auto copy = ObjectType::CloneObject(Value(vo)).ObjectAs<RewardAssessmentVo>();
    // A difference of one in a single field is enough to make the records unequal.
    copy->SRCardMin += 1;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(copy), Value(vo)));
}

// The functions are called with an explicit class instead of through ObjectType, which allows the
// class asked for and the class of the value to differ.
TEST_F(ViewModelTest, RecordFunctionsRefuseRecordsOfAnotherClass) {
    Tessil::JsonDataWriter w;
    EXPECT_THROW(ClientModelFormatter::Write<OkDialogVo>(w, Value(std::make_shared<YesNoDialogVo>())),
                 Tessil::InvalidCastException);
    EXPECT_THROW(ClientModelFormatter::Clone<LoginDialogVo>(Value(std::make_shared<WinVo>()), Value(), false),
                 Tessil::InvalidCastException);
    // An absent value has no class to check, so Write accepts it for any record class.
    EXPECT_NO_THROW(ClientModelFormatter::Write<OkDialogVo>(w, Value()));
    // Cloning nothing gives nothing when the last argument is false; with true, as in the next
    // line, it gives a new record.
    EXPECT_EQ(ClientModelFormatter::Clone<LoginDialogVo>(Value(), Value(), false).IsNone(), true);
    EXPECT_TRUE(ClientModelFormatter::Clone<LoginDialogVo>(Value(), Value(), true).ObjectAs<LoginDialogVo>());
}

}  // namespace
}  // namespace Varnik::ClientModel::Testing
