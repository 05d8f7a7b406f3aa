/*
 * Shows and hides a blocking panel as a boolean in the reactive tree changes, and animates its
 * text. Awake subscribes to the value and routes each change to Show or Hide, which switch the
 * dialog and start or kill the picture's endless tween. Update runs apart from them on its own
 * timer and dot counter, which neither of them resets.
 */
#include "gui/shell/LoadingLockComponent.h"

#include "gui/shell/LayoutFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;

LayoutKindDef LoadingLockComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = LoadingLockComponent;
    return LayoutKindOf<C>("LoadingLockComponent", {Ref<C>("dialog", &C::Dialog, {}), Ref<C>("rollImg", &C::RollImg, {}),
                                                     Ref<C>("loadText", &C::LoadText, {"Text"})});
}

void LoadingLockComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void LoadingLockComponent::Awake() {
    DezBehaviour::Awake();
    Platform::Handle<LoadingLockComponent> self(Self<LoadingLockComponent>());
    const auto& lock = Rexes::LoadingScreenLock();
    // The handle is locked at each call, so a change that arrives after the component is gone does
    // nothing.
    Listeners += lock.Tree()->AddDataListener<bool>(lock.Path(), Tessil::Delegate<void(bool)>([self](bool locked) {
        auto me = self.Lock();
        if (!me) return;
        if (locked) me->Show();
        else me->Hide();
    }));
}

void LoadingLockComponent::Show() {
    if (auto dialog = Dialog.Lock()) dialog->SetActive(true);
    auto roll = RollImg.Lock();
    if (!roll) return;
    // The rest position is taken once: Hide can kill the bounce halfway, and reading it again then
    // would make the picture drift from show to show.
    if (!_markPos) {
        _pos = roll->LocalPosition();
        _markPos = true;
    }
    roll->SetActive(true);
    // A second show restarts the bounce instead of adding one.
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(roll.get());
    roll->SetLocalPosition(_pos);
    tweens.LocalMoveY(*roll, BounceHeight, BounceSeconds)
        ->SetRelative()
        .SetEase(Platform::Ease::OutCirc)
        .SetLoops(-1, Platform::LoopType::Yoyo);
}

void LoadingLockComponent::Hide() {
    if (auto dialog = Dialog.Lock()) dialog->SetActive(false);
    if (auto roll = RollImg.Lock()) {
        GetEngine().Tweens().Kill(roll.get());
        roll->SetActive(false);
    }
}

void LoadingLockComponent::Update() {
    auto text = LoadText.Lock();
    if (!text) return;
    if (_waitTime > 1.0f) {
        _waitTime = 0;
        if (_count < 4) {
            text->Content += ".";
        } else {
            _count = 0;
            text->Content = LoadingText;
        }
        // Counts the reset too, so later rounds go on from 1 and add three dots, while the first
        // starts at 0 and adds four.
        ++_count;
    }
    _waitTime += GetEngine().DeltaTime();
}

}  // namespace VarnikScripts::GuiComponent
