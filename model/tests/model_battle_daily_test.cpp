// Daily tasks: condition kinds with their event keys, the polymorphic
// condition field through the codecs, clone and equality, and the look-up.
#include <string>

#include "model/battle/DailyTask.h"
#include "model/registry/Cards.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

class DailyTasks : public ModelTest {};

// Kind picks the concrete condition behind the base-typed Type field. The other fields get values
// of their own, so a codec or a clone that loses one shows up in the equality checks.
template <class Kind>
std::shared_ptr<DailyTaskInfo> TaskOf(int32_t maxValue = 3) {
    auto info = std::make_shared<DailyTaskInfo>();
    info->RankLevel = 2;
    info->Type = std::make_shared<Kind>();
    info->TextType = DailyTaskTextType::ClearLevel;
    info->MaxValue = maxValue;
    info->RewardType = CurrencyTypes::Diamond;
    info->RewardValue = 15;
    return info;
}

}  // namespace

// Each kind is held through a pointer to the base, so the key has to come from the kind's own
// override.
TEST_F(DailyTasks, EachKindAnswersWithItsServerEvent) {
    const struct {
        std::shared_ptr<DailyTaskCondition> kind;
        const char* key;
    } cases[] = {
        {std::make_shared<DTCondition_OpenHotpot>(), "ServerTriggers/GameServerFunction.ktype|HotpotCook"},
        {std::make_shared<DTCondition_LevelUpCard>(), "ServerTriggers/GameServerFunction.ktype|CardLevelUp"},
        {std::make_shared<DTCondition_ClearLevel>(), "ServerTriggers/GameServerFunction.ktype|LevelCleared"},
        {std::make_shared<DTCondition_Challenge>(), "ServerTriggers/GameServerFunction.ktype|ChallengeWin"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.kind->EventKey(), c.key);
}

// The field is declared with the base type, so the concrete kind survives only because its type
// key is written along with it. The cast proves the kind came back, and the equality check covers
// the remaining fields.
TEST_F(DailyTasks, ConditionTravelsWithItsKindsTypeKey) {
    auto task = TaskOf<DTCondition_ClearLevel>();
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(task), e).ObjectAs<DailyTaskInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_TRUE(std::dynamic_pointer_cast<DTCondition_ClearLevel>(back->Type)) << NameOf(e);
        EXPECT_EQ(back->MaxValue, 3);
        EXPECT_EQ(back->RewardType, CurrencyTypes::Diamond);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(task), Value(back))) << NameOf(e);
    }
    // Looks at the text itself, because a round trip alone would also pass if writer and reader
    // agreed on some other key.
    const std::string json = JsonOf(Value(task));
    EXPECT_NE(json.find("Model.ktype|DTCondition_ClearLevel"), std::string::npos) << json;
}

TEST_F(DailyTasks, EmptyConditionNodeReadsAsNone) {
    // MaxValue comes after the null on purpose: reading 4 shows that the reader stepped past the
    // empty node and went on with the record.
    auto reader = JsonDataReader::Create(R"({"@type":"Model.ktype|DailyTaskInfo","Type":null,"MaxValue":4})");
    auto task = ObjectType::ReadObject(reader.get()).ObjectAs<DailyTaskInfo>();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Type, nullptr);
    EXPECT_EQ(task->MaxValue, 4);
    // The same absence in the binary encoding, this time written by the codec and not by hand.
    auto none = std::make_shared<DailyTaskInfo>();
    auto back = RoundTrip(Value(none), Encoding::Binary).ObjectAs<DailyTaskInfo>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Type, nullptr);
}

TEST_F(DailyTasks, UnknownOrForeignConditionTypeFailsTheRead) {
    auto unknown = JsonDataReader::Create(
        R"({"@type":"Model.ktype|DailyTaskInfo","Type":{"@type":"Model.ktype|DTCondition_Nothing"}})");
    EXPECT_THROW(ObjectType::ReadObject(unknown.get()), Exception);
    // A registered type that is no condition is a cast failure.
    auto foreign = JsonDataReader::Create(
        R"({"@type":"Model.ktype|DailyTaskInfo","Type":{"@type":"Model.ktype|CardPet","Pet":"p"}})");
    try {
        ObjectType::ReadObject(foreign.get());
        FAIL() << "read a card as a condition";
    } catch (const DataException& e) {
        // The read wraps the cast failure in a DataException and keeps the cause as an exception
        // pointer. The assertion must come first, because rethrowing a null exception pointer is
        // undefined behaviour.
        ASSERT_TRUE(e.InnerException());
        EXPECT_THROW(std::rethrow_exception(e.InnerException()), InvalidCastException);
    }
}

// Two conditions of the same kind are equal although they are separate objects; a different kind
// or a null on one side makes the whole task unequal.
TEST_F(DailyTasks, EqualityAndCloneGoByKind) {
    auto a = TaskOf<DTCondition_OpenHotpot>();
    auto b = TaskOf<DTCondition_OpenHotpot>();
    auto c = TaskOf<DTCondition_Challenge>();
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(c)));
    b->Type = nullptr;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));

    auto copy = ObjectType::Clone(a, std::shared_ptr<DailyTaskInfo>(), false);
    ASSERT_TRUE(copy->Type);
    // The clone is deep: the condition is a new object of the same kind, so changing the copy's
    // condition cannot reach the source.
    EXPECT_NE(copy->Type, a->Type);
    EXPECT_TRUE(std::dynamic_pointer_cast<DTCondition_OpenHotpot>(copy->Type));
    // A missing condition stays missing, also when missing records are created.
    auto bare = std::make_shared<DailyTaskInfo>();
    EXPECT_EQ(ObjectType::Clone(bare, std::shared_ptr<DailyTaskInfo>(), true)->Type, nullptr);
    // The kinds alone: a present pair is equal, a null source clones to null
    // unless a record is asked for.
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(std::make_shared<DTCondition_LevelUpCard>()),
                                         Value(std::make_shared<DTCondition_LevelUpCard>())));
    EXPECT_TRUE(ObjectType::CloneObject(Value(), Value(), false).IsNone());
    // The formatter's members of the base pick the concrete kind; another class gives none.
    auto kind = std::make_shared<DTCondition_ClearLevel>();
    EXPECT_TRUE(ModelFormatter::CloneDailyTaskCondition(Value(kind), Value(), false).ObjectAs<DTCondition_ClearLevel>());
    // CardPet is a registered class but no condition, so the result is none and not an exception,
    // unlike the failed cast when reading.
    EXPECT_TRUE(ModelFormatter::CloneDailyTaskCondition(Value(std::make_shared<CardPet>()), Value(), false).IsNone());
    EXPECT_TRUE(ModelFormatter::ObjectEqualsDailyTaskCondition(Value(kind), Value(std::make_shared<DTCondition_ClearLevel>())));
}

TEST_F(DailyTasks, SlotFindsItsDefinition) {
    Store({{"task.1", {TaskOf<DTCondition_ClearLevel>()}}, {"card.1", {std::make_shared<CardPet>()}}});
    DailyTaskSlotItem slot;
    EXPECT_EQ(slot.GetDailyTaskObject(), nullptr);
    slot.DailyTask = String("");
    EXPECT_EQ(slot.GetDailyTaskObject(), nullptr);
    slot.DailyTask = String("task.unknown");
    EXPECT_EQ(slot.GetDailyTaskObject(), nullptr);
    slot.DailyTask = String("card.1");
    EXPECT_EQ(slot.GetDailyTaskObject(), nullptr);
    slot.DailyTask = String("task.1");
    auto info = slot.GetDailyTaskObject();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Type->EventKey(), "ServerTriggers/GameServerFunction.ktype|LevelCleared");
}
