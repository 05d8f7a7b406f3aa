/*
 * Turns JSON text into a Scenario and throws ScenarioError at the first rule it finds broken,
 * naming the file and the place. ReadFile loads the bytes under a size cap and passes them to
 * ReadText, which checks size and nesting, parses, and then reads the sections in turn. The
 * accepted option names and input kinds come from the reader's _modeOptions and _kinds, so these
 * must be filled before a read. The result is built in a local, so a failed read hands back
 * nothing partial.
 */
#include "game/board/headless/Scenario.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/board/headless/JsonDepth.h"

namespace Varnik::Game {

namespace {
using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& at, const std::string& what) {
    throw ScenarioError(file + ": " + at + ": " + what);
}

// Refuses a non-object as well, so callers can look up keys afterwards without testing the type
// again.
void OnlyFields(const Json& obj, const std::set<std::string>& allowed, const std::string& file,
                const std::string& at) {
    if (!obj.is_object()) Fail(file, at, "an object is expected");
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!allowed.count(it.key())) Fail(file, at + "." + it.key(), "unknown field \"" + it.key() + "\"");
}

// Both bounds are inclusive and must fit in int32_t, since the result is narrowed at the end. A
// value written as 3.0 is a float to the parser and is refused.
int32_t IntIn(const Json& v, int64_t low, int64_t high, const std::string& file, const std::string& at) {
    if (!v.is_number_integer()) Fail(file, at, "an integer is expected");
    const int64_t n = v.get<int64_t>();
    if (n < low || n > high)
        Fail(file, at, std::to_string(n) + " is outside " + std::to_string(low) + "-" + std::to_string(high));
    return static_cast<int32_t>(n);
}

double SecondsIn(const Json& v, const std::string& file, const std::string& at) {
    if (!v.is_number()) Fail(file, at, "a number of seconds is expected");
    const double s = v.get<double>();
    // NaN compares false against both bounds, hence the separate finite test.
    if (!std::isfinite(s) || s < 0 || s > 1e7) Fail(file, at, "seconds must be 0 to 10000000");
    return s;
}
}  // namespace

Scenario ScenarioReader::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScenarioError(path + ": cannot be read");
    std::string text;
    char buffer[65536];
    // The last chunk usually falls short and makes read fail, so gcount is tested too or the tail
    // would be lost. A file of 70000 bytes arrives as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Testing after each chunk stops an oversized file at most one buffer past the limit.
        if (text.size() > MaxFileBytes)
            throw ScenarioError(path + ": byte " + std::to_string(MaxFileBytes) + ": the file is larger than 4 MiB");
    }
    return ReadText(text, path);
}

Scenario ScenarioReader::ReadText(const std::string& text, const std::string& file) const {
    // Repeated here because text can also reach this method without going through ReadFile.
    if (text.size() > MaxFileBytes)
        throw ScenarioError(file + ": byte " + std::to_string(MaxFileBytes) + ": the file is larger than 4 MiB");
    Json root;
    // Has to come before the parse, so that text nested too deeply never reaches the parser.
    if (JsonNestsDeeper(text, MaxDepth)) Fail(file, "document", "nesting deeper than 32");
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Fail(file, "byte " + std::to_string(e.byte), "not JSON");
    }

    Scenario s;
    OnlyFields(root, {"mode", "options", "inputs", "environment", "windows", "replay"}, file, "document");
    if (!root.contains("mode") || !root["mode"].is_string()) Fail(file, "mode", "a mode name is expected");
    s.Mode = root["mode"].get<std::string>();

    if (root.contains("options")) {
        const Json& o = root["options"];
        OnlyFields(o, _modeOptions, file, "options");
        // The names have passed OnlyFields, so just the values need checking. An option left out
        // gets no entry.
        for (auto it = o.begin(); it != o.end(); ++it)
            s.ModeOptions[it.key()] = IntIn(it.value(), 0, MaxCount, file, "options." + it.key());
    }

    if (root.contains("inputs")) {
        const Json& list = root["inputs"];
        if (!list.is_array()) Fail(file, "inputs", "a list is expected");
        if (list.size() > MaxInputs) Fail(file, "inputs", "more than 100000 inputs");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "inputs[" + std::to_string(i) + "]";
            const Json& item = list[i];
            if (!item.is_object()) Fail(file, at, "an object is expected");
            if (!item.contains("kind") || !item["kind"].is_string()) Fail(file, at + ".kind", "a kind is expected");
            ScenarioInput input;
            input.Kind = item["kind"].get<std::string>();
            // For the third input of a.json this gives "a.json: inputs[2]".
            input.Position = file + ": " + at;
            auto kind = _kinds.find(input.Kind);
            if (kind == _kinds.end()) Fail(file, at + ".kind", "unknown input kind \"" + input.Kind + "\"");
            // Which fields are allowed depends on the kind, so the kind must be looked up before
            // OnlyFields can judge the item.
            std::set<std::string> allowed{"kind", "at", "when", "frame"};
            allowed.insert(kind->second.CellFields.begin(), kind->second.CellFields.end());
            allowed.insert(kind->second.CountFields.begin(), kind->second.CountFields.end());
            OnlyFields(item, allowed, file, at);
            // Each timing field found overwrites When, so with two of them the later one would
            // quietly win; the count lets that be refused below. With none, the input keeps its
            // default timing.
            int timings = 0;
            if (item.contains("at")) {
                input.When = ScenarioInput::Timing::At;
                input.At = SecondsIn(item["at"], file, at + ".at");
                ++timings;
            }
            if (item.contains("when")) {
                // A value that isn't a string also compares unequal to "idle", so this one test
                // covers a wrong type too.
                if (item["when"] != "idle") Fail(file, at + ".when", "only \"idle\" is known");
                input.When = ScenarioInput::Timing::WhenIdle;
                ++timings;
            }
            if (item.contains("frame")) {
                input.When = ScenarioInput::Timing::Frame;
                input.Frame = IntIn(item["frame"], 1, INT32_MAX, file, at + ".frame");
                ++timings;
            }
            if (timings > 1) Fail(file, at, "one of \"at\", \"when\" and \"frame\" only");
            // Cell fields are required and run from 0 to 7.
            for (const auto& f : kind->second.CellFields) {
                if (!item.contains(f)) Fail(file, at + "." + f, "missing");
                input.Values[f] = IntIn(item[f], 0, 7, file, at + "." + f);
            }
            // Count fields may be left out; then Values has no entry, which stays distinct from a
            // given 0.
            for (const auto& f : kind->second.CountFields)
                if (item.contains(f)) input.Values[f] = IntIn(item[f], 0, MaxCount, file, at + "." + f);
            s.Inputs.push_back(std::move(input));
        }
    }

    if (root.contains("environment")) {
        const Json& e = root["environment"];
        OnlyFields(e, {"tutorialSwitches", "authorities", "weakSignal", "restTime", "dialogCloseAfter"}, file,
                   "environment");
        if (e.contains("tutorialSwitches")) {
            const Json& t = e["tutorialSwitches"];
            if (!t.is_object()) Fail(file, "environment.tutorialSwitches", "an object is expected");
            // Switch names are free, unlike option names; the value alone is checked.
            for (auto it = t.begin(); it != t.end(); ++it) {
                if (!it.value().is_boolean())
                    Fail(file, "environment.tutorialSwitches." + it.key(), "true or false is expected");
                s.Environment.TutorialSwitches[it.key()] = it.value().get<bool>();
            }
        }
        if (e.contains("authorities")) {
            const Json& a = e["authorities"];
            // A list of more than 64 names is refused with the same message as a value that isn't
            // a list.
            if (!a.is_array() || a.size() > 64) Fail(file, "environment.authorities", "a list of names is expected");
            for (size_t i = 0; i < a.size(); ++i) {
                if (!a[i].is_string())
                    Fail(file, "environment.authorities[" + std::to_string(i) + "]", "a name is expected");
                s.Environment.Authorities.insert(a[i].get<std::string>());
            }
        }
        if (e.contains("weakSignal")) {
            if (!e["weakSignal"].is_boolean()) Fail(file, "environment.weakSignal", "true or false is expected");
            s.Environment.WeakSignal = e["weakSignal"].get<bool>();
        }
        if (e.contains("restTime")) s.Environment.RestTimeSeconds = SecondsIn(e["restTime"], file, "environment.restTime");
        if (e.contains("dialogCloseAfter"))
            s.Environment.DialogCloseAfter =
                static_cast<float>(SecondsIn(e["dialogCloseAfter"], file, "environment.dialogCloseAfter"));
    }

    if (root.contains("windows")) {
        const Json& w = root["windows"];
        OnlyFields(w, {"Normal", "Dialog", "TopDialog"}, file, "windows");
        // Keep these names in step with the allowed list above: a name added just there would pass
        // the check and then be ignored.
        const std::pair<const char*, WindowLayers> layers[] = {
            {"Normal", WindowLayers::Normal}, {"Dialog", WindowLayers::Dialog}, {"TopDialog", WindowLayers::TopDialog}};
        for (const auto& [name, layer] : layers)
            if (w.contains(name)) s.Windows[layer] = IntIn(w[name], 0, 1000, file, std::string("windows.") + name);
    }
    if (root.contains("replay")) {
        if (!root["replay"].is_object()) Fail(file, "replay", "a replay item object is expected");
        // Stored as text again, with its fields unchecked here. The dump is compact and orders
        // object keys by name, so it can differ from the source text.
        s.ReplayItem = root["replay"].dump();
    }
    return s;
}

}  // namespace Varnik::Game
