/*
 * Supplies the numeric helpers behind the widgets: rounding, index and angle wrapping, hex and
 * colour packing, rectangle conversion, springs, hit distances and conversion between cameras.
 * Nearly all are pure functions of their arguments; SpringDampen also updates the caller's
 * velocity, OverlayPosition moves an object, and one AdjustByDPI overload looks up the current
 * engine. RoundToInt lies under the pixel, colour, DPI and frame-time code, so a change to its
 * rounding shows in all of them. Rectangle work goes through Edges, and spring work first cuts the
 * frame into whole milliseconds.
 */
#include "framework/ludra/MathHelper.h"

#include <cmath>
#include <limits>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Numeric.h"

namespace Tessil::LudraDez {

using Platform::Color;
using Platform::Quaternion;
using Platform::Rect;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// The engine's minimum: the second value when the first is NaN.
float MinOf(float a, float b) { return a < b ? a : b; }
// NaN fails both comparisons and comes back as NaN.
float Clamp01(float t) { return t < 0 ? 0.0f : (t > 1 ? 1.0f : t); }
// The engine's float interpolation, its factor clamped.
float LerpClamped(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Zero counts as positive, so the result is never 0.
float SignOf(float f) { return f >= 0 ? 1.0f : -1.0f; }

// Whole milliseconds of a frame, at most one second of them.
int32_t FrameMilliseconds(float deltaTime) { return MathHelper::RoundToInt(MinOf(deltaTime, 1.0f) * 1000.0f); }

// A rectangle edited by its edges as the engine's rectangle is: moving the
// lower edge keeps the upper one, moving the upper edge keeps the lower one.
struct Edges {
    explicit Edges(Rect r) : x(r.x), y(r.y), w(r.width), h(r.height) {}
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + w; }
    float YMax() const { return y + h; }
    void SetXMin(float v) {
        // The upper edge is derived from x and w, so it has to be read before x is overwritten.
        const float oldMax = XMax();
        x = v;
        w = oldMax - x;
    }
    void SetYMin(float v) {
        const float oldMax = YMax();
        y = v;
        h = oldMax - y;
    }
    // Measured from the current lower edge, so when both edges change the lower one is set first
    // and this fixes the final width.
    void SetXMax(float v) { w = v - x; }
    void SetYMax(float v) { h = v - y; }
    Rect ToRect() const { return Rect(x, y, w, h); }
    float x, y, w, h;
};

// Fills the string from the right, one hex digit per four bits, and leaves leading zeros in place.
// Bits beyond the requested digits are dropped: 0x1AB in two digits gives "AB".
std::string HexDigits(uint32_t value, int digits) {
    std::string s(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        s[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    }
    return s;
}

// The channel as a whole number of 255ths, saturated to 32 bits.
uint32_t ChannelBits(float channel) { return static_cast<uint32_t>(MathHelper::RoundToInt(channel * 255.0f)); }

}  // namespace

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Results beyond the 32-bit range
// stop at its ends.
int32_t MathHelper::RoundToInt(float f) { return SaturatingTruncate<int32_t>(RoundHalfEven(static_cast<double>(f))); }

// The factor is not clamped, so it can run past either end: from 0 to 10 with factor 1.5 gives 15.
float MathHelper::Lerp(float from, float to, float factor) { return from * (1.0f - factor) + to * factor; }

// Expects max to be at least 1. With max 5, an index of -2 gives 0 and 7 gives 4.
int32_t MathHelper::ClampIndex(int32_t val, int32_t max) {
    if (val < 0) return 0;
    if (val < max) return val;
    return max - 1;
}

int32_t MathHelper::RepeatIndex(int32_t val, int32_t max) {
    if (max < 1) return 0;
    const int64_t m = max;
    // The C++ remainder keeps the sign of val, so max is added and the remainder taken again: -1
    // with max 5 gives -1, then 4. The sum is done in 64 bits because it can exceed 32 bits when
    // max is large.
    return static_cast<int32_t>(((static_cast<int64_t>(val) % m) + m) % m);
}

// The result lies from -180 to 180 with both ends kept as they are: 190 gives -170, while 180
// stays 180.
float MathHelper::WrapAngle(float angle) {
    // Infinite angles have no place on the circle, and angles so large that
    // subtracting 360 no longer changes them would loop for ever: those are
    // reduced exactly first. Smaller angles keep the stepwise result.
    if (!std::isfinite(angle)) return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(angle) > 360.0f * 4096.0f) angle = std::fmod(angle, 360.0f);
    while (angle > 180.0f) angle -= 360.0f;
    while (angle < -180.0f) angle += 360.0f;
    return angle;
}

// Floor rounds downwards, so negative values wrap up from below: -0.25 gives 0.75.
float MathHelper::Wrap01(float val) { return val - std::floor(val); }

int32_t MathHelper::HexToDecimal(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return 10 + ch - 'a';
    if (ch >= 'A' && ch <= 'F') return 10 + ch - 'A';
    // A character that is no hex digit counts as F; no error is raised.
    return 15;
}

char MathHelper::DecimalToHexChar(int32_t num) {
    if (num > 15) return 'F';
    if (num < 10) return static_cast<char>(static_cast<unsigned char>('0' + num));
    return static_cast<char>('A' + (num - 10));
}

// The cast to unsigned makes negative numbers print as their two's complement bits, so -1 gives
// "FF" here and "FFFFFFFF" in the 32-bit form.
std::string MathHelper::DecimalToHex8(int32_t num) { return HexDigits(static_cast<uint32_t>(num) & 0xFFu, 2); }
std::string MathHelper::DecimalToHex24(int32_t num) { return HexDigits(static_cast<uint32_t>(num) & 0xFFFFFFu, 6); }
std::string MathHelper::DecimalToHex32(int32_t num) { return HexDigits(static_cast<uint32_t>(num), 8); }

std::string MathHelper::IntToBinary(int32_t val, int32_t bits) {
    std::string s;
    if (bits <= 0) return s;
    const uint32_t word = static_cast<uint32_t>(val);
    for (int32_t i = bits - 1; i >= 0; --i) {
        // The space goes in front of bits 23, 15 and 7, so 5 in 10 bits gives "00 00000101", and a
        // width of 8, 16 or 24 starts with a space.
        if (i == 23 || i == 15 || i == 7) s.push_back(' ');
        // A bit above the word is 0; shifting by it would be undefined.
        const bool set = i < 32 && ((word >> i) & 1u) != 0;
        s.push_back(set ? '1' : '0');
    }
    return s;
}

// Packs red in the top byte, then green, blue and alpha. The channels are not masked, so they must
// lie between 0 and 1 to stay inside their own bytes. Opaque red gives 0xFF0000FF, which is
// negative as a signed result.
int32_t MathHelper::ColorToInt(Color c) {
    uint32_t r = 0;
    r |= ChannelBits(c.r) << 24;
    r |= ChannelBits(c.g) << 16;
    r |= ChannelBits(c.b) << 8;
    r |= ChannelBits(c.a);
    return static_cast<int32_t>(r);
}

Color MathHelper::IntToColor(int32_t val) {
    const uint32_t u = static_cast<uint32_t>(val);
    return Color(static_cast<float>((u >> 24) & 0xFFu) * InverseByte, static_cast<float>((u >> 16) & 0xFFu) * InverseByte,
                 static_cast<float>((u >> 8) & 0xFFu) * InverseByte, static_cast<float>(u & 0xFFu) * InverseByte);
}

Color MathHelper::HexToColor(uint32_t val) { return IntToColor(static_cast<int32_t>(val)); }

Rect MathHelper::ConvertToTexCoords(Rect rect, int32_t width, int32_t height) {
    // A zero size would divide by zero, so the rectangle is returned unconverted.
    if (width == 0 || height == 0) return rect;
    const Edges in(rect);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    Edges out(rect);
    out.SetXMin(in.XMin() / w);
    out.SetXMax(in.XMax() / w);
    // The vertical axis flips, so the old upper edge becomes the new lower one. In a 100 by 200
    // texture, y from 20 to 60 becomes 0.7 to 0.9. Reading from the untouched copy matters, as out
    // has already changed.
    out.SetYMin(1.0f - in.YMax() / h);
    out.SetYMax(1.0f - in.YMin() / h);
    return out.ToRect();
}

Rect MathHelper::ConvertToPixels(Rect rect, int32_t width, int32_t height, bool round) {
    const Edges in(rect);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    float xMin = w * in.XMin();
    float xMax = w * in.XMax();
    // Undoes the flip of ConvertToTexCoords: with height 200, 0.7 to 0.9 gives 20 to 60 again.
    float yMin = h * (1.0f - in.YMax());
    float yMax = h * (1.0f - in.YMin());
    if (round) {
        xMin = static_cast<float>(RoundToInt(xMin));
        xMax = static_cast<float>(RoundToInt(xMax));
        yMin = static_cast<float>(RoundToInt(yMin));
        yMax = static_cast<float>(RoundToInt(yMax));
    }
    Edges out(rect);
    out.SetXMin(xMin);
    out.SetXMax(xMax);
    out.SetYMin(yMin);
    out.SetYMax(yMax);
    return out.ToRect();
}

// Rounds the edges, not the size. With x 1.4 and width 2.2 the edges 1.4 and 3.6 become 1 and 4,
// so the width is 3, where rounding it directly would give 2.
Rect MathHelper::MakePixelPerfect(Rect rect) {
    Edges e(rect);
    e.SetXMin(static_cast<float>(RoundToInt(e.XMin())));
    e.SetYMin(static_cast<float>(RoundToInt(e.YMin())));
    e.SetXMax(static_cast<float>(RoundToInt(e.XMax())));
    e.SetYMax(static_cast<float>(RoundToInt(e.YMax())));
    return e.ToRect();
}

Rect MathHelper::MakePixelPerfect(Rect rect, int32_t width, int32_t height) {
    // Snapping needs pixel units, so the texture coordinates are converted to pixels and back.
    rect = ConvertToPixels(rect, width, height, true);
    rect = MakePixelPerfect(rect);
    return ConvertToTexCoords(rect, width, height);
}

// Returns the offset to add to the rectangle, worked out for each axis alone. A span of 90 to 120
// in an area of 0 to 100 gives -20.
Vector2 MathHelper::ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea) {
    Vector2 offset;
    float* axes[2] = {&offset.x, &offset.y};
    const float rmin[2] = {minRect.x, minRect.y};
    const float rmax[2] = {maxRect.x, maxRect.y};
    float amin[2] = {minArea.x, minArea.y};
    float amax[2] = {maxArea.x, maxArea.y};
    for (int i = 0; i < 2; ++i) {
        const float contentSize = rmax[i] - rmin[i];
        const float areaSize = amax[i] - amin[i];
        // Content larger than the area cannot fit, so the area is widened on both sides by the
        // excess, and the content may slide as long as it still covers the area. A span of 20 to
        // 170 over 0 to 100 is tested against -50 to 150 and moves by -20.
        if (contentSize > areaSize) {
            const float excess = contentSize - areaSize;
            amin[i] -= excess;
            amax[i] += excess;
        }
        float o = 0;
        if (rmin[i] < amin[i]) o += amin[i] - rmin[i];
        if (rmax[i] > amax[i]) o -= rmax[i] - amax[i];
        *axes[i] = o;
    }
    return offset;
}

namespace {
// The share of the velocity kept after the frame, and the distance factor:
// d^ms and (d^ms - 1) / ln d, with d the velocity kept per millisecond.
template <class V>
V Dampen(V& velocity, float strength, float deltaTime) {
    const int32_t ms = FrameMilliseconds(deltaTime);
    // Without damping the velocity runs on; at full damping it stops at once.
    // The formula below has no value at either end (ln 1 = 0, ln of d <= 0).
    if (strength <= 0) return velocity * (static_cast<float>(ms) * 0.06f);
    if (strength >= 1000.0f) {
        velocity = V();
        return V();
    }
    // Strength is the loss per millisecond in thousandths: 500 gives d = 0.5. After one
    // millisecond total is 0.5 and the distance factor is -0.5 / -0.693, about 0.72.
    const float d = 1.0f - strength * 0.001f;
    const float total = NarrowToSingle(std::pow(static_cast<double>(d), static_cast<double>(ms)));
    const float ln = static_cast<float>(std::log(static_cast<double>(d)));
    // The distance depends on the velocity at the start of the frame, so it is taken before the
    // velocity is reduced.
    const V moved = velocity * ((total - 1.0f) / ln);
    velocity = velocity * total;
    return moved * 0.06f;
}
}  // namespace

Vector3 MathHelper::SpringDampen(Vector3& velocity, float strength, float deltaTime) {
    return Dampen(velocity, strength, deltaTime);
}
Vector2 MathHelper::SpringDampen(Vector2& velocity, float strength, float deltaTime) {
    return Dampen(velocity, strength, deltaTime);
}

float MathHelper::SpringLerp(float strength, float deltaTime) {
    const int32_t ms = FrameMilliseconds(deltaTime);
    float factor = 0;
    if (ms >= 1) {
        const float step = strength * 0.001f;
        // Each millisecond closes the same share of the remaining gap, so strength 10 gives 0.01
        // after one step and 0.0199 after two. A frame that rounds to 0 ms gives 0, meaning no
        // movement.
        for (int32_t i = 0; i < ms; ++i) factor = LerpClamped(factor, 1.0f, step);
    }
    return factor;
}

float MathHelper::SpringLerp(float from, float to, float strength, float deltaTime) {
    const int32_t ms = FrameMilliseconds(deltaTime);
    if (ms >= 1) {
        const float step = strength * 0.001f;
        for (int32_t i = 0; i < ms; ++i) from = LerpClamped(from, to, step);
    }
    return from;
}

Vector2 MathHelper::SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime) {
    // A single factor serves both components, so the point moves straight towards its target.
    const float t = Clamp01(SpringLerp(strength, deltaTime));
    return Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

Vector3 MathHelper::SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime) {
    return Vector3::Lerp(from, to, Clamp01(SpringLerp(strength, deltaTime)));
}

Quaternion MathHelper::SpringLerp(Quaternion from, Quaternion to, float strength, float deltaTime) {
    return Quaternion::Slerp(from, to, Clamp01(SpringLerp(strength, deltaTime)));
}

float MathHelper::RotateTowards(float from, float to, float maxAngle) {
    // Wrapping the difference picks the shorter way round: from 170 to -170 is -340, which wraps
    // to 20. With maxAngle 5 the result is 175. The sum itself is not wrapped and may pass 180.
    float delta = WrapAngle(to - from);
    if (maxAngle < std::fabs(delta)) delta = maxAngle * SignOf(delta);
    return from + delta;
}

float MathHelper::DistancePointToLineSegment(Vector2 point, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float l2 = ab.x * ab.x + ab.y * ab.y;
    auto length = [](Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); };
    // Both ends coincide, so there is no direction to project on and the division below would be
    // by zero.
    if (l2 == 0.0f) return length(point - a);
    const Vector2 ap = point - a;
    // The position of the nearest point along the line, 0 at a and 1 at b; outside that range the
    // nearer end counts. For a segment from (0, 0) to (10, 0) and the point (13, 4), t is 1.3 and
    // the distance to b is 5.
    const float t = (ap.x * ab.x + ap.y * ab.y) / l2;
    if (t < 0.0f) return length(point - a);
    if (t > 1.0f) return length(point - b);
    const Vector2 projection = a + ab * t;
    return length(point - projection);
}

float MathHelper::DistanceToRectangle(const std::array<Vector2, 4>& p, Vector2 mousePos) {
    bool inside = false;
    // Counts the edges crossed by a ray running from the point towards larger x; an odd count
    // means inside. The corners must follow the outline in order. The first test also ensures that
    // the two y values differ, so the division is never by zero.
    for (std::size_t i = 0, j = 3; i < 4; j = i++) {
        if ((p[i].y > mousePos.y) != (p[j].y > mousePos.y) &&
            mousePos.x < p[i].x + (mousePos.y - p[i].y) * (p[j].x - p[i].x) / (p[j].y - p[i].y)) {
            inside = !inside;
        }
    }
    if (inside) return 0.0f;
    // A negative value marks that no edge has been measured yet.
    float dist = -1.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const float d = DistancePointToLineSegment(mousePos, p[i], p[(i + 1) % 4]);
        if (dist < 0.0f || d < dist) dist = d;
    }
    return dist;
}

float MathHelper::DistanceToRectangle(const std::array<Vector3, 4>& worldPoints, Vector2 mousePos,
                                      const Platform::Camera& cam) {
    std::array<Vector2, 4> screen;
    // Depth is dropped after projection, so mousePos has to be in this camera's screen
    // coordinates.
    for (std::size_t i = 0; i < 4; ++i) screen[i] = cam.WorldToScreenPoint(worldPoints[i]).xy();
    return DistanceToRectangle(screen, mousePos);
}

int32_t MathHelper::AdjustByDPI(float height) {
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) throw InvalidOperationException("No engine is running.");
    return AdjustByDPI(*engine, height);
}

int32_t MathHelper::AdjustByDPI(Platform::Engine& engine, float height) {
    float dpi = engine.Screen().Dpi;
    // A reported density of 0 is replaced by a default that depends on the kind of platform.
    if (dpi == 0.0f) dpi = engine.App().IsMobilePlatform() ? 160.0f : 96.0f;
    int32_t size = RoundToInt((96.0f / dpi) * height);
    // Odd sizes go up to the next even one: height 15 at 96 dpi gives 16.
    if ((size & 1) != 0) ++size;
    return size;
}

Vector3 MathHelper::WorldToLocalPoint(Vector3 worldPos, const Platform::Camera& worldCam, const Platform::Camera& uiCam,
                                      const Platform::SceneObject* relativeTo) {
    // The viewport position is the link between the two cameras: the point is placed where the
    // second camera shows it at the same spot in its view.
    const Vector3 viewport = worldCam.WorldToViewportPoint(worldPos);
    const Vector3 world = uiCam.ViewportToWorldPoint(viewport);
    // The result is relative to the parent of relativeTo, not to the object itself, so it can
    // serve as that object's local position.
    if (relativeTo && relativeTo->Parent()) return relativeTo->Parent()->InverseTransformPoint(world);
    return world;
}

void MathHelper::OverlayPosition(Platform::SceneObject& trans, Vector3 worldPos, const Platform::Camera& worldCam,
                                 const Platform::Camera& myCam) {
    const Vector3 viewport = worldCam.WorldToViewportPoint(worldPos);
    const Vector3 world = myCam.ViewportToWorldPoint(viewport);
    if (trans.Parent()) {
        trans.SetLocalPosition(trans.Parent()->InverseTransformPoint(world));
    } else {
        // Without a parent, local and world space are the same.
        trans.SetLocalPosition(world);
    }
}

}  // namespace Tessil::LudraDez
