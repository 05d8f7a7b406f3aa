// The floor a frame's drawing is measured against, and the meter keeping a
// run's frames by screen.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FrameFloor.h"

namespace Platform::Desktop {
namespace {

constexpr int32_t W = 200, H = 100;
// The picture fills the whole output at scale 1 with no bars, so the sizes given to Quad are also
// the sizes expected in output pixels.
const Render::Letterbox Whole{W, H, 1.0f, 0, 0, W, H};

// A quad over x, y, w, h in output pixels (y down) as the builder gives it
// (screen pixels, y up).
Render::QuadItem Quad(int32_t texture, float x, float y, float w, float h, Color tint = Color::White()) {
    // Corners run bottom left, top left, top right, bottom right, and the texture coordinates
    // follow the same order with v growing downwards. With H at 100, a quad at y 10 and 30 high
    // gets its top at 90 and its bottom at 60.
    Render::QuadItem q;
    const float top = static_cast<float>(H) - y, bottom = static_cast<float>(H) - (y + h);
    q.Corners[0] = {x, bottom};
    q.Corners[1] = {x, top};
    q.Corners[2] = {x + w, top};
    q.Corners[3] = {x + w, bottom};
    q.Uv[0] = {0, 1};
    q.Uv[1] = {0, 0};
    q.Uv[2] = {1, 0};
    q.Uv[3] = {1, 1};
    q.Tint = tint;
    q.Texture = texture;
    return q;
}

// Draws hand-made lists through a FrameFloor with one bordered sprite and real fonts. The lists
// skip the builder, so Add has to keep items, quads and the pass's count in step itself.
class FrameFloorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        art.Sprites.LoadManifest(R"({"sprites": {
            "Test/Red": {"size": [100, 100], "color": "#FF0000", "border": "#0000FF", "borderWidth": 2}
        }})",
                                 "test sprites", ".");
        red = art.Sprites.TextureOf("Test/Red");
        fonts = std::make_unique<FontSet>(art.Fonts);
        floor = std::make_unique<FrameFloor>(art.Sprites, *fonts, SDL_PIXELFORMAT_ARGB8888, W, H);
        ASSERT_TRUE(floor->Ready());
    }
    void TearDown() override {
        // Users go before what they use: the floor holds the fonts, and fonts must be closed
        // before TTF_Quit shuts the library down.
        floor.reset();
        fonts.reset();
        TTF_Quit();
    }
    void Add(Render::DrawList& list, const Render::QuadItem& q) {
        // The item stores the quad's index, so it must be taken before the quad is pushed. The
        // last pass then counts one more item; without that the new item would lie outside every
        // pass.
        list.Items.push_back({Render::DrawItem::Kind::Quad, static_cast<uint32_t>(list.Quads.size())});
        list.Quads.push_back(q);
        list.Passes.back().ItemCount++;
    }
    static Render::DrawList Overlay() {
        Render::DrawList list;
        list.ScreenWidth = W;
        list.ScreenHeight = H;
        Render::CameraPass pass;
        pass.Overlay = true;
        list.Passes.push_back(pass);
        return list;
    }

    Render::ArtCatalogues art;
    int32_t red = 0;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<FrameFloor> floor;
};

// Each quad and text line is one copy of a picture at its drawn size, cut to
// what its clip and the output leave; a quad nobody sees is none.
TEST_F(FrameFloorTest, EachQuadAndLineIsOneCopyAtItsDrawnSize) {
    Render::DrawList list = Overlay();
    Add(list, Quad(red, 10, 10, 40, 30));                // the sprite scaled to 40 × 30
    Add(list, Quad(-1, 60, 10, 20, 20, Color(0, 1, 0, 1)));  // a flat colour
    Render::QuadItem cut = Quad(red, 100, 0, 50, 50);
    cut.HasClip = true;
    // The clip has y up, so y 80 with height 20 covers output rows 0 to 19. Of the 50 × 50 quad a
    // strip of 50 × 20 is left.
    cut.Clip = Rect(100, static_cast<float>(H) - 20, 50, 20);  // its top 20 rows
    Add(list, cut);
    Add(list, Quad(red, 180, 80, 40, 40));                // over the output's corner: 20 × 20 of it
    Add(list, Quad(red, 0, 0, 10, 10, Color(1, 1, 1, 0)));  // unseen
    Render::TextItem text;
    text.FontKey = "default";
    text.PixelSize = 16;
    Render::TextLineItem line;
    line.Origin = {10, 30};
    line.Width = 40;
    line.Runs.push_back(Render::TextRun{"关卡", Color::White(), false});
    text.Lines.push_back(line);
    list.Items.push_back({Render::DrawItem::Kind::Text, 0});
    list.Texts.push_back(text);
    list.Passes.back().ItemCount++;

    EXPECT_GE(floor->Draw(list, Whole), 0.0);
    // Four visible quads and one text line make five; the quad with alpha 0 adds neither a copy
    // nor pixels.
    EXPECT_EQ(floor->Copies(), 5u);
    const int32_t glyphs = TTF_FontHeight(fonts->Get("default", 16));
    // 1200 + 400 + 1000 + 400 = 3000 pixels for the quads. The text's exact width depends on the
    // font, so its share is only bounded: more than nothing, and at most 60 pixels wide at the
    // font's height.
    const int64_t quads = 40 * 30 + 20 * 20 + 50 * 20 + 20 * 20;
    EXPECT_GT(floor->Pixels(), quads);
    EXPECT_LE(floor->Pixels(), quads + 60 * glyphs);

    // Pixels read back as red, green, blue, alpha from the high byte down, so 0x000000FF is opaque
    // black, the bare output.
    const FramePixels out = ReadPixels(floor->Renderer());
    EXPECT_EQ(out.At(30, 25), 0xFF0000FFu) << "the sprite's fill";
    EXPECT_EQ(out.At(10, 10), 0x0000FFFFu) << "its border, at the drawn size";
    EXPECT_EQ(out.At(70, 20), 0x00FF00FFu) << "the flat colour";
    EXPECT_EQ(out.At(125, 10), 0xFF0000FFu) << "inside the clip";
    EXPECT_EQ(out.At(125, 30), 0x000000FFu) << "cut by the clip";
    EXPECT_EQ(out.At(190, 90), 0xFF0000FFu);
}

// The meter: each screen's mean frame and floor, the worst and the median
// frame of the whole run, and its table.
TEST(FrameMeterTest, KeepsScreensTheWorstAndTheMedian) {
    const struct {
        const char* Name;
        std::vector<double> Frames;
        double Median;
    } cases[] = {
        {"odd count", {0.001, 0.005, 0.003}, 3},
        {"even count", {0.004, 0.001, 0.002, 0.008}, 3},
        {"one frame", {0.002}, 2},
    };
    // Frames go in as seconds and come out as milliseconds. An even count takes the mean of the
    // middle two: 1, 2, 4, 8 gives (2 + 4) / 2 = 3. The inputs are unsorted, so the meter can't
    // rely on the order of arrival.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FrameMeter m;
        for (double f : c.Frames) m.Add("s", "", f);
        EXPECT_NEAR(m.MedianMs(), c.Median, 1e-9);
    }

    FrameMeter m;
    m.Add("main_ui", "/steps/1", 0.002, 0.001);
    m.Add("main_ui", "/steps/2", 0.004, 0.003);
    // A negative floor marks a frame whose floor was not measured. The frame still counts for
    // times and the worst, but the mean floor leaves it out: level has two frames, one floored,
    // and a floor of 2 ms rather than an average pulled down by -1.
    m.Add("level", "/steps/9", 0.010, -1);  // no floor drawn
    m.Add("level", "/steps/9", 0.001, 0.002);
    m.Add("main_ui", "/steps/3", 0.003, 0.002);
    ASSERT_EQ(m.Screens().size(), 2u);
    // Screens stay in the order first seen, and frames of one screen are gathered even when
    // another comes between. Here (2 + 4 + 3) / 3 = 3 ms against (1 + 3 + 2) / 3 = 2 ms gives the
    // ratio 1.5.
    const FrameMeter::Screen& ui = m.Screens()[0];
    EXPECT_EQ(ui.Name, "main_ui");
    EXPECT_EQ(ui.Frames, 3);
    EXPECT_NEAR(ui.FrameMs(), 3, 1e-9);
    EXPECT_NEAR(ui.FloorMs(), 2, 1e-9);
    EXPECT_NEAR(ui.Ratio(), 1.5, 1e-9);
    const FrameMeter::Screen& level = m.Screens()[1];
    EXPECT_EQ(level.Frames, 2);
    EXPECT_EQ(level.Floored, 1);
    EXPECT_NEAR(level.FloorMs(), 2, 1e-9);
    EXPECT_NEAR(level.Worst, 0.010, 1e-12);
    EXPECT_EQ(m.Frames(), 5);
    EXPECT_NEAR(m.WorstMs(), 10, 1e-9);
    // The whole run sorted is 1, 2, 3, 4, 10 ms, so the median is 3, and the report's
    // worst_to_median is 10 / 3 = 3.333.
    EXPECT_NEAR(m.MedianMs(), 3, 1e-9);
    const auto worst = m.Worst(2);
    ASSERT_EQ(worst.size(), 2u);
    // Index is the frame's place in the run, counted from 0 across all screens: the 10 ms frame
    // was added third, the 4 ms one second.
    EXPECT_EQ(worst[0].Index, 2);
    EXPECT_EQ(worst[0].Where, "/steps/9");
    EXPECT_EQ(worst[1].Index, 1);
    // Memory is noted in bytes: 3 << 20 is 3 MiB, printed as 3.0. The caches' text is passed
    // through as given.
    m.NoteResident("main_ui", 3 << 20, "text 1 KiB");

    const std::string table = m.Report();
    EXPECT_NE(table.find("screen main_ui frames 3 frame_ms 3.000 floor_ms 2.000 ratio 1.500 worst_ms 4.000\n"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("road frames 5 worst_ms 10.000 median_ms 3.000 worst_to_median 3.333\n"), std::string::npos)
        << table;
    EXPECT_NE(table.find("rss main_ui mb 3.0\ncaches main_ui text 1 KiB\n"), std::string::npos) << table;
}

TEST(FrameMeterTest, ReadsTheProcessesMemoryAndTime) {
    EXPECT_GT(ResidentBytes(), int64_t{1} << 20);
    const double before = ThreadCpuSeconds();
    // Volatile keeps the loop from being optimised away; without the work the thread's CPU time
    // might not move between the two readings.
    volatile double sink = 0;
    for (int i = 0; i < 2000000; ++i) sink = sink + i * 0.5;
    EXPECT_GT(ThreadCpuSeconds(), before);
    EXPECT_GT(MonotonicSeconds(), 0);
}

}  // namespace
}  // namespace Platform::Desktop
