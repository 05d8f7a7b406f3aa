// Main levels, story rewards, the four chests of the home screen and the
// opened game systems. The level list only grows at its end and a level's
// state only moves forward.
#include <algorithm>

#include "cache/GameDataCache.h"
#include "framework/core/base/Clock.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/ConfigProvider.h"

namespace Varnik::Model {

namespace Proto = Varnik::Protocol;

namespace {

// An absent chest reads as a chest of zeros.
const ChestState& Read(const std::shared_ptr<ChestState>& chest) {
    // Static, because the function returns a reference that must outlive the call. It is const and
    // shared by each absent chest, so writers go through ChestSlot instead, which puts a real
    // chest into the record.
    static const ChestState zeros;
    return chest ? *chest : zeros;
}

// Picks a challenge step by index and pulls an index outside the list to its nearest end. With 5
// steps, index 7 gives step 4 and index -1 gives step 0. The result is null without a config, with
// an empty list, or when the entry itself is null, so callers test it.
std::shared_ptr<ChallengeCatConfig> ClampedStep(int64_t index) {
    auto config = PlayerConfig::Default();
    if (!config || config->ChallengeCatConfigs.empty()) return nullptr;
    const auto& steps = config->ChallengeCatConfigs;
    const int64_t last = static_cast<int64_t>(steps.size()) - 1;
    return steps[static_cast<std::size_t>(std::clamp<int64_t>(index, 0, last))];
}

}  // namespace

// Returns the slot itself, not a copy, so a chest made here is already stored in the player data.
// The update methods below rely on that when they write through the returned reference.
std::shared_ptr<ChestState>& GameDataCache::ChestSlot(std::shared_ptr<ChestState>& slot) {
    if (!slot) slot = std::make_shared<ChestState>();
    return slot;
}

// ---- levels ----

std::shared_ptr<PlayerLevelItem> GameDataCache::GetMainLevel(const Tessil::String& key) const {
    if (key.IsNullOrEmpty()) return nullptr;
    auto it = _mainLevels.find(key);
    return it == _mainLevels.end() ? nullptr : it->second;
}

// Asks the level definition first, then the record. A key with no definition, or one whose type is
// not Main, gives null even if a record for it exists.
std::shared_ptr<PlayerLevelItem> GameDataCache::GetPlayableLevel(const Tessil::String& key) const {
    auto info = ModelData::Get<LevelBasicInfo>(key);
    if (!info || info->LevelType != LevelTypes::Main) return nullptr;
    return GetMainLevel(key);
}

bool GameDataCache::IsLevelCleared(const Tessil::String& key) const {
    auto level = GetPlayableLevel(key);
    return level && level->State == LevelPlayState::Cleared;
}

// True when each level of the series that levelKey belongs to has a Cleared record. A series level
// with no record counts as not cleared. A level that has no series gives true at once, while an
// unknown level or a missing definition gives false.
bool GameDataCache::FindIsSeriesCleared(const Tessil::String& levelKey) const {
    auto level = GetMainLevel(levelKey);
    if (!level) return false;
    auto info = level->GetLevelObject();
    if (!info) return false;
    auto series = info->GetSeriesObject();
    if (!series) return true;
    for (const auto& key : series->LevelCaches) {
        auto record = GetMainLevel(key);
        if (!record || record->State != LevelPlayState::Cleared) return false;
    }
    return true;
}

// Looks at the last level alone, since the list grows at its end. An empty list counts as cleared.
bool GameDataCache::IsMainLevelCleared() const {
    if (_mainLevelList.empty()) return true;
    return _mainLevelList.back()->State == LevelPlayState::Cleared;
}

std::shared_ptr<PlayerLevelItem> GameDataCache::GetMainLevelAt(int32_t index) const {
    if (index < 0 || index >= MainLevelCount()) return nullptr;
    return _mainLevelList[static_cast<std::size_t>(index)];
}

std::shared_ptr<PlayerLevelItem> GameDataCache::GetLastMainLevel() const {
    return _mainLevelList.empty() ? nullptr : _mainLevelList.back();
}

// Needs the tutorial switched on and a character level of 4 or lower: at level 5 the answer is
// false even with tutorial levels still open. Below that, one tutorial level that is not Cleared
// is enough.
bool GameDataCache::HasTutorialLevel() const {
    auto config = TazenGameConfig::Default();
    if (!config || !config->EnableTutorial) return false;
    if (!_data || _data->CharacterLevel > 4) return false;
    for (const auto& level : _mainLevelList)
        if (level->IsInTutorial() && level->State != LevelPlayState::Cleared) return true;
    return false;
}

std::shared_ptr<ChallengeChapterInfo> GameDataCache::GetCurrentChapter(const IConfigProvider* config) const {
    if (!config) return nullptr;
    // Rank levels are shifted down by one for the lookup, so rank 1 asks for chapter position 0.
    const auto key = config->GetChapterId(GetRankLevel() - 1, true);
    return ModelData::Get<ChallengeChapterInfo>(key);
}

// Draws one key from the matchable levels of the current chapter. Without a config, a chapter or
// any matchable level it returns a default string, so callers must test the key before using it.
Tessil::String GameDataCache::GetRandomChallengeLevelKey(const IConfigProvider* config) {
    auto chapter = GetCurrentChapter(config);
    if (!chapter || chapter->MatchableLevelCaches.empty()) return Tessil::String();
    const auto count = static_cast<int32_t>(chapter->MatchableLevelCaches.size());
    const int32_t at = _rnd.Range(0, count);
    // The clamp keeps the index inside the list whatever the draw gives at its upper end: with 3
    // keys, a draw of 3 would become 2.
    return chapter->MatchableLevelCaches[static_cast<std::size_t>(std::clamp(at, 0, count - 1))];
}

// Finds the record or creates it in state New. The list, which keeps the order, and the map, which
// serves lookups, must hold the same object, so that a state change made through one is seen
// through the other. No event is raised here; callers do that. Only an empty key gives null.
std::shared_ptr<PlayerLevelItem> GameDataCache::EnsureMainLevel(const Tessil::String& key) {
    if (auto level = GetMainLevel(key)) return level;
    if (key.IsNullOrEmpty()) return nullptr;
    auto level = std::make_shared<PlayerLevelItem>();
    level->Level = key;
    level->State = LevelPlayState::New;
    _mainLevelList.push_back(level);
    _mainLevels[key] = level;
    return level;
}

// Like EnsureMainLevel, but creates nothing for a key that has no Main definition. Callers must
// expect null.
std::shared_ptr<PlayerLevelItem> GameDataCache::EnsurePlayableLevel(const Tessil::String& key) {
    auto info = ModelData::Get<LevelBasicInfo>(key);
    if (!info || info->LevelType != LevelTypes::Main) return nullptr;
    return EnsureMainLevel(key);
}

void GameDataCache::AddLevel(const Tessil::String& level, bool notify) {
    if (GetPlayableLevel(level)) return;
    EnsurePlayableLevel(level);
    if (!notify) return;
    auto message = std::make_shared<Proto::LevelAddNotify>();
    message->Key = level;
    OnLevelAdded(message);
}

// Moves a level from New to Played and reports it. A level already Played or Cleared is left alone
// without an event, which keeps the state from going backwards. A missing record is created first,
// so it passes through New and ends as Played.
void GameDataCache::UpdateLevelStateAsPlayed(const Tessil::String& key) {
    auto level = EnsurePlayableLevel(key);
    if (!level || level->State != LevelPlayState::New) return;
    level->State = LevelPlayState::Played;
    auto notify = std::make_shared<Proto::LevelStateNotify>();
    notify->Item = level;
    OnLevelStateUpdated(notify);
}

// Records a finished game. The state becomes Cleared, while star and high score only rise. With 2
// stars and 500 points stored, a call with 1 star and 700 points keeps the 2 stars, stores 700 and
// raises one event. Repeating the same result raises none.
void GameDataCache::UpdateLevelState(const Tessil::String& key, int32_t star, int32_t highScore) {
    auto level = EnsurePlayableLevel(key);
    if (!level) return;
    bool changed = false;
    if (level->State != LevelPlayState::Cleared) {
        level->State = LevelPlayState::Cleared;
        changed = true;
    }
    if (star > level->Star) {
        level->Star = star;
        changed = true;
    }
    if (highScore > level->HighScore) {
        level->HighScore = highScore;
        changed = true;
    }
    if (!changed) return;
    auto notify = std::make_shared<Proto::LevelStateNotify>();
    notify->Item = level;
    OnLevelStateUpdated(notify);
}

void GameDataCache::UpdatePlayingState(const Tessil::String& currentLevel, bool isLevelStarted, bool isBattleStarted,
                                       Tessil::DateTime playingEndTime) {
    if (!_data) return;
    _data->CurrentLevel = currentLevel;
    _data->IsLevelStarted = isLevelStarted;
    _data->IsBattleStarted = isBattleStarted;
    // The clock is read once and the message takes the stored value, so the record and the event
    // carry the same start time.
    _data->LevelStartTime = Tessil::Clock::UtcNow();
    _data->PlayingEndTime = playingEndTime;
    auto notify = std::make_shared<Proto::LevelPlayingStateNotify>();
    notify->CurrentLevel = currentLevel;
    notify->StartTime = _data->LevelStartTime;
    notify->IsLevelStarted = isLevelStarted;
    notify->IsBattleStarted = isBattleStarted;
    notify->PlayingEndTime = playingEndTime;
    OnLevelPlayingStateUpdated(notify);
}

// Takes the start time from the message instead of the local clock, and passes the same message on
// to the hook. Without player data nothing is stored and no event is raised.
void GameDataCache::UpdatePlayingState(const std::shared_ptr<Proto::LevelPlayingStateNotify>& notify) {
    if (!notify || !_data) return;
    _data->CurrentLevel = notify->CurrentLevel;
    _data->IsLevelStarted = notify->IsLevelStarted;
    _data->IsBattleStarted = notify->IsBattleStarted;
    _data->LevelStartTime = notify->StartTime;
    _data->PlayingEndTime = notify->PlayingEndTime;
    OnLevelPlayingStateUpdated(notify);
}

// ---- story rewards ----

std::shared_ptr<PlayerStoryRewardItem> GameDataCache::GetStoryRewardChest(const Tessil::String& key) const {
    if (key.IsNull()) return nullptr;
    auto it = _storyRewards.find(key);
    return it == _storyRewards.end() ? nullptr : it->second;
}

// Adds an unclaimed reward once. A known key is left as it is, so a reward already claimed does
// not become claimable again through this call.
void GameDataCache::AddStoryRewardChest(const Tessil::String& key) {
    if (key.IsNullOrEmpty() || _storyRewards.count(key)) return;
    auto reward = std::make_shared<PlayerStoryRewardItem>();
    reward->Reward = key;
    reward->IsClaimed = false;
    _storyRewards[key] = reward;
    auto notify = std::make_shared<Proto::StoryRewardUpdateNotify>();
    notify->RewardKey = key;
    notify->IsClaimed = false;
    OnStoryRewardUpdated(notify);
}

void GameDataCache::UpdateStoryRewardChest(const Tessil::String& key, bool isClaimed) {
    if (key.IsNullOrEmpty()) return;
    // The lookup inserts an empty slot for a new key, and the reference then fills that slot. The
    // null test below therefore tells a new reward from a known one.
    auto& reward = _storyRewards[key];
    if (!reward) {
        reward = std::make_shared<PlayerStoryRewardItem>();
        reward->Reward = key;
    }
    reward->IsClaimed = isClaimed;
    auto notify = std::make_shared<Proto::StoryRewardUpdateNotify>();
    notify->RewardKey = key;
    notify->IsClaimed = isClaimed;
    OnStoryRewardUpdated(notify);
}

// ---- chests ----

Tessil::TimeSpan GameDataCache::GetTimerChestRestTime() const {
    return GetTimerChestRestTime(Tessil::Clock::UtcNow());
}

// Time left until the timer chest is full, never below zero. With a period of 4 hours and 1 hour
// elapsed it gives 3 hours; after 5 hours it gives zero. Without a config the period is 0 hours.
Tessil::TimeSpan GameDataCache::GetTimerChestRestTime(Tessil::DateTime now) const {
    auto config = TazenGameConfig::Default();
    const auto elapsed = now - Read(_data ? _data->TimerChest : nullptr).StartTime;
    const auto period = Tessil::TimeSpan::FromHours(config ? config->TimerChestHours : 0);
    if (elapsed > period) return Tessil::TimeSpan::Zero();
    return period - elapsed;
}

bool GameDataCache::CanGetTimerChestReward(Tessil::DateTime now) const {
    // This test also fails when there is no player data, so _data can be used directly below it.
    if (!IsGameSystemOpened(GameSystemEnum::RingCat)) return false;
    auto config = TazenGameConfig::Default();
    const double hours = (now - Read(_data->TimerChest).StartTime).TotalHours();
    return hours >= static_cast<double>(config ? config->TimerChestHours : 0);
}

bool GameDataCache::CanGetRingChestReward() const {
    if (!IsGameSystemOpened(GameSystemEnum::RingCat)) return false;
    auto config = PlayerConfig::Default();
    // Compares the player's ring amount, not the value kept in the ring chest. Without a config
    // the limit is 0.
    return _data->Ring >= (config ? config->CurrencyBankingMax : 0);
}

// The step for the chest's current count plus an offset, added in 64 bits so that the sum cannot
// overflow before ClampedStep limits it. Past the last step this keeps returning the last one, so
// it cannot tell whether steps remain; IsChallengeCatMaxReached does that.
std::shared_ptr<ChallengeCatConfig> GameDataCache::GetChallengeCatConfig(int32_t offset) const {
    const int64_t times = Read(_data ? _data->ChallengeChest : nullptr).Times;
    return ClampedStep(times + offset);
}

// No challenge-cat step: a maximum of 0 (and no reward, see below).
int32_t GameDataCache::GetChallengeStarMax() const {
    auto step = GetChallengeCatConfig(0);
    return step ? step->Star : 0;
}

int32_t GameDataCache::GetChallengeStarMax(int32_t index) const {
    auto step = ClampedStep(index);
    return step ? step->Star : 0;
}

// True when no further step can be taken: the steps are used up, the entry is missing, or the
// character level is too low for the next one. With 5 steps, a count of 5 is at the maximum, while
// a count of 4 still depends on the level that step 4 requires.
bool GameDataCache::IsChallengeCatMaxReached() const {
    auto config = PlayerConfig::Default();
    const auto count = config ? static_cast<int64_t>(config->ChallengeCatConfigs.size()) : 0;
    const int64_t times = Read(_data ? _data->ChallengeChest : nullptr).Times;
    // Without a config the count is 0, so this test and the next one return for every value of
    // times, and config is not dereferenced below when null.
    if (times >= count) return true;
    if (times < 0) return true;
    const auto& step = config->ChallengeCatConfigs[static_cast<std::size_t>(times)];
    if (!step) return true;
    return !_data || _data->CharacterLevel < step->CharacterLevel;
}

// The maximum is tested before the step is fetched, because the clamped lookup would go on
// offering the last step after all of them are used up.
bool GameDataCache::CanGetChallengeChestReward() const {
    if (!IsGameSystemOpened(GameSystemEnum::ChallengeCat) || IsChallengeCatMaxReached()) return false;
    auto step = GetChallengeCatConfig(0);
    if (!step) return false;
    return Read(_data->ChallengeChest).Value >= step->Star;
}

void GameDataCache::UpdateChestChallenge(int32_t star, int32_t times) {
    if (!_data) return;
    auto& chest = ChestSlot(_data->ChallengeChest);
    chest->Value = star;
    chest->Times = times;
    auto notify = std::make_shared<Proto::ChestStateNotify>();
    notify->Type = ChestTypes::Challenge;
    // The message shares the stored chest instead of copying it, so a handler that keeps the
    // message sees later changes to that chest too.
    notify->Chest = chest;
    OnChestUpdated(notify);
}

void GameDataCache::UpdateChestRing(int32_t ring) {
    if (!_data) return;
    auto& chest = ChestSlot(_data->RingChest);
    chest->Value = ring;
    auto notify = std::make_shared<Proto::ChestStateNotify>();
    notify->Type = ChestTypes::Ring;
    notify->Chest = chest;
    OnChestUpdated(notify);
}

void GameDataCache::UpdateChestTime() { UpdateChestTime(Tessil::Clock::UtcNow()); }

void GameDataCache::UpdateChestTime(Tessil::DateTime startTime) {
    if (!_data) return;
    auto& chest = ChestSlot(_data->TimerChest);
    chest->StartTime = startTime;
    auto notify = std::make_shared<Proto::ChestStateNotify>();
    notify->Type = ChestTypes::Timer;
    notify->Chest = chest;
    OnChestUpdated(notify);
}

// With notify false the values are stored silently, for callers that do not want the event.
void GameDataCache::UpdateChestGoldBuying(int32_t times, int32_t price, bool notify) {
    if (!_data) return;
    auto& chest = ChestSlot(_data->GoldBuyingChest);
    chest->Times = times;
    chest->Price = price;
    if (!notify) return;
    auto message = std::make_shared<Proto::ChestStateNotify>();
    message->Type = ChestTypes::GoldBuying;
    message->Chest = chest;
    OnChestUpdated(message);
}

// Replaces the whole chest object, where the methods above change it in place. A null state clears
// the slot, which then reads as zeros. The event is raised even when there is no player data to
// store into.
void GameDataCache::UpdateChestState(ChestTypes type, const std::shared_ptr<ChestState>& state) {
    if (_data) {
        switch (type) {
            case ChestTypes::Timer: _data->TimerChest = state; break;
            case ChestTypes::Challenge: _data->ChallengeChest = state; break;
            case ChestTypes::GoldBuying: _data->GoldBuyingChest = state; break;
            case ChestTypes::Ring: _data->RingChest = state; break;
            default: break;
        }
    }
    auto notify = std::make_shared<Proto::ChestStateNotify>();
    notify->Type = type;
    notify->Chest = state;
    OnChestUpdated(notify);
}

// ---- game systems ----

bool GameDataCache::IsGameSystemOpened(GameSystemEnum system) const {
    if (!_data) return false;
    const auto& opened = _data->OpenedGameSystem;
    return std::find(opened.begin(), opened.end(), system) != opened.end();
}

void GameDataCache::AddOpenedGameSystem(GameSystemEnum system) {
    // Each system is stored and reported once. Opening it again changes nothing and raises no
    // event.
    if (!_data || IsGameSystemOpened(system)) return;
    _data->OpenedGameSystem.push_back(system);
    auto notify = std::make_shared<Proto::OpenGameSystemNotify>();
    notify->GameSystem = system;
    OnOpenGameSystemUpdated(notify);
}

void GameDataCache::AddOpenedGameSystem(const std::shared_ptr<Proto::OpenGameSystemNotify>& notify) {
    if (!notify || !_data || IsGameSystemOpened(notify->GameSystem)) return;
    _data->OpenedGameSystem.push_back(notify->GameSystem);
    OnOpenGameSystemUpdated(notify);
}

}  // namespace Varnik::Model
