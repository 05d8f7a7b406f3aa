#pragma once
// The six periodic counters of a player: for Rare, Epic and Legend one counter
// of hotpot steps and one of card points. A counter that passes its rarity's
// threshold makes that rarity come up, whatever the random draws give. Only
// the game server runs these rules.
#include "framework/core/helpers/RandomHelper.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_PlayerPeriodicInfo(F) \
    F(int32_t, HotpotPeriodicRare, 0)       \
    F(int32_t, HotpotPeriodicEpic, 0)       \
    F(int32_t, HotpotPeriodicLegend, 0)     \
    F(int32_t, CardPeriodicRare, 0)         \
    F(int32_t, CardPeriodicEpic, 0)         \
    F(int32_t, CardPeriodicLegend, 0)
class PlayerPeriodicInfo : public Tessil::Object {
    TESSIL_RECORD(PlayerPeriodicInfo, Tessil::Object, VARNIK_FIELDS_PlayerPeriodicInfo)

    // Six draws from the caller's generator in field order, each from 0 to its
    // threshold - 1 (hotpot thresholds of Rare, Epic, Legend, then the card
    // thresholds); 0 for a threshold of 0 or less.
    void InitializeRandomValue(Tessil::Helpers::PlatformRandom& random);
    // One hotpot step, Legend first; the first counter past its threshold
    // starts again from 0 and names its rarity. Normal when none fires.
    RareValue IncreaseHotpotPeriodic();
    void ResetHotpotPeriodic(RareValue rare);
    // Adds the card points of a hotpot of that rarity.
    RareValue IncreaseCardPeriodic(RareValue hotpotRare);
    // Adds points (at least 1) to each card counter it reaches, Legend first;
    // a fired card counter stays up until ResetCardPeriodic. Legend fires only
    // for hotpots of Rare or above.
    RareValue IncreaseCardPeriodic(int32_t points, RareValue hotpotRare);
    void ResetCardPeriodic(RareValue rare);
};
TESSIL_FIELD_NAMES(PlayerPeriodicInfoFields, VARNIK_FIELDS_PlayerPeriodicInfo)

}  // namespace Varnik::Model
