// The sample's GUI layouts loaded as the client loads them at start-up (every
// file read, checked against the client's kinds, templates expanded, the art
// and sound catalogues read), against simdjson's parse of the same files'
// bytes. Each iteration times both, so that the ratio compares runs under the
// same load: "load_ms" and "simdjson_ms" are the best of each,
// "ratio_to_simdjson" the load's time over the parse's (the aim: within 10),
// and "load_median_ms" the median load.
//
// Range 0 is the readers the load uses (LayoutLibrary::SetReaders; 0, the
// client's default); range 1, whether the catalogues are the window's, read
// before the load (as the desktop window reads them, the load then reading
// the layout files alone) rather than read by the load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <simdjson.h>

#include "app/GuiTables.h"
#include "gui/shell/LayoutLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/render/Catalogues.h"

namespace {

namespace fs = std::filesystem;
using VarnikScripts::GuiComponent::LayoutLibrary;

// Each layout file's bytes, padded for simdjson.
std::vector<simdjson::padded_string> LayoutFiles(const std::string& content, std::size_t& bytes) {
    std::vector<simdjson::padded_string> files;
    bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(content) / LayoutLibrary::Folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes += text.size();
        files.emplace_back(text);
    }
    return files;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_SampleLayoutsLoad(benchmark::State& state) {
    struct Readers {
        unsigned Before = LayoutLibrary::Readers();
        explicit Readers(unsigned n) { LayoutLibrary::SetReaders(n); }
        ~Readers() { LayoutLibrary::SetReaders(Before); }
    } readers(static_cast<unsigned>(state.range(0)));
    const std::string content = VARNIK_SAMPLE_CONTENT;
    auto& kinds = Varnik::App::ClientLayoutKinds();
    std::size_t bytes = 0;
    const auto files = LayoutFiles(content, bytes);
    const bool windowArt = state.range(1) != 0;
    Platform::Render::SpriteCatalogue sprites;
    Platform::Render::SoundCatalogue sounds;
    if (windowArt) {
        sprites.LoadManifestFile(content + "/art/sprites.json", content);
        sounds.LoadManifestFile(content + "/art/sounds.json", content);
    }
    simdjson::dom::parser parser;
    double bestParse = 1e9, bestLoad = 1e9;
    std::size_t documents = 0;
    std::vector<double> loads;
    for (auto _ : state) {
        state.PauseTiming();
        const auto parseStart = std::chrono::steady_clock::now();
        for (const auto& file : files) {
            simdjson::dom::element doc;
            if (parser.parse(file).get(doc)) {
                state.SkipWithError("simdjson refused a layout file");
                return;
            }
            benchmark::DoNotOptimize(doc);
        }
        bestParse = std::min(bestParse, Seconds(std::chrono::steady_clock::now() - parseStart));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto lib = windowArt ? LayoutLibrary::Load(content, kinds, sprites, sounds) : LayoutLibrary::Load(content, kinds);
        const double took = Seconds(std::chrono::steady_clock::now() - start);
        bestLoad = std::min(bestLoad, took);
        loads.push_back(took);
        documents = lib->Documents().size();
        benchmark::DoNotOptimize(lib);
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["documents"] = static_cast<double>(documents);
    state.counters["KB"] = static_cast<double>(bytes) / 1e3;
    state.counters["load_ms"] = bestLoad * 1e3;
    state.counters["simdjson_ms"] = bestParse * 1e3;
    std::sort(loads.begin(), loads.end());
    if (!loads.empty()) state.counters["load_median_ms"] = loads[loads.size() / 2] * 1e3;
    state.counters["ratio_to_simdjson"] = bestLoad / bestParse;
}
// As the client loads them, then on the loading thread alone; the same over
// the window's catalogues.
BENCHMARK(BM_SampleLayoutsLoad)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The main UI's scene readied as the loading screen readies it: its tree
// built in pieces of range(0) objects and components (LayoutBuilder), then
// copied in pieces of range(1) (TreeCopy), each piece timed. Counters: the
// whole build and copy in one go ("build_ms", "copy_ms", the best of each),
// the worst piece of each ("build_piece_ms", "copy_piece_ms") and how many
// pieces each took; then the scene's own preparation stepped one step a
// frame, its worst step ("ready_step_ms") and its steps.
void BM_SampleSceneReadied(benchmark::State& state) {
    const std::string content = VARNIK_SAMPLE_CONTENT;
    auto& kinds = Varnik::App::ClientLayoutKinds();
    Platform::Render::SpriteCatalogue sprites;
    Platform::Render::SoundCatalogue sounds;
    sprites.LoadManifestFile(content + "/art/sprites.json", content);
    sounds.LoadManifestFile(content + "/art/sounds.json", content);
    auto lib = LayoutLibrary::Load(content, kinds, sprites, sounds);
    const auto* doc = lib->FindScene("MainUI");
    if (!doc) {
        state.SkipWithError("no main UI scene");
        return;
    }
    const auto buildPiece = static_cast<size_t>(state.range(0));
    const auto copyPiece = static_cast<size_t>(state.range(1));
    const auto now = [] { return std::chrono::steady_clock::now(); };
    double buildBest = 1e9, copyBest = 1e9, buildWorst = 0, copyWorst = 0, readyWorst = 0;
    size_t buildPieces = 0, copyPieces = 0, readySteps = 0, made = 0;
    for (auto _ : state) {
        Platform::Engine engine;
        auto start = now();
        auto whole = lib->Build(*doc, engine);
        buildBest = std::min(buildBest, Seconds(now() - start));
        start = now();
        benchmark::DoNotOptimize(engine.CopyAhead(*whole));
        copyBest = std::min(copyBest, Seconds(now() - start));

        auto builder = lib->Builder(*doc, engine);
        buildPieces = 0;
        for (bool more = true; more; ++buildPieces) {
            start = now();
            more = builder->Step(buildPiece);
            buildWorst = std::max(buildWorst, Seconds(now() - start));
        }
        auto tree = builder->Take();
        auto copy = engine.CopyInPieces(*tree);
        copyPieces = 0;
        for (bool more = true; more; ++copyPieces) {
            start = now();
            more = copy.Step(copyPiece);
            copyWorst = std::max(copyWorst, Seconds(now() - start));
        }
        made = copy.Made();
        benchmark::DoNotOptimize(copy.Take());

        Platform::Engine readied;
        lib->Register(readied);
        readied.Scenes().Prepare("MainUI");
        readySteps = 0;
        for (int frame = 0; frame < 1000 && !readied.Scenes().IsPrepared("MainUI"); ++frame, ++readySteps) {
            start = now();
            readied.Step(0.016f);
            readyWorst = std::max(readyWorst, Seconds(now() - start));
        }
    }
    state.counters["made"] = static_cast<double>(made);
    state.counters["build_ms"] = buildBest * 1e3;
    state.counters["copy_ms"] = copyBest * 1e3;
    state.counters["build_piece_ms"] = buildWorst * 1e3;
    state.counters["copy_piece_ms"] = copyWorst * 1e3;
    state.counters["build_pieces"] = static_cast<double>(buildPieces);
    state.counters["copy_pieces"] = static_cast<double>(copyPieces);
    state.counters["ready_step_ms"] = readyWorst * 1e3;
    state.counters["ready_steps"] = static_cast<double>(readySteps);
}
BENCHMARK(BM_SampleSceneReadied)
    ->Args({100, 200})
    ->Args({200, 400})
    ->Args({400, 800})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
