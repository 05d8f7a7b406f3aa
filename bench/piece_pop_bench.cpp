// 64 food pieces popping in one frame, then the frames until the rules have
// ended them all: once on the game scene's piece views (stars, smoke and
// bursts in the effect space, the shrink tweens, the engine's frame) and once
// on the headless piece views, in the same run. The benchmark's time is the
// pop frame's (manual time); the counters give the frames after it, the heap
// allocations (the shared counting allocator) of the pop frame and per frame
// after it, and the particles alive after the pop frame (the cap stops stars
// and smoke at 40 children). At the end: scene / headless per pop frame and
// per frame after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "config/InfoManagers.h"
#include "framework/core/testing/CountingAllocator.h"
#include "game/board/GameSession.h"
#include "game/headless/HeadlessViews.h"
#include "game/headless/ViewTrace.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/FxUpdates.h"
#include "game/views/MotionComponents.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneMatch.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace {
using namespace Varnik;
using Clock = std::chrono::steady_clock;

constexpr int kPieces = 64;
constexpr float kFrame = 1.0f / 60.0f;

const std::shared_ptr<Infos::PieceInfo>& FoodKind() {
    static const std::shared_ptr<Infos::PieceInfo> kind = [] {
        pugi::xml_document doc;
        doc.load_string(
            "<s><R><Key>Piece_BenchFood</Key><PopStyle>Food</PopStyle><PopSound>Game_FoodPop</PopSound>"
            "<ResourceKey>Piece_Food</ResourceKey></R></s>");
        Infos::PieceInfoManager::Global().ReadXml(doc.child("s"), true);
        return Infos::PieceInfoManager::Global().GetInfo(Tessil::String("Piece_BenchFood"), true);
    }();
    return kind;
}

std::shared_ptr<Platform::SceneObject> Drawn(Platform::Engine& e, const char* name) {
    auto obj = e.CreateDetachedObject(name);
    obj->AddComponent<Platform::SpriteRenderer>();
    return obj;
}

// The scene's piece views: a board view (its match not started; the session
// is stepped here) with its effect space and the scene's pop templates.
struct SceneWorld {
    // The match the board view shows: it outlives the scene.
    Varnik::Views::SceneMatch match;
    Varnik::Game::GameSession& session = match.Session();
    Platform::Engine engine;
    std::shared_ptr<Platform::SceneObject> boardObj, space;
    std::shared_ptr<Views::BoardComponent> board;
    std::vector<std::unique_ptr<Game::TazenPiece>> pieces;

    SceneWorld() {
        boardObj = engine.CreateObject("Board");
        board = boardObj->AddComponent<Views::BoardComponent>();
        match.Show(*board);
        board->SetEnabled(false);
        space = engine.CreateObject("EffectSpace", boardObj.get());
        auto pieceSpace = engine.CreateObject("PieceSpace", boardObj.get());
        board->EffectSpace = space;
        board->PieceSpace = pieceSpace;
        auto types = std::make_shared<Views::EffectTypeComponent>();
        types->PopStarType = Drawn(engine, "PopStar");
        types->PopStarType->AddComponent<FxUpdates::FxUpdateComponent>();
        types->SmokeEffectType = Drawn(engine, "PopSmoke");
        types->SmokeEffectType->AddComponent<Views::ScaleDownDestroyComponent>();
        types->PopEffectType = Drawn(engine, "FoodPop");
        auto piece = engine.CreateDetachedObject("PieceObject");
        piece->AddComponent<Views::PieceComponent>()->EffectTypes = types;
        types->PieceObjectType = piece;
        board->EffectTypes = types;
        engine.Templates().Register("Pieces/Piece_Food", [](Platform::Engine& e) {
            auto shape = e.CreateDetachedObject("Shape");
            auto image = Drawn(e, "image");
            image->SetParent(shape.get(), false);
            return shape;
        });
        for (int i = 0; i < kPieces; ++i) {
            auto view = board->CreatePiece();
            auto p = std::make_unique<Game::TazenPiece>(i + 1, view);
            p->InitializePieceInfo(FoodKind());
            p->AttachScheduler(&board->Session().Scheduler());
            if (auto v = p->PieceView()) v->SetPosition(Game::Vector3{float(i % 8), -float(i / 8), -3}, false);
            pieces.push_back(std::move(p));
        }
        engine.Step(kFrame);  // the views start
    }
    void Pop() {
        board->Session().Step(kFrame);
        for (auto& p : pieces) p->DoPopAndEnd(*board);
        engine.Step(kFrame);
    }
    void Frame() {
        board->Session().Step(kFrame);
        engine.Step(kFrame);
    }
    bool Gone() const {
        for (const auto& p : pieces)
            if (p->IsShown()) return false;
        return true;
    }
    int Particles() const { return space->ChildCount(); }
};

// The same pops on the headless piece views.
struct HeadlessWorld {
    Game::GameSession session;
    Game::ViewTrace trace;
    Game::HeadlessContext context{session.Scheduler(), session.Time(), trace};
    Game::HeadlessBoardView board{context};
    std::vector<std::unique_ptr<Game::TazenPiece>> pieces;

    HeadlessWorld() {
        for (int i = 0; i < kPieces; ++i) {
            auto p = std::make_unique<Game::TazenPiece>(i + 1, board.CreatePiece());
            p->InitializePieceInfo(FoodKind());
            p->AttachScheduler(&session.Scheduler());
            pieces.push_back(std::move(p));
        }
    }
    void Pop() {
        session.Step(kFrame);
        for (auto& p : pieces) p->DoPopAndEnd(board);
        board.Update();
    }
    void Frame() {
        session.Step(kFrame);
        board.Update();
    }
    bool Gone() const {
        for (const auto& p : pieces)
            if (p->IsShown()) return false;
        return true;
    }
    int Particles() const { return 0; }
};

std::map<std::string, std::pair<double, double>>& Results() {
    static std::map<std::string, std::pair<double, double>> results;  // pop frame, frame after (ns)
    return results;
}

template <class World>
void BM_Pops(benchmark::State& state, const char* name) {
    double after = 0, pop = 0, popAllocs = 0, afterAllocs = 0, particles = 0;
    int64_t afterFrames = 0;
    for (auto _ : state) {
        auto world = std::make_unique<World>();
        const size_t a0 = Tessil::Testing::AllocationCount();
        const auto t0 = Clock::now();
        world->Pop();
        const auto t1 = Clock::now();
        const size_t a1 = Tessil::Testing::AllocationCount();
        particles += world->Particles();
        int frames = 0;
        while (!world->Gone() && frames < 600) {
            world->Frame();
            ++frames;
        }
        const auto t2 = Clock::now();
        afterAllocs += static_cast<double>(Tessil::Testing::AllocationCount() - a1);
        popAllocs += static_cast<double>(a1 - a0);
        const double popSeconds = std::chrono::duration<double>(t1 - t0).count();
        pop += popSeconds;
        after += std::chrono::duration<double>(t2 - t1).count();
        afterFrames += frames;
        state.SetIterationTime(popSeconds);
        world.reset();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pop_frame_us"] = pop / n * 1e6;
    state.counters["frames_after"] = static_cast<double>(afterFrames) / n;
    state.counters["frame_after_us"] = afterFrames ? after / static_cast<double>(afterFrames) * 1e6 : 0;
    state.counters["allocs_pop_frame"] = popAllocs / n;
    state.counters["allocs_per_frame_after"] = afterFrames ? afterAllocs / static_cast<double>(afterFrames) : 0;
    state.counters["particles"] = particles / n;
    Results()[name] = {pop / n * 1e9, afterFrames ? after / static_cast<double>(afterFrames) * 1e9 : 0};
}

void BM_ScenePops(benchmark::State& state) { BM_Pops<SceneWorld>(state, "scene"); }
void BM_HeadlessPops(benchmark::State& state) { BM_Pops<HeadlessWorld>(state, "headless"); }

BENCHMARK(BM_ScenePops)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessPops)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    const auto& r = Results();
    auto s = r.find("scene"), h = r.find("headless");
    if (s != r.end() && h != r.end() && h->second.first > 0 && h->second.second > 0)
        std::printf("64 pops: scene %.1f us, headless %.1f us, ratio %.1f; a frame after: scene %.1f us, headless %.1f us, "
                    "ratio %.1f\n",
                    s->second.first / 1e3, h->second.first / 1e3, s->second.first / h->second.first,
                    s->second.second / 1e3, h->second.second / 1e3, s->second.second / h->second.second);
    benchmark::Shutdown();
    return 0;
}
