#pragma once
// The local server's home road: a new player's base (two stoves, one of
// them cooking, stored hotpots, the four cats' systems open, vitality for a
// few battles), three battle notices at each login, and a battle against a
// system opponent on Battle_1_1 from its refresh to its rewards. What a
// battle changes (vitality, gold, stars, rank, the current match) is kept
// in memory for the player's next login on this run, never written out.
//
// The battle road, as a game server plays it: RefreshBattle pushes the new
// match before its (empty) reply; StartBattle takes the battle's vitality,
// pushing the new balance; a won FinishBattle pushes the new currencies and
// answers with a 50-gold reward; a lost or cancelled one gives nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "framework/net/testing/LoopbackServer.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/player/GameData.h"

namespace Varnik::Tools {

class HomeRoad {
public:
    static constexpr const char* BattleLevel = "Battle_1_1";
    // The system opponent's defender, as in the sample's battle scenario.
    static constexpr const char* OpponentPet = "Pet.Turtle";
    static constexpr int32_t OpponentSeed = 7;
    static constexpr int32_t StartVitality = 30;
    static constexpr int32_t BattleVitality = 5;
    static constexpr int32_t WinGold = 50;
    static constexpr int32_t WinStar = 1;
    static constexpr int32_t WinRank = 10;
    static constexpr int32_t NoticeCount = 3;

    // The player a game session logged in as; none for another.
    using SessionPlayer = std::function<std::optional<int64_t>(const void* session)>;
    // A player's record as it starts; none for an unknown player.
    using BaseRecord = std::function<std::shared_ptr<Model::GameData>(int64_t player)>;

    HomeRoad(SessionPlayer sessions, BaseRecord records);

    // A new player's base, its times from `now`.
    static void FillRecord(Model::GameData& data, Tessil::DateTime now);
    // The notices a login hands the player, newest first.
    static std::vector<std::shared_ptr<Model::BattleNotifyItem>> Notices(Tessil::DateTime now);
    // The match a refresh pushes.
    static std::shared_ptr<Model::BattleMatchInfo> SystemMatch();

    // What this run's battles changed, over a record of the player.
    void Apply(int64_t player, Model::GameData& data) const;
    // The battle road's commands on the game server.
    void AddCommands(Tessil::Networking::Testing::LoopbackServer& game);

private:
    template <class Request, class Result>
    class Command;
    class Refresh;
    class Start;
    class Finish;

    struct State {
        int32_t Gold = 0, Vitality = 0, Star = 0, Rank = 0;
        std::shared_ptr<Model::BattleMatchInfo> Match;
        bool Started = false;
    };
    // The player's state, made from the base record at first use; none for
    // an unknown player. Under _lock.
    State* StateOf(int64_t player);

    const SessionPlayer _sessions;
    const BaseRecord _records;
    mutable std::mutex _lock;
    std::map<int64_t, State> _states;  // guarded by _lock
};

}  // namespace Varnik::Tools
