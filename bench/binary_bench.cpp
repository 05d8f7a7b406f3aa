// Binary encode and decode of a record of about sixty fields with nested
// lists, against a plain memcpy of the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/BenchModel.h"
#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BinaryDataWriter.h"

using namespace Tessil;
using namespace BenchModel;

// The writer is created once and reset on each pass, so its buffer is not set up anew inside the
// timed loop.
static void BM_BinaryEncode(benchmark::State& state) {
    auto p = MakePlayer();
    BinaryDataWriter w;
    for (auto _ : state) {
        w.Reset();
        // Written ahead of the body here only. The other benchmarks in this file call WriteBody
        // alone, so the byte counts need not be equal.
        w.WriteEmpty(false);
        RecordCodec<Player>::WriteBody(w, *p);
        benchmark::DoNotOptimize(w.Data());
    }
    // Reset starts each pass over, so Offset after the loop is the length of one record, not of
    // all passes together.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * w.Offset());
}
BENCHMARK(BM_BinaryEncode);

static void BM_BinaryDecode(benchmark::State& state) {
    auto p = MakePlayer();
    BinaryDataWriter w;
    RecordCodec<Player>::WriteBody(w, *p);
    auto bytes = w.ToBytes();
    for (auto _ : state) {
        // A reader moves forward as it reads, so each pass needs a new one over the same bytes.
        // The time also includes creating and freeing the decoded Player.
        BinaryDataReader r(bytes);
        auto back = RecordCodec<Player>::ReadBody(r);
        benchmark::DoNotOptimize(back.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_BinaryDecode);

static void BM_MemcpySameBytes(benchmark::State& state) {
    auto p = MakePlayer();
    BinaryDataWriter w;
    RecordCodec<Player>::WriteBody(w, *p);
    auto src = w.ToBytes();
    std::vector<uint8_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        // Makes the compiler treat the copied bytes as used, so that it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_MemcpySameBytes);

// Sixty scalar fields alone: the dispatch cost per record.
static void BM_BinaryEncodeScalarsOnly(benchmark::State& state) {
    // Built directly instead of by MakePlayer, so the scalars keep their defaults, and Best and
    // Worst are null.
    Player p;  // lists empty
    BinaryDataWriter w;
    for (auto _ : state) {
        w.Reset();
        RecordCodec<Player>::WriteBody(w, p);
        benchmark::DoNotOptimize(w.Data());
    }
}
BENCHMARK(BM_BinaryEncodeScalarsOnly);
