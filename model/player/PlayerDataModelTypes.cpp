// The types of the player's identity, statistics and server-side data.
#include "model/player/NpcData.h"
#include "model/player/PlayerInternalData.h"
#include "model/player/PlayerStatsInfo.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

void AddPlayerDataModelTypes(ModelTypeCatalog& c) {
    c.Record<NpcData>();
    c.Record<PlayerInternalData>();
    c.Record<PlayerIdentityData>();
    c.Record<PlayerStatsInfo>();
}

}  // namespace Varnik::Model
