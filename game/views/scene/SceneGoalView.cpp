/*
 * Shows the level goal on the scene's bar by turning the rules' calls into texts, sprites and
 * tweens. Each call that changes the bar is recorded first and then runs Ready, which once
 * remembers the rest place and scales that later effects start from and return to. Scene parts are
 * held weakly, so a call whose part is gone is still recorded but draws nothing. Slot numbers pass
 * a range check before they index a counter or an icon. Collected pieces fly on updaters added to
 * their own objects, towards a goal the caller passes in.
 */
#include "game/views/scene/SceneGoalView.h"

#include <string>

#include "config/InfoManagers.h"
#include "config/PieceInfo.h"
#include "game/views/FxUpdates.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneSprites.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Tweens.h"

namespace Varnik::Views {

using Easing = Platform::Ease;
using Platform::SceneObject;
using V3 = Platform::Vector3;

namespace {

V3 Times(V3 a, V3 b) noexcept { return V3(a.x * b.x, a.y * b.y, a.z * b.z); }

// An expired part is skipped, so callers need not check whether the scene still has it.
void Show(const std::weak_ptr<SceneObject>& obj, bool visible) {
    if (auto o = obj.lock()) o->SetActive(visible);
}

// Swells `obj` to `peak` and back, each way in `half` seconds.
void Swell(SceneObject& obj, V3 rest, V3 peak, float half) {
    // Killing the running tween and resetting to rest first lets swells overlap: a second one
    // starting halfway through the first would otherwise begin from a half-grown scale.
    Platform::TweenSystem& tweens = obj.GetEngine().Tweens();
    tweens.Kill(&obj);
    obj.SetLocalScale(rest);
    auto sequence = tweens.NewSequence();
    sequence->Append(tweens.Scale(obj, peak, half)->SetEase(Easing::Linear).shared_from_this());
    sequence->Append(tweens.Scale(obj, rest, half)->SetEase(Easing::Linear).shared_from_this());
}

}  // namespace

// The lookup's resource key wins over the piece key; an unknown piece, or one with an empty
// resource key, falls back to the piece key itself. A null or empty key gives an empty sprite key.
std::string SceneGoalView::IconSpriteKey(const Tessil::String& pieceKey) {
    if (pieceKey.IsNullOrEmpty()) return {};
    auto info = Infos::PieceInfoManager::Global().GetInfo(pieceKey, false);
    // A key without a piece type shows the piece sprite of that name.
    const Tessil::String key = info && !info->ResourceKey.IsNullOrEmpty() ? info->ResourceKey : pieceKey;
    return GameSceneBuilder::PieceSpriteKey(key.str());
}

void SceneGoalView::Start() {
    Component::Start();
    Ready();
}

// The bar may be hidden before it starts: it readies itself at its first use.
void SceneGoalView::Ready() {
    // Without an owner the flag stays unset, so a later call tries again. Once set, it keeps a
    // late Start from hiding a tick that ShowCounterRest has already shown.
    if (_ready || !Owner()) return;
    _ready = true;
    // Must come before anything moves or scales the bar, because PlayPreview ends at these values
    // and CounterIconPosition computes from them.
    MarkRestPlace();
    for (int32_t i = 0; i < CounterCount; ++i) {
        const GoalCounterParts& parts = Counters[static_cast<std::size_t>(i)];
        // Only x is kept, since CounterTextScaleEffect swells the text evenly in x and y. A
        // counter without a text keeps the default of 1.
        if (auto text = parts.TextCount.lock(); text && text->Owner())
            _initTextScale[static_cast<std::size_t>(i)] = text->Owner()->LocalScale().x;
        Show(parts.ImageFinish, false);
    }
    if (auto tower = Tower.lock()) _towerScale = tower->LocalScale();
}

void SceneGoalView::OnDestroy() {
    // An icon that went with its counter has expired here and is skipped.
    for (auto& icon : _icons)
        if (auto obj = icon.lock()) obj->GetEngine().Destroy(obj);
    Component::OnDestroy();
}

void SceneGoalView::MarkRestPlace() {
    SceneObject* self = Owner();
    if (_restMarked || !self) return;
    _restMarked = true;
    _restPosition = self->LocalPosition();
    _restScale = self->LocalScale();
}

// ---------------------------------------------------------------- the battle goal

void SceneGoalView::SetGoalVisible(bool visible) {
    _record("SetGoalVisible", std::forward_as_tuple(visible));
    Ready();
    if (SceneObject* self = Owner()) self->SetActive(visible);
}

void SceneGoalView::ShowTowerRest(int32_t rest) {
    _record("ShowTowerRest", std::forward_as_tuple(rest));
    Ready();
    Show(Tower, true);
    if (auto text = GoalText.lock()) text->Content = std::to_string(rest);
}

void SceneGoalView::PulseTower() {
    _record("PulseTower", std::tuple<>());
    Ready();
    auto tower = Tower.lock();
    if (!tower) return;
    Platform::TweenSystem& tweens = tower->GetEngine().Tweens();
    // A pulse that interrupts another starts again from the remembered scale, so repeated hits do
    // not add up. The two yoyo loops go up for 0.2 s and back for 0.2 s.
    tweens.Kill(tower.get());
    tower->SetLocalScale(_towerScale);
    tweens.Scale(*tower, 1.4f, 0.2f)->SetEase(Easing::OutQuad).SetLoops(2, Platform::LoopType::Yoyo);
}

// ---------------------------------------------------------------- the pop-piece goal

void SceneGoalView::PlayPreview() {
    _record("PlayPreview", std::tuple<>());
    Ready();
    SceneObject* self = Owner();
    if (!self) return;
    Platform::TweenSystem& tweens = self->GetEngine().Tweens();
    // Both the bar's own tweens and an earlier preview sequence are stopped, so that two previews
    // never pull the bar in different directions.
    tweens.Kill(self);
    if (_preview) _preview->Kill();
    self->SetActive(true);
    self->SetLocalPosition(PreviewPosition);
    self->SetLocalScale(V3(0, 0, 0));
    Show(LevelGoalText, true);
    // The timeline is 1.0 s of growing, 0.8 s of standing and 0.7 s of moving home, 2.5 s in all.
    // Join runs the shrinking beside the move, so place and scale reach rest together.
    auto sequence = _preview = tweens.NewSequence();
    sequence->Append(tweens.Scale(*self, PreviewScale, 1.0f)->SetEase(Easing::OutBack).shared_from_this());
    sequence->AppendInterval(0.8f);
    sequence->Append(tweens.LocalMove(*self, _restPosition, 0.7f)->SetEase(Easing::InOutCubic).shared_from_this());
    sequence->Join(tweens.Scale(*self, _restScale, 0.7f)->SetEase(Easing::InOutCubic).shared_from_this());
    // The callback captures the weak pointer by value rather than this view, so it may run after
    // the caption or the view is gone.
    sequence->AppendCallback([caption = LevelGoalText] { Show(caption, false); });
}

void SceneGoalView::SetCounterVisible(int32_t slot, bool visible) {
    _record("SetCounterVisible", std::forward_as_tuple(slot, visible));
    Ready();
    if (const GoalCounterParts* parts = Parts(slot)) Show(parts->Counter, visible);
}

void SceneGoalView::SetCounterIcon(int32_t slot, const Tessil::String& pieceKey, float iconScale) {
    _record("SetCounterIcon", std::forward_as_tuple(slot, pieceKey, iconScale));
    Ready();
    const GoalCounterParts* parts = Parts(slot);
    auto counter = parts ? parts->Counter.lock() : nullptr;
    if (!counter) return;
    Platform::Engine& engine = counter->GetEngine();
    // The index is in range here, because Parts gives null for any other slot and the method has
    // then returned.
    auto& icon = _icons[static_cast<std::size_t>(slot)];
    // Setting an icon again replaces the old one, so a counter never shows two.
    if (auto old = icon.lock()) engine.Destroy(old);
    auto made = engine.CreateObject("Icon");
    made->SetParent(counter.get(), false);
    // First among the siblings, the icon leaves the counter's other children after it in the
    // order.
    made->SetAsFirstSibling();
    made->SetLocalPosition(V3(IconOffsetX, IconOffsetY, 0));
    made->SetLocalScale(V3(iconScale, iconScale, 1));
    auto renderer = made->AddComponent<Platform::SpriteRenderer>();
    renderer->SpriteAsset = SceneSprite(IconSpriteKey(pieceKey));
    renderer->SortingOrder = IconSortingOrder;
    icon = made;
}

void SceneGoalView::ShowCounterRest(int32_t slot, int32_t rest) {
    _record("ShowCounterRest", std::forward_as_tuple(slot, rest));
    Ready();
    const GoalCounterParts* parts = Parts(slot);
    if (!parts) return;
    auto text = parts->TextCount.lock();
    if (!text) return;
    text->Content = std::to_string(rest);
    // Zero and negative counts both mean done: a rest of 1 still shows the number, while 0 or -1
    // hides it and shows the tick.
    const bool done = rest < 1;
    if (text->Owner()) text->Owner()->SetActive(!done);
    Show(parts->ImageFinish, done);
}

void SceneGoalView::CounterIconScaleEffect(int32_t slot, float iconScale) {
    _record("CounterIconScaleEffect", std::forward_as_tuple(slot, iconScale));
    Ready();
    // With an icon scale of 0.8 the swell peaks at 1.2 and is back after 0.2 s.
    if (auto icon = Icon(slot))
        Swell(*icon, V3(iconScale, iconScale, 1), V3(1.5f * iconScale, 1.5f * iconScale, 1), 0.1f);
}

void SceneGoalView::CounterTextScaleEffect(int32_t slot) {
    _record("CounterTextScaleEffect", std::forward_as_tuple(slot));
    Ready();
    const GoalCounterParts* parts = Parts(slot);
    auto text = parts ? parts->TextCount.lock() : nullptr;
    if (!text || !text->Owner()) return;
    const float s = _initTextScale[static_cast<std::size_t>(slot)];
    Swell(*text->Owner(), V3(s, s, 1), V3(1.5f * s, 1.5f * s, 1), 0.1f);
}

void SceneGoalView::CounterPreviewScaleUp(int32_t slot, float iconScale, float delay) {
    _record("CounterPreviewScaleUp", std::forward_as_tuple(slot, iconScale, delay));
    Ready();
    auto icon = Icon(slot);
    if (!icon) return;
    Platform::TweenSystem& tweens = icon->GetEngine().Tweens();
    tweens.Kill(icon.get());
    // The icon is set to zero at once, not when the tween starts, so it stays unseen during the
    // delay. Different delays per slot make the icons appear one after another.
    icon->SetLocalScale(V3(0, 0, 0));
    tweens.Scale(*icon, V3(iconScale, iconScale, 1), 0.5f)->SetDelay(delay).SetEase(Easing::OutBack);
}

std::shared_ptr<SceneObject> SceneGoalView::Icon(int32_t slot) const {
    return InSlots(slot) ? _icons[static_cast<std::size_t>(slot)].lock() : nullptr;
}

std::optional<Game::Vector3> SceneGoalView::CounterIconPosition(int32_t slot) const {
    auto icon = Icon(slot);
    if (!icon) return std::nullopt;
    SceneObject* self = Owner();
    SceneObject* counter = icon->Parent();
    // The rest computation needs the exact chain bar, counter, icon and a marked rest place;
    // otherwise the icon's present position is given.
    if (!self || !counter || counter->Parent() != self || !_restMarked) return FromEngine(icon->Position());
    // The bar at its rest place, whatever the preview does to it now.
    const V3 inBar = counter->LocalPosition() + Times(counter->LocalScale(), icon->LocalPosition());
    // With the bar resting at (2, 5) at scale 1, a counter at (1.5, 0) of scale 1 and an icon at
    // (0.5, 0), inBar is (2, 0) and the result (4, 5) in the parent's space. Rotations of bar and
    // counter are not taken into account.
    const V3 local = _restPosition + Times(_restScale, inBar);
    return FromEngine(self->Parent() ? self->Parent()->TransformPoint(local) : local);
}

void SceneGoalView::FlyToGoal(Game::IPieceView& piece, Game::Vector3 goal, float depth, float goalScale,
                              float duration) {
    _record("FlyToGoal", std::forward_as_tuple(goal, depth, goalScale, duration));
    Ready();
    // Only views that are PieceComponents standing on an object can fly; for others the call is
    // just recorded.
    auto* view = dynamic_cast<PieceComponent*>(&piece);
    SceneObject* obj = view ? view->Owner() : nullptr;
    if (!obj) return;
    // The goal's own z is replaced by depth, so the caller chooses the layer of the flight. No
    // callback is passed: the landing is not reported from here.
    auto flight = std::make_shared<FxUpdates::GlobalCurvedGoalUpdater>(
        V3(goal.x, goal.y, depth), V3(goalScale, goalScale, goalScale), duration, nullptr);
    obj->GetOrAddComponent<FxUpdates::FxUpdateComponent>()->AddUpdater(flight);
    // The updater runs from the next frame: a first step inside this frame
    // lands the view on the frame the goal counts it.
    if (obj->GetEngine().InFrame()) flight->Update(*obj);
}

}  // namespace Varnik::Views
