// Members of later steps of the game, declared so that the whole board compiles
// against its final surface; each names itself until it is built.
#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"

namespace Varnik::Game {

void TazenBoard::AddScore(float) { throw Tessil::NotImplementedException("TazenBoard.AddScore"); }
void TazenBoard::ReduceScore(float) { throw Tessil::NotImplementedException("TazenBoard.ReduceScore"); }
void TazenBoard::IncreaseCombo() { throw Tessil::NotImplementedException("TazenBoard.IncreaseCombo"); }
void TazenBoard::HandleSimplePopScore(int32_t, int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.HandleSimplePopScore"); }
void TazenBoard::HandleSkillPopScoreOnStick(int32_t) { throw Tessil::NotImplementedException("TazenBoard.HandleSkillPopScoreOnStick"); }
void TazenBoard::HandleStickPopScore(int32_t, int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.HandleStickPopScore"); }
void TazenBoard::HandleMatchPopScore(PieceMatch&) { throw Tessil::NotImplementedException("TazenBoard.HandleMatchPopScore"); }
void TazenBoard::HandleDishBlastScore(DishTypes, int32_t, int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.HandleDishBlastScore"); }
void TazenBoard::HandleRainbowBlastScore(int32_t, int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.HandleRainbowBlastScore"); }
void TazenBoard::HandleCloseAreaScore(int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.HandleCloseAreaScore"); }
void TazenBoard::HandlePieceExtraPopScore(TazenPiece*) { throw Tessil::NotImplementedException("TazenBoard.HandlePieceExtraPopScore"); }
void TazenBoard::HandleFinalPopScore(float, int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.HandleFinalPopScore"); }
void TazenBoard::HandleDefenderPopScore(float, int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.HandleDefenderPopScore"); }
void TazenBoard::HandleStickReduceScore(int32_t) { throw Tessil::NotImplementedException("TazenBoard.HandleStickReduceScore"); }

}  // namespace Varnik::Game
