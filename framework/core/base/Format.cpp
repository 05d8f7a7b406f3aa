/*
 * Formats numbers and fills "{index,alignment:format}" placeholders. A number is first turned into
 * a Decimal, a digit string with a scale, and rounding and layout then work on that text, so
 * integers and floating-point values share the same layout code. IntegerFormat and FloatFormat
 * choose between a standard one-letter format and a custom pattern. Run walks a composite string,
 * FormatItem parses one placeholder, and FormatArg::ToString sends the argument to the formatter
 * for its kind. The strict entry points throw FormatException for bad text, while the safe ones
 * leave the bad placeholder in the output.
 */
#include "framework/core/base/Format.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/NumberText.h"

namespace Tessil {

namespace {

[[noreturn]] void BadFormat() { throw FormatException("Input string was not in a correct format."); }

// A decimal number: value = 0.d1d2d3... x 10^scale. Digits carry no leading
// zeros; an empty digit string is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
};

// Digits count from the front of the fraction, so dropping zeros at the back leaves the value and
// scale alone: 1200 is "12" with scale 4. Zero gets scale 0, which the layout code relies on.
void StripTrailingZeros(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

Decimal FromUnsigned(uint64_t mag, bool negative) {
    Decimal n;
    n.negative = negative;
    if (mag == 0) return n;
    n.digits = std::to_string(mag);
    n.scale = static_cast<int>(n.digits.size());
    StripTrailingZeros(n);
    return n;
}

Decimal FromSigned(int64_t v) {
    // Subtracting in unsigned arithmetic gives the right magnitude for INT64_MIN too, where
    // negating the signed value would overflow.
    const uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return FromUnsigned(mag, v < 0);
}

// Reads printf output ("-123.450", "1.2345e+05") into a Decimal.
Decimal FromPrintf(const char* s) {
    Decimal n;
    if (*s == '-') {
        n.negative = true;
        ++s;
    }
    std::string digits;
    int pointPos = -1;
    int exp = 0;
    for (; *s; ++s) {
        if (*s >= '0' && *s <= '9') digits += *s;
        else if (*s == '.') pointPos = static_cast<int>(digits.size());
        else if (*s == 'e' || *s == 'E') {
            exp = std::atoi(s + 1);
            break;
        }
    }
    if (pointPos < 0) pointPos = static_cast<int>(digits.size());
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    n.digits = digits.substr(lead);
    // Each leading zero dropped moves the point one place left. For "-0.050" the digits are "0050"
    // with the point after one digit and two leading zeros, so the result is "5" with scale 1 - 2
    // = -1, or 0.5 x 10^-1. For "1.2345e+05" the scale is 1 - 0 + 5 = 6.
    n.scale = pointPos - static_cast<int>(lead) + exp;
    StripTrailingZeros(n);
    return n;
}

// Correctly rounded significant digits of a double (ties to even on the exact
// binary value), as the floating-point formats of the runtime give them.
Decimal FromDoubleSignificant(double v, int significant) {
    char buf[512];
    // The %e form prints one digit before the point, so the precision asked for is one less than
    // the count of significant digits.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, v);
    return FromPrintf(buf);
}

// Correctly rounded to a number of decimals.
Decimal FromDoubleFixed(long double v, int decimals) {
    // The integer part of a finite double has at most 309 digits.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals, v);
    return FromPrintf(buf);
}

// Keeps the digits before position pos (counted from the decimal point in
// units of the scale), rounding half away from zero on the digit string.
void RoundAt(Decimal& n, int pos) {
    // For 12.345 the digits are "12345" and the scale is 2; pos 1 keeps 3 digits and reads the '4'
    // after them, giving 12.3. A negative pos rounds left of the point. When keep is 0 the first
    // digit still decides: 0.5 at pos 0 becomes 1, while a negative keep gives zero.
    const int keep = n.scale + pos;  // number of digits to keep
    if (keep >= static_cast<int>(n.digits.size())) return;
    if (keep < 0) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    const bool up = n.digits[static_cast<std::size_t>(keep)] >= '5';
    n.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && n.digits[static_cast<std::size_t>(i)] == '9') {
            n.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // The carry ran through every kept digit, so a new leading 1 is needed and the number
        // grows by a power of ten. 9.96 at pos 1 goes from "99" to "00" to "100" with scale 2,
        // which is 10.
        if (i < 0) {
            n.digits.insert(n.digits.begin(), '1');
            ++n.scale;
        } else {
            ++n.digits[static_cast<std::size_t>(i)];
        }
    }
    StripTrailingZeros(n);
}

void AddGroups(std::string& intPart) {
    if (intPart.size() <= 3) return;
    std::string out;
    // The first group takes the one to three digits left over, so the rest divide into threes:
    // seven digits start with a group of one, as in "1,234,567".
    const std::size_t first = intPart.size() % 3 == 0 ? 3 : intPart.size() % 3;
    out.append(intPart, 0, first);
    for (std::size_t i = first; i < intPart.size(); i += 3) {
        out += ',';
        out.append(intPart, i, 3);
    }
    intPart = out;
}

// "[-]int[.frac]" with exactly `decimals` fraction digits; the number must be
// rounded already. A zero result has no sign.
std::string FixedText(const Decimal& n, int decimals, bool group, bool withSign = true) {
    std::string intPart;
    if (n.scale > 0) {
        for (int i = 0; i < n.scale; ++i)
            intPart += i < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(i)] : '0';
    }
    if (intPart.empty()) intPart = "0";
    if (group) AddGroups(intPart);
    std::string out;
    if (withSign && n.negative && !n.IsZero()) out += '-';
    out += intPart;
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) {
            // A negative index stands for a zero between the point and the first digit. 0.05 is
            // "5" with scale -1, so the two decimals read indexes -1 and 0 and give "05".
            const int idx = n.scale + i;
            out += idx >= 0 && idx < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(idx)] : '0';
        }
    }
    return out;
}

std::string ExponentText(int exp, char e, int minDigits) {
    std::string out(1, e);
    out += exp < 0 ? '-' : '+';
    std::string d = std::to_string(exp < 0 ? -exp : exp);
    // Pads the exponent without cutting it: 5 with three digits gives "E+005", and 308 with two
    // stays "E+308".
    if (static_cast<int>(d.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - d.size(), '0');
    return out + d;
}

// "d.dddE+ddd": the number must hold at most decimals+1 significant digits.
std::string ScientificText(const Decimal& n, int decimals, char e) {
    std::string out;
    if (n.negative && !n.IsZero()) out += '-';
    out += n.IsZero() ? '0' : n.digits[0];
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i)
            out += i < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(i)] : '0';
    }
    // The stored form has the point before the first digit and the printed one after it, so the
    // exponent is one less than the scale. Zero has no first digit and prints exponent 0.
    return out + ExponentText(n.IsZero() ? 0 : n.scale - 1, e, 3);
}

// The general layout: plain while -4 <= exponent < precision, else "d.dddE+dd".
std::string GeneralText(const Decimal& n, int precision, char e) {
    if (n.IsZero()) return "0";
    const int exp = n.scale - 1;
    std::string out;
    if (n.negative) out += '-';
    // With precision 3, 1230 has exponent 3 and prints as "1.23E+03", while 123 has exponent 2 and
    // stays plain. On the small side 0.0001 stays plain and 0.00001 becomes "1E-05".
    if (exp >= precision || exp < -4) {
        out += n.digits[0];
        if (n.digits.size() > 1) {
            out += '.';
            out.append(n.digits, 1);
        }
        return out + ExponentText(exp, e, 2);
    }
    // No integer digits: the negated scale is the number of zeros between the point and the first
    // digit, so "1" with scale -3 gives "0.0001".
    if (n.scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n.scale), '0');
        out += n.digits;
        return out;
    }
    const std::size_t intDigits = static_cast<std::size_t>(n.scale);
    // All digits lie left of the point; the zeros that StripTrailingZeros removed are put back up
    // to the scale.
    if (n.digits.size() <= intDigits) {
        out += n.digits;
        out.append(intDigits - n.digits.size(), '0');
    } else {
        out.append(n.digits, 0, intDigits);
        out += '.';
        out.append(n.digits, intDigits);
    }
    return out;
}

// A standard format: one letter and up to two digits of precision.
bool ParseStandard(std::string_view f, char& letter, int& precision) {
    // Text that fails here is treated as a custom pattern and is not an error yet. "D100" is too
    // long for a standard format, so the value 7 renders as "D107": two literals, then two zero
    // placeholders. A single unknown letter does pass, and the caller's switch rejects it.
    if (f.empty() || f.size() > 3) return false;
    const char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    // -1 means that no precision was written, which callers replace with the default of the
    // letter.
    precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (std::size_t i = 1; i < f.size(); ++i) {
            if (f[i] < '0' || f[i] > '9') return false;
            precision = precision * 10 + (f[i] - '0');
        }
    }
    letter = c;
    return true;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// ------------------------------------------------------------ custom formats

// Splits a custom format into its sections (';' outside quotes and escapes).
std::vector<std::string_view> Sections(std::string_view f) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const std::size_t end = f.find(c, i + 1);
            // An unclosed quote swallows the rest of the text here without an error; Analyse
            // throws for it if that section is the one used.
            i = end == std::string_view::npos ? f.size() : end;
        } else if (c == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last piece is added even when it is empty, so the result has at least one section and
    // sections[0] exists.
    out.push_back(f.substr(start));
    return out;
}

struct SectionInfo {
    int intPlaceholders = 0;
    // Least number of integer digits shown, padded with zeros: the placeholders from the first '0'
    // up to the point. "#0,0" gives 2.
    int minInt = 0;
    int fracPlaceholders = 0;
    // Fraction digits kept even when they are zero, counted up to the last '0'. "0.0#0#" gives 3
    // of 4 placeholders.
    int minFrac = 0;
    bool group = false;
    int scaleShift = 0;  // powers of ten: +2 per '%', +3 per permille, -3 per scaling comma
    bool hasPoint = false;
};

// Measures a section before anything is drawn, because scaling, rounding and padding depend on the
// whole pattern. RenderSection must get the info made from the same section text.
SectionInfo Analyse(std::string_view s) {
    SectionInfo info;
    int firstZeroInt = -1;
    bool afterPoint = false;
    int pendingCommas = 0;  // commas since the last integer placeholder
    bool seenPlaceholder = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
            case '0':
            case '#':
                if (afterPoint) {
                    ++info.fracPlaceholders;
                    if (c == '0') info.minFrac = info.fracPlaceholders;
                } else {
                    // A comma with integer placeholders on both sides asks for grouping. It then
                    // no longer counts as pending, so it does not scale the number as well.
                    if (pendingCommas > 0 && seenPlaceholder) info.group = true;
                    pendingCommas = 0;
                    if (c == '0' && firstZeroInt < 0) firstZeroInt = info.intPlaceholders;
                    ++info.intPlaceholders;
                    seenPlaceholder = true;
                }
                break;
            case '.':
                if (!afterPoint) {
                    afterPoint = true;
                    info.hasPoint = true;
                    // Commas right before the point divide by a thousand each. "0,,.0" shifts the
                    // scale by -6, so 1234567 renders as "1.2".
                    if (seenPlaceholder) info.scaleShift -= 3 * pendingCommas;
                    pendingCommas = 0;
                }
                break;
            case ',':
                if (!afterPoint) ++pendingCommas;
                break;
            case '%':
                info.scaleShift += 2;
                break;
            case '\\':
                ++i;
                break;
            case '\'':
            case '"': {
                const std::size_t end = s.find(c, i + 1);
                if (end == std::string_view::npos) BadFormat();
                i = end;
                break;
            }
            default:
                if (s.compare(i, 3, "\xE2\x80\xB0") == 0) {  // per mille
                    info.scaleShift += 3;
                    i += 2;
                }
                break;
        }
    }
    // Without a point, commas after the last placeholder scale in the same way: "0," shows 1234567
    // as "1235".
    if (!afterPoint && seenPlaceholder) info.scaleShift -= 3 * pendingCommas;
    info.minInt = firstZeroInt < 0 ? 0 : info.intPlaceholders - firstZeroInt;
    return info;
}

std::string RenderSection(std::string_view s, const SectionInfo& info, Decimal n, bool withSign) {
    // The shift comes before rounding, since the fraction placeholders describe the scaled number:
    // 0.1234 with "0.0%" becomes 12.34 and then "12.3%".
    n.scale += info.scaleShift;
    if (n.IsZero()) n.scale = 0;
    RoundAt(n, info.fracPlaceholders);
    std::string intDigits;
    // Values below one produce no digits here, so "#.##" shows 0.5 as ".5"; the zero in "0.5"
    // comes from the padding for minInt.
    for (int i = 0; i < n.scale; ++i)
        intDigits += i < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(i)] : '0';
    if (static_cast<int>(intDigits.size()) < info.minInt)
        intDigits.insert(0, static_cast<std::size_t>(info.minInt) - intDigits.size(), '0');
    std::string frac;
    for (int i = 0; i < info.fracPlaceholders; ++i) {
        const int idx = n.scale + i;
        frac += idx >= 0 && idx < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(idx)] : '0';
    }
    while (static_cast<int>(frac.size()) > info.minFrac && frac.back() == '0') frac.pop_back();

    std::string out;
    if (withSign && n.negative && !n.IsZero()) out += '-';
    const int total = static_cast<int>(intDigits.size());
    int intSeen = 0;   // integer placeholders met so far
    int emitted = 0;   // integer digits emitted so far
    int fracSeen = 0;
    bool afterPoint = false;
    auto emitDigit = [&](char d) {
        out += d;
        ++emitted;
        // Separators depend on the digits still to come, not on where the comma stands in the
        // pattern, so they fall correctly however many digits the first placeholder takes.
        const int remaining = total - emitted;
        if (info.group && remaining > 0 && remaining % 3 == 0) out += ',';
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        switch (c) {
            case '0':
            case '#':
                if (afterPoint) {
                    if (fracSeen < static_cast<int>(frac.size())) out += frac[static_cast<std::size_t>(fracSeen)];
                    ++fracSeen;
                } else {
                    // Placeholders take digits from the right; the first one takes
                    // every digit left over.
                    const int fromRight = info.intPlaceholders - intSeen;  // this placeholder's place, 1-based
                    // With "#,##0" and 1234567, the first of four placeholders emits 1234 and
                    // leaves three digits for the other three. When the number is shorter, as 5 is
                    // here, the early placeholders emit nothing and the last one takes the digit.
                    if (intSeen == 0) {
                        while (total - emitted > fromRight - 1 && emitted < total) emitDigit(intDigits[static_cast<std::size_t>(emitted)]);
                    } else if (total - emitted >= fromRight && emitted < total) {
                        emitDigit(intDigits[static_cast<std::size_t>(emitted)]);
                    }
                    ++intSeen;
                }
                break;
            case '.':
                if (!afterPoint) {
                    afterPoint = true;
                    // The point is dropped when no fraction digits are left, so "0.##" shows 3 as
                    // "3" and not "3.".
                    if (!frac.empty()) out += '.';
                } else {
                    out += '.';
                }
                break;
            case ',':
                break;
            case '\\':
                if (i + 1 < s.size()) out += s[++i];
                break;
            case '\'':
            case '"': {
                const std::size_t end = s.find(c, i + 1);
                // Analyse has already thrown for an unclosed quote in this section, so end is a
                // valid index here.
                out.append(s.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            default:
                out += c;
                break;
        }
    }
    if (info.intPlaceholders == 0 && !intDigits.empty() && intDigits != "0") {
        // A format without integer placeholders still shows the integer part.
        out.insert(withSign && n.negative && !n.IsZero() ? 1 : 0, intDigits);
    }
    return out;
}

std::string CustomFormat(const Decimal& value, std::string_view format) {
    const std::vector<std::string_view> sections = Sections(format);
    std::string_view s = sections[0];
    bool withSign = true;
    // The negative section supplies its own marks, so the automatic sign is turned off: "0;(0)"
    // shows -5 as "(5)". An empty second section falls back to the first one with the sign kept.
    if (value.negative && !value.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        s = sections[1];
        withSign = false;
    } else if (value.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        s = sections[2];
    }
    SectionInfo info = Analyse(s);
    // A value that rounds to zero takes the zero section when there is one.
    if (sections.size() >= 3 && !value.IsZero()) {
        // Rounds a copy just as RenderSection would, to see whether anything is left. With
        // "0;(0);none" the value -0.4 first picks the second section, rounds to zero there and
        // ends as "none".
        Decimal probe = value;
        probe.scale += info.scaleShift;
        RoundAt(probe, info.fracPlaceholders);
        if (probe.IsZero() && !sections[2].empty()) {
            s = sections[2];
            withSign = true;
            // Placeholder counts and scaling belong to one section, so they are measured again
            // after the switch. The sign is back on because the zero section may have more
            // decimals and still show a nonzero value.
            info = Analyse(s);
        }
    }
    return RenderSection(s, info, value, withSign);
}

// ------------------------------------------------------------ standard formats

std::string IntegerFormat(const Decimal& n, uint64_t rawBits, int widthBytes, std::string_view format) {
    char letter = 0;
    int precision = -1;
    if (!ParseStandard(format, letter, precision)) return CustomFormat(n, format);
    switch (Upper(letter)) {
        case 'D': {
            // The sign is left out until after the padding, because the precision counts digits
            // alone: -5 with "D3" is "-005".
            std::string digits = n.IsZero() ? std::string("0") : FixedText(Decimal{false, n.digits, n.scale}, 0, false);
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            return (n.negative && !n.IsZero() ? "-" : "") + digits;
        }
        case 'X': {
            uint64_t bits = rawBits;
            // Cuts off the sign extension above the argument's own width, so -1 in one byte prints
            // "FF". Eight bytes skip the mask, since shifting a 64-bit value by 64 is undefined.
            if (widthBytes < 8) bits &= (uint64_t{1} << (widthBytes * 8)) - 1;
            char buf[32];
            std::snprintf(buf, sizeof buf, letter == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
            std::string digits = buf;
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            return digits;
        }
        case 'N':
            return FixedText(n, precision < 0 ? 2 : precision, true);
        case 'F':
            return FixedText(n, precision < 0 ? 2 : precision, false);
        case 'P': {
            Decimal p = n;
            // Multiplies by 100 by moving the point. Zero must keep scale 0, or it would print as
            // "00".
            if (!p.IsZero()) p.scale += 2;
            return FixedText(p, precision < 0 ? 2 : precision, true) + " %";
        }
        case 'C': {
            const std::string body = FixedText(n, precision < 0 ? 2 : precision, true, false);
            // A negative amount is shown in parentheses instead of with a minus sign, which is why
            // the body is built unsigned.
            return n.negative && !n.IsZero() ? "(\xC2\xA4" + body + ")" : "\xC2\xA4" + body;
        }
        case 'E': {
            Decimal r = n;
            const int decimals = precision < 0 ? 6 : precision;
            // Makes the count kept by RoundAt equal to decimals + 1, the one digit before the
            // point and those after it, whatever the size of the number.
            RoundAt(r, decimals + 1 - r.scale);
            return ScientificText(r, decimals, letter == 'e' ? 'e' : 'E');
        }
        case 'G': {
            Decimal r = n;
            if (precision > 0) RoundAt(r, precision - r.scale);
            // A uint64_t has at most 20 digits, so precision 20 keeps every integer out of
            // exponent form. "G0" counts as no precision.
            return GeneralText(r, precision > 0 ? precision : 20, letter == 'g' ? 'e' : 'E');
        }
        case 'R':
            return GeneralText(n, 20, 'E');
        default:
            BadFormat();
    }
}

template <class T>
std::string FloatFormat(T value, std::string_view format, int shortestPrecision, int customDigits) {
    // These values have no digits to lay out and return before the format is looked at, so even a
    // bad format does not throw for them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char letter = 0;
    int precision = -1;
    if (format.empty()) return ToInvariantString(value);
    if (!ParseStandard(format, letter, precision)) {
        // Custom patterns work on 15 significant digits for double and 7 for float, which hides
        // binary noise: 0.1f widened to double still reads as "1" with scale 0. RoundAt then
        // rounds halves away from zero, so 0.125 with "0.00" gives "0.13", while "F2" rounds the
        // exact tie to even and gives "0.12".
        Decimal n = FromDoubleSignificant(static_cast<double>(value), customDigits);
        if (std::signbit(value)) n.negative = true;
        return CustomFormat(n, format);
    }
    const double v = static_cast<double>(value);
    switch (Upper(letter)) {
        case 'F':
            // The same number of decimals goes to both calls, because FixedText cuts without
            // rounding and expects a value already rounded to that length.
            return FixedText(FromDoubleFixed(v, precision < 0 ? 2 : precision), precision < 0 ? 2 : precision, false);
        case 'N':
            return FixedText(FromDoubleFixed(v, precision < 0 ? 2 : precision), precision < 0 ? 2 : precision, true);
        case 'P': {
            // A double times 100 is exact in long double (60 significant bits).
            const int d = precision < 0 ? 2 : precision;
            return FixedText(FromDoubleFixed(static_cast<long double>(v) * 100.0L, d), d, true) + " %";
        }
        case 'C': {
            const int d = precision < 0 ? 2 : precision;
            const Decimal n = FromDoubleFixed(v, d);
            const std::string body = FixedText(n, d, true, false);
            return n.negative && !n.IsZero() ? "(\xC2\xA4" + body + ")" : "\xC2\xA4" + body;
        }
        case 'E': {
            const int d = precision < 0 ? 6 : precision;
            return ScientificText(FromDoubleSignificant(v, d + 1), d, letter == 'e' ? 'e' : 'E');
        }
        case 'G':
            if (precision <= 0) {
                std::string s = ToInvariantString(value);
                // NaN and the infinities have returned already, so an 'E' in this text can only be
                // the exponent mark.
                if (letter == 'g')
                    for (char& c : s)
                        if (c == 'E') c = 'e';
                return s;
            }
            return GeneralText(FromDoubleSignificant(v, precision), precision, letter == 'g' ? 'e' : 'E');
        case 'R':
            return ToInvariantString(value);
        case 'D':
        case 'X':
            BadFormat();  // integer-only formats
        default:
            BadFormat();
    }
    (void)shortestPrecision;
}

}  // namespace

// ------------------------------------------------------------ public

namespace Fmt {

std::string FormatNumber(int64_t value, std::string_view format) {
    if (format.empty()) return std::to_string(value);
    // The width of 8 makes a negative value print all 16 hex digits under "X".
    return IntegerFormat(FromSigned(value), static_cast<uint64_t>(value), 8, format);
}

std::string FormatNumber(uint64_t value, std::string_view format) {
    if (format.empty()) return std::to_string(value);
    return IntegerFormat(FromUnsigned(value, false), value, 8, format);
}

std::string FormatNumber(double value, std::string_view format) { return FloatFormat(value, format, 15, 15); }

std::string FormatNumber(float value, std::string_view format) { return FloatFormat(value, format, 7, 7); }

}  // namespace Fmt

// Bool, char and text arguments ignore the format. Integers pass on their original width for hex,
// and a float goes to the float overload so that it keeps the 7-digit limit.
std::string FormatArg::ToString(std::string_view format) const {
    switch (_kind) {
        case Kind::Empty: return {};
        case Kind::Bool: return _u.b ? "True" : "False";
        case Kind::Char: return std::string(1, _u.c);
        case Kind::Signed:
            if (format.empty()) return std::to_string(_u.i);
            return IntegerFormat(FromSigned(_u.i), static_cast<uint64_t>(_u.i), _width, format);
        case Kind::Unsigned:
            if (format.empty()) return std::to_string(_u.u);
            return IntegerFormat(FromUnsigned(_u.u, false), _u.u, _width, format);
        case Kind::Single: return Fmt::FormatNumber(_u.f, format);
        case Kind::Double: return Fmt::FormatNumber(_u.d, format);
        case Kind::Text: return std::string(_text);
        case Kind::DateTime: {
            const DateTime d = DateTime::SpecifyKind(DateTime(_u.ticks), _dateKind);
            return format.empty() ? d.ToString() : d.ToString(format);
        }
        case Kind::TimeSpan: return TimeSpan(_u.ticks).ToString(format);
        case Kind::Custom: return _custom(format);
    }
    return {};
}

namespace {

// The limits are checked after each digit, so the running value stays below ten million and cannot
// overflow an int.
constexpr int kMaxIndex = 1000000;
constexpr int kMaxAlignment = 1000000;

// Parses one placeholder starting at f[i] == '{' (not an escape). On success
// appends its text and sets `end` to the index after '}'. On a bad
// placeholder returns false and sets `end` to where the bad text stops.
bool FormatItem(std::string_view f, std::size_t i, const FormatArg* args, std::size_t count, std::string& out,
                std::size_t& end, bool safe) {
    std::size_t p = i + 1;
    auto fail = [&]() {
        // The bad placeholder runs to its closing brace, or to the end.
        const std::size_t close = f.find('}', i + 1);
        // Ends after the next '}', so the caller can copy the whole bad placeholder and go on
        // behind it. end is past i in either case, which keeps the loop in Run moving forward.
        end = close == std::string_view::npos ? f.size() : close + 1;
        return false;
    };
    if (p >= f.size() || f[p] < '0' || f[p] > '9') return fail();
    int index = 0;
    while (p < f.size() && f[p] >= '0' && f[p] <= '9') {
        index = index * 10 + (f[p] - '0');
        if (index >= kMaxIndex) return fail();
        ++p;
    }
    while (p < f.size() && f[p] == ' ') ++p;
    int alignment = 0;
    bool left = false;
    if (p < f.size() && f[p] == ',') {
        ++p;
        while (p < f.size() && f[p] == ' ') ++p;
        if (p < f.size() && f[p] == '-') {
            left = true;
            ++p;
        }
        if (p >= f.size() || f[p] < '0' || f[p] > '9') return fail();
        while (p < f.size() && f[p] >= '0' && f[p] <= '9') {
            alignment = alignment * 10 + (f[p] - '0');
            if (alignment >= kMaxAlignment) return fail();
            ++p;
        }
        while (p < f.size() && f[p] == ' ') ++p;
    }
    std::string itemFormat;
    if (p < f.size() && f[p] == ':') {
        ++p;
        while (true) {
            if (p >= f.size()) return fail();
            const char c = f[p];
            if (c == '}') {
                // A doubled brace is a literal within the item format and is matched before the
                // closing one: "{0:0}}}" has the format "0}" and shows 5 as "5}".
                if (p + 1 < f.size() && f[p + 1] == '}') {
                    itemFormat += '}';
                    p += 2;
                    continue;
                }
                break;
            }
            if (c == '{') {
                if (p + 1 < f.size() && f[p + 1] == '{') {
                    itemFormat += '{';
                    p += 2;
                    continue;
                }
                return fail();
            }
            itemFormat += c;
            ++p;
        }
    }
    if (p >= f.size() || f[p] != '}') return fail();
    // Checked before args is touched, so a count of zero means the array is not read at all.
    if (static_cast<std::size_t>(index) >= count) return fail();
    std::string text;
    if (safe) {
        try {
            // Nothing has been added to out yet, so an argument whose formatting throws leaves no
            // partial text, and the raw placeholder can take its place.
            text = args[index].ToString(itemFormat);
        } catch (...) {
            return fail();
        }
    } else {
        text = args[index].ToString(itemFormat);
    }
    // The alignment is compared with the UTF-16 length, not with bytes, so text outside ASCII is
    // not padded too little. Text longer than the alignment is kept whole.
    const std::size_t len = Utf16Length(text);
    const std::size_t width = static_cast<std::size_t>(alignment);
    if (len < width && !left) out.append(width - len, ' ');
    out += text;
    if (len < width && left) out.append(width - len, ' ');
    end = p + 1;
    return true;
}

// Shared by the strict and safe entry points. In safe mode "{0} {1} }" with the single argument 5
// gives "5 {1} }": the missing index and the lone brace are copied as they stand. In strict mode
// either one throws.
std::string Run(std::string_view f, const FormatArg* args, std::size_t count, bool safe) {
    std::string out;
    out.reserve(f.size() + 16);
    std::size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        if (c == '{') {
            if (i + 1 < f.size() && f[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            std::size_t end = i;
            if (!FormatItem(f, i, args, count, out, end, safe)) {
                if (!safe) BadFormat();
                out.append(f.substr(i, end - i));
            }
            // Continues behind the placeholder, so braces inside an argument's text are not parsed
            // again.
            i = end;
        } else if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            if (!safe) BadFormat();
            out += '}';
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

namespace Fmt {

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    return Run(format, args.begin(), args.size(), false);
}

std::string FormatSafe(std::string_view format, std::initializer_list<FormatArg> args) noexcept {
    // Bad placeholders are dealt with inside Run; this catch is for what remains, such as a failed
    // allocation while the output grows, and gives back the format unfilled.
    try {
        return Run(format, args.begin(), args.size(), true);
    } catch (...) {
        return std::string(format);
    }
}

std::string FormatArray(std::string_view format, const FormatArg* args, std::size_t count) {
    return Run(format, args, count, false);
}

std::string FormatSafeArray(std::string_view format, const FormatArg* args, std::size_t count) noexcept {
    try {
        return Run(format, args, count, true);
    } catch (...) {
        return std::string(format);
    }
}

}  // namespace Fmt

}  // namespace Tessil
