/*
 * Adds the layout kinds of the card windows to the caller's table. Windows and the parts used
 * inside them, such as an ability icon and its dialogs, are separate kinds with an Add each,
 * because every class supplies its own definition through LayoutKind.
 */
#include "gui/cards/CardWindowLayoutKinds.h"

#include "gui/cards/AdditionBoxComponent.h"
#include "gui/cards/CardInfoWindowComponent.h"
#include "gui/cards/CharacterAbilityDialog.h"
#include "gui/cards/LevelupComponent.h"
#include "gui/cards/StrengthenComponent.h"

namespace VarnikScripts::GuiComponent {

// Each kind's fields are declared next to its class.
void RegisterCardWindowLayoutKinds(LayoutKinds& kinds) {
    kinds.Add(AdditionBoxComponent::LayoutKind());
    kinds.Add(CardInfoWindowComponent::LayoutKind());

    kinds.Add(CardLevelupComponent::LayoutKind());
    kinds.Add(CharacterLevelupComponent::LayoutKind());
    kinds.Add(LevelupComponent::LayoutKind());

    kinds.Add(StrengthenComponent::LayoutKind());
    kinds.Add(StrengthenEffect::LayoutKind());
    kinds.Add(StickUpgradeComponent::LayoutKind());

    kinds.Add(CharacterAbilityIcon::LayoutKind());
    kinds.Add(CharacterAbilityDialog::LayoutKind());
    kinds.Add(CharacterAbilityDetailDialog::LayoutKind());
}

}  // namespace VarnikScripts::GuiComponent
