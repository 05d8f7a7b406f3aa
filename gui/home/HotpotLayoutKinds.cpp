#include "gui/home/HotpotLayoutKinds.h"

#include "gui/home/Gui_Group_CookingSlotBehavior.h"
#include "gui/home/Gui_Group_HotpotSlotBehavior.h"
#include "gui/home/Gui_Item_HotpotBehavior.h"
#include "gui/home/Gui_Slot_CookingBehavior.h"
#include "gui/home/Gui_Slot_HotpotBehavior.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

void RegisterHotpotLayoutKinds(LayoutKinds& kinds) {
    using namespace LayoutFields;
    using I = Gui_Item_HotpotBehavior;
    kinds.Add(LayoutKindOf<I>(
        "Gui_Item_HotpotBehavior",
        {Ref<I>("hotpotType", &I::HotpotType, {"Text"}), Ref<I>("icon", &I::Icon, {"Image"}),
         Ref<I>("protectBtn", &I::ProtectBtn, {"Button"}), Ref<I>("cookingBtn", &I::CookingBtn, {"Button"}),
         Ref<I>("diamondOpenBtn", &I::DiamondOpenBtn, {"Button"}), Ref<I>("selected", &I::Selected, {}),
         Ref<I>("detailWindow", &I::DetailWindow, {"DetailWindowComponent"}),
         Ref<I>("typeIcon", &I::TypeIcon, {"Image"}), Ref<I>("selectBtn", &I::SelectBtn, {"Toggle"}),
         Ref<I>("grabbedBtn", &I::GrabbedBtn, {"Button"}), Ref<I>("hotpotLevel", &I::HotpotLevel, {"Text"}),
         SpritesOf<I>("hotpotTypes", &I::HotpotTypes)}));
    using S = Gui_Slot_HotpotBehavior;
    kinds.Add(LayoutKindOf<S>(
        "Gui_Slot_HotpotBehavior",
        {Ref<S>("hotpotHolder", &S::HotpotHolder, {}), Ref<S>("addBtn", &S::AddBtn, {"Button"}),
         Ref<S>("durationText", &S::DurationText, {"DigiImageGroup"}), Ref<S>("goldIcon", &S::GoldIcon, {}),
         Ref<S>("goldText", &S::GoldText, {"DigiImageGroup"}), Ref<S>("stealText", &S::StealText, {"Text"}),
         Ref<S>("openLevelText", &S::OpenLevelText, {"Text"}), Ref<S>("backgroud", &S::Backgroud, {"Image"}),
         Ref<S>("light", &S::Light, {"Image"})}));
    using C = Gui_Slot_CookingBehavior;
    kinds.Add(LayoutKindOf<C>(
        "Gui_Slot_CookingBehavior",
        {Ref<C>("hotpotHolder", &C::HotpotHolder, {}), Ref<C>("chestBtn", &C::ChestBtn, {"Button"}),
         Ref<C>("progressBar", &C::ProgressBar, {"ProgressBarComponent"}),
         Ref<C>("protectBar", &C::ProtectBar, {"ProgressBarComponent"}), Ref<C>("addBtn", &C::AddBtn, {"Button"}),
         Ref<C>("stealtext", &C::Stealtext, {"Text"}), Ref<C>("goldIcon", &C::GoldIcon, {}),
         Ref<C>("goldText", &C::GoldText, {"DigiImageGroup"}), Ref<C>("openLevelText", &C::OpenLevelText, {"Text"}),
         Ref<C>("backgroud", &C::Backgroud, {"Image"}), Ref<C>("light", &C::Light, {"Image"}),
         Ref<C>("readyToCookIcon", &C::ReadyToCookIcon, {}), Ref<C>("cookingSmokeType", &C::CookingSmokeType, {}),
         Ref<C>("finishCookingBG", &C::FinishCookingBG, {}),
         Ref<C>("finishCookingIcon", &C::FinishCookingIcon, {})}));
    kinds.Add(LayoutKindOf<Gui_Group_CookingSlotBehavior>("Gui_Group_CookingSlotBehavior", {}));
    kinds.Add(LayoutKindOf<Gui_Group_HotpotSlotBehavior>("Gui_Group_HotpotSlotBehavior", {}));
}

}  // namespace VarnikScripts::GuiComponent
