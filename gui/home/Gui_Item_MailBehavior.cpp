/*
 * Draws one mail with its age, its rewards and its claim button, and sends the claim for it. After
 * the first display, both the mail-state push and the claim's result lead to RedrawFromCache,
 * which takes the record anew from the player's cached mails. Claiming, matching a push and
 * redrawing all go by ItemIndex and not by the record shown, so whoever fills the item must keep
 * the two in step.
 */
#include "gui/home/Gui_Item_MailBehavior.h"

#include <cstdlib>

#include "gui/home/CatSupport.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/home/NoticeViews.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/LayoutFields.h"
#include "model/player/GameData.h"
#include "protocol/MailMessages.h"
#include "protocol/SessionMessages.h"

namespace VarnikScripts::GuiComponent {

void Gui_Item_MailBehavior::Start() {
    // Held weakly, so that the subscriptions below do not keep the item alive.
    std::weak_ptr<Gui_Item_MailBehavior> weak = Self<Gui_Item_MailBehavior>();
    CatSupport::OnClick<Gui_Item_MailBehavior>(Listeners, GetButton, weak,
                                               [](Gui_Item_MailBehavior& me) { me.ClaimReward(); });
    CatSupport::Follow(Listeners, &Varnik::Client::ClientGameDataCache::MailStateUpdated,
                       [weak](const std::shared_ptr<Varnik::Protocol::MailStateNotify>& notify) {
                           // Every started mail item hears each push, and the index picks the one
                           // concerned: a push for mail 2 redraws only an item whose ItemIndex is
                           // 2.
                           auto me = weak.lock();
                           if (me && me->IsAlive() && notify && notify->Index == me->ItemIndex) me->RedrawFromCache();
                       });
    ViewBehaviourOf::Start();
}

LayoutKindDef Gui_Item_MailBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_MailBehavior;
    const std::vector<std::string> digits = {"DigiImageGroup"}, text = {"Text"}, image = {"Image"};
    // The quoted names are the layout's own keys, spelling included. Renaming a member leaves them
    // as they are.
    return LayoutKindOf<C>("Gui_Item_MailBehavior",
                           {Ref<C>("title", &C::Title, text), Ref<C>("content", &C::Content, text),
                            Ref<C>("goldItem", &C::GoldItem, image), Ref<C>("dimondItem", &C::DimondItem, image),
                            Ref<C>("goldItemNum", &C::GoldItemNum, digits),
                            Ref<C>("dimondItemNum", &C::DimondItemNum, digits),
                            Ref<C>("getButton", &C::GetButton, {"Button"}), Ref<C>("time", &C::Time, text)});
}

void Gui_Item_MailBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

std::string Gui_Item_MailBehavior::AgeText(Tessil::DateTime time, Tessil::DateTime now) {
    // The sign is dropped, so the order of the two times does not matter. A difference of 0 days
    // reads "今天", 1 reads "昨天" and 5 reads "5天前".
    const int32_t days = std::abs((now - time).Days());
    if (days == 0) return "今天";
    if (days == 1) return "昨天";
    return std::to_string(days) + "天前";
}

void Gui_Item_MailBehavior::UpdateDisplay() {
    // Before Start, or without a record, the widgets keep what they show.
    if (!IsStarted()) return;
    const auto& mail = DisplayedData();
    if (!mail) return;
    NoticeViews::SetText(Title, NoticeViews::Literal(mail->Title.str()));
    NoticeViews::SetText(Content, NoticeViews::Literal(mail->Content.str()));
    // The number is written even when it is 0; the two Show calls then hide both picture and
    // digits. Items are redrawn with other records, so each display has to set the visibility both
    // ways.
    NoticeViews::SetDigits(GoldItemNum, std::to_string(mail->RewardGolds));
    HotpotViews::Show(GoldItem, mail->RewardGolds >= 1);
    HotpotViews::Show(GoldItemNum, mail->RewardGolds >= 1);
    NoticeViews::SetDigits(DimondItemNum, std::to_string(mail->RewardDiamonds));
    HotpotViews::Show(DimondItem, mail->RewardDiamonds >= 1);
    HotpotViews::Show(DimondItemNum, mail->RewardDiamonds >= 1);
    if (auto button = GetButton.Lock()) {
        auto* object = button->Owner();
        auto caption = object ? object->GetComponentInChildren<Platform::Text>(true) : nullptr;
        // As the record has it: the mail's checked flag, not its claimed one.
        if (mail->MailChecked) {
            // A checked mail keeps its button on screen but disabled, even when it carried no
            // reward, so the player can see that it is done.
            button->Interactable = false;
            if (object) object->SetActive(true);
            if (caption) caption->Content = Claimed;
        } else {
            button->Interactable = true;
            // An unchecked mail offers the button only if there is something to claim: 0 gold and
            // 5 diamonds show it, 0 and 0 hide it.
            if (object) object->SetActive(mail->RewardGolds >= 1 || mail->RewardDiamonds >= 1);
            if (caption) caption->Content = Claim;
        }
    }
    // The server's clock, as every other age on these screens.
    NoticeViews::SetText(Time, AgeText(mail->Time, HotpotViews::ServerNow()));
}

void Gui_Item_MailBehavior::ClaimReward() {
    using Sender = Varnik::Protocol::Updaters::ProtocolSender;
    // Copied before sending, so the request carries the position the item had at the tap.
    const int32_t index = ItemIndex;
    auto future = CatSupport::Send<Sender::FutureOf<Varnik::Protocol::ClaimMailRewardResult>>(
        "ClaimMailReward", [index](Sender& s) {
            auto request = std::make_shared<Varnik::Protocol::ClaimMailReward>();
            request->Index = index;
            return s.SendClaimMailReward(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                         NoticeViews::RequestChannel);
        });
    if (!future) return;
    const Platform::Handle<Gui_Item_MailBehavior> weak(Self<Gui_Item_MailBehavior>());
    future
        ->OnResult([weak](const std::shared_ptr<Varnik::Protocol::ClaimMailRewardResult>& result) {
            // The answer may come after the item has been removed; then there is neither a flight
            // nor a redraw.
            auto me = weak.Lock();
            if (!me || !me->IsAlive()) return;
            if (auto fly = me->Get<CurrencyFlyEffectComponent>()) {
                auto button = me->GetButton.Lock();
                // The rewards start from the button, or from the item itself when the button is
                // gone. An empty result passes null rewards on.
                fly->StartRewardFly(result ? result->Rewards : nullptr, button ? button->Owner() : me->Owner(), 0);
            }
            // Draws whatever the cache holds at this moment. If the mail-state push comes later,
            // it draws the item once more.
            me->RedrawFromCache();
        })
        .OnError(&CatSupport::ShowError);
}

void Gui_Item_MailBehavior::RedrawFromCache() {
    const auto data = CatSupport::Data();
    // The cached list can be shorter than when the item got its index. With 3 mails only 0 to 2
    // are drawn; any other index leaves the item unchanged.
    if (!data || ItemIndex < 0 || static_cast<std::size_t>(ItemIndex) >= data->Mails.size()) return;
    PerformDisplay(data->Mails[static_cast<std::size_t>(ItemIndex)]);
}

}  // namespace VarnikScripts::GuiComponent
