#include "game/pieces/Attackers.h"

#include <utility>

#include "framework/core/base/Exceptions.h"

namespace Varnik::Game {

void AttackHelper::HandleBuffAttackPiece(TazenBoard&, TazenBuff*, Int2, float, Callback) {
    throw Tessil::NotImplementedException("AttackHelper.HandleBuffAttackPiece");
}
void AttackHelper::HandleAttackPieceFromOriginPosition(TazenBoard&, OriginPositionTypes, PlayerSides, int32_t, const Tessil::String&, Int2, float, Callback) {
    throw Tessil::NotImplementedException("AttackHelper.HandleAttackPieceFromOriginPosition");
}
void AttackHelper::HandleAttackPieceFromVectorPosition(TazenBoard&, Vector3, int32_t, const Tessil::String&, Int2, float, Callback) {
    throw Tessil::NotImplementedException("AttackHelper.HandleAttackPieceFromVectorPosition");
}
void AttackHelper::HandleAttackPieceByPiece(TazenBoard&, Int2, Int2, float, Callback) {
    throw Tessil::NotImplementedException("AttackHelper.HandleAttackPieceByPiece");
}
void AttackHelper::HandleAttackBuffByPiece(TazenBoard&, TazenBuff*, Int2, float, Callback) {
    throw Tessil::NotImplementedException("AttackHelper.HandleAttackBuffByPiece");
}
void AttackHelper::HandleAttackBuffFromVectorPosition(TazenBoard&, TazenBuff*, Vector3, int32_t, float, Callback) {
    throw Tessil::NotImplementedException("AttackHelper.HandleAttackBuffFromVectorPosition");
}
void AttackHelper::HandleBuffCounterAttack(TazenBoard&, TazenBuff*, TazenBuff*, float, Callback) {
    throw Tessil::NotImplementedException("AttackHelper.HandleBuffCounterAttack");
}
void AttackHelper::HandleAttackStepFromOriginPosition(TazenBoard&, OriginPositionTypes, PlayerSides, int32_t, const Tessil::String&, float, Callback) {
    throw Tessil::NotImplementedException("AttackHelper.HandleAttackStepFromOriginPosition");
}
void AttackHelper::HandleAttackStepByPiece(TazenBoard&, Int2, float, Callback) {
    throw Tessil::NotImplementedException("AttackHelper.HandleAttackStepByPiece");
}
void AttackHelper::HandleAttackStepFromVectorPosition(TazenBoard&, Vector3, int32_t, const Tessil::String&, float, Callback) {
    throw Tessil::NotImplementedException("AttackHelper.HandleAttackStepFromVectorPosition");
}
Tessil::String AttackHelper::GetEffectKey(const TazenBuff*) {
    throw Tessil::NotImplementedException("AttackHelper.GetEffectKey");
}

BuffAttacker::BuffAttacker(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, TazenBuff* buff)
    : PieceAction(board, std::move(request)), _buff(buff) {
    if (!_buff) throw Tessil::ArgumentNullException("buff");
    throw Tessil::NotImplementedException("BuffAttacker.BuffAttacker");
}
BuffAttacker::BuffAttacker(TazenBoard* board, std::shared_ptr<PieceActionRequest> request,
                           std::shared_ptr<Model::PlayerPetItem> petItem, int32_t damage, int32_t groupAttack)
    : PieceAction(board, std::move(request)), _petItem(std::move(petItem)), _attack(damage), _groupAttack(groupAttack) {
    if (!_petItem) throw Tessil::ArgumentNullException("petItem");
    throw Tessil::NotImplementedException("BuffAttacker.BuffAttacker");
}
Tessil::String BuffAttacker::GetEffectKey() const { throw Tessil::NotImplementedException("BuffAttacker.GetEffectKey"); }
void BuffAttacker::OnStart() { throw Tessil::NotImplementedException("BuffAttacker.OnStart"); }

PieceAttacker::PieceAttacker(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, TazenPiece* piece)
    : PieceAction(board, std::move(request)), _piece(piece) {
    if (!_piece) throw Tessil::ArgumentNullException("piece");
}
void PieceAttacker::OnStart() { throw Tessil::NotImplementedException("PieceAttacker.OnStart"); }

BuffHealer::BuffHealer(TazenBoard* board, std::shared_ptr<PieceActionRequest> request, bool maxLimit)
    : PieceAction(board, std::move(request)), _maxLimit(maxLimit) {}
Tessil::String BuffHealer::GetEffectKey() const { throw Tessil::NotImplementedException("BuffHealer.GetEffectKey"); }
void BuffHealer::OnStart() { throw Tessil::NotImplementedException("BuffHealer.OnStart"); }

}  // namespace Varnik::Game
