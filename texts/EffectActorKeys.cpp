/*
 * Builds a compile-time table of the effect keys from the header's macro list, and picks a key
 * from a star count, a touch power or the facts of a dish flight. The pickers return views of
 * constants, except the confetti one, which builds a new string.
 */
#include "texts/EffectActorKeys.h"

#include <array>

#include "config/PieceInfo.h"

namespace Varnik::Data {

namespace {
#define VARNIK_LIST_EFFECT_ACTOR_KEY(K) EffectActorKeys::K,
constexpr std::array kAllKeys{VARNIK_EFFECT_ACTOR_KEYS(VARNIK_LIST_EFFECT_ACTOR_KEY) EffectActorKeys::ConfettiBlast_,
                              EffectActorKeys::StickTouch};
#undef VARNIK_LIST_EFFECT_ACTOR_KEY
}  // namespace

std::span<const std::string_view> EffectActorKeys::All() noexcept { return kAllKeys; }

std::string EffectActorKeys::GetConfettiBlast(int32_t star) {
    // A star of 2 gives "EffectActor.ConfettiBlast2", equal to a listed constant; a star of 7
    // gives a key the list does not hold.
    return std::string(ConfettiBlast_) + std::to_string(star);
}

std::string_view EffectActorKeys::GetStickTouch(int32_t power) noexcept {
    switch (power) {
        case 1: return StickTouch1;
        case 2: return StickTouch2;
        case 3: return StickTouch3;
        default: return StickTouch4;
    }
}

std::string_view EffectActorKeys::GetDishBonusKey(Infos::DishTypes dishType, Model::PlayerSides side,
                                                  const Infos::PieceInfo* changeInfo) noexcept {
    // A null changeInfo counts as no boss and gives DishGarbage.
    if (side != Model::PlayerSides::MySide) return changeInfo && changeInfo->IsBoss ? DishBoss : DishGarbage;
    // Values from 0 through Vertical count as lines; any other value, negative included, takes the
    // cross key.
    const bool line = static_cast<int32_t>(dishType) >= 0 &&
                      static_cast<int32_t>(dishType) <= static_cast<int32_t>(Infos::DishTypes::Vertical);
    return line ? DishBonusLine : DishBonusCross;
}

}  // namespace Varnik::Data
