// The keyed tables: reading a section, keys, duplicates, append, look-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/InfoManagers.h"
#include "config/tests/ConfigTestSupport.h"

namespace Varnik::Infos::Testing {

// Feeds small XML sections to the keyed tables and checks what they hold afterwards, including
// after a read that throws part way. Read passes the root element of a parsed string to the text
// table, and Keys flattens the table to "key=text" strings, so one comparison covers order, count
// and content. The tables are shared objects behind static accessors, and a read without append
// starts by emptying its table, which lets one test read several times.
class InfoManagerTest : public ConfigTablesTest {
protected:
    TextInfoManager& Table() { return TextInfoManager::Global(); }

    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& r : Table().ToArray()) keys.push_back(r->Key.str() + "=" + r->Text.str());
        return keys;
    }

    void Read(const std::string& section, bool append) {
        auto doc = Parse(section);
        Table().ReadXml(doc->document_element(), append);
    }
};

TEST_F(InfoManagerTest, ReadsOneRecordPerElementInDocumentOrder) {
    // Comments, text and processing instructions between elements are stepped over, and the
    // element name does not matter: "Anything" becomes a record just as "TextInfo" does.
    Read("<s>text<!-- c --><TextInfo><Key>b</Key><Text>1</Text></TextInfo><?pi x?>"
         "<Anything><Key>a</Key><Text>2</Text></Anything></s>",
         false);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"b=1", "a=2"}));
    EXPECT_EQ(Table().Count(), 2);
    auto a = Table().GetInfo("a", true);
    EXPECT_EQ(a->PathName, "TextInfo.a");

    // A section without elements is valid and empties the table, unlike the null node in the next
    // test.
    Read("<s><!-- nothing --></s>", false);
    EXPECT_EQ(Table().Count(), 0);
}

TEST_F(InfoManagerTest, MissingSectionFailsAndKeepsTheTable) {
    Read("<s><TextInfo><Key>a</Key></TextInfo></s>", false);
    try {
        // A default xml_node is also what pugixml returns for a child that is not there, so it
        // stands for an absent section. The check comes before the table is emptied, hence the
        // count of 1 below.
        Table().ReadXml(pugi::xml_node(), false);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "数据表不存在");
    }
    EXPECT_EQ(Table().Count(), 1);
}

TEST_F(InfoManagerTest, RecordWithoutAKeyFailsAfterTheRecordsBeforeIt) {
    const char* bad[] = {
        "<TextInfo><Text>x</Text></TextInfo>",
        "<TextInfo><Key></Key></TextInfo>",
        "<TextInfo><Key/></TextInfo>",
        "<TextInfo><Key>   </Key></TextInfo>",
        // Markup alone reads as an empty key: stored, it would answer every unset key.
        "<TextInfo><Key><!-- k --></Key></TextInfo>",
    };
    // Each bad record sits between two good ones. "first" stays in the table and "last" is not
    // reached, so a failed read leaves a partly filled table instead of rolling back.
    for (const char* record : bad) {
        try {
            Read(std::string("<s><TextInfo><Key>first</Key></TextInfo>") + record +
                     "<TextInfo><Key>last</Key></TextInfo></s>",
                 false);
            ADD_FAILURE() << record;
        } catch (const Tessil::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "Key = null.") << record;
        }
        EXPECT_EQ(Keys(), (std::vector<std::string>{"first="})) << record;
    }
}

TEST_F(InfoManagerTest, AbsentRecordInASectionIsSkipped) {
    // The attribute n="e" marks a null record. The second element has a key and is still skipped,
    // so the mark wins over the content and no missing-key error is raised.
    Read("<s><TextInfo n=\"e\"/><TextInfo n=\"e\"><Key>x</Key></TextInfo><TextInfo><Key>a</Key></TextInfo></s>",
         false);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a="}));
}

TEST_F(InfoManagerTest, DuplicateKeyFailsWithoutAppendAndReplacesInPlaceWithIt) {
    const std::string section =
        "<s><TextInfo><Key>a</Key><Text>1</Text></TextInfo><TextInfo><Key>b</Key></TextInfo>"
        "<TextInfo><Key>a</Key><Text>2</Text></TextInfo></s>";
    try {
        Read(section, false);
        FAIL();
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "An item with the same key has already been added. Key: a");
    }
    // The second "a" threw before it could change anything, so the first one keeps its text 1.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a=1", "b="}));

    Table().Clear();
    // With append the repeated key takes over the slot of the first, so "a=2" still stands ahead
    // of "b".
    Read(section, true);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a=2", "b="}));
    Read("<s><TextInfo><Key>c</Key></TextInfo></s>", true);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"a=2", "b=", "c="}));
}

TEST_F(InfoManagerTest, TableKeyIsTheKeyTextAndThePathItsMarkup) {
    // The key is looked up by its unescaped text, "a&b", while the path keeps the escaped form.
    // Look-ups are case-sensitive, so "A&B" finds nothing.
    Read("<s><TextInfo><Key>a&amp;b</Key></TextInfo></s>", false);
    auto r = Table().GetInfo("a&b", false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PathName, "TextInfo.a&amp;b");
    EXPECT_EQ(Table().GetInfo("A&B", false), nullptr);
}

TEST_F(InfoManagerTest, GetInfoInsistsOnlyWhenAsked) {
    Read("<s><TextInfo><Key>a</Key></TextInfo></s>", false);
    EXPECT_EQ(Table().GetInfo(Tessil::String(), false), nullptr);
    EXPECT_EQ(Table().GetInfo("zz", false), nullptr);
    // A null key adds nothing to the message, which then ends after the fixed words.
    ExpectInvalidOperation([] { LevelInfoManager::Global().GetInfo(Tessil::String(), true); }, "在LevelInfo中没找到");
    ExpectInvalidOperation([] { LevelInfoManager::Global().GetInfo("L9", true); }, "在LevelInfo中没找到L9");
    ExpectInvalidOperation([] { TextInfoManager::NpcName().GetInfo(Tessil::String(), true); }, "在TextInfo中没找到");
    ExpectInvalidOperation([] { PieceGroupManager::Global().GetInfo("g", true); }, "在PieceGroup中没找到g");
}

TEST_F(InfoManagerTest, EachTableHasItsPrefixAndMessage) {
    // One section node serves five tables, since reading does not consume it. The path prefix
    // comes from the table and not from the element name "R".
    auto doc = Parse("<data><s><R><Key>k</Key></R></s></data>");
    auto s = doc->document_element().child("s");
    GameConfigInfoManager::Global().ReadXml(s, false);
    LevelInfoManager::Global().ReadXml(s, false);
    PieceInfoManager::Global().ReadXml(s, false);
    PieceGroupManager::Global().ReadXml(s, false);
    TextInfoManager::NpcName().ReadXml(s, false);
    EXPECT_EQ(GameConfigInfoManager::Global().GetInfo("k", true)->PathName, "GameConfigInfo.k");
    EXPECT_EQ(LevelInfoManager::Global().GetInfo("k", true)->PathName, "LevelInfo.k");
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("k", true)->PathName, "PieceInfo.k");
    EXPECT_EQ(PieceGroupManager::Global().GetInfo("k", true)->PathName, "PieceGroup.k");
    EXPECT_EQ(TextInfoManager::NpcName().GetInfo("k", true)->PathName, "TextInfo.k");
    // NpcName and Global share a record type and a prefix but are separate tables, so filling one
    // leaves the other empty.
    EXPECT_EQ(TextInfoManager::Global().Count(), 0);
    ExpectInvalidOperation([] { GameConfigInfoManager::Global().GetInfo("x", true); }, "在GameConfigInfo中没找到x");
    ExpectInvalidOperation([] { PieceInfoManager::Global().GetInfo("x", true); }, "在PieceInfo中没找到x");
}

}  // namespace Varnik::Infos::Testing
