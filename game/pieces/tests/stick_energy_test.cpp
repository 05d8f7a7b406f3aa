// The energy a stick run gives my pets: one per favourite food popped, or
// only the first piece's under a stick that limits it to one.
#include <gtest/gtest.h>

#include <memory>

#include "game/board/tests/board_pets_fixture.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/TazenPetList.h"

namespace VarnikSkillTest {
namespace {

class StickEnergy : public PetBoardTest {};

TEST_F(StickEnergy, AStickThatLimitsEnergyGivesItForTheFirstPieceOnly) {
    for (const bool limit : {false, true}) {
        SCOPED_TRACE(limit);
        TearDown();
        SetUp();
        Start({"Meat"}, {});
        auto stick = std::make_shared<TazenStick>(&View->HeadlessStick(), View.get());
        stick->StickInfo = std::make_shared<Varnik::Model::StickInfo>();
        stick->StickInfo->LimitOneEnergy = limit;
        stick->StickSize = 8;
        stick->StickEnabled = true;
        View->HeadlessStick().SetStickMain(stick);
        for (int i = 0; i < 3; ++i) stick->InternalInsert(Board->CreatePiece(Tessil::String("Food_A")), false);
        TazenPetList& mine = *Board->MyPetList();
        const int32_t before = mine.EnergyIncrementByFoodCounter;
        EXPECT_TRUE(stick->Match(true));
        EXPECT_EQ(stick->PieceCount(), 0);
        EXPECT_EQ(mine.EnergyIncrementByFoodCounter - before, limit ? 1 : 3);
        View->HeadlessStick().SetStickMain(nullptr);
    }
}

}  // namespace
}  // namespace VarnikSkillTest
