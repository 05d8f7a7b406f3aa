// The fully penetrating blast of existing dishes: its search, its preview,
// its draws, what it queues on landing, and that it never makes a dish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/pieces/tests/placer_fixture.h"
#include "game/skills/AttackSkills.h"

namespace VarnikPieceTest {
namespace {

using Code = Varnik::Model::SkillStatusCode;
using Cell = std::pair<int, int>;

// One mark the view was asked for: the cell and the picture shown there ("" for the plain mark).
struct Aim {
    int U, V;
    std::string Shape;
};

// The action board with dish pieces, a wall that stops any line short of
// full penetration, rocks of three levels that show a blast's power, and a
// ledger that tells the skill's draws from the board's.
class FullPenetrationBlast : public PlacerTest {
protected:
    void SetUp() override {
        PlacerTest::SetUp();
        AddPieces(
            "<P><Key>DishH</Key><Layer>Main</Layer><DishType>Horizontal</DishType></P>"
            "<P><Key>DishV</Key><Layer>Main</Layer><DishType>Vertical</DishType></P>"
            "<P><Key>DishX</Key><Layer>Main</Layer><DishType>Cross</DishType></P>"
            "<P><Key>DishO</Key><Layer>Main</Layer><DishType>Around</DishType></P>"
            "<P><Key>Wall</Key><Layer>Main</Layer><CanPop>true</CanPop><CanPopByBlast>true</CanPopByBlast>"
            "<BlockBlastMode>Full</BlockBlastMode></P>"
            "<P><Key>Rock1</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop>"
            "<CanPopByBlast>true</CanPopByBlast></P>"
            "<P><Key>Rock2</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop>"
            "<CanPopByBlast>true</CanPopByBlast></P>"
            "<P><Key>Rock3</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop>"
            "<CanPopByBlast>true</CanPopByBlast></P>");
        AddGroup("Rocks", {"Rock1", "Rock2", "Rock3"});
        SetRules(
            "<AttackAreaPiece>Area_Attack</AttackAreaPiece><ClosedAreaPiece>Closed</ClosedAreaPiece>"
            "<GarbagePieces>Garbages</GarbagePieces><StonePieces>Stones</StonePieces><LockPieces>Locks</LockPieces>"
            "<BombPiece>Bomb</BombPiece><RainbowPiece>Rainbow</RainbowPiece><PowerPieceDummy>Marker</PowerPieceDummy>"
            "<DishHori>DishH</DishHori><DishVert>DishV</DishVert><DishAutoLine>DishX</DishAutoLine>"
            "<DishAround>DishO</DishAround><BaseScore>10</BaseScore><TotalComboTimes>1</TotalComboTimes>"
            "<BoardLineDishTimes>1</BoardLineDishTimes><BoardCrossDishTimes>2</BoardCrossDishTimes>");
        Ledger.Attach(Board->Random(), "board");
        Board->Ledger = &Ledger;
        Ledger.SetSink([this](const DrawLedger::Draw& d) { ++Draws[std::string(d.Generator)]; });
    }
    void TearDown() override {
        Board->Ledger = nullptr;
        PlacerTest::TearDown();
    }

    std::shared_ptr<ASkill_BlastFullPenetrate> Make(int32_t value, int32_t power, int32_t seed) {
        auto skill = std::make_shared<ASkill_BlastFullPenetrate>();
        skill->Side = PlayerSides::MySide;
        skill->SkillValue = value;
        skill->SkillPower = power;
        skill->UpdateSeed(seed);
        Ledger.Attach(skill->Random, "skill");
        skill->SkillFinished.Add([this] { ++Finished; });
        Skills.push_back(skill);
        return skill;
    }
    TazenPiece* Dish(int32_t u, int32_t v, DishTypes type, const char* food = "Food_A") {
        TazenPiece* p = Put(u, v, food);
        p->MakeCompondDish(*Board, type, false);
        return p;
    }
    // Frames of 0.1 s until the skill finishes, then the main-thread queue.
    void RunCast(TazenSkill& skill, int limit = 60) {
        for (int frames = 0; skill.IsSkillCasting() && frames < limit; ++frames) Frame(0.1f);
        Device->Pump();
    }
    void PopAllBlastings() {
        for (int i = 0; i < 10 && Board->HasBlasting(); ++i) Board->PopBlastings();
    }
    void ResetDraws() {
        Ledger.Reset();
        Draws.clear();
    }
    std::map<Cell, std::string> Keys() {
        std::map<Cell, std::string> keys;
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) keys[{u, v}] = KeyAt(u, v);
        return keys;
    }
    // The marks asked for since the last look, with the picture of each.
    std::vector<Aim> Aimed() {
        std::map<std::string, std::string> shapes;
        std::vector<Aim> out;
        for (const auto& l : Lines) {
            const auto made = l.find("CreateImageEffect(");
            if (made != std::string::npos) {
                const auto open = made + std::string("CreateImageEffect(").size();
                const auto comma = l.find(", ", open);
                std::string key = l.substr(open, comma - open);
                key.erase(std::remove(key.begin(), key.end(), '"'), key.end());
                shapes["fx#" + l.substr(comma + 2, l.find(')', comma) - comma - 2)] = key;
            }
            const auto at = l.find("ShowSkillAiming(");
            int u = 0, v = 0;
            if (at == std::string::npos || std::sscanf(l.c_str() + at, "ShowSkillAiming(%d, %d", &u, &v) != 2) continue;
            Aim aim{u, v, ""};
            const auto fx = l.find("fx#", at);
            if (fx != std::string::npos) aim.Shape = shapes[l.substr(fx, l.find(',', fx) - fx)];
            out.push_back(aim);
        }
        Lines.clear();
        return out;
    }

    DrawLedger Ledger;
    std::map<std::string, int64_t> Draws;
    std::vector<std::shared_ptr<TazenSkill>> Skills;
    int Finished = 0;
};

// Two dishes for a value of three: both are set off fully penetrating with
// the skill's power, and the missing third makes no dish. A wall stops any
// line short of full penetration; the rock beyond it loses one level a strike.
TEST_F(FullPenetrationBlast, TwoDishesAreSetOffFullyPenetratingWithThePowerAndNoDishIsMade) {
    struct Case {
        int32_t Power;
        const char* RockAfter;
    };
    for (const Case& c : {Case{1, "Rock2"}, Case{3, ""}}) {
        SCOPED_TRACE(c.Power);
        MakeFullBoard();
        Ledger.Attach(Board->Random(), "board");
        Board->Ledger = &Ledger;
        Dish(0, 3, DishTypes::Horizontal);
        Put(2, 3, "Wall");
        Put(7, 3, "Rock3");
        Dish(5, 7, DishTypes::Vertical);
        Put(5, 5, "Wall");
        Put(5, 0, "Rock3");
        FillMain("Food_A");
        const auto before = Keys();

        auto skill = Make(3, c.Power, 11);
        ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
        ResetDraws();
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        EXPECT_EQ(skill->Count(), 2);
        // Its only draws are its finder's: one per dish of the layer it took.
        EXPECT_EQ(Draws["skill"], 2);
        EXPECT_EQ(Ledger.Count("PieceFinderExtensions.FindMainPieces"), 2);
        EXPECT_EQ(Draws["board"], 0);
        RunCast(*skill);
        EXPECT_EQ(Finished, 1);

        // Exactly the two dishes are queued, each at its cell; nothing else changed.
        auto after = Keys();
        EXPECT_EQ(after[Cell(0, 3)], "DishH");
        EXPECT_EQ(after[Cell(5, 7)], "DishV");
        after[Cell(0, 3)] = before.at(Cell(0, 3));
        after[Cell(5, 7)] = before.at(Cell(5, 7));
        EXPECT_EQ(after, before);
        ASSERT_TRUE(Board->HasBlasting());

        PopAllBlastings();
        EXPECT_EQ(KeyAt(2, 3), "");
        EXPECT_EQ(KeyAt(5, 5), "");
        EXPECT_EQ(KeyAt(7, 3), c.RockAfter);
        EXPECT_EQ(KeyAt(5, 0), c.RockAfter);
        Finished = 0;
    }
}

// Its preview marks the dishes it will set off, a cross dish always among
// them, and the cast takes the very dishes the preview marked.
TEST_F(FullPenetrationBlast, TheCastTakesTheDishesItsPreviewMarkedCrossDishesFirst) {
    std::set<Cell> taken;
    for (int32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        MakeFullBoard();
        Ledger.Attach(Board->Random(), "board");
        Board->Ledger = &Ledger;
        Dish(1, 1, DishTypes::Horizontal);
        Dish(6, 2, DishTypes::Vertical);
        Dish(3, 5, DishTypes::Horizontal);
        Dish(4, 6, DishTypes::Cross);
        FillMain("Food_A");
        auto skill = Make(2, 1, seed);
        Lines.clear();
        skill->ShowSkillAiming(Board.get());
        const auto aimed = Aimed();
        ASSERT_EQ(aimed.size(), 2u);
        std::set<Cell> marked;
        for (const Aim& a : aimed) {
            EXPECT_EQ(a.Shape, "");
            marked.emplace(a.U, a.V);
        }
        EXPECT_TRUE(marked.count(Cell(4, 6)));
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        RunCast(*skill);
        for (const Cell& c : {Cell(1, 1), Cell(6, 2), Cell(3, 5), Cell(4, 6)}) {
            const bool set = KeyAt(c.first, c.second).rfind("Dish", 0) == 0;
            EXPECT_EQ(set, marked.count(c) == 1) << c.first << "," << c.second;
        }
        for (const Cell& c : marked) taken.insert(c);
    }
    // The seeds do draw: more than one line dish was chosen across them.
    EXPECT_GT(taken.size(), 2u);
}

// Short of dishes, the preview shows the pictures of new dishes at pieces
// beside a target first; the cast still makes none of them.
TEST_F(FullPenetrationBlast, ThePreviewShowsNewDishesBesideATargetThatTheCastNeverMakes) {
    Put(4, 6, "Target");
    Dish(0, 0, DishTypes::Horizontal);
    FillMain("Food_A");
    const auto before = Keys();
    auto skill = Make(2, 1, 21);
    Lines.clear();
    ResetDraws();
    skill->ShowSkillAiming(Board.get());
    const auto aimed = Aimed();
    ASSERT_EQ(aimed.size(), 2u);
    EXPECT_EQ(aimed[0].U, 0);
    EXPECT_EQ(aimed[0].V, 0);
    EXPECT_EQ(aimed[0].Shape, "");
    const std::set<Cell> beside{{3, 6}, {5, 6}, {4, 5}, {4, 7}};
    EXPECT_TRUE(beside.count(Cell(aimed[1].U, aimed[1].V))) << aimed[1].U << "," << aimed[1].V;
    EXPECT_TRUE(aimed[1].Shape == "Effect_DishHorizontal" || aimed[1].Shape == "Effect_DishVertical")
        << aimed[1].Shape;
    EXPECT_EQ(Ledger.Count("ASkill_BlastFullPenetrate.GetRandomDishType"), 1);
    EXPECT_EQ(Draws["board"], 0);

    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(skill->Count(), 1);
    RunCast(*skill);
    auto after = Keys();
    EXPECT_EQ(after[Cell(0, 0)], "DishH");
    after[Cell(0, 0)] = before.at(Cell(0, 0));
    EXPECT_EQ(after, before);

    // Under the cross ability the pictures are crosses, and no direction is drawn.
    MakeFullBoard();
    GamePlays::Ability()->Attack_CreateCrossDish = true;
    Ledger.Attach(Board->Random(), "board");
    Board->Ledger = &Ledger;
    FillMain("Food_A");
    auto cross = Make(2, 1, 4);
    Lines.clear();
    ResetDraws();
    cross->ShowSkillAiming(Board.get());
    const auto crosses = Aimed();
    ASSERT_EQ(crosses.size(), 2u);
    for (const Aim& a : crosses) EXPECT_EQ(a.Shape, "Effect_DishAround");
    EXPECT_EQ(Ledger.Count("ASkill_BlastFullPenetrate.GetRandomDishType"), 0);
}

// Only obstacles proper are left out: a dish on a boss is still set off.
TEST_F(FullPenetrationBlast, ObstacleDishesAreLeftOutButNotOtherBlockers) {
    Dish(2, 2, DishTypes::Horizontal, "Stone1");
    Dish(5, 5, DishTypes::Horizontal, "BossA");
    FillMain("Food_A");
    ASSERT_TRUE(Board->GetLayer(LayerId::Main)->GetPiece(2, 2)->IsCompondDish());
    ASSERT_TRUE(Board->GetLayer(LayerId::Main)->GetPiece(5, 5)->IsAnyObstacle());
    auto skill = Make(3, 1, 5);
    const auto found = skill->FindDishPieces(*Board);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->U(), 5);
    EXPECT_EQ(found[0]->V(), 5);
}

// The plain blast and the fully penetrating one share their search and
// preview and differ in the blockers they leave out: the plain blast skips a
// dish on any blocker (here a boss), the fully penetrating one only a dish on
// an obstacle proper. Both search and preview follow the skill's rule.
TEST_F(FullPenetrationBlast, EachBlastLeavesOutItsOwnBlockers) {
    struct Case {
        const char* Name;
        std::shared_ptr<TazenSkill> Skill;
        std::function<std::vector<TazenPiece*>()> Search;
        std::set<Cell> Expected;
    };
    Dish(2, 2, DishTypes::Horizontal, "Stone1");
    Dish(5, 5, DishTypes::Horizontal, "BossA");
    Dish(1, 6, DishTypes::Vertical);
    FillMain("Food_A");
    auto full = Make(3, 1, 5);
    auto plain = std::make_shared<ASkill_Blast>(BlastOptions::Skill, false);
    plain->Side = PlayerSides::MySide;
    plain->SkillValue = 3;
    plain->SkillPower = 1;
    plain->UpdateSeed(5);
    const Case cases[] = {
        {"fully penetrating", full, [&] { return full->FindDishPieces(*Board); }, {Cell(5, 5), Cell(1, 6)}},
        {"plain", plain, [&] { return plain->FindDishPieces(*Board); }, {Cell(1, 6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::set<Cell> found;
        for (TazenPiece* p : c.Search()) found.emplace(p->U(), p->V());
        EXPECT_EQ(found, c.Expected);
        Lines.clear();
        c.Skill->ShowSkillAiming(Board.get());
        std::set<Cell> plainMarks;
        for (const Aim& a : Aimed())
            if (a.Shape.empty()) plainMarks.emplace(a.U, a.V);
        EXPECT_EQ(plainMarks, c.Expected);
    }
}

TEST_F(FullPenetrationBlast, NoDishOrNoValue) {
    FillMain("Food_A");
    auto none = Make(3, 1, 5);
    EXPECT_EQ(none->CheckSkill(Board.get()), Code::Success);
    EXPECT_EQ(none->CastSkill(Board.get()), Code::NoDish);
    EXPECT_EQ(Finished, 0);
    Device->Pump();
    EXPECT_EQ(Finished, 1);

    Dish(3, 3, DishTypes::Vertical);
    auto zero = Make(0, 1, 5);
    Lines.clear();
    EXPECT_EQ(zero->CheckSkill(Board.get()), Code::ValueNotValid);
    zero->ShowSkillAiming(Board.get());
    EXPECT_TRUE(Aimed().empty());
    EXPECT_EQ(zero->CastSkill(Board.get()), Code::ValueNotValid);
    EXPECT_FALSE(Board->HasBlasting());
}

// A dish that is no dish, or no longer on the board, by the time its hit
// lands queues nothing; the cast still ends on the last landing.
TEST_F(FullPenetrationBlast, APieceThatLostItsDishOrLeftTheBoardInTheAirQueuesNothing) {
    struct Case {
        const char* Name;
        bool Removed;
        const char* KeyAfter;
    };
    for (const Case& c : {Case{"no longer a dish", false, "Food_A"}, Case{"taken off the board", true, ""}}) {
        SCOPED_TRACE(c.Name);
        MakeFullBoard();
        Finished = 0;
        TazenPiece* dish = Dish(2, 2, DishTypes::Horizontal);
        Dish(6, 6, DishTypes::Vertical);
        FillMain("Food_A");
        auto skill = Make(2, 1, 3);
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        if (c.Removed)
            Board->GetLayer(LayerId::Main)->DestroyPiece(2, 2);
        else
            dish->UnmakeCompondDishPiece();
        RunCast(*skill);
        EXPECT_EQ(Finished, 1);
        EXPECT_EQ(KeyAt(2, 2), c.KeyAfter);
        EXPECT_EQ(KeyAt(6, 6), "DishV");
    }
}

}  // namespace
}  // namespace VarnikPieceTest
