/*
 * Turns a drawn hotpot key into a filled slot record. Both draws, by rates or within one rarity,
 * end in the same helper, so they share its null results and its field values.
 */
#include "model/battle/HotpotSlotItem.h"

#include "model/battle/BattleTime.h"
#include "model/battle/HotpotInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {
// An empty key or one without a definition gives null, never a half-filled slot. Rank and
// Protection keep their defaults.
std::shared_ptr<HotpotSlotItem> StoredHotpot(const Tessil::String& key) {
    if (key.IsNullOrEmpty()) return nullptr;
    auto info = ModelData::Get<HotpotInfo>(key);
    if (!info) return nullptr;
    auto item = std::make_shared<HotpotSlotItem>();
    item->State = HotpotSlotStates::HasHotpot;
    item->Hotpot = key;
    // Scaled once, at creation; the slot keeps this number even if the time scale changes later.
    item->Duration = BattleTime::ScaledSeconds(info->CookingDuration);
    return item;
}
}  // namespace

std::shared_ptr<HotpotSlotItem> HotpotSlotItem::CreateRandomHotpot(Tessil::Helpers::PlatformRandom& rnd,
                                                                   const std::shared_ptr<HotpotRareConfig>& hotpotConfig) {
    return StoredHotpot(HotpotInfo::GetRandomHotpotKey(rnd, hotpotConfig));
}

std::shared_ptr<HotpotSlotItem> HotpotSlotItem::CreateRandomHotpot(Tessil::Helpers::PlatformRandom& rnd, RareValue rare) {
    return StoredHotpot(HotpotInfo::GetRandomHotpotKey(rnd, rare));
}

std::shared_ptr<HotpotInfo> HotpotSlotItem::GetHotpotObject() const { return ModelData::Get<HotpotInfo>(Hotpot); }

}  // namespace Varnik::Model
