// The whole corpus of golden replays verified headless, as the build does on
// every run: "game/wall" is the game time replayed per wall second over the
// corpus, and "allocations_per_frame" the calls of the (replaced) global
// operator new per replayed frame, over whole verifications (reading the
// replay file and setting the game up included, so it bounds a steady step's
// allocations from above).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "framework/core/testing/CountingAllocator.h"
#include "game/headless/ReplayVerifier.h"
#include "tools/board_sim/BoardSim.h"

namespace {
using namespace Varnik::Game;

struct Corpus {
    std::string Digest;
    std::vector<std::string> Texts;
    Corpus() {
        Varnik::App::DataStage::Load(VARNIK_SAMPLE_CONTENT);
        Digest = Varnik::Tools::ContentDigest(VARNIK_SAMPLE_CONTENT);
        std::vector<std::filesystem::path> paths;
        for (const auto& e : std::filesystem::directory_iterator(VARNIK_SAMPLE_CONTENT "/replays")) {
            const std::string name = e.path().filename().string();
            if (name.size() > 10 && name.substr(name.size() - 10) == ".game.json") paths.push_back(e.path());
        }
        std::sort(paths.begin(), paths.end());
        for (const auto& p : paths) {
            std::ifstream in(p, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            Texts.push_back(text.str());
        }
    }
};

void BM_CorpusReplay(benchmark::State& state) {
    static const Corpus corpus;
    double gameSeconds = 0, wallSeconds = 0;
    int64_t frames = 0;
    std::size_t allocated = 0;
    for (auto _ : state) {
        for (const auto& text : corpus.Texts) {
            const std::size_t before = Tessil::Testing::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            const VerifyResult r = ReplayVerifier::VerifyText(corpus.Digest, text, Varnik::Tools::SimulateGameFile);
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            allocated += Tessil::Testing::AllocationCount() - before;
            gameSeconds += r.GameSeconds;
            frames += r.Frames;
            if (r.Result != Verdict::Match) {
                state.SkipWithError(("not a match: " + r.Detail).c_str());
                return;
            }
        }
    }
    state.counters["replays"] = static_cast<double>(corpus.Texts.size());
    state.counters["game/wall"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    state.counters["frames_per_pass"] =
        state.iterations() ? static_cast<double>(frames) / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_CorpusReplay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
