#pragma once
// The player configuration: the data a new player starts from, vitality
// recovery, the settings of each character level, the steps of the challenge
// cat, the cats' storage factors, deck, mail and bank limits, and the
// scripted tutorial challenge levels and hotpots. The first stored one is in
// use (Default). Fields marked "server" are read by no client rule.
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class GameData;

// The settings of one character level (entry i of the list is level i + 1).
// LevelUpExp: experience to rise to this level from the one below.
// CardDeckCount: attack decks open at this level.
#define VARNIK_FIELDS_CharacterLevelConfig(F) \
    F(int32_t, LevelUpExp, 0)                 \
    F(int32_t, LevelUpGold, 0) /* server */   \
    F(int32_t, ProtectionCatHours, 0)         \
    F(int32_t, VitalityMax, 0)                \
    F(int32_t, GameStep, 0)                   \
    F(int32_t, GoldStorageMax, 0)             \
    F(int32_t, GoldCatPerHour, 0)             \
    F(int32_t, RingCatPerHour, 0)             \
    F(int32_t, ExDefendPetHp, 0)              \
    F(int32_t, MaxGrabbedHotpotCount, 0)      \
    F(int32_t, CardDeckCount, 0)
class CharacterLevelConfig : public Tessil::Object {
    TESSIL_RECORD(CharacterLevelConfig, Tessil::Object, VARNIK_FIELDS_CharacterLevelConfig)
};
TESSIL_FIELD_NAMES(CharacterLevelConfigFields, VARNIK_FIELDS_CharacterLevelConfig)

// One step of the challenge cat: entry k is the chest opened after k others.
#define VARNIK_FIELDS_ChallengeCatConfig(F) \
    F(int32_t, CharacterLevel, 0)           \
    F(int32_t, Star, 0)                     \
    F(int32_t, DiamondMin, 0) /* server */  \
    F(int32_t, DiamondMax, 0) /* server */
class ChallengeCatConfig : public Tessil::Object {
    TESSIL_RECORD(ChallengeCatConfig, Tessil::Object, VARNIK_FIELDS_ChallengeCatConfig)
};
TESSIL_FIELD_NAMES(ChallengeCatConfigFields, VARNIK_FIELDS_ChallengeCatConfig)

// "MaxCardCeckCount" and "TutorialChallangeLevels" are the wire names.
#define VARNIK_FIELDS_PlayerConfig(F)                                          \
    F(Tessil::String, GameInitData)                                            \
    F(int32_t, VitalityRecoverTime, 0)                                         \
    F(int32_t, VitalityRecoverNum, 0)           /* server */                   \
    F(int32_t, BattleVitality, 0)               /* server */                   \
    F(std::vector<std::shared_ptr<CharacterLevelConfig>>, CharacterLevelConfigs) \
    F(std::vector<std::shared_ptr<ChallengeCatConfig>>, ChallengeCatConfigs)   \
    F(int32_t, ProtectionCatCdHour, 0)                                         \
    F(int32_t, GoldCatStorageMaxTimes, 0)                                      \
    F(int32_t, RingCatStorageMaxTimes, 0)                                      \
    F(int32_t, MaxCardCeckCount, 0)                                            \
    F(int32_t, MaxMailCount, 0)                 /* server */                   \
    F(uint64_t, PlayerIdBegin, 0)               /* server */                   \
    F(std::vector<Tessil::String>, TutorialChallangeLevels)                    \
    F(std::vector<std::shared_ptr<HotpotSlotItem>>, TutorialHotpots)           \
    F(std::vector<CardProfession>, CardDeckProfessions)                        \
    F(int32_t, CurrencyBankingMax, 0)                                          \
    F(int32_t, CurrencyBankingStorageMax, 0)    /* server */
class PlayerConfig : public Tessil::Object {
    TESSIL_RECORD(PlayerConfig, Tessil::Object, VARNIK_FIELDS_PlayerConfig)

    // The cached configuration, else the first stored one (cached once found);
    // null while the storage holds none. Setting it replaces the cached one.
    static std::shared_ptr<PlayerConfig> Default();
    static void Default(std::shared_ptr<PlayerConfig> config);

    // The entry of a character level (from 1); null outside 1 .. CharacterLevelMax.
    std::shared_ptr<CharacterLevelConfig> GetCharLevelConfig(int32_t level) const;
    // The same, clamped to the first and the last entry; null without entries.
    std::shared_ptr<CharacterLevelConfig> GetCharLevelConfigMinMax(int32_t level) const;
    // The highest character level: the number of entries.
    int32_t CharacterLevelMax() const noexcept { return CountOf(CharacterLevelConfigs.size()); }
    // GameStep of the clamped entry; 20 without entries.
    int32_t GetPlayerGameStepLimit(int32_t level) const;

    // Membership in TutorialChallangeLevels as the list stood on the first call
    // (the set is built once); false for a null or empty key.
    bool ContainsTutorialChallengeLevel(const Tessil::String& key) const;

    std::shared_ptr<GameData> GetGameInitDataObject() const;

private:
    // Not part of the record's data: a clone starts without it.
    mutable std::optional<std::unordered_set<Tessil::String>> _tutorialChallengeLevels;
};
TESSIL_FIELD_NAMES(PlayerConfigFields, VARNIK_FIELDS_PlayerConfig)

}  // namespace Varnik::Model
