// The client quest listeners against real pieces and the real game modes:
// registration by key, the listener's filters in order, one item per
// qualifying event and listener, removal by object identity, and a failing
// listener that neither reaches the board nor silences the others.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <memory>
#include <string>
#include <vector>

#include "app/ClientQuestListener.h"
#include "app/testing/MapperRecorder.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/tests/GameModeTestSupport.h"
#include "game/pieces/tests/PieceTestSupport.h"
#include "gui/types/GuiTypes.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"
#include "protocol/QuestMessages.h"
#include "quests/ClientConditions.h"
#include "quests/ModelClientFormatter.h"

using Tessil::FunctionContext;
using Tessil::String;
using Varnik::Functions::GuiTypes;
using Varnik::Model::PetFoodType;
using Varnik::QuestModel::GameModeConditions;
using Varnik::QuestModel::PlayerQuest;
using Varnik::Storage::ClientQuestListener;
using Varnik::Storage::ClientQuestListenerCollection;

namespace {

using Varnik::Protocol::ModifyQuestProgressItem;

// The defaults suit tests that care about neither the mode nor the limit. The item is not stored
// here: Define puts it into a quest, and its place in that list becomes the index shown in lines
// such as "Q1[1]+1".
inline std::shared_ptr<Varnik::QuestModel::QuestConditionItem> Item(
    std::vector<std::shared_ptr<Varnik::QuestModel::ClientQuestCondition>> conditions,
    Varnik::QuestModel::GameModeConditions mode = Varnik::QuestModel::GameModeConditions::Any, int32_t valueMax = 10) {
    auto item = std::make_shared<Varnik::QuestModel::QuestConditionItem>();
    item->GameMode = mode;
    item->ValueMax = valueMax;
    item->ClientConditions = std::move(conditions);
    return item;
}

// With Intent at Any, the food is what separates one pop from another, so a sushi condition takes
// a sushi pop under any of the keys in PopKeys and still refuses a crab.
inline std::shared_ptr<Varnik::Model::ClientCondition_PopFood> PopFood(Varnik::Model::PetFoodType food) {
    auto c = std::make_shared<Varnik::Model::ClientCondition_PopFood>();
    c->Food = food;
    c->Intent = Varnik::Model::PopIntent::Any;
    return c;
}

// A quest of the player in its initial state (one open entry per item).
inline std::shared_ptr<Varnik::QuestModel::PlayerQuest> Holding(const char* key) {
    auto quest = std::make_shared<Varnik::QuestModel::PlayerQuest>();
    quest->Quest = Tessil::String(key);
    // The definition is looked up by key, so Define has to run before Holding. Q1 with its two
    // items gets two entries, which lets a test write to Progress[1]. For an undefined key such as
    // "NoSuchQuest" Progress stays empty and the quest is returned all the same.
    if (auto info = quest->GetQuestObject())
        for (std::size_t i = 0; i < info->Items.size(); ++i)
            quest->Progress.push_back(std::make_shared<Varnik::QuestModel::PlayerQuestProgress>());
    return quest;
}

class QuestListenerTest : public VarnikPieceTest::PieceTest {
protected:
    // The recorder is created last, after the global mapper was reset, so that it watches the
    // mapper the listeners will use. The base set-up and the formatters come first because Define
    // and the game helpers store and look up model data.
    void SetUp() override {
        PieceTest::SetUp();
        Varnik::Model::ModelFormatter::Initialize();
        Varnik::QuestModel::QuestModelFormatter::Initialize();
        Varnik::Model::ModelClientFormatter::Initialize();
        Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
        // L1 is the level PlayLevel enters and L2 the one the replay record names; the keys here
        // must match those helpers.
        auto doc = Varnik::Infos::Testing::Parse(
            "<Level><L><Key>L1</Key><UserStepLimit>20</UserStepLimit></L><L><Key>L2</Key></L></Level>");
        Varnik::Infos::LevelInfoManager::Global().ReadXml(doc->document_element(), false);
        Varnik::GameModes::GameModeServices::Install(std::make_shared<VarnikGameTest::FakeQueries>(),
                                                     std::make_shared<VarnikGameTest::FakeTexts>());
        Recorder = std::make_unique<Varnik::App::Testing::MapperRecorder>();
    }
    // The recorder goes before the mapper it watches is reset; left to the fixture's destructor it
    // would outlive that reset. Levels and mode services are global, so without this clearing they
    // would carry over into the next test.
    void TearDown() override {
        Recorder.reset();
        Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
        Varnik::Infos::LevelInfoManager::Global().Clear();
        Varnik::GameModes::GameModeServices::ResetForTests();
        PieceTest::TearDown();
    }

    // A test may define the same key again, as the game mode table does with QM for each row. Call
    // Holding after the matching Define, since the number of progress entries comes from the
    // definition found at that moment.
    static void Define(const char* key, std::vector<std::shared_ptr<Varnik::QuestModel::QuestConditionItem>> items) {
        auto info = std::make_shared<Varnik::QuestModel::QuestInfo>();
        info->Items = std::move(items);
        VarnikModelTest::Store({{key, {info}}});
    }

    // The game the player is in.
    static void PlayLevel() { Varnik::Game::GamePlays::SetLevelMainLine(Tessil::String("L1"), 1); }
    // The battle's level needs two entries under the key C1, the challenge info in the model store
    // and the level in the level manager. Both are in place before the match that names C1 is set.
    static void PlayBattle() {
        VarnikModelTest::Store({{"C1", {std::make_shared<Varnik::Model::LevelChallengeInfo>()}}});
        auto doc = Varnik::Infos::Testing::Parse("<Level><L><Key>C1</Key></L></Level>");
        Varnik::Infos::LevelInfoManager::Global().ReadXml(doc->document_element(), true);
        auto match = std::make_shared<Varnik::Model::BattleMatchInfo>();
        match->Level = Tessil::String("C1");
        Varnik::Game::GamePlays::SetLevelMatch(match);
    }
    // Shared by WatchReplay and WatchBattleNotice, so the two differ in how the replay is entered
    // and not in what is played.
    static std::shared_ptr<Varnik::Model::PlayerReplayItem> Replay() {
        auto item = std::make_shared<Varnik::Model::PlayerReplayItem>();
        item->Record = std::make_shared<Varnik::Model::ReplayInfo>();
        item->Record->Level = Tessil::String("L2");
        return item;
    }
    static void WatchReplay() { Varnik::Game::GamePlays::SetLevelReplay(Replay()); }
    // A notice about a battle is still a replay to the listeners: the mode table expects no item
    // from it, even for a quest item that asks for Challenge.
    static void WatchBattleNotice() {
        auto notify = std::make_shared<Varnik::Model::BattleNotifyItem>();
        notify->Replay = Replay();
        Varnik::Game::GamePlays::SetLevelBattleNotify(notify);
    }
    // Leaves no current game at all. An item with mode Any still counts then, while Level and
    // Challenge do not.
    static void NoGame() { Varnik::Game::GamePlays::ResetForTests(); }

    // Sushi and crab pieces share the definition name and differ in FavorateFoodIndex, which
    // carries the number of the food. That index is therefore what a food condition has to tell
    // them apart by.
    Varnik::Game::TazenPiece& Food(Varnik::Model::PetFoodType food) {
        return Make(VarnikPieceTest::Def("Piece_Food", [&](Varnik::Infos::PieceInfo& d) {
            d.IsFood = true;
            d.FavorateFoodIndex = static_cast<int32_t>(food);
        }));
    }
    // The piece is handed over by address, so keep it alive as long as the event is used. The
    // default key is also the one FailingCondition listens to.
    static Tessil::FunctionContext Popped(const Varnik::Game::TazenPiece& piece,
                                          std::string_view key = Varnik::Functions::GuiTypes::PiecePopNormal) {
        return Tessil::FunctionContext(Tessil::String(std::string(key)),
                                       Tessil::Value(std::make_shared<Varnik::Model::TazenPieceValue>(&piece)));
    }

    // "quest[index]+increment" of every progress item handed to the mapper, in order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& i : Items())
            out.push_back(i->Quest.str() + "[" + std::to_string(i->ItemIndex) + "]+" + std::to_string(i->ValueIncrement));
        return out;
    }
    // Items pile up over all events since SetUp or the last Recorder->Clear(). After one pop and
    // one energy event a test sees both, so expectations list the whole sequence and not just the
    // latest event.
    std::vector<std::shared_ptr<ModifyQuestProgressItem>> Items() const { return Recorder->Of<ModifyQuestProgressItem>(); }

    // Sees the items the listeners hand to the global mapper.
    std::unique_ptr<Varnik::App::Testing::MapperRecorder> Recorder;
};

inline constexpr const char* TessilNamespace = "Test";

// Listens to one key and fails when asked.
class FailingCondition final : public Varnik::QuestModel::ClientQuestCondition {
    TESSIL_CLASS(FailingCondition, Varnik::QuestModel::ClientQuestCondition)
    const std::vector<std::string>& EventKeys() const override {
        // Static because the method returns a reference; a plain local vector would be gone by the
        // time the caller reads it.
        static const std::vector<std::string> keys{std::string(GuiTypes::PiecePopNormal)};
        return keys;
    }
    // Throws whatever the context holds. The text matters: the test on failing listeners searches
    // the error log for it.
    int32_t CheckCondition(FunctionContext*) override { throw std::runtime_error("broken condition"); }
};

// The keys are written out here and not read from the condition under test, so a key dropped from
// the condition makes a test fail instead of shortening the loop.
const std::vector<std::string>& PopKeys() {
    static const std::vector<std::string> keys{std::string(GuiTypes::PiecePopNormal),
                                               std::string(GuiTypes::PiecePopSibling),
                                               std::string(GuiTypes::PiecePopMatch),
                                               std::string(GuiTypes::PiecePopBlast),
                                               std::string(GuiTypes::PiecePopStickTouch),
                                               std::string(GuiTypes::PiecePopSkill)};
    return keys;
}

class QuestListeners : public QuestListenerTest {
protected:
    void SetUp() override {
        // Every Q1 added takes seven places in the collection: one for the energy condition and
        // six for the pop condition. The counts in the tests follow from that, 7 for one quest and
        // 14 for two.
        QuestListenerTest::SetUp();
        // Item 0 counts food energy, item 1 pops of sushi.
        Define("Q1", {Item({std::make_shared<Varnik::Model::ClientCondition_AddFoodEnergy>()}),
                      Item({PopFood(PetFoodType::Sushi)})});
    }
    // The amount becomes the increment of the progress item, so Energy(3) ends as "Q1[0]+3",
    // whereas a pop adds one.
    FunctionContext Energy(int32_t amount) {
        return FunctionContext(String(std::string(GuiTypes::AttackerAddFoodEnergy)), Tessil::Value(amount));
    }
    ClientQuestListenerCollection Listeners;
};

}  // namespace

TEST_F(QuestListeners, APopConditionOfTheSecondItemStandsUnderTheSixPopKeys) {
    auto quest = Holding("Q1");
    Listeners.AddQuest(quest);
    ASSERT_EQ(Listeners.KeyCount(), 7);
    std::shared_ptr<ClientQuestListener> pop;
    for (const auto& key : PopKeys()) {
        auto under = Listeners.ListenersOf(key);
        ASSERT_EQ(under.size(), 1u) << key;
        // The listener found under the first key is the reference for the other five. Comparing
        // pointers shows that one object is registered six times, not six equal ones.
        if (!pop) pop = under[0];
        EXPECT_EQ(under[0], pop) << "one listener under every key";
    }
    EXPECT_EQ(pop->Quest(), quest);
    EXPECT_EQ(pop->ProgressIndex(), 1);
    // Compared by pointer too: the listener refers to the item of the stored definition, not to a
    // copy.
    EXPECT_EQ(pop->ConditionItem(), pop->Info()->Items[1]);

    auto& sushi = Food(PetFoodType::Sushi);
    auto& crab = Food(PetFoodType::Crab);
    auto event = Popped(sushi, GuiTypes::PiecePopMatch);
    Listeners.DoAction(event);
    auto other = Popped(crab);
    // The crab pop does reach the listener, as its key is registered, and is turned down by the
    // food filter. So the list still holds just the sushi line.
    Listeners.DoAction(other);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Q1[1]+1"}));

    // Three units of energy make one item of three, not three items.
    auto energy = Energy(3);
    Listeners.DoAction(energy);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Q1[1]+1", "Q1[0]+3"}));
}

TEST_F(QuestListeners, TheGameModeDecidesWhetherAnEventCounts) {
    struct Case {
        const char* Game;
        std::function<void()> Enter;
        GameModeConditions Mode;
        bool Counts;
    };
    // Needs a capture because MakeBoard belongs to the fixture object, while the named helpers are
    // static and fit the table as they are.
    auto other = [this] { MakeBoard(false); };  // a mode that is neither level, battle nor replay
    // Any accepts everything but the two replay forms, Level just the main-line level, and
    // Challenge just the battle. The last row shows that the replay check does not depend on the
    // item's mode: even a mode that filters nothing does not let a replay count.
    const Case cases[] = {
        {"none", NoGame, GameModeConditions::Any, true},
        {"level", PlayLevel, GameModeConditions::Any, true},
        {"battle", PlayBattle, GameModeConditions::Any, true},
        {"other", other, GameModeConditions::Any, true},
        {"replay", WatchReplay, GameModeConditions::Any, false},
        {"notice", WatchBattleNotice, GameModeConditions::Any, false},
        {"level", PlayLevel, GameModeConditions::Level, true},
        {"battle", PlayBattle, GameModeConditions::Level, false},
        {"none", NoGame, GameModeConditions::Level, false},
        {"replay", WatchReplay, GameModeConditions::Level, false},
        {"battle", PlayBattle, GameModeConditions::Challenge, true},
        {"level", PlayLevel, GameModeConditions::Challenge, false},
        {"none", NoGame, GameModeConditions::Challenge, false},
        {"other", other, GameModeConditions::Challenge, false},
        {"notice", WatchBattleNotice, GameModeConditions::Challenge, false},
        // A mode the data should not hold filters nothing.
        {"level", PlayLevel, static_cast<GameModeConditions>(7), true},
        {"replay", WatchReplay, static_cast<GameModeConditions>(7), false},
    };
    auto& sushi = Food(PetFoodType::Sushi);
    for (const auto& c : cases) {
        Define("QM", {Item({PopFood(PetFoodType::Sushi)}, c.Mode)});
        // A new collection for each row. With a shared one the listeners of earlier rows would
        // answer too, and the second row would give two items instead of one.
        ClientQuestListenerCollection listeners;
        listeners.AddQuest(Holding("QM"));
        c.Enter();
        // Cleared after the game is entered and right before the event, so that the size checked
        // below belongs to this row's pop alone.
        Recorder->Clear();
        auto event = Popped(sushi);
        listeners.DoAction(event);
        EXPECT_EQ(Items().size(), c.Counts ? 1u : 0u)
            << c.Game << " with item mode " << static_cast<int32_t>(c.Mode);
    }
}

TEST_F(QuestListeners, OnlyTheWholeQuestCompletedStopsItsListeners) {
    auto quest = Holding("Q1");
    Listeners.AddQuest(quest);
    auto& sushi = Food(PetFoodType::Sushi);
    auto pop = Popped(sushi);
    auto energy = Energy(2);

    // The pop item is done; both listeners still count.
    quest->Progress[1]->Completed = true;
    // One of two entries is complete, so the quest as a whole is not, and even the finished item 1
    // goes on producing progress.
    Listeners.DoAction(pop);
    Listeners.DoAction(energy);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Q1[1]+1", "Q1[0]+2"}));

    // Progress written into the held object later is seen at once.
    quest->Progress[0]->Completed = true;
    Listeners.DoAction(pop);
    Listeners.DoAction(energy);
    // Still the two items from before: with both entries complete, neither listener hands anything
    // on.
    EXPECT_EQ(Items().size(), 2u);
}

TEST_F(QuestListeners, RemovalGoesByObjectFromEveryKey) {
    auto first = Holding("Q1");
    auto second = Holding("Q1");  // the same definition, another object
    Listeners.AddQuest(first);
    Listeners.AddQuest(second);
    // ValueCount counts registrations per key, not listeners or quests: two quests times seven
    // keys. KeyCount would still be 7 here, as both stand under the same keys.
    EXPECT_EQ(Listeners.ValueCount(), 14);

    Listeners.RemoveQuest(first);
    EXPECT_EQ(Listeners.ValueCount(), 7);
    EXPECT_FALSE(Listeners.HasQuest(first));
    for (const auto& key : PopKeys()) {
        auto under = Listeners.ListenersOf(key);
        ASSERT_EQ(under.size(), 1u);
        // The two quests have equal keys and contents, so a removal that compared the quest key
        // would have taken this one as well.
        EXPECT_EQ(under[0]->Quest(), second);
    }
    auto& sushi = Food(PetFoodType::Sushi);
    auto pop = Popped(sushi);
    Listeners.DoAction(pop);
    EXPECT_EQ(Items().size(), 1u);

    // Removing what is not there, or none, changes nothing; the last removal empties every key.
    Listeners.RemoveQuest(first);
    Listeners.RemoveQuest(nullptr);
    EXPECT_EQ(Listeners.ValueCount(), 7);
    Listeners.RemoveQuest(second);
    EXPECT_EQ(Listeners.ValueCount(), 0);
    EXPECT_EQ(Listeners.KeyCount(), 0);
}

TEST_F(QuestListeners, RetainingKeepsOnlyTheHeldObjects) {
    auto old = Holding("Q1");
    auto kept = Holding("Q1");
    Listeners.AddQuest(old);
    Listeners.AddQuest(kept);
    // The null in the list is skipped and does not disturb the call. An empty list, further down,
    // keeps nothing and so clears the collection.
    Listeners.RetainQuests({kept, nullptr});
    EXPECT_FALSE(Listeners.HasQuest(old));
    EXPECT_TRUE(Listeners.HasQuest(kept));
    EXPECT_EQ(Listeners.ValueCount(), 7);
    Listeners.RetainQuests({});
    EXPECT_EQ(Listeners.KeyCount(), 0);
}

TEST_F(QuestListeners, TheSameObjectAddedTwiceCountsTwice) {
    auto quest = Holding("Q1");
    Listeners.AddQuest(quest);
    Listeners.AddQuest(quest);
    auto& sushi = Food(PetFoodType::Sushi);
    auto pop = Popped(sushi);
    Listeners.DoAction(pop);
    // Adding does not look for an earlier entry: each call makes its own listener, and one pop is
    // then reported twice. A caller that wants single counting has to check HasQuest first.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Q1[1]+1", "Q1[1]+1"}));
}

TEST_F(QuestListeners, KeysNobodyWaitsForAndQuestsWithoutDefinitionDoNothing) {
    Listeners.AddQuest(Holding("Q1"));
    Listeners.AddQuest(Holding("NoSuchQuest"));
    // All seven come from Q1. The quest without a definition is accepted without an exception but
    // registers nothing.
    EXPECT_EQ(Listeners.ValueCount(), 7);
    FunctionContext button(String("GuiTypes.ktype|ButtonPressed"));
    Listeners.DoAction(button);
    FunctionContext none;
    Listeners.DoAction(none);
    // A context without a key and a null context are both passed over quietly.
    Listeners.DoAction(std::shared_ptr<FunctionContext>());
    EXPECT_TRUE(Items().empty());
    try {
        // Unlike RemoveQuest, which ignores null, AddQuest refuses it with an exception naming the
        // parameter.
        Listeners.AddQuest(nullptr);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "quest");
    }
}

TEST_F(QuestListeners, AFailingListenerIsLoggedAndTheOthersAreStillAsked) {
    Define("QF", {Item({std::make_shared<FailingCondition>()})});
    Listeners.AddQuest(Holding("QF"));
    // Q1 stands between two failing quests, so whichever end the dispatch starts from, a listener
    // has already failed when Q1 is asked.
    Listeners.AddQuest(Holding("Q1"));
    Listeners.AddQuest(Holding("QF"));
    auto& sushi = Food(PetFoodType::Sushi);
    auto pop = Popped(sushi);
    // Drops errors logged during set-up, so the count below covers this dispatch alone.
    Device->ClearLogs();
    EXPECT_NO_THROW(Listeners.DoAction(pop));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Q1[1]+1"}));
    int failures = 0;
    for (const auto& line : Device->Errors())
        if (line.find("QF") != std::string::npos && line.find("broken condition") != std::string::npos) ++failures;
    // One logged error for each QF quest held, which also shows that the second failing listener
    // was asked after the first had thrown.
    EXPECT_EQ(failures, 2);
}

TEST_F(QuestListeners, ARemovalDuringADispatchTakesEffectFromTheNextEvent) {
    auto first = Holding("Q1");
    auto second = Holding("Q1");
    Listeners.AddQuest(first);
    Listeners.AddQuest(second);
    // The handler drops the other quest's listeners while the first item is handed on.
    struct Dropper final : Tessil::Object, Tessil::Dez::Mapping::IDezHandler<ModifyQuestProgressItem> {
        std::function<void()> Then;
        int Seen = 0;
        void Handle(const std::shared_ptr<ModifyQuestProgressItem>&) override {
            ++Seen;
            // The exchange empties Then before the call, so the removal runs for the first item
            // only and the second is merely counted.
            if (Then) std::exchange(Then, nullptr)();
        }
    };
    auto dropper = std::make_shared<Dropper>();
    // Starts over with a fresh global mapper, because the fixture's recorder was set up on the
    // earlier one and the dropper is to receive the items here.
    Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
    auto offer = Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<ModifyQuestProgressItem>(dropper);
    dropper->Then = [&] {
        Listeners.RemoveQuest(first);
        Listeners.RemoveQuest(second);
    };
    auto& sushi = Food(PetFoodType::Sushi);
    auto pop = Popped(sushi);
    Listeners.DoAction(pop);
    // Both quests were removed while the first item was being handled, yet the second listener is
    // still asked. The dispatch must therefore work on a list fixed at its start that also keeps
    // the listeners alive. The next event finds nobody, and the count stays at 2.
    EXPECT_EQ(dropper->Seen, 2);
    Listeners.DoAction(pop);
    EXPECT_EQ(dropper->Seen, 2);
}

TEST_F(QuestListeners, TheListenerRefusesWhatItCannotListenTo) {
    Define("QN", {nullptr});
    auto condition = PopFood(PetFoodType::Sushi);
    // Each row sets either Param or Message, and that choice says which exception is expected:
    // Param for a null argument, Message for missing quest data.
    struct Case {
        std::shared_ptr<PlayerQuest> Quest;
        int32_t Index;
        std::shared_ptr<Varnik::QuestModel::ClientQuestCondition> Condition;
        const char* Param;
        const char* Message;
    };
    // Q1 has the items 0 and 1, so 5 lies past the end and -1 before the start. Both get the same
    // message as an item that is there but null, as in QN.
    const Case cases[] = {
        {nullptr, 0, condition, "quest", nullptr},
        {Holding("Q1"), 0, nullptr, "condition", nullptr},
        {Holding("Missing"), 0, condition, nullptr, "QuestInfo not found : Missing"},
        {Holding("QN"), 0, condition, nullptr, "QuestConditionItem is null : 0"},
        {Holding("Q1"), 5, condition, nullptr, "QuestConditionItem is null : 5"},
        {Holding("Q1"), -1, condition, nullptr, "QuestConditionItem is null : -1"},
    };
    for (const auto& c : cases) {
        try {
            ClientQuestListener listener(c.Quest, c.Index, c.Condition);
            ADD_FAILURE() << "accepted index " << c.Index;
        } catch (const Tessil::ArgumentNullException& e) {
            // If a row expected the other exception, the placeholder text matches nothing and the
            // test fails, without a null pointer being compared.
            EXPECT_EQ(e.ParamName(), c.Param ? c.Param : "(none expected)");
        } catch (const Tessil::NullReferenceException& e) {
            EXPECT_STREQ(e.what(), c.Message ? c.Message : "(none expected)");
        }
    }
    // Through the collection a null item fails as it is read, after the items before it.
    Define("QP", {Item({PopFood(PetFoodType::Sushi)}), nullptr});
    EXPECT_THROW(Listeners.AddQuest(Holding("QP")), Tessil::NullReferenceException);
    // Item 0 was registered under its six pop keys before the null item threw, and nothing is
    // rolled back: a failed AddQuest can leave part of a quest listening.
    EXPECT_EQ(Listeners.ValueCount(), 6);
}
