/*
 * Clears level statistics, resolves the key of a finished level, and works out the score gained
 * from a defender's score, using the rates of the default BattleConfig.
 */
#include "model/registry/LevelResults.h"

#include "model/battle/BattleConfig.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

void LevelStats::Clear() {
    // Goes through the record's field list, so a field added there is reset too; each must accept
    // 0.
    TessilVisitFields([this](auto f) { this->*(f.Member) = 0; });
}

std::shared_ptr<LevelBasicInfo> FinishLevelInfo::GetLevelKeyObject() const {
    return ModelData::Get<LevelBasicInfo>(LevelKey);
}

std::shared_ptr<LevelChallengeInfo> FinishLevelInfo::GetLevelChallengeObject() const {
    return ModelData::Get<LevelChallengeInfo>(LevelKey);
}

int32_t FinishLevelInfo::GetScoreFromDefender(int32_t defenderScore) const {
    if (StepRest < 0) return 0;
    auto config = BattleConfig::Default();
    if (!config) throw Tessil::NullReferenceException("BattleConfig.Default is null");
    // Left to right in single precision, each part truncated on its own.
    float step = static_cast<float>(defenderScore) * config->StepBonusScoreRate;
    step = step * static_cast<float>(StepRest);
    float pets = static_cast<float>(defenderScore) * config->PetDefeatedScoreRate;
    pets = pets * static_cast<float>(CountOf(DefeatedDefendPets.size()));
    // With score 5, rates 0.5 and 0.25, 3 steps left and 2 pets defeated, the parts 7.5 and 2.5
    // become 7 and 2, giving 9, not 10. Adding as unsigned makes an overflow wrap instead of being
    // undefined.
    const auto sum = static_cast<uint32_t>(TruncateToInt32(step)) + static_cast<uint32_t>(TruncateToInt32(pets));
    return static_cast<int32_t>(sum);
}

}  // namespace Varnik::Model
