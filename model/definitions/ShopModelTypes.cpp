// The types of the shop and its effects.
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/ShopCardItem.h"
#include "model/definitions/ShopConfig.h"
#include "model/definitions/ShopPrices.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

// Enters the record types of the shop, its effects and the game configuration into the catalog
// passed in, one explicit call per type. ShopCardPriceConfig is entered too, although it is not
// the row type that ShopConfig lists.
void AddShopModelTypes(ModelTypeCatalog& c) {
    c.Record<ShopCardItem>();
    c.Record<ShopCardStrengthen>();
    c.Record<ShopCardPriceConfig>();
    c.Record<ShopCardPriceConfigB>();
    c.Record<ShopCardStrengthenPrice>();
    c.Record<ShopChestConfig>();
    c.Record<ShopChestRankConfig>();
    c.Record<EffectActorInfo>();
    c.Record<EffectEmitterInfo>();
    c.Record<TazenGameConfig>();
    c.Record<ShopConfig>();
}

}  // namespace Varnik::Model
