#pragma once
// The home page's hotpot slots (hotpots waiting to be cooked): the currency
// flights fade a rewarded hotpot into its slot from where it was earned, and
// the script functions find a slot by the key of the hotpot it shows. The home
// page implements these and offers IHotpotSlots to the global mapper.
#include <cstdint>
#include <memory>

#include "framework/core/base/String.h"
#include "gui/shell/IHotpotItem.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {

class IHotpotSlot {
public:
    virtual ~IHotpotSlot() = default;
    // Fades the slot's hotpot in from `from` (world position) after `delay` seconds.
    virtual void HotpotFadeIn(Platform::Vector3 from, float delay) = 0;
    // The slot's scene object, where a finger points; none once it is gone.
    virtual std::shared_ptr<Platform::SceneObject> Object() = 0;
    // The hotpot item view the slot shows, or none while it shows no hotpot.
    virtual std::shared_ptr<IHotpotItem> HotpotItem() = 0;
};

class IHotpotSlots {
public:
    virtual ~IHotpotSlots() = default;
    // The slot at `index` of the player's hotpot slots, or none when out of range.
    virtual std::shared_ptr<IHotpotSlot> SlotAt(int32_t index) = 0;
    // The slot showing the hotpot of that key, or none.
    virtual std::shared_ptr<IHotpotSlot> GetSlot(const Tessil::String& hotpot) = 0;
    // The first slot (in slot order) that shows a hotpot, or none.
    virtual std::shared_ptr<IHotpotSlot> GetFirstReadyHotpotSlot() = 0;
};

}  // namespace VarnikScripts::GuiComponent
