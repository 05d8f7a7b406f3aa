#pragma once
// The pop-up in which the player strengthens one pet card, with its two
// roads chosen by the StrengthenVo that opens it: a shop offer paid in gold
// (ShopBuyStrengthen, its cool-down cleared with ShopClearStrengthenCD), or
// an owned pet paid in rings (PetStrengthen, cleared with
// PetClearStrengthenCD). The window is reused: every record and reply redoes
// the set-up of its road. The card picture shows the cool-down's remaining
// time, refreshed every second.
//
// Also here: the row of images that pulse red, and the self-playing stick
// upgrade presentation.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/cards/AdditionBoxComponent.h"
#include "gui/cards/CardsNamespace.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/CardVos.h"
#include "model/definitions/ShopCardItem.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class StrengthenComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(StrengthenComponent, Tessil::LudraDez::DezBehaviour)
public:
    using Pet = std::shared_ptr<Varnik::Model::PlayerPetItem>;
    using Offer = std::shared_ptr<Varnik::Model::ShopCardItem>;

    static constexpr int32_t BoxCount = 3;
    static constexpr float BoxScale = 0.52f;
    static constexpr float CardScale = 0.8f;
    static constexpr float TipsRise = 20.0f;
    static constexpr float TipsTime = 1.0f;
    static inline const Platform::Color PriceRed = Platform::Color(1, 0, 0, 1);

    StrengthenComponent() = default;
    // Kept by hand: a copy holds no shown pet, cool-down, card picture or buy action.
    StrengthenComponent(const StrengthenComponent& other)
        : DezBehaviour(other), BuyOneBtn(other.BuyOneBtn), PriceLabel(other.PriceLabel), Descript(other.Descript),
          Tips(other.Tips), Times(other.Times), PriceGold(other.PriceGold), PriceRing(other.PriceRing),
          CardContainer(other.CardContainer), AbilityContainer(other.AbilityContainer) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Button> BuyOneBtn;
    Platform::Handle<Platform::Text> PriceLabel;
    Platform::Handle<Platform::Text> Descript;
    Platform::Handle<Platform::Text> Tips;
    Platform::Handle<Platform::Text> Times;
    Platform::Handle<Platform::SceneObject> PriceGold;
    Platform::Handle<Platform::SceneObject> PriceRing;
    Platform::Handle<Platform::SceneObject> CardContainer;
    Platform::Handle<Platform::SceneObject> AbilityContainer;

    void OnCopied(const Platform::CopyMap& map) override;
    // Offers itself as the record's handler; follows the buy button and the
    // per-second action.
    void Start() override;
    void OnDestroy() override;

    // The ring road for a pet, else the gold road for an offer, else nothing.
    void Handle(const std::shared_ptr<Varnik::ClientModel::StrengthenVo>& record);
    void SetupWindow(const Pet& pet);
    void SetupWindow(const Offer& card);
    void PerformDisplay(const Pet& pet, int32_t price);
    // The cool-down on the card picture: remaining time and fill.
    void OnSecondAction();
    void StrengthenTips(const std::string& name);
    void MarkPos();
    // "+{0:0}" of the value in green.
    static std::string GetColorText(float value);

    // ---- what is on show
    const std::string& ShownPet() const noexcept { return _pet; }
    const std::shared_ptr<Gui_CardItemBehavior>& CardImage() const noexcept { return _cardImg; }
    const std::function<void()>& BuyAction() const noexcept { return _onBuyOne; }
    // The addition boxes among the container's direct children, in child order.
    std::vector<std::shared_ptr<AdditionBoxComponent>> GetChild() const;

private:
    void Popup();
    void CreateAddtionBoxes();
    void GoldBuyStrengthen(const Offer& offer, const Pet& record, int32_t price);
    void RingBuyStrengthen(const Pet& pet, int32_t price);
    void AskClearCoolDown(int32_t diamond, std::function<void()> clear);
    void ShowCurrentOffer();
    void Close();
    void OkDialog(const std::string& message);
    // The reply handlers' guard: the window while it still exists.
    std::function<std::shared_ptr<StrengthenComponent>()> Alive();

    Tessil::DateTime _cdStartTime;
    Tessil::DateTime _cdEndTime;
    std::string _pet;
    std::string _color;
    std::function<void()> _onBuyOne;
    std::shared_ptr<Gui_CardItemBehavior> _cardImg;
    std::optional<Platform::Vector3> _pos;
};

// A row of images that pulse red one after another.
class StrengthenEffect final : public Platform::Component {
    TESSIL_CLASS(StrengthenEffect, Platform::Component)
public:
    StrengthenEffect() = default;
    static LayoutKindDef LayoutKind();

    std::vector<Platform::Handle<Platform::Image>> Strengthens;

    void OnCopied(const Platform::CopyMap& map) override;
    void StartEffect();
    void StopEffect();
};

// A stick turning into its upgraded form, played once from its start: the
// object rises into place, the old stick fades into a white glow, the new one
// comes out of it, and after a pause the object sinks away and is destroyed.
class StickUpgradeComponent final : public Platform::Component {
    TESSIL_CLASS(StickUpgradeComponent, Platform::Component)
public:
    StickUpgradeComponent() = default;
    // Kept by hand: a copy takes its resting height anew when it starts.
    StickUpgradeComponent(const StickUpgradeComponent& other)
        : Platform::Component(other), OldStick(other.OldStick), NewStick(other.NewStick), Effect(other.Effect),
          InitY(other.InitY) {}
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Image> OldStick;
    Platform::Handle<Platform::Image> NewStick;
    Platform::Handle<Platform::Image> Effect;
    float InitY = -500.0f;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void OnDestroy() override;

private:
    void Step2();
    void Step3();
    void Step4();

    float _originY = 0;
};

}  // namespace VarnikScripts::GuiComponent
