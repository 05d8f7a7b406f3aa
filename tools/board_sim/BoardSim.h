#pragma once
// The headless scenario runner: loads content, plays one level's game on the
// engine's frame step with headless views, prints the trace and one JSON
// result line. Exit codes: 0 played out, 2 bad input (file and position
// named), 3 the time bound, 4 an exception in a frame. With --setup-only it
// only sets the level's board up (no frame) and prints its five layers and
// the draws that took.
#include <ostream>
#include <string>
#include <vector>

namespace Varnik::Tools {

int RunBoardSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Varnik::Tools
