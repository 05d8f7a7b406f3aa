/*
 * A record handed to the mapper reaches Handle, which drops a pending close, remembers the mode
 * and callback, fills in the picture and text, and pops the window up as the mode asks. The answer
 * comes from the next button through HandleOK or, in the two delayed modes, from a timer; both
 * close the window and then run the callback. _mode, _okCallBack and _tween carry the current
 * message between these steps.
 */
#include "gui/shell/PieceMessageWindowComponent.h"

#include <string>

#include "config/InfoManagers.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/GuideDialog.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Views::PopUpWindowComponent;

LayoutKindDef PieceMessageWindowComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = PieceMessageWindowComponent;
    return LayoutKindOf<C>("PieceMessageWindowComponent", {Ref<C>("piecePic", &C::PiecePic, {"Image"}),
                                                            Ref<C>("messageObj", &C::MessageObj, {"Text"}),
                                                            Ref<C>("nextButton", &C::NextButton, {"Button"})});
}

void PieceMessageWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

namespace {

// The piece's picture; none for an empty key or one that names no piece.
std::shared_ptr<Platform::Sprite> PieceSprite(const Tessil::String& key) {
    if (key.IsNullOrEmpty()) return nullptr;
    auto info = Varnik::Infos::PieceInfoManager::Global().GetInfo(key, false);
    // The cast gives null for a picture that is not a Sprite, so the caller hides the image then
    // too.
    return info ? std::dynamic_pointer_cast<Platform::Sprite>(info->GetPieceSprite()) : nullptr;
}

}  // namespace

void PieceMessageWindowComponent::Start() {
    DezBehaviour::Start();
    std::weak_ptr<PieceMessageWindowComponent> weak = Self<PieceMessageWindowComponent>();
    ProvideHandlerWhileAlive<Record>(weak, &PieceMessageWindowComponent::Handle);
    if (auto button = NextButton.Lock())
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->HandleOK();
        });
}

void PieceMessageWindowComponent::OnDestroy() {
    KillDelayedClose();
    DezBehaviour::OnDestroy();
}

void PieceMessageWindowComponent::KillDelayedClose() {
    if (_tween) _tween->Kill();
    _tween = nullptr;
}

void PieceMessageWindowComponent::CloseWindow() {
    if (auto window = GetComponent<PopUpWindowComponent>()) window->Close(false);
}

void PieceMessageWindowComponent::Handle(const std::shared_ptr<Record>& message) {
    if (!message) return;
    // Must come before the new message is shown: a timer left from an earlier delayed tip would
    // close this one too soon and run its callback.
    KillDelayedClose();
    _mode = message->Mode;
    _okCallBack = message->CallBack;
    if (auto pic = PiecePic.Lock()) {
        auto sprite = PieceSprite(message->PieceKey);
        pic->SpriteAsset = sprite;
        // Switched both ways, so the image hidden by a message without a picture comes back with
        // the next one that has a picture.
        if (pic->Owner()) pic->Owner()->SetActive(sprite != nullptr);
    }
    if (auto text = MessageObj.Lock()) text->Content = message->Message.IsNull() ? std::string() : message->Message.str();
    auto button = NextButton.Lock();
    // Turned on for each message because the modes without a button turn it off below, and the
    // same window is used again.
    if (button && button->Owner()) button->Owner()->SetActive(true);
    auto window = GetComponent<PopUpWindowComponent>();
    if (!window) return;
    switch (_mode) {
        case Modes::FullScreenClose:
        case Modes::ConfirmButton: window->PopUp(true, message->Align); return;
        case Modes::Tips: window->PopUpTips(message->Align, false); return;
        case Modes::TipsNoClose:
            if (button && button->Owner()) button->Owner()->SetActive(false);
            window->PopUpTips(message->Align, false);
            return;
        case Modes::TipsDelayClose:
        case Modes::TipsDelayCloseFast: {
            // Shown and closed as the guide dialog's self-closing tips; a
            // window that never showed would never answer its script.
            if (button && button->Owner()) button->Owner()->SetActive(false);
            window->PopUpTips(message->Align, false);
            const float delay =
                _mode == Modes::TipsDelayClose ? GuideDialog::DelayCloseSeconds : GuideDialog::DelayCloseFastSeconds;
            std::weak_ptr<PieceMessageWindowComponent> weak = Self<PieceMessageWindowComponent>();
            // Unscaled time lets the tip close even while game time is slowed or stopped.
            _tween = GetEngine().Tweens().DelayedCall(
                delay,
                [weak] {
                    auto me = weak.lock();
                    if (!me || !me->IsAlive()) return;
                    // The timer has fired, so DelayedClosePending must already be false when the
                    // callback runs.
                    me->_tween = nullptr;
                    me->CloseWindow();
                    // Moved out and cleared before the call: the callback may bring in the next
                    // message, and clearing afterwards would wipe the callback that message has
                    // just stored.
                    auto callback = std::move(me->_okCallBack);
                    me->_okCallBack = nullptr;
                    RunCallback(callback);
                },
                Platform::TimeKind::Unscaled);
            return;
        }
        default: return;
    }
}

void PieceMessageWindowComponent::HandleOK() {
    // HandleOK is public, so hiding the button would not by itself keep this mode from being
    // answered.
    if (_mode == Modes::TipsNoClose) return;
    // The hold belongs to an answer given here; a Tips answer and the timer's own close do not ask
    // for it.
    if (_mode != Modes::Tips) Rexes::TutorialHoldOn().Invoke(GuideDialog::BoardHoldSeconds);
    KillDelayedClose();
    CloseWindow();
    // Same order as in the timer, for the same reason; a second press finds the callback already
    // cleared.
    auto callback = std::move(_okCallBack);
    _okCallBack = nullptr;
    RunCallback(callback);
}

}  // namespace VarnikScripts::GuiComponent
