#pragma once
// One tower of a defence set-up: the piece that stands on board cell (U, V).
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// TowerKey: the piece definition. U, V: column and row from 0, one byte each.
// IsAttackerTower: the client neither sets nor reads it.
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
