// The sample content's quests: loaded through the data stage (which registers
// the condition families), every condition and completion class at least once
// with its text record, and each quest through the three encodings.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/DataStage.h"
#include "framework/core/data/DataStorage.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/quest/QuestInfo.h"
#include "model/tests/ModelTestSupport.h"
#include "quests/ModelClientFormatter.h"
#include "quests/ModelServerFormatter.h"

using namespace Tessil;
using namespace Varnik::Model;
using Varnik::QuestModel::QuestInfo;
using VarnikModelTest::Encoding;

namespace {

// Loads the sample content afresh for each test and keeps the quests it registers, so a test reads
// Quests without loading anything itself.
class SampleQuests : public VarnikModelTest::ModelTest {
protected:
    void SetUp() override {
        // This override hides the base fixture's SetUp, so it is called by hand, and first, to
        // have the base's preparation in place when the content loads.
        ModelTest::SetUp();
        auto summary = Varnik::App::DataStage::Load(std::filesystem::path(VARNIK_SOURCE_DIR) / "content" / "sample");
        // A fatal failure in SetUp keeps the test body from running, so a sample with missing
        // assets is reported here and not as a puzzling failure later.
        ASSERT_TRUE(summary.MissingAssets.empty());
        // The query has to follow the load, which is what fills the storage.
        Quests = DataStorage::GetObjects<QuestInfo>();
    }
    std::vector<std::shared_ptr<QuestInfo>> Quests;
};

// Gathers the class names of all conditions and completions in one set and then holds it against
// the two formatters' registration lists. A class that is registered but has no sample fails with
// its own name.
TEST_F(SampleQuests, EveryClassAppearsWithItsTextRecord) {
    ASSERT_EQ(Quests.size(), 5u);
    // A set, because a class may occur in several quests and still counts once.
    std::set<std::string> seen;
    for (const auto& quest : Quests) {
        ASSERT_TRUE(quest);
        EXPECT_FALSE(quest->GetQuestName().IsNullOrEmpty());
        for (const auto& item : quest->Items) {
            ASSERT_TRUE(item);
            for (const auto& c : item->ClientConditions) {
                ASSERT_TRUE(c);
                seen.insert(c->GetClass().Name());
                // The text is asked for with the item's own ValueMax, and an empty result is taken
                // as a missing text record.
                EXPECT_FALSE(c->GetText(item->ValueMax).empty()) << c->GetClass().Name();
            }
            for (const auto& c : item->ServerConditions) {
                ASSERT_TRUE(c);
                seen.insert(c->GetClass().Name());
                EXPECT_FALSE(c->GetText(item->ValueMax).empty()) << c->GetClass().Name();
            }
        }
        for (const auto& c : quest->Completions) {
            ASSERT_TRUE(c);
            seen.insert(c->GetClass().Name());
        }
    }
    // These two loops show only that nothing registered is absent from the samples.
    for (auto name : ModelClientFormatter::RegistrationOrder()) EXPECT_TRUE(seen.count(std::string(name))) << name;
    for (auto name : ModelServerFormatter::RegistrationOrder()) EXPECT_TRUE(seen.count(std::string(name))) << name;
    // The exact size closes the other direction: 54 different names and no more. A new class
    // therefore needs both a sample quest and a new total here.
    EXPECT_EQ(seen.size(), 23u + 31u);
}

// JSON must return an equal quest after one trip. The other two encodings are held to a second
// trip and to a comparison piece by piece.
TEST_F(SampleQuests, QuestsSurviveTheEncodings) {
    ASSERT_FALSE(Quests.empty());
    for (const auto& quest : Quests) {
        const Value v(quest);
        EXPECT_TRUE(ObjectType::ObjectEquals(VarnikModelTest::RoundTrip(v, Encoding::Json), v));
        // The binary and BSON forms store an absent text as an empty one (the
        // quests' unused dialog keys): each condition and completion, whose
        // texts the samples all give, comes back equal, and the quest is stable.
        for (Encoding e : {Encoding::Bson, Encoding::Binary}) {
            const char* name = VarnikModelTest::NameOf(e);
            auto trip = VarnikModelTest::RoundTrip(v, e);
            // One trip may turn an absent text into an empty one, so the quest that came back is
            // sent round again and must no longer change.
            EXPECT_TRUE(ObjectType::ObjectEquals(VarnikModelTest::RoundTrip(trip, e), trip)) << name;
            auto back = trip.ObjectAs<QuestInfo>();
            ASSERT_TRUE(back) << name;
            // Fatal on purpose: the loop below indexes both lists with the same i, and a
            // difference in length would read past the end.
            ASSERT_EQ(back->Items.size(), quest->Items.size()) << name;
            for (std::size_t i = 0; i < back->Items.size(); ++i) {
                const auto& a = back->Items[i];
                const auto& b = quest->Items[i];
                ASSERT_EQ(a->ClientConditions.size(), b->ClientConditions.size()) << name;
                for (std::size_t k = 0; k < a->ClientConditions.size(); ++k)
                    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a->ClientConditions[k]), Value(b->ClientConditions[k])))
                        << name << " " << b->ClientConditions[k]->GetClass().Name();
                ASSERT_EQ(a->ServerConditions.size(), b->ServerConditions.size()) << name;
                for (std::size_t k = 0; k < a->ServerConditions.size(); ++k)
                    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a->ServerConditions[k]), Value(b->ServerConditions[k])))
                        << name << " " << b->ServerConditions[k]->GetClass().Name();
            }
            ASSERT_EQ(back->Completions.size(), quest->Completions.size()) << name;
            for (std::size_t k = 0; k < back->Completions.size(); ++k)
                EXPECT_TRUE(ObjectType::ObjectEquals(Value(back->Completions[k]), Value(quest->Completions[k]))) << name;
        }
    }
}

// Pins finished texts, so a changed template, name or number in the sample content shows up here.
TEST_F(SampleQuests, TheSampleTextsReadAsWritten) {
    auto battle = DataStorage::GetObject<QuestInfo>(String("Quest_Sample_Battle"));
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->GetQuestName(), String("战斗练习(2)"));
    auto player = DataStorage::GetObject<QuestInfo>(String("Quest_Sample_Player"));
    ASSERT_TRUE(player);
    // The cast gives null for any other class and at() throws on a short list, so a reordered
    // sample fails cleanly.
    auto claimed = std::dynamic_pointer_cast<ServerCondition_QuestClaimed>(player->Items.at(4)->ServerConditions.at(0));
    ASSERT_TRUE(claimed);
    // The part after the colon is the battle quest's name exactly as checked above: the text names
    // the quest that must be claimed.
    EXPECT_EQ(claimed->GetText(1), "完成任务：战斗练习(2)");
    auto steps = DataStorage::GetObject<QuestInfo>(String("Quest_Sample_Steps"));
    ASSERT_TRUE(steps);
    auto match = steps->Items.at(0)->ClientConditions.at(0);
    // The text says 3 although 1 is passed, so this number does not come from the argument.
    EXPECT_EQ(match->GetText(1), "一步之内在盘面消除3次");
}

}  // namespace
