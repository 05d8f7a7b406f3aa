#pragma once
// The easing curves, written once as one table: each maps progress t in
// [0, 1] to eased progress, 0 at t = 0 and 1 at t = 1 exactly (some overshoot
// in between). Back curves use the overshoot 1.70158; out-elastic has
// amplitude 1 and period 0.3.
#include <optional>
#include <string_view>

namespace Platform {

#define PLATFORM_EASES(X) \
    X(Linear)             \
    X(InQuad)             \
    X(OutQuad)            \
    X(InOutQuad)          \
    X(InCubic)            \
    X(OutCubic)           \
    X(InOutCubic)         \
    X(OutQuint)           \
    X(OutBack)            \
    X(InBack)             \
    X(OutCirc)            \
    X(OutElastic)         \
    X(InBounce)

enum class Ease : int {
#define PLATFORM_EASE_ENUM(n) n,
    PLATFORM_EASES(PLATFORM_EASE_ENUM)
#undef PLATFORM_EASE_ENUM
};

// The curve a tween uses when none is named.
inline constexpr Ease DefaultEase = Ease::OutQuad;
inline constexpr float BackOvershoot = 1.70158f;
inline constexpr float ElasticPeriod = 0.3f;
inline constexpr float ElasticAmplitude = 1.0f;

float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);
// "OutQuad" and the like; none for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Platform
