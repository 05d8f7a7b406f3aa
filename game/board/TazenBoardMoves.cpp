// Members of later steps of the game, declared so that the whole board compiles
// against its final surface; each names itself until it is built.
#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"

namespace Varnik::Game {

bool TazenBoard::CreateAttackArea(int32_t, int32_t, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.CreateAttackArea"); }
bool TazenBoard::CreateAttackArea(int32_t, int32_t, SkillOpenAreaMode, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.CreateAttackArea"); }
bool TazenBoard::CeeateAttackAreaSibling4(int32_t, int32_t, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.CeeateAttackAreaSibling4"); }
bool TazenBoard::CeeateAttackAreaSibling8(int32_t, int32_t, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.CeeateAttackAreaSibling8"); }
void TazenBoard::CreateAttackAreaRow(int32_t) { throw Tessil::NotImplementedException("TazenBoard.CreateAttackAreaRow"); }
bool TazenBoard::RemoveAttackArea(int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.RemoveAttackArea"); }
bool TazenBoard::RemoveAttackArea(int32_t, int32_t, SkillOpenAreaMode) { throw Tessil::NotImplementedException("TazenBoard.RemoveAttackArea"); }
bool TazenBoard::RemoveAttackAreaSibling4(int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.RemoveAttackAreaSibling4"); }
bool TazenBoard::RemoveAttackAreaSibling8(int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.RemoveAttackAreaSibling8"); }
void TazenBoard::RemoveAllAttackArea() { throw Tessil::NotImplementedException("TazenBoard.RemoveAllAttackArea"); }
AreaModes TazenBoard::GetAreaMode(PlayerSides, bool) const noexcept { throw Tessil::NotImplementedException("TazenBoard.GetAreaMode"); }
bool TazenBoard::DoPieceMove(int32_t, int32_t, int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.DoPieceMove"); }
void TazenBoard::FinishPieceMove() { throw Tessil::NotImplementedException("TazenBoard.FinishPieceMove"); }
void TazenBoard::SetAreaVisible(bool, bool) { throw Tessil::NotImplementedException("TazenBoard.SetAreaVisible"); }
void TazenBoard::SetAreaScaleRepeatedly(bool) { throw Tessil::NotImplementedException("TazenBoard.SetAreaScaleRepeatedly"); }
StickTouchState TazenBoard::StickTouch(int32_t, int32_t, bool) { throw Tessil::NotImplementedException("TazenBoard.StickTouch"); }
PopState TazenBoard::InternalStickTouchUV(int32_t, int32_t, int32_t, bool) { throw Tessil::NotImplementedException("TazenBoard.InternalStickTouchUV"); }

}  // namespace Varnik::Game
