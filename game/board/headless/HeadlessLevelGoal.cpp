/*
 * Keeps what is left of a level's goal, either as counts per piece key that HandleCollect lowers,
 * or as battle towers counted afresh on the board. InitializeLevel has to come first, because it
 * stores the board and fills the counts the other methods work from.
 */
#include "game/board/headless/HeadlessLevelGoal.h"

#include "config/LevelWinCondition.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Game {

void HeadlessLevelGoal::InitializeLevel(TazenBoard* board, std::shared_ptr<Infos::LevelInfo> level) {
    Calls.push_back("InitializeLevel " + (level ? level->Key.str() : std::string("-")));
    _board = board;
    _rest.clear();
    _cleared = false;
    const auto* popPiece = level ? dynamic_cast<const Infos::LevelWinCondition_PopPiece*>(level->WinCondition.get())
                                 : nullptr;
    // With no pop-piece condition the counts stay empty, so outside tower mode no piece is a
    // target and the rest is 0.
    if (!popPiece) return;
    // Entries for the same key add up: 3 and then 2 of one piece leave 5 to collect.
    for (const auto& c : popPiece->Pieces)
        if (c && !c->Piece.IsNullOrEmpty() && c->Count > 0) _rest[c->Piece.str()] += c->Count;
}

bool HeadlessLevelGoal::IsTargetPieceType(const Tessil::String& typeId, bool) {
    if (_towerMode) return false;
    auto it = _rest.find(typeId.str());
    return it != _rest.end() && it->second > 0;
}

bool HeadlessLevelGoal::IsTargetPiece(TazenPiece* piece) {
    if (!piece) return false;
    if (_towerMode) return piece->Info()->IsBattleTower;
    return IsTargetPieceType(piece->TypeId(), piece->IsSmall());
}

bool HeadlessLevelGoal::HandleCollect(TazenPiece* piece, Callback winResult) {
    if (!IsTargetPiece(piece) || _towerMode) return false;
    Calls.push_back("HandleCollect " + piece->TypeId().str());
    // IsTargetPiece has just found this key with a count above 0, so the lookup adds no entry and
    // the count can't drop below 0.
    --_rest[piece->TypeId().str()];
    if (CalculateLevelClear() && winResult) winResult();
    return true;
}

int32_t HeadlessLevelGoal::RestTargetCount() const {
    if (_towerMode) return RestTowerCount();
    int32_t n = 0;
    for (const auto& [key, count] : _rest) n += count > 0 ? count : 0;
    return n;
}

int32_t HeadlessLevelGoal::RestTowerCount() const {
    if (!_board || !_board->HasLayers()) return 0;
    int32_t n = 0;
    for (BoardLayer* layer : {&_board->LayerMain(), &_board->LayerDown()})
        for (TazenPiece* p : layer->FindPieces([](TazenPiece& piece) { return piece.Info()->IsBattleTower; })) {
            (void)p;
            ++n;
        }
    return n;
}

bool HeadlessLevelGoal::CalculateLevelClear() {
    _cleared = RestTargetCount() == 0;
    return _cleared;
}

}  // namespace Varnik::Game
