#include "game/pieces/Poppers.h"

#include <utility>

#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Game {

std::shared_ptr<TimerAction> PopperExtension::CreatePopperTimer(TazenBoard& board, OriginPositionTypes origin,
                                                               PlayerSides side, float time, Callback callBack) {
    auto request = std::make_shared<PieceActionRequest>();
    request->OriginPosition = origin;
    request->Side = side;
    request->Delay = time;
    auto timer = std::make_shared<TimerAction>(&board, std::move(request), std::move(callBack));
    // The board's states wait for its poppers, so the timer runs from now on.
    board.AddPopper(timer, true);
    timer->Start();
    return timer;
}

PiecePopper::PiecePopper(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, TazenPiece* piece)
    : PieceAction(board, std::move(request)), _piece(piece) {
    if (_piece) _piece->IsOperating = true;
}
void PiecePopper::OnStart() { throw Tessil::NotImplementedException("PiecePopper.OnStart"); }

PositionAction::PositionAction(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v,
                               CellCallback action)
    : PieceAction(board, std::move(request)), _u(u), _v(v), _action(std::move(action)) {}
void PositionAction::OnStart() { throw Tessil::NotImplementedException("PositionAction.OnStart"); }

PositionFloater::PositionFloater(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v)
    : PieceAction(board, std::move(request)), _u(u), _v(v) {}
void PositionFloater::OnStart() { throw Tessil::NotImplementedException("PositionFloater.OnStart"); }

PositionPopper::PositionPopper(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v)
    : PieceAction(board, std::move(request)), _u(u), _v(v) {
    if (Request().Power < 1) Request().Power = 1;
}
void PositionPopper::OnStart() { throw Tessil::NotImplementedException("PositionPopper.OnStart"); }

PositionUpgrader::PositionUpgrader(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, int32_t u,
                                   int32_t v)
    : PieceAction(board, std::move(request)), _u(u), _v(v) {}
void PositionUpgrader::OnStart() { throw Tessil::NotImplementedException("PositionUpgrader.OnStart"); }

void PopperExtension::CreatePopper(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, const std::vector<Int2>&, int32_t, int32_t, PopSiblingMode, bool, bool, const Tessil::String&) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopper");
}
void PopperExtension::CreatePopper(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, const std::vector<PieceCondition>&, int32_t, int32_t, PopSiblingMode, bool, bool, const Tessil::String&) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopper");
}
void PopperExtension::CreatePopper(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, const PieceCondition&, int32_t, int32_t, PopSiblingMode, bool, bool, const Tessil::String&) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopper");
}
PopperExtension::Action PopperExtension::CreatePopperPosition(TazenBoard&, OriginPositionTypes, PlayerSides, Int2, int32_t, PopSiblingMode, bool, bool, const Tessil::String&) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopperPosition");
}
void PopperExtension::CreatePopperTarget(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, bool, int32_t, int32_t, PopSiblingMode, bool, bool, const Tessil::String&) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopperTarget");
}
void PopperExtension::CreatePopperFood(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, int32_t, int32_t, PopSiblingMode, bool, const Tessil::String&) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopperFood");
}
PopperExtension::Action PopperExtension::CreatePopperFood(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, TazenPiece*, PopSiblingMode, bool) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopperFood");
}
void PopperExtension::CreatePopperFoodFloat(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, int32_t, const Tessil::String&) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopperFoodFloat");
}
void PopperExtension::CreatePopperUpgradeAnyObstacle(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, int32_t, const Tessil::String&) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopperUpgradeAnyObstacle");
}
void PopperExtension::CreatePopperPieceAction(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, const PieceCondition&, int32_t, CellCallback) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopperPieceAction");
}
int32_t PopperExtension::CreatePopperDish(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, DishTypes, const PieceCondition&, int32_t, const Tessil::String&, const Tessil::String&) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopperDish");
}
int32_t PopperExtension::CreatePopperDishContentChange(TazenBoard&, OriginPositionTypes, PlayerSides, AreaModes, const PieceCondition&, int32_t, const Tessil::String&, const Tessil::String&) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePopperDishContentChange");
}
std::shared_ptr<BuffAttacker> PopperExtension::CreateBuffAttack(TazenBoard&, TazenBuff*, float) {
    throw Tessil::NotImplementedException("PopperExtension.CreateBuffAttack");
}
std::shared_ptr<BuffAttacker> PopperExtension::CreateBuffAttack(TazenBoard&, PlayerSides, std::shared_ptr<Model::PlayerPetItem>, int32_t, int32_t, float) {
    throw Tessil::NotImplementedException("PopperExtension.CreateBuffAttack");
}
std::shared_ptr<PieceAttacker> PopperExtension::CreatePieceAttack(TazenBoard&, TazenPiece*, PlayerSides, float) {
    throw Tessil::NotImplementedException("PopperExtension.CreatePieceAttack");
}
std::shared_ptr<BuffHealer> PopperExtension::CreateBuffHeal(TazenBoard&, PlayerSides, int32_t, int32_t, bool, float) {
    throw Tessil::NotImplementedException("PopperExtension.CreateBuffHeal");
}

}  // namespace Varnik::Game
