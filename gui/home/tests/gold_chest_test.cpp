// The gold-buying chest widget over the sample's shop chest bands, in the
// logged-in world with the support module's economy service: the offer of
// the band that holds the rank, its price coloured against the offer's own
// currency, and the purchase road through the economy test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/DezMapper.h"
#include "gui/home/Gui_Chest_GoldBehavior.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/RewardInfo.h"
#include "model/definitions/ShopConfig.h"
#include "model/player/GameData.h"
#include "platform/engine/Widgets.h"
#include "protocol/ShopMessages.h"
#include "protocol/VitalityMessages.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using VarnikScripts::GuiComponent::Gui_Chest_GoldBehavior;
namespace P = Varnik::Protocol;

// Tests pick a rank, which decides the band and so the offers, and a balance, which decides the
// price colour.
class GoldChest : public ::testing::Test {
protected:
    // The order matters: the support flag and the player's record are set before the login uses
    // them, and the bands are indexed before the widgets that look up their offers are made.
    void Start(int32_t rank, int32_t gold, int32_t diamond) {
        world.withSupport = true;
        auto player = std::make_shared<GameData>();
        player->BattleRank = rank;
        player->Gold = gold;
        player->Diamond = diamond;
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        // The rank bands, as the program's data module indexes them.
        ASSERT_TRUE(BattleConfig::Default());
        BattleConfig::Default()->CreateCache();
        // The name is part of the paths the tests press, such as
        // Canvas/ChestWidgets/GoldChest0/ChestBtn.
        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        layout = world.engine->Templates().Instantiate("home/ChestWidgets", canvas.get());
        ASSERT_NE(layout, nullptr);
        first = layout->Find("GoldChest0")->GetComponent<Gui_Chest_GoldBehavior>();
        second = layout->Find("GoldChest1")->GetComponent<Gui_Chest_GoldBehavior>();
        ASSERT_TRUE(first && second);
        // Gives the widgets two frames before the tests read their offers and prices.
        world.Step(2);
        // Answers each purchase with 5 gold, an amount the tests can recognise in the chest record
        // that follows.
        world.gameServer.Reply<P::ShopOpenChest, P::ShopOpenChestResult>([](const P::ShopOpenChest&) {
            auto result = std::make_shared<P::ShopOpenChestResult>();
            result->Rewards = std::make_shared<RewardInfo>();
            result->Rewards->Gold = 5;
            return result;
        });
        // Collecting starts before any button is pressed, so the first chest record cannot be
        // missed.
        chests = world.KeepRecords<Varnik::ClientModel::ChestGetVo>();
    }
    std::shared_ptr<Platform::Text> Price(const char* widget) const {
        return layout->Find(std::string(widget) + "/Price")->GetComponent<Platform::Text>();
    }
    // Returns a fresh copy of the requests taken so far, so each call reflects the current state.
    std::vector<P::ShopOpenChest> Asked() const { return world.gameServer.Taken<P::ShopOpenChest>(); }

    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> canvas, layout;
    std::shared_ptr<Gui_Chest_GoldBehavior> first, second;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<Varnik::ClientModel::ChestGetVo>> chests;
};

TEST_F(GoldChest, TheRanksBandGivesTheOfferAndItsPriceIsRedOnlyAgainstItsOwnCurrency) {
    // The player has no gold at all, so a price that later turns white can only have been judged
    // by the diamonds.
    Start(150, 0, 10);
    // Rank 150 is in the second band: its one offer, a 20-diamond chest.
    ASSERT_TRUE(first->Entry());
    EXPECT_EQ(first->Entry()->Currency, CurrencyTypes::Diamond);
    EXPECT_EQ(Price("GoldChest0")->Content, "20");
    EXPECT_EQ(Price("GoldChest0")->GraphicColor, Platform::Color(1, 0, 0)) << "10 diamonds of 20";
    // Past the band's offers: nothing shown.
    EXPECT_FALSE(second->Entry());
    EXPECT_EQ(Price("GoldChest1")->Content, "");

    // A diamond push redraws it against the diamonds; no gold of the player matters.
    const int before = first->Redraws();
    // The push arrives through the network, so the redraw count was noted beforehand to tell a new
    // redraw from the earlier ones.
    auto push = std::make_shared<P::CurrencyUpdateNotify>();
    push->CurrencyType = CurrencyTypes::Diamond;
    // 25 diamonds cover the price of 20, where the 10 at the start did not.
    push->Value = 25;
    world.gameServer.Server().PushAll(Tessil::Value(push), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    // Both conditions are needed: a redraw alone could come before the new balance is in the
    // cache, and the balance alone does not show that the widget reacted.
    ASSERT_TRUE(world.WaitFor([&] { return first->Redraws() > before && world.Cache()->Data()->Diamond == 25; }));
    world.Step();
    EXPECT_EQ(Price("GoldChest0")->GraphicColor, Platform::Color::White());
}

TEST_F(GoldChest, AGoldOfferPaidInGoldSendsAtOnceWithoutDiamonds) {
    // At rank 0 the first widget offers a chest for 500 gold, which 800 covers, so no question
    // stands between the press and the request.
    Start(0, 800, 0);
    ASSERT_TRUE(first->Entry());
    EXPECT_EQ(first->Entry()->Currency, CurrencyTypes::Gold);
    EXPECT_EQ(Price("GoldChest0")->Content, "500");
    ASSERT_TRUE(world.Press("Canvas/ChestWidgets/GoldChest0/ChestBtn"));
    // The chest record follows the server's reply, so once it is there the request has certainly
    // been taken and can be counted.
    ASSERT_TRUE(world.WaitFor([&] { return !chests->Shown.empty(); }));
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].Index, 0);
    EXPECT_FALSE(Asked()[0].ConsumeDiamond);
    EXPECT_EQ(world.gameServer.ChannelsOf("ShopOpenChest"), std::vector<int32_t>{1});
    // The stubbed reply sets no quality, only the 5 gold checked next.
    EXPECT_EQ(chests->Shown[0]->Quality, ChestQuality::Quality3);
    EXPECT_EQ(chests->Shown[0]->Reward->Gold, 5);
}

TEST_F(GoldChest, ADiamondOfferAsksAndYesSendsItWithDiamonds) {
    // The second widget of the same band sells for diamonds. With 50 of them and no gold, the
    // purchase has to go through the question.
    Start(0, 0, 50);
    // Must be listening before the press, because the question is checked right after it without
    // waiting.
    auto questions = world.KeepRecords<Varnik::ClientModel::YesNoDialogVo>();
    ASSERT_TRUE(second->Entry());
    EXPECT_EQ(second->Entry()->Currency, CurrencyTypes::Diamond);
    ASSERT_TRUE(world.Press("Canvas/ChestWidgets/GoldChest1/ChestBtn"));
    ASSERT_EQ(questions->Shown.size(), 1u);
    EXPECT_TRUE(Asked().empty()) << "nothing is sent before the answer";
    // Callback() hands back the stored function and the second pair of brackets runs it, standing
    // in for a tap on Yes.
    questions->Shown[0]->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] { return !chests->Shown.empty(); }));
    ASSERT_EQ(Asked().size(), 1u);
    // The index follows the widget's place in the band: GoldChest1 asks for offer 1, as GoldChest0
    // asks for offer 0.
    EXPECT_EQ(Asked()[0].Index, 1);
    EXPECT_TRUE(Asked()[0].ConsumeDiamond);
}

}  // namespace
