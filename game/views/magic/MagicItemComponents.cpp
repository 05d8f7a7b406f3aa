/*
 * Carries a press on an item button through the count check and the dialogs to a server request.
 * An entry method leads to CheckOwnItem and CanUseMagicItem, which either calls the OnUseMagicItem
 * hook or asks for diamonds; both ways end in RequestUseMagicItem, whose reply comes back through
 * OnRequestResult or OnRequestError. Subclasses vary the path by overriding an entry or the hook
 * and by setting _onNoCallback in Start. Dialog answers and replies arrive later, so they hold the
 * component weakly.
 */
#include "game/views/magic/MagicItemComponents.h"

#include <exception>
#include <string>
#include <utility>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/ludra/LudraFieldKinds.h"
#include "game/board/StatusCodeHelper.h"
#include "game/views/magic/GameMagicItemList.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/StringHelper.h"
#include "model/definitions/ShopConfig.h"
#include "protocol/MagicItemMessages.h"
#include "texts/ClientText.h"

namespace Varnik::Views {

namespace {

using Data::ClientText;

// A dialog button that reaches the component only while it lives: a dialog
// may still be open when the scene goes.
template <class C>
Tessil::Extensions::Ludra::Action Button(const std::shared_ptr<C>& self, std::function<void(C&)> run) {
    const Platform::Handle<C> weak(self);
    return Tessil::Box(Tessil::Delegate<void()>([weak, run = std::move(run)] {
        if (auto me = weak.Lock()) run(*me);
    }));
}

// The count the player holds of a type: 0 without a client, a data cache or
// a state, and when the read fails.
int32_t HeldCount(Model::MagicItemTypes type) {
    // A failed read counts as 0, so the player is asked about diamonds and no free use is
    // requested on an unknown count.
    try {
        const auto& cache = Client::VarnikClientGlobal::DataCache();
        if (!cache) return 0;
        const auto state = cache->GetMagicItemState(type);
        return state ? state->CardNum : 0;
    } catch (const std::exception& e) {
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The magic item count could not be read: ") + e.what()));
        return 0;
    }
}

// The shop's diamonds for one use; 1 without a shop configuration.
int32_t DiamondPrice(Model::MagicItemTypes type) {
    const auto shop = Model::ShopConfig::Default();
    const int32_t price = shop ? shop->ConvertDiamondFromMagicItem(type) : 1;
    // A configured price of 0 or -3 also becomes 1. The number is only shown in the question; the
    // request carries just the ConsumeDiamond flag.
    return price < 1 ? 1 : price;
}

// Wraps a local failure in the same type a server refusal arrives as, so that OnRequestError
// handles both.
std::shared_ptr<Tessil::ErrorResult> ClientFailure(const std::string& what) {
    return std::make_shared<Tessil::ErrorResult>(Tessil::String("ClientError"), Tessil::String(what),
                                                 Tessil::String("MagicBaseComponent"));
}

}  // namespace

// ---------------------------------------------------------------- the base

void MagicBaseComponent::OnDestroy() {
    // The callbacks set in the Start methods capture a raw this, so the callback is dropped here
    // before the base is torn down.
    _magicItem.Reset();
    _onNoCallback = nullptr;
    DezBehaviour::OnDestroy();
}

std::shared_ptr<GameMagicItem> MagicBaseComponent::MagicItem() {
    // The flag is set even when no GameMagicItem is found, so a miss is not searched again: the
    // item must be on the object before the first call. Without an owner the flag stays false and
    // a later call tries again.
    if (!_lookedUp && Owner()) {
        _magicItem = Owner()->GetComponent<GameMagicItem>();
        _lookedUp = true;
    }
    return _magicItem.Lock();
}

void MagicBaseComponent::UseMagicItem() { CheckOwnItem(); }

// The aimed entry does nothing here; CellMagicComponent overrides it to keep the cell and run the
// check.
void MagicBaseComponent::UseMagicItem(int32_t, int32_t) {}

// The default hook sends the free request without a further question. Add step and shuffle
// override it to confirm first.
void MagicBaseComponent::OnUseMagicItem() { RequestUseMagicItem(false); }

void MagicBaseComponent::OnRequestResult(const std::shared_ptr<Protocol::UseMagicItemResult>&) {}

void MagicBaseComponent::OnRequestError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    if (!error) return;
    auto dialog = std::make_shared<ClientModel::OkDialogVo>();
    dialog->Message = Tessil::String(Helpers::StatusCodeHelper::GetText(error->StatusCode.str()));
    Handle(dialog);
}

void MagicBaseComponent::CheckOwnItem() {
    auto item = MagicItem();
    if (!item) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("A magic item button has no GameMagicItem: nothing to use."));
        return;
    }
    CanUseMagicItem(item->MagicType);
}

// With a count of 2 the OnUseMagicItem hook runs; with 0 or -1 the diamond question opens. Its yes
// calls RequestUseMagicItem(true) directly and not the hook, so a paying player does not get the
// item's own confirmation on top.
void MagicBaseComponent::CanUseMagicItem(Model::MagicItemTypes type) {
    // A negative count from the server is no count to spend.
    if (HeldCount(type) > 0) {
        OnUseMagicItem();
        return;
    }
    const std::string price = Helpers::StringHelper::StringDiamond(std::to_string(DiamondPrice(type)));
    AskYesNo(
        ClientText::GetAskDiamondUseMaigcFormat(price), [](MagicBaseComponent& me) { me.RequestUseMagicItem(true); },
        [](MagicBaseComponent& me) {
            // Calling an empty std::function throws, and row and column clears never set this one.
            if (me._onNoCallback) me._onNoCallback();
        });
}

void MagicBaseComponent::AskYesNo(std::string message, std::function<void(MagicBaseComponent&)> onYes,
                                  std::function<void(MagicBaseComponent&)> onNo) {
    auto self = Self<MagicBaseComponent>();
    if (!self) return;
    auto dialog = std::make_shared<ClientModel::YesNoDialogVo>();
    dialog->Message = Tessil::String(std::move(message));
    dialog->OnYes = Button<MagicBaseComponent>(self, std::move(onYes));
    dialog->OnNo = Button<MagicBaseComponent>(self, std::move(onNo));
    Handle(dialog);
}

void MagicBaseComponent::RequestUseMagicItem(bool consumeDiamond) {
    auto item = MagicItem();
    auto self = Self<MagicBaseComponent>();
    // Without an item there is no type to send, and without self nothing could receive the reply,
    // so no request is made.
    if (!item || !self) return;
    auto request = std::make_shared<Protocol::UseMagicItem>();
    request->MagicItemType = item->MagicType;
    request->ConsumeDiamond = consumeDiamond;
    const auto& sender = Client::VarnikClientGlobal::Sender();
    if (!sender) {
        OnRequestError(ClientFailure("The game client is not set up."));
        return;
    }
    Protocol::Updaters::ProtocolSender::FutureOf<Protocol::UseMagicItemResult> future;
    // A throw while sending is turned into an error result, so the player sees a dialog as for a
    // refusal and the exception does not leave the click handler.
    try {
        future = sender->SendUseMagicItem(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
    } catch (const std::exception& e) {
        OnRequestError(ClientFailure(e.what()));
        return;
    }
    if (!future) return;
    // The reply may come after the scene has gone; the weak handle then drops it.
    const Platform::Handle<MagicBaseComponent> weak(self);
    future
        ->OnResult([weak](const std::shared_ptr<Protocol::UseMagicItemResult>& result) {
            if (auto me = weak.Lock()) me->OnRequestResult(result);
        })
        .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
            if (auto me = weak.Lock()) me->OnRequestError(error);
        });
}

// ---------------------------------------------------------------- add step and shuffle

void AddStepComponent::Start() {
    _onNoCallback = [this] { IsNotAddStep(); };
}

// Reached only with a positive count, so yes sends a free request. The casts hold because AskYesNo
// passes back the same object that asked.
void AddStepComponent::OnUseMagicItem() {
    AskYesNo(
        ClientText::MagicAddStep(), [](MagicBaseComponent& me) { static_cast<AddStepComponent&>(me).IsAddStep(); },
        [](MagicBaseComponent& me) { static_cast<AddStepComponent&>(me).IsNotAddStep(); });
}

void PieceRandomComponent::Start() {
    MagicBaseComponent::Start();
    _onNoCallback = [this] { IsNotPieceRandom(); };
}

// Shuffling asks with the add-step text: the two share one confirmation.
void PieceRandomComponent::OnUseMagicItem() {
    AskYesNo(
        ClientText::MagicAddStep(), [](MagicBaseComponent& me) { static_cast<PieceRandomComponent&>(me).PieceRandom(); },
        [](MagicBaseComponent& me) { static_cast<PieceRandomComponent&>(me).IsNotPieceRandom(); });
}

// ---------------------------------------------------------------- clear stick

void ClearStickComponent::Start() {
    MagicBaseComponent::Start();
    _onNoCallback = [this] { DonotUse(); };
}

// The dialog comes before the count is checked. Its yes runs CheckOwnItem, so a player with a
// count sends the request at once, while one without sees the diamond question as a second dialog.
void ClearStickComponent::GUI_UseMagic() {
    auto self = Self<ClearStickComponent>();
    if (!self) return;
    auto dialog = std::make_shared<ClientModel::ClearStickVo>();
    dialog->OnYes = Button<ClearStickComponent>(self, [](ClearStickComponent& me) { me.ClearStickUse(); });
    dialog->OnNo = Button<ClearStickComponent>(self, [](ClearStickComponent& me) { me.DonotUse(); });
    Handle(dialog);
}

void ClearStickComponent::NoOpenShop() {
    auto self = Self<ClearStickComponent>();
    if (!self) return;
    auto dialog = std::make_shared<ClientModel::OkDialogVo>();
    dialog->Message = Tessil::String(ClientText::NoOpenShop());
    dialog->OnOk = Button<ClearStickComponent>(self, [](ClearStickComponent& me) { me.DonotUse(); });
    Handle(dialog);
}

// ---------------------------------------------------------------- the cell items

void CellMagicComponent::Start() {
    MagicBaseComponent::Start();
    // OnError passes a null error on, and OnRequestError returns on null, so declining the payment
    // shows nothing.
    _onNoCallback = [this] { OnError(); };
}

// The cell is stored before the check, so U and V already give the new cell when the check sends a
// request or opens a dialog. The values are not range-checked here.
void CellMagicComponent::UseMagicItem(int32_t u, int32_t v) {
    _u = u;
    _v = v;
    CheckOwnItem();
}

}  // namespace Varnik::Views
