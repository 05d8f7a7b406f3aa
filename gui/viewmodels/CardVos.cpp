#include "gui/viewmodels/CardVos.h"

#include "model/registry/ModelData.h"

namespace Varnik::ClientModel {

std::shared_ptr<Model::PetInfo> PetLevelUpVo::GetPetObject() const { return Model::ModelData::Get<Model::PetInfo>(Pet); }

}  // namespace Varnik::ClientModel
