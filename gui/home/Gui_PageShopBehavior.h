#pragma once
// The main UI's shop page: the card offers, the strengthening offers of the
// player's pets and the chests of the player's rank band, shown once the
// server has opened the shop to the player (a text says it is not open
// before). Every redraw starts from the record: a view without an offer is
// hidden, so no view keeps an old offer that a tap would still act on. The
// purchase replies, the strengthening pushes and the pet pushes redraw the
// page from the cache, as does the push that opens the shop.
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/home/Gui_Item_ShopCardBehavior.h"
#include "gui/home/Gui_Item_ShopChestBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/MainUIPage.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_PageShopBehavior final : public MainUIPage {
    TESSIL_CLASS(Gui_PageShopBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    Gui_PageShopBehavior() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: a copy holds no mediators or listeners until it
    // starts.
    Gui_PageShopBehavior(const Gui_PageShopBehavior& other)
        : MainUIPage(other), ShopCardItems(other.ShopCardItems), ShopChestItems(other.ShopChestItems),
          CardGroup(other.CardGroup), ChestGroup(other.ChestGroup), TextNotOpened(other.TextNotOpened),
          ShopStrengthenItems(other.ShopStrengthenItems) {}

    // In slot order.
    std::vector<Platform::Handle<Gui_Item_ShopCardBehavior>> ShopCardItems;
    std::vector<Platform::Handle<Gui_Item_ShopChestBehavior>> ShopChestItems;
    Platform::Handle<Platform::SceneObject> CardGroup;
    Platform::Handle<Platform::SceneObject> ChestGroup;
    Platform::Handle<Platform::Text> TextNotOpened;
    std::vector<Platform::Handle<Gui_Item_ShopCardBehavior>> ShopStrengthenItems;

    MainUIPageSlot Slot() const override { return MainUIPageSlot::Shop; }

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void OnDestroy() override;
    void UpdateDisplay() override;
    void ClearDisplay() override { UpdateDisplay(); }
    // A currency changed: the prices' colours follow.
    void UpdateCurrency() override;

    // Redraws with the cache's record.
    void RedrawFromCache();
    int32_t Redraws() const noexcept { return _redraws; }

private:
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_PageShopBehavior>>> _mediators;
    int32_t _redraws = 0;
};

}  // namespace VarnikScripts::GuiComponent
