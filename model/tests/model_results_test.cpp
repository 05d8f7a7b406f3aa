/*
 * Checks the records that report a finished level: the score a result earns, its stored form in
 * three encodings, cloning, equality and the lookup of its level by key. The score tests first
 * install rates through the fixture, because the score method takes them from the shared default
 * BattleConfig. FullResult supplies a filled sample for the tests of storing, cloning and
 * comparing. Two tests spell out binary bytes, so moving a field of FinishLevelInfo or LevelStats
 * makes them fail.
 */
#include <cstring>

#include "model/battle/BattleConfig.h"
#include "model/registry/LevelResults.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

class Results : public ModelTest {
protected:
    // Replaces the whole default config with a new one, so rates set by an earlier call do not
    // linger. The config is shared by all results, not tied to one.
    void Rates(float step, float pet) {
        auto config = std::make_shared<BattleConfig>();
        config->StepBonusScoreRate = step;
        config->PetDefeatedScoreRate = pet;
        BattleConfig::Default(config);
    }
};

// Fills nested records down to a replay step's extra info and puts a null second entry in Towers.
// Each call builds separate objects, so a test can alter one result and compare it with another.
std::shared_ptr<FinishLevelInfo> FullResult() {
    auto r = std::make_shared<FinishLevelInfo>();
    r->LevelKey = String("Level.L1");
    r->StepUsed = 11;
    r->TargetCleared = true;
    r->Score = 4321;
    r->MaxCombo = 6;
    r->StepRest = 2;
    r->TowerCount = 3;
    r->OnStageAttackPets = {String("a1")};
    r->DefeatedDefendPets = {String("d1"), String("d2")};
    auto tower = std::make_shared<PlayerDefenseTowerItem>();
    tower->TowerKey = String("t");
    tower->U = 3;
    tower->V = 7;
    r->Towers = {tower, nullptr};
    r->Record = std::make_shared<ReplayInfo>();
    r->Record->Level = String("Level.L1");
    r->Record->Seed = 99;
    auto step = std::make_shared<ReplayStep>();
    step->Action = 4;
    step->U = 1;
    step->V = 2;
    auto extra = std::make_shared<ReplayExInfo>();
    extra->Name = String("init");
    extra->Value = 123;
    extra->Message = String("m");
    step->ExInfos = {extra};
    r->Record->Steps = {step};
    r->Stats = std::make_shared<LevelStats>();
    r->Stats->Combo = 5;
    r->IsDebugging = true;
    return r;
}

}  // namespace

TEST_F(Results, ScoreFromDefender) {
    Rates(0.01f, 0.05f);
    FinishLevelInfo r;
    r.StepRest = 3;
    r.DefeatedDefendPets = {String("a"), String("b")};
    // Three steps left give 1000 * 0.01 * 3 = 30 and two defeated pets give 1000 * 0.05 * 2 = 100.
    EXPECT_EQ(r.GetScoreFromDefender(1000), 130);
    r.StepRest = -1;
    // The two pets are still listed and would earn 100, so a negative step rest voids the whole
    // score, not just the steps' part.
    EXPECT_EQ(r.GetScoreFromDefender(1000), 0);
    r.StepRest = 0;
    r.DefeatedDefendPets.clear();
    EXPECT_EQ(r.GetScoreFromDefender(1000), 0);
    // Each part is cut toward zero on its own: 12.9 + 7.9 gives 12 + 7.
    Rates(0.043f, 0.079f);
    r.StepRest = 3;
    r.DefeatedDefendPets = {String("a")};
    // Adding first and cutting afterwards would turn 20.8 into 20, so 19 tells the two orders
    // apart.
    EXPECT_EQ(r.GetScoreFromDefender(100), 19);
}

// Converting a float that is NaN or outside the integer range is undefined in C++, so the method
// has to settle such values before the conversion.
TEST_F(Results, ScoreFromDefenderStaysDefinedForExtremeRates) {
    Rates(1e30f, std::nanf(""));
    FinishLevelInfo r;
    r.StepRest = 5;
    r.DefeatedDefendPets = {String("a")};
    EXPECT_EQ(r.GetScoreFromDefender(1000), INT32_MAX);  // saturated; the NaN part is 0
    BattleConfig::Default(nullptr);
    // Without a default config there are no rates to read, and the call throws instead of scoring
    // 0.
    EXPECT_THROW(r.GetScoreFromDefender(1000), NullReferenceException);
}

// A cancelled level has neither replay nor statistics. Null must come back as null, not as an
// empty record.
TEST_F(Results, CancelledResultRoundTripsWithNullParts) {
    auto r = std::make_shared<FinishLevelInfo>();
    r->LevelKey = String("Level.L9");
    r->Cancelled = true;
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(r), e).ObjectAs<FinishLevelInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(back->Record, nullptr);
        EXPECT_EQ(back->Stats, nullptr);
        EXPECT_TRUE(back->Cancelled);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(r), Value(back))) << NameOf(e);
    }
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(r), Value(ObjectType::Clone(r))));
    // With the fill flag set, the absent Record and Stats are created empty. The result is then
    // unequal to its source, since null and an empty record count as different.
    auto fresh = ObjectType::Clone(r, std::shared_ptr<FinishLevelInfo>(), true);
    ASSERT_TRUE(fresh->Record);
    EXPECT_TRUE(fresh->Record->Steps.empty());
    ASSERT_TRUE(fresh->Stats);
    EXPECT_EQ(fresh->Stats->FoodEnergyAdded, 0);
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(r), Value(fresh)));
}

TEST_F(Results, FullResultRoundTripsInEveryEncoding) {
    auto r = FullResult();
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(r), e).ObjectAs<FinishLevelInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(r), Value(back))) << NameOf(e);
        ASSERT_EQ(back->Towers.size(), 2u);
        EXPECT_EQ(back->Towers[1], nullptr);
        EXPECT_EQ(back->Record->Steps[0]->ExInfos[0]->Value, 123);
    }
}

TEST_F(Results, BinaryFormKeepsTheFieldOrder) {
    auto r = std::make_shared<FinishLevelInfo>();
    r->LevelKey = String("K");
    // Four different byte values make the byte order visible: they are expected as 04 03 02 01,
    // lowest byte first.
    r->StepUsed = 0x01020304;
    r->Cancelled = true;
    r->Score = 7;
    r->StepRest = -2;
    r->DefeatedDefendPets = {String("p")};
    r->Stats = std::make_shared<LevelStats>();
    r->IsDebugging = true;
    BinaryDataWriter w;
    ModelFormatter::Write<FinishLevelInfo>(w, Value(r));
    const auto b = w.ToBytes();
    // The key comes first as a 16-bit length and its character, then StepUsed. The closing 1 is
    // Cancelled, and the two zeros before it belong to fields left unset.
    std::vector<uint8_t> expected = {0x01, 0x00, 'K', 0x04, 0x03, 0x02, 0x01, 0, 0, 1};
    // Copies the number in the machine's own byte order, which agrees with the form spelled out
    // for StepUsed on a little-endian host.
    auto i32 = [&](int32_t v) {
        uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        expected.insert(expected.end(), raw, raw + 4);
    };
    // Lists carry a 16-bit count.
    auto count = [&](uint8_t n) { expected.insert(expected.end(), {n, 0}); };
    i32(7);   // Score
    i32(0);   // MaxCombo
    i32(0);   // TargetRests
    i32(-2);  // StepRest
    i32(0);   // TowerCount
    count(0);  // OnStageAttackPets
    count(0);  // OnStageDefendPets
    count(0);  // DefeatedAttackPets
    count(1);  // DefeatedDefendPets
    expected.insert(expected.end(), {0x01, 0x00, 'p'});
    count(0);               // Towers
    // An absent record takes this one byte and nothing more. The present Stats takes its marker
    // plus 24 * 4 = 96 bytes.
    expected.push_back(0);  // Record: empty marker
    expected.push_back(1);  // Stats: present, 24 counters follow
    for (int i = 0; i < 24; ++i) i32(0);
    expected.push_back(1);  // IsDebugging
    EXPECT_EQ(b, expected);
}

TEST_F(Results, LevelStatsCountersFollowOneAnotherInOrder) {
    auto stats = std::make_shared<LevelStats>();
    int32_t n = 100;
    // The visitor passes a member pointer for each field in declaration order, so the counters
    // receive 100 to 123. A value therefore tells a counter's position: StepDamaged at 114 is the
    // fifteenth.
    LevelStats::TessilVisitFields([&](auto f) { (*stats).*(f.Member) = n++; });
    EXPECT_EQ(stats->StickPopTimes, 100);
    EXPECT_EQ(stats->FoodEnergyAdded, 123);
    BinaryDataWriter w;
    ModelFormatter::Write<LevelStats>(w, Value(stats));
    const auto b = w.ToBytes();
    // 24 counters of 4 bytes make 96, which leaves no room for a header or a marker when the
    // record is written by itself.
    ASSERT_EQ(b.size(), 96u);
    for (int i = 0; i < 24; ++i) {
        int32_t v;
        std::memcpy(&v, b.data() + 4 * i, 4);
        EXPECT_EQ(v, 100 + i);
    }
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(stats), e).ObjectAs<LevelStats>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(back->StepDamaged, 114);
        EXPECT_EQ(back->OpponentPetDefeated, 119);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(stats), Value(back))) << NameOf(e);
    }
    stats->Clear();
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(stats), Value(std::make_shared<LevelStats>())));
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(stats)).size(), 24u);
    EXPECT_STREQ(LevelStatsFields::RoundLimitedPieceCreated, "RoundLimitedPieceCreated");
}

// Clones into a target that already holds data. Its lists are refilled in place, while the nested
// Record is replaced by a new object.
TEST_F(Results, CloneIntoATargetKeepsItsOwnLists) {
    auto source = FullResult();
    auto target = std::make_shared<FinishLevelInfo>();
    target->OnStageAttackPets = {String("old1"), String("old2"), String("old3")};
    target->Towers = {std::make_shared<PlayerDefenseTowerItem>()};
    target->Record = std::make_shared<ReplayInfo>();
    const auto* attackList = &target->OnStageAttackPets;
    const auto* towerList = &target->Towers;
    // Holding the old record keeps it alive, so a new one cannot land at the same address and the
    // comparison of the pointers stays meaningful.
    auto oldRecord = target->Record;
    ObjectType::Clone(source, target);
    EXPECT_EQ(&target->OnStageAttackPets, attackList);
    EXPECT_EQ(&target->Towers, towerList);
    EXPECT_EQ(target->OnStageAttackPets, source->OnStageAttackPets);
    ASSERT_EQ(target->Towers.size(), 2u);
    EXPECT_NE(target->Towers[0], source->Towers[0]);
    EXPECT_NE(target->Record, oldRecord);
    EXPECT_NE(target->Record, source->Record);
    EXPECT_NE(target->Record->Steps[0], source->Record->Steps[0]);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(source), Value(target)));
    // The replay's own clone keeps its target's list too.
    auto replayTarget = std::make_shared<ReplayInfo>();
    replayTarget->Steps = {std::make_shared<ReplayStep>(), std::make_shared<ReplayStep>()};
    const auto* steps = &replayTarget->Steps;
    ObjectType::Clone(source->Record, replayTarget);
    EXPECT_EQ(&replayTarget->Steps, steps);
    // The target's two steps give way to the source's single one, so old entries do not remain
    // behind it.
    EXPECT_EQ(replayTarget->Steps.size(), 1u);
}

// Lists are compared by position, so the same two pets in another order make results unequal. The
// last check shows that a single flag inside a tower counts as well.
TEST_F(Results, OrderOfDefeatedPetsMatters) {
    auto a = FullResult();
    auto b = FullResult();
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
    std::swap(b->DefeatedDefendPets[0], b->DefeatedDefendPets[1]);
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
    auto c = FullResult();
    c->Towers[0]->IsAttackerTower = true;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(c)));
}

// L1 is stored with a basic and a challenge part, L2 with the basic part alone. An unset key and a
// missing challenge part both give null, which callers have to expect.
TEST_F(Results, LevelLookUps) {
    auto level = std::make_shared<LevelBasicInfo>();
    auto challenge = std::make_shared<LevelChallengeInfo>();
    Store({{"L1", {level, challenge}}, {"L2", {std::make_shared<LevelBasicInfo>()}}});
    FinishLevelInfo r;
    EXPECT_EQ(r.GetLevelKeyObject(), nullptr);
    r.LevelKey = String("L1");
    EXPECT_EQ(r.GetLevelKeyObject(), level);
    EXPECT_EQ(r.GetLevelChallengeObject(), challenge);
    r.LevelKey = String("L2");
    EXPECT_EQ(r.GetLevelChallengeObject(), nullptr);
}
