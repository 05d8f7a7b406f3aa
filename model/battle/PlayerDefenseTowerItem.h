#pragma once
// One tower on a defence board, at cell (U, V).
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_PlayerDefenseTowerItem(F) \
    F(Tessil::String, TowerKey)                 \
    F(uint8_t, U, 0)                            \
    F(uint8_t, V, 0)                            \
    F(bool, IsAttackerTower, false)
class PlayerDefenseTowerItem : public Tessil::Object {
    TESSIL_RECORD(PlayerDefenseTowerItem, Tessil::Object, VARNIK_FIELDS_PlayerDefenseTowerItem)
};
TESSIL_FIELD_NAMES(PlayerDefenseTowerItemFields, VARNIK_FIELDS_PlayerDefenseTowerItem)

}  // namespace Varnik::Model
