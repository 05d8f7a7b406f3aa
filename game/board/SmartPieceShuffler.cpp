/*
 * Works by trial: each attempt permutes the movable pieces over the cells they already occupy,
 * breaks up line matches with random swaps, then asks the hint collection whether a move exists.
 * The piece and position lists are rebuilt for each attempt, while the original cells are kept for
 * the whole call. Views are animated only once an arrangement has been accepted.
 */
#include "game/board/SmartPieceShuffler.h"

#include <optional>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/helpers/RandomHelper.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/DrawLedger.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/TazenPiece.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

namespace {
}  // namespace

SmartPieceShuffler::SmartPieceShuffler() : _hints(std::make_unique<PieceMoveHintCollection>()) {}
SmartPieceShuffler::~SmartPieceShuffler() = default;

void SmartPieceShuffler::Clear() noexcept {
    _pieceList.clear();
    _positionList.clear();
    _originPositions.clear();
}

bool SmartPieceShuffler::Shuffle(IBoardParts& board) {
    Clear();
    BoardLayer& main = board.LayerMain();
    // Origins are taken once, before the first attempt, because a failed attempt leaves its pieces
    // where it put them and the next one starts from there.
    for (int32_t v = 0; v < main.SizeV(); ++v)
        for (int32_t u = 0; u < main.SizeU(); ++u)
            if (TazenPiece* p = main.GetPiece(u, v)) _originPositions[p] = Int2(u, v);

    bool done = false;
    for (int32_t attempt = 0; attempt < ShuffleTryCount && !done; ++attempt) {
        if (!MakeArrangement(board)) continue;
        _hints->Calculate(board, true, true);
        if (_hints->Hints.empty()) continue;
        // The pieces already stand on their new cells; a piece that went from (1,2) through failed
        // attempts to (5,0) still slides from (1,2).
        for (std::size_t i = 0; i < _pieceList.size(); ++i) {
            TazenPiece* p = _pieceList[i];
            auto origin = _originPositions.find(p);
            auto view = p->PieceView();
            if (view && origin != _originPositions.end())
                view->FakeMove(board.BoardView(), origin->second.U, origin->second.V, 0.8f, Ease::InOutQuad);
        }
        done = true;
    }
    Clear();
    return done;
}

bool SmartPieceShuffler::MakeArrangement(IBoardParts& board) {
    BoardLayer& main = board.LayerMain();
    _pieceList.clear();
    _positionList.clear();
    for (int32_t v = 0; v < main.SizeV(); ++v)
        for (int32_t u = 0; u < main.SizeU(); ++u) {
            TazenPiece* p = main.GetPiece(u, v);
            // Other pieces stay put and empty cells stay empty, so only the cells collected here
            // are refilled.
            if (!p || !(p->IsFood() || p->CanMatch())) continue;
            _pieceList.push_back(p);
            _positionList.emplace_back(u, v);
            main.PickPiece(u, v);
        }
    {
        LedgerScope scope(board.LedgerOrNone(), "SmartPieceShuffler.Shuffle");
        Tessil::Helpers::RandomHelper::Shuffle(_positionList, board.Random());
    }
    // Only the positions were shuffled: if (0,0), (1,0), (2,0) became (2,0), (0,0), (1,0), the
    // first piece collected goes to (2,0).
    for (std::size_t i = 0; i < _pieceList.size(); ++i)
        main.SetPiece(_positionList[i].U, _positionList[i].V, _pieceList[i], false);

    // Matches are recalculated every round, since a swap can form a new one elsewhere.
    for (int32_t round = 0; round < MatchTryCount; ++round) {
        auto matches = main.CalculateMatches();
        if (!matches || matches->MatchCount() == 0) return true;
        std::vector<TazenPiece*> matched;
        for (PieceMatch* m : matches->GetMatches())
            for (TazenPiece* p : m->MatchedPieces) matched.push_back(p);
        SwapMatchedAway(board, matched);
    }
    return false;
}

void SmartPieceShuffler::SwapMatchedAway(IBoardParts& board, const std::vector<TazenPiece*>& matched) {
    BoardLayer& main = board.LayerMain();
    if (_pieceList.empty()) return;
    LedgerScope scope(board.LedgerOrNone(), "SmartPieceShuffler.Swap");
    for (TazenPiece* p : matched) {
        // The draw precedes the skip below, so each matched entry uses one draw even when it picks
        // itself.
        const int32_t index = board.Random().Range(0, static_cast<int32_t>(_pieceList.size()));
        TazenPiece* other = _pieceList[static_cast<std::size_t>(index)];
        if (!p || !other || other == p) continue;
        // Cells are read from the pieces because earlier swaps leave _positionList out of date.
        const Int2 a(p->U(), p->V()), b(other->U(), other->V());
        main.PickPiece(a.U, a.V);
        main.PickPiece(b.U, b.V);
        main.SetPiece(a.U, a.V, other, false);
        main.SetPiece(b.U, b.V, p, false);
    }
}

}  // namespace Varnik::Game
