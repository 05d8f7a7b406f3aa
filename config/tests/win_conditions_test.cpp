// Level win conditions: reading by the "type" attribute, the two classes, the
// formatter's registries, cloning and the refusal to write.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/CoreInfoFamily.h"
#include "config/LevelInfo.h"
#include "config/LevelWinCondition.h"
#include "config/tests/ConfigTestSupport.h"

namespace Varnik::Infos::Testing {

// Fixture for the tests below. Registration has to be done before a test body runs, because the
// formatter finds its reader by the registered type name and answers with no condition when there
// is none. The base SetUp runs first and CoreInfoFamily::Initialize after it.
class WinConditionTest : public ConfigTablesTest {
protected:
    void SetUp() override {
        ConfigTablesTest::SetUp();
        CoreInfoFamily::Initialize();
    }

    // Reads one element through the formatter under a fixed path, so expected PathName values in
    // these tests start with "LevelInfo.L.WinCondition". Leaving dft out means a null default, and
    // a failed lookup then shows as null.
    LevelWinConditionFormatter::Ptr Read(const std::string& xml, const LevelWinConditionFormatter::Ptr& dft = nullptr) {
        return LevelWinConditionFormatter::XmlReadLevelWinCondition(Element(xml), dft, "LevelInfo.L.WinCondition");
    }

    // Builds a goal without a Sizer, so such a goal reads back as SizerTypes::None. Goal("x", 1)
    // gives a PopPieceCondition holding Piece x and Count 1. The piece name goes in unescaped and
    // must be plain text.
    static std::string Goal(const std::string& piece, int count) {
        return "<PopPieceCondition><Piece>" + piece + "</Piece><Count>" + std::to_string(count) +
               "</Count></PopPieceCondition>";
    }
};

TEST_F(WinConditionTest, PopPieceConditionReadsItsGoals) {
    auto doc = Parse("<Piece><P><Key>Piece_A</Key></P></Piece>");
    // Piece_A has to be in the global piece table before its goal is resolved to an object.
    // Piece_B is left out on purpose of the lookup further down, where its goal keeps the name but
    // yields a null object.
    PieceInfoManager::Global().ReadXml(doc->document_element(), false);

    // The first Pieces element has five children: a counted goal, a sized goal, an empty goal, the
    // null mark e, and a second Piece_A goal. The second Pieces element would make six entries if
    // lists were merged, but only the first element of a field is read.
    auto read = Read("<WinCondition type=\"LevelWinCondition_PopPiece\"><Pieces>" + Goal("Piece_A", 12) +
                     "<PopPieceCondition><Piece>Piece_B</Piece><Sizer>Small</Sizer></PopPieceCondition>"
                     "<PopPieceCondition/><e/>" + Goal("Piece_A", 1) + "</Pieces><Pieces>" + Goal("x", 1) +
                     "</Pieces></WinCondition>");
    auto pop = std::dynamic_pointer_cast<LevelWinCondition_PopPiece>(read);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->PathName, "LevelInfo.L.WinCondition");
    ASSERT_EQ(pop->Pieces.size(), 5u);  // all five read; the goal uses the first four
    EXPECT_EQ(pop->Pieces[0]->Piece, "Piece_A");
    EXPECT_EQ(pop->Pieces[0]->Count, 12);
    EXPECT_EQ(pop->Pieces[0]->Sizer, SizerTypes::None);
    // A list entry's path is the condition's path, the field name and the entry's zero-based
    // position.
    EXPECT_EQ(pop->Pieces[0]->PathName, "LevelInfo.L.WinCondition.Pieces.0");
    // Compares pointers: the goal resolves to the very object the table holds, not to an equal
    // copy.
    EXPECT_EQ(pop->Pieces[0]->Piece_Object(), PieceInfoManager::Global().GetInfo("Piece_A", true));
    EXPECT_EQ(pop->Pieces[1]->Sizer, SizerTypes::Small);
    EXPECT_EQ(pop->Pieces[1]->Piece_Object(), nullptr);
    EXPECT_EQ(pop->Pieces[2]->Count, 0);  // a goal without Count and Sizer
    EXPECT_EQ(pop->Pieces[2]->Sizer, SizerTypes::None);
    EXPECT_EQ(pop->Pieces[2]->Piece_Object(), nullptr);
    // The e element reads as null but keeps its slot, so the goal after it stays at index 4.
    EXPECT_EQ(pop->Pieces[3], nullptr);

    // A missing Pieces element gives an empty list, and the condition itself still exists.
    auto empty = std::dynamic_pointer_cast<LevelWinCondition_PopPiece>(
        Read("<WinCondition type=\"LevelWinCondition_PopPiece\"/>"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Pieces.empty());
}

TEST_F(WinConditionTest, BattleConditionIgnoresItsChildren) {
    // The Pieces element here would be a valid goal list for the other class. The type attribute
    // alone picks the class, so the children have no effect, while the path is set as usual.
    auto read = Read("<WinCondition type=\"LevelWinCondition_Battle\"><Pieces>" + Goal("a", 1) +
                     "</Pieces></WinCondition>");
    auto battle = std::dynamic_pointer_cast<LevelWinCondition_Battle>(read);
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->PathName, "LevelInfo.L.WinCondition");
    EXPECT_FALSE(std::dynamic_pointer_cast<LevelWinCondition_PopPiece>(read));
}

TEST_F(WinConditionTest, NoConditionWithoutAKnownType) {
    auto dft = std::make_shared<LevelWinCondition_Battle>();
    // The first entry has a known type but carries the absent mark n="e". The others fail the
    // lookup: the name is matched exactly, so different case or a trailing blank misses, as do an
    // empty type, a missing one and the name of a class that is not a registered win condition.
    const char* none[] = {
        "<WinCondition type=\"LevelWinCondition_PopPiece\" n=\"e\"><Pieces/></WinCondition>",
        "<WinCondition type=\"levelwincondition_popPiece\"/>",
        "<WinCondition type=\"LevelWinCondition_Battle \"/>",
        "<WinCondition type=\"\"/>",
        "<WinCondition/>",
        "<WinCondition type=\"PieceInfo\"/>",
    };
    for (const char* xml : none) {
        EXPECT_EQ(Read(xml), nullptr) << xml;
        // The default handed in comes back where no reader takes the element.
        if (std::string(xml).find("n=\"e\"") == std::string::npos) {
            // The marked entry is left out because its type is registered: the PopPiece reader
            // would be handed a Battle default, the mismatch that throws at the end of this test.
            EXPECT_EQ(Read(xml, dft), dft) << xml;
        }
    }
    // An empty node has no type to look up and is treated like an unknown one: the default comes
    // back.
    EXPECT_EQ(LevelWinConditionFormatter::XmlReadLevelWinCondition(pugi::xml_node(), dft, "p"), dft);

    // A default of another class than the reader's is a cast error.
    EXPECT_THROW(Read("<WinCondition type=\"LevelWinCondition_PopPiece\"/>", dft), Tessil::InvalidCastException);
}

TEST_F(WinConditionTest, LevelReadsItsConditionWithTheFieldPath) {
    // The level is read under "LevelInfo.L"; the field name is appended for the condition, then
    // "Pieces" and the index for its goals, giving "LevelInfo.L.WinCondition.Pieces.0".
    auto level = LevelInfo::XmlReadLevelInfo(
        Element("<LevelInfo><Key>L</Key><WinCondition type=\"LevelWinCondition_PopPiece\"><Pieces>" + Goal("a", 2) +
                "</Pieces></WinCondition></LevelInfo>"),
        nullptr, "LevelInfo.L");
    auto pop = std::dynamic_pointer_cast<LevelWinCondition_PopPiece>(level->WinCondition);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->PathName, "LevelInfo.L.WinCondition");
    EXPECT_EQ(pop->Pieces[0]->PathName, "LevelInfo.L.WinCondition.Pieces.0");

    // Without registered readers the level simply has no condition.
    LevelWinConditionFormatter::ResetForTests();
    // Battle reads properly while it is registered, so the null condition comes from the emptied
    // registry alone. The level itself must still be read, which is why it can be dereferenced.
    level = LevelInfo::XmlReadLevelInfo(
        Element("<LevelInfo><Key>L</Key><WinCondition type=\"LevelWinCondition_Battle\"/></LevelInfo>"), nullptr, "p");
    EXPECT_EQ(level->WinCondition, nullptr);
}

TEST_F(WinConditionTest, ArrayHasOneSlotPerChild) {
    // Four child nodes give four slots: a Battle, an element without a type, the comment, and a
    // PopPiece. The names a, b and c play no part in choosing the class.
    auto list = LevelWinConditionFormatter::XmlReadLevelWinConditionArray(
        Element("<l><a type=\"LevelWinCondition_Battle\"/><b/><!-- c -->"
                "<c type=\"LevelWinCondition_PopPiece\"><Pieces>" + Goal("x", 1) + "</Pieces></c></l>"),
        {}, "list");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<LevelWinCondition_Battle>(list[0]));
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list[2], nullptr);
    auto pop = std::dynamic_pointer_cast<LevelWinCondition_PopPiece>(list[3]);
    ASSERT_TRUE(pop);
    // The comment took index 2, so the PopPiece element is "list.3" although it is the third
    // element.
    EXPECT_EQ(pop->PathName, "list.3");
    EXPECT_EQ(pop->Pieces[0]->PathName, "list.3.Pieces.0");
    EXPECT_TRUE(LevelWinConditionFormatter::XmlReadLevelWinConditionArray(pugi::xml_node(), {}, "p").empty());

    auto copies = LevelWinConditionFormatter::CloneLevelWinConditionArray(list);
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[1], nullptr);
    // A different pointer with equal content shows that the entry was cloned, not shared. Null
    // slots stay where they were.
    EXPECT_NE(copies[3], list[3]);
    EXPECT_TRUE(LevelWinConditionFormatter::Equals(copies[3], list[3]));
    EXPECT_TRUE(LevelWinConditionFormatter::Equals(copies[0], list[0]));
    // Conditions of two different classes compare unequal; no exception is thrown for the
    // mismatch.
    EXPECT_FALSE(LevelWinConditionFormatter::Equals(copies[0], list[3]));
}

TEST_F(WinConditionTest, ClonesAreDeepAndKeepEmptySlots) {
    // The element is called w here, since the type attribute decides and not the element name.
    auto source = std::dynamic_pointer_cast<LevelWinCondition_PopPiece>(
        Read("<w type=\"LevelWinCondition_PopPiece\"><Pieces>" + Goal("a", 3) +
             "<e/><PopPieceCondition><Piece>b</Piece><Sizer>Large</Sizer></PopPieceCondition></Pieces></w>"));
    ASSERT_TRUE(source);
    auto clone = LevelWinConditionFormatter::CloneLevelWinCondition(source);
    auto copy = std::dynamic_pointer_cast<LevelWinCondition_PopPiece>(clone);
    ASSERT_TRUE(copy);
    // A clone does not take over the path of its source; it starts with an empty one.
    EXPECT_EQ(copy->PathName, Tessil::String());
    ASSERT_EQ(copy->Pieces.size(), 3u);
    EXPECT_NE(copy->Pieces[0], source->Pieces[0]);
    EXPECT_EQ(copy->Pieces[0]->Count, 3);
    EXPECT_EQ(copy->Pieces[1], nullptr);
    EXPECT_EQ(copy->Pieces[2]->Sizer, SizerTypes::Large);
    // Equality leaves the path out: the clone's is empty and the source's is not, yet they are
    // equal.
    EXPECT_TRUE(LevelWinConditionFormatter::Equals(clone, source));
    // Changing a goal of the copy must leave the source as it was. The comparison reaches into the
    // goals, so one differing Sizer is enough to make the conditions unequal.
    copy->Pieces[2]->Sizer = SizerTypes::Small;
    EXPECT_FALSE(LevelWinConditionFormatter::Equals(clone, source));

    EXPECT_TRUE(std::dynamic_pointer_cast<LevelWinCondition_Battle>(
        LevelWinConditionFormatter::CloneLevelWinCondition(std::make_shared<LevelWinCondition_Battle>())));
    EXPECT_EQ(LevelWinConditionFormatter::CloneLevelWinCondition(nullptr), nullptr);

    // A class without a cloner clones to none.
    class Foreign : public LevelWinConditionBase {};
    EXPECT_EQ(LevelWinConditionFormatter::CloneLevelWinCondition(std::make_shared<Foreign>()), nullptr);
    // The plain base class has no cloner either, so it also gives null.
    EXPECT_EQ(LevelWinConditionFormatter::CloneLevelWinCondition(std::make_shared<LevelWinConditionBase>()), nullptr);
}

TEST_F(WinConditionTest, RegistrationReplacesAndRefusesNulls) {
    int calls = 0;
    // Registering a name a second time replaces its reader. The counter is captured by reference
    // so the test can see that this lambda was the one called.
    LevelWinConditionFormatter::RegisterXML<LevelWinCondition_Battle>(
        "LevelWinCondition_Battle",
        [&calls](pugi::xml_node, const std::shared_ptr<LevelWinCondition_Battle>&, std::string_view) {
            ++calls;
            return std::make_shared<LevelWinCondition_Battle>();
        },
        &LevelWinCondition_Battle::CloneLevelWinCondition_Battle);
    // The mark n="e" is left to the reader: this one ignores it and returns a record, so the
    // formatter cannot have filtered the element beforehand.
    auto read = Read("<w type=\"LevelWinCondition_Battle\" n=\"e\"/>");
    EXPECT_EQ(calls, 1);  // the replacement reader answered, mark or not
    EXPECT_TRUE(read);

    // Written as try and catch because EXPECT_THROW alone would not give access to the parameter
    // name. FAIL ends the test if nothing is thrown.
    try {
        LevelWinConditionFormatter::RegisterXML<LevelWinCondition_Battle>(
            "Other", nullptr, &LevelWinCondition_Battle::CloneLevelWinCondition_Battle);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "reader");
    }
    try {
        // The reader is valid this time, so the exception has to name the cloner.
        LevelWinConditionFormatter::RegisterXML<LevelWinCondition_Battle>(
            "Other", &LevelWinCondition_Battle::XmlReadLevelWinCondition_Battle, nullptr);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "cloner");
    }
    // A refused registration must leave nothing behind under its name, not even the half that was
    // valid.
    EXPECT_FALSE(LevelWinConditionFormatter::IsRegistered("Other"));
}

TEST_F(WinConditionTest, WritingIsNotSupported) {
    pugi::xml_document out;
    auto e = out.append_child("w");
    // The refusal does not depend on the input: a null condition, a real one, an empty list and an
    // empty node all give the same exception.
    EXPECT_THROW(LevelWinConditionFormatter::XmlWriteLevelWinCondition(e, nullptr), Tessil::NotImplementedException);
    EXPECT_THROW(LevelWinConditionFormatter::XmlWriteLevelWinCondition(e, std::make_shared<LevelWinCondition_Battle>()),
                 Tessil::NotImplementedException);
    EXPECT_THROW(LevelWinConditionFormatter::XmlWriteLevelWinConditionArray(e, {}), Tessil::NotImplementedException);
    EXPECT_THROW(LevelWinConditionFormatter::XmlWriteLevelWinCondition(pugi::xml_node(), nullptr),
                 Tessil::NotImplementedException);

    // The classes' own writers work, without the "type" attribute.
    auto pop = std::make_shared<LevelWinCondition_PopPiece>();
    auto goal = std::make_shared<PopPieceCondition>();
    goal->Piece = "a";
    goal->Count = 4;
    goal->Sizer = SizerTypes::Small;
    // The null entry checks that a gap in the list is written as an e element and survives the
    // round trip.
    pop->Pieces = {goal, nullptr};
    auto w = out.append_child("LevelWinCondition_PopPiece");
    LevelWinCondition_PopPiece::XmlWriteLevelWinCondition_PopPiece(w, pop);
    EXPECT_FALSE(w.attribute("type"));
    EXPECT_STREQ(w.child("Pieces").first_child().name(), "PopPieceCondition");
    EXPECT_STREQ(w.child("Pieces").last_child().name(), "e");
    EXPECT_STREQ(w.child("Pieces").first_child().child("Sizer").text().get(), "Small");
    // Without a type attribute the formatter could not choose a class for this element, so it is
    // read back with the class's own reader. The two paths differ, but Equals does not compare
    // them.
    auto back = LevelWinCondition_PopPiece::XmlReadLevelWinCondition_PopPiece(w, nullptr, "p");
    EXPECT_TRUE(XmlRecordCodec<LevelWinCondition_PopPiece>::Equals(back.get(), pop.get()));

    auto battles = out.append_child("list");
    LevelWinCondition_Battle::XmlWriteLevelWinCondition_BattleArray(
        battles, {std::make_shared<LevelWinCondition_Battle>(), nullptr});
    EXPECT_STREQ(battles.first_child().name(), "LevelWinCondition_Battle");
    // A Battle condition has no fields to write, so its element stays empty, and the null beside
    // it becomes e.
    EXPECT_FALSE(battles.first_child().first_child());
    EXPECT_STREQ(battles.last_child().name(), "e");
}

}  // namespace Varnik::Infos::Testing
