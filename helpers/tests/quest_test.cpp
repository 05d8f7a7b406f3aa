#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cache/GameDataCache.h"
#include "framework/core/data/DataStorage.h"
#include "helpers/QuestHelper.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/LevelCondition.h"
#include "model/registry/ModelFormatter.h"

namespace {

using Varnik::Helpers::QuestConditionContext;
using Varnik::Helpers::QuestHelper;
namespace QM = Varnik::QuestModel;

// A condition with fixed numbers that records what it was asked.
class FixedCondition : public Varnik::Model::LevelCondition {
public:
    FixedCondition(int32_t current, int32_t required, std::string brief, std::vector<std::string>* asked)
        : _current(current), _required(required), _brief(std::move(brief)), _asked(asked) {}
    int32_t GetNumCurrent(Varnik::Model::IGameDataCache* cache) override {
        _asked->push_back(_brief + ":current");
        SeenCache = cache;
        return _current;
    }
    int32_t GetNumRequired(Varnik::Model::IGameDataCache*) override {
        _asked->push_back(_brief + ":required");
        return _required;
    }
    std::string GetTextBrief() override { return _brief; }
    Varnik::Model::IGameDataCache* SeenCache = nullptr;

private:
    int32_t _current, _required;
    std::string _brief;
    std::vector<std::string>* _asked;
};

class QuestHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Varnik::Model::ModelFormatter::Initialize();
        QM::QuestModelFormatter::Initialize();
        Tessil::DataStorage::ResetForTests();
        context.DataCache = &cache;
        context.ShowOkDialog = [this](const std::string& message) { shown.push_back(message); };
    }
    void TearDown() override {
        Tessil::DataStorage::ResetForTests();
        QuestHelper::ResetForTests();
    }
    std::shared_ptr<QM::PlayerQuest> Define(std::vector<std::shared_ptr<Varnik::Model::LevelCondition>> pre) {
        auto quest = std::make_shared<QM::QuestInfo>();
        quest->PreConditions = std::move(pre);
        auto collection = std::make_shared<Tessil::DataCollection>();
        auto data = std::make_shared<Tessil::DataObject>(Tessil::String("q.1"));
        data->Add(quest);
        collection->AddDataObject(data);
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
        auto state = std::make_shared<QM::PlayerQuest>();
        state->Quest = "q.1";
        return state;
    }
    std::shared_ptr<FixedCondition> Condition(int32_t current, int32_t required, const char* brief) {
        return std::make_shared<FixedCondition>(current, required, brief, &asked);
    }

    Varnik::Model::GameDataCache cache;
    QuestConditionContext context;
    std::vector<std::string> shown;
    std::vector<std::string> asked;
};

TEST_F(QuestHelperTest, NoQuestOrNoDefinitionIsFalse) {
    EXPECT_FALSE(QuestHelper::CheckCondition(nullptr, true, context));
    auto orphan = std::make_shared<QM::PlayerQuest>();
    orphan->Quest = "missing";
    EXPECT_FALSE(QuestHelper::CheckCondition(orphan, true, context));
    EXPECT_TRUE(shown.empty());
}

TEST_F(QuestHelperTest, NoPreConditionsIsTrue) {
    EXPECT_TRUE(QuestHelper::CheckCondition(Define({}), true, context));
}

TEST_F(QuestHelperTest, StopsAtTheFirstUnmetConditionAndShowsOnlyItsText) {
    auto met = Condition(5, 5, "met");
    auto quest = Define({met, nullptr, Condition(1, 3, "first unmet"), Condition(0, 9, "second unmet")});
    EXPECT_FALSE(QuestHelper::CheckCondition(quest, true, context));
    EXPECT_EQ(shown, std::vector<std::string>{"first unmet"});
    EXPECT_EQ(asked, (std::vector<std::string>{"met:current", "met:required", "first unmet:current",
                                               "first unmet:required"}));
    EXPECT_EQ(met->SeenCache, context.DataCache);

    shown.clear();
    EXPECT_FALSE(QuestHelper::CheckCondition(quest, false, context));
    EXPECT_TRUE(shown.empty());
}

TEST_F(QuestHelperTest, AllMetIsTrueThroughTheStartUpContext) {
    auto quest = Define({Condition(2, 1, "a"), Condition(3, 3, "b")});
    QuestHelper::SetContext(context);
    EXPECT_TRUE(QuestHelper::CheckCondition(quest, true));
    EXPECT_TRUE(shown.empty());
}

}  // namespace
