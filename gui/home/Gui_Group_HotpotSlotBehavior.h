#pragma once
// The home page's hotpot storage slots: one slot view per level of the
// opening curve at most, on four columns 90 apart and rows 100 apart; the
// first index without a record is the locked slot and the rest are not
// made. Views are kept across redraws by index; those no longer needed are
// destroyed. Every hotpot-slot push redraws the group from the player's
// record. Each frame a slot outside the visible band (the main camera's
// world Y within ±9.5) is inactive. The group offers itself as the shell's
// IHotpotSlots while it lives.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/Gui_Slot_HotpotBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/IHotpotSlots.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/battle/HotpotSlotItem.h"

namespace VarnikScripts::GuiComponent {

using HotpotSlotList = std::vector<std::shared_ptr<Varnik::Model::HotpotSlotItem>>;

class Gui_Group_HotpotSlotBehavior final : public Tessil::LudraDez::ViewBehaviourOf<HotpotSlotList> {
    TESSIL_CLASS(Gui_Group_HotpotSlotBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr const char* SlotIdPrefix = "HomePage_HotpotSlot_";
    static constexpr int32_t Columns = 4;
    static constexpr float ColumnWidth = 90, Left = -135, RowHeight = 100, Top = -315;
    static constexpr float VisibleMinY = -9.5f, VisibleMaxY = 9.5f;

    Gui_Group_HotpotSlotBehavior() : ViewBehaviourOf(false) {}
    // Written out because a copy's face is its own, and it has no slot views until it draws.
    Gui_Group_HotpotSlotBehavior(const Gui_Group_HotpotSlotBehavior& other) : ViewBehaviourOf(other) {}
    // Its layout kind, which has no fields.
    static LayoutKindDef LayoutKind();

    void Start() override;
    void OnDestroy() override;
    void UpdateDisplay() override;
    void Update() override;

    // The first slot whose record holds that hotpot; views without a record
    // (or past the player's slots) are skipped, and an empty key finds none.
    std::shared_ptr<Gui_Slot_HotpotBehavior> GetSlot(const Tessil::String& key) const;
    std::shared_ptr<Gui_Slot_HotpotBehavior> GetSlotAt(int32_t index) const;
    std::shared_ptr<Gui_Slot_HotpotBehavior> GetFirstReadyHotpotSlot() const;
    const std::vector<std::shared_ptr<Gui_Slot_HotpotBehavior>>& Items() const noexcept { return _items; }
    // The grid place of the view at `index`.
    static Platform::Vector3 Position(int32_t index);

private:
    class GroupFace final : public IHotpotSlots {
    public:
        explicit GroupFace(Gui_Group_HotpotSlotBehavior& group) : _group(group) {}
        std::shared_ptr<IHotpotSlot> SlotAt(int32_t index) override { return FaceOf(_group.GetSlotAt(index)); }
        std::shared_ptr<IHotpotSlot> GetSlot(const Tessil::String& hotpot) override {
            return FaceOf(_group.GetSlot(hotpot));
        }
        std::shared_ptr<IHotpotSlot> GetFirstReadyHotpotSlot() override {
            return FaceOf(_group.GetFirstReadyHotpotSlot());
        }

    private:
        static std::shared_ptr<IHotpotSlot> FaceOf(const std::shared_ptr<Gui_Slot_HotpotBehavior>& slot) {
            return slot ? slot->Face() : nullptr;
        }
        Gui_Group_HotpotSlotBehavior& _group;
    };

    GroupFace _face{*this};
    std::vector<std::shared_ptr<Gui_Slot_HotpotBehavior>> _items;
};

}  // namespace VarnikScripts::GuiComponent
