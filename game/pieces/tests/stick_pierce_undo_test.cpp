// Undoing pierces: the pieces fly back one after the other, a dish the
// pierce released goes again and the pierced piece is a dish once more;
// under the defender's rule a pierced dish is lost, not released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/pieces/tests/stick_fixture.h"

using namespace VarnikStickTest;

namespace {

class StickPierceUndo : public StickFixture {
protected:
    void SetUp() override {
        StickFixture::SetUp();
        AddPieces("<P><Key>Piece_DishHori</Key><Layer>Main</Layer><DishType>Horizontal</DishType></P>");
        SetRules("<DishHori>Piece_DishHori</DishHori>");
    }
    // Lays A at (1, 5), B at (2, 5) and a horizontal compound dish C at (3, 5).
    TazenPiece* LayThree() {
        Board->LayerMain().SetPiece(1, 5, &Piece("A"), false);
        Board->LayerMain().SetPiece(2, 5, &Piece("B"), false);
        TazenPiece* dish = &Piece("C");
        Board->LayerMain().SetPiece(3, 5, dish, false);
        dish->MakeCompondDish(*Board, DishTypes::Horizontal, false);
        return dish;
    }
};

TEST_F(StickPierceUndo, UndoneInTurnTheyReturnAfterZeroPointOneAndPointTwoSeconds) {
    TazenPiece* dish = LayThree();
    TazenPiece* a = Board->LayerMain().GetPiece(1, 5);
    for (int32_t u : {1, 2, 3}) ASSERT_EQ(Stick->DoStickPierceAction(u, 5, true, false), ActionState::Pierce);
    TazenPiece* released = Board->LayerMain().GetPiece(3, 5);
    ASSERT_NE(released, nullptr) << "the pierce left its dish behind";
    EXPECT_EQ(released->TypeId(), Tessil::String("Piece_DishHori"));
    EXPECT_FALSE(dish->IsCompondDish());

    Lines.clear();
    EXPECT_EQ(Stick->UndoStickActions(), 3);
    // Newest first: the dish at once, then B after 0.1 s, then A after 0.2 s.
    std::vector<std::string> delays;
    for (const auto& l : Lines)
        if (l.find(" MoveTo(") != std::string::npos) delays.push_back(l.substr(l.rfind(", ") + 2));
    EXPECT_EQ(delays, (std::vector<std::string>{"0)", "0.1)", "0.2)"}));
    EXPECT_EQ(Board->LayerMain().GetPiece(3, 5), dish);
    EXPECT_EQ(Board->LayerMain().GetPiece(1, 5), a);
    EXPECT_TRUE(released->Popped) << "the released dish is gone";
    EXPECT_EQ(dish->CompondDishType(), DishTypes::Horizontal);
}

TEST_F(StickPierceUndo, UnderTheDefendersRuleAPiercedDishIsLost) {
    Ability().Defend_CanNotPierceDish = true;
    TazenPiece* dish = LayThree();
    ASSERT_EQ(Stick->DoStickPierceAction(3, 5, true, false), ActionState::Pierce);
    EXPECT_EQ(Board->LayerMain().GetPiece(3, 5), nullptr) << "no dish is placed";
    EXPECT_FALSE(dish->IsCompondDish());
}

}  // namespace
