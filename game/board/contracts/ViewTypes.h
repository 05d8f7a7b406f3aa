#pragma once
// The small vocabulary the rules and the views share: model classes the
// views are handed (declared here, defined with the board), anchors, eases
// and colours; the window layers come from the GUI types.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/InfoEnums.h"
#include "framework/core/base/String.h"
#include "game/board/Int2.h"
#include "game/board/MathHelper.h"
#include "gui/types/GuiTypes.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::Model {
class BattleMatchInfo;
class PlayerPetItem;
class StickInfo;
}  // namespace Varnik::Model

namespace Varnik::Game {

class TazenBoard;
class IBoardParts;
class TazenPiece;
class TazenStick;
class TazenPet;
class TazenPetList;
class TazenBuff;
class TazenBuffList;

using Infos::DirectionType;
using Infos::LayerId;
using Infos::PieceWrapType;
using Infos::SceneColorMode;
using Model::CardProfession;
using Model::PetFoodType;
using Model::PlayerSides;

// Where a flying effect starts or lands.
enum class OriginPositionTypes : int32_t {
    None = 0, BoardCenter = 1, Stick = 2, Tower = 3, Step = 4, Base = 5, ScoreReduce = 6, EnergyBall = 7,
    FixedPosition = 8, Skill1 = 9, Skill2 = 10, Skill3 = 11, SkillFocus = 12,
    Buff1 = 13, Buff2, Buff3, Buff4, Buff5, Buff6, Buff7, Buff8, Buff9, Buff10, Buff11, Buff12 = 24,
};

using Functions::WindowLayers;

// The easing curves the rules ask the views for.
enum class Ease : int32_t { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// The templates of the board's image effects.
struct EffectTypes {
    std::string StandardEffectType, DishHorizontalType, DishVerticalType, DishAroundType;
};

using Callback = std::function<void()>;
using CellCallback = std::function<void(Int2)>;

}  // namespace Varnik::Game
