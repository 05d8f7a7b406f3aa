/*
 * Awake binds the two messages, Start spawns the flying body and the muzzle flash through
 * SpawnHere, and Impact, reached directly or by way of OnContact, ends the flight once. Impact
 * works in a fixed order: it spawns the impact copy, detaches the trails and only then destroys
 * the body. hasCollided bars a second run. The handles to the body and impact copies are locked
 * before use, since those objects may be gone by then.
 */
#include "gui/shell/ProjectileEffectScript.h"

#include <cmath>
#include <string>

#include "framework/core/environment/Logs.h"
#include "gui/shell/LayoutFields.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Particles.h"

namespace VarnikScripts::GuiComponent {

using Platform::Quaternion;
using Platform::SceneObject;
using Platform::Vector3;

LayoutKindDef ProjectileEffectScript::LayoutKind() {
    using namespace LayoutFields;
    using C = ProjectileEffectScript;
    return LayoutKindOf<C>("ProjectileEffectScript", {ObjectRef<C>("impactParticle", &C::impactParticle),
                                                       ObjectRef<C>("projectileParticle", &C::projectileParticle),
                                                       ObjectRef<C>("muzzleParticle", &C::muzzleParticle),
                                                       ObjectRefs<C>("trailParticles", &C::trailParticles),
                                                       Vec3<C>("impactNormal", &C::impactNormal),
                                                       Vec3<C>("initialScale", &C::InitialScale),
                                                       Bool<C>("soundEnabled", &C::SoundEnabled),
                                                       Int<C>("orderInLayer", &C::OrderInLayer),
                                                       Bool<C>("hasCollided", &C::hasCollided)});
}

void ProjectileEffectScript::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

namespace {

// The turn that takes the up direction (0, 1, 0) to `to`; none for a zero
// vector, a half turn about z when `to` points down.
Quaternion FromUpTo(Vector3 to) {
    const Vector3 up(0, 1, 0);
    const float length = to.Magnitude();
    // Written as a negated test so that a NaN length, which fails every comparison, leaves here
    // along with zero.
    if (!(length > 0) || !std::isfinite(length)) return Quaternion::Identity();
    const Vector3 n = to / length;
    const float cosine = Vector3::Dot(up, n);
    const Vector3 axis = Vector3::Cross(up, n);
    const float sine = axis.Magnitude();
    // Parallel vectors give no axis, and dividing by a sine near 0 would yield a useless one. The
    // sign of the cosine tells up from down.
    if (sine < 1e-6f) return cosine > 0 ? Quaternion::Identity() : Quaternion::AngleAxis(180.0f, Vector3(0, 0, 1));
    // For `to` = (2, 0, 0), n is (1, 0, 0), the cosine 0, the axis (0, 0, -1) and the sine 1,
    // which gives 90 degrees about -z. The factor turns radians into degrees.
    const float degrees = std::atan2(sine, cosine) * 57.29578f;
    return Quaternion::AngleAxis(degrees, axis / sine);
}

}  // namespace

void ProjectileEffectScript::Awake() {
    // The closures hold a handle, not an owning pointer, so they do not keep the component alive,
    // and a message that comes after it is gone does nothing.
    auto handle = Platform::Handle<ProjectileEffectScript>(Self<ProjectileEffectScript>());
    OnMessage(ImpactMessage, [handle](const Tessil::Value&) {
        if (auto me = handle.Lock()) me->Impact();
    });
    OnMessage(ContactMessage, [handle](const Tessil::Value& other) {
        auto me = handle.Lock();
        if (!me) return;
        auto obj = other.ObjectAs<SceneObject>();
        // A value that carries no scene object arrives as null; OnContact then skips the tag test
        // and still runs the impact.
        me->OnContact(obj.get());
    });
}

std::shared_ptr<SceneObject> ProjectileEffectScript::SpawnHere(const SceneObject& templ, Quaternion rotation) {
    SceneObject& me = *Owner();
    auto copy = GetEngine().Instantiate(templ, nullptr, false);
    copy->SetPosition(me.Position());
    copy->SetRotation(rotation);
    copy->SetParent(&me, true);
    // Follows SetParent, which may work out a new local scale to keep the world place; set
    // earlier, InitialScale could be lost.
    SetParticleScale(*copy);
    ConfigParticle(*copy);
    return copy;
}

void ProjectileEffectScript::Start() {
    if (!Owner()) return;
    if (projectileParticle && projectileParticle->IsAlive())
        _projectileCopy = SpawnHere(*projectileParticle, Owner()->Rotation());
    if (muzzleParticle && muzzleParticle->IsAlive()) {
        auto muzzle = SpawnHere(*muzzleParticle, Owner()->Rotation());
        // Its end is timed at once, so no handle is kept and Impact need not deal with it.
        GetEngine().Destroy(muzzle, MuzzleLife);
    }
}

void ProjectileEffectScript::SetParticleScale(SceneObject& obj) const { obj.SetLocalScale(InitialScale); }

void ProjectileEffectScript::ConfigParticle(SceneObject& obj) const {
    auto config = [this](SceneObject& o) {
        // Sound is only ever turned off here: a source muted in its template stays muted when
        // SoundEnabled is true.
        if (!SoundEnabled)
            if (auto audio = o.GetComponent<Platform::AudioSource>()) audio->Mute = true;
        if (auto particles = o.GetComponent<Platform::ParticleSystem>()) particles->SortingOrder = OrderInLayer;
    };
    config(obj);
    for (const auto& child : obj.Children()) config(*child);
}

void ProjectileEffectScript::OnContact(SceneObject* other) {
    // Tested here as well as in Impact, so that a contact after the impact does not destroy
    // another object.
    if (hasCollided) return;
    if (other && other->Tag() == "Destructible") GetEngine().Destroy(other);
    Impact();
}

void ProjectileEffectScript::Impact() {
    if (hasCollided || !Owner()) return;
    // Set before the work starts, so a call that comes back in from the steps below cannot begin a
    // second impact.
    hasCollided = true;
    Platform::Engine& engine = GetEngine();
    SceneObject& me = *Owner();
    if (impactParticle && impactParticle->IsAlive()) _impactCopy = SpawnHere(*impactParticle, FromUpTo(impactNormal));
    // The trails inside the body are let go to fade out by themselves. A trail
    // the body lacks is skipped, with a word naming where it was looked for.
    auto body = _projectileCopy.Lock();
    for (const auto& trail : trailParticles) {
        if (!trail) continue;
        // Trails are found by name under the body: a body "Bolt" and a trail template "Smoke" give
        // "Bolt/Smoke".
        const std::string path = (body ? body->NameText() : std::string()) + "/" + trail->NameText();
        auto found = me.Find(path);
        if (!found) {
            Tessil::Logs::LogWarning(Tessil::LogMessage("Projectile trail not found : " + path));
            continue;
        }
        // Detached with its world place kept, so the trail stays where it is and is not destroyed
        // with the body.
        found->SetParent(nullptr, true);
        engine.Destroy(found, TrailLife);
    }
    // The loose trails go before the body is destroyed (its destruction would
    // take them along); the engine destroys at the frame's end either way.
    auto systems = me.GetComponentsInChildren<Platform::ParticleSystem>(false);
    // Starts at 1: the first system found is passed over, whatever its name.
    for (size_t i = 1; i < systems.size(); ++i) {
        SceneObject* obj = systems[i]->Owner();
        if (!obj || obj->NameText().find("Trail") == std::string::npos || obj->IsGoingAway()) continue;
        obj->SetParent(nullptr, true);
        engine.Destroy(obj->shared_from_this(), LooseTrailLife);
    }
    if (body) engine.Destroy(body);
    if (auto impact = _impactCopy.Lock()) engine.Destroy(impact, ImpactLife);
}

}  // namespace VarnikScripts::GuiComponent
