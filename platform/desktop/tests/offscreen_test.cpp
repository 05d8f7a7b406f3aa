// The backend drawing into memory through SDL's software renderer: no
// display, no window.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/DrawExecutor.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/testing/WidgetScene.h"

namespace Platform::Desktop::Testing {
namespace {

// Drops the low alpha byte, so expected colours can be written as 0xRRGGBB.
constexpr uint32_t Rgb(uint32_t rgba) { return rgba >> 8; }

// Runs a real engine frame, builds its draw list and executes it into a memory surface, then reads
// the pixels back. The target and executor live on between draws of one size, so a test can count
// what their caches spared; the engine belongs to the test and may change.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        AddSceneSprites(art.Sprites);
        fonts = std::make_unique<FontSet>(art.Fonts);
        measure = std::make_unique<TtfTextMeasure>(*fonts);
    }
    void TearDown() override {
        // Reverse order of building: the executor uses the target's renderer and the fonts, and
        // the measure uses the fonts. The fonts must close before TTF_Quit.
        executor.reset();
        target.reset();
        measure.reset();
        fonts.reset();
        TTF_Quit();
    }

    // Steps the scene one frame in a window of `w` × `h` and draws it.
    const FramePixels& Draw(Engine& engine, int32_t w, int32_t h) {
        // Only a new size makes a new target. The executor goes first because it draws through the
        // old target's renderer, and its texture and text caches go with it, so counts start again
        // after a resize.
        if (!target || target->Surface()->w != w || target->Surface()->h != h) {
            executor.reset();
            target = std::make_unique<OffscreenTarget>(w, h);
            executor = std::make_unique<DrawExecutor>(target->Renderer(), art.Sprites, *fonts);
        }
        // The input model is made before the step, and its layout gives the letterbox used both to
        // execute the list and to find pixels later. The list is built after the step, so changes
        // made by a test since the last draw show in this one.
        input = std::make_unique<Render::InputModel>(engine, w, h);
        engine.Step(1.0f / 60.0f);
        Render::DrawListBuilder builder(art.Sprites, *measure);
        builder.Build(engine, nullptr, list);
        box = input->Layout();
        executor->Execute(list, box);
        pixels = target->Read();
        return pixels;
    }

    // An image pixel from an engine screen point (y up).
    uint32_t ScreenPixel(Vector2 s) const {
        // Image rows run down while screen y runs up, hence the flip inside the box: with a box
        // 960 high at Y 0, screen y 0 is row 959 and y 959 is row 0. Positions are cut to whole
        // pixels.
        return Rgb(pixels.At(box.X + static_cast<int32_t>(s.x), box.Y + box.Height - 1 - static_cast<int32_t>(s.y)));
    }
    uint32_t Background(const WidgetScene& scene) const {
        const Color c = scene.camera->BackgroundColor;
        // Channels are rounded, not cut, to 0..255 so that the value can be compared exactly with
        // what was cleared to the screen.
        auto ch = [](float v) { return static_cast<uint32_t>(std::lround(v * 255)); };
        return (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
    }

    Render::ArtCatalogues art;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<TtfTextMeasure> measure;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<DrawExecutor> executor;
    std::unique_ptr<Render::InputModel> input;
    Render::DrawList list;
    Render::Letterbox box;
    FramePixels pixels;
};

TEST_F(OffscreenTest, OrderTwoCoversOrderOneWhereTheyOverlap) {
    Engine engine;
    WidgetScene scene(engine);
    Draw(engine, 540, 960);
    // Test points are given in world units and go through the scene's camera, so they follow its
    // position and zoom.
    auto at = [&](Vector3 w) { return scene.camera->WorldToScreenPoint(w).xy(); };
    EXPECT_EQ(ScreenPixel(at({-1.45f, -3.25f, 0})), 0x0000FFu);  // both: blue on top
    EXPECT_EQ(ScreenPixel(at({-2.0f, -3.8f, 0})), 0xFF0000u);    // red alone
    EXPECT_EQ(ScreenPixel(at({-0.9f, -2.7f, 0})), 0x0000FFu);    // blue alone
    // Swapping the orders swaps what shows where they overlap.
    scene.red->SortingOrder = 3;
    Draw(engine, 540, 960);
    EXPECT_EQ(ScreenPixel(at({-1.45f, -3.25f, 0})), 0xFF0000u);
}

TEST_F(OffscreenTest, HalfFilledImageColoursTheLeftHalfOnly) {
    Engine engine;
    WidgetScene scene(engine);
    Draw(engine, 540, 960);
    const Rect r = scene.fill->Owner()->GetComponent<RectTransform>()->WorldRect();
    const float y = r.Center().y;
    // Counting green pixels alone would accept a fill in the wrong place; the first pixel that
    // isn't green shows that the green run starts at the left edge and ends at the middle, within
    // one pixel.
    int32_t green = 0, firstNot = -1;
    for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.xMax()); ++x) {
        if (ScreenPixel({static_cast<float>(x) + 0.5f, y}) == 0x00FF00u)
            ++green;
        else if (firstNot < 0)
            firstNot = x;
    }
    EXPECT_NEAR(green, r.width / 2, 1);
    EXPECT_NEAR(firstNot, r.x + r.width / 2, 1);
    EXPECT_NE(ScreenPixel({r.x + r.width * 0.75f, y}), 0x00FF00u);
}

TEST_F(OffscreenTest, ChineseTitleDrawsTextPixelsInItsRectangle) {
    Engine engine;
    WidgetScene scene(engine);
    Draw(engine, 540, 960);
    const Rect r = scene.title->Owner()->GetComponent<RectTransform>()->WorldRect();
    // Ink is whatever differs from the camera's colour, which includes the glyphs' soft edges; no
    // text colour needs to be known.
    const uint32_t bg = Background(scene);
    int32_t inked = 0, outside = 0;
    for (int32_t y = static_cast<int32_t>(r.y); y < static_cast<int32_t>(r.yMax()); ++y)
        for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.xMax()); ++x)
            inked += ScreenPixel({static_cast<float>(x), static_cast<float>(y)}) != bg;
    // A band just above the title is left as the background.
    for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.xMax()); ++x)
        outside += ScreenPixel({static_cast<float>(x), r.yMax() + 4}) != bg;
    EXPECT_GT(inked, 1500) << "six glyphs of 44 px leave more ink than that";
    EXPECT_EQ(outside, 0);
    std::string error;
    EXPECT_TRUE(SaveBmp(pixels, "offscreen_widget_scene.bmp", error)) << error;
}

TEST_F(OffscreenTest, ScrollChildOutsideTheViewportChangesNothingOutsideIt) {
    Engine engine;
    WidgetScene scene(engine);
    scene.scrollChild->Owner()->SetActive(false);
    // This must be a copy: Draw returns a reference to the fixture's own pixels, and the second
    // Draw would overwrite them, leaving nothing to compare.
    const FramePixels without = Draw(engine, 540, 960);
    scene.scrollChild->Owner()->SetActive(true);
    Draw(engine, 540, 960);
    const Rect view = scene.scroll->Owner()->GetComponent<RectTransform>()->WorldRect();
    int32_t changedInside = 0, changedOutside = 0;
    for (int32_t y = 0; y < pixels.Height; ++y)
        for (int32_t x = 0; x < pixels.Width; ++x) {
            if (pixels.At(x, y) == without.At(x, y)) continue;
            // The inverse of ScreenPixel, taken at pixel centres so that no pixel sits exactly on
            // the viewport's edge by rounding alone. In a box 960 high at Y 0, image row 0 becomes
            // screen y 959.5.
            const Vector2 s(static_cast<float>(x - box.X) + 0.5f, static_cast<float>(box.Y + box.Height - y) - 0.5f);
            (view.Contains(s) ? changedInside : changedOutside)++;
        }
    // Some pixels must change inside, or a child that never drew at all would pass the check
    // outside.
    EXPECT_GT(changedInside, 1000);
    EXPECT_EQ(changedOutside, 0);
}

TEST_F(OffscreenTest, SquareWindowShowsTheLetterboxBars) {
    Engine engine;
    WidgetScene scene(engine);
    Draw(engine, 1000, 1000);
    // A 9:16 picture 1000 high is 562.5 wide, kept as 562, and (1000 - 562) / 2 = 219. The picture
    // therefore covers columns 219 to 780, and 218 and 781 are the bar columns that touch it.
    EXPECT_EQ(box.X, 219);
    EXPECT_EQ(box.Width, 562);
    const uint32_t bg = Background(scene);
    for (int32_t y : {0, 500, 999}) {
        EXPECT_EQ(Rgb(pixels.At(5, y)), 0u);
        EXPECT_EQ(Rgb(pixels.At(218, y)), 0u);
        EXPECT_EQ(Rgb(pixels.At(781, y)), 0u);
        EXPECT_EQ(Rgb(pixels.At(995, y)), 0u);
    }
    EXPECT_EQ(Rgb(pixels.At(225, 5)), bg);
    EXPECT_EQ(Rgb(pixels.At(775, 995)), bg);
}

TEST_F(OffscreenTest, UnchangedTextsRasteriseOnce) {
    Engine engine;
    engine.Screen() = ScreenInfo{540, 960, 96, ScreenOrientation::Portrait};
    auto co = engine.CreateObject("Canvas");
    auto canvas = co->AddComponent<Canvas>();
    canvas->ReferenceResolution = Vector2(540, 960);
    for (int32_t i = 0; i < 100; ++i) {
        auto o = engine.CreateObject("T" + std::to_string(i), co.get());
        auto r = o->AddComponent<RectTransform>();
        r->SizeDelta = {170, 24};
        // Three columns 180 apart, and a new row every 27 from the whole-number division i / 3.
        // The hundred texts fill 34 rows from -450 to 441, inside the canvas's 480 either way, so
        // none is off screen and skipped.
        r->SetAnchoredPosition({-180.0f + 180.0f * static_cast<float>(i % 3), -450.0f + 27.0f * static_cast<float>(i / 3)});
        auto t = o->AddComponent<Text>();
        // Each text differs, so sharing a texture between equal texts can't lower the count.
        t->Content = "第" + std::to_string(i) + "行";
        t->FontSize = 18;
    }
    for (int32_t frame = 0; frame < 100; ++frame) Draw(engine, 540, 960);
    // Ten thousand text draws make a hundred pictures. This holds because Draw keeps the executor,
    // and its text cache, while the size stays the same.
    EXPECT_EQ(executor->Texts().Rasterised(), 100);
    EXPECT_EQ(executor->Texts().Count(), 100u);
    // A changed text rasterises its new line once.
    co->Children()[7]->GetComponent<Text>()->Content = "改了";
    // Two draws for one change: the first makes the new picture and the second must find it, so
    // the total rises by one and not two.
    Draw(engine, 540, 960);
    Draw(engine, 540, 960);
    EXPECT_EQ(executor->Texts().Rasterised(), 101);
}

TEST_F(OffscreenTest, TextCacheStaysWithinItsBytes) {
    OffscreenTarget t(64, 64);
    // A bound small enough that fifty short lines can't all stay. It is checked after every Get,
    // since a cache that trimmed itself later would pass a single check at the end.
    TextTextureCache cache(20000);
    Render::TextLineItem line;
    for (int32_t i = 0; i < 50; ++i) {
        line.Runs = {Render::TextRun{"行" + std::to_string(i), Color::White()}};
        const auto& got = cache.Get(t.Renderer(), *fonts, "default", 20, line);
        EXPECT_NE(got.Texture, nullptr);
        EXPECT_LE(cache.Bytes(), 20000u);
    }
    EXPECT_LT(cache.Count(), 50u);
    // The oldest went first: asking again rasterises it anew.
    line.Runs = {Render::TextRun{"行0", Color::White()}};
    cache.Get(t.Renderer(), *fonts, "default", 20, line);
    // Fifty different lines were fifty misses. The first line had been let go, so asking for it
    // makes the fifty-first; had it still been held, the count would have stayed at 50.
    EXPECT_EQ(cache.Rasterised(), 51);
}

// Forty sprites of two textures, turned by `degrees` about the view axis.
void AddRow(Engine& engine, float degrees) {
    // The centres run from x -2.0 to 1.9 in steps of 0.1, so neighbours overlap. The first twenty
    // are red at order 0 and the rest blue at order 1, which keeps each texture's quads together
    // in drawing order.
    engine.Screen() = ScreenInfo{540, 960, 96, ScreenOrientation::Portrait};
    auto cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->OrthographicSize = 4.8f;
    for (int32_t i = 0; i < 40; ++i) {
        auto o = engine.CreateObject("S" + std::to_string(i));
        o->SetLocalPosition({-2.0f + 0.1f * static_cast<float>(i), 0, 0});
        o->SetLocalEulerAngles({0, 0, degrees});
        auto r = o->AddComponent<SpriteRenderer>();
        r->SpriteAsset = std::make_shared<Sprite>(i < 20 ? "Test/Red" : "Test/Blue");
        r->SortingOrder = i < 20 ? 0 : 1;
    }
}

// Turned quads go in geometry calls, consecutive ones of one texture in one;
// upright ones the software renderer copies as rectangles.
TEST_F(OffscreenTest, QuadsAreBatchedWhenTurnedAndCopiedWhenUpright) {
    const struct {
        float Degrees;
        // Turned, the forty quads form two runs of one texture, so two geometry calls. Upright,
        // each is a rectangle of its own, so forty draws and no geometry.
        int32_t GeometryCalls, RectDraws;
    } cases[] = {{30.0f, 2, 0}, {0.0f, 0, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Degrees);
        Engine engine;
        AddRow(engine, c.Degrees);
        Draw(engine, 540, 960);
        EXPECT_EQ(executor->GeometryCalls(), c.GeometryCalls);
        EXPECT_EQ(executor->RectDraws(), c.RectDraws);
        // Both cases use one executor, as the window's size stays the same. The draw counts are
        // those of the latest frame, while uploads remain at one for each of the two textures.
        EXPECT_EQ(executor->Uploads(), 2);
        // The blue ones lie over the red ones: blue at the row's right end, red at its left.
        auto at = [&](Vector3 w) { return engine.Find("Main Camera")->GetComponent<Camera>()->WorldToScreenPoint(w).xy(); };
        EXPECT_EQ(ScreenPixel(at({1.9f, 0, 0})), 0x0000FFu);
        EXPECT_EQ(ScreenPixel(at({-1.5f, 0, 0})), 0xFF0000u);
    }
}

// The row's first (red) and last (blue) sprites alone, the others destroyed.
std::pair<std::shared_ptr<SceneObject>, std::shared_ptr<SceneObject>> RowEnds(Engine& engine) {
    AddRow(engine, 0.0f);
    // Indices 1 to 38 go, which leaves S0 and S39 with nothing between them to add to the draw
    // counts. The objects are looked up by name, so the names AddRow gives matter here.
    for (int32_t i = 1; i < 39; ++i) engine.Destroy(engine.Find("S" + std::to_string(i)));
    return {engine.Find("S0"), engine.Find("S39")};
}

// An opaque picture, drawn with its colour's alpha below one, still blends:
// the opaque copy is only for pictures drawn fully opaque.
TEST_F(OffscreenTest, AnOpaquePictureDrawnHalfSeeThroughBlends) {
    Engine engine;
    auto [red, blue] = RowEnds(engine);
    red->SetLocalPosition({0, 0, 0});
    blue->SetLocalPosition({0.5f, 0, 0});
    blue->GetComponent<SpriteRenderer>()->SpriteColor = Color(1, 1, 1, 0.5f);
    Draw(engine, 540, 960);
    auto at = [&](Vector3 w) { return engine.Find("Main Camera")->GetComponent<Camera>()->WorldToScreenPoint(w).xy(); };
    // x 0.25 lies under both sprites. Half of blue over red leaves 255 × 0.5 = 127.5 in each of
    // the two channels; the margin of 2 allows for the renderer's rounding.
    const uint32_t mixed = ScreenPixel(at({0.25f, 0, 0}));  // half blue over red
    EXPECT_NEAR(static_cast<int>(mixed >> 16), 128, 2);
    EXPECT_EQ(mixed >> 8 & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 128, 2);
    EXPECT_EQ(ScreenPixel(at({-0.25f, 0, 0})), 0xFF0000u);  // red alone, drawn opaque
}

// A picture of one colour is drawn as a fill of that colour under the tint;
// a picture of two colours is still copied, its border kept.
TEST_F(OffscreenTest, OneColourPicturesFillUnderTheirTintAndOthersAreCopied) {
    // This adds to the catalogue beside the scene's sprites, which the row still needs.
    art.Sprites.LoadManifest(R"({"sprites": {
        "Test/Framed": {"size": [100, 100], "color": "#00FF00", "border": "#FFFFFF", "borderWidth": 10}
    }})",
                             "framed", ".");
    Engine engine;
    auto [red, blue] = RowEnds(engine);
    red->SetLocalPosition({-2, 0, 0});
    blue->SetLocalPosition({0, 0, 0});
    // Blue under a tint that halves blue and lets red and green through: dark blue.
    blue->GetComponent<SpriteRenderer>()->SpriteColor = Color(1, 1, 0.5f, 1);
    red->GetComponent<SpriteRenderer>()->SpriteAsset = art.Sprites.MakeSprite("Test/Framed");
    Draw(engine, 540, 960);
    // A fill and a copy both count as one rectangle draw, so the count can't tell them apart; the
    // pixels below show that each picture kept its right colours.
    EXPECT_EQ(executor->RectDraws(), 2);
    EXPECT_EQ(executor->GeometryCalls(), 0);
    auto at = [&](Vector3 w) { return engine.Find("Main Camera")->GetComponent<Camera>()->WorldToScreenPoint(w).xy(); };
    // Full blue under a tint of 0.5 is 127.5, rounded to 0x80.
    EXPECT_EQ(ScreenPixel(at({0, 0, 0})), 0x000080u);
    EXPECT_EQ(ScreenPixel(at({-2, 0, 0})), 0x00FF00u) << "the framed picture's middle";
    // The camera shows 9.6 units over 960 rows, or 100 pixels a unit, so this point is 47 pixels
    // left of the picture's middle. The border covers the last 10 of the 50 pixels to the edge; a
    // fill in one colour would have lost it.
    EXPECT_EQ(ScreenPixel(at({-2.47f, 0, 0})), 0xFFFFFFu) << "its border";
}

// A picture tinted to alpha 1/255, as the layouts' press areas are, would move
// the pixels under it by one level at most: it is not drawn. From 2/255 on it
// is drawn and blends.
TEST_F(OffscreenTest, PicturesAtAlphaOneIn255AreNotDrawnAndAboveThatTheyBlend) {
    art.Sprites.LoadManifest(R"({"sprites": {
        "Test/Framed": {"size": [100, 100], "color": "#00FF00", "border": "#FFFFFF", "borderWidth": 10}
    }})",
                             "framed", ".");
    struct Case {
        bool framed;
        float alpha;
        // Rectangle draws expected in the frame: the red sprite beneath is always one, and the top
        // one adds a second when it is drawn.
        int draws;
    };
    // Both kinds of picture are tried on both sides of the limit, because a one-colour picture is
    // filled and a framed one is copied, and the rule must hold on either path.
    for (const Case c : {Case{false, 1 / 255.0f, 1}, Case{true, 1 / 255.0f, 1}, Case{false, 2 / 255.0f, 2},
                         Case{true, 2 / 255.0f, 2}}) {
        SCOPED_TRACE(std::string(c.framed ? "framed" : "one colour") + " at alpha " + std::to_string(c.alpha * 255));
        Engine engine;
        auto [red, top] = RowEnds(engine);
        red->SetLocalPosition({0, 0, 0});
        top->SetLocalPosition({0, 0, 0});
        auto renderer = top->GetComponent<SpriteRenderer>();
        if (c.framed) renderer->SpriteAsset = art.Sprites.MakeSprite("Test/Framed");
        renderer->SpriteColor = Color(1, 1, 1, c.alpha);
        Draw(engine, 540, 960);
        EXPECT_EQ(executor->RectDraws(), c.draws);
        auto at = [&](Vector3 w) { return engine.Find("Main Camera")->GetComponent<Camera>()->WorldToScreenPoint(w).xy(); };
        // Both sprites sit at the origin, so this pixel is exact red if the top one was left out.
        const uint32_t under = ScreenPixel(at({0, 0, 0}));
        if (c.draws == 1)
            EXPECT_EQ(under, 0xFF0000u);
        else
            EXPECT_NE(under, 0xFF0000u) << "blended over the red";
    }
}

// ---- fonts

std::set<char32_t> CodePoints(const std::string& text) {
    // Decodes UTF-8 by hand: the lead byte gives its low bits and each following byte six more. 关
    // is E5 85 B3, which gives 0x5000 + 0x140 + 0x33 = U+5173. The set keeps one of each
    // character.
    std::set<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = Render::CodePointLength(text, i);
        // Through unsigned char first: where char is signed, a byte of 0x80 or more would
        // otherwise widen with its high bits set and spoil the code point.
        const auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + k])); };
        char32_t cp = b(0);
        if (n == 2) cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        if (n == 3) cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        if (n == 4) cp = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        // Line breaks, tabs and other controls below a space, and the byte order mark, need no
        // glyph.
        if (cp >= 0x20 && cp != 0xFEFF) out.insert(cp);
        i += n;
    }
    return out;
}

TEST_F(OffscreenTest, DefaultFontProvidesEveryCharacterOfTheSampleTexts) {
    const std::string root = VARNIK_SOURCE_DIR;
    const char* files[] = {"content/sample/text.xml", "content/sample/config.xml", "texts/ClientText.cpp",
                           "texts/ClientTextKeys.h", "texts/EnumTexts.h", "texts/EnumText.cpp"};
    TTF_Font* font = fonts->Get("default", 24);
    std::string missing;
    size_t checked = 0;
    for (const char* f : files) {
        std::ifstream in(root + "/" + f, std::ios::binary);
        ASSERT_TRUE(in) << f;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (char32_t cp : CodePoints(text)) {
            ++checked;
            // Delete and the controls from 0x80 to 0x9F have no picture either, so a font without
            // them is not short of anything.
            if (cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) continue;
            if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
                char buf[64];
                std::snprintf(buf, sizeof buf, " U+%04X (%s)", static_cast<unsigned>(cp), f);
                missing += buf;
            }
        }
    }
    // Guards against files that opened but held next to nothing, which would leave the missing
    // list empty for the wrong reason. Characters are counted once per file, so one found in two
    // files counts twice.
    EXPECT_GT(checked, 500u);
    EXPECT_TRUE(missing.empty()) << "not in the default font:" << missing;
}

TEST_F(OffscreenTest, MissingFontsNameThePathAndThePackage) {
    Render::FontCatalogue catalogue;
    catalogue.LoadManifest(R"({"fonts": {"title": {"file": "/usr/share/fonts/none/absent.ttf"}}})", "fonts.json", ".");
    FontSet set(catalogue);
    // Another font that is missing draws in the default one.
    EXPECT_EQ(set.Get("title", 20), set.Get("default", 20));

    Render::FontCatalogue broken;
    broken.LoadManifest(R"({"fonts": {"default": {"file": "/usr/share/fonts/none/absent.ttc"}}})", "fonts.json", ".");
    FontSet none(broken);
    try {
        // A missing default has nothing to fall back on, so it is an error. Its message must name
        // both the path tried and the package to install, which is what a user can act on.
        none.RequireDefault();
        FAIL() << "no error";
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("/usr/share/fonts/none/absent.ttc"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("fonts-wqy-microhei"), std::string::npos) << e.what();
    }
}

TEST_F(OffscreenTest, AFontFileIsMappedOnceAndEachFaceOpensOnceForEverySize) {
    Render::FontCatalogue catalogue;
    catalogue.LoadManifest(R"({"fonts": {
        "title": {"file": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
        "mono": {"file": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "face": 1}
    }})",
                           "fonts.json", ".");
    FontSet set(catalogue);
    TTF_Font* small = set.Get("default", 20);
    // The height is read now because the 30-point Get below resizes this same font object; asked
    // for later, it would give the larger size.
    const int smallHeight = TTF_FontHeight(small);
    EXPECT_EQ(set.Get("title", 20), small) << "another key of the same file and face";
    // Sizes round to whole ones: 20.3 is 20, so the face is left as it is and no resize is
    // counted.
    EXPECT_EQ(set.Get("default", 20.3f), small);
    EXPECT_EQ(set.Resizes(), 0);
    TTF_Font* large = set.Get("default", 30);
    EXPECT_EQ(large, small) << "one face, sized as asked";
    EXPECT_EQ(set.Resizes(), 1);
    EXPECT_GT(TTF_FontHeight(large), smallHeight);
    TTF_Font* mono = set.Get("mono", 20);
    EXPECT_NE(mono, small);
    // Two keys and two faces come from one file: default and title share face 0, mono opens face
    // 1. So one file read and two fonts opened, however many sizes were asked for.
    EXPECT_EQ(set.FilesRead(), 1);
    EXPECT_EQ(set.FontsOpened(), 2);
    EXPECT_NE(std::string(TTF_FontFaceFamilyName(mono)), std::string(TTF_FontFaceFamilyName(small)));

    // A face sized again draws what a font opened at that size draws, pixel
    // for pixel, back and forth between sizes.
    for (const int size : {30, 20, 13, 30}) {
        TTF_Font* fresh = TTF_OpenFont(Render::FontCatalogue::DefaultFontFile, size);
        ASSERT_NE(fresh, nullptr) << TTF_GetError();
        // Get must be called for each size, as it is what sets the shared face to it. A font
        // pointer kept from an earlier Get follows the latest size asked for.
        TTF_Font* shared = set.Get("default", static_cast<float>(size));
        EXPECT_EQ(TTF_FontHeight(shared), TTF_FontHeight(fresh)) << size;
        EXPECT_EQ(TTF_FontLineSkip(shared), TTF_FontLineSkip(fresh)) << size;
        SDL_Surface* a = TTF_RenderUTF8_Blended(shared, "关卡 Level 12", SDL_Color{255, 255, 255, 255});
        SDL_Surface* b = TTF_RenderUTF8_Blended(fresh, "关卡 Level 12", SDL_Color{255, 255, 255, 255});
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(a->w, b->w) << size;
        ASSERT_EQ(a->h, b->h) << size;
        for (int y = 0; y < a->h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                                  static_cast<uint8_t*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4),
                      0)
                << "size " << size << " row " << y;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        TTF_CloseFont(fresh);
    }
}

TEST(FontFileTest, ReadsGiveTheFileBytesWhereverTheyFallAndKeepOnlySmallReadsWithinTheBound) {
    const std::string path = ::testing::TempDir() + "font_file_test.bin";
    // Three whole blocks more than may be held, and 37 bytes over, so that a full pass must let
    // blocks go and the last block is a short one.
    const size_t size = FontFile::BlockBytes * (FontFile::MaxBlocks + 3) + 37;
    std::vector<uint8_t> bytes(size);
    // The product alone repeats every 256 bytes; mixing in i >> 9 changes the pattern every 512,
    // so bytes taken from a neighbouring place are likely to differ from those expected.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131u) ^ (i >> 9));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));

    std::string why;
    std::unique_ptr<FontFile> file = FontFile::Open(path, 64ll << 20, why);
    ASSERT_NE(file, nullptr) << why;
    EXPECT_EQ(file->Size(), static_cast<int64_t>(size));
    const int64_t block = static_cast<int64_t>(FontFile::BlockBytes);
    struct Case {
        int64_t At;
        size_t Count, Expected;
    };
    for (const Case& c : std::vector<Case>{
             {0, 4, 4},                                   // inside the first block
             {block - 3, 10, 10},                         // across a block's end
             {block * 5, FontFile::BlockBytes * 3, FontFile::BlockBytes * 3},  // a table: straight from the file
             {static_cast<int64_t>(size) - 5, 20, 5},     // cut at the end of the file
             {static_cast<int64_t>(size), 4, 0},          // at the end
             {-1, 4, 0},
         }) {
        std::vector<uint8_t> out(c.Count, 0xEE);
        ASSERT_EQ(file->Read(c.At, out.data(), c.Count), c.Expected) << c.At;
        for (size_t i = 0; i < c.Expected; ++i)
            ASSERT_EQ(out[i], bytes[static_cast<size_t>(c.At) + i]) << c.At << " + " << i;
    }
    // Blocks 0 and 1 from the first two reads and the short last one from the read near the end.
    // The three-block read goes past the cache, and the reads that return nothing load nothing.
    // The short block counts at full size in the bytes held.
    EXPECT_EQ(file->BlocksRead(), 3) << "the small reads' blocks, once each";
    EXPECT_EQ(file->HeldBytes(), 3 * FontFile::BlockBytes);

    // Every block read once in small pieces: no more than the bound is held,
    // and what is read again after its block was let go is still the file's.
    for (int64_t at = 0; at < static_cast<int64_t>(size); at += block) {
        uint8_t b = 0;
        ASSERT_EQ(file->Read(at + 1, &b, 1), 1u);
        ASSERT_EQ(b, bytes[static_cast<size_t>(at) + 1]);
    }
    EXPECT_EQ(file->HeldBytes(), FontFile::MaxBlocks * FontFile::BlockBytes);
    uint8_t first[3] = {};
    ASSERT_EQ(file->Read(1, first, 3), 3u);
    EXPECT_EQ(std::memcmp(first, bytes.data() + 1, 3), 0);

    // The stream SDL reads through: its own position, seeks from each end,
    // items whole; closing it leaves the file readable.
    SDL_RWops* rw = file->Stream();
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(SDL_RWsize(rw), static_cast<Sint64>(size));
    EXPECT_EQ(SDL_RWseek(rw, -8, RW_SEEK_END), static_cast<Sint64>(size) - 8);
    uint8_t pairs[6] = {};
    // Three items of 2 take 6 of the last 8 bytes. The next read asks for one item of 4 with 2
    // bytes left, and SDL counts whole items, so it answers 0.
    EXPECT_EQ(SDL_RWread(rw, pairs, 2, 3), 3u);
    EXPECT_EQ(SDL_RWread(rw, pairs, 4, 1), 0u) << "2 bytes left: no whole item";
    EXPECT_EQ(SDL_RWseek(rw, 100, RW_SEEK_SET), 100);
    EXPECT_EQ(SDL_RWseek(rw, 7, RW_SEEK_CUR), 107);
    // 107 - 200 would be -93. The seek is refused and the position stays at 107, which the next
    // reads depend on.
    EXPECT_LT(SDL_RWseek(rw, -200, RW_SEEK_CUR), 0) << "before the start";
    EXPECT_EQ(SDL_RWtell(rw), 107);
    EXPECT_EQ(SDL_RWread(rw, pairs, 1, 2), 2u);
    EXPECT_EQ(pairs[0], bytes[107]);
    EXPECT_EQ(pairs[1], bytes[108]);
    // The stream only reads; a write reports no items written.
    EXPECT_EQ(SDL_RWwrite(rw, pairs, 1, 1), 0u);
    EXPECT_EQ(SDL_RWclose(rw), 0);
    // Streams borrow the file and don't own it, so the FontFile must outlive them, and closing one
    // must not end the reads of others.
    EXPECT_EQ(file->Read(107, pairs, 1), 1u);

    // The limit is in bytes: one less than the file's size is already too small. Each refusal
    // returns null and leaves its reason in why.
    EXPECT_EQ(FontFile::Open(path, static_cast<int64_t>(size) - 1, why), nullptr) << "larger than allowed";
    EXPECT_EQ(FontFile::Open(::testing::TempDir(), 64ll << 20, why), nullptr) << "a folder";
    EXPECT_EQ(FontFile::Open(path + ".absent", 64ll << 20, why), nullptr);
    EXPECT_EQ(why, "no such file");
    std::remove(path.c_str());
}

TEST_F(OffscreenTest, MeasureKeepsWhatItMeasured) {
    // A measure of its own, so that the number of kept widths starts from nothing.
    TtfTextMeasure m(*fonts);
    const float wide = m.Width("default", 24, "关卡测试");
    const float narrow = m.Width("default", 12, "关卡测试");
    // The size is part of the key: one text at 24 and at 12 gives two entries. The later calls, at
    // 24 and at 24.2 rounded to 24, add none.
    EXPECT_EQ(m.KeptWidths(), 2u);
    EXPECT_GT(wide, narrow);
    EXPECT_EQ(m.Width("default", 24, "关卡测试"), wide) << "the same, from what was kept";
    EXPECT_EQ(m.Width("default", 24.2f, "关卡测试"), wide) << "sizes round as the fonts' do";
    EXPECT_EQ(m.KeptWidths(), 2u);
    // The two sizes share one face, so the measure has to set the size before reading a line
    // height. Here too Get sizes the face just before TTF_FontLineSkip reads it.
    EXPECT_EQ(m.LineHeight("default", 12), static_cast<float>(TTF_FontLineSkip(fonts->Get("default", 12))));
    EXPECT_EQ(m.LineHeight("default", 24), static_cast<float>(TTF_FontLineSkip(fonts->Get("default", 24))));
}

TEST_F(OffscreenTest, MeasureFollowsTheFontsAdvances) {
    const float one = measure->Width("default", 20, "关");
    // A Chinese character is about as wide as the font's size, so near 20 at size 20. Four of them
    // come to about four times one, with 2 pixels allowed for rounding, while i and W show that
    // Latin letters keep their own widths.
    EXPECT_NEAR(one, 20, 3);
    EXPECT_NEAR(measure->Width("default", 20, "关卡测试"), 4 * one, 2);
    EXPECT_LT(measure->Width("default", 20, "ii"), measure->Width("default", 20, "WW"));
    EXPECT_GE(measure->LineHeight("default", 20), 20);
}

}  // namespace
}  // namespace Platform::Desktop::Testing
