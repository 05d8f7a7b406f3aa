#pragma once
// The headless scenario runner: loads content, plays one level's game on the
// engine's frame step with headless views, prints the trace and one JSON
// result line. Exit codes: 0 played out (or every verified file matched),
// 1 a verified file did not match, 2 bad input (file and position named),
// 3 the time bound, 4 an exception in a frame. With --setup-only it only sets
// the level's board up (no frame) and prints its five layers and the draws
// that took. --record FILE writes the game played as a game file, --replay of
// a *.game.json plays one back, --verify FILE... replays and compares each,
// --dump prints the canonical dump, --policy SEED lets the seeded policy
// player choose the inputs once the scenario's are used up.
#include <ostream>
#include <string>
#include <vector>

#include "game/board/headless/ReplayVerifier.h"

namespace Varnik::Tools {

int RunBoardSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// FNV-1a over the content the game reads (every file but the runner's own
// scenarios, replays and set-up expectations), as 16 hex digits.
std::string ContentDigest(const std::string& folder);

// Plays a game file on the loaded content: the runner's simulator for
// ReplayVerifier::Verify.
Game::SimulatedGame SimulateGameFile(const Game::GameFile& file, const Game::VerifyBounds& bounds);

}  // namespace Varnik::Tools
