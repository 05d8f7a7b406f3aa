#pragma once
// The card purchase window: the offered pet's picture and name, the count of
// copies left and the prices of one copy and of all copies left, each white
// when the player's gold pays it and red when not. A purchase asks the
// economy service (gold, or the shortfall in diamonds) and sends it; its
// result plays the pet's rarity sound and sets the window up again from the
// player's new offer of the pet, so the window stays open on the new prices
// and count. A refusal shows its status text. A price that does not exist
// (no price row, no copies left) disables its button: nothing is sent.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/CardVos.h"
#include "model/definitions/ShopCardItem.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class BuyingWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(BuyingWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr int32_t RequestChannel = 1;
    static constexpr float CardScale = 0.8f;
    static constexpr float PulseScale = 1.5f;
    static constexpr float PulseTime = 0.2f;
    static inline const Platform::Color PriceRed = Platform::Color(1, 0, 0, 1);

    BuyingWindowComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: a copy shows no offer until it is handed one.
    BuyingWindowComponent(const BuyingWindowComponent& other)
        : DezBehaviour(other), BuyAllBtn(other.BuyAllBtn), BuyOneBtn(other.BuyOneBtn), TotalPrice(other.TotalPrice),
          OnePrice(other.OnePrice), Descript(other.Descript), ProgressBar(other.ProgressBar),
          CardHolder(other.CardHolder) {}

    Platform::Handle<Platform::Button> BuyAllBtn;
    Platform::Handle<Platform::Button> BuyOneBtn;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> TotalPrice;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> OnePrice;
    Platform::Handle<Platform::Text> Descript;
    // Not read.
    Platform::Handle<Platform::SceneObject> ProgressBar;
    Platform::Handle<Platform::SceneObject> CardHolder;

    void OnCopied(const Platform::CopyMap& map) override;
    // Offers itself as the handler of the purchase record; follows the buttons.
    void Start() override;
    void OnDestroy() override;

    void Handle(const std::shared_ptr<Varnik::ClientModel::BuyingCardVo>& record);
    void SetupWindow(const std::shared_ptr<Varnik::Model::ShopCardItem>& offer);
    // One copy, or all copies left.
    void Buy(bool all);

    // ---- what is on show
    const std::string& ShownPet() const noexcept { return _pet; }
    int32_t OnePriceShown() const noexcept { return _onePrice; }
    int32_t TotalTimes() const noexcept { return _totalTimes; }
    int32_t TotalPriceShown() const noexcept { return _totalPrice; }
    const std::shared_ptr<Gui_CardItemBehavior>& CardImage() const noexcept { return _cardImg; }

private:
    void OnBought(const std::string& pet);
    std::function<std::shared_ptr<BuyingWindowComponent>()> Alive();

    std::string _pet;
    std::shared_ptr<Gui_CardItemBehavior> _cardImg;
    int32_t _onePrice = 0;
    int32_t _totalTimes = 0;
    int32_t _totalPrice = 0;
};

}  // namespace VarnikScripts::GuiComponent
