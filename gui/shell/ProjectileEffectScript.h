#pragma once
// The particles of a projectile template: when the projectile starts it makes
// the flying body (and a short launch flash) under itself; on impact it swaps
// the body for the impact effect and lets the trails fade out on their own.
// The flight code ends it with the message "Impact"; a contact ends it too,
// through the message "OnCollisionEnter" carrying the other object (the
// engine has no physics of its own).
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {

class ProjectileEffectScript final : public Platform::Component {
    TESSIL_CLASS(ProjectileEffectScript, Platform::Component)
    ProjectileEffectScript() = default;
    // A copy keeps the templates and settings, not the particles made by the original.
    ProjectileEffectScript(const ProjectileEffectScript& other)
        : Platform::Component(other),
          impactParticle(other.impactParticle),
          projectileParticle(other.projectileParticle),
          muzzleParticle(other.muzzleParticle),
          trailParticles(other.trailParticles),
          impactNormal(other.impactNormal),
          InitialScale(other.InitialScale),
          SoundEnabled(other.SoundEnabled),
          OrderInLayer(other.OrderInLayer),
          hasCollided(other.hasCollided) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    static constexpr const char* ImpactMessage = "Impact";
    static constexpr const char* ContactMessage = "OnCollisionEnter";
    static constexpr float MuzzleLife = 1.5f;
    static constexpr float TrailLife = 3.0f;
    static constexpr float LooseTrailLife = 2.0f;
    static constexpr float ImpactLife = 5.0f;

    // Templates.
    std::shared_ptr<Platform::SceneObject> impactParticle;
    std::shared_ptr<Platform::SceneObject> projectileParticle;
    std::shared_ptr<Platform::SceneObject> muzzleParticle;
    std::vector<std::shared_ptr<Platform::SceneObject>> trailParticles;
    Platform::Vector3 impactNormal;
    Platform::Vector3 InitialScale = Platform::Vector3(1, 1, 1);
    bool SoundEnabled = true;
    int32_t OrderInLayer = 0;
    bool hasCollided = false;

    // The copies made from the templates (empty before they are made or once gone).
    Platform::Handle<Platform::SceneObject> ProjectileCopy() const { return _projectileCopy; }
    Platform::Handle<Platform::SceneObject> ImpactCopy() const { return _impactCopy; }

    void Awake() override;
    void Start() override;

    void SetParticleScale(Platform::SceneObject& obj) const;
    void ConfigParticle(Platform::SceneObject& obj) const;
    // A contact with `other`: a "Destructible" one is destroyed, then the impact.
    void OnContact(Platform::SceneObject* other);
    // Once: the impact effect replaces the body; trails are let go.
    void Impact();

private:
    // A copy of `templ` at this object's place, under it, keeping its world place.
    std::shared_ptr<Platform::SceneObject> SpawnHere(const Platform::SceneObject& templ, Platform::Quaternion rotation);

    Platform::Handle<Platform::SceneObject> _projectileCopy;
    Platform::Handle<Platform::SceneObject> _impactCopy;
};

}  // namespace VarnikScripts::GuiComponent
