// The board's frame step and its timed states: poppers hold the machine,
// the state timer counts down and the due state does one piece of the game
// and chooses its successor. Also the settle states (falls, line matches,
// blasts, direction moves, area swaps) and the two ends of a step.
#include <algorithm>
#include <cmath>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Clock.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/board/contracts/LookDurations.h"
#include "game/pieces/DefenderStick.h"
#include "game/pieces/AiPlan.h"
#include "game/pieces/DirectionGroup.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"
#include "model/battle/BattleConfig.h"
#include "texts/ClientText.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game {

using Infos::GameConfigInfo;

namespace {

constexpr const char* LoopSound = "Game_PieceInitialize";

// Starts, steps and drops the finished actions of `list`, last first; true
// when any was dropped.
bool StepActions(std::vector<std::shared_ptr<PieceAction>>& list) {
    // True also covers a null entry that was cleared away, so the caller learns that the list
    // shrank and not that an action ran to its end.
    bool removed = false;
    for (std::size_t i = list.size(); i-- > 0;) {
        // Start and Update run code that may change this same list. The index is checked again on
        // each pass, because an earlier action can have removed several entries at once.
        if (i >= list.size()) continue;
        // The shared pointer is copied so the action stays alive through its own Update, even if
        // that call takes it off the list.
        std::shared_ptr<PieceAction> action = list[i];
        if (!action) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            continue;
        }
        if (!action->IsStarted()) action->Start();
        action->Update();
        if (action->IsFinished) {
            // The action is looked up again instead of erased at i, since its Update may have
            // moved it or already removed it. Erasing by the old index could drop a different
            // action.
            auto it = std::find(list.begin(), list.end(), action);
            if (it != list.end()) list.erase(it);
            removed = true;
        }
    }
    return removed;
}

}  // namespace

// ---------------------------------------------------------------- frame step

void TazenBoard::Update() {
    // Without a clock the delta is 0, so no timer counts down. States whose timer is already 0
    // still run through the second branch below.
    const float d = _services.Time ? _services.Time->DeltaTime() : 0.0f;
    // While any popper is listed, nothing after this block runs: state timer, hints, placers,
    // battle clock, replay and AI all wait. Even on the frame that drops the last popper the
    // function returns, so the machine resumes one frame later.
    if (!_piecePoppers.empty()) {
        StepActions(_piecePoppers);
        UpdateSkillWindow();
        return;
    }
    // A wait of 0.5 with frames of 0.2 leaves 0.3, then 0.1, then falls below zero, and the
    // state's work is done on that third frame. The timer is set to 0 before the work, so a new
    // wait chosen by the handler is not overwritten.
    if (_actionStateTimer > 0.0f) {
        _actionStateTimer -= d;
        if (_actionStateTimer <= 0.0f) {
            _actionStateTimer = 0.0f;
            DoCurrentActionState();
        }
    } else if (_actionState != BoardActionStates::Idle) {
        // A state with no wait left does its work on each frame until it chooses a successor. The
        // skill-casting states rely on this: they simply return while the cast goes on and are
        // called again next frame. Idle is left out, so this branch does not repeat its handler.
        DoCurrentActionState();
    }

    // The handler above may just have changed the state, so this test sees the new one. Placers
    // advance only in these two states; in any other state they stay queued.
    if (_actionState == BoardActionStates::Idle || _actionState == BoardActionStates::UpdateDefenderSkill) {
        if (_gameResult == GameResults::None) {
            if (_slowTickTimer > 0.0f) _slowTickTimer -= d;
            // The tick comes every 5 seconds of time spent here with no game result. NewStep sets
            // the timer to 2.5, so the first tick of a step comes sooner than the later ones.
            if (_slowTickTimer <= 0.0f) {
                _slowTickTimer = 5.0f;
                DoMainDownUpLayerAction([this](TazenPiece& p) { p.Send_OnSlowTick(*this); });
                if (!_replayer) {
                    // Stick hints are a fallback, shown only when the move hints report that they
                    // had nothing to show.
                    if (!_moveHints->ShowHints(*this) && _stickHints) _stickHints->ShowHints(*this);
                    if (TazenPetList* my = MyPetList()) my->ShowUseHints();
                }
            }
        }
        if (_energyTipsTimer > 0.0f) _energyTipsTimer -= d;
        if (_energyTipsTimer <= 0.0f) {
            _energyTipsTimer = 3.0f;
            IndicateDish();
        }
        if (!_piecePlacers.empty()) {
            const bool removed = StepActions(_piecePlacers);
            // Hints are worked out again only when the last placer has gone. Doing so after each
            // one would compute hints for a board that is still being filled.
            if (removed && _piecePlacers.empty()) {
                _moveHints->Calculate(*this, true, true);
                CheckShowStickHint(true);
            }
            UpdateSkillWindow();
        }
    }
    UpdateBattle();
    // A broken replay plays nothing more: the board stays idle.
    if (_replayer && !_replayer->IsBroken() && IsInIdleState()) GotoState(BoardActionStates::Replay, Duration_Replay);
    else if (_ai) _ai->Update(*this);
}

// A missing pet row counts as idle, so a match without a defender row is not held up by it.
bool TazenBoard::ArePetRowsIdle() const noexcept {
    const TazenPetList* mine = MyPetList();
    const TazenPetList* theirs = DefenderPetList();
    return (!mine || mine->IsUpdaterIdle()) && (!theirs || theirs->IsUpdaterIdle());
}

// Unlike CanUserMove this accepts a replayer or an AI, which need the answer to act in the
// player's place. In return it refuses while the stick's automation works and while any window is
// open.
bool TazenBoard::IsInIdleState() const {
    if (!_canUserMoveInternal || _gameResult != GameResults::None) return false;
    if (_actionState != BoardActionStates::Idle || _actionStateTimer > 0.0f) return false;
    if (!_piecePoppers.empty() || !_piecePlacers.empty()) return false;
    if (!ArePetRowsIdle()) return false;
    if (TazenStick* stick = StickMain(); stick && stick->IsAutomationWorking()) return false;
    return !_gates.IsAnyWindowPopped();
}

void TazenBoard::UpdateSkillWindow() {
    // This only ever shows the window. Hiding it is left to FinishStep, so a frame in which the
    // player can't move does not make it flicker.
    if (_piecePoppers.empty() && CanUserMove()) _view.UpdateSkillWindow(true);
}

void TazenBoard::DoMainDownUpLayerAction(const std::function<void(TazenPiece&)>& action) {
    // The layers may not exist yet, and LayerMain and its siblings return references, so the test
    // has to come before them.
    if (!HasLayers()) return;
    LayerMain().DoPiecesAction(action);
    LayerDown().DoPiecesAction(action);
    LayerUp().DoPiecesAction(action);
}

void TazenBoard::IndicateDish() {
    if (!HasLayers()) return;
    for (TazenPiece* p : LayerMain().FindPieces([](TazenPiece& piece) { return piece.IsEnergyPiece(); }))
        if (auto view = p->PieceView()) view->DishTipsBitMove();
}

void TazenBoard::UpdateBattle() {
    auto mode = CurrentMatch::Mode();
    // Outside a battle match neither the step clock nor the rest time is touched.
    if (!mode || !mode->BattleMatch()) return;
    const float d = _services.Time ? _services.Time->DeltaTime() : 0.0f;
    IIndicatorView& hud = _view.Indicator();
    // The step clock runs only while the player can really act. Animations, skill casts and open
    // dialogs therefore cost no thinking time.
    if (CanUserMove()) {
        _stepTime -= d;
        if (_stepTime < 0.0f) {
            // The time is held at 0 and not left negative, so the next frame takes it below zero
            // again. That is how a time-up held back by the stick's automation is tried again once
            // the automation ends.
            _stepTime = 0.0f;
            TazenStick* stick = StickMain();
            if (!(stick && stick->IsAutomationWorking())) HandleStepTimeUp();
        }
        // The shown figure is rounded up from the fraction: 4.2 seconds left shows 5, and 0.3
        // shows 1.
        hud.UpdateStepTime(static_cast<int32_t>(_stepTime) + 1);
    } else {
        hud.HideStepTime();
    }
    switch (_challengePhase) {
        case ChallengePhase::Challenge:
        case ChallengePhase::Extra:
        case ChallengePhase::Bonus: {
            const Tessil::TimeSpan elapsed = Tessil::Clock::UtcNow() - _battleStartTime;
            // The display counts down to the planned play time and then counts up past it, with
            // the flag marking overtime. With 300 seconds planned, 290 elapsed shows 10 remaining
            // and 320 elapsed shows 20 over.
            if (elapsed < _gamePlayTimeSpan) hud.UpdateRestTime(_gamePlayTimeSpan - elapsed, false);
            else hud.UpdateRestTime(elapsed - _gamePlayTimeSpan, true);
            UpdateBattleTimeProlonging();
            break;
        }
        case ChallengePhase::None: hud.HideRestTime(); break;
        default: break;
    }
}

// ---------------------------------------------------------------- the state table

// The work of each action state, one handler per state; the table below maps
// the state numbers to them in their order.
struct ActionStateHandlers {
    using S = BoardActionStates;
    using Handler = void (*)(TazenBoard&);

    // A tutorial can hold back the clear although the goal is met. A missing goal counts as not
    // cleared, so callers need no test of their own.
    static bool LevelCleared(TazenBoard& b) {
        return b.LevelGoal() && b.LevelGoal()->CalculateLevelClear() && !b.TutorialDisableLevelClear();
    }
    static void Event(TazenBoard& b, std::string_view key) {
        if (b._services.Environment) b._services.Environment->DoControllerEvent(key);
    }
    static void StopLoop(TazenBoard& b) {
        if (b._services.Environment) b._services.Environment->DoControllerAction("StopSoundLoop", LoopSound);
    }
    // After a blast pass: more blasts, else the matches found before it, else the fall.
    static void AfterBlasts(TazenBoard& b, S blasting, float wait) {
        // Shared by both blast states, each naming the other as `blasting`, so indicating and
        // popping alternate until nothing is left to blast. With two rainbows and some dishes
        // queued, that takes three rounds: one for each rainbow, then one for the dishes together.
        if (b.HasBlasting()) b.GotoState(blasting, wait);
        else if (b._matches && b._matches->HasPop()) b.GotoState(S::MatchPop, wait);
        else {
            // The stored matches describe the board before the fall. They are dropped here so that
            // no later state pops from an outdated result.
            b._matches.reset();
            b.GotoState(S::MoveDown, wait);
        }
    }

    static void OpenDoor(TazenBoard& b) {
        if (auto env = b._services.Environment) {
            env->OpenDoor({});
            // Without a level the music id sent is "0".
            env->DoControllerAction("PlayBGM_Game_Id",
                                    Tessil::String(std::to_string(b._playingLevel ? b._playingLevel->BgmId : 0)));
            env->PlaySound("Voice_GameStart");
        }
        Event(b, Functions::GuiTypes::LevelDoorOpening);
        b.GotoState(S::Initialize, 0.0f);
    }
    static void LevelGoalPreview(TazenBoard& b) { b.GotoState(S::Initialize, TazenBoard::Duration_LevelGoalPreview); }
    static void Initialize(TazenBoard& b) { b.DoState_SetupBattleAssessment(); }
    static void ActionInit(TazenBoard& b) {
        // Entries popped since the last pass must go first, or HasBlasting would report work that
        // no longer exists.
        b.CleanPoppedBlasting();
        // Matches are computed even when blasts come first. They stay in _matches during the blast
        // rounds, and AfterBlasts picks them up from there.
        b._matches = b.LayerMain().CalculateMatches();
        if (b.HasBlasting()) {
            b.GotoState(S::BlastIndicate, 0.0f);
        } else if (b._matches && b._matches->HasPop()) {
            const auto& ability = CurrentMatch::Ability();
            if (ability && ability->Attack_AdditionalPopPower >= 1)
                b.FindOriginPosition(AttackAbilities::AdditionalPopPower);
            b.GotoState(S::MatchPop, 0.0f);
        } else {
            b._matches.reset();
            b.GotoState(S::MoveDown, 0.0f);
        }
    }
    static void BattleAssessment(TazenBoard& b) { b.DoState_UpdateBattleAssessment(); }
    static void GameStart(TazenBoard& b) {
        auto config = GameConfigInfo::Default();
        auto mode = CurrentMatch::Mode();
        TazenPetList* my = b.MyPetList();
        TazenPetList* defender = b.DefenderPetList();
        const bool balls = !b.TutorialDisableEnergyBall();
        // The three fills below are separate and can add up. For the attacker, an initial energy
        // of 3 and a storage bonus of 2 lead to two animated fills. The first needs a mode that
        // gives balls each step, the second needs the character ability, and both are dropped when
        // the tutorial disables energy balls.
        if (config && config->DefenderInitMaxEnergy && defender) defender->FillEnergyMaxForAll();
        if (config && my && config->AttackerInitialEnergy >= 1 && mode && mode->AttackerEnergyBallEachStep() >= 1 &&
            balls)
            my->AniFillEnergyBall(config->AttackerInitialEnergy, 0.6f);
        if (config && my && mode && mode->GetCharacterAbility(Model::CharacterAbilities::EnergyBallStorage) && balls)
            my->AniFillEnergyBall(config->PfsInitEnergyBall, 0.6f);
        if (config && defender && config->DefenderInitialEnergy >= 1 && mode &&
            mode->DefenderEnergyBallEachStep() >= 1 && balls)
            defender->AniFillEnergyBall(config->DefenderInitialEnergy, 0.6f);
        if (my) my->UpdatePetStates();
        if (defender) defender->UpdatePetStates();
        // The first fill goes through the ordinary fall state. It repeats until the board is full,
        // and the Initialize phase then leads it to Idle instead of into a turn.
        b.GotoState(S::MoveDown, TazenBoard::Duration_Initialize);
        b._view.ShowGoalBar();
        if (CurrentMatch::IsInChallengeMode() && b._services.Environment)
            b._services.Environment->PlaySound("Game_Start");
    }
    static void Idle(TazenBoard& b) {
        // The fall state started the loop sound, and the paths that lead from it to Idle without
        // MatchPop or Direction end the sound here.
        if (b._actionStateTimer <= 0.0f) StopLoop(b);
    }
    static void InNewStep(TazenBoard& b) {
        Event(b, Functions::GuiTypes::PiecesStep);
        b.NewStep();
    }
    static void InNextStep(TazenBoard& b) {
        b._view.ClearTargetHighLight();
        b.DoMainDownUpLayerAction([&b](TazenPiece& p) { p.Send_OnNextStep(b); });
        // Clearing the flag lets DoState_MoveDown send the piece action once in this step. Without
        // it only the first step after construction or reset would send it.
        b._pieceActionDone = false;
        b.GotoState(S::ActionInit, 0.0f);
    }
    static void BlastIndicate(TazenBoard& b) {
        // The clean-up comes before the highlight so that no popped piece is highlighted, and
        // before AfterBlasts so that it judges by what is really left.
        b.CleanPoppedBlasting();
        b.HighLightBlastings();
        AfterBlasts(b, S::BlastPop, b.GetBlastIndicateDuration());
    }
    static void BlastPop(TazenBoard& b) {
        b.PopBlastings();
        // A blast can pop pieces that were queued to blast themselves. They are removed before the
        // next state is chosen.
        b.CleanPoppedBlasting();
        AfterBlasts(b, S::BlastIndicate, TazenBoard::Duration_BlastPop);
    }
    static void MoveDown(TazenBoard& b) {
        // The loop sound starts on each pass of the fall. The states that end the fall stop it:
        // MatchPop, Direction, MyBuffAttackCheck, Win_Blast, or Idle.
        if (b._services.Environment) b._services.Environment->DoControllerAction("PlaySoundLoop", LoopSound);
        b.DoState_MoveDown();
    }
    static void MatchPop(TazenBoard& b) {
        StopLoop(b);
        b.DoState_MatchPop();
    }
    static void Direction(TazenBoard& b) {
        StopLoop(b);
        b.DoState_Direction();
    }
    static void DirectionFinish(TazenBoard& b) {
        // The direction move or rotation changed the board, so matches are computed afresh. The
        // phase is already SecondStep by now, so the detour through MatchPop or MoveDown ends at
        // MyBuffAttackCheck and not in a second direction move.
        b._matches = b.LayerMain().CalculateMatches();
        if (b._matches && b._matches->HasPop()) b.GotoState(S::MatchPop, 0.0f);
        else if (b.LayerMain().NeedFillRow()) b.GotoState(S::MoveDown, 0.0f);
        else b.GotoState(S::MyBuffAttackCheck, 0.0f);
    }
    static void Reshuffle(TazenBoard& b) { b.GotoState(S::Idle, 0.0f); }
    static void StepTimeUp(TazenBoard& b) { b.HandleStepTimeUp(); }
    static void SwapBegin(TazenBoard& b) {
        // The swap takes two states, so the exchange is seen for Duration_Swap before SwapAction
        // judges it. Without swap data there is nothing to judge and the board returns to Idle.
        if (b._areaSwapInfo) {
            b.DoAreaSwap_StateBegin(*b._areaSwapInfo);
            b.GotoState(S::SwapAction, TazenBoard::Duration_Swap);
        } else {
            b.GotoState(S::Idle, 0.0f);
        }
    }
    static void SwapAction(TazenBoard& b) {
        if (!b._areaSwapInfo) {
            b.GotoState(S::Idle, 0.0f);
            return;
        }
        // The data is copied because ClearAreaInfos empties the optional it comes from.
        const AreaSwapInfo info = *b._areaSwapInfo;
        if (b.DoAreaSwap_StateAction(info)) {
            b.DoAreaSwap_MatchPop();
            b.ClearAreaInfos();
            b._moveHints->Calculate(b, true, true);
            b.GotoState(S::Idle, 0.0f);
        } else {
            // By now the pieces have been sent back to their places. The cancel is recorded, and
            // the longer wait leaves time for the return to be seen before the player can move.
            b.ClearAreaInfos();
            b.RecordCancel();
            b.GotoState(S::Idle, TazenBoard::Duration_SwapBack);
        }
    }
    static void CastMySkillAuto(TazenBoard& b) {
        // The goal is tested before each automatic cast, so skills stop as soon as the level is
        // cleared. Otherwise this state and UpdateMySkillAuto take turns until no further skill is
        // cast.
        if (LevelCleared(b)) b.GotoState(S::GameResult, 0.5f);
        else if (b.AutoCastSkill(PlayerSides::MySide)) b.GotoState(S::UpdateMySkillAuto, 0.0f);
        else b.GotoState(S::MyBuffAttackCheck, 0.0f);
    }
    // UpdateMySkillAuto and UpdateMySkill: wait for the cast, then back to the
    // next automatic cast or to the player.
    static void UpdateMySkill(TazenBoard& b) {
        if (TazenPetList* my = b.MyPetList()) {
            my->UpdateSkillCasting();
            // Returning without a successor keeps the state, and the next frame asks again.
            if (my->IsSkillCasting()) return;
        }
        // The skill may have changed board and stick, so both kinds of hint are worked out again
        // before control moves on.
        b.CheckShowStickHint(true);
        b._moveHints->Calculate(b, true, true);
        if (LevelCleared(b)) b.GotoState(S::GameResult, 0.5f);
        else if (b._actionState == S::UpdateMySkillAuto) {
            b.RaiseTutorialEvent();
            b.GotoState(S::CastMySkillAuto, 0.5f);
        } else {
            b.RaiseTutorialEvent();
            b.GotoState(S::Idle, 0.5f);
        }
        b.UpdateSkillWindow();
    }
    static void CastDefenderSkill(TazenBoard& b) {
        // The defender casts one skill per visit. UpdateDefenderSkill waits for it and returns
        // here, and the attack starts only when no further skill is cast.
        if (b.AutoCastSkill(PlayerSides::DefenderSide)) {
            b.GotoState(S::UpdateDefenderSkill, 0.0f);
            return;
        }
        // The list of attackable pieces is collected after the last skill, since skills can change
        // which pieces are on the board.
        b.DefenderAttackablePieceList().CollectAttackablePieces();
        if (b.CanBuffAttack(PlayerSides::DefenderSide) || b.StickDefend().CanAttack()) {
            StickIndicators::ShowBuffAttack(&b, b._view.Indicator());
            if (!b.TutorialDisableTurnDialog())
                b._view.Indicator().ShowBigNotifyText(
                    Tessil::String(Data::ClientText::Game_Notice_DefenderBuffAttack()));
        }
        b.GotoState(S::DefenderBuffAttack, 0.0f);
    }
    static void UpdateDefenderSkill(TazenBoard& b) {
        if (TazenPetList* defender = b.DefenderPetList()) {
            defender->UpdateSkillCasting();
            if (defender->IsSkillCasting()) return;
        }
        b.UpdateSkillWindow();
        b.GotoState(S::CastDefenderSkill, 0.5f);
    }
    static void MyBuffAttackCheck(TazenBoard& b) {
        auto config = GameConfigInfo::Default();
        StopLoop(b);
        // This is where a settled step arrives, so the target list is built from the final board,
        // before the attack checks below.
        b.MyAttackablePieceList().CollectAttackablePieces();
        TazenPetList* my = b.MyPetList();
        TazenBuffList* myBuffs = b.MyBuffList();
        // The order of the branches is the order of the turn: a cleared level ends it, then ready
        // skills are cast, then buffs and pieces attack, and only then does the defender come.
        // Skills are skipped while the buff list is full.
        if (LevelCleared(b)) {
            b.GotoState(S::GameResult, 0.5f);
        } else if (config && config->AutoCastMySkill && my && my->IsAnySkillReady() &&
                   !(myBuffs && myBuffs->IsBuffFull())) {
            b.GotoState(S::CastMySkillAuto, 0.0f);
        } else if (b.CanBuffAttack(PlayerSides::MySide) || b.CanPieceAttack(PlayerSides::MySide)) {
            b._view.Indicator().ShowRank(b.RoundRanking());
            if (b.LevelGoal() && b.LevelGoal()->TowerMode() && !b.TutorialDisableTurnDialog())
                b._view.Indicator().ShowBigNotifyText(Tessil::String(Data::ClientText::Game_Notice_MyBuffAttack()));
            b.GotoState(S::MyBuffAttack, 0.0f);
        } else if (!b.GameResultCheck()) {
            // GameResultCheck returning false means the match goes on. When it returns true, no
            // successor is chosen here.
            b._view.Indicator().ShowRank(b.RoundRanking());
            b.GotoState(S::DefenderTurn, TazenBoard::Duration_DefenderTurn);
        }
    }
    static void MyBuffAttack(TazenBoard& b) {
        // One buff strikes per visit and the state enters itself again, so the goal is tested
        // between strikes. Three ready buffs take three visits, and the fourth moves on to the
        // pieces or to the defender's turn.
        if (LevelCleared(b)) b.GotoState(S::GameResult, 0.0f);
        else if (b.CanBuffAttack(PlayerSides::MySide)) {
            b.BuffAttackOne(PlayerSides::MySide);
            b.GotoState(S::MyBuffAttack, TazenBoard::Duration_BuffAttack);
        } else if (b.CanPieceAttack(PlayerSides::MySide)) {
            b.GotoState(S::MyPieceAttack, TazenBoard::Duration_PieceAttack);
        } else if (!b.GameResultCheck()) b.GotoState(S::DefenderTurn, TazenBoard::Duration_DefenderTurn);
    }
    static void MyPieceAttack(TazenBoard& b) {
        // This works like the buff state, one piece per visit. The pieces' attacks end here; there
        // is no way back to the buffs within the turn.
        if (LevelCleared(b)) b.GotoState(S::GameResult, 0.0f);
        else if (b.CanPieceAttack(PlayerSides::MySide)) {
            b.PieceAttackOne(PlayerSides::MySide);
            b.GotoState(S::MyPieceAttack, TazenBoard::Duration_PieceAttack);
        } else if (!b.GameResultCheck()) b.GotoState(S::DefenderTurn, TazenBoard::Duration_DefenderTurn);
    }
    // DefenderBuffAttack and DefenderPieceAttack: the defender's buffs strike
    // one by one, then its pieces, then its stick, then a new step.
    static void DefenderAttack(TazenBoard& b) {
        const bool buffState = b._actionState == S::DefenderBuffAttack;
        // Tested before each strike, so the defender stops attacking once no steps are left.
        if (b.StepRest() < 1) b.GotoState(S::GameResult, 0.0f);
        else if (buffState && b.CanBuffAttack(PlayerSides::DefenderSide)) {
            b.BuffAttackOne(PlayerSides::DefenderSide);
            b.GotoState(S::DefenderBuffAttack, TazenBoard::Duration_BuffAttack);
        } else if (b.CanPieceAttack(PlayerSides::DefenderSide)) {
            // Coming from the buff state, nothing strikes yet: that visit only changes state and
            // waits Duration_PieceAttack, so the first piece attack stands apart from the last
            // buff.
            if (!buffState) b.PieceAttackOne(PlayerSides::DefenderSide);
            b.GotoState(S::DefenderPieceAttack, TazenBoard::Duration_PieceAttack);
        } else if (b.StickDefend().CanAttack()) b.GotoState(S::DefendStickAttack, 0.6f);
        else b.GotoState(S::InNewStep, 0.6f);
    }
    static void DefendStickAttack(TazenBoard& b) { b.DoState_DefenderStickAttack(); }
    static void GameResult(TazenBoard& b) {
        // If no result stands after all, the board goes back to Idle so that play can continue.
        if (!b.GameResultCheck()) b.GotoState(S::Idle, 0.0f);
    }
    static void DefenderTurn(TazenBoard& b) { b.DefenderTurn(); }
    static void Undo(TazenBoard& b) {
        // The undo is recorded before the stick is touched.
        b.RecordStep(ReplayActionType::Undo, 0, 0);
        TazenStick* stick = b.StickMain();
        const int32_t n = stick ? stick->UndoStickActions() : 0;
        b.UpdateBasicUI();
        b.CheckShowStickHint(true);
        // The wait grows with the number of actions taken back: three give 0.4 seconds, none gives
        // 0.1.
        b.GotoState(S::Idle, 0.1f * static_cast<float>(n) + 0.1f);
    }
    static void LoseFinal(TazenBoard& b) { b.DoState_LoseFinal(); }
    static void Clear(TazenBoard& b) { b.DoState_Clear(); }
    static void WinCreateBonus(TazenBoard& b) { b.DoState_WinCreateBonus(); }
    static void WinBlast(TazenBoard& b) {
        StopLoop(b);
        // The Win phase makes MoveDown and MatchPop return to Win_Blast once the board has
        // settled, so the bonus blasts go on instead of starting a normal turn.
        b._actionPhase = BoardActionPhase::Win;
        b.DoState_WinBlast();
    }
    static void WinCheckFinal(TazenBoard& b) { b.DoState_WinCheckFinal(); }
    static void WinFinal(TazenBoard& b) { b.DoState_WinFinal(); }
    static void Replay(TazenBoard& b) {
        // Idle is set before the replayed step is run. The step may choose a state of its own,
        // which must not be overwritten, and FinishStep accepts Idle but not Replay.
        b.GotoState(S::Idle, 0.0f);
        if (b._replayer) b._replayer->DoNextStep(b.Playback());
    }

    struct Entry {
        S State;
        Handler Do;  // none: the state does nothing
    };
    using H = ActionStateHandlers;
    static constexpr Entry Table[] = {
        {S::None, nullptr},
        {S::OpenDoor, &H::OpenDoor},
        {S::LevelGoalPreview, &H::LevelGoalPreview},
        {S::Initialize, &H::Initialize},
        {S::ActionInit, &H::ActionInit},
        {S::BattleAssessment, &H::BattleAssessment},
        {S::GameStart, &H::GameStart},
        {S::Idle, &H::Idle},
        {S::InNewStep, &H::InNewStep},
        {S::InNextStep, &H::InNextStep},
        {S::BlastIndicate, &H::BlastIndicate},
        {S::BlastPop, &H::BlastPop},
        {S::MoveDown, &H::MoveDown},
        {S::MatchPop, &H::MatchPop},
        {S::Direction, &H::Direction},
        {S::DirectionFinish, &H::DirectionFinish},
        {S::Reshuffle, &H::Reshuffle},
        {S::StepTimeUp, &H::StepTimeUp},
        {S::SwapBegin, &H::SwapBegin},
        {S::SwapAction, &H::SwapAction},
        {S::CastMySkillAuto, &H::CastMySkillAuto},
        {S::UpdateMySkillAuto, &H::UpdateMySkill},
        {S::UpdateMySkill, &H::UpdateMySkill},
        {S::CastDefenderSkill, &H::CastDefenderSkill},
        {S::UpdateDefenderSkill, &H::UpdateDefenderSkill},
        {S::MyBuffAttackCheck, &H::MyBuffAttackCheck},
        {S::MyBuffAttack, &H::MyBuffAttack},
        {S::MyPieceAttack, &H::MyPieceAttack},
        {S::DefenderBuffAttack, &H::DefenderAttack},
        {S::DefenderPieceAttack, &H::DefenderAttack},
        {S::DefendStickAttack, &H::DefendStickAttack},
        {S::GameResult, &H::GameResult},
        {S::DefenderTurn, &H::DefenderTurn},
        {S::Undo, &H::Undo},
        {S::Lose_Final, &H::LoseFinal},
        {S::Clear, &H::Clear},
        {S::Win_CreateBonus, &H::WinCreateBonus},
        {S::Win_Blast, &H::WinBlast},
        {S::Win_CheckFinal, &H::WinCheckFinal},
        {S::Win_Final, &H::WinFinal},
        {S::DefenseSetup, nullptr},
        {S::Replay, &H::Replay},
    };

    // Row i of the table is state number i, so a state's number is its index.
    static constexpr bool InStateOrder() {
        // Evaluated at compile time. A state inserted into the enum without a row at the same
        // place breaks the build instead of running the wrong handler.
        for (size_t i = 0; i < std::size(Table); ++i)
            if (static_cast<size_t>(Table[i].State) != i) return false;
        return true;
    }
    static void Run(TazenBoard& b) {
        // The check sits inside a function body because the class is complete there. At class
        // level its own constexpr member could not yet be used in a constant expression.
        static_assert(InStateOrder(), "the state table follows the state numbers");
        const auto index = static_cast<int32_t>(b._actionState);
        // A number outside the table does nothing, just like a row without a handler.
        if (index < 0 || static_cast<size_t>(index) >= std::size(Table)) return;
        if (const Handler handler = Table[index].Do) handler(b);
    }
};

void TazenBoard::DoCurrentActionState() { ActionStateHandlers::Run(*this); }

// ---------------------------------------------------------------- settle states

void TazenBoard::DoState_MoveDown() {
    using S = BoardActionStates;
    // The fall state enters itself many times per step, so the flag limits the piece action to the
    // first pass. It is sent only in FirstStep, hence neither during the initial fill nor after
    // the direction move.
    if (_actionPhase == BoardActionPhase::FirstStep && !_pieceActionDone) {
        _pieceActionDone = true;
        DoMainDownUpLayerAction([this](TazenPiece& p) { p.Send_OnPieceAction(*this); });
    }
    // Both results are stored before they are tested, so FillRow runs on every pass. Written as
    // one && expression, a slide still under way would keep the rows from filling.
    const bool slid = _directionGroup->DoSlide(*this);
    const bool filled = LayerMain().FillRow();
    UpdateBasicUI();
    // The board counts as settled only when both report true in the same pass. Until then the
    // state repeats after Duration_MoveDown, which gives the visible step-by-step fall.
    if (!(slid && filled)) {
        GotoState(S::MoveDown, Duration_MoveDown);
        return;
    }
    auto config = GameConfigInfo::Default();
    // Extra food is placed after the fall has ended and before the matches are computed, so the
    // new pieces can be part of a match at once.
    if (config && config->OptionAutoFillEmpty) FillFoodOnMyArea(false);
    _matches = LayerMain().CalculateMatches();
    if (_matches && _matches->HasPop()) {
        GotoState(S::MatchPop, Duration_MoveDown);
        return;
    }
    // The phase decides where a settled board goes. A normal step runs FirstStep to Direction,
    // which sets SecondStep, and then any further falls and matches end at MyBuffAttackCheck.
    // FinishStep sets FirstStep again for the next one.
    switch (_actionPhase) {
        case BoardActionPhase::Initialize:
            DoMainDownUpLayerAction([this](TazenPiece& p) { p.Send_OnInitialize(*this); });
            CheckShowStickHint(true);
            GotoState(S::Idle, Duration_MoveDown);
            // The player's clock starts only now that the board can be played, so the initial fall
            // costs no time.
            ResetPlayerStepEndTime();
            if (_services.Environment) _services.Environment->DoControllerEvent(Functions::GuiTypes::LevelInitializeStep);
            break;
        case BoardActionPhase::FirstStep: GotoState(S::Direction, Duration_MoveDown); break;
        case BoardActionPhase::SecondStep: GotoState(S::MyBuffAttackCheck, 0.0f); break;
        case BoardActionPhase::Win: GotoState(S::Win_Blast, 0.0f); break;
    }
}

void TazenBoard::DoState_MatchPop() {
    using S = BoardActionStates;
    if (_matches) {
        // One match is popped per visit, and the state repeats while more remain, so each gets its
        // own pause, score and combo.
        PieceMatch* match = _matches->PopOneStep(*this);
        _view.Indicator().ShowOneStepCombo();
        if (match) {
            HandleMatchPopScore(*match);
            const auto& ability = CurrentMatch::Ability();
            TazenStick* stick = StickMain();
            if (ability && ability->Attack_BoardMatchPopStick && stick && !match->MatchedPieces.empty() &&
                match->MatchedPieces.front()) {
                // The first piece stands for the whole match here: if the stick holds a piece of
                // its type, that type is popped from the stick as well.
                const Tessil::String type = match->MatchedPieces.front()->TypeId();
                if (stick->ContainsPiece(type)) {
                    FindOriginPosition(AttackAbilities::BoardMatchPopStick);
                    stick->StickView().StickPopBackEffect(*match);
                    stick->PopPieceByTypeId(type);
                }
            }
            IncreaseCombo();
            _view.PlaySound_Compo();
        }
        if (_matches->HasPop()) {
            GotoState(S::MatchPop, Duration_MatchPop);
            return;
        }
        _matches.reset();
        // Popping matches can have queued blasts or removed pieces that were waiting to blast, so
        // the queue is cleaned before it is asked.
        CleanPoppedBlasting();
        if (HasBlasting()) {
            GotoState(S::BlastIndicate, 0.0f);
            return;
        }
        if (_directionGroup->NeedFill(*this) || LayerMain().NeedFillRow()) {
            // Gaps lead back to ActionInit and not straight to the fall, so blasts and matches are
            // looked for again before anything drops.
            GotoState(S::ActionInit, Duration_MatchPop);
            return;
        }
    }
    switch (_actionPhase) {
        case BoardActionPhase::FirstStep: GotoState(S::Direction, Duration_MatchPop); break;
        case BoardActionPhase::SecondStep: GotoState(S::MyBuffAttackCheck, 0.0f); break;
        case BoardActionPhase::Win: GotoState(S::Win_Blast, 0.0f); break;
        // Nothing is left to pop, blast or refill while the board settles its
        // first fill: without a successor the machine would stay here for
        // ever, so the refill state ends the phase as usual.
        case BoardActionPhase::Initialize: GotoState(S::MoveDown, Duration_MatchPop); break;
    }
}

void TazenBoard::DoState_Direction() {
    using S = BoardActionStates;
    const auto& level = _playingLevel;
    const bool doDirection = level && level->DoDirection;
    const RotationModes rotation = level ? level->BoardRotationMode : RotationModes::None;
    // A level with neither a direction move nor a rotation goes straight to the attack check and
    // skips DirectionFinish.
    if (level && (doDirection || rotation != RotationModes::None)) {
        if (doDirection) {
            auto handler = [this](TazenPiece* piece) { HandleDirectionOutOfBound(piece); };
            // Only the main and upper layers move with the direction; the lower layer stays. A
            // rotation, in contrast, turns all three, so they stay aligned.
            LayerMain().DoDirectionMove(true, handler);
            LayerUp().DoDirectionMove(true, handler);
            auto config = GameConfigInfo::Default();
            if (config && config->OptionAutoFillEmpty) FillFoodOnMyArea(false);
        }
        if (rotation != RotationModes::None) DoRotation(rotation);
        DoMainDownUpLayerAction([this](TazenPiece& p) { p.Send_OnDirectionAction(*this); });
        GotoState(S::DirectionFinish, Duration_Direction);
    } else {
        GotoState(S::MyBuffAttackCheck, 0.0f);
    }
    // Set on both paths. This is what limits the direction move to one per step: the next time the
    // board settles, the phase leads to the attack check.
    _actionPhase = BoardActionPhase::SecondStep;
}

void TazenBoard::FillFoodOnMyArea(bool animate) {
    if (!_playingLevel) return;
    BoardLayer& main = LayerMain();
    for (int32_t v = 0; v < BoardSizeV; ++v)
        for (int32_t u = 0; u < BoardSizeU; ++u) {
            // Food goes only to cells that are empty, inside the attack area and not blocked from
            // the lower layer.
            if (main.GetPiece(u, v) || !LayerArea().GetIsInAttackArea(u, v) || LayerDown().GetBlockPiece(u, v)) continue;
            if (animate) {
                auto placer = PlacerExtensions::CreateFoodPlacer(*this, u, v, Random(), OriginPositionTypes::Step,
                                                                 PlayerSides::MySide, 0.5f);
                // The placer is started here unless its creation already did so, so it is not
                // started twice.
                if (placer && !placer->IsStarted()) placer->Start();
                continue;
            }
            // Without animation the piece exists as soon as this call returns, which the fall
            // state needs in order to compute matches right after.
            TazenPiece* p = main.CreateRandomPiece(u, v, false, false, SpawnLibraryType::Default, {});
            if (p)
                if (auto view = p->PieceView()) view->ScaleEnterEffect(0.3f, 0.0f);
        }
}

void TazenBoard::DoRotation(RotationModes rotate) {
    LayerMain().DoRotation(rotate);
    LayerDown().DoRotation(rotate);
    LayerUp().DoRotation(rotate);
}

void TazenBoard::HandleDirectionOutOfBound(TazenPiece* piece) {
    // A next-stack chain from configuration may loop: each type is visited once.
    std::vector<const Infos::PieceInfo*> seen;
    while (piece) {
        const auto info = piece->Info();
        if (std::find(seen.begin(), seen.end(), info.get()) != seen.end()) break;
        seen.push_back(info.get());
        // The successor's type and the position are read now, because the branches below may
        // collect or destroy the piece.
        const Tessil::String next = info->NextStackPiece();
        auto view = piece->PieceView();
        const Vector3 position = view ? view->GetPosition(true) : Vector3{};
        // A rainbow or dish that leaves the board orders a placer, so its worth is not simply lost
        // at the edge.
        if (piece->IsRainbow())
            PlacerExtensions::CreatePlacerRainbow(*this, OriginPositionTypes::Stick, PlayerSides::MySide,
                                                  AreaModes::All, 1, Tessil::String());
        else if (piece->IsCompondDish())
            PlacerExtensions::CreatePlacerDish(*this, OriginPositionTypes::Stick, PlayerSides::MySide, AreaModes::All,
                                               piece->CompondDishType(), piece->TypeId(), Tessil::String(), 0.0f);
        // The piece leaves in exactly one way: collected for the goal, shrunk away if it has a
        // view, or destroyed at once if it has none.
        if (_levelGoal && _levelGoal->HandleCollect(piece, {})) {
            StatsRound().TargetCollected += 1;
            StatsLevel().TargetCollected += 1;
            _view.Indicator().ShowCombo(StatsRound().TargetCollected);
        } else if (view) {
            piece->ScaleInPopAndEnd(_view, 0.0f);
        } else {
            piece->Destroy(*this);
        }
        if (next.IsNullOrEmpty()) break;
        TazenPiece* created = CreatePiece(next);
        if (!created) break;
        if (auto createdView = created->PieceView()) createdView->SetPosition(position, true);
        // The successor appears where its predecessor was and goes through the same handling. For
        // a chain A, B, C the loop handles A, creates and handles B, then C, and ends because C
        // names no successor.
        piece = created;
    }
}

// ---------------------------------------------------------------- blasts

void TazenBoard::CleanPoppedBlasting() {
    // The lists use different tests: a rainbow stays queued until it is marked popped, a dish
    // until it is no longer on the board.
    std::erase_if(_blastingRainbowPieces, [](const PieceRef& r) { return !r.Piece || r.Piece->Popped; });
    std::erase_if(_blastingDishPieces, [](const PieceRef& r) { return !r.Piece || !r.Piece->IsInBoard(); });
}

bool TazenBoard::HasBlasting() const { return !_blastingRainbowPieces.empty() || !_blastingDishPieces.empty(); }

void TazenBoard::HighLightBlastings() {
    // Rainbows come first and one at a time; dishes are shown together only when no rainbow waits.
    // PopBlastings and GetBlastIndicateDuration use the same order, so what is highlighted is what
    // pops next, after the matching wait.
    if (!_blastingRainbowPieces.empty()) {
        HandlePieceBlast(_blastingRainbowPieces.front(), false);
        return;
    }
    // The loop runs over a copy, so it stays valid even if handling a blast changes the queue.
    for (const PieceRef& dish : std::vector<PieceRef>(_blastingDishPieces)) HandlePieceBlast(dish, false);
}

float TazenBoard::GetBlastIndicateDuration() const {
    if (!_blastingRainbowPieces.empty()) return Duration_BlastIndicate_Rainbow;
    if (!_blastingDishPieces.empty()) return Duration_BlastIndicate_Dish;
    return 0.0f;
}

void TazenBoard::PopBlastings() {
    CleanPoppedBlasting();
    if (!_blastingRainbowPieces.empty()) {
        // The entry is copied and taken off the queue before anything pops. A reference to the
        // front would be invalid after the erase, and an entry left in place could be blasted
        // again.
        const PieceRef rainbow = _blastingRainbowPieces.front();
        _blastingRainbowPieces.erase(_blastingRainbowPieces.begin());
        PopPiece(rainbow.Piece, PopIntent::Normal, PopSiblingMode::ByPiece);
        HandlePieceBlast(rainbow, true);
        return;
    }
    // The queue is taken over and emptied first, so dishes queued by these blasts land in the
    // fresh list. They get their own highlight and pop in the next round.
    const std::vector<PieceRef> dishes = std::move(_blastingDishPieces);
    _blastingDishPieces.clear();
    for (const PieceRef& dish : dishes) {
        TazenPiece* p = dish.Piece;
        // An earlier dish in this loop may already have removed this one from the board, so each
        // is tested again just before it pops.
        if (!p || !p->IsInBoard()) continue;
        PopPiece(p, PopIntent::Normal, PopSiblingMode::None);
        HandlePieceBlast(dish, true);
    }
}

// ---------------------------------------------------------------- area swaps

void TazenBoard::DoAreaSwap_StateBegin(const AreaSwapInfo& info) {
    BoardLayer& main = LayerMain();
    TazenPiece* a = main.GetPiece(info.UFrom, info.VFrom);
    TazenPiece* b = main.GetPiece(info.UTo, info.VTo);
    if (!a) return;
    a->IsSwapping = true;
    // Both pieces are lifted before either is set down, so neither SetPiece meets an occupied
    // cell. The target cell may be empty, in which case the swap is a plain move.
    main.PickPiece(info.UFrom, info.VFrom);
    if (b) {
        b->IsSwapping = true;
        main.PickPiece(info.UTo, info.VTo);
    }
    main.SetPiece(info.UTo, info.VTo, a, true, Ease::OutBack);
    if (b) main.SetPiece(info.UFrom, info.VFrom, b, true, Ease::OutBack);
}

bool TazenBoard::DoAreaSwap_StateAction(const AreaSwapInfo& info) {
    BoardLayer& main = LayerMain();
    TazenPiece* a = main.GetPiece(info.UFrom, info.VFrom);
    // The pieces have already changed places: `b` stands at the target and is the piece the player
    // moved, and `a` is the one it displaced, or null after a move to an empty cell.
    TazenPiece* b = main.GetPiece(info.UTo, info.VTo);
    if (!b) return false;
    auto stop = [&] {
        b->IsSwapping = false;
        if (a) a->IsSwapping = false;
    };
    // Two energy pieces swap without needing a match. Each food queues an energy piece of its type
    // at the other one's cell, so two foods queue two entries.
    if (a && a->IsEnergyPiece() && b->IsEnergyPiece()) {
        stop();
        if (b->IsFood()) QueueEnergyPiece(a->U(), a->V(), b->TypeId());
        if (a->IsFood()) QueueEnergyPiece(b->U(), b->V(), a->TypeId());
        return true;
    }
    auto matches = main.CalculateMatches();
    const bool pops = matches && matches->HasPop();
    const auto& ability = CurrentMatch::Ability();
    auto config = GameConfigInfo::Default();
    const bool moveDish = (ability && ability->Attack_MoveDish) || (config && config->MoveDishBlast);
    if (moveDish && (b->IsCompondDish() || b->IsFloating())) {
        stop();
        // A moved dish or floating piece is popped here only if no match contains it. Otherwise
        // DoAreaSwap_MatchPop will pop it with its match, and doing it here too would pop it
        // twice.
        if (!(pops && matches->Contains(b))) {
            PopPiece(b, PopIntent::Normal, PopSiblingMode::ByPiece);
            _view.PlaySound_Compo();
        }
        return true;
    }
    if (pops) {
        stop();
        return true;
    }
    // No match came of it, so the swap is undone in the same manner: lift both, clear the flags,
    // then set each back with the animation.
    main.PickPiece(info.UTo, info.VTo);
    if (a) main.PickPiece(info.UFrom, info.VFrom);
    stop();
    main.SetPiece(info.UFrom, info.VFrom, b, true, Ease::OutBack);
    if (a) main.SetPiece(info.UTo, info.VTo, a, true, Ease::OutBack);
    return false;
}

void TazenBoard::DoAreaSwap_MatchPop() {
    // Matches are computed again because the accepted swap may have popped a piece, or may not
    // have produced any match at all.
    _matches = LayerMain().CalculateMatches();
    if (!_matches || !_matches->HasPop()) return;
    const auto& ability = CurrentMatch::Ability();
    if (ability && ability->Attack_AdditionalPopPower >= 1) FindOriginPosition(AttackAbilities::AdditionalPopPower);
    while (_matches && _matches->HasPop()) {
        PieceMatch* match = _matches->PopOneStep(*this);
        if (match) HandleMatchPopScore(*match);
    }
    // All matches of a swap are popped in one go and count as a single combo step, unlike
    // DoState_MatchPop, which raises the combo for each match.
    IncreaseCombo();
    _view.PlaySound_Compo();
}

void TazenBoard::ClearAreaInfos() {
    _isAreaPieceMoving = false;
    _currentAreaMove = SpecialPieceType::None;
    _areaSwapInfo.reset();
    _areaDragInfo.reset();
    _areaLineInfo.reset();
}

// ---------------------------------------------------------------- small operations

int32_t TazenBoard::RoundRanking() {
    auto c = GameConfigInfo::Default();
    if (!c) return 0;
    const LevelStats& s = StatsRound();
    // A weighted sum of the round's figures gives a rank from 0 to 3. The limits are inclusive and
    // tested in rising order: with limits of 10, 20 and 30, a sum of 20 ranks 1, 21 ranks 2 and 31
    // ranks 3.
    const int32_t sum = c->AroundCombo * s.Combo + c->AroundDishNum * s.LineDishMade +
                        c->AroundDishPop * s.LineDishBlast + c->AroundRainbowNum * s.RainbowMade +
                        c->AroundRainbowPop * s.RainbowBlast;
    if (sum <= c->RankingOne) return 0;
    if (sum <= c->RankingTwo) return 1;
    if (sum <= c->RankingThree) return 2;
    return 3;
}

void TazenBoard::RaiseTutorialEvent() {
    IBoardEnvironment* env = _services.Environment;
    if (!env) return;
    TazenPetList* my = MyPetList();
    TazenStick* stick = StickMain();
    // Exactly one event about the player's options is sent, the first that applies: a ready skill,
    // a stick hint, nothing left to touch or a full stick, and otherwise a touch hint. The
    // defender's event is separate and can follow it.
    if (my && my->IsAnySkillReady()) env->DoControllerEvent(Functions::GuiTypes::SkillReadyAttack);
    else if (AutoStickEnabled() && _stickHints && !_stickHints->FoodHints.empty())
        env->DoControllerEvent(Functions::GuiTypes::StickHintIndicator);
    else if (!_stickHints || _stickHints->TouchHints.empty() || (stick && stick->IsFull()))
        env->DoControllerEvent(Functions::GuiTypes::StickNoHintIndicator);
    else env->DoControllerEvent(Functions::GuiTypes::TouchHintIndicator);
    if (TazenPetList* defender = DefenderPetList(); defender && defender->IsAnySkillReady())
        env->DoControllerEvent(Functions::GuiTypes::SkillReadyDefend);
}

void TazenBoard::HideSkillPanel() {
    if (TazenPetList* my = MyPetList()) my->UnsetGamePetPressing();
    if (TazenPetList* defender = DefenderPetList()) defender->UnsetGamePetPressing();
    _view.CloseSkillTipsWindow();
    CheckShowStickHint(true);
    if (_services.Environment) _services.Environment->DoControllerEvent(Functions::GuiTypes::SkillPanelClosed);
}

// ---------------------------------------------------------------- the step cycle

void TazenBoard::FinishStep() {
    using S = BoardActionStates;
    // A step can end only from the player's turn, from a time-up or from a skill cast by the
    // player. Calls in other states are ignored, so a step under way is not counted twice.
    if (_actionState != S::Idle && _actionState != S::StepTimeUp && _actionState != S::UpdateMySkill) return;
    RecordApply();
    // Steps move from rest to used, so their sum stays the same, and the rest does not fall below
    // 0.
    if (_stepRest > 0) {
        --_stepRest;
        ++_stepUsed;
    }
    UpdateBasicUI();
    const LevelStats& round = StatsRound();
    // A step in which the player did nothing at all breaks the running combo. The round's figures
    // are still there because NewStep clears them only later.
    if (round.StickPopTimes == 0 && round.BoardPopTimes == 0 && round.Combo == 0 && round.SkillUseTimes == 0 &&
        round.PieceDragged == 0)
        _totalCombo = 0;
    auto config = GameConfigInfo::Default();
    if (config && config->FillMyPetsBeforeFinishStep)
        if (TazenPetList* my = MyPetList()) my->FillPets();
    HandleMyPassive_FinishStep();
    IIndicatorView& hud = _view.Indicator();
    StickIndicators::HideAll(this, hud);
    hud.HideUndo();
    hud.HideMatchCount();
    hud.ShowStickDownRing();
    if (HasTutorialFocusingPieces()) CancelHighlightPieces(LayerId::Main);
    hud.HideStepTime();
    _view.UpdateSkillWindow(false);
    _moveHints->Clear();
    if (_stickHints) _stickHints->Clear();
    _myStickAttackTwiceFlag = _defenderStickAttackTwiceFlag = false;
    _view.ClearStickTouchAiming();
    if (_services.Environment) _services.Environment->DoControllerEvent(Functions::GuiTypes::LevelFinishStep);
    // Setting FirstStep here is what lets the coming falls send the piece action and pass through
    // the direction move.
    GotoState(S::InNextStep, BoardActionPhase::FirstStep, Duration_NotifyFinishStep);
}

namespace {

// A lock on the bottom row goes at each new step.
void RemoveBottomLocks(TazenBoard& board, const GameConfigInfo& config) {
    const Tessil::String lockKey = config.PrimaryLockKey();
    for (int32_t v = 7; v < board.BoardSizeV; ++v)
        for (int32_t u = 0; u < board.BoardSizeU; ++u) {
            TazenPiece* p = board.LayerUp().GetPiece(u, v);
            if (!p || p->Info()->PrimaryStackPiece() != lockKey) continue;
            // The view is fetched before the piece is lifted from its layer, and it decides
            // between falling away visibly and being destroyed at once.
            auto view = p->PieceView();
            p->Pickup(board);
            p->Popped = true;
            if (view) p->GravityPopAndEnd(board.BoardView());
            else p->Destroy(board);
        }
}

void FillPetRows(TazenPetList* my, TazenPetList* defender) {
    if (my) {
        my->FillPets();
        my->UpdatePetStates();
    }
    if (defender) {
        defender->FillPets();
        defender->UpdatePetStates();
    }
}

void NextPetSkillSeeds(TazenPetList* my, TazenPetList* defender) {
    if (my) my->NextSkillSeed();
    if (defender) defender->NextSkillSeed();
}

void AddStepEnergyBalls(TazenBoard& board, TazenPetList& my, GameModes::TazenGameMode* mode,
                        const GameConfigInfo* config) {
    // The parts add up: a base of 2, 1 more because no food gave energy in the last round and 2
    // more in the final steps make 5 balls. The food counter still holds the last round's value,
    // since NewStep calls ResetEnergyCounter only afterwards.
    int32_t count = mode ? mode->AttackerEnergyBallEachStep() : 0;
    if (config && my.EnergyIncrementByFoodCounter == 0) count += config->IncreaseEnergyEmptyRound;
    if (config && board.StepRest() <= board.FastEnergyModeStartStep()) count += config->IncreaseEnergyRestRounds;
    my.AniFillEnergyBall(count, 0.6f);
}

// The score opens attack rows from the bottom, in proportion to the
// three-star score; `opened` counts the rows opened so far.
void OpenAreaRowsByScore(TazenBoard& board, GameModes::TazenGameMode& mode, int32_t& opened) {
    float star = static_cast<float>(mode.GetStarScore(3));
    // A star score of 0 or 1 becomes 1, which also keeps the division below from dividing by zero.
    if (star < 2.0f) star = 1.0f;
    const int32_t rowCount = board.LayerArea().SizeV();
    const float ratio = (board.Score() + board.ScoreFromDefender()) / star * static_cast<float>(rowCount);
    // Rows beyond the layer change nothing: a large score over a small
    // star score must not loop that many times.
    int32_t rows = std::isnan(ratio) ? 0 : ratio >= static_cast<float>(rowCount) ? rowCount
                                                                                  : static_cast<int32_t>(ratio);
    // With 8 rows, a star score of 1000 and a total of 300, the ratio is 2.4, so 2 rows should be
    // open. If 1 is open already, only k = 1 runs and opens row 6, the second from the bottom. A
    // lower total later closes nothing.
    if (rows > opened) {
        for (int32_t k = opened; k < rows; ++k) board.CreateAttackAreaRow(rowCount - 1 - k);
        opened = rows;
    }
}

void WarnFastEnergyMode(TazenBoard& board) {
    IIndicatorView& hud = board.BoardView().Indicator();
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Tessil::String warning(Data::ClientText::GetGame_Notice_StepRestWarningFormat(board.StepRest()));
    hud.ShowBigNotifyText(warning, red);
    // The second notice follows the first once it has finished.
    board.Scheduler().After(LookDurations::BigNotifyScaleUp + LookDurations::BigNotifyHold, &hud,
                            board.Liveness().Guard([&board, red] {
                                board.BoardView().Indicator().ShowBigNotifyText(
                                    Tessil::String(Data::ClientText::Game_Notice_FastEnergyMode()), red);
                            }));
    if (IBoardEnvironment* env = board.Services().Environment) env->PlaySound("Game_HurryUp");
}

}  // namespace

void TazenBoard::NewStep() {
    using S = BoardActionStates;
    // Only the InNewStep state may begin a step, so a stray call can't refill energy or draw
    // random numbers a second time.
    if (_actionState != S::InNewStep) return;
    if (_stepRest < 1) {
        GotoState(S::GameResult, Duration_Check_Lose);
        return;
    }
    IBoardEnvironment* env = _services.Environment;
    if (!_tutorialDisableTurnDialog && env) env->ShowTurnDialog(PlayerSides::MySide);
    {
        LedgerScope scope(Ledger, "TazenBoard.NewStep");
        // The generator is seeded again from its own next number at the start of each step, and a
        // second number is drawn further down. The order of the draws is part of the result:
        // moving one changes each random choice that follows.
        _rnd->Seed(_rnd->NextInt());
    }
    // Idle is entered before the rest of the work because UpdateSkillWindow below asks
    // CanUserMove, which accepts no other state and no running timer.
    GotoState(S::Idle, 0.0f);
    _energyTipsTimer = 3.0f;
    _slowTickTimer = 2.5f;
    _view.ShowTargetHints(0.0f);
    ClearAreaInfos();
    auto config = GameConfigInfo::Default();
    auto mode = CurrentMatch::Mode();
    if (config && config->FillFoodCountEachStep >= 1) FillFoodOnEmptyPlace(config->FillFoodCountEachStep);
    for (TazenPiece* p : LayerMain().FindPieces([](TazenPiece& piece) { return piece.Info()->CanAttack; }))
        p->AttackedThisTurn = false;
    _myAttackablePieceList.Clear();
    _defenderAttackablePieceList.Clear();
    if (config && config->OptionRemoveButtomLock) RemoveBottomLocks(*this, *config);
    // The loop runs over a copy because starting a placer may add to or remove from the list.
    for (const auto& placer : std::vector<std::shared_ptr<PieceAction>>(_piecePlacers))
        if (placer) placer->Start();
    DoMainDownUpLayerAction([this](TazenPiece& p) { p.Send_OnNewStep(*this); });
    HandleMyPassive_NewStep(false);
    HandleDefenderPassive_NewStep(false);
    if (config && mode && mode->GetCharacterAbility(Model::CharacterAbilities::AddStepShieldEachStep)) {
        // The shield grows by a fixed amount and is capped: 4 plus 3 with a maximum of 5 gives 5.
        _stepShield = std::min(_stepShield + config->PfsStepShieldEachStep, config->MaxShield);
        _view.Indicator().UpdateStepShieldText(_stepShield, true);
    }
    for (const auto& placer : std::vector<std::shared_ptr<PieceAction>>(_piecePlacers))
        if (placer) placer->Start();
    UpdateSkillWindow();

    TazenPetList* my = MyPetList();
    TazenPetList* defender = DefenderPetList();
    FillPetRows(my, defender);
    // Bottom rows of swap area or blocking pieces close at every new step.
    CheckCloseArea();
    _view.CloseSkillTipsWindow();
    NextPetSkillSeeds(my, defender);
    {
        LedgerScope scope(Ledger, "TazenBoard.NewStep");
        _lastRandomValue = _rnd->NextInt();
    }

    if (!_tutorialDisableEnergyBall && my) AddStepEnergyBalls(*this, *my, mode.get(), config.get());
    if (defender) defender->HandleNewTurn();
    // The abilities are computed again only if the defender's buffs report a change at the turn.
    if (TazenBuffList* buffs = DefenderBuffList(); buffs && buffs->HandleNewTurn()) CalculateAbility();
    if (TazenBuffList* buffs = MyBuffList()) buffs->ClearSumRecord();

    if (config && config->OptionScoreGrowArea && mode) OpenAreaRowsByScore(*this, *mode, _scoreToOpenAttackAreaRow);

    IIndicatorView& hud = _view.Indicator();
    hud.ShowStickDownRing();
    StickIndicators::HideAll(this, hud);
    if (_stepRest == _fastEnergyModeStartStep) WarnFastEnergyMode(*this);

    _moveHints->Calculate(*this, true, true);
    CheckShowStickHint(true);
    _myStickAttackTwiceFlag = _defenderStickAttackTwiceFlag = false;
    RaiseTutorialEvent();
    if (env) env->DoControllerEvent(Functions::GuiTypes::LevelNewStep);

    // The round's records are cleared late, because work earlier in this function, such as the
    // energy balls, still looks at the finished round.
    _statsRound->Clear();
    _roundPiecePopRecords.clear();
    _roundFoodPopRecord.Clear();
    if (my) my->ResetEnergyCounter();
    if (defender) defender->ResetEnergyCounter();
    // The clock restarts after all the set-up, so the player gets the full time.
    ResetPlayerStepEndTime();
    CountLimitedPiece();
    ++_limitedPieceStep;
    hud.HideCombo();
}

void TazenBoard::ReduceStep() {
    if (_stepRest > 0) {
        --_stepRest;
        ++_stepUsed;
        UpdateBasicUI();
        // With steps left nothing else happens. At zero an idle board goes to the result, while in
        // other states the running turn notices it: the defender's attack states and NewStep both
        // test the rest themselves.
        if (_stepRest > 0) return;
    }
    if (_actionState == BoardActionStates::Idle) GotoState(BoardActionStates::GameResult, Duration_Check_Lose);
}

void TazenBoard::HandleStepTimeUp() {
    auto config = GameConfigInfo::Default();
    TazenStick* stick = StickMain();
    // Without the punishment a time-up only makes the stick pop its match, and this function takes
    // no step away.
    if (!(config && config->StepTimeUpPunishment)) {
        if (stick) stick->MatchPop(true);
        return;
    }
    RecordStep(ReplayActionType::TimeUp, 0, 0);
    // Unfinished stick actions are taken back before the penalty, so they don't count for the step
    // that is now lost.
    if (stick) stick->UndoStickActions();
    _view.Indicator().ShakeMainBody(0.5f);
    _view.Indicator().ShowReduceOneStep();
    // The penalty pops one piece of food that is not an energy piece.
    PopperExtension::CreatePopper(
        *this, OriginPositionTypes::Step, PlayerSides::MySide, AreaModes::All,
        PieceCondition([](TazenPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); }), 1, 1, PopSiblingMode::ByPiece,
        {}, Tessil::String());
    FinishStep();
}

void TazenBoard::ResetPlayerStepEndTime() {
    auto battle = Model::BattleConfig::Default();
    if (!battle) return;
    const Tessil::TimeSpan elapsed = Tessil::Clock::UtcNow() - _battleStartTime;
    // Once the planned play time is over, each step gets the extra-time allowance instead. Without
    // a battle configuration the step time stays as it was.
    _stepTime = static_cast<float>(elapsed <= _gamePlayTimeSpan ? battle->GamePlayTimeStep
                                                                : battle->GamePlayTimeStepExtra);
}

bool TazenBoard::CanUserMove() const {
    if (!_canUserMoveInternal || _gameResult != GameResults::None) return false;
    if (_actionState != BoardActionStates::Idle || _actionStateTimer > 0.0f) return false;
    // A replay or an AI plays the board itself, so the player is locked out for as long as either
    // exists.
    if (!_piecePoppers.empty() || !_piecePlacers.empty() || _replayer || _ai) return false;
    if (!ArePetRowsIdle()) return false;
    if (_gates.WindowCount(WindowLayers::Dialog) > 0 || _gates.WindowCount(WindowLayers::Normal) > 0 ||
        _gates.WindowCount(WindowLayers::TopDialog) > 0)
        return false;
    return CheckTimeAndNetworkStatus();
}

void TazenBoard::PerformUndo() {
    TazenStick* stick = StickMain();
    // The stick's automation must finish first, since an undo in between would take back actions
    // while new ones are still being made.
    if (stick && stick->IsAutomationWorking()) return;
    _view.Indicator().HideUndo();
    if (StatsRound().StickPopTimes > 0) StickIndicators::ShowClickToMoveDown(this, _view.Indicator());
    else StickIndicators::HideAll(this, _view.Indicator());
    // The undo itself is done by the Undo state, which calls UndoStickActions and sets the wait by
    // the number of actions taken back.
    GotoState(BoardActionStates::Undo, 0.0f);
    if (_services.Environment) _services.Environment->DoControllerEvent(Functions::GuiTypes::UndoPressed);
}

}  // namespace Varnik::Game

namespace Varnik::Game {

// Without an environment there is no connection and no server clock to ask.
bool TazenBoard::CheckTimeAndNetworkStatus() const {
    IBoardEnvironment* env = _services.Environment;
    // A weak signal blocks moves in every mode, while the remaining time matters only in a battle
    // match, where it must be above zero.
    if (env && env->IsWeakSignal()) return false;
    auto mode = CurrentMatch::Mode();
    if (!env || !mode || !mode->BattleMatch()) return true;
    return env->GetRestTime() > Tessil::TimeSpan();
}

}  // namespace Varnik::Game
