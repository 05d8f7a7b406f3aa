#pragma once
// What the window's events mean to the engine, as plain records: mouse,
// touch fingers, wheel, keys, text commits and input-method compositions,
// focus, size. The engine sees a phone-shaped screen (9:16 unless free)
// letterboxed in the window, in drawable pixels with y up; window points are
// scaled by the pixel ratio and flipped on the way in.
//
// Records arrive between frames and reach the engine's input feeds, which
// turn them into the next frame's snapshot: a press and release between two
// frames show in one snapshot (a quick tap is not lost). The first finger is
// the pointer; the mouse events a system makes up from touches (and the other
// way round) are dropped, so one touch is one press. Losing focus releases
// whatever is held. While an input field has the focus it takes the keys and
// the text, and the game sees neither.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/DrawList.h"

namespace Platform::Render {

enum class WindowEventKind : uint8_t {
    MouseMove,
    MouseDown,
    MouseUp,
    Wheel,
    FingerDown,
    FingerMove,
    FingerUp,
    KeyDown,
    KeyUp,
    TextCommit,
    Composition,
    FocusLost,
    FocusGained,
    Resize,
    Minimise,
    Restore,
};

struct WindowEvent {
    WindowEventKind Kind = WindowEventKind::MouseMove;
    // Window points from the top-left (mouse, fingers); wheel steps (x, y up).
    float X = 0, Y = 0;
    int32_t Button = 0;
    int64_t Finger = 0;
    // Made up by the system from the other kind of pointer (a mouse event
    // from a touch, a touch from the mouse).
    bool Synthesised = false;
    KeyCode Key = KeyCode::None;
    std::string Text;         // a commit or a composition, UTF-8
    int32_t Cursor = 0;       // in the composition, code points
    int32_t Width = 0, Height = 0;  // Resize: window points
    float PixelRatio = 1.0f;        // Resize: drawable pixels per point

    static WindowEvent Of(WindowEventKind kind) {
        WindowEvent e;
        e.Kind = kind;
        return e;
    }
    static WindowEvent Mouse(WindowEventKind kind, float x, float y, int32_t button = 0, bool synthesised = false) {
        WindowEvent e = Of(kind);
        e.X = x;
        e.Y = y;
        e.Button = button;
        e.Synthesised = synthesised;
        return e;
    }
    static WindowEvent Touch(WindowEventKind kind, int64_t finger, float x, float y, bool synthesised = false) {
        WindowEvent e = Mouse(kind, x, y, 0, synthesised);
        e.Finger = finger;
        return e;
    }
    static WindowEvent KeyEvent(WindowEventKind kind, KeyCode key) {
        WindowEvent e = Of(kind);
        e.Key = key;
        return e;
    }
    static WindowEvent TextEvent(WindowEventKind kind, std::string text, int32_t cursor = 0) {
        WindowEvent e = Of(kind);
        e.Text = std::move(text);
        e.Cursor = cursor;
        return e;
    }
    static WindowEvent Sized(int32_t width, int32_t height, float ratio = 1.0f) {
        WindowEvent e = Of(WindowEventKind::Resize);
        e.Width = width;
        e.Height = height;
        e.PixelRatio = ratio;
        return e;
    }
};

enum class ScreenShape : uint8_t { Phone, Free };

// The engine's screen inside the window's drawable pixels.
struct Letterbox {
    int32_t DrawableWidth = 0, DrawableHeight = 0;
    float PixelRatio = 1.0f;
    // The screen's rectangle in drawable pixels, from the top-left.
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// The screen of a `shape` in a drawable area; 9:16 is the phone's shape.
Letterbox FitScreen(int32_t drawableWidth, int32_t drawableHeight, float pixelRatio, ScreenShape shape,
                    int32_t aspectWidth = 9, int32_t aspectHeight = 16);

inline constexpr size_t MaxImeBytes = 256;

class InputModel {
public:
    // A window of `width` × `height` points at first.
    InputModel(Engine& engine, int32_t width, int32_t height, float pixelRatio = 1.0f,
               ScreenShape shape = ScreenShape::Phone);

    // Takes one window event (between frames).
    void Apply(const WindowEvent& e);

    const Letterbox& Layout() const noexcept { return _box; }
    // Window points to the engine's screen and back.
    Vector2 WindowToScreen(Vector2 windowPoint) const;
    Vector2 ScreenToWindow(Vector2 screen) const;
    bool Minimised() const noexcept { return _minimised; }
    bool Focused() const noexcept { return _focused; }

    // The field being edited, its caret and the composition, for the draw list.
    const TextEditState& Editing() const noexcept { return _edit; }
    // Gives the focus to a field (null: none), ending the edit of the last.
    void Focus(const std::shared_ptr<InputField>& field);
    // Records dropped as bad input (invalid UTF-8, over-long IME strings).
    int32_t Dropped() const noexcept { return _dropped; }

private:
    void Resize(int32_t width, int32_t height, float ratio);
    void PointerDown(Vector2 screen, int32_t button);
    void PointerUp(int32_t button);
    void Wheel(Vector2 steps);
    void EditKey(KeyCode key);
    void Commit(const std::string& text);
    void ReleaseAll();
    std::shared_ptr<InputField> FocusedField() const;
    const SceneObject* HitAt(Vector2 screen);

    Engine& _engine;
    ScreenShape _shape;
    Letterbox _box;
    int32_t _windowWidth = 0, _windowHeight = 0;
    bool _minimised = false;
    bool _focused = true;
    // Who holds the pointer: the mouse or a finger.
    enum class Owner : uint8_t { None, Mouse, Finger } _owner = Owner::None;
    int64_t _pointerFinger = 0;
    std::vector<int64_t> _fingers;       // down, in order
    bool _buttonsHeld[Input::ButtonCount] = {};
    std::vector<KeyCode> _keysHeld;      // fed down to the engine
    Vector2 _pointer;                    // last fed screen position
    TextEditState _edit;
    DrawOrder _order;
    int32_t _dropped = 0;
};

}  // namespace Platform::Render
