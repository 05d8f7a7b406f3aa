#pragma once
// The boot world's login server on the loopback test server: it accepts the
// client's version when the check names this server's resource address, and
// sends it there otherwise; it logs in any device by its identifier, naming
// the game server. A test may script the version answer, every login's
// status and the game server's address in the login result. Commands run on
// socket threads, so the state is locked.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/net/testing/LoopbackServer.h"
#include "model/registry/ModelEnums.h"

namespace Varnik::App::Testing {

class BootLoginServer {
public:
    static constexpr int64_t PlayerId = 42;
    static constexpr const char* Token = "boot-t0ken-secret";
    static constexpr const char* AppUrl = "https://app.example/varnik-0.870.apk";

    BootLoginServer(std::string resourceAddress, int32_t gamePort);
    ~BootLoginServer();
    BootLoginServer(const BootLoginServer&) = delete;
    BootLoginServer& operator=(const BootLoginServer&) = delete;

    int32_t Port() const noexcept { return _server.Port(); }

    void ScriptVersion(std::optional<Model::AccountStatusCode> status);
    // Every login answers the status while it is set.
    void ScriptLogin(std::optional<Model::AccountStatusCode> status);
    // Every login result carries the notice while it is set.
    void ScriptNotice(std::optional<std::string> notice);
    void ScriptGameServer(std::optional<std::pair<std::string, int32_t>> target);
    // The resource address of every version check, in order.
    std::vector<std::string> CheckedAddresses() const;
    std::vector<std::string> LoggedInDevices() const;

private:
    class Version;
    class MachineLogin;

    const std::string _resourceAddress;
    const int32_t _gamePort;
    mutable std::mutex _lock;
    std::optional<Model::AccountStatusCode> _version;               // guarded by _lock
    std::optional<Model::AccountStatusCode> _login;                 // guarded by _lock
    std::optional<std::string> _notice;                             // guarded by _lock
    std::optional<std::pair<std::string, int32_t>> _target;         // guarded by _lock
    std::vector<std::string> _checked;                              // guarded by _lock
    std::vector<std::string> _devices;                              // guarded by _lock
    Tessil::Networking::Testing::LoopbackServer _server{Tessil::PacketFormats::Bson, true};
};

}  // namespace Varnik::App::Testing
