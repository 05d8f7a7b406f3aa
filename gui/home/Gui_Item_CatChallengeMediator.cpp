/*
 * Subscribes the challenge cat to the cache's chest updates and sends its button tap on as a
 * window request. Both subscriptions go into Listeners.
 */
#include "gui/home/Gui_Item_CatChallengeMediator.h"

#include "gui/home/CatSupport.h"
#include "gui/viewmodels/HomeVos.h"
#include "protocol/ChestMessages.h"

namespace VarnikScripts::GuiComponent {

void Gui_Item_CatChallengeMediator::OnInitialize() {
    auto item = Target();
    if (!item) return;
    // The listener holds the item weakly, so the subscription does not keep it alive, and it must
    // lock and check it on each push.
    std::weak_ptr<Gui_Item_CatChallengeBehavior> weak = item;
    CatSupport::Follow(Listeners, &Varnik::Model::GameDataCache::ChestUpdated,
                       [weak](const std::shared_ptr<Varnik::Protocol::ChestStateNotify>& notify) {
                           if (!notify || notify->Type != Varnik::Model::ChestTypes::Challenge) return;
                           auto me = weak.lock();
                           const auto data = CatSupport::Data();
                           // The push is just the signal: the record drawn is the cache's own
                           // challenge chest, not the message's content.
                           if (me && me->IsAlive() && data) me->PerformDisplay(data->ChallengeChest);
                       });
    if (auto button = item->ChallengeBtn.Lock())
        Listeners += button->OnClick.Subscribe([] {
            Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::ChallengeCatVo>(
                Varnik::ClientModel::ChallengeCatVo::Empty());
        });
}

}  // namespace VarnikScripts::GuiComponent
