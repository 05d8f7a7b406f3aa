#include "gui/home/CatLayoutKinds.h"

#include "gui/home/AchievementWindowComponent.h"
#include "gui/home/ChallengeBoxComponent.h"
#include "gui/home/ChallengeCatWindowComponent.h"
#include "gui/home/ChallengeTipsWindowComponent.h"
#include "gui/home/DayWorkBoxComponent.h"
#include "gui/home/DefenseSetupDialog.h"
#include "gui/home/Gui_Group_CatSlotBehavior.h"
#include "gui/home/PerfectProtectDialog.h"
#include "gui/home/ProtectCatWindowComponent.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

void RegisterCatLayoutKinds(LayoutKinds& kinds) {
    kinds.Add(Gui_Group_CatSlotBehavior::LayoutKind());
    kinds.Add(Gui_Item_CatGoldBehavior::LayoutKind());
    kinds.Add(Gui_Item_CatRingBehavior::LayoutKind());
    kinds.Add(Gui_Item_CatProtectBehavior::LayoutKind());
    kinds.Add(Gui_Item_CatChallengeBehavior::LayoutKind());

    kinds.Add(ProtectCatWindowComponent::LayoutKind());
    kinds.Add(PerfectProtectDialog::LayoutKind());
    kinds.Add(ChallengeBoxComponent::LayoutKind());
    kinds.Add(ChallengeCatWindowComponent::LayoutKind());
    kinds.Add(ChallengeTipsWindowComponent::LayoutKind());
    kinds.Add(DayWorkBoxComponent::LayoutKind());
    kinds.Add(AchievementWindowComponent::LayoutKind());
    kinds.Add(DefenseSetupDialog::LayoutKind());
    // The drop-down has no kind of the shell's: the dialog's are plain ones
    // whose caption is a text of theirs. It is the engine's class, which
    // knows nothing of layouts, so its kind stays written in this table.
    if (!kinds.Contains("Dropdown")) {
        using namespace LayoutFields;
        using DD = Platform::Dropdown;
        kinds.Add(LayoutKindOf<DD>("Dropdown", {Ref<DD>("captionText", &DD::CaptionText, {"Text"})}));
    }
}

}  // namespace VarnikScripts::GuiComponent
