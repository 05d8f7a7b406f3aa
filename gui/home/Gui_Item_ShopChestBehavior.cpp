/*
 * Shows one shop chest with its diamond price and picture, and carries a purchase from the tap to
 * the reveal. OnBuy hands the price and a question to the economy service, whose answer may call
 * Buy; Buy sends the request and passes the rewards to the global mapper. Index and quality are
 * fixed at the tap and handed along by value, because the later steps may run after the item has
 * changed or gone.
 */
#include "gui/home/Gui_Item_ShopChestBehavior.h"

#include <exception>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/HomeVos.h"
#include "helpers/ResPathHelper.h"
#include "platform/engine/Engine.h"
#include "protocol/ShopMessages.h"
#include "registry/IEconomyService.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
namespace M = Varnik::Model;
namespace P = Varnik::Protocol;

LayoutKindDef Gui_Item_ShopChestBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_ShopChestBehavior;
    // The index is a layout field, unlike price and picture, which come from the record. It is the
    // number sent with the purchase, so it has to fit the entry shown.
    return LayoutKindOf<C>("Gui_Item_ShopChestBehavior",
                           {Ref<C>("price", &C::Price, {"DigiImageGroup"}), Ref<C>("buyBtn", &C::BuyBtn, {"Button"}),
                            Ref<C>("chestImg", &C::ChestImg, {"Image"}), Int<C>("index", &C::Index)});
}

void Gui_Item_ShopChestBehavior::OnCopied(const Platform::CopyMap& map) {
    ViewBehaviourOf::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void Gui_Item_ShopChestBehavior::Start() {
    // The click handler holds the item weakly, so the subscription does not keep it alive.
    const Platform::Handle<Gui_Item_ShopChestBehavior> weak(Self<Gui_Item_ShopChestBehavior>());
    if (auto button = BuyBtn.Lock())
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.Lock()) me->OnBuy();
        });
    ViewBehaviourOf::Start();
}

void Gui_Item_ShopChestBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto entry = DisplayedData();
    if (!entry) return;
    if (auto digits = Price.Lock()) {
        digits->text(String(std::to_string(entry->Value)));
        const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
        const auto data = cache ? cache->Data() : nullptr;
        // An exact balance is enough: at a price of 100, 100 diamonds show white and 99 red.
        // Missing player data shows red as well. The colour does not block the tap; OnBuy leaves
        // that decision to the economy service.
        digits->color(!data || data->Diamond < entry->Value ? PriceRed : Platform::Color::White());
    }
    if (auto image = ChestImg.Lock()) {
        const auto key =
            Varnik::Helpers::ResPathHelper::GetChestQualityPath(entry->Rare, Varnik::Helpers::QualityResState::close);
        // Art without the picture keeps the one shown.
        if (auto sprite = GetEngine().SpriteAssets().FindAs<Platform::Sprite>(key)) image->SpriteAsset = sprite;
    }
}

void Gui_Item_ShopChestBehavior::OnBuy() {
    const auto entry = DisplayedData();
    // Without the service nobody could be asked about the spending, so the tap does nothing.
    auto economy = Get<Varnik::App::IEconomyService>();
    if (!entry || !economy) return;
    const Platform::Handle<Gui_Item_ShopChestBehavior> weak(Self<Gui_Item_ShopChestBehavior>());
    // The position and quality of the entry tapped, whatever is shown later.
    const int32_t index = Index;
    const M::ChestQuality quality = entry->Rare;
    economy->TestDiamond(entry->Value, String(Varnik::Data::ClientText::GetAskOpenChestByDiamondFormat(entry->Value)),
                         String(""), [weak, index, quality](Varnik::App::ConsumeState state) {
                             auto me = weak.Lock();
                             // Only UseDiamond goes on to the purchase; any other state ends here
                             // without a request. The same holds when the item is gone before the
                             // answer.
                             if (me && state == Varnik::App::ConsumeState::UseDiamond) me->Buy(index, quality);
                         });
}

void Gui_Item_ShopChestBehavior::Buy(int32_t index, M::ChestQuality quality) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<P::ShopOpenChest>();
    request->Index = index;
    request->ConsumeDiamond = true;
    // Declared outside the try block, so that the handlers are attached after it and only the
    // sending itself is guarded.
    P::Updaters::ProtocolSender::FutureOf<P::ShopOpenChestResult> future;
    try {
        future = sender->SendShopOpenChest(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
    } catch (const std::exception& e) {
        // A failed send is reported as the same type as a server error, so one mapper handler can
        // serve both. The exception does not reach the economy service, which called this through
        // its callback.
        DezMapper::Global()->Handle<Tessil::ErrorResult>(
            std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(e.what()), String("ShopOpenChest")));
        return;
    }
    if (!future) return;
    // The handlers do not capture the item, so the reveal or the error still appears if the shop
    // item has gone meanwhile.
    future
        ->OnResult([quality](const std::shared_ptr<P::ShopOpenChestResult>& result) {
            // A result without rewards has nothing to reveal.
            if (!result || !result->Rewards) return;
            auto chest = std::make_shared<Varnik::ClientModel::ChestGetVo>();
            chest->Reward = result->Rewards;
            // The quality comes from the entry tapped, not from the reply.
            chest->Quality = quality;
            DezMapper::Global()->Handle<Varnik::ClientModel::ChestGetVo>(chest);
        })
        .OnError([](const std::shared_ptr<Tessil::ErrorResult>& error) {
            // Server errors are passed on unchanged; a null one is dropped.
            if (error) DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
        });
}

}  // namespace VarnikScripts::GuiComponent
