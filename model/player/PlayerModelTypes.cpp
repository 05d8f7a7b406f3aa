// The types of the player records.
#include "model/player/GameData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

void AddPlayerModelTypes(ModelTypeCatalog& c) {
    c.Record<GameData>("GameData");
    c.Record<PlayerBriefInfo>("PlayerBriefInfo");
    c.Record<PlayerPetItem>("PlayerPetItem");
    c.Record<PlayerCardDeck>("PlayerCardDeck");
}

}  // namespace Varnik::Model
