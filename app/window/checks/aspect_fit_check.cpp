// A phone screen longer than the game's band, drawn offscreen: the sample's
// aspect-fit test layout (a camera that fits itself to the band when it wakes
// and a canvas on it with one flat panel filling it) on a 1080 × 1920 screen
// shows the panel in a centred band of 0.84375 of the height and the brown
// background camera's bars above and below it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/screenshots/Screenshot.h"
#include "app/testing/ScreenWorld.h"
#include "gui/shell/AspectFitComponent.h"
#include "platform/engine/Camera.h"

namespace {

using Varnik::App::Testing::Screenshot;
using Varnik::App::Testing::ScreenWorld;
using Varnik::App::Testing::WorldOptions;
using VarnikScripts::GuiComponent::AspectFitComponent;

constexpr int32_t Width = 1080, Height = 1920;
// 0xRRGGBB of the bars and of the layout's panel.
constexpr uint32_t Brown = 0x6F4A38;  // (111, 74, 56)
constexpr uint32_t Panel = 0x3D5A80;

WorldOptions PhoneScreen() {
    WorldOptions o;
    o.ScreenWidth = Width;
    o.ScreenHeight = Height;
    return o;
}

TEST(AspectFitWindow, ALongPortraitScreenShowsTheBandBetweenBrownBars) {
    AspectFitComponent::ResetForTests();
    ScreenWorld world(PhoneScreen());
    world.LoadLayouts();
    // The window's model of a window this size sets the screen the camera fits to.
    Screenshot shot(*world.engine, world.art, Width, Height);
    ASSERT_TRUE(shot.Ready()) << shot.Error();
    ASSERT_EQ(world.engine->Screen().Width, Width);
    ASSERT_EQ(world.engine->Screen().Height, Height);
    world.engine->Templates().Instantiate("Test/AspectFit");
    world.Step();
    ASSERT_TRUE(AspectFitComponent::BackgroundCam());
    EXPECT_EQ(AspectFitComponent::Cam()->ViewportRect, Platform::Rect(0, 0.078125f, 1, 0.84375f));

    shot.Draw();
    ASSERT_EQ(shot.Pixels().Width, Width);
    ASSERT_EQ(shot.Pixels().Height, Height);
    // The band is 1620 rows from row 150: bars of 150 rows above and below.
    struct Sample {
        const char* Where;
        int32_t X, Y;
        uint32_t Rgb;
    } samples[] = {
        {"top bar, top left", 0, 0, Brown},          {"top bar, middle", 540, 75, Brown},
        {"top bar, last row", 1079, 149, Brown},     {"band, first row", 0, 150, Panel},
        {"band, centre", 540, 960, Panel},           {"band, last row", 1079, 1769, Panel},
        {"bottom bar, first row", 0, 1770, Brown},   {"bottom bar, middle", 540, 1845, Brown},
        {"bottom bar, bottom right", 1079, 1919, Brown},
    };
    for (const auto& s : samples)
        EXPECT_EQ(shot.PixelAt(s.X, s.Y) >> 8, s.Rgb)
            << s.Where << " (" << s.X << ", " << s.Y << ") is " << std::hex << (shot.PixelAt(s.X, s.Y) >> 8);

    // Kept where the build asks (to look at); otherwise written and removed.
    const char* keep = std::getenv("VARNIK_SHOT_DIR");
    const auto dir = keep ? std::filesystem::path(keep)
                          : std::filesystem::temp_directory_path() / ("aspect_fit_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(shot.Save((dir / "aspect_fit.bmp").string(), {"Panel"}, error)) << error;
    if (!keep) std::filesystem::remove_all(dir);
    AspectFitComponent::ResetForTests();
}

}  // namespace
