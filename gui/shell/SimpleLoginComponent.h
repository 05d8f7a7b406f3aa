#pragma once
// The simple login panel of the boot scene: one button that starts the boot
// again, and the failure dialogs of the account and game logins (a running
// challenge is the count-down panel's, not a failure shown here).
#include <string>

#include "framework/core/base/String.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class SimpleLoginComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(SimpleLoginComponent, Tessil::LudraDez::DezBehaviour)
    SimpleLoginComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    static constexpr const char* FailedPrefix = "登录失败:\r\n";
    static constexpr const char* ButtonText = "确 定";
    // The game status code of a running challenge (VarnikStatusCode 27).
    static constexpr const char* ChallengedStatus = "ChallengingByAnotherPlayer";
    // The most bytes of a failure text the dialog takes; its widget wraps and
    // clips what is left.
    static constexpr std::size_t MaxMessageBytes = 1024;

    Platform::Handle<Platform::Button> LoginButton;

    void Start() override;
    // Shows the panel and empties the on-screen log line.
    void ShowPanel();

private:
    // Posts the failure dialog to the main-thread queue.
    void PostFailure(const std::string& message);
};

}  // namespace VarnikScripts::GuiComponent
