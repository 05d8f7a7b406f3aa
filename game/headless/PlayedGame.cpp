/*
 * Fingerprints a content folder and writes a played game back out as scenario JSON. The digest
 * walks the folder, sorts the files by relative path and hashes names and bytes together, so equal
 * content gives equal text whatever order the disk lists it in. Both scenario writers build an
 * ordered JSON tree, add the applied inputs through one shared helper and return the compact dump.
 * They differ in where they start: one from a scenario file or a bare mode, the other from a level
 * number and a player.
 */
#include "game/headless/PlayedGame.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/base/NumberText.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/ReplayVerifier.h"

namespace Varnik::Game {

namespace {

// A call's arguments as the scenario reader reads them back.
nlohmann::ordered_json ScriptArgumentsJson(const ScriptCall& call) {
    auto list = nlohmann::ordered_json::array();
    auto cell = [](Int2 c) { return nlohmann::ordered_json::array({c.U, c.V}); };
    for (const ScriptArgument& a : call.Arguments) {
        switch (KindOf(a)) {
            case ScriptParameter::Bool: list.push_back(std::get<bool>(a)); break;
            case ScriptParameter::Int: list.push_back(std::get<int32_t>(a)); break;
            // The float's own digits, so that it reads back as the same float.
            case ScriptParameter::Float:
                list.push_back(nlohmann::ordered_json::parse(Tessil::ToInvariantString(std::get<float>(a))));
                break;
            case ScriptParameter::Text: list.push_back(std::get<std::string>(a)); break;
            case ScriptParameter::Cell: list.push_back(cell(std::get<Int2>(a))); break;
            case ScriptParameter::Cells: {
                auto cells = nlohmann::ordered_json::array();
                for (const Int2& c : std::get<std::vector<Int2>>(a)) cells.push_back(cell(c));
                list.push_back(std::move(cells));
                break;
            }
        }
    }
    return list;
}

}  // namespace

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
        // The skipped names count at the top of the folder alone: "art" is left out, while
        // "levels/art" is digested. Without disable_recursion_pending the walk would still go down
        // into the skipped folder.
        if (it.depth() == 0 && it->is_directory() && skipped.count(rel)) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files.emplace_back(rel, it->path());
    }
    // Directory iteration has no specified order, so the same content could hash differently
    // without this sort.
    std::sort(files.begin(), files.end());
    std::string all;
    for (const auto& [rel, path] : files) {
        // Binary mode hashes line endings as they are stored; a text-mode read on Windows would
        // turn CRLF into LF.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        all += rel;
        // The zero bytes mark where a name and its content end: a file "ab" holding "c" and a file
        // "a" holding "bc" would otherwise both add "abc".
        all += '\0';
        all += text.str();
        all += '\0';
    }
    return DigestText(Fnv1a64(all));
}

namespace {

nlohmann::ordered_json InputsJson(const std::vector<ScenarioInput>& applied) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& in : applied) {
        nlohmann::ordered_json item;
        item["kind"] = in.Kind;
        item["frame"] = in.Frame;
        // The values become members beside kind and frame, so a value under either of those names
        // would replace it.
        for (const auto& [k, v] : in.Values) item[k] = v;
        if (in.Script) {
            item["function"] = in.Script->Function;
            item["arguments"] = ScriptArgumentsJson(*in.Script);
        }
        list.push_back(std::move(item));
    }
    return list;
}

// With no switch on, `j` gets no "environment" member. {a: true, b: false} gives
// {"tutorialSwitches": {"a": true}}.
void PutSwitches(nlohmann::ordered_json& j, const std::map<std::string, bool>& startSwitches) {
    auto on = nlohmann::ordered_json::object();
    for (const auto& [name, value] : startSwitches)
        if (value) on[name] = true;
    if (!on.empty()) j["environment"]["tutorialSwitches"] = std::move(on);
}

}  // namespace

// With a file, `mode` and `startSwitches` go unused. A file that cannot be opened reads as empty
// text, which the parser refuses by throwing.
std::string RecordedScenario(const std::string& scenarioPath, const std::string& mode,
                             const std::vector<ScenarioInput>& applied,
                             const std::map<std::string, bool>& startSwitches) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (!scenarioPath.empty()) {
        std::ifstream in(scenarioPath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        j = nlohmann::ordered_json::parse(text.str());
        // When nothing was applied no "inputs" member is written below, so the file's own inputs
        // would otherwise remain and pass as played.
        j.erase("inputs");
    } else {
        j["mode"] = mode;
        PutSwitches(j, startSwitches);
    }
    if (!applied.empty()) j["inputs"] = InputsJson(applied);
    return j.dump();
}

std::string RecordedLevelScenario(int32_t levelNumber, const std::string& playerJson,
                                  const std::vector<ScenarioInput>& applied,
                                  const std::map<std::string, bool>& startSwitches) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["mode"] = "level";
    j["options"]["levelNumber"] = levelNumber;
    // Parsed first so that the player nests as an object and not as a quoted text; empty or
    // malformed text throws here.
    j["player"] = nlohmann::ordered_json::parse(playerJson);
    PutSwitches(j, startSwitches);
    if (!applied.empty()) j["inputs"] = InputsJson(applied);
    return j.dump();
}

}  // namespace Varnik::Game
