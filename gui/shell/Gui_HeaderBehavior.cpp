/*
 * Draws gold and diamonds into the header's widgets and turns a click on the settings button into
 * a request to the global mapper. LayoutKind ties layout names to the handle fields, which the
 * other methods lock before use. Start collects the mediators that OnDestroy later destroys.
 * UpdateDisplay redraws from the displayed record and hands vitality on through an action.
 */
#include "gui/shell/Gui_HeaderBehavior.h"

#include <string>

#include "client/VarnikClientGlobal.h"
#include "client/ClientGameDataCache.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/DialogVos.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;

LayoutKindDef Gui_HeaderBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_HeaderBehavior;
    return LayoutKindOf<C>("Gui_HeaderBehavior", {Ref<C>("vitalityBtn", &C::VitalityBtn, {"Button"}),
                                                   Ref<C>("goldBtn", &C::GoldBtn, {"Button"}),
                                                   Ref<C>("diamondBtn", &C::DiamondBtn, {"Button"}),
                                                   Ref<C>("settingBtn", &C::SettingBtn, {"Button"}),
                                                   Ref<C>("vitalityBar", &C::VitalityBar, {"ProgressBarComponent"}),
                                                   Ref<C>("goldBar", &C::GoldBar, {"ProgressBarComponent"}),
                                                   Ref<C>("characterLevel", &C::CharacterLevel, {"Text"}),
                                                   Ref<C>("diamondText", &C::DiamondText, {"DigiImageGroup"}),
                                                   Ref<C>("ringText", &C::RingText, {"Text"})});
}

void Gui_HeaderBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_HeaderBehavior::Start() {
    auto me = Self<Gui_HeaderBehavior>();
    for (const auto& mediator : GetMediators<Gui_HeaderBehavior>(me))
        if (mediator) _mediators.push_back(mediator);
    // A handle with no live button locks to null; the header then starts without the settings
    // click.
    if (auto button = SettingBtn.Lock()) {
        Listeners += button->OnClick.Subscribe(
            [] { Tessil::Dez::Mapping::DezMapper::Global()->Handle(Varnik::ClientModel::SettingVo::Empty()); });
    }
    ViewBehaviourOf::Start();
}

void Gui_HeaderBehavior::OnDestroy() {
    // The cast picks out the mediators that are Tessil objects and can be destroyed; the others
    // are just released by the clear. This comes before the base teardown, so the mediators go
    // while the view is still intact.
    for (const auto& mediator : _mediators)
        if (auto disposable = std::dynamic_pointer_cast<Tessil::Object>(mediator)) disposable->Destroy();
    _mediators.clear();
    ViewBehaviourOf::OnDestroy();
}

void Gui_HeaderBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    UpdateGold();
    UpdateDiamond();
    // Invoked even when the gold or diamond step returned early for want of a record or a widget.
    Rexes::UpdateVitality().Invoke();
}

void Gui_HeaderBehavior::UpdateGold() {
    const auto& data = DisplayedData();
    auto bar = GoldBar.Lock();
    if (!data || !bar) return;
    const auto& cache = VarnikClientGlobal::DataCache();
    // A missing cache gives 0 too, so the bar is then drawn full. With 250 gold of 1000 the fill
    // is 0.25; gold above the maximum gives a fill above 1, which is passed on as it is.
    const double max = cache ? static_cast<double>(cache->GetMaxGold()) : 0.0;
    // A maximum of 0 counts as full.
    const double fill = max > 0 ? static_cast<double>(data->Gold) / max : 1.0;
    bar->UpdateProgress(static_cast<float>(fill), false);
    bar->SetText(Tessil::String(std::to_string(data->Gold)));
}

void Gui_HeaderBehavior::UpdateDiamond() {
    const auto& data = DisplayedData();
    auto digits = DiamondText.Lock();
    // Without a record the digits keep what they last showed.
    if (!data || !digits) return;
    digits->UpdateText(Tessil::String(std::to_string(data->Diamond)));
}

}  // namespace VarnikScripts::GuiComponent
