/*
 * Draws a chest widget from its displayed state and carries a tap through to the server's reply.
 * UpdateDisplay turns Value and Limit into one rate, which decides the text, bar, open button and
 * glow. OnChestButton sends the request, and OnOpened redraws from CachedState before it announces
 * the rewards. Callbacks hold a handle that they lock first, so a reply for a widget that is gone
 * does nothing.
 */
#include "gui/home/ChestProgressBehavior.h"

#include <algorithm>
#include <cmath>

#include "framework/reactive/DezMapper.h"
#include "gui/home/HotpotViewHelpers.h"
#include "platform/engine/Tweens.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "protocol/ChestMessages.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;

void ChestProgressBehavior::Start() {
    const Platform::Handle<ChestProgressBehavior> weak(Self<ChestProgressBehavior>());
    if (auto button = ChestBtn.Lock()) {
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.Lock()) me->OnChestButton();
        });
    }
    ViewBehaviourOf::Start();
}

int32_t ChestProgressBehavior::Value() const {
    const auto& state = DisplayedData();
    return state ? state->Value : 0;
}

void ChestProgressBehavior::UpdateDisplay() {
    const int32_t value = Value();
    const int32_t limit = Limit();
    if (auto text = Text.Lock()) text->Content = std::to_string(value) + "/" + std::to_string(limit);
    // No amount to reach: the chest is full, and covers no multiple.
    const double rate = limit > 0 ? static_cast<double>(value) / limit : 1.0;
    // Rounded down, so only whole chests count: 59/30 gives 1 and shows no multiple, 60/30 gives 2
    // and shows "x2".
    const double whole = std::floor(rate);
    if (auto times = Times.Lock()) times->Content = limit > 0 && whole >= 2 ? "x" + std::to_string(static_cast<int64_t>(whole)) : "";
    const float fill = static_cast<float>(std::clamp(rate, 0.0, 1.0));
    if (auto slider = Slider.Lock()) slider->SetFillAmount(fill);
    // The exact comparison works because the clamp returns exactly 1 for a rate of 1 or more:
    // 30/30 and 45/30 are both full.
    _full = fill == 1.0f;
    if (auto open = CanOpenButton.Lock()) open->SetActive(_full);
    if (auto bar = SliderObj.Lock()) bar->SetActive(!_full);
    ShowFullness(_full);
    if (_full) {
        StartSpin();
    } else {
        StopSpin();
    }
}

void ChestProgressBehavior::StartSpin() {
    auto glow = Glow.Lock();
    if (!glow || !glow->Owner()) return;
    auto& object = *glow->Owner();
    object.SetActive(true);
    HotpotViews::SpinForever(object);
}

void ChestProgressBehavior::StopSpin() {
    auto glow = Glow.Lock();
    if (!glow || !glow->Owner()) return;
    // Ends the tweens on the glow before hiding it, so the spin does not run on unseen.
    GetEngine().Tweens().Kill(glow->Owner());
    glow->Owner()->SetActive(false);
}

// CanOpen decides here, not _full, so a kind of chest can refuse a tap even while it is drawn
// full.
void ChestProgressBehavior::OnChestButton() {
    if (!CanOpen()) {
        auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
        dialog->Message = String(Varnik::Data::ClientText::GetText(ErrorTextKey()));
        DezMapper::Global()->Handle<Varnik::ClientModel::OkDialogVo>(dialog);
        return;
    }
    const Platform::Handle<ChestProgressBehavior> weak(Self<ChestProgressBehavior>());
    HotpotViews::SendOpenChest(ChestType(), [weak](const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result) {
        if (auto me = weak.Lock()) me->OnOpened(result);
    });
}

// A missing or failed result leaves the widget as it was and raises nothing. After a success the
// new state is drawn first, so PageUpdated listeners meet a widget that is already current.
void ChestProgressBehavior::OnOpened(const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result) {
    if (!result || !result->IsSuccess) return;
    PerformDisplay(CachedState());
    auto chest = std::make_shared<Varnik::ClientModel::ChestGetVo>();
    chest->Reward = result->Rewards;
    chest->Quality = RewardQuality();
    DezMapper::Global()->Handle<Varnik::ClientModel::ChestGetVo>(chest);
    PageUpdated.Invoke();
}

}  // namespace VarnikScripts::GuiComponent
