/*
 * Walks the spans in list order with a running y that grows downwards, writing each top to the
 * span and its negative to the scene object.
 */
#include "gui/shell/Gui_SpanVerticleLayoutBehavior.h"

#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef Gui_SpanVerticleLayoutBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_SpanVerticleLayoutBehavior;
    return LayoutKindOf<C>("Gui_SpanVerticleLayoutBehavior", {Refs<C>("spans", &C::Spans, {"Gui_SpanBehavior"}),
                                                               Int<C>("yBegin", &C::YBegin),
                                                               Int<C>("padding", &C::Padding)});
}

void Gui_SpanVerticleLayoutBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_SpanVerticleLayoutBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    float y = static_cast<float>(YBegin);
    for (const auto& handle : Spans) {
        auto span = handle.Lock();
        // A span that is gone adds neither height nor padding, so it leaves no gap.
        if (!span) continue;
        span->BeginY = y;
        if (auto* owner = span->Owner()) owner->SetLocalPosition(Platform::Vector3(owner->LocalPosition().x, -y, 0));
        // With YBegin 10, Padding 5 and heights 100 and 50, the tops are 10 and 115.
        y += span->Height + static_cast<float>(Padding);
    }
}

}  // namespace VarnikScripts::GuiComponent
