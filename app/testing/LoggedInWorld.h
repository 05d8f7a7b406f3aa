#pragma once
// The logged-in world: the client's modules made by the start-up component,
// in its order, over the sample content, against the loopback login server
// and the table-driven game server on 127.0.0.1 (which also takes the
// client's error reports); LogIn logs the device in
// and then the game with the player record the test gives.
//
// Start-up order, and where each module comes from:
//   App, the GUI modules (guiModules, in order), Data (withData),
//   AccountNetwork, GameNetwork, the controller module (controllerModule),
//   Audio (withAudio), Support (withSupport), then what `lastModules` adds.
// The boot world adds the Bootstrapper last; this world logs in without it.
#include <functional>
#include <memory>
#include <vector>

#include "app/AccountNetworkSubSystem.h"
#include "app/AppSubSystem.h"
#include "app/AudioSubSystem.h"
#include "app/DataSubSystem.h"
#include "app/GameNetworkSubSystem.h"
#include "app/SupportSubSystem.h"
#include "app/testing/LoopbackGameServer.h"
#include "app/testing/ScreenWorld.h"
#include "app/testing/WorldRecorders.h"
#include "client/ClientGameDataCache.h"
#include "client/testing/LoopbackLoginServer.h"
#include "framework/ludra/LudraDezApplication.h"
#include "model/player/GameData.h"
#include "platform/services/ServiceSet.h"

namespace Varnik::App::Testing {

// A player configuration with room for two card decks (the host's teardown
// takes it away again).
void InstallPlayerConfig();
// The login endpoint at `loginIp`:`loginPort`, the game endpoint at 127.0.0.1:`gamePort`.
void SelectEndPoints(const Tessil::String& loginIp, int32_t loginPort, int32_t gamePort);

class LoggedInWorld : public ScreenWorld {
public:
    static constexpr const char* Token = VarnikClientTest::LoopbackLoginServer::Token;
    static constexpr int64_t PlayerId = VarnikClientTest::LoopbackLoginServer::PlayerId;
    // Adds one module to the host, in its row of the start-up table.
    using ModuleSlot = std::function<void(Host&)>;

    explicit LoggedInWorld(WorldOptions options = {});
    ~LoggedInWorld() override;

    // ---- what Start makes (set before it)
    // The sample's texts, configuration and definitions, read first as the
    // boot's data stage reads them; off for tests that store their own.
    bool withContent = true;
    // The GUI modules (Mapping, Resource, CardImage, Gui), made right after App.
    std::vector<ModuleSlot> guiModules = GuiModules();
    // The sample's GUI layouts registered in the engine first.
    bool withLayouts = true;
    bool withData = false;
    // Made in the start-up table's controller row, after GameNetwork; none
    // leaves the row out.
    ModuleSlot controllerModule;
    bool withAudio = false;
    bool withSupport = false;
    // Made after all of the above (modules a test traces with).
    std::vector<ModuleSlot> lastModules;
    // A module made last that writes its stop and destroy hooks to `trace`.
    bool traceHooks = false;

    // The sample's texts, configuration and definitions, as the boot's data
    // stage reads them.
    void LoadContent();
    // The content (withContent), the services in memory, the endpoints at
    // the world's servers, then the start-up component woken over the
    // client's table with the rows above (the modules in start-up order, the
    // application host), then one frame. A fixture that offers handlers
    // first overrides it and calls it.
    virtual void Start();
    // The application host over the modules added so far, its beat in the engine.
    void StartHost();
    // The device login, then the game login, each waited for (bounded).
    void DeviceLogin();
    void GameLogin();
    // Start (unless started), the game server's record `player` (none: the
    // server's own), then both logins.
    void LogIn(std::shared_ptr<Varnik::Model::GameData> player = nullptr);
    bool Started() const noexcept { return _started; }

    // ---- the game connection
    std::shared_ptr<Client::ClientGameDataCache> Cache() const;
    std::shared_ptr<Tessil::Networking::NetworkClient> GameClient() const { return game->GameClient(); }
    // Drops the game connection from the client's side, without reconnecting.
    void Disconnect();
    // Connects to the game server again.
    void Reconnect();

    std::shared_ptr<Platform::Services::MemorySettings> settings = std::make_shared<Platform::Services::MemorySettings>();
    std::shared_ptr<Platform::Services::FixedDeviceIdentity> device = std::make_shared<Platform::Services::FixedDeviceIdentity>(
        VarnikClientTest::LoopbackLoginServer::DeviceId, "Pixel", "Android 14");
    LoopbackGameServer gameServer{PlayerId, Tessil::String(Token)};
    // The client error reports the game server took.
    ReportArrivals reports;
    VarnikClientTest::LoopbackLoginServer loginServer{gameServer.Port()};

    std::weak_ptr<Tessil::LudraDez::LudraDezApplication> hostApp;
    // The component Start woke (destroyed when its scene is unloaded).
    std::shared_ptr<Startup> startup;
    std::shared_ptr<AppSubSystem> app;
    std::shared_ptr<DataSubSystem> data;
    std::shared_ptr<AccountNetworkSubSystem> account;
    std::shared_ptr<GameNetworkSubSystem> game;
    std::shared_ptr<AudioSubSystem> audio;
    std::shared_ptr<SupportSubSystem> support;
    std::vector<std::string> trace;
    std::shared_ptr<HookTrace> traced;

private:
    bool _started = false;
};

}  // namespace Varnik::App::Testing
