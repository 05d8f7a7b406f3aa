/*
 * Plays the account server for tests, answering version checks, logins and registrations on the
 * loopback test server. Each command counts and records its request, then builds a reply from a
 * fixed rule, which a test can override with a script. The commands reach the scripts, the log of
 * requests and the game port through Access; a script is set and read under the same lock, so a
 * test may change it between requests.
 */
#include "client/testing/LoopbackLoginServer.h"

#include <utility>

#include "client/LoginModel.h"
#include "framework/net/NetworkCommand.h"

namespace VarnikClientTest {

using Tessil::String;
using Varnik::Model::AccountStatusCode;
namespace Login = Varnik::LoginModel;
namespace Net = Tessil::Networking;

// Being nested, it may use the server's private members, which the command classes in the unnamed
// namespace below could not do by themselves.
struct LoopbackLoginServer::Access {
    static void Record(LoopbackLoginServer& s, const std::string& name, Tessil::Value request) {
        s.Record(name, std::move(request));
    }
    // Returns a copy, so the lock is released before the reply is built.
    static std::optional<AccountStatusCode> Version(LoopbackLoginServer& s) {
        std::lock_guard<std::mutex> g(s._lock);
        return s._version;
    }
    static std::optional<Scripted> Logins(LoopbackLoginServer& s) {
        std::lock_guard<std::mutex> g(s._lock);
        return s._logins;
    }
    // A login answer: the script's when set, else the rule's status.
    static std::shared_ptr<Login::UserLoginResultV2> Answer(LoopbackLoginServer& s, AccountStatusCode byRule) {
        auto result = std::make_shared<Login::UserLoginResultV2>();
        Scripted answer;
        answer.Result = byRule;
        // A script replaces the whole answer, not just the status: its notice, address and port
        // count too, and the rule's result is dropped.
        if (auto scripted = Logins(s)) answer = *scripted;
        result->Result = answer.Result;
        result->Notice = String(answer.Notice);
        result->GameResVersion = String("res-1");
        // Only a success carries the player, the token and the game server's address; on a refusal
        // these fields keep their defaults, while the notice, the version and both URLs are still
        // sent.
        if (answer.Result == AccountStatusCode::Successful) {
            result->PlayerId = PlayerId;
            result->Time = LoginTime();
            result->MD5 = String(Token);
            result->GameSeverIP = String(answer.GameSeverIP);
            // A script without a port falls back to the one given to the constructor: built with
            // 5000, the reply says 5000 unless the script names another.
            result->GameServerPort = answer.GameServerPort.value_or(s._gamePort);
        }
        result->AppUrl = String("https://app.example/varnik.apk");
        result->ResourceUrl = String("https://res.example/varnik/data");
        return result;
    }
};

namespace {

template <class Request, class Result>
class Command : public Net::NetworkCommandOf<Request, Result> {
public:
    explicit Command(LoopbackLoginServer& owner) : _owner(owner) {}
    // The name is derived from the request's class, so a new command needs none of its own;
    // MD5LoginV2 is served as "Varnik.Login.MD5LoginV2".
    String FullName() const override { return String("Varnik.Login." + Request::StaticClass().Name()); }
    bool IsPublicCommand() const override { return true; }

protected:
    // Counts and records before answering, so refused requests show up in a test's checks as well.
    std::shared_ptr<Result> Execute(Net::NetworkSession*, const Net::INetworkInfo&,
                                    const std::shared_ptr<Request>& request) override {
        _owner.Requests.fetch_add(1);
        LoopbackLoginServer::Access::Record(_owner, Request::StaticClass().Name(), Tessil::Value(request));
        return Answer(*request);
    }
    virtual std::shared_ptr<Result> Answer(const Request& request) = 0;
    LoopbackLoginServer& _owner;
};

class Version final : public Command<Login::CheckVersionV2, Login::CheckVersionResultV2> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Login::CheckVersionResultV2> Answer(const Login::CheckVersionV2& r) override {
        auto result = std::make_shared<Login::CheckVersionResultV2>();
        // All three conditions must hold: version "0.868", another operator or a set SkipResCheck
        // each lead to RequestNewAppVersion.
        result->Result = r.AppVersion == "0.869" && r.Operator == "zu" && !r.SkipResCheck
                             ? AccountStatusCode::Successful
                             : AccountStatusCode::RequestNewAppVersion;
        // The script overrides the status alone; the URLs and the resource version below are the
        // same for every outcome.
        if (auto scripted = LoopbackLoginServer::Access::Version(_owner)) result->Result = *scripted;
        result->AppUrl = String("https://app.example/varnik.apk");
        result->ResourceUrl = String("https://res.example/varnik/data");
        result->GameResVersion = String("res-1");
        return result;
    }
};

class MachineLogin final : public Command<Login::AndroidMachineCodeLoginV2, Login::UserLoginResultV2> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Login::UserLoginResultV2> Answer(const Login::AndroidMachineCodeLoginV2& r) override {
        _owner.Platform.store(r.Platform);
        // The rule knows a single device; any other id gets NoUser unless a script is set.
        return LoopbackLoginServer::Access::Answer(
            _owner, r.UserId == LoopbackLoginServer::DeviceId ? AccountStatusCode::Successful : AccountStatusCode::NoUser);
    }
};

class TokenLogin final : public Command<Login::MD5LoginV2, Login::UserLoginResultV2> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Login::UserLoginResultV2> Answer(const Login::MD5LoginV2& r) override {
        // Id and token must both match. An unknown device is therefore told PasswordIncorrect
        // here, not NoUser as in the machine login.
        const bool known = r.UserId == LoopbackLoginServer::DeviceId && r.MD5 == LoopbackLoginServer::Token;
        return LoopbackLoginServer::Access::Answer(_owner, known ? AccountStatusCode::Successful
                                                                 : AccountStatusCode::PasswordIncorrect);
    }
};

class PasswordLogin final : public Command<Login::PasswordLoginV2, Login::UserLoginResultV2> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Login::UserLoginResultV2> Answer(const Login::PasswordLoginV2& r) override {
        // The flag is only ever raised here: an empty password leaves it as it was.
        if (!r.Password.str().empty()) _owner.PasswordReceived.store(true);
        // By rule every password is refused, whatever was sent; only a script can make this login
        // succeed.
        auto result = LoopbackLoginServer::Access::Answer(_owner, AccountStatusCode::PasswordIncorrect);
        // The default text fills in only for a wrong password without a notice, so a scripted
        // notice or another status passes through unchanged.
        if (result->Result == AccountStatusCode::PasswordIncorrect && result->Notice.str().empty())
            result->Notice = String("密码错误");
        return result;
    }
};

class Register final : public Command<Login::RegisterV2, Login::UserLoginResultV2> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Login::UserLoginResultV2> Answer(const Login::RegisterV2&) override {
        // Succeeds without looking at the request, so a test that needs a refused registration has
        // to script it.
        return LoopbackLoginServer::Access::Answer(_owner, AccountStatusCode::Successful);
    }
};

class OperatorLogin final : public Command<Login::AndroidCPLoginV2_1, Login::UserLoginResultV2> {
public:
    using Command::Command;

protected:
    std::shared_ptr<Login::UserLoginResultV2> Answer(const Login::AndroidCPLoginV2_1&) override {
        return LoopbackLoginServer::Access::Answer(_owner, AccountStatusCode::Successful);
    }
};

}  // namespace

// A fixed moment, so tests can compare the reply's time exactly.
Tessil::DateTime LoopbackLoginServer::LoginTime() {
    return Tessil::DateTime(2024, 6, 1, 11, 59, 0, 0, Tessil::DateTimeKind::Utc);
}

// Commands are added before the server starts, so the first request already finds its handler.
// Each keeps a reference to this object.
LoopbackLoginServer::LoopbackLoginServer(int32_t gamePort) : _gamePort(gamePort) {
    _server.AddCommand(std::make_shared<Version>(*this));
    _server.AddCommand(std::make_shared<MachineLogin>(*this));
    _server.AddCommand(std::make_shared<TokenLogin>(*this));
    _server.AddCommand(std::make_shared<PasswordLogin>(*this));
    _server.AddCommand(std::make_shared<Register>(*this));
    _server.AddCommand(std::make_shared<OperatorLogin>(*this));
    _server.Start();
}

// Stopped in the destructor's body, while the lock and scripts that the commands use still exist.
LoopbackLoginServer::~LoopbackLoginServer() { _server.Stop(); }

// Holds for every later version check until set again; an empty value brings the rule back.
void LoopbackLoginServer::ScriptVersion(std::optional<AccountStatusCode> status) {
    std::lock_guard<std::mutex> g(_lock);
    _version = status;
}

// One script serves all five login and registration commands and is not used up by a reply; an
// empty value returns each to its own rule.
void LoopbackLoginServer::ScriptLogins(std::optional<Scripted> answer) {
    std::lock_guard<std::mutex> g(_lock);
    _logins = std::move(answer);
}

// Keeps the latest request per name: a second one of the same kind replaces the first, while other
// kinds stay.
void LoopbackLoginServer::Record(const std::string& name, Tessil::Value request) {
    std::lock_guard<std::mutex> g(_lock);
    _last[name] = std::move(request);
}

}  // namespace VarnikClientTest
