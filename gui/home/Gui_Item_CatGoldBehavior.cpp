/*
 * Shows the gold waiting in the cat and collects it on a tap. UpdateDisplay settles visibility and
 * draws at once, Update refreshes the amount as time passes, and Collect sends the request whose
 * answer ends in OnReceived. The amount is not stored here: it is worked out from the cache and
 * the server's time whenever it is needed.
 */
#include "gui/home/Gui_Item_CatGoldBehavior.h"

#include <algorithm>
#include <string>

#include "gui/home/CatSupport.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/DialogVos.h"
#include "protocol/VitalityMessages.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Model::GameSystemEnum;

void Gui_Item_CatGoldBehavior::Start() {
    CatSupport::OnClick<Gui_Item_CatGoldBehavior>(Listeners, ChestBtn, Self<Gui_Item_CatGoldBehavior>(),
                                                  [](Gui_Item_CatGoldBehavior& me) { me.Collect(); });
    ViewBehaviourOf::Start();
}

LayoutKindDef Gui_Item_CatGoldBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_CatGoldBehavior;
    return LayoutKindOf<C>("Gui_Item_CatGoldBehavior", {Ref<C>("msg", &C::Msg, {"Text"}),
                                                        Ref<C>("chestBtn", &C::ChestBtn, {"Button"}),
                                                        Ref<C>("goldText", &C::GoldText, {"DigiImageGroup"})});
}

void Gui_Item_CatGoldBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_Item_CatGoldBehavior::WriteGold(int32_t gold, int32_t max) {
    // Negative gold is written as zero, so -3 with a store of 200 reads "0/200".
    if (auto text = GoldText.Lock())
        text->UpdateText(Tessil::String(std::to_string(std::max(gold, 0)) + "/" + std::to_string(max)));
}

void Gui_Item_CatGoldBehavior::UpdateDisplay() {
    const auto& data = DisplayedData();
    auto* owner = Owner();
    if (!data || !owner) return;
    const auto& open = data->OpenedGameSystem;
    // A system missing from the opened list hides the whole object; a later draw that finds it
    // there switches the object on again.
    if (std::find(open.begin(), open.end(), GameSystemEnum::GoldCat) == open.end()) {
        owner->SetActive(false);
        return;
    }
    owner->SetActive(true);
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto now = CatSupport::ServerNow();
    // Without a cache or a server time the cat is visible but keeps its former text and button
    // state.
    if (!cache || !now) return;
    const int32_t gold = cache->GetGoldCatReceive(*now);
    WriteGold(gold, cache->GetMaxGoldCat());
    if (auto button = ChestBtn.Lock()) button->Interactable = gold > 0;
}

void Gui_Item_CatGoldBehavior::Update() {
    if (!IsStarted() || !DisplayedData()) return;
    // The wait starts at 1, so the first update after the start with a record refreshes at once.
    // Time is added after the check: with frames of 0.5 s the wait runs 1, 0.5, 1, and every
    // second frame refreshes.
    if (_wait >= 1.0f) {
        _wait = 0;
        const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
        const auto now = CatSupport::ServerNow();
        if (cache && now) {
            const int32_t gold = cache->GetGoldCatReceive(*now);
            // Nothing gathered yet leaves the text as it is.
            if (gold >= 1) WriteGold(gold, cache->GetMaxGoldCat());
            // The button is set even when the text was left alone, so it is disabled while there
            // is less than 1 gold to take.
            if (auto button = ChestBtn.Lock()) button->Interactable = gold >= 1;
        }
    }
    _wait += GetEngine().DeltaTime();
}

void Gui_Item_CatGoldBehavior::Collect() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!cache || !cache->Data()) return;
    // A full store ends the tap here, before any request is sent, so the gathered gold stays in
    // the cat.
    if (cache->IsGoldFull()) {
        auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
        dialog->Message = Tessil::String(Varnik::Data::ClientText::GoldFullError());
        Handle<Varnik::ClientModel::OkDialogVo>(dialog);
        return;
    }
    using Sender = Varnik::Protocol::Updaters::ProtocolSender;
    auto future = CatSupport::Send<Sender::FutureOf<Varnik::Protocol::GoldCatReceiveResult>>(
        "GoldCatReceive", [](Sender& sender) {
            return sender.SendGoldCatReceive(std::make_shared<Varnik::Protocol::GoldCatReceive>(),
                                             Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
        });
    if (!future) return;
    // The answer can come after the item is gone, so the callback holds a weak handle and drops
    // the result if it no longer locks.
    const Platform::Handle<Gui_Item_CatGoldBehavior> weak(Self<Gui_Item_CatGoldBehavior>());
    future
        ->OnResult([weak](const std::shared_ptr<Varnik::Protocol::GoldCatReceiveResult>& result) {
            if (auto me = weak.Lock(); me && result) me->OnReceived(result->Gold);
        })
        .OnError(&CatSupport::ShowError);
}

void Gui_Item_CatGoldBehavior::OnReceived(int32_t gold) {
    // The flight uses the amount the server granted, which may differ from the amount last drawn.
    if (auto fly = Get<CurrencyFlyEffectComponent>()) fly->StartGoldCatFly(gold, 0);
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    // Empties the display at once instead of waiting for Update, which would leave the old text
    // standing while nothing is gathered.
    WriteGold(0, cache ? cache->GetMaxGoldCat() : 0);
}

}  // namespace VarnikScripts::GuiComponent
