// The move hint the idle board shows, chosen by tiers that ask both pet rows:
// a food only my pets like, then any food my pets like, then any hint; the
// step's value picks within the tier without a draw.
#include <string>
#include <vector>

#include "game/board/tests/board_pets_fixture.h"
#include "game/pieces/LineMatcher.h"

namespace VarnikSkillTest {
namespace {

class HintTiers : public PetBoardTest {};

TEST_F(HintTiers, MyPetsFavouriteFoodsWinBeforeTheRestOfTheHints) {
    struct Case {
        std::vector<std::string> Mine, Theirs;
        int32_t Value;
        const char* Key;
    } cases[] = {
        // (b): only my row likes A.
        {{"Meat"}, {}, 1, "Food_A"},
        {{"Meat", "Fish"}, {"Fish"}, 1, "Food_A"},
        // (c): both rows like both; the value picks in list order (row by row).
        {{"Meat", "Fish"}, {"Meat", "Fish"}, 0, "Food_A"},
        {{"Meat", "Fish"}, {"Meat", "Fish"}, 1, "Food_B"},
        {{"Meat", "Fish"}, {"Meat", "Fish"}, -1, "Food_B"},
        // (d): my row likes neither.
        {{"Ball"}, {"Meat"}, 1, "Food_B"},
        {{"Ball"}, {"Meat"}, 2, "Food_A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " at " + std::to_string(c.Value));
        TearDown();
        SetUp();
        Start(c.Mine, c.Theirs);
        // One swap lines up A in row 0, one lines up B in row 4.
        Put(0, 0, "Food_A");
        Put(1, 0, "Food_A");
        Put(2, 0, "Food_C");
        Put(2, 1, "Food_A");
        Put(0, 4, "Food_B");
        Put(1, 4, "Food_B");
        Put(2, 4, "Food_C");
        Put(2, 5, "Food_B");
        PieceMoveHintCollection hints;
        hints.Calculate(*Board, false, false);
        ASSERT_EQ(hints.Hints.size(), 2u);
        ASSERT_EQ(hints.Hints[0].MatchKey, Tessil::String("Food_A"));
        Board->SetLastRandomValue(c.Value);
        const int64_t draws = Ledger.Total();
        const PieceMoveHint* best = hints.GetBestHint(*Board);
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->MatchKey, Tessil::String(c.Key));
        EXPECT_EQ(Ledger.Total(), draws) << "choosing draws nothing";
    }
}

}  // namespace
}  // namespace VarnikSkillTest
