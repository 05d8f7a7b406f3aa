#include "gui/levels/LevelsLayoutKinds.h"

#include "gui/levels/BattleAssessmentDialog.h"
#include "gui/levels/ClearStickDialog.h"
#include "gui/levels/GameBeginWindowComponent.h"
#include "gui/levels/Gui_LevelIslandItemBehavior.h"
#include "gui/levels/Gui_LevelIslandPageBehavior.h"
#include "gui/levels/Gui_LevelSelectItemBehavior.h"
#include "gui/levels/Gui_LevelSelectPageBehavior.h"
#include "gui/levels/Gui_VitalityBehavior.h"
#include "gui/levels/LevelScreenDragComponent.h"
#include "gui/levels/LevelScreenDragPageComponent.h"
#include "gui/levels/LoseWindowComponent.h"
#include "gui/levels/MainLevelConditionDialog.h"
#include "gui/levels/MainLevelScreenDragComponent.h"
#include "gui/levels/QuestLayoutKinds.h"
#include "gui/levels/ShipComponent.h"
#include "gui/levels/StopWindowComponent.h"
#include "gui/levels/TurnDialogComponent.h"
#include "gui/levels/WinWindowComponent.h"

namespace VarnikScripts::GuiComponent {

namespace {

// The windows of one match, each on its window object of the game scene's
// GUI layer.
void AddMatchWindowKinds(LayoutKinds& kinds) {
    kinds.Add(WinWindowComponent::LayoutKind());
    kinds.Add(LoseWindowComponent::LayoutKind());
    kinds.Add(StopWindowComponent::LayoutKind());
    kinds.Add(TurnDialogComponent::LayoutKind());
    kinds.Add(ClearStickDialog::LayoutKind());
    kinds.Add(BattleAssessmentDialog::LayoutKind());
}

}  // namespace

// Every kind here is a component of this library, declared next to its class;
// the kinds of the libraries below are the shell's to register.
void RegisterLevelsLayoutKinds(LayoutKinds& kinds) {
    kinds.Add(LevelScreenDragPageComponent::LayoutKind());
    kinds.Add(LevelScreenDragComponent::LayoutKind());
    kinds.Add(MainLevelScreenDragComponent::LayoutKind());
    kinds.Add(Gui_LevelSelectItemBehavior::LayoutKind());
    kinds.Add(MainLevelConditionDialog::LayoutKind());
    kinds.Add(GameBeginWindowComponent::LayoutKind());
    kinds.Add(Gui_LevelIslandItemBehavior::LayoutKind());
    kinds.Add(Gui_LevelSelectPageBehavior::LayoutKind());
    kinds.Add(Gui_LevelIslandPageBehavior::LayoutKind());
    kinds.Add(ShipComponent::LayoutKind());
    kinds.Add(ShipRewardComponent::LayoutKind());
    kinds.Add(Gui_VitalityBehavior::LayoutKind());
    AddMatchWindowKinds(kinds);
    RegisterQuestLayoutKinds(kinds);
}

}  // namespace VarnikScripts::GuiComponent
