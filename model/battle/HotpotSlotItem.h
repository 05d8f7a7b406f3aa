#pragma once
// One hotpot storage slot of the player; the same record carries the hotpots
// of a reward bundle and the tutorial hotpots of the player configuration.
#include <memory>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Tessil::Helpers {
class PlatformRandom;
}

namespace Varnik::Model {

class HotpotInfo;
class HotpotRareConfig;

TESSIL_ENUM(HotpotSlotStates, Empty, SlotOpening, HasHotpot, HotpotLost)

// Rank: the rank value stored with the hotpot (0 when not set). Duration: the
// cooking seconds the hotpot will take, already scaled by the debug time scale.
// Protection: a protected hotpot is never put at stake.
#define VARNIK_FIELDS_HotpotSlotItem(F)                 \
    F(HotpotSlotStates, State, HotpotSlotStates::Empty) \
    F(Tessil::String, Hotpot)                           \
    F(int32_t, Rank, 0)                                 \
    F(int32_t, Duration, 0)                             \
    F(bool, Protection, false)
class HotpotSlotItem : public Tessil::Object {
    TESSIL_RECORD(HotpotSlotItem, Tessil::Object, VARNIK_FIELDS_HotpotSlotItem)

    // A new stored hotpot drawn by the rarity rates (over every available
    // definition by weight when hotpotConfig is null or all its rates are 0),
    // or within one rarity; null when the draw finds nothing.
    static std::shared_ptr<HotpotSlotItem> CreateRandomHotpot(Tessil::Helpers::PlatformRandom& rnd,
                                                              const std::shared_ptr<HotpotRareConfig>& hotpotConfig);
    static std::shared_ptr<HotpotSlotItem> CreateRandomHotpot(Tessil::Helpers::PlatformRandom& rnd, RareValue rare);

    // The definition stored under Hotpot, or null.
    std::shared_ptr<HotpotInfo> GetHotpotObject() const;
};
TESSIL_FIELD_NAMES(HotpotSlotItemFields, VARNIK_FIELDS_HotpotSlotItem)

}  // namespace Varnik::Model
