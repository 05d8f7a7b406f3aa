// Loading a data file of 10,000 definitions (about 5 MB of JSON) into the data
// storage, against parsing the same text with the JSON library alone. The
// "ratio_to_parse" counter is the whole load over the bare parse. Then a file
// of empty collections, the shape that once cost thirty times its text.
#include <benchmark/benchmark.h>
#include <lz4.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/data/DataExtensions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/Record.h"

namespace DataBench {
inline constexpr const char* TessilNamespace = "DataBench";

TESSIL_ENUM(Rarity, Normal, Rare, Epic, Legend)

#define DB_FIELDS_Skill(F) F(Tessil::String, SkillKey) F(int32_t, Level, 0) F(float, Rate, 0.0f)
class Skill : public Tessil::Object {
    TESSIL_RECORD(Skill, Tessil::Object, DB_FIELDS_Skill)
};

// Shaped like a pet definition: names, texts, numbers, an enum and lists.
#define DB_FIELDS_Definition(F)                                                                            \
    F(Tessil::String, Name) F(Tessil::String, Description) F(Tessil::String, Icon) F(Tessil::String, Model) \
    F(Rarity, Rare, Rarity::Normal) F(int32_t, Attack, 0) F(int32_t, Defence, 0) F(int32_t, Hp, 0)          \
    F(float, Speed, 0.0f) F(float, Critical, 0.0f) F(bool, IsEnabled, false) F(int64_t, Price, 0)          \
    F(std::vector<int32_t>, LevelExp) F(std::vector<std::shared_ptr<Skill>>, Skills)
class Definition : public Tessil::Object {
    TESSIL_RECORD(Definition, Tessil::Object, DB_FIELDS_Definition)
};

void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    auto f = std::make_shared<Tessil::TypeFamily>(Tessil::String("Bench.ktype"));
    f->RegisterEnum<Rarity>(Tessil::String("%Bench.ktype|Rarity"));
    f->RegisterRecord<Skill>(Tessil::String("Bench.ktype|Skill"));
    f->RegisterRecord<Definition>(Tessil::String("Bench.ktype|Definition"));
    Tessil::ObjectType::RegisterFamily(f);
}

// Ten collections of 1,000 rows, written with the framework's own writer.
const std::string& DataText() {
    static const std::string text = [] {
        Register();
        Tessil::JsonValue doc = Tessil::JsonValue::object();
        doc["DataCollection"] = Tessil::JsonValue::array();
        for (int c = 0; c < 10; ++c) {
            Tessil::DataCollection collection(Tessil::String("Table" + std::to_string(c)),
                                              Tessil::String("T" + std::to_string(c)));
            for (int r = 0; r < 1000; ++r) {
                auto d = std::make_shared<Definition>();
                d->Name = Tessil::String("Definition number " + std::to_string(c * 1000 + r));
                d->Description = Tessil::String(
                    "A fairly long description of this definition, as texts of pets and levels tend to be, "
                    "with a second sentence for good measure.");
                d->Icon = Tessil::String("Icons/Pets/pet_" + std::to_string(r % 97));
                d->Model = Tessil::String("Models/Pets/pet_" + std::to_string(r % 89));
                d->Rare = static_cast<Rarity>(r % 4);
                d->Attack = 100 + r;
                d->Defence = 50 + r % 13;
                d->Hp = 1000 + r * 3;
                d->Speed = 1.25f + static_cast<float>(r % 7);
                d->Critical = 0.05f * static_cast<float>(r % 5);
                d->IsEnabled = r % 3 != 0;
                d->Price = 100000 + r;
                for (int i = 0; i < 10; ++i) d->LevelExp.push_back(100 * i * i + r);
                for (int i = 0; i < 2; ++i) {
                    auto s = std::make_shared<Skill>();
                    s->SkillKey = Tessil::String("Skill_" + std::to_string((r + i) % 211));
                    s->Level = i + 1;
                    s->Rate = 0.5f;
                    d->Skills.push_back(s);
                }
                auto row = std::make_shared<Tessil::DataObject>(Tessil::String("Def" + std::to_string(r)));
                row->Add(d);
                collection.AddDataObject(row);
            }
            Tessil::JsonDataWriter w;
            collection.WriteTo(w);
            doc["DataCollection"].push_back(w.Value());
        }
        return doc.dump();
    }();
    return text;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_ParseOnly(benchmark::State& state) {
    const std::string& text = DataText();
    for (auto _ : state) {
        auto doc = Tessil::JsonValue::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// Each iteration also times one bare parse (outside the measured time), so
// that the ratio compares runs made under the same machine load.
void BM_StorageLoad(benchmark::State& state) {
    const std::string& raw = DataText();
    const Tessil::String text(raw);
    double bestParse = 1e9;
    double bestLoad = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        Tessil::DataStorage::Clear();
        auto parseStart = std::chrono::steady_clock::now();
        {
            auto doc = Tessil::JsonValue::parse(raw);
            benchmark::DoNotOptimize(doc);
        }
        bestParse = std::min(bestParse, Seconds(std::chrono::steady_clock::now() - parseStart));
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        Tessil::DataStorage::Load(text, Tessil::DataConflictMode::Override);
        bestLoad = std::min(bestLoad, Seconds(std::chrono::steady_clock::now() - start));
    }
    auto all = Tessil::DataStorage::GetObjects<Definition>();
    if (all.size() != 10000) state.SkipWithError("not every definition loaded");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(raw.size()));
    state.counters["definitions"] = static_cast<double>(all.size());
    state.counters["parse_ms"] = bestParse * 1e3;
    state.counters["load_ms"] = bestLoad * 1e3;
    state.counters["ratio_to_parse"] = bestLoad / bestParse;
    Tessil::DataStorage::Clear();
}
BENCHMARK(BM_StorageLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The lookups model code makes, once the file is in.
void BM_GetObject(benchmark::State& state) {
    Tessil::DataStorage::Clear();
    Tessil::DataStorage::Load(Tessil::String(DataText()), Tessil::DataConflictMode::Override);
    std::vector<Tessil::String> keys;
    for (int r = 0; r < 1000; ++r) keys.emplace_back("Table" + std::to_string(r % 10) + "|Def" + std::to_string(r));
    std::size_t i = 0;
    for (auto _ : state) {
        auto d = Tessil::DataStorage::GetObject<Definition>(keys[i++ % keys.size()]);
        benchmark::DoNotOptimize(d);
    }
    Tessil::DataStorage::Clear();
}
BENCHMARK(BM_GetObject);

// A hostile file of nothing but empty collections, {"DataCollection":[{},{},...]}:
// 8 MB of text packed into some 33 KB.
void BM_EmptyCollectionsCompressed(benchmark::State& state) {
    std::string text = R"({"DataCollection":[{})";
    while (text.size() < 8u * 1000u * 1000u) text += ",{}";
    text += "]}";
    std::vector<uint8_t> packed(4 + static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(text.size()))));
    const int n = LZ4_compress_default(text.data(), reinterpret_cast<char*>(packed.data() + 4),
                                       static_cast<int>(text.size()), static_cast<int>(packed.size() - 4));
    const auto length = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) packed[static_cast<std::size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
    packed.resize(4 + static_cast<std::size_t>(n));
    for (auto _ : state) {
        Tessil::DataStorage::Clear();
        Tessil::DataExtensions::LoadCompressed(packed, Tessil::DataConflictMode::Override);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["packed_KB"] = static_cast<double>(packed.size()) / 1e3;
    Tessil::DataStorage::Clear();
}
BENCHMARK(BM_EmptyCollectionsCompressed)->Unit(benchmark::kMillisecond);

}  // namespace DataBench
