// The replay verifier's reader of a game file from outside: the file itself,
// its scenario through the runner's scenario reader and its board record
// through the model's reader. A file read once must write and read again to
// the same file.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "game/board/GameReplay.h"
#include "game/headless/ReplayVerifier.h"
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
    GameFile file;
    try {
        file = ReadGameFile(std::string(Varnik::Fuzz::AsText(data, size)));
    } catch (const GameFileError&) {
        return 0;
    }
    try {
        reader.ReadText(file.Scenario, "scenario");
    } catch (const ScenarioError&) {
    }
    if (!file.Record.empty())
        Varnik::Fuzz::Refused([&] { ReadReplayItemJson("{\"Record\":" + file.Record + "}"); });
    // What was read writes back to a file that reads the same.
    const GameFile again = ReadGameFile(WriteGameFile(file));
    if (again.Scenario != file.Scenario || again.Record != file.Record || again.Summary.Digest != file.Summary.Digest ||
        again.Summary.Fields != file.Summary.Fields || again.Seed != file.Seed)
        std::abort();
    return 0;
}
