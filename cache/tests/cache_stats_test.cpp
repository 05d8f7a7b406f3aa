// Player statistics, briefs, public profiles, NPC and identity records, and
// the developer authorities.
#include <string>
#include <vector>

#include "cache/GameDataCache.h"
#include "model/battle/HotpotInfo.h"
#include "model/player/NpcData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/player/PlayerStatsInfo.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

// Adding this to a counter changes its high word only; the low 32 bits stay the same.
constexpr int64_t Two32 = int64_t{1} << 32;

std::shared_ptr<HotpotInfo> Hotpot(RareValue rare) {
    auto h = std::make_shared<HotpotInfo>();
    h->Rare = rare;
    return h;
}

// Every 64-bit counter of the statistics, in declaration order.
std::vector<int64_t PlayerStatsInfo::*> Counters() {
    std::vector<int64_t PlayerStatsInfo::*> counters;
    // The visitor is called once per field, and the type test keeps the 64-bit ones. It has to be
    // if constexpr, since a pointer to the card list member would not compile in push_back. A
    // newly added counter joins the tests by itself, but the totals 49 and 44 below must then be
    // adjusted.
    PlayerStatsInfo::TessilVisitFields([&](auto f) {
        if constexpr (std::is_same_v<typename decltype(f)::Type, int64_t>) counters.push_back(f.Member);
    });
    return counters;
}

class PlayerStats : public ModelTest {};

}  // namespace

TEST_F(PlayerStats, StatisticsHave49CountersAndTheCardList) {
    EXPECT_EQ(Counters().size(), 49u);
    auto names = ObjectType::GetPropertyNames(Value(std::make_shared<PlayerStatsInfo>()));
    // The 49 counters and the card list, which is the one field that Counters skips.
    ASSERT_EQ(names.size(), 50u);
    EXPECT_EQ(names.front(), "OnlineTimeSpan");
    // The card list sits among the counters: 41 come before it, at 0 to 40, and 8 after it, at 42
    // to 49. A field inserted earlier shifts these positions.
    EXPECT_EQ(names[40], "PetStrengthenTimes");
    EXPECT_EQ(names[41], "CardUsedMost");
    EXPECT_EQ(names[42], "HighestRank");
    EXPECT_EQ(names.back(), "ShopOpenChestTimes");
    EXPECT_STREQ(PlayerStatsInfoFields::OnlineTimeSpan, "OnlineTimeSpan");
    auto brief = ObjectType::GetPropertyNames(Value(std::make_shared<PlayerBriefInfo>()));
    // Ten counts copied one to one, two sums for big hotpots and the card list, as the CopyFrom
    // test shows.
    ASSERT_EQ(brief.size(), 13u);
    EXPECT_EQ(brief[10], PlayerBriefInfoFields::BigHotpotGrabTimes);
    EXPECT_EQ(brief[11], "CardUsedMost");
    EXPECT_EQ(brief[12], "HighestRank");
}

TEST_F(PlayerStats, AddFromSumsAllButFourCountersAndWraps) {
    PlayerStatsInfo a, b;
    // Distinct values in every counter of both.
    int64_t n = 1;
    // Counter number k holds k in one record and 1000 * k in the other, so adding the wrong pair
    // of counters gives a sum that does not match.
    for (auto c : Counters()) {
        a.*c = n;
        b.*c = 1000 * n;
        ++n;
    }
    a.HighestRank = 12;
    b.HighestRank = 15;
    a.BattleDebugTimes = 3;
    b.BattleDebugTimes = 4;
    a.CardUsedMost = {String("x")};
    b.CardUsedMost = {String("y"), String("z")};
    // The other side of this sum is the value from the loop above. The expected wrap needs it to
    // be 2, so LoginTimes must stay the second counter.
    b.LoginTimes = INT64_MAX;
    // AddFrom changes its target in place, so both sides are copied first to compare against.
    const PlayerStatsInfo before = a;
    const PlayerStatsInfo other = b;
    a.AddFrom(b);

    EXPECT_EQ(a.HighestRank, 27);  // summed, not the larger one
    EXPECT_EQ(a.BattleDebugTimes, 3);
    EXPECT_EQ(a.ChallengeNpcSuccessTimes, before.ChallengeNpcSuccessTimes);
    EXPECT_EQ(a.ChallengeNpcFailTimes, before.ChallengeNpcFailTimes);
    EXPECT_EQ(a.ShopOpenChestTimes, before.ShopOpenChestTimes);
    EXPECT_EQ(a.CardUsedMost, before.CardUsedMost);
    // Two's complement: INT64_MAX + 2 wraps to INT64_MIN + 1.
    EXPECT_EQ(a.LoginTimes, INT64_MIN + 1);
    int summed = 0;
    for (auto c : Counters()) {
        // Four of these are not summed at all. LoginTimes is left out because adding its two old
        // values here would overflow a signed integer, which is undefined behaviour in the test
        // itself.
        if (c == &PlayerStatsInfo::BattleDebugTimes || c == &PlayerStatsInfo::ChallengeNpcSuccessTimes ||
            c == &PlayerStatsInfo::ChallengeNpcFailTimes || c == &PlayerStatsInfo::ShopOpenChestTimes ||
            c == &PlayerStatsInfo::LoginTimes)
            continue;
        EXPECT_EQ(a.*c, before.*c + other.*c);
        ++summed;
    }
    EXPECT_EQ(summed, 44);  // 45 summed counters, LoginTimes checked above
    // Compares the whole record, the card list included.
    EXPECT_TRUE(RecordCodec<PlayerStatsInfo>::Equals(&b, &other));  // the other is untouched
}

TEST_F(PlayerStats, AddHotpotCountsItsRarity) {
    Store({{"hp.epic", {Hotpot(RareValue::Epic)}},
           {"hp.normal", {Hotpot(RareValue::Normal)}},
           {"hp.rare", {Hotpot(RareValue::Rare)}},
           {"hp.legend", {Hotpot(RareValue::Legend)}}});
    // Raised lists the counters that must go up by one; all others must stay at 0. A grab counts
    // as an obtain too, so it raises both totals, and rarities other than Normal also raise a
    // counter of their own. A key without a definition raises the totals only.
    struct Case {
        const char* Key;
        bool Grab;
        std::vector<int64_t PlayerStatsInfo::*> Raised;
    } cases[] = {
        {"hp.epic",
         true,
         {&PlayerStatsInfo::HotpotObtains, &PlayerStatsInfo::HotpotEpicObtains, &PlayerStatsInfo::HotpotGrabs,
          &PlayerStatsInfo::HotpotEpicGrabs}},
        {"hp.normal", false, {&PlayerStatsInfo::HotpotObtains}},
        {"hp.normal", true, {&PlayerStatsInfo::HotpotObtains, &PlayerStatsInfo::HotpotGrabs}},
        {"hp.rare", false, {&PlayerStatsInfo::HotpotObtains, &PlayerStatsInfo::HotpotRareObtains}},
        {"hp.legend",
         true,
         {&PlayerStatsInfo::HotpotObtains, &PlayerStatsInfo::HotpotLegendObtains, &PlayerStatsInfo::HotpotGrabs,
          &PlayerStatsInfo::HotpotLegendGrabs}},
        {"no.such.hotpot", true, {&PlayerStatsInfo::HotpotObtains, &PlayerStatsInfo::HotpotGrabs}},
        {"", false, {&PlayerStatsInfo::HotpotObtains}},
    };
    for (const auto& c : cases) {
        PlayerStatsInfo stats;
        stats.AddHotpot(String(c.Key), c.Grab);
        for (auto counter : Counters()) {
            // Going over every counter also catches one that was raised by mistake.
            const bool raised = std::find(c.Raised.begin(), c.Raised.end(), counter) != c.Raised.end();
            EXPECT_EQ(stats.*counter, raised ? 1 : 0) << c.Key << " " << c.Grab;
        }
    }
}

TEST_F(PlayerStats, CopyFromTakesLowWordsAndReportsChanges) {
    PlayerStatsInfo stats;
    stats.BattleTimes = 7;
    stats.HotpotEpicObtains = 2;
    stats.HotpotLegendObtains = 1;
    stats.HotpotEpicGrabs = 1;
    stats.HotpotOpenTimes = 4;
    // The brief holds 32-bit counts, so the high word is dropped and 5 remains.
    stats.HighestRank = Two32 + 5;
    stats.CardUsedMost = {String("pet.a")};

    PlayerBriefInfo brief;
    EXPECT_TRUE(brief.CopyFrom(stats));
    EXPECT_EQ(brief.BattleTimes, 7);
    // Epic and legend together: 2 + 1 for the obtains, and 1 + 0 for the grabs below.
    EXPECT_EQ(brief.BigHotpotObtainTimes, 3);
    EXPECT_EQ(brief.BigHotpotGrabTimes, 1);
    // Fed by HotpotOpenTimes, despite the different name.
    EXPECT_EQ(brief.HotpotCookTimes, 4);
    EXPECT_EQ(brief.HighestRank, 5);
    EXPECT_EQ(brief.CardUsedMost, stats.CardUsedMost);
    // Nothing new: no change, though the list is copied again.
    stats.CardUsedMost.push_back(String("pet.b"));
    // The return value speaks for the counts alone. A caller cannot tell from it that the card
    // list has changed.
    EXPECT_FALSE(brief.CopyFrom(stats));
    EXPECT_EQ(brief.CardUsedMost.size(), 2u);
    stats.CardUsedMost.clear();
    // The brief has a list of its own, so clearing the source does not reach it.
    EXPECT_EQ(brief.CardUsedMost.size(), 2u);
    // A counter whose low word is unchanged is no change either.
    stats.BattleTimes += Two32;
    // BattleTimes is now 2^32 + 7, whose low word is still the 7 already held.
    EXPECT_FALSE(brief.CopyFrom(stats));
    // The big-hotpot sums wrap in 32 bits.
    stats.HotpotEpicObtains = INT32_MAX;
    stats.HotpotLegendObtains = 2;
    EXPECT_TRUE(brief.CopyFrom(stats));
    // INT32_MAX + 2 is 2147483649, which reads as -2147483647 in 32 bits.
    EXPECT_EQ(brief.BigHotpotObtainTimes, INT32_MIN + 1);
    // Each count field follows its statistic.
    struct Row {
        int64_t PlayerStatsInfo::*From;
        int32_t PlayerBriefInfo::*To;
    } rows[] = {
        {&PlayerStatsInfo::BattleTimes, &PlayerBriefInfo::BattleTimes},
        {&PlayerStatsInfo::WinTimes, &PlayerBriefInfo::WinTimes},
        {&PlayerStatsInfo::WinStar3Times, &PlayerBriefInfo::WinStar3Times},
        {&PlayerStatsInfo::LoseTimes, &PlayerBriefInfo::LoseTimes},
        {&PlayerStatsInfo::ProtectedTimes, &PlayerBriefInfo::ProtectedTimes},
        {&PlayerStatsInfo::PerfectProtectedTimes, &PlayerBriefInfo::PerfectProtectedTimes},
        {&PlayerStatsInfo::HotpotObtains, &PlayerBriefInfo::HotpotObtainTimes},
        {&PlayerStatsInfo::HotpotGrabs, &PlayerBriefInfo::HotpotGrabTimes},
        {&PlayerStatsInfo::HotpotOpenTimes, &PlayerBriefInfo::HotpotCookTimes},
        {&PlayerStatsInfo::HighestRank, &PlayerBriefInfo::HighestRank},
    };
    for (const auto& row : rows) {
        PlayerStatsInfo s;
        // A single counter is set in a fresh record, so a target fed from another source would
        // stay 0 and fail.
        s.*row.From = 41;
        PlayerBriefInfo b;
        EXPECT_TRUE(b.CopyFrom(s));
        EXPECT_EQ(b.*row.To, 41);
    }
}

TEST_F(PlayerStats, SummaryRecordsRoundTrip) {
    auto stats = std::make_shared<PlayerStatsInfo>();
    int64_t n = -3;
    // The high words run from -3 to 45 while every low word is 11, so negative values, a small one
    // and values beyond 32 bits are all written.
    for (auto c : Counters()) (*stats).*c = (n++) * Two32 + 11;
    stats->CardUsedMost = {String("a"), String("b")};
    auto brief = std::make_shared<PlayerBriefInfo>();
    brief->CopyFrom(*stats);
    // CopyFrom leaves a positive 11 here; this adds a negative 32-bit value to the round trip.
    brief->WinTimes = -1;
    auto pub = std::make_shared<PlayerPublicInfo>();
    // Too large for a double to hold exactly, so an encoding that went through one would be
    // noticed.
    pub->PlayerId = INT64_MAX;
    pub->PlayerName = String("名字");
    pub->PlayerPubId = String("P-1");
    pub->CharacterLevel = 3;
    pub->BattleRank = 1200;
    pub->AverageDefendTowerCount = 4;
    // The NPC record below points to this same brief.
    pub->Brief = brief;
    auto npc = std::make_shared<NpcData>();
    npc->Id = -5;
    npc->PlayerName = String("npc");
    npc->CharacterLevel = 2;
    npc->BattleRank = 80;
    npc->AverageDefendTowerCount = 3;
    npc->Brief = brief;
    auto identity = std::make_shared<PlayerIdentityData>();
    identity->Id = 77;
    identity->PlayerName = String("n");
    identity->PlayerPubId = String("pub");
    identity->IsNpc = true;
    identity->Player = String("ref");
    // An empty name list means the names are not compared for that record.
    const std::vector<std::pair<std::shared_ptr<Object>, std::vector<std::string>>> cases = {
        {stats, {}},
        {brief, {}},
        {pub,
         {"PlayerId", "PlayerName", "PlayerPubId", "CharacterLevel", "BattleRank", "AverageDefendTowerCount",
          "Brief"}},
        {npc,
         {NpcDataFields::Id, NpcDataFields::PlayerName, NpcDataFields::CharacterLevel, NpcDataFields::BattleRank,
          NpcDataFields::AverageDefendTowerCount, NpcDataFields::Brief}},
        {identity,
         {PlayerIdentityDataFields::Id, PlayerIdentityDataFields::PlayerName, PlayerIdentityDataFields::PlayerPubId,
          PlayerIdentityDataFields::IsNpc, PlayerIdentityDataFields::Player}},
    };
    for (const auto& [record, fields] : cases) {
        const std::string key = ObjectType::GetTypeKey(&record->GetClass()).str();
        SCOPED_TRACE(key);
        if (!fields.empty()) {
            // Compares the order as well as the names.
            EXPECT_EQ(ObjectType::GetPropertyNames(Value(record)), fields);
        }
        for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
            Value back = RoundTrip(Value(record), e);
            EXPECT_TRUE(ObjectType::ObjectEquals(Value(record), back)) << NameOf(e) << JsonOf(back);
        }
    }
    EXPECT_EQ(ObjectType::GetTypeKey(&NpcData::StaticClass()), "Model.ktype|NpcData");
    EXPECT_EQ(ObjectType::GetTypeKey(&PlayerPublicInfo::StaticClass()), "Model.ktype|PlayerPublicInfo");
    // A deep copy: the brief is a record of its own.
    auto copy = ObjectType::Clone(npc);
    ASSERT_TRUE(copy->Brief);
    EXPECT_NE(copy->Brief, npc->Brief);
    // The copy now has 9 where the original has -1. That the two records differ shows that
    // equality looks into the nested brief and that the original did not follow the change.
    copy->Brief->WinTimes = 9;
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(npc), Value(copy)));
}

TEST_F(PlayerStats, NpcWithoutBriefWritesAnEmptyNode) {
    auto npc = std::make_shared<NpcData>();
    npc->Id = 1;
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(npc), e).ObjectAs<NpcData>();
        ASSERT_TRUE(back) << NameOf(e);
        // An absent brief must come back as null, not as a brief full of zeros.
        EXPECT_EQ(back->Brief, nullptr) << NameOf(e);
        EXPECT_EQ(back->Id, 1);
    }
    // Binary: envelope, Id, a null name, three integers, then the empty marker last.
    const auto bytes = BinaryOf(Value(npc));
    ASSERT_FALSE(bytes.empty());
    // This holds because Brief is the last field written. A field added after it would move the
    // marker away from the end.
    EXPECT_EQ(bytes.back(), 0);
    // The last argument decides what becomes of a null record field: false leaves it null, true
    // puts a new record in its place.
    EXPECT_EQ(ObjectType::Clone(npc, std::shared_ptr<NpcData>(), false)->Brief, nullptr);
    EXPECT_NE(ObjectType::Clone(npc, std::shared_ptr<NpcData>(), true)->Brief, nullptr);
}

// Developer authorities.

namespace {

// The cache keeps using the same GameData object, so changes a test makes through data are seen by
// cache without setting it again.
class Authorities : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        data = std::make_shared<GameData>();
        cache.SetData(data);
    }
    GameDataCache cache;
    std::shared_ptr<GameData> data;
};

}  // namespace

TEST_F(Authorities, OnlyHeldAuthoritiesCount) {
    // A cache that was never given data answers false rather than failing.
    GameDataCache empty;
    EXPECT_FALSE(empty.HasAuthority(DevAuthority::ModifyCurrency));
    // Here there is data, but its authority list is still empty.
    EXPECT_FALSE(cache.HasAuthority(DevAuthority::PreEntry));
    data->Authority = {DevAuthority::OpenAllLevels, DevAuthority::TestA};
    EXPECT_TRUE(cache.HasAuthority(DevAuthority::TestA));
    EXPECT_FALSE(cache.HasAuthority(DevAuthority::PreEntry));
    EXPECT_FALSE(cache.HasAuthority(DevAuthority::ModifyCurrency));
    // The key of this enum starts with a percent sign, unlike the record keys checked earlier.
    EXPECT_EQ(ObjectType::GetTypeKey(&ClassOf<DevAuthority>()), "%Model.ktype|DevAuthority");
}

TEST_F(Authorities, TheServerRecordCarriesThemByName) {
    data->Authority = {DevAuthority::ModifyCurrency, DevAuthority::PreEntry};
    const std::string json = JsonOf(Value(data));
    // The names are expected in list order, not as numbers.
    EXPECT_NE(json.find(R"("Authority":["ModifyCurrency","PreEntry"])"), std::string::npos) << json;
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(data), e).ObjectAs<GameData>();
        ASSERT_TRUE(back) << NameOf(e);
        EXPECT_EQ(back->Authority, data->Authority) << NameOf(e);
    }
    // An unknown name reads as None.
    std::string bogus = json;
    // Ten is the length of the name with its two quotes, so the text stays valid JSON.
    bogus.replace(bogus.find("\"PreEntry\""), 10, "\"GodMode\"");
    auto reader = JsonDataReader::Create(bogus);
    auto back = ObjectType::ReadObject(reader.get()).ObjectAs<GameData>();
    ASSERT_TRUE(back) << bogus;
    // The unknown name still takes up its place, so the list keeps its length.
    EXPECT_EQ(back->Authority, (DevAuthorityList{DevAuthority::ModifyCurrency, DevAuthority::None}));
    // Cloning carries the list over, although setting it by name is refused.
    auto copy = ObjectType::Clone(data);
    EXPECT_EQ(copy->Authority, data->Authority);
}

TEST_F(Authorities, APropertySetCannotGrantThem) {
    data->Authority = {DevAuthority::PreEntry};
    // Reading them by name works.
    Value held = ObjectType::GetProperty(Value(data), GameDataFields::Authority);
    // Both checks are fatal, since the lines after them take the value as a list and read its
    // first item.
    ASSERT_TRUE(held.Is<std::shared_ptr<ListValue>>());
    ASSERT_EQ(held.AsList()->Items.size(), 1u);
    EXPECT_EQ(held.AsList()->Items[0], Value(DevAuthority::PreEntry));

    // Setting them by name fails, whatever is offered, and nothing is granted.
    auto grant = std::make_shared<ListValue>();
    // The offered list has the proper element type, so a mismatch of types is no reason for the
    // refusal.
    grant->Element = &ClassOf<DevAuthority>();
    grant->Items = {Value(DevAuthority::PreEntry), Value(DevAuthority::ModifyCurrency)};
    EXPECT_THROW(ObjectType::SetProperty(Value(data), GameDataFields::Authority, Value(grant)), SecurityException);
    EXPECT_EQ(data->Authority, DevAuthorityList{DevAuthority::PreEntry});
    // An empty value is refused too, so the list cannot be cleared this way either.
    EXPECT_THROW(ObjectType::SetProperty(Value(data), GameDataFields::Authority, Value()), SecurityException);
    EXPECT_FALSE(cache.HasAuthority(DevAuthority::ModifyCurrency));
    EXPECT_TRUE(cache.HasAuthority(DevAuthority::PreEntry));

    // Other fields stay settable, and the walk hands the list back unchanged.
    ObjectType::SetProperty(Value(data), GameDataFields::CharacterLevel, Value(int32_t{9}));
    ObjectType::SetProperty(Value(data), GameDataFields::Stats, Value(std::make_shared<PlayerBriefInfo>()));
    EXPECT_EQ(data->CharacterLevel, 9);
    EXPECT_NE(data->Stats, nullptr);
    EXPECT_EQ(data->Authority, DevAuthorityList{DevAuthority::PreEntry});
    const auto names = ObjectType::GetPropertyNames(Value(data));
    // The field is still listed by name; only setting it is refused.
    EXPECT_NE(std::find(names.begin(), names.end(), "Authority"), names.end());
}
