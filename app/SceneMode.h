#pragma once
// The client program's headless game scene: `varnik_client CONTENT --headless
// [--scene Varnik] --level KEY --seed N [--inputs F | --replay F] [--record F]
// [--dt S] [--fixed-step S] [--max-time S] [--trace KINDS]` loads the content, plays the scene
// on the headless engine without the boot and without a window, the
// scenario's inputs as pointer snapshots, and prints the trace and the
// scenario runner's result line; --record writes the replay verifier's game
// file of the game.
// Exit codes are the scenario runner's: 0 played out, 2 bad input (named),
// 3 the time bound, 4 an exception in a frame, 5 a broken replay; content
// that does not load exits 1 with the loader's error.
//
// The window mode (app/window) takes the same options and plays the same
// run: the parsing, the set-up and the record are shared here.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/headless/ReplayVerifier.h"
#include "game/headless/RunOptions.h"
#include "game/views/scene/GameSceneRunner.h"

namespace Varnik::App {

struct SceneArgs : Game::RunOptionValues {
    std::string Content, Scene = "Varnik";
    // The window's own options, left as given for its parser.
    std::vector<std::string> WindowArgs;
};

// A run ready to start: its options, and the recorded game it replays.
struct SceneSetup {
    SceneArgs Args;
    Views::SceneRunOptions Options;
    std::optional<Game::GameFile> Replayed;
};

class ConsoleDevice;

// While it lives, the actions the game queues on the program's console device
// run at the engine's next fixed step, as the application host runs them;
// under another device (the default one runs them at once) nothing changes.
class EngineQueueScope {
public:
    explicit EngineQueueScope(Platform::Engine& engine);
    ~EngineQueueScope();
    EngineQueueScope(const EngineQueueScope&) = delete;
    EngineQueueScope& operator=(const EngineQueueScope&) = delete;

private:
    ConsoleDevice* _device;
};

// How the game scene hands a piece the board's events name to the scripts and,
// through them, to the support module's quest listeners: boxed as the quest
// conditions read it.
Tessil::Value QuestPieceBox(const Game::TazenPiece& piece);

// The window's flags: those without a value, and those with one.
bool IsWindowSwitch(const std::string& flag);
bool IsWindowOption(const std::string& flag);

// Parses the arguments, loads the content and reads the scenario. Returns -1
// when the run can start; otherwise the exit code, with the reason on `err`
// (`window`: the window's flags are taken, else they are bad input).
int PrepareScene(const std::vector<std::string>& args, bool window, SceneSetup& setup, std::ostream& out,
                 std::ostream& err);

// Writes the replay verifier's game file of a run to `setup.Args.Record`
// (nothing without one). `left` marks a game the player left before its end:
// the verifier then reports it incomplete. False, with the reason on `err`,
// when the file cannot be written.
bool WriteSceneRecord(const SceneSetup& setup, const Views::GameSceneRunner::Result& r,
                      const std::vector<Game::ScenarioInput>& applied, bool left, std::ostream& err);

// `args` are the program's arguments after its name.
int RunSceneMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Varnik::App
