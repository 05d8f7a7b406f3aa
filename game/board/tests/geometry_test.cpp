/*
 * Checks the board's coordinate arithmetic, the interpolation helpers and the placing of screen
 * rectangles. The cases use small numbers that can be worked out by hand, together with the edges:
 * directions outside the enumeration, values outside a range, coordinates at the integer limits
 * and missing anchor targets. On the board v grows downward, so up is (0,-1), while in the screen
 * cases y grows upward. The helpers keep no state between the calls made here, so the tests can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "game/board/Geometry.h"
#include "game/board/MathHelper.h"
#include "game/board/MathScreenHelper.h"

using namespace Varnik::Game;

TEST(Int2Test, TextEqualityAndHash) {
    EXPECT_EQ(Int2(3, 5).ToString(), "(3,5)");
    EXPECT_EQ(Int2(-1, 0).ToString(), "(-1,0)");
    // The hash is the same for (1,2) and (2,1), so equality has to tell them apart. The set
    // further down keeps both only because it compares after the hashes collide.
    EXPECT_EQ(Int2(1, 2).GetHashCode(), 3);
    EXPECT_EQ(Int2(2, 1).GetHashCode(), 3);
    EXPECT_NE(Int2(1, 2), Int2(2, 1));
    EXPECT_EQ(Int2(1, 2), Int2(1, 2));
    const Int2 a(1, 2);
    EXPECT_EQ(a.Add(Int2(3, 4)), Int2(4, 6));
    // Add returns a new value and leaves `a` as it was, which the next line confirms.
    EXPECT_EQ(a.Add(-1, -2), Int2::Zero());
    EXPECT_EQ(a, Int2(1, 2));  // unchanged
    std::unordered_set<Int2> set{Int2(1, 2), Int2(2, 1)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SiblingHelperTest, ListsRunClockwiseFromUp) {
    // The begin and end iterators come from two separate calls, so both calls must point into the
    // same list for the range to be valid.
    std::vector<Int2> got(SiblingHelper::GetSibling4(0, 0).begin(), SiblingHelper::GetSibling4(0, 0).end());
    EXPECT_EQ(got, (std::vector<Int2>{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}));
    std::vector<Int2> eight;
    for (Int2 c : SiblingHelper::GetSibling8AndSelf(3, 3)) eight.push_back(c);
    // The cell itself comes first, then the eight neighbours from up (3,2) through up-right (4,2)
    // and on clockwise to up-left (2,2).
    EXPECT_EQ(eight, (std::vector<Int2>{{3, 3}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3}, {2, 2}}));
    EXPECT_EQ(SiblingHelper::GetSibling4AndSelf(0, 0).size(), 5u);
    EXPECT_EQ(*SiblingHelper::GetSibling8(5, 5).begin(), Int2(5, 4));
}

TEST(BoardMathHelperTest, DirectionsAndModes) {
    using D = DirectionType;
    EXPECT_EQ(BoardMathHelper::GetOpposite(D::None), D::None);
    EXPECT_EQ(BoardMathHelper::GetOpposite(D::Dir_Up), D::Dir_Down);
    EXPECT_EQ(BoardMathHelper::GetOpposite(D::Dir_Left), D::Dir_Right);
    // A value outside the enumeration is treated like None instead of being used as an index or a
    // direction.
    EXPECT_EQ(BoardMathHelper::GetOpposite(static_cast<D>(9)), D::None);
    EXPECT_EQ(BoardMathHelper::GetUVOffset(D::None), Int2::Zero());
    EXPECT_EQ(BoardMathHelper::GetUVOffset(D::Dir_Down), Int2(0, 1));
    EXPECT_EQ(BoardMathHelper::GetTargetPosition(D::Dir_Left, 3, 3), Int2(2, 3));

    struct Row { D dir, target; float degrees; };
    // Positive angles turn counterclockwise: from up to left is 90, and from right to down is -90.
    // None or an unknown direction on either side gives 0.
    const Row rows[] = {{D::Dir_Up, D::Dir_Down, 180},   {D::Dir_Up, D::Dir_Left, 90},
                        {D::Dir_Down, D::Dir_Left, -90}, {D::Dir_Left, D::Dir_Up, -90},
                        {D::Dir_Right, D::Dir_Left, 180}, {D::Dir_Right, D::Dir_Down, -90},
                        {D::None, D::Dir_Up, 0},          {D::Dir_Up, static_cast<D>(7), 0}};
    for (const Row& r : rows) EXPECT_EQ(BoardMathHelper::GetRotation(r.dir, r.target), r.degrees);
    EXPECT_EQ(BoardMathHelper::GetRotation_Left(D::Dir_Right), 180);

    EXPECT_EQ(BoardMathHelper::GetUVMode(2, 2, 2, 2), UVMode::None);
    // The mode names the axis along which two cells differ. Equal cells and diagonal ones share no
    // single axis and give None.
    EXPECT_EQ(BoardMathHelper::GetUVMode(2, 2, 2, 5), UVMode::V);
    EXPECT_EQ(BoardMathHelper::GetUVMode(2, 2, 6, 2), UVMode::U);
    EXPECT_EQ(BoardMathHelper::GetUVMode(2, 2, 3, 3), UVMode::None);
    EXPECT_TRUE(BoardMathHelper::IsSibling(2, 2, 2, 3));
    EXPECT_FALSE(BoardMathHelper::IsSibling(2, 2, 3, 3));
    EXPECT_FALSE(BoardMathHelper::IsSibling(2, 2, 2, 2));
    // The distance between these two is 2^32 - 1, which in 32 bits wraps to -1 and would pass for
    // a neighbour.
    EXPECT_FALSE(BoardMathHelper::IsSibling(INT32_MIN, 0, INT32_MAX, 0));  // no wrap to a neighbour
}

TEST(MathHelperTest, InterpolationTrimsOnlyWhenAsked) {
    // Half as far again past the end of 10 to 20 is 25. The trimming version stops at 20, and at
    // 10 for a negative factor.
    EXPECT_EQ(MathHelper::InterpolateTrim(1.5f, 10.0f, 20.0f), 20.0f);
    EXPECT_EQ(MathHelper::Interpolate(1.5f, 10.0f, 20.0f), 25.0f);
    EXPECT_EQ(MathHelper::InterpolateTrim(-1.0f, 10.0f, 20.0f), 10.0f);
    // The first two numbers are the source range, the third is the value and the last two are the
    // target range. So 5 in 0 to 10 lands at 150 in 100 to 200.
    EXPECT_EQ(MathHelper::Interpolate(0.0f, 10.0f, 5.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_EQ(MathHelper::InterpolateTrim(0.0f, 10.0f, 30.0f, 100.0f, 200.0f), 200.0f);
    // Each component is trimmed on its own: 5 gives 0.5, 20 is past the end and gives 1, and -5 is
    // before the start and gives 0.
    const Vector3 v = MathHelper::InterpolateTrim(Vector3{0, 0, 0}, Vector3{10, 10, 10}, Vector3{5, 20, -5},
                                                  Vector3{0, 0, 0}, Vector3{1, 1, 1});
    EXPECT_EQ(v, (Vector3{0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(MathHelper::Interpolate(0.5f, Vector3{0, 2, 4}, Vector3{2, 4, 8}), (Vector3{1, 3, 6}));
    EXPECT_EQ(MathHelper::Add(Vector3{1, 1, 1}, Vector2{1, 2}), (Vector3{2, 3, 1}));
    EXPECT_EQ(MathHelper::Multiply(Vector3{1, 2, 3}, Vector3{2, 2, 2}), (Vector3{2, 4, 6}));
    EXPECT_EQ(MathHelper::AddZ(Vector3{1, 1, 1}, 2), (Vector3{1, 1, 3}));
}

TEST(MathScreenHelperTest, AnchorsAndKeepsInsideTheArea) {
    ScreenBounds b{{0, 0}, {2, 1}};
    // The bounds hold a centre and half sizes. The offset is the way from the named side back to
    // the centre, so for the bottom edge it points up by 1.
    EXPECT_EQ(MathScreenHelper::GetBoundsOffset(b, ScreenSide::Bottom), (Vector2{0, 1}));
    EXPECT_EQ(MathScreenHelper::GetBoundsOffset(b, ScreenSide::TopRight), (Vector2{-2, -1}));
    EXPECT_EQ(MathScreenHelper::GetBoundsOffset(b, static_cast<ScreenSide>(42)), (Vector2{0, 0}));

    // The two integers only lend their addresses as identities for the rectangles, and their
    // values are never used.
    int tar = 0, src = 0;
    // The point (99,99) marks that the placing callback has not run.
    Vector2 placed{99, 99};
    ScreenRect button{&tar, {{10, 10}, {3, 1}}, {10, 10}, {}};
    ScreenRect tip{&src, {{0, 0}, {2, 2}}, {0, 0}, [&](Vector2 p) { placed = p; }};
    MathScreenHelper::AnchorTo(tip, ScreenSide::Top, &button, ScreenSide::Bottom);
    // The button's bottom is at 10 - 1 = 9, and the tip reaches 2 up from its centre, so the
    // centre goes to y 7.
    EXPECT_EQ(placed, (Vector2{10, 7}));  // its top on the button's bottom (y 9)
    placed = {99, 99};
    // A missing target, or a rectangle anchored to itself, must leave the tip unplaced.
    MathScreenHelper::AnchorTo(tip, ScreenSide::Top, nullptr, ScreenSide::Bottom);
    MathScreenHelper::AnchorTo(tip, ScreenSide::Top, &tip, ScreenSide::Bottom);
    EXPECT_EQ(placed, (Vector2{99, 99}));

    ScreenRect box{&src, {{-9, 0}, {2, 2}}, {-9, 0}, [&](Vector2 p) { placed = p; }};
    // The area runs from -10 to 10. The box's left edge is at -9 - 2 = -11, so it moves right by
    // 1, and true reports that it moved.
    EXPECT_TRUE(MathScreenHelper::SetUIArea(box, ScreenArea{-10, -10, 20, 20}));
    EXPECT_EQ(placed, (Vector2{-8, 0}));
    ScreenRect inside{&src, {{0, 0}, {2, 2}}, {0, 0}, {}};
    EXPECT_FALSE(MathScreenHelper::SetUIArea(inside, ScreenArea{-10, -10, 20, 20}));
    ScreenRect right{&src, {{9, 9}, {2, 2}}, {9, 9}, {}};
    // Both edges reach 11, one past the area, so the centre moves back to (8,8). There is no
    // callback here, so the result is read from AnchoredPosition.
    EXPECT_TRUE(MathScreenHelper::SetUIArea(right, ScreenArea{-10, -10, 20, 20}));
    EXPECT_EQ(right.AnchoredPosition, (Vector2{8, 8}));
}
