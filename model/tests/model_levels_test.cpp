/*
 * Tests how level, series, chapter and condition records are cached, scored, cloned, compared and
 * encoded. Most tests fill records, file them under keys and then read results back, either from
 * the records themselves or through static lookups. The cache lists are derived from the storage,
 * so records have to be stored before CreateCache runs, and index lookups give -1 until it has.
 * Clone, equality and round-trip checks work on the declared fields only and leave the caches out.
 */
#include "framework/core/helpers/RandomHelper.h"
#include "model/battle/HotpotInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/registry/LevelConditions.h"
#include "model/registry/Levels.h"
#include "model/registry/Model.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

class Levels : public ModelTest {};

// The series is given by key only, so a test can also name one that is not stored, as "nowhere"
// below.
std::shared_ptr<LevelBasicInfo> LevelIn(const char* series) {
    auto level = std::make_shared<LevelBasicInfo>();
    level->Series = String(series);
    return level;
}

std::shared_ptr<LevelChallengeInfo> ChallengeIn(const char* chapter) {
    auto level = std::make_shared<LevelChallengeInfo>();
    level->Chapter = String(chapter);
    return level;
}

// An ordered list, so comparing with it checks order and repeats as well as content.
std::vector<String> Keys(std::initializer_list<const char*> keys) {
    std::vector<String> v;
    for (const char* k : keys) v.emplace_back(k);
    return v;
}

}  // namespace

TEST_F(Levels, SeriesListsItsLevelsInStorageOrder) {
    auto series = std::make_shared<LevelSeries>();
    auto b = LevelIn("S");
    auto a = LevelIn("S");
    auto lone = LevelIn("nowhere");
    // B is stored ahead of A, so the expected {"B", "A"} can only come from storage order, not
    // from sorting the keys.
    Store({{"S", {series}}, {"B", {b}}, {"A", {a}}, {"L", {lone}}});
    EXPECT_EQ(a->GetIndexInSeries(), -1);  // before the caches are built
    LevelSeries::CreateCache();
    EXPECT_EQ(series->LevelCaches, Keys({"B", "A"}));
    EXPECT_EQ(a->GetIndexInSeries(), 1);
    EXPECT_EQ(b->GetIndexInSeries(), 0);
    EXPECT_EQ(lone->GetIndexInSeries(), -1);
    // A record the storage does not hold has no id.
    EXPECT_EQ(LevelIn("S")->GetIndexInSeries(), -1);
}

TEST_F(Levels, ChapterCachesEveryChallengeLevel) {
    auto chapter = std::make_shared<ChallengeChapterInfo>();
    // L2 goes in before L1 to show the order again. X names a chapter that is not stored, so it
    // must end up in no chapter's list.
    Store({{"C", {chapter}}, {"L2", {ChallengeIn("C")}}, {"L1", {ChallengeIn("C")}}, {"X", {ChallengeIn("none")}}});
    ChallengeChapterInfo::CreateCache();
    EXPECT_EQ(chapter->LevelCaches, Keys({"L2", "L1"}));
    EXPECT_EQ(chapter->MatchableLevelCaches, Keys({"L2", "L1"}));
    EXPECT_TRUE(chapter->ContainsMatchableLevel(String("L1")));
    EXPECT_FALSE(chapter->ContainsMatchableLevel(String("X")));
    EXPECT_FALSE(chapter->ContainsMatchableLevel(String()));
    EXPECT_TRUE(LevelChallengeInfo::ContainsLevelChallengeInfo(String("L1")));
    // "C" is a stored key, but its record is a chapter. The lookup must ask for a challenge level
    // under the key, not merely for the key.
    EXPECT_FALSE(LevelChallengeInfo::ContainsLevelChallengeInfo(String("C")));
    EXPECT_FALSE(LevelChallengeInfo::ContainsLevelChallengeInfo(String("")));
}

TEST_F(Levels, CreateCacheTwiceGivesTheSameCaches) {
    auto series = std::make_shared<LevelSeries>();
    auto chapter = std::make_shared<ChallengeChapterInfo>();
    auto pet = std::make_shared<PetInfo>();
    pet->Enabled = true;
    pet->UnlockCharacterLevel = 2;
    pet->UnlockInChest = true;
    auto hotpot = std::make_shared<HotpotInfo>();
    hotpot->RandomWeight = 2.5f;
    hotpot->Rare = RareValue::Epic;
    // The key "L" carries two records of different types, so the one key has to show up both in
    // the series list and in the chapter list.
    Store({{"S", {series}},
           {"C", {chapter}},
           {"L", {LevelIn("S"), ChallengeIn("C")}},
           {"P", {pet}},
           {"H", {hotpot}}});
    Model::CreateCache();
    // The second run has to rebuild and not append. Otherwise the series would list {"L", "L"} and
    // the weight of the available hotpots would grow from 2.5 to 5.
    Model::CreateCache();
    EXPECT_EQ(series->LevelCaches, Keys({"L"}));
    EXPECT_EQ(chapter->LevelCaches, Keys({"L"}));
    EXPECT_EQ(chapter->MatchableLevelCaches, Keys({"L"}));
    EXPECT_EQ(chapter->MatchableLevelCachesHash.size(), 1u);
    EXPECT_EQ(PetInfo::GetPetsInCharacterLevel(2), Keys({"P"}));
    // The pet unlocks at level 2. GetPetsInCharacterLevel matches that level exactly, so 1 finds
    // nothing, while GetPetsByCharacterLevel(9) also takes in pets of lower levels.
    EXPECT_TRUE(PetInfo::GetPetsInCharacterLevel(1).empty());
    EXPECT_EQ(PetInfo::GetPetsByCharacterLevel(9), Keys({"P"}));
    EXPECT_TRUE(PetInfo::IsUnlockableInChest(String("P")));
    EXPECT_EQ(HotpotInfo::HotpotAll().Cache().size(), 1u);
    EXPECT_EQ(HotpotInfo::HotpotAvailable().AllWeight(), 2.5f);
    ASSERT_TRUE(HotpotInfo::HotpotOfRare(RareValue::Epic));
    EXPECT_EQ(HotpotInfo::HotpotOfRare(RareValue::Epic)->Cache().size(), 1u);
    // A rarity without hotpots still has a pool, an empty one. The pointer is used here without a
    // null check.
    EXPECT_TRUE(HotpotInfo::HotpotOfRare(RareValue::Normal)->Cache().empty());
}

TEST_F(Levels, InitialScoreRanges) {
    auto chapter = std::make_shared<ChallengeChapterInfo>();
    chapter->InitialScore = 10;
    auto one = std::make_shared<ChallengeChapterInfo>();
    one->InitialScore = 1;
    Store({{"C10", {chapter}}, {"C1", {one}}});
    Helpers::PlatformRandom rnd(7);
    auto level = ChallengeIn("C10");
    for (int i = 0; i < 200; ++i) {
        // The draw runs from half the chapter's InitialScore up to, but not including, one and a
        // half times it: 10 gives 5 to 14.
        const int32_t s = level->GetInitialScore(rnd);
        EXPECT_GE(s, 5);
        EXPECT_LT(s, 15);
    }
    // Half of 1 in whole numbers is 0 and the excluded upper end is 1, so 0 is the only possible
    // draw.
    EXPECT_EQ(ChallengeIn("C1")->GetInitialScore(rnd), 0);
    for (int i = 0; i < 200; ++i) {
        // With no chapter record to ask, the range is the one an InitialScore of 10000 would give.
        const int32_t s = ChallengeIn("missing")->GetInitialScore(rnd);
        EXPECT_GE(s, 5000);
        EXPECT_LT(s, 15000);
    }
    // The record is changed after Store and the lookup sees it, because the storage holds this
    // same object. By the halves above, -4 gives a low end of -2 and a high end of -6.
    one->InitialScore = -4;  // low above high: the generator refuses the range
    EXPECT_THROW(ChallengeIn("C1")->GetInitialScore(rnd), ArgumentOutOfRangeException);
}

TEST_F(Levels, MatchableLevels) {
    ChallengeChapterInfo chapter;
    Helpers::PlatformRandom rnd(1);
    // A chapter without matchable levels answers with a null string and does not throw.
    EXPECT_TRUE(chapter.GetRandomLevel(rnd).IsNull());
    chapter.AddMatchableLevel(String("only"));
    // Repeats, empty texts and null are all dropped, so these four calls leave a single entry.
    chapter.AddMatchableLevel(String("only"));
    chapter.AddMatchableLevel(String(""));
    chapter.AddMatchableLevel(String());
    EXPECT_EQ(chapter.MatchableLevelCaches, Keys({"only"}));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(chapter.GetRandomLevel(rnd), "only");
    const auto more = Keys({"b", "only", "c"});
    // Adding a list follows the same rule as adding one key: "only" is skipped as a repeat, and
    // "b" and "c" go behind what is already there.
    chapter.AddMatchableLevels(more);
    EXPECT_EQ(chapter.MatchableLevelCaches, Keys({"only", "b", "c"}));
}

TEST_F(Levels, HasConditionIgnoresTheEmptyCondition) {
    LevelConditionInfo info;
    EXPECT_FALSE(info.HasCondition());
    info.Condition = std::make_shared<LvCondition_Empty>();
    EXPECT_FALSE(info.HasCondition());
    // Times is still at its default here. What counts is the kind of condition held, not its
    // values.
    info.Condition = std::make_shared<LvCondition_TimesBattle>();
    EXPECT_TRUE(info.HasCondition());
}

TEST_F(Levels, CachesAreNoData) {
    auto series = std::make_shared<LevelSeries>();
    series->Icon = String("i");
    series->LevelCaches = Keys({"x", "y"});
    auto back = RoundTrip(Value(series), Encoding::Json).ObjectAs<LevelSeries>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->LevelCaches.empty());
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(series), Value(back)));
    // The exact list pins both the order of the fields and the absence of LevelCaches.
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(series)),
              (std::vector<std::string>{"Icon", "FixedReward", "ExtraReward", "ChestQuality", "NewCardRates"}));
    auto fresh = ObjectType::Clone(series);
    EXPECT_TRUE(fresh->LevelCaches.empty());
    auto filled = std::make_shared<LevelSeries>();
    filled->LevelCaches = Keys({"kept"});
    // Cloning into an existing target leaves its caches as they were: "kept" is neither cleared
    // nor replaced by "x" and "y".
    ObjectType::Clone(series, filled);
    EXPECT_EQ(filled->LevelCaches, Keys({"kept"}));

    auto chapter = std::make_shared<ChallengeChapterInfo>();
    chapter->AddMatchableLevel(String("m"));
    chapter->LevelCaches = Keys({"m"});
    chapter->Star = 3;
    auto other = std::make_shared<ChallengeChapterInfo>();
    other->Star = 3;
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(chapter), Value(other)));
    // The source has empty caches. The target must keep both its list and its hash, or the two
    // would no longer agree on "m".
    ObjectType::Clone(other, chapter);
    EXPECT_EQ(chapter->MatchableLevelCaches, Keys({"m"}));
    EXPECT_EQ(chapter->MatchableLevelCachesHash.size(), 1u);
    auto read = RoundTrip(Value(chapter), Encoding::Binary).ObjectAs<ChallengeChapterInfo>();
    EXPECT_TRUE(read->MatchableLevelCaches.empty());
    EXPECT_EQ(read->Star, 3);
}

TEST_F(Levels, NestedRewardClonesFreshUnderAutoNew) {
    auto level = std::make_shared<LevelBasicInfo>();
    // With the last argument true, a nested reward that is null in the source becomes a new, empty
    // one in the copy. Without it, null stays null, as the plain Clone below shows.
    auto fresh = ObjectType::Clone(level, std::shared_ptr<LevelBasicInfo>(), true);
    ASSERT_TRUE(fresh->FirstTimeRewards);
    EXPECT_EQ(fresh->FirstTimeRewards->Gold, 0);
    EXPECT_TRUE(fresh->FirstTimeRewards->Cards.empty());
    EXPECT_EQ(ObjectType::Clone(level)->FirstTimeRewards, nullptr);

    level->FirstTimeRewards = std::make_shared<RewardInfo>();
    level->FirstTimeRewards->Gold = 50;
    auto pet = std::make_shared<CardPet>();
    pet->Pet = String("p");
    auto card = std::make_shared<CardInstance>();
    card->Card = pet;
    level->FirstTimeRewards->Cards = {card};
    level->FirstTimeRewards->Hotpots = {std::make_shared<HotpotSlotItem>()};
    auto copy = ObjectType::Clone(level);
    ASSERT_TRUE(copy->FirstTimeRewards);
    EXPECT_NE(copy->FirstTimeRewards, level->FirstTimeRewards);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(copy), Value(level)));
    // Changes an object two levels down. Had the copy shared its hotpot item with the source, both
    // would change together and still compare equal.
    copy->FirstTimeRewards->Hotpots[0]->Protection = true;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(copy), Value(level)));
}

TEST_F(Levels, ConditionHolderClonesAndComparesByKind) {
    auto holder = std::make_shared<LevelConditionInfo>();
    // Unlike FirstTimeRewards above, Condition stays null even when the last argument is true.
    EXPECT_EQ(ObjectType::Clone(holder, std::shared_ptr<LevelConditionInfo>(), true)->Condition, nullptr);

    auto wins = std::make_shared<LvCondition_TimesBattleWin>();
    wins->Times = 3;
    holder->Condition = wins;
    auto target = std::make_shared<LevelConditionInfo>();
    // The target starts with a condition of the same kind, to show that Clone puts a new object in
    // its place and does not fill the old one: former keeps Times at 0.
    auto former = std::make_shared<LvCondition_TimesBattleWin>();
    target->Condition = former;
    ObjectType::Clone(holder, target);
    ASSERT_TRUE(std::dynamic_pointer_cast<LvCondition_TimesBattleWin>(target->Condition));
    EXPECT_NE(target->Condition, former);
    EXPECT_NE(target->Condition, wins);
    EXPECT_EQ(former->Times, 0);

    auto other = std::make_shared<LevelConditionInfo>();
    auto battles = std::make_shared<LvCondition_TimesBattle>();
    // Times is 3 on both sides, so only the kind of condition can make the holders differ.
    battles->Times = 3;
    other->Condition = battles;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(holder), Value(other)));
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(holder), e).ObjectAs<LevelConditionInfo>();
        ASSERT_TRUE(back) << NameOf(e);
        ASSERT_TRUE(std::dynamic_pointer_cast<LvCondition_TimesBattleWin>(back->Condition)) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(holder), Value(back)));
    }
    // A CardPet is no level condition, so the result is none and not a copy of the card.
    EXPECT_TRUE(ModelFormatter::CloneLevelCondition(Value(std::make_shared<CardPet>()), Value(), false).IsNone());
    EXPECT_TRUE(ModelFormatter::CloneLevelCondition(Value(wins), Value(), false).ObjectAs<LvCondition_TimesBattleWin>());
}

TEST_F(Levels, SideLevelHasNoFields) {
    auto a = std::make_shared<SideLevelInfo>();
    auto b = std::make_shared<SideLevelInfo>();
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(a), Value(b)));
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value()));
    // When a target is passed, Clone returns that same object.
    EXPECT_EQ(ObjectType::Clone(a, b), b);
    EXPECT_TRUE(ObjectType::Clone(a));
    EXPECT_TRUE(RoundTrip(Value(a), Encoding::Binary).ObjectAs<SideLevelInfo>());
}

TEST_F(Levels, UnknownDifficultyReadsAsEasy) {
    // "Impossible" is no member of LevelDifficulty. The reader falls back to Easy and still takes
    // the fields that follow it.
    auto reader = JsonDataReader::Create(
        R"({"@type":"Model.ktype|LevelBasicInfo","Diffculty":"Impossible","ConsumeVitalilty":6,"FixedSeed":-1})");
    auto level = ObjectType::ReadObject(reader.get()).ObjectAs<LevelBasicInfo>();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Diffculty, LevelDifficulty::Easy);
    EXPECT_EQ(level->ConsumeVitalilty, 6);
    EXPECT_EQ(level->FixedSeed, -1);
    // The JSON key has to match this text letter for letter, so changing the spelling would leave
    // existing data unread.
    EXPECT_STREQ(LevelBasicInfoFields::Diffculty, "Diffculty");
}

TEST_F(Levels, DefinitionsLoadFromTheDataFile) {
    // L1 names its series as "Level.S1", the asset key and the record key joined by a dot. The
    // cache entries take the same form. L1 also carries two components, each fetched by its own
    // type.
    DataStorage::Load(String(R"({"DataCollection":[{"AssetKey":"Level","TableId":"Level","Data":[
        {"Key":"S1","Component":[{"@type":"Model.ktype|LevelSeries","Icon":"s1","NewCardRates":[{"Rare":"Epic","Rate":0.5}]}]},
        {"Key":"L1","Component":[{"@type":"Model.ktype|LevelBasicInfo","LevelType":"Main","Series":"Level.S1"},
                                 {"@type":"Model.ktype|MainLevelInfo","Tutorial":"t1"}]}]}]})"),
                      DataConflictMode::Override);
    auto series = DataStorage::GetObject<LevelSeries>(String("Level.S1"));
    ASSERT_TRUE(series);
    ASSERT_EQ(series->NewCardRates.size(), 1u);
    EXPECT_EQ(series->NewCardRates[0]->Rare, RareValue::Epic);
    Model::CreateCache();
    EXPECT_EQ(series->LevelCaches, Keys({"Level.L1"}));
    auto level = DataStorage::GetObject<LevelBasicInfo>(String("Level.L1"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetIndexInSeries(), 0);
    // A bar between the two parts of the key finds the same entry as a dot.
    EXPECT_EQ(DataStorage::GetObject<MainLevelInfo>(String("Level|L1"))->Tutorial, "t1");
}
