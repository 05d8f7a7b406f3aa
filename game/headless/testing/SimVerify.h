#pragma once
// What the scenario runner's own program says of a game file played
// elsewhere (the client's scene, the road): the file written to the
// temporary folder, `--verify`d by the program at `sim` against `content`,
// and removed again with the report.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/headless/ReplayVerifier.h"

namespace Varnik::Game::Testing {

struct SimVerdict {
    int Code = -1;
    std::string Report;
};

// `name` keeps the scratch files of several tests apart (the process id too).
inline SimVerdict VerifyWithSim(const std::string& sim, const std::string& content, const GameFile& file,
                                const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".game.json");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << WriteGameFile(file);
    const std::string report = path.string() + ".out";
    const std::string command = sim + " --content " + content + " --verify " + path.string() + " > " + report + " 2>&1";
    SimVerdict v;
    v.Code = std::system(command.c_str());
    {
        std::ifstream in(report);
        v.Report.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::remove(path);
    fs::remove(report);
    return v;
}

}  // namespace Varnik::Game::Testing
