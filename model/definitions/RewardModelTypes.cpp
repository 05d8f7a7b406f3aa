// The types of the editable maps and the rewards.
#include "model/battle/HotpotRareConfig.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/EditableMap.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RankConfig.h"
#include "model/definitions/RewardInfo.h"
#include "model/definitions/RewardPools.h"
#include "model/definitions/ShopCardItem.h"
#include "model/definitions/ShopConfig.h"
#include "model/definitions/ShopPrices.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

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
