/*
 * Keeps the food pierced onto the player's stick, finds matching runs in it and turns them into
 * pops, score and bonuses. The slots lie in _pieces with index 0 at the top; a pierce action that
 * succeeds is kept in _actions and its slots in _stepPieces, so the current step can be undone
 * until those lists are cleared. Control runs from a pierce to a match search, which either
 * previews a run or pops it, and from there to the run bonus, the score and the follow-up pops.
 * Popping repeats until no run is left, because removing one can bring another together. Set-up
 * and tear-down go through delayed callbacks, so the view can slide before the pieces are cleared.
 */
#include "game/pieces/TazenStick.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/QueuedAction.h"
#include "game/board/DrawLedger.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/contracts/LookDurations.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/board/StickHint.h"
#include "game/board/UserActions.h"
#include "game/pieces/StickAutomation.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenPieceLogic.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/PlayerPetItem.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game {

namespace {

// Falls back to a default-constructed record when no configuration is present, so callers can read
// rules without a check.
const Infos::GameConfigInfo& Rules() {
    static const Infos::GameConfigInfo defaults;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : defaults;
}
}  // namespace

// The view is required and the constructor throws without it; the board may be null, and the
// methods that need one look it up and check it at each use.
TazenStick::TazenStick(IStickView* stickComp, IBoardView* board) : _view(stickComp), _board(board) {
    if (!_view) throw Tessil::ArgumentNullException("stickComp");
    _automation = std::make_unique<StickAutomation>(this);
}

// Later tags its delayed calls with this stick, and here they are cancelled by that tag before the
// object goes.
TazenStick::~TazenStick() {
    if (_scheduler) _scheduler->Kill(this, false);
}

void TazenStick::AttachBoard(TazenBoard* board) noexcept {
    _boardModel = board;
    // The scheduler is taken from the first board that is attached. Attaching another board later
    // changes the model but keeps the scheduler, so calls already waiting stay under the one the
    // destructor kills.
    if (board && !_scheduler) _scheduler = board->Services().Scheduler;
}

// A stick without a definition counts as the startup stick.
bool TazenStick::IsStartupStick() const noexcept { return !StickInfo || StickInfo->IsStartupStick; }

// ---------------------------------------------------------------- set-up and tear-down

void TazenStick::LoadDefaultStick() {
    // Throws both when there is no game mode and when the mode has no default stick, because
    // SetupStick relies on the default whenever it is called without a definition.
    auto mode = CurrentMatch::Mode();
    _defaultStick = mode ? mode->GetDefaultStick() : nullptr;
    if (!_defaultStick) throw Tessil::NullReferenceException("Default stick not found.");
}

// The stick is enabled at once, even when loading the default is queued. Until that load has run,
// SetupStick may find no default and throw if it gets no definition of its own.
void TazenStick::Initialize() {
    if (Model::TazenGameConfig::Default()) {
        LoadDefaultStick();
    } else {
        // The rules record arrives with the data; load once it is there.
        Tessil::QueuedAction::Do(_alive.Guard([this] { LoadDefaultStick(); }));
    }
    StickEnabled = true;
}

void TazenStick::SetupStick(std::shared_ptr<Model::PlayerPetItem> petItem, std::shared_ptr<Model::StickInfo> info,
                            bool animate, Callback callBack) {
    if (!info) info = _defaultStick;
    if (!info) throw Tessil::NullReferenceException("Default stick not found.");
    // Asking for the stick already in use needs no swap: a non-default stick is emptied, the
    // default one keeps its pieces, and the callback runs before this method returns.
    if (info == StickInfo) {
        if (info != _defaultStick) ClearStick();
        if (callBack) callBack();
        return;
    }
    // First half of the swap: the old pieces go and the new definition takes effect. Until this
    // runs, StickInfo, the length and the pop mode are still those of the old stick.
    auto aniOut = _alive.Guard([this, petItem, info] {
        ResetClear();
        StickInfo = info;
        PetItem = petItem;
        StickEnabled = true;
        // Comes after ResetClear on purpose: SetStickLength treats a stick that has reached its
        // length as overflowing, and the emptied list cannot trigger that.
        SetStickLength(petItem ? petItem->GetStickLength(0) : info->StickLength);
        StickAttackPower = petItem ? petItem->GetAttack(0) : 1;
        // Normal pops runs by itself as soon as they form. ManualPop waits for MatchPop, and
        // ManualOnePop in addition lets that call finish the step once something has been pierced.
        switch (info->MatchPopMode) {
            case Model::StickMatchPopMode::Normal:
                AutoMatchPop = true;
                AutoFinishStep = false;
                break;
            case Model::StickMatchPopMode::ManualPop:
                AutoMatchPop = false;
                AutoFinishStep = false;
                break;
            case Model::StickMatchPopMode::ManualOnePop:
                AutoMatchPop = false;
                AutoFinishStep = true;
                break;
            default: break;  // an unknown mode keeps the present behaviour
        }
        RefreshBoardDisplay();
    });
    auto aniIn = _alive.Guard([this, callBack] {
        StickEnabled = true;
        if (callBack) callBack();
    });
    _view->SetupStick(info, animate);
    if (!animate) {
        // No slide to wait for: the old stick is out and the new one in at
        // the next completion phase, still in that order.
        Later(0.0f, [out = std::move(aniOut), in = std::move(aniIn)]() mutable {
            out();
            in();
        });
        return;
    }
    // With animation the halves run one and two swap times from now, so clearing comes before the
    // callback is told that the new stick is in.
    Later(LookDurations::StickSwap, std::move(aniOut));
    Later(2 * LookDurations::StickSwap, std::move(aniIn));
}

// The stick refuses pierces and loses its definition immediately, but the pieces stay until the
// slide-out is over; only then are they cleared and the callback run.
void TazenStick::DisableStick(bool animate, Callback callBack) {
    StickEnabled = false;
    PetItem = nullptr;
    StickInfo = nullptr;
    StickSize = 0;
    StickAttackPower = 0;
    _view->DisableStick(animate);
    Later(animate ? LookDurations::StickSlideOut : 0.0f, _alive.Guard([this, callBack] {
        ResetClear();
        RefreshBoardDisplay();
        if (callBack) callBack();
    }));
}

void TazenStick::Later(float seconds, Callback fn) {
    // The scheduler may not be known yet when no board was attached, so it is looked up again on
    // first use. If there still is none, the callback is not run.
    if (!_scheduler)
        if (TazenBoard* board = BoardModel()) _scheduler = board->Services().Scheduler;
    if (_scheduler) _scheduler->After(seconds, this, _alive.Guard(std::move(fn)));
}

// ---------------------------------------------------------------- position

void TazenStick::SetLastUV(int32_t u, int32_t v) {
    // The view and the stored cell are changed together; the pierce overload without coordinates
    // works on this stored cell.
    _view->SetLastUV(u, v);
    _lastU = u;
    _lastV = v;
}

void TazenStick::FocusPiece(TazenPiece* piece) {
    _view->FocusPiece(piece);
    _focusPiece = piece;
}

float TazenStick::GetStickInitialY() const {
    TazenBoard* board = BoardModel();
    if (!board) return 0.0f;
    // The height lies two rows beyond the initial row and half a unit lower. With OffsetY 10,
    // StickInitialV 3 and CellHeight 1 this gives 10 - 5 * 1 - 0.5 = 4.5.
    const BoardUnits& units = board->Units();
    const float rowY = units.OffsetY - static_cast<float>(board->StickInitialV + 2) * units.CellHeight;
    return rowY - 0.5f;
}

int32_t TazenStick::GetStickU() const {
    TazenBoard* board = BoardModel();
    // The column is worked out from the last position given to UpdateLocalPosition each time and
    // is not stored, so it follows the stick without extra upkeep. GetStickV does the same for the
    // row.
    return board ? board->Units().ColumnAt(_x) : 0;
}

int32_t TazenStick::GetStickV() const {
    TazenBoard* board = BoardModel();
    return board ? board->Units().RowAt(_y) : 0;
}

void TazenStick::UpdateLocalPosition(float x, float y) {
    _view->UpdateLocalPosition(x, y);
    _x = x;
    _y = y;
}

void TazenStick::SetStickLength(int32_t length) {
    StickSize = length;
    // Overflow starts when the count reaches the length, not just when it passes it: 6 pieces on a
    // length of 6 already overflow. A length of 0 or less never does.
    if (PieceCount() >= StickSize && StickSize > 0) HandleStickOverflow();
}

void TazenStick::ResetClear() {
    _actions.clear();
    // Take the list first: a view that goes tells its piece, which must not
    // find itself still on the stick.
    auto pieces = std::move(_pieces);
    _pieces.clear();
    for (const auto& ref : pieces) {
        if (!ref || !ref->Piece) continue;
        // A piece without a view is only dropped from the list; one that still has a view is
        // destroyed.
        if (ref->Piece->PieceView()) ref->Piece->Destroy();
    }
}

void TazenStick::RefreshBoardDisplay() {
    if (TazenBoard* board = BoardModel()) board->UpdateBasicUI();
}

// ---------------------------------------------------------------- helpers

TazenBoard* TazenStick::BoardModel() const noexcept {
    // The attached model wins over the one reached through the board view. The result can be null,
    // so callers check it before use.
    if (_boardModel) return _boardModel;
    return _board ? _board->BoardMain() : nullptr;
}

IIndicatorView* TazenStick::Hud() const noexcept { return _board ? &_board->Indicator() : nullptr; }

TazenPetList* TazenStick::MyPets() const noexcept {
    if (_boardModel) return _boardModel->MyPetList();
    return _board ? _board->MyPetListMain().PetListMain() : nullptr;
}

bool TazenStick::LimitOneEnergy() const noexcept { return StickInfo && StickInfo->LimitOneEnergy; }

// Throws for a null piece and for anything that is not food. The slot captures the cell, the dish
// type and the heat as they are now, so it has to be made before an insert resets the heat and
// removes the dish.
std::shared_ptr<PieceRef> TazenStick::MakeSlot(TazenPiece* piece) const {
    if (!piece) throw Tessil::ArgumentNullException("piece");
    auto* food = piece->GetLogic<PieceLogic::PieceLogic_Food>();
    if (!food) throw Tessil::ArgumentException("Only a food piece goes onto the stick.", "piece");
    return std::make_shared<PieceRef>(piece, piece->CompondDishType(), LayerId::Main, piece->U(), piece->V(),
                                      food->OverHot(), piece->TypeId());
}

// Lets a piece fall off without a board pop, so it brings no run bonus or stick score. With the
// double-energy ability the fill of 1 is simply started a second time.
void TazenStick::DropPiece(TazenPiece* piece, bool increaseEnergy) {
    if (!piece) return;
    _view->UnsetStickPiece(piece);
    if (increaseEnergy) {
        if (TazenPetList* pets = MyPets()) {
            pets->AniFillEnergyByFood(*piece, 1, true, nullptr, TazenPetList::Duration_FillEnergy);
            if (auto ability = CurrentMatch::Ability(); ability && ability->Attack_StickDoubleEnergy)
                pets->AniFillEnergyByFood(*piece, 1, true, nullptr, TazenPetList::Duration_FillEnergy);
        }
    }
    if (piece->PieceView()) {
        if (_board) piece->GravityPopAndEnd(*_board);
        else piece->Destroy();
    }
}

void TazenStick::PopOnBoard(TazenPiece* piece, const Tessil::String& kind, bool collectEnergy,
                            int32_t& powerPieces, int32_t& rainbowPieces) {
    if (!piece) return;
    _view->UnsetStickPiece(piece);
    if (auto view = piece->PieceView()) view->HideMatchNotice();
    if (piece->IsPowerPiece) ++powerPieces;
    TazenBoard* board = BoardModel();
    // A rainbow is queued as its own blast with the run's kind instead of being popped, so
    // collectEnergy has no effect on it. A rainbow that is also a power piece raises both
    // counters.
    if (piece->IsRainbow()) {
        ++rainbowPieces;
        if (board) board->QueueRainbow(piece, kind, BlastOptions::None);
    } else if (board) {
        board->PopPiece(piece, PopIntent::MatchInStick, PopSiblingMode::ByPiece, {.CollectEnergy = collectEnergy});
    }
}

void TazenStick::ResetPieceEffects() {
    for (const auto& ref : _pieces) {
        if (!ref || !ref->Piece) continue;
        if (auto view = ref->Piece->PieceView()) {
            view->StopShakeEffect();
            view->StopShapeEffect(true);
        }
        ref->Piece->StopFloating();
    }
}

// Makes the current step final: with both lists empty, UndoStickActions has no action left to
// reverse.
void TazenStick::ClearStepLists() {
    _stepPieces.clear();
    _actions.clear();
}

// ---------------------------------------------------------------- piercing and inserting

ActionState TazenStick::DoStickPierceAction(int32_t u, int32_t v, bool exactPosition, bool includeFloating) {
    // A full or disabled stick refuses before the last cell changes, so a refused call leaves the
    // earlier cell in place. The fullness test is made in this overload only.
    if (!StickEnabled || IsFull()) return ActionState::None;
    SetLastUV(u, v);
    return DoStickPierceAction(exactPosition, includeFloating);
}

ActionState TazenStick::DoStickPierceAction(bool exactPosition, bool includeFloating) {
    if (!StickEnabled) return ActionState::None;
    TazenBoard* board = BoardModel();
    if (!board) return ActionState::None;
    auto action = std::make_shared<StickPierceAction>(_lastU, _lastV, exactPosition, includeFloating);
    const ActionState state = action->Do(*board);
    // An action that did nothing is not kept, so undo will not try to reverse it.
    if (state == ActionState::None) return ActionState::None;
    _actions.push_back(action);
    // The areas are built from _actions, which UnsafeMatchPop empties at its end, so the order of
    // these two calls matters.
    if (state == ActionState::TouchFinishStep) {
        CreateSwapAreaOnActions();
        UnsafeMatchPop();
    }
    return state;
}

std::shared_ptr<PieceRef> TazenStick::InternalInsert(TazenPiece* piece, bool canUndo) {
    // The slot comes first for two reasons: it rejects anything but food before the board is
    // touched, and it saves the dish type that is read further down.
    auto slot = MakeSlot(piece);
    TazenBoard* board = BoardModel();
    // A piece still standing in its cell leaves the board first, or it would
    // be on the board and on the stick at once.
    if (board && board->HasLayers() && piece->Layer() == LayerId::Main &&
        board->LayerMain().GetPiece(piece->U(), piece->V()) == piece)
        board->LayerMain().PickPiece(piece->U(), piece->V());
    InternalInsert(slot, canUndo);
    // GetLogic cannot return null at this point, as MakeSlot has already thrown for a piece
    // without the food logic.
    if (board) piece->GetLogic<PieceLogic::PieceLogic_Food>()->SetOverHot(*board, 0);
    piece->StopFloating();
    _view->SetupStickPiece(piece);
    if (slot->CompondDishType != DishTypes::None) {
        const auto& ability = CurrentMatch::Ability();
        // Against this defence the dish is lost, not released; a piece that
        // came from no cell has nowhere to release it.
        if (board && !(ability && ability->Defend_CanNotPierceDish) && slot->U >= 0 && slot->V >= 0)
            board->QueueDish(piece->TypeId(), slot->U, slot->V, slot->CompondDishType, BlastOptions::None, 1);
        // The dish mark comes off whether or not the blast was queued, so the piece stands on the
        // stick as plain food.
        piece->UnmakeCompondDishPiece();
    }
    _view->UpdatePiecesPosition(false);
    return slot;
}

void TazenStick::InternalInsert(std::shared_ptr<PieceRef> pieceRef, bool canUndo) {
    if (!pieceRef) return;
    const auto& ability = CurrentMatch::Ability();
    // Example, top to bottom: the stick holds A1, B, A2 and A3 arrives. A1 is moved to the top,
    // then A2 above it, then A3 is put on, which gives A3, A2, A1, B.
    if (ability && ability->Attack_AutoArrangeSkillFood && pieceRef->Piece) {
        // The same kind comes to the top one by one in its old order, so the
        // group's inner order turns round and the new piece joins it.
        const Tessil::String kind = pieceRef->Piece->TypeId();
        // Collected before anything moves, because erasing and inserting would invalidate an
        // iteration over _pieces. Each find below succeeds, since these slots come from that same
        // list.
        std::vector<std::shared_ptr<PieceRef>> same;
        for (const auto& r : _pieces)
            if (r && r->Piece && r->Piece->TypeId() == kind) same.push_back(r);
        for (const auto& r : same) {
            _pieces.erase(std::find(_pieces.begin(), _pieces.end(), r));
            _pieces.insert(_pieces.begin(), r);
        }
    }
    _pieces.insert(_pieces.begin(), pieceRef);
    if (pieceRef->Piece && _focusPiece == pieceRef->Piece) FocusPiece(nullptr);
    // Newest first, like _pieces. Slots inserted with canUndo false do not count among the pieces
    // pierced in this step.
    if (canUndo) _stepPieces.insert(_stepPieces.begin(), pieceRef);
}

// Places a piece at a chosen depth. The index is clamped, so anything at or above the count goes
// to the bottom. Unlike the insert at the top, it does not pick the piece up from the board,
// release a dish or add to the step list.
void TazenStick::InternalInsert(TazenPiece* piece, int32_t index) {
    if (!piece) return;
    auto slot = MakeSlot(piece);
    index = std::clamp(index, 0, PieceCount());
    _pieces.insert(_pieces.begin() + index, slot);
    if (_focusPiece == piece) FocusPiece(nullptr);
    if (TazenBoard* board = BoardModel()) piece->GetLogic<PieceLogic::PieceLogic_Food>()->SetOverHot(*board, 0);
    piece->StopFloating();
    _view->SetupStickPiece(piece);
    _view->UpdatePiecesPosition(false);
}

// ---------------------------------------------------------------- taking pieces off

std::shared_ptr<PieceRef> TazenStick::InternalRemoveTop() { return InternalRemoveAt(0); }

std::shared_ptr<PieceRef> TazenStick::InternalRemoveAt(int32_t index) {
    // An index outside the stick gives null, and the removal loops use that as their stop signal.
    if (index < 0 || index >= PieceCount()) return nullptr;
    auto it = _pieces.begin() + index;
    auto slot = *it;
    _pieces.erase(it);
    return slot;
}

void TazenStick::InternalRemove(const std::shared_ptr<PieceRef>& piece) {
    if (!piece) return;
    // Searches by slot, not by piece, so a different slot that refers to the same piece would not
    // be removed.
    auto it = std::find(_pieces.begin(), _pieces.end(), piece);
    if (it != _pieces.end()) _pieces.erase(it);
}

// Takes the top piece off and hands it back without destroying it. The match check follows the
// removal, so that notices and hints fit the pieces that remain; the notice on the removed piece
// is then hidden separately.
TazenPiece* TazenStick::PickOne() {
    auto slot = InternalRemoveTop();
    if (!slot) return nullptr;
    CheckMatch();
    if (slot->Piece)
        if (auto view = slot->Piece->PieceView()) view->HideMatchNotice();
    return slot->Piece;
}

// Removes count pieces going down from index. The index stands still because the pieces below move
// up, and the result is lower than count when the stick runs out first.
int32_t TazenStick::PopPieceFromTop(int32_t index, int32_t count, bool increaseEnergy) {
    if (count < 1) return 0;
    int32_t dropped = 0;
    while (dropped < count) {
        auto slot = InternalRemoveAt(index);  // the next piece moves into `index`
        if (!slot) break;
        DropPiece(slot->Piece, increaseEnergy);
        ++dropped;
    }
    return dropped;
}

// Works from the last index upward, so the pieces at the top stay where they are.
int32_t TazenStick::PopPieceFromBottom(int32_t count, bool increaseEnergy) {
    int32_t dropped = 0;
    while (dropped < count && PieceCount() > 0) {
        auto slot = InternalRemoveAt(PieceCount() - 1);
        DropPiece(slot->Piece, increaseEnergy);
        ++dropped;
    }
    return dropped;
}

void TazenStick::ClearStick() {
    // The count is read before the call begins, so the whole stick is emptied, and no energy is
    // given.
    PopPieceFromTop(0, PieceCount(), false);
    _view->UpdatePiecesPosition(false);
    RefreshBoardDisplay();
}

void TazenStick::ClearStick(int32_t count, bool increaseEnergy) {
    PopPieceFromBottom(count, increaseEnergy);
    _view->UpdatePiecesPosition(false);
    RefreshBoardDisplay();
}

void TazenStick::ShowClearStickPreview(int32_t count) {
    // Starts at the bottom, because these are the pieces that ClearStick with the same count would
    // take. The counter moves on for a slot without a piece too, just as the removal would.
    for (int32_t i = PieceCount() - 1, shown = 0; i >= 0 && shown < count; --i, ++shown)
        if (TazenPiece* p = GetPieceAt(i))
            if (auto view = p->PieceView()) view->ShowFocus();
}

void TazenStick::HideClearStickPreview() {
    // Goes over the whole stick and not just the previewed count, so no highlight stays behind if
    // the stick has changed since.
    for (const auto& r : _pieces)
        if (r && r->Piece)
            if (auto view = r->Piece->PieceView()) view->HideFocus();
}

// ---------------------------------------------------------------- queries

std::shared_ptr<PieceRef> TazenStick::GetPieceRefAt(int32_t index) const {
    if (index < 0 || index >= PieceCount()) return nullptr;
    return _pieces[static_cast<std::size_t>(index)];
}

TazenPiece* TazenStick::GetPieceAt(int32_t index) const {
    auto ref = GetPieceRefAt(index);
    return ref ? ref->Piece : nullptr;
}

Tessil::String TazenStick::GetPieceTypeIdAt(int32_t index) const {
    TazenPiece* p = GetPieceAt(index);
    // An index without a piece gives the empty string, which ContainsPiece in turn treats as not
    // found.
    return p ? p->TypeId() : Tessil::String();
}

bool TazenStick::ContainsPiece(const Tessil::String& typeId) const {
    if (typeId.IsNullOrEmpty()) return false;
    return std::any_of(_pieces.begin(), _pieces.end(),
                       [&](const auto& r) { return r && r->Piece && r->Piece->TypeId() == typeId; });
}

bool TazenStick::ContainsPiece(const TazenPiece* piece) const {
    return std::any_of(_pieces.begin(), _pieces.end(), [piece](const auto& r) { return r && r->Piece == piece; });
}

int32_t TazenStick::GetPieceCountInARowFromTop(const Tessil::String& typeId) const {
    int32_t n = 0;
    for (const auto& r : _pieces) {
        // Only an unbroken run from the top counts. For A, A, B, A the answer is 2 for A and 0 for
        // B.
        if (!r || !r->Piece || r->Piece->TypeId() != typeId) break;
        ++n;
    }
    return n;
}

// ---------------------------------------------------------------- undo and step lists

int32_t TazenStick::UndoStickActions() {
    if (!StickEnabled || (_pieces.empty() && _actions.empty())) return 0;
    _view->SetInitialPosition();
    // Read now because _stepPieces is cleared further down; this is the number handed back to the
    // caller.
    const int32_t undone = StepPiercedCount();
    // Notices and effects are removed from all pieces while they are still on the stick, before
    // the actions below are undone.
    for (const auto& r : _pieces) {
        if (!r || !r->Piece) continue;
        auto view = r->Piece->PieceView();
        if (view) {
            view->HideMatchNotice();
            view->StopShakeEffect();
        }
        r->Piece->StopFloating();
        if (view) {
            view->StopShapeEffect(true);
            view->SetRenderOrder(0);
        }
    }
    TazenBoard* board = BoardModel();
    // Moved out, so an Undo that calls back into the stick cannot change the list being walked.
    auto actions = std::move(_actions);
    _actions.clear();
    int32_t step = 0;
    // The latest action is undone first, because each one was made on the state left by those
    // before it. Step numbers them in that undo order: 0 for the latest, 1 for the one before.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        if (!*it) continue;
        (*it)->Step = step++;
        if (board) (*it)->Undo(*board);
    }
    _stepPieces.clear();
    _view->UpdatePiecesPosition(true);
    if (IIndicatorView* hud = Hud()) {
        hud->HideUndo();
        if (board && board->StatsRound().StickPopTimes > 0) StickIndicators::ShowClickToMoveDown(board, *hud);
        else StickIndicators::HideAll(board, *hud);
        hud->HideMatchCount();
    }
    if (board) board->RecordCancel();
    if (TazenPetList* pets = MyPets()) pets->UpdatePetStates();
    _view->HideFocus();
    return undone;
}

void TazenStick::CreateSwapAreaOnActions() {
    // Does nothing unless the rules switch these areas on. Otherwise each pierce kept for this
    // step gets an area at its own cell, so this must run before the step lists are cleared.
    if (!Rules().CreateAttackAreaStick) return;
    TazenBoard* board = BoardModel();
    if (!board) return;
    // Copied: making an area may run rules that touch the stick.
    auto actions = _actions;
    for (const auto& a : actions)
        if (auto* pierce = dynamic_cast<StickPierceAction*>(a.get()))
            board->CreateAttackArea(pierce->U(), pierce->V());
}

// ---------------------------------------------------------------- automation

bool TazenStick::IsAutomationWorking() const noexcept { return _automation->IsWorking(); }

bool TazenStick::UpdateStickAutomation() {
    // The answer says whether automation was working when the call began, even if this update was
    // its last.
    if (!IsAutomationWorking()) return false;
    _automation->Update();
    return true;
}

void TazenStick::StopAutomation() {
    if (!StickEnabled) return;
    _automation->Stop();
    _stepPieces.clear();
    if (Hud()) Hud()->HideUndo();
    _view->HideFocus();
}

namespace {
// A missing board counts as not idle, so targets and clicks are refused without one.
bool BoardIsIdle(TazenBoard* board) { return board && board->ActionState() == BoardActionStates::Idle; }
}  // namespace

void TazenStick::AddAutomationTarget(int32_t u, int32_t v) {
    if (StickEnabled && BoardIsIdle(BoardModel())) _automation->AddTarget(u, v, false);
}

void TazenStick::AddAutomationClick(int32_t u, int32_t v) {
    if (StickEnabled && BoardIsIdle(BoardModel())) _automation->AddClick(u, v);
}

// Unlike targets and clicks, the pop command is passed on without asking whether the board is
// idle.
void TazenStick::AddAutomationPopCommand() { _automation->AddPopCommand(); }

void TazenStick::StartHintAutomation(const std::shared_ptr<StickFoodHint>& hint) {
    if (!hint) return;
    TazenBoard* board = BoardModel();
    if (board) board->HideSkillPanel();
    // The positions are queued in the hint's own order, straight into the automation, so the idle
    // check of AddAutomationTarget does not apply to them.
    for (const HintPosition& p : hint->Positions) {
        if (p.Click)
            _automation->AddClick(p.U, p.V);
        else
            _automation->AddTarget(p.U, p.V, true);
    }
    if (board && board->Services().Environment)
        board->Services().Environment->DoControllerEvent(Functions::GuiTypes::StickHintClicked);
}

// ---------------------------------------------------------------- finding runs

bool TazenStick::Match(bool pop) { return Match_UniversalPiece(pop) || Match_PowerPiece(pop) || Match_Standard(pop); }

// The first of the three searches Match tries, ahead of power pieces and plain runs. The first to
// find something ends the search, so one call shows or pops a single run.
bool TazenStick::Match_UniversalPiece(bool pop) {
    const int32_t n = PieceCount();
    const int32_t threshold = PopThreshold();
    // Counts from `from` in steps of `dir` while the pieces are universal or
    // of the first other kind met; gives the count and that kind.
    auto scan = [&](int32_t from, int32_t dir, Tessil::String& kind) {
        int32_t count = 0;
        for (int32_t j = from; j >= 0 && j < n; j += dir) {
            TazenPiece* q = GetPieceAt(j);
            if (!q) break;
            if (!q->CanMatchAll()) {
                if (kind.IsNullOrEmpty()) kind = q->TypeId();
                else if (q->TypeId() != kind) break;
            }
            ++count;
        }
        return count;
    };
    // Goes from the top down and settles on the first universal piece that completes a run; the
    // ones below it are not compared for a longer run.
    for (int32_t i = 0; i < n; ++i) {
        TazenPiece* p = GetPieceAt(i);
        if (!p || !p->CanMatchAll()) continue;
        Tessil::String upper, lower;
        const int32_t up = scan(i - 1, -1, upper);
        const int32_t down = scan(i + 1, 1, lower);
        int32_t start = 0, length = 0;
        Tessil::String kind;
        // Two different kinds meet at the universal piece, which can serve only one of them, and
        // the upper side is asked first. With A, A, universal, B, B and a threshold of 3, up is 2,
        // so the run starts at 0 with length 3 and kind A; both B stay.
        if (!upper.IsNullOrEmpty() && !lower.IsNullOrEmpty() && upper != lower) {
            if (up + 1 >= threshold) {
                start = i - up, length = up + 1, kind = upper;
            } else if (down + 1 >= threshold) {
                start = i, length = down + 1, kind = lower;
            } else {
                continue;
            }
        } else {
            // One kind around the universal piece: the fixed three, whatever the tutorial asks.
            length = up + 1 + down;
            if (length < 3) continue;
            start = i - up;
            // With universal pieces alone both kinds are empty, and HandlePop_Range then draws a
            // kind for the run.
            kind = !upper.IsNullOrEmpty() ? upper : lower;
        }
        if (pop) HandlePop_Range(start, length, kind);
        else IndicatePop_Range(start, length);
        return true;
    }
    return false;
}

bool TazenStick::Match_PowerPiece(bool pop) {
    const int32_t n = PieceCount();
    for (int32_t i = 0; i < n; ++i) {
        TazenPiece* p = GetPieceAt(i);
        if (!p || !p->IsPowerPiece) continue;
        // A power piece gathers its kind from the whole stick, with gaps allowed: for A, B, A, B,
        // A with a power piece at index 2 the list is 2, 0, 4. It may be out of order, which
        // HandlePop_List sorts out.
        std::vector<int32_t> list{i};
        for (int32_t j = 0; j < n; ++j) {
            TazenPiece* q = GetPieceAt(j);
            if (j != i && q && q->TypeId() == p->TypeId()) list.push_back(j);
        }
        if (static_cast<int32_t>(list.size()) < PopThreshold()) continue;
        if (pop) HandlePop_List(std::move(list), p->TypeId());
        else IndicatePop_List(list);
        return true;
    }
    return false;
}

bool TazenStick::Match_Standard(bool pop) {
    const int32_t n = PieceCount();
    // Cuts the stick into runs of equal kind, with end just past the run. For A, B, B, B, C the
    // first run is 0 to 1; the next is 1 to 4 with length 3, enough for a threshold of 3. A slot
    // without a piece is a run of its own and never matches.
    for (int32_t start = 0; start < n;) {
        TazenPiece* p = GetPieceAt(start);
        int32_t end = start + 1;
        while (p && end < n && GetPieceAt(end) && GetPieceAt(end)->TypeId() == p->TypeId()) ++end;
        const int32_t length = end - start;
        if (p && length >= PopThreshold()) {
            if (pop) HandlePop_Range(start, length, p->TypeId());
            else IndicatePop_Range(start, length);
            return true;
        }
        start = end;
    }
    return false;
}

bool TazenStick::CheckMatch() {
    // Looks without popping: a found run is only marked. When nothing matches, the touch and
    // move-down hints are shown instead.
    const bool matched = Match(false);
    if (!matched) {
        if (TazenBoard* board = BoardModel()) board->CheckShowTouchHint(true);
        if (IIndicatorView* hud = Hud()) StickIndicators::ShowClickToMoveDown(BoardModel(), *hud);
    }
    return matched;
}

// ---------------------------------------------------------------- popping runs

Tessil::String TazenStick::DrawRunKind() {
    TazenBoard* board = BoardModel();
    // An empty answer means that no kind could be found, and HandlePop_Range then leaves the run
    // on the stick.
    if (!board || !board->HasRandom()) return {};
    std::optional<DrawLedger::Scope> scope;
    if (board->Ledger) scope.emplace(*board->Ledger, "TazenStick.HandlePop_Range");
    auto& rnd = board->Random();
    const std::vector<Tessil::String> kinds = board->GetFoodTypesInBoard();
    // The kinds of food now on the board come first; the level's own random piece is asked only
    // when the board has none.
    if (!kinds.empty()) return kinds[static_cast<std::size_t>(rnd.Range(0, static_cast<int32_t>(kinds.size())))];
    const auto& level = board->PlayingLevel();
    if (!level) return {};
    return level->GetRandomPieceTypeId(SpawnLibraryType::Default, rnd, true, Tessil::String(), 30);
}

void TazenStick::HandlePop_Range(int32_t index, int32_t count, const Tessil::String& typeId) {
    const Tessil::String kind = typeId.IsNullOrEmpty() ? DrawRunKind() : typeId;
    // A run whose kind cannot be found pops nothing and keeps its pieces.
    if (kind.IsNullOrEmpty()) return;
    bool energy = true;
    int32_t popped = 0, powers = 0, rainbows = 0;
    for (int32_t k = 0; k < count; ++k) {
        auto slot = InternalRemoveAt(index);  // the next piece moves into `index`
        if (!slot) break;
        PopOnBoard(slot->Piece, kind, energy, powers, rainbows);
        ++popped;
        // With the one-energy limit only the first popped piece collects energy: in a run of 3 the
        // flags are true, false, false.
        if (LimitOneEnergy()) energy = false;
    }
    if (popped == 0) return;
    // The bonus is given before the score and before the follow-up pops, and is based on the
    // number actually taken off.
    HandleRunBonus(popped, kind);
    FinishRunPop(popped, powers, rainbows, kind);
}

void TazenStick::HandlePop_List(std::vector<int32_t> matchedIndexes, const Tessil::String& typeId) {
    if (typeId.IsNullOrEmpty()) throw Tessil::InvalidOperationException("A listed stick run needs its kind.");
    // Duplicates have to go: once an index has been removed, the same number would point to the
    // next piece, which is not part of the run.
    std::sort(matchedIndexes.begin(), matchedIndexes.end());
    matchedIndexes.erase(std::unique(matchedIndexes.begin(), matchedIndexes.end()), matchedIndexes.end());
    bool energy = true;
    int32_t popped = 0, powers = 0, rainbows = 0;
    // From the bottom up, so the indexes still to come keep their pieces.
    for (auto it = matchedIndexes.rbegin(); it != matchedIndexes.rend(); ++it) {
        auto slot = InternalRemoveAt(*it);
        if (!slot) continue;
        PopOnBoard(slot->Piece, typeId, energy, powers, rainbows);
        ++popped;
        if (LimitOneEnergy()) energy = false;
    }
    if (popped == 0) return;
    HandleRunBonus(popped, typeId);
    FinishRunPop(popped, powers, rainbows, typeId);
}

void TazenStick::HandleRunBonus(int32_t count, const Tessil::String& kind) {
    // A longer run falls back to the next smaller bonus while the answer is false. As a heal
    // always answers false, a run of 6 with nothing but heal abilities receives the heals for 6, 5
    // and 4 in turn. Runs of 3 get nothing here.
    if (count >= 6) {
        if (!HandleMatch6(kind, count) && !HandleMatch5(kind)) HandleMatch4(kind);
    } else if (count == 5) {
        if (!HandleMatch5(kind)) HandleMatch4(kind);
    } else if (count == 4) {
        HandleMatch4(kind);
    }
}

// Closes a run pop: score first, then the follow-ups, which can pop further runs with scores of
// their own.
void TazenStick::FinishRunPop(int32_t count, int32_t powerPieces, int32_t rainbowPieces, const Tessil::String& kind) {
    if (TazenBoard* board = BoardModel()) board->HandleStickPopScore(count, powerPieces, rainbowPieces);
    if (IIndicatorView* hud = Hud()) hud->ShowPopping();
    HandlePostPop(kind);
}

void TazenStick::ShowRun(const std::vector<int32_t>& indexes) {
    const int32_t length = static_cast<int32_t>(indexes.size());
    // Each piece of the run shows the length of the whole run, not its own place in it.
    for (int32_t i : indexes)
        if (TazenPiece* p = GetPieceAt(i))
            if (auto view = p->PieceView()) view->ShowMatchNotice(length);
    if (TazenBoard* board = BoardModel()) board->CheckShowTouchHint(true);
    if (TazenBoard* board = BoardModel(); board && board->Services().Environment)
        board->Services().Environment->DoControllerEvent(Functions::GuiTypes::StickMatched);
    // Only a stick that waits for the player gets the ready-to-pop sign. A tutorial minimum of 0
    // sets no condition; with a minimum of 4, a run of 3 is marked but not announced.
    if (!AutoMatchPop && (TutorialStickPopCountMin == 0 || length >= TutorialStickPopCountMin))
        if (IIndicatorView* hud = Hud()) StickIndicators::ShowReadyToPop(BoardModel(), *hud, length);
}

void TazenStick::IndicatePop_Range(int32_t index, int32_t count) {
    std::vector<int32_t> indexes;
    for (int32_t i = index; i < index + count; ++i) indexes.push_back(i);
    ShowRun(indexes);
}

void TazenStick::IndicatePop_List(const std::vector<int32_t>& matchedIndexes) { ShowRun(matchedIndexes); }

// ---------------------------------------------------------------- run bonuses

namespace {

using Model::CharacterAbilities;

// Without a game mode no ability is granted.
bool Has(const std::shared_ptr<GameModes::TazenGameMode>& mode, CharacterAbilities ability) {
    return mode && mode->GetCharacterAbility(ability);
}

// What a run of four or five earns; the two differ only in these amounts.
struct RunBonus {
    DishTypes Dish;
    int32_t Shield;
    int32_t Energy;
    int32_t Cards;
    int32_t Heal;
};

// Answers whether the bonus ends the chain (a heal never does).
bool ApplyRunBonus(TazenBoard& board, const std::shared_ptr<GameModes::TazenGameMode>& mode, int32_t healAmount,
                   const Tessil::String& typeId, const RunBonus& bonus) {
    // The bonuses exclude each other in this order: dish, shield, energy, cards. The first one the
    // mode has ends the chain, and the heal is reached only when it has none of them.
    if (mode && mode->StickMakeDish()) {
        PlacerExtensions::CreatePlacerDish(board, OriginPositionTypes::Stick, PlayerSides::MySide, AreaModes::All,
                                           bonus.Dish, typeId, Tessil::String(), 0.0f);
        const auto& ability = CurrentMatch::Ability();
        // The additional dishes come on top of the first one and start from the position of the
        // ability that grants them.
        if (ability && ability->Attack_CreateAdditionalDish > 0) {
            const OriginPositionTypes origin = board.FindOriginPosition(AttackAbilities::CreateDoubleDish);
            for (int32_t i = 0; i < ability->Attack_CreateAdditionalDish; ++i)
                PlacerExtensions::CreatePlacerDish(board, origin, PlayerSides::MySide, AreaModes::All, bonus.Dish,
                                                   typeId, Tessil::String(), 0.0f);
        }
        return true;
    }
    if (Has(mode, CharacterAbilities::Match45AddShield)) {
        // A missing buff list gives no shield but still ends the chain, as it is the mode's
        // ability that decides. The pet list is treated the same way below.
        if (TazenBuffList* buffs = board.MyBuffList())
            buffs->GetOrCreateShield(OriginPositionTypes::Stick, bonus.Shield, true);
        return true;
    }
    if (Has(mode, CharacterAbilities::Match45AddEnergy)) {
        if (TazenPetList* pets = board.MyPetList())
            pets->AniFillEnergyBall(OriginPositionTypes::Stick, bonus.Energy, TazenPetList::Duration_FillEnergy);
        return true;
    }
    if (Has(mode, CharacterAbilities::Match45DrawCard)) {
        // When no extra pet could be filled, a single ball of energy is given in place of the
        // cards.
        if (TazenPetList* pets = board.MyPetList(); pets && !pets->FillExtraPets(bonus.Cards))
            pets->AniFillEnergyBall(OriginPositionTypes::Stick, 1, TazenPetList::Duration_FillEnergy);
        return true;
    }
    if (Has(mode, CharacterAbilities::Match45AddHp))
        PopperExtension::CreateBuffHeal(board, PlayerSides::MySide, bonus.Heal, healAmount, false, 0.0f);
    return false;
}

}  // namespace

// Three is the ordinary run: it has no bonus, and HandleRunBonus does not ask for one.
bool TazenStick::HandleMatch3(const Tessil::String&) { return false; }

// Four pieces earn a line dish or one card, with the other amounts taken from the rules. A false
// answer means that no chain-ending bonus was given.
bool TazenStick::HandleMatch4(const Tessil::String& typeId) {
    TazenBoard* board = BoardModel();
    if (!board) return false;
    const auto& rules = Rules();
    return ApplyRunBonus(*board, CurrentMatch::Mode(), rules.PfsMatchAddHpAmout, typeId,
                         {DishTypes::Line, rules.PfsMatch4CreateShield, rules.PfsMatch4AddEnergy, 1,
                          rules.PfsMatch4AddHp});
}

// Five pieces earn a cross dish or two cards. HandleRunBonus goes on to the bonus for four when
// this answers false.
bool TazenStick::HandleMatch5(const Tessil::String& typeId) {
    TazenBoard* board = BoardModel();
    if (!board) return false;
    const auto& rules = Rules();
    return ApplyRunBonus(*board, CurrentMatch::Mode(), rules.PfsMatchAddHpAmout, typeId,
                         {DishTypes::Cross, rules.PfsMatch5CreateShield, rules.PfsMatch5AddEnergy, 2,
                          rules.PfsMatch5AddHp});
}

bool TazenStick::HandleMatch6(const Tessil::String& typeId, int32_t count) {
    TazenBoard* board = BoardModel();
    if (!board) return false;
    auto mode = CurrentMatch::Mode();
    const auto& rules = Rules();
    // A rainbow takes the place that the dish has in the smaller runs and is likewise asked first.
    if (mode && mode->StickMakeRainbow()) {
        PlacerExtensions::CreatePlacerRainbow(*board, OriginPositionTypes::Stick, PlayerSides::MySide, AreaModes::All,
                                              1, typeId);
        return true;
    }
    // Each piece beyond six adds one to the shield: with a configured 10, a run of 6 gives 10 and
    // a run of 8 gives 8 + 10 - 6 = 12.
    if (Has(mode, CharacterAbilities::Match6AddShield)) {
        if (TazenBuffList* buffs = board->MyBuffList())
            buffs->GetOrCreateShield(OriginPositionTypes::Stick, count + rules.PfsMatch6CreateShield - 6, true);
        return true;
    }
    if (Has(mode, CharacterAbilities::Match6AddEnergy)) {
        if (TazenPetList* pets = board->MyPetList())
            pets->AniFillEnergyBall(OriginPositionTypes::Stick, rules.PfsMatch6AddEnergy, TazenPetList::Duration_FillEnergy);
        return true;
    }
    if (Has(mode, CharacterAbilities::Match6DrawCard)) {
        if (TazenPetList* pets = board->MyPetList(); pets && !pets->FillExtraPets(3))
            pets->AniFillEnergyBall(OriginPositionTypes::Stick, 1, TazenPetList::Duration_FillEnergy);
        return true;
    }
    if (Has(mode, CharacterAbilities::Match6AddHp))
        PopperExtension::CreateBuffHeal(*board, PlayerSides::MySide, rules.PfsMatch6AddHp, rules.PfsMatchAddHpAmout,
                                        false, 0.0f);
    return false;
}

// ---------------------------------------------------------------- after a pop

void TazenStick::HandlePostPop(const Tessil::String& typeId) {
    if (typeId.IsNullOrEmpty()) return;
    TazenBoard* board = BoardModel();
    const auto& ability = CurrentMatch::Ability();
    if (!board || !ability) return;
    // This popper and the one below split the kind between them: the first takes plain pieces and
    // the second only dishes, so no piece meets both conditions. The conditions hold their own
    // copy of typeId, since they may be used after this call has returned.
    if (ability->Attack_StickMatchPopBoard > 0) {
        if (TazenBuffList* buffs = board->MyBuffList()) buffs->FindPosition(AttackAbilities::StickMatchPopBoard, true);
        auto effects = Model::ClientEffectConfig::Default();
        PopperExtension::CreatePopper(
            *board, OriginPositionTypes::Stick, PlayerSides::MySide, AreaModes::All,
            PieceCondition([typeId](TazenPiece& p) { return p.TypeId() == typeId && !p.IsCompondDish(); }),
            ability->Attack_StickMatchPopBoard, 1, PopSiblingMode::ByPiece, PopperOptions{},
            effects ? effects->AdditionalPopPower : Tessil::String());
    }
    if (ability->Attack_StickMatchBlastDish > 0) {
        PopperExtension::CreatePopper(
            *board, OriginPositionTypes::Stick, PlayerSides::MySide, AreaModes::All,
            PieceCondition([typeId](TazenPiece& p) { return p.TypeId() == typeId && p.IsCompondDish(); }),
            ability->Attack_StickMatchBlastDish, 1, PopSiblingMode::ByPiece, PopperOptions{}, Tessil::String());
    }
    // This leads back into InternalMatchPop and may pop more runs from inside a run pop. It comes
    // to an end because every further round needs pieces that leave the stick.
    if (ability->Attack_BoardMatchPopStick) PopPieceByTypeId(typeId);
}

void TazenStick::PopPieceByTypeId(const Tessil::String& typeId) {
    if (typeId.IsNullOrEmpty()) return;
    bool energy = true;
    int32_t powers = 0, rainbows = 0;
    // The index moves on only past pieces that stay, so neighbours of the same kind are all
    // caught. Pieces taken here get no run bonus and no stick score from this method.
    for (int32_t i = 0; i < PieceCount();) {
        TazenPiece* p = GetPieceAt(i);
        if (p && p->TypeId() == typeId) {
            auto slot = InternalRemoveAt(i);  // the next piece moves into `i`
            PopOnBoard(slot->Piece, typeId, energy, powers, rainbows);
        } else {
            ++i;
        }
        if (LimitOneEnergy()) energy = false;
    }
    // Taking a kind out can bring equal pieces together, so the stick is searched again.
    InternalMatchPop();
}

// ---------------------------------------------------------------- popping, recording and finishing

bool TazenStick::InternalMatchPop() {
    // Pops until nothing matches. From A, B, B, B, A, A the B run goes first; the three A then
    // touch and are popped in the next round.
    bool popped = false;
    for (;;) {
        const int32_t before = PieceCount();
        if (!Match(true)) break;
        // A run that found no kind leaves its pieces: asking again would find it again.
        if (PieceCount() >= before) break;
        popped = true;
    }
    // Runs even when nothing was popped, so shaking, shape effects and floating left by earlier
    // previews end on the remaining pieces.
    ResetPieceEffects();
    _view->UpdatePiecesPosition(false);
    if (popped) {
        // With this ability one pop costs the rest of the stick: whatever did not match falls off
        // without energy.
        if (auto ability = CurrentMatch::Ability(); ability && ability->Attack_StickClearWhenPopped) ClearStick();
        if (_board) _board->PlaySound_Compo();
    }
    return popped;
}

// Pops without asking the tutorial, recording a step or finishing one; callers take care of those.
// The step lists are emptied whether or not a run was found, so the step can no longer be undone.
bool TazenStick::UnsafeMatchPop() {
    _view->HideFocus();
    const bool popped = InternalMatchPop();
    ClearStepLists();
    if (popped)
        if (IIndicatorView* hud = Hud()) {
            hud->HideUndo();
            StickIndicators::ShowClickToMoveDown(BoardModel(), *hud);
        }
    RefreshBoardDisplay();
    return popped;
}

bool TazenStick::MatchPop(bool forceFinishStep) {
    _view->HideFocus();
    TazenBoard* board = BoardModel();
    IBoardEnvironment* env = board ? board->Services().Environment : nullptr;
    // Asked before the recording, so a press the tutorial blocks leaves no step behind.
    if (env && env->GetTutorialSwitch("TutorialPopButtonDisabled")) return false;
    if (board)
        board->RecordStep(forceFinishStep ? ReplayActionType::FireAndFinishStep : ReplayActionType::Fire, 0, 0);
    const bool popped = InternalMatchPop();
    const bool settled = popped || IsFull();
    // A stick that finishes by itself needs at least one piece pierced in this step, a full stick
    // or a forced finish; the others finish only when forced. The pierced count has to be read
    // here, before ClearStepLists.
    const bool finish =
        AutoFinishStep ? (StepPiercedCount() > 0 || IsFull() || forceFinishStep) : forceFinishStep;
    if (finish && Rules().FillMyPetsBeforeFinishStep && Match(false))
        if (TazenPetList* pets = MyPets()) pets->FillPets();
    // While the tutorial still points at pieces, a press that popped nothing on a stick with room
    // left ends here. The step stays open and its lists are kept, so undo still works.
    if (!settled && board && board->HasTutorialFocusingPieces()) return false;
    if (finish) {
        if (board) board->FinishStep();
    } else if (IIndicatorView* hud = Hud()) {
        StickIndicators::ShowClickToMoveDown(board, *hud);
        hud->HideUndo();
    }
    // Has to come before ClearStepLists, which throws away the pierces these areas are made from.
    CreateSwapAreaOnActions();
    ClearStepLists();
    RefreshBoardDisplay();
    return popped;
}

bool TazenStick::HandleAutoMatchPop() {
    // Manual sticks leave at once, without even marking a run here.
    if (!AutoMatchPop) return false;
    TazenBoard* board = BoardModel();
    IBoardEnvironment* env = board ? board->Services().Environment : nullptr;
    if (env && env->GetTutorialSwitch("TutorialStickPopDisabled")) return false;
    // CheckMatch marks the run first and UnsafeMatchPop then searches again and pops it.
    if (CheckMatch()) {
        UnsafeMatchPop();
        return true;
    }
    // A full stick without a run cannot take another piece, so the step is finished by force,
    // unless the rules show a full-stick indicator instead. The answer stays false, as no run was
    // matched.
    if (IsFull() && !Rules().StickFullIndicator) MatchPop(true);
    return false;
}

// ---------------------------------------------------------------- overflow

bool TazenStick::CanOverflowLostStick() const {
    // The startup stick can never be lost, and neither can a stick without a definition.
    return StickInfo && !StickInfo->IsStartupStick && Rules().StickOverflowLost;
}

void TazenStick::HandleStickOverflow() {
    const auto& ability = CurrentMatch::Ability();
    // With this ability an overflow has no effect here: no piece falls and the board is not told.
    if (ability && ability->Attack_StickClearEachStep) return;
    TazenBoard* board = BoardModel();
    // A stick that can be lost keeps its pieces at this point, and only the board is told of the
    // overflow. The other sticks pay with pieces.
    if (!CanOverflowLostStick()) {
        _view->StartMatchPopParticleEffect();
        // Either the ability or the rule empties the stick. Otherwise, with 7 pieces the removal
        // starts at index 3 and the top 3 stay; with 3 pieces it starts at 0 and takes them all.
        if ((ability && ability->Attack_StickOverflowCleanAll) || Rules().StickOverflowClearAll) {
            PopPieceFromTop(0, PieceCount(), false);
        } else {
            // The four oldest pieces; a shorter stick drops what it holds.
            PopPieceFromTop(std::max(0, PieceCount() - 4), 4, false);
        }
        if (board && ability && ability->Defend_StickOverflowGarbage) {
            // Each garbage placer starts 0.1 later than the one before, so they follow one
            // another.
            for (int32_t i = 0; i < GamePlays::Option_OverflowGarbage; ++i)
                PlacerExtensions::CreatePlacerGarbage(*board, OriginPositionTypes::Stick, PlayerSides::MySide,
                                                      AreaModes::All, SkillOpenAreaMode::Sibling4,
                                                      PieceFindOptions::FoodUp7, 1, static_cast<float>(i) * 0.1f);
        }
    }
    // Told after the pieces have been dropped, so the board sees the stick as the overflow left
    // it.
    if (board) board->OnStickOverflow();
    RefreshBoardDisplay();
}

}  // namespace Varnik::Game
