#include "game/board/StickHint.h"

#include <algorithm>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"

namespace Varnik::Game {

namespace {
TazenBoard& Checked(TazenBoard* board) {
    if (!board) throw Tessil::ArgumentNullException("board");
    if (!board->PlayingLevel()) throw Tessil::ArgumentException("The board plays no level.", "board");
    return *board;
}
}  // namespace

StickHintCollection::StickHintCollection(TazenBoard* board) : _board(Checked(board)) {
    _foodTypes = _board.PlayingLevel()->GetPieceInfos(SpawnLibraryType::Default);
    auto config = Infos::GameConfigInfo::Default();
    auto egg = config ? config->EggOpenedPiece_Object() : nullptr;
    if (egg && std::find(_foodTypes.begin(), _foodTypes.end(), egg) == _foodTypes.end()) _foodTypes.push_back(egg);
    _foodTypesTemp = _foodTypes;
}

void StickHintCollection::CalculateFood(bool) { throw Tessil::NotImplementedException("StickHintCollection.CalculateFood"); }
void StickHintCollection::CalculateTouch(int32_t) {
    throw Tessil::NotImplementedException("StickHintCollection.CalculateTouch");
}
bool StickHintCollection::ShowHints(TazenBoard&) { throw Tessil::NotImplementedException("StickHintCollection.ShowHints"); }

}  // namespace Varnik::Game
