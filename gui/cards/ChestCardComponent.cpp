/*
 * Ties the chest card's three handles to their layout names, so that a copied card can be pointed
 * at its own widgets.
 */
#include "gui/cards/ChestCardComponent.h"

#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

using namespace LayoutFields;

LayoutKindDef ChestCardComponent::LayoutKind() {
    using C = ChestCardComponent;
    // cardHolder is a plain scene object, so its list of component types is empty.
    return LayoutKindOf<C>("ChestCardComponent", {Ref<C>("cardNum", &C::CardNum, {"DigiImageGroup"}),
                                                  Ref<C>("cardHolder", &C::CardHolder, {}),
                                                  Ref<C>("newImage", &C::NewImage, {"Image"})});
}

void ChestCardComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

}  // namespace VarnikScripts::GuiComponent
