/*
 * Draws one challenge step in its given state and carries the press of its button through to the
 * opened chest. The step's look comes from SetState, while a press is decided afresh from the star
 * count in the client's data cache. A full count sends an open request; otherwise a detail record
 * is handed on with the button's position. A successful result goes out as a chest record whose
 * callback asks the challenge window to redraw and starts the reward flight. The callbacks hold
 * the box weakly, so it may be destroyed while a request or the chest display is still pending.
 */
#include "gui/home/ChallengeBoxComponent.h"

#include <algorithm>
#include <string>

#include "gui/home/CatSupport.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/HomeVos.h"
#include "protocol/ChestMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

namespace {

// The current step's stars, capped at what the step needs, and that need.
std::pair<int32_t, int32_t> Stars() {
    // The cap keeps the label from running past its goal: 7 stars with a need of 5 give {5, 5},
    // shown as "5/5" once SetState has drawn it as text, or hidden there because the step is full.
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!cache) return {0, 0};
    const int32_t max = cache->GetChallengeStarMax();
    const auto data = cache->Data();
    const int32_t value = data && data->ChallengeChest ? data->ChallengeChest->Value : 0;
    return {std::min(value, max), max};
}

// Compares the uncapped count with the current step's need. Missing cache, data or chest means not
// full, so no request is sent without known stars.
bool Full() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    if (!data || !data->ChallengeChest) return false;
    return data->ChallengeChest->Value >= cache->GetChallengeStarMax();
}

}  // namespace

void ChallengeBoxComponent::Start() {
    // The action goes through a weak pointer and the subscription is kept in Listeners, so a click
    // cannot reach a destroyed box.
    CatSupport::OnClick<ChallengeBoxComponent>(Listeners, ChallengeButton, Self<ChallengeBoxComponent>(),
                                               [](ChallengeBoxComponent& me) { me.OnButton(); });
}

LayoutKindDef ChallengeBoxComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = ChallengeBoxComponent;
    return LayoutKindOf<C>("ChallengeBoxComponent",
                           {Ref<C>("icon", &C::Icon, {"IndexedImage"}),
                            Ref<C>("challengeButton", &C::ChallengeButton, {"Button"}),
                            Ref<C>("progressBar", &C::ProgressBar, {"ProgressBarComponent"}),
                            Int<C>("boxIndex", &C::BoxIndex), Ref<C>("ok", &C::Ok, {"Image"})});
}

void ChallengeBoxComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void ChallengeBoxComponent::SetButtonImage(int32_t index) {
    auto button = ChallengeButton.Lock();
    auto image = button ? button->GetComponent<Tessil::LudraDez::IndexedImage>() : nullptr;
    if (image) image->UpdateIndex(index);
}

// Each state sets the icon, the button, the bar and the ok mark alike, because the same box passes
// from one state to another and must not keep leftovers of the last one. Each widget is optional
// and skipped when its handle is empty.
void ChallengeBoxComponent::SetState(BoxState state) {
    _state = state;
    auto icon = Icon.Lock();
    auto button = ChallengeButton.Lock();
    auto bar = ProgressBar.Lock();
    auto ok = [this](bool shown) {
        auto image = Ok.Lock();
        if (auto* object = image ? image->Owner() : nullptr) object->SetActive(shown);
    };
    switch (state) {
        case BoxState::UnOpened: {
            if (icon) icon->UpdateIndex(0);
            if (button) button->Interactable = false;
            const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
            // A waiting step asks for the need of its own BoxIndex, whereas the current step takes
            // the need the cache gives without an index.
            const int32_t star = cache ? cache->GetChallengeStarMax(BoxIndex) : 0;
            if (bar) {
                bar->SetText(Tessil::String("0/" + std::to_string(star)));
                bar->UpdateProgress(0, false);
            }
            SetButtonImage(0);
            ok(false);
            break;
        }
        case BoxState::Current: {
            if (icon) icon->UpdateIndex(0);
            if (button) button->Interactable = true;
            const auto [value, max] = Stars();
            // With 3 of 5 stars the rate is 0.6: the label reads "3/5" and the button keeps image
            // 0. With 5 of 5 it is 1: the label is cleared, the button takes image 1 and the ok
            // mark shows.
            const float rate = CatSupport::Rate(value, max);
            if (bar) {
                bar->SetText(Tessil::String(std::to_string(value) + "/" + std::to_string(max)));
                bar->UpdateProgress(rate, false);
            }
            if (rate >= 1.0f) {
                SetButtonImage(1);
                if (bar) bar->SetText(Tessil::String(""));
                ok(true);
            } else {
                SetButtonImage(0);
                ok(false);
            }
            break;
        }
        case BoxState::Opened:
            if (icon) icon->UpdateIndex(1);
            if (button) button->Interactable = false;
            if (bar) {
                bar->SetText(Tessil::String(""));
                bar->UpdateProgress(0, false);
            }
            SetButtonImage(0);
            ok(true);
            break;
    }
}

// The stars are read again at the press, so stars gathered since the last SetState count even if
// the box still shows the older number.
void ChallengeBoxComponent::OnButton() {
    if (Full()) {
        OpenChest();
        return;
    }
    auto detail = std::make_shared<Varnik::ClientModel::ChestDetailVo>();
    if (auto button = ChallengeButton.Lock())
        if (auto* object = button->Owner()) detail->Pos = object->Position();
    // The detail carries the button's position and the sideways offset as separate values; without
    // a button Pos keeps its default.
    detail->OffSetPos = Platform::Vector3(DetailOffsetX, 0, 0);
    detail->ChestType = Varnik::Model::ChestTypes::Challenge;
    Handle<Varnik::ClientModel::ChestDetailVo>(detail);
}

void ChallengeBoxComponent::OpenChest() {
    // Checked here too because OpenChest is public and can be called without going through
    // OnButton.
    if (!Full()) return;
    using Sender = Varnik::Protocol::Updaters::ProtocolSender;
    auto future = CatSupport::Send<Sender::FutureOf<Varnik::Protocol::OpenChestResult>>("OpenChest", [](Sender& s) {
        auto request = std::make_shared<Varnik::Protocol::OpenChest>();
        request->ChestType = Varnik::Model::ChestTypes::Challenge;
        request->ConsumeDiamond = false;
        return s.SendOpenChest(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
    });
    // No future means nothing was sent: either there is no sender, or sending threw and
    // CatSupport::Send has already shown the error.
    if (!future) return;
    const Platform::Handle<ChallengeBoxComponent> weak(Self<ChallengeBoxComponent>());
    future
        ->OnResult([weak](const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result) {
            if (auto me = weak.Lock(); me && me->IsAlive()) me->OnOpened(result);
        })
        .OnError(&CatSupport::ShowError);
}

void ChallengeBoxComponent::OnOpened(const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result) {
    // A missing or unsuccessful result leaves the box as it is, with its button still pressable
    // for another try.
    if (!result || !result->IsSuccess) return;
    auto chest = std::make_shared<Varnik::ClientModel::ChestGetVo>();
    chest->Reward = result->Rewards;
    // The quality is fixed here rather than taken from the result.
    chest->Quality = Varnik::Model::ChestQuality::Quality3;
    const Platform::Handle<ChallengeBoxComponent> weak(Self<ChallengeBoxComponent>());
    // A separate copy of the rewards pointer lets the callback keep the rewards alive without
    // holding the whole result.
    auto rewards = result->Rewards;
    chest->CallBack = Tessil::Box(Tessil::Delegate<void()>([weak, rewards] {
        Varnik::Client::Rexes::GuiCheckTweenToHotpot().Invoke();
        auto* mapper = Tessil::Dez::Mapping::DezMapper::Global().get();
        // Handing out this record makes ChallengeCatWindowComponent::Show set every box again from
        // the cached step count. It comes before the check on this box, so the window is refreshed
        // even if the box is gone; only the reward flight needs the box, as its starting object.
        if (mapper) mapper->Handle<Varnik::ClientModel::ChallengeCatVo>(Varnik::ClientModel::ChallengeCatVo::Empty());
        auto me = weak.Lock();
        if (!me || !me->IsAlive() || !mapper) return;
        if (auto fly = Tessil::Dez::Mapping::DezMapperShortcuts::Get<CurrencyFlyEffectComponent>(*mapper))
            fly->StartRewardFly(rewards, me->Owner(), 0);
    }));
    Handle<Varnik::ClientModel::ChestGetVo>(chest);
}

}  // namespace VarnikScripts::GuiComponent
