#pragma once
// One hotpot storage slot of the home page: its hotpot item (made anew on
// every redraw; an empty slot's item shows no picture, a slot being opened
// has none), the stored hotpot's cooking time, the steal text of a lost
// hotpot, and as the locked slot after the player's last one the opening
// price (red below the player's gold, white with the light at or above) or
// the opening level. A rewarded hotpot flies into the slot; a
// "Gui.GuiScaleUpHotpot" pulses its item.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/Gui_Item_HotpotBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/IHotpotSlots.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/battle/HotpotSlotItem.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Slot_HotpotBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::HotpotSlotItem> {
    TESSIL_CLASS(Gui_Slot_HotpotBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr const char* ItemSuffix = "_Item";
    static constexpr float FlyDuration = 0.6f;

    Gui_Slot_HotpotBehavior() : ViewBehaviourOf(false) {}
    // Written out because a copy's face is its own, and its item and mediators are not copied.
    Gui_Slot_HotpotBehavior(const Gui_Slot_HotpotBehavior& other)
        : ViewBehaviourOf(other), HotpotHolder(other.HotpotHolder), Index(other.Index), AddBtn(other.AddBtn),
          DurationText(other.DurationText), GoldIcon(other.GoldIcon), GoldText(other.GoldText),
          StealText(other.StealText), OpenLevelText(other.OpenLevelText), Backgroud(other.Backgroud),
          Light(other.Light) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::SceneObject> HotpotHolder;
    int32_t Index = 0;
    Platform::Handle<Platform::Button> AddBtn;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> DurationText;
    Platform::Handle<Platform::SceneObject> GoldIcon;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> GoldText;
    Platform::Handle<Platform::Text> StealText;
    Platform::Handle<Platform::Text> OpenLevelText;
    Platform::Handle<Platform::Image> Backgroud;
    Platform::Handle<Platform::Image> Light;

    void Start() override;
    void OnDestroy() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void UpdateDisplay() override;
    void ClearDisplay() override { UpdateDisplay(); }
    // The locked slot at Index; the displayed record stays as it is.
    void DisplayOpenInformation();
    // The item flies in from `from` (world) after `delay` seconds; nothing without one.
    void HotpotFadeIn(Platform::Vector3 from, float delay);
    void ScaleUpHotpot();

    std::shared_ptr<Gui_Item_HotpotBehavior> HotpotItem() const { return _hotpot.Lock(); }
    // The slot as the shell sees it.
    std::shared_ptr<IHotpotSlot> Face();

private:
    class SlotFace final : public IHotpotSlot {
    public:
        explicit SlotFace(Gui_Slot_HotpotBehavior& slot) : _slot(slot) {}
        void HotpotFadeIn(Platform::Vector3 from, float delay) override { _slot.HotpotFadeIn(from, delay); }
        std::shared_ptr<Platform::SceneObject> Object() override { return _slot.OwnerShared(); }
        std::shared_ptr<IHotpotItem> HotpotItem() override {
            auto item = _slot.HotpotItem();
            return item ? item->Face() : nullptr;
        }

    private:
        Gui_Slot_HotpotBehavior& _slot;
    };

    void Reset();
    void DestroyItem();

    SlotFace _face{*this};
    Platform::Handle<Gui_Item_HotpotBehavior> _hotpot;
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_Slot_HotpotBehavior>>> _mediators;
};

}  // namespace VarnikScripts::GuiComponent
