/*
 * Casts the defender's skills on a test board and checks what they do to pieces, stick, pets and
 * buff rows, and how long each cast holds the board. A test lays out cells, builds a skill with
 * Make or from a card, casts it and compares the returned code, then runs frames at 60 per second
 * until the cast finishes. Effects are read from recorded text: view calls in Lines, sounds and
 * script events in Host.Env, and the counters Started and Finished for casts. Much of the work
 * happens only on landing or at the next Device->Pump(), so checks made straight after a cast and
 * checks made later see different states.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/pieces/PieceAction.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/DefendSkills.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPet.h"
#include "game/skills/tests/SkillBoardFixture.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/Cards.h"

namespace VarnikSkillTest {
namespace {

using Code = SkillStatusCode;
using VarnikModelTest::Store;
using Cells = std::vector<std::pair<int, int>>;

class DefendOtherSkills : public SkillBoardTest {};

// ---------------------------------------------------------------- removing dishes

TEST_F(DefendOtherSkills, RemoveAllTakesEveryLineDishAtValueZeroAndTheValueTakesTheFirstInBoardOrder) {
    // The value is an upper limit: RemoveCrossDish with 5 takes the single cross there is. The
    // "All" kinds ignore it and work with 0.
    struct Case {
        DefendSkillTypes type;
        int32_t value;
        Cells gone;
    };
    // Line dishes at (5,0), (1,6), (1,2), (3,3); a cross at (0,0) is not a line dish.
    const std::vector<Case> cases = {
        {DefendSkillTypes::RemoveAllLineDish, 0, {{1, 2}, {1, 6}, {3, 3}, {5, 0}}},
        {DefendSkillTypes::RemoveLineDish, 2, {{1, 2}, {1, 6}}},
        {DefendSkillTypes::RemoveDish, 2, {{0, 0}, {1, 2}}},
        {DefendSkillTypes::RemoveAllDish, 0, {{0, 0}, {1, 2}, {1, 6}, {3, 3}, {5, 0}}},
        {DefendSkillTypes::RemoveCrossDish, 5, {{0, 0}}},
        {DefendSkillTypes::RemoveAllCrossDish, 0, {{0, 0}}},
    };
    for (const auto& c : cases) {
        // Called by hand so that each case starts on a fresh board, free of the pieces and effects
        // of the one before.
        TearDown();
        SetUp();
        // Laid down out of board order on purpose: the limited kinds must pick by column and then
        // row, giving (1,2) and (1,6), not the dish that was created first.
        Dish(5, 0, DishTypes::Horizontal);
        Dish(1, 6, DishTypes::Vertical);
        Dish(1, 2, DishTypes::Horizontal);
        Dish(3, 3, DishTypes::Vertical);
        Dish(0, 0, DishTypes::Cross);
        // Fills the cells that are still empty, so an empty cell after the cast can only be one
        // the skill took.
        FillWith("Food_A");
        auto skill = Make(c.type, c.value);
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success) << static_cast<int>(c.type);
        // Collected in the same column-then-row order as the expected lists, so the two can be
        // compared directly. The dishes leave their cells within the cast itself, before any frame
        // has run.
        Cells gone;
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (!Main().GetPiece(u, v)) gone.emplace_back(u, v);
        EXPECT_EQ(gone, c.gone) << static_cast<int>(c.type);
        // The taken dishes fly to the skill's focus and are gone there; the cast holds the board for 0.7 s.
        EXPECT_EQ(CountLines("ScaleTo(0.5"), static_cast<int>(c.gone.size()));
        const int frames = RunUntilFinished();
        // 0.7 s is 42 frames. The tolerance is just over one frame, so 41 and 43 pass as well and
        // rounding in the timer does not matter.
        EXPECT_NEAR(frames / 60.0f, 0.7f, 1.01f / 60.0f);
        Frames(30);
        EXPECT_EQ(CountMain([](TazenPiece& p) { return p.IsCompondDish(); }), 5 - static_cast<int>(c.gone.size()));
    }
}

TEST_F(DefendOtherSkills, RemoveRefusesWithoutValueOrDish) {
    // No dish anywhere, so a value of 0 shows that the limited kind checks its value before it
    // looks for dishes, while the "All" kind accepts 0 and fails for want of a dish.
    FillWith("Food_A");
    EXPECT_EQ(Make(DefendSkillTypes::RemoveLineDish, 0)->CastSkill(Board.get()), Code::ValueNotValid);
    EXPECT_EQ(Make(DefendSkillTypes::RemoveLineDish, 3)->CastSkill(Board.get()), Code::NoDish);
    EXPECT_EQ(Make(DefendSkillTypes::RemoveAllCrossDish, 0)->CastSkill(Board.get()), Code::NoDish);
    // Drains the queue of postponed work; the finish of a refused cast arrives there.
    Device->Pump();
    // Both refusals count as cast: each ends at the next drain.
    EXPECT_EQ(Started, 3);
    EXPECT_EQ(Finished, 3);
}

// ---------------------------------------------------------------- blasts

TEST_F(DefendOtherSkills, BlastSetsOffObstacleDishesAndGarbageBombsAndOneInBothListsTwice) {
    Put(2, 2, "StoneBomb");
    Put(4, 4, "GarbageBomb");
    Put(6, 6, "ObstacleGarbageBomb");
    Put(1, 1, "Stone");  // an obstacle that is no energy piece
    FillWith("Food_A");
    // Ten is more than the board offers, so the count below shows every target found and not the
    // limit.
    auto skill = Make(DefendSkillTypes::Blast, 10);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // Three bombs give four targets: the StoneBomb as an obstacle dish, the GarbageBomb as a
    // garbage bomb, and the ObstacleGarbageBomb once as each. Each target gets its own flying
    // effect.
    EXPECT_EQ(As<DSkill_Blast>(skill).Count(), 4);
    EXPECT_EQ(CountLines("CurveMoveToUV("), 4);
    RunUntilFinished();
    Frames(60);
    EXPECT_NE(KeyAt(2, 2), "StoneBomb");
    EXPECT_NE(KeyAt(4, 4), "GarbageBomb");
    EXPECT_EQ(KeyAt(1, 1), "Stone");

    // The value limits the cells.
    auto one = Make(DefendSkillTypes::Blast, 1);
    Put(0, 7, "GarbageBomb");
    Lines.clear();
    Main().DestroyPiece(0, 6);
    Main().DestroyPiece(1, 7);
    ASSERT_EQ(one->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(As<DSkill_Blast>(one).Count(), 1);
}

// The steps share one board and strip it bit by bit, so their order counts: every refusal depends
// on what the steps before it left standing.
TEST_F(DefendOtherSkills, TheNoDishRefusals) {
    FillWith("Food_A");
    // No obstacle dish and no garbage bomb.
    Main().DestroyPiece(1, 1);
    Put(1, 1, "Stone");
    EXPECT_EQ(Make(DefendSkillTypes::Blast, 3)->CastSkill(Board.get()), Code::NoDish);
    EXPECT_EQ(Make(DefendSkillTypes::Blast, 0)->CastSkill(Board.get()), Code::ValueNotValid);
    // A dish in the bottom row, and one with only non-food below it.
    Main().DestroyPiece(2, 7);
    Dish(2, 7, DishTypes::Horizontal);
    Main().DestroyPiece(4, 5);
    Dish(4, 5, DishTypes::Cross);
    // Rows count downwards and 7 is the bottom one, so these two stones are all that lies beneath
    // the dish at (4,5), and it has no food to change places with.
    for (int32_t v : {6, 7}) {
        Main().DestroyPiece(4, v);
        Put(4, v, "Stone");
    }
    auto sink = Make(DefendSkillTypes::DishToBottom, 5);
    EXPECT_EQ(sink->CastSkill(Board.get()), Code::NoDish);
    EXPECT_EQ(DishAt(2, 7), DishTypes::Horizontal);
    EXPECT_EQ(DishAt(4, 5), DishTypes::Cross);
    EXPECT_EQ(Make(DefendSkillTypes::DishToBottom, 0)->CastSkill(Board.get()), Code::ValueNotValid);
    // Without a cross dish the down-grade has nothing to do.
    Main().DestroyPiece(4, 5);
    // The only dish left is the line dish at (2,7), and a line dish cannot be graded down any
    // further.
    EXPECT_EQ(Make(DefendSkillTypes::DownGradeDish, 3)->CastSkill(Board.get()), Code::NoDish);
    Main().DestroyPiece(2, 7);
    auto bubble = Make(DefendSkillTypes::BlastAllOneLenghWithBubble, 3);
    // With the last dish gone, the check and the cast have to agree on the reason.
    EXPECT_EQ(bubble->CheckSkill(Board.get()), Code::NoDish);
    EXPECT_EQ(bubble->CastSkill(Board.get()), Code::NoDish);
}

TEST_F(DefendOtherSkills, DishToBottomSwapsTheDishWithTheLowestPlainFoodOfItsColumn) {
    FillWith("Food_A");
    Main().DestroyPiece(3, 2);
    TazenPiece* dish = Dish(3, 2, DishTypes::Vertical);
    Main().DestroyPiece(3, 7);
    // A stone at the bottom makes (3,6) the lowest plain food of the column, so the dish must stop
    // there and not at row 7.
    Put(3, 7, "Stone");
    // Kept as a pointer because the skill moves the existing pieces; the checks below compare
    // identity, not just keys.
    TazenPiece* food = Main().GetPiece(3, 6);
    auto skill = Make(DefendSkillTypes::DishToBottom, 3);
    const std::size_t placers = Board->PiecePlacers().size();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // The two halves of the swap happen at different times. The food takes the dish's cell at
    // once, while the dish is off the board during its flight and enters (3,6) only after the cast
    // has ended.
    EXPECT_EQ(Main().GetPiece(3, 2), food);
    EXPECT_FALSE(dish->IsInBoard());
    // The timer that holds the placer list is registered with the cast.
    EXPECT_EQ(Board->PiecePlacers().size(), placers + 1);
    const int frames = RunUntilFinished();
    EXPECT_NEAR(frames / 60.0f, 0.7f, 1.01f / 60.0f);
    Frames(10);
    EXPECT_EQ(Main().GetPiece(3, 6), dish);
    EXPECT_EQ(DishAt(3, 6), DishTypes::Vertical);
    EXPECT_EQ(KeyAt(3, 7), "Stone");
}

TEST_F(DefendOtherSkills, DownGradeActsOnEveryCrossDishEvenAtValueZero) {
    FillWith("Food_A");
    for (Int2 c : std::vector<Int2>{{1, 1}, {5, 2}, {6, 7}}) {
        Main().DestroyPiece(c.U, c.V);
        Dish(c.U, c.V, DishTypes::Cross);
    }
    Main().DestroyPiece(0, 4);
    Dish(0, 4, DishTypes::Horizontal);
    auto skill = Make(DefendSkillTypes::DownGradeDish, 0);
    // Set on the skill so that the checks below can show it being copied into each placer's
    // request.
    skill->SkillAreaMode = SkillOpenAreaMode::Sibling4;
    const std::size_t before = Board->PiecePlacers().size();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    const auto& placers = Board->PiecePlacers();
    ASSERT_EQ(placers.size(), before + 3);
    // Starts at the old size to look only at the three placers this cast added, one for each
    // cross.
    for (std::size_t i = before; i < placers.size(); ++i) {
        const auto& request = placers[i]->Request();
        EXPECT_EQ(request.Side, PlayerSides::DefenderSide);
        EXPECT_EQ(request.OriginPosition, TazenSkill::FocusPosition());
        EXPECT_EQ(request.OpenAreaMode, SkillOpenAreaMode::Sibling4);
        // Started by hand, so the replacement runs within the frames that follow.
        placers[i]->Start();
    }
    Frames(60);
    // Each cross dish is a line dish now; the line dish is untouched.
    for (Int2 c : std::vector<Int2>{{1, 1}, {5, 2}, {6, 7}}) {
        const DishTypes now = DishAt(c.U, c.V);
        // Either direction is accepted, since the rule is only that a cross becomes some line
        // dish.
        EXPECT_TRUE(now == DishTypes::Horizontal || now == DishTypes::Vertical) << c.U << "," << c.V;
    }
    EXPECT_EQ(DishAt(0, 4), DishTypes::Horizontal);
}

TEST_F(DefendOtherSkills, TheOneLengthBlastSetsOffEveryDishWhateverTheValue) {
    FillWith("Food_A");
    for (Int2 c : std::vector<Int2>{{1, 1}, {5, 2}, {6, 7}, {2, 5}}) {
        Main().DestroyPiece(c.U, c.V);
        // Odd columns get a line dish and even ones a cross, so two of each kind are on the board
        // and both must be hit.
        Dish(c.U, c.V, c.U % 2 ? DishTypes::Horizontal : DishTypes::Cross);
    }
    // A value of 1 still sets off all four dishes; it only has to be above zero, as the refusal of
    // 0 below shows.
    auto skill = Make(DefendSkillTypes::BlastAllOneLenghWithBubble, 1);
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    EXPECT_EQ(Make(DefendSkillTypes::BlastAllOneLenghWithBubble, 0)->CheckSkill(Board.get()), Code::ValueNotValid);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(CountLines("CurveMoveToPiece("), 4);
    EXPECT_FALSE(Board->HasBlasting());
    // Each landing queues its dish at the remembered cell.
    Frames(46);
    EXPECT_TRUE(Board->HasBlasting());
}

// ---------------------------------------------------------------- food, stick, energy and buffs

TEST_F(DefendOtherSkills, TheHalfAbsorbMovesThreeOfSevenAndFillsTheSmallerNumberOfBalls) {
    StorePets({{"Sponge", PetDef(3, PetFoodType::Sushi, AttackSkillTypes::UseLastSkill,
                                 DefendSkillTypes::AbsorbAllFoodToEnergy)}});
    LoadDefenderPets({"Sponge"});
    struct Case {
        int foods;
        int32_t value;
        int moved;
        int balls;
    };
    // Half is rounded down: 7 foods give 3 and a single one gives 0, which is still a success. The
    // balls filled are the smaller of foods moved and value, so a value of 2 fills two although
    // three foods move.
    for (const Case c : {Case{7, 5, 3, 3}, Case{7, 2, 3, 2}, Case{1, 5, 0, 0}}) {
        // Cleared cell by cell instead of through SetUp, because the pets loaded before the loop
        // have to stay.
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) Main().DestroyPiece(u, v);
        for (int i = 0; i < c.foods; ++i) Put(i, 3, "Food_A");
        Dish(7, 7, DishTypes::Horizontal);  // an energy piece stays
        Lines.clear();
        auto skill = Make(DefendSkillTypes::AbsorbAllFoodToEnergy, c.value, 1, 9);
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        // Counted before any frame runs: the absorbed food leaves the board within the cast, and
        // only the effects take the 1.2 s.
        EXPECT_EQ(CountMain([](TazenPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); }), c.foods - c.moved);
        EXPECT_EQ(DishAt(7, 7), DishTypes::Horizontal);
        const int frames = RunUntilFinished();
        EXPECT_NEAR(frames / 60.0f, 1.2f, 1.01f / 60.0f);
        EXPECT_EQ(CountLines("ScaleInPop("), c.moved);
        EXPECT_EQ(CountLines("AniFillEnergyBall("), c.balls) << c.foods << "/" << c.value;
    }
}

// Food goes in for as long as at least two places are free, so one place stays open whatever the
// value. With 3 loaded and a value of 9, three go in and the stick ends at 6.
TEST_F(DefendOtherSkills, ForcePushStopsWhileTwoPlacesAreFree) {
    struct Case {
        int loaded;
        int32_t value;
        Code code;
        int after;
    };
    // Seven places: 5 loaded leaves 2 free, so one goes in; 6 loaded is refused.
    for (const Case c : {Case{0, 3, Code::Success, 3}, Case{3, 9, Code::Success, 6}, Case{5, 4, Code::Success, 6},
                         Case{6, 4, Code::ValueNotValid, 6}, Case{0, 0, Code::ValueNotValid, 0}}) {
        TearDown();
        SetUp();
        for (int i = 0; i < c.loaded; ++i) Stick->InternalInsert(Board->CreatePiece(Tessil::String("Food_B")), false);
        // Forgets what loading the stick may have recorded, so the sound counted below belongs to
        // the cast.
        Host.Env.Calls.clear();
        auto skill = Make(DefendSkillTypes::ForcePushFoodToStick, c.value);
        EXPECT_EQ(skill->CastSkill(Board.get()), c.code) << c.loaded << "/" << c.value;
        EXPECT_EQ(Stick->PieceCount(), c.after) << c.loaded << "/" << c.value;
        EXPECT_GE(Stick->RestSpace(), 1);
        // One sound for a successful cast however many foods went in, and none for a refusal.
        EXPECT_EQ(Host.Env.Count("sound Game_Pierce"), c.code == Code::Success ? 1 : 0);
    }
}

// Adds two defender pets with the same favourite food. The skill under test belongs to a pet in
// the loaded row and is not built by Make, so its value, seed and watching are set up here. Tests
// have to call Pets() first, as both pointers are null until then.
class DefenderPickup : public DefendOtherSkills {
protected:
    // The defender's row: the caster (a meatball lover) and another meatball lover.
    TazenPetList& Pets() {
        StorePets({{"Caster", PetDef(3, PetFoodType::MeetBall, AttackSkillTypes::UseLastSkill,
                                     DefendSkillTypes::PickupFoodForEnergy)},
                   {"Other", PetDef(3, PetFoodType::MeetBall)}});
        auto& row = LoadDefenderPets({"Caster", "Other"});
        caster = row.GetTazenPet(0);
        other = row.GetTazenPet(1);
        EXPECT_TRUE(caster && caster->Skill);
        caster->Skill->SkillValue = 2;
        // A fixed seed keeps what the skill draws at random the same from run to run.
        caster->Skill->UpdateSeed(31);
        Watch(*caster->Skill);
        return row;
    }
    std::shared_ptr<TazenPet> caster, other;
};

TEST_F(DefenderPickup, AllPetsFullFinishesAtOnce) {
    Pets();
    Put(1, 1, "Food_A");
    // A rest of 0 means the pet needs no more energy. Both must be full, or the pickup would still
    // have someone to feed.
    caster->EnergyRest = 0;
    other->EnergyRest = 0;
    auto& skill = *caster->Skill;
    EXPECT_EQ(skill.CheckSkill(Board.get()), Code::AllPetEnergyMax);
    EXPECT_EQ(skill.CastSkill(Board.get()), Code::AllPetEnergyMax);
    // Read before the queue is drained, so this refusal ends inside the cast itself. The earlier
    // check did not count as a start, and the Pump below must not finish the cast a second time.
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(KeyAt(1, 1), "Food_A");
    Device->Pump();
    EXPECT_EQ(Finished, 1);
}

TEST_F(DefenderPickup, UnlockedFavouritesGoFirstAndWhatWasAimedIsWhatIsTaken) {
    Pets();
    Put(1, 1, "Food_A");
    Put(2, 2, "Food_A");
    // The lock lies on the upper layer over a liked food, which makes that food a second choice
    // rather than a forbidden one.
    Put(2, 2, "Lock1", LayerId::Up);
    Put(4, 4, "Food_A");
    Put(5, 5, "Food_B");
    // A liked dish is an energy piece: the pickup leaves it.
    Dish(6, 6, DishTypes::Horizontal, "Food_A");
    auto& skill = *caster->Skill;
    ASSERT_EQ(skill.CheckSkill(Board.get()), Code::Success);
    Lines.clear();
    skill.ShowSkillAiming(Board.get());
    // A set, because only the cells aimed at matter and not their order.
    std::set<std::pair<int, int>> aimed;
    for (const auto& l : Lines) {
        int u = 0, v = 0;
        const auto at = l.find("ShowSkillAiming(");
        // Counts a line only when both coordinates can be read after the call's name.
        if (at != std::string::npos && std::sscanf(l.c_str() + at, "ShowSkillAiming(%d, %d", &u, &v) == 2)
            aimed.emplace(u, v);
    }
    EXPECT_EQ(aimed, (std::set<std::pair<int, int>>{{1, 1}, {4, 4}}));
    skill.HideSkillAiming(Board.get());
    ASSERT_EQ(skill.CastSkill(Board.get()), Code::Success);
    // The cast takes exactly the two cells aimed at, so the aiming shown to the player and the
    // pick must come to the same choice. The locked food is still there because a value of 2 was
    // used up on the unlocked ones.
    EXPECT_EQ(KeyAt(1, 1), "");
    EXPECT_EQ(KeyAt(4, 4), "");
    EXPECT_EQ(KeyAt(2, 2), "Food_A");
    EXPECT_EQ(DishAt(6, 6), DishTypes::Horizontal);
    RunUntilFinished();
    EXPECT_EQ(Finished, 1);

    // With the unlocked ones gone, the locked one is next.
    caster->Skill->SkillValue = 1;
    ASSERT_EQ(skill.CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(KeyAt(2, 2), "");
    RunUntilFinished();
    // Nothing liked left: the refusal ends the cast at once.
    EXPECT_EQ(skill.CastSkill(Board.get()), Code::NoFood);
    EXPECT_EQ(Finished, 3);
}

// Value 0 keeps the bomb and the cross but still fills the empty cell (5,5) and shuffles. The cell
// (6,6), with a Block on the lower layer, stays empty.
TEST_F(DefendOtherSkills, ShuffleAtValueZeroReplacesNoSpecialPieceYetFillsAndShuffles) {
    FillWith("Food_A");
    Main().DestroyPiece(2, 2);
    Put(2, 2, "Bomb");
    Main().DestroyPiece(3, 3);
    Dish(3, 3, DishTypes::Cross);
    Main().DestroyPiece(5, 5);
    Main().DestroyPiece(6, 6);
    Put(6, 6, "Block", LayerId::Down);
    Main().DestroyPiece(6, 6);
    Lines.clear();
    auto skill = Make(DefendSkillTypes::Shuffle, 0);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // Counted over the whole board instead of looked up by cell, because the shuffle may have
    // moved the pieces.
    EXPECT_EQ(CountMain([](TazenPiece& p) { return p.BombType() == BombTypes::Bomb; }), 1);
    EXPECT_EQ(CountMain([](TazenPiece& p) { return p.IsCompondDish(); }), 1);
    EXPECT_NE(Main().GetPiece(5, 5), nullptr);
    EXPECT_EQ(Main().GetPiece(6, 6), nullptr);
    EXPECT_EQ(CountLines("GravityPop("), 0);
    const int frames = RunUntilFinished();
    // 0.85 s is 51 frames, give or take one.
    EXPECT_NEAR(frames / 60.0f, 0.85f, 1.01f / 60.0f);

    // With a value the specials go, garbage and bosses stay.
    Main().DestroyPiece(0, 0);
    Put(0, 0, "Garbage");
    Main().DestroyPiece(0, 1);
    Put(0, 1, "BossA");
    Lines.clear();
    ASSERT_EQ(Make(DefendSkillTypes::Shuffle, 5)->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(CountMain([](TazenPiece& p) { return p.BombType() == BombTypes::Bomb; }), 0);
    EXPECT_EQ(CountMain([](TazenPiece& p) { return p.IsCompondDish(); }), 0);
    EXPECT_EQ(CountMain([](TazenPiece& p) { return p.IsGarbage(); }), 1);
    EXPECT_EQ(CountMain([](TazenPiece& p) { return p.IsBoss(); }), 1);
    // One pop for each special replaced, the bomb and the cross. The value of 5 would allow more,
    // yet garbage and boss are left alone.
    EXPECT_EQ(CountLines("GravityPop("), 2);
}

TEST_F(DefendOtherSkills, AWeaponWithoutAStickFormIsRefusedAndChangesNoBuff) {
    auto stickInfo = std::make_shared<StickInfo>();
    stickInfo->StickLength = 5;
    auto smith = PetDef(1, PetFoodType::MeetBall, AttackSkillTypes::UseLastSkill, DefendSkillTypes::CreateWeapon);
    smith->PetAsStick = Tessil::String("WS");
    // Gives the buff a duration above zero; a buff that starts at zero would be dropped from the
    // row.
    smith->Upgrades->BuffDuration = 4;
    Store({{"WS", {stickInfo}}, {"Smith", {smith}},
           {"Plain", {PetDef(1, PetFoodType::MeetBall, AttackSkillTypes::UseLastSkill, DefendSkillTypes::CreateWeapon)}}});

    auto plain = SkillManager::CreateSkill(PlayerSides::DefenderSide, Card("Plain"));
    ASSERT_TRUE(plain);
    Watch(*plain);
    Lines.clear();
    EXPECT_EQ(plain->CastSkill(Board.get()), Code::ValueNotValid);
    // Row 1 is the defender's and row 0 the attacker's. The missing stick form has to be noticed
    // before anything is changed, so the refusal leaves neither a buff nor a stick behind.
    EXPECT_EQ(BuffRows[1]->BuffCount(), 0);
    EXPECT_EQ(CountLines("SetupStick("), 0);

    auto weapon = SkillManager::CreateSkill(PlayerSides::DefenderSide, Card("Smith"));
    ASSERT_TRUE(weapon);
    Watch(*weapon);
    // Clears the calls recorded so far, so the second cast starts with an empty record.
    Host.Env.Calls.clear();
    ASSERT_EQ(weapon->CastSkill(Board.get()), Code::Success);
    ASSERT_EQ(BuffRows[1]->BuffCount(), 1);
    EXPECT_EQ(BuffRows[1]->GetBuffAt(0)->PetKey().str(), "Smith");
    EXPECT_EQ(BuffRows[0]->BuffCount(), 0);
    EXPECT_EQ(CountLines("SetupStick("), 1);
    RunUntilFinished();
    EXPECT_EQ(Finished, 1);
}

// Both the buff's row and its 0.7 s are checked. Heal takes two numbers and refuses when either
// one is 0, whether asked through the check or through the cast.
TEST_F(DefendOtherSkills, TheBuffAndTheHealGoToTheDefender) {
    auto buffy = PetDef(1, PetFoodType::MeetBall, AttackSkillTypes::UseLastSkill, DefendSkillTypes::CreateBuff);
    buffy->Upgrades->BuffDuration = 3;
    StorePets({{"Buffy", buffy}});
    auto skill = SkillManager::CreateSkill(PlayerSides::DefenderSide, Card("Buffy"));
    ASSERT_TRUE(skill);
    EXPECT_FALSE(skill->RequireUndoStickAction());
    Watch(*skill);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(BuffRows[1]->BuffCount(), 1);
    EXPECT_EQ(BuffRows[0]->BuffCount(), 0);
    EXPECT_NEAR(RunUntilFinished() / 60.0f, 0.7f, 1.01f / 60.0f);

    EXPECT_EQ(Make(DefendSkillTypes::Heal, 0, 1)->CheckSkill(Board.get()), Code::ValueNotValid);
    EXPECT_EQ(Make(DefendSkillTypes::Heal, 1, 0)->CastSkill(Board.get()), Code::ValueNotValid);
    EXPECT_EQ(Make(DefendSkillTypes::Heal, 2, 3)->CastSkill(Board.get()), Code::Success);
}

TEST_F(DefendOtherSkills, PickupTakesFoodNotBeingOperatedOnAndSucceedsWithNone) {
    // Stone everywhere leaves just the two foods placed below as candidates.
    FillWith("Stone");
    Main().DestroyPiece(1, 1);
    Put(1, 1, "Food_A");
    Main().DestroyPiece(2, 2);
    // A piece marked as being operated on is in use by something else, so the pickup has to pass
    // over it even though the value of 5 leaves room.
    Put(2, 2, "Food_B")->IsOperating = true;
    auto skill = Make(DefendSkillTypes::PickUpFood, 5);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(KeyAt(1, 1), "");
    EXPECT_EQ(KeyAt(2, 2), "Food_B");
    RunUntilFinished();
    Main().GetPiece(2, 2)->IsOperating = false;
    Main().DestroyPiece(2, 2);
    // No food is left now, and the cast still succeeds. This differs from MakeFoodSmall, which
    // answers NoFood in the same position.
    EXPECT_EQ(Make(DefendSkillTypes::PickUpFood, 5)->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(Make(DefendSkillTypes::PickUpFood, 0)->CastSkill(Board.get()), Code::ValueNotValid);
}

// ---------------------------------------------------------------- small food

TEST_F(DefendOtherSkills, SmallFoodIsShrunkOnArrivalAndTheScriptsHearAfterTheQueueDrains) {
    FillWith("Stone");
    Main().DestroyPiece(3, 3);
    TazenPiece* food = Put(3, 3, "Food_A");
    // The value of 2 exceeds the single food on the board, so one effect flies and not two.
    auto skill = Make(DefendSkillTypes::MakeFoodSmall, 2);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(CountLines("CurveMoveToPiece("), 1);
    // Long enough for the effect to arrive but without draining the queue. The food is already
    // small and the sound played, while the last placed piece and the script event wait for the
    // Pump below.
    Frames(46);
    EXPECT_TRUE(food->IsSmall());
    EXPECT_EQ(Host.Env.Count("sound Game_Garbage"), 1);
    EXPECT_EQ(Host.Env.Count("event GuiTypes.ktype|SmallPlaced"), 0);
    EXPECT_EQ(Board->LastPlacedPiece(), nullptr);
    Device->Pump();
    EXPECT_EQ(Board->LastPlacedPiece(), food);
    EXPECT_EQ(Host.Env.Count("event GuiTypes.ktype|SmallPlaced"), 1);
    // Small food is not shrunk again.
    EXPECT_EQ(Make(DefendSkillTypes::MakeFoodSmall, 2)->CastSkill(Board.get()), Code::NoFood);
    EXPECT_EQ(Make(DefendSkillTypes::MakeFoodSmall, 0)->CastSkill(Board.get()), Code::ValueNotValid);
}

TEST_F(DefendOtherSkills, AnEffectWhoseTargetLeftTheBoardIsStillDestroyed) {
    FillWith("Stone");
    Main().DestroyPiece(3, 3);
    TazenPiece* food = Put(3, 3, "Food_A");
    auto skill = Make(DefendSkillTypes::MakeFoodSmall, 1);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    ASSERT_EQ(CountLines("CurveMoveToPiece("), 1);
    // Takes the food off the board without destroying it while the effect is still in flight, so
    // the landing finds its target gone.
    Main().PickPiece(3, 3);
    ASSERT_FALSE(food->IsInBoard());
    // Cleared after the launch, so the single DestroyAfter counted below comes from the flight or
    // its end.
    Lines.clear();
    Frames(60);
    Device->Pump();
    EXPECT_FALSE(food->IsSmall());
    EXPECT_EQ(Host.Env.Count("sound Game_Garbage"), 0);
    EXPECT_EQ(Host.Env.Count("event GuiTypes.ktype|SmallPlaced"), 0);
    // The effect went all the same.
    EXPECT_EQ(CountLines("DestroyAfter("), 1);
    // The board no longer holds the picked food, so the test has to dispose of it itself, and only
    // after the last look at it.
    food->Destroy(*Board);
}

}  // namespace
}  // namespace VarnikSkillTest
