/*
 * Computes new anchored positions for rectangles, either against a side of another one or back
 * inside an area. Both public placements work from the bounds and end in Place, which stores the
 * position and passes it to the setter.
 */
#include "game/board/MathScreenHelper.h"

#include <cmath>

namespace Varnik::Game {

Vector2 MathScreenHelper::GetBoundsOffset(const ScreenBounds& bounds, ScreenSide side) noexcept {
    const float ex = bounds.Extents.x;
    const float ey = bounds.Extents.y;
    switch (side) {
        case ScreenSide::Bottom: return {0, ey};
        case ScreenSide::BottomLeft: return {ex, ey};
        case ScreenSide::BottomRight: return {-ex, ey};
        case ScreenSide::Left: return {ex, 0};
        case ScreenSide::Right: return {-ex, 0};
        case ScreenSide::Top: return {0, -ey};
        case ScreenSide::TopLeft: return {ex, -ey};
        case ScreenSide::TopRight: return {-ex, -ey};
        // A value outside the enum gives no offset, so the centre itself is the anchor point.
        default: return {0, 0};
    }
}

namespace {
void Place(ScreenRect& rect, Vector2 position) {
    rect.AnchoredPosition = position;
    // The setter is optional; without one only the stored position changes.
    if (rect.SetAnchoredPosition) rect.SetAnchoredPosition(position);
}

// With centre 90, extent 20 and size 200, the high edge 110 passes the limit 100 and the shift is
// -10. The low edge is tested first, so a rectangle that crosses both limits is lined up with the
// low one.
float AxisShift(float centre, float extent, float low, float size) noexcept {
    const float lowEdge = centre - extent;
    const float highEdge = centre + extent;
    const float highLimit = size / 2.0f;
    if (lowEdge < low) return std::fabs(lowEdge - low);
    if (highEdge > highLimit) return -std::fabs(highEdge - highLimit);
    return 0.0f;
}
}  // namespace

void MathScreenHelper::AnchorTo(ScreenRect& src, ScreenSide srcSide, const ScreenRect* tar, ScreenSide tarSide) {
    if (!tar || tar == &src || (tar->Identity && tar->Identity == src.Identity)) return;
    const Vector2 tarOffset = GetBoundsOffset(tar->Bounds, tarSide);
    const Vector2 srcOffset = GetBoundsOffset(src.Bounds, srcSide);
    // A target centred at x 50 with extent 10 has its right side at 50 - (-10) = 60; a source of
    // extent 5 joined by its left side is then centred at 65.
    const float x = tar->Bounds.Center.x - tarOffset.x;
    const float y = tar->Bounds.Center.y - tarOffset.y;
    Place(src, {x + srcOffset.x, y + srcOffset.y});
}

bool MathScreenHelper::SetUIArea(ScreenRect& target, const ScreenArea& area) {
    const Vector2 shift{AxisShift(target.Bounds.Center.x, target.Bounds.Extents.x, area.x, area.width),
                        AxisShift(target.Bounds.Center.y, target.Bounds.Extents.y, area.y, area.height)};
    if (shift.x == 0.0f && shift.y == 0.0f) return false;
    Place(target, {target.AnchoredPosition.x + shift.x, target.AnchoredPosition.y + shift.y});
    return true;
}

}  // namespace Varnik::Game
