#pragma once
// The vocabulary of board actions and target finding: which part of the
// board a search covers, how a target cell is chosen and what extra tests it
// must pass, around which cells an attack area opens, why a dish is made,
// and the shapes of the conditions the finders take.
#include <cstdint>
#include <functional>

#include "game/board/Int2.h"
#include "game/board/contracts/ViewTypes.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::Game {

// Which part of the board a search covers (values outside 0 to 6 find
// nothing), how target cells are chosen, around which cells an attack area
// opens, and why a dish is made: the data model's enums, so that skills and
// pet data pass them on unchanged.
using Model::AreaModes;
using Model::MakeIntent;
using Model::PieceFindOptions;
using Model::SkillOpenAreaMode;

// Extra tests on a target cell; a bit set.
enum class PieceFindAdditonalFlags : int32_t { None = 0, LayerUpEmpty = 1, NotEnergy = 2, Floating = 4, Small = 8 };

constexpr PieceFindAdditonalFlags operator|(PieceFindAdditonalFlags a, PieceFindAdditonalFlags b) noexcept {
    return static_cast<PieceFindAdditonalFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PieceFindAdditonalFlags operator&(PieceFindAdditonalFlags a, PieceFindAdditonalFlags b) noexcept {
    return static_cast<PieceFindAdditonalFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(PieceFindAdditonalFlags set, PieceFindAdditonalFlags flag) noexcept {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

// A test of one board cell, and of one main-layer piece. Conditions may run
// more than once per search, so they must not change anything.
using PositionCondition = std::function<bool(Int2)>;
using PieceCondition = std::function<bool(TazenPiece&)>;

}  // namespace Varnik::Game
