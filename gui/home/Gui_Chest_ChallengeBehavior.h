#pragma once
// The challenge chest: opened once enough stars are gathered
// (TazenGameConfig.ChallengeChestStar); its rewards show in a third-quality
// chest.
#include "gui/home/ChestProgressBehavior.h"
#include "gui/shell/LayoutKindDecl.h"

namespace VarnikScripts::GuiComponent {

class Gui_Chest_ChallengeBehavior final : public ChestProgressBehavior {
    TESSIL_CLASS(Gui_Chest_ChallengeBehavior, ChestProgressBehavior)
public:
    Gui_Chest_ChallengeBehavior() = default;
    // Its layout fields (the progress widget's, then its own), copied with it
    // and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::SceneObject> Star;
    // Shows ChestSprite while not full, OpenSprite when full.
    Platform::Handle<Platform::Image> TextImage;

    void OnCopied(const Platform::CopyMap& map) override;

protected:
    Varnik::Model::ChestTypes ChestType() const override { return Varnik::Model::ChestTypes::Challenge; }
    int32_t Limit() const override;
    bool CanOpen() const override { return Value() >= Limit(); }
    std::string ErrorTextKey() const override { return "OpenChallengeChestError"; }
    Varnik::Model::ChestQuality RewardQuality() const override { return Varnik::Model::ChestQuality::Quality3; }
    std::shared_ptr<Varnik::Model::ChestState> CachedState() const override;
    void ShowFullness(bool full) override;
};

}  // namespace VarnikScripts::GuiComponent
