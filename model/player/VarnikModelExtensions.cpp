/*
 * Rates a score from 0 to 3 stars, testing the highest threshold first: with thresholds 100, 200
 * and 300, a score of 250 gives 2.
 */
#include "model/player/VarnikModelExtensions.h"

namespace Varnik::Model {

int32_t VarnikModelExtensions::GetStar(const LevelBasicInfo& levelInfo, int32_t score) noexcept {
    if (score >= levelInfo.ScoreStar3) return 3;
    if (score >= levelInfo.ScoreStar2) return 2;
    if (score >= levelInfo.ScoreStar1) return 1;
    return 0;
}

}  // namespace Varnik::Model
