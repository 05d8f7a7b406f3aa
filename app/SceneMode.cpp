/*
 * Runs one game scene from command-line arguments to an exit code. PrepareScene turns the
 * arguments into a SceneSetup, which holds the parsed arguments, the run options and the recorded
 * game, if one is replayed. RunSceneMode then plays a copy of those options on its own engine,
 * prints the result line and hands the same setup to WriteSceneRecord. Besides the setup, the
 * steps share the static RecorderExInfoEnabled, which a replayed game file sets, the record reads
 * and RunSceneMode clears on return.
 */
#include "app/SceneMode.h"

#include <exception>
#include <stdexcept>

#include "app/ConsoleDevice.h"
#include "app/DataStage.h"
#include "app/GameSceneSubSystem.h"
#include "app/GuiTables.h"
#include "framework/core/environment/Environment.h"
#include "game/board/BoardPieces.h"
#include <fstream>

#include "game/headless/BoardDigest.h"
#include "game/headless/PlayedGame.h"
#include "game/headless/ReplayVerifier.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/LayoutLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/services/Settings.h"
#include "quests/ClientConditions.h"

namespace Varnik::App {

namespace {

using BadInput = Game::RunOptionError;

// Reads the arguments from left to right and throws BadInput at the first that does not fit; rules
// over the whole line are checked after the loop. With "content/x --headless --seed 7" the first
// word becomes Content, "--headless" is skipped and "7" is taken as the value of "--seed".
SceneArgs Parse(const std::vector<std::string>& args, bool window) {
    SceneArgs a;
    size_t i = 0;
    if (!args.empty() && args[0].rfind("--", 0) != 0) a.Content = args[i++];
    for (; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--headless") {
            if (window) throw BadInput("--headless: not in the window");
            continue;
        }
        if (IsWindowSwitch(flag) || IsWindowOption(flag)) {
            if (!window) throw BadInput(flag + ": only in the window (without --headless)");
            a.WindowArgs.push_back(flag);
            if (IsWindowOption(flag)) {
                if (i + 1 >= args.size()) throw BadInput(flag + ": a value is missing");
                a.WindowArgs.push_back(args[++i]);
            }
            continue;
        }
        // From here on every flag takes a value, and this is checked before the name is, so an
        // unknown flag at the very end is reported as missing its value.
        if (i + 1 >= args.size()) throw BadInput(flag + ": a value is missing");
        const std::string& value = args[++i];
        if (flag == "--scene") a.Scene = value;
        else if (!Game::ReadRunOption(flag, value, a)) throw BadInput(flag + ": unknown option");
    }
    if (window) {
        // The run command opens the sample's first level.
        if (a.Content.empty()) a.Content = "content/sample";
        if (a.Level.empty()) a.Level = "Level_1_1";
        // HasSeed decides, not the seed's value, so a given seed is kept whatever its number.
        if (!a.HasSeed) {
            a.Seed = 1;
            a.HasSeed = true;
        }
    }
    if (a.Content.empty()) throw BadInput("the content folder is missing");
    if (a.Scene != Views::GameSceneBuilder::SceneName) throw BadInput("--scene: unknown scene \"" + a.Scene + "\"");
    if (!a.Inputs.empty() && !a.Replay.empty()) throw BadInput("--inputs and --replay: one or the other");
    // A game file brings its own seed, which PrepareScene puts into the options; other runs must
    // name one. In the window the default above has already met this.
    if (!Game::IsGameFilePath(a.Replay)) {
        if (!a.HasSeed) throw BadInput("--seed: required");
    }
    return a;
}

}  // namespace

// The cast gives null when the current device is of another kind or there is none, and both ends
// of the scope then do nothing. The engine must outlive the scope, because the device is given the
// address of its queue.
EngineQueueScope::EngineQueueScope(Platform::Engine& engine)
    : _device(dynamic_cast<ConsoleDevice*>(Tessil::Environment::CurrentDevice())) {
    if (_device) _device->UseMainQueue(&engine.MainThreadQueue());
}

// Clears the queue instead of restoring an earlier one, so scopes on the same device must not be
// nested: the end of the inner one would detach the outer one's queue.
EngineQueueScope::~EngineQueueScope() {
    if (_device) _device->UseMainQueue(nullptr);
}

Tessil::Value QuestPieceBox(const Game::TazenPiece& piece) {
    return Tessil::Value(std::make_shared<Model::TazenPieceValue>(&piece));
}

bool IsWindowSwitch(const std::string& flag) { return flag == "--offscreen" || flag == "--mute"; }

bool IsWindowOption(const std::string& flag) {
    return flag == "--fixed-dt" || flag == "--screenshot-frames" || flag == "--screenshot-dir" || flag == "--size";
}

int PrepareScene(const std::vector<std::string>& args, bool window, SceneSetup& setup, std::ostream& out,
                 std::ostream& err) {
    SceneArgs& a = setup.Args;
    // Bad arguments end the run before any content is loaded.
    try {
        a = Parse(args, window);
    } catch (const BadInput& e) {
        err << "varnik_client: " << e.what() << '\n';
        return Game::RunExitBadInput;
    }
    std::shared_ptr<const VarnikScripts::GuiComponent::LayoutLibrary> layouts;
    try {
        DataStage::Load(a.Content);
        layouts = VarnikScripts::GuiComponent::LayoutLibrary::Load(a.Content, ClientLayoutKinds());
    } catch (const std::exception& e) {
        err << "error: " << e.what() << '\n';
        return 1;
    }
    Views::SceneRunOptions& o = setup.Options;
    // The scene's GUI layer plays its hits, blasts and flights (templates
    // from the content's layouts); the rules never wait for it, so a run
    // with it keeps every digest.
    AddGameSceneWindows(o, layouts);
    // The last use of the layouts, hence the move; AddGameSceneWindows has to come first.
    VarnikScripts::GuiComponent::AddGameSceneGuiLayer(o, std::move(layouts));
    o.Level = a.Level;
    o.Seed = a.Seed;
    o.Dt = a.Dt;
    o.MaxTime = a.MaxTime;
    o.TraceKinds = a.Trace;
    // The quest listeners hear the board through the scripts' route (the
    // support module's); the scene's environment hands them nothing itself.
    o.QuestListeners = nullptr;
    o.PieceBox = &QuestPieceBox;
    // The sink holds a reference to the stream, so `out` must live as long as any copy of these
    // options.
    if (a.Trace) o.TraceSink = [&out](const std::string& line) { out << line << '\n'; };
    auto settings = Platform::Services::FileSettings::OpenDefault();
    o.Developer = settings && settings->DeveloperMode();
    std::optional<Game::GameFile>& gameFile = setup.Replayed;
    try {
        const Game::ScenarioReader reader = Views::MakeSceneScenarioReader();
        if (Game::IsGameFilePath(a.Replay)) {
            // A recorded game plays on its own level, seed and frame step.
            try {
                gameFile = Game::ReadGameFilePath(a.Replay);
            } catch (const Game::GameFileError& e) {
                // Rethrown as a ScenarioError so that the outer handler reports an unreadable game
                // file as bad input, like a bad scenario.
                throw Game::ScenarioError(e.what());
            }
            // The recorded values replace those in the options, while the arguments keep the given
            // level and seed. Later code must therefore read these from Options. FixedStep is the
            // exception: it is written back to the arguments, where WriteSceneRecord looks for it.
            o.Level = gameFile->Level;
            o.Seed = gameFile->Seed;
            o.Dt = gameFile->Dt;
            a.FixedStep = gameFile->FixedStep;
            Game::IBoardPieces::RecorderExInfoEnabled = gameFile->ExInfoEnabled;
            o.Setup = reader.ReadText(gameFile->Scenario, a.Replay);
        } else if (!a.Replay.empty()) {
            o.Setup = reader.ReadFile(a.Replay);
        } else if (!a.Inputs.empty()) {
            o.Setup = reader.ReadFile(a.Inputs);
        } else {
            o.Setup.Mode = "board";
        }
        // Holds for both kinds of replay, a game file's scenario and a plain scenario file; one
        // input with other timing refuses the whole run.
        if (!a.Replay.empty())
            for (const auto& in : o.Setup.Inputs)
                if (in.When != Game::ScenarioInput::Timing::Frame)
                    throw Game::ScenarioError(in.Position + ": a replay's inputs are timed by \"frame\"");
    } catch (const Game::ScenarioError& e) {
        err << "varnik_client: " << e.what() << '\n';
        return Game::RunExitBadInput;
    }
    // Exit codes are zero or more, so callers take a negative result as the sign to go on.
    return -1;
}

bool WriteSceneRecord(const SceneSetup& setup, const Views::GameSceneRunner::Result& r,
                      const std::vector<Game::ScenarioInput>& applied, bool left, std::ostream& err) {
    const SceneArgs& a = setup.Args;
    if (a.Record.empty()) return true;
    Game::GameFile f;
    f.Level = r.Line.Level;
    f.Seed = setup.Options.Seed;
    f.Dt = setup.Options.Dt;
    f.FixedStep = a.FixedStep;
    f.ExInfoEnabled = Game::IBoardPieces::RecorderExInfoEnabled;
    f.ContentDigest = Game::ContentDigest(a.Content);
    // Recording while replaying a game file copies its scenario text unchanged. Otherwise the text
    // is built from the scenario's path, empty when the run had none, and the inputs that were
    // really applied.
    f.Scenario = setup.Replayed ? setup.Replayed->Scenario
                                : Game::RecordedScenario(a.Inputs.empty() ? a.Replay : a.Inputs,
                                                         setup.Options.Setup.Mode, applied);
    f.Record = r.Record;
    // A game left before its end claims no state a replay could reach.
    f.Summary.Outcome = left                                     ? "quit"
                        : r.Outcome == Game::GameOutcome::Win    ? "win"
                        : r.Outcome == Game::GameOutcome::Lose ? "lose"
                                                                 : "unfinished";
    f.Summary.Fields = Game::DumpFields(r.Dump);
    // Hashed from the same dump and with the same function as the digest RunSceneMode compares
    // after a replay; the two must change together.
    f.Summary.Digest = Game::Fnv1a64(r.Dump);
    std::ofstream file(a.Record, std::ios::binary | std::ios::trunc);
    file << Game::WriteGameFile(f);
    if (!file) {
        err << "varnik_client: " << a.Record << ": cannot be written\n";
        return false;
    }
    return true;
}

int RunSceneMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Declared first so that it is destroyed last: the flag is cleared on every return, but only
    // after WriteSceneRecord has read it.
    struct ExInfoReset {
        ~ExInfoReset() { Game::IBoardPieces::RecorderExInfoEnabled = false; }
    } exInfoReset;
    SceneSetup setup;
    if (const int code = PrepareScene(args, false, setup, out, err); code >= 0) return code;
    // A copy, because Start consumes its options while WriteSceneRecord still needs the seed,
    // frame step and mode from the setup.
    Views::SceneRunOptions o = setup.Options;
    const std::optional<Game::GameFile>& gameFile = setup.Replayed;
    Platform::Engine engine;
    EngineQueueScope queue(engine);
    Views::GameSceneRunner::Result r;
    std::vector<Game::ScenarioInput> applied;
    {
        // The runner lives only in this block; its result and applied inputs are copied out before
        // it is destroyed, and the engine and queue scope outlast it.
        Views::GameSceneRunner runner(engine);
        try {
            runner.Start(std::move(o));
        } catch (const Game::ScenarioError& e) {
            err << "varnik_client: " << e.what() << '\n';
            return Game::RunExitBadInput;
        }
        runner.PlayToEnd();
        r = runner.GetResult();
        applied = runner.Applied();
    }
    if (!r.Failure.empty() && r.Code != Game::RunExitOk) err << "varnik_client: " << r.Failure << '\n';
    out << Game::FormatRunResult(r.Line) << '\n';
    // A record that cannot be written replaces the run's own exit code, even after a game played
    // to its end.
    if (!WriteSceneRecord(setup, r, applied, false, err)) return Game::RunExitBadInput;
    if (gameFile && r.Code == Game::RunExitOk) {
        const uint64_t digest = Game::Fnv1a64(r.Dump);
        // A digest that differs from the recorded one is only printed; the exit code stays that of
        // the run.
        out << "digest " << Game::DigestText(digest)
            << (digest == gameFile->Summary.Digest ? std::string(" (as recorded)")
                                                   : " (recorded " + Game::DigestText(gameFile->Summary.Digest) + ")")
            << '\n';
    }
    return r.Code;
}

}  // namespace Varnik::App
