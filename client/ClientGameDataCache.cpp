/*
 * Keeps a trimmed list of replays, answers time questions against the server clock, and fetches
 * other players' public info through the sender. Both replay entry points go through Append, which
 * trims the list before it looks at the clock. The time queries combine the base cache's record
 * with that clock and fall back to false or zero when either is absent. Replies to info requests
 * reach the cache only through a shared life cell, so they can outlive it.
 */
#include "client/ClientGameDataCache.h"

#include <algorithm>

#include "client/ProtocolSender.h"
#include "framework/core/environment/Logs.h"
#include "model/definitions/TazenGameConfig.h"

namespace Varnik::Client {

namespace Proto = Varnik::Protocol;
using Varnik::Model::BattleNotifyItem;
using Varnik::Model::TazenGameConfig;

ClientGameDataCache::ClientGameDataCache() : _life(std::make_shared<ClientGameDataCache*>(this)) {}

ClientGameDataCache::ClientGameDataCache(std::shared_ptr<Varnik::Model::GameData> data) : ClientGameDataCache() {
    SetData(std::move(data));
}

// Callbacks hold the cell weakly, but one that has already locked it keeps it allocated; nulling
// the pointer lets that callback see that the cache is gone.
ClientGameDataCache::~ClientGameDataCache() { *_life = nullptr; }

// An empty but present sequence still trims the list and moves the refresh time.
void ClientGameDataCache::Append(const std::shared_ptr<BattleNotifyItem>* items, std::size_t count) {
    TVReplays.insert(TVReplays.end(), items, items + count);
    auto config = TazenGameConfig::Default();
    // A missing config or a negative limit counts as 0, which empties the list. With a limit of 50
    // and 52 entries, the two at the front are erased.
    const auto max = static_cast<std::size_t>(std::max(config ? config->TVItemMax : 0, 0));
    if (TVReplays.size() > max)
        TVReplays.erase(TVReplays.begin(), TVReplays.begin() + static_cast<std::ptrdiff_t>(TVReplays.size() - max));
    if (!_serverTime) {
        Tessil::Logs::LogWarning("ClientGameDataCache: TV replays before the game login, refresh time kept");
        return;
    }
    const int32_t span = config ? config->TVRefreshTimeSpan : 0;
    // The span is in seconds and is widened before the multiplication, so the product is formed in
    // 64 bits. Without a config the span is 0 and the refresh is due at once.
    NextTVReplayRefreshTime =
        _serverTime->ServerNow() + Tessil::TimeSpan(static_cast<int64_t>(span) * Tessil::TimeSpan::TicksPerSecond);
}

void ClientGameDataCache::SetTVReplays(const std::vector<std::shared_ptr<BattleNotifyItem>>* replays) {
    if (!replays) return;
    Append(replays->data(), replays->size());
}

void ClientGameDataCache::AddTVReplays(const std::shared_ptr<BattleNotifyItem>& replay) {
    if (!replay) return;
    Append(&replay, 1);
}

bool ClientGameDataCache::IsProtectionCatAvailable() const {
    const auto& data = Data();
    if (!_serverTime || !data || !data->ProtectionCat) return false;
    return _serverTime->ServerNow() >= data->ProtectionCat->CoolDownFinishTime;
}

Tessil::TimeSpan ClientGameDataCache::PlayingRestTime() const {
    const auto& data = Data();
    if (!_serverTime || !data || !(data->PlayingEndTime > _serverTime->ServerNow())) return Tessil::TimeSpan();
    return data->PlayingEndTime - _serverTime->ServerNow();
}

void ClientGameDataCache::GetPlayerPublicInfo(int64_t playerId, PublicInfoCallback result, FailedCallback failed) {
    // Checked before the look-up, so without a sender even a cached info is not delivered.
    if (!_sender) throw Tessil::InvalidOperationException("ClientGameDataCache has no sender.");
    auto cached = _publicInfos.find(playerId);
    if (cached != _publicInfos.end() && result) result(cached->second);

    auto request = std::make_shared<Proto::GetPlayerPublicInfo>();
    request->PlayerId = playerId;
    auto future = _sender->SendGetPlayerPublicInfo(request);
    const std::weak_ptr<ClientGameDataCache*> life = _life;
    // The callbacks are captured by value because the reply may come after this method has
    // returned.
    future->OnResult([life, playerId, result, failed](const std::shared_ptr<Proto::GetPlayerPublicInfoResult>& reply) {
        auto self = life.lock();
        if (!self || !*self) return;
        // A reply without info leaves an earlier cached entry in place.
        if (!reply || !reply->Info) {
            if (failed)
                failed(std::make_shared<Tessil::ErrorResult>(Tessil::String("ServerInternalError"), Tessil::String(""),
                                                             Tessil::String("")));
            return;
        }
        (*self)->_publicInfos[playerId] = reply->Info;
        if (result) result(reply->Info);
    });
    // The request's own error is passed on as it came, and the cached entry stays.
    future->OnError([life, failed](const std::shared_ptr<Tessil::ErrorResult>& error) {
        auto self = life.lock();
        if (self && *self && failed) failed(error);
    });
}

}  // namespace Varnik::Client
