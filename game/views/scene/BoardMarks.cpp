/*
 * Places, animates and removes the marks laid over the board: touch marks kept one per cell, lists
 * of skill marks, highlights and borders, and one effect slot per row. A mark goes under its
 * parent before its local position is set, because the parenting keeps the world placement.
 * Clearing touch marks, skill marks or borders first kills the tweens on their image or sprite, as
 * these may loop endlessly. Pop-in backgrounds are in no list and destroy themselves after fading.
 * ClearAll covers the four mark collections but not the row effects, which have their own
 * clearing.
 */
#include "game/views/scene/BoardMarks.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"

namespace Varnik::Views {

using Platform::Color;
using Platform::Ease;
using Platform::LoopType;
using Platform::SceneObject;
using Platform::SpriteRenderer;
using Platform::Vector3;

namespace {

constexpr Color HalfWhite(1, 1, 1, 0.5f);

// Null when there is no child named "image" or it has no sprite; callers then leave out the colour
// part.
std::shared_ptr<SpriteRenderer> ImageSprite(const SceneObject& mark) {
    auto image = mark.FindChild("image");
    return image ? image->GetComponent<SpriteRenderer>() : nullptr;
}

// A copy of `type` under `parent`, keeping its world placement, at `local`.
BoardMarks::Object Place(SceneObject& parent, const SceneObject& type, Vector3 local) {
    auto obj = parent.GetEngine().Instantiate(type, nullptr, false);
    obj->SetParent(&parent, true);
    // Must follow SetParent, which recomputes the local position to keep the world one.
    obj->SetLocalPosition(local);
    return obj;
}

// Accepts null and objects already queued for destruction, so clearing something twice does no
// harm.
void Destroy(const BoardMarks::Object& obj) {
    if (obj && !obj->IsDestroyQueued()) obj->GetEngine().Destroy(obj);
}

}  // namespace

// ---------------------------------------------------------------- touch marks

void BoardMarks::ShowTouchMark(SceneObject& board, const SceneObject& touchType, Cell cell, Vector3 local) {
    // A new cell gets an empty entry here, filled on the next line. A live mark is reused where it
    // stands: `local` counts only for a new one, and the pop-in simply starts again.
    auto& mark = _touch[cell];
    if (!mark || mark->IsDestroyQueued()) mark = Place(board, touchType, local);
    PopIn(*mark);
}

void BoardMarks::PopIn(SceneObject& mark) {
    Platform::TweenSystem& tweens = mark.GetEngine().Tweens();
    // A reused mark may still be in its endless pulse, which would pull against the new growth.
    tweens.Kill(&mark);
    auto sprite = ImageSprite(mark);
    if (sprite) {
        tweens.Kill(sprite.get());
        // The killed colour tween can stop anywhere between white and half white, so the colour is
        // reset by hand.
        sprite->SpriteColor = Color::White();
    }
    mark.SetLocalScale(Vector3::Zero());
    Platform::Handle<SceneObject> handle(mark.shared_from_this());
    // Waits 0.3 s and grows for 0.2 s, so the endless pulse between 1 and 1.5 begins 0.5 s after
    // the call. The callback locks a handle because the mark may be gone by then.
    tweens.Scale(mark, 1.0f, 0.2f)->SetDelay(0.3f).SetEase(Ease::Linear).OnComplete([handle] {
        auto m = handle.Lock();
        if (!m) return;
        Platform::TweenSystem& t = m->GetEngine().Tweens();
        t.Scale(*m, 1.5f, 0.4f)->SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
        if (auto s = ImageSprite(*m))
            Platform::WidgetTweens::ColorTo(t, *s, HalfWhite, 0.4f)->SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
    });
}

// Runs through delay, growth, hold and fade, then destroys the object. With a delay of 0 and a
// hold of 0.8, the fade begins 0.8 s after the growth ends. During the fade the object also
// shrinks to scale 0.5.
void BoardMarks::PopInBackground(SceneObject& background, float delay, float hold) {
    Platform::TweenSystem& tweens = background.GetEngine().Tweens();
    // Read before the scale is set to zero, or the growth would have zero as its target.
    const Vector3 scale = background.LocalScale();
    background.SetLocalScale(Vector3::Zero());
    Platform::Handle<SceneObject> handle(background.shared_from_this());
    tweens.Scale(background, scale, GrowDuration)->SetEase(Ease::OutBack).SetDelay(delay).OnComplete([handle, hold] {
        auto obj = handle.Lock();
        if (!obj) return;
        Platform::TweenSystem& t = obj->GetEngine().Tweens();
        auto done = [handle] {
            if (auto o = handle.Lock()) {
                // Detached first, so the board no longer has it as a child even while its
                // destruction is pending.
                o->SetParent(nullptr, true);
                o->GetEngine().Destroy(o);
            }
        };
        // The fade's end triggers the destruction. Without a sprite there is nothing to fade, so a
        // timer of the same total length, hold plus fade, does it instead.
        if (auto sprite = obj->GetComponent<SpriteRenderer>())
            Platform::WidgetTweens::FadeTo(t, *sprite, 0.0f, FadeDuration)
                ->SetEase(Ease::Linear)
                .SetDelay(hold)
                .OnComplete(done);
        else
            obj->GetEngine().DelayedCall(hold + FadeDuration, done, Platform::TimeKind::Scaled,
                                         Platform::Handle<Platform::EngineObject>(obj));
        t.Scale(*obj, 0.5f, FadeDuration)->SetEase(Ease::Linear).SetDelay(hold);
    });
}

// Removes the marks of all cells not listed; an empty list removes every mark. Kept marks go on
// pulsing without a restart.
void BoardMarks::KeepTouchMarks(const std::vector<Cell>& keep) {
    for (auto it = _touch.begin(); it != _touch.end();) {
        if (std::find(keep.begin(), keep.end(), it->first) != keep.end()) {
            ++it;
            continue;
        }
        KillImageAndDestroy(it->second);
        // Erasing invalidates the iterator, so the walk goes on from the one erase returns. The
        // mark is destroyed beforehand, while the entry still holds it.
        it = _touch.erase(it);
    }
}

void BoardMarks::ClearTouchMarks() {
    for (auto& [cell, mark] : _touch) KillImageAndDestroy(mark);
    _touch.clear();
}

// ---------------------------------------------------------------- skill marks

void BoardMarks::AddSkillMark(SceneObject& board, Object mark, Vector3 local) {
    // Null is ignored, so the list holds only real marks. Unlike the other marks, this one is
    // created by the caller and handed over.
    if (!mark) return;
    mark->SetParent(&board, true);
    mark->SetLocalPosition(local);
    Pulse(*mark);
    _skill.push_back(std::move(mark));
}

// Animates the "image" child and not the mark itself, which is where KillImageAndDestroy looks for
// the tweens. An image at scale (2, 2, 1) swings to (3, 3, 1) and back, 0.4 s each way.
void BoardMarks::Pulse(SceneObject& mark) {
    auto image = mark.FindChild("image");
    if (!image) return;
    Platform::TweenSystem& tweens = mark.GetEngine().Tweens();
    const Vector3 s = image->LocalScale();
    tweens.Scale(*image, Vector3(1.5f * s.x, 1.5f * s.y, s.z), 0.4f)->SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
    if (auto sprite = image->GetComponent<SpriteRenderer>())
        Platform::WidgetTweens::ColorTo(tweens, *sprite, HalfWhite, 0.4f)
            ->SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
}

void BoardMarks::ClearSkillMarks() {
    for (const auto& mark : _skill) KillImageAndDestroy(mark);
    _skill.clear();
}

// ---------------------------------------------------------------- highlights and borders

void BoardMarks::AddHighlight(SceneObject& board, const SceneObject& highlightType, Vector3 local) {
    // Nothing checks for duplicates: adding the same place twice lays two highlights on it, and
    // both go with ClearHighlights.
    _highlights.push_back(Place(board, highlightType, local));
}

void BoardMarks::ClearHighlights() {
    for (const auto& h : _highlights) Destroy(h);
    _highlights.clear();
}

// Degrees about the z axis for an image that needs no turn for up; any direction not named here
// also stays at 0.
float BoardMarks::BorderTurn(Game::DirectionType direction) noexcept {
    switch (direction) {
        case Game::DirectionType::Dir_Down: return 180.0f;
        case Game::DirectionType::Dir_Left: return 90.0f;
        case Game::DirectionType::Dir_Right: return -90.0f;
        default: return 0.0f;
    }
}

bool BoardMarks::AddBorder(SceneObject& space, const SceneObject& borderType, Vector3 local,
                           Game::DirectionType direction) {
    auto border = space.GetEngine().Instantiate(borderType, nullptr, false);
    auto image = border->FindChild("image");
    // A border without an image cannot show its direction, so the copy is destroyed and false
    // returned before it enters the list.
    if (!image) {
        KillFirstSpriteAndDestroy(border);
        return false;
    }
    border->SetParent(&space, true);
    _borders.push_back(border);
    border->SetLocalPosition(local);
    // Only the image is turned; the border object keeps its own rotation.
    image->SetLocalEulerAngles(Vector3(0, 0, BorderTurn(direction)));
    return true;
}

void BoardMarks::ClearBorders() {
    for (const auto& b : _borders) KillFirstSpriteAndDestroy(b);
    _borders.clear();
}

// Starts or stops flashing for a whole list. The old tween is killed and the colour reset in both
// cases, so switching on twice does not stack tweens and switching off leaves the sprite fully
// visible.
void BoardMarks::SetFlashing(const std::vector<Object>& list, bool flashing) {
    for (const auto& obj : list) {
        if (!obj) continue;
        auto sprite = obj->GetComponentInChildren<SpriteRenderer>(true);
        if (!sprite) continue;
        Platform::TweenSystem& tweens = obj->GetEngine().Tweens();
        tweens.Kill(sprite.get());
        sprite->SpriteColor = Color::White();
        if (flashing)
            Platform::WidgetTweens::FadeTo(tweens, *sprite, 0.3f, 0.4f)->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    }
}

// ---------------------------------------------------------------- rows

void BoardMarks::SetRowEffect(int32_t row, Object effect) {
    if (row < 0 || row >= RowCount) {
        // The caller has handed the effect over, so one for a row outside the range is destroyed
        // instead of being left in the scene.
        Destroy(effect);
        return;
    }
    auto& slot = _rows[static_cast<size_t>(row)];
    // The old effect goes before the new one takes its slot; a null effect just empties the row.
    Destroy(slot);
    slot = std::move(effect);
}

void BoardMarks::ClearRowEffects() {
    for (auto& slot : _rows) {
        Destroy(slot);
        slot.reset();
    }
}

const BoardMarks::Object& BoardMarks::RowEffect(int32_t row) const {
    // A static empty object lets a reference be returned for rows outside the range. A valid row
    // may also give null, so callers test the result either way.
    static const Object none;
    if (row < 0 || row >= RowCount) return none;
    return _rows[static_cast<size_t>(row)];
}

// ---------------------------------------------------------------- all

void BoardMarks::ClearAll() {
    ClearTouchMarks();
    ClearSkillMarks();
    ClearHighlights();
    ClearBorders();
}

// Counts the same four collections that ClearAll empties, so it is 0 right after that call even if
// row effects are still there.
int32_t BoardMarks::Count() const {
    return static_cast<int32_t>(_touch.size() + _skill.size() + _highlights.size() + _borders.size());
}

// Pulse leaves one tween on the image's scale and another on its sprite's colour, so both targets
// are killed before the mark goes.
void BoardMarks::KillImageAndDestroy(const Object& mark) {
    if (!mark) return;
    if (auto image = mark->FindChild("image")) {
        Platform::TweenSystem& tweens = mark->GetEngine().Tweens();
        tweens.Kill(image.get());
        if (auto sprite = image->GetComponent<SpriteRenderer>()) tweens.Kill(sprite.get());
    }
    Destroy(mark);
}

void BoardMarks::KillFirstSpriteAndDestroy(const Object& mark) {
    if (!mark) return;
    // Finds the sprite with the same lookup as SetFlashing, so it reaches the tween started there.
    // Change the two together.
    if (auto sprite = mark->GetComponentInChildren<SpriteRenderer>(true)) mark->GetEngine().Tweens().Kill(sprite.get());
    Destroy(mark);
}

}  // namespace Varnik::Views
