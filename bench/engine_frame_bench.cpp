// One frame of a scene of objects with one updating component each, against a
// plain loop calling one virtual update on as many objects in a vector. The
// 10,000 case is the one that matters; 1,000 shows the cost per call when both
// fit in the core's cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"

namespace {

class Spinner final : public Platform::Component {
    TESSIL_CLASS(Spinner, Platform::Component)
    void Update() override { Angle += 0.5f; }
    float Angle = 0;
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainSpinner final : PlainBase {
    void Update() override { Angle += 0.5f; }
    float Angle = 0;
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlainBase>> objects;
    objects.reserve(n);
    for (int i = 0; i < n; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = n;
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same loop with each object allocated next to a scene object's worth of
// other memory, as components are: the cost of the memory layout alone.
void BM_PlainVirtualLoopScattered(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlainBase>> objects;
    std::vector<std::unique_ptr<char[]>> between;
    objects.reserve(n);
    for (int i = 0; i < n; ++i) {
        between.push_back(std::make_unique<char[]>(sizeof(Platform::SceneObject)));
        objects.push_back(std::make_unique<PlainSpinner>());
    }
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = n;
}
BENCHMARK(BM_PlainVirtualLoopScattered)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Objects and their components made in turn, as a scene's are.
void BM_EngineFrame(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Platform::Engine engine;
    for (int i = 0; i < n; ++i) engine.CreateObject("o")->AddComponent<Spinner>();
    engine.Step(0);  // every component joins its list and starts
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = n;
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
