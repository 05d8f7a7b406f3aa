/*
 * Turns one macro table into both generated code and a constant array. A caller passes a macro as
 * X, and the table applies it to every row; the role filters then let that macro keep or drop text
 * by the role column. VARNIK_PROTOCOL_ROW is one such macro and fills CatalogRows, with
 * ReplyClassOf translating the reply column into a descriptor function or null. The message
 * headers must come first, because expanding a row needs its class to be declared. Row order
 * carries meaning, so inserting a row shifts the position of all rows after it.
 */
#pragma once
// The one table of the game-server messages, a row per class in registration
// order: X(Class, Role, Reply, Channel).
//   Role     Request, Reply, Push or Item (MessageRole).
//   Reply    the class that answers a request (a class of this table or
//            EmptyResult); NoReply for every other role.
//   Channel  the channel a request goes out on unless its caller says
//            otherwise; 0 for every other role.
// The registration of the family, the sender's send methods and events and the
// updater family are all expanded from this table, so a message is added in
// one place. VARNIK_PROTOCOL_MESSAGES is the whole table; it is written in
// three parts (VARNIK_PROTOCOL_MESSAGES_1 to _3) only so that the code made
// for every message can be compiled a part per file. The incoming messages (replies and pushes) in table order are the
// order of the sender's receivers and events and of the updaters.
#include <array>
#include <cstddef>
#include <string_view>

#include "protocol/BattleMessages.h"
#include "protocol/CharacterMessages.h"
#include "protocol/ChestMessages.h"
#include "protocol/CustomDataMessages.h"
#include "protocol/DailyTaskMessages.h"
#include "protocol/DebugMessages.h"
#include "protocol/HotpotMessages.h"
#include "protocol/LevelMessages.h"
#include "protocol/MagicItemMessages.h"
#include "protocol/MailMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/QuestMessages.h"
#include "protocol/SessionMessages.h"
#include "protocol/ShopMessages.h"
#include "protocol/TVReplayMessages.h"
#include "protocol/VitalityMessages.h"

// clang-format off
#define VARNIK_PROTOCOL_MESSAGES_1(X)                                      \
    /* Session */                                                          \
    X(DebugLogin,                   Request, GameLoginResult,          1)  \
    X(GameLogin,                    Request, GameLoginResult,          1)  \
    X(GameLoginResult,              Reply,   NoReply,                  0)  \
    X(ReLogin,                      Request, ReLoginResult,            1)  \
    X(ReLoginResult,                Reply,   NoReply,                  0)  \
    X(HeartBeat,                    Request, HeartBeatResult,          3)  \
    X(HeartBeatResult,              Reply,   NoReply,                  0)  \
    X(SetPlayerName,                Request, SetPlayerNameResult,      1)  \
    X(SetPlayerNameResult,          Reply,   NoReply,                  0)  \
    X(KickedNotify,                 Push,    NoReply,                  0)  \
    X(PlayerNameUpdateNotify,       Push,    NoReply,                  0)  \
    X(ServerTimeUpdateNotify,       Push,    NoReply,                  0)  \
    X(GameHeadlineMessageNotify,    Push,    NoReply,                  0)  \
    X(PlayerBriefUpdateNotify,      Push,    NoReply,                  0)  \
    X(ServerHeadUpMessageNotify,    Push,    NoReply,                  0)  \
    X(MailStateNotify,              Push,    NoReply,                  0)  \
    /* Levels and stories */                                               \
    X(StartLevel,                   Request, StartLevelResult,         1)  \
    X(StartLevelResult,             Reply,   NoReply,                  0)  \
    X(FinishLevel,                  Request, FinishLevelResult,        1)  \
    X(FinishLevelResult,            Reply,   NoReply,                  0)  \
    X(ClaimStoryReward,             Request, ClaimStoryRewardResult,   1)  \
    X(ClaimStoryRewardResult,       Reply,   NoReply,                  0)  \
    X(LevelAddNotify,               Push,    NoReply,                  0)  \
    X(LevelStateNotify,             Push,    NoReply,                  0)  \
    X(LevelPlayingStateNotify,      Push,    NoReply,                  0)  \
    X(StoryRewardUpdateNotify,      Push,    NoReply,                  0)  \
    /* Chests */                                                           \
    X(OpenChest,                    Request, OpenChestResult,          1)  \
    X(OpenChestResult,              Reply,   NoReply,                  0)  \
    X(ChestStateNotify,             Push,    NoReply,                  0)  \
    X(OpenSiteChest,                Request, OpenSiteChestResult,      1)  \
    X(OpenSiteChestResult,          Reply,   NoReply,                  0)  \
    /* Replays */                                                          \
    X(GetReplay,                    Request, GetReplayResult,          1)  \
    X(GetReplayResult,              Reply,   NoReply,                  0)  \
    /* Pets, cards, decks and professions */                               \
    X(PetLevelUp,                   Request, PetLevelUpResult,         1)  \
    X(PetLevelUpResult,             Reply,   NoReply,                  0)  \
    X(PetStrengthen,                Request, PetStrengthenResult,      1)  \
    X(PetStrengthenResult,          Reply,   NoReply,                  0)  \
    X(StickItemNotify,              Push,    NoReply,                  0)  \
    X(PetItemNotify,                Push,    NoReply,                  0)  \
    X(CharacterAbilityNotify,       Push,    NoReply,                  0)  \
    X(OpenPetSlot,                  Request, EmptyResult,              1)  \
    X(EquipPetAt,                   Request, EmptyResult,              1)  \
    X(ChangeProfession,             Request, EmptyResult,              1)  \
    X(UpdatePetIsNew,               Request, EmptyResult,              2)  \
    X(PetClearStrengthenCD,         Request, EmptyResult,              1)  \
    X(ChangeCardDeck,               Request, EmptyResult,              4)  \
    X(PetEquipNotify,               Push,    NoReply,                  0)  \
    X(ProfessionUnlockNotify,       Push,    NoReply,                  0)  \
    X(ProfessionNotify,             Push,    NoReply,                  0)  \
    X(CardDeckNotify,               Push,    NoReply,                  0)  \
    X(EquipPetOpenSlotNotify,       Push,    NoReply,                  0)  \
    /* Magic items */                                                      \
    X(UseMagicItem,                 Request, UseMagicItemResult,       1)  \
    X(UseMagicItemResult,           Reply,   NoReply,                  0)  \
    X(MagicItemStateNotify,         Push,    NoReply,                  0)
// Each line but the last of a part ends in a backslash, which joins the rows into one macro.
// Section titles therefore use block comments: a line comment would swallow all the rows joined
// after it. The parts follow one another without a gap in numbering. The first part has 54 rows,
// at indexes 0 to 53, so VitalityRecover is index 54 of the whole table. Moving a row between
// parts changes which source file compiles its code, and changes its index unless it crosses the
// boundary at the very edge.
#define VARNIK_PROTOCOL_MESSAGES_2(X)                                      \
    /* Vitality, cats and currency */                                      \
    X(VitalityRecover,              Request, VitalityRecoverResult,    2)  \
    X(VitalityRecoverResult,        Reply,   NoReply,                  0)  \
    X(GoldCatReceive,               Request, GoldCatReceiveResult,     2)  \
    X(GoldCatReceiveResult,         Reply,   NoReply,                  0)  \
    X(RingCatReceive,               Request, RingCatReceiveResult,     2)  \
    X(RingCatReceiveResult,         Reply,   NoReply,                  0)  \
    X(CurrencyUpdateNotify,         Push,    NoReply,                  0)  \
    X(GoldCatStateNotify,           Push,    NoReply,                  0)  \
    X(RingCatStateNotify,           Push,    NoReply,                  0)  \
    X(ProtectionCatStateNotify,     Push,    NoReply,                  0)  \
    /* Character level and rank, game systems, defence */                  \
    X(CharacterLevelUpNotify,       Push,    NoReply,                  0)  \
    X(CharacterRankUpNotify,        Push,    NoReply,                  0)  \
    X(OpenGameSystemNotify,         Push,    NoReply,                  0)  \
    X(DefenseUpdateNotify,          Push,    NoReply,                  0)  \
    X(AverageDefendTowerCountNotify, Push,   NoReply,                  0)  \
    /* Hotpots and cooking */                                              \
    X(StartCooking,                 Request, StartCookingResult,       1)  \
    X(StartCookingResult,           Reply,   NoReply,                  0)  \
    X(ProtectCookingSlot,           Request, ProtectCookingSlotResult, 1)  \
    X(ProtectCookingSlotResult,     Reply,   NoReply,                  0)  \
    X(GetCookingReward,             Request, GetCookingRewardResult,   1)  \
    X(GetCookingRewardResult,       Reply,   NoReply,                  0)  \
    X(ClearLostHotpot,              Request, ClearLostHotpotResult,    1)  \
    X(ClearLostHotpotResult,        Reply,   NoReply,                  0)  \
    X(OpenHotpotSlot,               Request, EmptyResult,              1)  \
    X(OpenCookingSlot,              Request, EmptyResult,              1)  \
    X(HotpotSlotStateNotify,        Push,    NoReply,                  0)  \
    X(CookingSlotStateNotify,       Push,    NoReply,                  0)  \
    /* Daily tasks */                                                      \
    X(ClaimDailyTaskReward,         Request, ClaimDailyTaskRewardResult, 1) \
    X(ClaimDailyTaskRewardResult,   Reply,   NoReply,                  0)  \
    X(DailyTaskNotify,              Push,    NoReply,                  0)  \
    X(DailyTaskClearNotify,         Push,    NoReply,                  0)  \
    /* Achievements and mail */                                            \
    X(RefreshAchievement,           Request, RefreshAchievementResult, 1)  \
    X(RefreshAchievementResult,     Reply,   NoReply,                  0)  \
    X(ReadMail,                     Request, ReadMailResult,           1)  \
    X(ReadMailResult,               Reply,   NoReply,                  0)  \
    X(ClaimMailReward,              Request, ClaimMailRewardResult,    1)  \
    X(ClaimMailRewardResult,        Reply,   NoReply,                  0)  \
    /* Shop */                                                             \
    X(ShopBuyCard,                  Request, ShopBuyCardResult,        1)  \
    X(ShopBuyCardResult,            Reply,   NoReply,                  0)  \
    X(ShopBuyStrengthen,            Request, ShopBuyStrengthenResult,  1)  \
    X(ShopBuyStrengthenResult,      Reply,   NoReply,                  0)  \
    X(ShopClearStrengthenCD,        Request, ShopClearStrengthenCDResult, 1) \
    X(ShopClearStrengthenCDResult,  Reply,   NoReply,                  0)  \
    X(ShopOpenChest,                Request, ShopOpenChestResult,      1)  \
    X(ShopOpenChestResult,          Reply,   NoReply,                  0)  \
    X(ShopCardItemNotify,           Push,    NoReply,                  0)  \
    X(ShopCardStrengthNotify,       Push,    NoReply,                  0)
// Begins at index 101, after the 54 and 47 rows of the first two parts. Requests and replies are
// not always paired one to one: GetPlayerPublicInfo and GetPlayerPublicInfoByPubId both name
// GetPlayerPublicInfoResult, which still gets a single row of its own. A second row for a shared
// reply would list the class twice in everything expanded from the table. ModifyQuestProgressItem
// is the one row with the role Item, so it is neither sent nor received as a message by itself.
#define VARNIK_PROTOCOL_MESSAGES_3(X)                                      \
    /* Daily reset, custom data, client triggers */                        \
    X(DailyResetTime,               Request, DailyResetTimeResult,     2)  \
    X(DailyResetTimeResult,         Reply,   NoReply,                  0)  \
    X(SetCustomData,                Request, SetCustomDataResult,      2)  \
    X(SetCustomDataResult,          Reply,   NoReply,                  0)  \
    X(SetClientGlobalTrigger,       Request, SetClientGlobalTriggerResult, 2) \
    X(SetClientGlobalTriggerResult, Reply,   NoReply,                  0)  \
    /* TV replays, public information */                                   \
    X(GetTVReplays,                 Request, GetTVReplaysResult,       1)  \
    X(GetTVReplaysResult,           Reply,   NoReply,                  0)  \
    X(GetNewTVReplays,              Request, GetNewTVReplaysResult,    1)  \
    X(GetNewTVReplaysResult,        Reply,   NoReply,                  0)  \
    X(GetPlayerPublicInfo,          Request, GetPlayerPublicInfoResult, 1) \
    X(GetPlayerPublicInfoByPubId,   Request, GetPlayerPublicInfoResult, 1) \
    X(GetPlayerPublicInfoResult,    Reply,   NoReply,                  0)  \
    /* Custom data and client trigger pushes */                            \
    X(CustomDataNotify,             Push,    NoReply,                  0)  \
    X(ClientGlobalTriggerNotify,    Push,    NoReply,                  0)  \
    /* Battles between players */                                          \
    X(RefreshBattle,                Request, RefreshBattleResult,      1)  \
    X(RefreshBattleResult,          Reply,   NoReply,                  0)  \
    X(RefreshRevenge,               Request, RefreshRevengeResult,     1)  \
    X(RefreshRevengeResult,         Reply,   NoReply,                  0)  \
    X(StartBattle,                  Request, StartBattleResult,        1)  \
    X(StartBattleResult,            Reply,   NoReply,                  0)  \
    X(CancelBattle,                 Request, CancelBattleResult,       1)  \
    X(CancelBattleResult,           Reply,   NoReply,                  0)  \
    X(ProlongBattleTime,            Request, ProlongBattleTimeResult,  1)  \
    X(ProlongBattleTimeResult,      Reply,   NoReply,                  0)  \
    X(GetBattleBrief,               Request, GetBattleBriefResult,     5)  \
    X(GetBattleBriefResult,         Reply,   NoReply,                  0)  \
    X(FinishBattle,                 Request, FinishBattleResult,       1)  \
    X(FinishBattleResult,           Reply,   NoReply,                  0)  \
    X(SetupDefenseTower,            Request, SetupDefenseTowerResult,  1)  \
    X(SetupDefenseTowerResult,      Reply,   NoReply,                  0)  \
    X(RefreshBattleNotify,          Push,    NoReply,                  0)  \
    X(RefreshBattlePriceNotify,     Push,    NoReply,                  0)  \
    X(BattleNotify,                 Push,    NoReply,                  0)  \
    X(PreloginBattleStateNotify,    Push,    NoReply,                  0)  \
    X(RevengeStateNotify,           Push,    NoReply,                  0)  \
    X(BattleProtectEndTimeNotify,   Push,    NoReply,                  0)  \
    /* Developer requests and client error reports */                      \
    X(DebugAddHotpot,               Request, DebugAddHotpotResult,     1)  \
    X(DebugAddHotpotResult,         Reply,   NoReply,                  0)  \
    X(DebugAddBattleNotify,         Request, DebugAddBattleNotifyResult, 1) \
    X(DebugAddBattleNotifyResult,   Reply,   NoReply,                  0)  \
    X(DebugSetCurrency,             Request, DebugSetCurrencyResult,   1)  \
    X(DebugSetCurrencyResult,       Reply,   NoReply,                  0)  \
    X(DebugClientError,             Request, DebugClientErrorResult,   6)  \
    X(DebugClientErrorResult,       Reply,   NoReply,                  0)  \
    /* Sites and quests */                                                 \
    X(SiteStatusNotify,             Push,    NoReply,                  0)  \
    X(QuestStatusNotify,            Push,    NoReply,                  0)  \
    X(QuestProgressNotify,          Push,    NoReply,                  0)  \
    X(UpdateQuestIsNew,             Request, EmptyResult,              2)  \
    X(UpdateShipPosition,           Request, EmptyResult,              2)  \
    /* The batch's one caller passes channel 5; 6 is only its default. */  \
    X(ModifyQuestProgress,          Request, EmptyResult,              6)  \
    X(ModifyQuestProgressItem,      Item,    NoReply,                  0)  \
    X(ClaimQuestReward,             Request, ClaimQuestRewardResult,   1)  \
    X(ClaimQuestRewardResult,       Reply,   NoReply,                  0)
// clang-format on
#define VARNIK_PROTOCOL_MESSAGES(X) \
    VARNIK_PROTOCOL_MESSAGES_1(X) VARNIK_PROTOCOL_MESSAGES_2(X) VARNIK_PROTOCOL_MESSAGES_3(X)

// Role filters for expanding parts of the table:
//   VARNIK_PROTOCOL_IF_REQUEST(Role, text)   text for requests only
//   VARNIK_PROTOCOL_IF_INCOMING(Role, text)  text for replies and pushes only
#define VARNIK_PROTOCOL_IF_REQUEST(Role, ...) VARNIK_PROTOCOL_IF_REQUEST_##Role(__VA_ARGS__)
// The role column is pasted onto the macro name, so the preprocessor picks one of four variants.
// For StartLevel the role is Request and the text stays; for LevelAddNotify it is Push and nothing
// is left. The text is taken as variable arguments so that it may contain commas, which would
// otherwise split it into too many arguments.
#define VARNIK_PROTOCOL_IF_REQUEST_Request(...) __VA_ARGS__
// Dropped text is gone before the compiler parses it. It may therefore use things that make sense
// for requests alone, such as members of the reply class, which NoReply does not have.
#define VARNIK_PROTOCOL_IF_REQUEST_Reply(...)
// A push has no reply class and a channel of 0, so code built from those two columns has nothing
// to work with here.
#define VARNIK_PROTOCOL_IF_REQUEST_Push(...)
// The variant is needed although it yields nothing: without it the pasted name would be no macro,
// and it would stay in the code as an unknown identifier. A new role needs a variant in both
// filter families.
#define VARNIK_PROTOCOL_IF_REQUEST_Item(...)
// Selects in the same way, but two roles keep their text. The two filters do not cover the table
// between them: ModifyQuestProgressItem is dropped by both.
#define VARNIK_PROTOCOL_IF_INCOMING(Role, ...) VARNIK_PROTOCOL_IF_INCOMING_##Role(__VA_ARGS__)
// Requests leave no gap in a list made with this filter, so a position in that list is not an
// index into CatalogRows.
#define VARNIK_PROTOCOL_IF_INCOMING_Request(...)
// GameLoginResult shows the difference in numbering: it has index 2 in the table, but index 0
// among the incoming messages, because the two rows before it are requests.
#define VARNIK_PROTOCOL_IF_INCOMING_Reply(...) __VA_ARGS__
// Pushes share one sequence with replies in table order. KickedNotify, the first push, follows
// SetPlayerNameResult and has incoming index 4.
#define VARNIK_PROTOCOL_IF_INCOMING_Push(...) __VA_ARGS__
// An item arrives inside another message, so it gets no place among the incoming ones.
#define VARNIK_PROTOCOL_IF_INCOMING_Item(...)

namespace Varnik::Protocol {

// One row of the table as data.
struct CatalogRow {
    // The bare class name, for example "StartLevel", without the namespace. It views a string
    // literal, which lives as long as the program, so the view cannot dangle.
    std::string_view Name;
    // Holds for run-time tests what the filters above decide during preprocessing.
    MessageRole Role;
    // The descriptor of the message class and of its reply (null for no reply).
    const Tessil::RuntimeClass& (*Class)();
    // Check for null before calling: only request rows have a function here. Several rows can hold
    // the same one, as DebugLogin and GameLogin do with GameLoginResult, so a reply class does not
    // identify its request.
    const Tessil::RuntimeClass& (*ReplyClass)();
    // Request rows hold 1 to 6 and the others 0. Since a caller may choose another channel when
    // sending, this is the default and not proof of the channel a message used.
    int32_t Channel;
};

namespace Detail {
// Maps a type from the reply column to the value stored in ReplyClass. The return type is written
// out because the two branches return different types, a null pointer constant and a function
// address, and both must convert to the same function pointer. Being constexpr, it can be used in
// the initialiser of the constant table.
template <class R>
constexpr auto ReplyClassOf() -> const Tessil::RuntimeClass& (*)() {
    // The test has to be made at compile time. NoReply is an empty struct without StaticClass, so
    // with an ordinary if the other branch would still be compiled for it and fail. Here that
    // branch is discarded when R is NoReply. EmptyResult takes the other branch, so OpenPetSlot
    // gets a real function and not null.
    if constexpr (std::is_same_v<R, NoReply>)
        return nullptr;
    else
        return &R::StaticClass;
}
}  // namespace Detail

// Builds one array element from a row. StartLevel becomes the name "StartLevel",
// MessageRole::Request, the address of StartLevel::StaticClass, that of
// StartLevelResult::StaticClass and channel 1. The values are matched to the members of CatalogRow
// by position, and Class and ReplyClass have the same type, so swapping those two in one place
// alone would still compile and give wrong rows. The comma at the end separates the elements; the
// last one is allowed in a braced list.
#define VARNIK_PROTOCOL_ROW(C, Role, Reply, Channel) \
    CatalogRow{#C, MessageRole::Role, &C::StaticClass, Detail::ReplyClassOf<Reply>(), Channel},
// The array stores the addresses of descriptor functions and calls none of them, which lets it be
// a compile-time constant. Being inline, it is one object shared by all sources that include this
// header. Its length comes from the rows, so a new row needs no change here.
inline constexpr CatalogRow CatalogRows[] = {VARNIK_PROTOCOL_MESSAGES(VARNIK_PROTOCOL_ROW)};
#undef VARNIK_PROTOCOL_ROW

// Counts rows of all roles, 54 + 47 + 54 = 155 with the present table, so the last valid index is
// 154. It is too large as a count of requests or of incoming messages; those have to be counted by
// role.
inline constexpr std::size_t CatalogSize = std::size(CatalogRows);

}  // namespace Varnik::Protocol
