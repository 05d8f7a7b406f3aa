// Loading definition data into the data storage, against simdjson parsing
// the very same bytes in the same run (its DOM parse, the fastest whole read of
// the text there is): "load_MBps" and "simdjson_MBps" are the best of each,
// "ratio_to_simdjson" the load's speed over the parser's. A file this large
// has its collections read on several threads: "load_cpu_ms" is the CPU time
// of all of them, and "cpu_ratio_to_simdjson" the ratio by that time. Two files: the
// sample content's definitions forty times over (24,440 records, made here,
// not checked in, UTF-8 as it is), laid out on lines as the content folder
// keeps it (9 MB) and LZ4-packed on one line as the packer ships it (4.6 MB
// of text), and 10,000 generated definitions. Then a file of empty collections, the shape
// that once cost thirty times its text, the boot's whole data stage over
// a file laid out one collection a line against the same bytes on one line,
// and the shipped file: the content packer's data bundle of the sample, read
// from disk and loaded as the client's data module reads it at boot
// ("shipped_ms"), against simdjson's parse of the text it unpacks to.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/data/DataExtensions.h"
#include "framework/core/data/DataJsonText.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/Record.h"
#include "app/DataStage.h"
#include "app/testing/ContentPack.h"
#include "platform/engine/Assets.h"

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

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The asset key of the last keyed collection SampleText gives rows to.
std::string& LastSampleCollection() {
    static std::string name;
    return name;
}

// The rows SampleText holds.
int& SampleRows() {
    static int rows = 0;
    return rows;
}

// The sample content's definitions forty times over (keys and collection
// names numbered per copy, so that nothing overrides).
const Tessil::JsonValue& SampleDocument() {
    static const Tessil::JsonValue document = [] {
        Varnik::App::DataStage::RegisterFormatters();
        std::ifstream in(VARNIK_SAMPLE_CONTENT "/data.json", std::ios::binary);
        std::stringstream raw;
        raw << in.rdbuf();
        const Tessil::JsonValue sample = Tessil::JsonValue::parse(raw.str());
        constexpr int Copies = 40;
        Tessil::JsonValue doc = Tessil::JsonValue::object();
        Tessil::JsonValue& list = doc["DataCollection"] = Tessil::JsonValue::array();
        int rows = 0;
        for (int copy = 0; copy < Copies; ++copy) {
            const std::string suffix = "_" + std::to_string(copy);
            for (const auto& c : sample["DataCollection"]) {
                Tessil::JsonValue out = Tessil::JsonValue::object();
                for (const auto& [name, value] : c.items()) {
                    if (name == "Data") continue;
                    out[name] = (name == "AssetKey" || name == "TableId") ? Tessil::JsonValue(value.get<std::string>() + suffix)
                                                                         : value;
                }
                Tessil::JsonValue& data = out["Data"] = Tessil::JsonValue::array();
                for (const auto& row : c["Data"]) {
                    Tessil::JsonValue r = row;
                    r["Key"] = row["Key"].get<std::string>() + suffix;
                    data.push_back(std::move(r));
                    ++rows;
                }
                if (!data.empty() && out.contains("AssetKey")) LastSampleCollection() = out["AssetKey"].get<std::string>();
                list.push_back(std::move(out));
            }
        }
        SampleRows() = rows;
        return doc;
    }();
    return document;
}

// The sample written as the content folder keeps it: laid out on lines,
// UTF-8 as it is, the Chinese texts unescaped.
const std::string& SampleText() {
    static const std::string text = SampleDocument().dump(2, ' ', false);
    return text;
}

// The same as the content packer writes it into the bundle the client
// downloads once it has added the folder's scripts: on one line, UTF-8 as
// it is.
const std::string& PackedSampleText() {
    static const std::string text = SampleDocument().dump();
    return text;
}

std::vector<uint8_t> Pack(const std::string& text) {
    std::vector<uint8_t> packed(4 + static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(text.size()))));
    const int n = LZ4_compress_default(text.data(), reinterpret_cast<char*>(packed.data() + 4),
                                       static_cast<int>(text.size()), static_cast<int>(packed.size() - 4));
    const auto length = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) packed[static_cast<std::size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
    packed.resize(4 + static_cast<std::size_t>(n));
    return packed;
}

// Clearing the store frees some hundred thousand small blocks, which the C
// library merges at its next large request; that merge is the clearing's
// cost, so it is made here, before the load is timed, and not in the first
// large allocation of the load.
void SettleFreedMemory() {
    void* block = std::malloc(64 * 1024);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

// Each iteration also times simdjson's parse of the same bytes (outside the
// measured time), so that the ratio compares runs made under the same load.
// The load's counters are named after `what` ("load_ms", "load_MBps",
// "load_cpu_ms" by default).
template <class Load>
void MeasureLoad(benchmark::State& state, const std::string& raw, std::size_t expectedRows, Load&& load,
                 const std::string& what = "load") {
    const simdjson::padded_string padded(raw);
    simdjson::dom::parser parser;
    double bestParse = 1e9;
    double bestLoad = 1e9;
    double bestCpu = 1e9;  // of every thread of the process: a large file is read on several
    for (auto _ : state) {
        state.PauseTiming();
        Tessil::DataStorage::Clear();
        SettleFreedMemory();
        const auto parseStart = std::chrono::steady_clock::now();
        simdjson::dom::element doc;
        if (parser.parse(padded).get(doc)) {
            state.SkipWithError("simdjson refused the text");
            break;
        }
        benchmark::DoNotOptimize(doc);
        bestParse = std::min(bestParse, Seconds(std::chrono::steady_clock::now() - parseStart));
        state.ResumeTiming();
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        load();
        bestLoad = std::min(bestLoad, Seconds(std::chrono::steady_clock::now() - start));
        bestCpu = std::min(bestCpu, ProcessCpuSeconds() - cpuStart);
    }
    const double mb = static_cast<double>(raw.size()) / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(raw.size()));
    state.counters["MB"] = mb;
    state.counters["records"] = static_cast<double>(expectedRows);
    state.counters[what + "_ms"] = bestLoad * 1e3;
    state.counters["simdjson_ms"] = bestParse * 1e3;
    state.counters[what + "_MBps"] = mb / bestLoad;
    state.counters["simdjson_MBps"] = mb / bestParse;
    state.counters["ratio_to_simdjson"] = bestParse / bestLoad;
    state.counters[what + "_cpu_ms"] = bestCpu * 1e3;
    state.counters["cpu_ratio_to_simdjson"] = bestParse / bestCpu;
    Tessil::DataStorage::Clear();
}

// The last collection given rows is in: the whole file loaded.
void CheckSampleLoaded(benchmark::State& state) {
    auto last = Tessil::DataStorage::GetCollection(Tessil::String(LastSampleCollection()));
    if (!last || last->Count() == 0) state.SkipWithError("the sample file did not load whole");
}

void BM_SampleLoad(benchmark::State& state) {
    const std::string& raw = SampleText();
    const Tessil::String text(raw);
    MeasureLoad(state, raw, static_cast<std::size_t>(SampleRows()), [&] { Tessil::DataStorage::Load(text, Tessil::DataConflictMode::Override); });
    Tessil::DataStorage::Load(text, Tessil::DataConflictMode::Override);
    CheckSampleLoaded(state);
    Tessil::DataStorage::Clear();
}
BENCHMARK(BM_SampleLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same file read by the loading thread alone, as a file under a megabyte
// is. It runs after the load above has started threads, so the process's
// memory allocator takes its locks, as it does in the client, which always
// runs other threads.
void BM_SampleLoadOneReader(benchmark::State& state) {
    const std::string& raw = SampleText();
    const Tessil::String text(raw);
    const Tessil::Detail::ReadCollectionsTogetherFrom alone(std::numeric_limits<std::size_t>::max());
    MeasureLoad(state, raw, static_cast<std::size_t>(SampleRows()), [&] { Tessil::DataStorage::Load(text, Tessil::DataConflictMode::Override); });
}
BENCHMARK(BM_SampleLoadOneReader)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bundle as the client takes it in: the packer's one-line text, packed.
void BM_SampleLoadCompressed(benchmark::State& state) {
    const std::string& raw = PackedSampleText();
    const std::vector<uint8_t> packed = Pack(raw);
    state.counters["packed_MB"] = static_cast<double>(packed.size()) / 1e6;
    MeasureLoad(state, raw, static_cast<std::size_t>(SampleRows()),
                [&] { Tessil::DataExtensions::LoadCompressed(packed, Tessil::DataConflictMode::Override); });
    Tessil::DataExtensions::LoadCompressed(packed, Tessil::DataConflictMode::Override);
    CheckSampleLoaded(state);
    Tessil::DataStorage::Clear();
}
BENCHMARK(BM_SampleLoadCompressed)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The sample as it ships: the content packer's output for the content
// folder, written to a folder of its own and removed with its end. The data
// bundle holds the definitions (with the folder's scripts) LZ4-packed on one
// line; `text` is what that member unpacks to.
struct ShippedSample {
    ShippedSample()
        : dir(std::filesystem::temp_directory_path() / ("data_bench-" + std::to_string(::getpid()) + "-shipped")) {
        Varnik::App::DataStage::RegisterFormatters();
        std::filesystem::remove_all(dir);
        Varnik::App::ContentPack::Pack(VARNIK_SAMPLE_CONTENT, dir);
        bundle = (dir / Varnik::App::ContentPack::DataBundle).string();
        bundleBytes = std::filesystem::file_size(bundle);
        const std::vector<uint8_t> member = Platform::AssetBundle::OpenFile(bundle)->LoadBytes(AssetName);
        packedBytes = member.size();
        if (member.size() < 4) return;
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(member[static_cast<std::size_t>(i)]) << (8 * i);
        text.resize(length);
        const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(member.data() + 4), text.data(),
                                          static_cast<int>(member.size() - 4), static_cast<int>(length));
        if (n != static_cast<int>(length)) {
            text.clear();
            return;
        }
        // The last collection given records and the last script (raw
        // text), to check that the whole file went in.
        const Tessil::JsonValue doc = Tessil::JsonValue::parse(text);
        for (const auto& c : doc["DataCollection"]) {
            if (!c.contains("Data") || !c.contains("AssetKey") || c["Data"].empty()) continue;
            rows += static_cast<int>(c["Data"].size());
            (c["Data"][0].contains("RawData") ? lastScript : lastCollection) = c["AssetKey"].get<std::string>();
        }
    }
    ~ShippedSample() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // What the client's data module does with the bundle once it is on disk:
    // opens the file, takes the asset out of it and lets the bundle go, takes
    // a copy of its bytes and hands them to the data stage's reader in their
    // compressed form.
    void Load() const {
        auto file = Platform::AssetBundle::OpenFile(bundle);
        const auto asset = file->LoadAsset(AssetName);
        file->Unload();
        const std::vector<uint8_t> bytes = asset->Bytes();
        Varnik::App::DataStage::ReadDefinitions(std::span<const uint8_t>(bytes),
                                                Varnik::App::DataStage::DefinitionForm::Compressed, AssetName);
    }

    // The data module's asset name, found in the bundle by the member's name
    // without its extension.
    static constexpr const char* AssetName = "data";
    std::filesystem::path dir;
    std::string bundle;
    std::uintmax_t bundleBytes = 0;
    std::size_t packedBytes = 0;
    std::string text;
    std::string lastCollection, lastScript;
    int rows = 0;
};

// The shipped file read as the client reads it at boot, against simdjson's
// parse of the text it unpacks to: "shipped_ms" (from the file on disk to the
// store filled) and "simdjson_ms" the best of each, "ratio_to_simdjson" the
// parse's time over the load's. A file this small is read on the loading
// thread alone.
void BM_ShippedSampleLoad(benchmark::State& state) {
    static const ShippedSample shipped;
    if (shipped.text.empty() || shipped.lastCollection.empty() || shipped.lastScript.empty()) {
        state.SkipWithError("the packed sample did not unpack");
        return;
    }
    MeasureLoad(state, shipped.text, static_cast<std::size_t>(shipped.rows), [&] { shipped.Load(); }, "shipped");
    state.counters["bundle_bytes"] = static_cast<double>(shipped.bundleBytes);
    state.counters["packed_bytes"] = static_cast<double>(shipped.packedBytes);
    state.counters["text_bytes"] = static_cast<double>(shipped.text.size());
    shipped.Load();
    auto last = Tessil::DataStorage::GetCollection(Tessil::String(shipped.lastCollection));
    auto script = Tessil::DataStorage::GetRawData(Tessil::String(shipped.lastScript));
    if (!last || last->Count() == 0 || !script || script->empty())
        state.SkipWithError("the shipped file did not load whole");
    Tessil::DataStorage::Clear();
}
BENCHMARK(BM_ShippedSampleLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DefinitionsLoad(benchmark::State& state) {
    const std::string& raw = DataText();
    const Tessil::String text(raw);
    MeasureLoad(state, raw, 10000, [&] { Tessil::DataStorage::Load(text, Tessil::DataConflictMode::Override); });
    Tessil::DataStorage::Load(text, Tessil::DataConflictMode::Override);
    if (Tessil::DataStorage::GetObjects<Definition>().size() != 10000) state.SkipWithError("not every definition loaded");
    Tessil::DataStorage::Clear();
}
BENCHMARK(BM_DefinitionsLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bare parses of the sample file, for reference.
void BM_SampleParseSimdjson(benchmark::State& state) {
    const simdjson::padded_string padded(SampleText());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(padded).get(doc)) state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(padded.size()));
}
BENCHMARK(BM_SampleParseSimdjson)->Unit(benchmark::kMillisecond);

void BM_SampleParseLibrary(benchmark::State& state) {
    const std::string& text = SampleText();
    for (auto _ : state) {
        auto doc = Tessil::JsonValue::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SampleParseLibrary)->Unit(benchmark::kMillisecond);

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

// A data file laid out one collection a line, as a compact writer puts it
// (about 2 MB: empty collections, or the sample's collections numbered per
// copy), and the same bytes on one line, each line break a blank.
std::string OneCollectionALine(bool sample) {
    constexpr std::size_t Size = 2u * 1000u * 1000u;
    std::string text = "{\"DataCollection\":[\n";
    bool firstLine = true;
    const auto add = [&](const std::string& collection) {
        if (!firstLine) text += ",\n";
        firstLine = false;
        text += collection;
    };
    if (!sample) {
        while (text.size() < Size) add("{}");
    } else {
        const Tessil::JsonValue& doc = SampleDocument();
        for (const auto& c : doc["DataCollection"]) {
            if (text.size() >= Size) break;
            add(c.dump());
        }
    }
    return text + "\n]}\n";
}

// A content folder holding nothing but a data file, removed with its end.
class DataFolder {
public:
    DataFolder(const std::string& name, const std::string& data)
        : _dir(std::filesystem::temp_directory_path() / ("data_bench-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        std::ofstream(_dir / Varnik::App::DataStage::DataAsset, std::ios::binary) << data;
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    const std::filesystem::path& Path() const noexcept { return _dir; }

private:
    std::filesystem::path _dir;
};

// The boot's whole data stage over such a folder: the file laid out one
// collection a line ("lines_ms"), the same bytes on one line ("one_line_ms"),
// and the laid-out file read on the loading thread alone ("one_reader_ms"),
// each the best of its runs. "lines_to_one_line" and "lines_to_one_reader"
// are the laid-out file's time over the others': at most 1 when neither the
// lines nor the threads cost time.
void BM_DataStageOneCollectionALine(benchmark::State& state) {
    Varnik::App::DataStage::RegisterFormatters();
    const std::string lines = OneCollectionALine(state.range(0) != 0);
    std::string oneLine = lines;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    const DataFolder linesFolder("lines", lines);
    const DataFolder oneLineFolder("one-line", oneLine);
    double best[3] = {1e9, 1e9, 1e9};
    const auto timed = [&](double& bestTime, const std::filesystem::path& folder) {
        SettleFreedMemory();
        const auto start = std::chrono::steady_clock::now();
        Varnik::App::DataStage::Load(folder);
        bestTime = std::min(bestTime, Seconds(std::chrono::steady_clock::now() - start));
    };
    for (auto _ : state) {
        timed(best[0], linesFolder.Path());
        timed(best[1], oneLineFolder.Path());
        const Tessil::Detail::ReadCollectionsTogetherFrom alone(std::numeric_limits<std::size_t>::max());
        timed(best[2], linesFolder.Path());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 3 * static_cast<int64_t>(lines.size()));
    state.counters["MB"] = static_cast<double>(lines.size()) / 1e6;
    state.counters["lines_ms"] = best[0] * 1e3;
    state.counters["one_line_ms"] = best[1] * 1e3;
    state.counters["one_reader_ms"] = best[2] * 1e3;
    state.counters["lines_to_one_line"] = best[0] / best[1];
    state.counters["lines_to_one_reader"] = best[0] / best[2];
    Tessil::DataStorage::Clear();
}
BENCHMARK(BM_DataStageOneCollectionALine)->ArgName("sample")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace DataBench
