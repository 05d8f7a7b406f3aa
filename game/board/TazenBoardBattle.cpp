// The battle side of the board: the assessment, both sides' turns and attacks,
// step damage, the stick overflow and the battle brief. Members not built yet
// name themselves when called.
#include <algorithm>
#include <iterator>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/Placers.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"
#include "game/skills/GamePlayAbility.h"
#include "game/board/TazenBoard.h"

namespace Varnik::Game {

// The work of the Initialize state: a battle goes to its assessment, the
// defence editor takes the board over, a level lets its pieces enter.
void TazenBoard::DoState_SetupBattleAssessment() {
    IBoardEnvironment* env = _services.Environment;
    if (env) env->DoControllerEvent("GuiTypes.ktype|LevelStarted");
    auto mode = GamePlays::GameMode();
    if (mode && mode->BattleMatch()) {
        InitializePiece(false, false);
        _challengePhase = ChallengePhase::Assessment;
        if (LevelGoal) LevelGoal->InitializeCounter();
        _view.SetupBattleMatchAssessment();
        _view.ShowTargetHints(0.5f);
        if (TazenPetList* my = MyPetList()) my->PreviewAllPets(0.5f);
        if (TazenPetList* defender = DefenderPetList()) defender->PreviewAllPets(0.5f);
        GotoState(BoardActionStates::BattleAssessment, 0.1f);
        return;
    }
    if (mode && mode->IsDefenseSetup()) {
        if (TazenPetList* defender = DefenderPetList()) defender->PreviewAllPets(0.5f);
        _actionState = BoardActionStates::Idle;
        GotoDefenseSetup();
        return;
    }
    if (env) env->DoControllerAction("PlaySoundLoop", "Game_PieceInitialize");
    const float duration = InitializePiece(true, !_replayer);
    _view.HideGoalRewardPreview();
    _view.Indicator().UpdateStickNumVisible(true);
    if (_stickHints) _stickHints->CalculateFood(false);
    if (LevelGoal) {
        LevelGoal->InitializeCounter();
        LevelGoal->DoPreview();
    }
    GotoState(BoardActionStates::GameStart, duration);
}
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
// The step shield takes the hit first; only what passes it costs steps. The
// statistics count the whole hit, shield or not.
void TazenBoard::HandleStepAttackDamage(int32_t amount) {
    IBoardEnvironment* env = _services.Environment;
    int32_t rest = amount;
    if (StepShield >= 1) {
        const int32_t absorbed = std::min(StepShield, amount);
        StepShield -= absorbed;
        if (env) env->DoControllerEvent("GuiTypes.ktype|StepShieldAttacked");
        rest = amount - absorbed;
    }
    if (rest > 0 && env) env->DoControllerEvent("GuiTypes.ktype|StepAttacked");
    StepRest = std::max(0, StepRest - std::max(0, rest));
    UpdateBasicUI();
    _view.Indicator().ShakeStep(5.0f);
    StatsRound().StepDamaged += amount;
    StatsLevel().StepDamaged += amount;
    _view.CreateReduceStepPop(StatsRound().StepDamaged);
}
void TazenBoard::HandleBuffDefeated(TazenBuff*) { throw Tessil::NotImplementedException("TazenBoard.HandleBuffDefeated"); }
void TazenBoard::HandleBuffDamaged(TazenBuff*) { throw Tessil::NotImplementedException("TazenBoard.HandleBuffDamaged"); }
// The stick has already dropped its top pieces. A weapon of mine takes the
// blame in place of the step penalty; the defender is paid in energy either way.
void TazenBoard::OnStickOverflow() {
    RecordStep(ReplayActionType::Overflow, 0, 0);
    RecordApply();
    _view.Indicator().ShakeMainBody(0.5f);
    TotalCombo = 0;
    TazenBuffList* myBuffs = MyBuffList();
    const bool weaponRemoved = myBuffs && myBuffs->RemoveWeaponBuff(nullptr);
    if (weaponRemoved) {
        FinishStep();
    } else {
        if (IBoardEnvironment* env = _services.Environment) env->DoControllerEvent("GuiTypes.ktype|StickOverflow");
        auto config = Infos::GameConfigInfo::Default();
        if (config && config->StickOverflowReduceStep) {
            _view.Indicator().ShowReduceOneStep();
            ReduceStep();
        } else {
            FinishStep();
        }
    }
    auto a = GamePlays::Ability();
    const int32_t energy = a && a->Defend_StickOverflowAddEnergy >= 1 ? a->Defend_StickOverflowAddEnergy : 1;
    if (TazenPetList* defender = DefenderPetList()) defender->FillEnergyAll(energy);
}
void TazenBoard::DoState_DefenderStickAttack() { throw Tessil::NotImplementedException("TazenBoard.DoState_DefenderStickAttack"); }
void TazenBoard::DefenderTurn() { throw Tessil::NotImplementedException("TazenBoard.DefenderTurn"); }
void TazenBoard::SetupBattleBonus() {
    auto mode = GamePlays::GameMode();
    if (mode && mode->BattleMatch()) _challengePhase = ChallengePhase::Bonus;
}
void TazenBoard::UpdateBattleTimeProlonging() { throw Tessil::NotImplementedException("TazenBoard.UpdateBattleTimeProlonging"); }
std::shared_ptr<Model::BattleBriefInfo> TazenBoard::GetBattleBrief() {
    auto brief = std::make_shared<Model::BattleBriefInfo>();
    auto mode = GamePlays::GameMode();
    brief->Cleared = _gameResult == GameResults::Win;
    brief->Phase = _challengePhase;
    brief->Score = static_cast<int32_t>(Score);
    brief->ScoreMax = mode ? mode->GetStarScore(3) : 0;
    brief->StepRest = StepRest;
    brief->TargetRest = LevelGoal ? LevelGoal->RestTargetCount() : 0;
    return brief;
}
// Up to `count` empty main-layer cells that the down layer does not block,
// picked by one shuffle of the board's generator, each get a food placer.
void TazenBoard::FillFoodOnEmptyPlace(int32_t count) {
    if (count < 1 || !HasLayers()) return;
    std::vector<Int2> cells = FindPositions(
        [this](Int2 c) { return !LayerMain().GetPiece(c.U, c.V) && !LayerDown().GetBlockPiece(c.U, c.V); },
        AreaModes::All);
    if (cells.empty()) return;
    {
        std::optional<DrawLedger::Scope> scope;
        if (Ledger) scope.emplace(*Ledger, "TazenBoard.FillFoodOnEmptyPlace");
        Tessil::Helpers::RandomHelper::Shuffle(cells, Random());
    }
    const std::size_t n = std::min(static_cast<std::size_t>(count), cells.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto placer = PlacerExtensions::CreateFoodPlacer(*this, cells[i].U, cells[i].V, Random(),
                                                         OriginPositionTypes::Step, PlayerSides::MySide, 1.0f);
        if (placer && !placer->IsStarted()) placer->Start();
    }
}
bool TazenBoard::GameResultCheck() { throw Tessil::NotImplementedException("TazenBoard.GameResultCheck"); }
void TazenBoard::DoState_WinBlast() { throw Tessil::NotImplementedException("TazenBoard.DoState_WinBlast"); }
void TazenBoard::DoState_WinCheckFinal() { throw Tessil::NotImplementedException("TazenBoard.DoState_WinCheckFinal"); }
void TazenBoard::HandleWinFinal() { throw Tessil::NotImplementedException("TazenBoard.HandleWinFinal"); }
void TazenBoard::HandleLoseFinal() { throw Tessil::NotImplementedException("TazenBoard.HandleLoseFinal"); }

}  // namespace Varnik::Game
