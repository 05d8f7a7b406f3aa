#pragma once
// Relative weights of the four hotpot rarities (N, R, SR, SSR), kept inside
// the match configuration (NPC hotpots) and the hotpot entries of reward
// pools. The weights need not add up to 1.
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Tessil::Helpers {
class PlatformRandom;
}

namespace Varnik::Model {

#define VARNIK_FIELDS_HotpotRareConfig(F) \
    F(float, HotpotRate_N, 0.0f)          \
    F(float, HotpotRate_R, 0.0f)          \
    F(float, HotpotRate_SR, 0.0f)         \
    F(float, HotpotRate_SSR, 0.0f)
class HotpotRareConfig : public Tessil::Object {
    TESSIL_RECORD(HotpotRareConfig, Tessil::Object, VARNIK_FIELDS_HotpotRareConfig)

    // At least one weight is above 0.
    bool Exist() const noexcept;

    // One real from rnd, scaled to the sum of the weights, picks the rarity.
    RareValue GetRandomRareValue(Tessil::Helpers::PlatformRandom& rnd) const;
    // The rarity that a roll in [0, sum of the weights) lands on: the weights
    // are taken off in order N, R, SR; whatever remains is Legend, so the SSR
    // weight is never compared.
    RareValue RareValueAt(float roll) const noexcept;
};
TESSIL_FIELD_NAMES(HotpotRareConfigFields, VARNIK_FIELDS_HotpotRareConfig)

}  // namespace Varnik::Model
