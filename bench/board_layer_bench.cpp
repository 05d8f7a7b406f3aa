// The layer's scans and cell queries over a full 8 x 8 layer, against a plain
// loop over a 64-entry array. The scans read the map in place and allocate
// nothing but what they return.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "config/LevelWinCondition.h"
#include "config/tests/ConfigTestSupport.h"
#include "game/board/FrameScheduler.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/headless/HeadlessViews.h"
#include "bench/BoardBenchSupport.h"

namespace {
using BoardBench::BenchMode;
using BoardBench::NoGoal;
using namespace Varnik::Game;



// A board whose main layer is full of one food, every third piece another.
struct Fixture {
    // Setup order matters: the piece definitions are read and the level is set before the board
    // exists, and CreatePiece then refers to those definitions by key. The view and goal members
    // are already built when this body runs, so both can be handed to the board.
    Fixture() {
        auto doc = Varnik::Infos::Testing::Parse(
            "<s><P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>Piece_B</Key><Layer>Main</Layer><IsFood>true</IsFood></P></s>");
        Varnik::Infos::PieceInfoManager::Global().ReadXml(doc->document_element(), false);
        GamePlays::SetLevel(std::make_shared<BenchMode>());
        BoardServices services;
        services.Goals.PopPiece = &goal;
        board = std::make_unique<TazenBoard>(view, services);
        board->InitializeBoard();
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) {
                // The cell number u * 8 + v picks the type: multiples of 3 become Piece_B. Cells
                // (0,0), (0,3), (0,6) and (1,1) are the first four, and 0 to 63 gives 22 of them.
                board->LayerMain().CreatePiece(u, v, Tessil::String((u * 8 + v) % 3 ? "Piece_A" : "Piece_B"), false);
                // The plain array holds raw pointers under the same cell number, so both sides
                // look at the same pieces. They stay usable because the benchmarks only read the
                // layer.
                plain[static_cast<std::size_t>(u * 8 + v)] = board->LayerMain().GetPiece(u, v);
            }
    }
    // The board goes first, while the level, the view and the goal it was given are still there.
    ~Fixture() {
        board.reset();
        GamePlays::ResetForTests();
    }
    FrameScheduler scheduler;
    ManualGameTime time;
    ViewTrace trace;
    HeadlessContext context{scheduler, time, trace};
    HeadlessBoardView view{context};
    NoGoal goal;
    std::unique_ptr<TazenBoard> board;
    std::array<TazenPiece*, 64> plain{};
};

Fixture& Shared() {
    // Built on the first call, before that benchmark's loop starts, so setup is not timed.
    static Fixture f;
    return f;
}

void BM_PlainLoop(benchmark::State& state) {
    Fixture& f = Shared();
    const Tessil::String key("Piece_B");
    for (auto _ : state) {
        int32_t n = 0;
        for (TazenPiece* p : f.plain) n += (p && p->TypeId() == key) ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainLoop);

void BM_FindPieces(benchmark::State& state) {
    Fixture& f = Shared();
    const Tessil::String key("Piece_B");
    // The lambda refers to key, so key must outlive seq. The sequence is made once and walked
    // again in each iteration.
    auto seq = f.board->LayerMain().FindPieces([&key](TazenPiece& p) { return p.TypeId() == key; });
    for (auto _ : state) {
        int32_t n = 0;
        for (TazenPiece* p : seq) n += p ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FindPieces);

void BM_FindPositions(benchmark::State& state) {
    Fixture& f = Shared();
    auto seq = f.board->LayerMain().FindPositionsByTypeId(Tessil::String("Piece_B"));
    for (auto _ : state) {
        int32_t n = 0;
        // Adding 1 makes a match in row 0 count too.
        for (Int2 c : seq) n += c.U + 1;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FindPositions);

void BM_CellQueries(benchmark::State& state) {
    Fixture& f = Shared();
    BoardLayer& layer = f.board->LayerMain();
    for (auto _ : state) {
        int32_t n = 0;
        // Three queries on each of 64 cells make 192 per iteration.
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) n += layer.GetIsFood(u, v) + layer.GetBlockPiece(u, v) + layer.GetIsLocked(u, v);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_CellQueries);

}  // namespace
