#pragma once
// What each incoming game-server message does to the client's data cache, and
// the updater template over it: only for the updaters' sources, which
// instantiate the updaters a part of the message table each.
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolUpdaters.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/ObjectType.h"
#include "framework/net/NetworkClient.h"
#include "framework/reactive/DezTree.h"
#include "protocol/ProtocolFormatter.h"

namespace Varnik::Protocol::Updaters {

namespace Detail {

using Tessil::Networking::NetworkClient;
using Varnik::Client::ClientGameDataCache;
using Varnik::Client::ServerDateTime;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Model::LevelPlayState;

inline ClientGameDataCache* Cache() { return VarnikClientGlobal::DataCache().get(); }

inline void Ignored(const char* what) {
    Tessil::Logs::LogWarning(std::string("Protocol updater: ") + what + ", ignored");
}

// ---- what each message does to the cache; a message without an overload does nothing ----

template <class T>
inline void Apply(NetworkClient&, const std::shared_ptr<T>&) {}

// A login reply without the record changes nothing and fails, so that the
// request fails instead of its caller finding an empty cache.
inline void Apply(NetworkClient&, const std::shared_ptr<GameLoginResult>& r) {
    auto* cache = Cache();
    if (!cache || !r) return;
    if (!r->Data) throw Tessil::InvalidOperationException("GameLoginResult without Data.");
    cache->SetData(r->Data);
    cache->PlayerPubId(r->PubId);
    cache->ServerTime(std::make_shared<ServerDateTime>(r->ServerTime));
    cache->RebuildBattleNotifyItems(&r->BattleNotifyItems);
    cache->RebuildLevelCache(&r->MainLevels);
    cache->NoticeMessage(r->Notice);
    cache->GameResVersion(r->GameResVersion);
}

inline void Apply(NetworkClient&, const std::shared_ptr<ReLoginResult>& r) {
    auto* cache = Cache();
    if (!cache || !r) return;
    if (!r->Data) throw Tessil::InvalidOperationException("ReLoginResult without Data.");
    cache->SetData(r->Data);
    cache->ServerTime(std::make_shared<ServerDateTime>(r->ServerTime));
    cache->RebuildBattleNotifyItems(&r->BattleNotifyItems);
}

inline void Apply(NetworkClient&, const std::shared_ptr<HeartBeatResult>& r) {
    auto* cache = Cache();
    if (!cache || !r) return;
    if (cache->ServerTime())
        cache->ServerTime()->UpdateServerNow(r->ServerTime);
    else
        Ignored("heartbeat time before the game login");
    cache->GameResVersion(r->GameResVersion);
}

inline void Apply(NetworkClient&, const std::shared_ptr<ServerTimeUpdateNotify>& r) {
    auto* cache = Cache();
    if (!cache || !r) return;
    if (!cache->ServerTime()) return Ignored("server time push before the game login");
    cache->ServerTime()->UpdateServerNow(r->Time);
    if (const auto& tree = cache->ModelTree()) tree->UpdateData(ClientGameDataCache::Dez_ServerTimePath());
}

inline void Apply(NetworkClient& client, const std::shared_ptr<KickedNotify>& r) {
    const auto reason = r ? r->Reason : Varnik::Model::KickedReasons::None;
    Tessil::Logs::LogWarning("Kicked by server : " +
                             Tessil::ClassOf<Varnik::Model::KickedReasons>().EnumName(static_cast<int64_t>(reason)));
    client.TryReconnect(false);
}

inline void Apply(NetworkClient&, const std::shared_ptr<FinishLevelResult>& r) {
    if (auto* cache = Cache(); cache && r) cache->GameResVersion(r->GameResVersion);
}
inline void Apply(NetworkClient&, const std::shared_ptr<FinishBattleResult>& r) {
    if (auto* cache = Cache(); cache && r) cache->GameResVersion(r->GameResVersion);
}
inline void Apply(NetworkClient&, const std::shared_ptr<GetTVReplaysResult>& r) {
    if (auto* cache = Cache(); cache && r) cache->SetTVReplays(&r->Replays);
}
inline void Apply(NetworkClient&, const std::shared_ptr<GetNewTVReplaysResult>& r) {
    if (auto* cache = Cache(); cache && r) cache->AddTVReplays(r->Replay);
}

// The player-data pushes: one cache call each.
#define VARNIK_PUSH(Message, Call)                                   \
    inline void Apply(NetworkClient&, const std::shared_ptr<Message>& n) {  \
        auto* cache = Cache();                                       \
        if (!cache || !n) return;                                    \
        Call;                                                        \
    }
VARNIK_PUSH(GameHeadlineMessageNotify, cache->UpdateGameHeadlineMessage(n))
VARNIK_PUSH(PlayerNameUpdateNotify, cache->UpdatePlayerName(n))
VARNIK_PUSH(PlayerBriefUpdateNotify, cache->UpdatePlayerBrief(n))
VARNIK_PUSH(MailStateNotify, cache->UpdateMailState(n->Index, n->MailChecked, n->RewardClaimed))
VARNIK_PUSH(LevelAddNotify, cache->AddLevel(n->Key, true))
VARNIK_PUSH(LevelPlayingStateNotify, cache->UpdatePlayingState(n))
VARNIK_PUSH(StoryRewardUpdateNotify, cache->UpdateStoryRewardChest(n->RewardKey, n->IsClaimed))
VARNIK_PUSH(ChestStateNotify, cache->UpdateChestState(n->Type, n->Chest))
VARNIK_PUSH(PetItemNotify, if (!n->Item) return Ignored("pet push without its pet"); cache->UpdatePetItem(n))
VARNIK_PUSH(CharacterAbilityNotify, cache->UpdateCharacterAbility(n))
VARNIK_PUSH(PetEquipNotify, cache->EquipPetAt(n->Key, n->CardDeck, n->Index))
VARNIK_PUSH(ProfessionUnlockNotify, cache->UnlockProfession(n->Profession))
VARNIK_PUSH(ProfessionNotify, cache->ChangeProfession(n))
VARNIK_PUSH(CardDeckNotify, cache->ChangeCardDeck(n))
VARNIK_PUSH(EquipPetOpenSlotNotify, cache->UpdateOpenPetSlot(n))
VARNIK_PUSH(CurrencyUpdateNotify, cache->UpdateCurrency(n->CurrencyType, n->Value))
VARNIK_PUSH(GoldCatStateNotify, cache->UpdateGoldCatState(n))
VARNIK_PUSH(RingCatStateNotify, cache->UpdateRingCatState(n))
VARNIK_PUSH(ProtectionCatStateNotify, cache->UpdateProtectionCatState(n))
VARNIK_PUSH(CharacterLevelUpNotify, cache->UpdateCharacterLevel(n->CharacterLevel))
VARNIK_PUSH(OpenGameSystemNotify, cache->AddOpenedGameSystem(n))
VARNIK_PUSH(DefenseUpdateNotify, cache->UpdateDefense(n))
VARNIK_PUSH(AverageDefendTowerCountNotify, cache->UpdateAverageDefendTowerCount(n))
VARNIK_PUSH(HotpotSlotStateNotify, cache->UpdateHotpotSlot(n))
VARNIK_PUSH(CookingSlotStateNotify, cache->UpdateCookingSlot(n))
VARNIK_PUSH(DailyTaskNotify, cache->UpdateDailyTask(n->Index, n->Item))
VARNIK_PUSH(DailyTaskClearNotify, cache->ClearDailyTask())
VARNIK_PUSH(ShopCardItemNotify, cache->UpdateShopCardItem(n))
VARNIK_PUSH(ShopCardStrengthNotify, cache->UpdateShopCardStrengthen(n))
VARNIK_PUSH(CustomDataNotify, cache->UpdateCustomData(n->Key, n->Value))
VARNIK_PUSH(ClientGlobalTriggerNotify, cache->UpdateClientGlobalTriggerEnabled(n->Key, n->Enabled))
VARNIK_PUSH(RefreshBattleNotify, cache->UpdateBattleMatch(n))
VARNIK_PUSH(RefreshBattlePriceNotify, cache->UpdateRefreshBattleTimes(n))
VARNIK_PUSH(BattleNotify, cache->AddBattleNotify(n->Notify))
VARNIK_PUSH(RevengeStateNotify, cache->UpdateRevengeState(n))
VARNIK_PUSH(BattleProtectEndTimeNotify, cache->UpdateProtectionEndTime(n))
VARNIK_PUSH(SiteStatusNotify, cache->UpdateSiteStatus(n->SiteId, n->IsOpened))
VARNIK_PUSH(QuestStatusNotify, cache->UpdateQuest(n))
VARNIK_PUSH(QuestProgressNotify, cache->UpdateQuestProgress(n))
VARNIK_PUSH(StickItemNotify, if (!n->Item) return Ignored("stick push without its stick");
            cache->UpdateCardStick(n->Item->Stick, n->Item->CardNum, n->Item->Level))
VARNIK_PUSH(MagicItemStateNotify, if (!n->MagicItem) return Ignored("magic-item push without its item");
            cache->UpdateCardMagicItem(n->MagicItem->MagicItemType, n->MagicItem->CardNum))
#undef VARNIK_PUSH

inline void Apply(NetworkClient&, const std::shared_ptr<LevelStateNotify>& n) {
    auto* cache = Cache();
    if (!cache || !n) return;
    if (!n->Item) return Ignored("level-state push without its level");
    switch (n->Item->State) {
        case LevelPlayState::Played: cache->UpdateLevelStateAsPlayed(n->Item->Level); break;
        case LevelPlayState::Cleared: cache->UpdateLevelState(n->Item->Level, n->Item->Star, n->Item->HighScore); break;
        default: break;
    }
}

}  // namespace Detail

template <class T>
MessageUpdater<T>::MessageUpdater()
    : Tessil::Networking::NetworkUpdaterOf<T>(Tessil::ObjectType::GetTypeKey(&T::StaticClass())) {}

template <class T>
void MessageUpdater<T>::Execute(Tessil::Networking::NetworkClient& client, const Tessil::Value&,
                                const std::shared_ptr<T>& result, const Tessil::Networking::INetworkInfo&) {
    Detail::Apply(client, result);
}

}  // namespace Varnik::Protocol::Updaters
