// The player's whole record, alone: it reaches most of the player's records.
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

void AddPlayerModelTypes(ModelTypeCatalog& c) {
    c.Record<GameData>();
}

}  // namespace Varnik::Model
