/*
 * Checks conversion between values and culture-independent text, and Base64 in both directions.
 * Numbers are written in the shortest form that parses back to the same value, so the tables are
 * run through both the writer and the parser. The TryParse functions report failure by their
 * result, and surrounding white space is refused unless the extra argument allows it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/core/base/Base64.h"
#include "framework/core/base/NumberText.h"

using namespace Tessil;

TEST(NumberTextTest, ShortestRoundTripDoubles) {
    // Doubles switch to an exponent from 1E+15 upwards and below 0.0001, with at least two
    // exponent digits except where three are needed.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},       {1e20, "1E+20"},  {-0.0, "-0"},       {0.0, "0"},     {1.5e-5, "1.5E-05"},
        {0.0001, "0.0001"}, {123.0, "123"},    {1e14, "100000000000000"}, {1e15, "1E+15"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},   {5e-324, "5E-324"}, {-2.5, "-2.5"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},     {INFINITY, "Infinity"}, {-INFINITY, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToInvariantString(c.value), c.text);
        double back = 0;
        ASSERT_TRUE(TryParseDouble(c.text, back)) << c.text;
        // NaN is not equal to itself, so it needs a test of its own.
        if (std::isnan(c.value)) EXPECT_TRUE(std::isnan(back));
        else EXPECT_EQ(back, c.value);
    }
}

TEST(NumberTextTest, ShortestRoundTripSingles) {
    EXPECT_EQ(ToInvariantString(0.1f), "0.1");
    EXPECT_EQ(ToInvariantString(1234567.0f), "1234567");
    // Singles switch to an exponent earlier than doubles: 1234567 is still written out, but ten
    // million is not.
    EXPECT_EQ(ToInvariantString(1e7f), "1E+07");
    EXPECT_EQ(ToInvariantString(3.4028235e38f), "3.4028235E+38");
    float f = 0;
    ASSERT_TRUE(TryParseSingle("3.4028235E+38", f));
    EXPECT_EQ(f, 3.4028235e38f);
}

TEST(NumberTextTest, Integers) {
    EXPECT_EQ(ToInvariantString(INT32_MIN), "-2147483648");
    EXPECT_EQ(ToInvariantString(UINT64_MAX), "18446744073709551615");
    int32_t i = 7;
    EXPECT_TRUE(TryParseInt32("+12", i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(TryParseInt32("-2147483648", i));
    EXPECT_EQ(i, INT32_MIN);
    // A known value is set first so that the loop can show that a failed parse leaves the output
    // untouched.
    i = 7;
    for (const char* bad : {"", "2147483648", "1.0", "0x10", " 1", "1 ", "+-1", "--1", "1e3"}) {
        EXPECT_FALSE(TryParseInt32(bad, i)) << bad;
        EXPECT_EQ(i, 7);
    }
    EXPECT_TRUE(TryParseInt32(" \t42\r\n", i, true));
    EXPECT_EQ(i, 42);
    uint64_t u = 0;
    EXPECT_TRUE(TryParseUInt64("18446744073709551615", u));
    EXPECT_EQ(u, UINT64_MAX);
    EXPECT_FALSE(TryParseUInt64("-1", u));
    // A minus sign is accepted for an unsigned type when the value is zero.
    EXPECT_TRUE(TryParseUInt64("-0", u));
    EXPECT_EQ(u, 0u);
    int64_t l = 0;
    EXPECT_FALSE(TryParseInt64("9223372036854775808", l));
}

TEST(NumberTextTest, FloatingParseEdges) {
    double d = 1;
    // A value too large in magnitude still parses, to infinity, and one too small parses to zero;
    // neither counts as a failure.
    EXPECT_TRUE(TryParseDouble("1e400", d));
    EXPECT_EQ(d, INFINITY);
    EXPECT_TRUE(TryParseDouble("-1e400", d));
    EXPECT_EQ(d, -INFINITY);
    EXPECT_TRUE(TryParseDouble("1e-400", d));
    EXPECT_EQ(d, 0.0);
    EXPECT_TRUE(TryParseDouble("-infinity", d));
    EXPECT_EQ(d, -INFINITY);
    EXPECT_TRUE(TryParseDouble(".5", d));
    EXPECT_EQ(d, 0.5);
    EXPECT_TRUE(TryParseDouble("+5.", d));
    EXPECT_EQ(d, 5.0);
    for (const char* bad : {"", "1,5", "0x1p3", "nan(1)", "1e", "--1", "abc", " 1"}) EXPECT_FALSE(TryParseDouble(bad, d)) << bad;
    float f = 0;
    // 1e39 fits a double but exceeds the largest float, about 3.4e38.
    EXPECT_TRUE(TryParseSingle("1e39", f));
    EXPECT_EQ(f, INFINITY);
}

TEST(NumberTextTest, Booleans) {
    bool b = false;
    EXPECT_EQ(ToInvariantString(true), "True");
    EXPECT_TRUE(TryParseBoolean("tRuE", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(TryParseBoolean(" False ", b, true));
    EXPECT_FALSE(b);
    EXPECT_FALSE(TryParseBoolean("1", b));
    EXPECT_FALSE(TryParseBoolean(" true", b));
}

TEST(Base64Test, RoundTripAndRejects) {
    const std::vector<uint8_t> bytes = {0, 1, 2, 250, 251, 252, 253};
    // Lengths 0 to 7 cover empty input and all three remainders modulo 3, thus no padding, two
    // padding characters and one.
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(n));
        const std::string text = Base64::Encode(part);
        auto back = Base64::Decode(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, part);
    }
    EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{'f', 'o', 'o', 'b'}), "Zm9vYg==");
    auto spaced = Base64::Decode("Zm9v\r\nYg==");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->size(), 4u);
    // Rejected are a length that is not a multiple of four, misplaced or surplus padding, a
    // foreign character, and data after the padding.
    for (const char* bad : {"Zm9", "Zm9vY===", "Zm=v", "Zm9v!A==", "=Zm9", "Zg==Zg=="}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
}
