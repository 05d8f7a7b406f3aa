#include "gui/shell/EffectTemplates.h"

#include "gui/shell/PEDestoryTimed.h"
#include "gui/shell/Projectile.h"
#include "gui/shell/ProjectileEffectScript.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Particles.h"

namespace VarnikScripts::GuiComponent {

using Platform::SceneObject;

const std::vector<EffectTemplateEntry>& EffectTemplateTable() {
    static const std::vector<EffectTemplateEntry> table = {
        {"fx_paw", false},
        {"fx_shield", false},
        {"fx_blast_line", false},
        {"fx_blast_cross", false},
        {"fx_boss_hit", false},
        {"fx_tower_hit", false},
        {"fx_placement_dust", false},
        {"fx_card_ready_green", false},
        {"fx_card_ready_blue", false},
        {"fx_buff_aura", false},
        {"fx_buff_destroyed", false},
        {"fx_blast_rainbow", false},
        {"fx_show_rainbow", false},
        {"fx_combine_rainbow", false},
        {"fx_combine_dish_line", false},
        {"fx_combine_dish_cross", false},
        {"fx_garbage_hit", false},
        {"fx_card_ready_pink", false},
        {"fx_card_ready_yellow", false},
        {"fx_stick_touch", false},
        {"fx_fill_energy", true},
        {"fx_dish_bonus_line", true},
        {"fx_dish_bonus_cross", true},
    };
    return table;
}

namespace {

// A burst of particles with a sound of the effect's own name.
std::shared_ptr<SceneObject> Burst(Platform::Engine& engine, const std::string& name, bool timed) {
    auto obj = engine.CreateDetachedObject(name);
    auto particles = obj->AddComponent<Platform::ParticleSystem>();
    particles->Loop = false;
    particles->Duration = 0.3f;
    particles->EmissionRate = 40.0f;
    particles->StartLifetime = 0.4f;
    auto audio = obj->AddComponent<Platform::AudioSource>();
    audio->Clip = std::make_shared<Platform::AudioClip>(name, 0.5f);
    if (timed) obj->AddComponent<PEDestoryTimed>();
    return obj;
}

std::shared_ptr<SceneObject> Flying(Platform::Engine& engine, const std::string& name) {
    auto obj = engine.CreateDetachedObject(name);
    obj->AddComponent<Projectile>();
    auto script = obj->AddComponent<ProjectileEffectScript>();
    script->projectileParticle = Burst(engine, name + "_body", false);
    script->projectileParticle->GetComponent<Platform::ParticleSystem>()->Loop = true;
    auto trail = engine.CreateDetachedObject(name + "_Trail");
    trail->AddComponent<Platform::ParticleSystem>();
    trail->SetParent(script->projectileParticle.get(), false);
    script->trailParticles = {trail};
    script->impactParticle = Burst(engine, name + "_impact", true);
    script->impactNormal = Platform::Vector3(0, 0, -1);
    return obj;
}

}  // namespace

std::vector<std::shared_ptr<SceneObject>> BuildEffectTemplates(Platform::Engine& engine) {
    std::vector<std::shared_ptr<SceneObject>> out;
    for (const auto& entry : EffectTemplateTable())
        out.push_back(entry.Projectile ? Flying(engine, entry.Name) : Burst(engine, entry.Name, true));
    return out;
}

}  // namespace VarnikScripts::GuiComponent
