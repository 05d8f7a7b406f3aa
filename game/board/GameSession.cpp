#include "game/board/GameSession.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/core/base/Exceptions.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"

namespace Varnik::Game {

namespace {
float FrameDelta(float dt) noexcept { return (dt > 0 && std::isfinite(dt)) ? dt : 0.0f; }

bool RunsBefore(const FrameScheduler::Due& a, const FrameScheduler::Due& b) noexcept {
    if (a.Moment != b.Moment) return a.Moment < b.Moment;
    return a.Sequence < b.Sequence;
}

// By due moment, then insertion, stably. A frame's few completions are
// sorted in place: a stable sort's buffer would cost an allocation a frame.
void SortDue(std::vector<FrameScheduler::Due>& due) {
    if (due.size() > 32) {
        std::stable_sort(due.begin(), due.end(), RunsBefore);
        return;
    }
    for (size_t i = 1; i < due.size(); ++i) {
        if (!RunsBefore(due[i], due[i - 1])) continue;
        FrameScheduler::Due d = std::move(due[i]);
        size_t j = i;
        for (; j > 0 && RunsBefore(d, due[j - 1]); --j) due[j] = std::move(due[j - 1]);
        due[j] = std::move(d);
    }
}
}  // namespace

GameSession::GameSession() = default;

GameSession::~GameSession() { Close(); }

void GameSession::Close() noexcept {
    // The match goes before its clock; nothing it scheduled runs after it.
    if (_environment) _environment->AttachGates(nullptr);
    _environment = nullptr;
    _input.reset();
    for (auto& row : _buffRows) row.reset();
    for (auto& row : _petRows) row.reset();
    _stick.reset();
    _board.reset();
    _battleGoal.reset();
    _popGoal.reset();
}

void GameSession::Open(IBoardView& view, const SessionServices& services) {
    Open(view, services, MatchContext::FromGamePlays());
}

void GameSession::Open(IBoardView& view, const SessionServices& services, MatchContext context) {
    if (_board) throw Tessil::InvalidOperationException("The session already plays a match.");
    _context = std::move(context);
    MatchScope scope(_context);
    _popGoal = std::make_unique<LevelGoalPopPieceComponent>(services.GoalView);
    _battleGoal = std::make_unique<LevelGoalBattleComponent>(services.GoalView);
    BoardServices b;
    b.Environment = services.Environment;
    b.Scheduler = &_scheduler;
    b.Time = &_time;
    b.Effects = services.Effects;
    b.Goals.PopPiece = _popGoal.get();
    b.Goals.Battle = _battleGoal.get();
    b.Ledger = &_ledger;
    b.PlatformRandom = services.PlatformRandom;
    b.Units = services.Units;
    _board = std::make_shared<TazenBoard>(view, b);
    _stick = std::make_shared<TazenStick>(&view.Stick(), &view);
    _stick->AttachBoard(_board.get());
    for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
        const std::size_t i = Index(side);
        IPetListView& pets = side == PlayerSides::MySide ? view.MyPetListMain() : view.DefenderPetListMain();
        IBuffListView& buffs = side == PlayerSides::MySide ? view.MyBuffListMain() : view.DefenderBuffListMain();
        _petRows[i] = std::make_shared<TazenPetList>(&pets, &_board->PetRowHost());
        _petRows[i]->Side = side;
        _petRows[i]->AttachBoard(_board.get());
        _buffRows[i] = std::make_shared<TazenBuffList>(&buffs, &_board->BuffRowHost());
        _buffRows[i]->Side = side;
    }
    BoardRows rows;
    rows.Stick = _stick.get();
    rows.Pets[0] = _petRows[0].get();
    rows.Pets[1] = _petRows[1].get();
    rows.Buffs[0] = _buffRows[0].get();
    rows.Buffs[1] = _buffRows[1].get();
    _board->AttachRows(rows);
    _input = std::make_unique<BoardInput>(*_board);
    _environment = services.Environment;
    if (_environment) _environment->AttachGates(&_board->Gates());
}

BoardGates& GameSession::Gates() const noexcept { return _board->Gates(); }

void GameSession::Begin() {
    if (!_board) throw Tessil::InvalidOperationException("The session has no match to begin.");
    MatchScope scope(_context);
    _stick->Initialize();
    _board->InitializeBoard();
}

template <class F>
void GameSession::Guarded(F&& phase) {
    try {
        phase();
    } catch (const std::exception& e) {
        if (!_onFailure) throw;
        _onFailure(e.what());
    } catch (...) {
        if (!_onFailure) throw;
        _onFailure("an unknown exception");
    }
}

void GameSession::Step(float dt, float unscaledDt) {
    dt = FrameDelta(dt);
    unscaledDt = FrameDelta(unscaledDt);
    MatchScope scope(_context);
    _time.Advance(dt);
    if (_inputPhase) Guarded(_inputPhase);
    if (_board)
        Guarded([this] {
            _board->Update();
            _stick->UpdateStickAutomation();
        });
    if (_viewPhase) Guarded(_viewPhase);
    // The completions: by due moment within the frame, then by insertion. One
    // added while they run waits for the next frame.
    _due.clear();
    _scheduler.Advance(dt, unscaledDt, _due);
    if (_due.empty()) return;
    SortDue(_due);
    auto due = std::move(_due);
    _due.clear();
    for (auto& d : due) Guarded(d.Call);
    due.clear();
    _due = std::move(due);  // its room serves the next frame
}

}  // namespace Varnik::Game
