/*
 * Owns one match and ties its parts to a shared clock, scheduler and context. Open builds the
 * goals, board, stick, rows and input in dependency order, Begin sets them up, and Step advances
 * them frame by frame. Commands posted from outside wait in a queue until Step applies them, and
 * Close takes the match apart again.
 */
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

GameSession::GameSession() = default;

GameSession::~GameSession() {
    // The handler runs before Close, while the match still exists, and is moved out first so that
    // it is called only once.
    if (auto gone = std::move(_onGone)) gone();
    Close();
}

void GameSession::Close() noexcept {
    // The match goes before its clock; nothing it scheduled runs after it.
    if (_environment) _environment->AttachGates(nullptr);
    // Forgetting the environment lets Close run again, as from the destructor after an explicit
    // call, without touching an environment that may be gone by then.
    _environment = nullptr;
    _posted.clear();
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
    // The board is given raw pointers to these goals and to the session's clock, scheduler and
    // ledger, so the goals are made before it and released after it in Close.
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
    b.Commands = this;
    _board = std::make_shared<TazenBoard>(view, b);
    _stick = std::make_shared<TazenStick>(&view.Stick(), &view);
    _stick->AttachBoard(_board.get());
    for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
        const std::size_t i = Index(side);
        IPetListView& pets = side == PlayerSides::MySide ? view.MyPetListMain() : view.DefenderPetListMain();
        IBuffListView& buffs = side == PlayerSides::MySide ? view.MyBuffListMain() : view.DefenderBuffListMain();
        // Rows take their host from the board, so they can only be built once it exists.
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
    // Attached only when the stick and all four rows exist, since the board receives plain
    // pointers and the session keeps ownership.
    _board->AttachRows(rows);
    _input = std::make_unique<BoardInput>(*_board);
    _environment = services.Environment;
    if (_environment) _environment->AttachGates(&_board->Gates());
}

// Needs an open match, as the board is dereferenced without a check.
BoardGates& GameSession::Gates() const noexcept { return _board->Gates(); }

void GameSession::Begin() {
    if (!_board) throw Tessil::InvalidOperationException("The session has no match to begin.");
    MatchScope scope(_context);
    // A match that cannot be set up (its views fail to make a pet card, say)
    // ends with that error, as a failed frame does, instead of waiting in
    // its first state for ever.
    Guarded([&] {
        _stick->Initialize();
        _board->InitializeBoard();
    });
}

void GameSession::Post(MatchCommand command, AppliedHandler applied) {
    _posted.push_back(Posted{std::move(command), std::move(applied)});
}

MatchCommandResult GameSession::Apply(const MatchCommand& command) {
    if (!_board) throw Tessil::InvalidOperationException("The session has no match to command.");
    return ApplyMatchCommand(*this, command);
}

MatchCommandResult GameSession::ApplyRecorded(const MatchCommand& command) {
    const MatchCommandResult result = Apply(command);
    // A command that throws in Apply never reaches the record, so only commands with a result are
    // recorded.
    if (_record) _record(command, result, _time.FrameCount());
    return result;
}

void GameSession::RunPosted() {
    if (_posted.empty()) return;
    // Those a command posts in turn wait for the next frame; those left by a
    // frame that an exception left are dropped with it.
    _running.clear();
    // Swapping keeps the loop on a list that Post cannot grow: if a command posts another, that
    // one lands in _posted and the vector being iterated stays valid.
    _running.swap(_posted);
    // Each command is guarded on its own, so with a failure handler set, one that throws does not
    // hold back those after it.
    for (const Posted& posted : _running)
        Guarded([&] {
            const MatchCommandResult result = Apply(posted.Command);
            if (_record) _record(posted.Command, result, _time.FrameCount());
            if (posted.Applied) posted.Applied(result);
        });
    _running.clear();
}

void GameSession::Step(float dt, float unscaledDt) {
    // Negative, infinite and NaN deltas become 0, because one NaN added to the clock would stay in
    // its sum for good. The frame is still counted.
    dt = std::isfinite(dt) && dt > 0 ? dt : 0.0f;
    unscaledDt = std::isfinite(unscaledDt) && unscaledDt > 0 ? unscaledDt : 0.0f;
    MatchScope scope(_context);
    _time.Advance(dt);
    if (_inputPhase) Guarded(_inputPhase);
    if (_board) RunPosted();
    else _posted.clear();
    // Checked again, since the input phase or a posted command may have closed the match.
    if (_board)
        Guarded([this] {
            // Both updates share one guard: when the board's update throws, the stick's automation
            // is skipped for this frame.
            _board->Update();
            _stick->UpdateStickAutomation();
        });
    if (_viewPhase) Guarded(_viewPhase);
    // Runs last and even without a match, so completions see the state this frame's updates have
    // left.
    _scheduler.RunFrame(dt, unscaledDt);
}

}  // namespace Varnik::Game
