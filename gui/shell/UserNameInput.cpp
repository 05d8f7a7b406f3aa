#include "gui/shell/UserNameInput.h"

#include <exception>
#include <string>
#include <utility>

#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/Delegate.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "protocol/SessionMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::ClientModel::UserNameInputVo;

LayoutKindDef UserNameInput::LayoutKind() {
    using namespace LayoutFields;
    using C = UserNameInput;
    return LayoutKindOf<C>("UserNameInput", {Ref<C>("submitBtn", &C::SubmitBtn, {"Button"}),
                                              Ref<C>("userName", &C::UserName, {"InputField"})});
}

void UserNameInput::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

namespace {

std::shared_ptr<Tessil::ErrorResult> ClientFailure(const std::string& what) {
    return std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(what), String("UserNameInput"));
}

}  // namespace

void UserNameInput::Start() {
    std::weak_ptr<UserNameInput> weak = Self<UserNameInput>();
    ProvideHandlerWhileAlive<UserNameInputVo>(weak, [](UserNameInput& me, const std::shared_ptr<UserNameInputVo>&) { me.Open(); });
    if (auto name = UserName.Lock()) name->SetText(std::string());
    if (auto button = SubmitBtn.Lock()) {
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->Submit();
        });
    }
}

void UserNameInput::Open() {
    bool popped = false;
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        popped = window->PopUp(true, Varnik::Functions::Valigns::Middle);
    Rexes::AddUiLog().Invoke(Tessil::LogMessageType::Debug,
                             String(std::string("UserNameInput Popped = ") + (popped ? "True" : "False")));
}

void UserNameInput::Submit() {
    const auto field = UserName.Lock();
    const std::string name = field ? field->GetText() : std::string();
    if (name.empty()) {
        auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
        dialog->ForceClose = false;
        dialog->Message = String(EmptyNameMessage);
        Handle<Varnik::ClientModel::OkDialogVo>(dialog);
        return;
    }
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) {
        OnError(ClientFailure("The game client is not set up."));
        return;
    }
    auto request = std::make_shared<Varnik::Protocol::SetPlayerName>();
    request->Name = String(name);
    Varnik::Protocol::Updaters::ProtocolSender::FutureOf<Varnik::Protocol::SetPlayerNameResult> future;
    try {
        future = sender->SendSetPlayerName(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
    } catch (const std::exception& e) {
        OnError(ClientFailure(e.what()));
        return;
    }
    if (!future) return;
    const Platform::Handle<UserNameInput> weak(Self<UserNameInput>());
    future
        ->OnResult([weak](const std::shared_ptr<Varnik::Protocol::SetPlayerNameResult>& result) {
            if (auto me = weak.Lock()) me->OnResult(result);
        })
        .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
            if (auto me = weak.Lock()) me->OnError(error);
        });
}

void UserNameInput::OnResult(const std::shared_ptr<Varnik::Protocol::SetPlayerNameResult>& result) {
    // A reply that says the name was not taken is no accepted name: the
    // window stays open for another try.
    if (!result || !result->IsSuccessed) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("SetPlayerName was not accepted by the game server."));
        return;
    }
    Rexes::DoControllerEvent().Invoke(String(SetUsernameEvent));
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
}

void UserNameInput::OnError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    if (error) Handle<Tessil::ErrorResult>(error);
}

}  // namespace VarnikScripts::GuiComponent
