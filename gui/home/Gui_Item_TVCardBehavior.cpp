/*
 * Shows one pet as a small card and opens its info when tapped. The picture comes from a factory
 * on the first draw that succeeds; later draws only load another pet into it. A toggle serves as
 * the button, so MenuDisplay has to switch it back off after each tap.
 */
#include "gui/home/Gui_Item_TVCardBehavior.h"

#include <string>

#include "gui/shell/ICardImageFactory.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/CardVos.h"
#include "model/definitions/PetInfo.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

namespace {

// An index outside the list gives null, which the caller takes as "keep the present background":
// with 4 sprites, indexes 0 to 3 give a sprite and 4 gives null.
std::shared_ptr<Platform::Sprite> At(const std::vector<std::shared_ptr<Platform::Sprite>>& sprites, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return nullptr;
    return sprites[static_cast<std::size_t>(index)];
}

}  // namespace

void Gui_Item_TVCardBehavior::Start() {
    if (auto toggle = MenuBtn.Lock()) {
        const Platform::Handle<Gui_Item_TVCardBehavior> weak(Self<Gui_Item_TVCardBehavior>());
        _menuListener = toggle->OnValueChanged.Subscribe([weak](bool on) {
            if (auto me = weak.Lock(); me && me->IsAlive()) me->MenuDisplay(on);
        });
    }
    ViewBehaviourOf::Start();
}

// The subscription is kept in its own member and not in Listeners, so it has to be disposed here.
void Gui_Item_TVCardBehavior::OnDestroy() {
    if (_menuListener) _menuListener->Dispose();
    _menuListener = nullptr;
    ViewBehaviourOf::OnDestroy();
}

LayoutKindDef Gui_Item_TVCardBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_TVCardBehavior;
    return LayoutKindOf<C>("Gui_Item_TVCardBehavior",
                           {Ref<C>("cardImage", &C::CardImage, {}), Ref<C>("menuBtn", &C::MenuBtn, {"Toggle"}),
                            Ref<C>("cardLevel", &C::CardLevel, {"DigiImageGroup"}),
                            Ref<C>("levelBg", &C::LevelBg, {"Image"}), Ref<C>("light", &C::Light, {"HaloEffect"}),
                            SpritesOf<C>("rareBackgrounds", &C::RareBackgrounds),
                            SpritesOf<C>("rareStrengthens", &C::RareStrengthens)});
}

void Gui_Item_TVCardBehavior::OnCopied(const Platform::CopyMap& map) {
    RemapLayoutFields(*this, map);
    // Not a layout field: the card picture the item made for itself.
    _cardItem = map.Map(_cardItem);
}

void Gui_Item_TVCardBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto& pet = DisplayedData();
    auto light = Light.Lock();
    // Stopped before the pet is checked, so that a card reused for no pet, or for one without
    // strengthening, loses the halo of the pet before.
    if (light) light->Stop();
    if (!pet) return;
    if (auto level = CardLevel.Lock()) level->UpdateText(Tessil::String(std::to_string(pet->Level)));
    // A pet without a definition keeps the background it had.
    if (const auto definition = pet->GetPetObject()) {
        const int32_t rare = static_cast<int32_t>(definition->Rare);
        const bool strengthened = pet->Strengthen >= 1;
        // Both lists are indexed by the rarity's number and must keep the same order. Rarity 2
        // takes RareBackgrounds[2] at Strengthen 0 and RareStrengthens[2] from Strengthen 1
        // upwards.
        auto sprite = At(strengthened ? RareStrengthens : RareBackgrounds, rare);
        if (auto bg = LevelBg.Lock(); bg && sprite) bg->SpriteAsset = sprite;
        if (strengthened && light) light->Play();
    }
    // If the picture has died since, the handle gives null and the code below makes another one.
    if (auto picture = _cardItem.Lock()) {
        picture->LoadPetCard(pet->Pet);
        return;
    }
    auto factory = Get<ICardImageFactory>();
    auto picture = factory ? factory->CreatePetCard(pet->Pet) : nullptr;
    auto holder = CardImage.Lock();
    if (!picture || !picture->Owner() || !holder) return;
    auto* object = picture->Owner();
    object->SetParent(holder.get(), false);
    object->SetLocalScale(Platform::Vector3(1, 1, 1));
    object->SetLocalPosition(Platform::Vector3(0, 0, 0));
    // Stored only once the picture sits in its holder; if the factory gave none, the next redraw
    // tries again.
    _cardItem = picture;
}

void Gui_Item_TVCardBehavior::ClickInfo() {
    auto info = std::make_shared<Varnik::ClientModel::CardInfoVo>();
    info->Pet = DisplayedData();
    info->State = Varnik::ClientModel::CardUseState::Show;
    Handle<Varnik::ClientModel::CardInfoVo>(info);
}

void Gui_Item_TVCardBehavior::MenuDisplay(bool on) {
    // The off value is ignored, so resetting the toggle below cannot open the info a second time.
    if (!on) return;
    Varnik::Client::Rexes::PlaySound().Invoke(Tessil::String("UI_PopUp"));
    ClickInfo();
    // Without this the next tap would turn the toggle off, and nothing would open.
    if (auto toggle = MenuBtn.Lock()) toggle->SetIsOn(false);
}

}  // namespace VarnikScripts::GuiComponent
