#pragma once
// One daily task row of the achievement window: the task's text, its
// progress and its currency reward; a press on a finished, unclaimed row
// claims the reward once (ClaimDailyTaskReward with the slot's index).
#include <cstdint>
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/definitions/DefinitionEnums.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Protocol {
class ClaimDailyTaskRewardResult;
}

namespace VarnikScripts::GuiComponent {

class DayWorkBoxComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(DayWorkBoxComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr int32_t RequestChannel = 1;

    // Many rows: none offers itself to the mapper.
    DayWorkBoxComponent() : DezBehaviour(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> WorkDigi;
    Platform::Handle<Platform::Text> Name;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> RewardValue;
    Platform::Handle<Tessil::LudraDez::IndexedImage> Bg;
    Platform::Handle<Tessil::LudraDez::IndexedImage> Icon;
    Platform::Handle<Platform::Image> Shadow;
    float Rate = 0;
    Varnik::Model::CurrencyTypes CurrencyTypes = Varnik::Model::CurrencyTypes::None;
    bool IsClaim = false;
    int32_t BoxIndex = 0;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;

    // The press of the row.
    void OnPressed();
    // The claimed look: empty bar, percent text hidden, background and icon at half alpha.
    void ShowClaimed();

private:
    void OnClaimed(const std::shared_ptr<Varnik::Protocol::ClaimDailyTaskRewardResult>& result);
};

}  // namespace VarnikScripts::GuiComponent
