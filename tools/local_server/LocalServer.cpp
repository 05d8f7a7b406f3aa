#include "tools/local_server/LocalServer.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/DataStage.h"
#include "app/testing/ContentPack.h"
#include "client/LoginModel.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/types/Results.h"
#include "framework/core/data/DataStorage.h"
#include "framework/net/NetworkCommand.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerPetItem.h"
#include "protocol/ShopMessages.h"
#include "protocol/ProtocolCatalog.h"
#include "tools/local_server/HomeRequests.h"

namespace Varnik::Tools {

namespace Login = Varnik::LoginModel;
using Model::AccountStatusCode;
using Tessil::String;
using Tessil::Networking::INetworkInfo;
using Tessil::Networking::NetworkSession;

namespace {

// What every check, login and heartbeat names, so the client never sees a
// newer resource version than the one it was just handed.
constexpr const char* GameResVersion = LocalServer::ResourceVersion;
// A players' file line longer than this is not read.
constexpr std::size_t MaxLineLength = 4 * (LocalServer::MaxDeviceLength + LocalServer::MaxNameLength);

template <class Request, class Result>
class Command : public Tessil::Networking::NetworkCommandOf<Request, Result> {
public:
    explicit Command(const char* area) : _area(area) {}
    String FullName() const override { return String(std::string(_area) + "." + Request::StaticClass().Name()); }
    bool IsPublicCommand() const override { return true; }

private:
    const char* _area;
};

std::string Hex(const std::string& text) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 2);
    for (const unsigned char c : text) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::optional<std::string> Unhex(const std::string& hex) {
    if (hex == "-") return std::string();
    if (hex.size() % 2 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = value(hex[i]), lo = value(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

}  // namespace

std::shared_ptr<Model::GameData> LocalServer::Record(const LocalPlayer& player) {
    auto data = std::make_shared<Model::GameData>();
    data->Id = player.Id;
    data->CharacterLevel = 1;
    data->Gold = 100;
    data->PlayerName = String(player.Name);
    data->PlayerNameCreated = !player.Name.empty();
    // Four of the sample's pets, the first two in deck A of the starter
    // profession, so the card page has a deck to show and pets to equip.
    for (const char* key : StarterPets) {
        auto pet = std::make_shared<Model::PlayerPetItem>();
        pet->Pet = String(key);
        pet->Level = 1;
        data->Pets.push_back(pet);
    }
    auto deck = std::make_shared<Model::PlayerCardDeck>();
    deck->Cards = {String(StarterPets[0]), String(StarterPets[1])};
    deck->Profession = StarterProfession;
    deck->EnsurePetSize(6);
    data->CardDecks = {deck};
    data->EquipPetAttackSlots = 2;
    // The character's own stick, five long, in place of the beginner's
    // branch: the road's scripted level was solved with it.
    data->CharacterAbility = std::make_shared<Model::CharacterAbilityInfo>();
    data->CharacterAbility->Enabled = true;
    data->CharacterAbility->BaseStick = String("Stick.Default");
    data->CharacterAbility->Professions = {StarterProfession};
    for (const auto& key : player.DisabledTriggers) data->DisabledClientGlobalTriggers.push_back(String(key));
    HomeRoad::FillRecord(*data, Tessil::DateTime::UtcNow());
    // The shop, open, with its card offers (what a purchase changes lives on its connection).
    data->OpenedGameSystem.push_back(Model::GameSystemEnum::ShopCard);
    for (const char* key : ShopOffers) {
        auto offer = std::make_shared<Model::ShopCardItem>();
        offer->Card = String(key);
        data->ShopCardItems.push_back(offer);
    }
    // The sample's quest site stands open on the island.
    data->OpenedSites.push_back(String("Site_Sample"));
    return data;
}

class LocalServer::Version final : public Command<Login::CheckVersionV2, Login::CheckVersionResultV2> {
public:
    explicit Version(LocalServer& owner) : Command("Varnik.Login"), _owner(owner) {}

protected:
    std::shared_ptr<Login::CheckVersionResultV2> Execute(NetworkSession*, const INetworkInfo&,
                                                         const std::shared_ptr<Login::CheckVersionV2>& r) override {
        auto result = std::make_shared<Login::CheckVersionResultV2>();
        const std::string address = _owner.ResourceAddress();
        // Any client version is welcome here; a client pointed at other
        // resources is sent to this server's.
        result->Result = r->SkipResCheck || r->ResourceUrl.str() == address ? AccountStatusCode::Successful
                                                                           : AccountStatusCode::RequestNewResVersion;
        result->ResourceUrl = String(address);
        result->GameResVersion = String(GameResVersion);
        return result;
    }

private:
    LocalServer& _owner;
};

class LocalServer::MachineLogin final : public Command<Login::AndroidMachineCodeLoginV2, Login::UserLoginResultV2> {
public:
    explicit MachineLogin(LocalServer& owner) : Command("Varnik.Login"), _owner(owner) {}

protected:
    std::shared_ptr<Login::UserLoginResultV2> Execute(NetworkSession*, const INetworkInfo&,
                                                      const std::shared_ptr<Login::AndroidMachineCodeLoginV2>& r) override {
        auto result = std::make_shared<Login::UserLoginResultV2>();
        result->ResourceUrl = String(_owner.ResourceAddress());
        result->GameResVersion = String(GameResVersion);
        const std::string device = r->UserId.str();
        if (device.empty() || device.size() > MaxDeviceLength) {
            result->Result = AccountStatusCode::NoUser;
            return result;
        }
        const LocalPlayer player = _owner.PlayerOfDevice(device);
        result->Result = AccountStatusCode::Successful;
        result->PlayerId = player.Id;
        result->Time = Tessil::DateTime::UtcNow();
        result->MD5 = String(player.Token);
        result->GameSeverIP = String("127.0.0.1");
        result->GameServerPort = _owner.GamePort();
        return result;
    }

private:
    LocalServer& _owner;
};

class LocalServer::GameLogin final : public Command<Protocol::GameLogin, Protocol::GameLoginResult> {
public:
    explicit GameLogin(LocalServer& owner) : Command("Varnik.Session"), _owner(owner) {}

protected:
    std::shared_ptr<Protocol::GameLoginResult> Execute(NetworkSession* session, const INetworkInfo&,
                                                       const std::shared_ptr<Protocol::GameLogin>& r) override {
        const auto player = _owner.Player(r->PlayerId);
        if (!player || player->Token.empty() || r->MD5.str() != player->Token)
            throw Tessil::ExecuteException("LoginFailed", "unknown player or token");
        {
            std::lock_guard<std::mutex> g(_owner._lock);
            _owner._sessions[session] = player->Id;
        }
        auto result = std::make_shared<Protocol::GameLoginResult>();
        result->Data = Record(*player);
        _owner._home->Apply(player->Id, *result->Data);
        _owner._levels.ShapeLogin(player->Id, *result->Data, result->MainLevels);
        result->BattleNotifyItems = HomeRoad::Notices(*result->Data, Tessil::DateTime::UtcNow());
        result->PubId = String("local");
        result->ServerTime = Tessil::DateTime::UtcNow();
        result->GameResVersion = String(GameResVersion);
        return result;
    }

private:
    LocalServer& _owner;
};

class LocalServer::ReLogin final : public Command<Protocol::ReLogin, Protocol::ReLoginResult> {
public:
    explicit ReLogin(LocalServer& owner) : Command("Varnik.Session"), _owner(owner) {}

protected:
    std::shared_ptr<Protocol::ReLoginResult> Execute(NetworkSession* session, const INetworkInfo&,
                                                     const std::shared_ptr<Protocol::ReLogin>& r) override {
        // A re-login comes on the new connection after a drop: it names a
        // player who logged in on this run, and binds that connection.
        const auto player = _owner.Player(r->PlayerId);
        if (!player || player->Token.empty()) throw Tessil::ExecuteException("LoginFailed", "not logged in");
        {
            std::lock_guard<std::mutex> g(_owner._lock);
            _owner._sessions[session] = player->Id;
        }
        auto result = std::make_shared<Protocol::ReLoginResult>();
        result->Data = Record(*player);
        _owner._home->Apply(player->Id, *result->Data);
        std::vector<std::shared_ptr<Model::PlayerLevelItem>> levels;
        _owner._levels.ShapeLogin(player->Id, *result->Data, levels);
        result->BattleNotifyItems = HomeRoad::Notices(*result->Data, Tessil::DateTime::UtcNow());
        result->ServerTime = Tessil::DateTime::UtcNow();
        return result;
    }

private:
    LocalServer& _owner;
};

class LocalServer::Beat final : public Command<Protocol::HeartBeat, Protocol::HeartBeatResult> {
public:
    Beat() : Command("Varnik.Session") {}

protected:
    std::shared_ptr<Protocol::HeartBeatResult> Execute(NetworkSession*, const INetworkInfo&,
                                                       const std::shared_ptr<Protocol::HeartBeat>&) override {
        auto result = std::make_shared<Protocol::HeartBeatResult>();
        result->ServerTime = Tessil::DateTime::UtcNow();
        result->GameResVersion = String(GameResVersion);
        return result;
    }
};

class LocalServer::SetPlayerName final : public Command<Protocol::SetPlayerName, Protocol::SetPlayerNameResult> {
public:
    explicit SetPlayerName(LocalServer& owner) : Command("Varnik.Session"), _owner(owner) {}

protected:
    std::shared_ptr<Protocol::SetPlayerNameResult> Execute(NetworkSession* session, const INetworkInfo&,
                                                           const std::shared_ptr<Protocol::SetPlayerName>& r) override {
        std::optional<int64_t> id;
        {
            std::lock_guard<std::mutex> g(_owner._lock);
            if (auto it = _owner._sessions.find(session); it != _owner._sessions.end()) id = it->second;
        }
        auto result = std::make_shared<Protocol::SetPlayerNameResult>();
        result->IsSuccessed = id && _owner.SetName(*id, r->Name.str());
        // The name reaches the client's record as the game server sends it,
        // by a push: the reply only says it was taken.
        if (result->IsSuccessed && session) {
            auto push = std::make_shared<Protocol::PlayerNameUpdateNotify>();
            push->Name = r->Name;
            push->PubId = String("local");
            session->Send(Tessil::Value(push), Tessil::Networking::NetworkDeliveryMethods::ReliableOrdered, 0);
        }
        return result;
    }

private:
    LocalServer& _owner;
};

// A global trigger of the client's scripts switched on or off: kept for the
// player's next login on this run.
class LocalServer::SetClientGlobalTrigger final
    : public Command<Protocol::SetClientGlobalTrigger, Protocol::SetClientGlobalTriggerResult> {
public:
    explicit SetClientGlobalTrigger(LocalServer& owner) : Command("Varnik.CustomData"), _owner(owner) {}

protected:
    std::shared_ptr<Protocol::SetClientGlobalTriggerResult> Execute(
        NetworkSession* session, const INetworkInfo&, const std::shared_ptr<Protocol::SetClientGlobalTrigger>& r) override {
        std::optional<int64_t> id;
        {
            std::lock_guard<std::mutex> g(_owner._lock);
            if (auto it = _owner._sessions.find(session); it != _owner._sessions.end()) id = it->second;
        }
        if (!id) throw Tessil::ExecuteException(Tessil::StatusCodes::NotLoggedIn, "no game login on this connection");
        if (!_owner.SetTrigger(*id, r->Key.str(), r->Enabled))
            throw Tessil::ExecuteException(Tessil::StatusCodes::BadRequest, "bad trigger key or too many triggers off");
        return std::make_shared<Protocol::SetClientGlobalTriggerResult>();
    }

private:
    LocalServer& _owner;
};

// A client's error report: its first line goes to the server's log.
class DebugClientError final : public Command<Protocol::DebugClientError, Protocol::DebugClientErrorResult> {
public:
    DebugClientError() : Command("Varnik.Debug") {}

protected:
    std::shared_ptr<Protocol::DebugClientErrorResult> Execute(NetworkSession*, const INetworkInfo&,
                                                              const std::shared_ptr<Protocol::DebugClientError>& r) override {
        std::string text = r->Error.str();
        text = text.substr(0, std::min({text.find('\n'), text.find('\r'), LocalServer::MaxReportLength}));
        std::cerr << ("client error: " + text + "\n") << std::flush;
        return std::make_shared<Protocol::DebugClientErrorResult>();
    }
};

// The main UI's vitality step, granted at the server's clock.
class VitalityRecover final : public Command<Protocol::VitalityRecover, Protocol::VitalityRecoverResult> {
public:
    VitalityRecover() : Command("Varnik.Vitality") {}

protected:
    std::shared_ptr<Protocol::VitalityRecoverResult> Execute(NetworkSession*, const INetworkInfo&,
                                                             const std::shared_ptr<Protocol::VitalityRecover>&) override {
        auto result = std::make_shared<Protocol::VitalityRecoverResult>();
        result->Success = true;
        result->RecoverTime = Tessil::DateTime::UtcNow();
        return result;
    }
};

// The next daily reset: the coming midnight, UTC.
class DailyResetTime final : public Command<Protocol::DailyResetTime, Protocol::DailyResetTimeResult> {
public:
    DailyResetTime() : Command("Varnik.CustomData") {}

protected:
    std::shared_ptr<Protocol::DailyResetTimeResult> Execute(NetworkSession*, const INetworkInfo&,
                                                            const std::shared_ptr<Protocol::DailyResetTime>&) override {
        auto result = std::make_shared<Protocol::DailyResetTimeResult>();
        result->Success = true;
        result->Time = Tessil::DateTime::UtcNow().Date().AddDays(1);
        return result;
    }
};

// The shop's purchases. A card purchase counts the copies bought on its
// connection and pushes the offer's new count ahead of the reply; a chest
// brings a little gold. Nothing is charged.
class ShopBuyCard final : public Command<Protocol::ShopBuyCard, Protocol::ShopBuyCardResult> {
public:
    ShopBuyCard() : Command("Varnik.Shop") {}

protected:
    std::shared_ptr<Protocol::ShopBuyCardResult> Execute(NetworkSession* session, const INetworkInfo&,
                                                         const std::shared_ptr<Protocol::ShopBuyCard>& r) override {
        const auto* offer = std::find(std::begin(LocalServer::ShopOffers), std::end(LocalServer::ShopOffers), r->Card.str());
        if (offer == std::end(LocalServer::ShopOffers) || r->Count < 1 || r->Count > LocalServer::MaxShopCopies)
            throw Tessil::ExecuteException(Tessil::StatusCodes::BadRequest, "no such offer or count");
        auto push = std::make_shared<Protocol::ShopCardItemNotify>();
        push->Index = static_cast<int32_t>(offer - std::begin(LocalServer::ShopOffers));
        push->Item = std::make_shared<Model::ShopCardItem>();
        push->Item->Card = r->Card;
        {
            std::lock_guard<std::mutex> g(_lock);
            int32_t& times = _times[session][r->Card.str()];
            times = std::min(times + r->Count, LocalServer::MaxShopCopies);
            push->Item->Times = times;
        }
        if (session) session->Send(Tessil::Value(push), Tessil::Networking::NetworkDeliveryMethods::ReliableOrdered, 0);
        return std::make_shared<Protocol::ShopBuyCardResult>();
    }

private:
    std::mutex _lock;
    std::map<NetworkSession*, std::map<std::string, int32_t>> _times;
};

class ShopOpenChest final : public Command<Protocol::ShopOpenChest, Protocol::ShopOpenChestResult> {
public:
    ShopOpenChest() : Command("Varnik.Shop") {}

protected:
    std::shared_ptr<Protocol::ShopOpenChestResult> Execute(NetworkSession*, const INetworkInfo&,
                                                           const std::shared_ptr<Protocol::ShopOpenChest>&) override {
        auto result = std::make_shared<Protocol::ShopOpenChestResult>();
        result->Rewards = std::make_shared<Model::RewardInfo>();
        result->Rewards->Gold = 50;
        return result;
    }
};

// The island's quest site (the ship's moves are the level rules'): a claim
// gives nothing more than the quest's own flow, the banking chest a little gold.
class ClaimQuestReward final : public Command<Protocol::ClaimQuestReward, Protocol::ClaimQuestRewardResult> {
public:
    ClaimQuestReward() : Command("Varnik.Quest") {}

protected:
    std::shared_ptr<Protocol::ClaimQuestRewardResult> Execute(NetworkSession*, const INetworkInfo&,
                                                              const std::shared_ptr<Protocol::ClaimQuestReward>&) override {
        auto result = std::make_shared<Protocol::ClaimQuestRewardResult>();
        result->Rewards = std::make_shared<Model::RewardInfo>();
        return result;
    }
};
class OpenSiteChest final : public Command<Protocol::OpenSiteChest, Protocol::OpenSiteChestResult> {
public:
    OpenSiteChest() : Command("Varnik.Chest") {}

protected:
    std::shared_ptr<Protocol::OpenSiteChestResult> Execute(NetworkSession*, const INetworkInfo&,
                                                           const std::shared_ptr<Protocol::OpenSiteChest>&) override {
        auto result = std::make_shared<Protocol::OpenSiteChestResult>();
        result->Rewards = std::make_shared<Model::RewardInfo>();
        result->Rewards->Gold = 10;
        return result;
    }
};

LocalServer::LocalServer(LocalServerOptions options) : _options(std::move(options)) {
    for (const int32_t port : {_options.LoginPort, _options.GamePort, _options.HttpPort})
        if (port < 0 || port > 65535) throw std::invalid_argument("bad port " + std::to_string(port));
    std::filesystem::create_directories(_options.Data);
    _players = ReadPlayers(_options.Data / PlayersFile);
    const auto served = _options.Data / "served";
    App::ContentPack::Pack(_options.Content, served / "Android");
    _http = std::make_unique<Platform::Services::Testing::LoopbackHttpServer>(served.string(),
                                                                            static_cast<uint16_t>(_options.HttpPort));
    _login.AddCommand(std::make_shared<Version>(*this));
    _login.AddCommand(std::make_shared<MachineLogin>(*this));
    _game.AddCommand(std::make_shared<GameLogin>(*this));
    _game.AddCommand(std::make_shared<ReLogin>(*this));
    _game.AddCommand(std::make_shared<Beat>());
    _game.AddCommand(std::make_shared<SetPlayerName>(*this));
    _game.AddCommand(std::make_shared<VitalityRecover>());
    _game.AddCommand(std::make_shared<DailyResetTime>());
    _game.AddCommand(std::make_shared<SetClientGlobalTrigger>(*this));
    _game.AddCommand(std::make_shared<DebugClientError>());
    _game.AddCommand(std::make_shared<ShopBuyCard>());
    _game.AddCommand(std::make_shared<ShopOpenChest>());
    _home = std::make_unique<HomeRoad>(
        [this](const void* session) -> std::optional<int64_t> {
            std::lock_guard<std::mutex> g(_lock);
            auto it = _sessions.find(session);
            return it == _sessions.end() ? std::nullopt : std::optional<int64_t>(it->second);
        },
        [this](int64_t id) -> std::shared_ptr<Model::GameData> {
            auto player = Player(id);
            return player ? Record(*player) : nullptr;
        },
        _wallet);
    _home->AddCommands(_game);
    HomeRequests::AddCommands(_game, *_home);
    _game.AddCommand(std::make_shared<ClaimQuestReward>());
    _game.AddCommand(std::make_shared<OpenSiteChest>());
    // The level rules read the definitions: the content's, unless this
    // process holds them already.
    if (!Tessil::DataStorage::GetCollection(String("MainLevel"))) App::DataStage::Load(_options.Content);
    _levels.SetResourceVersion(String(GameResVersion));
    _levels.SetFirstClearGold(FirstClearGold);
    _levels.AddCommands(_game, [this](NetworkSession* session) { return PlayerOfSession(session); });
    _game.StartOn(_options.GamePort);
    _login.StartOn(_options.LoginPort);
}

LocalServer::~LocalServer() {
    _login.Stop();
    _game.Stop();
    _http.reset();
}

std::string LocalServer::ResourceAddress() const { return _http->BaseUrl(); }

std::string LocalServer::ReadyLine() const {
    return "local server ready: login " + std::to_string(LoginPort()) + ", game " + std::to_string(GamePort()) +
           ", http " + std::to_string(HttpPort());
}

std::string LocalServer::NewToken() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::ostringstream out;
    out << std::hex << random() << random();
    return out.str();
}

LocalPlayer LocalServer::PlayerOfDevice(const std::string& device) {
    const std::string token = NewToken();
    std::lock_guard<std::mutex> g(_lock);
    for (auto& [id, player] : _players) {
        if (player.Device != device) continue;
        // A new token per device login; the one before stops working.
        player.Token = token;
        return player;
    }
    const int64_t id = _players.empty() ? 1 : _players.rbegin()->first + 1;
    LocalPlayer& player = _players[id];
    player.Id = id;
    player.Device = device;
    player.Token = token;
    Save();
    return player;
}

std::optional<LocalPlayer> LocalServer::Player(int64_t id) const {
    std::lock_guard<std::mutex> g(_lock);
    auto it = _players.find(id);
    if (it == _players.end()) return std::nullopt;
    return it->second;
}

bool LocalServer::SetName(int64_t id, const std::string& name) {
    if (name.empty() || name.size() > MaxNameLength) return false;
    std::lock_guard<std::mutex> g(_lock);
    auto it = _players.find(id);
    if (it == _players.end()) return false;
    it->second.Name = name;
    Save();
    return true;
}

bool LocalServer::SetTrigger(int64_t id, const std::string& key, bool enabled) {
    if (key.empty() || key.size() > MaxTriggerKeyLength) return false;
    std::lock_guard<std::mutex> g(_lock);
    auto it = _players.find(id);
    if (it == _players.end()) return false;
    auto& off = it->second.DisabledTriggers;
    if (enabled) {
        off.erase(key);
        return true;
    }
    if (!off.count(key) && off.size() >= MaxDisabledTriggers) return false;
    off.insert(key);
    return true;
}

std::optional<int64_t> LocalServer::PlayerOfSession(const void* session) const {
    std::lock_guard<std::mutex> g(_lock);
    auto it = _sessions.find(session);
    return it == _sessions.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

void LocalServer::Save() { WritePlayers(_options.Data / PlayersFile, _players); }

std::map<int64_t, LocalPlayer> LocalServer::ReadPlayers(const std::filesystem::path& file) {
    std::map<int64_t, LocalPlayer> players;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // A line that does not read (damaged, cut short, too long) is skipped:
    // that device gets a new player, the others keep theirs.
    while (std::getline(in, line)) {
        if (line.size() > MaxLineLength) continue;
        std::istringstream fields(line);
        int64_t id = 0;
        std::string device, name, rest;
        if (!(fields >> id >> device >> name) || (fields >> rest) || id <= 0 || players.count(id)) continue;
        auto d = Unhex(device);
        auto n = Unhex(name);
        if (!d || !n || d->empty() || d->size() > MaxDeviceLength || n->size() > MaxNameLength) continue;
        bool taken = false;
        for (const auto& [other, p] : players) taken = taken || p.Device == *d;
        if (taken) continue;
        players[id] = LocalPlayer{id, *d, *n, {}, {}};
    }
    return players;
}

void LocalServer::WritePlayers(const std::filesystem::path& file, const std::map<int64_t, LocalPlayer>& players) {
    // Written beside the file and renamed over it, so a stop halfway leaves
    // the previous file whole.
    auto temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const auto& [id, p] : players)
            out << id << ' ' << Hex(p.Device) << ' ' << (p.Name.empty() ? std::string("-") : Hex(p.Name)) << '\n';
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace Varnik::Tools
