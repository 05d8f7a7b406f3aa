#pragma once
// The client's one player data cache: the shared cache plus what only the
// client keeps — the server clock, the login's notice, the resource version,
// the TV replays with their refresh time and other players' public info.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "cache/GameDataCache.h"
#include "client/ServerDateTime.h"
#include "framework/core/types/Results.h"

// The sender is only pointed at here.
namespace Varnik::Protocol::Updaters {
class ProtocolSender;
}  // namespace Varnik::Protocol::Updaters

namespace Varnik::Client {

class ClientGameDataCache : public Varnik::Model::GameDataCache {
    TESSIL_CLASS(ClientGameDataCache, Varnik::Model::GameDataCache)

    using PublicInfoCallback = std::function<void(const std::shared_ptr<Varnik::Model::PlayerPublicInfo>&)>;
    using FailedCallback = std::function<void(const std::shared_ptr<Tessil::ErrorResult>&)>;

    ClientGameDataCache();
    explicit ClientGameDataCache(std::shared_ptr<Varnik::Model::GameData> data);
    ~ClientGameDataCache() override;

    // Oldest first; after each call that added something at most TVItemMax.
    std::vector<std::shared_ptr<Varnik::Model::BattleNotifyItem>> TVReplays;
    // Server time from which the home page asks for one new replay.
    Tessil::DateTime NextTVReplayRefreshTime;

    // Plain stored values: setting one raises nothing.
    const std::shared_ptr<ServerDateTime>& ServerTime() const noexcept { return _serverTime; }
    void ServerTime(std::shared_ptr<ServerDateTime> clock) { _serverTime = std::move(clock); }
    const Tessil::String& NoticeMessage() const noexcept { return _noticeMessage; }
    void NoticeMessage(Tessil::String text) { _noticeMessage = std::move(text); }
    const Tessil::String& GameResVersion() const noexcept { return _gameResVersion; }
    void GameResVersion(Tessil::String version) { _gameResVersion = std::move(version); }

    // The sender the public-info requests go through.
    Varnik::Protocol::Updaters::ProtocolSender* Sender() const noexcept { return _sender; }
    void Sender(Varnik::Protocol::Updaters::ProtocolSender* sender) noexcept { _sender = sender; }

    // Appends (an absent sequence changes nothing), trims to the newest
    // TVItemMax and moves the refresh time; before the first login the
    // refresh time stays, with a warning.
    void SetTVReplays(const std::vector<std::shared_ptr<Varnik::Model::BattleNotifyItem>>* replays);
    void SetTVReplays(const std::vector<std::shared_ptr<Varnik::Model::BattleNotifyItem>>& replays) { SetTVReplays(&replays); }
    void AddTVReplays(const std::shared_ptr<Varnik::Model::BattleNotifyItem>& replay);

    // The cat is back from its rest (at its cool-down end included); false
    // without a clock, a record or the cat's state.
    bool IsProtectionCatAvailable() const;
    // The play time left in the running battle; zero when none is left or unknown.
    Tessil::TimeSpan PlayingRestTime() const;

    // A cached player's info goes to `result` at once; the request is sent in
    // every case and its reply's info goes to `result` again. A reply without
    // info, or a failed request, goes to `failed`.
    void GetPlayerPublicInfo(int64_t playerId, PublicInfoCallback result, FailedCallback failed);

private:
    void Append(const std::shared_ptr<Varnik::Model::BattleNotifyItem>* items, std::size_t count);

    std::unordered_map<int64_t, std::shared_ptr<Varnik::Model::PlayerPublicInfo>> _publicInfos;
    std::shared_ptr<ServerDateTime> _serverTime;
    Tessil::String _noticeMessage;
    Tessil::String _gameResVersion;
    Varnik::Protocol::Updaters::ProtocolSender* _sender = nullptr;
    // Held weakly by reply callbacks: a reply after the cache is gone does nothing.
    std::shared_ptr<ClientGameDataCache*> _life;
};

}  // namespace Varnik::Client
