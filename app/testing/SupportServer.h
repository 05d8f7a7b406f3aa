#pragma once
// The game server's side of the support module for the logged-in world: it
// takes quest progress, deck changes and public-info requests and records
// each with its channel; a test can hold the next progress or deck request
// in flight, then answer or refuse it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/testing/LoopbackGameServer.h"
#include "framework/core/base/Exceptions.h"
#include "framework/net/NetworkCommand.h"
#include "protocol/PetMessages.h"
#include "protocol/QuestMessages.h"
#include "protocol/TVReplayMessages.h"

namespace Varnik::App::Testing {

// What the game server received of the support module, in order. Commands run
// on the server's socket threads.
class SupportArrivals {
public:
    struct Batch {
        int32_t Channel;
        std::vector<std::string> Items;  // "quest[index]+increment"
    };
    void AddBatch(int32_t channel, const Varnik::Protocol::ModifyQuestProgress& request) {
        Batch b{channel, {}};
        for (const auto& i : request.Items)
            b.Items.push_back(i ? i->Quest.str() + "[" + std::to_string(i->ItemIndex) + "]+" +
                                      std::to_string(i->ValueIncrement)
                                : std::string("null"));
        std::lock_guard<std::mutex> g(_lock);
        _batches.push_back(std::move(b));
    }
    void AddDeck(int32_t channel, Varnik::Model::CardDeckTypes deck) {
        std::lock_guard<std::mutex> g(_lock);
        _decks.push_back({channel, deck});
    }
    void AddInfoRequest(int32_t channel, int64_t id) {
        std::lock_guard<std::mutex> g(_lock);
        _infoRequests.push_back({channel, id});
    }
    std::vector<Batch> Batches() const {
        std::lock_guard<std::mutex> g(_lock);
        return _batches;
    }
    // Every item the server received, in order of arrival.
    std::vector<std::string> Items() const {
        std::lock_guard<std::mutex> g(_lock);
        std::vector<std::string> out;
        for (const auto& b : _batches) out.insert(out.end(), b.Items.begin(), b.Items.end());
        return out;
    }
    std::vector<std::pair<int32_t, Varnik::Model::CardDeckTypes>> Decks() const {
        std::lock_guard<std::mutex> g(_lock);
        return _decks;
    }
    std::vector<std::pair<int32_t, int64_t>> InfoRequests() const {
        std::lock_guard<std::mutex> g(_lock);
        return _infoRequests;
    }

    // The next progress or deck request is held until Release (bounded),
    // then answered, or refused when `refuse` (a deck is recorded before it
    // is held).
    void HoldNext(bool refuse) {
        std::lock_guard<std::mutex> g(_lock);
        _hold = true;
        _refuseHeld = refuse;
        _released = false;
    }
    void Release() {
        {
            std::lock_guard<std::mutex> g(_lock);
            _released = true;
        }
        _cv.notify_all();
    }
    // Waits while a held request is there; whether it is to be refused.
    bool WaitIfHeld() {
        std::unique_lock<std::mutex> g(_lock);
        if (!_hold) return false;
        _hold = false;
        _holding = true;
        _cv.wait_for(g, std::chrono::seconds(10), [this] { return _released; });
        _holding = false;
        return _refuseHeld;
    }
    bool Holding() const {
        std::lock_guard<std::mutex> g(_lock);
        return _holding;
    }
    std::atomic<bool> AnswerInfo{true};

private:
    mutable std::mutex _lock;
    std::condition_variable _cv;
    std::vector<Batch> _batches;
    std::vector<std::pair<int32_t, Varnik::Model::CardDeckTypes>> _decks;
    std::vector<std::pair<int32_t, int64_t>> _infoRequests;
    bool _hold = false, _refuseHeld = false, _released = false, _holding = false;
};

class ProgressCommand final
    : public Tessil::Networking::NetworkCommandOf<Varnik::Protocol::ModifyQuestProgress, Tessil::EmptyResult> {
public:
    explicit ProgressCommand(SupportArrivals& arrivals) : _arrivals(arrivals) {}
    Tessil::String FullName() const override { return Tessil::String("Varnik.Quest.ModifyQuestProgress"); }
    bool IsPublicCommand() const override { return true; }

protected:
    std::shared_ptr<Tessil::EmptyResult> Execute(Tessil::Networking::NetworkSession*,
                                                 const Tessil::Networking::INetworkInfo& info,
                                                 const std::shared_ptr<Varnik::Protocol::ModifyQuestProgress>& r) override {
        const bool refuse = _arrivals.WaitIfHeld();
        if (refuse) throw Tessil::ExecuteException("InternalError", "progress refused");
        _arrivals.AddBatch(info.Channel(), *r);
        return std::make_shared<Tessil::EmptyResult>();
    }

private:
    SupportArrivals& _arrivals;
};

class DeckCommand final
    : public Tessil::Networking::NetworkCommandOf<Varnik::Protocol::ChangeCardDeck, Tessil::EmptyResult> {
public:
    explicit DeckCommand(SupportArrivals& arrivals) : _arrivals(arrivals) {}
    Tessil::String FullName() const override { return Tessil::String("Varnik.Pet.ChangeCardDeck"); }
    bool IsPublicCommand() const override { return true; }

protected:
    std::shared_ptr<Tessil::EmptyResult> Execute(Tessil::Networking::NetworkSession*,
                                                 const Tessil::Networking::INetworkInfo& info,
                                                 const std::shared_ptr<Varnik::Protocol::ChangeCardDeck>& r) override {
        _arrivals.AddDeck(info.Channel(), r->CardDeck);
        if (_arrivals.WaitIfHeld()) throw Tessil::ExecuteException("InternalError", "deck refused");
        return std::make_shared<Tessil::EmptyResult>();
    }

private:
    SupportArrivals& _arrivals;
};

// Answers with a profile named after the id (none while AnswerInfo is off);
// id 13 is refused.
class InfoCommand final
    : public Tessil::Networking::NetworkCommandOf<Varnik::Protocol::GetPlayerPublicInfo,
                                                  Varnik::Protocol::GetPlayerPublicInfoResult> {
public:
    explicit InfoCommand(SupportArrivals& arrivals) : _arrivals(arrivals) {}
    Tessil::String FullName() const override { return Tessil::String("Varnik.TVReplay.GetPlayerPublicInfo"); }
    bool IsPublicCommand() const override { return true; }

protected:
    std::shared_ptr<Varnik::Protocol::GetPlayerPublicInfoResult> Execute(
        Tessil::Networking::NetworkSession*, const Tessil::Networking::INetworkInfo& info,
        const std::shared_ptr<Varnik::Protocol::GetPlayerPublicInfo>& r) override {
        _arrivals.AddInfoRequest(info.Channel(), r->PlayerId);
        if (r->PlayerId == 13) throw Tessil::ExecuteException("NoUser", "no such player");
        auto result = std::make_shared<Varnik::Protocol::GetPlayerPublicInfoResult>();
        if (_arrivals.AnswerInfo.load()) {
            result->Info = std::make_shared<Varnik::Model::PlayerPublicInfo>();
            result->Info->PlayerId = r->PlayerId;
            result->Info->PlayerName = Tessil::String("player " + std::to_string(r->PlayerId));
        }
        return result;
    }

private:
    SupportArrivals& _arrivals;
};

// The three commands above, on `server`, recording into `arrivals`.
inline void AddSupportCommands(LoopbackGameServer& server, SupportArrivals& arrivals) {
    server.Server().AddCommand(std::make_shared<ProgressCommand>(arrivals));
    server.Server().AddCommand(std::make_shared<DeckCommand>(arrivals));
    server.Server().AddCommand(std::make_shared<InfoCommand>(arrivals));
}

// A progress item as the listeners hand it over.
inline std::shared_ptr<Varnik::Protocol::ModifyQuestProgressItem> Progress(const char* quest, int32_t index,
                                                                           int32_t increment) {
    auto item = std::make_shared<Varnik::Protocol::ModifyQuestProgressItem>();
    item->Quest = Tessil::String(quest);
    item->ItemIndex = index;
    item->ValueIncrement = increment;
    return item;
}

}  // namespace Varnik::App::Testing
