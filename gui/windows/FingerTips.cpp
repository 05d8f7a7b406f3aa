/*
 * Places tutorial fingers on a guide overlay and drives the two looping gestures a finger can
 * make. A record set in the global tree leads to ShowFingerTips, which copies the template through
 * NewFinger and has the copy follow its target; an empty record leads to Close, which destroys the
 * fingers. Each gesture is a chain of tweens in which the end of one step starts the next. Show
 * therefore first kills the tweens on the finger object, or two chains would move it at once.
 */
#include "gui/windows/FingerTips.h"

#include "gui/viewmodels/TutorialVos.h"
#include "gui/windows/PositionConstrainBehaviour.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "registry/Rexes.h"

namespace Varnik::Views {

using Client::Rexes;
using FingerRecord = std::shared_ptr<ClientModel::FingerTipsVo>;

// ---------------------------------------------------------------- finger tips

void FingerTipsComponent::Start() {
    DezBehaviour::Start();
    auto& tips = Rexes::FingerTips();
    // Without a tree no record is listened for, but the Show methods still work when called
    // directly.
    if (!tips.Tree()) return;
    // The listener keeps a handle, not the component itself, so a record that arrives after the
    // component is gone is ignored.
    Platform::Handle<FingerTipsComponent> self(Self<FingerTipsComponent>());
    Listeners += tips.Tree()->AddDataListener<FingerRecord>(
        tips.Path(), Tessil::Delegate<void(FingerRecord)>([self](FingerRecord vo) {
            auto me = self.Lock();
            if (!me) return;
            if (!vo) {
                me->Close();
                return;
            }
            me->ShowFingerTips(vo->Obj.Lock(), vo->OffsetX, vo->OffsetY);
            // The new finger's index; the last older one's (or -1) when nothing was shown.
            vo->ReturnIndex = me->Count() - 1;
        }));
}

std::shared_ptr<AnimatedImage> FingerTipsComponent::ShowFingerTips(std::string_view target, float offsetX,
                                                                   float offsetY) {
    return ShowFingerTips(GetEngine().Find(target), offsetX, offsetY);
}

std::shared_ptr<AnimatedImage> FingerTipsComponent::ShowFingerTips(const std::shared_ptr<Platform::SceneObject>& obj,
                                                                   float offsetX, float offsetY) {
    // An object queued for destruction can still be alive, so both checks are needed to avoid
    // pointing at something about to vanish.
    if (!obj || !obj->IsAlive() || obj->IsDestroyQueued()) return nullptr;
    const Platform::Vector3 offset(offsetX, offsetY, 0);
    // The offset is added in the target's space before the point is carried over to the overlay.
    // The follower gets the same offset below, so it can keep the distance as the target moves.
    auto finger = ShowFingerTips(OverlayPoint(*obj, obj->Position() + offset), 1.0f);
    if (!finger || !finger->Owner()) return finger;
    auto follow = finger->Owner()->GetOrAddComponent<PositionConstrainBehaviour>();
    follow->Target = obj;
    follow->Offset = offset;
    return finger;
}

// The shared step of the Show methods. It switches the overlay on again after a Close and records
// the finger, so that Close can find it. Count is the length of this list, so a finger destroyed
// elsewhere is still counted until Close.
std::shared_ptr<AnimatedImage> FingerTipsComponent::NewFinger(Platform::SceneObject& overlay) {
    if (!FingerTemplate) return nullptr;
    overlay.SetActive(true);
    auto obj = GetEngine().Instantiate(*FingerTemplate, &overlay, false);
    auto finger = obj->GetOrAddComponent<AnimatedImage>();
    _fingers.push_back(finger);
    _isOpen = true;
    return finger;
}

std::shared_ptr<AnimatedImage> FingerTipsComponent::ShowFingerTips(Platform::Vector3 position, float scale) {
    auto overlay = GuideFingerWindow.Lock();
    if (!overlay) return nullptr;
    auto finger = NewFinger(*overlay);
    if (!finger) return nullptr;
    finger->Owner()->SetPosition(position);
    finger->Owner()->SetLocalScale(Platform::Vector3(scale, scale, scale));
    return finger;
}

Platform::Vector3 FingerTipsComponent::OverlayPoint(const Platform::SceneObject& space, Platform::Vector3 world) const {
    auto overlay = GuideFingerWindow.Lock();
    return overlay ? Platform::Canvas::TransferPoint(space, world, *overlay) : world;
}

std::shared_ptr<AnimatedImage> FingerTipsComponent::ShowFingerTipsLocal(Platform::Vector3 position) {
    auto overlay = GuideFingerWindow.Lock();
    if (!overlay) return nullptr;
    auto finger = NewFinger(*overlay);
    if (finger) finger->Owner()->SetLocalPosition(position);
    return finger;
}

void FingerTipsComponent::Close() {
    // The list is emptied before anything is destroyed, so code that reaches this component during
    // the loop cannot disturb it. The clear is needed because a moved-from vector has no
    // guaranteed content.
    auto fingers = std::move(_fingers);
    _fingers.clear();
    for (const auto& handle : fingers)
        if (auto finger = handle.Lock(); finger && finger->Owner()) GetEngine().Destroy(finger->Owner());
    if (auto overlay = GuideFingerWindow.Lock()) overlay->SetActive(false);
    _isOpen = false;
}

void FingerTipsComponent::SetCanRayCast(bool value) {
    auto overlay = GuideFingerWindow.Lock();
    if (!overlay) return;
    if (auto image = overlay->GetComponent<Platform::Image>()) image->RaycastTarget = value;
}

// ---------------------------------------------------------------- drag gesture

namespace {
// Runs `step` on the behaviour when the tween ends, while it is still there.
template <class B>
void Then(Platform::Tween& tween, const B& behaviour, void (B::*step)()) {
    Platform::Handle<B> self(behaviour.template Self<B>());
    tween.OnComplete([self, step] {
        if (auto b = self.Lock()) ((*b).*step)();
    });
}

// Loop must be set anew each time, since a finished run leaves it at 0, which holds the animation.
// Without an animated image the gesture still moves the finger.
void Restart(AnimatedImage* ani, AnimatedImage::PlayModes mode, int32_t loops, bool revert) {
    if (!ani) return;
    ani->SetFrame(0);
    ani->PlayMode = mode;
    ani->Loop = loops;
    ani->Revert = revert;
}
}  // namespace

void TutorialDragBehaviour::Show(Platform::Vector3 posFrom, Platform::Vector3 posTo, float clickDuration,
                                 float moveDuration) {
    _posFrom = posFrom;
    _posTo = posTo;
    _clickDuration = clickDuration;
    _moveDuration = moveDuration;
    if (!_ani.IsAlive() && Owner()) _ani = Owner()->GetComponent<AnimatedImage>();
    if (Owner()) GetEngine().Tweens().Kill(Owner());
    Press();
}

void TutorialDragBehaviour::Press() {
    Platform::SceneObject* finger = Owner();
    if (!finger) return;
    finger->SetPosition(_posFrom);
    Restart(_ani.Lock().get(), AnimatedImage::PlayModes::Repeat, 1, false);
    // A move to the place where the finger already stands serves as a timer for the press. Being a
    // tween on the finger, it is also stopped by the Kill in Show and OnDestroy.
    auto hold = GetEngine().Tweens().Move(*finger, _posFrom, _clickDuration);
    hold->SetEase(Platform::Ease::Linear);
    Then(*hold, *this, &TutorialDragBehaviour::Drag);
}

void TutorialDragBehaviour::Drag() {
    auto move = GetEngine().Tweens().Move(*Owner(), _posTo, _moveDuration);
    move->SetEase(Platform::Ease::InOutQuad);
    Then(*move, *this, &TutorialDragBehaviour::Release);
}

void TutorialDragBehaviour::Release() {
    if (auto ani = _ani.Lock()) {
        // The frame is not reset, so the release plays backwards from wherever the press animation
        // stopped, for one pass.
        ani->Revert = true;
        ani->Loop = 1;
    }
    auto hold = GetEngine().Tweens().Move(*Owner(), _posTo, _clickDuration);
    hold->SetEase(Platform::Ease::Linear);
    Then(*hold, *this, &TutorialDragBehaviour::FadeBack);
}

// Closes the loop by fading out, jumping back and fading in. With a click of 0.5 s and a move of 1
// s, a whole round takes 0.5 + 1 + 0.5 + 1 + 1 = 4 s.
void TutorialDragBehaviour::FadeBack() {
    // Without a UI image the gesture plays once and rests at its end.
    auto image = Owner()->GetComponent<Platform::Image>();
    if (!image) return;
    auto& tweens = GetEngine().Tweens();
    Platform::Handle<TutorialDragBehaviour> self(Self<TutorialDragBehaviour>());
    Platform::Handle<Platform::Image> img(image);
    auto fadeOut = Platform::WidgetTweens::ColorTo(tweens, *image, Platform::Color{1, 1, 1, 0}, _moveDuration);
    fadeOut->SetEase(Platform::Ease::Linear);
    fadeOut->OnComplete([self, img] {
        auto b = self.Lock();
        auto i = img.Lock();
        if (!b || !i || !b->Owner()) return;
        // Moved while fully transparent, so the jump back to the start is not seen.
        b->Owner()->SetPosition(b->_posFrom);
        auto fadeIn =
            Platform::WidgetTweens::ColorTo(b->GetEngine().Tweens(), *i, Platform::Color{1, 1, 1, 1}, b->_moveDuration);
        fadeIn->SetEase(Platform::Ease::Linear);
        Then(*fadeIn, *b, &TutorialDragBehaviour::Press);
    });
}

void TutorialDragBehaviour::OnDestroy() {
    if (!Owner()) return;
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(Owner());
    // The fades are tweens on the image, not on the object, so they need a Kill of their own.
    if (auto image = Owner()->GetComponent<Platform::Image>()) tweens.Kill(image.get());
}

// ---------------------------------------------------------------- tap sequence

void TutorialMultipleClickBehaviour::Show(std::vector<Platform::Vector3> positions, float clickDuration,
                                          float moveDuration) {
    _positions = std::move(positions);
    _clickDuration = clickDuration;
    _moveDuration = moveDuration;
    // An empty list is stored but leaves a running tween alone. When that tween ends, Tap or Next
    // finds no positions and the chain stops.
    if (_positions.empty() || !Owner()) return;
    // A later call keeps the index, within the new positions.
    if (_index < 0 || _index >= static_cast<int32_t>(_positions.size())) _index = 0;
    if (!_ani.IsAlive()) _ani = Owner()->GetComponent<AnimatedImage>();
    GetEngine().Tweens().Kill(Owner());
    Tap();
}

void TutorialMultipleClickBehaviour::Tap() {
    Platform::SceneObject* finger = Owner();
    if (!finger || _positions.empty()) return;
    const Platform::Vector3 at = _positions[static_cast<size_t>(_index)];
    finger->SetPosition(at);
    // Two yoyo passes make one tap: forwards to the last frame, then back to frame 0, where the
    // animation holds.
    Restart(_ani.Lock().get(), AnimatedImage::PlayModes::Yoyo, 2, false);
    auto hold = GetEngine().Tweens().Move(*finger, at, _clickDuration);
    hold->SetEase(Platform::Ease::Linear);
    Then(*hold, *this, &TutorialMultipleClickBehaviour::Next);
}

void TutorialMultipleClickBehaviour::Next() {
    if (!Owner() || _positions.empty()) return;
    // The index moves on before the finger does, so Index already names the target during the
    // move. Three positions run 0, 1, 2, 0; with a single one the finger keeps tapping in place.
    _index = (_index + 1) % static_cast<int32_t>(_positions.size());
    auto move = GetEngine().Tweens().Move(*Owner(), _positions[static_cast<size_t>(_index)], _moveDuration);
    move->SetEase(Platform::Ease::InOutQuad);
    Then(*move, *this, &TutorialMultipleClickBehaviour::Tap);
}

void TutorialMultipleClickBehaviour::OnDestroy() {
    if (Owner()) GetEngine().Tweens().Kill(Owner());
}

}  // namespace Varnik::Views
