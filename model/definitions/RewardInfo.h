#pragma once
// A reward bundle: what one source actually gives (five currencies, hotpots
// and cards), tagged with the occasion. The game server decides every reward.
#include <memory>
#include <vector>

#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/Cards.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_RewardInfo(F)                              \
    F(RewardTypes, Type, RewardTypes::None)                      \
    F(int32_t, Gold, 0)                                          \
    F(int32_t, Diamond, 0)                                       \
    F(int32_t, Ring, 0)                                          \
    F(int32_t, Vitality, 0)                                      \
    F(int32_t, Experience, 0)                                    \
    F(std::vector<std::shared_ptr<HotpotSlotItem>>, Hotpots)     \
    F(std::vector<std::shared_ptr<CardInstance>>, Cards)
class RewardInfo : public Tessil::Object {
    TESSIL_RECORD(RewardInfo, Tessil::Object, VARNIK_FIELDS_RewardInfo)

    // Nothing given: no amount of 1 or more, no hotpot and no card. Type plays no part.
    bool IsEmpty() const noexcept;
    static bool IsNullOrEmpty(const std::shared_ptr<RewardInfo>& info) noexcept { return !info || info->IsEmpty(); }
    // Adds an amount (wrapping) to Experience, Vitality, Gold, Diamond or Ring;
    // false, and nothing changed, for any other currency.
    bool AddCurrency(CurrencyTypes type, int32_t value) noexcept;
    // A new bundle: a deep copy of this one plus r2's amounts, copies of r2's
    // hotpots appended, and r2's cards. A pet or level card merges its count
    // and strengthen into the first card of the same kind and key in the result
    // as it grows; every other entry of r2 (stick and magic-item cards, entries
    // without a card) is appended as a copy. Neither input changes.
    std::shared_ptr<RewardInfo> Combine(const std::shared_ptr<RewardInfo>& r2) const;
    // Runs the validity check of the pet of each pet card (an undefined pet
    // fails too); fails with an invalid-operation error for an absent entry.
    void AssertIsValid() const;
};
TESSIL_FIELD_NAMES(RewardInfoFields, VARNIK_FIELDS_RewardInfo)

}  // namespace Varnik::Model
