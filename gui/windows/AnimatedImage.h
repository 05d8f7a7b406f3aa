#pragma once
// A sprite-frame animation on the object's image widget and sprite renderer
// (either or both), forwards, backwards or to and fro, for a number of passes
// or endlessly.
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/windows/WindowsNamespace.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {

class AnimatedImage final : public Platform::Component {
    TESSIL_CLASS(AnimatedImage, Platform::Component)
    enum class PlayModes : int32_t { Stop = 0, Repeat = 1, Yoyo = 2 };

    // The most frames one engine frame advances: a frame time far below the
    // frame's length would otherwise spin; the time beyond is dropped.
    static constexpr int32_t MaxStepsPerFrame = 256;

    AnimatedImage() = default;
    // A copy keeps the settings and the passes left, and finds its own displays.
    AnimatedImage(const AnimatedImage& other)
        : Platform::Component(other),
          Sprites(other.Sprites),
          FrameTime(other.FrameTime),
          PlayMode(other.PlayMode),
          Revert(other.Revert),
          Loop(other.Loop),
          AutoDestroy(other.AutoDestroy),
          _frame(other._frame) {}

    std::vector<std::shared_ptr<Platform::Sprite>> Sprites;
    // Seconds per frame; one that is not positive holds the animation.
    float FrameTime = 1;
    PlayModes PlayMode = PlayModes::Repeat;
    bool Revert = false;
    // Passes left that reach an end (the last frame forwards, frame 0
    // backwards); negative: endless. At 0 the animation holds its last frame.
    int32_t Loop = -1;
    // Destroys the object when the passes are used up.
    bool AutoDestroy = false;

    int32_t Frame() const noexcept { return _frame; }
    // A new value is kept within the sprites (a negative one becomes 0); the
    // displays follow at the next step.
    void SetFrame(int32_t frame);

    // One animation step.
    void NextFrame();

    void Start() override;
    void Update() override;

private:
    void Show();

    Platform::Handle<Platform::Image> _image;
    Platform::Handle<Platform::SpriteRenderer> _renderer;
    float _elapsed = 0;
    int32_t _frame = 0;
};

}  // namespace Varnik::Views
