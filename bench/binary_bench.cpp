// Binary encode and decode of a record of about sixty fields with nested
// lists, against a plain memcpy of the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/types/Record.h"

namespace BenchModel {
inline constexpr const char* TessilNamespace = "BenchModel";

TESSIL_ENUM(Rarity, Normal, Rare, Epic, Legend)

#define BM_FIELDS_Item(F) F(Tessil::String, Key) F(int32_t, Level, 0) F(int32_t, Count, 0) F(bool, IsNew, false)
class Item : public Tessil::Object {
    TESSIL_RECORD(Item, Tessil::Object, BM_FIELDS_Item)
};

#define BM_INTS(F)                                                                                             \
    F(int32_t, I01, 1) F(int32_t, I02, 2) F(int32_t, I03, 3) F(int32_t, I04, 4) F(int32_t, I05, 5)             \
    F(int32_t, I06, 6) F(int32_t, I07, 7) F(int32_t, I08, 8) F(int32_t, I09, 9) F(int32_t, I10, 10)           \
    F(int32_t, I11, 11) F(int32_t, I12, 12) F(int32_t, I13, 13) F(int32_t, I14, 14) F(int32_t, I15, 15)       \
    F(int32_t, I16, 16) F(int32_t, I17, 17) F(int32_t, I18, 18) F(int32_t, I19, 19) F(int32_t, I20, 20)       \
    F(int64_t, L01, 1) F(int64_t, L02, 2) F(int64_t, L03, 3) F(int64_t, L04, 4) F(int64_t, L05, 5)             \
    F(float, S01, 0.5f) F(float, S02, 1.5f) F(float, S03, 2.5f) F(float, S04, 3.5f) F(float, S05, 4.5f)       \
    F(bool, B01, true) F(bool, B02, false) F(bool, B03, true) F(bool, B04, false) F(bool, B05, true)           \
    F(Rarity, E01, Rarity::Rare) F(Rarity, E02, Rarity::Epic) F(Rarity, E03, Rarity::Legend)                 \
    F(Tessil::DateTime, D01) F(Tessil::DateTime, D02)
#define BM_FIELDS_Player(F)                                                                                    \
    F(Tessil::String, Name, "player-one") F(Tessil::String, Guild, "cooks") F(Tessil::String, Motto, "yum")   \
    BM_INTS(F)                                                                                                 \
    F(std::vector<std::shared_ptr<Item>>, Pets) F(std::vector<std::shared_ptr<Item>>, Sticks)                  \
    F(std::vector<std::shared_ptr<Item>>, Chests) F(std::vector<int32_t>, Levels)                              \
    F(std::vector<Tessil::String>, Friends) F(std::shared_ptr<Item>, Best) F(std::shared_ptr<Item>, Worst)     \
    F(int32_t, Gold, 1000) F(int32_t, Diamond, 50) F(int32_t, Ring, 3) F(int32_t, Vitality, 30)               \
    F(int32_t, Experience, 12345) F(int32_t, Rank, 77) F(int32_t, Star, 120) F(int32_t, Version, 9)

class Player : public Tessil::Object {
    TESSIL_RECORD(Player, Tessil::Object, BM_FIELDS_Player)
};
}  // namespace BenchModel

using namespace Tessil;
using namespace BenchModel;

namespace {
std::shared_ptr<Player> MakePlayer() {
    auto p = std::make_shared<Player>();
    for (int i = 0; i < 20; ++i) {
        auto it = std::make_shared<Item>();
        it->Key = String("Pet_" + std::to_string(i));
        it->Level = i;
        it->Count = i * 3;
        p->Pets.push_back(it);
        if (i < 8) p->Sticks.push_back(it);
        if (i < 4) p->Chests.push_back(it);
        p->Levels.push_back(i * 10);
    }
    for (int i = 0; i < 10; ++i) p->Friends.push_back(String("friend" + std::to_string(i)));
    p->Best = p->Pets[3];
    return p;
}
}  // namespace

static void BM_BinaryEncode(benchmark::State& state) {
    auto p = MakePlayer();
    BinaryDataWriter w;
    for (auto _ : state) {
        w.Reset();
        w.WriteEmpty(false);
        RecordCodec<Player>::WriteBody(w, *p);
        benchmark::DoNotOptimize(w.Data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * w.Offset());
}
BENCHMARK(BM_BinaryEncode);

static void BM_BinaryDecode(benchmark::State& state) {
    auto p = MakePlayer();
    BinaryDataWriter w;
    RecordCodec<Player>::WriteBody(w, *p);
    auto bytes = w.ToBytes();
    for (auto _ : state) {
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
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_MemcpySameBytes);

// Sixty scalar fields alone: the dispatch cost per record.
static void BM_BinaryEncodeScalarsOnly(benchmark::State& state) {
    Player p;  // lists empty
    BinaryDataWriter w;
    for (auto _ : state) {
        w.Reset();
        RecordCodec<Player>::WriteBody(w, p);
        benchmark::DoNotOptimize(w.Data());
    }
}
BENCHMARK(BM_BinaryEncodeScalarsOnly);
