#pragma once
// An icon, a digit text and a progress bar that can show a "full" image in
// place of the bar (a reward island's progress on the level page).
#include <cstdint>

#include "framework/core/base/String.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class ValueProgressComponent final : public Platform::Component {
    TESSIL_CLASS(ValueProgressComponent, Platform::Component)
    ValueProgressComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    Platform::Handle<Tessil::LudraDez::IndexedImage> Icon;
    Platform::Handle<Platform::Image> Progress;
    Platform::Handle<Platform::SceneObject> ProgressFull;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> Text;

    // Below 1 hides the icon; otherwise shows it with the sprite of that index.
    void SetIcon(int32_t index);
    void SetText(const Tessil::String& text);
    void SetTextColor(Platform::Color color);
    // Shows the bar filled to the progress clamped into [0, 1]; hides the full image.
    void SetProgress(float progress);
    void SetProgressFull();
};

}  // namespace VarnikScripts::GuiComponent
