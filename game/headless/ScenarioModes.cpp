#include "game/headless/ScenarioModes.h"

#include <exception>

#include "game/board/GamePlays.h"
#include "game/board/GameReplay.h"

namespace Varnik::Game {

namespace {

void UseUnseeded(Tessil::Helpers::PlatformRandom& unseeded) {
    // Not owned: the run's generator lives on the runner's stack.
    GameModes::GameModeServices::SetUnseededRandom(
        std::shared_ptr<Tessil::Helpers::PlatformRandom>(&unseeded, [](Tessil::Helpers::PlatformRandom*) {}));
}

int32_t Option(const Scenario& scenario, const char* name, int32_t fallback) {
    auto it = scenario.ModeOptions.find(name);
    return it == scenario.ModeOptions.end() ? fallback : it->second;
}

// The level test played as a battle against a scripted system match: the
// level's own towers, no pets, the level test's step limit.
class ScriptedMatchMode final : public GameModes::GameModeDebug {
public:
    ScriptedMatchMode(const GameModes::LevelTestSettings* test, const Tessil::String& level)
        : GameModeDebug(test), _match(std::make_shared<Model::BattleMatchInfo>()) {
        _match->Level = level;
        _match->PlayerName = Tessil::String("System");
    }
    std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return _match; }

private:
    std::shared_ptr<Model::BattleMatchInfo> _match;
};

}  // namespace

void RegisterLevelTestOptions(ScenarioReader& reader) {
    for (const char* name : {"stepLimit", "targetScore", "myCharacterLevel", "defenderCharacterLevel", "battleMatch"})
        reader.RegisterModeOption(name);
}

GameModes::LevelTestSettings LevelTestFromScenario(const Scenario& scenario, const Tessil::String& level) {
    GameModes::LevelTestSettings test;
    test.DebugLevel = level;
    test.StepLimit = Option(scenario, "stepLimit", 0);
    test.TargetScore = Option(scenario, "targetScore", 0);
    test.MyCharacterLevel = Option(scenario, "myCharacterLevel", 1);
    test.DefenderCharacterLevel = Option(scenario, "defenderCharacterLevel", 1);
    auto fill = [](const std::vector<Scenario::Pet>& from, std::array<GameModes::LevelTestPet, 6>& to) {
        for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
            to[i].Pet = Tessil::String(from[i].Key);
            to[i].Level = from[i].Level;
        }
        return !from.empty();
    };
    test.MyPetEnabled = fill(scenario.MyPets, test.MyPets);
    test.DefenderPetEnabled = fill(scenario.DefenderPets, test.DefenderPets);
    return test;
}

std::shared_ptr<GameModes::GameModeDebug> UseScenarioMode(const Scenario& scenario, const Tessil::String& level,
                                                          Tessil::Helpers::PlatformRandom& unseeded) {
    UseUnseeded(unseeded);
    const auto test = LevelTestFromScenario(scenario, level);
    std::shared_ptr<GameModes::GameModeDebug> mode;
    if (Option(scenario, "battleMatch", 0) != 0) mode = std::make_shared<ScriptedMatchMode>(&test, level);
    else mode = std::make_shared<GameModes::GameModeDebug>(&test);
    GamePlays::SetLevel(mode);
    return mode;
}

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
