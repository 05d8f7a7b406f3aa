// The player's identity, currencies, character level and its configuration,
// the cats, character abilities, rank, step limit and the brief statistics.
#include <algorithm>
#include <string>

#include "cache/GameDataCache.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/environment/Logs.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/TazenGameConfig.h"

namespace Varnik::Model {

namespace Proto = Varnik::Protocol;

namespace {

// Reads and writes of a currency share this one mapping. The pointer aims into the record itself,
// so it must not outlive it. A type outside the switch gives null, which GetCurrency turns into 0
// and UpdateCurrency into no change at all.
int32_t* CurrencyField(GameData& data, CurrencyTypes type) {
    switch (type) {
        case CurrencyTypes::Experience: return &data.Experience;
        case CurrencyTypes::Vitality: return &data.Vitality;
        case CurrencyTypes::Gold: return &data.Gold;
        case CurrencyTypes::Diamond: return &data.Diamond;
        case CurrencyTypes::Star: return &data.Star;
        case CurrencyTypes::Ring: return &data.Ring;
        case CurrencyTypes::Rank: return &data.BattleRank;
        default: return nullptr;
    }
}

void Ignored(const char* what) { Tessil::Logs::LogWarning(std::string("GameDataCache: ") + what + ", ignored"); }

// What a cat gathered since `last`: per hour × scale × hours in single
// precision, in that order, capped at per hour × the storage multiple.
int32_t CatReceive(Tessil::DateTime last, Tessil::DateTime now, int32_t perHour, int32_t storageTimes) {
    const Tessil::TimeSpan elapsed = now - last;
    // A receive time equal to or later than now yields nothing, so a clock that lags behind the
    // stored time can't produce a negative amount.
    if (elapsed.Ticks() <= 0) return 0;
    const float p = static_cast<float>(perHour);
    const float hours = static_cast<float>(elapsed.TotalSeconds()) / 3600.0f;
    auto game = TazenGameConfig::Default();
    // Without a game configuration time runs at normal speed. The scale speeds up the gathering
    // only; the cap below is computed from the unscaled hourly amount.
    const float scale = game ? game->DebugTimeScale : 1.0f;
    const float rate = p * scale;
    const float product = rate * hours;
    // With 100 per hour, scale 1 and 5400 seconds, hours is 1.5 and 150 is gathered. With a
    // storage multiple of 8 the cap is 800, so ten hours give 800 and not 1000. Fractions are
    // dropped, so regrouping the float factors could shift a result near a whole number by one.
    const int32_t gathered = Tessil::SaturatingTruncate<int32_t>(product);
    const float capValue = p * static_cast<float>(storageTimes);
    const int32_t cap = Tessil::SaturatingTruncate<int32_t>(capValue);
    return std::min(gathered, cap);
}

}  // namespace

// ---- identity and name ----

Tessil::String GameDataCache::GetDisplayName() const {
    if (!_data) return Tessil::String();
    if (!_data->PlayerName.IsNullOrEmpty()) return _data->PlayerName;
    // A player who has no name yet is shown by id: 42 becomes "ID:42".
    return Tessil::String("ID:" + std::to_string(_data->Id));
}

void GameDataCache::UpdatePlayerName(const Tessil::String& playerName, const Tessil::String& pubId, bool isForce) {
    if (!_data) return;
    // With an unchanged name nothing is stored, not even a different pubId, and no event is
    // raised. isForce gets past this check.
    if (_data->PlayerName == playerName && !isForce) return;
    _data->PlayerName = playerName;
    _playerPubId = pubId;
    auto notify = std::make_shared<Proto::PlayerNameUpdateNotify>();
    notify->Name = playerName;
    notify->PubId = pubId;
    OnPlayerNameUpdated(notify);
}

// Unlike the overload above, this one doesn't compare names: a push raises the event even when the
// name stays the same, and listeners receive the pushed object itself.
void GameDataCache::UpdatePlayerName(const std::shared_ptr<Proto::PlayerNameUpdateNotify>& notify) {
    if (!notify || !_data) return;
    _data->PlayerName = notify->Name;
    _playerPubId = notify->PubId;
    OnPlayerNameUpdated(notify);
}

// ---- currencies ----

int32_t GameDataCache::GetCurrency(CurrencyTypes type) const {
    if (!_data) return 0;
    const int32_t* field = CurrencyField(*_data, type);
    return field ? *field : 0;
}

void GameDataCache::UpdateCurrency(CurrencyTypes type, int32_t value) {
    if (!_data) return;
    int32_t* field = CurrencyField(*_data, type);
    if (!field) return;
    if (value < 0) value = 0;
    // The cap depends on the current character level, so a level change that should allow more
    // vitality has to be stored before the new vitality is. Without a level configuration the
    // maximum is 0 and so is the stored value.
    if (type == CurrencyTypes::Vitality) value = std::min(value, GetMaxVitality());
    const int32_t old = *field;
    *field = value;
    // Listeners hear real changes only, and the increment is measured on the stored value, not the
    // requested one. Gold going from 500 to a requested -20 is stored as 0 with an increment of
    // -500; vitality 95 set to 130 under a maximum of 120 gives 25.
    if (value == old) return;
    auto notify = std::make_shared<Proto::CurrencyUpdateNotify>();
    notify->CurrencyType = type;
    notify->Value = value;
    notify->Increment = value - old;
    OnCurrencyUpdated(notify);
}

// ---- character level ----

std::shared_ptr<CharacterLevelConfig> GameDataCache::GetCharacterLevelConfig() const {
    auto config = PlayerConfig::Default();
    // A non-null result proves that both the player configuration and the record exist. The cat
    // methods below rely on this when they use either without a check of their own.
    if (!config || !_data) return nullptr;
    return config->GetCharLevelConfigMinMax(_data->CharacterLevel);
}

int32_t GameDataCache::GetMaxVitality() const {
    auto level = GetCharacterLevelConfig();
    return level ? level->VitalityMax : 0;
}

int32_t GameDataCache::GetMaxGold() const {
    auto level = GetCharacterLevelConfig();
    return level ? level->GoldStorageMax : 0;
}

// Holding exactly the maximum counts as full.
bool GameDataCache::IsGoldFull() const { return _data && _data->Gold >= GetMaxGold(); }

int32_t GameDataCache::GetNextLevelExperience() const {
    auto config = PlayerConfig::Default();
    // Zero means that there is no further level to work towards, or that the configuration or
    // record is missing.
    if (!config || !_data || _data->CharacterLevel >= config->CharacterLevelMax()) return 0;
    // Levels below 1 are treated as 1, so level 0 asks for the experience of level 2, just as
    // level 1 does; level 5 asks for that of level 6.
    auto next = config->GetCharLevelConfigMinMax(std::max(_data->CharacterLevel, 1) + 1);
    return next ? next->LevelUpExp : 0;
}

void GameDataCache::UpdateCharacterLevel(int32_t level) {
    if (!_data) return;
    // The stored level never goes down here, so a late or repeated call can't undo a level. The
    // event is raised in either case and carries the level that was passed in.
    if (level > _data->CharacterLevel) _data->CharacterLevel = level;
    auto notify = std::make_shared<Proto::CharacterLevelUpNotify>();
    notify->CharacterLevel = level;
    OnCharacterLevelUp(notify);
}

// ---- cats ----

int32_t GameDataCache::GetMaxGoldCat() const {
    auto config = PlayerConfig::Default();
    auto level = GetCharacterLevelConfig();
    // This is the limit that CatReceive applies, worked out in integers: 100 per hour with a
    // multiple of 8 gives 800. config needs no check because a level is found only when it exists.
    return level ? level->GoldCatPerHour * config->GoldCatStorageMaxTimes : 0;
}

int32_t GameDataCache::GetMaxRingCat() const {
    auto config = PlayerConfig::Default();
    auto level = GetCharacterLevelConfig();
    return level ? level->RingCatPerHour * config->RingCatStorageMaxTimes : 0;
}

int32_t GameDataCache::GetGoldCatReceive(Tessil::DateTime now) const {
    auto level = GetCharacterLevelConfig();
    if (!level) return 0;
    // The level found above guarantees the record and the configuration used here.
    return CatReceive(_data->GoldCat, now, level->GoldCatPerHour, PlayerConfig::Default()->GoldCatStorageMaxTimes);
}

int32_t GameDataCache::GetRingCatReceive(Tessil::DateTime now) const {
    auto level = GetCharacterLevelConfig();
    if (!level) return 0;
    return CatReceive(_data->RingCat, now, level->RingCatPerHour, PlayerConfig::Default()->RingCatStorageMaxTimes);
}

void GameDataCache::UpdateGoldCatState(const std::shared_ptr<Proto::GoldCatStateNotify>& notify) {
    if (!notify || !_data) return;
    // GetGoldCatReceive counts from this time, so storing a newer one restarts the gathering. It
    // is set before the event so that handlers see the new amount.
    _data->GoldCat = notify->LastReceiveTime;
    OnGoldCatStateUpdated(notify);
}

void GameDataCache::UpdateRingCatState(const std::shared_ptr<Proto::RingCatStateNotify>& notify) {
    if (!notify || !_data) return;
    _data->RingCat = notify->LastReceiveTime;
    OnRingCatStateUpdated(notify);
}

void GameDataCache::UpdateProtectionCatState(const std::shared_ptr<Proto::ProtectionCatStateNotify>& notify) {
    if (!notify || !_data) return;
    // The cat's state is read by every protection rule: never store none.
    if (!notify->State) return Ignored("protection-cat push without a state");
    _data->ProtectionCat = notify->State;
    OnProtectionCatStateUpdated(notify);
}

// ---- character abilities ----

void GameDataCache::AddCharacterAbility(CharacterAbilities ability) {
    if (!_data) return;
    if (!_data->CharacterAbility) _data->CharacterAbility = std::make_shared<CharacterAbilityInfo>();
    auto& abilities = _data->CharacterAbility->Abilities;
    // An ability already held isn't added twice, but the event below is raised all the same.
    if (std::find(abilities.begin(), abilities.end(), ability) == abilities.end()) abilities.push_back(ability);
    auto notify = std::make_shared<Proto::CharacterAbilityNotify>();
    // The notification shares the record's object instead of a copy, so a listener that keeps it
    // will see later additions too.
    notify->Ability = _data->CharacterAbility;
    OnCharacterAbilityUpdated(notify);
}

// A null ability isn't filtered here; the overload it calls logs and ignores it.
void GameDataCache::UpdateCharacterAbility(const std::shared_ptr<CharacterAbilityInfo>& ability) {
    auto notify = std::make_shared<Proto::CharacterAbilityNotify>();
    notify->Ability = ability;
    UpdateCharacterAbility(notify);
}

void GameDataCache::UpdateCharacterAbility(const std::shared_ptr<Proto::CharacterAbilityNotify>& notify) {
    if (!notify || !_data) return;
    if (!notify->Ability) return Ignored("character-ability push without abilities");
    // A push replaces the whole set, where AddCharacterAbility extends it.
    _data->CharacterAbility = notify->Ability;
    OnCharacterAbilityUpdated(notify);
}

// ---- rank and steps ----

std::shared_ptr<RankConfig> GameDataCache::GetRankConfig() const {
    auto config = BattleConfig::Default();
    return config && _data ? config->GetRankConfig(_data->BattleRank) : nullptr;
}

int32_t GameDataCache::GetRankConfigIndex() const {
    auto config = BattleConfig::Default();
    return config && _data ? config->GetRankIndex(_data->BattleRank) : 0;
}

// The result is positive when the character is ahead of its rank and negative when it lags: level
// 12 with rank level 9 gives 3.
int32_t GameDataCache::GetCharRankLevelDiff() const {
    const int32_t rankLevel = GetRankLevel();  // fails first without a record
    return _data->CharacterLevel - rankLevel;
}

int32_t GameDataCache::GetPlayerGameStepLimit(bool withCardAbilities) const {
    auto config = PlayerConfig::Default();
    // Without a player configuration the limit is 20; without a record the configuration is asked
    // for level 0.
    const int32_t base = config ? config->GetPlayerGameStepLimit(_data ? _data->CharacterLevel : 0) : 20;
    if (!withCardAbilities) return base;
    const float steps = GetAbilitySumValue(AttackAbilities::AddSteps, BattleSides::Attack);
    // The ability sum is a float and the total is truncated, so a base of 20 with 2.5 extra steps
    // allows 22.
    return Tessil::SaturatingTruncate<int32_t>(static_cast<float>(base) + steps);
}

// ---- messages and statistics ----

void GameDataCache::UpdateGameHeadlineMessage(const std::shared_ptr<Proto::GameHeadlineMessageNotify>& notify) {
    // Headlines are passed on without being stored, so they reach listeners even when no record is
    // loaded.
    if (notify) OnGameHeadlineMessageUpdated(notify);
}

void GameDataCache::UpdatePlayerBrief(const std::shared_ptr<PlayerBriefInfo>& info) {
    if (!info || !_data) return;
    // The record keeps the caller's object, and the notification points to the same one.
    _data->Stats = info;
    auto notify = std::make_shared<Proto::PlayerBriefUpdateNotify>();
    notify->Stats = info;
    OnPlayerBriefUpdated(notify);
}

void GameDataCache::UpdatePlayerBrief(const std::shared_ptr<Proto::PlayerBriefUpdateNotify>& notify) {
    if (!notify || !notify->Stats || !_data) return;
    _data->Stats = notify->Stats;
    OnPlayerBriefUpdated(notify);
}

void GameDataCache::UpdateAverageDefendTowerCount(int32_t average, int32_t min, int32_t max) {
    if (!_data) return;
    _data->AverageDefendTowerCount = average;
    _data->DefendTowerMin = min;
    _data->DefendTowerMax = max;
    auto notify = std::make_shared<Proto::AverageDefendTowerCountNotify>();
    notify->Average = average;
    notify->Min = min;
    notify->Max = max;
    OnAverageDefendTowerCountUpdated(notify);
}

void GameDataCache::UpdateAverageDefendTowerCount(const std::shared_ptr<Proto::AverageDefendTowerCountNotify>& notify) {
    if (!notify || !_data) return;
    _data->AverageDefendTowerCount = notify->Average;
    _data->DefendTowerMin = notify->Min;
    _data->DefendTowerMax = notify->Max;
    OnAverageDefendTowerCountUpdated(notify);
}

void GameDataCache::UpdateDefense(const std::shared_ptr<Proto::DefenseUpdateNotify>& notify) {
    // This only relays the push to listeners and leaves the record untouched.
    if (notify && notify->DefenseInfo) OnDefenseUpdated(notify);
}

}  // namespace Varnik::Model
