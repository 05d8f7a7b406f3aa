/*
 * Resolves the stick definition behind an owned card and passes ability questions on to it. Each
 * query calls GetStickObject first and goes on only if that finds a definition. The two value
 * look-ups then add the card's Level to the caller's arguments, so the same stick can answer
 * differently for two cards.
 */
#include "model/player/PlayerStickItem.h"

#include "model/definitions/StickInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::shared_ptr<StickInfo> PlayerStickItem::GetStickObject() const { return ModelData::Get<StickInfo>(Stick); }

std::optional<float> PlayerStickItem::GetStickAttackAbility(AttackAbilities ability, RareValue rare,
                                                            bool buffMode) const {
    // Holding the shared pointer in a local keeps the definition alive until the call below
    // returns.
    auto stick = GetStickObject();
    if (!stick) return std::nullopt;
    return stick->GetAttackAbilityValue(ability, Level, rare, buffMode);
}

std::optional<float> PlayerStickItem::GetStickDefendAbility(DefendAbilities ability, RareValue rare,
                                                            bool buffMode) const {
    auto stick = GetStickObject();
    if (!stick) return std::nullopt;
    return stick->GetDefendAbilityValue(ability, Level, rare, buffMode);
}

// Level takes no part in this check, unlike in the value look-ups.
bool PlayerStickItem::HasStickAttackAbility(AttackAbilities ability, bool buffMode) const {
    auto stick = GetStickObject();
    return stick && stick->HasAttackAbility(ability, buffMode);
}

bool PlayerStickItem::HasStickDefendAbility(DefendAbilities ability, bool buffMode) const {
    auto stick = GetStickObject();
    return stick && stick->HasDefendAbility(ability, buffMode);
}

}  // namespace Varnik::Model
