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
#include "game/board/MatchContext.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/Placers.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"
#include "game/skills/GamePlayAbility.h"
#include "game/board/TazenBoard.h"
#include "game/board/StatusCodeHelper.h"
#include "game/pieces/DefenderStick.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenHelper.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/SkillExtensions.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenSkill.h"
#include "framework/core/base/Clock.h"
#include "framework/core/base/Format.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/environment/Logs.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/MatchConfig.h"
#include "model/player/PlayerPetItem.h"
#include "texts/ClientText.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game {

// The work of the Initialize state: a battle goes to its assessment, the
// defence editor takes the board over, a level lets its pieces enter.
void TazenBoard::DoState_SetupBattleAssessment() {
    IBoardEnvironment* env = _services.Environment;
    // Sent ahead of the mode checks, so the event goes out for a battle, the defence editor and a
    // plain level alike.
    if (env) env->DoControllerEvent(Functions::GuiTypes::LevelStarted);
    auto mode = CurrentMatch::Mode();
    if (mode && mode->BattleMatch()) {
        InitializePiece(false, false);
        // HandleBattleStart moves this on to Challenge. While it is Assessment,
        // UpdateBattleTimeProlonging sends no request for more time.
        _challengePhase = ChallengePhase::Assessment;
        if (_levelGoal) _levelGoal->InitializeCounter();
        _view.SetupBattleMatchAssessment();
        _view.ShowTargetHints(0.5f);
        // Both previews stay open until HandleBattleStart calls FinishPreviewAllPets on the same
        // two lists.
        if (TazenPetList* my = MyPetList()) my->PreviewAllPets(0.5f);
        if (TazenPetList* defender = DefenderPetList()) defender->PreviewAllPets(0.5f);
        GotoState(BoardActionStates::BattleAssessment, 0.1f);
        return;
    }
    if (mode && mode->IsDefenseSetup()) {
        if (TazenPetList* defender = DefenderPetList()) defender->PreviewAllPets(0.5f);
        // GotoDefenseSetup returns at once in any state but Idle, so the state is set directly
        // before the call. Without this line the editor would not open.
        _actionState = BoardActionStates::Idle;
        GotoDefenseSetup();
        return;
    }
    if (env) env->DoControllerAction("PlaySoundLoop", "Game_PieceInitialize");
    // The call returns how long the pieces take to enter, and that time becomes the delay before
    // GameStart. The second flag is false when a replayer drives the board.
    const float duration = InitializePiece(true, !_replayer);
    _view.HideGoalRewardPreview();
    _view.Indicator().UpdateStickNumVisible(true);
    if (_stickHints) _stickHints->CalculateFood(false);
    if (_levelGoal) {
        _levelGoal->InitializeCounter();
        _levelGoal->DoPreview();
    }
    GotoState(BoardActionStates::GameStart, duration);
}
// The assessment waits for the player's start; when the server's play time
// runs out first the scene is left, once: the door and the pop-ups need no
// second request while the scene goes.
void TazenBoard::DoState_UpdateBattleAssessment() {
    IBoardEnvironment* env = _services.Environment;
    if (!env) return;
    const Tessil::TimeSpan rest = env->GetRestTime();
    // Runs before the early return below, so the shown time keeps updating after the timeout has
    // been handled.
    _view.Indicator().UpdateRestTime(rest, false);
    // A rest of exactly zero already counts as run out, since only a rest above the default
    // TimeSpan keeps the assessment open.
    if (rest > Tessil::TimeSpan() || _assessmentTimedOut) return;
    _assessmentTimedOut = true;
    env->DoControllerAction("ClosePopupWindows", Tessil::String());
    env->DoControllerAction("CloseDoorToMainScene", "Home");
}

// Takes a battle from the assessment into play. Outside a battle match or the BattleAssessment
// state the call does nothing, so a late or stray start request cannot refill the board during the
// game.
void TazenBoard::HandleBattleStart() {
    auto mode = CurrentMatch::Mode();
    if (!mode || !mode->BattleMatch() || _actionState != BoardActionStates::BattleAssessment) return;
    _view.SetupBattleStart();
    LayerMain().FillRandom(false);
    // The five layers replay their entry effect together: the delay is zero and the filter accepts
    // each piece.
    for (BoardLayer* layer : {&LayerMain(), &LayerDown(), &LayerUp(), &LayerDirection(), &LayerArea()})
        layer->DelayEnterEffect(0.0f, [](TazenPiece&) { return true; });
    _challengePhase = ChallengePhase::Challenge;
    _battleStartTime = Tessil::Clock::UtcNow();
    // Counting from the start means that the first request for more time waits a full prolong
    // span, unless the play time runs out sooner.
    _lastProlongTime = _battleStartTime;
    auto battle = Model::BattleConfig::Default();
    _gamePlayTimeSpan = Tessil::TimeSpan::FromSeconds(battle ? battle->GamePlayTimeInitial : 0);
    _view.UpdateScore();
    _view.HideMyBar();
    _view.Indicator().SetSettingButtonVisible(true);
    _view.Indicator().UpdateStickNumVisible(true);
    CheckShowStickHint(true);
    if (_levelGoal) _levelGoal->InitializeCounter();
    if (TazenPetList* my = MyPetList()) my->FinishPreviewAllPets();
    if (TazenPetList* defender = DefenderPetList()) defender->FinishPreviewAllPets();
    GotoState(BoardActionStates::GameStart, Duration_StartBattle);
}

// Opens the defence editor, either from an idle board in another mode, which is first switched to
// the defence level, or from the Initialize state when the match already is a defence setup. In
// the second case the switch, the pet reload and the info texts are skipped.
void TazenBoard::GotoDefenseSetup() {
    if (_actionState != BoardActionStates::Idle) return;
    auto mode = CurrentMatch::Mode();
    if (!mode || !mode->IsDefenseSetup()) {
        GamePlays::SetLevelDefenseLanding();
        // The mode is read again because the pointer fetched above belongs to the match before the
        // switch. The name and level below must come from the new one.
        mode = CurrentMatch::Mode();
        if (TazenPetList* defender = DefenderPetList()) {
            defender->ReloadAllPets(_seed);
            // Must follow the reload, so that the pets fading in from my list's place are the
            // newly loaded ones.
            defender->FadeInFromOtherList(MyPetList());
            defender->PreviewAllPets(0.3f);
        }
        if (mode) {
            const std::string name = mode->GetDisplayName(PlayerSides::DefenderSide);
            const int32_t level = mode->GetCharacterLevel(PlayerSides::DefenderSide);
            // Texts come from content: a bad placeholder stays as written.
            _view.ShowOpponentInfoText(
                Tessil::String(Tessil::Fmt::FormatSafe(Data::ClientText::PlayerTitle(), name, level)));
        }
        _view.HideMyInfoText();
    }
    _view.Indicator().SetSettingButtonVisible(false);
    // Closes the stick to the player while the defence is edited. This runs on both ways into the
    // editor, as does everything below.
    if (TazenStick* stick = StickMain()) stick->StickEnabled = false;
    StickIndicators::HideAll(this, _view.Indicator());
    _view.Indicator().ShowDefendEditStart();
    GotoState(BoardActionStates::DefenseSetup, 0.0f);
    _view.Indicator().UpdateStickNumVisible(false);
    _view.ClearMyBorderDisplay();
    _view.SetupDefenseSetup();
}

namespace {
// Shared by the three reload methods. Keep the order: the pets are replaced first, then the
// board's abilities are calculated again, and only then are the starting energy and the preview
// set. A null `cards` lets the list load its own pets, while an empty vector is not null and is
// passed on as the new set.
void ReloadSkills(TazenBoard& board, TazenPetList* list,
                  const std::vector<std::shared_ptr<Model::PlayerPetItem>>* cards = nullptr) {
    if (!list) return;
    if (cards) list->ReloadAllPets(board.Seed(), *cards);
    else list->ReloadAllPets(board.Seed());
    board.CalculateAbility();
    list->SetInitialEnergy();
    list->PreviewAllPets(0.1f);
}
}  // namespace

void TazenBoard::ReloadMySkills() { ReloadSkills(*this, MyPetList()); }
void TazenBoard::ReloadMySkills(const std::vector<std::shared_ptr<Model::PlayerPetItem>>& cards) {
    ReloadSkills(*this, MyPetList(), &cards);
}
void TazenBoard::ReloadDefenderSkills() { ReloadSkills(*this, DefenderPetList()); }

// Tries slots 0, 1 and 2 in order and stops at the first skill that casts, so one call casts at
// most one skill. A full buff list blocks the side altogether; a missing buff list does not. The
// result tells the caller whether anything was cast.
bool TazenBoard::AutoCastSkill(PlayerSides side) {
    TazenBuffList* buffs = GetBuffList(side);
    TazenPetList* pets = GetPetList(side);
    if (!pets || (buffs && buffs->IsBuffFull())) return false;
    bool cast = false;
    for (int32_t slot = 0; slot < 3 && !cast; ++slot) {
        if (side == PlayerSides::DefenderSide) {
            cast = SkillExtensions::CanSkillCast(pets->AutoShowAndCastSkill(slot));
        } else {
            // Only my side stops here: once the goal is met no more of my skills are cast
            // automatically, while the defender's slots are tried regardless.
            if (_levelGoal && _levelGoal->IsLevelCleared()) break;
            cast = SkillExtensions::CanSkillCast(pets->ShowAndCastSkill(slot));
        }
    }
    if (cast) HideSkillPanel();
    return cast;
}

// Casts one of my skills on request and records it for the replay. `forceCast` skips only the idle
// check; the pet list can still refuse, and its status is then returned unchanged.
SkillStatusCode TazenBoard::CastMyPetSkill(int32_t index, bool forceCast) {
    if (!IsInIdleState() && !forceCast) return SkillStatusCode::NotInIdleState;
    TazenPetList* my = MyPetList();
    // Kept because the state is switched before the outcome of the cast is known. A refused cast
    // puts the board back where it was, which with `forceCast` need not be Idle.
    const BoardActionStates before = _actionState;
    GotoState(BoardActionStates::UpdateMySkill, 0.0f);
    const SkillStatusCode status = my ? my->ShowAndCastSkill(index) : SkillStatusCode::SkillNotExsit;
    if (!SkillExtensions::CanSkillCast(status)) {
        GotoState(before, 0.0f);
        return status;
    }
    static constexpr ReplayActionType Slots[] = {ReplayActionType::PetSkill1, ReplayActionType::PetSkill2,
                                                 ReplayActionType::PetSkill3, ReplayActionType::PetSkill4};
    // The range check protects the table of four. An index outside 0 to 3 that still casts is
    // counted and applied, but adds no skill step to the record.
    if (index >= 0 && index < 4) RecordStep(Slots[index], 0, 0);
    ++StatsRound().SkillUseTimes;
    ++StatsLevel().SkillUseTimes;
    RecordApply();
    return status;
}

namespace {
// True while either side has a skill in progress. Both panel methods use it, so no panel opens
// during a cast of one's own or the other side's.
bool PetsCasting(const TazenBoard& board) {
    const TazenPetList* my = board.MyPetList();
    const TazenPetList* defender = board.DefenderPetList();
    return (my && my->IsSkillCasting()) || (defender && defender->IsSkillCasting());
}
}  // namespace

// Opens the skill panel of my pet at `index`, or closes it when that pet is already pressed. The
// checks run from the cheap refusals to the pet lookup, and nothing on screen changes until all of
// them have passed.
void TazenBoard::ShowMyPetSkillPanel(int32_t index) {
    if (!CanUserMove() || _gameResult != GameResults::None || PetsCasting(*this)) return;
    TazenPetList* my = MyPetList();
    if (!my) return;
    // Pressing the same pet again closes its panel. This comes before the automation and
    // assessment checks, so an open panel can be closed even when a new one could not be opened.
    if (my->GetGamePetIsPressing(index)) {
        HideSkillPanel();
        return;
    }
    if (TazenStick* stick = StickMain(); stick && stick->IsAutomationWorking()) return;
    if (_actionState == BoardActionStates::BattleAssessment) return;
    auto pet = my->GetTazenPet(index);
    if (!pet) return;
    _view.CloseSkillTipsWindow();
    // One pet at a time is pressed across both rows, so the other side's mark is taken off before
    // this one is set.
    if (TazenPetList* defender = DefenderPetList()) defender->UnsetGamePetPressing();
    my->SetGamePetPressing(index);
    // Some skills need the stick as it was before the player's unfinished actions, so those are
    // undone before the panel shows.
    if (pet->Skill && pet->Skill->RequireUndoStickAction())
        if (TazenStick* stick = StickMain()) stick->UndoStickActions();
    _view.ShowMyPetSkillPanel(pet.get());
    if (IBoardEnvironment* env = _services.Environment) env->DoControllerEvent(Functions::GuiTypes::SkillPanelOpened);
}

// The same steps as for my panel, allowed only when the match shows the defender's cards. Looking
// at a defender's skill leaves the stick alone and sends no SkillPanelOpened event.
void TazenBoard::ShowDefenderSkillPanel(int32_t index) {
    auto mode = CurrentMatch::Mode();
    if (!mode || !mode->ShowDefenderCards()) return;
    if (!CanUserMove() || _gameResult != GameResults::None || PetsCasting(*this)) return;
    TazenPetList* defender = DefenderPetList();
    if (!defender) return;
    if (defender->GetGamePetIsPressing(index)) {
        HideSkillPanel();
        return;
    }
    if (TazenStick* stick = StickMain(); stick && stick->IsAutomationWorking()) return;
    if (_actionState == BoardActionStates::BattleAssessment) return;
    auto pet = defender->GetTazenPet(index);
    if (!pet) return;
    _view.CloseSkillTipsWindow();
    if (TazenPetList* my = MyPetList()) my->UnsetGamePetPressing();
    defender->SetGamePetPressing(index);
    _view.ShowDefenderSkillPanel(pet.get());
}

// An attack needs a buff able to strike on `side` and something to hit on the opposite side. When
// the rest-attack setting for that opposite side is on, the second half holds even with no buff
// there.
bool TazenBoard::CanBuffAttack(PlayerSides side) {
    return ContainsAttackableBuff(side) && ContainsDamagableBuff(TazenHelper::Opposite(side));
}

bool TazenBoard::CanPieceAttack(PlayerSides side) {
    return ContainsAttackablePiece(side) && ContainsDamagableBuff(TazenHelper::Opposite(side));
}

bool TazenBoard::ContainsAttackableBuff(PlayerSides side) {
    TazenBuffList* buffs = GetBuffList(side);
    return buffs && buffs->ContainsAttackableBuff();
}

// With the rest-attack settings an attack without a buff to hit goes to the
// defender's tower or to my steps, so the side always counts as damageable.
bool TazenBoard::ContainsDamagableBuff(PlayerSides side) {
    // Each side has its own switch: BuffRestAttackTower for the defender, BuffRestAttackStep for
    // me. With the switch off, or without a config, the answer depends on the side's buffs alone.
    auto config = Infos::GameConfigInfo::Default();
    if (side == PlayerSides::DefenderSide) {
        if (config && config->BuffRestAttackTower) return true;
    } else if (config && config->BuffRestAttackStep) {
        return true;
    }
    TazenBuffList* buffs = GetBuffList(side);
    return buffs && buffs->ContainsDamagableBuff();
}

bool TazenBoard::ContainsAttackablePiece(PlayerSides side) {
    return (side == PlayerSides::MySide ? _myAttackablePieceList : _defenderAttackablePieceList)
        .ContainsAttackablePiece();
}

// Starts the attack of the first buff in list order that can attack. The result is that one
// attempt's result; buffs after it wait for a later call.
bool TazenBoard::BuffAttackOne(PlayerSides side) {
    TazenBuffList* buffs = GetBuffList(side);
    if (!buffs) return false;
    for (const auto& buff : buffs->Buffs())
        if (buff && buff->CanAttack()) return BuffAttackOne(buff.get(), 0.0f);
    return false;
}

// Starts one buff's attack after `delay`. It is refused when the attack value is below 1, the pet
// item or info is missing, or the buff has already struck this turn.
bool TazenBoard::BuffAttackOne(TazenBuff* buff, float delay) {
    if (!buff || buff->Attack < 1 || !buff->PetItem || !buff->Info || buff->AttackedThisTurn) return false;
    // Marked before the popper is made, so whatever the popper sets off already finds this buff
    // spent and cannot start it twice.
    buff->AttackedThisTurn = true;
    PopperExtension::CreateBuffAttack(*this, buff, delay);
    return true;
}

// Starts the attacks of all buffs able to strike and returns how many began. The delay grows with
// started attacks only: with a step of 0.2 and three buffs of which the second refuses, the first
// starts at 0, the third at 0.2, and the result is 2.
int32_t TazenBoard::BuffAttackAll(PlayerSides side, float delayStep) {
    TazenBuffList* buffs = GetBuffList(side);
    if (!buffs) return 0;
    int32_t n = 0;
    // The list may change under the attacks it starts: walk a copy.
    const std::vector<std::shared_ptr<TazenBuff>> list = buffs->Buffs();
    for (const auto& buff : list)
        if (buff && buff->CanAttack() && BuffAttackOne(buff.get(), static_cast<float>(n) * delayStep)) ++n;
    return n;
}

bool TazenBoard::PieceAttackOne(PlayerSides side) {
    TazenAttackablePieceList& list =
        side == PlayerSides::MySide ? _myAttackablePieceList : _defenderAttackablePieceList;
    // Only a piece that can still attack is taken, so a spent first piece
    // cannot hold the attack state in a loop.
    const std::vector<TazenPiece*> pieces = list.GetAttackablePieces();
    return !pieces.empty() && PieceAttackOne(side, pieces.front(), 0.0f);
}

// The piece counterpart of the buff attack, with the same rules: an attack value of at least 1,
// and one attack until the flag is cleared. The side is passed in by the caller and handed on to
// the popper.
bool TazenBoard::PieceAttackOne(PlayerSides side, TazenPiece* piece, float delay) {
    if (!piece || !piece->Info() || piece->Attack < 1 || piece->AttackedThisTurn) return false;
    piece->AttackedThisTurn = true;
    PopperExtension::CreatePieceAttack(*this, piece, side, delay);
    return true;
}
// The step shield takes the hit first; only what passes it costs steps. The
// statistics count the whole hit, shield or not.
void TazenBoard::HandleStepAttackDamage(int32_t amount) {
    IBoardEnvironment* env = _services.Environment;
    int32_t rest = amount;
    if (_stepShield >= 1) {
        // With a shield of 3 and a hit of 5, the shield absorbs 3 and drops to 0, and 2 pass on.
        // With 10 steps left, 8 remain, and the statistics grow by 5.
        const int32_t absorbed = std::min(_stepShield, amount);
        _stepShield -= absorbed;
        if (env) env->DoControllerEvent(Functions::GuiTypes::StepShieldAttacked);
        rest = amount - absorbed;
    }
    // A hit the shield absorbs in full sends StepShieldAttacked alone; one that breaks through
    // sends both events.
    if (rest > 0 && env) env->DoControllerEvent(Functions::GuiTypes::StepAttacked);
    // The outer limit stops the steps at zero when the hit is larger than what is left. The inner
    // one keeps a negative remainder from adding steps.
    _stepRest = std::max(0, _stepRest - std::max(0, rest));
    UpdateBasicUI();
    _view.Indicator().ShakeStep(5.0f);
    StatsRound().StepDamaged += amount;
    StatsLevel().StepDamaged += amount;
    // The pop shows the damage summed over this round, not this hit alone, so it must come after
    // the statistics are raised.
    _view.CreateReduceStepPop(StatsRound().StepDamaged);
}
namespace {
// A pet's ability as a whole number: absent is 0, the fraction is dropped.
template <class Ability>
int32_t AbilityOf(const Model::PlayerPetItem& item, Ability ability) {
    const std::optional<float> value = item.GetAbilityValue(ability);
    return value ? Tessil::SaturatingTruncate<int32_t>(*value) : 0;
}

// Makes `times` separate placers, each locking one target with the given power. A count of zero or
// less makes none, so callers can pass an ability value unchecked.
void LockTargets(TazenBoard& board, OriginPositionTypes origin, PlayerSides side, int32_t times, int32_t power) {
    for (int32_t i = 0; i < times; ++i)
        PlacerExtensions::CreatePlacerLockOnTarget(board, origin, side, AreaModes::All, SkillOpenAreaMode::One,
                                                   PieceFindOptions::TargetUp7, power, 0.0f);
}

// One placer per piece of garbage; `option` says where the cell is looked for. As with the locks,
// a count of zero or less does nothing.
void MakeGarbage(TazenBoard& board, OriginPositionTypes origin, PlayerSides side, int32_t times,
                 PieceFindOptions option) {
    for (int32_t i = 0; i < times; ++i)
        PlacerExtensions::CreatePlacerGarbage(board, origin, side, AreaModes::All, SkillOpenAreaMode::One, option, 1,
                                              0.0f);
}
}  // namespace

// Pays out what a fallen pet leaves behind. `side` is the side that lost the buff, so the defender
// branch holds both my reward for the kill and the pet's parting effects against me. The buff must
// stay alive during the call, because `item` refers into it.
void TazenBoard::HandleBuffDefeated(TazenBuff* buff) {
    if (!buff || !buff->PetItem) return;
    const Model::PlayerPetItem& item = *buff->PetItem;
    const OriginPositionTypes origin = buff->PositionType;
    const PlayerSides side = buff->Side;
    IBoardEnvironment* env = _services.Environment;
    const auto& ability = CurrentMatch::Ability();
    if (side == PlayerSides::DefenderSide) {
        if (env) env->DoControllerAction(Functions::GuiTypes::DefenderPetDefeated, buff->PetKey());
        ++StatsLevel().OpponentPetDefeated;
        ++StatsRound().OpponentPetDefeated;
        // This reward comes from the match's abilities, not from the fallen pet, whose own effects
        // start below. The abilities may be absent, hence the check.
        if (ability && ability->Attack_DefeatPopTarget > 0)
            PopperExtension::CreatePopperTarget(*this, origin, side, AreaModes::All, ability->Attack_DefeatPopTarget, 3,
                                                PopSiblingMode::ByPiece, {.SkipDefend = true, .BossTaunt = true},
                                                Tessil::String());
        LockTargets(*this, origin, side, AbilityOf(item, DefendAbilities::DefeatedLockTarget), 3);
        MakeGarbage(*this, origin, side, AbilityOf(item, DefendAbilities::DefeatedMakeGarbage),
                    PieceFindOptions::FoodAll);
        MakeGarbage(*this, origin, side, AbilityOf(item, DefendAbilities::DefeatedMakeGarbageBottom),
                    PieceFindOptions::FoodBottom);
        const int32_t bombs = AbilityOf(item, DefendAbilities::DefeatedMakeGarbageBomb);
        if (bombs >= 1)
            PlacerExtensions::CreatePlacerBombGarbage(*this, origin, side, AreaModes::All, SkillOpenAreaMode::One,
                                                      bombs, 1, Tessil::String());
        for (int32_t i = 0, n = AbilityOf(item, DefendAbilities::DefeatedMakeBubble); i < n; ++i)
            PlacerExtensions::CreatePlacerBubble(*this, origin, side, AreaModes::All, SkillOpenAreaMode::None,
                                                 PieceFindOptions::FoodAll, 0.0f);
        const int32_t energy = AbilityOf(item, DefendAbilities::DefeatedAddEnergy);
        // The energy goes to the fallen pet's whole team rather than to one pet.
        if (energy >= 1)
            if (TazenPetList* defender = DefenderPetList()) defender->FillEnergyAll(energy);
    } else {
        if (env) env->DoControllerAction(Functions::GuiTypes::AttackerPetDefeated, buff->PetKey());
        ++StatsLevel().MyPetDefeated;
        ++StatsRound().MyPetDefeated;
        const int32_t energy = AbilityOf(item, AttackAbilities::DefeatedAddEnergy);
        if (energy >= 1)
            if (TazenPetList* my = MyPetList()) my->FillEnergyAll(energy);
        // This lock count comes from the match's abilities instead of the fallen pet, and it works
        // against me, as the defender's own parting locks do.
        if (ability) LockTargets(*this, origin, side, ability->Defend_DefeatLockTarget, 3);
        // Added up over the battle: two fallen pets with 1 and 2 leave it 3 higher.
        _permanentDishLength += AbilityOf(item, AttackAbilities::DefeatedDishLength);
        // Summed as the pets fall; nothing in play reads it yet.
        _defeatedFoodCount += AbilityOf(item, AttackAbilities::DefeatedFoodCount);
    }
    // Runs for both sides and comes last, so the new totals are built after the fall has been
    // fully booked, including the dish length just added.
    CalculateAbility();
}

// Effects of a hit the pet survives or falls to alike, as nothing here looks at its health. The
// defender's pet can lock targets, make garbage and gain energy; mine only gains energy. Locks
// made here have power 2, against 3 when a pet is defeated.
void TazenBoard::HandleBuffDamaged(TazenBuff* buff) {
    if (!buff || !buff->PetItem) return;
    const Model::PlayerPetItem& item = *buff->PetItem;
    const OriginPositionTypes origin = buff->PositionType;
    // Start point for the energy animation, so the energy seems to fly from the buff that was hit.
    const Vector3 from = _view.GetOriginPosition(origin, buff->Side, false);
    if (buff->Side == PlayerSides::DefenderSide) {
        LockTargets(*this, origin, buff->Side, AbilityOf(item, DefendAbilities::DamagedLockTarget), 2);
        MakeGarbage(*this, origin, buff->Side, AbilityOf(item, DefendAbilities::DamagedMakeGarbage),
                    PieceFindOptions::FoodAll);
        const int32_t energy = AbilityOf(item, DefendAbilities::DamagedAddEnergy);
        if (energy >= 1)
            if (TazenPetList* defender = DefenderPetList()) defender->AniFillEnergyAll(from, energy, 0.6f);
    } else {
        const int32_t energy = AbilityOf(item, AttackAbilities::DamagedAddEnergy);
        if (energy >= 1)
            if (TazenPetList* my = MyPetList()) my->AniFillEnergyAll(from, energy, 0.6f);
    }
}
// The stick has already dropped its top pieces. A weapon of mine takes the
// blame in place of the step penalty; the defender is paid in energy either way.
void TazenBoard::OnStickOverflow() {
    // Recorded and applied before any consequence, so the replay holds the overflow ahead of
    // whatever follows from it.
    RecordStep(ReplayActionType::Overflow, 0, 0);
    RecordApply();
    _view.Indicator().ShakeMainBody(0.5f);
    _totalCombo = 0;
    TazenBuffList* myBuffs = MyBuffList();
    // The result tells whether there was a weapon to give up. If so, neither the StickOverflow
    // event nor the step penalty below takes place.
    const bool weaponRemoved = myBuffs && myBuffs->RemoveWeaponBuff(nullptr);
    if (weaponRemoved) {
        FinishStep();
    } else {
        if (IBoardEnvironment* env = _services.Environment) env->DoControllerEvent(Functions::GuiTypes::StickOverflow);
        auto config = Infos::GameConfigInfo::Default();
        if (config && config->StickOverflowReduceStep) {
            _view.Indicator().ShowReduceOneStep();
            // Exactly one of FinishStep and ReduceStep runs on each path through this method;
            // calling both would handle the same step twice.
            ReduceStep();
        } else {
            FinishStep();
        }
    }
    const auto& a = CurrentMatch::Ability();
    // The ability replaces the basic payment of 1 instead of adding to it: a value of 3 pays 3,
    // while 0 or no abilities pays 1.
    const int32_t energy = a && a->Defend_StickOverflowAddEnergy >= 1 ? a->Defend_StickOverflowAddEnergy : 1;
    if (TazenPetList* defender = DefenderPetList()) defender->FillEnergyAll(energy);
}
void TazenBoard::DoState_DefenderStickAttack() {
    // Performs one attack of the defender's stick. With Defend_StickAttackTwice the state is
    // entered again after 0.6 s for a second attack, and the flag then lets the turn go on. If the
    // stick can no longer attack on the second pass, the new step begins straight from the check.
    DefenderStick& stick = StickDefend();
    if (!stick.CanAttack()) {
        GotoState(BoardActionStates::InNewStep, 0.6f);
        return;
    }
    StickIndicators::ShowBuffAttack(this, _view.Indicator());
    stick.DoAttack();
    const auto& ability = CurrentMatch::Ability();
    if (ability && ability->Defend_StickAttackTwice && !_defenderStickAttackTwiceFlag) {
        _defenderStickAttackTwiceFlag = true;
        GotoState(BoardActionStates::DefendStickAttack, 0.6f);
    } else {
        GotoState(BoardActionStates::InNewStep, 1.6f);
    }
}

// Opens the defender's turn: energy first, then the new-turn work of pets and buffs, then a
// possible stick overflow, and last the move to casting the defender's skills.
void TazenBoard::DefenderTurn() {
    // Cleared once per turn, so that the stick may use its second attack again in this one.
    _defenderStickAttackTwiceFlag = false;
    IBoardEnvironment* env = _services.Environment;
    if (!_tutorialDisableTurnDialog && env) env->ShowTurnDialog(PlayerSides::DefenderSide);
    auto mode = CurrentMatch::Mode();
    auto config = Infos::GameConfigInfo::Default();
    TazenPetList* defender = DefenderPetList();
    int32_t n = mode ? mode->DefenderEnergyBallEachStep() : 0;
    if (n > 0 && !_tutorialDisableEnergyBall && defender) {
        // Both extras can apply together. With 2 balls from the mode, 1 for a round without energy
        // from food and 1 for few steps left, 4 are filled. When the mode gives none, the extras
        // are not reached at all.
        if (config && defender->EnergyIncrementByFoodCounter == 0) n += config->IncreaseEnergyEmptyRound;
        if (config && _stepRest <= _fastEnergyModeStartStep) n += config->IncreaseEnergyRestRounds;
        defender->AniFillEnergyBall(OriginPositionTypes::Base, n, 0.6f);
    }
    if (TazenPetList* my = MyPetList()) my->HandleNewTurn();
    // HandleNewTurn reports whether the abilities need to be calculated again; otherwise the
    // current totals stay.
    if (TazenBuffList* myBuffs = MyBuffList(); myBuffs && myBuffs->HandleNewTurn()) CalculateAbility();
    if (TazenBuffList* defenderBuffs = DefenderBuffList()) defenderBuffs->ClearSumRecord();
    // A stick still full as the defender's turn begins overflows here, before the defender's
    // skills are cast.
    if (TazenStick* stick = StickMain(); stick && stick->HasStick() && stick->IsFull()) stick->HandleStickOverflow();
    if (env) env->DoControllerEvent(Functions::GuiTypes::DefenderTurn);
    GotoState(BoardActionStates::CastDefenderSkill, 0.2f);
}
void TazenBoard::SetupBattleBonus() {
    auto mode = CurrentMatch::Mode();
    // Bonus is one of the phases in which more play time is still requested, so a battle stays
    // open on the server during the bonus play. Other modes keep their phase.
    if (mode && mode->BattleMatch()) _challengePhase = ChallengePhase::Bonus;
}
// Asks the server for more play time: at most once per the match's span while
// time remains, once a second after it ran out. A game that has its result
// asks no more.
void TazenBoard::UpdateBattleTimeProlonging() {
    // Collects frame time and goes on about once a second. Without a time service nothing is
    // added, so no request is sent.
    const float d = _services.Time ? _services.Time->DeltaTime() : 0.0f;
    _prolongUpdate += d;
    if (_prolongUpdate < 1.0f) return;
    _prolongUpdate = 0.0f;
    if (_challengePhase != ChallengePhase::Challenge && _challengePhase != ChallengePhase::Extra &&
        _challengePhase != ChallengePhase::Bonus)
        return;
    // LevelClear is deliberately not in this test: the bonus play still needs time, and only Win
    // or Lose ends the requests.
    if (_gameResult == GameResults::Win || _gameResult == GameResults::Lose) return;
    IBoardEnvironment* env = _services.Environment;
    if (!env) return;
    auto match = Model::MatchConfig::Default();
    const Tessil::DateTime now = Tessil::Clock::UtcNow();
    // Without a match config the span is zero, so the test below never holds a request back.
    const Tessil::TimeSpan span = Tessil::TimeSpan::FromSeconds(match ? match->ProlongTimeSpan : 0);
    // With a span of 30 s, time remaining and the last request 12 s ago, nothing is sent. Once the
    // rest is zero the span no longer matters, and each one-second pass asks again.
    if (env->GetRestTime() > Tessil::TimeSpan() && now - _lastProlongTime < span) return;
    // Set before sending and not put back on failure, so a failed request also waits out the span
    // while time remains.
    _lastProlongTime = now;
    env->SendProlongBattleTime();
}

// A refusal by the game server ends the battle; a transport failure is only
// logged. The game may have ended while the request was out: then the
// answer changes nothing.
void TazenBoard::HandleProlongBattleTimeFailed(const std::string& statusCode) {
    Tessil::Logs::LogError(Tessil::LogMessage("Request prolonging game time FAILED!!! " +
                                              Helpers::StatusCodeHelper::GetText(statusCode)));
    const auto value = Helpers::StatusCodeHelper::GetEnumObject(statusCode);
    // Only a code known as a VarnikStatusCode is the game server's refusal. A code that cannot be
    // resolved, or one of another kind, leaves the battle running.
    if (!value || !std::holds_alternative<Model::VarnikStatusCode>(*value)) return;
    if (_gameResult == GameResults::Win || _gameResult == GameResults::Lose) return;
    _gameResult = GameResults::Lose;
    // Together with the Lose result this stops UpdateBattleTimeProlonging from asking again.
    _challengePhase = ChallengePhase::None;
    GotoState(BoardActionStates::Lose_Final, Duration_Check_Lose);
}
std::shared_ptr<Model::BattleBriefInfo> TazenBoard::GetBattleBrief() {
    auto brief = std::make_shared<Model::BattleBriefInfo>();
    auto mode = CurrentMatch::Mode();
    // True for the final Win only. During the bonus play the result is still LevelClear, so a
    // brief taken then says not cleared.
    brief->Cleared = _gameResult == GameResults::Win;
    brief->Phase = _challengePhase;
    brief->Score = static_cast<int32_t>(_score);
    // The three-star score serves as the maximum, the same figure from which
    // DoState_WinCreateBonus derives its step bonus.
    brief->ScoreMax = mode ? mode->GetStarScore(3) : 0;
    brief->StepRest = _stepRest;
    brief->TargetRest = _levelGoal ? _levelGoal->RestTargetCount() : 0;
    return brief;
}
// Up to `count` empty main-layer cells that the down layer does not block,
// picked by one shuffle of the board's generator, each get a food placer.
void TazenBoard::FillFoodOnEmptyPlace(int32_t count) {
    if (count < 1 || !HasLayers()) return;
    std::vector<Int2> cells = FindPositions(
        [this](Int2 c) { return !LayerMain().GetPiece(c.U, c.V) && !LayerDown().GetBlockPiece(c.U, c.V); },
        AreaModes::All);
    // Leaves before the shuffle, so a full board takes no draw from the generator.
    if (cells.empty()) return;
    {
        // The ledger label covers the shuffle alone. The block ends before the placers are made,
        // so the draws they take from the same generator are not booked under this name.
        std::optional<DrawLedger::Scope> scope;
        if (Ledger) scope.emplace(*Ledger, "TazenBoard.FillFoodOnEmptyPlace");
        Tessil::Helpers::RandomHelper::Shuffle(cells, Random());
    }
    // With a count of 5 and 3 free cells, 3 placers are made. The cells are distinct, so no cell
    // is filled twice.
    const std::size_t n = std::min(static_cast<std::size_t>(count), cells.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto placer = PlacerExtensions::CreateFoodPlacer(*this, cells[i].U, cells[i].V, Random(),
                                                         OriginPositionTypes::Step, PlayerSides::MySide, 1.0f);
        // A placer may already be running when it is returned; the check keeps it from being
        // started a second time.
        if (placer && !placer->IsStarted()) placer->Start();
    }
}
// ---------------------------------------------------------------- level end

bool TazenBoard::GameResultCheck() {
    // Decides whether the level ends now and returns true if it moved the board to an ending
    // state. A reached goal is looked at before the steps, so clearing the level with the last
    // step counts as a clear and not as a loss.
    IBoardEnvironment* env = _services.Environment;
    if (env) env->DoControllerAction("StopSoundLoop", "Game_PieceInitialize");
    // The goal is calculated before the tutorial flag is read, so its calculation runs even when
    // the tutorial holds the ending back.
    if (_levelGoal && _levelGoal->CalculateLevelClear() && !_tutorialDisableLevelClear) {
        if (env) env->DoControllerAction("ClosePopupWindows", Tessil::String());
        if (TazenStick* stick = StickMain()) stick->UndoStickActions();
        if (TazenPetList* my = MyPetList()) my->SetInBoardPetsState(GamePetState::InBoard);
        if (TazenPetList* defender = DefenderPetList()) defender->SetInBoardPetsState(GamePetState::Defeated);
        _canUserMoveInternal = false;
        // A halfway result: the goal is met, but DoState_WinCheckFinal still turns it into Win or
        // Lose by the score after the bonus play.
        _gameResult = GameResults::LevelClear;
        StickIndicators::HideAll(this, _view.Indicator());
        GotoState(BoardActionStates::Clear, Duration_Check_Win);
        _view.Indicator().ShowLevelClear();
        SetupBattleBonus();
        return true;
    }
    if (_stepRest >= 1) return false;
    StickIndicators::HideAll(this, _view.Indicator());
    _stepRest = 0;
    UpdateBasicUI();
    if (env) env->DoControllerEvent(Functions::GuiTypes::LevelStepZero);
    // The script has just been told through LevelStepZero. The tutorial keeps the game open even
    // though no steps are left.
    if (_tutorialDisableLevelClear) return false;
    _gameResult = GameResults::Lose;
    GotoState(BoardActionStates::Lose_Final, Duration_Check_Lose);
    return true;
}

void TazenBoard::DoState_LoseFinal() {
    _canUserMoveInternal = false;
    // Leaves Lose_Final before the closing work, so the next update does not run it again.
    GotoState(BoardActionStates::Idle, 0.0f);
    if (IBoardEnvironment* env = _services.Environment) {
        env->DoControllerAction("StopAllBgm", Tessil::String());
        env->PlaySound("Game_Act_Lose");
    }
    _view.Indicator().SetSettingButtonVisible(false);
    if (IBoardEnvironment* env = _services.Environment) env->DoControllerEvent(Functions::GuiTypes::LevelFailed);
    HandleLoseFinal();
}

void TazenBoard::DoState_Clear() {
    _canUserMoveInternal = false;
    if (TazenStick* stick = StickMain()) stick->UndoStickActions();
    TazenPetList* my = MyPetList();
    TazenPetList* defender = DefenderPetList();
    if (my) {
        my->FillPets();
        my->SetInBoardPetsState(GamePetState::InBoard);
    }
    if (defender) {
        defender->SetInBoardPetsState(GamePetState::Defeated);
        defender->AniFakeMoveOutAllPets();
    }
    // Buffs of both sides go before CalculateAbility, so the bonus play starts from totals without
    // them.
    if (TazenBuffList* buffs = MyBuffList()) buffs->Clear();
    if (TazenBuffList* buffs = DefenderBuffList()) buffs->Clear();
    CalculateAbility();
    _view.CloseSkillTipsWindow();
    _view.ClearSkillAiming();
    _view.ClearStickTouchAiming();
    if (!_replayer) _view.Indicator().SetSettingButtonVisible(false);
    // Starting a placer may add another: walk a copy.
    const std::vector<std::shared_ptr<PieceAction>> placers = _piecePlacers;
    for (const auto& placer : placers)
        if (placer && !placer->IsStarted()) placer->Start();
    const auto& ability = CurrentMatch::Ability();
    // One rainbow placer is made for each clear; the ability only adds to it, with 0 when there
    // are no abilities.
    auto rainbow = PlacerExtensions::CreatePlacerRainbow(*this, OriginPositionTypes::Step, PlayerSides::MySide,
                                                         AreaModes::All,
                                                         ability ? ability->Attack_AdditionalRainbowBonus : 0,
                                                         Tessil::String());
    if (rainbow && !rainbow->IsStarted()) rainbow->Start();
    RemoveAllClosedArea();
    // The Win phase goes along with the state, so the falling pieces lead into the bonus play and
    // not into another normal step.
    GotoState(BoardActionStates::MoveDown, BoardActionPhase::Win, 0.0f);
    if (IBoardEnvironment* env = _services.Environment) env->DoControllerEvent(Functions::GuiTypes::LevelCleared);
}

// One bonus step per call, 0.2 s apart; then the energy pieces are blasted.
void TazenBoard::DoState_WinCreateBonus() {
    // Steps are not taken from _stepRest here; _stepBonus counts up towards it. With 3 steps left,
    // three calls make dishes and the fourth goes on to Win_Blast.
    if (_stepBonus >= _stepRest) {
        GotoState(BoardActionStates::Win_Blast, BoardActionPhase::Win, Duration_CreateBonus_ToBlast);
        return;
    }
    // A tutorial may have barred making dishes, and the bonus consists of them, so the bar is
    // lifted first.
    _tutorialDisableMakeDish = false;
    auto mode = CurrentMatch::Mode();
    auto battle = Model::BattleConfig::Default();
    // The step's score is a share of the three-star score: 30000 at a rate of 0.02 gives 600. Two
    // line dishes then carry 1200 together, two cross dishes 600. Without a mode or config it is
    // 0.
    const float scoreAdd =
        static_cast<float>(mode ? mode->GetStarScore(3) : 0) * (battle ? battle->StepBonusScoreRate : 0.0f);
    const auto& ability = CurrentMatch::Ability();
    const bool twice = ability && ability->Attack_DoubleBonus;
    const DishTypes dish = ability && ability->Attack_CrossDishBonus ? DishTypes::Cross : DishTypes::Line;
    auto make = [this, dish](float score) {
        auto placer = PlacerExtensions::CreatePlacerDish(*this, OriginPositionTypes::Step, PlayerSides::MySide,
                                                         AreaModes::All, dish, Tessil::String(), Tessil::String(),
                                                         score);
        if (placer && !placer->IsStarted()) placer->Start();
    };
    make(scoreAdd);
    // Two cross dishes carry the step's score once; two line dishes each.
    if (twice) make(dish == DishTypes::Cross ? 0.0f : scoreAdd);
    ++_stepBonus;
    UpdateBasicUI();
    GotoState(BoardActionStates::Win_CreateBonus, BoardActionPhase::Win, Duration_CreateBonus_Each);
}

void TazenBoard::DoState_WinBlast() {
    // One draw of the board's generator over the whole main layer, column by column.
    TazenPiece* piece = LayerMain().GetRandomPiece([](TazenPiece& p) { return p.IsEnergyPiece(); });
    // Each call blasts one energy piece and hands the board back to ActionInit. When none is left
    // on the main layer, the final check follows.
    if (!piece) {
        GotoState(BoardActionStates::Win_CheckFinal, Duration_WinBlast_CheckFinal);
        return;
    }
    // Rainbows have their own queue and do not go through the ordinary pop.
    if (piece->IsRainbow()) QueueRainbow(piece, Tessil::String(), BlastOptions::None);
    else PopPiece(piece, PopIntent::Normal, PopSiblingMode::ByPiece);
    GotoState(BoardActionStates::ActionInit, 0.0f);
    DoMainDownUpLayerAction([this](TazenPiece& p) { p.Send_OnNextStep(*this); });
}

// Turns the energy of full pets into bonus dishes and decides the final result once nothing more
// can be spent. Any new dish, or an unused step, sends the board round through creating bonuses
// and blasting again, after which this check is repeated.
void TazenBoard::DoState_WinCheckFinal() {
    IBoardEnvironment* env = _services.Environment;
    int32_t count = 0;
    if (TazenPetList* my = MyPetList()) {
        // Moving a pet out changes the row: walk a copy.
        const std::vector<std::shared_ptr<TazenPet>> pets = my->InBoardPets();
        for (const auto& pet : pets) {
            if (!pet || !pet->IsEnergyMax()) continue;
            if (pet->EnergyRest > 0) my->DecreaseEnergyBall(pet->EnergyRest);
            pet->CoolDownEnergy();
            // This count lets the rounds come to an end: a pet refilled by the blasts pays out
            // again until its bonus times fall below 1, then its skill is disabled and its view
            // moves out.
            pet->DecreaseBonusTimes();
            if (pet->BonusTimes < 1) pet->SetSkillDisabled(true);
            // Starts from the pet's own position and carries a score of 0, unlike the step dishes,
            // which bring a share of the star score.
            auto placer = PlacerExtensions::CreatePlacerDish(*this, pet->PositionType, PlayerSides::MySide,
                                                             AreaModes::All, DishTypes::Cross, Tessil::String(),
                                                             Tessil::String(), 0.0f);
            if (placer && !placer->IsStarted()) placer->Start();
            ++count;
            if (pet->BonusTimes < 1)
                if (auto view = pet->PetView.lock()) view->MoveOut(0.2f);
        }
    }
    // Win_CreateBonus is also right when only pet dishes were made: with no bonus steps left it
    // passes straight on to Win_Blast.
    if (count > 0 || _stepRest - _stepBonus > 0) {
        GotoState(BoardActionStates::Win_CreateBonus, 0.0f);
        return;
    }
    // Reaching the goal is not enough by itself; the score must also pass. Without a level goal
    // the result is a loss, unless the tutorial forbids the end.
    if (_levelGoal && _levelGoal->CheckScoreWin()) {
        _gameResult = GameResults::Win;
        GotoState(BoardActionStates::Win_Final, Duration_WinBlast_ToFinal);
        return;
    }
    if (env) env->DoControllerEvent(Functions::GuiTypes::LevelStepZero);
    if (_tutorialDisableLevelClear) {
        // Nothing is left to do and the tutorial forbids the end: tell the
        // script once and wait, rather than repeating the check every frame.
        GotoState(BoardActionStates::Idle, 0.0f);
        return;
    }
    _gameResult = GameResults::Lose;
    GotoState(BoardActionStates::Lose_Final, Duration_Check_Lose);
}

void TazenBoard::DoState_WinFinal() {
    // As on the losing side, the state is left first so that the closing work runs once.
    GotoState(BoardActionStates::Idle, 0.0f);
    if (TazenPetList* my = MyPetList()) my->AniFakeMoveOutAllPets();
    // The battle no longer needs play time, and with the phase at None no further requests are
    // sent.
    _challengePhase = ChallengePhase::None;
    HandleWinFinal();
}

void TazenBoard::HandleWinFinal() {
    // Set here as well as in the states before, so the board stays closed to the player whichever
    // way this is called.
    _canUserMoveInternal = false;
    _view.HandleWinFinal();
}

void TazenBoard::HandleLoseFinal() {
    _canUserMoveInternal = false;
    _view.HandleLoseFinal();
}

}  // namespace Varnik::Game
