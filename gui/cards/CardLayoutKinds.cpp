#include "gui/cards/CardLayoutKinds.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/cards/Gui_Group_PetBehavior.h"
#include "gui/cards/Gui_Slot_EquipBehavior.h"

namespace VarnikScripts::GuiComponent {

namespace {

using Json = nlohmann::json;
using T = LayoutFieldType;

template <class C, class Target>
LayoutFieldDef Ref(std::string name, Platform::Handle<Target> C::*member, std::vector<std::string> kinds) {
    auto apply = [member, kinds](C& c, const Json& v, LayoutBuild& b) {
        b.AddRef(c.template Self<Platform::Component>(), v.get<std::string>(), kinds,
                 [member](Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target) {
                     static_cast<C&>(holder).*member = Platform::Handle<Target>(std::dynamic_pointer_cast<Target>(target));
                 });
    };
    return LayoutField<C>(std::move(name), T::Ref, apply, {}, std::move(kinds));
}

// One entry per path in the file's order (an entry whose target is gone stays
// empty, so an element keeps its index).
template <class C, class Target>
LayoutFieldDef Refs(std::string name, std::vector<Platform::Handle<Target>> C::*member, std::vector<std::string> kinds) {
    auto apply = [member, kinds](C& c, const Json& v, LayoutBuild& b) {
        (c.*member).assign(v.size(), Platform::Handle<Target>());
        for (size_t i = 0; i < v.size(); ++i)
            b.AddRef(c.template Self<Platform::Component>(), v[i].get<std::string>(), kinds,
                     [member, i](Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target) {
                         auto& list = static_cast<C&>(holder).*member;
                         if (i < list.size()) list[i] = Platform::Handle<Target>(std::dynamic_pointer_cast<Target>(target));
                     });
    };
    return LayoutField<C>(std::move(name), T::Refs, apply, {}, std::move(kinds));
}

template <class C>
LayoutFieldDef Int(std::string name, int32_t C::*member) {
    return LayoutField<C>(std::move(name), T::Int, [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<int32_t>(); });
}
template <class C>
LayoutFieldDef Bool(std::string name, bool C::*member) {
    return LayoutField<C>(std::move(name), T::Bool, [member](C& c, const Json& v, LayoutBuild&) { c.*member = v.get<bool>(); });
}
template <class C>
LayoutFieldDef Vec3(std::string name, Platform::Vector3 C::*member) {
    return LayoutField<C>(std::move(name), T::Vector3,
                          [member](C& c, const Json& v, LayoutBuild&) { c.*member = LayoutVector3(v); });
}
template <class C>
LayoutFieldDef SpritesOf(std::string name, std::vector<std::shared_ptr<Platform::Sprite>> C::*member) {
    return LayoutField<C>(std::move(name), T::SpriteKeys, [member](C& c, const Json& v, LayoutBuild& b) {
        (c.*member).clear();
        for (const auto& key : v) (c.*member).push_back(b.Sprite(key.get<std::string>()));
    });
}

// An enum field by its members' names, in declaration order (the reader has
// checked the name is one of them).
template <class C, class E>
LayoutFieldDef EnumOf(std::string name, E C::*member, std::vector<std::string> names) {
    auto apply = [member, names](C& c, const Json& v, LayoutBuild&) {
        const auto value = v.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == value) c.*member = static_cast<E>(i);
    };
    return LayoutField<C>(std::move(name), T::Enum, apply, names);
}

const bool Registered = LayoutKinds::AddRegistration(&RegisterCardLayoutKinds);

}  // namespace

void RegisterCardLayoutKinds(LayoutKinds& kinds) {
    using Item = Gui_CardItemBehavior;
    kinds.Add(LayoutKindOf<Item>(
        "Gui_CardItemBehavior",
        {Ref<Item>("menuBtn", &Item::MenuBtn, {"Toggle"}), Ref<Item>("newImage", &Item::NewImage, {}),
         Ref<Item>("cardLevelText", &Item::CardLevelText, {"DigiImageGroup"}),
         Ref<Item>("energyText", &Item::EnergyText, {"DigiImageGroup"}),
         Ref<Item>("openLevelText", &Item::OpenLevelText, {"Text"}), Refs<Item>("propGroup", &Item::PropGroup, {}),
         SpritesOf<Item>("cardLevelBgs", &Item::CardLevelBgs),
         EnumOf<Item>("currentCardType", &Item::CurrentCardType, {"Stick", "Pet"}),
         Ref<Item>("cardNumProgress", &Item::CardNumProgress, {"ProgressBarComponent"}),
         Ref<Item>("cardLevelBg", &Item::CardLevelBg, {"Image"}),
         Ref<Item>("professionIcon", &Item::ProfessionIcon, {"IndexedImage"}), Ref<Item>("lockIcon", &Item::LockIcon, {}),
         Vec3<Item>("imageOffset", &Item::ImageOffset), Ref<Item>("cardItem", &Item::CardItem, {"CardImageComponent"}),
         Int<Item>("equipIndex", &Item::EquipIndex), Bool<Item>("cardBackMode", &Item::CardBackMode),
         EnumOf<Item>("cardDeckProfession", &Item::CardDeckProfession,
                      {"Neutral", "Cooking", "Warrior", "Energy", "Spell", "Potion"}),
         Bool<Item>("displayLock", &Item::DisplayLock), Bool<Item>("canShowInfo", &Item::CanShowInfo)}));
    using Pet = Gui_Card_PetBehavior;
    kinds.Add(LayoutKindOf<Pet>("Gui_Card_PetBehavior", {Ref<Pet>("levelText", &Pet::LevelText, {"Text"})}));
    using Slot = Gui_Slot_EquipBehavior;
    kinds.Add(LayoutKindOf<Slot>(
        "Gui_Slot_EquipBehavior",
        {Ref<Slot>("cardHolder", &Slot::CardHolder, {}), Ref<Slot>("goldIcon", &Slot::GoldIcon, {}),
         Ref<Slot>("light", &Slot::Light, {}), Ref<Slot>("goldText", &Slot::GoldText, {"DigiImageGroup"}),
         Ref<Slot>("levelOpenText", &Slot::LevelOpenText, {"Text"}), Ref<Slot>("addBtn", &Slot::AddBtn, {"Button"}),
         Ref<Slot>("selectBtn", &Slot::SelectBtn, {"Button"}), Int<Slot>("index", &Slot::Index)}));
    kinds.Add(LayoutKindOf<Gui_Group_PetBehavior>("Gui_Group_PetBehavior", {}));
    kinds.Add(LayoutKindOf<Gui_Group_UnopenPetBehavior>("Gui_Group_UnopenPetBehavior", {}));
}

}  // namespace VarnikScripts::GuiComponent

// What the library's link options name, so that every program linking the
// library keeps this object and its registration.
extern "C" {
extern const int varnik_gui_cards_layout_kinds;
const int varnik_gui_cards_layout_kinds = VarnikScripts::GuiComponent::Registered ? 1 : 0;
}
