// The player's quest states: creation, repair against the definition, the
// static check of server conditions and the progress rates.
#include <string>
#include <vector>

#include "cache/GameDataCache.h"
#include "framework/core/base/Clock.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace VarnikModelTest;
namespace M = Varnik::Model;
namespace QM = Varnik::QuestModel;

namespace QuestProgressKinds {

inline constexpr const char* TessilNamespace = "QuestProgressKinds";

// Answers as told and notes that it was asked.
#define QPK_FIELDS_Met(F) \
    F(bool, Met, false)   \
    F(int32_t, Tag, 0)
// The calls are recorded in function-local statics rather than in the instance, so a test can read
// their order without keeping the conditions it built.
class ServerCondition_Fixed : public QM::ServerQuestCondition {
    TESSIL_RECORD(ServerCondition_Fixed, QM::ServerQuestCondition, QPK_FIELDS_Met)

    bool CheckIsComplated(M::IGameDataCache* cache) override {
        // The tag is noted before the answer is given, so unmet conditions show up in the list as
        // well.
        Asked().push_back(Tag);
        LastCache() = cache;
        return Met;
    }
    // One list serves all instances for the life of the process, so tags would carry over from
    // test to test if SetUp did not empty it.
    static std::vector<int32_t>& Asked() {
        static std::vector<int32_t> asked;
        return asked;
    }
    // Returns a reference to the pointer so that the call can be assigned to. SetUp does not reset
    // it, so the value means something only after a check in the same test. It does not own the
    // cache.
    static M::IGameDataCache*& LastCache() {
        static M::IGameDataCache* cache = nullptr;
        return cache;
    }
};

}  // namespace QuestProgressKinds

namespace {

using QuestProgressKinds::ServerCondition_Fixed;

std::shared_ptr<ServerCondition_Fixed> Condition(bool met, int32_t tag) {
    auto c = std::make_shared<ServerCondition_Fixed>();
    c->Met = met;
    c->Tag = tag;
    return c;
}

// With the default empty list the static check has nothing to ask for this item.
std::shared_ptr<QM::QuestConditionItem> Item(int32_t valueMax,
                                             std::vector<std::shared_ptr<QM::ServerQuestCondition>> conditions = {}) {
    auto item = std::make_shared<QM::QuestConditionItem>();
    item->ValueMax = valueMax;
    item->ServerConditions = std::move(conditions);
    return item;
}

std::shared_ptr<QM::PlayerQuestProgress> Entry(int32_t progress, bool completed = false) {
    auto e = std::make_shared<QM::PlayerQuestProgress>();
    e->Progress = progress;
    e->Completed = completed;
    return e;
}

class QuestProgress : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        QM::QuestModelFormatter::Initialize();
        // The list is static and outlives the fixture, which is built anew for each test.
        ServerCondition_Fixed::Asked().clear();
    }
    // Runs after a failed assertion too, so a manual clock set by one test does not reach the
    // next.
    void TearDown() override {
        Clock::ResetForTests();
        ModelTest::TearDown();
    }

    // Stores a quest definition with these items under "q.1".
    std::shared_ptr<QM::QuestInfo> Define(std::vector<std::shared_ptr<QM::QuestConditionItem>> items) {
        auto quest = std::make_shared<QM::QuestInfo>();
        quest->Items = std::move(items);
        // The stored object and the returned one are the same, so a test can change the definition
        // afterwards through the returned pointer.
        Store({{"q.1", {quest}}});
        return quest;
    }
    // The key is not looked up here, so a state can also name a quest that was never stored.
    static std::shared_ptr<QM::PlayerQuest> StateOf(std::vector<std::shared_ptr<QM::PlayerQuestProgress>> progress,
                                                    const char* key = "q.1") {
        auto state = std::make_shared<QM::PlayerQuest>();
        state->Quest = key;
        state->Progress = std::move(progress);
        return state;
    }
};

}  // namespace

TEST_F(QuestProgress, CreateStartsEveryItemOpenAndMarksTheQuestNew) {
    auto clock = std::make_shared<ManualClock>(DateTime(2024, 3, 5, 8, 30, 0, 0, DateTimeKind::Utc));
    Clock::SetForTests(clock);
    // Progress starts at 0 and an item counts as reached when that is no less than its target: 0 <
    // 10 stays open, while 0 >= 0 and 0 >= -2 are completed at once.
    Define({Item(10), Item(0), nullptr, Item(-2)});
    auto state = QM::PlayerQuest::Create("q.1");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->Quest, "q.1");
    EXPECT_TRUE(state->IsNew);
    EXPECT_EQ(state->StartTime.Ticks(), clock->UtcNow().Ticks());
    ASSERT_EQ(state->Progress.size(), 4u);
    EXPECT_FALSE(state->Progress[0]->Completed);
    EXPECT_TRUE(state->Progress[1]->Completed);  // nothing to reach
    EXPECT_FALSE(state->Progress[2]->Completed);  // an absent item leaves its entry alone
    EXPECT_TRUE(state->Progress[3]->Completed);
    // Items completed from the start keep 0 as well; the negative target is not copied into the
    // progress.
    for (const auto& e : state->Progress) EXPECT_EQ(e->Progress, 0);
}

TEST_F(QuestProgress, CreateOfAnUnknownQuestFails) {
    for (const char* key : {"q.9", ""}) {
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        try {
            QM::PlayerQuest::Create(key);
            FAIL() << key;
        } catch (const NullReferenceException& e) {
            EXPECT_EQ(e.Message(), std::string("Side quest not found : ") + key);
        }
    }
}

TEST_F(QuestProgress, RepairAndRatesFollowTheItems) {
    struct Case {
        const char* Name;
        int32_t ValueMax;
        int32_t Progress;
        bool Completed;
        // The two rates differ outside the range. The state's rate is the plain quotient, -4 / 10
        // = -0.4 and 15 / 10 = 1.5, while the entry's own rate is held between 0 and 1. A
        // completed entry rates 1 in both, even at 3 of 10.
        float RateBefore, EntryRateBefore;
        int32_t ProgressAfter;
        bool CompletedAfter;
        float RateAfter;
    };
    // The repair raises a negative progress to 0, lifts a completed entry that is short of its
    // target up to it (3 becomes 10), and marks an entry completed once it has reached the target,
    // without cutting the surplus (15 stays 15). A target of 0 rates 0 until the repair marks the
    // entry completed.
    const Case cases[] = {
        {"no target", 0, 0, false, 0.0f, 0.0f, 0, true, 1.0f},
        {"negative", 10, -4, false, -0.4f, 0.0f, 0, false, 0.0f},
        {"past the target", 10, 15, false, 1.5f, 1.0f, 15, true, 1.0f},
        {"completed early", 10, 3, true, 1.0f, 1.0f, 10, true, 1.0f},
        {"half way", 10, 5, false, 0.5f, 0.5f, 5, false, 0.5f},
        {"exactly there", 4, 4, false, 1.0f, 1.0f, 4, true, 1.0f},
    };
    for (const auto& c : cases) {
        auto quest = Define({Item(c.ValueMax)});
        auto state = StateOf({Entry(c.Progress, c.Completed)});
        EXPECT_FLOAT_EQ(state->GetProgress(0), c.RateBefore) << c.Name;
        // With a single item the total is that item's rate, not clamped either.
        EXPECT_FLOAT_EQ(state->GetTotalProgress(), c.RateBefore) << c.Name;
        EXPECT_FLOAT_EQ(state->Progress[0]->GetProgress(quest->Items[0]), c.EntryRateBefore) << c.Name;
        state->EnsureProgressValid();
        EXPECT_EQ(state->Progress[0]->Progress, c.ProgressAfter) << c.Name;
        EXPECT_EQ(state->Progress[0]->Completed, c.CompletedAfter) << c.Name;
        EXPECT_FLOAT_EQ(state->GetProgress(0), c.RateAfter) << c.Name;
        EXPECT_EQ(state->GetIsCompleted(), c.CompletedAfter) << c.Name;
        // Each case stores its own definition under the same key, so the storage is emptied in
        // between.
        DataStorage::ResetForTests();
    }
}

TEST_F(QuestProgress, ListsOfAnotherLengthAndNullEntries) {
    Define({Item(10), Item(4)});
    // Longer: the extra entry is kept and plays no part.
    auto longer = StateOf({Entry(10), Entry(2), Entry(-7, true)});
    // The average runs over the two items, not the three entries: (10/10 + 2/4) / 2 = 0.75.
    EXPECT_FLOAT_EQ(longer->GetTotalProgress(), 0.75f);
    longer->EnsureProgressValid();
    ASSERT_EQ(longer->Progress.size(), 3u);
    // A repaired entry could not stay at -7, so this shows that the repair stops at the last item.
    EXPECT_EQ(longer->Progress[2]->Progress, -7);
    EXPECT_FALSE(longer->GetIsCompleted());
    longer->Progress[1]->Progress = 4;
    longer->EnsureProgressValid();
    EXPECT_TRUE(longer->GetIsCompleted());

    // Shorter: the missing entry reads as nothing done until the repair appends it.
    auto shorter = StateOf({Entry(10, true)});
    EXPECT_FLOAT_EQ(shorter->GetProgress(1), 0.0f);
    // The missing entry still counts in the divisor: (1 + 0) / 2.
    EXPECT_FLOAT_EQ(shorter->GetTotalProgress(), 0.5f);
    EXPECT_FALSE(shorter->GetIsCompleted());
    shorter->EnsureProgressValid();
    ASSERT_EQ(shorter->Progress.size(), 2u);
    EXPECT_EQ(shorter->Progress[1]->Progress, 0);
    EXPECT_FALSE(shorter->Progress[1]->Completed);

    // A null entry (an empty node on the wire) is replaced by a fresh one.
    auto holed = StateOf({nullptr, Entry(4)});
    EXPECT_FLOAT_EQ(holed->GetProgress(0), 0.0f);
    EXPECT_FALSE(holed->GetIsCompleted());
    holed->EnsureProgressValid();
    ASSERT_TRUE(holed->Progress[0]);
    EXPECT_EQ(holed->Progress[0]->Progress, 0);
    EXPECT_TRUE(holed->Progress[1]->Completed);

    // The state has two entries, so 2 is the first index past the end. Indexes out of range rate 0
    // and do not throw.
    for (int32_t index : {-1, 2, 100}) EXPECT_FLOAT_EQ(holed->GetProgress(index), 0.0f) << index;
    EXPECT_FLOAT_EQ(QM::PlayerQuestProgress().GetProgress(nullptr), 0.0f);
}

TEST_F(QuestProgress, AbsentItemsAndDefinitions) {
    auto quest = Define({Item(2), nullptr});
    auto state = StateOf({Entry(2), nullptr});
    state->EnsureProgressValid();
    // Compare the null entry above, which was replaced because its item exists.
    EXPECT_EQ(state->Progress[1], nullptr);  // an absent item leaves its entry as it is
    EXPECT_FLOAT_EQ(state->GetProgress(1), 0.0f);
    // The absent item adds 0 but is still counted: (2/2 + 0) / 2 = 0.5. It also keeps the quest
    // from being completed.
    EXPECT_FLOAT_EQ(state->GetTotalProgress(), 0.5f);
    EXPECT_FALSE(state->GetIsCompleted());

    // A definition with no items rates 0, without dividing by the item count, yet counts as
    // completed because no item is left open.
    quest->Items.clear();
    EXPECT_FLOAT_EQ(state->GetTotalProgress(), 0.0f);
    EXPECT_TRUE(state->GetIsCompleted());

    // No definition under the key: nothing is rated, repaired or checked.
    auto stray = StateOf({Entry(-3, true)}, "q.9");
    stray->Progress.push_back(nullptr);
    // Neither call throws for an unknown quest, unlike Create and PrepareUpdate.
    stray->EnsureProgressValid();
    stray->CheckStaticCondition(nullptr);
    ASSERT_EQ(stray->Progress.size(), 2u);
    EXPECT_EQ(stray->Progress[0]->Progress, -3);
    EXPECT_EQ(stray->Progress[1], nullptr);
    EXPECT_FLOAT_EQ(stray->GetProgress(0), 0.0f);
    EXPECT_FLOAT_EQ(stray->GetTotalProgress(), 0.0f);
    // A missing definition is not completed, in contrast to the empty one above.
    EXPECT_FALSE(stray->GetIsCompleted());
    EXPECT_EQ(stray->GetQuestObject(), nullptr);
}

TEST_F(QuestProgress, StaticCheckStopsAtTheFirstMetCondition) {
    Define({Item(10, {Condition(false, 1), Condition(true, 2), Condition(true, 3)}), Item(5, {Condition(false, 4)}),
            Item(8)});
    auto state = StateOf({Entry(7, true), Entry(2), Entry(0)});
    M::GameDataCache cache;
    state->CheckStaticCondition(&cache);
    // Tag 3 is missing because 2 was met first. Tag 4 follows because each item is checked on its
    // own, and the last item has no conditions.
    EXPECT_EQ(ServerCondition_Fixed::Asked(), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(ServerCondition_Fixed::LastCache(), &cache);
    // One, not the target, and set again although it was completed already.
    EXPECT_EQ(state->Progress[0]->Progress, 1);
    EXPECT_TRUE(state->Progress[0]->Completed);
    // An unmet condition leaves the entry as it was.
    EXPECT_EQ(state->Progress[1]->Progress, 2);
    EXPECT_FALSE(state->Progress[1]->Completed);
}

TEST_F(QuestProgress, StaticCheckFailsWithoutEntriesAtMetItems) {
    Define({Item(3, {Condition(true, 1)}), Item(3, {Condition(true, 2)})});
    auto shorter = StateOf({Entry(0)});
    // The second item is met, but index 1 lies past the only entry. The check does not append
    // entries; that is the repair's job.
    EXPECT_THROW(shorter->CheckStaticCondition(nullptr), IndexOutOfRangeException);
    EXPECT_TRUE(shorter->Progress[0]->Completed);  // what came before the failure stays
    auto holed = StateOf({Entry(0), nullptr});
    EXPECT_THROW(holed->CheckStaticCondition(nullptr), NullReferenceException);
    EXPECT_TRUE(holed->Progress[0]->Completed);
    // The repair first removes both failures.
    shorter->EnsureProgressValid();
    // The repair has brought the list to two entries, so the write for the second item now has a
    // place to go.
    shorter->CheckStaticCondition(nullptr);
    EXPECT_TRUE(shorter->GetIsCompleted());

    // This relies on the new definition replacing the old one under the same key. Under the old
    // one, a state with a single entry would throw IndexOutOfRangeException instead.
    Define({nullptr});
    EXPECT_THROW(StateOf({Entry(0)})->CheckStaticCondition(nullptr), NullReferenceException);
    // Item and entry exist here, so the null condition alone causes the failure.
    Define({Item(3, {nullptr})});
    EXPECT_THROW(StateOf({Entry(0)})->CheckStaticCondition(nullptr), NullReferenceException);
}

TEST_F(QuestProgress, CachePreparationChecksTheStateFirst) {
    try {
        // The cache is null in all three calls of this test, and the last one succeeds, so only
        // the state and its quest are required here.
        QM::PlayerQuest::PrepareUpdate(nullptr, nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "playerQuest");
    }
    try {
        QM::PlayerQuest::PrepareUpdate(StateOf({}, "q.9"), nullptr);
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Quest not found : q.9");
    }
    Define({Item(6), Item(6, {Condition(true, 1)})});
    auto state = StateOf({Entry(-1)});
    // The order inside matters: the state has one entry for two items, and the second item's
    // condition is met. Checking before the repair would throw IndexOutOfRangeException.
    QM::PlayerQuest::PrepareUpdate(state, nullptr);
    ASSERT_EQ(state->Progress.size(), 2u);
    EXPECT_EQ(state->Progress[0]->Progress, 0);
    EXPECT_TRUE(state->Progress[1]->Completed);
}

TEST_F(QuestProgress, StatesRoundTripWithNullEntries) {
    auto state = StateOf({Entry(3), nullptr, Entry(9, true)});
    state->StartTime = DateTime(2023, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    state->IsNew = true;
    auto claimed = std::make_shared<QM::PlayerClaimedQuest>();
    claimed->Quest = "q.1";
    claimed->ClaimTime = DateTime(2023, 7, 2, 0, 0, 0, 0, DateTimeKind::Utc);
    // 1.5 has an exact binary form, so the comparison after the round trip needs no tolerance.
    claimed->DurationHours = 1.5f;
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(state), e).ObjectAs<QM::PlayerQuest>();
        ASSERT_TRUE(back) << NameOf(e);
        ASSERT_EQ(back->Progress.size(), 3u);
        // The null entry has to keep its place, because entries are matched to items by index.
        EXPECT_EQ(back->Progress[1], nullptr) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(state), Value(back))) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(claimed), RoundTrip(Value(claimed), e))) << NameOf(e);
    }
    // Stored only now, so the round trips above did without a definition. Both lookups return the
    // stored object itself, not a copy.
    auto quest = Define({});
    EXPECT_EQ(claimed->GetQuestObject(), quest);
    EXPECT_EQ(state->GetQuestObject(), quest);
}
