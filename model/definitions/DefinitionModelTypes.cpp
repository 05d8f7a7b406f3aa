// The types of the game definitions, the configuration records and the client texts.
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/RankConfig.h"
#include "model/definitions/RewardInfo.h"
#include "model/definitions/RewardPools.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

void AddDefinitionModelTypes(ModelTypeCatalog& c) {
    c.Record<StickInfo>("StickInfo");
    c.Record<PetInfo>("PetInfo");
    c.Enum<PetFoodType>("PetFoodType");
    c.Enum<CardProfession>("CardProfession");
    c.Enum<GameSystemEnum>("GameSystemEnum");
    c.Record<RewardInfo>("RewardInfo");
    c.Record<RewardPool>("RewardPool");
    c.Record<RewardPoolEx>("RewardPoolEx");
    c.Enum<RewardTypes>("RewardTypes");
    c.Enum<RareValue>("RareValue");
    c.Enum<ChestQuality>("ChestQuality");
    c.Record<RareRate>("RareRate");
    c.Record<TazenGameConfig>("TazenGameConfig");
    c.Record<RankConfig>("RankConfig");
    c.Enum<MagicItemTypes>("MagicItemTypes");
    c.Enum<CurrencyTypes>("CurrencyTypes");
    c.Record<ClientTextInfo>("ClientTextInfo");
}

}  // namespace Varnik::Model
