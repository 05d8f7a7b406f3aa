/*
 * Fills one kinds table for the home screens: the chest and detail window kinds are added here,
 * and the other groups of views add theirs through their own register functions, called in turn on
 * the same table.
 */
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
    kinds.Add(ChestCardComponent::LayoutKind());
    kinds.Add(ChestGetWindowComponent::LayoutKind());
    kinds.Add(DetailWindowComponent::LayoutKind());
    kinds.Add(Gui_Chest_ChallengeBehavior::LayoutKind());
    kinds.Add(Gui_Chest_RingBehavior::LayoutKind());
    kinds.Add(Gui_Chest_TimerBehavior::LayoutKind());
    kinds.Add(Gui_Chest_GoldBehavior::LayoutKind());
    RegisterCatLayoutKinds(kinds);
    RegisterHotpotLayoutKinds(kinds);
    RegisterCastleLayoutKinds(kinds);
    // This call adds a "TooltipTrigger" kind only when the table has none yet, so another kind of
    // that name is noticed only if it was added before.
    RegisterNoticeLayoutKinds(kinds);
    RegisterShopLayoutKinds(kinds);
    RegisterHomePageLayoutKinds(kinds);
}

}  // namespace VarnikScripts::GuiComponent
