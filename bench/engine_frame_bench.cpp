// One frame of a scene of objects with one updating component each, against
// the honest baseline: one virtual call per heap-allocated object, the objects
// allocated among other memory (as components are) and called in the order
// they were made, the order the engine walks its components in, so that
// neither side gets a cache-friendly walk the other lacks.
// "ratio_to_virtual" is the frame over the baseline, both timed in the same
// run; "allocations_per_frame" counts calls of the (replaced) global operator
// new during the steady frames. 1,000 shows the cost per call when both fit in
// the core's cache, 10,000 a large scene, 100,000 one far beyond the caches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "framework/core/testing/CountingAllocator.h"
#include "platform/engine/Engine.h"

namespace {

class Spinner final : public Platform::Component {
    TESSIL_CLASS(Spinner, Platform::Component)
    void Update() override { Angle += 0.5f; }
    float Angle = 0;
};

}  // namespace

// The baseline's classes have external linkage and a second implementation,
// so that the compiler cannot prove every object a PlainSpinner and turn the
// virtual call into an inlined add: the baseline is a real call through the
// object's table, as the engine's is.
namespace EngineFrameBench {
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainSpinner final : PlainBase {
    void Update() override { Angle += 0.5f; }
    float Angle = 0;
};
struct PlainPauser final : PlainBase {
    void Update() override { Paused = !Paused; }
    bool Paused = false;
};
}  // namespace EngineFrameBench

namespace {

using EngineFrameBench::PlainBase;
using EngineFrameBench::PlainSpinner;

// n objects, each allocated after a scene object's worth of other memory,
// called in the order they were made.
struct Interleaved {
    std::vector<std::unique_ptr<PlainBase>> Objects;
    std::vector<std::unique_ptr<char[]>> Between;
    std::vector<PlainBase*> Order;
    explicit Interleaved(int n) {
        for (int i = 0; i < n; ++i) {
            Between.push_back(std::make_unique<char[]>(sizeof(Platform::SceneObject)));
            Objects.push_back(std::make_unique<PlainSpinner>());
            Order.push_back(Objects.back().get());
        }
        // Made, never called: the second implementation exists in the program.
        Objects.push_back(std::make_unique<EngineFrameBench::PlainPauser>());
    }
    void Frame() {
        for (PlainBase* o : Order) o->Update();
        benchmark::ClobberMemory();
    }
};

void BM_VirtualCallInterleaved(benchmark::State& state) {
    Interleaved plain(static_cast<int>(state.range(0)));
    for (auto _ : state) plain.Frame();
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_VirtualCallInterleaved)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Objects and their components made in turn, as a scene's are. Each
// iteration times a batch of engine frames and a batch of baseline frames.
void BM_EngineFrame(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Platform::Engine engine;
    for (int i = 0; i < n; ++i) engine.CreateObject("o")->AddComponent<Spinner>();
    Interleaved plain(n);
    engine.Step(0);  // every component joins its list and starts
    for (int i = 0; i < 8; ++i) engine.Step(1.0f / 60.0f);
    constexpr int Batch = 16;
    double frame = 1e9, baseline = 1e9;
    std::size_t allocated = 0, frames = 0;
    for (auto _ : state) {
        const std::size_t before = Tessil::Testing::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Batch; ++i) {
            engine.Step(1.0f / 60.0f);
            benchmark::ClobberMemory();
        }
        frame = std::min(frame, Seconds(std::chrono::steady_clock::now() - start) / Batch);
        allocated += Tessil::Testing::AllocationCount() - before;
        frames += Batch;
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < Batch; ++i) plain.Frame();
        baseline = std::min(baseline, Seconds(std::chrono::steady_clock::now() - start) / Batch);
    }
    state.counters["objects"] = n;
    state.counters["frame_us"] = frame * 1e6;
    state.counters["virtual_us"] = baseline * 1e6;
    state.counters["ratio_to_virtual"] = frame / baseline;
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
