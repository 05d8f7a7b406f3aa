// A challenge chest opened end to end in the kit's logged-in world: the
// widget tapped through the pointer, one OpenChest on channel 1 to the
// loopback game server, its push of the new chest state ahead of the reply,
// and the reward revealed by the chest opening window tap by tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "gui/home/ChestGetWindowComponent.h"
#include "gui/home/Gui_Chest_ChallengeBehavior.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "model/registry/Cards.h"
#include "protocol/ChestMessages.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using namespace VarnikScripts::GuiComponent;
namespace P = Varnik::Protocol;

// These tests run a challenge chest's opening through the widget, the network and the window, with
// a loopback server whose answer each test sets before it taps. SetUp logs in a player whose chest
// holds ten stars, builds the widget and window layouts in one engine and draws the widget from
// the cached state. A press on the widget sends the request, and the answer either pops the window
// up or opens a dialog. The counter of PageUpdated tells a finished opening from a refused one.
class ChestRoad : public ::testing::Test {
protected:
    void SetUp() override {
        auto player = std::make_shared<GameData>();
        player->Gold = 100;
        auto star = std::make_shared<ChestState>();
        star->Value = 10;
        player->ChallengeChest = star;
        world.LogIn(player);
        // An ASSERT inside LogIn returns from LogIn alone, so its failure has to be checked here
        // before the canvas is built on a world that did not start.
        ASSERT_FALSE(HasFatalFailure());
        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        // The widgets hang under the canvas, which gives the path "Canvas/ChestWidgets/..." that
        // the tests press. The window's layout is made without a parent.
        widgets = world.engine->Templates().Instantiate("home/ChestWidgets", canvas.get());
        windows = world.engine->Templates().Instantiate("home/ChestGetWindow");
        ASSERT_TRUE(widgets && windows);
        world.Step(2);
        challenge = widgets->Find("ChallengeChest")->GetComponent<Gui_Chest_ChallengeBehavior>();
        window = windows->Find("ChestGetWindow")->GetComponent<ChestGetWindowComponent>();
        popUp = windows->Find("ChestGetWindow")->GetComponent<Varnik::Views::PopUpWindowComponent>();
        ASSERT_TRUE(challenge && window && popUp);
        // Ten stars meet the sample's ten per chest, so the widget starts full and a tap sends a
        // request instead of the not-yet-full dialog.
        challenge->PerformDisplay(world.Cache()->Data()->ChallengeChest);
        // Subscribed after the first drawing, so the count covers what the tap causes and nothing
        // before it.
        world.keep.push_back(challenge->PageUpdated.Subscribe([this] { ++updated; }));
    }

    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> canvas, widgets, windows;
    std::shared_ptr<Gui_Chest_ChallengeBehavior> challenge;
    std::shared_ptr<ChestGetWindowComponent> window;
    std::shared_ptr<Varnik::Views::PopUpWindowComponent> popUp;
    int updated = 0;
};

TEST_F(ChestRoad, ATappedChallengeChestOpensOnTheServerAndTheWindowRevealsItsReward) {
    ASSERT_TRUE(challenge->Full());
    auto spent = std::make_shared<ChestState>();
    spent->Value = 0;
    world.gameServer.Reply<P::OpenChest, P::OpenChestResult>([&](const P::OpenChest& request) {
        // The new state is pushed ahead of the reply, as the server does.
        auto push = std::make_shared<P::ChestStateNotify>();
        push->Type = ChestTypes::Challenge;
        push->Chest = spent;
        world.gameServer.Server().PushAll(Tessil::Value(push), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
        auto result = std::make_shared<P::OpenChestResult>();
        // Success depends on what was asked: a request for another chest, or one paying with
        // diamonds, gets an unsuccessful result, the window stays shut and the wait below fails.
        result->IsSuccess = request.ChestType == ChestTypes::Challenge && !request.ConsumeDiamond;
        result->Rewards = std::make_shared<RewardInfo>();
        result->Rewards->Gold = 20;
        auto pet = std::make_shared<CardPet>();
        pet->Pet = String("Pet.Mole");
        auto card = std::make_shared<CardInstance>();
        card->Card = pet;
        card->Count = 1;
        result->Rewards->Cards = {card};
        return result;
    });
    ASSERT_TRUE(world.Press("Canvas/ChestWidgets/ChallengeChest/ChestBtn"));
    const bool opened = world.WaitFor([&] { return popUp->IsPoppedUp(); }, std::chrono::seconds(3));
    ASSERT_TRUE(opened) << ::testing::PrintToString(world.gameServer.Log()) << " updated " << updated;
    EXPECT_EQ(world.gameServer.ChannelsOf("OpenChest"), std::vector<int32_t>{1});
    EXPECT_EQ(window->Quality(), ChestQuality::Quality3);
    EXPECT_EQ(updated, 1);
    // The cache's new state redrew the widget: no longer full.
    EXPECT_FALSE(challenge->Full());

    // The 20 gold and the one pet card make two entries, currency first.
    ASSERT_EQ(window->Rewards().size(), 2u);
    world.RunFor(1.1);
    // Count is the number of entries revealed so far, so Count - 1 is the one on show: index 0
    // after the opening second, index 1 after the next tap.
    EXPECT_EQ(window->Rewards()[window->Count() - 1]->Type, Varnik::Helpers::ResourceType::Currency);
    ASSERT_TRUE(world.Press("NextBtn"));
    // The button is off while a card travels to its slot, so the next press has to wait for its
    // arrival.
    world.RunFor(0.5);
    EXPECT_EQ(window->Rewards()[window->Count() - 1]->Type, Varnik::Helpers::ResourceType::Pet);
    // This tap parks the last card and leaves the window open. Closing takes one more, so two
    // entries need three taps.
    ASSERT_TRUE(world.Press("NextBtn"));
    world.RunFor(0.5);
    EXPECT_TRUE(popUp->IsPoppedUp());
    ASSERT_TRUE(world.Press("NextBtn"));
    world.RunFor(0.5);
    EXPECT_FALSE(popUp->IsPoppedUp());
    // The taps in the window are local: still the one request from the widget.
    EXPECT_EQ(world.gameServer.ChannelsOf("OpenChest").size(), 1u);
    EXPECT_EQ(updated, 1);
}

TEST_F(ChestRoad, ARefusalOpensTheOkDialogWithTheStatusText) {
    auto dialogs = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    world.gameServer.Refuse<P::OpenChest>("LevelNotFound");
    ASSERT_TRUE(world.Press("Canvas/ChestWidgets/ChallengeChest/ChestBtn"));
    ASSERT_TRUE(world.WaitFor([&] { return !dialogs->Shown.empty(); }));
    // The check is that some text arrived for the status, not its wording.
    EXPECT_FALSE(dialogs->Shown[0]->Message.IsNullOrEmpty());
    EXPECT_FALSE(popUp->IsPoppedUp());
    EXPECT_EQ(updated, 0);
}

}  // namespace
