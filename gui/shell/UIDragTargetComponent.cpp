#include "gui/shell/UIDragTargetComponent.h"

namespace VarnikScripts::GuiComponent {

float UIDragTargetComponent::IsPageMaxY() const noexcept {
    if (TargetMaxY > TargetOffsetY) return TargetMaxY - TargetOffsetY;
    if (TargetMaxY < -TargetOffsetY) return TargetMaxY + TargetOffsetY;
    return 0;
}

}  // namespace VarnikScripts::GuiComponent
