#include "framework/core/base/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Tessil {

namespace {

template <class T>
std::string IntegerText(T value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

template <class T>
void ShortestDigitsOf(T value, std::string& digits, int& exponent) {
    digits.clear();
    exponent = 0;
    if (value == 0 || !std::isfinite(value)) {
        digits = "0";
        return;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exponent);
}

// The runtime's general layout: plain notation while the exponent lies in
// [-4, precision), scientific "d.dddE+xx" otherwise.
template <class T>
std::string FloatText(T value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::string digits;
    int exponent = 0;
    ShortestDigitsOf(value, digits, exponent);
    std::string out;
    if (std::signbit(value)) out += '-';
    if (value == 0) {
        out += '0';
        return out;
    }
    if (exponent >= precision || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int mag = exponent < 0 ? -exponent : exponent;
        if (mag < 10) out += '0';
        out += std::to_string(mag);
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, intDigits);
        out += '.';
        out.append(digits, intDigits);
    }
    return out;
}

constexpr bool IsWhite(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Prepare(std::string_view t, bool allowWhite) noexcept {
    if (allowWhite) {
        while (!t.empty() && IsWhite(t.front())) t.remove_prefix(1);
        while (!t.empty() && IsWhite(t.back())) t.remove_suffix(1);
    }
    return t;
}

template <class T>
bool ParseInteger(std::string_view text, T& result, bool allowWhite) noexcept {
    std::string_view t = Prepare(text, allowWhite);
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') return false;
    }
    if (t.empty()) return false;
    if constexpr (std::is_unsigned_v<T>) {
        // "-0" is zero; any other negative number is out of range.
        if (t.front() == '-') {
            t.remove_prefix(1);
            if (t.empty()) return false;
            for (char c : t)
                if (c != '0') return false;
            result = 0;
            return true;
        }
    }
    T v{};
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, 10);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    result = v;
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class T>
bool ParseFloating(std::string_view text, T& result, bool allowWhite) noexcept {
    std::string_view t = Prepare(text, allowWhite);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return false;
    const char c0 = t.front();
    if (!((c0 >= '0' && c0 <= '9') || c0 == '.')) {
        if (EqualsIgnoreCase(t, "NaN")) {
            result = std::numeric_limits<T>::quiet_NaN();
            return true;
        }
        if (EqualsIgnoreCase(t, "Infinity") || EqualsIgnoreCase(t, "Inf") || t == "\xE2\x88\x9E") {
            result = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
            return true;
        }
        return false;
    }
    T v{};
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (r.ptr != t.data() + t.size()) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the magnitude of the decimal exponent.
        long long exp10 = 0;
        std::size_t i = 0;
        bool seenNonZero = false;
        long long intDigits = 0, leadingFracZeros = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            if (t[i] != '0') seenNonZero = true;
            if (seenNonZero) ++intDigits;
            ++i;
        }
        if (i < t.size() && t[i] == '.') {
            ++i;
            while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
                if (!seenNonZero) {
                    if (t[i] == '0') ++leadingFracZeros;
                    else seenNonZero = true;
                }
                ++i;
            }
        }
        if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
            ++i;
            bool en = false;
            if (i < t.size() && (t[i] == '+' || t[i] == '-')) en = t[i++] == '-';
            while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
                if (exp10 < 100000000) exp10 = exp10 * 10 + (t[i] - '0');
                ++i;
            }
            if (en) exp10 = -exp10;
        }
        const long long magnitude = intDigits > 0 ? intDigits + exp10 : exp10 - leadingFracZeros;
        v = magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
    } else if (r.ec != std::errc()) {
        return false;
    }
    result = negative ? -v : v;
    return true;
}

}  // namespace

std::string ToInvariantString(int32_t value) { return IntegerText(value); }
std::string ToInvariantString(int64_t value) { return IntegerText(value); }
std::string ToInvariantString(uint32_t value) { return IntegerText(value); }
std::string ToInvariantString(uint64_t value) { return IntegerText(value); }
std::string ToInvariantString(float value) { return FloatText(value, 7); }
std::string ToInvariantString(double value) { return FloatText(value, 15); }
std::string ToInvariantString(bool value) { return value ? "True" : "False"; }

void ShortestDigits(double value, std::string& digits, int& exponent) { ShortestDigitsOf(value, digits, exponent); }
void ShortestDigits(float value, std::string& digits, int& exponent) { ShortestDigitsOf(value, digits, exponent); }

bool TryParseInt32(std::string_view t, int32_t& r, bool w) noexcept { return ParseInteger(t, r, w); }
bool TryParseInt64(std::string_view t, int64_t& r, bool w) noexcept { return ParseInteger(t, r, w); }
bool TryParseUInt32(std::string_view t, uint32_t& r, bool w) noexcept { return ParseInteger(t, r, w); }
bool TryParseUInt64(std::string_view t, uint64_t& r, bool w) noexcept { return ParseInteger(t, r, w); }
bool TryParseSingle(std::string_view t, float& r, bool w) noexcept { return ParseFloating(t, r, w); }
bool TryParseDouble(std::string_view t, double& r, bool w) noexcept { return ParseFloating(t, r, w); }

bool TryParseBoolean(std::string_view text, bool& result, bool allowWhite) noexcept {
    std::string_view t = Prepare(text, allowWhite);
    if (EqualsIgnoreCase(t, "True")) {
        result = true;
        return true;
    }
    if (EqualsIgnoreCase(t, "False")) {
        result = false;
        return true;
    }
    return false;
}

}  // namespace Tessil
