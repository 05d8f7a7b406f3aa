/*
 * Answers the board's questions about a game: its level, seed, step limit and star scores, and
 * each side's name, level, profession and pets. TazenGameMode holds the shared rules, and the
 * modes differ in where their answers come from: level data and the player's own record, a
 * challenge match, a replay, a defence being set up, or test settings. Constructors reject missing
 * input and look up what stays fixed; other answers are read from the installed GameModeServices
 * at call time, so these must be installed before a mode that needs them is built.
 */
#include "game/board/GameModes.h"

#include <charconv>
#include <limits>

#include "cache/GameDataCache.h"
#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "config/LevelWinCondition.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/helpers/ArrayHelper.h"
#include "game/board/GameReplay.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::GameModes {

using Model::CardProfession;
using Model::CharacterAbilities;
using Tessil::Helpers::ArrayHelper;

namespace {

bool IsMy(PlayerSides side) { return side == PlayerSides::MySide; }

std::shared_ptr<Infos::LevelInfo> MustGetLevel(const Tessil::String& key) {
    return Infos::LevelInfoManager::Global().GetInfo(key, true);
}

// A decimal 32-bit number as a whole text, or none.
std::optional<int32_t> ParseInt32(const std::string& text) {
    int32_t n = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no leading plus, so it is stepped over here: "+7" reads as 7.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, n);
    // Text left over after the digits makes the whole text no number, as in "7a"; so does a value
    // past 32 bits, such as 2147483648, or an empty text.
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    return n;
}

// A name text that reads as an NPC number shows that NPC's name. A negative
// number names no NPC, so it shows as the text itself.
std::string NpcOrText(const std::string& text) {
    auto n = ParseInt32(text);
    if (!n || *n < 0) return text;
    // The texts service is needed only on this path, so plain names work without one installed.
    return GameModeServices::Texts().GetNpcName(*n);
}

std::shared_ptr<Model::GameData> PlayerData() { return GameModeServices::Queries().Data(); }

int32_t PlayerCharacterLevel() {
    auto data = PlayerData();
    // The record is null until the server has sent it; the level counts as 0 until then.
    return data ? data->CharacterLevel : 0;
}

const Model::BattleStarConfig* StarRecord(int32_t star) {
    auto config = Model::BattleConfig::Default();
    if (!config) throw Tessil::NullReferenceException("BattleConfig.Default is null");
    const Model::BattleStarConfig* record = nullptr;
    switch (star) {
        case 1: record = config->Star1Config.get(); break;
        case 2: record = config->Star2Config.get(); break;
        // Takes every star but 1 and 2; ScaledStarScore, the one caller, has already limited the
        // star to 1 to 3.
        default: record = config->Star3Config.get(); break;
    }
    if (!record) throw Tessil::NullReferenceException("BattleConfig.Star" + std::to_string(star) + "Config is null");
    return record;
}

}  // namespace

// --- TazenGameMode -----------------------------------------------------------

int32_t TazenGameMode::Seed() const {
    // Each call draws again from the shared generator, so a caller that needs the same seed twice
    // must keep the first answer.
    return GameModeServices::UnseededRandom().Next(0, std::numeric_limits<int32_t>::max());
}

bool TazenGameMode::ShowDisplayName(PlayerSides) const { return false; }

std::shared_ptr<Model::StickInfo> TazenGameMode::GetDefaultStick() const {
    auto config = Model::TazenGameConfig::Default();
    return config ? config->GetDefaultStickObject() : nullptr;
}

bool TazenGameMode::GetCharacterAbility(CharacterAbilities ability) const {
    // Only the profession of my side decides here; GameModeLevel narrows this further by what the
    // player's record holds.
    return Model::CharacterAbilityInfo::ContainsAbility(GetCardDeckProfession(PlayerSides::MySide), ability);
}

int32_t TazenGameMode::AttackerEnergyBallEachStep() const {
    // The stronger ability is tested first and the two do not add up: a profession with both gives
    // 2, not 3.
    if (GetCharacterAbility(CharacterAbilities::Energy2EachStep)) return 2;
    if (GetCharacterAbility(CharacterAbilities::EnergyEachStep)) return 1;
    return 0;
}

bool TazenGameMode::ShowDefenderCards() const {
    auto config = Infos::GameConfigInfo::Default();
    return config && config->ShowDefenderCards;
}

Tessil::String TazenGameMode::PlayingLevelKey() const {
    auto level = PlayingLevel();
    // A mode without a level gives an empty key, which the look-ups by key below then receive.
    return level ? level->Key : Tessil::String();
}

int32_t TazenGameMode::GetStarByScore(int32_t score) const {
    // A star needs more than its score, not just as much, and the highest is tried first. With
    // star scores of 100, 200 and 300, a score of 300 earns two stars and 301 earns three.
    if (GetStarScore(3) < score) return 3;
    if (GetStarScore(2) < score) return 2;
    if (GetStarScore(1) < score) return 1;
    return 0;
}

std::shared_ptr<Model::LevelBasicInfo> TazenGameMode::GetLevelBasicInfo() const {
    return Model::ModelData::Get<Model::LevelBasicInfo>(PlayingLevelKey());
}

std::shared_ptr<Model::LevelChallengeInfo> TazenGameMode::GetLevelChallengeInfo() const {
    return Model::ModelData::Get<Model::LevelChallengeInfo>(PlayingLevelKey());
}

int32_t TazenGameMode::AttackerDishLength() const {
    return GetCharacterAbility(CharacterAbilities::DishLength2) ? 2 : 1;
}

int32_t TazenGameMode::ScaledStarScore(int32_t reference, int32_t star) {
    // A star outside 1 to 3 has no rate to scale by, so its score is 1 and the config is not
    // asked.
    if (star < 1 || star > 3) return 1;
    // The rate is applied in float and the fraction cut off: a reference of 1001 at a rate of 0.5
    // gives 500. A reference above 16777216 may already be rounded by the cast to float.
    return Tessil::SaturatingTruncate<int32_t>(static_cast<float>(reference) * StarRecord(star)->ScoreRate);
}

// --- GameModeLevel -----------------------------------------------------------

GameModeLevel::GameModeLevel(const Tessil::String& levelKey, int32_t levelNumber) {
    if (levelKey.IsNullOrEmpty()) throw Tessil::ArgumentNullException("levelKey");
    _levelNumber = levelNumber;
    _playingLevel = MustGetLevel(levelKey);
    _basicInfo = Model::ModelData::Get<Model::LevelBasicInfo>(levelKey);
    _petSetupInfo = Model::ModelData::Get<Model::LevelPetSetupInfo>(levelKey);
    // The abilities are copied into flags once, so a change to the player's record during the game
    // does not reach GetCharacterAbility. A disabled or missing ability record leaves the flags as
    // they were.
    auto data = PlayerData();
    if (data && data->CharacterAbility && data->CharacterAbility->Enabled) {
        for (CharacterAbilities ability : data->CharacterAbility->Abilities) {
            const auto index = static_cast<std::size_t>(ability);
            // A number no ability has is skipped (the cast keeps negatives out of range).
            if (index < _charAbilities.size()) _charAbilities[index] = true;
        }
    }
    // PetSetup finds its record through PlayingLevelKey(), so the level must already be in place
    // at this point.
    auto setup = PetSetup();
    // Both professions are fixed here for the whole game. A level that deals its own cards brings
    // their profession too, so that cards and profession match; otherwise the player's current
    // attack profession is taken.
    _attackProfession = OverridesMyCards(setup.get()) ? setup->MyProfession
                                                      : GameModeServices::Queries().GetAttackProfession();
    _defendProfession = setup ? setup->DefenderProfession : CardProfession::Neutral;
}

std::shared_ptr<Model::LevelPetSetupInfo> GameModeLevel::PetSetup() const {
    // Looked up on each call, whereas _petSetupInfo keeps the record found at construction.
    return Model::ModelData::Get<Model::LevelPetSetupInfo>(PlayingLevelKey());
}

bool GameModeLevel::OverridesMyCards(const Model::LevelPetSetupInfo* setup) {
    // The flag alone is not enough: a set-up that overrides but lists no cards leaves the player
    // with the usual deck.
    return setup && !setup->MyCards.empty() && setup->MyCardOverride;
}

int32_t GameModeLevel::Seed() const {
    // A fixed seed of 1 or more gives the level the same seed in every game; 0 and below mean that
    // none is set, and one is drawn.
    if (_basicInfo && _basicInfo->FixedSeed >= 1) return _basicInfo->FixedSeed;
    return TazenGameMode::Seed();
}

int32_t GameModeLevel::SceneId() const { return _playingLevel->SceneId; }

int32_t GameModeLevel::GetStepLimit() const { return GameModeServices::Queries().GetPlayerGameStepLimit(true); }

int32_t GameModeLevel::GetStarScore(int32_t star) const {
    // Both figures are three-star references, from which the lower stars are scaled too. The
    // level's own figure serves only when there is no basic info; a basic info whose score is 0 is
    // still used.
    const int32_t reference = _basicInfo ? _basicInfo->ScoreStar3 : _playingLevel->WinStarThree;
    return ScaledStarScore(reference, star);
}

// Without basic info the shield stays on: only a record can switch it off.
bool GameModeLevel::StepShieldEnabled() const { return !_basicInfo || !_basicInfo->StepShieldDisabled; }

bool GameModeLevel::ShowDisplayName(PlayerSides) const { return false; }

std::string GameModeLevel::GetDisplayName(PlayerSides side) const {
    return IsMy(side) ? GameModeServices::Queries().GetDisplayName() : std::string();
}

int32_t GameModeLevel::GetCharacterLevel(PlayerSides side) const { return IsMy(side) ? PlayerCharacterLevel() : 1; }

std::shared_ptr<Model::StickInfo> GameModeLevel::GetDefaultStick() const {
    auto data = PlayerData();
    // Reads the live player record, not the flags kept at construction. With no enabled abilities
    // the config's stick is used, and null when there is no config.
    if (data && data->CharacterAbility && data->CharacterAbility->Enabled)
        return data->CharacterAbility->GetBaseStickObject();
    auto config = Model::TazenGameConfig::Default();
    return config ? config->GetLv0BranchStickObject() : nullptr;
}

bool GameModeLevel::GetCharacterAbility(CharacterAbilities ability) const {
    const auto index = static_cast<std::size_t>(ability);
    // Two tests must pass: the profession allows the ability and the player's record listed it at
    // construction. The range check comes before the index, so a number past the flags answers
    // false.
    return TazenGameMode::GetCharacterAbility(ability) && index < _charAbilities.size() && _charAbilities[index];
}

int32_t GameModeLevel::DefenderEnergyBallEachStep() const {
    // The cast gives null both for another kind of condition and for none at all, so only a
    // pop-piece level stops here.
    if (dynamic_cast<const Infos::LevelWinCondition_PopPiece*>(_playingLevel->WinCondition.get())) return 0;
    // The defender gains a ball only when a pet set-up exists and does not disable it.
    return _petSetupInfo && !_petSetupInfo->EnergyBallDisabled ? 1 : 0;
}

CardProfession GameModeLevel::GetCardDeckProfession(PlayerSides side) const {
    return IsMy(side) ? _attackProfession : _defendProfession;
}

PetItem GameModeLevel::GetPet(PlayerSides side, int32_t index) const {
    auto setup = PetSetup();
    // The other side has cards only from the level's set-up. My side takes the set-up's cards if
    // they override, otherwise the selected attack deck.
    if (!IsMy(side)) return setup ? ArrayHelper::GetListItemSafe(setup->DefendCards, index) : nullptr;
    if (OverridesMyCards(setup.get())) return ArrayHelper::GetListItemSafe(setup->MyCards, index);
    return GameModeServices::Queries().GetSelectedAttackPet(index);
}

// Chooses its source in the same order as GetPet, so a change to one must be made in the other.
// The list is a copy, but its pets are shared with the source.
PetList GameModeLevel::GetPets(PlayerSides side) const {
    auto setup = PetSetup();
    if (!IsMy(side)) return setup ? setup->DefendCards : PetList{};
    if (OverridesMyCards(setup.get())) return setup->MyCards;
    return GameModeServices::Queries().GetAttackPets();
}

// With no pet set-up there is nothing to show, so the answer is false; this replaces the config
// switch that the base reads.
bool GameModeLevel::ShowDefenderCards() const { return _petSetupInfo && !_petSetupInfo->HideDefenseCards; }

// --- GameModeChallenge -------------------------------------------------------

GameModeChallenge::GameModeChallenge(std::shared_ptr<Model::BattleMatchInfo> matchInfo) {
    if (!matchInfo) throw Tessil::ArgumentNullException("matchInfo");
    auto challenge = Model::ModelData::Get<Model::LevelChallengeInfo>(matchInfo->Level);
    // The level is looked up by the challenge record's own id, not by the match's text directly.
    _playingLevel = MustGetLevel(Model::ModelData::DataIdOf(challenge.get()));
    // Moved only after the look-up above has read it; from here on the match must be reached
    // through the member.
    _battleMatch = std::move(matchInfo);
    _attackProfession = GameModeServices::Queries().GetAttackProfession();
    _defendProfession = _battleMatch->Profession;
}

int32_t GameModeChallenge::GetStepLimit() const { return GameModeServices::Queries().GetPlayerGameStepLimit(true); }

std::string GameModeChallenge::GetDisplayName(PlayerSides side) const {
    if (IsMy(side)) return GameModeServices::Queries().GetDisplayName();
    const std::string text = _battleMatch->GetPlayerDisplayName();
    // A player id of 0 marks an opponent whose name may be an NPC number: "7" then shows the name
    // of NPC 7, while a player with any other id who is called "7" keeps that name.
    return _battleMatch->PlayerId == 0 ? NpcOrText(text) : text;
}

int32_t GameModeChallenge::GetCharacterLevel(PlayerSides side) const {
    return IsMy(side) ? PlayerCharacterLevel() : _battleMatch->PlayerCharLevel;
}

CardProfession GameModeChallenge::GetCardDeckProfession(PlayerSides side) const {
    return IsMy(side) ? _attackProfession : _defendProfession;
}

PetItem GameModeChallenge::GetPet(PlayerSides side, int32_t index) const {
    // My pets are asked for at call time and follow the player's deck, while _attackProfession
    // stays as it was at construction.
    if (IsMy(side)) return GameModeServices::Queries().GetSelectedAttackPet(index);
    return ArrayHelper::GetListItemSafe(_battleMatch->PlayerPets, index);
}

PetList GameModeChallenge::GetPets(PlayerSides side) const {
    return IsMy(side) ? GameModeServices::Queries().GetAttackPets() : _battleMatch->PlayerPets;
}

// --- GameModeReplay ----------------------------------------------------------

GameModeReplay::GameModeReplay(std::shared_ptr<Model::PlayerReplayItem> replayItem) {
    if (!replayItem) throw Tessil::ArgumentNullException("replayItem");
    // The level key is read from the record, so both the item and its record must exist before the
    // look-up.
    if (!replayItem->Record) throw Tessil::NullReferenceException("ReplayItem record == null");
    _playingLevel = MustGetLevel(replayItem->Record->Level);
    _replay = std::move(replayItem);
}

int32_t GameModeReplay::GetStepLimit() const {
    auto config = Model::PlayerConfig::Default();
    if (!config) throw Tessil::NullReferenceException("PlayerConfig.Default is null");
    // Worked out from the level and pets stored in the replay, not from the viewer's own, so the
    // installed queries play no part.
    const int64_t base = config->GetPlayerGameStepLimit(_replay->PlayerCharLevel);
    const int64_t added = Tessil::SaturatingTruncate<int32_t>(
        Model::GameDataCache::GetAbilitySumValue(Model::AttackAbilities::AddSteps, _replay->PlayerPets));
    // Summed in 64 bits so that it cannot overflow, then held to the 32-bit range: 2147483647 with
    // 5 added steps stays 2147483647.
    const int64_t sum = base + added;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

std::string GameModeReplay::GetDisplayName(PlayerSides side) const {
    // Names come with the record from outside: shown no longer than a record's texts.
    if (IsMy(side)) return Game::CappedReplayText(_replay->GetPlayerDisplayName());
    // The cap goes on last, so that a name found through an NPC number is held to it as well.
    return Game::CappedReplayText(NpcOrText(_replay->GetDefenderDisplayName()));
}

int32_t GameModeReplay::GetCharacterLevel(PlayerSides side) const {
    return IsMy(side) ? _replay->PlayerCharLevel : _replay->DefenderCharLevel;
}

CardProfession GameModeReplay::GetCardDeckProfession(PlayerSides side) const {
    return IsMy(side) ? _replay->PlayerProfession : _replay->DefenderProfession;
}

PetItem GameModeReplay::GetPet(PlayerSides side, int32_t index) const {
    // Both sides come from the replay, as do names, levels and professions, so a change to the
    // viewer's deck leaves it alone.
    return IsMy(side) ? _replay->GetPlayerPet(index) : _replay->GetDefenderPet(index);
}

PetList GameModeReplay::GetPets(PlayerSides side) const {
    return IsMy(side) ? _replay->PlayerPets : _replay->DefenderPets;
}

// The base is built before the constructor's body runs, so the null test has to sit in its
// argument. A notification without a replay is caught by the base's own check.
GameModeBattleNotify::GameModeBattleNotify(const std::shared_ptr<Model::BattleNotifyItem>& notify)
    : GameModeReplay(notify ? notify->Replay : throw Tessil::ArgumentNullException("notify")), _notify(notify) {}

// --- GameModeDefenseSetup ----------------------------------------------------

GameModeDefenseSetup::GameModeDefenseSetup(std::shared_ptr<Model::PlayerDefenseInfo> defense) {
    if (!defense) throw Tessil::ArgumentNullException("defense");
    _defense = std::move(defense);
}

// Looked up from the defence at each call, so a level changed in the shared record shows at the
// next question.
std::shared_ptr<Infos::LevelInfo> GameModeDefenseSetup::PlayingLevel() const { return MustGetLevel(_defense->Level); }

std::string GameModeDefenseSetup::GetDisplayName(PlayerSides side) const {
    // While setting up a defence the player is the defender: my side has no name, level 0 and no
    // pets, and the player's own data answers for the other side.
    if (IsMy(side)) return {};
    auto data = PlayerData();
    // The plain player name, which may be empty; the "ID:" form of the queries' GetDisplayName is
    // not used.
    return data ? data->PlayerName.str() : std::string();
}

int32_t GameModeDefenseSetup::GetCharacterLevel(PlayerSides side) const {
    return IsMy(side) ? 0 : PlayerCharacterLevel();
}

PetItem GameModeDefenseSetup::GetPet(PlayerSides side, int32_t index) const {
    if (IsMy(side)) return nullptr;
    // Once a deck type is chosen, its current cards take the place of the pets stored in the
    // defence. GetPets makes the same choice for the whole list.
    if (_cardDeckType) return GameModeServices::Queries().GetEquipedPet(*_cardDeckType, index);
    return ArrayHelper::GetListItemSafe(_defense->Pets, index);
}

PetList GameModeDefenseSetup::GetPets(PlayerSides side) const {
    if (IsMy(side)) return {};
    if (_cardDeckType) return GameModeServices::Queries().GetSelectedPets(*_cardDeckType);
    return _defense->Pets;
}

GameModeDefenseLanding::GameModeDefenseLanding(std::shared_ptr<TazenGameMode> baseGameMode,
                                               std::shared_ptr<Model::PlayerDefenseInfo> defense)
    : GameModeDefenseSetup(std::move(defense)) {
    // The base constructor has run by now, so when both arguments are null the error names the
    // defence.
    if (!baseGameMode) throw Tessil::ArgumentNullException("baseGameMode");
    _baseGameMode = std::move(baseGameMode);
}

// --- GameModeDebug -----------------------------------------------------------

namespace {

PetList TestPets(bool enabled, const std::array<LevelTestPet, 6>& slots) {
    PetList pets;
    if (!enabled) return pets;
    for (const auto& slot : slots) {
        // Empty slots are left out and later pets move up: with only slots 0 and 2 filled, the
        // pets end up at indexes 0 and 1.
        if (slot.Pet.IsNullOrEmpty()) continue;
        auto pet = std::make_shared<Model::PlayerPetItem>();
        pet->Pet = slot.Pet;
        pet->Level = slot.Level;
        pets.push_back(std::move(pet));
    }
    return pets;
}

}  // namespace

GameModeDebug::GameModeDebug(const LevelTestSettings* test) {
    // Missing settings and an empty level key give the same error; the pointer is tested first
    // because the key is read through it.
    if (!test || test->DebugLevel.IsNullOrEmpty()) throw Tessil::ArgumentNullException("test");
    _targetScore = test->TargetScore;
    _stepLimit = test->StepLimit;
    _playingLevel = MustGetLevel(test->DebugLevel);
    _myCharLevel = test->MyCharacterLevel;
    _defenderCharLevel = test->DefenderCharacterLevel;
    _myProfession = test->MyProfession;
    _defenderProfession = test->DefenderProfession;
    // The pets are built once and the other settings copied, so the settings need not outlive this
    // constructor.
    _myPets = TestPets(test->MyPetEnabled, test->MyPets);
    _defenderPets = TestPets(test->DefenderPetEnabled, test->DefenderPets);
}

int32_t GameModeDebug::GetCharacterLevel(PlayerSides side) const {
    return IsMy(side) ? _myCharLevel : _defenderCharLevel;
}

CardProfession GameModeDebug::GetCardDeckProfession(PlayerSides side) const {
    return IsMy(side) ? _myProfession : _defenderProfession;
}

PetItem GameModeDebug::GetPet(PlayerSides side, int32_t index) const {
    // Both lists are members of one type, so the choice yields a reference and neither list is
    // copied.
    return ArrayHelper::GetListItemSafe(IsMy(side) ? _myPets : _defenderPets, index);
}

PetList GameModeDebug::GetPets(PlayerSides side) const { return IsMy(side) ? _myPets : _defenderPets; }

}  // namespace Varnik::GameModes
