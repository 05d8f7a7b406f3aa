#include "game/board/TazenBoardTypes.h"

#include "framework/core/base/Exceptions.h"
#include "game/board/BoardLayer.h"

namespace Varnik::Game {

std::vector<TazenPiece*> AreaLineSpan::GetPieces(const BoardLayer&) const {
    throw Tessil::NotImplementedException("AreaLineSpan.GetPieces");
}

void AreaLineSpan::PickUpAndFillPieces(BoardLayer&, std::vector<TazenPiece*>&) const {
    throw Tessil::NotImplementedException("AreaLineSpan.PickUpAndFillPieces");
}

}  // namespace Varnik::Game
