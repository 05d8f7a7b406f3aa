#pragma once
// Test support: a login server on the loopback test server. It checks the
// version, logs in one device (by its identifier or by its token), refuses
// every password, registers anyone and logs in any operator account, sending
// the logged-in client to the game server at `gamePort`. A test may script
// the status of the next answers, and reads every request as the server got
// it. Commands run on the server's socket threads, so the state is locked.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/core/base/DateTime.h"
#include "framework/core/types/Value.h"
#include "framework/net/testing/LoopbackServer.h"
#include "model/registry/ModelEnums.h"

namespace VarnikClientTest {

class LoopbackLoginServer {
public:
    static constexpr int64_t PlayerId = 42;
    static constexpr const char* DeviceId = "device-1";
    static constexpr const char* Token = "tok-5ecret-77";
    static Tessil::DateTime LoginTime();

    // What every login answers while it is set, in place of its own rules.
    struct Scripted {
        Varnik::Model::AccountStatusCode Result = Varnik::Model::AccountStatusCode::Successful;
        std::string Notice;
        // The game server's address and port a successful answer names.
        std::string GameSeverIP = "127.0.0.1";
        std::optional<int32_t> GameServerPort;
    };

    explicit LoopbackLoginServer(int32_t gamePort);
    ~LoopbackLoginServer();
    LoopbackLoginServer(const LoopbackLoginServer&) = delete;
    LoopbackLoginServer& operator=(const LoopbackLoginServer&) = delete;

    int32_t Port() const noexcept { return _server.Port(); }
    Tessil::Networking::Testing::LoopbackServer& Server() noexcept { return _server; }

    // Nothing: the version check answers by its own rule.
    void ScriptVersion(std::optional<Varnik::Model::AccountStatusCode> status);
    void ScriptLogins(std::optional<Scripted> answer);

    // The last request of the class as the server decoded it, or null.
    template <class T>
    std::shared_ptr<T> Last() const {
        std::lock_guard<std::mutex> g(_lock);
        auto it = _last.find(T::StaticClass().Name());
        return it == _last.end() ? nullptr : it->second.template ObjectAs<T>();
    }

    std::atomic<bool> PasswordReceived{false};
    std::atomic<int32_t> Platform{-1};
    std::atomic<int32_t> Requests{0};

    // Implementation details the commands share.
    struct Access;

private:
    void Record(const std::string& name, Tessil::Value request);

    const int32_t _gamePort;
    mutable std::mutex _lock;
    std::map<std::string, Tessil::Value> _last;              // guarded by _lock
    std::optional<Varnik::Model::AccountStatusCode> _version;  // guarded by _lock
    std::optional<Scripted> _logins;                           // guarded by _lock
    Tessil::Networking::Testing::LoopbackServer _server{Tessil::PacketFormats::Bson, true};
};

}  // namespace VarnikClientTest
