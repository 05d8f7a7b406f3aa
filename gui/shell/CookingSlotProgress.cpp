/*
 * Tracks when a displayed cooking item may be opened: Display swaps the item and clears the flag,
 * and later Update calls compare the item's finish time with the time they are given.
 */
#include "gui/shell/CookingSlotProgress.h"

#include <string>
#include <utility>

#include "framework/core/base/Clock.h"
#include "gui/shell/GuiFunction.h"
#include "gui/types/GuiTypes.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

void CookingSlotProgress::Display(std::shared_ptr<Varnik::Model::CookingSlotItem> item) {
    _item = std::move(item);
    _canOpen = false;
}

bool CookingSlotProgress::Update(Tessil::DateTime now) {
    // Only a slot cooking a hotpot runs out; an empty or lost slot has nothing to open.
    if (_canOpen || !_item || _item->State != Varnik::Model::CookingSlotStates::HasHotPot) return false;
    // A finish time equal to `now` counts as run out.
    if (_item->FinishTime > now) return false;
    // Set before the event is raised, so a handler that calls Update again gets false and raises
    // no second event.
    _canOpen = true;
    const auto listened = Varnik::Functions::GuiFunction::ListenningHotpot();
    if (!listened.IsNull() && !_item->Hotpot.IsNull() && listened.str() == _item->Hotpot.str())
        Varnik::Client::Rexes::DoControllerEvent().Invoke(Tessil::String(std::string(Varnik::Functions::GuiTypes::HotpotCanChest)));
    return true;
}

bool CookingSlotProgress::Update() { return Update(Tessil::Clock::UtcNow()); }

}  // namespace VarnikScripts::GuiComponent
