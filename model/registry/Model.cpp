/*
 * Runs the model's cache builders in turn; the definitions must already be stored, since level
 * lists are built from them.
 */
#include "model/registry/Model.h"

#include "model/battle/HotpotInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/registry/Levels.h"

namespace Varnik::Model {

void Model::CreateCache() {
    LevelSeries::CreateCache();
    ChallengeChapterInfo::CreateCache();
    PetInfo::CreateCache();
    HotpotInfo::CreateCache();
}

}  // namespace Varnik::Model
