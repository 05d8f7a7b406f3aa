#pragma once
// The reconnect dialog: its relogin button reboots the client; its retry
// button does nothing, and the callbacks SetupDialog keeps are run by no
// button (kept for the scenes that may bind them).
#include <functional>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class ReconnectDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ReconnectDialog, Tessil::LudraDez::DezBehaviour)
    ReconnectDialog() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    Platform::Handle<Platform::Button> RetryBtn;
    Platform::Handle<Platform::Button> ReloginBtn;

    void Start() override;
    // Keeps both callbacks and pops the dialog up (layer cleared, middle).
    void SetupDialog(std::function<void()> yesCallBack, std::function<void()> noCallBack);
    bool HasCallbacks() const noexcept { return static_cast<bool>(_yesCallback) || static_cast<bool>(_noCallback); }

private:
    std::function<void()> _yesCallback;
    std::function<void()> _noCallback;
};

}  // namespace VarnikScripts::GuiComponent
