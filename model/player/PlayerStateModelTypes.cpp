// The types of the player's decks, items, mails and authorities.
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/DevAuthority.h"
#include "model/player/GameData.h"
#include "model/player/MailInfo.h"
#include "model/player/NpcData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerInternalData.h"
#include "model/player/PlayerItems.h"
#include "model/player/PlayerPeriodicInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/player/PlayerStatsInfo.h"
#include "model/player/PlayerStickItem.h"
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
