// The player's whole record, alone: it reaches most of the player's records.
#include "model/player/GameData.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

void AddPlayerModelTypes(ModelTypeCatalog& c) {
    c.Record<GameData>();
}

}  // namespace Varnik::Model
