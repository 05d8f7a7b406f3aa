/*
 * Plays a pop-in and a shrink-out on each logo element, then hides its owner and starts loading.
 * Start launches independent chains: a pair of tweens per element, the first one's completion
 * starting the second, and one unscaled timer that ends the logo whether or not the tweens are
 * done.
 */
#include "gui/shell/LogoAnimactionComponent.h"

#include "gui/shell/LayoutFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::Ease;
using Platform::Vector3;

LayoutKindDef LogoAnimactionComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = LogoAnimactionComponent;
    return LayoutKindOf<C>("LogoAnimactionComponent", {ObjectRefs<C>("logoElements", &C::LogoElements)});
}

void LogoAnimactionComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void LogoAnimactionComponent::Start() {
    Platform::Engine& engine = GetEngine();
    for (const auto& element : LogoElements) {
        if (!element) continue;
        // Read before the scale is zeroed, which loses the sign. Only the sign is kept: an x scale
        // of -2 grows back to -1.
        const bool mirrored = element->LocalScale().x < 0;
        element->SetLocalScale(Vector3(0, 0, 0));
        const float delay = engine.Random().Range(0.1f, 0.5f);
        const Platform::Handle<Platform::SceneObject> handle(element);
        engine.Tweens()
            .Scale(*element, Vector3(mirrored ? -1.0f : 1.0f, 1, 1), 0.5f)
            ->SetDelay(delay)
            .SetEase(Ease::OutBack)
            .OnComplete([handle] {
                auto shown = handle.Lock();
                if (!shown) return;
                // At normal speed an element is gone 2.3 to 2.7 s after Start (0.1 to 0.5 delay,
                // 0.5 growth, 1.5 wait, 0.2 shrink), within LogoSeconds; longer times here could
                // be cut off by the timer.
                shown->GetEngine().Tweens().Scale(*shown, Vector3(0, 0, 0), 0.2f)->SetDelay(1.5f).SetEase(Ease::InQuad);
            });
    }
    engine.DelayedCall(
        LogoSeconds,
        [self = Platform::Handle<LogoAnimactionComponent>(Self<LogoAnimactionComponent>())] {
            auto me = self.Lock();
            if (!me || !me->Owner()) return;
            me->Owner()->SetActive(false);
            Varnik::Client::Rexes::StartLoading().Invoke();
        },
        Platform::TimeKind::Unscaled, Platform::Handle<Platform::EngineObject>(Self<Platform::EngineObject>()));
}

}  // namespace VarnikScripts::GuiComponent
