#pragma once
// The scene doors: two halves that close over the screen before a scene
// change and open after it, an input mask, and a loading tip shown while
// they are closed. Reached through "Scene.Actions.CloseDoor" and
// "Scene.Actions.OpenDoor", each with a callback run when the slide ends.
//
// A close waits 0.5 s of real time, then stops the music and sounds, plays
// "UI_CloseDoor", shows the mask and the tip and slides both halves in over
// `Duration()` seconds of game time; when they are in, the tip gets a random
// loading tip and the callback runs. An open shows the mask, plays
// "UI_OpenDoor" and slides them out; when they are out, the GUI's input is
// switched on ("Gui.GuiInputEnabledCustom", which hides the mask) and the
// callback runs. The mask is shown exactly while that switch is off.
//
// A request that arrives while the doors move is not lost: the doors keep the
// last one and run it when the slide ends (so a scene load asked for during a
// slide still happens); a kept request that a later one replaces is dropped
// with a warning naming it. The halves slide to fixed places - in where the
// layout puts them, out one width beside that - so opening open doors (or
// closing closed ones) leaves them where they are.
#include <cstdint>
#include <functional>
#include <optional>

#include "framework/ludra/DezBehaviour.h"
#include "framework/reactive/Delegate.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class DoorComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(DoorComponent, Tessil::LudraDez::DezBehaviour)
    using Callback = Tessil::Delegate<void()>;

    DoorComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    static constexpr float CloseWaitSeconds = 0.5f;
    static constexpr float SlideSeconds = 1.0f;

    // The halves, placed closed (covering the screen) in the layout.
    Platform::Handle<Platform::SceneObject> LeftDoor, RightDoor, Mask;
    Platform::Handle<Platform::Text> LoadingTips;
    // The doors start open (halves hidden) instead of closed.
    bool IsOpen = false;

    void Start() override;

    void OpenDoor(Callback callback);
    void CloseDoor(Callback callback);
    void SetMask(bool shown);

    bool IsMoving() const noexcept { return _moving; }
    // Seconds of one slide.
    float Duration() const noexcept { return _duration; }
    // Whether a request waits for the running slide to end.
    bool HasWaitingRequest() const noexcept { return _waiting.has_value(); }

private:
    enum class Kind : uint8_t { Open, Close };
    struct Request {
        Kind What;
        Callback Done;
    };
    static const char* NameOf(Kind kind) noexcept { return kind == Kind::Open ? "OpenDoor" : "CloseDoor"; }

    // Starts the request now, or keeps it for when the doors stop.
    void Ask(Kind kind, Callback callback);
    void RunOpen(Callback callback);
    void RunClose(Callback callback);
    void SlideClose(Callback callback);
    // Slides a half to local x `x`; shown or hidden at the end. When the last
    // running slide ends, `_ended` runs, then any waiting request.
    void Slide(Platform::SceneObject& half, float x, bool shownAtEnd);
    void SlideEnded();
    void RememberPlaces();
    float Width(const Platform::SceneObject& half) const;

    float _duration = SlideSeconds;
    bool _moving = false;
    int32_t _slides = 0;
    bool _placed = false;
    float _leftInX = 0, _rightInX = 0;
    std::function<void()> _ended;
    std::optional<Request> _waiting;
};

}  // namespace VarnikScripts::GuiComponent
