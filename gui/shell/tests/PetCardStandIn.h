#pragma once
// A stand-in for the card face a battle's pet card places in its holder: the
// GUI's cards make the real one from the item template "ItemPrefabs/PetCard".
// This one draws a plain card of one colour and remembers what the pet card
// asked of it.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "game/views/pets/ICardItemView.h"
#include "game/views/scene/SceneSprites.h"
#include "gui/shell/ItemTemplateNames.h"
#include "gui/viewmodels/ViewObject.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Widgets.h"

namespace PetCardTesting {

class PetCardStandIn final : public Platform::Component, public Varnik::Views::ICardItemView {
    TESSIL_CLASS(PetCardStandIn, Platform::Component)

public:
    PetCardStandIn() = default;
    Platform::SceneObject* Placement() override { return Owner(); }
    Varnik::ClientModel::CardUseState UseState() const override { return State; }
    void SetUseState(Varnik::ClientModel::CardUseState state) override { State = state; }
    void PerformDisplay(const std::shared_ptr<Varnik::Model::PlayerPetItem>& petItem) override { Shown = petItem; }
    void UpdateSkillEnergy(int32_t energy) override { Energy = energy; }
    void DisableSkillEnergy() override {}
    void OpenCardInfoWindow() override {}
    bool CardInfoDisplay() const override { return Shown != nullptr; }
    void SetGray(bool) override {}
    void SetEnergyGroupVisible(bool) override {}
    void SetCardDeckProfession(Varnik::Model::CardProfession, bool) override {}
    void SetIconScale(float) override {}
    void EnergyFillEffect(float, float, float) override {}
    void SetLevelVisible(bool) override {}
    void SetCardScaleDownUpEffect() override {}
    void SetCardBackMode(bool) override {}
    void OverrideFoodTypeByProfession(Varnik::Model::CardProfession) override {}
    void OverrideFoodType(Varnik::Model::PetFoodType) override {}
    void CancelOverrideFoodType() override {}

    Varnik::ClientModel::CardUseState State{};
    std::shared_ptr<Varnik::Model::PlayerPetItem> Shown;
    int32_t Energy = 0;
};

// The card's colour where it is drawn.
inline constexpr uint32_t StandInCardColour = 0x2E86DE;

// Registers the stand-in under the item template's path: a card face of the
// template's 160 x 220 pixels in the stand-in's colour, a widget drawn by the
// canvas of the pet row it is placed in.
inline void RegisterPetCardStandIn(Platform::Engine& engine) {
    using VarnikScripts::GuiComponent::ItemTemplateNames;
    engine.Templates().Register(
        VarnikScripts::GuiComponent::ItemTemplatePath(ItemTemplateNames::PetCard), [](Platform::Engine& e) {
            auto card = e.CreateDetachedObject("PetCard");
            card->AddComponent<Platform::RectTransform>()->SizeDelta = Platform::Vector2(160, 220);
            card->AddComponent<Tessil::LudraDez::DezTreeComponent>();
            card->AddComponent<PetCardStandIn>();
            auto face = e.CreateDetachedObject("Face");
            face->SetParent(card.get(), false);
            face->AddComponent<Platform::RectTransform>()->SizeDelta = Platform::Vector2(160, 220);
            auto look = face->AddComponent<Platform::Image>();
            look->SpriteAsset = Varnik::Views::SceneSprite("UI/White");
            look->GraphicColor = Platform::Color(((StandInCardColour >> 16) & 0xFF) / 255.0f,
                                                 ((StandInCardColour >> 8) & 0xFF) / 255.0f,
                                                 (StandInCardColour & 0xFF) / 255.0f, 1);
            look->RaycastTarget = false;
            return card;
        });
}

}  // namespace PetCardTesting
