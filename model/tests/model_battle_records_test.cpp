// Every record of the battle side through the three encodings, clone and
// equality, and the registration of the subsystem's types.
#include <algorithm>
#include <string>
#include <type_traits>

#include "model/battle/BattleConfig.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/DailyTask.h"
#include "model/battle/HotpotBattleItem.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/HotpotRareConfig.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/MatchConfig.h"
#include "model/battle/PlayerBattleData.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/battle/ReplayInfo.h"
#include "model/battle/Statistics.h"
#include "model/definitions/PetInfo.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

// Element exists only in the shared_ptr specialization, so code may name it only in a branch
// already guarded by IsPtr<T>::value, as Fill does.
template <class T>
struct IsPtr : std::false_type {};
template <class T>
struct IsPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

// Declared ahead because the two templates call each other: Fill meets a pointer to a record and
// asks Filled for it, and Filled runs Fill over that record's fields.
template <class R>
std::shared_ptr<R> Filled(int depth);

// A distinct, non-default value for every field kind; record lists get a
// filled element and a null one. The codecs keep date-times to the second.
template <class T>
void Fill(T& v, int& n, int depth) {
    // The counter moves before the value is chosen, so the first field sees 1. A list takes two
    // numbers, one for itself and one for its element.
    ++n;
    // The exact types must be tested before is_integral_v, which is also true for bool, uint8_t
    // and int64_t and would send them to the general integer case.
    if constexpr (std::is_same_v<T, bool>) {
        v = true;
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        // Stays within 200 to 249, so it is never zero and lies above 127, where a codec treating
        // the byte as signed would change it. For n = 3 the value is 203.
        v = static_cast<uint8_t>(200 + n % 50);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        // Needs more than 32 bits, so a codec that narrows the counter cannot return the same
        // number.
        v = 5000000000LL + n;
    } else if constexpr (std::is_integral_v<T>) {
        // Negative, to exercise the sign: the third value of a flat record is -1003.
        v = static_cast<T>(-1000 - n);
    } else if constexpr (std::is_floating_point_v<T>) {
        // A quarter has an exact binary form, so with small n the comparison after a round trip
        // needs no tolerance.
        v = static_cast<T>(n) + 0.25f;
    } else if constexpr (std::is_same_v<T, String>) {
        v = String("text" + std::to_string(n));
    } else if constexpr (std::is_same_v<T, DateTime>) {
        // Minute and second both follow n but at different rates: n = 9 gives 07:09:03, since 63 %
        // 60 is 3. The millisecond is left at zero to suit codecs that keep whole seconds.
        v = DateTime(2024, 5, 6, 7, n % 60, (n * 7) % 60, 0, DateTimeKind::Utc);
    } else if constexpr (std::is_enum_v<T>) {
        // One differs from the zero that T{} yields, which the reset check in CheckRecord depends
        // on.
        v = static_cast<T>(1);
    } else if constexpr (IsVector<T>::value) {
        // The element goes through Fill with the same counter and depth, so a list of scalars ends
        // with one entry and a list of records with a filled entry followed by null.
        typename T::value_type e{};
        Fill(e, n, depth);
        v.push_back(e);
        if constexpr (IsPtr<typename T::value_type>::value) v.push_back(nullptr);
    } else if constexpr (IsPtr<T>::value) {
        using E = typename IsPtr<T>::Element;
        if constexpr (IsRecordV<E>) {
            // Ends the recursion for records that contain one another. CheckRecord starts at depth
            // 0, so records at depths 1 to 3 are built, and a record at depth 3 keeps its own
            // record pointers null.
            if (depth < 3) v = Filled<E>(depth + 1);
        } else if constexpr (std::is_same_v<E, DailyTaskCondition>) {
            // The condition field is declared with the base type, which has no type key of its
            // own, so a concrete kind is stored. Left null, the field would equal its reset value
            // and fail the equality check.
            v = std::make_shared<DTCondition_ClearLevel>();
        }
    }
}

template <class R>
std::shared_ptr<R> Filled(int depth) {
    // The counter starts again for each record, so a nested record repeats its parent's numbers.
    // Values are told apart within a record, not across the whole tree.
    auto r = std::make_shared<R>();
    int n = 0;
    R::TessilVisitFields([&](auto f) { Fill(r.get()->*(f.Member), n, depth); });
    return r;
}

// Builds one filled record and compares it with its decoded and cloned copies, then proves that
// the comparison itself notices each field. Without that last part, an Equals that skipped a field
// would let a codec lose it unseen.
template <class R>
void CheckRecord(const char* name) {
    SCOPED_TRACE(name);
    auto record = Filled<R>(0);
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(record), e).template ObjectAs<R>();
        // A fatal assertion returns from this function only, so the caller still goes on to the
        // next record type.
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(record), Value(back))) << NameOf(e) << " " << JsonOf(Value(record));
    }
    // The null second argument supplies no object to copy into, and false keeps absent members
    // absent instead of creating them.
    auto copy = ObjectType::Clone(record, std::shared_ptr<R>(), false);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), record.get());
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(record), Value(copy)));
    // Every field takes part in equality: resetting any one of them makes a difference.
    std::size_t fields = 0;
    // The visitor hands over a differently typed descriptor for each field, so they are counted
    // first and then picked by position rather than kept in a container.
    R::TessilVisitFields([&](auto) { ++fields; });
    for (std::size_t i = 0; i < fields; ++i) {
        // A new clone in each pass keeps the differences to a single field; reusing one would let
        // an earlier reset hide a field that equality ignores.
        auto other = ObjectType::Clone(record, std::shared_ptr<R>(), false);
        std::size_t at = 0;
        std::string field;
        R::TessilVisitFields([&](auto f) {
            // The visitor cannot stop early, so fields at other positions are passed over. With i
            // = 2, positions 0 and 1 return, position 2 is reset and later ones return again.
            if (at++ != i) return;
            using T = typename decltype(f)::Type;
            // T{} means zero, null or an empty list. Fill must have put something else here, or
            // the record would stay equal and the expectation below would fail for that field.
            other.get()->*(f.Member) = T{};
            field = std::string(f.Name);
        });
        EXPECT_FALSE(ObjectType::ObjectEquals(Value(record), Value(other))) << field;
    }
    // A fresh record round-trips as well (the binary and BSON forms store an
    // absent text as empty text, so it is left to JSON).
    auto fresh = std::make_shared<R>();
    for (Encoding e : {Encoding::Json}) {
        auto back = RoundTrip(Value(fresh), e).template ObjectAs<R>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(fresh), Value(back))) << NameOf(e);
    }
}

class BattleRecords : public ModelTest {};

// Lists the family's type names without their key decoration, in the order TypeInfos gives them. A
// family that is not found yields an empty list, which the callers' comparisons then report.
std::vector<std::string> RegisteredNames() {
    auto family = ObjectType::GetFamily(String(ModelFormatter::FamilyKey));
    std::vector<std::string> names;
    if (!family) return names;
    for (const auto& t : family->TypeInfos()) {
        std::string key(t->FullName());
        // Enum keys carry a leading percent sign, which has to go before the prefix is cut by
        // length: "%Model.ktype|ReplayActionType" ends as "ReplayActionType". The prefix text
        // itself is not compared, and substr throws if the name is shorter than it.
        if (!key.empty() && key.front() == '%') key.erase(0, 1);
        names.push_back(key.substr(std::string("Model.ktype|").size()));
    }
    return names;
}

}  // namespace

// The text beside each type only labels failures and is not checked against the type, so the two
// have to be kept in step by hand.
TEST_F(BattleRecords, EveryRecordRoundTripsClonesAndCompares) {
    CheckRecord<HotpotInfo>("HotpotInfo");
    CheckRecord<HotpotRareConfig>("HotpotRareConfig");
    CheckRecord<HotpotSlotItem>("HotpotSlotItem");
    CheckRecord<CookingSlotItem>("CookingSlotItem");
    CheckRecord<ProtectionCatState>("ProtectionCatState");
    CheckRecord<HotpotBattleItem>("HotpotBattleItem");
    CheckRecord<DailyTaskSlotItem>("DailyTaskSlotItem");
    CheckRecord<DailyTaskInfo>("DailyTaskInfo");
    CheckRecord<ReplayInfo>("ReplayInfo");
    CheckRecord<ReplayStep>("ReplayStep");
    CheckRecord<ReplayExInfo>("ReplayExInfo");
    CheckRecord<PlayerReplayItem>("PlayerReplayItem");
    CheckRecord<PlayerReplayData>("PlayerReplayData");
    CheckRecord<LevelPreStat>("LevelPreStat");
    CheckRecord<LevelStatData>("LevelStatData");
    CheckRecord<LevelStatItem>("LevelStatItem");
    CheckRecord<PetStatData>("PetStatData");
    CheckRecord<DiamondStatItem>("DiamondStatItem");
    CheckRecord<HighScoreBriefItem>("HighScoreBriefItem");
    CheckRecord<PlayerHighScoreData>("PlayerHighScoreData");
    CheckRecord<BattleStarConfig>("BattleStarConfig");
    CheckRecord<BattleConfig>("BattleConfig");
    CheckRecord<MatchConfig>("MatchConfig");
    CheckRecord<PlayerDefenseTowerItem>("PlayerDefenseTowerItem");
    CheckRecord<PlayerDefenseInfo>("PlayerDefenseInfo");
    CheckRecord<PlayerDefenseData>("PlayerDefenseData");
    CheckRecord<PerfectProtectInfo>("PerfectProtectInfo");
    CheckRecord<BattleMatchInfo>("BattleMatchInfo");
    CheckRecord<BattleBriefInfo>("BattleBriefInfo");
    CheckRecord<BattleNotifyItem>("BattleNotifyItem");
    CheckRecord<BattleMatchChallengeInfo>("BattleMatchChallengeInfo");
    CheckRecord<PlayerBattleData>("PlayerBattleData");
}

TEST_F(BattleRecords, SubsystemNineRegistersInTableOrder) {
    auto names = RegisteredNames();
    auto order = ModelFormatter::RegistrationOrder();
    const auto first = std::find(order.begin(), order.end(), "HotpotSlotItem");
    ASSERT_NE(first, order.end());
    // Takes the 44 names starting at HotpotSlotItem, so the table must hold at least that many
    // from there on. The check of the last name below notices when an entry added or removed
    // inside the range shifts its end.
    std::vector<std::string> expected(first, first + 44);
    EXPECT_EQ(expected.back(), "PlayerDefenseTowerItem");
    // The subsystem's names appear in the family in the table's order.
    std::vector<std::string> got;
    // Walks the family rather than the table, so the result keeps registration order. Types of
    // other subsystems standing in between are ignored, while a missing, doubled or misplaced name
    // makes the lists differ.
    for (const auto& n : names)
        if (std::find(expected.begin(), expected.end(), n) != expected.end()) got.push_back(n);
    EXPECT_EQ(got, expected);
    EXPECT_NE(std::find(names.begin(), names.end(), "HotpotRareConfig"), names.end());
    // Three kinds of key: an enum's has the percent sign, a concrete class's has not, and the
    // condition base has none at all.
    EXPECT_EQ(ObjectType::GetTypeKey(&ClassOf<ReplayActionType>()), "%Model.ktype|ReplayActionType");
    EXPECT_EQ(ObjectType::GetTypeKey(&DTCondition_Challenge::StaticClass()), "Model.ktype|DTCondition_Challenge");
    EXPECT_TRUE(ObjectType::GetTypeKey(&DailyTaskCondition::StaticClass()).IsNull());
}

TEST_F(BattleRecords, TowerCellsAreOneByteEachInEveryCodec) {
    auto tower = std::make_shared<PlayerDefenseTowerItem>();
    tower->TowerKey = String("T");
    tower->U = 7;
    tower->V = 0;
    BinaryDataWriter w;
    // Writes the fields alone, without the present marker and type key that precede an object.
    RecordCodec<PlayerDefenseTowerItem>::WriteBody(w, *tower);
    // "T" (2-byte length and one byte), U, V, the flag.
    EXPECT_EQ(w.ToBytes(), (std::vector<uint8_t>{1, 0, 'T', 7, 0, 0}));
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(tower), e).ObjectAs<PlayerDefenseTowerItem>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(back->U, 7) << NameOf(e);
        EXPECT_EQ(back->V, 0) << NameOf(e);
    }
    // Shows that the cell is written as a plain number in JSON, not as a character or a quoted
    // text.
    EXPECT_NE(JsonOf(Value(tower)).find("\"U\":7"), std::string::npos) << JsonOf(Value(tower));
}

TEST_F(BattleRecords, SetUpsDifferingInOneFlagAreUnequal) {
    auto a = Filled<PlayerDefenseInfo>(0);
    auto b = ObjectType::Clone(a, std::shared_ptr<PlayerDefenseInfo>(), false);
    b->TowerModified = !b->TowerModified;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(b)));
    auto c = ObjectType::Clone(a, std::shared_ptr<PlayerDefenseInfo>(), false);
    // Relies on the clone being deep. If both set-ups shared the tower, the flip would change them
    // together and they would still compare equal. Index 0 is the filled element; the one after it
    // is null.
    c->Towers[0]->IsAttackerTower = !c->Towers[0]->IsAttackerTower;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(a), Value(c)));
}

TEST_F(BattleRecords, MissingNodesReadAsEmptyListsAndNullRecords) {
    // CardDeck, Towers and Pets are left out of the text on purpose: an absent record reads as
    // null, an absent list as empty, and neither is an error.
    auto set = JsonDataReader::Create(R"({"@type":"Model.ktype|PlayerDefenseInfo","Level":"L1","Score":5})");
    auto setup = ObjectType::ReadObject(set.get()).ObjectAs<PlayerDefenseInfo>();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->CardDeck, nullptr);
    EXPECT_TRUE(setup->Towers.empty());
    EXPECT_TRUE(setup->Pets.empty());
    EXPECT_EQ(setup->Score, 5);

    // The list element has no type key, as its type follows from the field. The same rule for
    // absent members holds one level down, where PreStat is null.
    auto stats = JsonDataReader::Create(R"({"@type":"Model.ktype|LevelStatData","Id":"x","WinList":[{"Version":3}]})");
    auto level = ObjectType::ReadObject(stats.get()).ObjectAs<LevelStatData>();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->WinList.size(), 1u);
    EXPECT_EQ(level->WinList[0]->Version, 3);
    EXPECT_EQ(level->WinList[0]->PreStat, nullptr);
    EXPECT_TRUE(level->LoseList.empty());

    // An explicit null gives the same result for a record as leaving the member out.
    auto item = JsonDataReader::Create(R"({"@type":"Model.ktype|PlayerReplayItem","PlayerName":"p","Record":null})");
    auto replay = ObjectType::ReadObject(item.get()).ObjectAs<PlayerReplayItem>();
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->Record, nullptr);
    EXPECT_TRUE(replay->PlayerPets.empty());
    EXPECT_TRUE(replay->DefenderPets.empty());
    EXPECT_TRUE(replay->Towers.empty());
}

TEST_F(BattleRecords, StatisticsKeepWideCountersAndListOrder) {
    auto pet = std::make_shared<PetStatData>();
    // One above the largest signed 32-bit value, so a counter narrowed anywhere on the way would
    // come back changed.
    pet->PlayerWinCount = 2147483648LL;
    pet->DefenderLoseCount = 9000000000000LL;
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(pet), e).ObjectAs<PetStatData>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(back->PlayerWinCount, 2147483648LL) << NameOf(e);
        EXPECT_EQ(back->DefenderLoseCount, 9000000000000LL) << NameOf(e);
    }
    auto one = std::make_shared<LevelStatItem>();
    one->PlayerId = 1;
    auto two = std::make_shared<LevelStatItem>();
    two->PlayerId = 2;
    LevelStatData a, b;
    // Both lists hold the same two objects, so order is the only difference that can make the
    // records unequal.
    a.WinList = {one, two};
    b.WinList = {two, one};
    EXPECT_FALSE(RecordCodec<LevelStatData>::Equals(&a, &b));
    b.WinList = {one, two};
    EXPECT_TRUE(RecordCodec<LevelStatData>::Equals(&a, &b));
}

TEST_F(BattleRecords, EnumFieldsTravelByMemberName) {
    BattleNotifyItem notice;
    notice.BattleType = BattleNotifyTypes::RevengeDefend;
    auto json = JsonOf(Value(std::make_shared<BattleNotifyItem>(notice)));
    EXPECT_NE(json.find("\"BattleType\":\"RevengeDefend\""), std::string::npos) << json;
    auto reader = JsonDataReader::Create(R"({"@type":"Model.ktype|BattleBriefInfo","Phase":"Bonus"})");
    auto brief = ObjectType::ReadObject(reader.get()).ObjectAs<BattleBriefInfo>();
    ASSERT_TRUE(brief);
    EXPECT_EQ(brief->Phase, ChallengePhase::Bonus);
    // Member names match by exact case. The lower-case text raises no error and leaves the phase
    // at None.
    auto unknown = JsonDataReader::Create(R"({"@type":"Model.ktype|BattleBriefInfo","Phase":"bonus"})");
    EXPECT_EQ(ObjectType::ReadObject(unknown.get()).ObjectAs<BattleBriefInfo>()->Phase, ChallengePhase::None);
    // Pins the numeric values next to the names; a member inserted ahead of one of these could
    // shift it and would show here.
    EXPECT_EQ(static_cast<int>(DiamondActionTypes::ShopOpenChest), 16);
    EXPECT_EQ(static_cast<int>(HotpotTypes::All), 7);
    EXPECT_EQ(static_cast<int>(CookingSlotStates::HasHotPot), 2);
}

TEST_F(BattleRecords, DefinitionLookupsCheckKeyAndType) {
    auto level = std::make_shared<LevelBasicInfo>();
    auto pet = std::make_shared<PetInfo>();
    // The keys are arbitrary text: the look-ups go by the type of the stored record, not by how
    // its key begins.
    Store({{"Level.L1", {level}}, {"pet.cat", {pet}}});
    PetStatData stat;
    EXPECT_EQ(stat.GetPetObject(), nullptr);
    // An empty key behaves like an absent one, and a key that finds a level is also refused when a
    // pet is asked for. All three cases give null, so a caller cannot tell them apart.
    stat.Pet = String("");
    EXPECT_EQ(stat.GetPetObject(), nullptr);
    stat.Pet = String("Level.L1");
    EXPECT_EQ(stat.GetPetObject(), nullptr);
    stat.Pet = String("pet.cat");
    EXPECT_EQ(stat.GetPetObject(), pet);

    HighScoreBriefItem brief;
    PlayerHighScoreData high;
    PlayerDefenseInfo setup;
    PlayerDefenseData setups;
    EXPECT_EQ(brief.GetLevelObject(), nullptr);
    EXPECT_EQ(setup.GetLevelObject(), nullptr);
    EXPECT_EQ(setups.GetIdObject(), nullptr);
    brief.Level = high.Level = setup.Level = setups.Id = String("Level.L1");
    EXPECT_EQ(brief.GetLevelObject(), level);
    EXPECT_EQ(high.GetLevelObject(), level);
    EXPECT_EQ(setup.GetLevelObject(), level);
    EXPECT_EQ(setups.GetIdObject(), level);
    // The key exists but leads to a pet, so the level look-up gives null, just as it does below
    // for a key that was never stored.
    high.Level = String("pet.cat");
    EXPECT_EQ(high.GetLevelObject(), nullptr);
    setup.Level = String("Level.none");
    EXPECT_EQ(setup.GetLevelObject(), nullptr);
}
