#pragma once
// The home page's cooking slots (hotpots cooking or cooked) as the script
// functions see them. The home page implements these and offers
// ICookingSlots to the global mapper; each slot view keeps its openable state
// with a CookingSlotProgress.
#include <functional>
#include <memory>

#include "framework/core/base/String.h"
#include "gui/shell/IHotpotItem.h"
#include "model/battle/CookingSlotItem.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class ICookingSlot {
public:
    virtual ~ICookingSlot() = default;
    // The slot's scene object, where a finger points; none once it is gone.
    virtual std::shared_ptr<Platform::SceneObject> Object() = 0;
    // The hotpot item view of the slot's cooking item, or none.
    virtual std::shared_ptr<IHotpotItem> HotpotItem() = 0;
    // The cooking item shown, or none.
    virtual std::shared_ptr<Varnik::Model::CookingSlotItem> DisplayedData() = 0;
    // True once the cooking time of the shown item has run out.
    virtual bool CanOpenHotpot() const = 0;
    // The slot's open button: tapping it runs the open action.
    virtual std::shared_ptr<Platform::Button> OpenBtn() = 0;
    // Set by the slot's mediator: collects the hotpot early paying diamonds,
    // at once and without asking (a refusal of the server still shows);
    // empty until set.
    virtual std::function<void()> PressOpenHotpotAction() = 0;
};

class ICookingSlots {
public:
    virtual ~ICookingSlots() = default;
    // The cooking slot whose shown cooking item holds the hotpot of that key, or none.
    virtual std::shared_ptr<ICookingSlot> GetSlot(const Tessil::String& hotpot) = 0;
    // True when some cooking slot holds a hotpot.
    virtual bool HasAnyHotpotSlot() = 0;
};

}  // namespace VarnikScripts::GuiComponent
