// A frame of the main UI as the window draws it: the header (level,
// vitality, gold and diamonds), the navigation bar and the home page of a
// base like the local server's new player's (two stoves, one cooking, two
// stored hotpots, the cats, three battle notices), in the screen kit's
// logged-in world. Each frame is the program's step of the scene, then its
// draw list, the software renderer's drawing into memory and the picture read
// back, as the offscreen window's frame. Counters: the average and the worst
// frame in the process's CPU time (the renderer's threads included) and in
// wall time, and "ratio_to_budget", the average CPU frame over 8 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "bench/FrameTimes.h"
#include "client/ClientGameDataCache.h"
#include "client/ServerDateTime.h"
#include "gui/home/tests/HomePlayers.h"
#include "gui/shell/DoorComponent.h"
#include "model/battle/BattleConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;

constexpr int FramesPerRun = 600;

// The main UI entered as after the boot, its doors open on home.
struct MainUi {
    Varnik::App::Testing::LoggedInWorld world;
    std::unique_ptr<Varnik::App::Testing::Screenshot> shot;
    std::string error;

    MainUi() {
        world.withData = true;
        world.withSupport = true;
        auto player = HomeTest::NewPlayer();
        player->CookingSlots.at(0)->State = CookingSlotStates::HasHotPot;
        player->CookingSlots.at(0)->Hotpot = String("Hotpot.Card");
        world.LogIn(player);
        auto cache = world.Cache();
        if (!cache) {
            error = "no login";
            return;
        }
        cache->Data()->CookingSlots.at(0)->FinishTime =
            cache->ServerTime()->ServerNow() + Tessil::TimeSpan::FromSeconds(1200);
        cache->GetBattleNotifyItemsList() = {HomeTest::Notice("Rival", true), HomeTest::Notice("Bandit", false),
                                              HomeTest::Notice("Pirate", true)};
        world.engine->Scenes().LoadScene("MainUI");
        world.Step(3);
        world.LoadContent();
        if (!world.data || !BattleConfig::Default()) {
            error = "no content";
            return;
        }
        world.data->BuildDataCache();
        BattleConfig::Default()->CreateCache();
        auto doorsObj = world.engine->Find("MainUI/Canvas/SceneDoors/Doors");
        auto doors = doorsObj ? doorsObj->GetComponent<VarnikScripts::GuiComponent::DoorComponent>() : nullptr;
        if (!doors) {
            error = "no doors";
            return;
        }
        doors->OpenDoor({});
        for (int i = 0; i < 600 && doors->IsMoving(); ++i) world.Step();
        world.RunFor(2.0);
        if (!world.engine->Find("MainUI/Canvas/Pages/Strip/HomePage/Home")) {
            error = "no home page";
            return;
        }
        shot = std::make_unique<Varnik::App::Testing::Screenshot>(*world.engine, world.art, world.options.ScreenWidth,
                                                                  world.options.ScreenHeight);
        if (!shot->Ready()) error = shot->Error();
    }
    ~MainUi() {
        shot.reset();
        Varnik::Client::Rexes::ResetForTests();
    }
};

void BM_MainUiWindowFrame(benchmark::State& state) {
    // Kept to the process's end: the world's servers are not torn down after main.
    static MainUi* ui = new MainUi;
    if (!ui->error.empty()) {
        state.SkipWithError(("the main UI does not show: " + ui->error).c_str());
        return;
    }
    VarnikBench::FrameTimes times;
    for (auto _ : state) {
        double wallRun = 0;
        for (int i = 0; i < FramesPerRun; ++i) {
            times.Time([&] {
                ui->world.Step();
                ui->shot->Draw();
                return true;
            });
            times.Count();
            wallRun += times.LastWall();
        }
        state.SetIterationTime(wallRun);
    }
    if (!ui->shot->Warnings().empty()) state.SkipWithError(("the drawing warned: " + ui->shot->Warnings()[0]).c_str());
    state.counters["frames"] = static_cast<double>(times.Frames());
    times.Report(state);
}
BENCHMARK(BM_MainUiWindowFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
