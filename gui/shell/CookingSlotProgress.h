#pragma once
// The openable state of one cooking slot view: at each progress update the
// slot asks whether its cooking item's time has run out. The first update
// that finds it so marks the slot openable (once per displayed item) and,
// when the item's hotpot is the one the script functions listen to
// (GuiFunction::ListenningHotpot), raises the controller event
// "GuiTypes.ktype|HotpotCanChest". The home page's cooking slot owns one.
#include <memory>

#include "framework/core/base/DateTime.h"
#include "gui/shell/ShellNamespace.h"
#include "model/battle/CookingSlotItem.h"

namespace VarnikScripts::GuiComponent {

class CookingSlotProgress {
public:
    // A new item (or none) is displayed: not openable until its time has run out.
    void Display(std::shared_ptr<Varnik::Model::CookingSlotItem> item);
    // The progress update at `now`; true when it made the slot openable.
    bool Update(Tessil::DateTime now);
    // Update at the clock's time.
    bool Update();

    bool CanOpenHotpot() const noexcept { return _canOpen; }
    const std::shared_ptr<Varnik::Model::CookingSlotItem>& DisplayedData() const noexcept { return _item; }

private:
    std::shared_ptr<Varnik::Model::CookingSlotItem> _item;
    bool _canOpen = false;
};

}  // namespace VarnikScripts::GuiComponent
