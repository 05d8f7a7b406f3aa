#include "game/pieces/TazenPieceLogic.h"

#include "game/pieces/TazenPiece.h"

namespace Varnik::Game::PieceLogic {

void PieceLogic_SelfFloating::SetSelfFloating() {
    _selfFloating = true;
    if (PieceMain) PieceMain->StartFloating();
}

void PieceLogic_StepLife::OnPieceInfo() {
    if (_life == 0 && PieceMain) _life = PieceMain->Info()->StepLife;
}

void PieceLogic_StepLife::SetStepLife(int32_t life) {
    if (life < 1) return;
    _life = life;
    if (PieceMain && PieceMain->Info()->StepLifeTurnSmall) PieceMain->SetSmall(life == 1);
}

}  // namespace Varnik::Game::PieceLogic
