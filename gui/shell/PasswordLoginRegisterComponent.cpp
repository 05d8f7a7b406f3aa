/*
 * Start wires the two buttons, the user-name action and the login dialog record, then hides the
 * panel. A record that arrives shows the panel through Initialize and fills in its name; a null
 * record hides it. Either button ends in Submit, which hides the panel, reads both input fields
 * and invokes the matching account action. The typed text lives in the input fields alone, and the
 * callbacks hold the component weakly.
 */
#include "gui/shell/PasswordLoginRegisterComponent.h"

#include <memory>
#include <string>

#include "framework/reactive/Delegate.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/DialogVos.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::ClientModel::LoginDialogVo;

LayoutKindDef PasswordLoginRegisterComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = PasswordLoginRegisterComponent;
    return LayoutKindOf<C>("PasswordLoginRegisterComponent",
                           {Ref<C>("loginBtn", &C::LoginBtn, {"Button"}), Ref<C>("registBtn", &C::RegistBtn, {"Button"}),
                            Ref<C>("nameText", &C::NameText, {"InputField"}),
                            Ref<C>("passwordText", &C::PasswordText, {"InputField"}),
                            Ref<C>("statusText", &C::StatusText, {"Text"})});
}

void PasswordLoginRegisterComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void PasswordLoginRegisterComponent::Start() {
    std::weak_ptr<PasswordLoginRegisterComponent> weak = Self<PasswordLoginRegisterComponent>();
    // One handler serves both buttons; the flag captured here picks the status text and the action
    // in Submit. A handle that resolves to nothing leaves its button unwired.
    auto follow = [&](const Platform::Handle<Platform::Button>& handle, bool registering) {
        if (auto button = handle.Lock()) {
            Listeners += button->OnClick.Subscribe([weak, registering] {
                if (auto me = weak.lock(); me && me->IsAlive()) me->Submit(registering);
            });
        }
    };
    follow(LoginBtn, false);
    follow(RegistBtn, true);
    Listeners += Rexes::SetLoginUserName().AddActionListener(Tessil::Delegate<void(String)>([weak](String name) {
        if (auto me = weak.lock(); me && me->IsAlive()) me->SetUserName(name);
    }));
    const auto& dialog = Rexes::LoginDialog();
    Listeners += dialog.Tree()->AddDataListener<std::shared_ptr<LoginDialogVo>>(
        dialog.Path(), Tessil::Delegate<void(std::shared_ptr<LoginDialogVo>)>([weak](std::shared_ptr<LoginDialogVo> vo) {
            auto me = weak.lock();
            if (!me || !me->IsAlive()) return;
            if (!vo) {
                me->Hide();
                return;
            }
            // The record's status line is not shown: the panel writes its own.
            me->Initialize();
            me->SetUserName(vo->NameText);
        }));
    Hide();
}

void PasswordLoginRegisterComponent::Initialize() {
    if (auto* owner = Owner()) owner->SetActive(true);
    if (auto password = PasswordText.Lock()) {
        // Set again at each showing, so a field whose type was changed elsewhere goes back to
        // being a password field.
        password->Type = Platform::ContentType::Password;
        if (auto* field = password->Owner()) field->SetActive(true);
    }
}

// Leaves the password field's text as it is, unlike SetupRegister, which empties both fields.
void PasswordLoginRegisterComponent::SetupPasswordLogin() {
    Initialize();
    SetUserName(Varnik::Client::AppPrefs::UserId());
}

void PasswordLoginRegisterComponent::SetupRegister() {
    Initialize();
    if (auto name = NameText.Lock()) name->SetText(std::string());
    if (auto password = PasswordText.Lock()) password->SetText(std::string());
}

// A null name empties the field.
void PasswordLoginRegisterComponent::SetUserName(const String& userName) {
    if (auto name = NameText.Lock()) name->SetText(userName.IsNull() ? std::string() : userName.str());
}

void PasswordLoginRegisterComponent::Submit(bool registering) {
    // The fields are read after this, so hiding the panel must not clear them.
    Hide();
    if (auto status = StatusText.Lock()) status->Content = registering ? RegisterStatus : LoginStatus;
    // As typed: the account module decides what a name or password may be.
    // They go to the account action only, never to a log.
    const auto name = NameText.Lock();
    const auto password = PasswordText.Lock();
    // A missing input field counts as empty text, and the action is invoked all the same.
    const String userName(name ? name->GetText() : std::string());
    const String secret(password ? password->GetText() : std::string());
    if (registering) Rexes::AccountRegister().Invoke(userName, secret);
    else Rexes::AccountPasswordLogin().Invoke(userName, secret);
    // Runs after either action without looking at its outcome.
    Rexes::BootstrapLoginAvailable().SetValueQueued(false);
}

void PasswordLoginRegisterComponent::Hide() {
    if (auto* owner = Owner()) owner->SetActive(false);
}

}  // namespace VarnikScripts::GuiComponent
