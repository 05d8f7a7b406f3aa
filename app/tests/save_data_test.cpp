/*
 * Checks that SaveData keeps typed entries intact when it writes them as XML and reads them back,
 * through files, a content folder and a preference store. A small family of record types is
 * declared first and registered once per process, so that the tests have objects of their own to
 * store. Round trips fill a store, save it, load a second one and compare the two. The refusal
 * tests build objects or write XML by hand that must be turned down, and check the exception's
 * type or message. Each test has its own temporary folder and in-memory preferences, so the tests
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/SaveData.h"
#include "framework/core/base/IOException.h"
#include "framework/core/base/NestingGuard.h"
#include "framework/core/types/FamilyRegistration.h"
#include "framework/core/types/Record.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Paths.h"
#include "platform/services/Preferences.h"
#include "platform/services/testing/ServicesTestSupport.h"

namespace SaveTest {

inline constexpr const char* TessilNamespace = "SaveTest";

// The gap matters: Angry is 5 and not its position 1, so a mix-up of value and position would show
// in the round trip.
TESSIL_ENUM(Mood, Calm, Angry = 5)

#define ST_FIELDS_Round(F) \
    F(int32_t, Stars, 0)   \
    F(Tessil::String, Name)
class Round : public Tessil::Object {
    TESSIL_RECORD(Round, Tessil::Object, ST_FIELDS_Round)
};

// One field for each kind of member the record test covers: numbers, texts, a date, an enum, a
// nested record, lists and a value of any type. Missing is never set by the test, so that a null
// text can be told from a filled one.
#define ST_FIELDS_LevelRequest(F)                      \
    F(int32_t, LevelId, 0)                             \
    F(int64_t, Score, 0)                               \
    F(bool, Won, false)                                \
    F(uint8_t, Lives, 0)                               \
    F(float, Time, 0.0f)                               \
    F(double, Ratio, 0.0)                              \
    F(Tessil::String, Note)                            \
    F(Tessil::String, Missing)                         \
    F(Tessil::DateTime, When)                          \
    F(Mood, Feeling, Mood::Calm)                       \
    F(std::shared_ptr<Round>, Best)                    \
    F(std::vector<std::shared_ptr<Round>>, Rounds)     \
    F(std::vector<int32_t>, Counts)                    \
    F(std::vector<Tessil::String>, Words)              \
    F(Tessil::Value, Extra)
class LevelRequest : public Tessil::Object {
    TESSIL_RECORD(LevelRequest, Tessil::Object, ST_FIELDS_LevelRequest)
};

// Next takes a value of any type, so a Link can hold another Link. The nesting test builds its
// deep chain this way.
#define ST_FIELDS_Link(F) F(Tessil::Value, Next)
class Link : public Tessil::Object {
    TESSIL_RECORD(Link, Tessil::Object, ST_FIELDS_Link)
};

// A record class that no family registers.
#define ST_FIELDS_Stray(F) F(int32_t, N, 0)
// Used from both sides: storing one must throw, and a document that lists its type key must fail
// to load.
class Stray : public Tessil::Object {
    TESSIL_RECORD(Stray, Tessil::Object, ST_FIELDS_Stray)
};

// Each test's SetUp calls this, but the static's initialiser runs once per process, so the family
// is registered a single time.
void Register() {
    static const bool done = [] {
        const Tessil::FamilyEntry entries[] = {TESSIL_FAMILY_ENUM(Mood) TESSIL_FAMILY_RECORD(Round)
                                                   TESSIL_FAMILY_RECORD(LevelRequest) TESSIL_FAMILY_RECORD(Link)};
        // The name given here is the first half of the type keys in the documents, as in
        // SaveTest.ktype|Round.
        Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily("SaveTest.ktype", entries));
        return true;
    }();
    (void)done;
}

}  // namespace SaveTest

namespace Varnik::App {
namespace {

using Platform::Quaternion;
using Platform::Vector3;
using Platform::Services::FixedPaths;
using Platform::Services::MemoryPreferences;
using Platform::Services::Testing::TemporaryHome;
using Platform::Services::Testing::WriteWhole;
using Platform::Services::Testing::ReadWhole;
namespace fs = std::filesystem;

// The test framework builds a new fixture object for every test, so files and preferences written
// by one test are not seen by the next.
class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override { SaveTest::Register(); }

    std::string File(const std::string& name) const { return home.Path() + "/" + name; }
    // The document of a file with `body` between the root's tags.
    std::string Document(const std::string& body) const {
        // The xsi prefix has to be declared because the bodies use it in attribute names. The xsd
        // prefix occurs only inside attribute values, where XML itself asks for no declaration.
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SaveData "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" +
               body + "</SaveData>";
    }

    TemporaryHome home;
    MemoryPreferences prefs;
};

// A missing preference is no error: it gives a store with the default name and no entries. Saving
// that store still creates the preference.
TEST_F(SaveDataTest, AMissingPreferenceGivesAnEmptyStoreThatReadsBackEqual) {
    SaveData store = SaveData::LoadPrefs(prefs, "level");
    EXPECT_EQ(store.FileName(), "SavedData");
    EXPECT_EQ(store.Count(), 0u);
    store.SavePrefs(prefs);
    ASSERT_TRUE(prefs.HasKey("level"));
    SaveData again = SaveData::LoadPrefs(prefs, "level");
    EXPECT_EQ(again.FileName(), "SavedData");
    EXPECT_EQ(again.Count(), 0u);
    // Comparing the XML also catches differences that the name and the count would not show.
    EXPECT_EQ(again.ToXml(), store.ToXml());
}

// SavePrefs takes no key and writes under "level" whatever the store is called. The name X travels
// inside the document and comes back on loading.
TEST_F(SaveDataTest, SavePrefsAlwaysWritesTheLevelPreference) {
    SaveData store("X");
    store["a"] = 1;
    store.SavePrefs(prefs);
    EXPECT_TRUE(prefs.HasKey("level"));
    EXPECT_FALSE(prefs.HasKey("X"));
    SaveData back = SaveData::LoadPrefs(prefs, "level");
    EXPECT_EQ(back.FileName(), "X");
    EXPECT_EQ(back.GetValue<int32_t>("a"), 1);
}

// A None entry exists only in memory: HasKey and TryGetValue both report it, but saving leaves it
// out, so after a reload the key is gone.
TEST_F(SaveDataTest, ANoneValueIsPresentButNotWritten) {
    SaveData store;
    store["gone"] = nullptr;
    store["kept"] = "k";
    EXPECT_TRUE(store.HasKey("gone"));
    // Starts as 5 so that a read which succeeds without touching v would be noticed.
    SaveValue v = 5;
    EXPECT_TRUE(store.TryGetValue("gone", v));
    EXPECT_TRUE(v.IsNone());
    store.Save(File("s.uml"));
    auto back = SaveData::Load(File("s.uml"));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->HasKey("gone"));
    EXPECT_EQ(back->Keys(), std::vector<std::string>{"kept"});
}

// Stores six entries of five types and checks both the values and the type list, which must leave
// out bool and int.
TEST_F(SaveDataTest, ValuesRoundTripAndOnlyNonPrimitiveTypesAreListed) {
    SaveData store("Progress");
    store["text"] = "关卡 level <&> \"q\"";
    store["flag"] = true;
    store["int"] = int32_t{-42};
    store["vector"] = Vector3(1.5f, -2.25f, 0.1f);
    store["rotation"] = Quaternion(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    store["text2"] = "second text: listed once";
    store.Save(File("p.uml"));

    auto back = SaveData::Load(File("p.uml"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FileName(), "Progress");
    // The keys are compared as a list, so their order has to survive as well.
    EXPECT_EQ(back->Keys(), store.Keys());
    for (const auto& key : store.Keys()) EXPECT_EQ(back->Get(key), store.Get(key)) << key;
    EXPECT_EQ(back->GetValue<Vector3>("vector"), Vector3(1.5f, -2.25f, 0.1f));
    EXPECT_TRUE(back->GetValue<bool>("flag"));

    // The type list names the text, vector and rotation types, each once.
    const std::string xml = ReadWhole(File("p.uml"));
    // Cuts out the type list alone, so that type names elsewhere in the document cannot satisfy
    // the checks. The second argument is a length, hence the difference of the two positions.
    const std::string types = xml.substr(xml.find("<serializedTypes>"),
                                         xml.find("</serializedTypes>") - xml.find("<serializedTypes>"));
    EXPECT_NE(types.find("Tessil.String"), std::string::npos) << types;
    EXPECT_NE(types.find("Platform.Vector3"), std::string::npos) << types;
    EXPECT_NE(types.find("Platform.Quaternion"), std::string::npos) << types;
    std::size_t listed = 0;
    for (std::size_t at = types.find("<string>"); at != std::string::npos; at = types.find("<string>", at + 1)) ++listed;
    // Six entries give three names: the two texts share one, the vector and the rotation add one
    // each, and the flag and the integer add none.
    EXPECT_EQ(listed, 3u) << types;
}

// Uses values that a careless number format or plain XML escaping would change, and expects each
// one back exactly.
TEST_F(SaveDataTest, NumbersAndTextsSurviveExactly) {
    // The extremes need enough digits to be restored to the same bits, and infinity needs a
    // spelling that the reader understands.
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    const double doubles[] = {0.1, 1e300, -std::numeric_limits<double>::infinity()};
    // XML makes these hard: a parser turns a raw carriage return into a line feed, "]]>" may not
    // stand in plain text, and version 1.0 has no way to write control characters such as 0x01.
    // Empty and blank texts must not be dropped or trimmed.
    const char* texts[] = {"", " ", "\r\n", "a\rb\r\nc", "  padded  ", "\t", "a]]>b", "<![CDATA[x]]>", "\x01\x1f"};
    SaveData store;
    for (std::size_t i = 0; i < std::size(floats); ++i) store["f" + std::to_string(i)] = floats[i];
    for (std::size_t i = 0; i < std::size(doubles); ++i) store["d" + std::to_string(i)] = doubles[i];
    for (std::size_t i = 0; i < std::size(texts); ++i) store["t" + std::to_string(i)] = texts[i];
    // Kept apart from the array because NaN is not equal to itself; it is checked with isnan
    // instead.
    store["nan"] = std::numeric_limits<float>::quiet_NaN();
    store["long"] = std::numeric_limits<int64_t>::min();
    // The key holds characters that are special in XML, so keys need escaping just as values do.
    store["key with spaces & <marks>"] = 1;
    store.SavePrefs(prefs);
    SaveData back = SaveData::LoadPrefs(prefs, "level");
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        float f = 1;
        ASSERT_TRUE(back.TryGetValue("f" + std::to_string(i), f));
        // Minus zero equals zero in a comparison, so only the sign bit shows whether the sign was
        // kept.
        EXPECT_EQ(std::signbit(f), std::signbit(floats[i])) << i;
        EXPECT_EQ(f, floats[i]) << i;
    }
    for (std::size_t i = 0; i < std::size(doubles); ++i) EXPECT_EQ(back.GetValue<double>("d" + std::to_string(i)), doubles[i]);
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(back.GetValue<std::string>("t" + std::to_string(i)), texts[i]) << i;
    EXPECT_TRUE(std::isnan(back.GetValue<float>("nan")));
    EXPECT_EQ(back.GetValue<int64_t>("long"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(back.GetValue<int32_t>("key with spaces & <marks>"), 1);
}

// A typed read neither widens nor narrows: a 7 stored as 64 bits cannot be read as 32 bits, nor an
// integer as a double.
TEST_F(SaveDataTest, TypedReadsWantExactlyTheType) {
    SaveData store;
    store["long"] = int64_t{7};
    store["int"] = int32_t{7};
    int32_t i = 99;
    EXPECT_FALSE(store.TryGetValue("long", i));
    // A failed read resets the output to its default, here from 99 to 0, so callers cannot rely on
    // a fallback placed there beforehand.
    EXPECT_EQ(i, 0);
    int64_t l = 0;
    EXPECT_TRUE(store.TryGetValue("long", l));
    EXPECT_EQ(l, 7);
    double d = 1;
    EXPECT_FALSE(store.TryGetValue("int", d));
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(store.TryGetValue("absent", i));
    // GetValue throws where TryGetValue returns false, and its exception type tells a wrong type
    // from an absent key.
    EXPECT_THROW(store.GetValue<int32_t>("long"), Tessil::InvalidCastException);
    EXPECT_THROW(store.GetValue<int32_t>("absent"), Tessil::KeyNotFoundException);
    // The cast to const picks the reading form of the operator, which answers None for an absent
    // key and does not throw.
    EXPECT_TRUE(std::as_const(store)["absent"].IsNone());
}

// Fills the record so that each kind of member carries something that could get lost, then
// compares the copy as a whole and checks the delicate members singly.
TEST_F(SaveDataTest, RecordsRoundTripWithEveryMemberKind) {
    auto request = std::make_shared<SaveTest::LevelRequest>();
    request->LevelId = 1203;
    // 2 to the power of 40 is 1099511627776, too large for 32 bits, so a shortened number would be
    // noticed.
    request->Score = int64_t{1} << 40;
    request->Won = true;
    request->Lives = 3;
    request->Time = 61.25f;
    request->Ratio = 0.1;
    request->Note = Tessil::String("三星 three stars");
    // The kind is stored beside the ticks and has to return as Utc too.
    request->When = Tessil::DateTime(637134336000000000, Tessil::DateTimeKind::Utc);
    request->Feeling = SaveTest::Mood::Angry;
    request->Best = std::make_shared<SaveTest::Round>();
    request->Best->Stars = 3;
    // The null element must keep its place, so that the list still has two elements after loading.
    request->Rounds = {std::make_shared<SaveTest::Round>(), nullptr};
    // An empty text here and a null text in Words below: the two must stay different through the
    // XML.
    request->Rounds[0]->Name = Tessil::String("");
    request->Counts = {1, -2, 3};
    request->Words = {Tessil::String("a"), Tessil::String()};
    // The member accepts any type, so the document must also record that this -5 is a 16-bit
    // integer.
    request->Extra = Tessil::Value(int16_t{-5});

    SaveData store;
    store["level"] = request;
    store.SavePrefs(prefs);
    SaveData back = SaveData::LoadPrefs(prefs, "level");

    std::shared_ptr<SaveTest::LevelRequest> read;
    ASSERT_TRUE(back.TryGetValue("level", read));
    // Another object must come back; with the same pointer every comparison below would hold
    // without proving anything.
    ASSERT_NE(read, request);
    EXPECT_EQ(back.Get("level"), store.Get("level"));  // field by field
    EXPECT_EQ(read->Note, request->Note);
    EXPECT_TRUE(read->Missing.IsNull());
    EXPECT_EQ(read->When.Kind(), Tessil::DateTimeKind::Utc);
    EXPECT_EQ(read->Feeling, SaveTest::Mood::Angry);
    ASSERT_EQ(read->Rounds.size(), 2u);
    EXPECT_EQ(read->Rounds[1], nullptr);
    EXPECT_TRUE(read->Words[1].IsNull());
    EXPECT_EQ(read->Extra, Tessil::Value(int16_t{-5}));

    // The record's type key is listed; another record class reads as false.
    EXPECT_NE(prefs.GetString("level").find("<string>SaveTest.ktype|LevelRequest</string>"), std::string::npos);
    std::shared_ptr<SaveTest::Round> wrong;
    EXPECT_FALSE(back.TryGetValue("level", wrong));
}

// The refusal comes at the assignment and not at the save, and a refused assignment leaves no
// entry behind.
TEST_F(SaveDataTest, SceneComponentsAndUnregisteredObjectsAreRefused) {
    SaveData store;
    // Written as try and catch because the exact message is checked, not only the exception's
    // type.
    try {
        store["c"] = std::make_shared<Platform::Component>();
        FAIL() << "no error";
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot serialize classes derived from Component!");
    }
    EXPECT_THROW(store["s"] = std::make_shared<SaveTest::Stray>(), Tessil::InvalidOperationException);
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_FALSE(store.HasKey("s"));
}

// Replacing an entry may change its type but not its position: "a" is set again after "b" and
// still comes first. When a document repeats a key, the later value wins, here 2.
TEST_F(SaveDataTest, LaterEntriesReplaceEarlierOnesInPlace) {
    SaveData store;
    store["a"] = 1;
    store["b"] = 2;
    store["a"] = "one";
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b"}));
    const std::string xml = Document(
        "<serializedTypes/><serializedData>"
        "<DataContainer><key>k</key><value xsi:type=\"xsd:int\">1</value></DataContainer>"
        "<DataContainer><key>k</key><value xsi:type=\"xsd:int\">2</value></DataContainer>"
        "</serializedData>");
    SaveData read = SaveData::FromXml(xml, "test");
    EXPECT_EQ(read.GetValue<int32_t>("k"), 2);
    // The document gives no file name, so the default applies.
    EXPECT_EQ(read.FileName(), "SavedData");
}

// The extension decides, and its case counts. The copies have the same content as a.uml, which
// does load, so the content cannot be the cause of the refusal.
TEST_F(SaveDataTest, OnlyExistingUmlFilesLoad) {
    SaveData store;
    store["a"] = 1;
    store.Save(File("a.uml"));
    fs::copy_file(File("a.uml"), File("a.UML"));
    fs::copy_file(File("a.uml"), File("a.xml"));
    EXPECT_TRUE(SaveData::Load(File("a.uml")));
    EXPECT_FALSE(SaveData::Load(File("a.UML")));
    EXPECT_FALSE(SaveData::Load(File("a.xml")));
    EXPECT_FALSE(SaveData::Load(File("missing.uml")));
    // This path has ".uml" in the middle but does not end with it, and no such file exists.
    fs::create_directories(File("dir.uml"));
    EXPECT_FALSE(SaveData::Load(File("dir.uml/a")));
}

// The content folder is given without a trailing slash. Saving builds the file name from the
// store's name, so Slot1 becomes content/Slot1.uml, while loading takes the name with its
// extension.
TEST_F(SaveDataTest, StreamingAssetsJoinWithASlash) {
    FixedPaths paths(home.Path() + "/data", home.Path() + "/content");
    // Saving does not create the folder, as the last part of this test shows, so it has to exist
    // first.
    fs::create_directories(home.Path() + "/content");
    SaveData store("Slot1");
    store["a"] = 1;
    store.Save(paths);
    EXPECT_TRUE(fs::exists(home.Path() + "/content/Slot1.uml"));
    auto back = SaveData::LoadFromStreamingAssets(paths, "Slot1.uml");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetValue<int32_t>("a"), 1);
    // A folder that cannot be written names the file.
    FixedPaths missing(home.Path() + "/data", home.Path() + "/no-such-folder");
    try {
        store.Save(missing);
        FAIL() << "no error";
    } catch (const Tessil::IOException& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-folder/Slot1.uml"), std::string::npos) << e.what();
    }
}

// One document that must not load. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct BadDocument {
    const char* name;
    std::string body;       // between the root tags, or the whole text when `whole`
    const char* cause;      // part of the message
    bool whole = false;
};

// Joins the fixture's folder and document helpers with the parameter, so each bad document runs as
// a test of its own.
class UnreadableDocuments : public SaveDataTest, public ::testing::WithParamInterface<BadDocument> {};

// The message has to name the full path and the cause, so that a damaged save can be found and
// understood from the error alone.
TEST_P(UnreadableDocuments, RaiseADataExceptionNamingTheFileAndTheCause) {
    const BadDocument& c = GetParam();
    // Cases that break the prologue or the root bring their whole text; the others supply only
    // what goes between valid root tags.
    WriteWhole(File("bad.uml"), c.whole ? c.body : Document(c.body));
    try {
        SaveData::Load(File("bad.uml"));
        FAIL() << "no error";
    } catch (const Tessil::DataException& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("file '" + File("bad.uml") + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    }
}

// A valid entry, so the case that uses it can fail only because the type list is absent.
const std::string IntEntry = "<DataContainer><key>k</key><value xsi:type=\"xsd:int\">1</value></DataContainer>";

// Each case breaks one rule in an otherwise plausible document. For example, 2147483648 is one
// more than the largest 32-bit integer, "1,5" is no integer, and a Vector3 value is refused when
// the type list is empty. Record members are strict too: an unknown name fails, and so does a long
// where Stars is a 32-bit integer. The function at the end makes the case names visible in the
// test output.
INSTANTIATE_TEST_SUITE_P(
    Documents, UnreadableDocuments,
    ::testing::Values(
        BadDocument{"NotWellFormed", "<SaveData><serializedTypes>", "not a well-formed document", true},
        BadDocument{"Doctype",
                    "<?xml version=\"1.0\"?><!DOCTYPE SaveData [<!ENTITY e \"x\">]><SaveData><serializedTypes/>"
                    "</SaveData>",
                    "DTD", true},
        BadDocument{"OtherRoot", "<?xml version=\"1.0\"?><Other/>", "not 'SaveData'", true},
        BadDocument{"NoTypeList", "<serializedData>" + IntEntry + "</serializedData>", "no serializedTypes"},
        BadDocument{"UnknownType", "<serializedTypes><string>System.Diagnostics.Process, System</string>"
                                   "</serializedTypes>",
                    "'System.Diagnostics.Process, System' cannot be resolved"},
        BadDocument{"UnregisteredRecord", "<serializedTypes><string>SaveTest.ktype|Stray</string></serializedTypes>",
                    "cannot be resolved"},
        BadDocument{"ValueTypeNotListed",
                    "<serializedTypes/><serializedData><DataContainer><key>v</key><value xsi:type=\"Vector3\">"
                    "<x>1</x><y>2</y><z>3</z></value></DataContainer></serializedData>",
                    "'Vector3' is not in the type list"},
        BadDocument{"BadNumber",
                    "<serializedTypes/><serializedData><DataContainer><key>n</key><value xsi:type=\"xsd:int\">"
                    "1,5</value></DataContainer></serializedData>",
                    "entry 'n'"},
        BadDocument{"IntOutOfRange",
                    "<serializedTypes/><serializedData><DataContainer><key>n</key><value xsi:type=\"xsd:int\">"
                    "2147483648</value></DataContainer></serializedData>",
                    "no 32-bit integer"},
        BadDocument{"NoKey",
                    "<serializedTypes/><serializedData><DataContainer><value xsi:type=\"xsd:int\">1</value>"
                    "</DataContainer></serializedData>",
                    "has no key"},
        BadDocument{"UnknownMember",
                    "<serializedTypes><string>SaveTest.ktype|Round</string></serializedTypes><serializedData>"
                    "<DataContainer><key>r</key><value xsi:type=\"SaveTest.ktype|Round\"><Stars xsi:type=\"xsd:int\">"
                    "1</Stars><Evil xsi:type=\"xsd:int\">1</Evil></value></DataContainer></serializedData>",
                    "no member 'Evil'"},
        BadDocument{"MemberOfAnotherKind",
                    "<serializedTypes><string>SaveTest.ktype|Round</string></serializedTypes><serializedData>"
                    "<DataContainer><key>r</key><value xsi:type=\"SaveTest.ktype|Round\"><Stars xsi:type=\"xsd:long\">"
                    "1</Stars></value></DataContainer></serializedData>",
                    "'Stars'"},
        BadDocument{"VectorWithoutZ",
                    "<serializedTypes><string>Platform.Vector3</string></serializedTypes><serializedData>"
                    "<DataContainer><key>v</key><value xsi:type=\"Vector3\"><x>1</x><y>2</y></value>"
                    "</DataContainer></serializedData>",
                    "z is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDataTest, NestingIsBounded) {
    // Records inside records through a member of any type: writing refuses a
    // chain deeper than the guard, and so does reading a crafted one.
    auto head = std::make_shared<SaveTest::Link>();
    // Marks the tail of the chain while head keeps hold of its start.
    auto at = head;
    // Adds MaxDepth + 5 links below the head, which is clearly past the limit and so does not
    // depend on whether the limit itself is still allowed.
    for (int i = 0; i < Tessil::NestingGuard::MaxDepth + 5; ++i) {
        auto next = std::make_shared<SaveTest::Link>();
        at->Next = Tessil::Value(next);
        at = next;
    }
    SaveData store;
    // Storing the chain is accepted; the depth is noticed only when it is written.
    store["chain"] = head;
    EXPECT_THROW(store.SavePrefs(prefs), Tessil::DataException);
    // The failed save must not leave half a document in the preferences.
    EXPECT_FALSE(prefs.HasKey("level"));

    std::string value;
    // All the opening tags come first and then as many closing ones, which gives well-formed XML
    // nested just as deep. Only the depth can be the reason for the refusal.
    for (int i = 0; i < Tessil::NestingGuard::MaxDepth + 5; ++i) value += "<Next xsi:type=\"SaveTest.ktype|Link\">";
    for (int i = 0; i < Tessil::NestingGuard::MaxDepth + 5; ++i) value += "</Next>";
    const std::string xml = Document(
        "<serializedTypes><string>SaveTest.ktype|Link</string></serializedTypes><serializedData><DataContainer>"
        "<key>chain</key><value xsi:type=\"SaveTest.ktype|Link\">" +
        value + "</value></DataContainer></serializedData>");
    EXPECT_THROW(SaveData::FromXml(xml, "test"), Tessil::DataException);
}

// Covers three limits: bytes in a file, bytes in a preference text, and the number of entries, the
// last both in memory and in a document.
TEST_F(SaveDataTest, SizeAndEntryCaps) {
    // A file over the cap is refused before it is parsed.
    {
        // The inner block closes the stream at its end, so the whole file is on disk before Load
        // opens it.
        std::ofstream out(File("big.uml"), std::ios::binary);
        out << Document("<serializedTypes/>");
        // Spaces after the root element are legal XML, so the document stays readable and only its
        // size is wrong. The padding alone equals the cap, and the document before it takes the
        // file over.
        out << std::string(SaveData::MaxFileBytes, ' ');
    }
    try {
        SaveData::Load(File("big.uml"));
        FAIL() << "no error";
    } catch (const Tessil::DataException& e) {
        EXPECT_NE(std::string(e.what()).find(File("big.uml")), std::string::npos) << e.what();
    }

    // A preference text over the cap, from a store that keeps any size.
    struct UncheckedPreferences final : Platform::Services::PreferenceStore {
        // Nothing has to be kept beyond the test, so committing does nothing.
        void Commit(const Platform::Services::PreferenceValues&) override {}
    } unchecked;
    // The leading "<" makes the text one byte longer than the cap.
    unchecked.SetString("huge", "<" + std::string(SaveData::MaxPreferenceBytes, 'x'));
    EXPECT_THROW(SaveData::LoadPrefs(unchecked, "huge"), Tessil::DataException);

    // Too many entries, in a store and in a document.
    SaveData store;
    // None entries count towards the cap although they are never written.
    for (std::size_t i = 0; i < SaveData::MaxEntries; ++i) store.Set(std::to_string(i), nullptr);
    // The store is now full, so a new key is refused.
    EXPECT_THROW(store["one more"] = 1, Tessil::InvalidOperationException);
    store["0"] = 1;  // replacing stays possible
    std::string entries;
    // The loop includes MaxEntries itself and so writes one entry too many. All of them share the
    // key "k", so the cap has to count the entries read and not the different keys.
    for (std::size_t i = 0; i <= SaveData::MaxEntries; ++i) entries += "<DataContainer><key>k</key></DataContainer>";
    try {
        SaveData::FromXml(Document("<serializedTypes/><serializedData>" + entries + "</serializedData>"), "test");
        FAIL() << "no error";
    } catch (const Tessil::DataException& e) {
        EXPECT_NE(std::string(e.what()).find("more than"), std::string::npos) << e.what();
    }
}

// A number under the key is treated like a missing preference: the result is an empty store and no
// exception.
TEST_F(SaveDataTest, ANonTextPreferenceReadsAsAnEmptyStore) {
    prefs.SetInt("level", 3);
    EXPECT_EQ(SaveData::LoadPrefs(prefs, "level").Count(), 0u);
}

}  // namespace
}  // namespace Varnik::App
