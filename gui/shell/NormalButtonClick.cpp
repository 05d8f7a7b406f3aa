/*
 * Start ties the button's press to the PlayClick action, and OnDestroy cuts that tie; _click holds
 * the subscription in between.
 */
#include "gui/shell/NormalButtonClick.h"

#include "gui/shell/LayoutKinds.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef NormalButtonClick::LayoutKind() {
    using C = NormalButtonClick;
    return LayoutKindOf<C>("NormalButtonClick", {});
}

void NormalButtonClick::Start() {
    auto button = GetComponent<Platform::Button>();
    if (!button) return;
    _click = button->OnClick.Subscribe([] { Varnik::Client::Rexes::PlayClick().Invoke(); });
}

void NormalButtonClick::OnDestroy() {
    // Empty when Start found no button, so there may be nothing to dispose.
    if (_click) _click->Dispose();
    _click.reset();
}

}  // namespace VarnikScripts::GuiComponent
