/*
 * Checks reward bundles, rank bands, the shop configuration, shop card offers and the editable map
 * records on small objects built in code, without the sample content. The fixture clears the shop
 * default and replaces the global clock with a manual one, so cool-downs move only when a test
 * advances it. Helpers build cards, bands and pets, and Store puts objects into the data storage
 * under their keys, which is where key look-ups and the default shop find them. Offers therefore
 * need their pet and their shop stored before prices are asked for. Serialised types are sent
 * through the binary, BSON and JSON forms and compared with the original.
 */
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Clock.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/helpers/RandomHelper.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/EditableMap.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/RankConfig.h"
#include "model/definitions/RewardInfo.h"
#include "model/definitions/RewardPools.h"
#include "model/definitions/ShopCardItem.h"
#include "model/definitions/ShopConfig.h"
#include "model/registry/Cards.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace Varnik::Model;
using namespace VarnikModelTest;

namespace {

class Shop : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // A default assigned by an earlier test would hide the shop that this test stores.
        ShopConfig::Default(nullptr);
        clock = std::make_shared<ManualClock>(DateTime(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
        // The clock is installed globally, and the fixture keeps its own pointer to the same
        // object so that a test can advance it.
        Clock::SetForTests(clock);
    }
    void TearDown() override {
        // The replaced clock is global as well; left in place, it would stand still for later
        // tests.
        Clock::ResetForTests();
        ShopConfig::Default(nullptr);
        ModelTest::TearDown();
    }
    std::shared_ptr<ManualClock> clock;
};

// The card may be null: an entry without a card is a legal state that Combine and AssertIsValid
// are tested with.
std::shared_ptr<CardInstance> Entry(std::shared_ptr<Card> card, int32_t count, int32_t strengthen = 0) {
    auto e = std::make_shared<CardInstance>();
    e->Card = std::move(card);
    e->Count = count;
    e->Strengthen = strengthen;
    return e;
}

std::shared_ptr<Card> PetCard(const char* key) {
    auto c = std::make_shared<CardPet>();
    // A null key leaves Pet unset rather than building a String from it, which gives the absent
    // key that the merge test needs.
    if (key) c->Pet = String(key);
    return c;
}

std::shared_ptr<Card> LevelCard(const char* key) {
    auto c = std::make_shared<CardLevel>();
    c->Level = String(key);
    return c;
}

std::shared_ptr<Card> StickCard(const char* key) {
    auto c = std::make_shared<CardStick>();
    c->Stick = String(key);
    return c;
}

std::string KeyOf(const std::shared_ptr<CardInstance>& e) {
    if (!e || !e->Card) return "<none>";
    if (auto p = std::dynamic_pointer_cast<CardPet>(e->Card)) return "pet:" + p->Pet.str();
    if (auto l = std::dynamic_pointer_cast<CardLevel>(e->Card)) return "level:" + l->Level.str();
    if (auto s = std::dynamic_pointer_cast<CardStick>(e->Card)) return "stick:" + s->Stick.str();
    return "magic";
}

std::shared_ptr<HotpotSlotItem> Hotpot(const char* key) {
    auto h = std::make_shared<HotpotSlotItem>();
    h->State = HotpotSlotStates::HasHotpot;
    h->Hotpot = String(key);
    return h;
}

std::shared_ptr<RankConfig> Band(int32_t low) {
    auto b = std::make_shared<RankConfig>();
    b->Rank = low;
    return b;
}

// The numbers are the lowest ranks of the bands, in ascending order, and the cache is built once
// all of them are in. With {0, 100, 200}, rank 99 falls into band 0 and rank 100 into band 1.
std::shared_ptr<BattleConfig> Bands(std::initializer_list<int32_t> lows) {
    auto battle = std::make_shared<BattleConfig>();
    for (int32_t low : lows) battle->RankConfigs.push_back(Band(low));
    battle->CreateCache();
    return battle;
}

std::shared_ptr<PetInfo> PetOf(RareValue rare) {
    auto p = std::make_shared<PetInfo>();
    p->Enabled = true;
    p->Rare = rare;
    return p;
}

}  // namespace

// ---- Reward bundles ----

TEST_F(Shop, EmptyBundles) {
    // Amounts count only when they are above zero, so a bundle with -5 diamonds is empty, and the
    // type alone does not fill it. Lists count by their length: a single null hotpot or a cardless
    // entry with count 0 already makes the bundle non-empty.
    RewardInfo r;
    r.Type = RewardTypes::Chest;
    r.Gold = 0;
    r.Diamond = -5;
    EXPECT_TRUE(r.IsEmpty());
    r.Gold = 1;
    EXPECT_FALSE(r.IsEmpty());
    r.Gold = 0;
    r.Hotpots = {nullptr};
    EXPECT_FALSE(r.IsEmpty());
    r.Hotpots.clear();
    r.Cards = {Entry(nullptr, 0)};
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_TRUE(RewardInfo::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(RewardInfo::IsNullOrEmpty(std::make_shared<RewardInfo>()));
}

TEST_F(Shop, AddCurrencyTakesTheFiveBundleCurrencies) {
    RewardInfo r;
    // A currency that the bundle has no field for is refused with false and changes nothing, which
    // the IsEmpty check afterwards confirms. That includes a number outside the enum.
    EXPECT_FALSE(r.AddCurrency(CurrencyTypes::Star, 5));
    EXPECT_FALSE(r.AddCurrency(CurrencyTypes::Rank, 5));
    EXPECT_FALSE(r.AddCurrency(CurrencyTypes::None, 5));
    EXPECT_FALSE(r.AddCurrency(static_cast<CurrencyTypes>(99), 5));
    EXPECT_TRUE(r.IsEmpty());
    // The amount is added with its sign; there is no floor at zero.
    EXPECT_TRUE(r.AddCurrency(CurrencyTypes::Ring, -3));
    EXPECT_EQ(r.Ring, -3);
    EXPECT_TRUE(r.AddCurrency(CurrencyTypes::Experience, 4));
    EXPECT_TRUE(r.AddCurrency(CurrencyTypes::Vitality, 5));
    EXPECT_TRUE(r.AddCurrency(CurrencyTypes::Gold, 6));
    EXPECT_TRUE(r.AddCurrency(CurrencyTypes::Diamond, 7));
    // 4 + 5 + 6 + 7 = 22, so each amount went into its own field once.
    EXPECT_EQ(r.Experience + r.Vitality + r.Gold + r.Diamond, 22);
    r.Gold = std::numeric_limits<int32_t>::max();
    EXPECT_TRUE(r.AddCurrency(CurrencyTypes::Gold, 1));  // wraps as a 32-bit sum
    EXPECT_EQ(r.Gold, std::numeric_limits<int32_t>::min());
}

TEST_F(Shop, CombineWithNothingCopies) {
    auto r = std::make_shared<RewardInfo>();
    r->Gold = 5;
    r->Cards = {Entry(PetCard("A"), 1)};
    auto copy = r->Combine(nullptr);
    ASSERT_TRUE(copy);
    // The result is a deep copy even when there is nothing to add: the bundle and its card entries
    // are new objects with equal content, so the caller may change them freely.
    EXPECT_NE(copy, r);
    EXPECT_NE(copy->Cards[0], r->Cards[0]);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(r), Value(copy)));
}

TEST_F(Shop, CombineMergesPetAndLevelCards) {
    auto mine = std::make_shared<RewardInfo>();
    mine->Gold = 10;
    mine->Experience = 1;
    // Pet A is in both bundles, with counts 2 and 3, and B only in the second. The result is one
    // entry for A with 5, followed by B with 1.
    mine->Cards = {Entry(PetCard("A"), 2, 1)};
    mine->Hotpots = {Hotpot("H")};
    auto r2 = std::make_shared<RewardInfo>();
    r2->Gold = 5;
    r2->Vitality = 2;
    r2->Diamond = -1;
    r2->Ring = 3;
    r2->Cards = {Entry(PetCard("A"), 3, 0), Entry(PetCard("B"), 1)};
    r2->Hotpots = {Hotpot("H")};
    // The JSON of both inputs is taken beforehand and compared at the end, to show that merging
    // the counts does not write into either source.
    const auto mineBefore = JsonOf(Value(mine));
    const auto r2Before = JsonOf(Value(r2));
    auto result = mine->Combine(r2);
    ASSERT_EQ(result->Cards.size(), 2u);
    EXPECT_EQ(KeyOf(result->Cards[0]), "pet:A");
    EXPECT_EQ(result->Cards[0]->Count, 5);
    // Strengthen levels of 1 and 0 give 1 for the merged entry.
    EXPECT_EQ(result->Cards[0]->Strengthen, 1);
    EXPECT_EQ(KeyOf(result->Cards[1]), "pet:B");
    EXPECT_EQ(result->Cards[1]->Count, 1);
    // An entry without a partner is cloned into the result, not shared with the second bundle.
    EXPECT_NE(result->Cards[1], r2->Cards[1]);
    EXPECT_EQ(result->Gold, 15);
    EXPECT_EQ(result->Vitality, 2);
    // The sum may go below zero: nothing plus -1 stays -1.
    EXPECT_EQ(result->Diamond, -1);
    EXPECT_EQ(result->Ring, 3);
    EXPECT_EQ(result->Experience, 1);
    // Hotpots are never merged; this bundle's come first.
    ASSERT_EQ(result->Hotpots.size(), 2u);
    // Equal in content but not the same object, as hotpots are cloned like the cards.
    EXPECT_NE(result->Hotpots[1], r2->Hotpots[0]);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(result->Hotpots[0]), Value(result->Hotpots[1])));
    EXPECT_EQ(JsonOf(Value(mine)), mineBefore);
    EXPECT_EQ(JsonOf(Value(r2)), r2Before);
}

TEST_F(Shop, CombineMergesWithinTheSecondBundleByKind) {
    auto r2 = std::make_shared<RewardInfo>();
    // Merging goes by kind and key together. The level cards 2 and 3 join to 5 at the place of the
    // first one, the pet card with the same key "L" stays separate, and the keyless pets 1 and 4
    // join to 5. Five entries become three.
    r2->Cards = {Entry(LevelCard("L"), 2), Entry(PetCard("L"), 1), Entry(LevelCard("L"), 3), Entry(PetCard(nullptr), 1),
                 Entry(PetCard(nullptr), 4)};
    // The first bundle is empty, so whatever merges here merges among the entries of the second
    // one.
    auto result = RewardInfo().Combine(r2);
    ASSERT_EQ(result->Cards.size(), 3u);
    EXPECT_EQ(KeyOf(result->Cards[0]), "level:L");
    EXPECT_EQ(result->Cards[0]->Count, 5);
    EXPECT_EQ(KeyOf(result->Cards[1]), "pet:L");
    EXPECT_EQ(result->Cards[2]->Count, 5);  // two absent pet keys are the same key
}

TEST_F(Shop, CombineKeepsStickMagicAndCardlessEntries) {
    auto magic = std::make_shared<CardMagicItem>();
    magic->MagicItemType = MagicItemTypes::AddStep;
    auto mine = std::make_shared<RewardInfo>();
    mine->Cards = {Entry(StickCard("S"), 1)};
    auto r2 = std::make_shared<RewardInfo>();
    // Only pet and level cards are merged. The sticks share the key "S" yet stay two entries, and
    // the magic item, the cardless entry and the null follow in their order: 1 + 4 = 5.
    r2->Cards = {Entry(StickCard("S"), 2), Entry(magic, 3), Entry(nullptr, 4), nullptr};
    auto result = mine->Combine(r2);
    ASSERT_EQ(result->Cards.size(), 5u);
    EXPECT_EQ(KeyOf(result->Cards[0]), "stick:S");
    EXPECT_EQ(result->Cards[0]->Count, 1);
    EXPECT_EQ(KeyOf(result->Cards[1]), "stick:S");
    EXPECT_EQ(result->Cards[1]->Count, 2);
    EXPECT_NE(result->Cards[1], r2->Cards[0]);
    EXPECT_EQ(KeyOf(result->Cards[2]), "magic");
    EXPECT_EQ(result->Cards[2]->Count, 3);
    EXPECT_EQ(result->Cards[3]->Card, nullptr);
    EXPECT_EQ(result->Cards[3]->Count, 4);
    // A null entry is carried over as null and keeps its place; it is neither dropped nor
    // replaced.
    EXPECT_EQ(result->Cards[4], nullptr);
}

TEST_F(Shop, BundleValidity) {
    auto ok = PetOf(RareValue::Normal);
    auto gone = PetOf(RareValue::Normal);
    gone->Abandoned = true;
    Store({{"Ok", {ok}}, {"Gone", {gone}}});
    // Turns the outcome into a text that can be compared. Only InvalidOperationException is
    // caught, so an exception of another type fails the test instead of passing as a message.
    auto message = [](const RewardInfo& r) -> std::string {
        try {
            r.AssertIsValid();
        } catch (const InvalidOperationException& e) {
            return e.what();
        }
        return "<valid>";
    };
    RewardInfo r;
    r.Gold = -4;
    // Only pet cards are looked up. Negative gold, an entry without a card, and stick or level
    // keys that name nothing stored all pass.
    r.Cards = {Entry(PetCard("Ok"), 1), Entry(nullptr, 1), Entry(StickCard("Nothing"), 1), Entry(LevelCard("No"), 1)};
    EXPECT_EQ(message(r), "<valid>");
    r.Cards.push_back(Entry(PetCard("Gone"), 1));
    r.Cards.push_back(Entry(PetCard("Missing"), 1));
    // The entries are checked in order and the first bad one ends the check, so the abandoned pet
    // is reported and the missing one behind it is not.
    EXPECT_EQ(message(r), "Pet is abandoned : Gone");
    // Removes the last entry but one, the abandoned pet, which leaves the missing pet as the first
    // bad entry.
    r.Cards.erase(r.Cards.end() - 2);
    EXPECT_EQ(message(r), "PetInfo key is not defined");
    r.Cards = {nullptr};
    // The text is left open; what counts is that a null entry, unlike an entry with a null card,
    // is not valid.
    EXPECT_NE(message(r), "<valid>");
}

// ---- Rank bands ----

TEST_F(Shop, BandWithEmptyCaches) {
    RankConfig band;
    Helpers::PlatformRandom rnd(7);
    // With no levels to draw from, the result is a null key, not an exception.
    EXPECT_TRUE(band.GetRandomLevel(rnd).IsNull());
    EXPECT_TRUE(band.GetLevels().empty());
    EXPECT_FALSE(band.ContainsLevel(String("L")));
    EXPECT_FALSE(band.ContainsLevel(String()));
    EXPECT_EQ(band.ToString(), "RankConfig LevelCount : 0");
    band.LevelCaches = {String("Only")};
    band.LevelHashes = {String("Only")};
    // A list of one has a single possible draw, so the seed must not matter.
    for (uint64_t seed : {1u, 2u, 3u}) {
        Helpers::PlatformRandom r(seed);
        EXPECT_EQ(band.GetRandomLevel(r), String("Only"));
    }
    EXPECT_TRUE(band.ContainsLevel(String("Only")));
    // Keys are compared with case.
    EXPECT_FALSE(band.ContainsLevel(String("only")));
    // GetLevels returns a reference to the live list: the level added on the next line is seen
    // through it, and the size becomes 2. The reference must not be kept beyond the life of the
    // band.
    const auto& levels = band.GetLevels();
    band.LevelCaches.push_back(String("Later"));
    EXPECT_EQ(levels.size(), 2u);
    EXPECT_EQ(band.ToString(), "RankConfig LevelCount : 2");
    // The list and the hash set are separate members that have to describe the same levels, so
    // clearing takes both.
    band.ClearCache();
    EXPECT_TRUE(band.LevelCaches.empty());
    EXPECT_TRUE(band.LevelHashes.empty());
}

TEST_F(Shop, BandDataTravelsWithoutItsCaches) {
    auto band = Band(100);
    band->Star3Reward = String("Pool");
    band->Chapter = String("Chapter");
    // The figures run from 1 to 6, so two fields swapped in reading or writing would not compare
    // equal.
    band->NpcGoldMax = 1;
    band->NpcTowerMin = 2;
    band->NpcBattleTimes = 3;
    band->NpcBattleWinTimes = 4;
    band->NpcBattleWin3StarTimes = 5;
    band->NpcBattleProtectedTimes = 6;
    band->LevelCaches = {String("L")};
    band->LevelHashes = {String("L")};
    // With a null target, Clone creates the object. The caches do not come along and do not count
    // in the comparison, so the two bands are equal although only the source has levels.
    auto fresh = ObjectType::Clone(band, std::shared_ptr<RankConfig>(), false);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(band), Value(fresh)));
    EXPECT_TRUE(fresh->LevelCaches.empty());
    EXPECT_EQ(fresh->NpcBattleProtectedTimes, 6);
    auto existing = Band(0);
    existing->LevelCaches = {String("Mine")};
    // Cloning into an existing band overwrites its data, here rank 0 with 100, but leaves the
    // caches of the target alone. They may then belong to the old data until they are rebuilt.
    ObjectType::Clone(band, existing, false);
    EXPECT_EQ(existing->Rank, 100);
    EXPECT_EQ(existing->LevelCaches, std::vector<String>{String("Mine")});
    // Rank, the reward, the chapter and the six Npc fields make nine. The two caches are not among
    // the properties, which is what keeps them out of cloning and serialising.
    EXPECT_EQ(ObjectType::GetPropertyNames(Value(band)).size(), 9u);
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(band), e).ObjectAs<RankConfig>();
        ASSERT_TRUE(back);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(band), Value(back))) << NameOf(e);
        EXPECT_TRUE(back->LevelCaches.empty());
    }
}

TEST_F(Shop, BandLookUps) {
    auto pool = std::make_shared<RewardPoolEx>();
    auto chapter = std::make_shared<ChallengeChapterInfo>();
    Store({{"Pool", {pool}}, {"Chapter", {chapter}}});
    RankConfig band;
    EXPECT_EQ(band.GetStar3RewardObject(), nullptr);
    band.Star3Reward = String("Pool");
    // The key exists but names a reward pool. A typed look-up then gives null, the same as for an
    // unknown key.
    band.Chapter = String("Pool");
    EXPECT_EQ(band.GetStar3RewardObject(), pool);
    EXPECT_EQ(band.GetChapterObject(), nullptr);
    band.Chapter = String("Chapter");
    EXPECT_EQ(band.GetChapterObject(), chapter);
    band.Star3Reward = String("");
    EXPECT_EQ(band.GetStar3RewardObject(), nullptr);
}

// ---- Shop configuration ----

TEST_F(Shop, ShopDefault) {
    // The null found here is not remembered: once shops are stored, the same call finds the first
    // of them.
    EXPECT_EQ(ShopConfig::Default(), nullptr);
    auto first = std::make_shared<ShopConfig>();
    Store({{"S1", {first}}, {"S2", {std::make_shared<ShopConfig>()}}});
    EXPECT_EQ(ShopConfig::Default(), first);
    auto other = std::make_shared<ShopConfig>();
    // An assigned default takes precedence over the stored rows until null is assigned, which
    // brings the look-up back.
    ShopConfig::Default(other);
    EXPECT_EQ(ShopConfig::Default(), other);
    ShopConfig::Default(nullptr);
    EXPECT_EQ(ShopConfig::Default(), first);
}

TEST_F(Shop, ConversionsRoundUp) {
    ShopConfig s;
    s.DiamondGoldRate = 100;
    s.DiamondTimeRate = 60;
    s.DiamondRingRate = 2.5f;
    s.DiamondVitialityRate = 5;
    s.DiamondCDTimeRate = 30;
    struct Case {
        int32_t Amount;
        int32_t Gold;
        int32_t Time;
    };
    // Amount divided by rate, rounded up. 61 gives 0.61 for gold and so 1, but 1.02 for time and
    // so 2; 250 gives 2.5 and 4.17, so 3 and 5. Small negative amounts round up to 0: -5 / 100 is
    // -0.05.
    const Case cases[] = {{-5, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {59, 1, 1}, {60, 1, 1},
                          {61, 1, 2}, {100, 1, 2}, {101, 2, 2}, {250, 3, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.ConvertDiamondFromGold(c.Amount), c.Gold) << c.Amount;
        EXPECT_EQ(s.ConvertDiamondFromTime(c.Amount), c.Time) << c.Amount;
    }
    EXPECT_EQ(s.ConvertDiamondFromRing(5), 2);
    // 6 / 2.5 = 2.4 becomes 3, while 5 / 2.5 is exactly 2 and is not raised.
    EXPECT_EQ(s.ConvertDiamondFromRing(6), 3);
    EXPECT_EQ(s.ConvertDiamondFromVitality(11), 3);
    EXPECT_EQ(s.ConvertDiamondFromVitality(0), 0);
    // A time span loses its fraction before the division: 60.9 s count as 60 and cost 1, where
    // rounding the span up to 61 would cost 2.
    EXPECT_EQ(s.ConvertDiamondFromTime(TimeSpan::FromSeconds(60.9)), 1);
    EXPECT_EQ(s.ConvertDiamondFromTime(TimeSpan::FromSeconds(-0.5)), 0);
    // 61 whole seconds / 30 = 2.03, which is rounded up to 3.
    EXPECT_EQ(s.ConvertDiamondFromCDTime(TimeSpan::FromSeconds(61.5)), 3);
    EXPECT_EQ(s.ConvertDiamondFromCDTime(-1), 0);
    // Amount and quotient are single precision: 2^31 / 100 comes to 21474836.
    EXPECT_EQ(s.ConvertDiamondFromGold(std::numeric_limits<int32_t>::max()), 21474836);
    // The span is first held to the largest int32. As a float that is 2^31, and 2^31 / 60 is about
    // 35791394.1. Floats of this size are 4 apart, so the quotient lands on 35791396, already a
    // whole number.
    EXPECT_EQ(s.ConvertDiamondFromTime(TimeSpan::MaxValue()), 35791396);  // int32 max seconds
}

TEST_F(Shop, ConversionsAtRatesOfZeroOrBelowSaturate) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    ShopConfig s;  // every rate 0
    // A positive amount over a rate of zero is infinite, and the conversion to int32 stops at the
    // maximum instead of being undefined.
    EXPECT_EQ(s.ConvertDiamondFromGold(1), max);
    EXPECT_EQ(s.ConvertDiamondFromRing(250), max);
    EXPECT_EQ(s.ConvertDiamondFromVitality(3), max);
    EXPECT_EQ(s.ConvertDiamondFromTime(10), max);
    EXPECT_EQ(s.ConvertDiamondFromTime(0), 0);  // 0 / 0 is no number
    EXPECT_EQ(s.ConvertDiamondFromCDTime(0), 0);
    EXPECT_EQ(s.ConvertDiamondFromGold(0), 0);
    s.DiamondGoldRate = -100;
    // Rounding goes towards positive infinity, so -2.5 becomes -2, not -3.
    EXPECT_EQ(s.ConvertDiamondFromGold(250), -2);
    // The quotient is too large for a float and becomes negative infinity, which is held to the
    // smallest int32.
    s.DiamondGoldRate = -1e-40f;
    EXPECT_EQ(s.ConvertDiamondFromGold(250), std::numeric_limits<int32_t>::min());
    // A rate that is no number makes the quotient no number, and that gives 0 like 0 / 0.
    s.DiamondTimeRate = NAN;
    EXPECT_EQ(s.ConvertDiamondFromTime(10), 0);
    // Here the quotient is finite, about 1e31, but far outside int32, so it is held to the maximum
    // as well.
    s.DiamondCDTimeRate = 1e-30f;
    EXPECT_EQ(s.ConvertDiamondFromCDTime(10), max);
}

TEST_F(Shop, MagicItemsAndPurchaseLimits) {
    ShopConfig s;
    // Without any price row an item still costs 1 diamond, the lowest price this conversion gives.
    EXPECT_EQ(s.ConvertDiamondFromMagicItem(MagicItemTypes::AddStep), 1);
    auto price = [](MagicItemTypes type, int32_t diamond) {
        auto p = std::make_shared<MagicItemDiamondConsume>();
        p->MagicItemType = type;
        p->Diamond = diamond;
        return p;
    };
    // Null rows are skipped and the first row of a type wins, so ClearOne costs 5, not 9. Prices
    // of 0 and -3 are raised to 1, and ClearCross, which has no row, costs 1 too.
    s.DiamondOnMagicItems = {nullptr, price(MagicItemTypes::AddStep, 0), price(MagicItemTypes::ClearOne, 5),
                             price(MagicItemTypes::ClearOne, 9), price(MagicItemTypes::ClearKind, -3)};
    EXPECT_EQ(s.ConvertDiamondFromMagicItem(MagicItemTypes::AddStep), 1);
    EXPECT_EQ(s.ConvertDiamondFromMagicItem(MagicItemTypes::ClearOne), 5);
    EXPECT_EQ(s.ConvertDiamondFromMagicItem(MagicItemTypes::ClearKind), 1);
    EXPECT_EQ(s.ConvertDiamondFromMagicItem(MagicItemTypes::ClearCross), 1);
    auto row = [](RareValue rare, int32_t count) {
        auto r = std::make_shared<ShopCardPriceConfigB>();
        r->Rare = rare;
        r->Count = count;
        return r;
    };
    EXPECT_EQ(s.GetMaxShopCardBuyTimes(RareValue::Epic), 0);
    // The same rule of the first match holds here: 3, not 8. A rarity without a row may be bought
    // 0 times, so a missing row closes the offer.
    s.ShopCardPrices = {nullptr, row(RareValue::Epic, 3), row(RareValue::Epic, 8)};
    EXPECT_EQ(s.GetMaxShopCardBuyTimes(RareValue::Epic), 3);
    EXPECT_EQ(s.GetMaxShopCardBuyTimes(RareValue::Rare), 0);
}

TEST_F(Shop, ChestOffersByRank) {
    ShopConfig s;
    // The bands come from the battle configuration, and none is stored yet. That throws, whereas
    // bands without any chest offers give null.
    EXPECT_THROW(s.GetShopChestRankConfigByRank(5), NullReferenceException);
    Store({{"Battle", {Bands({0, 100, 200})}}});
    EXPECT_EQ(s.GetShopChestRankConfigByRank(5), nullptr);
    for (int i = 0; i < 3; ++i) s.ShopChests.push_back(std::make_shared<ShopChestRankConfig>());
    // The offers are matched to the bands by index: 99 is still in band 0, 100 starts band 1, and
    // 5000 stays in the last band. A rank below the first band uses offer 0.
    EXPECT_EQ(s.GetShopChestRankConfigByRank(99), s.ShopChests[0]);
    EXPECT_EQ(s.GetShopChestRankConfigByRank(100), s.ShopChests[1]);
    EXPECT_EQ(s.GetShopChestRankConfigByRank(5000), s.ShopChests[2]);
    EXPECT_EQ(s.GetShopChestRankConfigByRank(-3), s.ShopChests[0]);
    s.ShopChests.pop_back();
    // Rank 250 is in band 2, but only two offers are left, so the index is held to the last one.
    EXPECT_EQ(s.GetShopChestRankConfigByRank(250), s.ShopChests[1]);
    ShopChestConfig chest;
    auto pool = std::make_shared<RewardPoolEx>();
    Store({{"Pool", {pool}}, {"Plain", {std::make_shared<RewardPool>()}}});
    EXPECT_EQ(chest.GetRewardObject(), nullptr);
    chest.Reward = String("Pool");
    EXPECT_EQ(chest.GetRewardObject(), pool);
    // A plain RewardPool does not satisfy the look-up, which asks for a RewardPoolEx.
    chest.Reward = String("Plain");
    EXPECT_EQ(chest.GetRewardObject(), nullptr);
}

TEST_F(Shop, DefaultCardsTravelWithTheirKinds) {
    auto s = std::make_shared<ShopConfig>();
    // The null is deliberate: a list has to keep an empty place in all three forms, not close the
    // gap.
    s->DefaultRareCard = {PetCard("P"), nullptr};
    s->DefaultLegendCard = {StickCard("S"), LevelCard("L")};
    auto chests = std::make_shared<ShopChestRankConfig>();
    auto chest = std::make_shared<ShopChestConfig>();
    chest->Name = String("Wooden");
    chest->Currency = CurrencyTypes::Gold;
    chest->Value = 500;
    chest->Rare = ChestQuality::Ring;
    chests->Chests = {chest};
    s->ShopChests = {chests};
    s->DiamondVitialityRate = 5;
    // Pins the property name as it is written to JSON. The written form follows this spelling, so
    // data stored under it depends on the name staying as it is.
    EXPECT_NE(JsonOf(Value(s)).find("\"DiamondVitialityRate\":5"), std::string::npos);
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        auto back = RoundTrip(Value(s), e).ObjectAs<ShopConfig>();
        ASSERT_TRUE(back) << NameOf(e);
        ASSERT_EQ(back->DefaultRareCard.size(), 2u);
        // The lists are declared with the base card type; the casts show that reading restores the
        // concrete kind of each element tested.
        EXPECT_TRUE(std::dynamic_pointer_cast<CardPet>(back->DefaultRareCard[0]));
        EXPECT_EQ(back->DefaultRareCard[1], nullptr);
        EXPECT_TRUE(std::dynamic_pointer_cast<CardLevel>(back->DefaultLegendCard[1]));
        // Compares bytes rather than objects, which holds even where an absent text has been read
        // back as an empty one.
        EXPECT_EQ(BinaryOf(Value(back)), BinaryOf(Value(s)));
    }
    auto copy = ObjectType::Clone(s, std::shared_ptr<ShopConfig>(), false);
    EXPECT_NE(copy->DefaultLegendCard[0], s->DefaultLegendCard[0]);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(s), Value(copy)));
    // The key "S" is the same as before and only the kind of card differs, which is enough to make
    // the shops unequal.
    copy->DefaultLegendCard[0] = PetCard("S");
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(s), Value(copy)));
    // A stored type that is no card kind fails the read.
    auto reader = JsonDataReader::Create(
        R"({"@type":"Model.ktype|ShopConfig","DefaultEpicCard":[{"@type":"Model.ktype|RewardPool"}]})");
    EXPECT_THROW(ObjectType::ReadObject(reader.get()), Exception);
}

// ---- Shop card offers ----

namespace {
// Builds a shop with traps around the row that should be used. A null row comes first and a second
// Rare row with price 1 and count 99 comes last, so a wrong choice of row shows in the totals. The
// strengthen row for Epic has no prices, and a cool-down of 90 s at 30 s per diamond costs 3
// diamonds.
std::shared_ptr<ShopConfig> PricedShop(int32_t price, int32_t count) {
    auto s = std::make_shared<ShopConfig>();
    auto row = std::make_shared<ShopCardPriceConfigB>();
    row->Rare = RareValue::Rare;
    row->Count = count;
    row->Prices = price;
    auto later = std::make_shared<ShopCardPriceConfigB>();
    later->Rare = RareValue::Rare;
    later->Count = 99;
    later->Prices = 1;
    s->ShopCardPrices = {nullptr, row, later};
    auto strengthen = std::make_shared<ShopCardStrengthenPrice>();
    strengthen->Rare = RareValue::Rare;
    strengthen->Prices = {10, 20, 30};
    strengthen->CoolDown = 90;
    auto empty = std::make_shared<ShopCardStrengthenPrice>();
    empty->Rare = RareValue::Epic;
    s->ShopStrengthenPrices = {strengthen, empty};
    s->DiamondCDTimeRate = 30;
    return s;
}

// Times is the number of purchases already made. The card is given by its key alone, so the pet
// has to be stored before the offer is asked for a price.
ShopCardItem Offer(const char* card, int32_t times) {
    ShopCardItem item;
    item.Card = String(card);
    item.Times = times;
    return item;
}
}  // namespace

TEST_F(Shop, CardOfferPrices) {
    Store({{"Shop", {PricedShop(100, 5)}}, {"Corgi", {PetOf(RareValue::Rare)}}, {"Fox", {PetOf(RareValue::Epic)}},
           {"Dragon", {PetOf(RareValue::Legend)}}});
    struct Case {
        int32_t Times;
        int32_t Count;
        int32_t Gold;
    };
    // The nth purchase costs n times the row's price of 100. After 2 purchases, 3 more cost 300 +
    // 400 + 500 = 1200. If the total passes the limit of 5 the answer is -1, even for a count of 0
    // when 6 were already made. A negative count costs 0, and the largest int32 is refused rather
    // than overflowing the sum.
    const Case cases[] = {{2, 1, 300}, {2, 3, 1200}, {2, 4, -1}, {0, 5, 1500}, {0, 6, -1}, {5, 0, 0}, {5, 1, -1},
                          {6, 0, -1},  {1, -2, 0},   {0, std::numeric_limits<int32_t>::max(), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(Offer("Corgi", c.Times).GetLevelGold(c.Count), c.Gold) << c.Times << " + " << c.Count;
    EXPECT_EQ(Offer("Corgi", 0).GetLevelUpRemainTimes(), 5);
    EXPECT_EQ(Offer("Corgi", 5).GetLevelUpRemainTimes(), 0);
    // The remainder is limit minus purchases and is not held at zero, so 6 of 5 gives -1.
    EXPECT_EQ(Offer("Corgi", 6).GetLevelUpRemainTimes(), -1);
    // With an unknown pet both prices answer -1, but the remaining purchases are 0. Here -1 means
    // that there is no price, not a negative amount.
    EXPECT_EQ(Offer("Nobody", 0).GetLevelGold(1), -1);
    EXPECT_EQ(Offer("Nobody", 0).GetStrengthenGold(1), -1);
    EXPECT_EQ(Offer("Nobody", 0).GetLevelUpRemainTimes(), 0);
    EXPECT_EQ(Offer("Dragon", 0).GetLevelGold(1), -1);  // no row of its rarity
    EXPECT_EQ(Offer("Dragon", 0).GetLevelUpRemainTimes(), 0);
    EXPECT_EQ(Offer("Dragon", 0).GetStrengthenGold(1), -1);
    // The strengthen level is held to the range 1 to 3 of the price list: 0 and 1 both cost 10,
    // and 9 costs 30 like 3.
    EXPECT_EQ(Offer("Corgi", 0).GetStrengthenGold(0), 10);
    EXPECT_EQ(Offer("Corgi", 0).GetStrengthenGold(1), 10);
    EXPECT_EQ(Offer("Corgi", 0).GetStrengthenGold(3), 30);
    EXPECT_EQ(Offer("Corgi", 0).GetStrengthenGold(9), 30);
    // The Epic row exists but lists no prices, which gives 0. That differs from Dragon, whose
    // rarity has no row and which gives -1.
    EXPECT_EQ(Offer("Fox", 0).GetStrengthenGold(2), 0);
}

TEST_F(Shop, CardOffersNeedAShop) {
    // Only the pet is stored. A missing shop throws, unlike a missing pet or row, and
    // ClearCDDiamond does so even though no cool-down was started.
    Store({{"Corgi", {PetOf(RareValue::Rare)}}});
    EXPECT_THROW(Offer("Corgi", 0).GetLevelGold(1), NullReferenceException);
    EXPECT_THROW(Offer("Corgi", 0).ClearCDDiamond(), NullReferenceException);
}

TEST_F(Shop, CoolDownUnderAFixedClock) {
    Store({{"Shop", {PricedShop(100, 5)}}, {"Corgi", {PetOf(RareValue::Rare)}}});
    // The manual clock stands still, so this is exactly the time that the update below will
    // record.
    const DateTime start = Clock::UtcNow();
    ShopCardItem item = Offer("Corgi", 0);
    EXPECT_FALSE(item.IsInCD());  // never set
    EXPECT_EQ(item.ClearCDDiamond(), 0);
    item.UpdateCoolDownTimeStamp();
    EXPECT_EQ(item.CDStartTimeStamp, start);
    EXPECT_EQ(item.CDEndTimeStamp, start + TimeSpan::FromSeconds(90));
    EXPECT_TRUE(item.IsInCD());
    // 90 s at 30 s per diamond.
    EXPECT_EQ(item.ClearCDDiamond(), 3);
    // The rest is cut to whole seconds first and the division is then rounded up: 29 / 30 becomes
    // 1.
    clock->Advance(TimeSpan::FromSeconds(60.5));
    EXPECT_EQ(item.ClearCDDiamond(), 1);  // 29.5 s left count as 29
    // 60.5 + 28.6 = 89.1 s have passed. The remaining 0.9 s count as 0 whole seconds, so clearing
    // is free although the cool-down is still running.
    clock->Advance(TimeSpan::FromSeconds(28.6));
    EXPECT_TRUE(item.IsInCD());  // 0.9 s ahead
    EXPECT_EQ(item.ClearCDDiamond(), 0);
    // The clock now stands exactly on the end time, which no longer counts as cooling down.
    clock->Advance(TimeSpan::FromSeconds(0.9));
    EXPECT_FALSE(item.IsInCD());
    item.UpdateCoolDownTimeStamp();
    // Clearing ends a running cool-down by making both stamps equal, so no time is left between
    // them.
    item.ClearCoolDownTimeStamp();
    EXPECT_FALSE(item.IsInCD());
    EXPECT_EQ(item.CDStartTimeStamp, item.CDEndTimeStamp);
    // Without a pet or a row nothing starts.
    ShopCardItem stray = Offer("Nobody", 0);
    stray.UpdateCoolDownTimeStamp();
    // The end stamp stays at zero ticks, the state of an offer whose cool-down was never set.
    EXPECT_EQ(stray.CDEndTimeStamp.Ticks(), 0);
}

TEST_F(Shop, OfferRecordsTravelWhole) {
    auto item = std::make_shared<ShopCardItem>();
    item->Card = String("Corgi");
    item->Times = 3;
    item->CDStartTimeStamp = DateTime(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    item->CDEndTimeStamp = DateTime(2024, 5, 1, 12, 1, 30, 0, DateTimeKind::Utc);
    auto strengthen = std::make_shared<ShopCardStrengthen>();
    // The member holds the key of the pet, not the pet. The round trips therefore work before any
    // pet is stored, and the look-ups succeed only after the Store call below.
    strengthen->PetInfo = String("Corgi");
    strengthen->Strength = 2;
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(item), RoundTrip(Value(item), e))) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(strengthen), RoundTrip(Value(strengthen), e))) << NameOf(e);
    }
    auto pet = PetOf(RareValue::Rare);
    Store({{"Corgi", {pet}}});
    EXPECT_EQ(strengthen->GetPetInfoObject(), pet);
    EXPECT_EQ(item->GetCardObject(), pet);
}

// ---- Editable map pieces and game systems ----

TEST_F(Shop, PieceKeysByLevel) {
    auto piece = std::make_shared<EditablePieceInfo>();
    piece->PrimaryPieceKey = String("P");
    // The level is used as an index into the list and held to its ends: -1 reads the first entry
    // and 7 the last.
    for (const char* key : {"A", "", "C"}) {
        auto up = std::make_shared<EditablePieceLevelUpInfo>();
        up->PieceKey = String(key);
        piece->LevelUps.push_back(up);
    }
    struct Case {
        int32_t Level;
        const char* Key;
    };
    // Level 1 falls back to the primary key "P", while the neighbours keep "A" and "C".
    for (const Case& c : {Case{-1, "A"}, Case{0, "A"}, Case{1, "P"}, Case{2, "C"}, Case{7, "C"}})
        EXPECT_EQ(piece->GetPieceKey(c.Level), String(c.Key)) << c.Level;
    // An entry whose key is unset defers to the primary key, and so does a null entry in the next
    // step.
    piece->LevelUps[0]->PieceKey = String();
    EXPECT_EQ(piece->GetPieceKey(0), String("P"));
    piece->LevelUps = {nullptr};
    EXPECT_EQ(piece->GetPieceKey(0), String("P"));
    EditablePieceInfo bare;
    // With neither upgrades nor a primary key the result is null. Setting the primary key alone is
    // enough for any level asked of a piece without upgrades.
    EXPECT_TRUE(bare.GetPieceKey(3).IsNull());
    bare.PrimaryPieceKey = String("Q");
    EXPECT_EQ(bare.GetPieceKey(3), String("Q"));

    Store({{"Piece", {piece}}, {"NotPiece", {std::make_shared<EditableMapInfo>()}}});
    EditablePieceItem placed;
    placed.PieceKey = String("Piece");
    // Level 9 is held to the only entry left in the list, which is null, so the placed piece shows
    // the primary key "P".
    placed.Level = 9;
    EXPECT_EQ(placed.GetPieceKeyObject(), piece);
    EXPECT_EQ(placed.GetPieceKey(), String("P"));
    // A key that is not stored, or that names something other than a piece, gives a null piece key
    // instead of throwing.
    placed.PieceKey = String("Missing");
    EXPECT_EQ(placed.GetPieceKeyObject(), nullptr);
    EXPECT_TRUE(placed.GetPieceKey().IsNull());
    placed.PieceKey = String("NotPiece");
    EXPECT_TRUE(placed.GetPieceKey().IsNull());
}

TEST_F(Shop, MapAndSystemRecords) {
    auto map = std::make_shared<EditableMapInfo>();
    map->MapKey = String("Home");
    auto placed = std::make_shared<EditablePieceItem>();
    placed->PieceKey = String("Piece");
    placed->U = 255;
    placed->V = 7;
    // A negative level is kept as it is in all three forms; it is only held to the range when the
    // key is looked up.
    placed->Level = -1;
    // The empty place in the list must survive as null, as the comparison covers the positions
    // too.
    map->Pieces = {placed, nullptr};
    auto piece = std::make_shared<EditablePieceInfo>();
    piece->PrimaryPieceKey = String("P");
    auto up = std::make_shared<EditablePieceLevelUpInfo>();
    up->PieceKey = String("A");
    up->HP = 30;
    piece->LevelUps = {up};
    piece->IsTower = true;
    auto system = std::make_shared<GameSystemConfig>();
    system->Type = GameSystemEnum::ShopStrengthen;
    system->IsEnable = true;
    for (Encoding e : {Encoding::Binary, Encoding::Bson, Encoding::Json}) {
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(map), RoundTrip(Value(map), e))) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(piece), RoundTrip(Value(piece), e))) << NameOf(e);
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(system), RoundTrip(Value(system), e))) << NameOf(e);
    }
    // A Type text that matches no enum name does not fail the read but comes back as GoldCat. A
    // misspelt name in the content is therefore silent.
    for (const char* json : {R"({"@type":"Model.ktype|GameSystemConfig","Type":"","IsEnable":true})",
                             R"({"@type":"Model.ktype|GameSystemConfig","Type":"TimerCat"})"}) {
        auto reader = JsonDataReader::Create(json);
        auto back = ObjectType::ReadObject(reader.get()).ObjectAs<GameSystemConfig>();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Type, GameSystemEnum::GoldCat);
    }
}
