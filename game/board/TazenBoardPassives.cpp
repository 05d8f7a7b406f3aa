// What acts by itself at the step boundaries, and the small board operations
// those passives share: filling empty cells with food, the food kinds on the
// board, and the crystal locks that open when their last crystal goes.
#include <algorithm>
#include <vector>

#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Game {

void TazenBoard::FillFoods() {
    if (!HasLayers()) return;
    BoardLayer& main = LayerMain();
    std::vector<Int2> empty;
    for (Int2 c : main.FindPositions([&](Int2 p) { return !main.GetPiece(p.U, p.V) && !LayerDown().GetBlockPiece(p.U, p.V); }))
        empty.push_back(c);
    for (Int2 c : empty) {
        TazenPiece* piece = CreateRandomPiece(true, SpawnLibraryType::Default, Tessil::String());
        if (!piece) continue;
        main.SetPiece(c.U, c.V, piece, false);
        if (auto view = piece->PieceView()) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
    }
}

std::vector<Tessil::String> TazenBoard::GetFoodTypesInBoard() const {
    std::vector<Tessil::String> kinds;
    if (!HasLayers()) return kinds;
    for (TazenPiece* p : LayerMain().FindPieces([](TazenPiece& piece) { return piece.IsFood(); }))
        if (std::find(kinds.begin(), kinds.end(), p->TypeId()) == kinds.end()) kinds.push_back(p->TypeId());
    return kinds;
}

bool TazenBoard::ContainsPiece(int32_t u, int32_t v) const {
    if (!HasLayers()) return false;
    return LayerUp().GetPiece(u, v) || LayerMain().GetPiece(u, v) || LayerDown().GetPiece(u, v);
}

int32_t TazenBoard::CountCrystal(CrystalColor color) const {
    if (color == CrystalColor::None || !HasLayers()) return 0;
    int32_t n = 0;
    for (TazenPiece* p : LayerMain().FindPieces([color](TazenPiece& piece) { return piece.MatchCrystal(color); })) {
        (void)p;
        ++n;
    }
    return n;
}

void TazenBoard::DestroyCrystalLock(CrystalColor color) {
    if (!HasLayers()) return;
    std::vector<TazenPiece*> locks;
    for (TazenPiece* p : LayerUp().FindPieces(
             [color](TazenPiece& piece) { return piece.Info()->IsLock && piece.Info()->Crystal == color; }))
        locks.push_back(p);
    for (TazenPiece* lock : locks) DestroyPiece(lock);
}

void TazenBoard::HandleCrystalActivated(CrystalColor color) {
    if (color == CrystalColor::None || CountCrystal(color) > 0) return;
    DestroyCrystalLock(color);
    const char* key = color == CrystalColor::Red    ? "GuiTypes.ktype|RedCrystalUnlocked"
                      : color == CrystalColor::Blue ? "GuiTypes.ktype|BlueCrystalUnlocked"
                                                    : "GuiTypes.ktype|YellowCrystalUnlocked";
    if (_services.Environment) _services.Environment->DoControllerEvent(key);
}

}  // namespace Varnik::Game
