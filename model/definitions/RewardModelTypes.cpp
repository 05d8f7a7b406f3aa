// The types of the editable maps and the rewards.
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/EditableMap.h"
#include "model/definitions/RewardInfo.h"
#include "model/definitions/RewardPools.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

// Registers the record and enum types of the editable maps, game systems and rewards with the
// given catalog, one call per type. The list is kept by hand, and item types such as
// RewardPoolItem have their own call beside their pool. CardInstance and HotpotSlotItem, which
// RewardInfo holds, are not registered here.
void AddRewardModelTypes(ModelTypeCatalog& c) {
    c.Record<EditablePieceInfo>();
    c.Record<EditablePieceLevelUpInfo>();
    c.Record<EditablePieceItem>();
    c.Record<EditableMapInfo>();
    c.Enum<GameSystemEnum>();
    c.Record<GameSystemConfig>();
    c.Record<RewardInfo>();
    c.Record<RewardPool>();
    c.Record<RewardPoolItem>();
    c.Record<RewardPoolMagicItem>();
    c.Record<RewardPoolCard>();
    c.Record<RewardPoolLevel>();
    c.Record<RewardPoolEx>();
    c.Record<RewardPoolExItem>();
    c.Enum<RewardTypes>();
    c.Enum<RareValue>();
    c.Enum<ChestQuality>();
    c.Record<RareRate>();
}

}  // namespace Varnik::Model
