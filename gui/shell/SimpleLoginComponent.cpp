/*
 * Hides the login panel at start and brings it back on request or after a failed login. A failure
 * event cuts its text to length and queues a dialog through PostFailure; pressing that dialog's
 * button calls ShowPanel, and the panel's own button hides it and starts the boot again. Listeners
 * and queued steps hold the panel weakly and do nothing once it is gone.
 */
#include "gui/shell/SimpleLoginComponent.h"

#include <memory>

#include "framework/core/environment/LogMessage.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/reactive/Delegate.h"
#include "game/board/StatusCodeHelper.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/registry/ModelEnums.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;

LayoutKindDef SimpleLoginComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = SimpleLoginComponent;
    return LayoutKindOf<C>("SimpleLoginComponent", {Ref<C>("loginButton", &C::LoginButton, {"Button"})});
}

void SimpleLoginComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

namespace {

// At most `limit` bytes, never ending inside a character.
std::string Bounded(const String& text, std::size_t limit) {
    if (text.IsNull()) return std::string();
    std::string s = text.str();
    if (s.size() <= limit) return s;
    // `s[end]` is the first byte to be dropped; if it continues a UTF-8 character, the cut backs
    // up to that character's first byte. With limit 1024 and a three-byte character at 1023 to
    // 1025, `end` goes from 1024 to 1023 and the whole character is left out.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s.resize(end);
    return s;
}

}  // namespace

void SimpleLoginComponent::Start() {
    std::weak_ptr<SimpleLoginComponent> weak = Self<SimpleLoginComponent>();
    if (auto button = LoginButton.Lock()) {
        Listeners += button->OnClick.Subscribe([weak] {
            auto me = weak.lock();
            if (!me || !me->IsAlive()) return;
            // Hidden before the boot is started, so that a boot asking for the panel straight away
            // is not undone by a later hide.
            if (auto* owner = me->Owner()) owner->SetActive(false);
            Rexes::StartBoot().Invoke();
        });
    }
    Listeners += Rexes::ShowSimpleLoginDialog().AddActionListener(Tessil::Delegate<void()>([weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) me->ShowPanel();
    }));
    Listeners += Rexes::OnLoginAccountFailed().AddActionListener(
        Tessil::Delegate<void(Varnik::Model::AccountStatusCode, String)>(
            [weak](Varnik::Model::AccountStatusCode, String message) {
                if (auto me = weak.lock(); me && me->IsAlive()) me->PostFailure(Bounded(message, MaxMessageBytes));
            }));
    Listeners += Rexes::OnLoginGameFailed().AddActionListener(Tessil::Delegate<void(String)>([weak](String code) {
        // A running challenge is no failure: the count-down panel takes it.
        if (code == String(ChallengedStatus)) return;
        // A null code is looked up as empty text, and the byte limit applies to the text found,
        // not to the code.
        if (auto me = weak.lock(); me && me->IsAlive())
            me->PostFailure(Bounded(String(Varnik::Helpers::StatusCodeHelper::GetText(code.IsNull() ? std::string() : code.str())),
                                    MaxMessageBytes));
    }));
    if (auto* owner = Owner()) owner->SetActive(false);
}

void SimpleLoginComponent::ShowPanel() {
    if (auto* owner = Owner()) owner->SetActive(true);
    Rexes::AddUiLog().Invoke(Tessil::LogMessageType::Info, String(""));
}

void SimpleLoginComponent::PostFailure(const std::string& message) {
    std::weak_ptr<SimpleLoginComponent> weak = Self<SimpleLoginComponent>();
    // The dialog's text widget shows its content as plain text: a tag the
    // server wrote is shown, never read as markup.
    Tessil::QueuedAction::Do([weak, message] {
        // Checked at this point because the panel can go between the posting and the queue's run.
        auto me = weak.lock();
        if (!me || !me->IsAlive()) return;
        auto dialog = std::make_shared<Varnik::ClientModel::CommonDialogVo>();
        dialog->ButtonText = String(ButtonText);
        // The prefix comes on top of MaxMessageBytes, which bounds the message alone.
        dialog->ContentText = String(std::string(FailedPrefix) + message);
        dialog->OnClick = Tessil::Box(Tessil::Delegate<void()>([weak] {
            if (auto panel = weak.lock(); panel && panel->IsAlive()) panel->ShowPanel();
        }));
        me->Handle<Varnik::ClientModel::CommonDialogVo>(dialog);
    });
}

}  // namespace VarnikScripts::GuiComponent
