#pragma once
// The options the scenario runner and the client's headless scene read alike:
// the level, the seed, the inputs or the replay, the record, the frame and
// fixed steps, the time bound and the trace. Each program reads its own
// options around them and decides which are required.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Varnik::Game {

// An option that is unknown, misses its value or has one out of its range;
// the message names the option.
struct RunOptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RunOptionValues {
    std::string Level, Inputs, Replay, Record;
    int32_t Seed = 0;
    bool HasSeed = false;
    float Dt = 0.02f;
    // The host's fixed step as the scenario runner takes it: kept in the
    // record (a recorded game brings its own).
    float FixedStep = 0.02f;
    double MaxTime = 7200;
    uint32_t Trace = 0;
};

// `text` as a finite number from `low` to `high`.
double ParseOptionNumber(const std::string& flag, const std::string& text, double low, double high);
// `text` as a whole 32-bit number.
int32_t ParseOptionWholeNumber(const std::string& flag, const std::string& text);

// A recorded game (what --record writes) is named *.game.json.
bool IsGameFilePath(const std::string& path);

// Takes `flag` and its `value` into `o` when the flag is one of the shared
// options; false for any other flag. Throws RunOptionError for a bad value.
bool ReadRunOption(const std::string& flag, const std::string& value, RunOptionValues& o);

}  // namespace Varnik::Game
