// The effect-actor player's batches against plain instantiation: 200 batches
// of five copies in one frame (1,000 copies, all but the first muted as
// repeats) and the same 1,000 copies of the template made directly under the
// same parent, in the same run. "ratio_to_direct" is the player's best time
// over the direct one's (the aim is at most 1.3).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Environment.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/Libraries.h"
#include "gui/shell/EffectActorManager.h"
#include "model/definitions/EffectActorInfo.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Particles.h"

namespace {

using Platform::SceneObject;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::shared_ptr<SceneObject> Template(Platform::Engine& engine) {
    auto templ = engine.CreateDetachedObject("fx_hit");
    templ->AddComponent<Platform::ParticleSystem>();
    templ->AddComponent<Platform::AudioSource>()->Clip = std::make_shared<Platform::AudioClip>("hit", 0.5f);
    auto glow = engine.CreateDetachedObject("Glow");
    glow->AddComponent<Platform::ParticleSystem>();
    glow->SetParent(templ.get(), false);
    return templ;
}

void Define() {
    auto main = std::make_shared<Varnik::Model::EffectEmitterInfo>();
    main->Effect = Tessil::String("fx_hit");
    main->Count = 5;
    main->Scale = 1;
    auto info = std::make_shared<Varnik::Model::EffectActorInfo>();
    info->Main = main;
    info->OrderInLayer = 4;
    auto collection = std::make_shared<Tessil::DataCollection>();
    auto row = std::make_shared<Tessil::DataObject>(Tessil::String("EffectActor.Hit"));
    row->Add(info);
    collection->AddDataObject(row);
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

void BM_BatchesAgainstDirectCopies(benchmark::State& state) {
    Tessil::DataStorage::ResetForTests();
    Define();
    Platform::Engine engine;
    auto library = engine.CreateObject("Library")->AddComponent<Varnik::Views::TemplateLibraryComponent>();
    auto templ = Template(engine);
    library->TemplateLibrary = {templ};
    auto player = engine.CreateObject("Player")->AddComponent<VarnikScripts::GuiComponent::EffectActorManager>();
    player->TemplateLibraries = {library};
    engine.Step(0.02f);
    double bestPlayer = 1e9, bestDirect = 1e9;
    // Each round makes both sets, alternating which goes first, so that
    // neither always finds the heap as the other left it.
    bool playerFirst = true;
    for (auto _ : state) {
        auto viaPlayer = [&] {
            auto parent = engine.CreateObject("Board");
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 200; ++i)
                player->StartBatch(parent.get(), "EffectActor.Hit", Platform::Vector3(1, 1, 0), 1.0f, false);
            bestPlayer = std::min(bestPlayer, Seconds(std::chrono::steady_clock::now() - start));
            return parent;
        };
        auto direct = [&] {
            auto parent = engine.CreateObject("Board");
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 1000; ++i) {
                auto copy = engine.Instantiate(*templ, parent.get(), false);
                copy->SetLocalPosition(Platform::Vector3(1, 1, 0));
                copy->SetLocalScale(Platform::Vector3(1, 1, 1));
            }
            bestDirect = std::min(bestDirect, Seconds(std::chrono::steady_clock::now() - start));
            return parent;
        };
        // Each set is destroyed before the other is made.
        auto clear = [&](const std::shared_ptr<SceneObject>& parent) {
            state.PauseTiming();
            engine.Destroy(parent);
            engine.Step(0.02f);
            engine.Audio().ClearEvents();
            state.ResumeTiming();
        };
        clear(playerFirst ? viaPlayer() : direct());
        clear(playerFirst ? direct() : viaPlayer());
        playerFirst = !playerFirst;
    }
    state.counters["player_ms"] = bestPlayer * 1e3;
    state.counters["direct_ms"] = bestDirect * 1e3;
    state.counters["ratio_to_direct"] = bestPlayer / bestDirect;
    Tessil::DataStorage::ResetForTests();
}
BENCHMARK(BM_BatchesAgainstDirectCopies)->Unit(benchmark::kMillisecond);

}  // namespace
