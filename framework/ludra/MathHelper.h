#pragma once
// Small numeric helpers of the engine-facing user interface: index and angle
// wrapping, hexadecimal and binary texts, colours packed into 32-bit integers,
// pixel rectangles and texture coordinates, frame-rate independent springs,
// pointer distances, density scaling and overlay placement.
//
// Single precision throughout, one rounding per operation in the written
// order; rounding to an integer sends halves to the even neighbour and
// saturates (NaN gives 0).
#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace Tessil::LudraDez {

class MathHelper {
public:
    // 1/255 as the single-precision constant the colour conversions multiply by.
    static constexpr float InverseByte = 0.003921569f;

    static float Lerp(float from, float to, float factor);
    static int32_t ClampIndex(int32_t val, int32_t max);
    static int32_t RepeatIndex(int32_t val, int32_t max);
    static float WrapAngle(float angle);
    static float Wrap01(float val);
    static int32_t HexToDecimal(char ch);
    static char DecimalToHexChar(int32_t num);
    static std::string DecimalToHex8(int32_t num);
    static std::string DecimalToHex24(int32_t num);
    static std::string DecimalToHex32(int32_t num);
    static std::string IntToBinary(int32_t val, int32_t bits);

    static int32_t ColorToInt(Platform::Color c);
    static Platform::Color IntToColor(int32_t val);
    static Platform::Color HexToColor(uint32_t val);

    static Platform::Rect ConvertToTexCoords(Platform::Rect rect, int32_t width, int32_t height);
    static Platform::Rect ConvertToPixels(Platform::Rect rect, int32_t width, int32_t height, bool round);
    static Platform::Rect MakePixelPerfect(Platform::Rect rect);
    static Platform::Rect MakePixelPerfect(Platform::Rect rect, int32_t width, int32_t height);
    static Platform::Vector2 ConstrainRect(Platform::Vector2 minRect, Platform::Vector2 maxRect,
                                           Platform::Vector2 minArea, Platform::Vector2 maxArea);

    // The distance moved this frame (in 60ths of a second); `velocity` loses
    // what the damping takes. Strength 0 or less damps nothing; 1000 or more
    // stops the velocity at once.
    static Platform::Vector3 SpringDampen(Platform::Vector3& velocity, float strength, float deltaTime);
    static Platform::Vector2 SpringDampen(Platform::Vector2& velocity, float strength, float deltaTime);
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static Platform::Vector2 SpringLerp(Platform::Vector2 from, Platform::Vector2 to, float strength, float deltaTime);
    static Platform::Vector3 SpringLerp(Platform::Vector3 from, Platform::Vector3 to, float strength, float deltaTime);
    static Platform::Quaternion SpringLerp(Platform::Quaternion from, Platform::Quaternion to, float strength,
                                           float deltaTime);
    static float RotateTowards(float from, float to, float maxAngle);

    static float DistancePointToLineSegment(Platform::Vector2 point, Platform::Vector2 a, Platform::Vector2 b);
    // Four corners in order; 0 inside.
    static float DistanceToRectangle(const std::array<Platform::Vector2, 4>& screenPoints, Platform::Vector2 mousePos);
    static float DistanceToRectangle(const std::array<Platform::Vector3, 4>& worldPoints, Platform::Vector2 mousePos,
                                     const Platform::Camera& cam);

    // On the current engine's screen; an invalid-operation error when none runs.
    static int32_t AdjustByDPI(float height);
    static int32_t AdjustByDPI(Platform::Engine& engine, float height);

    static Platform::Vector3 WorldToLocalPoint(Platform::Vector3 worldPos, const Platform::Camera& worldCam,
                                               const Platform::Camera& uiCam, const Platform::SceneObject* relativeTo);
    static void OverlayPosition(Platform::SceneObject& trans, Platform::Vector3 worldPos,
                                const Platform::Camera& worldCam, const Platform::Camera& myCam);

    // The engine's rounding: nearest, halves to even, saturated, NaN to 0.
    static int32_t RoundToInt(float f);
};

}  // namespace Tessil::LudraDez
