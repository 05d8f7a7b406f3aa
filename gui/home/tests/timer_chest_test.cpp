// The timer chest widget on the world's ManualClock: the waiting time of the
// sample's configuration counting down on the server's clock, the chest
// turning ready without any push, and a tap before that sending nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/testing/LoggedInWorld.h"
#include "gui/home/Gui_Chest_TimerBehavior.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"
#include "texts/ClientText.h"

namespace {

using namespace Varnik::Model;
using Tessil::String;
using Tessil::TimeSpan;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::WorldOptions;
using VarnikScripts::GuiComponent::Gui_Chest_TimerBehavior;

// With frames not moving the clock, the time on display changes only where a test advances it, so
// exact texts such as 4:00:00 can be compared however many frames are stepped.
WorldOptions StillClock() {
    WorldOptions o;
    o.ClockFollowsFrames = false;
    return o;
}

class TimerChest : public ::testing::Test {
protected:
    void SetUp() override {
        savedGame = TazenGameConfig::Default();
        world.LogIn();
        // A fatal assertion inside a called function ends only that function, so SetUp has to look
        // for one itself before it goes on to use the world.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(TazenGameConfig::Default()->TimerChestHours, 4) << "the sample's waiting time";
        // The object's name is the first part of the path the tap goes through,
        // Canvas/ChestWidgets/TimerChest/ChestBtn.
        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        layout = world.engine->Templates().Instantiate("home/ChestWidgets", canvas.get());
        ASSERT_NE(layout, nullptr);
        timer = layout->Find("TimerChest")->GetComponent<Gui_Chest_TimerBehavior>();
        ASSERT_TRUE(timer);
        world.Step(2);
        dialogs = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    }
    void TearDown() override { TazenGameConfig::Default(savedGame); }
    // The start is taken from the server's clock, the one the widget counts on, so no time has
    // passed yet when the state is displayed.
    std::shared_ptr<ChestState> StartedNow() const {
        auto state = std::make_shared<ChestState>();
        state->StartTime = world.Cache()->ServerTime()->ServerNow();
        return state;
    }
    std::string Text() const { return layout->Find("TimerChest/SliderObj/Text")->GetComponent<Platform::Text>()->Content; }
    float Fill() const { return layout->Find("TimerChest/SliderObj/Fill")->GetComponent<Platform::Image>()->FillAmount(); }

    // Declared first and so destroyed last: the handles below, which refer to objects made in this
    // world, are released before it goes.
    LoggedInWorld world{StillClock()};
    std::shared_ptr<TazenGameConfig> savedGame;
    std::shared_ptr<Platform::SceneObject> canvas, layout;
    std::shared_ptr<Gui_Chest_TimerBehavior> timer;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<Varnik::ClientModel::OkDialogVo>> dialogs;
};

TEST_F(TimerChest, CountsDownOnTheServerClockAndTurnsReadyWithOneSpin) {
    timer->PerformDisplay(StartedNow());
    world.Step();
    EXPECT_EQ(Text(), "4:00:00");
    // The bar shows the share of the wait that has passed, not what is left, so it starts empty
    // while the text starts full.
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(timer->Glowing());
    EXPECT_FALSE(layout->Find("TimerChest/Glow")->ActiveSelf());

    // A tap while waiting: the refusal, nothing sent.
    ASSERT_TRUE(world.Press("Canvas/ChestWidgets/TimerChest/ChestBtn"));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0]->Message, String(Varnik::Data::ClientText::OpenTimeChestError()));
    EXPECT_FALSE(world.HappensSoon([&] { return !world.gameServer.ChannelsOf("OpenChest").empty(); }));

    world.clock->Advance(TimeSpan::FromHours(1));
    world.Step();
    EXPECT_EQ(Text(), "3:00:00");
    // One hour of four has passed: 1 / 4 = 0.25, with three hours left in the text.
    EXPECT_NEAR(Fill(), 0.25f, 1e-4);

    // Ready at four hours, redrawn by the frames alone.
    world.clock->Advance(TimeSpan::FromHours(3));
    world.Step();
    EXPECT_EQ(Text(), "00:00:00");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_TRUE(timer->Glowing());
    EXPECT_TRUE(layout->Find("TimerChest/CanOpenButton")->ActiveSelf());
    EXPECT_FALSE(layout->Find("TimerChest/SliderObj")->ActiveSelf());
    // Counted once the chest is ready, so the spin is already included and a second one started by
    // a later redraw would raise the number.
    const int tweens = world.engine->Tweens().ActiveCount();
    auto glow = layout->Find("TimerChest/Glow");
    world.Step(25);  // half a second of frames: the one spin goes on, none is added
    EXPECT_EQ(world.engine->Tweens().ActiveCount(), tweens);
    // 45 degrees in half a second is a quarter turn a second; the margin of 3 allows for a frame
    // more or less.
    EXPECT_NEAR(glow->LocalEulerAngles().z, 45.0f, 3.0f);
}

TEST_F(TimerChest, AWaitBeyondADayKeepsItsHours) {
    // Thirty hours are one day and six hours, so a text built from the hours part alone would read
    // 6:00:00; the total hours must be shown.
    TazenGameConfig::Default()->TimerChestHours = 30;
    timer->PerformDisplay(StartedNow());
    world.Step();
    EXPECT_EQ(Text(), "30:00:00");
}

TEST_F(TimerChest, NoWaitingTimeConfiguredIsReadyAtOnce) {
    // A wait of zero hours gives the passed share nothing to divide by; the bar must still come
    // out full and the chest ready.
    TazenGameConfig::Default()->TimerChestHours = 0;
    timer->PerformDisplay(StartedNow());
    world.Step();
    EXPECT_EQ(Text(), "00:00:00");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_TRUE(timer->Glowing());
}

}  // namespace
