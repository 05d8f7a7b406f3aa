/*
 * Checks where a rendered frame puts its quads on the screen, and which UVs, textures and tints
 * they carry. Most tests build a small scene with the fixture's helpers, call Frame() and read an
 * object's quads back through QuadsOf, so a later change to the scene needs another Frame() before
 * it is checked. The fill tests call FillGeometry directly and add up the areas it returns. The
 * expected numbers rest on a screen centred at (270, 480), with y up and 60 pixels to a world
 * unit.
 */
#include <cmath>

#include "platform/render/tests/RenderTestSupport.h"

namespace Platform::Render::Testing {
namespace {

constexpr float Px = 1e-3f;

// Half the absolute cross product of two edges, so either winding gives the same area and a
// repeated corner gives 0. For (0, 0), (2, 0), (0, 2) it is |2 * 2 - 0 * 0| / 2 = 2.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
}

// Splits along the diagonal from corner 0 to corner 2, which holds for a convex quad whose corners
// run around its edge.
float QuadArea(const QuadItem& q) {
    return TriangleArea(q.Corners[0], q.Corners[1], q.Corners[2]) + TriangleArea(q.Corners[0], q.Corners[2], q.Corners[3]);
}

void ExpectNear(Vector2 got, Vector2 want, float tolerance = Px) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

class GeometryTest : public RenderTest {};

TEST_F(GeometryTest, BoardCellSitsWhereWorldToScreenPutsItsCorners) {
    auto board = engine.CreateObject("Board");
    board->SetLocalPosition({-3.5f, 3.2f, 0});
    board->SetLocalScale({0.9f, 0.9f, 1});
    const int u = 5, v = 6;
    auto cell = MakeSprite("Cell", "Board/Cell", {u * 1.0f, -v * 1.0f, -0.3f * v}, 0, board.get());
    Frame();
    auto quads = QuadsOf(*cell->Owner());
    ASSERT_EQ(quads.size(), 1u);
    // Bottom-left, top-left, top-right, bottom-right: the order of Corners, which the other tests
    // index by number.
    const Vector3 local[4] = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    for (int k = 0; k < 4; ++k)
        ExpectNear(quads[0]->Corners[k], camera->WorldToScreenPoint(cell->Owner()->TransformPoint(local[k])).xy());
}

TEST_F(GeometryTest, RotatedAndScaledSprite) {
    auto r = MakeSprite("Turned", "a", {0, 0, 0});
    // A quarter turn takes (x, y) to (-y, x). The scaled bottom-left corner (-1, -0.5) becomes
    // (0.5, -1), which is (30, -60) in pixels from the centre, so (300, 420).
    r->Owner()->SetLocalEulerAngles({0, 0, 90});
    r->Owner()->SetLocalScale({2, 1, 1});
    Frame();
    auto q = QuadsOf(*r->Owner());
    ASSERT_EQ(q.size(), 1u);
    // 60 pixels a unit around the screen's centre (270, 480); the sprite's
    // 2 × 1 units turn to stand 2 units tall and 1 wide.
    ExpectNear(q[0]->Corners[0], {300, 420});  // bottom-left of the sprite
    ExpectNear(q[0]->Corners[1], {240, 420});
    ExpectNear(q[0]->Corners[2], {240, 540});
    ExpectNear(q[0]->Corners[3], {300, 540});
    EXPECT_NEAR(QuadArea(*q[0]), 60.0f * 120.0f, 0.01f);
}

TEST_F(GeometryTest, FlippedSpriteSwapsItsUvs) {
    auto r = MakeSprite("Flipped", "a", {0, 0, 0});
    r->FlipX = true;
    Frame();
    auto q = QuadsOf(*r->Owner());
    ASSERT_EQ(q.size(), 1u);
    // Corner 0 is the bottom-left. The flip turns u around, 1 at the left and 0 at the right,
    // while v stays 1 at the bottom.
    EXPECT_EQ(q[0]->Uv[0], Vector2(1, 1));
    EXPECT_EQ(q[0]->Uv[2], Vector2(0, 0));
}

TEST_F(GeometryTest, HorizontalFillHalfIsHalfTheWidthAndHalfTheUvs) {
    auto img = MakeBox("Bar", overlay->Owner(), {0, 0}, {200, 100});
    img->Type = ImageType::Filled;
    img->Fill = FillMethod::Horizontal;
    img->SetFillAmount(0.5f);
    Frame();
    auto q = QuadsOf(*img->Owner());
    ASSERT_EQ(q.size(), 1u);
    // The 200 x 100 box spans x 170 to 370; the left half ends at 270 and keeps the full height,
    // 430 to 530.
    ExpectNear(q[0]->Corners[0], {170, 430});
    ExpectNear(q[0]->Corners[2], {270, 530});
    EXPECT_FLOAT_EQ(q[0]->Uv[0].x, 0.0f);
    EXPECT_FLOAT_EQ(q[0]->Uv[2].x, 0.5f);
    // From the right: the right half.
    img->FillOrigin = 1;
    Frame();
    // The quads are collected again because q still describes the frame before the origin changed.
    q = QuadsOf(*img->Owner());
    ExpectNear(q[0]->Corners[0], {270, 430});
    EXPECT_FLOAT_EQ(q[0]->Uv[0].x, 0.5f);
}

struct FillCase {
    FillMethod Method;
    int32_t Origin;
    bool Clockwise;
    float Amount;
    float Covered;  // of the rectangle
};

class FillTable : public GeometryTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTable, CoversItsShareOfTheRectangle) {
    const FillCase c = GetParam();
    std::vector<Vector2> corners, uvs;
    FillGeometry(Rect(0, 0, 100, 100), c.Method, c.Origin, c.Clockwise, c.Amount, corners, uvs);
    // Corners come in fours, one group a quad, with uvs in parallel. The loop below reads up to i
    // + 3, so a partial group has to stop the test here. An empty result passes and sums to 0,
    // which suits the row with Amount 0.
    ASSERT_EQ(corners.size() % 4, 0u);
    float area = 0;
    for (size_t i = 0; i < corners.size(); i += 4) {
        // Areas are summed without regard to overlap, so quads that cover the same part twice push
        // the total above Covered.
        area += TriangleArea(corners[i], corners[i + 1], corners[i + 2]) + TriangleArea(corners[i], corners[i + 2], corners[i + 3]);
        for (size_t k = 0; k < 4; ++k) {
            // Texture and rectangle agree: u follows x, v runs down.
            EXPECT_NEAR(uvs[i + k].x, corners[i + k].x / 100, 1e-5f);
            // For example, the corner (25, 75) must carry the UV (0.25, 0.25).
            EXPECT_NEAR(uvs[i + k].y, 1 - corners[i + k].y / 100, 1e-5f);
        }
    }
    EXPECT_NEAR(area / 10000.0f, c.Covered, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FillTable,
                         ::testing::Values(FillCase{FillMethod::Radial360, 0, true, 0.25f, 0.25f},
                                           FillCase{FillMethod::Radial360, 2, false, 0.25f, 0.25f},
                                           FillCase{FillMethod::Radial360, 1, true, 0.625f, 0.625f},
                                           FillCase{FillMethod::Radial360, 3, true, 1.0f, 1.0f},
                                           FillCase{FillMethod::Radial180, 0, true, 0.5f, 0.5f},
                                           FillCase{FillMethod::Radial180, 1, false, 1.0f, 1.0f},
                                           FillCase{FillMethod::Radial90, 0, true, 0.5f, 0.5f},
                                           FillCase{FillMethod::Radial90, 2, false, 1.0f, 1.0f},
                                           FillCase{FillMethod::Vertical, 1, true, 0.3f, 0.3f},
                                           FillCase{FillMethod::Radial360, 0, true, 0.0f, 0.0f}));

// Area alone cannot tell one quarter from another. This bounds the corners of the table's first
// row by the centre, (50, 50).
TEST_F(GeometryTest, RadialQuarterFromTheBottomClockwiseIsTheLowerLeftQuarter) {
    std::vector<Vector2> corners, uvs;
    FillGeometry(Rect(0, 0, 100, 100), FillMethod::Radial360, 0, true, 0.25f, corners, uvs);
    for (const Vector2& p : corners) {
        EXPECT_LE(p.x, 50.0f + 1e-3f);
        EXPECT_LE(p.y, 50.0f + 1e-3f);
    }
}

TEST_F(GeometryTest, PreserveAspectFitsTheSpriteAtThePivot) {
    auto img = MakeBox("Wide", overlay->Owner(), {0, 0}, {200, 200});
    // A 100 x 50 sprite grows by min(200 / 100, 200 / 50) = 2 to 200 x 100, centred in the box: y
    // runs from 430 to 530.
    img->SpriteAsset = std::make_shared<Sprite>("wide", Rect(0, 0, 100, 50));
    img->PreserveAspect = true;
    Frame();
    auto q = QuadsOf(*img->Owner());
    ASSERT_EQ(q.size(), 1u);
    ExpectNear(q[0]->Corners[0], {170, 430});
    ExpectNear(q[0]->Corners[2], {370, 530});
}

TEST_F(GeometryTest, UnknownSpriteDrawsMagentaAndIsWarnedOnce) {
    sprites.LoadManifest(R"({"sprites": {"Known": {"size": [10, 20], "color": "#00FF00"}}})", "sprites.json", "/");
    auto known = MakeSprite("Known", "Known", {0, 0, 0});
    auto unknown = MakeSprite("Unknown", "NoSuchSprite", {1, 0, 0});
    unknown->SpriteColor = Color(0, 0, 1, 0.5f);
    Frame();
    // The second frame looks the missing key up again, which must not add a second warning.
    Frame();
    auto qk = QuadsOf(*known->Owner()), qu = QuadsOf(*unknown->Owner());
    ASSERT_EQ(qk.size(), 1u);
    ASSERT_EQ(qu.size(), 1u);
    EXPECT_EQ(sprites.Entry(qk[0]->Texture).Key, "Known");
    EXPECT_EQ(qu[0]->Texture, SpriteCatalogue::MissingTexture);
    // The renderer's blue is replaced by white, so the magenta shows unaltered; its alpha of 0.5
    // is kept.
    EXPECT_EQ(qu[0]->Tint, Color(1, 1, 1, 0.5f));
    const Pixels& magenta = sprites.Entry(SpriteCatalogue::MissingTexture).Image;
    EXPECT_EQ(std::vector<uint8_t>(magenta.Rgba.begin(), magenta.Rgba.begin() + 4), (std::vector<uint8_t>{255, 0, 255, 255}));
    EXPECT_EQ(sprites.MissingKeys(), std::vector<std::string>{"NoSuchSprite"});
    EXPECT_EQ(sprites.Warnings().size(), 1u);
}

TEST_F(GeometryTest, ParticlesAreSquaresOfTheirSizeThatFade) {
    auto o = engine.CreateObject("Sparks");
    o->SetLocalPosition({1, 1, 0});
    auto ps = o->AddComponent<ParticleSystem>();
    // With no emission of its own, the system holds just the three particles from Emit below.
    ps->EmissionRate = 0;
    ps->StartSize = 0.5f;
    ps->StartLifetime = 1.0f;
    ps->StartSpeed = 0;  // they stay where they are born
    engine.Step(0.02f);
    ps->Emit(3);
    engine.Step(0.25f);
    Frame();
    auto q = QuadsOf(*o);
    ASSERT_EQ(q.size(), 3u);
    // 0.5 units at 60 pixels a unit is a side of 30, hence the 15 taken off the centre for corner
    // 0.
    EXPECT_NEAR(QuadArea(*q[0]), 30.0f * 30.0f, 0.01f);
    ExpectNear(q[0]->Corners[0], {270 + 60 - 15, 480 + 60 - 15});
    // A quarter of the one-second life has passed, leaving 0.75 of the alpha.
    EXPECT_NEAR(q[0]->Tint.a, 0.75f, 1e-4f);
}

}  // namespace
}  // namespace Platform::Render::Testing

namespace Platform::Render::Testing {
namespace {

TEST_F(GeometryTest, ParticlesAreCappedPerSystemAndPerFrame) {
    std::vector<std::shared_ptr<ParticleSystem>> systems;
    for (int i = 0; i < 21; ++i) {
        auto ps = engine.CreateObject("Burst" + std::to_string(i))->AddComponent<ParticleSystem>();
        ps->EmissionRate = 0;
        ps->MaxParticles = 5000;  // more than any system holds
        systems.push_back(ps);
    }
    engine.Step(0.02f);
    for (auto& ps : systems) ps->Emit(5000);
    EXPECT_EQ(systems[0]->ParticleCount(), ParticleSystem::ParticleCap);
    Frame();
    // The 21 systems together must hold at least MaxParticlesDrawn particles for this to pass, so
    // a higher limit may need more systems.
    EXPECT_EQ(list.Quads.size(), static_cast<size_t>(MaxParticlesDrawn));
}

TEST_F(GeometryTest, AnImagesMaterialMultipliesItsTint) {
    sprites.LoadManifest(R"({"sprites": {"Card": {"size": [10, 10]}}})", "sprites.json", "/");
    auto img = MakeBox("Greyed", overlay->Owner(), {0, 0}, {100, 100});
    img->SpriteAsset = std::make_shared<Sprite>("Card");
    img->GraphicColor = Color(1, 0.5f, 1, 0.8f);
    auto gray = std::make_shared<Material>("Materials/Gray");
    gray->MaterialColor = Color(0.5f, 0.5f, 0.5f, 1);
    img->SharedMaterial = gray;
    Frame();
    auto q = QuadsOf(*img->Owner());
    ASSERT_EQ(q.size(), 1u);
    // Channel by channel: 1 * 0.5, 0.5 * 0.5, 1 * 0.5 and 0.8 * 1.
    EXPECT_EQ(q[0]->Tint, Color(0.5f, 0.25f, 0.5f, 0.8f));
    // Without a material the image draws its own colour.
    img->SharedMaterial = nullptr;
    Frame();
    q = QuadsOf(*img->Owner());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0]->Tint, Color(1, 0.5f, 1, 0.8f));
}

}  // namespace
}  // namespace Platform::Render::Testing
