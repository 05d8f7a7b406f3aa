#pragma once
// The runner's game: a session of the scenario's level shown by the headless
// views, played from its start through the player's inputs, which go through
// the same input class as the stick view's pointer, plus the assessment's
// start button and my pets' cast buttons. Each change of the board's timed
// state is traced with its delay and the draws made so far.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "game/board/GameSession.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/HeadlessEffects.h"
#include "game/headless/HeadlessGoalView.h"
#include "game/headless/HeadlessViews.h"
#include "game/headless/NullViews.h"
#include "game/headless/Scenario.h"

namespace Varnik::Game {

class GameReplayer;
class TazenBoard;
class IReplayPlayback;

enum class GameOutcome : uint8_t { Playing, Win, Lose };

const char* OutcomeName(GameOutcome outcome) noexcept;

// Which views show a game: the recording ones, or ones that show nothing
// (which must not change the game).
enum class GameViews : uint8_t { Recording, Null };

// What the runner gives a game.
struct GameServices {
    ViewTrace& Trace;
    Tessil::Helpers::PlatformRandom& PlatformRandom;
    const Scenario& Setup;
    GameViews Views = GameViews::Recording;
};

// The inputs the runner's game takes.
void RegisterScenarioGames(ScenarioReader& reader);
// The match command of a scenario's input (its kind, fields and script call).
MatchCommand CommandOf(const ScenarioInput& input);

// What a runner reads of a session's match, whatever views show it.
// Ready for the next input: nothing runs that the player must wait for.
bool MatchIsIdle(const GameSession& session);
GameOutcome MatchOutcome(const GameSession& session);
// The replayer that plays a record on this match: the board's own (a replay
// mode's board plays its record through its Replay state), else the runner's.
const GameReplayer* MatchReplayer(const GameSession& session, const GameReplayer* runner);
// The record is used up (its replayer found no step where it looked for the
// next) and the board rests: idle, or in its Replay state, where only an idle
// board is sent.
bool MatchReplayDone(const GameSession& session, const GameReplayer* runner);
// One line for reports: the match's state now.
std::string MatchStateText(const GameSession& session);
// Extra members of the runner's result line, as JSON text without braces.
std::string MatchResultFields(const GameSession& session);

// Traces each change of the board's timed state with its delay and the draws made so far.
class BoardStateTrace {
public:
    void Note(GameSession& session, ViewTrace& trace);

private:
    int32_t _state = -1;
    float _timer = -1.0f;
};

// The runner's windows without a scene: the window manager's sets as its
// gate sees them. A `window` input opens the window (layer, slot) or closes
// it, at once or delayed; a delayed close leaves the set at the second drain
// of the main-thread queue after the input, and the queue drains as the
// scene's engine drains it: once per whole fixed step of the frames' time.
class ScenarioWindows {
public:
    // The scene engine's fixed step and the longest frame it takes in.
    static constexpr float FixedStep = 0.02f;
    static constexpr float MaximumDelta = 1.0f / 3.0f;

    explicit ScenarioWindows(HeadlessEnvironment& environment) : _environment(environment) {}
    // A frame of `dt` begins: its drains run.
    void BeginFrame(float dt);
    void Apply(const ScenarioInput& input);
    int32_t Count(WindowLayers layer) const;

private:
    using Key = std::pair<int32_t, int32_t>;  // layer, slot
    void Close(Key key);

    HeadlessEnvironment& _environment;
    std::set<Key> _popped;
    std::vector<std::pair<int64_t, Key>> _delayed;  // the drain each close runs at
    int64_t _drains = 0;
    double _accumulator = 0;
};

class TazenBoardGame final {
public:
    // Opens the session over the headless views with the game GamePlays has
    // chosen; throws ScenarioError for a mode the runner does not play.
    explicit TazenBoardGame(GameServices services);
    ~TazenBoardGame();
    TazenBoardGame(const TazenBoardGame&) = delete;
    TazenBoardGame& operator=(const TazenBoardGame&) = delete;

    void Begin();
    // One frame of the session.
    void Step(float dt) {
        _windows.BeginFrame(dt);
        _session.Step(dt, dt);
    }
    // Ready for the next input: nothing runs that the player must wait for.
    bool IsIdle() const;
    GameOutcome Outcome() const;
    // One due input; refusals (busy, nothing to pop) are the game's to show.
    void Apply(const ScenarioInput& input);
    // One line for reports: the game's state now.
    std::string DescribeState() const;
    // Extra members of the runner's result line, as JSON text without braces.
    std::string ResultFields() const;
    IReplayPlayback* Playback();
    // The canonical dump of the game's result state.
    std::string CanonicalState() const { return CanonicalDump(Board()); }

    GameSession& Session() noexcept { return _session; }
    TazenBoard& Board() const noexcept { return _session.Board(); }
    HeadlessBoardView& Views() noexcept { return _views; }
    HeadlessEnvironment& Environment() noexcept { return _environment; }

private:
    void TraceState();

    GameServices _s;
    GameSession _session;
    HeadlessContext _context;
    HeadlessBoardView _views;
    NullBoardView _nullViews;
    NullGoalView _nullGoalView;
    HeadlessEffectActors _effects;
    HeadlessEnvironment _environment;
    HeadlessGoalView _goalView;
    ScenarioWindows _windows{_environment};
    BoardStateTrace _stateTrace;
};

}  // namespace Varnik::Game
