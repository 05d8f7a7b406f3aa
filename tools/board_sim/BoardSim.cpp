/*
 * Runs board games without a screen: plays a scenario or a record, verifies records, searches for
 * a solution, or prints a freshly set-up board. RunBoardSim parses the arguments, loads the
 * content and hands options, scenario and level to Play, which steps a TazenBoardGame frame by
 * frame on a manual clock. SimulateGameFile and PlayScenarioQuietly use the same Play and keep its
 * output to themselves; they look levels up, so content must be loaded before. Play swaps the
 * process-wide clock and game mode services and puts them back when it ends, so games must run one
 * after another.
 */
#include "tools/board_sim/BoardSim.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/DataStage.h"
#include "config/InfoManagers.h"
#include "framework/core/base/Clock.h"
#include "framework/core/base/NumberText.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/helpers/CappedFile.h"
#include "framework/core/types/ObjectType.h"
#include "game/board/LevelGoals.h"
#include "game/board/TazenBoard.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/HeadlessGoalView.h"
#include "game/headless/LayerText.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/RunOptions.h"
#include "game/headless/RunResult.h"
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"
#include "game/board/GameModeServices.h"
#include "game/board/GameReplay.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Tools {

using namespace Varnik::Game;

namespace {
using namespace Varnik::Game;

// kExitMismatch also answers a solve that did not win and a verification in which at least one
// file fails to match.
constexpr int kExitOk = RunExitOk, kExitMismatch = RunExitMismatch, kExitBadInput = RunExitBadInput,
              kExitTimeBound = RunExitTimeBound, kExitFrameException = RunExitFrameException,
              kExitReplayBroken = RunExitReplayBroken;

// Level, seed, time step, bounds and file paths come from RunOptionValues and are filled by
// ReadRunOption. The fields added here belong to this tool alone.
struct Options : RunOptionValues {
    std::string Content;
    std::vector<std::string> Verify;
    bool SetupOnly = false;
    bool Dump = false;
    bool Extras = false;
    // Print the layers each time the board waits for the player on a new step.
    bool StepLayers = false;
    // Seed of the policy player; without a value no policy player takes part.
    std::optional<int32_t> Policy;
    // How many inputs the policy player may make before it stops.
    int32_t PolicyInputs = 300;
    // The seed the unseeded source restarts from once the board has drawn
    // its own seed (the looks and the hints' orders); none keeps the one stream.
    std::optional<int32_t> VisualSeed;
    // --solve: the solver's bounds.
    bool Solve = false;
    SolveBounds Bounds;
    GameViews Views = GameViews::Recording;
};

using BadInput = RunOptionError;

// Reads the flags first and checks their combinations afterwards, so the order of the arguments
// does not matter to the checks. Throws BadInput for an unknown flag, a missing value or options
// that exclude each other.
Options Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--solve") {
            o.Solve = true;
            continue;
        }
        // The conditional yields the field itself, not a copy, so the assignment sets whichever of
        // the three was named.
        if (flag == "--setup-only" || flag == "--dump" || flag == "--extras") {
            (flag == "--setup-only" ? o.SetupOnly : flag == "--dump" ? o.Dump : o.Extras) = true;
            continue;
        }
        if (flag == "--step-layers") {
            o.StepLayers = true;
            continue;
        }
        if (flag == "--null-views") {
            o.Views = GameViews::Null;
            continue;
        }
        // Takes every argument up to the next one that starts with two dashes, so "--verify a b
        // --dump" verifies a and b. The index is left on the last file taken, and the loop then
        // moves on to "--dump".
        if (flag == "--verify") {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.Verify.push_back(args[++i]);
            if (o.Verify.empty()) throw BadInput("--verify: a game file is missing");
            continue;
        }
        // From here on every flag takes exactly one value, and the next argument is taken as that
        // value whatever it looks like.
        if (i + 1 >= args.size()) throw BadInput(flag + ": a value is missing");
        const std::string& value = args[++i];
        if (flag == "--content") o.Content = value;
        else if (ReadRunOption(flag, value, o)) continue;
        else if (flag == "--policy")
            o.Policy = static_cast<int32_t>(ParseOptionNumber(flag, value, INT32_MIN, INT32_MAX));
        else if (flag == "--policy-inputs")
            o.PolicyInputs =
                static_cast<int32_t>(ParseOptionNumber(flag, value, 0, static_cast<double>(GameFile::MaxSteps)));
        else if (flag == "--visual-seed")
            o.VisualSeed = ParseOptionWholeNumber(flag, value);
        else if (flag == "--beam")
            o.Bounds.Beam = static_cast<int32_t>(ParseOptionNumber(flag, value, 1, 64));
        else if (flag == "--step-beam")
            o.Bounds.StepBeam = static_cast<int32_t>(ParseOptionNumber(flag, value, 1, 64));
        else if (flag == "--max-games")
            o.Bounds.MaxGames = static_cast<int64_t>(ParseOptionNumber(flag, value, 1, 1e9));
        else throw BadInput(flag + ": unknown option");
    }
    if (o.Content.empty()) throw BadInput("--content: required");
    // Each record brings its own level, seed and inputs, so a verification returns here without
    // needing --level or --seed.
    if (!o.Verify.empty()) {
        if (!o.Level.empty() || o.HasSeed || !o.Inputs.empty() || !o.Replay.empty() || !o.Record.empty() ||
            o.SetupOnly || o.Policy || o.VisualSeed || o.Solve)
            throw BadInput("--verify: takes game files only; their level, seed and inputs are the record's");
        return o;
    }
    // A game file holds its level and seed, which RunBoardSim copies into the options later;
    // requiring them here would refuse a valid call.
    if (IsGameFilePath(o.Replay)) return o;
    if (o.Level.empty()) throw BadInput("--level: required");
    if (!o.HasSeed) throw BadInput("--seed: required");
    if (!o.Inputs.empty() && !o.Replay.empty()) throw BadInput("--inputs and --replay: one or the other");
    if (o.SetupOnly && !o.Replay.empty()) throw BadInput("--setup-only and --replay: one or the other");
    if (o.Policy && !o.Replay.empty()) throw BadInput("--policy and --replay: one or the other");
    // A game file keeps no visual seed: its replay seeds the unseeded source from the board's seed.
    if (o.VisualSeed && (!o.Record.empty() || !o.Replay.empty()))
        throw BadInput("--visual-seed: a recorded or replayed game takes its board's seed");
    if (o.Solve && (!o.Inputs.empty() || !o.Replay.empty() || !o.Record.empty() || o.SetupOnly || o.Policy))
        throw BadInput("--solve: takes --level, --seed and the solver's bounds only");
    return o;
}

// Names a draw by its generator method for the trace; the kinds not listed fall to the integer
// range.
const char* DrawKindName(Tessil::Helpers::RandomDrawKind k) {
    switch (k) {
        case Tessil::Helpers::RandomDrawKind::Float: return "NextFloat";
        case Tessil::Helpers::RandomDrawKind::Int: return "NextInt";
        case Tessil::Helpers::RandomDrawKind::RangeFloat: return "Range(float)";
        default: return "Range(int)";
    }
}

// Every draw of `ledger` as a trace line, when the trace shows draws.
void TraceDraws(DrawLedger& ledger, ViewTrace& trace) {
    if (!trace.Traces(TraceKind::Draw)) return;
    // The sink keeps a reference to the trace, so the trace must outlive the ledger's draws. Both
    // callers create the trace before the session that owns the ledger.
    ledger.SetSink([&trace](const DrawLedger::Draw& d) {
        // A draw without a scope shows "-", so that each line keeps the same columns: generator,
        // scope, kind, value, step.
        trace.Note(TraceKind::Draw, "draw", 0,
                   std::string(d.Generator) + " " + (d.Scope.empty() ? "-" : std::string(d.Scope)) + " " +
                       DrawKindName(d.Kind) + " " + Tessil::ToInvariantString(d.Value) + " step=" + std::to_string(d.Step));
    });
}

// One layer as eight lines, v = 0 first, each cell's type key or "." when
// empty, u = 0 to 7 left to right.
void PrintLayer(std::ostream& out, const char* name, const BoardLayer& layer) {
    out << "layer " << name << '\n';
    for (int32_t v = 0; v < 8; ++v) {
        out << "  v" << v << ':';
        for (int32_t u = 0; u < 8; ++u) {
            // A null piece is an empty cell, so the grid keeps eight entries in each row.
            TazenPiece* p = layer.GetPiece(u, v);
            out << ' ' << (p ? p->TypeId().str() : std::string("."));
        }
        out << '\n';
    }
}

// The board of `level` built and filled without animation, no frame run:
// the five layers and the draws the set-up made.
int RunSetupOnly(const Options& o, ViewTrace& trace, Tessil::Helpers::PlatformRandom& platformRandom,
                 const std::string& levelKey, std::ostream& out, std::ostream& err) {
    // A bare board on a session's clock: no match is opened, no frame runs.
    GameSession clock;
    HeadlessContext context{clock.Scheduler(), clock.Time(), trace};
    DrawLedger& ledger = clock.Ledger();
    // The trace holds a pointer to the time of this local session, which is why TimeReset below
    // has to clear it.
    trace.SetTime(&clock.Time());
    TraceDraws(ledger, trace);
    // Clears the trace's time on both the normal and the failing return. As a local declared after
    // the session, it is destroyed before the time it points to.
    struct TimeReset {
        ViewTrace& T;
        ~TimeReset() { T.SetTime(nullptr); }
    } timeReset{trace};
    HeadlessBoardView view(context);
    HeadlessEffectActors effects(context, view);
    HeadlessEnvironment environment(context, {});
    HeadlessGoalView goalView(context);
    // The goal components and services refer to one another by plain pointers to locals. The board
    // is created last and so goes first, before anything it points to.
    LevelGoalPopPieceComponent popGoal(&goalView);
    LevelGoalBattleComponent battleGoal(&goalView);
    BoardServices services;
    services.Environment = &environment;
    services.Scheduler = &context.Scheduler;
    services.Time = &context.Time;
    services.Effects = &effects;
    services.Goals.PopPiece = &popGoal;
    services.Goals.Battle = &battleGoal;
    services.Ledger = &ledger;
    services.PlatformRandom = &platformRandom;
    auto board = std::make_shared<TazenBoard>(view, services);
    view.SetBoardMain(board);
    try {
        // The board is set up before its pieces are put in. An exception from either step ends as
        // kExitFrameException, although no frame has run.
        board->InitializeBoard();
        board->InitializePiece(true, false);
    } catch (const std::exception& e) {
        err << "board_sim: set-up of " << levelKey << ": " << e.what() << '\n';
        view.SetBoardMain(nullptr);
        return kExitFrameException;
    }
    PrintLayer(out, "main", board->LayerMain());
    PrintLayer(out, "down", board->LayerDown());
    PrintLayer(out, "up", board->LayerUp());
    PrintLayer(out, "direction", board->LayerDirection());
    PrintLayer(out, "area", board->LayerArea());
    // The draw count covers the set-up alone, so two builds can be compared by it as well as by
    // their layers.
    out << "{\"result\":\"setup\",\"level\":\"" << levelKey << "\",\"seed\":" << o.Seed
        << ",\"draws\":" << ledger.Total() << "}\n";
    (void)trace;
    // The view gives up the board before the board is released, as on the failing path above.
    view.SetBoardMain(nullptr);
    board.reset();
    return kExitOk;
}

// What one played game left behind.
struct PlayResult {
    // The fields keep these defaults when Play returns before a game has begun, as for bad input
    // or a set-up only run.
    int Code = kExitOk;
    std::string Reason;
    GameOutcome Outcome = GameOutcome::Playing;
    // The level really played; a scenario's replay item can make it differ from --level.
    std::string LevelKey;
    int64_t Frames = 0;
    double Time = 0;
    // The game's canonical state at the end. SummaryOf takes both the fields and the digest from
    // it.
    std::string Dump;
    // Every input applied, timed by the frame it was applied in.
    std::vector<ScenarioInput> Applied;
    // The board's own record as the model's JSON; empty for a game without one.
    std::string Record;
    // The frame exception's message, or the replayer's report.
    std::string Failure;
    // Set when the failure was the arena's limit on pieces; SimulateGameFileShownBy then reports a
    // bound reached and not an exception.
    bool PieceCap = false;
};

// The seeded policy player: whenever the board takes input, one legal input
// of the mode's kinds, from a generator of its own so that it never shifts
// the game's draws.
class PolicyPlayer {
public:
    // The same seed and the same boards give the same inputs; the second argument is the number of
    // inputs it may make.
    PolicyPlayer(int32_t seed, int32_t inputs) : _rnd(seed), _left(inputs) {}
    bool HasMore() const noexcept { return _left > 0; }
    // Uses up one input and chooses its kind from a number 0 to 9: 0 to 5 tap, 6 and 7 drag, 8
    // taps the stick, 9 undoes. Call it only while HasMore holds, as the count is not checked
    // here.
    ScenarioInput Next(TazenBoardGame& game) {
        --_left;
        ScenarioInput in;
        in.Kind = "tap";
        IReplayPlayback* board = game.Playback();
        // Only cells that hold something to tap.
        std::vector<Int2> cells;
        // The scan order decides which cell a drawn index means, so changing it changes the game
        // that a policy seed plays.
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (board && board->HasClickInteractionPiece(u, v)) cells.emplace_back(u, v);
        const int32_t pick = _rnd.Range(0, 10);
        if (pick < 6) {
            // With nothing to tap, or no playback board, the tap goes to cell 0,0 and no second
            // number is drawn.
            const Int2 c = cells.empty() ? Int2(0, 0)
                                         : cells[static_cast<size_t>(_rnd.Range(0, static_cast<int32_t>(cells.size())))];
            in.Values = {{"u", c.U}, {"v", c.V}};
        } else if (pick < 8) {
            // The two arrays pair up as steps right, left, up and down in u and v. Targets are
            // clamped to the board: a drag from u = 0 with du = -1 ends at u = 0, on its own cell.
            static constexpr int32_t du[] = {1, -1, 0, 0}, dv[] = {0, 0, 1, -1};
            const int32_t u = _rnd.Range(0, 8), v = _rnd.Range(0, 8), d = _rnd.Range(0, 4);
            in.Kind = "drag";
            in.Values = {{"fromU", u}, {"fromV", v}, {"toU", std::clamp(u + du[d], 0, 7)},
                         {"toV", std::clamp(v + dv[d], 0, 7)}};
        } else {
            in.Kind = pick < 9 ? "tapStick" : "undo";
        }
        return in;
    }

private:
    Tessil::Helpers::SeededRandom _rnd;
    int32_t _left;
};

// Writes an input as the trace shows it, for instance "input tap u=3 v=4"; a script call is added
// at the end.
std::string InputText(const ScenarioInput& in) {
    std::string text = "input " + in.Kind;
    for (const auto& [k, v] : in.Values) text += " " + k + "=" + std::to_string(v);
    if (in.Script) text += " " + ScriptCallText(*in.Script);
    return text;
}

// Plays one game of `scenario`, one session step a frame, and prints its
// trace and result line.
PlayResult Play(const Options& o, Scenario& scenario, std::shared_ptr<Infos::LevelInfo> level, std::ostream& out,
                std::ostream& err, const std::function<void(TazenBoardGame&)>& atEnd = {}) {
    PlayResult result;
    // Replaces the process-wide clock by one that moves only when the loop below advances it, so
    // time-dependent behaviour does not vary with the machine's speed.
    auto clock = std::make_shared<Tessil::ManualClock>();
    Tessil::Clock::SetForTests(clock);
    // Restores the real clock on every way out, exceptions included. It is declared outside the
    // game's block, so the game is gone before the clock changes back.
    struct ClockReset {
        ~ClockReset() { Tessil::Clock::ResetForTests(); }
    } clockReset;

    ViewTrace trace;
    trace.SetKinds(o.Trace);
    // Without trace kinds no sink is set and no lines are printed; the trace's call count still
    // goes into the result line.
    if (o.Trace) trace.SetSink([&out](const std::string& line) { out << line << '\n'; });

    std::optional<std::string> failure;
    // Keeps the first failure only, since later ones in the same frame may merely follow from it.
    // The loop below looks at it before anything else.
    auto fail = [&](const std::string& what) {
        if (!failure) failure = what;
    };

    int code = kExitOk;
    std::string reason;
    {
        // The game's one unseeded source, seeded here so that runs repeat.
        Tessil::Helpers::PlatformRandom platformRandom(static_cast<uint64_t>(static_cast<uint32_t>(o.Seed)));
        std::unique_ptr<TazenBoardGame> game;
        // Puts the game mode services back when the block ends. It is declared after
        // platformRandom, so the unseeded source is withdrawn while that object still exists.
        struct ModeReset {
            // A main-line game's recorded player stands in for the installed queries.
            std::shared_ptr<GameModes::IGameDataQueries> queries = GameModes::GameModeServices::InstalledQueries();
            ~ModeReset() {
                GameModes::GameModeServices::SetUnseededRandom(nullptr);
                GameModes::GameModeServices::ReplaceQueries(std::move(queries));
            }
        } modeReset;
        // A scenario with a replay item plays its record on the record's
        // level and seed; any other is its mode's game (the level test, or a
        // main-line level as recorded) on --level and --seed.
        std::unique_ptr<GameReplayer> replayer;
        // The seed shown in the result line; a replay item replaces it by its record's seed.
        int32_t boardSeed = o.Seed;
        try {
            // A scenario without a replay item gives null here and takes the other branch.
            if (auto item = ReplayItemFromScenario(scenario)) {
                auto mode = UseScenarioReplay(item, platformRandom);
                level = mode->PlayingLevel();
                boardSeed = mode->Seed();
                // Only the replayer's first message is kept as the failure, while each one is
                // traced.
                replayer = std::make_unique<GameReplayer>(mode->Replay(), [&](const std::string& message) {
                    if (result.Failure.empty()) result.Failure = message;
                    trace.Note(TraceKind::Game, "replay", 0, "message " + message);
                });
            } else {
                UseScenarioMode(scenario, Tessil::String(o.Level), platformRandom);
            }
        } catch (const std::exception& e) {
            err << "board_sim: game mode: " << e.what() << '\n';
            result.Code = kExitBadInput;
            return result;
        }
        result.LevelKey = level ? level->Key.str() : o.Level;
        // Handled after the mode has been installed, so the bare board is set up under the same
        // mode and unseeded source as a played one.
        if (o.SetupOnly) {
            result.Code = RunSetupOnly(o, trace, platformRandom, result.LevelKey, out, err);
            return result;
        }
        // Only a scenario fault is turned into bad input; another exception leaves Play, and the
        // guards above still restore the shared state.
        try {
            game = std::make_unique<TazenBoardGame>(GameServices{trace, platformRandom, scenario, o.Views});
        } catch (const ScenarioError& e) {
            err << "board_sim: " << (o.Replay.empty() ? o.Inputs : o.Replay) << ": " << e.what() << '\n';
            result.Code = kExitBadInput;
            return result;
        }
        GameSession& session = game->Session();
        // The pointer leads into the game's session, so it is cleared again at the end before the
        // game is destroyed.
        trace.SetTime(&session.Time());
        DrawLedger& ledger = session.Ledger();
        TraceDraws(ledger, trace);
        // Failures inside a frame are noted here and do not unwind the loop; the next round
        // reports them.
        session.SetFailureHandler(fail);

        std::optional<PolicyPlayer> policy;
        if (o.Policy) policy.emplace(*o.Policy, o.PolicyInputs);
        // Scenario and policy inputs both pass through here. Each is noted with the current frame
        // as its timing, so an input given as "when idle" and applied in frame 120 is recorded for
        // frame 120 and can be replayed exactly. It is noted before it is applied, so an input
        // that fails is in the record too.
        auto apply = [&](const ScenarioInput& in) {
            ScenarioInput applied = in;
            applied.When = ScenarioInput::Timing::Frame;
            applied.Frame = session.FrameCount();
            result.Applied.push_back(std::move(applied));
            trace.Note(TraceKind::Input, "runner", 0, InputText(in));
            game->Apply(in);
        };

        // The frame's due inputs: the scenario's, then the policy player's,
        // then the replayer's step, each only on an idle board.
        size_t next = 0;
        session.SetInputPhase([&] {
            // Inputs are taken strictly in their order: the first that is not due holds back all
            // later ones. With frames 5, 5 and 9, both inputs for 5 are applied in frame 5 and the
            // third waits.
            while (next < scenario.Inputs.size()) {
                const ScenarioInput& in = scenario.Inputs[next];
                bool due = false;
                switch (in.When) {
                    // The comparison allows a later time, as a frame need not fall exactly on the
                    // asked moment. The frame timing below does the same.
                    case ScenarioInput::Timing::At: due = session.TimeExact() >= in.At; break;
                    case ScenarioInput::Timing::WhenIdle: due = game->IsIdle(); break;
                    case ScenarioInput::Timing::Frame: due = session.FrameCount() >= in.Frame; break;
                }
                if (!due) break;
                // The index moves on before the input is applied, so an exception cannot make the
                // same input come round again.
                ++next;
                apply(in);
            }
            // The policy player takes over once the scenario's inputs are used up.
            if (policy && policy->HasMore() && next >= scenario.Inputs.size() &&
                game->Outcome() == GameOutcome::Playing && game->IsIdle())
                apply(policy->Next(*game));
            // The replayer acts on an idle board only, one step at a time; a
            // board that plays the record itself is left to it.
            if (replayer && MatchReplayer(session, replayer.get()) == replayer.get() && !replayer->IsBroken() &&
                game->Outcome() == GameOutcome::Playing && game->IsIdle())
                replayer->DoNextStep(*game->Playback());
        });

        // An exception from the start is kept like one from a frame, so it also ends with a report
        // and a result line.
        try {
            game->Begin();
        } catch (const std::exception& e) {
            fail(e.what());
        }
        // The layers once per step, when the board first waits for the player
        // with a new step count, and the draws made so far.
        std::optional<int32_t> layersStep;
        auto printStepLayers = [&] {
            // Skips a board still in motion and a step already printed, so each new step count
            // gives one block.
            if (!game->IsIdle() || layersStep == game->Board().StepUsed()) return;
            layersStep = game->Board().StepUsed();
            out << "t=" << Tessil::ToInvariantString(session.Time().Time()) << " f=" << session.FrameCount()
                << " layers step " << *layersStep << " draws " << ledger.Total() << '\n'
                << LayerText(game->Board());
        };
        // The level test's board has drawn its seed from the unseeded source
        // as it began; from here on that source only moves looks and orders
        // hints, so a visual seed restarts it without touching the board's.
        if (o.VisualSeed)
            platformRandom = Tessil::Helpers::PlatformRandom(static_cast<uint64_t>(static_cast<uint32_t>(*o.VisualSeed)));
        // The manual clock moves by the same length that each frame is given.
        const Tessil::TimeSpan step = Tessil::TimeSpan::FromSeconds(static_cast<double>(o.Dt));
        // The order of the tests decides the reason reported. A failure comes before the outcome,
        // since the state after an exception proves nothing, and a finished run comes before the
        // time bound, so a game that ends exactly at the bound is not called too long.
        while (true) {
            if (failure) {
                err << "board_sim: exception in frame " << session.FrameCount() << " at t="
                    << Tessil::ToInvariantString(session.Time().Time()) << ": " << *failure << " ("
                    << game->DescribeState() << ")\n";
                // The message is kept without the time and state printed above, since
                // SimulateGameFileShownBy passes it on as the detail.
                result.Failure = "exception in frame " + std::to_string(session.FrameCount()) + ": " + *failure;
                // The arena's cap is a simulation bound, not a fault of the record.
                result.PieceCap = failure->find("holds no more pieces") != std::string::npos;
                code = kExitFrameException;
                reason = "exception";
                break;
            }
            if (game->Outcome() != GameOutcome::Playing) {
                reason = OutcomeName(game->Outcome());
                break;
            }
            // The runner's replayer, or the board's own (a scenario's replay
            // item on the real board): a broken replay ends the run at once.
            const GameReplayer* broken = replayer && replayer->IsBroken() ? replayer.get() : nullptr;
            if (auto* b = dynamic_cast<TazenBoardGame*>(game.get()); !broken && b && b->Board().Replayer() &&
                                                                       b->Board().Replayer()->IsBroken())
                broken = b->Board().Replayer();
            if (broken) {
                // A message the replayer has already given says more about the cause and is not
                // overwritten.
                if (result.Failure.empty()) result.Failure = broken->BrokenText();
                err << "board_sim: " << broken->BrokenText() << '\n';
                code = kExitReplayBroken;
                reason = "replay-broken";
                break;
            }
            // Waiting for an idle board lets the effects of the last input play out. With a
            // replayer, the end is decided by the record being done instead.
            if (next >= scenario.Inputs.size() && !(policy && policy->HasMore()) &&
                (replayer ? MatchReplayDone(session, replayer.get()) : game->IsIdle())) {
                reason = replayer ? "replay-done" : "inputs-done";
                break;
            }
            // Keeps a board that never comes to rest from running for ever; the state printed
            // shows what it was still doing.
            if (session.TimeExact() >= o.MaxTime) {
                err << "board_sim: the time bound of " << Tessil::ToInvariantString(o.MaxTime)
                    << " s was reached at frame " << session.FrameCount() << " (" << game->DescribeState() << ")\n";
                result.Failure = "the time bound of " + Tessil::ToInvariantString(o.MaxTime) + " s at frame " +
                                 std::to_string(session.FrameCount());
                code = kExitTimeBound;
                reason = "time-bound";
                break;
            }
            // The wall clock the battle's rest time reads moves with the frames.
            clock->Advance(step);
            // The wall clock has already moved by one step when the frame runs.
            game->Step(o.Dt);
            if (o.StepLayers) printStepLayers();
        }
        // Every game that was created gets a result line, failed ones included; the reason tells
        // them apart.
        RunResultLine line;
        line.Reason = reason;
        line.Level = result.LevelKey;
        line.Seed = boardSeed;
        line.Frames = session.FrameCount();
        line.Time = session.Time().Time();
        line.Draws = ledger.Total();
        line.ViewCalls = trace.Calls();
        line.GameFields = game->ResultFields();
        out << FormatRunResult(line) << '\n';
        result.Outcome = game->Outcome();
        result.Frames = session.FrameCount();
        result.Time = session.Time().Time();
        // State and record have to be read while the game still exists, ahead of the reset below.
        result.Dump = game->CanonicalState();
        result.Record = RecordJson(game->Board().GetRecordInfo());
        if (o.Dump) out << result.Dump;
        // The callback sees the finished game complete, with its mode services still installed.
        if (atEnd) atEnd(*game);
        // The session and its time go with the game, so the trace must let go of them first.
        trace.SetTime(nullptr);
        // Destroyed here by hand because the game was declared before modeReset; left to the end
        // of the block, it would outlive the services it was played with.
        game.reset();
    }
    result.Code = code;
    result.Reason = reason;
    return result;
}

// A game that stopped for any reason other than winning or losing is "unfinished". The digest
// covers the whole dump, so any difference in the final state shows, even one outside the listed
// fields.
GameSummary SummaryOf(const PlayResult& r) {
    GameSummary s;
    s.Outcome = r.Outcome == GameOutcome::Win ? "win" : r.Outcome == GameOutcome::Lose ? "lose" : "unfinished";
    s.Fields = DumpFields(r.Dump);
    s.Digest = Fnv1a64(r.Dump);
    return s;
}

// All entry points build their reader here, so a scenario accepted by one is understood by the
// others.
ScenarioReader MakeReader() {
    ScenarioReader reader;
    RegisterScenarioGames(reader);
    RegisterLevelTestOptions(reader);
    return reader;
}

// Prints one line for each file and goes on after a bad one. The result is kExitOk only if every
// file matches. Content must be loaded already, because the games are played again on its levels.
int RunVerify(const Options& o, std::ostream& out) {
    const std::string digest = ContentDigest(o.Content);
    bool all = true;
    for (const auto& path : o.Verify) {
        std::string text;
        VerifyResult r;
        try {
            // A replay from anywhere: never waited on (a FIFO), never held past its bound.
            Tessil::Helpers::CappedRead read = Tessil::Helpers::ReadCappedFile(path, GameFile::MaxFileBytes);
            // The message spells the limit out, so changing MaxFileBytes means changing this text
            // too.
            if (read.Outcome == Tessil::Helpers::CappedReadOutcome::TooLarge) throw GameFileError("larger than 4 MiB");
            if (read.Outcome != Tessil::Helpers::CappedReadOutcome::Read)
                throw GameFileError("cannot be read (" + read.Reason + ")");
            text = std::move(read.Bytes);
            VerifyBounds bounds;
            bounds.MaxGameSeconds = o.MaxTime;
            // The verifier is given SimulateGameFile as the function that plays the record; the
            // time bound comes from this run's options.
            r = ReplayVerifier::VerifyText(digest, text, SimulateGameFile, bounds);
        } catch (const std::exception& e) {
            // A file that cannot be read or understood counts as a failed one and does not stop
            // the others.
            r.Result = Verdict::BadInput;
            r.Detail = e.what();
        }
        all = all && r.Result == Verdict::Match;
        out << path << ": " << VerdictName(r.Result);
        if (r.Result == Verdict::Match) out << " digest " << DigestText(r.Digest);
        else out << " (" << r.Detail << ")";
        out << '\n';
    }
    return all ? kExitOk : kExitMismatch;
}
}  // namespace

// The usual way to replay a game file, with recording views.
SimulatedGame SimulateGameFile(const GameFile& file, const VerifyBounds& bounds) {
    return SimulateGameFileShownBy(file, bounds, GameViews::Recording);
}

// Plays a game file with the chosen views and sorts the ending into one of the kinds a verifier
// can judge. Faults in the file are returned as BadInput and not thrown.
SimulatedGame SimulateGameFileShownBy(const GameFile& file, const VerifyBounds& bounds, GameViews views) {
    SimulatedGame g;
    // Trace, policy player, visual seed and dump stay off, so the record alone decides the game.
    Options o;
    o.Views = views;
    o.Level = file.Level;
    o.Seed = file.Seed;
    o.Dt = file.Dt;
    o.FixedStep = file.FixedStep;
    o.MaxTime = bounds.MaxGameSeconds;
    Scenario scenario;
    std::shared_ptr<Infos::LevelInfo> level;
    try {
        scenario = ReadGameFileScenario(MakeReader(), file, "scenario");
        // Only frame timing repeats a game exactly; "when idle" or a time would leave the moment
        // to this run.
        for (const auto& in : scenario.Inputs)
            if (in.When != ScenarioInput::Timing::Frame)
                throw ScenarioError(in.Position + ": a record's inputs are timed by \"frame\"");
        level = Infos::LevelInfoManager::Global().GetInfo(Tessil::String(file.Level), false);
        // The level name comes from the file, so at most a capped part of it is put into the
        // message.
        if (!level) throw ScenarioError("level: unknown level \"" + CappedReplayText(file.Level, 64) + "\"");
    } catch (const ScenarioError& e) {
        g.How = SimulatedGame::End::BadInput;
        g.Detail = e.what();
        return g;
    }
    // The printed result is dropped; the error text serves as the detail when Play reports bad
    // input.
    std::ostringstream out, err;
    const PlayResult r = Play(o, scenario, level, out, err);
    g.Frames = r.Frames;
    g.GameSeconds = r.Time;
    g.Dump = r.Dump;
    g.Record = r.Record;
    g.Summary = SummaryOf(r);
    g.Detail = r.Failure;
    // The order matters for the arena's piece cap: it arrives with the frame exception's code and
    // must be caught by the branch before that one. A game won or lost without failure takes no
    // branch and keeps the default ending.
    if (r.Code == kExitBadInput) {
        g.How = SimulatedGame::End::BadInput;
        g.Detail = err.str();
    } else if (r.Code == kExitTimeBound || r.PieceCap) {
        g.How = SimulatedGame::End::TimeBound;
    } else if (r.Code == kExitFrameException) {
        g.How = SimulatedGame::End::FrameException;
    } else if (r.Reason == "replay-broken") {
        g.How = SimulatedGame::End::ReplayBroken;
    } else if (r.Outcome == GameOutcome::Playing) {
        g.How = SimulatedGame::End::RecordUsedUp;
    }
    return g;
}

// Plays a scenario given as text and returns only the exit code. The callback is the one way to
// look at the game, and it is not called when the scenario or level is refused.
int PlayScenarioQuietly(const std::string& scenarioText, const std::string& level, int32_t seed,
                        std::optional<int32_t> visualSeed, const std::function<void(TazenBoardGame&)>& atEnd) {
    Options o;
    o.Level = level;
    o.Seed = seed;
    o.VisualSeed = visualSeed;
    Scenario scenario;
    std::shared_ptr<Infos::LevelInfo> info;
    try {
        scenario = MakeReader().ReadText(scenarioText, "scenario");
        info = Infos::LevelInfoManager::Global().GetInfo(Tessil::String(level), false);
        if (!info) throw ScenarioError("level: unknown level \"" + CappedReplayText(level, 64) + "\"");
    } catch (const ScenarioError&) {
        return kExitBadInput;
    }
    std::ostringstream out, err;
    return Play(o, scenario, info, out, err, atEnd).Code;
}

// Everything that can be refused is settled in the try block: options, content, level and
// scenario. Verifying and solving return from inside it; a game is played and recorded only after
// it.
int RunBoardSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    Scenario scenario;
    std::shared_ptr<Infos::LevelInfo> level;
    ScenarioReader reader = MakeReader();
    std::optional<GameFile> gameFile;
    try {
        o = Parse(args);
        try {
            // Has to come before verifying, solving and each level lookup, all of which read the
            // loaded content. Any fault is reported with the content path in front.
            App::DataStage::Load(o.Content);
        } catch (const std::exception& e) {
            throw BadInput(o.Content + ": " + e.what());
        }
        if (!o.Verify.empty()) return RunVerify(o, out);
        if (o.Solve) {
            if (!Infos::LevelInfoManager::Global().GetInfo(Tessil::String(o.Level), false))
                throw BadInput("--level: unknown level \"" + CappedReplayText(o.Level, 64) + "\"");
            const SolveResult r = SolveLevel(o.Level, o.Seed, o.Bounds, err);
            // The best inputs found are printed even when the level was not won; the exit code
            // tells the difference.
            out << SolutionScenario(r.Inputs, r.StepLimit);
            return r.Won ? kExitOk : kExitMismatch;
        }
        if (IsGameFilePath(o.Replay)) {
            // A recorded game plays back on its own level, seed and frame step.
            try {
                gameFile = ReadGameFilePath(o.Replay);
            } catch (const GameFileError& e) {
                throw BadInput(e.what());
            }
            // The file's values replace those given on the command line, before the level is
            // looked up.
            o.Level = gameFile->Level;
            o.Seed = gameFile->Seed;
            o.Dt = gameFile->Dt;
            o.FixedStep = gameFile->FixedStep;
            // The flag is shared by all boards. The file's value applies to this playback, though
            // --extras can still turn it on below.
            TazenBoard::RecorderExInfoEnabled = gameFile->ExInfoEnabled;
            scenario = ReadGameFileScenario(reader, *gameFile, o.Replay);
        }
        level = Infos::LevelInfoManager::Global().GetInfo(Tessil::String(o.Level), false);
        if (!level) throw BadInput("--level: unknown level \"" + CappedReplayText(o.Level, 64) + "\"");
        if (gameFile) {
            // Its scenario was read with the file.
        } else if (!o.Replay.empty()) {
            scenario = reader.ReadFile(o.Replay);
        } else if (!o.Inputs.empty()) {
            scenario = reader.ReadFile(o.Inputs);
        } else {
            // With neither inputs nor replay the scenario is empty: the run ends once the board is
            // idle, unless a policy player makes inputs.
            scenario.Mode = "board";
        }
        if (!o.Replay.empty())
            for (const auto& in : scenario.Inputs)
                if (in.When != ScenarioInput::Timing::Frame)
                    throw BadInput(in.Position + ": a replay's inputs are timed by \"frame\"");
        if (!scenario.ReplayItem.empty() && !scenario.Inputs.empty())
            throw BadInput(o.Inputs + ": a replay item plays its own record; the scenario gives no inputs");
    } catch (const BadInput& e) {
        err << "board_sim: " << e.what() << '\n';
        return kExitBadInput;
    } catch (const ScenarioError& e) {
        err << "board_sim: " << e.what() << '\n';
        return kExitBadInput;
    }

    if (o.Extras) TazenBoard::RecorderExInfoEnabled = true;
    // Turns the shared flag off after the run, so a later game in the same process starts without
    // the extra information.
    struct ExtrasReset {
        ~ExtrasReset() { TazenBoard::RecorderExInfoEnabled = false; }
    } extrasReset;
    const PlayResult r = Play(o, scenario, level, out, err);
    // Games that end in an exception or at the time bound are recorded as well, which lets them be
    // played again. Bad input and a bare set-up leave no game to record.
    if (!o.Record.empty() && r.Code != kExitBadInput && !o.SetupOnly) {
        GameFile f;
        f.Level = r.LevelKey;
        f.Seed = o.Seed;
        f.Dt = o.Dt;
        f.FixedStep = o.FixedStep;
        // Read while the flag still has this run's value; ExtrasReset clears it only on return.
        f.ExInfoEnabled = TazenBoard::RecorderExInfoEnabled;
        f.ContentDigest = ContentDigest(o.Content);
        // Played back from a record, the record's scenario stands as it was.
        f.Scenario = gameFile ? gameFile->Scenario
                              : RecordedScenario(o.Inputs.empty() ? o.Replay : o.Inputs, scenario.Mode, r.Applied);
        f.Record = r.Record;
        f.Summary = SummaryOf(r);
        std::ofstream file(o.Record, std::ios::binary | std::ios::trunc);
        file << WriteGameFile(f);
        // An output file that could not be opened is caught here too, because writing to it leaves
        // the stream in a failed state.
        if (!file) {
            err << "board_sim: " << o.Record << ": cannot be written\n";
            return kExitBadInput;
        }
    }
    // Compares only games that ran to a normal end. A differing digest is printed but does not
    // change the exit code; --verify gives an exit code for that.
    if (gameFile && r.Code == kExitOk) {
        // A played-back record reports how it compares with its summary.
        const auto s = SummaryOf(r);
        out << "digest " << DigestText(s.Digest) << (s.Digest == gameFile->Summary.Digest ? " (as recorded)\n"
                                                                                          : " (recorded " +
                                                                                                DigestText(gameFile->Summary.Digest) +
                                                                                                ")\n");
    }
    return r.Code;
}

}  // namespace Varnik::Tools
