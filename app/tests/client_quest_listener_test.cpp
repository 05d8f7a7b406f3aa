// The client quest listeners against real pieces and the real game modes:
// registration by key, the listener's filters in order, one item per
// qualifying event and listener, removal by object identity, and a failing
// listener that neither reaches the board nor silences the others.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "app/tests/QuestListenerTestSupport.h"

using namespace VarnikAppTest;
using Tessil::FunctionContext;
using Tessil::String;
using Varnik::Functions::GuiTypes;
using Varnik::Model::PetFoodType;
using Varnik::QuestModel::GameModeConditions;
using Varnik::QuestModel::PlayerQuest;
using Varnik::Storage::ClientQuestListener;
using Varnik::Storage::ClientQuestListenerCollection;

namespace {

inline constexpr const char* TessilNamespace = "Test";

// Listens to one key and fails when asked.
class FailingCondition final : public Varnik::QuestModel::ClientQuestCondition {
    TESSIL_CLASS(FailingCondition, Varnik::QuestModel::ClientQuestCondition)
    const std::vector<std::string>& EventKeys() const override {
        static const std::vector<std::string> keys{std::string(GuiTypes::PiecePopNormal)};
        return keys;
    }
    int32_t CheckCondition(FunctionContext*) override { throw std::runtime_error("broken condition"); }
};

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
        QuestListenerTest::SetUp();
        // Item 0 counts food energy, item 1 pops of sushi.
        Define("Q1", {Item({std::make_shared<Varnik::Model::ClientCondition_AddFoodEnergy>()}),
                      Item({PopFood(PetFoodType::Sushi)})});
    }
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
        if (!pop) pop = under[0];
        EXPECT_EQ(under[0], pop) << "one listener under every key";
    }
    EXPECT_EQ(pop->Quest(), quest);
    EXPECT_EQ(pop->ProgressIndex(), 1);
    EXPECT_EQ(pop->ConditionItem(), pop->Info()->Items[1]);

    auto& sushi = Food(PetFoodType::Sushi);
    auto& crab = Food(PetFoodType::Crab);
    auto event = Popped(sushi, GuiTypes::PiecePopMatch);
    Listeners.DoAction(event);
    auto other = Popped(crab);
    Listeners.DoAction(other);
    EXPECT_EQ(Recorder->Lines(), (std::vector<std::string>{"Q1[1]+1"}));

    // Three units of energy make one item of three, not three items.
    auto energy = Energy(3);
    Listeners.DoAction(energy);
    EXPECT_EQ(Recorder->Lines(), (std::vector<std::string>{"Q1[1]+1", "Q1[0]+3"}));
}

TEST_F(QuestListeners, TheGameModeDecidesWhetherAnEventCounts) {
    struct Case {
        const char* Game;
        std::function<void()> Enter;
        GameModeConditions Mode;
        bool Counts;
    };
    auto other = [this] { MakeBoard(false); };  // a mode that is neither level, battle nor replay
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
        ClientQuestListenerCollection listeners;
        listeners.AddQuest(Holding("QM"));
        c.Enter();
        Recorder->Items.clear();
        auto event = Popped(sushi);
        listeners.DoAction(event);
        EXPECT_EQ(Recorder->Items.size(), c.Counts ? 1u : 0u)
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
    Listeners.DoAction(pop);
    Listeners.DoAction(energy);
    EXPECT_EQ(Recorder->Lines(), (std::vector<std::string>{"Q1[1]+1", "Q1[0]+2"}));

    // Progress written into the held object later is seen at once.
    quest->Progress[0]->Completed = true;
    Listeners.DoAction(pop);
    Listeners.DoAction(energy);
    EXPECT_EQ(Recorder->Items.size(), 2u);
}

TEST_F(QuestListeners, RemovalGoesByObjectFromEveryKey) {
    auto first = Holding("Q1");
    auto second = Holding("Q1");  // the same definition, another object
    Listeners.AddQuest(first);
    Listeners.AddQuest(second);
    EXPECT_EQ(Listeners.ValueCount(), 14);

    Listeners.RemoveQuest(first);
    EXPECT_EQ(Listeners.ValueCount(), 7);
    EXPECT_FALSE(Listeners.HasQuest(first));
    for (const auto& key : PopKeys()) {
        auto under = Listeners.ListenersOf(key);
        ASSERT_EQ(under.size(), 1u);
        EXPECT_EQ(under[0]->Quest(), second);
    }
    auto& sushi = Food(PetFoodType::Sushi);
    auto pop = Popped(sushi);
    Listeners.DoAction(pop);
    EXPECT_EQ(Recorder->Items.size(), 1u);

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
    EXPECT_EQ(Recorder->Lines(), (std::vector<std::string>{"Q1[1]+1", "Q1[1]+1"}));
}

TEST_F(QuestListeners, KeysNobodyWaitsForAndQuestsWithoutDefinitionDoNothing) {
    Listeners.AddQuest(Holding("Q1"));
    Listeners.AddQuest(Holding("NoSuchQuest"));
    EXPECT_EQ(Listeners.ValueCount(), 7);
    FunctionContext button(String("GuiTypes.ktype|ButtonPressed"));
    Listeners.DoAction(button);
    FunctionContext none;
    Listeners.DoAction(none);
    Listeners.DoAction(std::shared_ptr<FunctionContext>());
    EXPECT_TRUE(Recorder->Items.empty());
    try {
        Listeners.AddQuest(nullptr);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "quest");
    }
}

TEST_F(QuestListeners, AFailingListenerIsLoggedAndTheOthersAreStillAsked) {
    Define("QF", {Item({std::make_shared<FailingCondition>()})});
    Listeners.AddQuest(Holding("QF"));
    Listeners.AddQuest(Holding("Q1"));
    Listeners.AddQuest(Holding("QF"));
    auto& sushi = Food(PetFoodType::Sushi);
    auto pop = Popped(sushi);
    Device->ClearLogs();
    EXPECT_NO_THROW(Listeners.DoAction(pop));
    EXPECT_EQ(Recorder->Lines(), (std::vector<std::string>{"Q1[1]+1"}));
    int failures = 0;
    for (const auto& line : Device->Errors())
        if (line.find("QF") != std::string::npos && line.find("broken condition") != std::string::npos) ++failures;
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
            if (Then) std::exchange(Then, nullptr)();
        }
    };
    auto dropper = std::make_shared<Dropper>();
    Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
    auto offer = Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<ModifyQuestProgressItem>(dropper);
    dropper->Then = [&] {
        Listeners.RemoveQuest(first);
        Listeners.RemoveQuest(second);
    };
    auto& sushi = Food(PetFoodType::Sushi);
    auto pop = Popped(sushi);
    Listeners.DoAction(pop);
    EXPECT_EQ(dropper->Seen, 2);
    Listeners.DoAction(pop);
    EXPECT_EQ(dropper->Seen, 2);
}

TEST_F(QuestListeners, TheListenerRefusesWhatItCannotListenTo) {
    Define("QN", {nullptr});
    auto condition = PopFood(PetFoodType::Sushi);
    struct Case {
        std::shared_ptr<PlayerQuest> Quest;
        int32_t Index;
        std::shared_ptr<Varnik::QuestModel::ClientQuestCondition> Condition;
        const char* Param;
        const char* Message;
    };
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
            EXPECT_EQ(e.ParamName(), c.Param ? c.Param : "(none expected)");
        } catch (const Tessil::NullReferenceException& e) {
            EXPECT_STREQ(e.what(), c.Message ? c.Message : "(none expected)");
        }
    }
    // Through the collection a null item fails as it is read, after the items before it.
    Define("QP", {Item({PopFood(PetFoodType::Sushi)}), nullptr});
    EXPECT_THROW(Listeners.AddQuest(Holding("QP")), Tessil::NullReferenceException);
    EXPECT_EQ(Listeners.ValueCount(), 6);
}
