/*
 * Runs the pop-up that strengthens one pet, and two small animations shown beside such upgrades. A
 * StrengthenVo chooses the mode: a pet the player holds is paid for with rings, a shop offer with
 * gold. Either SetupWindow opens the window, stores the key and cool-down times, draws the card
 * and leaves a matching purchase in _onBuyOne for the button. A purchase passes the strengthening
 * limit, then the cool-down, then the economy service's consent before a request goes out, and its
 * reply redraws or closes the window from the data cache. A tick each second keeps the cool-down
 * bar current. The other two behaviours pulse a row of images and play a stick swap as a chain of
 * tweens that ends by destroying its own object.
 */
#include "gui/cards/StrengthenComponent.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/ServerDateTime.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Format.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/CardHelper.h"
#include "helpers/DateTimeHelper.h"
#include "helpers/StringHelper.h"
#include "model/definitions/PetInfo.h"
#include "model/player/GameData.h"
#include "protocol/PetMessages.h"
#include "protocol/ShopMessages.h"
#include "registry/IEconomyService.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/TextHelper.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Data::ClientText;
using Varnik::Helpers::StringHelper;
namespace CM = Varnik::ClientModel;
namespace M = Varnik::Model;
namespace P = Varnik::Protocol;
using Varnik::Protocol::Updaters::ProtocolSender;
using Tessil::Networking::NetworkDeliveryMethods;

using namespace LayoutFields;

namespace {

// Shared by all four requests of this window, both purchases and both cool-down clears.
constexpr int32_t RequestChannel = 1;

void Show(const Platform::Handle<Platform::SceneObject>& obj, bool shown) {
    if (auto o = obj.Lock()) o->SetActive(shown);
}
// Switches the whole object that carries the component, not just the component. An empty or
// expired handle does nothing, so optional layout fields need no test at the call.
template <class T>
void Show(const Platform::Handle<T>& component, bool shown) {
    if (auto c = component.Lock())
        if (auto* owner = c->Owner()) owner->SetActive(shown);
}
// Callers must expect null: the price then turns red, clearing a cool-down reports too few
// diamonds, and a purchase stops without a request.
std::shared_ptr<Varnik::App::IEconomyService> Economy() {
    return Tessil::Dez::Mapping::DezMapper::Global()->Get<Varnik::App::IEconomyService>();
}
// Passes the error to whichever handler the global mapper has for ErrorResult; a null error is
// dropped.
void HandError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    if (error) Tessil::Dez::Mapping::DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
}
// Sends through the client's sender; a failed send only logs.
template <class Future, class Send>
Future SendLogged(const char* what, Send send) {
    // Both a missing sender and a throwing send end in a null future, so each caller has to test
    // the result before chaining OnResult on it.
    const auto& sender = VarnikClientGlobal::Sender();
    if (!sender) return nullptr;
    try {
        return send(*sender);
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string(what) + ": " + e.what()));
        return nullptr;
    }
}
// Cool-down stamps are compared with the server's clock, so a wrong clock on the device does not
// shift the bar. Local UTC stands in only while the cache or its server time is missing.
Tessil::DateTime ServerNow() {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (cache && cache->ServerTime()) return cache->ServerTime()->ServerNow();
    return Tessil::Clock::UtcNow();
}

}  // namespace

LayoutKindDef StrengthenComponent::LayoutKind() {
    using C = StrengthenComponent;
    return LayoutKindOf<C>(
        "StrengthenComponent",
        {Ref<C>("buyOneBtn", &C::BuyOneBtn, {"Button"}), Ref<C>("priceLabel", &C::PriceLabel, {"Text"}),
         Ref<C>("descript", &C::Descript, {"Text"}), Ref<C>("tips", &C::Tips, {"Text"}),
         Ref<C>("times", &C::Times, {"Text"}), Ref<C>("priceGold", &C::PriceGold, {}),
         Ref<C>("priceRing", &C::PriceRing, {}), Ref<C>("cardContainer", &C::CardContainer, {}),
         Ref<C>("abilityContainer", &C::AbilityContainer, {})});
}

// The handles listed in LayoutKind are re-pointed through the copy map, so that a copied window
// drives its own widgets and not those of its source.
void StrengthenComponent::OnCopied(const Platform::CopyMap& map) {
    DezBehaviour::OnCopied(map);
    RemapLayoutFields(*this, map);
}

// Gives callbacks a function that yields the window, or null once it is gone. Dialog answers and
// server replies can arrive after the window was destroyed, so each of them calls it and tests the
// result before touching a member.
std::function<std::shared_ptr<StrengthenComponent>()> StrengthenComponent::Alive() {
    return Tessil::LudraDez::WhileAlive(Self<StrengthenComponent>());
}

void StrengthenComponent::Start() {
    std::weak_ptr<StrengthenComponent> weak = Self<StrengthenComponent>();
    ProvideHandlerWhileAlive<CM::StrengthenVo>(weak, &StrengthenComponent::Handle);
    auto alive = Alive();
    if (auto button = BuyOneBtn.Lock())
        Listeners += button->OnClick.Subscribe([alive] {
            // The action is looked up at click time, so one subscription serves every later
            // SetupWindow. It is copied before the call because a purchase may reach SetupWindow
            // or OnDestroy, which replace _onBuyOne while it would still be running.
            if (auto me = alive())
                if (auto buy = me->_onBuyOne) buy();
        });
    // Drives the cool-down bar between redraws; PerformDisplay calls the same method once for the
    // first value.
    Listeners += Rexes::SecondAction().AddActionListener([alive] {
        if (auto me = alive()) me->OnSecondAction();
    });
}

void StrengthenComponent::OnDestroy() {
    // The tip's rise runs on the label's object, so it is stopped before the window goes.
    if (auto tips = Tips.Lock(); tips && tips->Owner()) GetEngine().Tweens().Kill(tips->Owner());
    if (_cardImg && _cardImg->Owner()) GetEngine().Destroy(_cardImg->Owner());
    _cardImg.reset();
    // Dropping the action also releases the pet or offer captured in it.
    _onBuyOne = nullptr;
    DezBehaviour::OnDestroy();
}

// When a record carries both, the player's own pet wins and the ring mode opens. With neither, the
// window stays as it was.
void StrengthenComponent::Handle(const std::shared_ptr<CM::StrengthenVo>& record) {
    if (!record) return;
    if (record->PlayerPet) {
        SetupWindow(record->PlayerPet);
    } else if (record->ShopCard) {
        SetupWindow(record->ShopCard);
    }
}

void StrengthenComponent::Popup() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
}

void StrengthenComponent::Close() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
}

void StrengthenComponent::OkDialog(const std::string& message) {
    auto dialog = std::make_shared<CM::OkDialogVo>();
    dialog->Message = String(message);
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::OkDialogVo>(dialog);
}

// Ring mode. Also called again after a cleared cool-down, with the record freshly read from the
// cache.
void StrengthenComponent::SetupWindow(const Pet& pet) {
    if (!pet) return;
    Popup();
    // The key and the two stamps must be set before PerformDisplay, which ends by drawing the
    // cool-down bar from them.
    _pet = pet->Pet.str();
    _cdStartTime = pet->CDStartTimeStamp;
    _cdEndTime = pet->CDEndTimeStamp;
    Show(PriceGold, false);
    Show(PriceRing, true);
    const int32_t price = pet->GetStrengthenRing();
    auto economy = Economy();
    // Red only warns that the rings do not suffice: the button still works, and TestRingOrDiamond
    // decides later how the price is met.
    if (auto label = PriceLabel.Lock())
        label->GraphicColor = economy && economy->CanUseRing(price) ? Platform::Color::White() : PriceRed;
    PerformDisplay(pet, price);
    auto alive = Alive();
    // Pet and price are captured together, so the amount put to the economy service is the one on
    // the label. A new price needs a new SetupWindow.
    _onBuyOne = [alive, pet, price] {
        if (auto me = alive()) me->RingBuyStrengthen(pet, price);
    };
}

// Gold mode. ShowCurrentOffer comes back here after each step so that price, cool-down and
// captured offer are replaced together.
void StrengthenComponent::SetupWindow(const Offer& card) {
    if (!card) return;
    Popup();
    _pet = card->Card.str();
    _cdStartTime = card->CDStartTimeStamp;
    _cdEndTime = card->CDEndTimeStamp;
    Show(PriceGold, true);
    Show(PriceRing, false);
    const auto& cache = VarnikClientGlobal::DataCache();
    auto record = cache ? cache->GetPetItem(card->Card) : nullptr;
    if (!record) {
        // A pet the player does not own: a record of level 0.
        record = std::make_shared<M::PlayerPetItem>();
        record->Pet = card->Card;
        record->Level = 0;
    }
    // The gold price depends on the pet's level, which is why a record is needed even for a pet
    // that is not owned: it is priced at level 0.
    const int32_t price = card->GetStrengthenGold(record->Level);
    auto economy = Economy();
    if (auto label = PriceLabel.Lock())
        label->GraphicColor = economy && economy->CanUseGold(price) ? Platform::Color::White() : PriceRed;
    PerformDisplay(record, price);
    auto alive = Alive();
    _onBuyOne = [alive, card, record, price] {
        if (auto me = alive()) me->GoldBuyStrengthen(card, record, price);
    };
}

// Draws the parts common to both modes. The caller has already set the cool-down times and the
// price colour.
void StrengthenComponent::PerformDisplay(const Pet& pet, int32_t price) {
    // The card picture is made once and reused on later redraws. A held pointer can outlive its
    // engine object, hence the IsAlive test besides the null test.
    if (!_cardImg || !_cardImg->IsAlive()) {
        _cardImg = Produce<Gui_CardItemBehavior>();
        if (_cardImg && _cardImg->Owner()) {
            auto* object = _cardImg->Owner();
            if (auto parent = CardContainer.Lock()) object->SetParent(parent.get(), false);
            object->SetLocalPosition(Vector3());
            object->SetLocalScale(Vector3(CardScale, CardScale, 1.0f));
        }
    }
    if (auto label = PriceLabel.Lock()) label->Content = std::to_string(price);
    const auto info = pet ? pet->GetPetObject() : nullptr;
    // A pet without a definition gets the colour of Normal rarity. The colour is kept because the
    // success tip after a gold purchase writes the name in it again.
    _color = Varnik::Helpers::CardHelper::GetRareHtmlColor(info ? info->Rare : M::RareValue::Normal);
    if (auto text = Descript.Lock())
        text->Content = StringHelper::StringColor(_color, pet ? Varnik::TextHelper::GetPetName(pet->Pet) : std::string());
    if (auto times = Times.Lock()) {
        std::string line = ClientText::Strengthen();
        // The count is added only while strengthenings remain: 3 left gives the caption followed
        // by \" x3\" with the 3 in yellow, 0 left gives the caption alone.
        const int32_t rest = pet ? pet->GetRestStrengthenTimes() : 0;
        if (rest > 0) line += " x" + StringHelper::StringYellow(std::to_string(rest));
        times->Content = line;
    }
    if (_cardImg) _cardImg->PerformDisplay(pet);
    CreateAddtionBoxes();
    // Fills the bar at once; otherwise it would show old contents until the next tick.
    OnSecondAction();
}

// Looks at direct children only and skips those without an AdditionBoxComponent, so other
// decoration in the container is neither counted nor destroyed.
std::vector<std::shared_ptr<AdditionBoxComponent>> StrengthenComponent::GetChild() const {
    std::vector<std::shared_ptr<AdditionBoxComponent>> boxes;
    auto container = AbilityContainer.Lock();
    if (!container) return boxes;
    for (const auto& child : container->Children())
        if (auto box = child ? child->GetComponent<AdditionBoxComponent>() : nullptr) boxes.push_back(box);
    return boxes;
}

// Brings the container to BoxCount boxes, whatever it held before, so repeated redraws do not pile
// boxes up.
void StrengthenComponent::CreateAddtionBoxes() {
    auto container = AbilityContainer.Lock();
    if (!container) return;
    auto boxes = GetChild();
    // Starts at the number already present: if BoxCount were 4 and one box existed, i would run
    // from 1 to 3 and make three.
    for (size_t i = boxes.size(); i < static_cast<size_t>(BoxCount); ++i) {
        auto box = Produce<AdditionBoxComponent>();
        auto* object = box ? box->Owner() : nullptr;
        if (!object) break;  // no producer: fewer boxes
        object->SetParent(container.get(), false);
        object->SetLocalScale(Vector3(BoxScale, BoxScale, BoxScale));
        object->SetLocalPosition(Vector3(1, 1, 1));
    }
    // Has work only when there were too many boxes at the start, in which case the loop above made
    // none. The list is the one read before that loop.
    for (size_t i = static_cast<size_t>(BoxCount); i < boxes.size(); ++i)
        if (auto* object = boxes[i]->Owner()) GetEngine().Destroy(object);
}

// Runs on each tick and at the end of PerformDisplay. It returns early while there is no living
// card picture or the picture has no progress bar.
void StrengthenComponent::OnSecondAction() {
    if (!_cardImg || !_cardImg->IsAlive()) return;
    auto bar = _cardImg->CardNumProgress.Lock();
    if (!bar || !bar->Owner()) return;
    const Tessil::TimeSpan elapsed = ServerNow() - _cdStartTime;
    const Tessil::TimeSpan total = _cdEndTime - _cdStartTime;
    // A cool-down whose end is not after its start has nothing to measure.
    if (total.Ticks() <= 0 || elapsed.Ticks() >= total.Ticks()) {
        bar->Owner()->SetActive(false);
        return;
    }
    bar->Owner()->SetActive(true);
    bar->SetText(String(Varnik::Helpers::DateTimeHelper::GetRemainingString(total - elapsed)));
    // The bar shows the share already waited while the text shows the time left. For a 60 second
    // cool-down 15 seconds in, progress is 15 / 60 = 0.25 and the text is made from 45 seconds.
    // The test above has ruled out a division by zero.
    bar->UpdateProgress(static_cast<float>(elapsed.TotalSeconds() / total.TotalSeconds()), false);
}

// Offers to end the cool-down for diamonds. Too few diamonds bring a message and no question;
// otherwise clear runs only if the player answers yes.
void StrengthenComponent::AskClearCoolDown(int32_t diamond, std::function<void()> clear) {
    auto economy = Economy();
    if (!economy || !economy->CanUseDiamond(diamond)) {
        OkDialog(ClientText::NotEnoughDiamond());
        return;
    }
    auto dialog = std::make_shared<CM::YesNoDialogVo>();
    dialog->Message =
        String(ClientText::GetAskDiamondClearStrengthenCDFormat(StringHelper::StringDiamond(std::to_string(diamond))));
    dialog->OnYes = Tessil::Box(Tessil::Delegate<void()>(std::move(clear)));
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::YesNoDialogVo>(dialog);
}

// Finds the offer again by the key in _pet, since the one captured by the button may be out of
// date. Missing game data counts as no offer and closes the window too.
void StrengthenComponent::ShowCurrentOffer() {
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    if (data)
        for (const auto& offer : data->ShopCardStrengthen)
            if (offer && offer->Card.str() == _pet) {
                SetupWindow(offer);
                return;
            }
    // The shop holds no offer of the card any more: nothing left to show.
    Close();
}

// The limit is tested first, so nobody is asked to pay for ending a cool-down on a pet that can go
// no further. Clearing a cool-down does not continue into the purchase: the window is redrawn and
// the player presses the button again.
void StrengthenComponent::GoldBuyStrengthen(const Offer& offer, const Pet& record, int32_t price) {
    if (!record || !record->CanStrengthen()) {
        OkDialog(ClientText::MaxStrengthen());
        return;
    }
    auto alive = Alive();
    if (offer->IsInCD()) {
        // The key is copied because the dialog is answered later; the request then needs nothing
        // from the offer.
        const String card = offer->Card;
        AskClearCoolDown(offer->ClearCDDiamond(), [alive, card] {
            auto request = std::make_shared<P::ShopClearStrengthenCD>();
            request->Card = card;
            auto future = SendLogged<ProtocolSender::FutureOf<P::ShopClearStrengthenCDResult>>(
                "ShopClearStrengthenCD", [&](ProtocolSender& s) {
                    return s.SendShopClearStrengthenCD(request, NetworkDeliveryMethods::Default, RequestChannel);
                });
            if (!future) return;
            future
                ->OnResult([alive](const std::shared_ptr<P::ShopClearStrengthenCDResult>&) {
                    // The reply's own content is not read. The window is rebuilt from the offers
                    // in the cache.
                    if (auto me = alive()) me->ShowCurrentOffer();
                })
                .OnError([alive](const std::shared_ptr<Tessil::ErrorResult>& e) {
                    // An error that arrives after the window is gone is dropped without a message.
                    if (alive()) HandError(e);
                });
        });
        return;
    }
    auto economy = Economy();
    if (!economy) return;
    // Fixed now, because _pet may name another card by the time the economy service answers.
    const String card = String(_pet);
    economy->TestGoldOrDiamond(
        price,
        [alive, card](Varnik::App::ConsumeState state) {
            // Both a cancelled payment and a window destroyed in the meantime end here, before
            // anything is sent.
            if (state == Varnik::App::ConsumeState::Cancel || !alive()) return;
            auto request = std::make_shared<P::ShopBuyStrengthen>();
            request->Card = card;
            request->Count = 1;
            request->ConsumeDiamond = state == Varnik::App::ConsumeState::UseDiamond;
            auto future = SendLogged<ProtocolSender::FutureOf<P::ShopBuyStrengthenResult>>(
                "ShopBuyStrengthen", [&](ProtocolSender& s) {
                    return s.SendShopBuyStrengthen(request, NetworkDeliveryMethods::Default, RequestChannel);
                });
            if (!future) return;
            future
                ->OnResult([alive, card](const std::shared_ptr<P::ShopBuyStrengthenResult>&) {
                    auto me = alive();
                    if (!me) return;
                    const auto& cache = VarnikClientGlobal::DataCache();
                    auto pet = cache ? cache->GetPetItem(card) : nullptr;
                    // While more strengthenings are possible the window stays open with a tip and
                    // the next price. At the limit it closes after a message; a pet that the cache
                    // cannot supply takes that branch as well.
                    if (pet && pet->CanStrengthen()) {
                        me->StrengthenTips(StringHelper::StringColor(me->_color, Varnik::TextHelper::GetPetName(card)));
                        me->ShowCurrentOffer();
                    } else {
                        me->OkDialog(ClientText::MaxStrengthen());
                        me->Close();
                    }
                })
                .OnError([alive](const std::shared_ptr<Tessil::ErrorResult>& e) {
                    if (alive()) HandError(e);
                });
        },
        false);
}

// A pet can be strengthened at most as often as its level: at level 5 with 4 strengthenings it
// passes, with 5 it is refused. The steps after that follow the same order as the gold purchase.
void StrengthenComponent::RingBuyStrengthen(const Pet& pet, int32_t price) {
    if (!pet || pet->Strengthen >= pet->Level) {
        OkDialog(ClientText::MaxStrengthen());
        return;
    }
    auto alive = Alive();
    const String key = pet->Pet;
    // Looks the pet up by key instead of reusing the captured record, which still has the old
    // cool-down. If the cache has no such pet, the window is left unchanged.
    const auto reshow = [alive, key] {
        auto me = alive();
        if (!me) return;
        const auto& cache = VarnikClientGlobal::DataCache();
        if (auto current = cache ? cache->GetPetItem(key) : nullptr) me->SetupWindow(current);
    };
    // An unfinished cool-down leads only to the offer to clear it; no rings are spent on this
    // path.
    if (pet->IsInCD()) {
        AskClearCoolDown(pet->ClearCDDiamond(), [alive, key, reshow] {
            auto request = std::make_shared<P::PetClearStrengthenCD>();
            request->Pet = key;
            auto future = SendLogged<ProtocolSender::FutureOf<Tessil::EmptyResult>>(
                "PetClearStrengthenCD", [&](ProtocolSender& s) {
                    return s.SendPetClearStrengthenCD(request, NetworkDeliveryMethods::Default, RequestChannel);
                });
            if (!future) return;
            future->OnResult([reshow](const std::shared_ptr<Tessil::EmptyResult>&) { reshow(); })
                .OnError([alive](const std::shared_ptr<Tessil::ErrorResult>& e) {
                    if (alive()) HandError(e);
                });
        });
        return;
    }
    auto economy = Economy();
    if (!economy) return;
    economy->TestRingOrDiamond(
        price,
        [alive, key](Varnik::App::ConsumeState state) {
            // The state also carries the means of payment: UseDiamond sets the request's diamond
            // flag below, and other accepted states leave it false.
            if (state == Varnik::App::ConsumeState::Cancel || !alive()) return;
            auto request = std::make_shared<P::PetStrengthen>();
            request->Key = key;
            request->ConsumeDiamond = state == Varnik::App::ConsumeState::UseDiamond;
            auto future = SendLogged<ProtocolSender::FutureOf<P::PetStrengthenResult>>(
                "PetStrengthen", [&](ProtocolSender& s) {
                    return s.SendPetStrengthen(request, NetworkDeliveryMethods::Default, RequestChannel);
                });
            if (!future) return;
            future
                ->OnResult([alive, key](const std::shared_ptr<P::PetStrengthenResult>&) {
                    // Unlike the gold mode, one success ends the window: the card's information is
                    // opened with the pet from the cache, then this pop-up closes. Without a cache
                    // the record is sent with a null pet.
                    auto me = alive();
                    if (!me) return;
                    const auto& cache = VarnikClientGlobal::DataCache();
                    auto info = std::make_shared<CM::CardInfoVo>();
                    info->Pet = cache ? cache->GetPetItem(key) : nullptr;
                    Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::CardInfoVo>(info);
                    me->Close();
                })
                .OnError([alive](const std::shared_ptr<Tessil::ErrorResult>& e) {
                    if (alive()) HandError(e);
                });
        },
        false);
}

// Stores the tip's resting place once. Reading it again during a rise would take a raised position
// for the resting one, and the tip would start higher each time.
void StrengthenComponent::MarkPos() {
    if (_pos) return;
    auto tips = Tips.Lock();
    if (tips && tips->Owner()) _pos = tips->Owner()->LocalPosition();
}

// Shows the success line and lets it rise, ready to be called again while an earlier rise is still
// running.
void StrengthenComponent::StrengthenTips(const std::string& name) {
    MarkPos();
    auto tips = Tips.Lock();
    auto* object = tips ? tips->Owner() : nullptr;
    if (!object) return;
    auto& tweens = GetEngine().Tweens();
    // The old rise is stopped and the label put back before the new one starts. The new move is
    // relative, so starting from a half-finished rise would carry the label too far.
    tweens.Kill(object);
    if (_pos) object->SetLocalPosition(*_pos);
    tips->Content = name + ClientText::StrengthenSuccess();
    Platform::Handle<Platform::Text> handle = tips;
    // On arrival only the text is cleared; the label stays raised but empty until the next call
    // resets its place. The callback holds a handle and does nothing if the label has gone.
    tweens.LocalMoveY(*object, TipsRise, TipsTime)->SetRelative().OnComplete([handle] {
        if (auto t = handle.Lock()) t->Content.clear();
    });
}

// Shows an increase as a whole number with a plus sign, in green: 12.4 becomes +12.
std::string StrengthenComponent::GetColorText(float value) {
    return StringHelper::StringGreen(Tessil::Fmt::FormatSafe("+{0:0}", {value}));
}

// ---- the pulsing row

LayoutKindDef StrengthenEffect::LayoutKind() {
    using C = StrengthenEffect;
    return LayoutKindOf<C>("StrengthenEffect", {Refs<C>("strengthens", &C::Strengthens, {"Image"})});
}

void StrengthenEffect::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

// May be called while the row is already pulsing: each image's running tweens are stopped before
// its new one starts.
void StrengthenEffect::StartEffect() {
    auto& tweens = GetEngine().Tweens();
    for (size_t i = 0; i < Strengthens.size(); ++i) {
        auto image = Strengthens[i].Lock();
        if (!image || !image->Owner()) continue;
        image->Owner()->SetActive(true);
        tweens.Kill(image.get());
        tweens.Kill(image->Owner());
        // Each image starts 0.1 seconds after the one before, at 0, 0.1, 0.2 and so on, which
        // makes the pulse travel along the row. A loop count of -1 never ends by itself, so
        // StopEffect has to stop it.
        Platform::WidgetTweens::ColorTo(tweens, *image, Platform::Color(1, 0, 0, 1), 0.3f)
            ->SetDelay(static_cast<float>(i) * 0.1f)
            .SetLoops(-1, Platform::LoopType::Yoyo);
    }
}

// Ends the endless tweens and hides the images; StartEffect shows them again.
void StrengthenEffect::StopEffect() {
    auto& tweens = GetEngine().Tweens();
    for (const auto& handle : Strengthens) {
        auto image = handle.Lock();
        if (!image || !image->Owner()) continue;
        tweens.Kill(image.get());
        tweens.Kill(image->Owner());
        image->Owner()->SetActive(false);
    }
}

// ---- the stick upgrade

LayoutKindDef StickUpgradeComponent::LayoutKind() {
    using C = StickUpgradeComponent;
    return LayoutKindOf<C>("StickUpgradeComponent",
                           {Ref<C>("oldStick", &C::OldStick, {"Image"}), Ref<C>("newStick", &C::NewStick, {"Image"}),
                            Ref<C>("effect", &C::Effect, {"Image"}), Float<C>("initY", &C::InitY)});
}

void StickUpgradeComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void StickUpgradeComponent::Start() {
    auto* object = Owner();
    if (!object) return;
    const Vector3 here = object->LocalPosition();
    // The height set in the layout is where the slide ends, so it must be read before the object
    // is moved to InitY, its starting height.
    _originY = here.y;
    object->SetLocalPosition(Vector3(here.x, InitY, here.z));
    Show(OldStick, true);
    Show(NewStick, false);
    Show(Effect, false);
    std::weak_ptr<StickUpgradeComponent> weak = Self<StickUpgradeComponent>();
    GetEngine()
        .Tweens()
        .LocalMoveY(*object, _originY, 0.5f)
        ->SetEase(Platform::Ease::OutQuad)
        .OnComplete([weak] {
            // The tween may finish after the component has gone, so each step holds only a weak
            // pointer and the chain simply stops.
            if (auto me = weak.lock(); me && me->IsAlive()) me->Step2();
        });
}

// The effect fades in while the old stick fades out, with the same delay and duration, so both
// finish together.
void StickUpgradeComponent::Step2() {
    auto& tweens = GetEngine().Tweens();
    auto effect = Effect.Lock();
    if (effect) {
        Show(Effect, true);
        // Made fully transparent before its fade starts; otherwise it would stand at its layout
        // colour during the half second of delay.
        effect->GraphicColor = Platform::Color(1, 1, 1, 0);
        Platform::WidgetTweens::FadeTo(tweens, *effect, 1.0f, 0.5f)->SetDelay(0.5f).SetEase(Platform::Ease::Linear);
    }
    std::weak_ptr<StickUpgradeComponent> weak = Self<StickUpgradeComponent>();
    const auto next = [weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) me->Step3();
    };
    if (auto old = OldStick.Lock()) {
        Platform::WidgetTweens::FadeTo(tweens, *old, 0.0f, 0.5f)
            ->SetDelay(0.5f)
            .SetEase(Platform::Ease::Linear)
            .OnComplete(next);
    } else {
        // Without an old stick there is no fade to wait for. The call comes after 1.0 second, the
        // 0.5 delay plus 0.5 fade it replaces, so the timing is unchanged.
        tweens.DelayedCall(1.0f, next);
    }
}

// By now the old stick is invisible and can be switched off. The effect fades away while the new
// stick takes its place.
void StickUpgradeComponent::Step3() {
    Rexes::PlaySound().Invoke(String("UI_Upgrade"));
    Show(OldStick, false);
    auto& tweens = GetEngine().Tweens();
    if (auto effect = Effect.Lock())
        Platform::WidgetTweens::FadeTo(tweens, *effect, 0.0f, 0.5f)->SetDelay(0.5f).SetEase(Platform::Ease::Linear);
    std::weak_ptr<StickUpgradeComponent> weak = Self<StickUpgradeComponent>();
    const auto next = [weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) me->Step4();
    };
    if (auto fresh = NewStick.Lock()) {
        Show(NewStick, true);
        // The new stick appears at half opacity at once and stays so through the delay, then rises
        // to full.
        fresh->GraphicColor = Platform::Color(1, 1, 1, 0.5f);
        Platform::WidgetTweens::FadeTo(tweens, *fresh, 1.0f, 0.5f)
            ->SetDelay(0.5f)
            .SetEase(Platform::Ease::Linear)
            .OnComplete(next);
    } else {
        tweens.DelayedCall(1.0f, next);
    }
}

// Leaves the result on view, slides back to InitY and destroys the whole object, so the sequence
// plays once per object.
void StickUpgradeComponent::Step4() {
    auto* object = Owner();
    if (!object) return;
    std::weak_ptr<StickUpgradeComponent> weak = Self<StickUpgradeComponent>();
    GetEngine()
        .Tweens()
        .LocalMoveY(*object, InitY, 0.5f)
        ->SetDelay(1.5f)
        .SetEase(Platform::Ease::InQuad)
        .OnComplete([weak] {
            auto me = weak.lock();
            if (me && me->IsAlive() && me->Owner()) me->GetEngine().Destroy(me->Owner());
        });
}

// The slides run on the owner and the fades on the images, so both kinds of target have to be
// stopped. The delayed calls are not stopped here; they test that the component is alive before
// going on.
void StickUpgradeComponent::OnDestroy() {
    auto& tweens = GetEngine().Tweens();
    if (Owner()) tweens.Kill(Owner());
    for (const auto* handle : {&OldStick, &NewStick, &Effect})
        if (auto image = handle->Lock()) tweens.Kill(image.get());
}

}  // namespace VarnikScripts::GuiComponent
