/*
 * Checks composite formatting and number formatting against fixed expected texts. Format replaces
 * indexed placeholders, with optional width and format text, and throws FormatException on a
 * malformed one; FormatSafe leaves such a placeholder in the output and goes on. FormatNumber is
 * tested directly with tables for doubles and integers, where standard letters and custom digit
 * patterns follow different rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Format.h"

using namespace Tessil;

TEST(FormatTest, PlaceholdersEscapesAndAlignment) {
    EXPECT_EQ(Fmt::Format("{0} + {1} = {2}", 1, 2, 3), "1 + 2 = 3");
    EXPECT_EQ(Fmt::Format("{1}{0}{1}", "a", "b"), "bab");
    // Doubled braces stand for literal ones, so the first {0} is text and only the second is
    // replaced.
    EXPECT_EQ(Fmt::Format("{{0}} is {0}", 7), "{0} is 7");
    EXPECT_EQ(Fmt::Format("}}{{"), "}{");
    EXPECT_EQ(Fmt::Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Fmt::Format("[{0,-5}]", 42), "[42   ]");
    // The number format runs first and gives 07, which is then padded to four characters.
    EXPECT_EQ(Fmt::Format("[{0, 4:00}]", 7), "[  07]");
    // The width is a minimum: longer text is not cut.
    EXPECT_EQ(Fmt::Format("[{0,3}]", "abcdef"), "[abcdef]");
    // Padding counts UTF-16 units, not bytes.
    EXPECT_EQ(Fmt::Format("[{0,3}]", "\xE4\xB8\xAD"), "[  \xE4\xB8\xAD]");
}

TEST(FormatTest, ArgumentKinds) {
    EXPECT_EQ(Fmt::Format("{0}/{1}", true, false), "True/False");
    EXPECT_EQ(Fmt::Format("{0}", 'x'), "x");
    EXPECT_EQ(Fmt::Format("[{0}]", String()), "[]");
    EXPECT_EQ(Fmt::Format("[{0}]", String("t")), "[t]");
    EXPECT_EQ(Fmt::Format("{0}", std::string("s")), "s");
    EXPECT_EQ(Fmt::Format("{0}", std::string_view("v")), "v");
    EXPECT_EQ(Fmt::Format("{0}", 0.1), "0.1");
    // The float keeps its own shortest form; widened to double first, it would print as
    // 0.10000000149011612.
    EXPECT_EQ(Fmt::Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Fmt::Format("{0}", static_cast<uint8_t>(200)), "200");
    EXPECT_EQ(Fmt::Format("{0}", INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(Fmt::Format("{0}", TimeSpan::FromSeconds(22)), "00:00:22");
    EXPECT_EQ(Fmt::Format("{0:yyyy-MM-dd HH:mm:ss}", DateTime(2021, 3, 4, 5, 6, 7)), "2021-03-04 05:06:07");
    // A custom argument receives the text after the colon, and an empty one when the placeholder
    // has no colon.
    const FormatArg custom(std::function<std::string(std::string_view)>(
        [](std::string_view f) { return "<" + std::string(f) + ">"; }));
    EXPECT_EQ(Fmt::Format("{0:abc} {0}", {custom}), "<abc> <>");
}

struct NumberCase {
    const char* format;
    double value;
    const char* expected;
};

TEST(FormatTest, DoubleFormats) {
    // Ties differ by kind of format: N0 turns -1234.5 into -1,234, but the custom 0 turns 2.5 into
    // 3 and 0.# turns 2.25 into 2.3. A negative value that rounds to zero loses its sign. Sections
    // are chosen after rounding, so 0.01 under 0.0 takes the zero section, and the negative
    // section supplies its own sign, as in (2.5). A trailing comma divides by 1000: 12345 becomes
    // 12.
    const NumberCase cases[] = {
        {"F", 1.5, "1.50"},          {"F0", 2.4, "2"},          {"F3", -1.23456, "-1.235"},
        {"F2", -0.001, "0.00"},      {"N", 1234567.891, "1,234,567.89"},
        {"N0", -1234.5, "-1,234"},  {"P", 0.125, "12.50 %"},   {"P0", 0.5, "50 %"},
        {"E", 12345.678, "1.234568E+004"}, {"e2", 0.000123, "1.23e-004"},
        {"G", 1e20, "1E+20"},        {"G3", 1234.5, "1.23E+03"}, {"G3", 0.5, "0.5"},
        {"R", 0.1, "0.1"},           {"0", 2.5, "3"},           {"0", -0.4, "0"},
        {"00", 7.0, "07"},           {"0.00", 3.14159, "3.14"}, {"0.#", 2.0, "2"},
        {"0.#", 2.25, "2.3"},        {"#", 0.0, ""},            {"#,##0", 1234567.0, "1,234,567"},
        {"#,##0", 12.0, "12"},       {"#.##", 0.5, ".5"},       {"0%", 0.256, "26%"},
        {"0.0;(0.0)", -2.5, "(2.5)"}, {"0;neg;zero", 0.0, "zero"}, {"0.0;neg;zero", 0.01, "zero"},
        {"'#'0", 5.0, "#5"},         {"\\#0", 5.0, "#5"},       {"0,", 12345.0, "12"},
        {"(###) ###-####", 5551234567.0, "(555) 123-4567"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fmt::FormatNumber(c.value, c.format), c.expected) << c.format << " " << c.value;
    EXPECT_EQ(Fmt::FormatNumber(std::numeric_limits<double>::quiet_NaN(), "F2"), "NaN");
    EXPECT_EQ(Fmt::FormatNumber(-std::numeric_limits<double>::infinity(), "0"), "-Infinity");
}

TEST(FormatTest, IntegerFormats) {
    const struct {
        const char* format;
        int64_t value;
        const char* expected;
    } cases[] = {
        {"D", 42, "42"},       {"D5", -42, "-00042"}, {"N", 1234, "1,234.00"}, {"N0", 1234567, "1,234,567"},
        {"F1", 3, "3.0"},      {"P1", 1, "100.0 %"},  {"G", -5, "-5"},          {"G2", 12345, "1.2E+04"},
        {"E1", 15, "1.5E+001"}, {"0", 5, "5"},        {"00", 5, "05"},          {"00", 123, "123"},
        {"#", 0, ""},          {"0.00", 7, "7.00"},   {"#,##0", -9876543, "-9,876,543"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fmt::FormatNumber(c.value, c.format), c.expected) << c.format << " " << c.value;
    EXPECT_EQ(Fmt::Format("{0:X}", 255), "FF");
    EXPECT_EQ(Fmt::Format("{0:x4}", 255), "00ff");
    EXPECT_EQ(Fmt::Format("{0:X}", -1), "FFFFFFFF");  // the width of the argument's type
    EXPECT_EQ(Fmt::Format("{0:X}", static_cast<int16_t>(-2)), "FFFE");
    EXPECT_EQ(Fmt::Format("{0:X}", static_cast<int64_t>(-1)), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Fmt::Format("{0:D3}", 5u), "005");
    EXPECT_EQ(Fmt::Format("{0:00}:{1:00}", 3, 9), "03:09");
}

TEST(FormatTest, BadFormatsThrow) {
    // One argument is passed, so {1} is malformed here only because its index is out of range.
    const char* bad[] = {"{", "}", "{0", "{x}", "{1}", "{0,}", "{0,x}", "{ 0}", "a{0:F2", "{0:{}", "{-1}"};
    for (const char* f : bad) EXPECT_THROW(Fmt::Format(f, 1), FormatException) << f;
    EXPECT_THROW(Fmt::Format("{0:Q}", 1), FormatException);
    EXPECT_THROW(Fmt::Format("{0:X}", 1.5), FormatException);
    // An excessive width is refused rather than padded out.
    EXPECT_THROW(Fmt::Format("{0,1000000}", 1), FormatException);
}

TEST(FormatTest, FormatSafeLeavesBadPlaceholders) {
    EXPECT_EQ(Fmt::FormatSafe("{0} and {1}", "a"), "a and {1}");
    EXPECT_EQ(Fmt::FormatSafe("{x} {0}", 5), "{x} 5");
    // The unclosed brace swallows the rest up to the closing one, so the inner {0} stays as text
    // too.
    EXPECT_EQ(Fmt::FormatSafe("open { brace {0}", 5), "open { brace {0}");
    EXPECT_EQ(Fmt::FormatSafe("lone } {0}", 5), "lone } 5");
    // The bad format affects its own placeholder only; the next one is still filled in.
    EXPECT_EQ(Fmt::FormatSafe("{0:Q} {0:00}", 5), "{0:Q} 05");
    EXPECT_EQ(Fmt::FormatSafe("tail {0", 5), "tail {0");
    EXPECT_EQ(Fmt::FormatSafe("{{ok}} {0}", {FormatArg(1)}), "{ok} 1");
    EXPECT_EQ(Fmt::FormatSafe("{2}"), "{2}");
}
