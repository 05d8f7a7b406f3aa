#pragma once
// The ring chest: opened once enough rings are banked
// (PlayerConfig.CurrencyBankingMax); its rewards show in a fourth-quality
// chest.
#include "gui/home/ChestProgressBehavior.h"
#include "gui/shell/LayoutKindDecl.h"

namespace VarnikScripts::GuiComponent {

class Gui_Chest_RingBehavior final : public ChestProgressBehavior {
    TESSIL_CLASS(Gui_Chest_RingBehavior, ChestProgressBehavior)
public:
    // The label beside the bar while not full, and when full.
    static constexpr const char* CardLabel = "卡牌";
    static constexpr const char* OpenLabel = "打开";

    Gui_Chest_RingBehavior() = default;
    // Its layout fields (the progress widget's, then its own), copied with it
    // and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::SceneObject> Ring;
    Platform::Handle<Platform::Text> TextImage;

    void OnCopied(const Platform::CopyMap& map) override;

protected:
    Varnik::Model::ChestTypes ChestType() const override { return Varnik::Model::ChestTypes::Ring; }
    int32_t Limit() const override;
    // The player's banked rings, not the record's.
    bool CanOpen() const override;
    std::string ErrorTextKey() const override { return "OpenRingChestError"; }
    Varnik::Model::ChestQuality RewardQuality() const override { return Varnik::Model::ChestQuality::Quality4; }
    std::shared_ptr<Varnik::Model::ChestState> CachedState() const override;
    void ShowFullness(bool full) override;
};

}  // namespace VarnikScripts::GuiComponent
