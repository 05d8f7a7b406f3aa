#include "tools/board_sim/BoardSim.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "app/DataStage.h"
#include "config/InfoManagers.h"
#include "framework/core/base/Clock.h"
#include "framework/core/base/NumberText.h"
#include "game/board/TazenBoard.h"
#include "game/board/headless/HeadlessLevelGoal.h"
#include "game/board/headless/ScenarioGame.h"
#include "game/board/headless/ScenarioModes.h"
#include "game/board/GameModeServices.h"
#include "game/board/GameReplay.h"
#include "game/pieces/TazenPiece.h"
#include "tools/seam/EngineGameClock.h"
#include "tools/seam/FrameDrivers.h"

namespace Varnik::Tools {

namespace {
using namespace Varnik::Game;

constexpr int kExitOk = 0, kExitBadInput = 2, kExitTimeBound = 3, kExitFrameException = 4;

struct Options {
    std::string Content, Level, Inputs, Replay;
    int32_t Seed = 0;
    bool HasSeed = false;
    float Dt = 0.02f, FixedStep = 0.02f;
    double MaxTime = 7200;
    uint32_t Trace = 0;
    bool SetupOnly = false;
};

struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double Number(const std::string& flag, const std::string& text, double low, double high) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v) || v < low || v > high)
        throw BadInput(flag + ": \"" + text + "\" is not a number from " + Tessil::ToInvariantString(low) + " to " +
                       Tessil::ToInvariantString(high));
    return v;
}

uint32_t TraceKinds(const std::string& text) {
    uint32_t kinds = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::string k = text.substr(start, comma - start);
        if (k == "all") kinds |= TraceAll;
        else if (k == "views") kinds |= static_cast<uint32_t>(TraceKind::View);
        else if (k == "effects") kinds |= static_cast<uint32_t>(TraceKind::Effect);
        else if (k == "env") kinds |= static_cast<uint32_t>(TraceKind::Env);
        else if (k == "inputs") kinds |= static_cast<uint32_t>(TraceKind::Input);
        else if (k == "draws") kinds |= static_cast<uint32_t>(TraceKind::Draw);
        else if (k == "game") kinds |= static_cast<uint32_t>(TraceKind::Game);
        else if (k != "none") throw BadInput("--trace: unknown kind \"" + k + "\"");
        start = comma + 1;
    }
    return kinds;
}

Options Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--setup-only") {
            o.SetupOnly = true;
            continue;
        }
        if (i + 1 >= args.size()) throw BadInput(flag + ": a value is missing");
        const std::string& value = args[++i];
        if (flag == "--content") o.Content = value;
        else if (flag == "--level") o.Level = value;
        else if (flag == "--inputs") o.Inputs = value;
        else if (flag == "--replay") o.Replay = value;
        else if (flag == "--seed") {
            o.Seed = static_cast<int32_t>(Number(flag, value, INT32_MIN, INT32_MAX));
            if (static_cast<double>(o.Seed) != Number(flag, value, INT32_MIN, INT32_MAX))
                throw BadInput("--seed: \"" + value + "\" is not a whole number");
            o.HasSeed = true;
        } else if (flag == "--dt") o.Dt = static_cast<float>(Number(flag, value, 1e-4, 1.0));
        else if (flag == "--fixed-step") o.FixedStep = static_cast<float>(Number(flag, value, 1e-4, 1.0));
        else if (flag == "--max-time") o.MaxTime = Number(flag, value, 0, 1e7);
        else if (flag == "--trace") o.Trace = TraceKinds(value);
        else throw BadInput(flag + ": unknown option");
    }
    if (o.Content.empty()) throw BadInput("--content: required");
    if (o.Level.empty()) throw BadInput("--level: required");
    if (!o.HasSeed) throw BadInput("--seed: required");
    if (!o.Inputs.empty() && !o.Replay.empty()) throw BadInput("--inputs and --replay: one or the other");
    if (o.SetupOnly && !o.Replay.empty()) throw BadInput("--setup-only and --replay: one or the other");
    return o;
}

const char* DrawKindName(Tessil::Helpers::RandomDrawKind k) {
    switch (k) {
        case Tessil::Helpers::RandomDrawKind::Float: return "NextFloat";
        case Tessil::Helpers::RandomDrawKind::Int: return "NextInt";
        case Tessil::Helpers::RandomDrawKind::RangeFloat: return "Range(float)";
        default: return "Range(int)";
    }
}

// One layer as eight lines, v = 0 first, each cell's type key or "." when
// empty, u = 0 to 7 left to right.
void PrintLayer(std::ostream& out, const char* name, const BoardLayer& layer) {
    out << "layer " << name << '\n';
    for (int32_t v = 0; v < 8; ++v) {
        out << "  v" << v << ':';
        for (int32_t u = 0; u < 8; ++u) {
            TazenPiece* p = layer.GetPiece(u, v);
            out << ' ' << (p ? p->TypeId().str() : std::string("."));
        }
        out << '\n';
    }
}

// The board of `level` built and filled without animation, no frame run:
// the five layers and the draws the set-up made.
int RunSetupOnly(const Options& o, HeadlessContext& context, ViewTrace& trace, DrawLedger& ledger,
                 Tessil::Helpers::PlatformRandom& platformRandom, const std::string& levelKey, std::ostream& out,
                 std::ostream& err) {
    HeadlessBoardView view(context);
    HeadlessEffectActors effects(context, view);
    HeadlessEnvironment environment(context, {});
    HeadlessLevelGoal popGoal(false), battleGoal(true);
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
    out << "{\"result\":\"setup\",\"level\":\"" << levelKey << "\",\"seed\":" << o.Seed
        << ",\"draws\":" << ledger.Total() << "}\n";
    (void)trace;
    view.SetBoardMain(nullptr);
    board.reset();
    return kExitOk;
}
}  // namespace

int RunBoardSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    Scenario scenario;
    std::shared_ptr<Infos::LevelInfo> level;
    ScenarioReader reader;
    RegisterScenarioGames(reader);
    RegisterLevelTestOptions(reader);
    try {
        o = Parse(args);
        try {
            App::DataStage::Load(o.Content);
        } catch (const std::exception& e) {
            throw BadInput(o.Content + ": " + e.what());
        }
        level = Infos::LevelInfoManager::Global().GetInfo(Tessil::String(o.Level), false);
        if (!level) throw BadInput("--level: unknown level \"" + o.Level + "\"");
        if (!o.Replay.empty()) {
            scenario = reader.ReadFile(o.Replay);
            for (const auto& in : scenario.Inputs)
                if (in.When != ScenarioInput::Timing::Frame)
                    throw BadInput(in.Position + ": a replay's inputs are timed by \"frame\"");
        } else if (!o.Inputs.empty()) {
            scenario = reader.ReadFile(o.Inputs);
        } else {
            scenario.Mode = "tap";
        }
        if (!scenario.ReplayItem.empty() && !scenario.Inputs.empty())
            throw BadInput(o.Inputs + ": a replay item plays its own record; the scenario gives no inputs");
    } catch (const BadInput& e) {
        err << "board_sim: " << e.what() << '\n';
        return kExitBadInput;
    } catch (const ScenarioError& e) {
        err << "board_sim: " << e.what() << '\n';
        return kExitBadInput;
    }

    auto clock = std::make_shared<Tessil::ManualClock>();
    Tessil::Clock::SetForTests(clock);
    struct ClockReset {
        ~ClockReset() { Tessil::Clock::ResetForTests(); }
    } clockReset;

    Platform::Engine engine;
    engine.SetFixedDeltaTime(o.FixedStep);
    Seam::EngineGameTime time(engine);
    Seam::EngineGameScheduler scheduler(engine);
    ViewTrace trace;
    trace.SetTime(&time);
    trace.SetKinds(o.Trace);
    if (o.Trace) trace.SetSink([&out](const std::string& line) { out << line << '\n'; });
    HeadlessContext context{scheduler, time, trace};

    std::optional<std::string> failure;
    auto fail = [&](const std::string& what) {
        if (!failure) failure = what;
    };
    scheduler.SetFailureHandler(fail);

    int code = kExitOk;
    std::string reason;
    {
        HeadlessBoardView board(context);
        for (const auto& [layer, count] : scenario.Windows) board.HeadlessWindows().SetWindowCount(layer, count);
        HeadlessEffectActors effects(context, board);
        HeadlessEnvironment environment(context, scenario.Environment);
        DrawLedger ledger;
        if (trace.Traces(TraceKind::Draw))
            ledger.SetSink([&](const DrawLedger::Draw& d) {
                trace.Note(TraceKind::Draw, "draw", 0,
                           std::string(d.Generator) + " " + (d.Scope.empty() ? "-" : std::string(d.Scope)) + " " +
                               DrawKindName(d.Kind) + " " + Tessil::ToInvariantString(d.Value) +
                               " step=" + std::to_string(d.Step));
            });
        // The game's one unseeded source, seeded here so that runs repeat.
        Tessil::Helpers::PlatformRandom platformRandom(static_cast<uint64_t>(static_cast<uint32_t>(o.Seed)));
        std::unique_ptr<IScenarioGame> game;
        struct ModeReset {
            ~ModeReset() { GameModes::GameModeServices::SetUnseededRandom(nullptr); }
        } modeReset;
        // A scenario with a replay item plays its record on the record's
        // level and seed; any other is a level test on --level and --seed.
        std::unique_ptr<GameReplayer> replayer;
        int32_t boardSeed = o.Seed;
        try {
            if (auto item = ReplayItemFromScenario(scenario)) {
                auto mode = UseScenarioReplay(item, platformRandom);
                level = mode->PlayingLevel();
                boardSeed = mode->Seed();
                replayer = std::make_unique<GameReplayer>(mode->Replay(), [&](const std::string& message) {
                    trace.Note(TraceKind::Game, "replay", 0, "message " + message);
                });
            } else {
                UseScenarioMode(scenario, Tessil::String(o.Level), platformRandom);
            }
        } catch (const std::exception& e) {
            err << "board_sim: game mode: " << e.what() << '\n';
            return kExitBadInput;
        }
        if (o.SetupOnly) {
            code = RunSetupOnly(o, context, trace, ledger, platformRandom, level ? level->Key.str() : o.Level, out,
                                err);
            return code;
        }
        try {
            game = CreateScenarioGame(scenario.Mode, GameServices{context, board, effects, environment, ledger,
                                                                  platformRandom, level, boardSeed, scenario});
            if (replayer && !game->Playback())
                throw ScenarioError("mode: the game \"" + scenario.Mode + "\" plays no replay");
        } catch (const ScenarioError& e) {
            err << "board_sim: " << (o.Replay.empty() ? o.Inputs : o.Replay) << ": " << e.what() << '\n';
            return kExitBadInput;
        }
        board.SetOnUpdate([&] {
            try {
                game->Update();
            } catch (const std::exception& e) {
                fail(e.what());
            }
        });

        size_t next = 0;
        auto root = engine.CreateObject("BoardScene");
        auto inputs = root->AddComponent<Seam::UpdateHook>();
        inputs->SetUpdateOrder(Seam::InputOrder);
        inputs->OnUpdate = [&] {
            try {
                while (next < scenario.Inputs.size()) {
                    const ScenarioInput& in = scenario.Inputs[next];
                    bool due = false;
                    switch (in.When) {
                        case ScenarioInput::Timing::At: due = engine.TimeExact() >= in.At; break;
                        case ScenarioInput::Timing::WhenIdle: due = game->IsIdle(); break;
                        case ScenarioInput::Timing::Frame: due = engine.FrameCount() >= in.Frame; break;
                    }
                    if (!due) break;
                    ++next;
                    std::string text = "input " + in.Kind;
                    for (const auto& [k, v] : in.Values) text += " " + k + "=" + std::to_string(v);
                    trace.Note(TraceKind::Input, "runner", 0, text);
                    game->Apply(in);
                }
                // The replayer acts on an idle board only, one step at a time.
                if (replayer && !replayer->IsBroken() && game->Outcome() == GameOutcome::Playing && game->IsIdle())
                    replayer->DoNextStep(*game->Playback());
            } catch (const std::exception& e) {
                fail(e.what());
            }
        };
        Seam::AddViewHooks(*root, board);

        try {
            game->Begin();
        } catch (const std::exception& e) {
            fail(e.what());
        }
        const Tessil::TimeSpan step = Tessil::TimeSpan::FromSeconds(static_cast<double>(o.Dt));
        while (true) {
            if (failure) {
                err << "board_sim: exception in frame " << engine.FrameCount() << " at t="
                    << Tessil::ToInvariantString(time.Time()) << ": " << *failure << " (" << game->DescribeState()
                    << ")\n";
                code = kExitFrameException;
                reason = "exception";
                break;
            }
            if (game->Outcome() != GameOutcome::Playing) {
                reason = OutcomeName(game->Outcome());
                break;
            }
            if (replayer && replayer->IsBroken()) {
                reason = "replay-broken";
                break;
            }
            if (next >= scenario.Inputs.size() && game->IsIdle() && (!replayer || !replayer->NextStep())) {
                reason = replayer ? "replay-done" : "inputs-done";
                break;
            }
            if (engine.TimeExact() >= o.MaxTime) {
                err << "board_sim: the time bound of " << Tessil::ToInvariantString(o.MaxTime)
                    << " s was reached at frame " << engine.FrameCount() << " (" << game->DescribeState() << ")\n";
                code = kExitTimeBound;
                reason = "time-bound";
                break;
            }
            clock->Advance(step);
            engine.Step(o.Dt);
        }
        out << "{\"result\":\"" << reason << "\",\"level\":\"" << (level ? level->Key.str() : o.Level)
            << "\",\"seed\":" << boardSeed
            << ",\"frames\":" << engine.FrameCount() << ",\"time\":" << Tessil::ToInvariantString(time.Time())
            << ",\"draws\":" << ledger.Total() << ",\"viewCalls\":" << trace.Calls() << "," << game->ResultFields()
            << "}\n";
        game.reset();
    }
    return code;
}

}  // namespace Varnik::Tools
