/*
 * Plays the login side of a client boot from fixed data: one command answers the version check,
 * the other the device login. Both run on the server's socket threads while the test thread sets
 * scripted answers and reads the recorded requests, so they meet only in fields guarded by _lock.
 * Each command first works out its own status, then lets a scripted one replace it. The
 * constructor registers the commands and starts the server, which runs until the destructor stops
 * it.
 */
#include "app/testing/BootLoginServer.h"

#include "client/LoginModel.h"
#include "framework/net/NetworkCommand.h"

namespace Varnik::App::Testing {

namespace Login = Varnik::LoginModel;
using Model::AccountStatusCode;
using Tessil::String;

namespace {
// Takes the command name from the request type, so a subclass supplies only Execute and its name
// follows the request class.
template <class Request, class Result>
class Command : public Tessil::Networking::NetworkCommandOf<Request, Result> {
public:
    String FullName() const override { return String("Varnik.Login." + Request::StaticClass().Name()); }
    bool IsPublicCommand() const override { return true; }
};
}  // namespace

// The app version is judged before the resource address. A client with version 0.869, operator
// "zu" and a foreign address gets RequestNewResVersion together with this server's address; asking
// again with that address gives Successful.
class BootLoginServer::Version final : public Command<Login::CheckVersionV2, Login::CheckVersionResultV2> {
public:
    explicit Version(BootLoginServer& owner) : _owner(owner) {}

protected:
    std::shared_ptr<Login::CheckVersionResultV2> Execute(Tessil::Networking::NetworkSession*,
                                                         const Tessil::Networking::INetworkInfo&,
                                                         const std::shared_ptr<Login::CheckVersionV2>& r) override {
        std::lock_guard<std::mutex> g(_owner._lock);
        // Recorded before the decision, so refused checks appear in CheckedAddresses too.
        _owner._checked.push_back(r->ResourceUrl.str());
        auto result = std::make_shared<Login::CheckVersionResultV2>();
        if (r->AppVersion != "0.869" || r->Operator != "zu") {
            result->Result = AccountStatusCode::RequestNewAppVersion;
        } else {
            result->Result = r->ResourceUrl.str() == _owner._resourceAddress ? AccountStatusCode::Successful
                                                                             : AccountStatusCode::RequestNewResVersion;
        }
        // The script replaces only the status; both addresses and the resource version are still
        // filled in below.
        if (_owner._version) result->Result = *_owner._version;
        result->AppUrl = String(AppUrl);
        result->ResourceUrl = String(_owner._resourceAddress);
        result->GameResVersion = String("res-1");
        return result;
    }

private:
    BootLoginServer& _owner;
};

class BootLoginServer::MachineLogin final : public Command<Login::AndroidMachineCodeLoginV2, Login::UserLoginResultV2> {
public:
    explicit MachineLogin(BootLoginServer& owner) : _owner(owner) {}

protected:
    std::shared_ptr<Login::UserLoginResultV2> Execute(Tessil::Networking::NetworkSession*,
                                                      const Tessil::Networking::INetworkInfo&,
                                                      const std::shared_ptr<Login::AndroidMachineCodeLoginV2>& r) override {
        std::lock_guard<std::mutex> g(_owner._lock);
        _owner._devices.push_back(r->UserId.str());
        auto result = std::make_shared<Login::UserLoginResultV2>();
        // An empty identifier is still recorded above and answered with NoUser, unless a scripted
        // status overrides it.
        result->Result = r->UserId.IsNullOrEmpty() ? AccountStatusCode::NoUser : AccountStatusCode::Successful;
        if (_owner._login) result->Result = *_owner._login;
        if (_owner._notice) result->Notice = String(*_owner._notice);
        result->AppUrl = String(AppUrl);
        result->ResourceUrl = String(_owner._resourceAddress);
        // Tests the final status, after the script. A scripted refusal therefore carries no
        // player, token or game server, while a scripted Successful carries them even for an empty
        // identifier.
        if (result->Result == AccountStatusCode::Successful) {
            // A scripted target replaces host and port together, so a test that changes one must
            // supply both.
            const auto target = _owner._target.value_or(std::make_pair(std::string("127.0.0.1"), _owner._gamePort));
            result->PlayerId = PlayerId;
            // One minute before the 12:00:00 UTC that BootWorld sets as the game server's time.
            result->Time = Tessil::DateTime(2024, 6, 1, 11, 59, 0, 0, Tessil::DateTimeKind::Utc);
            result->MD5 = String(Token);
            result->GameSeverIP = String(target.first);
            result->GameServerPort = target.second;
        }
        return result;
    }

private:
    BootLoginServer& _owner;
};

// The commands keep a reference to this object and are added before Start, so the first connection
// already finds them. _server is the last member and hence destroyed first, while the state the
// commands use still exists.
BootLoginServer::BootLoginServer(std::string resourceAddress, int32_t gamePort)
    : _resourceAddress(std::move(resourceAddress)), _gamePort(gamePort) {
    _server.AddCommand(std::make_shared<Version>(*this));
    _server.AddCommand(std::make_shared<MachineLogin>(*this));
    _server.Start();
}

BootLoginServer::~BootLoginServer() { _server.Stop(); }

// Holds for later checks until changed; an empty optional brings back the computed answer.
void BootLoginServer::ScriptVersion(std::optional<AccountStatusCode> status) {
    std::lock_guard<std::mutex> g(_lock);
    _version = status;
}

void BootLoginServer::ScriptLogin(std::optional<AccountStatusCode> status) {
    std::lock_guard<std::mutex> g(_lock);
    _login = status;
}

void BootLoginServer::ScriptNotice(std::optional<std::string> notice) {
    std::lock_guard<std::mutex> g(_lock);
    _notice = std::move(notice);
}

void BootLoginServer::ScriptGameServer(std::optional<std::pair<std::string, int32_t>> target) {
    std::lock_guard<std::mutex> g(_lock);
    _target = std::move(target);
}

// Returns a copy made under the lock, so the caller can walk it while socket threads append to the
// original.
std::vector<std::string> BootLoginServer::CheckedAddresses() const {
    std::lock_guard<std::mutex> g(_lock);
    return _checked;
}

std::vector<std::string> BootLoginServer::LoggedInDevices() const {
    std::lock_guard<std::mutex> g(_lock);
    return _devices;
}

}  // namespace Varnik::App::Testing
