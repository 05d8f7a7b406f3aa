#pragma once
// A scenario for the headless runner: the game mode, the inputs with their
// timing, and what the outside world answers. Files are bounded (size, JSON
// depth, counts) and every refusal names the file and the position (the JSON
// path of the offending value, or the byte offset of a syntax error).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/board/Int2.h"
#include "game/board/ScriptCommands.h"
#include "game/headless/HeadlessEffects.h"

namespace Varnik::Game {

class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScenarioInput {
    enum class Timing : uint8_t { At, WhenIdle, Frame };
    std::string Kind;
    Timing When = Timing::WhenIdle;
    double At = 0;      // seconds of game time
    int64_t Frame = 0;  // a replay's frame
    std::map<std::string, int32_t> Values;  // the kind's fields, cells 0-7
    // A script's call ("script": "function" and "arguments"), checked
    // against the script command table as it is read.
    std::shared_ptr<const ScriptCall> Script;
    std::string Position;  // where it stood in its file
};

// The fields an input kind takes; each board entry point registers its own.
struct InputKind {
    InputKind(std::set<std::string> cells = {}, std::set<std::string> counts = {})
        : CellFields(std::move(cells)), CountFields(std::move(counts)) {}
    std::set<std::string> CellFields;   // 0 to 7
    std::set<std::string> CountFields;  // 0 to MaxCount
    // Fields of their own range; a required one must be given, another is 0 when absent.
    struct Range {
        int32_t Low = 0, High = 0;
        bool Required = false;
    };
    std::map<std::string, Range> RangedFields;
    // The kind carries a script call: "function" names a command of the
    // script command table, "arguments" lists its arguments as JSON values
    // (a cell as [u, v], a list of cells as [[u, v], ...]).
    bool ScriptCall = false;
};

struct Scenario {
    std::string Mode;
    std::map<std::string, int32_t> ModeOptions;
    std::vector<ScenarioInput> Inputs;
    EnvironmentAnswers Environment;
    std::map<WindowLayers, int32_t> Windows;
    // The embedded replay item ("replay") as JSON text, read later through the
    // model's own reader; empty for none.
    std::string ReplayItem;
    // The pets of each side ("pets": {"my": [...], "defender": [...]}), by
    // definition key and level; none of a side leaves that side without pets.
    struct Pet {
        std::string Key;
        int32_t Level = 1;
    };
    std::vector<Pet> MyPets, DefenderPets;
    // The player a main-line level ("mode": "level") was played by, as the
    // game read them from the player's data ("player"): the name, character
    // level, attack profession and step limit, the character's ability record
    // and the attack deck's pets, these two in the model's JSON form (read by
    // the model's own reader when the mode is made).
    struct LevelPlayer {
        std::string Name;
        int32_t CharacterLevel = 1;
        int32_t Profession = 0;
        int32_t StepLimit = 0;
        std::string Ability;
        std::vector<std::string> Pets;
    };
    LevelPlayer Player;
};

class ScenarioReader {
public:
    static constexpr size_t MaxFileBytes = 4u << 20;
    static constexpr int32_t MaxDepth = 32;
    static constexpr size_t MaxInputs = 100000;
    static constexpr int32_t MaxCount = 1000000;

    void RegisterInputKind(const std::string& name, InputKind kind) { _kinds[name] = std::move(kind); }
    void RegisterModeOption(const std::string& name) { _modeOptions.insert(name); }

    // Throws ScenarioError "<file>: <position>: <what>".
    Scenario ReadFile(const std::string& path) const;
    Scenario ReadText(const std::string& text, const std::string& fileName) const;
    // The same over a document already parsed (and so within the text's
    // bounds): what ReadText reads once the text is parsed.
    Scenario ReadDocument(const nlohmann::json& root, const std::string& fileName) const;

private:
    std::map<std::string, InputKind> _kinds;
    std::set<std::string> _modeOptions;
};

}  // namespace Varnik::Game
