/*
 * Reads a scenario from a file, a text or a parsed JSON document into a Scenario, refusing
 * whatever it does not recognise. Control runs from the capped file read to the text checks and
 * the parse, then to a walk over the document's sections, of which only the mode is required. The
 * input kinds and mode options registered on the reader decide which fields are accepted, so
 * registration has to come before reading. The first refusal throws, so a caller gets a whole
 * scenario or none.
 */
#include "game/headless/Scenario.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "framework/core/helpers/CappedFile.h"
#include "game/headless/JsonDepth.h"
#include "game/headless/ReplayNumbers.h"

namespace Varnik::Game {

namespace {
using Json = nlohmann::json;

// Does not return, so the code after each check can rely on what was checked.
[[noreturn]] void Fail(const std::string& file, const std::string& at, const std::string& what) {
    throw ScenarioError(file + ": " + at + ": " + what);
}

// Takes a predicate rather than a set, because an input's allowed names come from several sets and
// flags at once; OnlyFields wraps it for the plain case.
template <class Allowed>
void OnlyFieldsWhere(const Json& obj, const Allowed& allowed, const std::string& file, const std::string& at) {
    // This test must come first: nlohmann throws its own exception when a list's iterator is asked
    // for a key, and a null would pass as an object without fields.
    if (!obj.is_object()) Fail(file, at, "an object is expected");
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!allowed(it.key())) Fail(file, at + "." + it.key(), "unknown field \"" + it.key() + "\"");
}

void OnlyFields(const Json& obj, const std::set<std::string>& allowed, const std::string& file,
                const std::string& at) {
    OnlyFieldsWhere(obj, [&](const std::string& key) { return allowed.count(key) != 0; }, file, at);
}

// The bounds must themselves fit 32 bits, or the final cast could change the value. A number
// written as 7.0 is held as floating point and is refused, even though it is whole.
int32_t IntIn(const Json& v, int64_t low, int64_t high, const std::string& file, const std::string& at) {
    if (!v.is_number_integer()) Fail(file, at, "an integer is expected");
    // A whole number past the signed 64-bit range is held unsigned: read as
    // signed it would wrap, so it is refused (and shown) as written.
    const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(high) : true;
    // When the value does not fit, n is only a filler and the flag decides. For
    // 18446744073709551615 with a high of 1000000, fits is false and the message still shows the
    // number as written.
    const int64_t n = fits ? v.get<int64_t>() : high;
    if (!fits || n < low || n > high)
        Fail(file, at, v.dump() + " is outside " + std::to_string(low) + "-" + std::to_string(high));
    return static_cast<int32_t>(n);
}

// A script call's arguments as its command's parameters take them.
std::shared_ptr<const ScriptCall> ReadScriptCall(const Json& item, const std::string& file, const std::string& at) {
    // The item must already be known to be an object. Reading an absent key with operator[] on a
    // const nlohmann object is undefined, so contains is asked first, here and in the sections
    // below.
    if (!item.contains("function") || !item["function"].is_string())
        Fail(file, at + ".function", "a script command's name is expected");
    ScriptCall call;
    call.Function = item["function"].get<std::string>();
    const ScriptCommand* command = FindScriptCommand(call.Function);
    // The command has to be found before the arguments are looked at, since its parameter list
    // gives their number and types.
    if (!command) Fail(file, at + ".function", ScriptCallFault(call));
    // Absent arguments count as an empty list, which suits a command without parameters. Being
    // static, the empty list outlives the reference bound to it.
    static const Json none = Json::array();
    const Json& args = item.contains("arguments") ? item["arguments"] : none;
    if (!args.is_array() || args.size() != command->Parameters.size())
        Fail(file, at + ".arguments",
             "a list of " + std::to_string(command->Parameters.size()) + " arguments is expected");
    // Reads exactly two coordinates, each from 0 to BoardSize - 1. The position grows with the
    // nesting, so a bad v in the first argument of the fourth input is reported at
    // "inputs[3].arguments[0][1]".
    auto cell = [&](const Json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 2) Fail(file, where, "a cell [u, v] is expected");
        const int32_t last = ScriptCallBounds::BoardSize - 1;
        return Int2(IntIn(v[0], 0, last, file, where + "[0]"), IntIn(v[1], 0, last, file, where + "[1]"));
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const Json& v = args[i];
        const std::string where = at + ".arguments[" + std::to_string(i) + "]";
        // Each case either fails or appends one argument, so the argument at index i belongs to
        // the parameter at index i.
        switch (command->Parameters[i]) {
            case ScriptParameter::Bool:
                if (!v.is_boolean()) Fail(file, where, "true or false is expected");
                call.Arguments.emplace_back(v.get<bool>());
                break;
            case ScriptParameter::Int:
                call.Arguments.emplace_back(IntIn(v, INT32_MIN, INT32_MAX, file, where));
                break;
            // Integers are welcome here too. The range is judged as a double before narrowing:
            // 1e39 is a finite double but lies beyond the largest float, about 3.4e38, and
            // converting it would be undefined.
            case ScriptParameter::Float:
                // Past a float's range the number cannot be held.
                if (!v.is_number() || !std::isfinite(v.get<double>()) ||
                    std::fabs(v.get<double>()) > static_cast<double>(std::numeric_limits<float>::max()))
                    Fail(file, where, "a number is expected");
                call.Arguments.emplace_back(static_cast<float>(v.get<double>()));
                break;
            case ScriptParameter::Text:
                if (!v.is_string()) Fail(file, where, "a text is expected");
                call.Arguments.emplace_back(v.get<std::string>());
                break;
            case ScriptParameter::Cell: call.Arguments.emplace_back(cell(v, where)); break;
            case ScriptParameter::Cells: {
                // The length is bounded before any cell is read.
                if (!v.is_array() || v.size() > ScriptCallBounds::MaxCells)
                    Fail(file, where, "a list of at most 64 cells is expected");
                std::vector<Int2> cells;
                for (size_t k = 0; k < v.size(); ++k) cells.push_back(cell(v[k], where + "[" + std::to_string(k) + "]"));
                call.Arguments.emplace_back(std::move(cells));
                break;
            }
        }
    }
    // What the types leave open (a hold's length, a text's size).
    if (const std::string fault = ScriptCallFault(call); !fault.empty()) Fail(file, at + ".arguments", fault);
    // Copies of the input share this one call, which is const so that no holder can change it for
    // the others.
    return std::make_shared<const ScriptCall>(std::move(call));
}

double SecondsIn(const Json& v, const std::string& file, const std::string& at) {
    if (!v.is_number()) Fail(file, at, "a number of seconds is expected");
    const double s = v.get<double>();
    // Both ends are allowed. The isfinite test matters for a document that was not parsed from
    // text here, since NaN would slip past both comparisons.
    if (!std::isfinite(s) || s < 0 || s > 1e7) Fail(file, at, "seconds must be 0 to 10000000");
    return s;
}
}  // namespace

Scenario ScenarioReader::ReadFile(const std::string& path) const {
    using Tessil::Helpers::CappedReadOutcome;
    // Never waits on a FIFO or a device in the file's place.
    const Tessil::Helpers::CappedRead read = Tessil::Helpers::ReadCappedFile(path, MaxFileBytes);
    // Told apart from the other failures so that the refusal can give a byte position, 4194304;
    // the rest carry the read's own reason.
    if (read.Outcome == CappedReadOutcome::TooLarge)
        throw ScenarioError(path + ": byte " + std::to_string(MaxFileBytes) + ": the file is larger than 4 MiB");
    if (read.Outcome != CappedReadOutcome::Read) throw ScenarioError(path + ": cannot be read (" + read.Reason + ")");
    return ReadText(read.Bytes, path);
}

Scenario ScenarioReader::ReadText(const std::string& text, const std::string& file) const {
    // Text can also arrive without passing through ReadFile, so the size bound is applied again
    // here.
    if (text.size() > MaxFileBytes)
        throw ScenarioError(file + ": byte " + std::to_string(MaxFileBytes) + ": the file is larger than 4 MiB");
    Json root;
    // Depth is judged on the raw text, before a tree is built from it. The dump calls further down
    // recurse once per level and so stay within the same bound.
    if (JsonNestsDeeper(text, MaxDepth)) Fail(file, "document", "nesting deeper than 32");
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // parse_error derives from Json::exception, so its handler has to stand first. The general
        // handler gets what remains, such as the out_of_range thrown for a number like 1e999.
        Fail(file, "byte " + std::to_string(e.byte), "not JSON");
    } catch (const Json::exception& e) {
        Fail(file, JsonFailurePosition(e, text), "a number that does not fit (" + std::string(e.what()) + ")");
    }
    return ReadDocument(root, file);
}

Scenario ScenarioReader::ReadDocument(const Json& root, const std::string& file) const {
    Scenario s;
    // A misspelt section such as "input" is refused here instead of being silently ignored.
    OnlyFields(root, {"mode", "options", "inputs", "environment", "windows", "replay", "pets", "player"}, file,
               "document");
    if (!root.contains("mode") || !root["mode"].is_string()) Fail(file, "mode", "a mode name is expected");
    // The name is taken as it stands: it is not compared with a list of modes, and no section
    // below depends on it.
    s.Mode = root["mode"].get<std::string>();

    if (root.contains("options")) {
        const Json& o = root["options"];
        // The accepted names are those given to RegisterModeOption; with none registered, only an
        // empty options object passes.
        OnlyFields(o, _modeOptions, file, "options");
        for (auto it = o.begin(); it != o.end(); ++it)
            s.ModeOptions[it.key()] = IntIn(it.value(), 0, MaxCount, file, "options." + it.key());
    }

    if (root.contains("inputs")) {
        const Json& list = root["inputs"];
        if (!list.is_array()) Fail(file, "inputs", "a list is expected");
        if (list.size() > MaxInputs) Fail(file, "inputs", "more than 100000 inputs");
        // Inputs keep the order of the list; they are not sorted by time or frame.
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "inputs[" + std::to_string(i) + "]";
            const Json& item = list[i];
            if (!item.is_object()) Fail(file, at, "an object is expected");
            if (!item.contains("kind") || !item["kind"].is_string()) Fail(file, at + ".kind", "a kind is expected");
            ScenarioInput input;
            input.Kind = item["kind"].get<std::string>();
            // Kept with the input so that a later failure can still name its place, for example
            // "a.json: inputs[2]".
            input.Position = file + ": " + at;
            // The kind is settled before the other fields are checked, because it decides which of
            // them are allowed.
            auto kind = _kinds.find(input.Kind);
            if (kind == _kinds.end()) Fail(file, at + ".kind", "unknown input kind \"" + input.Kind + "\"");
            const InputKind& k = kind->second;
            OnlyFieldsWhere(
                item,
                [&k](const std::string& key) {
                    return key == "kind" || key == "at" || key == "when" || key == "frame" || k.CellFields.count(key) ||
                           k.CountFields.count(key) || k.RangedFields.count(key) ||
                           (k.ScriptCall && (key == "function" || key == "arguments"));
                },
                file, at);
            // Counts the timing fields given. Each one found overwrites When, which does no harm
            // because more than one is refused below; with none, When keeps its default, WhenIdle.
            int timings = 0;
            if (item.contains("at")) {
                input.When = ScenarioInput::Timing::At;
                input.At = SecondsIn(item["at"], file, at + ".at");
                ++timings;
            }
            if (item.contains("when")) {
                // A value that is not a string simply compares unequal to "idle", so no type check
                // is needed first.
                if (item["when"] != "idle") Fail(file, at + ".when", "only \"idle\" is known");
                input.When = ScenarioInput::Timing::WhenIdle;
                ++timings;
            }
            if (item.contains("frame")) {
                input.When = ScenarioInput::Timing::Frame;
                // Frame numbers start at 1; a frame of 0 is refused.
                input.Frame = IntIn(item["frame"], 1, INT32_MAX, file, at + ".frame");
                ++timings;
            }
            if (timings > 1) Fail(file, at, "one of \"at\", \"when\" and \"frame\" only");
            // Cell fields have no default: each one the kind names must be given.
            for (const auto& f : kind->second.CellFields) {
                if (!item.contains(f)) Fail(file, at + "." + f, "missing");
                input.Values[f] = IntIn(item[f], 0, 7, file, at + "." + f);
            }
            // An absent count leaves no entry in Values, unlike an absent ranged field, which is
            // stored as 0. Code that reads Values has to allow for the missing key.
            for (const auto& f : kind->second.CountFields)
                if (item.contains(f)) input.Values[f] = IntIn(item[f], 0, MaxCount, file, at + "." + f);
            for (const auto& [f, range] : kind->second.RangedFields) {
                if (!item.contains(f)) {
                    if (range.Required) Fail(file, at + "." + f, "missing");
                    // The default is stored without being held to the range, so an optional field
                    // ranging from 1 to 5 still reads 0 when absent. That lets 0 stand for "not
                    // given" in such a range.
                    input.Values[f] = 0;
                    continue;
                }
                input.Values[f] = IntIn(item[f], range.Low, range.High, file, at + "." + f);
            }
            // For kinds without a script call the pointer stays null.
            if (k.ScriptCall) input.Script = ReadScriptCall(item, file, at);
            s.Inputs.push_back(std::move(input));
        }
    }

    if (root.contains("environment")) {
        const Json& e = root["environment"];
        OnlyFields(e, {"tutorialSwitches", "authorities", "weakSignal", "restTime", "dialogCloseAfter", "prolong"},
                   file, "environment");
        if (e.contains("tutorialSwitches")) {
            const Json& t = e["tutorialSwitches"];
            if (!t.is_object()) Fail(file, "environment.tutorialSwitches", "an object is expected");
            // Switch names are not held to a list, unlike the field names around them; only their
            // values are checked.
            for (auto it = t.begin(); it != t.end(); ++it) {
                if (!it.value().is_boolean())
                    Fail(file, "environment.tutorialSwitches." + it.key(), "true or false is expected");
                s.Environment.TutorialSwitches[it.key()] = it.value().get<bool>();
            }
        }
        if (e.contains("authorities")) {
            const Json& a = e["authorities"];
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
        if (e.contains("prolong")) {
            // {"refuse": "<status code>", "after": seconds}: the server's answer to every prolong request.
            const Json& p = e["prolong"];
            if (!p.is_object()) Fail(file, "environment.prolong", "an object is expected");
            OnlyFields(p, {"refuse", "after"}, file, "environment.prolong");
            if (p.contains("refuse")) {
                // Only the type and length are checked here; the code itself is not compared with
                // known ones.
                if (!p["refuse"].is_string() || p["refuse"].get<std::string>().size() > 64)
                    Fail(file, "environment.prolong.refuse", "a status code name is expected");
                s.Environment.ProlongRefusal = p["refuse"].get<std::string>();
            }
            // Independent of "refuse": either may be given alone, and the other then keeps its
            // default. Narrowing to float keeps whole seconds exact, since the limit of 10000000
            // is below 2^24.
            if (p.contains("after"))
                s.Environment.ProlongReplyAfter =
                    static_cast<float>(SecondsIn(p["after"], file, "environment.prolong.after"));
        }
        if (e.contains("dialogCloseAfter"))
            s.Environment.DialogCloseAfter =
                static_cast<float>(SecondsIn(e["dialogCloseAfter"], file, "environment.dialogCloseAfter"));
    }

    if (root.contains("windows")) {
        const Json& w = root["windows"];
        OnlyFields(w, {"Normal", "Dialog", "TopDialog"}, file, "windows");
        // These names must match the allowed set above: one missing here would be accepted and
        // then ignored, one missing there would be refused. A layer that is not given gets no
        // entry in Windows.
        const std::pair<const char*, WindowLayers> layers[] = {
            {"Normal", WindowLayers::Normal}, {"Dialog", WindowLayers::Dialog}, {"TopDialog", WindowLayers::TopDialog}};
        for (const auto& [name, layer] : layers)
            if (w.contains(name)) s.Windows[layer] = IntIn(w[name], 0, 1000, file, std::string("windows.") + name);
    }
    if (root.contains("replay")) {
        if (!root["replay"].is_object()) Fail(file, "replay", "a replay item object is expected");
        // The record's numbers are checked now, while a fault can still be reported with its
        // position in this file. A replay without a Record passes.
        if (root["replay"].contains("Record"))
            if (auto fault = ReplayRecordNumberFault(root["replay"]["Record"], "replay.Record"))
                Fail(file, fault->first, fault->second);
        // This is the parsed value written out again, not the original text: spacing is dropped
        // and keys come out sorted.
        s.ReplayItem = root["replay"].dump();
    }
    if (root.contains("pets")) {
        const Json& pets = root["pets"];
        OnlyFields(pets, {"my", "defender"}, file, "pets");
        for (const char* side : {"my", "defender"}) {
            if (!pets.contains(side)) continue;
            const Json& list = pets[side];
            const std::string at = std::string("pets.") + side;
            // A side holds at most six pets: the level test's slots.
            if (!list.is_array() || list.size() > 6) Fail(file, at, "a list of at most 6 pets is expected");
            // The string_view makes this a comparison of characters; comparing the two pointers
            // directly would compare addresses.
            auto& out = std::string_view(side) == "my" ? s.MyPets : s.DefenderPets;
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string where = at + "[" + std::to_string(i) + "]";
                const Json& item = list[i];
                if (!item.is_object()) Fail(file, where, "an object is expected");
                OnlyFields(item, {"pet", "level"}, file, where);
                // The key must have 1 to 200 bytes; whether such a pet exists is not checked here.
                if (!item.contains("pet") || !item["pet"].is_string() || item["pet"].get<std::string>().empty() ||
                    item["pet"].get<std::string>().size() > 200)
                    Fail(file, where + ".pet", "a pet definition key is expected");
                Scenario::Pet pet;
                pet.Key = item["pet"].get<std::string>();
                // Without a level the pet keeps the struct's default of 1.
                if (item.contains("level")) pet.Level = IntIn(item["level"], 1, 1000, file, where + ".level");
                out.push_back(std::move(pet));
            }
        }
    }
    if (root.contains("player")) {
        const Json& p = root["player"];
        if (!p.is_object()) Fail(file, "player", "a player object is expected");
        OnlyFields(p, {"name", "characterLevel", "profession", "stepLimit", "ability", "pets"}, file, "player");
        // Fields that are not given keep the LevelPlayer defaults, so an absent characterLevel
        // means 1 although an explicit 0 is accepted.
        auto& out = s.Player;
        if (p.contains("name")) {
            if (!p["name"].is_string() || p["name"].get<std::string>().size() > 256)
                Fail(file, "player.name", "a name of at most 256 bytes is expected");
            out.Name = p["name"].get<std::string>();
        }
        if (p.contains("characterLevel"))
            out.CharacterLevel = IntIn(p["characterLevel"], 0, MaxCount, file, "player.characterLevel");
        if (p.contains("profession")) out.Profession = IntIn(p["profession"], 0, 1000, file, "player.profession");
        if (p.contains("stepLimit")) out.StepLimit = IntIn(p["stepLimit"], 0, MaxCount, file, "player.stepLimit");
        if (p.contains("ability")) {
            // Only the outer shape is checked. The members are passed on as text, so a wrong one
            // inside the record is not noticed here.
            if (!p["ability"].is_object()) Fail(file, "player.ability", "an ability record object is expected");
            out.Ability = p["ability"].dump();
        }
        if (p.contains("pets")) {
            const Json& list = p["pets"];
            // A deck holds six pets; a few more are room, not a limit the game sets.
            if (!list.is_array() || list.size() > 16) Fail(file, "player.pets", "a list of at most 16 pets is expected");
            // Pets keep their order in the list, each stored as its own JSON text with its members
            // unchecked.
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i].is_object())
                    Fail(file, "player.pets[" + std::to_string(i) + "]", "a pet item object is expected");
                out.Pets.push_back(list[i].dump());
            }
        }
    }
    return s;
}

}  // namespace Varnik::Game
