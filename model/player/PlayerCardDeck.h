#pragma once
// One card deck of the player: a profession and a row of slots, each the key
// of one of the player's pets or null for an empty slot.
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_PlayerCardDeck(F)                      \
    F(CardProfession, Profession, CardProfession::Neutral)   \
    F(std::vector<Tessil::String>, Cards)
class PlayerCardDeck : public Tessil::Object {
    TESSIL_RECORD(PlayerCardDeck, Tessil::Object, VARNIK_FIELDS_PlayerCardDeck)

    // Pads the row with empty slots, or cuts it, to exactly slotCount slots;
    // a negative count empties it.
    void EnsurePetSize(int32_t slotCount);
    // Makes the row a copy of others when one of its first count slots is
    // empty (null; an empty text counts as a card). The row keeps its own list.
    void CheckFillCard(int32_t count, const std::vector<Tessil::String>& others);
};
TESSIL_FIELD_NAMES(PlayerCardDeckFields, VARNIK_FIELDS_PlayerCardDeck)

}  // namespace Varnik::Model
