#include "gui/home/CastleLayoutKinds.h"

#include "gui/home/CastleLevelupComponent.h"
#include "gui/home/Gui_Item_CastleBehavior.h"
#include "gui/home/Gui_PageCastleBehavior.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

void RegisterCastleLayoutKinds(LayoutKinds& kinds) {
    using namespace LayoutFields;
    const std::vector<std::string> text = {"Text"}, image = {"Image"};

    using Page = Gui_PageCastleBehavior;
    kinds.Add(LayoutKindOf<Page>("Gui_PageCastleBehavior",
                                 {Ref<Page>("container", &Page::Container, {}),
                                  Ref<Page>("buttonBack", &Page::ButtonBack, {"Button"}),
                                  Ref<Page>("castleObject", &Page::CastleObject, {"LevelScreenDragComponent"})}));
    using Item = Gui_Item_CastleBehavior;
    kinds.Add(LayoutKindOf<Item>(
        "Gui_Item_CastleBehavior",
        {Ref<Item>("content", &Item::Content, text), Ref<Item>("castleImg", &Item::CastleImg, image),
         Ref<Item>("rankImg", &Item::RankImg, image), Int<Item>("rankLevel", &Item::RankLevel),
         Ref<Item>("rankScore", &Item::RankScore, text),
         Ref<Item>("cardGridLayout", &Item::CardGridLayout, {"GridLayoutGroup"}),
         Refs<Item>("itemSpace", &Item::ItemSpace, {"RectTransform"}), Vec3<Item>("cardScale", &Item::CardScale)}));
    using Levelup = CastleLevelupComponent;
    kinds.Add(LayoutKindOf<Levelup>("CastleLevelupComponent", {Ref<Levelup>("oldCastle", &Levelup::OldCastle, image),
                                                               Ref<Levelup>("newCastle", &Levelup::NewCastle, image),
                                                               Ref<Levelup>("content", &Levelup::Content, text)}));
}

}  // namespace VarnikScripts::GuiComponent
