// The shop page from its sample layout in the logged-in world: what an offer
// shows (prices, count left, the card picture), the page shut until the
// shop is opened, spare views hidden, the chest row of the rank band, the
// strengthening offers' cool-down and taps, and the purchase window's
// prices and disabled buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/ProgressBarComponent.h"
#include "gui/home/tests/ShopScreen.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/StringHelper.h"
#include "protocol/CharacterMessages.h"
#include "protocol/ShopMessages.h"
#include "texts/ClientText.h"

namespace {

using namespace ShopTesting;
using Tessil::TimeSpan;
using Varnik::Data::ClientText;
using Varnik::Helpers::StringHelper;
namespace CM = Varnik::ClientModel;
namespace P = Varnik::Protocol;

class ShopPage : public ShopScreen {};

TEST_F(ShopPage, AnOfferShowsItsPricesAndCountLeftAndTheWindowBoth) {
    // Times 2 of 5 copies at 10: one copy costs 10 × 3, all three left 10 × (3 + 4 + 5).
    NormalRow(5, 10);
    Redraw();
    auto tabby = CardView(0);
    ASSERT_TRUE(Shown(tabby));
    EXPECT_EQ(Digits(tabby->Price), "30");
    EXPECT_EQ(ColorOf(tabby->Price), Platform::Color::White());
    EXPECT_EQ(tabby->Name.Lock()->Content, ClientText::GetAvailableBuyTimesFormat(StringHelper::StringGold("3")));
    EXPECT_TRUE(Enabled(tabby->BuyButton));
    // Not owned: the picture shows a fresh record of the pet, not a cached one.
    ASSERT_TRUE(tabby->CardImage());
    const auto shown = tabby->CardImage()->DisplayedData();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Pet.str(), "Pet.Tabby");
    EXPECT_EQ(shown->Level, 0);
    EXPECT_EQ(tabby->CardImage()->Owner()->Parent(), tabby->Card.Lock().get());
    // Corgi is owned: its own record.
    EXPECT_EQ(CardView(1)->CardImage()->DisplayedData(), world.Cache()->GetPetItem(String("Pet.Corgi")));

    // The tap opens the purchase window on the offer shown.
    ASSERT_TRUE(tabby->BuyAction());
    tabby->BuyAction()();
    world.Step();
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_EQ(window->ShownPet(), "Pet.Tabby");
    EXPECT_EQ(Digits(window->OnePrice), "30");
    EXPECT_EQ(Digits(window->TotalPrice), "120");
    EXPECT_EQ(window->TotalTimes(), 3);
    EXPECT_NE(window->Descript.Lock()->Content.find(ClientText::GetAvailableBuyTimesFormat(StringHelper::StringGold("3"))),
              std::string::npos);
    EXPECT_TRUE(Enabled(window->BuyOneBtn) && Enabled(window->BuyAllBtn));
    EXPECT_EQ(window->CardImage()->DisplayedData()->Pet.str(), "Pet.Tabby");
}

TEST_F(ShopPage, PricesTurnRedWhenTheGoldDoesNotPayThem) {
    // 1000 gold: one copy at 100 × 3 is paid, all three at 100 × 12 are not.
    NormalRow(5, 100);
    Redraw();
    EXPECT_EQ(ColorOf(CardView(0)->Price), Platform::Color::White());
    OpenWindow(Data().ShopCardItems[0]);
    EXPECT_EQ(ColorOf(window->OnePrice), Platform::Color::White());
    EXPECT_EQ(ColorOf(window->TotalPrice), BuyingWindowComponent::PriceRed);
    Data().Gold = 100;
    page->UpdateCurrency();
    world.Step();
    EXPECT_EQ(ColorOf(CardView(0)->Price), Gui_Item_ShopCardBehavior::PriceRed);
}

TEST_F(ShopPage, BeforeTheShopOpensOnlyTheTextShowsAndTheOpeningPushRedrawsAtOnce) {
    Data().OpenedGameSystem.clear();
    Redraw();
    EXPECT_FALSE(page->CardGroup.Lock()->ActiveSelf());
    EXPECT_FALSE(page->ChestGroup.Lock()->ActiveSelf());
    EXPECT_TRUE(page->TextNotOpened.Lock()->Owner()->ActiveSelf());

    const int before = page->Redraws();
    auto push = std::make_shared<P::OpenGameSystemNotify>();
    push->GameSystem = GameSystemEnum::ShopCard;
    world.gameServer.Server().PushAll(Tessil::Value(push), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    ASSERT_TRUE(world.WaitFor([&] { return page->Redraws() > before; }));
    EXPECT_TRUE(page->CardGroup.Lock()->ActiveSelf());
    EXPECT_TRUE(page->ChestGroup.Lock()->ActiveSelf());
    EXPECT_FALSE(page->TextNotOpened.Lock()->Owner()->ActiveSelf());
}

TEST_F(ShopPage, ViewsWithoutAnOfferAreHiddenSoNoOldOfferCanBeBought) {
    ASSERT_EQ(page->ShopCardItems.size(), 3u);
    ASSERT_EQ(page->ShopStrengthenItems.size(), 3u);
    EXPECT_TRUE(Shown(CardView(0)) && Shown(CardView(1)));
    EXPECT_FALSE(Shown(CardView(2)));
    EXPECT_TRUE(Shown(StrengthenView(0)));
    EXPECT_TRUE(StrengthenView(0)->StrengThen());
    EXPECT_FALSE(Shown(StrengthenView(1)) || Shown(StrengthenView(2)));

    // Two strengthening records, three views: the third hidden.
    Data().ShopCardStrengthen.push_back(Offer("Pet.Corgi"));
    Redraw();
    EXPECT_TRUE(Shown(StrengthenView(1)));
    EXPECT_FALSE(Shown(StrengthenView(2)));

    // The server takes an offer away: the view that showed it goes.
    Data().ShopCardItems.pop_back();
    Redraw();
    EXPECT_TRUE(Shown(CardView(0)));
    EXPECT_FALSE(Shown(CardView(1)));
    // More offers than views: the views show the first ones, the rest are not shown.
    Data().ShopCardItems = {Offer("Pet.Tabby"), Offer("Pet.Corgi"), Offer("Pet.Fox"), Offer("Pet.Mole")};
    Redraw();
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(Shown(CardView(i))) << i;
        EXPECT_EQ(CardView(i)->DisplayedData(), Data().ShopCardItems[i]);
    }
    // An empty slot and an offer without a card hide their views as well.
    Data().ShopCardItems = {nullptr, Offer("")};
    Redraw();
    EXPECT_FALSE(Shown(CardView(0)) || Shown(CardView(1)));
}

TEST_F(ShopPage, TheChestRowIsTheRanksBandAndViewsPastItsEntriesAreHidden) {
    struct Case {
        int32_t rank;
        std::vector<int32_t> prices;
        std::vector<ChestQuality> qualities;
    } cases[] = {
        {0, {500, 20}, {ChestQuality::Quality1, ChestQuality::Quality2}},
        {150, {20}, {ChestQuality::Quality2}},
        // Beyond the last band: the last band's row.
        {1000000, {60, 100}, {ChestQuality::Quality3, ChestQuality::Ring}},
    };
    ASSERT_EQ(page->ShopChestItems.size(), 3u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        Data().BattleRank = c.rank;
        Redraw();
        for (size_t i = 0; i < page->ShopChestItems.size(); ++i) {
            auto chest = ChestView(i);
            EXPECT_EQ(chest->Index, static_cast<int32_t>(i));
            ASSERT_EQ(Shown(chest), i < c.prices.size()) << i;
            if (i >= c.prices.size()) continue;
            EXPECT_EQ(Digits(chest->Price), std::to_string(c.prices[i]));
            EXPECT_EQ(chest->DisplayedData()->Rare, c.qualities[i]);
            // 50 diamonds held.
            EXPECT_EQ(ColorOf(chest->Price), c.prices[i] > 50 ? Gui_Item_ShopChestBehavior::PriceRed
                                                               : Platform::Color::White());
        }
    }
}

TEST_F(ShopPage, AStrengtheningOfferShowsItsCoolDownInTotalHoursAndOpensTheStrengtheningWindow) {
    auto strengthen = StrengthenView(0);
    ASSERT_TRUE(Shown(strengthen));
    // Corgi at level 5: the rare row's price at its last entry; two strengthenings left.
    EXPECT_EQ(Digits(strengthen->Price), "60");
    EXPECT_EQ(strengthen->Name.Lock()->Content,
              ClientText::GetAvailableStrengthenTimesFormat(StringHelper::StringGold("2")));

    struct Case {
        TimeSpan length, elapsed;
        bool shown;
        std::string text;
    } cases[] = {
        {TimeSpan::FromMinutes(10), TimeSpan::FromMinutes(4), true, "0:06:00"},
        {TimeSpan::FromHours(30), TimeSpan::FromHours(2), true, "28:00:00"},
        {TimeSpan::FromMinutes(10), TimeSpan::FromMinutes(11), false, ""},
        {TimeSpan(), TimeSpan(), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Redraw();
        // Set from the server's now with no frame between, so no time passes.
        auto offer = Data().ShopCardStrengthen[0];
        offer->CDStartTimeStamp = world.Cache()->ServerTime()->ServerNow() - c.elapsed;
        offer->CDEndTimeStamp = offer->CDStartTimeStamp + c.length;
        strengthen->RefreshCoolDown();
        auto bar = strengthen->CardImage()->CardNumProgress.Lock();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->Owner()->ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(bar->PercentTxt.Lock()->Content, c.text);
        }
    }

    auto opened = world.KeepRecords<CM::StrengthenVo>();
    auto oks = world.KeepRecords<CM::OkDialogVo>();
    strengthen->BuyAction()();
    ASSERT_EQ(opened->Shown.size(), 1u);
    EXPECT_EQ(opened->Shown[0]->ShopCard, Data().ShopCardStrengthen[0]);
    EXPECT_FALSE(opened->Shown[0]->PlayerPet);

    // Fully strengthened: the text instead of the window.
    world.Cache()->GetPetItem(String("Pet.Corgi"))->Strengthen = 5;
    Redraw();
    strengthen->BuyAction()();
    EXPECT_EQ(opened->Shown.size(), 1u);
    ASSERT_EQ(oks->Shown.size(), 1u);
    EXPECT_EQ(oks->Shown[0]->Message.str(), ClientText::MaxStrengthen());
}

TEST_F(ShopPage, AnOfferWithNothingToBuyDisablesTheWindowsButtonsAndSendsNothing) {
    NormalRow(5, 10);
    struct Case {
        const char* what;
        std::shared_ptr<ShopCardItem> offer;
        bool one, all;
    } cases[] = {
        {"all copies bought", Offer("Pet.Tabby", 5), false, false},
        {"more bought than the row holds", Offer("Pet.Tabby", 7), false, false},
        {"a pet without a definition", Offer("Pet.Nobody", 0), false, false},
        {"one copy left", Offer("Pet.Tabby", 4), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWindow(c.offer);
        EXPECT_EQ(window->ShownPet(), c.offer->Card.str());
        EXPECT_EQ(Enabled(window->BuyOneBtn), c.one);
        EXPECT_EQ(Enabled(window->BuyAllBtn), c.all);
        if (!c.one) {
            window->Buy(false);
            window->Buy(true);
        }
    }
    EXPECT_FALSE(world.HappensSoon([&] { return world.gameServer.Count("ShopBuyCard on channel 1") > 0; }));

    // An offer without a card keeps what the window shows.
    OpenWindow(Offer(""));
    EXPECT_EQ(window->ShownPet(), "Pet.Tabby");
}

}  // namespace
