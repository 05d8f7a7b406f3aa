#pragma once
// Line matches on the board: three or more matching pieces in a row or a
// column, found per layer, popped one per board step together with every
// line that crosses them; the move hints (one swap of two neighbours that
// would make a line) the board shows when the player hesitates.
#include <array>
#include <memory>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/base/String.h"
#include "game/board/Int2.h"
#include "game/board/PieceRecordItem.h"
#include "game/board/contracts/ViewTypes.h"

namespace Varnik::Game {

class BoardLayer;

enum class MatchDirection : int32_t { Horizontal = 0, Vertical = 1, Square = 2 };

class PieceMatch {
public:
    explicit PieceMatch(MatchDirection direction) noexcept : Direction(direction) {}

    MatchDirection Direction;
    std::vector<TazenPiece*> MatchedPieces;
    bool Popped = false;
    int32_t PopNum = 0;
    int32_t MatchLineNum = 1;
    Tessil::String TypeId;
    int32_t U1 = 0, V1 = 0, U2 = 0, V2 = 0;

    void AddPiece(TazenPiece* piece);
    bool Contains(const TazenPiece* piece) const noexcept;
    static bool IsEnergyPiece(IBoardParts& board, int32_t u, int32_t v);
    // The reward cell: the match's energy piece, or none.
    std::optional<Int2> GetEnergyPiecePosition(IBoardParts& board) const;
};

class PieceMatchCollection {
public:
    PieceMatchCollection() = default;
    PieceMatchCollection(const PieceMatchCollection&) = delete;
    PieceMatchCollection& operator=(const PieceMatchCollection&) = delete;

    int32_t MultipleSiblingPop = 0;

    void Calculate(BoardLayer& layer);
    PieceMatch* GetMatchHori(BoardLayer& layer, TazenPiece* piece);
    PieceMatch* GetMatchVert(BoardLayer& layer, TazenPiece* piece);
    int32_t MatchCount() const noexcept { return static_cast<int32_t>(_matches.size()); }
    std::vector<PieceMatch*> GetMatches() const;
    bool Contains(const TazenPiece* piece) const noexcept;
    bool HasPop() const noexcept { return _index < MatchCount(); }
    PieceMatch* PopOneStep(IBoardParts& board);
    void PopMatch(IBoardParts& board, PieceMatch& match);
    void MakeRainbow(PieceMatch& match, IBoardParts& board);
    void MakeCrossDish(PieceMatch& match, IBoardParts& board);
    void DestroyAndReGen(IBoardParts& board, bool mustNormal);

private:
    // The line of `direction` that starts at the piece, added to the list; none below three.
    PieceMatch* MakeLine(BoardLayer& layer, TazenPiece* piece, MatchDirection direction);

    // Matches are held by the collection; pieces point at them until the next Calculate.
    std::vector<std::unique_ptr<PieceMatch>> _matches;
    int32_t _index = 0;
    // The rainbow key, read once per Calculate.
    Tessil::String _rainbowKey;
    bool _calculating = false;
};

// One swap of two neighbouring main-layer pieces that makes a line of three.
class PieceMoveHint {
public:
    std::vector<Int2> Matchings;
    int32_t FromU = 0, FromV = 0;
    int32_t ToU = 0, ToV = 0;
    DirectionType MoveDirection = DirectionType::None;
    Tessil::String MatchKey;

    bool IsOnBoard(IBoardParts& board) const;
};

class PieceMoveHintCollection {
public:
    std::vector<PieceMoveHint> Hints;

    void Calculate(IBoardParts& board, bool mustBeMyArea, bool skipReplay);
    void Clear() noexcept { Hints.clear(); }
    // Draws nothing: the tier's entry at the board's last step value.
    const PieceMoveHint* GetBestHint(IBoardParts& board);
    bool ShowHints(IBoardParts& board);

private:
    // `swapAreaOnly`: both cells must lie in the swap area (my area asked,
    // moves not free by the rules or an ability).
    bool CheckMatch(IBoardParts& board, TazenPiece* p1, TazenPiece* p2, int32_t u, int32_t v, int32_t uMove,
                    int32_t vMove, DirectionType dir, bool swapAreaOnly);
    static bool BlockMove(IBoardParts& board, int32_t u, int32_t v, int32_t uMove, int32_t vMove, bool swapAreaOnly);
    // The line's key when the three pieces make one, else none.
    static const Tessil::String* CanMatch(TazenPiece* p1, TazenPiece* p2, TazenPiece* pMove);
    void AddHint(TazenPiece* p1, TazenPiece* p2, TazenPiece* pMove, DirectionType dir, const Tessil::String& matchKey);

    std::vector<const PieceMoveHint*> _temps;
};

}  // namespace Varnik::Game
