#pragma once
// Text between the host (UTF-8) and the interpreter, which keeps strings as
// CESU-8: characters past U+FFFF as two encoded surrogates.
#include <string>
#include <string_view>

namespace Platform::Script {

bool IsValidUtf8(std::string_view text) noexcept;

// Whether the UTF-8 text has characters past U+FFFF.
bool NeedsCesu(std::string_view utf8) noexcept;
std::string Utf8ToCesu(std::string_view utf8);
// Pairs of encoded surrogates become one character; anything that is not
// valid (a lone surrogate, a stray byte) becomes U+FFFD.
std::string CesuToUtf8(std::string_view cesu);

}  // namespace Platform::Script
