#pragma once
// The small records and lists of the board: the services a board is given,
// the stick touch's result, the records of the area moves and the lists of
// pieces that may attack in a side's turn.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/InfoEnums.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/Geometry.h"
#include "game/board/ILevelGoal.h"
#include "game/board/Int2.h"
#include "game/board/contracts/ViewTypes.h"

namespace Varnik::Game {

class IBoardEnvironment;
class IEffectActors;
class GameScheduler;
class GameTime;
class DrawLedger;
class BoardLayer;
class IMatchCommands;

// What the board view hands its board besides itself: the world outside the
// board, the game's clock and scheduler, the effect helper, the goal views of
// the scene and (for traces and tests) the draw ledger. Any may be missing;
// the rules that need a missing one throw a null-reference error naming it.
struct BoardServices {
    IBoardEnvironment* Environment = nullptr;
    GameScheduler* Scheduler = nullptr;
    const GameTime* Time = nullptr;
    IEffectActors* Effects = nullptr;
    LevelGoalViews Goals;
    DrawLedger* Ledger = nullptr;
    // The platform's unseeded source, for looks that must not shift the game's draws.
    Tessil::Helpers::PlatformRandom* PlatformRandom = nullptr;
    BoardUnits Units;
    // Where a command raised outside the match's step goes (its session);
    // none: a bare board applies it where it is raised.
    IMatchCommands* Commands = nullptr;
};

// The result of a stick touch.
// What a pop does besides taking the piece off: its options, named so that a
// call reads what it asks for (`{.SkipDefend = true}`). The defaults are the
// usual pop: the pets' energy is filled from food, a rainbow hit here blasts at
// once rather than being queued, a stacked piece turns into its next stack, and
// goal targets in the defend area are protected.
struct PopRequest {
    bool CollectEnergy = true;
    bool QueueRainbow = false;
    bool MakeStack = true;
    bool SkipDefend = false;
};

// How a cell joins the attack area: `MustNoDefendArea` refuses a cell of the
// defend area; `ForceCreate` opens it over the defend area and over a goal
// target all the same.
struct AreaOpenOptions {
    bool MustNoDefendArea = false;
    bool ForceCreate = false;
};

// One strike of a blast at a cell: the indicate pass (`DoPop` off) only marks
// the cell; a strike from a source inside the attack area passes the defend area.
struct BlastStrike {
    bool DoPop = true;
    bool SourceInAttackArea = false;
};

enum class StickTouchState : int32_t { None = 0, TouchFinishStep = 1, TouchOnly = 2 };

// How a target cell must hold its target.
enum class TargetFindModes : int32_t { All = 0, BlockPiece = 1, StickThrough = 2 };

// A tutorial finger's direction.
enum class FingerDir : int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

// A straight run of area cells that a line move rotates.
struct AreaLineSpan {
    int32_t UFrom = 0, VFrom = 0, UTo = 0, VTo = 0;
    Infos::UVMode Direction = Infos::UVMode::None;

    // The pieces of the span's cells in order, none for an empty cell.
    std::vector<TazenPiece*> GetPieces(const BoardLayer& layer) const;
    // Empties `list`, then takes every piece of the span out of the layer in order.
    void PickUpAndFillPieces(BoardLayer& layer, std::vector<TazenPiece*>& list) const;
};

struct AreaSwapInfo {
    int32_t UFrom = 0, VFrom = 0, UTo = 0, VTo = 0;
};

struct AreaDragInfo {
    int32_t DraggingU = 0, DraggingV = 0;
};

struct AreaLineInfo {
    AreaLineSpan Span;
    int32_t UFrom = 0, VFrom = 0;
    int32_t Offset = 0;
};

// The main-layer pieces that may attack in one side's turn.
class TazenAttackablePieceList {
public:
    TazenAttackablePieceList(TazenBoard& board, PlayerSides side) noexcept : _board(board), _side(side) {}

    PlayerSides Side() const noexcept { return _side; }
    void CollectAttackablePieces();
    bool ContainsAttackablePiece() const;
    // The listed pieces that can attack at the moment they are asked.
    std::vector<TazenPiece*> GetAttackablePieces() const;
    void Clear() noexcept { _pieces.clear(); }

private:
    TazenBoard& _board;
    PlayerSides _side;
    std::vector<TazenPiece*> _pieces;
};

}  // namespace Varnik::Game
