// Frames of the game scene with every view real, against the same frames on
// the scenario runner's headless views, in the same run:
// - an idle frame (the board waits for the player) of Level_1_1 and of the
//   battle Battle_1_1 before its start;
// - the frames of a whole played game (Level_1_1's solution), where pops,
//   entries, falls and effects run.
// The benchmark's time is the scene's frame (manual time); the counters give
// the headless frame of the same kind and the ratio scene / headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/DataStage.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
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
        Views::SceneRunOptions o;
        o.Level = level;
        o.Seed = 1;
        o.EndWhenInputsUsed = false;
        o.Setup = SetupOf(scenarioFile);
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
            Views::SceneRunOptions o;
            o.Level = "Level_1_1";
            o.Seed = 1;
            o.Setup = setup;
            runner.Start(std::move(o));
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

}  // namespace
