#pragma once
// Effects without a scene: effect objects keep their placement, record what
// is done to them, and curve moves land through the scheduler after their
// duration (by the effect updaters' rule), at the goal.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/board/Geometry.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/BoardWindowCounts.h"
#include "game/board/contracts/Effects.h"
#include "game/headless/HeadlessViews.h"

namespace Varnik::Game {

// Where a curve move of the rules goes, as they named it (a cell, a cell's
// middle, an anchor, a board-local point, a piece), so a scene can draw the
// flight to its own place of that goal.
struct EffectFlight {
    enum class Goals { UV, UVMid, Origin, Local, Piece };
    Goals Goal = Goals::Local;
    int32_t U = 0, V = 0;
    OriginPositionTypes Origin = OriginPositionTypes::None;
    PlayerSides Side = PlayerSides::MySide;
    Vector3 Position;  // the rules' goal point (also for the other goals)
    TazenPiece* Piece = nullptr;
    float GoalScale = 1, Duration = 0, CurvePower = 0;
};

// What a scene draws of the rules' effect objects. Each hook hears a call
// after it was recorded and timed: the rules' answers, records and landings
// never wait on a picture.
class IEffectLooks {
public:
    enum class Kinds { Projectile, ImageEffect, PieceShape };
    virtual ~IEffectLooks() = default;
    // A new object of the rules, of `key` (actor key, effect type or piece key).
    virtual void Made(int64_t id, Kinds kind, const Tessil::String& key, bool soundEnabled, int32_t spriteIndex) = 0;
    virtual void Placed(int64_t id, Vector3 position) = 0;
    virtual void Scaled(int64_t id, Vector3 scale) = 0;
    virtual void Rotated(int64_t id, float degrees) = 0;
    // Under another effect object's picture, or the board's for none.
    virtual void Parented(int64_t id, int64_t parentId, bool worldPositionStays) = 0;
    virtual void Sorted(int64_t id, int32_t order) = 0;
    virtual void Messaged(int64_t id, const Tessil::String& message) = 0;
    virtual void DestroyedAfter(int64_t id, float delay) = 0;
    // A flight begins now; it lands (Landed) when the rules land it.
    virtual void Flown(int64_t id, const EffectFlight& flight) = 0;
    virtual void Landed(int64_t id) = 0;
};

class HeadlessEffectObject final : public IEffectObject, public HeadlessViewBase {
public:
    HeadlessEffectObject(HeadlessContext& context, int64_t id, IEffectLooks* looks = nullptr)
        : HeadlessViewBase(context, "fx", id), _looks(looks) {}
    int64_t Id() const noexcept override { return _id; }
    bool IsAlive() const noexcept override { return _objectAlive; }
    Vector3 LocalPosition() const override { return _position; }
    void SetLocalPosition(Vector3 position) override;
    Vector3 LocalScale() const override { return _scale; }
    void SetLocalScale(Vector3 scale) override;
    float LocalRotationZ() const override { return _rotation; }
    void SetLocalRotationZ(float degrees) override;
    void SetParent(IEffectObject* parent, bool worldPositionStays) override;
    void SetSortingOrder(int32_t order) override;
    void SendMessage(const Tessil::String& message) override;
    void DestroyAfter(float delay) override;

    // A flight of this object: lands after `duration` at `goal`, then `landed`.
    void Fly(const EffectFlight& flight, Callback landed);

private:
    IEffectLooks* _looks;
    Vector3 _position;
    Vector3 _scale{1, 1, 1};
    float _rotation = 0;
    bool _objectAlive = true;
};

class HeadlessEffectActors final : public IEffectActors {
public:
    HeadlessEffectActors(HeadlessContext& context, IBoardView& board) : _context(context), _board(board) {}

    EffectHandle CreateProjectile(const Tessil::String& actorKey, bool soundEnabled) override;
    EffectHandle CreateImageEffect(const Tessil::String& effectType, int32_t sortingOrder,
                                   int32_t spriteIndex) override;
    EffectHandle CreatePieceShape(const Tessil::String& pieceKey, int32_t sortingOrder) override;
    EffectHandle CreateProjectileAtOriginPosition(const Tessil::String& actorKey, OriginPositionTypes origin,
                                                  PlayerSides side, bool soundEnabled) override;
    EffectHandle CreateImageEffectAtOriginPosition(const Tessil::String& effectType, OriginPositionTypes origin,
                                                   PlayerSides side, int32_t sortingOrder) override;
    EffectHandle CreateProjectileAtLocalPosition(const Tessil::String& actorKey, Vector3 position,
                                                 bool soundEnabled) override;
    EffectHandle CreateImageEffectAtLocalPosition(const Tessil::String& effectType, Vector3 position,
                                                  int32_t sortingOrder) override;

    void CurveMoveToUV(IEffectObject& obj, int32_t u, int32_t v, float goalScale, float duration, float curvePower,
                       Callback callback) override;
    void CurveMoveToUVMid(IEffectObject& obj, int32_t u, int32_t v, float goalScale, float duration,
                          float curvePower, Callback callback) override;
    void CurveMoveToOriginPosition(IEffectObject& obj, OriginPositionTypes position, PlayerSides side,
                                   float goalScale, float duration, float curvePower, Callback callback) override;
    void CurveMoveToLocalPosition(IEffectObject& obj, Vector3 position, float goalScale, float duration,
                                  float curvePower, Callback callback) override;
    void CurveMoveToGoal(IEffectObject& obj, Vector3 goal, float goalScale, float duration, float curvePower,
                         Callback callback) override;
    void CurveMoveToPiece(IEffectObject& obj, TazenPiece* goal, float goalScale, float duration, float curvePower,
                          Callback callback) override;

    // Actor keys that name no effect actor: creating them answers none.
    void SetUnknownActors(std::set<std::string> keys) { _unknown = std::move(keys); }
    // Who draws the objects made from now on (none: nobody); it must outlive them.
    void SetLooks(IEffectLooks* looks) noexcept { _looks = looks; }
    int32_t Created() const noexcept { return static_cast<int32_t>(_objects.size()); }

private:
    std::shared_ptr<HeadlessEffectObject> Make(std::string_view call, const Tessil::String& key,
                                               IEffectLooks::Kinds kind, bool soundEnabled, int32_t spriteIndex);
    void Move(IEffectObject& obj, std::string_view call, EffectFlight flight, Callback callback);

    HeadlessContext& _context;
    IBoardView& _board;
    BoardUnits _units;  // the rules' default units: where a cell's goal is
    std::vector<std::shared_ptr<HeadlessEffectObject>> _objects;
    std::set<std::string> _unknown;
    IEffectLooks* _looks = nullptr;
};

// What the scenario answers for the world outside the board.
struct EnvironmentAnswers {
    std::map<std::string, bool> TutorialSwitches;
    std::set<std::string> Authorities;
    bool WeakSignal = false;
    // The server's play time left at game time 0; it runs down with game time.
    double RestTimeSeconds = 0;
    // A prolong request is refused with this status code name; empty: granted.
    std::string ProlongRefusal;
    float ProlongReplyAfter = 0.1f;  // seconds until the server answers
    float DialogCloseAfter = 0;  // seconds until an opened dialog closes by itself
    float DoorDuration = 0.5f;
};

// The trace line of a message dialog: "ShowOkDialog("text")".
std::string OkDialogTraceText(const Tessil::String& message);

class HeadlessEnvironment final : public WindowCountingEnvironment, public HeadlessViewBase {
public:
    HeadlessEnvironment(HeadlessContext& context, EnvironmentAnswers answers)
        : HeadlessViewBase(context, "env", 0), _answers(std::move(answers)) {}

    void DoControllerEvent(const Tessil::String& key) override;
    void DoControllerAction(const Tessil::String& key, const Tessil::String& argument) override;
    void PlaySound(const Tessil::String& name) override;
    bool GetTutorialSwitch(const Tessil::String& name) const override;
    void SetTutorialSwitch(const Tessil::String& name, bool on) override;
    void ShowTurnDialog(PlayerSides side) override;
    void OpenDialog(const Tessil::String& key, Callback onClosed) override;
    // Traced, not counted: a report adds no call to the run's result.
    void ShowOkDialog(const Tessil::String& message) override;
    void OpenDoor(Callback onDone) override;
    void CloseDoor(Callback onDone) override;
    void SendProlongBattleTime() override;
    Tessil::TimeSpan GetRestTime() const override;
    bool HasAuthority(const Tessil::String& authority) const override;
    bool IsWeakSignal() const override { return _answers.WeakSignal; }

    const EnvironmentAnswers& Answers() const noexcept { return _answers; }
    // Who hears a refused prolong request (the board).
    void SetProlongFailedHandler(std::function<void(const std::string&)> handler) {
        _prolongFailed = std::move(handler);
    }

private:
    template <class... A>
    void Env(std::string_view call, const std::tuple<A...>& args) const {
        _context.Trace.Record(TraceKind::Env, _object, 0, call, args);
    }
    EnvironmentAnswers _answers;
    std::function<void(const std::string&)> _prolongFailed;
};

}  // namespace Varnik::Game
