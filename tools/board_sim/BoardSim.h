#pragma once
// The headless scenario runner: loads content, plays one level's game as a
// game session stepped frame by frame and shown by the headless views,
// prints the trace and one JSON result line. Exit codes: 0 played out (or every verified file matched),
// 1 a verified file did not match, 2 bad input (file and position named),
// 3 the time bound, 4 an exception in a frame, 5 a replay broke (a recorded
// step could not be carried out; its text is printed). With --setup-only it only sets
// the level's board up (no frame) and prints its five layers and the draws
// that took. --record FILE writes the game played as a game file, --replay of
// a *.game.json plays one back, --verify FILE... replays and compares each,
// --dump prints the canonical dump, --policy SEED lets the seeded policy
// player choose the inputs once the scenario's are used up, --visual-seed
// restarts the game's unseeded source once the level test's board has drawn
// its seed from it (looks and hint orders change, the board's seed not), --solve
// searches a winning script for the level and seed and prints it as a
// scenario (exit 0 when it wins, 1 with the best found otherwise).
// --null-views shows the game by views that show nothing (the game, its
// draws and its result line but for the view calls stay as they are).
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/headless/PlayedGame.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioBoard.h"
#include "tools/board_sim/BoardSolver.h"

namespace Varnik::Tools {

int RunBoardSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The digest of the content a game file was played on (game/headless).
using Game::ContentDigest;

// Plays a game file on the loaded content: the runner's simulator for
// ReplayVerifier::Verify. The game is shown by the recording views, or by
// views that show nothing.
Game::SimulatedGame SimulateGameFile(const Game::GameFile& file, const Game::VerifyBounds& bounds);
Game::SimulatedGame SimulateGameFileShownBy(const Game::GameFile& file, const Game::VerifyBounds& bounds,
                                            Game::GameViews views);

// Plays a scenario text on `level` and `seed` over the loaded content as the
// runner does, without trace or output, and hands `atEnd` the game where the
// runner stopped (played out, inputs used up on an idle board, or a bound).
// A visual seed restarts the unseeded source once the board has its seed.
// Answers the runner's exit code; a scenario fault is bad input (2).
int PlayScenarioQuietly(const std::string& scenarioText, const std::string& level, int32_t seed,
                        std::optional<int32_t> visualSeed, const std::function<void(Game::TazenBoardGame&)>& atEnd);

}  // namespace Varnik::Tools
