#pragma once
// Places screen rectangles next to each other or inside an area. It works on
// plain bounds (centre and half-size, measured relative to the canvas) and
// writes through the rectangle's anchored-position setter, so it needs no UI
// toolkit.
#include <cstdint>
#include <functional>

#include "game/board/MathHelper.h"

namespace Varnik::Game {

enum class ScreenSide : int32_t {
    Bottom = 0,
    BottomLeft = 1,
    BottomRight = 2,
    Left = 3,
    Right = 4,
    Top = 5,
    TopLeft = 6,
    TopRight = 7,
};

struct ScreenBounds {
    Vector2 Center;
    Vector2 Extents;  // half the width and height
};

// One rectangle of the screen: who it is, where it lies, and how to move it.
struct ScreenRect {
    const void* Identity = nullptr;
    ScreenBounds Bounds;
    Vector2 AnchoredPosition;
    std::function<void(Vector2)> SetAnchoredPosition;
};

struct ScreenArea {
    float x = 0, y = 0, width = 0, height = 0;
};

class MathScreenHelper {
public:
    // From the named point of the bounds to their centre.
    static Vector2 GetBoundsOffset(const ScreenBounds& bounds, ScreenSide side) noexcept;
    // Puts the srcSide point of src on the tarSide point of tar; nothing when
    // tar is none or is src itself.
    static void AnchorTo(ScreenRect& src, ScreenSide srcSide, const ScreenRect* tar, ScreenSide tarSide);
    // Pushes target back inside area, axis by axis; true when it moved. The
    // right and top limits are half the area's size: the area is taken as
    // centred on the canvas origin.
    static bool SetUIArea(ScreenRect& target, const ScreenArea& area);
};

}  // namespace Varnik::Game
