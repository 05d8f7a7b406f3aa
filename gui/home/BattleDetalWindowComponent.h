#pragma once
// The battle details window: steps through the battle rank levels from the
// player's own, showing each level's lower rank bound and number; a chest
// button per hotpot quality opens that level's hotpot reward ranges. A level
// outside the rank configurations is clamped into them; without any, nothing
// is shown and both step buttons are off.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/HomeVos.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class BattleDetalWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(BattleDetalWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    BattleDetalWindowComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: a copy starts again from the first level.
    BattleDetalWindowComponent(const BattleDetalWindowComponent& other)
        : DezBehaviour(other), NextButton(other.NextButton), PreviousButton(other.PreviousButton),
          RankText(other.RankText), RankLevel(other.RankLevel), ChestDetailButton(other.ChestDetailButton) {}

    Platform::Handle<Platform::Button> NextButton;
    Platform::Handle<Platform::Button> PreviousButton;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> RankText;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> RankLevel;
    std::vector<Platform::Handle<Platform::Button>> ChestDetailButton;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;

    void Show(const std::shared_ptr<Varnik::ClientModel::BattleDetalVo>& record);
    // Shows `level`, clamped to the rank configurations.
    void ShowLevel(int32_t level);
    void Step(int32_t by) { ShowLevel(_currentRankLevel + by); }
    int32_t CurrentRankLevel() const noexcept { return _currentRankLevel; }

private:
    void OpenChestDetail(std::size_t quality);

    int32_t _currentRankLevel = 1;
};

}  // namespace VarnikScripts::GuiComponent
