// Level definitions: reading, look-ups, the weighted draws with their exact
// generator steps, clones with their own weight caches, and level series.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/CoreInfoFamily.h"
#include "config/LevelInfo.h"
#include "config/tests/ConfigTestSupport.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/helpers/SeededRandom.h"
#include "model/registry/Levels.h"

namespace Varnik::Infos::Testing {

using Tessil::Helpers::SeededRandom;

// A generator of `seed` moved on by `steps` outputs.
SeededRandom Advanced(int32_t seed, int steps) {
    // Replays the generator from its seed, which gives the state a draw should leave behind after
    // that many outputs.
    SeededRandom rnd(seed);
    for (int i = 0; i < steps; ++i) rnd.NextInt();
    return rnd;
}

::testing::AssertionResult SameState(const SeededRandom& a, const SeededRandom& b) {
    // The position alone is not enough, since generators with different seeds can stand at the
    // same index. The state words are compared as well, so two generators that pass will go on to
    // give the same numbers.
    if (a.Generator().Index() != b.Generator().Index())
        return ::testing::AssertionFailure() << "index " << a.Generator().Index() << " vs " << b.Generator().Index();
    for (std::size_t i = 0; i < a.Generator().State().size(); ++i)
        if (a.Generator().State()[i] != b.Generator().State()[i])
            return ::testing::AssertionFailure() << "state word " << i << " differs";
    return ::testing::AssertionSuccess();
}

// The draw used exactly `steps` generator outputs from `seed`.
::testing::AssertionResult UsedSteps(const SeededRandom& rnd, int32_t seed, int steps) {
    // Counts steps by comparing states, not by hooking into the generator. This relies on one
    // Range call using as many outputs as one NextInt call, which the draw tests below depend on
    // throughout.
    return SameState(rnd, Advanced(seed, steps)) << " (expected " << steps << " steps)";
}

// Fixture for level tests. It loads four piece types, then builds levels from XML fragments; the
// tests draw from them with seeded generators and compare both the result and the generator state
// with a replay.
class LevelInfoTest : public ConfigTablesTest {
protected:
    // p, q and r are food and stone is not, which the constrained draws depend on. The key "ghost"
    // is left out on purpose, so tests can use it as a name without a type.
    void SetUp() override {
        ConfigTablesTest::SetUp();
        auto doc = Parse(
            "<Piece>"
            "<P><Key>p</Key><IsFood>true</IsFood></P>"
            "<P><Key>q</Key><IsFood>true</IsFood></P>"
            "<P><Key>r</Key><IsFood>true</IsFood></P>"
            "<P><Key>stone</Key></P>"
            "</Piece>");
        PieceInfoManager::Global().ReadXml(doc->document_element(), false);
    }

    // Each call replaces Document, yet tests go on using levels from earlier calls, as the wrap
    // test does with three at once. A level therefore must not lean on its XML once it has been
    // read.
    std::shared_ptr<LevelInfo> Level(const std::string& body) {
        Document = Parse("<LevelInfo><Key>L</Key>" + body + "</LevelInfo>");
        return LevelInfo::XmlReadLevelInfo(Document->document_element(), nullptr, "LevelInfo.L");
    }

    // Writes a weighted list under the given field name, so the same helper fills Pieces, PiecesB
    // or PiecesD. Rates are written as they are, zero and negative ones included.
    static std::string List(const std::string& name, const std::vector<std::pair<std::string, int>>& entries) {
        std::string xml = "<" + name + ">";
        for (const auto& [piece, rate] : entries)
            xml += "<PieceSetup><Piece>" + piece + "</Piece><Rate>" + std::to_string(rate) + "</Rate></PieceSetup>";
        return xml + "</" + name + ">";
    }

    // Turns a missing type into readable text, so a failed comparison prints a key and a null
    // pointer is not dereferenced.
    static std::string KeyOf(const std::shared_ptr<PieceInfo>& info) { return info ? info->Key.str() : "(none)"; }
};

TEST_F(LevelInfoTest, MissingElementsReadTheirDefaults) {
    // The one list entry has no Rate element, which is how the default weight of 100 is checked
    // further down.
    auto level = Level("<Pieces><PieceSetup><Piece>p</Piece></PieceSetup></Pieces>");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->PathName, "LevelInfo.L");
    EXPECT_EQ(level->UserStepLimit, 10);
    EXPECT_EQ(level->FillOption, BoardFillOption::SlideDown);
    EXPECT_TRUE(level->AutoFillOnTop);
    EXPECT_FALSE(level->DoDirection);
    EXPECT_EQ(level->Row3, RowLogicTypes::None);
    EXPECT_EQ(level->WrapType, PieceWrapType::None);
    EXPECT_EQ(level->LimitedPieceSpawn, SpawnLibraryType::None);
    EXPECT_EQ(level->SceneColorStyle, SceneColorMode::Normal);
    EXPECT_EQ(level->WinCondition, nullptr);
    EXPECT_EQ(level->LayerMain, "");
    EXPECT_TRUE(level->PiecesA.empty());
    EXPECT_TRUE(level->PieceUpgrades.empty());
    ASSERT_EQ(level->Pieces.size(), 1u);
    EXPECT_EQ(level->Pieces[0]->Rate, 100);
    EXPECT_EQ(level->Pieces[0]->PathName, "LevelInfo.L.Pieces.0");
    // Pins the number of fields in the level record; a new field has to be counted here.
    EXPECT_EQ(XmlRecordCodec<LevelInfo>::FieldNames().size(), 44u);
}

TEST_F(LevelInfoTest, FieldsReadByName) {
    auto level = Level(
        "<SceneId>3</SceneId><SceneColorStyle>Dark</SceneColorStyle><Icon>Boss</Icon>"
        "<WrapType>Ice</WrapType><WrapRate>15</WrapRate><LimitedPiece>stone</LimitedPiece>"
        "<LimitedPieceSpawn>B</LimitedPieceSpawn>"
        "<PieceUpgrades><PieceUpgradeInfo><Piece>stone</Piece><Count>2</Count></PieceUpgradeInfo><e/></PieceUpgrades>"
        "<UserStepLimit>25</UserStepLimit><LayerUP>E,E</LayerUP><FillOption>PushDown</FillOption>"
        "<AutoFillOnTop>false</AutoFillOnTop><BoardRotationMode>UpDown4</BoardRotationMode>"
        "<Row1>WindLeft</Row1><Row8>Large</Row8><WinStarThree>900</WinStarThree>");
    EXPECT_EQ(level->SceneId, 3);
    EXPECT_EQ(level->SceneColorStyle, SceneColorMode::Dark);
    EXPECT_EQ(level->Icon, LevelIconType::Boss);
    EXPECT_EQ(level->WrapType, PieceWrapType::Ice);
    EXPECT_EQ(level->WrapRate, 15);
    EXPECT_EQ(KeyOf(level->LimitedPiece_Object()), "stone");
    EXPECT_EQ(level->LimitedPieceSpawn, SpawnLibraryType::B);
    // The "e" element counts as a slot and reads as null, so the list has two entries although
    // only one holds a record.
    ASSERT_EQ(level->PieceUpgrades.size(), 2u);
    EXPECT_EQ(KeyOf(level->PieceUpgrades[0]->Piece_Object()), "stone");
    EXPECT_EQ(level->PieceUpgrades[0]->Count, 2);
    EXPECT_EQ(level->PieceUpgrades[0]->PathName, "LevelInfo.L.PieceUpgrades.0");
    EXPECT_EQ(level->PieceUpgrades[1], nullptr);
    EXPECT_EQ(level->UserStepLimit, 25);
    EXPECT_EQ(level->LayerUP, "E,E");
    EXPECT_EQ(level->FillOption, BoardFillOption::PushDown);
    EXPECT_FALSE(level->AutoFillOnTop);
    EXPECT_EQ(level->BoardRotationMode, RotationModes::UpDown4);
    EXPECT_EQ(level->WinStarThree, 900);

    const RowLogicTypes rows[] = {RowLogicTypes::WindLeft, RowLogicTypes::None, RowLogicTypes::None,
                                  RowLogicTypes::None,     RowLogicTypes::None, RowLogicTypes::None,
                                  RowLogicTypes::None,     RowLogicTypes::Large};
    // GetRowLogic counts from 0 while the fields count from 1: index 0 gives Row1 and index 7
    // gives Row8. Outside 0 to 7 the answer is None instead of an exception.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(level->GetRowLogic(i), rows[i]) << i;
    EXPECT_EQ(level->GetRowLogic(8), RowLogicTypes::None);
    EXPECT_EQ(level->GetRowLogic(-1), RowLogicTypes::None);

    // An unknown key names nothing, and so does an empty one.
    EXPECT_EQ(Level("<LimitedPiece>ghost</LimitedPiece>")->LimitedPiece_Object(), nullptr);
    EXPECT_EQ(Level("")->LimitedPiece_Object(), nullptr);
}

TEST_F(LevelInfoTest, ListLookUps) {
    auto level = Level(List("Pieces", {{"p", 1}, {"q", 1}, {"ghost", 1}, {"r", 1}, {"p", 1}, {"q", 1}, {"r", 1},
                                       {"stone", 1}}) +
                       List("PiecesD", {{"r", 5}}));
    EXPECT_EQ(KeyOf(level->GetPieceInfo(SpawnLibraryType::Default, 0)), "p");
    EXPECT_EQ(KeyOf(level->GetPieceInfo(SpawnLibraryType::Default, 7)), "stone");
    // "ghost" keeps its place in the list but resolves to no type, so a null result can mean an
    // unknown key as well as a bad index.
    EXPECT_EQ(level->GetPieceInfo(SpawnLibraryType::Default, 2), nullptr);  // names no type
    EXPECT_EQ(level->GetPieceInfo(SpawnLibraryType::Default, 8), nullptr);
    EXPECT_EQ(level->GetPieceInfo(SpawnLibraryType::Default, -1), nullptr);
    EXPECT_EQ(level->GetPieceInfo(SpawnLibraryType::None, 0), nullptr);
    // A library value outside the enum is treated like None and gives null, so a bad value in the
    // data does not throw.
    EXPECT_EQ(level->GetPieceInfo(static_cast<SpawnLibraryType>(9), 0), nullptr);
    EXPECT_EQ(KeyOf(level->GetPieceInfo(SpawnLibraryType::D, 0)), "r");
    EXPECT_EQ(level->GetPieceInfo(SpawnLibraryType::A, 0), nullptr);

    auto infos = level->GetPieceInfos(SpawnLibraryType::Default);
    // The result has one element per list entry, with null for the unknown key, so its indexes
    // still match those of Pieces.
    ASSERT_EQ(infos.size(), 8u);
    EXPECT_EQ(KeyOf(infos[1]), "q");
    EXPECT_EQ(infos[2], nullptr);
    EXPECT_TRUE(level->GetPieceInfos(SpawnLibraryType::None).empty());
    EXPECT_TRUE(level->GetPieceInfos(SpawnLibraryType::C).empty());

    ASSERT_EQ(level->Pieces.size(), 8u);
    EXPECT_TRUE(level->Pieces[0]->CreatePieceShape() == nullptr);  // no template without a loader entry
}

// Three entries of weight 100: Range(0, 300), then Range(0, 200), then
// Range(0, 100), each step taken only when the entry before was passed over.
TEST_F(LevelInfoTest, WeightedDrawUsesOneStepPerEntryExamined) {
    auto level = Level(List("Pieces", {{"p", 100}, {"q", 100}, {"r", 100}}));
    int seen[3] = {0, 0, 0};
    // For each seed the expected draw is replayed by hand with the same ranges, so both the chosen
    // key and the number of steps are known before the level draws.
    for (int32_t seed = 1; seed <= 300; ++seed) {
        SeededRandom expected(seed);
        std::string key;
        int steps = 0;
        if (expected.Range(0, 300) < 100) {
            key = "p", steps = 1;
        } else if (expected.Range(0, 200) < 100) {
            // q wins when the first number was 100 or more and the second is below 100: 2/3 x 1/2
            // = 1/3, the same chance as p.
            key = "q", steps = 2;
        } else {
            // The last entry needs no luck, as a number from 0 to 99 is below 100. The call still
            // has to be made, because it uses up the third step.
            EXPECT_LT(expected.Range(0, 100), 100);
            key = "r", steps = 3;
        }
        ++seen[steps - 1];

        SeededRandom rnd(seed);
        EXPECT_EQ(KeyOf(level->GetRandomPieceInfo(SpawnLibraryType::Default, rnd)), key) << seed;
        EXPECT_TRUE(UsedSteps(rnd, seed, steps)) << seed;
    }
    for (int n : seen) EXPECT_GT(n, 30);  // each entry comes out about a third of the time
    // The sums are worked out on the first draw from a list and kept. The list that was drawn from
    // shows 100 + 100 + 100 = 300, the untouched list A is still not computed, and None has no
    // sums at all.
    const auto* rates = level->GetRateInfo(SpawnLibraryType::Default);
    ASSERT_TRUE(rates);
    EXPECT_TRUE(rates->Computed);
    EXPECT_EQ(rates->RateAll, 300);
    EXPECT_FALSE(level->GetRateInfo(SpawnLibraryType::A)->Computed);
    EXPECT_EQ(level->GetRateInfo(SpawnLibraryType::None), nullptr);
}

// One row of the edge-case table. Its lists leave nothing to chance, so a single expected key and
// step count fit whichever seed is used.
struct DrawCase {
    const char* Name;
    std::vector<std::pair<std::string, int>> Entries;
    const char* Expected;  // for every seed
    int Steps;
};

TEST_F(LevelInfoTest, WeightedDrawEdgeCases) {
    // An entry is taken when the number drawn is below its weight, so weight 0 is passed over
    // unless the entry is the last one. Three zeros therefore give r after 3 steps, which also
    // means that a draw from an empty range uses a step.
    const DrawCase cases[] = {
        {"all weights 0", {{"p", 0}, {"q", 0}, {"r", 0}}, "r", 3},
        {"one entry of weight 0", {{"q", 0}}, "q", 1},
        {"one entry of weight 5", {{"q", 5}}, "q", 1},
        {"zero weights before the only weight", {{"p", 0}, {"q", 0}, {"r", 7}}, "r", 3},
        {"an unknown key taken gives none after its step", {{"ghost", 10}}, "(none)", 1},
        {"an empty list", {}, "(none)", 0},
    };
    for (const auto& c : cases) {
        auto level = Level(List("PiecesB", c.Entries));
        for (int32_t seed : {1, 77, 123456}) {
            SeededRandom rnd(seed);
            // The unknown key and the empty list both give no piece. They differ in steps: the
            // first was drawn and used one, the second used none.
            EXPECT_EQ(KeyOf(level->GetRandomPieceInfo(SpawnLibraryType::B, rnd)), c.Expected) << c.Name;
            EXPECT_TRUE(UsedSteps(rnd, seed, c.Steps)) << c.Name;
        }
    }
    // No list: no step.
    auto level = Level(List("Pieces", {{"p", 1}}));
    // PiecesC is empty and the other two values name no list. None of them may move the generator,
    // or all later draws from the same seed would change.
    for (auto type : {SpawnLibraryType::None, SpawnLibraryType::C, static_cast<SpawnLibraryType>(-3)}) {
        SeededRandom rnd(5);
        EXPECT_EQ(level->GetRandomPieceInfo(type, rnd), nullptr);
        EXPECT_EQ(level->GetRandomPieceTypeId(type, rnd), Tessil::String());
        EXPECT_TRUE(UsedSteps(rnd, 5, 0));
    }
}

TEST_F(LevelInfoTest, EmptySlotsTakeNoPartInTheDraw) {
    Document = Parse(
        "<LevelInfo><Key>L</Key><Pieces><e/><PieceSetup><Piece>p</Piece><Rate>0</Rate></PieceSetup><!-- x -->"
        "<PieceSetup><Piece>q</Piece><Rate>0</Rate></PieceSetup><e/></Pieces>"
        "<PiecesA><e/><!-- only empty slots --></PiecesA></LevelInfo>");
    auto level = LevelInfo::XmlReadLevelInfo(Document->document_element(), nullptr, "p");
    // Two empty marks, two entries and the XML comment between them make five: the comment also
    // takes up a slot, and that slot is null.
    ASSERT_EQ(level->Pieces.size(), 5u);
    SeededRandom rnd(9);
    EXPECT_EQ(KeyOf(level->GetRandomPieceInfo(SpawnLibraryType::Default, rnd)), "q");
    // Both weights are 0, so p is passed over and q is taken as the last real entry, in two steps.
    // If the empty slot after q counted, q would not be the last.
    EXPECT_TRUE(UsedSteps(rnd, 9, 2));
    EXPECT_EQ(level->GetPieceInfo(SpawnLibraryType::Default, 0), nullptr);
    EXPECT_EQ(level->GetRandomPieceInfo(SpawnLibraryType::A, rnd), nullptr);
    // Still two steps in total: a list with nothing but empty slots behaves like an empty list and
    // leaves the generator alone.
    EXPECT_TRUE(UsedSteps(rnd, 9, 2));
}

TEST_F(LevelInfoTest, WeightsThatOverflowStayDefined) {
    auto level = Level(List("Pieces", {{"p", 2147483647}, {"q", 2147483647}, {"r", -5}}));
    SeededRandom rnd(3);
    auto info = level->GetRandomPieceInfo(SpawnLibraryType::Default, rnd);
    EXPECT_TRUE(info);
    // 2147483647 + 2147483647 - 5 = 4294967289, and taking off 2 to the power 32 leaves -7. The
    // test asks only that the draw gives some piece, not which one.
    EXPECT_EQ(level->GetRateInfo(SpawnLibraryType::Default)->RateAll, -7);  // wrapped like the rules' integers
}

TEST_F(LevelInfoTest, ConstrainedDraw) {
    auto noFood = Level(List("Pieces", {{"stone", 1}}));
    SeededRandom rnd(11);
    // The arguments after the generator are the food rule, a key to avoid and the number of
    // attempts. The stone fails the food rule seven times, and with one entry in the list each
    // attempt costs one step.
    EXPECT_EQ(noFood->GetRandomPieceInfo(SpawnLibraryType::Default, rnd, true, Tessil::String(), 7), nullptr);
    EXPECT_TRUE(UsedSteps(rnd, 11, 7));  // every attempt was a whole draw

    // Without mustFood and without except, one draw whatever it gives.
    SeededRandom one(11);
    // Ten attempts are allowed, but the first result already fits, so only one step is used.
    EXPECT_EQ(KeyOf(noFood->GetRandomPieceInfo(SpawnLibraryType::Default, one, false, Tessil::String(), 10)),
              "stone");
    EXPECT_TRUE(UsedSteps(one, 11, 1));

    // `except` sends every attempt to the next until the count runs out.
    auto onlyP = Level(List("Pieces", {{"p", 1}}));
    SeededRandom rejected(11);
    // This variant returns a key instead of a record, so running out of attempts gives an empty
    // string.
    EXPECT_EQ(onlyP->GetRandomPieceTypeId(SpawnLibraryType::Default, rejected, false, "p", 4), Tessil::String());
    EXPECT_TRUE(UsedSteps(rejected, 11, 4));
    SeededRandom food(11);
    EXPECT_EQ(onlyP->GetRandomPieceTypeId(SpawnLibraryType::Default, food, true, "q", 4), "p");
    EXPECT_TRUE(UsedSteps(food, 11, 1));

    // A draw that gives none ends the call at once.
    auto ghost = Level(List("Pieces", {{"ghost", 1}}));
    SeededRandom none(11);
    // Null from the inner draw is not treated as a rejected piece: the loop stops after one step
    // although five attempts were allowed.
    EXPECT_EQ(ghost->GetRandomPieceInfo(SpawnLibraryType::Default, none, true, Tessil::String(), 5), nullptr);
    EXPECT_TRUE(UsedSteps(none, 11, 1));

    // No attempts, no steps.
    for (int32_t count : {0, -1}) {
        SeededRandom zero(11);
        // A count of zero or below means the loop never starts, so a negative number is harmless.
        EXPECT_EQ(onlyP->GetRandomPieceInfo(SpawnLibraryType::Default, zero, false, Tessil::String(), count), nullptr);
        EXPECT_TRUE(UsedSteps(zero, 11, 0));
    }

    // The food rule skips the stone and takes the food, whichever comes first.
    auto mixed = Level(List("Pieces", {{"stone", 100}, {"p", 100}}));
    // Each attempt has an even chance of giving the stone, so 50 in a row would be a chance of
    // about 1 in 2 to the power 50. With fixed seeds the outcome is the same on every run.
    for (int32_t seed = 1; seed <= 40; ++seed) {
        SeededRandom r(seed);
        EXPECT_EQ(KeyOf(mixed->GetRandomPieceInfo(SpawnLibraryType::Default, r, true, Tessil::String(), 50)), "p");
    }
}

TEST_F(LevelInfoTest, WrapDraw) {
    SeededRandom rnd(21);
    // The rate of 100 makes no difference, as there is nothing to wrap with.
    EXPECT_EQ(Level("<WrapRate>100</WrapRate>")->GetRandomPieceWrapType(rnd), PieceWrapType::None);
    EXPECT_TRUE(UsedSteps(rnd, 21, 0));  // the wrap None uses no step

    auto never = Level("<WrapType>Ice</WrapType><WrapRate>0</WrapRate>");
    auto always = Level("<WrapType>Jam</WrapType><WrapRate>100</WrapRate>");
    auto sometimes = Level("<WrapType>Light</WrapType><WrapRate>30</WrapRate>");
    int wrapped = 0;
    for (int32_t seed = 1; seed <= 200; ++seed) {
        // Four generators start from the same seed, so each level judges the same first number and
        // the replay can tell what the 30 percent level should answer.
        SeededRandom a(seed), b(seed), c(seed), expected(seed);
        EXPECT_EQ(never->GetRandomPieceWrapType(a), PieceWrapType::None);
        // Once a wrap type is set, a step is used even at rate 0. Skipping it would make later
        // draws depend on the rate.
        EXPECT_TRUE(UsedSteps(a, seed, 1));
        EXPECT_EQ(always->GetRandomPieceWrapType(b), PieceWrapType::Jam);
        const bool wraps = expected.Range(0, 100) < 30;
        EXPECT_EQ(sometimes->GetRandomPieceWrapType(c), wraps ? PieceWrapType::Light : PieceWrapType::None);
        wrapped += wraps ? 1 : 0;
    }
    // About 60 of 200 are expected at 30 percent; the wide limits catch a reversed or ignored rate
    // without being tied to an exact count.
    EXPECT_GT(wrapped, 30);
    EXPECT_LT(wrapped, 90);
}

TEST_F(LevelInfoTest, CloneIsDeepAndDrawsWithItsOwnCaches) {
    // Comes before the level is read, as the XML below picks its kind of win condition by a type
    // attribute. The ASSERT that follows stops the test if no condition came out of it.
    CoreInfoFamily::Initialize();
    auto level = Level(List("Pieces", {{"p", 100}, {"q", 50}}) +
                       "<WinCondition type=\"LevelWinCondition_PopPiece\"><Pieces><P><Piece>p</Piece>"
                       "<Count>3</Count></P></Pieces></WinCondition><Row2>Small</Row2>");
    ASSERT_TRUE(level->WinCondition);
    SeededRandom rnd(1);
    // Draws once so that the original has its sums computed before it is copied. Otherwise the
    // later check for an uncomputed cache in the copy would prove nothing.
    level->GetRandomPieceInfo(SpawnLibraryType::Default, rnd);

    auto copy = LevelInfo::CloneLevelInfo(level);
    ASSERT_TRUE(copy);
    // The original's sums are computed and the copy's are not, yet the two are equal, so neither
    // the caches nor the PathName belong to the comparison.
    EXPECT_TRUE(XmlRecordCodec<LevelInfo>::Equals(copy.get(), level.get()));
    EXPECT_EQ(copy->PathName, Tessil::String());
    EXPECT_NE(copy->Pieces[0], level->Pieces[0]);
    EXPECT_NE(copy->WinCondition, level->WinCondition);
    EXPECT_EQ(copy->Row2, RowLogicTypes::Small);
    EXPECT_FALSE(copy->GetRateInfo(SpawnLibraryType::Default)->Computed);
    SeededRandom again(1);
    copy->GetRandomPieceInfo(SpawnLibraryType::Default, again);
    // The copy works out its own sum from its own entries, 100 + 50 = 150.
    EXPECT_EQ(copy->GetRateInfo(SpawnLibraryType::Default)->RateAll, 150);

    // The entry belongs to the copy alone, so this leaves the original at 100 and the two stop
    // being equal.
    copy->Pieces[0]->Rate = 7;
    EXPECT_FALSE(XmlRecordCodec<LevelInfo>::Equals(copy.get(), level.get()));
    EXPECT_EQ(LevelInfo::CloneLevelInfo(nullptr), nullptr);
}

TEST_F(LevelInfoTest, WritingStopsAtTheWinCondition) {
    auto level = Level("<SceneId>2</SceneId><UserStepLimit>12</UserStepLimit>" + List("Pieces", {{"p", 3}}));
    pugi::xml_document out;
    auto e = out.append_child("LevelInfo");
    // This level has no win condition at all, and the writer still throws on reaching that field.
    // A caller must not count on a complete element after this call.
    EXPECT_THROW(LevelInfo::XmlWriteLevelInfo(e, level), Tessil::NotImplementedException);
    // The fields before it were written, in order.
    EXPECT_STREQ(e.child("SceneId").text().get(), "2");
    EXPECT_STREQ(e.child("UserStepLimit").text().get(), "12");
    EXPECT_STREQ(e.child("Pieces").first_child().name(), "PieceSetup");
    // The element for the field was already added when the exception came, so the output ends with
    // it, and LayerMain, which comes later in the order, is missing.
    EXPECT_STREQ(e.last_child().name(), "WinCondition");
    EXPECT_FALSE(e.child("LayerMain"));

    // An absent level writes its mark; the entry records write and read back.
    pugi::xml_document none;
    auto n = none.append_child("LevelInfo");
    LevelInfo::XmlWriteLevelInfo(n, nullptr);
    EXPECT_STREQ(n.attribute("n").value(), "e");

    // Copies the vector but shares its entries, so adding the null slot leaves the level's own
    // list unchanged.
    std::vector<std::shared_ptr<PieceSetup>> setups = level->Pieces;
    setups.push_back(nullptr);
    pugi::xml_document list;
    auto l = list.append_child("Pieces");
    PieceSetup::XmlWritePieceSetupArray(l, setups);
    auto back = PieceSetup::XmlReadPieceSetupArray(l, {}, "x");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Rate, 3);
    EXPECT_EQ(back[1], nullptr);
    EXPECT_STREQ(l.last_child().name(), "e");
}

TEST_F(LevelInfoTest, ChallengeVersionComesFromTheDataStore) {
    auto level = Level("");
    // Without stored data the version is 0, so callers get a usable number for levels that were
    // never challenged.
    EXPECT_EQ(level->GetChallengeLevelVersion(), 0);

    auto challenge = std::make_shared<Model::LevelChallengeInfo>();
    challenge->Version = 4;
    // The data object is stored under "L", the key that Level() gives its records. That key links
    // the stored version to the level.
    auto data = std::make_shared<Tessil::DataObject>(Tessil::String("L"));
    data->Add(challenge);
    auto collection = std::make_shared<Tessil::DataCollection>();
    collection->AddDataObject(data);
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
    // The same level answered 0 a moment ago, so the value is looked up on each call and not kept
    // in the level.
    EXPECT_EQ(level->GetChallengeLevelVersion(), 4);
    EXPECT_EQ(Level("")->GetChallengeLevelVersion(), 4);
    // The data store is shared by the whole process, so it has to be emptied before other tests
    // run. The check after it also shows that the version drops back to 0.
    Tessil::DataStorage::ResetForTests();
    EXPECT_EQ(level->GetChallengeLevelVersion(), 0);
}

TEST_F(LevelInfoTest, SeriesListsLevelKeys) {
    auto doc = Parse("<Level><L><Key>a</Key></L><L><Key>b</Key></L></Level>");
    LevelInfoManager::Global().ReadXml(doc->document_element(), false);
    // The series lists its levels in another order than the table and includes one unknown key, so
    // a look-up that went by table position would be noticed.
    auto e = Element("<LevelSeriesInfo><Key>s</Key><Levels><s>b</s><s>nowhere</s><s>a</s></Levels></LevelSeriesInfo>");
    auto series = LevelSeriesInfo::XmlReadLevelSeriesInfo(e, nullptr, "Series.s");
    ASSERT_TRUE(series);
    EXPECT_EQ(series->Levels_Count(), 3);
    EXPECT_EQ(series->GetLevels_Object(0), LevelInfoManager::Global().GetInfo("b", true));
    // An unknown key is counted and gives null, while the indexes tried below lie outside the list
    // and throw.
    EXPECT_EQ(series->GetLevels_Object(1), nullptr);
    EXPECT_EQ(series->GetLevels_Object(2)->Key, "a");
    for (int32_t bad : {-1, 3}) {
        try {
            series->GetLevels_Object(bad);
            ADD_FAILURE() << bad;
        } catch (const Tessil::IndexOutOfRangeException& ex) {
            // The message is the bare index, the same rule that the lists of the game rules
            // follow.
            EXPECT_EQ(ex.Message(), std::to_string(bad));
        }
    }
    // A series without a Levels element is valid and simply has no entries.
    EXPECT_EQ(LevelSeriesInfo::XmlReadLevelSeriesInfo(Element("<S><Key>t</Key></S>"), nullptr, "p")->Levels_Count(),
              0);
}

}  // namespace Varnik::Infos::Testing
