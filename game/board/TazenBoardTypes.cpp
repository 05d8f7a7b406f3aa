/*
 * Walks a straight span of board cells and either reads the pieces on it or picks them up into a
 * caller's list, both through one shared walk so their order agrees.
 */
#include "game/board/TazenBoardTypes.h"

#include "game/board/BoardLayer.h"

namespace Varnik::Game {

namespace {

// Calls `visit` with each cell of the span in order; nothing for None.
template <class Visit>
void ForEachCell(const AreaLineSpan& span, Visit&& visit) {
    // Both ends are inclusive: VFrom 2 and VTo 4 visit three cells, and a start past the end
    // visits none.
    if (span.Direction == Infos::UVMode::V) {
        for (int32_t v = span.VFrom; v <= span.VTo; ++v) visit(span.UFrom, v);
    } else if (span.Direction == Infos::UVMode::U) {
        for (int32_t u = span.UFrom; u <= span.UTo; ++u) visit(u, span.VFrom);
    }
}

}  // namespace

std::vector<TazenPiece*> AreaLineSpan::GetPieces(const BoardLayer& layer) const {
    std::vector<TazenPiece*> pieces;
    // Results are stored unfiltered, so entry i belongs to the i-th cell.
    ForEachCell(*this, [&](int32_t u, int32_t v) { pieces.push_back(layer.GetPiece(u, v)); });
    return pieces;
}

void AreaLineSpan::PickUpAndFillPieces(BoardLayer& layer, std::vector<TazenPiece*>& list) const {
    list.clear();
    ForEachCell(*this, [&](int32_t u, int32_t v) { list.push_back(layer.PickPiece(u, v)); });
}

}  // namespace Varnik::Game
