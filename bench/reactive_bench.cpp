// The reactive tree's hot paths against what they stand in for: a set heard
// by eight data listeners against eight direct std::function calls, and a
// deep set of the player-sized record against walking it with the registry's
// property access alone. Allocations are counted by the shared counting
// allocator.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "bench/BenchModel.h"
#include "framework/core/testing/CountingAllocator.h"
#include "framework/reactive/DezTree.h"

using namespace Tessil;
using namespace Tessil::Dez;
using namespace Tessil::Dez::VirtualDom;
using namespace BenchModel;

namespace {

void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    auto f = std::make_shared<TypeFamily>(String("ReactiveBench.ktype"));
    f->RegisterEnum<Rarity>(String("%ReactiveBench.ktype|Rarity"));
    f->RegisterRecord<Item>(String("ReactiveBench.ktype|Item"));
    f->RegisterRecord<Player>(String("ReactiveBench.ktype|Player"));
    ObjectType::RegisterFamily(f);
}

int64_t g_sink = 0;

}  // namespace

static void BM_SetWith8DataListeners(benchmark::State& state) {
    auto tree = std::make_shared<DezTree>();
    const DezPath path("Game.Board.Score");
    for (int i = 0; i < 8; ++i)
        tree->AddDataListener<int32_t>(path, Delegate<void(int32_t)>([i](int32_t v) { g_sink += v + i; }));
    int32_t v = 0;
    tree->SetData<int32_t>(path, v);  // warm: nodes, pooled lists
    const int64_t before = Tessil::Testing::AllocationCount();
    for (auto _ : state) {
        tree->SetData<int32_t>(path, ++v);
        benchmark::ClobberMemory();
    }
    state.counters["allocs/set"] =
        static_cast<double>(Tessil::Testing::AllocationCount() - before) /
                           static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_SetWith8DataListeners);

static void BM_Direct8StdFunctionCalls(benchmark::State& state) {
    std::vector<std::function<void(int32_t)>> calls;
    for (int i = 0; i < 8; ++i) calls.emplace_back([i](int32_t v) { g_sink += v + i; });
    int32_t v = 0;
    for (auto _ : state) {
        ++v;
        for (const auto& c : calls) c(v);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_Direct8StdFunctionCalls);

static void BM_DeepSetPlayer(benchmark::State& state) {
    Register();
    auto tree = std::make_shared<DezTree>();
    // Listeners at a few depths, as the views have them.
    tree->AddDataListener<int32_t>("GameData.Gold", Delegate<void(int32_t)>([](int32_t v) { g_sink += v; }));
    tree->AddDataListener<Value>("GameData.Pets.[3]", Delegate<void(Value)>([](Value) { ++g_sink; }));
    tree->AddDataListener<int32_t>("GameData.Pets.[3].Level", Delegate<void(int32_t)>([](int32_t v) { g_sink += v; }));
    auto p = MakePlayer();
    const Value v(p);
    for (auto _ : state) {
        tree->SetDataDeep("GameData", v);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DeepSetPlayer);

namespace {
int64_t Walk(const Value& v, int depth) {
    int64_t n = 1;
    if (depth > ObjectType::MaxReadDepth) return n;
    if (v.Is<std::shared_ptr<ListValue>>()) {
        for (const Value& e : v.AsList()->Items) n += Walk(e, depth + 1);
        return n;
    }
    if (!v.Is<std::shared_ptr<Object>>()) return n;
    for (const std::string& name : ObjectType::GetPropertyNames(v)) n += Walk(ObjectType::GetProperty(v, name), depth + 1);
    return n;
}
}  // namespace

static void BM_WalkPlayerByProperties(benchmark::State& state) {
    Register();
    auto p = MakePlayer();
    const Value v(p);
    for (auto _ : state) benchmark::DoNotOptimize(Walk(v, 0));
}
BENCHMARK(BM_WalkPlayerByProperties);

// What the board and the views read every frame.
#include "framework/reactive/DezProperty.h"

namespace {
struct PlainHolder {
    int32_t Value = 7;
};
}  // namespace

// Both reads do the same observable work: the holder may have changed since
// the last iteration (its address escapes, memory is clobbered), so the value
// is loaded from it again, and the value read escapes.
static void BM_ReadPlainMember(benchmark::State& state) {
    PlainHolder h;
    PlainHolder* held = &h;
    for (auto _ : state) {
        // The pointer may have changed, and the value read is taken in a
        // register: GCC would otherwise hand DoNotOptimize the member's own
        // memory and load nothing.
        asm volatile("" : "+r"(held));
        const int32_t v = held->Value;
        asm volatile("" : : "r"(v) : "memory");
    }
}
BENCHMARK(BM_ReadPlainMember);

static void BM_ReadCachedProperty(benchmark::State& state) {
    auto tree = std::make_shared<DezTree>();
    DezPropertyCached<int32_t> p(tree, "Game.Board.Steps", 7);
    DezPropertyCached<int32_t>* held = &p;
    for (auto _ : state) {
        asm volatile("" : "+r"(held));
        const int32_t v = held->Value();
        asm volatile("" : : "r"(v) : "memory");
    }
}
BENCHMARK(BM_ReadCachedProperty);

static void BM_ReadProperty(benchmark::State& state) {
    auto tree = std::make_shared<DezTree>();
    DezProperty<int32_t> p(tree, "Game.Board.Steps", 7);
    DezPropertyCached<int32_t> listener(tree, "Game.Board.Steps");  // the path has a set, as in the game
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.Value());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReadProperty);

static void BM_ReadPropertyWithoutListeners(benchmark::State& state) {
    auto tree = std::make_shared<DezTree>();
    DezProperty<int32_t> p(tree, "Game.Board.Steps", 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.Value());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReadPropertyWithoutListeners);

// The tree's own cost per node, without the registry: a deep set of a list of
// 256 numbers makes 257 nodes.
static void BM_DeepSetFlatList(benchmark::State& state) {
    auto tree = std::make_shared<DezTree>();
    tree->AddDataListener<int32_t>("GameData.[3]", Delegate<void(int32_t)>([](int32_t v) { g_sink += v; }));
    std::vector<int32_t> numbers(256);
    for (int i = 0; i < 256; ++i) numbers[static_cast<std::size_t>(i)] = i;
    const Value v(MakeList(ClassOf<int32_t>(), numbers));
    for (auto _ : state) {
        tree->SetDataDeep("GameData", v);
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = 257;
}
BENCHMARK(BM_DeepSetFlatList);
