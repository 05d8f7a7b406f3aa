/*
 * Collects the shop's layout kinds by asking each component class for its own definition, so field
 * changes stay in those classes and a new component needs a line here.
 */
#include "gui/home/ShopLayoutKinds.h"

#include "gui/home/BuyingWindowComponent.h"
#include "gui/home/Gui_Item_ShopCardBehavior.h"
#include "gui/home/Gui_Item_ShopChestBehavior.h"
#include "gui/home/Gui_PageShopBehavior.h"

namespace VarnikScripts::GuiComponent {

void RegisterShopLayoutKinds(LayoutKinds& kinds) {
    kinds.Add(Gui_Item_ShopCardBehavior::LayoutKind());
    kinds.Add(Gui_Item_ShopChestBehavior::LayoutKind());
    kinds.Add(Gui_PageShopBehavior::LayoutKind());
    kinds.Add(BuyingWindowComponent::LayoutKind());
}

}  // namespace VarnikScripts::GuiComponent
