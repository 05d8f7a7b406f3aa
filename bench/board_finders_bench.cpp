// The layered finders on a full 8 x 8 board of food, against a baseline of
// the same run: one listing of the main layer (`TazenBoard::FindMainPieces`
// with All) collected into a vector and shuffled with `RandomHelper::Shuffle`.
// The finders list a layer per condition and shuffle each taken layer, so
// their cost is counted in baselines: aim for at most 6 of them for the
// energy finder (count 3) and 15 for the across finder (count 5). Each finder's
// benchmark says its count in the `baselines` counter: after its own loop it
// times runs of itself and of the baseline in turns, so both see the same load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "config/LevelInfo.h"
#include "config/LevelWinCondition.h"
#include "config/ResourceLoader.h"
#include "config/tests/FakeResourceLoader.h"
#include "framework/core/codecs/XmlNodeReader.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/FrameScheduler.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/headless/HeadlessViews.h"
#include "bench/BoardBenchSupport.h"
#include "game/pieces/PieceFinders.h"

using namespace Varnik::Game;
using Tessil::Helpers::SeededRandom;

namespace {
using BoardBench::BenchMode;
using BoardBench::NoGoal;



// A set-up board whose main layer is full of four foods, with a small attack
// area in the bottom-left corner.
struct FullBoard {
    FrameScheduler Scheduler;
    ManualGameTime Time;
    ViewTrace Trace;
    HeadlessContext Context{Scheduler, Time, Trace};
    NoGoal Goal;
    std::unique_ptr<HeadlessBoardView> View;
    std::unique_ptr<TazenBoard> Board;

    FullBoard() {
        Varnik::Infos::ResourceLoader::SetCurrent(std::make_shared<Varnik::Infos::FakeResourceLoader>());
        auto pieces = Tessil::NodeQuery::XmlNodeReader::LoadXml(
            "<s><P><Key>F0</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>F1</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>F2</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>F3</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>Area_Attack</Key><Layer>Area</Layer></P></s>");
        Varnik::Infos::PieceInfoManager::Global().ReadXml(pieces->document_element(), true);
        auto rules = Tessil::NodeQuery::XmlNodeReader::LoadXml(
            "<s><C><Key>default</Key><AttackAreaPiece>Area_Attack</AttackAreaPiece></C></s>");
        Varnik::Infos::GameConfigInfoManager::Global().ReadXml(rules->document_element(), true);
        Varnik::Infos::GameConfigInfo::ResetDefaultForTests();
        GamePlays::SetLevel(std::make_shared<BenchMode>(4242, Varnik::Model::CardProfession::Cooking));
        View = std::make_unique<HeadlessBoardView>(Context);
        BoardServices services;
        services.Scheduler = &Scheduler;
        services.Time = &Time;
        services.Goals.PopPiece = &Goal;
        Board = std::make_unique<TazenBoard>(*View, services);
        Board->InitializeBoard();
        const char* keys[] = {"F0", "F1", "F2", "F3"};
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                Board->LayerMain().SetPiece(u, v, Board->CreatePiece(Tessil::String(keys[(u * 3 + v) % 4])));
        for (Int2 c : {Int2(0, 7), Int2(1, 7), Int2(0, 6)})
            Board->LayerArea().SetPiece(c.U, c.V, Board->CreatePiece(Tessil::String("Area_Attack")));
    }
};

FullBoard& Shared() {
    static FullBoard board;
    return board;
}

void ListAndShuffle(TazenBoard& board, SeededRandom& rnd) {
    std::vector<TazenPiece*> all = board.FindMainPieces([](TazenPiece&) { return true; }, AreaModes::All);
    Tessil::Helpers::RandomHelper::Shuffle(all, rnd);
    benchmark::DoNotOptimize(all.data());
}

void Baseline_ListAndShuffle(benchmark::State& state) {
    TazenBoard& board = *Shared().Board;
    SeededRandom rnd(1);
    for (auto _ : state) ListAndShuffle(board, rnd);
}
BENCHMARK(Baseline_ListAndShuffle);

// How many baselines one run of `finder` costs: rounds of a batch of the
// baseline then a batch of the finder, the quickest batch of each.
template <class Finder>
double InBaselines(Finder&& finder) {
    using Clock = std::chrono::steady_clock;
    constexpr int Rounds = 30, Batch = 200;
    TazenBoard& board = *Shared().Board;
    SeededRandom rnd(1);
    double baseline = 1e9, found = 1e9;
    for (int r = 0; r < Rounds; ++r) {
        auto start = Clock::now();
        for (int i = 0; i < Batch; ++i) ListAndShuffle(board, rnd);
        baseline = std::min(baseline, std::chrono::duration<double>(Clock::now() - start).count());
        start = Clock::now();
        for (int i = 0; i < Batch; ++i) finder();
        found = std::min(found, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return baseline > 0 ? found / baseline : 0;
}

void FindPiecesToReplaceEnergy_Count3(benchmark::State& state) {
    TazenBoard& board = *Shared().Board;
    SeededRandom rnd(1);
    auto find = [&] {
        auto got = PieceFinderExtensions::FindPiecesToReplaceEnergy(board, rnd, 3, AreaModes::All, Tessil::String());
        benchmark::DoNotOptimize(got.data());
    };
    for (auto _ : state) find();
    state.counters["baselines"] = InBaselines(find);
}
BENCHMARK(FindPiecesToReplaceEnergy_Count3);

void FindAreaAcross_Count5(benchmark::State& state) {
    TazenBoard& board = *Shared().Board;
    SeededRandom rnd(1);
    auto find = [&] {
        auto got = PieceFinderExtensions::FindAreaAcross(board, rnd, 5);
        benchmark::DoNotOptimize(got.data());
    };
    for (auto _ : state) find();
    state.counters["baselines"] = InBaselines(find);
}
BENCHMARK(FindAreaAcross_Count5);

}  // namespace
