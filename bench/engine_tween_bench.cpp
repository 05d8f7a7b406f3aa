// 10,000 running tweens stepped one frame: the cost per tween per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Tweens.h"

namespace {

constexpr int kTweens = 10000;

void BM_TweensOneFrame(benchmark::State& state) {
    Platform::Engine engine;
    std::vector<std::shared_ptr<Platform::SceneObject>> objects;
    for (int i = 0; i < kTweens; ++i) {
        auto o = engine.CreateObject("o");
        // Endless back-and-forth moves, so every frame steps all of them.
        engine.Tweens()
            .LocalMove(*o, Platform::Vector3(static_cast<float>(i), 1, 0), 1.0f)
            ->SetLoops(-1, Platform::LoopType::Yoyo)
            .SetEase(Platform::Ease::OutQuad);
        objects.push_back(std::move(o));
    }
    engine.Step(0);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(kTweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["tweens"] = kTweens;
}
BENCHMARK(BM_TweensOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
