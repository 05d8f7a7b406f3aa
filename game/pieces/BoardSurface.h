#pragma once
// What the pieces call on the board and its layers. The board owns its
// pieces (in its arena), its layers, its seeded generator and the liveness
// token that deferred work holds; the level flow, the layers' tweens and the
// board's searches are the board's own and grow here.
#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/helpers/SeededRandom.h"
#include "game/board/DrawLedger.h"
#include "game/board/PieceArena.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Game {

// The outcome of the game on this board; None while it is played.
enum class GameResultType : int32_t { None = 0, Win = 1, Lose = 2 };

class BoardLayer {
public:
    static constexpr int32_t Width = 8;
    static constexpr int32_t Height = 8;

    BoardLayer(TazenBoard& board, LayerId id) noexcept : _board(board), _id(id) {}
    BoardLayer(const BoardLayer&) = delete;
    BoardLayer& operator=(const BoardLayer&) = delete;

    LayerId Id() const noexcept { return _id; }
    static bool IsInside(int32_t u, int32_t v) noexcept { return u >= 0 && u < Width && v >= 0 && v < Height; }
    // The piece in the cell; none off the grid.
    TazenPiece* GetPiece(int32_t u, int32_t v) const noexcept;
    // Takes the piece out of its cell; the piece learns it has no cell.
    TazenPiece* PickPiece(int32_t u, int32_t v);
    // Puts the piece into the cell (off the grid does nothing). Moving the
    // view there (tween, ease, duration, delay, curve, callback) is the
    // layer's animation: not written yet, so only `tween` false without a
    // callback is accepted.
    void SetPiece(TazenPiece* piece, int32_t u, int32_t v, bool tween, Ease ease, float duration, float delay,
                  bool curved, Callback callback);

private:
    TazenBoard& _board;
    LayerId _id;
    std::array<TazenPiece*, Width * Height> _cells{};
};

class TazenBoard {
public:
    TazenBoard(IBoardView& view, int32_t seed);
    TazenBoard(const TazenBoard&) = delete;
    TazenBoard& operator=(const TazenBoard&) = delete;

    IBoardView& BoardView() noexcept { return _view; }
    Tessil::Helpers::SeededRandom& Random() noexcept { return _random; }
    // Held by work that may run after the board is gone.
    const LivenessToken& Liveness() const noexcept { return _alive; }

    GameResultType GameResult = GameResultType::None;
    // Counts the generator's draws by operation, when one is attached.
    DrawLedger* Ledger = nullptr;

    // The layer of an id; none for None and for an unknown id.
    BoardLayer* GetLayer(LayerId id) noexcept;
    // A new piece of the definition of `key`, made in the board's arena and
    // initialised; none for an unknown key or when the arena is full.
    TazenPiece* CreatePiece(const Tessil::String& key);
    // Whether the cell is locked for clicks (the Up layer's locks).
    bool GetIsLocked(int32_t u, int32_t v) const;

private:
    IBoardView& _view;
    Tessil::Helpers::SeededRandom _random;
    PieceArena<TazenPiece> _pieces;
    BoardLayer _main, _down, _up, _direction, _area;
    LivenessToken _alive;
};

}  // namespace Varnik::Game
