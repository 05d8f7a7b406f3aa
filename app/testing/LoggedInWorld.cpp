/*
 * Builds a client over loopback servers and drives it through login for tests. Start loads
 * content, points the client at the servers' ports, edits the module table and wakes the start-up
 * component, then fetches the modules from the global mapper. LogIn runs Start if needed, then the
 * two logins in turn. Each wait runs through RunUntil and fails the test if its condition is not
 * met. The destructor takes everything down while the servers and settings still exist.
 */
#include "app/testing/LoggedInWorld.h"

#include "app/DataStage.h"
#include "helpers/ServerEndPoint.h"
#include "model/definitions/PlayerConfig.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"
#include "registry/Rexes.h"

namespace Varnik::App::Testing {

using Client::Rexes;

void InstallPlayerConfig() {
    auto player = std::make_shared<Model::PlayerConfig>();
    player->MaxCardCeckCount = 2;
    Model::PlayerConfig::Default(player);
}

void SelectEndPoints(const Tessil::String& loginIp, int32_t loginPort, int32_t gamePort) {
    Client::NetworkSettings::SetSelectedEndPointsForTests(
        std::make_shared<Helpers::ServerEndPoint>(loginIp, loginPort, Tessil::String("")),
        std::make_shared<Helpers::ServerEndPoint>(Tessil::String("127.0.0.1"), gamePort, Tessil::String("")));
}

LoggedInWorld::LoggedInWorld(WorldOptions worldOptions) : ScreenWorld(std::move(worldOptions)) {
    InstallPlayerConfig();
    // Starts the server's time at a fixed UTC moment, not the machine's clock.
    gameServer.ServerTicks.store(Tessil::DateTime(2024, 6, 1, 12, 0, 0, 0, Tessil::DateTimeKind::Utc).Ticks());
    gameServer.Server().AddCommand(std::make_shared<ReportCommand>(reports));
    settings->Set(AccountNetworkSubSystem::LoginTimeOutSetting, "15");
}

LoggedInWorld::~LoggedInWorld() {
    // Connections close while the host still runs; then the host stops, and only then are the
    // module references dropped. Close comes last but still inside this destructor, because the
    // members declared in this class are destroyed once its body ends.
    if (account) account->Close();
    if (game) game->Close();
    host.Stop();
    app.reset();
    data.reset();
    account.reset();
    game.reset();
    audio.reset();
    support.reset();
    traced.reset();
    startup.reset();
    Close();
}

void LoggedInWorld::LoadContent() { DataStage::Load(SampleContent()); }

void LoggedInWorld::Start() {
    if (withContent) LoadContent();
    if (withLayouts) LoadLayouts();
    StartupServices services;
    services.Services = Platform::Services::ServiceSet::InMemory();
    services.Services.Settings = settings;
    services.Services.Device = device;
    // The sample's sounds, as the window plays them.
    services.Clips = [this](std::string_view key) { return art.Sounds.MakeClip(key); };
    // Preferences, settings and endpoints are installed before the start-up component wakes, so
    // the modules it makes find them in place.
    Client::AppPrefs::Install(services.Services.Preferences, services.Services.Paths);
    Client::NetworkSettings::UseSettings(*settings);
    SelectEndPoints(Tessil::String("127.0.0.1"), loginServer.Port(), gameServer.Port());

    StartupPlan plan = Startup::ClientPlan(services);
    auto& rows = plan.Modules;
    UseGuiModules(rows, guiModules);
    // An empty Make leaves the module out while its row stays in the table, so the order of the
    // others does not change.
    if (!withData) Startup::Row(rows, "DataSubSystem").Make = nullptr;
    Startup::Row(rows, Startup::ControllerRow).Make = controllerModule;
    if (!withAudio) Startup::Row(rows, "AudioSubSystem").Make = nullptr;
    if (!withSupport) Startup::Row(rows, "SupportSubSystem").Make = nullptr;
    // This world logs in by itself.
    Startup::Row(rows, "Bootstrapper").Make = nullptr;
    for (const auto& slot : lastModules) rows.push_back({"test module", slot});
    if (traceHooks) rows.push_back({"HookTrace", [this](Host& h) { traced = h.Add<HookTrace>(trace); }});
    // The plan is moved away here and rows refers into it, so every change to the table has to
    // come before this line.
    startup = WakeStartup(std::move(plan));
    hostApp = host.Application();
    const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global();
    app = mapper->Get<AppSubSystem>();
    if (withData) data = mapper->Get<DataSubSystem>();
    account = mapper->Get<AccountNetworkSubSystem>();
    game = mapper->Get<GameNetworkSubSystem>();
    if (withAudio) audio = mapper->Get<AudioSubSystem>();
    if (withSupport) support = mapper->Get<SupportSubSystem>();
    Step();
    // Set last; LogIn relies on it to avoid a second start.
    _started = true;
}

void LoggedInWorld::StartHost() {
    host.Start();
    hostApp = host.Application();
}

void LoggedInWorld::DeviceLogin() {
    std::vector<int64_t> finished;
    // Subscribed before the login is invoked, so a login that finishes at once is not missed.
    auto sub = Rexes::OnLoginAccountFinished().AddActionListener([&](int64_t id) { finished.push_back(id); });
    Rexes::AccountAndroidMachineCodeLogin().Invoke();
    const bool done = RunUntil([&] { return !finished.empty(); });
    // Disposed before the assertion, which returns from the method on failure; the listener holds
    // a reference to the local list and must not outlive it.
    sub->Dispose();
    ASSERT_TRUE(done) << "the device login did not finish";
}

void LoggedInWorld::GameLogin() {
    Rexes::GameLogin().Invoke();
    ASSERT_TRUE(RunUntil([] { return Rexes::GameLoginSuccessful().Value(); })) << "the game login did not succeed";
}

void LoggedInWorld::LogIn(std::shared_ptr<Model::GameData> player) {
    if (!_started) Start();
    if (player) gameServer.Record(std::move(player));
    DeviceLogin();
    // A failed ASSERT returns only from DeviceLogin, so without this check the game login would
    // run after a failed device login.
    if (::testing::Test::HasFatalFailure()) return;
    GameLogin();
}

std::shared_ptr<Client::ClientGameDataCache> LoggedInWorld::Cache() const { return Client::VarnikClientGlobal::DataCache(); }

void LoggedInWorld::Disconnect() {
    // Reconnecting is turned off before closing, so that the client does not restore the
    // connection this method waits to see dropped.
    GameClient()->TryReconnect(false);
    GameClient()->Close(Tessil::String("test"));
    ASSERT_TRUE(RunUntil([this] { return !GameClient()->IsConnected(); })) << "the game connection stays open";
}

// Waits only for the connection itself; no login is invoked here.
void LoggedInWorld::Reconnect() {
    GameClient()->Connect("127.0.0.1", gameServer.Port());
    ASSERT_TRUE(RunUntil([this] { return GameClient()->IsConnected(); })) << "the game server takes no connection";
}

}  // namespace Varnik::App::Testing
