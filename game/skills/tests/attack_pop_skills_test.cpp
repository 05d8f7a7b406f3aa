/*
 * Casts the attack skills that pop board pieces on an eight-by-eight board and checks which cells
 * change, in what order and how often the start and finish events fire. The shared fixture builds
 * the board, makes skills with a known seed and records both the view's calls as text lines and
 * the skill generator's draws. A typical test lays pieces, snapshots the cells, casts, runs frames
 * until the flights land and compares the snapshots. Expected cells often come from replaying the
 * same seed on a separate generator. Events, view lines and draws pile up across skills, so tests
 * clear them before each measurement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/LevelInfo.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/DrawLedger.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/TazenStick.h"
#include "game/pieces/tests/placer_fixture.h"
#include "game/pieces/tests/stick_fixture.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/SkillManager.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"

namespace VarnikPieceTest {
namespace {

using Code = Varnik::Model::SkillStatusCode;
using Varnik::Model::AttackSkillTypes;
using CellList = std::vector<Int2>;
using CellSet = std::set<std::pair<int, int>>;

// One draw of the skill's generator, as the ledger heard it.
struct Drawn {
    // The defaulted equality compares kind and value exactly, so two lists of draws are equal only
    // if the same calls came in the same order with the same results.
    Tessil::Helpers::RandomDrawKind Kind;
    double Value;
    bool operator==(const Drawn&) const = default;
};

// Config passes this text again in front of a test's own options, so a test that changes an option
// still names these pieces.
constexpr const char* kRules =
    "<AttackAreaPiece>Area_Attack</AttackAreaPiece><ClosedAreaPiece>Closed</ClosedAreaPiece>"
    "<GarbagePieces>Garbages</GarbagePieces><StonePieces>Stones</StonePieces><LockPieces>Locks</LockPieces>"
    "<StoneHotPiece>StoneHot</StoneHotPiece><EggClosedPiece>EggClosed</EggClosedPiece>"
    "<EggOpenedPiece>EggOpened</EggOpenedPiece><BombPiece>Bomb</BombPiece><RainbowPiece>Rainbow</RainbowPiece>"
    "<PowerPieceDummy>Marker</PowerPieceDummy><LightSourcePiece>Light</LightSourcePiece>";

// The action board with the pieces these skills tell apart, a ledger on
// both generators and a record of the skill generator's draws.
class AttackPopSkills : public PlacerTest {
protected:
    void SetUp() override {
        PlacerTest::SetUp();
        // Meal and Meal_B differ only by key, which lets tests tell food types apart. DeadLock and
        // Cover are both locks that pop instead of what they cover, but only Cover has CanPop, so
        // food under DeadLock cannot be reached.
        AddPieces(
            "<P><Key>Meal</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch><CanPop>true</CanPop>"
            "<CanPutInStick>true</CanPutInStick></P>"
            "<P><Key>Meal_B</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch><CanPop>true</CanPop>"
            "<CanPutInStick>true</CanPutInStick></P>"
            "<P><Key>DeadLock</Key><Layer>Up</Layer><IsLock>true</IsLock><PopInstead>true</PopInstead></P>"
            "<P><Key>Cover</Key><Layer>Up</Layer><IsLock>true</IsLock><CanPop>true</CanPop>"
            "<PopInstead>true</PopInstead></P>"
            "<P><Key>DishX</Key><Layer>Main</Layer><DishType>Cross</DishType></P>"
            "<P><Key>StickRainbow</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPutInStick>true</CanPutInStick>"
            "<SpecialType>RainBow</SpecialType><CanPop>true</CanPop></P>"
            "<P><Key>Land</Key><Layer>Main</Layer><IsLandscape>true</IsLandscape><CanPop>true</CanPop></P>"
            "<P><Key>Tower</Key><Layer>Main</Layer><IsBattleTower>true</IsBattleTower></P>"
            "<P><Key>Outside</Key><Layer>Down</Layer><IsOutSide>true</IsOutSide></P>");
        Attach();
        // The ledger hears the board's generator too. Filtering by the name given at Attach keeps
        // board draws out of the lists that tests count and compare.
        Ledger.SetSink([this](const DrawLedger::Draw& d) {
            if (d.Generator == "skill") SkillDraws.push_back({d.Kind, d.Value});
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is dropped before the stick and board are taken
        // apart.
        Ledger.SetSink({});
        // A set Stick means MakeStick ran. What it installed on the view and as the default game
        // config is undone here, otherwise the next test would start with them still in place.
        if (Stick) {
            View->HeadlessStick().SetStickMain(nullptr);
            View->SetBoardMain(nullptr);
            Stick.reset();
            Varnik::Model::TazenGameConfig::Default(nullptr);
        }
        // The board holds only a plain pointer to the fixture's ledger.
        Board->Ledger = nullptr;
        PlacerTest::TearDown();
    }
    // The generator and the ledger pointer belong to one board, so this must run again for each
    // board that is made.
    void Attach() {
        Ledger.Attach(Board->Random(), "board");
        Board->Ledger = &Ledger;
    }
    // A new board once the old one's piece views have finished popping:
    // they call back into their pieces, which go with their board.
    void Fresh(int32_t seed = 12345) {
        Settle();
        MakeFullBoard(seed);
        Attach();
    }
    static void Config(const std::string& extra) { SetRules(std::string(kRules) + extra); }

    // Started and Finished are shared by all skills made in a test and are not reset here, so
    // loops that make several skills zero them first. Value and power go in before the seed and
    // stay as given, including zero and negative ones for the refusal tests.
    std::shared_ptr<TazenSkill> Make(AttackSkillTypes type, int32_t value, int32_t power, int32_t seed = 7) {
        auto skill = SkillManager::CreateSkill(type);
        EXPECT_NE(skill, nullptr);
        if (!skill) return nullptr;
        skill->Side = PlayerSides::MySide;
        skill->SkillValue = value;
        skill->SkillPower = power;
        skill->SkillAreaMode = Varnik::Model::SkillOpenAreaMode::One;
        skill->UpdateSeed(seed);
        // A direct call of a finder then draws what the cast will.
        skill->Random.Seed(seed);
        // Each skill is attached under the same name, so draws of several skills land in one list.
        // Clear SkillDraws just before the call being measured.
        Ledger.Attach(skill->Random, "skill");
        skill->SkillStarted.Add([this] { ++Started; });
        skill->SkillFinished.Add([this] { ++Finished; });
        return skill;
    }
    template <class T>
    static T& As(const std::shared_ptr<TazenSkill>& skill) {
        // The reference points into the object the shared pointer owns. With a temporary pointer
        // it lasts only to the end of the full expression, so code that keeps the reference must
        // also keep the skill in a variable.
        auto* t = dynamic_cast<T*>(skill.get());
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // The cells the view was asked to mark since the last look, in order.
    CellList Aimed() {
        CellList out;
        for (const auto& l : Lines) {
            // The opening bracket is part of the search text, and both numbers must parse, so
            // other view lines are passed over.
            const auto at = l.find("ShowSkillAiming(");
            int u = 0, v = 0;
            if (at != std::string::npos && std::sscanf(l.c_str() + at, "ShowSkillAiming(%d, %d", &u, &v) == 2)
                out.emplace_back(u, v);
        }
        // This drops all recorded lines, flights included. Call CountLines for flights before
        // calling this, or the count will be zero.
        Lines.clear();
        return out;
    }
    // The main and up pieces of every cell.
    std::vector<std::string> Keys() {
        // Cells are stored column by column, so (u, v) sits at u * 8 + v: cell (3, 2) is entry 26.
        // The slash keeps the layers apart, so a lone up piece and a lone main piece with the same
        // key read differently.
        std::vector<std::string> keys;
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) keys.push_back(KeyAt(u, v) + "/" + KeyAt(u, v, LayerId::Up));
        return keys;
    }
    // The cells whose main or up piece changed since `before`.
    CellSet Changed(const std::vector<std::string>& before) {
        // Only the net result is seen. A piece replaced by another with the same key does not
        // show, so compare before any refill, and a change of wrap or attack area does not show
        // either.
        const auto after = Keys();
        CellSet out;
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (before[static_cast<std::size_t>(u * 8 + v)] != after[static_cast<std::size_t>(u * 8 + v)])
                    out.emplace(u, v);
        return out;
    }
    // Order and repeated cells are lost here. Tests that care about either compare the list itself
    // or its size.
    static CellSet AsSet(const CellList& cells) {
        CellSet s;
        for (Int2 c : cells) s.emplace(c.U, c.V);
        return s;
    }
    // Frames of 0.1 s until the cast ends, then the posted work.
    void Land(TazenSkill& skill, int frames = 60) {
        // The cap of 60 frames, 6 seconds in all, ends the loop even if a cast hangs; the caller
        // then notices because Finished is still zero.
        for (int i = 0; i < frames && skill.IsSkillCasting(); ++i) Frame(0.1f);
        Device->Pump();
    }
    // Reads the positions through the piece pointers, so take the cells before a cast pops the
    // pieces.
    static CellList CellsOf(const std::vector<TazenPiece*>& pieces) {
        CellList out;
        for (auto* p : pieces) out.emplace_back(p->U(), p->V());
        return out;
    }

    // A stick of eight places on the view, loaded top first.
    void MakeStick(const std::vector<const char*>& topFirst) {
        // The fixture owns the board. The empty deleter gives the view a shared pointer that does
        // not destroy the board when the view lets go of it.
        View->SetBoardMain(std::shared_ptr<TazenBoard>(Board.get(), [](TazenBoard*) {}));
        Stick = std::make_shared<TazenStick>(&View->HeadlessStick(), View.get());
        View->HeadlessStick().SetStickMain(Stick);
        Varnik::Model::TazenGameConfig::Default(std::make_shared<Varnik::Model::TazenGameConfig>());
        auto info = VarnikStickTest::MakeStickInfo(8);
        Stick->StickInfo = info;
        Stick->StickSize = info->StickLength;
        Stick->StickEnabled = true;
        // Pieces are inserted from the last name to the first, so the first name goes in last and
        // ends on top. For Meal_B, Meal the inserts are Meal, then Meal_B. Testing before
        // decrementing lets the unsigned index stop at zero, also for an empty list.
        for (std::size_t i = topFirst.size(); i-- > 0;)
            Stick->InternalInsert(Board->CreatePiece(Tessil::String(topFirst[i])), false);
    }
    std::vector<std::string> OnStick() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < Stick->PieceCount(); ++i) out.push_back(Stick->GetPieceTypeIdAt(i).str());
        return out;
    }
    void LevelSpawns(const std::vector<const char*>& keys) {
        // The level's old entries are cleared first, so a food type drawn from the level can only
        // be one of the given keys.
        auto& list = Board->PlayingLevel()->Pieces;
        list.clear();
        for (const char* k : keys) {
            auto setup = std::make_shared<Varnik::Infos::PieceSetup>();
            setup->Piece = Tessil::String(k);
            list.push_back(setup);
        }
    }

    DrawLedger Ledger;
    std::vector<Drawn> SkillDraws;
    // Stays null unless a test calls MakeStick; TearDown relies on that.
    std::shared_ptr<TazenStick> Stick;
    int Started = 0, Finished = 0;
};

// ---------------------------------------------------------------- the replay contract, skill by skill

class Contract : public AttackPopSkills {
public:
    // Food everywhere, a boss, a stone, poppable locks, targets in the side
    // columns and an attack area along the bottom two rows.
    void LayMixed() {
        // The special pieces go down first, because FillMain fills only the main cells that are
        // still empty. The two locks lie on the up layer, so their cells get food beneath them.
        Put(3, 2, "Boss");
        Put(5, 1, "Stone1");
        Put(0, 3, "Target");
        Put(7, 5, "Target");
        Put(2, 4, "Lock1", LayerId::Up);
        Put(6, 2, "Lock1", LayerId::Up);
        CellList area;
        // Adds two cells for each column, 16 in all, so the skills that look for food in or beside
        // the attack area have several cells to choose from.
        for (int32_t u = 0; u < 8; ++u) area.insert(area.end(), {{u, 6}, {u, 7}});
        Attack(area);
        FillMain("Meal");
        // With Meal as the only spawn, a food type drawn from the level is one that lies on the
        // board.
        LevelSpawns({"Meal"});
    }
};

TEST_F(Contract, EveryCastPopsWhatItsAimingMarkedWithTheSameDrawsAndFinishesOnce) {
    // The pairs give a type and its SkillValue, with power fixed at 1. The 3x3, side and top row
    // skills are not listed here and have tests of their own below.
    const std::vector<std::pair<AttackSkillTypes, int32_t>> cases = {
        {AttackSkillTypes::PopFood, 4},
        {AttackSkillTypes::PopFoodBesideTarget, 4},
        {AttackSkillTypes::PopFoodOnDefendArea, 3},
        {AttackSkillTypes::PopFoodOnDefendAreaUp, 3},
        {AttackSkillTypes::PopFoodExpandArea, 3},
        {AttackSkillTypes::PopFoodExpandAreaCross, 2},
        {AttackSkillTypes::PopFoodExpandArea3x3, 1},
        {AttackSkillTypes::PopFoodLine3, 3},
        {AttackSkillTypes::PopFoodLine3Hori, 2},
        {AttackSkillTypes::PopFoodLine3Vert, 2},
        {AttackSkillTypes::PopFoodLine3VertButtom, 3},
        {AttackSkillTypes::PopButtomRow, 4},
        {AttackSkillTypes::PopStickFirstAndBoard, 3},
        {AttackSkillTypes::PopStickFirstAndBoardWithBlast, 2},
    };
    for (const auto& [type, value] : cases) {
        SCOPED_TRACE(SkillManager::SkillClassName(type));
        // Each skill gets a new board from the same seed, so what one cast popped cannot change
        // what the next one finds.
        Fresh(321);
        LayMixed();
        Started = Finished = 0;
        auto skill = Make(type, value, 1, 1234);
        ASSERT_TRUE(skill);
        EXPECT_TRUE(SkillManager::IsSkillWritten(type));

        // The draws are cleared before the check, the aiming and the cast, so that each copied
        // list holds one phase only.
        SkillDraws.clear();
        ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
        const auto checkDraws = SkillDraws;
        // Anything the view recorded up to now must go, or it would be read as part of the aiming.
        Lines.clear();
        SkillDraws.clear();
        skill->ShowSkillAiming(Board.get());
        const CellList aimed = Aimed();
        const auto aimDraws = SkillDraws;
        skill->HideSkillAiming(Board.get());
        // Two empty sets would compare equal at the end, so a skill that marks nothing has to fail
        // here.
        ASSERT_FALSE(aimed.empty());

        const auto before = Keys();
        SkillDraws.clear();
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        const auto castDraws = SkillDraws;
        // The cast marks what the aiming marked, and nothing pops before a flight lands.
        const CellList castAim = Aimed();
        // A cast need not mark cells itself. If it does, the marks are compared as sets, so
        // neither their order nor repeated marks matter.
        if (!castAim.empty()) {
            EXPECT_EQ(AsSet(castAim), AsSet(aimed));
        }
        // Pops belong to the landing of a flight. If a skill popped inside CastSkill, the board
        // would change before the player saw anything reach the cell.
        EXPECT_TRUE(Changed(before).empty());
        EXPECT_TRUE(skill->IsSkillCasting());
        EXPECT_EQ(Started, 1);
        EXPECT_EQ(Finished, 0);
        Land(*skill);

        // Guards the two comparisons below, which two empty lists would also pass.
        EXPECT_FALSE(aimDraws.empty());
        EXPECT_EQ(aimDraws, checkDraws);
        // Check, aiming and cast must each start again from the seed and draw in the same order. A
        // skill that carried generator state from one phase to the next, or drew once more in one
        // of them, would hit other cells than the ones shown.
        EXPECT_EQ(castDraws, aimDraws);
        EXPECT_EQ(Started, 1);
        EXPECT_EQ(Finished, 1);
        // Popping only a lock counts as a change too, because the snapshot holds the up piece.
        // Cells that are hit twice appear once on both sides.
        EXPECT_EQ(Changed(before), AsSet(aimed));
    }
}

TEST_F(AttackPopSkills, TheFactoryMakesEachClassForItsRows) {
    struct Case {
        // The type is a plain number, so the table pins the numeric values of the enum together
        // with the class each one makes. Renumbering the enum fails here.
        int32_t Type;
        const char* Class;
    };
    const Case cases[] = {
        {28, "ASkill_Pop3x3"},
        {29, "ASkill_Pop3x3"},
        {30, "ASkill_PopBottomRow"},
        {31, "ASkill_PopFood"},
        {32, "ASkill_PopFoodBesideTarget"},
        {33, "ASkill_PopFoodLine3"},
        {34, "ASkill_PopFoodLine3"},
        {35, "ASkill_PopFoodLine3"},
        {36, "ASkill_PopFoodLine3VertBottom"},
        {38, "ASkill_PopFoodOnDefendArea"},
        {39, "ASkill_PopFoodOnDefendAreaUp"},
        {40, "ASkill_PopFoodExpandArea"},
        {41, "ASkill_PopFoodExpandAreaCross"},
        {42, "ASkill_PopFoodExpandArea3x3"},
        {43, "ASkill_PopSideTarget"},
        {44, "ASkill_PopStickFirstAndBoard"},
        {45, "ASkill_PopStickFirstAndBoard"},
        {50, "ASkill_PopTopRow"},
    };
    for (const auto& c : cases) {
        auto skill = SkillManager::CreateSkill(static_cast<AttackSkillTypes>(c.Type));
        ASSERT_TRUE(skill) << c.Type;
        EXPECT_EQ(skill->SkillClassName(), c.Class) << c.Type;
    }
    // Types that share a class differ only by a member set in the factory, which the class name
    // cannot show. These checks cover the 3x3 and stick pairs; the line directions are checked
    // with the line tests.
    EXPECT_FALSE(As<ASkill_Pop3x3>(SkillManager::CreateSkill(AttackSkillTypes::Pop3x3))._upper);
    EXPECT_TRUE(As<ASkill_Pop3x3>(SkillManager::CreateSkill(AttackSkillTypes::Pop3x3Upper))._upper);
    EXPECT_FALSE(
        As<ASkill_PopStickFirstAndBoard>(SkillManager::CreateSkill(AttackSkillTypes::PopStickFirstAndBoard))._blast);
    EXPECT_TRUE(
        As<ASkill_PopStickFirstAndBoard>(SkillManager::CreateSkill(AttackSkillTypes::PopStickFirstAndBoardWithBlast))
            ._blast);
}

// ---------------------------------------------------------------- refusals

TEST_F(AttackPopSkills, RefusalsLaunchNothingAndFinishAtTheNextDrain) {
    // The expected codes also fix what is tested first. For PopStickFirstAndBoard a value of 0 is
    // refused as invalid, while -1 or a power of 0 gets past that test and fails only because the
    // board has no matching piece. PopTopRow ignores both numbers and reports the missing row.
    struct Case {
        AttackSkillTypes Type;
        int32_t Value, Power;
        Code Expected;
    };
    // An empty board: nothing to hit.
    const Case cases[] = {
        {AttackSkillTypes::PopSide, 0, 1, Code::ValueNotValid},
        {AttackSkillTypes::PopSide, 2, 0, Code::ValueNotValid},
        {AttackSkillTypes::PopSide, 2, 1, Code::NoTarget},
        {AttackSkillTypes::PopTopRow, 0, 0, Code::NoTopRow},
        {AttackSkillTypes::PopStickFirstAndBoard, 0, 1, Code::ValueNotValid},
        {AttackSkillTypes::PopStickFirstAndBoard, -1, 1, Code::NoMatchedPieceInBoard},
        {AttackSkillTypes::PopStickFirstAndBoard, 2, 0, Code::NoMatchedPieceInBoard},
        {AttackSkillTypes::PopFood, 0, 1, Code::ValueNotValid},
        {AttackSkillTypes::PopFood, 2, 1, Code::NoFood},
        {AttackSkillTypes::PopFoodBesideTarget, 2, 0, Code::ValueNotValid},
        {AttackSkillTypes::PopFoodBesideTarget, 2, 1, Code::NoFood},
        {AttackSkillTypes::PopFoodOnDefendArea, 2, 1, Code::NoFood},
        {AttackSkillTypes::PopFoodOnDefendAreaUp, 2, 1, Code::NoFood},
        {AttackSkillTypes::PopFoodExpandArea, 2, 1, Code::NoFood},
        {AttackSkillTypes::PopFoodExpandAreaCross, 0, 1, Code::ValueNotValid},
        {AttackSkillTypes::PopFoodExpandAreaCross, 2, 1, Code::NoFood},
        {AttackSkillTypes::PopFoodExpandArea3x3, 2, 1, Code::NoFood},
        {AttackSkillTypes::PopFoodLine3, 0, 1, Code::ValueNotValid},
        {AttackSkillTypes::PopFoodLine3, 2, 1, Code::NoFood},
        {AttackSkillTypes::PopFoodLine3VertButtom, 2, 0, Code::ValueNotValid},
        {AttackSkillTypes::PopFoodLine3VertButtom, 2, 1, Code::NoFood},
        {AttackSkillTypes::PopButtomRow, 0, 1, Code::ValueNotValid},
        {AttackSkillTypes::PopButtomRow, 2, 1, Code::NoButtomRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SkillManager::SkillClassName(c.Type)) + " " + std::to_string(c.Value) + "/" +
                     std::to_string(c.Power));
        Started = Finished = 0;
        auto skill = Make(c.Type, c.Value, c.Power);
        ASSERT_TRUE(skill);
        // For these two types only the code returned by the cast is checked.
        if (c.Type != AttackSkillTypes::PopSide && c.Type != AttackSkillTypes::PopTopRow) {
            EXPECT_EQ(skill->CheckSkill(Board.get()), c.Expected);
        }
        // Cleared after CheckSkill, so the counts below speak for the cast alone.
        Lines.clear();
        EXPECT_EQ(skill->CastSkill(Board.get()), c.Expected);
        EXPECT_EQ(CountLines("CurveMoveTo"), 0);
        EXPECT_EQ(CountLines("ShowSkillAiming("), 0);
        // A refused cast does not finish inside CastSkill. The finish is posted and runs when the
        // device is pumped, so callers still get one start and one finish and can wait for them as
        // for a real cast.
        EXPECT_EQ(Finished, 0);
        Device->Pump();
        EXPECT_EQ(Started, 1);
        EXPECT_EQ(Finished, 1);
        EXPECT_FALSE(skill->IsSkillCasting());
    }
}

// ---------------------------------------------------------------- side targets and the top row

TEST_F(AttackPopSkills, PopSideTakesBothBossesThenSideTargetsInTheGeneratorsOrder) {
    // With value 4 the two bosses take two places, which leaves two for the three targets in
    // columns 0 and 7.
    Put(2, 2, "Boss");
    Put(5, 4, "Boss");
    Put(0, 1, "Target");
    Put(7, 3, "Target");
    Put(0, 6, "Target");
    // Column 3 is no side column.
    Put(3, 7, "Target");
    FillMain("Meal");
    auto skill = Make(AttackSkillTypes::PopSide, 4, 1, 99);
    const auto before = Keys();
    Lines.clear();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // No aiming, and the board waits for the flights.
    EXPECT_TRUE(Aimed().empty());
    // Count is the number of flights still under way, here two bosses and two side targets.
    EXPECT_EQ(As<ASkill_PopSideTarget>(skill).Count(), 4);
    EXPECT_TRUE(Changed(before).empty());
    Land(*skill);
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Finished, 1);

    // Side cells are listed column by column and shuffled first; the bosses after.
    CellList side = {{0, 1}, {0, 6}, {7, 3}};
    CellList bosses = {{2, 2}, {5, 4}};
    Tessil::Helpers::SeededRandom direct(99);
    // The side cells are shuffled before the bosses although the bosses are chosen first. Swapping
    // the two calls would hand the first draws to the bosses and change the replay.
    Tessil::Helpers::RandomHelper::Shuffle(side, direct);
    Tessil::Helpers::RandomHelper::Shuffle(bosses, direct);
    CellSet expected = AsSet(bosses);
    // The first two of the shuffled side cells fill the places left over: 4 minus 2 bosses.
    expected.emplace(side[0].U, side[0].V);
    expected.emplace(side[1].U, side[1].V);
    EXPECT_EQ(Changed(before), expected);
    EXPECT_EQ(KeyAt(3, 7), "Target");
    // A shuffle draws once per element: three for the side cells and two for the bosses.
    EXPECT_EQ(SkillDraws.size(), 5u);
}

TEST_F(AttackPopSkills, PopTopRowPopsOnlyTheHighestRowWithFoodWhateverThePower) {
    // Rows count downwards, so the stone in row 2 is higher than the food but holds none and is
    // passed over. Row 5 is then the highest with food, even with a gap at column 3, and row 6
    // must stay untouched despite a power of 3.
    Put(4, 2, "Stone1");
    for (int32_t u = 0; u < 8; ++u) {
        if (u != 3) Put(u, 5, "Meal");
        Put(u, 6, "Meal_B");
    }
    auto skill = Make(AttackSkillTypes::PopTopRow, 1, 3);
    const auto before = Keys();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // It finishes inside its own cast, once.
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Finished, 1);
    CellSet row5;
    for (int32_t u = 0; u < 8; ++u)
        if (u != 3) row5.emplace(u, 5);
    EXPECT_EQ(Changed(before), row5);
    EXPECT_TRUE(SkillDraws.empty());
}

// ---------------------------------------------------------------- the stick's food

TEST_F(AttackPopSkills, PopStickFirstUsesTheTopFoodAndPopsItFromTheStick) {
    // The top of the stick is Meal_B, and the board holds just two of them. A value of 5 therefore
    // takes both and does not fall back on other food.
    Put(1, 1, "Meal_B");
    Put(6, 6, "Meal_B");
    FillMain("Meal");
    MakeStick({"Meal_B", "Meal", "Meal_B"});
    auto skill = Make(AttackSkillTypes::PopStickFirstAndBoard, 5, 1);
    EXPECT_FALSE(skill->RequireUndoStickAction());
    SkillDraws.clear();
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    // A plain top food draws nothing of the level: only the shuffle of the two pieces.
    EXPECT_EQ(SkillDraws.size(), 2u);
    const auto before = Keys();
    Lines.clear();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // The stick loses its food inside CastSkill, before any board flight lands. Both Meal_B pieces
    // go although Meal lies between them, so matching is by type and not by neighbourhood.
    EXPECT_EQ(OnStick(), (std::vector<std::string>{"Meal"}));
    EXPECT_EQ(AsSet(Aimed()), (CellSet{{1, 1}, {6, 6}}));
    Land(*skill);
    EXPECT_EQ(Changed(before), (CellSet{{1, 1}, {6, 6}}));
    EXPECT_EQ(Finished, 1);
}

TEST_F(AttackPopSkills, PopStickFirstUnderARainbowDrawsTheFoodFromTheLevelAndPopsTheRainbows) {
    Put(2, 3, "Meal_B");
    Put(5, 0, "Meal_B");
    FillMain("Meal");
    LevelSpawns({"Meal", "Meal_B"});
    MakeStick({"StickRainbow", "Meal", "StickRainbow"});
    auto skill = Make(AttackSkillTypes::PopStickFirstAndBoard, 5, 1);
    SkillDraws.clear();
    // Make has just seeded the generator, so this direct call draws from the start of the
    // sequence, as the cast does later.
    const auto pieces = As<ASkill_PopStickFirstAndBoard>(skill).FindPieces(*Board);
    // The level's draw comes first, then one draw per piece of its type.
    Tessil::Helpers::SeededRandom direct(7);
    const Tessil::String drawn = Board->PlayingLevel()->GetRandomPieceTypeId(SpawnLibraryType::Default, direct);
    ASSERT_FALSE(SkillDraws.empty());
    // A second clean generator is needed, since the one above has already used up its first value.
    Tessil::Helpers::SeededRandom first(7);
    EXPECT_EQ(SkillDraws[0].Value, static_cast<double>(first.Range(0, 200)));
    const auto ofType = Board->FindMainPieces([&](TazenPiece& p) { return p.TypeId() == drawn; }, AreaModes::All);
    // If Meal is drawn, 62 pieces match, giving 63 draws and five chosen pieces. If Meal_B is
    // drawn, two match, giving three draws and two pieces. The formulas hold for both.
    EXPECT_EQ(SkillDraws.size(), 1 + ofType.size());
    ASSERT_EQ(pieces.size(), std::min<std::size_t>(5, ofType.size()));
    for (TazenPiece* p : pieces) EXPECT_EQ(p->TypeId(), drawn);
    // Copied now, because the cast pops these pieces and the pointers must not be read afterwards.
    const CellSet cells = AsSet(CellsOf(pieces));

    const auto before = Keys();
    // FindPieces has already moved the generator on. The cast still hits the same cells because it
    // starts again from the seed.
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // The stick pops by the rainbow's own type.
    EXPECT_EQ(OnStick(), (std::vector<std::string>{"Meal"}));
    Land(*skill);
    EXPECT_EQ(Changed(before), cells);
    EXPECT_EQ(Finished, 1);
}

TEST_F(AttackPopSkills, PopStickFirstWithBlastQueuesACrossDishEvenWhenThePopFails) {
    Config("<DishAutoLine>DishX</DishAutoLine>");
    // The only Meal_B on the board lies under a lock that cannot pop, so the cast has a valid
    // target but its pop fails.
    Put(4, 4, "Meal_B");
    Put(4, 4, "DeadLock", LayerId::Up);
    // The plain kind must come first. It leaves the food and the lock in place for the second
    // pass, while the blast puts a dish in the cell.
    for (const bool blast : {false, true}) {
        SCOPED_TRACE(blast);
        // The cast takes the stick's food, so each pass needs a newly loaded stick.
        MakeStick({"Meal_B"});
        auto skill = Make(
            blast ? AttackSkillTypes::PopStickFirstAndBoardWithBlast : AttackSkillTypes::PopStickFirstAndBoard, 1, 1);
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        Land(*skill);
        // The locked piece stays unpopped; with the blast the dish takes its cell.
        EXPECT_EQ(KeyAt(4, 4), blast ? "DishX" : "Meal_B");
        EXPECT_EQ(Board->HasBlasting(), blast);
    }
}

// ---------------------------------------------------------------- food by target rules

TEST_F(AttackPopSkills, PopFoodTakesTheBossTheObstacleAndThenFood) {
    Put(6, 1, "Boss");
    Put(2, 5, "Stone1");
    FillMain("Meal");
    auto skill = Make(AttackSkillTypes::PopFood, 3, 1);
    const CellList cells = As<BaseASkill_PopPosition>(skill).FindPositions(*Board);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], Int2(6, 1));
    EXPECT_EQ(cells[1], Int2(2, 5));
    // Boss and obstacle are the only ones of their kind, so their places are fixed. The food is
    // picked by the generator, so only its type can be checked.
    EXPECT_EQ(KeyAt(cells[2].U, cells[2].V), "Meal");
}

TEST_F(AttackPopSkills, OnlyPopFoodTakesACellHoldingNothingButAnUpLayerPiece) {
    // The lock is alone on the board, so asking for two cells gives one instead of a refusal.
    Put(2, 2, "Lock1", LayerId::Up);
    auto food = Make(AttackSkillTypes::PopFood, 2, 1);
    EXPECT_EQ(As<BaseASkill_PopPosition>(food).FindPositions(*Board), (CellList{{2, 2}}));
    EXPECT_EQ(Make(AttackSkillTypes::PopFoodBesideTarget, 2, 1)->CheckSkill(Board.get()), Code::NoFood);
}

TEST_F(AttackPopSkills, PopFoodBesideTargetFollowsTheBuffAttackLevel) {
    // Each piece has four food neighbours and the skill asks for four cells. The whole set around
    // one of them is expected, so the shuffle order does not matter.
    Put(1, 1, "Target");
    Put(6, 6, "Tower");
    FillMain("Meal");
    const CellSet byTarget = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
    const CellSet byTower = {{5, 6}, {7, 6}, {6, 5}, {6, 7}};
    const std::pair<const char*, CellSet> cases[] = {
        {"", byTower}, {"None", byTower}, {"Tower", byTower}, {"AllTargets", byTarget}};
    for (const auto& [level, expected] : cases) {
        SCOPED_TRACE(level);
        // An empty level leaves the setting out altogether, which must act the same as None and
        // Tower.
        Config(*level ? std::string("<BuffAttackLevel>") + level + "</BuffAttackLevel>" : std::string());
        auto skill = Make(AttackSkillTypes::PopFoodBesideTarget, 4, 1);
        EXPECT_EQ(AsSet(As<BaseASkill_PopPosition>(skill).FindPositions(*Board)), expected);
    }
}

TEST_F(AttackPopSkills, DeadlyLockedFoodIsNeverChosen) {
    Put(3, 3, "DeadLock", LayerId::Up);
    Put(0, 7, "DeadLock", LayerId::Up);
    FillMain("Meal");
    for (const auto type : {AttackSkillTypes::PopFood, AttackSkillTypes::PopFoodBesideTarget}) {
        SCOPED_TRACE(SkillManager::SkillClassName(type));
        // Asking for all 64 cells removes chance from the test: each cell that can be chosen is
        // chosen, and the two locked ones leave 62.
        auto skill = Make(type, 64, 1);
        const CellSet cells = AsSet(As<BaseASkill_PopPosition>(skill).FindPositions(*Board));
        EXPECT_EQ(cells.size(), 62u);
        EXPECT_EQ(cells.count({3, 3}), 0u);
        EXPECT_EQ(cells.count({0, 7}), 0u);
    }
}

TEST_F(AttackPopSkills, ACellFoundByTwoLayersIsPoppedTwice) {
    Put(0, 0, "Tower");
    Put(1, 0, "Meal");
    Put(0, 1, "Meal");
    Put(5, 5, "Meal");
    // Beside the tower (layer 4) and any free food (layer 5): 2 + 3 cells, cut to 4.
    auto skill = Make(AttackSkillTypes::PopFoodBesideTarget, 4, 1);
    const CellList cells = As<BaseASkill_PopPosition>(skill).FindPositions(*Board);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(AsSet({cells[0], cells[1]}), (CellSet{{1, 0}, {0, 1}}));
    // Two places went to the food beside the tower. The other two come from the same three foods,
    // and only (5, 5) is new, so at least one cell is repeated.
    EXPECT_LT(AsSet(cells).size(), 4u);
    Lines.clear();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // Repeated cells are not merged: each entry gets its own flight and counts towards the end of
    // the cast, so four flights go to three cells at most.
    EXPECT_EQ(CountLines("CurveMoveToUV("), 4);
    EXPECT_EQ(As<BaseASkill_PopPosition>(skill).Count(), 4);
    Land(*skill);
    EXPECT_EQ(Finished, 1);
    // The second flight to a cell finds it already empty. That must neither disturb the board nor
    // keep the cast from ending.
    for (Int2 c : cells) EXPECT_EQ(KeyAt(c.U, c.V), "") << c.U << "," << c.V;
}

TEST_F(AttackPopSkills, Block3x3TakesFourCellsInACornerAndTwelveForTwoAdjacentCentres) {
    // The only food beside the attack area is in the corner.
    Put(0, 0, "Meal");
    Attack({{1, 0}});
    auto corner = Make(AttackSkillTypes::PopFoodExpandArea3x3, 1, 1);
    // The centre comes first and the neighbours follow clockwise, with those off the board left
    // out. Empty cells and cells of the attack area stay in the block.
    EXPECT_EQ(As<BaseASkill_PopPosition>(corner).FindPositions(*Board), (CellList{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));

    Fresh();
    Put(3, 3, "Meal");
    Put(4, 3, "Meal");
    Attack({{3, 4}, {4, 4}});
    auto two = Make(AttackSkillTypes::PopFoodExpandArea3x3, 2, 1);
    const CellList cells = As<BaseASkill_PopPosition>(two).FindPositions(*Board);
    // Two blocks of nine share six cells, and 18 minus 6 is 12. Here shared cells are merged,
    // unlike cells found by two target layers.
    EXPECT_EQ(cells.size(), 12u);
    CellSet block;
    for (int32_t u = 2; u <= 5; ++u)
        for (int32_t v = 2; v <= 4; ++v) block.emplace(u, v);
    EXPECT_EQ(AsSet(cells), block);
}

TEST_F(AttackPopSkills, CrossSkipsEmptyNeighbours) {
    // Only (3, 3) touches the attack area, so it is the one possible centre. The stone shows that
    // a neighbour need not be food to be taken.
    Put(3, 3, "Meal");
    Put(3, 2, "Meal_B");
    Put(2, 3, "Stone1");
    Attack({{3, 4}});
    auto skill = Make(AttackSkillTypes::PopFoodExpandAreaCross, 1, 1);
    // Up, right, down, left: the empty right and the area cell below are left out.
    EXPECT_EQ(As<BaseASkill_PopPosition>(skill).FindPositions(*Board), (CellList{{3, 3}, {3, 2}, {2, 3}}));
}

TEST_F(AttackPopSkills, ExpandAreaSkillsOpenAttackAreaWhereTheyPopWhenConfigured) {
    // OptionCanCreateAttackArea is set in both passes, so the difference in the result comes from
    // CreateAttackAreaSkillPop alone.
    for (const bool on : {false, true}) {
        for (const auto type : {AttackSkillTypes::PopFoodExpandArea, AttackSkillTypes::PopFoodExpandAreaCross,
                                AttackSkillTypes::PopFoodExpandArea3x3}) {
            SCOPED_TRACE(std::string(SkillManager::SkillClassName(type)) + (on ? " on" : " off"));
            Fresh();
            Config(std::string("<OptionCanCreateAttackArea>true</OptionCanCreateAttackArea>") +
                   (on ? "<CreateAttackAreaSkillPop>true</CreateAttackAreaSkillPop>" : ""));
            const CellList area = {{3, 7}, {4, 7}};
            Attack(area);
            FillMain("Meal");
            auto skill = Make(type, 1, 1);
            // Asked before the cast, while the board is whole. The cast repeats the same draws, so
            // these are the cells it will pop.
            const CellList cells = As<BaseASkill_PopPosition>(skill).FindPositions(*Board);
            ASSERT_FALSE(cells.empty());
            ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
            Land(*skill);
            // Cells of the starting area are in it under either setting and would fail the off
            // pass.
            for (Int2 c : cells)
                if (std::find(area.begin(), area.end(), c) == area.end()) {
                    EXPECT_EQ(Board->GetIsInAttackArea(c.U, c.V), on) << c.U << "," << c.V;
                }
        }
    }
}

// ---------------------------------------------------------------- lines, rows and blocks

TEST_F(AttackPopSkills, APieceThatPopsInsteadOpensNoAttackArea) {
    Config(
        "<OptionCanCreateAttackArea>true</OptionCanCreateAttackArea>"
        "<CreateAttackAreaSkillPop>true</CreateAttackAreaSkillPop>");
    // The one cell beside the area holds food under a cover that pops instead.
    Attack({{4, 7}});
    Put(4, 6, "Meal");
    Put(4, 6, "Cover", LayerId::Up);
    auto skill = Make(AttackSkillTypes::PopFoodExpandArea, 1, 1);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    Land(*skill);
    // The flight uses itself up on the cover. The food below survives, and its cell stays outside
    // the attack area although both options are on.
    EXPECT_EQ(KeyAt(4, 6, LayerId::Up), "");
    EXPECT_EQ(KeyAt(4, 6), "Meal");
    EXPECT_FALSE(Board->GetIsInAttackArea(4, 6));
}

TEST_F(AttackPopSkills, LinesAtTheEdgesTakeTheTwoInwardCells) {
    FillMain("Meal");
    auto skill = Make(AttackSkillTypes::PopFoodLine3Vert, 1, 1);
    auto& line = As<ASkill_PopFoodLine3>(skill);
    struct Case {
        Int2 At;
        CellList Hori, Vert;
    };
    // Each line starts with the piece itself, then the left or upper neighbour, then the right or
    // lower one. Where one side is off the board, the second cell of the other side is taken: (7,
    // 4) gives columns 7, 6 and 5.
    const Case cases[] = {
        {{0, 4}, {{0, 4}, {1, 4}, {2, 4}}, {{0, 4}, {0, 3}, {0, 5}}},
        {{7, 4}, {{7, 4}, {6, 4}, {5, 4}}, {{7, 4}, {7, 3}, {7, 5}}},
        {{3, 0}, {{3, 0}, {2, 0}, {4, 0}}, {{3, 0}, {3, 1}, {3, 2}}},
        {{3, 7}, {{3, 7}, {2, 7}, {4, 7}}, {{3, 7}, {3, 6}, {3, 5}}},
        {{0, 7}, {{0, 7}, {1, 7}, {2, 7}}, {{0, 7}, {0, 6}, {0, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.At.U) + "," + std::to_string(c.At.V));
        TazenPiece* piece = Board->LayerMain().GetPiece(c.At.U, c.At.V);
        // New lists for each case, because the fill calls add to the list they are given.
        std::vector<TazenPiece*> hori, vert;
        line.FillHori(*Board, piece, hori);
        line.FillVert(*Board, piece, vert);
        EXPECT_EQ(CellsOf(hori), c.Hori);
        EXPECT_EQ(CellsOf(vert), c.Vert);
    }
    // The factory's rows name the direction the line does not run in.
    EXPECT_EQ(As<ASkill_PopFoodLine3>(Make(AttackSkillTypes::PopFoodLine3Hori, 1, 1))._dirType,
              LineDirectionTypes::Vertical);
    EXPECT_EQ(line._dirType, LineDirectionTypes::Horizontal);
    EXPECT_EQ(As<ASkill_PopFoodLine3>(Make(AttackSkillTypes::PopFoodLine3, 1, 1))._dirType, LineDirectionTypes::Random);
}

TEST_F(AttackPopSkills, TwoFoundNeighboursEachCompleteTheOthersLine) {
    Put(3, 3, "Meal");
    Put(4, 3, "Meal_B");
    // This kind runs its line along the row, so each of the two foods has the other as its only
    // neighbour.
    auto skill = Make(AttackSkillTypes::PopFoodLine3Vert, 2, 1);
    const auto pieces = As<ASkill_PopFoodLine3>(skill).FindPositions(*Board);
    // The line from (3, 3) adds (4, 3), and the line from (4, 3) adds (3, 3). The lists are joined
    // without merging, so each piece is there twice and gets two flights.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(std::count(pieces.begin(), pieces.end(), Board->LayerMain().GetPiece(3, 3)), 2);
    EXPECT_EQ(std::count(pieces.begin(), pieces.end(), Board->LayerMain().GetPiece(4, 3)), 2);
    Lines.clear();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(CountLines("CurveMoveToUV("), 4);
    Land(*skill);
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(KeyAt(3, 3), "");
    EXPECT_EQ(KeyAt(4, 3), "");
}

TEST_F(AttackPopSkills, ALineInAColumnOfObstaclesPopsOneCell) {
    for (int32_t v = 0; v < 8; ++v)
        if (v != 4) Put(3, v, "Stone1");
    Put(3, 4, "Meal");
    // The horizontal kind runs its line down the column.
    auto skill = Make(AttackSkillTypes::PopFoodLine3Hori, 1, 1);
    const auto before = Keys();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    Land(*skill);
    // The food's neighbours in the line, at rows 3 and 5, are stones. They are left out of the
    // line and not replaced by cells further away.
    EXPECT_EQ(Changed(before), (CellSet{{3, 4}}));
}

TEST_F(AttackPopSkills, RandomLinesDrawOncePerPieceAfterTheFindersShuffles) {
    FillMain("Meal");
    auto skill = Make(AttackSkillTypes::PopFoodLine3, 3, 1, 55);
    SkillDraws.clear();
    // Puts the generator back at the start of its sequence whatever Make did with it, so the
    // counted draws are those of FindPositions alone.
    skill->Random.Seed(55);
    As<ASkill_PopFoodLine3>(skill).FindPositions(*Board);
    // One shuffle of the 64 pieces, then three floats.
    ASSERT_EQ(SkillDraws.size(), 67u);
    for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(SkillDraws[i].Kind, Tessil::Helpers::RandomDrawKind::RangeInt);
    for (std::size_t i = 64; i < 67; ++i) EXPECT_EQ(SkillDraws[i].Kind, Tessil::Helpers::RandomDrawKind::Float);
}

TEST_F(AttackPopSkills, VertBottomStartsAtTheLowestFoodOfAColumn) {
    Put(2, 7, "Stone1");
    Put(2, 6, "Meal");
    Put(2, 5, "Meal_B");
    Put(2, 4, "Stone1");
    Put(2, 3, "Meal");
    auto skill = Make(AttackSkillTypes::PopFoodLine3VertButtom, 1, 1);
    // The search goes up from the bottom, passes the stone in row 7 and starts at row 6. The line
    // grows upwards through row 5 and ends at the stone in row 4, so the food in row 3 is not
    // reached.
    EXPECT_EQ(CellsOf(As<ASkill_PopFoodLine3VertBottom>(skill).FindPositions(*Board)), (CellList{{2, 6}, {2, 5}}));
}

TEST_F(AttackPopSkills, BottomRowPopsTheBlockersAboveBeforeTheObstacles) {
    FillMain("Meal");
    // FillMain has filled the cells, so the old piece is taken off before the new one goes down.
    auto replace = [this](int32_t u, int32_t v, const char* key) {
        Board->LayerMain().PickPiece(u, v);
        Put(u, v, key);
    };
    replace(1, 7, "Stone1");
    replace(1, 6, "Boss");
    replace(1, 5, "Land");
    replace(5, 7, "Stone1");
    auto skill = Make(AttackSkillTypes::PopButtomRow, 2, 1);
    EXPECT_FALSE(skill->RequireUndoStickAction());
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    Lines.clear();
    SkillDraws.clear();
    skill->ShowSkillAiming(Board.get());
    const CellList aimed = Aimed();
    // The value counts columns, not cells. Two bottom obstacles are chosen, and the boss and the
    // landscape piece above one of them come on top, which makes four.
    ASSERT_EQ(aimed.size(), 4u);
    EXPECT_EQ(aimed[0], Int2(1, 6));
    EXPECT_EQ(aimed[1], Int2(1, 5));
    // The shuffle decides which obstacle comes first, so these two are compared as a set, while
    // the blockers have fixed places ahead of them.
    EXPECT_EQ(AsSet({aimed[2], aimed[3]}), (CellSet{{1, 7}, {5, 7}}));
    // The one pass that ran drew once per column it found.
    EXPECT_EQ(SkillDraws.size(), 2u);
}

TEST_F(AttackPopSkills, BottomRowPassesDrawForEveryCellAndMayHoldACellTwice) {
    FillMain("Meal");
    auto skill = Make(AttackSkillTypes::PopButtomRow, 5, 1);
    SkillDraws.clear();
    const CellList cells = As<ASkill_PopBottomRow>(skill).FindPositions(*Board);
    // Three passes find nothing; the food pass shuffles all eight columns though it needs five.
    EXPECT_EQ(SkillDraws.size(), 8u);
    ASSERT_EQ(cells.size(), 5u);
    for (Int2 c : cells) EXPECT_EQ(c.V, 7);

    // A wrapped food is a blocker and food: its column serves both passes.
    Fresh();
    // This is the only piece on the new board, so three cells are asked for and two entries come
    // back, both for the same cell.
    Put(0, 7, "Meal")->SetWrap(PieceWrapType::Ice);
    auto twice = Make(AttackSkillTypes::PopButtomRow, 3, 1);
    EXPECT_EQ(As<ASkill_PopBottomRow>(twice).FindPositions(*Board), (CellList{{0, 7}, {0, 7}}));
}

TEST_F(AttackPopSkills, FindVDecidesAColumnByItsFirstOccupiedCell) {
    const PieceCondition food = [](TazenPiece& p) { return p.IsFood(); };
    const PieceCondition lock = [](TazenPiece& p) { return p.IsLock(); };
    struct Case {
        const char* Name;
        std::vector<std::pair<Int2, std::pair<const char*, LayerId>>> Lay;
        // A pointer, so that null can stand for no condition; the call below turns it into an
        // empty PieceCondition.
        const PieceCondition* Condition;
        // The row FindV should return for column 0, counting from the top, or -1 if the first
        // deciding cell does not meet the condition or the column is empty.
        int32_t Row;
    };
    const Case cases[] = {
        {"deadly lock passed over",
         {{{0, 7}, {"Meal", LayerId::Main}}, {{0, 7}, {"DeadLock", LayerId::Up}}, {{0, 6}, {"Meal", LayerId::Main}}},
         &food,
         6},
        {"empty cells passed over", {{{0, 4}, {"Meal", LayerId::Main}}}, &food, 4},
        {"another piece decides", {{{0, 7}, {"Stone1", LayerId::Main}}, {{0, 6}, {"Meal", LayerId::Main}}}, &food, -1},
        {"outside down piece passed over",
         {{{0, 7}, {"Outside", LayerId::Down}}, {{0, 6}, {"Meal", LayerId::Main}}},
         &food,
         6},
        {"other down piece decides",
         {{{0, 7}, {"Closed", LayerId::Down}}, {{0, 6}, {"Meal", LayerId::Main}}},
         &food,
         -1},
        {"a lone lock decides", {{{0, 7}, {"Lock1", LayerId::Up}}, {{0, 6}, {"Meal", LayerId::Main}}}, &food, -1},
        {"the up piece may meet", {{{0, 7}, {"Stone1", LayerId::Main}}, {{0, 7}, {"Lock1", LayerId::Up}}}, &lock, 7},
        {"no condition takes any piece", {{{0, 7}, {"Stone1", LayerId::Main}}}, nullptr, 7},
        {"an empty column", {}, &food, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Fresh();
        // Pieces are put down in list order, so a case names the main piece before the lock above
        // it.
        for (const auto& [cell, what] : c.Lay) Put(cell.U, cell.V, what.first, what.second);
        auto skill = Make(AttackSkillTypes::PopButtomRow, 1, 1);
        EXPECT_EQ(As<ASkill_PopBottomRow>(skill).FindV(*Board, 0, c.Condition ? *c.Condition : PieceCondition()),
                  c.Row);
    }
}

TEST_F(AttackPopSkills, Pop3x3StaysOffTheLastColumnAndTheBottomRow) {
    for (const bool upper : {false, true}) {
        for (int32_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(std::to_string(seed) + (upper ? " upper" : ""));
            Fresh();
            FillMain("Meal");
            Started = Finished = 0;
            auto skill = Make(upper ? AttackSkillTypes::Pop3x3Upper : AttackSkillTypes::Pop3x3, 1, 1, seed);
            const auto before = Keys();
            ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
            EXPECT_TRUE(Changed(before).empty());
            Land(*skill);
            EXPECT_EQ(Started, 1);
            EXPECT_EQ(Finished, 1);
            Tessil::Helpers::SeededRandom direct(seed);
            // The column is drawn before the row, and the upper bound is left out: centres run
            // over columns 1 to 5 and rows 1 to 5, or rows 1 and 2 for the upper kind. An upper
            // centre at (5, 2) covers columns 4 to 6 and rows 1 to 3, so column 7 is out of reach.
            const int32_t u = direct.Range(1, 6);
            const int32_t v = upper ? direct.Range(1, 3) : direct.Range(1, 6);
            CellSet block;
            for (int32_t du = -1; du <= 1; ++du)
                for (int32_t dv = -1; dv <= 1; ++dv) block.emplace(u + du, v + dv);
            const CellSet popped = Changed(before);
            EXPECT_EQ(popped, block);
            // The limits are checked on the popped cells themselves, apart from the replayed
            // centre.
            for (const auto& [pu, pv] : popped) {
                EXPECT_LT(pu, 7);
                EXPECT_LT(pv, upper ? 4 : 7);
            }
        }
    }
}

}  // namespace
}  // namespace VarnikPieceTest

namespace VarnikPieceTest {
namespace {

TEST_F(AttackPopSkills, PopStickFirstWaitsForTheLastOfItsDelayedFlights) {
    Put(1, 1, "Meal_B");
    Put(4, 2, "Meal_B");
    Put(6, 5, "Meal_B");
    FillMain("Meal");
    MakeStick({"Meal_B"});
    auto skill = Make(AttackSkillTypes::PopStickFirstAndBoard, 3, 1);
    skill->MainEmitter = std::make_shared<Varnik::Model::EffectEmitterInfo>();
    // The emitter's delay spreads the landings out, so the test can look at the board between one
    // and the next.
    skill->MainEmitter->DelayTimeSpan = 0.3f;
    skill->MainEmitter->LifeSpan = 0.5f;
    const auto before = Keys();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(Started, 1);
    std::vector<std::size_t> seen;
    // Runs for at most 120 frames, which is 2 seconds. Frames of 1/60 s are short against the 0.3
    // s delay.
    for (int frame = 0; frame < 120 && skill->IsSkillCasting(); ++frame) {
        Frame(1.0f / 60.0f);
        const std::size_t popped = Changed(before).size();
        // Notes a count only when it differs from the last one, so the list shows the steps and
        // not the frames. Two pops in one frame would leave a gap in 0, 1, 2, 3.
        if (seen.empty() || seen.back() != popped) seen.push_back(popped);
        // Casting until the third has landed.
        if (popped < 3) {
            EXPECT_TRUE(skill->IsSkillCasting()) << frame;
        }
    }
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(Finished, 1);
    // Each landing has taken its flight off the count; the finish belongs to the one that brings
    // it to zero.
    EXPECT_EQ(As<ASkill_PopStickFirstAndBoard>(skill).Count(), 0);
}

// A pet's card whose attack skill is `type`, with value 3 and power 1.
std::shared_ptr<Varnik::Model::PlayerPetItem> PetCard(const char* key, AttackSkillTypes type) {
    Varnik::Model::ModelFormatter::Initialize();
    auto info = std::make_shared<Varnik::Model::PetInfo>();
    info->Upgrades = std::make_shared<Varnik::Model::SkillUpgradeInfo>();
    info->Upgrades->SkillValue = 3;
    info->Upgrades->SkillPower = 1;
    info->AttackSkill = type;
    // The card refers to its pet by key only, so the pet has to be stored under that key before a
    // skill is made from the card.
    VarnikModelTest::Store({{key, {info}}});
    auto card = std::make_shared<Varnik::Model::PlayerPetItem>();
    card->Pet = Tessil::String(key);
    card->Level = 1;
    return card;
}

// The skills of a PopFood pet and a PopFoodLine3 pet, made from their cards,
// on one board, each cast twice over four steps at 1/60 s;
// every cast's seed comes from the board's generator, and the emptied cells
// are refilled between steps. Two runs from the same seed agree throughout.
TEST_F(AttackPopSkills, TwoRunsOfFourStepsPopTheSameCellsAndScoreTheSame) {
    // What is compared between runs: the popped cells, the running score, and the board as it
    // stood after the cast but before the refill.
    struct Step {
        CellSet Popped;
        float Score;
        std::vector<std::string> Board;
    };
    Config("<BaseScore>10</BaseScore>");
    auto run = [this](int32_t seed) {
        Fresh(seed);
        Put(2, 3, "Stone1");
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (!Board->LayerMain().GetPiece(u, v)) Put(u, v, (u + 2 * v) % 3 == 0 ? "Meal_B" : "Meal");
        auto food = SkillManager::CreateSkill(PlayerSides::MySide, PetCard("PetFood", AttackSkillTypes::PopFood));
        auto line = SkillManager::CreateSkill(PlayerSides::MySide, PetCard("PetLine", AttackSkillTypes::PopFoodLine3));
        EXPECT_TRUE(food && line);
        // An empty result fails the size checks after the run, before any step is read.
        if (!food || !line) return std::vector<Step>{};
        EXPECT_EQ(food->SkillValue, 3);
        EXPECT_EQ(line->SkillPower, 1);
        std::vector<Step> steps;
        for (int step = 0; step < 4; ++step) {
            TazenSkill& skill = step % 2 == 0 ? *food : *line;
            // Ties each cast to all earlier board draws, so one extra draw anywhere in a run
            // changes each later step. The seed lies between 0 and 1048575.
            skill.UpdateSeed(Board->Random().Range(0, 1 << 20));
            const auto before = Keys();
            EXPECT_EQ(skill.CastSkill(Board.get()), Code::Success);
            // Up to 600 frames, 10 seconds of game time; a cast still running after that fails the
            // check below.
            for (int f = 0; f < 600 && skill.IsSkillCasting(); ++f) Frame(1.0f / 60.0f);
            Device->Pump();
            EXPECT_FALSE(skill.IsSkillCasting());
            // Taken before the refill, since new food of the same kind in a popped cell would hide
            // the pop.
            steps.push_back({Changed(before), Board->Score(), Keys()});
            EXPECT_FALSE(steps.back().Popped.empty());
            // The emptied cells take new food of a kind the board's generator draws.
            for (int32_t u = 0; u < 8; ++u)
                for (int32_t v = 0; v < 8; ++v)
                    if (!Board->LayerMain().GetPiece(u, v)) Put(u, v, Board->Random().Range(0, 2) ? "Meal_B" : "Meal");
        }
        return steps;
    };
    const auto first = run(2024);
    const auto second = run(2024);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i].Popped, second[i].Popped);
        // Exact equality of floats is right here: both runs do the same additions in the same
        // order.
        EXPECT_EQ(first[i].Score, second[i].Score);
        EXPECT_EQ(first[i].Board, second[i].Board);
    }
    // Without this, two runs that never scored would also agree.
    EXPECT_GT(first.back().Score, 0.0f);
    // Another seed plays another game.
    const auto other = run(7);
    bool differs = false;
    // A single step with other cells is enough, since two seeds may agree on some steps by chance.
    for (std::size_t i = 0; i < 4; ++i) differs = differs || other[i].Popped != first[i].Popped;
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace VarnikPieceTest
