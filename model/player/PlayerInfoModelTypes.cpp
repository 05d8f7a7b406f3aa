// The types of the player's public, periodic and per-item records.
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/player/PlayerItems.h"
#include "model/player/PlayerPeriodicInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/player/PlayerStickItem.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

// Adds each record type of this group to the catalog with a call of its own, so a new type needs
// its own line. Of the records in PlayerItems.h, only ChestState, PlayerLevelItem and
// PlayerStoryRewardItem are added here.
void AddPlayerInfoModelTypes(ModelTypeCatalog& c) {
    c.Record<PlayerBriefInfo>();
    c.Record<PlayerPublicInfo>();
    c.Record<PlayerPeriodicInfo>();
    c.Record<CharacterAbilityInfo>();
    c.Record<ChestState>();
    c.Record<PlayerLevelItem>();
    c.Record<PlayerStoryRewardItem>();
    c.Record<PlayerPetItem>();
    c.Record<PlayerStickItem>();
}

}  // namespace Varnik::Model
