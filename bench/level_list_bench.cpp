// The level select list over 400 levels, dragged: engine frames that keep the
// top row in sight and frames that change it, against a frame of the same
// scene with the page switched off (the "ratio" counter), with the calls of
// the (replaced) global operator new per dragging frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/core/testing/CountingAllocator.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/reactive/DezMapper.h"
#include "gui/levels/Gui_LevelSelectItemBehavior.h"
#include "gui/levels/Gui_LevelSelectPageBehavior.h"
#include "gui/levels/LevelScreenDragPageComponent.h"
#include "model/player/GameData.h"
#include "model/registry/ModelFormatter.h"
#include "platform/engine/Engine.h"
#include "protocol/ProtocolFormatter.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Varnik::Client::VarnikClientGlobal;

// Builds one scene holding the level page and its dragger, then steps the scene's engine in loops
// that differ in how the drag position moves between steps. The scene is made on first use and
// shared by the benchmarks, so each loop sets the page on or off for itself. Run counts
// allocations around the engine step, while the ratio benchmark times its two kinds of frame by
// hand.
constexpr int Levels = 400;
constexpr float Frame = 0.02f;

// Members are destroyed in reverse order, so the handles to the page, the dragger and their
// objects are released before the engine.
struct Scene {
    std::shared_ptr<Tessil::Testing::CollectingDevice> device = std::make_shared<Tessil::Testing::CollectingDevice>();
    Platform::Engine engine;
    std::shared_ptr<Platform::SceneObject> holder, pageObj;
    std::shared_ptr<LevelScreenDragPageComponent> dragger;
    std::shared_ptr<Gui_LevelSelectPageBehavior> page;

    // The order matters: each reset comes ahead of the set-up it would otherwise wipe, and the
    // data cache is filled only once the client is initialised.
    Scene() {
        Varnik::Model::ModelFormatter::Initialize();
        Varnik::Protocol::ProtocolFormatter::Initialize();
        Tessil::Environment::ResetForTests();
        Tessil::Environment::InitializeDevice(device);
        VarnikClientGlobal::ResetForTests();
        VarnikClientGlobal::InitializeClient(std::make_shared<Tessil::Networking::Testing::FakeTransport>());
        auto player = std::make_shared<Varnik::Model::GameData>();
        VarnikClientGlobal::DataCache()->SetData(player);
        std::vector<std::shared_ptr<Varnik::Model::PlayerLevelItem>> levels;
        for (int i = 0; i < Levels; ++i) {
            auto level = std::make_shared<Varnik::Model::PlayerLevelItem>();
            level->Level = Tessil::String("Level.Bench." + std::to_string(i));
            level->State = Varnik::Model::LevelPlayState::Cleared;
            // Cycles 1, 2, 3, 1: level 0 gets one star, level 2 three, level 3 one again, within
            // the three star images the card is given below.
            level->Star = 1 + i % 3;
            levels.push_back(level);
        }
        VarnikClientGlobal::DataCache()->RebuildLevelCache(levels);

        holder = engine.CreateObject("Holder");
        pageObj = engine.CreateObject("LevelSelectPage", holder.get());
        dragger = pageObj->AddComponent<LevelScreenDragPageComponent>();
        page = pageObj->AddComponent<Gui_LevelSelectPageBehavior>();
        // The card is put together detached, outside the holder's tree, and then handed to the
        // page; its name and star box are parented to it, so they belong to what the page
        // receives.
        auto card = engine.CreateDetachedObject("LevelCard");
        card->AddComponent<Tessil::LudraDez::DezTreeComponent>();
        card->AddComponent<Platform::Image>();
        auto view = card->AddComponent<Gui_LevelSelectItemBehavior>();
        auto name = engine.CreateDetachedObject("LevelName");
        name->SetParent(card.get(), false);
        view->LevelName = name->AddComponent<Platform::Text>();
        auto box = engine.CreateDetachedObject("StarBox");
        box->SetParent(card.get(), false);
        for (int i = 0; i < 3; ++i) {
            auto star = engine.CreateDetachedObject("Star");
            star->AddComponent<Platform::Image>();
            star->SetParent(box.get(), false);
        }
        view->StarBox = box;
        page->LevelCardType = card;
        page->MainLevelTitleType = engine.CreateDetachedObject("Title");
        page->PageHeight = 400;
        engine.Step(Frame);
        page->PerformDisplay(player);
        engine.Step(Frame);
        // Every view made once, so that the timed frames measure scrolling.
        for (float y = 0; y <= dragger->MaxY; y += 100) {
            // Positions start at 0 and rise by 100 while they do not pass MaxY: a MaxY of 250
            // would give 0, 100 and 200.
            dragger->SetYPosition(y);
            engine.Step(Frame);
        }
    }
};

// Built on the first call, which the benchmarks make ahead of their timing loops, so the set-up
// and the scrolling pass are not timed. The drag position carries over from one benchmark to the
// next.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// mode 0: the page off (the baseline); 1: dragging within one row; 2: every
// frame a new top row.
void Run(benchmark::State& state, int mode) {
    auto& s = TheScene();
    s.pageObj->SetActive(mode != 0);
    const float maxY = s.dragger->MaxY;
    float y = 1000;
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Mode 2 climbs by 100 and wraps before passing maxY: with maxY 1250 it goes 1100, 1200,
        // 0, 100. The other modes alternate 1050 and 1000, both exact in float, so the equality
        // test is reliable. Mode 0 moves the dragger too, which keeps that call in the baseline.
        y = mode == 2 ? (y + 100 > maxY ? 0 : y + 100) : (y == 1000 ? 1050 : 1000);
        s.dragger->SetYPosition(y);
        // The count spans the step alone, leaving out allocations made by SetYPosition, though the
        // benchmark's own time includes that call.
        const std::size_t before = Tessil::Testing::AllocationCount();
        s.engine.Step(Frame);
        allocations += Tessil::Testing::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    s.pageObj->SetActive(true);
}

void BM_LevelList_EngineFrameWithoutPage(benchmark::State& state) { Run(state, 0); }
void BM_LevelList_DragFrameSameTopRow(benchmark::State& state) { Run(state, 1); }
void BM_LevelList_DragFrameNewTopRow(benchmark::State& state) { Run(state, 2); }

// Both kinds of frame in one loop: "ratio" is a dragging frame (top row
// changing every other frame) over a frame without the page.
void BM_LevelList_RatioToEngineFrame(benchmark::State& state) {
    auto& s = TheScene();
    using Clock = std::chrono::steady_clock;
    Clock::duration with{}, without{};
    float y = 1000;
    for (auto _ : state) {
        s.pageObj->SetActive(false);
        auto t0 = Clock::now();
        s.engine.Step(Frame);
        auto t1 = Clock::now();
        // Switching the page on and moving it fall between t1 and t2, so neither interval contains
        // them.
        s.pageObj->SetActive(true);
        y = y == 1000 ? 1150 : 1000;
        s.dragger->SetYPosition(y);
        auto t2 = Clock::now();
        s.engine.Step(Frame);
        auto t3 = Clock::now();
        without += t1 - t0;
        with += t3 - t2;
    }
    // The totals are divided rather than per-frame ratios averaged: 6 ms with the page over 4 ms
    // without gives 1.5. A baseline of zero ticks reports 0.
    state.counters["ratio"] = without.count() > 0 ? static_cast<double>(with.count()) / static_cast<double>(without.count()) : 0;
}

BENCHMARK(BM_LevelList_EngineFrameWithoutPage);
BENCHMARK(BM_LevelList_RatioToEngineFrame);
BENCHMARK(BM_LevelList_DragFrameSameTopRow);
BENCHMARK(BM_LevelList_DragFrameNewTopRow);

}  // namespace
