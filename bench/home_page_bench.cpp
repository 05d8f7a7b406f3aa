// An idle frame of the home page made from the sample's layout, over a base
// of four stoves (two of them cooking, so smoking), twelve hotpot storage
// slots, the four cats and twenty battle notices, against frames of the same
// scene with the page inactive, in the same run. Counters: "ratio" (an idle
// frame over an inactive one), "ms_per_idle_frame" (aim under 0.5) and
// "allocations_per_steady_frame": allocations in the idle frames that made or
// ended no smoke puff (an object made or destroyed) and crossed no second of
// the page's timers (aim 0). Then the same frame with its drawing, as the
// desktop window draws it offscreen: the step, then the frame's draw list
// and the window's executor drawing it on SDL's software renderer into a
// 540 x 960 surface, presented; "update_ms", "draw_ms" and "frame_ms" are
// the average of each part and of the whole, in wall time, and
// "ratio_to_budget" the whole frame over 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "client/ServerDateTime.h"
#include "framework/core/testing/CountingAllocator.h"
#include "gui/home/Gui_Group_CookingSlotBehavior.h"
#include "gui/home/Gui_PageHomeBehavior.h"
#include "gui/home/Gui_Slot_CookingBehavior.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#ifdef VARNIK_HOME_PAGE_DRAWN
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DrawExecutor.h"
#include "platform/desktop/Fonts.h"
#include "platform/render/DrawList.h"
#include "platform/render/InputModel.h"
#endif

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Tessil::TimeSpan;
namespace M = Varnik::Model;

constexpr int FramesPerRound = 200;

std::shared_ptr<M::GameData> Base(Tessil::DateTime now) {
    auto player = std::make_shared<M::GameData>();
    player->PlayerName = String("Cook");
    player->CharacterLevel = 10;
    player->Gold = 500;
    player->OpenedGameSystem = {M::GameSystemEnum::GoldCat, M::GameSystemEnum::RingCat, M::GameSystemEnum::ProtectCat,
                                M::GameSystemEnum::ChallengeCat};
    for (int i = 0; i < 4; ++i) {
        auto stove = std::make_shared<M::CookingSlotItem>();
        if (i < 2) {
            stove->State = M::CookingSlotStates::HasHotPot;
            stove->Hotpot = String("Hotpot.Gold");
            stove->FinishTime = now + TimeSpan::FromHours(2 + i);
        } else {
            stove->State = M::CookingSlotStates::Empty;
        }
        player->CookingSlots.push_back(stove);
    }
    const char* hotpots[] = {"Hotpot.Card", "Hotpot.Gold", "Hotpot.Diamond"};
    for (int i = 0; i < 12; ++i) {
        auto slot = std::make_shared<M::HotpotSlotItem>();
        if (i < 9) {
            slot->State = M::HotpotSlotStates::HasHotpot;
            slot->Hotpot = String(hotpots[i % 3]);
            slot->Duration = 1800 * (1 + i);
        }
        player->HotpotSlots.push_back(slot);
    }
    return player;
}

std::vector<std::shared_ptr<M::BattleNotifyItem>> Notices(Tessil::DateTime now) {
    std::vector<std::shared_ptr<M::BattleNotifyItem>> notices;
    for (int i = 0; i < 20; ++i) {
        auto notice = std::make_shared<M::BattleNotifyItem>();
        notice->Time = now - TimeSpan::FromHours(i + 1);
        notice->BattleType = i % 2 ? M::BattleNotifyTypes::Attack : M::BattleNotifyTypes::Defend;
        notice->AttackerWin = i % 3 != 0;
        notice->Level = String("Battle_1_1");
        notice->GoldMod = 10 * i;
        auto replay = std::make_shared<M::PlayerReplayItem>();
        replay->PlayerId = 7000 + i;
        replay->PlayerName = String("Rival " + std::to_string(i));
        replay->PlayerCharLevel = 3;
        replay->DefenderName = String("Cook");
        notice->Replay = replay;
        notices.push_back(notice);
    }
    return notices;
}

struct Scene {
    // The kit's logged-in world (the GUI modules make the page's items), on a
    // clock that follows the frames.
    Varnik::App::Testing::LoggedInWorld world;
    Platform::Engine* engine = nullptr;
    std::shared_ptr<Platform::SceneObject> camera, canvas, root;
    std::shared_ptr<Gui_PageHomeBehavior> page;
    bool ready = false;

    Scene() {
        world.withSupport = true;
        const Tessil::DateTime start = world.options.ClockStart;
        world.LogIn(Base(start));
        if (!world.Cache()) return;
        engine = world.engine.get();
        const Tessil::DateTime now = world.Cache()->ServerTime()->ServerNow();
        auto data = world.Cache()->Data();
        for (int i = 0; i < 2; ++i) data->CookingSlots.at(i)->FinishTime = now + TimeSpan::FromHours(2 + i);
        world.Cache()->GetBattleNotifyItemsList() = Notices(now);

        camera = engine->CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->SetPosition(Platform::Vector3(0, 0, -10));
        auto lens = camera->AddComponent<Platform::Camera>();
        lens->OrthographicSize = 10;
        lens->Depth = -100;
        canvas = engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        root = engine->Templates().Instantiate("home/HomePage", canvas.get());
        auto home = root ? root->Find("Home") : nullptr;
        page = home ? home->GetComponent<Gui_PageHomeBehavior>() : nullptr;
        if (!page) return;
        Frames(2);
        page->PerformDisplay(data);
        // The redraw's posted work and the first puffs settle.
        Frames(100);
        auto stoves = page->StoveSlots.Lock();
        ready = page->IsStarted() && stoves && stoves->Items().size() == 4 && Puffs() > 0;
    }
    void Frames(int n) { world.Step(n); }
    // The newest puff's serial: it grows in the frame that makes a puff, even
    // when an old one goes in the same frame.
    uint64_t NewestPuff() const {
        uint64_t newest = 0;
        if (auto stoves = page->StoveSlots.Lock())
            for (const auto& slot : stoves->Items())
                if (slot && slot->Owner())
                    for (const auto& puff : slot->Owner()->Children()) newest = std::max(newest, puff->Serial());
        return newest;
    }
    // The stoves' puffs alive now: each is a child of its stove.
    int32_t Puffs() const {
        int32_t n = 0;
        if (auto stoves = page->StoveSlots.Lock())
            for (const auto& slot : stoves->Items())
                if (slot && slot->Owner()) n += slot->Owner()->ChildCount();
        return n;
    }
    void SetPageActive(bool active) {
        page->Owner()->SetActive(active);
        Frames(2);
    }
};

// Kept to the process's end: the world's servers are not torn down after main.
Scene& TheScene() {
    static Scene* scene = new Scene;
    return *scene;
}

// Idle frames of the page; allocations counted over the steady ones.
void BM_HomePage_IdleFrame(benchmark::State& state) {
    auto& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("the home page did not start");
        return;
    }
    std::size_t steadyAllocations = 0, steadyFrames = 0;
    double time = 0;
    for (auto _ : state) {
        const uint64_t puff = s.NewestPuff();
        const int32_t puffs = s.Puffs();
        const std::size_t before = Tessil::Testing::AllocationCount();
        s.world.Step();
        const std::size_t allocated = Tessil::Testing::AllocationCount() - before;
        const double next = time + s.engine->FixedDeltaTime();
        if (s.NewestPuff() == puff && s.Puffs() == puffs && std::floor(next) == std::floor(time)) {
            steadyAllocations += allocated;
            ++steadyFrames;
        }
        time = next;
    }
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["puffs_alive"] = static_cast<double>(s.Puffs());
    state.counters["allocations_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
}

void BM_HomePage_InactiveFrame(benchmark::State& state) {
    auto& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("the home page did not start");
        return;
    }
    s.SetPageActive(false);
    for (auto _ : state) s.world.Step();
    s.SetPageActive(true);
}

// Both in one loop: a round of idle frames, then a round with the page inactive.
void BM_HomePage_IdleToInactive(benchmark::State& state) {
    auto& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("the home page did not start");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration idle{}, inactive{};
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        s.Frames(FramesPerRound);
        auto t1 = Clock::now();
        state.PauseTiming();
        s.SetPageActive(false);
        state.ResumeTiming();
        auto t2 = Clock::now();
        s.Frames(FramesPerRound);
        auto t3 = Clock::now();
        state.PauseTiming();
        s.SetPageActive(true);
        state.ResumeTiming();
        idle += t1 - t0;
        inactive += t3 - t2;
        frames += FramesPerRound;
    }
    state.counters["ratio"] =
        inactive.count() > 0 ? static_cast<double>(idle.count()) / static_cast<double>(inactive.count()) : 0;
    state.counters["ms_per_idle_frame"] =
        frames ? std::chrono::duration<double, std::milli>(idle).count() / static_cast<double>(frames) : 0;
    state.counters["ms_per_inactive_frame"] =
        frames ? std::chrono::duration<double, std::milli>(inactive).count() / static_cast<double>(frames) : 0;
}

BENCHMARK(BM_HomePage_IdleFrame);
BENCHMARK(BM_HomePage_InactiveFrame);
BENCHMARK(BM_HomePage_IdleToInactive);

#ifdef VARNIK_HOME_PAGE_DRAWN
// The desktop window's drawing of a frame, offscreen: its draw list built
// from the engine's scene, drawn by its executor on SDL's software renderer
// into a surface of the world's screen size, and presented.
struct WindowDrawing {
    explicit WindowDrawing(Scene& scene) : engine(*scene.engine), art(scene.world.art) {
        if (TTF_Init() != 0) {
            error = std::string("fonts: ") + TTF_GetError();
            return;
        }
        const int32_t width = scene.world.options.ScreenWidth, height = scene.world.options.ScreenHeight;
        fonts = std::make_unique<Platform::Desktop::FontSet>(art.Fonts);
        measure = std::make_unique<Platform::Desktop::TtfTextMeasure>(*fonts);
        target = std::make_unique<Platform::Desktop::OffscreenTarget>(width, height);
        if (!target->Renderer()) {
            error = std::string("renderer: ") + SDL_GetError();
            return;
        }
        executor = std::make_unique<Platform::Desktop::DrawExecutor>(target->Renderer(), art.Sprites, *fonts);
        input = std::make_unique<Platform::Render::InputModel>(engine, width, height);
        builder = std::make_unique<Platform::Render::DrawListBuilder>(art.Sprites, *measure);
    }
    void Draw() {
        builder->Build(engine, &input->Editing(), list);
        executor->Execute(list, input->Layout());
        SDL_RenderPresent(target->Renderer());
    }

    Platform::Engine& engine;
    Platform::Render::ArtCatalogues& art;
    std::string error;
    std::unique_ptr<Platform::Desktop::FontSet> fonts;
    std::unique_ptr<Platform::Desktop::TtfTextMeasure> measure;
    std::unique_ptr<Platform::Desktop::OffscreenTarget> target;
    std::unique_ptr<Platform::Desktop::DrawExecutor> executor;
    std::unique_ptr<Platform::Render::InputModel> input;
    std::unique_ptr<Platform::Render::DrawListBuilder> builder;
    Platform::Render::DrawList list;
};

// Idle frames of the page drawn as the window draws them, each timed in its
// two parts: the step (the same work as an idle frame) and the drawing.
void BM_HomePage_DrawnFrame(benchmark::State& state) {
    auto& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("the home page did not start");
        return;
    }
    // Kept with the scene to the process's end.
    static WindowDrawing* drawing = new WindowDrawing(s);
    if (!drawing->error.empty()) {
        state.SkipWithError(("the frame cannot be drawn: " + drawing->error).c_str());
        return;
    }
    // The pictures uploaded and the texts rasterised before the timing.
    for (int i = 0; i < 3; ++i) {
        s.world.Step();
        drawing->Draw();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration update{}, draw{}, worst{};
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.world.Step();
        const auto t1 = Clock::now();
        drawing->Draw();
        const auto t2 = Clock::now();
        update += t1 - t0;
        draw += t2 - t1;
        worst = std::max(worst, t2 - t0);
        ++frames;
    }
    const auto ms = [&](Clock::duration d) {
        return frames ? std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(frames) : 0;
    };
    if (!drawing->builder->Warnings().empty())
        state.SkipWithError(("the drawing warned: " + drawing->builder->Warnings()[0]).c_str());
    state.counters["update_ms"] = ms(update);
    state.counters["draw_ms"] = ms(draw);
    state.counters["frame_ms"] = ms(update + draw);
    state.counters["worst_frame_ms"] = std::chrono::duration<double, std::milli>(worst).count();
    state.counters["ratio_to_budget"] = ms(update + draw) / 8.0;
    state.counters["quads"] = static_cast<double>(drawing->list.Quads.size());
    state.counters["texts"] = static_cast<double>(drawing->list.Texts.size());
}
BENCHMARK(BM_HomePage_DrawnFrame)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
