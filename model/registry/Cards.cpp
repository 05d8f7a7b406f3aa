/*
 * Looks up the definition behind a stick, pet or level card by the key the card holds. The card
 * keeps no result, so each call asks the model data again.
 */
#include "model/registry/Cards.h"

#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::shared_ptr<StickInfo> CardStick::GetStickObject() const { return ModelData::Get<StickInfo>(Stick); }

std::shared_ptr<PetInfo> CardPet::GetPetObject() const { return ModelData::Get<PetInfo>(Pet); }

std::shared_ptr<LevelBasicInfo> CardLevel::GetLevelObject() const { return ModelData::Get<LevelBasicInfo>(Level); }

}  // namespace Varnik::Model
