#include "gui/home/ShopLayoutKinds.h"

#include <string>
#include <vector>

#include "gui/home/BuyingWindowComponent.h"
#include "gui/home/Gui_Item_ShopCardBehavior.h"
#include "gui/home/Gui_Item_ShopChestBehavior.h"
#include "gui/home/Gui_PageShopBehavior.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

void RegisterShopLayoutKinds(LayoutKinds& kinds) {
    using namespace LayoutFields;
    const std::vector<std::string> digits = {"DigiImageGroup"}, button = {"Button"}, text = {"Text"},
                                   image = {"Image"};
    using Card = Gui_Item_ShopCardBehavior;
    kinds.Add(LayoutKindOf<Card>("Gui_Item_ShopCardBehavior",
                                 {Ref<Card>("card", &Card::Card, {}), Ref<Card>("name", &Card::Name, text),
                                  Ref<Card>("price", &Card::Price, digits),
                                  Ref<Card>("buyButton", &Card::BuyButton, button)}));
    using Chest = Gui_Item_ShopChestBehavior;
    kinds.Add(LayoutKindOf<Chest>("Gui_Item_ShopChestBehavior",
                                  {Ref<Chest>("price", &Chest::Price, digits), Ref<Chest>("buyBtn", &Chest::BuyBtn, button),
                                   Ref<Chest>("chestImg", &Chest::ChestImg, image), Int<Chest>("index", &Chest::Index)}));
    using Page = Gui_PageShopBehavior;
    kinds.Add(LayoutKindOf<Page>(
        "Gui_PageShopBehavior",
        {Refs<Page>("shopCardItems", &Page::ShopCardItems, {"Gui_Item_ShopCardBehavior"}),
         Refs<Page>("shopChestItems", &Page::ShopChestItems, {"Gui_Item_ShopChestBehavior"}),
         Ref<Page>("cardGroup", &Page::CardGroup, {}), Ref<Page>("chestGroup", &Page::ChestGroup, {}),
         Ref<Page>("textNotOpened", &Page::TextNotOpened, text),
         Refs<Page>("shopStrengthenItems", &Page::ShopStrengthenItems, {"Gui_Item_ShopCardBehavior"})}));
    using W = BuyingWindowComponent;
    kinds.Add(LayoutKindOf<W>("BuyingWindowComponent",
                              {Ref<W>("buyAllBtn", &W::BuyAllBtn, button), Ref<W>("buyOneBtn", &W::BuyOneBtn, button),
                               Ref<W>("totalPrice", &W::TotalPrice, digits), Ref<W>("onePrice", &W::OnePrice, digits),
                               Ref<W>("descript", &W::Descript, text), Ref<W>("progressBar", &W::ProgressBar, {}),
                               Ref<W>("cardHolder", &W::CardHolder, {})}));
}

}  // namespace VarnikScripts::GuiComponent
