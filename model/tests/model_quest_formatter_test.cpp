// The quest type family: its registration, the fields whose kinds other
// families register, and the round trips of its records.
#include <algorithm>
#include <string>
#include <vector>

#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/quest/ShipPosition.h"
#include "model/quest/SiteInfo.h"
#include "model/registry/LevelConditions.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace VarnikModelTest;
namespace M = Varnik::Model;
namespace QM = Varnik::QuestModel;

// Stand-ins for the kinds of the server-condition and client-condition
// families, registered here under families of their own.
namespace QuestFormatterKinds {

// The stray icon's error message expects this text in front of the dot, as in
// "QuestFormatterKinds.QuestIcon_Stray", so a change here has to be made in that expected message
// too.
inline constexpr const char* TessilNamespace = "QuestFormatterKinds";

// A field list hands type, name and default to F, so a new ServerCondition_ChallengeWin starts
// with Wins at 0.
#define QFK_FIELDS_ServerWin(F) F(int32_t, Wins, 0)
class ServerCondition_ChallengeWin : public QM::ServerQuestCondition {
    TESSIL_RECORD(ServerCondition_ChallengeWin, QM::ServerQuestCondition, QFK_FIELDS_ServerWin)
};

// Food starts at EnergyBall, which is why the tests store another food: a field dropped on the way
// would come back as EnergyBall and be noticed. Note is given no default.
#define QFK_FIELDS_ClientPop(F) \
    F(M::PetFoodType, Food, M::PetFoodType::EnergyBall) \
    F(Tessil::String, Note)
class ClientCondition_PopFood : public QM::ClientQuestCondition {
    TESSIL_RECORD(ClientCondition_PopFood, QM::ClientQuestCondition, QFK_FIELDS_ClientPop)
};

#define QFK_FIELDS_Unlock(F) F(M::CardProfession, Profession, M::CardProfession::Neutral)
// A completion that the tests only carry as data. DoCompletion is overridden with an empty body
// and ignores the cache and number it receives.
class QuestCompletion_UnlockProfession : public QM::QuestCompletion {
    TESSIL_RECORD(QuestCompletion_UnlockProfession, QM::QuestCompletion, QFK_FIELDS_Unlock)
    void DoCompletion(M::IGameDataCache*, int32_t) override {}
};

// An icon kind that no family registers.
#define QFK_FIELDS_Stray(F) F(int32_t, Size, 0)
// Deriving from QuestIcon lets it be assigned to QuestInfo::Icon, so the code compiles and the
// lack of a registration shows up when the quest is written.
class QuestIcon_Stray : public QM::QuestIcon {
    TESSIL_RECORD(QuestIcon_Stray, QM::QuestIcon, QFK_FIELDS_Stray)
};

// A key is the family name, a bar and the type name. The part before the bar repeats the name
// passed to TypeFamily in RegisterOnce, so the two are changed together. The condition and the
// completion share one server family, while the client condition has its own.
constexpr const char* ServerKey = "QuestFormatterServer.ktype|ServerCondition_ChallengeWin";
constexpr const char* ClientKey = "QuestFormatterClient.ktype|ClientCondition_PopFood";
constexpr const char* CompletionKey = "QuestFormatterServer.ktype|QuestCompletion_UnlockProfession";

// SetUp runs before each test but the registry keeps its families between tests, so the work sits
// in the initializer of a static local, which the language runs a single time per process. Later
// calls find it done and register nothing again. Records are added to a family before the family
// is handed to ObjectType.
void RegisterOnce() {
    static const bool done = [] {
        auto server = std::make_shared<TypeFamily>(String("QuestFormatterServer.ktype"));
        server->RegisterRecord<ServerCondition_ChallengeWin>(String(ServerKey));
        server->RegisterRecord<QuestCompletion_UnlockProfession>(String(CompletionKey));
        ObjectType::RegisterFamily(server);
        auto client = std::make_shared<TypeFamily>(String("QuestFormatterClient.ktype"));
        client->RegisterRecord<ClientCondition_PopFood>(String(ClientKey));
        ObjectType::RegisterFamily(client);
        return true;
    }();
    (void)done;
}

}  // namespace QuestFormatterKinds

namespace {

using namespace QuestFormatterKinds;

class QuestFamily : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        QM::QuestModelFormatter::Initialize();
        RegisterOnce();
    }
};

constexpr Encoding AllEncodings[] = {Encoding::Binary, Encoding::Bson, Encoding::Json};

std::shared_ptr<QM::QuestConditionItem> ItemWithBothConditions() {
    auto item = std::make_shared<QM::QuestConditionItem>();
    item->Title = "t.item";
    item->GameMode = QM::GameModeConditions::Challenge;
    item->ValueMax = 3;
    auto server = std::make_shared<ServerCondition_ChallengeWin>();
    server->Wins = 3;
    auto client = std::make_shared<ClientCondition_PopFood>();
    client->Food = M::PetFoodType::Crab;
    client->Note = "n";
    item->ServerConditions.push_back(server);
    item->ClientConditions.push_back(client);
    return item;
}

// Builds a quest that uses each way a field can be held: plain values, strings, an abstract icon,
// lists of abstract records, a list of known records, a known record and lists of strings.
// ProgressNotice, FinishClosePanel and GuideToChallenge are left at their defaults. Two calls give
// equal quests with separate objects, on which the equality tests depend.
std::shared_ptr<QM::QuestInfo> FullQuest() {
    auto quest = std::make_shared<QM::QuestInfo>();
    quest->Type = QM::QuestTypes::SideQuest;
    quest->Text = "t.quest";
    quest->QuestStep = 2;
    quest->SiteIntroDialog = "d.site";
    quest->IntroDialog = "d.in";
    quest->OutroDialog = "d.out";
    quest->ShowTotalPercentage = true;
    quest->FastClaim = true;
    quest->OwnerSite = "site.1";
    quest->BindingSideLevel = "side.1";
    quest->BindingLocation = "loc";
    quest->LocationMode = true;
    auto icon = std::make_shared<QM::QuestIcon_Food>();
    icon->FoodType = M::PetFoodType::Sushi;
    quest->Icon = icon;
    auto pre = std::make_shared<M::LvCondition_CharacterLevel>();
    quest->PreConditions.push_back(pre);
    quest->Items.push_back(ItemWithBothConditions());
    // A null entry in the middle of a record list is legal data. The round trip has to keep its
    // slot, giving two items with the second null, rather than drop it.
    quest->Items.push_back(nullptr);
    auto completion = std::make_shared<QuestCompletion_UnlockProfession>();
    completion->Profession = M::CardProfession::Spell;
    quest->Completions.push_back(completion);
    quest->Reward = std::make_shared<M::RewardInfo>();
    quest->Reward->Gold = 40;
    quest->InputConditionQuests = {String("q.0")};
    quest->NextQuests = {String("q.2"), String("q.3")};
    return quest;
}

// Reduces a type key to its bare name: "%QuestModel.ktype|QuestTypes" and
// "QuestModel.ktype|QuestTypes" both give "QuestTypes". A key of another family comes back whole
// behind a question mark, so it cannot match an expected name and the failed comparison shows it.
std::string NameOfKey(const std::string& key) {
    std::string_view k = key;
    if (!k.empty() && k.front() == '%') k.remove_prefix(1);
    const std::string_view prefix = "QuestModel.ktype|";
    // Taking the first characters of a key shorter than the prefix just yields the shorter text,
    // which then differs, so short and empty keys also end up here. Past this check the key is
    // long enough for the cut below.
    if (k.substr(0, prefix.size()) != prefix) return "?" + key;
    return std::string(k.substr(prefix.size()));
}

}  // namespace

// Pins the content and order of the family as well as the form of the keys. Adding a type to the
// family means adding it to the expected list at its place.
TEST_F(QuestFamily, RegistersNineteenKeysInOrderOnce) {
    QM::QuestModelFormatter again;  // a second construction registers nothing
    QM::QuestModelFormatter::Initialize();
    auto family = ObjectType::GetFamily(String("QuestModel.ktype"));
    ASSERT_TRUE(family);
    std::vector<std::string> names;
    for (const auto& t : family->TypeInfos()) names.push_back(NameOfKey(t->FullName()));
    // The order is part of the expectation, since vectors are compared position by position. Enums
    // and records stand mixed in it; NameOfKey has already removed the percent sign that sets enum
    // keys apart.
    const std::vector<std::string> expected = {
        "QuestTypes",           "SiteInfo",          "NpcInfo",           "GameModeConditions", "QuestInfo",
        "QuestConditionItem",   "PlayerQuest",       "PlayerQuestProgress", "PlayerClaimedQuest", "QuestIcon_Pet",
        "QuestIcon_Food",       "QuestIcon_Piece",   "QuestIcon_Skill",   "QuestIcon_Currency", "QuestIcon_Hotpot",
        "QuestIcon_GameSystem", "QuestIcon_Profession", "ShipPositionTypes", "ShipPositionItem"};
    EXPECT_EQ(names, expected);
    // The formatter's own list and the family's listing are both held against the same names, so
    // neither can drift from the other unnoticed.
    auto order = QM::QuestModelFormatter::RegistrationOrder();
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.end()), expected);

    // Enum keys start with a percent sign and record keys do not. QuestModel has no key in this
    // family and is known by its qualified name instead.
    EXPECT_EQ(ObjectType::GetTypeKey(&ClassOf<QM::QuestTypes>()), "%QuestModel.ktype|QuestTypes");
    EXPECT_EQ(ObjectType::GetTypeKey(&ClassOf<QM::ShipPositionTypes>()), "%QuestModel.ktype|ShipPositionTypes");
    EXPECT_EQ(ObjectType::GetTypeKey(&QM::QuestInfo::StaticClass()), "QuestModel.ktype|QuestInfo");
    EXPECT_EQ(ObjectType::GetTypeKey(&QM::QuestModel::StaticClass()), "Varnik.QuestModel.QuestModel");
    EXPECT_EQ(QM::SiteInfo::StaticClass().QualifiedName(), "Varnik.QuestModel.SiteInfo");
    // The four abstract bases have a null key, because objects are stored under the key of their
    // concrete kind. The base's name is printed on failure to tell which turn of the loop went
    // wrong.
    for (const RuntimeClass* base : {&QM::QuestIcon::StaticClass(), &QM::ServerQuestCondition::StaticClass(),
                                     &QM::ClientQuestCondition::StaticClass(), &QM::QuestCompletion::StaticClass()})
        EXPECT_TRUE(ObjectType::GetTypeKey(base).IsNull()) << base->Name();
    auto info = ObjectType::GetTypeInfo(String("QuestModel.ktype|ShipPositionItem"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->AliasName().empty());
}

// A field whose declared type is abstract needs "@type" in the stored form to tell which kind to
// build. Where the declared type already settles the class, as with Reward and Items, the key is
// left out.
TEST_F(QuestFamily, IconTravelsWithItsKeyWhileRewardAndItemsDoNot) {
    auto quest = FullQuest();
    const std::string json = JsonOf(Value(quest));
    // The search text runs from the field name through the brace to the key, so it matches only
    // when "@type" is the first member of the icon object.
    const auto icon = json.find("\"Icon\":{\"@type\":\"QuestModel.ktype|QuestIcon_Food\"");
    ASSERT_NE(icon, std::string::npos) << json;
    EXPECT_LT(icon, json.find("\"FoodType\":\"Sushi\"")) << json;
    // The bare type names are searched for in the whole text, so one stray key for an item or the
    // reward anywhere in the quest would fail these two checks.
    EXPECT_EQ(json.find("QuestConditionItem"), std::string::npos) << json;
    EXPECT_EQ(json.find("RewardInfo"), std::string::npos) << json;
    // The reward object opens directly with its own first field, where the icon opens with its
    // key.
    EXPECT_NE(json.find("\"Reward\":{\"Type\""), std::string::npos) << json;
    // Conditions come from three different families, and each is written with the key of the
    // family that registered it, not with a key of the quest family.
    EXPECT_NE(json.find(std::string("\"@type\":\"") + ServerKey + "\""), std::string::npos) << json;
    EXPECT_NE(json.find(std::string("\"@type\":\"") + ClientKey + "\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"@type\":\"Model.ktype|LvCondition_CharacterLevel\""), std::string::npos) << json;
}

// Sends the full quest through each encoding and back. ObjectEquals covers the content, while the
// checks after it pin what a maintainer could break separately: the null slot, the concrete
// classes and the reward.
TEST_F(QuestFamily, QuestDefinitionRoundTripsInEveryEncoding) {
    auto quest = FullQuest();
    for (Encoding e : AllEncodings) {
        auto back = RoundTrip(Value(quest), e).ObjectAs<QM::QuestInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(quest), Value(back))) << NameOf(e) << " " << JsonOf(Value(back));
        // The size checks are ASSERTs because the lines after them index the lists; going on with
        // a shorter list would read past its end.
        ASSERT_EQ(back->Items.size(), 2u);
        EXPECT_EQ(back->Items[1], nullptr);
        ASSERT_EQ(back->Items[0]->ClientConditions.size(), 1u);
        // The list holds base pointers, so the cast is what proves that the reader built the
        // concrete class named by the key.
        auto client = std::dynamic_pointer_cast<ClientCondition_PopFood>(back->Items[0]->ClientConditions[0]);
        ASSERT_TRUE(client) << NameOf(e);
        EXPECT_EQ(client->Food, M::PetFoodType::Crab);
        ASSERT_EQ(back->Completions.size(), 1u);
        EXPECT_TRUE(std::dynamic_pointer_cast<QuestCompletion_UnlockProfession>(back->Completions[0]));
        ASSERT_TRUE(std::dynamic_pointer_cast<M::LvCondition_CharacterLevel>(back->PreConditions.at(0)));
        EXPECT_EQ(back->Reward->Gold, 40);
    }
}

// Covers data that names a kind no family knows. The read fails as a whole and gives no item with
// a hole in its condition list.
TEST_F(QuestFamily, UnregisteredConditionKindFailsTheRead) {
    std::string json = JsonOf(Value(ItemWithBothConditions()));
    const std::string key = ClientKey;
    // Only the client key is swapped for an unknown one. The server condition still resolves, so
    // the error can come from nothing but the client condition, and the expected message names it.
    json.replace(json.find(key), key.size(), "ModelClient.ktype|ClientCondition_PopFood");
    auto reader = JsonDataReader::Create(json);
    try {
        // Reading through the formatter directly lets the lookup error through as it was thrown,
        // with the missing key in its message.
        QM::QuestModelFormatter::Read<QM::QuestConditionItem>(*reader);
        FAIL() << "read a condition of an unregistered family";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "ReadObject failed, type name not found : ModelClient.ktype|ClientCondition_PopFood.");
    }
    // Through the registry the same failure comes wrapped with the outer key.
    auto again = JsonDataReader::Create(json);
    try {
        ObjectType::ReadObject(again.get());
        FAIL();
    } catch (const DataException& e) {
        EXPECT_EQ(e.Message(), "ReadObject failed : QuestModel.ktype|QuestConditionItem");
        // The outer message names the record being read, not the missing kind. The cause is kept
        // as the inner exception, and rethrowing it shows that its type survived the wrapping.
        EXPECT_THROW(std::rethrow_exception(e.InnerException()), InvalidOperationException);
    }
}

// Separates two rules for a known object of the wrong kind: a typed field refuses it with an
// exception, while the abstract member's Read and Clone answer with None.
TEST_F(QuestFamily, StoredObjectOfAnotherKindFailsTheFieldButNotTheBaseMember) {
    // A ship position where an icon belongs.
    auto reader = JsonDataReader::Create(
        R"({"Type":"MainQuest","Icon":{"@type":"QuestModel.ktype|ShipPositionItem","Type":"Site","Key":"s"}})");
    // ShipPositionItem is registered, so the lookup succeeds and the failure is one of type: the
    // object does not fit a QuestIcon field.
    EXPECT_THROW(QM::QuestModelFormatter::Read<QM::QuestInfo>(*reader), InvalidCastException);

    using IconMembers = QM::QuestModelFormatter::Abstract<QM::QuestIcon>;
    auto node = JsonDataReader::Create(R"({"@type":"QuestModel.ktype|ShipPositionItem","Type":"Site"})");
    // The same wrong kind read through the abstract member gives None without throwing, so a
    // caller has to check the result.
    EXPECT_TRUE(IconMembers::Read(*node).IsNone());
    auto pet = JsonDataReader::Create(R"({"@type":"QuestModel.ktype|QuestIcon_Pet","Pet":"p.1"})");
    auto icon = IconMembers::Read(*pet).ObjectAs<QM::QuestIcon_Pet>();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Pet, "p.1");

    JsonDataWriter w;
    // Writing is stricter than reading and cloning here: a value that is no icon throws instead of
    // being stored as nothing.
    EXPECT_THROW(IconMembers::Write(w, Value(std::make_shared<QM::ShipPositionItem>())), InvalidCastException);
    // Passing true asks for a new object in place of an absent one, but an abstract base gives no
    // class to create, so a wrong kind and an absent source both yield None.
    EXPECT_TRUE(QM::QuestModelFormatter::CloneQuestIcon(Value(std::make_shared<QM::ShipPositionItem>()), Value(), true)
                    .IsNone());
    EXPECT_TRUE(QM::QuestModelFormatter::CloneQuestIcon(Value(), Value(), true).IsNone());
    auto copy = QM::QuestModelFormatter::CloneQuestIcon(Value(icon), Value(), false).ObjectAs<QM::QuestIcon_Pet>();
    ASSERT_TRUE(copy);
    // These compare addresses: the copy is a separate object, and the equality check after it
    // shows that its content is the same.
    EXPECT_NE(copy, icon);
    EXPECT_TRUE(QM::QuestModelFormatter::ObjectEqualsQuestIcon(Value(copy), Value(icon)));
    EXPECT_TRUE(QM::QuestModelFormatter::ObjectEqualsServerQuestCondition(Value(), Value()));
}

// An icon without a registration has no key to write, so writing stops with an error. With no key
// at hand, the message gives the qualified class name.
TEST_F(QuestFamily, WritingAnIconOfAnUnregisteredKindFails) {
    auto quest = std::make_shared<QM::QuestInfo>();
    quest->Icon = std::make_shared<QuestIcon_Stray>();
    try {
        JsonOf(Value(quest));
        FAIL() << "wrote an unregistered kind";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Type formatter not found : QuestFormatterKinds.QuestIcon_Stray.");
    }
}

// Covers the flag that fills in absent records, then a clone into an existing target, then the
// independence of the copy from its source.
TEST_F(QuestFamily, CloneMakesDeepCopiesAndFillsOnlyKnownRecords) {
    auto bare = std::make_shared<QM::QuestInfo>();
    auto filled = QM::QuestModelFormatter::Clone<QM::QuestInfo>(Value(bare), Value(), true).ObjectAs<QM::QuestInfo>();
    ASSERT_TRUE(filled);
    ASSERT_TRUE(filled->Reward);  // a known record is made anew
    EXPECT_TRUE(filled->Reward->IsEmpty());
    EXPECT_EQ(filled->Icon, nullptr);  // an abstract one stays null
    // With the flag off, an absent reward stays null in the copy, so null and an empty reward
    // remain distinct.
    auto plain = QM::QuestModelFormatter::Clone<QM::QuestInfo>(Value(bare), Value(), false).ObjectAs<QM::QuestInfo>();
    EXPECT_EQ(plain->Reward, nullptr);

    auto quest = FullQuest();
    auto target = std::make_shared<QM::QuestInfo>();
    // The target starts with three entries and the source has two. A clone that wrote over the
    // front without trimming would leave "old.3" behind and fail the comparison below.
    target->NextQuests = {String("old.1"), String("old.2"), String("old.3")};
    auto copy = ObjectType::Clone(quest, target, false);
    EXPECT_EQ(copy, target);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(quest), Value(copy)));
    EXPECT_EQ(copy->NextQuests, quest->NextQuests);
    // Equal content alone would also hold if the copy shared its parts, so the addresses of nested
    // objects are compared too, down to a condition inside an item.
    EXPECT_NE(copy->Icon, quest->Icon);
    EXPECT_NE(copy->Items[0], quest->Items[0]);
    EXPECT_NE(copy->Items[0]->ServerConditions[0], quest->Items[0]->ServerConditions[0]);
    EXPECT_NE(copy->Completions[0], quest->Completions[0]);
    EXPECT_NE(copy->Reward, quest->Reward);
    // Changing the copy leaves the definition as it was.
    std::dynamic_pointer_cast<ServerCondition_ChallengeWin>(copy->Items[0]->ServerConditions[0])->Wins = 9;
    // Wins is now 9 in the copy and 3 in the source. Had the condition been shared, both would
    // read 9 and the quests would still be equal.
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(quest), Value(copy)));
}

// Starts from two equal quests and changes just the icon: another kind, then null, then the same
// kind with another food. Putting Sushi back makes them equal again, which shows that the icon
// alone caused the differences.
TEST_F(QuestFamily, IconsOfDifferentKindsAreUnequal) {
    auto a = FullQuest();
    auto b = FullQuest();
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
    auto other = std::make_shared<QM::QuestIcon_Currency>();
    b->Icon = other;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
    b->Icon = nullptr;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
    auto food = std::make_shared<QM::QuestIcon_Food>();
    food->FoodType = M::PetFoodType::Gel;
    b->Icon = food;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
    food->FoodType = M::PetFoodType::Sushi;
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
}

// Runs the eight icon kinds through the three encodings, 24 round trips in total. A new kind needs
// an entry in the list to be covered.
TEST_F(QuestFamily, EveryIconKindKeepsItsKindAndValue) {
    auto pet = std::make_shared<QM::QuestIcon_Pet>();
    pet->Pet = "p.7";
    auto food = std::make_shared<QM::QuestIcon_Food>();
    food->FoodType = M::PetFoodType::Any;
    auto piece = std::make_shared<QM::QuestIcon_Piece>();
    piece->PieceKey = "piece.a";
    auto skill = std::make_shared<QM::QuestIcon_Skill>();
    skill->SkillIcon = M::SkillIcons::Heart;
    auto currency = std::make_shared<QM::QuestIcon_Currency>();
    currency->Currency = M::CurrencyTypes::Ring;
    auto hotpot = std::make_shared<QM::QuestIcon_Hotpot>();
    hotpot->Type = M::HotpotTypes::Diamond;
    hotpot->Rare = M::RareValue::Legend;
    auto system = std::make_shared<QM::QuestIcon_GameSystem>();
    system->System = M::GameSystemEnum::ShopCard;
    auto profession = std::make_shared<QM::QuestIcon_Profession>();
    profession->Profession = M::CardProfession::Potion;
    // The text beside an icon is the JSON expected directly after its key. For the hotpot, with
    // two fields, it fixes their order as well.
    const std::vector<std::pair<std::shared_ptr<QM::QuestIcon>, std::string>> icons = {
        {pet, "\"Pet\":\"p.7\""},
        {food, "\"FoodType\":\"Any\""},
        {piece, "\"PieceKey\":\"piece.a\""},
        {skill, "\"SkillIcon\":\"Heart\""},
        {currency, "\"Currency\":\"Ring\""},
        {hotpot, "\"Type\":\"Diamond\",\"Rare\":\"Legend\""},
        {system, "\"System\":\"ShopCard\""},
        {profession, "\"Profession\":\"Potion\""},
    };
    for (const auto& [icon, node] : icons) {
        const std::string name = icon->GetClass().Name();
        EXPECT_NE(JsonOf(Value(icon)).find("\"@type\":\"QuestModel.ktype|" + name + "\"," + node), std::string::npos)
            << JsonOf(Value(icon));
        // The icon is wrapped in a quest so that it is read back through the abstract Icon field,
        // where the kind must come from the stored key.
        auto quest = std::make_shared<QM::QuestInfo>();
        quest->Icon = icon;
        for (Encoding e : AllEncodings) {
            auto back = RoundTrip(Value(quest), e).ObjectAs<QM::QuestInfo>();
            ASSERT_TRUE(back && back->Icon) << name << " " << NameOf(e);
            // Class objects are compared by address, which is stricter than comparing names: the
            // icon read back must have the very same class.
            EXPECT_EQ(&back->Icon->GetClass(), &icon->GetClass()) << name << " " << NameOf(e);
            EXPECT_TRUE(ObjectType::ObjectEquals(Value(back->Icon), Value(icon))) << name << " " << NameOf(e);
        }
    }
}

// A record without fields still needs its key in the stored form, and its presence or absence
// still has to survive. The codec is also called directly, to cover its handling of None.
TEST_F(QuestFamily, NpcMarkCarriesNothing) {
    auto npc = std::make_shared<QM::NpcInfo>();
    EXPECT_EQ(JsonOf(Value(npc)), R"({"@type":"QuestModel.ktype|NpcInfo"})");
    for (Encoding e : AllEncodings) {
        auto back = RoundTrip(Value(npc), e);
        EXPECT_TRUE(back.ObjectAs<QM::NpcInfo>()) << NameOf(e);
    }
    using C = RecordCodec<QM::NpcInfo>;
    // With no fields to differ in, two separate objects are equal, so the remaining distinction is
    // between an object and None.
    EXPECT_TRUE(C::EqualsValue(Value(npc), Value(std::make_shared<QM::NpcInfo>())));
    EXPECT_FALSE(C::EqualsValue(Value(npc), Value()));
    EXPECT_TRUE(C::EqualsValue(Value(), Value()));
    // An absent source stays None without the fill flag and becomes a new NpcInfo with it. When a
    // target is given, that same object is returned.
    EXPECT_TRUE(C::CloneValue(Value(), Value(), false).IsNone());
    EXPECT_TRUE(C::CloneValue(Value(), Value(), true).ObjectAs<QM::NpcInfo>());
    auto target = std::make_shared<QM::NpcInfo>();
    EXPECT_EQ(C::CloneValue(Value(npc), Value(target), false).ObjectAs<QM::NpcInfo>(), target);
    EXPECT_TRUE(ObjectType::GetPropertyNames(Value(npc)).empty());
}

TEST_F(QuestFamily, SiteAndShipPositionRoundTrip) {
    auto site = std::make_shared<QM::SiteInfo>();
    site->SiteNpc = "npc.1";
    site->BankingCurrency = M::CurrencyTypes::Gold;
    site->BankingAmount = 500;
    site->FavFood = M::PetFoodType::Sausage;
    site->InitialQuests = {String("q.1")};
    site->FogEnabled = true;
    site->PreviewPets = {String("p.1"), String("p.2")};
    auto ship = std::make_shared<QM::ShipPositionItem>();
    ship->Type = QM::ShipPositionTypes::Site;
    ship->Key = "site.1";
    for (Encoding e : AllEncodings) {
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(site), RoundTrip(Value(site), e))) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(ship), RoundTrip(Value(ship), e))) << NameOf(e);
    }
    EXPECT_EQ(JsonOf(Value(ship)), R"({"@type":"QuestModel.ktype|ShipPositionItem","Type":"Site","Key":"site.1"})");
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(site)),
              (std::vector<std::string>{"SiteNpc", "BankingCurrency", "BankingAmount", "FavFood", "InitialQuests",
                                        "FogEnabled", "PreviewPets"}));
    auto other = std::make_shared<QM::ShipPositionItem>();
    other->Type = QM::ShipPositionTypes::Site;
    // The positions agree in Type but Key is not yet set, so equality has to look at both fields.
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(ship), Value(other)));
    other->Key = "site.1";
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(ship), Value(other)));
    // An unknown member name reads as the first member.
    auto reader = JsonDataReader::Create(R"({"Type":"Harbour","Key":"k"})");
    auto read = QM::QuestModelFormatter::Read<QM::ShipPositionItem>(*reader).ObjectAs<QM::ShipPositionItem>();
    ASSERT_TRUE(read);
    // The read does not fail on the unknown name: "Harbour" comes back as Homeland, so bad data of
    // this sort raises no error.
    EXPECT_EQ(read->Type, QM::ShipPositionTypes::Homeland);
}

// Pins the names and order in which fields are exposed by name. Adding, renaming or moving a field
// means updating the list here.
TEST_F(QuestFamily, ExchangeNamesEveryFieldInOrder) {
    auto quest = FullQuest();
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(quest)),
              (std::vector<std::string>{"Type", "Text", "QuestStep", "SiteIntroDialog", "IntroDialog", "OutroDialog",
                                        "ShowTotalPercentage", "ProgressNotice", "FinishClosePanel",
                                        "GuideToChallenge", "FastClaim", "OwnerSite", "BindingSideLevel",
                                        "BindingLocation", "LocationMode", "Icon", "PreConditions", "Items",
                                        "Completions", "Reward", "InputConditionQuests", "NextQuests"}));
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(ItemWithBothConditions())),
              (std::vector<std::string>{"Title", "GameMode", "DisplayGameModePrefix", "ValueMax", "PercentMode",
                                        "ServerConditions", "ClientConditions"}));
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(std::make_shared<QM::PlayerQuest>())),
              (std::vector<std::string>{"Quest", "StartTime", "IsNew", "Progress"}));
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(std::make_shared<QM::PlayerClaimedQuest>())),
              (std::vector<std::string>{"Quest", "ClaimTime", "DurationHours"}));
    // The icon is handed over whole and may be replaced by another kind.
    auto currency = std::make_shared<QM::QuestIcon_Currency>();
    // Setting by name stores the pointer it is given, with no copy made, which the comparison
    // after it confirms.
    ObjectType::SetProperty(Value(quest), "Icon", Value(currency));
    EXPECT_EQ(quest->Icon, currency);
    EXPECT_THROW(ObjectType::SetProperty(Value(quest), "Icon", Value(std::make_shared<QM::ShipPositionItem>())),
                 InvalidCastException);
    // The refused assignment leaves the earlier icon in place, so a failed set does not clear the
    // field.
    EXPECT_EQ(quest->Icon, currency);
}
