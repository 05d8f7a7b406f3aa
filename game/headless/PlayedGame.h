#pragma once
// What a game file keeps of where and how it was played: the digest of the
// content folder the game read, and the scenario text of a played game.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/headless/Scenario.h"

namespace Varnik::Game {

// FNV-1a over the content the game reads (every file but the runner's own
// scenarios, replays and set-up expectations, and the window's art
// manifests), as 16 hex digits.
std::string ContentDigest(const std::string& folder);

// The scenario text of a record: the scenario file's own members (or only
// `mode` without a file), its inputs replaced by the ones applied, each timed
// by its frame. Without a file, the tutorial switches the match started with
// (those switched on) stand as the environment's, as a file gives them.
std::string RecordedScenario(const std::string& scenarioPath, const std::string& mode,
                             const std::vector<ScenarioInput>& applied,
                             const std::map<std::string, bool>& startSwitches = {});

// The scenario text of a main-line level as the client played it: mode
// "level" with its number, the player as the game read them (a "player"
// object, LevelPlayerJson), the tutorial switches the match started with and
// the inputs applied, each timed by its frame.
std::string RecordedLevelScenario(int32_t levelNumber, const std::string& playerJson,
                                  const std::vector<ScenarioInput>& applied,
                                  const std::map<std::string, bool>& startSwitches = {});

}  // namespace Varnik::Game
