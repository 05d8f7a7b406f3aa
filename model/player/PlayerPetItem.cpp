#include "model/player/PlayerPetItem.h"

#include "model/definitions/PetInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::shared_ptr<PetInfo> PlayerPetItem::GetPetObject() const { return ModelData::Get<PetInfo>(Pet); }

}  // namespace Varnik::Model
