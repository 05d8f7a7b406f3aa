/*
 * Turns the match's board into an editor for its defence pieces. Initialize refills the layers
 * from the level and scans them twice: for the origin cells, then, once the towers are placed, for
 * the pieces themselves. RunPointer works on that result, with a press choosing _focusingPiece and
 * a held pointer carrying it. The pieces are kept as raw pointers, so MatchClosed has to drop them
 * when the match ends.
 */
#include "game/views/scene/DefenseSetupComponent.h"

#include "game/board/BoardLayer.h"
#include "game/board/GameSession.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/scene/BoardComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace Varnik::Views {

using Game::TazenBoard;
using Game::TazenPiece;

namespace {
constexpr float SwapDuration = 0.1f;
}  // namespace

void DefenseSetupComponent::Start() {
    DezBehaviour::Start();
    // Board() stays null until InitializeDefenseSetup has run, so a set-up made before Start is
    // not rebuilt, which would throw away its moves.
    if (!Board()) InitializeDefenseSetup();
}

void DefenseSetupComponent::OnDestroy() {
    DezBehaviour::OnDestroy();
    // The focus mark is a piece's: only while the match still holds its pieces.
    if (BoardComponent* view = Board(); view && view->BoardMain()) FocusPiece(nullptr);
    MatchClosed();
    _board.reset();
}

// Forgets the pointers without following them, so it can run when the pieces are already gone. The
// dirty flag and the tower count stay readable.
void DefenseSetupComponent::MatchClosed() noexcept {
    _focusingPiece = nullptr;
    _defensePieceList.clear();
    _defensePieceHash.clear();
    _originPositions.clear();
}

void DefenseSetupComponent::InitializeDefenseSetup() {
    _board = Owner() ? Owner()->GetComponent<BoardComponent>() : nullptr;
    BoardComponent* view = Board();
    TazenBoard* board = view ? view->BoardMain() : nullptr;
    if (!board) return;
    // Opened before Initialize, which reads the mode through CurrentMatch.
    Game::MatchScope scope(view->Session().Context());
    Initialize(*board);
}

// Row by row over the area layer's cells; within a cell the main layer's
// defence piece before the lower layer's.
template <class F>
void DefenseSetupComponent::Scan(TazenBoard& board, F&& f) const {
    const Game::BoardLayer& area = board.LayerArea();
    for (int32_t v = 0; v < area.SizeV(); ++v)
        for (int32_t u = 0; u < area.SizeU(); ++u)
            for (Game::BoardLayer* layer : {&board.LayerMain(), &board.LayerDown()}) {
                TazenPiece* p = layer->GetPiece(u, v);
                if (IsDefensePiece(board, p, u, v)) f(p, u, v);
            }
}

bool DefenseSetupComponent::IsDefensePiece(TazenBoard& board, const TazenPiece* piece, int32_t u, int32_t v) const {
    return piece && board.GetCanDefenseEdit(u, v) && piece->CanUserEdit();
}

void DefenseSetupComponent::Initialize(TazenBoard& board) {
    // The focus goes first, while the old piece is still on the board: hiding its mark follows the
    // pointer, and the layers are cleared next.
    FocusPiece(nullptr);
    for (Game::BoardLayer* layer :
         {&board.LayerMain(), &board.LayerDown(), &board.LayerUp(), &board.LayerDirection(), &board.LayerArea()})
        layer->Clear();
    if (const auto& level = board.PlayingLevel()) {
        board.LayerDirection().FillMapCode(level->LayerDirection, false, false, {});
        board.LayerDown().FillMapCode(level->LayerDown, false, false, {});
        board.LayerMain().FillMapCode(level->LayerMain, false, false, {});
        board.LayerUp().FillMapCode(level->LayerUP, false, false, {});
        board.LayerArea().FillMapCode(level->LayerArea, false, false, {});
    }
    _defensePieceList.clear();
    _defensePieceHash.clear();
    _originPositions.clear();
    // Origins are taken before SetupDefenseTower and the pieces after it, in the same scan order,
    // so entry i of one list is compared with entry i of the other.
    Scan(board, [this](TazenPiece*, int32_t u, int32_t v) { _originPositions.emplace_back(u, v); });
    board.SetupDefenseTower();
    auto mode = Game::CurrentMatch::Mode();
    _towerCount = board.UpgradeTower(mode ? mode->DefenseTowerCount() : 0);
    Scan(board, [this](TazenPiece* p, int32_t, int32_t) {
        _defensePieceList.push_back(p);
        _defensePieceHash.insert(p);
    });
    if (!_defensePieceList.empty()) FocusPiece(_defensePieceList.front());
}

bool DefenseSetupComponent::GetDefenseTowersModified() const {
    auto mode = Game::CurrentMatch::Mode();
    std::vector<Game::Int2> cells;
    // The list is not rescanned after a move, so each piece keeps its index. Two pieces that trade
    // cells therefore both count as moved.
    for (const TazenPiece* p : _defensePieceList) cells.emplace_back(p ? p->U() : -1, p ? p->V() : -1);
    return TowersModified(mode ? mode->DefenseTowerCount() : 0, cells, _originPositions);
}

bool DefenseSetupComponent::TowersModified(int32_t towerCount, const std::vector<Game::Int2>& cells,
                                           const std::vector<Game::Int2>& origins) noexcept {
    // Cells (1,2) and (3,2) against the single origin (1,2), with a tower count of 0: the first
    // matches, the second has no origin, so the result is true. Origins beyond the last cell are
    // not compared.
    if (towerCount >= 1) return true;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (i >= origins.size() || cells[i].U != origins[i].U || cells[i].V != origins[i].V) return true;
    return false;
}

// ---------------------------------------------------------------- the pointer

void DefenseSetupComponent::RunPointer() {
    BoardComponent* view = Board();
    TazenBoard* board = view ? view->BoardMain() : nullptr;
    if (!board || !Owner()) return;
    const Platform::Input& input = GetEngine().GetInput();
    if (input.GetPointerDown()) HandleMouseDown(*board);
    // On the frame of a press both handlers run, the focus first. Pressing a defence piece thus
    // selects it and leaves it in place, while pressing another editable cell brings the already
    // focused piece there.
    if (input.GetPointer() || input.GetPointerDown()) HandleMouseMove(*board);
}

bool DefenseSetupComponent::DialogOpen(const TazenBoard& board) const {
    const Game::BoardGates& gates = board.Gates();
    return gates.WindowCount(Game::WindowLayers::Dialog) > 0 || gates.WindowCount(Game::WindowLayers::TopDialog) > 0;
}

bool DefenseSetupComponent::UpdatePosition(TazenBoard& board) {
    const auto p = Board()->GetMousePosition();
    // The bounds are tested on the point before its cell is read; off the board the cell becomes
    // (-1, -1) and both handlers stop.
    if (p && board.LayerMain().IsInBoardXY(p->x, p->y)) {
        const Game::Int2 cell = Board()->GetMouseUVPosition();
        _lastPosInBoard = true;
        _lastU = cell.U;
        _lastV = cell.V;
    } else {
        _lastPosInBoard = false;
        _lastU = _lastV = -1;
    }
    return _lastPosInBoard;
}

void DefenseSetupComponent::HandleMouseDown(TazenBoard& board) {
    if (DialogOpen(board) || !UpdatePosition(board)) return;
    TazenPiece* main = board.LayerMain().GetPiece(_lastU, _lastV);
    TazenPiece* down = board.LayerDown().GetPiece(_lastU, _lastV);
    // Only listed pieces take the focus. On a cell holding two of them the main layer's wins, and
    // a miss keeps the old focus.
    if (main && _defensePieceHash.count(main)) FocusPiece(main);
    else if (down && _defensePieceHash.count(down)) FocusPiece(down);
}

void DefenseSetupComponent::HandleMouseMove(TazenBoard& board) {
    if (DialogOpen(board) || !UpdatePosition(board) || !_focusingPiece) return;
    if (!board.GetCanDefenseEdit(_lastU, _lastV)) return;
    // Every press on an editable cell touches the set-up, the focused piece's own included.
    _isDirty = true;
    // The target is looked up in the focused piece's own layer, so a lower piece never displaces a
    // main one.
    Game::BoardLayer* layer = board.GetLayer(_focusingPiece->Layer());
    if (!layer) return;
    TazenPiece* other = layer->GetPiece(_lastU, _lastV);
    if (other == _focusingPiece) return;
    if (other) {
        if (!other->CanUserEdit()) return;
        // Read before SetPiece moves the focused piece. With it at (2,5) and the pointer on (3,5),
        // the other piece is picked up, the focused one takes (3,5) and the other goes to (2,5).
        const int32_t oldU = _focusingPiece->U(), oldV = _focusingPiece->V();
        other->Pickup(board);
        layer->SetPiece(_lastU, _lastV, _focusingPiece, true, Game::Ease::OutBack, 0.0f);
        layer->SetPiece(oldU, oldV, other, true, Game::Ease::OutQuad, SwapDuration);
    } else {
        layer->SetPiece(_lastU, _lastV, _focusingPiece, true, Game::Ease::OutQuad, SwapDuration);
    }
}

// Hides the old mark before showing the new, so focusing the same piece again leaves it marked;
// null only clears the focus.
void DefenseSetupComponent::FocusPiece(TazenPiece* piece) {
    if (_focusingPiece)
        if (auto view = _focusingPiece->PieceView()) view->HideFocus();
    _focusingPiece = piece;
    if (piece)
        if (auto view = piece->PieceView()) view->ShowFocus();
}

}  // namespace Varnik::Views
