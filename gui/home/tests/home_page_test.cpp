// The home page view in the kit's logged-in world: the redraw from the
// player's record, the page limit from the list area, the developer button,
// the battle price's colour, the castle pictures, the level bar, the page
// moves to the island map and the castle ladder and back, the delayed reward
// flies, the hotpot toggle group it offers, and the ship's bob.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DigiWidgets.h"
#include "framework/reactive/DezMapper.h"
#include "gui/home/IHotpotToggleGroup.h"
#include "gui/home/tests/HomeWorld.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/ScreenDragPageComponent.h"
#include "helpers/StringHelper.h"
#include "model/battle/MatchConfig.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RewardInfo.h"
#include "platform/engine/Sprites.h"
#include "texts/ClientText.h"

namespace {

using namespace HomeTest;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Data::ClientText;

class HomePage : public HomeWorld {
protected:
    // A fatal assertion inside Open ends Open alone, not the code that called it. The check on
    // HasFatalFailure stops the setup there, before page is used. The drag component sits on the
    // page box and holds the scroll limit, MaxY, that the tests read.
    void SetUp() override {
        Open();
        ASSERT_FALSE(HasFatalFailure());
        drag = page->PageBox.Lock()->GetComponent<ScreenDragPageComponent>();
        ASSERT_TRUE(drag);
    }
    std::string SpriteOf(const Platform::Handle<Platform::Image>& image) const {
        auto i = image.Lock();
        return i && i->SpriteAsset ? i->SpriteAsset->GetName().str() : std::string("<none>");
    }
    std::shared_ptr<ScreenDragPageComponent> drag;
};

TEST_F(HomePage, DrawsTheNewPlayersBaseWithTheNameAsWritten) {
    Data().PlayerName = String("<color=red>Cook</color>");
    Data().BattleRank = 120;
    Redraw();
    EXPECT_EQ(page->StoveSlots.Lock()->Items().size(), 3u) << "two stoves and the locked one";
    EXPECT_EQ(page->HotpotSlots.Lock()->Items().size(), 4u) << "three slots and the locked one";
    EXPECT_EQ(page->BattleStates.Lock()->Items().size(), 3u);
    EXPECT_EQ(page->CatSlots.Lock()->DisplayedData(), world.Cache()->Data());
    EXPECT_EQ(page->UserName.Lock()->Content, Varnik::Helpers::StringHelper::EscapeRichText("<color=red>Cook</color>"));
    EXPECT_EQ(page->RankText.Lock()->text(), String("120"));
    EXPECT_EQ(SpriteOf(page->Castle), "Castle/3");
    // A rank level of 0 is expected to draw picture Rank/1, while the tip on the next line takes
    // the level unclamped.
    EXPECT_EQ(SpriteOf(page->RankIcon), "Rank/" + std::to_string(std::max(1, world.Cache()->GetRankLevel())));
    EXPECT_EQ(page->RankTipBtn.Lock()->text, ClientText::GetTipsCurrentRankLevelFormat(world.Cache()->GetRankLevel()));
    EXPECT_TRUE(page->CharacterLevelBar.Lock()->DisableLightOnFull);
    EXPECT_FALSE(Shown(page->DefenseGroup));
    EXPECT_FALSE(Shown(page->ProtectBar));
    EXPECT_TRUE(Shown(page->BattleGoldIcon));
    EXPECT_FALSE(page->BattleEmptyLabel.Lock()->Content.empty()) << "the mediator fills the empty list's text";
}

TEST_F(HomePage, TheListAreasHeightSetsTheEmptyMarkerAndThePageLimit) {
    // The redraw posts the limit: the notices' rows are laid out first.
    const float rows = page->BattleStates.Lock()->Height();
    // Rows with real height make the hidden marker below mean something; at height zero the marker
    // would be due.
    EXPECT_GT(rows, 0.0f);
    EXPECT_FLOAT_EQ(drag->MaxY, rows + 580.0f);
    EXPECT_FALSE(Shown(page->BattleEmpty));
    // The limit is the height plus 580 with no clamping, so 300 gives 880 and -5 gives 575. The
    // marker shows for a height of zero or less.
    struct Case {
        float height;
        bool marker;
        float maxY;
    } cases[] = {{0, true, 580}, {300, false, 880}, {-5, true, 575}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // The height is forced by hand and the limit recomputed directly, because a redraw would
        // lay the rows out again.
        page->BattleList.Lock()->Height = c.height;
        page->UpdatePageMaxY();
        EXPECT_EQ(Shown(page->BattleEmpty), c.marker);
        EXPECT_FLOAT_EQ(drag->MaxY, c.maxY);
    }
    // An empty list, redrawn: the marker after the queue's turn.
    world.Cache()->GetBattleNotifyItemsList().clear();
    Redraw();
    EXPECT_TRUE(Shown(page->BattleEmpty));
    EXPECT_FLOAT_EQ(drag->MaxY, 580.0f);
}

TEST_F(HomePage, TheDeveloperButtonShowsOnlyWithTheAuthority) {
    // Holding some other authority is not enough, as the second case shows. The last case repeats
    // the empty list after the button has been shown, so a redraw has to hide it again and not
    // just leave the initial state alone.
    struct Case {
        DevAuthorityList authority;
        bool shown;
    } cases[] = {{{}, false}, {{DevAuthority::OpenAllLevels}, false}, {{DevAuthority::ModifyCurrency}, true}, {{}, false}};
    for (const auto& c : cases) {
        Data().Authority = c.authority;
        Redraw();
        EXPECT_EQ(Shown(page->FunctionBtn), c.shown);
    }
}

TEST_F(HomePage, TheBattlePriceIsRedBelowItAndWhiteWhenFree) {
    const int32_t price = world.Cache()->GetRefreshBattlePrice(Now());
    // A zero price would count as free and turn the digits white, and price - 1 would be negative
    // gold, so the red case needs a positive price.
    ASSERT_GT(price, 0);
    auto digits = page->BattleGoldText.Lock();
    Data().Gold = price - 1;
    page->UpdateCurrency();
    EXPECT_EQ(digits->text(), String(std::to_string(price)));
    EXPECT_EQ(digits->color(), Platform::Color(1, 0, 0));
    // The limit is inclusive: with a price of 100, 99 gold is red and 100 is white.
    Data().Gold = price;
    page->UpdateCurrency();
    EXPECT_EQ(digits->color(), Platform::Color::White());
    // No price curve: the search is free, white even without gold.
    auto saved = MatchConfig::Default();
    // The default config is shared by whoever reads it, so the test edits a copy and puts the
    // saved one back. No fatal assertion stands between the swap and the restore, so the restore
    // is reached before the results are checked.
    auto free = std::make_shared<MatchConfig>(*saved);
    free->RefreshingBattlePrices = String("");
    MatchConfig::Default(free);
    Data().Gold = 0;
    page->UpdateCurrency();
    MatchConfig::Default(saved);
    EXPECT_EQ(digits->text(), String("0"));
    EXPECT_EQ(digits->color(), Platform::Color::White());
}

TEST_F(HomePage, ACustomCastleReplacesTheLevelsPictureAndClearingItRestoresIt) {
    EXPECT_EQ(SpriteOf(page->Castle), "Castle/3");
    // Setting the value is enough to change the picture; no Redraw is called anywhere in this
    // test.
    Rexes::CustomCastle().Value(String("7"));
    EXPECT_EQ(SpriteOf(page->Castle), "Castle/7") << "at once";
    // An id naming no picture leaves the castle without one.
    Rexes::CustomCastle().Value(String("Nowhere"));
    EXPECT_EQ(SpriteOf(page->Castle), "<none>");
    // The scale is spoiled on purpose. Without this the final check would pass on a scale that
    // nobody had touched, and would not show that restoring the level's picture also resets the
    // size.
    page->Castle.Lock()->Owner()->SetLocalScale(Platform::Vector3(2, 2, 2));
    Rexes::CustomCastle().Value(String(""));
    EXPECT_EQ(SpriteOf(page->Castle), "Castle/3");
    EXPECT_EQ(page->Castle.Lock()->Owner()->LocalScale(), Platform::Vector3(1, 1, 1));
}

TEST_F(HomePage, TheLevelBarFillsByExperienceAndAtTheTopLevelKeepsItsFill) {
    // Five levels, each 100 more experience than the last.
    const auto saved = PlayerConfig::Default();
    // A copy keeps the other settings of the saved config; with no saved config a fresh one is
    // used, and the null pointer is put back at the end.
    auto curve = saved ? std::make_shared<PlayerConfig>(*saved) : std::make_shared<PlayerConfig>();
    curve->CharacterLevelConfigs.clear();
    for (int32_t level = 1; level <= 5; ++level) {
        auto row = std::make_shared<CharacterLevelConfig>();
        row->LevelUpExp = 100 * level;
        curve->CharacterLevelConfigs.push_back(row);
    }
    PlayerConfig::Default(curve);
    // The assertions below can leave the test early, so the config is restored by a destructor and
    // not by a last statement.
    struct Restore {
        std::shared_ptr<PlayerConfig> config;
        ~Restore() { PlayerConfig::Default(config); }
    } restore{saved};
    Redraw();
    auto bar = page->CharacterLevelBar.Lock();
    auto fill = bar->Slider.Lock();
    const int32_t next = world.Cache()->GetNextLevelExperience();
    ASSERT_GT(next, 0);
    // The bar gets a second of running time to settle before its fill is read.
    world.RunFor(1.0);
    // The player has 40 experience, as the tip below also spells out. If the next level asked for
    // 400, the fill would be 0.1.
    EXPECT_NEAR(fill->FillAmount(), 40.0f / static_cast<float>(next), 0.01f);
    EXPECT_EQ(bar->PercentTxt.Lock()->Content, ClientText::GetLvFormat(3));
    const std::string tip = page->CharactorLvTips.Lock()->text;
    EXPECT_NE(tip.find(ClientText::Castle() + ClientText::GetLvFormat(3)), std::string::npos) << tip;
    EXPECT_NE(tip.find("<color=#008800FF>" + ClientText::GetType_ExpFormat("40/" + std::to_string(next))), std::string::npos)
        << tip;

    // The top level: no next level's experience.
    int32_t top = 1;
    // The top level is searched for, not assumed: it is the first level whose next-level
    // experience is 0. The bound of 1000 keeps a curve without an end from looping forever, and
    // the assertion after the loop reports that case. On the break the player is left at that
    // level for the redraw.
    while (top < 1000) {
        Data().CharacterLevel = top;
        if (world.Cache()->GetNextLevelExperience() == 0) break;
        ++top;
    }
    ASSERT_LT(top, 1000);
    // An arbitrary fill set by hand: if it survives the redraw and a second of running, the bar
    // did not write a fill at the top level, neither empty nor full.
    fill->SetFillAmount(0.42f);
    Redraw();
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.42f);
    EXPECT_EQ(bar->PercentTxt.Lock()->Content, ClientText::GetLvFormat(top));
    EXPECT_NE(page->CharactorLvTips.Lock()->text.find(ClientText::GetLvFormat(top)), std::string::npos);
}

TEST_F(HomePage, TheIslandOpensPlacedAndScrolledAndPlaysEachUnlockOnce) {
    auto island = OfferIsland();
    world.Step(2);
    Rexes::LastUnlockedSite().Value(String("Site.Pier"));
    Rexes::LastUnlockedLevel().Value(String("Level_1_3"));
    const float bottom = page->BottomBarOrigin().y;
    // The record is emptied so that the comparison below covers this opening alone, without calls
    // made while the island was being offered.
    island->Calls.clear();
    page->OpenIsland();
    EXPECT_FALSE(page->Owner()->ActiveSelf());
    EXPECT_TRUE(island->Owner()->ActiveSelf());
    EXPECT_EQ(island->Owner()->LocalPosition(), Platform::Vector3(0, -40, 0));
    EXPECT_TRUE(Rexes::SubPageShowing().Value());
    // Comparing the whole list checks the order as well as the calls: the map is redrawn and
    // scrolled before an unlock is played on it.
    EXPECT_EQ(island->Calls, (std::vector<std::string>{"redraw", "to ship 0", "site unlock Site.Pier",
                                                      "level unlock Level_1_3"}));
    // Clearing both values once they are played is what keeps the second opening below from
    // repeating them.
    EXPECT_TRUE(Rexes::LastUnlockedSite().Value().IsNullOrEmpty());
    EXPECT_TRUE(Rexes::LastUnlockedLevel().Value().IsNullOrEmpty());
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(page->BottomBar.Lock()->LocalPosition().y, bottom - 200.0f);

    // Again: the unlocks are not played twice.
    island->Calls.clear();
    page->OpenIsland();
    EXPECT_EQ(island->Calls, (std::vector<std::string>{"redraw", "to ship 0"}));

    // The island was opened twice and closed once, yet the bar must be back at its first height.
    // Moves that added up would leave it 200 too low, so they have to be measured from the
    // recorded origin.
    page->BackHomePage();
    world.RunFor(0.5);
    EXPECT_TRUE(page->Owner()->ActiveSelf());
    EXPECT_FALSE(island->Owner()->ActiveSelf());
    EXPECT_FALSE(Rexes::SubPageShowing().Value());
    EXPECT_FLOAT_EQ(page->BottomBar.Lock()->LocalPosition().y, bottom);
}

// No island is offered here. The page still counts as showing a sub page, but the unlock is not
// cleared, since nothing has played it.
TEST_F(HomePage, WithoutAnIslandMapOpeningItKeepsTheUnlocksForLater) {
    Rexes::LastUnlockedSite().Value(String("Site.Pier"));
    page->OpenIsland();
    EXPECT_TRUE(Rexes::SubPageShowing().Value());
    EXPECT_EQ(Rexes::LastUnlockedSite().Value(), String("Site.Pier"));
    page->BackHomePage();
    EXPECT_TRUE(page->Owner()->ActiveSelf());
}

TEST_F(HomePage, TheRankLadderOpensBesideTheBarsAndBackCloses) {
    auto castle = page->CastlePage.Lock();
    ASSERT_TRUE(castle);
    const float top = page->TopBarOrigin().y, bottom = page->BottomBarOrigin().y;
    page->OpenRankPage();
    EXPECT_FALSE(page->Owner()->ActiveSelf());
    EXPECT_TRUE(castle->Owner()->ActiveSelf());
    EXPECT_EQ(castle->Owner()->LocalPosition(), Platform::Vector3(0, -48, 0));
    EXPECT_TRUE(Rexes::SubPageShowing().Value());
    world.RunFor(0.5);
    // The bars leave in opposite directions, the top one up by 200 and the bottom one down by 200.
    EXPECT_FLOAT_EQ(page->TopBar.Lock()->LocalPosition().y, top + 200.0f);
    EXPECT_FLOAT_EQ(page->BottomBar.Lock()->LocalPosition().y, bottom - 200.0f);
    // The return goes through the shared action, not a direct call to BackHomePage, so this also
    // covers the page listening to it.
    Rexes::GuiBackHomePage().Invoke();
    world.RunFor(0.5);
    EXPECT_TRUE(page->Owner()->ActiveSelf());
    EXPECT_FALSE(castle->Owner()->ActiveSelf());
    EXPECT_FALSE(Rexes::SubPageShowing().Value());
    EXPECT_FLOAT_EQ(page->TopBar.Lock()->LocalPosition().y, top);
    EXPECT_FLOAT_EQ(page->BottomBar.Lock()->LocalPosition().y, bottom);
    EXPECT_EQ(page->TopBarOrigin().y, top) << "the first positions stay recorded";
}

TEST_F(HomePage, TheDelayedRewardFliesFromTheShipAfterTwoSecondsThenTheStarsAndBothAreConsumed) {
    auto ui = world.engine->CreateObject("FlyUI");
    auto fly = ui->AddComponent<CurrencyFlyEffectComponent>();
    auto gold = world.engine->CreateObject("GoldIcon");
    auto star = world.engine->CreateObject("StarIcon");
    fly->GoldTarget = gold;
    fly->StarTarget = star;
    world.Step();
    auto reward = std::make_shared<RewardInfo>();
    reward->Gold = 50;
    // Both rewards must be in place before the action is invoked, because the return home is what
    // picks them up.
    Rexes::DelayRewards().Value(reward);
    Rexes::DelayStar().Value(3);
    Rexes::GuiBackHomePage().Invoke();
    world.Step();
    // The values are already cleared one step after the return, long before the first icon appears
    // at two seconds. Consuming them is therefore tied to the request and not to the flight.
    EXPECT_FALSE(Rexes::DelayRewards().Value());
    EXPECT_EQ(Rexes::DelayStar().Value(), 0);
    EXPECT_EQ(Rexes::DelayRank().Value(), 0);
    // Each icon is a copy of its counter under the flights' object.
    auto count = [&](const std::string& name) {
        // Matches by prefix, so a copy whose name carries something after the counter's name is
        // counted too. The counters themselves are separate objects and stay out of the count.
        int n = 0;
        for (int32_t i = 0; i < ui->ChildCount(); ++i)
            if (ui->GetChild(i)->NameText().rfind(name, 0) == 0) ++n;
        return n;
    };
    std::map<std::string, double> first;
    const double start = world.engine->UnscaledTimeExact();
    // Notes when each kind of icon is first seen and stops once both are known; the step limit
    // ends the loop if one does not come. The size check that follows matters, because indexing
    // the map with a missing name would insert 0.
    for (int i = 0; i < 400 && first.size() < 2; ++i) {
        world.Step();
        for (const char* name : {"GoldIcon", "StarIcon"})
            if (!first.count(name) && count(name) > 0) first[name] = world.engine->UnscaledTimeExact() - start;
    }
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(first["GoldIcon"], 2.0, 0.1);
    // With gold first seen at 2.0 seconds, the star has to come later than 2.1.
    EXPECT_GT(first["StarIcon"], first["GoldIcon"] + 0.1) << "the stars start when the reward's icons are out";

    // Consumed: back home again flies nothing more.
    const int icons = count("GoldIcon") + count("StarIcon");
    Rexes::GuiBackHomePage().Invoke();
    world.RunFor(3.0);
    // At most, not equal: icons of the first flight may land and disappear during these three
    // seconds.
    EXPECT_LE(count("GoldIcon") + count("StarIcon"), icons);
}

TEST_F(HomePage, OffersItsHotpotToggleGroupWhileItLives) {
    auto offered = DezMapper::Global()->Get<IHotpotToggleGroup>();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->HotpotToggleGroup(), page->HotpotToggles.Lock());
    // The steps after Destroy let the removal take effect before the mapper is asked again. The
    // offer has to end with the page, or others would be handed a group from a destroyed view.
    world.engine->Destroy(root);
    world.Step(2);
    EXPECT_FALSE(DezMapper::Global()->Get<IHotpotToggleGroup>());
}

TEST_F(HomePage, TheShipBobsBetweenSeventyAndSixtyBelowItsPlace) {
    auto ship = page->ShipBtn.Lock()->Owner();
    // Both starting values lie outside the range of the bob, so the first step replaces them.
    float low = 0, high = -1000;
    for (int i = 0; i < 240; ++i) {
        world.Step();
        const float y = ship->LocalPosition().y;
        // The height follows the engine's time directly: a cosine of 1 gives -5 - 65 = -70 and a
        // cosine of -1 gives 5 - 65 = -60.
        EXPECT_FLOAT_EQ(y, -5.0f * std::cos(world.engine->Time()) - 65.0f);
        EXPECT_FLOAT_EQ(ship->LocalPosition().x, 0.0f);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_GE(low, -70.0f);
    EXPECT_LE(high, -60.0f);
    // The full swing is 10, and more than half of it must be seen. A ship standing still would
    // pass both range checks above but fail here.
    EXPECT_LT(low, high - 5.0f);
}

}  // namespace
