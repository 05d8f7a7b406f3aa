/*
 * Gives a copied layout its texts and inner references. OnCopied re-points the links, completes
 * the kinds and sets the links that need no waking; Awake sets the rest.
 */
#include "gui/shell/LayoutComponents.h"

#include "platform/engine/Widgets.h"
#include "texts/TextHelper.h"

namespace VarnikScripts::GuiComponent {

void LayoutText::Awake() {
    if (auto text = GetComponent<Platform::Text>()) text->Content = Varnik::TextHelper::GetText(Tessil::String(Key));
}

void LayoutLinks::Run(bool atWake) const {
    for (const auto& link : _links) {
        if (link.AtWake != atWake) continue;
        auto holder = link.Holder.Lock();
        auto target = link.Target.Lock();
        if (holder && target) link.Set(*holder, target);
    }
}

void LayoutLinks::SetNow() const { Run(false); }

void LayoutLinks::OnCopied(const Platform::CopyMap& map) {
    for (auto& link : _links) {
        link.Holder = map.Map(link.Holder);
        link.Target = map.Map(link.Target);
    }
    // Both calls are handed _links, so they follow the re-pointing above, which would otherwise
    // map entries they add a second time, and precede Run, which reads the list.
    if (_pending && !_pending->Items.empty() && Owner()) {
        LayoutBuild build(GetEngine(), _pending->Sprites, _pending->Clips);
        _pending->Kinds->AddPending(*Owner(), _pending->Items, build, _links);
    }
    if (_pending && !_pending->Late.empty() && Owner()) _pending->Kinds->ResolveLate(*Owner(), _pending->Late, map, _links);
    Run(false);
}

void LayoutLinks::Awake() { Run(true); }

}  // namespace VarnikScripts::GuiComponent
