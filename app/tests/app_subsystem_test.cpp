// The application module on the real host and the loopback servers: what it
// offers at start, which log entries become reports and when they leave,
// the quit that runs once, scene loads and entries, and the error dialogs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"
#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "game/board/StatusCodeHelper.h"
#include "gui/shell/ItemTemplateNames.h"
#include "platform/engine/Templates.h"

using namespace Varnik::App::Testing;
using Platform::LogType;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::App::AppSubSystem;
using Varnik::Client::AppPrefs;
using Varnik::Client::VarnikClientGlobal;
using Varnik::ClientModel::ErrorResultVo;
using Varnik::Helpers::StatusCodeHelper;

namespace {

// The app module, both network modules and the hook trace; the one-button
// dialogs kept, not opened.
class AppModule : public ::testing::Test, protected LoggedInWorld {
protected:
    // The app module needs no content: its tests store what they read.
    AppModule() {
        // Both flags are set in the constructor, so they are in place before either derived
        // fixture's SetUp builds anything.
        withContent = false;
        traceHooks = true;
    }
    void Start() override {
        // The recorder goes in before the world starts, so a dialog raised during the start would
        // be kept too.
        dialogs = KeepRecords<Varnik::ClientModel::OkDialogVo>();
        LoggedInWorld::Start();
    }
    // The game channel 6 free again after a report's reply.
    bool ReportChannelIdle() {
        // Polls until the channel is free and gives false when the wait runs out, so callers
        // assert on it rather than go on with a busy channel.
        return WaitFor([this] { return !game->GameClient()->IsChannelBusy(Varnik::Client::ClientErrorReporter::ReportChannel); });
    }
    // Filled by Start. The fixture that builds its own host in SetUp does not call Start, so its
    // tests must not read this.
    std::shared_ptr<KeptRecords<Varnik::ClientModel::OkDialogVo>> dialogs;
};

// Started but not logged in: a test that needs the game connection calls DeviceLogin and then
// GameLogin itself. Tests that stay logged out can watch the pending count, since nothing leaves
// the queue before the login.
class AppSubSystemTest : public AppModule {
protected:
    // Start is virtual, so this runs the override above, recorder first and then the world.
    void SetUp() override { Start(); }
    Tessil::Networking::NetworkClient& GameClient() { return *game->GameClient(); }
};

// The app module and the hook trace alone on the host, not yet stepped.
class AppSubSystemAloneTest : public AppModule {
protected:
    // Builds the host by hand in place of Start, so neither network module is there and no frame
    // has run when the test body begins.
    void SetUp() override {
        auto services = Platform::Services::ServiceSet::InMemory();
        // The preferences are static and outlive a test, so a fresh in-memory set is installed
        // before the app module is added.
        AppPrefs::Install(services.Preferences, services.Paths);
        app = host.Add<AppSubSystem>();
        // Writes the hooks it goes through into trace, which is how the tests see that a quit
        // really ended the modules.
        traced = host.Add<HookTrace>(trace);
        StartHost();
    }
};

// Identity is checked, not equality of content: the mapper must hand out the same objects as the
// client globals, or two parts of the program would work on different caches.
TEST_F(AppSubSystemTest, StartOffersTheSenderTheCacheAndTheErrorHandlers) {
    const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global();
    EXPECT_EQ(mapper->Get<Varnik::Protocol::Updaters::ProtocolSender>(), VarnikClientGlobal::Sender());
    EXPECT_EQ(mapper->Get<Varnik::Client::ClientGameDataCache>(), VarnikClientGlobal::DataCache());
    EXPECT_EQ(VarnikClientGlobal::DataCache()->ModelTree(), Tessil::Dez::VirtualDom::DezTree::Global());
    EXPECT_EQ(mapper->Get<AppSubSystem>(), app);

    // Sent through the mapper rather than to the module, so this also shows that the module
    // registered its handler at start.
    mapper->Handle(std::make_shared<Tessil::ErrorResult>(String("ConnectionClosed"), String("socket gone"), String("x")));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    // The dialog text is looked up from the status code; the message carried by the result,
    // "socket gone", is not shown.
    EXPECT_EQ(dialogs->Shown[0]->Message.str(), StatusCodeHelper::GetText("ConnectionClosed"));
    EXPECT_NE(dialogs->Shown[0]->Message, "socket gone");
    ASSERT_TRUE(dialogs->Shown[0]->OnOk);
    // Running the callback stands for pressing OK. A plain error result has nothing further to do,
    // so no second dialog follows.
    dialogs->Shown[0]->OnOk->Callback()();
    EXPECT_EQ(dialogs->Shown.size(), 1u);
}

// The same lookup of text by code for the record type, which can also carry a callback for its OK
// button.
TEST_F(AppSubSystemTest, AnErrorResultVoShowsItsCodesTextAndItsOkRunsOnlyItsCallBack) {
    int called = 0;
    auto withCallBack = std::make_shared<ErrorResultVo>();
    withCallBack->StatusCode = String("TimeOut");
    withCallBack->Message = String("the record's own words");
    // The callback travels boxed as an object, so it must be a void() delegate. It counts into a
    // local by reference, and the test runs it while that local is alive.
    withCallBack->CallBack = Tessil::Box(Tessil::Delegate<void()>([&] { ++called; }));
    auto without = std::make_shared<ErrorResultVo>();
    without->StatusCode = String("NotEnoughDiamond");
    without->Message = String("more words");

    // Handled in this order, so index 0 is the record with the callback and index 1 the one
    // without.
    Tessil::Dez::Mapping::DezMapper::Global()->Handle(withCallBack);
    Tessil::Dez::Mapping::DezMapper::Global()->Handle(without);
    ASSERT_EQ(dialogs->Shown.size(), 2u);
    EXPECT_EQ(dialogs->Shown[0]->Message.str(), StatusCodeHelper::GetText("TimeOut"));
    EXPECT_EQ(dialogs->Shown[1]->Message.str(), StatusCodeHelper::GetText("NotEnoughDiamond"));
    EXPECT_NE(dialogs->Shown[1]->Message, "more words");

    dialogs->Shown[0]->OnOk->Callback()();
    // The count stays 1 after the second dialog's OK as well, so one record's callback does not
    // leak into the other's dialog.
    EXPECT_EQ(called, 1);
    // Without a callback the OK button only closes its dialog.
    ASSERT_TRUE(dialogs->Shown[1]->OnOk);
    dialogs->Shown[1]->OnOk->Callback()();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(dialogs->Shown.size(), 2u);
    // An error shown to the player is not also queued as a report to the server.
    EXPECT_EQ(app->Reporter().PendingCount(), 0u);

    // Nothing for none.
    app->Handle(std::shared_ptr<ErrorResultVo>());
    // The null pointers are typed because Handle is overloaded: a bare nullptr would fit both
    // overloads and not compile.
    app->Handle(std::shared_ptr<Tessil::ErrorResult>());
    EXPECT_EQ(dialogs->Shown.size(), 2u);
}

// Nobody is logged in here, so built reports pile up and the pending count is a running total.
TEST_F(AppSubSystemTest, OnlyErrorsAndExceptionsOfTheEngineLogBecomeReports) {
    struct Case {
        LogType Type;
        std::size_t Reports;
    };
    // Going through the table in order, the total after each step is 0, 0, 0, 1, 2: an assert
    // counts as little as a warning.
    const Case cases[] = {{LogType::Log, 0}, {LogType::Warning, 0}, {LogType::Assert, 0},
                          {LogType::Error, 1}, {LogType::Exception, 1}};
    std::size_t expected = 0;
    for (const auto& c : cases) {
        EngineLog(c.Type, "entry " + std::to_string(static_cast<int>(c.Type)), "at Somewhere()");
        // Built when the queue is next drained, not before.
        EXPECT_EQ(app->Reporter().PendingCount(), expected);
        // One step drains the queue, which is where the entry is turned into a report or dropped.
        Step();
        expected += c.Reports;
        EXPECT_EQ(app->Reporter().PendingCount(), expected) << static_cast<int>(c.Type);
    }
}

// Needs the fixture that has not stepped yet, since one frame would already have let the module
// start listening.
TEST_F(AppSubSystemAloneTest, TheLogIsHeardFromTheFirstDrainAfterStart) {
    EngineLog(LogType::Error, "before the first drain");
    // Two steps rather than one, to show that the early entry is lost and not merely late.
    Step(2);
    EXPECT_EQ(app->Reporter().PendingCount(), 0u);
    EngineLog(LogType::Error, "after it");
    Step();
    EXPECT_EQ(app->Reporter().PendingCount(), 1u);
}

// The resource address belongs to the moment the report is built, not to the moment it is sent.
TEST_F(AppSubSystemTest, AnExceptionBeforeTheGameLoginLeavesAfterItWithTheAddressOfItsMoment) {
    AppPrefs::ResoureUrl(String("http://res.one/"));
    EngineLog(LogType::Exception, "NullReferenceException: boom", "at Boot.Step()\nat Boot.Run()");
    // This drain builds the report while the address is still res.one; the change on the next line
    // must not reach it.
    Step();
    AppPrefs::ResoureUrl(String("http://res.two/"));
    // Without a game login the report is neither sent nor dropped, however many frames pass.
    Step(5);
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_EQ(app->Reporter().PendingCount(), 1u);

    DeviceLogin();
    GameLogin();
    ASSERT_TRUE(WaitFor([&] { return reports.Count() == 1; }));
    const auto report = reports.At(0);
    EXPECT_EQ(reports.ChannelAt(0), 6);
    EXPECT_EQ(report->Error, "NullReferenceException: boom");
    EXPECT_EQ(report->Detial, "at Boot.Step()\nat Boot.Run()");
    // The address changed before the login, so res.two here would mean that it was read on
    // sending.
    EXPECT_EQ(report->ResUrl, "http://res.one/");
    EXPECT_EQ(report->Operator, "zu");
    EXPECT_EQ(report->AppVersion, "0.869");
}

// One report is on its way at a time: the next waits until channel 6 is free again.
TEST_F(AppSubSystemTest, ThreeErrorsOfOneFrameLeaveInOrderEachAfterThePreviousReply) {
    DeviceLogin();
    GameLogin();
    // The exact counts below need a free channel; a busy one would keep the first report queued
    // past the second step.
    ASSERT_TRUE(ReportChannelIdle());
    // The server still receives and counts a report while its reply is held, so arrival and reply
    // can be told apart.
    gameServer.Server().HoldReplies(true);
    EngineLog(LogType::Error, "first");
    EngineLog(LogType::Error, "second");
    EngineLog(LogType::Exception, "third");
    // The step's report comes before its drain: built in this step, sent in the next.
    Step();
    EXPECT_EQ(app->Reporter().PendingCount(), 3u);
    EXPECT_FALSE(GameClient().IsChannelBusy(6));
    Step();
    // The second step sends one of the three, leaving 2 pending and the channel busy.
    EXPECT_EQ(app->Reporter().PendingCount(), 2u);
    EXPECT_TRUE(GameClient().IsChannelBusy(6));
    ASSERT_TRUE(WaitFor([&] { return reports.Count() == 1; }));
    // The reply is held: channel 6 stays busy and the others wait.
    EXPECT_FALSE(HappensSoon([&] { return reports.Count() > 1; }));
    EXPECT_EQ(app->Reporter().PendingCount(), 2u);
    // Each release answers the report last sent, which frees the channel for one more. With sent
    // at 2 the third must still wait, which the second check of the loop proves.
    for (std::size_t sent = 2; sent <= 3; ++sent) {
        gameServer.Server().ReleaseReplies();
        ASSERT_TRUE(WaitFor([&] { return reports.Count() == sent; }));
        EXPECT_FALSE(HappensSoon([&] { return reports.Count() > sent; }));
    }
    // Holding is switched off before the last release, so the reply to the third report goes out
    // and no later one is kept back.
    gameServer.Server().HoldReplies(false);
    gameServer.Server().ReleaseReplies();
    EXPECT_EQ(reports.Errors(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(app->Reporter().PendingCount(), 0u);
}

// Were such entries reported, each report would produce the next and the queue would not run
// empty.
TEST_F(AppSubSystemTest, WhatTheReportSendingItselfLogsIsNotReportedAgain) {
    DeviceLogin();
    GameLogin();
    ASSERT_TRUE(ReportChannelIdle());
    // A send that fails logs an error on the main thread, inside the step.
    auto hook = GameClient().ChannelSending.Subscribe([this](Tessil::Object*, const Tessil::Networking::ChannelPackageEventArgs& e) {
        // Other channels are ignored, so the extra error is logged just while a report is being
        // sent.
        if (e.Channel() == 6) EngineLog(LogType::Error, "the report's send failed");
    });
    EngineLog(LogType::Error, "real");
    ASSERT_TRUE(WaitFor([&] { return reports.Count() == 1; }));
    ASSERT_TRUE(ReportChannelIdle());
    // Extra frames give a wrongly queued report the time to show up before the counts are read.
    Step(5);
    // The hook captures the fixture, so it is taken off before the checks and before the test
    // ends.
    hook->Dispose();
    EXPECT_EQ(app->Reporter().PendingCount(), 0u);
    EXPECT_EQ(reports.Errors(), std::vector<std::string>{"real"});
    // Exactly one such entry proves that the hook did fire; without this the checks above would
    // also pass if it had not run.
    EXPECT_EQ(LinesContaining(LogType::Error, "the report's send failed"), 1);
}

// The module remembers that it has quit, so a repeated event must leave even a new connection
// alone.
TEST_F(AppSubSystemTest, ASecondQuitEventClosesNothingAndExitsNothing) {
    auto bridge = std::make_shared<ExitBridge>();
    // The registration is kept for the length of the test, so the module finds the bridge when it
    // quits.
    keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<Varnik::App::ICPAndroid>(bridge));
    DeviceLogin();
    GameLogin();
    ASSERT_EQ(gameServer.Server().SessionCount(), 1u);

    Rexes::OnApplicationQuit().Invoke();
    EXPECT_TRUE(app->AppQuitInvoked());
    EXPECT_FALSE(GameClient().IsConnected());
    EXPECT_EQ(game->LastCloseReason(), "bye");
    EXPECT_EQ(bridge->Exits, 1);
    // With a bridge the bridge ends the program: the host stays.
    EXPECT_NE(Tessil::LudraDez::LudraDezApplication::Instance(), nullptr);
    EXPECT_TRUE(trace.empty());
    // The client knows at once that it is closed; the server learns of it over the socket, so its
    // count has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return gameServer.Server().SessionCount() == 0; }));

    // Connected again, a second quit event leaves everything as it is.
    GameLogin();
    // Both ends are waited for, so the check below that the session stays starts from a settled
    // connection.
    ASSERT_TRUE(WaitFor([&] { return GameClient().IsConnected() && gameServer.Server().SessionCount() == 1; }));
    Rexes::OnApplicationQuit().Invoke();
    EXPECT_EQ(bridge->Exits, 1);
    EXPECT_TRUE(GameClient().IsConnected());
    // A close would reach the server late, so the session is watched for a while rather than read
    // once.
    EXPECT_FALSE(HappensSoon([&] { return gameServer.Server().SessionCount() == 0; }));
    EXPECT_TRUE(trace.empty());
}

// Without a bridge the quit has two stages, and closing belongs to the second: a request alone may
// not touch the connection.
TEST_F(AppSubSystemTest, AQuitRequestWithoutBridgeOnlyAsksTheEngineAndTheQuitEventDoesTheRest) {
    DeviceLogin();
    GameLogin();
    Rexes::HandleApplicationQuit().Invoke();
    EXPECT_TRUE(engine->App().IsQuitRequested());
    EXPECT_FALSE(app->AppQuitInvoked());
    EXPECT_TRUE(GameClient().IsConnected());
    EXPECT_TRUE(trace.empty());

    // The engine's quit event, as the current screen passes it on.
    Rexes::OnApplicationQuit().Invoke();
    EXPECT_FALSE(GameClient().IsConnected());
    // With no bridge to end the program, the module ends the host itself, and the application
    // instance goes with it.
    EXPECT_EQ(Tessil::LudraDez::LudraDezApplication::Instance(), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"Stop", "Destroy"}));
    // The module's own listeners went with the host: a late event is nobody's.
    Rexes::OnApplicationQuit().Invoke();
    // The test's own pointer keeps the module alive after the host is gone, so it can be called
    // directly. The call finds the quit already done and adds no second pair of hooks.
    app->OnApplicationQuit();
    EXPECT_EQ(trace, (std::vector<std::string>{"Stop", "Destroy"}));
}

// With a bridge the request goes through the whole quit at once and does not wait for an engine
// event.
TEST_F(AppSubSystemTest, AQuitRequestThroughTheBridgeExitsTwiceAndClosesOnce) {
    auto bridge = std::make_shared<ExitBridge>();
    keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<Varnik::App::ICPAndroid>(bridge));
    DeviceLogin();
    GameLogin();
    Rexes::HandleApplicationQuit().Invoke();
    // A quit event alone gives one exit, as the test of the second event shows; the other comes
    // from the request itself.
    EXPECT_EQ(bridge->Exits, 2);
    EXPECT_FALSE(engine->App().IsQuitRequested());
    EXPECT_FALSE(GameClient().IsConnected());
    EXPECT_TRUE(app->AppQuitInvoked());
}

// Neither network module is on the host, so the quit must cope with having no connection to close
// and still end the modules.
TEST_F(AppSubSystemAloneTest, AQuitWithoutConnectionModulesStillQuits) {
    Rexes::OnApplicationQuit().Invoke();
    EXPECT_TRUE(app->AppQuitInvoked());
    EXPECT_EQ(trace, (std::vector<std::string>{"Stop", "Destroy"}));
    EXPECT_EQ(Tessil::LudraDez::LudraDezApplication::Instance(), nullptr);
}

TEST_F(AppSubSystemTest, LoadingASceneDropsTheViewListenersFirstAndKeepsTheOthers) {
    // The scene makes one object, so finding it later proves that the scene was really built.
    engine->Scenes().Register("MainUI", [](Platform::Engine& e) { e.CreateObject("MainScreen"); });
    const auto& tree = Tessil::Dez::VirtualDom::DezTree::Global();
    const Tessil::Dez::DezPath shown("Gui.Panel.Shown");
    // Given a value before anyone listens, so that the 1 written during the load is a change.
    tree->SetData(shown, Tessil::Value(int32_t{0}));
    std::vector<std::string> heard;
    // The name is captured as a pointer, which is sound for the literals passed below; the tag
    // decides whether the listener survives a scene load.
    auto listen = [&](const char* name, const char* tag) {
        keep.push_back(tree->AddDataListener<Tessil::Value>(
            shown, Tessil::Delegate<void(Tessil::Value)>([&heard, name](Tessil::Value) { heard.push_back(name); }),
            String(tag)));
    };
    listen("view", "view");
    listen("dialog", "dialog");
    listen("untagged", "");
    bool viewGoneWhenLoadAsked = false;
    keep.push_back(Rexes::LoadScene().AddActionListener([&](String) {
        // Runs after the module's listener, with the engine's load under way.
        heard.clear();
        // Writing the value asks who is still listening: "dialog" and "untagged" answer and "view"
        // does not.
        tree->SetData(shown, Tessil::Value(int32_t{1}));
        viewGoneWhenLoadAsked = engine->Scenes().IsLoading() && heard == std::vector<std::string>{"dialog", "untagged"};
    }));

    Rexes::LoadScene().Invoke(String("MainUI"));
    // Invoke runs its listeners before it returns, so the flag is already set here, ahead of any
    // frame.
    EXPECT_TRUE(viewGoneWhenLoadAsked);
    // The load finishes over frames, so the scene and its object are looked for after a few steps.
    Step(5);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "MainUI");
    EXPECT_NE(engine->Find("MainScreen"), nullptr);

    // A scene nobody registered is logged (and so reported), not thrown.
    EXPECT_NO_THROW(Rexes::LoadScene().Invoke(String("NoSuchScene")));
    EXPECT_EQ(LinesContaining(LogType::Error, "Scene not loaded"), 1);
    Step();
    // There is no game login in this test, so the report built from the error stays in the queue.
    EXPECT_EQ(app->Reporter().PendingCount(), 1u);
}

TEST_F(AppSubSystemTest, EnteringASceneSetsSixtyFramesAndPostsTheGameRecord) {
    DeviceLogin();
    GameLogin();
    const auto& data = VarnikClientGlobal::DataCache()->Data();
    ASSERT_TRUE(data);
    // Set away from 60 first, or the check below would prove nothing.
    engine->SetTargetFrameRate(30);
    // Emptied first, so that the record found later can only come from entering the scene.
    Rexes::GameData().Value(nullptr);
    Rexes::SceneEntered().Invoke();
    EXPECT_EQ(engine->TargetFrameRate(), 60);
    // A queued set: applied when the queue is next drained.
    EXPECT_EQ(Rexes::GameData().Value(), nullptr);
    Step();
    // The very object held by the cache is posted, not a copy of it.
    EXPECT_EQ(Rexes::GameData().Value(), data);

    // Pausing and resuming change nothing.
    Rexes::OnApplicationPause().Invoke(true);
    Rexes::OnApplicationPause().Invoke(false);
    EXPECT_TRUE(GameClient().IsConnected());
    EXPECT_FALSE(app->AppQuitInvoked());
}


TEST_F(AppSubSystemTest, TheMainUIsItemsAreCopiedAheadFromTheLoadingScreenAndLetGoInAnotherScene) {
    using VarnikScripts::GuiComponent::ItemTemplateNames;
    const std::string hotpot = VarnikScripts::GuiComponent::ItemTemplatePath(ItemTemplateNames::Hotpot);
    auto& templates = engine->Templates();
    // Made as a detached object, so a ready copy belongs to no scene and cannot be found by name.
    templates.Register(hotpot, [](Platform::Engine& e) { return e.CreateDetachedObject("Hotpot"); });
    for (const char* name : {"GameBegin", "MainUI", "Varnik"})
        engine->Scenes().Register(name, [name](Platform::Engine& e) { e.CreateObject(std::string(name) + "Root"); });
    // An ASSERT inside this lambda leaves the lambda and not the test. SceneEntered is fired by
    // hand after the load, since it starts or ends the copying.
    const auto enter = [&](const char* name) {
        Rexes::LoadScene().Invoke(String(name));
        Step(5);
        ASSERT_EQ(engine->Scenes().ActiveSceneName(), name);
        Rexes::SceneEntered().Invoke();
    };

    // On the loading screen, one copy a fixed step, up to the count.
    enter("GameBegin");
    // Entering copies nothing by itself; the first copy comes with the next step.
    EXPECT_EQ(templates.ReadyCopies(hotpot), 0u);
    Step(2);
    EXPECT_EQ(templates.ReadyCopies(hotpot), 2u);
    Step(10);
    // After 2 + 10 = 12 steps there are 4 copies and not 12: the count is capped.
    EXPECT_EQ(templates.ReadyCopies(hotpot), 4u);
    EXPECT_EQ(engine->Find("Hotpot"), nullptr) << "made ahead, in no scene";
    // The main UI takes what it shows and keeps the rest for its lists.
    enter("MainUI");
    templates.Instantiate(hotpot);
    Step(3);
    // One of the 4 was taken, which leaves 3. Three further steps do not fill the gap, since the
    // main UI does not copy ahead.
    EXPECT_EQ(templates.ReadyCopies(hotpot), 3u);
    // Another scene entered: nothing readied stays.
    enter("Varnik");
    EXPECT_EQ(templates.ReadyCopies(hotpot), 0u);
    Step(3);
    // Still 0 after more steps, so the copying itself has ended and not just the stock been
    // emptied.
    EXPECT_EQ(templates.ReadyCopies(hotpot), 0u);
    // The doors closing on the way back ready them again.
    Rexes::CloseDoorToMainScene().Invoke(Varnik::Functions::PageId::Home);
    Step(10);
    // Ten steps are more than the 4 needed, so the count is back at its cap, still in the other
    // scene.
    EXPECT_EQ(templates.ReadyCopies(hotpot), 4u);
}

}  // namespace
