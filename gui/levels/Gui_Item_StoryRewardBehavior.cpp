#include "gui/levels/Gui_Item_StoryRewardBehavior.h"

#include "gui/levels/QuestSupport.h"

namespace VarnikScripts::GuiComponent {

void Gui_Item_StoryRewardBehavior::Start() {
    _mediators = QuestSupport::Mediators(*this);
    ViewBehaviourOf::Start();
}

}  // namespace VarnikScripts::GuiComponent
