#pragma once
// A local server for running and testing the client on one machine: the
// login server, the game server and the resource HTTP server on 127.0.0.1 in
// one process. The resource server hands out the content folder as packed
// bundles and version lists; the game keeps its players in memory and their
// devices and names in a file under the data folder, so a device logs in as
// the same player (with the same name) on the next run.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "app/testing/LevelRules.h"
#include "framework/net/testing/LoopbackServer.h"
#include "model/player/GameData.h"
#include "platform/services/testing/LoopbackHttpServer.h"
#include "tools/local_server/HomeRoad.h"

namespace Varnik::Tools {

struct LocalServerOptions {
    std::filesystem::path Content;
    // Holds the players' file and the packed resources ("served/Android").
    std::filesystem::path Data;
    // 0: a port the system picks.
    int32_t LoginPort = 2021;
    int32_t GamePort = 2112;
    int32_t HttpPort = 0;
};

struct LocalPlayer {
    int64_t Id = 0;
    std::string Device;
    std::string Name;
    // This run's game-login token; never written out.
    std::string Token;
    // The client's global triggers the player switched off on this run;
    // never written out.
    std::set<std::string> DisabledTriggers;
};

class LocalServer {
public:
    static constexpr const char* PlayersFile = "players.txt";
    // The resource version every login, beat and finished match names.
    static constexpr const char* ResourceVersion = "local-1";
    // What a main level gives when first cleared (the win window's chest).
    static constexpr int32_t FirstClearGold = 20;
    // Longest device identifier and player name the server takes.
    static constexpr std::size_t MaxDeviceLength = 256;
    static constexpr std::size_t MaxNameLength = 64;
    // Longest trigger key, and most triggers a player may switch off.
    static constexpr std::size_t MaxTriggerKeyLength = 256;
    static constexpr std::size_t MaxDisabledTriggers = 256;
    // Longest part of a client's error report the server's log shows.
    static constexpr std::size_t MaxReportLength = 2000;
    // What a new player owns: the first two stand in deck A, whose
    // profession (unlocked from the start) both fit: the Tabby's own, and
    // the Hawk is neutral.
    static constexpr const char* StarterPets[] = {"Pet.Tabby", "Pet.Hawk", "Pet.Corgi", "Pet.Dragon"};
    static constexpr Model::CardProfession StarterProfession = Model::CardProfession::Cooking;
    // The shop's card offers of every player, and the most copies counted of one.
    static constexpr const char* ShopOffers[] = {"Pet.Fox", "Pet.Mole"};
    static constexpr int32_t MaxShopCopies = 100;
    // The record a player logs in with.
    static std::shared_ptr<Varnik::Model::GameData> Record(const LocalPlayer& player);

    // Packs the content, reads the players' file and starts the three
    // servers; a port that cannot be bound is a SocketException or a
    // runtime_error, and nothing keeps running.
    explicit LocalServer(LocalServerOptions options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int32_t LoginPort() const noexcept { return _login.Port(); }
    int32_t GamePort() const noexcept { return _game.Port(); }
    int32_t HttpPort() const noexcept { return _http ? _http->Port() : 0; }
    // "http://127.0.0.1:<http port>/": the version check's resource address.
    std::string ResourceAddress() const;
    // "local server ready: login 2021, game 2112, http 40123"
    std::string ReadyLine() const;

    // The device's player, made (without a name) when the device is new.
    LocalPlayer PlayerOfDevice(const std::string& device);
    std::optional<LocalPlayer> Player(int64_t id) const;
    // False for an unknown player or an empty or too long name.
    bool SetName(int64_t id, const std::string& name);
    // Switches the player's trigger on or off; false for an unknown player,
    // an empty or too long key, or one trigger off too many.
    bool SetTrigger(int64_t id, const std::string& key, bool enabled);

    // The levels of this run's players (starts, ship positions, finishes).
    const App::Testing::LevelRules& Levels() const noexcept { return _levels; }

    // Players' file lines: "<id> <device as hex> <name as hex>".
    static std::map<int64_t, LocalPlayer> ReadPlayers(const std::filesystem::path& file);
    static void WritePlayers(const std::filesystem::path& file, const std::map<int64_t, LocalPlayer>& players);

private:
    class Version;
    class MachineLogin;
    class GameLogin;
    class ReLogin;
    class Beat;
    class SetPlayerName;
    class SetClientGlobalTrigger;

    void Save();  // under _lock
    std::optional<int64_t> PlayerOfSession(const void* session) const;
    std::string NewToken();

    const LocalServerOptions _options;
    mutable std::mutex _lock;
    std::map<int64_t, LocalPlayer> _players;  // guarded by _lock
    std::map<const void*, int64_t> _sessions;  // game session → player; guarded by _lock
    uint64_t _tokens = 0;                      // guarded by _lock
    // One book of the currencies: the levels, the battles and the home
    // screens take from and give to the same amounts.
    std::shared_ptr<App::Testing::Wallet> _wallet = std::make_shared<App::Testing::Wallet>();
    App::Testing::LevelRules _levels{_wallet};
    std::unique_ptr<Platform::Services::Testing::LoopbackHttpServer> _http;
    Tessil::Networking::Testing::LoopbackServer _login{Tessil::PacketFormats::Bson, true};
    Tessil::Networking::Testing::LoopbackServer _game{Tessil::PacketFormats::Bson, true};
    // The home page's road: the base, the notices and the battle.
    std::unique_ptr<HomeRoad> _home;
};

}  // namespace Varnik::Tools
