#pragma once
// Plays the game scene "Varnik" on an engine: start (the scene registered and
// loaded first, its level test set from the run's options, or the mode of a
// replay set before it starts), then one step per frame with the frame's
// pointer and keys, then the result. The runner owns the match's game
// session: it opens the match over the scene's board view as that starts,
// steps it in each engine frame ahead of the views and closes it; the runner
// has no clock of its own: its time is the dt each step is given. What the
// views post to the session is applied in its input phase and joins the
// run's inputs (Applied), and so does what a pointer given by hand (a
// window's, a test's feed) does on the board, so that the game's record
// replays. With a scenario's inputs it
// plays them as pointer snapshots at the cells' screen points, one gesture
// at a time, and stops as the scenario runner does, with its result line.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/base/Clock.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/GameModeServices.h"
#include "game/board/GameReplay.h"
#include "game/board/GameSession.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/RunResult.h"
#include "game/headless/Scenario.h"
#include "game/headless/ScenarioBoard.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/SceneBoardEnvironment.h"
#include "game/views/scene/ScenarioGestures.h"
#include "game/views/scene/SceneMatch.h"

namespace Platform {
class Engine;
class Input;
}  // namespace Platform

namespace Varnik::Views {

class BoardComponent;
class PopUpWindowComponent;

struct SceneRunOptions {
    std::string Level;
    int32_t Seed = 0;
    float Dt = 0.02f;
    double MaxTime = 7200;
    uint32_t TraceKinds = 0;
    std::function<void(const std::string&)> TraceSink;
    // The developer setting (the debug keys act only with it).
    bool Developer = false;
    // Ends the run once the inputs are used up on an idle board (a window's
    // player plays on instead).
    bool EndWhenInputsUsed = true;
    // Mode, options, pets, environment, windows and inputs.
    Game::Scenario Setup;
    // Who counts the board's events for the player's quests, and how a piece
    // the events name travels (the scene's board environment).
    IBoardEventListeners* QuestListeners = nullptr;
    SceneBoardEnvironment::PieceBox PieceBox;
    // Adds the scene's GUI layer (the effect-actor player, which the GUI
    // shell, above the views, provides) once the scene is built, before any
    // of its components starts. Without it the effects show nothing.
    std::function<void(Platform::Engine&)> GuiLayer;
};

// The reader of the runner's scenario files (the scenario runner's inputs and options).
Game::ScenarioReader MakeSceneScenarioReader();

class GameSceneRunner {
public:
    explicit GameSceneRunner(Platform::Engine& engine);
    ~GameSceneRunner();
    GameSceneRunner(const GameSceneRunner&) = delete;
    GameSceneRunner& operator=(const GameSceneRunner&) = delete;

    // Sets the game up and loads the scene (it starts in the first step).
    // Throws Game::ScenarioError for bad input: an empty or unknown level, an
    // input it cannot play; the message names it.
    void Start(SceneRunOptions options);
    // One frame of `dt` real seconds. `feed` reports the frame's pointer and
    // keys (the window's); without it the scenario's inputs are played.
    void Step(float dt, const std::function<void(Platform::Input&)>& feed = {});
    // Whether the run has ended (see Result), checked before each frame as
    // the scenario runner does.
    bool Finished();
    // Plays with the scenario's inputs at the options' dt until the end.
    void PlayToEnd();
    // The scenario's pointer and keys for the coming frame, fed into `input`
    // instead of the engine's: a window turns them into its own events and
    // steps with its own feed.
    void FeedScriptTo(Platform::Input& input) { FeedScript(input); }
    // Ends the run where it stands (the player left): the result so far.
    void Stop(std::string reason);

    struct Result {
        int Code = Game::RunExitOk;
        std::string Reason;
        std::string Failure;  // the frame's exception, the replay's report or the bound
        Game::RunResultLine Line;
        Game::GameOutcome Outcome = Game::GameOutcome::Playing;
        std::string Dump;    // the canonical dump of the end state
        std::string Record;  // the board's record as the model's JSON
    };
    // The end (valid once Finished).
    const Result& GetResult() const noexcept { return _result; }
    // The scenario's inputs played so far, the commands the views posted and
    // what a pointer given by hand did on the board, each timed by the frame
    // it reached the rules in (a scenario's drag: the frame of its move), for
    // a record.
    const std::vector<Game::ScenarioInput>& Applied() const noexcept { return _applied; }
    BoardComponent* Board() const;
    // The match the scene shows.
    Game::GameSession& Session() noexcept { return _match.Session(); }
    Platform::Engine& GetEngine() noexcept { return _engine; }

private:
    struct Gesture;
    void FeedScript(Platform::Input& input);
    void Finish(int code, std::string reason);
    void OtherInputs(Game::GameSession& session);
    void RunDirect(Game::GameSession& session, std::vector<Game::ScenarioInput>& inputs);
    // The scenario's windows, one per layer and slot it names, made with the scene.
    void AddWindows(Platform::Engine& engine);
    void ApplyWindow(const Game::ScenarioInput& in);

    Platform::Engine& _engine;
    // The match: the runner opens it over the scene's board view, steps and
    // closes it (before the scene goes); the session goes with the runner.
    SceneMatch _match;
    // The match offered to the global mapper as the match host while the run lives.
    std::shared_ptr<Tessil::IDisposable> _hostOffer;
    std::weak_ptr<IDirectMatchHolder> _holder;
    SceneRunOptions _o;
    std::shared_ptr<Tessil::ManualClock> _clock;
    std::unique_ptr<Tessil::Helpers::PlatformRandom> _random;
    // The player's queries a recorded main-line player stood in for, put back at the end.
    std::optional<std::shared_ptr<GameModes::IGameDataQueries>> _installedQueries;
    std::unique_ptr<Game::GameReplayer> _replayer;
    std::weak_ptr<BoardComponent> _board;
    Game::BoardStateTrace _stateTrace;
    std::optional<std::string> _failure;
    std::string _levelKey;
    int32_t _boardSeed = 0;
    float _stepDt = 0.02f;
    // The scenario's inputs as gestures, and the inputs that reach the rules
    // without the pointer in this frame.
    ScenarioGestures _gestures;
    std::vector<Game::ScenarioInput> _othersFirst, _others, _applied;
    std::map<std::pair<int32_t, int32_t>, std::weak_ptr<PopUpWindowComponent>> _windows;
    // Whether the coming frame's pointer is the scenario's (fed by it).
    bool _scriptPointer = false;
    bool _started = false;
    bool _finished = false;
    Result _result;
};

// Plays a recorded game in the scene: the replay verifier's simulator.
Game::SimulatedGame SimulateGameFileInScene(const Game::GameFile& file, const Game::VerifyBounds& bounds);

}  // namespace Varnik::Views
