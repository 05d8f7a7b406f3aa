#pragma once
// The card item's logic: a tap on its menu toggle opens the card's info
// window (or, for a pet the player cannot see yet, shows the centred notice
// "ClientText.RankLevelNotEnougthToSHowCardInfo") and clears the card's new
// mark on the server (UpdatePetIsNew, channel 2); the card redraws when the
// reply arrives, unless it is gone by then. While the main UI holds a card
// page, the toggle joins the page's pet toggle group.
#include <cstdint>
#include <memory>

#include "framework/reactive/DezMapperObject.h"
#include "gui/cards/Gui_CardItemBehavior.h"

namespace VarnikScripts::GuiComponent {

class ICardItemPage;

class Gui_CardItemMediator final : public Tessil::Dez::Mapping::DezMediator<Gui_CardItemBehavior> {
public:
    static constexpr int32_t UpdatePetIsNewChannel = 2;

    // What a tap does (the toggle turning on calls it).
    void ClickCard();

    // The main UI's card page, or none.
    static std::shared_ptr<ICardItemPage> CardPage();

protected:
    void OnInitialize() override;

private:
    void SendUpdatePetIsNew(const Tessil::String& key);
};

}  // namespace VarnikScripts::GuiComponent
