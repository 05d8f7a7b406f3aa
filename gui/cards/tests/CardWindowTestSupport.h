/*
 * Builds in code the widget tree an AdditionBoxComponent points at, and puts pet, stick and curve
 * records into the global DataStorage under keys. A test usually takes a definition from BarePet,
 * changes it, saves it with Store and displays a PetItem carrying the same key; the key is the
 * link between the two. BarePet reads Pet.Tabby from that storage, so the sample content has to be
 * loaded first. Shown and TextOf then read the widgets back, and both accept a handle whose target
 * is gone.
 */
#pragma once
// What the card window tests share: the addition box made by hand as its
// template lays it out, pet definitions and value curves stored under test
// keys, and small shortcuts over widgets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/data/DataStorage.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/cards/AdditionBoxComponent.h"
#include "gui/windows/ToolTips.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace CardWindowTesting {

inline std::shared_ptr<Platform::SceneObject> Child(Platform::Engine& engine, const char* name,
                                                    Platform::SceneObject* parent) {
    auto obj = engine.CreateObject(name, parent);
    obj->AddComponent<Platform::RectTransform>();
    return obj;
}

// Numbers the names from zero: prefix "Box" with count 4 gives Box0 to Box3. Each entry is its own
// object, so a test can compare sprite pointers to tell which one a widget took.
inline std::vector<std::shared_ptr<Platform::Sprite>> Sprites(const char* prefix, int count) {
    std::vector<std::shared_ptr<Platform::Sprite>> list;
    for (int i = 0; i < count; ++i) list.push_back(std::make_shared<Platform::Sprite>(prefix + std::to_string(i)));
    return list;
}

inline std::shared_ptr<VarnikScripts::GuiComponent::AdditionBoxComponent> MakeBox(Platform::Engine& engine,
                                                                                  Platform::SceneObject* parent,
                                                                                  const char* name = "Box") {
    auto obj = Child(engine, name, parent);
    obj->AddComponent<Platform::Image>();
    obj->AddComponent<Tessil::LudraDez::IndexedImage>()->sprites = Sprites("BoxBg", 2);
    obj->AddComponent<Varnik::Views::TooltipTrigger>();
    auto box = obj->AddComponent<VarnikScripts::GuiComponent::AdditionBoxComponent>();
    auto icon = Child(engine, "Icon", obj.get());
    icon->AddComponent<Platform::Image>();
    auto indexed = icon->AddComponent<Tessil::LudraDez::IndexedImage>();
    // Tests compare this image's currentSprite with a SkillIcons value cast to int, so the list is
    // indexed by that enum.
    indexed->sprites = Sprites("Skill", 46);
    box->AbilityIcon = indexed;
    box->CustomIcon = Child(engine, "Custom", obj.get())->AddComponent<Platform::Image>();
    box->AbilityDescriptionText = Child(engine, "Desc", obj.get())->AddComponent<Platform::Text>();
    box->AbilityLevelUpText = Child(engine, "Preview", obj.get())->AddComponent<Platform::Text>();
    box->AdditionalLevelUpText = Child(engine, "Extra", obj.get())->AddComponent<Platform::Text>();
    box->Tips = Child(engine, "Tips", obj.get());
    box->Icons = Sprites("Box", 4);
    box->LevelUpArrow = Child(engine, "Arrow", obj.get())->AddComponent<Platform::Image>();
    return box;
}

template <class T>
bool Shown(const Platform::Handle<T>& component) {
    // A dead handle or a component without an owner counts as hidden. ActiveSelf looks at the
    // object's own flag, so a widget under an inactive parent still counts as shown.
    auto c = component.Lock();
    return c && c->Owner() && c->Owner()->ActiveSelf();
}
inline bool Shown(const Platform::Handle<Platform::SceneObject>& obj) {
    auto o = obj.Lock();
    return o && o->ActiveSelf();
}
inline std::string TextOf(const Platform::Handle<Platform::Text>& text) {
    auto t = text.Lock();
    // The marker keeps a missing label apart from an empty one: a check for empty text fails when
    // the label is gone.
    return t ? t->Content : std::string("<none>");
}

inline void Store(const std::string& key, const std::shared_ptr<Tessil::Object>& record) {
    auto collection = std::make_shared<Tessil::DataCollection>();
    auto entry = std::make_shared<Tessil::DataObject>(Tessil::String(key));
    entry->Add(record);
    collection->AddDataObject(entry);
    // Override lets a test store the same key again, as a loop over cases does, with the later
    // record taking the place of the earlier.
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

// A value curve by level index.
inline void StoreCurve(const std::string& key, std::vector<float> values) {
    auto curve = std::make_shared<Varnik::Model::ValueLevelUpInfo>();
    curve->LevelUps = std::move(values);
    Store(key, curve);
}

// A pet of Normal rarity: the sample tabby's skills, with no upgrades and
// no abilities unless the test adds them.
inline std::shared_ptr<Varnik::Model::PetInfo> BarePet() {
    auto base = Tessil::DataStorage::GetObject<Varnik::Model::PetInfo>(Tessil::String("Pet.Tabby"));
    EXPECT_TRUE(base);
    // Works on a copy, so the edits below stay out of the stored sample. If the sample is missing,
    // the failed expectation is recorded and a blank pet is returned, so callers still get a
    // non-null pointer.
    auto info = base ? std::make_shared<Varnik::Model::PetInfo>(*base) : std::make_shared<Varnik::Model::PetInfo>();
    info->Rare = Varnik::Model::RareValue::Normal;
    // Copying PetInfo copies only the pointers to its upgrade records. Without new ones, a test
    // filling Items would change the sample tabby too.
    info->Upgrades = std::make_shared<Varnik::Model::SkillUpgradeInfo>();
    info->AttackUpgrades = std::make_shared<Varnik::Model::SkillUpgradeInfo>();
    info->DefendUpgrades = std::make_shared<Varnik::Model::SkillUpgradeInfo>();
    info->AttackAbilities.clear();
    info->DefendAbilities.clear();
    return info;
}

inline std::shared_ptr<Varnik::Model::PlayerPetItem> PetItem(const char* key, int32_t level, int32_t cards) {
    auto pet = std::make_shared<Varnik::Model::PlayerPetItem>();
    pet->Pet = Tessil::String(key);
    pet->Level = level;
    pet->CardNum = cards;
    return pet;
}

}  // namespace CardWindowTesting
