// What particular messages promise beyond the common pattern: construction,
// shared empty instances, definition look-ups, the wire form of absent
// records and lists, enum names that name nothing, field order, clone into a
// target, exchange failures, and bodies as a peer builds them.
#include <bson/bson.h>
#include <lz4.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/definitions/PetInfo.h"
#include "model/quest/SiteInfo.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"
#include "protocol/tests/ProtocolTestSupport.h"

using namespace Tessil;
using namespace Varnik::Protocol;
using namespace VarnikProtocolTest;
namespace Model = Varnik::Model;

namespace {

// Owns a document made with bson_new().
struct BsonDoc {
    bson_t* Doc = bson_new();
    ~BsonDoc() { bson_destroy(Doc); }
    // The copy takes Doc->len bytes, the length BSON keeps for the whole document, so the result
    // stays valid after the document is destroyed.
    std::vector<uint8_t> Bytes() const {
        return std::vector<uint8_t>(bson_get_data(Doc), bson_get_data(Doc) + Doc->len);
    }
};

// The LZ4 body around an inner body: its length, then one block.
std::vector<uint8_t> Lz4Body(const std::vector<uint8_t>& inner) {
    // LZ4_compressBound gives the worst case for incompressible input, so the block fits however
    // badly it packs; the four extra bytes are for the length in front.
    std::vector<uint8_t> out(4 + static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(inner.size()))));
    // The prefix counts the bytes before compression, not those of the block. A 100-byte inner
    // body is preceded by 100 even if it packs to 60.
    const int32_t length = static_cast<int32_t>(inner.size());
    std::memcpy(out.data(), &length, 4);
    const int n =
        LZ4_compress_default(reinterpret_cast<const char*>(inner.data()), reinterpret_cast<char*>(out.data() + 4),
                             length, static_cast<int>(out.size() - 4));
    // Cuts the worst-case buffer down to the prefix plus the n bytes that were written, so no
    // unused tail is passed on as part of the body.
    out.resize(4 + static_cast<std::size_t>(n));
    return out;
}

// Adds nothing to the base fixture and serves to give these tests a suite name of their own.
class ProtocolMessages : public ProtocolTest {};

}  // namespace

// Covers both ways to get a message with nothing in it: default construction, and reading a body
// that spells out nulls and empty lists. The enum defaults checked here are also what unknown
// names read as further down, so a changed default shows up in both places.
TEST_F(ProtocolMessages, NewMessagesHoldTheirDefaultsAndEmptyLists) {
    GameLoginResult login;
    EXPECT_TRUE(login.BattleNotifyItems.empty());
    EXPECT_TRUE(login.MainLevels.empty());
    EXPECT_FALSE(login.Data);
    // A default text is null, which the String type keeps apart from an empty one.
    EXPECT_TRUE(login.PubId.IsNull());
    EXPECT_EQ(login.ServerTime.Ticks(), 0);
    EXPECT_TRUE(ReLoginResult().BattleNotifyItems.empty());
    EXPECT_TRUE(GetTVReplaysResult().Replays.empty());
    EXPECT_EQ(KickedNotify().Reason, Model::KickedReasons::None);
    EXPECT_EQ(ChangeProfession().CardDeck, Model::CardDeckTypes::AttackA);
    EXPECT_EQ(ChangeProfession().Profession, Model::CardProfession::Neutral);
    EXPECT_EQ(OpenGameSystemNotify().GameSystem, Model::GameSystemEnum::GoldCat);
    EXPECT_EQ(UseMagicItem().MagicItemType, Model::MagicItemTypes::ClearStick);
    EXPECT_EQ(OpenPetSlot().Type, Model::BattleSides::Attack);
    // A body whose lists hold nothing leaves the lists empty.
    auto read = FromJson<GameLoginResult>(
        R"({"@type":"Protocol.ktype|GameLoginResult","Data":null,"PubId":"p","ServerTime":null,)"
        R"("PerfectProtects":null,"BattleNotifyItems":[],"MainLevels":[],"Notice":null,"GameResVersion":null})");
    // The assertion ends the test here when reading fails, since the checks after it dereference
    // the pointer. It also shows that a null ServerTime does not stop the body from being read.
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->BattleNotifyItems.empty());
    EXPECT_TRUE(read->MainLevels.empty());
    EXPECT_EQ(read->PubId, "p");
}

// EXPECT_EQ and EXPECT_NE on shared pointers compare addresses, while Equal compares contents. The
// test needs both: a message that was read must equal the shared instance and still be a different
// object, otherwise changing a received message would change the one shared by all callers.
TEST_F(ProtocolMessages, SharedEmptyInstancesAreOneEachAndNeverHandedOutByReading) {
    EXPECT_EQ(DailyTaskClearNotify::Empty(), DailyTaskClearNotify::Empty());
    ASSERT_TRUE(DailyTaskClearNotify::Empty());
    EXPECT_EQ(ReadMailResult::Empty(), ReadMailResult::Empty());
    for (const auto& form : PacketForms) {
        SCOPED_TRACE(form.Name);
        auto back = Back(form, DailyTaskClearNotify::Empty());
        ASSERT_TRUE(back);
        EXPECT_NE(back, DailyTaskClearNotify::Empty());
        EXPECT_TRUE(Equal(back, DailyTaskClearNotify::Empty()));
        auto mail = Back(form, ReadMailResult::Empty());
        ASSERT_TRUE(mail);
        EXPECT_NE(mail, ReadMailResult::Empty());
        EXPECT_TRUE(Equal(mail, ReadMailResult::Empty()));
    }
    // With no target to fill, Clone makes a new object even when the source is the shared
    // instance.
    auto copy = ObjectType::Clone(DailyTaskClearNotify::Empty(), std::shared_ptr<DailyTaskClearNotify>(), false);
    EXPECT_NE(copy, DailyTaskClearNotify::Empty());
    // No fields: the body is the type key alone.
    EXPECT_EQ(JsonOf(Value(DailyTaskClearNotify::Empty())), R"({"@type":"Protocol.ktype|DailyTaskClearNotify"})");
}

// A look-up goes by key and by class: the key must be stored and what is stored there must be a
// PetInfo. A miss of either kind gives a null pointer and does not throw.
TEST_F(ProtocolMessages, PetLevelUpLooksItsKeyUpAsAPetDefinition) {
    auto pet = std::make_shared<Model::PetInfo>();
    auto level = std::make_shared<Model::LevelBasicInfo>();
    auto other = std::make_shared<Model::PetInfo>();
    // Two pets and one level are stored, so the test can tell a wrong class (Level_1) from a key
    // that is not there (Nobody), and one pet from another.
    VarnikModelTest::Store({{"Pet_A", {pet}}, {"Level_1", {level}}, {"Pet_B", {other}}});
    PetLevelUp request;
    request.Key = String("Pet_A");
    // The addresses are compared, so the look-up must return the stored definition itself and not
    // an equal copy.
    EXPECT_EQ(request.GetKeyObject(), pet);
    request.Key = String("Level_1");
    EXPECT_EQ(request.GetKeyObject(), nullptr);
    request.Key = String("");
    EXPECT_EQ(request.GetKeyObject(), nullptr);
    // A null key is tried apart from the empty one above, because String treats them as two
    // different values.
    request.Key = String();
    EXPECT_EQ(request.GetKeyObject(), nullptr);
    request.Key = String("Nobody");
    EXPECT_EQ(request.GetKeyObject(), nullptr);
    // Nothing is kept between calls: a changed key finds its own definition.
    request.Key = String("Pet_A");
    EXPECT_EQ(request.GetKeyObject(), pet);
    request.Key = String("Pet_B");
    EXPECT_EQ(request.GetKeyObject(), other);
}

// The messages name their key field differently (LevelKey, Key, CurrentLevel, Site), so each row
// sets the field its own look-up is expected to read. A look-up tied to a wrong field or class
// fails in its own row.
TEST_F(ProtocolMessages, EveryLookupFindsItsDefinitionByItsKeyField) {
    auto pet = std::make_shared<Model::PetInfo>();
    auto level = std::make_shared<Model::LevelBasicInfo>();
    auto site = std::make_shared<Varnik::QuestModel::SiteInfo>();
    VarnikModelTest::Store({{"Pet_A", {pet}}, {"Level_1", {level}}, {"Site_1", {site}}});
    struct Case {
        const char* Name;
        // The getters return pointers to different classes. Widening each to Object lets one table
        // hold them all, and the address comparison still works.
        std::function<std::shared_ptr<Object>(const char*)> LookUp;
        const char* Key;
        std::shared_ptr<Object> Expected;
    };
    const Case cases[] = {
        {"StartLevel",
         [](const char* k) {
             StartLevel m;
             m.LevelKey = String(k);
             return std::shared_ptr<Object>(m.GetLevelKeyObject());
         },
         "Level_1", level},
        {"LevelAddNotify",
         [](const char* k) {
             LevelAddNotify m;
             m.Key = String(k);
             return std::shared_ptr<Object>(m.GetKeyObject());
         },
         "Level_1", level},
        {"LevelPlayingStateNotify",
         [](const char* k) {
             LevelPlayingStateNotify m;
             m.CurrentLevel = String(k);
             return std::shared_ptr<Object>(m.GetCurrentLevelObject());
         },
         "Level_1", level},
        {"GetReplay",
         [](const char* k) {
             GetReplay m;
             m.LevelKey = String(k);
             return std::shared_ptr<Object>(m.GetLevelKeyObject());
         },
         "Level_1", level},
        {"OpenSiteChest",
         [](const char* k) {
             OpenSiteChest m;
             m.Site = String(k);
             return std::shared_ptr<Object>(m.GetSiteObject());
         },
         "Site_1", site},
        {"PetLevelUpResult",
         [](const char* k) {
             PetLevelUpResult m;
             m.Key = String(k);
             return std::shared_ptr<Object>(m.GetKeyObject());
         },
         "Pet_A", pet},
        {"PetStrengthen",
         [](const char* k) {
             PetStrengthen m;
             m.Key = String(k);
             return std::shared_ptr<Object>(m.GetKeyObject());
         },
         "Pet_A", pet},
        {"PetStrengthenResult",
         [](const char* k) {
             PetStrengthenResult m;
             m.Key = String(k);
             return std::shared_ptr<Object>(m.GetKeyObject());
         },
         "Pet_A", pet},
    };
    // Expected also picks the key for the wrong-class check. A row that expects the pet asks for
    // Level_1, while level and site rows ask for Pet_A; both keys are stored, so a null result
    // comes from the class and not from a missing entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.LookUp(c.Key), c.Expected);
        // A definition of another class under the key is no answer.
        EXPECT_EQ(c.LookUp(c.Expected == pet ? "Level_1" : "Pet_A"), nullptr);
        EXPECT_EQ(c.LookUp(""), nullptr);
    }
}

// With no fields there is nothing to compare but presence, so these checks separate a heartbeat
// that arrived from no message at all.
TEST_F(ProtocolMessages, HeartBeatHasNoFields) {
    auto beat = std::make_shared<HeartBeat>();
    EXPECT_EQ(JsonOf(Value(beat)), R"({"@type":"Protocol.ktype|HeartBeat"})");
    BinaryDataWriter w;
    ProtocolFormatter::Write<HeartBeat>(w, Value(beat));
    // Write puts down field values alone, without the type key that the JSON text carries, so a
    // message without fields takes no bytes.
    EXPECT_EQ(w.Offset(), 0);
    for (const auto& form : PacketForms) {
        auto back = Back(form, beat);
        ASSERT_TRUE(back) << form.Name;
        EXPECT_NE(back, beat);
    }
    EXPECT_TRUE(Equal(beat, std::make_shared<HeartBeat>()));
    // Equal tells a message without fields from none, even though there is no field in which they
    // could differ.
    EXPECT_FALSE(Equal(Value(beat), Value()));
    auto target = std::make_shared<HeartBeat>();
    // A given target is filled and returned as the same object; the call after it passes none as
    // the target and gets a new one.
    EXPECT_EQ(ProtocolFormatter::Clone<HeartBeat>(Value(beat), Value(target), false).ObjectAs<HeartBeat>(), target);
    auto made = ProtocolFormatter::Clone<HeartBeat>(Value(beat), Value(), false).ObjectAs<HeartBeat>();
    ASSERT_TRUE(made);
    EXPECT_NE(made, beat);
}

TEST_F(ProtocolMessages, AbsentRecordsTravelAsTheEmptyFlagAloneAndNullListItemsKeepTheirPlace) {
    auto login = std::make_shared<GameLoginResult>();
    login->PubId = String("pub");
    // The null sits between two items, so dropping it on the way would shrink the list to two and
    // move the last item to index 1.
    login->BattleNotifyItems = {std::make_shared<Model::BattleNotifyItem>(), nullptr,
                                std::make_shared<Model::BattleNotifyItem>()};
    const std::string json = JsonOf(Value(login));
    // The comma after null is part of the searched text, which also pins that Data is not the last
    // member.
    EXPECT_NE(json.find(R"("Data":null,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("PerfectProtects":null,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("MainLevels":[])"), std::string::npos) << json;
    for (const auto& form : PacketForms) {
        SCOPED_TRACE(form.Name);
        auto back = Back(form, login);
        ASSERT_TRUE(back);
        EXPECT_FALSE(back->Data);
        EXPECT_FALSE(back->PerfectProtects);
        EXPECT_TRUE(back->MainLevels.empty());
        ASSERT_EQ(back->BattleNotifyItems.size(), 3u);
        EXPECT_TRUE(back->BattleNotifyItems[0]);
        EXPECT_FALSE(back->BattleNotifyItems[1]);
        EXPECT_TRUE(back->BattleNotifyItems[2]);
        // The binary and BSON forms carry absent texts as empty ones.
        if (form.Format == PacketFormats::Json) {
            // JSON writes a missing text as null and reads it back as null, so here the whole
            // message can be compared and not just the fields above.
            EXPECT_TRUE(Equal(back, login));
        }
    }
    // A list handed back as none by an exchange is an empty list, never an absent one.
    ObjectType::SetProperty(Value(login), "BattleNotifyItems", Value());
    // The list held three items until the exchange, so an empty list here shows that none replaced
    // it and was not simply ignored.
    EXPECT_TRUE(login->BattleNotifyItems.empty());
}

// Reading is lenient with enum names: an empty or unknown name does not reject the message, it
// gives the member of value zero. Callers therefore can't tell an unknown reason from a real None
// after reading.
TEST_F(ProtocolMessages, EnumNamesThatNameNothingReadAsTheMemberOfValueZero) {
    auto kicked = FromJson<KickedNotify>(R"({"@type":"Protocol.ktype|KickedNotify","Reason":""})");
    ASSERT_TRUE(kicked);
    EXPECT_EQ(kicked->Reason, Model::KickedReasons::None);
    kicked = FromJson<KickedNotify>(R"({"@type":"Protocol.ktype|KickedNotify","Reason":"Banished"})");
    ASSERT_TRUE(kicked);
    EXPECT_EQ(kicked->Reason, Model::KickedReasons::None);
    // A known name is the counter-check, without which a reader that gave None for whatever it met
    // would pass.
    kicked = FromJson<KickedNotify>(R"({"@type":"Protocol.ktype|KickedNotify","Reason":"BlackList"})");
    ASSERT_TRUE(kicked);
    EXPECT_EQ(kicked->Reason, Model::KickedReasons::BlackList);
    auto change = FromJson<ChangeProfession>(
        R"({"@type":"Protocol.ktype|ChangeProfession","CardDeck":"AttackZ","Profession":""})");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->CardDeck, Model::CardDeckTypes::AttackA);
    EXPECT_EQ(change->Profession, Model::CardProfession::Neutral);
    auto chest =
        FromJson<OpenChest>(R"({"@type":"Protocol.ktype|OpenChest","ChestType":"Golden","ConsumeDiamond":true})");
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->ChestType, Model::ChestTypes::None);
    // The Boolean comes after the unknown chest name, so its true value shows that reading went on
    // normally past that name.
    EXPECT_TRUE(chest->ConsumeDiamond);
    auto item =
        FromJson<UseMagicItem>(R"({"@type":"Protocol.ktype|UseMagicItem","MagicItemType":"","ConsumeDiamond":false})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->MagicItemType, Model::MagicItemTypes::ClearStick);
    // The member of value 0 is written by its name.
    EXPECT_EQ(JsonOf(Value(std::make_shared<CurrencyUpdateNotify>())),
              R"({"@type":"Protocol.ktype|CurrencyUpdateNotify","CurrencyType":"None","Value":0,"Increment":0})");
    // The same from a BSON body as the server sends it.
    BsonDoc doc;
    // The type key goes in first, as in the JSON bodies above, followed by the field.
    BSON_APPEND_UTF8(doc.Doc, "@type", "Protocol.ktype|KickedNotify");
    BSON_APPEND_UTF8(doc.Doc, "Reason", "");
    auto bytes = doc.Bytes();
    auto fromBson = DecodeAs<KickedNotify>(Form(PacketFormats::Bson), bytes);
    ASSERT_TRUE(fromBson);
    EXPECT_EQ(fromBson->Reason, Model::KickedReasons::None);
}

// Follows absent records through writing, reading and both kinds of clone. An absent record and a
// default one are different values, and only the clone that is asked to fill in turns the first
// into the second.
TEST_F(ProtocolMessages, OpenChestResultWithoutRecordsRoundTripsAndClones) {
    auto result = std::make_shared<OpenChestResult>();
    EXPECT_EQ(JsonOf(Value(result)),
              R"({"@type":"Protocol.ktype|OpenChestResult","IsSuccess":false,"State":null,"Rewards":null})");
    BinaryDataWriter w;
    ProtocolFormatter::Write<OpenChestResult>(w, Value(result));
    EXPECT_EQ(w.ToBytes(), (std::vector<uint8_t>{0, 0, 0}));  // the Boolean, then two empty flags
    for (const auto& form : PacketForms) {
        auto back = Back(form, result);
        ASSERT_TRUE(back) << form.Name;
        EXPECT_FALSE(back->State);
        EXPECT_FALSE(back->Rewards);
        EXPECT_TRUE(Equal(back, result));
    }
    // With true as the last argument, records missing in the source are created with their
    // defaults in the clone. State goes from null to a default ChestState, so the clone is no
    // longer equal to its source.
    auto made = ObjectType::Clone(result, std::shared_ptr<OpenChestResult>(), true);
    ASSERT_TRUE(made->State && made->Rewards);
    EXPECT_TRUE(Equal(made->State, std::make_shared<Model::ChestState>()));
    EXPECT_TRUE(Equal(made->Rewards, std::make_shared<Model::RewardInfo>()));
    EXPECT_FALSE(Equal(made, result));
    // With false the missing records stay missing, and the clone equals its source.
    auto plain = ObjectType::Clone(result, std::shared_ptr<OpenChestResult>(), false);
    EXPECT_FALSE(plain->State || plain->Rewards);
    EXPECT_TRUE(Equal(plain, result));
}

// The binary form has no member names, so the order of fields is the only thing that tells the
// reader which bytes belong to which field. Swapping two fields of one message would break it for
// the other side.
TEST_F(ProtocolMessages, ClearLostHotpotWritesIsCookingBeforeIndex) {
    auto clear = std::make_shared<ClearLostHotpot>();
    clear->IsCooking = true;
    clear->Index = 2;
    EXPECT_EQ(JsonOf(Value(clear)), R"({"@type":"Protocol.ktype|ClearLostHotpot","IsCooking":true,"Index":2})");
    BinaryDataWriter w;
    ProtocolFormatter::Write<ClearLostHotpot>(w, Value(clear));
    // The Boolean true is the byte 1, then Index 2 takes four bytes with the lowest first: 2, 0,
    // 0, 0.
    EXPECT_EQ(w.ToBytes(), (std::vector<uint8_t>{1, 2, 0, 0, 0}));
    // The other slot requests put Index first.
    auto reward = std::make_shared<GetCookingReward>();
    reward->Index = 2;
    reward->ConsumeDiamond = true;
    BinaryDataWriter w2;
    ProtocolFormatter::Write<GetCookingReward>(w2, Value(reward));
    // The same two values in the other order: Index in the first four bytes, the Boolean in the
    // fifth.
    EXPECT_EQ(w2.ToBytes(), (std::vector<uint8_t>{2, 0, 0, 0, 1}));
    // The clone starts out equal, so the one changed Boolean is what makes the comparison fail.
    auto other = ObjectType::Clone(reward, std::shared_ptr<GetCookingReward>(), false);
    other->ConsumeDiamond = false;
    EXPECT_FALSE(Equal(other, reward));
}

TEST_F(ProtocolMessages, CloneIntoATargetReplacesItsListWithCopies) {
    auto source = std::make_shared<GetTVReplaysResult>();
    auto a = std::make_shared<Model::BattleNotifyItem>();
    auto b = std::make_shared<Model::BattleNotifyItem>();
    // Gives the first item a value that differs from the default, so the final comparison fails if
    // the clone makes fresh items without copying their contents.
    a->Time = DateTime(2024, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    source->Replays = {a, nullptr, b};
    auto target = std::make_shared<GetTVReplaysResult>();
    // The target starts with four items against three in the source, so a clone that overwrote
    // item by item without shortening the list would leave one behind.
    target->Replays = {std::make_shared<Model::BattleNotifyItem>(), std::make_shared<Model::BattleNotifyItem>(),
                       std::make_shared<Model::BattleNotifyItem>(), std::make_shared<Model::BattleNotifyItem>()};
    // Holding the old items keeps them alive through the clone. If they were freed, a new item
    // could land at an old address and the address comparison below would mean nothing.
    auto kept = target->Replays;
    auto result = ProtocolFormatter::Clone<GetTVReplaysResult>(Value(source), Value(target), false);
    EXPECT_EQ(result.ObjectAs<GetTVReplaysResult>(), target);
    ASSERT_EQ(target->Replays.size(), 3u);
    // The new item is neither the source's own nor the target's old one, so later changes to the
    // source items do not reach the target.
    EXPECT_NE(target->Replays[0], a);
    EXPECT_NE(target->Replays[0], kept[0]);
    EXPECT_FALSE(target->Replays[1]);
    EXPECT_NE(target->Replays[2], b);
    EXPECT_TRUE(Equal(target, source));
    // Lists that differ only in length are unequal.
    target->Replays.pop_back();
    // The first two entries still match and only the third is gone, so a comparison that stopped
    // at the shorter list would wrongly say equal.
    EXPECT_FALSE(Equal(target, source));
    auto update = std::make_shared<UpdatePetIsNew>();
    update->Key = String("Pet_A");
    auto into = std::make_shared<UpdatePetIsNew>();
    // Starts as true while the source holds false, so the clone has to copy default values as well
    // and not skip them.
    into->IsNew = true;
    EXPECT_EQ(ObjectType::Clone(update, into, false), into);
    EXPECT_EQ(into->Key, "Pet_A");
    EXPECT_FALSE(into->IsNew);
}

// An exchange is handed each field by name and its return value is stored in that field. The
// stored type is checked, and the error differs: a value of the wrong type gives
// InvalidCastException, none for a value field gives NullReferenceException.
TEST_F(ProtocolMessages, AnExchangeOfAnotherTypeFailsAndKeepsTheFieldsBefore) {
    auto login = std::make_shared<GameLogin>();
    login->MD5 = String("token");
    // PlayerId gets a fitting value, Time a text it can't hold, and any other field a text. MD5
    // would accept that text, so it would show "changed" if the exchange went on after the
    // failure.
    struct Bad final : IExchange {
        Value Exchange(std::string_view name, Value) override {
            if (name == "PlayerId") return Value(int64_t{7});
            if (name == "Time") return Value(String("noon"));
            return Value(String("changed"));
        }
    } bad;
    EXPECT_THROW(ObjectType::ExchangeObject(Value(login), bad), InvalidCastException);
    // Nothing is rolled back: PlayerId keeps its new value, while MD5, which comes after the
    // failing Time, is untouched. After such an exception the object may be partly changed.
    EXPECT_EQ(login->PlayerId, 7);
    EXPECT_EQ(login->MD5, "token");
    // An enum field takes its own enum and not another one.
    struct OtherEnum final : IExchange {
        Value Exchange(std::string_view, Value) override { return Value(Model::ChestTypes::Ring); }
    } otherEnum;
    EXPECT_THROW(ObjectType::ExchangeObject(Value(std::make_shared<KickedNotify>()), otherEnum), InvalidCastException);
    // None for a value field is a null reference.
    struct None final : IExchange {
        Value Exchange(std::string_view, Value) override { return Value(); }
    } none;
    EXPECT_THROW(ObjectType::ExchangeObject(Value(std::make_shared<MailStateNotify>()), none), NullReferenceException);
    // A record field takes a record of its class or none.
    struct WrongRecord final : IExchange {
        Value Exchange(std::string_view, Value) override { return Value(std::make_shared<Model::ChestState>()); }
    } wrongRecord;
    EXPECT_THROW(ObjectType::ExchangeObject(Value(std::make_shared<ClaimMailRewardResult>()), wrongRecord),
                 InvalidCastException);
}

// The body is put together with the BSON library alone and not with the client's own writer, so an
// error that writer and reader share can't hide. The closing check then runs the client's own
// bytes through the same reader.
TEST_F(ProtocolMessages, AGameLoginBodyBuiltByThePeerDecodes) {
    // The milliseconds are set on purpose. A BSON date counts whole milliseconds since the Unix
    // epoch, so this time survives the trip exactly and its ticks can be compared, while finer
    // fractions would be lost.
    const DateTime time(2025, 3, 4, 5, 6, 7, 890, DateTimeKind::Utc);
    BsonDoc doc;
    BSON_APPEND_UTF8(doc.Doc, "@type", "Protocol.ktype|GameLogin");
    BSON_APPEND_INT64(doc.Doc, "PlayerId", 1234567890123LL);
    BSON_APPEND_DATE_TIME(doc.Doc, "Time", time.ToUnixTimeMilliseconds());
    BSON_APPEND_UTF8(doc.Doc, "MD5", "0123456789abcdef0123456789abcdef");
    auto expected = std::make_shared<GameLogin>();
    expected->PlayerId = 1234567890123LL;
    expected->Time = time;
    expected->MD5 = String("0123456789abcdef0123456789abcdef");
    const auto body = doc.Bytes();
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "Bson+LZ4" : "Bson");
        const PacketForm form{PacketFormats::Bson, compressed, ""};
        // The compressed round wraps the very same inner bytes, so a failure in that round alone
        // points to the LZ4 layer and not to the fields.
        const auto bytes = compressed ? Lz4Body(body) : body;
        Decoded d = Decode(form, bytes);
        ASSERT_TRUE(d.Ok);
        EXPECT_EQ(d.TypeName, "Protocol.ktype|GameLogin");
        auto login = d.Object.ObjectAs<GameLogin>();
        ASSERT_TRUE(login);
        EXPECT_TRUE(Equal(login, expected));
        EXPECT_EQ(login->Time.Ticks(), time.Ticks());
    }
    // What the client writes reads the same way.
    auto ours = DecodeAs<GameLogin>(Form(PacketFormats::Bson), Encode(Form(PacketFormats::Bson), Value(expected)));
    EXPECT_TRUE(Equal(ours, expected));
}

// The body has PlayerId and Time but no MD5. Unlike an unknown enum name, a missing member is not
// replaced by a default: the whole message is refused and no half-filled object is returned.
TEST_F(ProtocolMessages, ABodyLackingAMemberYieldsNoMessage) {
    BsonDoc doc;
    BSON_APPEND_UTF8(doc.Doc, "@type", "Protocol.ktype|GameLogin");
    BSON_APPEND_INT64(doc.Doc, "PlayerId", 5);
    // Zero is a valid date, the Unix epoch, so this member is present and does not cause the
    // refusal.
    BSON_APPEND_DATE_TIME(doc.Doc, "Time", 0);
    const auto body = doc.Bytes();
    for (const bool compressed : {false, true}) {
        const PacketForm form{PacketFormats::Bson, compressed, ""};
        const auto bytes = compressed ? Lz4Body(body) : body;
        Decoded d = Decode(form, bytes);
        // Here the failure is reported through Ok and an object of none, with no exception for the
        // caller to catch.
        EXPECT_FALSE(d.Ok) << compressed;
        EXPECT_TRUE(d.Object.IsNone());
    }
}

TEST_F(ProtocolMessages, ATruncatedBinaryBodyNeverDecodes) {
    auto login = std::make_shared<GameLogin>();
    login->PlayerId = 99;
    login->Time = DateTime(2025, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    login->MD5 = String("secret-token");
    const auto& form = Form(PacketFormats::Binary);
    const auto bytes = Encode(form, Value(login));
    // The full body must decode first, otherwise the failures in the loop could have a cause other
    // than the cut.
    ASSERT_TRUE(Decode(form, bytes).Ok);
    // Runs from an empty body to one that lacks just its last byte; the full length is left out
    // because it decodes.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        // A view into bytes and not a copy, which therefore must outlive it, as it does here.
        std::span<const uint8_t> part(bytes.data(), cut);
        bool decoded = false;
        // Refusing through Ok and throwing both count as not decoding, because where the cut falls
        // may decide which of them happens.
        try {
            decoded = Decode(form, part).Ok;
        } catch (const std::exception&) {
            decoded = false;
        }
        EXPECT_FALSE(decoded) << "cut at " << cut << " of " << bytes.size();
    }
}
