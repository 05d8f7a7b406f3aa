// The four cats on the server's clock: the gold cat's store, the protection
// cool-down, the challenge stars, the ring cat's claim icons, and a cat shown
// only while its system is open and it stands inside the visible band.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/home/tests/CatWorld.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/battle/DailyTask.h"
#include "protocol/ChestMessages.h"
#include "texts/ClientText.h"

namespace {

using namespace CatTest;
using Varnik::Client::Rexes;

class CatItems : public CatWorld {};

TEST_F(CatItems, GoldCatShowsItsStoreAndRewritesOnlyWhenSomethingIsGathered) {
    // Two hours at 60 an hour of a store of eight hours.
    EXPECT_EQ(Digits("GoldCat/GoldText"), "120/480");
    auto button = cats->Find("GoldCat/ChestBtn")->GetComponent<Platform::Button>();
    EXPECT_TRUE(button->Interactable);
    Pass(TimeSpan::FromHours(1));
    EXPECT_EQ(Digits("GoldCat/GoldText"), "180/480");
    // Capped at the store.
    Pass(TimeSpan::FromHours(20));
    EXPECT_EQ(Digits("GoldCat/GoldText"), "480/480");

    // Just collected: nothing stored, the button off; the refresh leaves the text.
    world.Cache()->Data()->GoldCat = world.Cache()->ServerTime()->ServerNow();
    Show();
    EXPECT_EQ(Digits("GoldCat/GoldText"), "0/480");
    EXPECT_FALSE(button->Interactable);
    auto digits = cats->Find("GoldCat/GoldText")->GetComponent<Tessil::LudraDez::DigiImageGroup>();
    digits->UpdateText(String("marked"));
    Pass(TimeSpan::FromSeconds(30));
    EXPECT_EQ(Digits("GoldCat/GoldText"), "marked");
    EXPECT_FALSE(button->Interactable);
}

TEST_F(CatItems, ProtectionCatCountsDownThenShowsTheHoursAndTheLevelAfterARedraw) {
    auto item = cats->Find("ProtectionCat")->GetComponent<Gui_Item_CatProtectBehavior>();
    EXPECT_EQ(Text("ProtectionCat/Msg"), "2:00:00");
    Pass(TimeSpan::FromSeconds(1));
    EXPECT_EQ(Text("ProtectionCat/Msg"), "1:59:59");
    Pass(TimeSpan::FromHours(2));
    EXPECT_TRUE(item->CanProtect());
    const std::string hours = Varnik::Data::ClientText::GetType_HourFormat(2);
    EXPECT_EQ(Text("ProtectionCat/Msg"), hours);
    // A redraw while available shows the protection level until the next tick.
    Show();
    EXPECT_EQ(Text("ProtectionCat/Msg"), "3");
    EXPECT_FALSE(item->CanProtect());
    world.RunFor(1.05);
    EXPECT_EQ(Text("ProtectionCat/Msg"), hours);
}

TEST_F(CatItems, ChallengeCatShowsStarsOverTheStepsNeedAndTheLimitOnceAllAreTaken) {
    auto item = cats->Find("ChallengeCat")->GetComponent<Gui_Item_CatChallengeBehavior>();
    auto& chest = *world.Cache()->Data()->ChallengeChest;
    struct Case {
        int32_t value, times;
        std::string text;
        float fill;
    } cases[] = {{4, 0, "4/10", 0.4f}, {15, 0, "10/10", 1.0f}, {0, 0, "0/10", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        chest.Value = c.value;
        chest.Times = c.times;
        item->PerformDisplay(world.Cache()->Data()->ChallengeChest);
        EXPECT_EQ(Text("ChallengeCat/Progress/Count"), c.text);
        EXPECT_FLOAT_EQ(item->Fill(), c.fill);
        EXPECT_TRUE(cats->Find("ChallengeCat/Star")->ActiveSelf());
        EXPECT_TRUE(cats->Find("ChallengeCat/Progress")->ActiveSelf());
    }
    // Every step taken, or the next one above the character level: the limit
    // text alone, and the button still opens the window.
    for (int32_t times : {1, 2, 7}) {
        SCOPED_TRACE(times);
        chest.Times = times;
        item->PerformDisplay(world.Cache()->Data()->ChallengeChest);
        EXPECT_EQ(Text("ChallengeCat/Progress/Count"), Varnik::Data::ClientText::OpenChallengeChestLimit());
        EXPECT_FALSE(cats->Find("ChallengeCat/Star")->ActiveSelf());
        EXPECT_FALSE(cats->Find("ChallengeCat/Progress")->ActiveSelf());
    }
    ASSERT_TRUE(world.Press("Canvas/CatGroup/ChallengeCat/ChallengeBtn"));
    EXPECT_TRUE(PoppedUp("ChallengeCatWindow"));
}

TEST_F(CatItems, ChallengeCatFollowsOnlyTheChallengeChestsPushes) {
    auto state = std::make_shared<ChestState>();
    state->Value = 7;
    world.Cache()->UpdateChestState(ChestTypes::Timer, state);
    EXPECT_EQ(Text("ChallengeCat/Progress/Count"), "4/10");
    world.Cache()->UpdateChestState(ChestTypes::Challenge, state);
    EXPECT_EQ(Text("ChallengeCat/Progress/Count"), "7/10");
}

TEST_F(CatItems, ACatIsShownOnlyWhileOpenAndStrictlyInsideTheBand) {
    auto gold = cats->Find("GoldCat");
    struct Case {
        float y;
        bool shown;
    } cases[] = {{0, true}, {9.49f, true}, {-9.49f, true}, {9.5f, false}, {-9.5f, false}, {20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        gold->SetPosition(Platform::Vector3(0, c.y, 0));
        world.Step();
        EXPECT_EQ(gold->ActiveSelf(), c.shown);
    }
}

class ClosedGoldCat : public CatWorld {
protected:
    ClosedGoldCat() { player->OpenedGameSystem = {GameSystemEnum::RingCat}; }
};

TEST_F(ClosedGoldCat, IsHiddenUntilTheServerOpensItsSystem) {
    auto gold = cats->Find("GoldCat");
    EXPECT_FALSE(group->IsGoldCatOpen());
    EXPECT_TRUE(group->IsRingCatOpen());
    // Told to show it all the same.
    Show();
    world.Step();
    EXPECT_FALSE(gold->ActiveSelf());
    EXPECT_FALSE(cats->Find("ProtectionCat")->ActiveSelf());
    EXPECT_TRUE(cats->Find("RingCat")->ActiveSelf());

    // The push that opens it redraws the group; the cat shows from the next frame.
    world.Cache()->AddOpenedGameSystem(GameSystemEnum::GoldCat);
    EXPECT_TRUE(group->IsGoldCatOpen());
    world.Step();
    EXPECT_TRUE(gold->ActiveSelf());
    EXPECT_EQ(Digits("GoldCat/GoldText"), "120/480");
}

TEST_F(CatItems, RingCatMarksWhatCanBeClaimedOnTheServersClock) {
    auto& data = *world.Cache()->Data();
    struct Slot {
        int32_t value;
        bool claimed;
    } slots[] = {{3, false}, {3, true}, {1, false}};
    data.DailyTaskSlots.clear();
    for (const auto& s : slots) {
        auto slot = std::make_shared<DailyTaskSlotItem>();
        slot->DailyTask = String("DailyTask.OpenHotpot");
        slot->Value = s.value;
        slot->IsClaimed = s.claimed;
        data.DailyTaskSlots.push_back(slot);
    }
    auto box = cats->Find("RingCat/IconBox");
    // Child 1 is not the ring cat's: it stays as it is.
    box->GetChild(1)->SetActive(true);
    // The device's clock an hour behind the server's; the chest started 3.5 h ago on the server.
    const auto& server = world.Cache()->ServerTime();
    server->UpdateServerNow(world.clock->UtcNow() + TimeSpan::FromHours(1));
    data.TimerChest->StartTime = server->ServerNow() - TimeSpan::FromMinutes(210);
    Rexes::SecondAction().Invoke();
    EXPECT_FALSE(box->GetChild(0)->ActiveSelf());
    EXPECT_TRUE(box->GetChild(1)->ActiveSelf());
    EXPECT_TRUE(box->GetChild(2)->ActiveSelf());
    EXPECT_FALSE(box->GetChild(3)->ActiveSelf());
    EXPECT_FALSE(box->GetChild(4)->ActiveSelf());
    EXPECT_FALSE(box->GetChild(5)->ActiveSelf());

    // Ready when the server's clock reaches four hours (the device's shows 3).
    world.clock->Advance(TimeSpan::FromMinutes(30));
    Rexes::SecondAction().Invoke();
    EXPECT_TRUE(box->GetChild(0)->ActiveSelf());
    // The pulse restarts each second from the reset scale.
    EXPECT_EQ(box->LocalScale(), Platform::Vector3(1, 1, 1));
    world.RunFor(0.4);
    EXPECT_GT(box->LocalScale().x, 1.0f);
    Rexes::SecondAction().Invoke();
    EXPECT_EQ(box->LocalScale(), Platform::Vector3(1, 1, 1));
}

TEST_F(CatItems, TheCatsButtonsOpenTheirWindows) {
    ASSERT_TRUE(world.Press("Canvas/CatGroup/RingCat/ChestBtn"));
    EXPECT_TRUE(PoppedUp("AchievementWindow"));
    windows->Find("AchievementWindow")->GetComponent<Varnik::Views::PopUpWindowComponent>()->Close();
    world.RunFor(0.5);
    EXPECT_FALSE(PoppedUp("AchievementWindow"));
    ASSERT_TRUE(world.Press("Canvas/CatGroup/ProtectionCat/ProtectBtn"));
    EXPECT_TRUE(PoppedUp("ProtectCatWindow"));
}

}  // namespace
