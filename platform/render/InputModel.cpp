/*
 * Turns window events into the engine's input and the state of a text edit. Apply is the entry
 * point: it converts positions to screen pixels, decides whether the mouse or one finger owns the
 * pointer, and sends keys either to the focused field or to the game. The letterbox set by Resize
 * links window and engine screen, and both conversions depend on it. Buttons, keys and fingers
 * that are down are remembered, so that a release is passed on only for a press that was seen and
 * ReleaseAll can let go of everything.
 */
#include "platform/render/InputModel.h"

#include <algorithm>
#include <cmath>

namespace Platform::Render {

// Without a fixed shape, or with an aspect that is not positive, the screen takes the whole
// drawable and X and Y are not set here.
Letterbox FitScreen(int32_t drawableWidth, int32_t drawableHeight, float pixelRatio, ScreenShape shape,
                    int32_t aspectWidth, int32_t aspectHeight) {
    Letterbox b;
    b.DrawableWidth = std::max(0, drawableWidth);
    b.DrawableHeight = std::max(0, drawableHeight);
    b.PixelRatio = pixelRatio > 0 && std::isfinite(pixelRatio) ? pixelRatio : 1.0f;
    if (shape == ScreenShape::Free || aspectWidth <= 0 || aspectHeight <= 0) {
        b.Width = b.DrawableWidth;
        b.Height = b.DrawableHeight;
        return b;
    }
    // The tallest screen of that shape, then the widest: whole pixels, centred.
    const int64_t w = b.DrawableWidth, h = b.DrawableHeight;
    // Cross-multiplied in 64 bits, which compares the shapes without rounding or overflow. For 9
    // by 16 in 1920 by 1080, 30720 > 9720, so the height stays 1080 and the width is 607, rounded
    // down; X is 656 and the right bar gets the odd pixel.
    if (w * aspectHeight > h * aspectWidth) {
        b.Height = b.DrawableHeight;
        b.Width = static_cast<int32_t>(h * aspectWidth / aspectHeight);
    } else {
        b.Width = b.DrawableWidth;
        b.Height = static_cast<int32_t>(w * aspectHeight / aspectWidth);
    }
    b.X = (b.DrawableWidth - b.Width) / 2;
    b.Y = (b.DrawableHeight - b.Height) / 2;
    return b;
}

InputModel::InputModel(Engine& engine, int32_t width, int32_t height, float pixelRatio, ScreenShape shape)
    : _engine(engine), _shape(shape) {
    Resize(width, height, pixelRatio);
}

// Window units become drawable pixels, then y is turned to run up from the bottom of the
// letterbox. With a ratio of 2, X = 656, Y = 0 and a height of 1080, the window point (400, 100)
// becomes (144, 880). Points on the bars are not clamped and fall outside the screen.
Vector2 InputModel::WindowToScreen(Vector2 p) const {
    const float px = p.x * _box.PixelRatio, py = p.y * _box.PixelRatio;
    return {px - static_cast<float>(_box.X), static_cast<float>(_box.Y + _box.Height) - py};
}

// The exact reverse of WindowToScreen, so the two must change together.
Vector2 InputModel::ScreenToWindow(Vector2 s) const {
    const float px = s.x + static_cast<float>(_box.X);
    const float py = static_cast<float>(_box.Y + _box.Height) - s.y;
    return {px / _box.PixelRatio, py / _box.PixelRatio};
}

void InputModel::Resize(int32_t width, int32_t height, float ratio) {
    // A minimised window reports nothing to divide by: the last size stays.
    if (width <= 0 || height <= 0) return;
    if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1.0f;
    _windowWidth = width;
    _windowHeight = height;
    const auto dw = static_cast<int32_t>(std::lround(static_cast<double>(width) * ratio));
    const auto dh = static_cast<int32_t>(std::lround(static_cast<double>(height) * ratio));
    const Letterbox box = FitScreen(dw, dh, ratio, _shape);
    // A very thin window can round to a screen of zero: 1 pixel high at 9 by 16 gives width 0. The
    // last box and engine screen then stay in force.
    if (box.Width <= 0 || box.Height <= 0) return;
    // The box and the engine's screen size change together, as WindowToScreen gives positions in
    // that screen. The canvases are refitted only once the new size is in place.
    _box = box;
    ScreenInfo& screen = _engine.Screen();
    screen.Width = box.Width;
    screen.Height = box.Height;
    screen.Dpi = 96.0f * ratio;
    screen.Orientation = box.Height >= box.Width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    for (const auto& root : _engine.RootObjects())
        for (const auto& canvas : root->GetComponentsInChildren<Canvas>(true)) canvas->FitToScreen();
}

// Collects the order anew on each call, so the hit matches the scene as it is now and not as last
// drawn. Callers treat null as nothing hit.
const SceneObject* InputModel::HitAt(Vector2 screen) {
    CollectDrawOrder(_engine, _order, true);
    return TopRaycastTarget(_order, screen);
}

// A focused field that has become inactive or not interactable counts as no focus for typing, but
// _edit still refers to it.
std::shared_ptr<InputField> InputModel::FocusedField() const {
    auto f = _edit.Focused.Lock();
    if (f && (!f->IsInteractable() || !f->Owner()->ActiveInHierarchy())) return nullptr;
    return f;
}

void InputModel::Focus(const std::shared_ptr<InputField>& field) {
    auto old = _edit.Focused.Lock();
    // Pressing the field that is already focused changes nothing, so its caret and composition
    // survive.
    if (old == field) return;
    _edit.Focused = field;
    _edit.Composition.clear();
    _edit.CompositionCursor = 0;
    _edit.Caret = field ? CountCodePoints(field->GetText()) : 0;
    _edit.BlinkStart = _engine.UnscaledTimeExact();
    // Comes last, so that anything the end of the edit sets off already finds _edit describing the
    // new focus.
    if (old) old->EndEdit();
}

void InputModel::PointerDown(Vector2 screen, int32_t button) {
    if (button == 0) {
        // A press on an input field focuses it; a press elsewhere ends the edit.
        std::shared_ptr<InputField> field;
        // Walks up from the object hit, since the press usually lands on a child such as the
        // field's text. The nearest interactable field wins; others are passed over.
        for (const SceneObject* o = HitAt(screen); o && !field; o = o->Parent())
            if (auto f = o->GetComponent<InputField>(); f && f->IsInteractable()) field = f;
        Focus(field);
    }
    Input& in = _engine.GetInput();
    // The position goes in before the press, so that the press happens where the pointer now is.
    in.FeedPointerPosition(screen);
    in.FeedPointerDown(button);
    _pointer = screen;
    if (button >= 0 && button < Input::ButtonCount) _buttonsHeld[button] = true;
}

void InputModel::PointerUp(int32_t button) {
    // Ignores a button that is not held, so each press is released at most once; ReleaseAll relies
    // on this to go through every button blindly.
    if (button < 0 || button >= Input::ButtonCount || !_buttonsHeld[button]) return;
    _buttonsHeld[button] = false;
    _engine.GetInput().FeedPointerUp(button);
}

void InputModel::Wheel(Vector2 steps) {
    // A wheel event carries steps in place of a position, so the last known pointer position
    // decides what scrolls: the nearest active ScrollRect at or above the object hit.
    for (const SceneObject* o = HitAt(_pointer); o; o = o->Parent()) {
        auto scroll = o->GetComponent<ScrollRect>();
        if (!scroll || !scroll->IsActiveAndEnabled()) continue;
        // A wheel step moves a tenth of the way; up shows what lies above.
        const Vector2 n = scroll->NormalizedPosition();
        scroll->SetNormalizedPosition({n.x + steps.x * 0.1f, n.y + steps.y * 0.1f});
        return;
    }
}

// Called when the window loses focus or is minimised, after which the matching releases may never
// arrive. With the records emptied, a late release finds nothing to act on. The focused field and
// its caret are kept; only the composition is dropped.
void InputModel::ReleaseAll() {
    Input& in = _engine.GetInput();
    for (int32_t b = 0; b < Input::ButtonCount; ++b) PointerUp(b);
    for (KeyCode k : _keysHeld) in.FeedKeyUp(k);
    _keysHeld.clear();
    _fingers.clear();
    _owner = Owner::None;
    _edit.Composition.clear();
    _edit.CompositionCursor = 0;
}

namespace {

bool Accepts(ContentType type, std::string_view cp, bool atStart) {
    if (cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x20) return false;  // controls, line breaks
    // A code point of several bytes becomes '\0' here and so fails every digit and letter test:
    // the number, Pin and Alphanumeric types take ASCII only.
    const char c = cp.size() == 1 ? cp[0] : '\0';
    const bool digit = c >= '0' && c <= '9';
    switch (type) {
        case ContentType::IntegerNumber: return digit || (c == '-' && atStart);
        case ContentType::DecimalNumber: return digit || c == '.' || (c == '-' && atStart);
        case ContentType::Pin: return digit;
        case ContentType::Alphanumeric: return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        default: return true;
    }
}

}  // namespace

// The composition is cleared even when no field can take the text, as a commit ends it. Code
// points the field's type refuses are left out one by one, and the rest is still inserted.
void InputModel::Commit(const std::string& text) {
    auto field = FocusedField();
    _edit.Composition.clear();
    _edit.CompositionCursor = 0;
    if (!field) return;
    const std::string& current = field->GetText();
    const int32_t caret = std::clamp(_edit.Caret, 0, CountCodePoints(current));
    const size_t at = OffsetOfCodePoint(current, caret);
    std::string inserted;
    for (size_t i = 0; i < text.size();) {
        const size_t len = CodePointLength(text, i);
        const std::string_view cp(text.data() + i, len);
        // "At the start" means that nothing stands before this code point, old or new. Committing
        // "-a5" at caret 0 of the integer "12" keeps "-" and "5", giving "-512" with the caret at
        // 2.
        if (Accepts(field->Type, cp, at == 0 && inserted.empty())) inserted += cp;
        i += len;
    }
    if (inserted.empty()) return;
    // Both halves are copied out before SetText, because current refers to the field's own string.
    const std::string before = current.substr(0, at), after = current.substr(at);
    field->SetText(before + inserted + after);
    // The field may have cut the text to its limit: the caret stays inside it.
    _edit.Caret = std::min(caret + CountCodePoints(inserted), CountCodePoints(field->GetText()));
    _edit.BlinkStart = _engine.UnscaledTimeExact();
}

void InputModel::EditKey(KeyCode key) {
    auto field = FocusedField();
    if (!field) return;
    if (!_edit.Composition.empty()) return;  // the input method is using the keys
    const std::string text = field->GetText();
    const int32_t n = CountCodePoints(text);
    // A reference: the changes below go straight to the edit state that the drawn caret is read
    // from.
    int32_t& caret = _edit.Caret;
    caret = std::clamp(caret, 0, n);
    _edit.BlinkStart = _engine.UnscaledTimeExact();
    switch (key) {
        case KeyCode::Backspace:
            if (caret > 0) {
                // The caret counts code points and the string bytes, so a whole character goes at
                // once: in "aé" with the caret at 2, bytes 1 to 3 are removed and "a" is left.
                const size_t a = OffsetOfCodePoint(text, caret - 1), b = OffsetOfCodePoint(text, caret);
                --caret;
                field->SetText(text.substr(0, a) + text.substr(b));
            }
            break;
        case KeyCode::Delete:
            if (caret < n) {
                const size_t a = OffsetOfCodePoint(text, caret), b = OffsetOfCodePoint(text, caret + 1);
                field->SetText(text.substr(0, a) + text.substr(b));
            }
            break;
        case KeyCode::LeftArrow: caret = std::max(0, caret - 1); break;
        case KeyCode::RightArrow: caret = std::min(n, caret + 1); break;
        case KeyCode::Return:
        case KeyCode::Escape: Focus(nullptr); break;
        default: break;  // typed characters arrive as text
    }
}

void InputModel::Apply(const WindowEvent& e) {
    Input& in = _engine.GetInput();
    const Vector2 at = WindowToScreen({e.X, e.Y});
    switch (e.Kind) {
        case WindowEventKind::MouseMove:
            // Synthesised mouse events would repeat what the finger events already report. While a
            // finger owns the pointer, a real mouse is ignored too, so the two cannot pull it back
            // and forth.
            if (e.Synthesised || _owner == Owner::Finger) return;
            in.FeedPointerPosition(at);
            _pointer = at;
            break;
        case WindowEventKind::MouseDown:
            if (e.Synthesised || _owner == Owner::Finger) return;
            _owner = Owner::Mouse;
            PointerDown(at, e.Button);
            break;
        case WindowEventKind::MouseUp:
            if (e.Synthesised || _owner != Owner::Mouse) return;
            PointerUp(e.Button);
            // The mouse keeps the pointer until its last button is up, so a finger cannot take
            // over in the middle of a drag with two buttons.
            if (std::none_of(std::begin(_buttonsHeld), std::end(_buttonsHeld), [](bool b) { return b; }))
                _owner = Owner::None;
            break;
        case WindowEventKind::Wheel:
            // X and Y are steps here; a value that is not finite would spoil the scroll position
            // it is added to.
            if (std::isfinite(e.X) && std::isfinite(e.Y)) Wheel({e.X, e.Y});
            break;
        case WindowEventKind::FingerDown:
            if (e.Synthesised) return;
            if (std::find(_fingers.begin(), _fingers.end(), e.Finger) != _fingers.end()) return;
            _fingers.push_back(e.Finger);
            // Only the first finger to find the pointer free drives it, as button 0. Others are
            // just recorded: when the owner lifts, a finger still down does not take over, and the
            // next new one does.
            if (_owner == Owner::None) {
                _owner = Owner::Finger;
                _pointerFinger = e.Finger;
                PointerDown(at, 0);
            }
            break;
        case WindowEventKind::FingerMove:
            if (e.Synthesised || _owner != Owner::Finger || e.Finger != _pointerFinger) return;
            in.FeedPointerPosition(at);
            _pointer = at;
            break;
        case WindowEventKind::FingerUp: {
            if (e.Synthesised) return;
            auto it = std::find(_fingers.begin(), _fingers.end(), e.Finger);
            if (it == _fingers.end()) return;
            _fingers.erase(it);
            if (_owner == Owner::Finger && e.Finger == _pointerFinger) {
                // The position is updated before the release, so that it happens where the finger
                // left the screen.
                in.FeedPointerPosition(at);
                _pointer = at;
                PointerUp(0);
                _owner = Owner::None;
            }
            break;
        }
        case WindowEventKind::KeyDown:
            if (e.Key == KeyCode::None) return;
            // While a field is being edited, keys go to it alone and are not recorded as held, so
            // their release does not reach the game either.
            if (FocusedField()) {
                EditKey(e.Key);
                return;
            }
            // A repeated key down is recorded only once, or one release would leave a stale entry
            // behind; the repeat itself is still passed on.
            if (std::find(_keysHeld.begin(), _keysHeld.end(), e.Key) == _keysHeld.end()) _keysHeld.push_back(e.Key);
            in.FeedKeyDown(e.Key);
            break;
        case WindowEventKind::KeyUp: {
            // Only a key the game saw go down goes up for it.
            auto it = std::find(_keysHeld.begin(), _keysHeld.end(), e.Key);
            if (it == _keysHeld.end()) return;
            _keysHeld.erase(it);
            in.FeedKeyUp(e.Key);
            break;
        }
        case WindowEventKind::TextCommit:
        case WindowEventKind::Composition:
            // Checked before any use, as the code that follows steps through the text by code
            // points. A refused event is counted and leaves the current composition as it was.
            if (e.Text.size() > MaxImeBytes || !IsValidUtf8(e.Text)) {
                ++_dropped;
                return;
            }
            if (e.Kind == WindowEventKind::TextCommit) {
                Commit(e.Text);
            } else if (FocusedField()) {
                _edit.Composition = e.Text;
                // The cursor counts code points, and an out-of-range value is brought back inside
                // the new composition.
                _edit.CompositionCursor = std::clamp(e.Cursor, 0, CountCodePoints(e.Text));
                _edit.BlinkStart = _engine.UnscaledTimeExact();
            }
            break;
        case WindowEventKind::FocusLost:
            ReleaseAll();
            _focused = false;
            break;
        case WindowEventKind::FocusGained: _focused = true; break;
        case WindowEventKind::Resize: Resize(e.Width, e.Height, e.PixelRatio); break;
        case WindowEventKind::Minimise:
            ReleaseAll();
            _minimised = true;
            break;
        case WindowEventKind::Restore: _minimised = false; break;
    }
}

}  // namespace Platform::Render
