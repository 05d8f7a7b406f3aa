/*
 * Checks the desktop layer's conversions by calling them directly: key codes and SDL events into
 * the game's own values, a volume into the mixer's range, and command-line words into window
 * options. Inputs are built by hand, and no test starts an SDL subsystem itself. Events go to
 * Translate with the window's size, and its answer is optional: empty means there is no record for
 * that event. The options' parser answers with a bool and leaves a reason in its error text when
 * it refuses.
 */
#include <gtest/gtest.h>

#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/SdlEvents.h"

namespace Platform::Desktop {
namespace {

using K = Render::WindowEventKind;

// Several SDL keys may share one engine key: both Enter keys become Return. Left shift becomes
// None, not an error.
TEST(SdlKeys, MapToTheEngineNames) {
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {
        {SDLK_a, KeyCode::A},          {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},     {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_DELETE, KeyCode::Delete},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_UP, KeyCode::UpArrow},   {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},      {SDLK_SPACE, KeyCode::Space},  {SDLK_LSHIFT, KeyCode::None},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST(SdlEvents, BecomeWindowRecords) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 40;
    auto r = Translate(e, 540, 960);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Kind, K::MouseDown);
    EXPECT_EQ(r->X, 30);
    EXPECT_EQ(r->Button, 0);
    EXPECT_FALSE(r->Synthesised);
    e.button.which = SDL_TOUCH_MOUSEID;  // made up from a touch
    EXPECT_TRUE(Translate(e, 540, 960)->Synthesised);
    e.button.button = 7;  // no such button for the game
    EXPECT_FALSE(Translate(e, 540, 960));

    SDL_Event f{};
    f.type = SDL_FINGERUP;
    f.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions of the window, so Translate needs its size: 0.5 ×
    // 540 = 270 and 0.25 × 960 = 240. Mouse positions are pixels already.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    r = Translate(f, 540, 960);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Kind, K::FingerUp);
    EXPECT_EQ(r->Finger, 3);
    EXPECT_FLOAT_EQ(r->X, 270);
    EXPECT_FLOAT_EQ(r->Y, 240);

    SDL_Event t{};
    t.type = SDL_TEXTEDITING;
    SDL_strlcpy(t.edit.text, "ni", sizeof t.edit.text);
    t.edit.start = 2;
    r = Translate(t, 540, 960);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Kind, K::Composition);
    EXPECT_EQ(r->Text, "ni");
    EXPECT_EQ(r->Cursor, 2);

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    w.wheel.preciseY = 1;
    // A flipped wheel has its sign turned back, so a step of 1 arrives as -1.
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    r = Translate(w, 540, 960);
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->Y, -1);
}

// Volumes scale by 128 and are held to 0..128: 0.5 gives 64, 7 gives 128 and -1 gives 0. NaN has
// no order against either bound, so it needs its own answer, which is silence.
TEST(MixerVolumes, ZeroToOneIsZeroTo128) {
    EXPECT_EQ(MixerAudio::MixerVolume(0), 0);
    EXPECT_EQ(MixerAudio::MixerVolume(0.5f), 64);
    EXPECT_EQ(MixerAudio::MixerVolume(1), 128);
    EXPECT_EQ(MixerAudio::MixerVolume(7), 128);
    EXPECT_EQ(MixerAudio::MixerVolume(-1), 0);
    EXPECT_EQ(MixerAudio::MixerVolume(std::nanf("")), 0);
}

}  // namespace
}  // namespace Platform::Desktop

#include "platform/desktop/DesktopWindow.h"

namespace Platform::Desktop {
namespace {

TEST(WindowOptionsParse, ReadsTheWindowFlagsAndRefusesBadValues) {
    WindowOptions o;
    std::string error;
    ASSERT_TRUE(o.Parse({"content", "--frames", "60", "--screenshot", "a.bmp", "--size", "900x700", "--offscreen"}, error))
        << error;
    EXPECT_EQ(o.Frames, 60);
    EXPECT_EQ(o.Screenshot, "a.bmp");
    EXPECT_EQ(o.Width, 900);
    EXPECT_EQ(o.Height, 700);
    EXPECT_TRUE(o.Offscreen);
    EXPECT_FLOAT_EQ(o.FixedDeltaTime, 1.0f / 60.0f);  // a screenshot is of a fixed frame
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "0"}, {"--frames", "x"}, {"--fixed-dt", "0"}, {"--fixed-dt", "nan"},
        {"--size", "900"}, {"--size", "0x5"}, {"--size", "99999x5"},
    };
    for (const auto& args : bad) {
        // Fresh options and a fresh reason for each row, so that nothing left by an earlier
        // refusal can make a later one pass.
        WindowOptions b;
        std::string why;
        EXPECT_FALSE(b.Parse(args, why)) << args[0];
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace Platform::Desktop
