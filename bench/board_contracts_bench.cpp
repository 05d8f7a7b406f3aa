// A headless frame of the board seam against the same frame over empty
// virtual stubs: 50 view calls with tracing off, and 1,000 pending
// completions of which none falls due.
#include <benchmark/benchmark.h>

#include "game/board/FrameScheduler.h"
#include "game/headless/HeadlessViews.h"
#include "game/headless/NullViews.h"

using namespace Varnik::Game;

namespace {
// The cheapest possible views are the null ones: every operation an empty
// virtual, reached through the same interface as the headless ones.
using StubPieceView = NullPieceView;
class StubScheduler {
public:
    virtual ~StubScheduler() = default;
    virtual void RunFrame(float) {}
};

void FrameOverStubs(benchmark::State& state) {
    std::unique_ptr<IPieceView> view = std::make_unique<StubPieceView>();
    auto sched = std::make_unique<StubScheduler>();
    IPieceView* v = view.get();
    benchmark::DoNotOptimize(v);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            v->ShowFocus();
            v->SetRenderOrder(i);
            v->ScaleTo(1.0f);
            v->SetPosition(Vector3{1, 2, 3}, false);
            v->HintEffect(DirectionType::Dir_Up, true);
        }
        sched->RunFrame(1e-9f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FrameOverStubs);

void HeadlessFrame(benchmark::State& state) {
    FrameScheduler scheduler;
    ManualGameTime time;
    ViewTrace trace;  // tracing off
    HeadlessContext context{scheduler, time, trace};
    HeadlessBoardView board(context);
    std::shared_ptr<IPieceView> piece = board.CreatePiece().lock();
    int owner = 0;
    for (int i = 0; i < 1000; ++i) scheduler.After(1e6f, &owner, [] {});
    IPieceView* v = piece.get();
    benchmark::DoNotOptimize(v);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            v->ShowFocus();
            v->SetRenderOrder(i);
            v->ScaleTo(1.0f);
            v->SetPosition(Vector3{1, 2, 3}, false);
            v->HintEffect(DirectionType::Dir_Up, true);
        }
        time.Advance(1e-9f);
        scheduler.RunFrame(1e-9f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(HeadlessFrame);
}  // namespace
