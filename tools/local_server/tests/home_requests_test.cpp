// The home screens' requests against the local server, through the client's
// own network modules: each is answered, its pushes are in the client's cache
// when its reply arrives, bad input is refused with a status the client
// knows (changing nothing), and the levels, the battles and the home screens
// count from one wallet.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/tests/NetworkModuleFixture.h"
#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "framework/core/types/ObjectType.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/DailyTask.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/registry/LevelResults.h"
#include "protocol/ProtocolCatalog.h"
#include "tools/local_server/HomeRequests.h"
#include "tools/local_server/HomeRoad.h"
#include "tools/local_server/LocalServer.h"

namespace {

namespace P = Varnik::Protocol;
using namespace Varnik::Model;
using Sender = Varnik::Protocol::Updaters::ProtocolSender;
using Tessil::String;
using Tessil::Networking::NetworkDeliveryMethods;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Tools::HomeRequests;
using Varnik::Tools::HomeRoad;
using Varnik::Tools::LocalServer;
using Varnik::Tools::LocalServerOptions;

// SetUp writes this rate into the level's config, and the cat rows derive the expected yield from
// it, so both sides of the check move together: two hours at 60 make 120 gold, and two hours at 30
// make 60 rings.
constexpr int32_t GoldPerHour = 60;
constexpr int32_t RingPerHour = 30;

// What came back: "ok" or the refusal's status, the reply, and the cache
// as it was when the answer arrived.
struct Outcome {
    // Stays empty when no answer came within the wait, which matches neither "ok" nor a refusal's
    // status, so a timeout fails the comparison in the tests as well.
    std::string Status;
    // Holds whichever result type the request returns, so one struct serves them all; ReplyOf
    // takes it out again under the type the row expects.
    Tessil::Value Reply;
    // A copy rather than the cache's own record, which goes on changing with later requests. Null
    // when the request was refused or never answered.
    std::shared_ptr<GameData> Seen;
    // The replay count and the custom value are read from the cache itself, not from its GameData,
    // so the copy in Seen does not stand in for them.
    std::size_t TVReplays = 0;
    std::string Custom;
};

// Builds a request with its default fields and lets `fill` change what the test cares about. A row
// that passes {} for its fill gets an empty function here, and the request goes out with its
// defaults.
template <class Request>
std::shared_ptr<Request> Make(std::function<void(Request&)> fill = {}) {
    auto request = std::make_shared<Request>();
    // Calling an empty std::function throws std::bad_function_call, hence the test before the
    // call.
    if (fill) fill(*request);
    return request;
}

// Runs a real LocalServer inside the test process and logs the client in to it, so a test starts
// with a filled cache. Server and client share the process, and with it PlayerConfig::Default():
// the level written there in SetUp holds for both.
class HomeRequestsOnTheLocalServer : public VarnikAppTest::NetworkModules {
protected:
    // The order matters: the config stands before the server is built, the server before its ports
    // are read, and the endpoints are chosen before the login connects to them.
    void SetUp() override {
        // Level 1 as in the sample: 30 vitality at most, the cats' hourly yield.
        auto level = std::make_shared<CharacterLevelConfig>();
        level->VitalityMax = 30;
        level->GoldCatPerHour = GoldPerHour;
        level->RingCatPerHour = RingPerHour;
        PlayerConfig::Default()->CharacterLevelConfigs = {level};
        // The test's name and the process id keep tests that run side by side in separate folders.
        // Process ids come round again, so a folder left under the same name is removed first;
        // otherwise its players' file would be read and the device might not be new.
        data = std::filesystem::temp_directory_path() /
               ("varnik_home_requests_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        LocalServerOptions options;
        options.Content = VARNIK_SAMPLE_CONTENT;
        options.Data = data;
        // Port 0 lets the system pick, so the test does not collide with a local server on the
        // default ports or with another test process. The ports really bound are asked from the
        // server further down.
        options.LoginPort = 0;
        options.GamePort = 0;
        options.HttpPort = 0;
        server = std::make_unique<LocalServer>(options);
        Start();
        Varnik::App::Testing::SelectEndPoints(String("127.0.0.1"), server->LoginPort(), server->GamePort());
        LogIn();
    }
    void TearDown() override {
        // The server goes before its data folder, so the folder is not deleted under a server that
        // still runs.
        server.reset();
        std::filesystem::remove_all(data);
    }
    // Also called in the middle of a test, to see what the server kept: a second login brings the
    // player's record anew instead of trusting what the earlier pushes left in the cache. The
    // assertions here return from LogIn, not from the test that called it.
    void LogIn() {
        DeviceLogin();
        // Without this a second login would find the "OnLoginGameFinished" of the first and stop
        // waiting before its own answer came. The wait below also ends on a failure, so a refused
        // login is reported at once instead of after the full wait.
        fired.clear();
        GameLogin();
        ASSERT_TRUE(WaitFor([&] {
            return std::find(fired.begin(), fired.end(), "OnLoginGameFinished") != fired.end() || !gameFailures.empty();
        }));
        // The message is evaluated only when the assertion fails, that is when the list has an
        // entry, so reading the first element is within bounds.
        ASSERT_TRUE(gameFailures.empty()) << gameFailures[0];
        ASSERT_TRUE(Cache() && Cache()->Data());
    }
    static std::shared_ptr<Varnik::Client::ClientGameDataCache> Cache() { return VarnikClientGlobal::DataCache(); }
    // A reference into the live cache, valid only after a login. Whatever a test wants to compare
    // later has to be copied out first, as a number or with Clone, because the next push changes
    // it.
    static GameData& Data() { return *Cache()->Data(); }

    // Sends through `send` and waits (bounded) for the answer.
    template <class Future>
    Outcome Ask(std::function<Future(Sender&)> send) {
        // Both are shared with the callbacks by pointer, so an answer that arrives after the wait
        // has given up still writes to live memory and not to the locals of a finished call.
        auto outcome = std::make_shared<Outcome>();
        auto done = std::make_shared<bool>(false);
        send(*VarnikClientGlobal::Sender())
            ->OnResult([outcome, done](const auto& reply) {
                // All the cache readings are taken inside the reply's callback. Taken after the
                // wait, they would also pass for a push that came behind the reply, and the rule
                // that pushes come first would go untested.
                const auto cache = Cache();
                outcome->Status = "ok";
                outcome->Reply = Tessil::Value(reply);
                outcome->Seen = Tessil::ObjectType::Clone(cache->Data());
                outcome->TVReplays = cache->TVReplays.size();
                outcome->Custom = cache->GetCustomData(String("home.test")).str();
                *done = true;
            })
            .OnError([outcome, done](const std::shared_ptr<Tessil::ErrorResult>& e) {
                // An error without a result object becomes "?", which no row expects, so it shows
                // up as a wrong status and not as a null access.
                outcome->Status = e ? e->StatusCode.str() : std::string("?");
                *done = true;
            });
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns an Outcome. After a timeout it goes on and hands back the outcome as it
        // stands.
        EXPECT_TRUE(WaitFor([done] { return *done; }));
        return *outcome;
    }

    std::filesystem::path data;
    std::unique_ptr<LocalServer> server;
};

// Shorthands for a row's send.
#define SEND(Request, ...) \
    [](Sender& s) { return s.Send##Request(Make<P::Request>(__VA_ARGS__), NetworkDeliveryMethods::Default, 1); }

// One request of the table with its check. The future type differs from request to request, so it
// is hidden behind std::function; that is what lets all the rows stand in one vector.
struct Row {
    const char* Name;
    std::function<Outcome(HomeRequestsOnTheLocalServer&)> Ask;
    // What the reply and the cache at its arrival must show, against the
    // cache before the request.
    std::function<void(const Outcome&, const GameData& before)> Check;
};

// Opens the fixture's protected Ask to the rows, whose lambdas are handed a plain fixture
// reference. They cast it down to this class, which is valid only when the running test belongs to
// it, so ROW and REFUSE tables need TEST_F(HomeRequestsTable, ...).
class HomeRequestsTable : public HomeRequestsOnTheLocalServer {
public:
    template <class Future>
    Outcome Run(std::function<Future(Sender&)> send) {
        return Ask<Future>(std::move(send));
    }
};

template <class Result>
std::shared_ptr<Result> ReplyOf(const Outcome& o) {
    return o.Reply.ObjectAs<Result>();
}

// The future type has to be spelled out, since it cannot be deduced from a lambda passed as a
// std::function. The decltype reads it from the sender's method without calling it, so the null
// request there is never sent. The preprocessor splits arguments at commas outside parentheses,
// and braces or square brackets do not protect them: a capture list with two names or a
// declaration of two variables in Fill or Check would break the macro.
#define ROW(Name, Request, Fill, Check)                                                                      \
    Row {                                                                                                    \
        Name,                                                                                                \
            [](HomeRequestsOnTheLocalServer& f) {                                                            \
                return static_cast<HomeRequestsTable&>(f).Run<decltype(std::declval<Sender&>().Send##Request( \
                    std::shared_ptr<P::Request>()))>(SEND(Request, Fill));                                 \
            },                                                                                               \
            Check                                                                                            \
    }

// The rows run in order against one player and build on each other: StartCooking fills the stove
// that GetCookingReward empties and frees the slot that DebugAddHotpot fills, and RefreshRevenge
// makes the match that CancelBattle drops. Moving or removing a row can break a later one.
TEST_F(HomeRequestsTable, EveryHomeRequestIsAnsweredWithItsPushesInTheCacheFirst) {
    // Taken once, before anything is sent, and copied into the checks. The server sets its times
    // later than this, so they can be compared with it without allowing for the time the rows
    // take.
    const auto now = Tessil::DateTime::UtcNow();
    const std::vector<Row> rows = {
        ROW("StartCooking", StartCooking, [](P::StartCooking& r) { r.Index = 0; },
            [now](const Outcome& o, const GameData&) {
                // The request's index names a hotpot slot and the reply's a stove. Hotpot slot 0
                // goes to stove 1 because stove 0 is already cooking at login.
                EXPECT_EQ(ReplyOf<P::StartCookingResult>(o)->CookingSlotIndex, 1);
                EXPECT_EQ(o.Seen->HotpotSlots[0]->State, HotpotSlotStates::Empty);
                ASSERT_EQ(o.Seen->CookingSlots.size(), 2u);
                EXPECT_EQ(o.Seen->CookingSlots[1]->State, CookingSlotStates::HasHotPot);
                EXPECT_EQ(o.Seen->CookingSlots[1]->Hotpot.str(), "Hotpot.Card");
                // The hotpot takes thirty minutes from a moment after `now`, so its end lies
                // beyond the twenty-ninth minute; the spare minute keeps the check off the exact
                // boundary.
                EXPECT_GT(o.Seen->CookingSlots[1]->FinishTime, now + Tessil::TimeSpan::FromMinutes(29));
            }),
        ROW("ProtectCookingSlot", ProtectCookingSlot, [](P::ProtectCookingSlot& r) { r.Index = 0; },
            [now](const Outcome& o, const GameData&) {
                EXPECT_GT(o.Seen->CookingSlots[0]->ProtectionFinishTime, now);
                ASSERT_TRUE(o.Seen->ProtectionCat);
                EXPECT_GT(o.Seen->ProtectionCat->CoolDownFinishTime, now);
            }),
        // Still cooking: paid in diamonds (set first by the developer window).
        ROW("DebugSetCurrency", DebugSetCurrency,
            [](P::DebugSetCurrency& r) {
                r.Type = CurrencyTypes::Diamond;
                // Sets the amount rather than adding to it. It gives the next row the diamonds it
                // pays with: a new player cannot pay for finishing a hotpot early.
                r.Value = 50;
            },
            [](const Outcome& o, const GameData&) { EXPECT_EQ(o.Seen->Diamond, 50); }),
        ROW("GetCookingReward", GetCookingReward,
            [](P::GetCookingReward& r) {
                r.Index = 1;
                r.ConsumeDiamond = true;
            },
            [](const Outcome& o, const GameData& before) {
                const auto reward = ReplyOf<P::GetCookingRewardResult>(o)->Rewards;
                ASSERT_TRUE(reward);
                EXPECT_EQ(o.Seen->CookingSlots[1]->State, CookingSlotStates::Empty);
                // Thirty minutes: three tens' diamonds.
                EXPECT_EQ(o.Seen->Diamond, before.Diamond - 3 + reward->Diamond);
                // The reward's contents are not fixed here, so the check takes them from the reply
                // and asks that the pushed purse grew by just that much. The same goes for the
                // diamonds above: from 50, the price of 3 leaves 47 plus whatever diamonds the
                // reward held.
                EXPECT_EQ(o.Seen->Gold, before.Gold + reward->Gold);
            }),
        ROW("GoldCatReceive", GoldCatReceive, {},
            [](const Outcome& o, const GameData& before) {
                // Two hours since the last collection.
                const int32_t gold = ReplyOf<P::GoldCatReceiveResult>(o)->Gold;
                // The margin of one allows for rounding and for the time since login. The purse is
                // then compared with the amount the reply names, with no margin, so reply and push
                // must agree to the coin.
                EXPECT_NEAR(gold, 2 * GoldPerHour, 1);
                EXPECT_EQ(o.Seen->Gold, before.Gold + gold);
                EXPECT_GT(o.Seen->GoldCat, before.GoldCat);
            }),
        ROW("RingCatReceive", RingCatReceive, {},
            [](const Outcome& o, const GameData& before) {
                const int32_t ring = ReplyOf<P::RingCatReceiveResult>(o)->Ring;
                EXPECT_NEAR(ring, 2 * RingPerHour, 1);
                EXPECT_EQ(o.Seen->Ring, before.Ring + ring);
                EXPECT_GT(o.Seen->RingCat, before.RingCat);
            }),
        ROW("OpenChest", OpenChest, [](P::OpenChest& r) { r.ChestType = ChestTypes::Timer; },
            [](const Outcome& o, const GameData& before) {
                EXPECT_TRUE(ReplyOf<P::OpenChestResult>(o)->IsSuccess);
                EXPECT_EQ(o.Seen->TimerChest->Times, before.TimerChest->Times + 1);
                EXPECT_EQ(o.Seen->Gold, before.Gold + HomeRequests::HotpotGold);
            }),
        // The sample's "DailyTask.LevelUpCard" gives 20 rings.
        ROW("ClaimDailyTaskReward", ClaimDailyTaskReward, [](P::ClaimDailyTaskReward& r) { r.Index = 1; },
            [](const Outcome& o, const GameData& before) {
                EXPECT_TRUE(o.Seen->DailyTaskSlots[1]->IsClaimed);
                EXPECT_EQ(o.Seen->Ring, before.Ring + 20);
            }),
        ROW("RefreshAchievement", RefreshAchievement, {}, {}),
        ROW("ReadMail", ReadMail, {}, [](const Outcome& o, const GameData&) { EXPECT_TRUE(o.Seen->Mails[0]->MailChecked); }),
        ROW("ClaimMailReward", ClaimMailReward, [](P::ClaimMailReward& r) { r.Index = 0; },
            [](const Outcome& o, const GameData& before) {
                EXPECT_TRUE(o.Seen->Mails[0]->RewardClaimed);
                EXPECT_EQ(o.Seen->Gold, before.Gold + HomeRoad::MailGold);
            }),
        ROW("GetTVReplays", GetTVReplays, {},
            [](const Outcome& o, const GameData&) { EXPECT_EQ(o.TVReplays, std::size_t(HomeRoad::NoticeCount)); }),
        ROW("GetNewTVReplays", GetNewTVReplays, {},
            [](const Outcome& o, const GameData&) { EXPECT_EQ(o.TVReplays, std::size_t(HomeRoad::NoticeCount) + 1); }),
        ROW("GetPlayerPublicInfo", GetPlayerPublicInfo, [](P::GetPlayerPublicInfo& r) { r.PlayerId = 0; },
            [](const Outcome& o, const GameData&) {
                ASSERT_TRUE(ReplyOf<P::GetPlayerPublicInfoResult>(o)->Info);
                EXPECT_EQ(ReplyOf<P::GetPlayerPublicInfoResult>(o)->Info->PlayerName.str(), "0");
            }),
        // The newest notice (the third, oldest first) is a defence the attacker won.
        ROW("RefreshRevenge", RefreshRevenge,
            [](P::RefreshRevenge& r) {
                r.NotifyItemIndex = 2;
                r.Level = String(HomeRoad::BattleLevel);
            },
            [](const Outcome& o, const GameData&) {
                ASSERT_TRUE(o.Seen->CurrentBattleMatch);
                EXPECT_EQ(o.Seen->CurrentBattleMatch->BattleType, BattleTypes::Revenge);
                // Against that notice's attacker, named by its NPC number.
                EXPECT_EQ(o.Seen->CurrentBattleMatch->PlayerName.str(), std::to_string(HomeRoad::NoticeOpponent(2)));
            }),
        ROW("CancelBattle", CancelBattle, {},
            [](const Outcome& o, const GameData&) { EXPECT_FALSE(o.Seen->CurrentBattleMatch); }),
        ROW("GetBattleBrief", GetBattleBrief, {},
            [](const Outcome& o, const GameData&) { EXPECT_TRUE(ReplyOf<P::GetBattleBriefResult>(o)->CanLogin); }),
        ROW("SetupDefenseTower", SetupDefenseTower,
            [](P::SetupDefenseTower& r) {
                r.Defense = std::make_shared<PlayerDefenseInfo>();
                r.Defense->Level = String(HomeRoad::BattleLevel);
            },
            {}),
        ROW("SetCustomData", SetCustomData,
            [](P::SetCustomData& r) {
                // Has to be the key that Ask reads into Outcome::Custom; with another one the
                // check would not see the value.
                r.Key = String("home.test");
                r.Value = String("on");
            },
            [](const Outcome& o, const GameData&) { EXPECT_EQ(o.Custom, "on"); }),
        ROW("EquipPetAt", EquipPetAt,
            [](P::EquipPetAt& r) {
                r.Key = String("Pet.Hawk");
                r.CardDeck = CardDeckTypes::AttackA;
                r.Index = 1;
            },
            [](const Outcome& o, const GameData&) {
                ASSERT_FALSE(o.Seen->CardDecks.empty());
                const auto& cards = o.Seen->CardDecks[0]->Cards;
                ASSERT_GT(cards.size(), 1u);
                EXPECT_EQ(cards[1].str(), "Pet.Hawk");
            }),
        ROW("ChangeProfession", ChangeProfession,
            [](P::ChangeProfession& r) { r.Profession = CardProfession::Neutral; }, {}),
        ROW("UpdatePetIsNew", UpdatePetIsNew, [](P::UpdatePetIsNew& r) { r.Key = String("Pet.Hawk"); }, {}),
        ROW("ChangeCardDeck", ChangeCardDeck, {}, {}),
        ROW("UpdateQuestIsNew", UpdateQuestIsNew, {}, {}),
        ROW("ModifyQuestProgress", ModifyQuestProgress, {}, {}),
        ROW("DebugAddHotpot", DebugAddHotpot,
            [](P::DebugAddHotpot& r) {
                r.Hotpot = String("Hotpot.Gold");
                r.Duration = 60;
            },
            [](const Outcome& o, const GameData&) {
                // The first free slot: the one StartCooking emptied.
                EXPECT_EQ(o.Seen->HotpotSlots[0]->State, HotpotSlotStates::HasHotpot);
                EXPECT_EQ(o.Seen->HotpotSlots[0]->Hotpot.str(), "Hotpot.Gold");
            }),
        ROW("DebugAddBattleNotify", DebugAddBattleNotify,
            [](P::DebugAddBattleNotify& r) { r.Notify = HomeRoad::Notices(Data(), Tessil::DateTime::UtcNow()).front(); },
            [](const Outcome&, const GameData&) {
                // The notices are not part of Outcome, so this reads the live cache after the
                // answer, unlike the checks that use the copy taken on arrival.
                EXPECT_EQ(Cache()->BattleNotifyItemList().size(), std::size_t(HomeRoad::NoticeCount) + 1);
            }),
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Copied anew for each row, so the checks compare with the state just before their own
        // request and not with the login's.
        const auto before = Tessil::ObjectType::Clone(Cache()->Data());
        const Outcome o = row.Ask(*this);
        // Stops the whole test on a refusal, since the rows after it may rely on what this one
        // should have changed.
        ASSERT_EQ(o.Status, "ok");
        ASSERT_TRUE(o.Seen);
        if (row.Check) row.Check(o, *before);
    }

    // The next login of this run starts from what the requests left.
    const auto last = Tessil::ObjectType::Clone(Cache()->Data());
    LogIn();
    EXPECT_EQ(Data().Gold, last->Gold);
    EXPECT_EQ(Data().Ring, last->Ring);
    EXPECT_EQ(Data().Diamond, last->Diamond);
    EXPECT_EQ(Data().HotpotSlots[0]->Hotpot.str(), "Hotpot.Gold");
    EXPECT_EQ(Data().CookingSlots[1]->State, CookingSlotStates::Empty);
    EXPECT_TRUE(Data().Mails[0]->RewardClaimed);
    EXPECT_TRUE(Data().DailyTaskSlots[1]->IsClaimed);
}

// A request the server must turn down and the exact status it must give. It carries no check of
// the cache; the test compares the player's state once, after all the refusals.
struct Refusal {
    const char* Name;
    std::function<Outcome(HomeRequestsOnTheLocalServer&)> Ask;
    const char* Status;
};

#define REFUSE(Name, Request, Fill, Status)                                                                  \
    Refusal {                                                                                                \
        Name,                                                                                                \
            [](HomeRequestsOnTheLocalServer& f) {                                                            \
                return static_cast<HomeRequestsTable&>(f).Run<decltype(std::declval<Sender&>().Send##Request( \
                    std::shared_ptr<P::Request>()))>(SEND(Request, Fill));                                 \
            },                                                                                               \
            Status                                                                                           \
    }

// The requests are wrong in one way each where a neighbouring value would do, so the status points
// at that fault. They all count on the state of a fresh login: stove 0 cooking, stove 1 and hotpot
// slot 2 empty, task 0 unfinished and task 1 done. As a refusal changes nothing, the rows do not
// depend on each other.
TEST_F(HomeRequestsTable, BadInputIsRefusedWithAStatusTheClientKnowsAndChangesNothing) {
    const std::vector<Refusal> refusals = {
        REFUSE("a hotpot slot below the list", StartCooking, [](P::StartCooking& r) { r.Index = -1; }, "BadRequest"),
        REFUSE("a hotpot slot past the list", StartCooking, [](P::StartCooking& r) { r.Index = 99; }, "BadRequest"),
        REFUSE("an empty hotpot slot", StartCooking, [](P::StartCooking& r) { r.Index = 2; }, "SlotIsEmpty"),
        REFUSE("a stove past the list", GetCookingReward, [](P::GetCookingReward& r) { r.Index = 2; }, "BadRequest"),
        REFUSE("an empty stove", GetCookingReward, [](P::GetCookingReward& r) { r.Index = 1; }, "SlotIsEmpty"),
        REFUSE("a hotpot still cooking", GetCookingReward, [](P::GetCookingReward& r) { r.Index = 0; }, "TimeIsNotUp"),
        REFUSE("diamonds the player lacks", GetCookingReward,
               [](P::GetCookingReward& r) { r.ConsumeDiamond = true; }, "NotEnoughDiamond"),
        REFUSE("nothing lost there", ClearLostHotpot, [](P::ClearLostHotpot& r) { r.IsCooking = true; }, "SlotIsNotLost"),
        REFUSE("not the next closed slot", OpenHotpotSlot, [](P::OpenHotpotSlot& r) { r.Index = 7; }, "BadRequest"),
        REFUSE("a slot above the level", OpenHotpotSlot, [](P::OpenHotpotSlot& r) { r.Index = 3; },
               "NotEnoughCharacterLevel"),
        REFUSE("a stove above the level", OpenCookingSlot, [](P::OpenCookingSlot& r) { r.Index = 2; },
               "NotEnoughCharacterLevel"),
        REFUSE("no such chest", OpenChest, [](P::OpenChest& r) { r.ChestType = ChestTypes::None; }, "BadRequest"),
        REFUSE("a task not done", ClaimDailyTaskReward, [](P::ClaimDailyTaskReward& r) { r.Index = 0; },
               "ConditionInvalid"),
        REFUSE("a task past the list", ClaimDailyTaskReward, [](P::ClaimDailyTaskReward& r) { r.Index = 5; },
               "BadRequest"),
        REFUSE("a letter past the box", ClaimMailReward, [](P::ClaimMailReward& r) { r.Index = 3; }, "MailNotFound"),
        REFUSE("a letter below the box", ClaimMailReward, [](P::ClaimMailReward& r) { r.Index = -1; }, "MailNotFound"),
        REFUSE("a defence the attacker lost", RefreshRevenge,
               [](P::RefreshRevenge& r) {
                   r.NotifyItemIndex = 0;
                   r.Level = String(HomeRoad::BattleLevel);
               },
               "NotAllowed"),
        REFUSE("a notice past the list", RefreshRevenge, [](P::RefreshRevenge& r) { r.NotifyItemIndex = 3; },
               "BadRequest"),
        REFUSE("another attacker", RefreshRevenge,
               [](P::RefreshRevenge& r) {
                   // The notice and the level are those the RefreshRevenge row of the other test
                   // succeeds with, so the player id is what gets this one refused.
                   r.NotifyItemIndex = 2;
                   r.PlayerId = 77;
                   r.Level = String(HomeRoad::BattleLevel);
               },
               "BadRequest"),
        REFUSE("an unknown player", GetPlayerPublicInfo, [](P::GetPlayerPublicInfo& r) { r.PlayerId = 999; },
               "NotHasUser"),
        REFUSE("no defence", SetupDefenseTower, {}, "BadRequest"),
        REFUSE("too many towers", SetupDefenseTower,
               [](P::SetupDefenseTower& r) {
                   r.Defense = std::make_shared<PlayerDefenseInfo>();
                   // One more than the limit, the smallest number of towers that must be refused.
                   r.Defense->Towers.resize(HomeRequests::MaxTowers + 1);
               },
               "BadRequest"),
        REFUSE("a pet not owned", EquipPetAt, [](P::EquipPetAt& r) { r.Key = String("Pet.Fox"); }, "PetNotFound"),
        REFUSE("a place of the deck not open", EquipPetAt,
               [](P::EquipPetAt& r) {
                   r.Key = String("Pet.Hawk");
                   // Places 0 and 1 of the deck are open, as the accepted EquipPetAt row shows by
                   // using 1, so 2 is the first closed one. The pet is owned, which keeps
                   // PetNotFound out of the way.
                   r.Index = 2;
               },
               "PetPositionInvalid"),
        REFUSE("a pet short of cards", PetLevelUp, [](P::PetLevelUp& r) { r.Key = String("Pet.Hawk"); },
               "NotEnoughCard"),
        REFUSE("a level-up of a pet not owned", PetLevelUp, [](P::PetLevelUp& r) { r.Key = String("Pet.Fox"); },
               "PetNotFound"),
        REFUSE("rings the player lacks", PetStrengthen, [](P::PetStrengthen& r) { r.Key = String("Pet.Hawk"); },
               "NotEnoughRing"),
        REFUSE("a pet without a cool-down to clear", PetClearStrengthenCD,
               [](P::PetClearStrengthenCD& r) { r.Pet = String("Pet.Hawk"); }, "NotAllowed"),
        REFUSE("a strengthening offer not in the shop", ShopBuyStrengthen,
               [](P::ShopBuyStrengthen& r) { r.Card = String("Pet.Hawk"); }, "BadRequest"),
        REFUSE("no place to open", OpenPetSlot, [](P::OpenPetSlot& r) { r.Count = 0; }, "OpenEquipPetSlotCountError"),
        REFUSE("too many places", OpenPetSlot, [](P::OpenPetSlot& r) { r.Count = HomeRequests::MaxDeckSize; },
               "OpenEquipPetSlotCountError"),
        REFUSE("a place above the level", OpenPetSlot, [](P::OpenPetSlot& r) { r.Count = 1; },
               "NotEnoughCharacterLevel"),
        REFUSE("a locked profession", ChangeProfession,
               [](P::ChangeProfession& r) { r.Profession = CardProfession::Warrior; }, "ProfessionNotUnLocked"),
        REFUSE("an empty key", SetCustomData, {}, "BadRequest"),
        REFUSE("a value too long", SetCustomData,
               [](P::SetCustomData& r) {
                   r.Key = String("k");
                   r.Value = String(std::string(HomeRequests::MaxValueLength + 1, 'v'));
               },
               "BadRequest"),
        REFUSE("no running battle", ProlongBattleTime, {}, "BattlePhaseInvalid"),
        REFUSE("no replay", GetReplay, [](P::GetReplay& r) { r.LevelKey = String("Level_1_1"); }, "ReplayNotExist"),
        REFUSE("a currency the wallet does not keep", DebugSetCurrency,
               [](P::DebugSetCurrency& r) { r.Type = CurrencyTypes::Experience; }, "BadRequest"),
        REFUSE("an unknown hotpot", DebugAddHotpot, [](P::DebugAddHotpot& r) { r.Hotpot = String("Hotpot.None"); },
               "DataNotFound"),
    };
    const auto start = Tessil::ObjectType::Clone(Cache()->Data());
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.Name);
        // EXPECT lets the remaining refusals run after a wrong status, so one run shows all that
        // differ.
        EXPECT_EQ(r.Ask(*this).Status, r.Status);
    }
    // Nothing moved: the next login shows the base as it was.
    LogIn();
    // ASSERT, because the loop below indexes the new list by the old one's length and would read
    // past the end of a shorter list.
    ASSERT_EQ(Data().HotpotSlots.size(), start->HotpotSlots.size());
    for (std::size_t i = 0; i < start->HotpotSlots.size(); ++i)
        EXPECT_EQ(Data().HotpotSlots[i]->Hotpot, start->HotpotSlots[i]->Hotpot) << i;
    EXPECT_EQ(Data().CookingSlots.size(), start->CookingSlots.size());
    EXPECT_EQ(Data().Gold, start->Gold);
    EXPECT_EQ(Data().Diamond, start->Diamond);
    EXPECT_FALSE(Data().Mails[0]->RewardClaimed);

    // A claim is taken once; a cat has nothing right after its collection.
    const std::vector<Refusal> twice = {
        REFUSE("a letter", ClaimMailReward, {}, "RewardAlreadyClaimed"),
        REFUSE("a task", ClaimDailyTaskReward, [](P::ClaimDailyTaskReward& r) { r.Index = 1; }, "RewardAlreadyClaimed"),
        REFUSE("the gold cat", GoldCatReceive, {}, "NotEnoughTime"),
    };
    // These requests do change the player, so they come after the comparison with `start`. The
    // first asking must succeed, which also proves that the refusals above did not use the claim
    // up. For the cat, one coin at 60 an hour takes a minute, far longer than the gap between the
    // two requests.
    for (const Refusal& r : twice) {
        SCOPED_TRACE(r.Name);
        EXPECT_EQ(r.Ask(*this).Status, "ok");
        EXPECT_EQ(r.Ask(*this).Status, r.Status);
    }
}

// Takes from one amount by turns through the battle and the level. With V at the start and B for a
// battle, the pushes must show V - B, then V - B - 5, then V - 2B - 5. Were the two counted apart,
// the level's push would show V - 5.
TEST_F(HomeRequestsOnTheLocalServer, TheBattlesTheLevelsAndTheHomeScreensTakeFromOneWallet) {
    // Plain copies, since Data() refers to the live record that the requests below change.
    const int32_t vitality = Data().Vitality;
    const int32_t gold = Data().Gold;
    const int64_t id = Data().Id;
    // Works out the future type from the lambda it is given, so the calls below need no template
    // argument. The send inside decltype is not carried out; Ask performs the one real call.
    auto ask = [this](auto send) { return Ask<decltype(send(std::declval<Sender&>()))>(send); };

    ASSERT_EQ(ask(SEND(RefreshBattle)).Status, "ok");
    const auto battle = ask(SEND(StartBattle));
    ASSERT_EQ(battle.Status, "ok");
    EXPECT_EQ(battle.Seen->Vitality, vitality - HomeRoad::BattleVitality);

    // The level's push counts from what the battle left (Level_1_1 costs 5).
    const auto level = ask(SEND(StartLevel, [](P::StartLevel& r) { r.LevelKey = String("Level_1_1"); }));
    ASSERT_EQ(level.Status, "ok");
    EXPECT_EQ(level.Seen->Vitality, vitality - HomeRoad::BattleVitality - 5);
    // Asks the server's own level rules as well, so the pushed number is shown to be what the
    // server keeps and not just what it told the client.
    EXPECT_EQ(server->Levels().Vitality(id), vitality - HomeRoad::BattleVitality - 5);

    // And the battle's the other way round.
    ASSERT_EQ(ask(SEND(RefreshBattle)).Status, "ok");
    const auto second = ask(SEND(StartBattle));
    ASSERT_EQ(second.Status, "ok");
    EXPECT_EQ(second.Seen->Vitality, vitality - 2 * HomeRoad::BattleVitality - 5);

    // A won battle's gold and a letter's gold land in the same purse.
    const auto won = ask([](Sender& s) {
        auto r = std::make_shared<P::FinishBattle>();
        r->Info = std::make_shared<FinishLevelInfo>();
        r->Info->LevelKey = String(HomeRoad::BattleLevel);
        // Marks the battle as won, which is what brings WinGold. It finishes the second battle,
        // the one still running at this point.
        r->Info->TargetCleared = true;
        return s.SendFinishBattle(r, NetworkDeliveryMethods::Default, 1);
    });
    ASSERT_EQ(won.Status, "ok");
    const auto mail = ask(SEND(ClaimMailReward));
    ASSERT_EQ(mail.Status, "ok");
    // Claiming the letter pushes the sum of both gains. A separate purse for the home screens
    // would give the starting gold plus MailGold and leave the battle's win out.
    EXPECT_EQ(mail.Seen->Gold, gold + HomeRoad::WinGold + HomeRoad::MailGold);

    LogIn();
    // The record of a new login must carry the same totals, so the amounts rest with the server
    // and do not merely add up in the client's cache.
    EXPECT_EQ(Data().Vitality, vitality - 2 * HomeRoad::BattleVitality - 5);
    EXPECT_EQ(Data().Gold, gold + HomeRoad::WinGold + HomeRoad::MailGold);
}

}  // namespace
