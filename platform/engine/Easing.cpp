/*
 * Evaluates easing curves and converts them to and from their names through one table built from
 * PLATFORM_EASES. The Ease enum expands from the same list, so an Ease value is the index of its
 * row. Evaluate settles the ends and unknown values first, so a curve it calls gets t strictly
 * between 0 and 1.
 */
#include "platform/engine/Easing.h"

#include <cmath>
#include <numbers>

namespace Platform {

namespace {

// Four parabolas of equal steepness, joined where each reaches 1. For t = 0.5 the second applies:
// t becomes about -0.045, giving about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct Curves {
    static float Linear(float t) { return t; }
    static float InQuad(float t) { return t * t; }
    static float OutQuad(float t) { return t * (2.0f - t); }
    static float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t; }
    static float InCubic(float t) { return t * t * t; }
    static float OutCubic(float t) {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    static float InOutCubic(float t) {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    static float OutQuint(float t) {
        const float u = t - 1.0f;
        return u * u * u * u * u + 1.0f;
    }
    static float OutBack(float t) {
        const float s = BackOvershoot;
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    // Runs below 0 until t is about 0.63, so callers must accept negative progress.
    static float InBack(float t) {
        const float s = BackOvershoot;
        return t * t * ((s + 1.0f) * t - s);
    }
    static float OutCirc(float t) {
        const float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    static float OutElastic(float t) {
        const float p = ElasticPeriod;
        // Starts the sine at -1, so the curve begins at 0. At t = 1 the formula still gives about
        // 1.0005, which Evaluate's exact end hides.
        const float s = p / 4.0f;  // amplitude 1: a quarter period
        return ElasticAmplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * std::numbers::pi_v<float>) / p) +
               1.0f;
    }
    static float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
};

struct Entry {
    std::string_view name;
    float (*curve)(float);
};

constexpr Entry kTable[] = {
#define PLATFORM_EASE_ENTRY(n) {#n, &Curves::n},
    PLATFORM_EASES(PLATFORM_EASE_ENTRY)
#undef PLATFORM_EASE_ENTRY
};

}  // namespace

// A NaN t fails the first comparison and gives 0.
float Evaluate(Ease ease, float t) {
    // Exact ends for every curve, whatever its formula rounds to there.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // A negative value wraps to a huge index, so one bound check catches it too; the result is
    // then linear.
    const auto i = static_cast<size_t>(ease);
    if (i >= std::size(kTable)) return t;
    return kTable[i].curve(t);
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < std::size(kTable) ? kTable[i].name : std::string_view();
}

// The match is exact, case included: "outquad" gives none.
std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < std::size(kTable); ++i)
        if (kTable[i].name == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace Platform
