// Player-owned item records, mails and card decks.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/player/MailInfo.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerItems.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

// Whole seconds: the JSON form keeps no finer time.
const DateTime SomeTime(2024, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc);

// A level definition of a class of its own, filed under LevelBasicInfo.
class DerivedLevel : public LevelBasicInfo {
public:
    // The function-local static is built once, on first use, so there is a single descriptor and
    // tests can tell classes apart by its address.
    static const RuntimeClass& StaticClass() {
        static const RuntimeClass cls =
            RuntimeClass::MakeClass<DerivedLevel>("DerivedLevel", "VarnikModelTest", &LevelBasicInfo::StaticClass());
        return cls;
    }
    // Lets a record held through a LevelBasicInfo pointer still report its own class, which
    // LevelLookupsTakeOnlyLevelDefinitions checks.
    const RuntimeClass& GetClass() const override { return StaticClass(); }
};

// Files a record under a type chosen by the caller, which may be a base of the record's own class.
// A lookup by that base type can then come upon a derived object.
void StoreFiled(const char* key, const RuntimeClass& type, std::shared_ptr<Object> record) {
    auto collection = std::make_shared<DataCollection>();
    auto data = std::make_shared<DataObject>(String(key));
    data->Add(&type, record);
    collection->AddDataObject(data);
    DataStorage::AddCollection(collection, DataConflictMode::Override);
}

// The field names a record offers, in the order its exchange offers them.
std::vector<std::string> NamesOf(const std::shared_ptr<Object>& record) {
    return ObjectType::GetPropertyNames(Value(record));
}

// Each name appears in the JSON text after the one before it.
void ExpectJsonOrder(const std::string& json, const std::vector<std::string>& names) {
    std::size_t at = 0;
    for (const auto& name : names) {
        // The quotes and the colon make the search match a key and not a value with the same text.
        // Each search starts past the previous hit, so a name that stands too early in the text is
        // not found.
        const auto found = json.find("\"" + name + "\":", at);
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_NE(found, std::string::npos) << name << " in " << json;
        at = found + 1;
    }
}

// Make is a function, so a record is built only when a test asks for it. Fields holds the names in
// the order the type must offer them.
struct RecordCase {
    const char* Name;
    std::function<std::shared_ptr<Object>()> Make;
    std::vector<std::string> Fields;
};

// Name has to equal the type's name in its key, since the test builds "Model.ktype|" plus Name
// from it. Each record needs at least one field away from its default, because it is also compared
// with a new record and must differ.
std::vector<RecordCase> ItemCases() {
    return {
        {"ChestState",
         [] {
             auto r = std::make_shared<ChestState>();
             r->Value = 3;
             r->StartTime = SomeTime;
             r->Price = 120;
             r->Times = 2;
             return r;
         },
         {ChestStateFields::Value, ChestStateFields::StartTime, ChestStateFields::Price, ChestStateFields::Times}},
        {"MagicItemState",
         [] {
             auto r = std::make_shared<MagicItemState>();
             r->MagicItemType = MagicItemTypes::ClearCross;
             r->CardNum = 9;
             return r;
         },
         {MagicItemStateFields::MagicItemType, MagicItemStateFields::CardNum}},
        {"MailState",
         [] {
             auto r = std::make_shared<MailState>();
             r->Type = MailTypes::Charge;
             r->Title = String("Hi");
             // Text outside ASCII, so that each encoding has to carry multi-byte characters.
             r->Content = String("邮件");
             r->Time = SomeTime;
             r->MailChecked = true;
             r->RewardGolds = 50;
             r->RewardDiamonds = 5;
             r->RewardClaimed = true;
             return r;
         },
         {"Type", "Title", "Content", "Time", "MailChecked", "RewardGolds", "RewardDiamonds", "RewardClaimed"}},
        {"MailInfo",
         [] {
             auto r = std::make_shared<MailInfo>();
             r->Type = MailTypes::Message;
             r->Title = String("T");
             // Empty but not null. Equality tells the two apart, so an encoding that turned one
             // into the other would fail the round trip.
             r->Content = String("");
             r->Time = SomeTime;
             r->RewardGolds = 1;
             r->RewardDiamonds = 2;
             return r;
         },
         {MailInfoFields::Type, MailInfoFields::Title, MailInfoFields::Content, MailInfoFields::Time,
          MailInfoFields::RewardGolds, MailInfoFields::RewardDiamonds}},
        {"KeyValueItem",
         [] {
             auto r = std::make_shared<KeyValueItem>();
             r->Key = String("k");
             r->Value = String("v");
             return r;
         },
         {KeyValueItemFields::Key, KeyValueItemFields::Value}},
        {"PlayerLevelItem",
         [] {
             auto r = std::make_shared<PlayerLevelItem>();
             r->Level = String("level.1");
             r->State = LevelPlayState::Cleared;
             r->Star = 3;
             r->HighScore = 9000;
             return r;
         },
         {PlayerLevelItemFields::Level, PlayerLevelItemFields::State, PlayerLevelItemFields::Star,
          PlayerLevelItemFields::HighScore}},
        {"PlayerStoryRewardItem",
         [] {
             auto r = std::make_shared<PlayerStoryRewardItem>();
             r->Reward = String("story.1");
             r->IsClaimed = true;
             return r;
         },
         {PlayerStoryRewardItemFields::Reward, PlayerStoryRewardItemFields::IsClaimed}},
        {"ChargeState",
         [] {
             auto r = std::make_shared<ChargeState>();
             r->ChargeId = String("c-1");
             r->Money = 600;
             r->Date = SomeTime;
             return r;
         },
         {ChargeStateFields::ChargeId, ChargeStateFields::Money, ChargeStateFields::Date}},
        {"PlayerCardDeck",
         [] {
             auto r = std::make_shared<PlayerCardDeck>();
             r->Profession = CardProfession::Potion;
             r->Cards = {String("a"), String("b")};
             return r;
         },
         {PlayerCardDeckFields::Profession, PlayerCardDeckFields::Cards}},
    };
}

class PlayerItems : public ModelTest {};

}  // namespace

TEST_F(PlayerItems, RecordsRoundTripWithFieldsInDeclarationOrder) {
    for (const auto& c : ItemCases()) {
        // Adds the case name to any failure message, as all the cases run through the same lines.
        SCOPED_TRACE(c.Name);
        auto record = c.Make();
        EXPECT_EQ(ObjectType::GetTypeKey(&record->GetClass()), String(std::string("Model.ktype|") + c.Name));
        EXPECT_EQ(NamesOf(record), c.Fields);
        // The order is checked twice: in the names the type offers and in the JSON text actually
        // written.
        ExpectJsonOrder(JsonOf(Value(record)), c.Fields);
        for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
            Value back = RoundTrip(Value(record), e);
            ASSERT_TRUE(back.ObjectAs<Object>()) << NameOf(e);
            // Compares descriptors by address, so the object read back must be of exactly the same
            // class and not just hold equal fields.
            EXPECT_EQ(&back.ObjectAs<Object>()->GetClass(), &record->GetClass()) << NameOf(e);
            EXPECT_TRUE(ObjectType::ObjectEquals(Value(record), back)) << NameOf(e) << " " << JsonOf(back);
        }
        auto copy = ObjectType::CloneObject(Value(record));
        // The copy has to be a separate object; handing back the source would pass the equality
        // check below.
        EXPECT_NE(copy.ObjectAs<Object>(), record);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(record), copy));
        // A new record differs from the filled one.
        EXPECT_FALSE(ObjectType::ObjectEquals(Value(record), ObjectType::CreateObject(
                                                                 ObjectType::GetTypeKey(&record->GetClass()))));
    }
}

TEST_F(PlayerItems, NewLevelItemIsNewAndFindsNothing) {
    PlayerLevelItem item;
    EXPECT_EQ(item.State, LevelPlayState::New);
    EXPECT_EQ(item.Star, 0);
    EXPECT_EQ(item.HighScore, 0);
    EXPECT_TRUE(item.Level.IsNull());
    EXPECT_FALSE(item.IsInTutorial());
    // Level is null at this point, and the lookup answers null for that instead of throwing.
    EXPECT_EQ(item.GetLevelObject(), nullptr);
    // A level read without a State node is New.
    auto reader = JsonDataReader::Create(R"({"Level":"x","Star":2})");
    // ReadBody is called for a known type, so the JSON needs no "@type" entry, unlike the text
    // given to ObjectType::ReadObject.
    auto read = RecordCodec<PlayerLevelItem>::ReadBody(*reader);
    EXPECT_EQ(read->State, LevelPlayState::New);
    EXPECT_EQ(read->Star, 2);
}

TEST_F(PlayerItems, LevelLookupsTakeOnlyLevelDefinitions) {
    auto main = std::make_shared<MainLevelInfo>();
    main->Tutorial = String("");
    auto withTutorial = std::make_shared<MainLevelInfo>();
    withTutorial->Tutorial = String("tutorial.1");
    auto basic = std::make_shared<LevelBasicInfo>();
    // "tutorial" holds both kinds of record, "only.main" just the MainLevelInfo. GetLevelObject
    // and IsInTutorial read different records, so one can find something where the other does not.
    Store({{"only.main", {main}}, {"tutorial", {withTutorial, basic}}});
    // DerivedLevel is filed under its base class, the type GetLevelObject looks for.
    StoreFiled("derived", LevelBasicInfo::StaticClass(), std::make_shared<DerivedLevel>());

    PlayerLevelItem item;
    item.Level = String("only.main");
    EXPECT_EQ(item.GetLevelObject(), nullptr);  // a MainLevelInfo is no LevelBasicInfo
    EXPECT_FALSE(item.IsInTutorial());          // an empty tutorial is none
    item.Level = String("tutorial");
    EXPECT_EQ(item.GetLevelObject(), basic);
    EXPECT_TRUE(item.IsInTutorial());
    item.Level = String("derived");
    auto derived = item.GetLevelObject();
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(&derived->GetClass(), &DerivedLevel::StaticClass());
    // Nothing is filed as MainLevelInfo under "derived", so there is no tutorial to find.
    EXPECT_FALSE(item.IsInTutorial());
    item.Level = String("");
    EXPECT_EQ(item.GetLevelObject(), nullptr);
    item.Level = String("missing");
    EXPECT_EQ(item.GetLevelObject(), nullptr);
}

TEST_F(PlayerItems, StoryRewardFindsItsCondition) {
    auto reward = std::make_shared<LevelConditionInfo>();
    Store({{"story.1", {reward}}, {"story.level", {std::make_shared<LevelBasicInfo>()}}});
    PlayerStoryRewardItem item;
    EXPECT_EQ(item.GetRewardObject(), nullptr);
    item.Reward = String("story.1");
    EXPECT_EQ(item.GetRewardObject(), reward);
    // The key exists but holds a level, not a LevelConditionInfo, so the answer is null just as
    // for an unset reward.
    item.Reward = String("story.level");
    EXPECT_EQ(item.GetRewardObject(), nullptr);
}

TEST_F(PlayerItems, MailTypeTravelsByName) {
    auto mail = std::make_shared<MailState>();
    mail->Type = MailTypes::Message;
    const std::string json = JsonOf(Value(mail));
    EXPECT_NE(json.find(R"("Type":"Message")"), std::string::npos) << json;
    // The keys of enum types start with "%", while the record types above have none.
    EXPECT_EQ(ObjectType::GetTypeKey(&ClassOf<MailTypes>()), "%Model.ktype|MailTypes");
    EXPECT_EQ(ObjectType::GetTypeKey(&ClassOf<LevelPlayState>()), "%Model.ktype|LevelPlayState");
    // A name that is no member reads back as the first one.
    std::string bogus = json;
    // The 9 covers the seven letters of Message and its two quotes, so the new text brings its own
    // quotes.
    bogus.replace(bogus.find("\"Message\""), 9, "\"Letter\"");
    auto reader = JsonDataReader::Create(bogus);
    auto back = ObjectType::ReadObject(reader.get()).ObjectAs<MailState>();
    ASSERT_TRUE(back) << bogus;
    // The unknown name does not make the read fail: the mail still arrives, with only its type
    // replaced.
    EXPECT_EQ(back->Type, MailTypes::SystemAnnouncement);
}

TEST_F(PlayerItems, MailInfoEqualityGoesToTheTick) {
    auto a = std::make_shared<MailInfo>();
    a->Time = SomeTime;
    auto b = ObjectType::Clone(a);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
    // One tick is 100 nanoseconds, far below the whole seconds of SomeTime, so a comparison by
    // seconds would miss it.
    b->Time = SomeTime.AddTicks(1);
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
    b->Time = SomeTime;
    // Content was never set on either mail, so it is still null in a.
    b->Content = String("");  // none and empty differ
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
}

// Card decks.

namespace {

// None is a default-built String, which is null. It stands for an open slot and is not the same as
// String("").
const String A("a"), B("b"), C("c"), None;

// Gives a braced list a type inside the EXPECT macros. The call's parentheses also keep the commas
// from splitting the macro's arguments.
std::vector<String> Slots(std::initializer_list<String> cards) { return cards; }

}  // namespace

TEST_F(PlayerItems, EnsurePetSizePadsAndCuts) {
    // A short row is filled up with nulls at its end and a long one loses its last slots: eight
    // cards cut to 6 keep the first six. A size of 0 or below empties the row. A null already
    // within the size stays where it is.
    struct Case {
        std::vector<String> Before;
        int32_t Size;
        std::vector<String> After;
    } cases[] = {
        {{A, B, C}, 6, {A, B, C, None, None, None}},
        {{A, B, C, A, B, C, A, B}, 6, {A, B, C, A, B, C}},
        {{}, 6, {None, None, None, None, None, None}},
        {{A, B}, 0, {}},
        {{A, B}, -1, {}},
        {{A, None}, 2, {A, None}},
    };
    for (const auto& c : cases) {
        PlayerCardDeck deck;
        deck.Profession = CardProfession::Spell;
        deck.Cards = c.Before;
        deck.EnsurePetSize(c.Size);
        EXPECT_EQ(deck.Cards, c.After) << c.Size;
        EXPECT_EQ(deck.Profession, CardProfession::Spell);
    }
}

TEST_F(PlayerItems, CheckFillCardCopiesOnlyForALeadingGap) {
    const std::vector<String> others = {C, B, A, C, B, A, C};
    const String empty("");
    // The row is replaced when one of its first Count slots is null, looking no further than the
    // row's own end. {A, None, B, ...} with 2 meets the null at index 1 and is replaced. {A, B,
    // None, ...} with 2 stops before the null at index 2 and stays.
    struct Case {
        std::vector<String> Row;
        int32_t Count;
        bool Replaced;
    } cases[] = {
        {{A, None, B, None, None, None}, 2, true},
        {{A, B, None, None, None, None}, 2, false},
        {{A, B}, 3, false},             // shorter than count, no gap
        {{A}, 3, false},
        {{None}, 3, true},
        {{None, None}, 0, false},       // a count of 0 looks at nothing
        {{None, None}, -2, false},
        {{empty, A, None}, 2, false},   // an empty text counts as a card
        {{}, 6, false},
    };
    for (const auto& c : cases) {
        PlayerCardDeck deck;
        deck.Profession = CardProfession::Energy;
        deck.Cards = c.Row;
        const auto* list = &deck.Cards;
        deck.CheckFillCard(c.Count, others);
        // A replaced row becomes the whole of others, all seven cards, even where the row was
        // shorter or Count smaller. It is not just the gaps that get filled.
        EXPECT_EQ(deck.Cards, c.Replaced ? others : c.Row) << c.Count;
        EXPECT_EQ(&deck.Cards, list);
        EXPECT_EQ(deck.Profession, CardProfession::Energy);
    }
    // The copy does not follow later changes of others.
    std::vector<String> source = {A, B};
    PlayerCardDeck deck;
    deck.Cards = {None};
    deck.CheckFillCard(1, source);
    source[0] = C;
    EXPECT_EQ(deck.Cards, Slots({A, B}));
    // Handing the deck its own row is harmless.
    deck.Cards = {None, A};
    // The null in slot 0 makes the copy really happen, with the same list as source and target.
    deck.CheckFillCard(1, deck.Cards);
    EXPECT_EQ(deck.Cards, Slots({None, A}));
}

TEST_F(PlayerItems, EmptySlotsComeBackAsEmptyTextsFromBinaryAndBson) {
    auto deck = std::make_shared<PlayerCardDeck>();
    deck->Cards = {A, None, B};
    const std::vector<String> others = {C, C, C};
    for (Encoding e : {Encoding::Binary, Encoding::Bson}) {
        auto back = RoundTrip(Value(deck), e).ObjectAs<PlayerCardDeck>();
        ASSERT_TRUE(back) << NameOf(e);
        ASSERT_EQ(back->Cards.size(), 3u);
        // These two encodings do not keep the difference between null and empty, so an open slot
        // comes back looking like a card to CheckFillCard.
        EXPECT_FALSE(back->Cards[1].IsNull()) << NameOf(e);
        EXPECT_EQ(back->Cards[1], String("")) << NameOf(e);
        for (int32_t count : {1, 2, 3, 6}) {
            // Were slot 1 still null, a count of 2 would copy others over the row and slot 0 would
            // become C. The count of 6 goes beyond the three slots and must be harmless too.
            back->CheckFillCard(count, others);
            EXPECT_EQ(back->Cards[0], A) << NameOf(e) << count;
        }
    }
    auto json = RoundTrip(Value(deck), Encoding::Json).ObjectAs<PlayerCardDeck>();
    ASSERT_TRUE(json);
    EXPECT_EQ(json->Cards, deck->Cards);  // JSON keeps the null slot
    // Equality compares slot by slot, two nulls equal, null and empty not.
    auto copy = ObjectType::Clone(deck);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(deck), Value(copy)));
    // Changes one slot from null to empty, the very change that a Binary or Bson round trip makes.
    copy->Cards[1] = String("");
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(deck), Value(copy)));
}

TEST_F(PlayerItems, EveryPlayerTypeIsRegisteredUnderItsKey) {
    // The player records are entries 107 to 129 of the family's table.
    auto order = ModelFormatter::RegistrationOrder();
    // Pins both ends of the range, so an entry added or removed before or inside it fails here and
    // not later under a confusing key.
    ASSERT_EQ(order[107], "GameData");
    ASSERT_EQ(order[129], "LevelPlayState");
    const std::vector<std::string> enums = {"MailTypes", "DevAuthority", "LevelPlayState"};
    // Both ends are included, which makes 23 names. Those listed in enums get the "%" in front of
    // their key; the rest are looked up as records.
    for (std::size_t i = 107; i <= 129; ++i) {
        const std::string name(order[i]);
        const bool isEnum = std::find(enums.begin(), enums.end(), name) != enums.end();
        const std::string key = (isEnum ? "%Model.ktype|" : "Model.ktype|") + name;
        auto info = ObjectType::GetTypeInfo(String(key));
        ASSERT_TRUE(info) << key;
        EXPECT_TRUE(info->AliasName().empty()) << key;
    }
}
