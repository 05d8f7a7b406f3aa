// The widget scene in a real window (under a virtual X display in CI),
// driven by events pushed into SDL's queue: the path real input takes.
// Without a display the checks are skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/testing/WidgetScene.h"

namespace Platform::Desktop::Testing {
namespace {

// The count belongs to the test and must be set before the engine quits, as the hook writes
// through it unchecked.
class QuitCounter : public Component {
    TESSIL_CLASS(QuitCounter, Component)
    int* count = nullptr;
    void OnApplicationQuit() override { ++*count; }
};

class WindowCheck : public ::testing::Test {
protected:
    // A skip returns from here at once, so the first two frames and the test body do not run,
    // though TearDown still does.
    void SetUp() override {
        AddSceneSprites(art.Sprites);
        scene = std::make_unique<WidgetScene>(engine);
        WindowOptions options;
        options.FixedDeltaTime = 1.0f / 60.0f;
        options.Paced = false;
        window = std::make_unique<DesktopWindow>(engine, art, options);
        if (!window->Open()) GTEST_SKIP() << window->Error();
        Frames(2);
    }
    // The window goes before the scene, and both before the engine and the catalogues, which are
    // declared above them and so are destroyed last.
    void TearDown() override {
        window.reset();
        scene.reset();
    }

    // A failed assertion leaves only this helper: the test is marked failed but goes on. Frames
    // that should return false are therefore asked for directly.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(window->Frame());
    }
    // Turns a widget's centre, y up on the engine's screen, into window coordinates. An unknown
    // name gives ScreenCentre's default point, so a misspelt one shows as a click that misses.
    Vector2 WindowPoint(const std::string& name) {
        return window->Input().ScreenToWindow(scene->ScreenCentre(name));
    }
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // SDL's mouse events hold whole numbers, so a point such as 270.5 is rounded to 271. A motion
    // ignores fromTouch.
    void Mouse(Uint32 type, Vector2 at, bool fromTouch = false) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window->Window());
            e.motion.x = static_cast<Sint32>(std::lround(at.x));
            e.motion.y = static_cast<Sint32>(std::lround(at.y));
        } else {
            e.button.windowID = SDL_GetWindowID(window->Window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            if (fromTouch) e.button.which = SDL_TOUCH_MOUSEID;
            e.button.x = static_cast<Sint32>(std::lround(at.x));
            e.button.y = static_cast<Sint32>(std::lround(at.y));
        }
        Push(e);
    }
    // Press and release fall in separate frames, unlike Key's, which share one. The point is
    // worked out once, so a widget that moves between the frames is missed.
    void Click(const std::string& name) {
        const Vector2 at = WindowPoint(name);
        Mouse(SDL_MOUSEMOTION, at);
        Frames(1);
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Frames(1);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Frames(2);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window->Window());
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        Push(e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        Push(e);
        Frames(1);
    }

    Engine engine;
    Render::ArtCatalogues art;
    std::unique_ptr<WidgetScene> scene;
    std::unique_ptr<DesktopWindow> window;
};

TEST_F(WindowCheck, PushedEventsDriveTheWidgets) {
    Click("Button");
    EXPECT_EQ(scene->clicks, 1);
    Click("Toggle");
    EXPECT_TRUE(scene->toggle->IsOn());

    // The field takes the focus, the window turns the input method on.
    Click("Field");
    EXPECT_TRUE(window->TextInputOn());
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    edit.edit.windowID = SDL_GetWindowID(window->Window());
    SDL_strlcpy(edit.edit.text, "ni", sizeof edit.edit.text);
    edit.edit.start = 2;
    Push(edit);
    Frames(1);
    EXPECT_EQ(window->Input().Editing().Composition, "ni");
    // Composed letters stay with the window's input; the field's text changes only on the commit,
    // which is why fieldChanges is 1 further down and not 2.
    EXPECT_EQ(scene->field->GetText(), "");
    SDL_Event commit{};
    commit.type = SDL_TEXTINPUT;
    commit.text.windowID = edit.edit.windowID;
    SDL_strlcpy(commit.text.text, "你", sizeof commit.text.text);
    Push(commit);
    Frames(1);
    EXPECT_EQ(scene->field->GetText(), "你");
    EXPECT_EQ(scene->fieldChanges, 1);
    window->CaptureNextFrame();
    Frames(1);
    std::string error;
    EXPECT_TRUE(window->SaveScreenshot("window_field_typed.bmp", {"Field"}, error)) << error;
    Key(SDLK_RETURN);
    EXPECT_EQ(scene->fieldEnds, 1);
    // The edit ends within Key's own frame; one more runs before the window's text input is
    // expected off.
    Frames(1);
    EXPECT_FALSE(window->TextInputOn());
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Keys go to the game again.
    Key(SDLK_w);
    EXPECT_TRUE(engine.GetInput().GetKeyDown(static_cast<KeyCode>('w')));

    Click("Dropdown");
    ASSERT_TRUE(scene->dropdown->IsExpanded());
    // Items count from 0, so item 2 is the third option. It is looked up by name in the open list,
    // hence the assertion before.
    Click("Item 2: 选项三");
    EXPECT_EQ(scene->dropdown->Value(), 2);
    EXPECT_EQ(scene->dropdownEvents, 1);
    EXPECT_FALSE(scene->dropdown->IsExpanded());

    const float before = scene->scroll->NormalizedPosition().y;
    // The wheel record sets no position, so this motion first puts the pointer over the view. The
    // scene starts the view at 0.5, which leaves room for the value to grow.
    Mouse(SDL_MOUSEMOTION, WindowPoint("Scroll"));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = edit.edit.windowID;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1;
    Push(wheel);
    Frames(1);
    EXPECT_GT(scene->scroll->NormalizedPosition().y, before);
}

TEST_F(WindowCheck, AFingerDownAndUpIsOneClick) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window->Window(), &w, &h);
    const Vector2 at = WindowPoint("Button");
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 1;
    f.tfinger.fingerId = 9;
    // SDL gives a finger's place as a fraction of the window: x 270 in a window 540 wide is 0.5.
    f.tfinger.x = at.x / static_cast<float>(w);
    f.tfinger.y = at.y / static_cast<float>(h);
    Push(f);
    // What a system makes up from the touch is not a second press.
    Mouse(SDL_MOUSEBUTTONDOWN, at, true);
    Frames(1);
    f.type = SDL_FINGERUP;
    Push(f);
    Mouse(SDL_MOUSEBUTTONUP, at, true);
    Frames(2);
    EXPECT_EQ(scene->clicks, 1);
}

TEST_F(WindowCheck, AClickAfterResizingStillHitsTheButton) {
    SDL_SetWindowSize(window->Window(), 900, 700);
    // A window system may apply the new size late, hence up to 50 rounds. The size is read before
    // the frame runs, so the early exit comes only after a frame at the new size.
    for (int i = 0; i < 50; ++i) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->Window(), &w, &h);
        Frames(1);
        if (w == 900 && h == 700) break;
        SDL_Delay(10);
    }
    ASSERT_EQ(window->Input().Layout().DrawableWidth, 900);
    EXPECT_EQ(engine.Screen().Height, 700);
    Click("Button");
    EXPECT_EQ(scene->clicks, 1);
}

TEST_F(WindowCheck, TheScreenshotIsNotBlankAndMatchesTheOffscreenFrame) {
    window->CaptureNextFrame();
    Frames(60);
    const FramePixels& shot = window->Captured();
    ASSERT_GT(shot.Width, 0);
    std::map<uint32_t, int64_t> colours;
    // Shifting by 8 drops the alpha byte, so colours are told apart by red, green and blue.
    for (int32_t y = 0; y < shot.Height; ++y)
        for (int32_t x = 0; x < shot.Width; ++x) ++colours[shot.At(x, y) >> 8];
    EXPECT_GE(colours.size(), 8u);
    const int64_t total = int64_t{shot.Width} * shot.Height;
    // No colour may fill nine tenths: of 518400 pixels, 466559 of one colour pass and 466560 fail.
    for (const auto& [c, n] : colours) EXPECT_LT(n * 10, total * 9) << std::hex << c;
    std::string error;
    ASSERT_TRUE(window->SaveScreenshot("window_widget_scene.bmp", {"Button", "Title"}, error)) << error;

    // The same list drawn into memory gives the same picture, loosely.
    window->CaptureNextFrame();
    // The list and the capture compared below must come from one frame, so no other may run before
    // they are read.
    Frames(1);
    OffscreenTarget target(window->Captured().Width, window->Captured().Height);
    FontSet fonts(art.Fonts);
    DrawExecutor offscreen(target.Renderer(), art.Sprites, fonts);
    offscreen.Execute(window->List(), window->Input().Layout());
    const FramePixels mem = target.Read();
    ASSERT_EQ(mem.Width, window->Captured().Width);
    int64_t differ = 0;
    for (int32_t y = 0; y < mem.Height; ++y)
        for (int32_t x = 0; x < mem.Width; ++x) {
            const uint32_t a = mem.At(x, y), b = window->Captured().At(x, y);
            int d = 0;
            // The largest difference in red, green or blue. A pixel counts as differing from 25
            // up: 200 against 224 passes, 200 against 225 does not.
            for (int s : {24, 16, 8}) d = std::max(d, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
            differ += d > 24;
        }
    EXPECT_LT(differ * 100, total) << "more than 1 % of the pixels differ";
}

TEST_F(WindowCheck, ClosingRunsTheQuitHooksOnce) {
    int quits = 0;
    engine.CreateObject("Listener")->AddComponent<QuitCounter>()->count = &quits;
    Frames(1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window->Frame());
    EXPECT_FALSE(window->Frame());
    EXPECT_EQ(window->QuitEventsSent(), 1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(window->Closed());
}

TEST_F(WindowCheck, TheEnginesQuitRequestClosesTheWindow) {
    engine.App().Quit();
    // No SDL event is pushed: the request made inside the engine has to end the next frame by
    // itself.
    EXPECT_FALSE(window->Frame());
    EXPECT_EQ(window->QuitEventsSent(), 1);
}

}  // namespace
}  // namespace Platform::Desktop::Testing
