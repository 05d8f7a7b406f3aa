// The shop's purchases end to end in the kit's logged-in world: taps through
// the pointer, the requests on channel 1 to the loopback game server, its
// pushes ahead of the replies, the rarity sound and the window set up again
// from the new offer, a refusal's status text, and a shop chest bought with
// diamonds revealed by the chest opening window with the entry's quality.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/StatusCodeHelper.h"
#include "gui/home/ChestGetWindowComponent.h"
#include "gui/home/tests/ShopScreen.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/definitions/RewardInfo.h"
#include "protocol/ShopMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using namespace ShopTesting;
using Varnik::Client::Rexes;
using Varnik::Data::ClientText;
namespace CM = Varnik::ClientModel;
namespace P = Varnik::Protocol;

class ShopRoad : public ShopScreen {
protected:
    // The server's answer to a card purchase: the offer's new count pushed
    // ahead of the reply, as the server does. It runs on a server thread and
    // may still run while the test is torn down, so it holds the server
    // only (which the world stops before it goes), not the fixture.
    void AnswerPurchases() {
        auto& server = world.gameServer.Server();
        world.gameServer.Reply<P::ShopBuyCard, P::ShopBuyCardResult>([&server](const P::ShopBuyCard& r) {
            auto push = std::make_shared<P::ShopCardItemNotify>();
            push->Index = 0;
            push->Item = Offer(r.Card.str().c_str(), 2 + r.Count);
            server.PushAll(Tessil::Value(push), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
            return std::make_shared<P::ShopBuyCardResult>();
        });
    }
    std::vector<P::ShopBuyCard> Bought() const { return world.gameServer.Taken<P::ShopBuyCard>(); }
    void TapBuy(size_t offer) {
        ASSERT_TRUE(world.Press(PathOf(*CardView(offer)->Owner()) + "/BuyButton"));
        ASSERT_TRUE(world.WaitFor([&] { return popUp->IsPoppedUp(); }));
        world.Step();
    }
};

TEST_F(ShopRoad, OneCopySendsThePurchaseAndTheWindowStaysOpenOnTheNewOffer) {
    std::vector<RareValue> sounds;
    auto listening = Rexes::PlayRare().AddActionListener([&](RareValue rare) { sounds.push_back(rare); });
    AnswerPurchases();
    TapBuy(0);
    EXPECT_EQ(window->ShownPet(), "Pet.Tabby");
    // The sample's normal row: 100 a step, five copies; two bought.
    EXPECT_EQ(Digits(window->OnePrice), "300");
    ASSERT_TRUE(world.Press(WindowPath("BuyOneBtn")));
    ASSERT_TRUE(world.WaitFor([&] { return window->OnePriceShown() == 400; }));
    ASSERT_EQ(Bought().size(), 1u);
    EXPECT_EQ(Bought()[0].Card.str(), "Pet.Tabby");
    EXPECT_EQ(Bought()[0].Count, 1);
    EXPECT_FALSE(Bought()[0].ConsumeDiamond);
    EXPECT_EQ(world.gameServer.ChannelsOf("ShopBuyCard"), std::vector<int32_t>{1});
    EXPECT_EQ(sounds, std::vector<RareValue>{RareValue::Normal});
    // Still open, on the new offer: three bought, two left.
    EXPECT_TRUE(popUp->IsPoppedUp());
    EXPECT_EQ(window->TotalTimes(), 2);
    EXPECT_EQ(Digits(window->OnePrice), "400");
    EXPECT_EQ(Digits(window->TotalPrice), "900");
    // The page's offer follows the reply as well.
    world.Step(2);
    EXPECT_EQ(Digits(CardView(0)->Price), "400");
}

TEST_F(ShopRoad, AllCopiesWithTooLittleGoldAskForDiamondsAndYesSendsThemWithDiamonds) {
    Data().Gold = 100;
    Data().Diamond = 1000;
    auto questions = world.KeepRecords<CM::YesNoDialogVo>();
    AnswerPurchases();
    TapBuy(0);
    ASSERT_TRUE(world.Press(WindowPath("BuyAllBtn")));
    ASSERT_EQ(questions->Shown.size(), 1u);
    EXPECT_TRUE(Bought().empty()) << "nothing is sent before the answer";
    questions->Shown[0]->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] { return !Bought().empty(); }));
    EXPECT_EQ(Bought()[0].Count, 3);
    EXPECT_TRUE(Bought()[0].ConsumeDiamond);
}

TEST_F(ShopRoad, ARefusalShowsItsStatusText) {
    auto oks = world.KeepRecords<CM::OkDialogVo>();
    world.gameServer.Refuse<P::ShopBuyCard>("NotEnoughGold");
    TapBuy(0);
    ASSERT_TRUE(world.Press(WindowPath("BuyOneBtn")));
    ASSERT_TRUE(world.WaitFor([&] { return !oks->Shown.empty(); }));
    EXPECT_EQ(oks->Shown[0]->Message.str(), Varnik::Helpers::StatusCodeHelper::GetText("NotEnoughGold"));
    EXPECT_FALSE(oks->Shown[0]->Message.str().empty());
    EXPECT_EQ(window->OnePriceShown(), 300) << "the window keeps the offer it shows";
}

TEST_F(ShopRoad, AShopChestAsksForItsDiamondsAndTheChestWindowOpensWithItsQuality) {
    auto chestWindows = world.engine->Templates().Instantiate("home/ChestGetWindow");
    ASSERT_TRUE(chestWindows);
    world.Step(2);
    auto chestWindow = chestWindows->Find("ChestGetWindow")->GetComponent<ChestGetWindowComponent>();
    auto chestPopUp = chestWindows->Find("ChestGetWindow")->GetComponent<Varnik::Views::PopUpWindowComponent>();
    ASSERT_TRUE(chestWindow && chestPopUp);
    world.gameServer.Reply<P::ShopOpenChest, P::ShopOpenChestResult>([](const P::ShopOpenChest&) {
        auto result = std::make_shared<P::ShopOpenChestResult>();
        result->Rewards = std::make_shared<RewardInfo>();
        result->Rewards->Gold = 5;
        return result;
    });
    auto questions = world.KeepRecords<CM::YesNoDialogVo>();
    // Rank 0's band: the second chest, 20 diamonds of quality 2.
    ASSERT_TRUE(world.Press(PathOf(*ChestView(1)->Owner()) + "/BuyBtn"));
    ASSERT_EQ(questions->Shown.size(), 1u);
    EXPECT_EQ(questions->Shown[0]->Message.str(), ClientText::GetAskOpenChestByDiamondFormat(20));
    EXPECT_EQ(world.gameServer.TakenCount<P::ShopOpenChest>(), 0u);
    questions->Shown[0]->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] { return chestPopUp->IsPoppedUp(); }));
    const auto asked = world.gameServer.Taken<P::ShopOpenChest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Index, 1);
    EXPECT_TRUE(asked[0].ConsumeDiamond);
    EXPECT_EQ(world.gameServer.ChannelsOf("ShopOpenChest"), std::vector<int32_t>{1});
    EXPECT_EQ(chestWindow->Quality(), ChestQuality::Quality2);
}

TEST_F(ShopRoad, TooFewDiamondsForAChestSendNothing) {
    Data().Diamond = 5;
    auto oks = world.KeepRecords<CM::OkDialogVo>();
    ASSERT_TRUE(world.Press(PathOf(*ChestView(1)->Owner()) + "/BuyBtn"));
    ASSERT_EQ(oks->Shown.size(), 1u);
    // The service's text, followed by the empty replacement line.
    EXPECT_EQ(oks->Shown[0]->Message.str().rfind(ClientText::NotEnoughDiamond(), 0), 0u);
    EXPECT_FALSE(world.HappensSoon([&] { return world.gameServer.Count("ShopOpenChest on channel 1") > 0; }));
}

}  // namespace
