// Verifying each golden replay headless with tracing off: replays per second,
// and the ratio of the game time replayed to the wall time spent (played in
// real time, a replay would take its game seconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "framework/core/base/Clock.h"
#include "game/board/TazenBoard.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"
#include "game/pieces/TazenStick.h"
#include "tools/board_sim/BoardSim.h"

namespace {
using namespace Varnik::Game;

struct Corpus {
    std::string Digest;
    std::vector<std::pair<std::string, std::string>> Files;  // name, text
    Corpus() {
        Varnik::App::DataStage::Load(VARNIK_SAMPLE_CONTENT);
        Digest = Varnik::Tools::ContentDigest(VARNIK_SAMPLE_CONTENT);
        for (const auto& e : std::filesystem::directory_iterator(VARNIK_SAMPLE_CONTENT "/replays")) {
            const std::string name = e.path().filename().string();
            if (name.size() < 10 || name.substr(name.size() - 10) != ".game.json") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            Files.emplace_back(name, text.str());
        }
        std::sort(Files.begin(), Files.end());
    }
};

Corpus& TheCorpus() {
    static Corpus corpus;
    return corpus;
}

void BM_VerifyReplay(benchmark::State& state) {
    const auto& [name, text] = TheCorpus().Files[static_cast<size_t>(state.range(0))];
    state.SetLabel(name);
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const VerifyResult r = ReplayVerifier::VerifyText(TheCorpus().Digest, text, Varnik::Tools::SimulateGameFile);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += r.GameSeconds;
        if (r.Result != Verdict::Match) {
            state.SkipWithError(("not a match: " + r.Detail).c_str());
            break;
        }
    }
    state.counters["replays/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
    // Game seconds replayed per wall second: the speed-up over playing it.
    state.counters["game/wall"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}

void Replays(benchmark::internal::Benchmark* b) {
    for (size_t i = 0; i < TheCorpus().Files.size(); ++i) b->Arg(static_cast<int64_t>(i));
}

BENCHMARK(BM_VerifyReplay)->Apply(Replays)->Unit(benchmark::kMicrosecond);

// The whole corpus verified once per iteration: total game seconds replayed
// over total wall seconds spent, the figure the corpus is held to; game/cpu
// gives the same over the process's CPU time, steadier on a shared machine.
void BM_CorpusReplay(benchmark::State& state) {
    const Corpus& corpus = TheCorpus();
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        for (const auto& [name, text] : corpus.Files) {
            const auto start = std::chrono::steady_clock::now();
            const VerifyResult r = ReplayVerifier::VerifyText(corpus.Digest, text, Varnik::Tools::SimulateGameFile);
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            gameSeconds += r.GameSeconds;
            if (r.Result != Verdict::Match) {
                state.SkipWithError((name + " is not a match: " + r.Detail).c_str());
                return;
            }
        }
    }
    state.counters["game/wall"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game/cpu"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["replays"] = static_cast<double>(corpus.Files.size());
}
BENCHMARK(BM_CorpusReplay)->Unit(benchmark::kMillisecond);

// Level_1_1 played from its start until it waits for the player, tracing off.
struct IdleGame {
    Varnik::Game::ViewTrace Trace;
    Tessil::Helpers::PlatformRandom Random{1};
    Scenario Setup;
    std::unique_ptr<TazenBoardGame> Game;
    IdleGame() {
        TheCorpus();
        ReplayVerifier::ResetGameGlobals(false);
        ScenarioReader reader;
        RegisterScenarioGames(reader);
        RegisterLevelTestOptions(reader);
        Setup = reader.ReadText("{\"mode\":\"board\"}", "bench");
        UseScenarioMode(Setup, Tessil::String("Level_1_1"), Random);
        Game = std::make_unique<TazenBoardGame>(GameServices{Trace, Random, Setup});
        Game->Begin();
        for (int i = 0; i < 10000 && !Game->IsIdle(); ++i) Game->Step(0.02f);
    }
    ~IdleGame() {
        Game.reset();
        ReplayVerifier::ResetGameGlobals(false);
    }
};

// One whole session frame on an idle board: the clock, the input phase, the
// rules' update, the views' frame and the completions.
void BM_IdleSessionStep(benchmark::State& state) {
    IdleGame g;
    if (!g.Game->IsIdle()) state.SkipWithError("the board never became idle");
    for (auto _ : state) g.Game->Step(0.02f);
}
BENCHMARK(BM_IdleSessionStep);

// The rules' part of the same frame alone: the board's update and the
// stick's automation, no clock, views or completions.
void BM_IdleBoardUpdate(benchmark::State& state) {
    IdleGame g;
    if (!g.Game->IsIdle()) state.SkipWithError("the board never became idle");
    Varnik::Game::MatchScope scope(g.Game->Session().Context());
    for (auto _ : state) {
        g.Game->Board().Update();
        g.Game->Session().Stick().UpdateStickAutomation();
    }
}
BENCHMARK(BM_IdleBoardUpdate);

}  // namespace
