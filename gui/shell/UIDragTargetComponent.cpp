#include "gui/shell/UIDragTargetComponent.h"

#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef UIDragTargetComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = UIDragTargetComponent;
    return LayoutKindOf<C>("UIDragTargetComponent", {Float<C>("targetMaxY", &C::TargetMaxY),
                                                      Float<C>("targetMinY", &C::TargetMinY),
                                                      Float<C>("targetOffsetY", &C::TargetOffsetY),
                                                      Float<C>("targetX", &C::TargetX),
                                                      Float<C>("targetWidth", &C::TargetWidth),
                                                      Bool<C>("upOrDown", &C::UpOrDown),
                                                      Bool<C>("canLeftRight", &C::CanLeftRight),
                                                      Bool<C>("canUpDown", &C::CanUpDown)});
}

float UIDragTargetComponent::IsPageMaxY() const noexcept {
    if (TargetMaxY > TargetOffsetY) return TargetMaxY - TargetOffsetY;
    if (TargetMaxY < -TargetOffsetY) return TargetMaxY + TargetOffsetY;
    return 0;
}

}  // namespace VarnikScripts::GuiComponent
