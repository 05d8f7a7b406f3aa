// The catalogue's table against the lists of registrations, requests and
// incoming messages that the family, the sender and the updaters keep to, and
// the family's registration from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/registry/ModelFormatter.h"
#include "protocol/ProtocolFormatter.h"

using namespace Tessil;
using namespace Varnik::Protocol;

namespace {

struct ExpectedRow {
    std::string_view Name;
    MessageRole Role;
    std::string_view Reply;  // empty for no reply
};

// The family's registration order with each class's role and reply.
const ExpectedRow RegistrationList[] = {
    {"DebugLogin", MessageRole::Request, "GameLoginResult"},
    {"GameLogin", MessageRole::Request, "GameLoginResult"},
    {"GameLoginResult", MessageRole::Reply, ""},
    {"ReLogin", MessageRole::Request, "ReLoginResult"},
    {"ReLoginResult", MessageRole::Reply, ""},
    {"HeartBeat", MessageRole::Request, "HeartBeatResult"},
    {"HeartBeatResult", MessageRole::Reply, ""},
    {"SetPlayerName", MessageRole::Request, "SetPlayerNameResult"},
    {"SetPlayerNameResult", MessageRole::Reply, ""},
    {"KickedNotify", MessageRole::Push, ""},
    {"PlayerNameUpdateNotify", MessageRole::Push, ""},
    {"ServerTimeUpdateNotify", MessageRole::Push, ""},
    {"GameHeadlineMessageNotify", MessageRole::Push, ""},
    {"PlayerBriefUpdateNotify", MessageRole::Push, ""},
    {"ServerHeadUpMessageNotify", MessageRole::Push, ""},
    {"MailStateNotify", MessageRole::Push, ""},
    {"StartLevel", MessageRole::Request, "StartLevelResult"},
    {"StartLevelResult", MessageRole::Reply, ""},
    {"FinishLevel", MessageRole::Request, "FinishLevelResult"},
    {"FinishLevelResult", MessageRole::Reply, ""},
    {"ClaimStoryReward", MessageRole::Request, "ClaimStoryRewardResult"},
    {"ClaimStoryRewardResult", MessageRole::Reply, ""},
    {"LevelAddNotify", MessageRole::Push, ""},
    {"LevelStateNotify", MessageRole::Push, ""},
    {"LevelPlayingStateNotify", MessageRole::Push, ""},
    {"StoryRewardUpdateNotify", MessageRole::Push, ""},
    {"OpenChest", MessageRole::Request, "OpenChestResult"},
    {"OpenChestResult", MessageRole::Reply, ""},
    {"ChestStateNotify", MessageRole::Push, ""},
    {"OpenSiteChest", MessageRole::Request, "OpenSiteChestResult"},
    {"OpenSiteChestResult", MessageRole::Reply, ""},
    {"GetReplay", MessageRole::Request, "GetReplayResult"},
    {"GetReplayResult", MessageRole::Reply, ""},
    {"PetLevelUp", MessageRole::Request, "PetLevelUpResult"},
    {"PetLevelUpResult", MessageRole::Reply, ""},
    {"PetStrengthen", MessageRole::Request, "PetStrengthenResult"},
    {"PetStrengthenResult", MessageRole::Reply, ""},
    {"StickItemNotify", MessageRole::Push, ""},
    {"PetItemNotify", MessageRole::Push, ""},
    {"CharacterAbilityNotify", MessageRole::Push, ""},
    {"OpenPetSlot", MessageRole::Request, "EmptyResult"},
    {"EquipPetAt", MessageRole::Request, "EmptyResult"},
    {"ChangeProfession", MessageRole::Request, "EmptyResult"},
    {"UpdatePetIsNew", MessageRole::Request, "EmptyResult"},
    {"PetClearStrengthenCD", MessageRole::Request, "EmptyResult"},
    {"ChangeCardDeck", MessageRole::Request, "EmptyResult"},
    {"PetEquipNotify", MessageRole::Push, ""},
    {"ProfessionUnlockNotify", MessageRole::Push, ""},
    {"ProfessionNotify", MessageRole::Push, ""},
    {"CardDeckNotify", MessageRole::Push, ""},
    {"EquipPetOpenSlotNotify", MessageRole::Push, ""},
    {"UseMagicItem", MessageRole::Request, "UseMagicItemResult"},
    {"UseMagicItemResult", MessageRole::Reply, ""},
    {"MagicItemStateNotify", MessageRole::Push, ""},
    {"VitalityRecover", MessageRole::Request, "VitalityRecoverResult"},
    {"VitalityRecoverResult", MessageRole::Reply, ""},
    {"GoldCatReceive", MessageRole::Request, "GoldCatReceiveResult"},
    {"GoldCatReceiveResult", MessageRole::Reply, ""},
    {"RingCatReceive", MessageRole::Request, "RingCatReceiveResult"},
    {"RingCatReceiveResult", MessageRole::Reply, ""},
    {"CurrencyUpdateNotify", MessageRole::Push, ""},
    {"GoldCatStateNotify", MessageRole::Push, ""},
    {"RingCatStateNotify", MessageRole::Push, ""},
    {"ProtectionCatStateNotify", MessageRole::Push, ""},
    {"CharacterLevelUpNotify", MessageRole::Push, ""},
    {"CharacterRankUpNotify", MessageRole::Push, ""},
    {"OpenGameSystemNotify", MessageRole::Push, ""},
    {"DefenseUpdateNotify", MessageRole::Push, ""},
    {"AverageDefendTowerCountNotify", MessageRole::Push, ""},
    {"StartCooking", MessageRole::Request, "StartCookingResult"},
    {"StartCookingResult", MessageRole::Reply, ""},
    {"ProtectCookingSlot", MessageRole::Request, "ProtectCookingSlotResult"},
    {"ProtectCookingSlotResult", MessageRole::Reply, ""},
    {"GetCookingReward", MessageRole::Request, "GetCookingRewardResult"},
    {"GetCookingRewardResult", MessageRole::Reply, ""},
    {"ClearLostHotpot", MessageRole::Request, "ClearLostHotpotResult"},
    {"ClearLostHotpotResult", MessageRole::Reply, ""},
    {"OpenHotpotSlot", MessageRole::Request, "EmptyResult"},
    {"OpenCookingSlot", MessageRole::Request, "EmptyResult"},
    {"HotpotSlotStateNotify", MessageRole::Push, ""},
    {"CookingSlotStateNotify", MessageRole::Push, ""},
    {"ClaimDailyTaskReward", MessageRole::Request, "ClaimDailyTaskRewardResult"},
    {"ClaimDailyTaskRewardResult", MessageRole::Reply, ""},
    {"DailyTaskNotify", MessageRole::Push, ""},
    {"DailyTaskClearNotify", MessageRole::Push, ""},
    {"RefreshAchievement", MessageRole::Request, "RefreshAchievementResult"},
    {"RefreshAchievementResult", MessageRole::Reply, ""},
    {"ReadMail", MessageRole::Request, "ReadMailResult"},
    {"ReadMailResult", MessageRole::Reply, ""},
    {"ClaimMailReward", MessageRole::Request, "ClaimMailRewardResult"},
    {"ClaimMailRewardResult", MessageRole::Reply, ""},
    {"ShopBuyCard", MessageRole::Request, "ShopBuyCardResult"},
    {"ShopBuyCardResult", MessageRole::Reply, ""},
    {"ShopBuyStrengthen", MessageRole::Request, "ShopBuyStrengthenResult"},
    {"ShopBuyStrengthenResult", MessageRole::Reply, ""},
    {"ShopClearStrengthenCD", MessageRole::Request, "ShopClearStrengthenCDResult"},
    {"ShopClearStrengthenCDResult", MessageRole::Reply, ""},
    {"ShopOpenChest", MessageRole::Request, "ShopOpenChestResult"},
    {"ShopOpenChestResult", MessageRole::Reply, ""},
    {"ShopCardItemNotify", MessageRole::Push, ""},
    {"ShopCardStrengthNotify", MessageRole::Push, ""},
    {"DailyResetTime", MessageRole::Request, "DailyResetTimeResult"},
    {"DailyResetTimeResult", MessageRole::Reply, ""},
    {"SetCustomData", MessageRole::Request, "SetCustomDataResult"},
    {"SetCustomDataResult", MessageRole::Reply, ""},
    {"SetClientGlobalTrigger", MessageRole::Request, "SetClientGlobalTriggerResult"},
    {"SetClientGlobalTriggerResult", MessageRole::Reply, ""},
    {"GetTVReplays", MessageRole::Request, "GetTVReplaysResult"},
    {"GetTVReplaysResult", MessageRole::Reply, ""},
    {"GetNewTVReplays", MessageRole::Request, "GetNewTVReplaysResult"},
    {"GetNewTVReplaysResult", MessageRole::Reply, ""},
    {"GetPlayerPublicInfo", MessageRole::Request, "GetPlayerPublicInfoResult"},
    {"GetPlayerPublicInfoByPubId", MessageRole::Request, "GetPlayerPublicInfoResult"},
    {"GetPlayerPublicInfoResult", MessageRole::Reply, ""},
    {"CustomDataNotify", MessageRole::Push, ""},
    {"ClientGlobalTriggerNotify", MessageRole::Push, ""},
    {"RefreshBattle", MessageRole::Request, "RefreshBattleResult"},
    {"RefreshBattleResult", MessageRole::Reply, ""},
    {"RefreshRevenge", MessageRole::Request, "RefreshRevengeResult"},
    {"RefreshRevengeResult", MessageRole::Reply, ""},
    {"StartBattle", MessageRole::Request, "StartBattleResult"},
    {"StartBattleResult", MessageRole::Reply, ""},
    {"CancelBattle", MessageRole::Request, "CancelBattleResult"},
    {"CancelBattleResult", MessageRole::Reply, ""},
    {"ProlongBattleTime", MessageRole::Request, "ProlongBattleTimeResult"},
    {"ProlongBattleTimeResult", MessageRole::Reply, ""},
    {"GetBattleBrief", MessageRole::Request, "GetBattleBriefResult"},
    {"GetBattleBriefResult", MessageRole::Reply, ""},
    {"FinishBattle", MessageRole::Request, "FinishBattleResult"},
    {"FinishBattleResult", MessageRole::Reply, ""},
    {"SetupDefenseTower", MessageRole::Request, "SetupDefenseTowerResult"},
    {"SetupDefenseTowerResult", MessageRole::Reply, ""},
    {"RefreshBattleNotify", MessageRole::Push, ""},
    {"RefreshBattlePriceNotify", MessageRole::Push, ""},
    {"BattleNotify", MessageRole::Push, ""},
    {"PreloginBattleStateNotify", MessageRole::Push, ""},
    {"RevengeStateNotify", MessageRole::Push, ""},
    {"BattleProtectEndTimeNotify", MessageRole::Push, ""},
    {"DebugAddHotpot", MessageRole::Request, "DebugAddHotpotResult"},
    {"DebugAddHotpotResult", MessageRole::Reply, ""},
    {"DebugAddBattleNotify", MessageRole::Request, "DebugAddBattleNotifyResult"},
    {"DebugAddBattleNotifyResult", MessageRole::Reply, ""},
    {"DebugSetCurrency", MessageRole::Request, "DebugSetCurrencyResult"},
    {"DebugSetCurrencyResult", MessageRole::Reply, ""},
    {"DebugClientError", MessageRole::Request, "DebugClientErrorResult"},
    {"DebugClientErrorResult", MessageRole::Reply, ""},
    {"SiteStatusNotify", MessageRole::Push, ""},
    {"QuestStatusNotify", MessageRole::Push, ""},
    {"QuestProgressNotify", MessageRole::Push, ""},
    {"UpdateQuestIsNew", MessageRole::Request, "EmptyResult"},
    {"UpdateShipPosition", MessageRole::Request, "EmptyResult"},
    {"ModifyQuestProgress", MessageRole::Request, "EmptyResult"},
    {"ModifyQuestProgressItem", MessageRole::Item, ""},
    {"ClaimQuestReward", MessageRole::Request, "ClaimQuestRewardResult"},
    {"ClaimQuestRewardResult", MessageRole::Reply, ""},
};

struct ExpectedSend {
    std::string_view Request;
    std::string_view Reply;
    int32_t Channel;
};

// The requests in send-method order with their reply and default channel.
const ExpectedSend SendList[] = {
    {"DebugLogin", "GameLoginResult", 1},
    {"GameLogin", "GameLoginResult", 1},
    {"ReLogin", "ReLoginResult", 1},
    {"HeartBeat", "HeartBeatResult", 3},
    {"SetPlayerName", "SetPlayerNameResult", 1},
    {"StartLevel", "StartLevelResult", 1},
    {"FinishLevel", "FinishLevelResult", 1},
    {"ClaimStoryReward", "ClaimStoryRewardResult", 1},
    {"OpenChest", "OpenChestResult", 1},
    {"OpenSiteChest", "OpenSiteChestResult", 1},
    {"GetReplay", "GetReplayResult", 1},
    {"PetLevelUp", "PetLevelUpResult", 1},
    {"PetStrengthen", "PetStrengthenResult", 1},
    {"OpenPetSlot", "EmptyResult", 1},
    {"EquipPetAt", "EmptyResult", 1},
    {"ChangeProfession", "EmptyResult", 1},
    {"UpdatePetIsNew", "EmptyResult", 2},
    {"PetClearStrengthenCD", "EmptyResult", 1},
    {"ChangeCardDeck", "EmptyResult", 4},
    {"UseMagicItem", "UseMagicItemResult", 1},
    {"VitalityRecover", "VitalityRecoverResult", 2},
    {"GoldCatReceive", "GoldCatReceiveResult", 2},
    {"RingCatReceive", "RingCatReceiveResult", 2},
    {"StartCooking", "StartCookingResult", 1},
    {"ProtectCookingSlot", "ProtectCookingSlotResult", 1},
    {"GetCookingReward", "GetCookingRewardResult", 1},
    {"ClearLostHotpot", "ClearLostHotpotResult", 1},
    {"OpenHotpotSlot", "EmptyResult", 1},
    {"OpenCookingSlot", "EmptyResult", 1},
    {"ClaimDailyTaskReward", "ClaimDailyTaskRewardResult", 1},
    {"RefreshAchievement", "RefreshAchievementResult", 1},
    {"ReadMail", "ReadMailResult", 1},
    {"ClaimMailReward", "ClaimMailRewardResult", 1},
    {"ShopBuyCard", "ShopBuyCardResult", 1},
    {"ShopBuyStrengthen", "ShopBuyStrengthenResult", 1},
    {"ShopClearStrengthenCD", "ShopClearStrengthenCDResult", 1},
    {"ShopOpenChest", "ShopOpenChestResult", 1},
    {"DailyResetTime", "DailyResetTimeResult", 2},
    {"SetCustomData", "SetCustomDataResult", 2},
    {"SetClientGlobalTrigger", "SetClientGlobalTriggerResult", 2},
    {"GetTVReplays", "GetTVReplaysResult", 1},
    {"GetNewTVReplays", "GetNewTVReplaysResult", 1},
    {"GetPlayerPublicInfo", "GetPlayerPublicInfoResult", 1},
    {"GetPlayerPublicInfoByPubId", "GetPlayerPublicInfoResult", 1},
    {"RefreshBattle", "RefreshBattleResult", 1},
    {"RefreshRevenge", "RefreshRevengeResult", 1},
    {"StartBattle", "StartBattleResult", 1},
    {"CancelBattle", "CancelBattleResult", 1},
    {"ProlongBattleTime", "ProlongBattleTimeResult", 1},
    {"GetBattleBrief", "GetBattleBriefResult", 5},
    {"FinishBattle", "FinishBattleResult", 1},
    {"SetupDefenseTower", "SetupDefenseTowerResult", 1},
    {"DebugAddHotpot", "DebugAddHotpotResult", 1},
    {"DebugAddBattleNotify", "DebugAddBattleNotifyResult", 1},
    {"DebugSetCurrency", "DebugSetCurrencyResult", 1},
    {"DebugClientError", "DebugClientErrorResult", 6},
    {"UpdateQuestIsNew", "EmptyResult", 2},
    {"UpdateShipPosition", "EmptyResult", 2},
    {"ModifyQuestProgress", "EmptyResult", 6},
    {"ClaimQuestReward", "ClaimQuestRewardResult", 1},
};

// The incoming messages in the order of the sender's receivers and events.
const std::string_view IncomingList[] = {
    "GameLoginResult",
    "ReLoginResult",
    "HeartBeatResult",
    "SetPlayerNameResult",
    "KickedNotify",
    "PlayerNameUpdateNotify",
    "ServerTimeUpdateNotify",
    "GameHeadlineMessageNotify",
    "PlayerBriefUpdateNotify",
    "ServerHeadUpMessageNotify",
    "MailStateNotify",
    "StartLevelResult",
    "FinishLevelResult",
    "ClaimStoryRewardResult",
    "LevelAddNotify",
    "LevelStateNotify",
    "LevelPlayingStateNotify",
    "StoryRewardUpdateNotify",
    "OpenChestResult",
    "ChestStateNotify",
    "OpenSiteChestResult",
    "GetReplayResult",
    "PetLevelUpResult",
    "PetStrengthenResult",
    "StickItemNotify",
    "PetItemNotify",
    "CharacterAbilityNotify",
    "PetEquipNotify",
    "ProfessionUnlockNotify",
    "ProfessionNotify",
    "CardDeckNotify",
    "EquipPetOpenSlotNotify",
    "UseMagicItemResult",
    "MagicItemStateNotify",
    "VitalityRecoverResult",
    "GoldCatReceiveResult",
    "RingCatReceiveResult",
    "CurrencyUpdateNotify",
    "GoldCatStateNotify",
    "RingCatStateNotify",
    "ProtectionCatStateNotify",
    "CharacterLevelUpNotify",
    "CharacterRankUpNotify",
    "OpenGameSystemNotify",
    "DefenseUpdateNotify",
    "AverageDefendTowerCountNotify",
    "StartCookingResult",
    "ProtectCookingSlotResult",
    "GetCookingRewardResult",
    "ClearLostHotpotResult",
    "HotpotSlotStateNotify",
    "CookingSlotStateNotify",
    "ClaimDailyTaskRewardResult",
    "DailyTaskNotify",
    "DailyTaskClearNotify",
    "RefreshAchievementResult",
    "ReadMailResult",
    "ClaimMailRewardResult",
    "ShopBuyCardResult",
    "ShopBuyStrengthenResult",
    "ShopClearStrengthenCDResult",
    "ShopOpenChestResult",
    "ShopCardItemNotify",
    "ShopCardStrengthNotify",
    "DailyResetTimeResult",
    "SetCustomDataResult",
    "SetClientGlobalTriggerResult",
    "GetTVReplaysResult",
    "GetNewTVReplaysResult",
    "GetPlayerPublicInfoResult",
    "CustomDataNotify",
    "ClientGlobalTriggerNotify",
    "RefreshBattleResult",
    "RefreshRevengeResult",
    "StartBattleResult",
    "CancelBattleResult",
    "ProlongBattleTimeResult",
    "GetBattleBriefResult",
    "FinishBattleResult",
    "SetupDefenseTowerResult",
    "RefreshBattleNotify",
    "RefreshBattlePriceNotify",
    "BattleNotify",
    "PreloginBattleStateNotify",
    "RevengeStateNotify",
    "BattleProtectEndTimeNotify",
    "DebugAddHotpotResult",
    "DebugAddBattleNotifyResult",
    "DebugSetCurrencyResult",
    "DebugClientErrorResult",
    "SiteStatusNotify",
    "QuestStatusNotify",
    "QuestProgressNotify",
    "ClaimQuestRewardResult",
};

std::string ReplyName(const CatalogRow& row) { return row.ReplyClass ? row.ReplyClass().Name() : std::string(); }

std::string NameOfKey(std::string_view key) {
    const std::string_view prefix = "Protocol.ktype|";
    if (key.substr(0, prefix.size()) != prefix) return {};
    return std::string(key.substr(prefix.size()));
}

}  // namespace

TEST(ProtocolCatalog, TableFollowsTheRegistrationList) {
    ASSERT_EQ(CatalogSize, std::size(RegistrationList));
    for (std::size_t i = 0; i < CatalogSize; ++i) {
        SCOPED_TRACE(i + 1);
        const CatalogRow& row = CatalogRows[i];
        EXPECT_EQ(row.Name, RegistrationList[i].Name);
        // The row's name is the class's own.
        EXPECT_EQ(row.Class().Name(), row.Name);
        EXPECT_EQ(row.Class().QualifiedName(), "Varnik.Protocol." + std::string(row.Name));
        EXPECT_EQ(row.Role, RegistrationList[i].Role);
        EXPECT_EQ(ReplyName(row), RegistrationList[i].Reply);
        if (row.Role != MessageRole::Request) {
            EXPECT_EQ(row.Channel, 0);
        }
    }
    std::set<std::string_view> distinct;
    for (const auto& row : CatalogRows) distinct.insert(row.Name);
    EXPECT_EQ(distinct.size(), CatalogSize);
}

TEST(ProtocolCatalog, HoldsEveryRoleInItsNumber) {
    EXPECT_EQ(CatalogSize, 155u);
    int requests = 0, replies = 0, pushes = 0, items = 0;
    for (const auto& row : CatalogRows) {
        requests += row.Role == MessageRole::Request;
        replies += row.Role == MessageRole::Reply;
        pushes += row.Role == MessageRole::Push;
        items += row.Role == MessageRole::Item;
    }
    EXPECT_EQ(requests, 60);
    EXPECT_EQ(replies, 47);
    EXPECT_EQ(pushes, 47);
    EXPECT_EQ(items, 1);
    // Eleven requests complete with the framework's empty result.
    EXPECT_EQ(std::count_if(std::begin(CatalogRows), std::end(CatalogRows),
                            [](const CatalogRow& r) { return r.ReplyClass == &EmptyResult::StaticClass; }),
              11);
}

TEST(ProtocolCatalog, RequestsCarryTheSendersRepliesAndChannels) {
    std::vector<const CatalogRow*> requests;
    for (const auto& row : CatalogRows)
        if (row.Role == MessageRole::Request) requests.push_back(&row);
    ASSERT_EQ(requests.size(), std::size(SendList));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(SendList[i].Request);
        EXPECT_EQ(requests[i]->Name, SendList[i].Request);
        EXPECT_EQ(ReplyName(*requests[i]), SendList[i].Reply);
        EXPECT_EQ(requests[i]->Channel, SendList[i].Channel);
        // A reply is the framework's empty result or a reply of this table.
        if (SendList[i].Reply == "EmptyResult") {
            EXPECT_EQ(requests[i]->ReplyClass, &EmptyResult::StaticClass);
        } else {
            auto it = std::find_if(std::begin(CatalogRows), std::end(CatalogRows),
                                   [&](const CatalogRow& r) { return r.Name == SendList[i].Reply; });
            ASSERT_NE(it, std::end(CatalogRows));
            EXPECT_EQ(it->Role, MessageRole::Reply);
        }
    }
}

TEST(ProtocolCatalog, IncomingMessagesInTableOrderAreTheSendersEvents) {
    std::vector<std::string_view> incoming;
#define VARNIK_TEST_INCOMING(C, Role, Reply, Channel) VARNIK_PROTOCOL_IF_INCOMING(Role, incoming.push_back(#C);)
    VARNIK_PROTOCOL_MESSAGES(VARNIK_TEST_INCOMING)
#undef VARNIK_TEST_INCOMING
    EXPECT_EQ(incoming, std::vector<std::string_view>(std::begin(IncomingList), std::end(IncomingList)));
    std::vector<std::string_view> requests;
#define VARNIK_TEST_REQUEST(C, Role, Reply, Channel) VARNIK_PROTOCOL_IF_REQUEST(Role, requests.push_back(#C);)
    VARNIK_PROTOCOL_MESSAGES(VARNIK_TEST_REQUEST)
#undef VARNIK_TEST_REQUEST
    EXPECT_EQ(requests.size(), std::size(SendList));
    // Every reply answers at least one request.
    for (const auto& row : CatalogRows) {
        if (row.Role != MessageRole::Reply) continue;
        EXPECT_TRUE(std::any_of(std::begin(CatalogRows), std::end(CatalogRows), [&](const CatalogRow& r) {
            return ReplyName(r) == row.Name;
        })) << row.Name;
    }
}

TEST(ProtocolFormatterRegistration, RegistersEveryRowOnceInOrder) {
    ProtocolFormatter::Initialize();
    auto family = ObjectType::GetFamily(String(ProtocolFormatter::FamilyKey));
    ASSERT_TRUE(family);
    ASSERT_EQ(family->TypeInfos().size(), CatalogSize);
    for (std::size_t i = 0; i < CatalogSize; ++i) {
        const auto& info = family->TypeInfos()[i];
        SCOPED_TRACE(CatalogRows[i].Name);
        EXPECT_EQ(NameOfKey(info->FullName()), CatalogRows[i].Name);
        EXPECT_EQ(info->Type(), &CatalogRows[i].Class());
        EXPECT_TRUE(info->AliasName().empty());
        auto cls = std::dynamic_pointer_cast<ClassTypeInfo>(info);
        ASSERT_TRUE(cls);
        EXPECT_TRUE(cls->Reader && cls->Writer && cls->Cloner && cls->EqualChecker && cls->Exchanger);
        // Properties by name come from the record's field table, one field at a time.
        EXPECT_TRUE(cls->PropertyGetter && cls->PropertySetter);
    }
    EXPECT_TRUE(family->FunctionInfos().empty());
}

TEST(ProtocolFormatterRegistration, SecondInitializeRegistersNothing) {
    ProtocolFormatter::Initialize();
    auto family = ObjectType::GetFamily(String(ProtocolFormatter::FamilyKey));
    const auto families = ObjectType::Families().size();
    EXPECT_NO_THROW(ProtocolFormatter());
    EXPECT_NO_THROW(ProtocolFormatter::Initialize());
    EXPECT_EQ(ObjectType::GetFamily(String(ProtocolFormatter::FamilyKey)), family);
    EXPECT_EQ(ObjectType::Families().size(), families);
    EXPECT_EQ(family->TypeInfos().size(), CatalogSize);
}

TEST(ProtocolFormatterRegistration, GameLoginResolvesWithItsFiveFunctions) {
    ProtocolFormatter::Initialize();
    auto info = ObjectType::GetClassTypeInfo(String("Protocol.ktype|GameLogin"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Type(), &GameLogin::StaticClass());
    EXPECT_EQ(ObjectType::GetTypeKey(&GameLogin::StaticClass()), "Protocol.ktype|GameLogin");
    EXPECT_EQ(ObjectType::GetClassTypeInfo(&GameLogin::StaticClass()), info);
    ASSERT_TRUE(info->HasFunctions());
    auto login = std::make_shared<GameLogin>();
    login->PlayerId = 42;
    Value copy = info->Cloner(Value(login), Value(), false);
    EXPECT_TRUE(info->EqualChecker(Value(login), copy));
    EXPECT_NE(copy.ObjectAs<GameLogin>(), login);
    // The marker class is known by its qualified name alone.
    EXPECT_EQ(ObjectType::GetTypeKey(&Protocol::StaticClass()), "Varnik.Protocol.Protocol");
}
