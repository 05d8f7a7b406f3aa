/*
 * Shows or hides a dialog with a blinking icon as the weak-signal flag changes. Start's listener
 * calls Show or Hide, and `_visible` keeps a repeated value from restarting the blink. A widget
 * handle that no longer locks is skipped while the state still advances.
 */
#include "gui/shell/SignalWeakComponent.h"

#include <memory>

#include "framework/reactive/Delegate.h"
#include "gui/shell/LayoutFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WidgetTweens.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;

LayoutKindDef SignalWeakComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = SignalWeakComponent;
    return LayoutKindOf<C>("SignalWeakComponent", {Ref<C>("dialog", &C::Dialog, {}),
                                                    Ref<C>("signalImg", &C::SignalImg, {"Image"}),
                                                    Ref<C>("loadText", &C::LoadText, {"Text"})});
}

void SignalWeakComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void SignalWeakComponent::Start() {
    std::weak_ptr<SignalWeakComponent> weak = Self<SignalWeakComponent>();
    const auto& weakSignal = Rexes::IsGameSignalWeak();
    // Changes only: the value when the scene starts is not pushed here.
    Listeners += weakSignal.Tree()->AddDataListener<bool>(weakSignal.Path(), Tessil::Delegate<void(bool)>([weak](bool on) {
        auto me = weak.lock();
        if (!me || !me->IsAlive()) return;
        if (on) me->Show();
        else me->Hide();
    }));
}

void SignalWeakComponent::Show() {
    if (_visible) return;
    _visible = true;
    if (auto dialog = Dialog.Lock()) dialog->SetActive(true);
    if (auto image = SignalImg.Lock()) {
        auto& tweens = GetEngine().Tweens();
        // A tween left on the image would fight the new one over its colour, so it goes first; the
        // reset to full alpha then gives each blink the same starting point.
        tweens.Kill(image.get());
        image->GraphicColor = Platform::Color(1, 1, 1, 1);
        // Loops without end: alpha goes from 1 to 0.5 in 0.3 seconds and back in the next 0.3.
        Platform::WidgetTweens::ColorTo(tweens, *image, Platform::Color(1, 1, 1, 0.5f), BlinkSeconds)
            ->SetLoops(-1, Platform::LoopType::Yoyo);
    }
    if (auto text = LoadText.Lock()) text->Content = WeakText;
}

void SignalWeakComponent::Hide() {
    if (!_visible) return;
    _visible = false;
    if (auto dialog = Dialog.Lock()) dialog->SetActive(false);
    // The endless loop would otherwise keep running on the hidden image.
    if (auto image = SignalImg.Lock()) GetEngine().Tweens().Kill(image.get());
}

}  // namespace VarnikScripts::GuiComponent
