#pragma once
// The local server's home road: a new player's base (two stoves, one of
// them cooking, stored hotpots, the four cats' systems open, vitality for a
// few battles, two daily tasks, a letter), three battle notices at each login, and a battle against a
// system opponent on Battle_1_1 from its refresh to its rewards. The
// player's base is kept as a record of its own from the first use on (the
// home screens' requests change it too, see HomeRequests) and the
// currencies in the wallet the level rules share: what a battle or a home
// screen changes stays for the player's next login on this run, never
// written out.
//
// The battle road, as a game server plays it: RefreshBattle pushes the new
// match and its play window (LevelPlayingStateNotify) before its (empty)
// reply; StartBattle takes the battle's vitality,
// pushing the new balance; a won FinishBattle pushes the new currencies and
// answers with a 50-gold reward; a lost or cancelled one gives nothing.
// StartBattle and FinishBattle push the playing state too: started, then over.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "app/testing/Wallet.h"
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
    // How long a refreshed match may be played: the assessment and the
    // battle's clock count down to its end.
    static constexpr int32_t PlayMinutes = 10;
    static constexpr int32_t WinGold = 50;
    static constexpr int32_t WinStar = 1;
    static constexpr int32_t WinRank = 10;
    static constexpr int32_t NoticeCount = 3;
    // The gold in a new player's welcome letter.
    static constexpr int32_t MailGold = 30;

    // The player a game session logged in as; none for another.
    using SessionPlayer = std::function<std::optional<int64_t>(const void* session)>;
    // A player's record as it starts; none for an unknown player.
    using BaseRecord = std::function<std::shared_ptr<Model::GameData>(int64_t player)>;

    HomeRoad(SessionPlayer sessions, BaseRecord records, std::shared_ptr<App::Testing::Wallet> wallet);

    // A new player's base, its times from `now`.
    static void FillRecord(Model::GameData& data, Tessil::DateTime now);
    // The notices a login hands `player` (its pets of deck A, its level and
    // rank fought), oldest first as the client keeps them, each with its
    // battle's record of both sides.
    static std::vector<std::shared_ptr<Model::BattleNotifyItem>> Notices(const Model::GameData& player,
                                                                       Tessil::DateTime now);
    // The NPC number of the system opponent of the notice at `index`.
    static int32_t NoticeOpponent(std::size_t index);
    // The match a refresh pushes.
    static std::shared_ptr<Model::BattleMatchInfo> SystemMatch();

    // What this run changed of the player's base (slots, cats, chests,
    // tasks, mail, custom data, pets and deck places, the current match),
    // over a login's record of the player.
    // The currencies are the wallet's, given by the level rules' login.
    void Apply(int64_t player, Model::GameData& data) const;

    // The session's player; NotLoggedIn without a game login.
    int64_t PlayerOf(const void* session) const;
    // Runs `change` on the player's kept base under the road's lock (made
    // from the base record at first use; NotHasUser for an unknown player).
    // A refusal must be thrown before anything is changed.
    template <class F>
    auto Edit(int64_t player, F&& change) {
        std::lock_guard<std::mutex> g(_lock);
        return std::forward<F>(change)(Base(player));
    }
    App::Testing::Wallet& Book() const noexcept { return *_wallet; }
    // The battle road's commands on the game server.
    void AddCommands(Tessil::Networking::Testing::LoopbackServer& game);

private:
    template <class Request, class Result>
    class Command;
    class Refresh;
    class Start;
    class Finish;

    // The player's kept base (IsBattleStarted: a battle runs), made at
    // first use. Under _lock.
    Model::GameData& Base(int64_t player);

    const SessionPlayer _sessions;
    const BaseRecord _records;
    mutable std::mutex _lock;
    const std::shared_ptr<App::Testing::Wallet> _wallet;
    std::map<int64_t, std::shared_ptr<Model::GameData>> _kept;  // guarded by _lock
};

}  // namespace Varnik::Tools
