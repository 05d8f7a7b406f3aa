#pragma once
// One card offer of the shop page: copies of a pet card for gold, or (with
// StrengThen set) strengthenings of the player's pet. It shows the pet's
// card picture, the price in the player's colours (white when payable, red
// when not), the count left, and for strengthening the cool-down on the
// card picture, refreshed once a second from the server clock. A tap opens
// the purchase window or the strengthening window on the offer shown: the
// tap's action is rebuilt on every display.
#include <functional>
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/definitions/ShopCardItem.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_ShopCardBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::ShopCardItem> {
    TESSIL_CLASS(Gui_Item_ShopCardBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr float CardScale = 0.35f;
    static inline const Platform::Color PriceRed = Platform::Color(1, 0, 0, 1);

    Gui_Item_ShopCardBehavior() : ViewBehaviourOf(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: a copy has no card picture, action or listeners
    // of its own yet.
    Gui_Item_ShopCardBehavior(const Gui_Item_ShopCardBehavior& other)
        : ViewBehaviourOf(other), Card(other.Card), Name(other.Name), Price(other.Price), BuyButton(other.BuyButton),
          _strengthen(other._strengthen) {}

    // Receives the card picture.
    Platform::Handle<Platform::SceneObject> Card;
    // The count left.
    Platform::Handle<Platform::Text> Name;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> Price;
    Platform::Handle<Platform::Button> BuyButton;

    // This item is a strengthening offer.
    bool StrengThen() const noexcept { return _strengthen; }
    void StrengThen(bool value) noexcept { _strengthen = value; }

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void UpdateDisplay() override;

    // The pet record the picture shows for an offer: the player's own, else a
    // fresh one of that pet.
    static std::shared_ptr<Varnik::Model::PlayerPetItem> PetOf(const Varnik::Model::ShopCardItem& offer);

    // ---- what is on show
    const std::shared_ptr<Gui_CardItemBehavior>& CardImage() const noexcept { return _createCardImage; }
    const std::function<void()>& BuyAction() const noexcept { return _onBuyHandle; }
    // The strengthening cool-down bar from the server clock now.
    void RefreshCoolDown();

private:
    void OnBuy();

    std::shared_ptr<Gui_CardItemBehavior> _createCardImage;
    std::function<void()> _onBuyHandle;
    float _waitTime = 1.0f;
    bool _strengthen = false;
};

}  // namespace VarnikScripts::GuiComponent
