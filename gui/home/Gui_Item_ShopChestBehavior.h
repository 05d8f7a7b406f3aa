#pragma once
// One chest offer of the shop page, an entry of the chest row of the
// player's rank band: its diamond price (red while the player holds fewer
// diamonds) and the closed picture of its quality. A tap asks the economy
// service whether to pay the diamonds and buys the chest at its position in
// the row; the rewards go to the chest opening window with the entry's
// quality.
#include <cstdint>
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/definitions/ShopConfig.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_ShopChestBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::ShopChestConfig> {
    TESSIL_CLASS(Gui_Item_ShopChestBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr int32_t RequestChannel = 1;
    static inline const Platform::Color PriceRed = Platform::Color(1, 0, 0, 1);

    Gui_Item_ShopChestBehavior() : ViewBehaviourOf(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Tessil::LudraDez::DigiImageGroup> Price;
    Platform::Handle<Platform::Button> BuyBtn;
    Platform::Handle<Platform::Image> ChestImg;
    // The chest's position in its row, set by the page.
    int32_t Index = 0;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void UpdateDisplay() override;
    void OnBuy();

private:
    void Buy(int32_t index, Varnik::Model::ChestQuality quality);
};

}  // namespace VarnikScripts::GuiComponent
