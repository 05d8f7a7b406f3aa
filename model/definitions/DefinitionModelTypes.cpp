// The types of the game definitions, the configuration records and the client
// texts. HotpotRareConfig lives with the hotpot rules but belongs to this group.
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

void AddDefinitionModelTypes(ModelTypeCatalog& c) {
    c.Record<StickInfo>();
    c.Enum<StickMatchPopMode>();
    c.Record<PetInfo>();
    c.Record<SkillUpgradeInfo>();
    c.Enum<SkillUpgradeTypes>();
    c.Enum<AttackSkillTypes>();
    c.Enum<DefendSkillTypes>();
    c.Enum<AttackAbilities>();
    c.Enum<DefendAbilities>();
    c.Record<AttackAbilityInfo>();
    c.Record<DefendAbilityInfo>();
    c.Record<ValueLevelUpInfo>();
    c.Enum<ValueLevelQuality>();
    c.Enum<SkillIcons>();
    c.Enum<PlayerSides>();
    c.Enum<BattleSides>();
    c.Enum<DamageModes>();
    c.Enum<PetFoodType>();
    c.Enum<AreaModes>();
    c.Enum<SkillOpenAreaMode>();
    c.Enum<CardProfession>();
    c.Enum<PieceFindOptions>();
    c.Enum<CharacterAbilities>();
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
