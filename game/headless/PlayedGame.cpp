#include "game/headless/PlayedGame.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/headless/BoardDigest.h"
#include "game/headless/ReplayVerifier.h"

namespace Varnik::Game {

std::string ContentDigest(const std::string& folder) {
    namespace fs = std::filesystem;
    // What the game reads; the runner's own folders never change a game, nor
    // do the window's art manifests (what is drawn and heard, never played)
    // or the GUI's layouts (what is shown around the board), nor the road
    // scripts the client program plays offscreen.
    static const std::set<std::string> skipped = {"scenarios", "replays", "setup", "art", "gui", "road"};
    std::vector<std::pair<std::string, fs::path>> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), folder, ec).generic_string();
        if (it.depth() == 0 && it->is_directory() && skipped.count(rel)) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files.emplace_back(rel, it->path());
    }
    std::sort(files.begin(), files.end());
    std::string all;
    for (const auto& [rel, path] : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        all += rel;
        all += '\0';
        all += text.str();
        all += '\0';
    }
    return DigestText(Fnv1a64(all));
}

std::string RecordedScenario(const std::string& scenarioPath, const std::string& mode,
                             const std::vector<ScenarioInput>& applied) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (!scenarioPath.empty()) {
        std::ifstream in(scenarioPath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        j = nlohmann::ordered_json::parse(text.str());
        j.erase("inputs");
    } else {
        j["mode"] = mode;
    }
    if (!applied.empty()) {
        auto list = nlohmann::ordered_json::array();
        for (const auto& in : applied) {
            nlohmann::ordered_json item;
            item["kind"] = in.Kind;
            item["frame"] = in.Frame;
            for (const auto& [k, v] : in.Values) item[k] = v;
            list.push_back(std::move(item));
        }
        j["inputs"] = std::move(list);
    }
    return j.dump();
}

}  // namespace Varnik::Game
