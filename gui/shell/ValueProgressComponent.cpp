#include "gui/shell/ValueProgressComponent.h"

#include "gui/shell/LayoutFields.h"

#include <algorithm>
#include <cmath>

namespace VarnikScripts::GuiComponent {

LayoutKindDef ValueProgressComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = ValueProgressComponent;
    return LayoutKindOf<C>("ValueProgressComponent", {Ref<C>("icon", &C::Icon, {"IndexedImage"}),
                                                       Ref<C>("progress", &C::Progress, {"Image"}),
                                                       Ref<C>("progressFull", &C::ProgressFull, {}),
                                                       Ref<C>("text", &C::Text, {"DigiImageGroup"})});
}

void ValueProgressComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

namespace {

void Show(Platform::SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

void ValueProgressComponent::SetIcon(int32_t index) {
    auto icon = Icon.Lock();
    if (!icon) return;
    if (index < 1) {
        Show(icon->Owner(), false);
        return;
    }
    Show(icon->Owner(), true);
    icon->UpdateIndex(index);
}

void ValueProgressComponent::SetText(const Tessil::String& text) {
    if (auto t = Text.Lock()) t->UpdateText(text);
}

void ValueProgressComponent::SetTextColor(Platform::Color color) {
    if (auto t = Text.Lock()) t->UpdateColor(color);
}

void ValueProgressComponent::SetProgress(float progress) {
    // A NaN would pass a clamp unchanged; it counts as no progress.
    float amount = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    if (auto bar = Progress.Lock()) {
        Show(bar->Owner(), true);
        bar->SetFillAmount(amount);
    }
    Show(ProgressFull.Lock().get(), false);
}

void ValueProgressComponent::SetProgressFull() {
    if (auto bar = Progress.Lock()) Show(bar->Owner(), false);
    Show(ProgressFull.Lock().get(), true);
}

}  // namespace VarnikScripts::GuiComponent
