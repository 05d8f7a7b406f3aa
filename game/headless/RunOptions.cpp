/*
 * Turns one flag and its text into a field of the shared option set, or reports that the flag is
 * not one of its own. The numeric options go through one strict parser that throws before the
 * field is assigned.
 */
#include "game/headless/RunOptions.h"

#include <charconv>
#include <cmath>

#include "framework/core/base/NumberText.h"
#include "game/headless/ViewTrace.h"

namespace Varnik::Game {

double ParseOptionNumber(const std::string& flag, const std::string& text, double low, double high) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use, so "0.02s" parses but leaves r.ptr
    // short of the end and is refused. It also accepts "nan", which both range comparisons would
    // let through, hence the isfinite test.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v) || v < low || v > high)
        throw RunOptionError(flag + ": \"" + text + "\" is not a number from " + Tessil::ToInvariantString(low) +
                             " to " + Tessil::ToInvariantString(high));
    return v;
}

int32_t ParseOptionWholeNumber(const std::string& flag, const std::string& text) {
    // A double holds every 32-bit integer exactly, so within these bounds the final cast loses
    // nothing: "1e3" gives 1000 and "2.5" is refused.
    const double n = ParseOptionNumber(flag, text, INT32_MIN, INT32_MAX);
    if (n != std::floor(n)) throw RunOptionError(flag + ": \"" + text + "\" is not a whole number");
    return static_cast<int32_t>(n);
}

bool IsGameFilePath(const std::string& path) {
    static const std::string suffix = ".game.json";
    // The length is tested first because the subtraction is unsigned and would wrap for a shorter
    // path.
    return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ReadRunOption(const std::string& flag, const std::string& value, RunOptionValues& o) {
    if (flag == "--level") o.Level = value;
    else if (flag == "--inputs") o.Inputs = value;
    else if (flag == "--replay") o.Replay = value;
    else if (flag == "--record") o.Record = value;
    else if (flag == "--seed") {
        o.Seed = ParseOptionWholeNumber(flag, value);
        o.HasSeed = true;
    } else if (flag == "--dt") o.Dt = static_cast<float>(ParseOptionNumber(flag, value, 1e-4, 1.0));
    else if (flag == "--fixed-step") o.FixedStep = static_cast<float>(ParseOptionNumber(flag, value, 1e-4, 1.0));
    else if (flag == "--max-time") o.MaxTime = ParseOptionNumber(flag, value, 0, 1e7);
    else if (flag == "--trace") {
        try {
            o.Trace = ParseTraceKinds(value);
        } catch (const std::invalid_argument& e) {
            throw RunOptionError(std::string("--trace: ") + e.what());
        }
    } else return false;
    return true;
}

}  // namespace Varnik::Game
