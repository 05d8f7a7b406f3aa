#pragma once
// Effects as the rules see them: objects made on the board view (projectiles,
// image effects, piece shapes) and flown along curves with a callback at the
// end. The rules hold effect objects only through IEffectObject handles.
#include <cstdint>
#include <memory>

#include "game/board/contracts/ViewTypes.h"

namespace Varnik::Game {

class IEffectObject {
public:
    virtual ~IEffectObject() = default;
    // Stable for the game: traces name effects by it.
    virtual int64_t Id() const noexcept = 0;
    virtual bool IsAlive() const noexcept = 0;
    virtual Vector3 LocalPosition() const = 0;
    virtual void SetLocalPosition(Vector3 position) = 0;
    virtual Vector3 LocalScale() const = 0;
    virtual void SetLocalScale(Vector3 scale) = 0;
    virtual float LocalRotationZ() const = 0;
    virtual void SetLocalRotationZ(float degrees) = 0;
    // Re-parents under another effect object, or under the board view for none.
    virtual void SetParent(IEffectObject* parent, bool worldPositionStays) = 0;
    virtual void SetSortingOrder(int32_t order) = 0;
    // Sends a message to the object's components ("Impact" when a flight lands).
    virtual void SendMessage(const Tessil::String& message) = 0;
    // Removes the object after `delay` seconds of game time (at once for 0).
    virtual void DestroyAfter(float delay) = 0;
};

using EffectHandle = std::shared_ptr<IEffectObject>;

// The rule-facing operations of the effect helper, on the board view the
// implementation was made for. Every curve move flies from where the object
// stands to its goal over `duration`, scaling to `goalScale`, then calls
// `callback` once (when given).
class IEffectActors {
public:
    virtual ~IEffectActors() = default;

    virtual EffectHandle CreateProjectile(const Tessil::String& actorKey, bool soundEnabled) = 0;
    virtual EffectHandle CreateImageEffect(const Tessil::String& effectType, int32_t sortingOrder,
                                           int32_t spriteIndex) = 0;
    virtual EffectHandle CreatePieceShape(const Tessil::String& pieceKey, int32_t sortingOrder) = 0;
    virtual EffectHandle CreateProjectileAtOriginPosition(const Tessil::String& actorKey, OriginPositionTypes origin,
                                                          PlayerSides side, bool soundEnabled) = 0;
    virtual EffectHandle CreateImageEffectAtOriginPosition(const Tessil::String& effectType,
                                                           OriginPositionTypes origin, PlayerSides side,
                                                           int32_t sortingOrder) = 0;
    virtual EffectHandle CreateProjectileAtLocalPosition(const Tessil::String& actorKey, Vector3 position,
                                                         bool soundEnabled) = 0;
    virtual EffectHandle CreateImageEffectAtLocalPosition(const Tessil::String& effectType, Vector3 position,
                                                          int32_t sortingOrder) = 0;

    virtual void CurveMoveToUV(IEffectObject& obj, int32_t u, int32_t v, float goalScale, float duration,
                               float curvePower, Callback callback) = 0;
    virtual void CurveMoveToUVMid(IEffectObject& obj, int32_t u, int32_t v, float goalScale, float duration,
                                  float curvePower, Callback callback) = 0;
    virtual void CurveMoveToOriginPosition(IEffectObject& obj, OriginPositionTypes position, PlayerSides side,
                                           float goalScale, float duration, float curvePower, Callback callback) = 0;
    virtual void CurveMoveToLocalPosition(IEffectObject& obj, Vector3 position, float goalScale, float duration,
                                          float curvePower, Callback callback) = 0;
    virtual void CurveMoveToGoal(IEffectObject& obj, Vector3 goal, float goalScale, float duration,
                                 float curvePower, Callback callback) = 0;
    // Follows the piece's view while it moves, offset by (0.5, -0.5, 0).
    virtual void CurveMoveToPiece(IEffectObject& obj, TazenPiece* goal, float goalScale, float duration,
                                  float curvePower, Callback callback) = 0;

    // `Skill1` to `Skill3` for the pet slots 0 to 2, `Stick` for any other.
    static OriginPositionTypes GetOriginSkillPosition(int32_t index) noexcept {
        switch (index) {
            case 0: return OriginPositionTypes::Skill1;
            case 1: return OriginPositionTypes::Skill2;
            case 2: return OriginPositionTypes::Skill3;
            default: return OriginPositionTypes::Stick;
        }
    }
};

}  // namespace Varnik::Game
