#pragma once
// Recorded games and their verification. A game file holds what a replay
// needs (level, seed, frame step, the scenario with its inputs timed by frame,
// the board's own record when it kept one), a digest of the content it was
// played on, and the result summary: the fields of the canonical dump with
// their digest. Verifying plays the file again headless and compares.
//
// Files and claimed results come from outside: reading them is bounded
// (size, nesting, steps, check entries per step) and every refusal is a
// BadInput verdict, never an exception out of Verify.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Varnik::Game {

struct GameFileTrees;
class ScenarioReader;
struct Scenario;

enum class Verdict : uint8_t { Match, Mismatch, Broken, Incomplete, TimeLimit, BadInput };

const char* VerdictName(Verdict verdict) noexcept;

// One named value of a result, in dump order ("Score", "StepRest", "main", ...).
using ResultField = std::pair<std::string, std::string>;

// What a game ended with: "win", "lose" or "unfinished" (the record ran out
// first), the dump's fields and the digest of the whole dump.
struct GameSummary {
    std::string Outcome;
    uint64_t Digest = 0;
    std::vector<ResultField> Fields;
};

// The fields of a canonical dump ("name=value" lines) in their order.
std::vector<ResultField> DumpFields(const std::string& dump);
std::string DigestText(uint64_t digest);

struct GameFile {
    static constexpr int32_t Format = 1;
    static constexpr size_t MaxFileBytes = 4u << 20;
    static constexpr int32_t MaxDepth = 32;
    static constexpr size_t MaxSteps = 20000;
    static constexpr size_t MaxExInfos = 64;
    static constexpr size_t MaxFields = 256;

    std::string Level;
    int32_t Seed = 0;
    float Dt = 0.02f;
    float FixedStep = 0.02f;
    // Whether the board's record carries a seed check on every step.
    bool ExInfoEnabled = false;
    std::string ContentDigest;
    // The scenario (mode, options, environment, windows, inputs by frame) as
    // JSON text for the scenario reader.
    std::string Scenario;
    // The board's record (the model's ReplayInfo JSON form); empty for a game
    // that keeps none.
    std::string Record;
    GameSummary Summary;
    // The scenario and record as ReadGameFile parsed them, so that a replay
    // of the file does not parse its own texts again; each stands only while
    // the text above is still the one it was read as.
    std::shared_ptr<const GameFileTrees> Trees;
};

class GameFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws GameFileError naming the position of the fault.
GameFile ReadGameFile(const std::string& text);
GameFile ReadGameFilePath(const std::string& path);
std::string WriteGameFile(const GameFile& file);
// The file's scenario read by `reader`, as reader.ReadText(file.Scenario,
// fileName) reads it (the same refusals), from the tree already parsed when
// there is one.
Scenario ReadGameFileScenario(const ScenarioReader& reader, const GameFile& file, const std::string& fileName);

// Bounds of one verification.
struct VerifyBounds {
    double MaxGameSeconds = 7200;
};

// What the simulator reports of one replayed game.
struct SimulatedGame {
    enum class End : uint8_t { Finished, RecordUsedUp, TimeBound, FrameException, ReplayBroken, BadInput };
    End How = End::Finished;
    // The frame and message of an exception, the replayer's report, the bound reached.
    std::string Detail;
    GameSummary Summary;
    std::string Dump;
    // The replayed board's own record (model JSON); empty without one.
    std::string Record;
    double GameSeconds = 0;
    int64_t Frames = 0;
};

// Plays a game file headless; the runner supplies it (the engine's frame
// step lives above this library).
using GameSimulator = std::function<SimulatedGame(const GameFile& file, const VerifyBounds& bounds)>;

struct VerifyResult {
    Verdict Result = Verdict::BadInput;
    // The first differing field, the report, the bound, or the reader's refusal.
    std::string Detail;
    uint64_t Digest = 0;
    double GameSeconds = 0;
    int64_t Frames = 0;
};

class ReplayVerifier {
public:
    // Replays `file` on the content whose digest is `contentDigest` and
    // compares with `claimed` (the file's own summary when null). Resets the
    // game's per-game globals first and runs one verification at a time per
    // process, since the game keeps process-wide state.
    static VerifyResult Verify(const std::string& contentDigest, const GameFile& file, const GameSimulator& simulate,
                               const GameSummary* claimed = nullptr, const VerifyBounds& bounds = {});
    // The same over a file's text; a file that cannot be read is BadInput.
    static VerifyResult VerifyText(const std::string& contentDigest, const std::string& text,
                                   const GameSimulator& simulate, const VerifyBounds& bounds = {});

    // The verdict of a replayed game against a claimed summary.
    static VerifyResult Judge(const SimulatedGame& game, const GameSummary& claimed);
    // The first step where two board records differ (action, cell or a
    // check entry such as a step's seed), as "record step N: ..."; empty
    // when they agree. Either record empty: nothing to compare.
    static std::string FirstRecordDifference(const std::string& recorded, const std::string& replayed);

    // Puts every per-game global back to its start: the current game mode,
    // the recorder's check switch, the unseeded source and the installed clock.
    static void ResetGameGlobals(bool exInfoEnabled);
};

}  // namespace Varnik::Game
