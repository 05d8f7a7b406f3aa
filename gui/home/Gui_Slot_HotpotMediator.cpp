#include "gui/home/Gui_Slot_HotpotMediator.h"

#include <memory>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/reactive/Delegate.h"
#include "game/board/StatusCodeHelper.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/viewmodels/DialogVos.h"
#include "protocol/HotpotMessages.h"
#include "registry/IEconomyService.h"

namespace VarnikScripts::GuiComponent {

namespace P = Varnik::Protocol;
using Sender = P::Updaters::ProtocolSender;

void ShowNotEnoughCharacterLevel() {
    auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
    dialog->Message = Tessil::String(Varnik::Helpers::StatusCodeHelper::GetText("NotEnoughCharacterLevel"));
    if (auto mapper = Tessil::Dez::Mapping::DezMapper::Global()) mapper->Handle<Varnik::ClientModel::OkDialogVo>(dialog);
}

void Gui_Slot_HotpotMediator::OnInitialize() {
    auto slot = Target();
    if (!slot) return;
    if (auto add = slot->AddBtn.Lock()) Listeners += add->OnClick.Subscribe([this] { OnAddButton(); });
}

void Gui_Slot_HotpotMediator::OnDispose() {
    if (Listeners) Listeners->Dispose();
}

void Gui_Slot_HotpotMediator::OnAddButton() {
    auto slot = Target();
    if (!slot) return;
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!cache || !cache->CanHotpotSlotOpen(slot->Index)) {
        ShowNotEnoughCharacterLevel();
        return;
    }
    auto economy = Get<Varnik::App::IEconomyService>();
    if (!economy) return;
    const int32_t index = slot->Index;
    auto alive = HotpotViews::Alive(slot);
    economy->TestGoldOrDiamond(
        cache->GetHotpotSlotOpenPrice(index),
        [alive, index](Varnik::App::ConsumeState state) {
            if (state == Varnik::App::ConsumeState::Cancel || !alive()) return;
            auto request = std::make_shared<P::OpenHotpotSlot>();
            request->Index = index;
            request->ConsumeDiamond = state == Varnik::App::ConsumeState::UseDiamond;
            auto future = HotpotViews::Send("OpenHotpotSlot", [&](Sender& s) {
                return s.SendOpenHotpotSlot(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                            HotpotViews::RequestChannel);
            });
            if (!future) return;
            future->OnError([alive](const std::shared_ptr<Tessil::ErrorResult>& error) {
                if (alive()) HotpotViews::ReportError(error);
            });
        },
        true);
}

}  // namespace VarnikScripts::GuiComponent
