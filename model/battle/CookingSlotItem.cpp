/*
 * Prices the cooking time a slot has left through the shop configuration, and resolves the slot's
 * key to its definition.
 */
#include "model/battle/CookingSlotItem.h"

#include "model/battle/HotpotInfo.h"
#include "model/definitions/ShopConfig.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

int32_t CookingSlotItem::ConvertDiamondFromRestTime(Tessil::DateTime now) const {
    auto shop = ShopConfig::Default();
    if (!shop) throw Tessil::NullReferenceException("ShopConfig.Default is null");
    // The difference goes negative after FinishTime and is passed on unclamped.
    return shop->ConvertDiamondFromTime(FinishTime - now);
}

std::shared_ptr<HotpotInfo> CookingSlotItem::GetHotpotObject() const { return ModelData::Get<HotpotInfo>(Hotpot); }

}  // namespace Varnik::Model
