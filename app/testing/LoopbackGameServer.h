#pragma once
// The screen tests' game server: the client tests' loopback game server (its
// logins, heartbeats and scripted record) plus a table per request type. A
// type in the table is answered with a reply the test builds, refused with an
// error result of a status code, or left without any answer; the table
// replaces what the server would have answered itself. Every request taken is
// logged with its channel, as "GetBattleBrief on channel 5".
//
// The table is read on the server's socket threads: it is locked, and an
// answer function runs there (it must not touch the client's world). An
// answer can still run while the test is torn down: it holds the server
// itself, not the fixture whose members go before the world stops it.
//
// A request is logged before its answer runs, and the client reads the reply
// only in a later frame: a test that reads what an answer recorded waits for
// that record, and one that looks for what a reply did, or sends again on the
// channel, waits for the channel to be free first.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/testing/LevelRules.h"
#include "client/testing/LoopbackGameServer.h"
#include "framework/core/base/Exceptions.h"
#include "framework/net/NetworkCommand.h"

namespace Varnik::App::Testing {

class LoopbackGameServer : public VarnikClientTest::LoopbackGameServer {
public:
    LoopbackGameServer(int64_t playerId, Tessil::String token)
        : VarnikClientTest::LoopbackGameServer(playerId, std::move(token)) {}

    // Each request of the type is answered with what `answer` makes of it (a
    // null reply is the server's "no response" error).
    template <class Request, class Result>
    void Reply(std::function<std::shared_ptr<Result>(const Request&)> answer) {
        Set<Request>(Entry{Kind::Reply, [answer = std::move(answer)](const Tessil::Value& request) {
                               auto r = request.ObjectAs<Request>();
                               return r ? Tessil::Value(answer(*r)) : Tessil::Value();
                           },
                           {}, {}});
    }
    // Each request of the type is answered with this very result.
    template <class Request, class Result>
    void Reply(std::shared_ptr<Result> result) {
        Set<Request>(Entry{Kind::Reply, [result](const Tessil::Value&) { return Tessil::Value(result); }, {}, {}});
    }
    // Each request of the type is refused: the client gets an error result
    // with the status code.
    template <class Request>
    void Refuse(std::string status, std::string message = "refused") {
        Set<Request>(Entry{Kind::Refuse, nullptr, std::move(status), std::move(message)});
    }
    // Requests of the type are taken and logged, and never answered.
    template <class Request>
    void Silence() {
        Set<Request>(Entry{Kind::Silence, nullptr, {}, {}});
    }

    // StartLevel, UpdateShipPosition and FinishLevel answered by the level
    // rules (their table entries dropped; a later table entry of one of them
    // takes it back), and every login shaped by them: the local server's
    // answers, for a test that plays levels through.
    void PlayLevels();
    // The main UI's header vitality step and its day change answered as the
    // game server answers them: the recovery at the server's now, the next
    // day change a day later.
    void AnswerDailyClock();
    LevelRules& Levels() noexcept { return _levels; }

    // The log as lines, "<type> on channel <n>", in order of arrival.
    std::vector<std::string> Log() const;
    // How many logged lines are exactly `line`.
    int Count(std::string_view line) const;
    // The channels requests of the type came on, in order.
    std::vector<int32_t> ChannelsOf(std::string_view type) const;
    // Copies of the requests of a table type taken so far, in order of
    // arrival. Answers run on the server's threads: a test reads what was
    // sent here, under the server's lock, and not from state its answer
    // function wrote.
    template <class Request>
    std::vector<Request> Taken() const {
        std::vector<Request> requests;
        std::lock_guard<std::mutex> g(_tableLock);
        for (const auto& entry : _taken)
            if (entry.first == &Request::StaticClass())
                if (auto r = entry.second.template ObjectAs<Request>()) requests.push_back(*r);
        return requests;
    }
    template <class Request>
    size_t TakenCount() const {
        std::lock_guard<std::mutex> g(_tableLock);
        size_t n = 0;
        for (const auto& entry : _taken) n += entry.first == &Request::StaticClass();
        return n;
    }

private:
    enum class Kind { Reply, Refuse, Silence };
    struct Entry {
        Kind What = Kind::Silence;
        std::function<Tessil::Value(const Tessil::Value&)> Answer;
        std::string Status;
        std::string Message;
    };

    // One command per scripted type: it looks its entry up on each request,
    // so a test may change the answer between requests.
    template <class Request>
    class TableCommand final : public Tessil::Networking::NetworkCommand {
    public:
        explicit TableCommand(LoopbackGameServer& owner) : _owner(owner) {}
        Tessil::String FullName() const override { return Tessil::String(Request::StaticClass().QualifiedName()); }
        bool IsPublicCommand() const override { return true; }
        bool IsAsync() const override { return false; }
        const Tessil::RuntimeClass* RequestType() const override { return &Request::StaticClass(); }
        // None: a silent entry's empty answer is no reply, not an error.
        const Tessil::RuntimeClass* ResultType() const override { return nullptr; }

    protected:
        Tessil::Value Execute(Tessil::Networking::NetworkSession*, const Tessil::Networking::INetworkInfo& info) override {
            return _owner.Answer(&Request::StaticClass(), info);
        }

    private:
        LoopbackGameServer& _owner;
    };

    template <class Request>
    void Set(Entry entry) {
        bool added;
        {
            std::lock_guard<std::mutex> g(_tableLock);
            added = _table.count(&Request::StaticClass()) == 0;
            _table[&Request::StaticClass()] = std::move(entry);
        }
        if (added) Server().AddCommand(std::make_shared<TableCommand<Request>>(*this));
    }
    Tessil::Value Answer(const Tessil::RuntimeClass* type, const Tessil::Networking::INetworkInfo& info);

    LevelRules _levels;
    mutable std::mutex _tableLock;
    std::unordered_map<const Tessil::RuntimeClass*, Entry> _table;  // guarded by _tableLock
    std::vector<std::pair<const Tessil::RuntimeClass*, Tessil::Value>> _taken;  // guarded by _tableLock
};

}  // namespace Varnik::App::Testing
