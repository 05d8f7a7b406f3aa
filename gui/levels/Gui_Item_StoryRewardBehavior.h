#pragma once
// The item of a story reward chest. Its reward key and chest picture are set
// in the layout; it draws nothing of its record.
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_StoryRewardBehavior final
    : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::PlayerStoryRewardItem> {
    TESSIL_CLASS(Gui_Item_StoryRewardBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    Gui_Item_StoryRewardBehavior() : ViewBehaviourOf(false) {}
    // A copy takes the settings and parts; its mediators are its own.
    Gui_Item_StoryRewardBehavior(const Gui_Item_StoryRewardBehavior& other)
        : ViewBehaviourOf(other), RewardKey(other.RewardKey), ChestImage(other.ChestImage) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Tessil::String RewardKey;
    // An indexed image.
    Platform::Handle<Platform::SceneObject> ChestImage;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void UpdateDisplay() override {}

private:
    std::vector<std::shared_ptr<void>> _mediators;
};

}  // namespace VarnikScripts::GuiComponent
