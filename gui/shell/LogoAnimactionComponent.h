#pragma once
// The first scene's logo: each element pops in from nothing after a short
// random delay, stays, and shrinks away; after 3 s of real time (whatever
// the time scale) the logo hides and the loading screen is told to start
// ("Bootstrap.Actions.StartLoading").
#include <memory>
#include <vector>

#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {

class LogoAnimactionComponent final : public Platform::Component {
    TESSIL_CLASS(LogoAnimactionComponent, Platform::Component)
    LogoAnimactionComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    static constexpr float LogoSeconds = 3.0f;

    // An element whose x scale is negative (a mirrored picture) stays mirrored.
    std::vector<std::shared_ptr<Platform::SceneObject>> LogoElements;

    void Start() override;
};

}  // namespace VarnikScripts::GuiComponent
