#pragma once
// A quest's row in its site's dialog: the quest-kind mark (the main-quest
// light, or the site's favourite food for a side quest), the new and
// ready-to-claim marks, the icon card and the total progress. A press marks a
// new quest seen (after which its intro dialogue plays), then claims a
// completed fast-claim quest at once or opens the detail window, whose
// buttons reach the host dialog through the row's two events.
#include <memory>
#include <vector>

#include "framework/core/base/EventArgs.h"
#include "framework/ludra/DezBehaviour.h"
#include "game/views/CardImageComponent.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/levels/QuestLightEffect.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/quest/PlayerQuest.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_QuestItemBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::QuestModel::PlayerQuest> {
    TESSIL_CLASS(Gui_QuestItemBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    // Background sprites.
    static constexpr int32_t InProgressSprite = 0;
    static constexpr int32_t CompletedSprite = 1;

    // Rows exist in many instances: none offers itself to the mapper.
    Gui_QuestItemBehavior() : ViewBehaviourOf(false) {}
    // A copy takes the parts; its events, mediators and icon card are its own.
    Gui_QuestItemBehavior(const Gui_QuestItemBehavior& other)
        : ViewBehaviourOf(other),
          Background(other.Background),
          IconSpace(other.IconSpace),
          QuestTypeIcon(other.QuestTypeIcon),
          NewIcon(other.NewIcon),
          OkIcon(other.OkIcon),
          Progress(other.Progress),
          QuestLight(other.QuestLight) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // An indexed image; a button on the same object is the row's press target.
    Platform::Handle<Platform::SceneObject> Background;
    Platform::Handle<Platform::SceneObject> IconSpace;
    Platform::Handle<Platform::SceneObject> QuestTypeIcon;
    Platform::Handle<Platform::SceneObject> NewIcon;
    Platform::Handle<Platform::SceneObject> OkIcon;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> Progress;
    Platform::Handle<QuestLightEffect> QuestLight;

    // Sender: the row.
    Tessil::EventList<Gui_QuestItemBehavior*> NavigateRequired;
    Tessil::EventList<Gui_QuestItemBehavior*> ClaimRewardRequired;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void UpdateDisplay() override;
    void ClearDisplay() override { UpdateDisplay(); }

    void HandleClick();
    void ShowQuestDetail();

    std::shared_ptr<Varnik::Views::CardImageComponent> IconCard() const { return _cardImg.Lock(); }

private:
    void RaiseClaim() { ClaimRewardRequired.Invoke(this); }
    void RaiseNavigate() { NavigateRequired.Invoke(this); }

    Platform::Handle<Varnik::Views::CardImageComponent> _cardImg;
    std::vector<std::shared_ptr<void>> _mediators;
};

}  // namespace VarnikScripts::GuiComponent
