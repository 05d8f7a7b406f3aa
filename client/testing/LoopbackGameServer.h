#pragma once
// Test support: a game server on the loopback test server. It logs in one
// configured player (also by the token-less debug login), answers re-logins,
// heartbeats, chest openings and magic-item uses (recording each use with its
// channel), and lets a test script pushes ahead of the next reply, refuse
// logins or the next re-login, chest or magic-item use with a status code,
// shape the player's record or hand out one of its own, kick the player and
// drop the connection. It logs every request its commands take, with its
// channel. Every command runs on the server's socket threads, so its state is
// atomic or locked.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/net/testing/LoopbackServer.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/PlayerReplayItem.h"
#include "protocol/ProtocolCatalog.h"

namespace VarnikClientTest {

class LoopbackGameServer {
public:
    LoopbackGameServer(int64_t playerId, Tessil::String token) : _playerId(playerId), _token(std::move(token)) {
        _server.AddCommand(std::make_shared<Login>(*this));
        _server.AddCommand(std::make_shared<ReLogin>(*this));
        _server.AddCommand(std::make_shared<Beat>(*this));
        _server.AddCommand(std::make_shared<Chest>(*this));
        _server.AddCommand(std::make_shared<Debug>(*this));
        _server.AddCommand(std::make_shared<Magic>(*this));
        _server.Start();
    }
    ~LoopbackGameServer() { _server.Stop(); }

    Tessil::Networking::Testing::LoopbackServer& Server() noexcept { return _server; }
    int32_t Port() const noexcept { return _server.Port(); }
    int64_t PlayerId() const noexcept { return _playerId; }

    // The level and the rival player of the login's battle notices.
    static constexpr const char* NoticeLevel = "L.Notice";
    static constexpr int64_t RivalId = 7;
    static constexpr const char* RivalName = "Rival";

    // The server's clock as its replies report it.
    std::atomic<int64_t> ServerTicks{0};
    std::atomic<int32_t> Logins{0};
    std::atomic<int32_t> ReLogins{0};
    std::atomic<int64_t> LastReLoginPlayerId{0};
    std::atomic<bool> RefuseNextChest{false};
    std::atomic<int32_t> DebugLogins{0};
    std::atomic<int64_t> LastDebugPlayerId{0};
    // The record's battle protection end, in ticks (0: none), and whether the
    // player holds the currency-editing authority.
    std::atomic<int64_t> ProtectEndTicks{0};
    std::atomic<bool> GrantModifyCurrency{false};

    // Every game login is refused with the code while it is set (empty: none).
    void RefuseLoginsWith(std::string status) {
        std::lock_guard<std::mutex> g(_lock);
        _refuseLogin = std::move(status);
    }
    // The next re-login is refused with the code.
    void RefuseNextReLoginWith(std::string status) {
        std::lock_guard<std::mutex> g(_lock);
        _refuseReLogin = std::move(status);
    }

    // The next magic-item use is refused with the code.
    void RefuseNextMagicItemWith(std::string status) {
        std::lock_guard<std::mutex> g(_lock);
        _refuseMagicItem = std::move(status);
    }
    struct MagicItemUse {
        Varnik::Model::MagicItemTypes Type;
        bool ConsumeDiamond;
        int32_t Channel;
    };
    // Every magic-item use received, in order.
    std::vector<MagicItemUse> MagicItemUses() const {
        std::lock_guard<std::mutex> g(_lock);
        return _magicItemUses;
    }

    // Sent on the requesting session just before the next reply.
    void PushBeforeNextReply(Tessil::Value push) {
        std::lock_guard<std::mutex> g(_lock);
        _pushes.push_back(std::move(push));
    }
    void Kick(Varnik::Model::KickedReasons reason) {
        auto kick = std::make_shared<Varnik::Protocol::KickedNotify>();
        kick->Reason = reason;
        _server.PushAll(Tessil::Value(kick), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    }
    void Drop() { _server.DropAll(); }
    // Sent at once on every session.
    void PushAll(Tessil::Value push) {
        _server.PushAll(push, Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    }

    // The record every login and re-login hands out from now on, as given
    // (null: a new one shaped by the fields above). It is written out on the
    // socket threads: a test does not change it while a login may run.
    void Record(std::shared_ptr<Varnik::Model::GameData> record) {
        std::lock_guard<std::mutex> g(_lock);
        _record = std::move(record);
    }

    // Called last on every login's record and main levels (a re-login's
    // with a list of its own, which its answer does not carry); set before
    // the logins it is for.
    using LoginShaper = std::function<void(Varnik::Model::GameData&, std::vector<std::shared_ptr<Varnik::Model::PlayerLevelItem>>&)>;
    void ShapeLogins(LoginShaper shape) {
        std::lock_guard<std::mutex> g(_lock);
        _shapeLogin = std::move(shape);
    }

    struct ReceivedRequest {
        std::string Type;  // the request's class name, "GameLogin"
        int32_t Channel;
    };
    // Every request a command of this server took, in order of arrival.
    std::vector<ReceivedRequest> Requests() const {
        std::lock_guard<std::mutex> g(_lock);
        return _requests;
    }
    // Adds to that log: for commands added from outside.
    void LogRequest(std::string type, int32_t channel) {
        std::lock_guard<std::mutex> g(_lock);
        _requests.push_back({std::move(type), channel});
    }

    std::shared_ptr<Varnik::Model::GameData> NewRecord() const {
        {
            std::lock_guard<std::mutex> g(_lock);
            if (_record) return _record;
        }
        auto data = std::make_shared<Varnik::Model::GameData>();
        data->Id = _playerId;
        data->CharacterLevel = 1;
        data->Gold = 100;
        if (const int64_t end = ProtectEndTicks.load()) data->BattleProtectEndTime = Tessil::DateTime(end, Tessil::DateTimeKind::Utc);
        if (GrantModifyCurrency.load()) data->Authority.push_back(Varnik::Model::DevAuthority::ModifyCurrency);
        return data;
    }

private:
    std::string TakeRefusal(std::string& slot, bool keep) {
        std::lock_guard<std::mutex> g(_lock);
        std::string status = slot;
        if (!keep) slot.clear();
        return status;
    }
    LoginShaper Shaper() const {
        std::lock_guard<std::mutex> g(_lock);
        return _shapeLogin;
    }
    Tessil::DateTime Now() const { return Tessil::DateTime(ServerTicks.load(), Tessil::DateTimeKind::Utc); }
    void FlushPushes(Tessil::Networking::NetworkSession* session) {
        std::vector<Tessil::Value> pushes;
        {
            std::lock_guard<std::mutex> g(_lock);
            pushes.swap(_pushes);
        }
        for (const auto& p : pushes) session->Send(p, Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    }

    template <class Request, class Result>
    class Command : public Tessil::Networking::NetworkCommandOf<Request, Result> {
    public:
        Command(LoopbackGameServer& owner, const char* name) : _owner(owner), _name(name) {}
        Tessil::String FullName() const override { return Tessil::String(_name); }
        bool IsPublicCommand() const override { return true; }

    protected:
        std::shared_ptr<Result> Execute(Tessil::Networking::NetworkSession* session,
                                        const Tessil::Networking::INetworkInfo& info,
                                        const std::shared_ptr<Request>& request) override {
            _owner.LogRequest(Request::StaticClass().Name(), info.Channel());
            _owner.FlushPushes(session);
            return Answer(*request);
        }
        virtual std::shared_ptr<Result> Answer(const Request& request) = 0;
        LoopbackGameServer& _owner;

    private:
        const char* _name;
    };

    class Login final : public Command<Varnik::Protocol::GameLogin, Varnik::Protocol::GameLoginResult> {
    public:
        explicit Login(LoopbackGameServer& o) : Command(o, "Varnik.Session.GameLogin") {}

    protected:
        std::shared_ptr<Varnik::Protocol::GameLoginResult> Answer(const Varnik::Protocol::GameLogin& r) override {
            const std::string refusal = _owner.TakeRefusal(_owner._refuseLogin, true);
            if (!refusal.empty()) throw Tessil::ExecuteException(refusal, "login refused");
            if (r.PlayerId != _owner._playerId || r.MD5 != _owner._token)
                throw Tessil::ExecuteException("LoginFailed", "unknown player or token");
            ++_owner.Logins;
            return _owner.LoginResult();
        }
    };

    class Debug final : public Command<Varnik::Protocol::DebugLogin, Varnik::Protocol::GameLoginResult> {
    public:
        explicit Debug(LoopbackGameServer& o) : Command(o, "Varnik.Session.DebugLogin") {}

    protected:
        std::shared_ptr<Varnik::Protocol::GameLoginResult> Answer(const Varnik::Protocol::DebugLogin& r) override {
            _owner.LastDebugPlayerId.store(r.PlayerId);
            ++_owner.DebugLogins;
            return _owner.LoginResult();
        }
    };

    std::shared_ptr<Varnik::Protocol::GameLoginResult> LoginResult() const {
        auto result = std::make_shared<Varnik::Protocol::GameLoginResult>();
        result->Data = NewRecord();
        result->PubId = Tessil::String("pub");
        result->ServerTime = Now();
        result->BattleNotifyItems = Notices();
        auto level = std::make_shared<Varnik::Model::PlayerLevelItem>();
        level->Level = Tessil::String("L1");
        result->MainLevels = {level};
        result->Notice = Tessil::String("welcome");
        result->GameResVersion = Tessil::String("res-1");
        if (const auto shape = Shaper(); shape && result->Data) shape(*result->Data, result->MainLevels);
        return result;
    }

    // The login's battle notices, oldest first as the client numbers them,
    // each with its battle's record of both sides: a defence that the rival
    // player won, then an attack the player won against a system opponent.
    std::vector<std::shared_ptr<Varnik::Model::BattleNotifyItem>> Notices() const {
        using Varnik::Model::BattleNotifyTypes;
        const auto notice = [this](BattleNotifyTypes type, double hoursAgo) {
            auto item = std::make_shared<Varnik::Model::BattleNotifyItem>();
            // Never before the calendar's start, whatever the server's clock.
            const Tessil::DateTime now = Now();
            const Tessil::TimeSpan ago = Tessil::TimeSpan::FromHours(hoursAgo);
            item->Time = now.Ticks() > ago.Ticks() ? now - ago : now;
            item->BattleType = type;
            item->Level = Tessil::String(NoticeLevel);
            item->AttackerWin = true;
            item->Replay = std::make_shared<Varnik::Model::PlayerReplayItem>();
            item->Replay->Cleared = true;
            item->Replay->Star = 1;
            return item;
        };
        auto defence = notice(BattleNotifyTypes::Defend, 3);
        defence->GoldMod = -20;
        defence->RankMod = -4;
        auto& raid = *defence->Replay;
        raid.PlayerId = RivalId;
        raid.PlayerName = Tessil::String(RivalName);
        raid.PlayerCharLevel = 3;
        raid.PlayerRank = 30;
        raid.DefenderId = _playerId;
        raid.DefenderCharLevel = 1;
        auto attack = notice(BattleNotifyTypes::Attack, 1);
        attack->GoldMod = 40;
        attack->RankMod = 8;
        auto& fight = *attack->Replay;
        fight.PlayerId = _playerId;
        fight.PlayerCharLevel = 1;
        fight.DefenderName = Tessil::String("0");  // a system opponent: its NPC name's number
        fight.DefenderCharLevel = 2;
        fight.DefenderRank = 20;
        fight.TowerCount = 2;
        return {defence, attack};
    }

    class ReLogin final : public Command<Varnik::Protocol::ReLogin, Varnik::Protocol::ReLoginResult> {
    public:
        explicit ReLogin(LoopbackGameServer& o) : Command(o, "Varnik.Session.ReLogin") {}

    protected:
        std::shared_ptr<Varnik::Protocol::ReLoginResult> Answer(const Varnik::Protocol::ReLogin& r) override {
            ++_owner.ReLogins;
            _owner.LastReLoginPlayerId.store(r.PlayerId);
            const std::string refusal = _owner.TakeRefusal(_owner._refuseReLogin, false);
            if (!refusal.empty()) throw Tessil::ExecuteException(refusal, "re-login refused");
            auto result = std::make_shared<Varnik::Protocol::ReLoginResult>();
            result->Data = _owner.NewRecord();
            result->ServerTime = _owner.Now();
            std::vector<std::shared_ptr<Varnik::Model::PlayerLevelItem>> levels;
            if (const auto shape = _owner.Shaper(); shape && result->Data) shape(*result->Data, levels);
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
            result->GameResVersion = Tessil::String("res-1");
            return result;
        }
    };

    class Chest final : public Command<Varnik::Protocol::OpenChest, Varnik::Protocol::OpenChestResult> {
    public:
        explicit Chest(LoopbackGameServer& o) : Command(o, "Varnik.Chest.OpenChest") {}

    protected:
        std::shared_ptr<Varnik::Protocol::OpenChestResult> Answer(const Varnik::Protocol::OpenChest&) override {
            if (_owner.RefuseNextChest.exchange(false)) throw Tessil::ExecuteException("NotEnoughDiamond", "no diamonds");
            auto result = std::make_shared<Varnik::Protocol::OpenChestResult>();
            result->IsSuccess = true;
            return result;
        }
    };

    class Magic final : public Command<Varnik::Protocol::UseMagicItem, Varnik::Protocol::UseMagicItemResult> {
    public:
        explicit Magic(LoopbackGameServer& o) : Command(o, "Varnik.MagicItem.UseMagicItem") {}

    protected:
        std::shared_ptr<Varnik::Protocol::UseMagicItemResult> Execute(
            Tessil::Networking::NetworkSession* session, const Tessil::Networking::INetworkInfo& info,
            const std::shared_ptr<Varnik::Protocol::UseMagicItem>& request) override {
            {
                std::lock_guard<std::mutex> g(_owner._lock);
                _owner._magicItemUses.push_back({request->MagicItemType, request->ConsumeDiamond, info.Channel()});
            }
            return Command::Execute(session, info, request);
        }
        std::shared_ptr<Varnik::Protocol::UseMagicItemResult> Answer(const Varnik::Protocol::UseMagicItem& r) override {
            const std::string refusal = _owner.TakeRefusal(_owner._refuseMagicItem, false);
            if (!refusal.empty()) throw Tessil::ExecuteException(refusal, "magic item refused");
            auto result = std::make_shared<Varnik::Protocol::UseMagicItemResult>();
            result->MagicItemType = r.MagicItemType;
            return result;
        }
    };

    const int64_t _playerId;
    const Tessil::String _token;
    Tessil::Networking::Testing::LoopbackServer _server{Tessil::PacketFormats::Bson, true};
    mutable std::mutex _lock;
    std::vector<Tessil::Value> _pushes;  // guarded by _lock
    std::string _refuseMagicItem;        // guarded by _lock
    std::vector<MagicItemUse> _magicItemUses;  // guarded by _lock
    std::string _refuseLogin;            // guarded by _lock
    std::string _refuseReLogin;          // guarded by _lock
    std::shared_ptr<Varnik::Model::GameData> _record;  // guarded by _lock
    std::vector<ReceivedRequest> _requests;     // guarded by _lock
    LoginShaper _shapeLogin;                    // guarded by _lock
};

}  // namespace VarnikClientTest
