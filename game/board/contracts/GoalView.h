#pragma once
// The goal bar as the level goals see it: the battle goal's tower count and
// pulse, the pop-piece goal's caption and four counters, the opening preview,
// and the flight that carries a collected piece's view to the bar. The goals
// count; the view only shows. The real view draws over the engine, the
// headless one records the calls and ends each flight through the scheduler.
#include <cstdint>
#include <optional>

#include "config/InfoEnums.h"
#include "framework/core/base/String.h"
#include "game/board/contracts/Views.h"

namespace Varnik::Game {

class IPieceView;

#define VARNIK_GOAL_VIEW_OPS(OP)                                                                       \
    OP(SetGoalVisible, (bool visible), (visible))                                                      \
    OP(ShowTowerRest, (int32_t rest), (rest))                                                          \
    OP(PulseTower, (), ())                                                                             \
    OP(PlayPreview, (), ())                                                                            \
    OP(SetCounterVisible, (int32_t slot, bool visible), (slot, visible))                               \
    OP(SetCounterIcon, (int32_t slot, const Tessil::String& pieceKey, float iconScale),                \
       (slot, pieceKey, iconScale))                                                                    \
    OP(ShowCounterRest, (int32_t slot, int32_t rest), (slot, rest))                                    \
    OP(CounterIconScaleEffect, (int32_t slot, float iconScale), (slot, iconScale))                     \
    OP(CounterTextScaleEffect, (int32_t slot), (slot))                                                 \
    OP(CounterPreviewScaleUp, (int32_t slot, float iconScale, float delay), (slot, iconScale, delay))

class ILevelGoalView {
public:
    virtual ~ILevelGoalView() = default;
    VARNIK_GOAL_VIEW_OPS(VARNIK_VIEW_DECLARE_OP)

    // The world position of a counter's icon (where a collected piece is
    // aimed); none while the counter has none.
    virtual std::optional<Vector3> CounterIconPosition(int32_t slot) const = 0;
    // Flies a collected piece's view along a world-space curve to `goal`
    // (at `depth`, scaling to `goalScale`) in `duration`; the goal counts the
    // piece as arrived when the flight would end. The piece's view stays; the
    // goal ends the piece.
    virtual void FlyToGoal(IPieceView& piece, Vector3 goal, float depth, float goalScale, float duration) = 0;
};

}  // namespace Varnik::Game
