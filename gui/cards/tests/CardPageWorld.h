#pragma once
// The card page as the sample's main UI holds it, in the logged-in world with
// the data and support modules: the player's record is the test's, the strip
// stands on the card page, and the deck toggles follow the sample's
// character levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "gui/cards/Gui_PageCardBehavior.h"
#include "gui/cards/Gui_PageCardMediator.h"
#include "gui/shell/Gui_MainUIBehavior.h"
#include "gui/shell/ScreenDragComponent.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Scenes.h"
#include "registry/Rexes.h"

namespace CardTesting {

inline constexpr const char* PagePath = "MainUI/Canvas/Pages/Strip/CardPage";

inline std::shared_ptr<Varnik::Model::PlayerPetItem> OwnedPet(const std::string& key, bool isNew = false) {
    auto pet = std::make_shared<Varnik::Model::PlayerPetItem>();
    pet->Pet = Tessil::String(key);
    pet->Level = 1;
    pet->IsNew = isNew;
    return pet;
}

// Owns the sample's pets but the retired one, Tabby and Corgi in the first
// two of two open positions of deck A; every position's level is reached.
inline std::shared_ptr<Varnik::Model::GameData> SamplePlayer() {
    auto player = std::make_shared<Varnik::Model::GameData>();
    player->CharacterLevel = 30;
    player->Gold = 5000;
    player->EquipPetAttackSlots = 2;
    for (const char* key : {"Pet.Tabby", "Pet.Corgi", "Pet.Fox", "Pet.Dragon", "Pet.Hawk", "Pet.Mole", "Pet.Turtle"})
        player->Pets.push_back(OwnedPet(key));
    auto deck = std::make_shared<Varnik::Model::PlayerCardDeck>();
    deck->Cards = {Tessil::String("Pet.Tabby"), Tessil::String("Pet.Corgi"), Tessil::String(), Tessil::String(),
                   Tessil::String(), Tessil::String()};
    player->CardDecks = {deck};
    return player;
}

class CardPageWorld : public ::testing::Test {
protected:
    ~CardPageWorld() override { Varnik::Client::Rexes::ResetForTests(); }

    // Logs `player` in, loads the main UI and moves its strip to the card page.
    void Open(std::shared_ptr<Varnik::Model::GameData> player) {
        world.withSupport = true;
        world.withData = true;
        // Room for all five decks.
        Varnik::Model::PlayerConfig::Default()->MaxCardCeckCount = 5;
        world.LogIn(std::move(player));
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        world.engine->Scenes().LoadScene("MainUI");
        world.Step(3);
        // The data module read the store as the scene started: the sample is
        // loaded again and indexed.
        world.LoadContent();
        ASSERT_TRUE(world.data);
        world.data->BuildDataCache();
        // The sample's character levels open their decks' toggles.
        const auto samples = Varnik::Model::ModelData::All<Varnik::Model::PlayerConfig>();
        if (auto config = Varnik::Model::PlayerConfig::Default(); config && !samples.empty())
            config->CharacterLevelConfigs = samples.front()->CharacterLevelConfigs;
        // The doors stand open, as the boot leaves them.
        if (auto doors = world.engine->Find("MainUI/Canvas/SceneDoors/Doors")) doors->SetActive(false);
        pageObj = world.engine->Find(PagePath);
        ASSERT_TRUE(pageObj) << "the main UI holds no card page";
        page = pageObj->GetComponent<VarnikScripts::GuiComponent::Gui_PageCardBehavior>();
        ASSERT_TRUE(page);
        auto strip = world.engine->FindObjectOfType<VarnikScripts::GuiComponent::ScreenDragComponent>();
        ASSERT_TRUE(strip);
        strip->MoveToPage(0);
        world.RunFor(1.0);
        ASSERT_TRUE(pageObj->ActiveInHierarchy());
        ASSERT_TRUE(page->IsStarted());
        Redraw();
    }
    // The page given the cache's record, then the queued steps.
    void Redraw() {
        page->PerformDisplay(world.Cache()->Data());
        world.Step(2);
    }
    std::shared_ptr<VarnikScripts::GuiComponent::Gui_PageCardMediator> Mediator() {
        for (const auto& m : page->Mediators())
            if (auto mediator = std::dynamic_pointer_cast<VarnikScripts::GuiComponent::Gui_PageCardMediator>(m))
                return mediator;
        return nullptr;
    }
    // The pet shown in each slot ("" for none or a hidden card).
    std::vector<std::string> SlotPets() const {
        std::vector<std::string> keys;
        for (const auto& handle : page->EquipedPetSlots) {
            auto slot = handle.Lock();
            auto card = slot ? slot->EquippedCard() : nullptr;
            const bool shown = card && card->Owner()->ActiveSelf() && card->DisplayedData();
            keys.push_back(shown ? card->DisplayedData()->Pet.str() : std::string());
        }
        return keys;
    }
    std::vector<std::string> GroupPets() const {
        std::vector<std::string> keys;
        auto group = page->PetGroup.Lock();
        for (const auto& card : group->PetCards())
            if (card->Owner()->ActiveSelf()) keys.push_back(card->DisplayedData()->Pet.str());
        return keys;
    }

    Varnik::App::Testing::LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> pageObj;
    std::shared_ptr<VarnikScripts::GuiComponent::Gui_PageCardBehavior> page;
};

}  // namespace CardTesting
