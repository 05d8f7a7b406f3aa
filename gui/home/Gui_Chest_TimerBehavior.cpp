/*
 * Turns the chest's start time and the configured waiting hours into a countdown, a fill bar and a
 * ready look, and sends the opening request when the button is pressed. Start hooks up the button
 * and the cache's chest pushes; Update then recomputes the display in each frame once a record is
 * there. RestTime is the one source for both the drawing and the press. After a successful opening
 * the rewards go to the mapper, the chest is redrawn from the cache and PageUpdated is raised.
 */
#include "gui/home/Gui_Chest_TimerBehavior.h"

#include <algorithm>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezMapper.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/shell/LayoutFields.h"
#include "platform/engine/Tweens.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "helpers/DateTimeHelper.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/GameData.h"
#include "protocol/ChestMessages.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Tessil::TimeSpan;
using Tessil::Dez::Mapping::DezMapper;

namespace {

// Zero without a configuration, which UpdateDisplay draws as a full bar.
int32_t WaitHours() {
    const auto config = Varnik::Model::TazenGameConfig::Default();
    return config ? config->TimerChestHours : 0;
}


}  // namespace

LayoutKindDef Gui_Chest_TimerBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Chest_TimerBehavior;
    return LayoutKindOf<C>(
        "Gui_Chest_TimerBehavior",
        {Ref<C>("text", &C::Text, {"Text"}), Ref<C>("slider", &C::Slider, {"Image"}),
         Ref<C>("chestBtn", &C::ChestBtn, {"Button"}), Ref<C>("canOpenButton", &C::CanOpenButton, {}),
         Ref<C>("sliderObj", &C::SliderObj, {}), Ref<C>("glow", &C::Glow, {"Image"}),
         Ref<C>("textImage", &C::TextImage, {"Image"}), SpriteOf<C>("openSprite", &C::OpenSprite),
         SpriteOf<C>("chestSprite", &C::ChestSprite)});
}

void Gui_Chest_TimerBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_Chest_TimerBehavior::Start() {
    // The callbacks hold only this weak handle, so neither a subscription nor a late answer keeps
    // the chest alive.
    const Platform::Handle<Gui_Chest_TimerBehavior> weak(Self<Gui_Chest_TimerBehavior>());
    if (auto button = ChestBtn.Lock()) {
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.Lock()) me->OnChestButton();
        });
    }
    if (const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache()) {
        Tessil::Dez::DezEventHandle<std::shared_ptr<Varnik::Protocol::ChestStateNotify>>::Callback chest(
            [weak](const std::shared_ptr<Varnik::Protocol::ChestStateNotify>& n) {
                auto me = weak.Lock();
                if (!me || !n) return;
                Tessil::Logs::LogDebug(Tessil::LogMessage(
                    "DataCache_ChestUpdated: " +
                    Tessil::ClassOf<Varnik::Model::ChestTypes>().EnumName(static_cast<int64_t>(n->Type))));
                // The event carries chests of other types too; without this test their start time
                // would be drawn as this chest's.
                if (n->Type == Varnik::Model::ChestTypes::Timer) me->PerformDisplay(n->Chest);
            });
        cache->ChestUpdated.AddListener(chest);
        // Held weakly, so the subscription does not keep the cache alive and disposing it after
        // the cache is gone does nothing. The callback is captured as well, because RemoveListener
        // needs the one that was added.
        std::weak_ptr<Varnik::Client::ClientGameDataCache> weakCache = cache;
        Listeners += std::make_shared<Tessil::Dez::DisposableAction>([weakCache, chest] {
            if (auto c = weakCache.lock()) c->ChestUpdated.RemoveListener(chest);
        });
    }
    ViewBehaviourOf::Start();
}

TimeSpan Gui_Chest_TimerBehavior::RestTime() const {
    const auto& state = DisplayedData();
    const int32_t hours = WaitHours();
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto& clock = cache ? cache->ServerTime() : nullptr;
    // Without a record or a clock nothing can be measured, so the full wait is reported, and a
    // press is refused as long as the hours are above zero.
    if (!state || !clock) return TimeSpan::FromHours(hours);
    return clock->GetRestTimeSpan(state->StartTime, TimeSpan::FromHours(hours));
}

void Gui_Chest_TimerBehavior::Update() {
    if (IsStarted() && DisplayedData()) UpdateDisplay();
}

void Gui_Chest_TimerBehavior::UpdateDisplay() {
    const TimeSpan rest = RestTime();
    // Total hours: a wait of more than a day keeps its days.
    if (auto text = Text.Lock())
        text->Content = rest.Ticks() > 0 ? Varnik::Helpers::DateTimeHelper::GetRemainingString(rest) : "00:00:00";
    const int32_t hours = WaitHours();
    // No waiting time configured: always ready.
    const double waited = hours > 0 ? 1.0 - rest.TotalHours() / hours : 1.0;
    // With 4 hours configured and 1 hour left, waited is 1 - 1/4 = 0.75. A negative rest would
    // give more than 1, and a rest longer than the wait less than 0; the clamp keeps the bar in
    // range.
    _fill = static_cast<float>(std::clamp(waited, 0.0, 1.0));
    if (auto slider = Slider.Lock()) slider->SetFillAmount(_fill);
    // The exact comparison works because the clamp returns exactly 1.0 once the wait is over.
    ShowState(_fill == 1.0f);
}

void Gui_Chest_TimerBehavior::ShowState(bool ready) {
    if (auto open = CanOpenButton.Lock()) open->SetActive(ready);
    if (auto bar = SliderObj.Lock()) bar->SetActive(!ready);
    if (auto image = TextImage.Lock()) {
        const auto& sprite = ready ? OpenSprite : ChestSprite;
        // This runs every frame, so the sprite is assigned only when it differs.
        if (image->SpriteAsset != sprite) image->SpriteAsset = sprite;
    }
    auto glow = Glow.Lock();
    auto* object = glow ? glow->Owner() : nullptr;
    if (object) object->SetActive(ready);
    // _isGlow remembers the last state, so the spin starts only on the change to ready; without it
    // a new one would be started every frame.
    if (ready && !_isGlow) {
        _isGlow = true;
        if (object) HotpotViews::SpinForever(*object);
    } else if (!ready && _isGlow) {
        _isGlow = false;
        // Kill is given the same object the spin was started on.
        if (object) GetEngine().Tweens().Kill(object);
    }
}

void Gui_Chest_TimerBehavior::OnChestButton() {
    // The press measures the time again instead of relying on the last drawn state. While time is
    // left, the player gets a dialog and no request is sent.
    if (RestTime().Ticks() > 0) {
        auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
        dialog->Message = String(Varnik::Data::ClientText::OpenTimeChestError());
        DezMapper::Global()->Handle<Varnik::ClientModel::OkDialogVo>(dialog);
        return;
    }
    const Platform::Handle<Gui_Chest_TimerBehavior> weak(Self<Gui_Chest_TimerBehavior>());
    HotpotViews::SendOpenChest(Varnik::Model::ChestTypes::Timer,
                               [weak](const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result) {
                                   if (auto me = weak.Lock()) me->OnOpened(result);
                               });
}

void Gui_Chest_TimerBehavior::OnOpened(const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result) {
    // A failed opening leaves the chest as it was drawn, and PageUpdated is not raised.
    if (!result || !result->IsSuccess) return;
    auto chest = std::make_shared<Varnik::ClientModel::ChestGetVo>();
    chest->Reward = result->Rewards;
    chest->Quality = Varnik::Model::ChestQuality::Quality1;
    DezMapper::Global()->Handle<Varnik::ClientModel::ChestGetVo>(chest);
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    // The record comes from the cache, since the result is used here only for its rewards.
    PerformDisplay(data ? data->TimerChest : nullptr);
    PageUpdated.Invoke();
}

}  // namespace VarnikScripts::GuiComponent
