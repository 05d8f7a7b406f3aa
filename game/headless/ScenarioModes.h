#pragma once
// The game mode of a scenario run: the level-test mode built from the
// scenario's options, made current with its base seed drawn from the run's
// one unseeded source, so that a run repeats for the same --seed.
#include <memory>

#include "framework/core/helpers/RandomHelper.h"
#include "game/board/GameModes.h"
#include "game/headless/Scenario.h"

namespace Varnik::Game {

// Options "stepLimit", "targetScore", "myCharacterLevel", "defenderCharacterLevel",
// and "battleMatch" (not 0: the level is a battle against a scripted system match).
void RegisterLevelTestOptions(ScenarioReader& reader);

GameModes::LevelTestSettings LevelTestFromScenario(const Scenario& scenario, const Tessil::String& level);

// Makes the level-test mode current. `unseeded` must outlive the run; the
// caller restores the services afterwards (GameModeServices::ResetForTests).
std::shared_ptr<GameModes::GameModeDebug> UseScenarioMode(const Scenario& scenario, const Tessil::String& level,
                                                          Tessil::Helpers::PlatformRandom& unseeded);

// The scenario's embedded replay item, read through the model's object
// reader; null without one. Throws ScenarioError naming the item's fault.
std::shared_ptr<Model::PlayerReplayItem> ReplayItemFromScenario(const Scenario& scenario);

// Makes the replay mode of `item` current; same services contract as above.
std::shared_ptr<GameModes::GameModeReplay> UseScenarioReplay(std::shared_ptr<Model::PlayerReplayItem> item,
                                                             Tessil::Helpers::PlatformRandom& unseeded);

}  // namespace Varnik::Game
