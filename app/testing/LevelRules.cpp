/*
 * Answers the level requests of the loopback servers from per-player state in memory. RuleCommand
 * finds the player behind a connection, runs the matching LevelRules method, sends the pushes it
 * returns and then replies. StartLevel charges the wallet, and FinishLevel scores a game, updates
 * the player's level list and may open the next level. The static helpers read only configuration,
 * while the methods that touch _players hold _lock. ShapeLogin has to run first for a player to
 * have main levels at all.
 */
#include "app/testing/LevelRules.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/net/NetworkCommand.h"
#include "framework/net/NetworkServer.h"
#include "config/InfoManagers.h"
#include "framework/core/base/Numeric.h"
#include "model/definitions/RewardInfo.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/ShopConfig.h"
#include "model/player/DevAuthority.h"
#include "model/registry/LevelResults.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"
#include "protocol/VitalityMessages.h"

namespace Varnik::App::Testing {

using Model::CurrencyTypes;
using Model::LevelPlayState;
using Model::PlayerLevelItem;
using Tessil::String;
using Tessil::Networking::NetworkDeliveryMethods;

namespace {

constexpr const char* MainLevelCollection = "MainLevel";

// Items leave the rules as copies, so a later change to the player's level alters neither a push
// already built nor a list handed to a caller, and callers cannot edit the state behind the lock.
std::shared_ptr<PlayerLevelItem> Copy(const PlayerLevelItem& item) {
    auto copy = std::make_shared<PlayerLevelItem>();
    copy->Level = item.Level;
    copy->State = item.State;
    copy->Star = item.Star;
    copy->HighScore = item.HighScore;
    return copy;
}

Tessil::Value LevelState(const PlayerLevelItem& item) {
    auto push = std::make_shared<Protocol::LevelStateNotify>();
    push->Item = Copy(item);
    return Tessil::Value(push);
}

// The length counts the elements of the stored string, not characters as read: 256 passes and 257
// is refused. An overlong key gets the same status as an unknown level.
void CheckKey(const String& key) {
    if (key.IsNullOrEmpty() || key.str().size() > LevelRules::MaxKeyLength)
        throw Tessil::ExecuteException("LevelNotFound", "no such level");
}

// One request type answered by the rules, with its pushes first.
template <class Request, class Result>
class RuleCommand final : public Tessil::Networking::NetworkCommandOf<Request, Result> {
public:
    using Rule = std::function<LevelRules::Answer<Result>(int64_t, const Request&)>;
    RuleCommand(const char* area, LevelRules::PlayerOf playerOf, LevelRules::RequestLog log, Rule rule)
        : _area(area), _playerOf(std::move(playerOf)), _log(std::move(log)), _rule(std::move(rule)) {}
    String FullName() const override { return String(std::string(_area) + "." + Request::StaticClass().Name()); }
    bool IsPublicCommand() const override { return true; }

protected:
    std::shared_ptr<Result> Execute(Tessil::Networking::NetworkSession* session,
                                    const Tessil::Networking::INetworkInfo& info,
                                    const std::shared_ptr<Request>& request) override {
        // The request is logged before the login check, so a request refused as NotLoggedIn still
        // appears in the log.
        if (_log) _log(Request::StaticClass().Name(), info.Channel());
        const auto player = _playerOf ? _playerOf(session) : std::nullopt;
        if (!player) throw Tessil::ExecuteException(Tessil::StatusCodes::NotLoggedIn, "no game login on this connection");
        auto answer = _rule(*player, *request);
        // The pushes go out only after the rule has returned, so a refused request, which leaves
        // by an exception, sends none.
        for (const auto& push : answer.Pushes) session->Send(push, NetworkDeliveryMethods::ReliableUnordered, 0);
        return answer.Result;
    }

private:
    // Held as a bare pointer, so the text must outlive the command; AddCommands passes string
    // literals.
    const char* _area;
    LevelRules::PlayerOf _playerOf;
    LevelRules::RequestLog _log;
    Rule _rule;
};

}  // namespace

std::vector<std::shared_ptr<PlayerLevelItem>> LevelRules::NewPlayerLevels() {
    const auto collection = Tessil::DataStorage::GetCollection(String(MainLevelCollection));
    if (!collection || collection->Count() < 1) return {};
    auto first = std::make_shared<PlayerLevelItem>();
    first->Level = collection->GetDataIdAt(0);
    first->State = LevelPlayState::New;
    return {first};
}

// For example, with a reference of 1000 and rates of 1.0, 0.5 and 0.25, the shares are 1000, 500
// and 250. A score of 700 fails the first, passes the second and returns 3 - 1 = 2; a score of
// exactly 500 earns one star.
int32_t LevelRules::StarsOf(const String& levelKey, int32_t score) {
    // As the client's main-line mode scores a game: the level's three-star
    // score (its basic record's, else its configuration's) times each star's
    // rate; a score strictly above a star's share earns it.
    const auto basic = Model::ModelData::Get<Model::LevelBasicInfo>(levelKey);
    const auto info = levelKey.IsNullOrEmpty() ? nullptr : Infos::LevelInfoManager::Global().GetInfo(levelKey, false);
    const auto config = Model::BattleConfig::Default();
    // The level's configuration is required even when its basic record supplies the reference
    // score; without it the result is 0.
    if (!info || !config) return 0;
    const int32_t reference = basic ? basic->ScoreStar3 : info->WinStarThree;
    const Model::BattleStarConfig* records[] = {config->Star3Config.get(), config->Star2Config.get(),
                                                config->Star1Config.get()};
    // The records run from three stars down to one, so the first share beaten gives the highest
    // star count. A star with no record is skipped and cannot be earned.
    for (int32_t i = 0; i < 3; ++i) {
        if (!records[i]) continue;
        const int32_t share = Tessil::SaturatingTruncate<int32_t>(static_cast<float>(reference) * records[i]->ScoreRate);
        if (share < score) return 3 - i;
    }
    return 0;
}

String LevelRules::NextMainLevel(const String& levelKey) {
    const auto collection = Tessil::DataStorage::GetCollection(String(MainLevelCollection));
    const auto level = Model::ModelData::Get<Model::LevelBasicInfo>(levelKey);
    if (!collection || !level) return String();
    const int32_t count = collection->Count();
    int32_t at = -1;
    for (int32_t i = 0; i < count && at < 0; ++i)
        if (collection->GetDataIdAt(i) == levelKey) at = i;
    // With three entries, the level at index 2 has no successor, because 2 + 1 reaches the count.
    // A level that has a record but is not in the collection leaves at as -1 and also gives an
    // empty key.
    if (at < 0 || at + 1 >= count) return String();
    const String next = collection->GetDataIdAt(at + 1);
    const auto nextLevel = Model::ModelData::Get<Model::LevelBasicInfo>(next);
    // Only the direct neighbour is looked at: if it belongs to another series the result is empty,
    // even when a level of the same series follows further on.
    return nextLevel && nextLevel->Series == level->Series ? next : String();
}

// A null wallet is replaced by a new one, so _wallet is never null and the other methods use it
// without a check.
LevelRules::LevelRules(std::shared_ptr<Wallet> wallet) : _wallet(wallet ? std::move(wallet) : std::make_shared<Wallet>()) {}

LevelRules::Player& LevelRules::Of(int64_t playerId) { return _players[playerId]; }

std::shared_ptr<PlayerLevelItem> LevelRules::Find(Player& player, const String& key) {
    for (const auto& item : player.MainLevels)
        if (item && item->Level == key) return item;
    return nullptr;
}

void LevelRules::ShapeLogin(int64_t playerId, Model::GameData& record,
                            std::vector<std::shared_ptr<PlayerLevelItem>>& mainLevels) {
    std::lock_guard<std::mutex> g(_lock);
    // Read before Of, which inserts an unknown player and would make every login look like a later
    // one.
    const bool known = _players.count(playerId) > 0;
    Player& player = Of(playerId);
    // Taken from the record at each login, unlike the levels and the ship, which are taken up only
    // the first time.
    player.InfinityVitality = std::find(record.Authority.begin(), record.Authority.end(),
                                        Model::DevAuthority::InfinityVitality) != record.Authority.end();
    if (!known) {
        player.MainLevels = NewPlayerLevels();
        player.Ship = record.ShipPosition;
    }
    // The wallet is called with _lock held, here and in StartLevel and FinishLevel. The mutex is
    // not recursive, so a function passed to the wallet must not call a method of this class that
    // locks.
    _wallet->Open(playerId, record);
    // The stored position replaces the one in the record, so a move made since the first login
    // survives the next one. With none stored, the record keeps its own.
    if (player.Ship) {
        auto ship = std::make_shared<QuestModel::ShipPositionItem>();
        ship->Type = player.Ship->Type;
        ship->Key = player.Ship->Key;
        record.ShipPosition = ship;
    }
    mainLevels.clear();
    for (const auto& item : player.MainLevels) mainLevels.push_back(Copy(*item));
}

LevelRules::Answer<Protocol::StartLevelResult> LevelRules::StartLevel(int64_t playerId,
                                                                      const Protocol::StartLevel& request) {
    CheckKey(request.LevelKey);
    const auto level = Model::ModelData::Get<Model::LevelBasicInfo>(request.LevelKey);
    if (!level) throw Tessil::ExecuteException("LevelNotFound", "no such level");
    std::lock_guard<std::mutex> g(_lock);
    Player& player = Of(playerId);
    // A main level is played once it is open to the player.
    if (level->LevelType == Model::LevelTypes::Main && !Find(player, request.LevelKey))
        throw Tessil::ExecuteException("LevelNotOpened", "the level is not open");
    Answer<Protocol::StartLevelResult> answer;
    answer.Result = std::make_shared<Protocol::StartLevelResult>();
    // A negative configured cost counts as 0, so starting a level can never add vitality.
    const int32_t cost = std::max(level->ConsumeVitalilty, 0);
    // A free start sends no push and leaves ConsumeVitality as the result was made.
    if (player.InfinityVitality || cost == 0) return answer;
    // Take, price and update happen inside one Change call. With 3 vitality and a cost of 5, the
    // missing 2 are priced in diamonds; the pushes then report the diamonds less the price, and
    // vitality 0 with a change of -3.
    _wallet->Change(playerId, [&](Wallet::Amounts& book) {
        if (book.Take(CurrencyTypes::Vitality, cost)) {
            answer.Pushes.push_back(Wallet::Push(CurrencyTypes::Vitality, book.Vitality, -cost));
            return;
        }
        if (!request.ConsumeDiamond) throw Tessil::ExecuteException("NotEnoughVitality", "not enough vitality");
        // The vitality the player has goes, and diamonds pay for the rest.
        const int32_t had = std::max(book.Vitality, 0);
        const auto shop = Model::ShopConfig::Default();
        // Without a shop configuration the price is -1, which ends in the same NotEnoughDiamond
        // refusal as too few diamonds.
        const int32_t price = shop ? shop->ConvertDiamondFromVitality(cost - had) : -1;
        if (price < 0 || !book.Take(CurrencyTypes::Diamond, price))
            throw Tessil::ExecuteException("NotEnoughDiamond", "not enough diamonds");
        // Reached only once the diamonds are taken, so a refusal above leaves this vitality
        // unspent.
        book.Vitality = 0;
        answer.Pushes.push_back(Wallet::Push(CurrencyTypes::Diamond, book.Diamond, -price));
        answer.Pushes.push_back(Wallet::Push(CurrencyTypes::Vitality, book.Vitality, -had));
    });
    // This is the level's full cost, even when diamonds covered part of it.
    answer.Result->ConsumeVitality = cost;
    return answer;
}

// Only the key's length is checked; an empty key or one that names no level is stored as given.
void LevelRules::UpdateShipPosition(int64_t playerId, const Protocol::UpdateShipPosition& request) {
    if (request.Key.str().size() > MaxKeyLength)
        throw Tessil::ExecuteException(Tessil::StatusCodes::BadRequest, "key too long");
    auto ship = std::make_shared<QuestModel::ShipPositionItem>();
    ship->Type = request.Type;
    ship->Key = request.Key;
    std::lock_guard<std::mutex> g(_lock);
    Of(playerId).Ship = ship;
}

LevelRules::Answer<Protocol::FinishLevelResult> LevelRules::FinishLevel(int64_t playerId,
                                                                        const Protocol::FinishLevel& request) {
    const auto& info = request.Info;
    if (!info) throw Tessil::ExecuteException(Tessil::StatusCodes::BadRequest, "no finish report");
    CheckKey(info->LevelKey);
    if (!Model::ModelData::Get<Model::LevelBasicInfo>(info->LevelKey))
        throw Tessil::ExecuteException("LevelNotFound", "no such level");
    // A cancelled game counts as lost even if its target was cleared.
    const bool won = info->TargetCleared && !info->Cancelled;
    // Stars and the next level come from configuration alone, so they are worked out before the
    // lock is taken.
    const int32_t stars = won ? StarsOf(info->LevelKey, info->Score) : 0;
    const String next = won ? NextMainLevel(info->LevelKey) : String();
    Answer<Protocol::FinishLevelResult> answer;
    answer.Result = std::make_shared<Protocol::FinishLevelResult>();
    answer.Result->Star = stars;
    answer.Result->GameResVersion = _resourceVersion;
    std::lock_guard<std::mutex> g(_lock);
    Player& player = Of(playerId);
    auto item = Find(player, info->LevelKey);
    // Side levels and levels not open to the player leave the main line alone.
    if (!item) return answer;
    if (won) {
        // Must be tested before the state is set to Cleared below, or the first clear would never
        // pay. A replay of a cleared level gives no gold.
        if (item->State != LevelPlayState::Cleared && _firstClearGold > 0) {
            auto reward = std::make_shared<Model::RewardInfo>();
            reward->Gold = _firstClearGold;
            answer.Result->Rewards = reward;
            const int32_t gold = _wallet->Change(
                playerId, [&](Wallet::Amounts& book) { return book.Give(CurrencyTypes::Gold, _firstClearGold); });
            answer.Pushes.push_back(Wallet::Push(CurrencyTypes::Gold, gold, _firstClearGold));
        }
        item->State = LevelPlayState::Cleared;
        // The stored item keeps the best of all games: one star after an earlier three leaves
        // three, while the reply still names the one star of this game.
        item->Star = std::max(item->Star, stars);
        item->HighScore = std::max(item->HighScore, info->Score);
        answer.Pushes.push_back(LevelState(*item));
        // Winning again finds the next level already in the list, so it is neither added twice nor
        // announced again.
        if (!next.IsNullOrEmpty() && !Find(player, next)) {
            auto opened = std::make_shared<PlayerLevelItem>();
            opened->Level = next;
            player.MainLevels.push_back(opened);
            auto push = std::make_shared<Protocol::LevelAddNotify>();
            push->Key = next;
            answer.Pushes.push_back(Tessil::Value(push));
        }
    } else if (item->State == LevelPlayState::New) {
        // Only the first loss changes anything, from New to Played; losing a level already Played
        // or Cleared sends no push.
        item->State = LevelPlayState::Played;
        answer.Pushes.push_back(LevelState(*item));
    }
    return answer;
}

// The commands keep this object's address, so the rules must outlive the server's use of them.
void LevelRules::AddCommands(Tessil::Networking::Testing::LoopbackServer& server, PlayerOf playerOf, RequestLog log) {
    server.AddCommand(std::make_shared<RuleCommand<Protocol::StartLevel, Protocol::StartLevelResult>>(
        "Varnik.Level", playerOf, log,
        [this](int64_t id, const Protocol::StartLevel& r) { return StartLevel(id, r); }));
    server.AddCommand(std::make_shared<RuleCommand<Protocol::FinishLevel, Protocol::FinishLevelResult>>(
        "Varnik.Level", playerOf, log,
        [this](int64_t id, const Protocol::FinishLevel& r) { return FinishLevel(id, r); }));
    server.AddCommand(std::make_shared<RuleCommand<Protocol::UpdateShipPosition, Tessil::EmptyResult>>(
        "Varnik.Quest", playerOf, log, [this](int64_t id, const Protocol::UpdateShipPosition& r) {
            UpdateShipPosition(id, r);
            return Answer<Tessil::EmptyResult>{{}, std::make_shared<Tessil::EmptyResult>()};
        }));
}

std::vector<std::shared_ptr<PlayerLevelItem>> LevelRules::MainLevels(int64_t playerId) const {
    std::lock_guard<std::mutex> g(_lock);
    std::vector<std::shared_ptr<PlayerLevelItem>> out;
    // Looked up with find rather than Of, so asking about an unknown player returns an empty list
    // and does not create that player.
    if (auto it = _players.find(playerId); it != _players.end())
        for (const auto& item : it->second.MainLevels) out.push_back(Copy(*item));
    return out;
}

std::shared_ptr<QuestModel::ShipPositionItem> LevelRules::ShipPosition(int64_t playerId) const {
    std::lock_guard<std::mutex> g(_lock);
    auto it = _players.find(playerId);
    if (it == _players.end() || !it->second.Ship) return nullptr;
    auto ship = std::make_shared<QuestModel::ShipPositionItem>();
    ship->Type = it->second.Ship->Type;
    ship->Key = it->second.Ship->Key;
    return ship;
}

// Balances belong to the wallet, so these two reads do not take _lock.
int32_t LevelRules::Vitality(int64_t playerId) const { return _wallet->Balance(playerId, Model::CurrencyTypes::Vitality); }

int32_t LevelRules::Diamond(int64_t playerId) const { return _wallet->Balance(playerId, Model::CurrencyTypes::Diamond); }

}  // namespace Varnik::App::Testing
