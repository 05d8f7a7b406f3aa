/*
 * Resolves a goal's piece key in the global piece table at each call.
 */
#include "config/LevelWinCondition.h"

#include "config/InfoManagers.h"

namespace Varnik::Infos {

std::shared_ptr<PieceInfo> PopPieceCondition::Piece_Object() const {
    return PieceInfoManager::Global().GetInfo(Piece, false);
}

}  // namespace Varnik::Infos
