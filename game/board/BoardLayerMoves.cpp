// The layer-wide moves: the refill of holes (push down, fill all, slide
// down and the row winds), the removal of pieces at the bottom, the hooks
// over every piece, the snapshot moves of direction chains and rotations,
// and the shuffle. Every new piece comes from the board's seeded generator,
// so the cell orders below are draw orders.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/RandomHelper.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/DrawLedger.h"
#include "game/board/Geometry.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/TazenPiece.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

namespace {

// Empties a list when the scope ends, also when an exception leaves it. It holds a reference, so
// the list has to outlive the guard.
template <class C>
struct ClearOnExit {
    C& List;
    ~ClearOnExit() { List.clear(); }
};

// The ring of a cell of the 8 x 8 board, 1 (the centre 2 x 2) to 4 (the border).
int32_t RingOf(int32_t u, int32_t v) noexcept {
    // Doubling the coordinates keeps the distance from the centre, 3.5, in whole numbers. Cell (0,
    // 5) gives max(7, 3) = 7 and ring 4; cell (2, 4) gives max(3, 1) = 3 and ring 2. The larger
    // value is odd for whole coordinates, so the halving is exact. The 7 ties this to a side of 8.
    const int32_t r = std::max(std::abs(2 * u - 7), std::abs(2 * v - 7));
    return (r + 1) / 2;
}

}  // namespace

// ---------------------------------------------------------------- cell statistics

bool BoardLayer::IsRowEmpty(int32_t v) const {
    // A row outside the layer counts as empty, because GetPiece answers null there.
    for (int32_t u = 0; u < _sizeU; ++u)
        if (GetPiece(u, v)) return false;
    return true;
}

int32_t BoardLayer::GetBottomEmptyRowCount() const {
    // Stops at the first row from below that holds a piece. If the lowest piece of an 8-row layer
    // is in row 5, the result is 2; a layer without pieces gives its full height.
    int32_t n = 0;
    for (int32_t v = _sizeV - 1; v >= 0 && IsRowEmpty(v); --v) ++n;
    return n;
}

int32_t BoardLayer::GetBottomEmptyCount(int32_t u) const {
    // Counts only the gap below the lowest piece of the column. Holes higher up are not included.
    int32_t n = 0;
    for (int32_t v = _sizeV - 1; v >= 0 && !GetPiece(u, v); --v) ++n;
    return n;
}

int32_t BoardLayer::GetRowIndexOfEmpty(int32_t u, bool exceptHolding) const {
    // Searches from below, so the result is the lowest hole, or -1 if the column has none. With
    // exceptHolding set, a held empty cell is passed over and the search goes on above it.
    for (int32_t v = _sizeV - 1; v >= 0; --v) {
        if (GetPiece(u, v)) continue;
        if (exceptHolding && _board.GetIsHolding(u, v)) continue;
        return v;
    }
    return -1;
}

bool BoardLayer::BoardContainsEmpty(bool exceptHolding) const {
    for (int32_t v = 0; v < _sizeV; ++v)
        for (int32_t u = 0; u < _sizeU; ++u) {
            // Placed before the other tests so that a held cell is left out altogether, even one
            // in the bottom row whose piece is due for removal.
            if (exceptHolding && _board.GetIsHolding(u, v)) continue;
            TazenPiece* p = GetPiece(u, v);
            if (!p) return true;
            // Such a piece is about to leave and open a hole, so the layer already counts as
            // unfilled. Without this test the refill could stop with the piece still lying at the
            // bottom.
            if (v == _sizeV - 1 && p->ShouldRemoveAtBottom()) return true;
        }
    return false;
}

// ---------------------------------------------------------------- refill

bool BoardLayer::NeedFillRow() {
    switch (FillOption) {
        // Pushing down works on whole rows, so holes above the lowest occupied row do not ask for
        // a refill.
        case BoardFillOption::PushDown: return GetBottomEmptyRowCount() > 0;
        case BoardFillOption::FillAll: return BoardContainsEmpty(false);
        // Held cells are left out because CanSlideDown refuses to take a piece from them; FillAll
        // does count them.
        case BoardFillOption::SlideDown: return BoardContainsEmpty(true);
        default: return false;
    }
}

bool BoardLayer::FillRow() {
    switch (FillOption) {
        // A straight pass that changed something answers false, and && then skips the diagonal
        // pass for this call. The next call begins with the straight pass again.
        case BoardFillOption::SlideDown:
            // Diagonal moves only once nothing falls straight any more.
            return FillRow_SlideDown(true) && FillRow_SlideDown(false);
        case BoardFillOption::FillAll: return FillRow_FillAll();
        case BoardFillOption::PushDown: return FillRow_MoveDown();
        default: return true;
    }
}

void BoardLayer::RemoveBottomPiece(TazenPiece* piece) {
    if (!piece) return;
    if (piece->Info()->CollectAtBottom) _board.CollectPiece(piece);
    else _board.DestroyPiece(piece);
}

// Works in two sweeps: first the bottom row, where the direction layer can hold a piece back, then
// the inner cells that have a bottom mark of the down layer in the row below. Either layer may be
// absent, and its test is then left out.
void BoardLayer::RemoveButtomPieces() {
    BoardLayer* direction = _board.GetLayer(LayerId::Direction);
    BoardLayer* down = _board.GetLayer(LayerId::Down);
    const int32_t bottom = _sizeV - 1;
    for (int32_t u = 0; u < _sizeU; ++u) {
        TazenPiece* p = GetPiece(u, bottom);
        if (p && p->ShouldRemoveAtBottom() && !(direction && direction->GetIsHolding(u, bottom))) RemoveBottomPiece(p);
    }
    for (int32_t u = 0; u < _sizeU; ++u)
        for (int32_t v = 0; v + 1 < _sizeV; ++v) {
            TazenPiece* p = GetPiece(u, v);
            if (p && p->ShouldRemoveAtBottom() && down && down->GetIsBottom(u, v + 1)) RemoveBottomPiece(p);
        }
}

void BoardLayer::MoveDown() {
    // Runs from the bottom up so that a target has been vacated before the piece above enters it:
    // row 6 goes to 7, then 5 to 6. From the top down, row 0 would land on the piece still in row
    // 1. The bottom row should be empty beforehand, since a piece there is replaced.
    for (int32_t v = _sizeV - 1; v >= 1; --v)
        for (int32_t u = 0; u < _sizeU; ++u)
            if (TazenPiece* p = GetPiece(u, v - 1)) SetPiece(u, v, p, true, Ease::OutBack, 0.0f, 0.0f, false, {});
}

namespace {
// A new piece of the default list at the top of column U, falling in from one cell above.
void SpawnOnTop(BoardLayer& layer, int32_t u) {
    TazenPiece* p = layer.CreateRandomPiece(u, 0, false, false, SpawnLibraryType::Default, {});
    // No piece could be made, so the cell stays empty and there is no view to animate.
    if (!p) return;
    // The map holds the piece in row 0 already; the view alone starts one cell higher and drops
    // into place.
    if (auto view = p->PieceView()) view->FakeMove(0.0f, layer.CellHeight, layer.MoveDownDuration, Ease::OutBack);
}
}  // namespace

void BoardLayer::FillOneRow() {
    // Shifting first frees row 0, which the new pieces then take.
    MoveDown();
    for (int32_t u = 0; u < _sizeU; ++u) SpawnOnTop(*this, u);
}

bool BoardLayer::FillRow_MoveDown() {
    // The scope lives until the function returns, so the draws made for new pieces fall inside it.
    // The other refill passes use the same label.
    LedgerScope scope(_board.LedgerOrNone(), "BoardLayer.FillRow");
    RemoveButtomPieces();
    // At most one row is added per call. With three empty rows at the bottom, this call shifts the
    // layer once, leaves two and answers false, and further calls do the rest. The second removal
    // below handles pieces that have just arrived at the bottom.
    if (IsRowEmpty(_sizeV - 1)) FillOneRow();
    RemoveButtomPieces();
    return GetBottomEmptyRowCount() == 0;
}

bool BoardLayer::FillRow_FillAll() {
    LedgerScope scope(_board.LedgerOrNone(), "BoardLayer.FillRow");
    RemoveButtomPieces();
    for (int32_t u = 0; u < _sizeU; ++u) {
        // Finds the lowest hole, drops what stands above it by one cell and adds one piece on top.
        // With holes in rows 5 and 2, rows 4 and 3 move to 5 and 4, rows 1 and 0 to 2 and 1, and
        // the remaining hole is now in row 3. A column thus gains at most one piece per call.
        int32_t hole = -1;
        for (int32_t v = _sizeV - 1; v >= 0; --v)
            if (!GetPiece(u, v)) {
                hole = v;
                break;
            }
        // A full column is skipped before SpawnOnTop, so it takes no random draw.
        if (hole < 0) continue;
        for (int32_t v = hole - 1; v >= 0; --v)
            if (TazenPiece* p = GetPiece(u, v)) SetPiece(u, v + 1, p, true, Ease::OutBack, 0.0f, 0.0f, false, {});
        SpawnOnTop(*this, u);
    }
    RemoveButtomPieces();
    return !BoardContainsEmpty(false);
}

bool BoardLayer::CanSlideDown(int32_t u, int32_t v, bool) {
    // An empty or off-layer source is refused here, which lets callers pass row -1 or a column
    // next to the edge unchecked.
    if (!GetPiece(u, v)) return false;
    return !GetBlockPiece(u, v) && !_board.GetIsHolding(u, v);
}

bool BoardLayer::FillRow_Wind() {
    const auto& level = _board.PlayingLevel();
    // Without a level there are no row winds, and true reports that nothing moved.
    if (!level) return true;
    BoardLayer* down = _board.GetLayer(LayerId::Down);
    bool moved = false;
    auto blowInto = [&](int32_t u, int32_t v, int32_t fromU) {
        // The target must be empty and not blocked by the down layer, and the source must be free
        // to move. A source beyond the edge fails in CanSlideDown.
        if (GetPiece(u, v) || (down && down->GetBlockPiece(u, v)) || !CanSlideDown(fromU, v, false)) return;
        TazenPiece* p = PickPiece(fromU, v);
        SetPiece(u, v, p, true, Ease::OutBack, 0.0f, 0.0f, false, {});
        moved = true;
    };
    for (int32_t v = 0; v < _sizeV; ++v) {
        const auto logic = level->GetRowLogic(v);
        if (logic == Infos::RowLogicTypes::WindRight) {
            // Walks against the wind so that a piece moves one cell per pass. With a piece in
            // column 1 and holes in 2 and 3, column 3 finds nothing in 2, then column 2 takes the
            // piece. The other way round, the same piece would be carried on to 3 at once.
            for (int32_t u = _sizeU - 1; u >= 0; --u) blowInto(u, v, u - 1);
        } else if (logic == Infos::RowLogicTypes::WindLeft) {
            for (int32_t u = 0; u < _sizeU; ++u) blowInto(u, v, u + 1);
        }
    }
    return !moved;
}

bool BoardLayer::FillRow_SlideDown(bool straight) {
    LedgerScope scope(_board.LedgerOrNone(), "BoardLayer.FillRow");
    // The wind blows before anything falls, in straight and diagonal passes alike. A piece it
    // moved counts as a change, so this pass will not report a settled layer.
    bool changed = !FillRow_Wind();
    BoardLayer* direction = _board.GetLayer(LayerId::Direction);
    BoardLayer* down = _board.GetLayer(LayerId::Down);
    BoardLayer* up = _board.GetLayer(LayerId::Up);
    const auto& level = _board.PlayingLevel();
    // Without a level, the top row is filled as if the level allowed it.
    const bool autoFillOnTop = !level || level->AutoFillOnTop;
    const int32_t bottom = _sizeV - 1;

    // A piece of `list` in (u, v), appearing; true when one was made.
    auto spawn = [&](int32_t u, int32_t v, SpawnLibraryType list) {
        // A limited piece takes precedence over the random lists and goes to the layer it names,
        // which need not be this one. If there is no request, no such layer or no piece, the
        // random draw below takes over.
        if (auto limited = _board.RequestLimitedPiece(list)) {
            BoardLayer* target = _board.GetLayer(limited->Layer);
            TazenPiece* p = target ? target->CreatePiece(u, v, limited->Key, false) : nullptr;
            if (p) {
                if (auto view = p->PieceView()) view->ScaleEnterEffect(0.3f, 0.0f);
                return true;
            }
        }
        for (SpawnLibraryType from : {list, SpawnLibraryType::Default}) {
            TazenPiece* p = CreateRandomPiece(u, v, false, false, from, {});
            if (p) {
                if (auto view = p->PieceView()) view->ScaleEnterEffect(0.3f, 0.0f);
                return true;
            }
            // When the requested list is itself the default one, this ends the loop so that the
            // same list is not tried a second time.
            if (from == SpawnLibraryType::Default) break;
        }
        return false;
    };

    for (int32_t u = 0; u < _sizeU; ++u) {
        if (TazenPiece* p = GetPiece(u, bottom);
            p && p->ShouldRemoveAtBottom() && !(direction && direction->GetIsHolding(u, bottom))) {
            // Removing the bottom piece before the column is walked lets the cell be refilled in
            // this same pass.
            RemoveBottomPiece(p);
            changed = true;
        }
        // Going upwards lets a whole column fall by one cell in a pass: once row 5 has taken the
        // piece of row 4, row 4 is examined next and takes that of row 3, and so on up to the top.
        for (int32_t v = bottom; v >= 0; --v) {
            // Each cell test asks only when the cell holds a piece: most of
            // the down and direction cells are empty, and every cell is
            // examined on every refill tick.
            if (down && down->GetPiece(u, v) && down->GetBlockPiece(u, v)) continue;
            if (direction && direction->GetPiece(u, v) && direction->GetIsDirectionSlider(u, v)) continue;
            if (TazenPiece* p = GetPiece(u, v)) {
                // The bottom test first: it reads no piece in the common case.
                if (!(down && down->GetPiece(u, v + 1) && down->GetIsBottom(u, v + 1) && p->ShouldRemoveAtBottom()))
                    continue;
                RemoveBottomPiece(p);
                changed = true;
            }
            // The side flag alternates with every cell examined, in either kind of pass.
            const bool leftFirst = _slideSideFlag;
            _slideSideFlag = !_slideSideFlag;

            int32_t fromU = -1;
            // A piece directly above has priority over the diagonals. For row 0 the source row is
            // -1, where no piece is found, so the cell can get a piece only from a spawn.
            if (CanSlideDown(u, v - 1, false)) fromU = u;
            else if (!straight) {
                // For cell (3, 5) with the left side first, the sources are (2, 4) and then (4,
                // 4).
                const int32_t first = leftFirst ? u - 1 : u + 1;
                const int32_t second = leftFirst ? u + 1 : u - 1;
                if (CanSlideDown(first, v - 1, false)) fromU = first;
                else if (CanSlideDown(second, v - 1, false)) fromU = second;
            }
            if (fromU >= 0) {
                // Taken out of the old cell before it is placed, so the source is empty by the
                // time the walk reaches it.
                TazenPiece* p = PickPiece(fromU, v - 1);
                // The completion runs only from the piece's own move, while
                // the piece lives, and a piece keeps its view: the piece
                // alone is captured, which fits the callback's own storage.
                SetPiece(u, v, p, true, Ease::InQuad, 0.2f, 0.0f, false, [p] {
                    if (auto shown = p->PieceView()) shown->ScaleSqueeze();
                });
                changed = true;
                continue;
            }
            // A spawn comes last, when no piece can move in. The up layer may name a list for any
            // cell; without one, just row 0 is filled, from the default list, and only if the
            // level allows it.
            SpawnLibraryType list = up ? up->GetSpawnLibrary(u, v) : SpawnLibraryType::None;
            if (list == SpawnLibraryType::None) {
                if (v != 0 || !autoFillOnTop) continue;
                list = SpawnLibraryType::Default;
            }
            // A cell whose lists give no piece stays empty and does not keep
            // the refill unsettled: it would otherwise be retried for ever.
            if (spawn(u, v, list)) changed = true;
        }
    }
    // Settled means that a whole pass saw no wind move, no removal, no fall and no spawn.
    return !changed;
}

// ---------------------------------------------------------------- hooks over every piece

void BoardLayer::DoPiecesAction(const std::function<void(TazenPiece&)>& action) {
    // A non-empty list means that an outer call is still walking it. An action that calls back
    // into DoPiecesAction on the same layer ends up here.
    if (!_caches.empty()) throw Tessil::InvalidOperationException(std::string());
    // Declared after the check on purpose of order: were it above, a refused inner call would
    // empty the list the outer call is still walking.
    ClearOnExit<std::vector<TazenPiece*>> clear{_caches};
    for (int32_t u = 0; u < _sizeU; ++u)
        for (int32_t v = 0; v < _sizeV; ++v)
            if (TazenPiece* p = GetPiece(u, v)) _caches.push_back(p);
    // The list is taken first: changes the action makes to the layer do not
    // change it, and while it is held every other use of it is refused, so it
    // is walked in place (a copy would cost an allocation per slow tick).
    for (std::size_t i = 0; i < _caches.size(); ++i)
        if (action) action(*_caches[i]);
}

void BoardLayer::ClearEmptyPositionFromMainLayer() {
    BoardLayer* main = _board.GetLayer(LayerId::Main);
    if (!main) return;
    for (int32_t v = 0; v < _sizeV; ++v)
        for (int32_t u = 0; u < _sizeU; ++u) {
            TazenPiece* p = GetPiece(u, v);
            // Affects pieces whose cell in the main layer is empty and that ask to go with it.
            // Called on the main layer itself, it does nothing, as a piece found here is also
            // found there.
            if (!p || main->GetPiece(u, v) || !p->ShouldRemoveFromLayerDown()) continue;
            _board.PopPiece(p, PopIntent::Normal, PopSiblingMode::None);
        }
}

// ---------------------------------------------------------------- snapshot moves

void BoardLayer::CreateMapCache() { _pieceMapCache = _map; }

void BoardLayer::ClearMapCache() { _pieceMapCache.fill(nullptr); }

void BoardLayer::UnsafeMovePiece(TazenPiece* piece, int32_t u, int32_t v, Ease ease, float duration) {
    if (!piece) return;
    // A target beyond one edge comes in at the opposite one: with 8 columns, -1 becomes 7 and 8
    // becomes 0. This is no modulo, so 9 becomes 0 as well.
    if (u < 0) u = _sizeU - 1;
    else if (u >= _sizeU) u = 0;
    if (v < 0) v = _sizeV - 1;
    else if (v >= _sizeV) v = 0;
    // The occupant is lifted out and remembered, not destroyed, because its own turn may still
    // come. If A and B trade places, A's move lifts B, and B's later move puts it into A's old
    // cell. A piece that already stands in its target is not lifted.
    TazenPiece* occupant = GetPiece(u, v);
    if (occupant && occupant != piece) {
        PickPiece(u, v);
        _displaced.push_back(occupant);
    }
    SetPiece(u, v, piece, true, ease, duration, 0.0f, false, {});
}

void BoardLayer::DestroyDisplaced(const std::vector<TazenPiece*>& handedOut) {
    // A piece taken out of a target and never moved on would be left off the
    // board with its view detached: it goes, without score, as an occupant
    // replaced by SetPiece does.
    const std::vector<TazenPiece*> displaced = std::move(_displaced);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. The walk below
    // uses the local list, and the member is free again while pieces are destroyed.
    _displaced.clear();
    for (TazenPiece* p : displaced) {
        // A piece that is back on the board was placed by its own later move, and a popped one has
        // already been dealt with.
        if (!p || p->IsInBoard() || p->Popped) continue;
        if (std::find(handedOut.begin(), handedOut.end(), p) != handedOut.end()) continue;
        p->Destroy(_board);
    }
}

void BoardLayer::DoDirectionMove(bool autoFill, const std::function<void(TazenPiece*)>& outOfBoundAction) {
    BoardLayer* direction = _board.GetLayer(LayerId::Direction);
    if (!direction) return;
    BoardLayer* down = _board.GetLayer(LayerId::Down);
    // Pieces are read from the snapshot so that each moves once. On the live map, a piece pushed
    // from column 0 to 1 would be found again at column 1 and carried on to 2.
    CreateMapCache();
    _displaced.clear();
    std::vector<TazenPiece*> handedOut;
    for (int32_t v = 0; v < _sizeV; ++v)
        for (int32_t u = 0; u < _sizeU; ++u) {
            TazenPiece* chain = direction->GetPiece(u, v);
            if (!chain || !chain->IsDirectionChain()) continue;
            // Sent before the test for a piece, so a chain cell is notified even when nothing
            // stands on it.
            chain->Send_DirectionMove(_board);
            TazenPiece* piece = _pieceMapCache[Index(u, v)];
            // Leaves before the automatic fill further down, so a cell that was empty in the
            // snapshot gets no new piece here.
            if (!piece) continue;
            const DirectionType dir = chain->Info()->Direction;
            if (dir != DirectionType::None) {
                const Int2 t = BoardMathHelper::GetTargetPosition(dir, u, v);
                // A target off the board or in a closed area counts as leaving. Checking it here
                // also means that the wrap-around of UnsafeMovePiece does not come into play for
                // chains.
                if (IsInBoardUV(t.U, t.V) && !(down && down->GetIsAreaClosed(t.U, t.V))) {
                    UnsafeMovePiece(piece, t.U, t.V, Ease::OutBack, 0.0f);
                } else {
                    // The piece is taken off the board and listed before the action runs.
                    // DestroyDisplaced then leaves it alone, and its fate lies with the action or
                    // with the pop and destroy branches.
                    piece->Pickup(_board);
                    handedOut.push_back(piece);
                    if (outOfBoundAction) outOfBoundAction(piece);
                    else if (piece->PieceView()) piece->ScaleInPopAndEnd(_board.BoardView(), 0.0f);
                    else piece->Destroy(_board);
                }
            }
            // Fills the cell of a chain piece that has no SourceDirection set. This happens during
            // the walk, so these random draws follow row order.
            if (autoFill && !chain->SourceDirection)
                CreateRandomPiece(u, v, false, false, SpawnLibraryType::Default, {});
        }
    // Waits until every move is done, because only then is it known which lifted pieces were not
    // placed again.
    DestroyDisplaced(handedOut);
    ClearMapCache();
}

Int2 BoardLayer::RotatedCell(RotationModes rotation, int32_t u, int32_t v) const noexcept {
    // Quarter turns with rows counted downwards. On an 8 x 8 layer, clockwise takes (0, 0) to (7,
    // 0) and (7, 0) to (7, 7), while counter-clockwise takes (0, 0) to (0, 7).
    const Int2 cw(_sizeV - 1 - v, u);
    const Int2 ccw(v, _sizeU - 1 - u);
    // On an 8 x 8 layer a quarter turn keeps a cell in its ring, so neighbouring rings can turn in
    // opposite directions without two pieces claiming one cell.
    const int32_t ring = RingOf(u, v);
    switch (rotation) {
        case RotationModes::Clockwise: return cw;
        case RotationModes::CounterClockwise: return ccw;
        case RotationModes::InCCOutC: return ring <= 2 ? ccw : cw;
        case RotationModes::InCOutCC: return ring <= 2 ? cw : ccw;
        case RotationModes::Clockwise4x4:
            // Moves the four 4 x 4 quarters as blocks without turning their contents: (1, 2) goes
            // to (5, 2), (5, 6), (1, 6) and back to (1, 2). The order of the tests matters, since
            // the third relies on the lower half being all that is left.
            if (u <= 3 && v <= 3) return {u + 4, v};
            if (u >= 4 && v <= 3) return {u, v + 4};
            if (u >= 4) return {u - 4, v};
            return {u, v - 4};
        case RotationModes::CounterClockwise4x4:
            if (u <= 3 && v <= 3) return {u, v + 4};
            if (u >= 4 && v <= 3) return {u - 4, v};
            if (u >= 4) return {u, v - 4};
            return {u + 4, v};
        case RotationModes::Clockwise13CounterClockwise24: return ring % 2 == 1 ? cw : ccw;
        case RotationModes::Clockwise24CounterClockwise13: return ring % 2 == 0 ? cw : ccw;
        // The centre 2 x 2 turns against the three rings around it; in the two _31 modes below,
        // the border ring alone turns against the inner three.
        case RotationModes::Clockwise1CounterClockwise3_13: return ring == 1 ? cw : ccw;
        case RotationModes::CounterClockwise1Clockwise3_13: return ring == 1 ? ccw : cw;
        case RotationModes::Clockwise1CounterClockwise3_31: return ring <= 3 ? cw : ccw;
        case RotationModes::CounterClockwise1Clockwise3_31: return ring <= 3 ? ccw : cw;
        // Mirrors the rows, so 0 and 7 trade places. UpDown4 swaps the halves instead and keeps
        // their inner order: row 1 goes to 5 and row 5 to 1.
        case RotationModes::UpDown: return {u, _sizeV - 1 - v};
        case RotationModes::UpDown4: return {u, v < 4 ? v + 4 : v - 4};
        default: return {u, v};
    }
}

void BoardLayer::DoRotation(RotationModes rotation) {
    const auto value = static_cast<int32_t>(rotation);
    // A value outside 1 to 14 returns before the snapshot is taken and leaves the layer untouched.
    if (value < 1 || value > 14) return;
    CreateMapCache();
    _displaced.clear();
    for (int32_t v = 0; v < _sizeV; ++v)
        for (int32_t u = 0; u < _sizeU; ++u) {
            TazenPiece* piece = _pieceMapCache[Index(u, v)];
            if (!piece) continue;
            const Int2 t = RotatedCell(rotation, u, v);
            UnsafeMovePiece(piece, t.U, t.V, Ease::InOutQuad, 1.0f);
        }
    // On an 8 x 8 layer the rotations above map cells one to one, so a lifted piece is placed
    // again by its own turn. The call catches pieces for which that does not hold.
    DestroyDisplaced({});
    ClearMapCache();
}

// ---------------------------------------------------------------- shuffle

void BoardLayer::Shuffle(Ease ease, float duration, float delay, bool curved) {
    std::vector<TazenPiece*> pieces;
    std::vector<Int2> cells;
    for (int32_t u = 0; u < _sizeU; ++u)
        for (int32_t v = 0; v < _sizeV; ++v) {
            TazenPiece* p = GetPiece(u, v);
            // Other pieces keep their cells and take no part. The two lists run in parallel, and
            // as only the pieces are shuffled, the same set of cells is occupied afterwards.
            if (!p || !(p->IsFood() || p->IsEnergyPiece())) continue;
            pieces.push_back(p);
            cells.emplace_back(u, v);
            PickPiece(u, v);
        }
    // Tries again while the new arrangement contains matches, up to ten times. The tenth
    // arrangement stays even if it still has some.
    for (int32_t attempt = 0; attempt < 10; ++attempt) {
        {
            // The inner block ends the scope right after the shuffle, so it covers these draws and
            // not the placing or the match search.
            LedgerScope scope(_board.LedgerOrNone(), "BoardLayer.Shuffle");
            Tessil::Helpers::RandomHelper::Shuffle(pieces, _board.Random());
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // From the second attempt on, the cell may still hold a piece of the previous
            // arrangement. It is lifted out first, because SetPiece would otherwise replace it,
            // and it is still needed for another cell.
            PickPiece(cells[i].U, cells[i].V);
            SetPiece(cells[i].U, cells[i].V, pieces[i], true, ease, duration, delay, curved, {});
        }
        auto matches = CalculateMatches();
        if (!matches || matches->MatchCount() == 0) break;
    }
}

// ---------------------------------------------------------------- view effects

void BoardLayer::ScaleToZero(float duration) {
    // Changes views alone: the pieces stay in the map, and the scans still find them.
    for (int32_t v = 0; v < _sizeV; ++v)
        for (int32_t u = 0; u < _sizeU; ++u)
            if (TazenPiece* p = GetPiece(u, v))
                if (auto view = p->PieceView()) view->ScaleToZero(duration);
}

// The offset is passed to the view, while the map and the piece's cell remain as they are. A piece
// without a view is passed over.
void BoardLayer::FakePieceMove(TazenPiece* piece, float x, float y) {
    if (!piece) return;
    if (auto view = piece->PieceView()) view->FakeMove(x, y, MoveDownDuration, Ease::OutBack);
}

}  // namespace Varnik::Game
