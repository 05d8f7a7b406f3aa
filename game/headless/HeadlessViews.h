#pragma once
// Views without a scene: each records every call in the trace and keeps the
// little state its looks answer (a piece's place, a buff's liveness); the
// rules wait for none of them. The board view owns
// the others (stick, HUD, window manager, pet and buff rows, piece views), as
// the real board view holds its components.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/board/PieceArena.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/headless/ViewTrace.h"

namespace Varnik::Game {

// What every headless view reaches.
struct HeadlessContext {
    GameScheduler& Scheduler;
    const GameTime& Time;
    ViewTrace& Trace;
};

#define VARNIK_HEADLESS_RECORD_OP(name, params, args) \
    void name params override { Record(#name, std::forward_as_tuple args); }

// The shared part: a trace name, the context and a liveness token for the
// completions it schedules.
class HeadlessViewBase {
public:
    HeadlessViewBase(HeadlessContext& context, std::string_view object, int64_t id) noexcept
        : _context(context), _object(object), _id(id) {}
    virtual ~HeadlessViewBase();
    HeadlessViewBase(const HeadlessViewBase&) = delete;
    HeadlessViewBase& operator=(const HeadlessViewBase&) = delete;

    int64_t TraceId() const noexcept { return _id; }

protected:
    template <class... A>
    void Record(std::string_view call, const std::tuple<A...>& args) const {
        ViewTrace& trace = _context.Trace;
        trace.Record(TraceKind::View, _object, _id, call, args);
    }
    // Runs `fn` after `seconds` unless this view is gone by then.
    void Later(float seconds, std::function<void()> fn, CompletionRule rule = CompletionRule::Tween);

    HeadlessContext& _context;
    std::string_view _object;  // a literal: measured once, not per call
    int64_t _id;
    LivenessToken _alive;
};

class HeadlessBoardView;

class HeadlessPieceView final : public IPieceView, public HeadlessViewBase {
public:
    HeadlessPieceView(HeadlessContext& context, HeadlessBoardView& board, int64_t id);
    VARNIK_PIECE_VIEW_OPS(VARNIK_HEADLESS_RECORD_OP)

    void InitializePiece(IPieceViewClient* piece) override;
    void ForgetPiece(const IPieceViewClient* piece) noexcept override {
        if (_piece == piece) _piece = nullptr;
    }
    Vector3 GetPosition(bool global) const override;
    void SetPosition(Vector3 position, bool global) override;
    Vector3 ShapeOffset() const noexcept override { return {0.5f, -0.5f, 0.0f}; }
    bool IsAlive() const noexcept override { return _viewAlive; }
    void KillMoves() override;
    void MoveTo(Vector3 target, Ease easeX, Ease easeY, float duration, float delay) override;
    void DoPop(IBoardView& board, bool doDestroy) override;
    void GravityPop(IBoardView& board, bool doDestroy) override;
    void ScaleInPop(IBoardView& board, bool doDestroy, float delay) override;
    void ScaleBeforeCollect() override;
    void DoRandomFan() override;
    void Destroy() override;

    IPieceViewClient* Piece() const noexcept { return _piece; }

private:
    HeadlessBoardView& _board;
    IPieceViewClient* _piece = nullptr;
    Vector3 _position;
    bool _viewAlive = true;
};

class HeadlessStickView final : public IStickView, public HeadlessViewBase {
public:
    explicit HeadlessStickView(HeadlessContext& context);
    VARNIK_STICK_VIEW_OPS(VARNIK_HEADLESS_RECORD_OP)

    void DisableStick(bool animate) override;
    void SetupStick(const std::shared_ptr<Model::StickInfo>& info, bool animate) override;

    void SetStickMain(std::shared_ptr<TazenStick> stick) {
        _stick = std::move(stick);
        if (RowsChanged) RowsChanged();
    }
    TazenStick* StickMain() const noexcept { return _stick.get(); }
    // Heard when the stick set here changes (the board view's AttachRowsTo).
    std::function<void()> RowsChanged;
    void Update() { ++_updates; }
    int64_t Updates() const noexcept { return _updates; }

private:
    std::shared_ptr<TazenStick> _stick;
    int64_t _updates = 0;
};

class HeadlessStickDefendView final : public IStickDefendView, public HeadlessViewBase {
public:
    explicit HeadlessStickDefendView(HeadlessContext& context) : HeadlessViewBase(context, "stickDefend", 0) {}
    VARNIK_STICK_DEFEND_VIEW_OPS(VARNIK_HEADLESS_RECORD_OP)
};

class HeadlessIndicatorView final : public IIndicatorView, public HeadlessViewBase {
public:
    explicit HeadlessIndicatorView(HeadlessContext& context) : HeadlessViewBase(context, "hud", 0) {}
    VARNIK_INDICATOR_VIEW_OPS(VARNIK_HEADLESS_RECORD_OP)
    void ShowBigNotifyText(const Tessil::String& text) override;
    void ShowBigNotifyText(const Tessil::String& text, Color color) override;
};

class HeadlessPetListView;

class HeadlessPetView final : public IPetView, public HeadlessViewBase {
public:
    HeadlessPetView(HeadlessContext& context, HeadlessPetListView& list, int64_t id);
    VARNIK_PET_VIEW_OPS(VARNIK_HEADLESS_RECORD_OP)
    TazenPet* PetMain() const noexcept override { return _pet; }
    void SetIsPressing(bool pressing) override;
    void SetPetClicked(std::function<void(IPetView&)> handler) override { _clicked = std::move(handler); }
    void MoveOut(float delay) override;
    void MoveFocus(IBoardView& board, Vector3 target, float delay, float moveDuration, float wait) override;
    // The pressed look last shown.
    bool ShownPressing() const noexcept { return _pressing; }

    void BindPet(TazenPet* pet) noexcept { _pet = pet; }
    // A tap on the card (the runner's input).
    void Click();

private:
    HeadlessPetListView& _list;
    TazenPet* _pet = nullptr;
    bool _pressing = false;
    std::function<void(IPetView&)> _clicked;
};

class HeadlessPetListView final : public IPetListView, public HeadlessViewBase {
public:
    HeadlessPetListView(HeadlessContext& context, HeadlessBoardView& board, PlayerSides side);
    VARNIK_PET_LIST_VIEW_OPS(VARNIK_HEADLESS_RECORD_OP)
    TazenBoard* BoardMain() const noexcept override;
    TazenPetList* PetListMain() const noexcept override { return _row.get(); }
    void FadeInFromOtherList(IPetListView* other) override;
    std::weak_ptr<IPetView> CreatePet(bool fillIn) override;
    Vector3 GetCastPositon() const override { return {0.0f, _side == PlayerSides::MySide ? -6.0f : 6.0f, 0.0f}; }

    void SetRow(std::shared_ptr<TazenPetList> row) {
        _row = std::move(row);
        if (RowsChanged) RowsChanged();
    }
    // Heard when the row set here changes (the board view's AttachRowsTo).
    std::function<void()> RowsChanged;
    const std::vector<std::shared_ptr<HeadlessPetView>>& Pets() const noexcept { return _pets; }
    void Update() { ++_updates; }
    int64_t Updates() const noexcept { return _updates; }

private:
    HeadlessBoardView& _board;
    PlayerSides _side;
    std::shared_ptr<TazenPetList> _row;
    std::vector<std::shared_ptr<HeadlessPetView>> _pets;
    int64_t _updates = 0;
};

class HeadlessBuffView final : public IBuffView, public HeadlessViewBase {
public:
    HeadlessBuffView(HeadlessContext& context, int64_t id) : HeadlessViewBase(context, "buff", id) {}
    VARNIK_BUFF_VIEW_OPS(VARNIK_HEADLESS_RECORD_OP)
    TazenBuff* BuffMain() const noexcept override { return _buff; }
    bool IsAlive() const noexcept override { return _viewAlive; }
    void DamageDestroy(IBoardView& board, float delay) override;
    void ScaleZeroDestroy(float delay, float duration) override;
    void BindBuff(TazenBuff* buff) noexcept { _buff = buff; }

private:
    TazenBuff* _buff = nullptr;
    bool _viewAlive = true;
};

class HeadlessBuffListView final : public IBuffListView, public HeadlessViewBase {
public:
    HeadlessBuffListView(HeadlessContext& context, PlayerSides side)
        : HeadlessViewBase(context, side == PlayerSides::MySide ? "buffs.My" : "buffs.Defender", 0) {}
    TazenBuffList* BuffListMain() const noexcept override { return _row.get(); }
    std::weak_ptr<IBuffView> CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& card) override;
    std::weak_ptr<IBuffView> CreateShield(int32_t hp) override;
    void StartBuffEnterEffect(TazenBuff* buff, OriginPositionTypes anchor) override;
    void StartBuffReplaceEffect(TazenBuff* buff) override;
    void UpdateBuffPositions(bool tween, float delay, float duration) override;

    void SetRow(std::shared_ptr<TazenBuffList> row) {
        _row = std::move(row);
        if (RowsChanged) RowsChanged();
    }
    // Heard when the row set here changes (the board view's AttachRowsTo).
    std::function<void()> RowsChanged;
    void Update() { ++_updates; }
    int64_t Updates() const noexcept { return _updates; }

private:
    std::shared_ptr<TazenBuffList> _row;
    std::vector<std::shared_ptr<HeadlessBuffView>> _buffs;
    int64_t _updates = 0;
};

class HeadlessBoardView final : public IBoardView, public HeadlessViewBase {
public:
    explicit HeadlessBoardView(HeadlessContext& context);
    ~HeadlessBoardView() override;
    VARNIK_BOARD_VIEW_OPS(VARNIK_HEADLESS_RECORD_OP)

    TazenBoard* BoardMain() const noexcept override { return _board.get(); }
    TazenStick* StickMain() const noexcept override { return _stick.StickMain(); }
    IStickView& Stick() noexcept override { return _stick; }
    IStickDefendView& StickDefend() noexcept override { return _stickDefend; }
    IPetListView& MyPetListMain() noexcept override { return _myPets; }
    IPetListView& DefenderPetListMain() noexcept override { return _defenderPets; }
    IBuffListView& MyBuffListMain() noexcept override { return _myBuffs; }
    IBuffListView& DefenderBuffListMain() noexcept override { return _defenderBuffs; }
    IIndicatorView& Indicator() noexcept override { return _indicator; }
    const EffectTypes& GetEffectTypes() const noexcept override { return _effectTypes; }

    std::weak_ptr<IPieceView> CreatePiece() override;
    Vector3 GetOriginPosition(OriginPositionTypes type, PlayerSides side, bool global) const override;
    Vector3 GetBuffPosition(PlayerSides side, int32_t slot, bool global) const override;
    void CreateCloseAreaIndicate(int32_t u, int32_t v, float delay) override;

    // ---- headless side: what the scenario and the runner set and read
    void SetBoardMain(std::shared_ptr<TazenBoard> board) { _board = std::move(board); }
    // A bare board played over this view (a rules test's) gets the stick and
    // rows set here as a session attaches its own: now, and again whenever
    // one set here changes, while that board lives. Null stops it. A
    // session's board never takes this: its session attaches its own.
    void AttachRowsTo(TazenBoard* board);
    HeadlessStickView& HeadlessStick() noexcept { return _stick; }
    HeadlessStickDefendView& HeadlessStickDefend() noexcept { return _stickDefend; }
    HeadlessPetListView& HeadlessPets(PlayerSides side) noexcept {
        return side == PlayerSides::MySide ? _myPets : _defenderPets;
    }
    HeadlessBuffListView& HeadlessBuffs(PlayerSides side) noexcept {
        return side == PlayerSides::MySide ? _myBuffs : _defenderBuffs;
    }
    // Piece views still shown.
    int32_t LivePieceViews() const noexcept { return static_cast<int32_t>(_pieces.size()); }
    // The views' frame, after the rules' update: frees the piece views gone
    // since the last one and counts a frame on each view.
    void Update();
    int64_t Updates() const noexcept { return _updates; }

    // A piece view is gone: it leaves the board's list at the next update.
    void Forget(HeadlessPieceView* view);

private:
    void AttachRows();

    std::shared_ptr<TazenBoard> _board;
    TazenBoard* _rowsTo = nullptr;
    LivenessToken::Watch _rowsToAlive;
    HeadlessStickView _stick;
    HeadlessStickDefendView _stickDefend;
    HeadlessIndicatorView _indicator;
    HeadlessPetListView _myPets, _defenderPets;
    HeadlessBuffListView _myBuffs, _defenderBuffs;
    EffectTypes _effectTypes{"Effect_Standard", "Effect_DishHorizontal", "Effect_DishVertical", "Effect_DishAround"};
    std::unordered_map<HeadlessPieceView*, std::shared_ptr<HeadlessPieceView>> _pieces;
    std::vector<std::shared_ptr<HeadlessPieceView>> _gone;
    int64_t _nextPieceId = 0;
    int64_t _updates = 0;
};

}  // namespace Varnik::Game
