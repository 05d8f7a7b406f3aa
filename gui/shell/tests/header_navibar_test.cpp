// The main UI's header and navigation bar, their templates made under a
// canvas in the logged-in world: the gold bar and the diamonds, the settings
// button, the per-second vitality recovery check and its request on channel
// 2, the selection icon's slide and drag clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "framework/core/base/Clock.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "framework/net/NetworkClient.h"
#include "gui/shell/Gui_HeaderBehavior.h"
#include "gui/shell/Gui_HeaderMediator.h"
#include "gui/shell/Gui_NaviBarBehavior.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "platform/engine/Widgets.h"
#include "protocol/VitalityMessages.h"
#include "registry/Rexes.h"

namespace {

using Tessil::DateTime;
using Tessil::TimeSpan;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::Protocol::VitalityRecover;
using Varnik::Protocol::VitalityRecoverResult;
using namespace VarnikScripts::GuiComponent;

TimeSpan Sec(double s) { return TimeSpan::FromSeconds(s); }

// Tests the rule as a plain static function, without a world. Below the maximum and with a
// positive period, progress is (period - rest) / period: 90 s left of 150 gives 60 / 150 = 0.4. A
// request needs both a negative rest and a vitality below the maximum.
TEST(HeaderVitalityRule, ProgressAndRequestFromPeriodRestAndVitality) {
    struct Case {
        const char* name;
        // Both are in seconds. The rest is the time until the step is due, so it is 0 at the due
        // moment and negative once the step is overdue.
        double period, rest;
        int32_t vitality, max;
        float progress;
        bool request;
    } cases[] = {
        {"at the maximum, long overdue", 150, -100000, 30, 30, 1.0f, false},
        {"above the maximum", 150, -10, 31, 30, 1.0f, false},
        {"a step due exactly now", 150, 0, 10, 30, 1.0f, false},
        {"a second overdue: not clamped", 150, -1, 10, 30, 1.0f + 1.0f / 150, true},
        {"60 s into a 150 s step", 150, 90, 10, 30, 0.4f, false},
        {"a step just begun", 150, 150, 10, 30, 0.0f, false},
        // A period of 0 or less would divide by zero: the step counts as complete.
        {"a period of 0", 0, -1, 10, 30, 1.0f, true},
        {"a negative period", -5, 3, 10, 30, 1.0f, false},
        {"a maximum of 0 is full", 150, -1, 0, 0, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The request does not depend on the period being valid: with a period of 0, a rest of -1
        // still asks, while the negative period with a rest of 3 does not.
        const VitalityCheck check = Gui_HeaderMediator::Check(Sec(c.period), Sec(c.rest), c.vitality, c.max);
        EXPECT_NEAR(check.Progress, c.progress, 1e-6);
        EXPECT_EQ(check.SendRequest, c.request);
    }
}

// Fixture with a logged-in world, small known configurations and a clock that a test moves by
// hand. A test makes the header or the bar, changes the player's record and then calls Second() to
// run one check. The listeners added in SetUp collect the redraws and the progress values.
class MainUIStrips : public ::testing::Test {
protected:
    static Varnik::App::Testing::WorldOptions Options() {
        Varnik::App::Testing::WorldOptions o;
        o.ClockFollowsFrames = false;  // the seconds are moved by hand
        return o;
    }
    void SetUp() override {
        world.LogIn();
        // A fatal failure inside LogIn() returns from LogIn() alone. This check passes it on, so
        // that SetUp stops here and the test body is skipped.
        ASSERT_FALSE(HasFatalFailure());
        // Both pointers are taken before anything is replaced. The changes below are made on
        // copies, so the saved objects stay as they were.
        savedPlayer = Varnik::Model::PlayerConfig::Default();
        savedGame = Varnik::Model::TazenGameConfig::Default();
        // One character level: vitality up to 30, gold up to 2000; a 300 s
        // recovery at a time-speed factor of 2.
        auto player = std::make_shared<Varnik::Model::PlayerConfig>(*Varnik::Model::PlayerConfig::Default());
        auto level = std::make_shared<Varnik::Model::CharacterLevelConfig>();
        level->VitalityMax = 30;
        level->GoldStorageMax = 2000;
        // The list is replaced, not extended, so level 1 finds this entry and its limits.
        player->CharacterLevelConfigs = {level};
        player->VitalityRecoverTime = 300;
        Varnik::Model::PlayerConfig::Default(player);
        auto game = Varnik::Model::TazenGameConfig::Default();
        auto config = game ? std::make_shared<Varnik::Model::TazenGameConfig>(*game)
                           : std::make_shared<Varnik::Model::TazenGameConfig>();
        // The factor divides the recovery time: 300 s / 2 gives the 150 s step that the tests
        // calculate with.
        config->DebugTimeScale = 2.0f;
        Varnik::Model::TazenGameConfig::Default(config);

        auto data = Data();
        ASSERT_TRUE(data);
        data->CharacterLevel = 1;
        data->Gold = 500;
        data->Diamond = 37;
        data->Vitality = 10;
        // A step that has just begun: nothing is due until a test moves this time back.
        data->LastVitalityRecoverTime = Now();

        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        // These listeners exist before any header does, so they also hear what happens while one
        // is made. Tests reset the counter or the list just before the part they measure.
        keep.push_back(Rexes::UpdateVitality().AddActionListener([this] { ++vitalityRedraws; }));
        keep.push_back(Rexes::UpdateVitalityRecoverProgress().AddActionListener([this](float p) { progress.push_back(p); }));
    }
    void TearDown() override {
        // The listeners capture this fixture and the events are reached through static accessors,
        // so they are disposed before the fixture goes away.
        for (auto& k : keep) k->Dispose();
        // The configurations are the process's: the next test gets the ones before.
        Varnik::Model::PlayerConfig::Default(savedPlayer);
        Varnik::Model::TazenGameConfig::Default(savedGame);
    }

    std::shared_ptr<Varnik::Model::GameData> Data() const {
        auto cache = world.Cache();
        return cache ? cache->Data() : nullptr;
    }
    // The header's times are compared with the server's time, which moves along with the world's
    // clock when Second() advances it.
    DateTime Now() const { return world.Cache()->ServerTime()->ServerNow(); }

    std::shared_ptr<Gui_HeaderBehavior> MakeHeader() {
        auto root = world.engine->Templates().Instantiate("MainUI/Header", canvas.get());
        // Two frames let the new objects start before the component is handed out. The result is
        // null when the template could not be made, which is why the tests assert on it first.
        world.Step(2);
        return root ? root->GetComponent<Gui_HeaderBehavior>() : nullptr;
    }
    std::shared_ptr<Gui_NaviBarBehavior> MakeBar() {
        auto root = world.engine->Templates().Instantiate("MainUI/NaviBar", canvas.get());
        world.Step(2);
        return root ? root->GetComponent<Gui_NaviBarBehavior>() : nullptr;
    }
    // One tick of the controllers' second.
    void Second(double advance = 1) {
        // The clock moves before the tick, so the check already sees the new second. The other way
        // round, a test that prepares 59 s would measure 59 / 150 instead of 60 / 150.
        world.clock->Advance(Sec(advance));
        Rexes::SecondAction().Invoke();
    }
    // The text includes the channel, so a request sent on a different channel would not be
    // counted.
    int Requests() { return world.gameServer.Count("VitalityRecover on channel 2"); }
    bool ChannelBusy() { return world.GameClient()->IsChannelBusy(Gui_HeaderMediator::RecoverChannel); }
    // Lets any request still on its way arrive and its reply be delivered.
    void Settle() {
        world.Step(3);
        // The condition is never true, so the wait cannot end early. Without it, a check for no
        // requests could pass merely because a request had not arrived yet.
        world.HappensSoon([] { return false; });
        world.Step(3);
    }

    // Declared first, so it is built before and destroyed after the members that point into it.
    // Options() is static because it runs while the fixture is still being constructed.
    LoggedInWorld world{Options()};
    std::shared_ptr<Platform::SceneObject> canvas;
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    std::shared_ptr<Varnik::Model::PlayerConfig> savedPlayer;
    std::shared_ptr<Varnik::Model::TazenGameConfig> savedGame;
    int vitalityRedraws = 0;
    std::vector<float> progress;
};

TEST_F(MainUIStrips, TheHeaderShowsGoldAgainstItsMaximumAndTheDiamonds) {
    auto header = MakeHeader();
    ASSERT_TRUE(header);
    // Making the header may already have caused a redraw, so counting starts again for the one
    // record handed over below.
    vitalityRedraws = 0;
    header->Handle(Data());
    auto bar = header->GoldBar.Lock();
    ASSERT_TRUE(bar);
    // 500 gold of a maximum of 2000 fills a quarter of the bar. The text beside it shows the
    // amount, not a percentage.
    EXPECT_FLOAT_EQ(bar->Slider.Lock()->FillAmount(), 0.25f);
    EXPECT_EQ(bar->PercentTxt.Lock()->Content, "500");
    EXPECT_EQ(header->DiamondText.Lock()->text(), Tessil::String("37"));
    EXPECT_EQ(vitalityRedraws, 1);
}

TEST_F(MainUIStrips, TheSettingsButtonHandsTheEmptySettingRecord) {
    // The recorder has to be in place before the press, as it can only show records handed over
    // after it was added.
    auto settings = world.KeepRecords<Varnik::ClientModel::SettingVo>();
    auto header = MakeHeader();
    ASSERT_TRUE(header);
    ASSERT_TRUE(world.Press("SettingBtn"));
    ASSERT_EQ(settings->Shown.size(), 1u);
    EXPECT_EQ(settings->Shown[0], Varnik::ClientModel::SettingVo::Empty());
}

TEST_F(MainUIStrips, ProgressFollowsTheConfiguredPeriodOverTheTimeSpeedFactor) {
    auto header = MakeHeader();
    ASSERT_TRUE(header);
    header->Handle(Data());
    // Set after Handle() so that this value is the one the next check reads. 59 s plus the second
    // of the tick makes 60 of 150, or 0.4. Without the time-speed factor it would be 60 of 300, or
    // 0.2.
    Data()->LastVitalityRecoverTime = Now() - Sec(59);
    progress.clear();
    Second();  // 60 s after the last recovery of a 150 s step
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_NEAR(progress[0], 0.4f, 1e-5);
    Settle();
    EXPECT_EQ(Requests(), 0);
}

TEST_F(MainUIStrips, AtTheMaximumTheStepIsCompleteAndNothingIsAsked) {
    auto header = MakeHeader();
    ASSERT_TRUE(header);
    Data()->Vitality = 30;
    header->Handle(Data());
    // By time alone the progress would be about 667, so the exact 1.0 shows that the full vitality
    // is decided before the time is looked at.
    Data()->LastVitalityRecoverTime = Now() - Sec(100000);
    progress.clear();
    Second();
    Settle();
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    EXPECT_EQ(Requests(), 0);
}

TEST_F(MainUIStrips, AStepDueNowAsksNothingUntilItIsOverdueThenTheReplyMovesTheLastRecovery) {
    const DateTime recovered(2024, 6, 1, 13, 0, 0, 0, Tessil::DateTimeKind::Utc);
    auto reply = std::make_shared<VitalityRecoverResult>();
    reply->Success = true;
    reply->RecoverTime = recovered;
    // The reply is set up before the header exists, so no request can reach the server without an
    // answer being ready.
    world.gameServer.Reply<VitalityRecover, VitalityRecoverResult>(reply);
    auto header = MakeHeader();
    ASSERT_TRUE(header);
    header->Handle(Data());
    // R = 0 at the next second.
    Data()->LastVitalityRecoverTime = Now() + Sec(1) - Sec(150);
    progress.clear();
    vitalityRedraws = 0;
    Second();
    Settle();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FLOAT_EQ(progress[0], 1.0f);
    EXPECT_EQ(Requests(), 0);

    // One more second makes the rest -1: progress is 151 / 150 and the request goes out.
    Second();
    // Waits for the effect of the reply and not just for the request, so the checks below see the
    // finished exchange.
    ASSERT_TRUE(world.WaitFor([&] { return Data()->LastVitalityRecoverTime == recovered; }));
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(world.gameServer.ChannelsOf("VitalityRecover"), std::vector<int32_t>{2});
    // The counter was reset before two ticks, yet there is one redraw: it comes with the
    // successful reply, while a tick on its own reports progress only.
    EXPECT_EQ(vitalityRedraws, 1);
    EXPECT_GT(progress.back(), 1.0f);
    // The header never counts the vitality itself.
    EXPECT_EQ(Data()->Vitality, 10);
}

TEST_F(MainUIStrips, AReplyWithoutSuccessChangesNothingAndTheRequestGoesAgainNextSecond) {
    auto reply = std::make_shared<VitalityRecoverResult>();
    reply->Success = false;
    // A time that differs clearly from the one in the record, so it would show if the failed reply
    // were applied.
    reply->RecoverTime = DateTime(2030, 1, 1, 0, 0, 0, 0, Tessil::DateTimeKind::Utc);
    world.gameServer.Reply<VitalityRecover, VitalityRecoverResult>(reply);
    auto header = MakeHeader();
    ASSERT_TRUE(header);
    header->Handle(Data());
    // Kept in a local because Now() moves on with every tick, and the final comparison needs the
    // exact value.
    const DateTime last = Now() - Sec(200);
    Data()->LastVitalityRecoverTime = last;
    vitalityRedraws = 0;
    Second();
    // The reply read, so that the channel is free for the next second's request.
    ASSERT_TRUE(world.WaitFor([&] { return Requests() == 1 && !ChannelBusy(); }));
    // The channel being free says that the reply was read. The extra frames give its handler the
    // chance to run before the next tick.
    Settle();
    Second();
    ASSERT_TRUE(world.WaitFor([&] { return Requests() == 2 && !ChannelBusy(); }));
    Settle();
    EXPECT_EQ(Data()->LastVitalityRecoverTime, last);
    EXPECT_EQ(vitalityRedraws, 0);
}

TEST_F(MainUIStrips, APeriodOfZeroCountsTheStepCompleteAndIsLoggedOnce) {
    auto player = std::make_shared<Varnik::Model::PlayerConfig>(*Varnik::Model::PlayerConfig::Default());
    // Changes a copy of the fixture's configuration. TearDown restores the one saved before that,
    // so this change is undone as well.
    player->VitalityRecoverTime = 0;
    Varnik::Model::PlayerConfig::Default(player);
    world.gameServer.Silence<VitalityRecover>();
    auto header = MakeHeader();
    ASSERT_TRUE(header);
    header->Handle(Data());
    Data()->LastVitalityRecoverTime = Now() - Sec(10);
    progress.clear();
    Second();
    Second();
    Settle();
    EXPECT_EQ(progress, (std::vector<float>{1.0f, 1.0f}));
    // Two ticks ran into the bad period, and a single error line is expected, so the log does not
    // grow by a line per second.
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Error, "PlayerConfig.VitalityRecoverTime"), 1);
    // The step is overdue and the vitality below the maximum: the request still goes.
    EXPECT_TRUE(world.WaitFor([&] { return Requests() >= 1; }));
}

TEST_F(MainUIStrips, ASecondRequestWhileOneIsPendingFailsAtOnceAndIsLogged) {
    world.gameServer.Silence<VitalityRecover>();
    auto header = MakeHeader();
    ASSERT_TRUE(header);
    header->Handle(Data());
    Data()->LastVitalityRecoverTime = Now() - Sec(200);
    Second();
    // The first request must have arrived before the second tick, or the count of 1 below would
    // not tell which of the two got through.
    ASSERT_TRUE(world.WaitFor([&] { return Requests() == 1; }));
    Second();
    Settle();
    // The server never answers, so the channel stays taken. The second request fails on the
    // client's side and does not reach the server, which is why the count stays at 1.
    EXPECT_EQ(Requests(), 1);
    EXPECT_GE(world.LinesContaining(Platform::LogType::Error, "VitalityRecover"), 1);
}

TEST_F(MainUIStrips, TheCheckStopsWithTheHeader) {
    auto header = MakeHeader();
    ASSERT_TRUE(header);
    world.engine->Destroy(header->OwnerShared());
    // Lets the destruction take effect before the tick. The world and the canvas live on, so a
    // subscription left behind would still add a progress value.
    world.Step(2);
    progress.clear();
    Second();
    EXPECT_TRUE(progress.empty());
}

TEST_F(MainUIStrips, TheDragHoldsTheIconBetweenTheLastAndTheFirstItem) {
    auto bar = MakeBar();
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->NaviBarItems.size(), 3u);
    auto icon = bar->SelectIcon.Lock();
    ASSERT_TRUE(icon);
    // y and z start away from 0 to show how they are treated: a drag keeps the height of 7 and
    // sets the depth of 3 to 0.
    icon->SetLocalPosition(Platform::Vector3(0, 7, 3));
    struct Case {
        float drag, x;
    } cases[] = {{400, 250}, {250, 250}, {100, 100}, {-249, -249}, {-250, -250}, {-600, -250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drag);
        // The argument is a position and not a distance to add: after 250, a drag of 100 puts the
        // icon at 100. Values are held between -250 and 250, so 400 ends at 250 and -600 at -250.
        bar->UpdateDragHori(c.drag);
        EXPECT_FLOAT_EQ(icon->LocalPosition().x, c.x);
        EXPECT_FLOAT_EQ(icon->LocalPosition().y, 7);
        EXPECT_FLOAT_EQ(icon->LocalPosition().z, 0);
    }
}

TEST_F(MainUIStrips, APageSyncSlidesTheIconAndGrowsOnlyTheSelectedItemsIcon) {
    auto bar = MakeBar();
    ASSERT_TRUE(bar);
    // Scale and height are read from the object that holds the item's image, not from the item
    // itself.
    auto iconOf = [&](size_t i) { return bar->NaviBarItems[i].Lock()->Image.Lock()->Owner(); };
    auto check = [&](size_t selected) {
        EXPECT_FLOAT_EQ(bar->SelectIcon.Lock()->LocalPosition().x, bar->NaviBarItems[selected].Lock()->IconMoveX);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const auto scale = iconOf(i)->LocalScale();
            const auto want = i == selected ? bar->SelectIconScale : bar->NormalIconScale;
            EXPECT_FLOAT_EQ(scale.x, want.x);
            EXPECT_FLOAT_EQ(scale.y, want.y);
            EXPECT_FLOAT_EQ(iconOf(i)->LocalPosition().y, i == selected ? bar->SelectIconY : bar->NormalIconY);
        }
    };
    bar->SyncNaviBarIcon(2, 0.3f);
    // Half a second is longer than the 0.3 s slide, so the final values are compared and not a
    // point on the way.
    world.RunFor(0.5);
    check(2);
    // The same page again replays the animations on every item.
    for (size_t i = 0; i < 3; ++i) iconOf(i)->SetLocalScale(Platform::Vector3(3, 3, 3));
    // The scale of 3 set above is neither the normal nor the selected size. An early return for an
    // unchanged page would leave it standing, and check() would fail.
    bar->SyncNaviBarIcon(2, 0.3f);
    world.RunFor(0.5);
    check(2);
    bar->SyncNaviBarIcon(0, 0.3f);
    world.RunFor(0.5);
    check(0);
    // A page without an item moves nothing.
    bar->SyncNaviBarIcon(3, 0.3f);
    // The three items have the pages 0 to 2, so 3 and -1 lie just outside at both ends. The
    // selection stays on item 0.
    bar->SyncNaviBarIcon(-1, 0.3f);
    world.RunFor(0.5);
    check(0);
}

TEST_F(MainUIStrips, AClickOnAnItemMovesThePagesToTheItemsPage) {
    auto bar = MakeBar();
    ASSERT_TRUE(bar);
    std::vector<int32_t> moves;
    keep.push_back(Rexes::GuiMoveToPage().AddActionListener([&](int32_t page) { moves.push_back(page); }));
    auto buttonOf = [&](size_t i) { return bar->NaviBarItems[i].Lock()->Owner()->GetComponent<Platform::Button>(); };
    // The items are clicked out of order, so a page taken from the number of clicks instead of
    // from the item would show up as 0, 1, 2.
    for (size_t i : {0u, 2u, 1u}) {
        ASSERT_TRUE(buttonOf(i));
        EXPECT_TRUE(buttonOf(i)->Click());
    }
    EXPECT_EQ(moves, (std::vector<int32_t>{0, 2, 1}));
    // A button that is not interactable moves nothing.
    buttonOf(0)->Interactable = false;
    // The refused click reports false and the list keeps its three entries.
    EXPECT_FALSE(buttonOf(0)->Click());
    EXPECT_EQ(moves.size(), 3u);
}

TEST_F(MainUIStrips, WithoutPetsThatCanLevelUpTheCardCountIsZero) {
    Data()->Pets.clear();
    EXPECT_EQ(Gui_NaviBarBehavior::CheckCards(), 0);
    // The list may hold an empty entry, which the count has to step over. The default-made pet
    // after it cannot level up, so the result is still 0.
    Data()->Pets.push_back(nullptr);
    Data()->Pets.push_back(std::make_shared<Varnik::Model::PlayerPetItem>());
    EXPECT_EQ(Gui_NaviBarBehavior::CheckCards(), 0);
}

}  // namespace
