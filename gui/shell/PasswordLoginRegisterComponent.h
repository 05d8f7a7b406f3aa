#pragma once
// The password login and registration panel: shown while
// "Gui.Panel.LoginDialog" holds a record. Its buttons hand the typed name and
// password to the account module's two actions and nowhere else.
#include "framework/core/base/String.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class PasswordLoginRegisterComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(PasswordLoginRegisterComponent, Tessil::LudraDez::DezBehaviour)
    PasswordLoginRegisterComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    static constexpr const char* LoginStatus = "登录请求中请稍后";
    static constexpr const char* RegisterStatus = "注册请求中请稍后";

    Platform::Handle<Platform::Button> LoginBtn;
    Platform::Handle<Platform::Button> RegistBtn;
    Platform::Handle<Platform::InputField> NameText;
    Platform::Handle<Platform::InputField> PasswordText;
    Platform::Handle<Platform::Text> StatusText;

    void Start() override;

    // Shows the panel and its password field (always a password field).
    void Initialize();
    // Initialize, then the saved user id in the name field.
    void SetupPasswordLogin();
    // Initialize, then both fields empty.
    void SetupRegister();
    void SetUserName(const Tessil::String& userName);

private:
    void Submit(bool registering);
    void Hide();
};

}  // namespace VarnikScripts::GuiComponent
