#pragma once
// The level-up tables of the player's character abilities: one table per
// ability kind, each an ordered list of steps with a card count and silver.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/InfoEnums.h"
#include "config/XmlRecord.h"

namespace Varnik::Infos {

#define VARNIK_INFO_FIELDS_AbilityLevelUpItem(F) \
    F(int32_t, CardCount, 0)                     \
    F(int32_t, Silver, 0)

class AbilityLevelUpItem : public Tessil::Object {
    VARNIK_XML_RECORD(AbilityLevelUpItem, Tessil::Object, VARNIK_INFO_FIELDS_AbilityLevelUpItem)
};

#define VARNIK_INFO_FIELDS_AbilityLevelUpInfo(F)          \
    F(AbilityTypes, AbilityType, AbilityTypes::Stick)     \
    F(std::vector<std::shared_ptr<AbilityLevelUpItem>>, LevelUps)

class AbilityLevelUpInfo : public Tessil::Object {
    VARNIK_XML_RECORD(AbilityLevelUpInfo, Tessil::Object, VARNIK_INFO_FIELDS_AbilityLevelUpInfo)

    // The step of `level` (from 0); none outside the list and for an empty slot.
    std::shared_ptr<AbilityLevelUpItem> FindLevelUpItem(int32_t level) const;
};

}  // namespace Varnik::Infos
