#pragma once
// The home page's list of battle notices: the newest at the top, rows 115
// apart, at most MatchConfig.NotifyItemMax of them (none without a match
// configuration). Item views are reused by row between redraws and the
// surplus destroyed. An item is active only while its world Y, through the
// main camera, lies inside the visible band: -9.5 to 9.5 when laid out, -10
// to 9.5 each frame. Every redraw sets the height on the parent's span and
// raises PageUpdated.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/base/EventArgs.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/home/Gui_Item_BattleBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"

namespace VarnikScripts::GuiComponent {

using BattleNotifyList = std::vector<std::shared_ptr<Varnik::Model::BattleNotifyItem>>;

class Gui_Group_BattleStateBehavior final : public Tessil::LudraDez::ViewBehaviourOf<BattleNotifyList> {
    TESSIL_CLASS(Gui_Group_BattleStateBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr float RowHeight = 115, Top = -354, Depth = 1;
    static constexpr float LayoutMinY = -9.5f, FrameMinY = -10.0f, MaxY = 9.5f;

    Gui_Group_BattleStateBehavior() : ViewBehaviourOf(false) {}
    // Its layout kind, which has no fields.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: the event list cannot be copied, and a copy has
    // no item views of its own yet.
    Gui_Group_BattleStateBehavior(const Gui_Group_BattleStateBehavior& other) : ViewBehaviourOf(other) {}

    Tessil::EventList<> PageUpdated;

    void OnEnable() override;
    void OnDestroy() override;
    void UpdateDisplay() override;
    void ClearDisplay() override { UpdateDisplay(); }
    void Update() override;
    void SetSpanHeight();

    const std::vector<std::shared_ptr<Gui_Item_BattleBehavior>>& Items() const noexcept { return _items; }
    float Height() const noexcept { return _height; }

private:
    std::vector<std::shared_ptr<Gui_Item_BattleBehavior>> _items;
    float _height = 0;
};

}  // namespace VarnikScripts::GuiComponent
