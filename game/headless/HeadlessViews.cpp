/*
 * Writes view operations to the trace and changes only the small state that later queries answer,
 * so nothing is drawn or animated. The board view makes the piece views and the two kinds of list
 * make pets and buffs; callers get weak pointers while the maker keeps the owning one. Delayed
 * endings go through Later to the shared scheduler, keyed by view, and the base destructor
 * withdraws those still queued. A destroyed piece view waits in the board's _gone list until
 * Update frees it. The context is held by reference and has to outlive the views, whose
 * destructors still use its scheduler.
 */
#include "game/headless/HeadlessViews.h"

#include <algorithm>

#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenStick.h"

namespace Varnik::Game {

namespace {
// Later and the destructor must pass the same key. Going through the HeadlessViewBase pointer
// gives both the same address, although the views also inherit an interface whose subobject may
// lie elsewhere.
SchedulerOwner OwnerOf(const HeadlessViewBase* view) noexcept { return view; }
}  // namespace

// ---------------------------------------------------------------- base

HeadlessViewBase::~HeadlessViewBase() {
    // What this view still waits for dies with it.
    _context.Scheduler.Kill(OwnerOf(this), false);
}

// Both the owner key and the liveness guard tie the callback to this view, so a lambda that
// captures a bare `this`, as the buff views pass, does not run on a freed object.
void HeadlessViewBase::Later(float seconds, std::function<void()> fn, CompletionRule rule) {
    _context.Scheduler.After(seconds, OwnerOf(this), _alive.Guard(std::move(fn)), rule);
}

// ---------------------------------------------------------------- piece

HeadlessPieceView::HeadlessPieceView(HeadlessContext& context, HeadlessBoardView& board, int64_t id)
    : HeadlessViewBase(context, "piece", id), _board(board) {}

// Binds once: a null piece or a second binding throws before anything is recorded or changed.
// ForgetPiece, called with the bound piece, clears the binding and makes a new one possible.
void HeadlessPieceView::InitializePiece(IPieceViewClient* piece) {
    if (!piece) throw Tessil::ArgumentNullException("piece");
    if (_piece) throw Tessil::InvalidOperationException("The piece view is already bound to a piece.");
    _piece = piece;
    // The tuple holds references, here to a temporary, which live only until this statement ends;
    // the trace has to use the arguments during the call.
    Record("InitializePiece", std::forward_as_tuple(piece->PieceId()));
}

Vector3 HeadlessPieceView::GetPosition(bool) const { return _position; }

void HeadlessPieceView::SetPosition(Vector3 position, bool global) {
    Record("SetPosition", std::forward_as_tuple(position, global));
    _position = position;  // one space headless: the board view sits at the origin
}

// Nothing to stop: MoveTo has already put the view at its target, so the position stays as it is.
void HeadlessPieceView::KillMoves() { Record("KillMoves", std::tuple<>()); }

// The view stands at its goal at once.
void HeadlessPieceView::MoveTo(Vector3 target, Ease easeX, Ease easeY, float duration, float delay) {
    Record("MoveTo", std::forward_as_tuple(target, easeX, easeY, duration, delay));
    // Delay and duration reach only the trace. After a MoveTo with a delay of 2, GetPosition
    // answers the target as soon as the call returns.
    _position = target;
}

// The three pops only record, even with doDestroy set: IsAlive stays true and the board still
// counts the view until Destroy is called.
void HeadlessPieceView::DoPop(IBoardView& board, bool doDestroy) {
    Record("DoPop", std::forward_as_tuple(board, doDestroy));
}

void HeadlessPieceView::GravityPop(IBoardView& board, bool doDestroy) {
    Record("GravityPop", std::forward_as_tuple(board, doDestroy));
}

void HeadlessPieceView::ScaleInPop(IBoardView& board, bool doDestroy, float delay) {
    Record("ScaleInPop", std::forward_as_tuple(board, doDestroy, delay));
}

void HeadlessPieceView::ScaleBeforeCollect() { Record("ScaleBeforeCollect", std::tuple<>()); }

void HeadlessPieceView::DoRandomFan() { Record("DoRandomFan", std::tuple<>()); }

// Can be called repeatedly: only the first call is traced and reaches the board. Forget moves the
// owning pointer instead of dropping it, so this object still exists when the call returns.
void HeadlessPieceView::Destroy() {
    if (!_viewAlive) return;
    Record("Destroy", std::tuple<>());
    _viewAlive = false;
    _board.Forget(this);  // the memory goes at the board's next update
}

// ---------------------------------------------------------------- stick

HeadlessStickView::HeadlessStickView(HeadlessContext& context) : HeadlessViewBase(context, "stick", 0) {}

void HeadlessStickView::DisableStick(bool animate) { Record("DisableStick", std::forward_as_tuple(animate)); }

// Records the info only. The stick that StickMain answers is set separately, by SetStickMain.
void HeadlessStickView::SetupStick(const std::shared_ptr<Model::StickInfo>& info, bool animate) {
    Record("SetupStick", std::forward_as_tuple(info, animate));
}

// ---------------------------------------------------------------- HUD and windows

void HeadlessIndicatorView::ShowBigNotifyText(const Tessil::String& text) {
    Record("ShowBigNotifyText", std::forward_as_tuple(text));
}

// Both overloads are traced under one name; the extra color argument tells them apart.
void HeadlessIndicatorView::ShowBigNotifyText(const Tessil::String& text, Color color) {
    Record("ShowBigNotifyText", std::forward_as_tuple(text, color));
}

// ---------------------------------------------------------------- pets

HeadlessPetView::HeadlessPetView(HeadlessContext& context, HeadlessPetListView& list, int64_t id)
    : HeadlessViewBase(context, "pet", id), _list(list) {}

void HeadlessPetView::MoveOut(float delay) { Record("MoveOut", std::forward_as_tuple(delay)); }

void HeadlessPetView::MoveFocus(IBoardView& board, Vector3 target, float delay, float moveDuration, float wait) {
    Record("MoveFocus", std::forward_as_tuple(board, target, delay, moveDuration, wait));
}

// Keeps the last value for ShownPressing, so the look can be read without searching the trace.
void HeadlessPetView::SetIsPressing(bool pressing) {
    Record("SetIsPressing", std::forward_as_tuple(pressing));
    _pressing = pressing;
}

// Recorded before the handler runs, so the tap stands in the trace ahead of whatever the handler
// causes.
void HeadlessPetView::Click() {
    Record("Click", std::tuple<>());
    // Calls a copy, since the handler may call SetPetClicked and replace the stored function while
    // it is still running. Without a handler the tap is only traced.
    if (auto handler = _clicked) handler(*this);
}

HeadlessPetListView::HeadlessPetListView(HeadlessContext& context, HeadlessBoardView& board, PlayerSides side)
    : HeadlessViewBase(context, side == PlayerSides::MySide ? "pets.My" : "pets.Defender", 0),
      _board(board),
      _side(side) {}

// Asks the board view each time, so a board set after this list was built is seen; null until
// SetBoardMain has been given one.
TazenBoard* HeadlessPetListView::BoardMain() const noexcept { return _board.BoardMain(); }

void HeadlessPetListView::FadeInFromOtherList(IPetListView* other) {
    (void)other;
    Record("FadeInFromOtherList", std::tuple<>());
}

// Ids come from the list's size: the first pet is 1, the third is 3. Pets are not removed from
// _pets, so an id does not repeat within a list, but both sides count from 1.
std::weak_ptr<IPetView> HeadlessPetListView::CreatePet(bool fillIn) {
    auto pet = std::make_shared<HeadlessPetView>(_context, *this, static_cast<int64_t>(_pets.size()) + 1);
    Record("CreatePet", std::forward_as_tuple(fillIn, pet->TraceId()));
    _pets.push_back(pet);
    return pet;
}

// ---------------------------------------------------------------- buffs

void HeadlessBuffView::DamageDestroy(IBoardView& board, float delay) {
    Record("DamageDestroy", std::forward_as_tuple(board, delay));
    // The buff stays alive until the scheduler runs this, even for a zero delay; a negative delay
    // counts as zero.
    Later(std::max(0.0f, delay), [this] { _viewAlive = false; });
}

void HeadlessBuffView::ScaleZeroDestroy(float delay, float duration) {
    Record("ScaleZeroDestroy", std::forward_as_tuple(delay, duration));
    // Without a positive delay the buff dies within the call and the duration is ignored. With
    // delay 0.5 and duration 0.3 it dies after 0.8 seconds; with delay 0 and duration 0.3, at
    // once. The negated test also catches NaN.
    if (!(delay > 0)) {
        _viewAlive = false;
        return;
    }
    Later(delay + std::max(0.0f, duration), [this] { _viewAlive = false; });
}

std::weak_ptr<IBuffView> HeadlessBuffListView::CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& card) {
    auto buff = std::make_shared<HeadlessBuffView>(_context, static_cast<int64_t>(_buffs.size()) + 1);
    Record("CreateBuff", std::forward_as_tuple(card, buff->TraceId()));
    _buffs.push_back(buff);
    return buff;
}

// Shields share the list and the numbering with card buffs: a shield made after one card buff gets
// id 2.
std::weak_ptr<IBuffView> HeadlessBuffListView::CreateShield(int32_t hp) {
    auto buff = std::make_shared<HeadlessBuffView>(_context, static_cast<int64_t>(_buffs.size()) + 1);
    Record("CreateShield", std::forward_as_tuple(hp, buff->TraceId()));
    _buffs.push_back(buff);
    return buff;
}

void HeadlessBuffListView::StartBuffEnterEffect(TazenBuff* buff, OriginPositionTypes anchor) {
    Record("StartBuffEnterEffect", std::forward_as_tuple(buff, anchor));
}

void HeadlessBuffListView::StartBuffReplaceEffect(TazenBuff* buff) {
    Record("StartBuffReplaceEffect", std::forward_as_tuple(buff));
}

void HeadlessBuffListView::UpdateBuffPositions(bool tween, float delay, float duration) {
    Record("UpdateBuffPositions", std::forward_as_tuple(tween, delay, duration));
}

// ---------------------------------------------------------------- board

HeadlessBoardView::HeadlessBoardView(HeadlessContext& context)
    : HeadlessViewBase(context, "board", 0),
      _stick(context),
      _stickDefend(context),
      _indicator(context),
      _myPets(context, *this, PlayerSides::MySide),
      _defenderPets(context, *this, PlayerSides::DefenderSide),
      _myBuffs(context, PlayerSides::MySide),
      _defenderBuffs(context, PlayerSides::DefenderSide) {}

// Replaces any earlier target. The watch is taken together with the raw pointer, because this view
// does not own the board and must notice its end. With null, the empty function clears all five
// callbacks and the closing AttachRows returns at once.
void HeadlessBoardView::AttachRowsTo(TazenBoard* board) {
    _rowsTo = board;
    _rowsToAlive = board ? board->Liveness().GetWatch() : LivenessToken::Watch();
    std::function<void()> changed;
    if (board) changed = [this] { AttachRows(); };
    _stick.RowsChanged = changed;
    for (auto* pets : {&_myPets, &_defenderPets}) pets->RowsChanged = changed;
    for (auto* buffs : {&_myBuffs, &_defenderBuffs}) buffs->RowsChanged = changed;
    AttachRows();
}

// Passes the full set each time, including rows still null, so one changed row resends the others
// too. The liveness test must come before _rowsTo is used. Index 0 is my side, 1 the defender's.
void HeadlessBoardView::AttachRows() {
    if (!_rowsTo || !_rowsToAlive.IsAlive()) return;
    BoardRows rows;
    rows.Stick = _stick.StickMain();
    rows.Pets[0] = _myPets.PetListMain();
    rows.Pets[1] = _defenderPets.PetListMain();
    rows.Buffs[0] = _myBuffs.BuffListMain();
    rows.Buffs[1] = _defenderBuffs.BuffListMain();
    _rowsTo->AttachRows(rows);
}

HeadlessBoardView::~HeadlessBoardView() {
    // Piece views go before the board they show; they no longer call back.
    _pieces.clear();
    _gone.clear();
}

std::weak_ptr<IPieceView> HeadlessBoardView::CreatePiece() {
    // A counter rather than the map's size, because pieces leave the map: after three pieces and
    // one Forget, size plus one would give 3 again, while the counter gives 4.
    auto view = std::make_shared<HeadlessPieceView>(_context, *this, ++_nextPieceId);
    Record("CreatePiece", std::forward_as_tuple(view->TraceId()));
    _pieces.emplace(view.get(), view);
    return view;
}

// The view leaves _pieces now, so LivePieceViews drops at once, but its memory and the weak
// pointers to it last until Update. A view not in the map is ignored.
void HeadlessBoardView::Forget(HeadlessPieceView* view) {
    auto it = _pieces.find(view);
    if (it == _pieces.end()) return;
    _gone.push_back(std::move(it->second));
    _pieces.erase(it);
}

Vector3 HeadlessBoardView::GetOriginPosition(OriginPositionTypes type, PlayerSides side, bool) const {
    // Fixed anchors around the board: the defender's above it, mine below.
    const float sign = side == PlayerSides::DefenderSide ? 1.0f : -1.0f;
    switch (type) {
        case OriginPositionTypes::BoardCenter: return {0.0f, 0.0f, 0.0f};
        case OriginPositionTypes::None:
        case OriginPositionTypes::FixedPosition:
        // These three share one place below the board, whatever the side.
        case OriginPositionTypes::Stick: return {0.0f, -5.0f, 0.0f};
        default: break;
    }
    // Other anchors are spread along x by their enum value: a value of 10 on the defender's side
    // gives (-2, 6, 0), on mine (-2, -6, 0).
    const float index = static_cast<float>(static_cast<int32_t>(type));
    return {index - 12.0f, sign * 6.0f, 0.0f};
}

Vector3 HeadlessBoardView::GetBuffPosition(PlayerSides side, int32_t slot, bool global) const {
    // Outside the twelve slots the answer is a side anchor at height 6 instead of the slot row at
    // height 7.
    if (slot < 0 || slot >= 12)
        return GetOriginPosition(side == PlayerSides::DefenderSide ? OriginPositionTypes::Tower
                                                                   : OriginPositionTypes::Step,
                                 side, global);
    const float sign = side == PlayerSides::DefenderSide ? 1.0f : -1.0f;
    // Centres the slots on x = 0: slot 0 stands at -5.5 and slot 11 at 5.5.
    return {static_cast<float>(slot) - 5.5f, sign * 7.0f, 0.0f};
}

void HeadlessBoardView::CreateCloseAreaIndicate(int32_t u, int32_t v, float delay) {
    Record("CreateCloseAreaIndicate", std::forward_as_tuple(u, v, delay));
}

void HeadlessBoardView::Update() {
    ++_updates;
    // Frees the piece views forgotten since the last update; weak pointers to them expire here.
    _gone.clear();
    _stick.Update();
    _myPets.Update();
    _defenderPets.Update();
    _myBuffs.Update();
    _defenderBuffs.Update();
}

}  // namespace Varnik::Game
