#pragma once
// The player data cache: the one holder of the player's record on the client.
// It repairs a new record against the definitions, indexes it (every index
// holds the record's own objects, so a change through an index is a change of
// the record), keeps the rules the game server shares with the client, and
// hands every change, as the push record the server sends for it, to a hook
// that raises a typed event.
//
// It stands above the protocol: its events carry the protocol's push records.
// The model's own rules reach it through IGameDataCache.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cache/DailyTaskCollection.h"
#include "framework/core/helpers/SeededRandom.h"
#include "framework/core/helpers/UniqueMultiDictionary.h"
#include "framework/reactive/DezEvents.h"
#include "framework/reactive/DezPath.h"
#include "model/battle/Statistics.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "model/player/IGameDataCache.h"
#include "model/quest/QuestInfo.h"
#include "model/registry/Cards.h"
#include "model/registry/Levels.h"
#include "protocol/BattleMessages.h"
#include "protocol/CharacterMessages.h"
#include "protocol/ChestMessages.h"
#include "protocol/CustomDataMessages.h"
#include "protocol/DailyTaskMessages.h"
#include "protocol/HotpotMessages.h"
#include "protocol/LevelMessages.h"
#include "protocol/MagicItemMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/QuestMessages.h"
#include "protocol/SessionMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/VitalityMessages.h"

namespace Tessil::Dez::VirtualDom {
class DezTree;
}

namespace Varnik::Model {

class IConfigProvider;
class CharacterLevelConfig;
class RankConfig;

// The reactive paths of the cache: field, text.
#define VARNIK_CACHE_DEZ_PATHS(P)                                                         \
    P(Dez_ServerTimePath, "ServerTime")                                                   \
    P(Dez_GameData, "GameData")                                                           \
    P(Dez_Mapped_Levels, "GameDataMapped.Levels")                                         \
    P(Dez_Mapped_StoryRewards, "GameDataMapped.StoryRewards")                             \
    P(Dez_Mapped_Pets, "GameDataMapped.Pets")                                             \
    P(Dez_Mapped_CustomDatas, "GameDataMapped.CustomDatas")                               \
    P(Dez_Mapped_GlobalTriggers, "GameDataMapped.GlobalTriggers")                         \
    P(Dez_Mapped_OpenSystems, "GameDataMapped.OpenSystems")                               \
    P(Dez_Computed_NextLevelExperience, "GameDataComputed.NextLevelExperience")           \
    P(Dez_Computed_MaxVitality, "GameDataComputed.MaxVitality")                           \
    P(Dez_Computed_MaxGold, "GameDataComputed.MaxGold")                                   \
    P(Dez_Computed_MaxRing, "GameDataComputed.MaxRing")                                   \
    P(Dez_Computed_MaxGoldCat, "GameDataComputed.MaxGoldCat")                             \
    P(Dez_Computed_MaxRingCat, "GameDataComputed.MaxRingCat")                             \
    P(Dez_Computed_IsChallengeCatMaxReached, "GameDataComputed.IsChallengeCatMaxReached") \
    P(Dez_Computed_HasTutorialLevel, "GameDataComputed.HasTutorialLevel")                 \
    P(Dez_Computed_ExperienceValueRate, "GameDataComputed.ExperienceValueRate")           \
    P(Dez_Computed_GoldValueRate, "GameDataComputed.GoldValueRate")                       \
    P(Dez_Computed_RingValueRate, "GameDataComputed.RingValueRate")

// The 45 change events, in declaration order, with the record each carries.
#define VARNIK_CACHE_EVENTS(E)                                                   \
    E(CharacterAbilityUpdated, Varnik::Protocol::CharacterAbilityNotify)         \
    E(CurrencyUpdated, Varnik::Protocol::CurrencyUpdateNotify)                   \
    E(PlayerNameUpdated, Varnik::Protocol::PlayerNameUpdateNotify)               \
    E(LevelAdded, Varnik::Protocol::LevelAddNotify)                              \
    E(StoryRewardUpdated, Varnik::Protocol::StoryRewardUpdateNotify)             \
    E(LevelStateUpdated, Varnik::Protocol::LevelStateNotify)                     \
    E(LevelPlayingStateUpdated, Varnik::Protocol::LevelPlayingStateNotify)       \
    E(StickUpdated, Varnik::Protocol::StickItemNotify)                           \
    E(PetUpdated, Varnik::Protocol::PetItemNotify)                               \
    E(MagicItemUpdated, Varnik::Protocol::MagicItemStateNotify)                  \
    E(PetEquiped, Varnik::Protocol::PetEquipNotify)                              \
    E(ProfessionUnlocked, Varnik::Protocol::ProfessionUnlockNotify)              \
    E(ProfessionChanged, Varnik::Protocol::ProfessionNotify)                     \
    E(CardDeckChanged, Varnik::Protocol::CardDeckNotify)                         \
    E(StickLevelUpUpdated, Varnik::Model::PlayerStickItem)                       \
    E(PetLevelUpUpdated, Varnik::Model::PlayerPetItem)                           \
    E(ChestUpdated, Varnik::Protocol::ChestStateNotify)                          \
    E(ServerTimeUpdated, Varnik::Protocol::ServerTimeUpdateNotify)               \
    E(CustomDataUpdated, Varnik::Protocol::CustomDataNotify)                     \
    E(ClientGlobalTriggerUpdated, Varnik::Protocol::ClientGlobalTriggerNotify)   \
    E(GoldCatStateUpdated, Varnik::Protocol::GoldCatStateNotify)                 \
    E(RingCatStateUpdated, Varnik::Protocol::RingCatStateNotify)                 \
    E(ProtectionCatStateUpdated, Varnik::Protocol::ProtectionCatStateNotify)     \
    E(HotpotSlotUpdated, Varnik::Protocol::HotpotSlotStateNotify)                \
    E(CookingSlotUpdated, Varnik::Protocol::CookingSlotStateNotify)              \
    E(BattleRefreshed, Varnik::Protocol::RefreshBattleNotify)                    \
    E(RefreshBattlePriceUpdated, Varnik::Protocol::RefreshBattlePriceNotify)     \
    E(BattleNotifyAdded, Varnik::Protocol::BattleNotify)                         \
    E(CharacterLevelUp, Varnik::Protocol::CharacterLevelUpNotify)                \
    E(RevengeStateUpdated, Varnik::Protocol::RevengeStateNotify)                 \
    E(BattleProtectEndTimeUpdated, Varnik::Protocol::BattleProtectEndTimeNotify) \
    E(ShopCardItemUpdated, Varnik::Protocol::ShopCardItemNotify)                 \
    E(EquipPetOpenSlotUpdated, Varnik::Protocol::EquipPetOpenSlotNotify)         \
    E(ShopCardStrengthUpdated, Varnik::Protocol::ShopCardStrengthNotify)         \
    E(GameHeadlineMessageUpdated, Varnik::Protocol::GameHeadlineMessageNotify)   \
    E(OpenGameSystemUpdated, Varnik::Protocol::OpenGameSystemNotify)             \
    E(PlayerBriefUpdated, Varnik::Protocol::PlayerBriefUpdateNotify)             \
    E(DefenseUpdated, Varnik::Protocol::DefenseUpdateNotify)                     \
    E(DailyTaskUpdated, Varnik::Protocol::DailyTaskNotify)                       \
    E(DailyTaskCleared, Varnik::Protocol::DailyTaskClearNotify)                  \
    E(MailStateUpdated, Varnik::Protocol::MailStateNotify)                       \
    E(AverageDefendTowerCountUpdated, Varnik::Protocol::AverageDefendTowerCountNotify) \
    E(SiteStatusUpdated, Varnik::Protocol::SiteStatusNotify)                     \
    E(QuestStatusUpdated, Varnik::Protocol::QuestStatusNotify)                   \
    E(QuestProgressUpdated, Varnik::Protocol::QuestProgressNotify)

// The 43 change hooks in slot order: hook, the event it raises, the record.
#define VARNIK_CACHE_HOOKS(H)                                                                         \
    H(OnCharacterAbilityUpdated, CharacterAbilityUpdated, Varnik::Protocol::CharacterAbilityNotify)   \
    H(OnCurrencyUpdated, CurrencyUpdated, Varnik::Protocol::CurrencyUpdateNotify)                     \
    H(OnPlayerNameUpdated, PlayerNameUpdated, Varnik::Protocol::PlayerNameUpdateNotify)               \
    H(OnLevelStateUpdated, LevelStateUpdated, Varnik::Protocol::LevelStateNotify)                     \
    H(OnLevelPlayingStateUpdated, LevelPlayingStateUpdated, Varnik::Protocol::LevelPlayingStateNotify) \
    H(OnLevelAdded, LevelAdded, Varnik::Protocol::LevelAddNotify)                                     \
    H(OnStoryRewardUpdated, StoryRewardUpdated, Varnik::Protocol::StoryRewardUpdateNotify)            \
    H(OnStickItemUpdated, StickUpdated, Varnik::Protocol::StickItemNotify)                            \
    H(OnPetItemUpdated, PetUpdated, Varnik::Protocol::PetItemNotify)                                  \
    H(OnMagicItemUpdated, MagicItemUpdated, Varnik::Protocol::MagicItemStateNotify)                   \
    H(OnPetEquiped, PetEquiped, Varnik::Protocol::PetEquipNotify)                                     \
    H(OnProfessionUnlocked, ProfessionUnlocked, Varnik::Protocol::ProfessionUnlockNotify)             \
    H(OnProfessionChanged, ProfessionChanged, Varnik::Protocol::ProfessionNotify)                     \
    H(OnCardDeckChanged, CardDeckChanged, Varnik::Protocol::CardDeckNotify)                           \
    H(OnChestUpdated, ChestUpdated, Varnik::Protocol::ChestStateNotify)                               \
    H(OnServerTimeUpdated, ServerTimeUpdated, Varnik::Protocol::ServerTimeUpdateNotify)               \
    H(OnCustomDataUpdated, CustomDataUpdated, Varnik::Protocol::CustomDataNotify)                     \
    H(OnClientGlobalTriggerUpdated, ClientGlobalTriggerUpdated, Varnik::Protocol::ClientGlobalTriggerNotify) \
    H(OnGoldCatStateUpdated, GoldCatStateUpdated, Varnik::Protocol::GoldCatStateNotify)               \
    H(OnRingCatStateUpdated, RingCatStateUpdated, Varnik::Protocol::RingCatStateNotify)               \
    H(OnProtectionCatStateUpdated, ProtectionCatStateUpdated, Varnik::Protocol::ProtectionCatStateNotify) \
    H(OnHotpotSlotUpdated, HotpotSlotUpdated, Varnik::Protocol::HotpotSlotStateNotify)                \
    H(OnCookingSlotUpdated, CookingSlotUpdated, Varnik::Protocol::CookingSlotStateNotify)             \
    H(OnBattleRefreshed, BattleRefreshed, Varnik::Protocol::RefreshBattleNotify)                      \
    H(OnRefreshBattlePriceUpdated, RefreshBattlePriceUpdated, Varnik::Protocol::RefreshBattlePriceNotify) \
    H(OnBattleNotifyAdded, BattleNotifyAdded, Varnik::Protocol::BattleNotify)                         \
    H(OnCharacterLevelUp, CharacterLevelUp, Varnik::Protocol::CharacterLevelUpNotify)                 \
    H(OnRevengeStateUpdated, RevengeStateUpdated, Varnik::Protocol::RevengeStateNotify)               \
    H(OnBattleProtectEndTimeUpdated, BattleProtectEndTimeUpdated, Varnik::Protocol::BattleProtectEndTimeNotify) \
    H(OnShopCardItemUpdated, ShopCardItemUpdated, Varnik::Protocol::ShopCardItemNotify)               \
    H(OnEquipPetOpenSlotUpdated, EquipPetOpenSlotUpdated, Varnik::Protocol::EquipPetOpenSlotNotify)   \
    H(OnShopCardStrengthUpdated, ShopCardStrengthUpdated, Varnik::Protocol::ShopCardStrengthNotify)   \
    H(OnGameHeadlineMessageUpdated, GameHeadlineMessageUpdated, Varnik::Protocol::GameHeadlineMessageNotify) \
    H(OnOpenGameSystemUpdated, OpenGameSystemUpdated, Varnik::Protocol::OpenGameSystemNotify)         \
    H(OnPlayerBriefUpdated, PlayerBriefUpdated, Varnik::Protocol::PlayerBriefUpdateNotify)            \
    H(OnDefenseUpdated, DefenseUpdated, Varnik::Protocol::DefenseUpdateNotify)                        \
    H(OnDailyTaskUpdated, DailyTaskUpdated, Varnik::Protocol::DailyTaskNotify)                        \
    H(OnDailyTaskCleared, DailyTaskCleared, Varnik::Protocol::DailyTaskClearNotify)                   \
    H(OnMailStateUpdated, MailStateUpdated, Varnik::Protocol::MailStateNotify)                        \
    H(OnAverageDefendTowerCountUpdated, AverageDefendTowerCountUpdated, Varnik::Protocol::AverageDefendTowerCountNotify) \
    H(OnSiteStatusUpdated, SiteStatusUpdated, Varnik::Protocol::SiteStatusNotify)                     \
    H(OnQuestStatusUpdated, QuestStatusUpdated, Varnik::Protocol::QuestStatusNotify)                  \
    H(OnQuestProgressUpdated, QuestProgressUpdated, Varnik::Protocol::QuestProgressNotify)

class GameDataCache : public Tessil::Object, public IGameDataCache {
    TESSIL_CLASS(GameDataCache, Tessil::Object)

    using PlayerQuest = Varnik::QuestModel::PlayerQuest;

    // The slots of a card deck and the most pet slots a player can open.
    static constexpr int32_t MaxEquipPetSlot = 6;
    // A push whose shop or daily-task index reaches this is refused: the
    // server never sends that many, and the lists must not grow without bound.
    static constexpr int32_t MaxPushedListIndex = 1024;

    GameDataCache();
    explicit GameDataCache(std::shared_ptr<GameData> data);
    ~GameDataCache() override;
    GameDataCache(const GameDataCache&) = delete;
    GameDataCache& operator=(const GameDataCache&) = delete;

    // The player's record itself; null until the game server has sent it.
    const std::shared_ptr<GameData>& Data() const noexcept override { return _data; }
    // The cache's generator, seeded from the clock; tests set its seed.
    Tessil::Helpers::SeededRandom& Random() noexcept { return _rnd; }

    const Tessil::String& PlayerPubId() const noexcept { return _playerPubId; }
    void PlayerPubId(Tessil::String id) { _playerPubId = std::move(id); }

    // Takes in a new record (null is an argument error and changes nothing),
    // drops the previous one wholesale and rebuilds every index from it.
    void SetData(std::shared_ptr<GameData> data);
    // Fills the record's absent parts, repairs it against the definitions and
    // the configuration and rebuilds the indexes, in a fixed order.
    void RebuildGameDataCache();
    // The main levels of the login result, each key once (the first wins); null keeps the list.
    void RebuildLevelCache(const std::vector<std::shared_ptr<PlayerLevelItem>>* data);
    void RebuildLevelCache(const std::vector<std::shared_ptr<PlayerLevelItem>>& data) { RebuildLevelCache(&data); }
    // The battle notices of the login result, as given; null keeps the list.
    void RebuildBattleNotifyItems(const std::vector<std::shared_ptr<BattleNotifyItem>>* items);
    void RebuildBattleNotifyItems(const std::vector<std::shared_ptr<BattleNotifyItem>>& items) {
        RebuildBattleNotifyItems(&items);
    }
    const std::vector<std::shared_ptr<BattleNotifyItem>>& BattleNotifyItemList() const noexcept {
        return _battleNotifyItemList;
    }

    // ---- reactive paths ----
#define VARNIK_CACHE_DEZ_PATH_GETTER(Name, Text) static const Tessil::Dez::DezPath& Name();
    VARNIK_CACHE_DEZ_PATHS(VARNIK_CACHE_DEZ_PATH_GETTER)
#undef VARNIK_CACHE_DEZ_PATH_GETTER
    // The tree the hooks write to: a private one until SetDez.
    const std::shared_ptr<Tessil::Dez::VirtualDom::DezTree>& ModelTree() const noexcept { return _dezTree; }
    // Hands the cache the application's tree (null is an argument error) and,
    // with a record held, installs the record's paths there at once.
    void SetDez(std::shared_ptr<Tessil::Dez::VirtualDom::DezTree> dezTree);

    // ---- player, currencies, character and cats ----
    int64_t PlayerId() const noexcept { return _data ? _data->Id : 0; }
    // The chosen name, else "ID:" and the id.
    Tessil::String GetDisplayName() const;
    void UpdatePlayerName(const Tessil::String& playerName, const Tessil::String& pubId, bool isForce);
    void UpdatePlayerName(const std::shared_ptr<Varnik::Protocol::PlayerNameUpdateNotify>& notify);
    // 0 for a type that names no amount.
    int32_t GetCurrency(CurrencyTypes type) const;
    // Stores the amount (negative as 0, vitality capped) and reports a change only.
    void UpdateCurrency(CurrencyTypes type, int32_t value);
    // The configuration of the character level, held inside the configured
    // levels; null when none is configured. The queries over it give 0 then.
    std::shared_ptr<CharacterLevelConfig> GetCharacterLevelConfig() const;
    int32_t GetMaxVitality() const;
    int32_t GetMaxGold() const;
    bool IsGoldFull() const;
    // 0 at the highest configured level.
    int32_t GetNextLevelExperience() const;
    // Raises the level only upwards; reports the given level in every case.
    void UpdateCharacterLevel(int32_t level);
    int32_t GetMaxGoldCat() const;
    int32_t GetMaxRingCat() const;
    // What the cat holds at now, in single precision, capped at its store.
    int32_t GetGoldCatReceive(Tessil::DateTime now) const;
    int32_t GetRingCatReceive(Tessil::DateTime now) const;
    void UpdateGoldCatState(const std::shared_ptr<Varnik::Protocol::GoldCatStateNotify>& notify);
    void UpdateRingCatState(const std::shared_ptr<Varnik::Protocol::RingCatStateNotify>& notify);
    void UpdateProtectionCatState(const std::shared_ptr<Varnik::Protocol::ProtectionCatStateNotify>& notify);
    void AddCharacterAbility(CharacterAbilities ability);
    void UpdateCharacterAbility(const std::shared_ptr<CharacterAbilityInfo>& ability);
    void UpdateCharacterAbility(const std::shared_ptr<Varnik::Protocol::CharacterAbilityNotify>& notify);
    std::shared_ptr<RankConfig> GetRankConfig() const;
    int32_t GetRankConfigIndex() const;
    int32_t GetCharRankLevelDiff() const;
    int32_t GetPlayerGameStepLimit(bool withCardAbilities) const;
    void UpdateGameHeadlineMessage(const std::shared_ptr<Varnik::Protocol::GameHeadlineMessageNotify>& notify);
    void UpdatePlayerBrief(const std::shared_ptr<PlayerBriefInfo>& info);
    void UpdatePlayerBrief(const std::shared_ptr<Varnik::Protocol::PlayerBriefUpdateNotify>& notify);
    void UpdateAverageDefendTowerCount(int32_t average, int32_t min, int32_t max);
    void UpdateAverageDefendTowerCount(const std::shared_ptr<Varnik::Protocol::AverageDefendTowerCountNotify>& notify);
    void UpdateDefense(const std::shared_ptr<Varnik::Protocol::DefenseUpdateNotify>& notify);

    // ---- hotpot and cooking slots ----
    // The record's own slot, or null outside the open slots.
    std::shared_ptr<HotpotSlotItem> GetHotpotSlotAt(int32_t index) const;
    bool CanHotpotSlotOpen(int32_t index) const;
    int32_t GetHotpotSlotOpenLevel(int32_t index) const;
    int32_t GetHotpotSlotOpenPrice(int32_t index) const;
    bool IsHotpotSlotFull() const;
    int32_t FindEmptyHotpotSlot() const;
    int32_t GetIdleHotpotCount() const;
    // Appends empty slots up to the index; a negative index is an argument error.
    std::shared_ptr<HotpotSlotItem> EnsureHotpotSlotAt(int32_t index);
    // Stores a copy of the slot.
    void UpdateHotpotSlot(int32_t index, const std::shared_ptr<HotpotSlotItem>& slot);
    // Stores the pushed slot itself.
    void UpdateHotpotSlot(const std::shared_ptr<Varnik::Protocol::HotpotSlotStateNotify>& notify);
    void UpdateHotpotSlotToEmpty(int32_t index);

    std::shared_ptr<CookingSlotItem> GetCookingSlotAt(int32_t index) const;
    bool CanCookingSlotOpen(int32_t index) const;
    int32_t GetCookingSlotOpenLevel(int32_t index) const;
    int32_t GetCookingSlotOpenPrice(int32_t index) const;
    // A lost hotpot still occupies its cooking slot here.
    bool IsCookingSlotFull() const;
    int32_t FindEmptyCookingSlot() const;
    int32_t GetIdleCookingSlotCount() const;
    int32_t GetFinishedHotpotCount() const;
    int32_t FindProtectingCookingSlot() const;
    std::shared_ptr<CookingSlotItem> EnsureCookingSlotAt(int32_t index);
    void UpdateCookingSlot(int32_t index, const std::shared_ptr<CookingSlotItem>& slot);
    void UpdateCookingSlot(const std::shared_ptr<Varnik::Protocol::CookingSlotStateNotify>& notify);
    void UpdateCookingSlotToEmpty(int32_t index);
    // The protection cat guards a cooking hotpot until an hour after it is done.
    bool ProtectCooking(int32_t slotIndex);
    int32_t GetCookableHotpotCount() const;
    bool IsAnyHotpotLost() const;

    // ---- battles, revenge and protection ----
    // The energy the selected attack deck's pets cost on the player's side.
    int32_t GetBattleVitiality() const;
    // The price curve's value at the refreshes counted in the running window;
    // 0, with a warning, without a match configuration or its curve.
    int32_t GetRefreshBattlePrice(Tessil::DateTime now) const;
    // The cache's own notices (not the record's) of a defence by that attacker on that level.
    std::vector<std::shared_ptr<BattleNotifyItem>> FindBattleNotifyItems(int64_t playerId, const Tessil::String& levelKey) const;
    std::shared_ptr<BattleNotifyItem> FindBattleNotifyItem(int64_t playerId, const Tessil::String& levelKey) const;
    std::vector<std::shared_ptr<BattleNotifyItem>>& GetBattleNotifyItemsList() noexcept { return _battleNotifyItemList; }
    bool IsInBattleProtectingTime(Tessil::DateTime now) const;
    // Appends the notice and keeps the newest NotifyItemMax of them.
    void AddBattleNotify(const std::shared_ptr<BattleNotifyItem>& item);
    void UpdateRefreshBattleTimes(int32_t times, Tessil::DateTime resetTime, int32_t refreshGold);
    void UpdateRefreshBattleTimes(const std::shared_ptr<Varnik::Protocol::RefreshBattlePriceNotify>& notify);
    // The message is handed on also when no notice matched.
    void UpdateRevengeState(int64_t playerId, const Tessil::String& levelKey, Tessil::DateTime revengeEndTime);
    void UpdateRevengeState(const std::shared_ptr<Varnik::Protocol::RevengeStateNotify>& notify);
    void UpdateBattleMatch(const std::shared_ptr<BattleMatchInfo>& match);
    void UpdateBattleMatch(const std::shared_ptr<Varnik::Protocol::RefreshBattleNotify>& notify);
    // Reports only when it cleared a match.
    void ClearBattleMatch();
    void UpdateProtectionEndTime(Tessil::DateTime endTime);
    void UpdateProtectionEndTime(const std::shared_ptr<Varnik::Protocol::BattleProtectEndTimeNotify>& notify);

    // ---- sites and quests ----
    bool GetIsSiteOpened(const Tessil::String& siteId) const;
    void UpdateSiteStatus(const Tessil::String& siteId, bool opened);
    bool ContainsQuest(const Tessil::String& questKey) const;
    std::vector<std::shared_ptr<PlayerQuest>> GetQuestsBySite(const Tessil::String& siteId, Varnik::QuestModel::QuestTypes type) const;
    int32_t GetQuestCountBySide(const Tessil::String& siteId) const;
    bool ContainsMainQuest(const Tessil::String& siteId) const;
    bool ContainsSideQuest(const Tessil::String& siteId) const;
    // A replacement takes the held quest out (QuestRemoved) before putting the new one in.
    void UpdateQuest(const std::shared_ptr<Varnik::Protocol::QuestStatusNotify>& notify);
    void UpdateQuest(const std::shared_ptr<PlayerQuest>& playerQuest, bool isInit);
    void RemoveQuest(const Tessil::String& questKey, bool isInit);
    // One progress report; a quest item not held fails with DataNotFound.
    void ModifyQuestProgress(const Tessil::String& questKey, int32_t index, int32_t value, bool incrMode);
    void UpdateQuestProgress(const Tessil::String& questKey, int32_t index, int32_t value, bool completed);
    void UpdateQuestProgress(const std::shared_ptr<Varnik::Protocol::QuestProgressNotify>& notify);

    // ---- pet slots ----
    int32_t GetEquipPetSlotCount() const;
    int32_t GetPetSlotOpenLevel(int32_t openIndex) const;
    bool CanPetSlotOpen(int32_t openIndex) const;
    void UpdateOpenPetSlot(int32_t attack, int32_t defend);
    void UpdateOpenPetSlot(const std::shared_ptr<Varnik::Protocol::EquipPetOpenSlotNotify>& notify);
    bool AutoOpenPetSlots(BattleSides side, int32_t targetSlotCount);
    bool AutoOpenPetSlots(BattleSides side);
    void AutoOpenPetSlots();

    // ---- pets, magic items and sticks ----
    // The owned pet of that key; null for an empty key or a pet not owned.
    std::shared_ptr<PlayerPetItem> GetPetItem(const Tessil::String& key) const override;
    // The owned pets whose definition has that rarity (a pet without definition does not count).
    std::vector<std::shared_ptr<PlayerPetItem>> GetPetsByRare(RareValue rare) const override;
    std::shared_ptr<MagicItemState> GetMagicItemState(MagicItemTypes type) const;
    std::shared_ptr<PlayerStickItem> GetStickItem(const Tessil::String& key) const;
    std::shared_ptr<PlayerPetItem> EnsurePetItem(const Tessil::String& key);
    std::shared_ptr<MagicItemState> EnsureMagicItem(MagicItemTypes type);
    void UpdateCards(const std::shared_ptr<CardInstance>& cards);
    void UpdateCardLevel(const std::shared_ptr<CardLevel>& card);
    void UpdateCardPet(const Tessil::String& petKey, int32_t count, int32_t strengthen);
    void UpdateCardPet(const Tessil::String& petKey, int32_t count, int32_t strengthen, int32_t level,
                       Tessil::DateTime cdStart, Tessil::DateTime cdEnd);
    void UpdateCardMagicItem(MagicItemTypes type, int32_t count);
    void UpdateCardStick(const Tessil::String& stickKey, int32_t count);
    void UpdateCardStick(const Tessil::String& stickKey, int32_t count, int32_t level);
    void UpdatePetItem(const std::shared_ptr<Varnik::Protocol::PetItemNotify>& notify);
    void UpdatePetItemIsNew(const Tessil::String& key, bool isNew);

    // ---- card decks ----
    std::shared_ptr<PlayerCardDeck> GetCardDeck(CardDeckTypes type) const;
    std::shared_ptr<PlayerCardDeck> GetAttackCardDeck() const;
    std::shared_ptr<PlayerCardDeck> GetDefendCardDeck() const;
    std::shared_ptr<PlayerCardDeck> GetSelectedAttackCardDeck() const;
    std::shared_ptr<PlayerPetItem> GetEquipedPet(CardDeckTypes type, int32_t index) const;
    std::shared_ptr<PlayerPetItem> GetSelectedAttackPet(int32_t index) const;
    bool IsPetEquiped(CardDeckTypes type, const Tessil::String& petKey) const;
    // Whether the selected attack deck holds the pet; false for an empty key or a missing deck.
    bool IsPetEquiped(const Tessil::String& petKey) const override;
    std::vector<std::shared_ptr<PlayerPetItem>> GetSelectedPets(CardDeckTypes type) const;
    std::vector<std::shared_ptr<PlayerPetItem>> GetAttackPets() const;
    std::vector<std::shared_ptr<PlayerPetItem>> GetDefendPets() const;
    CardProfession GetAttackProfession() const;
    static BattleSides GetBattleSideByCardDeck(CardDeckTypes type) noexcept;
    // Places, replaces or swaps a pet in a deck. A pet of the deck moved onto
    // an empty position fails with PetPositionInvalid.
    bool EquipPetAt(const Tessil::String& key, CardDeckTypes type, int32_t index);
    bool CanEquipPetAt(const Tessil::String& key, CardDeckTypes type, int32_t index);
    bool CanEquipPet(const Tessil::String& key) const;
    // The same for a definition already read (a list's redraw reads each once).
    bool CanEquipPet(const PetInfo& info) const;
    void CopyCardDeck(CardDeckTypes fromDeck, CardDeckTypes toDeck);
    bool AutoEquipPets(CardDeckTypes type);
    bool AutoEquipPets();
    bool ChangeCardDeck(CardDeckTypes cardDeck);
    bool ChangeCardDeck(const std::shared_ptr<Varnik::Protocol::CardDeckNotify>& notify);

    // ---- professions ----
    void UnlockProfession(CardProfession profession);
    void ChangeProfession(CardDeckTypes type, CardProfession profession);
    void ChangeProfession(const std::shared_ptr<Varnik::Protocol::ProfessionNotify>& notify);

    // ---- abilities and score; sums in single precision, in the stated order ----
    // Rules of ability lists, pure functions of their arguments, in list order.
    // Sum: the pet cards' static values of the ability, then the buff cards'
    // buff values and active ability values. Rate: the sum plus 1. Has: a pet
    // card has it, or a buff card as a buff or an active ability. Null buffs:
    // only the pets count. Cards without a definition add nothing.
    using PetList = std::vector<std::shared_ptr<PlayerPetItem>>;
    using PetCards = PetList;
    static float GetAbilityRateValue(AttackAbilities ability, const PetList& pets, const PetList* buffs = nullptr);
    static float GetAbilityRateValue(DefendAbilities ability, const PetList& pets, const PetList* buffs = nullptr);
    static float GetAbilitySumValue(AttackAbilities ability, const PetList& pets, const PetList* buffs = nullptr);
    static float GetAbilitySumValue(DefendAbilities ability, const PetList& pets, const PetList* buffs = nullptr);
    static bool HasAbility(AttackAbilities ability, const PetList& pets, const PetList* buffs = nullptr);
    static bool HasAbility(DefendAbilities ability, const PetList& pets, const PetList* buffs = nullptr);
    static float GetScoreRate(const PetList& pets);
    // The same rules over cards whose definitions were looked up once: a
    // card finds its definition by key on every read, and a game's totals
    // read some ninety abilities of each card in a row.
    struct ResolvedPet {
        const PlayerPetItem* Item = nullptr;
        std::shared_ptr<PetInfo> Info;  // null: the card has no definition
    };
    using ResolvedPets = std::vector<ResolvedPet>;
    static ResolvedPets Resolve(const PetList& pets);
    static float GetAbilitySumValue(AttackAbilities ability, const ResolvedPets& pets, const ResolvedPets* buffs);
    static float GetAbilitySumValue(DefendAbilities ability, const ResolvedPets& pets, const ResolvedPets* buffs);
    static bool HasAbility(AttackAbilities ability, const ResolvedPets& pets, const ResolvedPets* buffs);
    static bool HasAbility(DefendAbilities ability, const ResolvedPets& pets, const ResolvedPets* buffs);
    static float GetScoreRate(const ResolvedPets& pets);
    float GetAbilityRateValue(AttackAbilities ability, BattleSides side) const;
    float GetAbilityRateValue(DefendAbilities ability, BattleSides side) const;
    float GetAbilitySumValue(AttackAbilities ability, BattleSides side) const;
    float GetAbilitySumValue(DefendAbilities ability, BattleSides side) const;
    bool HasAbility(AttackAbilities ability, BattleSides side, bool staticMode) const;
    bool HasAbility(DefendAbilities ability, BattleSides side, bool staticMode) const;
    float GetScoreRate(BattleSides side) const;
    float GetScoreRate(BattleSides side, int32_t petCount) const;
    float GetAbilityGoldRate(BattleSides side) const;
    int32_t GetDefendScore(const std::shared_ptr<PlayerHighScoreData>& highScore) const;
    int32_t CalPetStrengthenDefendTimes(const std::vector<std::pair<Tessil::String, int32_t>>& pairs) const;

    // ---- levels ----
    std::shared_ptr<PlayerLevelItem> GetMainLevel(const Tessil::String& key) const;
    std::shared_ptr<PlayerLevelItem> GetPlayableLevel(const Tessil::String& key) const;
    bool IsLevelCleared(const Tessil::String& key) const;
    bool FindIsSeriesCleared(const Tessil::String& levelKey) const;
    bool IsMainLevelCleared() const;
    int32_t MainLevelCount() const noexcept { return static_cast<int32_t>(_mainLevelList.size()); }
    std::shared_ptr<PlayerLevelItem> GetMainLevelAt(int32_t index) const;
    const std::vector<std::shared_ptr<PlayerLevelItem>>& GetMainLevelItems() const noexcept { return _mainLevelList; }
    std::shared_ptr<PlayerLevelItem> GetLastMainLevel() const;
    bool HasTutorialLevel() const;
    std::shared_ptr<ChallengeChapterInfo> GetCurrentChapter(const IConfigProvider* config) const;
    Tessil::String GetRandomChallengeLevelKey(const IConfigProvider* config);
    std::shared_ptr<PlayerLevelItem> GetOrAddLevel(const Tessil::String& level) { return EnsurePlayableLevel(level); }
    void AddLevel(const Tessil::String& level, bool notify);
    void UpdateLevelStateAsPlayed(const Tessil::String& key);
    void UpdateLevelState(const Tessil::String& key, int32_t star, int32_t highScore);
    void UpdatePlayingState(const Tessil::String& currentLevel, bool isLevelStarted, bool isBattleStarted,
                            Tessil::DateTime playingEndTime);
    void UpdatePlayingState(const std::shared_ptr<Varnik::Protocol::LevelPlayingStateNotify>& notify);

    // ---- story rewards ----
    std::shared_ptr<PlayerStoryRewardItem> GetStoryRewardChest(const Tessil::String& key) const;
    void AddStoryRewardChest(const Tessil::String& key);
    void UpdateStoryRewardChest(const Tessil::String& key, bool isClaimed);

    // ---- chests; an absent chest reads as zeros and a rule creates it ----
    // On the device's clock; screens pass the server's now, as the chest
    // widget and the server itself count, so a wrong device clock cannot show
    // a ready chest that the server refuses.
    Tessil::TimeSpan GetTimerChestRestTime() const;
    Tessil::TimeSpan GetTimerChestRestTime(Tessil::DateTime now) const;
    bool CanGetTimerChestReward(Tessil::DateTime now) const;
    bool CanGetRingChestReward() const;
    std::shared_ptr<ChallengeCatConfig> GetChallengeCatConfig(int32_t offset) const;
    int32_t GetChallengeStarMax() const;
    int32_t GetChallengeStarMax(int32_t index) const;
    bool IsChallengeCatMaxReached() const;
    bool CanGetChallengeChestReward() const;
    void UpdateChestChallenge(int32_t star, int32_t times);
    void UpdateChestRing(int32_t ring);
    void UpdateChestTime();
    void UpdateChestTime(Tessil::DateTime startTime);
    void UpdateChestGoldBuying(int32_t times, int32_t price, bool notify);
    void UpdateChestState(ChestTypes type, const std::shared_ptr<ChestState>& state);

    // ---- game systems ----
    bool IsGameSystemOpened(GameSystemEnum system) const override;
    void AddOpenedGameSystem(GameSystemEnum system);
    void AddOpenedGameSystem(const std::shared_ptr<Varnik::Protocol::OpenGameSystemNotify>& notify);

    // ---- rank ----
    // The number, from 1, of the rank band that holds the player's battle rank.
    // Fails with a null-reference error without player data or battle configuration.
    int32_t GetRankLevel() const override;

    // ---- custom data, triggers, authorities ----
    Tessil::String GetCustomData(const Tessil::String& key) const;
    bool HasCustomData(const Tessil::String& key) const;
    void UpdateCustomData(const Tessil::String& key, const Tessil::String& value);
    bool GetClientGlobalTriggerEnabled(const Tessil::String& key) const;
    void UpdateClientGlobalTriggerEnabled(const Tessil::String& key, bool enabled);
    // Whether the game server granted the account that authority; false
    // without player data. Every developer convenience asks this afresh.
    bool HasAuthority(DevAuthority auth) const;

    // ---- shop and mail ----
    void UpdateShopCardItem(int32_t index, const std::shared_ptr<ShopCardItem>& item);
    void UpdateShopCardItem(const std::shared_ptr<Varnik::Protocol::ShopCardItemNotify>& notify);
    void UpdateShopCardStrengthen(int32_t index, const std::shared_ptr<ShopCardItem>& item);
    void UpdateShopCardStrengthen(const std::shared_ptr<Varnik::Protocol::ShopCardStrengthNotify>& notify);
    void UpdateMailState(int32_t index, bool mailChecked, bool rewardClaimed);

    // ---- daily tasks ----
    void UpdateDailyTask(int32_t index, const std::shared_ptr<DailyTaskSlotItem>& item);
    void ClearDailyTask();
    void HandleDailyTaskEvent(const Tessil::String& key);
    int32_t CountDailyTaskReward() const;
    const DailyTaskCollection& DailyTasks() const noexcept { return _dailyTaskCollection; }

    // ---- quest indexes ----
    std::shared_ptr<PlayerQuest> GetQuest(const Tessil::String& key) const;
    std::vector<std::shared_ptr<PlayerQuest>> GetQuestsBySite(const Tessil::String& site) const;

    // ---- events ----
#define VARNIK_CACHE_EVENT_FIELD(Name, Type) Tessil::Dez::DezEventHandle<std::shared_ptr<Type>> Name;
    VARNIK_CACHE_EVENTS(VARNIK_CACHE_EVENT_FIELD)
#undef VARNIK_CACHE_EVENT_FIELD
    Tessil::Dez::DezEventHandle<std::shared_ptr<PlayerQuest>, bool> QuestAdded;
    Tessil::Dez::DezEventHandle<std::shared_ptr<PlayerQuest>> QuestRemoved;
    Tessil::Dez::DezEventHandle<std::shared_ptr<PlayerQuest>> QuestCompleted;
    Tessil::Dez::DezEventHandle<std::shared_ptr<PlayerQuest>> QuestProgress;
    // Raised at the end of SetData, after the new record's quests were announced.
    Tessil::Dez::DezEventHandle<std::shared_ptr<GameData>> DataSet;

protected:
    virtual void OnDataSet() { DataSet.Invoke(_data); }
    // Sees every change record right after its event was raised.
    virtual void OnNotify(const std::shared_ptr<Tessil::Object>& notify) { (void)notify; }
    // Each change hook raises its event, then hands the record to OnNotify.
    // Defined in GameDataCacheHooks.cpp: inline, every file including this
    // header would instantiate the events of every push record.
#define VARNIK_CACHE_HOOK(Hook, Event, Type) virtual void Hook(const std::shared_ptr<Type>& notify);
    VARNIK_CACHE_HOOKS(VARNIK_CACHE_HOOK)
#undef VARNIK_CACHE_HOOK
    virtual void OnQuestAdded(const std::shared_ptr<PlayerQuest>& quest, bool isInit) { QuestAdded.Invoke(quest, isInit); }
    virtual void OnQuestRemoved(const std::shared_ptr<PlayerQuest>& quest) { QuestRemoved.Invoke(quest); }
    virtual void OnQuestCompleted(const std::shared_ptr<PlayerQuest>& quest) { QuestCompleted.Invoke(quest); }
    virtual void OnQuestProgress(const std::shared_ptr<PlayerQuest>& quest) { QuestProgress.Invoke(quest); }
    virtual void OnPetAdded(const std::shared_ptr<PlayerPetItem>& petItem) { (void)petItem; }

    std::shared_ptr<PlayerLevelItem> EnsureMainLevel(const Tessil::String& key);
    std::shared_ptr<PlayerLevelItem> EnsurePlayableLevel(const Tessil::String& key);
    std::shared_ptr<PlayerStickItem> EnsureStickItem(const Tessil::String& key) {
        (void)key;
        return nullptr;
    }
    bool _ChangeCardDeck(CardDeckTypes deck);


private:
    // Each change's tree action; a change without one does nothing.
    template <class T>
    void TreeAction(const T&) {}
    void TreeAction(const Varnik::Protocol::CurrencyUpdateNotify& n);
    void TreeAction(const Varnik::Protocol::PlayerNameUpdateNotify& n);
    void TreeAction(const Varnik::Protocol::LevelStateNotify& n);
    void TreeAction(const Varnik::Protocol::LevelPlayingStateNotify& n);
    void TreeAction(const Varnik::Protocol::LevelAddNotify& n);
    void TreeAction(const Varnik::Protocol::StoryRewardUpdateNotify& n);
    void TreeAction(const Varnik::Protocol::PetItemNotify& n);
    void TreeAction(const Varnik::Protocol::MagicItemStateNotify& n);
    void TreeAction(const Varnik::Protocol::PetEquipNotify& n);
    void TreeAction(const Varnik::Protocol::ProfessionUnlockNotify& n);
    void TreeAction(const Varnik::Protocol::ProfessionNotify& n);
    void TreeAction(const Varnik::Protocol::CardDeckNotify& n);
    void TreeAction(const Varnik::Protocol::ChestStateNotify& n);
    void TreeAction(const Varnik::Protocol::ServerTimeUpdateNotify& n);
    void TreeAction(const Varnik::Protocol::CustomDataNotify& n);
    void TreeAction(const Varnik::Protocol::ClientGlobalTriggerNotify& n);
    void TreeAction(const Varnik::Protocol::GoldCatStateNotify& n);
    void TreeAction(const Varnik::Protocol::RingCatStateNotify& n);
    void TreeAction(const Varnik::Protocol::ProtectionCatStateNotify& n);
    void TreeAction(const Varnik::Protocol::HotpotSlotStateNotify& n);
    void TreeAction(const Varnik::Protocol::CookingSlotStateNotify& n);
    void TreeAction(const Varnik::Protocol::RefreshBattleNotify& n);
    void TreeAction(const Varnik::Protocol::RefreshBattlePriceNotify& n);
    void TreeAction(const Varnik::Protocol::BattleNotify& n);
    void TreeAction(const Varnik::Protocol::CharacterLevelUpNotify& n);
    void TreeAction(const Varnik::Protocol::RevengeStateNotify& n);
    void TreeAction(const Varnik::Protocol::BattleProtectEndTimeNotify& n);
    void TreeAction(const Varnik::Protocol::ShopCardItemNotify& n);
    void TreeAction(const Varnik::Protocol::EquipPetOpenSlotNotify& n);
    void TreeAction(const Varnik::Protocol::OpenGameSystemNotify& n);
    void InitializeDez();
    void DisposeKeyListeners();
    void TakeOutQuest(const Tessil::String& key);
    void PutInQuest(const std::shared_ptr<PlayerQuest>& quest, bool isInit);
    // The most slots of a kind a player can have: the opening curve's count.
    int32_t MaxSlots(bool cooking) const;

    void FixHotpot();
    void UpdatePetVersions();
    void FixCards();
    void FixCardDecks();
    void FixDailyTask();
    void FixProfession();
    void FillAbsentParts();
    void IndexQuests();
    std::shared_ptr<ChestState>& ChestSlot(std::shared_ptr<ChestState>& slot);
    void PutShopItem(std::vector<std::shared_ptr<ShopCardItem>>& list, int32_t index,
                     const std::shared_ptr<ShopCardItem>& item);

    std::shared_ptr<GameData> _data;
    Tessil::Helpers::SeededRandom _rnd;
    std::vector<std::shared_ptr<PlayerLevelItem>> _mainLevelList;
    std::vector<std::shared_ptr<BattleNotifyItem>> _battleNotifyItemList;
    std::unordered_map<Tessil::String, std::shared_ptr<PlayerPetItem>> _pets;
    std::unordered_map<Tessil::String, std::shared_ptr<PlayerLevelItem>> _mainLevels;
    std::unordered_map<Tessil::String, std::shared_ptr<PlayerStoryRewardItem>> _storyRewards;
    std::unordered_map<Tessil::String, std::shared_ptr<KeyValueItem>> _customDatas;
    std::unordered_set<Tessil::String> _disabledClientGlobalTriggers;
    DailyTaskCollection _dailyTaskCollection;
    std::unordered_map<Tessil::String, std::shared_ptr<PlayerQuest>> _quests;
    Tessil::Collections::UniqueMultiDictionary<Tessil::String, std::shared_ptr<PlayerQuest>> _questsBySite;
    Tessil::String _playerPubId;
    std::shared_ptr<Tessil::Dez::VirtualDom::DezTree> _dezTree;
    // The per-key listeners and the tree they were installed in (once per tree).
    std::vector<std::shared_ptr<Tessil::IDisposable>> _keyListeners;
    std::weak_ptr<Tessil::Dez::VirtualDom::DezTree> _keyListenersTree;
    // Held by the computed values' getters: they read nothing once the cache is gone.
    std::shared_ptr<GameDataCache*> _alive;
};

}  // namespace Varnik::Model
