/*
 * Turns bytes into padded base64 text and back. Encode packs three bytes into 24 bits and writes
 * them as four 6-bit indexes into kAlphabet, padding a shorter rest with '='. Decode drops white
 * space, checks length and padding, and reverses the packing with Value; bad input gives nullopt,
 * not the bytes decoded so far.
 */
#include "framework/core/base/Base64.h"

namespace Tessil::Base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Must mirror the order of kAlphabet. '=' gives -1 too, so Decode handles padding before calling
// this.
int Value(char c) noexcept {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Encode(const uint8_t* data, std::size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte fills two characters, the second ending in four zero bits: 0x4D gives indexes 19
    // and 16, "TQ==".
    if (size - i == 1) {
        const uint32_t v = uint32_t{data[i]} << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (size - i == 2) {
        const uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        clean += c;
    }
    // Empty text passes this check and decodes to an empty vector.
    if (clean.size() % 4 != 0) return std::nullopt;
    std::size_t pad = 0;
    if (!clean.empty() && clean.back() == '=') ++pad;
    // For "TQ=A" this makes pad 1, and the loop then refuses the '=' because k = 2 is below 4 - 1.
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++pad;
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int v[4];
        for (int k = 0; k < 4; ++k) {
            const char c = clean[i + static_cast<std::size_t>(k)];
            if (c == '=') {
                // Padding only in the last quantum, only at its end.
                if (!last || static_cast<std::size_t>(k) < 4 - pad) return std::nullopt;
                v[k] = 0;
            } else {
                v[k] = Value(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        const uint32_t bits = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                              (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
        out.push_back(static_cast<uint8_t>(bits >> 16));
        // Padding in the last group drops bytes: pad 2 leaves one byte, pad 1 leaves two.
        if (!last || pad < 2) out.push_back(static_cast<uint8_t>(bits >> 8));
        if (!last || pad < 1) out.push_back(static_cast<uint8_t>(bits));
    }
    return out;
}

}  // namespace Tessil::Base64
