#pragma once
// The effect actors of the game scene. The rules' objects are made, timed and
// recorded exactly as headless (a flight lands through the match's scheduler
// after its duration, whatever the frames do); each object also gets a
// picture under the board view: the effect-actor player's projectile, an
// image effect of the board's effect types or a piece's shape. Its flight is
// drawn by the engine's curve updaters over the same duration to the scene's
// place of the goal, and it stands there on the frame the rules land it.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/headless/HeadlessEffects.h"
#include "game/views/EffectBoardView.h"
#include "game/views/FxUpdates.h"
#include "game/views/ViewsNamespace.h"

namespace Varnik::Views {

class SceneEffectActors final : public Game::IEffectActors, private Game::IEffectLooks {
public:
    // `board` is both the rules' board view and the effect helpers' one; both
    // must outlive this.
    SceneEffectActors(Game::HeadlessContext& context, Game::IBoardView& rulesBoard, Helpers::IEffectBoardView& board);
    SceneEffectActors(const SceneEffectActors&) = delete;
    SceneEffectActors& operator=(const SceneEffectActors&) = delete;

    Game::EffectHandle CreateProjectile(const Tessil::String& actorKey, bool soundEnabled) override;
    Game::EffectHandle CreateImageEffect(const Tessil::String& effectType, int32_t sortingOrder,
                                         int32_t spriteIndex) override;
    Game::EffectHandle CreatePieceShape(const Tessil::String& pieceKey, int32_t sortingOrder) override;
    Game::EffectHandle CreateProjectileAtOriginPosition(const Tessil::String& actorKey,
                                                        Game::OriginPositionTypes origin, Game::PlayerSides side,
                                                        bool soundEnabled) override;
    Game::EffectHandle CreateImageEffectAtOriginPosition(const Tessil::String& effectType,
                                                         Game::OriginPositionTypes origin, Game::PlayerSides side,
                                                         int32_t sortingOrder) override;
    Game::EffectHandle CreateProjectileAtLocalPosition(const Tessil::String& actorKey, Game::Vector3 position,
                                                       bool soundEnabled) override;
    Game::EffectHandle CreateImageEffectAtLocalPosition(const Tessil::String& effectType, Game::Vector3 position,
                                                        int32_t sortingOrder) override;

    void CurveMoveToUV(Game::IEffectObject& obj, int32_t u, int32_t v, float goalScale, float duration,
                       float curvePower, Game::Callback callback) override;
    void CurveMoveToUVMid(Game::IEffectObject& obj, int32_t u, int32_t v, float goalScale, float duration,
                          float curvePower, Game::Callback callback) override;
    void CurveMoveToOriginPosition(Game::IEffectObject& obj, Game::OriginPositionTypes position,
                                   Game::PlayerSides side, float goalScale, float duration, float curvePower,
                                   Game::Callback callback) override;
    void CurveMoveToLocalPosition(Game::IEffectObject& obj, Game::Vector3 position, float goalScale, float duration,
                                  float curvePower, Game::Callback callback) override;
    void CurveMoveToGoal(Game::IEffectObject& obj, Game::Vector3 goal, float goalScale, float duration,
                         float curvePower, Game::Callback callback) override;
    void CurveMoveToPiece(Game::IEffectObject& obj, Game::TazenPiece* goal, float goalScale, float duration,
                          float curvePower, Game::Callback callback) override;

    // The picture of a rules' object (none when it could not be made or is gone).
    std::shared_ptr<Platform::SceneObject> PictureOf(int64_t id) const;
    // The flight its picture is drawn on (none before a flight or after it landed).
    std::shared_ptr<FxUpdates::CurvedGoalUpdater> FlightOf(int64_t id) const;
    int32_t Created() const noexcept { return _timed.Created(); }

private:
    struct Picture {
        std::weak_ptr<Platform::SceneObject> Object;
        std::shared_ptr<FxUpdates::CurvedGoalUpdater> Flight;
    };

    void Made(int64_t id, Kinds kind, const Tessil::String& key, bool soundEnabled, int32_t spriteIndex) override;
    void Placed(int64_t id, Game::Vector3 position) override;
    void Scaled(int64_t id, Game::Vector3 scale) override;
    void Rotated(int64_t id, float degrees) override;
    void Parented(int64_t id, int64_t parentId, bool worldPositionStays) override;
    void Sorted(int64_t id, int32_t order) override;
    void Messaged(int64_t id, const Tessil::String& message) override;
    void DestroyedAfter(int64_t id, float delay) override;
    void Flown(int64_t id, const Game::EffectFlight& flight) override;
    void Landed(int64_t id) override;

    std::shared_ptr<Platform::SceneObject> Live(int64_t id) const;
    std::shared_ptr<Platform::SceneObject> MakePicture(Kinds kind, const std::string& key, bool soundEnabled,
                                                       int32_t spriteIndex);
    // Once per key: a scene without the art goes on without pictures.
    void Missing(const std::string& what, const std::string& key);

    Game::HeadlessEffectActors _timed;
    Helpers::IEffectBoardView& _board;
    std::map<int64_t, Picture> _pictures;
    std::set<std::string> _missing;
};

}  // namespace Varnik::Views
