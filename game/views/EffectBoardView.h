#pragma once
// What the effect helpers need of the board view: its scene object, the
// placement of cells and origin anchors in its local space, and its standard
// effect. The game-scene board component implements it.
#include <cstdint>
#include <string>

#include "helpers/HelpersNamespace.h"
#include "framework/core/types/RuntimeClass.h"
#include "model/definitions/DefinitionEnums.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Helpers {

// Where a flying effect of a placed, popped or attacking piece starts.
TESSIL_ENUM(OriginPositionTypes, None, BoardCenter, Stick, Tower, Step, Base, ScoreReduce, EnergyBall, FixedPosition,
            Skill1, Skill2, Skill3, SkillFocus, Buff1, Buff2, Buff3, Buff4, Buff5, Buff6, Buff7, Buff8, Buff9, Buff10,
            Buff11, Buff12)

class IEffectBoardView {
public:
    virtual ~IEffectBoardView() = default;
    // The board view object; effects are placed under it.
    virtual Platform::SceneObject& ViewObject() = 0;
    // The main layer's position of cell U,V, in the board view's local space.
    virtual Platform::Vector3 GetPiecePosition(int32_t u, int32_t v) = 0;
    // The shape offset of a piece view (zero for an object that is none).
    virtual Platform::Vector3 GetShapeOffset(Platform::SceneObject& pieceView) = 0;
    virtual float GetMidX(int32_t u) = 0;
    virtual float GetMidY(int32_t v) = 0;
    // The main layer's piece Z and the depth of one cell row.
    virtual float GetPieceZ() = 0;
    virtual float GetCellDepth() = 0;
    // The local position of an origin anchor of a side.
    virtual Platform::Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side) = 0;
    // The template path of the board's standard image effect.
    virtual std::string StandardEffectType() = 0;
};

}  // namespace Varnik::Helpers
