/*
 * Picks one of four rarities by weight: the weights are summed, one real is drawn up to that sum,
 * and the walk over the weights turns it into a rarity.
 */
#include "model/battle/HotpotRareConfig.h"

#include "framework/core/helpers/RandomHelper.h"

namespace Varnik::Model {

bool HotpotRareConfig::Exist() const noexcept {
    return HotpotRate_N > 0.0f || HotpotRate_R > 0.0f || HotpotRate_SR > 0.0f || HotpotRate_SSR > 0.0f;
}

RareValue HotpotRareConfig::GetRandomRareValue(Tessil::Helpers::PlatformRandom& rnd) const {
    float total = HotpotRate_N;
    total += HotpotRate_R;
    total += HotpotRate_SR;
    total += HotpotRate_SSR;
    const float roll = Tessil::Helpers::RandomHelper::Range(rnd, 0.0f, total);
    return RareValueAt(roll);
}

RareValue HotpotRareConfig::RareValueAt(float roll) const noexcept {
    // With weights 5, 3, 2 and 1, a roll of 6 fails here, becomes 1 and lands on Rare. The strict
    // comparison keeps a weight of 0 from being picked.
    if (roll < HotpotRate_N) return RareValue::Normal;
    roll -= HotpotRate_N;
    if (roll < HotpotRate_R) return RareValue::Rare;
    roll -= HotpotRate_R;
    if (roll < HotpotRate_SR) return RareValue::Epic;
    return RareValue::Legend;
}

}  // namespace Varnik::Model
