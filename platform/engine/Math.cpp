/*
 * Computes the rotations and angle conversions of the scene graph. Euler angles become quaternions
 * through AngleAxis and products, and come back through rotation matrix entries and Repeat360.
 * Trigonometry runs partly in double, while stored results are float.
 */
#include "platform/engine/Math.h"

#include <numbers>

namespace Platform {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
}  // namespace

// NaN and infinity give 0; 370 gives 10 and -90 gives 270, since fmod keeps the sign of its input.
float Repeat360(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // fmod of a tiny negative number plus 360 rounds to 360 itself.
    if (r >= 360.0f) r = 0.0f;
    return r;
}

Vector3 Vector3::InverseScale(Vector3 a, Vector3 b) {
    return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f, b.z != 0 ? a.z / b.z : 0.0f};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    // The axis may have any length but zero, as s divides it out.
    const float len = axis.Magnitude();
    if (len == 0.0f) return Identity();
    const double half = degrees * kDegToRad * 0.5;
    const float s = static_cast<float>(std::sin(half)) / len;
    return {axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(Vector3 d) {
    // About Z first, then X, then Y: q = qy * qx * qz.
    const Quaternion qx = AngleAxis(d.x, {1, 0, 0});
    const Quaternion qy = AngleAxis(d.y, {0, 1, 0});
    const Quaternion qz = AngleAxis(d.z, {0, 0, 1});
    // The right factor of a product acts first, so qz turns the vector before qx and qy.
    return qy * (qx * qz);
}

Vector3 Quaternion::EulerAngles() const {
    const double X = x, Y = y, Z = z, W = w;
    const double r02 = 2 * (X * Z + W * Y);
    const double r22 = 1 - 2 * (X * X + Y * Y);
    const double r12 = 2 * (Y * Z - W * X);
    const double r10 = 2 * (X * Y + W * Z);
    const double r11 = 1 - 2 * (X * X + Z * Z);
    const double r20 = 2 * (X * Z - W * Y);
    const double r00 = 1 - 2 * (Y * Y + Z * Z);
    // Rounding can push this sine just past 1, where asin would return NaN.
    double sx = -r12;
    if (sx > 1) sx = 1;
    if (sx < -1) sx = -1;
    double ax, ay, az;
    ax = std::asin(sx);
    if (std::abs(sx) > 0.9999995) {
        // Looking straight up or down: the Y and Z turns coincide; all of it goes to Y.
        az = 0;
        // Euler (90, 30, 10) comes back as about (90, 20, 0), which is the same rotation.
        ay = std::atan2(-r20, r00);
    } else {
        ay = std::atan2(r02, r22);
        az = std::atan2(r10, r11);
    }
    return {Repeat360(static_cast<float>(ax * kRadToDeg)), Repeat360(static_cast<float>(ay * kRadToDeg)),
            Repeat360(static_cast<float>(az * kRadToDeg))};
}

Quaternion Quaternion::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len == 0.0f || !std::isfinite(len)) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter arc.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    // Less than about 3.6 degrees apart, sinom nears 0 and the division below loses accuracy, so
    // plain linear weights serve; Normalized restores the unit length.
    if (cosom > 0.9995f) {
        s0 = 1 - t;
        s1 = t;
    } else {
        const float omega = std::acos(cosom);
        const float sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion(a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1).Normalized();
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u × v) + 2u × (u × v), with u the vector part.
    const Vector3 u(q.x, q.y, q.z);
    // The identity holds only for a unit q; other lengths would also distort the vector.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace Platform
