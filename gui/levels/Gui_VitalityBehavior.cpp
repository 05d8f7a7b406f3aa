/*
 * Feeds a recovery bar and its vitality text from two reactive actions: a progress tick moves the
 * bar and rewrites the text, while a vitality change rewrites the text alone, with the numbers
 * read from the client's data cache at that moment.
 */
#include "gui/levels/Gui_VitalityBehavior.h"

#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/reactive/Disposables.h"
#include "gui/shell/LayoutFields.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;

using namespace LayoutFields;

LayoutKindDef Gui_VitalityBehavior::LayoutKind() {
    using C = Gui_VitalityBehavior;
    return LayoutKindOf<C>("Gui_VitalityBehavior", {Ref<C>("progress", &C::Progress, {"ProgressBarComponent"})});
}

void Gui_VitalityBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_VitalityBehavior::Start() {
    // A mediator that is a Tessil::Object is destroyed when Listeners is disposed; the lambda's
    // shared pointer keeps it alive until then.
    for (const auto& mediator : GetMediators<Gui_VitalityBehavior>(Self<Gui_VitalityBehavior>())) {
        auto object = std::dynamic_pointer_cast<Tessil::Object>(mediator);
        if (object) Listeners += std::make_shared<Tessil::Dez::DisposableAction>([object] { object->Destroy(); });
    }
    if (auto bar = Progress.Lock()) bar->DisableLightOnFull = true;
    // A strong pointer captured in the widget's own Listeners would keep the widget alive through
    // itself, hence the weak handle.
    const Platform::Handle<Gui_VitalityBehavior> weak(Self<Gui_VitalityBehavior>());
    Listeners += Rexes::UpdateVitalityRecoverProgress().AddActionListener([weak](float progress) {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->UpdateProgress(progress);
    });
    Listeners += Rexes::UpdateVitality().AddActionListener([weak] {
        if (auto me = weak.Lock(); me && me->IsAlive()) me->UpdateVitality();
    });
    ViewBehaviour::Start();
}

void Gui_VitalityBehavior::UpdateProgress(float progress) {
    if (auto bar = Progress.Lock()) bar->UpdateProgress(progress, false);
    UpdateVitality();
}

void Gui_VitalityBehavior::UpdateVitality() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto& data = cache ? cache->Data() : nullptr;
    // Without a cache the text is "0/0"; a vitality of 7 with a maximum of 20 gives "7/20".
    const int32_t vitality = data ? data->Vitality : 0;
    const int32_t max = cache ? cache->GetMaxVitality() : 0;
    if (auto bar = Progress.Lock()) bar->SetText(Tessil::String(std::to_string(vitality) + "/" + std::to_string(max)));
}

}  // namespace VarnikScripts::GuiComponent
