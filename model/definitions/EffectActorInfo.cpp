/*
 * Keeps one shared client effect configuration, taken from the model storage on first need or set
 * by the caller, and turns the effect keys of a configuration into EffectActorInfo objects by a
 * storage lookup at each call.
 */
#include "model/definitions/EffectActorInfo.h"

#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {
std::shared_ptr<ClientEffectConfig>& DefaultSlot() {
    static std::shared_ptr<ClientEffectConfig> config;
    return config;
}
}  // namespace

std::shared_ptr<ClientEffectConfig> ClientEffectConfig::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        // An empty storage leaves the slot null, so a call made before the definitions load does
        // no harm: the next call searches again.
        auto all = ModelData::All<ClientEffectConfig>();
        if (!all.empty()) slot = all.front();
    }
    return slot;
}

void ClientEffectConfig::Default(std::shared_ptr<ClientEffectConfig> config) { DefaultSlot() = std::move(config); }

// Field is both the key read and the middle of the getter's name: Shield_Holy gives
// GetShield_HolyObject.
#define VARNIK_EFFECT_LOOKUP(Field)                                                \
    std::shared_ptr<EffectActorInfo> ClientEffectConfig::Get##Field##Object() const { \
        return ModelData::Get<EffectActorInfo>(Field);                             \
    }
VARNIK_EFFECT_LOOKUP(PopFoodEachStep)
VARNIK_EFFECT_LOOKUP(PopTargetEachStep)
VARNIK_EFFECT_LOOKUP(FloatFoodEachStep)
VARNIK_EFFECT_LOOKUP(PopObstacleEachStep)
VARNIK_EFFECT_LOOKUP(BlastEachStep)
VARNIK_EFFECT_LOOKUP(MoveMatchEachStep)
VARNIK_EFFECT_LOOKUP(UpgradeGarbageOrBossEachStep)
VARNIK_EFFECT_LOOKUP(MultipleSiblingPop)
VARNIK_EFFECT_LOOKUP(Shield_SleepOneStep)
VARNIK_EFFECT_LOOKUP(Shield_Holy)
VARNIK_EFFECT_LOOKUP(Wrap_LightSource)
VARNIK_EFFECT_LOOKUP(AdditionalPopPower)
VARNIK_EFFECT_LOOKUP(AdditionalDishPower)
VARNIK_EFFECT_LOOKUP(AdditionalStickTouchPower)
#undef VARNIK_EFFECT_LOOKUP

}  // namespace Varnik::Model
