#pragma once
// The card page's logic: a deck toggle chooses the deck of the next battle
// (the card-deck service sends the last of quick changes on channel 4 a
// second later); "Gui.EquipPet" with a key starts equipping that pet, with a
// slot index and a key starts moving a deck's pet; an equip slot's select
// button ends the choice, which sends EquipPetAt on channel 1 or refuses
// with "ClientText.NoEquipSlot"; the empty button cancels. The cache's pet
// and equip pushes redraw the page, the open-slot push its slots. A reply
// after the page is gone is dropped.
#include <cstdint>
#include <memory>

#include "cache/GameDataCache.h"
#include "framework/reactive/DezMapperObject.h"
#include "gui/cards/EquipActionModes.h"
#include "gui/cards/Gui_PageCardBehavior.h"

namespace VarnikScripts::GuiComponent {

class Gui_PageCardMediator final : public Tessil::Dez::Mapping::DezMediator<Gui_PageCardBehavior> {
public:
    static constexpr int32_t EquipPetAtChannel = 1;

    void HandleSelectCardDeck(const std::shared_ptr<Platform::Toggle>& toggle, Varnik::Model::CardDeckTypes deck);
    void HandleEquipCard(const Tessil::String& key);
    void HandleSwapCard(int32_t index, const Tessil::String& key);
    void SwapEquipSlot(int32_t index);
    void EquipPetAt(const Tessil::String& key, int32_t index);
    void OnEmptyButtonClicked();
    void OnProfessionButtonClicked();

    EquipActionModes Mode() const noexcept { return _mode; }
    const Tessil::String& EquipKey() const noexcept { return _equipKey; }

protected:
    void OnInitialize() override;
    void OnDispose() override;

private:
    void Redraw();
    void RedrawSlots();
    bool MovesOntoEmpty(const Varnik::Model::GameDataCache& cache, Varnik::Model::CardDeckTypes deck,
                        int32_t index) const;

    Platform::Handle<Platform::Toggle> _selectedCardDeckToggle;
    Tessil::String _equipKey = Tessil::String("");
    EquipActionModes _mode = EquipActionModes::None;
};

}  // namespace VarnikScripts::GuiComponent
