#pragma once
// Invariant number text: never looks at a locale. Floating-point values are
// written in their shortest round-trip form, in the runtime's general layout
// ("0.1", "1E+20", "1.5E-05", "-0", "NaN", "Infinity", "-Infinity").
#include <cstdint>
#include <string>
#include <string_view>

namespace Tessil {

std::string ToInvariantString(int32_t value);
std::string ToInvariantString(int64_t value);
std::string ToInvariantString(uint32_t value);
std::string ToInvariantString(uint64_t value);
std::string ToInvariantString(float value);
std::string ToInvariantString(double value);
// "True" / "False".
std::string ToInvariantString(bool value);

// Shortest round-trip digits of a finite value: digits without leading or
// trailing zeros and the decimal exponent of the first digit (value =
// 0.d1d2... x 10^(exponent+1)). Zero gives "0" and exponent 0.
void ShortestDigits(double value, std::string& digits, int& exponent);
void ShortestDigits(float value, std::string& digits, int& exponent);

// Parsing with std::from_chars: an optional sign, decimal digits (and for the
// floating-point kinds a fraction and an exponent, or "NaN", "Infinity" in any
// letter case). allowWhite lets blanks, tabs and line breaks surround the number.
// Integers out of range fail; floating-point overflow gives an infinity and
// underflow zero. On failure the result is left unchanged.
bool TryParseInt32(std::string_view text, int32_t& result, bool allowWhite = false) noexcept;
bool TryParseInt64(std::string_view text, int64_t& result, bool allowWhite = false) noexcept;
bool TryParseUInt32(std::string_view text, uint32_t& result, bool allowWhite = false) noexcept;
bool TryParseUInt64(std::string_view text, uint64_t& result, bool allowWhite = false) noexcept;
bool TryParseSingle(std::string_view text, float& result, bool allowWhite = false) noexcept;
bool TryParseDouble(std::string_view text, double& result, bool allowWhite = false) noexcept;
// "True" / "False" in any letter case.
bool TryParseBoolean(std::string_view text, bool& result, bool allowWhite = false) noexcept;

}  // namespace Tessil
