#pragma once
// Where the player's ship stands on the island map, kept in the game record so
// that the map shows it where the player left it.
#include "model/quest/QuestModelBase.h"

namespace Varnik::QuestModel {

// Homeland: the home port (Key unused); MainLineLevel and Site: the level or site named by Key.
TESSIL_ENUM(ShipPositionTypes, Homeland, MainLineLevel, Site)

#define VARNIK_FIELDS_ShipPositionItem(F)                      \
    F(ShipPositionTypes, Type, ShipPositionTypes::Homeland) \
    F(Tessil::String, Key)
class ShipPositionItem : public Tessil::Object {
    TESSIL_RECORD(ShipPositionItem, Tessil::Object, VARNIK_FIELDS_ShipPositionItem)
};

}  // namespace Varnik::QuestModel
