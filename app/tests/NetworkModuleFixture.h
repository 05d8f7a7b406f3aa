/*
 * Drives the account and game network modules against loopback servers and records each signal,
 * dialog and log line they give out. Start installs the global settings, subscribes the recorders,
 * makes the modules and fires their start hooks by hand. A test then triggers a login and waits
 * for its recorded outcome, with DeviceLogin before GameLogin because the second uses the result
 * of the first. Time moves only through Seconds, which advances the manual clock and beats the
 * second signal together.
 */
#pragma once
// Both network modules as the start-up makes them, without the application
// host: its main-thread queue is the recording device's, which also keeps
// every log and network log line (the credential checks read them). The
// composition root, the servers and the stand-ins come from the screen test
// kit; what the modules fire is recorded. Every wait pumps the recording
// device's queue, bounded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "app/testing/LoopbackGameServer.h"
#include "app/testing/WorldRecorders.h"
#include "app/AccountNetworkSubSystem.h"
#include "app/GameNetworkSubSystem.h"
#include "app/Host.h"
#include "client/LoginModelFormatter.h"
#include "client/VarnikClientGlobal.h"
#include "client/testing/LoopbackLoginServer.h"
#include "framework/core/base/Clock.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/net/testing/RecordingDevice.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "model/definitions/PlayerConfig.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "platform/services/ServiceSet.h"
#include "protocol/ProtocolFormatter.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"
#include "registry/Rexes.h"

namespace VarnikAppTest {

using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Model::AccountStatusCode;

using DialogRecorder = Varnik::App::Testing::KeptRecords<Varnik::ClientModel::CommonDialogVo>;
using FakeBridge = Varnik::App::Testing::LoginBridge;
using Varnik::App::Testing::InstallPlayerConfig;
using Varnik::App::Testing::SelectEndPoints;

// One firing of OnLoginAccountFailed, with its status and message as received.
struct FailedLogin {
    AccountStatusCode Status;
    std::string Message;
};

class NetworkModules : public ::testing::Test {
protected:
    // Taken from the login server and passed to the game server below, so the token one hands out
    // is the token the other expects.
    static constexpr const char* Token = VarnikClientTest::LoopbackLoginServer::Token;
    static constexpr int64_t PlayerId = VarnikClientTest::LoopbackLoginServer::PlayerId;

    // Prepares what the modules read before they exist. The time-out is a plain text setting, so a
    // test can replace it in settings before it calls Start.
    NetworkModules() {
        InstallPlayerConfig();
        gameServer.ServerTicks.store(ServerStart().Ticks());
        settings->Set(AccountTimeOutKey(), "15");
    }
    // Connections are closed before the destroy hooks run, and the hooks before the host stops.
    // The module pointers are then released, so the fixture holds no module during Teardown. The
    // null checks allow for a test that never called Start.
    ~NetworkModules() override {
        if (account) account->Close();
        if (game) game->Close();
        // The counterpart of the StartAction fired in Start: with no application host, nobody else
        // would fire it.
        Tessil::LudraDez::DezModule::DestroyAction().Invoke();
        host.Stop();
        account.reset();
        game.reset();
        host.Teardown();
    }

    static const char* AccountTimeOutKey() { return Varnik::App::AccountNetworkSubSystem::LoginTimeOutSetting; }
    static Tessil::DateTime ServerStart() { return Tessil::DateTime(2024, 6, 1, 12, 0, 0, 0, Tessil::DateTimeKind::Utc); }

    // The preferences, the endpoints at the test's servers, the recorders, then
    // both modules in start-up order and their start hooks.
    void Start(std::shared_ptr<Platform::Services::IPreferences> preferences = nullptr) {
        // Without an argument the preferences are fresh and in memory. A test that passes its own
        // object can fill it beforehand and look at what the modules stored afterwards.
        auto services = Platform::Services::ServiceSet::InMemory();
        Varnik::Client::AppPrefs::Install(preferences ? preferences : services.Preferences, services.Paths);
        // The same settings object also goes to both modules below, so a value set by the test is
        // seen by all of them.
        Varnik::Client::NetworkSettings::UseSettings(*settings);
        PointAt(String("127.0.0.1"), loginServer.Port());
        // Before the modules are made, so that nothing they fire while starting is lost.
        Record();
        account = host.Add<Varnik::App::AccountNetworkSubSystem>(settings, device);
        game = host.Add<Varnik::App::GameNetworkSubSystem>(settings);
        // No application host here: the start hooks are fired as it would.
        Tessil::LudraDez::DezModule::StartAction().Invoke();
        // Handles what the start hooks put on the queue, so a test begins with that work done.
        Drain();
    }
    // Moves only the login endpoint; the game endpoint stays at this fixture's server. A test can
    // use it to aim the login at an address that does not answer.
    void PointAt(const String& loginIp, int32_t loginPort) {
        SelectEndPoints(loginIp, loginPort, gameServer.Port());
    }
    // Signals without arguments share the fired list, which keeps their order relative to each
    // other. Those with a payload go to lists of their own, and network errors are only counted.
    // Entries are named after the signal, except that UpdateControllerFromMainLine is recorded as
    // "UpdateController".
    void Record() {
        dialogs = std::make_shared<DialogRecorder>();
        keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<Varnik::ClientModel::CommonDialogVo>(dialogs));
        keep.push_back(Rexes::OnLoginAccountFailed().AddActionListener(
            [this](AccountStatusCode s, String m) { accountFailures.push_back({s, m.str()}); }));
        keep.push_back(Rexes::OnLoginAccountFinished().AddActionListener([this](int64_t id) { finished.push_back(id); }));
        keep.push_back(Rexes::OnCheckVersionOK().AddActionListener([this] { fired.push_back("OnCheckVersionOK"); }));
        keep.push_back(Rexes::DoDownloadApp().AddActionListener([this] { fired.push_back("DoDownloadApp"); }));
        keep.push_back(Rexes::DoDownloadVersionInfo().AddActionListener([this] { fired.push_back("DoDownloadVersionInfo"); }));
        keep.push_back(Rexes::OnNetworkError().AddActionListener([this] { ++networkErrors; }));
        keep.push_back(Rexes::OnLoginGameFailed().AddActionListener([this](String s) { gameFailures.push_back(s.str()); }));
        keep.push_back(Rexes::OnLoginGameFinished().AddActionListener([this] { fired.push_back("OnLoginGameFinished"); }));
        keep.push_back(Rexes::GameServerLoggedIn().AddActionListener([this] { fired.push_back("GameServerLoggedIn"); }));
        keep.push_back(Rexes::PerformGuiDisplay().AddActionListener([this] { fired.push_back("PerformGuiDisplay"); }));
        keep.push_back(Rexes::OpenDoorEnterMainUI().AddActionListener([this] { fired.push_back("OpenDoorEnterMainUI"); }));
        keep.push_back(Rexes::UpdateControllerFromMainLine().AddActionListener([this] { fired.push_back("UpdateController"); }));
        keep.push_back(Rexes::LoadScene().AddActionListener([this](String s) { scenes.push_back(s.str()); }));
        keep.push_back(Rexes::DoControllerEvent().AddActionListener([this](String k) { controllerEvents.push_back(k.str()); }));
        keep.push_back(Rexes::AddUiLog().AddActionListener(
            [this](Tessil::LogMessageType t, String text) { uiLog.push_back({t, text.str()}); }));
    }

    void Drain() { (*recorder).Pump(); }
    bool WaitFor(const std::function<bool()>& done) { return recorder->WaitUntil(done); }
    // For what must not happen: a short bounded look.
    bool HappensSoon(const std::function<bool()>& done) {
        // When nothing happens this takes the full 300 milliseconds and returns false, which is
        // the result such a test hopes for. It shows only that the event did not come within that
        // time.
        return recorder->WaitUntil(done, std::chrono::milliseconds(300));
    }
    // Each second of ManualClock time, as the controller module beats it.
    void Seconds(int n) {
        // The clock moves before the signal, so a listener already reads the new time. Seconds(3)
        // gives three separate beats with the queue pumped after each one, not a single jump of
        // three seconds, so work due on the second beat is done before the third.
        for (int i = 0; i < n; ++i) {
            clock->Advance(Tessil::TimeSpan::FromSeconds(1));
            Rexes::SecondAction().Invoke();
            Drain();
        }
    }
    // Type and text must both match exactly; part of a line is not enough.
    bool HasUiLog(Tessil::LogMessageType type, const std::string& text) const {
        for (const auto& l : uiLog)
            if (l.first == type && l.second == text) return true;
        return false;
    }

    // A successful device login, which leaves the result for the game login.
    void DeviceLogin() {
        // Old outcomes are cleared first, or the wait would end at once on an earlier login.
        // Either outcome ends the wait, and the last assertion then demands exactly one success. A
        // failed assertion leaves only this helper, so the calling test runs on unless it checks
        // for fatal failures.
        finished.clear();
        accountFailures.clear();
        Rexes::AccountAndroidMachineCodeLogin().Invoke();
        ASSERT_TRUE(WaitFor([&] { return !finished.empty() || !accountFailures.empty(); }));
        ASSERT_EQ(finished.size(), 1u);
    }
    void GameLogin() {
        // Clears earlier failures so that only a new one can end the wait. A refused login also
        // passes the assertion here, so the caller has to check whether GameLoginSuccessful or
        // gameFailures changed.
        gameFailures.clear();
        Rexes::GameLogin().Invoke();
        ASSERT_TRUE(WaitFor([&] { return Rexes::GameLoginSuccessful().Value() || !gameFailures.empty(); }));
    }
    // Valid only after Start, since it goes through the game module's pointer.
    Tessil::Networking::NetworkClient& GameClient() { return *game->GameClient(); }

    Tessil::Networking::Testing::ScopedDevice recorder;
    std::shared_ptr<Tessil::ManualClock> clock =
        std::make_shared<Tessil::ManualClock>(Tessil::DateTime(2024, 1, 1, 0, 0, 0, 0, Tessil::DateTimeKind::Utc));
    // After the recording device, which it keeps; torn down by the destructor.
    Varnik::App::Host host{{nullptr, clock}};
    std::shared_ptr<Platform::Services::MemorySettings> settings = std::make_shared<Platform::Services::MemorySettings>();
    // Reports the identifier that the login server itself defines, so the two agree on the device.
    std::shared_ptr<Platform::Services::FixedDeviceIdentity> device = std::make_shared<Platform::Services::FixedDeviceIdentity>(
        VarnikClientTest::LoopbackLoginServer::DeviceId, "Pixel", "Android 14");
    Varnik::App::Testing::LoopbackGameServer gameServer{PlayerId, String(Token)};
    // Built after the game server because it needs that server's port to name it in a login.
    VarnikClientTest::LoopbackLoginServer loginServer{gameServer.Port()};

    std::shared_ptr<DialogRecorder> dialogs;
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    // This list and finished are emptied by each DeviceLogin, and gameFailures by each GameLogin.
    // The other records grow over the whole test.
    std::vector<FailedLogin> accountFailures;
    std::vector<int64_t> finished;
    std::vector<std::string> fired;
    std::vector<std::string> gameFailures;
    std::vector<std::string> scenes;
    std::vector<std::string> controllerEvents;
    std::vector<std::pair<Tessil::LogMessageType, std::string>> uiLog;
    int networkErrors = 0;

    std::shared_ptr<Varnik::App::AccountNetworkSubSystem> account;
    std::shared_ptr<Varnik::App::GameNetworkSubSystem> game;
};

}  // namespace VarnikAppTest
