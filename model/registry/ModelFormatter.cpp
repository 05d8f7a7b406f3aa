/*
 * Registers the model's types as one family, and clones or compares values declared as one of
 * three abstract bases. Initialize collects the types that the subsystems offer into a catalogue,
 * combines it with the name table, which sets the order, and hands the resulting family to the
 * registry. The functions for Card, LevelCondition and DailyTaskCondition then rely on the
 * registry to reach the concrete kind. They do not call Initialize themselves, so registration has
 * to come first. A new type in the family needs both a name in the table and an offer from a
 * subsystem.
 */
#include "model/registry/ModelFormatter.h"

#include <atomic>

#include "model/battle/DailyTask.h"

#include "model/registry/Cards.h"
#include "model/registry/LevelCondition.h"
#include "model/registry/Model.h"

namespace Varnik::Model {

namespace {

// The family's registration order (the declaration order of the types); each
// subsystem's catalogue offers the classes, named by their descriptors.
constexpr std::string_view RegistrationTable[] = {
    // Cards, levels and level conditions (45)
    "AccountStatusCode", "VarnikStatusCode", "KickedReasons", "SkillStatusCode", "CardStick", "CardPet",
    "CardMagicItem", "CardLevel", "CardInstance", "CardLevelUpInfo", "CardLevelUpItem", "CardDeckTypes",
    "LevelBasicInfo", "LevelChallengeInfo", "LevelPetSetupInfo", "LevelConditionInfo", "LevelTypes",
    "LevelDifficulty", "LevelSeries", "MainLevelInfo", "SideLevelInfo", "ChallengeChapterInfo", "FinishLevelInfo",
    "LevelStats", "LvCondition_Empty", "LvCondition_SystemOpen", "LvCondition_CharacterLevel",
    "LvCondition_RankValue", "LvCondition_RankLevel", "LvCondition_TimesHotpotObtain", "LvCondition_TimesHotpotGrab",
    "LvCondition_TimesHotpotCook", "LvCondition_TimesBigHotpotObtain", "LvCondition_TimesBigHotpotGrab",
    "LvCondition_TimesBattle", "LvCondition_TimesBattleWin", "LvCondition_TimesBattleWinStar3",
    "LvCondition_PetObtain", "LvCondition_PetLevelReach", "LvCondition_PetsObtain", "LvCondition_PetsRareObtain",
    "LvCondition_PetsEpicObtain", "LvCondition_PetsLegendObtain", "LvCondition_PetsMaxLevel", "LvCondition_PetsEquip",
    // Game definitions and configuration (62)
    "StickInfo", "StickMatchPopMode", "PetInfo", "SkillUpgradeInfo", "SkillUpgradeTypes", "AttackSkillTypes",
    "DefendSkillTypes", "AttackAbilities", "DefendAbilities", "AttackAbilityInfo", "DefendAbilityInfo",
    "ValueLevelUpInfo", "ValueLevelQuality", "SkillIcons", "PlayerSides", "BattleSides", "DamageModes", "PetFoodType",
    "AreaModes", "SkillOpenAreaMode", "CardProfession", "PieceFindOptions", "CharacterAbilities", "EditablePieceInfo",
    "EditablePieceLevelUpInfo", "EditablePieceItem", "EditableMapInfo", "GameSystemEnum", "GameSystemConfig",
    "RewardInfo", "RewardPool", "RewardPoolItem", "RewardPoolMagicItem", "RewardPoolCard", "RewardPoolLevel",
    "RewardPoolEx", "RewardPoolExItem", "RewardTypes", "RareValue", "ChestQuality", "RareRate", "ShopCardItem",
    "ShopCardStrengthen", "ShopCardPriceConfig", "ShopCardPriceConfigB", "ShopCardStrengthenPrice", "ShopChestConfig",
    "ShopChestRankConfig", "EffectActorInfo", "EffectEmitterInfo", "TazenGameConfig", "ShopConfig", "PlayerConfig",
    "CharacterLevelConfig", "ChallengeCatConfig", "HotpotRareConfig", "RankConfig", "ClientEffectConfig",
    "ChestTypes", "MagicItemTypes", "MagicItemDiamondConsume", "CurrencyTypes",
    // Player records (23)
    "GameData", "NpcData", "PlayerInternalData", "PlayerIdentityData", "PlayerStatsInfo", "PlayerBriefInfo",
    "PlayerPublicInfo", "PlayerPeriodicInfo", "CharacterAbilityInfo", "ChestState", "PlayerLevelItem",
    "PlayerStoryRewardItem", "PlayerPetItem", "PlayerStickItem", "PlayerCardDeck", "MagicItemState", "MailState",
    "MailTypes", "MailInfo", "ChargeState", "DevAuthority", "KeyValueItem", "LevelPlayState",
    // Hotpots, daily tasks, replays and battle records (44)
    "HotpotSlotItem", "HotpotSlotStates", "HotpotInfo", "CookingSlotItem", "CookingSlotStates", "ProtectionCatState",
    "HotpotTypes", "DailyTaskSlotItem", "DTCondition_OpenHotpot", "DTCondition_LevelUpCard", "DTCondition_ClearLevel",
    "DTCondition_Challenge", "DailyTaskInfo", "DailyTaskTextType", "PlayerReplayData", "PlayerReplayItem",
    "ReplayInfo", "ReplayStep", "ReplayExInfo", "ReplayActionType", "LevelPreStat", "PlayerDefenseData",
    "LevelStatData", "LevelStatItem", "PetStatData", "BattleConfig", "MatchConfig", "BattleStarConfig",
    "HighScoreBriefItem", "PlayerHighScoreData", "PlayerBattleData", "BattleMatchInfo", "BattleNotifyItem",
    "BattleTypes", "BattleNotifyTypes", "PerfectProtectInfo", "DiamondStatItem", "DiamondActionTypes",
    "HotpotBattleItem", "ChallengePhase", "BattleBriefInfo", "BattleMatchChallengeInfo", "PlayerDefenseInfo",
    "PlayerDefenseTowerItem",
    // Client text records (4)
    "ClientTextInfo", "DialogHolderInfo", "PopIntent", "MakeIntent",
};

}  // namespace

// The span views a constant table with static lifetime, so the names stay valid after the call,
// and asking for them registers nothing.
std::span<const std::string_view> ModelFormatter::RegistrationOrder() { return RegistrationTable; }

// Fills a new catalogue on each call and returns it by value. The registry is not touched, so the
// offered types can be listed without registering them.
ModelTypeCatalog ModelFormatter::BuildCatalog() {
    ModelTypeCatalog catalog;
    // The braces hold function pointers from which auto deduces a single type, so a function added
    // here must have the same signature as the others. The order of these calls does not set the
    // registration order; the table does.
    for (auto* add : {&AddRegistryModelTypes, &AddLevelConditionModelTypes, &AddDefinitionModelTypes,
                      &AddRewardModelTypes, &AddShopModelTypes, &AddGameConfigModelTypes, &AddPlayerModelTypes,
                      &AddPlayerDataModelTypes, &AddPlayerInfoModelTypes, &AddPlayerStateModelTypes,
                      &AddBattleModelTypes, &AddReplayModelTypes, &AddMatchModelTypes})
        add(catalog);
    return catalog;
}

void ModelFormatter::Initialize() {
    // Once per process, whichever thread comes first; a re-entrant call does nothing.
    static std::atomic<int> state{0};
    // The state is constant-initialised, so it already holds 0 even when the first call comes from
    // the construction of a static object in another source file. The lambda captures nothing and
    // can run on whichever thread gets there first.
    Tessil::ObjectType::InitializeOnce(state, [] {
        // The catalogue is a temporary that lives until this statement ends. The family is built
        // completely before RegisterFamily receives it.
        Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily(FamilyKey, RegistrationTable, BuildCatalog()));
        // Model has no name in the table: it is a plain class with static functions, not a record
        // with fields. Its descriptor is therefore registered by itself, after the family.
        Tessil::ObjectType::RegisterClassType(&Model::StaticClass());
    });
}

// The abstract bases are not registered: the registry runs the members of the
// value's concrete kind. A copy that is not of the base gives none.
Tessil::Value ModelFormatter::CloneCard(const Tessil::Value& source, const Tessil::Value& target, bool autoNew) {
    // The template argument names the base that the copy must belong to. The target and autoNew go
    // through unchanged, so their meaning is that of the registry's own clone.
    return Tessil::AbstractMembers<Card>::Clone(source, target, autoNew);
}
bool ModelFormatter::ObjectEqualsCard(const Tessil::Value& a, const Tessil::Value& b) {
    // No base is named here, unlike in the clone above: the values are compared by the registry
    // without a check that they are cards.
    return Tessil::ObjectType::ObjectEquals(a, b);
}
Tessil::Value ModelFormatter::CloneLevelCondition(const Tessil::Value& source, const Tessil::Value& target,
                                                  bool autoNew) {
    // For example, a value holding an LvCondition_Empty is copied by the members of
    // LvCondition_Empty, and the copy passes the check because that class derives from
    // LevelCondition.
    return Tessil::AbstractMembers<LevelCondition>::Clone(source, target, autoNew);
}
bool ModelFormatter::ObjectEqualsLevelCondition(const Tessil::Value& a, const Tessil::Value& b) {
    // A condition kind added later needs no change here, as long as it is registered with the
    // family.
    return Tessil::ObjectType::ObjectEquals(a, b);
}
Tessil::Value ModelFormatter::CloneDailyTaskCondition(const Tessil::Value& source, const Tessil::Value& target,
                                                      bool autoNew) {
    // Callers have to be ready for a null result, which means that the copy was not a
    // DailyTaskCondition.
    return Tessil::AbstractMembers<DailyTaskCondition>::Clone(source, target, autoNew);
}
bool ModelFormatter::ObjectEqualsDailyTaskCondition(const Tessil::Value& a, const Tessil::Value& b) {
    // The same registry call serves all three bases, so the result depends on the two values and
    // not on which of these functions was chosen.
    return Tessil::ObjectType::ObjectEquals(a, b);
}

}  // namespace Varnik::Model
