// The generic record machinery: lenient field reading, lists, absent records,
// paths, writing and cloning, on a record that uses every field kind.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "config/AbilityLevelUpInfo.h"
#include "config/InfoEnums.h"
#include "config/XmlRecord.h"
#include "config/tests/ConfigTestSupport.h"

namespace Varnik::Infos::Testing {

// One list drives reading, writing, cloning and comparing: each F gives type, name and default. An
// empty default means an empty list or a null record. Count 7, Visible true and Title "untitled"
// differ from the types' own zero values, so a test can tell a default from a plain zero. The
// order here is the order of the written elements. A type containing a top-level comma would be
// split into two macro arguments.
#define TEST_INFO_FIELDS_SampleInfo(F)                              \
    F(Tessil::String, Key, "")                                      \
    F(int32_t, Count, 7)                                            \
    F(float, Scale, 2.5f)                                           \
    F(bool, Enabled, false)                                         \
    F(bool, Visible, true)                                          \
    F(Tessil::String, Title, "untitled")                            \
    F(DishTypes, Dish, DishTypes::Line)                             \
    F(std::vector<Tessil::String>, Names, )                         \
    F(std::vector<int32_t>, Numbers, )                              \
    F(std::vector<bool>, Flags, )                                   \
    F(std::vector<PopStyles>, Styles, )                             \
    F(std::shared_ptr<AbilityLevelUpItem>, Item, )                  \
    F(std::vector<std::shared_ptr<AbilityLevelUpItem>>, Items, )

// The macro turns the field list into members and into static functions carrying the class name,
// such as XmlReadSampleInfo, XmlWriteSampleInfo, CloneSampleInfo and their Array forms.
class SampleInfo : public Tessil::Object {
    VARNIK_XML_RECORD(SampleInfo, Tessil::Object, TEST_INFO_FIELDS_SampleInfo)
};

using Codec = XmlRecordCodec<SampleInfo>;

// Wraps body in a SampleInfo element and reads it under the path "Sample.s". The document goes out
// through doc so that the caller decides how long it lives; pugixml nodes are mere handles into
// it. The body is inserted as raw XML.
std::shared_ptr<SampleInfo> ReadSample(const std::string& body, std::shared_ptr<pugi::xml_document>& doc) {
    doc = Parse("<SampleInfo>" + body + "</SampleInfo>");
    return SampleInfo::XmlReadSampleInfo(doc->document_element(), nullptr, "Sample.s");
}

TEST(XmlRecordTest, MissingFieldsTakeTheirDefaults) {
    std::shared_ptr<pugi::xml_document> doc;
    auto r = ReadSample("", doc);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Key, "");
    EXPECT_EQ(r->Count, 7);
    EXPECT_EQ(r->Scale, 2.5f);
    EXPECT_FALSE(r->Enabled);
    EXPECT_TRUE(r->Visible);
    EXPECT_EQ(r->Title, "untitled");
    EXPECT_EQ(r->Dish, DishTypes::Line);
    EXPECT_TRUE(r->Names.empty());
    EXPECT_TRUE(r->Styles.empty());
    EXPECT_EQ(r->Item, nullptr);
    EXPECT_TRUE(r->Items.empty());
    EXPECT_EQ(r->PathName, "Sample.s");
}

// One row of the scalar table: Element names both the XML element and the field to print, Text is
// its raw content.
struct ScalarCase {
    const char* Element;
    const char* Text;
    const char* Expected;  // the field after reading, as the test prints it
};

// Turns a field into text so that one table can cover several types. Brackets around Title make
// leading and trailing blanks visible, and %g prints 1e2 as 100. An unknown field name gives "?",
// which no row expects, so a mistyped row fails.
std::string Printed(const SampleInfo& r, const std::string& field) {
    if (field == "Count") return std::to_string(r.Count);
    if (field == "Scale") {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(r.Scale));
        return buf;
    }
    if (field == "Enabled") return r.Enabled ? "true" : "false";
    if (field == "Visible") return r.Visible ? "true" : "false";
    if (field == "Title") return "[" + r.Title.str() + "]";
    return "?";
}

// Floats allow blanks, a sign and an exponent, and drop commas, so "1,5" becomes 15 and not 1.5. A
// second point, or a value beyond the float range such as 1e99, gives the default 2.5. An empty
// Title counts as missing, while blanks around text are kept.
TEST(XmlRecordTest, ScalarTextsReadInvariantlyOrFallBackToTheDefault) {
    // Integers allow surrounding blanks and a leading sign. A fraction, a comma, trailing letters,
    // a blank after the sign or a value past 2147483647 gives the default 7. Booleans accept true
    // and false in any of the cases listed; digits are not accepted, so "1" leaves Enabled false
    // and "0" leaves Visible true.
    const ScalarCase cases[] = {
        {"Count", " 12 ", "12"},        {"Count", "12a", "7"},       {"Count", "1.5", "7"},
        {"Count", "", "7"},             {"Count", "-3", "-3"},       {"Count", "+4", "4"},
        {"Count", "1,5", "7"},          {"Count", "2147483647", "2147483647"},
        {"Count", "2147483648", "7"},   {"Count", "- 3", "7"},
        {"Scale", "0.5", "0.5"},        {"Scale", "1e2", "100"},     {"Scale", "1,5", "15"},
        {"Scale", " -0.25 ", "-0.25"},  {"Scale", "1E-1", "0.1"},    {"Scale", "abc", "2.5"},
        {"Scale", "", "2.5"},           {"Scale", "1.5.2", "2.5"},    {"Scale", "1e99", "2.5"},
        {"Enabled", "TRUE", "true"},    {"Enabled", " True ", "true"}, {"Enabled", "1", "false"},
        {"Enabled", "yes", "false"},    {"Visible", "false", "false"}, {"Visible", "0", "true"},
        {"Title", "", "[untitled]"},    {"Title", " a b ", "[ a b ]"},
    };
    for (const auto& c : cases) {
        std::shared_ptr<pugi::xml_document> doc;
        std::string field = c.Element;
        auto r = ReadSample("<" + field + ">" + c.Text + "</" + field + ">", doc);
        EXPECT_EQ(Printed(*r, field), c.Expected) << field << " = \"" << c.Text << "\"";
    }
}

TEST(XmlRecordTest, NumbersDoNotDependOnTheLocale) {
    // With a null argument setlocale only queries. The result is copied into a string because a
    // later setlocale call may overwrite the buffer it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A locale that writes decimal commas when the machine has one.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "C");
    std::shared_ptr<pugi::xml_document> doc;
    // Under a decimal comma, a locale-bound parser would stop at the point and read 0.5 as 0.
    auto r = ReadSample("<Scale>0.5</Scale><Count>3</Count>", doc);
    EXPECT_EQ(r->Scale, 0.5f);
    EXPECT_EQ(r->Count, 3);

    pugi::xml_document out;
    auto e = out.append_child("SampleInfo");
    SampleInfo::XmlWriteSampleInfo(e, r);
    // Writing needs the same independence: "0,5" would be read back as 5, since commas are
    // dropped.
    EXPECT_STREQ(e.child("Scale").text().get(), "0.5");
    // The locale belongs to the whole process, so it has to be put back for later tests. The
    // checks above are EXPECT and not ASSERT, so a failed one still reaches this line.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(XmlRecordTest, OnlyTheFirstElementOfAFieldCounts) {
    std::shared_ptr<pugi::xml_document> doc;
    // Other is unknown and skipped, the second Count is ignored, and count does not match because
    // names are case-sensitive.
    auto r = ReadSample("<Other>1</Other><Count>1</Count><Count>2</Count><count>3</count>", doc);
    EXPECT_EQ(r->Count, 1);
    // A processing instruction of the field's name is no field element.
    r = ReadSample("<?Count 5?><Count>6</Count>", doc);
    EXPECT_EQ(r->Count, 6);
}

TEST(XmlRecordTest, TextContentIncludesDescendantsAndEntities) {
    std::shared_ptr<pugi::xml_document> doc;
    // Text is joined in document order across nested elements: "a", then "&" from inside b, then
    // "c" and the character for &#x4E00;.
    auto r = ReadSample("<Title>a<b>&amp;</b>c&#x4E00;</Title>", doc);
    EXPECT_EQ(r->Title, "a&c一");
}

TEST(XmlRecordTest, ListsHaveOneEntryPerChildNode) {
    std::shared_ptr<pugi::xml_document> doc;
    // Entry names such as x do not matter. A comment takes a slot as an entry without text, and
    // unreadable entries fall back to the element type's zero value, not to a default of the
    // field: both the comment and the text "x" give 0 in Numbers.
    auto r = ReadSample(
        "<Names><String>a</String><!-- note --><x>c</x></Names>"
        "<Numbers><Int32>1</Int32><!-- note --><Int32>x</Int32></Numbers>"
        "<Flags><B>true</B><!-- note --></Flags>",
        doc);
    EXPECT_EQ(r->Names, (std::vector<Tessil::String>{"a", "", "c"}));
    EXPECT_EQ(r->Numbers, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(r->Flags, (std::vector<bool>{true, false}));
}

TEST(XmlRecordTest, RecordListsKeepNullEntriesAndNestedPaths) {
    std::shared_ptr<pugi::xml_document> doc;
    // Six child nodes make six slots: A, e, the comment, x:e, the marked B, and C. Four of them
    // are null, and none is dropped.
    auto r = ReadSample(
        "<Item><CardCount>4</CardCount></Item>"
        "<Items><A><Silver>1</Silver></A><e/><!-- c --><x:e/><B n=\"e\"/><C><Silver>3</Silver></C></Items>",
        doc);
    ASSERT_TRUE(r->Item);
    EXPECT_EQ(r->Item->CardCount, 4);
    // A single nested record appends just the field name; list entries add their index as well.
    EXPECT_EQ(r->Item->PathName, "Sample.s.Item");
    ASSERT_EQ(r->Items.size(), 6u);
    EXPECT_EQ(r->Items[0]->Silver, 1);
    EXPECT_EQ(r->Items[0]->PathName, "Sample.s.Items.0");
    EXPECT_EQ(r->Items[1], nullptr);
    EXPECT_EQ(r->Items[2], nullptr);  // a comment
    EXPECT_EQ(r->Items[3], nullptr);  // local name "e"
    EXPECT_EQ(r->Items[4], nullptr);  // an absent record
    // The index counts the null slots before it, so the second real record is at 5, not 1.
    EXPECT_EQ(r->Items[5]->PathName, "Sample.s.Items.5");
}

TEST(XmlRecordTest, AbsentRecordGivesTheDefaultHandedIn) {
    auto doc = Parse("<SampleInfo n=\"e\"><Count>1</Count></SampleInfo>");
    auto dft = std::make_shared<SampleInfo>();
    // Returns the same pointer it was given. The Count inside the marked element is not read into
    // it.
    EXPECT_EQ(SampleInfo::XmlReadSampleInfo(doc->document_element(), dft, "p"), dft);
    EXPECT_EQ(SampleInfo::XmlReadSampleInfo(pugi::xml_node(), dft, "p"), dft);

    std::shared_ptr<pugi::xml_document> holder;
    // A nested record field has no default here, so the mark makes it null even though the element
    // has children.
    auto r = ReadSample("<Item n=\"e\"><CardCount>4</CardCount></Item>", holder);
    EXPECT_EQ(r->Item, nullptr);
}

// A record in which each field differs from its default, so that a field lost in writing, reading
// or cloning shows up as an inequality. Each call builds new nested records, so two results share
// nothing.
std::shared_ptr<SampleInfo> FilledSample() {
    auto r = std::make_shared<SampleInfo>();
    // These characters have to be escaped in XML and restored on reading.
    r->Key = "k<&>";
    // The smallest int32_t is built by subtraction because 2147483648 does not fit an int as a
    // literal before the minus is applied.
    r->Count = -2147483647 - 1;
    // 0.1f has no exact binary form, so the written text needs enough digits to give back the same
    // float.
    r->Scale = 0.1f;
    r->Enabled = true;
    r->Visible = false;
    r->Title = "标题";
    r->Dish = DishTypes::Around;
    r->Names = {"a", "", "c"};
    r->Numbers = {3, -4};
    r->Flags = {false, true};
    r->Styles = {PopStyles::Food, PopStyles::Custom};
    r->Item = std::make_shared<AbilityLevelUpItem>();
    r->Item->Silver = 9;
    auto second = std::make_shared<AbilityLevelUpItem>();
    second->CardCount = 5;
    r->Items = {nullptr, second};
    return r;
}

TEST(XmlRecordTest, WrittenRecordReadsBackEqual) {
    auto r = FilledSample();
    pugi::xml_document out;
    auto e = out.append_child("SampleInfo");
    SampleInfo::XmlWriteSampleInfo(e, r);

    // Fields in declaration order, nothing for the path.
    std::vector<std::string> names;
    // Walks all child nodes, so an extra element, such as one for the path, would fail the
    // comparison too.
    for (auto c = e.first_child(); c; c = c.next_sibling()) names.push_back(c.name());
    EXPECT_EQ(names, (std::vector<std::string>{"Key", "Count", "Scale", "Enabled", "Visible", "Title", "Dish", "Names",
                                               "Numbers", "Flags", "Styles", "Item", "Items"}));
    // Booleans are written with a capital letter, which the reader accepts because it ignores
    // case.
    EXPECT_STREQ(e.child("Enabled").text().get(), "True");
    EXPECT_STREQ(e.child("Styles").first_child().name(), "PopStyles");
    EXPECT_STREQ(e.child("Items").first_child().name(), "e");
    EXPECT_STREQ(e.child("Items").last_child().name(), "AbilityLevelUpItem");

    auto back = SampleInfo::XmlReadSampleInfo(e, nullptr, "Back");
    // The source has no path and the record read back has "Back", so this also depends on Equals
    // leaving the path out.
    EXPECT_TRUE(Codec::Equals(r.get(), back.get()));
    EXPECT_EQ(back->PathName, "Back");
}

TEST(XmlRecordTest, AbsentRecordIsWrittenAsMark) {
    pugi::xml_document out;
    auto e = out.append_child("SampleInfo");
    SampleInfo::XmlWriteSampleInfo(e, nullptr);
    // A null record cannot rename the element the caller created, so it is marked with the
    // attribute n="e". In a list the writer creates the elements itself and also names the entry
    // e.
    EXPECT_STREQ(e.attribute("n").value(), "e");
    EXPECT_FALSE(e.first_child());

    auto list = out.append_child("List");
    SampleInfo::XmlWriteSampleInfoArray(list, {});
    EXPECT_FALSE(list.first_child());
    // Entries are appended to the element. The empty list before wrote nothing, so the null entry
    // is still the first child.
    SampleInfo::XmlWriteSampleInfoArray(list, {nullptr, std::make_shared<SampleInfo>()});
    EXPECT_STREQ(list.first_child().name(), "e");
    EXPECT_STREQ(list.first_child().attribute("n").value(), "e");
    EXPECT_STREQ(list.last_child().name(), "SampleInfo");
}

TEST(XmlRecordTest, CloneIsADeepCopyWithoutThePath) {
    auto doc = Parse("<SampleInfo><Count>3</Count></SampleInfo>");
    auto read = SampleInfo::XmlReadSampleInfo(doc->document_element(), nullptr, "Sample.x");
    // Item and Items come from two separate samples; shared ownership keeps them alive after the
    // temporaries are gone.
    read->Item = FilledSample()->Item;
    read->Items = FilledSample()->Items;

    auto copy = SampleInfo::CloneSampleInfo(read);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, read);
    // The copy equals its source although its path is empty and the source's is "Sample.x".
    EXPECT_TRUE(Codec::Equals(copy.get(), read.get()));
    EXPECT_TRUE(copy->PathName.IsNullOrEmpty());
    // Nested records are cloned as well, so a change in the copy cannot reach the source. The null
    // slot stays null.
    EXPECT_NE(copy->Item, read->Item);
    EXPECT_EQ(copy->Items[0], nullptr);
    EXPECT_NE(copy->Items[1], read->Items[1]);

    EXPECT_EQ(SampleInfo::CloneSampleInfo(nullptr), nullptr);
    // The array form clones entry by entry and keeps the null at its index.
    auto list = SampleInfo::CloneSampleInfoArray({read, nullptr});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(Codec::Equals(list[0].get(), read.get()));
    EXPECT_EQ(list[1], nullptr);
}

TEST(XmlRecordTest, WritingNeedsAnElement) {
    // pugixml ignores operations on an empty node, so without this exception the whole record
    // would be lost silently.
    EXPECT_THROW(SampleInfo::XmlWriteSampleInfo(pugi::xml_node(), FilledSample()), Tessil::ArgumentNullException);
}

// A record holding one of its own class: a cycle must not exhaust the stack,
// nor may a file nested more deeply than the bound.
#define TEST_INFO_FIELDS_LoopInfo(F)          \
    F(int32_t, Number, 0)                     \
    F(std::shared_ptr<LoopInfo>, Next, )

// Next may name the class inside its own definition because a shared_ptr member accepts an
// incomplete type.
class LoopInfo : public Tessil::Object {
    VARNIK_XML_RECORD(LoopInfo, Tessil::Object, TEST_INFO_FIELDS_LoopInfo)
};

TEST(XmlRecordTest, NestingIsBoundedBothWays) {
    auto loop = std::make_shared<LoopInfo>();
    // The record now owns itself, so writing it would never reach an end without the depth bound.
    loop->Next = loop;
    pugi::xml_document out;
    EXPECT_THROW(LoopInfo::XmlWriteLoopInfo(out.append_child("LoopInfo"), loop), Tessil::NestingTooDeepException);
    // Breaks the cycle; otherwise the reference count could not fall to zero and the record would
    // never be freed.
    loop->Next = nullptr;
    // Each level entered must be left again while the exception unwinds. A depth that stayed
    // raised would use up part of the bound for later reads and writes.
    EXPECT_EQ(Tessil::NestingGuard::Current(), 0);

    std::string deep;
    // Opens five levels more than the bound allows; the second loop closes them again so the
    // document is well formed.
    for (int i = 0; i < Tessil::NestingGuard::MaxDepth + 5; ++i) deep += "<Next>";
    for (int i = 0; i < Tessil::NestingGuard::MaxDepth + 5; ++i) deep += "</Next>";
    auto doc = Parse("<LoopInfo>" + deep + "</LoopInfo>");
    EXPECT_THROW(LoopInfo::XmlReadLoopInfo(doc->document_element(), nullptr, "Loop"), Tessil::NestingTooDeepException);
    EXPECT_EQ(Tessil::NestingGuard::Current(), 0);
    // Ordinary nesting still reads after both failures, which confirms that the bound is back to
    // its full depth.
    auto shallow = Parse("<LoopInfo><Number>1</Number><Next><Number>2</Number></Next></LoopInfo>");
    auto read = LoopInfo::XmlReadLoopInfo(shallow->document_element(), nullptr, "Loop");
    ASSERT_TRUE(read && read->Next);
    EXPECT_EQ(read->Next->Number, 2);
}

}  // namespace Varnik::Infos::Testing
