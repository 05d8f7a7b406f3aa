#pragma once
// The gold-buying chest: the chest at Index of the shop's chest offers of the
// band that holds the player's battle rank, bought at its price. The price
// is red while the player cannot pay it in the offer's currency and is
// redrawn on that currency's pushes and on the gold-buying chest's. A tap
// asks the economy service in the offer's currency (gold, or diamonds with a
// question) and sends the purchase; the rewards go to the chest opening
// window. Its push subscriptions end with the widget.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Model {
class ShopChestConfig;
}

namespace VarnikScripts::GuiComponent {

class Gui_Chest_GoldBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::ChestState> {
    TESSIL_CLASS(Gui_Chest_GoldBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr int32_t RequestChannel = 1;

    Gui_Chest_GoldBehavior() : ViewBehaviourOf(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: a copy takes the price's colour when it starts
    // and has counted no redraws.
    Gui_Chest_GoldBehavior(const Gui_Chest_GoldBehavior& other)
        : ViewBehaviourOf(other),
          Text(other.Text),
          ChestBtn(other.ChestBtn),
          CanOpenButton(other.CanOpenButton),
          Glow(other.Glow),
          TextImage(other.TextImage),
          OpenSprite(other.OpenSprite),
          ChestSprite(other.ChestSprite),
          Index(other.Index) {}

    Platform::Handle<Platform::Text> Text;
    Platform::Handle<Platform::Button> ChestBtn;
    Platform::Handle<Platform::SceneObject> CanOpenButton;
    Platform::Handle<Platform::Image> Glow;
    Platform::Handle<Platform::Image> TextImage;
    std::shared_ptr<Platform::Sprite> OpenSprite;
    std::shared_ptr<Platform::Sprite> ChestSprite;
    // The chest's position in its band's offers.
    int32_t Index = 0;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    // Drawn from the configuration, with or without a record.
    void UpdateDisplayOnStart() override { UpdateDisplay(); }
    void UpdateDisplay() override;
    void OnChestButton();

    // The offer shown: none without a shop or battle configuration, or for an
    // Index outside the band's offers.
    std::shared_ptr<Varnik::Model::ShopChestConfig> Entry() const;
    int32_t Redraws() const noexcept { return _redraws; }

private:
    void Buy(int32_t index, bool consumeDiamond);

    Platform::Color _textColor = Platform::Color::White();
    int32_t _redraws = 0;
};

}  // namespace VarnikScripts::GuiComponent
