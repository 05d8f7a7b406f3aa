#pragma once
// The tutorial's pointing fingers: any number of animated finger images on a
// guide overlay, placed at scene objects (and following them) or at
// positions, shown from the global "Gui.FingerTips" record; and the two
// gestures a finger can loop: a press-drag-release between two points and a
// tap on each of several points in turn.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/windows/AnimatedImage.h"
#include "gui/windows/WindowsNamespace.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {

class FingerTipsComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(FingerTipsComponent, Tessil::LudraDez::DezBehaviour)
public:
    FingerTipsComponent() = default;
    // Kept by hand: a copy shows none of the original's fingers.
    FingerTipsComponent(const FingerTipsComponent& other)
        : DezBehaviour(other), GuideFingerWindow(other.GuideFingerWindow), FingerTemplate(other.FingerTemplate) {}

    Platform::Handle<Platform::SceneObject> GuideFingerWindow;
    // A detached object with an animated image.
    std::shared_ptr<Platform::SceneObject> FingerTemplate;

    // The window and template of a copy are the copies of its own parts
    // (this library is below the layout makers: its kind lists the fields).
    void OnCopied(const Platform::CopyMap& map) override {
        GuideFingerWindow = map.Map(GuideFingerWindow);
        FingerTemplate = map.Map(FingerTemplate);
    }

    // At the scene object of that name; none when there is none.
    std::shared_ptr<AnimatedImage> ShowFingerTips(std::string_view target, float offsetX, float offsetY);
    // At the object's world position plus the offsets (in the object's
    // space), following it; none without an object. A world object's finger
    // on a screen overlay stands where the object shows on the screen.
    std::shared_ptr<AnimatedImage> ShowFingerTips(const std::shared_ptr<Platform::SceneObject>& obj, float offsetX,
                                                  float offsetY);
    // At a world position of the overlay's space with a uniform scale
    // (OverlayPoint moves a scene object's point there).
    std::shared_ptr<AnimatedImage> ShowFingerTips(Platform::Vector3 position, float scale);
    // A world point of `space`'s (an object of the scene) as the overlay places it.
    Platform::Vector3 OverlayPoint(const Platform::SceneObject& space, Platform::Vector3 world) const;
    // At a local position under the overlay, with the template's scale.
    std::shared_ptr<AnimatedImage> ShowFingerTipsLocal(Platform::Vector3 position);

    int32_t Count() const { return static_cast<int32_t>(_fingers.size()); }
    // Removes every finger and hides the overlay.
    void Close();
    // A finger is shown: the screen-drag views keep still while one points.
    bool IsOpen() const noexcept { return _isOpen; }
    void SetCanRayCast(bool value);

    void Start() override;

private:
    std::shared_ptr<AnimatedImage> NewFinger(Platform::SceneObject& overlay);

    bool _isOpen = false;
    std::vector<Platform::Handle<AnimatedImage>> _fingers;
};

// Loops press, drag and release from one point to another on its finger.
class TutorialDragBehaviour final : public Platform::Component {
    TESSIL_CLASS(TutorialDragBehaviour, Platform::Component)
public:
    void Show(Platform::Vector3 posFrom, Platform::Vector3 posTo, float clickDuration, float moveDuration);
    void OnDestroy() override;

private:
    void Press();
    void Drag();
    void Release();
    void FadeBack();

    Platform::Handle<AnimatedImage> _ani;
    Platform::Vector3 _posFrom, _posTo;
    float _clickDuration = 0, _moveDuration = 0;
};

// Loops a tap on each position in turn on its finger.
class TutorialMultipleClickBehaviour final : public Platform::Component {
    TESSIL_CLASS(TutorialMultipleClickBehaviour, Platform::Component)
public:
    void Show(std::vector<Platform::Vector3> positions, float clickDuration, float moveDuration);
    int32_t Index() const noexcept { return _index; }
    void OnDestroy() override;

private:
    void Tap();
    void Next();

    std::vector<Platform::Vector3> _positions;
    Platform::Handle<AnimatedImage> _ani;
    int32_t _index = 0;
    float _clickDuration = 0, _moveDuration = 0;
};

}  // namespace Varnik::Views
