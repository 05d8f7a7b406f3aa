/*
 * Wires a daily task row to its press, sends the claim and shows the claimed look once the reply
 * arrives. Start subscribes only if the row's index has a task slot; OnPressed checks Rate and
 * IsClaim, then sends BoxIndex. The reply goes through OnClaimed to ShowClaimed, which zeroes Rate
 * and so closes the row to further presses.
 */
#include "gui/home/DayWorkBoxComponent.h"

#include <string>
#include <vector>

#include "gui/home/CatSupport.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/LayoutFields.h"
#include "protocol/DailyTaskMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

namespace {

// Scales the alpha already there instead of setting a fixed one: 1.0 becomes 0.5, and another call
// would make it 0.25.
void HalveAlpha(const Platform::Handle<Tessil::LudraDez::IndexedImage>& indexed) {
    auto component = indexed.Lock();
    auto image = component ? component->GetComponent<Platform::Image>() : nullptr;
    if (image) image->GraphicColor.a *= 0.5f;
}

}  // namespace

void DayWorkBoxComponent::Start() {
    const auto data = CatSupport::Data();
    // The sign is tested before the cast, because a negative index cast to size_t would become a
    // huge number. A row without a slot stays unwired and ignores presses.
    if (!data || BoxIndex < 0 || static_cast<std::size_t>(BoxIndex) >= data->DailyTaskSlots.size()) return;
    auto bg = Bg.Lock();
    auto button = bg ? bg->GetComponent<Platform::Button>() : nullptr;
    if (!button) return;
    CatSupport::OnClick<DayWorkBoxComponent>(Listeners, Platform::Handle<Platform::Button>(button),
                                             Self<DayWorkBoxComponent>(),
                                             [](DayWorkBoxComponent& me) { me.OnPressed(); });
}

LayoutKindDef DayWorkBoxComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = DayWorkBoxComponent;
    const std::vector<std::string> indexed = {"IndexedImage"};
    return LayoutKindOf<C>("DayWorkBoxComponent",
                           {Ref<C>("workDigi", &C::WorkDigi, {"ProgressBarComponent"}),
                            Ref<C>("name", &C::Name, {"Text"}),
                            Ref<C>("rewardValue", &C::RewardValue, {"DigiImageGroup"}), Ref<C>("bg", &C::Bg, indexed),
                            Ref<C>("icon", &C::Icon, indexed), Ref<C>("shadow", &C::Shadow, {"Image"})});
}

void DayWorkBoxComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void DayWorkBoxComponent::OnPressed() {
    if (Rate < 1.0f || IsClaim) return;
    using Sender = Varnik::Protocol::Updaters::ProtocolSender;
    // Copied to a local, so the request builder does not depend on the row itself.
    const int32_t index = BoxIndex;
    auto future = CatSupport::Send<Sender::FutureOf<Varnik::Protocol::ClaimDailyTaskRewardResult>>(
        "ClaimDailyTaskReward", [index](Sender& s) {
            auto request = std::make_shared<Varnik::Protocol::ClaimDailyTaskReward>();
            request->Index = index;
            return s.SendClaimDailyTaskReward(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                              RequestChannel);
        });
    if (!future) return;
    const Platform::Handle<DayWorkBoxComponent> weak(Self<DayWorkBoxComponent>());
    future
        ->OnResult([weak](const std::shared_ptr<Varnik::Protocol::ClaimDailyTaskRewardResult>& result) {
            // A row can still be held in memory after its end, so IsAlive is asked as well as the
            // lock.
            if (auto me = weak.Lock(); me && me->IsAlive()) me->OnClaimed(result);
        })
        .OnError(&CatSupport::ShowError);
}

void DayWorkBoxComponent::ShowClaimed() {
    // OnPressed rejects a Rate below 1, so this blocks another claim although IsClaim is not
    // touched here.
    Rate = 0;
    if (auto bar = WorkDigi.Lock()) {
        bar->UpdateProgress(0, false);
        if (auto percent = bar->PercentTxt.Lock())
            if (auto* object = percent->Owner()) object->SetActive(false);
        if (auto percent = bar->PercentDigi.Lock())
            if (auto* object = percent->Owner()) object->SetActive(false);
    }
    HalveAlpha(Bg);
    HalveAlpha(Icon);
}

void DayWorkBoxComponent::OnClaimed(const std::shared_ptr<Varnik::Protocol::ClaimDailyTaskRewardResult>& result) {
    // The row's own object is handed over as well as the rewards; without a result, the reward
    // list passed is null.
    if (auto fly = Get<CurrencyFlyEffectComponent>()) fly->StartRewardFly(result ? result->Rewards : nullptr, Owner(), 0);
    ShowClaimed();
    Varnik::Client::Rexes::PlaySound().Invoke(Tessil::String("UI_ItemRewardSmall"));
}

}  // namespace VarnikScripts::GuiComponent
