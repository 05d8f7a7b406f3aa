#pragma once
// The card item: the widget that shows one pet card wherever a pet is shown
// as a card (an equip slot, the card page's groups, windows, the board). What
// it draws depends on its use state; the game scene's pet view drives it
// through ICardItemView. A pet record without definition draws nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "game/views/CardImageComponent.h"
#include "game/views/pets/ICardItemView.h"
#include "gui/cards/CardsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/ViewObject.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_CardItemBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::PlayerPetItem>,
                                   public Varnik::Views::ICardItemView {
    TESSIL_CLASS(Gui_CardItemBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    enum class CardType : int32_t { Stick = 0, Pet = 1 };
    using CardUseState = Varnik::ClientModel::CardUseState;

    // The element of PropGroup that holds the food icon and the energy text.
    static constexpr size_t EnergyGroupIndex = 3;
    static constexpr float ShowIconScale = 1.6f;
    static inline const Platform::Color UnCollectColor = Platform::Color(0.83f, 0.67f, 0.18f, 1.0f);

    // Items are many: none offers itself as the one of its type.
    Gui_CardItemBehavior() : ViewBehaviourOf(false) {}
    // Kept by hand: a copy holds no mediators, picture materials or pet until it starts.
    Gui_CardItemBehavior(const Gui_CardItemBehavior& other);
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Toggle> MenuBtn;
    Platform::Handle<Platform::SceneObject> NewImage;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> CardLevelText;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> EnergyText;
    Platform::Handle<Platform::Text> OpenLevelText;
    std::vector<Platform::Handle<Platform::SceneObject>> PropGroup;
    std::vector<std::shared_ptr<Platform::Sprite>> CardLevelBgs;
    CardType CurrentCardType = CardType::Pet;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> CardNumProgress;
    Platform::Handle<Platform::Image> CardLevelBg;
    Platform::Handle<Tessil::LudraDez::IndexedImage> ProfessionIcon;
    Platform::Handle<Platform::SceneObject> LockIcon;
    Platform::Vector3 ImageOffset = Platform::Vector3(0, 0, 0);
    Platform::Handle<Varnik::Views::CardImageComponent> CardItem;
    int32_t EquipIndex = 0;
    bool CardBackMode = false;
    Varnik::Model::CardProfession CardDeckProfession = Varnik::Model::CardProfession::Neutral;
    bool DisplayLock = false;
    bool CanShowInfo = true;

    // Mediators, materials, hidden profession and lock, then the base start.
    void Start() override;
    void OnDestroy() override;
    void UpdateDisplay() override;
    // A copy's widgets are the copied tree's.
    void OnCopied(const Platform::CopyMap& map) override;

    // ---- ICardItemView
    Platform::SceneObject* Placement() override { return Owner(); }
    CardUseState UseState() const override { return _state; }
    // A different state is stored and redrawn; the same one does nothing.
    void SetUseState(CardUseState state) override;
    void PerformDisplay(const std::shared_ptr<Varnik::Model::PlayerPetItem>& petItem) override {
        ViewBehaviourOf::PerformDisplay(petItem);
    }
    // The same with the pet's definition already read: a list's redraw reads
    // each definition once and hands it down. It serves this call only; any
    // later redraw reads the definition anew (a resource update may reload it).
    void PerformDisplay(const std::shared_ptr<Varnik::Model::PlayerPetItem>& petItem,
                        const std::shared_ptr<Varnik::Model::PetInfo>& info);
    void UpdateSkillEnergy(int32_t energy) override;
    void DisableSkillEnergy() override;
    // Hands a CardInfoVo {EquipIndex, the pet, the use state} to the mapper.
    void OpenCardInfoWindow() override;
    // Nothing sets it: the item never reports that it shows its information.
    bool CardInfoDisplay() const override { return false; }
    void SetGray(bool gray) override;
    void SetEnergyGroupVisible(bool visible) override;
    void SetCardDeckProfession(Varnik::Model::CardProfession profession, bool displayLock) override;
    // The same with the shown pet's definition already read (none: no definition).
    void SetCardDeckProfession(Varnik::Model::CardProfession profession, bool displayLock,
                               const Varnik::Model::PetInfo* info);
    void SetIconScale(float scale) override;
    void EnergyFillEffect(float scaleDown, float scaleUp, float duration) override;
    void SetLevelVisible(bool visible) override;
    void SetCardScaleDownUpEffect() override;
    void SetCardBackMode(bool cardBack) override;
    void OverrideFoodTypeByProfession(Varnik::Model::CardProfession profession) override;
    void OverrideFoodType(Varnik::Model::PetFoodType type) override;
    void CancelOverrideFoodType() override;
    void CancelOverrideFoodType(const Varnik::Model::PetInfo* info);

    void UpdateGray();
    bool IsGrayRequested() const noexcept { return _gray; }
    const std::optional<Varnik::Model::PetFoodType>& OverridePetFoodType() const noexcept {
        return _overridePetFoodType;
    }
    // How many redraws ran (what a test checks against redundant work).
    int32_t RedrawCount() const noexcept { return _redraws; }

    // The energy group (PropGroup's element 3), or none.
    std::shared_ptr<Platform::SceneObject> EnergyGroup() const;
    // The energy group's food icon, or none.
    std::shared_ptr<Tessil::LudraDez::IndexedImage> FoodIcon() const;

private:
    void Redraw(const Varnik::Model::PlayerPetItem& pet, const Varnik::Model::PetInfo& info);
    void RefreshEnergyGroup();
    void UpdateProfessionIcon(const Varnik::Model::PetInfo* info);
    void OverrideFoodTypeByProfession(Varnik::Model::CardProfession profession, const Varnik::Model::PetInfo* info);
    void UpdateCardPicture(const Varnik::Model::PlayerPetItem& pet);
    void UpdateProgress(const Varnik::Model::PlayerPetItem& pet, const Varnik::Model::PetInfo& info);
    // The shown pet's definition: none without a pet.
    std::shared_ptr<Varnik::Model::PetInfo> ShownInfo() const;
    void ShowFood(Varnik::Model::PetFoodType type);

    CardUseState _state = CardUseState::Show;
    std::shared_ptr<Platform::Material> _defaultMaterial;
    std::shared_ptr<Platform::Material> _grayMaterial;
    bool _gray = false;
    bool _energyVisible = true;
    std::optional<Varnik::Model::PetFoodType> _overridePetFoodType;
    int32_t _redraws = 0;
    // The definition handed to PerformDisplay, while that call lasts.
    std::shared_ptr<Varnik::Model::PetInfo> _handedInfo;
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_CardItemBehavior>>> _mediators;
};

// The companion view with a use action: fires "Gui.EquipPet" with the shown
// pet's key.
class Gui_Card_PetBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::PlayerPetItem> {
    TESSIL_CLASS(Gui_Card_PetBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    Gui_Card_PetBehavior() : ViewBehaviourOf(false) {}
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Text> LevelText;

    void OnCopied(const Platform::CopyMap& map) override;
    // Shows nothing.
    void UpdateDisplay() override {}
    // Nothing without a pet.
    void ClickUse();
};

}  // namespace VarnikScripts::GuiComponent
