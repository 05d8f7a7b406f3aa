// The headless runner's scenario reader over a scenario file from outside,
// with the board scenario game and the level-test options registered as the
// runner does. A refused file raises ScenarioError; nothing else may escape.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/headless/Scenario.h"
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"

using namespace Varnik::Game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Varnik::Fuzz::RegisterAsClient();
    static const ScenarioReader reader = [] {
        ScenarioReader r;
        RegisterScenarioGames(r);
        RegisterLevelTestOptions(r);
        return r;
    }();
    try {
        reader.ReadText(std::string(Varnik::Fuzz::AsText(data, size)), "scenario.json");
    } catch (const ScenarioError&) {
    } catch (const Tessil::Exception&) {
    }
    return 0;
}
