#include "gui/home/NoticeLayoutKinds.h"

#include "gui/home/BattleDetalWindowComponent.h"
#include "gui/home/CharaterInfoComponent.h"
#include "gui/home/Gui_Group_BattleStateBehavior.h"
#include "gui/home/Gui_Group_MailBehavior.h"
#include "gui/home/Gui_Group_TVBattleBehavior.h"
#include "gui/home/Gui_Item_BattleBehavior.h"
#include "gui/home/Gui_Item_MailBehavior.h"
#include "gui/home/Gui_Item_TVBattleBehavior.h"
#include "gui/home/Gui_Item_TVCardBehavior.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/ToolTips.h"

namespace VarnikScripts::GuiComponent {

void RegisterNoticeLayoutKinds(LayoutKinds& kinds) {
    kinds.Add(Gui_Group_BattleStateBehavior::LayoutKind());
    kinds.Add(Gui_Group_TVBattleBehavior::LayoutKind());
    kinds.Add(Gui_Group_MailBehavior::LayoutKind());
    kinds.Add(TVWindowComponent::LayoutKind());
    kinds.Add(Gui_Item_BattleBehavior::LayoutKind());
    kinds.Add(Gui_Item_TVBattleBehavior::LayoutKind());
    kinds.Add(Gui_Item_TVCardBehavior::LayoutKind());
    kinds.Add(Gui_Item_MailBehavior::LayoutKind());
    kinds.Add(BattleDetalWindowComponent::LayoutKind());
    kinds.Add(CharaterInfoComponent::LayoutKind());

    // The shell has no kind for a tool-tip trigger: the notice's hotpot and
    // diamond icons carry plain ones whose text the row sets. The trigger is
    // the window system's class (gui/windows, below this library), so its
    // kind is listed here.
    if (!kinds.Contains("TooltipTrigger")) {
        using Tip = Varnik::Views::TooltipTrigger;
        kinds.Add(LayoutKindOf<Tip>("TooltipTrigger", {LayoutFields::Str<Tip>("text", &Tip::text)}));
    }
}

}  // namespace VarnikScripts::GuiComponent
