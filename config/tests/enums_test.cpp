// The configuration enums: fixed member values, exact name reading, list
// reading with its entry defaults, writing and round trips.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "config/InfoEnums.h"
#include "config/tests/ConfigTestSupport.h"

namespace Varnik::Infos::Testing {

using AllEnums = std::tuple<AbilityTypes, BoardFillOption, BombTypes, BuffAutoAttackLevels, ChestTypes, CrystalColor,
                            DirectionType, DishBlockMode, DishTypes, LayerId, LevelIconType, MagicItemTypes,
                            PieceCloneModes, PieceEnterEffect, PieceSides, PieceWrapType, PopStyles, ReplacementLevels,
                            RotationModes, RowLogicTypes, SceneColorMode, SizerTypes, SpawnLibraryType,
                            SpecialPieceType, UVMode>;

// Builds one text line for E from its reflection data: the class name, a colon, then each member's
// name and value in the order EnumMembers gives them. SizerTypes becomes "SizerTypes: None 0 Small
// 1 Large 2", so a renamed, renumbered or moved member shows up as a text difference.
template <class E>
std::string Members() {
    std::string text = Tessil::ClassOf<E>().Name() + ":";
    for (const auto& m : Tessil::ClassOf<E>().EnumMembers()) text += " " + m.Name + " " + std::to_string(m.Value);
    return text;
}

// The tuple pointer serves to deduce the pack E... and is not dereferenced, which is why callers
// can pass null. A braced list is evaluated left to right, so the lines come out in the order of
// the tuple's types.
template <class... E>
std::vector<std::string> MembersOf(std::tuple<E...>*) {
    return {Members<E>()...};
}

// The names and values are the data's and the other subsystems' vocabulary.
TEST(InfoEnumsTest, MembersHaveTheirFixedValues) {
    // Compared element by element, so these lines must keep the order of AllEnums; an enum added
    // to the tuple needs its line at the same position here. Adjacent literals without a comma
    // between them form one entry, as for PieceCloneModes.
    const std::vector<std::string> expected = {
        "AbilityTypes: Stick 1 Step 2 Chest 3 StickItem 4 PetItem 5",
        "BoardFillOption: None 0 PushDown 1 FillAll 2 SlideDown 3",
        "BombTypes: None 1 Bomb 2 GarbageBomb 3",
        "BuffAutoAttackLevels: None 1 Tower 2 AllTargets 3",
        "ChestTypes: Timer 1 Challenge 2 Silver 3",
        "CrystalColor: None 1 Red 2 Blue 3 Yellow 4",
        "DirectionType: None 0 Dir_Up 1 Dir_Down 2 Dir_Left 3 Dir_Right 4",
        "DishBlockMode: None 0 Full 1 After 2",
        "DishTypes: None 0 Line 1 Horizontal 2 Vertical 3 Cross 4 Around 5",
        "LayerId: None 0 Main 1 Down 2 Up 3 Direction 4 Area 5",
        "LevelIconType: Normal 0 Tower 1 Boss 2 Flag 3",
        "MagicItemTypes: ClearStick 1 ClearRow 2 ClearColumn 3 ClearOne 4 ClearKind 5 AddStep 6 AllPieceRandom 7",
        "PieceCloneModes: None 1 EmptyNeignborOne 2 EmptyNeignbor 3 FoodNeignbor 4 FoodNeignborOne 5 EmptyAll4 6 "
        "EmptyAll8 7 Random 8",
        "PieceEnterEffect: SizeUp 0 SizeDown 1",
        "PieceSides: None 0 Attacker 1 Defender 2",
        "PieceWrapType: None 0 Ice 1 SleepOneStep 2 Jam 3 Light 4",
        "PopStyles: Standard 1 Food 2 Tower 3 Garbage 4 Plant 5 Gravity 6 Unlock 7 Custom 8",
        "ReplacementLevels: None 0 Level1 1 Level2 2 Level3 3",
        "RotationModes: None 0 Clockwise 1 CounterClockwise 2 InCCOutC 3 InCOutCC 4 Clockwise4x4 5 "
        "CounterClockwise4x4 6 Clockwise13CounterClockwise24 7 Clockwise24CounterClockwise13 8 "
        "Clockwise1CounterClockwise3_13 9 CounterClockwise1Clockwise3_13 10 Clockwise1CounterClockwise3_31 11 "
        "CounterClockwise1Clockwise3_31 12 UpDown 13 UpDown4 14",
        "RowLogicTypes: None 1 WindLeft 2 WindRight 3 Small 4 Large 5",
        "SceneColorMode: Normal 0 Dawn 1 Dark 2",
        "SizerTypes: None 0 Small 1 Large 2",
        "SpawnLibraryType: None 0 Default 1 A 2 B 3 C 4 D 5",
        "SpecialPieceType: None 0 Void 1 Garbage 2 RainBow 3 Power 4 Dish 5 Stake 6 Bubble 7 Water 8 BombBubble 9 "
        "MovableBomb 10 FloatButton 11 PlaceButton 12 DeliverButton 13 DirectionChain 14 DirectionSlider 15 "
        "SwapArea 16 DragArea 17 LineArea 18 DefendArea 19 RotationButton 20 SmallButton 21 StoneHot 22 TianGou 23 "
        "Crystal 24 CrystalLock 25 Seedling 26 LightTower 27",
        "UVMode: None 0 U 1 V 2",
    };
    EXPECT_EQ(MembersOf(static_cast<AllEnums*>(nullptr)), expected);
    // The qualified name joins namespace and type with dots, not with the C++ "::", while Name()
    // gives just the last part.
    EXPECT_EQ(Tessil::ClassOf<DishTypes>().QualifiedName(), "Varnik.Infos.DishTypes");
}

// Element() replaces the fixture's document on each call, so a node from an earlier call must not
// be used after the next one.
class EnumFormatterTest : public ConfigTablesTest {};

TEST_F(EnumFormatterTest, NamesAreComparedExactly) {
    struct Case {
        const char* Xml;
        DishTypes Expected;
    };
    // Vertical is the default passed in and no text here names it, so a Vertical result means the
    // text was refused. Case and outer spaces count, and "4" is refused although it is Cross's
    // value. "None" is a real match, and "Cr<b>oss</b>" matches because the text of nested
    // elements is joined before the comparison.
    const Case cases[] = {
        {"<v>Cross</v>", DishTypes::Cross},    {"<v>cross</v>", DishTypes::Vertical},
        {"<v> Cross</v>", DishTypes::Vertical}, {"<v></v>", DishTypes::Vertical},
        {"<v>4</v>", DishTypes::Vertical},      {"<v>None</v>", DishTypes::None},
        {"<v>Cr<b>oss</b></v>", DishTypes::Cross},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DishTypesFormatter::XmlReadString(Element(c.Xml), DishTypes::Vertical, "p"), c.Expected) << c.Xml;
    // An absent element gives the caller's default; Around, unlike the default used above, shows
    // that the argument itself comes back.
    EXPECT_EQ(DishTypesFormatter::XmlReadString(pugi::xml_node(), DishTypes::Around, "p"), DishTypes::Around);

    EXPECT_EQ(SpawnLibraryTypeFormatter::XmlReadString(Element("<v>A</v>"), SpawnLibraryType::None, ""),
              SpawnLibraryType::A);
    EXPECT_EQ(BoardFillOptionFormatter::XmlReadString(Element("<v>SlideDown</v>"), BoardFillOption::None, ""),
              BoardFillOption::SlideDown);
    // One of these two names is a prefix of the other, so a prefix match could mix them up. The
    // expected members are given as numbers, which ties the text straight to its value: 3 here, 2
    // for the longer name.
    EXPECT_EQ(PieceCloneModesFormatter::XmlReadString(Element("<v>EmptyNeignbor</v>"), PieceCloneModes::None, ""),
              PieceCloneModes{3});
    EXPECT_EQ(PieceCloneModesFormatter::XmlReadString(Element("<v>EmptyNeignborOne</v>"), PieceCloneModes::None, ""),
              PieceCloneModes{2});
    EXPECT_EQ(SpecialPieceTypeFormatter::XmlReadString(Element("<v>RainBow</v>"), SpecialPieceType::None, ""),
              SpecialPieceType{3});
    EXPECT_EQ(SpecialPieceTypeFormatter::XmlReadString(Element("<v>TianGou</v>"), SpecialPieceType::None, ""),
              SpecialPieceType{23});
}

TEST_F(EnumFormatterTest, ListEntriesDefaultToTheFirstDeclaredMember) {
    auto styles = PopStylesFormatter::XmlReadStringArray(
        Element("<l><PopStyles>Food</PopStyles><!-- c --><e/></l>"), {PopStyles::Custom}, "p");
    EXPECT_EQ(styles, (std::vector<PopStyles>{PopStyles{2}, PopStyles{1}, PopStyles{0}}));

    // "bad" names no member, so its entry becomes the first declared one, which for RowLogicTypes
    // is None with value 1, not 0. The entry stays in the list, so the following Large keeps its
    // position. The element name x plays no part.
    auto rows = RowLogicTypesFormatter::XmlReadStringArray(Element("<l><x>bad</x><x>Large</x></l>"), {}, "p");
    EXPECT_EQ(rows, (std::vector<RowLogicTypes>{RowLogicTypes::None, RowLogicTypes::Large}));
    auto kinds = SpecialPieceTypeFormatter::XmlReadStringArray(Element("<l><x/></l>"), {}, "p");
    EXPECT_EQ(kinds, (std::vector<SpecialPieceType>{SpecialPieceType::None}));

    // Unlike a single value, a list read from an absent element ignores the caller's default and
    // comes back empty.
    EXPECT_TRUE(PopStylesFormatter::XmlReadStringArray(pugi::xml_node(), {PopStyles::Food}, "p").empty());
}

TEST_F(EnumFormatterTest, ValueThatIsNoMemberWritesNoText) {
    pugi::xml_document out;
    auto e = out.append_child("v");
    // DishTypes ends at 5, so 7 has no name to write; the element is left without a text node
    // rather than holding the number.
    DishTypesFormatter::XmlWriteString(e, DishTypes{7});
    EXPECT_FALSE(e.first_child());

    auto list = out.append_child("l");
    // Within a list the value without a name still gets its element, just an empty one, so the
    // number of entries and their positions are kept.
    DishTypesFormatter::XmlWriteStringArray(list, {DishTypes::Cross, DishTypes{7}});
    ASSERT_TRUE(list.first_child());
    EXPECT_STREQ(list.first_child().name(), "DishTypes");
    EXPECT_STREQ(list.first_child().text().get(), "Cross");
    EXPECT_STREQ(list.last_child().name(), "DishTypes");
    EXPECT_FALSE(list.last_child().first_child());

    auto empty = out.append_child("m");
    DishTypesFormatter::XmlWriteStringArray(empty, {});
    EXPECT_FALSE(empty.first_child());
}

// Writes each member of E into a fresh document and reads it back through the same formatter.
template <class E>
void RoundTripEveryMember() {
    for (const auto& m : Tessil::ClassOf<E>().EnumMembers()) {
        pugi::xml_document out;
        auto e = out.append_child("v");
        EnumFormatter<E>::XmlWriteString(e, static_cast<E>(m.Value));
        // The default is one above the written value, so a read that fell back to it could not
        // pass. The number need not belong to a member; it just has to differ.
        const E other = static_cast<E>(m.Value + 1);
        EXPECT_EQ(EnumFormatter<E>::XmlReadString(e, other, ""), static_cast<E>(m.Value)) << m.Name;
    }
    // Zero is no member of some enums, such as PopStyles, which starts at 1. Cloning copies the
    // values as they are and does not check them against the member list.
    const std::vector<E> values = {EnumFormatter<E>::FirstDeclared(), static_cast<E>(0)};
    EXPECT_EQ(EnumFormatter<E>::CloneArray(values), values);
}

// The fold over the comma operator runs the check for each type in tuple order, so an enum added
// to AllEnums is covered without a further change here.
template <class... E>
void RoundTripAll(std::tuple<E...>*) {
    (RoundTripEveryMember<E>(), ...);
}

TEST(InfoEnumsTest, EveryMemberReadsBackAsWritten) { RoundTripAll(static_cast<AllEnums*>(nullptr)); }

}  // namespace Varnik::Infos::Testing
