#pragma once
// The card page as its card items see it: the toggle group their menu
// toggles join (at most one card menu open; the page can turn them all off)
// and the scroll that keeps a tapped card in view. The main UI's card page
// implements it; a card item reaches it through the main UI's card slot.
#include <memory>

#include "gui/cards/CardsNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_CardItemBehavior;

class ICardItemPage {
public:
    virtual ~ICardItemPage() = default;
    virtual std::shared_ptr<Platform::ToggleGroup> PetToggleGroup() const = 0;
    virtual void ClickCardFitCamera(const Gui_CardItemBehavior& card) = 0;
};

}  // namespace VarnikScripts::GuiComponent
