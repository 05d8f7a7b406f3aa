#pragma once
// A small headless world for the effect tests: an engine and a log collector
// on a host (a fresh data storage and global mapper), and helpers that make templates
// and effect actor definitions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Host.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/reactive/DezMapper.h"
#include "model/definitions/EffectActorInfo.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Particles.h"

namespace EffectTest {

inline constexpr float Frame = 0.02f;

// A template named `name` with an audio source and a particle system, and a
// child "Glow" with both too.
inline std::shared_ptr<Platform::SceneObject> SoundingTemplate(Platform::Engine& engine, const std::string& name) {
    auto templ = engine.CreateDetachedObject(name);
    auto audio = templ->AddComponent<Platform::AudioSource>();
    audio->Clip = std::make_shared<Platform::AudioClip>(name + "_sound", 1.0f);
    templ->AddComponent<Platform::ParticleSystem>()->SortingOrder = 3;
    auto glow = engine.CreateDetachedObject("Glow");
    glow->AddComponent<Platform::AudioSource>()->Clip = std::make_shared<Platform::AudioClip>("glow_sound", 1.0f);
    glow->AddComponent<Platform::ParticleSystem>()->SortingOrder = 3;
    glow->SetParent(templ.get(), false);
    return templ;
}

inline std::shared_ptr<Varnik::Model::EffectEmitterInfo> Emitter(const std::string& effect, int32_t count,
                                                                 float delay = 0, float scale = 1,
                                                                 float lifeSpan = 0, float areaRange = 0) {
    auto e = std::make_shared<Varnik::Model::EffectEmitterInfo>();
    e->Effect = Tessil::String(effect);
    e->Count = count;
    e->DelayTimeSpan = delay;
    e->Scale = scale;
    e->LifeSpan = lifeSpan;
    e->AreaRange = areaRange;
    return e;
}

inline std::shared_ptr<Varnik::Model::EffectActorInfo> Actor(std::shared_ptr<Varnik::Model::EffectEmitterInfo> main,
                                                             int32_t order = 0, bool sound = true) {
    auto info = std::make_shared<Varnik::Model::EffectActorInfo>();
    info->Main = std::move(main);
    info->OrderInLayer = order;
    info->SoundEnabled = sound;
    return info;
}

// Files each record under its key.
inline void Define(const std::vector<std::pair<std::string, std::shared_ptr<Tessil::Object>>>& rows) {
    auto collection = std::make_shared<Tessil::DataCollection>();
    for (const auto& [key, record] : rows) {
        auto data = std::make_shared<Tessil::DataObject>(Tessil::String(key));
        data->Add(record);
        collection->AddDataObject(data);
    }
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

// The world stands on a host: the registries start and end as in a new
// process, with the device installed.
class World : public ::testing::Test {
protected:

    // The audio events of clip `clip` that were audible, and all of them.
    int32_t Audible(const std::string& clip) {
        int32_t n = 0;
        for (const auto& e : engine.Audio().Events())
            if (e.Clip == clip && e.Action == Platform::AudioAction::Play && e.Volume > 0) ++n;
        return n;
    }
    int32_t Played(const std::string& clip) {
        int32_t n = 0;
        for (const auto& e : engine.Audio().Events())
            if (e.Clip == clip && e.Action == Platform::AudioAction::Play) ++n;
        return n;
    }

    std::shared_ptr<Tessil::Testing::CollectingDevice> device = std::make_shared<Tessil::Testing::CollectingDevice>();
    Varnik::App::Host host{{device, nullptr}};
    Platform::Engine engine;
};

}  // namespace EffectTest
