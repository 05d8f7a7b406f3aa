// Replay records: the binary layout of a recorded game, the size limit of the
// binary form, text forms, display names and look-ups.
#include <string>
#include <vector>

#include "model/battle/PlayerReplayItem.h"
#include "model/battle/ReplayInfo.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

class Replays : public ModelTest {};

// A null name or message leaves the field as constructed, which is how the tests get an entry with
// no text as opposed to one with empty text.
std::shared_ptr<ReplayExInfo> Entry(const char* name, uint8_t u, uint8_t v, int32_t value, const char* message) {
    auto e = std::make_shared<ReplayExInfo>();
    if (name) e->Name = String(name);
    e->U = u;
    e->V = v;
    e->Value = value;
    if (message) e->Message = String(message);
    return e;
}

std::shared_ptr<ReplayStep> Step(ReplayActionType action, uint8_t u, uint8_t v,
                                 std::vector<std::shared_ptr<ReplayExInfo>> entries = {}) {
    auto s = std::make_shared<ReplayStep>();
    // The record keeps the action as a bare byte, so a number outside the enum can be stored too;
    // the text form test uses 30 this way.
    s->Action = static_cast<uint8_t>(action);
    s->U = u;
    s->V = v;
    s->ExInfos = std::move(entries);
    return s;
}

// Gives the bytes of the fields alone. BinaryOf, by contrast, puts the present marker and type key
// in front.
std::vector<uint8_t> BodyOf(const ReplayInfo& replay) {
    BinaryDataWriter w;
    RecordCodec<ReplayInfo>::WriteBody(w, replay);
    return w.ToBytes();
}

}  // namespace

TEST_F(Replays, BinaryLayoutOfARecordedGame) {
    ReplayInfo replay;
    replay.Level = String("L1");
    replay.Seed = 123;
    replay.Version = -2;
    // The null in the middle checks that an absent step keeps its place, so the step after it does
    // not move up.
    replay.Steps = {Step(ReplayActionType::Click, 3, 5, {Entry("init", 0, 0, 123, nullptr)}), nullptr,
                    Step(ReplayActionType::FireAndFinishStep, 0, 0)};
    replay.ExInfoEnabled = true;
    // Numbers are little-endian: -2 is 0xFFFFFFFE and is written FE FF FF FF. Texts and lists
    // start with a two-byte count, and each list element with a one-byte present flag, so the
    // absent step costs a single zero. The missing message is written as length 0, just like an
    // empty text.
    const std::vector<uint8_t> expected = {
        2, 0, 'L', '1',                 // Level
        123, 0, 0, 0,                   // Seed
        0xFE, 0xFF, 0xFF, 0xFF,         // Version
        3, 0,                           // three steps
        1, 2, 3, 5,                     // present; Click at 3, 5
        1, 0,                           // one entry
        1, 4, 0, 'i', 'n', 'i', 't',    // present; "init"
        0, 0, 123, 0, 0, 0, 0, 0,       // U, V, Value, no message
        0,                              // an absent step
        1, 24, 0, 0, 0, 0,              // FireAndFinishStep with no entries
        1,                              // ExInfoEnabled
    };
    EXPECT_EQ(BodyOf(replay), expected);

    // As an object: the present marker and the type key come first.
    const std::string key = "Model.ktype|ReplayInfo";
    // The key's length takes one byte here, 22 for this key, unlike the two-byte lengths of text
    // fields in the body.
    std::vector<uint8_t> object = {1, static_cast<uint8_t>(key.size())};
    object.insert(object.end(), key.begin(), key.end());
    object.insert(object.end(), expected.begin(), expected.end());
    auto value = Value(std::make_shared<ReplayInfo>(replay));
    EXPECT_EQ(BinaryOf(value), object);

    // The reader gets the body without its envelope, because ReadBody starts directly at the first
    // field.
    BinaryDataReader r(expected);
    auto back = RecordCodec<ReplayInfo>::ReadBody(r);
    ASSERT_EQ(back->Steps.size(), 3u);
    EXPECT_EQ(back->Steps[1], nullptr);
    EXPECT_EQ(back->Steps[0]->ExInfos[0]->Name, "init");
    EXPECT_EQ(back->Version, -2);
    EXPECT_TRUE(back->ExInfoEnabled);
}

TEST_F(Replays, BinaryFormRefusesMoreThan65535Steps) {
    auto replay = std::make_shared<ReplayInfo>();
    replay->Level = String("L");
    // The nulls only set the size; the loop below gives each place a step of its own. 65535 is the
    // largest number the two-byte count can hold.
    replay->Steps.assign(65535, nullptr);
    for (auto& s : replay->Steps) s = Step(ReplayActionType::Fire, 0, 0);
    EXPECT_NO_THROW(BinaryOf(Value(replay)));
    // One step more would need a count of 65536, whose low two bytes are zero, so the writer
    // throws rather than record an empty list. The different action marks this last step for the
    // check after the round trips.
    replay->Steps.push_back(Step(ReplayActionType::Undo, 0, 0));
    EXPECT_THROW(BinaryOf(Value(replay)), InvalidOperationException);
    // The named forms carry it.
    for (Encoding e : {Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(replay), e).ObjectAs<ReplayInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        ASSERT_EQ(back->Steps.size(), 65536u) << NameOf(e);
        EXPECT_EQ(back->Steps.back()->Action, static_cast<uint8_t>(ReplayActionType::Undo));
    }
}

TEST_F(Replays, StepsTravelAsNumbersNotMemberNames) {
    auto replay = std::make_shared<ReplayInfo>();
    // 250 lies above 127, so the column also shows that the byte comes back unsigned.
    replay->Steps = {Step(ReplayActionType::DragMove, 250, 7)};
    const std::string json = JsonOf(Value(replay));
    EXPECT_NE(json.find("\"Action\":4"), std::string::npos) << json;
    EXPECT_EQ(json.find("DragMove"), std::string::npos) << json;
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(replay), e).ObjectAs<ReplayInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(back->Steps[0]->U, 250) << NameOf(e);
        // No entries written, an empty list read back.
        EXPECT_TRUE(back->Steps[0]->ExInfos.empty());
    }
}

TEST_F(Replays, TextForms) {
    EXPECT_EQ(Step(ReplayActionType::Click, 3, 5)->ToString(), "Click [3,5]");
    EXPECT_EQ(Step(ReplayActionType::StickPierce, 0, 12)->ToString(), "StickPierce [0,12]");
    // No action has the number 30, so the number itself is printed in place of a name.
    EXPECT_EQ(Step(static_cast<ReplayActionType>(30), 0, 0)->ToString(), "30 [0,0]");
    // The separators are written even when a text is absent: a missing message leaves a trailing
    // space, and a missing name, as in the last case, a leading one.
    EXPECT_EQ(Entry("init", 0, 0, 123, nullptr)->ToString(), "init [0,0] 123 ");
    EXPECT_EQ(Entry("match", 2, 4, -7, "combo")->ToString(), "match [2,4] -7 combo");
    EXPECT_EQ(Entry(nullptr, 1, 2, 0, nullptr)->ToString(), " [1,2] 0 ");
}

TEST_F(Replays, StepsCompareTheirEntriesInOrder) {
    // The two steps share no objects, so their equality rests on content and not on pointers.
    auto a = Step(ReplayActionType::Click, 1, 1, {Entry("init", 0, 0, 1, nullptr), Entry("x", 1, 1, 2, "m")});
    auto b = Step(ReplayActionType::Click, 1, 1, {Entry("init", 0, 0, 1, nullptr), Entry("x", 1, 1, 2, "m")});
    auto swapped = Step(ReplayActionType::Click, 1, 1, {Entry("x", 1, 1, 2, "m"), Entry("init", 0, 0, 1, nullptr)});
    EXPECT_TRUE(RecordCodec<ReplayStep>::Equals(a.get(), b.get()));
    EXPECT_FALSE(RecordCodec<ReplayStep>::Equals(a.get(), swapped.get()));
    // Has to follow the equality check above, since it changes b inside one of its entries.
    b->ExInfos[1]->Message = String("");
    EXPECT_FALSE(RecordCodec<ReplayStep>::Equals(a.get(), b.get()));
}

// A non-empty name wins, then a non-zero id, and "System" remains when neither is there. An empty
// name counts as absent.
TEST_F(Replays, DisplayNamesFallBackToSystemAndId) {
    PlayerReplayItem item;
    EXPECT_EQ(item.GetPlayerDisplayName(), "System");
    item.PlayerName = String("");
    item.PlayerId = 25;
    EXPECT_EQ(item.GetPlayerDisplayName(), "ID:25");
    item.PlayerName = String("Mia");
    item.PlayerId = 0;
    EXPECT_EQ(item.GetPlayerDisplayName(), "Mia");
    // Negative and wider than 32 bits: the test is for non-zero rather than positive, and the
    // digits must not be cut.
    item.DefenderId = -9000000000LL;
    EXPECT_EQ(item.GetDefenderDisplayName(), "ID:-9000000000");
    item.DefenderName = String("12");
    EXPECT_EQ(item.GetDefenderDisplayName(), "12");
}

TEST_F(Replays, PetLookupsStayInsideTheList) {
    PlayerReplayItem item;
    EXPECT_EQ(item.GetPlayerPet(0), nullptr);
    auto pet = std::make_shared<PlayerPetItem>();
    // A null inside the list and an index outside it, negative ones included, both give null, so
    // the result does not say which case it was.
    item.DefenderPets = {pet, nullptr};
    EXPECT_EQ(item.GetDefenderPet(0), pet);
    EXPECT_EQ(item.GetDefenderPet(1), nullptr);
    EXPECT_EQ(item.GetDefenderPet(2), nullptr);
    EXPECT_EQ(item.GetDefenderPet(-1), nullptr);
    EXPECT_EQ(item.GetPlayerPet(-5), nullptr);
}

TEST_F(Replays, LevelLookups) {
    // The second record is a level of another class. GetLevelObject finds LevelBasicInfo only, so
    // that key gives null although something is stored there.
    Store({{"Level.L1", {std::make_shared<LevelBasicInfo>()}}, {"Level.C", {std::make_shared<LevelChallengeInfo>()}}});
    ReplayInfo replay;
    PlayerReplayData data;
    EXPECT_EQ(replay.GetLevelObject(), nullptr);
    EXPECT_EQ(data.GetLevelObject(), nullptr);
    replay.Level = String("Level.L1");
    data.Level = String("Level.L1");
    EXPECT_TRUE(replay.GetLevelObject());
    // Both look-ups return the stored object itself, not a copy for each caller.
    EXPECT_EQ(replay.GetLevelObject(), data.GetLevelObject());
    replay.Level = String("Level.C");
    EXPECT_EQ(replay.GetLevelObject(), nullptr);
    replay.Level = String("Level.none");
    EXPECT_EQ(replay.GetLevelObject(), nullptr);
}

TEST_F(Replays, AbsentRecordsCloneAndCompare) {
    auto item = std::make_shared<PlayerReplayItem>();
    item->ScoreRate = 0.5f;
    EXPECT_EQ(ObjectType::Clone(item, std::shared_ptr<PlayerReplayItem>(), false)->Record, nullptr);
    // With true, the clone creates the absent records instead of leaving them null. It therefore
    // no longer equals its source: an absent record and a default one are different values.
    auto made = ObjectType::Clone(item, std::shared_ptr<PlayerReplayItem>(), true);
    ASSERT_TRUE(made->Record);
    ASSERT_TRUE(made->PreStat);
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(item), Value(made)));
    auto other = ObjectType::Clone(item, std::shared_ptr<PlayerReplayItem>(), false);
    other->Record = std::make_shared<ReplayInfo>();
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(item), Value(other)));
    // Now both sides hold a default record of their own, and they are equal again by content.
    item->Record = std::make_shared<ReplayInfo>();
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(item), Value(other)));
}
