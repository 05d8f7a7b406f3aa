/*
 * Picks the player configuration in use and answers lookups by character level on it. Both Default
 * overloads work on one shared slot, which the getter fills from the model data on demand. The
 * step limit goes through the clamped level lookup, so it falls back only when the level list
 * gives no entry.
 */
#include "model/definitions/PlayerConfig.h"

#include "model/definitions/DefinitionMath.h"
#include "model/player/GameData.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {
std::shared_ptr<PlayerConfig>& DefaultSlot() {
    static std::shared_ptr<PlayerConfig> config;
    return config;
}
}  // namespace

std::shared_ptr<PlayerConfig> PlayerConfig::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        auto all = ModelData::All<PlayerConfig>();
        // An empty result leaves the slot null, so a call made before the data is there searches
        // again next time.
        if (!all.empty()) slot = all.front();
    }
    return slot;
}

void PlayerConfig::Default(std::shared_ptr<PlayerConfig> config) { DefaultSlot() = std::move(config); }

std::shared_ptr<CharacterLevelConfig> PlayerConfig::GetCharLevelConfig(int32_t level) const {
    // Testing level < 1 first keeps a negative level from becoming a huge index in the cast.
    if (level < 1 || static_cast<std::size_t>(level) > CharacterLevelConfigs.size()) return nullptr;
    return CharacterLevelConfigs[static_cast<std::size_t>(level - 1)];
}

std::shared_ptr<CharacterLevelConfig> PlayerConfig::GetCharLevelConfigMinMax(int32_t level) const {
    return AtLevel(CharacterLevelConfigs, level, std::shared_ptr<CharacterLevelConfig>());
}

int32_t PlayerConfig::GetPlayerGameStepLimit(int32_t level) const {
    const auto entry = GetCharLevelConfigMinMax(level);
    return entry ? entry->GameStep : 20;
}

bool PlayerConfig::ContainsTutorialChallengeLevel(const Tessil::String& key) const {
    // Built before the key is checked, so even a call with an empty key fixes the set's contents.
    if (!_tutorialChallengeLevels)
        _tutorialChallengeLevels.emplace(TutorialChallangeLevels.begin(), TutorialChallangeLevels.end());
    if (key.IsNullOrEmpty()) return false;
    return _tutorialChallengeLevels->count(key) != 0;
}

std::shared_ptr<GameData> PlayerConfig::GetGameInitDataObject() const { return ModelData::Get<GameData>(GameInitData); }

}  // namespace Varnik::Model
