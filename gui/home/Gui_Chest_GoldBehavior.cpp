/*
 * Shows the price of one shop chest offer and carries out its purchase. Entry looks the offer up
 * afresh for each redraw and each tap, so both follow the player's current battle rank. A tap goes
 * from OnChestButton through the economy service's test to Buy, which sends the request and passes
 * rewards or errors on to the global mapper. Currency and chest pushes lead back to UpdateDisplay.
 */
#include "gui/home/Gui_Chest_GoldBehavior.h"

#include <exception>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/Disposables.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/definitions/ShopConfig.h"
#include "model/player/GameData.h"
#include "protocol/ChestMessages.h"
#include "protocol/VitalityMessages.h"
#include "protocol/ShopMessages.h"
#include "registry/IEconomyService.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
namespace M = Varnik::Model;
namespace P = Varnik::Protocol;

namespace {

// Null until the client has a data cache holding player data; callers check for that.
std::shared_ptr<M::GameData> PlayerData() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    return cache ? cache->Data() : nullptr;
}

std::shared_ptr<Varnik::App::IEconomyService> Economy() {
    return DezMapper::Global()->Get<Varnik::App::IEconomyService>();
}

}  // namespace

LayoutKindDef Gui_Chest_GoldBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Chest_GoldBehavior;
    return LayoutKindOf<C>(
        "Gui_Chest_GoldBehavior",
        {Ref<C>("text", &C::Text, {"Text"}), Ref<C>("chestBtn", &C::ChestBtn, {"Button"}),
         Ref<C>("canOpenButton", &C::CanOpenButton, {}), Ref<C>("glow", &C::Glow, {"Image"}),
         Ref<C>("textImage", &C::TextImage, {"Image"}), SpriteOf<C>("openSprite", &C::OpenSprite),
         SpriteOf<C>("chestSprite", &C::ChestSprite), Int<C>("index", &C::Index)});
}

void Gui_Chest_GoldBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_Chest_GoldBehavior::Start() {
    // Read before the first redraw: once UpdateDisplay has painted the price red, the layout's own
    // colour could no longer be read from the text.
    if (auto text = Text.Lock()) _textColor = text->GraphicColor;
    const Platform::Handle<Gui_Chest_GoldBehavior> weak(Self<Gui_Chest_GoldBehavior>());
    if (auto button = ChestBtn.Lock()) {
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.Lock()) me->OnChestButton();
        });
    }
    if (const auto& sender = Varnik::Client::VarnikClientGlobal::Sender()) {
        // The pushes of the offer's currencies and of this chest redraw it.
        const P::Updaters::ProtocolEvent<P::CurrencyUpdateNotify>::Handler currency(
            [weak](const std::shared_ptr<P::CurrencyUpdateNotify>& n) {
                auto me = weak.Lock();
                if (!me || !n) return;
                const auto entry = me->Entry();
                // A gold push redraws whatever the offer costs, even when there is no offer.
                // Another currency counts only if it is the offer's: a ring push redraws a ring
                // offer but not a diamond one.
                if (n->CurrencyType == M::CurrencyTypes::Gold ||
                    (entry && n->CurrencyType == entry->Currency))
                    me->UpdateDisplay();
            });
        const P::Updaters::ProtocolEvent<P::ChestStateNotify>::Handler chest(
            [weak](const std::shared_ptr<P::ChestStateNotify>& n) {
                auto me = weak.Lock();
                if (me && n && n->Type == M::ChestTypes::GoldBuying) me->UpdateDisplay();
            });
        // The handlers are named objects because the same ones must be handed to Unsubscribe
        // later.
        sender->CurrencyUpdateNotifyNotify.Subscribe(currency);
        sender->ChestStateNotifyNotify.Subscribe(chest);
        // The clean-up holds the sender weakly, so this widget does not prolong its life; if the
        // sender has gone, there is nothing left to unsubscribe from.
        std::weak_ptr<P::Updaters::ProtocolSender> weakSender = sender;
        Listeners += std::make_shared<Tessil::Dez::DisposableAction>([weakSender, currency, chest] {
            if (auto s = weakSender.lock()) {
                s->CurrencyUpdateNotifyNotify.Unsubscribe(currency);
                s->ChestStateNotifyNotify.Unsubscribe(chest);
            }
        });
    }
    // The base start comes last, when the text colour is stored and the listeners are in place.
    ViewBehaviourOf::Start();
}

std::shared_ptr<M::ShopChestConfig> Gui_Chest_GoldBehavior::Entry() const {
    const auto config = M::ShopConfig::Default();
    const auto data = PlayerData();
    if (!config || !data) return nullptr;
    std::shared_ptr<M::ShopChestRankConfig> band;
    try {
        // The band that holds the rank's points, not the rank read as a row.
        band = config->GetShopChestRankConfigByRank(data->BattleRank);
    } catch (const std::exception&) {
        return nullptr;  // no battle configuration
    }
    // Index is checked against the band found now, as bands may differ in length. With three
    // chests, 0 to 2 are accepted, while -1 and 3 give no offer.
    if (!band || Index < 0 || static_cast<std::size_t>(Index) >= band->Chests.size()) return nullptr;
    return band->Chests[Index];
}

void Gui_Chest_GoldBehavior::UpdateDisplay() {
    // Counts each call, including those that find no text or no offer.
    ++_redraws;
    auto text = Text.Lock();
    if (!text) return;
    const auto entry = Entry();
    if (!entry) {
        // With no offer the price is emptied and the colour reset, so red from an earlier offer
        // does not linger.
        text->Content.clear();
        text->GraphicColor = _textColor;
        return;
    }
    text->Content = std::to_string(entry->Value);
    // Against the offer's own currency.
    const auto data = PlayerData();
    const auto economy = Economy();
    bool payable = true;
    // Diamonds are compared with the player data directly. Rings and gold go by the economy
    // service when it is registered and by the stored balance otherwise, where 500 gold pays a
    // price of 500 and 499 turns it red. Any currency other than diamonds and rings is treated as
    // gold.
    switch (entry->Currency) {
        case M::CurrencyTypes::Diamond: payable = data && data->Diamond >= entry->Value; break;
        case M::CurrencyTypes::Ring: payable = economy ? economy->CanUseRing(entry->Value) : data && data->Ring >= entry->Value; break;
        default: payable = economy ? economy->CanUseGold(entry->Value) : data && data->Gold >= entry->Value; break;
    }
    text->GraphicColor = payable ? _textColor : Platform::Color(1, 0, 0);
}

void Gui_Chest_GoldBehavior::OnChestButton() {
    const auto entry = Entry();
    const auto economy = Economy();
    // Without an offer or an economy service the tap does nothing.
    if (!entry || !economy) return;
    const Platform::Handle<Gui_Chest_GoldBehavior> weak(Self<Gui_Chest_GoldBehavior>());
    // Copied at the tap, so the purchase is for the chest that was tapped even if Index changes
    // before the answer arrives.
    const int32_t index = Index;
    // The answer may come after the widget is gone, hence the lock. Cancel sends nothing; other
    // states buy, and UseDiamond alone sets the request's diamond flag.
    auto answer = [weak, index](Varnik::App::ConsumeState state) {
        auto me = weak.Lock();
        if (!me || state == Varnik::App::ConsumeState::Cancel) return;
        me->Buy(index, state == Varnik::App::ConsumeState::UseDiamond);
    };
    // The test in the offer's own currency.
    switch (entry->Currency) {
        case M::CurrencyTypes::Diamond:
            economy->TestDiamond(entry->Value, String(Varnik::Data::ClientText::GetAskOpenChestByDiamondFormat(entry->Value)),
                                 String(""), answer);
            break;
        case M::CurrencyTypes::Ring: economy->TestRingOrDiamond(entry->Value, answer, false); break;
        default: economy->TestGoldOrDiamond(entry->Value, answer, false); break;
    }
}

void Gui_Chest_GoldBehavior::Buy(int32_t index, bool consumeDiamond) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<P::ShopOpenChest>();
    // The request names the chest by position and carries no price.
    request->Index = index;
    request->ConsumeDiamond = consumeDiamond;
    P::Updaters::ProtocolSender::FutureOf<P::ShopOpenChestResult> future;
    // An exception while sending is turned into an ErrorResult for the mapper, the same route that
    // a failed reply takes below.
    try {
        future = sender->SendShopOpenChest(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
    } catch (const std::exception& e) {
        DezMapper::Global()->Handle<Tessil::ErrorResult>(
            std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(e.what()), String("ShopOpenChest")));
        return;
    }
    if (!future) return;
    // Neither callback captures the widget, so a reply that arrives after it has gone still
    // delivers its rewards or error.
    future
        ->OnResult([](const std::shared_ptr<P::ShopOpenChestResult>& result) {
            // A reply without rewards opens no chest window.
            if (!result || !result->Rewards) return;
            auto chest = std::make_shared<Varnik::ClientModel::ChestGetVo>();
            chest->Reward = result->Rewards;
            // The quality is fixed here and does not depend on the offer or the reply.
            chest->Quality = M::ChestQuality::Quality3;
            DezMapper::Global()->Handle<Varnik::ClientModel::ChestGetVo>(chest);
        })
        .OnError([](const std::shared_ptr<Tessil::ErrorResult>& error) {
            if (error) DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
        });
}

}  // namespace VarnikScripts::GuiComponent
