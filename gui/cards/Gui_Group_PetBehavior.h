#pragma once
// The card page's group of owned pets outside the focusing deck: their card
// items on a grid of four columns, the deck's profession first; while the
// player equips a pet ("Gui.FocusingPetCard" set) only that card shows,
// sliding to the group's centre. Card items are kept by pet key across
// redraws (their pictures load once); only those no longer listed are
// destroyed. A listed pet with an empty key is left out and logged naming
// "Pet"; a pet without definition sorts last and draws nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/cards/CardsNamespace.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelEnums.h"
#include "platform/engine/Camera.h"

namespace VarnikScripts::GuiComponent {

class Gui_SpanBehavior;

// Seen heights (PetGroupGrid::SeenY) against one main camera, looked up
// once: a list's frame reads many.
class SeenHeights {
public:
    explicit SeenHeights(const Platform::Engine& engine);
    float Y(const Platform::SceneObject& space, Platform::Vector3 world) const;
    float Y(const Platform::SceneObject& obj) const { return Y(obj, obj.Position()); }

private:
    std::shared_ptr<Platform::Camera> _camera;
};

// The grid both pet groups share.
struct PetGroupGrid {
    static constexpr int32_t Columns = 4;
    static constexpr float ColumnWidth = 78;
    static constexpr float Left = -118;
    static constexpr float RowHeight = 130;
    static constexpr float CardScale = 0.28f;
    // Cards are shown only while their world Y lies strictly inside this band.
    static constexpr float VisibleMinY = -9.5f;
    static constexpr float VisibleMaxY = 9.5f;
    static Platform::Vector3 Position(size_t index);
    static float RowsHeight(size_t count);
    // Puts the card at its grid place with the grid's scale.
    static void Place(Gui_CardItemBehavior& card, size_t index);
    // A card item from the global mapper's producer (with `id` as its tree
    // id), placed under `parent` keeping its world position; none without.
    static std::shared_ptr<Gui_CardItemBehavior> NewCard(Platform::SceneObject& parent, const Tessil::String& id);
    static void ShowInBand(Gui_CardItemBehavior& card, const class SeenHeights& seen);
    // The world Y the main camera sees at the screen place of a point of
    // `space`'s world: screen canvases keep their world in pixels, and the
    // band and the page's fit are in the camera's units. The point's own Y
    // without a main camera.
    static float SeenY(const Platform::SceneObject& space, Platform::Vector3 world);
    static float SeenY(const Platform::SceneObject& obj) { return SeenY(obj, obj.Position()); }
};

class Gui_Group_PetBehavior final : public Tessil::LudraDez::ViewBehaviour {
    TESSIL_CLASS(Gui_Group_PetBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    using Pets = std::vector<std::shared_ptr<Varnik::Model::PlayerPetItem>>;
    static constexpr const char* CardIdPrefix = "CardPage_PetGroup_";
    static constexpr float FocusSlideDuration = 0.5f;
    static constexpr float SpanPadding = 30;

    Gui_Group_PetBehavior() : ViewBehaviour(false) {}
    // Kept by hand: a copy holds no cards until it draws.
    Gui_Group_PetBehavior(const Gui_Group_PetBehavior& other) : ViewBehaviour(other) {}
    // Its layout kind (no fields: the group makes its cards itself).
    static LayoutKindDef LayoutKind();

    void PerformDisplay(Pets pets);
    const Pets& DisplayedData() const noexcept { return _pets; }
    bool HasData() const noexcept { return _hasData; }

    void Start() override;
    void UpdateDisplayOnStart() override {
        if (_hasData) UpdateDisplay();
    }
    void OnDestroy() override;
    void UpdateDisplay() override;
    void Update() override;

    // In list order.
    const std::vector<std::shared_ptr<Gui_CardItemBehavior>>& PetCards() const noexcept { return _cards; }
    std::shared_ptr<Gui_CardItemBehavior> FocusingPetCard() const { return _focusingCard.Lock(); }
    // The listed pets of a normal layout, sorted: enabled, outside the deck.
    static Pets ListedPets(const Pets& pets, Varnik::Model::CardDeckTypes deck,
                           Varnik::Model::CardProfession deckProfession);

private:
    // A listed pet with its definition, read once per redraw.
    struct ListedPet {
        std::shared_ptr<Varnik::Model::PlayerPetItem> pet;
        std::shared_ptr<Varnik::Model::PetInfo> info;
    };
    static std::vector<ListedPet> Listed(const Pets& pets, Varnik::Model::CardDeckTypes deck,
                                         Varnik::Model::CardProfession deckProfession);
    void NormalLayout();
    void FocusingLayout(const Tessil::String& key);
    std::shared_ptr<Gui_SpanBehavior> Span() const;

    Pets _pets;
    bool _hasData = false;
    std::vector<std::shared_ptr<Gui_CardItemBehavior>> _cards;
    Platform::Handle<Gui_CardItemBehavior> _focusingCard;
    int32_t _updateTime = 0;
    bool _posUpdate = false;
};

class Gui_Group_UnopenPetBehavior final : public Tessil::LudraDez::ViewBehaviour {
    TESSIL_CLASS(Gui_Group_UnopenPetBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    using Pets = Gui_Group_PetBehavior::Pets;

    Gui_Group_UnopenPetBehavior() : ViewBehaviour(false) {}
    // Kept by hand: a copy holds no cards until it draws.
    Gui_Group_UnopenPetBehavior(const Gui_Group_UnopenPetBehavior& other) : ViewBehaviour(other) {}
    static LayoutKindDef LayoutKind();

    void PerformDisplay(Pets pets);
    bool HasData() const noexcept { return _hasData; }

    void Start() override { ViewBehaviour::Start(); }
    void UpdateDisplayOnStart() override {
        if (_hasData) UpdateDisplay();
    }
    void OnDestroy() override;
    void UpdateDisplay() override;
    void Update() override;

    const std::vector<std::shared_ptr<Gui_CardItemBehavior>>& PetCards() const noexcept { return _cards; }

private:
    Pets _pets;
    bool _hasData = false;
    std::vector<std::shared_ptr<Gui_CardItemBehavior>> _cards;
    // By definition, in list order.
    std::vector<std::pair<std::shared_ptr<Varnik::Model::PetInfo>, std::shared_ptr<Gui_CardItemBehavior>>> _byInfo;
};

}  // namespace VarnikScripts::GuiComponent
