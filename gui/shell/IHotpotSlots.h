#pragma once
// The home page's hotpot slots as the currency flights see them: a rewarded
// hotpot flies into its slot by fading in there from where it was earned.
// The home page implements these and offers IHotpotSlots to the global mapper.
#include <cstdint>
#include <memory>

#include "platform/engine/Math.h"

namespace VarnikScripts::GuiComponent {

class IHotpotSlot {
public:
    virtual ~IHotpotSlot() = default;
    // Fades the slot's hotpot in from `from` (world position) after `delay` seconds.
    virtual void HotpotFadeIn(Platform::Vector3 from, float delay) = 0;
};

class IHotpotSlots {
public:
    virtual ~IHotpotSlots() = default;
    // The slot at `index` of the player's hotpot slots, or none when out of range.
    virtual std::shared_ptr<IHotpotSlot> SlotAt(int32_t index) = 0;
};

}  // namespace VarnikScripts::GuiComponent
