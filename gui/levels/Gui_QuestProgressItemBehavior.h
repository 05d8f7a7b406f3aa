#pragma once
// One condition item of a quest in the detail window: its title (the text
// record named by the item, else the first condition's own text, with the
// game-mode text in front when asked for), the done mark and the progress
// bar with its "n/max" or percentage text.
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_QuestProgressItemBehavior final
    : public Tessil::LudraDez::ViewBehaviourOf<Varnik::QuestModel::QuestConditionItem> {
    TESSIL_CLASS(Gui_QuestProgressItemBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    // Rows exist in many instances: none offers itself to the mapper.
    Gui_QuestProgressItemBehavior() : ViewBehaviourOf(false) {}
    // A copy takes the parts; its mediators and shown progress are its own.
    Gui_QuestProgressItemBehavior(const Gui_QuestProgressItemBehavior& other)
        : ViewBehaviourOf(other), TitleText(other.TitleText), OkIcon(other.OkIcon), Progress(other.Progress) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Text> TitleText;
    Platform::Handle<Platform::SceneObject> OkIcon;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> Progress;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void UpdateDisplay() override;
    // A null progress is an argument error naming "questProgress".
    void UpdateProgress(const std::shared_ptr<Varnik::QuestModel::PlayerQuestProgress>& progress);

    // The title of an item as the row shows it.
    static std::string TitleOf(const Varnik::QuestModel::QuestConditionItem& item);

private:
    std::shared_ptr<Varnik::QuestModel::PlayerQuestProgress> _questProgress;
    std::vector<std::shared_ptr<void>> _mediators;
};

}  // namespace VarnikScripts::GuiComponent
