#pragma once
// The home page's stoves: one slot view per cooking slot of the player, at
// most four, and after the last one the locked slot while there are fewer
// than four. Views are kept across redraws by index; those no longer needed
// are destroyed. Every cooking-slot push redraws the group from the
// player's record. The group offers itself as the shell's ICookingSlots
// while it lives.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/Gui_Slot_CookingBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/ICookingSlots.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/battle/CookingSlotItem.h"

namespace VarnikScripts::GuiComponent {

using CookingSlotList = std::vector<std::shared_ptr<Varnik::Model::CookingSlotItem>>;

class Gui_Group_CookingSlotBehavior final : public Tessil::LudraDez::ViewBehaviourOf<CookingSlotList> {
    TESSIL_CLASS(Gui_Group_CookingSlotBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr const char* SlotIdPrefix = "HomePage_CookingSlot_";
    static constexpr int32_t MaxSlots = 4;

    Gui_Group_CookingSlotBehavior() : ViewBehaviourOf(false) {}
    // Written out because a copy's face is its own, and it has no slot views until it draws.
    Gui_Group_CookingSlotBehavior(const Gui_Group_CookingSlotBehavior& other) : ViewBehaviourOf(other) {}
    // Its layout kind, which has no fields.
    static LayoutKindDef LayoutKind();

    void Start() override;
    void OnDestroy() override;
    void UpdateDisplay() override;

    // The first slot whose record holds that hotpot; views without a record
    // (or past the player's slots) are skipped, and an empty key finds none.
    std::shared_ptr<Gui_Slot_CookingBehavior> GetSlot(const Tessil::String& key) const;
    std::shared_ptr<Gui_Slot_CookingBehavior> GetSlotAt(int32_t index) const;
    bool HasAnyHotpotSlot() const;
    const std::vector<std::shared_ptr<Gui_Slot_CookingBehavior>>& Items() const noexcept { return _items; }

private:
    class GroupFace final : public ICookingSlots {
    public:
        explicit GroupFace(Gui_Group_CookingSlotBehavior& group) : _group(group) {}
        std::shared_ptr<ICookingSlot> GetSlot(const Tessil::String& hotpot) override {
            auto slot = _group.GetSlot(hotpot);
            return slot ? slot->Face() : nullptr;
        }
        bool HasAnyHotpotSlot() override { return _group.HasAnyHotpotSlot(); }

    private:
        Gui_Group_CookingSlotBehavior& _group;
    };

    GroupFace _face{*this};
    std::vector<std::shared_ptr<Gui_Slot_CookingBehavior>> _items;
};

}  // namespace VarnikScripts::GuiComponent
