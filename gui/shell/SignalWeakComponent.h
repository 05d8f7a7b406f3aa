#pragma once
// The weak-signal indicator: follows "GameConnection.IsGameSignalWeak"
// (changes only), blinking its icon while shown.
#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class SignalWeakComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(SignalWeakComponent, Tessil::LudraDez::DezBehaviour)
    SignalWeakComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    static constexpr const char* WeakText = "信号弱";
    static constexpr float BlinkSeconds = 0.3f;

    Platform::Handle<Platform::SceneObject> Dialog;
    Platform::Handle<Platform::Image> SignalImg;
    Platform::Handle<Platform::Text> LoadText;

    void Start() override;
    // Each acts only on a change of state.
    void Show();
    void Hide();
    bool Visible() const noexcept { return _visible; }

private:
    bool _visible = false;
};

}  // namespace VarnikScripts::GuiComponent
