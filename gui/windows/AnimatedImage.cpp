/*
 * Steps through a list of sprites as time passes and writes the current one to the object's image
 * widget, its sprite renderer or both. Start looks up the displays and puts up the first sprite.
 * Update turns engine time into steps, NextFrame moves the index and counts down the passes, and
 * Show writes the sprite out. Until Start has found a display, Update does nothing.
 */
#include "gui/windows/AnimatedImage.h"

#include <algorithm>

namespace Varnik::Views {

namespace {

int32_t CountOf(const std::vector<std::shared_ptr<Platform::Sprite>>& sprites) {
    return static_cast<int32_t>(std::min<std::size_t>(sprites.size(), INT32_MAX));
}

}  // namespace

void AnimatedImage::Start() {
    _image = GetComponent<Platform::Image>();
    _renderer = GetComponent<Platform::SpriteRenderer>();
    // An empty list leaves the displays as the scene set them.
    if (Sprites.empty()) return;
    if (auto image = _image.Lock()) image->SpriteAsset = Sprites[0];
    if (auto renderer = _renderer.Lock()) renderer->SpriteAsset = Sprites[0];
}

void AnimatedImage::Update() {
    if (Sprites.size() < 2 || (!_image && !_renderer)) return;
    // Covers NaN too.
    if (!(FrameTime > 0)) return;
    _elapsed += GetEngine().DeltaTime();
    // Time left over carries into the next engine frame: with a FrameTime of 0.1 and 0.25 elapsed,
    // two steps run and 0.05 remains.
    for (int32_t steps = 0; _elapsed > FrameTime; ++steps) {
        if (steps == MaxStepsPerFrame) {
            _elapsed = 0;
            break;
        }
        _elapsed -= FrameTime;
        NextFrame();
        // NextFrame may have destroyed the owner through AutoDestroy, so the loop must not go on
        // stepping.
        Platform::SceneObject* obj = Owner();
        if (!obj || obj->IsGoingAway()) return;
    }
}

void AnimatedImage::SetFrame(int32_t frame) {
    if (frame == _frame) return;
    _frame = std::clamp(frame, 0, std::max(0, CountOf(Sprites) - 1));
}

void AnimatedImage::NextFrame() {
    const int32_t count = CountOf(Sprites);
    if (count < 2 || PlayMode == PlayModes::Stop || Loop == 0) return;
    // A list shortened since the last step: carry on from its end.
    _frame = std::clamp(_frame, 0, count - 1);
    if (Revert) {
        if (_frame > 0) {
            --_frame;
        } else {
            // A negative Loop is never counted down, so it cannot reach 0 and end the animation.
            if (Loop > 0) --Loop;
            if (Loop == 0) {
                if (AutoDestroy && Owner()) GetEngine().Destroy(Owner());
            } else if (PlayMode == PlayModes::Yoyo) {
                _frame = 1;
                Revert = false;
            } else {
                _frame = count - 1;
            }
        }
    } else {
        if (_frame < count - 1) {
            ++_frame;
        } else {
            if (Loop > 0) --Loop;
            if (Loop == 0) {
                if (AutoDestroy && Owner()) GetEngine().Destroy(Owner());
            } else if (PlayMode == PlayModes::Yoyo) {
                // Turns on the neighbour so that the end frame is not shown twice: three sprites
                // run 0, 1, 2, 1, 0, 1.
                _frame = count - 2;
                Revert = true;
            } else {
                _frame = 0;
            }
        }
    }
    if (Loop != 0) Show();
}

void AnimatedImage::Show() {
    const auto& sprite = Sprites[static_cast<std::size_t>(_frame)];
    if (auto image = _image.Lock()) image->SpriteAsset = sprite;
    if (auto renderer = _renderer.Lock()) renderer->SpriteAsset = sprite;
}

}  // namespace Varnik::Views
