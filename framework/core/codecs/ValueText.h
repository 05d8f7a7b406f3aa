#pragma once
// Number and boolean text of node values and configuration XML.
//
// Parsing follows the platform's standard parse rules of each kind (surrounding
// white space, a leading sign, group separators and exponents where that kind
// allows them), but always with the invariant symbols: "0.5" must read as one
// half on every machine, whatever its locale. Everything is built on
// std::from_chars / std::to_chars, which never look at the C locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace Tessil::ValueText {

// ASCII white space as the number parser knows it: space, tab, LF, VT, FF, CR.
constexpr bool IsWhite(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }
std::string_view TrimWhite(std::string_view text) noexcept;

// "true" / "false" in any letter case, with surrounding white space.
bool TryParseBoolean(std::string_view text, bool& result) noexcept;

// [ws][+|-]digits[ws]; fails on anything else and on values out of range.
// An unsigned kind accepts a minus sign only before a zero value ("-0").
bool TryParseByte(std::string_view text, uint8_t& result) noexcept;
bool TryParseSByte(std::string_view text, int8_t& result) noexcept;
bool TryParseInt16(std::string_view text, int16_t& result) noexcept;
bool TryParseInt32(std::string_view text, int32_t& result) noexcept;
bool TryParseInt64(std::string_view text, int64_t& result) noexcept;
bool TryParseUInt16(std::string_view text, uint16_t& result) noexcept;
bool TryParseUInt32(std::string_view text, uint32_t& result) noexcept;
bool TryParseUInt64(std::string_view text, uint64_t& result) noexcept;

// [ws][+|-]digits-with-","-groups[.digits][(e|E)[+|-]digits][ws], or exactly
// "Infinity", "-Infinity", "NaN" (trimmed). A magnitude too large for the kind
// fails; one too small reads as zero of that sign.
bool TryParseSingle(std::string_view text, float& result) noexcept;
bool TryParseDouble(std::string_view text, double& result) noexcept;
// The decimal kind's grammar (no exponent, no symbols, a sign may trail the
// digits instead of leading them); the framework keeps such values as doubles.
bool TryParseDecimal(std::string_view text, double& result) noexcept;

// "True" / "False".
std::string FormatBoolean(bool value);
std::string FormatInteger(int64_t value);
std::string FormatUnsigned(uint64_t value);
// General format of the invariant culture with 7 (Single) or 15 (Double)
// significant digits: fixed notation for decimal exponents -5 < e < digits,
// otherwise "d.dddE+XX"; trailing zeros dropped; "NaN", "Infinity", "-Infinity".
std::string FormatSingle(float value);
std::string FormatDouble(double value);

}  // namespace Tessil::ValueText
