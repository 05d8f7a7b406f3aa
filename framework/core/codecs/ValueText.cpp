/*
 * Converts booleans and numbers to and from text with fixed symbols, independent of the machine's
 * locale. Parsers trim white space, check the text against their own grammar and only then let
 * std::from_chars compute the value; they report failure by returning false and leave the result
 * untouched. Floating-point text is first rewritten by ScanNumber, which also records what is
 * needed to tell overflow from underflow. Formatting rounds to a fixed number of significant
 * digits and then chooses plain or exponent notation.
 */
#include "framework/core/codecs/ValueText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

namespace Tessil::ValueText {

namespace {

// Accepts ASCII digits only and is defined for every char value, whereas std::isdigit is not for
// negative ones.
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Folds only A to Z, so the outcome does not depend on a locale.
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

// One body for all integer widths: the digits are read as an unsigned 64-bit magnitude, which is
// then checked against the range of T with the sign applied.
template <class T>
bool TryParseIntegerText(std::string_view text, T& result) noexcept {
    static_assert(std::is_integral_v<T>);
    std::string_view s = TrimWhite(text);
    bool negative = false;
    // The sign is taken off here because std::from_chars accepts no sign for an unsigned type.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // Refuses a second sign, inner spaces, points and group separators, so "+-5" and "1,000" fail.
    for (char c : s)
        if (!IsDigit(c)) return false;
    uint64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;  // beyond 64 bits
    if constexpr (std::is_signed_v<T>) {
        const uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<T>::max());
        if (negative) {
            // The negative range reaches one further than the positive. For int8_t maxPositive is
            // 127, so "-128" passes and "-129" does not; 0 - 128 wraps to 2^64 - 128, which reads
            // as -128 in int64_t.
            if (magnitude > maxPositive + 1) return false;
            // Modular conversion is exact here: the value fits in T.
            result = static_cast<T>(static_cast<int64_t>(0 - magnitude));
        } else {
            if (magnitude > maxPositive) return false;
            result = static_cast<T>(magnitude);
        }
    } else {
        // For unsigned kinds "-0" is accepted as 0, but "-1" is refused.
        if (negative && magnitude != 0) return false;
        if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        result = static_cast<T>(magnitude);
    }
    return true;
}

// A number text checked against the floating-point grammar and rewritten in
// the plain form std::from_chars takes ("-12.5e+3": no white space, no groups,
// no leading "+").
struct ScannedNumber {
    std::string clean;
    bool negative = false;
    bool allZero = true;
    // Decimal exponent of the first significant digit (1 for "12", -1 for
    // "0.5"), saturated; tells an overflow from an underflow.
    int64_t magnitude = 0;
};

// Consumes sign, integer digits, fraction, exponent and trailing sign in that order, and fails if
// anything is left over. It fills `out` in parts, so its content counts only when true is
// returned.
bool ScanNumber(std::string_view text, bool allowExponent, bool allowTrailingSign, ScannedNumber& out) {
    std::string_view s = TrimWhite(text);
    std::size_t i = 0;
    bool leadingSign = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        out.negative = s[i] == '-';
        leadingSign = true;
        ++i;
    }
    std::string intDigits, fracDigits;
    while (i < s.size()) {
        if (IsDigit(s[i])) {
            // Only digits are stored, so "1,234" becomes "1234"; group sizes are not checked and
            // "1,2,3" reads as 123.
            intDigits.push_back(s[i]);
        } else if (s[i] == ',' && !intDigits.empty()) {
            // Group separators may follow the first digit, anywhere before the point.
        } else {
            break;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) fracDigits.push_back(s[i++]);
    }
    // One side of the point is enough: "5." and ".5" pass, while "." alone does not.
    if (intDigits.empty() && fracDigits.empty()) return false;
    std::string expText;
    int64_t exponent = 0;
    if (allowExponent && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        // Looks ahead with j and moves i only once a digit is found, so "1e+" still has its "e"
        // unread and is refused at the end.
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        if (j < s.size() && IsDigit(s[j])) {
            expText = expNegative ? "-" : "";
            while (j < s.size() && IsDigit(s[j])) {
                expText.push_back(s[j]);
                // Stops growing at about ten digits so that a long exponent cannot overflow
                // int64_t. expText still keeps every digit for the real conversion.
                if (exponent < 1000000000) exponent = exponent * 10 + (s[j] - '0');
                ++j;
            }
            if (expNegative) exponent = -exponent;
            i = j;
        }
        // An "e" without digits is not consumed and fails as a trailing character.
    }
    // Allowed only without a leading sign: "12-" is -12, but "-12-" leaves the last character
    // unread and fails.
    if (allowTrailingSign && !leadingSign && i < s.size() && (s[i] == '+' || s[i] == '-')) {
        out.negative = s[i] == '-';
        ++i;
    }
    if (i != s.size()) return false;

    std::size_t firstInt = intDigits.find_first_not_of('0');
    if (firstInt != std::string::npos) {
        out.allZero = false;
        // Counts the integer digits from the first nonzero one: "0012" gives 4 - 2 = 2, and "12e3"
        // gives 2 + 3 = 5.
        out.magnitude = static_cast<int64_t>(intDigits.size() - firstInt) + exponent;
    } else {
        std::size_t firstFrac = fracDigits.find_first_not_of('0');
        if (firstFrac != std::string::npos) {
            out.allZero = false;
            // Zeros after the point count downwards: "0.5" gives 0 and "0.05" gives -1.
            out.magnitude = -static_cast<int64_t>(firstFrac) + exponent;
        }
    }
    // The 4 extra characters cover the sign, a supplied leading "0", the point and the "e".
    out.clean.reserve(intDigits.size() + fracDigits.size() + expText.size() + 4);
    if (out.negative) out.clean.push_back('-');
    out.clean += intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty()) {
        out.clean.push_back('.');
        out.clean += fracDigits;
    }
    if (!expText.empty()) {
        out.clean.push_back('e');
        out.clean += expText;
    }
    return true;
}

// Scanning builds strings and may throw, so the body sits in a try block to honour noexcept.
template <class F>
bool TryParseFloating(std::string_view text, bool allowExponent, bool allowTrailingSign, bool allowSymbols,
                      F& result) noexcept {
    try {
        // The symbols are matched exactly, case included, so "nan" falls through to the scanner
        // and fails there.
        if (allowSymbols) {
            std::string_view t = TrimWhite(text);
            if (t == "NaN") {
                result = std::numeric_limits<F>::quiet_NaN();
                return true;
            }
            if (t == "Infinity") {
                result = std::numeric_limits<F>::infinity();
                return true;
            }
            if (t == "-Infinity") {
                result = -std::numeric_limits<F>::infinity();
                return true;
            }
        }
        ScannedNumber n;
        if (!ScanNumber(text, allowExponent, allowTrailingSign, n)) return false;
        F value{};
        const char* first = n.clean.data();
        const char* last = first + n.clean.size();
        auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
        // from_chars reports the same error for both ends of the range, so the recorded magnitude
        // decides. For a double, "1e400" has 1 + 400 = 401 and is refused, while "-1e-400" has 1 -
        // 400 = -399 and reads as negative zero.
        if (ec == std::errc::result_out_of_range) {
            if (n.allZero || n.magnitude > 0) return false;  // too large for the kind
            result = n.negative ? -F(0) : F(0);              // too small: reads as zero
            return true;
        }
        if (ec != std::errc() || ptr != last) return false;
        if (std::isinf(value)) return false;
        result = value;
        return true;
    } catch (...) {
        return false;  // allocation failure while scanning
    }
}

// Decimal digits and exponent of |value| rounded to `digits` significant digits.
template <class F>
void RoundedDigits(F value, int digits, std::string& mantissa, int& exponent) {
    // The callers ask for at most 15 digits; with sign, point and exponent that stays far below 64
    // characters, so to_chars has room.
    char buf[64];
    // Scientific form puts one digit before the point, hence digits - 1 after it. 1234.5 with 7
    // digits gives "1.234500e+03", which ends as mantissa "12345" and exponent 3.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    std::size_t e = s.find('e');
    mantissa.clear();
    for (char c : s.substr(0, e))
        if (IsDigit(c)) mantissa.push_back(c);
    exponent = 0;
    // from_chars takes a "-" but no "+", so a plus is skipped.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
}

template <class F>
std::string FormatGeneral(F value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::string out;
    // signbit also sees the sign of negative zero, which is written as "-0".
    if (std::signbit(value)) out.push_back('-');
    if (value == 0) return out + "0";
    std::string m;
    int exp = 0;
    // The exponent is that of the rounded value: 999999999999999.9 at 15 digits becomes 1 with
    // exponent 15 and is written "1E+15".
    RoundedDigits(value, digits, m, exp);
    // Plain notation covers exponents from -4 to digits - 1: 0.00012 is written out, 0.00001
    // becomes "1E-05".
    if (exp > -5 && exp < digits) {
        if (exp >= 0) {
            std::size_t intLen = static_cast<std::size_t>(exp) + 1;
            // Zeros fill the places the trimmed mantissa no longer has: 1200 has "12" and intLen
            // 4, so two are added. 12.5 has "125" and intLen 2, so it is split after "12".
            if (m.size() <= intLen) {
                out += m;
                out.append(intLen - m.size(), '0');
            } else {
                out += m.substr(0, intLen);
                out.push_back('.');
                out += m.substr(intLen);
            }
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-exp - 1), '0');
            out += m;
        }
        return out;
    }
    out.push_back(m[0]);
    if (m.size() > 1) {
        out.push_back('.');
        out += m.substr(1);
    }
    out.push_back('E');
    out.push_back(exp < 0 ? '-' : '+');
    int a = exp < 0 ? -exp : exp;
    // Pads the exponent to at least two digits; three-digit ones stay as they are.
    if (a < 10) out.push_back('0');
    out += std::to_string(a);
    return out;
}

}  // namespace

// Returns a view into the caller's text, valid only as long as that text; all-white input gives an
// empty view.
std::string_view TrimWhite(std::string_view text) noexcept {
    std::size_t b = 0, e = text.size();
    while (b < e && IsWhite(text[b])) ++b;
    while (e > b && IsWhite(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// Only the two words count, in any case; "1" and "yes" are refused.
bool TryParseBoolean(std::string_view text, bool& result) noexcept {
    std::string_view t = TrimWhite(text);
    if (EqualsIgnoreCase(t, "true")) {
        result = true;
        return true;
    }
    if (EqualsIgnoreCase(t, "false")) {
        result = false;
        return true;
    }
    return false;
}

bool TryParseByte(std::string_view t, uint8_t& r) noexcept { return TryParseIntegerText(t, r); }
bool TryParseSByte(std::string_view t, int8_t& r) noexcept { return TryParseIntegerText(t, r); }
bool TryParseInt16(std::string_view t, int16_t& r) noexcept { return TryParseIntegerText(t, r); }
bool TryParseInt32(std::string_view t, int32_t& r) noexcept { return TryParseIntegerText(t, r); }
bool TryParseInt64(std::string_view t, int64_t& r) noexcept { return TryParseIntegerText(t, r); }
bool TryParseUInt16(std::string_view t, uint16_t& r) noexcept { return TryParseIntegerText(t, r); }
bool TryParseUInt32(std::string_view t, uint32_t& r) noexcept { return TryParseIntegerText(t, r); }
bool TryParseUInt64(std::string_view t, uint64_t& r) noexcept { return TryParseIntegerText(t, r); }

// The flags allow, in order, an exponent, a trailing sign and the NaN and Infinity symbols.
bool TryParseSingle(std::string_view t, float& r) noexcept { return TryParseFloating(t, true, false, true, r); }
bool TryParseDouble(std::string_view t, double& r) noexcept { return TryParseFloating(t, true, false, true, r); }
bool TryParseDecimal(std::string_view t, double& r) noexcept { return TryParseFloating(t, false, true, false, r); }

std::string FormatBoolean(bool value) { return value ? "True" : "False"; }

std::string FormatInteger(int64_t value) {
    // The longest 64-bit texts, "-9223372036854775808" and the largest unsigned value, have 20
    // characters, so 24 are enough here and in FormatUnsigned.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string FormatUnsigned(uint64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string FormatSingle(float value) { return FormatGeneral(value, 7); }
// Rounding to 15 digits hides binary noise, so 0.1 + 0.2 is written "0.3"; parsing that text does
// not always give back the identical double.
std::string FormatDouble(double value) { return FormatGeneral(value, 15); }

}  // namespace Tessil::ValueText
