// Frames of Level_1_1 in play in the game scene: the engine step with the
// views (the runner playing the sample solution, starting it again when it
// ends) alone, and the client program's whole window frame over one played
// game, present included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ConsoleDevice.h"
#include "app/DataStage.h"
#include "app/SceneMode.h"
#include "app/window/WindowGame.h"
#include "bench/FrameTimes.h"
#include "framework/core/environment/Environment.h"
#include "game/views/scene/GameSceneRunner.h"
#include "registry/Rexes.h"

namespace {

using namespace Platform;

const std::string Content = VARNIK_SAMPLE_CONTENT;

struct Level {
    Level() {
        static const bool loaded = (Varnik::App::DataStage::Load(Content), true);
        (void)loaded;
        Varnik::Client::Rexes::ResetForTests();
        engine = std::make_unique<Engine>();
        runner = std::make_unique<Varnik::Views::GameSceneRunner>(*engine);
        Varnik::Views::SceneRunOptions o;
        o.Level = "Level_1_1";
        o.Seed = 1;
        o.Setup = Varnik::Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/board_win_Level_1_1.json");
        runner->Start(std::move(o));
    }
    ~Level() {
        runner.reset();
        engine.reset();
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Varnik::Views::GameSceneRunner> runner;
};

// Steps one frame, starting the level again once it has ended.
void StepInPlay(std::unique_ptr<Level>& level) {
    if (level->runner->Finished()) level = std::make_unique<Level>();
    level->runner->Step(0.02f);
}

void BM_EngineStepWithViews(benchmark::State& state) {
    auto level = std::make_unique<Level>();
    for (auto _ : state) StepInPlay(level);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineStepWithViews)->Unit(benchmark::kMicrosecond);

// The client program's window frame over a whole played game: the window of
// `varnik_client --offscreen` (SDL's offscreen driver and software renderer)
// playing Level_1_1's scripted solution from its start to its end, each frame
// the program's own: the pushed input events, the step with every view, the
// draw list, drawing and present. The program's console device takes its
// logs and queued actions, as in the program. The counters give the average
// and the worst frame, both in the process's CPU time (the software
// renderer's threads included; what a loaded machine changes least) and in
// wall time, and "ratio_to_budget", the average CPU frame over 8 ms.
void BM_WindowGameFrame(benchmark::State& state) {
    Tessil::Environment::InitializeDevice(std::make_shared<Varnik::App::ConsoleDevice>());
    const std::vector<std::string> args{Content,     "--level", "Level_1_1", "--inputs",
                                        Content + "/scenarios/board_win_Level_1_1.json", "--offscreen", "--mute"};
    VarnikBench::FrameTimes times;
    std::string result;
    for (auto _ : state) {
        std::ostringstream out, err;
        Varnik::App::SceneSetup setup;
        if (Varnik::App::PrepareScene(args, true, setup, out, err) >= 0) {
            state.SkipWithError(("the scene does not start: " + err.str()).c_str());
            break;
        }
        Varnik::App::WindowGame game(std::move(setup), out, err);
        if (game.Open() >= 0) {
            state.SkipWithError(("the window does not open: " + err.str()).c_str());
            break;
        }
        double wallGame = 0;
        for (;;) {
            const bool open = times.Time([&] { return game.Frame(); });
            if (!open) break;
            times.Count();
            wallGame += times.LastWall();
            // As the program's loop does: the ended game closes the window.
            if (game.Ended()) break;
        }
        state.SetIterationTime(wallGame);
        result = out.str();
        if (!game.Ended() || result.find("\"result\":\"win\"") == std::string::npos) {
            state.SkipWithError(("the solution did not win: " + result + err.str()).c_str());
            break;
        }
    }
    Tessil::Environment::ResetForTests();
    state.counters["frames"] =
        static_cast<double>(times.Frames()) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    times.Report(state);
}
BENCHMARK(BM_WindowGameFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
