#pragma once
// Every narrow part of the board at once, for the hooks that one signature
// serves for many callers: a piece logic, a skill, a placer or a popper may
// need cells, pops and steps together. It leaves out what only the board's
// owner uses (set-up, the state handlers, user input, the replay, the rows'
// attachment), so code that holds it never sees the board's own state.
#include "game/board/BoardAreas.h"
#include "game/board/BoardBattle.h"
#include "game/board/BoardCells.h"
#include "game/board/BoardPieces.h"
#include "game/board/BoardPops.h"
#include "game/board/BoardScore.h"
#include "game/board/BoardSteps.h"
#include "game/board/BoardTutorialHooks.h"

namespace Varnik::Game {

class TazenBoard;

class IBoardParts : public IBoardCells,
                    public IBoardPops,
                    public IBoardAreas,
                    public IBoardSteps,
                    public IBoardBattle,
                    public IBoardScore,
                    public IBoardTutorialHooks,
                    public IBoardPieces {
protected:
    ~IBoardParts() = default;
};

// The parts of a board that a view or a row hands out as the whole board;
// none for none. For code that holds only the parts' headers.
IBoardParts* PartsOf(TazenBoard* board) noexcept;
const IBoardParts* PartsOf(const TazenBoard* board) noexcept;

}  // namespace Varnik::Game
