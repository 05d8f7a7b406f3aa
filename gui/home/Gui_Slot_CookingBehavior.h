#pragma once
// One stove of the home page: the hotpot cooking on it (a hotpot item), the
// cooking bar with the time left in total hours, the protection bar, the
// pulsing marks once cooked, smoke puffs while cooking, the hint that a
// stored hotpot could be cooked here, the steal text of a lost hotpot, and
// as the locked slot the opening price (red below the player's gold, white
// with the light at or above) or the opening level.
//
// Cooking turns to cooked on the per-second refresh, without a push: the
// bar goes, the marks show, the item's menu closes, the navigation bar is
// redrawn and, for the hotpot the scripts listen to, the controllers hear
// "GuiTypes.ktype|HotpotCanChest" once. A hotpot without a definition (or
// with no cooking time) fills the bar only once its time is up. A state
// outside the four draws nothing after the reset.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/home/Gui_Item_HotpotBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/CookingSlotProgress.h"
#include "gui/shell/ICookingSlots.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/battle/CookingSlotItem.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Slot_CookingBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::CookingSlotItem> {
    TESSIL_CLASS(Gui_Slot_CookingBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr const char* ItemSuffix = "_Item";
    static constexpr const char* TutorialHotpot = "Hotpot.TutorialGold";
    static constexpr float SmokeInterval = 0.7f;
    static constexpr float SmokeLife = 3.0f;
    static constexpr float MaxProtectFill = 0.9999f;

    Gui_Slot_CookingBehavior() : ViewBehaviourOf(false) {}
    // Written out because a copy's face is its own, and its item, progress, timers, mediators and actions
    // are not copied.
    Gui_Slot_CookingBehavior(const Gui_Slot_CookingBehavior& other)
        : ViewBehaviourOf(other), HotpotHolder(other.HotpotHolder), ChestBtn(other.ChestBtn), Index(other.Index),
          ProgressBar(other.ProgressBar), ProtectBar(other.ProtectBar), AddBtn(other.AddBtn),
          Stealtext(other.Stealtext), GoldIcon(other.GoldIcon), GoldText(other.GoldText),
          OpenLevelText(other.OpenLevelText), Backgroud(other.Backgroud), Light(other.Light),
          ReadyToCookIcon(other.ReadyToCookIcon), CookingSmokeType(other.CookingSmokeType),
          FinishCookingBG(other.FinishCookingBG), FinishCookingIcon(other.FinishCookingIcon) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::SceneObject> HotpotHolder;
    Platform::Handle<Platform::Button> ChestBtn;
    int32_t Index = 0;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> ProgressBar;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> ProtectBar;
    Platform::Handle<Platform::Button> AddBtn;
    Platform::Handle<Platform::Text> Stealtext;
    Platform::Handle<Platform::SceneObject> GoldIcon;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> GoldText;
    Platform::Handle<Platform::Text> OpenLevelText;
    Platform::Handle<Platform::Image> Backgroud;
    Platform::Handle<Platform::Image> Light;
    Platform::Handle<Platform::SceneObject> ReadyToCookIcon;
    Platform::Handle<Platform::SceneObject> CookingSmokeType;
    Platform::Handle<Platform::SceneObject> FinishCookingBG;
    Platform::Handle<Platform::SceneObject> FinishCookingIcon;
    // Set by the mediator: ask to collect early with diamonds; collect early at once.
    std::function<void()> DiamondOpenAction;
    std::function<void()> PressOpenHotpotAction;

    void Start() override;
    void OnDestroy() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void UpdateDisplay() override;
    void ClearDisplay() override { UpdateDisplay(); }
    void Update() override;
    // The locked slot at Index; the displayed record stays as it is.
    void DisplayOpenInformation();
    // The item flies in from `from` (world) after `delay` seconds; nothing without one.
    void HotpotFadeIn(Platform::Vector3 from, float delay);
    // The per-second refresh.
    void OnSecond();

    std::shared_ptr<Gui_Item_HotpotBehavior> HotpotItem() const { return _hotpot.Lock(); }
    bool CanOpenHotpot() const noexcept { return _progress.CanOpenHotpot(); }
    // What the item shows; Empty without an item or record.
    Varnik::Model::HotpotSlotStates HotpotState() const;
    bool FadingIn() const noexcept { return _fadingIn; }
    // The slot as the shell's script functions see it.
    std::shared_ptr<ICookingSlot> Face();

private:
    class SlotFace final : public ICookingSlot {
    public:
        explicit SlotFace(Gui_Slot_CookingBehavior& slot) : _slot(slot) {}
        std::shared_ptr<Platform::SceneObject> Object() override { return _slot.OwnerShared(); }
        std::shared_ptr<IHotpotItem> HotpotItem() override {
            auto item = _slot.HotpotItem();
            return item ? item->Face() : nullptr;
        }
        std::shared_ptr<Varnik::Model::CookingSlotItem> DisplayedData() override { return _slot.DisplayedData(); }
        bool CanOpenHotpot() const override { return _slot.CanOpenHotpot(); }
        std::shared_ptr<Platform::Button> OpenBtn() override { return _slot.ChestBtn.Lock(); }
        std::function<void()> PressOpenHotpotAction() override { return _slot.PressOpenHotpotAction; }

    private:
        Gui_Slot_CookingBehavior& _slot;
    };

    void ResetWidgets();
    void UpdateHotpotItem();
    void UpdateCookingProgress();
    void UpdateProtect();
    void ShowCookOk();
    void HideCookOk();
    void ShowReadyToCook(bool show);
    void ReadyToCookTest();
    void CreateSmoke();
    void DestroyItem();
    void RedrawNaviBar();

    SlotFace _face{*this};
    Platform::Handle<Gui_Item_HotpotBehavior> _hotpot;
    CookingSlotProgress _progress;
    float _wait = 1.0f;
    bool _fadingIn = false;
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_Slot_CookingBehavior>>> _mediators;
};

}  // namespace VarnikScripts::GuiComponent
