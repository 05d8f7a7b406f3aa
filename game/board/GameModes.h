/*
 * Answers questions about the current match through one base class, whose defaults describe a game
 * without a battle, a replay or towers. Concrete modes override the questions where their source
 * has its own answer: a level, a match, a replay item, a defence or a set of test fields. The
 * match, replay and defence getters read through a shared pointer at call time, so a later change
 * to that object shows in the answers. The non-virtual ability shorthands go through the virtual
 * getter, so one override reaches them all.
 */
#pragma once
// The game modes: what differs between a main-line level, a battle, a replay,
// the defence set-up and a level test. The board, the pet rows, the stick and
// the windows around a match ask the current mode (GamePlays); a mode changes
// nothing in the game itself.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/LevelInfo.h"
#include "game/board/GameModeServices.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/battle/ReplayInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/StickInfo.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelEnums.h"

namespace Varnik::Game {
class TazenSkill;
}

namespace Varnik::GameModes {

using PlayerSides = Model::PlayerSides;

using PetItem = std::shared_ptr<Model::PlayerPetItem>;
using TowerList = std::vector<std::shared_ptr<Model::PlayerDefenseTowerItem>>;

// Abstract: a new mode has to supply its level, step limit, star scores, names, character levels,
// professions and pets. Everything else may stay at the default, so check the defaults for seed,
// shields and energy balls when adding a mode.
class TazenGameMode {
public:
    // Modes are held and passed around as base pointers, so destruction through the base has to
    // reach the derived members.
    virtual ~TazenGameMode() = default;

    // Null in modes without a match behind them, so callers test the result before using it.
    virtual std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const { return nullptr; }
    // Not null: the board plays this record back instead of recording.
    virtual std::shared_ptr<Model::ReplayInfo> Replay() const { return nullptr; }
    virtual int32_t GetMyDefendScore() const { return 0; }
    virtual bool IsDebuging() const { return false; }
    // Stays 0 in the modes other than GameModeLevel, so 0 cannot be used to look up a main-line
    // level.
    virtual int32_t LevelNumber() const { return 0; }
    // A new draw of the unseeded generator in [0, 2147483647) on every read.
    virtual int32_t Seed() const;
    virtual int32_t SceneId() const { return 0; }
    // Null is a possible answer: GamePlays::IsPlayingLevel treats it as no level being played.
    virtual std::shared_ptr<Infos::LevelInfo> PlayingLevel() const = 0;
    virtual int32_t GetStepLimit() const = 0;
    // The score needed for star 1, 2 or 3.
    virtual int32_t GetStarScore(int32_t star) const = 0;
    // The list is returned by value but its items are shared: adding or removing entries leaves
    // the mode alone, while editing a tower changes the mode's own tower.
    virtual TowerList DefenseTowers() const { return {}; }
    // Kept apart from the list and not derived from its size. GamePlays, for example, can set up a
    // defence with a tower count of 3 and add no tower items, so do not use the count as a bound
    // for indexing DefenseTowers().
    virtual int32_t DefenseTowerCount() const { return 0; }
    virtual bool StepShieldEnabled() const { return true; }
    virtual bool ShowDisplayName(PlayerSides side) const;
    virtual std::string GetDisplayName(PlayerSides side) const = 0;
    virtual int32_t GetCharacterLevel(PlayerSides side) const = 0;
    virtual std::shared_ptr<Model::StickInfo> GetDefaultStick() const;
    // Whether my profession may hold the ability at all.
    virtual bool GetCharacterAbility(Model::CharacterAbilities ability) const;
    virtual int32_t AttackerEnergyBallEachStep() const;
    // With 0 the defender gains nothing per step, which is what the defence set-up and landing
    // keep. Battle, replay and level test answer 1, and a main-line level has its own override.
    virtual int32_t DefenderEnergyBallEachStep() const { return 0; }
    virtual Model::CardProfession GetCardDeckProfession(PlayerSides side) const = 0;
    // Null when the index is out of range.
    virtual PetItem GetPet(PlayerSides side, int32_t index) const = 0;
    // The side's pets in deck order.
    virtual PetList GetPets(PlayerSides side) const = 0;
    virtual bool ShuffleCards() const { return true; }
    virtual bool ShowDefenderCards() const;
    // The landing mode derives from the set-up mode and answers true here as well, so code that
    // treats the two differently must ask IsDefenseLanding first.
    virtual bool IsDefenseSetup() const { return false; }
    virtual bool IsDefenseLanding() const { return false; }
    // Does nothing by default, so a caller can pass a deck without knowing the mode. The defence
    // set-up stores it, and an empty optional clears an earlier choice.
    virtual void SetDefenseCardDeck(std::optional<Model::CardDeckTypes> /*deck*/) {}

    // The playing level's key; none without a playing level.
    Tessil::String PlayingLevelKey() const;
    // The highest star whose score lies strictly below `score`; 0 for none.
    int32_t GetStarByScore(int32_t score) const;
    std::shared_ptr<Model::LevelBasicInfo> GetLevelBasicInfo() const;
    std::shared_ptr<Model::LevelChallengeInfo> GetLevelChallengeInfo() const;
    // This and the shorthands below ask the virtual GetCharacterAbility, so the table of
    // GameModeLevel decides them during a main-line level.
    bool DishFloating() const { return GetCharacterAbility(Model::CharacterAbilities::DishFloating); }
    bool StickMakeDish() const { return GetCharacterAbility(Model::CharacterAbilities::StickMakeDish); }
    bool StickMakeRainbow() const { return GetCharacterAbility(Model::CharacterAbilities::StickMakeRainbow); }
    bool StickSiblingPop() const { return GetCharacterAbility(Model::CharacterAbilities::StickSiblingPop); }
    bool StickTouch() const { return GetCharacterAbility(Model::CharacterAbilities::StickTouch); }
    int32_t AttackerDishLength() const;
    Tessil::String GetStickKey() const { return {}; }
    Tessil::String GetPetKey() const { return {}; }
    std::shared_ptr<Game::TazenSkill> CreateStickSkill() const { return nullptr; }

protected:
    // `reference` as a float times the star record's ScoreRate, cut toward zero
    // (saturating); 1 for a star outside 1 to 3.
    static int32_t ScaledStarScore(int32_t reference, int32_t star);
};

// Main-line play. It is the one mode with a level number, a scene id and an ability table of its
// own.
class GameModeLevel : public TazenGameMode {
public:
    GameModeLevel(const Tessil::String& levelKey, int32_t levelNumber);

    // One flag per character ability, whatever the number of abilities.
    static constexpr std::size_t AbilityTableSize = 23;

    int32_t LevelNumber() const override { return _levelNumber; }
    int32_t Seed() const override;
    int32_t SceneId() const override;
    // Hands out the level object the mode holds, so repeated calls give the same one, unlike the
    // lookup in the defence set-up.
    std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return _playingLevel; }
    int32_t GetStepLimit() const override;
    int32_t GetStarScore(int32_t star) const override;
    bool StepShieldEnabled() const override;
    bool ShowDisplayName(PlayerSides side) const override;
    std::string GetDisplayName(PlayerSides side) const override;
    int32_t GetCharacterLevel(PlayerSides side) const override;
    std::shared_ptr<Model::StickInfo> GetDefaultStick() const override;
    bool GetCharacterAbility(Model::CharacterAbilities ability) const override;
    int32_t DefenderEnergyBallEachStep() const override;
    Model::CardProfession GetCardDeckProfession(PlayerSides side) const override;
    PetItem GetPet(PlayerSides side, int32_t index) const override;
    PetList GetPets(PlayerSides side) const override;
    bool ShowDefenderCards() const override;

private:
    std::shared_ptr<Model::LevelPetSetupInfo> PetSetup() const;
    static bool OverridesMyCards(const Model::LevelPetSetupInfo* setup);

    // The empty braces set every flag to false, so an ability is off until it is switched on. With
    // 23 entries a valid index runs from 0 to 22, and std::array's operator[] does not check it.
    std::array<bool, AbilityTableSize> _charAbilities{};
    int32_t _levelNumber = 0;
    std::shared_ptr<Infos::LevelInfo> _playingLevel;
    std::shared_ptr<Model::LevelBasicInfo> _basicInfo;
    std::shared_ptr<Model::LevelPetSetupInfo> _petSetupInfo;
    Model::CardProfession _attackProfession = Model::CardProfession::Neutral;
    Model::CardProfession _defendProfession = Model::CardProfession::Neutral;
};

// A battle against a match. Getters follow _battleMatch without a null check, so the match must be
// present for as long as the mode is used.
class GameModeChallenge : public TazenGameMode {
public:
    explicit GameModeChallenge(std::shared_ptr<Model::BattleMatchInfo> matchInfo);

    std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return _battleMatch; }
    int32_t GetMyDefendScore() const override { return _battleMatch->MyDefendScore; }
    // Comes from the match, so repeated reads agree as long as the match is unchanged. The base
    // version would give a different number on each read.
    int32_t Seed() const override { return _battleMatch->Seed; }
    std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return _playingLevel; }
    int32_t GetStepLimit() const override;
    // The match supplies its own score for each star; ScaledStarScore takes no part here, unlike
    // in the replay, set-up and test modes.
    int32_t GetStarScore(int32_t star) const override { return _battleMatch->GetScoreByScoreStar(star); }
    TowerList DefenseTowers() const override { return _battleMatch->Towers; }
    int32_t DefenseTowerCount() const override { return _battleMatch->TowerCount; }
    bool ShowDisplayName(PlayerSides side) const override { return side == PlayerSides::DefenderSide; }
    std::string GetDisplayName(PlayerSides side) const override;
    int32_t GetCharacterLevel(PlayerSides side) const override;
    int32_t DefenderEnergyBallEachStep() const override { return 1; }
    Model::CardProfession GetCardDeckProfession(PlayerSides side) const override;
    PetItem GetPet(PlayerSides side, int32_t index) const override;
    PetList GetPets(PlayerSides side) const override;

private:
    std::shared_ptr<Infos::LevelInfo> _playingLevel;
    std::shared_ptr<Model::BattleMatchInfo> _battleMatch;
    Model::CardProfession _attackProfession = Model::CardProfession::Neutral;
    Model::CardProfession _defendProfession = Model::CardProfession::Neutral;
};

// Plays back a stored match. Both the item and its Record are followed without a null check when
// the seed is read, so both must be present by then.
class GameModeReplay : public TazenGameMode {
public:
    explicit GameModeReplay(std::shared_ptr<Model::PlayerReplayItem> replayItem);

    const std::shared_ptr<Model::PlayerReplayItem>& ReplayItem() const noexcept { return _replay; }

    // A non-null record is what makes GamePlays::IsReplaying true and puts the board into
    // playback.
    std::shared_ptr<Model::ReplayInfo> Replay() const override { return _replay->Record; }
    // The recorded seed, not a new draw: playback needs the same random sequence that the recorded
    // steps were made with.
    int32_t Seed() const override { return _replay->Record->Seed; }
    std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return _playingLevel; }
    int32_t GetStepLimit() const override;
    // Scales the replay's ScoreMax by the star's rate. If a star's rate were 0.5, a ScoreMax of
    // 1001 would give 500.5, cut to 500; star 0 or star 4 gives 1 whatever ScoreMax is.
    int32_t GetStarScore(int32_t star) const override { return ScaledStarScore(_replay->ScoreMax, star); }
    TowerList DefenseTowers() const override { return _replay->Towers; }
    int32_t DefenseTowerCount() const override { return _replay->TowerCount; }
    bool ShowDisplayName(PlayerSides) const override { return true; }
    std::string GetDisplayName(PlayerSides side) const override;
    int32_t GetCharacterLevel(PlayerSides side) const override;
    int32_t DefenderEnergyBallEachStep() const override { return 1; }
    Model::CardProfession GetCardDeckProfession(PlayerSides side) const override;
    PetItem GetPet(PlayerSides side, int32_t index) const override;
    PetList GetPets(PlayerSides side) const override;
    bool ShowDefenderCards() const override { return true; }

private:
    std::shared_ptr<Model::PlayerReplayItem> _replay;
    std::shared_ptr<Infos::LevelInfo> _playingLevel;
};

// A replay reached from a battle notice. It adds only the notice; all answers come from
// GameModeReplay, so a cast to that class succeeds for this mode too.
class GameModeBattleNotify : public GameModeReplay {
public:
    // The base class has no default constructor and is initialised before _notify, so the replay
    // item must be ready before the member is set.
    explicit GameModeBattleNotify(const std::shared_ptr<Model::BattleNotifyItem>& notify);
    const std::shared_ptr<Model::BattleNotifyItem>& Notify() const noexcept { return _notify; }

private:
    std::shared_ptr<Model::BattleNotifyItem> _notify;
};

// Arranging a defence, with no match running: seed and step limit are fixed at 0, and the names,
// towers and scores belong to the defence being edited.
class GameModeDefenseSetup : public TazenGameMode {
public:
    explicit GameModeDefenseSetup(std::shared_ptr<Model::PlayerDefenseInfo> defense);

    // Gives access to the shared defence itself, not a copy. Edits to its towers, tower count or
    // score show in this mode's next answers.
    const std::shared_ptr<Model::PlayerDefenseInfo>& Defense() const noexcept { return _defense; }
    const std::optional<Model::CardDeckTypes>& CardDeckType() const noexcept { return _cardDeckType; }

    int32_t Seed() const override { return 0; }
    // Looked up anew on every call.
    std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override;
    int32_t GetStepLimit() const override { return 0; }
    int32_t GetStarScore(int32_t star) const override { return ScaledStarScore(_defense->Score, star); }
    TowerList DefenseTowers() const override { return _defense->Towers; }
    int32_t DefenseTowerCount() const override { return _defense->TowerCount; }
    bool ShowDisplayName(PlayerSides side) const override { return side == PlayerSides::DefenderSide; }
    std::string GetDisplayName(PlayerSides side) const override;
    int32_t GetCharacterLevel(PlayerSides side) const override;
    // Neutral for both sides even after SetDefenseCardDeck; the chosen deck is read through
    // CardDeckType().
    Model::CardProfession GetCardDeckProfession(PlayerSides) const override { return Model::CardProfession::Neutral; }
    PetItem GetPet(PlayerSides side, int32_t index) const override;
    PetList GetPets(PlayerSides side) const override;
    bool IsDefenseSetup() const override { return true; }
    void SetDefenseCardDeck(std::optional<Model::CardDeckTypes> deck) override { _cardDeckType = deck; }

private:
    std::shared_ptr<Model::PlayerDefenseInfo> _defense;
    // Empty until a deck is chosen, which keeps "no choice yet" distinct from every real deck
    // type.
    std::optional<Model::CardDeckTypes> _cardDeckType;
};

// Shows a defence on top of another mode. Match, level and towers are forwarded to the wrapped
// mode, while names, character levels and pets still come from the set-up class. Replay() is not
// forwarded, so wrapping a replay does not start playback.
class GameModeDefenseLanding : public GameModeDefenseSetup {
public:
    // The forwarding getters call baseGameMode without a null check, so it must not be null.
    // Sharing ownership keeps it alive after it stops being the current mode.
    GameModeDefenseLanding(std::shared_ptr<TazenGameMode> baseGameMode, std::shared_ptr<Model::PlayerDefenseInfo> defense);

    std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return _baseGameMode->BattleMatch(); }
    std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return _baseGameMode->PlayingLevel(); }
    TowerList DefenseTowers() const override { return _baseGameMode->DefenseTowers(); }
    int32_t DefenseTowerCount() const override { return _baseGameMode->DefenseTowerCount(); }
    int32_t GetStepLimit() const override { return 0; }
    // Zero for every star: the defence's own Score, which the set-up mode scales, is not used
    // here.
    int32_t GetStarScore(int32_t) const override { return 0; }
    bool IsDefenseLanding() const override { return true; }

private:
    std::shared_ptr<TazenGameMode> _baseGameMode;
};

// One pet slot of the level test: an empty key leaves the slot out.
struct LevelTestPet {
    Tessil::String Pet;
    int32_t Level = 1;
};

// The level-test fields the game scene's test component carries (the
// scenario runner fills one from its scenario).
struct LevelTestSettings {
    Tessil::String DebugLevel;
    // The reference from which all star scores are scaled, not the score of one particular star.
    int32_t TargetScore = 0;
    int32_t StepLimit = 0;
    int32_t MyCharacterLevel = 0;
    int32_t DefenderCharacterLevel = 0;
    Model::CardProfession MyProfession = Model::CardProfession::Neutral;
    Model::CardProfession DefenderProfession = Model::CardProfession::Neutral;
    bool MyPetEnabled = false;
    // A default slot has an empty key, so an untouched array describes no pets at all. The level
    // of 1 in such a slot has no effect.
    std::array<LevelTestPet, 6> MyPets{};
    bool DefenderPetEnabled = false;
    std::array<LevelTestPet, 6> DefenderPets{};
};

// Runs a level from hand-set test values. It keeps the base Seed(), so two runs with equal
// settings can still draw different numbers.
class GameModeDebug : public TazenGameMode {
public:
    // The mode has no member pointing at the settings; its getters answer from its own fields, so
    // later edits to the settings do not change those fields.
    explicit GameModeDebug(const LevelTestSettings* test);

    bool IsDebuging() const override { return true; }
    std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return _playingLevel; }
    int32_t GetStepLimit() const override { return _stepLimit; }
    int32_t GetStarScore(int32_t star) const override { return ScaledStarScore(_targetScore, star); }
    bool ShowDisplayName(PlayerSides side) const override { return side == PlayerSides::DefenderSide; }
    std::string GetDisplayName(PlayerSides) const override { return "Debug"; }
    int32_t GetCharacterLevel(PlayerSides side) const override;
    int32_t DefenderEnergyBallEachStep() const override { return 1; }
    Model::CardProfession GetCardDeckProfession(PlayerSides side) const override;
    PetItem GetPet(PlayerSides side, int32_t index) const override;
    PetList GetPets(PlayerSides side) const override;
    bool ShowDefenderCards() const override { return true; }

private:
    std::shared_ptr<Infos::LevelInfo> _playingLevel;
    int32_t _myCharLevel = 0;
    int32_t _defenderCharLevel = 0;
    int32_t _targetScore = 0;
    int32_t _stepLimit = 0;
    Model::CardProfession _myProfession = Model::CardProfession::Neutral;
    // Kept per side in the mode, since a level test has no match or replay item to read pets from.
    PetList _myPets;
    Model::CardProfession _defenderProfession = Model::CardProfession::Neutral;
    PetList _defenderPets;
};

}  // namespace Varnik::GameModes
