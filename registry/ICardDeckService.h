#pragma once
// The attack deck in focus and its change, as the screens ask for them. The
// support module answers over the player data cache.
#include "model/registry/ModelEnums.h"

namespace Varnik::App {

class ICardDeckService {
public:
    virtual ~ICardDeckService() = default;
    // The player's selected attack deck; AttackA without a record.
    virtual Model::CardDeckTypes FocusingCardDeck() = 0;
    // Writes the local record only; nothing is sent.
    virtual void FocusingCardDeck(Model::CardDeckTypes cardDeck) = 0;
    virtual void UpdateFocusingCardDeck() = 0;
    // False (and nothing else) for the deck in focus; otherwise shows it at
    // once and sends it once it has rested.
    virtual bool RequestChangeCardDeck(Model::CardDeckTypes cardDeck) = 0;
};

}  // namespace Varnik::App
