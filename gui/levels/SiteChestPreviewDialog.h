#pragma once
// The pets a site's banking chest can give (a SiteChestPreviewDialogVo handed
// to the mapper): the favourite food's icon and one card item per pet, the
// player's own card where the player has the pet.
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/LevelVos.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class SiteChestPreviewDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(SiteChestPreviewDialog, Tessil::LudraDez::DezBehaviour)
public:
    using Record = Varnik::ClientModel::SiteChestPreviewDialogVo;
    SiteChestPreviewDialog() = default;
    // A copy takes the parts; it shows no chest.
    SiteChestPreviewDialog(const SiteChestPreviewDialog& other)
        : DezBehaviour(other),
          CloseButton(other.CloseButton),
          TitleText(other.TitleText),
          Icon(other.Icon),
          Cards(other.Cards) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Button> CloseButton;
    // Left as the layout sets it.
    Platform::Handle<Platform::Text> TitleText;
    // Indexed by the food's number.
    Platform::Handle<Platform::SceneObject> Icon;
    std::vector<Platform::Handle<Gui_CardItemBehavior>> Cards;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void Open(const std::shared_ptr<Record>& record);
    void UpdateDisplay();

    const std::vector<Tessil::String>& Pets() const noexcept { return _pets; }

private:
    void ClearDisplay();

    Varnik::Model::PetFoodType _foodType = Varnik::Model::PetFoodType::EnergyBall;
    std::vector<Tessil::String> _pets;
};

}  // namespace VarnikScripts::GuiComponent
