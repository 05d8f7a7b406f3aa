// Rendering the codec benchmarks' player record as a state-monitor node tree
// (secrets masked, texts cut), against writing the same record with the JSON
// data writer alone, which the rendering starts with. The "ratio_to_json"
// counter of the rendering is its time over the bare write; it aims at 3 or less.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchModel.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/types/ObjectType.h"
#include "framework/monitor/StateMonitorModel.h"

namespace {

void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    auto f = std::make_shared<Tessil::TypeFamily>(Tessil::String("MonitorBench.ktype"));
    f->RegisterEnum<BenchModel::Rarity>(Tessil::String("%MonitorBench.ktype|Rarity"));
    f->RegisterRecord<BenchModel::Item>(Tessil::String("MonitorBench.ktype|Item"));
    f->RegisterRecord<BenchModel::Player>(Tessil::String("MonitorBench.ktype|Player"));
    Tessil::ObjectType::RegisterFamily(f);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double JsonWriteSeconds(const Tessil::Value& record, int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        Tessil::JsonDataWriter writer;
        Tessil::ObjectType::WriteObject(writer, record);
        benchmark::DoNotOptimize(writer.Value());
    }
    return Seconds(std::chrono::steady_clock::now() - start) / rounds;
}

void BM_JsonWriteOnly(benchmark::State& state) {
    Register();
    const Tessil::Value record(BenchModel::MakePlayer());
    for (auto _ : state) {
        Tessil::JsonDataWriter writer;
        Tessil::ObjectType::WriteObject(writer, record);
        benchmark::DoNotOptimize(writer.Value());
    }
}
BENCHMARK(BM_JsonWriteOnly)->Unit(benchmark::kMicrosecond);

void BM_FromObject(benchmark::State& state) {
    Register();
    const Tessil::Value record(BenchModel::MakePlayer());
    const double json = JsonWriteSeconds(record, 200);
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto node = StateMonitoring::StateNode::FromObject(record);
        benchmark::DoNotOptimize(node);
        total += Seconds(std::chrono::steady_clock::now() - start);
        ++runs;
    }
    if (runs > 0 && json > 0) state.counters["ratio_to_json"] = (total / static_cast<double>(runs)) / json;
}
BENCHMARK(BM_FromObject)->Unit(benchmark::kMicrosecond);

}  // namespace
