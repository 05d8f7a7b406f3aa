/*
 * Turns an effect actor's key into copies of a particle template. StartBatch looks up the
 * definition and template, cleans the numbers with Sanitize and makes each copy through SpawnCopy,
 * at once or by delayed calls. StartAsObject and StartAsProjectile share CheckedTemplate and
 * CopyOfMain and return a single copy to the caller. Batches and projectiles share
 * _lastCreationTimes, which decides which copy keeps its sound. IsRepeat records the time as it
 * answers, so a second question for the same spawn in the same frame would get true.
 */
#include "gui/shell/EffectActorManager.h"

#include <cmath>
#include <exception>

#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Logs.h"
#include "gui/shell/EffectActorProjectile.h"
#include "gui/shell/ProjectileEffectScript.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Particles.h"

namespace VarnikScripts::GuiComponent {

using Platform::SceneObject;
using Varnik::Model::EffectActorInfo;
using Varnik::Model::EffectEmitterInfo;

namespace {

void LogError(const std::string& text) { Tessil::Logs::LogError(Tessil::LogMessage(text)); }

std::shared_ptr<EffectActorInfo> FindDefinition(const std::string& actorKey) {
    return Tessil::DataStorage::GetObject<EffectActorInfo>(Tessil::String(actorKey));
}

}  // namespace

// The value replaces each system's own order and is not added to it, so systems that the template
// layered by different orders all end up on the same one.
void SetParticleSortingOrder(SceneObject& obj, int32_t order) {
    // A walk of its own: no list is made for a copy of every batch.
    for (const auto& c : obj.Components())
        if (c->IsAlive())
            if (auto* particles = dynamic_cast<Platform::ParticleSystem*>(c.get())) particles->SortingOrder = order;
    for (const auto& child : obj.Children()) SetParticleSortingOrder(*child, order);
}

void MuteWithDirectChildren(SceneObject& obj) {
    if (auto audio = obj.GetComponent<Platform::AudioSource>()) audio->Mute = true;
    for (const auto& child : obj.Children())
        if (auto audio = child->GetComponent<Platform::AudioSource>()) audio->Mute = true;
}

void EffectActorManager::Awake() {
    DezBehaviour::Awake();
    auto self = Self<EffectActorManager>();
    if (self) Provide<Varnik::Views::IEffectActorManager>(self);
}

void EffectActorManager::OnDestroy() {
    DezBehaviour::OnDestroy();
}

std::shared_ptr<SceneObject> EffectActorManager::GetTemplate(const std::string& name) {
    // The optional tells "not built yet" from "built but empty", so empty libraries are not walked
    // again on each call.
    if (!_dic) {
        _dic.emplace();
        for (const auto& library : TemplateLibraries) {
            if (!library) continue;
            for (auto& templ : library->Templates()) (*_dic)[templ->NameText()] = std::move(templ);
        }
    }
    auto it = _dic->find(name);
    // The dictionary keeps entries for templates destroyed since it was built; those count as not
    // found.
    if (it == _dic->end() || !it->second->IsAlive()) return nullptr;
    return it->second;
}

// For one name, a call at time 2.0 gives false, another at 2.0 gives true, and one at 2.5 gives
// false and stores 2.5. Exact comparison of floats works because an equal time is the same stored
// value, not a recomputed one.
bool EffectActorManager::IsRepeat(const std::string& name) {
    const float now = GetEngine().Time();
    auto [it, added] = _lastCreationTimes.try_emplace(name, now);
    if (added) return false;
    if (it->second == now) return true;
    it->second = now;
    return false;
}

EffectActorManager::Emitter EffectActorManager::Sanitize(const std::string& actorKey, const EffectEmitterInfo& main) {
    // The data bundle comes from outside: values that are no number, or an
    // endless one, count as 0, and a huge count is cut, each said once per key.
    std::string bad;
    // Collects the names of the bad fields for one joint warning: a LifeSpan that is no number and
    // an endless Scale both become 0 and are listed as "LifeSpan, Scale".
    auto finite = [&](float value, const char* field) {
        if (std::isfinite(value)) return value;
        bad += bad.empty() ? field : std::string(", ") + field;
        return 0.0f;
    };
    Emitter e;
    e.LifeSpan = finite(main.LifeSpan, "LifeSpan");
    e.DelayTimeSpan = finite(main.DelayTimeSpan, "DelayTimeSpan");
    e.Scale = finite(main.Scale, "Scale");
    e.AreaRange = finite(main.AreaRange, "AreaRange");
    e.Count = main.Count;
    // Only the upper end is cut: 5000 becomes 1000, while a zero or negative count passes through
    // and the callers' loops then make no copies.
    if (e.Count > MaxCount) {
        e.Count = MaxCount;
        // The prefixes "Count|" and "Value|" keep the two warnings of one key apart, so the first
        // does not silence the second.
        if (_warned.insert("Count|" + actorKey).second)
            Tessil::Logs::LogWarning(Tessil::LogMessage("Effect actor count " + std::to_string(main.Count) +
                                                        " cut to " + std::to_string(MaxCount) + " : " + actorKey));
    }
    if (!bad.empty() && _warned.insert("Value|" + actorKey).second)
        Tessil::Logs::LogWarning(Tessil::LogMessage("Effect actor value counted as 0 (" + bad + ") : " + actorKey));
    return e;
}

std::shared_ptr<SceneObject> EffectActorManager::MakeCopy(SceneObject& templ, SceneObject* parent, bool muted) {
    Platform::Engine& engine = GetEngine();
    if (!muted || !templ.ActiveSelf()) return engine.Instantiate(templ, parent, false);
    // A copy plays its sound when it wakes: a muted one is made asleep, from
    // the template turned off for the moment, and woken once muted.
    struct Asleep {
        SceneObject& Template;
        ~Asleep() { Template.SetActive(true); }
    } asleep{templ};
    // The guard above already exists here, so the template is turned on again even if Instantiate
    // throws. Otherwise later copies would be made from a template that is off.
    templ.SetActive(false);
    auto copy = engine.Instantiate(templ, parent, false);
    MuteWithDirectChildren(*copy);
    copy->SetActive(true);
    return copy;
}

void EffectActorManager::StartBatch(SceneObject* parent, const std::string& actorKey, Platform::Vector3 position,
                                    float scale, bool global) {
    // A null parent is thrown back at the caller, whereas an unknown key or a missing template is
    // only logged.
    if (!parent) throw Tessil::ArgumentNullException("parent");
    if (actorKey.empty()) LogError("Effect actor key is empty.");
    auto info = FindDefinition(actorKey);
    if (!info) {
        LogError("Effect actor key not found : " + actorKey);
        return;
    }
    const auto& main = info->Main;
    // A definition without a main part or effect name ends quietly here; CheckedTemplate logs the
    // same case as an error.
    if (!main || main->Effect.IsNullOrEmpty()) return;
    const std::string effect = main->Effect.str();
    auto templ = GetTemplate(effect);
    if (!templ) {
        LogError("CreationEffect not found : " + effect);
        return;
    }
    const Emitter e = Sanitize(actorKey, *main);
    // The caller's scale and the data's multiply: 2 and 0.5 give copies of scale 1.
    const float copyScale = scale * e.Scale;
    const int32_t order = info->OrderInLayer;
    const Platform::Handle<SceneObject> where(parent->shared_from_this());
    if (e.DelayTimeSpan <= 0) {
        // Checked before IsRepeat, so a batch that makes nothing does not record a spawn time and
        // mute a real copy made in the same frame.
        if (e.Count <= 0) return;
        // One moment of game time: every copy after the first is a repeat.
        bool repeat = IsRepeat(templ->NameText());
        // For a count of 3 and a template not yet spawned in this frame, repeat runs false, true,
        // true: one copy with sound and two muted.
        for (int32_t i = 0; i < e.Count; ++i, repeat = true)
            SpawnCopy(where, templ, order, e.AreaRange, e.LifeSpan, position, copyScale, global, repeat);
        return;
    }
    Platform::Engine& engine = GetEngine();
    // The delayed function uses a bare this, so a handle to this component is passed along with
    // each call.
    const Platform::Handle<Platform::EngineObject> me(Self<Platform::Component>());
    for (int32_t i = 0; i < e.Count; ++i) {
        // Copy 0 is a delayed call of delay 0 like the others.
        const float delay = static_cast<float>(i) * e.DelayTimeSpan;
        engine.DelayedCall(
            delay,
            [this, where, templ, order, e, position, copyScale, global] {
                SpawnCopy(where, templ, order, e.AreaRange, e.LifeSpan, position, copyScale, global, std::nullopt);
            },
            Platform::TimeKind::Unscaled, me);
    }
}

void EffectActorManager::SpawnCopy(const Platform::Handle<SceneObject>& parent,
                                   const std::shared_ptr<SceneObject>& templ, int32_t orderInLayer, float areaRange,
                                   float lifeSpan, Platform::Vector3 position, float scale, bool global,
                                   std::optional<bool> knownRepeat) {
    // A parent gone before a delayed copy's time takes its copies with it.
    auto under = parent.Lock();
    if (!under || under->IsGoingAway() || !templ->IsAlive()) return;
    // Asked only after the checks above, so a copy that is not made leaves no spawn time behind.
    const bool repeat = knownRepeat ? *knownRepeat : IsRepeat(templ->NameText());
    std::shared_ptr<SceneObject> copy = MakeCopy(*templ, under.get(), repeat);
    if (copy->NameText() != templ->NameText()) copy->SetName(templ->GetName());
    // An order of 0 or below leaves the template's own sorting orders in place.
    if (orderInLayer > 0) SetParticleSortingOrder(*copy, orderInLayer);
    // Each copy draws its own offset within a square, not a circle: a range of 2 around (10, 5)
    // gives x from 8 to 12 and y from 3 to 7, with z unchanged.
    if (areaRange > 0) {
        Platform::VisualRandom& random = GetEngine().Random();
        const float r1 = random.Range(-areaRange, areaRange);
        const float r2 = random.Range(-areaRange, areaRange);
        position = position + Platform::Vector3(r1, r2, 0);
    }
    if (global)
        copy->SetPosition(position);
    else
        copy->SetLocalPosition(position);
    copy->SetLocalScale(Platform::Vector3(scale, scale, scale));
    // With a life span of 0, which includes a bad value counted as 0, no removal is scheduled
    // here.
    if (lifeSpan > 0) GetEngine().Destroy(copy, lifeSpan);
}

std::shared_ptr<SceneObject> EffectActorManager::CheckedTemplate(const std::string& actorKey,
                                                                 std::shared_ptr<EffectActorInfo>& info) {
    // An empty key gives none without a log line. Callers test the returned template before they
    // use info, which may be null or half checked when none is returned.
    if (actorKey.empty()) return nullptr;
    info = FindDefinition(actorKey);
    if (!info) {
        LogError("Effect actor key not found : " + actorKey);
        return nullptr;
    }
    if (!info->Main) {
        LogError("Effect actor main part not found : " + actorKey);
        return nullptr;
    }
    if (info->Main->Effect.IsNullOrEmpty()) {
        LogError("Effect actor projectile is empty : " + actorKey);
        return nullptr;
    }
    auto templ = GetTemplate(info->Main->Effect.str());
    if (!templ) LogError("Projectile not found : " + info->Main->Effect.str());
    return templ;
}

std::shared_ptr<SceneObject> EffectActorManager::CopyOfMain(const SceneObject& templ, const EffectActorInfo& info) {
    std::shared_ptr<SceneObject> copy;
    // An exception from the engine is treated like a missing copy: it is logged below and the
    // caller gets none.
    try {
        copy = GetEngine().Instantiate(templ, nullptr, false);
    } catch (const std::exception&) {
    }
    if (!copy) {
        LogError("Projectile Instantiate failed : " + info.Main->Effect.str());
        return nullptr;
    }
    copy->SetLocalPosition(Platform::Vector3(0, 0, 0));
    return copy;
}

// Does not ask IsRepeat, so such an object is neither muted nor a reason to mute others. Only the
// data's scale is applied; placing and removing the copy is left to the caller.
std::shared_ptr<SceneObject> EffectActorManager::StartAsObject(const std::string& actorKey) {
    std::shared_ptr<EffectActorInfo> info;
    auto templ = CheckedTemplate(actorKey, info);
    if (!templ) return nullptr;
    const float scale = Sanitize(actorKey, *info->Main).Scale;
    auto copy = CopyOfMain(*templ, *info);
    if (!copy) return nullptr;
    copy->SetLocalScale(Platform::Vector3(scale, scale, scale));
    return copy;
}

std::shared_ptr<SceneObject> EffectActorManager::StartAsProjectile(const std::string& actorKey, bool soundEnabled) {
    std::shared_ptr<EffectActorInfo> info;
    auto templ = CheckedTemplate(actorKey, info);
    if (!templ) return nullptr;
    const float scale = Sanitize(actorKey, *info->Main).Scale;
    // IsRepeat stands first on purpose of order: the spawn time is recorded even when the caller
    // wants no sound, which the short-circuit would skip the other way round.
    const bool sound = !IsRepeat(templ->NameText()) && soundEnabled;
    auto copy = CopyOfMain(*templ, *info);
    if (!copy) return nullptr;
    auto projectile = copy->GetOrAddComponent<EffectActorProjectile>();
    projectile->Manager = Platform::Handle<EffectActorManager>(Self<EffectActorManager>());
    // EffectActorProjectile::Start takes the drawing order from here and does nothing without it,
    // so it must be set before the component starts.
    projectile->Info = info;
    // The scale is handed to the script and not set on the copy here. Sound needs three yeses:
    // first spawn of this frame, the caller's flag and the definition's flag.
    if (auto script = copy->GetComponent<ProjectileEffectScript>()) {
        script->InitialScale = Platform::Vector3(scale, scale, scale);
        script->SoundEnabled = sound && info->SoundEnabled;
        script->OrderInLayer = info->OrderInLayer;
    }
    return copy;
}

}  // namespace VarnikScripts::GuiComponent
