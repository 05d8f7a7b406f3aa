#pragma once
// The home page's TV list: the cached replays newest first, rows 150 apart,
// at most MatchConfig.NotifyItemMax of them. Item views are reused by row and
// the surplus destroyed; an item is active only while its world Y, through
// the main camera, lies inside the band: -9.5 to 9.5 when laid out, -10 to 11
// each frame. Every redraw sets the parent span's height and raises
// PageUpdated.
#include <memory>
#include <vector>

#include "framework/core/base/EventArgs.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/home/Gui_Item_TVBattleBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"

namespace VarnikScripts::GuiComponent {

using TVReplayList = std::vector<std::shared_ptr<Varnik::Model::BattleNotifyItem>>;

class Gui_Group_TVBattleBehavior final : public Tessil::LudraDez::ViewBehaviourOf<TVReplayList> {
    TESSIL_CLASS(Gui_Group_TVBattleBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr float RowHeight = 150, Top = -354, Depth = 1;
    static constexpr float LayoutMinY = -9.5f, LayoutMaxY = 9.5f, FrameMinY = -10.0f, FrameMaxY = 11.0f;

    Gui_Group_TVBattleBehavior() : ViewBehaviourOf(false) {}
    // Its layout kind, which has no fields.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: the event list cannot be copied, and a copy has
    // no item views of its own yet.
    Gui_Group_TVBattleBehavior(const Gui_Group_TVBattleBehavior& other) : ViewBehaviourOf(other) {}

    Tessil::EventList<> PageUpdated;

    void OnEnable() override;
    void OnDestroy() override;
    void UpdateDisplay() override;
    void ClearDisplay() override { UpdateDisplay(); }
    void Update() override;
    void SetSpanHeight();
    // The list holds at least one item view.
    bool IsFresh() const noexcept { return !_items.empty(); }

    const std::vector<std::shared_ptr<Gui_Item_TVBattleBehavior>>& Items() const noexcept { return _items; }
    float Height() const noexcept { return _height; }

private:
    std::vector<std::shared_ptr<Gui_Item_TVBattleBehavior>> _items;
    float _height = 0;
};

// The TV window: a scene component that does nothing of its own.
class TVWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(TVWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    TVWindowComponent() = default;
    // Its layout kind, which has no fields.
    static LayoutKindDef LayoutKind();
};

}  // namespace VarnikScripts::GuiComponent
