// The battle, developer, site and quest messages beyond the common pattern:
// their new state, look-ups, enum names on the wire, absent against empty
// records, the report's misspelt node and the quest progress list.
#include <bson/bson.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/data/DataLayer.h"
#include "model/battle/HotpotInfo.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/SiteInfo.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"
#include "protocol/tests/ProtocolTestSupport.h"

using namespace Tessil;
using namespace Varnik::Protocol;
using namespace VarnikProtocolTest;
namespace Model = Varnik::Model;
namespace QuestModel = Varnik::QuestModel;

namespace {

class BattleQuestMessages : public ProtocolTest {};

std::shared_ptr<ModifyQuestProgressItem> Item(const char* quest, int32_t index, int32_t increment) {
    auto item = std::make_shared<ModifyQuestProgressItem>();
    item->Quest = String(quest);
    item->ItemIndex = index;
    item->ValueIncrement = increment;
    return item;
}

std::vector<uint8_t> BsonBytes(bson_t* doc) {
    std::vector<uint8_t> bytes(bson_get_data(doc), bson_get_data(doc) + doc->len);
    bson_destroy(doc);
    return bytes;
}

}  // namespace

TEST_F(BattleQuestMessages, NewMessagesHoldTheirDefaults) {
    StartBattle start;
    EXPECT_EQ(start.CardDeck, Model::CardDeckTypes::AttackA);
    EXPECT_FALSE(start.ConsumeDiamond);
    EXPECT_FALSE(start.Brief);
    FinishBattleResult finish;
    EXPECT_FALSE(finish.FirstReward || finish.BattleReward || finish.Star3Reward);
    EXPECT_TRUE(finish.GameResVersion.IsNull());
    EXPECT_EQ(RevengeStateNotify().RevengeEndTime.Ticks(), 0);
    EXPECT_EQ(DebugSetCurrency().Type, Model::CurrencyTypes::None);
    EXPECT_TRUE(DebugClientError().Detial.IsNull());
    EXPECT_EQ(UpdateShipPosition().Type, QuestModel::ShipPositionTypes::Homeland);
    EXPECT_FALSE(QuestStatusNotify().Quest);
    // The one list of these messages is made empty, and each message owns its
    // own.
    ModifyQuestProgress a, b;
    EXPECT_TRUE(a.Items.empty());
    a.Items.push_back(nullptr);
    EXPECT_TRUE(b.Items.empty());
}

TEST_F(BattleQuestMessages, LookupsFindTheirDefinitionByTheKeyField) {
    auto level = std::make_shared<Model::LevelBasicInfo>();
    auto quest = std::make_shared<QuestModel::QuestInfo>();
    auto other = std::make_shared<QuestModel::QuestInfo>();
    auto hotpot = std::make_shared<Model::HotpotInfo>();
    auto site = std::make_shared<QuestModel::SiteInfo>();
    VarnikModelTest::Store(
        {{"Level_1", {level}}, {"Quest_1", {quest}}, {"Quest_2", {other}}, {"Hotpot_1", {hotpot}}, {"Site_1", {site}}});
    struct Case {
        const char* Name;
        std::function<std::shared_ptr<Object>(const String&)> LookUp;
        const char* Key;
        std::shared_ptr<Object> Expected;
    };
    const Case cases[] = {
        {"RefreshRevenge",
         [](const String& k) {
             RefreshRevenge m;
             m.Level = k;
             return std::shared_ptr<Object>(m.GetLevelObject());
         },
         "Level_1", level},
        {"RevengeStateNotify",
         [](const String& k) {
             RevengeStateNotify m;
             m.Level = k;
             return std::shared_ptr<Object>(m.GetLevelObject());
         },
         "Level_1", level},
        {"DebugAddHotpot",
         [](const String& k) {
             DebugAddHotpot m;
             m.Hotpot = k;
             return std::shared_ptr<Object>(m.GetHotpotObject());
         },
         "Hotpot_1", hotpot},
        {"QuestProgressNotify",
         [](const String& k) {
             QuestProgressNotify m;
             m.Quest = k;
             return std::shared_ptr<Object>(m.GetQuestObject());
         },
         "Quest_1", quest},
        {"UpdateQuestIsNew",
         [](const String& k) {
             UpdateQuestIsNew m;
             m.Quest = k;
             return std::shared_ptr<Object>(m.GetQuestObject());
         },
         "Quest_1", quest},
        {"ModifyQuestProgressItem",
         [](const String& k) {
             ModifyQuestProgressItem m;
             m.Quest = k;
             return std::shared_ptr<Object>(m.GetQuestObject());
         },
         "Quest_1", quest},
        {"ClaimQuestReward",
         [](const String& k) {
             ClaimQuestReward m;
             m.Quest = k;
             return std::shared_ptr<Object>(m.GetQuestObject());
         },
         "Quest_1", quest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.LookUp(String(c.Key)), c.Expected);
        // A definition of another class under the key is no answer.
        EXPECT_EQ(c.LookUp(String("Site_1")), nullptr);
        EXPECT_EQ(c.LookUp(String("Nobody")), nullptr);
        EXPECT_EQ(c.LookUp(String("")), nullptr);
        EXPECT_EQ(c.LookUp(String()), nullptr);
    }
    // Nothing is kept between calls.
    UpdateQuestIsNew update;
    update.Quest = String("Quest_1");
    EXPECT_EQ(update.GetQuestObject(), quest);
    update.Quest = String("Quest_2");
    EXPECT_EQ(update.GetQuestObject(), other);
}

TEST_F(BattleQuestMessages, ALookupAsksTheLayersInTheStoragesSearchOrder) {
    auto first = std::make_shared<QuestModel::QuestInfo>();
    VarnikModelTest::Store({{"Quest_1", {first}}});
    DataStorage::PushDataLayer(std::make_shared<DataLayer>());
    auto pushed = std::make_shared<QuestModel::QuestInfo>();
    VarnikModelTest::Store({{"Quest_1", {pushed}}});
    ClaimQuestReward claim;
    claim.Quest = String("Quest_1");
    // The current layer answers first, and a layer loaded after the message was made counts at once.
    EXPECT_EQ(claim.GetQuestObject(), pushed);
    DataStorage::PopDataLayer();
    EXPECT_EQ(claim.GetQuestObject(), first);
}

TEST_F(BattleQuestMessages, StartBattleClonesAnAbsentBriefOnlyUnderAutoNew) {
    auto start = std::make_shared<StartBattle>();
    start->CardDeck = Model::CardDeckTypes::AttackC;
    auto made = ObjectType::Clone(start, std::shared_ptr<StartBattle>(), true);
    ASSERT_TRUE(made->Brief);
    EXPECT_TRUE(Equal(made->Brief, std::make_shared<Model::BattleBriefInfo>()));
    EXPECT_EQ(made->CardDeck, Model::CardDeckTypes::AttackC);
    auto plain = ObjectType::Clone(start, std::shared_ptr<StartBattle>(), false);
    EXPECT_FALSE(plain->Brief);
    EXPECT_TRUE(Equal(plain, start));
    EXPECT_FALSE(Equal(made, start));
    // A present brief is copied, never shared.
    start->Brief = std::make_shared<Model::BattleBriefInfo>();
    start->Brief->Score = 12;
    auto copy = ObjectType::Clone(start, std::shared_ptr<StartBattle>(), false);
    ASSERT_TRUE(copy->Brief);
    EXPECT_NE(copy->Brief, start->Brief);
    EXPECT_EQ(copy->Brief->Score, 12);
}

TEST_F(BattleQuestMessages, AnAbsentRewardDiffersFromAnEmptyOneOnTheWireToo) {
    auto absent = std::make_shared<FinishBattleResult>();
    auto empty = std::make_shared<FinishBattleResult>();
    empty->Star3Reward = std::make_shared<Model::RewardInfo>();
    EXPECT_FALSE(Equal(absent, empty));
    EXPECT_FALSE(Equal(empty, absent));
    for (const auto& form : PacketForms) {
        SCOPED_TRACE(form.Name);
        auto backAbsent = Back(form, absent);
        auto backEmpty = Back(form, empty);
        ASSERT_TRUE(backAbsent && backEmpty);
        EXPECT_FALSE(backAbsent->Star3Reward);
        ASSERT_TRUE(backEmpty->Star3Reward);
        EXPECT_TRUE(Equal(backEmpty->Star3Reward, std::make_shared<Model::RewardInfo>()));
        EXPECT_FALSE(backEmpty->FirstReward || backEmpty->BattleReward);
    }
}

TEST_F(BattleQuestMessages, EnumsTravelByNameAndUnknownNamesReadAsTheFirstMember) {
    const char* decks[] = {"AttackA", "AttackB", "AttackC", "AttackD", "AttackE"};
    for (int i = 0; i < 5; ++i) {
        auto start = std::make_shared<StartBattle>();
        start->CardDeck = static_cast<Model::CardDeckTypes>(i);
        EXPECT_EQ(JsonOf(Value(start)), std::string(R"({"@type":"Protocol.ktype|StartBattle","CardDeck":")") +
                                            decks[i] + R"(","ConsumeDiamond":false,"Brief":null})");
        auto back = FromJson<StartBattle>(std::string(R"({"@type":"Protocol.ktype|StartBattle","CardDeck":")") +
                                          decks[i] + R"(","ConsumeDiamond":false,"Brief":null})");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->CardDeck, start->CardDeck);
    }
    struct Case {
        const char* Json;
        std::function<int(const Value&)> Read;
        int Expected;
    };
    auto deck = [](const Value& v) { return static_cast<int>(v.ObjectAs<StartBattle>()->CardDeck); };
    auto currency = [](const Value& v) { return static_cast<int>(v.ObjectAs<DebugSetCurrency>()->Type); };
    auto ship = [](const Value& v) { return static_cast<int>(v.ObjectAs<UpdateShipPosition>()->Type); };
    const Case cases[] = {
        {R"({"@type":"Protocol.ktype|StartBattle","CardDeck":"","ConsumeDiamond":true,"Brief":null})", deck, 0},
        {R"({"@type":"Protocol.ktype|StartBattle","CardDeck":"AttackZ","ConsumeDiamond":true,"Brief":null})", deck, 0},
        {R"({"@type":"Protocol.ktype|DebugSetCurrency","Type":"","Value":3})", currency, 0},
        {R"({"@type":"Protocol.ktype|DebugSetCurrency","Type":"Fame","Value":3})", currency, 0},
        {R"({"@type":"Protocol.ktype|DebugSetCurrency","Type":"Rank","Value":3})", currency,
         static_cast<int>(Model::CurrencyTypes::Rank)},
        {R"({"@type":"Protocol.ktype|UpdateShipPosition","Type":"","Key":"Site_1"})", ship, 0},
        {R"({"@type":"Protocol.ktype|UpdateShipPosition","Type":"Harbour","Key":"Site_1"})", ship, 0},
        {R"({"@type":"Protocol.ktype|UpdateShipPosition","Type":"Site","Key":"Site_1"})", ship,
         static_cast<int>(QuestModel::ShipPositionTypes::Site)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        auto bytes = BytesOf(c.Json);
        Decoded d = Decode(Form(PacketFormats::Json), bytes);
        ASSERT_TRUE(d.Ok);
        EXPECT_EQ(c.Read(d.Object), c.Expected);
    }
    // The same from BSON bodies as the server sends them.
    bson_t* doc = bson_new();
    BSON_APPEND_UTF8(doc, "@type", "Protocol.ktype|StartBattle");
    BSON_APPEND_UTF8(doc, "CardDeck", "AttackE");
    BSON_APPEND_BOOL(doc, "ConsumeDiamond", false);
    BSON_APPEND_NULL(doc, "Brief");
    auto bytes = BsonBytes(doc);
    auto fromBson = DecodeAs<StartBattle>(Form(PacketFormats::Bson), bytes);
    ASSERT_TRUE(fromBson);
    EXPECT_EQ(fromBson->CardDeck, Model::CardDeckTypes::AttackE);
    doc = bson_new();
    BSON_APPEND_UTF8(doc, "@type", "Protocol.ktype|UpdateShipPosition");
    BSON_APPEND_UTF8(doc, "Type", "");
    BSON_APPEND_UTF8(doc, "Key", "Level_3");
    bytes = BsonBytes(doc);
    auto shipBson = DecodeAs<UpdateShipPosition>(Form(PacketFormats::Bson), bytes);
    ASSERT_TRUE(shipBson);
    EXPECT_EQ(shipBson->Type, QuestModel::ShipPositionTypes::Homeland);
    EXPECT_EQ(shipBson->Key, "Level_3");
}

TEST_F(BattleQuestMessages, AClientErrorReportKeepsEveryTextUnderItsOwnNodeNames) {
    auto report = std::make_shared<DebugClientError>();
    report->Operator = String("zu");
    report->AppVersion = String("0.869");
    report->ResUrl = String("http://res.example/");
    report->Error = String("NullReferenceException");
    report->Detial = String("at Board.Step()");
    EXPECT_EQ(JsonOf(Value(report)),
              R"x({"@type":"Protocol.ktype|DebugClientError","Operator":"zu","AppVersion":"0.869",)x"
              R"x("ResUrl":"http://res.example/","Error":"NullReferenceException","Detial":"at Board.Step()"})x");
    report->Error = String("NullReferenceException: 对象为空");
    report->Detial = String("at Board.Step()\nat Game.Update()");
    for (const auto& form : PacketForms) {
        SCOPED_TRACE(form.Name);
        auto back = Back(form, report);
        ASSERT_TRUE(back);
        EXPECT_TRUE(Equal(back, report));
        EXPECT_EQ(back->Error, report->Error);
        EXPECT_EQ(back->Detial, report->Detial);
    }
    // A peer's body names the trace "Detial".
    bson_t* doc = bson_new();
    BSON_APPEND_UTF8(doc, "@type", "Protocol.ktype|DebugClientError");
    BSON_APPEND_UTF8(doc, "Operator", "zu");
    BSON_APPEND_UTF8(doc, "AppVersion", "0.869");
    BSON_APPEND_UTF8(doc, "ResUrl", "");
    BSON_APPEND_UTF8(doc, "Error", "e");
    BSON_APPEND_UTF8(doc, "Detial", "trace");
    auto bytes = BsonBytes(doc);
    auto fromBson = DecodeAs<DebugClientError>(Form(PacketFormats::Bson), bytes);
    ASSERT_TRUE(fromBson);
    EXPECT_EQ(fromBson->Detial, "trace");
}

TEST_F(BattleQuestMessages, RepliesWithoutFieldsAreEqualToEachOtherButNotToNone) {
    auto a = std::make_shared<DebugAddBattleNotifyResult>();
    auto b = std::make_shared<DebugAddBattleNotifyResult>();
    EXPECT_TRUE(Equal(a, b));
    EXPECT_FALSE(Equal(Value(a), Value()));
    EXPECT_FALSE(Equal(Value(), Value(b)));
    EXPECT_EQ(JsonOf(Value(std::make_shared<SetupDefenseTowerResult>())),
              R"({"@type":"Protocol.ktype|SetupDefenseTowerResult"})");
}

TEST_F(BattleQuestMessages, QuestProgressItemsKeepTheirOrderTheirRepeatsAndTheirGaps) {
    auto batch = std::make_shared<ModifyQuestProgress>();
    batch->Items = {Item("Quest_1", 0, 2), Item("Quest_1", 0, 3), nullptr, Item("Quest_2", 1, 1)};
    for (const auto& form : PacketForms) {
        SCOPED_TRACE(form.Name);
        auto back = Back(form, batch);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->Items.size(), 4u);
        ASSERT_TRUE(back->Items[0] && back->Items[1] && back->Items[3]);
        EXPECT_EQ(back->Items[0]->ValueIncrement, 2);
        EXPECT_EQ(back->Items[1]->ValueIncrement, 3);
        EXPECT_FALSE(back->Items[2]);
        EXPECT_EQ(back->Items[3]->Quest, "Quest_2");
        EXPECT_TRUE(Equal(back, batch));
    }
    // Nothing to send is an empty node list.
    EXPECT_EQ(JsonOf(Value(std::make_shared<ModifyQuestProgress>())),
              R"({"@type":"Protocol.ktype|ModifyQuestProgress","Items":[]})");
    // The items' order counts in equality.
    auto swapped = ObjectType::Clone(batch, std::shared_ptr<ModifyQuestProgress>(), false);
    std::swap(swapped->Items[0], swapped->Items[1]);
    EXPECT_FALSE(Equal(swapped, batch));
}

TEST_F(BattleQuestMessages, CloningQuestProgressIntoATargetReplacesItsItems) {
    auto source = std::make_shared<ModifyQuestProgress>();
    source->Items = {Item("Quest_1", 0, 2), nullptr};
    auto target = std::make_shared<ModifyQuestProgress>();
    target->Items = {Item("Old", 5, 5), Item("Old", 6, 6), Item("Old", 7, 7)};
    EXPECT_EQ(ObjectType::Clone(source, target, false), target);
    ASSERT_EQ(target->Items.size(), 2u);
    ASSERT_TRUE(target->Items[0]);
    EXPECT_NE(target->Items[0], source->Items[0]);
    EXPECT_EQ(target->Items[0]->Quest, "Quest_1");
    EXPECT_FALSE(target->Items[1]);
    EXPECT_TRUE(Equal(target, source));
    // Under autoNew the gap is filled with a new item.
    auto made = ObjectType::Clone(source, std::shared_ptr<ModifyQuestProgress>(), true);
    ASSERT_EQ(made->Items.size(), 2u);
    ASSERT_TRUE(made->Items[1]);
    EXPECT_TRUE(Equal(made->Items[1], std::make_shared<ModifyQuestProgressItem>()));
}
