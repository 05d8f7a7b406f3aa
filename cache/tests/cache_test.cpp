/*
 * Checks GameDataCache, which takes a player's GameData record, repairs and indexes it, and then
 * applies rules and server pushes to it. The cache edits the caller's record in place, so the
 * tests build a damaged record by hand, pass it to SetData or the constructor, and compare that
 * same object's lists afterwards. Reports are observed through typed events and through the hooks
 * overridden in RecordingCache, which lets a test assert both content and order; listeners must be
 * attached before SetData to hear the login events. Configuration defaults and the clock are
 * process-wide, so the base fixtures install them in SetUp and restore them in TearDown. The
 * closing tests run over a sample data file and a DezTree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cache/GameDataCache.h"
#include "framework/core/base/Clock.h"
#include "framework/core/data/DataExtensions.h"
#include "framework/reactive/DezTree.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/ShopConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/ConfigProvider.h"
#include "model/quest/QuestInfo.h"
#include "model/registry/Model.h"
#include "model/registry/VarnikException.h"
#include "model/tests/ModelTestSupport.h"

using namespace Varnik::Model;
using namespace VarnikModelTest;
using Tessil::DateTime;
using Tessil::String;
using Tessil::TimeSpan;
namespace Proto = Varnik::Protocol;
namespace QM = Varnik::QuestModel;

namespace {

// Records every change record the hooks see, by class name, in order.
class RecordingCache : public GameDataCache {
public:
    // Holds class names of notify records, plus entries such as "QuestAdded:q1:init" for quests.
    // Quest entries have no partner in Notifies, so position i means the same report in both lists
    // only if no quest was added since both were cleared.
    std::vector<std::string> Seen;
    std::vector<std::shared_ptr<Tessil::Object>> Notifies;

protected:
    // The base hook is not called. The typed events still arrive at listeners attached to a
    // RecordingCache, so tests can use both channels on one object.
    void OnNotify(const std::shared_ptr<Tessil::Object>& notify) override {
        Seen.push_back(notify->GetClass().Name());
        Notifies.push_back(notify);
    }
    // The entry is written before forwarding, and the base call must stay: tests attach QuestAdded
    // listeners to a RecordingCache and expect them to fire as well as the entry in Seen.
    void OnQuestAdded(const std::shared_ptr<PlayerQuest>& quest, bool isInit) override {
        Seen.push_back("QuestAdded:" + quest->Quest.str() + (isInit ? ":init" : ""));
        GameDataCache::OnQuestAdded(quest, isInit);
    }
};

// A nullptr in the list becomes a default-constructed String, which is how the expected decks
// spell an empty position. It differs from String(""), which a test below writes separately to
// show that a deck treats both as empty.
std::vector<String> Keys(std::initializer_list<const char*> keys) {
    std::vector<String> list;
    for (const char* k : keys) list.push_back(k ? String(k) : String());
    return list;
}

// Supplies a level 1 player record and a configuration small enough to work out by hand. Tests
// change game, player or data after SetUp and then load or rebuild, so the starting values here
// are part of many expected results.
class Cache : public ModelTest {
protected:
    // The base set-up runs first and the base tear-down last, so what this fixture stores lives
    // entirely inside the base fixture's lifetime.
    void SetUp() override {
        ModelTest::SetUp();
        // The time stands still until a test advances it, which allows exact comparisons such as a
        // cool-down finish time equal to UtcNow().
        clock = std::make_shared<Tessil::ManualClock>(DateTime(2024, 5, 1, 8, 0, 0, 0, Tessil::DateTimeKind::Utc));
        Tessil::Clock::SetForTests(clock);
        game = std::make_shared<TazenGameConfig>();
        game->Lv0BranchStick = String("branch");
        // These settings hold keys of curves, not the curves themselves. The key is followed at
        // each rebuild: a test below points this one at "missing" and the next rebuild no longer
        // trims the hotpot slots.
        game->HotpotSlotOpenLevels = String("hotLv");
        game->CookingSlotOpenLevels = String("cookLv");
        game->OpenEquipPetSlotLevel = String("slotLv");
        game->OpenEquipPetSlotPrices = String("slotPrice");
        game->CardLevelUpNormal = String("lvNormal");
        game->TimerChestHours = 4;
        game->EnableTutorial = true;
        TazenGameConfig::Default(game);
        player = std::make_shared<PlayerConfig>();
        player->MaxCardCeckCount = 5;
        // Potion and Spell are absent, and tests depend on it: a Potion deck falls back to Neutral
        // on rebuild although the player has unlocked Potion. Adding either one here would change
        // those results.
        player->CardDeckProfessions = {CardProfession::Neutral, CardProfession::Warrior, CardProfession::Energy};
        player->CurrencyBankingMax = 100;
        PlayerConfig::Default(player);
        // The number of entries is the largest slot count kept: three hotpot slots here and two
        // cooking slots on the next line.
        Curve("hotLv", {1, 2, 3});
        Curve("cookLv", {1, 2});
        // Entry i is the character level needed to open pet slot i + 1. At level 1 the four zeros
        // open slots 1 to 4, while slots 5 and 6 wait for level 5.
        Curve("slotLv", {0, 0, 0, 0, 5, 5});
        // Prices line up with the levels above by position. Zero lets a slot open by itself; a
        // price of 100 at position 4 keeps the fifth slot shut even when the level is reached.
        Curve("slotPrice", {0, 0, 0, 0, 0, 0});
        // Pet() names this curve as its score rate, so one equipped, unstrengthened pet adds 0.25
        // to the base rate of 1.
        Curve("score", {0.25f});
        Store({{"lvNormal", {std::make_shared<CardLevelUpInfo>()}}});
        data = std::make_shared<GameData>();
        data->CharacterLevel = 1;
    }
    // The defaults and the test clock are shared by the whole process. Left in place, they would
    // carry this fixture's small curves and frozen time into whichever test runs next.
    void TearDown() override {
        TazenGameConfig::Default(nullptr);
        PlayerConfig::Default(nullptr);
        Tessil::Clock::ResetForTests();
        ModelTest::TearDown();
    }

    // Storing under a key already in use replaces the former curve, and the cache sees the new one
    // at its next lookup. The slot price test relies on this to set a price and take it away again
    // without a new login.
    static void Curve(const char* key, std::vector<float> values) {
        auto curve = std::make_shared<ValueLevelUpInfo>();
        curve->LevelUps = std::move(values);
        Store({{key, {curve}}});
    }
    // Writes a pet definition, not an owned pet. Version 3 is there to be recognised: rebuild and
    // push copy it onto the player's pets. Calling it again with the same key replaces the
    // definition, as the auto-equip test does to lock "B" until level 9.
    static std::shared_ptr<PetInfo> Pet(const char* key, int32_t unlockLevel = 0, bool enabled = true) {
        auto info = std::make_shared<PetInfo>();
        info->Enabled = enabled;
        info->Version = 3;
        info->UnlockCharacterLevel = unlockLevel;
        info->ScoreRate = String("score");
        Store({{key, {info}}});
        return info;
    }
    // Makes an owned pet for the record. It needs no definition to exist, which is how tests
    // produce a "ghost" that the rebuild must drop. Version is left unset so that a later 3 shows
    // the definition's value was taken over.
    static std::shared_ptr<PlayerPetItem> Owned(const char* key, int32_t strengthen = 0) {
        auto pet = std::make_shared<PlayerPetItem>();
        pet->Pet = String(key);
        pet->Level = 1;
        pet->Strengthen = strengthen;
        return pet;
    }
    // The card list may be shorter than six, even empty; the rebuild pads it to six positions.
    static std::shared_ptr<PlayerCardDeck> Deck(std::vector<String> cards, CardProfession p = CardProfession::Neutral) {
        auto deck = std::make_shared<PlayerCardDeck>();
        deck->Cards = std::move(cards);
        deck->Profession = p;
        return deck;
    }
    // An empty site leaves the quest in the record and findable by key, but out of the index by
    // site.
    static void Quest(const char* key, const char* site) {
        auto info = std::make_shared<QM::QuestInfo>();
        info->OwnerSite = String(site);
        Store({{key, {info}}});
    }
    static std::shared_ptr<QM::PlayerQuest> QuestState(const char* key) {
        auto q = std::make_shared<QM::PlayerQuest>();
        q->Quest = String(key);
        return q;
    }
    // One key can hold several records. With a tutorial given, a MainLevelInfo is filed beside the
    // LevelBasicInfo under the same key; without it the level has only its basic part.
    static void Level(const char* key, LevelTypes type, const char* tutorial = nullptr, const char* series = nullptr) {
        auto info = std::make_shared<LevelBasicInfo>();
        info->LevelType = type;
        if (series) info->Series = String(series);
        std::vector<std::shared_ptr<Tessil::Object>> records{info};
        if (tutorial) {
            auto main = std::make_shared<MainLevelInfo>();
            main->Tutorial = String(tutorial);
            records.push_back(main);
        }
        Store({{key, records}});
    }
    static std::shared_ptr<DailyTaskSlotItem> Slot(const char* key, int32_t value = 0) {
        auto slot = std::make_shared<DailyTaskSlotItem>();
        slot->DailyTask = key ? String(key) : String();
        slot->Value = value;
        return slot;
    }
    // The condition type ties the task to the event named by ClearLevelKey; MaxValue is where its
    // progress stops and where it counts as ready for a reward.
    static void DailyTask(const char* key, int32_t maxValue) {
        auto info = std::make_shared<DailyTaskInfo>();
        info->Type = std::make_shared<DTCondition_ClearLevel>();
        info->MaxValue = maxValue;
        Store({{key, {info}}});
    }
    static std::shared_ptr<PlayerLevelItem> LevelItem(const char* key, LevelPlayState state = LevelPlayState::New) {
        auto item = std::make_shared<PlayerLevelItem>();
        item->Level = String(key);
        item->State = state;
        return item;
    }

    std::shared_ptr<Tessil::ManualClock> clock;
    // The same objects are installed as the process-wide defaults, so writing through these
    // pointers changes what the cache reads, without installing them again.
    std::shared_ptr<TazenGameConfig> game;
    std::shared_ptr<PlayerConfig> player;
    std::shared_ptr<GameData> data;
};

// The event name that DTCondition_ClearLevel tasks are registered under. Tests pass it to
// HandleDailyTaskEvent to advance them, and to GetTasks to see what is registered.
const char* ClearLevelKey = "ServerTriggers/GameServerFunction.ktype|LevelCleared";

}  // namespace

// ---- the record, rebuild and repair ----

TEST_F(Cache, SetDataRefusesNullAndKeepsTheRecord) {
    GameDataCache cache(data);
    try {
        // The refusal has to come before the cache touches its state: after the throw, the old
        // record must still be in place.
        cache.SetData(nullptr);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "");
    }
    EXPECT_EQ(cache.Data(), data);
    // A cache may exist without a record. Data() is then null, and a level test below shows that
    // at least IsMainLevelCleared still answers on such a cache.
    EXPECT_EQ(GameDataCache().Data(), nullptr);
}

TEST_F(Cache, RebuildFillsTheAbsentParts) {
    // These parts are cleared by hand because the test is about a record that arrives without
    // them. The constructor then runs the full rebuild and creates them in the caller's record, so
    // the checks read data and not the cache.
    data->CharacterAbility = nullptr;
    data->ProtectionCat = nullptr;
    data->Stats = nullptr;
    data->ShipPosition = nullptr;
    GameDataCache cache(data);
    ASSERT_NE(data->CharacterAbility, nullptr);
    EXPECT_FALSE(data->CharacterAbility->Enabled);
    EXPECT_EQ(data->CharacterAbility->BaseStick, "branch");
    EXPECT_TRUE(data->CharacterAbility->Professions.empty());
    ASSERT_NE(data->ProtectionCat, nullptr);
    EXPECT_EQ(data->ProtectionCat->ProtectionLevel, 1);
    // A finish time equal to the current time means a newly created cat starts with no cool-down
    // left to wait for.
    EXPECT_EQ(data->ProtectionCat->CoolDownFinishTime, clock->UtcNow());
    ASSERT_NE(data->Stats, nullptr);
    ASSERT_NE(data->ShipPosition, nullptr);
    EXPECT_EQ(data->ShipPosition->Type, QM::ShipPositionTypes::Homeland);
}

TEST_F(Cache, SlotListsAreTrimmedToTheirCurvesOnly) {
    // Four slots against a curve of three must lose one; the two cooking slots below exactly match
    // their curve and must lose none.
    for (int i = 0; i < 4; ++i) data->HotpotSlots.push_back(std::make_shared<HotpotSlotItem>());
    data->CookingSlots = {std::make_shared<CookingSlotItem>(), std::make_shared<CookingSlotItem>()};
    auto third = data->HotpotSlots[2];
    GameDataCache cache(data);
    EXPECT_EQ(data->HotpotSlots.size(), 3u);
    // Pointer equality shows that trimming cuts from the end and keeps the surviving slot objects,
    // not fresh replacements at the same positions.
    EXPECT_EQ(data->HotpotSlots[2], third);
    EXPECT_EQ(data->CookingSlots.size(), 2u);
    // Without a curve nothing is trimmed.
    game->HotpotSlotOpenLevels = String("missing");
    // Three kept slots plus three new ones give six. With no curve to bound them, all six must
    // survive: a missing curve means no limit, not a limit of zero, which would wipe the player's
    // slots.
    for (int i = 0; i < 3; ++i) data->HotpotSlots.push_back(std::make_shared<HotpotSlotItem>());
    cache.RebuildGameDataCache();
    EXPECT_EQ(data->HotpotSlots.size(), 6u);
}

TEST_F(Cache, PetIndexHoldsExactlyTheUsablePetsOfTheRecord) {
    Pet("A");
    Pet("off", 0, false);
    auto first = Owned("A");
    auto later = Owned("A");
    // Of the six entries, "ghost" has no definition, one is null, "off" is disabled and the last
    // gets a null key on the next line. That leaves the two "A" entries, which both stay in the
    // list in their old order.
    data->Pets = {first, Owned("ghost"), nullptr, later, Owned("off"), Owned(nullptr)};
    data->Pets.back()->Pet = String();
    GameDataCache cache(data);
    ASSERT_EQ(data->Pets.size(), 2u);
    EXPECT_EQ(data->Pets[0], first);
    EXPECT_EQ(data->Pets[1], later);
    EXPECT_EQ(cache.GetPetItem(String("A")), later);  // the same object, the later record
    EXPECT_EQ(first->Version, 3);
    EXPECT_EQ(cache.GetPetItem(String("ghost")), nullptr);
    EXPECT_EQ(cache.GetPetItem(String("off")), nullptr);
    // A null key is answered with null here, whereas GetCustomData throws for one. Callers can
    // pass an unset pet key without checking it first.
    EXPECT_EQ(cache.GetPetItem(String()), nullptr);
}

TEST_F(Cache, QuestsWithoutDefinitionAreDroppedSilently) {
    Quest("q1", "S");
    Quest("q2", "");
    auto q1 = QuestState("q1");
    auto q2 = QuestState("q2");
    // The unknown quests "x" and "y" and the null entry sit between and after the good ones, so
    // the check on the remaining list also proves that q1 and q2 keep their order.
    data->Quests = {q1, QuestState("x"), nullptr, q2, QuestState("y")};
    RecordingCache cache;
    std::vector<std::pair<std::string, bool>> added;
    // The listener has to be in place before SetData, which is why the cache is built without a
    // record. Passing data to the constructor would run the rebuild, and its quest events, before
    // anyone could listen.
    cache.QuestAdded.AddListener([&](std::shared_ptr<QM::PlayerQuest> q, bool init) { added.emplace_back(q->Quest.str(), init); });
    cache.SetData(data);
    EXPECT_EQ(data->Quests, (std::vector<std::shared_ptr<QM::PlayerQuest>>{q1, q2}));
    EXPECT_EQ(added, (std::vector<std::pair<std::string, bool>>{{"q1", true}, {"q2", true}}));
    EXPECT_EQ(cache.GetQuest(String("q2")), q2);
    EXPECT_EQ(cache.GetQuestsBySite(String("S")), (std::vector<std::shared_ptr<QM::PlayerQuest>>{q1}));
    // q2 has an empty site and must not be listed under the empty key; otherwise quests that
    // belong nowhere would appear as a site of their own.
    EXPECT_TRUE(cache.GetQuestsBySite(String("")).empty());
}

TEST_F(Cache, MissingDecksAreSeededAndFilledFromTheFirst) {
    // The record has no decks, only these lists. The first seeds deck 0 with a and b, which is
    // then copied to the other four, so c from the second list does not survive. Neither key has a
    // definition or an owner: seeding does not check the cards against the player's pets.
    data->EquipedPets = Keys({"a", "b"});
    data->EquipedPetsB = Keys({"c"});
    GameDataCache cache(data);
    ASSERT_EQ(data->CardDecks.size(), 5u);
    for (const auto& deck : data->CardDecks) EXPECT_EQ(deck->Cards, Keys({"a", "b", nullptr, nullptr, nullptr, nullptr}));
    // Different buffers mean a later change to deck 1 cannot show up in deck 0. Sharing would
    // break EquipPetAt, which edits one deck at a time.
    EXPECT_NE(data->CardDecks[1]->Cards.data(), data->CardDecks[0]->Cards.data());  // copies, not shared rows
}

TEST_F(Cache, AnEmptyFirstDeckReplacesNoDeck) {
    // With no cards in deck 0 there is nothing to copy, so deck 1 keeps c from its own list.
    // Copying anyway would erase the only cards the player has.
    data->EquipedPetsB = Keys({"c"});
    GameDataCache cache(data);
    ASSERT_EQ(data->CardDecks.size(), 5u);
    EXPECT_EQ(data->CardDecks[0]->Cards, Keys({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}));
    EXPECT_EQ(data->CardDecks[1]->Cards, Keys({"c", nullptr, nullptr, nullptr, nullptr, nullptr}));
    EXPECT_EQ(data->CardDecks[4]->Cards, Keys({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}));
}

TEST_F(Cache, DeckCountFollowsTheConfigurationAndNeverFallsBelowOne) {
    // Seven decks against a maximum of five: the last two go, and the fifth stays the same object,
    // padded from one card to six positions.
    for (int i = 0; i < 7; ++i) data->CardDecks.push_back(Deck(Keys({"p"})));
    auto fifth = data->CardDecks[4];
    GameDataCache cache(data);
    ASSERT_EQ(data->CardDecks.size(), 5u);
    EXPECT_EQ(data->CardDecks[4], fifth);
    EXPECT_EQ(fifth->Cards.size(), 6u);
    // Zero and negative maximums both end at one deck, so code that reads the first deck still
    // finds one after a bad configuration value.
    for (int32_t n : {0, -3}) {
        player->MaxCardCeckCount = n;
        cache.RebuildGameDataCache();
        EXPECT_EQ(data->CardDecks.size(), 1u) << n;
    }
    // A null entry counts as a position to repair: it is replaced by a new, padded deck rather
    // than removed. The maximum is still -3 from the loop, so one deck is expected.
    data->CardDecks = {nullptr};
    cache.RebuildGameDataCache();
    ASSERT_NE(data->CardDecks[0], nullptr);
    EXPECT_EQ(data->CardDecks[0]->Cards.size(), 6u);
}

TEST_F(Cache, DeckProfessionsMustBeAllowedAndUnlocked) {
    struct Case {
        CardProfession Profession;
        std::vector<CardProfession> Unlocked;
        CardProfession Expected;
    };
    // A deck keeps its profession if the configuration allows it and the player has unlocked it.
    // The second case is allowed but locked, the third unlocked but not allowed; each alone is
    // enough to fall back to Neutral.
    const Case cases[] = {
        {CardProfession::Warrior, {CardProfession::Warrior}, CardProfession::Warrior},
        {CardProfession::Warrior, {}, CardProfession::Neutral},
        {CardProfession::Potion, {CardProfession::Potion}, CardProfession::Neutral},
    };
    for (const auto& c : cases) {
        // A new record per case is needed because the rebuild writes Neutral into the decks, which
        // would spoil the input of the next case.
        auto record = std::make_shared<GameData>();
        record->CharacterAbility = std::make_shared<CharacterAbilityInfo>();
        record->CharacterAbility->Professions = c.Unlocked;
        record->CardDecks = {Deck({}, c.Profession), Deck({}, c.Profession)};
        GameDataCache cache(record);
        EXPECT_EQ(record->CardDecks[0]->Profession, c.Expected) << static_cast<int>(c.Profession);
        EXPECT_EQ(record->CardDecks[1]->Profession, c.Expected);
    }
}

TEST_F(Cache, DailySlotsKeepTheFirstOfEachKey) {
    DailyTask("A", 3);
    DailyTask("B", 3);
    auto a = Slot("A");
    auto a2 = Slot("A");
    auto b = Slot("B");
    // The five entries reduce to a and b: the null, the repeated "A" and the slot with an empty
    // key are removed, and the first "A" wins. Pets work the other way round, where both entries
    // stay and the later one is found by key.
    data->DailyTaskSlots = {a, nullptr, a2, Slot(""), b};
    GameDataCache cache(data);
    EXPECT_EQ(data->DailyTaskSlots, (std::vector<std::shared_ptr<DailyTaskSlotItem>>{a, b}));
    // The dropped repeat was registered before the clean-up.
    EXPECT_EQ(cache.DailyTasks().GetTasks(String(ClearLevelKey)),
              (std::vector<std::shared_ptr<DailyTaskSlotItem>>{a, a2, b}));
}

TEST_F(Cache, ProfessionsAppendTheirMissingAbilities) {
    const auto energy = CharacterAbilityInfo::GetProfessionAbilities(CardProfession::Energy);
    ASSERT_FALSE(energy.empty());
    // The last ability is chosen so that order matters. If the profession granted [p, q, x], the
    // result must be [x, p, q]: the held one keeps its place and the missing ones follow in the
    // profession's order.
    const auto x = energy.back();  // already held: not appended again
    data->CharacterAbility = std::make_shared<CharacterAbilityInfo>();
    data->CharacterAbility->Professions = {CardProfession::Cooking, CardProfession::Energy};
    data->CharacterAbility->Abilities = {x};
    GameDataCache cache(data);
    std::vector<CharacterAbilities> expected{x};
    for (auto a : energy)
        if (a != x) expected.push_back(a);
    EXPECT_EQ(data->CharacterAbility->Abilities, expected);
}

TEST_F(Cache, LevelListAndBattleNoticesComeFromTheLoginResult) {
    GameDataCache cache(data);
    auto l1 = LevelItem("L1");
    auto l2 = LevelItem("L2");
    // The level list is handed over separately from SetData. The second "L1" and the null are
    // dropped, and the first "L1" stays the one found by key.
    cache.RebuildLevelCache({l1, l2, LevelItem("L1"), nullptr});
    EXPECT_EQ(cache.GetMainLevelItems(), (std::vector<std::shared_ptr<PlayerLevelItem>>{l1, l2}));
    EXPECT_EQ(cache.GetMainLevel(String("L1")), l1);
    // A null list means nothing was sent, so the two known levels remain. Treating it as an empty
    // list would make the player's progress vanish.
    cache.RebuildLevelCache(nullptr);
    EXPECT_EQ(cache.MainLevelCount(), 2);

    auto n = std::make_shared<BattleNotifyItem>();
    // Notices are not reduced by identity: the same object passed twice is kept twice, unlike
    // repeated levels.
    cache.RebuildBattleNotifyItems({n, n});
    EXPECT_EQ(cache.BattleNotifyItemList().size(), 2u);
    cache.RebuildBattleNotifyItems(nullptr);
    EXPECT_EQ(cache.BattleNotifyItemList().size(), 2u);
}

TEST_F(Cache, ASecondRecordLeavesNothingOfTheFirstInTheIndexes) {
    auto item = std::make_shared<KeyValueItem>();
    item->Key = String("k");
    item->Value = String("v");
    auto reward = std::make_shared<PlayerStoryRewardItem>();
    reward->Reward = String("r");
    data->CustomDatas = {item};
    data->StoryRewards = {reward};
    // The record stores the disabled triggers, so a key that is not listed counts as enabled. This
    // is why the lookup of "t" turns from false to true once the second record is loaded.
    data->DisabledClientGlobalTriggers = Keys({"t"});
    GameDataCache cache(data);
    EXPECT_EQ(cache.GetCustomData(String("k")), "v");
    EXPECT_EQ(cache.GetStoryRewardChest(String("r")), reward);
    EXPECT_FALSE(cache.GetClientGlobalTriggerEnabled(String("t")));

    // The second record is empty, so whatever the lookups still found would have to come from an
    // index that was not cleared. An index left over here would show one player's data to the
    // next.
    cache.SetData(std::make_shared<GameData>());
    EXPECT_TRUE(cache.GetCustomData(String("k")).IsNull());
    EXPECT_EQ(cache.GetStoryRewardChest(String("r")), nullptr);
    EXPECT_TRUE(cache.GetClientGlobalTriggerEnabled(String("t")));
}

TEST_F(Cache, SetDataRaisesItsEventsInStepOrder) {
    Quest("q1", "S");
    Pet("A");
    data->Quests = {QuestState("q1")};
    data->Pets = {Owned("A")};
    RecordingCache cache;
    cache.SetData(data);
    // Guards the fixed positions read below; a shorter list would make them read past its end.
    ASSERT_GE(cache.Seen.size(), 3u);
    EXPECT_EQ(cache.Seen[0], "QuestAdded:q1:init");
    EXPECT_EQ(cache.Seen[1], "EquipPetOpenSlotNotify");
    auto firstEquip = std::find(cache.Seen.begin(), cache.Seen.end(), "PetEquipNotify");
    ASSERT_NE(firstEquip, cache.Seen.end());
    // Apart from the quest at the front, only slot openings may precede the first equip. A pet can
    // be placed only in an open slot, so the opening has to be reported first.
    EXPECT_TRUE(std::all_of(cache.Seen.begin() + 1, firstEquip,
                            [](const std::string& s) { return s == "EquipPetOpenSlotNotify"; }));
    EXPECT_EQ(data->EquipPetAttackSlots, 4);
    EXPECT_EQ(data->CardDecks[0]->Cards[0], "A");
    // The pet also stands in the second deck, which gets the first deck's cards.
    EXPECT_EQ(data->CardDecks[1]->Cards[0], "A");
}

// ---- pets and decks ----

namespace {

// Adds five enabled definitions without an unlock level. A pet is still usable in a test only if
// it is also passed to Load as owned.
class CachePets : public Cache {
protected:
    void SetUp() override {
        Cache::SetUp();
        Pet("A");
        Pet("B");
        Pet("C");
        Pet("D");
        Pet("E");
    }
    // A record whose decks hold the given first deck and four open slots.
    void Load(std::vector<String> firstDeck, std::vector<std::shared_ptr<PlayerPetItem>> pets) {
        data->Pets = std::move(pets);
        // The second deck starts empty and receives the first deck's cards during the load. Gaps
        // in the first deck are filled as well if owned pets are free, so a test that needs a gap
        // must write the cards again after Load.
        data->CardDecks = {Deck(std::move(firstDeck)), Deck({})};
        // Four slots are already open and the fifth needs level 5, so loading at level 1 opens no
        // further slot.
        data->EquipPetAttackSlots = 4;
        cache.SetData(data);
        // Removes the login's own reports, so that a test sees just what its calls caused.
        cache.Seen.clear();
    }
    RecordingCache cache;
};

}  // namespace

TEST_F(CachePets, FreeSlotsOpenOneByOneAndFillTheFirstTwoDecks) {
    Load(Keys({"A", "B", "C", "D"}), {Owned("A"), Owned("B"), Owned("C"), Owned("D"), Owned("E")});
    // Raising the level after the load leaves slots 5 and 6 due but still closed, so the call
    // below has both to open.
    data->CharacterLevel = 5;
    std::vector<int32_t> opened;
    cache.EquipPetOpenSlotUpdated.AddListener(
        [&](std::shared_ptr<Proto::EquipPetOpenSlotNotify> n) { opened.push_back(n->EquipPetSlots); });
    EXPECT_TRUE(cache.AutoOpenPetSlots(BattleSides::Attack));
    // The event carries the new total of open slots, once per slot, rather than a single report of
    // 6.
    EXPECT_EQ(opened, (std::vector<int32_t>{5, 6}));
    // E is the one owned pet not yet in the deck and takes the fifth position. The sixth slot
    // opens as well but stays empty because no pet is left for it.
    EXPECT_EQ(data->CardDecks[0]->Cards, Keys({"A", "B", "C", "D", "E", nullptr}));
    EXPECT_EQ(data->CardDecks[1]->Cards, Keys({"A", "B", "C", "D", "E", nullptr}));
    // With six slots open nothing remains to be done, and the result is false: it tells whether a
    // slot was opened.
    EXPECT_FALSE(cache.AutoOpenPetSlots(BattleSides::Attack));
}

TEST_F(CachePets, APricedSlotDoesNotOpenByItselfAndDefendKeepsTheCount) {
    Load(Keys({"A"}), {Owned("A"), Owned("B")});
    data->CharacterLevel = 5;
    // Position 4 belongs to the fifth slot. The level is sufficient at 5, so the price alone must
    // hold it back, with neither a changed count nor a report.
    Curve("slotPrice", {0, 0, 0, 0, 100, 0});
    EXPECT_FALSE(cache.AutoOpenPetSlots(BattleSides::Attack));
    EXPECT_EQ(data->EquipPetAttackSlots, 4);
    EXPECT_TRUE(cache.Seen.empty());

    Curve("slotPrice", {0, 0, 0, 0, 0, 0});
    // On the defend side the call still returns true and reports an opening, but the attack count
    // in the record must stay at 4.
    EXPECT_TRUE(cache.AutoOpenPetSlots(BattleSides::Defend, 5));
    EXPECT_EQ(data->EquipPetAttackSlots, 4);
    EXPECT_EQ(cache.Seen.front(), "EquipPetOpenSlotNotify");
}

TEST_F(CachePets, EquipPetAtPlacesSwapsAndRefuses) {
    Load(Keys({"A", "B", nullptr, "D"}), {Owned("A"), Owned("B"), Owned("C"), Owned("D")});
    // A reference to the deck's own list, so the comparisons below see each change made by the
    // cache.
    auto& cards = data->CardDecks[0]->Cards;
    cards = Keys({"A", "B", nullptr, "D", nullptr, nullptr});  // the rebuild had filled the gap
    std::vector<std::shared_ptr<Proto::PetEquipNotify>> equips;
    cache.PetEquiped.AddListener([&](std::shared_ptr<Proto::PetEquipNotify> n) { equips.push_back(n); });
    // Not in the deck, onto an occupied position: replaces.
    EXPECT_TRUE(cache.EquipPetAt(String("C"), CardDeckTypes::AttackA, 0));
    EXPECT_EQ(cards, Keys({"C", "B", nullptr, "D", nullptr, nullptr}));
    // In the deck, onto an occupied position: swaps.
    EXPECT_TRUE(cache.EquipPetAt(String("B"), CardDeckTypes::AttackA, 3));
    EXPECT_EQ(cards, Keys({"C", "D", nullptr, "B", nullptr, nullptr}));
    ASSERT_EQ(equips.size(), 2u);
    // A swap moves two pets but raises one event, which names the requested pet and its new
    // position. Listeners have to read the deck to learn where the other pet went.
    EXPECT_EQ(equips[1]->Key, "B");
    EXPECT_EQ(equips[1]->Index, 3);
    // In the deck, onto an empty position: refused, unchanged.
    try {
        cache.EquipPetAt(String("B"), CardDeckTypes::AttackA, 2);
        FAIL();
    } catch (const VarnikException& e) {
        EXPECT_STREQ(e.what(), "PetPositionInvalid");
    }
    // The exception must leave the deck as it was. Moving B to position 2 would have emptied
    // position 3, and a half-done move would lose the pet from the deck.
    EXPECT_EQ(cards, Keys({"C", "D", nullptr, "B", nullptr, nullptr}));
    // Its own position, index 6, index at the open-slot count, unknown pet.
    EXPECT_FALSE(cache.EquipPetAt(String("B"), CardDeckTypes::AttackA, 3));
    // Two limits apply to the index: 6 lies beyond the deck's positions 0 to 5, and 4 on the next
    // line lies in the deck but is the first closed slot when four are open. Both give false,
    // while the forbidden move to an empty position throws.
    EXPECT_FALSE(cache.EquipPetAt(String("A"), CardDeckTypes::AttackA, 6));
    EXPECT_FALSE(cache.EquipPetAt(String("A"), CardDeckTypes::AttackA, 4));
    EXPECT_FALSE(cache.EquipPetAt(String("Z"), CardDeckTypes::AttackA, 0));
    EXPECT_EQ(equips.size(), 2u);
    // CanEquipPetAt answers the same question without throwing or changing anything. A left the
    // deck earlier and may take the empty position 2; B is in the deck and may not, but may swap
    // with the pet at 0.
    EXPECT_TRUE(cache.CanEquipPetAt(String("A"), CardDeckTypes::AttackA, 2));
    EXPECT_FALSE(cache.CanEquipPetAt(String("B"), CardDeckTypes::AttackA, 2));
    EXPECT_TRUE(cache.CanEquipPetAt(String("B"), CardDeckTypes::AttackA, 0));
    // The server writes an empty position as empty text: as empty as none.
    cards[2] = String("");
    EXPECT_FALSE(cache.CanEquipPetAt(String("B"), CardDeckTypes::AttackA, 2));
    EXPECT_THROW(cache.EquipPetAt(String("B"), CardDeckTypes::AttackA, 2), VarnikException);
    // B is still at its old position, so the refusal also holds when the target is empty text and
    // not a null key.
    EXPECT_EQ(cards[3], "B");
}

TEST_F(CachePets, AutoEquipPassesOverLockedAndEquippedPets) {
    // This replaces the definition from SetUp. The character is level 1, so B is owned but locked
    // until level 9, and C, listed after it, must be taken instead.
    Pet("B", 9);
    Load(Keys({"A"}), {Owned("A"), Owned("B"), Owned("C")});
    // The load had already filled the free positions, so the gap is restored by hand for the call
    // under test.
    data->CardDecks[0]->Cards = Keys({"A", nullptr, nullptr, nullptr, nullptr, nullptr});
    EXPECT_TRUE(cache.AutoEquipPets(CardDeckTypes::AttackA));
    EXPECT_EQ(data->CardDecks[0]->Cards, Keys({"A", "C", nullptr, nullptr, nullptr, nullptr}));
    // The first free position beyond the open slots: nothing.
    data->CardDecks[0]->Cards = Keys({"A", "B", "C", "D", nullptr, nullptr});
    // Position 4 is the first free one, but with four open slots the last usable index is 3.
    // Nothing may be placed and the result is false.
    EXPECT_FALSE(cache.AutoEquipPets(CardDeckTypes::AttackA));
}

TEST_F(CachePets, ADeckThatDoesNotExistIsLeftAlone) {
    // Must be set before Load, because the number of decks is settled while the record is loaded.
    player->MaxCardCeckCount = 2;
    Load(Keys({"A"}), {Owned("A"), Owned("B")});
    EXPECT_EQ(cache.GetCardDeck(CardDeckTypes::AttackE), nullptr);
    // Each operation on the absent deck ends in false, null, an empty list or no effect, with no
    // exception. The final checks confirm that no call created the deck or reported a change.
    EXPECT_FALSE(cache.EquipPetAt(String("A"), CardDeckTypes::AttackE, 0));
    EXPECT_FALSE(cache.CanEquipPetAt(String("A"), CardDeckTypes::AttackE, 0));
    EXPECT_FALSE(cache.AutoEquipPets(CardDeckTypes::AttackE));
    EXPECT_FALSE(cache.IsPetEquiped(CardDeckTypes::AttackE, String("A")));
    EXPECT_TRUE(cache.GetSelectedPets(CardDeckTypes::AttackE).empty());
    cache.ChangeProfession(CardDeckTypes::AttackE, CardProfession::Warrior);
    cache.CopyCardDeck(CardDeckTypes::AttackA, CardDeckTypes::AttackE);
    // A value outside the named decks is treated like a deck that does not exist; it must not be
    // used as an index into the list.
    EXPECT_EQ(cache.GetCardDeck(static_cast<CardDeckTypes>(9)), nullptr);
    EXPECT_TRUE(cache.Seen.empty());
    EXPECT_EQ(data->CardDecks.size(), 2u);
}

TEST_F(CachePets, ScoresAndStrengthenTimes) {
    Load(Keys({"A"}), {Owned("A", 2)});
    data->CardDecks[0]->Cards = Keys({"A", nullptr, nullptr, nullptr, nullptr, nullptr});
    auto high = std::make_shared<PlayerHighScoreData>();
    high->ScoreBase = 1000;
    // The one equipped pet, unstrengthened, rates 0.25.
    data->Pets[0]->Strengthen = 0;
    // One pet at 0.25 on top of 1 gives 1.25, and a base score of 1000 then gives 1250.
    EXPECT_EQ(cache.GetScoreRate(BattleSides::Defend), 1.25f);
    EXPECT_EQ(cache.GetDefendScore(high), 1250);
    // A Score already present is returned as it stands, without applying the rate: 7 and not 1250.
    // The calculation is for entries whose Score has not been filled in.
    high->Score = 7;
    EXPECT_EQ(cache.GetDefendScore(high), 7);
    EXPECT_EQ(cache.GetDefendScore(nullptr), 0);
    data->Pets[0]->Strengthen = 2;
    // A has Strengthen 2 and is asked for with 3, so the result 2 comes from the pet itself. B is
    // not owned and adds nothing, although it is passed with 5.
    EXPECT_EQ(cache.CalPetStrengthenDefendTimes({{String("A"), 3}, {String("B"), 5}}), 2);
    const GameDataCache::PetList none;
    // Without pets, a rate yields 1 and a sum yields 0, the values that change nothing when
    // multiplied or added. The optional second list may be null or empty.
    EXPECT_EQ(GameDataCache::GetAbilityRateValue(AttackAbilities::AddGoldRate, none, nullptr), 1.0f);
    EXPECT_EQ(GameDataCache::GetAbilitySumValue(AttackAbilities::AddGoldRate, none, &none), 0.0f);
    EXPECT_EQ(GameDataCache::GetScoreRate(none), 1.0f);
    EXPECT_EQ(GameDataCache::GetBattleSideByCardDeck(CardDeckTypes::AttackE), BattleSides::Attack);
    EXPECT_EQ(cache.GetStickItem(String("any")), nullptr);
}

TEST_F(CachePets, PetPushesAndRulesReportThroughThePetHook) {
    Load(Keys({"A"}), {Owned("A")});
    std::vector<std::shared_ptr<Proto::PetItemNotify>> seen;
    cache.PetUpdated.AddListener([&](std::shared_ptr<Proto::PetItemNotify> n) { seen.push_back(n); });
    // A pet the player does not have is ignored without an event.
    cache.UpdatePetItemIsNew(String("nobody"), true);
    EXPECT_TRUE(seen.empty());
    auto push = std::make_shared<Proto::PetItemNotify>();
    // B is defined but not owned, so the push has to create it in the record instead of updating
    // an entry.
    push->Item = Owned("B");
    push->Item->Level = 4;
    push->Item->CardNum = 9;
    cache.UpdatePetItem(push);
    ASSERT_EQ(seen.size(), 1u);
    // Listeners receive the pushed message itself, while the record keeps a separate pet object
    // with the same level and card count. Code that wants the player's live pet has to ask the
    // cache.
    EXPECT_EQ(seen[0], push);
    auto b = cache.GetPetItem(String("B"));
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, push->Item);
    EXPECT_EQ(b->Level, 4);
    EXPECT_EQ(b->CardNum, 9);
    // The version is taken from the definition; the push did not set one.
    EXPECT_EQ(b->Version, 3);
    EXPECT_EQ(data->Pets.back(), b);
    cache.UpdatePetItemIsNew(String("B"), false);
    ASSERT_EQ(seen.size(), 2u);
    // For a change made by the rule itself, the event carries the record's own pet, unlike the
    // push above.
    EXPECT_EQ(seen[1]->Item, b);
}

TEST_F(CachePets, SelectionAndProfessionsReportOnlyChanges) {
    Load(Keys({"A"}), {Owned("A")});
    // AttackA is selected from the start, so choosing it again is no change and reports nothing.
    EXPECT_FALSE(cache.ChangeCardDeck(CardDeckTypes::AttackA));
    EXPECT_TRUE(cache.ChangeCardDeck(CardDeckTypes::AttackC));
    // Neutral reports nothing although it is not in the unlocked list, and the second Spell is a
    // repeat. Six calls therefore lead to three reports.
    cache.UnlockProfession(CardProfession::Neutral);
    cache.UnlockProfession(CardProfession::Spell);
    cache.UnlockProfession(CardProfession::Spell);
    cache.ChangeProfession(CardDeckTypes::AttackB, CardProfession::Spell);
    EXPECT_EQ(cache.Seen, (std::vector<std::string>{"CardDeckNotify", "ProfessionUnlockNotify", "ProfessionNotify"}));
    // Spell is not among the configured deck professions, yet ChangeProfession accepts it. That
    // list is applied by the rebuild, which would turn this deck back to Neutral.
    EXPECT_EQ(data->CardDecks[1]->Profession, CardProfession::Spell);
    EXPECT_EQ(cache.GetSelectedAttackCardDeck(), data->CardDecks[2]);
}

// ---- levels, story rewards, chests and systems ----

TEST_F(Cache, LevelsMoveForwardAndTheListGrowsAtItsEnd) {
    Level("M1", LevelTypes::Main);
    Level("M2", LevelTypes::Main);
    Level("S1", LevelTypes::Side);
    RecordingCache cache;
    cache.SetData(data);
    // M1 begins as cleared, so the later calls can show that a level's state does not move
    // backwards.
    cache.RebuildLevelCache({LevelItem("M1", LevelPlayState::Cleared)});
    cache.Seen.clear();
    cache.AddLevel(String("M1"), true);
    std::vector<std::string> keys;
    cache.LevelAdded.AddListener([&](std::shared_ptr<Proto::LevelAddNotify> n) { keys.push_back(n->Key.str()); });
    cache.AddLevel(String("S1"), true);
    // A side level raises the LevelAdded event but does not join the main list; its type in the
    // definition decides this.
    EXPECT_EQ(cache.GetMainLevel(String("S1")), nullptr);
    cache.AddLevel(String("M2"), true);
    // The event is raised for S1 as well as M2, while the last main level is M2 because new main
    // levels go to the end.
    EXPECT_EQ(keys, (std::vector<std::string>{"S1", "M2"}));
    EXPECT_EQ(cache.GetLastMainLevel()->Level, "M2");

    auto m1 = cache.GetMainLevel(String("M1"));
    m1->Star = 3;
    m1->HighScore = 500;
    cache.Seen.clear();
    // M1 is already cleared, so marking it played must not lower its state. The next call offers 1
    // star and 100 points against 3 and 500 and must likewise change and report nothing.
    cache.UpdateLevelStateAsPlayed(String("M1"));
    cache.UpdateLevelState(String("M1"), 1, 100);
    EXPECT_TRUE(cache.Seen.empty());
    EXPECT_EQ(m1->State, LevelPlayState::Cleared);
    EXPECT_EQ(m1->Star, 3);
    cache.UpdateLevelState(String("M1"), 2, 900);
    EXPECT_EQ(m1->HighScore, 900);
    // Stars and score each keep their own best: the run with 2 stars and 900 points raises the
    // score from 500 to 900 but leaves 3 stars.
    EXPECT_EQ(m1->Star, 3);
    cache.UpdateLevelStateAsPlayed(String("M2"));
    EXPECT_EQ(cache.GetMainLevel(String("M2"))->State, LevelPlayState::Played);
    EXPECT_EQ(cache.Seen, (std::vector<std::string>{"LevelStateNotify", "LevelStateNotify"}));
    EXPECT_FALSE(cache.IsMainLevelCleared());
    // M2 has only been played, so the answer above is false. A cache without a record has no
    // uncleared main level and answers true.
    EXPECT_TRUE(GameDataCache().IsMainLevelCleared());
}

TEST_F(Cache, TutorialsAndSeries) {
    Level("T1", LevelTypes::Main, "intro");
    Level("L1", LevelTypes::Main);
    GameDataCache cache(data);
    // The third level has no definition but stays in the list, so the lookups have to cope with a
    // key that leads to nothing.
    cache.RebuildLevelCache({LevelItem("T1"), LevelItem("L1"), LevelItem("nodef")});
    EXPECT_TRUE(cache.HasTutorialLevel());
    // Reaching level 5 ends the tutorial phase even though the tutorial level is still in the list
    // and not cleared.
    data->CharacterLevel = 5;
    EXPECT_FALSE(cache.HasTutorialLevel());
    // L1 belongs to no series, so nothing is left to clear and the answer is true. A level without
    // a definition gives false instead.
    EXPECT_TRUE(cache.FindIsSeriesCleared(String("L1")));
    EXPECT_FALSE(cache.FindIsSeriesCleared(String("nodef")));
}

TEST_F(Cache, ChestsReadAbsentAsZerosAndRulesCreateThem) {
    GameDataCache cache(data);
    // Both cat systems are opened first, so the zeros below result from absent chests and steps
    // and not from closed systems.
    data->OpenedGameSystem = {GameSystemEnum::RingCat, GameSystemEnum::ChallengeCat};
    // No challenge-cat step: maximum 0 and no reward.
    EXPECT_EQ(cache.GetChallengeStarMax(), 0);
    // With no steps the maximum counts as reached, but a reward is still refused. Zero stars out
    // of a maximum of zero must not pass for a full chest.
    EXPECT_TRUE(cache.IsChallengeCatMaxReached());
    EXPECT_FALSE(cache.CanGetChallengeChestReward());
    // An absent timer chest started at the zero date: long over.
    EXPECT_EQ(cache.GetTimerChestRestTime(), TimeSpan::Zero());

    cache.UpdateChestTime();
    ASSERT_NE(data->TimerChest, nullptr);
    // The rule creates the chest and starts it now, so the full TimerChestHours of 4 remain.
    EXPECT_EQ(cache.GetTimerChestRestTime(), TimeSpan::FromHours(4));
    // Advancing by exactly four hours tests the edge: the reward is available at the finishing
    // moment and not only after it.
    clock->Advance(TimeSpan::FromHours(4));
    EXPECT_EQ(cache.GetTimerChestRestTime(), TimeSpan::Zero());
    EXPECT_TRUE(cache.CanGetTimerChestReward(clock->UtcNow()));

    // Two steps needing 3 and 5 stars, reached as steps 0 and 1. They are added to the installed
    // configuration, so the existing cache sees them without a rebuild.
    for (int star : {3, 5}) {
        auto step = std::make_shared<ChallengeCatConfig>();
        step->Star = star;
        player->ChallengeCatConfigs.push_back(step);
    }
    // Three stars on step 0, which needs 3, fill the chest exactly.
    cache.UpdateChestChallenge(3, 0);
    ASSERT_NE(data->ChallengeChest, nullptr);
    EXPECT_TRUE(cache.CanGetChallengeChestReward());
    // Step 2 lies past the last entry, so the maximum is reached, and the star limit is read from
    // the last step instead of past the end of the list.
    cache.UpdateChestChallenge(9, 2);
    EXPECT_TRUE(cache.IsChallengeCatMaxReached());
    EXPECT_EQ(cache.GetChallengeStarMax(), 5);  // clamped to the last step

    std::vector<ChestTypes> types;
    cache.ChestUpdated.AddListener([&](std::shared_ptr<Proto::ChestStateNotify> n) { types.push_back(n->Type); });
    auto ring = data->RingChest;
    // This chest type is reported but must not land in the ring chest, which is compared before
    // and after.
    cache.UpdateChestState(ChestTypes::Level, std::make_shared<ChestState>());
    EXPECT_EQ(data->RingChest, ring);
    // The last argument decides whether the change is reported. Both calls store their values, so
    // the price ends at 30, but one GoldBuying event is expected.
    cache.UpdateChestGoldBuying(1, 20, false);
    cache.UpdateChestGoldBuying(2, 30, true);
    EXPECT_EQ(types, (std::vector<ChestTypes>{ChestTypes::Level, ChestTypes::GoldBuying}));
    EXPECT_EQ(data->GoldBuyingChest->Price, 30);
}

TEST_F(Cache, StoryRewardsAndSystems) {
    RecordingCache cache;
    cache.SetData(data);
    cache.Seen.clear();
    std::vector<bool> claimed;
    cache.StoryRewardUpdated.AddListener([&](std::shared_ptr<Proto::StoryRewardUpdateNotify> n) { claimed.push_back(n->IsClaimed); });
    cache.AddStoryRewardChest(String("r"));
    // The chest already exists, so the repeat adds nothing and raises no event. The two expected
    // values come from the first call and from the claim.
    cache.AddStoryRewardChest(String("r"));
    cache.UpdateStoryRewardChest(String("r"), true);
    EXPECT_EQ(claimed, (std::vector<bool>{false, true}));
    EXPECT_TRUE(cache.GetStoryRewardChest(String("r"))->IsClaimed);
    cache.Seen.clear();
    cache.AddOpenedGameSystem(GameSystemEnum::GoldCat);
    cache.AddOpenedGameSystem(GameSystemEnum::GoldCat);
    EXPECT_EQ(cache.Seen, (std::vector<std::string>{"OpenGameSystemNotify"}));
    EXPECT_TRUE(cache.IsGameSystemOpened(GameSystemEnum::GoldCat));
}

// ---- custom data, triggers, shop, mail, daily tasks ----

TEST_F(Cache, CustomDataAndTriggersReportOnlyChanges) {
    RecordingCache cache;
    cache.SetData(data);
    cache.Seen.clear();
    cache.UpdateCustomData(String("k"), String("v"));
    cache.UpdateCustomData(String("k"), String("v"));
    EXPECT_EQ(cache.Seen.size(), 1u);
    ASSERT_EQ(data->CustomDatas.size(), 1u);
    // Storing a null value removes the entry as far as HasCustomData is concerned, and it counts
    // as a change, so it is reported.
    cache.UpdateCustomData(String("k"), String());
    EXPECT_EQ(cache.Seen.size(), 2u);
    EXPECT_FALSE(cache.HasCustomData(String("k")));
    EXPECT_THROW(cache.GetCustomData(String()), Tessil::ArgumentNullException);

    cache.Seen.clear();
    // An unlisted trigger is already enabled, so enabling it changes nothing. The next call
    // disables it and reports; the third repeats that and stays silent.
    cache.UpdateClientGlobalTriggerEnabled(String("t"), true);
    cache.UpdateClientGlobalTriggerEnabled(String("t"), false);
    cache.UpdateClientGlobalTriggerEnabled(String("t"), false);
    EXPECT_EQ(cache.Seen, (std::vector<std::string>{"ClientGlobalTriggerNotify"}));
    EXPECT_EQ(data->DisabledClientGlobalTriggers, Keys({"t"}));
    cache.UpdateClientGlobalTriggerEnabled(String("t"), true);
    // Enabling takes the key out of the disabled list instead of storing an enabled mark, so the
    // record holds just the exceptions.
    EXPECT_TRUE(data->DisabledClientGlobalTriggers.empty());
    EXPECT_TRUE(cache.GetClientGlobalTriggerEnabled(String("t")));
}

TEST_F(Cache, ShopAndMailIndexesAreBounded) {
    RecordingCache cache;
    cache.SetData(data);
    cache.Seen.clear();
    auto item = std::make_shared<ShopCardItem>();
    // Writing index 3 of an empty list grows it to four entries, with nulls at 0 to 2. Readers of
    // this list must therefore expect null entries.
    cache.UpdateShopCardItem(3, item);
    ASSERT_EQ(data->ShopCardItems.size(), 4u);
    EXPECT_EQ(data->ShopCardItems[0], nullptr);
    EXPECT_EQ(data->ShopCardItems[3], item);
    auto far = std::make_shared<Proto::ShopCardStrengthNotify>();
    // The bound is exclusive: an index equal to it is already ignored. Without a bound, a single
    // pushed message with a huge index would make the list grow to that size.
    far->Index = GameDataCache::MaxPushedListIndex;
    cache.UpdateShopCardStrengthen(far);
    EXPECT_TRUE(data->ShopCardStrengthen.empty());
    // A negative index throws, whereas one that is too large is dropped silently, as the lines
    // around this show for both shop cards and daily tasks.
    EXPECT_THROW(cache.UpdateShopCardItem(-1, item), Tessil::ArgumentOutOfRangeException);
    EXPECT_THROW(cache.UpdateDailyTask(-1, Slot("A")), Tessil::ArgumentOutOfRangeException);
    cache.UpdateDailyTask(GameDataCache::MaxPushedListIndex, Slot("A"));
    EXPECT_TRUE(data->DailyTaskSlots.empty());
    // Mail states are not created on demand. An index past the end, as here, and a null entry, as
    // in the second call, are ignored without a report, so only the third call is heard.
    cache.UpdateMailState(0, true, true);
    data->Mails = {std::make_shared<MailState>(), nullptr};
    cache.UpdateMailState(1, true, true);
    cache.UpdateMailState(0, true, false);
    EXPECT_TRUE(data->Mails[0]->MailChecked);
    EXPECT_EQ(cache.Seen, (std::vector<std::string>{"ShopCardItemNotify", "MailStateNotify"}));
}

TEST_F(Cache, DailyTasksAdvanceByTheirEvent) {
    DailyTask("A", 2);
    DailyTask("B", 5);
    auto a = Slot("A", 1);
    auto b = Slot("B", 0);
    data->DailyTaskSlots = {a, b};
    RecordingCache cache;
    cache.SetData(data);
    std::vector<int32_t> indexes;
    cache.DailyTaskUpdated.AddListener([&](std::shared_ptr<Proto::DailyTaskNotify> n) { indexes.push_back(n->Index); });
    cache.HandleDailyTaskEvent(String(ClearLevelKey));
    // Both slots advance: A from 1 to its maximum of 2, and B from 0 to 1. The index in the event
    // is the position in the record's list.
    EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(a->Value, 2);
    cache.HandleDailyTaskEvent(String(ClearLevelKey));
    // A is full and neither grows nor reports again; the second event is heard for B at index 1
    // alone.
    EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(a->Value, 2);

    EXPECT_EQ(cache.CountDailyTaskReward(), 0);  // RingCat closed
    data->OpenedGameSystem = {GameSystemEnum::RingCat};
    // A stands at 2 of 2 and B at 2 of 5, so one reward is ready. The same state counted as zero
    // while the ring cat system was closed.
    EXPECT_EQ(cache.CountDailyTaskReward(), 1);
    // Position 5 extends the list from two to six entries, with nulls at 2 to 4. The new slot
    // arrives at 5 of 5 and raises the count to two, so counting must step over the nulls.
    cache.UpdateDailyTask(5, Slot("B", 5));
    EXPECT_EQ(data->DailyTaskSlots.size(), 6u);
    EXPECT_EQ(data->DailyTaskSlots[3], nullptr);
    EXPECT_EQ(cache.CountDailyTaskReward(), 2);

    // A replaced record no longer counts.
    auto replacement = Slot("B", 0);
    // Replacing a slot must also remove the old one from the event registration. b stays at 2
    // while the replacement goes to 1; the slots at 0 and 5 are full and silent, so index 1 is the
    // single report.
    cache.UpdateDailyTask(1, replacement);
    indexes.clear();
    cache.HandleDailyTaskEvent(String(ClearLevelKey));
    EXPECT_EQ(b->Value, 2);
    EXPECT_EQ(replacement->Value, 1);
    EXPECT_EQ(indexes, (std::vector<int32_t>{1}));

    cache.ClearDailyTask();
    EXPECT_TRUE(data->DailyTaskSlots.empty());
    indexes.clear();
    // The event is raised again after clearing because an empty list alone does not prove much:
    // slots still registered would keep counting and reporting for tasks the player no longer has.
    cache.HandleDailyTaskEvent(String(ClearLevelKey));
    EXPECT_TRUE(indexes.empty());
    EXPECT_EQ(cache.Seen.back(), "DailyTaskClearNotify");
}

// ---- default configuration provider and the model-rule exception ----

TEST(DefaultConfigProvider, ServesMainLevelsAndRefusesTheRest) {
    auto levels = std::make_shared<Tessil::DataCollection>();
    for (const char* id : {"m0", "m1", "m2"}) levels->AddDataObject(std::make_shared<Tessil::DataObject>(String(id)));
    // Only the main levels are given. The other collections are null, and the provider must accept
    // that and return null for them.
    DefaultConfigProvider provider(nullptr, levels, nullptr);
    EXPECT_EQ(provider.MainLevels(), levels);
    EXPECT_EQ(provider.PublicSystemMails(), nullptr);
    // Both ends of the range are checked: with three levels, 3 is the first index past the end.
    // The answer is a null key, not an exception.
    EXPECT_TRUE(provider.GetMainLevelId(3).IsNull());
    EXPECT_TRUE(provider.GetMainLevelId(-1).IsNull());
    EXPECT_EQ(provider.GetMainLevelId(1), "m1");
    EXPECT_EQ(provider.IndexOfMainLevel(String("m2")), 2);
    // Position 0 is a valid answer and must be kept apart from -1, which means not found.
    EXPECT_EQ(provider.IndexOfMainLevel(String("m0")), 0);
    EXPECT_EQ(provider.IndexOfMainLevel(String("zz")), -1);
    EXPECT_THROW(provider.IndexOfMainLevel(String()), Tessil::ArgumentNullException);
    EXPECT_TRUE(provider.GetDailyTasks(4).empty());
    EXPECT_TRUE(provider.PrivateKey().IsNull());
    EXPECT_TRUE(provider.GameServerId().IsNull());
    // This provider has no chapters and says so by throwing. GetCurrentChapter lets the exception
    // through to its caller, as a later test confirms.
    EXPECT_THROW(provider.GetChapterId(0, true), Tessil::NotImplementedException);
    EXPECT_THROW(provider.IndexOfChapter(String("c")), Tessil::NotImplementedException);
}

TEST(VarnikException, CarriesTheCodeName) {
    VarnikException missing(VarnikStatusCode::DataNotFound);
    EXPECT_STREQ(missing.what(), "DataNotFound");
    EXPECT_EQ(missing.StatusCode(), "DataNotFound");
    // The temporary exception lives until the end of the full expression, so the text returned by
    // what() is still valid during the comparison.
    EXPECT_STREQ(VarnikException(VarnikStatusCode::PetPositionInvalid).what(), "PetPositionInvalid");
}

// ---- end to end: a damaged record in, then a script of rules ----

TEST_F(Cache, ADamagedRecordIsRepairedAndTheRulesReportInOrder) {
    Pet("A");
    Pet("B");
    Pet("Off", 0, false);
    Quest("q1", "S");
    DailyTask("D1", 2);
    Level("M1", LevelTypes::Main);
    auto a = Owned("A");
    auto b = Owned("B");
    auto b2 = Owned("B");
    auto d1 = Slot("D1");
    auto d1Repeat = Slot("D1");
    data->CharacterAbility = nullptr;
    data->ProtectionCat = nullptr;
    // The decks are missing, so this list seeds them with A in position 0. B is left as the one
    // free pet for the slots that open during the load.
    data->EquipedPets = Keys({"A"});
    data->Pets = {a, Owned("Off"), Owned("ghost"), nullptr, b, b2};
    data->DailyTaskSlots = {d1, d1Repeat, nullptr};
    data->Quests = {QuestState("q1"), QuestState("qx")};

    RecordingCache cache;
    std::vector<std::string> events;
    cache.QuestAdded.AddListener([&](std::shared_ptr<QM::PlayerQuest> q, bool) { events.push_back("quest " + q->Quest.str()); });
    cache.EquipPetOpenSlotUpdated.AddListener(
        [&](std::shared_ptr<Proto::EquipPetOpenSlotNotify> n) { events.push_back("slots " + std::to_string(n->EquipPetSlots)); });
    // Writes the pet, the deck's number and the position: "equip B 0:1" is B in deck 0 at position
    // 1.
    cache.PetEquiped.AddListener([&](std::shared_ptr<Proto::PetEquipNotify> n) {
        events.push_back("equip " + n->Key.str() + " " + std::to_string(static_cast<int>(n->CardDeck)) + ":" +
                         std::to_string(n->Index));
    });
    cache.SetData(data);

    // Slot 1 is already occupied by A, so its opening equips nobody. Slot 2 gives B a place at
    // position 1, and slots 3 and 4 open with no free pet left. Opening and equipping alternate
    // slot by slot, not in two separate rounds.
    EXPECT_EQ(events, (std::vector<std::string>{"quest q1", "slots 1", "slots 2", "equip B 0:1", "slots 3", "slots 4"}));
    ASSERT_EQ(data->CardDecks.size(), 5u);
    // Equipping repairs the decks first, so the later decks took copies of the
    // first one and the second deck had nothing left to fill.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(data->CardDecks[i]->Cards, Keys({"A", "B", nullptr, nullptr, nullptr, nullptr})) << i;
    EXPECT_EQ(data->Pets, (std::vector<std::shared_ptr<PlayerPetItem>>{a, b, b2}));
    EXPECT_EQ(cache.GetPetItem(String("A")), a);
    EXPECT_EQ(cache.GetPetItem(String("B")), b2);
    EXPECT_EQ(cache.GetPetItem(String("Off")), nullptr);
    EXPECT_EQ(data->Quests.size(), 1u);
    EXPECT_EQ(data->DailyTaskSlots, (std::vector<std::shared_ptr<DailyTaskSlotItem>>{d1}));
    EXPECT_EQ(data->EquipPetAttackSlots, 4);
    ASSERT_NE(data->CharacterAbility, nullptr);
    ASSERT_NE(data->ProtectionCat, nullptr);

    cache.Seen.clear();
    // Cleared together with Seen so that equal positions in the two lists again refer to the same
    // report. The fixed indexes 1, 4 and 6 used below depend on this.
    cache.Notifies.clear();
    cache.UpdateCustomData(String("k"), String("v"));
    cache.HandleDailyTaskEvent(String(ClearLevelKey));
    // A moves from 0 to the occupied position 1, so the pair changes from [A, B] to [B, A] with
    // one report.
    cache.EquipPetAt(String("A"), CardDeckTypes::AttackA, 1);
    cache.ChangeCardDeck(CardDeckTypes::AttackB);
    cache.UpdateChestChallenge(1, 0);
    cache.AddLevel(String("M1"), true);
    cache.UpdateCardMagicItem(MagicItemTypes::ClearOne, 2);
    EXPECT_EQ(cache.Seen, (std::vector<std::string>{"CustomDataNotify", "DailyTaskNotify", "PetEquipNotify", "CardDeckNotify",
                                                    "ChestStateNotify", "LevelAddNotify", "MagicItemStateNotify"}));
    // The dropped repeat counted too, but only the kept slot was reported.
    EXPECT_EQ(d1->Value, 1);
    EXPECT_EQ(d1Repeat->Value, 1);
    auto daily = std::dynamic_pointer_cast<Proto::DailyTaskNotify>(cache.Notifies[1]);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->Item, d1);
    EXPECT_EQ(data->CardDecks[0]->Cards, Keys({"B", "A", nullptr, nullptr, nullptr, nullptr}));
    auto chest = std::dynamic_pointer_cast<Proto::ChestStateNotify>(cache.Notifies[4]);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Chest, data->ChallengeChest);  // the record's own chest, created by the rule
    auto magic = std::dynamic_pointer_cast<Proto::MagicItemStateNotify>(cache.Notifies[6]);
    ASSERT_NE(magic, nullptr);
    // The report shares the record's own item instead of a copy, so a listener that keeps it will
    // see later changes too.
    EXPECT_EQ(magic->MagicItem, cache.GetMagicItemState(MagicItemTypes::ClearOne));
    EXPECT_EQ(magic->MagicItem->CardNum, 2);
    EXPECT_EQ(cache.GetCustomData(String("k")), "v");
    EXPECT_EQ(data->CustomDatas.back()->Key, "k");
}

namespace {

// Serves one chapter key per rank band and records what it was asked.
class ChapterProvider final : public IConfigProvider {
public:
    // Mutable because GetChapterId is const in the interface but still has to record its
    // arguments.
    mutable std::vector<std::pair<int32_t, bool>> Asked;
    // This and the following overrides give empty answers; the test needs only GetChapterId to
    // return something useful.
    std::shared_ptr<Tessil::DataCollection> Pets() const override { return nullptr; }
    std::shared_ptr<Tessil::DataCollection> MainLevels() const override { return nullptr; }
    std::shared_ptr<Tessil::DataCollection> SideLevels() const override { return nullptr; }
    std::shared_ptr<Tessil::DataCollection> PublicSystemMails() const override { return nullptr; }
    String GetMainLevelId(int32_t) const override { return String(); }
    int32_t IndexOfMainLevel(const String&) const override { return -1; }
    String GetChapterId(int32_t index, bool minMax) const override {
        Asked.emplace_back(index, minMax);
        return String("ch" + std::to_string(index));
    }
    int32_t IndexOfChapter(const String&) const override { return -1; }
    const std::vector<String>& GetDailyTasks(int32_t) const override {
        // The interface returns a reference, so the empty list must outlive the call; a local one
        // would leave the caller with a dangling reference.
        static const std::vector<String> none;
        return none;
    }
};

}  // namespace

TEST_F(Cache, ChallengeLevelsAreDrawnFromTheChapterOfTheRankBand) {
    BattleConfig::Default(std::make_shared<BattleConfig>());
    auto chapter = std::make_shared<ChallengeChapterInfo>();
    // Only "ch0" is stored, so a question for another rank band would find no chapter and fail the
    // test.
    Store({{"ch0", {chapter}}});
    GameDataCache cache(data);
    ChapterProvider provider;
    EXPECT_EQ(cache.GetCurrentChapter(nullptr), nullptr);
    EXPECT_EQ(cache.GetCurrentChapter(&provider), chapter);
    // One entry shows that the call with a null provider asked nothing and that the second call
    // asked exactly once, for band 0.
    EXPECT_EQ(provider.Asked, (std::vector<std::pair<int32_t, bool>>{{0, true}}));
    EXPECT_TRUE(cache.GetRandomChallengeLevelKey(&provider).IsNull());  // nothing drawable yet

    chapter->AddMatchableLevels(Keys({"c1", "c2", "c3"}));
    std::vector<String> first, second;
    // The same seed before each round must give the same eight keys, since the draw uses the
    // cache's own generator. The test compares the rounds and does not fix which keys appear, so
    // it does not depend on the generator's sequence.
    cache.Random().Seed(42);
    for (int i = 0; i < 8; ++i) first.push_back(cache.GetRandomChallengeLevelKey(&provider));
    cache.Random().Seed(42);
    for (int i = 0; i < 8; ++i) second.push_back(cache.GetRandomChallengeLevelKey(&provider));
    EXPECT_EQ(first, second);
    for (const auto& key : first) EXPECT_TRUE(key == "c1" || key == "c2" || key == "c3") << key.str();

    DefaultConfigProvider fallback(nullptr, nullptr, nullptr);
    EXPECT_THROW(cache.GetCurrentChapter(&fallback), Tessil::NotImplementedException);
}

// ---- end to end over the sample content ----

namespace {

// The sample content in a fresh storage; the record under test is built by
// each test. The sample's five quests belong to no site and it carries no
// daily-task definitions, so a quest of the harbour site and a daily task
// are filed on top of it.
class SampleCache : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Clears the defaults before loading, so that the configuration found afterwards comes
        // from the sample and not from a test that ran earlier.
        ResetDefaults();
        Tessil::DataExtensions::LoadFromFile(String(VARNIK_SOURCE_DIR "/content/sample/data.json"), false,
                                             Tessil::DataConflictMode::Override);
        Model::CreateCache();
        // The battle configuration may be absent, in which case this step is left out.
        if (auto battle = BattleConfig::Default()) battle->CreateCache();
        clock = std::make_shared<Tessil::ManualClock>(DateTime(2024, 5, 1, 8, 0, 0, 0, Tessil::DateTimeKind::Utc));
        Tessil::Clock::SetForTests(clock);
        auto quest = std::make_shared<QM::QuestInfo>();
        quest->OwnerSite = String("Site.Harbour");
        auto daily = std::make_shared<DailyTaskInfo>();
        daily->Type = std::make_shared<DTCondition_ClearLevel>();
        daily->MaxValue = 2;
        // Stored after the sample has been loaded in override mode, so loading cannot replace
        // these two entries. The task's maximum of 2 is why the third event in the script below
        // stays silent.
        Store({{"Quest.Harbour", {quest}}, {"DailyTask.Clear", {daily}}});
    }
    void TearDown() override {
        ResetDefaults();
        Tessil::Clock::ResetForTests();
        ModelTest::TearDown();
    }
    // Called from both SetUp and TearDown. A further default that the sample installs would have
    // to be cleared here too, or it would leak into other tests.
    static void ResetDefaults() {
        TazenGameConfig::Default(nullptr);
        PlayerConfig::Default(nullptr);
        ShopConfig::Default(nullptr);
        ClientEffectConfig::Default(nullptr);
    }
    static std::shared_ptr<PlayerPetItem> Owned(const char* key) {
        auto pet = std::make_shared<PlayerPetItem>();
        pet->Pet = String(key);
        pet->Level = 1;
        return pet;
    }
    static std::shared_ptr<PlayerCardDeck> Deck(std::vector<String> cards, CardProfession p) {
        auto deck = std::make_shared<PlayerCardDeck>();
        deck->Cards = std::move(cards);
        deck->Profession = p;
        return deck;
    }
    static std::shared_ptr<DailyTaskSlotItem> Slot(const char* key) {
        auto slot = std::make_shared<DailyTaskSlotItem>();
        // A null pointer yields a null key, used by one test as a slot that names no task and must
        // be removed.
        slot->DailyTask = key ? String(key) : String();
        return slot;
    }
    static std::shared_ptr<QM::PlayerQuest> QuestState(const char* key) {
        auto q = std::make_shared<QM::PlayerQuest>();
        q->Quest = String(key);
        return q;
    }

    std::shared_ptr<Tessil::ManualClock> clock;
};

// Each typed event the script can raise, logged by its name and the record it carried.
struct EventLog {
    // Names and Records are filled together, so index i describes one event in both. Clearing one
    // without the other would break At() for the events that follow.
    std::vector<std::string> Names;
    std::vector<std::shared_ptr<Tessil::Object>> Records;

    // The listeners capture this object, so the log must stay alive and in place for as long as
    // the cache may raise events. Call it before SetData to catch the login events.
    void Watch(GameDataCache& cache) {
// The events differ in the record type they carry, so each needs its own lambda. The macro writes
// it and turns the event's name into the logged text, which keeps the two from drifting apart.
#define VARNIK_WATCH(Event, Type)                                      \
    cache.Event.AddListener([this](std::shared_ptr<Type> n) {          \
        Names.push_back(#Event);                                       \
        Records.push_back(n);                                          \
    });
        VARNIK_WATCH(PetEquiped, Proto::PetEquipNotify)
        VARNIK_WATCH(EquipPetOpenSlotUpdated, Proto::EquipPetOpenSlotNotify)
        VARNIK_WATCH(CardDeckChanged, Proto::CardDeckNotify)
        VARNIK_WATCH(ProfessionUnlocked, Proto::ProfessionUnlockNotify)
        VARNIK_WATCH(PetUpdated, Proto::PetItemNotify)
        VARNIK_WATCH(MagicItemUpdated, Proto::MagicItemStateNotify)
        VARNIK_WATCH(ChestUpdated, Proto::ChestStateNotify)
        VARNIK_WATCH(CustomDataUpdated, Proto::CustomDataNotify)
        VARNIK_WATCH(DailyTaskUpdated, Proto::DailyTaskNotify)
#undef VARNIK_WATCH
        cache.QuestAdded.AddListener([this](std::shared_ptr<QM::PlayerQuest> q, bool init) {
            // Registered by hand because this event passes two arguments; the init flag becomes
            // part of the logged name.
            Names.push_back(std::string("QuestAdded") + (init ? ":init" : ""));
            Records.push_back(q);
        });
    }
    // Gives null when the index is past the end or the record is of another type. Tests should
    // check for null before reading a field, so that a wrong order fails cleanly instead of
    // crashing.
    template <class T>
    std::shared_ptr<T> At(std::size_t i) const {
        return i < Records.size() ? std::dynamic_pointer_cast<T>(Records[i]) : nullptr;
    }
};

}  // namespace

TEST_F(SampleCache, ADamagedRecordOverTheSampleIsRepairedAndTheScriptReportsInOrder) {
    // Sample facts the expectations rest on: pet slot curve levels [1, 1, 4.9, 8]
    // and prices [0, 0, 100, ...]; five decks at most; deck professions
    // Neutral, Cooking and Warrior; hotpot curve of four and cooking curve of
    // three slots; Tabby and Corgi unlock at level 1, Fox at 3; Retired is
    // abandoned; challenge cat of level 1 has ten stars.
    auto tabby = Owned("Pet.Tabby");
    auto tabby2 = Owned("Pet.Tabby");
    auto fox = Owned("Pet.Fox");
    fox->IsNew = true;
    auto corgi = Owned("Pet.Corgi");
    auto daily = Slot("DailyTask.Clear");
    auto dailyRepeat = Slot("DailyTask.Clear");
    auto harbour = QuestState("Quest.Harbour");

    auto data = std::make_shared<GameData>();
    data->CharacterLevel = 1;
    // Starting with no open slot makes the load open slots 1 and 2 itself, which the expected
    // events then show.
    data->EquipPetAttackSlots = 0;
    data->CharacterAbility = std::make_shared<CharacterAbilityInfo>();
    data->CharacterAbility->Professions = {CardProfession::Cooking};
    data->ProtectionCat = nullptr;
    data->Stats = nullptr;
    data->ShipPosition = nullptr;
    // One slot more than each curve allows, five against four here and four against three on the
    // next line, so both lists must lose exactly their last entry.
    for (int i = 0; i < 5; ++i) data->HotpotSlots.push_back(std::make_shared<HotpotSlotItem>());
    for (int i = 0; i < 4; ++i) data->CookingSlots.push_back(std::make_shared<CookingSlotItem>());
    data->Pets = {tabby, Owned("Pet.Retired"), Owned("Pet.Ghost"), nullptr, fox, corgi, tabby2};
    // Two decks of five: the second holds an empty first slot and a locked
    // profession; a pet nobody owns stands in it.
    data->CardDecks = {Deck(Keys({"Pet.Corgi", nullptr}), CardProfession::Cooking),
                       Deck(Keys({nullptr, "Pet.Tabby", "Pet.Dragon"}), CardProfession::Warrior)};
    data->DailyTaskSlots = {daily, nullptr, dailyRepeat, Slot(nullptr)};
    data->Quests = {QuestState("Quest.Unknown"), harbour, QuestState("Quest.Gone")};

    RecordingCache cache;
    EventLog log;
    // Attached while the cache is still empty, since the repair of the record raises events of its
    // own.
    log.Watch(cache);
    cache.SetData(data);

    // Events in step order: the one quest with a definition; slots 1 and 2
    // open (slot 3 needs level 4.9); only slot 2 reaches the free second
    // position of deck A, which takes Tabby. Equipping repairs the decks
    // first, so deck B is then a copy of deck A holding Tabby at that very
    // position and its fill changes nothing.
    EXPECT_EQ(log.Names, (std::vector<std::string>{"QuestAdded:init", "EquipPetOpenSlotUpdated",
                                                   "EquipPetOpenSlotUpdated", "PetEquiped"}));
    EXPECT_EQ(log.At<QM::PlayerQuest>(0), harbour);
    ASSERT_NE(log.At<Proto::EquipPetOpenSlotNotify>(1), nullptr);
    EXPECT_EQ(log.At<Proto::EquipPetOpenSlotNotify>(1)->EquipPetSlots, 1);
    EXPECT_EQ(log.At<Proto::EquipPetOpenSlotNotify>(2)->EquipPetSlots, 2);
    auto equip = log.At<Proto::PetEquipNotify>(3);
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(equip->Key, "Pet.Tabby");
    EXPECT_EQ(equip->CardDeck, CardDeckTypes::AttackA);
    EXPECT_EQ(equip->Index, 1);
    // The level curve allows the first two slots at level 1 and asks for 4.9 at the third, so
    // opening stops at 2. This count also limits which positions the script below can use.
    EXPECT_EQ(data->EquipPetAttackSlots, 2);

    // Decks: five of six slots, all holding deck A's cards; only deck A kept
    // its (allowed and unlocked) profession.
    ASSERT_EQ(data->CardDecks.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(data->CardDecks[i]->Cards, Keys({"Pet.Corgi", "Pet.Tabby", nullptr, nullptr, nullptr, nullptr})) << i;
        // Deck B asked for Warrior, which the configuration allows but this player has not
        // unlocked, so it becomes Neutral. The decks added to reach five are Neutral as well.
        EXPECT_EQ(data->CardDecks[i]->Profession, i == 0 ? CardProfession::Cooking : CardProfession::Neutral) << i;
    }
    EXPECT_NE(data->CardDecks[1]->Cards.data(), data->CardDecks[0]->Cards.data());

    // Pets and their index: the record's own objects, the later Tabby winning.
    EXPECT_EQ(data->Pets, (std::vector<std::shared_ptr<PlayerPetItem>>{tabby, fox, corgi, tabby2}));
    EXPECT_EQ(cache.GetPetItem(String("Pet.Tabby")), tabby2);
    EXPECT_EQ(cache.GetPetItem(String("Pet.Fox")), fox);
    EXPECT_EQ(cache.GetPetItem(String("Pet.Corgi")), corgi);
    EXPECT_EQ(cache.GetPetItem(String("Pet.Retired")), nullptr);
    EXPECT_EQ(cache.GetPetItem(String("Pet.Ghost")), nullptr);
    // Neither pet was given a version, so the 1 comes from the sample definition, also for the
    // earlier Tabby that the index no longer points to.
    EXPECT_EQ(tabby->Version, 1);
    EXPECT_EQ(tabby2->Version, 1);

    // Quests, daily slots, slot lists and the parts filled in.
    EXPECT_EQ(data->Quests, (std::vector<std::shared_ptr<QM::PlayerQuest>>{harbour}));
    EXPECT_EQ(cache.GetQuest(String("Quest.Harbour")), harbour);
    EXPECT_EQ(cache.GetQuest(String("Quest.Unknown")), nullptr);
    EXPECT_EQ(cache.GetQuestsBySite(String("Site.Harbour")), (std::vector<std::shared_ptr<QM::PlayerQuest>>{harbour}));
    EXPECT_EQ(data->DailyTaskSlots, (std::vector<std::shared_ptr<DailyTaskSlotItem>>{daily}));
    EXPECT_EQ(data->HotpotSlots.size(), 4u);
    EXPECT_EQ(data->CookingSlots.size(), 3u);
    ASSERT_NE(data->ProtectionCat, nullptr);
    EXPECT_EQ(data->ProtectionCat->ProtectionLevel, 1);
    EXPECT_EQ(data->ProtectionCat->CoolDownFinishTime, clock->UtcNow());
    ASSERT_NE(data->Stats, nullptr);
    ASSERT_NE(data->ShipPosition, nullptr);
    EXPECT_EQ(data->ShipPosition->Type, QM::ShipPositionTypes::Homeland);
    EXPECT_TRUE(data->CharacterAbility->Abilities.empty());  // Cooking grants nothing
    EXPECT_EQ(data->CharacterAbility->Professions, (std::vector<CardProfession>{CardProfession::Cooking}));

    // The script: each rule that changes something reports once, at its own hook.
    log.Names.clear();
    // Names, Records and Seen are emptied together so that the positions used after the script
    // start at zero in each of them.
    log.Records.clear();
    cache.Seen.clear();
    EXPECT_TRUE(cache.EquipPetAt(String("Pet.Corgi"), CardDeckTypes::AttackA, 1));    // swap
    EXPECT_FALSE(cache.EquipPetAt(String("Pet.Retired"), CardDeckTypes::AttackA, 0));  // not a pet
    // Index 2 equals the number of open slots and is therefore the first closed position.
    EXPECT_FALSE(cache.EquipPetAt(String("Pet.Fox"), CardDeckTypes::AttackA, 2));      // slot closed
    EXPECT_FALSE(cache.EquipPetAt(String("Pet.Tabby"), CardDeckTypes::AttackB, 1));   // its own position
    // Fox unlocks at level 3 and the character is level 1, yet placing it by hand succeeds. The
    // unlock level is applied by automatic equipping and not by this call. Only deck B changes,
    // because each deck has its own card list.
    EXPECT_TRUE(cache.EquipPetAt(String("Pet.Fox"), CardDeckTypes::AttackB, 0));  // Corgi leaves deck B
    cache.HandleDailyTaskEvent(String(ClearLevelKey));
    cache.HandleDailyTaskEvent(String(ClearLevelKey));
    cache.HandleDailyTaskEvent(String(ClearLevelKey));  // both at their maximum of 2: nothing
    cache.UpdateCustomData(String("k"), String("v"));
    cache.UpdateCustomData(String("k"), String("v"));
    EXPECT_TRUE(cache.ChangeCardDeck(CardDeckTypes::AttackB));
    EXPECT_FALSE(cache.ChangeCardDeck(CardDeckTypes::AttackB));
    cache.UnlockProfession(CardProfession::Warrior);
    cache.UnlockProfession(CardProfession::Cooking);
    cache.UpdatePetItemIsNew(String("Pet.Ghost"), false);
    cache.UpdatePetItemIsNew(String("Pet.Fox"), false);
    cache.UpdateCardMagicItem(MagicItemTypes::ClearOne, 3);
    cache.UpdateChestChallenge(1, 0);

    // Ten reports from the whole script. The refused, repeated and unknown calls leave no trace,
    // and the positions 0 to 9 in this list are the indexes used in the checks below.
    EXPECT_EQ(log.Names, (std::vector<std::string>{"PetEquiped", "PetEquiped", "DailyTaskUpdated", "DailyTaskUpdated",
                                                   "CustomDataUpdated",
                                                   "CardDeckChanged", "ProfessionUnlocked", "PetUpdated",
                                                   "MagicItemUpdated", "ChestUpdated"}));
    EXPECT_EQ(cache.Seen, (std::vector<std::string>{"PetEquipNotify", "PetEquipNotify", "DailyTaskNotify", "DailyTaskNotify",
                                                    "CustomDataNotify", "CardDeckNotify", "ProfessionUnlockNotify",
                                                    "PetItemNotify", "MagicItemStateNotify", "ChestStateNotify"}));
    auto swap = log.At<Proto::PetEquipNotify>(0);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->Key, "Pet.Corgi");
    EXPECT_EQ(swap->CardDeck, CardDeckTypes::AttackA);
    EXPECT_EQ(swap->Index, 1);
    auto place = log.At<Proto::PetEquipNotify>(1);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Key, "Pet.Fox");
    EXPECT_EQ(place->CardDeck, CardDeckTypes::AttackB);
    EXPECT_EQ(place->Index, 0);
    EXPECT_EQ(data->CardDecks[0]->Cards, Keys({"Pet.Tabby", "Pet.Corgi", nullptr, nullptr, nullptr, nullptr}));
    EXPECT_EQ(data->CardDecks[1]->Cards, Keys({"Pet.Fox", "Pet.Tabby", nullptr, nullptr, nullptr, nullptr}));
    // The dropped repeat stayed registered and counted too; the kept slot was reported.
    ASSERT_NE(log.At<Proto::DailyTaskNotify>(2), nullptr);
    ASSERT_NE(log.At<Proto::DailyTaskNotify>(3), nullptr);
    EXPECT_EQ(log.At<Proto::DailyTaskNotify>(2)->Item, daily);
    EXPECT_EQ(log.At<Proto::DailyTaskNotify>(3)->Item, daily);
    EXPECT_EQ(daily->Value, 2);
    // Both slots went from 0 to 2 over the first two events, although the repeat is no longer in
    // the record's list.
    EXPECT_EQ(dailyRepeat->Value, 2);
    EXPECT_EQ(cache.GetCustomData(String("k")), "v");
    EXPECT_EQ(data->SelectedAttackCardDeck, CardDeckTypes::AttackB);
    EXPECT_EQ(data->CharacterAbility->Professions,
              (std::vector<CardProfession>{CardProfession::Cooking, CardProfession::Warrior}));
    ASSERT_NE(log.At<Proto::PetItemNotify>(7), nullptr);
    // The event carries the record's own pet, already changed when listeners see it.
    EXPECT_EQ(log.At<Proto::PetItemNotify>(7)->Item, fox);
    EXPECT_FALSE(fox->IsNew);
    ASSERT_NE(log.At<Proto::MagicItemStateNotify>(8), nullptr);
    EXPECT_EQ(log.At<Proto::MagicItemStateNotify>(8)->MagicItem->CardNum, 3);
    auto chest = log.At<Proto::ChestStateNotify>(9);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Chest, data->ChallengeChest);
}

TEST_F(SampleCache, PushesOverTheSampleReachTheViewsPathsInOrder) {
    // Sample facts: gold store 5000 at level 1 and 8000 at level 2; a hotpot
    // curve of four slots.
    auto data = std::make_shared<GameData>();
    data->CharacterLevel = 1;
    // Against a store of 5000 at level 1, 1000 gold gives the rate 0.2 expected at login.
    data->Gold = 1000;
    data->ProtectionCat = nullptr;
    for (int i = 0; i < 5; ++i) data->HotpotSlots.push_back(std::make_shared<HotpotSlotItem>());
    data->Pets = {Owned("Pet.Tabby"), Owned("Pet.Retired"), nullptr, Owned("Pet.Fox"), Owned("Pet.Tabby")};
    data->CardDecks = {Deck(Keys({"Pet.Fox", nullptr}), CardProfession::Warrior)};
    data->DailyTaskSlots = {Slot("DailyTask.Clear"), nullptr};
    data->Quests = {QuestState("Quest.Unknown"), QuestState("Quest.Harbour")};

    GameDataCache cache;
    auto tree = std::make_shared<Tessil::Dez::VirtualDom::DezTree>();
    // The tree is connected before the record is loaded, so that the login itself is published to
    // the listeners.
    cache.SetDez(tree);
    std::vector<std::string> trace;
    std::vector<Tessil::Value> values;
    // One path of each kind a view can use: a plain field, a computed value, a pet by key, a
    // system by name and a list element by position.
    for (const char* path : {"GameData.Gold", "GameDataComputed.GoldValueRate", "GameDataMapped.Pets.Pet.Fox",
                             "GameDataMapped.OpenSystems.GoldCat", "GameData.HotpotSlots.[1]"}) {
        // An own copy, captured by value, so that each listener keeps the path it was made for
        // after the loop moves on.
        const std::string text = path;
        tree->AddDataListener<Tessil::Value>(Tessil::Dez::DezPath(path),
                                             Tessil::Delegate<void(Tessil::Value)>([&trace, &values, text](Tessil::Value v) {
                                                 trace.push_back(text + "=" + v.ToString());
                                                 values.push_back(v);
                                             }));
    }
    cache.SetData(data);
    // The rate is heard through the level's maximum gold first, then through the gold.
    const std::vector<std::string> login = {"GameDataComputed.GoldValueRate=0.2", "GameData.Gold=1000",
                                            "GameDataComputed.GoldValueRate=0.2",
                                            "GameDataMapped.Pets.Pet.Fox=Varnik.Model.PlayerPetItem",
                                            "GameData.HotpotSlots.[1]=Varnik.Model.HotpotSlotItem"};
    // Five entries for four of the five paths: the rate is heard twice and the gold cat not at
    // all, since that system is not open yet.
    EXPECT_EQ(trace, login);
    ASSERT_EQ(values.size(), 5u);
    // The value published for a pet is the very object the index returns, the later of any
    // repeats, not a copy.
    EXPECT_EQ(values[3].ObjectAs<PlayerPetItem>(), cache.GetPetItem(String("Pet.Fox")));
    EXPECT_EQ(values[4].ObjectAs<HotpotSlotItem>(), data->HotpotSlots[1]);
    trace.clear();
    values.clear();

    // The pushes as the updaters apply them.
    cache.UpdateCurrency(CurrencyTypes::Gold, 2000);
    // The level is not listened to, but it changes the store from 5000 to 8000, so the rate moves
    // from 2000 / 5000 = 0.4 to 2000 / 8000 = 0.25 with the gold unchanged.
    cache.UpdateCharacterLevel(2);
    auto pet = Owned("Pet.Fox");
    pet->Level = 2;
    auto petPush = std::make_shared<Proto::PetItemNotify>();
    petPush->Item = pet;
    cache.UpdatePetItem(petPush);
    auto system = std::make_shared<Proto::OpenGameSystemNotify>();
    system->GameSystem = GameSystemEnum::GoldCat;
    cache.AddOpenedGameSystem(system);
    auto slotPush = std::make_shared<Proto::HotpotSlotStateNotify>();
    // Position 1 matches the path being listened to; a push for another slot would not show in the
    // trace.
    slotPush->Index = 1;
    slotPush->Slot = std::make_shared<HotpotSlotItem>();
    slotPush->Slot->State = HotpotSlotStates::HasHotpot;
    cache.UpdateHotpotSlot(slotPush);
    EXPECT_EQ(trace, (std::vector<std::string>{"GameData.Gold=2000", "GameDataComputed.GoldValueRate=0.4",
                                               "GameDataComputed.GoldValueRate=0.25",
                                               "GameDataMapped.Pets.Pet.Fox=Varnik.Model.PlayerPetItem",
                                               "GameDataMapped.OpenSystems.GoldCat=True",
                                               "GameData.HotpotSlots.[1]=Varnik.Model.HotpotSlotItem"}));
    ASSERT_EQ(values.size(), 6u);
    // For a pet the listeners get the pushed object. The check on the level further down shows
    // that the cache's own Fox was updated as well.
    EXPECT_EQ(values[3].ObjectAs<PlayerPetItem>(), pet);
    EXPECT_EQ(values[5].ObjectAs<HotpotSlotItem>(), slotPush->Slot);  // what the record holds now
    EXPECT_EQ(cache.GetPetItem(String("Pet.Fox"))->Level, 2);
    trace.clear();
    values.clear();

    // A re-login with the same record: every path once.
    cache.SetData(data);
    // Gold is 2000 and the rate 2000 / 8000 = 0.25, which shows that the pushes changed the record
    // itself. The gold cat path is heard this time because the record now holds the opened system,
    // and it comes before the pets.
    EXPECT_EQ(trace, (std::vector<std::string>{"GameDataComputed.GoldValueRate=0.25", "GameData.Gold=2000",
                                               "GameDataComputed.GoldValueRate=0.25", "GameDataMapped.OpenSystems.GoldCat=True",
                                               "GameDataMapped.Pets.Pet.Fox=Varnik.Model.PlayerPetItem",
                                               "GameData.HotpotSlots.[1]=Varnik.Model.HotpotSlotItem"}));
}
