#pragma once
// One match as the rules play it: the board, my stick, both sides' pet and
// buff rows, the board input, the game's clock and scheduler, the draw ledger
// and the match's context. Whoever shows the match (the game scene, the
// headless runner, the solver, a test) builds the views, opens the session
// over them and calls Step once per frame; Step runs the one frame order:
//
//   the clock advances; the due inputs (the owner's, then the commands
//   posted since the last frame); the board's update, then the stick's
//   automation; the per-frame hook of the views; then the scheduler's
//   completions by due moment within the frame, then by insertion.
//
// Views only show: what the rules wait for waits on the session's scheduler,
// and what the player asks of the match is posted to the session (Post) and
// applied in the input phase of its next step, in the match's context.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/BoardInput.h"
#include "game/board/DrawLedger.h"
#include "game/board/FrameScheduler.h"
#include "game/board/Geometry.h"
#include "game/board/LevelGoals.h"
#include "game/board/MatchCommands.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GoalView.h"
#include "game/board/contracts/Views.h"

namespace Tessil::Helpers {
class PlatformRandom;
}

namespace Varnik::Game {

class TazenBoard;
class TazenStick;
class TazenPetList;
class TazenBuffList;

// Game time as a session steps it: the frame's delta summed in double, read
// as float, as the engine keeps its clock.
class SessionTime final : public GameTime {
public:
    float Time() const noexcept override { return static_cast<float>(_time); }
    float DeltaTime() const noexcept override { return _delta; }
    int64_t FrameCount() const noexcept override { return _frames; }
    double TimeExact() const noexcept { return _time; }
    void Advance(float dt) noexcept {
        _delta = dt;
        _time += static_cast<double>(dt);
        ++_frames;
    }

private:
    double _time = 0;
    float _delta = 0;
    int64_t _frames = 0;
};

// What the session's match talks to besides its views.
struct SessionServices {
    IBoardEnvironment* Environment = nullptr;
    IEffectActors* Effects = nullptr;
    ILevelGoalView* GoalView = nullptr;
    Tessil::Helpers::PlatformRandom* PlatformRandom = nullptr;
    // Where the rules place cells and layers (the views draw there).
    BoardUnits Units;
};

class GameSession final : public IMatchCommands {
public:
    GameSession();
    ~GameSession() override;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // ---- the clock, there before the match so that views can be built on it
    GameScheduler& Scheduler() noexcept { return _scheduler; }
    const GameTime& Time() const noexcept { return _time; }
    double TimeExact() const noexcept { return _time.TimeExact(); }
    int64_t FrameCount() const noexcept { return _time.FrameCount(); }
    DrawLedger& Ledger() noexcept { return _ledger; }

    // Builds the match over `view` (which holds the stick, pet list and buff
    // list views) with the context given, or the one GamePlays has chosen.
    void Open(IBoardView& view, const SessionServices& services);
    void Open(IBoardView& view, const SessionServices& services, MatchContext context);
    bool IsOpen() const noexcept { return _board != nullptr; }
    // Ends the match (the destructor does too): the environment's gates are
    // detached and the rules go. An owner whose views or environment are
    // destroyed before the session calls it first.
    void Close() noexcept;
    // The stick's default kind, then the board's set-up.
    void Begin();
    // One frame (see above). A phase that throws is handed to the failure
    // handler and the frame goes on (RunGuarded); without one the exception
    // leaves Step.
    void Step(float dt, float unscaledDt);
    void Step(float dt) { Step(dt, dt); }

    // The owner's due inputs of a frame, run right after the clock advances.
    void SetInputPhase(std::function<void()> phase) { _inputPhase = std::move(phase); }
    // Run after the rules' update of each frame (the views' frame, a trace).
    void SetViewPhase(std::function<void()> phase) { _viewPhase = std::move(phase); }
    // The frame's failure handler; the scheduler's completions go there too.
    void SetFailureHandler(FrameFailureHandler handler) { _scheduler.SetFailureHandler(std::move(handler)); }
    // Heard once as the session goes, before its match closes: a view that
    // shows it and may stay (an engine's object) lets go of it there.
    void SetGoneHandler(std::function<void()> handler) { _onGone = std::move(handler); }

    // ---- the player's commands
    // Queues a command for the input phase of the next step (of this one,
    // when posted from its input phase), after the owner's inputs: a view's
    // callback, a button or a script raises it whenever it likes, and it
    // reaches the rules inside the step and the match's context, in the
    // order posted. A session without a match drops what it holds.
    // `applied` hears the result once it is applied (a view's notice).
    using AppliedHandler = std::function<void(const MatchCommandResult&)>;
    void Post(MatchCommand command) override { Post(std::move(command), {}); }
    void Post(MatchCommand command, AppliedHandler applied);
    // The commands waiting for the next input phase.
    size_t PostedCount() const noexcept { return _posted.size(); }
    // Applies a command now, in the match's context: the owner's own inputs
    // in its input phase (a scenario's, a replay's) take this door.
    MatchCommandResult Apply(const MatchCommand& command);
    // Applies a command read inside the input phase (the scene's pointer)
    // now, and hands it to the record as a posted one is.
    MatchCommandResult ApplyRecorded(const MatchCommand& command);
    // Heard for every posted command once applied, with the frame it was
    // applied in: the owner's record of the game (the inputs a replay of it
    // plays) and its trace.
    using CommandRecord = std::function<void(const MatchCommand&, const MatchCommandResult&, int64_t frame)>;
    void SetCommandRecord(CommandRecord record) { _record = std::move(record); }

    // ---- the match
    const MatchContext& Context() const noexcept { return _context; }
    // The game the match reads from now on, in place of the one it was
    // opened with: a restart on a level chosen since (the defence set-up's).
    // A context without a mode is refused and the match keeps its own.
    void AdoptGame(MatchContext context) noexcept {
        if (context.Mode) _context = std::move(context);
    }
    TazenBoard& Board() const noexcept { return *_board; }
    TazenStick& Stick() const noexcept { return *_stick; }
    TazenPetList& PetRow(PlayerSides side) const noexcept { return *_petRows[Index(side)]; }
    TazenBuffList& BuffRow(PlayerSides side) const noexcept { return *_buffRows[Index(side)]; }
    const std::shared_ptr<TazenBoard>& BoardShared() const noexcept { return _board; }
    const std::shared_ptr<TazenStick>& StickShared() const noexcept { return _stick; }
    const std::shared_ptr<TazenPetList>& PetRowShared(PlayerSides side) const noexcept {
        return _petRows[Index(side)];
    }
    const std::shared_ptr<TazenBuffList>& BuffRowShared(PlayerSides side) const noexcept {
        return _buffRows[Index(side)];
    }
    BoardInput& Input() const noexcept { return *_input; }
    BoardGates& Gates() const noexcept;

private:
    static std::size_t Index(PlayerSides side) noexcept { return side == PlayerSides::DefenderSide ? 1 : 0; }
    template <class F>
    void Guarded(F&& phase) {
        RunGuarded(_scheduler.FailureHandler(), std::forward<F>(phase));
    }
    void RunPosted();

    SessionTime _time;
    FrameScheduler _scheduler;
    DrawLedger _ledger;
    MatchContext _context;
    std::unique_ptr<LevelGoalPopPieceComponent> _popGoal;
    std::unique_ptr<LevelGoalBattleComponent> _battleGoal;
    std::shared_ptr<TazenBoard> _board;
    std::shared_ptr<TazenStick> _stick;
    std::shared_ptr<TazenPetList> _petRows[2];
    std::shared_ptr<TazenBuffList> _buffRows[2];
    std::unique_ptr<BoardInput> _input;
    IBoardEnvironment* _environment = nullptr;
    std::function<void()> _inputPhase;
    std::function<void()> _viewPhase;
    CommandRecord _record;
    std::function<void()> _onGone;
    struct Posted {
        MatchCommand Command;
        AppliedHandler Applied;
    };
    std::vector<Posted> _posted;
    std::vector<Posted> _running;  // the posted ones being applied; its room serves the next frame
};

}  // namespace Varnik::Game
