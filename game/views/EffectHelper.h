#pragma once
// Effect objects on the board view, curve moves of scene objects to cells,
// pieces and anchors, and the looping tween effects of GUI images. Nothing
// here changes the game or draws from its generators.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/views/EffectBoardView.h"
#include "game/views/FxUpdates.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Helpers {

class EffectHelper {
public:
    using Callback = std::function<void()>;
    using Vector3 = Platform::Vector3;
    using SceneObject = Platform::SceneObject;

    using CurveUpdater = FxUpdates::CurvedGoalUpdater;

    // ---- curve moves: each adds one curved goal updater to the object's
    // FxUpdateComponent (added when missing) and returns it. Goals are in the
    // board view's local space; an object under another parent is flown to
    // the same place seen from its own parent.
    static std::shared_ptr<CurveUpdater> CurveMoveToUV(IEffectBoardView& board, SceneObject& obj, int32_t u, int32_t v,
                                                       Vector3 goalScale, float duration, float curvePower,
                                                       Callback callback = nullptr);
    static std::shared_ptr<CurveUpdater> CurveMoveToUVMid(IEffectBoardView& board, SceneObject& obj, int32_t u,
                                                          int32_t v, Vector3 goalScale, float duration,
                                                          float curvePower, Callback callback = nullptr);
    static std::shared_ptr<CurveUpdater> CurveMoveToOriginPosition(IEffectBoardView& board, SceneObject& obj,
                                                                   OriginPositionTypes position,
                                                                   Model::PlayerSides side, Vector3 goalScale,
                                                                   float duration, float curvePower,
                                                                   Callback callback = nullptr);
    // The side plays no part.
    static std::shared_ptr<CurveUpdater> CurveMoveToLocalPosition(IEffectBoardView& board, SceneObject& obj,
                                                                  Vector3 position, Model::PlayerSides side,
                                                                  Vector3 goalScale, float duration, float curvePower,
                                                                  Callback callback = nullptr);
    // A position in the board view's local space.
    static std::shared_ptr<CurveUpdater> CurveMoveToGoal(IEffectBoardView& board, SceneObject& obj, Vector3 goal,
                                                         Vector3 goalScale, float duration, float curvePower,
                                                         Callback callback = nullptr);
    // Follows the piece view while it moves, offset by (0.5, -0.5, 0); a piece
    // view that goes away leaves the goal at its last place.
    static std::shared_ptr<CurveUpdater> CurveMoveToPiece(IEffectBoardView& board, SceneObject& obj,
                                                          SceneObject& goalPieceView, Vector3 goalScale, float duration,
                                                          float curvePower, Callback callback = nullptr);

    // ---- effect objects
    // None for an empty key, without an effect-actor player in the global
    // mapper, or when the player makes none; else the player's projectile,
    // re-parented under the board view (local placement kept).
    static std::shared_ptr<SceneObject> CreateProjectile(IEffectBoardView& board, std::string_view actorKey,
                                                         bool soundEnabled);
    // A copy of the template under the board view (local placement kept);
    // its child "image" gets the sorting order and, above 0, the sprite index.
    static std::shared_ptr<SceneObject> CreateImageEffect(IEffectBoardView& board, std::string_view effectType,
                                                          int32_t sortingOrder, int32_t spriteIndex = 0);
    // The shape of the piece type of that key under the board view (local
    // placement kept; none when the type has no shape template); for a key
    // that names no piece type, the standard image effect with the order.
    static std::shared_ptr<SceneObject> CreatePieceShape(IEffectBoardView& board, std::string_view pieceKey,
                                                         int32_t sortingOrder);
    static std::shared_ptr<SceneObject> CreateProjectileAtOriginPosition(IEffectBoardView& board,
                                                                         std::string_view actorKey,
                                                                         OriginPositionTypes type,
                                                                         Model::PlayerSides side, bool soundEnabled);
    static std::shared_ptr<SceneObject> CreateImageEffectAtOriginPosition(IEffectBoardView& board,
                                                                          std::string_view effectType,
                                                                          OriginPositionTypes type,
                                                                          Model::PlayerSides side,
                                                                          int32_t sortingOrder);
    static std::shared_ptr<SceneObject> CreateProjectileAtLocalPosition(IEffectBoardView& board,
                                                                        std::string_view actorKey, Vector3 position,
                                                                        bool soundEnabled);
    static std::shared_ptr<SceneObject> CreateImageEffectAtLocalPosition(IEffectBoardView& board,
                                                                         std::string_view effectType, Vector3 position,
                                                                         int32_t sortingOrder);
    // Skill1 to Skill3 for the pet slots 0 to 2, Stick for any other index.
    static OriginPositionTypes GetOriginSkillPosition(int32_t index);

    // ---- looping effects; each first stops every running tween of its target
    static void LightEffect(Platform::Image& image, bool enable);
    static void RotationEffect(SceneObject& transform, bool enable);
    static void WaveEffect(const Platform::Image& imageTemplate, SceneObject& parent, int32_t count, float scale,
                           float time, float delay);

private:
    static std::shared_ptr<CurveUpdater> Add(SceneObject& obj, std::shared_ptr<CurveUpdater> updater);
    static std::shared_ptr<CurveUpdater> MoveToLocal(IEffectBoardView& board, SceneObject& obj, Vector3 local,
                                                     Vector3 goalScale, float duration, float curvePower,
                                                     Callback callback);
};

}  // namespace Varnik::Helpers
