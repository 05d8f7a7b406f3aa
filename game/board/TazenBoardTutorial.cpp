// Members of later steps of the game, declared so that the whole board compiles
// against its final surface; each names itself until it is built.
#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"

namespace Varnik::Game {

void TazenBoard::HighlightPieces(const std::vector<Int2>&, LayerId, bool) { throw Tessil::NotImplementedException("TazenBoard.HighlightPieces"); }
void TazenBoard::HighlightPieceDrag(Int2, Int2, LayerId) { throw Tessil::NotImplementedException("TazenBoard.HighlightPieceDrag"); }
void TazenBoard::HighlightPiecesByTypeId(const Tessil::String&, LayerId, FingerDir) { throw Tessil::NotImplementedException("TazenBoard.HighlightPiecesByTypeId"); }
void TazenBoard::CancelHighlightPieces(LayerId) { throw Tessil::NotImplementedException("TazenBoard.CancelHighlightPieces"); }
bool TazenBoard::CanTutorialClickAt(int32_t, int32_t) const { throw Tessil::NotImplementedException("TazenBoard.CanTutorialClickAt"); }
void TazenBoard::LockDishPosition(int32_t u, int32_t v) { _tutorialLockedDishPosition = Int2(u, v); }
void TazenBoard::UnlockDishPosition() { _tutorialLockedDishPosition.reset(); }
void TazenBoard::SetCanMakeDish(bool) { throw Tessil::NotImplementedException("TazenBoard.SetCanMakeDish"); }
void TazenBoard::SetCanMakeMoveArea(bool) { throw Tessil::NotImplementedException("TazenBoard.SetCanMakeMoveArea"); }
void TazenBoard::SetCanCloseArea(bool) { throw Tessil::NotImplementedException("TazenBoard.SetCanCloseArea"); }
void TazenBoard::SetCanStickSiblingPop(bool) { throw Tessil::NotImplementedException("TazenBoard.SetCanStickSiblingPop"); }
TazenPiece* TazenBoard::GetPieceOnMouseLocation(LayerId) { throw Tessil::NotImplementedException("TazenBoard.GetPieceOnMouseLocation"); }
void TazenBoard::DebugWin() { throw Tessil::NotImplementedException("TazenBoard.DebugWin"); }
void TazenBoard::DebugBonus() { throw Tessil::NotImplementedException("TazenBoard.DebugBonus"); }
TazenPiece* TazenBoard::DebugSetPieceOnMouseLocation(int32_t) { throw Tessil::NotImplementedException("TazenBoard.DebugSetPieceOnMouseLocation"); }
TazenPiece* TazenBoard::DebugSetPieceOnMouseLocation(const Tessil::String&) { throw Tessil::NotImplementedException("TazenBoard.DebugSetPieceOnMouseLocation"); }
TazenPiece* TazenBoard::DebugSetPiece(int32_t, int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.DebugSetPiece"); }
TazenPiece* TazenBoard::DebugSetPiece(int32_t, int32_t, const Tessil::String&) { throw Tessil::NotImplementedException("TazenBoard.DebugSetPiece"); }
void TazenBoard::DebugSetAreaOnMouseLocation() { throw Tessil::NotImplementedException("TazenBoard.DebugSetAreaOnMouseLocation"); }
void TazenBoard::DebugSetWrapOnMouseLocation(PieceWrapType) { throw Tessil::NotImplementedException("TazenBoard.DebugSetWrapOnMouseLocation"); }
void TazenBoard::DebugSetLockOnMouseLocation(int32_t) { throw Tessil::NotImplementedException("TazenBoard.DebugSetLockOnMouseLocation"); }
void TazenBoard::DebugSetSmallOnMouseLocation() { throw Tessil::NotImplementedException("TazenBoard.DebugSetSmallOnMouseLocation"); }

}  // namespace Varnik::Game
