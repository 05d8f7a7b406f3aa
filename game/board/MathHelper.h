/*
 * Maps numbers and vectors linearly from one range to another and adds or scales vectors by
 * component. The forms with an input range first turn the value into a rate, the Trim forms hold
 * that rate between 0 and 1, and the scalar Interpolate then applies it to the output range. The
 * vector forms run the scalar ones per axis, and nothing here keeps state.
 */
#pragma once
// Small scalar and vector helpers of the board's scene space, in single
// precision with one rounding per operation (the replay depends on it).
#include <algorithm>

namespace Varnik::Game {

struct Vector2 {
    float x = 0, y = 0;
    // Exact comparison per component: a vector holding NaN is not equal even to itself.
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

class MathHelper {
public:
    // A rate of 0.25 from 10 to 20 gives 10 + 2.5 = 12.5. The rate is not limited here, so 1.5
    // gives 25. Each step is stored in its own float to keep the roundings apart; merging them
    // could change the last bit.
    static float Interpolate(float rate, float outBegin, float outEnd) noexcept {
        const float span = outEnd - outBegin;
        const float scaled = span * rate;
        return outBegin + scaled;
    }
    static float Interpolate(float inBegin, float inEnd, float inValue, float outBegin, float outEnd) noexcept {
        return Interpolate(Normalise(inBegin, inEnd, inValue), outBegin, outEnd);
    }
    static float InterpolateTrim(float rate, float outBegin, float outEnd) noexcept {
        return Interpolate(Clamp01(rate), outBegin, outEnd);
    }
    // With an input range of 2 to 6, the value 8 has rate 6 / 4 = 1.5, which is clamped to 1 and
    // gives outEnd.
    static float InterpolateTrim(float inBegin, float inEnd, float inValue, float outBegin, float outEnd) noexcept {
        return Interpolate(Clamp01(Normalise(inBegin, inEnd, inValue)), outBegin, outEnd);
    }

    static Vector3 Interpolate(float rate, Vector3 outBegin, Vector3 outEnd) noexcept {
        return {Interpolate(rate, outBegin.x, outEnd.x), Interpolate(rate, outBegin.y, outEnd.y),
                Interpolate(rate, outBegin.z, outEnd.z)};
    }
    static Vector3 InterpolateTrim(float rate, Vector3 outBegin, Vector3 outEnd) noexcept {
        return Interpolate(Clamp01(rate), outBegin, outEnd);
    }
    static Vector3 Interpolate(Vector3 inBegin, Vector3 inEnd, Vector3 inValue, Vector3 outBegin,
                               Vector3 outEnd) noexcept {
        return {Interpolate(inBegin.x, inEnd.x, inValue.x, outBegin.x, outEnd.x),
                Interpolate(inBegin.y, inEnd.y, inValue.y, outBegin.y, outEnd.y),
                Interpolate(inBegin.z, inEnd.z, inValue.z, outBegin.z, outEnd.z)};
    }
    // Each axis is clamped by itself, so x can rest at its end while y is still moving.
    static Vector3 InterpolateTrim(Vector3 inBegin, Vector3 inEnd, Vector3 inValue, Vector3 outBegin,
                                   Vector3 outEnd) noexcept {
        return {InterpolateTrim(inBegin.x, inEnd.x, inValue.x, outBegin.x, outEnd.x),
                InterpolateTrim(inBegin.y, inEnd.y, inValue.y, outBegin.y, outEnd.y),
                InterpolateTrim(inBegin.z, inEnd.z, inValue.z, outBegin.z, outEnd.z)};
    }

    static Vector3 AddX(Vector3 v, float x) noexcept { return {v.x + x, v.y, v.z}; }
    static Vector3 AddY(Vector3 v, float y) noexcept { return {v.x, v.y + y, v.z}; }
    static Vector3 AddZ(Vector3 v, float z) noexcept { return {v.x, v.y, v.z + z}; }
    static Vector3 Add(Vector3 v, Vector3 add) noexcept { return {v.x + add.x, v.y + add.y, v.z + add.z}; }
    static Vector3 Add(Vector3 v, Vector2 add) noexcept { return {v.x + add.x, v.y + add.y, v.z}; }
    static Vector3 Add(Vector3 v, float x, float y) noexcept { return {v.x + x, v.y + y, v.z}; }
    static Vector3 Add(Vector3 v, float x, float y, float z) noexcept { return {v.x + x, v.y + y, v.z + z}; }
    static Vector3 Multiply(Vector3 v, float m) noexcept { return {v.x * m, v.y * m, v.z * m}; }
    static Vector3 Multiply(Vector3 v, Vector3 m) noexcept { return {v.x * m.x, v.y * m.y, v.z * m.z}; }

private:
    // A falling range works too: from 6 to 2, the value 5 gives -1 / -4 = 0.25. When both ends are
    // equal the division gives an infinity, or NaN for a value on that same point; Clamp01 turns
    // the infinity into 0 or 1.
    static float Normalise(float inBegin, float inEnd, float inValue) noexcept {
        const float offset = inValue - inBegin;
        const float range = inEnd - inBegin;
        return offset / range;
    }
    // NaN stays NaN, as a comparison-based clamp leaves it.
    static float Clamp01(float v) noexcept { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
};

}  // namespace Varnik::Game
