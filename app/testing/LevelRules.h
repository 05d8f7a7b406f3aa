#pragma once
// The game server's level rules, as the loopback servers play them (the
// screen tests' game server and the local server answer levels the same
// way): a new player has the first main level of the "MainLevel" collection
// New; StartLevel takes the level's vitality, or diamonds for what is
// missing when the client asks to pay with them; UpdateShipPosition is
// stored; a won FinishLevel clears the level with the stars of its score and
// opens the next main level of its series. Every change the client must
// learn comes as a push before the reply, as the real server sends them.
//
// State lives in memory, per player id, from the first login the rules
// shape; the currencies are the wallet's, which other rules may share.
// Every member is called on the servers' socket threads and locks.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/Wallet.h"
#include "framework/core/base/String.h"
#include "framework/core/types/Value.h"
#include "framework/net/testing/LoopbackServer.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "model/quest/ShipPosition.h"
#include "protocol/LevelMessages.h"
#include "protocol/QuestMessages.h"

namespace Varnik::App::Testing {

class LevelRules {
public:
    // A reply and the pushes that go before it, in order.
    template <class R>
    struct Answer {
        std::vector<Tessil::Value> Pushes;
        std::shared_ptr<R> Result;
    };
    // Which player a connection logged in as; none before a game login.
    using PlayerOf = std::function<std::optional<int64_t>(Tessil::Networking::NetworkSession*)>;
    // Told of each request the rules' commands take: its class name and channel.
    using RequestLog = std::function<void(const std::string& type, int32_t channel)>;

    // The rules with a wallet of their own, which keeps what levels spend
    // (vitality and diamonds); the other amounts follow each login's record.
    LevelRules()
        : LevelRules(std::make_shared<Wallet>(
              std::vector<Model::CurrencyTypes>{Model::CurrencyTypes::Vitality, Model::CurrencyTypes::Diamond})) {}
    // The rules over a wallet that other rules share (the local server's
    // battles and home screens take from the same amounts).
    explicit LevelRules(std::shared_ptr<Wallet> wallet);

    // The main levels a new player has: the first entry of the "MainLevel"
    // collection, New (none without the collection).
    static std::vector<std::shared_ptr<Model::PlayerLevelItem>> NewPlayerLevels();
    // The stars of a score on a level, by the level's star scores; 0 for a
    // level the configuration lacks.
    static int32_t StarsOf(const Tessil::String& levelKey, int32_t score);
    // The main level after `levelKey` in the collection's order within the
    // same series; none at the end of the series or for an unknown key.
    static Tessil::String NextMainLevel(const Tessil::String& levelKey);

    // A login's record and main-level list as the rules keep them: seen the
    // first time, the player starts with the new player's levels (and the
    // wallet opens with the record's amounts); later logins get what the
    // player has now.
    void ShapeLogin(int64_t playerId, Model::GameData& record,
                    std::vector<std::shared_ptr<Model::PlayerLevelItem>>& mainLevels);
    // Refusals are ExecuteExceptions with the status code's name
    // (LevelNotFound, LevelNotOpened, NotEnoughVitality, NotEnoughDiamond).
    Answer<Protocol::StartLevelResult> StartLevel(int64_t playerId, const Protocol::StartLevel& request);
    void UpdateShipPosition(int64_t playerId, const Protocol::UpdateShipPosition& request);
    Answer<Protocol::FinishLevelResult> FinishLevel(int64_t playerId, const Protocol::FinishLevel& request);
    // The resource version a finished level's reply names: the one the
    // logins give, else the client takes the change for a resource update
    // and asks for a restart. Set before the commands are added.
    void SetResourceVersion(Tessil::String version) { _resourceVersion = std::move(version); }
    // Gold a main level gives when it is first cleared, as the reply's
    // reward (the win window's chest) with its currency push; none at 0.
    // Set before the commands are added.
    void SetFirstClearGold(int32_t gold) noexcept { _firstClearGold = gold > 0 ? gold : 0; }

    // Commands for the three requests on `server`, answering the player of
    // each connection (a connection without one is refused as NotLoggedIn).
    void AddCommands(Tessil::Networking::Testing::LoopbackServer& server, PlayerOf playerOf, RequestLog log = {});

    // ---- what the rules hold of a player (copies)
    std::vector<std::shared_ptr<Model::PlayerLevelItem>> MainLevels(int64_t playerId) const;
    std::shared_ptr<QuestModel::ShipPositionItem> ShipPosition(int64_t playerId) const;
    int32_t Vitality(int64_t playerId) const;
    int32_t Diamond(int64_t playerId) const;
    Wallet& Book() const noexcept { return *_wallet; }

    // The longest level key a request may name.
    static constexpr std::size_t MaxKeyLength = 256;

private:
    Tessil::String _resourceVersion;
    int32_t _firstClearGold = 0;
    struct Player {
        bool InfinityVitality = false;
        std::vector<std::shared_ptr<Model::PlayerLevelItem>> MainLevels;
        std::shared_ptr<QuestModel::ShipPositionItem> Ship;
    };
    Player& Of(int64_t playerId);  // under _lock; made empty when unknown
    static std::shared_ptr<Model::PlayerLevelItem> Find(Player& player, const Tessil::String& key);

    const std::shared_ptr<Wallet> _wallet;
    mutable std::mutex _lock;
    std::map<int64_t, Player> _players;  // guarded by _lock
};

}  // namespace Varnik::App::Testing
