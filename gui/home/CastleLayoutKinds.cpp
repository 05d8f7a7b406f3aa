/*
 * Adds three castle components' layout kinds to the caller's table, each definition coming from
 * the component's own static LayoutKind, which names its fields.
 */
#include "gui/home/CastleLayoutKinds.h"

#include "gui/home/CastleLevelupComponent.h"
#include "gui/home/Gui_Item_CastleBehavior.h"
#include "gui/home/Gui_PageCastleBehavior.h"

namespace VarnikScripts::GuiComponent {

void RegisterCastleLayoutKinds(LayoutKinds& kinds) {
    kinds.Add(Gui_PageCastleBehavior::LayoutKind());
    kinds.Add(Gui_Item_CastleBehavior::LayoutKind());
    kinds.Add(CastleLevelupComponent::LayoutKind());
}

}  // namespace VarnikScripts::GuiComponent
