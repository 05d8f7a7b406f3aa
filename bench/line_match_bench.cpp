// Finding the lines and the move hints of a full 8 x 8 board of five food
// kinds (a random fill, so no line stands and the hints are the real work),
// against one plain pass over the 64 cells comparing each piece's type key
// with its right and lower neighbours.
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
#include "game/pieces/LineMatcher.h"

namespace {
using BoardBench::BenchMode;
using BoardBench::NoGoal;
using namespace Varnik::Game;



// Sets up five piece kinds and one randomly filled board, which the benchmarks share through a
// single static instance, so within a run they work on the same pieces. The kinds are registered
// and the level set before the board is made and filled. The baseline reads the flat pointer array
// copied from the board, while the matchers read the board itself.
struct Fixture {
    Fixture() {
        std::string xml = "<s>";
        for (const char* k : {"A", "B", "C", "D", "E"})
            xml += std::string("<P><Key>Piece_") + k +
                   "</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch></P>";
        auto doc = Varnik::Infos::Testing::Parse(xml + "</s>");
        Varnik::Infos::PieceInfoManager::Global().ReadXml(doc->document_element(), false);
        auto mode = std::make_shared<BenchMode>();
        for (const char* k : {"Piece_A", "Piece_B", "Piece_C", "Piece_D", "Piece_E"}) {
            auto entry = std::make_shared<Varnik::Infos::PieceSetup>();
            // These keys must equal the ones registered from the XML above, where the prefix and
            // the letter are joined.
            entry->Piece = Tessil::String(k);
            mode->PlayingLevel()->Pieces.push_back(entry);
        }
        GamePlays::SetLevel(mode);
        BoardServices services;
        services.Goals.PopPiece = &goal;
        board = std::make_unique<TazenBoard>(view, services);
        board->InitializeBoard();
        board->LayerMain().FillRandomAll(true, false);
        // Stored row by row: column 3 of row 2 lands at 2 * 8 + 3 = 19.
        for (int32_t v = 0; v < 8; ++v)
            for (int32_t u = 0; u < 8; ++u) plain[static_cast<std::size_t>(v * 8 + u)] = board->LayerMain().GetPiece(u, v);
    }
    ~Fixture() {
        // The board goes first, while the level it was made under is still set.
        board.reset();
        GamePlays::ResetForTests();
    }
    // Declaration order is construction order: the context takes the three members above it, the
    // view takes the context, and the board, made last, is given the view and the goal.
    FrameScheduler scheduler;
    ManualGameTime time;
    ViewTrace trace;
    HeadlessContext context{scheduler, time, trace};
    HeadlessBoardView view{context};
    NoGoal goal;
    std::unique_ptr<TazenBoard> board;
    // Borrowed pointers into the board's main layer; refilling or changing the board would leave
    // them out of date.
    std::array<TazenPiece*, 64> plain{};
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_Baseline_NeighbourKeys(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        int32_t n = 0;
        for (int32_t v = 0; v < 8; ++v)
            for (int32_t u = 0; u < 8; ++u) {
                const TazenPiece* p = f.plain[static_cast<std::size_t>(v * 8 + u)];
                if (!p) continue;
                // Looking only right and down meets each neighbouring pair once, 112 pairs on a
                // full board. Index 19 is compared with 20 and 27; the last column has no right
                // neighbour and the last row no lower one.
                const TazenPiece* right = u < 7 ? f.plain[static_cast<std::size_t>(v * 8 + u + 1)] : nullptr;
                const TazenPiece* down = v < 7 ? f.plain[static_cast<std::size_t>((v + 1) * 8 + u)] : nullptr;
                n += (right && right->TypeId() == p->TypeId()) + (down && down->TypeId() == p->TypeId());
            }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Baseline_NeighbourKeys);

void BM_MatchesAndHints(benchmark::State& state) {
    Fixture& f = Shared();
    // Both collections live outside the loop, so their construction is not timed and each pass
    // reuses them.
    PieceMatchCollection matches;
    PieceMoveHintCollection hints;
    for (auto _ : state) {
        matches.Calculate(f.board->LayerMain());
        hints.Calculate(*f.board, false, false);
        benchmark::DoNotOptimize(matches.MatchCount() + static_cast<int32_t>(hints.Hints.size()));
    }
    state.counters["hints"] = static_cast<double>(hints.Hints.size());
}
BENCHMARK(BM_MatchesAndHints);

// Times the line search alone; set against BM_MatchesAndHints, it shows roughly what the hints
// add.
void BM_Matches(benchmark::State& state) {
    Fixture& f = Shared();
    PieceMatchCollection matches;
    for (auto _ : state) {
        matches.Calculate(f.board->LayerMain());
        benchmark::DoNotOptimize(matches.MatchCount());
    }
}
BENCHMARK(BM_Matches);

}  // namespace
