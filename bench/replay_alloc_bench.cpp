// The whole corpus of golden replays verified headless, as the build does on
// every run: "game/wall" is the game time replayed per wall second over the
// corpus, and "allocations_per_frame" the calls of the (replaced) global
// operator new per replayed frame, over whole verifications (reading the
// replay file and setting the game up included, so it bounds a steady step's
// allocations from above). Then the steady step itself: Level_1_1 waiting
// for the player, its session frames counted alone.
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
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"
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

// Whole session frames (clock, input phase, rules, views, completions) on a
// board that waits for the player: "allocations_per_frame" should be zero.
void BM_IdleSessionStep(benchmark::State& state) {
    static const Corpus corpus;
    ReplayVerifier::ResetGameGlobals(false);
    {
        ViewTrace trace;
        Tessil::Helpers::PlatformRandom random{1};
        ScenarioReader reader;
        RegisterScenarioGames(reader);
        RegisterLevelTestOptions(reader);
        Scenario setup = reader.ReadText("{\"mode\":\"board\"}", "bench");
        UseScenarioMode(setup, Tessil::String("Level_1_1"), random);
        auto game = std::make_unique<TazenBoardGame>(GameServices{trace, random, setup});
        game->Begin();
        for (int i = 0; i < 10000 && !game->IsIdle(); ++i) game->Step(0.02f);
        if (!game->IsIdle()) state.SkipWithError("the board never became idle");
        for (int i = 0; i < 100; ++i) game->Step(0.02f);  // lists sized by the first frames
        const std::size_t before = Tessil::Testing::AllocationCount();
        for (auto _ : state) game->Step(0.02f);
        const std::size_t allocated = Tessil::Testing::AllocationCount() - before;
        state.counters["allocations_per_frame"] =
            state.iterations() ? static_cast<double>(allocated) / static_cast<double>(state.iterations()) : 0;
    }
    ReplayVerifier::ResetGameGlobals(false);
}
BENCHMARK(BM_IdleSessionStep);

}  // namespace
