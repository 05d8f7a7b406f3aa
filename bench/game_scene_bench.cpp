// Frames of the game scene with every view real, against the same frames on
// the scenario runner's headless views, in the same run:
// - an idle frame (the board waits for the player) of Level_1_1 and of the
//   battle Battle_1_1 before its start;
// - the frames of a whole played game (Level_1_1's solution), where pops,
//   entries, falls and effects run;
// - the busy frames of one move: Level_1_1's stick, loaded by its solution's
//   taps, popped at once (the stick's pieces and their neighbours pop, some
//   twenty enter, the matches they make pop and refill), from the move's
//   frame until the board turns to anything but pops and refills; the worst
//   frame and the average, against the same move's frames headless, with the
//   pops and entries counted.
// The benchmark's time is the scene's frame (manual time); the counters give
// the headless frame of the same kind and the ratio scene / headless.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DataStage.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/board/GameSession.h"
#include "game/board/TazenBoard.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"
#include "tools/board_sim/BoardSim.h"

namespace {

using namespace Varnik;
using Clock = std::chrono::steady_clock;

const std::string Content = VARNIK_SAMPLE_CONTENT;
constexpr float Dt = 0.02f;
constexpr int HeadlessIdleFrames = 2000;

void LoadContent() {
    static const bool loaded = (App::DataStage::Load(Content), true);
    (void)loaded;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The level's set-up (mode, options, pets) without its inputs.
Game::Scenario SetupOf(const std::string& scenarioFile) {
    Game::Scenario setup = Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/" + scenarioFile);
    setup.Inputs.clear();
    return setup;
}

// A scene run of `level` (seed 1) from `setup`.
Views::SceneRunOptions SceneRun(const std::string& level, Game::Scenario setup) {
    Views::SceneRunOptions o;
    o.Level = level;
    o.Seed = 1;
    o.Setup = std::move(setup);
    return o;
}

// Average seconds of an idle frame on the headless views.
double HeadlessIdleFrame(const std::string& level, const std::string& scenarioFile) {
    Game::ReplayVerifier::ResetGameGlobals(false);
    double seconds = 0;
    {
        Game::ViewTrace trace;
        Tessil::Helpers::PlatformRandom random{1};
        const Game::Scenario setup = SetupOf(scenarioFile);
        Game::UseScenarioMode(setup, Tessil::String(level), random);
        auto game = std::make_unique<Game::TazenBoardGame>(Game::GameServices{trace, random, setup});
        game->Begin();
        for (int i = 0; i < 10000 && !game->IsIdle(); ++i) game->Step(Dt);
        for (int i = 0; i < 100; ++i) game->Step(Dt);
        const auto start = Clock::now();
        for (int i = 0; i < HeadlessIdleFrames; ++i) game->Step(Dt);
        seconds = Seconds(start) / HeadlessIdleFrames;
    }
    Game::ReplayVerifier::ResetGameGlobals(false);
    return seconds;
}

void SceneIdleFrame(benchmark::State& state, const std::string& level, const std::string& scenarioFile) {
    LoadContent();
    const double headless = HeadlessIdleFrame(level, scenarioFile);
    Game::ReplayVerifier::ResetGameGlobals(false);
    Client::Rexes::ResetForTests();
    {
        Platform::Engine engine;
        Views::GameSceneRunner runner(engine);
        Views::SceneRunOptions o = SceneRun(level, SetupOf(scenarioFile));
        o.EndWhenInputsUsed = false;
        runner.Start(std::move(o));
        for (int i = 0; i < 10000; ++i) {
            runner.Step(Dt);
            Views::BoardComponent* board = runner.Board();
            if (i > 10 && board && Game::MatchIsIdle(board->Session())) break;
        }
        for (int i = 0; i < 100; ++i) runner.Step(Dt);
        double total = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            runner.Step(Dt);
            const double s = Seconds(start);
            total += s;
            state.SetIterationTime(s);
        }
        const double scene = state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
        state.counters["headless_us"] = headless * 1e6;
        state.counters["scene/headless"] = headless > 0 ? scene / headless : 0;
    }
    Game::ReplayVerifier::ResetGameGlobals(false);
    Client::Rexes::ResetForTests();
}

void BM_IdleFrameLevel(benchmark::State& state) { SceneIdleFrame(state, "Level_1_1", "board_win_Level_1_1.json"); }
BENCHMARK(BM_IdleFrameLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_IdleFrameBattle(benchmark::State& state) { SceneIdleFrame(state, "Battle_1_1", "board_battle_pets.json"); }
BENCHMARK(BM_IdleFrameBattle)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole played game: the scene's frames against the scenario runner's
// frames of the same game (the same inputs give the same frames).
void BM_PlayedGameFrame(benchmark::State& state) {
    LoadContent();
    const std::string scenarioFile = Content + "/scenarios/board_win_Level_1_1.json";
    const Game::Scenario setup = Views::MakeSceneScenarioReader().ReadFile(scenarioFile);
    std::string text;
    {
        std::ifstream in(scenarioFile);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    double sceneSeconds = 0, headlessSeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        Game::ReplayVerifier::ResetGameGlobals(false);
        Client::Rexes::ResetForTests();
        auto start = Clock::now();
        {
            Platform::Engine engine;
            Views::GameSceneRunner runner(engine);
            runner.Start(SceneRun("Level_1_1", setup));
            runner.PlayToEnd();
            frames = runner.GetResult().Line.Frames;
        }
        const double scene = Seconds(start);
        Game::ReplayVerifier::ResetGameGlobals(false);
        start = Clock::now();
        const int code = Tools::PlayScenarioQuietly(text, "Level_1_1", 1, std::nullopt, [](Game::TazenBoardGame&) {});
        headlessSeconds += Seconds(start);
        sceneSeconds += scene;
        state.SetIterationTime(scene);
        if (code != Game::RunExitOk || frames <= 0) {
            state.SkipWithError("the solution did not play to its end");
            break;
        }
    }
    Game::ReplayVerifier::ResetGameGlobals(false);
    Client::Rexes::ResetForTests();
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(frames > 0 ? frames : 1);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["scene_frame_us"] = sceneSeconds / n * 1e6;
    state.counters["headless_frame_us"] = headlessSeconds / n * 1e6;
    state.counters["scene/headless"] = headlessSeconds > 0 ? sceneSeconds / headlessSeconds : 0;
}
BENCHMARK(BM_PlayedGameFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The frames of one busy move, and the pieces that entered in them (the
// board's arena numbers every piece it makes).
struct MoveFrames {
    double Worst = 0, Total = 0;
    int64_t Frames = 0, Entries = 0;
    void Add(double seconds) {
        Worst = std::max(Worst, seconds);
        Total += seconds;
        ++Frames;
    }
    double Average() const { return Frames ? Total / static_cast<double>(Frames) : 0; }
};

bool IsMove(const Game::ScenarioInput& in) { return in.Kind == "tapStick"; }

// The move's pops and refills: the stick's pop, the falls and entries, the
// matches they make and their refills, until the board turns to anything
// else (a blast, the player's turn, the level's end).
bool InPopsAndRefills(const Game::TazenBoard& board) {
    using S = Game::BoardActionStates;
    const S s = board.ActionState();
    return s == S::InNextStep || s == S::ActionInit || s == S::MoveDown || s == S::MatchPop;
}

// Headless: the solution's inputs, each as the board waits; then the move's
// frames until the board waits again or the game is decided.
MoveFrames HeadlessMove(const Game::Scenario& setup) {
    Game::ReplayVerifier::ResetGameGlobals(false);
    MoveFrames m;
    {
        Game::ViewTrace trace;
        Tessil::Helpers::PlatformRandom random{1};
        Game::UseScenarioMode(setup, Tessil::String("Level_1_1"), random);
        auto game = std::make_unique<Game::TazenBoardGame>(Game::GameServices{trace, random, setup});
        game->Begin();
        for (const auto& in : setup.Inputs) {
            for (int i = 0; i < 10000 && !game->IsIdle(); ++i) game->Step(Dt);
            game->Apply(in);
            if (!IsMove(in)) continue;
            const int64_t before = game->Board().Pieces().Count();
            for (int i = 0; i < 10000; ++i) {
                const auto start = Clock::now();
                game->Step(Dt);
                m.Add(Seconds(start));
                if (!InPopsAndRefills(game->Board())) break;
            }
            m.Entries = game->Board().Pieces().Count() - before;
            break;
        }
    }
    Game::ReplayVerifier::ResetGameGlobals(false);
    return m;
}

void BM_BusyMoveFrame(benchmark::State& state) {
    LoadContent();
    const Game::Scenario setup =
        Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/board_win_Level_1_1.json");
    MoveFrames scene, headless;
    int64_t pops = 0;
    for (auto _ : state) {
        headless = HeadlessMove(setup);
        Game::ReplayVerifier::ResetGameGlobals(false);
        Client::Rexes::ResetForTests();
        scene = MoveFrames();
        pops = 0;
        bool moved = false;
        auto counter = Client::Rexes::DoControllerAction().AddActionListener(
            Tessil::Delegate<void(std::shared_ptr<Tessil::FunctionContext>)>(
                [&](std::shared_ptr<Tessil::FunctionContext> c) {
                    if (moved && c && c->EventKey.str().find("PiecePop") != std::string::npos) ++pops;
                }));
        {
            Platform::Engine engine;
            Views::GameSceneRunner runner(engine);
            runner.Start(SceneRun("Level_1_1", setup));
            int64_t before = 0;
            for (int i = 0; i < 20000 && !runner.Finished(); ++i) {
                const bool movesNow = !moved && runner.Board() && !runner.Applied().empty() &&
                                      runner.Applied().size() + 1 == setup.Inputs.size();
                if (movesNow) before = runner.Board()->Session().Board().Pieces().Count();
                const auto start = Clock::now();
                runner.Step(Dt);
                const double s = Seconds(start);
                // The move reaches the rules in the frame the last input is applied.
                if (!moved && runner.Applied().size() == setup.Inputs.size()) moved = true;
                if (!moved) continue;
                scene.Add(s);
                Views::BoardComponent* board = runner.Board();
                if (!board) break;
                if (!InPopsAndRefills(board->Session().Board())) {
                    scene.Entries = board->Session().Board().Pieces().Count() - before;
                    break;
                }
            }
        }
        counter->Dispose();
        state.SetIterationTime(scene.Total);
        if (!moved || scene.Frames == 0 || headless.Frames == 0) {
            state.SkipWithError("the move was not played");
            break;
        }
    }
    Game::ReplayVerifier::ResetGameGlobals(false);
    Client::Rexes::ResetForTests();
    state.counters["pops"] = static_cast<double>(pops);
    state.counters["entries"] = static_cast<double>(scene.Entries);
    state.counters["headless_entries"] = static_cast<double>(headless.Entries);
    state.counters["frames"] = static_cast<double>(scene.Frames);
    state.counters["headless_frames"] = static_cast<double>(headless.Frames);
    state.counters["worst_frame_us"] = scene.Worst * 1e6;
    state.counters["avg_frame_us"] = scene.Average() * 1e6;
    state.counters["headless_worst_us"] = headless.Worst * 1e6;
    state.counters["headless_avg_us"] = headless.Average() * 1e6;
    state.counters["scene/headless"] = headless.Total > 0 ? scene.Total / headless.Total : 0;
}
BENCHMARK(BM_BusyMoveFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Headless frames of a game played from `setup`: each input applied once the
// board waits for the player, then frames until the board waits again or the
// game is decided, then 500 frames of the board waiting (the idle frames a
// battle spends most of its time in). Played once to learn where the inputs
// fall (its schedule), then again on that schedule, timed in stretches
// between the inputs with nothing else in them (a clock read or a state check
// per frame would cost a good part of a frame), in the thread's CPU time,
// which a loaded machine's preemptions leave out.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Where a played game's inputs fall: the frames before each input, then the
// frames after the last one taken; the inputs applied; the frames in all.
struct Schedule {
    std::vector<int> Stretches;
    size_t Applied = 0;
    int64_t Frames = 0;
};

struct PlayedGame {
    Game::ViewTrace Trace;
    Tessil::Helpers::PlatformRandom Random;
    std::unique_ptr<Game::TazenBoardGame> Game;
    PlayedGame(const std::string& level, const Game::Scenario& setup, uint64_t seed) : Random(seed) {
        Game::ReplayVerifier::ResetGameGlobals(false);
        Game::UseScenarioMode(setup, Tessil::String(level), Random);
        Game = std::make_unique<Game::TazenBoardGame>(Game::GameServices{Trace, Random, setup});
        Game->Begin();
    }
    ~PlayedGame() {
        Game.reset();
        Game::ReplayVerifier::ResetGameGlobals(false);
    }
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;
    std::string End() const {
        return Game::MatchStateText(Game->Session()) + " " + std::to_string(Game->Board().Pieces().Count());
    }
};

Schedule LearnSchedule(const std::string& level, const Game::Scenario& setup, uint64_t seed, float dt) {
    Schedule s;
    PlayedGame played(level, setup, seed);
    Game::TazenBoardGame& game = *played.Game;
    auto decided = [&] { return game.Outcome() != Game::GameOutcome::Playing; };
    auto untilIdle = [&] {
        int i = 0;
        for (; i < 10000 && !decided() && !game.IsIdle(); ++i) game.Step(dt);
        return i;
    };
    for (const auto& in : setup.Inputs) {
        s.Stretches.push_back(untilIdle());
        if (decided()) break;
        game.Apply(in);
        ++s.Applied;
    }
    s.Stretches.push_back(untilIdle());
    int idle = 0;
    for (; idle < 500 && !decided(); ++idle) game.Step(dt);
    s.Stretches.back() += idle;
    for (int n : s.Stretches) s.Frames += n;
    return s;
}

// Plays `schedule`; the CPU seconds of its frames (only the frames) and how the game stood at its end.
std::pair<double, std::string> PlaySchedule(const std::string& level, const Game::Scenario& setup, uint64_t seed,
                                            float dt, const Schedule& schedule) {
    PlayedGame played(level, setup, seed);
    Game::TazenBoardGame& game = *played.Game;
    double seconds = 0;
    for (size_t k = 0; k < schedule.Stretches.size(); ++k) {
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < schedule.Stretches[k]; ++i) game.Step(dt);
        seconds += ThreadCpuSeconds() - start;
        if (k < schedule.Applied) game.Apply(setup.Inputs[k]);
    }
    return {seconds, played.End()};
}

// Plays the bare game on `schedule` untimed: whether the board waited for the
// player at each input, as it does on its own schedule.
bool WaitsAtEachInput(const std::string& level, const Game::Scenario& setup, uint64_t seed, float dt,
                      const Schedule& schedule) {
    PlayedGame played(level, setup, seed);
    Game::TazenBoardGame& game = *played.Game;
    for (size_t k = 0; k < schedule.Stretches.size(); ++k) {
        for (int i = 0; i < schedule.Stretches[k]; ++i) game.Step(dt);
        if (k >= schedule.Applied) continue;
        if (!game.IsIdle() || game.Outcome() != Game::GameOutcome::Playing) return false;
        game.Apply(setup.Inputs[k]);
    }
    return true;
}

// A battle's frames against the bare board's: Battle_1_1 with two pets against
// one, played from the won battle's inputs (its seed and frame time), against
// the same level, seed and inputs with no pet on either side (the pets' skills
// are then refused). Both games are played by the same player: the bare game
// takes each input on the frame the battle takes it (the battle's schedule),
// so both play the same frames in number, the bare board waiting where the
// battle still runs its pets' skills. Left to its own schedule the bare game
// would stop sooner (`bare_own_frames`). Each iteration times both games, one
// after the other; the figures are the best of the iterations, per frame.
void BM_BattleFrame(benchmark::State& state) {
    LoadContent();
    const Game::Scenario battle =
        Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/board_battle_won.json");
    constexpr uint64_t Seed = 7;
    constexpr float BattleDt = 1.0f / 60.0f;
    const std::string Level = "Battle_1_1";
    Game::Scenario bare = battle;
    bare.MyPets.clear();
    bare.DefenderPets.clear();
    const Schedule schedule = LearnSchedule(Level, battle, Seed, BattleDt);
    const Schedule bareOwn = LearnSchedule(Level, bare, Seed, BattleDt);
    if (!WaitsAtEachInput(Level, bare, Seed, BattleDt, schedule)) {
        state.SkipWithError("the bare board was busy at an input of the battle's schedule");
        return;
    }
    // How each game stands at its end, played once untimed, to check the timed plays against.
    const std::string battleEnd = PlaySchedule(Level, battle, Seed, BattleDt, schedule).second;
    const std::string bareEnd = PlaySchedule(Level, bare, Seed, BattleDt, schedule).second;
    double battleFrame = 1e9, bareFrame = 1e9;
    const double n = schedule.Frames > 0 ? static_cast<double>(schedule.Frames) : 1;
    for (auto _ : state) {
        const auto withPets = PlaySchedule(Level, battle, Seed, BattleDt, schedule);
        const auto without = PlaySchedule(Level, bare, Seed, BattleDt, schedule);
        if (withPets.second != battleEnd || without.second != bareEnd) {
            state.SkipWithError("a game played twice did not end the same");
            break;
        }
        battleFrame = std::min(battleFrame, withPets.first / n);
        bareFrame = std::min(bareFrame, without.first / n);
        state.SetIterationTime(withPets.first);
    }
    state.counters["battle_frame_us"] = battleFrame * 1e6;
    state.counters["bare_frame_us"] = bareFrame * 1e6;
    state.counters["battle_frames"] = static_cast<double>(schedule.Frames);
    state.counters["bare_frames"] = static_cast<double>(schedule.Frames);
    state.counters["bare_own_frames"] = static_cast<double>(bareOwn.Frames);
    state.counters["battle/bare"] = bareFrame > 0 ? battleFrame / bareFrame : 0;
}
BENCHMARK(BM_BattleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
