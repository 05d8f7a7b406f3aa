/*
 * Draws one pet card and keeps its widgets in step with the pet, the use state and the card back.
 * PerformDisplay takes the pet; UpdateDisplay runs Redraw once the item has started and the pet
 * has a definition, and Redraw sets the parts by use state. Setters such as SetGray and
 * SetEnergyGroupVisible store the wish and refresh only the widgets concerned, so a later redraw
 * can apply it again. CardBackMode overrides those wishes while the back is shown, without erasing
 * them. The small view at the end only announces which pet to use.
 */
#include "gui/cards/Gui_CardItemBehavior.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/IEffectActorManager.h"
#include "gui/shell/ICardImageFactory.h"
#include "gui/shell/LayoutFields.h"
#include "gui/viewmodels/CardVos.h"
#include "model/definitions/PetInfo.h"
#include "model/registry/Cards.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Model::CardProfession;
using Varnik::Model::PetFoodType;
using Varnik::Model::PetInfo;
using Varnik::Model::PlayerPetItem;
using Platform::Vector3;

using namespace LayoutFields;

namespace {

// An enum field by its members' names, in declaration order (the reader has
// checked the name is one of them).
template <class C, class E>
LayoutFieldDef EnumOf(std::string name, E C::*member, std::vector<std::string> names) {
    // The position of the name becomes the enum's value, so the list must follow the numeric order
    // without gaps: "Pet" is at position 1 and gives CardType::Pet, which is 1. The names are
    // captured by value because the reader runs this after EnumOf has returned.
    auto apply = [member, names](C& c, const Json& v, LayoutBuild&) {
        const auto value = v.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == value) c.*member = static_cast<E>(i);
    };
    return Valued<C>(LayoutField<C>(std::move(name), T::Enum, apply, names), member);
}

// A handle that is unset or whose object is gone is skipped, so callers need no check of their
// own.
void Show(const Platform::Handle<Platform::SceneObject>& obj, bool shown) {
    if (auto o = obj.Lock()) o->SetActive(shown);
}
template <class T>
void Show(const Platform::Handle<T>& component, bool shown) {
    // Switches the object that owns the component, which takes its children along, rather than the
    // component alone.
    if (auto c = component.Lock())
        if (auto* owner = c->Owner()) owner->SetActive(shown);
}

}  // namespace

LayoutKindDef Gui_CardItemBehavior::LayoutKind() {
    using C = Gui_CardItemBehavior;
    return LayoutKindOf<C>(
        "Gui_CardItemBehavior",
        {Ref<C>("menuBtn", &C::MenuBtn, {"Toggle"}), Ref<C>("newImage", &C::NewImage, {}),
         Ref<C>("cardLevelText", &C::CardLevelText, {"DigiImageGroup"}),
         Ref<C>("energyText", &C::EnergyText, {"DigiImageGroup"}), Ref<C>("openLevelText", &C::OpenLevelText, {"Text"}),
         Refs<C>("propGroup", &C::PropGroup, {}), SpritesOf<C>("cardLevelBgs", &C::CardLevelBgs),
         EnumOf<C>("currentCardType", &C::CurrentCardType, {"Stick", "Pet"}),
         Ref<C>("cardNumProgress", &C::CardNumProgress, {"ProgressBarComponent"}),
         Ref<C>("cardLevelBg", &C::CardLevelBg, {"Image"}),
         Ref<C>("professionIcon", &C::ProfessionIcon, {"IndexedImage"}), Ref<C>("lockIcon", &C::LockIcon, {}),
         Vec3<C>("imageOffset", &C::ImageOffset), Ref<C>("cardItem", &C::CardItem, {"CardImageComponent"}),
         Int<C>("equipIndex", &C::EquipIndex), Bool<C>("cardBackMode", &C::CardBackMode),
         EnumOf<C>("cardDeckProfession", &C::CardDeckProfession,
                   {"Neutral", "Cooking", "Warrior", "Energy", "Spell", "Potion"}),
         Bool<C>("displayLock", &C::DisplayLock), Bool<C>("canShowInfo", &C::CanShowInfo)});
}

// A new field that a copy should keep must be added here by hand. Use state, grey, energy
// visibility and food override travel with the copy, while the redraw count and the handed
// definition start afresh.
Gui_CardItemBehavior::Gui_CardItemBehavior(const Gui_CardItemBehavior& other)
    : ViewBehaviourOf(other), ICardItemView(), MenuBtn(other.MenuBtn), NewImage(other.NewImage),
      CardLevelText(other.CardLevelText), EnergyText(other.EnergyText), OpenLevelText(other.OpenLevelText),
      PropGroup(other.PropGroup), CardLevelBgs(other.CardLevelBgs), CurrentCardType(other.CurrentCardType),
      CardNumProgress(other.CardNumProgress), CardLevelBg(other.CardLevelBg), ProfessionIcon(other.ProfessionIcon),
      LockIcon(other.LockIcon), ImageOffset(other.ImageOffset), CardItem(other.CardItem), EquipIndex(other.EquipIndex),
      CardBackMode(other.CardBackMode), CardDeckProfession(other.CardDeckProfession), DisplayLock(other.DisplayLock),
      CanShowInfo(other.CanShowInfo), _state(other._state), _gray(other._gray), _energyVisible(other._energyVisible),
      _overridePetFoodType(other._overridePetFoodType) {}

void Gui_CardItemBehavior::OnCopied(const Platform::CopyMap& map) {
    // The copied handles still point into the source's tree until the remapping below has run.
    ViewBehaviourOf::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void Gui_CardItemBehavior::Start() {
    auto me = Self<Gui_CardItemBehavior>();
    for (const auto& mediator : GetMediators<Gui_CardItemBehavior>(me))
        if (mediator) _mediators.push_back(mediator);
    // Remembered before this item puts grey on the image, since UpdateGray goes back to this
    // material when grey ends.
    if (auto image = GetComponent<Platform::Image>()) _defaultMaterial = image->SharedMaterial;
    _grayMaterial = Produce<Platform::Material>(Tessil::String(Varnik::Views::CardImageComponent::GrayMaterialName));
    // Both stay hidden for an item without a pet. They are hidden before the base start so that a
    // draw made there is not undone.
    Show(ProfessionIcon, false);
    Show(LockIcon, false);
    ViewBehaviourOf::Start();
}

void Gui_CardItemBehavior::OnDestroy() {
    // The mediator interface is not itself destroyed through; one that is also a Tessil::Object
    // gets Destroy, and the others are merely released by the clear below.
    for (const auto& mediator : _mediators)
        if (auto disposable = std::dynamic_pointer_cast<Tessil::Object>(mediator)) disposable->Destroy();
    _mediators.clear();
    ViewBehaviourOf::OnDestroy();
}

std::shared_ptr<Platform::SceneObject> Gui_CardItemBehavior::EnergyGroup() const {
    // The list comes from the layout and may be short: with three elements or fewer, index 3 does
    // not exist and the result is null, which callers treat as no group.
    return PropGroup.size() > EnergyGroupIndex ? PropGroup[EnergyGroupIndex].Lock() : nullptr;
}

std::shared_ptr<Tessil::LudraDez::IndexedImage> Gui_CardItemBehavior::FoodIcon() const {
    auto group = EnergyGroup();
    return group ? group->GetComponentInChildren<Tessil::LudraDez::IndexedImage>(true) : nullptr;
}

void Gui_CardItemBehavior::SetUseState(CardUseState state) {
    if (state == _state) return;
    // Stored even when nothing can be drawn yet, so the first draw after the start already uses
    // this state.
    _state = state;
    UpdateDisplay();
}

void Gui_CardItemBehavior::PerformDisplay(const std::shared_ptr<PlayerPetItem>& petItem,
                                          const std::shared_ptr<PetInfo>& info) {
    // Cleared however the redraw ends, so no later one reads it.
    struct Handed {
        // A reference to the member, so the destructor empties the member itself, also when the
        // redraw leaves by an exception.
        std::shared_ptr<PetInfo>& slot;
        ~Handed() { slot.reset(); }
    } handed{_handedInfo};
    // Must be set before the base call, whose redraw reads it. A null definition is allowed:
    // UpdateDisplay then asks the pet.
    _handedInfo = info;
    ViewBehaviourOf::PerformDisplay(petItem);
}

std::shared_ptr<PetInfo> Gui_CardItemBehavior::ShownInfo() const {
    const auto& pet = DisplayedData();
    return pet ? pet->GetPetObject() : nullptr;
}

void Gui_CardItemBehavior::UpdateDisplay() {
    const auto& pet = DisplayedData();
    // Before the start the materials and mediators are not there yet, so the draw is put off.
    if (!IsStarted() || !pet) return;
    const auto info = _handedInfo ? _handedInfo : pet->GetPetObject();
    if (info) Redraw(*pet, *info);
}

void Gui_CardItemBehavior::Redraw(const PlayerPetItem& pet, const PetInfo& info) {
    ++_redraws;

    // 1-4: level, food, initial energy, menu and level background.
    if (auto level = CardLevelText.Lock()) level->UpdateText(Tessil::String(std::to_string(std::max(1, pet.Level))));
    // A stored override wins over the pet's own food, so a redraw does not undo OverrideFoodType.
    ShowFood(_overridePetFoodType ? *_overridePetFoodType : info.FavorateFood);
    if (auto energy = EnergyText.Lock()) {
        Show(EnergyText, true);
        // In the Game state the number belongs to UpdateSkillEnergy and DisableSkillEnergy, so a
        // redraw leaves it alone.
        if (_state != CardUseState::Game)
            energy->UpdateText(Tessil::String(std::to_string(info.GetSkillEnergy(pet.Level, Varnik::Model::PlayerSides::MySide))));
    }
    auto menu = MenuBtn.Lock();
    // Set on each redraw and taken back below by Show, Game and GamePreview, so leaving one of
    // those states makes the toggle usable again.
    if (menu) menu->Interactable = true;
    if (auto bg = CardLevelBg.Lock()) {
        const auto rare = static_cast<size_t>(info.Rare);
        // A rarity with no sprite in the list keeps the background it had.
        if (rare < CardLevelBgs.size()) bg->SpriteAsset = CardLevelBgs[rare];
    }

    // 5: by use state.
    switch (_state) {
    case CardUseState::Equip:
    case CardUseState::UnEquip: {
        UpdateProgress(pet, info);
        SetLevelVisible(true);
        Show(OpenLevelText, false);
        RefreshEnergyGroup();
        SetIconScale(1.0f);
        Show(NewImage, pet.IsNew);
        const auto& cache = VarnikClientGlobal::DataCache();
        // The lock needs a positive answer that the pet cannot be equipped; without a client cache
        // it stays hidden.
        Show(LockIcon, !CardBackMode && cache && !cache->CanEquipPet(info));
        break;
    }
    case CardUseState::Unopen:
        Show(CardNumProgress, false);
        SetLevelVisible(false);
        Show(OpenLevelText, true);
        // Switched off directly, leaving _energyVisible as it was, so RefreshEnergyGroup can bring
        // the group back in another state.
        if (auto group = EnergyGroup()) group->SetActive(false);
        Show(NewImage, false);
        break;
    case CardUseState::Show:
    case CardUseState::Game:
        Show(CardNumProgress, false);
        SetLevelVisible(false);
        Show(OpenLevelText, false);
        RefreshEnergyGroup();
        // The level parts were just hidden, so in effect it is the energy group that grows to 1.6.
        SetIconScale(ShowIconScale);
        if (menu) menu->Interactable = false;
        Show(NewImage, false);
        break;
    case CardUseState::GamePreview:
        Show(CardNumProgress, false);
        SetLevelVisible(true);
        Show(OpenLevelText, false);
        if (auto group = EnergyGroup()) group->SetActive(false);
        SetIconScale(1.0f);
        if (menu) menu->Interactable = false;
        Show(NewImage, false);
        break;
    }
    // 6: the card picture.
    UpdateCardPicture(pet);

    // 7: the opening text and grey.
    auto open = OpenLevelText.Lock();
    // The picture has to come first: grey is applied through CardItem, which UpdateCardPicture may
    // only just have filled.
    if (_state == CardUseState::Unopen) {
        Show(OpenLevelText, true);
        const auto& cache = VarnikClientGlobal::DataCache();
        // Without player data the level counts as 0, so a pet with an unlock level of 1 or more
        // reads as not yet open.
        const int32_t characterLevel = cache && cache->Data() ? cache->Data()->CharacterLevel : 0;
        // With an unlock level of 5, a player at level 4 sees the level text and gets no
        // information, while one at level 5 sees the uncollected text and may open it.
        if (characterLevel < info.UnlockCharacterLevel) {
            if (open) {
                open->Content = Varnik::Data::ClientText::GetLvOpenFormat(info.UnlockCharacterLevel);
                open->GraphicColor = Platform::Color::White();
            }
            CanShowInfo = false;
        } else {
            if (open) {
                open->Content = Varnik::Data::ClientText::UnCollect();
                open->GraphicColor = UnCollectColor;
            }
            CanShowInfo = true;
        }
        SetGray(true);
    } else {
        Show(OpenLevelText, false);
        if (open) open->Content.clear();
        // Applies the stored request again without changing it; only SetGray changes it.
        UpdateGray();
        CanShowInfo = true;
    }

    // 8: the profession icon.
    UpdateProfessionIcon(&info);
}

void Gui_CardItemBehavior::UpdateProgress(const PlayerPetItem& pet, const PetInfo& info) {
    auto bar = CardNumProgress.Lock();
    if (!bar) return;
    // Reset first, so a pet with no further level step does not keep the numbers of the pet shown
    // before.
    bar->Reset();
    const auto step = pet.GetLevelUp(info);
    if (!step) return;
    bar->SetText(Tessil::String(std::to_string(pet.CardNum) + "/" + std::to_string(step->CardNum)));
    const auto& cache = VarnikClientGlobal::DataCache();
    // The flag speaks of gold alone; whether there are enough cards is told by the fill.
    const bool arrow = cache && cache->Data() && cache->Data()->Gold >= step->Gold;
    // A step of no cards counts as full.
    const float fill = step->CardNum > 0 ? static_cast<float>(pet.CardNum) / static_cast<float>(step->CardNum) : 1.0f;
    // The fill is not capped here: 15 of 20 cards give 0.75, and 30 of 20 give 1.5.
    bar->UpdateProgress(fill, arrow);
}

// Creates the picture on first need and afterwards loads each pet into the same one, so redraws do
// not pile up objects.
void Gui_CardItemBehavior::UpdateCardPicture(const PlayerPetItem& pet) {
    auto picture = CardItem.Lock();
    if (!picture) {
        auto factory = Get<ICardImageFactory>();
        picture = factory ? factory->CreatePetCard(pet.Pet) : nullptr;
        if (picture && picture->Owner() && Owner()) {
            auto* obj = picture->Owner();
            // Local transform kept, drawn behind the rest of the item.
            obj->SetParent(Owner(), false);
            // First among the siblings means drawn first, so level, energy and icons lie on top of
            // the picture.
            obj->SetAsFirstSibling();
            obj->SetLocalPosition(ImageOffset);
            obj->SetLocalScale(Vector3(1, 1, 1));
            // Kept only once it is attached to the item; the next redraw then takes the loading
            // branch.
            CardItem = picture;
        }
    } else {
        picture->LoadPetCard(pet.Pet);
    }
    // Comes after the pet's picture was loaded, so that the back is what remains.
    if (picture && CardBackMode) picture->LoadCardBack();
}

void Gui_CardItemBehavior::ShowFood(PetFoodType type) {
    // The enum's value is the image index, so the icon's images must be in the order of
    // PetFoodType.
    if (auto icon = FoodIcon()) icon->UpdateIndex(static_cast<int32_t>(type));
}

void Gui_CardItemBehavior::RefreshEnergyGroup() {
    // The wish and the back are combined at each call, so turning the card face up again restores
    // what was asked for.
    if (auto group = EnergyGroup()) group->SetActive(_energyVisible && !CardBackMode);
}

void Gui_CardItemBehavior::UpdateSkillEnergy(int32_t energy) {
    RefreshEnergyGroup();
    auto text = EnergyText.Lock();
    if (!text) return;
    // Zero or less hides just the number, and the food icon stays; 3 writes "3" and shows the
    // number again.
    if (energy < 1) {
        Show(EnergyText, false);
        return;
    }
    text->UpdateText(Tessil::String(std::to_string(energy)));
    Show(EnergyText, true);
}

void Gui_CardItemBehavior::DisableSkillEnergy() {
    RefreshEnergyGroup();
    // The "?" remains until UpdateSkillEnergy gets at least 1 or a redraw outside the Game state
    // writes a number.
    if (auto text = EnergyText.Lock()) text->UpdateText(Tessil::String("?"));
}

void Gui_CardItemBehavior::OpenCardInfoWindow() {
    auto vo = std::make_shared<Varnik::ClientModel::CardInfoVo>();
    vo->EquipIndex = EquipIndex;
    // Null when no pet is displayed. CanShowInfo is not consulted here.
    vo->Pet = DisplayedData();
    vo->State = _state;
    Handle(vo);
}

void Gui_CardItemBehavior::SetGray(bool gray) {
    // Alpha 0 makes the item's own image transparent for either value of gray; the grey that is
    // seen comes from the card picture.
    if (auto image = GetComponent<Platform::Image>()) image->GraphicColor = Platform::Color(1, 1, 1, 0);
    _gray = gray;
    UpdateGray();
}

void Gui_CardItemBehavior::UpdateGray() {
    // The back is never grey, but the request survives and returns with the face.
    const bool gray = _gray && !CardBackMode;
    if (auto image = GetComponent<Platform::Image>()) image->SharedMaterial = gray ? _grayMaterial : _defaultMaterial;
    if (auto picture = CardItem.Lock()) picture->SetGray(gray);
}

void Gui_CardItemBehavior::SetEnergyGroupVisible(bool visible) {
    _energyVisible = visible;
    RefreshEnergyGroup();
}

void Gui_CardItemBehavior::SetCardDeckProfession(CardProfession profession, bool displayLock) {
    // Read once and handed on, so the profession icon and the food override work from the same
    // definition.
    const auto info = ShownInfo();
    SetCardDeckProfession(profession, displayLock, info.get());
}

void Gui_CardItemBehavior::SetCardDeckProfession(CardProfession profession, bool displayLock, const PetInfo* info) {
    CardDeckProfession = profession;
    DisplayLock = displayLock;
    UpdateProfessionIcon(info);
    OverrideFoodTypeByProfession(profession, info);
}

void Gui_CardItemBehavior::UpdateProfessionIcon(const PetInfo* info) {
    if (!info) {
        Show(ProfessionIcon, false);
        Show(LockIcon, false);
        return;
    }
    // Neutral has no icon of its own. The lock is left as it is, since the Equip and UnEquip
    // states decide on it.
    if (info->Profession == CardProfession::Neutral) {
        Show(ProfessionIcon, false);
        return;
    }
    if (auto icon = ProfessionIcon.Lock()) icon->UpdateIndex(static_cast<int32_t>(info->Profession));
    Show(ProfessionIcon, !CardBackMode);
}

void Gui_CardItemBehavior::SetIconScale(float scale) {
    // The energy group and the level background share one scale to stay in proportion; z remains
    // 1.
    if (auto group = EnergyGroup()) group->SetLocalScale(Vector3(scale, scale, 1));
    if (auto bg = CardLevelBg.Lock())
        if (auto* owner = bg->Owner()) owner->SetLocalScale(Vector3(scale, scale, 1));
}

void Gui_CardItemBehavior::EnergyFillEffect(float scaleDown, float scaleUp, float duration) {
    auto group = EnergyGroup();
    if (!group) return;
    auto& tweens = GetEngine().Tweens();
    // A tween still running from an earlier call would fight over the same scale, so it is ended
    // first.
    tweens.Kill(group.get());
    group->SetLocalScale(Vector3(scaleDown, scaleDown, 1));
    // Two yoyo loops go from scaleDown to scaleUp and back, so the group ends at scaleDown: with
    // 1.6 and 2.0 it rests at 1.6.
    tweens.Scale(*group, Vector3(scaleUp, scaleUp, 1), duration)
        ->SetEase(Platform::Ease::OutQuad)
        .SetLoops(2, Platform::LoopType::Yoyo);
    if (auto effects = Varnik::Views::IEffectActorManager::Global())
        effects->StartBatch(group.get(), "EffectActor.EnergyHighLight", Vector3(0, 0, 0), 1.0f, false);
}

void Gui_CardItemBehavior::SetLevelVisible(bool visible) {
    // Unlike the energy group's, this wish is not stored: it holds until the next call or redraw.
    const bool shown = visible && !CardBackMode;
    Show(CardLevelBg, shown);
    Show(CardLevelText, shown);
}

void Gui_CardItemBehavior::SetCardScaleDownUpEffect() {
    auto picture = CardItem.Lock();
    auto* obj = picture ? picture->Owner() : nullptr;
    if (!obj) return;
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(obj);
    // A tween killed midway leaves an odd scale; starting from 1 makes the dip to 0.8 end at 1
    // again.
    obj->SetLocalScale(Vector3(1, 1, 1));
    tweens.Scale(*obj, 0.8f, 0.1f)->SetEase(Platform::Ease::OutQuad).SetLoops(2, Platform::LoopType::Yoyo);
}

void Gui_CardItemBehavior::SetCardBackMode(bool cardBack) {
    if (cardBack == CardBackMode) return;
    // Set before the refreshes below, as each of them reads it.
    CardBackMode = cardBack;
    const auto& pet = DisplayedData();
    // Without a pet there is no face to return to, so the picture is left alone; the other parts
    // are refreshed all the same.
    if (auto picture = CardItem.Lock(); picture && pet) {
        if (cardBack)
            picture->LoadCardBack();
        else
            picture->LoadPetCard(pet->Pet);
    }
    UpdateGray();
    RefreshEnergyGroup();
    UpdateProfessionIcon(ShownInfo().get());
}

void Gui_CardItemBehavior::OverrideFoodTypeByProfession(CardProfession profession) {
    const auto info = ShownInfo();
    OverrideFoodTypeByProfession(profession, info.get());
}

void Gui_CardItemBehavior::OverrideFoodTypeByProfession(CardProfession profession, const PetInfo* info) {
    // A Warrior pet in a Cooking deck shows the energy ball. The same pet in a Warrior deck, a
    // Neutral pet or a missing definition drops the override.
    if (info && info->Profession != CardProfession::Neutral && info->Profession != profession)
        OverrideFoodType(PetFoodType::EnergyBall);
    else
        CancelOverrideFoodType(info);
}

void Gui_CardItemBehavior::OverrideFoodType(PetFoodType type) {
    // Stored for later redraws as well as drawn at once, since no full redraw runs here.
    _overridePetFoodType = type;
    ShowFood(type);
    if (auto text = EnergyText.Lock()) text->UpdateColor(Platform::Color::White());
}

void Gui_CardItemBehavior::CancelOverrideFoodType() {
    const auto info = ShownInfo();
    CancelOverrideFoodType(info.get());
}

void Gui_CardItemBehavior::CancelOverrideFoodType(const PetInfo* info) {
    _overridePetFoodType.reset();
    // Without a definition there is no favourite food to return to, so the energy ball stands in.
    ShowFood(info ? info->FavorateFood : PetFoodType::EnergyBall);
    if (auto text = EnergyText.Lock()) text->UpdateColor(Platform::Color::White());
}

LayoutKindDef Gui_Card_PetBehavior::LayoutKind() {
    using C = Gui_Card_PetBehavior;
    return LayoutKindOf<C>("Gui_Card_PetBehavior", {Ref<C>("levelText", &C::LevelText, {"Text"})});
}

void Gui_Card_PetBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_Card_PetBehavior::ClickUse() {
    // Sends only the pet's key; this view changes nothing in itself.
    if (const auto& pet = DisplayedData()) Rexes::GuiEquipPet().Invoke(pet->Pet);
}

}  // namespace VarnikScripts::GuiComponent
