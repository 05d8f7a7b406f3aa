#pragma once
// Stacks a scrolling page's content blocks one under another, from YBegin
// down, with Padding between them.
#include <cstdint>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class Gui_SpanVerticleLayoutBehavior final : public Tessil::LudraDez::ViewBehaviour {
    TESSIL_CLASS(Gui_SpanVerticleLayoutBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    Gui_SpanVerticleLayoutBehavior() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // In stacking order; empty entries are skipped.
    std::vector<Platform::Handle<Gui_SpanBehavior>> Spans;
    int32_t YBegin = 0;
    int32_t Padding = 0;
    // Kept for the page's owner; the layout neither sets nor reads it.
    int32_t HeightResult = 0;

    void OnCopied(const Platform::CopyMap& map) override;
    // Each span's top at the running y (its local y is the negative), then
    // the running y moves down by its height and the padding.
    void UpdateDisplay() override;
};

}  // namespace VarnikScripts::GuiComponent
