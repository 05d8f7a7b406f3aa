#include "gui/shell/Gui_SpanVerticleLayoutBehavior.h"

namespace VarnikScripts::GuiComponent {

void Gui_SpanVerticleLayoutBehavior::OnCopied(const Platform::CopyMap& map) {
    for (auto& span : Spans) span = map.Map(span);
}

void Gui_SpanVerticleLayoutBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    float y = static_cast<float>(YBegin);
    for (const auto& handle : Spans) {
        auto span = handle.Lock();
        if (!span) continue;
        span->BeginY = y;
        if (auto* owner = span->Owner()) owner->SetLocalPosition(Platform::Vector3(owner->LocalPosition().x, -y, 0));
        y += span->Height + static_cast<float>(Padding);
    }
}

}  // namespace VarnikScripts::GuiComponent
