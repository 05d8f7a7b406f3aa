#pragma once
// A full-screen image that the script controllers fade in (to black, and it
// stays) and out (then it hides). Hidden until the first fade; found through
// the global mapper.
#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class BlackFadeScreen final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(BlackFadeScreen, Tessil::LudraDez::DezBehaviour)
    BlackFadeScreen() = default;
    // Its layout kind, declared next to it (no fields).
    static LayoutKindDef LayoutKind();

    void Awake() override;

    // Shows the screen and fades its alpha linearly from 0 to 1.
    void FadeIn(float duration);
    // Shows the screen, fades its alpha linearly from 1 to 0, then hides it.
    void FadeOut(float duration);

private:
    // The image with its tweens stopped and the colour white at `alpha`; null without one.
    Platform::Image* Restart(float alpha);
};

}  // namespace VarnikScripts::GuiComponent
