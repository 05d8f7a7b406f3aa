/*
 * Builds the text grid from the board's cells, going through the layers in the order of DumpLayers
 * and leaving the board unchanged.
 */
#include "game/headless/LayerText.h"

#include <string_view>

#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/headless/BoardDigest.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenPieceLogic.h"

namespace Varnik::Game {

namespace {

// Null means that CellText adds no wrap mark, so a wrap type not listed here goes unseen in the
// text.
const char* WrapName(PieceWrapType wrap) {
    switch (wrap) {
        case PieceWrapType::Ice: return "Ice";
        case PieceWrapType::SleepOneStep: return "SleepOneStep";
        case PieceWrapType::Jam: return "Jam";
        case PieceWrapType::Light: return "Light";
        default: return nullptr;
    }
}

// Marks follow in a fixed order: a small, iced food with key Piece_Egg and heat 2 would read
// "Egg[Ice](s)^2". An empty cell is a dot, which keeps the columns countable.
std::string CellText(const TazenPiece* p) {
    if (!p) return ".";
    std::string_view key = p->TypeId().str();
    if (key.rfind("Piece_", 0) == 0) key.remove_prefix(6);
    std::string text(key);
    if (const char* wrap = WrapName(p->WrapType)) text += std::string("[") + wrap + "]";
    if (p->IsSmall()) text += "(s)";
    if (const auto* food = p->GetLogic<PieceLogic::PieceLogic_Food>(); food && food->OverHot() > 0)
        text += "^" + std::to_string(food->OverHot());
    return text;
}

}  // namespace

std::string LayerText(const TazenBoard& board) {
    // The board read through its cells alone.
    const IBoardCells& cells = *PartsOf(&board);
    std::string out;
    for (const auto& l : DumpLayers) {
        const BoardLayer* layer = cells.GetLayer(l.Id);
        // Stays false for a missing layer too, so that prints as empty and the grid loops below
        // never use a null layer. The search stops at the first piece found.
        bool any = false;
        if (layer)
            for (int32_t v = 0; v < IBoardCells::CellsV && !any; ++v)
                for (int32_t u = 0; u < IBoardCells::CellsU && !any; ++u) any = layer->GetPiece(u, v) != nullptr;
        out += "  layer ";
        out += l.Name;
        if (!any) {
            out += ": empty\n";
            continue;
        }
        out += '\n';
        for (int32_t v = 0; v < IBoardCells::CellsV; ++v) {
            out += "    v" + std::to_string(v) + ':';
            for (int32_t u = 0; u < IBoardCells::CellsU; ++u) {
                out += ' ';
                out += CellText(layer->GetPiece(u, v));
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace Varnik::Game
