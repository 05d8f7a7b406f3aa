#pragma once
// The application module as the start-up makes it, in a world of the
// program's composition root: a headless engine, the real application host
// (its device, its main-thread queue drained last on each fixed step), the
// app module first, then both network modules and a
// module that traces its hooks, against the loopback login and game servers
// on 127.0.0.1. The game server also takes client error reports and records
// them. Every wait steps the engine, bounded in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/tests/AppTestGlobals.h"
#include "app/AccountNetworkSubSystem.h"
#include "app/AppSubSystem.h"
#include "app/GameNetworkSubSystem.h"
#include "app/Host.h"
#include "client/LoginModelFormatter.h"
#include "client/VarnikClientGlobal.h"
#include "client/testing/LoopbackGameServer.h"
#include "client/testing/LoopbackLoginServer.h"
#include "framework/core/base/Clock.h"
#include "framework/core/environment/Environment.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/definitions/PlayerConfig.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "platform/engine/Engine.h"
#include "platform/services/ServiceSet.h"
#include "protocol/ProtocolFormatter.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"
#include "registry/Rexes.h"

namespace VarnikAppTest {

using Tessil::String;
using Varnik::Client::Rexes;

// What the game server received as client error reports, in order.
class ReportArrivals {
public:
    void Add(int32_t channel, std::shared_ptr<Varnik::Protocol::DebugClientError> report) {
        std::lock_guard<std::mutex> g(_lock);
        _channels.push_back(channel);
        _reports.push_back(std::move(report));
    }
    std::size_t Count() const {
        std::lock_guard<std::mutex> g(_lock);
        return _reports.size();
    }
    std::shared_ptr<Varnik::Protocol::DebugClientError> At(std::size_t i) const {
        std::lock_guard<std::mutex> g(_lock);
        return _reports.at(i);
    }
    int32_t ChannelAt(std::size_t i) const {
        std::lock_guard<std::mutex> g(_lock);
        return _channels.at(i);
    }
    std::vector<std::string> Errors() const {
        std::lock_guard<std::mutex> g(_lock);
        std::vector<std::string> out;
        for (const auto& r : _reports) out.push_back(r->Error.str());
        return out;
    }

private:
    mutable std::mutex _lock;
    std::vector<int32_t> _channels;
    std::vector<std::shared_ptr<Varnik::Protocol::DebugClientError>> _reports;
};

class ReportCommand final
    : public Tessil::Networking::NetworkCommandOf<Varnik::Protocol::DebugClientError,
                                                  Varnik::Protocol::DebugClientErrorResult> {
public:
    explicit ReportCommand(ReportArrivals& arrivals) : _arrivals(arrivals) {}
    String FullName() const override { return String("Varnik.Debug.DebugClientError"); }
    bool IsPublicCommand() const override { return true; }

protected:
    std::shared_ptr<Varnik::Protocol::DebugClientErrorResult> Execute(
        Tessil::Networking::NetworkSession*, const Tessil::Networking::INetworkInfo& info,
        const std::shared_ptr<Varnik::Protocol::DebugClientError>& request) override {
        _arrivals.Add(info.Channel(), request);
        return std::make_shared<Varnik::Protocol::DebugClientErrorResult>();
    }

private:
    ReportArrivals& _arrivals;
};

// Opens nothing: keeps the one-button dialogs handed to the mapper.
class OkDialogRecorder final : public Tessil::Object,
                               public Tessil::Dez::Mapping::IDezHandler<Varnik::ClientModel::OkDialogVo> {
public:
    void Handle(const std::shared_ptr<Varnik::ClientModel::OkDialogVo>& value) override { Dialogs.push_back(value); }
    std::vector<std::shared_ptr<Varnik::ClientModel::OkDialogVo>> Dialogs;
};

// An operator SDK bridge that counts its exits.
class ExitBridge final : public Varnik::App::ICPAndroid {
public:
    std::shared_ptr<Varnik::App::ICPAndroidListener> Listener() const override { return nullptr; }
    void Listener(const std::shared_ptr<Varnik::App::ICPAndroidListener>&) override {}
    void SetRoleData(const String&, const String&, const String&, const String&, const String&) override {}
    void DoLogin() override {}
    void DoExit() override { ++Exits; }
    int Exits = 0;
};

// Writes its stop and destroy hooks, and whether the game connection was
// still open then, to a trace.
class HookTrace final : public Tessil::LudraDez::DezModule {
public:
    explicit HookTrace(std::vector<std::string>& trace) : _trace(trace) {}
    void OnStop() override { Write("Stop"); }
    void OnDestroy() override {
        Write("Destroy");
        DezModule::OnDestroy();
    }

private:
    void Write(const std::string& hook) {
        const auto& client = Varnik::Client::VarnikClientGlobal::GameClient();
        _trace.push_back(hook + (client && client->IsConnected() ? " (game connected)" : ""));
    }
    std::vector<std::string>& _trace;
};

struct EngineLine {
    Platform::LogType Type;
    std::string Text;
};

class AppModule : public ::testing::Test {
protected:
    static constexpr const char* Token = VarnikClientTest::LoopbackLoginServer::Token;
    static constexpr int64_t PlayerId = VarnikClientTest::LoopbackLoginServer::PlayerId;

    AppModule() {
        InstallPlayerConfig();
        gameServer.ServerTicks.store(Tessil::DateTime(2024, 6, 1, 12, 0, 0, 0, Tessil::DateTimeKind::Utc).Ticks());
        gameServer.Server().AddCommand(std::make_shared<ReportCommand>(reports));
        settings->Set(Varnik::App::AccountNetworkSubSystem::LoginTimeOutSetting, "15");
        engine = std::make_unique<Platform::Engine>();
        engine->App().LogMessageReceived.Add(
            [this](const std::string& message, const std::string&, Platform::LogType type) {
                std::lock_guard<std::mutex> g(linesLock);
                lines.push_back({type, message});
            });
    }
    ~AppModule() override {
        if (account) account->Close();
        if (game) game->Close();
        // A queued tree action left in the host's queue would keep the tree,
        // and through its hooks the modules, alive: the host drains what is
        // left, also when the test itself quit it.
        host.Stop();
        app.reset();
        account.reset();
        game.reset();
        traced.reset();
        engine.reset();
        host.Teardown();
    }

    // The modules in start-up order (the app module first, the host last),
    // then one step, which starts the beat and subscribes the log.
    void Start() {
        auto services = Platform::Services::ServiceSet::InMemory();
        Varnik::Client::AppPrefs::Install(services.Preferences, services.Paths);
        Varnik::Client::NetworkSettings::UseSettings(*settings);
        SelectLoopbackEndPoints(loginServer.Port(), gameServer.Port());
        dialogs = std::make_shared<OkDialogRecorder>();
        keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<Varnik::ClientModel::OkDialogVo>(dialogs));
        app = host.Add<Varnik::App::AppSubSystem>();
        account = host.Add<Varnik::App::AccountNetworkSubSystem>(settings, device);
        game = host.Add<Varnik::App::GameNetworkSubSystem>(settings);
        traced = host.Add<HookTrace>(trace);
        StartHost();
        Step();
    }

    // The application host over the modules added, its beat in the engine.
    void StartHost() {
        host.Start();
        hostApp = host.Application();
    }

    // One frame of one fixed step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Step(engine->FixedDeltaTime());
    }
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // For what must not happen: a short bounded look.
    bool HappensSoon(const std::function<bool()>& done) { return WaitFor(done, std::chrono::milliseconds(300)); }

    void DeviceLogin() {
        std::vector<int64_t> finished;
        auto sub = Rexes::OnLoginAccountFinished().AddActionListener([&](int64_t id) { finished.push_back(id); });
        Rexes::AccountAndroidMachineCodeLogin().Invoke();
        ASSERT_TRUE(WaitFor([&] { return !finished.empty(); }));
        sub->Dispose();
    }
    void GameLogin() {
        Rexes::GameLogin().Invoke();
        ASSERT_TRUE(WaitFor([] { return Rexes::GameLoginSuccessful().Value(); }));
    }
    // The game channel 6 free again after a report's reply.
    bool ReportChannelIdle() {
        return WaitFor([this] { return !game->GameClient()->IsChannelBusy(Varnik::Client::ClientErrorReporter::ReportChannel); });
    }
    void EngineLog(Platform::LogType type, const std::string& message, const std::string& trace = std::string()) {
        engine->App().Log(type, message, trace);
    }
    int LinesContaining(Platform::LogType type, const std::string& part) {
        std::lock_guard<std::mutex> g(linesLock);
        int n = 0;
        for (const auto& l : lines)
            if (l.Type == type && l.Text.find(part) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<Tessil::ManualClock> clock =
        std::make_shared<Tessil::ManualClock>(Tessil::DateTime(2024, 1, 1, 0, 0, 0, 0, Tessil::DateTimeKind::Utc));
    // Before everything that reads a registry; torn down by the destructor.
    Varnik::App::Host host{{nullptr, clock}};
    std::shared_ptr<Platform::Services::MemorySettings> settings = std::make_shared<Platform::Services::MemorySettings>();
    std::shared_ptr<Platform::Services::FixedDeviceIdentity> device = std::make_shared<Platform::Services::FixedDeviceIdentity>(
        VarnikClientTest::LoopbackLoginServer::DeviceId, "Pixel", "Android 14");
    ReportArrivals reports;
    VarnikClientTest::LoopbackGameServer gameServer{PlayerId, String(Token)};
    VarnikClientTest::LoopbackLoginServer loginServer{gameServer.Port()};
    std::unique_ptr<Platform::Engine> engine;
    std::mutex linesLock;
    std::vector<EngineLine> lines;
    std::vector<std::string> trace;
    std::shared_ptr<OkDialogRecorder> dialogs;
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;

    std::weak_ptr<Tessil::LudraDez::LudraDezApplication> hostApp;
    std::shared_ptr<Varnik::App::AppSubSystem> app;
    std::shared_ptr<Varnik::App::AccountNetworkSubSystem> account;
    std::shared_ptr<Varnik::App::GameNetworkSubSystem> game;
    std::shared_ptr<HookTrace> traced;
};

}  // namespace VarnikAppTest
