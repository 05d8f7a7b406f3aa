/*
 * Turns a scenario into the game mode that plays it: a level test built from its mode options, or
 * a replay built from its replay item. Both paths install the caller's random generator as the
 * unseeded source first, then construct the mode, and hand it to GamePlays::SetLevel last, so the
 * source is in place before any mode code runs.
 */
#include "game/board/headless/ScenarioModes.h"

#include <exception>

#include "game/board/GamePlays.h"
#include "game/board/GameReplay.h"

namespace Varnik::Game {

namespace {

// The empty deleter makes the shared pointer a mere borrow, so the generator must outlive every
// use made of it through the services.
void UseUnseeded(Tessil::Helpers::PlatformRandom& unseeded) {
    // Not owned: the run's generator lives on the runner's stack.
    GameModes::GameModeServices::SetUnseededRandom(
        std::shared_ptr<Tessil::Helpers::PlatformRandom>(&unseeded, [](Tessil::Helpers::PlatformRandom*) {}));
}

// An absent option yields the fallback, while one written as 0 yields 0; the two differ for the
// character levels, whose fallback is 1.
int32_t Option(const Scenario& scenario, const char* name, int32_t fallback) {
    auto it = scenario.ModeOptions.find(name);
    return it == scenario.ModeOptions.end() ? fallback : it->second;
}

}  // namespace

// These names must match the keys LevelTestFromScenario looks up, because a key that differs there
// quietly gives the fallback.
void RegisterLevelTestOptions(ScenarioReader& reader) {
    for (const char* name : {"stepLimit", "targetScore", "myCharacterLevel", "defenderCharacterLevel"})
        reader.RegisterModeOption(name);
}

GameModes::LevelTestSettings LevelTestFromScenario(const Scenario& scenario, const Tessil::String& level) {
    GameModes::LevelTestSettings test;
    test.DebugLevel = level;
    test.StepLimit = Option(scenario, "stepLimit", 0);
    test.TargetScore = Option(scenario, "targetScore", 0);
    test.MyCharacterLevel = Option(scenario, "myCharacterLevel", 1);
    test.DefenderCharacterLevel = Option(scenario, "defenderCharacterLevel", 1);
    return test;
}

std::shared_ptr<GameModes::GameModeDebug> UseScenarioMode(const Scenario& scenario, const Tessil::String& level,
                                                          Tessil::Helpers::PlatformRandom& unseeded) {
    UseUnseeded(unseeded);
    const auto test = LevelTestFromScenario(scenario, level);
    // The settings are a local, so this pointer is valid only until the function returns.
    auto mode = std::make_shared<GameModes::GameModeDebug>(&test);
    GamePlays::SetLevel(mode);
    return mode;
}

// Null means the scenario carries no replay; a reader failure leaves as a ScenarioError prefixed
// with "replay: ".
std::shared_ptr<Model::PlayerReplayItem> ReplayItemFromScenario(const Scenario& scenario) {
    if (scenario.ReplayItem.empty()) return nullptr;
    try {
        return ReadReplayItemJson(scenario.ReplayItem);
    } catch (const std::exception& e) {
        throw ScenarioError(std::string("replay: ") + e.what());
    }
}

std::shared_ptr<GameModes::GameModeReplay> UseScenarioReplay(std::shared_ptr<Model::PlayerReplayItem> item,
                                                             Tessil::Helpers::PlatformRandom& unseeded) {
    UseUnseeded(unseeded);
    auto mode = std::make_shared<GameModes::GameModeReplay>(std::move(item));
    GamePlays::SetLevel(mode);
    return mode;
}

}  // namespace Varnik::Game
