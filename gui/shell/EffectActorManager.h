#pragma once
// The effect-actor player of the game scene: turns the data key of an effect
// actor into copies of a particle template found by name in the scene's
// template libraries. It offers itself to the global mapper under its own
// class and under Views::IEffectActorManager, so the scene's views reach it.
//
// Sound: only the first copy of a template made in one frame of game time
// keeps its audio; later ones of that frame (other copies of the batch, other
// batches, other projectiles) are muted, so a burst of copies plays the
// sound once. Copies spaced by a delay are timed in real time, so a batch
// runs out while the game's time scale is 0 (and, the game time standing
// still, all but its first copy are muted).
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/Libraries.h"
#include "gui/shell/ShellNamespace.h"
#include "model/definitions/EffectActorInfo.h"

namespace VarnikScripts::GuiComponent {

class EffectActorManager final : public Tessil::LudraDez::DezBehaviour, public Varnik::Views::IEffectActorManager {
    TESSIL_CLASS(EffectActorManager, Tessil::LudraDez::DezBehaviour)
    EffectActorManager() = default;
    // A copy builds its own dictionary and keeps its own times.
    EffectActorManager(const EffectActorManager& other)
        : DezBehaviour(other), Varnik::Views::IEffectActorManager(other), TemplateLibraries(other.TemplateLibraries) {}

    // A batch makes at most this many copies, whatever the data says.
    static constexpr int32_t MaxCount = 1000;

    // Where the templates come from, in order (a later name replaces an earlier).
    std::vector<std::shared_ptr<Varnik::Views::TemplateLibraryComponent>> TemplateLibraries;

    void Awake() override;
    void OnDestroy() override;

    // The template of that name, or none. The dictionary is built on first use
    // and kept: templates added to the libraries later are not seen.
    std::shared_ptr<Platform::SceneObject> GetTemplate(const std::string& name);

    void StartBatch(Platform::SceneObject* parent, const std::string& actorKey, Platform::Vector3 position, float scale,
                    bool global) override;
    std::shared_ptr<Platform::SceneObject> StartAsObject(const std::string& actorKey) override;
    std::shared_ptr<Platform::SceneObject> StartAsProjectile(const std::string& actorKey, bool soundEnabled) override;

    // The game time of each template's last spawn (one entry per name).
    const std::unordered_map<std::string, float>& LastCreationTimes() const noexcept { return _lastCreationTimes; }

private:
    // An emitter's numbers after the data's bad values are made safe.
    struct Emitter {
        float LifeSpan = 0, DelayTimeSpan = 0, Scale = 0, AreaRange = 0;
        int32_t Count = 0;
    };
    Emitter Sanitize(const std::string& actorKey, const Varnik::Model::EffectEmitterInfo& main);
    // Whether `name` already spawned at this frame's game time; records it otherwise.
    bool IsRepeat(const std::string& name);
    void SpawnCopy(const Platform::Handle<Platform::SceneObject>& parent,
                   const std::shared_ptr<Platform::SceneObject>& templ, int32_t orderInLayer, float areaRange,
                   float lifeSpan, Platform::Vector3 position, float scale, bool global,
                   std::optional<bool> knownRepeat);
    // The definition and its template for an object or a projectile; none
    // (with the logged reason) when any check fails.
    std::shared_ptr<Platform::SceneObject> CheckedTemplate(const std::string& actorKey,
                                                           std::shared_ptr<Varnik::Model::EffectActorInfo>& info);
    // A copy of the actor's main template at local position zero; none (and
    // the error logged) when the copy fails.
    std::shared_ptr<Platform::SceneObject> CopyOfMain(const Platform::SceneObject& templ,
                                                      const Varnik::Model::EffectActorInfo& info);
    // A copy of `templ` under `parent`; a muted one is muted before it wakes.
    std::shared_ptr<Platform::SceneObject> MakeCopy(Platform::SceneObject& templ, Platform::SceneObject* parent,
                                                    bool muted);

    std::optional<std::unordered_map<std::string, std::shared_ptr<Platform::SceneObject>>> _dic;
    std::unordered_map<std::string, float> _lastCreationTimes;
    std::set<std::string> _warned;
};

// Sets the sorting order of every particle renderer of `obj` and its hierarchy.
void SetParticleSortingOrder(Platform::SceneObject& obj, int32_t order);
// Mutes the audio source of `obj` and of each of its direct children.
void MuteWithDirectChildren(Platform::SceneObject& obj);

}  // namespace VarnikScripts::GuiComponent
