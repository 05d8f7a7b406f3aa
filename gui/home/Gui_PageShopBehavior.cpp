/*
 * Keeps the shop page in step with the game record: events come in, the cache's record goes to
 * PerformDisplay, and UpdateDisplay turns it into shown, filled or hidden views. Start makes the
 * mediators, hooks the sender's and the cache's events, and puts the matching undo actions into
 * Listeners. The handlers hold the page weakly, so an event that comes after the page has gone
 * does nothing. Whether the shop is open is read from the cache at redraw time and not from the
 * displayed record.
 */
#include "gui/home/Gui_PageShopBehavior.h"

#include <exception>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/reactive/Disposables.h"
#include "gui/shell/LayoutFields.h"
#include "model/definitions/ShopConfig.h"
#include "model/player/GameData.h"
#include "protocol/CharacterMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/ShopMessages.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::VarnikClientGlobal;
namespace M = Varnik::Model;
namespace P = Varnik::Protocol;

namespace {

// Switches the scene object the view sits on, not the view itself. A null view or one without an
// owner is skipped, so callers may pass the result of Lock() unchecked.
template <class T>
void ShowOwner(const std::shared_ptr<T>& view, bool shown) {
    if (view && view->Owner()) view->Owner()->SetActive(shown);
}

// An empty slot hides the view; an offer shows it and is displayed.
void SetUp(const std::shared_ptr<Gui_Item_ShopCardBehavior>& view, const std::shared_ptr<M::ShopCardItem>& offer) {
    if (!view) return;
    if (!offer) {
        ShowOwner(view, false);
        return;
    }
    // The object is activated before it draws, so PerformDisplay runs on a view that is already
    // shown.
    ShowOwner(view, true);
    view->PerformDisplay(offer);
}

}  // namespace

// Pairs the layout's field names with the members they fill: Refs for a list of handles, Ref for a
// single one. The last argument names the component expected there and is empty for the two
// groups, which are plain scene objects. A new handle member needs an entry here, and also a place
// in the header's hand-written copy constructor.
LayoutKindDef Gui_PageShopBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_PageShopBehavior;
    return LayoutKindOf<C>("Gui_PageShopBehavior",
                           {Refs<C>("shopCardItems", &C::ShopCardItems, {"Gui_Item_ShopCardBehavior"}),
                            Refs<C>("shopChestItems", &C::ShopChestItems, {"Gui_Item_ShopChestBehavior"}),
                            Ref<C>("cardGroup", &C::CardGroup, {}), Ref<C>("chestGroup", &C::ChestGroup, {}),
                            Ref<C>("textNotOpened", &C::TextNotOpened, {"Text"}),
                            Refs<C>("shopStrengthenItems", &C::ShopStrengthenItems, {"Gui_Item_ShopCardBehavior"})});
}

void Gui_PageShopBehavior::OnCopied(const Platform::CopyMap& map) {
    MainUIPage::OnCopied(map);
    // The copy constructor took over the source's handles as they were. Until they are re-pointed
    // through the map, the copy would draw into the source page's views.
    RemapLayoutFields(*this, map);
}

void Gui_PageShopBehavior::Start() {
    auto self = Self<Gui_PageShopBehavior>();
    for (const auto& mediator : GetMediators<Gui_PageShopBehavior>(self)) {
        if (!mediator) continue;
        _mediators.push_back(mediator);
        // The action owns a reference to the mediator, so the mediator is still there to be
        // destroyed even after OnDestroy has emptied _mediators.
        if (auto object = std::dynamic_pointer_cast<Tessil::Object>(mediator))
            Listeners += std::make_shared<Tessil::Dez::DisposableAction>([object] { object->Destroy(); });
    }
    const Platform::Handle<Gui_PageShopBehavior> weak(self);
    if (const auto& sender = VarnikClientGlobal::Sender()) {
        // The handlers are kept as named values because Unsubscribe further down must be given the
        // same ones that were subscribed. What the reply carries is not read: the redraw takes its
        // data from the cache.
        const P::Updaters::ProtocolEvent<P::ShopBuyCardResult>::Handler bought(
            [weak](const std::shared_ptr<P::ShopBuyCardResult>&) {
                if (auto me = weak.Lock()) me->RedrawFromCache();
            });
        const P::Updaters::ProtocolEvent<P::ShopCardStrengthNotify>::Handler strengthened(
            [weak](const std::shared_ptr<P::ShopCardStrengthNotify>&) {
                if (auto me = weak.Lock()) me->RedrawFromCache();
            });
        sender->ShopBuyCardResultNotify.Subscribe(bought);
        sender->ShopCardStrengthNotifyNotify.Subscribe(strengthened);
        // Held weakly, so the page's clean-up does not keep the sender alive; if the sender went
        // first there is nothing left to unhook.
        std::weak_ptr<P::Updaters::ProtocolSender> weakSender = sender;
        Listeners += std::make_shared<Tessil::Dez::DisposableAction>([weakSender, bought, strengthened] {
            if (auto s = weakSender.lock()) {
                s->ShopBuyCardResultNotify.Unsubscribe(bought);
                s->ShopCardStrengthNotifyNotify.Unsubscribe(strengthened);
            }
        });
    }
    if (const auto& cache = VarnikClientGlobal::DataCache()) {
        Tessil::Dez::DezEventHandle<std::shared_ptr<P::PetItemNotify>>::Callback pet(
            [weak](const std::shared_ptr<P::PetItemNotify>&) {
                if (auto me = weak.Lock()) me->RedrawFromCache();
            });
        Tessil::Dez::DezEventHandle<std::shared_ptr<P::OpenGameSystemNotify>>::Callback opened(
            [weak](const std::shared_ptr<P::OpenGameSystemNotify>& n) {
                auto me = weak.Lock();
                // Other systems opening leave the page alone. The displayed record stays as it is;
                // UpdateDisplay asks the cache again whether the shop is open, and that answer is
                // what changed.
                if (me && n && n->GameSystem == M::GameSystemEnum::ShopCard) me->UpdateDisplay();
            });
        cache->PetUpdated.AddListener(pet);
        cache->OpenGameSystemUpdated.AddListener(opened);
        std::weak_ptr<Varnik::Client::ClientGameDataCache> weakCache = cache;
        Listeners += std::make_shared<Tessil::Dez::DisposableAction>([weakCache, pet, opened] {
            if (auto c = weakCache.lock()) {
                c->PetUpdated.RemoveListener(pet);
                c->OpenGameSystemUpdated.RemoveListener(opened);
            }
        });
    }
    MainUIPage::Start();
}

void Gui_PageShopBehavior::OnDestroy() {
    _mediators.clear();
    MainUIPage::OnDestroy();
}

// Without a cache a null record is passed on, which UpdateDisplay draws as no offers and no
// chests.
void Gui_PageShopBehavior::RedrawFromCache() {
    const auto& cache = VarnikClientGlobal::DataCache();
    PerformDisplay(cache ? cache->Data() : nullptr);
}

void Gui_PageShopBehavior::UpdateCurrency() { RedrawFromCache(); }

void Gui_PageShopBehavior::UpdateDisplay() {
    // Calls before the start draw nothing and are not counted in _redraws.
    if (!IsStarted()) return;
    ++_redraws;
    const auto& data = DisplayedData();
    const auto& cache = VarnikClientGlobal::DataCache();
    // A missing cache counts as not opened: both groups are hidden and the text is shown. The
    // slots below are filled in either case, inside a hidden group if need be.
    const bool opened = cache && cache->IsGameSystemOpened(M::GameSystemEnum::ShopCard);
    if (auto group = CardGroup.Lock()) group->SetActive(opened);
    if (auto group = ChestGroup.Lock()) group->SetActive(opened);
    if (auto text = TextNotOpened.Lock(); text && text->Owner()) text->Owner()->SetActive(!opened);

    // Card views past the offers are hidden as the spare strengthening views
    // are: an old offer left on show would still be bought by a tap.
    const auto* offers = data ? &data->ShopCardItems : nullptr;
    // The loop runs over the views, not the offers. With 6 views and 4 offers, views 0 to 3 go
    // through SetUp and 4 and 5 are hidden; offers beyond the last view are not drawn. A null
    // offer inside the list hides its view too.
    for (size_t i = 0; i < ShopCardItems.size(); ++i) {
        auto view = ShopCardItems[i].Lock();
        if (offers && i < offers->size()) {
            SetUp(view, (*offers)[i]);
        } else {
            ShowOwner(view, false);
        }
    }
    const auto* strengthen = data ? &data->ShopCardStrengthen : nullptr;
    for (size_t i = 0; i < ShopStrengthenItems.size(); ++i) {
        auto view = ShopStrengthenItems[i].Lock();
        if (!view) continue;
        // Set before the offer is displayed, so the card already knows its kind when
        // PerformDisplay runs.
        view->StrengThen(true);
        if (strengthen && i < strengthen->size()) {
            SetUp(view, (*strengthen)[i]);
        } else {
            ShowOwner(view, false);
        }
    }

    // The chest row of the band that holds the rank.
    std::shared_ptr<M::ShopChestRankConfig> row;
    // Without a configuration or a record the row stays null, and the loop below then hides all
    // the chests.
    if (const auto config = M::ShopConfig::Default(); config && data) {
        try {
            row = config->GetShopChestRankConfigByRank(data->BattleRank);
        } catch (const std::exception&) {
            row = nullptr;  // no battle configuration: no chests
        }
    }
    for (size_t i = 0; i < ShopChestItems.size(); ++i) {
        auto view = ShopChestItems[i].Lock();
        if (!view) continue;
        view->Index = static_cast<int32_t>(i);
        // One null stands for three cases: no row, a row shorter than the views, and an empty
        // entry in it. With 3 chests and 4 views, view 3 gets null and is hidden.
        const auto entry = row && i < row->Chests.size() ? row->Chests[i] : nullptr;
        ShowOwner(view, entry != nullptr);
        if (entry) view->PerformDisplay(entry);
    }
}

}  // namespace VarnikScripts::GuiComponent
