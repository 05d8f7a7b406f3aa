/*
 * Keeps a layer's cells and the pieces' own record of their place in step: picking and setting
 * change the cell and then tell the piece through UpdatePosition. The board makes pieces from
 * their definitions in its arena, while layers hold plain pointers to them. A piece fresh from
 * CreatePiece is in no cell until SetPiece puts it in one.
 */
#include "game/pieces/BoardSurface.h"

#include "config/InfoManagers.h"
#include "framework/core/base/Exceptions.h"

namespace Varnik::Game {

// Cells lie row by row: u 3, v 2 is index 2 * 8 + 3 = 19. The bounds test comes first because the
// array access has no check of its own.
TazenPiece* BoardLayer::GetPiece(int32_t u, int32_t v) const noexcept {
    return IsInside(u, v) ? _cells[static_cast<std::size_t>(v * Width + u)] : nullptr;
}

TazenPiece* BoardLayer::PickPiece(int32_t u, int32_t v) {
    if (!IsInside(u, v)) return nullptr;
    TazenPiece*& cell = _cells[static_cast<std::size_t>(v * Width + u)];
    TazenPiece* piece = cell;
    cell = nullptr;
    if (piece) piece->UpdatePosition(_board, LayerId::None, -1, -1);
    return piece;
}

void BoardLayer::SetPiece(TazenPiece* piece, int32_t u, int32_t v, bool tween, Ease, float, float, bool,
                          Callback callback) {
    // Thrown before the cell is touched, so a refused call changes nothing.
    if (tween || callback) throw Tessil::NotImplementedException("BoardLayer.SetPiece (tweened or with a callback)");
    if (!piece || !IsInside(u, v)) return;
    _cells[static_cast<std::size_t>(v * Width + u)] = piece;
    piece->UpdatePosition(_board, _id, u, v);
}

TazenBoard::TazenBoard(IBoardView& view, int32_t seed)
    : _view(view), _random(seed), _main(*this, LayerId::Main), _down(*this, LayerId::Down), _up(*this, LayerId::Up),
      _direction(*this, LayerId::Direction), _area(*this, LayerId::Area) {}

BoardLayer* TazenBoard::GetLayer(LayerId id) noexcept {
    switch (id) {
        case LayerId::Main: return &_main;
        case LayerId::Down: return &_down;
        case LayerId::Up: return &_up;
        case LayerId::Direction: return &_direction;
        case LayerId::Area: return &_area;
        default: return nullptr;
    }
}

TazenPiece* TazenBoard::CreatePiece(const Tessil::String& key) {
    if (key.IsNullOrEmpty()) return nullptr;
    auto info = Infos::PieceInfoManager::Global().GetInfo(key, false);
    if (!info) return nullptr;
    TazenPiece* piece = _pieces.Create(_view.CreatePiece());
    if (piece) piece->InitializePieceInfo(std::move(info));
    return piece;
}

bool TazenBoard::GetIsLocked(int32_t, int32_t) const { throw Tessil::NotImplementedException("TazenBoard.GetIsLocked"); }

}  // namespace Varnik::Game
