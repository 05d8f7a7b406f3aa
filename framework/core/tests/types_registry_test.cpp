/*
 * Exercises the type registry: lookups by alias, key and class, registration of families,
 * functions and asset implementations, and the property access, cloning, equality, enum parsing,
 * reading and writing that go through it. Tests based on the fixture have the test family
 * registered first; the plain ones work on descriptors, results and codecs, or initialise the
 * registry themselves. The registry is shared by the tests in a run, so what one registers can
 * still be there for the next, and new tests need keys of their own. Many checks compare messages
 * and parameter names exactly, so rewording an error means changing its test too.
 */
#include <gtest/gtest.h>

#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/core/tests/TestFamily.h"
#include "framework/core/types/Controller.h"
#include "framework/core/types/Results.h"

using namespace Tessil;
using namespace TessilTest;

namespace {

// SetUp runs before each test, so RegisterTestFamily has to accept being called again and again.
class Registry : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestFamily(); }
};

// Checks the parameter name that the error carries, not just that there was an error. Any
// exception other than ArgumentNullException leaves the helper uncaught and fails the calling
// test.
template <class F>
void ExpectArgNull(F f, const std::string& param) {
    try {
        f();
        FAIL() << "no error";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), param);
    }
}

// Turns an error into text, so that one comparison checks both its type and its message. If
// nothing is thrown the result is a marker that matches no expected message; an exception of
// another type passes through.
template <class E, class F>
std::string MessageOf(F f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "<no error>";
}

}  // namespace

namespace TessilTest {
// Classes that are never registered.
struct Unknown : Tessil::Object {
    TESSIL_CLASS(Unknown, Tessil::Object)
};
struct Plain : Tessil::Object {
    TESSIL_CLASS(Plain, Tessil::Object)
};
// Registered only inside the test that reads them.
#define TT_FIELDS_Late(F) F(int32_t, N, 0)
struct Late : Tessil::Object {
    TESSIL_RECORD(Late, Tessil::Object, TT_FIELDS_Late)
};
// Shares its field list with Late, so the same document can be read as either class and N comes
// out as 7 both ways.
struct LateToo : Tessil::Object {
    TESSIL_RECORD(LateToo, Tessil::Object, TT_FIELDS_Late)
};
}  // namespace TessilTest

TEST_F(Registry, BuiltInsAreFoundByAliasKeyAndClass) {
    auto byAlias = ObjectType::GetTypeInfo(String("int"));
    auto byKey = ObjectType::GetTypeInfo(String("Int32"));
    auto byClass = ObjectType::GetTypeInfo(&ClassOf<int32_t>());
    ASSERT_TRUE(byAlias);
    // Equal pointers: the alias, the key and the class lead to one and the same type info, not to
    // equal copies.
    EXPECT_EQ(byAlias, byKey);
    EXPECT_EQ(byAlias, byClass);
    EXPECT_EQ(byAlias->GetName(), "int");
    EXPECT_EQ(byAlias->FullName(), "Int32");
    auto boolean = ObjectType::GetTypeInfo(String("Boolean"));
    EXPECT_EQ(boolean->PlainName(), "Boolean");
    EXPECT_TRUE(boolean->FamilyName().IsNull());
    auto f = ObjectType::GetFamily(String("*System"));
    ASSERT_TRUE(f);
    // Pins the number of built-in types and the last one in order, so a built-in added to the
    // system family must be counted here.
    ASSERT_EQ(f->TypeInfos().size(), 14u);
    EXPECT_EQ(f->TypeInfos().back()->FullName(), "DController");
    EXPECT_EQ(ObjectType::GetTypeInfo(String("DController"))->Type(), &Controller::StaticClass());
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&Controller::StaticClass()), "DController");
    EXPECT_EQ(ObjectType::ResolveAssetDefinition(&TypeFamily::StaticClass()), "DTypeLibrary");
}

TEST_F(Registry, PlainAndFamilyNames) {
    // The plain name drops the marks in front of the key. The family name is the part before the
    // bar, but only if something follows it: "%%~Model.ktype|X" gives Model.ktype, while
    // "Model.ktype|" gives none.
    struct Case {
        const char* key;
        const char* plain;
        const char* family;  // null: none
    } cases[] = {
        {"%Test.ktype|Color", "Test.ktype|Color", "Test.ktype"},
        {"Boolean", "Boolean", nullptr},
        {"%%~Model.ktype|X", "Model.ktype|X", "Model.ktype"},
        {"Model.ktype|", "Model.ktype|", nullptr},
    };
    for (const auto& c : cases) {
        // The class is int for every row, because only the key matters to the names.
        ClassTypeInfo info(&ClassOf<int32_t>(), String(c.key), String());
        EXPECT_EQ(info.PlainName(), c.plain) << c.key;
        // A String made from a null pointer is the null String, which is what FamilyName returns
        // when there is no family.
        EXPECT_EQ(info.FamilyName(), String(c.family)) << c.key;
    }
}

TEST_F(Registry, KeyCodeSplitsAtTheFirstBar) {
    KeyCode two{String("a|b|c")};
    EXPECT_EQ(two.MainKey(), "a");
    // Only the first bar splits, so any later bar stays part of the element key.
    EXPECT_EQ(two.ElementKey(), "b|c");
    KeyCode one{String("abc")};
    EXPECT_EQ(one.MainKey(), "abc");
    EXPECT_EQ(one.ElementKey(), "");
    KeyCode none{String()};
    EXPECT_TRUE(none.IsEmpty());
    // An empty element adds no bar, while a null main key still leaves one in front of the
    // element.
    EXPECT_EQ(KeyCode::Combine(String("m"), String("")), "m");
    EXPECT_EQ(KeyCode::Combine(String(), String("e")), "|e");
    // A bar in the main key would not survive a round trip: "a|b" joined with "c" gives "a|b|c",
    // which splits again into "a" and "b|c".
    EXPECT_THROW(KeyCode(String("a|b"), String("c")), ArgumentException);
    EXPECT_TRUE(KeyCode::HasElement(String("x|y")));
    EXPECT_FALSE(KeyCode::HasElement(String("")));
}

TEST_F(Registry, SecondFamilyUnderOneKeyFailsAndLeavesTheFirst) {
    // Kept to show below that the lookup still returns the very same info after the failed
    // registration.
    auto before = ObjectType::GetTypeInfo(String("Test.ktype|Leaf"));
    auto dup = std::make_shared<TypeFamily>(String("Test.ktype"));
    // Uses a type key that is already taken as well, so a registration that stored its types
    // before noticing the clash would show up as a changed lookup.
    dup->RegisterRecord<Leaf>(String("Test.ktype|Leaf"));
    EXPECT_THROW(ObjectType::RegisterFamily(dup), ArgumentException);
    EXPECT_EQ(ObjectType::GetFamily(String("Test.ktype"))->TypeInfos().size(), 10u);
    EXPECT_EQ(ObjectType::GetTypeInfo(String("Test.ktype|Leaf")), before);
}

TEST_F(Registry, RegistrationArgumentChecks) {
    TypeFamily f(String("x"));
    ExpectArgNull([&] { f.RegisterClassType(nullptr, String("k"), String()); }, "type");
    ExpectArgNull([&] { f.RegisterEnumType(&ClassOf<Color>(), String(""), String()); }, "typeName");
    ExpectArgNull([&] { f.RegisterFunction(String(), FunctionInfo::EmptyDelegate); }, "name");
    ExpectArgNull([&] { f.RegisterFunction(String("n"), nullptr); }, "handler");
    // Braces are needed here: with parentheses around String() the line would declare a function
    // instead of creating a family.
    ExpectArgNull([&] { TypeFamily bad{String()}; }, "assetKey");
    ExpectArgNull([&] { ObjectType::RegisterFamily(nullptr); }, "family");
    ExpectArgNull(
        [&] {
            // All five functions are left empty, and the error names the reader.
            ObjectType::RegisterClassType(&Leaf::StaticClass(), String("k"), String(), {}, {}, {}, {}, {});
        },
        "reader");
    try {
        ObjectType::RegisterAssetImplement(String(""), &Leaf::StaticClass(), nullptr);
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "assetKey is emtpy.");
        EXPECT_EQ(e.ParamName(), "assetKey");
    }
    try {
        // The instance is a Circle while the class given is Leaf, so the two do not agree.
        ObjectType::RegisterAssetImplement(String("k"), &Leaf::StaticClass(), std::make_shared<Circle>());
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Instance type mismatch.");
        EXPECT_EQ(e.ParamName(), "instance");
    }
}

TEST_F(Registry, ClassAndEnumLookupsKeepTheirKinds) {
    EXPECT_FALSE(ObjectType::GetClassTypeInfo(String("%Test.ktype|Color")));
    EXPECT_TRUE(ObjectType::GetEnumTypeInfo(String("%Test.ktype|Color")));
    EXPECT_FALSE(ObjectType::GetEnumTypeInfo(String("Test.ktype|Leaf")));
    // Besides its type key, a class is also found by its qualified C++ name.
    EXPECT_TRUE(ObjectType::GetClassTypeInfo(String("TessilTest.Leaf")));
    // An unknown name gives none instead of an error. A known enum is created with number 0, and a
    // record as a new object.
    EXPECT_TRUE(ObjectType::CreateObject(String("nope")).IsNone());
    EXPECT_EQ(ObjectType::CreateObject(String("%Test.ktype|Color")).AsEnum().Number, 0);
    EXPECT_TRUE(ObjectType::CreateObject(String("Test.ktype|Leaf")).ObjectAs<Leaf>());
}

TEST_F(Registry, AssetImplementInstanceIsSharedButCreateIsNew) {
    // No instance is passed, so the registry has to provide one itself. Get returns the same one
    // each time, whereas Create makes another.
    ObjectType::RegisterAssetImplement(String("leaf-service"), &Leaf::StaticClass(), nullptr);
    auto a = ObjectType::GetAssetImplement<Leaf>(String("leaf-service"));
    auto b = ObjectType::GetAssetImplement<Leaf>(String("leaf-service"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    auto c = ObjectType::CreateAssetImplement<Leaf>(String("leaf-service"));
    EXPECT_NE(a, c);
    // A service registered as Leaf is also found when asked for by its base class Object, and
    // unregistering it as Leaf ends that too.
    EXPECT_TRUE(ObjectType::ContainsAssetImplement(String("leaf-service"), &Object::StaticClass()));
    ObjectType::UnregisterAssetImplement(String("leaf-service"), &Leaf::StaticClass());
    EXPECT_FALSE(ObjectType::ContainsAssetImplement(String("leaf-service"), &Object::StaticClass()));
}

TEST_F(Registry, FunctionsAreCalledByName) {
    ObjectType::RegisterFunction(String("Twice"), [](FunctionContext& c) {
        return Value(c.Value_.As<int32_t>() * 2);
    });
    FunctionContext ctx(String("k"), Value(21));
    // The handler takes its input from the context's value, so 21 comes back as 42.
    EXPECT_EQ(ObjectType::CallFunction(String("Twice"), &ctx).As<int32_t>(), 42);
    EXPECT_TRUE(ObjectType::CallFunction(String("Missing"), &ctx).IsNone());
    ExpectArgNull([&] { ObjectType::CallFunction(String("Twice"), nullptr); }, "context");
    // A name that is taken is refused, not replaced.
    EXPECT_THROW(ObjectType::RegisterFunction(String("Twice"), FunctionInfo::EmptyDelegate), ArgumentException);
}

TEST_F(Registry, EnumTextParsing) {
    const RuntimeClass& c = ClassOf<Color>();
    // Spaces around a name are dropped, but case counts, so "blue" is unknown. Unknown or empty
    // text gives 0, the same number as a member with value 0 would. Signed digits are taken as
    // they are, even if no member has that number.
    struct Case {
        const char* text;
        int64_t expected;
    } cases[] = {
        {"Blue", 2}, {" Green ", 1}, {"blue", 0}, {"", 0}, {"Purple", 0}, {"7", 7}, {"-1", -1}, {"+2", 2}, {"x1", 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(ObjectType::ParseEnumString(c, String(k.text)).AsEnum().Number, k.expected) << k.text;
    EXPECT_EQ(ObjectType::ParseEnumString(c, String()).AsEnum().Number, 0);
    // Names separated by commas are combined into one number.
    EXPECT_EQ(ObjectType::ParseEnumString(ClassOf<Flags>(), String("A, C")).AsEnum().Number, 5);
    // A number without a member is shown as its digits.
    EXPECT_EQ(c.EnumName(9), "9");
}

// Members are found by name alike in enums of a few members and of many
// (which are searched otherwise), on both sides of where the search changes.
TEST(EnumMembers, AreFoundByNameWhateverTheEnumsSize) {
    for (const int count : {1, 15, 16, 17, 40}) {
        std::string list;
        // For a count of 3 this gives "M0 = 0, M1 = 3, M2 = 6". Values are three times the index,
        // so a search that returned the position instead of the value would be caught from M1 on.
        for (int i = 0; i < count; ++i) list += (i ? ", M" : "M") + std::to_string(i) + " = " + std::to_string(i * 3);
        const RuntimeClass c = RuntimeClass::MakeEnum("Sized", "TessilTest", list);
        for (int i = 0; i < count; ++i) {
            const std::string name = "M" + std::to_string(i);
            const EnumMember* m = c.FindMember(name);
            ASSERT_TRUE(m) << name << " of " << count;
            EXPECT_EQ(m->Value, i * 3) << name << " of " << count;
            // Parsing trims the spaces around a name, but FindMember does not: "M0 " is among the
            // names it must not find.
            EXPECT_EQ(ObjectType::ParseEnumNumberOfText(c, " " + name + " "), i * 3) << name << " of " << count;
        }
        // Near misses: no text, a bare prefix, the wrong case, a trailing space, a number beyond
        // the largest enum and an unrelated letter.
        for (const char* absent : {"", "M", "m0", "M0 ", "M" "9999", "X"})
            EXPECT_EQ(c.FindMember(absent), nullptr) << absent << " of " << count;
        // With a single member M1 is unknown, and one unknown name makes the whole result 0.
        // Otherwise 0 and 3 combine to 3.
        EXPECT_EQ(ObjectType::ParseEnumNumberOfText(c, "M0, M1"), count > 1 ? 3 : 0) << count;
    }
}

// The log level is declared below the descriptors; its descriptor must still
// match the enum member for member, since levels travel as values.
TEST(LogLevelClass, MatchesTheEnumAndTravelsAsAValue) {
    const RuntimeClass& c = ClassOf<LogMessageType>();
    EXPECT_TRUE(c.IsEnum());
    EXPECT_EQ(c.Name(), "LogMessageType");
    EXPECT_EQ(c.QualifiedName(), "Tessil.LogMessageType");
    const std::pair<const char*, LogMessageType> members[] = {{"Debug", LogMessageType::Debug},
                                                              {"Info", LogMessageType::Info},
                                                              {"Warning", LogMessageType::Warning},
                                                              {"Error", LogMessageType::Error}};
    // Fails when the descriptor has more or fewer members than the list above, so a level added to
    // the descriptor belongs in that list too.
    ASSERT_EQ(c.EnumMembers().size(), std::size(members));
    for (const auto& [name, level] : members) {
        const EnumMember* m = c.FindMember(name);
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(m->Value, static_cast<int64_t>(level)) << name;
        EXPECT_EQ(c.EnumName(static_cast<int64_t>(level)), name);
    }
    const Value v(LogMessageType::Warning);
    EXPECT_EQ(v.AsEnum().Type, &c);
    EXPECT_EQ(v.AsEnum().Number, 2);
}

TEST_F(Registry, UnregisteredValuesFailWithTheirMessages) {
    BinaryDataWriter w;
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { ObjectType::WriteObject(w, Value(std::make_shared<Unknown>())); }),
              "Type formatter not found : TessilTest.Unknown.");
    // A controller is registered but has no functions: it is not found either.
    EXPECT_THROW(ObjectType::WriteObject(w, Value(std::make_shared<Controller>())), InvalidOperationException);

    // An envelope built by hand: a flag saying the value is not empty, then a type name. No body
    // follows, because reading stops at the unknown name.
    BinaryDataWriter body;
    body.WriteEmpty(false);
    body.WriteTypeName("Model.ktype|Nothing");
    auto bytes = body.ToBytes();
    BinaryDataReader r(bytes);
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { ObjectType::ReadObject(&r); }),
              "ReadObject failed, type name not found : Model.ktype|Nothing.");

    BinaryDataWriter ctl;
    ctl.WriteEmpty(false);
    ctl.WriteTypeName("DController");
    auto cbytes = ctl.ToBytes();
    BinaryDataReader cr(cbytes);
    String name;
    Value obj;
    bool isArray = true;
    EXPECT_FALSE(ObjectType::TryReadObject(&cr, name, obj, isArray));
    // Although the read fails, the name it met is still handed back, so a caller can tell which
    // type it was.
    EXPECT_EQ(name, "DController");
}

TEST_F(Registry, PropertiesByName) {
    auto e = MakeEverything();
    Value v(e);
    auto names = ObjectType::GetPropertyNames(v);
    // The count and the positions checked next follow the field order of Everything, so adding or
    // moving a field there changes them.
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "Flag");
    EXPECT_EQ(names[12], "Tint");
    EXPECT_EQ(names.back(), "Tints");
    EXPECT_EQ(ObjectType::GetProperty(v, EverythingFields::Int).As<int32_t>(), -7);
    EXPECT_TRUE(ObjectType::GetProperty(v, "NoSuchField").IsNone());
    // A boxed number has no properties: it gives an empty list and none, not an error.
    EXPECT_TRUE(ObjectType::GetPropertyNames(Value(5)).empty());
    EXPECT_TRUE(ObjectType::GetProperty(Value(5), "x").IsNone());

    ObjectType::SetProperty(v, "Int", Value(99));
    EXPECT_EQ(e->Int, 99);
    EXPECT_EQ(e->Long, -(int64_t{1} << 40));  // only the named field changes
    ObjectType::SetProperty(v, "Tint", Value(Color::Green));
    EXPECT_EQ(e->Tint, Color::Green);
    // Text can be absent, so none is accepted here and becomes the null String. The value fields
    // below refuse it.
    ObjectType::SetProperty(v, "Text", Value());
    EXPECT_TRUE(e->Text.IsNull());
    // A value of another kind is a cast error; none for a value field a null-reference error.
    EXPECT_THROW(ObjectType::SetProperty(v, "Int", Value(int64_t{1})), InvalidCastException);
    EXPECT_THROW(ObjectType::SetProperty(v, "Int", Value()), NullReferenceException);
    EXPECT_THROW(ObjectType::SetProperty(v, "When", Value()), NullReferenceException);
    ObjectType::SetProperty(v, "Tint", Value(int32_t{2}));  // an enum takes its integer
    EXPECT_EQ(e->Tint, Color::Blue);
    // Only a 32-bit integer stands in for the enum; the same 2 as a 64-bit one is refused, with no
    // narrowing.
    EXPECT_THROW(ObjectType::SetProperty(v, "Tint", Value(int64_t{2})), InvalidCastException);
    EXPECT_THROW(ObjectType::SetProperty(v, "Child", Value(std::make_shared<Circle>())), InvalidCastException);
    // A list property is read as a boxed list whose items are values. Setting it back turns the
    // items into the field's own vector type, with the added 8 at the end.
    auto list = ObjectType::GetProperty(v, "Numbers").AsList();
    ASSERT_EQ(list->Items.size(), 3u);
    list->Items.push_back(Value(8));
    ObjectType::SetProperty(v, "Numbers", Value(list));
    EXPECT_EQ(e->Numbers, (std::vector<int32_t>{5, -1, 0, 8}));
}

TEST_F(Registry, CloneAndEquality) {
    auto e = MakeEverything();
    auto copy = ObjectType::Clone(e);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, e);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(e), Value(copy)));
    EXPECT_NE(copy->Child, e->Child);          // nested records are fresh
    EXPECT_EQ(copy->Leaves[1], nullptr);       // none elements stay none without autoNew
    EXPECT_NE(copy->Outline, e->Outline);      // polymorphic values are cloned by their kind
    EXPECT_TRUE(std::dynamic_pointer_cast<Circle>(copy->Outline));

    // The empty target makes Clone create the record, and the last argument asks for default
    // records in place of null ones.
    auto withNew = ObjectType::Clone(e, std::shared_ptr<Everything>(), true);
    ASSERT_TRUE(withNew->Leaves[1]);
    EXPECT_EQ(withNew->Shapes[1], nullptr);  // polymorphic none stays none

    // Absent and empty text differ.
    copy->Child->Label = String();
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(e), Value(copy)));

    // NaN is never equal, not even to its own clone.
    auto nan = std::make_shared<Circle>();
    nan->Radius = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(nan), Value(ObjectType::Clone(nan))));

    // Values of different classes are never equal.
    auto sq = std::make_shared<Square>();
    auto ci = std::make_shared<Circle>();
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(sq), Value(ci)));
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(Color::Blue), Value(Color::Blue)));
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(5), Value(5)));
    // The kinds differ, so a 32-bit 5 and a 64-bit 5 are not equal; numbers are not converted for
    // the comparison.
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(5), Value(int64_t{5})));
}

TEST_F(Registry, CloneIntoTargetKeepsTheTargetObject) {
    auto e = MakeEverything();
    auto target = std::make_shared<Everything>();
    // Four numbers against the source's three, so that anything left over from the target would
    // show in the comparison.
    target->Numbers = {9, 9, 9, 9};
    auto* numbers = &target->Numbers;
    auto result = ObjectType::Clone(e, target);
    EXPECT_EQ(result, target);
    EXPECT_EQ(&result->Numbers, numbers);
    EXPECT_EQ(result->Numbers, e->Numbers);

    // Onto itself: nothing is lost.
    auto self = ObjectType::Clone(e, e);
    EXPECT_EQ(self, e);
    EXPECT_EQ(e->Leaves.size(), 2u);
    EXPECT_EQ(e->Numbers.size(), 3u);

    // None with autoNew gives a default record even when a target was given.
    auto fresh = ObjectType::CloneObject(Value(), Value(target), true);
    EXPECT_TRUE(fresh.IsNone());  // the registry gives none for a missing source
    using C = RecordCodec<Everything>;
    // Called directly, the codec does make a default record for a missing source when autoNew is
    // set, and it does not reuse the target. Without autoNew it gives none.
    auto made = C::CloneValue(Value(), Value(target), true).ObjectAs<Everything>();
    ASSERT_TRUE(made);
    EXPECT_NE(made, target);
    EXPECT_TRUE(C::CloneValue(Value(), Value(target), false).IsNone());
    EXPECT_THROW(C::CloneValue(Value(std::make_shared<Leaf>()), Value(), false), InvalidCastException);
}

TEST_F(Registry, CloneOfPrimitivesReturnsTheValueAndUnknownGivesNone) {
    EXPECT_EQ(ObjectType::CloneObject(Value(std::string("abc"))).As<std::string>(), "abc");
    EXPECT_EQ(ObjectType::CloneObject(Value(3.5)).As<double>(), 3.5);
    // Cloning an unregistered class gives none, while writing one throws.
    EXPECT_TRUE(ObjectType::CloneObject(Value(std::make_shared<Plain>())).IsNone());
}

TEST(Results, ErrorResultText) {
    // Empty and null text both print as nothing after their label.
    ErrorResult e(String("ChannelNotIdle"), String(""), String());
    EXPECT_EQ(e.ToString(), "Status:ChannelNotIdle Message: Location:");
    ErrorResult none;
    EXPECT_EQ(none.ToString(), "Status: Message: Location:");
    // When there is an exception its message is the whole text. Without one the usual three labels
    // are printed.
    LocalExceptionErrorResult local(InvalidOperationException("boom"));
    EXPECT_EQ(local.ToString(), "boom");
    LocalExceptionErrorResult empty;
    EXPECT_EQ(empty.ToString(), "Status: Message: Location:");
}

TEST(Results, FieldCodeSplitsAtTheLastDot) {
    FieldCode two{String("a.b.c")};
    EXPECT_EQ(two.MainName(), "a.b");
    EXPECT_EQ(two.FieldName(), "c");
    FieldCode trailing{String("a.")};
    EXPECT_EQ(trailing.FieldName(), "");
    // A trailing dot leaves the field name empty, and the text made from the code drops the dot
    // again.
    EXPECT_EQ(trailing.ToString(), "a");
    FieldCode none{String("abc")};
    EXPECT_EQ(none.MainName(), "abc");
}

TEST(Results, EmptyResultIsShared) {
    // This test does not use the fixture, so the built-in types have to be registered before the
    // lookup below.
    ObjectType::EnsureInitialized();
    auto info = ObjectType::GetClassTypeInfo(String("EmptyResult"));
    ASSERT_TRUE(info);
    // Calls the registered cloner itself. It is given a new EmptyResult but returns the shared
    // one, which the next line checks by pointer.
    auto copy = info->Cloner(Value(std::make_shared<EmptyResult>()), Value(), false);
    EXPECT_EQ(copy.ObjectAs<EmptyResult>(), EmptyResult::Empty());
    // Two separate objects count as equal, since an EmptyResult has nothing to tell them apart;
    // none is still different from both.
    EXPECT_TRUE(info->EqualChecker(Value(EmptyResult::Empty()), Value(std::make_shared<EmptyResult>())));
    EXPECT_FALSE(info->EqualChecker(Value(EmptyResult::Empty()), Value()));
}

TEST(Results, DescriptorCopyReplacesTargetFields) {
    auto src = std::make_shared<TypeInfoDescriptor>();
    src->Kind = String("k");
    auto f = std::make_shared<FieldDescriptor>();
    f->Name = String("A");
    src->Fields = {f, nullptr};
    auto target = std::make_shared<TypeInfoDescriptor>();
    // Longer than the source list, so a copy that appended or only overwrote the front would not
    // end up with two entries.
    target->Fields = {f, f, f};
    ObjectType::Clone(src, target);
    ASSERT_EQ(target->Fields.size(), 2u);
    EXPECT_EQ(target->Fields[1], nullptr);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(src), Value(target)));
    target->Fields.pop_back();
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(src), Value(target)));
}

TEST(Records, WireNamesCanDifferFromMemberNames) {
    auto r = std::make_shared<Renamed>();
    r->EffAtk_ = 7;
    EnumPropertyExchange names;
    RecordCodec<Renamed>::Exchange(*r, names);
    EXPECT_EQ(names.Names, (std::vector<std::string>{"_EffAtk", "Plain"}));
    EXPECT_STREQ(RenamedFields::EffAtk_, "_EffAtk");
    EXPECT_STREQ(RenamedFields::Plain, "Plain");
    // The lookup goes by wire name, so it is _EffAtk that finds the member EffAtk_.
    GetPropertyExchange get("_EffAtk");
    RecordCodec<Renamed>::Exchange(*r, get);
    EXPECT_EQ(get.Value_.As<int32_t>(), 7);
}

TEST_F(Registry, TypedReadWriteAndListEnvelopes) {
    auto leaf = std::make_shared<Leaf>();
    leaf->Number = 9;
    // Everything goes into one stream and is read back in the same order. A read that took too
    // many or too few bytes would upset the ones after it.
    BinaryDataWriter w;
    ObjectType::Write(w, leaf);
    ObjectType::Write(w, std::shared_ptr<Leaf>());
    std::vector<int32_t> numbers{5, 6};
    ObjectType::WriteObjects(w, &numbers);
    // A null list pointer is written as none, which differs from a list without items.
    ObjectType::WriteObjects<int32_t>(w, nullptr);
    std::vector<std::shared_ptr<Leaf>> leaves{leaf, nullptr};
    ObjectType::WriteObjects(w, &leaves);
    auto bytes = w.ToBytes();
    BinaryDataReader r(bytes);
    EXPECT_EQ(ObjectType::Read<Leaf>(&r)->Number, 9);
    EXPECT_EQ(ObjectType::Read<Leaf>(&r), nullptr);
    auto list = ObjectType::ReadObject(&r).AsList();
    ASSERT_EQ(list->Items.size(), 2u);
    EXPECT_EQ(list->Items[1].As<int32_t>(), 6);
    EXPECT_TRUE(ObjectType::ReadObject(&r).IsNone());
    auto records = ObjectType::ReadObject(&r).AsList();
    ASSERT_EQ(records->Items.size(), 2u);
    EXPECT_EQ(records->Items[0].ObjectAs<Leaf>()->Number, 9);
    // A null record inside a list keeps its place and comes back as none.
    EXPECT_TRUE(records->Items[1].IsNone());
}

// Reads find a type by its name as the registry has it at that moment: a name
// refused before its type was registered, and a name an alias took over
// later (ids are looked up before type keys), read as registered now.
TEST_F(Registry, ReadsFindTypesAsRegisteredAtTheTime) {
    const JsonValue doc = JsonValue::parse(R"({"@type":"LateTest.ktype|Late","N":7})");
    // Each call makes a new reader, so the same document is read from its start every time.
    const auto read = [&] {
        JsonDataReader reader(doc);
        return ObjectType::ReadObject(&reader);
    };
    const auto tryRead = [&] {
        JsonDataReader reader(doc);
        return ObjectType::TryReadObject(&reader);
    };
    // Must run before Late is registered. It also lets the registry miss the name once, so that a
    // remembered miss would make the reads after registration fail.
    EXPECT_EQ(MessageOf<InvalidOperationException>(read), "ReadObject failed, type name not found : LateTest.ktype|Late.");
    EXPECT_FALSE(tryRead());

    ObjectType::RegisterRecord<Late>(String("LateTest.ktype|Late"));
    ASSERT_TRUE(read().ObjectAs<Late>());
    EXPECT_EQ(read().ObjectAs<Late>()->N, 7);
    ASSERT_TRUE(tryRead());
    EXPECT_TRUE(tryRead().Object.ObjectAs<Late>());

    // The lambda ignores the id it is handed and registers LateToo with Late's type key as its
    // alias. The document still says Late, but as ids are looked up first it is now read as
    // LateToo.
    RegisterRecordWith<LateToo>(
        [](const RuntimeClass* type, const String& typeName, const String&, auto... functions) {
            ObjectType::RegisterClassType(type, typeName, String("LateTest.ktype|Late"), functions...);
        },
        String("LateTest.ktype|LateToo"));
    ASSERT_TRUE(read().ObjectAs<LateToo>());
    EXPECT_EQ(read().ObjectAs<LateToo>()->N, 7);
    EXPECT_TRUE(tryRead().Object.ObjectAs<LateToo>());
}

TEST_F(Registry, BoxedValueEqualityAndEnumSigns) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Boxed numbers follow another rule than record fields: here NaN equals NaN, while a Circle
    // whose radius is NaN is not equal to its clone.
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(nan), Value(nan)));
    // The two zeros differ in their bits, yet they compare as equal.
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(0.0f), Value(-0.0f)));
    // One sign is allowed at most, so this is not a number; it is no member name either and gives
    // 0.
    EXPECT_EQ(ObjectType::ParseEnumString(ClassOf<Color>(), String("+-1")).AsEnum().Number, 0);
    try {
        KeyCode bad(String("a|b"), String("c"));
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "mainKey");
    }
}
