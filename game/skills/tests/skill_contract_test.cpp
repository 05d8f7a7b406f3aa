/*
 * Checks the skill factory, then each written skill's aim against its cast. The first part keeps
 * one expected class and option text per skill type number, builds a skill for that number and
 * compares the options read back from the object's fields. The second part is a parameterised
 * test: EverySkill lists the subjects, SetUp lays out a fixed busy board, and AimAndCast aims,
 * casts and steps the game, returning the random draws, marked cells and board snapshots as a
 * Pass. The test body checks one Pass in itself, then rebuilds the board and expects a second run
 * to match the first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/board/DrawLedger.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/DefendSkills.h"
#include "game/skills/SkillManager.h"
#include "game/skills/tests/SkillBoardFixture.h"

namespace VarnikSkillTest {
namespace {

using Code = SkillStatusCode;

// ---------------------------------------------------------------- the whole factory

std::string Part(bool b) { return b ? "true" : "false"; }
std::string Part(const Tessil::String& s) { return s.IsNull() ? "null" : s.str(); }
std::string Part(std::optional<AreaModes> a) { return a ? std::to_string(static_cast<int>(*a)) : "none"; }
template <class E>
    requires std::is_enum_v<E>
std::string Part(E e) {
    return std::to_string(static_cast<int>(e));
}
// Joins option values into one comparable text, each followed by a semicolon, in argument order:
// O(false, true) gives "false;true;" and a null string gives "null;". Table rows and OptionsOf
// both go through here, so a row must list its values in the order in which OptionsOf reads the
// fields.
template <class... A>
std::string O(const A&... a) {
    std::string s;
    ((s += Part(a) + ";"), ...);
    return s;
}

// The constructor options of the object, read back from its fields.
std::string OptionsOf(const TazenSkill& s) {
    // The first class that matches decides which fields are read. A class without a branch falls
    // through to the empty text, the same as a row with no options, so a class that gains a
    // constructor option needs a branch here before the tables can check it.
    if (auto* p = dynamic_cast<const ASkill_Blast*>(&s)) return O(p->_blastOption, p->_newDishOnePower);
    if (auto* p = dynamic_cast<const ASkill_FoodFloating*>(&s)) return O(p->_upper, p->_same);
    if (auto* p = dynamic_cast<const ASkill_MakeDish*>(&s)) return O(p->_dishType, p->_changeType);
    if (auto* p = dynamic_cast<const ASkill_Pop3x3*>(&s)) return O(p->_upper);
    if (auto* p = dynamic_cast<const ASkill_PopFoodLine3*>(&s)) return O(p->_dirType);
    if (auto* p = dynamic_cast<const ASkill_PopStickFirstAndBoard*>(&s)) return O(p->_blast);
    if (auto* p = dynamic_cast<const ASkill_ReplaceSameFood*>(&s)) return O(p->_upper);
    if (auto* p = dynamic_cast<const ASkill_StickFoodAttack*>(&s)) return O(p->_attackTarget);
    if (auto* p = dynamic_cast<const ASkill_AbsorbAllFoodToEnergy*>(&s)) return O(p->_half);
    if (auto* p = dynamic_cast<const ASkill_AddHp*>(&s)) return O(p->_maxLimit);
    if (auto* p = dynamic_cast<const DSkill_CreateLock*>(&s)) return O(p->_placeOption, p->_areaMode);
    if (auto* p = dynamic_cast<const DSkill_CreateLockOnAttackArea*>(&s)) return O(p->_placeOption);
    if (auto* p = dynamic_cast<const DSkill_CreateLockThick*>(&s)) return O(p->_areaMode);
    if (auto* p = dynamic_cast<const DSkill_CreateEgg*>(&s)) return O(p->_opened);
    if (auto* p = dynamic_cast<const DSkill_RemoveDish*>(&s)) return O(p->_all);
    if (auto* p = dynamic_cast<const DSkill_RemoveLineDish*>(&s)) return O(p->_all);
    if (auto* p = dynamic_cast<const DSkill_RemoveCrossDish*>(&s)) return O(p->_all);
    if (auto* p = dynamic_cast<const DSkill_AddHp*>(&s)) return O(p->_maxLimit);
    if (auto* p = dynamic_cast<const DSkill_AbsorbAllFoodToEnergy*>(&s)) return O(p->_half);
    return "";
}

// One expected result. Its index in the table is the numeric value of the skill type, so rows
// can't be reordered, and a type without a skill still needs a row, with a null cls.
struct Row {
    const char* cls;  // null for a type that makes no skill
    std::string options;
};

// Rows 7, 8 and 37 are the types without a skill. One class can serve several types, told apart by
// options: row 5 expects ASkill_Blast with _newDishOnePower false, row 6 the same blast option
// with true.
std::vector<Row> AttackTable() {
    const Tessil::String null;
    // Must be the same text as the DonutPiece rule set by the test, since rows 21 and 22 expect
    // the dish to carry it; rows 19 and 20 expect a null piece instead.
    const Tessil::String donut("Donut7");
    return {
        {"ASkill_CreateBuff", ""},
        {"ASkill_CreateBuff", ""},
        {"ASkill_CreateWeapon", ""},
        {"ASkill_PickupFoodForEnergy", ""},
        {"Skill_UseLastSkill", ""},
        {"ASkill_Blast", O(BlastOptions::Skill, false)},
        {"ASkill_Blast", O(BlastOptions::Skill, true)},
        {nullptr, ""},
        {nullptr, ""},
        {"ASkill_BlastAll", ""},
        {"ASkill_Blast", O(BlastOptions::Skill_Penetration, false)},
        {"ASkill_Blast", O(BlastOptions::Skill_FullPenetration, false)},
        {"ASkill_DishToTop", ""},
        {"ASkill_DishBesideTarget", ""},
        {"ASkill_FillEmptyPlace", ""},
        {"ASkill_FoodFloating", O(false, false)},
        {"ASkill_FoodFloating", O(false, true)},
        {"ASkill_FoodFloating", O(true, false)},
        {"ASkill_ClearStick", ""},
        {"ASkill_MakeDish", O(DishTypes::Line, null)},
        {"ASkill_MakeDish", O(DishTypes::Cross, null)},
        {"ASkill_MakeDish", O(DishTypes::Line, donut)},
        {"ASkill_MakeDish", O(DishTypes::Cross, donut)},
        {"ASkill_MakeRainbow", ""},
        {"ASkill_MakeBomb", ""},
        {"ASkill_MakeDonut", ""},
        {"ASkill_CreateDonutOnDish", ""},
        {"ASkill_MakeRobotBlue", ""},
        {"ASkill_Pop3x3", O(false)},
        {"ASkill_Pop3x3", O(true)},
        {"ASkill_PopBottomRow", ""},
        {"ASkill_PopFood", ""},
        {"ASkill_PopFoodBesideTarget", ""},
        {"ASkill_PopFoodLine3", O(LineDirectionTypes::Random)},
        {"ASkill_PopFoodLine3", O(LineDirectionTypes::Vertical)},
        {"ASkill_PopFoodLine3", O(LineDirectionTypes::Horizontal)},
        {"ASkill_PopFoodLine3VertBottom", ""},
        {nullptr, ""},
        {"ASkill_PopFoodOnDefendArea", ""},
        {"ASkill_PopFoodOnDefendAreaUp", ""},
        {"ASkill_PopFoodExpandArea", ""},
        {"ASkill_PopFoodExpandAreaCross", ""},
        {"ASkill_PopFoodExpandArea3x3", ""},
        {"ASkill_PopSideTarget", ""},
        {"ASkill_PopStickFirstAndBoard", O(false)},
        {"ASkill_PopStickFirstAndBoard", O(true)},
        {"ASkill_PopTarget", ""},
        {"ASkill_PopTargetButtomUp", ""},
        {"ASkill_PopTargetOnDefendArea", ""},
        {"ASkill_PopThick", ""},
        {"ASkill_PopTopRow", ""},
        {"ASkill_PopObstacle", ""},
        {"ASkill_PopGarbageAndDownTarget", ""},
        {"ASkill_ReplaceSameFood", O(false)},
        {"ASkill_Shuffle", ""},
        {"ASkill_StickFoodBack", ""},
        {"ASkill_StickFoodAttack", O(false)},
        {"ASkill_StickFoodAttack", O(true)},
        {"ASkill_UpgradeLineDish", ""},
        {"ASkill_AbsorbSameFood", ""},
        {"ASkill_AbsorbAllFoodToEnergy", O(true)},
        {"ASkill_AddHp", O(false)},
    };
}

// Rows 29 to 31 make no skill. Two types may share both class and options: rows 28 and 39 are
// equal and both have to stay, or the rows after them would move.
std::vector<Row> DefendTable() {
    const std::optional<AreaModes> all = AreaModes::All;
    return {
        {"DSkill_CreateBuff", ""},
        {"DSkill_Blast", ""},
        {"DSkill_CreateBuff", ""},
        {"DSkill_CreateWeapon", ""},
        {"DSkill_PickupFoodForEnergy", ""},
        {"DSkill_Shuffle", ""},
        {"Skill_UseLastSkill", ""},
        {"DSkill_CreateGarbage", ""},
        {"DSkill_CreateGarbageBottom", ""},
        {"DSkill_CreateStone", ""},
        {"DSkill_CreateStoneHot", ""},
        {"DSkill_CreateBubble", ""},
        {"DSkill_CreateBombGarbage", ""},
        {"DSkill_CreateTianGou", ""},
        {"DSkill_CreateDishStone", ""},
        {"DSkill_CreateDishGarbage", ""},
        {"DSkill_CreateDishStoneHotLine", ""},
        {"DSkill_CreateDishStoneHotCross", ""},
        {"DSkill_CreateDishBubble", ""},
        {"DSkill_CreateEggClosedOnDish", ""},
        {"DSkill_CreateStoneOnDish", ""},
        {"DSkill_CreateGarbageOnDish", ""},
        {"DSkill_CreateBubbleOnDish", ""},
        {"DSkill_CreateStoneHotOnDish", ""},
        {"DSkill_CreateStove", ""},
        {"DSkill_CreateIce", ""},
        {"DSkill_CreateRobotRed", ""},
        {"DSkill_FreezeFood", ""},
        {"DSkill_CreateLock", O(PieceFindOptions::BesideTarget, all)},
        {nullptr, ""},
        {nullptr, ""},
        {nullptr, ""},
        {"DSkill_CreateLockOnAttackArea", O(PieceFindOptions::FoodUp7)},
        {"DSkill_CreateLockOnBoundary", ""},
        {"DSkill_CreateLockOnBoundaryCross", ""},
        {"DSkill_CreateLock", O(PieceFindOptions::FoodUp4, all)},
        {"DSkill_LockTarget", ""},
        {"DSkill_LockTargetOnAttackArea", ""},
        {"DSkill_CreateLockOnTargetButtomUp", ""},
        {"DSkill_CreateLock", O(PieceFindOptions::BesideTarget, all)},
        {"DSkill_CreateLockThick", O(all)},
        {"DSkill_MakeFoodSmall", ""},
        {"DSkill_ForcePushFoodToStick", ""},
        {"DSkill_PickupFood", ""},
        {"DSkill_CreateEgg", O(false)},
        {"DSkill_CreateEgg", O(true)},
        {"DSkill_DishToBottom", ""},
        {"DSkill_RemoveDish", O(false)},
        {"DSkill_RemoveLineDish", O(false)},
        {"DSkill_RemoveCrossDish", O(false)},
        {"DSkill_RemoveDish", O(true)},
        {"DSkill_RemoveLineDish", O(true)},
        {"DSkill_RemoveCrossDish", O(true)},
        {"DSkill_DownGradeDish", ""},
        {"DSkill_BlastAllOneLengthBubble", ""},
        {"DSkill_AddHp", O(false)},
        {"DSkill_AbsorbAllFoodToEnergy", O(true)},
    };
}

class WholeFactory : public SkillTest {};

template <class E>
void CheckTable(const std::vector<Row>& table, const char* side) {
    for (std::size_t t = 0; t < table.size(); ++t) {
        const auto type = static_cast<E>(static_cast<int32_t>(t));
        auto skill = SkillManager::CreateSkill(type);
        const Row& row = table[t];
        if (!row.cls) {
            EXPECT_EQ(skill, nullptr) << side << " " << t;
            continue;
        }
        ASSERT_NE(skill, nullptr) << side << " " << t;
        EXPECT_EQ(skill->SkillClassName(), row.cls) << side << " " << t;
        EXPECT_EQ(OptionsOf(*skill), row.options) << side << " " << t;
        EXPECT_EQ(skill->State(), TazenSkillState::None);
        EXPECT_EQ(skill->PetItem, nullptr);
        // Each call builds a new object.
        EXPECT_NE(SkillManager::CreateSkill(type), skill);
    }
    // Just below the range, just past its end and far outside: for the 62 attack rows that is -1,
    // 62 and 1000.
    for (int32_t t : {-1, static_cast<int32_t>(table.size()), 1000})
        EXPECT_EQ(SkillManager::CreateSkill(static_cast<E>(t)), nullptr) << side << " " << t;
}

TEST_F(WholeFactory, EveryRowOfBothTablesBuildsItsClassWithItsOptions) {
    SetRules("<DonutPiece>Donut7</DonutPiece>");
    const auto attack = AttackTable();
    const auto defend = DefendTable();
    // A missing or extra row would shift the type of each row after it, so the sizes are pinned
    // before the rows are compared.
    ASSERT_EQ(attack.size(), 62u);
    ASSERT_EQ(defend.size(), 57u);
    CheckTable<AttackSkillTypes>(attack, "attack");
    CheckTable<DefendSkillTypes>(defend, "defence");
}

// ---------------------------------------------------------------- aim equals cast

struct Subject {
    PlayerSides side;
    int32_t type;
};

struct DrawSeen {
    int kind;
    double value;
    friend bool operator==(const DrawSeen&, const DrawSeen&) = default;
};

// gtest needs unique names made of letters, digits and underscores. The number keeps them unique
// where types share a class: attack types 5 and 6 become Attack5_ASkill_Blast and
// Attack6_ASkill_Blast.
std::string NameOf(const ::testing::TestParamInfo<Subject>& info) {
    const auto& s = info.param;
    const std::string_view cls = s.side == PlayerSides::MySide
                                     ? SkillManager::SkillClassName(static_cast<AttackSkillTypes>(s.type))
                                     : SkillManager::SkillClassName(static_cast<DefendSkillTypes>(s.type));
    return std::string(s.side == PlayerSides::MySide ? "Attack" : "Defence") + std::to_string(s.type) + "_" +
           std::string(cls);
}

// Runs while gtest registers the tests, before any SetUp, so it may ask only for things that need
// no fixture. With every row written, 59 attack types (62 less 3) and 54 defence types (57 less 3)
// give 113 subjects.
std::vector<Subject> EverySkill() {
    std::vector<Subject> out;
    for (int32_t t = 0; t <= 61; ++t)
        if (SkillManager::IsSkillWritten(static_cast<AttackSkillTypes>(t))) out.push_back({PlayerSides::MySide, t});
    for (int32_t t = 0; t <= 56; ++t)
        if (SkillManager::IsSkillWritten(static_cast<DefendSkillTypes>(t)))
            out.push_back({PlayerSides::DefenderSide, t});
    return out;
}

// What one run leaves behind. aimed holds cell numbers u * 8 + v, which index before and after
// directly. The fields are copies, so a Pass stays usable after the board it came from is torn
// down.
struct Pass {
    std::vector<DrawSeen> aimDraws, castDraws;
    std::set<int> aimed;
    std::vector<std::string> before, after;
    Code code = Code::None;
    TazenSkillState end = TazenSkillState::None;
};

// The fixture board made busy: four foods in a pattern without runs, dishes
// of every kind, obstacles with and without bombs, garbage, a lock, three
// pieces on the stick and two pets on each side.
class SkillContract : public SkillBoardTest, public ::testing::WithParamInterface<Subject> {
protected:
    Pass AimAndCast(const Subject& s);

    void SetUp() override {
        SkillBoardTest::SetUp();
        Spawn({"Food_A", "Food_B", "Food_C", "Food_D"});
        Dish(1, 1, DishTypes::Horizontal, "Food_A");
        Dish(5, 2, DishTypes::Vertical, "Food_B");
        Dish(3, 5, DishTypes::Cross, "Food_C");
        Put(2, 6, "StoneBomb");
        Put(6, 4, "GarbageBomb");
        Put(0, 3, "Bomb");
        Put(7, 0, "Stone");
        Put(4, 0, "Garbage");
        static const char* foods[] = {"Food_A", "Food_B", "Food_C", "Food_D"};
        // Fills only cells that are still empty, so the special pieces above have to be placed
        // first. A step in u moves the food index by 1 and a step in v by 2, so neighbouring
        // filled cells differ: (0,0) is Food_A, (1,0) Food_B, (0,1) Food_C.
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (!Main().GetPiece(u, v)) Put(u, v, foods[(u + 2 * v) % 4]);
        Put(2, 3, "Lock1", LayerId::Up);
        for (const char* k : {"Food_B", "Food_C", "Food_D"})
            Stick->InternalInsert(Board->CreatePiece(Tessil::String(k)), false);
        auto meat = PetDef(3, PetFoodType::MeetBall);
        meat->Upgrades->BuffDuration = 3;
        StorePets({{"Meat", meat}, {"Sushi", PetDef(3, PetFoodType::Sushi)}});
        LoadPets(PlayerSides::MySide, {"Meat", "Sushi"});
        LoadPets(PlayerSides::DefenderSide, {"Meat", "Sushi"});
        Lines.clear();
    }

    // What each cell holds: the main piece with its dish, size and float, and the upper piece.
    std::vector<std::string> Cells() {
        // The piece id comes first in the text, so a swap for another piece of the same type still
        // shows as a change when the ids differ. Piece 12 of Food_A with dish type 0 under upper
        // piece 70 reads "12Food_A0/70"; an empty cell gives an empty text.
        std::vector<std::string> out;
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) {
                std::string s;
                if (TazenPiece* p = Main().GetPiece(u, v))
                    s = std::to_string(p->PieceId()) + p->TypeId().str() +
                        std::to_string(static_cast<int>(p->CompondDishType())) + (p->IsSmall() ? "s" : "") +
                        (p->IsFloating() ? "f" : "");
                if (TazenPiece* up = Board->LayerUp().GetPiece(u, v)) s += "/" + std::to_string(up->PieceId());
                out.push_back(s);
            }
        return out;
    }
};


// Aims, then casts and plays the cast out with the board and the casting
// skill stepping as in a game, for at most 10 s of game time.
Pass SkillContract::AimAndCast(const Subject& s) {
    Pass p;
    auto skill = s.side == PlayerSides::MySide ? SkillManager::CreateSkill(static_cast<AttackSkillTypes>(s.type))
                                               : SkillManager::CreateSkill(static_cast<DefendSkillTypes>(s.type));
    EXPECT_TRUE(skill);
    if (!skill) return p;
    skill->Initialize(Card("Meat"), s.side, SkillOpenAreaMode::One, 3, 2);
    // The same seed on each call is what lets two runs be compared. It is set before the ledger is
    // attached, so the record starts with the draws of the aiming.
    skill->UpdateSeed(20240);
    Watch(*skill);
    Skills.push_back(skill);
    DrawLedger ledger;
    std::vector<DrawSeen> draws;
    ledger.Attach(skill->Random, "skill");
    ledger.SetSink([&draws](const DrawLedger::Draw& d) { draws.push_back({static_cast<int>(d.Kind), d.Value}); });

    Lines.clear();
    skill->ShowSkillAiming(Board.get());
    p.aimDraws = draws;
    for (const auto& l : Lines) {
        const auto at = l.find("ShowSkillAiming(");
        int u = 0, v = 0;
        // Both numbers must be read for a line to count; other log lines are passed over. A line
        // with "ShowSkillAiming(3, 5" adds 3 * 8 + 5 = 29, and a cell marked twice is kept once.
        if (at != std::string::npos && std::sscanf(l.c_str() + at, "ShowSkillAiming(%d, %d", &u, &v) == 2)
            p.aimed.insert(u * 8 + v);
    }
    skill->HideSkillAiming(Board.get());
    p.before = Cells();

    draws.clear();
    p.code = skill->CastSkill(Board.get());
    // Copied before any frame runs, so only draws made inside CastSkill itself count. A skill must
    // therefore repeat its aiming draws in CastSkill, not later while it is being stepped.
    p.castDraws = draws;
    // One frame of 1/60 s. The clock moves first, so the board and the skill step at the new time,
    // and the scheduler runs after both.
    auto frame = [&] {
        Time.Advance(1.0f / 60.0f);
        Board->Update();
        skill->UpdateSkillCasting(Board.get());
        Scheduler.RunFrame(1.0f / 60.0f);
    };
    for (int i = 0; i < 600 && skill->State() != TazenSkillState::None; ++i) frame();
    Device->Pump();
    // Another half second runs even if the skill ended early, so work still under way gets time to
    // finish. Both the cells and the end state are read after it.
    for (int i = 0; i < 30; ++i) frame();
    p.after = Cells();
    p.end = skill->State();
    // The sink writes to the local draws, while the skill lives on in Skills. Detaching stops
    // later draws from reaching a vector that is gone.
    ledger.Detach(skill->Random);
    return p;
}

TEST_P(SkillContract, TheAimMarksCellsTheCastActsOnWithTheCastsFirstDraws) {
    const Pass p = AimAndCast(GetParam());
    // The aiming makes the cast's first draws, in order.
    ASSERT_LE(p.aimDraws.size(), p.castDraws.size()) << static_cast<int>(p.code);
    // std::equal takes its length from the aim alone, so the size check above must end the test
    // first, or this could read past the end of the cast's draws.
    EXPECT_TRUE(std::equal(p.aimDraws.begin(), p.aimDraws.end(), p.castDraws.begin()));
    // Every marked cell is one the cast changed.
    if (!p.aimed.empty()) {
        // A skill that marks nothing is not held to success: its cast may be refused, and the
        // draws, the end state and the repeat are still checked.
        EXPECT_EQ(p.code, Code::Success);
    }
    for (int c : p.aimed) {
        EXPECT_NE(p.before[static_cast<std::size_t>(c)], p.after[static_cast<std::size_t>(c)])
            << "cell " << c / 8 << "," << c % 8;
    }
    // Each cast ends within 10 s.
    EXPECT_EQ(p.end, TazenSkillState::None);

    // The same seed on a fresh board repeats the draws and the result.
    TearDown();
    // gtest calls TearDown once more when the test ends, for this second board, so the calls stay
    // paired.
    SetUp();
    const Pass again = AimAndCast(GetParam());
    EXPECT_EQ(again.code, p.code);
    EXPECT_TRUE(again.castDraws == p.castDraws);
    EXPECT_EQ(again.aimed, p.aimed);
    // Cell texts include piece ids, so the repeat has to number its pieces alike, not just show
    // the same foods.
    EXPECT_EQ(again.after, p.after);
}

INSTANTIATE_TEST_SUITE_P(EverySkill, SkillContract, ::testing::ValuesIn(EverySkill()), NameOf);

}  // namespace
}  // namespace VarnikSkillTest
