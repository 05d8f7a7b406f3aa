#pragma once
// Put on every projectile the effect-actor player spawns: who spawned it and
// from which definition, and the definition's drawing order once it starts.
#include <memory>

#include "gui/shell/ShellNamespace.h"
#include "model/definitions/EffectActorInfo.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {

class EffectActorManager;

class EffectActorProjectile final : public Platform::Component {
    TESSIL_CLASS(EffectActorProjectile, Platform::Component)
    EffectActorProjectile() = default;

    Platform::Handle<EffectActorManager> Manager;
    std::shared_ptr<Varnik::Model::EffectActorInfo> Info;

    // An order above 0 goes to every particle renderer of the object's hierarchy.
    void Start() override;
};

}  // namespace VarnikScripts::GuiComponent
