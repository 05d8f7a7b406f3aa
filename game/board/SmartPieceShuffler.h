#pragma once
// Rearranges the foods and matchable pieces of the main layer at random until
// no line match stands and at least one move exists. Every draw comes from the
// board's seeded generator, so a shuffle replays.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/board/Int2.h"

namespace Varnik::Game {

class IBoardParts;
class TazenPiece;
class PieceMoveHintCollection;

class SmartPieceShuffler {
public:
    static constexpr int32_t ShuffleTryCount = 20;
    static constexpr int32_t MatchTryCount = 20;

    SmartPieceShuffler();
    ~SmartPieceShuffler();
    SmartPieceShuffler(const SmartPieceShuffler&) = delete;
    SmartPieceShuffler& operator=(const SmartPieceShuffler&) = delete;

    // True when the main layer was left without a line match and with at
    // least one move hint. After the last failed try the last arrangement
    // stays, its views placed at once.
    bool Shuffle(IBoardParts& board);

private:
    // True when no line match remains.
    bool MakeArrangement(IBoardParts& board);
    void SwapMatchedAway(IBoardParts& board, const std::vector<TazenPiece*>& matched);
    void Clear() noexcept;

    std::unique_ptr<PieceMoveHintCollection> _hints;
    std::vector<TazenPiece*> _pieceList;
    std::vector<Int2> _positionList;
    std::map<TazenPiece*, Int2> _originPositions;
};

}  // namespace Varnik::Game
