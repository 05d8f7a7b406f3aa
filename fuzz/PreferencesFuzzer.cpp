// The preferences file's text over arbitrary bytes. Text the reader accepts
// is one flat object of integers, numbers and texts: written out again it
// must read back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/services/Preferences.h"

using Platform::Services::PreferenceValues;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    PreferenceValues values;
    std::string reason;
    if (!PreferenceValues::TryParse(Varnik::Fuzz::AsText(data, size), values, reason)) {
        if (reason.empty()) std::abort();
        return 0;
    }
    std::string json;
    // Keys and texts that are not UTF-8 cannot be written; that is the writer's refusal.
    if (Varnik::Fuzz::Refused([&] { json = values.ToJson(); })) return 0;
    PreferenceValues back;
    if (!PreferenceValues::TryParse(json, back, reason) || back.ToJson() != json || back.Count() != values.Count())
        std::abort();
    return 0;
}
