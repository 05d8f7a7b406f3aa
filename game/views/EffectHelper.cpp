/*
 * Makes effect objects under the board view and sets scene objects moving. Most curve moves work
 * out a goal in the board view's local space, which MoveToLocal brings into the object's parent
 * space; Add then hangs an updater on the object, which flies it frame by frame. A flight starts
 * from the object's place at the moment of the call, so position an effect before moving it. The
 * projectile placing methods fall back to the board's standard image effect. The looping effects
 * run in the tween system.
 */
#include "game/views/EffectHelper.h"

#include <utility>

#include "config/InfoManagers.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/RandomSprite.h"
#include "game/views/SceneObjectHelper.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"

namespace Varnik::Helpers {

using Platform::Handle;
using Platform::Vector3;

// All updaters of an object share one component. An earlier flight of the same object is not ended
// here: both would move it each frame, so remove the old updater first when sending an object
// elsewhere.
std::shared_ptr<EffectHelper::CurveUpdater> EffectHelper::Add(SceneObject& obj, std::shared_ptr<CurveUpdater> updater) {
    SceneObjectHelper::GetOrAddComponent<FxUpdates::FxUpdateComponent>(obj)->AddUpdater(updater);
    return updater;
}

std::shared_ptr<EffectHelper::CurveUpdater> EffectHelper::MoveToLocal(IEffectBoardView& board, SceneObject& obj,
                                                                      Vector3 local, Vector3 goalScale, float duration,
                                                                      float curvePower, Callback callback) {
    // The updater flies in the object's parent space; effects live under the
    // board view, where the goal needs no change.
    SceneObject& view = board.ViewObject();
    Vector3 goal = local;
    // The goal is converted once, so it does not follow a board or parent that moves later. With
    // an unscaled, unrotated view at (10,0,0) and parent at (5,0,0), local (1,2,0) becomes world
    // (11,2,0) and then goal (6,2,0). An object without a parent takes the world point as it is,
    // since its local space is world space.
    if (obj.Parent() != &view) {
        const Vector3 world = view.TransformPoint(local);
        goal = obj.Parent() ? obj.Parent()->InverseTransformPoint(world) : world;
    }
    return Add(obj, std::make_shared<CurveUpdater>(goal, goalScale, duration, curvePower, std::move(callback)));
}

std::shared_ptr<EffectHelper::CurveUpdater> EffectHelper::CurveMoveToUV(IEffectBoardView& board, SceneObject& obj,
                                                                        int32_t u, int32_t v, Vector3 goalScale,
                                                                        float duration, float curvePower,
                                                                        Callback callback) {
    // The offset is that of the flown object, not of anything already in the goal cell.
    const Vector3 local = board.GetPiecePosition(u, v) + board.GetShapeOffset(obj);
    return MoveToLocal(board, obj, local, goalScale, duration, curvePower, std::move(callback));
}

std::shared_ptr<EffectHelper::CurveUpdater> EffectHelper::CurveMoveToUVMid(IEffectBoardView& board, SceneObject& obj,
                                                                           int32_t u, int32_t v, Vector3 goalScale,
                                                                           float duration, float curvePower,
                                                                           Callback callback) {
    // Aims at the middle coordinates and takes no shape offset. Z drops by one cell depth a row:
    // with piece Z -1 and depth 0.1, row 3 gives -1.3.
    const Vector3 local(board.GetMidX(u), board.GetMidY(v),
                        board.GetPieceZ() - static_cast<float>(v) * board.GetCellDepth());
    return MoveToLocal(board, obj, local, goalScale, duration, curvePower, std::move(callback));
}

std::shared_ptr<EffectHelper::CurveUpdater> EffectHelper::CurveMoveToOriginPosition(
    IEffectBoardView& board, SceneObject& obj, OriginPositionTypes position, Model::PlayerSides side, Vector3 goalScale,
    float duration, float curvePower, Callback callback) {
    return MoveToLocal(board, obj, board.GetOriginPosition(position, side), goalScale, duration, curvePower,
                       std::move(callback));
}

std::shared_ptr<EffectHelper::CurveUpdater> EffectHelper::CurveMoveToLocalPosition(
    IEffectBoardView& board, SceneObject& obj, Vector3 position, Model::PlayerSides, Vector3 goalScale, float duration,
    float curvePower, Callback callback) {
    return MoveToLocal(board, obj, position, goalScale, duration, curvePower, std::move(callback));
}

std::shared_ptr<EffectHelper::CurveUpdater> EffectHelper::CurveMoveToGoal(IEffectBoardView& board, SceneObject& obj,
                                                                          Vector3 goal, Vector3 goalScale,
                                                                          float duration, float curvePower,
                                                                          Callback callback) {
    return MoveToLocal(board, obj, goal, goalScale, duration, curvePower, std::move(callback));
}

std::shared_ptr<EffectHelper::CurveUpdater> EffectHelper::CurveMoveToPiece(IEffectBoardView&, SceneObject& obj,
                                                                           SceneObject& goalPieceView,
                                                                           Vector3 goalScale, float duration,
                                                                           float curvePower, Callback callback) {
    // MoveToLocal is passed over because the updater reads the piece's place anew each frame and
    // converts it itself. A piece at (2,3,0) under the same parent gives the goal (2.5,2.5,0). The
    // call to shared_from_this needs a piece view owned by a shared_ptr and throws
    // std::bad_weak_ptr otherwise.
    return Add(obj, std::make_shared<CurveUpdater>(goalPieceView.shared_from_this(), Vector3(0.5f, -0.5f, 0), goalScale,
                                                   duration, curvePower, std::move(callback)));
}

std::shared_ptr<Platform::SceneObject> EffectHelper::CreateProjectile(IEffectBoardView& board,
                                                                      std::string_view actorKey, bool soundEnabled) {
    // A null result is an ordinary outcome: the projectile placing methods take it as the sign to
    // show the standard image effect instead.
    if (actorKey.empty()) return nullptr;
    auto player = Views::IEffectActorManager::Global();
    if (!player) return nullptr;
    auto projectile = player->StartAsProjectile(std::string(actorKey), soundEnabled);
    if (!projectile) return nullptr;
    projectile->SetParent(&board.ViewObject(), false);
    return projectile;
}

std::shared_ptr<Platform::SceneObject> EffectHelper::CreateImageEffect(IEffectBoardView& board,
                                                                       std::string_view effectType,
                                                                       int32_t sortingOrder, int32_t spriteIndex) {
    SceneObject& view = board.ViewObject();
    Platform::Engine& engine = view.GetEngine();
    // An unknown template gives null before Instantiate is reached, so callers must check the
    // result.
    if (!engine.Templates().TryGet(effectType)) return nullptr;
    auto effect = engine.Templates().Instantiate(effectType, &view, false);
    if (!effect) return nullptr;
    // A copy without an image child, or without a sprite renderer on it, is still returned; it
    // just gets no sorting order.
    if (auto image = effect->FindChild("image")) {
        if (auto renderer = image->GetComponent<Platform::SpriteRenderer>()) renderer->SortingOrder = sortingOrder;
        if (spriteIndex > 0)
            if (auto random = image->GetComponent<RandomSprite>()) random->UpdateIndex(spriteIndex);
    }
    return effect;
}

std::shared_ptr<Platform::SceneObject> EffectHelper::CreatePieceShape(IEffectBoardView& board,
                                                                      std::string_view pieceKey, int32_t sortingOrder) {
    auto info = Infos::PieceInfoManager::Global().GetInfo(Tessil::String(std::string(pieceKey)), false);
    // The sorting order counts only for this fallback; it is not applied to a shape made below.
    if (!info) return CreateImageEffect(board, board.StandardEffectType(), sortingOrder);
    // The cast gives null both when no shape was made and when the result is not a scene object.
    auto shape = std::dynamic_pointer_cast<SceneObject>(info->CreatePieceShape());
    if (shape) shape->SetParent(&board.ViewObject(), false);
    return shape;
}

std::shared_ptr<Platform::SceneObject> EffectHelper::CreateProjectileAtOriginPosition(IEffectBoardView& board,
                                                                                      std::string_view actorKey,
                                                                                      OriginPositionTypes type,
                                                                                      Model::PlayerSides side,
                                                                                      bool soundEnabled) {
    // The position is set after the parent, since the anchor is in the board view's local space.
    // The fallback uses sorting order 2, does not use soundEnabled and can still be null when the
    // standard template is unknown.
    if (auto projectile = CreateProjectile(board, actorKey, soundEnabled)) {
        projectile->SetLocalPosition(board.GetOriginPosition(type, side));
        return projectile;
    }
    return CreateImageEffectAtOriginPosition(board, board.StandardEffectType(), type, side, 2);
}

std::shared_ptr<Platform::SceneObject> EffectHelper::CreateImageEffectAtOriginPosition(IEffectBoardView& board,
                                                                                       std::string_view effectType,
                                                                                       OriginPositionTypes type,
                                                                                       Model::PlayerSides side,
                                                                                       int32_t sortingOrder) {
    auto effect = CreateImageEffect(board, effectType, sortingOrder);
    if (effect) effect->SetLocalPosition(board.GetOriginPosition(type, side));
    return effect;
}

std::shared_ptr<Platform::SceneObject> EffectHelper::CreateProjectileAtLocalPosition(IEffectBoardView& board,
                                                                                     std::string_view actorKey,
                                                                                     Vector3 position,
                                                                                     bool soundEnabled) {
    if (auto projectile = CreateProjectile(board, actorKey, soundEnabled)) {
        projectile->SetLocalPosition(position);
        return projectile;
    }
    // Same fallback as at an origin anchor, but at the caller's position.
    return CreateImageEffectAtLocalPosition(board, board.StandardEffectType(), position, 2);
}

std::shared_ptr<Platform::SceneObject> EffectHelper::CreateImageEffectAtLocalPosition(IEffectBoardView& board,
                                                                                      std::string_view effectType,
                                                                                      Vector3 position,
                                                                                      int32_t sortingOrder) {
    auto effect = CreateImageEffect(board, effectType, sortingOrder);
    if (effect) effect->SetLocalPosition(position);
    return effect;
}

OriginPositionTypes EffectHelper::GetOriginSkillPosition(int32_t index) {
    switch (index) {
        case 0:
            return OriginPositionTypes::Skill1;
        case 1:
            return OriginPositionTypes::Skill2;
        case 2:
            return OriginPositionTypes::Skill3;
        default:
            return OriginPositionTypes::Stick;
    }
}

void EffectHelper::LightEffect(Platform::Image& image, bool enable) {
    Platform::TweenSystem& tweens = image.GetEngine().Tweens();
    // Killing first keeps repeated calls from stacking tweens. When switched off, the colour stays
    // wherever the blink had brought it.
    tweens.Kill(&image);
    if (!enable) return;
    // A killed blink can leave the image half faded, so a new one begins from opaque white. It
    // fades to clear in 0.4 seconds and back in another 0.4, without end.
    image.GraphicColor = Platform::Color::White();
    Platform::WidgetTweens::ColorTo(tweens, image, Platform::Color(1, 1, 1, 0), 0.4f)
        ->SetLoops(-1, Platform::LoopType::Yoyo);
}

void EffectHelper::RotationEffect(SceneObject& transform, bool enable) {
    Platform::TweenSystem& tweens = transform.GetEngine().Tweens();
    tweens.Kill(&transform);
    if (!enable) return;
    // The reset makes a restarted spin begin upright. A full 360 degrees ends where it began, so
    // the Restart loop shows no jump, and linear easing keeps a steady 120 degrees a second with
    // no slowing at the seam.
    transform.SetLocalRotation(Platform::Quaternion::Identity());
    tweens.RotateBy(transform, Vector3(0, 0, 1), 360.0f, 3.0f)
        ->SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Restart);
}

void EffectHelper::WaveEffect(const Platform::Image& imageTemplate, SceneObject& parent, int32_t count, float scale,
                              float time, float delay) {
    SceneObject* source = imageTemplate.Owner();
    if (count < 1 || !source) return;
    Platform::Engine& engine = parent.GetEngine();
    Platform::TweenSystem& tweens = engine.Tweens();
    tweens.Kill(source);
    for (int32_t i = 0; i < count; ++i) {
        auto copy = engine.Instantiate(*source, &parent, false);
        copy->SetActive(true);
        // The waves are staggered: with delay 0.2, copies 0, 1 and 2 start at 0, 0.2 and 0.4
        // seconds, and with time 1 the last one ends at 1.4.
        const float start = static_cast<float>(i) * delay;
        if (auto image = copy->GetComponent<Platform::Image>())
            Platform::WidgetTweens::FadeTo(tweens, *image, 0.0f, time)->SetEase(Platform::Ease::Linear).SetDelay(start);
        // The copy is locked again when its tween ends, since it may be gone by then. Scaling and
        // fading share start and length, so a copy is destroyed just as it has turned clear.
        Handle<SceneObject> handle(copy);
        // The end size builds on the copy's own x scale: 1.5 with a scale of 2 grows to 3.
        tweens.Scale(*copy, copy->LocalScale().x * scale, time)
            ->SetEase(Platform::Ease::Linear)
            .SetDelay(start)
            .OnComplete([handle] {
                if (auto c = handle.Lock()) c->GetEngine().Destroy(c);
            });
    }
}

}  // namespace Varnik::Helpers
