/*
 * Connects, logs in and closes the game connection, and reports each outcome through the Rexes
 * signals. A login runs as connect, then request, then a result or error handler that sets the
 * state and raises the events. Work that starts on a socket thread is queued, and the queued step
 * tests the shared token before it touches the module. The game login turns TryReconnect off
 * before a new connect and on once it succeeds; a refusal turns it off again before closing,
 * except the one that keeps the connection.
 */
#include "app/GameNetworkSubSystem.h"

#include <charconv>
#include <exception>
#include <string>
#include <utility>

#include "client/ClientGameDataCache.h"
#include "client/LoginModel.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "game/board/StatusCodeHelper.h"
#include "gui/types/GuiTypes.h"
#include "registry/NetworkSettings.h"
#include "registry/Rexes.h"

namespace Varnik::App {

using Client::NetworkSettings;
using Client::Rexes;
using Client::VarnikClientGlobal;
using Tessil::ErrorResult;
using Tessil::LogMessage;
using Tessil::String;
using Tessil::Networking::ChannelPackageEventArgs;
using Tessil::Networking::NetworkDeliveryMethods;

namespace {

constexpr const char* Location = "GameNetworkSubSystem";
constexpr const char* BootScene = "GameBegin";

// Tests the token when the step runs and not when it is queued, so a step still waiting when the
// destructor resets the token is dropped. The steps capture a bare `this`, which the test guards
// only if the module is destroyed on the thread that runs the queue.
void PostIfAlive(const std::weak_ptr<int>& alive, std::function<void()> step) {
    Tessil::QueuedAction::Do([alive, step = std::move(step)] {
        if (!alive.expired()) step();
    });
}

std::string ErrorText(const std::shared_ptr<ErrorResult>& error) {
    return Helpers::StatusCodeHelper::GetText(error ? error->StatusCode.str() : std::string());
}

// The game server's address as the login result or the endpoint table names
// it: a numeric address and a port of 1 to 65535, or an exception; a name or
// port 0 would connect somewhere no server was named.
std::shared_ptr<Tessil::IFuture> ConnectTo(Tessil::Networking::NetworkClient& client, const String& ip, int32_t port) {
    // This throws before there is any future to carry an error, so both callers wrap the call in a
    // try. 65535 passes, 65536 and -1 do not.
    if (port < 1 || port > 65535)
        throw Tessil::ArgumentOutOfRangeException("port", "The game server port " + std::to_string(port) +
                                                              " lies outside 1 to 65535.");
    return client.Connect(ip.str(), port);
}

// Gives an exception from the connect call the form a failed future delivers, so the game login
// can handle both in OnConnectFailed.
std::shared_ptr<ErrorResult> ConnectError(const std::exception& e) {
    return std::make_shared<ErrorResult>(String("ClientError"), String(e.what()), String(Location));
}

}  // namespace

GameNetworkSubSystem::GameNetworkSubSystem(std::shared_ptr<Platform::Services::ISettings> settings)
    : _settings(std::move(settings)) {
    // Tested before the client is made, so missing settings leave the client globals untouched.
    if (!_settings) throw Tessil::ArgumentNullException("settings");
    Helpers::StatusCodeHelper::Initialize();
    _gameClient = std::make_shared<Tessil::Networking::Client::LongTermTcpNetworkClient>(Tessil::PacketFormats::Bson,
                                                                                        true, true, true);
    _gameClient->SetName(String("GameClient"));
    _gameClient->TryReconnect(true);
    // Comes before the subscriptions: if the globals are already set up this throws, the
    // destructor does not run for a half-built module, and no handler with a bare `this` has been
    // added yet.
    VarnikClientGlobal::InitializeClient(_gameClient);

    // Socket threads, inside the client's lock: only the hand-over.
    const std::weak_ptr<int> alive = _alive;
    _clientEvents.push_back(_gameClient->Closed.Subscribe([](Tessil::Object*, const Tessil::EventArgsBase&) {}));
    auto traffic = [alive, this](Tessil::Object*, const ChannelPackageEventArgs& e) {
        // Filtered on the socket thread, so packages of other channels put nothing in the
        // main-thread queue.
        if (e.Channel() != RequestChannel) return;
        PostIfAlive(alive, [this] { OnChannelTraffic(RequestChannel); });
    };
    _clientEvents.push_back(_gameClient->ChannelSending.Subscribe(traffic));
    _clientEvents.push_back(_gameClient->ChannelReceived.Subscribe(traffic));
    _clientEvents.push_back(_gameClient->Reconnected.Subscribe([alive, this](Tessil::Object*, const Tessil::EventArgsBase&) {
        PostIfAlive(alive, [this] { ReLogin(); });
    }));
}

GameNetworkSubSystem::~GameNetworkSubSystem() {
    // The token goes first: steps still queued, and events raised while the client closes below,
    // then find it expired. The catch-all is needed because an exception leaving a destructor ends
    // the program.
    _alive.reset();
    try {
        for (auto& e : _clientEvents) e->Dispose();
        if (Listeners) Listeners->Dispose();
        Close();
    } catch (...) {
    }
}

void GameNetworkSubSystem::Post(std::function<void()> step) { PostIfAlive(_alive, std::move(step)); }

void GameNetworkSubSystem::OnStart() {
    // Every listener captures a bare `this`; keeping them in Listeners lets the destructor take
    // them off together.
    Listeners += Rexes::ForceReboot().AddActionListener([this] { ForceRelogin(); });
    Listeners += Rexes::GameLogin().AddActionListener([this] { DoGameServerLogin(); });
    Listeners += Rexes::GameDebugLogin().AddActionListener([this] { DoDebugGameLogin(); });
    Listeners += Rexes::SecondAction().AddActionListener([this] { _gameClient->Update(); });
}

void GameNetworkSubSystem::Close() { CloseClient("bye"); }

void GameNetworkSubSystem::CloseClient(const char* reason) {
    if (!_gameClient) return;
    // Recorded before the close, so a handler that runs during it already reads the new reason.
    _lastCloseReason = reason;
    _gameClient->Close(String(reason));
}

// ---- the game login

void GameNetworkSubSystem::DoGameServerLogin() {
    const auto config = Rexes::TargetGameServerConfig().Value();
    // Without a target there is nothing to connect to: the login is reported as failed and a
    // connection that is open stays as it is.
    if (!config) {
        Rexes::OnNetworkError().InvokeQueued();
        Rexes::GameLoginSuccessful().Value(false);
        return;
    }
    Tessil::Logs::LogDebug(LogMessage("GameNetworkSubSystem.DoGameServerLogin"));
    auto request = std::make_shared<Protocol::GameLogin>();
    request->PlayerId = config->PlayerId;
    request->Time = config->Time;
    request->MD5 = config->MD5;
    const std::weak_ptr<int> alive = _alive;
    // Used on both paths below, at once on a kept connection or after a fresh connect. The request
    // was filled from the config beforehand, so a config replaced during the connect does not mix
    // into this login. Errors are posted because they may arrive on a socket thread; the result
    // handler tests the token where it runs.
    auto send = [alive, this, request] {
        VarnikClientGlobal::Sender()
            ->SendGameLogin(request, NetworkDeliveryMethods::Default, RequestChannel)
            ->OnResult([alive, this](const std::shared_ptr<Protocol::GameLoginResult>& result) {
                if (!alive.expired()) OnLoginResult(result);
            })
            .OnError([alive, this](const std::shared_ptr<ErrorResult>& error) {
                PostIfAlive(alive, [this, error] { OnLoginError(error); });
            });
    };
    // Address and port together, so the same address with another port is another target. Closing
    // does not clear the remembered target, which is why the reuse test also asks whether the
    // client is connected.
    const std::string target = config->GameSeverIP.str() + ":" + std::to_string(config->GameServerPort);
    // The count-down logs in again on the connection it kept open: that
    // connection serves as it is. Any other open connection is ended first,
    // so that the new connect is a first connect and not the client's own
    // reconnect, which would re-login the previous player.
    if (_gameClient->IsConnected() && target == _connectedTarget) {
        _gameClient->TryReconnect(true);
        // Queued like the send after a fresh connect, so the request leaves from the main-thread
        // queue on both paths.
        Post(send);
        return;
    }
    if (_gameClient->IsStarted()) CloseClient("bye");
    // Empty until the new connect succeeds, so after a failed connect the old target cannot match
    // at the next login.
    _connectedTarget.clear();
    // A failed connect must not start reconnect attempts.
    _gameClient->TryReconnect(false);
    std::shared_ptr<Tessil::IFuture> connect;
    try {
        connect = ConnectTo(*_gameClient, config->GameSeverIP, config->GameServerPort);
    } catch (const std::exception& e) {
        auto error = ConnectError(e);
        // Posted and not called, so that this failure, like one from the future, is reported after
        // the current call has returned.
        Post([this, error] { OnConnectFailed(error); });
        return;
    }
    // Held weakly because the handler below may run on a socket thread after the module is gone:
    // it must neither reach the client through `this` nor keep it alive.
    const std::weak_ptr<Tessil::Networking::Client::LongTermTcpNetworkClient> client = _gameClient;
    connect->OnResult([alive, client, this, target, send](const std::any&) {
        // Switched on at once and not in the posted step, so a drop before the main thread gets to
        // the queue is covered too.
        if (auto c = client.lock()) c->TryReconnect(true);
        PostIfAlive(alive, [this, target, send] {
            // Noted before the login is answered: if the answer is ChallengedStatus, the
            // connection stays open and the next attempt recognises it by this target.
            _connectedTarget = target;
            send();
        });
    });
    connect->OnError([alive, this](const std::shared_ptr<ErrorResult>& error) {
        PostIfAlive(alive, [this, error] { OnConnectFailed(error); });
    });
}

void GameNetworkSubSystem::OnConnectFailed(const std::shared_ptr<ErrorResult>& error) {
    Tessil::Logs::LogError(LogMessage(ErrorText(error)));
    Rexes::OnNetworkError().InvokeQueued();
    // Set before OnLoginGameFailed is raised, so its listeners already read the login as failed.
    // They get an empty status when no error object came.
    Rexes::GameLoginSuccessful().Value(false);
    Rexes::OnLoginGameFailed().Invoke(error ? error->StatusCode : String());
}

void GameNetworkSubSystem::OnLoginResult(const std::shared_ptr<Protocol::GameLoginResult>& result) {
    if (!result) return;
    const auto& cache = VarnikClientGlobal::DataCache();
    Tessil::Logs::LogDebug(LogMessage("Logged in to game server."));
    // Protection is set before GameServerLoggedIn, so its listeners read this login's values. A
    // result without a record leaves IsInProtectTime as it was.
    Rexes::PerfectProtect().Value(result->PerfectProtects);
    if (result->Data) InitProtect(result->Data->BattleProtectEndTime);
    Rexes::GameServerLoggedIn().Invoke();
    // The record is published from the client's cache and not from the result; without a cache the
    // value is null.
    Rexes::GameData().SetValueQueued(cache ? cache->Data() : nullptr);
    Rexes::GameLoginSuccessful().Value(true);
    Rexes::OnLoginGameFinished().InvokeQueued();
    Rexes::DoControllerEvent().Invoke(String(std::string(Functions::GuiTypes::OnPlayerLogin)));
    HandleGameConnected();
}

void GameNetworkSubSystem::OnLoginError(const std::shared_ptr<ErrorResult>& error) {
    // A missing error counts as an empty status, which differs from ChallengedStatus and therefore
    // closes the connection below.
    const String status = error ? error->StatusCode : String();
    Tessil::Logs::LogError(LogMessage(error ? error->Message.str() : std::string()));
    Tessil::Logs::LogError(LogMessage(ErrorText(error)));
    Rexes::GameLoginSuccessful().Value(false);
    // The count-down polls the connection while another player attacks;
    // any other refusal leaves a connection that no login authenticated.
    if (status.str() != ChallengedStatus) {
        // Off before the close, so that the drop cannot start a reconnect and with it a re-login.
        _gameClient->TryReconnect(false);
        CloseClient("bye");
    }
    // Raised last, when the connection is already closed or kept on purpose, so a listener that
    // starts another login at once meets a settled state.
    Rexes::OnLoginGameFailed().Invoke(status);
}

void GameNetworkSubSystem::HandleGameConnected() {
    Rexes::MainPageTodoCount().Update();
    Rexes::CardPageTodoCount().Update();
    Rexes::LevelPageTodoCount().Update();
    const auto& cache = VarnikClientGlobal::DataCache();
    // The record is tested first, so the authority is not asked for while no player is loaded;
    // either one missing hides the console.
    Rexes::DebugConsoleVisible().Value(cache && cache->Data() &&
                                       cache->HasAuthority(Model::DevAuthority::ModifyCurrency));
}

void GameNetworkSubSystem::InitProtect(Tessil::DateTime protectTime) {
    const auto& cache = VarnikClientGlobal::DataCache();
    // The comparison is strict: with an end time of 12:00:00, a server time of 11:59:59 gives true
    // and 12:00:00 gives false. Without a cache or a server clock the answer is false. It is taken
    // once per call and does not follow the clock afterwards.
    const bool protectedNow = cache && cache->ServerTime() && protectTime > cache->ServerTime()->ServerNow();
    Rexes::IsInProtectTime().Value(protectedNow);
}

// ---- re-login, reboot, traffic

void GameNetworkSubSystem::ReLogin() {
    const auto& cache = VarnikClientGlobal::DataCache();
    // A reconnect without a loaded player record has nobody to log in again, so no request is
    // sent.
    if (!cache || !cache->Data()) return;
    auto request = std::make_shared<Protocol::ReLogin>();
    request->PlayerId = cache->Data()->Id;
    const std::weak_ptr<int> alive = _alive;
    VarnikClientGlobal::Sender()
        ->SendReLogin(request, NetworkDeliveryMethods::Default, RequestChannel)
        ->OnResult([alive, this](const std::shared_ptr<Protocol::ReLoginResult>&) {
            if (alive.expired()) return;
            _gameClient->TryReconnect(true);
            Rexes::PerformGuiDisplay().Invoke();
            Tessil::Logs::LogDebug(LogMessage("Reconnected to game server."));
        })
        .OnError([alive, this](const std::shared_ptr<ErrorResult>& error) {
            PostIfAlive(alive, [this, error] {
                Tessil::Logs::LogError(LogMessage(ErrorText(error)));
                // A refused re-login leaves no session to go on with. Reconnect goes off before
                // the close, since a new Reconnected event would only send the same request again;
                // the boot scene is loaded last.
                _gameClient->TryReconnect(false);
                CloseClient("reconnect");
                Rexes::LoadScene().Invoke(String(BootScene));
            });
        });
}

void GameNetworkSubSystem::ForceRelogin() {
    // The same order as after a refused re-login, so no reconnect can start while the boot scene
    // is being loaded.
    _gameClient->TryReconnect(false);
    CloseClient("relogin");
    Rexes::LoadScene().Invoke(String(BootScene));
}

void GameNetworkSubSystem::OnChannelTraffic(int32_t channel) {
    if (channel == RequestChannel) Rexes::LoadingScreenLock().Value(false);
}

// ---- the developer's debug login

void GameNetworkSubSystem::DoDebugGameLogin() {
    // The debug login needs no token: it may only run on a developer's install.
    if (!_settings->DeveloperMode()) {
        Tessil::Logs::LogWarning(LogMessage("The debug game login runs only with the developer setting."));
        return;
    }
    const std::string idText = NetworkSettings::DebugUserId().str();
    int64_t playerId = 0;
    // The whole text must be the number: "12a" parses as 12 but stops at the "a", short of the
    // end, and is refused. A number too large for 64 bits sets the error code and is refused as
    // well.
    const auto parsed = std::from_chars(idText.data(), idText.data() + idText.size(), playerId);
    if (idText.empty() || parsed.ec != std::errc() || parsed.ptr != idText.data() + idText.size()) {
        Tessil::Logs::LogWarning(LogMessage("The settings give no numeric debug player id."));
        return;
    }
    const auto endPoint = NetworkSettings::SelectedGameEndPoint();
    std::shared_ptr<Tessil::IFuture> connect;
    try {
        // Thrown into the catch below, so a missing end point and a port out of range are reported
        // in the same way.
        if (!endPoint) throw Tessil::InvalidOperationException("No game server end point is selected.");
        connect = ConnectTo(*_gameClient, endPoint->IP, endPoint->Port);
    } catch (const std::exception& e) {
        auto error = ConnectError(e);
        Post([error] { Tessil::Logs::LogError(LogMessage(ErrorText(error))); });
        return;
    }
    const std::weak_ptr<int> alive = _alive;
    // Serves both the failed connect and the refused login. It captures the token but no `this`,
    // as it only writes to the log.
    auto logError = [alive](const std::shared_ptr<ErrorResult>& error) {
        PostIfAlive(alive, [error] { Tessil::Logs::LogError(LogMessage(ErrorText(error))); });
    };
    connect->OnResult([alive, this, playerId, logError](const std::any&) {
        // The request is made after the hop to the main thread; the player id travels by value, so
        // later changes of the setting do not affect this login.
        PostIfAlive(alive, [alive, this, playerId, logError] {
            auto request = std::make_shared<Protocol::DebugLogin>();
            request->PlayerId = playerId;
            VarnikClientGlobal::Sender()
                ->SendDebugLogin(request, NetworkDeliveryMethods::Default, RequestChannel)
                ->OnResult([alive, this](const std::shared_ptr<Protocol::GameLoginResult>& result) {
                    if (!alive.expired()) OnDebugLoginResult(result);
                })
                .OnError(logError);
        });
    });
    connect->OnError(logError);
}

void GameNetworkSubSystem::OnDebugLoginResult(const std::shared_ptr<Protocol::GameLoginResult>& result) {
    if (!result) return;
    const auto& cache = VarnikClientGlobal::DataCache();
    Tessil::Logs::LogDebug(LogMessage("Debug logged in to game sever."));
    if (result->Data) InitProtect(result->Data->BattleProtectEndTime);
    Rexes::GameServerLoggedIn().Invoke();
    // The debug login sets neither GameLoginSuccessful nor OnLoginGameFinished, so their listeners
    // do not run; the refresh of the display and the way into the main UI are asked for here
    // directly.
    Rexes::UpdateControllerFromMainLine().Invoke();
    Rexes::PerformGuiDisplay().Invoke();
    Rexes::OpenDoorEnterMainUI().Invoke();
    Rexes::GameData().SetValueQueued(cache ? cache->Data() : nullptr);
    HandleGameConnected();
}

}  // namespace Varnik::App
