#pragma once
// The home page's hotpot toggle group: every hotpot item's select toggle
// joins it, so at most one hotpot menu is open. The home page offers it to
// the global mapper; without one the toggles stand alone.
#include <memory>

#include "gui/home/HomeNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class IHotpotToggleGroup {
public:
    virtual ~IHotpotToggleGroup() = default;
    virtual std::shared_ptr<Platform::ToggleGroup> HotpotToggleGroup() = 0;
};

}  // namespace VarnikScripts::GuiComponent
