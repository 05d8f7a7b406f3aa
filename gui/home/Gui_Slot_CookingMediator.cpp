/*
 * Turns taps on one cooking slot into requests, dialogs and page scrolling. On set-up it hangs its
 * handlers on the slot's buttons and two actions, and on disposal it takes them off again. Both
 * ways of collecting meet in Collect, which sends the request and, on a good reply, gives the
 * mapper a chest record whose callback later scrolls the page and flies the rewards. The diamond
 * way first goes through DiamondOpen, which works out a price and asks; a yes returns through the
 * slot's PressOpenHotpotAction. Replies and dialog answers reach the slot through a liveness
 * check, since it may be gone by then.
 */
#include "gui/home/Gui_Slot_CookingMediator.h"

#include <exception>
#include <memory>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/Delegate.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "helpers/CardHelper.h"
#include "helpers/StringHelper.h"
#include "model/battle/HotpotInfo.h"
#include "protocol/HotpotMessages.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
namespace P = Varnik::Protocol;
namespace M = Varnik::Model;
using Sender = P::Updaters::ProtocolSender;

namespace {

// A missing record or definition counts as Normal rarity, so the caller gets a quality in every
// case.
M::ChestQuality QualityOf(const Gui_Slot_CookingBehavior& slot) {
    const auto& record = slot.DisplayedData();
    const auto definition = record ? record->GetHotpotObject() : nullptr;
    return Varnik::Helpers::CardHelper::GetRareChestQuality(definition ? definition->Rare : M::RareValue::Normal);
}

// T is the static type of the pointer passed in and picks the handler, so pass the concrete record
// type, not a base. Without a global mapper the record is dropped silently.
template <class T>
void HandToMapper(const std::shared_ptr<T>& record) {
    if (auto mapper = DezMapper::Global()) mapper->Handle<T>(record);
}

}  // namespace

void Gui_Slot_CookingMediator::OnInitialize() {
    auto slot = Target();
    if (!slot) return;
    // The first redraw shows it.
    HotpotViews::Show(slot->ChestBtn, false);
    // Both actions capture a plain this, so they may not outlive the mediator; OnDispose empties
    // them.
    slot->DiamondOpenAction = [this] { DiamondOpen(); };
    slot->PressOpenHotpotAction = [this] { OnHandleHotpotByDiamond(); };
    if (auto b = slot->ChestBtn.Lock()) Listeners += b->OnClick.Subscribe([this] { OnChestButton(); });
    if (auto b = slot->AddBtn.Lock()) Listeners += b->OnClick.Subscribe([this] { OnAddButton(); });
}

// A slot that is already gone is skipped, but the listeners are dropped either way, because their
// handlers capture this too.
void Gui_Slot_CookingMediator::OnDispose() {
    if (auto slot = Target()) {
        slot->DiamondOpenAction = nullptr;
        slot->PressOpenHotpotAction = nullptr;
        if (auto item = slot->HotpotItem()) item->DiamondOpen = nullptr;
    }
    if (Listeners) Listeners->Dispose();
}

void Gui_Slot_CookingMediator::OnChestButton() {
    auto slot = Target();
    if (!slot) return;
    if (slot->CanOpenHotpot()) {
        const auto& cache = VarnikClientGlobal::DataCache();
        // Tutorial events only on this road.
        if (cache && cache->HasTutorialLevel()) {
            HotpotViews::ControllerEvent(Varnik::Functions::GuiTypes::ChestHotpot);
            HotpotViews::ControllerEvent(Varnik::Functions::GuiTypes::HotpotReady);
        }
        Collect(false);
        return;
    }
    // With a hotpot in the slot and its menu closed, the first tap opens the menu and goes on to
    // the scroll below; a second tap closes it and returns without scrolling. In other states, or
    // without an item, just the scroll happens.
    if (slot->HotpotState() == M::HotpotSlotStates::HasHotpot) {
        if (auto item = slot->HotpotItem()) {
            if (item->IsMenuShowing()) {
                item->SetMenuShow(false);
                return;
            }
            item->SetMenuShow(true);
        }
    }
    Rexes::GuiTweenToHotpot().Invoke();
}

void Gui_Slot_CookingMediator::OnHandleHotpotByDiamond() { Collect(true); }

void Gui_Slot_CookingMediator::Collect(bool consumeDiamond) {
    auto slot = Target();
    if (!slot) return;
    // Read before sending, because the slot may show another record, or none, when the reply
    // arrives.
    const auto quality = QualityOf(*slot);
    auto request = std::make_shared<P::GetCookingReward>();
    request->Index = slot->Index;
    request->ConsumeDiamond = consumeDiamond;
    auto future = HotpotViews::Send("GetCookingReward", [&](Sender& s) {
        return s.SendGetCookingReward(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                      HotpotViews::RequestChannel);
    });
    if (!future) return;
    // The check yields the slot, or null once it is gone, so the reply handlers don't keep it
    // alive.
    auto alive = HotpotViews::WhileAlive(slot);
    future
        ->OnResult([alive, quality](const std::shared_ptr<P::GetCookingRewardResult>& result) {
            auto me = alive();
            if (!me || !result) return;
            // Rewards and image handle are copied out for the callback, which may run after the
            // slot is gone. The handle then locks to null and the flight is started with a null
            // source.
            const auto rewards = result->Rewards;
            const Platform::Handle<Platform::Image> source = me->Backgroud;
            auto chest = std::make_shared<Varnik::ClientModel::ChestGetVo>();
            chest->Reward = rewards;
            chest->Quality = quality;
            chest->CallBack = Tessil::Box(Tessil::Delegate<void()>([rewards, source] {
                Rexes::GuiCheckTweenToHotpot().Invoke();
                auto fly = DezMapper::GlobalGet<CurrencyFlyEffectComponent>();
                auto from = source.Lock();
                if (fly && rewards) fly->StartRewardFly(rewards, from ? from->Owner() : nullptr, 0);
            }));
            HandToMapper(chest);
            me->UpdateDisplay();
        })
        .OnError([alive](const std::shared_ptr<Tessil::ErrorResult>& error) {
            if (alive()) HotpotViews::ReportError(error);
        });
}

// The price serves the question and the balance check alone: the request that may follow carries
// Index and ConsumeDiamond, but no amount.
void Gui_Slot_CookingMediator::DiamondOpen() {
    auto slot = Target();
    if (!slot || !slot->DisplayedData()) return;
    int32_t cost = 0;
    try {
        cost = slot->DisplayedData()->ConvertDiamondFromRestTime(HotpotViews::ServerNow());
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("The early collect's price: ") + e.what()));
        return;  // no shop configuration: no price to ask
    }
    auto economy = Get<Varnik::App::IEconomyService>();
    // A missing economy service ends in the refusal as well, so no question is asked that couldn't
    // be checked against the balance.
    if (economy && economy->CanUseDiamond(cost)) {
        auto ask = std::make_shared<Varnik::ClientModel::YesNoDialogVo>();
        ask->Message = Tessil::String(Varnik::Data::ClientText::GetAskOpenCookingByDiamondFormat(
            Varnik::Helpers::StringHelper::StringDiamond(std::to_string(cost))));
        auto alive = HotpotViews::WhileAlive(slot);
        // The yes goes through the slot's action and not through this, as the dialog can outlast
        // the mediator. After OnDispose the action is empty and a late yes does nothing.
        ask->OnYes = Tessil::Box(Tessil::Delegate<void()>([alive] {
            auto me = alive();
            if (me && me->PressOpenHotpotAction) me->PressOpenHotpotAction();
        }));
        HandToMapper(ask);
        return;
    }
    auto refusal = std::make_shared<Varnik::ClientModel::OkDialogVo>();
    refusal->Message = Tessil::String(Varnik::Data::ClientText::NotEnoughDiamond());
    HandToMapper(refusal);
}

void Gui_Slot_CookingMediator::OnAddButton() {
    auto slot = Target();
    if (!slot) return;
    // The purchase gets a yes-or-no liveness test instead of the slot itself.
    auto alive = HotpotViews::WhileAlive(slot);
    HotpotViews::BuySlot<HotpotViews::CookingSlotKind>(slot->Index, Get<Varnik::App::IEconomyService>(),
                                                         [alive] { return alive() != nullptr; });
}

}  // namespace VarnikScripts::GuiComponent
