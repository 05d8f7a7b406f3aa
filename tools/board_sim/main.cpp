/*
 * Passes the arguments to RunBoardSim, whose result becomes the exit code.
 */
#include <iostream>

#include "tools/board_sim/BoardSim.h"

int main(int argc, char** argv) {
    // Leaves out argv[0], the program's name.
    std::vector<std::string> args(argv + 1, argv + argc);
    return Varnik::Tools::RunBoardSim(args, std::cout, std::cerr);
}
