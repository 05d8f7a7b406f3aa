// What a stick run earns besides its score: the heal that never ends the
// bonus chain, and the one-pop mode's fire that makes a dish and ends the step.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/pieces/Attackers.h"
#include "game/pieces/Placers.h"
#include "game/pieces/tests/stick_fixture.h"

using namespace VarnikStickTest;
using Kinds = std::vector<std::string>;

namespace {

class StickBonus : public StickFixture {
protected:
    // The heal amounts of the healers made so far, in order.
    std::vector<int32_t> Heals() const {
        std::vector<int32_t> out;
        // The cast picks out the healers, so a shield or any other popper on the board is passed
        // over, and a run that earned no heal gives an empty list.
        for (const auto& p : Board->PiecePoppers())
            if (dynamic_cast<BuffHealer*>(p.get())) out.push_back(p->Request().Count);
        return out;
    }
};

TEST_F(StickBonus, AHealNeverEndsTheChainSoEachLowerRunHealsToo) {
    // The three amounts differ, so a number in Heals() tells which rule made it: a run of six
    // gives 6, then 5 as if it were a five, then 4 as if it were a four.
    SetRules("<PfsMatch4AddHp>4</PfsMatch4AddHp><PfsMatch5AddHp>5</PfsMatch5AddHp><PfsMatch6AddHp>6</PfsMatch6AddHp>");
    using A = CharacterAbilities;
    struct Case {
        const char* Name;
        std::set<CharacterAbilities> Abilities;
        int32_t Run;
        std::vector<int32_t> Heals;
    } cases[] = {
        {"six with both heals", {A::Match6AddHp, A::Match45AddHp}, 6, {6, 5, 4}},
        {"five", {A::Match45AddHp}, 5, {5, 4}},
        {"four", {A::Match45AddHp}, 4, {4}},
        {"six with only the lower heal", {A::Match45AddHp}, 6, {5, 4}},
        {"a shield ends the chain first", {A::Match6AddShield, A::Match45AddHp}, 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The new board has its own popper list, so healers from the row before are not counted
        // again.
        Rebuild(c.Abilities, 10);
        Load(Kinds(static_cast<std::size_t>(c.Run), "A"));
        EXPECT_TRUE(Stick->InternalMatchPop());
        EXPECT_EQ(Heals(), c.Heals);
    }
}

TEST_F(StickBonus, OnePopModeFiresARunOfFiveMakesACrossDishAndEndsTheStep) {
    Rebuild({CharacterAbilities::StickMakeDish}, 8, StickMatchPopMode::ManualOnePop);
    Board->GotoState(BoardActionStates::Idle, 0.0f);
    // Read before the fire, because the last check compares against it.
    const int32_t stepsLeft = Board->StepRest();
    // The true marks the five pieces as undoable, as pieces gathered in the current step would be.
    Load(Kinds(5, "A"), true);
    EXPECT_FALSE(Stick->HandleAutoMatchPop()) << "waits for the fire";
    EXPECT_TRUE(Stick->MatchPop(false));
    EXPECT_EQ(PieceCount(), 0);
    const auto records = Steps();
    // This must stop the test on failure, since the first record is read next.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->Action, static_cast<uint8_t>(ReplayActionType::Fire));
    // Other placers may stand in the same list, so a placer counts only if it is a DishPlacer and
    // asks for a cross.
    int dishes = 0;
    for (const auto& p : Board->PiecePlacers())
        if (dynamic_cast<DishPlacer*>(p.get()) && p->Request().DishType == DishTypes::Cross) ++dishes;
    EXPECT_EQ(dishes, 1);
    EXPECT_EQ(Board->StepRest(), stepsLeft - 1) << "the step is finished";
}

}  // namespace
