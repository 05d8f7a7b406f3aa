#pragma once
// The hotpot item view a hotpot slot or a cooking slot shows: its slot index,
// the selection mark, the protect and diamond-open buttons and the select
// toggle that opens its menu. The home page implements it.
#include <cstdint>
#include <memory>

#include "gui/shell/ShellNamespace.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class IHotpotItem {
public:
    virtual ~IHotpotItem() = default;
    // The index of the slot the item is shown in.
    virtual int32_t Index() const = 0;
    // Sets the select toggle: on opens the item's menu, off closes it.
    virtual void SetMenuShow(bool show) = 0;
    // The selection mark (hidden until the item is selected); none when the view has none.
    virtual std::shared_ptr<Platform::SceneObject> Selected() = 0;
    virtual std::shared_ptr<Platform::Button> ProtectBtn() = 0;
    // Opens the hotpot at once paying diamonds; its own confirmation applies.
    virtual std::shared_ptr<Platform::Button> DiamondOpenBtn() = 0;
    virtual std::shared_ptr<Platform::Toggle> SelectBtn() = 0;
};

}  // namespace VarnikScripts::GuiComponent
