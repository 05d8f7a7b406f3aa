#pragma once
// Plays the click sound when the button of its object is pressed; an object
// without a button is left alone.
#include <memory>

#include "framework/core/types/Object.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {

class NormalButtonClick final : public Platform::Component {
    TESSIL_CLASS(NormalButtonClick, Platform::Component)
    NormalButtonClick() = default;
    // A copy subscribes on its own start.
    NormalButtonClick(const NormalButtonClick& other) : Platform::Component(other) {}
    // Its layout kind, declared next to it (no fields).
    static LayoutKindDef LayoutKind();

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Tessil::IDisposable> _click;
};

}  // namespace VarnikScripts::GuiComponent
