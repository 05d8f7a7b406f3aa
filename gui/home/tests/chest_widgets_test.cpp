// The challenge and ring chest widgets from their layout in the logged-in
// world: the progress they draw from a chest state against the sample's
// configuration, and their taps: a refusal dialog before the chest is full,
// an OpenChest request when it is, and the rewards handed to the chest
// opening window when the server answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/net/NetworkClient.h"
#include "framework/reactive/DezMapper.h"
#include "gui/home/ChestGetWindowComponent.h"
#include "gui/home/Gui_Chest_ChallengeBehavior.h"
#include "gui/home/Gui_Chest_RingBehavior.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RewardInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "model/registry/Cards.h"
#include "platform/engine/Widgets.h"
#include "protocol/ChestMessages.h"
#include "texts/ClientText.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::ClientModel::ChestGetVo;
using Varnik::ClientModel::OkDialogVo;
using namespace VarnikScripts::GuiComponent;
namespace P = Varnik::Protocol;

// These tests draw the two progress widgets from chest states made here and read back the text,
// fill and visibility of the layout's objects. The limits they are drawn against come from the
// process-wide configuration defaults, which the fixture adjusts after login and puts back when a
// test ends. Taps go through world.Press, and their effects are seen in three places: the kept
// dialog records, the kept chest records and the requests the loopback server took. Since requests
// travel asynchronously, expected effects are waited for and unwanted ones are given time to
// appear.
std::shared_ptr<ChestState> State(int32_t value) {
    auto state = std::make_shared<ChestState>();
    state->Value = value;
    return state;
}

class ChestWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        // The defaults are static and outlive the fixture, so the pointers are taken before LogIn
        // and restored in TearDown. Without that, the limits set here would reach later tests.
        savedPlayer = PlayerConfig::Default();
        savedGame = TazenGameConfig::Default();
        auto player = std::make_shared<GameData>();
        player->Ring = 400;
        // The player's own chest is empty, unlike the states the tests display, so a redraw from
        // the player's record can be told from the state drawn before the tap.
        player->ChallengeChest = State(0);
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
        // The ring chest's limit, which gives labels such as "400/1000".
        PlayerConfig::Default()->CurrencyBankingMax = 1000;
        ASSERT_TRUE(TazenGameConfig::Default());
        // The expected texts and fills below are worked out for ten stars. Other sample content
        // stops here instead of failing case by case.
        ASSERT_EQ(TazenGameConfig::Default()->ChallengeChestStar, 10) << "the sample's stars per chest";
        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        layout = world.engine->Templates().Instantiate("home/ChestWidgets", canvas.get());
        ASSERT_NE(layout, nullptr);
        challenge = layout->Find("ChallengeChest")->GetComponent<Gui_Chest_ChallengeBehavior>();
        ring = layout->Find("RingChest")->GetComponent<Gui_Chest_RingBehavior>();
        ASSERT_TRUE(challenge && ring);
        world.Step(2);
        dialogs = world.KeepRecords<OkDialogVo>();
        chests = world.KeepRecords<ChestGetVo>();
    }
    void TearDown() override {
        PlayerConfig::Default(savedPlayer);
        TazenGameConfig::Default(savedGame);
    }
    // These paths start below the layout's root, while those for world.Press start at the canvas.
    // The object and its component must exist, as the results are dereferenced directly.
    std::string Text(const char* path) const { return layout->Find(path)->GetComponent<Platform::Text>()->Content; }
    float Fill(const char* path) const { return layout->Find(path)->GetComponent<Platform::Image>()->FillAmount(); }
    bool Shown(const char* path) const { return layout->Find(path)->ActiveSelf(); }

    LoggedInWorld world;
    std::shared_ptr<PlayerConfig> savedPlayer;
    std::shared_ptr<TazenGameConfig> savedGame;
    std::shared_ptr<Platform::SceneObject> canvas, layout;
    std::shared_ptr<Gui_Chest_ChallengeBehavior> challenge;
    std::shared_ptr<Gui_Chest_RingBehavior> ring;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<OkDialogVo>> dialogs;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<ChestGetVo>> chests;
};

TEST_F(ChestWidgets, TheChallengeChestShowsItsStarsAndTurnsFullAtTheConfiguredCount) {
    struct Case {
        int32_t Stars;
        const char* Text;
        const char* Times;
        float Fill;
        bool Full;
    };
    // The text keeps the raw count, the fill is stars / 10 held at 1, and the multiple is the
    // whole quotient, shown from 2 on. So 4 stars fill 0.4, 19 give a quotient of 1 and no label,
    // and 35 give "x3".
    const Case cases[] = {{0, "0/10", "", 0.0f, false},   {4, "4/10", "", 0.4f, false},  {10, "10/10", "", 1.0f, true},
                          {19, "19/10", "", 1.0f, true}, {20, "20/10", "x2", 1.0f, true}, {35, "35/10", "x3", 1.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stars);
        // The same widget is redrawn for each row, so the step from 4 to 10 stars also checks that
        // a redraw switches the objects over.
        challenge->PerformDisplay(State(c.Stars));
        EXPECT_EQ(Text("ChallengeChest/SliderObj/Text"), c.Text);
        EXPECT_EQ(Text("ChallengeChest/Times"), c.Times);
        EXPECT_FLOAT_EQ(Fill("ChallengeChest/SliderObj/Fill"), c.Fill);
        EXPECT_EQ(challenge->Full(), c.Full);
        // A full chest swaps the slider and star for the open button and glow. The slider's text
        // is still set while hidden, which is why it can be compared in all rows.
        EXPECT_EQ(Shown("ChallengeChest/CanOpenButton"), c.Full);
        EXPECT_EQ(Shown("ChallengeChest/SliderObj"), !c.Full);
        EXPECT_EQ(Shown("ChallengeChest/Star"), !c.Full);
        EXPECT_EQ(Shown("ChallengeChest/Glow"), c.Full);
        EXPECT_EQ(layout->Find("ChallengeChest/TextImage")->GetComponent<Platform::Image>()->SpriteAsset,
                  c.Full ? challenge->OpenSprite : challenge->ChestSprite);
    }
    // The glow spins a quarter turn a second while full.
    auto glow = layout->Find("ChallengeChest/Glow");
    // The last row left the chest full, so the glow is turning: 90 degrees a second for half a
    // second is 45. The tolerance leaves room for whole frames.
    world.RunFor(0.5);
    EXPECT_NEAR(glow->LocalEulerAngles().z, 45.0f, 3.0f);
}

TEST_F(ChestWidgets, NoConfiguredCountMeansFullWithoutMultiple) {
    // With a limit of zero there is no quotient to take. Seven stars or rings then count as full,
    // with the fill at 1 and no multiple. Both limits are changed before the drawing that uses
    // them.
    TazenGameConfig::Default()->ChallengeChestStar = 0;
    PlayerConfig::Default()->CurrencyBankingMax = 0;
    challenge->PerformDisplay(State(7));
    ring->PerformDisplay(State(7));
    EXPECT_TRUE(challenge->Full());
    EXPECT_TRUE(ring->Full());
    EXPECT_EQ(Text("ChallengeChest/Times"), "");
    EXPECT_EQ(Text("RingChest/Times"), "");
    EXPECT_FLOAT_EQ(Fill("RingChest/SliderObj/Fill"), 1.0f);
}

TEST_F(ChestWidgets, TheRingChestLabelsItsStateAndRefusesUntilTheRingsAreBanked) {
    ring->PerformDisplay(State(400));
    EXPECT_EQ(Text("RingChest/SliderObj/Text"), "400/1000");
    EXPECT_EQ(Text("RingChest/TextImage"), Gui_Chest_RingBehavior::CardLabel);
    EXPECT_TRUE(Shown("RingChest/Ring"));
    ASSERT_TRUE(world.Press("Canvas/ChestWidgets/RingChest/ChestBtn"));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0]->Message, String(Varnik::Data::ClientText::OpenRingChestError()));
    // The refusal is a plain message: pressing its OK runs no action.
    EXPECT_EQ(dialogs->Shown[0]->OnOk, nullptr);
    // A request would reach the server some time after the tap, so an immediate look at the log
    // could not prove that none was sent.
    EXPECT_FALSE(world.HappensSoon([&] { return !world.gameServer.ChannelsOf("OpenChest").empty(); }));
    // Reaching the limit exactly is enough: 1000 of 1000 changes the label to the open one.
    ring->PerformDisplay(State(1000));
    EXPECT_EQ(Text("RingChest/TextImage"), Gui_Chest_RingBehavior::OpenLabel);
}

TEST_F(ChestWidgets, AFullChallengeChestOpensOnTheServerAndItsRewardsGoToTheChestWindow) {
    auto result = std::make_shared<P::OpenChestResult>();
    result->IsSuccess = true;
    result->Rewards = std::make_shared<RewardInfo>();
    result->Rewards->Gold = 20;
    // The answer is registered before the first tap. The tap at nine stars must not use it.
    world.gameServer.Reply<P::OpenChest, P::OpenChestResult>(result);
    int updated = 0;
    world.keep.push_back(challenge->PageUpdated.Subscribe([&updated] { ++updated; }));

    // Not yet full: the refusal, nothing sent.
    challenge->PerformDisplay(State(9));
    ASSERT_TRUE(world.Press("Canvas/ChestWidgets/ChallengeChest/ChestBtn"));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0]->Message, String(Varnik::Data::ClientText::OpenChallengeChestError()));

    challenge->PerformDisplay(State(10));
    ASSERT_TRUE(world.Press("Canvas/ChestWidgets/ChallengeChest/ChestBtn"));
    // The reply comes back over the loopback connection, so the record appears some frames after
    // the press.
    ASSERT_TRUE(world.WaitFor([&] { return !chests->Shown.empty(); }));
    {
        const auto asked = world.gameServer.Taken<P::OpenChest>();
        // One request for two taps: the tap at nine stars sent nothing.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].ChestType, ChestTypes::Challenge);
        EXPECT_FALSE(asked[0].ConsumeDiamond);
    }
    EXPECT_EQ(world.gameServer.ChannelsOf("OpenChest"), std::vector<int32_t>{1});
    // The quality is not in the server's result; a challenge chest opens as Quality3.
    EXPECT_EQ(chests->Shown[0]->Quality, ChestQuality::Quality3);
    EXPECT_EQ(chests->Shown[0]->Reward->Gold, 20);
    EXPECT_EQ(updated, 1);
    // Redrawn from the player's record after the opening.
    EXPECT_EQ(challenge->DisplayedData(), world.Cache()->Data()->ChallengeChest);
}

TEST_F(ChestWidgets, AnUnsuccessfulOpeningShowsNothingAndARefusalGoesToTheErrorDialog) {
    auto failed = std::make_shared<P::OpenChestResult>();
    // The server answers normally here but reports no success, a different case from the refusal
    // further down, which comes back as an error.
    failed->IsSuccess = false;
    world.gameServer.Reply<P::OpenChest, P::OpenChestResult>(failed);
    int updated = 0;
    world.keep.push_back(challenge->PageUpdated.Subscribe([&updated] { ++updated; }));
    challenge->PerformDisplay(State(10));
    ASSERT_TRUE(world.Press("Canvas/ChestWidgets/ChallengeChest/ChestBtn"));
    // Its reply read: the look below sees what it did, and the channel is free for the next request.
    ASSERT_TRUE(world.WaitFor([&] {
        // Both conditions are needed. The channel is also free before the request leaves, and the
        // server logs the request before the client has read its reply.
        return world.gameServer.ChannelsOf("OpenChest").size() == 1 &&
               !world.GameClient()->IsChannelBusy(ChestProgressBehavior::RequestChannel);
    }));
    EXPECT_FALSE(world.HappensSoon([&] { return !chests->Shown.empty() || updated > 0; }));

    // A refusal reaches the application's error road: its OK dialog.
    world.gameServer.Refuse<P::OpenChest>("LevelNotFound");
    // The failed opening left the ten-star drawing in place, so the widget is still full and this
    // tap sends a second request.
    ASSERT_TRUE(world.Press("Canvas/ChestWidgets/ChallengeChest/ChestBtn"));
    ASSERT_TRUE(world.WaitFor([&] { return !dialogs->Shown.empty(); }));
    EXPECT_TRUE(chests->Shown.empty());
    EXPECT_EQ(updated, 0);
}

}  // namespace
