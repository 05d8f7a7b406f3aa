#include "game/pieces/TazenPieceLogic.h"

#include "framework/core/base/Exceptions.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Game::PieceLogic {

void PieceLogic_Food::SetOverHot(TazenBoard&, int32_t level) {
    // Ice takes the heat of one step: it melts and the count stays.
    if (PieceMain->WrapType == PieceWrapType::Ice) {
        PieceMain->SetWrap(PieceWrapType::None);
        return;
    }
    _overHot = level;
    auto view = PieceMain->PieceView();
    if (!view) return;
    if (level <= 0 || level > 5) {
        view->StopShakeEffect();
        view->RemoveStoveSmokeParticle();
    } else if (level == 2) {
        view->StartShakeEffect(0.04f, 5.0f, 0.06f);
        SetStoveSmokeParticle(2);
    } else if (level == 3) {
        view->StartShakeEffect(0.11f, 10.0f, 0.04f);
        SetStoveSmokeParticle(3);
    } else if (level >= 4) {
        view->StartShakeEffect(0.2f, 20.0f, 0.03f);
        SetStoveSmokeParticle(3);
    }
}

void PieceLogic_Food::SetStoveSmokeParticle(int32_t level) {
    if (auto view = PieceMain->PieceView()) view->SetStoveSmokeParticle(level);
}

void PieceLogic_Food::CheckStep(TazenBoard&) {
    throw Tessil::NotImplementedException("PieceLogic_Food.CheckStep");
}

void PieceLogic_Food::ChangeToGarbage(TazenBoard&) {
    throw Tessil::NotImplementedException("PieceLogic_Food.ChangeToGarbage");
}

void PieceLogic_SelfFloating::SetSelfFloating() {
    _selfFloating = true;
    if (PieceMain) PieceMain->StartFloating();
}

void PieceLogic_SelfFloating::CheckStep(TazenBoard&) {
    throw Tessil::NotImplementedException("PieceLogic_SelfFloating.CheckStep");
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
