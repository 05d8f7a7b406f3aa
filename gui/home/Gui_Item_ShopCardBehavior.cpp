/*
 * Shows one card offer, either as a purchase or as a strengthening, and prepares what a tap on it
 * will do. UpdateDisplay does the main work: it drops the old action, draws the offer and stores a
 * new _onBuyHandle, which OnBuy merely runs. The action hands a view object to the global mapper.
 * For strengthenings, Update also redraws the cool-down on the produced card picture. _strengthen
 * picks the price, the count and the action during the display, so it must be set before the offer
 * is shown.
 */
#include "gui/home/Gui_Item_ShopCardBehavior.h"

#include <string>

#include "client/ClientGameDataCache.h"
#include "client/ServerDateTime.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Clock.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/DateTimeHelper.h"
#include "helpers/StringHelper.h"
#include "platform/engine/Engine.h"
#include "registry/IEconomyService.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Data::ClientText;
using Varnik::Helpers::StringHelper;
namespace CM = Varnik::ClientModel;
namespace M = Varnik::Model;

namespace {

// Falls back to the local UTC clock while the cache has no server time, so a cool-down can still
// be measured.
Tessil::DateTime ServerNow() {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (cache && cache->ServerTime()) return cache->ServerTime()->ServerNow();
    return Tessil::Clock::UtcNow();
}

}  // namespace

LayoutKindDef Gui_Item_ShopCardBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_ShopCardBehavior;
    return LayoutKindOf<C>("Gui_Item_ShopCardBehavior",
                           {Ref<C>("card", &C::Card, {}), Ref<C>("name", &C::Name, {"Text"}),
                            Ref<C>("price", &C::Price, {"DigiImageGroup"}),
                            Ref<C>("buyButton", &C::BuyButton, {"Button"})});
}

void Gui_Item_ShopCardBehavior::OnCopied(const Platform::CopyMap& map) {
    ViewBehaviourOf::OnCopied(map);
    // The copy constructor takes over the other item's handles; without this step a copy would
    // draw into the widgets of the item it came from.
    RemapLayoutFields(*this, map);
}

// Never returns null, which UpdateDisplay relies on. The fresh record has only its pet set and is
// not added to the cache.
std::shared_ptr<M::PlayerPetItem> Gui_Item_ShopCardBehavior::PetOf(const M::ShopCardItem& offer) {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (auto own = cache ? cache->GetPetItem(offer.Card) : nullptr) return own;
    auto fresh = std::make_shared<M::PlayerPetItem>();
    fresh->Pet = offer.Card;
    return fresh;
}

void Gui_Item_ShopCardBehavior::Start() {
    const Platform::Handle<Gui_Item_ShopCardBehavior> weak(Self<Gui_Item_ShopCardBehavior>());
    if (auto button = BuyButton.Lock()) {
        // Nothing to buy until the first offer is shown.
        button->Interactable = false;
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.Lock()) me->OnBuy();
        });
    }
    ViewBehaviourOf::Start();
}

void Gui_Item_ShopCardBehavior::OnDestroy() {
    // The picture was produced by this item, so its object has to be destroyed here; resetting the
    // pointer alone would only drop the reference.
    if (_createCardImage && _createCardImage->Owner()) GetEngine().Destroy(_createCardImage->Owner());
    _createCardImage.reset();
    _onBuyHandle = nullptr;
    ViewBehaviourOf::OnDestroy();
}

void Gui_Item_ShopCardBehavior::OnBuy() {
    // A copy of the action: a dialog it opens may redraw this item.
    if (auto buy = _onBuyHandle) buy();
}

void Gui_Item_ShopCardBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto offer = DisplayedData();
    // Cleared before the early return, so an item hidden for lack of an offer does not keep the
    // action of the previous one.
    _onBuyHandle = nullptr;
    if (!offer || offer->Card.str().empty()) {
        if (Owner()) Owner()->SetActive(false);
        return;
    }
    if (Owner()) Owner()->SetActive(true);
    if (auto button = BuyButton.Lock()) button->Interactable = true;
    // The picture is made on the first display and reused by later ones; it is made again only if
    // it has died in the meantime.
    if (!_createCardImage || !_createCardImage->IsAlive()) {
        _createCardImage = Produce<Gui_CardItemBehavior>();
        if (_createCardImage && _createCardImage->Owner()) {
            auto* object = _createCardImage->Owner();
            if (auto parent = Card.Lock()) object->SetParent(parent.get(), false);
            // Position and scale are relative to the parent, so they are set after SetParent.
            object->SetLocalPosition(Vector3());
            object->SetLocalScale(Vector3(CardScale, CardScale, 1.0f));
        }
    }
    const auto pet = PetOf(*offer);
    // Strengthening is priced by the pet's present level, buying by level 1 whatever the level:
    // for a pet at level 7 these are GetStrengthenGold(7) and GetLevelGold(1).
    const int32_t price = _strengthen ? offer->GetStrengthenGold(pet->Level) : offer->GetLevelGold(1);
    if (auto digits = Price.Lock()) {
        digits->text(String(std::to_string(price)));
        auto economy = Get<Varnik::App::IEconomyService>();
        // Without the economy service the price is red, as if it could not be paid.
        digits->color(economy && economy->CanUseGold(price) ? Platform::Color::White() : PriceRed);
    }
    const int32_t left = _strengthen ? pet->GetRestStrengthenTimes() : offer->GetLevelUpRemainTimes();
    if (auto name = Name.Lock()) {
        const std::string count = StringHelper::StringGold(std::to_string(left));
        name->Content = _strengthen ? ClientText::GetAvailableStrengthenTimesFormat(count)
                                    : ClientText::GetAvailableBuyTimesFormat(count);
    }
    if (_createCardImage) _createCardImage->PerformDisplay(pet);
    if (_strengthen) {
        // Offer and count are captured by value, so the tap judges by the count on show. With 0
        // left it opens a message instead of the strengthening window.
        _onBuyHandle = [offer, left] {
            if (left < 1) {
                auto dialog = std::make_shared<CM::OkDialogVo>();
                dialog->Message = String(ClientText::MaxStrengthen());
                DezMapper::Global()->Handle<CM::OkDialogVo>(dialog);
                return;
            }
            auto vo = std::make_shared<CM::StrengthenVo>();
            vo->ShopCard = offer;
            DezMapper::Global()->Handle<CM::StrengthenVo>(vo);
        };
        // Sets the timer to its limit, so the next Update draws the new offer's cool-down at once
        // instead of up to a second later.
        _waitTime = 1.0f;
    } else {
        _onBuyHandle = [offer] {
            auto vo = std::make_shared<CM::BuyingCardVo>();
            vo->Card = offer;
            DezMapper::Global()->Handle<CM::BuyingCardVo>(vo);
        };
    }
}

void Gui_Item_ShopCardBehavior::Update() {
    if (!_strengthen || !DisplayedData()) return;
    // The frame's time is added after the check. With frames of 0.25 s, a refresh in frame 1 is
    // followed by the next in frame 5.
    if (_waitTime >= 1.0f) {
        _waitTime = 0;
        RefreshCoolDown();
    }
    _waitTime += GetEngine().DeltaTime();
}

void Gui_Item_ShopCardBehavior::RefreshCoolDown() {
    const auto offer = DisplayedData();
    if (!offer || !_createCardImage || !_createCardImage->IsAlive()) return;
    auto bar = _createCardImage->CardNumProgress.Lock();
    if (!bar || !bar->Owner()) return;
    // For a cool-down from 10:00 to 12:00 seen at 10:30, elapsed is 30 minutes and length 2 hours:
    // the text shows the remaining 1.5 hours and the bar is filled to 0.25.
    const Tessil::TimeSpan elapsed = ServerNow() - offer->CDStartTimeStamp;
    const Tessil::TimeSpan length = offer->CDEndTimeStamp - offer->CDStartTimeStamp;
    // A cool-down whose end is not after its start has nothing to measure.
    if (length.Ticks() <= 0 || elapsed.Ticks() >= length.Ticks()) {
        // An ended cool-down hides the bar too, so the fill computed below stays under 1.
        bar->Owner()->SetActive(false);
        return;
    }
    bar->Owner()->SetActive(true);
    // Total hours: a cool-down past a day keeps its days.
    bar->SetText(String(Varnik::Helpers::DateTimeHelper::GetRemainingString(length - elapsed)));
    const double fill = elapsed.TotalSeconds() / length.TotalSeconds();
    // The fill is negative while the clock is still before the start, and is then held at 0.
    bar->UpdateProgress(static_cast<float>(fill < 0 ? 0 : fill), false);
}

}  // namespace VarnikScripts::GuiComponent
