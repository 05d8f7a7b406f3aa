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
    c.Record<StickInfo>("StickInfo");
    c.Enum<StickMatchPopMode>("StickMatchPopMode");
    c.Record<PetInfo>("PetInfo");
    c.Record<SkillUpgradeInfo>("SkillUpgradeInfo");
    c.Enum<SkillUpgradeTypes>("SkillUpgradeTypes");
    c.Enum<AttackSkillTypes>("AttackSkillTypes");
    c.Enum<DefendSkillTypes>("DefendSkillTypes");
    c.Enum<AttackAbilities>("AttackAbilities");
    c.Enum<DefendAbilities>("DefendAbilities");
    c.Record<AttackAbilityInfo>("AttackAbilityInfo");
    c.Record<DefendAbilityInfo>("DefendAbilityInfo");
    c.Record<ValueLevelUpInfo>("ValueLevelUpInfo");
    c.Enum<ValueLevelQuality>("ValueLevelQuality");
    c.Enum<SkillIcons>("SkillIcons");
    c.Enum<PlayerSides>("PlayerSides");
    c.Enum<BattleSides>("BattleSides");
    c.Enum<DamageModes>("DamageModes");
    c.Enum<PetFoodType>("PetFoodType");
    c.Enum<AreaModes>("AreaModes");
    c.Enum<SkillOpenAreaMode>("SkillOpenAreaMode");
    c.Enum<CardProfession>("CardProfession");
    c.Enum<PieceFindOptions>("PieceFindOptions");
    c.Enum<CharacterAbilities>("CharacterAbilities");
    c.Record<EditablePieceInfo>("EditablePieceInfo");
    c.Record<EditablePieceLevelUpInfo>("EditablePieceLevelUpInfo");
    c.Record<EditablePieceItem>("EditablePieceItem");
    c.Record<EditableMapInfo>("EditableMapInfo");
    c.Enum<GameSystemEnum>("GameSystemEnum");
    c.Record<GameSystemConfig>("GameSystemConfig");
    c.Record<RewardInfo>("RewardInfo");
    c.Record<RewardPool>("RewardPool");
    c.Record<RewardPoolItem>("RewardPoolItem");
    c.Record<RewardPoolMagicItem>("RewardPoolMagicItem");
    c.Record<RewardPoolCard>("RewardPoolCard");
    c.Record<RewardPoolLevel>("RewardPoolLevel");
    c.Record<RewardPoolEx>("RewardPoolEx");
    c.Record<RewardPoolExItem>("RewardPoolExItem");
    c.Enum<RewardTypes>("RewardTypes");
    c.Enum<RareValue>("RareValue");
    c.Enum<ChestQuality>("ChestQuality");
    c.Record<RareRate>("RareRate");
    c.Record<ShopCardItem>("ShopCardItem");
    c.Record<ShopCardStrengthen>("ShopCardStrengthen");
    c.Record<ShopCardPriceConfig>("ShopCardPriceConfig");
    c.Record<ShopCardPriceConfigB>("ShopCardPriceConfigB");
    c.Record<ShopCardStrengthenPrice>("ShopCardStrengthenPrice");
    c.Record<ShopChestConfig>("ShopChestConfig");
    c.Record<ShopChestRankConfig>("ShopChestRankConfig");
    c.Record<EffectActorInfo>("EffectActorInfo");
    c.Record<EffectEmitterInfo>("EffectEmitterInfo");
    c.Record<TazenGameConfig>("TazenGameConfig");
    c.Record<ShopConfig>("ShopConfig");
    c.Record<PlayerConfig>("PlayerConfig");
    c.Record<CharacterLevelConfig>("CharacterLevelConfig");
    c.Record<ChallengeCatConfig>("ChallengeCatConfig");
    c.Record<HotpotRareConfig>("HotpotRareConfig");
    c.Record<RankConfig>("RankConfig");
    c.Record<ClientEffectConfig>("ClientEffectConfig");
    c.Enum<ChestTypes>("ChestTypes");
    c.Enum<MagicItemTypes>("MagicItemTypes");
    c.Record<MagicItemDiamondConsume>("MagicItemDiamondConsume");
    c.Enum<CurrencyTypes>("CurrencyTypes");
    // Client text records.
    c.Record<ClientTextInfo>("ClientTextInfo");
    c.Record<DialogHolderInfo>("DialogHolderInfo");
    c.Enum<PopIntent>("PopIntent");
    c.Enum<MakeIntent>("MakeIntent");
}

}  // namespace Varnik::Model
