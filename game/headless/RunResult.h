#pragma once
// How a headless run of one game ends: the runners' exit codes and their one
// JSON result line. The scenario runner and the client's scene mode print the
// same line for the same game, so that either can be checked against the other.
#include <cstdint>
#include <memory>
#include <string>

namespace Varnik::Model {
class ReplayInfo;
}

namespace Varnik::Game {

// 0 played out (or every verified file matched), 1 a verified file did not
// match, 2 bad input, 3 the time bound, 4 an exception in a frame, 5 a replay broke.
enum RunExitCode : int {
    RunExitOk = 0,
    RunExitMismatch = 1,
    RunExitBadInput = 2,
    RunExitTimeBound = 3,
    RunExitFrameException = 4,
    RunExitReplayBroken = 5,
};

struct RunResultLine {
    std::string Reason;  // "win", "lose", "inputs-done", "replay-done", "time-bound", "exception", ...
    std::string Level;
    int32_t Seed = 0;
    int64_t Frames = 0;
    float Time = 0;
    int64_t Draws = 0;
    uint64_t ViewCalls = 0;
    // The game's own members, JSON text without braces (the scenario game's ResultFields).
    std::string GameFields;
};

// The line without its newline.
std::string FormatRunResult(const RunResultLine& line);

// A board's record as the model's JSON; empty for none.
std::string RecordJson(const std::shared_ptr<Model::ReplayInfo>& info);

}  // namespace Varnik::Game
