#pragma once
// What every fuzz target shares: the client's registrations, made once per
// process, and the rule that the framework's own exceptions are the ordinary
// outcome of input a decoder refuses. Anything else that escapes (a standard
// library exception, a crash, a sanitizer report) is a finding.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/core/base/Exceptions.h"
#include "framework/core/types/Value.h"

namespace Varnik::Fuzz {

// Registers the type families and the configuration readers as the client's
// boot does; the first call does the work.
void RegisterAsClient();

// Runs `step`; true when it raised one of the framework's exceptions.
template <class F>
bool Refused(F&& step) {
    try {
        step();
        return false;
    } catch (const Tessil::Exception&) {
        return true;
    }
}

// Encodes a decoded value through the binary, BSON and JSON packet
// formatters, decodes each encoding again and clones the value: whatever a
// decoder hands out must survive the rest of the client's handling.
void ReEncode(const Tessil::Value& value);

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Varnik::Fuzz
