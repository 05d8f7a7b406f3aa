// The cache's reactive paths, the player and currency rules, and the slots.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cache/GameDataCache.h"
#include "framework/core/base/Clock.h"
#include "framework/reactive/DezTree.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/player/VarnikModelExtensions.h"
#include "model/tests/ModelTestSupport.h"

using namespace Varnik::Model;
using namespace VarnikModelTest;
using Tessil::DateTime;
using Tessil::String;
using Tessil::TimeSpan;
using Tessil::Dez::DezPath;
using Tessil::Dez::VirtualDom::DezTree;
namespace Proto = Varnik::Protocol;

namespace {

// Opens the change hooks, so a test can hand them any message.
class HookCache : public GameDataCache {
public:
    using GameDataCache::OnCardDeckChanged;
    using GameDataCache::OnChestUpdated;
    using GameDataCache::OnCurrencyUpdated;
    using GameDataCache::OnHotpotSlotUpdated;
    using GameDataCache::OnOpenGameSystemUpdated;
    using GameDataCache::OnPetEquiped;
    // Class names of the notifications received, in order of arrival. A test clears the list
    // before the step it measures, so earlier calls such as SetData cannot affect the count.
    std::vector<std::string> Notified;

protected:
    // Records the class name and does not forward to the base version.
    void OnNotify(const std::shared_ptr<Tessil::Object>& notify) override { Notified.push_back(notify->GetClass().Name()); }
};

// Every dispatch at the watched paths, as "path=value", in order.
struct Trace {
    // Holds dispatches in the order the tree made them, which need not be the order in which the
    // paths were watched.
    std::vector<std::string> Lines;
    // Listens as Tessil::Value so that numbers, flags and objects can share one list and be
    // compared as text. The path text is copied into the listener because the path may be a
    // temporary, as in the overload below. The listener also keeps this, so a Trace must stay
    // alive and in place while a watched tree can still dispatch; a copied or moved Trace would
    // not receive the lines.
    void Watch(DezTree& tree, const DezPath& path) {
        const std::string text = path.ToString();
        tree.AddDataListener<Tessil::Value>(path, Tessil::Delegate<void(Tessil::Value)>([this, text](Tessil::Value v) {
                                                Lines.push_back(text + "=" + v.ToString());
                                            }));
    }
    void Watch(DezTree& tree, std::initializer_list<const char*> paths) {
        for (const char* p : paths) Watch(tree, DezPath(p));
    }
    // Hands over the lines so far and leaves the list empty, so the next check sees just its own
    // step. Called without using the result, it discards noise from a preparing step.
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }
};

// One level's configuration. The ring rate is the gold rate divided by ten in integers, so 100
// gives 10 and 200 gives 20. No ring storage maximum is set here, so the 100 expected for MaxRing
// further down does not come from these arguments.
std::shared_ptr<CharacterLevelConfig> LevelConfig(int32_t exp, int32_t vitality, int32_t gold, int32_t goldCat,
                                                  int32_t step = 10) {
    auto c = std::make_shared<CharacterLevelConfig>();
    c->LevelUpExp = exp;
    c->VitalityMax = vitality;
    c->GoldStorageMax = gold;
    c->GoldCatPerHour = goldCat;
    c->RingCatPerHour = goldCat / 10;
    c->GameStep = step;
    return c;
}

// Installs one game and one player configuration as process-wide defaults and keeps pointers to
// both. A test can therefore change a rule through game or player, even after the cache has been
// built, and the cache's next calculation uses it. The record in data is new for each test, and
// tests edit it directly as well as through the cache.
class CacheRules : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // No test moves this clock, so Now() returns the same instant throughout. That is what
        // allows finish times to be compared for exact equality instead of within a tolerance.
        clock = std::make_shared<Tessil::ManualClock>(DateTime(2024, 5, 1, 8, 0, 0, 0, Tessil::DateTimeKind::Utc));
        Tessil::Clock::SetForTests(clock);
        game = std::make_shared<TazenGameConfig>();
        game->DebugTimeScale = 1.0f;
        // These four strings are keys, not values. They must match the keys passed to Curve
        // further down, or the slot rules would find no levels or prices.
        game->HotpotSlotOpenLevels = String("hotLv");
        game->HotpotSlotOpenPrices = String("hotPrice");
        game->CookingSlotOpenLevels = String("cookLv");
        game->CookingSlotOpenPrices = String("cookPrice");
        TazenGameConfig::Default(game);
        player = std::make_shared<PlayerConfig>();
        player->MaxCardCeckCount = 2;
        player->CurrencyBankingMax = 100;
        // The cats' stores are counted in hours of gathering: at level 1 the gold cat holds 100 ×
        // 8 = 800 and the ring cat 10 × 4 = 40.
        player->GoldCatStorageMaxTimes = 8;
        player->RingCatStorageMaxTimes = 4;
        player->ProtectionCatCdHour = 8;
        // Entry 0 is level 1. An entry's experience is what it takes to reach that level, so a
        // level 1 character reads 50 from the second entry, a level 2 character reads 80 from the
        // third, and level 3 has nothing left to reach.
        player->CharacterLevelConfigs = {LevelConfig(0, 20, 100, 100), LevelConfig(50, 30, 200, 200),
                                         LevelConfig(80, 40, 300, 300)};
        PlayerConfig::Default(player);
        // One value per slot, indexed from 0: slot 2 needs level 3 and slot 3 needs level 5. The
        // six entries also go with the largest number of hotpot slots, since index 5 is accepted
        // below and index 6 is not.
        Curve("hotLv", {1, 2, 3, 5, 5, 5});
        // The fraction in 20.7 is there on purpose: the price of slot 2 is expected to be 20, so
        // it is cut off and not rounded to 21.
        Curve("hotPrice", {0, 10, 20.7f, 30, 40, 50});
        Curve("cookLv", {1, 2, 4});
        Curve("cookPrice", {0, 15, 25});
        data = std::make_shared<GameData>();
        data->CharacterLevel = 1;
        data->Id = 42;
    }
    // The defaults and the clock are global, so they have to be cleared here or a later test would
    // run with this fixture's rules and its frozen time.
    void TearDown() override {
        TazenGameConfig::Default(nullptr);
        PlayerConfig::Default(nullptr);
        Tessil::Clock::ResetForTests();
        ModelTest::TearDown();
    }
    // Stores a one-row table under the key, which is how the configuration's curve names find
    // their values.
    static void Curve(const char* key, std::vector<float> values) {
        auto curve = std::make_shared<ValueLevelUpInfo>();
        curve->LevelUps = std::move(values);
        Store({{key, {curve}}});
    }
    // Without a name the Hotpot text stays as constructed. Tests use that for slots whose state
    // says one thing while no hotpot is named.
    static std::shared_ptr<HotpotSlotItem> Hot(HotpotSlotStates state, const char* hotpot = nullptr) {
        auto s = std::make_shared<HotpotSlotItem>();
        s->State = state;
        if (hotpot) s->Hotpot = String(hotpot);
        return s;
    }
    static std::shared_ptr<CookingSlotItem> Cook(CookingSlotStates state, const char* hotpot = nullptr) {
        auto s = std::make_shared<CookingSlotItem>();
        s->State = state;
        if (hotpot) s->Hotpot = String(hotpot);
        return s;
    }
    DateTime Now() const { return clock->UtcNow(); }

    std::shared_ptr<Tessil::ManualClock> clock;
    std::shared_ptr<TazenGameConfig> game;
    std::shared_ptr<PlayerConfig> player;
    std::shared_ptr<GameData> data;
};

// Gives an object whose fields keep their constructed values. The ignored-push test relies on this
// to get notifications that carry no record.
template <class T>
std::shared_ptr<T> Make() {
    return std::make_shared<T>();
}

}  // namespace

// ---- reactive paths ----

TEST_F(CacheRules, EachHookRefreshesItsOwnPathOnly) {
    // Two slots, so index 1 has a node in the tree while index 2 has none. The last two cases
    // below need that difference.
    data->HotpotSlots = {Hot(HotpotSlotStates::Empty), Hot(HotpotSlotStates::Empty)};
    HookCache cache;
    auto tree = std::make_shared<DezTree>();
    cache.SetDez(tree);
    cache.SetData(data);
    Trace trace;
    // Watching starts after SetData, so the first fill of the tree is not in the trace. The list
    // also holds paths that should stay silent, such as ChallengeChest.Times and the computed
    // value based on the challenge cat, because a refresh that spread too far would show up there.
    trace.Watch(*tree, {"GameData.BattleRank", "GameData.Gold", "GameData.TimerChest", "GameData.ChallengeChest",
                        "GameData.ChallengeChest.Times", "GameDataComputed.IsChallengeCatMaxReached",
                        "GameData.SelectedAttackCardDeck", "GameData.AttackB", "GameData.HotpotSlots.[1]",
                        "GameData.HotpotSlots.[2]", "GameDataMapped.OpenSystems.GoldCat"});

    // An empty expected list means the hook must dispatch nothing at any watched path, not merely
    // at its own.
    struct Case {
        const char* name;
        std::function<void()> hook;
        std::vector<std::string> expected;
    };
    // This and the next four helpers call a hook directly with just the field that selects the
    // path. The record is not updated first, so whatever is dispatched is what it already held:
    // the Rank case yields BattleRank=0, and the AttackC case still yields AttackA.
    auto currency = [&](CurrencyTypes type) {
        auto n = Make<Proto::CurrencyUpdateNotify>();
        n->CurrencyType = type;
        cache.OnCurrencyUpdated(n);
    };
    auto chest = [&](ChestTypes type) {
        auto n = Make<Proto::ChestStateNotify>();
        n->Type = type;
        cache.OnChestUpdated(n);
    };
    auto deck = [&](CardDeckTypes type) {
        auto n = Make<Proto::CardDeckNotify>();
        n->CardDeck = type;
        cache.OnCardDeckChanged(n);
    };
    auto equip = [&](CardDeckTypes type) {
        auto n = Make<Proto::PetEquipNotify>();
        n->CardDeck = type;
        cache.OnPetEquiped(n);
    };
    auto hotpot = [&](int32_t index) {
        auto n = Make<Proto::HotpotSlotStateNotify>();
        n->Index = index;
        cache.OnHotpotSlotUpdated(n);
    };
    const std::vector<Case> cases = {
        {"currency None", [&] { currency(CurrencyTypes::None); }, {}},
        {"currency past the enum", [&] { currency(static_cast<CurrencyTypes>(99)); }, {}},
        {"currency Rank", [&] { currency(CurrencyTypes::Rank); }, {"GameData.BattleRank=0"}},
        {"chest None", [&] { chest(ChestTypes::None); }, {}},
        {"chest Level", [&] { chest(ChestTypes::Level); }, {}},
        {"chest Timer", [&] { chest(ChestTypes::Timer); }, {"GameData.TimerChest="}},
        // A refresh never descends, so neither Times nor its mapping hears it.
        {"chest Challenge", [&] { chest(ChestTypes::Challenge); }, {"GameData.ChallengeChest="}},
        {"deck AttackC", [&] { deck(CardDeckTypes::AttackC); }, {"GameData.SelectedAttackCardDeck=AttackA"}},
        {"deck past the enum", [&] { deck(static_cast<CardDeckTypes>(7)); }, {}},
        // No field of the record is named AttackB: nothing stored, nothing heard.
        {"equip AttackB", [&] { equip(CardDeckTypes::AttackB); }, {}},
        {"hotpot slot 1", [&] { hotpot(1); }, {"GameData.HotpotSlots.[1]=Varnik.Model.HotpotSlotItem"}},
        {"hotpot slot 2, no node", [&] { hotpot(2); }, {}},
    };
    for (const auto& c : cases) {
        cache.Notified.clear();
        c.hook();
        // Take also empties the trace, so a stray dispatch is blamed on the case that caused it.
        EXPECT_EQ(trace.Take(), c.expected) << c.name;
        EXPECT_EQ(cache.Notified.size(), 1u) << c.name;  // every hook tells OnNotify, with or without a path
    }

    // Once another part of the program stores a value there, the deck path is heard.
    tree->SetData(DezPath("GameData.AttackB"), 7);
    // Storing the value dispatches it to the watcher too. That line is dropped here so the next
    // check proves the hook itself repeats the 7.
    trace.Take();
    equip(CardDeckTypes::AttackB);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"GameData.AttackB=7"}));

    auto system = Make<Proto::OpenGameSystemNotify>();
    system->GameSystem = GameSystemEnum::GoldCat;
    cache.OnOpenGameSystemUpdated(system);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"GameDataMapped.OpenSystems.GoldCat=True"}));
    // Reading it back as bool shows that the path holds a real flag and not the text "True" seen
    // in the trace.
    EXPECT_TRUE(tree->GetData<bool>(DezPath("GameDataMapped.OpenSystems.GoldCat")));
}

TEST_F(CacheRules, ALevelUpReachesTheTenComputedValuesWithTheNewLevel) {
    // Chosen to give short fractions at level 2: 25 / 80 = 0.3125, 150 / 200 = 0.75 and 30 / 100 =
    // 0.3. At level 1, 150 gold would exceed the maximum of 100 and the rate would be held at 1.
    data->Experience = 25;
    data->Gold = 150;
    data->Ring = 30;
    GameDataCache cache;
    auto tree = std::make_shared<DezTree>();
    cache.SetDez(tree);
    cache.SetData(data);
    Trace trace;
    // Eleven paths are watched but ten lines are expected. HasTutorialLevel is the one that must
    // not be dispatched by a level-up.
    trace.Watch(*tree, {"GameDataComputed.NextLevelExperience", "GameDataComputed.MaxVitality", "GameDataComputed.MaxGold",
                        "GameDataComputed.MaxRing", "GameDataComputed.MaxGoldCat", "GameDataComputed.MaxRingCat",
                        "GameDataComputed.IsChallengeCatMaxReached", "GameDataComputed.HasTutorialLevel",
                        "GameDataComputed.ExperienceValueRate", "GameDataComputed.GoldValueRate",
                        "GameDataComputed.RingValueRate"});
    cache.UpdateCharacterLevel(2);
    // Level 2: next level needs 80, vitality 30, gold 200, cats 200 × 8 and
    // 20 × 4. A value's mappings are dispatched before its own listeners.
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{
                                "GameDataComputed.ExperienceValueRate=0.3125", "GameDataComputed.NextLevelExperience=80",
                                "GameDataComputed.MaxVitality=30", "GameDataComputed.GoldValueRate=0.75",
                                "GameDataComputed.MaxGold=200", "GameDataComputed.RingValueRate=0.3",
                                "GameDataComputed.MaxRing=100", "GameDataComputed.MaxGoldCat=1600",
                                "GameDataComputed.MaxRingCat=80", "GameDataComputed.IsChallengeCatMaxReached=True"}));
}

TEST_F(CacheRules, RatesAreHeldToZeroAndOne) {
    struct Case {
        int32_t gold;
        int32_t maxGold;
        float rate;
    };
    // The last three cases have a maximum of 0. In floating point 0 / 0 is not a number, 5 / 0 is
    // positive infinity and -5 / 0 negative infinity; the expected rates are 0, 1 and 0, so none
    // of these may reach a reader.
    for (const Case c : {Case{150, 100, 1.0f}, Case{-5, 100, 0.0f}, Case{25, 100, 0.25f}, Case{0, 0, 0.0f},
                         Case{5, 0, 1.0f}, Case{-5, 0, 0.0f}}) {
        // The maximum is changed before the cache is built, and each pass builds a new one, so no
        // rate from an earlier case can be read again.
        player->CharacterLevelConfigs[0]->GoldStorageMax = c.maxGold;
        data->Gold = c.gold;
        GameDataCache cache(data);
        // No SetDez is needed: a cache built from a record already has a tree of its own, filled
        // with that record.
        const float rate = cache.ModelTree()->GetData<float>(GameDataCache::Dez_Computed_GoldValueRate());
        EXPECT_EQ(rate, c.rate) << c.gold << " of " << c.maxGold;
    }
    // The clamp itself: below, inside, above, and not a number.
    EXPECT_EQ(VarnikModelExtensions::GetRateValueSafe(-0.5f), 0.0f);
    EXPECT_EQ(VarnikModelExtensions::GetRateValueSafe(0.3f), 0.3f);
    EXPECT_EQ(VarnikModelExtensions::GetRateValueSafe(1.5f), 1.0f);
    // A NaN fails every ordered comparison, so a clamp made of plain comparisons could let it
    // through. It is pinned to 0 here.
    EXPECT_EQ(VarnikModelExtensions::GetRateValueSafe(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_F(CacheRules, AChangeDispatchesWhatTheRecordHoldsNow) {
    GameDataCache cache;
    auto tree = std::make_shared<DezTree>();
    cache.SetDez(tree);
    cache.SetData(data);
    std::vector<int32_t> golds;
    std::vector<float> rates;
    // Eight listeners share the Gold path, and the first one alone records. The expected lists
    // have a single entry per change, so the rate that depends on Gold is dispatched once however
    // many listeners Gold has. The index is captured by value because the loop variable changes
    // and then goes away.
    for (int i = 0; i < 8; ++i)
        tree->AddDataListener<int32_t>(GameDataCache::Dez_GameData() + "Gold",
                                       Tessil::Delegate<void(int32_t)>([&golds, i](int32_t g) {
                                           if (i == 0) golds.push_back(g);
                                       }));
    tree->AddDataListener<float>(GameDataCache::Dez_Computed_GoldValueRate(),
                                 Tessil::Delegate<void(float)>([&](float r) { rates.push_back(r); }));
    // With a maximum of 100, the amounts 40 and 90 give rates 0.4 and 0.9. Both listeners must see
    // the new amount, so the record has to be updated before the path is refreshed.
    cache.UpdateCurrency(CurrencyTypes::Gold, 40);
    cache.UpdateCurrency(CurrencyTypes::Gold, 40);  // no change: nothing
    cache.UpdateCurrency(CurrencyTypes::Gold, 90);
    EXPECT_EQ(golds, (std::vector<int32_t>{40, 90}));
    EXPECT_EQ(rates, (std::vector<float>{0.4f, 0.9f}));
}

TEST_F(CacheRules, PerKeyPathsAreWrittenOncePerRecordAndFollowTheTree) {
    // The pet in the record and the definition stored below share the key Pet.A. Its dot matters
    // too, since a dot separates items in a path.
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = String("Pet.A");
    auto info = std::make_shared<PetInfo>();
    info->Enabled = true;
    Store({{"Pet.A", {info}}});
    auto custom = std::make_shared<KeyValueItem>();
    custom->Key = String("a.b");
    custom->Value = String("v1");
    data->Pets = {pet};
    data->CustomDatas = {custom};
    // The record lists the triggers that are off, while the mapped path holds the enabled flag. An
    // entry here therefore appears as False.
    data->DisabledClientGlobalTriggers = {String("Tut.Off")};
    data->OpenedGameSystem = {GameSystemEnum::RingCat};

    GameDataCache cache;
    auto first = std::make_shared<DezTree>();
    // Both the tree and the watchers are in place before there is a record, so this also shows
    // that a path can be watched before its node exists.
    cache.SetDez(first);
    Trace trace;
    // Both trees report into the same trace. A write that reached the old and the new tree would
    // appear as doubled lines, which the comparison with once would catch.
    auto watch = [&](DezTree& tree) {
        trace.Watch(tree, {"GameDataMapped.Pets.Pet.A", "GameDataMapped.CustomDatas.a.b",
                           "GameDataMapped.GlobalTriggers.Tut.Off", "GameDataMapped.OpenSystems.RingCat"});
    };
    watch(*first);
    // In the record's field order.
    const std::vector<std::string> once = {"GameDataMapped.OpenSystems.RingCat=True",
                                           "GameDataMapped.Pets.Pet.A=Varnik.Model.PlayerPetItem",
                                           "GameDataMapped.CustomDatas.a.b=v1",
                                           "GameDataMapped.GlobalTriggers.Tut.Off=False"};
    cache.SetData(data);
    EXPECT_EQ(trace.Take(), once);
    // If handing over a record added a second set of per-key listeners without removing the first,
    // each line would come twice here.
    cache.SetData(data);  // a re-login: still once each
    EXPECT_EQ(trace.Take(), once);
    // The key with a dot made two items below CustomDatas.
    ASSERT_NE(first->FindNode(DezPath("GameDataMapped.CustomDatas.a")), nullptr);

    // The hooks write the same meaning as the image: the text, the enabled flag.
    cache.UpdateCustomData(String("a.b"), String("v2"));
    cache.UpdateClientGlobalTriggerEnabled(String("Tut.Off"), true);
    EXPECT_EQ(trace.Take(), (std::vector<std::string>{"GameDataMapped.CustomDatas.a.b=v2",
                                                      "GameDataMapped.GlobalTriggers.Tut.Off=True"}));

    // Another tree: the old one is written no more, the new one once.
    auto second = std::make_shared<DezTree>();
    watch(*second);
    // The two updates above changed the record, so it is put back to v1 and disabled. Otherwise
    // the list in once would no longer describe it.
    data->CustomDatas[0]->Value = String("v1");
    data->DisabledClientGlobalTriggers = {String("Tut.Off")};
    // The cache already holds a record, so attaching another tree fills it straight away, with no
    // SetData call.
    cache.SetDez(second);
    EXPECT_EQ(trace.Take(), once);
    cache.SetData(data);
    EXPECT_EQ(trace.Take(), once);
}

TEST_F(CacheRules, SetDezRefusesNullAndATreeGetsThePathsOnlyWithARecord) {
    GameDataCache cache;
    auto own = cache.ModelTree();
    ASSERT_NE(own, nullptr);
    // The refusal must come before the cache lets go of its present tree; the next line checks
    // that it still has the same one.
    EXPECT_THROW(cache.SetDez(nullptr), Tessil::ArgumentNullException);
    EXPECT_EQ(cache.ModelTree(), own);
    auto tree = std::make_shared<DezTree>();
    cache.SetDez(tree);
    // Attaching a tree to a cache without a record creates no GameData node. The node appears with
    // SetData below, and the cache's first tree, replaced by then, stays without it.
    EXPECT_EQ(tree->FindNode(GameDataCache::Dez_GameData()), nullptr);
    cache.SetData(data);
    EXPECT_EQ(tree->GetData<int64_t>(GameDataCache::Dez_GameData() + "Id"), 42);
    EXPECT_EQ(own->FindNode(GameDataCache::Dez_GameData()), nullptr);
}

TEST_F(CacheRules, ASubscriberThatThrowsEndsTheHook) {
    HookCache cache;
    cache.SetData(data);
    // SetData may have notified as well, so the list is cleared to leave what the failing update
    // adds.
    cache.Notified.clear();
    Trace trace;
    trace.Watch(*cache.ModelTree(), {"GameData.Gold"});
    cache.CurrencyUpdated.AddListener([](std::shared_ptr<Proto::CurrencyUpdateNotify>) { throw std::runtime_error("x"); });
    // The order is: store the amount, call the subscribers, then refresh the path and call
    // OnNotify. The exception leaves after the second step, so the record says 9 while the Gold
    // watcher and OnNotify have heard nothing. A caller that catches it must expect the tree to
    // lag behind the record.
    EXPECT_THROW(cache.UpdateCurrency(CurrencyTypes::Gold, 9), std::runtime_error);
    EXPECT_TRUE(cache.Notified.empty());
    EXPECT_TRUE(trace.Take().empty());
    EXPECT_EQ(data->Gold, 9);  // stored before the hook
}

TEST_F(CacheRules, TheComputedValuesReadNothingOnceTheCacheIsGone) {
    // The tree is shared and outlives the cache in the inner scope. Its computed paths must
    // therefore cope with a cache that no longer exists, and they answer 0 instead of the 100 read
    // before.
    auto tree = std::make_shared<DezTree>();
    {
        GameDataCache cache;
        cache.SetDez(tree);
        cache.SetData(data);
        EXPECT_EQ(tree->GetData<int32_t>(GameDataCache::Dez_Computed_MaxGold()), 100);
    }
    EXPECT_EQ(tree->GetData<int32_t>(GameDataCache::Dez_Computed_MaxGold()), 0);
    tree->SetDataDeep(GameDataCache::Dez_GameData(), data);  // the per-key listeners went with the cache
    EXPECT_EQ(tree->FindNode(DezPath("GameDataMapped")), nullptr);
}

// ---- player, currencies, character and cats ----

TEST_F(CacheRules, CurrenciesStoreTheirAmountAndReportOnlyAChange) {
    data->Gold = 30;
    data->Vitality = 5;
    data->BattleRank = 77;
    GameDataCache cache(data);
    // Pairs of new amount and real change, as the notification gives them.
    std::vector<std::pair<int32_t, int32_t>> seen;
    cache.CurrencyUpdated.AddListener(
        [&](std::shared_ptr<Proto::CurrencyUpdateNotify> n) { seen.emplace_back(n->Value, n->Increment); });

    EXPECT_EQ(cache.GetCurrency(CurrencyTypes::Rank), 77);
    EXPECT_EQ(cache.GetCurrency(CurrencyTypes::None), 0);
    // 8 is not a currency the cache knows, and it reads as 0, just as None does, instead of
    // failing.
    EXPECT_EQ(cache.GetCurrency(static_cast<CurrencyTypes>(8)), 0);

    // The argument is the new amount, not a difference. From 30, -5 is held at 0 and reported as a
    // change of -30; the following -1 is held at 0 as well and, being no change, is not reported.
    // Vitality goes from 5 to its level 1 maximum of 20, so 500 is reported as 20 with a change of
    // 15.
    cache.UpdateCurrency(CurrencyTypes::Gold, -5);
    cache.UpdateCurrency(CurrencyTypes::Gold, -1);  // already 0
    cache.UpdateCurrency(CurrencyTypes::Vitality, 500);
    cache.UpdateCurrency(CurrencyTypes::Gold, 1000);  // gold has no cap here
    cache.UpdateCurrency(CurrencyTypes::None, 5);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{0, -30}, {20, 15}, {1000, 1000}}));
    EXPECT_EQ(data->Vitality, 20);
    // Gold may exceed the storage maximum, so being full means 1000 against 100, not equality.
    EXPECT_TRUE(cache.IsGoldFull());
}

TEST_F(CacheRules, TheGoldCatGathersInSinglePrecisionUpToItsStore) {
    // The field holds the time from which the cat has been gathering, so the amount follows from
    // the time passed since then.
    data->GoldCat = Now();
    GameDataCache cache(data);
    struct Case {
        TimeSpan after;
        int32_t gold;
    };
    // At 100 an hour, 30 minutes give 50 and 90 give 150. Ten hours would give 1000 but the store
    // ends at 800. One second gives about 0.03, cut to 0, and a moment at or before the start
    // gives 0 and never a negative amount.
    for (const Case c : {Case{TimeSpan::FromMinutes(30), 50}, Case{TimeSpan::FromMinutes(90), 150},
                         Case{TimeSpan::FromHours(10), 800}, Case{TimeSpan(), 0}, Case{TimeSpan::FromHours(-1), 0},
                         Case{TimeSpan::FromSeconds(1), 0}}) {
        EXPECT_EQ(cache.GetGoldCatReceive(Now() + c.after), c.gold) << c.after.TotalSeconds();
    }
    EXPECT_EQ(cache.GetMaxGoldCat(), 800);
    EXPECT_EQ(cache.GetRingCatReceive(Now() + TimeSpan::FromHours(10)), 40);
    // A scale that makes the product overflow counts as the largest integer, then the store caps it.
    game->DebugTimeScale = 1e30f;
    EXPECT_EQ(cache.GetGoldCatReceive(Now() + TimeSpan::FromHours(1)), 800);
}

TEST_F(CacheRules, CharacterLevelAndItsConfiguration) {
    GameDataCache cache(data);
    std::vector<int32_t> raised;
    cache.CharacterLevelUp.AddListener([&](std::shared_ptr<Proto::CharacterLevelUpNotify> n) { raised.push_back(n->CharacterLevel); });
    EXPECT_EQ(cache.GetNextLevelExperience(), 50);
    // The jump to 3 is stored and reported. The later 2 is reported too but does not lower the
    // stored level, so subscribers can receive a level below the one in the record.
    cache.UpdateCharacterLevel(3);
    cache.UpdateCharacterLevel(2);
    EXPECT_EQ(raised, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(data->CharacterLevel, 3);
    EXPECT_EQ(cache.GetNextLevelExperience(), 0);  // the top level
    EXPECT_EQ(cache.GetMaxGold(), 300);

    // Outside the configured levels the nearest one is read; with none, 0.
    struct Case {
        int32_t level;
        int32_t maxGold;
        int32_t nextExp;
    };
    // The level is written straight into the record, because the update call would not lower it.
    // Levels 0 and -4 read the first entry and 9 reads the last, where no further level exists and
    // the experience is 0.
    for (const Case c : {Case{0, 100, 50}, Case{-4, 100, 50}, Case{9, 300, 0}}) {
        data->CharacterLevel = c.level;
        EXPECT_EQ(cache.GetMaxGold(), c.maxGold) << c.level;
        EXPECT_EQ(cache.GetNextLevelExperience(), c.nextExp) << c.level;
    }
    player->CharacterLevelConfigs.clear();
    data->CharacterLevel = 1;
    EXPECT_EQ(cache.GetMaxVitality(), 0);
    EXPECT_EQ(cache.GetMaxGoldCat(), 0);
    EXPECT_EQ(cache.GetNextLevelExperience(), 0);
    EXPECT_EQ(cache.GetGoldCatReceive(Now() + TimeSpan::FromHours(1)), 0);
    // Without any level configuration the step limit is 20. It does not drop to 0 like the other
    // values, and it differs from the 10 configured for each level here.
    EXPECT_EQ(cache.GetPlayerGameStepLimit(false), 20);
}

TEST_F(CacheRules, NamesAndTheStepLimit) {
    GameDataCache cache(data);
    // An empty name and a null name are different strings, yet both must fall back to the record's
    // Id.
    data->PlayerName = String("");
    EXPECT_EQ(cache.GetDisplayName(), "ID:42");
    data->PlayerName = String();
    EXPECT_EQ(cache.GetDisplayName(), "ID:42");

    int names = 0;
    cache.PlayerNameUpdated.AddListener([&](std::shared_ptr<Proto::PlayerNameUpdateNotify>) { ++names; });
    // The first call sets a new name and p1. The second has the same name and a false flag, so it
    // changes nothing and p1 stays. The third has the same name but a true flag, so p2 is stored
    // and subscribers are told again, which makes two events.
    cache.UpdatePlayerName(String("Mia"), String("p1"), false);
    cache.UpdatePlayerName(String("Mia"), String("p2"), false);
    EXPECT_EQ(cache.PlayerPubId(), "p1");
    cache.UpdatePlayerName(String("Mia"), String("p2"), true);
    EXPECT_EQ(cache.PlayerPubId(), "p2");
    EXPECT_EQ(names, 2);
    EXPECT_EQ(cache.GetDisplayName(), "Mia");

    // Two equipped pets that add 1.25 steps each: the base plus 2.
    Curve("steps", {1.25f, 1.25f, 1.25f});
    // The ability names its curve by key, and the curve has equal values, so the pet's level does
    // not affect the result. Together the pets add 2.5 steps, of which whole steps count: 10
    // becomes 12.
    for (const char* key : {"Pet.S1", "Pet.S2"}) {
        auto info = std::make_shared<PetInfo>();
        info->Enabled = true;
        auto entry = std::make_shared<AttackAbilityInfo>();
        entry->Ability = AttackAbilities::AddSteps;
        entry->LevelUps = String("steps");
        entry->StaticMode = true;
        info->AttackAbilities = {entry};
        Store({{key, {info}}});
        auto pet = std::make_shared<PlayerPetItem>();
        pet->Pet = String(key);
        pet->Level = 1;
        data->Pets.push_back(pet);
    }
    // Owning the pets is not enough; being in the deck is what makes them equipped. The record was
    // edited directly, so it is handed to the cache again before the limits are read.
    auto deck = std::make_shared<PlayerCardDeck>();
    deck->Cards = {String("Pet.S1"), String("Pet.S2")};
    data->CardDecks = {deck};
    cache.SetData(data);
    // The flag decides whether the equipped pets count: false gives the bare 10 of the level.
    EXPECT_EQ(cache.GetPlayerGameStepLimit(false), 10);
    EXPECT_EQ(cache.GetPlayerGameStepLimit(true), 12);
}

TEST_F(CacheRules, PushesWithoutTheirRecordAreIgnored) {
    GameDataCache cache(data);
    // The pointers are kept so the checks below can tell that the very same objects are still in
    // the record.
    auto cat = data->ProtectionCat;
    auto ability = data->CharacterAbility;
    int events = 0;
    cache.ProtectionCatStateUpdated.AddListener([&](std::shared_ptr<Proto::ProtectionCatStateNotify>) { ++events; });
    cache.CharacterAbilityUpdated.AddListener([&](std::shared_ptr<Proto::CharacterAbilityNotify>) { ++events; });
    cache.UpdateProtectionCatState(Make<Proto::ProtectionCatStateNotify>());
    cache.UpdateCharacterAbility(Make<Proto::CharacterAbilityNotify>());
    // The typed null pointer selects the overload that takes the ability itself; a bare nullptr
    // could match the notification overload as well.
    cache.UpdateCharacterAbility(std::shared_ptr<CharacterAbilityInfo>());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(data->ProtectionCat, cat);
    EXPECT_EQ(data->CharacterAbility, ability);

    auto state = std::make_shared<ProtectionCatState>();
    auto push = Make<Proto::ProtectionCatStateNotify>();
    push->State = state;
    cache.UpdateProtectionCatState(push);
    // The pushed state is stored as the same object, not copied, so a later change to it through
    // the notification would change the record.
    EXPECT_EQ(data->ProtectionCat, state);
    EXPECT_EQ(events, 1);
}

// ---- hotpot and cooking slots ----

TEST_F(CacheRules, SlotQueriesAndTheTwoFullRules) {
    GameDataCache cache(data);
    EXPECT_TRUE(cache.IsHotpotSlotFull());  // no slots at all
    data->HotpotSlots = {Hot(HotpotSlotStates::HasHotpot), Hot(HotpotSlotStates::HotpotLost),
                         Hot(HotpotSlotStates::HasHotpot), Hot(HotpotSlotStates::HasHotpot)};
    data->CookingSlots = {Cook(CookingSlotStates::HasHotPot), Cook(CookingSlotStates::HotpotLost),
                          Cook(CookingSlotStates::Empty)};
    EXPECT_FALSE(cache.IsHotpotSlotFull());
    EXPECT_EQ(cache.FindEmptyHotpotSlot(), 1);
    // Counts the slots that hold a hotpot: 0, 2 and 3. The lost one at index 1 counts as free
    // instead, which is why FindEmptyHotpotSlot returns 1.
    EXPECT_EQ(cache.GetIdleHotpotCount(), 3);
    EXPECT_EQ(cache.GetCookingSlotAt(2), data->CookingSlots[2]);
    // Asking for an index outside the list gives null and leaves the list as it is.
    EXPECT_EQ(cache.GetCookingSlotAt(3), nullptr);
    EXPECT_EQ(cache.GetHotpotSlotAt(-1), nullptr);
    EXPECT_EQ(cache.GetIdleCookingSlotCount(), 2);
    // Three hotpots are idle but two cooking slots are free, the lost one and the empty one, so
    // two can be cooked.
    EXPECT_EQ(cache.GetCookableHotpotCount(), 2);
    EXPECT_FALSE(cache.IsCookingSlotFull());
    // Removes the one truly empty slot. What remains is a cooking slot and a lost one.
    data->CookingSlots.pop_back();
    // A lost hotpot counts as occupied for the full rule, as free for the rest.
    EXPECT_TRUE(cache.IsCookingSlotFull());
    EXPECT_EQ(cache.FindEmptyCookingSlot(), 1);
    EXPECT_EQ(cache.GetIdleCookingSlotCount(), 1);
    EXPECT_TRUE(cache.IsAnyHotpotLost());

    // One second on either side of the frozen clock puts slot 0 past its cooking time and still
    // within its protection, so both queries must find it.
    data->CookingSlots[0]->FinishTime = Now() - TimeSpan::FromSeconds(1);
    data->CookingSlots[0]->ProtectionFinishTime = Now() + TimeSpan::FromSeconds(1);
    EXPECT_EQ(cache.GetFinishedHotpotCount(), 1);
    EXPECT_EQ(cache.FindProtectingCookingSlot(), 0);

    // This cache has no record at all, and the queries must still answer.
    GameDataCache empty;
    EXPECT_FALSE(empty.IsCookingSlotFull());
    EXPECT_FALSE(empty.IsAnyHotpotLost());
}

TEST_F(CacheRules, OpeningLevelsAndPrices) {
    data->CharacterLevel = 3;
    data->HotpotSlots = {Hot(HotpotSlotStates::Empty), Hot(HotpotSlotStates::Empty)};
    GameDataCache cache(data);
    struct Case {
        int32_t index;
        bool canOpen;
        int32_t level;
        int32_t price;
    };
    // Two open slots of a curve of six: index 2 needs level 3, index 3 level 5.
    for (const Case c : {Case{1, false, -1, -1}, Case{2, true, 3, 20}, Case{3, false, 5, 30}, Case{6, false, -1, -1}}) {
        // Index 1 is already open and index 6 lies past the curve, so both give -1 for level and
        // price. Index 3 cannot open at level 3, but its needed level 5 and price 30 are still
        // reported.
        EXPECT_EQ(cache.CanHotpotSlotOpen(c.index), c.canOpen) << c.index;
        EXPECT_EQ(cache.GetHotpotSlotOpenLevel(c.index), c.level) << c.index;
        EXPECT_EQ(cache.GetHotpotSlotOpenPrice(c.index), c.price) << c.index;
    }
    // No cooking slot is open yet, and index 1 may open because level 3 covers its level 2. Index
    // 2 needs level 4, though its price can be read already.
    EXPECT_TRUE(cache.CanCookingSlotOpen(1));
    EXPECT_FALSE(cache.CanCookingSlotOpen(2));
    EXPECT_EQ(cache.GetCookingSlotOpenPrice(2), 25);
}

TEST_F(CacheRules, TheRuleFormStoresACopyAndThePushFormThePushedSlot) {
    data->HotpotSlots = {Hot(HotpotSlotStates::Empty), Hot(HotpotSlotStates::Empty)};
    GameDataCache cache(data);
    std::vector<std::shared_ptr<Proto::HotpotSlotStateNotify>> seen;
    cache.HotpotSlotUpdated.AddListener([&](std::shared_ptr<Proto::HotpotSlotStateNotify> n) { seen.push_back(n); });

    auto mine = Hot(HotpotSlotStates::HasHotpot, "Hotpot.A");
    // Writing to index 5 of a two-slot list grows it to six, and the gap at 2 to 4 is filled with
    // Empty slots so that no entry is null.
    cache.UpdateHotpotSlot(5, mine);
    ASSERT_EQ(data->HotpotSlots.size(), 6u);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(data->HotpotSlots[static_cast<std::size_t>(i)]->State, HotpotSlotStates::Empty);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->Index, 5);
    // Subscribers get the stored copy, not the caller's object. Changing mine afterwards must not
    // reach the record.
    EXPECT_EQ(seen[0]->Slot, data->HotpotSlots[5]);
    EXPECT_NE(data->HotpotSlots[5], mine);
    mine->Hotpot = String("Hotpot.B");
    EXPECT_EQ(data->HotpotSlots[5]->Hotpot, "Hotpot.A");

    auto push = Make<Proto::HotpotSlotStateNotify>();
    push->Index = 1;
    push->Slot = Hot(HotpotSlotStates::HasHotpot, "Hotpot.C");
    cache.UpdateHotpotSlot(push);
    EXPECT_EQ(data->HotpotSlots[1], push->Slot);
    // A push is handed on to subscribers as the same notification object, with the slot it brought
    // now stored in the record.
    EXPECT_EQ(seen.back(), push);

    // Bad pushes: past the most slots, without a slot, negative.
    const auto before = data->HotpotSlots;
    const auto count = seen.size();
    auto far = Make<Proto::HotpotSlotStateNotify>();
    far->Index = 6;
    far->Slot = Hot(HotpotSlotStates::HasHotpot, "Hotpot.D");
    cache.UpdateHotpotSlot(far);
    auto none = Make<Proto::HotpotSlotStateNotify>();
    none->Index = 0;
    cache.UpdateHotpotSlot(none);
    auto cookFar = Make<Proto::CookingSlotStateNotify>();
    // The cooking curves have three entries, so index 3 is the first one past the end, as 6 is for
    // the hotpots.
    cookFar->Index = 3;
    cookFar->Slot = Cook(CookingSlotStates::HasHotPot, "Hotpot.D");
    cache.UpdateCookingSlot(cookFar);
    EXPECT_EQ(data->HotpotSlots, before);
    EXPECT_TRUE(data->CookingSlots.empty());
    EXPECT_EQ(seen.size(), count);
    auto negative = Make<Proto::HotpotSlotStateNotify>();
    negative->Index = -1;
    negative->Slot = Hot(HotpotSlotStates::Empty);
    // A negative index is not ignored like the other bad pushes; it throws, so the caller has to
    // be ready for that.
    EXPECT_THROW(cache.UpdateHotpotSlot(negative), Tessil::ArgumentException);
    EXPECT_THROW(cache.EnsureCookingSlotAt(-1), Tessil::ArgumentException);
}

TEST_F(CacheRules, SlotsEmptyKeepWhatTheyShould) {
    auto hot = Hot(HotpotSlotStates::HasHotpot, "Hotpot.A");
    hot->Rank = 4;
    hot->Protection = true;
    hot->Duration = 60;
    auto cook = Cook(CookingSlotStates::HasHotPot, "Hotpot.B");
    cook->Rank = 3;
    cook->FinishTime = Now() + TimeSpan::FromHours(2);
    cook->ProtectionDuration = 9;
    data->HotpotSlots = {hot};
    data->CookingSlots = {cook};
    GameDataCache cache(data);
    cache.UpdateHotpotSlotToEmpty(0);
    cache.UpdateCookingSlotToEmpty(0);
    // Read through the record and not through hot, so the check holds whether the slot was changed
    // in place or replaced.
    const auto& h = *data->HotpotSlots[0];
    EXPECT_EQ(h.State, HotpotSlotStates::Empty);
    EXPECT_TRUE(h.Hotpot.IsNull());
    EXPECT_EQ(h.Duration, 0);
    // Emptying a hotpot slot clears the hotpot and its duration but keeps the slot's rank and
    // protection. A cooking slot, checked below, loses its rank.
    EXPECT_EQ(h.Rank, 4);
    EXPECT_TRUE(h.Protection);
    const auto& c = *data->CookingSlots[0];
    EXPECT_EQ(c.State, CookingSlotStates::Empty);
    EXPECT_EQ(c.Rank, 0);
    EXPECT_EQ(c.ProtectionDuration, 0);
    // The protection ends at the present moment, while the old FinishTime is left standing. Code
    // that reads FinishTime must look at the state first.
    EXPECT_EQ(c.ProtectionFinishTime, Now());
    EXPECT_EQ(c.FinishTime, Now() + TimeSpan::FromHours(2));
}

TEST_F(CacheRules, TheProtectionCatGuardsUntilAnHourAfterCookingAndThenRests) {
    struct Case {
        float scale;
        TimeSpan protection;
        int32_t duration;
        TimeSpan rest;
    };
    // At scale 1, two hours of cooking left plus one hour make 3 h, or 10800 s, and the cat rests
    // 8 h. At scale 60 both spans are divided by 60: 10800 / 60 = 180 s and 28800 / 60 = 480 s.
    for (const Case c : {Case{1.0f, TimeSpan::FromHours(3), 10800, TimeSpan::FromHours(8)},
                         Case{60.0f, TimeSpan::FromSeconds(180), 180, TimeSpan::FromSeconds(480)}}) {
        game->DebugTimeScale = c.scale;
        auto slot = Cook(CookingSlotStates::HasHotPot, "Hotpot.A");
        slot->FinishTime = Now() + TimeSpan::FromHours(2);
        data->CookingSlots = {slot};
        // With no cat state in the record, the call has to create one before it can store the rest
        // time read below.
        data->ProtectionCat = nullptr;
        GameDataCache cache(data);
        std::vector<std::string> order;
        cache.ProtectionCatStateUpdated.AddListener([&](std::shared_ptr<Proto::ProtectionCatStateNotify>) { order.push_back("cat"); });
        cache.CookingSlotUpdated.AddListener([&](std::shared_ptr<Proto::CookingSlotStateNotify> n) {
            order.push_back("slot " + std::to_string(n->Index));
        });
        ASSERT_TRUE(cache.ProtectCooking(0)) << c.scale;
        EXPECT_EQ(slot->ProtectionFinishTime, Now() + c.protection) << c.scale;
        EXPECT_EQ(slot->ProtectionDuration, c.duration) << c.scale;
        EXPECT_EQ(data->ProtectionCat->CoolDownFinishTime, Now() + c.rest) << c.scale;
        // The cat's state is announced before the slot, so a subscriber to the slot event can
        // already read the new rest time.
        EXPECT_EQ(order, (std::vector<std::string>{"cat", "slot 0"})) << c.scale;
        // The first call started the cat's rest, and the clock stands still, so a second call must
        // fail.
        EXPECT_FALSE(cache.ProtectCooking(0)) << "the cat rests";
    }

    game->DebugTimeScale = 1.0f;
    // These slots fail in turn for being empty, for having lost the hotpot, and for naming no
    // hotpot although the state says there is one. Indices 3 and -1 have no slot.
    data->CookingSlots = {Cook(CookingSlotStates::Empty, "Hotpot.A"), Cook(CookingSlotStates::HotpotLost, "Hotpot.A"),
                          Cook(CookingSlotStates::HasHotPot)};
    data->ProtectionCat->CoolDownFinishTime = Now();
    GameDataCache cache(data);
    for (int32_t index : {0, 1, 2, 3, -1}) EXPECT_FALSE(cache.ProtectCooking(index)) << index;
    // A refused call must not use up the cat, so the rest time is still the one set above.
    EXPECT_EQ(data->ProtectionCat->CoolDownFinishTime, Now());
}

TEST_F(CacheRules, AGrabbedHotpotLeavesTheCachesOwnSlotLost) {
    data->HotpotSlots = {Hot(HotpotSlotStates::HasHotpot, "Hotpot.A"), Hot(HotpotSlotStates::HasHotpot, "Hotpot.B")};
    data->CookingSlots = {Cook(CookingSlotStates::HasHotPot, "Hotpot.C")};
    GameDataCache cache(data);
    // Builds a battle notice for one hotpot. The flag chooses between the cooking and the hotpot
    // slots, and the name must agree with what the slot holds before it is marked lost.
    auto notice = [](bool cooking, int32_t index, const char* hotpot) {
        auto n = std::make_shared<BattleNotifyItem>();
        n->Hotpot = std::make_shared<HotpotBattleItem>();
        n->Hotpot->IsCookingHotpot = cooking;
        n->Hotpot->Index = index;
        n->Hotpot->Hotpot = String(hotpot);
        return n;
    };
    notice(false, 1, "Hotpot.B")->GrabHotpot(cache);
    // Slot 0 holds Hotpot.A, so a notice about Hotpot.X is out of date and must leave it alone.
    notice(false, 0, "Hotpot.X")->GrabHotpot(cache);  // another hotpot there now
    notice(true, 0, "Hotpot.C")->GrabHotpot(cache);
    notice(true, 5, "Hotpot.C")->GrabHotpot(cache);   // no such slot
    EXPECT_EQ(data->HotpotSlots[0]->State, HotpotSlotStates::HasHotpot);
    EXPECT_EQ(data->HotpotSlots[1]->State, HotpotSlotStates::HotpotLost);
    EXPECT_EQ(data->CookingSlots[0]->State, CookingSlotStates::HotpotLost);
    EXPECT_TRUE(cache.IsAnyHotpotLost());
}

// Runs without the fixture: these helpers need no installed configuration, and the present time is
// passed to them as an argument.
TEST(VarnikModelExtensions, StarsRarityAndTheBattleHotpots) {
    LevelBasicInfo level;
    level.ScoreStar1 = 10;
    level.ScoreStar2 = 20;
    level.ScoreStar3 = 30;
    // A score equal to a threshold earns its star: 20 gives two, 30 gives three, and 9 is below
    // the first.
    EXPECT_EQ(VarnikModelExtensions::GetStar(level, 20), 2);
    EXPECT_EQ(VarnikModelExtensions::GetStar(level, 30), 3);
    EXPECT_EQ(VarnikModelExtensions::GetStar(level, 9), 0);
    EXPECT_TRUE(VarnikModelExtensions::IsEpicOrLegend(RareValue::Legend));
    EXPECT_FALSE(VarnikModelExtensions::IsEpicOrLegend(RareValue::Rare));

    const DateTime now(2024, 5, 1, 8, 0, 0, 0, Tessil::DateTimeKind::Utc);
    auto item = [&](bool hasFinish, DateTime finish) {
        auto i = std::make_shared<HotpotBattleItem>();
        i->Hotpot = String("H");
        i->HasFinishTime = hasFinish;
        i->FinishTime = finish;
        return i;
    };
    // Its finish time lies an hour back but the flag says there is none, so the time is ignored
    // and the item stays.
    auto noFinish = item(false, now - TimeSpan::FromHours(1));
    // A hotpot that finishes exactly now counts as finished and is left out, as is the null entry.
    // The remaining items keep their order.
    auto endsNow = item(true, now);
    auto later = item(true, now + TimeSpan::FromSeconds(1));
    EXPECT_EQ(VarnikModelExtensions::AllHotpots({noFinish, endsNow, nullptr, later}, now),
              (VarnikModelExtensions::HotpotList{noFinish, later}));
}
