// Battle cost, the cache's battle notices, the refresh price, revenge, the
// current match and the battle protection.
#include <algorithm>
#include <string>

#include "cache/GameDataCache.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/environment/Logs.h"
#include "model/battle/MatchConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"

namespace Varnik::Model {

namespace Proto = Varnik::Protocol;

// Adds up the skill energy of the pets that GetAttackPets returns. Before a record is loaded the
// answer is 0, the same as for a team with no pets.
int32_t GameDataCache::GetBattleVitiality() const {
    if (!_data) return 0;
    int32_t sum = 0;
    // The team can hold empty entries, so each pointer is tested before its energy is read.
    for (const auto& pet : GetAttackPets())
        if (pet) sum += pet->GetSkillEnergy(PlayerSides::MySide, 0);
    return sum;
}

// Looks up the price on the configured curve, with the number of refreshes already made as the
// index. The caller passes the clock in, so the result depends on nothing but the config, the
// record and now.
int32_t GameDataCache::GetRefreshBattlePrice(Tessil::DateTime now) const {
    auto config = MatchConfig::Default();
    // A missing config and a missing curve both end as a null curve. Past the check below, config
    // is therefore known to be non-null and can be used without another test.
    auto curve = config ? config->GetRefreshingBattlePricesObject() : nullptr;
    if (!curve) {
        // The server sets the real price; the client shows none rather than fail.
        Tessil::Logs::LogWarning("GameDataCache: no battle-refresh price curve, price 0");
        return 0;
    }
    // Index 0 is the starting price. It applies with no record, with no refreshes counted, or once
    // the time span has run out.
    int32_t index = 0;
    if (_data && _data->RefreshBattleTimes != 0) {
        const double elapsed = (now - _data->RefreshBattleResetTime).TotalSeconds();
        // With a count of 3 and a span of 3600 seconds, a reset time 600 seconds ago gives index
        // 3. At exactly 3600 seconds the comparison fails and the index falls back to 0, although
        // the stored count stays 3.
        if (elapsed < static_cast<double>(config->RefreshBattleResetTimeSpan)) index = _data->RefreshBattleTimes;
    }
    return Tessil::SaturatingTruncate<int32_t>(curve->GetValue(index));
}

// Returns shared pointers to the cache's own items, not copies, so a caller's edits show in the
// cache. UpdateRevengeState relies on this.
std::vector<std::shared_ptr<BattleNotifyItem>> GameDataCache::FindBattleNotifyItems(int64_t playerId,
                                                                                   const Tessil::String& levelKey) const {
    std::vector<std::shared_ptr<BattleNotifyItem>> found;
    for (const auto& item : _battleNotifyItemList) {
        // Replay is tested here because the next line reads the player id through it.
        if (!item || item->BattleType != BattleNotifyTypes::Defend || !item->Replay) continue;
        if (item->Replay->PlayerId == playerId && item->Level == levelKey) found.push_back(item);
    }
    return found;
}

std::shared_ptr<BattleNotifyItem> GameDataCache::FindBattleNotifyItem(int64_t playerId, const Tessil::String& levelKey) const {
    auto found = FindBattleNotifyItems(playerId, levelKey);
    // Several notices can match the same player and level; this picks the one that stands first in
    // the list.
    return found.empty() ? nullptr : found.front();
}

// The comparison is strict: protection is already over at the very moment of the end time.
bool GameDataCache::IsInBattleProtectingTime(Tessil::DateTime now) const { return _data && _data->BattleProtectEndTime > now; }

void GameDataCache::AddBattleNotify(const std::shared_ptr<BattleNotifyItem>& item) {
    _battleNotifyItemList.push_back(item);
    auto config = MatchConfig::Default();
    // A negative limit is raised to 0 before the cast; cast directly to size_t it would become a
    // huge number and the list would never be trimmed. A missing config also counts as a limit of
    // 0.
    const auto max = static_cast<std::size_t>(std::max(config ? config->NotifyItemMax : 0, 0));
    // New notices go in at the back, so the surplus is cut from the front. With a limit of 50 and
    // 51 items held, the first one goes.
    if (_battleNotifyItemList.size() > max)
        _battleNotifyItemList.erase(_battleNotifyItemList.begin(),
                                    _battleNotifyItemList.begin() + static_cast<std::ptrdiff_t>(_battleNotifyItemList.size() - max));
    auto notify = std::make_shared<Proto::BattleNotify>();
    notify->Notify = item;
    // Raised after trimming, so handlers that look at the list find it within its limit.
    OnBattleNotifyAdded(notify);
}

void GameDataCache::UpdateRefreshBattleTimes(int32_t times, Tessil::DateTime resetTime, int32_t refreshGold) {
    auto notify = std::make_shared<Proto::RefreshBattlePriceNotify>();
    notify->Times = times;
    notify->ResetTime = resetTime;
    notify->RefreshGold = refreshGold;
    // The message overload does the storing and raises the event, so both entry points follow one
    // path.
    UpdateRefreshBattleTimes(notify);
}

void GameDataCache::UpdateRefreshBattleTimes(const std::shared_ptr<Proto::RefreshBattlePriceNotify>& notify) {
    // Without a record there is nowhere to store the values, so the event is not raised either.
    if (!notify || !_data) return;
    _data->RefreshBattleTimes = notify->Times;
    _data->RefreshBattleResetTime = notify->ResetTime;
    _data->RefreshBattleGold = notify->RefreshGold;
    OnRefreshBattlePriceUpdated(notify);
}

void GameDataCache::UpdateRevengeState(int64_t playerId, const Tessil::String& levelKey, Tessil::DateTime revengeEndTime) {
    // No match means no item changes, yet the event below still goes out with the player, level
    // and end time.
    for (const auto& item : FindBattleNotifyItems(playerId, levelKey)) {
        item->RevengeStarted = true;
        item->RevengeEndTime = revengeEndTime;
    }
    auto notify = std::make_shared<Proto::RevengeStateNotify>();
    notify->PlayerId = playerId;
    notify->Level = levelKey;
    notify->RevengeStarted = true;
    notify->RevengeEndTime = revengeEndTime;
    OnRevengeStateUpdated(notify);
}

void GameDataCache::UpdateRevengeState(const std::shared_ptr<Proto::RevengeStateNotify>& notify) {
    if (!notify) return;
    for (const auto& item : FindBattleNotifyItems(notify->PlayerId, notify->Level)) {
        // Unlike the overload above, which can only start a revenge, this one copies the flag and
        // can also clear it.
        item->RevengeStarted = notify->RevengeStarted;
        item->RevengeEndTime = notify->RevengeEndTime;
    }
    OnRevengeStateUpdated(notify);
}

void GameDataCache::UpdateBattleMatch(const std::shared_ptr<BattleMatchInfo>& match) {
    if (!_data) return;
    // Stored before the event, so a handler reading the record sees the new match. A null match is
    // accepted and leaves the record without one.
    _data->CurrentBattleMatch = match;
    auto notify = std::make_shared<Proto::RefreshBattleNotify>();
    notify->Match = match;
    OnBattleRefreshed(notify);
}

void GameDataCache::UpdateBattleMatch(const std::shared_ptr<Proto::RefreshBattleNotify>& notify) {
    if (!notify || !_data) return;
    _data->CurrentBattleMatch = notify->Match;
    OnBattleRefreshed(notify);
}

void GameDataCache::ClearBattleMatch() {
    // Returning early when no match is set keeps a repeated clear from raising the event again.
    if (!_data || !_data->CurrentBattleMatch) return;
    _data->CurrentBattleMatch = nullptr;
    // The message goes out with its Match left unset, which tells handlers that the match is gone.
    OnBattleRefreshed(std::make_shared<Proto::RefreshBattleNotify>());
}

void GameDataCache::UpdateProtectionEndTime(Tessil::DateTime endTime) {
    auto notify = std::make_shared<Proto::BattleProtectEndTimeNotify>();
    notify->EndTime = endTime;
    UpdateProtectionEndTime(notify);
}

void GameDataCache::UpdateProtectionEndTime(const std::shared_ptr<Proto::BattleProtectEndTimeNotify>& notify) {
    if (!notify || !_data) return;
    // The end time replaces the old one even if it is earlier, so this can shorten protection as
    // well as extend it.
    _data->BattleProtectEndTime = notify->EndTime;
    OnBattleProtectEndTimeUpdated(notify);
}

}  // namespace Varnik::Model
