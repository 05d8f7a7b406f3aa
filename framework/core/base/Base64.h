#pragma once
// Standard base64 (RFC 4648 alphabet, '=' padding).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessil::Base64 {

std::string Encode(const uint8_t* data, std::size_t size);
inline std::string Encode(const std::vector<uint8_t>& bytes) { return Encode(bytes.data(), bytes.size()); }

// Decodes padded base64; white space (blank, tab, CR, LF) between the
// characters is skipped, as the runtime's decoder does. Anything else that is
// not base64 gives nullopt.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace Tessil::Base64
