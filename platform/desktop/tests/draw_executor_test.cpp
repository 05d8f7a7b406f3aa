// What the executor does to write each pixel of a frame as few times as it
// can on SDL's software renderer, over hand-made lists: pictures copied from
// textures already at their drawn size, one clear a frame, draws that later
// opaque ones cover left out. Each against the picture drawn without it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DrawExecutor.h"
#include "platform/desktop/Fonts.h"

namespace Platform::Desktop::Testing {
namespace {

constexpr int32_t W = 540, H = 960;

// A list of passes and quads placed in output pixels (y down), as the
// builder would give them in screen pixels (y up).
struct ListMaker {
    Render::DrawList list;
    ListMaker() {
        list.ScreenWidth = W;
        list.ScreenHeight = H;
    }
    // A camera over the whole screen clearing to `background`, or none.
    void Pass(bool clears, Color background = Color(0.2f, 0.3f, 0.5f, 1), Rect viewport = Rect(0, 0, W, H)) {
        Render::CameraPass p;
        p.Overlay = !clears;
        p.Viewport = viewport;
        p.Clear = clears ? CameraClearFlags::SolidColor : CameraClearFlags::Nothing;
        p.Background = background;
        p.FirstItem = static_cast<uint32_t>(list.Items.size());
        list.Passes.push_back(p);
    }
    // A quad of `texture` (-1: a flat colour) over x, y, w, h, its picture
    // from u0, v0 to u1, v1 (swapped: flipped).
    Render::QuadItem& Quad(int32_t texture, float x, float y, float w, float h, Color tint = Color::White(),
                           float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        if (list.Passes.empty()) Pass(false);
        Render::QuadItem q;
        const float top = static_cast<float>(H) - y, bottom = static_cast<float>(H) - (y + h);
        q.Corners[0] = {x, bottom};
        q.Corners[1] = {x, top};
        q.Corners[2] = {x + w, top};
        q.Corners[3] = {x + w, bottom};
        q.Uv[0] = {u0, v1};
        q.Uv[1] = {u0, v0};
        q.Uv[2] = {u1, v0};
        q.Uv[3] = {u1, v1};
        q.Tint = tint;
        q.Texture = texture;
        list.Items.push_back({Render::DrawItem::Kind::Quad, static_cast<uint32_t>(list.Quads.size())});
        list.Passes.back().ItemCount++;
        list.Quads.push_back(q);
        return list.Quads.back();
    }
    // A text line at x, y (its top-left, output pixels) clipped to its box
    // of w × h there, as the builder clips every text.
    Render::TextItem& Text(float x, float y, float w, float h, const std::string& words) {
        if (list.Passes.empty()) Pass(false);
        Render::TextItem t;
        t.FontKey = "default";
        t.PixelSize = 24;
        t.Box = Rect(x, static_cast<float>(H) - (y + h), w, h);
        t.HasClip = true;
        t.Clip = t.Box;
        Render::TextLineItem line;
        line.Origin = {x, static_cast<float>(H) - y};
        line.Width = w;
        line.Runs.push_back(Render::TextRun{words, Color(1, 1, 0, 1), false});
        t.Lines.push_back(line);
        list.Items.push_back({Render::DrawItem::Kind::Text, static_cast<uint32_t>(list.Texts.size())});
        list.Passes.back().ItemCount++;
        list.Texts.push_back(t);
        return list.Texts.back();
    }
    // A clip of x, y, w, h in output pixels.
    static Rect Clip(float x, float y, float w, float h) { return Rect(x, static_cast<float>(H) - (y + h), w, h); }
};

const Render::Letterbox Phone{W, H, 1.0f, 0, 0, W, H};

class DrawExecutorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        // Pictures of more than one colour, so that they are copied: an
        // opaque framed one, a disc with see-through corners and a label, and
        // one of odd sides.
        art.Sprites.LoadManifest(R"({"sprites": {
            "Test/Framed": {"size": [100, 100], "color": "#00FF00", "border": "#FFFFFF", "borderWidth": 10},
            "Test/Disc": {"size": [100, 100], "shape": "circle", "color": "#E6194B", "border": "#202020",
                          "borderWidth": 4, "label": "A", "labelColor": "#FFFFFF"},
            "Test/Odd": {"size": [37, 53], "shape": "roundrect", "color": "#3CB44B", "border": "#FFE119",
                         "borderWidth": 3},
            "Test/Large": {"size": [400, 300], "color": "#808080", "border": "#FFFFFF", "borderWidth": 2},
            "Test/Huge": {"size": [640, 480], "color": "#404080", "border": "#FFFFFF", "borderWidth": 2}
        }})",
                                 "test sprites", ".");
        framed = art.Sprites.TextureOf("Test/Framed");
        disc = art.Sprites.TextureOf("Test/Disc");
        odd = art.Sprites.TextureOf("Test/Odd");
        fonts = std::make_unique<FontSet>(art.Fonts);
    }
    void TearDown() override {
        fonts.reset();
        TTF_Quit();
    }

    // Draws `list` with a new executor of `options` into a new target.
    FramePixels Draw(const Render::DrawList& list, const DrawOptions& options = {},
                     const Render::Letterbox& box = Phone, DrawExecutor** kept = nullptr) {
        target = std::make_unique<OffscreenTarget>(box.DrawableWidth, box.DrawableHeight);
        executor = std::make_unique<DrawExecutor>(target->Renderer(), art.Sprites, *fonts, options);
        executor->Execute(list, box);
        if (kept) *kept = executor.get();
        return target->Read();
    }

    Render::ArtCatalogues art;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<DrawExecutor> executor;
    int32_t framed = 0, disc = 0, odd = 0;
};

// The pixels at which two frames differ.
int32_t Differing(const FramePixels& a, const FramePixels& b) {
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
    int32_t n = 0;
    for (int32_t y = 0; y < a.Height; ++y)
        for (int32_t x = 0; x < a.Width; ++x) n += a.At(x, y) != b.At(x, y);
    return n;
}

// ---- scaled pictures

// The largest channel difference between two frames over x, y, w, h.
int32_t MostDifferent(const FramePixels& a, const FramePixels& b, int32_t x, int32_t y, int32_t w, int32_t h) {
    int32_t most = 0;
    for (int32_t j = std::max(0, y); j < std::min(a.Height, y + h); ++j)
        for (int32_t i = std::max(0, x); i < std::min(a.Width, x + w); ++i)
            for (int32_t shift : {8, 16, 24}) {
                const auto pa = static_cast<int32_t>((a.At(i, j) >> shift) & 0xFF);
                const auto pb = static_cast<int32_t>((b.At(i, j) >> shift) & 0xFF);
                most = std::max(most, std::abs(pa - pb));
            }
    return most;
}

// Scaled once and copied at its size, a picture is SDL's own scaling of it,
// pixel for pixel, whether it was scaled into the scratch texture (its first
// frame at that size) or kept (from its second). One difference: an untinted picture blended whole goes
// through SDL's quicker blend, which rounds its see-through pixels by one
// level in 255 otherwise than the scaling blend does (a tint or a fade takes
// the same blend either way; SDL's own copies over the output's edge are
// scaled apart first, as here).
TEST_F(DrawExecutorTest, ScaledPicturesAreSdlsScalingOfThemPixelForPixel) {
    const Color half(1, 1, 1, 0.5f), tinted(1, 0.6f, 0.3f, 0.8f), white = Color::White();
    const struct {
        const char* Name;
        float X, Y, W, H;
        Color Tint;
        float U0, V0, U1, V1;
        bool Quicker;  // untinted, blended, inside the output: rounded by the quicker blend
    } quads[] = {
        {"smaller, at half pixels", 10.6f, 0, 25.3f, 25.7f, white, 0, 0, 1, 1, true},
        {"larger, stretched", 50.2f, 0, 150.0f, 90.4f, white, 0, 0, 1, 1, true},
        {"see-through", 210.0f, 0, 61.0f, 43.0f, half, 0, 0, 1, 1, false},
        {"tinted", 280.5f, 0, 77.7f, 61.2f, tinted, 0, 0, 1, 1, false},
        {"a part of it", 370.0f, 0, 40.0f, 70.0f, white, 0.1f, 0.2f, 0.6f, 0.9f, true},
        {"flipped across", 420.0f, 0, 50.0f, 50.0f, white, 1, 0, 0, 1, true},
        {"flipped up and down, tinted", 480.0f, 0, 45.0f, 60.0f, tinted, 0, 1, 1, 0, false},
        {"over the output's left edge", -20.4f, 120, 60.0f, 60.0f, white, 0, 0, 1, 1, false},
        {"over its right edge, see-through", 500.0f, 120, 70.0f, 40.0f, half, 0, 0, 1, 1, false},
        {"at 100 x 100", 100.0f, 120, 100.0f, 100.0f, white, 0, 0, 1, 1, true},
    };
    ListMaker m;
    m.Pass(true);
    const int32_t textures[] = {framed, disc, odd};
    for (size_t t = 0; t < 3; ++t)
        for (const auto& q : quads)
            m.Quad(textures[t], q.X, q.Y + 300.0f * static_cast<float>(t), q.W, q.H, q.Tint, q.U0, q.V0, q.U1, q.V1);
    DrawExecutor* cached = nullptr;
    const FramePixels firstFrame = Draw(m.list, {}, Phone, &cached);
    // The framed picture and the disc at their own 100 × 100 are not scaled.
    // The flipped ones are kept at once: SDL flips a copy from a part of a
    // texture (the scratch's) through its other blend.
    EXPECT_EQ(cached->ScaledCopies(), 28);
    EXPECT_EQ(cached->ScratchCopies(), 22);
    EXPECT_EQ(cached->CachedCopies(), 6);
    EXPECT_EQ(cached->ScaledPictures().Made(), 6);
    cached->Execute(m.list, Phone);
    const FramePixels withCache = target->Read();
    EXPECT_EQ(cached->ScaledCopies(), 28);
    EXPECT_EQ(cached->CachedCopies(), 28);
    EXPECT_EQ(cached->ScratchCopies(), 0);
    EXPECT_EQ(cached->ScaledPictures().Made(), 28);
    EXPECT_EQ(cached->ScaledPictures().MadeFromScratch(), 22) << "the first frame's, not scaled again";
    EXPECT_EQ(cached->ScaledPictures().Scratched(), 22);
    EXPECT_EQ(Differing(firstFrame, withCache), 0) << "the scratch texture's copies are the kept pictures'";
    DrawExecutor* direct = nullptr;
    const FramePixels scaledBySdl = Draw(m.list, DrawOptions{.ScaledCacheBytes = 0}, Phone, &direct);
    EXPECT_EQ(direct->ScaledCopies(), 28);
    EXPECT_EQ(direct->CachedCopies(), 0);
    for (size_t t = 0; t < 3; ++t)
        for (const auto& q : quads) {
            SCOPED_TRACE(std::string(q.Name) + " of texture " + std::to_string(textures[t]));
            const auto x = static_cast<int32_t>(q.X), y = static_cast<int32_t>(q.Y + 300.0f * static_cast<float>(t));
            const int32_t most = MostDifferent(withCache, scaledBySdl, x - 1, y - 1, static_cast<int32_t>(q.W) + 2,
                                               static_cast<int32_t>(q.H) + 2);
            // The framed picture is opaque: drawn whole, it is copied unblended.
            const bool exact = !q.Quicker || textures[t] == framed;
            EXPECT_LE(most, exact ? 0 : 1);
        }
    std::string error;
    EXPECT_TRUE(SaveBmp(withCache, "scaled_pictures.bmp", error)) << error;
}

// SDL scales a copy cut by a clip from the clipped part alone, which can move
// its picture's pixels by one; the picture at its size is only cut, so what
// shows inside the clip is what shows there unclipped.
TEST_F(DrawExecutorTest, AClippedScaledPictureShowsInsideItsClipWhatItShowsUnclipped) {
    ListMaker whole, cut;
    whole.Pass(true);
    cut.Pass(true);
    whole.Quad(disc, 30.3f, 40.6f, 137.7f, 161.2f);
    Render::QuadItem& q = cut.Quad(disc, 30.3f, 40.6f, 137.7f, 161.2f);
    q.HasClip = true;
    q.Clip = ListMaker::Clip(61, 73, 80, 90);
    const FramePixels a = Draw(whole.list);
    const FramePixels b = Draw(cut.list);
    const uint32_t background = b.At(5, 5);
    int32_t inside = 0, outside = 0;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const bool in = x >= 61 && x < 141 && y >= 73 && y < 163;
            if (in)
                inside += a.At(x, y) != b.At(x, y);
            else
                outside += b.At(x, y) != background;
        }
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(DrawExecutorTest, APictureDrawnAgainAtItsSizeIsScaledOnce) {
    ListMaker m;
    m.Quad(disc, 10, 10, 60, 60);
    m.Quad(disc, 100, 10, 60, 60);  // the same picture at the same size
    m.Quad(disc, 200, 10, 30, 30);
    DrawExecutor* e = nullptr;
    const FramePixels first = Draw(m.list, {}, Phone, &e);
    EXPECT_EQ(e->ScaledPictures().Made(), 0);
    EXPECT_EQ(e->ScaledPictures().Scratched(), 2) << "the two copies in a row at one size scaled once";
    for (int32_t frame = 0; frame < 3; ++frame) {
        e->Execute(m.list, Phone);
        EXPECT_EQ(e->CachedCopies(), 3);
    }
    EXPECT_EQ(e->ScaledPictures().Made(), 2);
    EXPECT_EQ(e->ScaledPictures().Count(), 2u);
    EXPECT_EQ(Differing(first, target->Read()), 0);
}

// A picture is kept once two frames in a row draw it at one size: one that
// grows every frame makes no texture of its own, and every frame shows what
// the kept picture would (a second executor drawing each frame twice keeps
// it). The scratch texture grows with the sizes asked for, and goes to the
// picture kept from it when of that picture's size; a size past the byte
// bound is scaled by SDL in the copy.
TEST_F(DrawExecutorTest, APictureIsKeptOnlyFromItsSecondFrameInARowAtOneSize) {
    const struct {
        int32_t Side;
        int64_t Made;    // kept pictures made so far
        bool FromScratch;
        int32_t ScratchPixels;  // of the scratch textures after the frame
    } frames[] = {
        // New: the disc is set aside for the odd picture, each at its size.
        {60, 0, true, 60 * 60 + 60 * 90},
        // Grown: the one scratch grows to hold each; the set-aside disc goes after this frame.
        {64, 0, true, 64 * 96 + 60 * 60},
        {71, 0, true, 71 * 106},
        {71, 1, false, 0},  // the odd one, scaled last, kept as the scratch texture itself
        {71, 1, false, 0},
        {64, 1, true, 64 * 64 + 64 * 96},  // drawn two frames ago: not kept, new again
        {71, 1, false, 64 * 64 + 64 * 96}, // still kept
    };
    target = std::make_unique<OffscreenTarget>(W, H);
    DrawExecutor e(target->Renderer(), art.Sprites, *fonts, DrawOptions{});
    OffscreenTarget keptTarget(W, H);
    for (const auto& f : frames) {
        SCOPED_TRACE(f.Side);
        ListMaker m;
        m.Pass(true);
        const auto side = static_cast<float>(f.Side);
        m.Quad(disc, 20.4f, 30.0f, side, side);
        m.Quad(odd, 300, 30, side, side * 1.5f, Color(1, 0.8f, 1, 0.7f));
        e.Execute(m.list, Phone);
        EXPECT_EQ(e.ScaledPictures().Made(), f.Made * 2);
        EXPECT_EQ(e.ScratchCopies(), f.FromScratch ? 2 : 0);
        EXPECT_EQ(e.CachedCopies(), f.FromScratch ? 0 : 2);
        EXPECT_EQ(e.ScaledPictures().ScratchBytes(), static_cast<size_t>(f.ScratchPixels) * 4u);
        DrawExecutor keeping(keptTarget.Renderer(), art.Sprites, *fonts, DrawOptions{});
        keeping.Execute(m.list, Phone);
        keeping.Execute(m.list, Phone);
        ASSERT_EQ(keeping.CachedCopies(), 2);
        EXPECT_EQ(Differing(target->Read(), keptTarget.Read()), 0);
    }
    EXPECT_EQ(e.ScaledPictures().Count(), 2u);
    EXPECT_EQ(e.ScaledPictures().MadeFromScratch(), 1);

    // Past the byte bound neither kept nor scratched: SDL scales the copy.
    target = std::make_unique<OffscreenTarget>(W, H);
    DrawExecutor small(target->Renderer(), art.Sprites, *fonts, DrawOptions{.ScaledCacheBytes = 50u * 50u * 4u});
    ListMaker m;
    m.Quad(disc, 10, 10, 60, 60);
    m.Quad(disc, 100, 10, 40, 40);
    for (int i = 0; i < 2; ++i) small.Execute(m.list, Phone);
    EXPECT_EQ(small.ScaledCopies(), 2);
    EXPECT_EQ(small.CachedCopies(), 1);
    EXPECT_EQ(small.ScratchCopies(), 0);
    EXPECT_EQ(small.ScaledPictures().MadeFromScratch(), 1) << "the 40 x 40 one";
}

// Another letterbox draws the pictures at other sizes: the old ones go.
TEST_F(DrawExecutorTest, ScaledPicturesAreDroppedWhenTheLetterboxChanges) {
    ListMaker m;
    m.Quad(disc, 10, 10, 60, 60);
    DrawExecutor* e = nullptr;
    Draw(m.list, {}, Phone, &e);
    e->Execute(m.list, Phone);
    ASSERT_EQ(e->ScaledPictures().Count(), 1u);
    Render::Letterbox narrower = Phone;
    narrower.X = 20;
    narrower.Width = W - 40;
    e->Execute(m.list, narrower);
    EXPECT_EQ(e->ScaledPictures().Count(), 0u) << "dropped; the same sizes drawn before do not count";
    e->Execute(m.list, narrower);
    EXPECT_EQ(e->ScaledPictures().Count(), 1u);
    EXPECT_EQ(e->ScaledPictures().Made(), 2) << "made again after the old one was dropped";
    e->Execute(m.list, narrower);
    EXPECT_EQ(e->ScaledPictures().Made(), 2);
    e->DropScaledPictures();
    EXPECT_EQ(e->ScaledPictures().Count(), 0u);
    EXPECT_EQ(e->ScaledPictures().Bytes(), 0u);
}

// A sprite's texture that no frame drew for the idle frames goes, whether
// its picture came from a scaled copy or no frame showed it; it comes back
// from the catalogue when a frame needs it, and every frame shows what it
// showed with the texture kept.
TEST_F(DrawExecutorTest, SpriteTexturesNoFrameDrewGoAndComeBackWhenDrawn) {
    ListMaker a, b, none;
    a.Pass(true);
    a.Quad(framed, 10, 10, 100, 100);  // at its size: drawn from its texture
    a.Quad(disc, 150, 10, 60, 60);     // scaled: drawn from its scaled picture
    a.Quad(odd, 250, 10, 50, 70);
    b.Pass(true);
    b.Quad(disc, 150, 10, 80, 80);  // a size not scaled to before
    none.Pass(true);
    const FramePixels wantA = Draw(a.list, DrawOptions{.SpriteIdleFrames = 0});
    const FramePixels wantB = Draw(b.list, DrawOptions{.SpriteIdleFrames = 0});

    target = std::make_unique<OffscreenTarget>(W, H);
    DrawExecutor e(target->Renderer(), art.Sprites, *fonts, DrawOptions{.SpriteIdleFrames = 3});
    const auto frames = [&](const ListMaker& m, int n) {
        for (int i = 0; i < n; ++i) e.Execute(m.list, Phone);
        return target->Read();
    };
    EXPECT_EQ(Differing(frames(a, 1), wantA), 0);
    EXPECT_EQ(e.SpriteTextures(), 3);
    EXPECT_EQ(e.SpriteBytes(), (100u * 100u * 2u + 37u * 53u) * 4u);
    // Their scaled pictures are kept from the second frame on.
    EXPECT_EQ(Differing(frames(a, 4), wantA), 0);
    EXPECT_EQ(e.SpriteTextures(), 1) << "the scaled ones' textures went";
    EXPECT_EQ(e.SpriteBytes(), 100u * 100u * 4u);
    EXPECT_EQ(Differing(frames(a, 5), wantA), 0);
    EXPECT_EQ(e.Reuploads(), 0);

    EXPECT_EQ(Differing(frames(b, 1), wantB), 0);
    EXPECT_EQ(e.Reuploads(), 1) << "a new scaled picture needs the sprite's pixels";
    frames(none, 3);
    EXPECT_EQ(e.SpriteTextures(), 0);
    EXPECT_EQ(e.SpriteBytes(), 0u);
    EXPECT_EQ(Differing(frames(a, 1), wantA), 0);
    EXPECT_EQ(e.Reuploads(), 2) << "the one drawn at its size; the scaled pictures were kept";
    EXPECT_EQ(e.Uploads(), 3);

    // Kept for good with no idle frames.
    target = std::make_unique<OffscreenTarget>(W, H);
    DrawExecutor keeps(target->Renderer(), art.Sprites, *fonts, DrawOptions{.SpriteIdleFrames = 0});
    for (int i = 0; i < 10; ++i) keeps.Execute(a.list, Phone);
    keeps.Execute(none.list, Phone);
    EXPECT_EQ(keeps.SpriteTextures(), 3);
}

TEST_F(DrawExecutorTest, ScaledPicturesNoFrameDrewGoAndAreScaledAgainWhenDrawn) {
    ListMaker a, b;
    a.Pass(true);
    a.Quad(disc, 150, 10, 60, 60);
    a.Quad(odd, 250, 10, 50, 70);
    b.Pass(true);
    b.Quad(disc, 150, 10, 80, 80);
    const FramePixels wantA = Draw(a.list, DrawOptions{.ScaledIdleFrames = 0});

    for (const int32_t idle : {0, 3}) {
        SCOPED_TRACE(idle);
        target = std::make_unique<OffscreenTarget>(W, H);
        DrawExecutor e(target->Renderer(), art.Sprites, *fonts, DrawOptions{.ScaledIdleFrames = idle});
        for (int i = 0; i < 2; ++i) e.Execute(a.list, Phone);
        EXPECT_EQ(e.ScaledPictures().Count(), 2u);
        for (int i = 0; i < 2; ++i) e.Execute(b.list, Phone);
        EXPECT_EQ(e.ScaledPictures().Count(), 3u) << "two frames without them are not yet three";
        e.Execute(b.list, Phone);
        EXPECT_EQ(e.ScaledPictures().Count(), idle ? 1u : 3u);
        const int64_t made = e.ScaledPictures().Made();
        for (int i = 0; i < 2; ++i) {
            e.Execute(a.list, Phone);
            EXPECT_EQ(Differing(target->Read(), wantA), 0);
        }
        EXPECT_EQ(e.ScaledPictures().Made() - made, idle ? 2 : 0);
    }
}

// Text lines no frame drew for the idle frames go; drawn again, they are
// rasterised again, the same pixels.
TEST_F(DrawExecutorTest, TextLinesNoFrameDrewGoAndAreRasterisedAgainWhenDrawn) {
    ListMaker a, b;
    a.Pass(true);
    a.Text(20, 20, 200, 40, "Left behind");
    a.Text(20, 80, 200, 40, "Stays");
    b.Pass(true);
    b.Text(20, 80, 200, 40, "Stays");
    const FramePixels wantA = Draw(a.list, DrawOptions{.TextIdleFrames = 0});

    for (const int32_t idle : {0, 3}) {
        SCOPED_TRACE(idle);
        target = std::make_unique<OffscreenTarget>(W, H);
        DrawExecutor e(target->Renderer(), art.Sprites, *fonts, DrawOptions{.TextIdleFrames = idle});
        e.Execute(a.list, Phone);
        EXPECT_EQ(e.Texts().Count(), 2u);
        for (int i = 0; i < 2; ++i) e.Execute(b.list, Phone);
        EXPECT_EQ(e.Texts().Count(), 2u) << "two frames without it are not yet three";
        e.Execute(b.list, Phone);
        EXPECT_EQ(e.Texts().Count(), idle ? 1u : 2u);
        const int64_t rasterised = e.Texts().Rasterised();
        e.Execute(a.list, Phone);
        EXPECT_EQ(Differing(target->Read(), wantA), 0);
        EXPECT_EQ(e.Texts().Rasterised() - rasterised, idle ? 1 : 0);
    }
}

TEST_F(DrawExecutorTest, ATextureUploadedAheadStaysUntilAFrameHasDrawnIt) {
    target = std::make_unique<OffscreenTarget>(W, H);
    DrawExecutor e(target->Renderer(), art.Sprites, *fonts, DrawOptions{.SpriteIdleFrames = 2});
    ListMaker none, drawn;
    none.Pass(true);
    drawn.Pass(true);
    drawn.Quad(odd, 20, 20, 74, 106);
    e.QueueAhead({"Test/Odd"});
    EXPECT_EQ(e.UploadAhead([](double) { return true; }), 1);
    for (int i = 0; i < 5; ++i) e.Execute(none.list, Phone);
    EXPECT_EQ(e.SpriteTextures(), 1);
    e.Execute(drawn.list, Phone);
    e.Execute(none.list, Phone);
    EXPECT_EQ(e.SpriteTextures(), 1);
    e.Execute(none.list, Phone);
    EXPECT_EQ(e.SpriteTextures(), 0);
    // Queued again once it went: made ahead again, not in the frame that draws it.
    e.QueueAhead({"Test/Odd"});
    EXPECT_EQ(e.UploadAhead([](double) { return true; }), 1);
    EXPECT_EQ(e.Reuploads(), 1);
    e.Execute(drawn.list, Phone);
    EXPECT_EQ(e.Reuploads(), 1);
    EXPECT_EQ(e.Uploads(), 1);
}

// A page beside the one shown: its pictures lie outside the screen or their
// clip, write nothing and are not made for it; one made ahead for it goes
// once idle, as if drawn when first met.
TEST_F(DrawExecutorTest, APictureWhollyOutsideItsClipIsNeitherMadeNorKept) {
    ListMaker none, beside;
    none.Pass(true);
    beside.Pass(true);
    beside.Quad(odd, -300, 20, 74, 106);
    Render::QuadItem& clipped = beside.Quad(disc, 20, 20, 60, 60);
    clipped.HasClip = true;
    clipped.Clip = ListMaker::Clip(100, 100, 50, 50);
    const FramePixels empty = Draw(none.list, {}, Phone);
    target = std::make_unique<OffscreenTarget>(W, H);
    DrawExecutor e(target->Renderer(), art.Sprites, *fonts, DrawOptions{.SpriteIdleFrames = 2});
    e.Execute(beside.list, Phone);
    EXPECT_EQ(Differing(target->Read(), empty), 0);
    EXPECT_EQ(e.Uploads(), 0);
    EXPECT_EQ(e.SpriteTextures(), 0);
    e.QueueAhead({"Test/Odd"});
    EXPECT_EQ(e.UploadAhead([](double) { return true; }), 1);
    for (int i = 0; i < 2; ++i) {
        e.Execute(beside.list, Phone);
        EXPECT_EQ(e.SpriteTextures(), 1);
    }
    e.Execute(beside.list, Phone);
    EXPECT_EQ(e.SpriteTextures(), 0);
}

// An upload ahead starts only when the time it is expected to take fits:
// a large one waits for a frame with more time while the small ones after it
// go, and the expectation follows what the uploads took (here a clock that
// moves half a millisecond a reading).
TEST_F(DrawExecutorTest, AnUploadAheadThatWouldNotEndInTimeWaits) {
    target = std::make_unique<OffscreenTarget>(W, H);
    double now = 0;
    DrawExecutor e(target->Renderer(), art.Sprites, *fonts,
                   DrawOptions{.UploadClock = [&] { return now += 0.25e-3; }, .UploadSecondsPerPixel = 10e-9});
    const double large = UploadFixedSeconds + 400 * 300 * 10e-9, odd = UploadFixedSeconds + 37 * 53 * 10e-9;
    EXPECT_DOUBLE_EQ(e.ExpectedUploadSeconds("Test/Large"), large);
    EXPECT_DOUBLE_EQ(e.ExpectedUploadSeconds("Test/Odd"), odd);
    e.QueueAhead({"Test/Large", "Test/Odd", "Test/Disc"});

    std::vector<double> asked;
    EXPECT_EQ(e.UploadAhead([&](double expected) {
        asked.push_back(expected);
        return false;
    }), 0);
    EXPECT_EQ(asked, std::vector<double>({large, UploadFixedSeconds})) << "no time for any: the rest not looked at";
    EXPECT_EQ(e.QueuedAhead(), 3u);

    EXPECT_EQ(e.UploadAhead([](double expected) { return expected < 1e-3; }), 2);
    EXPECT_EQ(e.QueuedAhead(), 1u) << "the large one waits";
    EXPECT_EQ(e.SpriteTextures(), 2);
    EXPECT_EQ(e.UploadAhead([](double expected) { return expected < 2e-3; }), 1);
    EXPECT_EQ(e.QueuedAhead(), 0u);
    EXPECT_EQ(e.SpriteTextures(), 3);
    EXPECT_EQ(e.Uploads(), 3);

    // Each took 0.25 ms: the large one's own time is what it is expected to
    // take again, and a large one not uploaded yet is expected cheaper than
    // before (the small ones teach nothing of the cost per pixel).
    EXPECT_DOUBLE_EQ(e.ExpectedUploadSeconds("Test/Large"), 0.25e-3);
    const double framedNow = e.ExpectedUploadSeconds("Test/Framed");
    EXPECT_LT(framedNow, UploadFixedSeconds + 100 * 100 * 10e-9);
    EXPECT_GT(framedNow, UploadFixedSeconds + 100 * 100 * (0.25e-3 - UploadFixedSeconds) / (400 * 300));
    EXPECT_EQ(e.ExpectedUploadSeconds("No/Such"), 0);
}

// A picture too large to make and upload in one frame's time is made in one
// frame and uploaded in a later one, each half expected to cost half.
TEST_F(DrawExecutorTest, AHugeUploadAheadIsMadeAndUploadedInTwoFrames) {
    target = std::make_unique<OffscreenTarget>(W, H);
    DrawExecutor e(target->Renderer(), art.Sprites, *fonts, DrawOptions{.UploadSecondsPerPixel = 10e-9});
    const int32_t huge = *art.Sprites.IndexOf("Test/Huge");
    const double whole = e.ExpectedUploadSeconds("Test/Huge");
    e.QueueAhead({"Test/Huge", "Test/Odd"});
    std::vector<double> asked;
    auto fits = [&](double expected) {
        asked.push_back(expected);
        return true;
    };
    ASSERT_TRUE(art.Sprites.PixelsWaiting(huge));
    EXPECT_EQ(e.UploadAhead(fits), 1) << "the small one goes in the same frame";
    EXPECT_FALSE(art.Sprites.PixelsWaiting(huge));
    EXPECT_EQ(e.SpriteTextures(), 1);
    EXPECT_EQ(e.QueuedAhead(), 1u);
    EXPECT_EQ(e.UploadAhead(fits), 1);
    EXPECT_EQ(e.SpriteTextures(), 2);
    EXPECT_EQ(e.QueuedAhead(), 0u);
    ASSERT_GE(asked.size(), 3u);
    EXPECT_DOUBLE_EQ(asked[0], whole / 2);
    EXPECT_DOUBLE_EQ(asked.back(), whole / 2);
    // Drawn, it is the picture an upload in one go gives.
    ListMaker m;
    m.Pass(true);
    m.Quad(huge, 0, 0, 640, 480);
    e.Execute(m.list, Phone);
    EXPECT_EQ(e.Uploads(), 2);
    const FramePixels split = target->Read();
    EXPECT_EQ(Differing(split, Draw(m.list)), 0);
}

class ScaledPictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(target.Renderer(), nullptr);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
        for (int32_t i = 0; i < 100 * 100 * 4; ++i) static_cast<uint8_t*>(s->pixels)[i] = static_cast<uint8_t>(i * 7);
        picture = SDL_CreateTextureFromSurface(target.Renderer(), s);
        SDL_FreeSurface(s);
    }
    void TearDown() override { SDL_DestroyTexture(picture); }
    SDL_Texture* Get(ScaledPictureCache& cache, int32_t w, int32_t h) {
        return cache.Get(target.Renderer(), picture, whole, w, h);
    }
    OffscreenTarget target{64, 64};
    SDL_Texture* picture = nullptr;
    const SDL_Rect whole{0, 0, 100, 100};
};

TEST_F(ScaledPictureCacheTest, OnePicturePerSourceAndSize) {
    ScaledPictureCache cache;
    SDL_Texture* a = Get(cache, 40, 30);
    ASSERT_NE(a, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(a, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(Get(cache, 40, 30), a);
    EXPECT_NE(Get(cache, 30, 40), a);
    EXPECT_NE(cache.Get(target.Renderer(), picture, SDL_Rect{0, 0, 50, 100}, 40, 30), a) << "another part of it";
    EXPECT_EQ(cache.Made(), 3);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Bytes(), (40u * 30u + 30u * 40u + 40u * 30u) * 4u);
    // The renderer draws into its own output again, the source's state as it was.
    EXPECT_EQ(SDL_GetRenderTarget(target.Renderer()), nullptr);
    SDL_BlendMode blend{};
    SDL_GetTextureBlendMode(picture, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
}

TEST_F(ScaledPictureCacheTest, TheLeastRecentlyUsedGoPastEitherBound) {
    const struct {
        const char* Bound;
        size_t Bytes, Entries;
    } cases[] = {{"bytes", 3u * 400u * 4u, 100}, {"entries", 1u << 20, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bound);
        // Pictures of 400 pixels each.
        ScaledPictureCache cache(c.Bytes, c.Entries);
        SDL_Texture* first = Get(cache, 20, 20);
        Get(cache, 10, 40);
        Get(cache, 40, 10);
        EXPECT_EQ(cache.Count(), 3u);
        EXPECT_EQ(Get(cache, 20, 20), first) << "used again: the most recent now";
        Get(cache, 16, 25);  // past the bound: 10 × 40, the least recent, goes
        EXPECT_EQ(cache.Count(), 3u);
        EXPECT_LE(cache.Bytes(), c.Bytes);
        EXPECT_EQ(cache.Made(), 4);
        EXPECT_EQ(Get(cache, 20, 20), first);
        EXPECT_EQ(cache.Made(), 4);
        Get(cache, 10, 40);
        EXPECT_EQ(cache.Made(), 5) << "made again";
        EXPECT_EQ(cache.Count(), 3u);
    }
}

TEST_F(ScaledPictureCacheTest, APictureLargerThanTheBoundIsNotKept) {
    ScaledPictureCache cache(50u * 50u * 4u, 10);
    EXPECT_EQ(Get(cache, 51, 50), nullptr);
    EXPECT_NE(Get(cache, 50, 50), nullptr);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(Get(cache, 0, 10), nullptr);
}

// The pixels of `area` of a texture, read through the renderer.
std::vector<uint32_t> PixelsOf(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& area) {
    std::vector<uint32_t> px(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    EXPECT_EQ(SDL_SetRenderTarget(renderer, texture), 0) << SDL_GetError();
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, px.data(), area.w * 4), 0);
    SDL_SetRenderTarget(renderer, was);
    return px;
}

// A picture kept in the frame after the one that scaled it into a scratch
// texture is not scaled again: it is the scratch's pixels (the scratch
// itself when of its size), which are those of scaling it anew. A picture
// scaled into the scratch in a frame is set aside for the next new one, but
// not a tween's, which the next one draws over.
TEST_F(ScaledPictureCacheTest, APictureKeptFromAScratchTextureIsItsScaling) {
    struct Size {
        int32_t W, H;
    };
    const struct {
        const char* Name;
        std::vector<std::vector<Size>> Before;  // the frames before, each scaling these sizes into a scratch
        bool FromScratch;
        int32_t ScratchPixelsAfter;
        int32_t ScratchPixelsLast;  // once a 41 x 41 was scaled and two frames passed
    } cases[] = {
        {"the scratch of its size, handed over", {{{37, 61}}}, true, 0, 41 * 41},
        {"a tween's last size in a larger scratch, copied", {{{80, 20}}, {{37, 61}}}, true, 80 * 61, 80 * 61},
        {"set aside for the next in its frame", {{{37, 61}, {20, 20}}}, true, 20 * 20, 41 * 41},
        {"drawn over in its frame as a tween's", {{{20, 20}}, {{37, 61}, {24, 24}}}, false, 37 * 61, 41 * 61},
    };
    const Size kept{37, 61};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScaledPictureCache cache;
        SDL_Renderer* r = target.Renderer();
        const auto source = reinterpret_cast<uintptr_t>(picture);
        int64_t frame = 0;
        for (const std::vector<Size>& sizes : c.Before) {
            cache.SetFrame(++frame);
            for (const Size& size : sizes) {
                const ScaledPictureCache::Scaled s = cache.Draw(r, source, picture, whole, size.W, size.H);
                ASSERT_NE(s.Texture, nullptr);
                EXPECT_FALSE(s.Kept);
            }
        }
        const int64_t scratched = cache.Scratched();
        cache.SetFrame(++frame);
        const ScaledPictureCache::Scaled s = cache.Draw(r, source, picture, whole, kept.W, kept.H);
        ASSERT_NE(s.Texture, nullptr);
        EXPECT_TRUE(s.Kept);
        EXPECT_EQ(cache.Made(), 1);
        EXPECT_EQ(cache.MadeFromScratch(), c.FromScratch ? 1 : 0);
        EXPECT_EQ(cache.Scratched(), scratched);
        EXPECT_EQ(cache.ScratchBytes(), static_cast<size_t>(c.ScratchPixelsAfter) * 4u);
        int w = 0, h = 0;
        SDL_QueryTexture(s.Texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, kept.W);
        EXPECT_EQ(h, kept.H);
        SDL_BlendMode blend{};
        SDL_GetTextureBlendMode(s.Texture, &blend);
        EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
        // Against the same picture scaled into a texture of its own.
        ScaledPictureCache direct;
        SDL_Texture* scaled = Get(direct, kept.W, kept.H);
        ASSERT_NE(scaled, nullptr);
        const SDL_Rect area{0, 0, kept.W, kept.H};
        const std::vector<uint32_t> want = PixelsOf(r, scaled, area);
        EXPECT_TRUE(PixelsOf(r, s.Texture, area) == want);
        // The cache goes on: the kept one found, a scratch made again when needed.
        EXPECT_EQ(cache.Find(source, whole, kept.W, kept.H), s.Texture);
        const ScaledPictureCache::Scaled next = cache.Draw(r, source, picture, whole, 41, 41);
        ASSERT_NE(next.Texture, nullptr);
        EXPECT_NE(next.Texture, s.Texture);
        EXPECT_FALSE(next.Kept);
        EXPECT_EQ(SDL_GetRenderTarget(r), nullptr);
        // What was set aside goes once the next frame has passed.
        cache.SetFrame(++frame);
        cache.SetFrame(++frame);
        EXPECT_EQ(cache.ScratchBytes(), static_cast<size_t>(c.ScratchPixelsLast) * 4u);
    }
}

// ---- blended fills

// The executor's blended fill writes the bytes SDL's software renderer
// writes for the same fill, in each 32-bit format of 8-bit channels: a table
// of colours and alphas over destination pixels of every channel value and
// alpha, each fill over part of the surface (the rest untouched).
TEST(BlendFillTest, WritesWhatSdlsBlendedFillWrites) {
    const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888,
                              SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888};
    const SDL_Color colours[] = {{0, 0, 0, 0},       {255, 255, 255, 0}, {10, 200, 33, 0},   {255, 255, 255, 255},
                                 {0, 0, 0, 255}};
    const uint8_t alphas[] = {0, 1, 2, 127, 128, 129, 200, 254, 255};
    const SDL_Rect rects[] = {{0, 0, 256, 256}, {3, 5, 250, 7}, {-20, 250, 400, 40}, {255, 0, 1, 1}};
    constexpr int32_t Side = 256;
    for (const Uint32 format : formats) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, format);
        SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, format);
        ASSERT_TRUE(sdl && own);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
        ASSERT_NE(renderer, nullptr);
        for (const SDL_Color& base : colours)
            for (const uint8_t alpha : alphas)
                for (const SDL_Rect& rect : rects) {
                    const SDL_Color c{base.r, base.g, base.b, alpha};
                    SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
                                 " at " + std::to_string(alpha) + " over " + std::to_string(rect.x) + "," +
                                 std::to_string(rect.y) + " " + std::to_string(rect.w) + "x" + std::to_string(rect.h));
                    // Every byte value in every place: x the colour channels, y the other byte.
                    for (int32_t y = 0; y < Side; ++y) {
                        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sdl->pixels) + y * sdl->pitch);
                        for (int32_t x = 0; x < Side; ++x)
                            row[x] = static_cast<uint32_t>(x) * 0x00010101u ^ static_cast<uint32_t>(y) << 24 ^
                                     static_cast<uint32_t>((x * 7 + y) & 0xFF) << 8;
                    }
                    std::memcpy(own->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * Side);
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRect(renderer, &rect);
                    SDL_RenderFlush(renderer);
                    ASSERT_TRUE(BlendFill(own, rect, c));
                    ASSERT_EQ(std::memcmp(own->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * Side), 0);
                }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(own);
        SDL_FreeSurface(sdl);
    }
    // A format it does not know is left to SDL.
    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB2101010);
    SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
    EXPECT_FALSE(BlendFill(wide, SDL_Rect{0, 0, 4, 4}, SDL_Color{1, 2, 3, 100}));
    EXPECT_FALSE(BlendFill(narrow, SDL_Rect{0, 0, 4, 4}, SDL_Color{1, 2, 3, 100}));
    SDL_FreeSurface(wide);
    SDL_FreeSurface(narrow);
}

// A frame's blended fills drawn by the executor itself, over pictures and
// other fills, clipped, at half pixels, past the output's edges and under
// later copies, are the frame SDL draws: byte for byte.
TEST_F(DrawExecutorTest, BlendedFillsOfItsOwnAreSdlsToTheByte) {
    ListMaker m;
    m.Pass(true);
    m.Quad(disc, 20.4f, 30.7f, 300.0f, 280.0f);
    m.Quad(odd, 250.0f, 200.0f, 200.0f, 300.0f, Color(1, 0.8f, 0.6f, 0.7f));
    m.Quad(-1, -1230.6f, -1020.3f, 3000.0f, 3000.0f, Color(0, 0, 0, 0.5f));  // a window's backdrop
    m.Quad(-1, 10.5f, 400.5f, 0.4f, 30.0f, Color(1, 1, 1, 0.3f));           // under a pixel wide
    m.Quad(-1, 100.2f, 500.9f, 200.7f, 100.3f, Color(0.9f, 0.1f, 0.4f, 0.01f));
    m.Quad(-1, 450.0f, 900.0f, 200.0f, 200.0f, Color(0.2f, 0.9f, 0.4f, 0.99f));  // past the corner
    Render::QuadItem& clipped = m.Quad(-1, 30.0f, 600.0f, 400.0f, 300.0f, Color(0.3f, 0.6f, 0.9f, 0.5f));
    clipped.HasClip = true;
    clipped.Clip = ListMaker::Clip(61, 650, 93, 120);
    m.Quad(framed, 200.0f, 620.0f, 100.0f, 100.0f, Color(1, 1, 1, 0.5f));
    m.Quad(-1, 0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H), Color(1, 1, 1, 0.2f));
    DrawExecutor* bySdl = nullptr;
    const FramePixels want = Draw(m.list, {}, Phone, &bySdl);
    EXPECT_EQ(bySdl->OwnBlendedFills(), 0);
    target = std::make_unique<OffscreenTarget>(W, H);
    DrawExecutor own(target->Renderer(), art.Sprites, *fonts, DrawOptions{.Surface = target->Surface()});
    for (int frame = 0; frame < 2; ++frame) {
        own.Execute(m.list, Phone);
        EXPECT_EQ(own.OwnBlendedFills(), 6);
        EXPECT_EQ(Differing(target->Read(), want), 0);
    }
    // Into a target texture the renderer's own path draws.
    SDL_Texture* into = SDL_CreateTexture(target->Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
    ASSERT_NE(into, nullptr);
    SDL_SetRenderTarget(target->Renderer(), into);
    own.Execute(m.list, Phone);
    EXPECT_EQ(own.OwnBlendedFills(), 0);
    SDL_SetRenderTarget(target->Renderer(), nullptr);
    SDL_DestroyTexture(into);
}

// ---- clears

TEST_F(DrawExecutorTest, TheScreenIsClearedOnceAFrame) {
    const Color bg(0.2f, 0.3f, 0.5f, 1);
    Render::Letterbox square{1000, 1000, 1.0f, 219, 0, 562, 1000};
    struct Case {
        const char* Name;
        bool Camera;
        Render::Letterbox Box;
        Rect Viewport;
        int32_t Fills;
    } cases[] = {
        {"camera over the whole output", true, Phone, Rect(0, 0, W, H), 1},
        {"no camera: the output black", false, Phone, Rect(0, 0, W, H), 1},
        {"letterboxed: two bars and the screen", true, square, Rect(0, 0, 562, 1000), 3},
        {"a camera over the top half: the rest black", true, Phone, Rect(0, H / 2, W, H / 2), 2},
        {"a camera inside the screen: four sides", true, Phone, Rect(100, 200, 300, 400), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ListMaker m;
        m.list.ScreenWidth = c.Box.Width;
        m.list.ScreenHeight = c.Box.Height;
        m.Pass(c.Camera, bg, c.Viewport);
        DrawExecutor* e = nullptr;
        const FramePixels px = Draw(m.list, {}, c.Box, &e);
        EXPECT_EQ(e->ClearFills(), c.Fills);
        // Inside the camera's viewport its colour, elsewhere black.
        int32_t wrong = 0;
        for (int32_t y = 0; y < px.Height; ++y)
            for (int32_t x = 0; x < px.Width; ++x) {
                const float sx = static_cast<float>(x - c.Box.X) + 0.5f;
                const float sy = static_cast<float>(c.Box.Y + c.Box.Height - y) - 0.5f;
                const bool onScreen = x >= c.Box.X && x < c.Box.X + c.Box.Width;
                const bool inCamera = c.Camera && onScreen && c.Viewport.Contains(Vector2(sx, sy));
                wrong += px.At(x, y) != (inCamera ? 0x334D80FFu : 0x000000FFu);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A second camera clearing after the first draws clears again: it covers
// what the first drew.
TEST_F(DrawExecutorTest, ALaterCameraClearsAgainOverWhatTheFirstDrew) {
    ListMaker m;
    m.Pass(true, Color(1, 0, 0, 1));
    m.Quad(-1, 10, 10, 50, 50, Color(0, 1, 0, 1));
    m.Pass(true, Color(0, 0, 1, 1), Rect(0, 0, W, H / 2));
    m.Quad(-1, 10, H - 60, 50, 50, Color(0, 1, 0, 1));  // in the first camera, under the second's viewport
    // That second quad is in the second pass: it draws after the clear.
    DrawExecutor* e = nullptr;
    const FramePixels px = Draw(m.list, {}, Phone, &e);
    EXPECT_EQ(e->ClearFills(), 2);
    EXPECT_EQ(e->HiddenDraws(), 0);
    EXPECT_EQ(px.At(30, 30), 0x00FF00FFu);
    EXPECT_EQ(px.At(30, H - 30), 0x00FF00FFu);
    EXPECT_EQ(px.At(200, H - 30), 0x0000FFFFu);
    EXPECT_EQ(px.At(200, 30), 0xFF0000FFu);
}

// ---- covered draws

TEST_F(DrawExecutorTest, DrawsThatALaterOpaqueDrawCoversAreLeftOut) {
    const Color red(1, 0, 0, 1), halfRed(1, 0, 0, 0.5f), halfWhite(1, 1, 1, 0.5f);
    struct Case {
        const char* Name;
        std::function<void(ListMaker&)> Make;
        int32_t Hidden;
    };
    const std::vector<Case> cases = {
        {"a fill under an opaque picture", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, red);
             m.Quad(framed, 90.5f, 90.5f, 100, 100);
         }, 1},
        {"a see-through fill under an opaque fill", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, halfRed);
             m.Quad(-1, 100, 100, 80, 80, Color(0, 0, 1, 1));
         }, 1},
        {"a picture and a fill, both under one", [&](ListMaker& m) {
             m.Quad(disc, 100, 100, 60, 60);
             m.Quad(-1, 120, 120, 60, 60, halfRed);
             m.Quad(framed, 90, 90, 100, 100);
         }, 2},
        {"a camera's clear after them", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, red);
             m.Pass(true, Color(0, 0, 1, 1));
         }, 1},
        {"the cover half see-through", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, red);
             m.Quad(framed, 90, 90, 100, 100, halfWhite);
         }, 0},
        {"the cover with see-through pixels", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, red);
             m.Quad(disc, 90, 90, 100, 100);
         }, 0},
        {"a pixel left at the edge", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, red);
             m.Quad(framed, 101, 100, 80, 80);
         }, 0},
        {"the cover cut by its clip", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, red);
             Render::QuadItem& q = m.Quad(framed, 90, 90, 100, 100);
             q.HasClip = true;
             q.Clip = ListMaker::Clip(90, 90, 100, 50);
         }, 0},
        {"the fill cut by its clip to what the cover covers", [&](ListMaker& m) {
             Render::QuadItem& q = m.Quad(-1, 100, 100, 200, 80, red);
             q.HasClip = true;
             q.Clip = ListMaker::Clip(100, 100, 90, 80);
             m.Quad(framed, 90, 90, 100, 100);
         }, 1},
        {"the cover flipped", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, red);
             m.Quad(framed, 90, 90, 100, 100, Color::White(), 1, 0, 0, 1);
         }, 0},
        {"under two opaque halves side by side", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, red);
             m.Quad(framed, 90.5f, 90.5f, 100, 100, halfWhite);
             m.Quad(-1, 80, 80, 60, 120, Color(0, 0, 1, 1));
             m.Quad(-1, 140, 80, 60, 120, Color(0, 1, 0, 1));
         }, 2},
        {"under two opaque halves one above the other", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, red);
             m.Quad(-1, 90, 90, 100, 50, Color(0, 0, 1, 1));
             m.Quad(-1, 90, 130, 100, 60, Color(0, 1, 0, 1));
         }, 1},
        {"two halves a pixel apart", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, red);
             m.Quad(-1, 80, 80, 60, 120, Color(0, 0, 1, 1));
             m.Quad(-1, 141, 80, 60, 120, Color(0, 1, 0, 1));
         }, 0},
        {"two halves of other heights", [&](ListMaker& m) {
             m.Quad(-1, 100, 100, 80, 80, red);
             m.Quad(-1, 80, 80, 60, 120, Color(0, 0, 1, 1));
             m.Quad(-1, 140, 95, 60, 105, Color(0, 1, 0, 1));
         }, 0},
        {"the fill drawn after it", [&](ListMaker& m) {
             m.Quad(framed, 90, 90, 100, 100);
             m.Quad(-1, 100, 100, 80, 80, halfRed);
         }, 0},
        {"turned: not a rectangle", [&](ListMaker& m) {
             Render::QuadItem& q = m.Quad(-1, 100, 100, 80, 80, red);
             q.Corners[1].x += 5;
             q.Corners[2].x += 5;
             m.Quad(framed, 90, 90, 110, 100);
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ListMaker m;
        m.Pass(true);
        c.Make(m);
        DrawExecutor* e = nullptr;
        const FramePixels skipping = Draw(m.list, {}, Phone, &e);
        EXPECT_EQ(e->HiddenDraws(), c.Hidden);
        const FramePixels all = Draw(m.list, DrawOptions{.SkipCovered = false}, Phone, &e);
        EXPECT_EQ(e->HiddenDraws(), 0);
        EXPECT_EQ(Differing(skipping, all), 0);
    }
}

// A text whose box a later opaque draw covers is neither rasterised nor
// copied (a scene's texts under the closed doors while it loads).
TEST_F(DrawExecutorTest, TextsThatALaterOpaqueDrawCoversAreLeftOut) {
    const Color blue(0, 0, 1, 1), halfBlue(0, 0, 1, 0.5f);
    struct Case {
        const char* Name;
        std::function<void(ListMaker&)> Make;
        int32_t Hidden;
    };
    const std::vector<Case> cases = {
        {"under an opaque fill", [&](ListMaker& m) {
             m.Text(100, 100, 200, 40, "Covered");
             m.Quad(-1, 0, 0, W, H / 2, blue);
         }, 1},
        {"under an opaque picture", [&](ListMaker& m) {
             m.Text(100, 100, 80, 30, "Covered");
             m.Quad(framed, 95, 95, 100, 100);
         }, 1},
        {"its box past the cover by a pixel", [&](ListMaker& m) {
             m.Text(100, 100, 200, 40, "Shows");
             m.Quad(-1, 101, 0, W, H / 2, blue);
         }, 0},
        {"under a see-through fill", [&](ListMaker& m) {
             m.Text(100, 100, 200, 40, "Shows");
             m.Quad(-1, 0, 0, W, H / 2, halfBlue);
         }, 0},
        {"over the fill", [&](ListMaker& m) {
             m.Quad(-1, 0, 0, W, H / 2, blue);
             m.Text(100, 100, 200, 40, "Shows");
         }, 0},
        {"under a later camera's clear", [&](ListMaker& m) {
             m.Text(100, 100, 200, 40, "Covered");
             m.Pass(true, Color(0, 1, 0, 1));
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ListMaker m;
        m.Pass(true);
        c.Make(m);
        DrawExecutor* e = nullptr;
        const FramePixels skipping = Draw(m.list, {}, Phone, &e);
        EXPECT_EQ(e->HiddenTexts(), c.Hidden);
        EXPECT_EQ(e->Texts().Rasterised(), 1 - c.Hidden);
        const FramePixels all = Draw(m.list, DrawOptions{.SkipCovered = false}, Phone, &e);
        EXPECT_EQ(e->HiddenTexts(), 0);
        EXPECT_EQ(e->Texts().Rasterised(), 1);
        EXPECT_EQ(Differing(skipping, all), 0);
    }
}

}  // namespace
}  // namespace Platform::Desktop::Testing
