/*
 * Checks how window events become the engine's screen size, pointer, keys and text edits. Events
 * go through InputModel::Apply; pointer and key state is read from the engine's input after
 * engine.Step, which turns what came in since the last step into one snapshot. Text edits, wheel
 * moves and size changes are checked straight after Apply, without a step. Most tests use a 1000 x
 * 1000 window whose phone-shaped screen is 562 x 1000 pixels, so the window point (500, 500) is
 * the screen point (281, 500), the centre of the overlay.
 */
#include "platform/render/InputModel.h"
#include "platform/render/tests/RenderTestSupport.h"

namespace Platform::Render::Testing {
namespace {

using K = WindowEventKind;

// The phone shape is 9:16 and sizes are cut to whole pixels. A height of 1000 allows 562.5, so
// 562, with (1000 - 562) / 2 = 219 on each side. In the tall window the width decides: 540 * 16 /
// 9 = 960, leaving 120 above and below. The free shape takes the whole window.
TEST(Letterbox, PhoneScreenCentredInTheWindow) {
    const Letterbox square = FitScreen(1000, 1000, 1, ScreenShape::Phone);
    EXPECT_EQ(square.Width, 562);
    EXPECT_EQ(square.Height, 1000);
    EXPECT_EQ(square.X, 219);
    EXPECT_EQ(square.Y, 0);
    const Letterbox tall = FitScreen(540, 1200, 1, ScreenShape::Phone);
    EXPECT_EQ(tall.Width, 540);
    EXPECT_EQ(tall.Height, 960);
    EXPECT_EQ(tall.Y, 120);
    const Letterbox free = FitScreen(1000, 700, 1, ScreenShape::Free);
    EXPECT_EQ(free.Width, 1000);
    EXPECT_EQ(free.Height, 700);
    EXPECT_EQ(free.X, 0);
}

class InputTest : public RenderTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the model is built on its engine. The window size
        // given here then replaces the fixture's 540 x 960 screen.
        RenderTest::SetUp();
        model = std::make_unique<InputModel>(engine, 1000, 1000);
    }
    void Apply(const WindowEvent& e) { model->Apply(e); }
    // A member of the derived fixture, so it is destroyed before the engine it refers to in the
    // base.
    std::unique_ptr<InputModel> model;
};

TEST_F(InputTest, WindowPointsMapThroughTheLetterboxWithYUp) {
    EXPECT_EQ(engine.Screen().Width, 562);
    EXPECT_EQ(engine.Screen().Height, 1000);
    // Screen x is window x minus 219, and screen y is 1000 minus window y. ScreenToWindow is the
    // inverse: (100, 200) goes back to (319, 800).
    EXPECT_EQ(model->WindowToScreen({219, 1000}), Vector2(0, 0));
    EXPECT_EQ(model->WindowToScreen({781, 0}), Vector2(562, 1000));
    EXPECT_EQ(model->ScreenToWindow({100, 200}), Vector2(319, 800));
    // High DPI: points are half the pixels; the screen is in pixels.
    Apply(WindowEvent::Sized(500, 500, 2.0f));
    EXPECT_EQ(engine.Screen().Width, 562);
    // 96 dots an inch times the scale of 2.
    EXPECT_FLOAT_EQ(engine.Screen().Dpi, 192.0f);
    // Points are scaled before the letterbox is taken off: 109.5 * 2 - 219 = 0 and 1000 - 500 * 2
    // = 0.
    EXPECT_EQ(model->WindowToScreen({109.5f, 500}), Vector2(0, 0));
    // The overlay canvas follows the new size.
    EXPECT_EQ(overlay->Owner()->Position(), Vector3(281, 500, 0));
}

TEST_F(InputTest, MinimisedKeepsTheLastSize) {
    Apply(WindowEvent::Of(K::Minimise));
    // A zero size while minimised must not reach the screen or the camera, where the aspect and
    // the pointer mapping would divide by it.
    Apply(WindowEvent::Sized(0, 0));
    EXPECT_TRUE(model->Minimised());
    EXPECT_EQ(engine.Screen().Width, 562);
    EXPECT_EQ(engine.Screen().Height, 1000);
    EXPECT_GT(camera->Aspect(), 0.5f);
    engine.Step(0.02f);
    EXPECT_TRUE(std::isfinite(engine.GetInput().PointerPosition().x));
    Apply(WindowEvent::Of(K::Restore));
    EXPECT_FALSE(model->Minimised());
}

TEST_F(InputTest, PressAndReleaseBetweenFramesShowInOneSnapshot) {
    Apply(WindowEvent::Mouse(K::MouseMove, 500, 500));
    Apply(WindowEvent::Mouse(K::MouseDown, 500, 500));
    Apply(WindowEvent::Mouse(K::MouseUp, 500, 500));
    engine.Step(0.02f);
    // Held by reference, so the checks after the second step see the newer snapshot.
    const Input& in = engine.GetInput();
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_EQ(in.PointerPosition(), Vector2(281, 500));
    // Down and up last for one snapshot; the next step clears them both.
    engine.Step(0.02f);
    EXPECT_FALSE(in.GetPointerDown());
    EXPECT_FALSE(in.GetPointer());
}

TEST_F(InputTest, ATouchWithItsSynthesisedMouseIsOnePress) {
    auto button = MakeBox("Button", overlay->Owner(), {0, 0}, {200, 200})->Owner()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    Apply(WindowEvent::Touch(K::FingerDown, 7, 500, 500));
    // The last argument marks a mouse event made from the touch. It must not count as a second
    // press.
    Apply(WindowEvent::Mouse(K::MouseDown, 500, 500, 0, true));
    Apply(WindowEvent::Mouse(K::MouseDown, 500, 500));  // the real mouse while a finger holds the pointer
    engine.Step(0.02f);
    Apply(WindowEvent::Touch(K::FingerDown, 8, 100, 100));  // a second finger: not the pointer
    Apply(WindowEvent::Touch(K::FingerMove, 8, 120, 100));
    engine.Step(0.02f);
    EXPECT_EQ(engine.GetInput().PointerPosition(), Vector2(281, 500));
    Apply(WindowEvent::Touch(K::FingerUp, 7, 500, 500));
    Apply(WindowEvent::Mouse(K::MouseUp, 500, 500, 0, true));
    engine.Step(0.02f);
    EXPECT_TRUE(engine.GetInput().GetPointerUp());
    // One more step, so that a second click delivered late would still be counted.
    engine.Step(0.02f);
    EXPECT_EQ(clicks, 1);
    // The mouse is free again once the pointer finger is up.
    Apply(WindowEvent::Mouse(K::MouseDown, 500, 500));
    engine.Step(0.02f);
    EXPECT_TRUE(engine.GetInput().GetPointerDown());
}

TEST_F(InputTest, FocusLossReleasesWhatIsHeld) {
    Apply(WindowEvent::Mouse(K::MouseDown, 500, 500));
    Apply(WindowEvent::KeyEvent(K::KeyDown, KeyCode::Space));
    engine.Step(0.02f);
    EXPECT_TRUE(engine.GetInput().GetPointer());
    EXPECT_TRUE(engine.GetInput().GetKey(KeyCode::Space));
    Apply(WindowEvent::Of(K::FocusLost));
    // The step after the loss must show an up edge for the pointer and for Space, though no
    // release event has come.
    engine.Step(0.02f);
    EXPECT_TRUE(engine.GetInput().GetPointerUp());
    EXPECT_TRUE(engine.GetInput().GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(engine.GetInput().AnyKey());
    // The release that comes after the focus returns does nothing more.
    Apply(WindowEvent::Of(K::FocusGained));
    Apply(WindowEvent::Mouse(K::MouseUp, 500, 500));
    Apply(WindowEvent::KeyEvent(K::KeyUp, KeyCode::Space));
    // Nothing is held any more, so the late releases must not give a second up edge.
    engine.Step(0.02f);
    EXPECT_FALSE(engine.GetInput().GetPointerUp());
    EXPECT_FALSE(engine.GetInput().GetKeyUp(KeyCode::Space));
}

class FieldInputTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // Centred on the overlay, so it lies under the window point that ClickField presses.
        auto o = MakeBox("Field", overlay->Owner(), {0, 0}, {300, 60})->Owner();
        field = o->AddComponent<InputField>();
        field->OnValueChanged.Add([&](const std::string&) { ++changes; });
        field->OnEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
    }
    // The step is needed: it delivers the click that gives the field its focus, and text sent
    // before that has no field to go to.
    void ClickField() {
        Apply(WindowEvent::Mouse(K::MouseDown, 500, 500));
        Apply(WindowEvent::Mouse(K::MouseUp, 500, 500));
        engine.Step(0.02f);
    }
    std::shared_ptr<InputField> field;
    int changes = 0;
    std::vector<std::string> ended;
};

TEST_F(FieldInputTest, AFocusedFieldTakesKeysAndText) {
    ClickField();
    ASSERT_EQ(model->Editing().Focused.Lock(), field);
    Apply(WindowEvent::KeyEvent(K::KeyDown, static_cast<KeyCode>('w')));
    Apply(WindowEvent::TextEvent(K::TextCommit, "w"));
    Apply(WindowEvent::KeyEvent(K::KeyUp, static_cast<KeyCode>('w')));
    engine.Step(0.02f);
    // One press of a letter arrives both as a key and as text. While the field has the focus, the
    // text goes into it and the key is kept from the game.
    EXPECT_FALSE(engine.GetInput().AnyKey());
    EXPECT_FALSE(engine.GetInput().GetKeyDown(static_cast<KeyCode>('w')));
    EXPECT_EQ(field->GetText(), "w");
    // Composition, then its commit: one change.
    Apply(WindowEvent::TextEvent(K::Composition, "ni", 2));
    EXPECT_EQ(field->GetText(), "w");
    Apply(WindowEvent::KeyEvent(K::KeyDown, KeyCode::Backspace));  // the input method's own key
    EXPECT_EQ(field->GetText(), "w");
    Apply(WindowEvent::TextEvent(K::TextCommit, "你"));
    EXPECT_EQ(field->GetText(), "w你");
    // One change for "w" and one for the committed character. The composition and the Backspace
    // during it change nothing.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(model->Editing().Composition.empty());
    // Edit keys.
    Apply(WindowEvent::KeyEvent(K::KeyDown, KeyCode::LeftArrow));
    Apply(WindowEvent::KeyEvent(K::KeyDown, KeyCode::Backspace));
    // The left arrow put the caret between the two characters, so Backspace took the "w" before
    // it. Delete then takes the whole character after it, though that is three bytes in UTF-8.
    EXPECT_EQ(field->GetText(), "你");
    Apply(WindowEvent::KeyEvent(K::KeyDown, KeyCode::Delete));
    EXPECT_EQ(field->GetText(), "");
    // Return ends the edit; keys reach the game again.
    Apply(WindowEvent::TextEvent(K::TextCommit, "ok"));
    Apply(WindowEvent::KeyEvent(K::KeyDown, KeyCode::Return));
    // Comparing the whole list also shows that the edit ended just once.
    EXPECT_EQ(ended, std::vector<std::string>{"ok"});
    EXPECT_FALSE(model->Editing().Focused.Lock());
    Apply(WindowEvent::KeyEvent(K::KeyDown, KeyCode::Space));
    engine.Step(0.02f);
    EXPECT_TRUE(engine.GetInput().GetKeyDown(KeyCode::Space));
}

TEST_F(FieldInputTest, BadTextIsDroppedAndTheFieldsRulesHold) {
    field->CharacterLimit = 3;
    field->Type = ContentType::IntegerNumber;
    ClickField();
    Apply(WindowEvent::TextEvent(K::TextCommit, std::string("\xC3\x28", 2)));   // invalid UTF-8
    Apply(WindowEvent::TextEvent(K::Composition, std::string(300, 'a')));       // over-long IME string
    Apply(WindowEvent::TextEvent(K::TextCommit, "-1a2\n34"));
    // The two rejected events count here. Characters filtered out of an accepted commit do not.
    EXPECT_EQ(model->Dropped(), 2);
    // The filter comes before the limit of 3: "a" and the line break fall out without using up
    // room, then "-", "1" and "2" fill it.
    EXPECT_EQ(field->GetText(), "-12");
    EXPECT_EQ(model->Editing().Caret, 3);
    // Without a focused field, text goes nowhere.
    Apply(WindowEvent::Mouse(K::MouseDown, 219, 0));
    Apply(WindowEvent::TextEvent(K::TextCommit, "9"));
    EXPECT_EQ(field->GetText(), "-12");
}

TEST_F(InputTest, WheelMovesTheScrollViewUnderThePointer) {
    auto view = MakeBox("View", overlay->Owner(), {0, 0}, {300, 300});
    auto scroll = view->Owner()->AddComponent<ScrollRect>();
    // Starts in the middle, so there is room to move either way.
    scroll->SetNormalizedPosition({0, 0.5f});
    Apply(WindowEvent::Mouse(K::MouseMove, 500, 500));
    // For a wheel event the two numbers are the scroll amounts, not a position; the target comes
    // from the last mouse move. One notch up adds 0.1 here.
    Apply(WindowEvent::Mouse(K::Wheel, 0, 1));
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.6f);
    // This is (11, 950) on the screen, while the view spans 131 to 431 across and 350 to 650 up.
    Apply(WindowEvent::Mouse(K::MouseMove, 230, 50));  // off the view
    Apply(WindowEvent::Mouse(K::Wheel, 0, -1));
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.6f);
}

}  // namespace
}  // namespace Platform::Render::Testing
