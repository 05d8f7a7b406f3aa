#pragma once
// One card deck of the player: a profession and a row of pet keys (a slot may be null).
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_PlayerCardDeck(F)                      \
    F(CardProfession, Profession, CardProfession::Neutral)   \
    F(std::vector<Tessil::String>, Cards)
class PlayerCardDeck : public Tessil::Object {
    TESSIL_RECORD(PlayerCardDeck, Tessil::Object, VARNIK_FIELDS_PlayerCardDeck)
};
TESSIL_FIELD_NAMES(PlayerCardDeckFields, VARNIK_FIELDS_PlayerCardDeck)

}  // namespace Varnik::Model
