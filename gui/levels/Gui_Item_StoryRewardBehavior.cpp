/*
 * Registers the reward key and chest picture as layout fields, re-points them on a copy, and at
 * Start gathers the mediators of the item.
 */
#include "gui/levels/Gui_Item_StoryRewardBehavior.h"

#include "gui/levels/QuestSupport.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

using namespace LayoutFields;

LayoutKindDef Gui_Item_StoryRewardBehavior::LayoutKind() {
    using C = Gui_Item_StoryRewardBehavior;
    return LayoutKindOf<C>("Gui_Item_StoryRewardBehavior",
                           {TStr<C>("rewardKey", &C::RewardKey), Ref<C>("chestImage", &C::ChestImage, {})});
}

void Gui_Item_StoryRewardBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_Item_StoryRewardBehavior::Start() {
    // Kept in a member, so this item shares their ownership beyond this call.
    _mediators = QuestSupport::Mediators(*this);
    ViewBehaviourOf::Start();
}

}  // namespace VarnikScripts::GuiComponent
