#include "gui/home/HomeLayoutKinds.h"

#include "gui/cards/ChestCardComponent.h"
#include "gui/home/CastleLayoutKinds.h"
#include "gui/home/CatLayoutKinds.h"
#include "gui/home/ChestGetWindowComponent.h"
#include "gui/home/DetailWindowComponent.h"
#include "gui/home/Gui_Chest_ChallengeBehavior.h"
#include "gui/home/Gui_Chest_GoldBehavior.h"
#include "gui/home/Gui_Chest_RingBehavior.h"
#include "gui/home/Gui_Chest_TimerBehavior.h"
#include "gui/home/HomePageLayoutKinds.h"
#include "gui/home/HotpotLayoutKinds.h"
#include "gui/home/NoticeLayoutKinds.h"
#include "gui/home/ShopLayoutKinds.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

void RegisterHomeLayoutKinds(LayoutKinds& kinds) {
    using namespace LayoutFields;
    // The chest card is a class of the card screens (gui/cards, a library
    // below this one): its kind stays listed here, where it always was.
    using Card = ChestCardComponent;
    kinds.Add(LayoutKindOf<Card>("ChestCardComponent", {Ref<Card>("cardNum", &Card::CardNum, {"DigiImageGroup"}),
                                                        Ref<Card>("cardHolder", &Card::CardHolder, {}),
                                                        Ref<Card>("newImage", &Card::NewImage, {"Image"})}));
    kinds.Add(ChestGetWindowComponent::LayoutKind());
    kinds.Add(DetailWindowComponent::LayoutKind());
    kinds.Add(Gui_Chest_ChallengeBehavior::LayoutKind());
    kinds.Add(Gui_Chest_RingBehavior::LayoutKind());
    kinds.Add(Gui_Chest_TimerBehavior::LayoutKind());
    kinds.Add(Gui_Chest_GoldBehavior::LayoutKind());
    RegisterCatLayoutKinds(kinds);
    RegisterHotpotLayoutKinds(kinds);
    RegisterCastleLayoutKinds(kinds);
    RegisterNoticeLayoutKinds(kinds);
    RegisterShopLayoutKinds(kinds);
    RegisterHomePageLayoutKinds(kinds);
}

}  // namespace VarnikScripts::GuiComponent
