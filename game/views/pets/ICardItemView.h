#pragma once
// The card item widget that shows a pet card's face. The GUI's cards offer a
// producer of it to the global mapper; a battle's pet card obtains one there
// and places it inside its own card holder. Where no producer is offered the
// pet card shows no face, and every call it would make on the widget is skipped.
#include <memory>

#include "gui/viewmodels/ViewObject.h"
#include "model/definitions/DefinitionEnums.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Model {
class PlayerPetItem;
}

namespace Varnik::Views {

class ICardItemView {
public:
    virtual ~ICardItemView() = default;

    // The widget's placement: the scene object the pet card puts under its holder.
    virtual Platform::SceneObject* Placement() = 0;
    virtual ClientModel::CardUseState UseState() const = 0;
    virtual void SetUseState(ClientModel::CardUseState state) = 0;
    virtual void PerformDisplay(const std::shared_ptr<Model::PlayerPetItem>& petItem) = 0;
    virtual void UpdateSkillEnergy(int32_t energy) = 0;
    virtual void DisableSkillEnergy() = 0;
    virtual void OpenCardInfoWindow() = 0;
    // Whether the item shows its card's information (what scripts check).
    virtual bool CardInfoDisplay() const = 0;
    virtual void SetGray(bool gray) = 0;
    virtual void SetEnergyGroupVisible(bool visible) = 0;
    virtual void SetCardDeckProfession(Model::CardProfession profession, bool displayLock) = 0;
    virtual void SetIconScale(float scale) = 0;
    virtual void EnergyFillEffect(float scaleDown, float scaleUp, float duration) = 0;
    virtual void SetLevelVisible(bool visible) = 0;
    virtual void SetCardScaleDownUpEffect() = 0;
    virtual void SetCardBackMode(bool cardBack) = 0;
    virtual void OverrideFoodTypeByProfession(Model::CardProfession profession) = 0;
    virtual void OverrideFoodType(Model::PetFoodType type) = 0;
    virtual void CancelOverrideFoodType() = 0;
};

}  // namespace Varnik::Views
