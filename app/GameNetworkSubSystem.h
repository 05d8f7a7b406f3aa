#pragma once
// The game-server module: owns the one long-lived game connection and
// installs it as the client global; the game login with the login server's
// result, the re-login after the client's own reconnect, the forced reboot,
// the reconnect timer on each second, the loading-screen lock on channel-1
// traffic, and the developer's debug login.
//
// Threads: connect answers, Reconnected and the channel events come on socket
// threads (the last two inside the client's lock); each is posted to the
// main-thread queue, and the socket thread does nothing else but switch
// TryReconnect on after a connect. Request errors may also come from a
// socket thread and hop over the same way.
//
// A refused game login closes the connection with "bye" and turns
// TryReconnect off, so that a drop can never reconnect and re-login the
// previous player without a token; only ChallengingByAnotherPlayer keeps the
// connection, which the count-down polls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppNamespace.h"
#include "framework/core/base/DateTime.h"
#include "framework/core/types/Results.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/net/TcpNetworkClient.h"
#include "platform/services/Settings.h"
#include "protocol/SessionMessages.h"

namespace Varnik::App {

class GameNetworkSubSystem final : public Tessil::LudraDez::DezModule {
    TESSIL_CLASS(GameNetworkSubSystem, Tessil::LudraDez::DezModule)

    static constexpr int32_t RequestChannel = 1;
    // The refusal that keeps the connection: another player is attacking.
    static constexpr const char* ChallengedStatus = "ChallengingByAnotherPlayer";

    // The settings say whether the developer's debug login may run.
    // ArgumentNullException for missing settings; InvalidOperationException
    // when the client globals are already set up.
    explicit GameNetworkSubSystem(std::shared_ptr<Platform::Services::ISettings> settings);
    ~GameNetworkSubSystem() override;

    std::shared_ptr<Tessil::Networking::NetworkClient> GameClient() const { return _gameClient; }

    void OnStart() override;
    // Closes the game connection with "bye".
    void Close();

    void DoGameServerLogin();
    void DoDebugGameLogin();
    void ForceRelogin();
    void InitProtect(Tessil::DateTime protectTime);
    void HandleGameConnected();

    // The reason of the module's last close of the game connection ("bye",
    // "relogin", "reconnect"), which the transport does not report back.
    const std::string& LastCloseReason() const noexcept { return _lastCloseReason; }

private:
    void OnLoginResult(const std::shared_ptr<Protocol::GameLoginResult>& result);
    void OnLoginError(const std::shared_ptr<Tessil::ErrorResult>& error);
    void OnConnectFailed(const std::shared_ptr<Tessil::ErrorResult>& error);
    void OnDebugLoginResult(const std::shared_ptr<Protocol::GameLoginResult>& result);
    void ReLogin();
    void OnChannelTraffic(int32_t channel);
    void Post(std::function<void()> step);
    void CloseClient(const char* reason);

    std::shared_ptr<Platform::Services::ISettings> _settings;
    std::shared_ptr<Tessil::Networking::Client::LongTermTcpNetworkClient> _gameClient;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::vector<std::shared_ptr<Tessil::IDisposable>> _clientEvents;
    std::string _lastCloseReason;  // main thread only
    // "ip:port" of the game login's connection while it is open (main thread only).
    std::string _connectedTarget;
};

}  // namespace Varnik::App
