#pragma once
// The home page's mail list: every mail of the player's record, the newest
// (the record's last) at the top, rows 150 apart; the items are made anew
// from the item template on every redraw. Each frame an item is active only
// while its world Y, through the main camera, lies strictly between -10 and
// 12. Every redraw sets the parent span's height and raises PageUpdated.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/EventArgs.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/home/Gui_Item_MailBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/player/GameData.h"

namespace VarnikScripts::GuiComponent {

class Gui_Group_MailBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::GameData> {
    TESSIL_CLASS(Gui_Group_MailBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr float RowHeight = 150, Top = -378.64f, Depth = 1;
    static constexpr float MinY = -10.0f, MaxY = 12.0f;

    Gui_Group_MailBehavior() : ViewBehaviourOf(false) {}
    // Its layout fields (the item template's path), copied with it.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: the event list cannot be copied, and a copy has
    // no items of its own yet.
    Gui_Group_MailBehavior(const Gui_Group_MailBehavior& other)
        : ViewBehaviourOf(other), MailItem(other.MailItem) {}

    Tessil::EventList<> PageUpdated;
    // The item template's resource path.
    std::string MailItem;

    void OnEnable() override;
    void OnDestroy() override;
    void UpdateDisplay() override;
    void ClearDisplay() override { UpdateDisplay(); }
    void Update() override;
    void SetSpanHeight();

    const std::vector<std::shared_ptr<Gui_Item_MailBehavior>>& Items() const noexcept { return _items; }
    float Height() const noexcept { return _height; }

private:
    float _height = 0;
    std::vector<std::shared_ptr<Gui_Item_MailBehavior>> _items;
};

}  // namespace VarnikScripts::GuiComponent
