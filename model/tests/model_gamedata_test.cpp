// The player's whole game record: its 68 fields, their round trips through
// every encoding, clone and equality, and access to the fields by name.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/player/GameData.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace VarnikModelTest;
using namespace Varnik::Model;
namespace QM = Varnik::QuestModel;

namespace {

// Adds the quest family to the set-up of ModelTest, because GameData holds quest and ship position
// records that belong to that second formatter. A test on the whole record needs both families
// registered.
class GameDataRecord : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        QM::QuestModelFormatter::Initialize();
    }
};

// The document forms Bson and Json take records, not bare values, which is why the loops over this
// list pass a whole GameData.
constexpr Encoding AllEncodings[] = {Encoding::Binary, Encoding::Bson, Encoding::Json};

// Whole seconds: the text form of a date-time keeps no fraction.
DateTime At(int day, int hour = 0) { return DateTime(2024, 5, day, hour, 15, 30, 0, DateTimeKind::Utc); }

// Default-constructs a shared record, the form in which the model's fields and lists hold their
// nested records.
template <class T>
std::shared_ptr<T> New() {
    return std::make_shared<T>();
}

// Gives a pet whose key and level are chosen by the caller and whose other fields are fixed. Two
// calls with the same arguments give equal records at different addresses, which the clone and
// equality tests depend on.
std::shared_ptr<PlayerPetItem> Pet(const char* key, int32_t level) {
    auto pet = New<PlayerPetItem>();
    pet->Pet = key;
    pet->Version = 2;
    pet->Level = level;
    pet->CardNum = 7;
    pet->IsNew = true;
    pet->Strengthen = 1;
    pet->CDStartTimeStamp = At(1);
    pet->CDEndTimeStamp = At(2);
    return pet;
}

// Derives the other fields from the value, so the four chests of a record all differ and a mix-up
// between their fields would break equality. Chest(4) starts on day 3 at 04:15:30 and has a price
// of 8.
std::shared_ptr<ChestState> Chest(int32_t value) {
    auto chest = New<ChestState>();
    chest->Value = value;
    // The remainder keeps the hour within 0 to 23 for any value that is not negative.
    chest->StartTime = At(3, value % 24);
    chest->Price = value * 2;
    chest->Times = 1;
    return chest;
}

// Builds a shop entry that differs from the others only by its card key, so lists of offers are
// told apart by that key.
std::shared_ptr<ShopCardItem> Offer(const char* card) {
    auto offer = New<ShopCardItem>();
    offer->Card = card;
    offer->Times = 2;
    offer->CDStartTimeStamp = At(4);
    offer->CDEndTimeStamp = At(5);
    return offer;
}

// Every field set away from its default, with nested records and lists in depth.
std::shared_ptr<GameData> FullRecord() {
    // Each call builds a new graph with the same values and shares no record with an earlier call.
    // Tests may therefore change one record freely and use a second call as the untouched
    // reference. Several tests also rely on particular places in it, such as the null entries at
    // index 1.
    auto d = New<GameData>();
    // This is 2^53 + 1, the first positive integer a double cannot hold. An encoding that passed
    // the id through a double would return a number ending in 992.
    d->Id = 9007199254740993LL;
    // 12.75 is an exact sum of powers of two, so equality after a round trip does not hinge on
    // rounding.
    d->OnlineTimeHours = 12.75;
    d->PlayerNameCreated = true;
    // Characters outside ASCII, so the encodings have to carry multi-byte text unharmed.
    d->PlayerName = "船长";
    d->CharacterLevel = 14;
    d->Experience = 1200;
    d->Vitality = 33;
    d->Gold = 54000;
    d->Diamond = 80;
    d->Star = 61;
    d->Ring = 420;
    d->BattleRank = 1830;
    d->RankMax = 1900;
    d->Charge = 30;
    d->AverageDefendTowerCount = 5;
    d->DefendTowerMin = 3;
    d->DefendTowerMax = 8;
    d->CharacterAbility = New<CharacterAbilityInfo>();
    d->CharacterAbility->Enabled = true;
    d->CharacterAbility->BaseStick = "stick.base";
    d->CharacterAbility->Professions = {CardProfession::Cooking, CardProfession::Spell};
    d->CharacterAbility->Abilities = {CharacterAbilities::DishFloating};
    d->OpenedGameSystem = {GameSystemEnum::RingCat, GameSystemEnum::ShopStrengthen};
    auto magic = New<MagicItemState>();
    magic->MagicItemType = MagicItemTypes::ClearCross;
    magic->CardNum = 4;
    // The null entry tests that a list keeps its length and the places of its elements; the clone
    // test looks for it again at index 1.
    d->MagicItems = {magic, nullptr};
    auto story = New<PlayerStoryRewardItem>();
    story->Reward = "story.1";
    story->IsClaimed = true;
    d->StoryRewards = {story};
    d->ChallengeChest = Chest(2);
    d->RingChest = Chest(4);
    d->TimerChest = Chest(1);
    d->GoldBuyingChest = Chest(3);
    d->ProtectionCat = New<ProtectionCatState>();
    d->ProtectionCat->ProtectionLevel = 2;
    d->ProtectionCat->CoolDownFinishTime = At(6);
    d->CurrentLevel = "level.3";
    d->TopMainLevel = "level.9";
    d->IsLevelStarted = true;
    d->Pets = {Pet("pet.a", 3), Pet("pet.b", 5)};
    d->EquipedPets = {String("pet.a")};
    d->EquipedPetsB = {String("pet.b"), String("")};
    d->SelectedAttackCardDeck = CardDeckTypes::AttackC;
    auto deck = New<PlayerCardDeck>();
    deck->Profession = CardProfession::Warrior;
    deck->Cards = {String("pet.a"), String(""), String("pet.b")};
    // The second deck stays at its defaults, so a record full of default values has to survive as
    // an element too and not turn into null.
    d->CardDecks = {deck, New<PlayerCardDeck>()};
    d->SelectedCardDeckIndex = 1;
    d->EquipPetAttackSlots = 4;
    auto match = New<BattleMatchInfo>();
    match->BattleType = BattleTypes::Revenge;
    match->PlayerId = 77;
    match->PlayerName = "rival";
    match->PlayerPets = {Pet("pet.r", 6)};
    match->Level = "level.b";
    // A negative number, so the sign has to survive each encoding.
    match->Seed = -5;
    auto tower = New<PlayerDefenseTowerItem>();
    tower->TowerKey = "tower.1";
    tower->U = 7;
    tower->V = 2;
    match->Towers = {tower};
    auto pot = New<HotpotBattleItem>();
    pot->IsCookingHotpot = true;
    pot->Index = 1;
    pot->Hotpot = "pot.1";
    pot->HasFinishTime = true;
    pot->FinishTime = At(7);
    match->Hotpots = {pot};
    d->CurrentBattleMatch = match;
    d->IsBattleStarted = true;
    auto notice = New<BattleNotifyItem>();
    notice->Time = At(8);
    notice->BattleType = BattleNotifyTypes::RevengeDefend;
    notice->AttackerWin = true;
    notice->GoldMod = -300;
    notice->Level = "level.n";
    notice->Hotpot = New<HotpotBattleItem>();
    notice->Hotpot->Hotpot = "pot.n";
    auto replay = New<PlayerReplayItem>();
    replay->PlayerId = 78;
    replay->PlayerName = "me";
    replay->DefenderName = "them";
    replay->DefenderPets = {Pet("pet.d", 2)};
    // 1.25 is exact in binary, like the online hours above, so a float that goes through text can
    // be compared for equality.
    replay->ScoreRate = 1.25f;
    notice->Replay = replay;
    notice->DefeatedAttackPets = {String("pet.a")};
    d->BattleNotifyItems = {notice};
    d->ChapterOpeningIndex = 2;
    auto level = New<PlayerLevelItem>();
    level->Level = "level.1";
    level->State = LevelPlayState::Cleared;
    level->Star = 3;
    level->HighScore = 98765;
    d->MainLevels = {level};
    auto slot = New<HotpotSlotItem>();
    slot->State = HotpotSlotStates::HasHotpot;
    slot->Hotpot = "pot.2";
    slot->Rank = 3;
    slot->Duration = 3600;
    slot->Protection = true;
    d->HotpotSlots = {slot, nullptr};
    auto cooking = New<CookingSlotItem>();
    cooking->State = CookingSlotStates::HasHotPot;
    cooking->Hotpot = "pot.3";
    cooking->FinishTime = At(9);
    cooking->ProtectionFinishTime = At(10);
    cooking->ProtectionDuration = 60;
    d->CookingSlots = {cooking};
    auto task = New<DailyTaskSlotItem>();
    task->DailyTask = "task.1";
    task->Value = 2;
    task->IsClaimed = true;
    d->DailyTaskSlots = {task};
    d->OpenedSites = {String("site.1"), String("site.2")};
    auto quest = New<QM::PlayerQuest>();
    quest->Quest = "quest.1";
    quest->StartTime = At(11);
    quest->IsNew = true;
    auto progress = New<QM::PlayerQuestProgress>();
    progress->Progress = 6;
    progress->Completed = true;
    // A null inside a list that itself lies inside a list element, the deepest null in the record.
    quest->Progress = {progress, nullptr};
    d->Quests = {quest};
    d->ShipPosition = New<QM::ShipPositionItem>();
    // Site is not the type a new ShipPositionItem starts with, which is Homeland, so a lost field
    // would show.
    d->ShipPosition->Type = QM::ShipPositionTypes::Site;
    d->ShipPosition->Key = "site.2";
    d->DataCreateTime = At(12);
    d->GoldCat = At(13);
    d->RingCat = At(14);
    d->LevelStartTime = At(15);
    d->BattleProtectEndTime = At(16);
    d->LastVitalityRecoverTime = At(17);
    d->DailyResetTime = At(18);
    d->PlayingEndTime = At(19);
    d->RefreshBattleResetTime = At(20);
    d->RefreshBattleTimes = 3;
    d->RefreshBattleGold = 150;
    auto custom = New<KeyValueItem>();
    custom->Key = "tutorial";
    custom->Value = "done";
    d->CustomDatas = {custom};
    d->DisabledClientGlobalTriggers = {String("trigger.a")};
    d->ShopCards = Offer("pet.s");
    d->ShopCardItems = {Offer("pet.t"), Offer("pet.u")};
    d->ShopCardStrengthen = {Offer("pet.v")};
    d->Authority = {DevAuthority::OpenAllLevels, DevAuthority::TestA};
    d->Stats = New<PlayerBriefInfo>();
    d->Stats->BattleTimes = 40;
    d->Stats->WinStar3Times = 9;
    d->Stats->CardUsedMost = {String("pet.a")};
    auto mail = New<MailState>();
    mail->Type = MailTypes::Charge;
    mail->Title = "title";
    mail->Content = "content";
    mail->Time = At(21);
    mail->RewardGolds = 10;
    d->Mails = {mail};
    d->LastSystemMailCount = 12;
    d->NewMailFlag = true;
    return d;
}

// Compares by value through the registered equality. Two records at different addresses can be the
// same, and a record that holds NaN is not even the same as itself.
bool Same(const std::shared_ptr<GameData>& a, const std::shared_ptr<GameData>& b) {
    return ObjectType::ObjectEquals(Value(a), Value(b));
}

// The expected names in the order of declaration. A field added to GameData needs its name at the
// matching place here and a new count in the first test; the test of defaults walks this list as
// well.
const std::vector<std::string> FieldNames = {
    "Id", "OnlineTimeHours", "PlayerNameCreated", "PlayerName", "CharacterLevel", "Experience", "Vitality", "Gold",
    "Diamond", "Star", "Ring", "BattleRank", "RankMax", "Charge", "AverageDefendTowerCount", "DefendTowerMin",
    "DefendTowerMax", "CharacterAbility", "OpenedGameSystem", "MagicItems", "StoryRewards", "ChallengeChest",
    "RingChest", "TimerChest", "GoldBuyingChest", "ProtectionCat", "CurrentLevel", "TopMainLevel", "IsLevelStarted",
    "Pets", "EquipedPets", "EquipedPetsB", "SelectedAttackCardDeck", "CardDecks", "SelectedCardDeckIndex",
    "EquipPetAttackSlots", "CurrentBattleMatch", "IsBattleStarted", "BattleNotifyItems", "ChapterOpeningIndex",
    "MainLevels", "HotpotSlots", "CookingSlots", "DailyTaskSlots", "OpenedSites", "Quests", "ShipPosition",
    "DataCreateTime", "GoldCat", "RingCat", "LevelStartTime", "BattleProtectEndTime", "LastVitalityRecoverTime",
    "DailyResetTime", "PlayingEndTime", "RefreshBattleResetTime", "RefreshBattleTimes", "RefreshBattleGold",
    "CustomDatas", "DisabledClientGlobalTriggers", "ShopCards", "ShopCardItems", "ShopCardStrengthen", "Authority",
    "Stats", "Mails", "LastSystemMailCount", "NewMailFlag"};

}  // namespace

// The list is first checked against the count, then against the names the record reports. The
// constants are sampled from its start, middle and end.
TEST_F(GameDataRecord, FieldsAreNamedInDeclarationOrder) {
    ASSERT_EQ(FieldNames.size(), 68u);
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(New<GameData>())), FieldNames);
    const std::vector<std::string> constants = {
        GameDataFields::Id, GameDataFields::OnlineTimeHours, GameDataFields::CharacterAbility,
        GameDataFields::SelectedAttackCardDeck, GameDataFields::Quests, GameDataFields::ShipPosition,
        GameDataFields::ShopCardStrengthen, GameDataFields::Authority, GameDataFields::Stats,
        GameDataFields::NewMailFlag};
    EXPECT_EQ(constants, (std::vector<std::string>{"Id", "OnlineTimeHours", "CharacterAbility",
                                                   "SelectedAttackCardDeck", "Quests", "ShipPosition",
                                                   "ShopCardStrengthen", "Authority", "Stats", "NewMailFlag"}));
    EXPECT_EQ(ObjectType::GetTypeKey(&GameData::StaticClass()), "Model.ktype|GameData");
}

// Sorts the 68 fields of a new record by kind: 20 lists, which must be empty, 13 fields that read
// as none, and the remaining 35, which are numbers, flags, enums and times with a value. Null text
// counts as none, so PlayerName stands beside the nested records in the second group.
TEST_F(GameDataRecord, NewRecordHoldsEmptyListsAndNoNestedRecords) {
    auto data = New<GameData>();
    int lists = 0;
    std::vector<std::string> absent;
    for (const auto& name : FieldNames) {
        Value v = ObjectType::GetProperty(Value(data), name);
        if (v.Kind() == ValueKind::List) {
            ++lists;
            EXPECT_TRUE(v.AsList()->Items.empty()) << name;
        } else if (v.IsNone()) {
            // Collected in field order, so the comparison below checks the order as well as the
            // names.
            absent.push_back(name);
        }
    }
    EXPECT_EQ(lists, 20);
    EXPECT_EQ(absent, (std::vector<std::string>{"PlayerName", "CharacterAbility", "ChallengeChest", "RingChest",
                                                "TimerChest", "GoldBuyingChest", "ProtectionCat", "CurrentLevel",
                                                "TopMainLevel", "CurrentBattleMatch", "ShipPosition", "ShopCards",
                                                "Stats"}));
    EXPECT_EQ(data->SelectedAttackCardDeck, CardDeckTypes::AttackA);
    EXPECT_EQ(data->Id, 0);
    // A time that was not set is zero ticks and not none, so it does not appear among the absent
    // fields.
    EXPECT_EQ(data->GoldCat.Ticks(), 0);
}

// Same covers the whole record. The checks after it name the spots where a codec could go wrong:
// nulls inside lists, text and numbers in nested records, and the large id.
TEST_F(GameDataRecord, FullRecordRoundTripsInEveryEncoding) {
    auto data = FullRecord();
    for (Encoding e : AllEncodings) {
        auto back = RoundTrip(Value(data), e).ObjectAs<GameData>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_TRUE(Same(data, back)) << NameOf(e) << " " << JsonOf(Value(back));
        // The indexing below needs this to stop the test, since Quests[0] on an empty list would
        // be undefined.
        ASSERT_EQ(back->Quests.size(), 1u);
        EXPECT_EQ(back->Quests[0]->Progress[1], nullptr) << NameOf(e);
        EXPECT_EQ(back->HotpotSlots[1], nullptr) << NameOf(e);
        EXPECT_EQ(back->ShipPosition->Key, "site.2") << NameOf(e);
        EXPECT_EQ(back->CurrentBattleMatch->Towers[0]->U, 7) << NameOf(e);
        EXPECT_EQ(back->Id, 9007199254740993LL) << NameOf(e);
    }
    // Records of a known class travel without a type key, the quest family's included.
    const std::string json = JsonOf(Value(data));
    // The search starts at offset 2 because a root object may open with its own type key, whose
    // quote stands at offset 1, right after the brace. Any further key would belong to a nested
    // record.
    EXPECT_EQ(json.find("\"@type\"", 2), std::string::npos) << json;
    // Shows the same rule on a quest family record: its object begins directly with its first
    // field, and the enum is written as a name.
    EXPECT_NE(json.find("\"ShipPosition\":{\"Type\":\"Site\",\"Key\":\"site.2\"}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"SelectedAttackCardDeck\":\"AttackC\""), std::string::npos) << json;
}

// The two binary forms do not keep null apart from empty text: null goes in, empty comes out.
// Equality does keep them apart, so the record that comes back differs from its source until both
// texts are set to null again.
TEST_F(GameDataRecord, NullTextComesBackEmptyFromTheBinaryForms) {
    auto data = FullRecord();
    data->PlayerName = String();
    // Covers text that is an element of a list in a nested record, beside the plain text field
    // above.
    data->CardDecks[0]->Cards[1] = String();
    for (Encoding e : {Encoding::Binary, Encoding::Bson}) {
        auto back = RoundTrip(Value(data), e).ObjectAs<GameData>();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->PlayerName, "") << NameOf(e);
        EXPECT_FALSE(Same(data, back)) << NameOf(e);
        back->PlayerName = String();
        EXPECT_EQ(back->CardDecks[0]->Cards[1], "") << NameOf(e);
        back->CardDecks[0]->Cards[1] = String();
        // Equality after just these two repairs proves that nothing else changed on the way.
        EXPECT_TRUE(Same(data, back)) << NameOf(e);
    }
}

// A name that matches no member becomes the member numbered 0 and does not fail the read:
// "AttackZ" gives AttackA and "Hacker" gives None. Fields that the text leaves out keep the
// defaults of a new record.
TEST_F(GameDataRecord, UnknownMemberNamesReadAsTheFirstMember) {
    auto reader = JsonDataReader::Create(
        R"({"Gold":5,"SelectedAttackCardDeck":"AttackZ","OpenedGameSystem":["Nothing","RingCat",""],)"
        R"("Authority":["Hacker","TestA"],"Quests":[null,{"Quest":"q"}]})");
    auto data = ModelFormatter::Read<GameData>(*reader).ObjectAs<GameData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Gold, 5);
    EXPECT_EQ(data->SelectedAttackCardDeck, CardDeckTypes::AttackA);
    // An unknown name inside a list is replaced and not dropped, so three texts give three members
    // and RingCat keeps its place in the middle.
    EXPECT_EQ(data->OpenedGameSystem,
              (std::vector<GameSystemEnum>{GameSystemEnum::GoldCat, GameSystemEnum::RingCat, GameSystemEnum::GoldCat}));
    EXPECT_EQ(data->Authority, (DevAuthorityList{DevAuthority::None, DevAuthority::TestA}));
    ASSERT_EQ(data->Quests.size(), 2u);
    // A JSON null in a list of records keeps its slot as a null pointer, so the quest after it is
    // still at index 1.
    EXPECT_EQ(data->Quests[0], nullptr);
    EXPECT_EQ(data->Quests[1]->Quest, "q");
    EXPECT_TRUE(data->Pets.empty());
    EXPECT_EQ(data->ShipPosition, nullptr);
}

// With no source, the target passed in is ignored: autoNew decides between a new default record
// and none.
TEST_F(GameDataRecord, CloneOfNothing) {
    auto x = FullRecord();
    auto made = ModelFormatter::Clone<GameData>(Value(), Value(x), true).ObjectAs<GameData>();
    ASSERT_TRUE(made);
    EXPECT_NE(made, x);
    EXPECT_TRUE(Same(made, New<GameData>()));
    // The comparison with another full record shows that the target was not cleared or altered on
    // the way.
    EXPECT_TRUE(Same(x, FullRecord()));
    EXPECT_TRUE(ModelFormatter::Clone<GameData>(Value(), Value(x), false).IsNone());
}

TEST_F(GameDataRecord, CloneIsDeepAndFillsNestedRecordsOnlyWhenAsked) {
    auto data = FullRecord();
    // The short form of Clone leaves nulls as they are; if it filled them, the copy would no
    // longer equal its source.
    auto copy = ObjectType::Clone(data);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(Same(data, copy));
    // Different addresses with equal content: lists, single records and records inside records are
    // all copied, not shared.
    EXPECT_NE(copy->Pets[0], data->Pets[0]);
    EXPECT_NE(copy->Quests[0], data->Quests[0]);
    EXPECT_NE(copy->ShipPosition, data->ShipPosition);
    EXPECT_NE(copy->CurrentBattleMatch->PlayerPets[0], data->CurrentBattleMatch->PlayerPets[0]);
    EXPECT_EQ(copy->HotpotSlots[1], nullptr);
    // Writes through the deepest copied record. The source still reads 6 afterwards, so nothing on
    // the path from the quest down to its progress is shared.
    copy->Quests[0]->Progress[0]->Progress = 1;
    EXPECT_FALSE(Same(data, copy));
    EXPECT_EQ(data->Quests[0]->Progress[0]->Progress, 6);

    // Makes two fields null so that the clones below show what each setting of autoNew does with
    // them.
    data->Stats = nullptr;
    data->ShipPosition = nullptr;
    auto filled = ModelFormatter::Clone<GameData>(Value(data), Value(), true).ObjectAs<GameData>();
    ASSERT_TRUE(filled->Stats && filled->ShipPosition && filled->CharacterAbility);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(filled->Stats), Value(New<PlayerBriefInfo>())));
    // Homeland comes from a newly made record. The Site set by FullRecord went away with the
    // pointer cleared above.
    EXPECT_EQ(filled->ShipPosition->Type, QM::ShipPositionTypes::Homeland);
    ASSERT_TRUE(filled->MagicItems[1]);  // a null element is made anew as well
    EXPECT_EQ(filled->Quests[0]->Progress.size(), 2u);
    // The flag reaches down into nested lists, and filling happens in place: the list keeps its
    // length of 2 while its null entry becomes a record.
    ASSERT_TRUE(filled->Quests[0]->Progress[1]);
    auto plain = ModelFormatter::Clone<GameData>(Value(data), Value(), false).ObjectAs<GameData>();
    EXPECT_EQ(plain->Stats, nullptr);
    EXPECT_EQ(plain->ShipPosition, nullptr);
    EXPECT_EQ(plain->MagicItems[1], nullptr);
}

// The target keeps its identity, and its content is replaced as a whole. Lists are not merged with
// what they held before.
TEST_F(GameDataRecord, CloneIntoATargetReplacesItsContent) {
    auto source = FullRecord();
    auto target = FullRecord();
    target->Pets.push_back(Pet("pet.extra", 1));
    // With the pet added above, the target's list now reads extra, b, a. Ending up with exactly a,
    // b shows that both the surplus entry and the old order are gone.
    std::swap(target->Pets[0], target->Pets[2]);
    // Holds on to the old record so that it stays alive. Otherwise its memory could be used again
    // for the new one, and the comparison of addresses below would mean nothing.
    auto oldStats = target->Stats;
    auto result = ModelFormatter::Clone<GameData>(Value(source), Value(target), false).ObjectAs<GameData>();
    EXPECT_EQ(result, target);
    ASSERT_EQ(target->Pets.size(), 2u);
    EXPECT_EQ(target->Pets[0]->Pet, "pet.a");
    EXPECT_EQ(target->Pets[1]->Pet, "pet.b");
    EXPECT_NE(target->Stats, oldStats);  // nested records are copied anew, never reused
    EXPECT_NE(target->Stats, source->Stats);
    EXPECT_TRUE(Same(source, target));
}

// Changes one thing at a time and expects inequality for each: order in a list, a time, a nested
// flag, a nested text, the last field and a missing record. After most steps b is built anew, so
// no earlier change can hide a later one.
TEST_F(GameDataRecord, EqualityGoesFieldByField) {
    auto a = FullRecord();
    auto b = FullRecord();
    EXPECT_TRUE(Same(a, b));
    // The same two pets in another order count as different; the second swap restores the record
    // for the next check.
    std::swap(b->Pets[0], b->Pets[1]);
    EXPECT_FALSE(Same(a, b));
    std::swap(b->Pets[0], b->Pets[1]);
    // One tick is the smallest step a time can differ by, so times are not compared at some
    // coarser unit.
    b->LevelStartTime = DateTime(b->LevelStartTime.Ticks() + 1);
    EXPECT_FALSE(Same(a, b));
    b = FullRecord();
    b->Quests[0]->IsNew = false;
    EXPECT_FALSE(Same(a, b));
    b = FullRecord();
    b->ShipPosition->Key = "site.3";
    EXPECT_FALSE(Same(a, b));
    b = FullRecord();
    b->NewMailFlag = false;  // the last field counts too
    EXPECT_FALSE(Same(a, b));
    b->NewMailFlag = true;
    b->Stats = nullptr;
    EXPECT_FALSE(Same(a, b));
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value()));

    // A record whose online time is not a number equals nothing, not even its clone.
    a->OnlineTimeHours = std::numeric_limits<double>::quiet_NaN();
    auto copy = ObjectType::Clone(a);
    EXPECT_TRUE(std::isnan(copy->OnlineTimeHours));
    EXPECT_FALSE(Same(a, copy));
    // Comparing a record with itself also goes through its fields. A shortcut for equal pointers
    // would change this result.
    EXPECT_FALSE(Same(a, a));
}

// Each member checks that the object really is a GameData before working on it, whatever is handed
// over in its place.
TEST_F(GameDataRecord, MembersRefuseOtherRecords) {
    auto pet = Value(Pet("pet.a", 1));
    BinaryDataWriter w;
    EXPECT_THROW(ModelFormatter::Write<GameData>(w, pet), InvalidCastException);
    EXPECT_THROW(ModelFormatter::ObjectEquals<GameData>(pet, Value(New<GameData>())), InvalidCastException);
    EXPECT_THROW(ModelFormatter::Clone<GameData>(pet, Value(), false), InvalidCastException);
    // Here the source is right and the target is wrong, so the target's type is checked too.
    EXPECT_THROW(ModelFormatter::Clone<GameData>(Value(New<GameData>()), pet, false), InvalidCastException);
    // Returns each value as it came, so a walk with it changes nothing and any exception stems
    // from the type check.
    struct Names final : IExchange {
        Value Exchange(std::string_view, Value value) override { return value; }
    } names;
    EXPECT_THROW(ModelFormatter::Exchange<GameData>(pet, names), InvalidCastException);
    ModelFormatter::Exchange<GameData>(Value(), names);  // nothing to do
}

// Goes through reading, accepted writes, refused writes and unknown names on one record. A second
// record, expected, receives the same accepted change, so Same can show that a refused write left
// nothing behind.
TEST_F(GameDataRecord, FieldsAreReachedByName) {
    auto data = FullRecord();
    EXPECT_EQ(ObjectType::GetProperty(Value(data), GameDataFields::PlayerName), Value(String("船长")));
    EXPECT_EQ(ObjectType::GetProperty(Value(data), GameDataFields::SelectedAttackCardDeck),
              Value(CardDeckTypes::AttackC));
    // The same address comes back, so a nested record is handed out shared and not copied; writing
    // through it would change data.
    EXPECT_EQ(ObjectType::GetProperty(Value(data), GameDataFields::ShipPosition).ObjectAs<QM::ShipPositionItem>(),
              data->ShipPosition);
    EXPECT_EQ(ObjectType::GetProperty(Value(data), GameDataFields::Quests).AsList()->Items.size(), 1u);
    EXPECT_TRUE(ObjectType::GetProperty(Value(data), "NoSuchField").IsNone());

    ObjectType::SetProperty(Value(data), GameDataFields::Gold, Value(int32_t{77}));
    EXPECT_EQ(data->Gold, 77);
    auto expected = FullRecord();
    expected->Gold = 77;
    EXPECT_TRUE(Same(data, expected));

    // Values are not converted to fit a field: text is not parsed as a number, and an int32_t is
    // not widened for the 64-bit Id. The later write to Id succeeds because it passes an int64_t.
    EXPECT_THROW(ObjectType::SetProperty(Value(data), GameDataFields::Gold, Value(String("77"))), InvalidCastException);
    EXPECT_THROW(ObjectType::SetProperty(Value(data), GameDataFields::Id, Value(int32_t{1})), InvalidCastException);
    EXPECT_THROW(ObjectType::SetProperty(Value(data), GameDataFields::ShipPosition, Value(New<PlayerBriefInfo>())),
                 InvalidCastException);
    EXPECT_TRUE(Same(data, expected));
    // An unknown name is ignored when writing, just as it reads as none, so a misspelt field name
    // raises no error in either direction.
    ObjectType::SetProperty(Value(data), "NoSuchField", Value(int32_t{1}));
    EXPECT_TRUE(Same(data, expected));

    ObjectType::SetProperty(Value(data), GameDataFields::Id, Value(int64_t{5}));
    // None is a valid value for text and for a nested record and clears them to null.
    ObjectType::SetProperty(Value(data), GameDataFields::PlayerName, Value());
    ObjectType::SetProperty(Value(data), GameDataFields::ShipPosition, Value());
    ObjectType::SetProperty(Value(data), GameDataFields::DailyResetTime, Value(At(22)));
    ObjectType::SetProperty(Value(data), GameDataFields::SelectedAttackCardDeck, Value(CardDeckTypes::AttackE));
    EXPECT_EQ(data->Id, 5);
    EXPECT_TRUE(data->PlayerName.IsNull());
    EXPECT_EQ(data->ShipPosition, nullptr);
    EXPECT_EQ(data->DailyResetTime.Ticks(), At(22).Ticks());
    EXPECT_EQ(data->SelectedAttackCardDeck, CardDeckTypes::AttackE);

    // A list is handed over whole.
    auto quests = ObjectType::GetProperty(Value(expected), GameDataFields::Quests);
    // None given to a list empties it, since a list field has no null state of its own.
    ObjectType::SetProperty(Value(data), GameDataFields::Quests, Value());
    EXPECT_TRUE(data->Quests.empty());
    ObjectType::SetProperty(Value(data), GameDataFields::Quests, quests);
    ASSERT_EQ(data->Quests.size(), 1u);
    // The list's elements are shared: data now points at the very quest that expected holds, so a
    // change through one record would be seen in the other.
    EXPECT_EQ(data->Quests[0], expected->Quests[0]);
}

// The look-ups turn a stored key into the level object behind it. Null text, empty text and a key
// with no entry all give null without an exception, so callers must be ready for null.
TEST_F(GameDataRecord, LevelLookUps) {
    auto level = New<LevelBasicInfo>();
    // Puts objects under two keys. The second is there but of another type, which is a different
    // case from a key that is missing.
    Store({{"level.3", {level}}, {"level.side", {New<SideLevelInfo>()}}});
    GameData data;
    EXPECT_EQ(data.GetCurrentLevelObject(), nullptr);
    data.CurrentLevel = "";
    EXPECT_EQ(data.GetCurrentLevelObject(), nullptr);
    data.CurrentLevel = "level.4";
    EXPECT_EQ(data.GetCurrentLevelObject(), nullptr);
    data.CurrentLevel = "level.3";
    EXPECT_EQ(data.GetCurrentLevelObject(), level);
    // The key is found, but its object is a SideLevelInfo, which the look-up does not accept as a
    // main level, so the result is null and not a wrongly typed pointer.
    data.TopMainLevel = "level.side";
    EXPECT_EQ(data.GetTopMainLevelObject(), nullptr);
    data.TopMainLevel = "level.3";
    EXPECT_EQ(data.GetTopMainLevelObject(), level);
}
