#pragma once
// One hotpot at stake in a battle record, taken from a storage slot or a
// cooking slot of its owner, and the filters the battle rules apply to lists
// of them.
#include <memory>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Tessil::Helpers {
class PlatformRandom;
}

namespace Varnik::Model {

class HotpotInfo;
class HotpotRareConfig;

// Index: the slot's index in the owner's cooking-slot or storage-slot list.
// FinishTime is meaningful only with HasFinishTime; Duration (cooking seconds)
// serves an item without a finish time.
#define VARNIK_FIELDS_HotpotBattleItem(F) \
    F(bool, IsCookingHotpot, false)       \
    F(int32_t, Index, 0)                  \
    F(Tessil::String, Hotpot)             \
    F(bool, HasFinishTime, false)         \
    F(Tessil::DateTime, FinishTime)       \
    F(int32_t, Duration, 0)
class HotpotBattleItem : public Tessil::Object {
    TESSIL_RECORD(HotpotBattleItem, Tessil::Object, VARNIK_FIELDS_HotpotBattleItem)

    using List = std::vector<std::shared_ptr<HotpotBattleItem>>;

    HotpotBattleItem() = default;
    // A stored hotpot: no finish time, the slot's cooking seconds.
    HotpotBattleItem(const HotpotSlotItem& item, int32_t index);
    // A cooking hotpot: its finish time, and as Duration the whole seconds
    // from the clock's current UTC time to it (0 once passed).
    HotpotBattleItem(const CookingSlotItem& item, int32_t index);

    // A random stored hotpot finishing at now plus its scaled cooking time.
    // With randomDuration the time is drawn (one more real) from half the
    // cooking time up to all of it; the overload with rates draws it from
    // four fifths up to all of it. Null when the draw finds nothing.
    static std::shared_ptr<HotpotBattleItem> CreateRandomHotpot(Tessil::Helpers::PlatformRandom& rnd,
                                                                Tessil::DateTime now, bool randomDuration);
    static std::shared_ptr<HotpotBattleItem> CreateRandomHotpot(Tessil::Helpers::PlatformRandom& rnd,
                                                                const std::shared_ptr<HotpotRareConfig>& npcHotpotConfig,
                                                                Tessil::DateTime now, bool randomDuration);

    // The hotpots of a player that can be put at stake: stored ones that are
    // not protected, then cooking ones out of protection and not yet done,
    // each in slot order. Never null; null slots are skipped.
    static List ConvertFromSlots(const std::vector<std::shared_ptr<HotpotSlotItem>>& hotpotSlots,
                                 const std::vector<std::shared_ptr<CookingSlotItem>>& cookingSlots,
                                 Tessil::DateTime now);
    // The same over a player's GameData (its HotpotSlots and CookingSlots).
    template <class GameDataT>
    static List ConvertFromGameData(const GameDataT& data, Tessil::DateTime now) {
        return ConvertFromSlots(data.HotpotSlots, data.CookingSlots, now);
    }

    // The rarity of the definition; Normal without one.
    RareValue GetRare() const;
    // The definition stored under Hotpot, or null.
    std::shared_ptr<HotpotInfo> GetHotpotObject() const;

    // Present at now: a key, and no finish time or one later than now.
    bool IsCurrent(Tessil::DateTime now) const noexcept;

    // Filters in list order: the present items; those of them in storage
    // slots (preparing) or in cooking slots; the items whose definition is of
    // the low (Normal), mid (Rare) or high (Epic, Legend) tier. An item
    // without a definition belongs to no tier.
    static List AllHotpots(const List& items, Tessil::DateTime now);
    static List PreparingHotpots(const List& items, Tessil::DateTime now);
    static List CookingHotpots(const List& items, Tessil::DateTime now);
    static List LowLevel(const List& items);
    static List MidLevel(const List& items);
    static List HighLevel(const List& items);
};
TESSIL_FIELD_NAMES(HotpotBattleItemFields, VARNIK_FIELDS_HotpotBattleItem)

}  // namespace Varnik::Model
