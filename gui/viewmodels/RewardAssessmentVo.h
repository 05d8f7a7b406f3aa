#pragma once
// What a chest or a hotpot may give: for each kind of reward the least and
// the greatest amount, gathered from the reward-pool definitions. Made only
// by its own factories and kept by the chest and hotpot tips.
//
// While a range is gathered a minimum of 0 counts as not yet set: a candidate
// replaces the minimum when the minimum is 0 or the candidate is smaller, so
// a minimum that has become 0 is replaced by the next candidate whatever its
// size. A candidate replaces the maximum when it is greater. Sums wrap at 32
// bits; absent pools, items, card entries and definitions add nothing.
#include <cstdint>
#include <memory>

#include "gui/viewmodels/HomeVos.h"
#include "gui/viewmodels/ViewObject.h"
#include "model/battle/HotpotInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/RewardPools.h"

namespace Varnik::ClientModel {

#define VARNIK_FIELDS_RewardAssessmentVo(F) \
    F(int32_t, HotpotMin, 0)                \
    F(int32_t, HotpotMax, 0)                \
    F(int32_t, CardMin, 0)                  \
    F(int32_t, CardMax, 0)                  \
    F(int32_t, GoldMin, 0)                  \
    F(int32_t, GoldMax, 0)                  \
    F(int32_t, RingMin, 0)                  \
    F(int32_t, RingMax, 0)                  \
    F(int32_t, VitalityMin, 0)              \
    F(int32_t, VitalityMax, 0)              \
    F(int32_t, ExperienceMin, 0)            \
    F(int32_t, ExperienceMax, 0)            \
    F(int32_t, DiamondMin, 0)               \
    F(int32_t, DiamondMax, 0)               \
    F(int32_t, RCardMin, 0)                 \
    F(int32_t, RCardMax, 0)                 \
    F(int32_t, SRCardMin, 0)                \
    F(int32_t, SRCardMax, 0)                \
    F(int32_t, SSRCardMin, 0)               \
    F(int32_t, SSRCardMax, 0)
class RewardAssessmentVo : public Tessil::Object {
    TESSIL_RECORD(RewardAssessmentVo, Tessil::Object, VARNIK_FIELDS_RewardAssessmentVo)

    // Each factory returns a new record, never null.
    static std::shared_ptr<RewardAssessmentVo> Create(const std::shared_ptr<Model::RewardPoolEx>& info);
    static std::shared_ptr<RewardAssessmentVo> Create(const std::shared_ptr<Model::RewardPool>& info);
    // Quality as the rarity; a null record is a null-reference error.
    static std::shared_ptr<RewardAssessmentVo> CreateHotpot(const std::shared_ptr<HotpotDetailVo>& value);
    // Type All is CreateHotpotAll; otherwise the one hotpot's four pools, gold
    // scaled by HotpotGoldRate.
    static std::shared_ptr<RewardAssessmentVo> CreateHotpot(int32_t rare, int32_t rankLV, Model::HotpotTypes type);
    // Ring, Vitality, Experience and Diamond summed, gold scaled once.
    static std::shared_ptr<RewardAssessmentVo> CreateHotpotAll(int32_t rare, int32_t rankLv);
    // The record's RankLevel is not used; a null record is a null-reference error.
    static std::shared_ptr<RewardAssessmentVo> CreateChest(const std::shared_ptr<ChestDetailVo>& value);
    static std::shared_ptr<RewardAssessmentVo> CreateChest(Model::ChestTypes chestType, int32_t rankLevel,
                                                           int32_t charLevel);

    // Folds into this record; nothing for a null pool.
    void SetupRewardPoolExInfo(const std::shared_ptr<Model::RewardPoolEx>& info);
    // R, SR and SSR are set outright after all items from the card entries of
    // that rarity (kept when there are none); experience is always 0.
    void SetupRewardPoolInfo(const std::shared_ptr<Model::RewardPool>& info);
    // Adds the pools A to D of the first hotpot of that type and rarity, each at
    // rank level less one (clamped to its list); nothing without a definition.
    void SetupHotpotDetail(int32_t rare, int32_t rankLV, Model::HotpotTypes type);
    // The pool that TazenGameConfig.Default names for the chest type; `rankLevel`
    // is not used. Chest gold is not scaled.
    void SetupChestDetail(Model::ChestTypes chestType, int32_t rankLevel, int32_t charLevel);
    // 0 to 3 name the four rarities; any other value is Normal.
    static Model::RareValue GetHotpotRare(int32_t index) noexcept;
    // Adds every field of `other`; nothing for null.
    void Add(const std::shared_ptr<RewardAssessmentVo>& other);
};
TESSIL_FIELD_NAMES(RewardAssessmentVoFields, VARNIK_FIELDS_RewardAssessmentVo)

}  // namespace Varnik::ClientModel
