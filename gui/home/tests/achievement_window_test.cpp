// The ring cat's window: the timer chest counting down on the server's clock
// (a wrong device clock cannot make it ready early), and one daily task row
// per slot, each claimed once through the kit's game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui/home/AchievementWindowComponent.h"
#include "gui/home/tests/CatWorld.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/battle/DailyTask.h"
#include "model/definitions/RewardInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "protocol/DailyTaskMessages.h"

namespace {

using namespace CatTest;
using Varnik::Client::Rexes;
using Varnik::ClientModel::AchievementVo;
namespace P = Varnik::Protocol;

// Rows are built when the window opens, so a test adds its slots first and calls Open afterwards.
// The row helpers take the slot's position in the player's list, and the parts they name must
// exist in the row's layout.
class Achievements : public CatWorld {
protected:
    void SetUp() override {
        CatWorld::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        window = windows->Find("AchievementWindow")->GetComponent<AchievementWindowComponent>();
        ASSERT_TRUE(window);
        // Every sound key is recorded in order, so a test can count how often one was asked for.
        world.keep.push_back(Rexes::PlaySound().AddActionListener([this](String key) { sounds.push_back(key.str()); }));
    }
    // Appends to the cache's own record; the position a slot gets here is its row number and the
    // index a claim sends.
    void AddSlot(const char* task, int32_t value, bool claimed) {
        auto slot = std::make_shared<DailyTaskSlotItem>();
        slot->DailyTask = String(task);
        slot->Value = value;
        slot->IsClaimed = claimed;
        world.Cache()->Data()->DailyTaskSlots.push_back(slot);
    }
    void Open() {
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<AchievementVo>(AchievementVo::Empty());
        // Half a second of frames lets the opening play before the recorded sounds are dropped, so
        // later counts start from zero.
        world.RunFor(0.5);
        // The window's own opening sound.
        sounds.clear();
    }
    // The pointer is good only until the next Open, which replaces the rows; fetch it again after
    // opening.
    Platform::SceneObject* Row(int i) const { return window->Rows().at(i)->Owner(); }
    std::string RowText(int i, const std::string& part) const {
        return Row(i)->Find(part)->GetComponent<Platform::Text>()->Content;
    }
    float Alpha(int i, const std::string& part) const {
        return Row(i)->Find(part)->GetComponent<Platform::Image>()->GraphicColor.a;
    }
    int32_t Sprite(int i, const std::string& part) const {
        return Row(i)->Find(part)->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite;
    }
    std::string Path(int i) const { return PathOf(*Row(i)) + "/Bg"; }
    static std::string PathOf(const Platform::SceneObject& o) { return Varnik::App::Testing::PathOf(o); }

    std::shared_ptr<AchievementWindowComponent> window;
    std::vector<std::string> sounds;
};

TEST_F(Achievements, RowsShowEachSlotsTaskProgressAndReward) {
    AddSlot("DailyTask.OpenHotpot", 3, false);   // done: 3 of 3, 100 gold
    AddSlot("DailyTask.LevelUpCard", 1, true);   // claimed
    AddSlot("DailyTask.ClearLevel", 7, false);   // past its 5
    AddSlot("DailyTask.Missing", 2, false);      // no definition
    AddSlot("DailyTask.Challenge", 1, false);    // running: 1 of 2
    Open();
    ASSERT_EQ(window->Rows().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Rows are 65 apart going down: row 0 stands at 92.05 and row 4 at 92.05 - 260 = -167.95.
        EXPECT_FLOAT_EQ(Row(i)->LocalPosition().y, 92.05f - 65.0f * static_cast<float>(i)) << i;
        EXPECT_EQ(window->Rows()[i]->BoxIndex, i);
    }
    EXPECT_EQ(RowText(0, "Name"), "开启火锅");
    EXPECT_EQ(RowText(0, "WorkDigi/Count"), "3/3");
    EXPECT_EQ(Row(0)->Find("RewardValue")->GetComponent<Tessil::LudraDez::DigiImageGroup>()->text().str(), "100");
    // Sprite 1 is the background of a row that has reached its goal, sprite 0 that of one still
    // running, as row 4 shows below.
    EXPECT_EQ(Sprite(0, "Bg"), 1);
    // The currency's enum value is used directly as the sprite index, so the icon's sprites must
    // keep the enum's order.
    EXPECT_EQ(Sprite(0, "Icon"), static_cast<int32_t>(CurrencyTypes::Gold));
    EXPECT_EQ(window->Rows()[0]->CurrencyTypes, CurrencyTypes::Gold);
    EXPECT_FLOAT_EQ(window->Rows()[0]->Rate, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(0, "Bg"), 1.0f);
    // Claimed: an empty bar without its percent text, background and icon half transparent.
    EXPECT_TRUE(window->Rows()[1]->IsClaim);
    // The claimed flag wins over progress: the slot's value is 1, yet the rate is 0.
    EXPECT_FLOAT_EQ(window->Rows()[1]->Rate, 0.0f);
    EXPECT_FALSE(Row(1)->Find("WorkDigi/Percent")->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(1, "Bg"), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(1, "Icon"), 0.5f);
    EXPECT_FLOAT_EQ(Row(1)->Find("WorkDigi/Fill")->GetComponent<Platform::Image>()->FillAmount(), 0.0f);
    // A rate above 1 goes to the bar as it is.
    EXPECT_FLOAT_EQ(window->Rows()[2]->Rate, 1.4f);
    // 7 of 5 gives 1.4, and a row past its goal has the same background as one exactly at it.
    EXPECT_EQ(Sprite(2, "Bg"), 1);
    // No definition: no text, no reward, never claimable.
    EXPECT_EQ(RowText(3, "Name"), "");
    EXPECT_EQ(RowText(3, "WorkDigi/Count"), "");
    // The slot's value of 2 has no goal to be measured against, so the rate falls back to 0.
    EXPECT_FLOAT_EQ(window->Rows()[3]->Rate, 0.0f);
    // 1 of 2 gives 0.5: the row is unfinished, and its percent text stays visible.
    EXPECT_EQ(Sprite(4, "Bg"), 0);
    EXPECT_FLOAT_EQ(window->Rows()[4]->Rate, 0.5f);
    EXPECT_TRUE(Row(4)->Find("WorkDigi/Percent")->ActiveSelf());
}

TEST_F(Achievements, ADoneRowClaimsOnceAndRowsAreRebuiltOnlyOnOpening) {
    // The rows' indexes the server took claims of.
    const auto claimed = [&] {
        std::vector<int32_t> indexes;
        for (const auto& r : world.gameServer.Taken<P::ClaimDailyTaskReward>()) indexes.push_back(r.Index);
        return indexes;
    };
    world.gameServer.Reply<P::ClaimDailyTaskReward, P::ClaimDailyTaskRewardResult>(
        [](const P::ClaimDailyTaskReward&) {
            auto result = std::make_shared<P::ClaimDailyTaskRewardResult>();
            result->Rewards = std::make_shared<RewardInfo>();
            result->Rewards->Gold = 100;
            return result;
        });
    // The claimable slot stands at index 1, so a claim that wrongly sent 0 would be noticed.
    AddSlot("DailyTask.Challenge", 1, false);
    AddSlot("DailyTask.OpenHotpot", 3, false);
    // A value of 9 does not help: without a definition the row has no goal to reach.
    AddSlot("DailyTask.Missing", 9, false);
    Open();
    // Running and definition-less rows send nothing.
    ASSERT_TRUE(world.Press(Path(0)));
    ASSERT_TRUE(world.Press(Path(2)));
    // One wait covers both presses, giving a late message time to arrive before its absence is
    // accepted.
    EXPECT_FALSE(world.HappensSoon([&] { return !claimed().empty(); }));

    ASSERT_TRUE(world.Press(Path(1)));
    // The server takes the claim before its answer reaches the row, so the wait needs both the
    // claim and the faded background.
    ASSERT_TRUE(world.WaitFor([&] { return !claimed().empty() && Alpha(1, "Bg") < 1.0f; }));
    EXPECT_EQ(claimed(), std::vector<int32_t>{1});
    // This 1 is the channel, not the row index above; the single entry also shows that the claim
    // went out once.
    EXPECT_EQ(world.gameServer.ChannelsOf("ClaimDailyTaskReward"), std::vector<int32_t>{1});
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_ItemRewardSmall"), 1);
    EXPECT_FLOAT_EQ(Alpha(1, "Bg"), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(1, "Icon"), 0.5f);
    EXPECT_FLOAT_EQ(window->Rows()[1]->Rate, 0.0f);
    EXPECT_GT(MostFlying("GoldIcon", 0.5), 0);
    // A second press sends nothing.
    ASSERT_TRUE(world.Press(Path(1)));
    // The first claim stays in the server's record, so only a count above 1 would mean a second
    // message.
    EXPECT_FALSE(world.HappensSoon([&] { return claimed().size() > 1; }));

    // The record changes, the open window stays; opening again rebuilds.
    world.Cache()->Data()->DailyTaskSlots.pop_back();
    // The record now holds two slots while the window still shows three rows, because a change of
    // data alone does not rebuild them.
    EXPECT_EQ(window->Rows().size(), 3u);
    Open();
    EXPECT_EQ(window->Rows().size(), 2u);
    // The parent's child count shows that the old row objects have left the scene, not just the
    // Rows list.
    EXPECT_EQ(windows->Find("AchievementWindow/DayWorkBoxParent")->ChildCount(), 2);
}

TEST_F(Achievements, ARefusedClaimKeepsTheRowClaimable) {
    auto errors = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    world.gameServer.Refuse<P::ClaimDailyTaskReward>("LevelNotFound");
    AddSlot("DailyTask.OpenHotpot", 3, false);
    Open();
    ASSERT_TRUE(world.Press(Path(0)));
    ASSERT_TRUE(world.WaitFor([&] { return !errors->Shown.empty(); }));
    // A row turns claimed only on a successful answer; after a refusal the rate is still 3 of 3,
    // so the player can try again.
    EXPECT_FLOAT_EQ(window->Rows()[0]->Rate, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(0, "Bg"), 1.0f);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI_ItemRewardSmall"), 0);
}

TEST_F(Achievements, TimerChestCountsOnTheServersClockNotTheDevices) {
    auto details = world.KeepRecords<Varnik::ClientModel::ChestDetailVo>();
    Open();
    // The device's clock an hour behind; the chest started 3.5 h ago on the server's.
    const auto& server = world.Cache()->ServerTime();
    // The server's time is now one hour ahead of the device's clock.
    server->UpdateServerNow(world.clock->UtcNow() + TimeSpan::FromHours(1));
    // 210 of the chest's 240 minutes have passed on the server's clock, which leaves 0:30:00.
    // Counted on the device's clock it would be 150 minutes, leaving 1:30:00.
    world.Cache()->Data()->TimerChest->StartTime = server->ServerNow() - TimeSpan::FromMinutes(210);
    // The window recomputes the countdown on this event, so it is raised by hand after the times
    // change.
    Rexes::SecondAction().Invoke();
    auto bar = windows->Find("AchievementWindow/TimerChestProgress/Count")->GetComponent<Platform::Text>();
    auto sprite = windows->Find("AchievementWindow/TimesChestButton")->GetComponent<Tessil::LudraDez::IndexedImage>();
    auto mark = windows->Find("AchievementWindow/TimesChestOkIcon");
    EXPECT_EQ(bar->Content, "0:30:00");
    EXPECT_EQ(sprite->currentSprite, 0);
    EXPECT_FALSE(mark->ActiveSelf());
    // 210 / 240 = 0.875.
    EXPECT_FLOAT_EQ(window->TimerFill(), 0.875f);
    // Pressed while counting down: the reward range, nothing sent.
    ASSERT_TRUE(world.Press("CatWindowsCanvas/AchievementWindow/TimesChestButton"));
    ASSERT_EQ(details->Shown.size(), 1u);
    EXPECT_EQ(details->Shown[0]->ChestType, ChestTypes::Timer);
    EXPECT_FALSE(world.HappensSoon([&] { return !world.gameServer.ChannelsOf("OpenChest").empty(); }));

    // Ready when the server's clock reaches four hours; the mark glints from its scale.
    world.clock->Advance(TimeSpan::FromMinutes(30));
    Rexes::SecondAction().Invoke();
    EXPECT_EQ(bar->Content, "");
    EXPECT_EQ(sprite->currentSprite, 1);
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_FLOAT_EQ(window->TimerFill(), 1.0f);
    world.RunFor(0.2);
    EXPECT_GT(mark->LocalScale().x, 1.0f);
    // The next second event puts the mark back to its normal scale, so repeated glints do not make
    // it grow.
    Rexes::SecondAction().Invoke();
    EXPECT_EQ(mark->LocalScale(), Platform::Vector3(1, 1, 1));
}

TEST_F(Achievements, AReadyTimerChestOpensOnChannelOne) {
    world.gameServer.Reply<P::OpenChest, P::OpenChestResult>([](const P::OpenChest& request) {
        auto result = std::make_shared<P::OpenChestResult>();
        // A request for another chest type, or one that pays with diamonds, gets an unsuccessful
        // result.
        result->IsSuccess = request.ChestType == ChestTypes::Timer && !request.ConsumeDiamond;
        result->Rewards = std::make_shared<RewardInfo>();
        result->Rewards->Gold = 30;
        return result;
    });
    auto chests = world.KeepRecords<Varnik::ClientModel::ChestGetVo>();
    // Five hours is past the four the chest needs, so it is ready from the start.
    world.Cache()->Data()->TimerChest->StartTime = world.Cache()->ServerTime()->ServerNow() - TimeSpan::FromHours(5);
    Open();
    // The event brings the button up to date with the ready chest before it is pressed.
    Rexes::SecondAction().Invoke();
    ASSERT_TRUE(world.Press("CatWindowsCanvas/AchievementWindow/TimesChestButton"));
    ASSERT_TRUE(world.WaitFor([&] { return !chests->Shown.empty(); }));
    EXPECT_EQ(world.gameServer.ChannelsOf("OpenChest"), std::vector<int32_t>{1});
    EXPECT_EQ(chests->Shown[0]->Quality, ChestQuality::Quality1);
    EXPECT_EQ(chests->Shown[0]->Reward->Gold, 30);
}

// The player starts without daily task slots, which is also why the first AddSlot in the other
// tests gets index 0.
TEST_F(Achievements, NoDailyTaskSlotsLeaveTheListEmpty) {
    Open();
    EXPECT_TRUE(window->Rows().empty());
    EXPECT_EQ(windows->Find("AchievementWindow/DayWorkBoxParent")->ChildCount(), 0);
}

}  // namespace
