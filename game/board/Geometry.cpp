/*
 * Converts points of the board view's plane into cell indices, and answers direction and neighbour
 * questions with plain arithmetic. Nothing here keeps state, so the calls have no required order.
 * Column and row lookups share one rounding helper that turns a float into a bounded integer.
 * Target cells come from a direction's unit step added to a cell, and rotations come from one
 * table that the four fixed-direction variants also read.
 */
#include "game/board/Geometry.h"

#include <algorithm>
#include <cmath>

namespace Varnik::Game {

namespace {
int32_t Floored(float value) noexcept {
    const float f = std::floor(value);
    // A zero cell size yields infinity or NaN, which becomes 0. The clamp comes before the cast
    // because converting a float outside the int32_t range is undefined.
    return std::isfinite(f) ? static_cast<int32_t>(std::clamp(f, -1e9f, 1e9f)) : 0;
}
}  // namespace

// With OffsetX -4 and CellWidth 1, x = -2.5 gives column 1, and x = -4.5 gives -1, where
// truncation would wrongly give 0.
int32_t BoardUnits::ColumnAt(float x) const noexcept { return Floored((x - OffsetX) / CellWidth); }

// The subtraction is reversed because y falls as rows grow: with OffsetY 4 and CellHeight 1, y =
// 2.5 gives row 1.
int32_t BoardUnits::RowAt(float y) const noexcept { return Floored((OffsetY - y) / CellHeight); }

std::string Int2::ToString() const { return "(" + std::to_string(U) + "," + std::to_string(V) + ")"; }

DirectionType BoardMathHelper::GetOpposite(DirectionType dir) noexcept {
    switch (dir) {
        case DirectionType::Dir_Up: return DirectionType::Dir_Down;
        case DirectionType::Dir_Down: return DirectionType::Dir_Up;
        case DirectionType::Dir_Left: return DirectionType::Dir_Right;
        case DirectionType::Dir_Right: return DirectionType::Dir_Left;
        default: return DirectionType::None;
    }
}

Int2 BoardMathHelper::GetUVOffset(DirectionType dir) noexcept {
    switch (dir) {
        case DirectionType::Dir_Up: return {0, -1};
        case DirectionType::Dir_Down: return {0, 1};
        case DirectionType::Dir_Left: return {-1, 0};
        case DirectionType::Dir_Right: return {1, 0};
        default: return Int2::Zero();
    }
}

Int2 BoardMathHelper::GetTargetPosition(DirectionType dir, int32_t u, int32_t v) noexcept {
    return Int2(u, v).Add(GetUVOffset(dir));
}

namespace {
// Rows: dir Up, Down, Left, Right; columns: target None, Up, Down, Left, Right.
constexpr float kRotations[4][5] = {
    {0, 0, 180, 90, -90},
    {0, 180, 0, -90, 90},
    {0, -90, 90, 0, 180},
    {0, 90, -90, 180, 0},
};

int32_t DirIndex(DirectionType d) noexcept { return static_cast<int32_t>(d); }
}  // namespace

float BoardMathHelper::GetRotation(DirectionType dir, DirectionType targetDir) noexcept {
    const int32_t row = DirIndex(dir);
    if (row < 1 || row > 4) return 0;
    int32_t column = DirIndex(targetDir);
    if (column < 0 || column > 4) column = 0;
    // Positive angles turn counterclockwise: Up to Left is 90, Up to Right is -90. Column 0 also
    // serves out-of-range targets and holds 0 in each row.
    return kRotations[row - 1][column];
}

float BoardMathHelper::GetRotation_Up(DirectionType targetDir) noexcept {
    return GetRotation(DirectionType::Dir_Up, targetDir);
}
float BoardMathHelper::GetRotation_Down(DirectionType targetDir) noexcept {
    return GetRotation(DirectionType::Dir_Down, targetDir);
}
float BoardMathHelper::GetRotation_Left(DirectionType targetDir) noexcept {
    return GetRotation(DirectionType::Dir_Left, targetDir);
}
float BoardMathHelper::GetRotation_Right(DirectionType targetDir) noexcept {
    return GetRotation(DirectionType::Dir_Right, targetDir);
}

UVMode BoardMathHelper::GetUVMode(int32_t u1, int32_t v1, int32_t u2, int32_t v2) noexcept {
    // Must come first, or the same cell would pass the next test and report V.
    if (u1 == u2 && v1 == v2) return UVMode::None;
    if (u1 == u2) return UVMode::V;
    if (v1 == v2) return UVMode::U;
    return UVMode::None;
}

bool BoardMathHelper::IsSibling(int32_t u1, int32_t v1, int32_t u2, int32_t v2) noexcept {
    // In 64 bits: the differences of far-apart cells must not wrap to 1.
    const int64_t du = static_cast<int64_t>(u1) - u2;
    const int64_t dv = static_cast<int64_t>(v1) - v2;
    return (du == 0 && (dv == 1 || dv == -1)) || (dv == 0 && (du == 1 || du == -1));
}

}  // namespace Varnik::Game
