#pragma once
// The card page as the shell's script functions drive it: the equip action
// its mediator sets and its equip slot views with their open-slot requests.
// The page offers itself to the global mapper under this interface while the
// main scene is loaded. What the requests send, and their errors, belong to
// the page's mediators.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/base/String.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class IEquipSlotView {
public:
    // Takes the use-diamonds flag; sends OpenPetSlot {Type = the battle side
    // of the focused deck, Count 1, UseDiamond} on channel 1.
    using OpenSlotRequest = std::function<void(bool useDiamond)>;

    virtual ~IEquipSlotView() = default;
    // The request its mediator set; empty while none is.
    virtual OpenSlotRequest RequestOpenEquipSlot() const = 0;
};

class ICardPage {
public:
    // Takes the card key and the position; sends EquipPetAt {Key, CardDeck =
    // the focused deck, Index} on channel 1.
    using EquipAction = std::function<void(const Tessil::String& card, int32_t index)>;

    virtual ~ICardPage() = default;
    // The action its mediator set; empty while none is.
    virtual EquipAction EquipCardAction() const = 0;
    // The equip slot views in page order (entries may be none).
    virtual std::vector<std::shared_ptr<IEquipSlotView>> EquipedPetContainers() const = 0;
};

}  // namespace VarnikScripts::GuiComponent
