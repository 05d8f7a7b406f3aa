#pragma once
// Reward pools: what one source of rewards can give, per item a range for each
// currency, a number of hotpots and cards by rarity. The game server draws
// from them; the client only shows their ranges.
#include <memory>
#include <vector>

#include "model/battle/HotpotRareConfig.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_RewardPoolCard(F)    \
    F(RareValue, Rare, RareValue::Normal)  \
    F(int32_t, Min, 0)                     \
    F(int32_t, Max, 0)                     \
    F(float, Percentage, 0.0f)
class RewardPoolCard : public Tessil::Object {
    TESSIL_RECORD(RewardPoolCard, Tessil::Object, VARNIK_FIELDS_RewardPoolCard)
};
TESSIL_FIELD_NAMES(RewardPoolCardFields, VARNIK_FIELDS_RewardPoolCard)

#define VARNIK_FIELDS_RewardPoolLevel(F)   \
    F(RareValue, Rare, RareValue::Normal)  \
    F(int32_t, Min, 0)                     \
    F(int32_t, Max, 0)
class RewardPoolLevel : public Tessil::Object {
    TESSIL_RECORD(RewardPoolLevel, Tessil::Object, VARNIK_FIELDS_RewardPoolLevel)
};
TESSIL_FIELD_NAMES(RewardPoolLevelFields, VARNIK_FIELDS_RewardPoolLevel)

#define VARNIK_FIELDS_RewardPoolMagicItem(F)
class RewardPoolMagicItem : public Tessil::Object {
    TESSIL_RECORD(RewardPoolMagicItem, Tessil::Object, VARNIK_FIELDS_RewardPoolMagicItem)
};
TESSIL_FIELD_NAMES(RewardPoolMagicItemFields, VARNIK_FIELDS_RewardPoolMagicItem)

// A maximum below its minimum counts as the minimum.
#define VARNIK_FIELDS_RewardPoolItem(F)                           \
    F(float, PoolRate, 0.0f)                                      \
    F(int32_t, GoldMin, 0)                                        \
    F(int32_t, GoldMax, 0)                                        \
    F(int32_t, DiamondMin, 0)                                     \
    F(int32_t, DiamondMax, 0)                                     \
    F(int32_t, RingMin, 0)                                        \
    F(int32_t, RingMax, 0)                                        \
    F(int32_t, VitalityMin, 0)                                    \
    F(int32_t, VitalityMax, 0)                                    \
    F(int32_t, MagicItemMin, 0)                                   \
    F(int32_t, MagicItemMax, 0)                                   \
    F(int32_t, HotpotMin, 0)                                      \
    F(int32_t, HotpotMax, 0)                                      \
    F(std::shared_ptr<HotpotRareConfig>, HotpotRare)              \
    F(std::vector<std::shared_ptr<RewardPoolCard>>, Cards)        \
    F(std::vector<std::shared_ptr<RewardPoolLevel>>, Levels)
class RewardPoolItem : public Tessil::Object {
    TESSIL_RECORD(RewardPoolItem, Tessil::Object, VARNIK_FIELDS_RewardPoolItem)
};
TESSIL_FIELD_NAMES(RewardPoolItemFields, VARNIK_FIELDS_RewardPoolItem)

#define VARNIK_FIELDS_RewardPool(F) F(std::vector<std::shared_ptr<RewardPoolItem>>, PoolItems)
class RewardPool : public Tessil::Object {
    TESSIL_RECORD(RewardPool, Tessil::Object, VARNIK_FIELDS_RewardPool)

    // The pool's bounds over its items: the least minimum, and the greatest of
    // each item's larger bound. A pool without items has no bounds: each fails
    // with an invalid-operation error. Absent items are left out.
    int32_t GetGoldMin() const;
    int32_t GetGoldMax() const;
    int32_t GetDiamondMin() const;
    int32_t GetDiamondMax() const;
    int32_t GetRingMin() const;
    int32_t GetRingMax() const;
    int32_t GetVitalityMin() const;
    int32_t GetVitalityMax() const;
    int32_t GetHotpotMin() const;
    int32_t GetHotpotMax() const;

private:
    int32_t MinOf(int32_t RewardPoolItem::*min) const;
    int32_t MaxOf(int32_t RewardPoolItem::*min, int32_t RewardPoolItem::*max) const;
};
TESSIL_FIELD_NAMES(RewardPoolFields, VARNIK_FIELDS_RewardPool)

// Ring comes before diamond here, unlike in RewardPoolItem.
#define VARNIK_FIELDS_RewardPoolExItem(F)                    \
    F(int32_t, GoldMin, 0)                                   \
    F(int32_t, GoldMax, 0)                                   \
    F(int32_t, RingMin, 0)                                   \
    F(int32_t, RingMax, 0)                                   \
    F(int32_t, DiamondMin, 0)                                \
    F(int32_t, DiamondMax, 0)                                \
    F(int32_t, VitalityMin, 0)                               \
    F(int32_t, VitalityMax, 0)                               \
    F(int32_t, ExperienceMin, 0)                             \
    F(int32_t, ExperienceMax, 0)                             \
    F(int32_t, HotpotMin, 0)                                 \
    F(int32_t, HotpotMax, 0)                                 \
    F(int32_t, PetCardTypeMax, 0)                            \
    F(int32_t, PetCardCount, 0)                              \
    F(int32_t, PetCardMinR, 0)                               \
    F(float, PetCardPercentR, 0.0f)                          \
    F(int32_t, PetCardMinSR, 0)                              \
    F(float, PetCardPercentSR, 0.0f)                         \
    F(int32_t, PetCardMinSSR, 0)                             \
    F(float, PetCardPercentSSR, 0.0f)                        \
    F(RareValue, StrengthenCardRare, RareValue::Normal)      \
    F(int32_t, StrengthenLvMin, 0)                           \
    F(int32_t, StrengthenLvMax, 0)
class RewardPoolExItem : public Tessil::Object {
    TESSIL_RECORD(RewardPoolExItem, Tessil::Object, VARNIK_FIELDS_RewardPoolExItem)

    // The greater of the minimum and the maximum field.
    int32_t GetGoldMax() const noexcept;
    int32_t GetRingMax() const noexcept;
    int32_t GetDiamondMax() const noexcept;
    int32_t GetVitalityMax() const noexcept;
    int32_t GetExperienceMax() const noexcept;
    int32_t GetHotpotMax() const noexcept;
};
TESSIL_FIELD_NAMES(RewardPoolExItemFields, VARNIK_FIELDS_RewardPoolExItem)

// PoolItems: one item per rank level, the first for rank level 1.
#define VARNIK_FIELDS_RewardPoolEx(F)                            \
    F(RareValue, Rare, RareValue::Normal)                        \
    F(std::vector<std::shared_ptr<RewardPoolExItem>>, PoolItems) \
    F(float, NewCardRate, 0.0f)
class RewardPoolEx : public Tessil::Object {
    TESSIL_RECORD(RewardPoolEx, Tessil::Object, VARNIK_FIELDS_RewardPoolEx)

    // The item of a rank level (from 1), clamped to the list; null for an empty list.
    std::shared_ptr<RewardPoolExItem> GetItem(int32_t rankLevel) const;
};
TESSIL_FIELD_NAMES(RewardPoolExFields, VARNIK_FIELDS_RewardPoolEx)

// A rarity with a rate (the new-card rates of a level series).
#define VARNIK_FIELDS_RareRate(F)          \
    F(RareValue, Rare, RareValue::Normal)  \
    F(float, Rate, 0.0f)
class RareRate : public Tessil::Object {
    TESSIL_RECORD(RareRate, Tessil::Object, VARNIK_FIELDS_RareRate)
};
TESSIL_FIELD_NAMES(RareRateFields, VARNIK_FIELDS_RareRate)

}  // namespace Varnik::Model
