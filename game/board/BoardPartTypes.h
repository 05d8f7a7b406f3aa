#pragma once
// The names the board's narrow interfaces use (BoardCells.h, BoardPops.h,
// BoardAreas.h, BoardSteps.h, BoardBattle.h, BoardScore.h,
// BoardTutorialHooks.h and the context they share, BoardContext.h), without
// the board itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/InfoEnums.h"
#include "framework/core/base/String.h"
#include "game/board/GameResults.h"
#include "game/board/Int2.h"
#include "game/board/TazenBoardTypes.h"
#include "game/pieces/PieceActionTypes.h"
#include "game/pieces/PieceTypes.h"
#include "model/battle/ReplayInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelEnums.h"

namespace Varnik::Game {

class BoardLayer;
class DrawLedger;
class PieceAction;
class PieceMatch;
class TazenPiece;
class TazenStick;
class TazenPetList;
class TazenBuff;
class TazenBuffList;

using Infos::CrystalColor;
using Infos::DishBlockMode;
using Infos::DishTypes;
using Infos::PieceWrapType;
using Infos::RotationModes;
using Infos::SpawnLibraryType;
using Model::AttackAbilities;
using Model::DefendAbilities;
using Model::ReplayActionType;

}  // namespace Varnik::Game
