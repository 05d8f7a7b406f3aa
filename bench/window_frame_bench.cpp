// Frames of Level_1_1 in play in the game scene: the engine step with the
// views (the runner playing the sample solution) alone, against the whole
// window frame without a display: the step, the draw list and drawing on
// SDL's software renderer into a 540 × 960 surface. Each benchmark plays the
// level from its start and starts it again when it ends, so every frame is
// one of a game in play; the whole frame's counters give both parts and
// their ratio.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/DataStage.h"
#include "game/views/scene/GameSceneRunner.h"
#include "platform/desktop/DesktopWindow.h"
#include "registry/Rexes.h"

namespace {

using namespace Platform;
using namespace Platform::Desktop;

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

struct Drawing {
    Drawing() {
        TTF_Init();
        art.LoadFolder(Content);
        fonts = std::make_unique<FontSet>(art.Fonts);
        measure = std::make_unique<TtfTextMeasure>(*fonts);
        target = std::make_unique<OffscreenTarget>(540, 960);
        executor = std::make_unique<DrawExecutor>(target->Renderer(), art.Sprites, *fonts);
        builder = std::make_unique<Render::DrawListBuilder>(art.Sprites, *measure);
    }
    ~Drawing() {
        builder.reset();
        executor.reset();
        target.reset();
        measure.reset();
        fonts.reset();
        TTF_Quit();
    }
    Render::ArtCatalogues art;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<TtfTextMeasure> measure;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<DrawExecutor> executor;
    std::unique_ptr<Render::DrawListBuilder> builder;
    Render::DrawList list;
};

void BM_WindowFrame(benchmark::State& state) {
    Drawing d;
    auto level = std::make_unique<Level>();
    auto input = std::make_unique<Render::InputModel>(*level->engine, 540, 960);
    using Clock = std::chrono::steady_clock;
    double stepSeconds = 0, drawSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Level* before = level.get();
        StepInPlay(level);
        if (level.get() != before) input = std::make_unique<Render::InputModel>(*level->engine, 540, 960);
        const auto t1 = Clock::now();
        d.builder->Build(*level->engine, nullptr, d.list);
        d.executor->Execute(d.list, input->Layout());
        const auto t2 = Clock::now();
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
        drawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["step_us"] = stepSeconds / n * 1e6;
    state.counters["draw_us"] = drawSeconds / n * 1e6;
    state.counters["frame_per_step"] = stepSeconds > 0 ? (stepSeconds + drawSeconds) / stepSeconds : 0;
    state.counters["quads"] = static_cast<double>(d.list.Quads.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
