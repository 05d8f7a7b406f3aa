/*
 * Collects the layout kinds of the quest, site and NPC icon components into the registry the
 * caller passes in. Each class describes its own fields in its static LayoutKind, and this list
 * only joins them.
 */
#include "gui/levels/QuestLayoutKinds.h"

#include "gui/levels/Gui_Item_StoryRewardBehavior.h"
#include "gui/levels/Gui_NpcIconBehavior.h"
#include "gui/levels/Gui_QuestIslandItemBehavior.h"
#include "gui/levels/Gui_QuestItemBehavior.h"
#include "gui/levels/Gui_QuestProgressItemBehavior.h"
#include "gui/levels/Gui_SiteBehavior.h"
#include "gui/levels/NpcIconDockView.h"
#include "gui/levels/QuestDetailDialog.h"
#include "gui/levels/QuestLightEffect.h"
#include "gui/levels/QuestNoticeTips.h"
#include "gui/levels/SiteChestPreviewDialog.h"
#include "gui/levels/SiteDialog.h"

namespace VarnikScripts::GuiComponent {

// A component added to this group needs its own line here besides its LayoutKind. Of the kinds
// that QuestDetailDialog's fields refer to, Gui_QuestProgressItemBehavior is added here, while
// ChestCardComponent is not.
void RegisterQuestLayoutKinds(LayoutKinds& kinds) {
    kinds.Add(QuestLightEffect::LayoutKind());
    kinds.Add(Gui_QuestIslandItemBehavior::LayoutKind());
    kinds.Add(Gui_QuestItemBehavior::LayoutKind());
    kinds.Add(Gui_QuestProgressItemBehavior::LayoutKind());
    kinds.Add(QuestDetailDialog::LayoutKind());
    kinds.Add(QuestNoticeTips::LayoutKind());
    kinds.Add(Gui_NpcIconBehavior::LayoutKind());
    kinds.Add(NpcIconDockView::LayoutKind());
    kinds.Add(Gui_SiteBehavior::LayoutKind());
    kinds.Add(SiteDialog::LayoutKind());
    kinds.Add(SiteChestPreviewDialog::LayoutKind());
    kinds.Add(Gui_Item_StoryRewardBehavior::LayoutKind());
}

}  // namespace VarnikScripts::GuiComponent
