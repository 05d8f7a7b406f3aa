// Members of later steps of the game, declared so that the whole board compiles
// against its final surface; each names itself until it is built.
#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"

namespace Varnik::Game {

void TazenBoard::Update() { throw Tessil::NotImplementedException("TazenBoard.Update"); }
void TazenBoard::DoCurrentActionState() { throw Tessil::NotImplementedException("TazenBoard.DoCurrentActionState"); }
bool TazenBoard::IsInIdleState() const { throw Tessil::NotImplementedException("TazenBoard.IsInIdleState"); }
void TazenBoard::UpdateSkillWindow() { throw Tessil::NotImplementedException("TazenBoard.UpdateSkillWindow"); }
void TazenBoard::DoMainDownUpLayerAction(const std::function<void(TazenPiece&)>&) { throw Tessil::NotImplementedException("TazenBoard.DoMainDownUpLayerAction"); }
void TazenBoard::IndicateDish() { throw Tessil::NotImplementedException("TazenBoard.IndicateDish"); }
void TazenBoard::UpdateBattle() { throw Tessil::NotImplementedException("TazenBoard.UpdateBattle"); }
void TazenBoard::DoState_MoveDown() { throw Tessil::NotImplementedException("TazenBoard.DoState_MoveDown"); }
void TazenBoard::DoState_MatchPop() { throw Tessil::NotImplementedException("TazenBoard.DoState_MatchPop"); }
void TazenBoard::DoState_Direction() { throw Tessil::NotImplementedException("TazenBoard.DoState_Direction"); }
void TazenBoard::FillFoodOnMyArea(bool) { throw Tessil::NotImplementedException("TazenBoard.FillFoodOnMyArea"); }
void TazenBoard::DoRotation(RotationModes) { throw Tessil::NotImplementedException("TazenBoard.DoRotation"); }
void TazenBoard::HandleDirectionOutOfBound(TazenPiece*) { throw Tessil::NotImplementedException("TazenBoard.HandleDirectionOutOfBound"); }
void TazenBoard::CleanPoppedBlasting() { throw Tessil::NotImplementedException("TazenBoard.CleanPoppedBlasting"); }
bool TazenBoard::HasBlasting() const { throw Tessil::NotImplementedException("TazenBoard.HasBlasting"); }
void TazenBoard::HighLightBlastings() { throw Tessil::NotImplementedException("TazenBoard.HighLightBlastings"); }
float TazenBoard::GetBlastIndicateDuration() const { throw Tessil::NotImplementedException("TazenBoard.GetBlastIndicateDuration"); }
void TazenBoard::PopBlastings() { throw Tessil::NotImplementedException("TazenBoard.PopBlastings"); }
void TazenBoard::DoAreaSwap_StateBegin(const AreaSwapInfo&) { throw Tessil::NotImplementedException("TazenBoard.DoAreaSwap_StateBegin"); }
bool TazenBoard::DoAreaSwap_StateAction(const AreaSwapInfo&) { throw Tessil::NotImplementedException("TazenBoard.DoAreaSwap_StateAction"); }
void TazenBoard::DoAreaSwap_MatchPop() { throw Tessil::NotImplementedException("TazenBoard.DoAreaSwap_MatchPop"); }
void TazenBoard::ClearAreaInfos() { throw Tessil::NotImplementedException("TazenBoard.ClearAreaInfos"); }
int32_t TazenBoard::RoundRanking() { throw Tessil::NotImplementedException("TazenBoard.RoundRanking"); }
void TazenBoard::RaiseTutorialEvent() { throw Tessil::NotImplementedException("TazenBoard.RaiseTutorialEvent"); }
void TazenBoard::HideSkillPanel() { throw Tessil::NotImplementedException("TazenBoard.HideSkillPanel"); }
void TazenBoard::NewStep() { throw Tessil::NotImplementedException("TazenBoard.NewStep"); }
void TazenBoard::FinishStep() { throw Tessil::NotImplementedException("TazenBoard.FinishStep"); }
void TazenBoard::ReduceStep() { throw Tessil::NotImplementedException("TazenBoard.ReduceStep"); }
void TazenBoard::HandleStepTimeUp() { throw Tessil::NotImplementedException("TazenBoard.HandleStepTimeUp"); }
void TazenBoard::ResetPlayerStepEndTime() { throw Tessil::NotImplementedException("TazenBoard.ResetPlayerStepEndTime"); }
bool TazenBoard::CanUserMove() const { throw Tessil::NotImplementedException("TazenBoard.CanUserMove"); }
bool TazenBoard::CheckTimeAndNetworkStatus() { throw Tessil::NotImplementedException("TazenBoard.CheckTimeAndNetworkStatus"); }
void TazenBoard::PerformUndo() { throw Tessil::NotImplementedException("TazenBoard.PerformUndo"); }

}  // namespace Varnik::Game
