/*
 * Places and moves the stick's scene object and its pieces as the rules ask, and turns the pointer
 * into recorded commands for the session. The board view is held by a weak handle that is locked
 * again where it is needed, and the geometry helpers give 0 once it is gone. ReadPointer leads the
 * input: Press notes where the touch began, held frames drag on the board or slide the stick, and
 * Release ends the touch. These handlers share the touch's start cell, its moved flag and the
 * stick's last height, so a Press has to come before the others.
 */
#include "game/views/scene/StickComponent.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <string>

#include "config/GameConfigInfo.h"
#include "game/board/GamePlays.h"
#include "game/board/GameSession.h"
#include "game/board/TazenBoard.h"
#include "game/board/contracts/LookDurations.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/pieces/LineMatcher.h"
#include "game/views/FxUpdates.h"
#include "game/views/RandomSprite.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "model/definitions/StickInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace Varnik::Views {

namespace {
// The pointer's cell as the board input takes it and a record keeps it.
int32_t PointerCell(int32_t n) noexcept {
    // Cells far off the board are held to the bound on both sides, so a wild pointer still gives a
    // value the command may carry.
    return std::clamp(n, -Game::PointerCellBound, Game::PointerCellBound);
}

// The pointer reaches the board through the session's door: applied now,
// and recorded, so that a game played by hand replays call for call.
void ApplyPointer(Game::GameSession& session, const char* kind, std::map<std::string, int32_t> values) {
    Game::MatchCommand command;
    command.Kind = kind;
    command.Values = std::move(values);
    session.ApplyRecorded(command);
}

void ApplyPointerCell(Game::GameSession& session, const char* kind, Game::Int2 cell) {
    ApplyPointer(session, kind, {{"u", PointerCell(cell.U)}, {"v", PointerCell(cell.V)}});
}

// Null for no piece, for a piece without a view and for a view of another class, so callers test
// one result. The pointer is borrowed: the handle taken here is let go on return.
PieceComponent* ViewOf(Game::TazenPiece* piece) {
    if (!piece) return nullptr;
    auto view = piece->PieceView();
    return dynamic_cast<PieceComponent*>(view.get());
}

}  // namespace

void StickComponent::Attach(Game::ViewTrace* trace) { _record.Attach(trace, "stick", 0); }

// Copies the values as they stand now; a later change to this component's fields reaches the
// rules' stick only through another call.
void StickComponent::HandLookTo(Game::TazenStick& stick) const {
    stick.PierceScale = PierceScale;
    stick.PierceScaleDuration = PierceScaleDuration;
    stick.PierceEffectDuration = PierceEffectDuration;
}

// Looked up on each call and not kept, so the stick is null as soon as the board view is gone.
Game::TazenStick* StickComponent::Rules() const noexcept {
    auto board = Board.lock();
    return board ? board->StickMain() : nullptr;
}

// The depth set by the scene is kept here because PlaceStick writes it back with every move.
// Placing the stick before this has run would use whatever _stickZ held until then.
void StickComponent::Awake() {
    if (Platform::SceneObject* self = Owner()) _stickZ = self->LocalPosition().z;
}

// The stick starts out of sight and stays there until the rules place it or set it up.
void StickComponent::Start() { SetInvisiblePosition(); }

// ---------------------------------------------------------------- geometry

// Heights are measured from the units' corner (OffsetY), where the rules'
// automation reads rows.
float StickComponent::GetStickInitialY() const {
    const Game::TazenStick* stick = Rules();
    return stick ? stick->GetStickInitialY() : 0.0f;
}

// Rows count downwards, hence the minus: with StickInitialV 10 the height is 18 cell heights below
// OffsetY, eight rows under row 10.
float StickComponent::GetStickInvisibleY() const {
    auto board = Board.lock();
    if (!board) return 0;
    const Game::BoardUnits& units = board->Units;
    return units.OffsetY + static_cast<float>(-board->StickInitialV - 8) * units.CellHeight;
}

// The middle of the board for an even width: with 8 columns, 3 + 1 = 4 cell widths from OffsetX.
// The division is of integers, so 7 columns give 2 + 1 = 3, the left edge of the middle column.
float StickComponent::HomeX() const {
    auto board = Board.lock();
    if (!board) return 0;
    const Game::BoardUnits& units = board->Units;
    return units.OffsetX + static_cast<float>(board->BoardSizeU / 2 - 1) * units.CellWidth + units.CellWidth;
}

// The three rows from one past BoardSizeV, without the two outer columns on each side. On an 8 by
// 8 board that is v 9 to 11 and u 2 to 5, both ends included.
bool StickComponent::IsInActionArea(int32_t u, int32_t v) const {
    auto board = Board.lock();
    if (!board) return false;
    return v >= board->BoardSizeV + 1 && v <= board->BoardSizeV + 3 && u >= 2 && u <= board->BoardSizeU - 3;
}

Platform::Vector3 StickComponent::LocalPosition() const {
    const Platform::SceneObject* self = Owner();
    return self ? self->LocalPosition() : Platform::Vector3();
}

void StickComponent::PlaceStick(float x, float y) {
    if (Platform::SceneObject* self = Owner()) self->SetLocalPosition(Platform::Vector3(x, y, _stickZ));
}

// Without a board both coordinates would come out as 0 and put the stick at the origin, so it is
// left where it is.
void StickComponent::SetInvisiblePosition() {
    if (Board.expired()) return;
    PlaceStick(HomeX(), GetStickInvisibleY());
}

// ---------------------------------------------------------------- the rules' calls

void StickComponent::LookPlain(std::string_view call) {
    // A call with any other name falls through and changes nothing.
    if (call == "SetInitialPosition") {
        if (!Board.expired()) PlaceStick(HomeX(), GetStickInitialY());
    } else if (call == "StartMatchPopParticleEffect") {
        Platform::SceneObject* self = Owner();
        if (!self || !MatchPopParticleType) return;
        auto fx = self->GetEngine().Instantiate(*MatchPopParticleType, self, false);
        // The position is local to the stick, so the effect goes along with it when it moves.
        fx->SetLocalPosition(Platform::Vector3(0, 0, -7));
    }
}

// Copies of a board match's pieces fly from where they are drawn into the
// stick, which pops its pieces of that kind. They are looks only: a scene
// object of the dummy's shape each, no piece of the rules.
void StickComponent::FlyPopBackCopies(const Game::PieceMatch& match) {
    Platform::SceneObject* self = Owner();
    auto board = Board.lock();
    if (!self || !board) return;
    Platform::Engine& engine = GetEngine();
    const std::string templ = GameSceneBuilder::PieceSpriteKey(SceneGameConfig().PowerPieceDummy.str());
    if (!engine.Templates().Contains(templ)) return;  // no dummy shape: no copies
    // The updater needs a shared handle to its goal, so the stick's object stays alive for as long
    // as a flight holds it.
    const std::shared_ptr<Platform::SceneObject> goal = self->shared_from_this();
    for (Game::TazenPiece* piece : match.MatchedPieces) {
        auto view = piece ? piece->PieceView() : nullptr;
        if (!view) continue;
        auto copy = engine.Templates().Instantiate(templ, self, false);
        if (!copy) continue;
        // The copy is a child of the stick, so the piece's drawn position is turned into the
        // stick's frame. Only x and y are taken from it; the depth is the main layer's.
        const Platform::Vector3 at = self->InverseTransformPoint(ToEngine(view->GetPosition(true)));
        copy->SetLocalPosition(Platform::Vector3(at.x, at.y, board->Units.LayerMainZ));
        if (auto image = copy->FindChild("image")) {
            if (auto chooser = image->GetComponent<Helpers::RandomSprite>()) chooser->UpdateIndex(3);
            if (auto renderer = image->GetComponent<Platform::SpriteRenderer>())
                renderer->SortingOrder = PieceComponent::PieceFlyingRenderOrder;
        }
        // The template may already carry an update component, and a second one is added only if it
        // does not.
        auto fx = copy->GetComponent<FxUpdates::FxUpdateComponent>();
        if (!fx) fx = copy->AddComponent<FxUpdates::FxUpdateComponent>();
        Platform::SceneObject* flown = copy.get();
        // The copy is destroyed by the updater's callback. The callback holds plain pointers, so
        // it keeps neither the copy nor the engine alive.
        fx->AddUpdater(std::make_shared<FxUpdates::CurvedGoalUpdater>(
            goal, Platform::Vector3(), Platform::Vector3(0.8f, 0.8f, 0.8f), PopBackFlightDuration, 3.0f,
            [flown, &engine] { engine.Destroy(flown); }));
    }
}

// Gives each piece the place of its index in the rules' list, so it has to be called again after
// that list changes. Pieces without a view are passed over but still take up their slot.
void StickComponent::LayOutPieces(bool tween) {
    auto board = Board.lock();
    Platform::SceneObject* self = Owner();
    if (!board || !self) return;
    Game::TazenStick* stick = board->StickMain();
    if (!stick) return;
    const auto& pieces = stick->Pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        PieceComponent* view = ViewOf(pieces[i] ? pieces[i]->Piece : nullptr);
        Platform::SceneObject* obj = view ? view->Owner() : nullptr;
        if (!obj) continue;
        // The first piece sits at PieceOffsetY and each next one a span lower: with offset 0 and
        // span 2, index 3 goes to -6.
        const Platform::Vector3 target(PieceOffsetX, PieceOffsetY - static_cast<float>(i) * PieceSpan,
                                       board->Units.LayerMainZ);
        auto& tweens = obj->GetEngine().Tweens();
        if (tween) {
            tweens.LocalMove(*obj, target, PieceMoveDuration);
        } else {
            // A move still running would write over the position set on the next line, so it is
            // stopped first.
            tweens.Kill(obj, false);
            obj->SetLocalPosition(target);
        }
    }
}

// Hangs the piece's object under the stick, whose frame LayOutPieces uses for its targets. A tween
// left over from the board aims at a place in the old parent's frame, so it is killed.
void StickComponent::TakePiece(Game::TazenPiece* piece) {
    PieceComponent* view = ViewOf(piece);
    Platform::SceneObject* obj = view ? view->Owner() : nullptr;
    if (!obj || !Owner()) return;
    obj->SetParent(Owner(), true);
    obj->GetEngine().Tweens().Kill(obj, false);
}

// The way back from TakePiece. If the board view or its object is gone, the piece stays under the
// stick with its tweens untouched.
void StickComponent::GivePiece(Game::TazenPiece* piece) {
    PieceComponent* view = ViewOf(piece);
    Platform::SceneObject* obj = view ? view->Owner() : nullptr;
    auto board = Board.lock();
    if (!obj || !board || !board->Owner()) return;
    obj->GetEngine().Tweens().Kill(obj, false);
    obj->SetParent(board->Owner(), true);
}

void StickComponent::DisableStick(bool animate) {
    // Noted ahead of the owner check, so the call is recorded even when there is no object to
    // move.
    _record("DisableStick", std::forward_as_tuple(animate));
    Platform::SceneObject* self = Owner();
    if (!self) return;
    auto& tweens = self->GetEngine().Tweens();
    // A slide still under way would go on pulling at the same height as the new one.
    tweens.Kill(self, false);
    // Animated, only y moves and the stick leaves from the column it is in; otherwise it jumps to
    // the home column as well.
    if (animate) tweens.LocalMoveY(*self, GetStickInvisibleY(), Game::LookDurations::StickSlideOut)->SetEase(Platform::Ease::InQuad);
    else SetInvisiblePosition();
}

void StickComponent::SetupStick(const std::shared_ptr<Model::StickInfo>& info, bool animate) {
    _record("SetupStick", std::forward_as_tuple(info, animate));
    Platform::SceneObject* self = Owner();
    if (!self) return;
    auto& tweens = self->GetEngine().Tweens();
    tweens.Kill(self, false);
    // With no info, or no shape among the children, the picture shown stays as it is.
    if (auto shape = self->GetComponentInChildren<Helpers::RandomSprite>(); shape && info) shape->UpdateIndex(info->ImageIndex);
    if (animate) {
        // Out, then in: the swap's two halves.
        const float half = Game::LookDurations::StickSwap;
        tweens.LocalMoveY(*self, GetStickInvisibleY(), half)->SetEase(Platform::Ease::InQuad);
        // The delay equals the length of the slide out, so this half starts as the first ends:
        // with half h, out runs from 0 to h and in from h to 2h. Without it both would pull at y
        // together.
        tweens.LocalMoveY(*self, GetStickInitialY(), half)->SetEase(Platform::Ease::OutQuad).SetDelay(half);
    } else {
        // Unlike the animated swap, this also takes the stick back to the home column.
        PlaceStick(HomeX(), GetStickInitialY());
    }
}

// ---------------------------------------------------------------- the pointer

void StickComponent::ReadPointer(Game::GameSession& session) {
    // Past this check the handlers below lock the board again and use it without a test of their
    // own, so they are to be called only from here or behind the same check.
    auto board = Board.lock();
    if (!board || !session.IsOpen()) return;
    const Platform::Input& input = GetEngine().GetInput();
    // A pointer that is no number is no pointer this frame.
    const std::optional<Game::Vector3> at = board->GetMousePosition();
    if (!at) return;
    const Game::Vector3 p = *at;
    Game::TazenBoard& rules = session.Board();
    // The debug hooks act on the cell under the pointer.
    session.Input().PointAt(board->PickCell(p.x, p.y));
    // The press is handled before the release, so a tap within one frame has its start cell and
    // flags set when Release reads them.
    if (input.GetPointerDown()) Press(session, p);
    // A release when the player may not move sends no command to the board; after a cleared level
    // it can only speed up the time scale.
    if (input.GetPointerUp()) {
        if (rules.CanUserMove()) Release(session, p);
        else if (rules.GameResult() == Game::GameResults::LevelClear) LevelClearRelease(p);
    }
    // Held at the end of this frame's input: a press released in the same
    // frame is a tap, with no drag.
    const bool held = input.GetPointer() && !input.GetPointerUp();
    Game::TazenStick& stick = session.Stick();
    if (stick.IsAutomationWorking()) {
        if (held) BoardDrag(session, p, false);
        return;
    }
    if (!held) {
        ReturnToRest(session);
        return;
    }
    // In a replay the pointer does not slide the stick, as a slide would send a command of its
    // own.
    const bool replaying = Game::GamePlays::IsReplaying();
    if (rules.CanUserMove()) {
        // A touch that began on the board drags there, and so does any touch while an area piece
        // moves; the rest slide the stick.
        if (_lastPosInBoard || rules.IsAreaPieceMoving()) BoardDrag(session, p, true);
        else if (!replaying) StickSlide(session, p);
    } else if (!_lastPosInBoard && !replaying) {
        StickSlide(session, p);
    }
}

void StickComponent::Press(Game::GameSession& session, Game::Vector3 p) {
    auto board = Board.lock();
    _lastY = p.y;
    _lastStickY = LocalPosition().y;
    const Game::Int2 cell = board->PickCell(p.x, p.y);
    // HasLayers comes first because LayerMain is asked for only when the board has layers.
    _lastPosInBoard = session.Board().HasLayers() && session.Board().LayerMain().IsInBoardUV(cell.U, cell.V);
    // A press off the board takes the stick's own cell as its start, so a drag from there is
    // measured against the stick's column and row.
    _downU = _pointerU = _lastPosInBoard ? cell.U : session.Stick().GetStickU();
    _downV = _pointerV = _lastPosInBoard ? cell.V : session.Stick().GetStickV();
    _pressingMoved = false;
    // The raw cell is sent, on the board or not, rather than the start cell kept above.
    ApplyPointerCell(session, "press", cell);
}

void StickComponent::Release(Game::GameSession& session, Game::Vector3 p) {
    auto board = Board.lock();
    const Game::Int2 cell = board->PickCell(p.x, p.y);
    // A tap on a board cell while my skill panel is open uses the skill; the
    // board takes nothing of it.
    if (!_pressingMoved && _lastPosInBoard && !session.Board().IsAreaPieceMoving() &&
        Client::Rexes::IsMySkillPanelOpened().Value()) {
        Client::Rexes::UseCurrentSkill().Invoke();
        return;
    }
    // The command's values are integers, so the flag goes as 1 when the pointer is let go in the
    // action area and as 0 elsewhere.
    ApplyPointer(session, "release", {{"stick", IsInActionArea(cell.U, cell.V) ? 1 : 0}});
}

// Each tap in the action area goes one step up, from 1 to 2 and from 2 to 4. At 4, or at any other
// value, the scale stays. The exact comparisons hold because these very values are the ones set.
void StickComponent::LevelClearRelease(Game::Vector3 p) {
    auto board = Board.lock();
    const Game::Int2 cell = board->PickCell(p.x, p.y);
    if (!IsInActionArea(cell.U, cell.V)) return;
    auto& scale = Client::Rexes::TimeScale();
    if (scale.Value() == 1.0f) scale.Value(2.0f);
    else if (scale.Value() == 2.0f) scale.Value(4.0f);
}

void StickComponent::BoardDrag(Game::GameSession& session, Game::Vector3 p, bool moveStick) {
    Game::TazenStick& stick = session.Stick();
    if (stick.IsAutomationWorking()) return;
    auto board = Board.lock();
    Game::TazenBoard& rules = session.Board();
    if (rules.CanUserMove()) {
        const Game::Int2 cell = board->PickCell(p.x, p.y);
        ApplyPointerCell(session, "dragTo", cell);
        _pointerU = cell.U;
        _pointerV = cell.V;
        // Once set, the flag stays until the next press, so dragging out and back to the start
        // cell is no longer a tap.
        if (cell.U != _downU || cell.V != _downV) _pressingMoved = true;
    }
    if (moveStick && stick.StickEnabled && rules.HasLayers()) {
        const Game::BoardLayer& main = rules.LayerMain();
        // The centre of the column under the pointer, in the pick grid's frame.
        const Game::BoardUnits& units = board->Units;
        // Only x follows the pointer; the height is the one noted at the press or after the last
        // slide.
        PlaceStick(units.OffsetX + main.GetSnapX(p.x) + units.CellWidth * 0.5f, _lastStickY);
        const Game::Int2 cell = board->PickCell(p.x, p.y);
        // Once the pointer leaves the board the touch counts as one on the stick, and the next
        // held frames slide it unless an area piece is moving.
        if (!main.IsInBoardUV(cell.U, cell.V)) _lastPosInBoard = false;
    }
}

// The command carries integers, so x and y travel as the bits of their floats and a replay gets
// them back exactly: 1.5 goes as 1069547520. Rounding would lose the place within the column.
void StickComponent::StickSlide(Game::GameSession& session, Game::Vector3 p) {
    auto board = Board.lock();
    Game::TazenStick& stick = session.Stick();
    Game::TazenBoard& rules = session.Board();
    if (!stick.StickEnabled || !rules.HasLayers()) return;
    const Game::BoardLayer& main = rules.LayerMain();
    const Game::BoardUnits& units = board->Units;
    float x = p.x;
    const int32_t u = main.GetU(x);
    // Past either side, the stick stops just inside the outer column.
    if (u > board->BoardSizeU - 1) x = units.OffsetX + main.GetX(board->BoardSizeU - 1) + units.CellWidth * 0.9f;
    // Tests the column found before x was changed, so at most one of the two limits applies.
    if (u < 0) x = units.OffsetX + main.GetX(0) + units.CellWidth * 0.1f;
    // The player's slide is the rules' stick moving: a press on the stick
    // then acts on the column it is shown over.
    ApplyPointer(session, "slideStick", {{"x", std::bit_cast<int32_t>(x)}, {"y", std::bit_cast<int32_t>(_lastStickY)}});
    _lastY = p.y;
    // Read back after the command has been applied, so the next frame goes on from where the stick
    // now stands.
    _lastStickY = LocalPosition().y;
}

// Called on each frame without a held pointer. A stick below its rest height rises by
// StickBackSpeed a call and min stops it there: from -10.3 with rest -10 and speed 0.5 it lands on
// -10, not -9.8. One above rest drops to it at once, and x is kept.
void StickComponent::ReturnToRest(Game::GameSession& session) {
    if (!session.Stick().StickEnabled) return;
    const float rest = GetStickInitialY();
    const Platform::Vector3 at = LocalPosition();
    const float y = at.y >= rest ? rest : std::min(at.y + StickBackSpeed, rest);
    PlaceStick(at.x, y);
}

}  // namespace Varnik::Views
