/*
 * Turns the JSON text of a road script into a list of typed steps, or throws a DataException that
 * names the file and, for a fault in a field or step, its JSON pointer. The text comes from a
 * capped file read or straight from a caller and goes through one short-lived Reader: size and
 * depth first, then the parse, then duplicate keys, then the steps in document order. A table of
 * step kinds settles which fields may and must appear before a switch reads their values. The step
 * count runs across the whole script, nested lists included.
 */
#include "app/RoadScript.h"

#include <cctype>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/CappedFile.h"
#include "framework/core/helpers/JsonDepth.h"

namespace Varnik::App {

namespace {

using Json = nlohmann::json;

// A script nests steps, their "then" and "objects" lists: a few levels.
constexpr int MaxJsonDepth = 8;

// Throws in every case, so callers write no return after it and may rely on the tested condition
// from the next statement on. With a pointer the text reads like "a.json: /steps/0/seed: missing";
// faults of the whole document pass an empty pointer and lose that part.
[[noreturn]] void Fail(const std::string& file, const std::string& pointer, const std::string& message) {
    std::string text = file + ": ";
    if (!pointer.empty()) text += pointer + ": ";
    throw Tessil::DataException(text + message);
}

// "/" and "~" in a key as a JSON pointer writes them.
std::string PointerPart(std::string_view key) {
    std::string out;
    // Each character is looked at once, so an escape just written is not escaped again: "a/b~"
    // becomes "a~1b~0".
    for (const char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// The pointer of the first member given twice in its object. The parser
// keeps the last of them without a word, so a road that says "steps" twice
// would play one list and show the other.
class DuplicateFinder final : public nlohmann::json_sax<Json> {
public:
    std::optional<std::string> Found;

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool start_object(std::size_t) override { return Push(true); }
    bool key(string_t& k) override {
        // A key arrives only inside an open object, so the stack has at least one level here.
        Level& level = _levels.back();
        // Stored before the duplicate test because the pointer below reads it. For
        // {"steps":[{"a":1,"a":2}]} the levels hold "steps", 0 and "a", which gives "/steps/0/a".
        level.Key = k;
        if (level.Keys.insert(k).second) return true;
        std::string pointer;
        for (const Level& l : _levels) pointer += "/" + (l.Object ? PointerPart(l.Key) : std::to_string(l.Index));
        Found = std::move(pointer);
        // False stops the parse, so Found keeps the first duplicate and is not overwritten by a
        // later one.
        return false;
    }
    bool end_object() override { return End(); }
    bool start_array(std::size_t) override { return Push(false); }
    bool end_array() override { return End(); }
    // The parse proper names the syntax error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // One open object or array. Keys starts empty for each object, so two steps in a list may both
    // say "object" without counting as duplicates.
    struct Level {
        bool Object = false;
        std::size_t Index = 0;  // an array's element being read
        std::string Key;        // an object's member being read
        std::set<std::string> Keys;
    };
    bool Push(bool object) {
        _levels.emplace_back();
        _levels.back().Object = object;
        return true;
    }
    bool Scalar() {
        Next();
        return true;
    }
    bool End() {
        // The level goes first, because the container that just closed may itself be an element of
        // the array around it, whose index then has to move on. After the outermost container the
        // stack is empty, which Next allows for.
        _levels.pop_back();
        Next();
        return true;
    }
    // A value ended: an array moves on to its next element.
    void Next() {
        if (!_levels.empty() && !_levels.back().Object) ++_levels.back().Index;
    }

    std::vector<Level> _levels;
};

// A C0 or C1 control character or DEL (NUL among them): nothing a road can
// type, find or name a file by. The text is valid UTF-8 (the parser checked).
bool HasControlCharacter(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // U+0080 to U+009F are written as C2 80 to C2 9F. In C2 A0, the no-break space, the second
        // byte lies above that range, so it passes.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F) return true;
    }
    return false;
}

// What the table knows about a step kind; Step refuses a field that is in neither set.
struct KindInfo {
    RoadStepKind Kind;
    // Fields besides "step": required, then optional.
    std::set<std::string> Required, Optional;
};

// A new kind needs an entry here and a case in Step's switch. A field that the switch reads
// without first asking whether it is there must stand in the required set, since only that set is
// checked for presence.
const std::map<std::string, KindInfo>& Kinds() {
    static const std::map<std::string, KindInfo> kinds{
        {"waitScene", {RoadStepKind::WaitScene, {"scene", "timeout"}, {}}},
        {"waitObject", {RoadStepKind::WaitObject, {"object", "timeout"}, {"gone"}}},
        {"pause", {RoadStepKind::Pause, {"seconds"}, {}}},
        {"type", {RoadStepKind::Type, {"object", "text"}, {"timeout"}}},
        {"press", {RoadStepKind::Press, {"object"}, {"timeout", "at"}}},
        {"screenshot", {RoadStepKind::Screenshot, {"name"}, {"objects"}}},
        {"ifObject", {RoadStepKind::IfObject, {"object", "within", "then"}, {"unlessScene"}}},
        {"pinSeed", {RoadStepKind::PinSeed, {"seed"}, {}}},
        {"play", {RoadStepKind::Play, {"scenario", "timeout"}, {}}},
    };
    return kinds;
}

// Good for one script: _count is not reset between calls, and _file refers to the caller's string,
// which must outlive the Reader.
class Reader {
public:
    explicit Reader(const std::string& file) : _file(file) {}

    RoadScript Read(std::string_view text) {
        if (text.size() > RoadScript::MaxBytes) Fail(_file, "", "larger than 64 KiB");
        // Tested on the raw text, before a tree is built. The deepest valid script has six levels:
        // the document, "steps", an ifObject step, its "then", a step in it, and that step's
        // "objects" or "at" list.
        if (Tessil::JsonNestsDeeper(text, MaxJsonDepth)) Fail(_file, "", "nested too deeply");
        Json doc;
        try {
            doc = Json::parse(text.begin(), text.end());
        } catch (const Json::exception& e) {
            // Only a syntax error carries a byte position. A number too large for a double, such
            // as 1e999, reaches this handler as another exception type and gets the short message.
            const auto* parse = dynamic_cast<const Json::parse_error*>(&e);
            Fail(_file, "", parse ? "not valid JSON (at byte " + std::to_string(parse->byte) + ")" : "not valid JSON");
        }
        if (!doc.is_object()) Fail(_file, "", "a road script is a JSON object");
        DuplicateFinder duplicates;
        // The return value is not needed: the same text has parsed already, so a stop here comes
        // from a duplicate key, and Found tells of that.
        Json::sax_parse(text.begin(), text.end(), &duplicates);
        if (duplicates.Found) Fail(_file, *duplicates.Found, "given twice");
        for (const auto& [key, value] : doc.items())
            if (key != "steps") Fail(_file, "/" + PointerPart(key), "unknown field");
        RoadScript script;
        script.File = _file;
        script.Steps = Steps(doc, "", "steps", false);
        // Tested here and not in Steps, so an empty "then" list is accepted while an empty road is
        // not.
        if (script.Steps.empty()) Fail(_file, "/steps", "a road has at least one step");
        return script;
    }

private:
    std::vector<RoadStep> Steps(const Json& owner, const std::string& at, const char* field, bool nested) {
        const std::string pointer = at + "/" + field;
        const auto it = owner.find(field);
        if (it == owner.end()) Fail(_file, pointer, "missing");
        if (!it->is_array()) Fail(_file, pointer, "a list of steps");
        std::vector<RoadStep> steps;
        for (std::size_t i = 0; i < it->size(); ++i) {
            // Counted before it is read, so a long list stops at the bound.
            if (++_count > RoadScript::MaxSteps)
                Fail(_file, pointer + "/" + std::to_string(i),
                     "more than " + std::to_string(RoadScript::MaxSteps) + " steps");
            steps.push_back(Step((*it)[i], pointer + "/" + std::to_string(i), nested));
        }
        return steps;
    }

    RoadStep Step(const Json& j, const std::string& pointer, bool nested) {
        if (!j.is_object()) Fail(_file, pointer, "a step is a JSON object");
        const auto kindField = j.find("step");
        if (kindField == j.end()) Fail(_file, pointer + "/step", "missing");
        if (!kindField->is_string()) Fail(_file, pointer + "/step", "a text");
        const std::string kind = kindField->get<std::string>();
        // Stands ahead of the messages below, which quote the kind.
        if (HasControlCharacter(kind)) Fail(_file, pointer + "/step", "a text without control characters");
        const auto info = Kinds().find(kind);
        if (info == Kinds().end()) Fail(_file, pointer + "/step", "unknown step \"" + Clip(kind) + "\"");
        for (const auto& [key, value] : j.items())
            if (key != "step" && !info->second.Required.count(key) && !info->second.Optional.count(key))
                Fail(_file, pointer + "/" + PointerPart(key), "unknown field of a " + kind + " step");
        // Once this loop is through, the required fields are known to exist, so reading them with
        // j.at below cannot miss. The set is sorted, so of several missing fields the
        // alphabetically first is named.
        for (const auto& key : info->second.Required)
            if (!j.contains(key)) Fail(_file, pointer + "/" + key, "missing");

        RoadStep step;
        step.Kind = info->second.Kind;
        // For the first step inside the third step's "then" this is "/steps/2/then/0".
        step.Pointer = pointer;
        switch (step.Kind) {
            case RoadStepKind::WaitScene:
                step.Scene = Name(j, pointer, "scene");
                step.Seconds = Seconds(j, pointer, "timeout");
                break;
            case RoadStepKind::WaitObject:
                step.Object = Name(j, pointer, "object");
                step.Seconds = Seconds(j, pointer, "timeout");
                if (const auto gone = j.find("gone"); gone != j.end()) {
                    if (!gone->is_boolean()) Fail(_file, pointer + "/gone", "true or false");
                    step.Gone = gone->get<bool>();
                }
                break;
            case RoadStepKind::Pause:
                step.Seconds = Seconds(j, pointer, "seconds");
                break;
            case RoadStepKind::Type:
                step.Object = Name(j, pointer, "object");
                // The only text that may be empty; the other texts of a step must have at least
                // one byte.
                step.Text = Text(j, pointer, "text", RoadScript::MaxTextBytes, true);
                step.Seconds = j.contains("timeout") ? Seconds(j, pointer, "timeout") : RoadScript::DefaultPressTimeout;
                break;
            case RoadStepKind::Press:
                step.Object = Name(j, pointer, "object");
                step.Seconds = j.contains("timeout") ? Seconds(j, pointer, "timeout") : RoadScript::DefaultPressTimeout;
                if (const auto at = j.find("at"); at != j.end()) {
                    // Both ends count and whole numbers are taken too: [0, 1] passes, [0.5, 1.2]
                    // does not.
                    const auto fraction = [](const Json& v) {
                        return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0 &&
                               v.get<double>() <= 1;
                    };
                    if (!at->is_array() || at->size() != 2 || !fraction((*at)[0]) || !fraction((*at)[1]))
                        Fail(_file, pointer + "/at", "two fractions of the screen from 0 to 1");
                    step.At = std::make_pair((*at)[0].get<double>(), (*at)[1].get<double>());
                }
                break;
            case RoadStepKind::Screenshot: {
                step.Name = Name(j, pointer, "name");
                // The cast to unsigned char is needed because isalnum is undefined for negative
                // values other than EOF, and bytes above 0x7F are negative where char is signed.
                for (const char c : step.Name)
                    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
                        Fail(_file, pointer + "/name", "a file name of letters, digits, '_' and '-'");
                // The bound is on the name alone, but it has to leave room for the extension and
                // the sidecar suffix, which are added to form the longest file name.
                if (step.Name.size() > RoadScript::MaxShotNameBytes)
                    Fail(_file, pointer + "/name",
                         "longer than " + std::to_string(RoadScript::MaxShotNameBytes) + " bytes (the file \"" +
                             Clip(step.Name) + RoadScript::ShotExtension + RoadScript::SidecarSuffix +
                             "\" would pass the system's limit of " + std::to_string(NAME_MAX) + ")");
                if (const auto objects = j.find("objects"); objects != j.end()) {
                    if (!objects->is_array()) Fail(_file, pointer + "/objects", "a list of object paths");
                    if (objects->size() > RoadScript::MaxShotObjects)
                        Fail(_file, pointer + "/objects",
                             "more than " + std::to_string(RoadScript::MaxShotObjects) + " objects");
                    for (std::size_t i = 0; i < objects->size(); ++i) {
                        // The pointer already names the single element, so the Text overload that
                        // takes the value itself is the right one here.
                        const std::string at = pointer + "/objects/" + std::to_string(i);
                        step.Objects.push_back(Text((*objects)[i], at, RoadScript::MaxNameBytes, false));
                    }
                }
                break;
            }
            case RoadStepKind::IfObject:
                // Steps passes true only for a "then" list, so the recursion between Step and
                // Steps ends after one level.
                if (nested) Fail(_file, pointer + "/step", "an ifObject step inside another");
                step.Object = Name(j, pointer, "object");
                step.Seconds = Seconds(j, pointer, "within");
                // Without "unlessScene" the Scene member is left untouched; a given one is never
                // empty, because Name refuses that.
                if (j.contains("unlessScene")) step.Scene = Name(j, pointer, "unlessScene");
                step.Then = Steps(j, pointer, "then", true);
                break;
            case RoadStepKind::PinSeed: {
                const Json& v = j.at("seed");
                // 1.0 is a floating-point number to the parser and is refused. An unsigned value
                // from 2^63 up turns negative as int64_t and fails the lower bound, so the cast
                // below only sees values that fit.
                if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > INT32_MAX)
                    Fail(_file, pointer + "/seed", "a whole number from 0 to 2147483647");
                step.Seed = static_cast<int32_t>(v.get<int64_t>());
                break;
            }
            case RoadStepKind::Play:
                step.Scenario = Name(j, pointer, "scenario");
                // Has to follow Name, which refuses the empty text: InContent looks at the first
                // character without asking whether there is one.
                if (!InContent(step.Scenario))
                    Fail(_file, pointer + "/scenario", "a path inside the content folder (relative, without \"..\" or \"\\\")");
                step.Seconds = Seconds(j, pointer, "timeout");
                break;
        }
        return step;
    }

    std::string Name(const Json& j, const std::string& pointer, const char* field) {
        return Text(j, pointer, field, RoadScript::MaxNameBytes, false);
    }

    std::string Text(const Json& j, const std::string& pointer, const char* field, std::size_t max, bool emptyOk) {
        // The field must exist, or j.at throws the library's own exception without file and
        // pointer. Step has checked required fields by now and asks for optional ones before it
        // reads them.
        return Text(j.at(field), pointer + "/" + field, max, emptyOk);
    }

    std::string Text(const Json& v, const std::string& at, std::size_t max, bool emptyOk) {
        if (!v.is_string()) Fail(_file, at, "a text");
        // A reference into the document, valid only after the type test above; the text is copied
        // on return, once the tests have passed.
        const auto& s = v.get_ref<const std::string&>();
        // Counts bytes, not characters: "é" takes two.
        if (s.size() > max) Fail(_file, at, "longer than " + std::to_string(max) + " bytes");
        if (s.empty() && !emptyOk) Fail(_file, at, "empty");
        if (HasControlCharacter(s)) Fail(_file, at, "a text without control characters");
        return s;
    }

    double Seconds(const Json& j, const std::string& pointer, const char* field) {
        const Json& v = j.at(field);
        const std::string at = pointer + "/" + field;
        if (!v.is_number()) Fail(_file, at, "a number of seconds");
        const double s = v.get<double>();
        // Both bounds are allowed, so 0 passes. The finite test stands on its own because a NaN
        // would get past both comparisons.
        if (!std::isfinite(s) || s < 0 || s > RoadScript::MaxSeconds)
            Fail(_file, at, "seconds from 0 to " + std::to_string(static_cast<int>(RoadScript::MaxSeconds)));
        return s;
    }

    // A relative path that cannot step out of the folder it is read in.
    static bool InContent(const std::string& path) {
        if (path.front() == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos)
            return false;
        std::size_t start = 0;
        // The <= lets a trailing slash show up as an empty last part: "a/" yields "a", then "",
        // and fails. "a/b" yields "a" and "b", leaves start at 4 and passes.
        while (start <= path.size()) {
            const std::size_t slash = std::min(path.find('/', start), path.size());
            const std::string part = path.substr(start, slash - start);
            // Whole parts are compared, so "a..b" is an ordinary name while "a/../b" is refused.
            if (part == ".." || part.empty() || part == ".") return false;
            start = slash + 1;
        }
        return true;
    }

    // A name from the file, cut for a message on a character's boundary.
    static std::string Clip(const std::string& s) {
        constexpr std::size_t Shown = 40;
        if (s.size() <= Shown) return s;
        // If a two-byte character occupies bytes 39 and 40, the cut moves from 40 back to 39 and
        // the character is dropped whole.
        return s.substr(0, Utf8Boundary(s, Shown)) + "…";
    }

    const std::string& _file;
    // Shared by all lists of the script: an ifObject with two steps in its "then" uses up three.
    std::size_t _count = 0;
};

}  // namespace

RoadScript RoadScript::Parse(std::string_view text, const std::string& file) { return Reader(file).Read(text); }

RoadScript RoadScript::Read(const std::string& path) {
    using Tessil::Helpers::CappedReadOutcome;
    // Never waits on a FIFO or a device in the file's place.
    const Tessil::Helpers::CappedRead read = Tessil::Helpers::ReadCappedFile(path, MaxBytes);
    // Worded like the Reader's own size check, which covers callers that hand their text straight
    // to Parse. The path doubles as the file name in the messages.
    if (read.Outcome == CappedReadOutcome::TooLarge) Fail(path, "", "larger than 64 KiB");
    if (read.Outcome != CappedReadOutcome::Read) Fail(path, "", "cannot be read (" + read.Reason + ")");
    return Parse(read.Bytes, path);
}

// Gives the last position at or before "at" that does not split a character. Continuation bytes
// have the form 10xxxxxx, so the loop steps back over them to a lead byte: in "aé" (61 C3 A9)
// position 2 becomes 1. A position at or past the end gives the full length, which also keeps the
// index in range.
std::size_t Utf8Boundary(std::string_view text, std::size_t at) noexcept {
    if (at >= text.size()) return text.size();
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace Varnik::App
