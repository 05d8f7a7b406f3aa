/*
 * Runs the life of one board piece: set-up turns its definition into a list of logics, board
 * events are passed to those logics in order, and state changes are mirrored to a weakly held
 * view. InitializePieceInfo must come first, since the logics, hit points and attack are filled
 * there. Waiting is done on the attached scheduler, not on the view, so a pop or a move completes
 * even when the view has gone. A piece ends once, through Destroy or a scheduled End, and flags
 * keep either path from repeating. The questions at the bottom combine the definition with wrap,
 * dish and floating state.
 */
#include "game/pieces/TazenPiece.h"

#include <optional>
#include <utility>

#include "config/GameConfigInfo.h"
#include "config/LevelInfo.h"
#include "config/PieceGroup.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Format.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/DrawLedger.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/LookDurations.h"
#include "game/board/contracts/Views.h"
#include "game/skills/GamePlayAbility.h"
#include "model/registry/LevelResults.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Game {

using namespace PieceLogic;
using Infos::GameConfigInfo;

namespace {
// Two empty keys do not count as equal; otherwise an unset key in the configuration would match a
// piece that has no such key itself.
bool SameKey(const Tessil::String& a, const Tessil::String& b) { return !a.IsNullOrEmpty() && a == b; }
}  // namespace

// Only a null override falls back to the piece's own type. With neither a piece nor an override
// the type stays null.
PieceRef::PieceRef(TazenPiece* piece, DishTypes compondDishType, LayerId layer, int32_t u, int32_t v, int32_t power,
                   const Tessil::String& overrideTypeId)
    : Piece(piece), CompondDishType(compondDishType), Layer(layer), U(u), V(v), Power(power),
      OverrideTypeId(overrideTypeId.IsNull() && piece ? piece->TypeId() : overrideTypeId) {}

// Starting from the empty definition gives the getters, which read _info unchecked, something to
// read before InitializePieceInfo.
TazenPiece::TazenPiece(int32_t id, std::weak_ptr<IPieceView> view)
    : _id(id), _view(std::move(view)), _info(PieceInfo::Empty()) {
    if (_view.expired()) throw Tessil::ArgumentNullException("view");
}

TazenPiece::~TazenPiece() {
    // Scheduled completions capture this piece as a raw pointer, so they must be dropped before
    // its memory goes. The view got the same raw pointer in InitializePiece and is told to forget
    // it. OnDestroy is not sent from here.
    if (_scheduler) _scheduler->Kill(this, false);
    if (auto view = _view.lock()) view->ForgetPiece(this);
}

// The pointers stay owned by the piece and are valid only while it lives. The vector is a copy, so
// a logic attached later does not appear in it.
std::vector<TazenPieceLogic*> TazenPiece::Logics() const {
    std::vector<TazenPieceLogic*> out;
    out.reserve(_logics.size());
    for (const auto& l : _logics) out.push_back(l.get());
    return out;
}

// Logics are only ever appended, so the count at the start is a snapshot: a
// hook may destroy the piece or attach a logic, which hears the next event.
template <class... A, class... B>
void TazenPiece::Dispatch(void (TazenPieceLogic::*hook)(A...), B&&... args) {
    // Indexing, not iterators, because AddLogic inside a hook can reallocate the vector. The
    // arguments are passed on as lvalues so that one logic cannot move them away from the next.
    const std::size_t count = _logics.size();
    for (std::size_t i = 0; i < count; ++i) (_logics[i].get()->*hook)(args...);
}

// All checks come before the first change, so a failed call leaves the piece as it was. The order
// in which logics are attached here is the order in which they hear every later event.
void TazenPiece::InitializePieceInfo(std::shared_ptr<PieceInfo> info) {
    auto view = _view.lock();
    if (!view) throw Tessil::NullReferenceException(std::string());
    if (!info) throw Tessil::ArgumentNullException("info");
    if (_init) throw Tessil::InvalidOperationException(std::string());
    _init = true;
    _info = std::move(info);
    view->InitializePiece(this);
    PieceSide = _info->DefaultSide;

    const PieceInfo& d = *_info;
    // Asked once, with the wrap and operating state of this moment; a later wrap neither adds nor
    // removes the logic.
    if (CanPutInStick()) AddLogic<PieceLogic_PutInStick>();
    if (IsFood()) {
        AddLogic<PieceLogic_Food>();
        // Food carries the floating logic without switching it on; MakeCompondDish looks it up and
        // does that when the food becomes a dish.
        AddLogic<PieceLogic_SelfFloating>();
    }
    if (IsSpawnPoint()) AddLogic<PieceLogic_Spawn>();
    if (d.DoSwapAction) AddLogic<PieceLogic_Swap>();
    if (d.DoDeliverAction) AddLogic<PieceLogic_Deliver>();
    if (d.PopByHeat || !d.PopByHeatReplacement.IsNullOrEmpty()) AddLogic<PieceLogic_PopByHeat>();
    if (d.IsSpring) AddLogic<PieceLogic_Spring>();
    if (d.RandomFan) AddLogic<PieceLogic_RandomFan>();
    if (d.CloneMode != Infos::PieceCloneModes::None) AddLogic<PieceLogic_Clone>();
    if (d.FoodFreeze) AddLogic<PieceLogic_FoodFreeze>();
    if (d.IsPlant) AddLogic<PieceLogic_Plant>();
    if (d.DishType != DishTypes::None) AddLogic<PieceLogic_EmptyDish>();
    // A rainbow piece gets the floating logic only in a mode with floating dishes, and there it is
    // switched on at once.
    if (IsRainbow()) {
        auto mode = CurrentMatch::Mode();
        if (mode && mode->DishFloating()) AddLogic<PieceLogic_SelfFloating>().SetSelfFloating();
    }

    switch (d.SpecialType) {
        case SpecialPieceType::RainBow: AddLogic<PieceLogic_Rainbow>(); break;
        case SpecialPieceType::Stake: AddLogic<PieceLogic_Stake>(); break;
        case SpecialPieceType::Bubble: AddLogic<PieceLogic_Bubble>(); break;
        case SpecialPieceType::Water: AddLogic<PieceLogic_Water>(); break;
        case SpecialPieceType::BombBubble: AddLogic<PieceLogic_BombBubble>(); break;
        // A movable bomb is built from two behaviours, the bomb bubble first, so that one hears
        // each event before the hot stone.
        case SpecialPieceType::MovableBomb:
            AddLogic<PieceLogic_BombBubble>();
            AddLogic<PieceLogic_StoneHot>();
            break;
        case SpecialPieceType::FloatButton:
            AddLogic<PieceLogic_FloatButton>();
            view->AddFloatingParticle();
            break;
        case SpecialPieceType::PlaceButton: AddLogic<PieceLogic_PlaceButton>(); break;
        case SpecialPieceType::DeliverButton: AddLogic<PieceLogic_DeliverButton>(); break;
        case SpecialPieceType::DirectionChain: AddLogic<PieceLogic_Direction>(); break;
        case SpecialPieceType::RotationButton: AddLogic<PieceLogic_RotationButton>(); break;
        case SpecialPieceType::SmallButton: AddLogic<PieceLogic_SmallButton>(); break;
        case SpecialPieceType::StoneHot: AddLogic<PieceLogic_StoneHot>(); break;
        case SpecialPieceType::TianGou: AddLogic<PieceLogic_BossTianGou>(); break;
        case SpecialPieceType::Crystal: AddLogic<PieceLogic_Crystal>(); break;
        case SpecialPieceType::Seedling: AddLogic<PieceLogic_Seedling>(); break;
        case SpecialPieceType::LightTower: AddLogic<PieceLogic_LightTower>(); break;
        default: break;  // the rest, and values beyond the known types, attach nothing
    }

    if (d.StepLife > 0) AddLogic<PieceLogic_StepLife>();

    // A boss without a maximum still starts with 1 hit point. Other pieces without one stay at 0,
    // which sends Upgrade down its replacement path.
    if (d.HpMax > 0) {
        Hp = d.HpMax;
        view->UpdateHp(d.HpMax, d.HpMax > 1);
    } else if (d.IsBoss) {
        Hp = 1;
        view->UpdateHp(1, false);
    }
    Attack = d.Attack;
    ExtraScore = d.ExtraBaseScore;
    // Sent last, so that the logics find side, hit points, attack and extra score already filled
    // in.
    Send_OnPieceInfo();
}

// ---------------------------------------------------------------- events

void TazenPiece::Send_OnPieceInfo() { Dispatch(&TazenPieceLogic::OnPieceInfo); }
void TazenPiece::Send_OnInitialize(IBoardParts& b) { Dispatch(&TazenPieceLogic::OnInitialize, b); }
void TazenPiece::Send_OnPieceAction(IBoardParts& b) { Dispatch(&TazenPieceLogic::OnPieceAction, b); }
void TazenPiece::Send_OnPiecePopped(IBoardParts& b) { Dispatch(&TazenPieceLogic::OnPiecePopped, b); }
void TazenPiece::Send_OnPieceCollect(IBoardParts& b) { Dispatch(&TazenPieceLogic::OnPieceCollect, b); }
void TazenPiece::Send_OnDirectionAction(IBoardParts& b) { Dispatch(&TazenPieceLogic::OnDirectionAction, b); }
void TazenPiece::Send_OnPositionUpdated(IBoardParts& b) { Dispatch(&TazenPieceLogic::OnPositionUpdated, b); }
void TazenPiece::Send_OnSlowTick(IBoardParts& b) { Dispatch(&TazenPieceLogic::OnSlowTick, b); }
void TazenPiece::Send_OnClickInteraction(IBoardParts& b) { Dispatch(&TazenPieceLogic::OnClickInteraction, b); }
void TazenPiece::Send_OnNextStep(IBoardParts& b) { Dispatch(&TazenPieceLogic::OnNextStep, b); }
void TazenPiece::Send_OnNewStep(IBoardParts& b) {
    // Woken through SetWrap, so the view changes too, and before the dispatch, so the logics see
    // the piece unwrapped in OnNewStep.
    if (WrapType == PieceWrapType::SleepOneStep) SetWrap(PieceWrapType::None);
    Dispatch(&TazenPieceLogic::OnNewStep, b);
}
void TazenPiece::Send_OnUndoBoard(IBoardParts& b) { Dispatch(&TazenPieceLogic::OnUndoBoard, b); }
void TazenPiece::Send_OnReduceHp(IBoardParts& b) { Dispatch(&TazenPieceLogic::OnReduceHp, b); }
void TazenPiece::Send_DirectionMove(IBoardParts& b) { Dispatch(&TazenPieceLogic::DirectionMove, b); }
void TazenPiece::Send_DirectionIndicate() { Dispatch(&TazenPieceLogic::DirectionIndicate); }
void TazenPiece::Send_OnDestroy() {
    if (_destroyTold) return;
    // Set before the dispatch: a hook that destroys the piece again comes back here and returns
    // instead of recursing.
    _destroyTold = true;
    Dispatch(&TazenPieceLogic::OnDestroy);
}

// ---------------------------------------------------------------- position and life

void TazenPiece::UpdatePosition(IBoardParts& board, LayerId layer, int32_t u, int32_t v) {
    // Records the cell only; putting the piece into the layer is the caller's part. The fields are
    // written before the event because the logics may read them.
    _layerId = layer;
    _u = u;
    _v = v;
    _jumping = false;
    Send_OnPositionUpdated(board);
}

void TazenPiece::Pickup(IBoardParts& board) {
    BoardLayer* layer = board.GetLayer(_layerId);
    // The cell is cleared only if it still holds this piece, so a piece that has since taken the
    // place is not removed.
    if (layer && layer->GetPiece(_u, _v) == this) layer->PickPiece(_u, _v);
}

// Pickup needs the old layer and cell, so it runs before they are reset. The logics then hear
// OnDestroy with Popped set and IsInBoard false.
void TazenPiece::Destroy(IBoardParts& board) {
    Pickup(board);
    Popped = true;
    _layerId = LayerId::None;
    _u = _v = -1;
    Destroy();
}

void TazenPiece::Destroy() {
    // The logics are told while the view still exists. If a hook calls Destroy again, the inner
    // call skips the dispatch and ends the piece, and the outer call then stops at the _ended
    // check, so the view is destroyed once.
    Send_OnDestroy();
    if (_ended) return;
    _ended = true;
    if (_scheduler) _scheduler->Kill(this, false);
    if (auto view = _view.lock()) view->Destroy();
}

// A pop's end: as Destroy, with the logics told after the view has gone.
void TazenPiece::End() {
    // Layer and cell are left untouched, unlike in Destroy with a board, so whoever starts a pop
    // has to take the piece off its cell.
    if (_ended) return;
    _ended = true;
    if (_scheduler) _scheduler->Kill(this, false);
    if (auto view = _view.lock()) view->Destroy();
    Send_OnDestroy();
}

void TazenPiece::ScheduleEnd(float seconds, CompletionRule rule) {
    // The first pop decides the time. A second one, even with a longer delay, does not move the
    // end. The scheduler must be attached before a pop, as the end comes only through it.
    if (_endScheduled || _ended) return;
    _endScheduled = true;
    if (_scheduler) _scheduler->After(seconds, this, [this] { End(); }, rule);
}

// ---------------------------------------------------------------- the view's animations

void TazenPiece::KillMoves() {
    if (auto view = _view.lock()) view->KillMoves();
    // Completions already scheduled are not removed but outdated: one made at count 3 finds 4
    // after this line and does not call back.
    ++_moves;
}

// A new move does not raise the count, so an earlier move's completion still comes unless
// KillMoves is called in between.
void TazenPiece::MoveTo(Vector3 target, Ease easeX, Ease easeY, float duration, float delay, Callback onComplete) {
    if (auto view = _view.lock()) view->MoveTo(target, easeX, easeY, duration, delay);
    if (!onComplete || _ended || !_scheduler) return;
    // Negative times count as zero here, while the view gets them unchanged: delay -1 and duration
    // 0.3 wait 0.3.
    const float wait = (delay > 0.0f ? delay : 0.0f) + (duration > 0.0f ? duration : 0.0f);
    _scheduler->After(wait, this, [this, moves = _moves, cb = std::move(onComplete)] {
        if (moves == _moves) cb();
    });
}

// The end is scheduled from the pop style's known duration, whether or not a view was there to
// play it.
void TazenPiece::DoPopAndEnd(IBoardView& board) {
    if (auto view = _view.lock()) view->DoPop(board, true);
    ScheduleEnd(LookDurations::PopStyleDuration(PopStyle()), CompletionRule::Tween);
}

void TazenPiece::GravityPopAndEnd(IBoardView& board) {
    if (auto view = _view.lock()) view->GravityPop(board, true);
    ScheduleEnd(LookDurations::GravityFall, CompletionRule::Updater);
}

void TazenPiece::ScaleInPopAndEnd(IBoardView& board, float delay) {
    if (auto view = _view.lock()) view->ScaleInPop(board, true, delay);
    // The delay is part of the lifetime: with 0.2 the piece ends 0.2 after the plain scale-in
    // time. A negative delay adds nothing.
    ScheduleEnd((delay > 0 ? delay : 0.0f) + LookDurations::ScaleInPop, CompletionRule::Tween);
}

void TazenPiece::ScaleBeforeCollect(Callback callback) {
    if (auto view = _view.lock()) view->ScaleBeforeCollect();
    if (_ended || !_scheduler) return;
    // Not tied to the move count, so KillMoves does not stop this callback; the end of the piece
    // does.
    _scheduler->After(LookDurations::ScaleBeforeCollect, this, [cb = std::move(callback)] {
        if (cb) cb();
    });
}

// ---------------------------------------------------------------- hit points

void TazenPiece::SetHp(int32_t value) {
    Hp = value;
    // The flag is true only above 1, as in set-up; ReduceHp and Upgrade pass true whatever the
    // value.
    if (auto view = _view.lock()) view->UpdateHp(value, value > 1);
}

void TazenPiece::ReduceHp(IBoardParts& board, int32_t value) {
    auto view = _view.lock();
    // An invincible piece loses nothing and shows no number, yet the hit effect plays and the
    // logics still hear OnReduceHp.
    if (_info->Invincible) {
        if (view) view->HitEffect();
        Send_OnReduceHp(board);
        return;
    }
    Hp -= value;
    // The full hit is added up, not the part that was left: a hit of 5 on 2 hit points leaves 0
    // and shows 5. Reaching 0 does not destroy the piece here; the logics learn of it through
    // OnReduceHp below.
    _hpReduce += value;
    if (Hp < 0) Hp = 0;
    if (view) {
        view->UpdateHp(Hp, true);
        view->HitEffect();
    }
    Send_OnReduceHp(board);
    ShowReduceHpLater(board);
}

// The cell is captured at the time of the hit, because the piece may be destroyed before the
// action runs and its own coordinates are then -1.
void TazenPiece::ShowReduceHpLater(IBoardParts& board) {
    // The board owns its pieces, so while the board lives this piece does.
    Tessil::QueuedAction::Do(board.Liveness().Guard([this, &board, u = _u, v = _v] {
        // Hits made before the queue runs are shown as one number. After hits of 2 and 3 two
        // actions wait: the first shows 5 and clears the sum, the second finds 0 and returns.
        if (_hpReduce < 1) return;
        const int32_t amount = _hpReduce;
        _hpReduce = 0;
        board.BoardView().CreateReduceHpPop(u, v, amount);
    }));
}

// With hit points left the piece just gains more. Without, it is replaced by another piece of its
// group; none of its play state is copied, and callers must read the new piece from the cell.
void TazenPiece::Upgrade(IBoardParts& board, int32_t value) {
    if (Hp >= 1) {
        Hp += value;
        if (auto view = _view.lock()) {
            view->UpdateHp(Hp, true);
            view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
        }
        return;
    }
    const auto& group = _info->Group();
    if (!group || !IsInBoard()) return;
    // Counted from the present stack: a piece with stack number 2 upgraded by 1 asks the group for
    // 3.
    const Tessil::String key = group->GetPieceKeyMinMax(value + _info->StackNum());
    if (key.IsNullOrEmpty()) return;
    BoardLayer* layer = board.GetLayer(_layerId);
    if (!layer) return;
    // Created before the old piece is touched, so when creation fails the old one stays in its
    // cell.
    TazenPiece* next = board.CreatePiece(key);
    if (!next) return;
    // Destroy resets the coordinates to -1, so they are saved for placing the new piece. The layer
    // was looked up earlier for the same reason.
    const int32_t u = _u, v = _v;
    Pickup(board);
    Destroy(board);
    layer->SetPiece(u, v, next, false, Ease::OutBack, 0.0f, 0.0f, false, nullptr);
    if (auto view = next->PieceView()) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
}

// ---------------------------------------------------------------- appearance and state

void TazenPiece::SetWrap(PieceWrapType wrap) {
    if (wrap == WrapType) return;
    // The view is given both wraps, as the field already holds the new one when it is called. The
    // logics are not told of a change.
    const PieceWrapType old = WrapType;
    WrapType = wrap;
    if (auto view = _view.lock()) view->SetWrap(wrap, old);
}

void TazenPiece::MakePowerPiece() {
    IsPowerPiece = true;
    if (auto view = _view.lock()) view->MakePowerPiece();
}

void TazenPiece::MakeRainbowPiece() {
    auto config = GameConfigInfo::Default();
    auto rainbow = config ? config->RainbowPiece_Object() : nullptr;
    if (!rainbow) {
        // Without a definition the piece would be nothing at all; it stays what it was.
        Tessil::Logs::LogWarning(Tessil::Fmt::FormatSafe("{0} 没有配置彩虹棋子", ToString()));
        return;
    }
    // Only the definition is exchanged. The logics from set-up, the hit points and the attack
    // stay, and no event is sent; getters that read the definition answer as rainbow from here on.
    _info = std::move(rainbow);
    IsPowerPiece = false;
    if (auto view = _view.lock()) view->MakeRainbowPiece();
}

void TazenPiece::MakeCompondDish(IBoardParts& board, DishTypes dishType, bool combineEffect) {
    // Line is never stored, since it becomes Horizontal or Vertical, so asking for Line again
    // always draws again and may turn the dish. None passes this check on a dish but changes
    // nothing below; UnmakeCompondDishPiece is the way back.
    if (dishType == _compondDishTypes) return;
    switch (dishType) {
        case DishTypes::Line: MakeCompondDish_Random(board); break;
        case DishTypes::Horizontal: MakeCompondDish_Hori(); break;
        case DishTypes::Vertical: MakeCompondDish_Vert(); break;
        case DishTypes::Cross: MakeCompondDish_Cross(); break;
        case DishTypes::Around: MakeCompondDish_Around(); break;
        default: break;
    }
    // Floating starts only while the game has no result yet, and only for food, which received the
    // floating logic at set-up.
    if (board.GameResult() == GameResults::None && dishType != DishTypes::None && IsFood()) {
        auto config = GameConfigInfo::Default();
        const auto& ability = CurrentMatch::Ability();
        const bool allowed = (config && config->OptionDishFoodFloating) || (ability && ability->Attack_DishFoodFloating);
        auto mode = CurrentMatch::Mode();
        // Both sides must agree: the option or the ability permits it, and the mode has floating
        // dishes.
        if (allowed && mode && mode->DishFloating()) {
            if (auto* floating = GetLogic<PieceLogic_SelfFloating>()) floating->SetSelfFloating();
        }
    }
    if (combineEffect) {
        auto view = _view.lock();
        if (!view) return;
        // Chosen by the requested type, so Line is listed although the piece by now holds one of
        // the two directions.
        switch (dishType) {
            case DishTypes::Line:
            case DishTypes::Horizontal:
            case DishTypes::Vertical: view->StartEffectActor(Tessil::String(Data::EffectActorKeys::CombineDishLine)); break;
            case DishTypes::Cross:
            case DishTypes::Around: view->StartEffectActor(Tessil::String(Data::EffectActorKeys::CombineDishCross)); break;
            default: break;
        }
    }
}

void TazenPiece::MakeCompondDish_Hori() {
    _compondDishTypes = DishTypes::Horizontal;
    if (auto view = _view.lock()) view->MakeCompondDish_Hori();
}
void TazenPiece::MakeCompondDish_Vert() {
    _compondDishTypes = DishTypes::Vertical;
    if (auto view = _view.lock()) view->MakeCompondDish_Vert();
}
void TazenPiece::MakeCompondDish_Cross() {
    _compondDishTypes = DishTypes::Cross;
    if (auto view = _view.lock()) view->MakeCompondDish_Cross();
}
void TazenPiece::MakeCompondDish_Around() {
    _compondDishTypes = DishTypes::Around;
    if (auto view = _view.lock()) view->MakeCompondDish_Around();
}

void TazenPiece::MakeCompondDish_Random(IBoardParts& board) {
    int32_t r;
    {
        // The inner block ends the ledger scope right after the draw, so that nothing later is
        // recorded under this name.
        std::optional<DrawLedger::Scope> scope;
        if (board.LedgerOrNone()) scope.emplace(*board.LedgerOrNone(), "TazenPiece.MakeCompondDish_Random");
        // The upper bound is exclusive: 1 or 2. Exactly one draw is made; another would shift
        // every later result of the board's seeded generator.
        r = board.Random().Range(1, 3);
    }
    if (r == 1) {
        MakeCompondDish_Hori();
    } else {
        MakeCompondDish_Vert();
    }
}

void TazenPiece::UnmakeCompondDishPiece() {
    _compondDishTypes = DishTypes::None;
    if (auto view = _view.lock()) view->UnmakeCompondDishPiece();
}

void TazenPiece::StartFloating() {
    // Repeated calls do not restart the view's effect. While the flag is set the piece can count
    // as an attacker and, in an unlocked cell, takes clicks.
    if (_isFloating) return;
    _isFloating = true;
    if (auto view = _view.lock()) view->SetFloating(0.5f, 1.0f);
}

void TazenPiece::StopFloating() {
    if (!_isFloating) return;
    _isFloating = false;
    if (auto view = _view.lock()) view->StopFloatingEffect();
}

void TazenPiece::SetSmall(bool small) {
    if (small == _isSmall) return;
    // Besides the look, being small stops CanPopLayerDown.
    _isSmall = small;
    if (auto view = _view.lock()) view->SetSmall(small);
}

// Works for pieces whose definition has no step life too, as the logic is attached on demand.
void TazenPiece::SetStepLife(int32_t value) { GetOrAddLogic<PieceLogic_StepLife>().SetStepLife(value); }

std::string TazenPiece::ToString() const {
    // "Piece[u,v][type]", built directly: every pop names its piece this way.
    const std::string& type = TypeId().str();
    std::string text;
    // The fixed characters take 10, which leaves 14 for both coordinates; longer numbers only cost
    // a growth. A destroyed piece reads "Piece[-1,-1][type]".
    text.reserve(24 + type.size());
    text += "Piece[";
    text += std::to_string(_u);
    text += ',';
    text += std::to_string(_v);
    text += "][";
    text += type;
    text += ']';
    return text;
}

// ---------------------------------------------------------------- properties

Tessil::String TazenPiece::PrimaryTypeId() const {
    Tessil::String primary = _info->PrimaryStackPiece();
    return primary.IsNullOrEmpty() ? _info->Key : primary;
}

namespace {
// The same two wraps as TazenHelper::IsObstacle; a change to one needs the other.
bool IceOrJam(PieceWrapType w) noexcept { return w == PieceWrapType::Ice || w == PieceWrapType::Jam; }
}  // namespace

bool TazenPiece::IsPureFood() const noexcept {
    return _info->IsFood && WrapType == PieceWrapType::None && _compondDishTypes == DishTypes::None;
}
bool TazenPiece::IsAttackableFood() const noexcept {
    // The range works on the raw enum values, so renumbering PieceWrapType changes which wrapped
    // food can be attacked.
    return _info->IsFood && WrapType != PieceWrapType::SleepOneStep && static_cast<int32_t>(WrapType) >= 0 &&
           static_cast<int32_t>(WrapType) <= 4;
}
bool TazenPiece::CanPutInStick() const noexcept {
    return _info->CanPutInStick && (WrapType == PieceWrapType::None || WrapType == PieceWrapType::Light) &&
           !IsOperating;
}
bool TazenPiece::IsSpawnPoint() const noexcept { return _info->SpawnLibrary != Infos::SpawnLibraryType::None; }
bool TazenPiece::IsArea() const noexcept {
    const auto t = _info->SpecialType;
    return t == SpecialPieceType::SwapArea || t == SpecialPieceType::DragArea || t == SpecialPieceType::LineArea;
}
bool TazenPiece::IsEnergyPiece() const noexcept {
    return IsCompondDish() || IsRainbow() || IsPowerPiece || _info->BombType != BombTypes::None;
}
bool TazenPiece::IsStone() const {
    auto config = GameConfigInfo::Default();
    // Compares the primary piece of the stack, so stones of every stack height count, whereas
    // IsBubble wants the exact key.
    return config && SameKey(config->PrimaryStoneKey(), _info->PrimaryStackPiece());
}
bool TazenPiece::IsBubble() const {
    auto config = GameConfigInfo::Default();
    return config && SameKey(config->BubblePiece, _info->Key);
}
bool TazenPiece::IsObstacle() const noexcept { return _info->IsObstacle || IceOrJam(WrapType); }
bool TazenPiece::IsAnyObstacle() const noexcept {
    // Wider than IsObstacle: bosses, garbage and landscape count as well.
    return _info->IsObstacle || _info->IsBoss || IsGarbage() || _info->IsLandscape || IceOrJam(WrapType);
}
bool TazenPiece::IsAttackerPiece() const noexcept {
    // Ice or jam cancels the role: an iced rainbow has energy but is an obstacle, so it is no
    // attacker, while plain floating food is one.
    return (IsEnergyPiece() || _isFloating) && !IsBoss() && !IsObstacle() && !IsGarbage();
}
bool TazenPiece::ShouldRemoveAtBottom() const noexcept {
    return _info->ShouldRemoveAtBottom || WrapType == PieceWrapType::Ice;
}
bool TazenPiece::CanPopLayerDown() const noexcept {
    if (_info->DisablePopLayerDown || _isSmall) return false;
    return IsFood() || IsRainbow() || _info->BombType != BombTypes::None;
}
bool TazenPiece::CanAttack() const noexcept {
    // Even a Light wrap prevents the attack, though it does not keep a piece out of the stick.
    return _info->CanAttack && Attack >= 1 && IsInBoard() && !AttackedThisTurn && WrapType == PieceWrapType::None;
}
bool TazenPiece::IsBlockingStickUp() const {
    // A stake logic registers itself as the dynamic piece when attached, and its answer then
    // replaces the definition's, here and in the four questions below.
    return _dynamicPiece ? _dynamicPiece->IsBlockingStickUp() : _info->IsBlockingStickUp;
}
bool TazenPiece::IsBlockingStickPan() const {
    return _dynamicPiece ? _dynamicPiece->IsBlockingStickPan() : _info->IsBlockingStickPan;
}
bool TazenPiece::IsHolding() const { return _dynamicPiece ? _dynamicPiece->IsHolding() : _info->IsHolding; }
bool TazenPiece::BlockPiece() const { return _dynamicPiece ? _dynamicPiece->BlockPiece() : _info->BlockPiece; }
bool TazenPiece::BlockBlast() const { return _dynamicPiece ? _dynamicPiece->BlockBlast() : _info->BlockBlast; }
bool TazenPiece::StickTouchPop() const noexcept {
    // Sleep is checked first because it overrules even a definition that pops on touch.
    if (WrapType == PieceWrapType::SleepOneStep) return false;
    return _info->StickTouchPop || WrapType == PieceWrapType::Ice;
}
bool TazenPiece::StickTouchPopExactly() const noexcept {
    if (WrapType == PieceWrapType::SleepOneStep) return false;
    return _info->StickTouchPopExactly || WrapType == PieceWrapType::Ice;
}
int32_t TazenPiece::TotalStackCount() const noexcept {
    // Unwrapped food with 0 hit points and stack 1 gives 0 + 1 + 1 + 1 = 3. An iced obstacle with
    // 2 hit points and stack 1 gives 2 + 1 + 2 = 5: ice loses the last point, and only the
    // definition, not the wrap, earns the obstacle's 2.
    int32_t total = Hp + _info->StackNum();
    if (_info->IsObstacle || _info->IsBoss || IsGarbage() || _info->IsLandscape) {
        total += 2;
    } else if (_info->IsFood) {
        total += 1;
    }
    if (WrapType != PieceWrapType::Ice) total += 1;
    return total;
}

bool TazenPiece::CanPopByNeignbor(bool powerSibling) const noexcept {
    // The wrap decides before the definition, for both kinds of neighbour.
    if (IceOrJam(WrapType)) return true;
    return powerSibling ? _info->CanPopByPowerSibling : _info->CanPopByNeignbor;
}
bool TazenPiece::GetStickTouchPop(bool exactPosition) const noexcept {
    return StickTouchPop() || (exactPosition && StickTouchPopExactly());
}
bool TazenPiece::GetHasClickInteraction(IBoardParts& board) const {
    if (_info->ClickInteraction) return true;
    // A floating piece in a locked cell is not refused outright; the ability and the blasting dish
    // below can still allow the click.
    if (_isFloating && !board.GetIsLocked(_u, _v)) return true;
    const auto& ability = CurrentMatch::Ability();
    if (ability && ability->Attack_StickPickUpAnywhere && (IsFood() || IsRainbow())) return true;
    return IsBlastingDish();
}
bool TazenPiece::MatchTo(const TazenPiece* other) const noexcept {
    // Both pieces must be matchable before rainbow is considered, so a rainbow piece does not
    // match one that cannot match.
    if (!other || !CanMatch() || !other->CanMatch()) return false;
    if (IsRainbow() || other->IsRainbow()) return true;
    return TypeId() == other->TypeId();
}
// Only a key is known of the other side, so CanMatch is not asked. Either side being rainbow or
// match-all is enough; otherwise the keys must be equal.
bool TazenPiece::MatchTo(const Tessil::String& typeId) const {
    if (IsRainbow()) return true;
    auto config = GameConfigInfo::Default();
    if (config && SameKey(config->RainbowPiece, typeId)) return true;
    if (CanMatchAll() || PieceInfo::CanPieceMatchAll(typeId)) return true;
    return TypeId() == typeId;
}
// A lock may carry a crystal colour, but it never matches by it.
bool TazenPiece::MatchCrystal(CrystalColor color) const noexcept { return !_info->IsLock && _info->Crystal == color; }

}  // namespace Varnik::Game
