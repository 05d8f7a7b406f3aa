#pragma once
// The grid's direction and neighbour arithmetic. Neighbour lists run
// clockwise starting upwards; callers rely on that order (it decides which
// neighbour a search meets first, and so what a replay draws).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "config/InfoEnums.h"
#include "game/board/Int2.h"
#include "game/board/MathHelper.h"

namespace Varnik::Game {

using Infos::DirectionType;

enum class UVMode : int32_t { None = 0, U = 1, V = 2 };

// The board's units as the rules place things: the cell size, where the
// corner of cell (0, 0) stands in the board view's plane, and each layer's
// depth. The views draw at what the rules give them.
struct BoardUnits {
    float CellWidth = 1.0f;
    float CellHeight = 1.0f;
    float OffsetX = -4.0f;
    float OffsetY = 4.0f;
    float LayerMainZ = 0.0f;
    float LayerDownZ = 0.1f;
    float LayerUpZ = -0.1f;
    float LayerDirectionZ = -0.2f;
    float LayerAreaZ = 0.2f;

    // A cell's corner and its centre in the board view's plane (at the up layer's depth).
    Vector3 PiecePosition(int32_t u, int32_t v) const noexcept {
        return {OffsetX + static_cast<float>(u) * CellWidth, OffsetY - static_cast<float>(v) * CellHeight, LayerUpZ};
    }
    Vector3 PiecePositionCenter(int32_t u, int32_t v) const noexcept {
        const Vector3 p = PiecePosition(u, v);
        return {p.x + CellWidth / 2.0f, p.y - CellHeight / 2.0f, p.z};
    }
    // The column and the row under a point of the plane; 0 where the units give no answer.
    int32_t ColumnAt(float x) const noexcept;
    int32_t RowAt(float y) const noexcept;
};

class BoardMathHelper {
public:
    // Up and Down swap, Left and Right swap; anything else None.
    static DirectionType GetOpposite(DirectionType dir) noexcept;
    // One cell's step in the direction; (0, 0) for anything else.
    static Int2 GetUVOffset(DirectionType dir) noexcept;
    static Int2 GetTargetPosition(DirectionType dir, int32_t u, int32_t v) noexcept;
    // Degrees that turn a picture drawn pointing in `dir` to point in `targetDir`.
    static float GetRotation(DirectionType dir, DirectionType targetDir) noexcept;
    static float GetRotation_Up(DirectionType targetDir) noexcept;
    static float GetRotation_Down(DirectionType targetDir) noexcept;
    static float GetRotation_Left(DirectionType targetDir) noexcept;
    static float GetRotation_Right(DirectionType targetDir) noexcept;
    // None for the same cell; V for a shared column; U for a shared row; else None.
    static UVMode GetUVMode(int32_t u1, int32_t v1, int32_t u2, int32_t v2) noexcept;
    // 4-neighbours.
    static bool IsSibling(int32_t u1, int32_t v1, int32_t u2, int32_t v2) noexcept;
};

// The cells of an offset list added to one cell, computed as iterated; the
// board's bounds are not tested.
class SiblingRange {
public:
    class iterator {
    public:
        using value_type = Int2;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const Int2* at, Int2 origin) noexcept : _at(at), _origin(origin) {}
        Int2 operator*() const noexcept { return _origin.Add(*_at); }
        iterator& operator++() noexcept {
            ++_at;
            return *this;
        }
        iterator operator++(int) noexcept {
            iterator old = *this;
            ++_at;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) noexcept { return a._at == b._at; }

    private:
        const Int2* _at = nullptr;
        Int2 _origin;
    };

    SiblingRange(std::span<const Int2> offsets, Int2 origin) noexcept : _offsets(offsets), _origin(origin) {}
    iterator begin() const noexcept { return {_offsets.data(), _origin}; }
    iterator end() const noexcept { return {_offsets.data() + _offsets.size(), _origin}; }
    std::size_t size() const noexcept { return _offsets.size(); }

private:
    std::span<const Int2> _offsets;
    Int2 _origin;
};

class SiblingHelper {
public:
    static constexpr std::array<Int2, 4> Sibling4Offsets{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    static constexpr std::array<Int2, 5> Sibling4OffsetsAndSelf{{{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    static constexpr std::array<Int2, 8> Sibling8Offsets{
        {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
    static constexpr std::array<Int2, 9> Sibling8OffsetsAndSelf{
        {{0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

    static SiblingRange GetSibling4(int32_t u, int32_t v) noexcept { return {Sibling4Offsets, {u, v}}; }
    static SiblingRange GetSibling4AndSelf(int32_t u, int32_t v) noexcept { return {Sibling4OffsetsAndSelf, {u, v}}; }
    static SiblingRange GetSibling8(int32_t u, int32_t v) noexcept { return {Sibling8Offsets, {u, v}}; }
    static SiblingRange GetSibling8AndSelf(int32_t u, int32_t v) noexcept { return {Sibling8OffsetsAndSelf, {u, v}}; }
};

}  // namespace Varnik::Game
