#include "app/GuiTables.h"

#include "game/views/pets/GameBuffListComponent.h"
#include "game/views/pets/GamePetComponent.h"
#include "game/views/pets/ICardItemView.h"
#include "gui/cards/AdditionBoxComponent.h"
#include "gui/cards/CardLayoutKinds.h"
#include "gui/cards/Gui_CardItemMediator.h"
#include "gui/cards/Gui_PageCardMediator.h"
#include "gui/cards/Gui_Slot_EquipMediator.h"
#include "gui/home/Gui_Item_BattleBehavior.h"
#include "gui/home/Gui_Item_CastleBehavior.h"
#include "gui/home/Gui_Item_CatChallengeMediator.h"
#include "gui/home/Gui_Item_HotpotMediator.h"
#include "gui/home/Gui_Item_TVBattleBehavior.h"
#include "gui/home/Gui_PageHomeMediator.h"
#include "gui/home/Gui_Item_ShopCardBehavior.h"
#include "gui/home/Gui_Item_ShopChestBehavior.h"
#include "gui/home/Gui_Slot_CookingMediator.h"
#include "gui/home/Gui_Slot_HotpotMediator.h"
#include "gui/home/HomeLayoutKinds.h"
#include "gui/levels/Gui_LevelIslandItemBehavior.h"
#include "gui/levels/Gui_LevelSelectItemBehavior.h"
#include "gui/levels/LevelsLayoutKinds.h"
#include "gui/shell/Gui_HeaderMediator.h"
#include "gui/shell/Gui_MainUIMediator.h"
#include "gui/shell/Gui_NaviBarItemBehavior.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "gui/shell/Gui_SpanVerticleLayoutBehavior.h"
#include "gui/shell/ResourceSubSystem.h"
#include "gui/shell/ScreenDragPageComponent.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Sprites.h"

namespace Varnik::App {

using namespace VarnikScripts::GuiComponent;

const GuiTable& GuiTables() {
    static const GuiTable table = {
        // Views in many instances: none offers itself as the one of its type.
        DoNotProvideRow<Views::PopUpWindowComponent>("PopUpWindowComponent"),
        DoNotProvideRow<Gui_CardItemBehavior>("Gui_CardItemBehavior"),
        DoNotProvideRow<Gui_SpanBehavior>("Gui_SpanBehavior"),
        DoNotProvideRow<Gui_Item_CastleBehavior>("Gui_Item_CastleBehavior"),
        DoNotProvideRow<Gui_Item_HotpotBehavior>("Gui_Item_HotpotBehavior"),
        DoNotProvideRow<Gui_Item_ShopCardBehavior>("Gui_Item_ShopCardBehavior"),
        DoNotProvideRow<Gui_Item_ShopChestBehavior>("Gui_Item_ShopChestBehavior"),
        DoNotProvideRow<Gui_Slot_EquipBehavior>("Gui_Slot_EquipBehavior"),
        DoNotProvideRow<Gui_Slot_CookingBehavior>("Gui_Slot_CookingBehavior"),
        DoNotProvideRow<Gui_Slot_HotpotBehavior>("Gui_Slot_HotpotBehavior"),
        DoNotProvideRow<Gui_NaviBarItemBehavior>("Gui_NaviBarItemBehavior"),
        DoNotProvideRow<Gui_SpanVerticleLayoutBehavior>("Gui_SpanVerticleLayoutBehavior"),
        DoNotProvideRow<Gui_LevelSelectItemBehavior>("Gui_LevelSelectItemBehavior"),
        DoNotProvideRow<Gui_LevelIslandItemBehavior>("Gui_LevelIslandItemBehavior"),
        DoNotProvideRow<Gui_Item_BattleBehavior>("Gui_Item_BattleBehavior"),
        DoNotProvideRow<Gui_Item_TVBattleBehavior>("Gui_Item_TVBattleBehavior"),
        DoNotProvideRow<Gui_Item_TVCardBehavior>("Gui_Item_TVCardBehavior"),
        DoNotProvideRow<Views::GamePetComponent>("GamePetComponent"),
        DoNotProvideRow<Views::GameBuffComponent>("GameBuffComponent"),
        DoNotProvideRow<ScreenDragPageComponent>("ScreenDragPageComponent"),

        // The mediator class of each view class.
        MediatorRow<Gui_HeaderBehavior, Gui_HeaderMediator>("Gui_HeaderBehavior", "Gui_HeaderMediator"),
        MediatorRow<Gui_PageCardBehavior, Gui_PageCardMediator>("Gui_PageCardBehavior", "Gui_PageCardMediator"),
        MediatorRow<Gui_CardItemBehavior, Gui_CardItemMediator>("Gui_CardItemBehavior", "Gui_CardItemMediator"),
        MediatorRow<Gui_MainUIBehavior, Gui_MainUIMediator>("Gui_MainUIBehavior", "Gui_MainUIMediator"),
        MediatorRow<Gui_PageHomeBehavior, Gui_PageHomeMediator>("Gui_PageHomeBehavior", "Gui_PageHomeMediator"),
        MediatorRow<Gui_Slot_HotpotBehavior, Gui_Slot_HotpotMediator>("Gui_Slot_HotpotBehavior", "Gui_Slot_HotpotMediator"),
        MediatorRow<Gui_Slot_CookingBehavior, Gui_Slot_CookingMediator>("Gui_Slot_CookingBehavior", "Gui_Slot_CookingMediator"),
        MediatorRow<Gui_Item_HotpotBehavior, Gui_Item_HotpotMediator>("Gui_Item_HotpotBehavior", "Gui_Item_HotpotMediator"),
        MediatorRow<Gui_Slot_EquipBehavior, Gui_Slot_EquipMediator>("Gui_Slot_EquipBehavior", "Gui_Slot_EquipMediator"),
        MediatorRow<Gui_Item_CatChallengeBehavior, Gui_Item_CatChallengeMediator>("Gui_Item_CatChallengeBehavior",
                                                                                  "Gui_Item_CatChallengeMediator"),

        // What the resource module produces.
        ResourceRow<Platform::SceneObject>("SceneObject"),
        ResourceRow<Platform::Sprite>("Sprite"),
        ResourceRow<Platform::Texture>("Texture"),
        ResourceRow<Platform::Material>("Material"),
        ItemRow<Gui_CardItemBehavior>("Gui_CardItemBehavior", ItemTemplateNames::PetCard, true),
        ItemRow<Views::ICardItemView>("ICardItemView", ItemTemplateNames::PetCard, true),
        ItemRow<Gui_Slot_CookingBehavior>("Gui_Slot_CookingBehavior", ItemTemplateNames::SlotCooking, true),
        ItemRow<Gui_Slot_HotpotBehavior>("Gui_Slot_HotpotBehavior", ItemTemplateNames::SlotHotpot, true),
        ItemRow<Gui_Item_BattleBehavior>("Gui_Item_BattleBehavior", ItemTemplateNames::SlotBattleState, true),
        ItemRow<Gui_Item_TVBattleBehavior>("Gui_Item_TVBattleBehavior", ItemTemplateNames::SlotTVBattle, true),
        ItemRow<Gui_Item_TVCardBehavior>("Gui_Item_TVCardBehavior", ItemTemplateNames::TVPetCard, true),
        ItemRow<Gui_Item_CastleBehavior>("Gui_Item_CastleBehavior", ItemTemplateNames::Castle, false),
        ItemRow<Gui_Item_HotpotBehavior>("Gui_Item_HotpotBehavior", ItemTemplateNames::Hotpot, true),
        ItemRow<AdditionBoxComponent>("AdditionBoxComponent", ItemTemplateNames::AdditionBox, false),
    };
    return table;
}

void RegisterGuiTables() { RegisterGuiTable([]() -> const GuiTable& { return GuiTables(); }); }

void RegisterLayoutKinds(LayoutKinds& kinds) {
    RegisterCardLayoutKinds(kinds);
    RegisterLevelsLayoutKinds(kinds);
    RegisterHomeLayoutKinds(kinds);
}

LayoutKinds& ClientLayoutKinds() {
    static LayoutKinds& kinds = []() -> LayoutKinds& {
        LayoutKinds& global = LayoutKinds::Global();
        RegisterLayoutKinds(global);
        return global;
    }();
    return kinds;
}

}  // namespace Varnik::App
