/*
 * Turns direction tiles into ordered lists of cells, then moves main-layer pieces along the slider
 * lists. Collect scans the layer once for chains and once for sliders, sharing one grid of marks
 * so that a cell joins at most one path. NeedFill and DoSlide work on the collected sliders alone,
 * so the lists must be collected again after the direction tiles change. DoSlide advances the
 * pieces by single cells and is meant to be called until it reports that nothing moved.
 */
#include "game/pieces/DirectionGroup.h"

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/Geometry.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/TazenPiece.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

namespace {

// Directions come from the piece table; only the four real ones make a step.
bool IsStep(DirectionType dir) noexcept {
    return dir == DirectionType::Dir_Up || dir == DirectionType::Dir_Down || dir == DirectionType::Dir_Left ||
           dir == DirectionType::Dir_Right;
}

// The path piece of `type` at the cell, when it points somewhere.
const TazenPiece* PathPiece(const BoardLayer& layer, int32_t u, int32_t v, SpecialPieceType type) {
    // The bounds test lets the walks pass in a neighbour beyond the edge; they get null and stop
    // there.
    if (!layer.IsInBoardUV(u, v)) return nullptr;
    const TazenPiece* p = layer.GetPiece(u, v);
    if (!p || p->Info()->SpecialType != type || !IsStep(p->Info()->Direction)) return nullptr;
    return p;
}

Int2 Step(Int2 cell, DirectionType dir) noexcept { return cell.Add(BoardMathHelper::GetUVOffset(dir)); }

}  // namespace

// ---------------------------------------------------------------- one path

Int2 DirectionList::GetPosition(int32_t index) const {
    if (index < 0 || index >= Count()) throw Tessil::ArgumentOutOfRangeException("index");
    return _list[static_cast<std::size_t>(index)];
}

std::optional<Int2> DirectionList::GetItemSafe(int32_t i) const noexcept {
    if (i < 0 || i >= Count()) return std::nullopt;
    return _list[static_cast<std::size_t>(i)];
}

std::string DirectionList::ToString() const {
    std::string out;
    for (std::size_t i = 0; i < _list.size(); ++i) {
        if (i) out += ',';
        out += _list[i].ToString();
    }
    return out;
}

// ---------------------------------------------------------------- finding the paths

void DirectionGroup::Collect(BoardLayer& layer) {
    // The collectors reset the marks themselves only when the layer's size differs from the marked
    // one. On an unchanged size, running one again without this reset would skip the cells marked
    // last time.
    ResetMarks(layer);
    CollectChain(layer);
    CollectSlider(layer);
}

void DirectionGroup::ResetMarks(const BoardLayer& layer) {
    _marksU = layer.SizeU();
    _marksV = layer.SizeV();
    _marks.assign(static_cast<std::size_t>(_marksU * _marksV), false);
}

bool DirectionGroup::IsMarked(Int2 c) const noexcept {
    // Off the grid counts as marked, so a walk treats the edge like a cell already taken.
    if (c.U < 0 || c.U >= _marksU || c.V < 0 || c.V >= _marksV) return true;
    return _marks[static_cast<std::size_t>(c.V * _marksU + c.U)];
}

void DirectionGroup::Mark(Int2 c) {
    if (c.U < 0 || c.U >= _marksU || c.V < 0 || c.V >= _marksV) return;
    _marks[static_cast<std::size_t>(c.V * _marksU + c.U)] = true;
}

// Despite its name, SourceDirection receives the coordinates of the cell that points here, not a
// direction. The target may be any piece on this layer, and if two cells point at it the later
// call wins.
void DirectionGroup::MarkSourceDirection(BoardLayer& layer, int32_t u, int32_t v, DirectionType dir) {
    if (!IsStep(dir)) return;
    const Int2 target = Step(Int2(u, v), dir);
    if (!layer.IsInBoardUV(target.U, target.V)) return;
    if (TazenPiece* p = layer.GetPiece(target.U, target.V)) p->SourceDirection = Int2(u, v);
}

// Follows each chain forwards only, from the first unmarked cell the row-by-row scan meets. A tile
// that leads into an already collected chain starts a list of its own, which ends before the
// marked cell.
void DirectionGroup::CollectChain(BoardLayer& layer) {
    _chains.clear();
    if (_marksU != layer.SizeU() || _marksV != layer.SizeV()) ResetMarks(layer);
    for (int32_t v = 0; v < layer.SizeV(); ++v)
        for (int32_t u = 0; u < layer.SizeU(); ++u) {
            Int2 cell(u, v);
            const TazenPiece* piece = PathPiece(layer, u, v, SpecialPieceType::DirectionChain);
            if (!piece || IsMarked(cell)) continue;
            DirectionList chain;
            chain.AppendPosition(u, v);
            Mark(cell);
            MarkSourceDirection(layer, u, v, piece->Info()->Direction);
            // Every pass marks a new cell, so the walk ends even on a ring: four tiles in a circle
            // give a list of four, stopping when the next cell is the marked start.
            while (true) {
                const Int2 next = Step(cell, piece->Info()->Direction);
                const TazenPiece* nextPiece = PathPiece(layer, next.U, next.V, SpecialPieceType::DirectionChain);
                if (!nextPiece || IsMarked(next)) break;
                chain.AppendPosition(next.U, next.V);
                Mark(next);
                // Done for each appended cell before the next one is tested, so the last tile also
                // tells its target where it is entered from, even when that target is not in the
                // list.
                MarkSourceDirection(layer, next.U, next.V, nextPiece->Info()->Direction);
                cell = next;
                piece = nextPiece;
            }
            _chains.push_back(std::move(chain));
        }
}

// Builds each list from head to end, whichever of its cells the scan meets first. For a path A, B,
// C met at B, the forward walk gives B, C and the backward walk puts A in front. DoSlide relies on
// this order: index 0 is where new pieces appear and the last index is where they come to rest.
void DirectionGroup::CollectSlider(BoardLayer& layer) {
    _sliders.clear();
    if (_marksU != layer.SizeU() || _marksV != layer.SizeV()) ResetMarks(layer);
    constexpr SpecialPieceType kSlider = SpecialPieceType::DirectionSlider;
    for (int32_t v = 0; v < layer.SizeV(); ++v)
        for (int32_t u = 0; u < layer.SizeU(); ++u) {
            const Int2 first(u, v);
            const TazenPiece* firstPiece = PathPiece(layer, u, v, kSlider);
            if (!firstPiece || IsMarked(first)) continue;
            DirectionList slider;
            slider.AppendPosition(u, v);
            Mark(first);
            MarkSourceDirection(layer, u, v, firstPiece->Info()->Direction);

            // Forwards, towards the end where the pieces slide to.
            Int2 cell = first;
            const TazenPiece* piece = firstPiece;
            while (true) {
                const Int2 next = Step(cell, piece->Info()->Direction);
                const TazenPiece* nextPiece = PathPiece(layer, next.U, next.V, kSlider);
                if (!nextPiece || IsMarked(next)) break;
                slider.AppendPosition(next.U, next.V);
                Mark(next);
                cell = next;
                piece = nextPiece;
            }
            // Backwards, against where each piece says its pieces come from.
            cell = first;
            piece = firstPiece;
            while (true) {
                // The source is the direction of travel into the cell, so the previous cell lies
                // the opposite way. A tile without a real source direction is the head.
                const DirectionType source = piece->Info()->DirectionSource;
                if (!IsStep(source)) break;
                const Int2 next = Step(cell, BoardMathHelper::GetOpposite(source));
                const TazenPiece* nextPiece = PathPiece(layer, next.U, next.V, kSlider);
                if (!nextPiece || IsMarked(next)) break;
                slider.PreppendPosition(next.U, next.V);
                Mark(next);
                cell = next;
                piece = nextPiece;
            }
            _sliders.push_back(std::move(slider));
        }
}

// The reference is good only until the chains are collected again, since that clears the vector.
const DirectionList& DirectionGroup::GetChain(int32_t index) const {
    if (index < 0 || index >= ChainCount()) throw Tessil::ArgumentOutOfRangeException("index");
    return _chains[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- sliding

namespace {

// The down or up layer blocks the cell or holds there.
bool IsStopped(IBoardParts& board, Int2 c) {
    BoardLayer& down = board.LayerDown();
    BoardLayer& up = board.LayerUp();
    return down.GetBlockPiece(c.U, c.V) || up.GetBlockPiece(c.U, c.V) || down.GetIsHolding(c.U, c.V) ||
           up.GetIsHolding(c.U, c.V);
}

// Closing a cell puts the closed-area piece on the down layer; the area
// layer's own mark is honoured too.
bool IsClosed(IBoardParts& board, Int2 c) {
    return board.LayerArea().GetIsAreaClosed(c.U, c.V) || board.LayerDown().GetIsAreaClosed(c.U, c.V);
}

// A new piece at a slider's head: the level's limited piece when the board
// grants one, else a draw from the cell's spawn list.
TazenPiece* CreateHeadPiece(IBoardParts& board, Int2 c) {
    SpawnLibraryType library = board.LayerUp().GetSpawnLibrary(c.U, c.V);
    if (library == SpawnLibraryType::None) library = SpawnLibraryType::Default;
    // A limited piece goes to the layer it names, which need not be the main one. If that layer is
    // missing, no piece is made and no random draw replaces it.
    if (auto limited = board.RequestLimitedPiece(library)) {
        BoardLayer* layer = board.GetLayer(limited->Layer);
        return layer ? layer->CreatePiece(c.U, c.V, limited->Key, false) : nullptr;
    }
    return board.LayerMain().CreateRandomPiece(c.U, c.V, false, false, library, {});
}

}  // namespace

// Looks only for an empty main cell, closed and stopped ones included, so true does not promise
// that DoSlide will find a move.
bool DirectionGroup::NeedFill(IBoardParts& board) {
    if (_sliders.empty() || !board.HasLayers()) return false;
    BoardLayer& main = board.LayerMain();
    for (const DirectionList& slider : _sliders)
        for (int32_t i = slider.Count() - 1; i >= 0; --i) {
            const Int2 c = slider[i];
            if (!main.GetPiece(c.U, c.V)) return true;
        }
    return false;
}

// Returns true when at rest, which includes having no sliders or layers, and false when a piece
// moved or was made.
bool DirectionGroup::DoSlide(IBoardParts& board) {
    if (_sliders.empty() || !board.HasLayers()) return true;
    BoardLayer& main = board.LayerMain();
    bool moved = false;
    // Going from the end to the head moves each piece at most one cell per call, and each move
    // frees the cell the next one needs. With X, Y and two empty cells, Y moves to index 2, X to
    // index 1 and a new piece N fills the head: N, X, Y, empty. The other order would carry one
    // piece down the whole path in a single call.
    for (const DirectionList& slider : _sliders)
        for (int32_t i = slider.Count() - 1; i >= 0; --i) {
            const Int2 c = slider[i];
            if (IsClosed(board, c) || main.GetPiece(c.U, c.V) || IsStopped(board, c)) continue;
            if (i == 0) {
                // Only a piece actually made counts: a head that can make
                // none must not keep the board's fill running for ever.
                TazenPiece* piece = CreateHeadPiece(board, c);
                if (!piece) continue;
                if (auto view = piece->PieceView()) view->ScaleEnterEffect(0.3f, 0.0f);
                moved = true;
                continue;
            }
            const Int2 prev = slider[i - 1];
            // A held or blocked piece stays put, and those behind it wait because its cell remains
            // occupied.
            if (IsStopped(board, prev)) continue;
            // Picking before setting empties the previous cell, so the next pass of this loop can
            // fill it. An empty previous cell gives null and does not count as a move.
            if (TazenPiece* piece = main.PickPiece(prev.U, prev.V)) {
                main.SetPiece(c.U, c.V, piece, true, Ease::OutQuad, 0.3f, 0.0f);
                moved = true;
            }
        }
    return !moved;
}

}  // namespace Varnik::Game
