// The protection cat's and the challenge cat's windows and their notices on
// the server's clock, and the requests the cats send to the kit's game server:
// the gold cat's collection on channel 2, the challenge chest opened from its
// box and revealed by the chest opening window.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/net/NetworkClient.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/tests/GameModeTestSupport.h"
#include "gui/home/ChallengeBoxComponent.h"
#include "gui/home/ChestGetWindowComponent.h"
#include "gui/home/ProtectCatWindowComponent.h"
#include "gui/home/tests/CatWorld.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/definitions/RankConfig.h"
#include "model/definitions/RewardInfo.h"
#include "protocol/ChestMessages.h"
#include "protocol/VitalityMessages.h"
#include "texts/ClientText.h"

namespace {

using namespace CatTest;
using Varnik::Client::Rexes;
using Varnik::ClientModel::ChallengeCatVo;
using Varnik::ClientModel::ProtectCatVo;
using Box = ChallengeBoxComponent;
namespace P = Varnik::Protocol;

// Fixture for the windows, on top of CatWorld. Its readers take paths relative to `windows`, while
// world.Press wants the path from the canvas down, so the same button is
// "ChallengeCatWindow/Box0/ChallengeButton" for a reader and
// "CatWindowsCanvas/ChallengeCatWindow/Box0/ChallengeButton" for a press.
class CatWindows : public CatWorld {
protected:
    // The path must lead to an object that carries a Text, since the component is dereferenced
    // unchecked. The other component readers below ask the same of their own component.
    std::string WindowText(const std::string& path) const {
        return windows->Find(path)->GetComponent<Platform::Text>()->Content;
    }
    std::string WindowDigits(const std::string& path) const {
        return windows->Find(path)->GetComponent<Tessil::LudraDez::DigiImageGroup>()->text().str();
    }
    // The index tells two looks of one widget apart: the tests expect 0 on a button that is still
    // waiting and 1 on one that is ready.
    int32_t Sprite(const std::string& path) const {
        return windows->Find(path)->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite;
    }
    float Filled(const std::string& path) const {
        return windows->Find(path)->GetComponent<Platform::Image>()->FillAmount();
    }
    bool Shown(const std::string& path) const { return windows->Find(path)->ActiveSelf(); }
    // Boxes are numbered from 0, in line with the steps: with Times at 1, box 1 is the current
    // one.
    std::shared_ptr<Box> BoxAt(int i) const {
        return windows->Find("ChallengeCatWindow/Box" + std::to_string(i))->GetComponent<Box>();
    }
    // Shows the window through the mapper, as the tests do for the other windows, then runs half a
    // second before anything is pressed or read. It may be called again while the window is up,
    // which redraws the boxes from the chest's present values.
    void OpenChallengeWindow() {
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<ChallengeCatVo>(ChallengeCatVo::Empty());
        world.RunFor(0.5);
    }
};

// The window redraws on the second tick, so each part sets a finish time, invokes the tick by hand
// and reads the widgets at once.
TEST_F(CatWindows, ProtectionWindowFollowsTheCoolDownAndShowsTheTowerRange) {
    auto window = windows->Find("ProtectCatWindow")->GetComponent<ProtectCatWindowComponent>();
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<ProtectCatVo>(ProtectCatVo::Empty());
    EXPECT_TRUE(PoppedUp("ProtectCatWindow"));
    EXPECT_EQ(WindowDigits("ProtectCatWindow/DefenseTowerCount"), "12-30");

    auto& state = *world.Cache()->Data()->ProtectionCat;
    // Taken once. No world time is run after this, so the time left is exactly what each case sets
    // and the texts can be compared to the second.
    const DateTime now = world.Cache()->ServerTime()->ServerNow();
    // Cooling down: the bar grows as the cool-down of 8 hours passes.
    struct Case {
        double hoursLeft;
        std::string text;
        // The fill is the share of the 8 hours already passed: 2 left gives 1 - 2/8 = 0.75, and 4
        // left gives 0.5. With 30 left the sum would be 1 - 30/8 = -2.75, which must come out as
        // an empty bar.
        float fill;
    } cases[] = {{2, "2:00:00", 0.75f}, {4, "4:00:00", 0.5f}, {30, "30:00:00", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        state.CoolDownFinishTime = now + TimeSpan::FromHours(c.hoursLeft);
        Rexes::SecondAction().Invoke();
        EXPECT_EQ(WindowDigits("ProtectCatWindow/ProtectText"), c.text);
        EXPECT_FLOAT_EQ(Filled("ProtectCatWindow/NextProtectTime/Fill"), c.fill);
        EXPECT_TRUE(Shown("ProtectCatWindow/ProtectText"));
        EXPECT_FALSE(Shown("ProtectCatWindow/ProtectCatTimeNum"));
        EXPECT_EQ(Sprite("ProtectCatWindow/ShowPtotectCatTipButton"), 0);
        EXPECT_EQ(WindowText("ProtectCatWindow/ConditionText"), Varnik::Data::ClientText::ProtectCatCD());
    }
    // Exactly at the end of the cool-down: ready, with the level's protection hours.
    state.CoolDownFinishTime = now;
    Rexes::SecondAction().Invoke();
    EXPECT_TRUE(window->CanProtect());
    EXPECT_FALSE(Shown("ProtectCatWindow/ProtectText"));
    EXPECT_TRUE(Shown("ProtectCatWindow/ProtectCatTimeNum"));
    EXPECT_EQ(Sprite("ProtectCatWindow/ShowPtotectCatTipButton"), 1);
    EXPECT_EQ(WindowText("ProtectCatWindow/ConditionText"), Varnik::Data::ClientText::ProtectCatTime());
    // The same two hours that the protection cat on the home page shows once it is available.
    EXPECT_EQ(WindowText("ProtectCatWindow/NextProtectTime/Count"), "2");

    // A cool-down of no hours configured counts as passed.
    PlayerConfig::Default()->ProtectionCatCdHour = 0;
    // An hour is still left here, so the result below comes from the zero length and not from a
    // finish time already reached.
    state.CoolDownFinishTime = now + TimeSpan::FromHours(1);
    Rexes::SecondAction().Invoke();
    // The share passed would have zero as its divisor; a full bar is expected instead of an
    // infinite or undefined fill.
    EXPECT_FLOAT_EQ(window->Fill(), 1.0f);
}

// Follows one press of the set-up button to its three results: a defence set-up mode on the
// player's level, the sub page flag cleared, and the door to the game scene closed once.
TEST_F(CatWindows, TheSetUpButtonStartsTheDefenceSetUpAndGoesToTheGameScene) {
    // The board's queries, as the game scene's host installs them; the
    // player's band holds its challenge chapter's one level.
    Varnik::GameModes::GameModeServices::Install(std::make_shared<VarnikGameTest::FakeQueries>(),
                                                 std::make_shared<VarnikGameTest::FakeTexts>());
    BattleConfig::Default()->CreateCache();
    auto bandOfRank = BattleConfig::Default()->GetRankConfig(0);
    ASSERT_TRUE(bandOfRank);
    // With exactly one level in the band, the level key checked after the press is certain,
    // however the button picks among the levels.
    ASSERT_EQ(bandOfRank->GetLevels(), std::vector<String>{String("Battle_1_1")});
    int doors = 0;
    // The listener's handle goes into world.keep so that the subscription outlasts this statement
    // and the press is counted.
    world.keep.push_back(Rexes::CloseDoorToGameScene().AddActionListener([&doors] { ++doors; }));
    // Raised beforehand, so that finding it false later proves the press lowered it.
    Rexes::SubPageShowing().Value(true);
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<ProtectCatVo>(ProtectCatVo::Empty());
    world.RunFor(0.5);
    ASSERT_TRUE(world.Press("CatWindowsCanvas/ProtectCatWindow/SetDefendButton"));
    auto mode = Varnik::Game::GamePlays::GameMode();
    ASSERT_TRUE(mode && mode->IsDefenseSetup());
    EXPECT_EQ(mode->PlayingLevelKey(), String("Battle_1_1"));
    EXPECT_FALSE(Rexes::SubPageShowing().Value());
    EXPECT_EQ(doors, 1);
    // The level and the services are static state that outlives the fixture; both are cleared so
    // that a later test in the same process does not start inside this game mode.
    Varnik::Game::GamePlays::UnsetLevel();
    Varnik::GameModes::GameModeServices::ResetForTests();
}

TEST_F(CatWindows, ProtectionWindowsTipButtonExplains) {
    // The recorder has to be in place before the press, as it collects the dialogs shown from then
    // on.
    auto dialogs = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<ProtectCatVo>(ProtectCatVo::Empty());
    world.RunFor(0.5);
    ASSERT_TRUE(world.Press("CatWindowsCanvas/ProtectCatWindow/ShowPtotectCatTipButton"));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0]->Message, String(Varnik::Data::ClientText::ProtectCatNotice()));
}

TEST_F(CatWindows, PerfectProtectionNoticeConsumesItsRecord) {
    auto info = std::make_shared<PerfectProtectInfo>();
    info->LevelCount = 3;
    info->DiamondWinned = 25;
    // The record must be set before the notice is shown, because the notice takes its numbers from
    // here and the empty vo carries none.
    Rexes::PerfectProtect().Value(info);
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::PerfectProtectVo>(
        Varnik::ClientModel::PerfectProtectVo::Empty());
    EXPECT_TRUE(PoppedUp("PerfectProtect"));
    EXPECT_EQ(WindowText("PerfectProtect/LevelText"), "成功防御 3 次");
    EXPECT_EQ(WindowText("PerfectProtect/DiamondText"), "25");
    // Showing the notice is enough to empty the slot, with no button pressed yet. The second
    // showing below therefore runs without a record and must leave the texts alone instead of
    // blanking them or failing on null.
    EXPECT_EQ(Rexes::PerfectProtect().Value(), nullptr);
    // Shown again: the texts of the first showing.
    ASSERT_TRUE(world.Press("CatWindowsCanvas/PerfectProtect/SubmitBtn"));
    world.RunFor(0.5);
    EXPECT_FALSE(PoppedUp("PerfectProtect"));
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::PerfectProtectVo>(
        Varnik::ClientModel::PerfectProtectVo::Empty());
    EXPECT_TRUE(PoppedUp("PerfectProtect"));
    EXPECT_EQ(WindowText("PerfectProtect/LevelText"), "成功防御 3 次");
}

TEST_F(CatWindows, ChallengeBoxesFollowTheStepsTaken) {
    auto& chest = *world.Cache()->Data()->ChallengeChest;
    using S = Box::BoxState;
    struct Case {
        int32_t times, value;
        // Expected states by box index. A box below Times is opened, the one equal to Times is
        // current, and those above are unopened: Times 1 gives opened, current, unopened. Times 9
        // is past the last box, so no box is current and all three are opened.
        S states[3];
    } cases[] = {{0, 4, {S::Current, S::UnOpened, S::UnOpened}},
                 {1, 4, {S::Opened, S::Current, S::UnOpened}},
                 {3, 0, {S::Opened, S::Opened, S::Opened}},
                 {9, 0, {S::Opened, S::Opened, S::Opened}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.times);
        chest.Times = c.times;
        chest.Value = c.value;
        // The chest is altered in place with no push to announce it, so the window is shown anew
        // for each case to make the boxes read it.
        OpenChallengeWindow();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(BoxAt(i)->State(), c.states[i]) << i;
    }
    // Times 1: the taken step opened, the current one collecting, the last
    // waiting with the stars of its step (clamped to the configured steps).
    chest.Times = 1;
    chest.Value = 4;
    OpenChallengeWindow();
    EXPECT_EQ(Sprite("ChallengeCatWindow/Box0/Icon"), 1);
    EXPECT_TRUE(Shown("ChallengeCatWindow/Box0/Ok"));
    EXPECT_EQ(WindowText("ChallengeCatWindow/Box0/ProgressBar/Count"), "");
    // The second step needs 20 stars, where the challenge cat's tests show 10 for the first.
    EXPECT_EQ(WindowText("ChallengeCatWindow/Box1/ProgressBar/Count"), "4/20");
    EXPECT_FALSE(Shown("ChallengeCatWindow/Box1/Ok"));
    EXPECT_EQ(Sprite("ChallengeCatWindow/Box1/ChallengeButton"), 0);
    // The 4 stars held count towards the current step alone, so the waiting box starts from 0.
    EXPECT_EQ(WindowText("ChallengeCatWindow/Box2/ProgressBar/Count"), "0/20");
    EXPECT_FALSE(windows->Find("ChallengeCatWindow/Box2/ChallengeButton")->GetComponent<Platform::Button>()->Interactable);
    // More stars than the step needs: max over max, ready, ticked.
    chest.Value = 35;
    OpenChallengeWindow();
    // With 35 stars against a need of 20 the count is blanked, as on an opened box, and the tick
    // and the button's other sprite tell that the box is ready.
    EXPECT_EQ(WindowText("ChallengeCatWindow/Box1/ProgressBar/Count"), "");
    EXPECT_EQ(Sprite("ChallengeCatWindow/Box1/ChallengeButton"), 1);
    EXPECT_TRUE(Shown("ChallengeCatWindow/Box1/Ok"));
}

// The chest is left as the world sets it up, 4 stars of the 10 needed, so box 0 is current but
// short. Its button then asks for the chest's details instead of sending OpenChest.
TEST_F(CatWindows, AShortBoxShowsTheRewardRangeBesideItsButtonAndSendsNothing) {
    auto details = world.KeepRecords<Varnik::ClientModel::ChestDetailVo>();
    OpenChallengeWindow();
    ASSERT_TRUE(world.Press("CatWindowsCanvas/ChallengeCatWindow/Box0/ChallengeButton"));
    ASSERT_EQ(details->Shown.size(), 1u);
    const auto& detail = *details->Shown[0];
    EXPECT_EQ(detail.ChestType, ChestTypes::Challenge);
    // The sideways shift travels apart from the anchor, which is the button's own position.
    EXPECT_EQ(detail.OffSetPos, Platform::Vector3(2.9f, 0, 0));
    EXPECT_EQ(detail.Pos, windows->Find("ChallengeCatWindow/Box0/ChallengeButton")->Position());
    EXPECT_EQ(detail.RankLevel, 0);
    // A request takes time to reach the server, so an immediate look would pass even if one had
    // been sent. HappensSoon gives it time to turn up.
    EXPECT_FALSE(world.HappensSoon([&] { return !world.gameServer.ChannelsOf("OpenChest").empty(); }));
}

// Both buttons close the window, so it is shown twice; the highlight must come from GoButton and
// not from OkButton.
TEST_F(CatWindows, TheInvitationLeadsToTheChallengeMode) {
    std::vector<GameSystemEnum> highlighted;
    world.keep.push_back(Rexes::GuiHighlightGameSystem().AddActionListener(
        [&](GameSystemEnum system) { highlighted.push_back(system); }));
    auto show = [] {
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::ChallengeTipsVo>(
            Varnik::ClientModel::ChallengeTipsVo::Empty());
    };
    show();
    world.RunFor(0.5);
    ASSERT_TRUE(world.Press("CatWindowsCanvas/ChallengeTipsWindow/OkButton"));
    world.RunFor(0.5);
    EXPECT_FALSE(PoppedUp("ChallengeTipsWindow"));
    EXPECT_TRUE(highlighted.empty());
    show();
    world.RunFor(0.5);
    ASSERT_TRUE(world.Press("CatWindowsCanvas/ChallengeTipsWindow/GoButton"));
    world.RunFor(0.5);
    EXPECT_FALSE(PoppedUp("ChallengeTipsWindow"));
    // Compares the whole list, so a second highlight would fail as well as a wrong one.
    EXPECT_EQ(highlighted, std::vector<GameSystemEnum>{GameSystemEnum::ChallengeMode});
}

// ---- through the kit's game server

TEST_F(CatWindows, GoldCatHandsItsGoldOverOnChannelTwoAndFliesIt) {
    // The reply is installed before the press so that the server has an answer ready when the
    // request arrives.
    world.gameServer.Reply<P::GoldCatReceive, P::GoldCatReceiveResult>([](const P::GoldCatReceive&) {
        auto result = std::make_shared<P::GoldCatReceiveResult>();
        result->Gold = 120;
        return result;
    });
    EXPECT_EQ(Digits("GoldCat/GoldText"), "120/480");
    ASSERT_TRUE(world.Press("Canvas/CatGroup/GoldCat/ChestBtn"));
    // The collection is finished by the server's reply, hence the wait for the text instead of a
    // direct check.
    ASSERT_TRUE(world.WaitFor([&] { return Digits("GoldCat/GoldText") == "0/480"; }));
    EXPECT_EQ(world.gameServer.ChannelsOf("GoldCatReceive"), std::vector<int32_t>{2});
    EXPECT_EQ(world.gameServer.TakenCount<P::GoldCatReceive>(), 1u);
    // Ten gold an icon.
    EXPECT_EQ(MostFlying("GoldIcon", 1.0), 12);
}

// The check comes before any request: the dialog is there right after the press, without waiting,
// and nothing reaches the server.
TEST_F(CatWindows, AFullGoldStoreOnlySaysSo) {
    auto dialogs = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    world.Cache()->Data()->Gold = world.Cache()->GetMaxGold();
    ASSERT_TRUE(world.Press("Canvas/CatGroup/GoldCat/ChestBtn"));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0]->Message, String(Varnik::Data::ClientText::GoldFullError()));
    EXPECT_FALSE(world.HappensSoon([&] { return !world.gameServer.ChannelsOf("GoldCatReceive").empty(); }));
}

// Adds the chest opening window and a chest whose second box is ready to open. Each test first
// chooses the server's answer, success, failure or refusal, then presses box 1 and follows what
// the client does with it.
class ChallengeChestRoad : public CatWindows {
protected:
    void SetUp() override {
        CatWindows::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the lines below would go on with a world that may be half built.
        ASSERT_FALSE(HasFatalFailure());
        chestWindow = world.engine->Templates().Instantiate("home/ChestGetWindow");
        ASSERT_TRUE(chestWindow);
        world.Step(2);
        auto& chest = *world.Cache()->Data()->ChallengeChest;
        chest.Times = 1;
        // Exactly the 20 stars the second step needs, so the tests also cover the lowest count
        // that opens the box.
        chest.Value = 20;
        world.keep.push_back(Rexes::GuiCheckTweenToHotpot().AddActionListener([this] { ++tweens; }));
    }
    // Must be called before the press. The reward is filled in even when success is false, so the
    // failing test shows that the client goes by IsSuccess and not by whether a reward came along.
    void ReplyOpened(bool success) {
        world.gameServer.Reply<P::OpenChest, P::OpenChestResult>([success](const P::OpenChest&) {
            auto result = std::make_shared<P::OpenChestResult>();
            result->IsSuccess = success;
            result->Rewards = std::make_shared<RewardInfo>();
            result->Rewards->Gold = 50;
            return result;
        });
    }
    // This window is instantiated on its own and not under `windows`, so it is looked up in its
    // own tree.
    bool ChestShown() const {
        return chestWindow->Find("ChestGetWindow")->GetComponent<Varnik::Views::PopUpWindowComponent>()->IsPoppedUp();
    }

    // The openings the server took.
    std::vector<P::OpenChest> Requests() const { return world.gameServer.Taken<P::OpenChest>(); }

    std::shared_ptr<Platform::SceneObject> chestWindow;
    // How often the tween to the hotpot was asked for since SetUp.
    int tweens = 0;
};

TEST_F(ChallengeChestRoad, AFullBoxOpensTheChestAndItsCloseReopensTheWindowAndFliesTheReward) {
    ReplyOpened(true);
    OpenChallengeWindow();
    ASSERT_EQ(BoxAt(1)->State(), Box::BoxState::Current);
    ASSERT_TRUE(world.Press("CatWindowsCanvas/ChallengeCatWindow/Box1/ChallengeButton"));
    ASSERT_TRUE(world.WaitFor([&] { return ChestShown(); }));
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].ChestType, ChestTypes::Challenge);
    // The box is paid for with stars, so the request must not ask to spend diamonds.
    EXPECT_FALSE(requests[0].ConsumeDiamond);
    EXPECT_EQ(world.gameServer.ChannelsOf("OpenChest"), std::vector<int32_t>{1});
    auto reveal = chestWindow->Find("ChestGetWindow")->GetComponent<ChestGetWindowComponent>();
    EXPECT_EQ(reveal->Quality(), ChestQuality::Quality3);
    // The reward must not fly while the chest is still being revealed; the tween is due at the
    // close.
    EXPECT_EQ(tweens, 0);

    // Tapped through to its close.
    world.RunFor(1.1);
    // The number of taps is not fixed here. The bound of six makes a window that never closes fail
    // at the assertion below instead of looping forever.
    for (int i = 0; i < 6 && ChestShown(); ++i) {
        ASSERT_TRUE(world.Press("NextBtn"));
        world.RunFor(0.5);
    }
    ASSERT_FALSE(ChestShown());
    EXPECT_EQ(tweens, 1);
    EXPECT_TRUE(PoppedUp("ChallengeCatWindow"));
    // Checks that gold flies at all, not how many icons the 50 gold makes.
    EXPECT_GT(MostFlying("GoldIcon", 1.0), 0);
}

TEST_F(ChallengeChestRoad, AnUnsuccessfulOpeningShowsNothing) {
    ReplyOpened(false);
    OpenChallengeWindow();
    ASSERT_TRUE(world.Press("CatWindowsCanvas/ChallengeCatWindow/Box1/ChallengeButton"));
    // Its reply read, so that the look below sees what it did.
    ASSERT_TRUE(world.WaitFor([&] {
        // Both halves are needed: the channel is idle before the request goes out as well as after
        // its reply, so the idle check means something once the request has been seen.
        return world.gameServer.ChannelsOf("OpenChest").size() == 1 &&
               !world.GameClient()->IsChannelBusy(ChallengeBoxComponent::RequestChannel);
    }));
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_FALSE(world.HappensSoon([&] { return ChestShown(); }));
    EXPECT_EQ(tweens, 0);
    EXPECT_EQ(Flying("GoldIcon"), 0);
}

// Unlike a reply with IsSuccess false, which passes silently, a refusal is an error answer and
// must reach the player as a dialog, with the chest window staying closed.
TEST_F(ChallengeChestRoad, ARefusalOpensTheErrorDialog) {
    auto dialogs = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    world.gameServer.Refuse<P::OpenChest>("LevelNotFound");
    OpenChallengeWindow();
    ASSERT_TRUE(world.Press("CatWindowsCanvas/ChallengeCatWindow/Box1/ChallengeButton"));
    ASSERT_TRUE(world.WaitFor([&] { return !dialogs->Shown.empty(); }));
    EXPECT_FALSE(ChestShown());
}

}  // namespace
