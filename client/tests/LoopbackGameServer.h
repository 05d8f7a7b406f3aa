/*
 * Commands built on one shared base turn each client request into a reply in the same two steps:
 * the queued pushes go out on the requesting session, then the command's own Answer builds the
 * result or throws a refusal. The commands hold a reference to the server object and read its
 * clock, flags and push queue, while a test changes the same state from its own thread. A test
 * therefore sets the clock, a refusal or a push before it sends the request that should see it.
 */
#pragma once
// Test support: a game server on the loopback test server. It logs in one
// configured player, answers re-logins, heartbeats and chest openings, and
// lets a test script pushes ahead of the next reply, refuse the next chest,
// kick the player and drop the connection. Every command runs on the
// server's socket threads, so its state is atomic or locked.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/net/testing/LoopbackServer.h"
#include "protocol/ProtocolCatalog.h"

namespace VarnikClientTest {

// Cannot be copied or moved, because of the mutex and the atomics, and the commands rely on that:
// each keeps a reference to the object it was built with.
class LoopbackGameServer {
public:
    // The body runs once every member is built, and Start comes last, so the first request finds
    // the commands, the lock and the push queue in place.
    LoopbackGameServer(int64_t playerId, Tessil::String token) : _playerId(playerId), _token(std::move(token)) {
        _server.AddCommand(std::make_shared<Login>(*this));
        _server.AddCommand(std::make_shared<ReLogin>(*this));
        _server.AddCommand(std::make_shared<Beat>(*this));
        _server.AddCommand(std::make_shared<Chest>(*this));
        _server.Start();
    }
    // The lock and the push queue are declared after _server and so are destroyed before it.
    // Stopping here, while they still exist, keeps a late command from using them after their end.
    ~LoopbackGameServer() { _server.Stop(); }

    Tessil::Networking::Testing::LoopbackServer& Server() noexcept { return _server; }
    int32_t Port() const noexcept { return _server.Port(); }

    // The server's clock as its replies report it.
    std::atomic<int64_t> ServerTicks{0};
    // Counts accepted logins: a refused one throws before the increment.
    std::atomic<int32_t> Logins{0};
    std::atomic<int32_t> ReLogins{0};
    std::atomic<bool> RefuseNextChest{false};

    // Sent on the requesting session just before the next reply.
    void PushBeforeNextReply(Tessil::Value push) {
        // The queue belongs to no request type or session: whichever command runs next, even a
        // heartbeat, sends everything queued so far.
        std::lock_guard<std::mutex> g(_lock);
        _pushes.push_back(std::move(push));
    }
    // Sends the notification and closes nothing; a test that wants the connection gone as well
    // calls Drop.
    void Kick(Varnik::Model::KickedReasons reason) {
        auto kick = std::make_shared<Varnik::Protocol::KickedNotify>();
        kick->Reason = reason;
        _server.PushAll(Tessil::Value(kick), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    }
    void Drop() { _server.DropAll(); }

    // Builds a new record on each call, so nothing a client did carries over: a re-login again
    // reports level 1 and 100 gold.
    std::shared_ptr<Varnik::Model::GameData> NewRecord() const {
        auto data = std::make_shared<Varnik::Model::GameData>();
        data->Id = _playerId;
        data->CharacterLevel = 1;
        data->Gold = 100;
        return data;
    }

private:
    // The clock stands still between a test's own changes to ServerTicks; until the first one,
    // replies carry tick 0.
    Tessil::DateTime Now() const { return Tessil::DateTime(ServerTicks.load(), Tessil::DateTimeKind::Utc); }
    void FlushPushes(Tessil::Networking::NetworkSession* session) {
        std::vector<Tessil::Value> pushes;
        {
            // The swap empties the queue under the lock, so two commands running at once cannot
            // send the same push twice. Sending happens after the lock is released, so a slow send
            // does not block a test that queues another push.
            std::lock_guard<std::mutex> g(_lock);
            pushes.swap(_pushes);
        }
        for (const auto& p : pushes) session->Send(p, Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    }

    // Fixes the order of work for the commands below, which supply their name and Answer.
    template <class Request, class Result>
    class Command : public Tessil::Networking::NetworkCommandOf<Request, Result> {
    public:
        Command(LoopbackGameServer& owner, const char* name) : _owner(owner), _name(name) {}
        Tessil::String FullName() const override { return Tessil::String(_name); }
        bool IsPublicCommand() const override { return true; }

    protected:
        std::shared_ptr<Result> Execute(Tessil::Networking::NetworkSession* session, const Tessil::Networking::INetworkInfo&,
                                        const std::shared_ptr<Request>& request) override {
            // Flushed before Answer runs, so the pushes go out even when Answer then throws and
            // the client gets a refusal.
            _owner.FlushPushes(session);
            return Answer(*request);
        }
        virtual std::shared_ptr<Result> Answer(const Request& request) = 0;
        LoopbackGameServer& _owner;

    private:
        // Keeps the pointer and not a copy, so the name must outlive the command; the commands
        // here pass string literals.
        const char* _name;
    };

    class Login final : public Command<Varnik::Protocol::GameLogin, Varnik::Protocol::GameLoginResult> {
    public:
        explicit Login(LoopbackGameServer& o) : Command(o, "Varnik.Session.GameLogin") {}

    protected:
        std::shared_ptr<Varnik::Protocol::GameLoginResult> Answer(const Varnik::Protocol::GameLogin& r) override {
            // The token travels in the request's MD5 field and is compared as it stands, with no
            // hashing here. A wrong id and a wrong token give the same refusal.
            if (r.PlayerId != _owner._playerId || r.MD5 != _owner._token)
                throw Tessil::ExecuteException("LoginFailed", "unknown player or token");
            ++_owner.Logins;
            auto result = std::make_shared<Varnik::Protocol::GameLoginResult>();
            result->Data = _owner.NewRecord();
            result->PubId = Tessil::String("pub");
            result->ServerTime = _owner.Now();
            auto notice = std::make_shared<Varnik::Model::BattleNotifyItem>();
            notice->Level = Tessil::String("L.Notice");
            result->BattleNotifyItems = {notice};
            auto level = std::make_shared<Varnik::Model::PlayerLevelItem>();
            level->Level = Tessil::String("L1");
            result->MainLevels = {level};
            result->Notice = Tessil::String("welcome");
            result->GameResVersion = Tessil::String("res-1");
            return result;
        }
    };

    class ReLogin final : public Command<Varnik::Protocol::ReLogin, Varnik::Protocol::ReLoginResult> {
    public:
        explicit ReLogin(LoopbackGameServer& o) : Command(o, "Varnik.Session.ReLogin") {}

    protected:
        // Ignores the request's contents, so a re-login succeeds whatever it carries, even with no
        // login before it.
        std::shared_ptr<Varnik::Protocol::ReLoginResult> Answer(const Varnik::Protocol::ReLogin&) override {
            ++_owner.ReLogins;
            auto result = std::make_shared<Varnik::Protocol::ReLoginResult>();
            result->Data = _owner.NewRecord();
            result->ServerTime = _owner.Now();
            return result;
        }
    };

    class Beat final : public Command<Varnik::Protocol::HeartBeat, Varnik::Protocol::HeartBeatResult> {
    public:
        explicit Beat(LoopbackGameServer& o) : Command(o, "Varnik.Session.HeartBeat") {}

    protected:
        std::shared_ptr<Varnik::Protocol::HeartBeatResult> Answer(const Varnik::Protocol::HeartBeat&) override {
            auto result = std::make_shared<Varnik::Protocol::HeartBeatResult>();
            result->ServerTime = _owner.Now();
            // The same version as in the login reply, so a heartbeat never signals a change of
            // resources.
            result->GameResVersion = Tessil::String("res-1");
            return result;
        }
    };

    class Chest final : public Command<Varnik::Protocol::OpenChest, Varnik::Protocol::OpenChestResult> {
    public:
        explicit Chest(LoopbackGameServer& o) : Command(o, "Varnik.Chest.OpenChest") {}

    protected:
        std::shared_ptr<Varnik::Protocol::OpenChestResult> Answer(const Varnik::Protocol::OpenChest&) override {
            // exchange reads and clears the flag in one step, so one setting refuses one chest: of
            // two openings at the same moment, one is refused and the other succeeds.
            if (_owner.RefuseNextChest.exchange(false)) throw Tessil::ExecuteException("NotEnoughDiamond", "no diamonds");
            auto result = std::make_shared<Varnik::Protocol::OpenChestResult>();
            result->IsSuccess = true;
            return result;
        }
    };

    const int64_t _playerId;
    const Tessil::String _token;
    Tessil::Networking::Testing::LoopbackServer _server{Tessil::PacketFormats::Bson, true};
    std::mutex _lock;
    std::vector<Tessil::Value> _pushes;  // guarded by _lock
};

}  // namespace VarnikClientTest
