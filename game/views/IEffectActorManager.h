#pragma once
// The effect-actor player: turns the data key of an effect actor (for example
// "EffectActor.BossHit") into scene objects. The GUI shell's player offers
// itself to the global mapper under this interface; callers fetch it there at
// each use, so an effect started after a scene change finds the new player.
#include <memory>
#include <string>

#include "platform/engine/SceneObject.h"

namespace Varnik::Views {

class IEffectActorManager {
public:
    virtual ~IEffectActorManager() = default;

    // Plays the actor's copies under `parent` at `position` (world when
    // `global`, else local to the parent) with `scale`; an absent parent is an
    // argument-null error.
    virtual void StartBatch(Platform::SceneObject* parent, const std::string& actorKey, Platform::Vector3 position,
                            float scale, bool global) = 0;
    // One object of the actor's main effect at local position zero, or none.
    virtual std::shared_ptr<Platform::SceneObject> StartAsObject(const std::string& actorKey) = 0;
    // A projectile of the actor's main effect, or none (an empty or unknown
    // key, no main part or template, a failed copy). Its flight ends by
    // sending it the message "Impact".
    virtual std::shared_ptr<Platform::SceneObject> StartAsProjectile(const std::string& actorKey,
                                                                     bool soundEnabled) = 0;

    // The player offered to the global mapper, or none.
    static std::shared_ptr<IEffectActorManager> Global();
};

}  // namespace Varnik::Views
