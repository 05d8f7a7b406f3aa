/*
 * Pops up a window that fills a fixed set of card widgets from a list of pet keys. Start registers
 * a handler with the mapper; each record it receives goes to Open, which stores the food type and
 * keys and has UpdateDisplay rebuild the cards from them. The player cache decides whether a card
 * shows the player's own pet or a temporary item.
 */
#include "gui/levels/SiteChestPreviewDialog.h"

#include "cache/GameDataCache.h"
#include "framework/core/data/DataStorage.h"
#include "gui/levels/QuestSupport.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/PetInfo.h"
#include "model/player/PlayerPetItem.h"

namespace VarnikScripts::GuiComponent {

namespace QS = QuestSupport;

namespace {

// Links the mapper to the dialog through a weak pointer, so a record that arrives after the dialog
// is gone is dropped.
class Handler final : public Tessil::Dez::Mapping::IDezHandler<SiteChestPreviewDialog::Record> {
public:
    explicit Handler(std::weak_ptr<SiteChestPreviewDialog> dialog) : _dialog(std::move(dialog)) {}
    void Handle(const std::shared_ptr<SiteChestPreviewDialog::Record>& value) override {
        if (auto me = _dialog.lock(); me && me->IsAlive()) me->Open(value);
    }

private:
    std::weak_ptr<SiteChestPreviewDialog> _dialog;
};

}  // namespace

using namespace LayoutFields;

LayoutKindDef SiteChestPreviewDialog::LayoutKind() {
    using C = SiteChestPreviewDialog;
    return LayoutKindOf<C>("SiteChestPreviewDialog",
                           {Ref<C>("closeButton", &C::CloseButton, {"Button"}),
                            Ref<C>("titleText", &C::TitleText, {"Text"}), Ref<C>("icon", &C::Icon, {}),
                            Refs<C>("cards", &C::Cards, {"Gui_CardItemBehavior"})});
}

void SiteChestPreviewDialog::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void SiteChestPreviewDialog::Start() {
    // Comes before the handler is registered, so the cards are hidden until a record fills them.
    ClearDisplay();
    std::weak_ptr<SiteChestPreviewDialog> weak = Self<SiteChestPreviewDialog>();
    ProvideHandler<Record>(std::make_shared<Handler>(weak));
    if (auto button = CloseButton.Lock())
        Listeners += button->OnClick.Subscribe([weak] {
            auto me = weak.lock();
            if (!me || !me->IsAlive()) return;
            if (auto window = me->GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
        });
}

// Resets every card, not just those filled last time, so that a shorter list leaves no card of the
// previous one on screen.
void SiteChestPreviewDialog::ClearDisplay() {
    for (const auto& handle : Cards) {
        QS::Show(handle, false);
        if (auto card = handle.Lock()) card->PerformDisplay(nullptr);
    }
}

void SiteChestPreviewDialog::Open(const std::shared_ptr<Record>& record) {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    // A null record still opens the window, with the EnergyBall icon and no cards.
    _foodType = record ? record->FoodType : Varnik::Model::PetFoodType::EnergyBall;
    _pets = record ? record->Pets : std::vector<Tessil::String>();
    UpdateDisplay();
}

void SiteChestPreviewDialog::UpdateDisplay() {
    ClearDisplay();
    QS::SetSprite(Icon, static_cast<int32_t>(_foodType));
    auto* cache = QS::Cache();
    // Key i belongs to card i, and a skipped key leaves a gap: with an unknown second key, the
    // first and third pets fill cards 0 and 2. Keys beyond the number of cards are not shown.
    for (std::size_t i = 0; i < _pets.size() && i < Cards.size(); ++i) {
        const auto& key = _pets[i];
        // A key without pet definition leaves its card hidden.
        if (key.IsNullOrEmpty() || !Tessil::DataStorage::GetObject<Varnik::Model::PetInfo>(key)) continue;
        auto card = Cards[i].Lock();
        if (!card) continue;
        auto pet = cache ? cache->GetPetItem(key) : nullptr;
        // Without a cache, or for a pet the player lacks, a level 1 item with one card is built
        // for display only; it is not added to the cache.
        if (!pet) {
            pet = std::make_shared<Varnik::Model::PlayerPetItem>();
            pet->Pet = key;
            pet->IsNew = true;
            pet->Level = 1;
            pet->CardNum = 1;
        }
        QS::Show(Cards[i], true);
        card->SetUseState(Varnik::ClientModel::CardUseState::Show);
        card->PerformDisplay(pet);
    }
}

}  // namespace VarnikScripts::GuiComponent
