#include "game/headless/HeadlessViews.h"

#include <cmath>

#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenStick.h"
#include "game/board/contracts/LookDurations.h"

namespace Varnik::Game {

namespace {
SchedulerOwner OwnerOf(const HeadlessViewBase* view) noexcept { return view; }
}  // namespace

// ---------------------------------------------------------------- base

HeadlessViewBase::~HeadlessViewBase() {
    // What this view still waits for dies with it.
    _context.Scheduler.Kill(OwnerOf(this), false);
}

void HeadlessViewBase::Later(float seconds, std::function<void()> fn, CompletionRule rule) {
    _context.Scheduler.After(seconds, OwnerOf(this), _alive.Guard(std::move(fn)), rule);
}

// ---------------------------------------------------------------- piece

HeadlessPieceView::HeadlessPieceView(HeadlessContext& context, HeadlessBoardView& board, int64_t id)
    : HeadlessViewBase(context, "piece", id), _board(board) {}

void HeadlessPieceView::InitializePiece(IPieceViewClient* piece) {
    if (!piece) throw Tessil::ArgumentNullException("piece");
    if (_piece) throw Tessil::InvalidOperationException("The piece view is already bound to a piece.");
    _piece = piece;
    Record("InitializePiece", std::forward_as_tuple(piece->PieceId()));
}

Vector3 HeadlessPieceView::GetPosition(bool) const { return _position; }

void HeadlessPieceView::SetPosition(Vector3 position, bool global) {
    Record("SetPosition", std::forward_as_tuple(position, global));
    _position = position;  // one space headless: the board view sits at the origin
}

void HeadlessPieceView::KillMoves() {
    Record("KillMoves", std::tuple<>());
    ++_moves;
}

// The view stands at its goal at once; the completion comes when the real
// move would end.
void HeadlessPieceView::MoveTo(Vector3 target, Ease easeX, Ease easeY, float duration, float delay,
                               Callback onComplete) {
    Record("MoveTo", std::forward_as_tuple(target, easeX, easeY, duration, delay));
    _position = target;
    if (!onComplete) return;
    const float wait = (delay > 0.0f ? delay : 0.0f) + (duration > 0.0f ? duration : 0.0f);
    Later(wait, [this, moves = _moves, cb = std::move(onComplete)] {
        if (moves == _moves) cb();
    });
}

void HeadlessPieceView::DoPop(IBoardView& board, bool doDestroy) {
    Record("DoPop", std::forward_as_tuple(board, doDestroy));
    if (!doDestroy || _destroyScheduled) return;
    _destroyScheduled = true;
    const Infos::PopStyles style = _piece ? _piece->PopStyle() : Infos::PopStyles::Standard;
    Later(LookDurations::PopStyleDuration(style), [this] { Destroy(); });
}

void HeadlessPieceView::GravityPop(IBoardView& board, bool doDestroy) {
    Record("GravityPop", std::forward_as_tuple(board, doDestroy));
    if (!doDestroy || _destroyScheduled) return;
    _destroyScheduled = true;
    Later(LookDurations::GravityFall, [this] { Destroy(); }, CompletionRule::Updater);
}

void HeadlessPieceView::ScaleInPop(IBoardView& board, bool doDestroy, float delay) {
    Record("ScaleInPop", std::forward_as_tuple(board, doDestroy, delay));
    if (!doDestroy || _destroyScheduled) return;
    _destroyScheduled = true;
    const float d = delay > 0 ? delay : 0.0f;
    Later(d + LookDurations::ScaleInPop, [this] { Destroy(); });
}

void HeadlessPieceView::ScaleBeforeCollect(Callback callback) {
    Record("ScaleBeforeCollect", std::tuple<>());
    Later(LookDurations::ScaleBeforeCollect, [cb = std::move(callback)] {
        if (cb) cb();
    });
}

void HeadlessPieceView::DoRandomFan(Callback callback) {
    Record("DoRandomFan", std::tuple<>());
    Later(LookDurations::RandomFan, [cb = std::move(callback)] {
        if (cb) cb();
    });
}

void HeadlessPieceView::Destroy() {
    if (!_viewAlive) return;
    Record("Destroy", std::tuple<>());
    _viewAlive = false;
    _context.Scheduler.Kill(OwnerOf(this), false);
    IPieceViewClient* piece = _piece;
    _board.Forget(this);  // the memory goes at the board's next update
    if (piece) piece->OnViewDestroyed();
}

// ---------------------------------------------------------------- stick

HeadlessStickView::HeadlessStickView(HeadlessContext& context, HeadlessBoardView& board)
    : HeadlessViewBase(context, "stick", 0), _board(board) {}

void HeadlessStickView::SetLastUV(int32_t u, int32_t v) {
    Record("SetLastUV", std::forward_as_tuple(u, v));
    _lastU = u;
    _lastV = v;
}

void HeadlessStickView::FocusPiece(TazenPiece* piece) {
    Record("FocusPiece", std::forward_as_tuple(piece));
    _focus = piece;
}

float HeadlessStickView::GetStickInitialY() const {
    // The main layer's y of the row two below the start row, less half a unit.
    const float rowY = _board.OffsetY() - static_cast<float>(_initialV + 2) * _board.CellHeight();
    return rowY - 0.5f;
}

int32_t HeadlessStickView::GetStickU() const {
    const float u = std::floor((_x - _board.OffsetX()) / _board.CellWidth());
    return std::isfinite(u) ? static_cast<int32_t>(std::clamp(u, -1e9f, 1e9f)) : 0;
}

int32_t HeadlessStickView::GetStickV() const {
    const float v = std::floor((_board.OffsetY() - _y) / _board.CellHeight());
    return std::isfinite(v) ? static_cast<int32_t>(std::clamp(v, -1e9f, 1e9f)) : 0;
}

void HeadlessStickView::UpdateLocalPosition(float x, float y) {
    Record("UpdateLocalPosition", std::forward_as_tuple(x, y));
    _x = x;
    _y = y;
}

void HeadlessStickView::DisableStick(bool animate, Callback callBack) {
    Record("DisableStick", std::forward_as_tuple(animate));
    Later(animate ? LookDurations::StickSlideOut : 0.0f, [cb = std::move(callBack)] {
        if (cb) cb();
    });
}

void HeadlessStickView::SetupStick(const std::shared_ptr<Model::StickInfo>& info, bool animate,
                                   Callback aniOutCallBack, Callback aniInCallBack) {
    Record("SetupStick", std::forward_as_tuple(info, animate));
    if (!animate) {
        // No slide to wait for: the stick is out and the new one in at the
        // next completion phase, still in that order.
        Later(0.0f, [out = std::move(aniOutCallBack), in = std::move(aniInCallBack)] {
            if (out) out();
            if (in) in();
        });
        return;
    }
    Later(LookDurations::StickSwap, [out = std::move(aniOutCallBack)] {
        if (out) out();
    });
    Later(2 * LookDurations::StickSwap, [in = std::move(aniInCallBack)] {
        if (in) in();
    });
}

// ---------------------------------------------------------------- HUD and windows

void HeadlessIndicatorView::ShowBigNotifyText(const Tessil::String& text) {
    Record("ShowBigNotifyText", std::forward_as_tuple(text));
}

void HeadlessIndicatorView::ShowBigNotifyText(const Tessil::String& text, Color color, Callback onComplete) {
    Record("ShowBigNotifyText", std::forward_as_tuple(text, color));
    if (!onComplete) return;
    Later(LookDurations::BigNotifyScaleUp + LookDurations::BigNotifyHold, std::move(onComplete));
}

// ---------------------------------------------------------------- pets

HeadlessPetView::HeadlessPetView(HeadlessContext& context, HeadlessPetListView& list, int64_t id)
    : HeadlessViewBase(context, "pet", id), _list(list) {}

void HeadlessPetView::MoveOut(float delay, Callback callback) {
    Record("MoveOut", std::forward_as_tuple(delay));
    const float d = delay > 0 ? delay : 0.0f;
    Later(d + LookDurations::PetMoveOut, [cb = std::move(callback)] {
        if (cb) cb();
    });
}

void HeadlessPetView::MoveFocus(IBoardView& board, Vector3 target, float delay, float moveDuration, float wait,
                                Callback startCallBack, Callback finishCallBack) {
    Record("MoveFocus", std::forward_as_tuple(board, target, delay, moveDuration, wait));
    const float total = std::max(0.0f, delay) + std::max(0.0f, moveDuration) + std::max(0.0f, wait);
    Later(total, [start = std::move(startCallBack), finish = std::move(finishCallBack)] {
        if (start) start();
        if (finish) finish();
    });
}

void HeadlessPetView::SetIsPressing(bool pressing) {
    Record("SetIsPressing", std::forward_as_tuple(pressing));
    _pressing = pressing;
}

void HeadlessPetView::Click() {
    Record("Click", std::tuple<>());
    if (auto handler = _clicked) handler(*this);
}

HeadlessPetListView::HeadlessPetListView(HeadlessContext& context, HeadlessBoardView& board, PlayerSides side)
    : HeadlessViewBase(context, side == PlayerSides::MySide ? "pets.My" : "pets.Defender", 0),
      _board(board),
      _side(side) {}

TazenBoard* HeadlessPetListView::BoardMain() const noexcept { return _board.BoardMain(); }

void HeadlessPetListView::FadeInFromOtherList(IPetListView& other) {
    (void)other;
    Record("FadeInFromOtherList", std::tuple<>());
}

std::weak_ptr<IPetView> HeadlessPetListView::CreatePet(bool fillIn) {
    auto pet = std::make_shared<HeadlessPetView>(_context, *this, static_cast<int64_t>(_pets.size()) + 1);
    Record("CreatePet", std::forward_as_tuple(fillIn, pet->TraceId()));
    _pets.push_back(pet);
    return pet;
}

// ---------------------------------------------------------------- buffs

void HeadlessBuffView::DamageDestroy(IBoardView& board, float delay) {
    Record("DamageDestroy", std::forward_as_tuple(board, delay));
    Later(std::max(0.0f, delay), [this] { _viewAlive = false; });
}

void HeadlessBuffView::ScaleZeroDestroy(float delay, float duration) {
    Record("ScaleZeroDestroy", std::forward_as_tuple(delay, duration));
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
      _stick(context, *this),
      _stickDefend(context),
      _indicator(context),
      _myPets(context, *this, PlayerSides::MySide),
      _defenderPets(context, *this, PlayerSides::DefenderSide),
      _myBuffs(context, PlayerSides::MySide),
      _defenderBuffs(context, PlayerSides::DefenderSide) {}

HeadlessBoardView::~HeadlessBoardView() {
    // Piece views go before the board they show; they no longer call back.
    _pieces.clear();
    _gone.clear();
}

std::weak_ptr<IPieceView> HeadlessBoardView::CreatePiece() {
    auto view = std::make_shared<HeadlessPieceView>(_context, *this, ++_nextPieceId);
    Record("CreatePiece", std::forward_as_tuple(view->TraceId()));
    _pieces.emplace(view.get(), view);
    return view;
}

void HeadlessBoardView::Forget(HeadlessPieceView* view) {
    auto it = _pieces.find(view);
    if (it == _pieces.end()) return;
    _gone.push_back(std::move(it->second));
    _pieces.erase(it);
}

Vector3 HeadlessBoardView::GetPiecePosition(int32_t u, int32_t v, bool) const {
    const float x = OffsetX() + static_cast<float>(u) * CellWidth();
    const float y = OffsetY() - static_cast<float>(v) * CellHeight();
    return {x, y, LayerUpZ()};
}

Vector3 HeadlessBoardView::GetPiecePositionCenter(int32_t u, int32_t v, bool global) const {
    const Vector3 p = GetPiecePosition(u, v, global);
    return {p.x + CellWidth() / 2.0f, p.y - CellHeight() / 2.0f, p.z};
}

Vector3 HeadlessBoardView::GetOriginPosition(OriginPositionTypes type, PlayerSides side, bool) const {
    // Fixed anchors around the board: the defender's above it, mine below.
    const float sign = side == PlayerSides::DefenderSide ? 1.0f : -1.0f;
    switch (type) {
        case OriginPositionTypes::BoardCenter: return {0.0f, 0.0f, 0.0f};
        case OriginPositionTypes::None:
        case OriginPositionTypes::FixedPosition:
        case OriginPositionTypes::Stick: return {0.0f, -5.0f, 0.0f};
        default: break;
    }
    const float index = static_cast<float>(static_cast<int32_t>(type));
    return {index - 12.0f, sign * 6.0f, 0.0f};
}

Vector3 HeadlessBoardView::GetBuffPosition(PlayerSides side, int32_t slot, bool global) const {
    if (slot < 0 || slot >= 12)
        return GetOriginPosition(side == PlayerSides::DefenderSide ? OriginPositionTypes::Tower
                                                                   : OriginPositionTypes::Step,
                                 side, global);
    const float sign = side == PlayerSides::DefenderSide ? 1.0f : -1.0f;
    return {static_cast<float>(slot) - 5.5f, sign * 7.0f, 0.0f};
}

void HeadlessBoardView::CreateCloseAreaIndicate(int32_t u, int32_t v, float delay, CellCallback action) {
    Record("CreateCloseAreaIndicate", std::forward_as_tuple(u, v, delay));
    Later(std::max(0.0f, delay) + LookDurations::CloseAreaGrow, [u, v, action = std::move(action)] {
        if (action) action(Int2(u, v));
    });
}

void HeadlessBoardView::Update() {
    ++_updates;
    _gone.clear();
    _stick.Update();
    _myPets.Update();
    _defenderPets.Update();
    _myBuffs.Update();
    _defenderBuffs.Update();
}

}  // namespace Varnik::Game
