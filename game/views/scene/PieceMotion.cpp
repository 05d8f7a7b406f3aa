// The piece view's motions: pulses and squeezes, fake moves and pushes,
// refusal waves, shakes and hits, floating, move hints, focus marks, match and
// blocking notices, the direction slide, the random fan and the boss skill.
// None of them changes the game; most begin by resetting the shape, so the
// last call on a shape wins.
#include <string>

#include "game/board/BoardLayer.h"
#include "game/board/Geometry.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/MotionComponents.h"
#include "game/views/RandomSprite.h"
#include "game/views/ShakeEffects.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/PieceTweens.h"
#include "game/views/scene/SceneSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "registry/Rexes.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Views {

using PEase = Platform::Ease;
using Platform::LoopType;
using Platform::Quaternion;
using V3 = Platform::Vector3;
using PieceTweens::Kill;
using PieceTweens::Leg;

namespace {

// The offset is relative to the shape's place, with y pointing up, so Dir_Down gives (0, -0.2, 0).
// A direction outside the four gives zero, which HintEffectLook takes as a reason to show no
// nudge.
V3 HintNudge(DirectionType dir) noexcept {
    switch (dir) {
        case DirectionType::Dir_Up: return {0, 0.2f, 0};
        case DirectionType::Dir_Down: return {0, -0.2f, 0};
        case DirectionType::Dir_Left: return {-0.2f, 0, 0};
        case DirectionType::Dir_Right: return {0.2f, 0, 0};
        default: return {0, 0, 0};
    }
}

// 3 matched pieces show sprite 0, ..., 7 or more sprite 4; fewer change nothing.
int32_t MatchNoticeSprite(int32_t matchCount) noexcept {
    // -1 is no sprite index: ShowMatchNoticeLook skips its update on it, so a notice already shown
    // keeps the sprite it had.
    if (matchCount < 3) return -1;
    // 5 matched pieces give sprite 2, 6 give 3, and both 7 and 12 give 4; the cap keeps the index
    // within 0 to 4.
    return matchCount >= 7 ? 4 : matchCount - 3;
}

// The tint ShowMoveFocus swings the image towards; HideFocusLook puts white back.
constexpr Platform::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
// Seconds for each of the fan's three legs in DoRandomFan: up, wait and down take 1.2 s together.
constexpr float FanStand = 0.4f;

}  // namespace

// ---------------------------------------------------------------- scale

void PieceComponent::ScaleUpDownEffectLook(float scale, float duration, int32_t times, float delay) {
    StopShapeEffectLook(true);
    auto shape = _shape.lock();
    if (!shape) return;
    // The pulse must start from the resting size, or a scale left by an interrupted tween would
    // become its lower end. With a resting size of 0.89 and scale 1.2 it peaks at 1.068. Each yoyo
    // loop is one way, so an even `times` ends at rest and an odd one ends scaled.
    shape->SetLocalScale(ShapeSizeScale());
    GetEngine().Tweens().Scale(*shape, ShapeSizeScale() * scale, duration)->SetDelay(delay).SetLoops(times, LoopType::Yoyo);
}

void PieceComponent::ScaleUpDownRepeatedlyLook(float scale, float duration, float delay) {
    // A loop count of -1 has no end of its own: the pulse runs until something kills the shape's
    // tweens.
    ScaleUpDownEffectLook(scale, duration, -1, delay);
}

void PieceComponent::ScaleToOriginLook(float duration) {
    StopShapeEffectLook(false);
    auto shape = _shape.lock();
    if (!shape) return;
    // A duration of zero or less takes the other branch and sets the size at once. Otherwise the
    // shape travels evenly from whatever scale it has now, so no start scale is set here.
    if (duration > 0) GetEngine().Tweens().Scale(*shape, ShapeSizeScale(), duration)->SetEase(PEase::Linear);
    else shape->SetLocalScale(ShapeSizeScale());
}

void PieceComponent::ScaleToZeroLook(float duration) {
    StopShapeEffectLook(true);
    auto shape = _shape.lock();
    if (!shape) return;
    // The factor 0 shrinks all axes evenly; a duration of zero or less makes the shape vanish in
    // this very call.
    if (duration > 0) GetEngine().Tweens().Scale(*shape, 0.0f, duration)->SetEase(PEase::Linear);
    else shape->SetLocalScale(V3(0, 0, 0));
}

void PieceComponent::ScaleToLook(float scale) {
    StopShapeEffectLook(false);
    // The factor applies to the resting size, not to the current scale, so repeated calls do not
    // add up: 1.5 twice is still 1.5 times rest.
    if (auto shape = _shape.lock()) shape->SetLocalScale(ShapeSizeScale() * scale);
}

void PieceComponent::ScaleSqueezeLook() {
    Platform::SceneObject* self = Owner();
    if (!self) return;
    // The rules' landing can come a frame before the fall's last step: the
    // fall is finished at once, so that the squeeze ends in the piece's
    // place rather than where the fall was cut.
    Kill(self, true);
    // The squeeze runs on the piece's own object, so the children are squeezed with it. Its legs
    // are written as absolute scales around 1, which is why the object has to begin there.
    self->SetLocalScale(V3(1, 1, 1));
    // The position is read only after the fall has been finished above; both squeezes return to
    // this p, so reading it earlier would leave the piece hanging short of its cell.
    const V3 one(1, 1, 1), p = self->LocalPosition();
    // Two squeezes, each there and back, the second begun as the first move ends.
    PieceTweens::PlayLegs<V3>(*self, one,
                                   {Leg<V3>{0.12f, V3(1.3f, 0.75f, 1), PEase::OutQuad},
                                    Leg<V3>{0.12f, one, PEase::OutQuad, true},
                                    Leg<V3>{0.12f, V3(1.1f, 0.9f, 1), PEase::InQuad},
                                    Leg<V3>{0.12f, one, PEase::InQuad, true}},
                                   [self](const V3& v) { self->SetLocalScale(v); });
    // The shift runs in step with the scale so that the piece seems pressed onto its floor. For a
    // piece one unit high hanging from its origin, height 0.75 lifts the bottom edge by 0.25 and
    // the shift of -0.25 lowers it again; the second squeeze pairs 0.9 with -0.1.
    PieceTweens::PlayLegs<V3>(*self, p,
                                   {Leg<V3>{0.12f, p + V3(-0.2f, -0.25f, 0), PEase::OutQuad},
                                    Leg<V3>{0.12f, p, PEase::OutQuad, true},
                                    Leg<V3>{0.12f, p + V3(-0.07f, -0.1f, 0), PEase::InQuad},
                                    Leg<V3>{0.12f, p, PEase::InQuad, true}},
                                   [self](const V3& v) { self->SetLocalPosition(v); });
}

// ---------------------------------------------------------------- fake moves and pushes

void PieceComponent::FakeMoveLook(float x, float y, float duration, Ease ease) {
    Platform::SceneObject* self = Owner();
    if (!self) return;
    const V3 p = self->LocalPosition();
    // The piece jumps away first and then slides home to p, so it ends where it stood. With x = -1
    // it appears one unit to the left and moves right.
    self->SetLocalPosition(p + V3(x, y, 0));
    GetEngine().Tweens().LocalMove(*self, p, duration)->SetEase(PieceTweens::ToEngine(ease));
}

void PieceComponent::FakeMoveLook(IBoardView& board, int32_t uFrom, int32_t vFrom, float duration, Ease ease) {
    Platform::SceneObject* self = Owner();
    Game::TazenBoard* rules = board.BoardMain();
    // The starting cell is looked up in the piece's own layer. Without rules, a bound piece or
    // that layer there is no cell to start from, and the piece stays where it is.
    Game::BoardLayer* layer = rules && _pieceMain ? rules->GetLayer(_pieceMain->Layer()) : nullptr;
    if (!self || !layer) return;
    const V3 p = self->LocalPosition();
    // Cell coordinates become a local position here; the slide then runs from that cell back to
    // the place read just before.
    self->SetLocalPosition(ToEngine(layer->GetPiecePosition(uFrom, vFrom)));
    GetEngine().Tweens().LocalMove(*self, p, duration)->SetEase(PieceTweens::ToEngine(ease));
}

void PieceComponent::FakePushForceLook(float offsetX, float offsetY, float duration) {
    StopShapeEffectLook(true);
    auto shape = _shape.lock();
    if (!shape) return;
    // The move is relative and has two yoyo legs, out and back, so it takes twice `duration` and
    // adds nothing to the shape's place.
    GetEngine()
        .Tweens()
        .LocalMove(*shape, V3(offsetX, offsetY, 0), duration)
        ->SetRelative()
        .SetEase(PEase::OutQuad)
        .SetLoops(2, LoopType::Yoyo);
}

// ---------------------------------------------------------------- shakes

void PieceComponent::WrongEffectLook(float strength, float duration) {
    Platform::SceneObject* self = Owner();
    // A refusal during a wave is ignored: starting again would read the displaced position as
    // home, and the piece would creep sideways with every repeat.
    if (_wrongWaving || !self) return;
    _wrongWaving = true;
    Kill(self);
    const V3 p = self->LocalPosition();
    // The piece is set `strength` units to the right and springs back, the elastic ease carrying
    // it past p a few times before it rests.
    self->SetLocalPosition(p + V3(strength, 0, 0));
    // Ended or cut, the wave is over: the next refusal waves again.
    GetEngine()
        .Tweens()
        .LocalMove(*self, p, duration)
        ->SetEase(PEase::OutElastic)
        .OnComplete([this] { _wrongWaving = false; })
        .OnKill([this] { _wrongWaving = false; });
}

void PieceComponent::SmallShakeLook(float strength) {
    auto image = _image.lock();
    if (!image) return;
    // An earlier shake is finished, not merely cut, before the position is read; otherwise p could
    // be a jolted place and become the image's new home.
    Kill(image.get(), true);
    const V3 p = image->LocalPosition();
    // The image shakes for one second in x and y only, and the end sets p outright so that no
    // remainder of the shake stays in its position.
    GetEngine()
        .Tweens()
        .ShakePosition(*image, 1.0f, V3(strength, strength, 0), 10, 90, false, true)
        ->OnComplete([img = image.get(), p] { img->SetLocalPosition(p); });
}

void PieceComponent::HitEffectLook() {
    // The hit effect needs both a shape and a registered actor manager; the sound and the shake
    // below do not depend on either.
    if (auto shape = _shape.lock())
        if (auto actors = IEffectActorManager::Global())
            actors->StartBatch(shape.get(), std::string(Data::EffectActorKeys::BossHit), V3(0, 0, 0), 1.0f, false);
    Client::Rexes::PlaySound().Invoke(Tessil::String("Game_GarbageTouch"));
    SmallShakeLook(0.3f);
}

void PieceComponent::StartShakeEffectLook(float strength, float rotate, float vibrator) {
    auto image = _image.lock();
    if (!image) return;
    // One ShakeEffect is kept per image: a later call restarts it with new values instead of
    // stacking a second shake on the first.
    auto shake = image->GetComponent<ShakeEffect>();
    if (!shake) shake = image->AddComponent<ShakeEffect>();
    shake->MarkOrigin();
    shake->StopEffect();
    shake->DoEffect();
    shake->Strengh = strength;
    shake->Rotate = rotate;
    shake->Vibrator = vibrator;
}

void PieceComponent::StopShakeEffectLook() {
    auto image = _image.lock();
    // An image that is gone or was never shaken is simply passed over. The component stays on the
    // image, ready for the next start.
    if (auto shake = image ? image->GetComponent<ShakeEffect>() : nullptr) shake->StopEffect();
}

void PieceComponent::BossTianGouSkillLook() {
    StartShakeEffectLook(0.1f, 10, 0.1f);
    Platform::SceneObject* self = Owner();
    if (!self || self->ChildCount() == 0) return;
    Platform::SceneObject* child = self->Children().front().get();
    const V3 s = child->LocalScale();
    // The child grows by 0.5 on each axis in 0.3 s, holds for 0.5 s because the second leg has the
    // same target, and goes to scale 1 in 0.3 s. Completion then stops the shake, which has lasted
    // 1.1 s.
    PieceTweens::PlayLegs<V3>(*child, s,
                                   {Leg<V3>{0.3f, s + V3(0.5f, 0.5f, 0.5f)},
                                    Leg<V3>{0.5f, s + V3(0.5f, 0.5f, 0.5f)},
                                    Leg<V3>{0.3f, V3(1, 1, 1)}},
                                   [child](const V3& v) { child->SetLocalScale(v); })
        ->OnComplete([this] {
            if (!_destroy) StopShakeEffectLook();
        });
}

// ---------------------------------------------------------------- floating

void PieceComponent::SetFloatingLook(float offset, float duration) {
    auto image = _image.lock();
    if (!image) return;
    auto floating = image->GetComponent<FloatingEffect>();
    // A component found here may have been halted by StopFloatingEffectLook, so it is started
    // again; the new offset and duration are set in both cases.
    if (!floating) floating = image->AddComponent<FloatingEffect>();
    else floating->StartEffect();
    floating->Offset = offset;
    floating->Duration = duration;
}

void PieceComponent::StopFloatingEffectLook() {
    auto image = _image.lock();
    if (auto floating = image ? image->GetComponent<FloatingEffect>() : nullptr) floating->StopEffect();
}

// ---------------------------------------------------------------- hints and focus

void PieceComponent::HintEffectLook(DirectionType dir, bool focus) {
    StopShapeEffectLook(true);
    auto shape = _shape.lock();
    // The stop comes before this check, so a hint with direction None still ends the shape effect
    // that was running.
    if (!shape || dir == DirectionType::None) return;
    const V3 nudge = HintNudge(dir);
    if (nudge == V3(0, 0, 0)) return;
    auto move = GetEngine().Tweens().LocalMove(*shape, nudge, 0.15f);
    // Four one-way loops of 0.15 s make two nudges there and back, 0.6 s in all, and leave the
    // shape where it began.
    move->SetRelative().SetEase(PEase::OutQuad).SetLoops(4, LoopType::Yoyo);
    if (!focus) return;
    ShowFocusLook();
    // The focus mark is tied to the nudge's completion, so the two end together.
    move->OnComplete([this] {
        if (!_destroy) HideFocusLook();
    });
}

void PieceComponent::SwitchFocusNoticeOn(const std::shared_ptr<Platform::SceneObject>& type) {
    auto notice = _targetNoticeEffect.lock();
    // An existing notice is reused whatever `type` is, so a second kind of focus shows the first
    // kind's object until DisableFocus drops it. With neither a notice nor a type, nothing
    // appears.
    if (!notice && type && Owner()) {
        notice = GetEngine().Instantiate(*type, Owner(), false);
        _targetNoticeEffect = notice;
    }
    if (notice) notice->SetActive(true);
}

void PieceComponent::ShowFocusLook() {
    // The target is absolute, 1.2 times the resting size, so showing the focus twice does not
    // enlarge the shape twice.
    if (auto shape = _shape.lock()) GetEngine().Tweens().Scale(*shape, ShapeSizeScale() * 1.2f, 0.1f);
    auto types = EffectTypes.lock();
    SwitchFocusNoticeOn(types ? types->TargetNoticeType : nullptr);
}

void PieceComponent::ShowFocusShortLook(float delay) {
    Platform::SceneObject* self = Owner();
    if (!self) return;
    // Real time: a sped-up game does not hurry the hint.
    GetEngine().DelayedCall(
        delay, [this] { FocusShortNow(); }, Platform::TimeKind::Unscaled,
        Platform::Handle<Platform::EngineObject>(self->shared_from_this()));
}

void PieceComponent::FocusShortNow() {
    // The piece may have begun to go during the delay, so the check belongs here and not only
    // where the call was scheduled.
    if (_destroy) return;
    if (auto shape = _shape.lock())
        GetEngine().Tweens().Scale(*shape, ShapeSizeScale() * 1.4f, 0.3f)->SetEase(PEase::OutBack);
    auto types = EffectTypes.lock();
    SwitchFocusNoticeOn(types ? types->TargetNoticeType : nullptr);
    // The notice swells and returns in 2 x 0.3 s, and this pulse also times the whole hint: its
    // completion hides the focus and shrinks the shape.
    if (auto notice = _targetNoticeEffect.lock())
        GetEngine().Tweens().Scale(*notice, 1.2f, 0.3f)->SetLoops(2, LoopType::Yoyo).OnComplete([this] {
            if (!_destroy) HideFocusLook();
        });
}

void PieceComponent::ShowMoveFocus() {
    if (_destroy) return;
    if (auto shape = _shape.lock()) GetEngine().Tweens().Scale(*shape, ShapeSizeScale() * 1.2f, 0.1f);
    // The tint swings towards grey and back, 0.5 s each way, without end. HideFocusLook stops it
    // by killing the renderer's tweens.
    if (auto renderer = ImageRenderer())
        Platform::WidgetTweens::ColorTo(GetEngine().Tweens(), *renderer, Grey, 0.5f)
            ->SetEase(PEase::Linear)
            .SetLoops(-1, LoopType::Yoyo);
    auto types = EffectTypes.lock();
    SwitchFocusNoticeOn(types ? types->MoveNoticeType : nullptr);
}

void PieceComponent::HideFocusLook() {
    if (auto shape = _shape.lock()) GetEngine().Tweens().Scale(*shape, ShapeSizeScale(), 0.1f);
    if (auto image = _image.lock()) Kill(image.get());
    if (auto renderer = ImageRenderer()) {
        // The colour tween has to die before white is set, or its next step would tint the image
        // again.
        GetEngine().Tweens().Kill(renderer.get());
        renderer->SpriteColor = Platform::Color::White();
    }
    // The notice is only switched off, so the next focus finds it and needs no new object.
    if (auto notice = _targetNoticeEffect.lock()) notice->SetActive(false);
}

void PieceComponent::DisableFocus() {
    if (_destroy) return;
    if (auto shape = _shape.lock()) GetEngine().Tweens().Scale(*shape, ShapeSizeScale(), 0.1f);
    // Unlike HideFocusLook, this gives the notice up altogether, so the next focus makes one from
    // its own type.
    PieceTweens::Drop(_targetNoticeEffect);
}

// ---------------------------------------------------------------- notices

void PieceComponent::ShowMatchNoticeLook(int32_t matchCount) {
    Platform::SceneObject* self = Owner();
    auto notice = _matchNoticeEffect.lock();
    if (notice && notice->Owner()) {
        notice->Owner()->SetActive(true);
    } else {
        auto types = EffectTypes.lock();
        if (!self || !types || !types->MatchingNoticeType) return;
        auto obj = GetEngine().Instantiate(*types->MatchingNoticeType, self, false);
        obj->SetLocalPosition(ShapeOffsetValue);
        // One turn takes 2 s, so 100000 loops outlast any game. The spin is started only when the
        // notice is made; a reused one is still turning, and a second spin would add to it.
        GetEngine().Tweens().RotateBy(*obj, V3(0, 0, 1), -360, 2.0f)->SetEase(PEase::Linear).SetLoops(100000);
        notice = obj->GetComponent<Helpers::RandomSprite>();
        if (!notice) notice = obj->AddComponent<Helpers::RandomSprite>();
        _matchNoticeEffect = notice;
    }
    // Runs for a new and a reused notice alike, so the sprite follows the latest count.
    if (const int32_t sprite = MatchNoticeSprite(matchCount); sprite >= 0) notice->UpdateIndex(sprite);
}

void PieceComponent::HideMatchNoticeLook() {
    // Switched off; it keeps turning for the next time.
    if (auto notice = _matchNoticeEffect.lock(); notice && notice->Owner()) notice->Owner()->SetActive(false);
}

void PieceComponent::ShowSideBlockingNoticeLook() {
    Platform::SceneObject* self = Owner();
    auto notice = _blockingNoticeEffect.lock();
    if (!notice) {
        auto types = EffectTypes.lock();
        if (!self || !types || !types->BlockingNoticeType) return;
        notice = GetEngine().Instantiate(*types->BlockingNoticeType, self, false);
        _blockingNoticeEffect = notice;
        // The template's own scale is read before the notice is set to zero, since it is the size
        // the notice grows to.
        const V3 s = notice->LocalScale();
        notice->SetLocalScale(V3(0, 0, 0));
        GetEngine().Tweens().Scale(*notice, s, 0.1f);
    }
    auto renderer = notice->GetComponent<Platform::SpriteRenderer>();
    if (!renderer) return;
    auto& tweens = GetEngine().Tweens();
    // An earlier fade must be killed first: left running, it would fight the reset to white and
    // drop the notice in the middle of the new showing.
    tweens.Kill(renderer.get());
    renderer->MaterialColor = Platform::Color::White();
    // A call while it fades starts the fade again on the same notice.
    Platform::WidgetTweens::MaterialColorTo(tweens, *renderer, Platform::Color{1, 1, 1, 0}, 0.5f)
        ->SetDelay(0.2f)
        .OnComplete([this] {
            // After 0.2 s of waiting and 0.5 s of fading the notice is dropped, not kept like the
            // match notice; a later call makes a fresh one, which grows in again.
            if (!_destroy) PieceTweens::Drop(_blockingNoticeEffect);
        });
}

// ---------------------------------------------------------------- direction pieces

void PieceComponent::DirectionMoveLook(IBoardView& board, Int2, float rotation, float size) {
    auto shape = _shape.lock();
    auto image = shape ? shape->FindChild("image") : nullptr;
    Game::TazenBoard* rules = board.BoardMain();
    Game::BoardLayer* layer = rules ? rules->GetLayer(LayerId::Direction) : nullptr;
    if (!image || !_pieceMain || !layer) return;
    const Int2 uv = Game::BoardMathHelper::GetUVOffset(_pieceMain->Info()->Direction);
    // The direction layer's own move time sets the pace: at 0.4 s the slide takes 0.4 s and the
    // turn 0.3 s.
    const float move = layer->MoveDownDuration;
    const V3 p = image->LocalPosition();
    const Quaternion r = image->LocalRotation();
    // V counts downwards on the board while y points up, hence the minus: an offset of (0, 1) with
    // size 2 gives (0, -2).
    const V3 to = p + V3(static_cast<float>(uv.U) * size, -static_cast<float>(uv.V) * size, 0);
    // One timeline: the slide, then the turn (as an angle), then back in place.
    Platform::SceneObject* img = image.get();
    // The vector is not a place here: x is the share of the slide done and y the angle in degrees,
    // so one timeline can drive both.
    PieceTweens::PlayLegs<V3>(*img, V3(0, 0, 0),
                                   {Leg<V3>{move, V3(1, 0, 0), PEase::OutBack},
                                    Leg<V3>{0.75f * move, V3(1, rotation, 0), PEase::InOutQuad}},
                                   [img, p, r, to](const V3& v) {
                                       // Each step is worked out from the stored p and r, so no
                                       // error builds up. OutBack takes x above 1 for a moment,
                                       // which carries the image slightly past `to` before it
                                       // settles.
                                       img->SetLocalPosition(p + (to - p) * v.x);
                                       img->SetLocalRotation(r * Quaternion::AngleAxis(v.y, V3(0, 0, 1)));
                                   })
        ->OnComplete([img, p, r] {
            // Whatever else still moves the image is cut before its place and turn are restored,
            // so that it cannot shift them again.
            Kill(img);
            img->SetLocalPosition(p);
            img->SetLocalRotation(r);
        });
}

void PieceComponent::HideDirectionLightLook() {
    auto shape = _shape.lock();
    if (auto light = shape ? shape->FindChild("light") : nullptr) light->SetActive(false);
}

// The direction logic asks for these; the light child is all they look at.
void PieceComponent::DirectionIndicateLook() {
    if (auto shape = _shape.lock()) (void)shape->FindChild("light");
}

void PieceComponent::DirectionIndicateOffLook() { DirectionIndicateLook(); }

// ---------------------------------------------------------------- random fan

void PieceComponent::HideRandomFanLook() {
    Platform::SceneObject* self = Owner();
    auto fan = self ? self->FindChild(RandomFanName) : nullptr;
    if (!fan) return;
    // This is the same lying pose DoRandomFan starts from, so a fan hidden halfway up does not
    // keep its tilt.
    fan->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    fan->SetLocalPosition(V3(0.5f, -1.22f, 0));
    fan->SetActive(false);
}

void PieceComponent::DoRandomFan() {
    // This operation is written out by hand, so it does its own recording and its own check for a
    // view that is going; the call is recorded even when no fan is shown.
    _record("DoRandomFan", std::tuple<>());
    Platform::SceneObject* self = Owner();
    auto fan = !_destroy && self ? self->FindChild(RandomFanName) : nullptr;
    if (!fan) return;
    fan->SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    fan->SetLocalPosition(V3(0.5f, -1.22f, 0));
    fan->SetActive(true);
    // It stands up, waits and lies down again.
    Platform::SceneObject* f = fan.get();
    // The values are Euler angles in degrees: x goes from -90 to 0, stays there because the second
    // leg has the same target, and returns to -90. Only then is the fan switched off.
    PieceTweens::PlayLegs<V3>(*f, V3(-90, 0, 0),
                                   {Leg<V3>{FanStand, V3(0, 0, 0)}, Leg<V3>{FanStand, V3(0, 0, 0)},
                                    Leg<V3>{FanStand, V3(-90, 0, 0)}},
                                   [f](const V3& v) { f->SetLocalRotation(Quaternion::Euler(v)); })
        ->OnComplete([f] { f->SetActive(false); });
}

}  // namespace Varnik::Views
