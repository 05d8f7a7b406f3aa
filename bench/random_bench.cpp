// Draw costs of the seeded random source. Each benchmark also reports the
// allocations made per draw, which must stay at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "framework/core/helpers/SeededRandom.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

// The counting allocator pairs operator new with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Tessil::Helpers::RandomHelper;
using Tessil::Helpers::SeededRandom;

template <class Draw>
void RunDraws(benchmark::State& state, Draw&& draw) {
    SeededRandom random(12345);
    const uint64_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) benchmark::DoNotOptimize(draw(random));
    const uint64_t allocations = g_allocations.load(std::memory_order_relaxed) - before;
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
    RunDraws(state, [](SeededRandom& r) { return r.Range(-1.5f, 2.5f); });
}
void BM_SeededRandom_NextFloat(benchmark::State& state) {
    RunDraws(state, [](SeededRandom& r) { return r.NextFloat(); });
}

void BM_RandomHelper_Shuffle64(benchmark::State& state) {
    SeededRandom random(7);
    std::vector<int> items(64);
    for (int i = 0; i < 64; ++i) items[static_cast<std::size_t>(i)] = i;
    const uint64_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        RandomHelper::Shuffle(items, random);
        benchmark::DoNotOptimize(items.data());
    }
    const uint64_t allocations = g_allocations.load(std::memory_order_relaxed) - before;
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
