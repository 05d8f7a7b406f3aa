/*
 * Wires the dialog's two buttons once in Start and, each time SetupDialog is called, replaces the
 * stored pair of callbacks and asks the window component on the same object to open.
 */
#include "gui/shell/ReconnectDialog.h"

#include <memory>
#include <utility>

#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;

LayoutKindDef ReconnectDialog::LayoutKind() {
    using namespace LayoutFields;
    using C = ReconnectDialog;
    return LayoutKindOf<C>("ReconnectDialog", {Ref<C>("retryBtn", &C::RetryBtn, {"Button"}),
                                                Ref<C>("reloginBtn", &C::ReloginBtn, {"Button"})});
}

void ReconnectDialog::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void ReconnectDialog::Start() {
    // The retry button has no action of its own.
    if (auto retry = RetryBtn.Lock()) Listeners += retry->OnClick.Subscribe([] {});
    // The handler captures nothing, so it does not depend on the dialog's lifetime.
    if (auto relogin = ReloginBtn.Lock()) Listeners += relogin->OnClick.Subscribe([] { Rexes::ForceReboot().Invoke(); });
}

void ReconnectDialog::SetupDialog(std::function<void()> yesCallBack, std::function<void()> noCallBack) {
    _yesCallback = std::move(yesCallBack);
    _noCallback = std::move(noCallBack);
    // Without a window component the callbacks are still stored, so HasCallbacks can be true while
    // nothing opens.
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
}

}  // namespace VarnikScripts::GuiComponent
