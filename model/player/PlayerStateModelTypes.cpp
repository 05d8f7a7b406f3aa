// The types of the player's decks, items, mails and authorities.
#include "model/player/DevAuthority.h"
#include "model/player/MailInfo.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerItems.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

void AddPlayerStateModelTypes(ModelTypeCatalog& c) {
    c.Record<PlayerCardDeck>();
    c.Record<MagicItemState>();
    c.Record<MailState>();
    c.Enum<MailTypes>();
    c.Record<MailInfo>();
    c.Record<ChargeState>();
    c.Enum<DevAuthority>();
    c.Record<KeyValueItem>();
    c.Enum<LevelPlayState>();
}

}  // namespace Varnik::Model
