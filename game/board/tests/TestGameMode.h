/*
 * Lets a test script a game mode by assigning public fields, which the overrides read at call
 * time, so a change made in mid-test shows in the next answer. Optional fields and the default
 * stick fall through to TazenGameMode while unset; the rest answer with their initial values. The
 * level, replay, match and pets are shared pointers, so an edit through the test's own copy is
 * seen by the mode as well.
 */
#pragma once
// The game mode the rules' tests and benchmarks play: a pop-piece level of its
// own (or the one given), every answer a field. Fields left empty answer as
// the base mode does (the seed from the unseeded source, the configured
// default stick, the player's character abilities).
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "config/LevelInfo.h"
#include "game/board/GameModes.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/ReplayInfo.h"
#include "model/definitions/StickInfo.h"

namespace VarnikGameTest {

class TestGameMode : public Varnik::GameModes::TazenGameMode {
public:
    using PlayerSides = Varnik::Game::PlayerSides;
    using CharacterAbilities = Varnik::Model::CharacterAbilities;

    // A level of its own under `key`, won by popping pieces.
    explicit TestGameMode(const char* key = "Level_Test") : Level(std::make_shared<Varnik::Infos::LevelInfo>()) {
        // The win condition is set here because a fresh LevelInfo is used; a level passed to the
        // other constructor is taken as it is.
        Level->Key = Tessil::String(key);
        Level->WinCondition = std::make_shared<Varnik::Infos::LevelWinCondition_PopPiece>();
    }
    explicit TestGameMode(std::shared_ptr<Varnik::Infos::LevelInfo> level) : Level(std::move(level)) {}

    // An optional rather than a plain number, so that 0 can be a fixed seed and not a sign for
    // "unset".
    int32_t Seed() const override { return SeedValue ? *SeedValue : TazenGameMode::Seed(); }
    int32_t SceneId() const override { return Scene; }
    std::shared_ptr<Varnik::Infos::LevelInfo> PlayingLevel() const override { return Level; }
    std::shared_ptr<Varnik::Model::ReplayInfo> Replay() const override { return ReplayRecord; }
    std::shared_ptr<Varnik::Model::BattleMatchInfo> BattleMatch() const override { return Match; }
    int32_t GetStepLimit() const override { return StepLimit; }
    // Only the third star has a score; the others answer 0 whatever StarThree holds.
    int32_t GetStarScore(int32_t star) const override { return star == 3 ? StarThree : 0; }
    bool StepShieldEnabled() const override { return Shield; }
    std::string GetDisplayName(PlayerSides) const override { return Name; }
    int32_t GetCharacterLevel(PlayerSides) const override { return 1; }
    Varnik::Model::CardProfession GetCardDeckProfession(PlayerSides) const override { return Profession; }
    Varnik::GameModes::PetItem GetPet(PlayerSides side, int32_t i) const override {
        const auto& l = Cards(side);
        // A slot outside the list is null, negative ones included, so a test may leave a side
        // without pets.
        return i >= 0 && i < static_cast<int32_t>(l.size()) ? l[static_cast<std::size_t>(i)] : nullptr;
    }
    Varnik::GameModes::PetList GetPets(PlayerSides side) const override { return Cards(side); }
    bool ShuffleCards() const override { return Shuffle; }
    bool ShowDefenderCards() const override {
        // Setting this to false is not the same as leaving it unset: false hides the cards, unset
        // asks the base mode.
        return ShowDefender ? *ShowDefender : TazenGameMode::ShowDefenderCards();
    }
    Varnik::GameModes::TowerList DefenseTowers() const override { return Towers; }
    std::shared_ptr<Varnik::Model::StickInfo> GetDefaultStick() const override {
        return DefaultStick ? DefaultStick : TazenGameMode::GetDefaultStick();
    }
    bool GetCharacterAbility(CharacterAbilities a) const override {
        // Once the set exists the base mode is no longer asked, even when the set is empty.
        return Abilities ? Abilities->count(a) > 0 : TazenGameMode::GetCharacterAbility(a);
    }
    // Turns one character ability on or off (the others answer false from then on).
    void SetAbility(CharacterAbilities a, bool on) {
        // The first call creates the set whatever the value of on. Turning one ability off on a
        // fresh mode therefore leaves an empty set, and every ability answers false.
        if (!Abilities) Abilities.emplace();
        if (on) Abilities->insert(a);
        else Abilities->erase(a);
    }

    // Any side other than MySide gets the defender's cards. The result refers to the field itself,
    // while GetPets returns a copy of the list.
    const Varnik::GameModes::PetList& Cards(PlayerSides side) const {
        return side == PlayerSides::MySide ? MyCards : DefenderCards;
    }

    std::shared_ptr<Varnik::Infos::LevelInfo> Level;
    std::optional<int32_t> SeedValue;
    int32_t Scene = 0;
    int32_t StepLimit = 20;
    int32_t StarThree = 0;
    bool Shield = true;
    std::string Name = "me";
    Varnik::Model::CardProfession Profession = Varnik::Model::CardProfession::Cooking;
    // Three cases: unset asks the base mode, an empty set means no abilities, and a filled set
    // grants exactly its members.
    std::optional<std::set<CharacterAbilities>> Abilities;
    std::shared_ptr<Varnik::Model::StickInfo> DefaultStick;
    std::shared_ptr<Varnik::Model::ReplayInfo> ReplayRecord;
    std::shared_ptr<Varnik::Model::BattleMatchInfo> Match;
    Varnik::GameModes::PetList MyCards, DefenderCards;
    bool Shuffle = true;
    std::optional<bool> ShowDefender;
    Varnik::GameModes::TowerList Towers;
};

}  // namespace VarnikGameTest
