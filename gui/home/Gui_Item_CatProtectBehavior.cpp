/*
 * Counts down the protection's cool-down and opens its window on a tap. A state push from the
 * cache leads to UpdateDisplay, which clears _canProtect and so lets Update call Tick again; Tick
 * sets the flag once the cool-down is over, and the ticking stops. The flag is thus both the
 * answer of CanProtect and the switch of the countdown.
 */
#include "gui/home/Gui_Item_CatProtectBehavior.h"

#include <string>

#include "gui/home/CatSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/HomeVos.h"
#include "helpers/DateTimeHelper.h"
#include "model/definitions/PlayerConfig.h"
#include "protocol/VitalityMessages.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

void Gui_Item_CatProtectBehavior::Start() {
    CatSupport::OnClick<Gui_Item_CatProtectBehavior>(Listeners, ProtectBtn, Self<Gui_Item_CatProtectBehavior>(),
                                                     [](Gui_Item_CatProtectBehavior& me) {
                                                         me.Handle<Varnik::ClientModel::ProtectCatVo>(
                                                             Varnik::ClientModel::ProtectCatVo::Empty());
                                                     });
    const Platform::Handle<Gui_Item_CatProtectBehavior> weak(Self<Gui_Item_CatProtectBehavior>());
    CatSupport::Follow(Listeners, &Varnik::Model::GameDataCache::ProtectionCatStateUpdated,
                       [weak](const std::shared_ptr<Varnik::Protocol::ProtectionCatStateNotify>&) {
                           auto me = weak.Lock();
                           // The message is ignored apart from its arrival; the state shown is
                           // read from the cache.
                           const auto data = CatSupport::Data();
                           if (me && data) me->PerformDisplay(data->ProtectionCat);
                       });
    ViewBehaviourOf::Start();
}

LayoutKindDef Gui_Item_CatProtectBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_CatProtectBehavior;
    return LayoutKindOf<C>("Gui_Item_CatProtectBehavior", {Ref<C>("msg", &C::Msg, {"Text"}),
                                                           Ref<C>("protectBtn", &C::ProtectBtn, {"Button"})});
}

void Gui_Item_CatProtectBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_Item_CatProtectBehavior::UpdateDisplay() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto& state = DisplayedData();
    // While the protection is not available the old text stays until the next tick writes the
    // remaining time.
    if (cache && state && cache->IsProtectionCatAvailable())
        if (auto text = Msg.Lock()) text->Content = std::to_string(state->ProtectionLevel);
    // Cleared on every draw, even without a record. If it stayed set after a new cool-down began,
    // Update would return early and the countdown would not run.
    _canProtect = false;
}

void Gui_Item_CatProtectBehavior::Update() {
    if (!IsStarted() || !DisplayedData() || _canProtect) return;
    if (_wait >= 1.0f) {
        _wait = 0;
        Tick();
    }
    _wait += GetEngine().DeltaTime();
}

void Gui_Item_CatProtectBehavior::Tick() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    // A clock can come only from a cache, so the null check on the clock below covers the cache
    // for the rest of the method.
    const auto& clock = cache ? cache->ServerTime() : nullptr;
    const auto& state = DisplayedData();
    auto text = Msg.Lock();
    if (!clock || !state || !text) return;
    const Tessil::TimeSpan rest = clock->GetRestTimeSpan(state->CoolDownFinishTime);
    // Exactly zero ticks left already counts as finished.
    if (rest.Ticks() > 0) {
        text->Content = Varnik::Helpers::DateTimeHelper::GetRemainingString(rest);
        return;
    }
    // Set only after the clock, record and text were found, so a tick that lacks one of them is
    // tried again a second later.
    _canProtect = true;
    const auto level = cache->GetCharacterLevelConfig();
    // Without a level config the text is formatted with 0 hours.
    text->Content = Varnik::Data::ClientText::GetType_HourFormat(level ? level->ProtectionCatHours : 0);
}

}  // namespace VarnikScripts::GuiComponent
