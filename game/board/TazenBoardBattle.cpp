// Members of later steps of the game, declared so that the whole board compiles
// against its final surface; each names itself until it is built.
#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"

namespace Varnik::Game {

void TazenBoard::DoState_SetupBattleAssessment() { throw Tessil::NotImplementedException("TazenBoard.DoState_SetupBattleAssessment"); }
void TazenBoard::DoState_UpdateBattleAssessment() { throw Tessil::NotImplementedException("TazenBoard.DoState_UpdateBattleAssessment"); }
void TazenBoard::HandleBattleStart() { throw Tessil::NotImplementedException("TazenBoard.HandleBattleStart"); }
void TazenBoard::GotoDefenseSetup() { throw Tessil::NotImplementedException("TazenBoard.GotoDefenseSetup"); }
void TazenBoard::ReloadMySkills() { throw Tessil::NotImplementedException("TazenBoard.ReloadMySkills"); }
void TazenBoard::ReloadDefenderSkills() { throw Tessil::NotImplementedException("TazenBoard.ReloadDefenderSkills"); }
bool TazenBoard::AutoCastSkill(PlayerSides) { throw Tessil::NotImplementedException("TazenBoard.AutoCastSkill"); }
SkillStatusCode TazenBoard::CastMyPetSkill(int32_t, bool) { throw Tessil::NotImplementedException("TazenBoard.CastMyPetSkill"); }
void TazenBoard::ShowMyPetSkillPanel(int32_t) { throw Tessil::NotImplementedException("TazenBoard.ShowMyPetSkillPanel"); }
void TazenBoard::ShowDefenderSkillPanel(int32_t) { throw Tessil::NotImplementedException("TazenBoard.ShowDefenderSkillPanel"); }
bool TazenBoard::CanBuffAttack(PlayerSides) { throw Tessil::NotImplementedException("TazenBoard.CanBuffAttack"); }
bool TazenBoard::CanPieceAttack(PlayerSides) { throw Tessil::NotImplementedException("TazenBoard.CanPieceAttack"); }
bool TazenBoard::ContainsAttackableBuff(PlayerSides) { throw Tessil::NotImplementedException("TazenBoard.ContainsAttackableBuff"); }
bool TazenBoard::ContainsDamagableBuff(PlayerSides) { throw Tessil::NotImplementedException("TazenBoard.ContainsDamagableBuff"); }
bool TazenBoard::ContainsAttackablePiece(PlayerSides) { throw Tessil::NotImplementedException("TazenBoard.ContainsAttackablePiece"); }
bool TazenBoard::BuffAttackOne(PlayerSides) { throw Tessil::NotImplementedException("TazenBoard.BuffAttackOne"); }
bool TazenBoard::BuffAttackOne(TazenBuff*, float) { throw Tessil::NotImplementedException("TazenBoard.BuffAttackOne"); }
int32_t TazenBoard::BuffAttackAll(PlayerSides, float) { throw Tessil::NotImplementedException("TazenBoard.BuffAttackAll"); }
bool TazenBoard::PieceAttackOne(PlayerSides) { throw Tessil::NotImplementedException("TazenBoard.PieceAttackOne"); }
bool TazenBoard::PieceAttackOne(PlayerSides, TazenPiece*, float) { throw Tessil::NotImplementedException("TazenBoard.PieceAttackOne"); }
void TazenBoard::HandleStepAttackDamage(int32_t) { throw Tessil::NotImplementedException("TazenBoard.HandleStepAttackDamage"); }
void TazenBoard::HandleBuffDefeated(TazenBuff*) { throw Tessil::NotImplementedException("TazenBoard.HandleBuffDefeated"); }
void TazenBoard::HandleBuffDamaged(TazenBuff*) { throw Tessil::NotImplementedException("TazenBoard.HandleBuffDamaged"); }
void TazenBoard::OnStickOverflow() { throw Tessil::NotImplementedException("TazenBoard.OnStickOverflow"); }
void TazenBoard::DoState_DefenderStickAttack() { throw Tessil::NotImplementedException("TazenBoard.DoState_DefenderStickAttack"); }
void TazenBoard::DefenderTurn() { throw Tessil::NotImplementedException("TazenBoard.DefenderTurn"); }
void TazenBoard::SetupBattleBonus() { throw Tessil::NotImplementedException("TazenBoard.SetupBattleBonus"); }
void TazenBoard::UpdateBattleTimeProlonging() { throw Tessil::NotImplementedException("TazenBoard.UpdateBattleTimeProlonging"); }
std::shared_ptr<Model::BattleBriefInfo> TazenBoard::GetBattleBrief() { throw Tessil::NotImplementedException("TazenBoard.GetBattleBrief"); }
void TazenBoard::HandleMyPassive_NewStep(bool) { throw Tessil::NotImplementedException("TazenBoard.HandleMyPassive_NewStep"); }
void TazenBoard::HandleDefenderPassive_NewStep(bool) { throw Tessil::NotImplementedException("TazenBoard.HandleDefenderPassive_NewStep"); }
void TazenBoard::HandleMyPassive_FinishStep() { throw Tessil::NotImplementedException("TazenBoard.HandleMyPassive_FinishStep"); }
void TazenBoard::FillFoods() { throw Tessil::NotImplementedException("TazenBoard.FillFoods"); }
void TazenBoard::FillFoodOnEmptyPlace(int32_t) { throw Tessil::NotImplementedException("TazenBoard.FillFoodOnEmptyPlace"); }
std::vector<Tessil::String> TazenBoard::GetFoodTypesInBoard() const { throw Tessil::NotImplementedException("TazenBoard.GetFoodTypesInBoard"); }
bool TazenBoard::ContainsPiece(int32_t, int32_t) const { throw Tessil::NotImplementedException("TazenBoard.ContainsPiece"); }
void TazenBoard::HandleCrystalActivated(CrystalColor) { throw Tessil::NotImplementedException("TazenBoard.HandleCrystalActivated"); }
int32_t TazenBoard::CountCrystal(CrystalColor) const { throw Tessil::NotImplementedException("TazenBoard.CountCrystal"); }
void TazenBoard::DestroyCrystalLock(CrystalColor) { throw Tessil::NotImplementedException("TazenBoard.DestroyCrystalLock"); }
bool TazenBoard::GameResultCheck() { throw Tessil::NotImplementedException("TazenBoard.GameResultCheck"); }
void TazenBoard::DoState_WinBlast() { throw Tessil::NotImplementedException("TazenBoard.DoState_WinBlast"); }
void TazenBoard::DoState_WinCheckFinal() { throw Tessil::NotImplementedException("TazenBoard.DoState_WinCheckFinal"); }
void TazenBoard::HandleWinFinal() { throw Tessil::NotImplementedException("TazenBoard.HandleWinFinal"); }
void TazenBoard::HandleLoseFinal() { throw Tessil::NotImplementedException("TazenBoard.HandleLoseFinal"); }

}  // namespace Varnik::Game
