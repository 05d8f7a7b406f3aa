#pragma once
// A content block of a scrolling page: its size is set by the scene or by
// the block's owner, its top by the span layout that stacks it.
#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class Gui_SpanBehavior final : public Tessil::LudraDez::ViewBehaviour {
    TESSIL_CLASS(Gui_SpanBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    Gui_SpanBehavior() = default;
    // Its layout fields, copied with it.
    static LayoutKindDef LayoutKind();

    float Width = 0;
    float Height = 0;
    // Distance of the block's top below the layout's origin.
    float BeginY = 0;

    void UpdateDisplay() override {}
};

}  // namespace VarnikScripts::GuiComponent
