#pragma once
// Visual effects as data: an effect actor names the template its main emitter
// plays, with copies, spacing, scale, scatter, life span, drawing order and
// sound; the client effect configuration holds the keys of the effects the
// board shows for its per-step abilities, shields and wraps.
#include <memory>

#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// LifeSpan and DelayTimeSpan are seconds; Count copies of a batch start
// DelayTimeSpan apart, each scattered by up to AreaRange on x and y.
#define VARNIK_FIELDS_EffectEmitterInfo(F) \
    F(Tessil::String, Effect)              \
    F(float, LifeSpan, 0.0f)               \
    F(float, DelayTimeSpan, 0.0f)          \
    F(float, Scale, 0.0f)                  \
    F(int32_t, Count, 0)                   \
    F(float, AreaRange, 0.0f)              \
    F(float, CurvePower, 0.0f)
class EffectEmitterInfo : public Tessil::Object {
    TESSIL_RECORD(EffectEmitterInfo, Tessil::Object, VARNIK_FIELDS_EffectEmitterInfo)
};
TESSIL_FIELD_NAMES(EffectEmitterInfoFields, VARNIK_FIELDS_EffectEmitterInfo)

// OrderInLayer above 0 overrides the template's sorting order. ExtraImpact is
// carried; no client code plays it.
#define VARNIK_FIELDS_EffectActorInfo(F)                \
    F(int32_t, OrderInLayer, 0)                         \
    F(bool, SoundEnabled, false)                        \
    F(std::shared_ptr<EffectEmitterInfo>, Main)         \
    F(std::shared_ptr<EffectEmitterInfo>, ExtraImpact)
class EffectActorInfo : public Tessil::Object {
    TESSIL_RECORD(EffectActorInfo, Tessil::Object, VARNIK_FIELDS_EffectActorInfo)
};
TESSIL_FIELD_NAMES(EffectActorInfoFields, VARNIK_FIELDS_EffectActorInfo)

// Each field is the key of an EffectActorInfo (null or empty for none).
#define VARNIK_FIELDS_ClientEffectConfig(F)          \
    F(Tessil::String, PopFoodEachStep)               \
    F(Tessil::String, PopTargetEachStep)             \
    F(Tessil::String, FloatFoodEachStep)             \
    F(Tessil::String, PopObstacleEachStep)           \
    F(Tessil::String, BlastEachStep)                 \
    F(Tessil::String, MoveMatchEachStep)             \
    F(Tessil::String, UpgradeGarbageOrBossEachStep)  \
    F(Tessil::String, MultipleSiblingPop)            \
    F(Tessil::String, Shield_SleepOneStep)           \
    F(Tessil::String, Shield_Holy)                   \
    F(Tessil::String, Wrap_LightSource)              \
    F(Tessil::String, AdditionalPopPower)            \
    F(Tessil::String, AdditionalDishPower)           \
    F(Tessil::String, AdditionalStickTouchPower)
class ClientEffectConfig : public Tessil::Object {
    TESSIL_RECORD(ClientEffectConfig, Tessil::Object, VARNIK_FIELDS_ClientEffectConfig)

    // The cached configuration, else the first stored one (cached once found);
    // null while the storage holds none. Setting it replaces the cached one.
    static std::shared_ptr<ClientEffectConfig> Default();
    static void Default(std::shared_ptr<ClientEffectConfig> config);

    std::shared_ptr<EffectActorInfo> GetPopFoodEachStepObject() const;
    std::shared_ptr<EffectActorInfo> GetPopTargetEachStepObject() const;
    std::shared_ptr<EffectActorInfo> GetFloatFoodEachStepObject() const;
    std::shared_ptr<EffectActorInfo> GetPopObstacleEachStepObject() const;
    std::shared_ptr<EffectActorInfo> GetBlastEachStepObject() const;
    std::shared_ptr<EffectActorInfo> GetMoveMatchEachStepObject() const;
    std::shared_ptr<EffectActorInfo> GetUpgradeGarbageOrBossEachStepObject() const;
    std::shared_ptr<EffectActorInfo> GetMultipleSiblingPopObject() const;
    std::shared_ptr<EffectActorInfo> GetShield_SleepOneStepObject() const;
    std::shared_ptr<EffectActorInfo> GetShield_HolyObject() const;
    std::shared_ptr<EffectActorInfo> GetWrap_LightSourceObject() const;
    std::shared_ptr<EffectActorInfo> GetAdditionalPopPowerObject() const;
    std::shared_ptr<EffectActorInfo> GetAdditionalDishPowerObject() const;
    std::shared_ptr<EffectActorInfo> GetAdditionalStickTouchPowerObject() const;
};
TESSIL_FIELD_NAMES(ClientEffectConfigFields, VARNIK_FIELDS_ClientEffectConfig)

}  // namespace Varnik::Model
