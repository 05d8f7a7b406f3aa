/*
 * Launches actions that send an effect flying to a cell or piece and do their work when it lands.
 * The factory functions choose the targets, fill a PieceActionRequest for each and pass it to
 * Launch, which registers the action with the board and then starts it. In the shot classes
 * defined here, OnStart begins the flight, and the landing callback changes the board and sets
 * IsFinished last. Targets are chosen at launch, so the board may have changed by the time of
 * landing. Random choices draw on the board's own generator, which makes the order of calls
 * matter.
 */
#include "game/pieces/Poppers.h"

#include <algorithm>
#include <utility>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/RandomHelper.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/ActionFlights.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/Placers.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenPieceLogic.h"
#include "game/skills/TazenBuff.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

using namespace ActionFlights;

namespace {

// Gives a landing callback an owning pointer of the concrete type, so the action lives until its
// flight is over. It needs an action already held by a shared_ptr, which is why it is used in
// OnStart and not in a constructor, where shared_from_this would throw. The cast is not checked at
// run time; it holds because T is deduced from `this`.
template <class T>
std::shared_ptr<T> SelfOf(T* action) {
    return std::static_pointer_cast<T>(action->shared_from_this());
}

// Returns null when the board has no effects service. Callers hand the result to the flight
// helpers unchecked, so null has to remain an accepted value there.
EffectHandle ProjectileAtOrigin(PieceAction& a) {
    IEffectActors* effects = a.Board().Services().Effects;
    if (!effects) return nullptr;
    const PieceActionRequest& r = a.Request();
    return effects->CreateProjectileAtOriginPosition(r.EffectActorKey, r.OriginPosition, r.Side, true);
}

// The curved flight shared by the shots that aim at a cell. The cell is fixed at launch, so the
// effect goes there even if the piece has moved on.
void FlyToCell(PieceAction& a, const EffectHandle& fx, int32_t u, int32_t v, float duration,
               std::function<void()> landed) {
    // The duration is used twice, once for FlyEffect and once inside the move through Wait, and
    // both must come from the same value so that the helper and the visible flight agree. The
    // lambda captures copies because it may run after this function has returned.
    FlyEffect(a.Board(), fx, duration, &a,
              [u, v, duration](IEffectActors& e, IEffectObject& o, Callback cb) {
                  e.CurveMoveToUV(o, u, v, 1.0f, Wait(duration), 3.0f, std::move(cb));
              },
              std::move(landed));
}

}  // namespace

std::shared_ptr<TimerAction> PopperExtension::CreatePopperTimer(IBoardParts& board, OriginPositionTypes origin,
                                                               PlayerSides side, float time, Callback callBack) {
    auto request = std::make_shared<PieceActionRequest>();
    request->OriginPosition = origin;
    request->Side = side;
    // The waiting time travels as the request's Delay; TimerAction receives no other duration
    // here.
    request->Delay = time;
    auto timer = std::make_shared<TimerAction>(&board, std::move(request), std::move(callBack));
    // The board's states wait for its poppers, so the timer runs from now on.
    board.AddPopper(timer, true);
    // Started only after it is registered, so the board already knows the timer if it ends at
    // once, for example with a time of 0.
    timer->Start();
    return timer;
}

// ---------------------------------------------------------------- the shots

PiecePopper::PiecePopper(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, TazenPiece* piece)
    : PieceAction(board, std::move(request)), _piece(piece) {
    // Marked at construction, before the flight, so that pickers which skip operating pieces, such
    // as CreatePopperDish, do not choose the same piece in the meantime. A null piece is tolerated
    // here; CreatePopperFood rejects it earlier.
    if (_piece) _piece->IsOperating = true;
}

void PiecePopper::OnStart() {
    IBoardParts& board = Board();
    EffectHandle fx = ProjectileAtOrigin(*this);
    // Copied to a local so that the move lambda captures the piece pointer and not `this`.
    TazenPiece* piece = _piece;
    // The flight time of 0.75 appears here and again in the move call; change both together. The
    // request's Duration plays no part in this shot.
    FlyEffect(board, fx, 0.75f, this,
              [piece](IEffectActors& e, IEffectObject& o, Callback cb) {
                  e.CurveMoveToPiece(o, piece, 1.0f, 0.75f, 3.0f, std::move(cb));
              },
              [self = SelfOf(this), fx = std::weak_ptr<IEffectObject>(fx)] {
                  // The effect is captured weakly, so the callback does not prolong its life,
                  // while the strong `self` keeps the action alive until the landing is done.
                  self->Guard("PiecePopper.Landing", [&] {
                      Impact(fx);
                      const PieceActionRequest& r = self->Request();
                      IBoardParts& b = self->Board();
                      b.PopPiece(self->_piece, PopIntent::Normal, r.SiblingMode, {.CollectEnergy = r.DoCollect});
                      b.BoardView().PlaySound_Compo();
                      // Set after the pop, because the board waits for unfinished poppers; set
                      // earlier, it could let the board move on before the cell has changed.
                      self->IsFinished = true;
                  });
              });
}

PositionAction::PositionAction(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v,
                               CellCallback action)
    : PieceAction(board, std::move(request)), _u(u), _v(v), _action(std::move(action)) {}

void PositionAction::OnStart() {
    IBoardParts& board = Board();
    // Stays null without an effects service. This shot uses an image effect in the board view's
    // standard style, not the projectile named by the request's EffectActorKey.
    EffectHandle fx;
    if (IEffectActors* effects = board.Services().Effects)
        fx = effects->CreateImageEffectAtOriginPosition(
            Tessil::String(board.BoardView().GetEffectTypes().StandardEffectType), Request().OriginPosition,
            Request().Side, 2);
    FlyToCell(*this, fx, _u, _v, 0.4f, [self = SelfOf(this), fx = std::weak_ptr<IEffectObject>(fx)] {
        self->Guard("PositionAction.Landing", [&] {
            if (auto shot = fx.lock()) shot->DestroyAfter(0.0f);
            // An empty callback is skipped, but the action still finishes, so the board does not
            // wait for it forever.
            if (self->_action) self->_action(Int2(self->_u, self->_v));
            self->IsFinished = true;
        });
    });
}

PositionFloater::PositionFloater(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v)
    : PieceAction(board, std::move(request)), _u(u), _v(v) {}

void PositionFloater::OnStart() {
    EffectHandle fx = ProjectileAtOrigin(*this);
    FlyToCell(*this, fx, _u, _v, 1.0f, [self = SelfOf(this), fx = std::weak_ptr<IEffectObject>(fx)] {
        self->Guard("PositionFloater.Landing", [&] {
            Impact(fx);
            // Looked up at landing, not at launch, so it finds whatever is in the main layer's
            // cell by then. An empty cell, or a piece without the floating logic, yields null and
            // the action just finishes.
            TazenPiece* piece = self->Board().LayerMain().GetPiece(self->_u, self->_v);
            if (auto* floating = piece ? piece->GetLogic<PieceLogic::PieceLogic_SelfFloating>() : nullptr)
                floating->SetSelfFloating();
            self->IsFinished = true;
        });
    });
}

PositionPopper::PositionPopper(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u, int32_t v)
    : PieceAction(board, std::move(request)), _u(u), _v(v) {
    // A power of 0 or -3 becomes 1, so the landing always tries at least one pop. The write goes
    // into the shared request, so any other holder of that request sees the raised value too.
    if (Request().Power < 1) Request().Power = 1;
}

void PositionPopper::OnStart() {
    IBoardParts& board = Board();
    // Paired with HidePieceFocus at landing. Both must name the same cell, or the focus mark would
    // remain on the board.
    board.ShowPieceFocus(_u, _v);
    EffectHandle fx = ProjectileAtOrigin(*this);
    FlyToCell(*this, fx, _u, _v, Request().Duration, [self = SelfOf(this), fx = std::weak_ptr<IEffectObject>(fx)] {
        self->Guard("PositionPopper.Landing", [&] {
            Impact(fx);
            IBoardParts& b = self->Board();
            const PieceActionRequest& r = self->Request();
            b.HidePieceFocus(self->_u, self->_v);
            // The power comes from data: a corrupt value must not stall the frame.
            const int32_t times = std::min(r.Power, MaxRepeats);
            // Counts the pops that succeeded, not the attempts. With a power of 3 and one failed
            // attempt it ends at 2, and 2 is the number shown.
            int32_t hits = 0;
            // Each pass addresses the cell and not a remembered piece, so a later pass meets what
            // the earlier ones left there. A failed pass does not end the loop.
            for (int32_t i = 0; i < times; ++i)
                if (b.PopPosition(self->_u, self->_v, PopIntent::Normal, r.SiblingMode,
                                  {.CollectEnergy = r.DoCollect, .SkipDefend = r.SkipDefendArea})
                        .Success)
                    ++hits;
            // A single hit shows no number; the display begins at two.
            if (hits >= 2) b.BoardView().CreateReduceHpPop(self->_u, self->_v, hits);
            b.BoardView().PlaySound_Compo();
            self->IsFinished = true;
        });
    });
}

PositionUpgrader::PositionUpgrader(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u,
                                   int32_t v)
    : PieceAction(board, std::move(request)), _u(u), _v(v) {}

void PositionUpgrader::OnStart() {
    IBoardParts& board = Board();
    // Searches from the top layer down and stops at the first piece. If a cell has a piece on the
    // upper layer and another on the main layer, the upper one is upgraded and the main one is
    // left alone.
    TazenPiece* piece = board.LayerUp().GetPiece(_u, _v);
    if (!piece) piece = board.LayerMain().GetPiece(_u, _v);
    if (!piece) piece = board.LayerDown().GetPiece(_u, _v);
    if (!piece) {
        // With nothing to upgrade there is no flight and hence no landing to end the action, so it
        // has to finish here or the board would go on waiting.
        IsFinished = true;
        return;
    }
    MarkOperating(piece);
    EffectHandle fx = ProjectileAtOrigin(*this);
    // The piece is captured along with the cell: the upgrade goes to the piece found at launch,
    // even if it is no longer in that cell. PositionFloater, by contrast, looks the cell up again.
    FlyToCell(*this, fx, _u, _v, 1.0f, [self = SelfOf(this), fx = std::weak_ptr<IEffectObject>(fx), piece] {
        self->Guard("PositionUpgrader.Landing", [&] {
            Impact(fx);
            IBoardParts& b = self->Board();
            piece->Upgrade(b, self->Request().Power);
            PlaySound(b, "Game_Garbage");
            // Releases the mark set before the flight, after the upgrade is complete, so that
            // pickers can choose the piece again.
            piece->IsOperating = false;
            self->IsFinished = true;
        });
    });
}

// ---------------------------------------------------------------- factory

namespace {

// Sets just the origin and side; fields that a caller does not fill in keep the defaults of
// PieceActionRequest.
std::shared_ptr<PieceActionRequest> NewRequest(OriginPositionTypes origin, PlayerSides side) {
    auto r = std::make_shared<PieceActionRequest>();
    r->OriginPosition = origin;
    r->Side = side;
    return r;
}

// Builds the action with the board as first argument, so callers pass the request and what follows
// it. Registration comes before Start because an action can finish inside Start, as
// PositionUpgrader does on an empty cell, and the board should know it by then. The make_shared
// call also provides the ownership that SelfOf relies on.
template <class T, class... A>
std::shared_ptr<T> Launch(IBoardParts& board, A&&... args) {
    auto action = std::make_shared<T>(&board, std::forward<A>(args)...);
    board.AddPopper(action, true);
    action->Start();
    return action;
}

std::shared_ptr<PieceActionRequest> PositionPopRequest(OriginPositionTypes origin, PlayerSides side, Int2 cell,
                                                       int32_t power, PopSiblingMode popNeignbor, PopperOptions options,
                                                       const Tessil::String& effectActorKey) {
    auto r = NewRequest(origin, side);
    r->FindOption = PieceFindOptions::FixedPosition;
    // The cell is stored here and is also given to the PositionPopper constructor, which is where
    // the flight and the pops take it from. Callers must pass the same cell to both.
    r->FixedPosition = cell;
    r->Power = power;
    r->SiblingMode = popNeignbor;
    r->DoCollect = options.DoCollect;
    r->SkipDefendArea = options.SkipDefend;
    r->EffectActorKey = effectActorKey;
    // PositionPopper reads this as its flight time, so each shot made from this request flies for
    // half a second.
    r->Duration = 0.5f;
    return r;
}

// Turns pieces into plain coordinates before any action starts, so later steps do not hold on to
// piece pointers. Entries must not be null; order and duplicates are kept.
std::vector<Int2> CellsOf(const std::vector<TazenPiece*>& pieces) {
    std::vector<Int2> out;
    out.reserve(pieces.size());
    for (TazenPiece* p : pieces) out.emplace_back(p->U(), p->V());
    return out;
}

// Candidates in board order, shuffled with one board draw per cell, then cut to `count` (all for 0 or less).
std::vector<Int2> Shuffled(IBoardParts& board, std::vector<Int2> cells, int32_t count) {
    // Leaves the generator untouched when there is nothing to choose from.
    if (cells.empty()) return cells;
    Tessil::Helpers::RandomHelper::Shuffle(cells, board.Random());
    // The whole list is shuffled before it is cut, so the number of draws depends on the
    // candidates and not on `count`. With 8 candidates, a count of 3 keeps the first three after
    // the shuffle, and 0 keeps all 8; without the test for a positive count, 0 would empty the
    // list.
    if (count > 0 && static_cast<std::size_t>(count) < cells.size()) cells.resize(static_cast<std::size_t>(count));
    return cells;
}

std::vector<Int2> ShuffledPieces(IBoardParts& board, AreaModes areaMode, const PieceCondition& condition,
                                 int32_t count) {
    return Shuffled(board, CellsOf(board.FindMainPieces(condition, areaMode)), count);
}

void PopCells(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
              const std::vector<Int2>& cells, int32_t power, PopSiblingMode popNeignbor, PopperOptions options,
              const Tessil::String& effectActorKey) {
    for (Int2 c : cells) {
        // Each cell gets a new request, because an action may write into its own, as
        // PositionPopper does with Power. A cell listed twice gets two shots.
        auto r = PositionPopRequest(origin, side, c, power, popNeignbor, options, effectActorKey);
        r->AreaMode = areaMode;
        Launch<PositionPopper>(board, std::move(r), c.U, c.V);
    }
}

}  // namespace

// Takes the given cells in their own order, without a random draw. A count of 0 or less means all
// of them here, while the overload that takes conditions launches nothing for such a count.
void PopperExtension::CreatePopper(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                                   const std::vector<Int2>& positions, int32_t count, int32_t power,
                                   PopSiblingMode popNeignbor, PopperOptions options,
                                   const Tessil::String& effectActorKey) {
    std::vector<Int2> cells = positions;
    if (count > 0 && static_cast<std::size_t>(count) < cells.size()) cells.resize(static_cast<std::size_t>(count));
    PopCells(board, origin, side, areaMode, cells, power, popNeignbor, options, effectActorKey);
}

void PopperExtension::CreatePopper(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                                   const std::vector<PieceCondition>& conditions, int32_t count, int32_t power,
                                   PopSiblingMode popNeignbor, PopperOptions options,
                                   const Tessil::String& effectActorKey) {
    // Returns before the finder is called, so a useless request does not touch the board's
    // generator.
    if (count <= 0 || conditions.empty()) return;
    const auto pieces = PieceFinderExtensions::FindMainPieces(board, count, board.Random(), areaMode,
                                                              std::span<const PieceCondition>(conditions));
    PopCells(board, origin, side, areaMode, CellsOf(pieces), power, popNeignbor, options, effectActorKey);
}

// Wraps the one condition in a list and follows the overload above, including its rule that a
// count of 0 or less does nothing.
void PopperExtension::CreatePopper(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                                   const PieceCondition& condition1, int32_t count, int32_t power,
                                   PopSiblingMode popNeignbor, PopperOptions options,
                                   const Tessil::String& effectActorKey) {
    CreatePopper(board, origin, side, areaMode, std::vector<PieceCondition>{condition1}, count, power, popNeignbor,
                 options, effectActorKey);
}

// Returns the launched action, so the caller can follow this one shot to its end; the CreatePopper
// overloads return nothing.
PopperExtension::Action PopperExtension::CreatePopperPosition(IBoardParts& board, OriginPositionTypes origin,
                                                              PlayerSides side, Int2 pos, int32_t power,
                                                              PopSiblingMode popNeignbor, PopperOptions options,
                                                              const Tessil::String& effectActorKey) {
    return Launch<PositionPopper>(
        board, PositionPopRequest(origin, side, pos, power, popNeignbor, options, effectActorKey), pos.U, pos.V);
}

// The area mode is accepted but left unnamed, so it has no influence on which targets are chosen.
void PopperExtension::CreatePopperTarget(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, AreaModes,
                                         int32_t count, int32_t power, PopSiblingMode popNeignbor,
                                         PopperOptions options, const Tessil::String& effectActorKey) {
    if (count <= 0) return;
    auto cells = PieceFinderExtensions::FindTargetPositions(board, board.Random());
    // Takes the first cells in the finder's order, with no further shuffle here. The cast is sound
    // because counts of 0 or less have already returned.
    if (static_cast<std::size_t>(count) < cells.size()) cells.resize(static_cast<std::size_t>(count));
    for (Int2 c : cells)
        Launch<PositionPopper>(board, PositionPopRequest(origin, side, c, power, popNeignbor, options, effectActorKey),
                               c.U, c.V);
}

void PopperExtension::CreatePopperFood(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                       AreaModes areaMode, int32_t count, int32_t power, PopSiblingMode popNeignbor,
                                       PopperOptions options, const Tessil::String& effectActorKey) {
    if (count <= 0) return;
    const auto level = Rules().BuffAttackLevel;
    // Picks the last of the four conditions below: at these two levels it is food beside a battle
    // tower, at other levels food beside a poppable target.
    const bool towerLevel = level == Infos::BuffAutoAttackLevels::None || level == Infos::BuffAutoAttackLevels::Tower;
    // Builds a condition from a pointer to one of the board's neighbour tests, so each condition
    // shares the same base rule of food that is not an energy piece. The board is captured by
    // reference, which is enough because the conditions are used up within this call.
    auto food = [&board](auto beside) {
        return PieceCondition([&board, beside](TazenPiece& p) {
            return p.IsFood() && !p.IsEnergyPiece() && (board.*beside)(p.U(), p.V());
        });
    };
    // The order goes to the finder as written: boss, obstacle, lock, then tower or target. Keep it
    // when adding an entry.
    const std::vector<PieceCondition> layers{
        food(&IBoardCells::GetIsBesideBoss), food(&IBoardCells::GetIsBesideObstacle),
        food(&IBoardCells::GetIsBesideLockPoppable),
        towerLevel ? food(&IBoardCells::GetIsBesideBattleTower)
                   : PieceCondition([&board](TazenPiece& p) {
                         return p.IsFood() && !p.IsEnergyPiece() && board.GetIsBesideTargetPoppable(p.U(), p.V());
                     })};
    // Only DoCollect is carried over from the caller's options; SkipDefend is false for these
    // shots whatever was passed.
    CreatePopper(board, origin, side, areaMode, layers, count, power, popNeignbor,
                 {.DoCollect = options.DoCollect, .SkipDefend = false}, effectActorKey);
}

PopperExtension::Action PopperExtension::CreatePopperFood(IBoardParts& board, OriginPositionTypes origin,
                                                          PlayerSides side, AreaModes areaMode, TazenPiece* piece,
                                                          PopSiblingMode popNeignbor, PopperOptions options) {
    // Checked before the launch, because PiecePopper itself accepts a null piece without
    // complaint.
    if (!piece) throw Tessil::ArgumentNullException("piece");
    auto r = NewRequest(origin, side);
    r->AreaMode = areaMode;
    r->SiblingMode = popNeignbor;
    r->DoCollect = options.DoCollect;
    return Launch<PiecePopper>(board, std::move(r), piece);
}

void PopperExtension::CreatePopperFoodFloat(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                            AreaModes areaMode, int32_t count, const Tessil::String& effectActorKey) {
    // A count of 0 or less selects every matching food piece, unlike CreatePopperFood, where it
    // selects none.
    const auto cells = ShuffledPieces(
        board, areaMode, [](TazenPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); }, count);
    for (Int2 c : cells) {
        auto r = NewRequest(origin, side);
        r->EffectActorKey = effectActorKey;
        Launch<PositionFloater>(board, std::move(r), c.U, c.V);
    }
}

void PopperExtension::CreatePopperUpgradeAnyObstacle(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                                     AreaModes areaMode, int32_t count,
                                                     const Tessil::String& effectActorKey) {
    // Searches cells rather than main-layer pieces, because the obstacle or lock may sit on
    // another layer; PositionUpgrader then finds the piece by its own search from the top down. A
    // count of 0 or less takes every match.
    const auto cells = Shuffled(board,
                                board.FindPositions(
                                    [&board](Int2 p) {
                                        return board.GetIsAnyObstacle(p.U, p.V) || board.GetIsLockedPoppable(p.U, p.V);
                                    },
                                    areaMode),
                                count);
    for (Int2 c : cells) {
        auto r = NewRequest(origin, side);
        r->EffectActorKey = effectActorKey;
        // PositionUpgrader passes this value to Upgrade when it lands.
        r->Power = 1;
        Launch<PositionUpgrader>(board, std::move(r), c.U, c.V);
    }
}

void PopperExtension::CreatePopperPieceAction(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                              AreaModes areaMode, const PieceCondition& condition, int32_t count,
                                              CellCallback action) {
    const auto cells = ShuffledPieces(board, areaMode, condition, count);
    // Each action gets its own copy of the callback and runs it at landing, after this function
    // has returned. Whatever the callback refers to must therefore outlive the flights.
    for (Int2 c : cells) Launch<PositionAction>(board, NewRequest(origin, side), c.U, c.V, action);
}

int32_t PopperExtension::CreatePopperDish(IBoardParts& board, OriginPositionTypes origin, PlayerSides side,
                                          AreaModes areaMode, DishTypes dishType, const PieceCondition& condition,
                                          int32_t count, const Tessil::String& changeType,
                                          const Tessil::String& soundKey) {
    // Pieces already marked as operating are left out, so two flights do not work on the same
    // piece. The condition is captured by reference, since the search ends before this function
    // returns.
    const auto cells = ShuffledPieces(
        board, areaMode, [&condition](TazenPiece& p) { return !p.IsOperating && condition(p); }, count);
    for (Int2 c : cells) {
        auto r = NewRequest(origin, side);
        // Pins the placer to the cell chosen here, so it does not search for one of its own.
        r->FindOption = PieceFindOptions::FixedPosition;
        r->FixedPosition = c;
        r->AdditionalFlag = PieceFindAdditonalFlags::NotEnergy;
        r->AreaMode = areaMode;
        r->DishType = dishType;
        r->TypeHint = changeType;
        r->Delay = 0.0f;
        r->Sound = soundKey;
        // Launch puts the placer on the popper list and starts it at once, while the placer
        // factory leaves the start to the board's next idle step. The type is given both as the
        // hint and as the constructor argument.
        Launch<DishPlacer>(board, std::move(r), changeType);
    }
    // The number of placers launched, which can be lower than asked: with a count of 5 and three
    // matching pieces it is 3. It says nothing about landings, which come later.
    return static_cast<int32_t>(cells.size());
}

int32_t PopperExtension::CreatePopperDishContentChange(IBoardParts& board, OriginPositionTypes origin,
                                                       PlayerSides side, AreaModes areaMode,
                                                       const PieceCondition& condition, int32_t count,
                                                       const Tessil::String& changeType,
                                                       const Tessil::String& soundKey) {
    // Adds the dish test to the operating test, because DishReplacer needs a dish in the cell to
    // work on. The caller's condition runs last, so it sees only free dishes.
    const auto cells = ShuffledPieces(
        board, areaMode, [&condition](TazenPiece& p) { return !p.IsOperating && p.IsCompondDish() && condition(p); },
        count);
    for (Int2 c : cells) {
        auto r = NewRequest(origin, side);
        r->FindOption = PieceFindOptions::FixedPosition;
        r->FixedPosition = c;
        r->AdditionalFlag = PieceFindAdditonalFlags::NotEnergy;
        r->AreaMode = areaMode;
        // Carries the new content to the replacer, whose constructor has no argument for it.
        r->TypeHint = changeType;
        r->Delay = 0.0f;
        r->Sound = soundKey;
        Launch<DishReplacer>(board, std::move(r));
    }
    return static_cast<int32_t>(cells.size());
}

std::shared_ptr<BuffAttacker> PopperExtension::CreateBuffAttack(IBoardParts& board, TazenBuff* buff, float delay) {
    // Must come before the request is built, since the origin and side are read from the buff.
    if (!buff) throw Tessil::ArgumentNullException("buff");
    auto r = NewRequest(buff->PositionType, buff->Side);
    r->Delay = delay;
    r->Duration = 0.6f;
    return Launch<BuffAttacker>(board, std::move(r), buff);
}

// For an attack without a buff object: the origin is fixed to the skill focus, and the damage and
// group values go straight to the attacker instead of into the request.
std::shared_ptr<BuffAttacker> PopperExtension::CreateBuffAttack(IBoardParts& board, PlayerSides side,
                                                                std::shared_ptr<Model::PlayerPetItem> petItem,
                                                                int32_t damage, int32_t groupAttack, float delay) {
    auto r = NewRequest(OriginPositionTypes::SkillFocus, side);
    r->Delay = delay;
    r->Duration = 0.6f;
    return Launch<BuffAttacker>(board, std::move(r), std::move(petItem), damage, groupAttack);
}

std::shared_ptr<PieceAttacker> PopperExtension::CreatePieceAttack(IBoardParts& board, TazenPiece* piece,
                                                                  PlayerSides side, float delay) {
    // No origin is named here, since the attack belongs to a piece; the piece goes on to
    // PieceAttacker without a null check.
    auto r = NewRequest(OriginPositionTypes::None, side);
    r->Delay = delay;
    r->Duration = 0.6f;
    return Launch<PieceAttacker>(board, std::move(r), piece);
}

std::shared_ptr<BuffHealer> PopperExtension::CreateBuffHeal(IBoardParts& board, PlayerSides side, int32_t count,
                                                            int32_t power, bool maxLimit, float delay) {
    auto r = NewRequest(OriginPositionTypes::SkillFocus, side);
    r->Delay = delay;
    r->Count = count;
    r->Power = power;
    r->Duration = 0.6f;
    // Count and power travel in the request, while `maxLimit` is a separate constructor argument.
    return Launch<BuffHealer>(board, std::move(r), maxLimit);
}

}  // namespace Varnik::Game
