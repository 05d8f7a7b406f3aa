// Members of later steps of the game, declared so that the whole board compiles
// against its final surface; each names itself until it is built.
#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"

namespace Varnik::Game {

PopState TazenBoard::PopPiece(TazenPiece*, PopIntent, PopSiblingMode, bool, bool, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.PopPiece"); }
PopState TazenBoard::PopPosition(int32_t, int32_t, PopIntent, PopSiblingMode, bool, bool, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.PopPosition"); }
PopState TazenBoard::PopPositionBlast(int32_t, int32_t, PopSiblingMode, bool, bool, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.PopPositionBlast"); }
bool TazenBoard::PopAsSibling(int32_t, int32_t, PopSiblingMode, bool) { throw Tessil::NotImplementedException("TazenBoard.PopAsSibling"); }
PopState TazenBoard::MakeLightSourcePop(TazenPiece*) { throw Tessil::NotImplementedException("TazenBoard.MakeLightSourcePop"); }
void TazenBoard::MakeLightSourceDisappear(TazenPiece*) { throw Tessil::NotImplementedException("TazenBoard.MakeLightSourceDisappear"); }
bool TazenBoard::CollectPiece(TazenPiece*) { throw Tessil::NotImplementedException("TazenBoard.CollectPiece"); }
void TazenBoard::QueueRainbow(TazenPiece*, const Tessil::String&, BlastOptions) { throw Tessil::NotImplementedException("TazenBoard.QueueRainbow"); }
TazenPiece* TazenBoard::QueueDish(const Tessil::String&, int32_t, int32_t, DishTypes, BlastOptions, int32_t) { throw Tessil::NotImplementedException("TazenBoard.QueueDish"); }
bool TazenBoard::QueueEnergyPiece(int32_t, int32_t, const Tessil::String&) { throw Tessil::NotImplementedException("TazenBoard.QueueEnergyPiece"); }
bool TazenBoard::CheckDishReplacer(OriginPositionTypes, PlayerSides, AreaModes, const PieceCondition&) { throw Tessil::NotImplementedException("TazenBoard.CheckDishReplacer"); }
void TazenBoard::HandlePieceBlast(const PieceRef&, bool) { throw Tessil::NotImplementedException("TazenBoard.HandlePieceBlast"); }
bool TazenBoard::DoBlast(const PieceRef&, int32_t, int32_t, int32_t, bool, PopSiblingMode, int32_t, bool) { throw Tessil::NotImplementedException("TazenBoard.DoBlast"); }
bool TazenBoard::CheckBlastTarget(const PieceRef&, int32_t, int32_t, int32_t, bool, int32_t, int32_t&, int32_t&, bool) { throw Tessil::NotImplementedException("TazenBoard.CheckBlastTarget"); }
bool TazenBoard::CheckBlastingBlocked(int32_t, int32_t) { throw Tessil::NotImplementedException("TazenBoard.CheckBlastingBlocked"); }
void TazenBoard::HandleBlastingArea(int32_t, int32_t, PlayerSides, bool, bool) { throw Tessil::NotImplementedException("TazenBoard.HandleBlastingArea"); }

}  // namespace Varnik::Game
