#pragma once
// The client program's headless game scene: `varnik_client CONTENT --scene
// Varnik --level KEY --seed N [--inputs F | --replay F] [--record F] [--dt S]
// [--max-time S] [--trace KINDS]` loads the content, plays the scene on the headless engine
// without the boot and without a window, the scenario's inputs as pointer
// snapshots, and prints the trace and the scenario runner's result line;
// --record writes the replay verifier's game file of the game.
// Exit codes are the scenario runner's: 0 played out, 2 bad input (named),
// 3 the time bound, 4 an exception in a frame, 5 a broken replay; content
// that does not load exits 1 with the loader's error.
#include <ostream>
#include <string>
#include <vector>

namespace Varnik::App {

// `args` are the program's arguments after its name.
int RunSceneMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Varnik::App
