// The main UI's root in the logged-in world: the one start notice of an
// entry, the currency-push table, the settled swipe page, the protection
// count-down and the day change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/ServerDateTime.h"
#include "client/VarnikClientGlobal.h"
#include "framework/net/NetworkClient.h"
#include "gui/shell/Gui_MainUIBehavior.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/StringHelper.h"
#include "platform/engine/Scenes.h"
#include "protocol/CustomDataMessages.h"
#include "protocol/VitalityMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace {

using Tessil::DateTime;
using Tessil::TimeSpan;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::ClientModel::OkDialogVo;
using Varnik::Functions::PageId;
using Varnik::Model::CurrencyTypes;
using Varnik::Model::GameData;
using namespace VarnikScripts::GuiComponent;

// What the root asked of each part.
struct Calls {
    // Pages, header and bar all append to this one list, so a test can compare the order of calls
    // across them as well as which calls came.
    std::vector<std::string> log;
};

// A page that records what the root asks of it. Currency redraws go to the shared log as the
// page's name plus " currency"; the protection calls just overwrite the last state, so a
// count-down does not disturb a comparison of the log. `calls` has to be set before the first
// currency redraw, because it is used without a check.
class TestPage final : public MainUIPage {
public:
    TestPage() = default;
    MainUIPageSlot Slot() const override { return slot; }
    void UpdateCurrency() override { calls->log.push_back(name + " currency"); }
    void ShowProtection(bool shown) override { protectionShown = shown; }
    void SetProtectionText(const std::string& text) override { protectionText = text; }
    MainUIPageSlot slot = MainUIPageSlot::Home;
    std::string name;
    std::shared_ptr<Calls> calls;
    bool protectionShown = false;
    std::string protectionText;
};

// Logs "header" and then lets the base class display the data as usual. The log has to be in place
// before the first display.
class TestHeader final : public Tessil::LudraDez::ViewBehaviourOf<GameData> {
public:
    TestHeader() : ViewBehaviourOf(false) {}
    void PerformDisplay(const std::shared_ptr<GameData>& data) override {
        calls->log.push_back("header");
        ViewBehaviourOf::PerformDisplay(data);
    }
    std::shared_ptr<Calls> calls;
};

class TestBar final : public Tessil::LudraDez::ViewBehaviour {
public:
    TestBar() : ViewBehaviour(false) {}
    void UpdateDisplay() override {
        // AddComponent returns before SetUp can hand over the log, so a display in between finds
        // no log and goes unrecorded.
        if (calls) calls->log.push_back("bar");
    }
    std::shared_ptr<Calls> calls;
};

class MainUIRoot : public ::testing::Test {
protected:
    void SetUp() override {
        world.LogIn();
        // A fatal failure inside LogIn returns from LogIn alone. This check ends SetUp too, before
        // it goes on with a world that is not logged in.
        ASSERT_FALSE(HasFatalFailure());
        // Kept from before the scene loads, so notices of the entry land in the list as well; the
        // end of SetUp clears them.
        dialogs = world.KeepRecords<OkDialogVo>();
        world.engine->Scenes().LoadScene("MainUI");
        world.Step(3);
        auto canvas = world.engine->Find("Canvas");
        ASSERT_TRUE(canvas);
        root = canvas->GetComponent<Gui_MainUIBehavior>();
        ASSERT_TRUE(root);
        // The strip's three pages, and two more slots beside it.
        const char* names[] = {"HomePage", "LevelSelectPage", "CardPage", "ShopPage", "CastlePage"};
        // The home layout's page sits on a child of its slot object.
        if (auto home = canvas->Find("Pages/Strip/HomePage/Home"); home && home->GetComponent<MainUIPage>())
            world.engine->Destroy(home);
        // The index becomes the page's slot by a cast, so the order of `names` has to follow the
        // enum, and the count may not exceed the five names. Index 3, for example, makes
        // "ShopPage" in slot 3, and pages[0] is the home page that the protection test reads.
        for (int i = 0; i < MainUIPageSlotCount; ++i) {
            auto object = canvas->Find(std::string("Pages/Strip/") + names[i]);
            // A page library's own page makes way for the test's.
            if (object && object->GetComponent<MainUIPage>()) {
                // Clearing the pointer sends the code on to create a fresh object directly under
                // the canvas. An object in the strip without a page of its own is kept and gets
                // the test page added.
                world.engine->Destroy(object);
                object = nullptr;
            }
            if (!object) object = world.engine->CreateObject(names[i], canvas.get());
            auto page = object->AddComponent<TestPage>();
            page->slot = static_cast<MainUIPageSlot>(i);
            page->name = names[i];
            page->calls = calls;
            pages.push_back(page);
        }
        // A header and a bar that tell what they were asked, in place of the real ones.
        auto header = world.engine->CreateObject("TestHeader", canvas.get());
        header->AddComponent<TestHeader>()->calls = calls;
        root->Header = header;
        auto bar = world.engine->CreateObject("TestBar", canvas.get());
        bar->AddComponent<TestBar>()->calls = calls;
        root->NaviBar = bar;
        // Frames run first and the records are cleared after them, so that draws and notices
        // caused by the setup itself do not count in a test. With the order turned round, they
        // would show up in the exact comparisons.
        world.Step(2);
        calls->log.clear();
        dialogs->Shown.clear();
    }
    // These values are reached through static functions and outlive the world of one test. Without
    // the reset, a stopping server or a notice left over here would change which dialog the next
    // test sees.
    void TearDown() override {
        Rexes::IsGameServerStopping().Value(false);
        Rexes::AccountServerNotice().Value(Tessil::String());
        Rexes::GameResVersion().Value(Tessil::String());
    }
    // Gives each message since the end of SetUp in the order shown. Tests compare the whole list,
    // so one dialog too many fails them just as a missing one does.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& d : dialogs->Shown) out.push_back(d->Message.str());
        return out;
    }
    // The server's clock at `now`, read without a frame in between.
    void ServerAt(DateTime now) { world.Cache()->ServerTime(std::make_shared<Varnik::Client::ServerDateTime>(now)); }

    // Declared first and so destroyed last: the pointers below to the root, the pages and the
    // dialogs are released while the world still exists.
    LoggedInWorld world;
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    std::shared_ptr<Gui_MainUIBehavior> root;
    std::vector<std::shared_ptr<TestPage>> pages;
    std::shared_ptr<Varnik::App::Testing::KeptRecords<OkDialogVo>> dialogs;
};

// Both reasons for a notice hold at once, and one call shows one dialog. The stopping message is
// chosen, and the cache's text is not used up, so it is still there for a later call.
TEST_F(MainUIRoot, StoppingServerWinsOverAPendingNoticeWhichStays) {
    Rexes::IsGameServerStopping().Value(true);
    world.Cache()->NoticeMessage(Tessil::String("maintenance"));
    root->ShowStartNotice();
    EXPECT_EQ(Messages(), std::vector<std::string>{Varnik::Data::ClientText::System_ServerStopping()});
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    // Checks that the dialog carries an action for its OK button; the action itself is not run
    // here.
    EXPECT_TRUE(dialogs->Shown[0]->OnOk);
    EXPECT_EQ(world.Cache()->NoticeMessage().str(), "maintenance");
}

// The cache holds "2.0" throughout. An empty boot version differs from it too, yet counts as
// unknown and shows nothing; "1.0" is a known version that differs, so the update dialog comes.
TEST_F(MainUIRoot, EmptyBootVersionNeverShowsTheUpdateDialog) {
    world.Cache()->GameResVersion(Tessil::String("2.0"));
    Rexes::GameResVersion().Value(Tessil::String());
    root->ShowStartNotice();
    EXPECT_TRUE(Messages().empty());
    Rexes::GameResVersion().Value(Tessil::String("1.0"));
    root->ShowStartNotice();
    EXPECT_EQ(Messages(), std::vector<std::string>{Varnik::Data::ClientText::System_ResourceUpdated()});
}

// Each call shows at most one notice and empties the source it took it from. The first call uses
// the cache's text and leaves the account's alone, the second uses the account's, and the third
// finds both empty and adds nothing.
TEST_F(MainUIRoot, CacheNoticeComesFirstThenTheAccountNoticeBothAsWritten) {
    world.Cache()->NoticeMessage(Tessil::String("<b>down</b> at 3"));
    Rexes::AccountServerNotice().Value(Tessil::String("welcome"));
    root->ShowStartNotice();
    ASSERT_EQ(Messages().size(), 1u);
    // As written: the OK dialog never reads its message as markup.
    EXPECT_EQ(Messages()[0], "<b>down</b> at 3");
    EXPECT_TRUE(world.Cache()->NoticeMessage().empty());
    EXPECT_EQ(Rexes::AccountServerNotice().Value().str(), "welcome");
    root->ShowStartNotice();
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], "welcome");
    EXPECT_TRUE(Rexes::AccountServerNotice().Value().empty());
    root->ShowStartNotice();
    EXPECT_EQ(Messages().size(), 2u);
}

// The comparison is exact, so it fixes the order as well: pages in slot order, then the header,
// then the bar. Gold reaches home, card and shop; diamonds skip the card page; vitality redraws
// just home and the header and leaves the bar alone. Level select and castle appear in no row.
TEST_F(MainUIRoot, CurrencyPushRedrawsByTheTable) {
    struct Case {
        CurrencyTypes currency;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {CurrencyTypes::Vitality, {"HomePage currency", "header"}},
        {CurrencyTypes::Gold, {"HomePage currency", "CardPage currency", "ShopPage currency", "header", "bar"}},
        {CurrencyTypes::Diamond, {"HomePage currency", "ShopPage currency", "header", "bar"}},
    };
    for (const auto& c : cases) {
        calls->log.clear();
        auto notify = std::make_shared<Varnik::Protocol::CurrencyUpdateNotify>();
        // Value and increment keep their defaults, as the choice of what to redraw is tested by
        // the currency type alone.
        notify->CurrencyType = c.currency;
        world.Cache()->CurrencyUpdated.Invoke(notify);
        EXPECT_EQ(calls->log, c.expected) << static_cast<int>(c.currency);
    }
}

// Strip index 0 is the card page, 1 home and 2 the shop. Index 7 is outside the strip, so the
// current page stays the card page, but the event is still raised: four calls give four events.
TEST_F(MainUIRoot, SettledSwipeIndexSetsTheCurrentPage) {
    std::vector<std::string> events;
    auto keep = Rexes::DoControllerEvent().AddActionListener([&](const Tessil::String& e) { events.push_back(e.str()); });
    root->OnPageChanged(2);
    EXPECT_EQ(root->CurrentPage(), PageId::Shop);
    root->OnPageChanged(0);
    EXPECT_EQ(root->CurrentPage(), PageId::Card);
    root->OnPageChanged(7);
    EXPECT_EQ(root->CurrentPage(), PageId::Card);
    root->OnPageChanged(1);
    EXPECT_EQ(root->CurrentPage(), PageId::Home);
    EXPECT_EQ(events, std::vector<std::string>(4, "GuiTypes.ktype|OnTweenToPage"));
    // The listener holds a reference to the local `events`, while the event source outlives the
    // test. It has to be removed before the list goes out of scope, and since the checks above are
    // not fatal, this line is reached even when they fail.
    keep->Dispose();
}

TEST_F(MainUIRoot, ProtectionShowsTotalHoursAndEndsAtItsEnd) {
    const DateTime now(2024, 1, 1, 12, 0, 0, 0, Tessil::DateTimeKind::Utc);
    auto data = world.Cache()->Data();
    // Puts the last reset on the same day as the clock, so the second does not also set off the
    // day change.
    data->DailyResetTime = now;
    // One day, one hour, three minutes and four seconds. The text has no day part, so the hours
    // are 24 + 1 = 25, giving "25:03:04".
    data->BattleProtectEndTime = now + TimeSpan(1, 1, 3, 4);
    root->PerformDisplay(data);
    Rexes::IsInProtectTime().Value(true);
    ServerAt(now);
    root->OnSecond();
    EXPECT_TRUE(pages[0]->protectionShown);
    EXPECT_EQ(pages[0]->protectionText, "25:03:04");
    EXPECT_TRUE(Rexes::IsInProtectTime().Value());
    // An end equal to the present leaves zero time, which already counts as over: the page hides
    // the count-down and the shared flag drops.
    data->BattleProtectEndTime = now;
    ServerAt(now);
    root->OnSecond();
    EXPECT_FALSE(pages[0]->protectionShown);
    EXPECT_FALSE(Rexes::IsInProtectTime().Value());
}

// The day change goes by the calendar date and not by the time passed. A reset at 00:00 with the
// clock at 23:59 of that day asks nothing after almost 24 hours, while a reset at 23:59 with the
// clock one minute later asks at once.
TEST_F(MainUIRoot, DayChangeAsksForTheResetTimeOnChannelTwo) {
    const DateTime midnight(2024, 1, 2, 0, 0, 0, 0, Tessil::DateTimeKind::Utc);
    auto result = std::make_shared<Varnik::Protocol::DailyResetTimeResult>();
    result->Success = true;
    result->Time = midnight;
    world.gameServer.Reply<Varnik::Protocol::DailyResetTime, Varnik::Protocol::DailyResetTimeResult>(result);
    Rexes::IsInProtectTime().Value(false);
    // Reset at midnight today: no request until tomorrow.
    world.Cache()->Data()->DailyResetTime = midnight;
    ServerAt(midnight + TimeSpan(0, 23, 59, 0));
    root->OnSecond();
    // Gives a request time to reach the server, so that the empty list below means none was sent
    // and not that one is still on its way.
    world.Step(3);
    EXPECT_TRUE(world.gameServer.ChannelsOf("DailyResetTime").empty());
    // Reset at 23:59 yesterday, now 00:00: the day changed.
    world.Cache()->Data()->DailyResetTime = midnight - TimeSpan(0, 0, 1, 0);
    ServerAt(midnight);
    root->OnSecond();
    // Waits for the answer to be stored in the player's data, the last step of the exchange,
    // before the requests are counted.
    ASSERT_TRUE(world.WaitFor([&] {
        world.Step();
        return world.Cache()->Data()->DailyResetTime == midnight;
    }));
    // A list of one element with the value 2: a single request, sent on channel two.
    EXPECT_EQ(world.gameServer.ChannelsOf("DailyResetTime"), std::vector<int32_t>{2});
}

TEST_F(MainUIRoot, OnABusyChannelTheResetTimeWaitsForItInsteadOfFailing) {
    namespace P = Varnik::Protocol;
    const DateTime midnight(2024, 1, 2, 0, 0, 0, 0, Tessil::DateTimeKind::Utc);
    auto reset = std::make_shared<P::DailyResetTimeResult>();
    reset->Success = true;
    reset->Time = midnight;
    world.gameServer.Reply<P::DailyResetTime, P::DailyResetTimeResult>(reset);
    auto vitality = std::make_shared<P::VitalityRecoverResult>();
    // This reply is what later frees the channel, so it has to be set up although its content is
    // not checked.
    vitality->Success = true;
    world.gameServer.Reply<P::VitalityRecover, P::VitalityRecoverResult>(vitality);
    Rexes::IsInProtectTime().Value(false);
    // Another request of channel two waits for its reply.
    world.gameServer.Server().HoldReplies(true);
    Varnik::Client::VarnikClientGlobal::Sender()->SendVitalityRecover(
        std::make_shared<P::VitalityRecover>(), Varnik::Protocol::Updaters::ProtocolSender::DeliveryMethods::Default,
        Gui_MainUIBehavior::DailyResetChannel);
    // From here the server has the request and holds back its reply, so the channel stays busy for
    // the seconds that follow.
    ASSERT_TRUE(world.WaitFor([&] { return world.gameServer.ChannelsOf("VitalityRecover").size() == 1; }));
    world.Cache()->Data()->DailyResetTime = midnight - TimeSpan(0, 0, 1, 0);
    ServerAt(midnight);
    // The day has changed in each of these seconds, so each would send a request if the channel
    // were free.
    for (int second = 0; second < 3; ++second) {
        root->OnSecond();
        world.Step(3);
    }
    EXPECT_TRUE(world.gameServer.ChannelsOf("DailyResetTime").empty());
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Error, "DailyResetTime"), 0);
    // The channel free again: the next second asks, and the answer lands.
    world.gameServer.Server().HoldReplies(false);
    // Holding is switched off first, so that the reset's own reply is not kept back as well; then
    // the waiting vitality reply is let go.
    world.gameServer.Server().ReleaseReplies();
    // A second that still found the channel busy would pass without a request, so the test waits
    // until the client itself sees it free.
    ASSERT_TRUE(world.WaitFor([&] {
        world.Step();
        return !Varnik::Client::VarnikClientGlobal::GameClient()->IsChannelBusy(Gui_MainUIBehavior::DailyResetChannel);
    }));
    root->OnSecond();
    ASSERT_TRUE(world.WaitFor([&] {
        world.Step();
        return world.Cache()->Data()->DailyResetTime == midnight;
    }));
    // The three seconds that found the channel busy left nothing queued: one request arrives, not
    // four.
    EXPECT_EQ(world.gameServer.ChannelsOf("DailyResetTime"), std::vector<int32_t>{2});
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Error, "DailyResetTime"), 0);
}

}  // namespace
