#pragma once
// The defence set-up: between battles the player arranges the board that
// attackers will face. The component rebuilds the board from the level being
// edited, places the saved towers and lets the player drag the defence
// pieces (the editable pieces of the main and lower layers) from cell to
// cell, swapping each with the piece of its own layer it lands on. The set-up
// dialog reads back whether anything was touched, the tower count and the
// pieces to save.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "game/board/Int2.h"
#include "game/views/ViewsNamespace.h"

namespace Varnik::Game {
class TazenBoard;
class TazenPiece;
}  // namespace Varnik::Game

namespace Varnik::Views {

class BoardComponent;

class DefenseSetupComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(DefenseSetupComponent, Tessil::LudraDez::DezBehaviour)
public:
    DefenseSetupComponent() = default;
    DefenseSetupComponent(const DefenseSetupComponent&) = default;

    // Rebuilds the board from its level, places the saved towers and lists
    // the defence pieces (row by row, main before lower), focusing the first.
    void InitializeDefenseSetup();
    bool IsDirty() const noexcept { return _isDirty; }
    int32_t TowerCount() const noexcept { return _towerCount; }
    // The pieces to save, in the order they were found.
    std::vector<Game::TazenPiece*> GetEditablePieces() const { return _defensePieceList; }
    // Whether the defence asks for towers or a defence piece left its origin
    // cell; a piece without an origin of its own (more saved towers than
    // the level's defence pieces) counts as moved.
    bool GetDefenseTowersModified() const;
    // The rule of the above for the pieces' cells, in list order, and the
    // origins taken before the saved towers were placed.
    static bool TowersModified(int32_t towerCount, const std::vector<Game::Int2>& cells,
                               const std::vector<Game::Int2>& origins) noexcept;
    Game::TazenPiece* FocusingPiece() const noexcept { return _focusingPiece; }
    const std::vector<Game::Int2>& OriginPositions() const noexcept { return _originPositions; }

    // The pointer of this frame, in the board's input phase: a press focuses
    // a defence piece, a held pointer moves the focused piece.
    void RunPointer();

    // The match is over: its pieces are gone, so is the set-up's hold on them.
    void MatchClosed() noexcept;

    void Start() override;
    void OnDestroy() override;

private:
    void Initialize(Game::TazenBoard& board);
    void HandleMouseDown(Game::TazenBoard& board);
    void HandleMouseMove(Game::TazenBoard& board);
    bool UpdatePosition(Game::TazenBoard& board);
    void FocusPiece(Game::TazenPiece* piece);
    bool IsDefensePiece(Game::TazenBoard& board, const Game::TazenPiece* piece, int32_t u, int32_t v) const;
    bool DialogOpen(const Game::TazenBoard& board) const;
    template <class F>
    void Scan(Game::TazenBoard& board, F&& f) const;

    BoardComponent* Board() const { return _board.lock().get(); }

    std::weak_ptr<BoardComponent> _board;
    std::vector<Game::Int2> _originPositions;
    std::vector<Game::TazenPiece*> _defensePieceList;
    std::unordered_set<const Game::TazenPiece*> _defensePieceHash;
    Game::TazenPiece* _focusingPiece = nullptr;
    bool _isDirty = false;
    int32_t _towerCount = 0;
    bool _lastPosInBoard = false;
    int32_t _lastU = -1, _lastV = -1;
};

}  // namespace Varnik::Views
