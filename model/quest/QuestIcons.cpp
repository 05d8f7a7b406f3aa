/*
 * Finds the pet definition for a quest icon from the key it holds.
 */
#include "model/quest/QuestIcons.h"

#include "model/definitions/PetInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::QuestModel {

std::shared_ptr<Varnik::Model::PetInfo> QuestIcon_Pet::GetPetObject() const {
    return Varnik::Model::ModelData::Get<Varnik::Model::PetInfo>(Pet);
}

}  // namespace Varnik::QuestModel
