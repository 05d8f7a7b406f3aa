/*
 * Gives the rules' effects a visible body in the scene. The create and move calls pass straight to
 * _timed, which the constructor gives a pointer back to this object; the methods that take an id
 * are the other half, turning each stage of an effect's life into work on the scene object filed
 * under that id. _pictures links the stages, holding each object weakly along with its current
 * flight, so an id with no living picture is passed over. Made has to come first for an id, and
 * Landed closes what Flown started.
 */
#include "game/views/scene/SceneEffectActors.h"

#include "framework/core/environment/Logs.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/EffectHelper.h"
#include "game/views/SceneObjectHelper.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/ViewRecord.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace Varnik::Views {

using Helpers::EffectHelper;
using Platform::SceneObject;

SceneEffectActors::SceneEffectActors(Game::HeadlessContext& context, Game::IBoardView& rulesBoard,
                                     Helpers::IEffectBoardView& board)
    : _timed(context, rulesBoard), _board(board) {
    // _timed keeps this object's address as its looks, so the object must stay where it was built
    // for as long as _timed is in use.
    _timed.SetLooks(this);
}

// ---------------------------------------------------------------- the rules' calls, timed and recorded

Game::EffectHandle SceneEffectActors::CreateProjectile(const Tessil::String& actorKey, bool soundEnabled) {
    // The handle comes from _timed, not from a picture, so the rules get the same kind of handle
    // whether or not a picture could be made.
    return _timed.CreateProjectile(actorKey, soundEnabled);
}

Game::EffectHandle SceneEffectActors::CreateImageEffect(const Tessil::String& effectType, int32_t sortingOrder,
                                                        int32_t spriteIndex) {
    return _timed.CreateImageEffect(effectType, sortingOrder, spriteIndex);
}

Game::EffectHandle SceneEffectActors::CreatePieceShape(const Tessil::String& pieceKey, int32_t sortingOrder) {
    return _timed.CreatePieceShape(pieceKey, sortingOrder);
}

Game::EffectHandle SceneEffectActors::CreateProjectileAtOriginPosition(const Tessil::String& actorKey,
                                                                       Game::OriginPositionTypes origin,
                                                                       Game::PlayerSides side, bool soundEnabled) {
    return _timed.CreateProjectileAtOriginPosition(actorKey, origin, side, soundEnabled);
}

Game::EffectHandle SceneEffectActors::CreateImageEffectAtOriginPosition(const Tessil::String& effectType,
                                                                        Game::OriginPositionTypes origin,
                                                                        Game::PlayerSides side, int32_t sortingOrder) {
    return _timed.CreateImageEffectAtOriginPosition(effectType, origin, side, sortingOrder);
}

Game::EffectHandle SceneEffectActors::CreateProjectileAtLocalPosition(const Tessil::String& actorKey,
                                                                      Game::Vector3 position, bool soundEnabled) {
    return _timed.CreateProjectileAtLocalPosition(actorKey, position, soundEnabled);
}

Game::EffectHandle SceneEffectActors::CreateImageEffectAtLocalPosition(const Tessil::String& effectType,
                                                                       Game::Vector3 position, int32_t sortingOrder) {
    return _timed.CreateImageEffectAtLocalPosition(effectType, position, sortingOrder);
}

void SceneEffectActors::CurveMoveToUV(Game::IEffectObject& obj, int32_t u, int32_t v, float goalScale, float duration,
                                      float curvePower, Game::Callback callback) {
    // The callback goes to _timed along with the move. No updater in this file ever receives it,
    // so a missing or late picture cannot hold up what the rules do on landing.
    _timed.CurveMoveToUV(obj, u, v, goalScale, duration, curvePower, std::move(callback));
}

void SceneEffectActors::CurveMoveToUVMid(Game::IEffectObject& obj, int32_t u, int32_t v, float goalScale,
                                         float duration, float curvePower, Game::Callback callback) {
    _timed.CurveMoveToUVMid(obj, u, v, goalScale, duration, curvePower, std::move(callback));
}

void SceneEffectActors::CurveMoveToOriginPosition(Game::IEffectObject& obj, Game::OriginPositionTypes position,
                                                  Game::PlayerSides side, float goalScale, float duration,
                                                  float curvePower, Game::Callback callback) {
    _timed.CurveMoveToOriginPosition(obj, position, side, goalScale, duration, curvePower, std::move(callback));
}

void SceneEffectActors::CurveMoveToLocalPosition(Game::IEffectObject& obj, Game::Vector3 position, float goalScale,
                                                 float duration, float curvePower, Game::Callback callback) {
    _timed.CurveMoveToLocalPosition(obj, position, goalScale, duration, curvePower, std::move(callback));
}

void SceneEffectActors::CurveMoveToGoal(Game::IEffectObject& obj, Game::Vector3 goal, float goalScale, float duration,
                                        float curvePower, Game::Callback callback) {
    _timed.CurveMoveToGoal(obj, goal, goalScale, duration, curvePower, std::move(callback));
}

void SceneEffectActors::CurveMoveToPiece(Game::IEffectObject& obj, Game::TazenPiece* goal, float goalScale,
                                         float duration, float curvePower, Game::Callback callback) {
    // The goal piece is passed on as it is; the picture's side looks up the piece's view later, in
    // Flown.
    _timed.CurveMoveToPiece(obj, goal, goalScale, duration, curvePower, std::move(callback));
}

// ---------------------------------------------------------------- the pictures

std::shared_ptr<SceneObject> SceneEffectActors::Live(int64_t id) const {
    // Gives null both for an id that was not filed and for an object that has since been
    // destroyed. The shared pointer returned keeps the object alive while the caller works on it.
    auto it = _pictures.find(id);
    return it == _pictures.end() ? nullptr : it->second.Object.lock();
}

std::shared_ptr<SceneObject> SceneEffectActors::PictureOf(int64_t id) const { return Live(id); }

std::shared_ptr<FxUpdates::CurvedGoalUpdater> SceneEffectActors::FlightOf(int64_t id) const {
    // Unlike Live, this does not ask whether the object still exists: a flight stays here until
    // Landed takes it, a new flight replaces it or Made clears the entry.
    auto it = _pictures.find(id);
    return it == _pictures.end() ? nullptr : it->second.Flight;
}

void SceneEffectActors::Missing(const std::string& what, const std::string& key) {
    // The set remembers each text and key together, so an effect made fifty times with the same
    // unknown key logs one warning, while a second unknown key still gets its own.
    if (!_missing.insert(what + key).second) return;
    Tessil::Logs::LogWarning(Tessil::LogMessage(what + key));
}

std::shared_ptr<SceneObject> SceneEffectActors::MakePicture(Kinds kind, const std::string& key, bool soundEnabled,
                                                            int32_t spriteIndex) {
    switch (kind) {
        case Kinds::Projectile: {
            if (auto projectile = EffectHelper::CreateProjectile(_board, key, soundEnabled)) return projectile;
            // As the effect helper does for a projectile it cannot make.
            Missing("No effect actor shows ", key);
            return EffectHelper::CreateImageEffect(_board, _board.StandardEffectType(), 2);
        }
        case Kinds::ImageEffect: {
            // Made with sorting order 0 because Made is told no order; Sorted sets the real one.
            auto effect = EffectHelper::CreateImageEffect(_board, key, 0, spriteIndex);
            if (!effect) Missing("No effect template for ", key);
            return effect;
        }
        case Kinds::PieceShape: {
            auto shape = EffectHelper::CreatePieceShape(_board, key, 0);
            if (!shape) Missing("No piece shape for ", key);
            return shape;
        }
    }
    // Reached for a kind outside the three cases; Made then files nothing.
    return nullptr;
}

void SceneEffectActors::Made(int64_t id, Kinds kind, const Tessil::String& key, bool soundEnabled,
                             int32_t spriteIndex) {
    // The pictures that went are forgotten.
    for (auto it = _pictures.begin(); it != _pictures.end();)
        it = it->second.Object.expired() ? _pictures.erase(it) : std::next(it);
    // When no picture results, no entry is filed, and the later calls for this id find nothing to
    // act on. The entry does not own the object: something else in the scene must hold it, or it
    // is gone once this local pointer is.
    auto picture = MakePicture(kind, key.IsNull() ? std::string() : key.str(), soundEnabled, spriteIndex);
    if (picture) _pictures[id].Object = picture;
}

void SceneEffectActors::Placed(int64_t id, Game::Vector3 position) {
    // The position is local, so it is measured from the parent that Parented last set.
    if (auto obj = Live(id)) obj->SetLocalPosition(ToEngine(position));
}

void SceneEffectActors::Scaled(int64_t id, Game::Vector3 scale) {
    if (auto obj = Live(id)) obj->SetLocalScale(ToEngine(scale));
}

void SceneEffectActors::Rotated(int64_t id, float degrees) {
    // Turns about the z axis alone; the x and y angles are set to 0 each time.
    if (auto obj = Live(id)) obj->SetLocalEulerAngles(Platform::Vector3(0, 0, degrees));
}

void SceneEffectActors::Parented(int64_t id, int64_t parentId, bool worldPositionStays) {
    auto obj = Live(id);
    // An unknown or destroyed child is left alone, which differs from a missing parent: that one
    // is replaced by the board.
    if (!obj) return;
    // An object whose parent has no picture hangs under the board, as for none.
    auto parent = parentId ? Live(parentId) : nullptr;
    // A parentId of 0 means no parent and ends here as well, so a picture hangs either under
    // another picture or under the board's object.
    obj->SetParent(parent ? parent.get() : &_board.ViewObject(), worldPositionStays);
}

void SceneEffectActors::Sorted(int64_t id, int32_t order) {
    auto obj = Live(id);
    if (!obj) return;
    // The sprite may sit on the object itself or on a child named "image", so both are given the
    // order; whichever has no renderer is passed over.
    if (auto renderer = obj->GetComponent<Platform::SpriteRenderer>()) renderer->SortingOrder = order;
    if (auto image = obj->FindChild("image"))
        if (auto renderer = image->GetComponent<Platform::SpriteRenderer>()) renderer->SortingOrder = order;
}

void SceneEffectActors::Messaged(int64_t id, const Tessil::String& message) {
    // A null message is sent as an empty string.
    if (auto obj = Live(id)) obj->SendMessage(message.IsNull() ? std::string() : message.str());
}

void SceneEffectActors::DestroyedAfter(int64_t id, float delay) {
    auto obj = Live(id);
    if (!obj) return;
    // A delay of 0 or less takes the overload without a delay. The entry stays in _pictures until
    // a later Made finds the object gone and erases it.
    if (delay > 0)
        obj->GetEngine().Destroy(obj, delay);
    else
        obj->GetEngine().Destroy(obj);
}

void SceneEffectActors::Flown(int64_t id, const Game::EffectFlight& flight) {
    auto obj = Live(id);
    if (!obj) return;
    // Live has just found this id, so the index operator returns the existing entry and adds none.
    Picture& picture = _pictures[id];
    // A new flight replaces the one under way, as the rules' landing does.
    auto fx = obj->GetComponent<FxUpdates::FxUpdateComponent>();
    // Without this, the old updater and the new one would both move the same object, each towards
    // its own goal.
    if (picture.Flight && fx) fx->RemoveUpdater(picture.Flight);
    // The rules give one scale for all axes: a GoalScale of 0.5 becomes (0.5, 0.5, 0.5).
    const Platform::Vector3 scale(flight.GoalScale, flight.GoalScale, flight.GoalScale);
    using Goals = Game::EffectFlight::Goals;
    std::shared_ptr<FxUpdates::CurvedGoalUpdater> updater;
    switch (flight.Goal) {
        case Goals::UV:
            updater = EffectHelper::CurveMoveToUV(_board, *obj, flight.U, flight.V, scale, flight.Duration,
                                                  flight.CurvePower);
            break;
        case Goals::UVMid:
            updater = EffectHelper::CurveMoveToUVMid(_board, *obj, flight.U, flight.V, scale, flight.Duration,
                                                     flight.CurvePower);
            break;
        case Goals::Origin:
            // The two enums are converted by number, so their members must keep equal values;
            // reordering one alone would send pictures to the wrong origin.
            updater = EffectHelper::CurveMoveToOriginPosition(
                _board, *obj, static_cast<Helpers::OriginPositionTypes>(static_cast<int32_t>(flight.Origin)),
                flight.Side, scale, flight.Duration, flight.CurvePower);
            break;
        case Goals::Local:
            // A local goal needs no conversion from board cells, so the position goes directly to
            // CurveMoveToGoal.
            updater = EffectHelper::CurveMoveToGoal(_board, *obj, ToEngine(flight.Position), scale, flight.Duration,
                                                    flight.CurvePower);
            break;
        case Goals::Piece: {
            auto view = flight.Piece ? flight.Piece->PieceView() : nullptr;
            // Following a piece needs the scene object behind its view. A null piece, a view of
            // another type and a component without an owner all end in the branch below.
            auto* component = dynamic_cast<PieceComponent*>(view.get());
            if (component && component->Owner())
                updater = EffectHelper::CurveMoveToPiece(_board, *obj, *component->Owner(), scale, flight.Duration,
                                                         flight.CurvePower);
            else  // no piece to follow: the flight stays where it is, as the rules' does
                updater = EffectHelper::CurveMoveToGoal(_board, *obj, obj->LocalPosition(), scale, flight.Duration,
                                                        flight.CurvePower);
            break;
        }
    }
    // Filed even when it is null, so that Landed does not find the flight just removed.
    picture.Flight = updater;
    // The updater runs from the next frame: a first step inside this frame
    // keeps the picture from landing a frame after the rules land it.
    if (updater && obj->GetEngine().InFrame()) updater->Update(*obj);
}

void SceneEffectActors::Landed(int64_t id) {
    auto it = _pictures.find(id);
    if (it == _pictures.end()) return;
    // Moving the flight out empties the entry, so a second Landed for the same flight finds
    // nothing and changes nothing.
    auto flight = std::move(it->second.Flight);
    auto obj = it->second.Object.lock();
    if (!obj || !flight) return;
    // The rules' landing frame: a picture the frames have not brought home yet
    // stands at its goal now.
    if (flight->IsRunning()) {
        // The updater goes first, so no later step can pull the picture away from the goal set
        // below. A flight that has already finished skips this block and keeps the place and scale
        // it has.
        if (auto fx = obj->GetComponent<FxUpdates::FxUpdateComponent>()) fx->RemoveUpdater(flight);
        obj->SetLocalPosition(flight->Goal());
        obj->SetLocalScale(flight->GoalScale());
    }
}

}  // namespace Varnik::Views
