// Draw costs of the seeded random source. Each benchmark also reports the
// allocations made per draw, which must stay at zero.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "framework/core/helpers/SeededRandom.h"
#include "framework/core/testing/CountingAllocator.h"

namespace {

using Tessil::Helpers::RandomHelper;
using Tessil::Helpers::SeededRandom;

// Times one draw per iteration. The callable is a template parameter, so each lambda can be
// inlined and no std::function call is added to the cost. The fixed seed gives each run the same
// starting state.
template <class Draw>
void RunDraws(benchmark::State& state, Draw&& draw) {
    SeededRandom random(12345);
    // Taken once the generator is built, which leaves its construction out of the count.
    const uint64_t before = Tessil::Testing::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(draw(random));
    const uint64_t allocations = Tessil::Testing::AllocationCount() - before;
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_draw"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_SeededRandom_NextInt(benchmark::State& state) {
    RunDraws(state, [](SeededRandom& r) { return r.NextInt(); });
}
void BM_SeededRandom_RangeInt(benchmark::State& state) {
    RunDraws(state, [](SeededRandom& r) { return r.Range(0, 10); });
}
void BM_SeededRandom_RangeFloat(benchmark::State& state) {
    // The f suffixes matter: with two float arguments this is not the integer Range measured
    // above.
    RunDraws(state, [](SeededRandom& r) { return r.Range(-1.5f, 2.5f); });
}
void BM_SeededRandom_NextFloat(benchmark::State& state) {
    RunDraws(state, [](SeededRandom& r) { return r.NextFloat(); });
}

void BM_RandomHelper_Shuffle64(benchmark::State& state) {
    SeededRandom random(7);
    std::vector<int> items(64);
    for (int i = 0; i < 64; ++i) items[static_cast<std::size_t>(i)] = i;
    const uint64_t before = Tessil::Testing::AllocationCount();
    for (auto _ : state) {
        // Shuffles in place and starts from the order the previous pass left, so no time goes into
        // restoring the list.
        RandomHelper::Shuffle(items, random);
        benchmark::DoNotOptimize(items.data());
    }
    const uint64_t allocations = Tessil::Testing::AllocationCount() - before;
    // Counts elements, while the allocation counter below is per shuffle: 1000 iterations report
    // 64000 items but divide the allocations by 1000.
    state.SetItemsProcessed(state.iterations() * 64);
    state.counters["allocs_per_shuffle"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_SeededRandom_NextInt);
BENCHMARK(BM_SeededRandom_RangeInt);
BENCHMARK(BM_SeededRandom_RangeFloat);
BENCHMARK(BM_SeededRandom_NextFloat);
BENCHMARK(BM_RandomHelper_Shuffle64);
