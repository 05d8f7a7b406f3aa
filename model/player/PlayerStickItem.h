#pragma once
// A stick card the player owns (carried by the stick-item push). Its ability
// look-ups read the stick definition named by Stick on every call, at the
// card's own Level.
#include <memory>
#include <optional>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class StickInfo;

#define VARNIK_FIELDS_PlayerStickItem(F) \
    F(Tessil::String, Stick)             \
    F(int32_t, Level, 0)                 \
    F(int32_t, CardNum, 0)
class PlayerStickItem : public Tessil::Object {
    TESSIL_RECORD(PlayerStickItem, Tessil::Object, VARNIK_FIELDS_PlayerStickItem)

    std::shared_ptr<StickInfo> GetStickObject() const;

    // The value at Level for the rarity of the first entry of that kind whose
    // static mode equals buffMode; no value without a definition or entry.
    std::optional<float> GetStickAttackAbility(AttackAbilities ability, RareValue rare, bool buffMode) const;
    std::optional<float> GetStickDefendAbility(DefendAbilities ability, RareValue rare, bool buffMode) const;
    // False without a definition.
    bool HasStickAttackAbility(AttackAbilities ability, bool buffMode) const;
    bool HasStickDefendAbility(DefendAbilities ability, bool buffMode) const;
};
TESSIL_FIELD_NAMES(PlayerStickItemFields, VARNIK_FIELDS_PlayerStickItem)

}  // namespace Varnik::Model
