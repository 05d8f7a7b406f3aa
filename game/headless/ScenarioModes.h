#pragma once
// The game mode of a scenario run: the level-test mode built from the
// scenario's options, made current with its base seed drawn from the run's
// one unseeded source, so that a run repeats for the same --seed.
#include <memory>
#include <string>

#include "framework/core/helpers/RandomHelper.h"
#include "game/board/GameModeServices.h"
#include "game/board/GameModes.h"
#include "game/headless/Scenario.h"

namespace Varnik::Game {

// Options "stepLimit", "targetScore", "myCharacterLevel", "defenderCharacterLevel",
// and "battleMatch" (not 0: the level is a battle against a scripted system
// match); "levelNumber", the main-line number of a "level" game.
void RegisterLevelTestOptions(ScenarioReader& reader);

GameModes::LevelTestSettings LevelTestFromScenario(const Scenario& scenario, const Tessil::String& level);

// Makes the scenario's mode current: the level test ("board"), or a
// main-line level as the player played it ("level": the scenario's player
// then answers the player data queries in place of the installed ones).
// `unseeded` must outlive the run; the caller restores the services
// afterwards (GameModeServices::ResetForTests, or ReplaceQueries with what
// was installed). Throws ScenarioError for a player record the model refuses.
std::shared_ptr<GameModes::TazenGameMode> UseScenarioMode(const Scenario& scenario, const Tessil::String& level,
                                                          Tessil::Helpers::PlatformRandom& unseeded);

// The scenario "player" object of what the game reads of the player through
// `queries` (the main-line mode's reads), as JSON text.
std::string LevelPlayerJson(const GameModes::IGameDataQueries& queries);

// The scenario's embedded replay item, read through the model's object
// reader; null without one. Throws ScenarioError naming the item's fault.
std::shared_ptr<Model::PlayerReplayItem> ReplayItemFromScenario(const Scenario& scenario);

// Makes the replay mode of `item` current; same services contract as above.
std::shared_ptr<GameModes::GameModeReplay> UseScenarioReplay(std::shared_ptr<Model::PlayerReplayItem> item,
                                                             Tessil::Helpers::PlatformRandom& unseeded);

}  // namespace Varnik::Game
