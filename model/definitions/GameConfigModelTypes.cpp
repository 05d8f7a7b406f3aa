// The types of the game configuration records and the client texts. HotpotRareConfig
// lives with the hotpot rules but belongs to this group.
#include "model/battle/HotpotRareConfig.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RankConfig.h"
#include "model/definitions/ShopConfig.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

void AddGameConfigModelTypes(ModelTypeCatalog& c) {
    c.Record<PlayerConfig>();
    c.Record<CharacterLevelConfig>();
    c.Record<ChallengeCatConfig>();
    c.Record<HotpotRareConfig>();
    c.Record<RankConfig>();
    c.Record<ClientEffectConfig>();
    c.Enum<ChestTypes>();
    c.Enum<MagicItemTypes>();
    c.Record<MagicItemDiamondConsume>();
    c.Enum<CurrencyTypes>();
    // Client text records.
    c.Record<ClientTextInfo>();
    c.Record<DialogHolderInfo>();
    c.Enum<PopIntent>();
    c.Enum<MakeIntent>();
}

}  // namespace Varnik::Model
