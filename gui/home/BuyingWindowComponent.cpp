/*
 * Sells levels of one pet card for gold or diamonds. An incoming record pops the window up, and
 * SetupWindow turns its offer into the stored pet, prices and remaining count that Buy later
 * relies on. Buy first lets the economy service settle how to pay, then sends the request; a
 * success comes back through OnBought, which plays the effects and runs SetupWindow again with the
 * player's current offer. Errors go to the global mapper instead of this window.
 */
#include "gui/home/BuyingWindowComponent.h"

#include <exception>
#include <string>
#include <utility>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/StatusCodeHelper.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/CardHelper.h"
#include "helpers/StringHelper.h"
#include "model/definitions/PetInfo.h"
#include "model/registry/ModelData.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "protocol/ShopMessages.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/TextHelper.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Data::ClientText;
using Varnik::Helpers::StringHelper;
namespace CM = Varnik::ClientModel;
namespace M = Varnik::Model;
namespace P = Varnik::Protocol;

namespace {

// White means that the gold covers the price. Red covers the rest: too little gold, no economy
// service to ask, or a negative price, though that one has no digits to color.
void ShowPrice(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& handle, int32_t price,
               const std::shared_ptr<Varnik::App::IEconomyService>& economy) {
    auto digits = handle.Lock();
    if (!digits) return;
    // A price that does not exist shows no figure.
    digits->text(String(price < 0 ? std::string() : std::to_string(price)));
    digits->color(economy && price >= 0 && economy->CanUseGold(price) ? Platform::Color::White()
                                                                        : BuyingWindowComponent::PriceRed);
}

void Enable(const Platform::Handle<Platform::Button>& handle, bool enabled) {
    if (auto button = handle.Lock()) button->Interactable = enabled;
}

}  // namespace

LayoutKindDef BuyingWindowComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = BuyingWindowComponent;
    const std::vector<std::string> digits = {"DigiImageGroup"}, button = {"Button"};
    return LayoutKindOf<C>("BuyingWindowComponent",
                           {Ref<C>("buyAllBtn", &C::BuyAllBtn, button), Ref<C>("buyOneBtn", &C::BuyOneBtn, button),
                            Ref<C>("totalPrice", &C::TotalPrice, digits), Ref<C>("onePrice", &C::OnePrice, digits),
                            Ref<C>("descript", &C::Descript, {"Text"}), Ref<C>("progressBar", &C::ProgressBar, {}),
                            Ref<C>("cardHolder", &C::CardHolder, {})});
}

void BuyingWindowComponent::OnCopied(const Platform::CopyMap& map) {
    DezBehaviour::OnCopied(map);
    RemapLayoutFields(*this, map);
}

// Callbacks keep this function instead of a shared pointer, so a pending purchase does not hold
// the window. It has to be called afresh at each use, because its answer can turn to null between
// two steps.
std::function<std::shared_ptr<BuyingWindowComponent>()> BuyingWindowComponent::Alive() {
    return Tessil::LudraDez::WhileAlive(Self<BuyingWindowComponent>());
}

void BuyingWindowComponent::Start() {
    std::weak_ptr<BuyingWindowComponent> weak = Self<BuyingWindowComponent>();
    ProvideHandlerWhileAlive<CM::BuyingCardVo>(weak, &BuyingWindowComponent::Handle);
    auto alive = Alive();
    if (auto button = BuyAllBtn.Lock())
        Listeners += button->OnClick.Subscribe([alive] {
            if (auto me = alive()) me->Buy(true);
        });
    if (auto button = BuyOneBtn.Lock())
        Listeners += button->OnClick.Subscribe([alive] {
            if (auto me = alive()) me->Buy(false);
        });
}

// The card picture is produced by this window and so is removed by it. Its tweens are killed
// first, so that none goes on scaling a destroyed object.
void BuyingWindowComponent::OnDestroy() {
    if (_cardImg && _cardImg->Owner()) {
        GetEngine().Tweens().Kill(_cardImg->Owner());
        GetEngine().Destroy(_cardImg->Owner());
    }
    _cardImg.reset();
    DezBehaviour::OnDestroy();
}

void BuyingWindowComponent::Handle(const std::shared_ptr<CM::BuyingCardVo>& record) {
    if (!record) return;
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    SetupWindow(record->Card);
}

// Everything shown and everything Buy uses is set here together, so prices, count and pet always
// belong to the same offer.
void BuyingWindowComponent::SetupWindow(const std::shared_ptr<M::ShopCardItem>& offer) {
    // An empty offer keeps what the window showed.
    if (!offer || offer->Card.str().empty()) return;
    _pet = offer->Card.str();
    _onePrice = offer->GetLevelGold(1);
    _totalTimes = offer->GetLevelUpRemainTimes();
    // The price of buying all remaining levels at once. With 3 left, the single price comes from
    // GetLevelGold(1) and the total from GetLevelGold(3), not from three times the single one.
    _totalPrice = offer->GetLevelGold(_totalTimes);
    auto economy = Get<Varnik::App::IEconomyService>();
    ShowPrice(OnePrice, _onePrice, economy);
    ShowPrice(TotalPrice, _totalPrice, economy);
    // Nothing left, or a price without its row: nothing to buy.
    Enable(BuyOneBtn, _totalTimes >= 1 && _onePrice >= 0);
    Enable(BuyAllBtn, _totalTimes >= 1 && _totalPrice >= 0);
    const auto info = offer->GetCardObject();
    if (auto text = Descript.Lock()) {
        // A card without its definition gets the color of the normal rarity.
        const std::string color = Varnik::Helpers::CardHelper::GetRareHtmlColor(info ? info->Rare : M::RareValue::Normal);
        text->Content = StringHelper::StringColor(color, Varnik::TextHelper::GetPetName(offer->Card)) +
                        ClientText::GetAvailableBuyTimesFormat(StringHelper::StringGold(std::to_string(_totalTimes)));
    }
    // One card picture is made and then reused for later offers; a new one is produced only when
    // there is none or the old one is no longer alive.
    if (!_cardImg || !_cardImg->IsAlive()) {
        _cardImg = Produce<Gui_CardItemBehavior>();
        if (_cardImg && _cardImg->Owner()) {
            auto* object = _cardImg->Owner();
            if (auto parent = CardHolder.Lock()) object->SetParent(parent.get(), false);
            object->SetLocalPosition(Vector3());
            object->SetLocalScale(Vector3(CardScale, CardScale, 1.0f));
        }
    }
    if (_cardImg) {
        const auto& cache = VarnikClientGlobal::DataCache();
        auto pet = cache ? cache->GetPetItem(offer->Card) : nullptr;
        // A pet not found in the player's cache is displayed through a temporary item that carries
        // only the pet's id; it is not added to the cache.
        if (!pet) {
            pet = std::make_shared<M::PlayerPetItem>();
            pet->Pet = offer->Card;
        }
        _cardImg->PerformDisplay(pet);
    }
}

// Repeats the conditions behind the buttons' state, so a call made with no offer, nothing left or
// no price ends before anything is sent.
void BuyingWindowComponent::Buy(bool all) {
    if (_pet.empty() || _totalTimes < 1) return;
    const int32_t price = all ? _totalPrice : _onePrice;
    if (price < 0) return;
    auto economy = Get<Varnik::App::IEconomyService>();
    if (!economy) return;
    auto alive = Alive();
    // Card and count are copied now because the payment answer comes through a callback, and the
    // window may have been given another offer by then. With 3 levels left, buying all sends a
    // count of 3, buying one a count of 1.
    const String card = String(_pet);
    const int32_t count = all ? _totalTimes : 1;
    economy->TestGoldOrDiamond(
        price,
        [alive, card, count](Varnik::App::ConsumeState state) {
            // The window can also close while the player is deciding; in that case nothing is
            // bought, just as on a cancel.
            if (state == Varnik::App::ConsumeState::Cancel || !alive()) return;
            const auto& sender = VarnikClientGlobal::Sender();
            if (!sender) return;
            auto request = std::make_shared<P::ShopBuyCard>();
            request->Card = card;
            request->Count = count;
            request->ConsumeDiamond = state == Varnik::App::ConsumeState::UseDiamond;
            P::Updaters::ProtocolSender::FutureOf<P::ShopBuyCardResult> future;
            try {
                future = sender->SendShopBuyCard(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                                 RequestChannel);
            } catch (const std::exception& e) {
                // A send that throws is reported as an ErrorResult, so a failure on the client
                // does not escape from the payment callback.
                DezMapper::Global()->Handle<Tessil::ErrorResult>(
                    std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(e.what()), String("ShopBuyCard")));
                return;
            }
            if (!future) return;
            // Only the success branch needs the window. The error branch holds no reference to it,
            // so its dialog appears even if the window has been destroyed meanwhile.
            future
                ->OnResult([alive, card](const std::shared_ptr<P::ShopBuyCardResult>&) {
                    if (auto me = alive()) me->OnBought(card.str());
                })
                .OnError([](const std::shared_ptr<Tessil::ErrorResult>& error) {
                    auto dialog = std::make_shared<CM::OkDialogVo>();
                    // A missing error or a null status code is looked up as an empty code, so the
                    // dialog is still raised.
                    dialog->Message = String(Varnik::Helpers::StatusCodeHelper::GetText(
                        error && !error->StatusCode.IsNull() ? error->StatusCode.str() : std::string()));
                    DezMapper::Global()->Handle<CM::OkDialogVo>(dialog);
                });
        },
        false);
}

// The effects come first and do not depend on the cache; the refresh below is skipped when there
// is no player data.
void BuyingWindowComponent::OnBought(const std::string& pet) {
    if (const auto info = Varnik::Model::ModelData::Get<M::PetInfo>(String(pet)))
        Varnik::Client::Rexes::PlayRare().Invoke(info->Rare);
    if (_cardImg && _cardImg->Owner()) {
        auto* object = _cardImg->Owner();
        auto& tweens = GetEngine().Tweens();
        // A second purchase can land during the pulse of the first. Stopping that one and
        // restoring the base scale makes each pulse start from the same size.
        tweens.Kill(object);
        object->SetLocalScale(Vector3(CardScale, CardScale, 1.0f));
        // Out towards the larger scale and straight back.
        tweens.Scale(*object, Vector3(PulseScale, PulseScale, 1.0f), PulseTime / 2)
            ->SetLoops(2, Platform::LoopType::Yoyo);
    }
    // The player's offer of the pet now; none any more keeps what is shown.
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    if (!data) return;
    for (const auto& offer : data->ShopCardItems)
        if (offer && offer->Card.str() == pet) {
            // Sets the new remaining count and prices, which also turns the buttons off once the
            // last level has been bought.
            SetupWindow(offer);
            return;
        }
}

}  // namespace VarnikScripts::GuiComponent
