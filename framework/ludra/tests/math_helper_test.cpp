/*
 * Compares the numeric helpers with exact results at the edges of their input: empty ranges,
 * wrapped indices and angles, oversized widths, infinities and values that are not numbers. Most
 * cases sit in one table whose rows turn a result into text, so that different result types share
 * a single comparison. The remaining tests cover helpers that change their argument or return
 * rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "framework/core/types/Value.h"
#include "framework/ludra/MathHelper.h"
#include "platform/engine/Engine.h"

namespace Tessil::LudraDez {
namespace {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Vector3;
using M = MathHelper;

std::string Text(int32_t v) { return std::to_string(v); }
std::string Text(float v) { return Value(v).ToString(); }
std::string Text(char c) { return std::string(1, c); }
// The quotes make leading blanks and zeros visible and set strings apart from single characters:
// "'FF'" against "F".
std::string Text(const std::string& s) { return "'" + s + "'"; }
std::string Text(Color c) { return Text(c.r) + "," + Text(c.g) + "," + Text(c.b) + "," + Text(c.a); }
std::string Text(Vector2 v) { return Text(v.x) + "," + Text(v.y); }

// The spring factor of strength 1 (a step of 0.001) after n steps.
float Stepped(int n) {
    // Each step closes a thousandth of the gap left to 1, giving 0.001 and then 0.001999. It stays
    // in float and in this order of operations so that its rounding can match the helper's.
    float f = 0;
    for (int i = 0; i < n; ++i) f = f + (1.0f - f) * 0.001f;
    return f;
}

// Actual is a function so that the helper runs in the loop, where a failure can be reported with
// the row's name.
struct Case {
    const char* What;
    std::function<std::string()> Actual;
    std::string Expected;
};

TEST(MathHelperTest, EdgeCasesHoldExactly) {
    Platform::Engine engine;  // 96 dpi on the desktop
    // Some rows traced: RepeatIndex(7, 3) takes off 3 twice and leaves 1, and WrapAngle(-190) adds
    // 360 to reach 170. An empty range gives -1 when clamped but 0 when repeated. A rectangle
    // 0..10 moves by 2 to fit 2..20, while one of width 30 cannot fit 0..20 and stays at 0.
    // SpringLerp takes no step for 0.0004 and stops at 1000 steps for 5.
    const Case cases[] = {
        {"ClampIndex(5, 3)", [] { return Text(M::ClampIndex(5, 3)); }, "2"},
        {"ClampIndex(-1, 3)", [] { return Text(M::ClampIndex(-1, 3)); }, "0"},
        {"ClampIndex(0, 0)", [] { return Text(M::ClampIndex(0, 0)); }, "-1"},
        {"RepeatIndex(-1, 3)", [] { return Text(M::RepeatIndex(-1, 3)); }, "2"},
        {"RepeatIndex(7, 3)", [] { return Text(M::RepeatIndex(7, 3)); }, "1"},
        {"RepeatIndex(4, 0)", [] { return Text(M::RepeatIndex(4, 0)); }, "0"},
        {"WrapAngle(540)", [] { return Text(M::WrapAngle(540)); }, "180"},
        {"WrapAngle(-190)", [] { return Text(M::WrapAngle(-190)); }, "170"},
        {"HexToDecimal('G')", [] { return Text(M::HexToDecimal('G')); }, "15"},
        {"DecimalToHexChar(16)", [] { return Text(M::DecimalToHexChar(16)); }, "F"},
        {"DecimalToHex24(-1)", [] { return Text(M::DecimalToHex24(-1)); }, "'FFFFFF'"},
        {"DecimalToHex8(255)", [] { return Text(M::DecimalToHex8(255)); }, "'FF'"},
        {"DecimalToHex32(1)", [] { return Text(M::DecimalToHex32(1)); }, "'00000001'"},
        {"IntToBinary(5, 10)", [] { return Text(M::IntToBinary(5, 10)); }, "'00 00000101'"},
        {"IntToBinary(5, 8)", [] { return Text(M::IntToBinary(5, 8)); }, "' 00000101'"},
        {"ColorToInt(white)", [] { return Text(M::ColorToInt(Color::White())); }, "-1"},
        {"IntToColor(FF0000FF)",
         [] { return Text(M::IntToColor(static_cast<int32_t>(0xFF0000FFu))); }, "1,0,0,1"},
        {"SpringLerp(s, 0.0004)", [] { return Text(M::SpringLerp(100.0f, 0.0004f)); }, "0"},
        {"SpringLerp(s, 5) takes 1000 steps", [] { return Text(M::SpringLerp(1.0f, 5.0f)); }, Text(Stepped(1000))},
        {"ConstrainRect 0..10 in 2..20",
         [] { return Text(M::ConstrainRect({0, 0}, {10, 10}, {2, 2}, {20, 20})); }, "2,2"},
        {"ConstrainRect 0..30 in 0..20",
         [] { return Text(M::ConstrainRect({0, 0}, {30, 30}, {0, 0}, {20, 20})); }, "0,0"},
        {"inside the corners",
         [] { return Text(M::DistanceToRectangle({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, {5, 5})); }, "0"},
        {"3 left of the left edge's middle",
         [] { return Text(M::DistanceToRectangle({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, {-3, 5})); }, "3"},
        {"AdjustByDPI(25) at 96 dpi", [&engine] { return Text(M::AdjustByDPI(engine, 25)); }, "26"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Actual(), c.Expected) << c.What;
}

TEST(MathHelperTest, DegenerateInputsGiveSoundResults) {
    // Damping: the formula has no value at strength 0 or 1000; the ends are
    // the undamped run and the immediate stop.
    Vector3 v(1, 2, 0);
    // Undamped movement is velocity times 60 times seconds: 1 * 60 * 0.5 = 30 and 2 * 60 * 0.5 =
    // 60. The velocity is passed by reference and must come back unchanged.
    EXPECT_EQ(M::SpringDampen(v, 0, 0.5f), Vector3(30, 60, 0));
    EXPECT_EQ(v, Vector3(1, 2, 0));
    EXPECT_EQ(M::SpringDampen(v, 1000, 0.5f), Vector3());
    EXPECT_EQ(v, Vector3());
    Vector2 v2(1, 0);
    // Between the two ends the exact value is left open; it must be finite and forward, with the
    // velocity reduced.
    const Vector2 moved = M::SpringDampen(v2, 100, 0.1f);
    EXPECT_TRUE(std::isfinite(moved.x));
    EXPECT_GT(moved.x, 0);
    EXPECT_LT(v2.x, 1);

    // Bits above the 32-bit word read 0; widths 0 or less give nothing.
    EXPECT_EQ(M::IntToBinary(-1, 34), "0011111111 11111111 11111111 11111111");
    EXPECT_EQ(M::IntToBinary(5, 0), "");
    // Channels beyond the byte saturate before they spill into their neighbours.
    EXPECT_EQ(M::ColorToInt(Color(0, 0, 0, 2)), 510);
    EXPECT_EQ(M::ColorToInt(Color(0, 0, 0, std::nanf(""))), 0);

    // Angles: huge values are reduced without looping for ever; infinity has no angle.
    EXPECT_EQ(M::WrapAngle(180), 180);
    // Both ends of the range are kept as they are, so 180 and -180 remain distinct results.
    EXPECT_EQ(M::WrapAngle(-180), -180);
    // At this size neighbouring floats lie much further apart than 360, so repeated subtraction
    // would leave the value unchanged.
    EXPECT_LE(std::fabs(M::WrapAngle(3.0e30f)), 180);
    EXPECT_TRUE(std::isnan(M::WrapAngle(INFINITY)));
    // The short way from 350 to 10 leads up through 360, so a step of 5 gives 355 and not 345.
    EXPECT_EQ(M::RotateTowards(350, 10, 5), 355);
}

// The edges are rounded, not the size: 2.5..5.5 becomes 2..6 with width 4, and 7.5..10.5 becomes
// 8..10 with height 2.
TEST(MathHelperTest, RectanglesSnapToPixels) {
    // 2.5 rounds to 2 (halves to even), 7.5 to 8.
    EXPECT_EQ(M::MakePixelPerfect(Rect(2.5f, 7.5f, 3, 3)), Rect(2, 8, 4, 2));
    // The vertical axis is flipped: pixels 20..60 of 200 become 1 - 60/200 = 0.7 up to 1 - 20/200
    // = 0.9.
    const Rect tex = M::ConvertToTexCoords(Rect(10, 20, 30, 40), 100, 200);
    EXPECT_FLOAT_EQ(tex.x, 0.1f);
    EXPECT_FLOAT_EQ(tex.xMax(), 0.4f);
    EXPECT_FLOAT_EQ(tex.y, 0.7f);
    EXPECT_FLOAT_EQ(tex.yMax(), 0.9f);
    // A width of 0 cannot be divided by, so the rectangle comes back as it was.
    EXPECT_EQ(M::ConvertToTexCoords(Rect(1, 2, 3, 4), 0, 200), Rect(1, 2, 3, 4));
    const Rect px = M::ConvertToPixels(tex, 100, 200, true);
    EXPECT_EQ(px, Rect(10, 20, 30, 40));
    EXPECT_EQ(M::RoundToInt(NAN), 0);
    // 3e9 exceeds the largest 32-bit integer and is held at that limit instead of overflowing.
    EXPECT_EQ(M::RoundToInt(3e9f), INT32_MAX);
}

}  // namespace
}  // namespace Tessil::LudraDez
