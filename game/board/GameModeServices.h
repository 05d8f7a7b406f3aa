#pragma once
// What the game modes ask outside the game library: the player data cache's
// queries and the NPC name texts (both implemented by the client over its
// cache and text tables), the unseeded generator that draws a level's seed,
// and the time-seeded generator a new defence set-up draws its level with.
// Tests and the scenario runner install their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelEnums.h"

namespace Varnik::GameModes {

using PetList = std::vector<std::shared_ptr<Model::PlayerPetItem>>;

// The player data cache's queries that a game mode reads at call time.
class IGameDataQueries {
public:
    virtual ~IGameDataQueries() = default;

    // The player's record; null before the server has sent it.
    virtual std::shared_ptr<Model::GameData> Data() const = 0;
    virtual int32_t GetPlayerGameStepLimit(bool withCardAbilities) const = 0;
    // The player name, or "ID:" and the player id when the name is empty.
    virtual std::string GetDisplayName() const = 0;
    // The pet at the index of the selected attack deck; null out of range.
    virtual std::shared_ptr<Model::PlayerPetItem> GetSelectedAttackPet(int32_t index) const = 0;
    virtual PetList GetAttackPets() const = 0;
    virtual Model::CardProfession GetAttackProfession() const = 0;
    virtual std::shared_ptr<Model::PlayerPetItem> GetEquipedPet(Model::CardDeckTypes deck, int32_t index) const = 0;
    virtual PetList GetSelectedPets(Model::CardDeckTypes deck) const = 0;
};

// Display texts the modes show.
class IGameTexts {
public:
    virtual ~IGameTexts() = default;
    // The NPC name of number n (wrapped by the table size), or the number itself.
    virtual std::string GetNpcName(int32_t n) const = 0;
};

class GameModeServices {
public:
    using RandomFactory = std::function<std::unique_ptr<Tessil::Helpers::PlatformRandom>()>;

    static void Install(std::shared_ptr<IGameDataQueries> queries, std::shared_ptr<IGameTexts> texts);
    // Puts `queries` in place of the installed ones, the texts kept.
    static void ReplaceQueries(std::shared_ptr<IGameDataQueries> queries);
    // The installed queries, none when there are none.
    static std::shared_ptr<IGameDataQueries> InstalledQueries();
    // Fails with a null-reference error naming the service when none is installed.
    static IGameDataQueries& Queries();
    static IGameTexts& Texts();

    // The game's unseeded generator; a process-wide platform generator unless replaced.
    static Tessil::Helpers::PlatformRandom& UnseededRandom();
    static void SetUnseededRandom(std::shared_ptr<Tessil::Helpers::PlatformRandom> random);

    // A fresh generator seeded from the clock, one per call.
    static std::unique_ptr<Tessil::Helpers::PlatformRandom> NewTimeSeededRandom();
    static void SetTimeSeededRandomFactory(RandomFactory factory);

    static void ResetForTests();
};

}  // namespace Varnik::GameModes
