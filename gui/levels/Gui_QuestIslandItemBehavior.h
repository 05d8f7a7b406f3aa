#pragma once
// A quest's marker on the island map, made by the island page at the map
// locator the quest names: a lock while a pre-condition is unmet, a light
// while the island page highlights it, the pointing finger after its unlock
// animation. A press with the light starts the quest's side level; without
// it the press opens the detail window (after the intro dialogue the first
// time a new quest is pressed).
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/quest/PlayerQuest.h"
#include "platform/engine/Math.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_QuestIslandItemBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::QuestModel::PlayerQuest> {
    TESSIL_CLASS(Gui_QuestIslandItemBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    // The sprite the marker's button shows.
    static constexpr int32_t ButtonSprite = 4;
    // The unlock animation's length.
    static constexpr float UnlockDuration = 1.5f;

    // Markers exist in many instances: none offers itself to the mapper.
    Gui_QuestIslandItemBehavior() : ViewBehaviourOf(false) {}
    // A copy takes the parts; its mediators and resting scale are its own.
    Gui_QuestIslandItemBehavior(const Gui_QuestIslandItemBehavior& other)
        : ViewBehaviourOf(other),
          LevelButton(other.LevelButton),
          Light(other.Light),
          Lock(other.Lock),
          ShipPosition(other.ShipPosition),
          Finger(other.Finger) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Button> LevelButton;
    // Also the template of the highlight's wave.
    Platform::Handle<Platform::Image> Light;
    Platform::Handle<Platform::SceneObject> Lock;
    // A ship anchor; nothing reads it.
    Platform::Handle<Platform::SceneObject> ShipPosition;
    Platform::Handle<Platform::SceneObject> Finger;

    void OnCopied(const Platform::CopyMap& map) override;
    void Awake() override;
    void Start() override;
    void UpdateDisplay() override;

    void DoUnlockAnimation();
    void SetHighlight(bool on);
    void HandleButtonClick();
    void ShowQuestDetail();

private:
    Platform::Vector3 _originScale = Platform::Vector3::One();
    std::vector<std::shared_ptr<void>> _mediators;
};

}  // namespace VarnikScripts::GuiComponent
