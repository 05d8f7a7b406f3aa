#pragma once
// The small records the board, its pops and its queues pass around with
// pieces: why and how a piece pops, the result of one pop, and the slot that
// refers to a piece on the stick, in an undo or in a blast queue.
#include <cstdint>

#include "framework/core/base/String.h"
#include "game/board/contracts/ViewTypes.h"

namespace Varnik::Game {

using Infos::DishTypes;

// What one pop did, or why it did nothing.
enum class PopResult : int32_t { None = 0, DefendArea = 1, QueueRainbow = 2, ReduceHp = 3, Unwrap = 4, Pop = 5 };

// Why a piece pops (the index of the pop counters): the data model's enum.
using Model::PopIntent;

// Whether a pop spreads to the four neighbours: ByPiece only when the popped
// type says so, Sibling always, PowerSibling always with the power rule.
enum class PopSiblingMode : int32_t { None = 0, ByPiece = 1, Sibling = 2, PowerSibling = 3 };

// How a queued blast runs.
enum class BlastOptions : int32_t {
    None = 0, Skill = 1, Skill_Penetration = 2, Skill_FullPenetration = 3, Skill_OneAndBubble = 4,
};

// The result of one pop. The all-zero value is the plain failure.
struct PopState {
    bool Success = false;
    PopResult Result = PopResult::None;
    TazenPiece* Piece = nullptr;

    static PopState GetSuccess(PopResult result, TazenPiece* piece) noexcept { return {true, result, piece}; }
    static PopState GetFailed(PopResult result) noexcept { return {false, result, nullptr}; }
    static PopState GetFailed() noexcept { return {}; }

    // A failed pop that still damaged, unwrapped or queued its piece counts as a hit.
    bool PieceHit() const noexcept {
        if (Success) return true;
        switch (Result) {
            case PopResult::QueueRainbow:
            case PopResult::ReduceHp:
            case PopResult::Unwrap:
            case PopResult::Pop:
                return true;
            default:
                return false;
        }
    }
};

// One slot that refers to a piece with what it was when the slot was made.
class PieceRef {
public:
    // A none `overrideTypeId` takes the piece's own type key.
    PieceRef(TazenPiece* piece, DishTypes compondDishType, LayerId layer, int32_t u, int32_t v, int32_t power,
             const Tessil::String& overrideTypeId);

    TazenPiece* Piece = nullptr;
    DishTypes CompondDishType = DishTypes::None;
    LayerId Layer = LayerId::None;
    int32_t U = -1;
    int32_t V = -1;
    int32_t Power = 0;
    Tessil::String OverrideTypeId;
    BlastOptions BlastOption = BlastOptions::None;
};

// Answers a piece's blocking questions instead of its definition.
class IDynamicPiece {
public:
    virtual ~IDynamicPiece() = default;
    virtual bool IsBlockingStickUp() const = 0;
    virtual bool IsBlockingStickPan() const = 0;
    virtual bool IsHolding() const = 0;
    virtual bool BlockPiece() const = 0;
    virtual bool BlockBlast() const = 0;
};

}  // namespace Varnik::Game
