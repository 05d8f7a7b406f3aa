#pragma once
// What the card page's tests share: the card item's template as the
// resource module copies it, and pet definitions made from a sample pet.
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/data/DataStorage.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "model/definitions/PetInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace CardTesting {

// With its tree id; the engine copies no toggles or buttons, so a test that
// presses one adds it.
inline void RegisterCardTemplate(Platform::Engine& engine) {
    engine.Templates().Register("ItemPrefabs/PetCard", [](Platform::Engine& e) {
        auto obj = e.CreateDetachedObject("CardItem");
        obj->AddComponent<Platform::RectTransform>();
        obj->AddComponent<Platform::Image>();
        obj->AddComponent<Tessil::LudraDez::DezTreeComponent>();
        obj->AddComponent<VarnikScripts::GuiComponent::Gui_CardItemBehavior>();
        return obj;
    });
}

// A copy of the sample tabby's definition under `key`.
inline void AddPet(const char* key, Varnik::Model::CardProfession profession, Varnik::Model::PetFoodType food,
                   int32_t unlockLevel, Varnik::Model::RareValue rare = Varnik::Model::RareValue::Normal) {
    auto base = Tessil::DataStorage::GetObject<Varnik::Model::PetInfo>(Tessil::String("Pet.Tabby"));
    ASSERT_TRUE(base);
    auto info = std::make_shared<Varnik::Model::PetInfo>(*base);
    info->Profession = profession;
    info->FavorateFood = food;
    info->UnlockCharacterLevel = unlockLevel;
    info->Rare = rare;
    auto collection = std::make_shared<Tessil::DataCollection>();
    auto entry = std::make_shared<Tessil::DataObject>(Tessil::String(key));
    entry->Add(info);
    collection->AddDataObject(entry);
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

}  // namespace CardTesting
