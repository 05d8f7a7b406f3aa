/*
 * Reads, writes and verifies recorded games. Reading checks size and nesting on the raw text,
 * parses once, checks the fields and keeps the parsed trees beside the texts so that a later
 * replay can reuse them. Verifying takes a process-wide lock, compares content digests, resets the
 * game's globals, runs the supplied simulator and judges its result against the claimed summary.
 * After a match or mismatch the two board records are compared step by step, which can overturn a
 * match or replace the detail with the step where the games parted. Refusals while reading are
 * thrown as GameFileError with a position, and the text entry point turns them into a BadInput
 * verdict.
 */
#include "game/headless/ReplayVerifier.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/core/base/Clock.h"
#include "framework/core/base/NumberText.h"
#include "framework/core/helpers/CappedFile.h"
#include "game/board/BoardPieces.h"
#include "game/board/GameModeServices.h"
#include "game/board/GamePlays.h"
#include "game/board/GameReplay.h"
#include "game/headless/JsonDepth.h"
#include "game/headless/ReplayNumbers.h"
#include "game/headless/Scenario.h"

namespace Varnik::Game {

// The texts a game file's reading made, with the trees they were made from.
struct GameFileTrees {
    // Kept to be compared with GameFile::Scenario, which a caller may change after reading; the
    // tree is used just while the two texts are equal.
    std::string ScenarioText;
    // As the scenario reader's own parse of the text gives it.
    nlohmann::json Scenario;
    std::string RecordText;  // empty: none
    // Ordered like the tree a replayed record is parsed into, so the two can be compared directly;
    // member order counts in that comparison.
    nlohmann::ordered_json Record;
};

namespace {
using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& at, const std::string& what) { throw GameFileError(at + ": " + what); }

// Refusing unknown names means a misspelt optional field such as "exInfoEnable" is reported
// instead of silently leaving the default. It also establishes that `obj` is an object before the
// callers look members up.
void OnlyFields(const Json& obj, std::initializer_list<const char*> allowed, const std::string& at) {
    if (!obj.is_object()) Fail(at, "an object is expected");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) Fail(at + "." + it.key(), "unknown field");
    }
}

// The const operator[] must not be used with an absent key, hence the test first. A null member
// counts as present and is left to the caller's type check.
const Json& Need(const Json& obj, const char* name, const std::string& at) {
    if (!obj.contains(name)) Fail(at + "." + name, "missing");
    return obj[name];
}

// The limit counts UTF-8 bytes, not characters, so accented text reaches it sooner.
std::string Text(const Json& v, const std::string& at, size_t maxBytes) {
    if (!v.is_string()) Fail(at, "a text is expected");
    auto s = v.get<std::string>();
    if (s.size() > maxBytes) Fail(at, "longer than " + std::to_string(maxBytes) + " bytes");
    return s;
}

// The range is checked on the double, before it is narrowed to float. 0.02 passes; 0 and 1.5 are
// refused.
float Step(const Json& v, const std::string& at) {
    if (!v.is_number()) Fail(at, "a number is expected");
    const double d = v.get<double>();
    // At least 1/240 s: with the game-time bound this caps a hostile file at
    // about 1.7 million frames, a few seconds of verifying.
    if (!std::isfinite(d) || d < 1.0 / 240.0 || d > 1.0) Fail(at, "a frame step from 1/240 to 1 s is expected");
    return static_cast<float>(d);
}

// Takes exactly the form DigestText writes, so upper-case digits are refused. Each digit shifts
// the value by four bits, and 16 digits fill the 64: a text ending in "ff" after zeros goes 0, 15,
// then 15 * 16 + 15 = 255.
uint64_t ParseDigest(const Json& v, const std::string& at) {
    const std::string s = Text(v, at, 16);
    if (s.size() != 16) Fail(at, "16 hex digits are expected");
    uint64_t d = 0;
    for (char c : s) {
        int n = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (n < 0) Fail(at, "16 lower-case hex digits are expected");
        d = d << 4 | static_cast<uint64_t>(n);
    }
    return d;
}

GameSummary ReadSummary(const Json& s, const std::string& at) {
    OnlyFields(s, {"outcome", "digest", "fields"}, at);
    GameSummary summary;
    summary.Outcome = Text(Need(s, "outcome", at), at + ".outcome", 16);
    // "quit": the player left before the end, at a state no replay stops at.
    if (summary.Outcome != "win" && summary.Outcome != "lose" && summary.Outcome != "unfinished" &&
        summary.Outcome != "quit")
        Fail(at + ".outcome", "\"win\", \"lose\", \"unfinished\" or \"quit\" is expected");
    summary.Digest = ParseDigest(Need(s, "digest", at), at + ".digest");
    // Without "fields" the list stays empty, and Judge then compares just the outcome and the
    // digest.
    if (s.contains("fields")) {
        const Json& f = s["fields"];
        if (!f.is_array()) Fail(at + ".fields", "a list is expected");
        // The count is checked before the loop, so an overlong list is refused before its texts
        // are copied.
        if (f.size() > GameFile::MaxFields) Fail(at + ".fields", "more than 256 fields");
        for (size_t i = 0; i < f.size(); ++i) {
            const std::string fa = at + ".fields[" + std::to_string(i) + "]";
            if (!f[i].is_array() || f[i].size() != 2) Fail(fa, "a [name, value] pair is expected");
            summary.Fields.emplace_back(Text(f[i][0], fa, 64), Text(f[i][1], fa, 64 * 1024));
        }
    }
    return summary;
}

// The record's step and check-entry counts are bounded before the model reads it.
void CheckRecord(const Json& r, const std::string& at) {
    if (!r.is_object()) Fail(at, "a record object is expected");
    if (auto fault = ReplayRecordNumberFault(r, at)) Fail(fault->first, fault->second);
    // A record without steps is accepted here; Verify refuses it later if the replayed game did
    // record steps.
    if (!r.contains("Steps")) return;
    const Json& steps = r["Steps"];
    if (!steps.is_array()) Fail(at + ".Steps", "a list is expected");
    if (steps.size() > GameFile::MaxSteps) Fail(at + ".Steps", "more than 20000 steps");
    for (size_t i = 0; i < steps.size(); ++i) {
        const Json& step = steps[i];
        if (step.is_object() && step.contains("ExInfos") && step["ExInfos"].is_array() &&
            step["ExInfos"].size() > GameFile::MaxExInfos)
            Fail(at + ".Steps[" + std::to_string(i) + "].ExInfos", "more than 64 check entries");
    }
}

Json WriteSummary(const GameSummary& s) {
    Json j;
    j["outcome"] = s.Outcome;
    j["digest"] = DigestText(s.Digest);
    Json fields = Json::array();
    // Pairs in a list keep the dump's order and repeated names, which an object's members would
    // not.
    for (const auto& [name, value] : s.Fields) fields.push_back(Json::array({name, value}));
    j["fields"] = std::move(fields);
    return j;
}

// Widening 0.02f directly gives about 0.01999999955, while parsing its text gives the double 0.02.
// Step narrows that back to the same float. If the parse fails, `d` keeps the widened value.
double ShortestDouble(float value) {
    const std::string text = Tessil::ToInvariantString(value);
    double d = static_cast<double>(value);
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

// A record's text read once for both the step count and the comparison, or
// the tree it was made from when the file's reading kept one.
struct ParsedRecord {
    bool Empty = true;
    bool Unreadable = false;
    Json Own;
    // Points at Own, or at a tree kept by the file's reading; such a tree must outlive this
    // object.
    const Json* Value = &Own;
    ParsedRecord(const std::string& record, const Json* parsed) : Empty(record.empty()) {
        if (Empty) return;
        if (parsed) {
            Value = parsed;
            return;
        }
        try {
            Own = Json::parse(record);
        } catch (const Json::exception&) {
            Unreadable = true;
        }
    }
    // Value may point at this object's own member, so a copy would go on pointing into the
    // original.
    ParsedRecord(const ParsedRecord&) = delete;
    ParsedRecord& operator=(const ParsedRecord&) = delete;
    // The steps; 0 for none, an empty or an unreadable record.
    std::size_t StepCount() const {
        if (Empty || Unreadable) return 0;
        const Json& v = *Value;
        if (v.is_object() && v.contains("Steps") && v["Steps"].is_array()) return v["Steps"].size();
        return 0;
    }
};

// Declared ahead because Verify calls it before its definition further down.
std::string FirstDifference(const Json& a, const Json& b);

// The first field of that name wins when names repeat. The pointer leads into `s` and lasts as
// long as its list is unchanged.
const std::string* FindField(const GameSummary& s, const std::string& name) {
    for (const auto& [n, v] : s.Fields)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace

const char* VerdictName(Verdict verdict) noexcept {
    switch (verdict) {
        case Verdict::Match: return "Match";
        case Verdict::Mismatch: return "Mismatch";
        case Verdict::Broken: return "Broken";
        case Verdict::Incomplete: return "Incomplete";
        case Verdict::TimeLimit: return "TimeLimit";
        default: return "BadInput";
    }
}

// A line is split at its first '=', so "main=a=b" gives the name "main" and the value "a=b". Lines
// without '=' are dropped, and a last line needs no newline.
std::vector<ResultField> DumpFields(const std::string& dump) {
    std::vector<ResultField> fields;
    size_t start = 0;
    while (start < dump.size()) {
        size_t end = dump.find('\n', start);
        if (end == std::string::npos) end = dump.size();
        const std::string line = dump.substr(start, end - start);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) fields.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        start = end + 1;
    }
    return fields;
}

// Zero-padded to 16 lower-case digits, the one form ParseDigest accepts; 255 becomes fourteen
// zeros and "ff". With the terminator that takes 17 of the 20 bytes.
std::string DigestText(uint64_t digest) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(digest));
    return buf;
}

// The order of the checks matters: size, then nesting, then parsing, so an oversized or deeply
// nested text is refused before a tree is built from it. The dumps further down recurse through
// the tree, which makes its depth a matter of stack use too.
GameFile ReadGameFile(const std::string& text) {
    if (text.size() > GameFile::MaxFileBytes) Fail("byte " + std::to_string(GameFile::MaxFileBytes), "larger than 4 MiB");
    Json root;
    if (JsonNestsDeeper(text, GameFile::MaxDepth)) Fail("document", "nesting deeper than 32");
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // parse_error derives from Json::exception, so it must be caught first; the second handler
        // then gets failures such as 1e999, which is well-formed but overflows a double.
        Fail("byte " + std::to_string(e.byte), "not JSON");
    } catch (const Json::exception& e) {
        Fail(JsonFailurePosition(e, text), "a number that does not fit (" + std::string(e.what()) + ")");
    }
    const std::string at = "document";
    OnlyFields(root, {"format", "level", "seed", "dt", "fixedStep", "exInfoEnabled", "contentDigest", "scenario",
                      "record", "summary"},
               at);
    const Json& format = Need(root, "format", at);
    if (!format.is_number_integer() || format.get<int64_t>() != GameFile::Format) Fail("format", "1 is expected");
    GameFile f;
    f.Level = Text(Need(root, "level", at), "level", 64);
    const Json& seed = Need(root, "seed", at);
    if (!seed.is_number_integer() || seed.get<int64_t>() < INT32_MIN || seed.get<int64_t>() > INT32_MAX)
        Fail("seed", "a 32-bit whole number is expected");
    f.Seed = static_cast<int32_t>(seed.get<int64_t>());
    f.Dt = Step(Need(root, "dt", at), "dt");
    f.FixedStep = Step(Need(root, "fixedStep", at), "fixedStep");
    if (root.contains("exInfoEnabled")) {
        if (!root["exInfoEnabled"].is_boolean()) Fail("exInfoEnabled", "true or false is expected");
        f.ExInfoEnabled = root["exInfoEnabled"].get<bool>();
    }
    // Just the length is bounded here. Verify compares it as text, so a malformed digest simply
    // fails to equal the content's.
    f.ContentDigest = Text(Need(root, "contentDigest", at), "contentDigest", 16);
    const Json& scenario = Need(root, "scenario", at);
    if (!scenario.is_object()) Fail("scenario", "a scenario object is expected");
    if (scenario.contains("inputs") && scenario["inputs"].is_array() && scenario["inputs"].size() > GameFile::MaxSteps)
        Fail("scenario.inputs", "more than 20000 steps");
    // The kept text is the compact dump of the parsed scenario, not the file's own bytes.
    f.Scenario = scenario.dump();
    auto trees = std::make_shared<GameFileTrees>();
    trees->ScenarioText = f.Scenario;
    trees->Scenario = nlohmann::json(scenario);
    if (root.contains("record") && !root["record"].is_null()) {
        CheckRecord(root["record"], "record");
        f.Record = root["record"].dump();
        trees->RecordText = f.Record;
        // Moving leaves null in `root`, so this has to follow the check and the dump that still
        // read the record.
        trees->Record = std::move(root["record"]);
    }
    f.Summary = ReadSummary(Need(root, "summary", at), "summary");
    f.Trees = std::move(trees);
    return f;
}

// Puts the path in front of the reader's own position, as in "a.json: seed: a 32-bit whole number
// is expected".
GameFile ReadGameFilePath(const std::string& path) {
    const Tessil::Helpers::CappedRead read = Tessil::Helpers::ReadCappedFile(path, GameFile::MaxFileBytes);
    if (read.Outcome == Tessil::Helpers::CappedReadOutcome::TooLarge) throw GameFileError(path + ": larger than 4 MiB");
    if (read.Outcome != Tessil::Helpers::CappedReadOutcome::Read)
        throw GameFileError(path + ": cannot be read (" + read.Reason + ")");
    try {
        return ReadGameFile(read.Bytes);
    } catch (const GameFileError& e) {
        throw GameFileError(path + ": " + e.what());
    }
}

// A GameFile filled in by hand has no trees, and one whose Scenario was changed after reading no
// longer equals the kept text; both are read from the text.
Scenario ReadGameFileScenario(const ScenarioReader& reader, const GameFile& file, const std::string& fileName) {
    const GameFileTrees* trees = file.Trees.get();
    // A text past the reader's bound is refused as the text.
    if (trees && trees->ScenarioText == file.Scenario && file.Scenario.size() <= ScenarioReader::MaxFileBytes)
        return reader.ReadDocument(trees->Scenario, fileName);
    return reader.ReadText(file.Scenario, fileName);
}

std::string WriteGameFile(const GameFile& f) {
    Json root;
    root["format"] = GameFile::Format;
    root["level"] = f.Level;
    root["seed"] = f.Seed;
    // The float's shortest text, so the file reads 0.02 and not its double.
    root["dt"] = ShortestDouble(f.Dt);
    root["fixedStep"] = ShortestDouble(f.FixedStep);
    root["exInfoEnabled"] = f.ExInfoEnabled;
    root["contentDigest"] = f.ContentDigest;
    // An empty scenario is written as {}, because the reader requires the member to be there. Text
    // that is not JSON makes the parse throw.
    root["scenario"] = Json::parse(f.Scenario.empty() ? std::string("{}") : f.Scenario);
    // An empty record leaves the member out, and reading the file back gives an empty Record
    // again.
    if (!f.Record.empty()) root["record"] = Json::parse(f.Record);
    root["summary"] = WriteSummary(f.Summary);
    return root.dump(1) + "\n";
}

void ReplayVerifier::ResetGameGlobals(bool exInfoEnabled) {
    GamePlays::ResetForTests();
    GameModes::GameModeServices::SetUnseededRandom(nullptr);
    // Has to match the setting the game was recorded with: steps are compared whole, so check
    // entries on one side alone would show as a difference.
    IBoardPieces::RecorderExInfoEnabled = exInfoEnabled;
    Tessil::Clock::ResetForTests();
}

// The replay's numbers are copied before the switch so that the early returns carry them too.
// Endings that give no comparable result get their verdict first; then outcome, fields and digest
// are compared, and the first difference becomes the detail.
VerifyResult ReplayVerifier::Judge(const SimulatedGame& game, const GameSummary& claimed) {
    VerifyResult r;
    r.Digest = game.Summary.Digest;
    r.GameSeconds = game.GameSeconds;
    r.Frames = game.Frames;
    r.Detail = game.Detail;
    switch (game.How) {
        case SimulatedGame::End::BadInput: r.Result = Verdict::BadInput; return r;
        case SimulatedGame::End::TimeBound: r.Result = Verdict::TimeLimit; return r;
        case SimulatedGame::End::FrameException:
        case SimulatedGame::End::ReplayBroken: r.Result = Verdict::Broken; return r;
        case SimulatedGame::End::RecordUsedUp:
            // A record kept past its game's end claims an end the replay must reach.
            if (claimed.Outcome != "unfinished") {
                r.Result = Verdict::Incomplete;
                r.Detail = "the record was used up before the game ended (claimed " + claimed.Outcome + ")";
                return r;
            }
            break;
        case SimulatedGame::End::Finished: break;
    }
    // Set ahead of the comparisons, so each early return below reports a mismatch; Match is given
    // once they have all passed.
    r.Result = Verdict::Mismatch;
    if (game.Summary.Outcome != claimed.Outcome) {
        r.Detail = "outcome: replayed " + game.Summary.Outcome + ", claimed " + claimed.Outcome;
        return r;
    }
    // Fields come before the digest because they can name the value that differs, where a digest
    // shows just that something does. Fields the claim leaves out are not looked at here.
    for (const auto& [name, value] : claimed.Fields) {
        const std::string* mine = FindField(game.Summary, name);
        if (!mine) {
            r.Detail = name + ": no such field";
            return r;
        }
        if (*mine != value) {
            r.Detail = name + ": replayed " + *mine + ", claimed " + value;
            return r;
        }
    }
    if (game.Summary.Digest != claimed.Digest) {
        r.Detail = "digest: replayed " + DigestText(game.Summary.Digest) + ", claimed " + DigestText(claimed.Digest);
        return r;
    }
    r.Result = Verdict::Match;
    // Detail was copied from the simulator's report above and would otherwise stay on a match.
    r.Detail.clear();
    return r;
}

VerifyResult ReplayVerifier::Verify(const std::string& contentDigest, const GameFile& file,
                                    const GameSimulator& simulate, const GameSummary* claimed,
                                    const VerifyBounds& bounds) {
    // Shared by the whole process and not recursive, so `simulate` must not call Verify itself.
    static std::mutex oneAtATime;
    std::lock_guard<std::mutex> lock(oneAtATime);
    if (file.ContentDigest != contentDigest) {
        // A new VerifyResult starts as BadInput, so just the detail has to be filled in.
        VerifyResult bad;
        bad.Detail = "contentDigest: the game was played on content " + file.ContentDigest + ", this is " +
                     contentDigest;
        return bad;
    }
    ResetGameGlobals(file.ExInfoEnabled);
    // Puts the globals back on whichever way the function is left. It is declared after the lock
    // and so is destroyed before it, which keeps the reset inside the locked section.
    struct Restore {
        ~Restore() { ResetGameGlobals(false); }
    } restore;
    SimulatedGame game;
    try {
        game = simulate(file, bounds);
    } catch (const std::exception& e) {
        // Judge turns this ending into Broken, with the exception's message as the detail.
        game.How = SimulatedGame::End::FrameException;
        game.Detail = e.what();
    }
    VerifyResult r = Judge(game, claimed ? *claimed : file.Summary);
    // The other verdicts keep their own detail, since a replay that stopped early has no full
    // record to compare.
    if (r.Result == Verdict::Match || r.Result == Verdict::Mismatch) {
        // A game whose board records its steps is checked against the file's
        // record: without one, or with an empty one, nothing was checked.
        const GameFileTrees* trees = file.Trees.get();
        // The kept tree stands in for parsing just while its text still equals file.Record.
        const Json* fileTree = trees && !trees->RecordText.empty() && trees->RecordText == file.Record
                                   ? &trees->Record
                                   : nullptr;
        // A replay that matches writes the very text it read: read it once.
        const bool sameText = file.Record == game.Record;
        const ParsedRecord replayedRecord(game.Record, sameText ? fileTree : nullptr);
        std::optional<ParsedRecord> ownRecord;
        // With equal texts `replayedRecord` serves as the file's record as well, and no second one
        // is made. It is built in place because ParsedRecord cannot be copied.
        if (!sameText) ownRecord.emplace(file.Record, fileTree);
        const ParsedRecord& fileRecord = ownRecord ? *ownRecord : replayedRecord;
        const std::size_t replayed = replayedRecord.StepCount();
        // StepCount gives 0 for a missing, stepless or unreadable record alike, so all of these
        // are refused once the replay has recorded at least one step.
        if (replayed > 0 && fileRecord.StepCount() == 0) {
            r.Result = Verdict::BadInput;
            r.Detail = std::string(file.Record.empty() ? "record: missing" : "record: empty") + ", the game records " +
                       std::to_string(replayed) + " steps";
            return r;
        }
        // The board's record names the step where the games parted.
        std::string step;
        if (!fileRecord.Empty && !replayedRecord.Empty) {
            // A fault of the reader is reported as reading the texts again reports it.
            if (fileRecord.Unreadable || replayedRecord.Unreadable) step = FirstRecordDifference(file.Record, game.Record);
            else step = FirstDifference(*fileRecord.Value, *replayedRecord.Value);
        }
        // A differing step overrides Judge: a match becomes a mismatch, and a mismatch gets the
        // step in place of the field or digest.
        if (!step.empty()) {
            r.Result = Verdict::Mismatch;
            r.Detail = std::move(step);
        }
    }
    return r;
}

std::string ReplayVerifier::FirstRecordDifference(const std::string& recorded, const std::string& replayed) {
    if (recorded.empty() || replayed.empty()) return {};
    Json a, b;
    try {
        a = Json::parse(recorded);
        b = Json::parse(replayed);
    } catch (const Json::parse_error&) {
        return "record: not JSON";
    }
    return FirstDifference(a, b);
}

namespace {
// Compares the steps both records have, then their counts. With 5 steps recorded and 3 replayed, a
// difference within the first 3 is named; if those agree, the result is "record: 5 steps recorded,
// 3 replayed".
std::string FirstDifference(const Json& a, const Json& b) {
    // Stands in for an absent list, so a record without "Steps" counts as having none. It is
    // static because the references below bind to it.
    static const Json none = Json::array();
    const Json& sa = a.is_object() && a.contains("Steps") ? a["Steps"] : none;
    const Json& sb = b.is_object() && b.contains("Steps") ? b["Steps"] : none;
    if (!sa.is_array() || !sb.is_array()) return "record: Steps is not a list";
    // One record read once for both sides agrees with itself.
    if (&sa == &sb) return {};
    const size_t n = std::min(sa.size(), sb.size());
    for (size_t i = 0; i < n; ++i)
        if (sa[i] != sb[i]) {
            // Steps are named from 1, so index 0 reads "record step 1".
            std::string what = "record step " + std::to_string(i + 1);
            const Json& ea = sa[i].is_object() && sa[i].contains("ExInfos") ? sa[i]["ExInfos"] : none;
            const Json& eb = sb[i].is_object() && sb[i].contains("ExInfos") ? sb[i]["ExInfos"] : none;
            // When the first check entries differ, just these two are shown. A difference in the
            // action, the cell or a later entry shows both steps whole.
            if (ea.is_array() && eb.is_array() && !ea.empty() && !eb.empty() && ea[0] != eb[0])
                what += ": seed check " + ea[0].dump() + ", replayed " + eb[0].dump();
            else
                what += ": recorded " + sa[i].dump() + ", replayed " + sb[i].dump();
            // A dumped step can be long, so the text is capped before it goes into a verdict's
            // detail.
            return CappedReplayText(what, 1024);
        }
    if (sa.size() != sb.size())
        return "record: " + std::to_string(sa.size()) + " steps recorded, " + std::to_string(sb.size()) + " replayed";
    return {};
}
}  // namespace

VerifyResult ReplayVerifier::VerifyText(const std::string& contentDigest, const std::string& text,
                                        const GameSimulator& simulate, const VerifyBounds& bounds) {
    GameFile file;
    try {
        file = ReadGameFile(text);
    } catch (const GameFileError& e) {
        VerifyResult r;
        // Result keeps its BadInput default, so a refused file gives a verdict and the simulator
        // is not run.
        r.Detail = e.what();
        return r;
    }
    return Verify(contentDigest, file, simulate, nullptr, bounds);
}

}  // namespace Varnik::Game
