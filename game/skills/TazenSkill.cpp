/*
 * Takes a pet skill from idle through its cast and back. CastSkill reseeds the random source, lets
 * the subclass hook act and then goes by the status: success stays casting until something
 * finishes it, a refusal returns to idle, and a cast that found nothing to do queues its own
 * finish. SkillStarted is always reported before SkillFinished, even when the hook finishes the
 * cast itself. Finishes meant for later carry the number of their cast, so an old one cannot end a
 * newer cast.
 */
#include "game/skills/TazenSkill.h"

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/QueuedAction.h"
#include "game/board/BoardParts.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/SkillExtensions.h"

namespace Varnik::Game {

TazenSkill::TazenSkill() = default;

TazenSkill::~TazenSkill() = default;

TazenSkill::SkillStatusCode TazenSkill::OnCheckSkill(IBoardParts&) { return SkillStatusCode::Success; }
void TazenSkill::OnShowSkillAiming(IBoardParts&) {}
void TazenSkill::OnHideSkillAiming(IBoardParts&) {}
TazenSkill::SkillStatusCode TazenSkill::OnDoSkill(IBoardParts&) { return SkillStatusCode::None; }
void TazenSkill::OnUpdateSkillCasting(IBoardParts&) {}

void TazenSkill::Initialize(std::shared_ptr<Model::PlayerPetItem> petItem, PlayerSides side,
                            Model::SkillOpenAreaMode skillAreaMode, int32_t skillValue, int32_t skillPower) {
    PetItem = std::move(petItem);
    Info = PetItem ? PetItem->GetPetObject() : nullptr;
    Side = side;
    SkillAreaMode = skillAreaMode;
    SkillValue = skillValue;
    SkillPower = skillPower;
    // The lookup reads Info and Side, so both must be set before it. OnInitialize runs last so
    // that a subclass finds every field filled.
    EffectActor = GetEffectActorInfo();
    if (EffectActor) MainEmitter = EffectActor->Main;
    OnInitialize();
}

std::shared_ptr<Model::EffectActorInfo> TazenSkill::GetEffectActorInfo() const {
    if (!Info) return nullptr;
    return Side == PlayerSides::DefenderSide ? Info->GetDefendEffectActorObject() : Info->GetAttackEffectActorObject();
}

// Caps the caller's limit by the virtual count: a limit of 8 with a skill value of 5 gives 5 in
// the base class.
int32_t TazenSkill::GetPieceCountMax(int32_t max) const { return std::min(max, GetPieceCountMax()); }

float TazenSkill::Duration() const noexcept { return MainEmitter ? MainEmitter->LifeSpan : 0.75f; }
float TazenSkill::CurvePower() const noexcept { return MainEmitter ? MainEmitter->CurvePower : 3.0f; }
float TazenSkill::DelayTimeSpan() const noexcept { return MainEmitter ? MainEmitter->DelayTimeSpan : 0.0f; }

// Only the skill of the pet's own side is looked at: a pet that attacks with CreateBuff still uses
// a step as defender if its defend skill is another kind. Without a card or definition the answer
// is true.
bool TazenSkill::ConsumeOneStep() const {
    auto info = PetItem ? PetItem->GetPetObject() : nullptr;
    if (!info) return true;
    if (Side == PlayerSides::DefenderSide)
        return info->DefendSkill != Model::DefendSkillTypes::CreateBuff &&
               info->DefendSkill != Model::DefendSkillTypes::CreateWeapon;
    return info->AttackSkill != Model::AttackSkillTypes::CreateBuff &&
           info->AttackSkill != Model::AttackSkillTypes::CreateWeapon;
}

TazenSkill::SkillStatusCode TazenSkill::CheckSkill(IBoardParts* board) {
    if (!board) throw Tessil::ArgumentNullException("board");
    // Answers before reseeding, because a new seed in mid-cast would restart the draws of the cast
    // under way.
    if (_state == TazenSkillState::Casting) return SkillStatusCode::SkillCasting;
    ResetRandom();
    return OnCheckSkill(*board);
}

void TazenSkill::ShowSkillAiming(IBoardParts* board) {
    if (!board) throw Tessil::ArgumentNullException("board");
    auto& view = board->BoardView();
    // Old marks go first and the stick's actions are undone next, so the hook aims at the board as
    // the cast will find it.
    view.ClearSkillAiming();
    if (RequireUndoStickAction())
        if (auto* stick = view.StickMain()) stick->UndoStickActions();
    ResetRandom();
    OnShowSkillAiming(*board);
    if (Side == PlayerSides::MySide) view.HideUnaimedFoodsAndObstacles();
}

void TazenSkill::HideSkillAiming(IBoardParts* board) {
    if (!board) throw Tessil::ArgumentNullException("board");
    OnHideSkillAiming(*board);
}

TazenSkill::SkillStatusCode TazenSkill::CastSkill(IBoardParts* board) {
    if (!board) throw Tessil::ArgumentNullException("board");
    if (_state == TazenSkillState::Casting) return SkillStatusCode::SkillCasting;
    if (RequireUndoStickAction())
        if (auto* stick = board->StickMain()) stick->UndoStickActions();
    // Raised before the hook runs, so a DelayFinishSkill called inside it takes the new number.
    // During cast 3, a timer left over from cast 2 no longer matches and does nothing.
    const uint64_t generation = ++_castGeneration;
    // This state tells FinishSkill that the start has not been reported yet, in case the hook
    // finishes the cast itself.
    _state = TazenSkillState::CastInitialize;
    ResetRandom();
    const SkillStatusCode status = OnDoSkill(*board);
    if (status == SkillStatusCode::Success) {
        // If the hook has already finished the cast the state is None, and StartSkill then reports
        // no second start.
        StartSkill(*board);
        return status;
    }
    if (!SkillExtensions::CanSkillCast(status)) {
        // A refusal: the pet keeps its energy and nobody hears of it. A cast
        // that already finished itself inside the hook stays finished.
        _state = TazenSkillState::None;
        return status;
    }
    StartSkill(*board);
    // Found nothing to do, yet counts as cast: it ends on the next drain of
    // the main-thread queue, never inside this call.
    Tessil::QueuedAction::Do(FinishFor(generation));
    return status;
}

void TazenSkill::StartSkill(IBoardParts& board) {
    if (_state == TazenSkillState::CastInitialize) {
        _state = TazenSkillState::Casting;
        SkillStarted.Invoke();
    }
    // Only for skills that leave the stick's actions standing; for the others they were undone
    // before the hook ran.
    if (!RequireUndoStickAction() && AutoMatchPopStick())
        if (auto* stick = board.StickMain()) stick->UnsafeMatchPop();
}

void TazenSkill::UpdateSkillCasting(IBoardParts* board) {
    if (!board) throw Tessil::ArgumentNullException("board");
    if (_state == TazenSkillState::Casting) OnUpdateSkillCasting(*board);
}

void TazenSkill::FinishSkill() {
    if (_state == TazenSkillState::CastInitialize) {
        _state = TazenSkillState::Casting;
        SkillStarted.Invoke();
    }
    // A second finish ends here, so listeners hear of each cast's end once.
    if (_state == TazenSkillState::None) return;
    // The state is cleared before the listeners run. One that casts again from SkillFinished is
    // then not refused, and its new state is not overwritten afterwards.
    _state = TazenSkillState::None;
    SkillFinished.Invoke();
}

std::function<void()> TazenSkill::FinishFor(uint64_t generation) {
    return [this, generation, alive = std::weak_ptr<const bool>(_alive)] {
        // The life test must come first: the generation is a member, and reading it after the
        // skill is gone would touch freed memory.
        if (alive.expired() || generation != _castGeneration) return;
        FinishSkill();
    };
}

void TazenSkill::DelayFinishSkill(IBoardParts& board, float duration) {
    PopperExtension::CreatePopperTimer(board, PositionType, Side, duration, FinishFor(_castGeneration));
}

EffectHandle TazenSkill::CreateEffect(IBoardParts& board) {
    return CreateEffect(board.Effects(), board.BoardView().GetEffectTypes());
}

EffectHandle TazenSkill::CreateEffect(IEffectActors& effects, const EffectTypes& types) {
    EffectHandle effect;
    if (Info && !Info->AttackEffectActor.IsNullOrEmpty())
        effect = effects.CreateProjectileAtOriginPosition(Info->AttackEffectActor, FocusPosition(), Side, true);
    // Reached both when the definition names no attack actor and when the projectile could not be
    // made.
    if (!effect)
        effect = effects.CreateImageEffectAtOriginPosition(Tessil::String(types.StandardEffectType), FocusPosition(),
                                                           Side, 2);
    return effect;
}

EffectHandle TazenSkill::CreateDishShape(IBoardParts& board, Infos::DishTypes dishType) {
    return CreateDishShape(board.Effects(), board.BoardView().GetEffectTypes(), dishType);
}

EffectHandle TazenSkill::CreateDishShape(IEffectActors& effects, const EffectTypes& types, Infos::DishTypes dishType) {
    const std::string* type = nullptr;
    switch (dishType) {
        case Infos::DishTypes::Horizontal: type = &types.DishHorizontalType; break;
        case Infos::DishTypes::Vertical: type = &types.DishVerticalType; break;
        case Infos::DishTypes::Cross:
        // Cross and Around share one picture; a dish type without a case gives no effect.
        case Infos::DishTypes::Around: type = &types.DishAroundType; break;
        default: return nullptr;
    }
    return effects.CreateImageEffect(Tessil::String(*type), 2, -1);
}

}  // namespace Varnik::Game
