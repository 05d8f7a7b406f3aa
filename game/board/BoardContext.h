#pragma once
// What every part of the board shares: its view, the services it was given,
// the game's generator and the liveness of the board. Each narrow interface
// of the board reaches it, so a caller that holds one needs nothing more.
#include <memory>

#include "game/board/BoardPartTypes.h"
#include "game/board/PieceArena.h"

namespace Tessil::Helpers {
class SeededRandom;
class PlatformRandom;
}  // namespace Tessil::Helpers

namespace Varnik::Infos {
class LevelInfo;
}  // namespace Varnik::Infos

namespace Varnik::Game {

class IBoardView;
class IBoardEnvironment;
class IEffectActors;
class GameScheduler;
class GameTime;
class BoardGates;

class IBoardContext {
public:
    virtual IBoardView& BoardView() const noexcept = 0;
    virtual const BoardServices& Services() const noexcept = 0;
    virtual const BoardUnits& Units() const noexcept = 0;
    // A null-reference error when the view gave none.
    virtual IBoardEnvironment& Environment() const = 0;
    virtual IEffectActors& Effects() const = 0;
    virtual GameScheduler& Scheduler() const = 0;
    virtual const GameTime& Time() const = 0;
    // The game's generator; an invalid-operation error before the board is set up.
    virtual Tessil::Helpers::SeededRandom& Random() = 0;
    virtual bool HasRandom() const noexcept = 0;
    virtual Tessil::Helpers::PlatformRandom& PlatformRandom() = 0;
    virtual const LivenessToken& Liveness() const noexcept = 0;
    virtual const std::shared_ptr<Infos::LevelInfo>& PlayingLevel() const noexcept = 0;
    // The draw ledger attached to the board, none when nothing counts draws.
    virtual DrawLedger* LedgerOrNone() const noexcept = 0;
    // The windows and the skill panel around the board (BoardEnvironment.h).
    virtual BoardGates& Gates() noexcept = 0;
    virtual const BoardGates& Gates() const noexcept = 0;

protected:
    ~IBoardContext() = default;
};

}  // namespace Varnik::Game
