/*
 * Surrounds each game-mode test with known global state and swaps the player's data and the texts
 * for fakes. SetUp wipes the globals, fills in the star rates and a two-row level table, then
 * installs the fakes in GameModeServices. A test changes the fields of Queries, the object it
 * installed, and the fake's next answer reflects the change. TearDown wipes the globals again so
 * nothing reaches the next test.
 */
#pragma once
// Shared by the game-mode tests: a fresh storage, level table and battle
// configuration per test, and a player data cache fake answering from fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/InfoManagers.h"
#include "config/tests/ConfigTestSupport.h"
#include "framework/core/data/DataStorage.h"
#include "game/board/GameModeServices.h"
#include "game/board/GamePlays.h"
#include "model/battle/BattleConfig.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"

namespace VarnikGameTest {

using Varnik::GameModes::PetList;

inline std::shared_ptr<Varnik::Model::PlayerPetItem> Pet(const char* key, int32_t level = 1) {
    auto pet = std::make_shared<Varnik::Model::PlayerPetItem>();
    pet->Pet = Tessil::String(key);
    pet->Level = level;
    return pet;
}

// The fake computes nothing: the step limit ignores its bool and the deck queries ignore the deck
// type, so DeckB stands for every deck.
class FakeQueries : public Varnik::GameModes::IGameDataQueries {
public:
    std::shared_ptr<Varnik::Model::GameData> Player = std::make_shared<Varnik::Model::GameData>();
    int32_t StepLimit = 25;
    std::string Name = "me";
    PetList AttackPets;
    Varnik::Model::CardProfession Profession = Varnik::Model::CardProfession::Cooking;
    PetList DeckB;

    std::shared_ptr<Varnik::Model::GameData> Data() const override { return Player; }
    int32_t GetPlayerGameStepLimit(bool) const override { return StepLimit; }
    std::string GetDisplayName() const override { return Name; }
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. With two
    // pets, 0 and 1 give a pet and 2 gives null.
    std::shared_ptr<Varnik::Model::PlayerPetItem> GetSelectedAttackPet(int32_t i) const override {
        return i >= 0 && static_cast<std::size_t>(i) < AttackPets.size() ? AttackPets[static_cast<std::size_t>(i)]
                                                                         : nullptr;
    }
    PetList GetAttackPets() const override { return AttackPets; }
    Varnik::Model::CardProfession GetAttackProfession() const override { return Profession; }
    std::shared_ptr<Varnik::Model::PlayerPetItem> GetEquipedPet(Varnik::Model::CardDeckTypes,
                                                                int32_t i) const override {
        return i >= 0 && static_cast<std::size_t>(i) < DeckB.size() ? DeckB[static_cast<std::size_t>(i)] : nullptr;
    }
    PetList GetSelectedPets(Varnik::Model::CardDeckTypes) const override { return DeckB; }
};

class FakeTexts : public Varnik::GameModes::IGameTexts {
public:
    std::string GetNpcName(int32_t n) const override { return "npc" + std::to_string(n); }
};

class GameModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Varnik::Model::ModelFormatter::Initialize();
        // Reset must come before the lines below, as it clears the very battle configuration,
        // level table and services they fill.
        Reset();
        auto config = std::make_shared<Varnik::Model::BattleConfig>();
        config->Star1Config = Star(0.5f);
        config->Star2Config = Star(0.8f);
        config->Star3Config = Star(1.0f);
        Varnik::Model::BattleConfig::Default(config);
        // L1 names its scene and step limit while L2 leaves both out, so tests can compare a level
        // that sets them with one that does not.
        auto doc = Varnik::Infos::Testing::Parse(
            "<Level><L><Key>L1</Key><SceneId>7</SceneId><UserStepLimit>20</UserStepLimit>"
            "<WinStarThree>1000</WinStarThree></L><L><Key>L2</Key><WinStarThree>300</WinStarThree></L></Level>");
        Varnik::Infos::LevelInfoManager::Global().ReadXml(doc->document_element(), false);
        Queries = std::make_shared<FakeQueries>();
        // The fixture keeps its own pointer to the queries, but the texts are handed over without
        // one.
        Varnik::GameModes::GameModeServices::Install(Queries, std::make_shared<FakeTexts>());
    }
    void TearDown() override { Reset(); }

    // Static and free of fixture state, so it can run on both sides of a test; it clears five
    // separate global stores, and a new one that tests fill belongs here too.
    static void Reset() {
        Tessil::DataStorage::ResetForTests();
        Varnik::Model::BattleConfig::Default(nullptr);
        Varnik::Infos::LevelInfoManager::Global().Clear();
        Varnik::GameModes::GameModeServices::ResetForTests();
        Varnik::Game::GamePlays::ResetForTests();
    }

    static std::shared_ptr<Varnik::Model::BattleStarConfig> Star(float rate) {
        auto star = std::make_shared<Varnik::Model::BattleStarConfig>();
        star->ScoreRate = rate;
        return star;
    }

    std::shared_ptr<FakeQueries> Queries;
};

}  // namespace VarnikGameTest
