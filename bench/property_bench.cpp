// Property read by name through the registry (what the reactive store does
// every frame) against a direct member read, for one int of PetInfo and of
// GameData. Counters: heap allocations per read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "model/definitions/PetInfo.h"
#include "model/player/GameData.h"
#include "model/registry/ModelFormatter.h"
#include "framework/core/testing/CountingAllocator.h"

namespace {

using Tessil::ObjectType;
using Tessil::Value;

template <class R>
void ByName(benchmark::State& state, const char* name) {
    Varnik::Model::ModelFormatter::Initialize();
    auto record = std::make_shared<R>();
    const Value v(record);
    benchmark::DoNotOptimize(ObjectType::GetProperty(v, name));
    const std::size_t before = Tessil::Testing::AllocationCount();
    for (auto _ : state) {
        Value read = ObjectType::GetProperty(v, name);
        benchmark::DoNotOptimize(read);
    }
    state.counters["allocs/read"] =
        benchmark::Counter(static_cast<double>(Tessil::Testing::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// The same observable work without the name: each iteration the record may
// have changed (its address escapes, memory is clobbered), so the member is
// loaded from it again, and the value read escapes as the property's does.
template <class R, class M>
void Direct(benchmark::State& state, M R::*member) {
    auto record = std::make_shared<R>();
    R* held = record.get();
    for (auto _ : state) {
        // The pointer may have changed, and the value read is taken in a
        // register: GCC would otherwise hand DoNotOptimize the member's own
        // memory and load nothing.
        asm volatile("" : "+r"(held));
        auto read = held->*member;
        asm volatile("" : : "r"(read) : "memory");
    }
}

void BM_PetInfo_ByName(benchmark::State& s) { ByName<Varnik::Model::PetInfo>(s, "UnlockRankLevel"); }
void BM_PetInfo_Direct(benchmark::State& s) { Direct(s, &Varnik::Model::PetInfo::UnlockRankLevel); }
void BM_GameData_ByName(benchmark::State& s) { ByName<Varnik::Model::GameData>(s, "Gold"); }
void BM_GameData_Direct(benchmark::State& s) { Direct(s, &Varnik::Model::GameData::Gold); }

BENCHMARK(BM_PetInfo_ByName);
BENCHMARK(BM_PetInfo_Direct);
BENCHMARK(BM_GameData_ByName);
BENCHMARK(BM_GameData_Direct);

}  // namespace
