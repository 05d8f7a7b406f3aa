/*
 * Plays the effect and environment side of a game without a scene: calls go to the trace, and what
 * takes time finishes through the scheduler. Objects come out of Make, which numbers them, keeps
 * them and announces them to the looks, if there are any. The curve moves build an EffectFlight
 * and meet in Move, which traces it and passes it to the object's Fly; position and scale jump to
 * the goal on landing, and then the caller's callback runs. The environment replies from its own
 * copy of the answers, which SetTutorialSwitch changes during the run.
 */
#include "game/headless/HeadlessEffects.h"

#include <algorithm>

#include "game/board/contracts/LookDurations.h"

namespace Varnik::Game {

// Position, scale and rotation are stored and shown to the looks but leave no trace line, so a
// trace comparison does not notice a changed placement. SetParent, SetSortingOrder and SendMessage
// do the reverse: traced, not stored.
void HeadlessEffectObject::SetLocalPosition(Vector3 position) {
    _position = position;
    if (_looks) _looks->Placed(_id, position);
}

void HeadlessEffectObject::SetLocalScale(Vector3 scale) {
    _scale = scale;
    if (_looks) _looks->Scaled(_id, scale);
}

void HeadlessEffectObject::SetLocalRotationZ(float degrees) {
    _rotation = degrees;
    if (_looks) _looks->Rotated(_id, degrees);
}

void HeadlessEffectObject::SetParent(IEffectObject* parent, bool worldPositionStays) {
    _context.Trace.Record(TraceKind::Effect, _object, _id, "SetParent", std::forward_as_tuple(parent, worldPositionStays));
    // Id 0 stands for no parent; it cannot clash with an object from Make, whose ids start at 1.
    if (_looks) _looks->Parented(_id, parent ? parent->Id() : 0, worldPositionStays);
}

void HeadlessEffectObject::SetSortingOrder(int32_t order) {
    _context.Trace.Record(TraceKind::Effect, _object, _id, "SetSortingOrder", std::forward_as_tuple(order));
    if (_looks) _looks->Sorted(_id, order);
}

void HeadlessEffectObject::SendMessage(const Tessil::String& message) {
    _context.Trace.Record(TraceKind::Effect, _object, _id, "SendMessage", std::forward_as_tuple(message));
    if (_looks) _looks->Messaged(_id, message);
}

void HeadlessEffectObject::DestroyAfter(float delay) {
    _context.Trace.Record(TraceKind::Effect, _object, _id, "DestroyAfter", std::forward_as_tuple(delay));
    if (_looks) _looks->DestroyedAfter(_id, delay);
    // Written as a negation so that a NaN delay also counts as no delay. The object is then dead
    // before this call returns, while a positive delay keeps it alive until the timer fires.
    if (!(delay > 0)) {
        _objectAlive = false;
        return;
    }
    Later(delay, [this] { _objectAlive = false; });
}

// Starts a flight without moving anything: until the landing, LocalPosition and LocalScale keep
// answering the old values. A second flight does not cancel the first; each one sets its own goal
// when it lands, so the last to land decides the placement.
void HeadlessEffectObject::Fly(const EffectFlight& flight, Callback landed) {
    if (_looks) _looks->Flown(_id, flight);
    // The goal and scale are copied into the closure because the flight belongs to the caller and
    // is gone by the time the timer fires.
    Later(
        flight.Duration,
        [this, goal = flight.Position, goalScale = flight.GoalScale, landed = std::move(landed)] {
            // The placement is set before the callback, so the callback already sees the object at
            // its goal. The fields are written directly, so the looks hear one Landed instead of
            // Placed and Scaled.
            _position = goal;
            _scale = {goalScale, goalScale, goalScale};
            if (_looks) _looks->Landed(_id);
            if (landed) landed();
        },
        CompletionRule::Updater);
}

std::shared_ptr<HeadlessEffectObject> HeadlessEffectActors::Make(std::string_view call, const Tessil::String& key,
                                                                 IEffectLooks::Kinds kind, bool soundEnabled,
                                                                 int32_t spriteIndex) {
    // The id is the number of objects made so far plus one. The looks pointer is handed over here,
    // so a later SetLooks does not reach objects that already exist.
    auto fx = std::make_shared<HeadlessEffectObject>(_context, static_cast<int64_t>(_objects.size()) + 1, _looks);
    _context.Trace.Record(TraceKind::Effect, "effects", 0, call, std::forward_as_tuple(key, fx->Id()));
    // Nothing is taken out of this list, which keeps the ids unique; Created therefore counts dead
    // objects too.
    _objects.push_back(fx);
    if (_looks) _looks->Made(fx->Id(), kind, key, soundEnabled, spriteIndex);
    return fx;
}

EffectHandle HeadlessEffectActors::CreateProjectile(const Tessil::String& actorKey, bool soundEnabled) {
    // An empty or unknown key gives null and leaves no object, id or trace line. The two
    // projectile methods that also place the object use this null to switch to an image effect.
    if (actorKey.IsNullOrEmpty() || _unknown.count(actorKey.str())) return nullptr;
    return Make("CreateProjectile", actorKey, IEffectLooks::Kinds::Projectile, soundEnabled, 0);
}

EffectHandle HeadlessEffectActors::CreateImageEffect(const Tessil::String& effectType, int32_t sortingOrder,
                                                     int32_t spriteIndex) {
    if (effectType.IsNullOrEmpty()) return nullptr;
    auto fx = Make("CreateImageEffect", effectType, IEffectLooks::Kinds::ImageEffect, false, spriteIndex);
    // Adds a second trace line, SetSortingOrder, right after the creation line.
    fx->SetSortingOrder(sortingOrder);
    return fx;
}

// Unlike the other two creators this one does not test its key, so an empty key still makes an
// object.
EffectHandle HeadlessEffectActors::CreatePieceShape(const Tessil::String& pieceKey, int32_t sortingOrder) {
    auto fx = Make("CreatePieceShape", pieceKey, IEffectLooks::Kinds::PieceShape, false, 0);
    fx->SetSortingOrder(sortingOrder);
    return fx;
}

EffectHandle HeadlessEffectActors::CreateProjectileAtOriginPosition(const Tessil::String& actorKey,
                                                                    OriginPositionTypes origin, PlayerSides side,
                                                                    bool soundEnabled) {
    auto fx = CreateProjectile(actorKey, soundEnabled);
    // The replacement is the board's standard effect at sorting order 2, placed at the same
    // origin; the sound flag is dropped. The result can still be null if that effect type is
    // empty.
    if (!fx) return CreateImageEffectAtOriginPosition(_board.GetEffectTypes().StandardEffectType, origin, side, 2);
    fx->SetLocalPosition(_board.GetOriginPosition(origin, side, false));
    return fx;
}

EffectHandle HeadlessEffectActors::CreateImageEffectAtOriginPosition(const Tessil::String& effectType,
                                                                     OriginPositionTypes origin, PlayerSides side,
                                                                     int32_t sortingOrder) {
    auto fx = CreateImageEffect(effectType, sortingOrder, 0);
    if (fx) fx->SetLocalPosition(_board.GetOriginPosition(origin, side, false));
    return fx;
}

EffectHandle HeadlessEffectActors::CreateProjectileAtLocalPosition(const Tessil::String& actorKey, Vector3 position,
                                                                   bool soundEnabled) {
    auto fx = CreateProjectile(actorKey, soundEnabled);
    if (!fx) return CreateImageEffectAtLocalPosition(_board.GetEffectTypes().StandardEffectType, position, 2);
    fx->SetLocalPosition(position);
    return fx;
}

EffectHandle HeadlessEffectActors::CreateImageEffectAtLocalPosition(const Tessil::String& effectType,
                                                                    Vector3 position, int32_t sortingOrder) {
    auto fx = CreateImageEffect(effectType, sortingOrder, 0);
    if (fx) fx->SetLocalPosition(position);
    return fx;
}

// Every curve move ends here. The trace line is written at the start of the flight and holds the
// goal point, scale, duration and curve power, but not the cell, anchor or piece the goal came
// from.
void HeadlessEffectActors::Move(IEffectObject& obj, std::string_view call, EffectFlight flight, Callback callback) {
    _context.Trace.Record(TraceKind::Effect, "fx", obj.Id(), call,
                          std::forward_as_tuple(flight.Position, flight.GoalScale, flight.Duration, flight.CurvePower));
    // Only this class's own objects can be flown. For another class the position is left alone and
    // just the callback is timed, under the same completion rule.
    if (auto* fx = dynamic_cast<HeadlessEffectObject*>(&obj)) {
        fx->Fly(flight, std::move(callback));
        return;
    }
    // Someone else's object: land by time alone.
    _context.Scheduler.After(flight.Duration, &obj, [cb = std::move(callback)] {
        if (cb) cb();
    }, CompletionRule::Updater);
}

namespace {
EffectFlight Flight(EffectFlight::Goals goal, Vector3 position, float goalScale, float duration, float curvePower) {
    EffectFlight f;
    f.Goal = goal;
    f.Position = position;
    f.GoalScale = goalScale;
    f.Duration = duration;
    f.CurvePower = curvePower;
    return f;
}
}  // namespace

void HeadlessEffectActors::CurveMoveToUV(IEffectObject& obj, int32_t u, int32_t v, float goalScale, float duration,
                                         float curvePower, Callback callback) {
    Vector3 goal = _units.PiecePosition(u, v);
    // Shifts the cell's position by half a unit right and down, so (2, -3, 0) becomes (2.5, -3.5,
    // 0). CurveMoveToUVMid takes the centre from the units and adds no shift.
    goal = MathHelper::Add(goal, Vector3{0.5f, -0.5f, 0.0f});
    EffectFlight f = Flight(EffectFlight::Goals::UV, goal, goalScale, duration, curvePower);
    f.U = u;
    f.V = v;
    Move(obj, "CurveMoveToUV", f, std::move(callback));
}

void HeadlessEffectActors::CurveMoveToUVMid(IEffectObject& obj, int32_t u, int32_t v, float goalScale,
                                            float duration, float curvePower, Callback callback) {
    EffectFlight f =
        Flight(EffectFlight::Goals::UVMid, _units.PiecePositionCenter(u, v), goalScale, duration, curvePower);
    f.U = u;
    f.V = v;
    Move(obj, "CurveMoveToUVMid", f, std::move(callback));
}

void HeadlessEffectActors::CurveMoveToOriginPosition(IEffectObject& obj, OriginPositionTypes position,
                                                     PlayerSides side, float goalScale, float duration,
                                                     float curvePower, Callback callback) {
    // The anchor is looked up once, at the start; if it moves during the flight, the goal does not
    // follow.
    EffectFlight f = Flight(EffectFlight::Goals::Origin, _board.GetOriginPosition(position, side, false), goalScale,
                            duration, curvePower);
    f.Origin = position;
    f.Side = side;
    Move(obj, "CurveMoveToOriginPosition", f, std::move(callback));
}

void HeadlessEffectActors::CurveMoveToLocalPosition(IEffectObject& obj, Vector3 position, float goalScale,
                                                    float duration, float curvePower, Callback callback) {
    Move(obj, "CurveMoveToLocalPosition", Flight(EffectFlight::Goals::Local, position, goalScale, duration, curvePower),
         std::move(callback));
}

void HeadlessEffectActors::CurveMoveToGoal(IEffectObject& obj, Vector3 goal, float goalScale, float duration,
                                           float curvePower, Callback callback) {
    // Uses the same Local goal as CurveMoveToLocalPosition; the two differ only in the call name
    // in the trace.
    Move(obj, "CurveMoveToGoal", Flight(EffectFlight::Goals::Local, goal, goalScale, duration, curvePower),
         std::move(callback));
}

void HeadlessEffectActors::CurveMoveToPiece(IEffectObject& obj, TazenPiece* goal, float goalScale, float duration,
                                            float curvePower, Callback callback) {
    // The piece's place is the board's to tell; headless the flight ends where it started.
    EffectFlight f = Flight(EffectFlight::Goals::Piece, obj.LocalPosition(), goalScale, duration, curvePower);
    // The piece is carried along for the looks only. The landing uses the start position, so a
    // position set during the flight is overwritten by it.
    f.Piece = goal;
    Move(obj, "CurveMoveToPiece", f, std::move(callback));
}

// ---------------------------------------------------------------- environment

void HeadlessEnvironment::DoControllerEvent(const Tessil::String& key) {
    Env("DoControllerEvent", std::forward_as_tuple(key));
}

void HeadlessEnvironment::DoControllerAction(const Tessil::String& key, const Tessil::String& argument) {
    Env("DoControllerAction", std::forward_as_tuple(key, argument));
}

void HeadlessEnvironment::PlaySound(const Tessil::String& name) { Env("PlaySound", std::forward_as_tuple(name)); }

bool HeadlessEnvironment::GetTutorialSwitch(const Tessil::String& name) const {
    // Looks up with find, so asking does not add an entry; a switch that was never set answers
    // false, like one that is off.
    auto it = _answers.TutorialSwitches.find(name.str());
    return it != _answers.TutorialSwitches.end() && it->second;
}

void HeadlessEnvironment::SetTutorialSwitch(const Tessil::String& name, bool on) {
    Env("SetTutorialSwitch", std::forward_as_tuple(name, on));
    _answers.TutorialSwitches[name.str()] = on;
}

void HeadlessEnvironment::ShowTurnDialog(PlayerSides side) { Env("ShowTurnDialog", std::forward_as_tuple(side)); }

void HeadlessEnvironment::OpenDialog(const Tessil::String& key, Callback onClosed) {
    Env("OpenDialog", std::forward_as_tuple(key));
    // Without a callback nothing is scheduled, and the trace line is all that remains of the call.
    // The door methods work the same way.
    if (onClosed) Later(_answers.DialogCloseAfter, std::move(onClosed));
}

std::string OkDialogTraceText(const Tessil::String& message) {
    std::string line = "ShowOkDialog(";
    TraceText::Append(line, message);
    line += ')';
    return line;
}

void HeadlessEnvironment::ShowOkDialog(const Tessil::String& message) {
    _context.Trace.Note(TraceKind::Env, _object, 0, OkDialogTraceText(message));
}

void HeadlessEnvironment::OpenDoor(Callback onDone) {
    Env("OpenDoor", std::tuple<>());
    if (onDone) Later(_answers.DoorDuration, std::move(onDone));
}

void HeadlessEnvironment::CloseDoor(Callback onDone) {
    Env("CloseDoor", std::tuple<>());
    if (onDone) Later(_answers.DoorDuration, std::move(onDone));
}

void HeadlessEnvironment::SendProlongBattleTime() {
    Env("SendProlongBattleTime", std::tuple<>());
    // A granted request gets no reply at all; only a refusal comes back.
    if (_answers.ProlongRefusal.empty()) return;
    // The refusal is traced even when no handler is set. The handler is read when the reply fires,
    // so one set after the request still hears it.
    Later(_answers.ProlongReplyAfter, [this] {
        Env("ProlongBattleTimeFailed", std::forward_as_tuple(_answers.ProlongRefusal));
        if (_prolongFailed) _prolongFailed(_answers.ProlongRefusal);
    });
}

Tessil::TimeSpan HeadlessEnvironment::GetRestTime() const {
    // Counts down with game time and stops at zero: with 90 seconds given, game time 30.5 leaves
    // 59.5 and game time 100 leaves 0, not -10.
    const double rest = _answers.RestTimeSeconds - static_cast<double>(_context.Time.Time());
    return Tessil::TimeSpan::FromSeconds(rest > 0 ? rest : 0.0);
}

bool HeadlessEnvironment::HasAuthority(const Tessil::String& authority) const {
    return _answers.Authorities.count(authority.str()) != 0;
}

}  // namespace Varnik::Game
