#pragma once
// The loading lock: a blocking panel with a bouncing picture, shown while
// "Gui.LoadingScreenLock" is true. Its text gains a dot once a second; the
// first round reaches four dots, and every later one starts again at
// "玩命加载中" and goes to three.
#include <cstdint>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class LoadingLockComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(LoadingLockComponent, Tessil::LudraDez::DezBehaviour)
    LoadingLockComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    static constexpr const char* LoadingText = "玩命加载中";
    static constexpr float BounceHeight = 13.0f;
    static constexpr float BounceSeconds = 0.4f;

    Platform::Handle<Platform::SceneObject> Dialog, RollImg;
    Platform::Handle<Platform::Text> LoadText;

    void Awake() override;
    void Update() override;

    void Show();
    void Hide();

private:
    float _waitTime = 0;
    int32_t _count = 0;
    Platform::Vector3 _pos;
    bool _markPos = false;
};

}  // namespace VarnikScripts::GuiComponent
