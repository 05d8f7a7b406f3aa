// Blasts: the walk of a dish line, the blocked dish, what a dish leaves
// behind and the side it belongs to, and the rainbow's food draw.
#include <string>
#include <vector>

#include "game/board/tests/board_pops_fixture.h"

#include "config/InfoManagers.h"

namespace VarnikPopTest {
namespace {

// Tests lay a row as text, queue a dish through Dish and pass the entry to HandlePieceBlast, then
// read the row back. The lengths and pass-through come from Ability, which each line test sets for
// itself, and Lines records sounds and effects.
class BlastTest : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop>"
            "<CanPopByBlast>true</CanPopByBlast><CanMatch>true</CanMatch></P>"
            "<P><Key>Piece_B</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop>"
            "<CanPopByBlast>true</CanPopByBlast><CanMatch>true</CanMatch></P>"
            // Blasted, then the line stops after it (unless it may pass).
            "<P><Key>Piece_Ice</Key><Layer>Main</Layer><CanPop>true</CanPop><CanPopByBlast>true</CanPopByBlast>"
            "<BlockBlastMode>After</BlockBlastMode></P>"
            // The line stops before it.
            "<P><Key>Piece_Wall</Key><Layer>Main</Layer><CanPop>true</CanPop><CanPopByBlast>true</CanPopByBlast>"
            "<BlockBlastMode>Full</BlockBlastMode></P>"
            "<P><Key>Piece_Grate</Key><Layer>Down</Layer><BlockBlastMode>Full</BlockBlastMode></P>"
            "<P><Key>Piece_Tough</Key><Layer>Main</Layer><CanPop>true</CanPop><CanPopByBlast>true</CanPopByBlast>"
            "<HpMax>3</HpMax></P>"
            "<P><Key>Piece_Rock</Key><Layer>Main</Layer><CanPop>true</CanPop><IsObstacle>true</IsObstacle></P>"
            "<P><Key>Piece_Junk</Key><Layer>Main</Layer><CanPop>true</CanPop><CanPopByBlast>true</CanPopByBlast>"
            "<SpecialType>Garbage</SpecialType></P>"
            "<P><Key>Piece_DishH</Key><Layer>Main</Layer><CanPop>true</CanPop><DishType>Horizontal</DishType></P>"
            "<P><Key>Piece_DishV</Key><Layer>Main</Layer><CanPop>true</CanPop><DishType>Vertical</DishType></P>"
            "<P><Key>Piece_DishX</Key><Layer>Main</Layer><CanPop>true</CanPop><DishType>Cross</DishType></P>"
            "<P><Key>Piece_Rainbow</Key><Layer>Main</Layer><CanPop>true</CanPop><SpecialType>RainBow</SpecialType>"
            "<CanMatchAll>true</CanMatchAll></P>"
            "<P><Key>Piece_Attack</Key><Layer>Area</Layer></P>");
        // The group has to exist under the name that GarbagePieces gives below; through it
        // Piece_Junk counts as garbage content.
        AddGroup("Group_Junk", {"Piece_Junk"});
        SetRules(std::string(SampleScoreRules) +
                 "<DishHori>Piece_DishH</DishHori><DishVert>Piece_DishV</DishVert><DishAutoLine>Piece_DishX</DishAutoLine>"
                 "<GarbagePieces>Group_Junk</GarbagePieces><AttackAreaPiece>Piece_Attack</AttackAreaPiece>"
                 "<BoardLineDishTimes>1</BoardLineDishTimes><BoardRainbowTimes>1</BoardRainbowTimes>");
    }

    // Lays `row` (one letter a cell from U 0: A, B food, I ice, W wall, T tough, . empty) on row `v`.
    void Row(int32_t v, const std::string& row) {
        for (int32_t u = 0; u < static_cast<int32_t>(row.size()); ++u) {
            const char* key = nullptr;
            switch (row[static_cast<std::size_t>(u)]) {
                case 'A': key = "Piece_A"; break;
                case 'B': key = "Piece_B"; break;
                case 'I': key = "Piece_Ice"; break;
                case 'W': key = "Piece_Wall"; break;
                case 'T': key = "Piece_Tough"; break;
                default: break;
            }
            // A dot or an unlisted letter leaves the cell untouched, which keeps a gap free for
            // the dish that is queued afterwards.
            if (key) Put(LayerId::Main, u, v, key);
        }
    }
    // Replaces the level's whole spawn list. With a single key in it, a random draw from the list
    // has only one possible outcome.
    void SetSpawn(const std::vector<std::string>& keys) {
        Level().Pieces.clear();
        for (const auto& k : keys) {
            auto setup = std::make_shared<Varnik::Infos::PieceSetup>();
            setup->Piece = Tessil::String(k);
            Level().Pieces.push_back(setup);
        }
    }
    std::string RowText(int32_t v, int32_t width = 8) {
        std::string s;
        for (int32_t u = 0; u < width; ++u) {
            const std::string k = KeyAt(LayerId::Main, u, v);
            // Dishes and other unlisted pieces read as a question mark, so a leftover one shows up
            // in the text.
            s += k.empty() ? '.' : k == "Piece_A" ? 'A' : k == "Piece_B" ? 'B' : k == "Piece_Ice" ? 'I'
                 : k == "Piece_Wall" ? 'W' : k == "Piece_Tough" ? 'T' : k == "Piece_Junk" ? 'J' : '?';
        }
        return s;
    }
    // Queues a dish of `type` at (u, v) made from `from`, and returns its queued entry.
    PieceRef Dish(int32_t u, int32_t v, DishTypes type, const char* from = "Piece_A",
                  BlastOptions option = BlastOptions::None, int32_t power = 1) {
        TazenPiece* dish = Board->QueueDish(Tessil::String(from), u, v, type, option, power);
        // An ASSERT can't be used in a function that returns a value, so this check reports a null
        // dish without ending the test.
        EXPECT_NE(dish, nullptr);
        // The entry is given DishTypes::None, so the shape of the blast comes from the queued dish
        // and not from this argument.
        PieceRef ref(dish, DishTypes::None, LayerId::Main, u, v, power, Tessil::String(from));
        // The constructor takes no blast option; without this line the penetrating cases would
        // blast like plain ones.
        ref.BlastOption = option;
        return ref;
    }
};

TEST_F(BlastTest, ALineOfLengthTwoAtTheLeftEdgeEndsItsLeftWalkAtOnceAndBlastsTwoToTheRight) {
    Start();
    Ability().Attack_DishLength = 2;
    // Column 0 is left empty for the dish, and columns 1 to 7 hold food.
    Row(3, ".AAAAAAA");
    const PieceRef ref = Dish(0, 3, DishTypes::Horizontal);
    Board->HandlePieceBlast(ref, true);
    // The left walk is off the board at its first step and its unused length is not added to the
    // right: only columns 1 and 2 go, besides the dish.
    EXPECT_EQ(RowText(3), "...AAAAA");
    // A dish that blasts two cells counts as one line blast, and also as one combo step.
    EXPECT_EQ(Board->StatsLevel().LineDishBlast, 1);
    EXPECT_EQ(Board->StatsRound().LineDishBlast, 1);
    EXPECT_EQ(Board->StatsLevel().Combo, 1);
    EXPECT_EQ(Count("PlaySound(\"Game_DishPop\")"), 1);
    EXPECT_EQ(Count("DoControllerAction(\"GuiTypes.ktype|DishBlast\""), 1);
    EXPECT_GT(Board->Score(), 0.0f);
}

TEST_F(BlastTest, BlockModesAndPassThroughDecideWhereALineStops) {
    // The texts show the row before and after the blast, with the dish at column 0 in both left as
    // a dot.
    struct Case {
        const char* name;
        int32_t through;
        BlastOptions option;
        const char* before;
        const char* after;
    };
    // With length 4 the walk covers columns 1 to 4. In the first case it takes A and the first ice
    // and stops, leaving the second ice; with one pass-through it takes the second ice too and
    // column 4 stays. Penetration ignores both block modes and ends only by length, so columns 5
    // to 7 remain.
    const std::vector<Case> cases{
        {"an After cell is blasted and ends the line", 0, BlastOptions::None, ".AIIAAAA", "...IAAAA"},
        {"one pass-through blasts the second After cell and stops after it", 1, BlastOptions::None, ".AIIAAAA",
         "....AAAA"},
        {"a Full cell stops the line before it", 0, BlastOptions::None, ".AWAAAAA", "..WAAAAA"},
        {"a penetrating line blasts a Full cell and goes on", 0, BlastOptions::Skill_Penetration, ".AWIAAAA",
         ".....AAA"},
        {"a fully penetrating line is eight long", 0, BlastOptions::Skill_FullPenetration, ".WIWIWIA", "........"},
    };
    Start();
    // The last case clears columns 1 to 7, more than this length allows, so full penetration does
    // not use it.
    Ability().Attack_DishLength = 4;
    // One row a case, so the cases share one board.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The case index is also the row, and a horizontal dish touches only its own row, so
        // earlier cases do not disturb later ones.
        const auto v = static_cast<int32_t>(i);
        // Set again in each round, or the pass-through of the second case would carry over into
        // the third.
        Ability().Attack_DishBlastThough = c.through;
        Row(v, c.before);
        Board->HandlePieceBlast(Dish(0, v, DishTypes::Horizontal, "Piece_A", c.option), true);
        EXPECT_EQ(RowText(v), c.after);
    }
}

TEST_F(BlastTest, TheIndicatePassOnlyMarksCells) {
    Start();
    Ability().Attack_DishLength = 1;
    Row(4, "AA.AA");
    const PieceRef ref = Dish(2, 4, DishTypes::Cross);
    // Queuing the dish comes before this, so the counts cover the indicate pass alone.
    Lines.clear();
    // False asks for the indicate pass: it draws backgrounds and plays its own sound, but pops,
    // counts and scores nothing.
    Board->HandlePieceBlast(ref, false);
    EXPECT_EQ(KeyAt(LayerId::Main, 1, 4), "Piece_A");
    EXPECT_EQ(KeyAt(LayerId::Main, 3, 4), "Piece_A");
    EXPECT_EQ(KeyAt(LayerId::Main, 2, 4), "Piece_DishX") << "the dish stays until its blast";
    // The centre and four cells around it, in the cross background.
    EXPECT_EQ(Count("MakeBlastingBG("), 5);
    EXPECT_EQ(Count("MakeBlastingBG(2, 4, 1, True)"), 1);
    EXPECT_EQ(Count("PlaySound(\"Game_DishIndicate\")"), 1);
    EXPECT_EQ(Count("PlaySound(\"Game_DishPop\")"), 0);
    EXPECT_EQ(Board->StatsLevel().CrossDishBlast, 0);
    EXPECT_EQ(Board->Score(), 0.0f);
}

TEST_F(BlastTest, ALineDishOnABlockedCellVanishesWithoutEffect) {
    Start();
    Ability().Attack_DishLength = 3;
    Row(5, "AA.AA");
    // The grate lies on the down layer under the dish itself, not in the path of the line.
    Put(LayerId::Down, 2, 5, "Piece_Grate");
    const PieceRef ref = Dish(2, 5, DishTypes::Horizontal);
    Lines.clear();
    Board->HandlePieceBlast(ref, true);
    // Both neighbours survive on each side; the dot in the middle is the cell the dish has left.
    EXPECT_EQ(RowText(5, 5), "AA.AA");
    EXPECT_EQ(KeyAt(LayerId::Main, 2, 5), "") << "the dish itself is gone";
    EXPECT_EQ(Count("PlaySound(\"Game_DishPop\")"), 0);
    // The vanished dish counts as no blast, so statistics and score stay at zero along with the
    // sound.
    EXPECT_EQ(Board->StatsLevel().LineDishBlast, 0);
    EXPECT_EQ(Board->Score(), 0.0f);
}

TEST_F(BlastTest, GarbageContentIsLeftInEveryBlastedCellThatEndsUpEmpty) {
    Start();
    Ability().Attack_DishLength = 2;
    // The dish goes into column 2, and with length 2 its line reaches columns 0, 1, 3 and 4.
    Row(1, "AA.TA");
    Board->HandlePieceBlast(Dish(2, 1, DishTypes::Horizontal, "Piece_Junk", BlastOptions::None, 1), true);
    // The tough piece only lost a hit point, so its cell is not empty.
    EXPECT_EQ(RowText(1, 5), "JJJTJ");
}

TEST_F(BlastTest, AnObstacleDishBelongsToTheDefenderAndTakesAttackAreaAway) {
    Start();
    Ability().Defend_DishLength = 1;
    // The two lengths differ so that the result tells which side's ability was used.
    Ability().Attack_DishLength = 5;  // not the defender's
    Row(6, "TT.TTT");
    for (int32_t u = 0; u < 6; ++u) Put(LayerId::Area, u, 6, "Piece_Attack");
    // Piece_Rock is an obstacle, and the content a dish is made from decides its side. Power is 3
    // here, yet the tough pieces next to it go from 3 hit points to 2.
    Board->HandlePieceBlast(Dish(2, 6, DishTypes::Horizontal, "Piece_Rock", BlastOptions::None, 3), true);
    EXPECT_EQ(Board->LayerMain().GetPiece(1, 6)->Hp, 2);
    EXPECT_EQ(Board->LayerMain().GetPiece(3, 6)->Hp, 2);
    EXPECT_EQ(Board->LayerMain().GetPiece(0, 6)->Hp, 3) << "the defender's length is one";
    EXPECT_EQ(Board->LayerMain().GetPiece(4, 6)->Hp, 3);
    for (int32_t u = 0; u < 6; ++u) {
        SCOPED_TRACE(u);
        // Attack area goes from column 1 to 3, the dish's own cell included, which is just as far
        // as the line of length one reaches.
        EXPECT_EQ(KeyAt(LayerId::Area, u, 6), u >= 1 && u <= 3 ? "" : "Piece_Attack");
    }
}

TEST_F(BlastTest, ARainbowClearsItsFoodAndRedrawsWhenTheFoodIsGone) {
    Start();
    Row(0, "ABBA");
    Row(7, "B..B");
    // Piece_B is the only spawn entry, so when the wanted food is missing a redraw from this list
    // can only give Piece_B.
    SetSpawn({"Piece_B"});
    TazenPiece* rainbow = Put(LayerId::Main, 5, 5, "Piece_Rainbow");
    // No piece is registered under Piece_Gone and none is on the board, so the rainbow starts with
    // a food it can't clear.
    Board->QueueRainbow(rainbow, Tessil::String("Piece_Gone"), BlastOptions::None);
    PieceRef ref(rainbow, DishTypes::None, LayerId::Main, 5, 5, 0, Tessil::String("Piece_Gone"));
    Board->HandlePieceBlast(ref, true);
    // The B pieces go wherever they stand, in row 0 and in row 7, and both A stay.
    EXPECT_EQ(RowText(0, 4), "A..A");
    EXPECT_EQ(RowText(7, 4), "....");
    EXPECT_EQ(Board->StatsLevel().RainbowBlast, 1);
    EXPECT_EQ(Count("PlaySound(\"Game_RainbowBlast\")"), 1);
    EXPECT_EQ(Count("DoControllerAction(\"GuiTypes.ktype|RainbowBlast\""), 1);
}

TEST_F(BlastTest, ARainbowWithoutItsFoodAnywhereBlastsNothingButStillScores) {
    Start();
    Row(0, "AAAA");
    SetSpawn({"Piece_B"});
    TazenPiece* rainbow = Put(LayerId::Main, 5, 5, "Piece_Rainbow");
    // Here the entry is built by hand and QueueRainbow is not called. Its food is a real piece
    // that is on the spawn list but nowhere on the board.
    PieceRef ref(rainbow, DishTypes::None, LayerId::Main, 5, 5, 0, Tessil::String("Piece_B"));
    Board->HandlePieceBlast(ref, true);
    EXPECT_EQ(RowText(0, 4), "AAAA");
    EXPECT_EQ(Count("MakeDishPopEffectUV("), 0);
    EXPECT_EQ(Count("PlaySound(\"Game_RainbowBlast\")"), 1);
    // No food was popped, so the score comes from the rainbow itself.
    EXPECT_GT(Board->Score(), 0.0f);
}

}  // namespace
}  // namespace VarnikPopTest
