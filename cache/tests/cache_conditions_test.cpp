/*
 * Checks level conditions against a player record: the number required, the current number,
 * whether the condition is met, the rate from 0 to 1, and the texts shown for it. A test sets up a
 * condition, changes the record that the cache already holds and then asks the condition, which
 * reads its values through the cache. Definitions, configurations and texts are stored under
 * string keys first, because the conditions look them up there. The last tests cover equality,
 * serialization and the text look-ups on their own.
 */
#include "cache/GameDataCache.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/registry/LevelConditions.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

// The cache and the test share one record, so a change through data is seen by the next query.
// Pets are the exception and go through Own.
class Conditions : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        data = std::make_shared<GameData>();
        // The counted kinds read their numbers from this object; without it they report 0, which
        // one test checks.
        data->Stats = std::make_shared<PlayerBriefInfo>();
        cache.SetData(data);
    }

    // The level is set on the item the cache returned, so it lands in the record and not in a
    // copy.
    std::shared_ptr<PlayerPetItem> Own(const char* pet, int32_t level) {
        // Through the cache, so its pet index knows the pet as well.
        auto item = cache.EnsurePetItem(String(pet));
        item->Level = level;
        return item;
    }

    // Passing nullptr leaves that text as a default String, which the conditions return as an
    // empty text.
    static void Text(const std::string& key, const char* description, const char* brief) {
        auto text = std::make_shared<ClientTextInfo>();
        text->Description = description ? String(description) : String();
        text->Brief = brief ? String(brief) : String();
        Store({{key.c_str(), {text}}});
    }

    GameDataCache cache;
    std::shared_ptr<GameData> data;
};

// Works for condition kinds with a Times member and returns the concrete type, so a test can still
// change Times afterwards.
template <class Kind>
std::shared_ptr<Kind> Times(int32_t times) {
    auto c = std::make_shared<Kind>();
    c->Times = times;
    return c;
}

}  // namespace

TEST_F(Conditions, CountedKindsReadTheirOwnCounter) {
    // The member pointer names the counter that belongs to the condition, which lets one loop
    // cover all the kinds.
    struct Case {
        std::shared_ptr<LevelCondition> Condition;
        int32_t PlayerBriefInfo::*Counter;
    };
    const Case cases[] = {
        {Times<LvCondition_TimesHotpotObtain>(4), &PlayerBriefInfo::HotpotObtainTimes},
        {Times<LvCondition_TimesHotpotGrab>(4), &PlayerBriefInfo::HotpotGrabTimes},
        {Times<LvCondition_TimesHotpotCook>(4), &PlayerBriefInfo::HotpotCookTimes},
        {Times<LvCondition_TimesBigHotpotObtain>(4), &PlayerBriefInfo::BigHotpotObtainTimes},
        {Times<LvCondition_TimesBigHotpotGrab>(4), &PlayerBriefInfo::BigHotpotGrabTimes},
        {Times<LvCondition_TimesBattle>(4), &PlayerBriefInfo::BattleTimes},
        {Times<LvCondition_TimesBattleWin>(4), &PlayerBriefInfo::WinTimes},
        {Times<LvCondition_TimesBattleWinStar3>(4), &PlayerBriefInfo::WinStar3Times},
    };
    for (const auto& c : cases) {
        // Added to each message, since a failure inside the loop would otherwise not show which
        // kind it concerns.
        const std::string kind = c.Condition->GetClass().Name();
        *data->Stats = PlayerBriefInfo();
        (*data->Stats).*c.Counter = 3;
        // The counters are reset in each round and only the paired one is set to 3, so a condition
        // that read a different counter would report 0 here.
        EXPECT_EQ(c.Condition->GetNumRequired(&cache), 4) << kind;
        EXPECT_EQ(c.Condition->GetNumCurrent(&cache), 3) << kind;
        EXPECT_FALSE(c.Condition->TestCondition(&cache)) << kind;
        EXPECT_FLOAT_EQ(c.Condition->GetRate(&cache), 0.75f) << kind;
        (*data->Stats).*c.Counter = 9;
        EXPECT_TRUE(c.Condition->TestCondition(&cache)) << kind;
        // 9 of 4 would be 2.25; the rate stops at 1.
        EXPECT_EQ(c.Condition->GetRate(&cache), 1.0f) << kind;
    }
}

TEST_F(Conditions, RequiredAndRateEdges) {
    struct Case {
        int32_t Times, Current;
        bool Met;
        float Rate;
    };
    // The condition is met when the current number is at least the required one. For the rate, the
    // required number is raised to at least 1 and the current one is clamped between 0 and that: 9
    // of 4 becomes 4 / 4, and -2 of 3 becomes 0 / 3.
    const Case cases[] = {
        {0, 0, true, 0.0f},    // met, yet the rate divides 0 by 1
        {4, 3, false, 0.75f},
        {4, 9, true, 1.0f},
        {-5, 2, true, 1.0f},   // 2 clamped to 1, over 1
        {-5, 0, true, 0.0f},
        {3, -2, false, 0.0f},  // a negative counter gives 0
    };
    // One object serves all rows, so the results have to follow the current Times and not an
    // earlier one.
    auto condition = Times<LvCondition_TimesBattleWinStar3>(0);
    for (const auto& c : cases) {
        condition->Times = c.Times;
        data->Stats->WinStar3Times = c.Current;
        EXPECT_EQ(condition->TestCondition(&cache), c.Met) << c.Times << "/" << c.Current;
        EXPECT_EQ(condition->GetRate(&cache), c.Rate) << c.Times << "/" << c.Current;
    }
}

TEST_F(Conditions, CountedKindsCountNothingBeforeThePlayerRecord) {
    auto condition = Times<LvCondition_TimesHotpotCook>(2);
    data->Stats = nullptr;
    EXPECT_EQ(condition->GetNumCurrent(&cache), 0);
    EXPECT_FALSE(condition->TestCondition(&cache));
    GameDataCache empty;  // no record yet
    EXPECT_EQ(condition->GetNumCurrent(&empty), 0);
    EXPECT_EQ(condition->GetRate(&empty), 0.0f);
    // Even without a cache the counted kinds answer 0 instead of throwing.
    EXPECT_EQ(condition->GetNumCurrent(nullptr), 0);
    EXPECT_EQ(LvCondition_CharacterLevel().GetNumCurrent(&empty), 0);
    EXPECT_EQ(LvCondition_PetsMaxLevel().GetNumCurrent(&empty), 0);
    // The rank level needs the record and a battle configuration, and says so.
    try {
        // This cache has neither a record nor a configuration to work with, and the message names
        // the record, so the record is checked first.
        LvCondition_RankLevel().GetNumCurrent(&empty);
        FAIL();
    } catch (const NullReferenceException& e) {
        EXPECT_EQ(e.Message(), "data is null");
    }
    try {
        // Here the record exists and no battle configuration has been stored, which leads to the
        // second message.
        LvCondition_RankLevel().GetNumCurrent(&cache);
        FAIL();
    } catch (const NullReferenceException& e) {
        EXPECT_EQ(e.Message(), "BattleConfig.Default is null");
    }
}

TEST_F(Conditions, PlayerRecordKinds) {
    data->CharacterLevel = 12;
    data->BattleRank = 1500;
    LvCondition_CharacterLevel level;
    level.Level = 12;
    // Reaching the level exactly is enough.
    EXPECT_TRUE(level.TestCondition(&cache));
    LvCondition_RankValue rank;
    rank.Rank = 1600;
    EXPECT_EQ(rank.GetNumCurrent(&cache), 1500);
    EXPECT_FALSE(rank.TestCondition(&cache));

    auto config = std::make_shared<BattleConfig>();
    // The bands are added out of order. Sorted by their lower limit they are 0, 1000 and 2000, so
    // a rank of 1500 falls into the second one and gives level 2.
    for (int32_t low : {2000, 0, 1000}) {
        auto band = std::make_shared<RankConfig>();
        band->Rank = low;
        config->RankConfigs.push_back(band);
    }
    config->CreateCache();
    // Without this entry the call below would throw, as the test before this one shows.
    Store({{"battle", {config}}});
    LvCondition_RankLevel rankLevel;
    rankLevel.Level = 2;
    EXPECT_EQ(rankLevel.GetNumCurrent(&cache), 2);  // 1500 lies in the band from 1000
    EXPECT_TRUE(rankLevel.TestCondition(&cache));

    LvCondition_SystemOpen system;
    system.System = GameSystemEnum::ShopCard;
    // A yes-or-no condition is expressed as a count with 1 required.
    EXPECT_EQ(system.GetNumRequired(&cache), 1);
    EXPECT_FALSE(system.TestCondition(&cache));
    // The wanted system is second in the list, so looking at the first entry alone would not find
    // it.
    data->OpenedGameSystem = {GameSystemEnum::GoldCat, GameSystemEnum::ShopCard};
    EXPECT_TRUE(system.TestCondition(&cache));

    LvCondition_Empty empty;
    EXPECT_TRUE(empty.TestCondition(&cache));
    EXPECT_EQ(empty.GetRate(&cache), 1.0f);
}

TEST_F(Conditions, PetKinds) {
    auto rare = std::make_shared<PetInfo>();
    rare->Rare = RareValue::Rare;
    auto epic = std::make_shared<PetInfo>();
    epic->Rare = RareValue::Epic;
    // A and C share one definition object, which is why two pets count as rare.
    Store({{"A", {rare}}, {"B", {epic}}, {"C", {rare}}});
    Own("A", 3);
    Own("B", 7);
    Own("C", 1);
    Own("ghost", 2);  // no definition: counted as owned, not by rarity

    LvCondition_PetObtain obtain;
    obtain.Pet = String("B");
    EXPECT_TRUE(obtain.TestCondition(&cache));
    // An empty key matches no pet and resolves to no definition.
    obtain.Pet = String("");
    EXPECT_FALSE(obtain.TestCondition(&cache));
    EXPECT_EQ(obtain.GetPetObject(), nullptr);
    obtain.Pet = String("B");
    EXPECT_EQ(obtain.GetPetObject(), epic);

    LvCondition_PetLevelReach reach;
    reach.Pet = String("B");
    reach.Level = 7;
    EXPECT_TRUE(reach.TestCondition(&cache));
    // The pet is not owned, so its level counts as 0, and with level 7 still required the rate is
    // 0.
    reach.Pet = String("nope");
    EXPECT_EQ(reach.GetNumCurrent(&cache), 0);
    EXPECT_EQ(reach.GetRate(&cache), 0.0f);
    EXPECT_FALSE(reach.TestCondition(&cache));

    // All four owned pets count, including the one without a definition. By rarity there are two
    // rare pets, one epic and no legendary.
    EXPECT_EQ(Times<LvCondition_PetsObtain>(4)->GetNumCurrent(&cache), 4);
    EXPECT_EQ(Times<LvCondition_PetsRareObtain>(1)->GetNumCurrent(&cache), 2);
    EXPECT_EQ(Times<LvCondition_PetsEpicObtain>(1)->GetNumCurrent(&cache), 1);
    EXPECT_EQ(Times<LvCondition_PetsLegendObtain>(1)->GetNumCurrent(&cache), 0);
    // The highest of the levels 3, 7, 1 and 2.
    EXPECT_EQ(Times<LvCondition_PetsMaxLevel>(1)->GetNumCurrent(&cache), 7);
}

TEST_F(Conditions, PetsEquipCountsEveryListedEntry) {
    auto deckA = std::make_shared<PlayerCardDeck>();
    auto deckB = std::make_shared<PlayerCardDeck>();
    deckB->Cards = {String("A"), String(), String("C")};
    data->CardDecks = {deckA, deckB};
    // Selects the second deck. The first one is empty, so a count above 0 shows that the right
    // deck was read.
    data->SelectedAttackCardDeck = CardDeckTypes::AttackB;
    LvCondition_PetsEquip equip;
    // A is listed twice and counts twice, while B is not in the deck: 2 of 3.
    equip.Pets = {String("A"), String("A"), String("B")};
    EXPECT_EQ(equip.GetNumRequired(&cache), 3);
    EXPECT_EQ(equip.GetNumCurrent(&cache), 2);
    EXPECT_FALSE(equip.TestCondition(&cache));
    equip.Pets = {String(""), String()};  // empty keys never count, not even against a null slot
    EXPECT_EQ(equip.GetNumCurrent(&cache), 0);
    equip.Pets.clear();
    EXPECT_TRUE(equip.TestCondition(&cache));
    // Nothing is required, so the condition is met, yet the rate is 0 divided by 1, as in the
    // table of edge cases.
    EXPECT_EQ(equip.GetRate(&cache), 0.0f);
    // A selected deck that does not exist holds nothing.
    data->SelectedAttackCardDeck = CardDeckTypes::AttackE;
    // A is in the second deck, so the 0 comes from the missing selected deck and not from the pet.
    equip.Pets = {String("A")};
    EXPECT_EQ(equip.GetNumCurrent(&cache), 0);
}

TEST_F(Conditions, TextsComeFromTheRecordOfTheKind) {
    // The key joins a fixed prefix and the class name of the condition, so each kind has its own
    // record.
    Text("Model.ktype|LvCondition_TimesBattleWin", "Win {0} battles", "Win battles");
    Text("Model.ktype|LvCondition_TimesBattle", "Fight {0} times {oops}", nullptr);
    auto wins = Times<LvCondition_TimesBattleWin>(5);
    EXPECT_EQ(wins->GetTextDescription(String("5")), "Win 5 battles");
    EXPECT_EQ(wins->GetTextBrief(), "Win battles");
    auto fights = Times<LvCondition_TimesBattle>(5);
    // A bad placeholder in data stays as written; nothing throws.
    std::string text;
    // The assignment sits inside the macro so that the text can be examined afterwards.
    EXPECT_NO_THROW(text = fights->GetTextDescription(String("2")));
    EXPECT_NE(text.find("{oops}"), std::string::npos) << text;
    EXPECT_EQ(fights->GetTextBrief(), "");
    auto cooks = Times<LvCondition_TimesHotpotCook>(1);
    // No record was stored for this kind, so both texts are empty.
    EXPECT_EQ(cooks->GetTextDescription(String("1")), "");
    EXPECT_EQ(cooks->GetTextBrief(), "");
}

TEST_F(Conditions, DescriptionsWithPetsAndSystems) {
    Text("Model.ktype|LvCondition_PetObtain", "Get {1} ({0})", nullptr);
    Text("Model.ktype|LvCondition_PetLevelReach", "{1} to {2} ({0})", nullptr);
    Text("Model.ktype|LvCondition_SystemOpen", "Open {0}", nullptr);
    LvCondition_PetObtain obtain;
    // {0} takes the number passed in and {1} the pet's text. No pet is set here, so nothing
    // follows the "miss-text:" marker.
    EXPECT_EQ(obtain.GetTextDescription(String("1")), "Get miss-text: (1)");
    LvCondition_PetLevelReach reach;
    reach.Pet = String("dog");
    reach.Level = 4;
    // {2} takes the level. The pet has no text, so its key stands after the marker.
    EXPECT_EQ(reach.GetTextDescription(String("x")), "miss-text:dog to 4 (x)");

    LvCondition_SystemOpen system;
    system.System = GameSystemEnum::PetStrengthen;
    // The placeholder takes the name of the system, not the argument. Without a text record the
    // member's own name is used.
    EXPECT_EQ(system.GetTextDescription(String("ignored")), "Open PetStrengthen");
    auto member = std::make_shared<ClientTextInfo>();
    member->Text = String("Strengthening");
    Store({{"Model.ktype|GameSystemEnum.PetStrengthen", {member}}});
    // The same object now finds the new record, so the text is looked up on each call.
    EXPECT_EQ(system.GetTextDescription(String("ignored")), "Open Strengthening");
}

TEST_F(Conditions, KindsTravelWithTheirOwnKeyAndDifferByKind) {
    auto grab = Times<LvCondition_TimesHotpotGrab>(2);
    auto obtain = Times<LvCondition_TimesHotpotObtain>(2);
    // Both have Times 2, so the kind alone makes them unequal; the next check compares two
    // separate objects of one kind.
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(grab), Value(obtain)));
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(grab), Value(Times<LvCondition_TimesHotpotGrab>(2))));
    // The type key is written along with the fields, which is how the reader knows what kind to
    // create.
    EXPECT_NE(JsonOf(Value(grab)).find("Model.ktype|LvCondition_TimesHotpotGrab"), std::string::npos);
    auto back = RoundTrip(Value(obtain), Encoding::Bson).ObjectAs<LvCondition_TimesHotpotObtain>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Times, 2);
    EXPECT_STREQ(LvCondition_TimesBattleWinStar3Fields::Times, "Times");
    EXPECT_STREQ(LvCondition_PetLevelReachFields::Level, "Level");
    // This kind is checked by its type alone, so the result shows that the type survives the
    // binary form.
    auto empty = RoundTrip(Value(std::make_shared<LvCondition_Empty>()), Encoding::Binary);
    EXPECT_TRUE(empty.ObjectAs<LvCondition_Empty>());
    auto equip = std::make_shared<LvCondition_PetsEquip>();
    // The null entry has to survive the JSON round trip as well, or the comparison at the end
    // would fail.
    equip->Pets = {String("a"), String()};
    auto equipBack = RoundTrip(Value(equip), Encoding::Json).ObjectAs<LvCondition_PetsEquip>();
    ASSERT_TRUE(equipBack);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(equip), Value(equipBack)));
}

TEST_F(Conditions, TextRecordLookUpsByTypeAndEnumMember) {
    auto text = std::make_shared<ClientTextInfo>();
    Store({{"Model.ktype|LvCondition_PetObtain", {text}}, {"Model.ktype|GameSystemEnum.RingCat", {text}},
           {"Model.ktype|GameSystemEnum.42", {text}}});
    EXPECT_EQ(ClientTextInfo::GetTextInfoByType(&LvCondition_PetObtain::StaticClass()), text);
    EXPECT_EQ(ClientTextInfo::GetTextInfoByType(&LevelCondition::StaticClass()), nullptr);
    EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(GameSystemEnum::RingCat), text);
    // A value without a named member is looked up by its number, here under "GameSystemEnum.42".
    EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(static_cast<GameSystemEnum>(42)), text);
    EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(Value()), nullptr);
    // A member without a record gives null; the fallback to the member's name is not part of this
    // look-up.
    EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(GameSystemEnum::GoldCat), nullptr);
}
