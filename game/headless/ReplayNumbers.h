#pragma once
// The numbers of a board record from outside (a scenario's replay item, a
// game file's record), checked against their fields before the model reads
// them: the model's reader would take 3.5 as 3 and fail a byte of 300
// without saying where. Steps and check entries hold bytes for their action
// and cell, seeds and values are 32-bit whole numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Varnik::Game {

// The first number that does not fit, as (position, what), or nothing.
template <class Json>
std::optional<std::pair<std::string, std::string>> ReplayRecordNumberFault(const Json& record, const std::string& at) {
    auto whole = [](const Json& v, int64_t low, int64_t high) -> std::optional<std::string> {
        if (!v.is_number_integer()) return std::string(v.is_number() ? "a whole number is expected, not " + v.dump()
                                                                      : "a whole number is expected");
        if (v.is_number_unsigned() ? v.template get<uint64_t>() > static_cast<uint64_t>(high)
                                   : (v.template get<int64_t>() < low || v.template get<int64_t>() > high))
            return v.dump() + " is outside " + std::to_string(low) + "-" + std::to_string(high);
        return std::nullopt;
    };
    using Fault = std::optional<std::pair<std::string, std::string>>;
    auto field = [&](const Json& obj, const char* name, int64_t low, int64_t high, const std::string& where) -> Fault {
        if (!obj.is_object() || !obj.contains(name) || obj[name].is_null()) return std::nullopt;
        if (auto what = whole(obj[name], low, high)) return std::make_pair(where + "." + name, *what);
        return std::nullopt;
    };
    if (!record.is_object()) return std::nullopt;
    for (const char* name : {"Seed", "Version"})
        if (auto f = field(record, name, INT32_MIN, INT32_MAX, at)) return f;
    if (!record.contains("Steps") || !record["Steps"].is_array()) return std::nullopt;
    const Json& steps = record["Steps"];
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string where = at + ".Steps[" + std::to_string(i) + "]";
        for (const char* name : {"Action", "U", "V"})
            if (auto f = field(steps[i], name, 0, 255, where)) return f;
        if (!steps[i].is_object() || !steps[i].contains("ExInfos") || !steps[i]["ExInfos"].is_array()) continue;
        const Json& checks = steps[i]["ExInfos"];
        for (std::size_t j = 0; j < checks.size(); ++j) {
            const std::string check = where + ".ExInfos[" + std::to_string(j) + "]";
            for (const char* name : {"U", "V"})
                if (auto f = field(checks[j], name, 0, 255, check)) return f;
            if (auto f = field(checks[j], "Value", INT32_MIN, INT32_MAX, check)) return f;
        }
    }
    return std::nullopt;
}

}  // namespace Varnik::Game
