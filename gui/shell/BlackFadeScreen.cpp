/*
 * Fades the image on its own object linearly between transparent and opaque. The object sleeps
 * from Awake until a fade starts, and again after a fade out has finished; after a fade in it
 * stays active. Both fades begin in Restart.
 */
#include "gui/shell/BlackFadeScreen.h"

#include "gui/shell/LayoutKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef BlackFadeScreen::LayoutKind() {
    using C = BlackFadeScreen;
    return LayoutKindOf<C>("BlackFadeScreen", {});
}

void BlackFadeScreen::Awake() {
    DezBehaviour::Awake();
    if (Owner()) Owner()->SetActive(false);
    if (auto image = GetComponent<Platform::Image>()) image->SetEnabled(true);
}

Platform::Image* BlackFadeScreen::Restart(float alpha) {
    if (Owner()) Owner()->SetActive(true);
    auto image = GetComponent<Platform::Image>();
    if (!image) return nullptr;
    // Stops a running fade first; otherwise two tweens would drive the same alpha.
    GetEngine().Tweens().Kill(image.get());
    image->GraphicColor = Platform::Color(1, 1, 1, alpha);
    return image.get();
}

void BlackFadeScreen::FadeIn(float duration) {
    if (auto* image = Restart(0.0f))
        Platform::WidgetTweens::FadeTo(GetEngine().Tweens(), *image, 1.0f, duration)->SetEase(Platform::Ease::Linear);
}

void BlackFadeScreen::FadeOut(float duration) {
    auto* image = Restart(1.0f);
    if (!image) return;
    // The callback runs later, so it holds a handle and checks that the object still exists.
    Platform::Handle<Platform::SceneObject> owner(OwnerShared());
    Platform::WidgetTweens::FadeTo(GetEngine().Tweens(), *image, 0.0f, duration)
        ->SetEase(Platform::Ease::Linear)
        .OnComplete([owner] {
            if (auto obj = owner.Lock()) obj->SetActive(false);
        });
}

}  // namespace VarnikScripts::GuiComponent
