/*
 * Runs the flights that bring new pieces, dishes, locks and wraps onto the board. An action's
 * OnStart picks a target, hangs a view at the request's origin, starts the move and books a
 * landing closure; the move is only the look, and the landing does the board change. Since the
 * board goes on changing during a flight, a landing checks again whether its target is still there
 * or the area has closed. The closures hold a shared pointer to their action, and IsFinished tells
 * that the action has nothing more to do. The factory functions at the end fill a request and
 * register the placer with the board, which comes before it is started.
 */
#include "game/pieces/Placers.h"

#include <utility>

#include "config/InfoManagers.h"
#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/ActionFlights.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/TazenPiece.h"
#include "gui/types/GuiTypes.h"
#include "model/registry/LevelResults.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Game {

using Infos::GameConfigInfo;
using namespace ActionFlights;

namespace {

// Gives a landing closure an owning pointer of the concrete placer type, so the action stays alive
// as long as the closure does. The action must already be owned by a shared pointer, as Register
// arranges; in a constructor shared_from_this would throw.
template <class T>
std::shared_ptr<T> SelfOf(T* action) {
    return std::static_pointer_cast<T>(action->shared_from_this());
}

// Null stands for "no such type", both for an empty key, which skips the lookup, and for a key the
// table lacks. Callers that can live without the type test for null; the others go through
// RequireInfo.
std::shared_ptr<Infos::PieceInfo> InfoOf(const Tessil::String& key) {
    if (key.IsNullOrEmpty()) return nullptr;
    return Infos::PieceInfoManager::Global().GetInfo(key, false);
}

// A key the piece table lacks is the configuration's fault: the action stops with it.
std::shared_ptr<Infos::PieceInfo> RequireInfo(const Tessil::String& key) {
    auto info = InfoOf(key);
    // An empty key ends here as well, because InfoOf turns it into null.
    if (!info) throw Tessil::ArgumentException("key");
    return info;
}

// Throws both when the key is unknown and when the board makes no piece from it, so the result is
// never null. The energy, donut and light placers rely on this and use the piece at once.
TazenPiece* RequirePiece(IBoardParts& board, const Tessil::String& key) {
    RequireInfo(key);
    TazenPiece* piece = board.CreatePiece(key);
    if (!piece) throw Tessil::ArgumentException("key");
    return piece;
}

// Ends a piece that was made for a flight but gets no cell, or a marker that has done its work.
// Null is accepted, so a marker whose creation failed can be passed straight in.
void DestroyView(TazenPiece* piece) {
    if (!piece) return;
    if (piece->PieceView()) piece->Destroy();
}

// Landing feedback only: it changes no board state, and a piece without a view simply skips it.
void Pulse(TazenPiece* piece) {
    if (!piece) return;
    if (auto view = piece->PieceView()) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0.0f);
}

// Puts a new piece's view at the request's anchor, above the board, ready to fly.
void HangAtOrigin(PieceAction& action, TazenPiece* piece, float z, bool fixedLocal = false) {
    auto view = piece ? piece->PieceView() : nullptr;
    if (!view) return;
    const PieceActionRequest& r = action.Request();
    // The start point is either the action's own local origin or the board view's anchor for the
    // request's position and side. The light source placer is the one caller that asks for the
    // local origin.
    Vector3 origin = fixedLocal ? action.GetOriginLocalPosition()
                                : action.Board().BoardView().GetOriginPosition(r.OriginPosition, r.Side, false);
    // The anchor decides x and y only; its z is overwritten with the caller's, which is normally
    // that of the layer the piece will land on.
    origin.z = z;
    view->DetachFromParent();
    view->SetPosition(origin, false);
    // The flying order lasts until a landing sets the render order back to 0. Markers are
    // destroyed instead and need no reset.
    view->SetRenderOrderFlying();
}

// The look of a piece's flight; the landing itself comes from the scheduler.
void FlyView(TazenPiece* piece, Vector3 goal, float duration, float delay) {
    // Without a view there is nothing to move, but the landing booked by the caller still runs, so
    // a piece with no view still takes its cell.
    auto view = piece ? piece->PieceView() : nullptr;
    if (view) view->MoveTo(goal, Ease::Linear, Ease::InOutCubic, Wait(duration), Wait(delay));
}
// A piece without a view yields the zero vector, so a flight aimed at it goes there. The position
// is read once at the start of a flight: the flying view keeps that fixed goal, while
// FlyProjectileTo hands over the target piece itself.
Vector3 ViewPosition(TazenPiece* piece) {
    auto view = piece ? piece->PieceView() : nullptr;
    return view ? view->GetPosition(false) : Vector3{};
}

// Food under a landing drops off without a pop; anything else is popped.
void RemoveForLanding(IBoardParts& board, BoardLayer& layer, TazenPiece* occupant, PopIntent intent) {
    if (!occupant) return;
    if (occupant->IsFood()) {
        // The food is taken out of the layer first and its view falls afterwards, so the cell is
        // already free while the old piece is still seen dropping. The intent plays no part on
        // this path.
        layer.PickPiece(occupant->U(), occupant->V());
        if (occupant->PieceView()) occupant->GravityPopAndEnd(board.BoardView());
        return;
    }
    board.PopPiece(occupant, intent, PopSiblingMode::ByPiece);
}

// Takes the piece out of its layer and pops it (the dish, power and donut landings).
void PickAndPop(IBoardParts& board, TazenPiece* piece) {
    // The piece leaves its layer before the pop, so the cell is free when the pop runs and the
    // caller can set a new piece there. Callers read U, V and, where needed, the type key before
    // calling this, and must go on doing so.
    if (BoardLayer* layer = board.GetLayer(piece->Layer())) layer->PickPiece(piece->U(), piece->V());
    board.PopPiece(piece, PopIntent::Replace, PopSiblingMode::ByPiece);
}

// Posted to the main-thread queue: the tutorial scripts read the last placed piece with the event.
void PostPlaced(IBoardParts& board, TazenPiece* piece, Tessil::String eventKey) {
    // The last placed piece is set inside the queued closure, right before its event, not when
    // this is called. If pieces A and B land in the same frame, the queue runs set A, event A, set
    // B, event B; setting it at once would let both events see B. The closure holds the board by
    // reference, which is why it goes through the liveness guard.
    Tessil::QueuedAction::Do(board.Liveness().Guard([&board, piece, key = std::move(eventKey)] {
        board.SetLastPlacedPiece(piece);
        ControllerEvent(board, key);
    }));
}

// The name string is built only while extra recording is switched on; otherwise the call leaves no
// trace.
void RecordEx(IBoardParts& board, const char* name, int32_t u, int32_t v, int32_t value, const Tessil::String& text) {
    if (IBoardPieces::RecorderExInfoEnabled) board.RecordExInfo(Tessil::String(name), u, v, value, text);
}

// Null is a normal result: no effects service, an empty key or a failed creation all give a flight
// without a projectile. Callers pass the handle on untested, and FlyProjectileTo checks it.
EffectHandle StartProjectile(PieceAction& action, const Tessil::String& key, TazenPiece* carrier) {
    IEffectActors* effects = action.Board().Services().Effects;
    if (!effects || key.IsNullOrEmpty()) return nullptr;
    EffectHandle fx = effects->CreateProjectile(key, true);
    if (!fx) return nullptr;
    // The projectile starts at the middle of the carrier's shape as the view gives it: a view at
    // (2, 3, -1) with a shape offset of (0.5, 0, 0) puts it at (2.5, 3, -1). With no carrier view
    // it stays where it was created.
    if (auto view = carrier ? carrier->PieceView() : nullptr) {
        Vector3 p = view->GetPosition(false);
        const Vector3 o = view->ShapeOffset();
        fx->SetLocalPosition({p.x + o.x, p.y + o.y, p.z + o.z});
    }
    return fx;
}
void FlyProjectileTo(IBoardParts& board, const EffectHandle& fx, TazenPiece* goal, float duration) {
    IEffectActors* effects = board.Services().Effects;
    if (fx && effects) effects->CurveMoveToPiece(*fx, goal, 1.0f, Wait(duration), 3.0f, {});
}

// The projectile of a dish flight by dish type, side and the type put on the dish.
Tessil::String DishBonusKey(DishTypes dishType, PlayerSides side, const std::shared_ptr<Infos::PieceInfo>& change) {
    return Tessil::String(Data::EffectActorKeys::GetDishBonusKey(dishType, side, change.get()));
}

// The board is 8 by 8 with indices 0 to 7, so (7, 7) is inside while (8, 0) and (-1, 0) are not.
bool InBoard(Int2 c) noexcept { return c.U >= 0 && c.U < 8 && c.V >= 0 && c.V < 8; }

}  // namespace

// ---------------------------------------------------------------- placement primitives of the action base

TazenPiece* PieceAction::PlacePiece(int32_t posU, int32_t posV, const Tessil::String& key, float duration,
                                    float delay, const Tessil::String& soundKey) {
    IBoardParts& board = Board();
    // A key the table does not know, or one whose layer is missing, throws; a cell off the board
    // or a piece that cannot be made gives null. On null no landing has been booked, so the caller
    // has to finish the action itself.
    auto info = RequireInfo(key);
    BoardLayer* layer = board.GetLayer(info->Layer);
    if (!layer) throw Tessil::ArgumentException("key");
    // Tested before the piece is created, so a bad cell leaves nothing to destroy.
    if (!InBoard(Int2(posU, posV))) return nullptr;
    TazenPiece* piece = board.CreatePiece(key);
    if (!piece) return nullptr;
    HangAtOrigin(*this, piece, layer->PieceZ);
    PlaySound(board, soundKey);
    FlyView(piece, layer->GetPiecePosition(posU, posV), duration, delay);
    const LayerId layerId = info->Layer;
    // Booked with the same Wait values the tween got, so the board changes when the view arrives.
    // The layer travels as an id and is looked up again at the landing.
    After(board, Wait(delay) + Wait(duration), this, [self = shared_from_this(), piece, posU, posV, layerId] {
        self->Guard("PlacePiece", [&] {
            PieceAction& a = *self;
            IBoardParts& b = a.Board();
            // Set ahead of the area check, so the action also ends when the area has closed and
            // the piece is thrown away.
            a.IsFinished = true;
            // The area may have closed during the flight. The new piece is then destroyed, the old
            // occupant stays, and OnPiecePlaced is not called, so no placed event goes out.
            if (b.GetIsAreaClosed(posU, posV)) {
                DestroyView(piece);
                return;
            }
            BoardLayer& target = *b.GetLayer(layerId);
            // The occupant is looked up now, not at the start, so whatever sits on the cell at
            // this moment gives way. It has to go before SetPiece puts the new piece there.
            RemoveForLanding(b, target, target.GetPiece(posU, posV), PopIntent::Normal);
            target.SetPiece(posU, posV, piece);
            Pulse(piece);
            if (auto view = piece->PieceView()) view->SetRenderOrder(0);
            a.OnPiecePlaced(piece);
        });
    });
    // The piece is returned while it is still flying, so a caller can finish setting it up before
    // it lands, as the stove placer does with its step life.
    return piece;
}

// Chooses a main-layer piece whose cell is empty in the Down layer and uses only its coordinates.
// Where the new piece goes is decided by the layer of the key, so the main piece found here is not
// necessarily the one replaced.
TazenPiece* PieceAction::PlacePieceBottom(PieceFindOptions placeOption, PieceFindAdditonalFlags placeFlag,
                                          const Tessil::String& key, float duration, float delay,
                                          const Tessil::String& soundKey) {
    IBoardParts& board = Board();
    TazenPiece* found = board.FindMainPieceRandom(
        [&board, placeOption, placeFlag](TazenPiece& p) {
            // If the board has no Down layer this test lets the piece through, and the ordinary
            // filter decides alone.
            BoardLayer* down = board.GetLayer(LayerId::Down);
            if (down && down->GetPiece(p.U(), p.V())) return false;
            return PieceActionHelper::PieceFindFilter(board, Int2(p.U(), p.V()), placeOption, placeFlag);
        },
        Request().AreaMode);
    if (!found) return nullptr;
    return PlacePiece(found->U(), found->V(), key, duration, delay, soundKey);
}

TazenPiece* PieceAction::ReplacePiece(PieceFindOptions placeOption, PieceFindAdditonalFlags placeFlag,
                                      const Tessil::String& key, float duration, const Tessil::String& soundStart,
                                      const Tessil::String& soundEnd) {
    IBoardParts& board = Board();
    TazenPiece* found = board.FindMainPieceRandom(
        [&board, placeOption, placeFlag](TazenPiece& p) {
            return PieceActionHelper::PieceFindFilter(board, Int2(p.U(), p.V()), placeOption, placeFlag);
        },
        Request().AreaMode);
    if (!found) {
        // The hook runs for each search that finds nothing. A caller that searches twice, such as
        // ReplaceByObstacle, can therefore trigger it twice before giving up.
        OnPiecePlaceNoResult();
        return nullptr;
    }
    return ReplacePiece(found, key, duration, soundStart, soundEnd);
}

TazenPiece* PieceAction::ReplacePiece(TazenPiece* piece, const Tessil::String& key, float duration,
                                      const Tessil::String& soundStart, const Tessil::String& soundEnd) {
    if (!piece) throw Tessil::ArgumentNullException("piece");
    // Created before the target is touched: if the key is bad the exception leaves the target
    // unmarked and in place. The new piece is returned before it lands, which lets the hot stone
    // placer set its hit points in the meantime.
    TazenPiece* newPiece = RequirePiece(Board(), key);
    ReplacePiece(piece, newPiece, duration, soundStart, soundEnd);
    return newPiece;
}

void PieceAction::ReplacePiece(TazenPiece* piece, TazenPiece* newPiece, float duration,
                               const Tessil::String& soundStart, const Tessil::String& soundEnd) {
    // Zero or negative delays start the flight at once. With a delay, marking the target, hanging
    // the new piece and the start sound all wait until it has passed.
    if (!(Request().Delay > 0.0f)) {
        ReplacePieceNoDelay(piece, newPiece, duration, soundStart, soundEnd);
        return;
    }
    // The wait of a replacement is real time: the time scale does not stretch it.
    AfterRealTime(Board(), Request().Delay, this,
          [self = shared_from_this(), piece, newPiece, duration, soundStart, soundEnd] {
              self->Guard("ReplacePiece", [&] { self->ReplacePieceNoDelay(piece, newPiece, duration, soundStart, soundEnd); });
          });
}

void PieceAction::ReplacePieceNoDelay(TazenPiece* piece, TazenPiece* newPiece, float duration,
                                      const Tessil::String& soundStart, const Tessil::String& soundEnd) {
    if (!piece) throw Tessil::ArgumentNullException("piece");
    if (!newPiece) throw Tessil::ArgumentNullException("newPiece");
    IBoardParts& board = Board();
    // The target is marked for the time of the flight so that searches which test IsOperating,
    // such as those of PowerPlacer, pass it over and two flights do not share a target.
    MarkOperating(piece);
    BoardLayer* layer = board.GetLayer(piece->Layer());
    // The flight runs at the depth of the target's layer, with the main layer's depth as fallback
    // when that layer cannot be found.
    HangAtOrigin(*this, newPiece, layer ? layer->PieceZ : board.Units().LayerMainZ);
    PlaySound(board, soundStart);
    EffectHandle fx = StartProjectile(*this, Request().EffectActorKey, newPiece);
    FlyView(newPiece, ViewPosition(piece), duration, 0.0f);
    FlyProjectileTo(board, fx, piece, duration);
    // The projectile is captured weakly, so this closure does not keep an effect alive that has
    // already ended; Impact takes the weak pointer as it is.
    After(board, duration, this, [self = shared_from_this(), piece, newPiece, fx = std::weak_ptr<IEffectObject>(fx), soundEnd] {
        self->Guard("ReplacePiece.Landing", [&] {
            PieceAction& a = *self;
            IBoardParts& b = a.Board();
            Impact(fx);
            PlaySound(b, soundEnd);
            // The target left the board during the flight, so there is no cell to land on. Impact
            // and end sound have already played by then, but the new piece is dropped and the
            // no-result hook runs in place of OnPiecePlaced.
            if (!piece->IsInBoard()) {
                DestroyView(newPiece);
                a.OnPiecePlaceNoResult();
                a.IsFinished = true;
                return;
            }
            // Read before the removal, which takes the old piece out of its layer.
            const int32_t u = piece->U(), v = piece->V();
            BoardLayer& target = *b.GetLayer(piece->Layer());
            RemoveForLanding(b, target, piece, PopIntent::Normal);
            piece->IsOperating = false;
            if (auto view = newPiece->PieceView()) view->StartEffectActor(Tessil::String(Data::EffectActorKeys::PlacementDust));
            // The order differs from PlacePiece: there the area is checked before the occupant
            // goes, here the old piece has already been dropped or popped when a closed area turns
            // the new one away.
            if (b.GetIsAreaClosed(u, v)) {
                DestroyView(newPiece);
                a.OnPiecePlaceNoResult();
                a.IsFinished = true;
                return;
            }
            // The new piece goes into the layer its own type names, at the old piece's
            // coordinates. If that layer does not exist it takes the old piece's layer.
            BoardLayer& into = b.GetLayer(newPiece->Info()->Layer) ? *b.GetLayer(newPiece->Info()->Layer) : target;
            into.SetPiece(u, v, newPiece);
            Pulse(newPiece);
            if (auto view = newPiece->PieceView()) view->SetRenderOrder(0);
            a.OnPiecePlaced(newPiece);
            // Set after OnPiecePlaced, so the hook still sees an unfinished action; in PlacePiece
            // it is the other way round.
            a.IsFinished = true;
        });
    });
}

// ---------------------------------------------------------------- simple placers

void PiecePlacer::OnStart() {
    // An explicit position list wins over the request's search, and its first entry alone is used.
    std::optional<Int2> cell;
    if (MultipleRequest && MultipleRequest->Positions && !MultipleRequest->Positions->empty())
        cell = MultipleRequest->Positions->front();
    else
        cell = FindPositionByRequest();
    // Without a usable cell no flight starts, so no landing would ever set IsFinished; it has to
    // be set here.
    if (!cell || !InBoard(*cell)) {
        IsFinished = true;
        return;
    }
    const PieceActionRequest& r = Request();
    if (!PlacePiece(cell->U, cell->V, r.TypeHint, r.Duration, r.Delay, r.Sound)) IsFinished = true;
}

void BaseEnergyPiecePlacer::OnStart() {
    IBoardParts& board = Board();
    // The condition passed to the finder asks for V below 4, that is 0 to 3 of the eight rows.
    auto targets = FindPiecesToReplaceEnergy(
        board.Random(), [](TazenPiece& p) { return p.V() < 4; }, true);
    if (targets.empty()) {
        IsFinished = true;
        return;
    }
    for (TazenPiece* target : targets) {
        // Each target gets its own piece. Attack and wrap are set before the flight, so the piece
        // already has its final state when it lands.
        TazenPiece* piece = RequirePiece(board, PieceKey);
        piece->Attack = Request().Power;
        piece->SetWrap(Request().WrapType);
        ReplacePiece(target, piece, 1.0f, SoundStart, SoundPlaced);
    }
}

void BaseEnergyPiecePlacer::OnPiecePlaced(TazenPiece* piece) {
    // The event is optional: the robot placers below name no event key, so their landings post
    // nothing.
    if (!PlaceEventKey.IsNullOrEmpty()) PostPlaced(Board(), piece, PlaceEventKey);
}

// The energy placers differ only in the fields filled here; the base class reads them in OnStart
// and at the landing. The rules are read at construction, so a rule that changes later does not
// reach a placer that already exists.
BombPlacer::BombPlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request)
    : BaseEnergyPiecePlacer(board, std::move(request)) {
    PieceKey = Rules().BombPiece;
    PlaceEventKey = Functions::GuiTypes::BombPlaced;
    SoundStart = Tessil::String("Game_PieceFly");
    SoundPlaced = Tessil::String("Game_PieceReplace");
}
// Names no landing sound, unlike the plain bomb.
BombGarbagePlacer::BombGarbagePlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request)
    : BaseEnergyPiecePlacer(board, std::move(request)) {
    PieceKey = Rules().BombGarbagePiece;
    PlaceEventKey = Functions::GuiTypes::GarbageBombPlaced;
    SoundStart = Tessil::String("Game_Garbage");
}
RobotBluePlacer::RobotBluePlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request)
    : BaseEnergyPiecePlacer(board, std::move(request)) {
    PieceKey = Rules().RobotPieceBlue;
    SoundStart = Tessil::String("Game_PieceFly");
    SoundPlaced = Tessil::String("Game_PieceReplace");
}
RobotRedPlacer::RobotRedPlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request)
    : BaseEnergyPiecePlacer(board, std::move(request)) {
    PieceKey = Rules().RobotPieceRed;
    SoundStart = Tessil::String("Game_Garbage");
}

namespace {

// The obstacle and egg placers' start: floating food first when the rules
// say so (a try that finds none draws nothing), then any non-energy piece.
TazenPiece* ReplaceByObstacle(PieceAction& a, const Tessil::String& key, bool floatingFirst, PieceFindOptions option) {
    // Starts the replacement and returns the piece while it is still flying, so callers can set
    // hit points on it. The delay is not handled here: ReplacePiece reads it from the request.
    const float duration = a.Request().Duration;
    const Tessil::String start("Game_Garbage"), none;
    TazenPiece* piece = nullptr;
    if (floatingFirst && Rules().OptionOverrideFloatingFood)
        piece = a.ReplacePiece(option, PieceFindAdditonalFlags::NotEnergy | PieceFindAdditonalFlags::Floating, key,
                               duration, start, none);
    if (!piece) piece = a.ReplacePiece(option, PieceFindAdditonalFlags::NotEnergy, key, duration, start, none);
    // Set only after both tries have failed. If either one finds a target, the landing finishes
    // the action.
    if (!piece) a.IsFinished = true;
    return piece;
}

void ObstaclePlaced(PieceAction& a, TazenPiece* piece, bool removesArea, std::string_view eventKey) {
    IBoardParts& board = a.Board();
    // The attack area goes at once, while the event waits in the queue. The piece already sits in
    // its cell when this hook runs, so its U and V are the landing cell.
    if (removesArea) board.RemoveAttackArea(piece->U(), piece->V(), a.Request().OpenAreaMode);
    // An empty event key is still posted, because the queued step also records the last placed
    // piece.
    PostPlaced(board, piece, eventKey.empty() ? Tessil::String() : Tessil::String(eventKey));
}

}  // namespace

// Power selects which stone is placed here, and likewise for garbage and ice. The hot stone and
// TianGou placers take one fixed piece and use Power as its hit points instead.
void StonePlacer::OnStart() { ReplaceByObstacle(*this, Rules().GetStoneKey(Request().Power), true, Request().FindOption); }
void StonePlacer::OnPiecePlaced(TazenPiece* piece) {
    ObstaclePlaced(*this, piece, true, Functions::GuiTypes::StonePlaced);
}

void StoneHotPlacer::OnStart() {
    // The hit points go on right after the start, before the piece reaches the board, so it lands
    // with the requested value.
    if (TazenPiece* p = ReplaceByObstacle(*this, Rules().StoneHotPiece, true, Request().FindOption))
        p->SetHp(Request().Power);
}
void StoneHotPlacer::OnPiecePlaced(TazenPiece* piece) {
    ObstaclePlaced(*this, piece, true, Functions::GuiTypes::HotStonePlaced);
}

void GarbagePlacer::OnStart() {
    ReplaceByObstacle(*this, Rules().GetGarbageKey(Request().Power), true, Request().FindOption);
}
void GarbagePlacer::OnPiecePlaced(TazenPiece* piece) {
    ObstaclePlaced(*this, piece, true, Functions::GuiTypes::GarbageBlaced);
}

void IcePlacer::OnStart() { ReplaceByObstacle(*this, Rules().GetIceKey(Request().Power), true, Request().FindOption); }
void IcePlacer::OnPiecePlaced(TazenPiece* piece) { ObstaclePlaced(*this, piece, true, Functions::GuiTypes::IcePlaced); }

void BubblePlacer::OnStart() { ReplaceByObstacle(*this, Rules().BubblePiece, true, Request().FindOption); }
void BubblePlacer::OnPiecePlaced(TazenPiece* piece) {
    // False keeps the attack area: unlike the other obstacles, a bubble does not close its cell.
    ObstaclePlaced(*this, piece, false, Functions::GuiTypes::BubblePlaced);
}

void BossTianGouPlacer::OnStart() {
    if (TazenPiece* p = ReplaceByObstacle(*this, Rules().TianGouPiece, true, Request().FindOption))
        p->SetHp(Request().Power);
}
void BossTianGouPlacer::OnPiecePlaced(TazenPiece* piece) {
    ObstaclePlaced(*this, piece, true, Functions::GuiTypes::BossTianGouPlaced);
}

void StovePlacer::OnStart() {
    const PieceActionRequest& r = Request();
    // The stove lands through PlacePiece and not through a replacement: it needs a cell whose Down
    // layer is empty, and its delay becomes part of the booked landing time instead of a real-time
    // wait.
    TazenPiece* p = PlacePieceBottom(r.FindOption, PieceFindAdditonalFlags::NotEnergy, Rules().StovePiece, r.Duration,
                                     r.Delay, Tessil::String("Game_Garbage"));
    if (!p) {
        IsFinished = true;
        return;
    }
    // Power is the stove's step life. At 0 or below nothing is set, and the piece keeps the step
    // life it was created with.
    if (r.Power > 0) p->SetStepLife(r.Power);
}
// The stove raises the stone's event: the scripts know no stove event.
void StovePlacer::OnPiecePlaced(TazenPiece* piece) {
    ObstaclePlaced(*this, piece, true, Functions::GuiTypes::StonePlaced);
}

EggPlacer::EggPlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, bool opened)
    : PieceAction(board, std::move(request)), _opened(opened) {}
void EggPlacer::OnStart() {
    // Eggs hatch only in the upper five rows, whatever the request asks.
    ReplaceByObstacle(*this, _opened ? Rules().EggOpenedPiece : Rules().EggClosedPiece, false,
                      PieceFindOptions::FoodUp5);
}
void EggPlacer::OnPiecePlaced(TazenPiece* piece) {
    // An opened egg has no event of its own, so the empty key goes out and only the last placed
    // piece is updated.
    ObstaclePlaced(*this, piece, true, _opened ? std::string_view() : Functions::GuiTypes::EggClosedPlaced);
}

// ---------------------------------------------------------------- dish and donut placers

namespace {

void CountDishMade(IBoardParts& board, TazenPiece* piece, MakeIntent intent) {
    // Only food dishes count, and only while the game has no result yet. A null piece is accepted
    // because Land may end up without one.
    if (!piece || !piece->IsFood() || board.GameResult() != GameResults::None) return;
    // Whatever is not a cross counts as a line dish, so Horizontal and Vertical end up in the same
    // counter as Line.
    if (piece->CompondDishType() == DishTypes::Cross) {
        ++board.StatsRound().CrossDishMade;
        ++board.StatsLevel().CrossDishMade;
    } else {
        ++board.StatsRound().LineDishMade;
        ++board.StatsLevel().LineDishMade;
    }
    // MakeIntent::Any maps to an empty key: the counters go up, but no controller action is sent.
    const std::string_view key = intent == MakeIntent::Skill          ? Functions::GuiTypes::DishMadeInSkill
                                 : intent == MakeIntent::MatchInBoard ? Functions::GuiTypes::DishMadeInBoard
                                 : intent == MakeIntent::MatchInStick ? Functions::GuiTypes::DishMadeInStick
                                                                      : std::string_view();
    if (!key.empty()) ControllerAction(board, Tessil::String(key), Tessil::String(piece->ToString()));
}

// A piece put where a dish's content was: obstacles and bosses close the cell's attack area, the rest may open it.
void FinishDishCell(IBoardParts& board, TazenPiece* piece, int32_t u, int32_t v, SkillOpenAreaMode mode) {
    Pulse(piece);
    if (piece->IsObstacle() || piece->IsBoss())
        board.RemoveAttackArea(u, v, mode);
    else if (Rules().CreateAttackAreaSkillPlace)
        board.CreateAttackArea(u, v, mode);
}

// A new piece for a cell whose old piece goes: an opened egg for a closed egg, else a random food.
TazenPiece* ReplacementFor(IBoardParts& board, const Tessil::String& oldKey) {
    // The rule key is tested for emptiness first, so an unset closed-egg rule cannot match an
    // empty old key and lead to a piece made from the egg rule.
    const auto& rules = Rules();
    if (!rules.EggClosedPiece.IsNullOrEmpty() && oldKey == rules.EggClosedPiece)
        return board.CreatePiece(rules.EggOpenedPiece);
    return board.CreateRandomPiece(true, Infos::SpawnLibraryType::Default, Tessil::String());
}

}  // namespace

// An empty change type means the dish goes onto the food that is already there, or onto a
// replacement if the cell holds no food.
DishPlacer::DishPlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, Tessil::String changeType)
    : PieceAction(board, std::move(request)), _changeType(std::move(changeType)) {}

void DishPlacer::OnStart() {
    IBoardParts& board = Board();
    const PieceActionRequest& r = Request();
    // The defender side has its own search; any other side uses the energy search shared with the
    // bomb and donut placers.
    auto targets = r.Side == PlayerSides::DefenderSide ? FindPiecesToReplaceEnergyDefend(board.Random(), true)
                                                        : FindPiecesToReplaceEnergy(board.Random(), true);
    if (targets.empty()) {
        IsFinished = true;
        return;
    }
    // The landings share this counter through a shared pointer, since each closure holds its own
    // copy of its captures. With three targets it goes 3, 2, 1, 0, and the landing that reaches 0
    // finishes the action.
    auto remaining = std::make_shared<int32_t>(static_cast<int32_t>(targets.size()));
    const auto changeInfo = InfoOf(_changeType);
    const float z = board.LayerMain().PieceZ;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        TazenPiece* target = targets[i];
        MarkOperating(target);
        DishTypes dishType = r.DishType;
        // A list of dish types replaces the request's single type altogether. With the list
        // {Cross, Line} and three targets the third one gets None, not the request's type; that
        // type counts only when the list is missing or empty.
        if (MultipleRequest && !MultipleRequest->DishTypes.empty())
            dishType = i < MultipleRequest->DishTypes.size() ? MultipleRequest->DishTypes[i] : DishTypes::None;
        // The marker is just the flying picture of the dish, with image 1 for a cross and 0 for
        // the rest. It never enters a layer, and if it cannot be made the flight goes on without
        // it.
        TazenPiece* marker = board.CreatePiece(Rules().PowerPieceDummy);
        if (auto view = marker ? marker->PieceView() : nullptr)
            view->SetImageIndex(dishType == DishTypes::Cross ? 1 : 0);
        HangAtOrigin(*this, marker, z);
        PlaySound(board, r.Side == PlayerSides::DefenderSide ? "Game_Garbage" : "Game_PieceFly");
        EffectHandle fx = StartProjectile(*this, DishBonusKey(dishType, r.Side, changeInfo), marker);
        FlyView(marker, ViewPosition(target), DefaultDishPlaceDuration, 0.0f);
        FlyProjectileTo(board, fx, target, DefaultDishPlaceDuration);
        // The flight and the landing both use DefaultDishPlaceDuration; the Duration and Delay of
        // the request have no effect on a dish.
        After(board, DefaultDishPlaceDuration, this, [self = SelfOf(this), target, marker, fx = std::weak_ptr<IEffectObject>(fx), dishType, remaining] {
            self->Guard("DishPlacer.Landing", [&] { self->Land(target, marker, fx.lock(), dishType, *remaining); });
        });
    }
}

void DishPlacer::Land(TazenPiece* target, TazenPiece* marker, const EffectHandle& fx, DishTypes dishType,
                      int32_t& remaining) {
    IBoardParts& board = Board();
    const PieceActionRequest& r = Request();
    // Counted down before any early return, so a landing that is cancelled counts too. Otherwise
    // one lost target would keep the whole action open.
    if (--remaining <= 0) IsFinished = true;
    Impact(fx);
    // Just the shape goes now. The rest of the marker stays for two more seconds if the target is
    // still there, and is destroyed straight away if it is not.
    if (auto view = marker ? marker->PieceView() : nullptr) view->DestroyShape();
    target->IsOperating = false;
    if (!target->IsInBoard()) {
        DestroyView(marker);
        RecordEx(board, "DishCancel", 0, 0, 0, Tessil::String());
        return;
    }
    After(board, 2.0f, this, [marker] { DestroyView(marker); });
    const int32_t u = target->U(), v = target->V();
    target->SetWrap(r.WrapType);
    if (r.Side == PlayerSides::MySide) PlaySound(board, "Game_PieceReplace");
    BoardLayer& main = board.LayerMain();
    const auto ability = CurrentMatch::Ability();
    const int32_t dishValue = static_cast<int32_t>(dishType);
    TazenPiece* result = nullptr;
    // The branches are tried in a fixed order: the stone ability beats a change type, a change
    // type beats keeping the food, and a random replacement comes last. With the ability active, a
    // requested change type is therefore ignored.
    if (ability && ability->Defend_DishFoodToStone) {
        // Made before the target is popped, so a stone level that yields no piece leaves the cell
        // as it was. That early return also skips the score and the dish counter.
        TazenPiece* stone = board.CreatePiece(Rules().GetStoneKey(r.Power));
        if (!stone) {
            Tessil::Logs::LogWarning("DishPlacer: the stone of level " + std::to_string(r.Power) + " makes no piece");
            return;
        }
        PickAndPop(board, target);
        main.SetPiece(u, v, stone);
        stone->MakeCompondDish(board, dishType, false);
        Pulse(stone);
        board.RemoveAttackArea(u, v, r.OpenAreaMode);
        RecordEx(board, "DishFoodToStone", u, v, dishValue, Tessil::String());
        result = stone;
    } else if (!_changeType.IsNullOrEmpty()) {
        // Made before the content goes: a type that makes no piece leaves the content as it was.
        TazenPiece* piece = board.CreatePiece(_changeType);
        if (!piece) {
            Tessil::Logs::LogWarning("DishPlacer: the change type " + _changeType.str() + " makes no piece");
            return;
        }
        // Kept for the record entry, because after the next step the old piece is gone from the
        // cell.
        const Tessil::String oldKey = target->TypeId();
        PickAndPop(board, target);
        main.SetPiece(u, v, piece);
        piece->MakeCompondDish(board, dishType, false);
        FinishDishCell(board, piece, u, v, r.OpenAreaMode);
        RecordEx(board, "DishChangeType", u, v, dishValue, oldKey);
        result = piece;
    } else if (target->IsFood()) {
        // Food stays where it is and only becomes a dish: nothing is popped and SetPiece is not
        // needed.
        target->MakeCompondDish(board, dishType, false);
        if (Rules().CreateAttackAreaSkillPlace) board.CreateAttackArea(u, v, r.OpenAreaMode);
        RecordEx(board, "DishFood", u, v, dishValue, target->TypeId());
        result = target;
    } else {
        const Tessil::String oldKey = target->TypeId();
        PickAndPop(board, target);
        TazenPiece* piece = ReplacementFor(board, oldKey);
        // The cell may hold an opened egg instead of food after this. The egg takes the cell but
        // gets no dish mark, and so it does not count as a dish made.
        if (piece) {
            main.SetPiece(u, v, piece);
            if (piece->IsFood()) piece->MakeCompondDish(board, dishType, false);
            FinishDishCell(board, piece, u, v, r.OpenAreaMode);
            RecordEx(board, "DishOther", u, v, dishValue, piece->TypeId());
        }
        result = piece;
    }
    // Reached from all branches that did not return early, whatever piece they produced. A score
    // of 0 or less is not reported.
    if (r.ScoreAdd > 0.0f) board.HandleDefenderPopScore(r.ScoreAdd, u, v);
    CountDishMade(board, result, r.Intent);
}

DishReplacer::DishReplacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request)
    : PieceAction(board, std::move(request)) {
    // Adds NotEnergy to the flags the request already has, so energy pieces are kept out of the
    // search. The request is a shared object, so whoever else holds it sees the change.
    Request().AdditionalFlag = Request().AdditionalFlag | PieceFindAdditonalFlags::NotEnergy;
}

void DishReplacer::OnStart() {
    const PieceActionRequest& r = Request();
    TazenPiece* dish = FindPieceByRequest();
    // The search may return something that is no dish; ReplaceDish then answers false, and the
    // action ends here. On true the landing ends it.
    if (!dish || !ReplaceDish(dish->U(), dish->V(), r.TypeHint, r.Duration, 0.0f, r.Sound)) IsFinished = true;
}

// The unnamed parameter is the delay: it is accepted but not used, and the flight starts at once.
// True means a landing has been booked.
bool DishReplacer::ReplaceDish(int32_t posU, int32_t posV, const Tessil::String& key, float duration, float,
                               const Tessil::String& soundKey) {
    IBoardParts& board = Board();
    TazenPiece* dish = board.LayerMain().GetPiece(posU, posV);
    if (!dish || !dish->IsCompondDish()) return false;
    // Made before the dish is touched: a key that makes no piece leaves the dish alone.
    TazenPiece* piece = board.CreatePiece(key);
    if (!piece) {
        Tessil::Logs::LogWarning("DishReplacer: the type " + key.str() + " makes no piece");
        return false;
    }
    MarkOperating(dish);
    // Read before the flight, since the new piece must become the same kind of dish after the old
    // one is gone.
    const DishTypes dishType = dish->CompondDishType();
    HangAtOrigin(*this, piece, board.LayerMain().PieceZ);
    PlaySound(board, soundKey);
    EffectHandle fx = StartProjectile(*this, DishBonusKey(dishType, Request().Side, piece->Info()), piece);
    FlyView(piece, ViewPosition(dish), duration, 0.0f);
    FlyProjectileTo(board, fx, dish, duration);
    After(board, duration, this, [self = SelfOf(this), dish, piece, fx = std::weak_ptr<IEffectObject>(fx), dishType] {
        self->Guard("DishReplacer.Landing", [&] {
            IBoardParts& b = self->Board();
            Impact(fx);
            self->IsFinished = true;
            dish->IsOperating = false;
            if (!dish->IsInBoard()) {
                DestroyView(piece);
                return;
            }
            const int32_t u = dish->U(), v = dish->V();
            BoardLayer& main = b.LayerMain();
            // Food falls off without a pop, as in RemoveForLanding. Other dishes go through
            // PickAndPop, which frees the cell first and pops with the Replace intent.
            if (dish->IsFood()) {
                main.PickPiece(u, v);
                if (dish->PieceView()) dish->GravityPopAndEnd(b.BoardView());
            } else {
                PickAndPop(b, dish);
            }
            main.SetPiece(u, v, piece);
            Pulse(piece);
            if (auto view = piece->PieceView()) view->SetRenderOrder(0);
            // The dish type saved at the start moves over to the new piece once it sits in its
            // cell: a cross dish is replaced by a cross dish of the new type.
            piece->MakeCompondDish(b, dishType, false);
            b.RemoveAttackArea(u, v, self->Request().OpenAreaMode);
            b.CheckShowStickHint(true);
        });
    });
    return true;
}

namespace {

// The shared start of the down-grade and removal placers: a cross dish at the cell, a cross marker flying at it.
TazenPiece* StartAtCrossDish(PieceAction& a, int32_t u, int32_t v, TazenPiece*& marker) {
    IBoardParts& board = a.Board();
    TazenPiece* dish = board.LayerMain().GetPiece(u, v);
    // The cell must hold a cross dish now. An empty cell, a plain piece or a line dish finishes
    // the action, and the null result tells the caller to book no landing.
    if (!dish || dish->CompondDishType() != DishTypes::Cross) {
        a.IsFinished = true;
        return nullptr;
    }
    dish->IsOperating = true;
    marker = board.CreatePiece(Rules().PowerPieceDummy);
    if (auto view = marker ? marker->PieceView() : nullptr) {
        view->SetImageIndex(1);
        view->DetachFromParent();
        view->SetPosition(board.BoardView().GetOriginPosition(a.Request().OriginPosition, a.Request().Side, false),
                          false);
        view->SetRenderOrderFlying();
    }
    // The 0.75 seconds must match the landings booked by the two callers; a change here alone
    // would make the marker arrive earlier or later than the effect.
    FlyView(marker, ViewPosition(dish), 0.75f, 0.0f);
    return dish;
}

}  // namespace

DishDownGradePlacer::DishDownGradePlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u,
                                         int32_t v)
    : PieceAction(board, std::move(request)), _u(u), _v(v) {}

void DishDownGradePlacer::OnStart() {
    TazenPiece* marker = nullptr;
    TazenPiece* dish = StartAtCrossDish(*this, _u, _v, marker);
    if (!dish) return;
    After(Board(), 0.75f, this, [self = SelfOf(this), dish, marker] {
        self->Guard("DishDownGradePlacer.Landing", [&] {
            DestroyView(marker);
            dish->IsOperating = false;
            self->IsFinished = true;
            // A dish that left the board meanwhile is not touched.
            if (!dish->IsInBoard()) return;
            // The cross is undone before the line is made, so the piece goes through the plain
            // state and does not turn from one dish type straight into the other.
            dish->UnmakeCompondDishPiece();
            dish->MakeCompondDish(self->Board(), DishTypes::Line, false);
            PlaySound(self->Board(), "Game_PieceReplace");
        });
    });
}

PieceRemovePlacer::PieceRemovePlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request, int32_t u,
                                     int32_t v, bool pop)
    : PieceAction(board, std::move(request)), _u(u), _v(v), _pop(pop) {}

void PieceRemovePlacer::OnStart() {
    TazenPiece* marker = nullptr;
    TazenPiece* dish = StartAtCrossDish(*this, _u, _v, marker);
    if (!dish) return;
    After(Board(), 0.75f, this, [self = SelfOf(this), dish, marker] {
        self->Guard("PieceRemovePlacer.Landing", [&] {
            IBoardParts& b = self->Board();
            DestroyView(marker);
            dish->IsOperating = false;
            // The two modes aim at different things. Popping works on the cell, so it hits
            // whatever is there now, even if the dish has moved away. Without popping, only the
            // dish itself is picked up, and only if it is still in the board.
            if (self->_pop) {
                b.PopPosition(self->_u, self->_v, PopIntent::Normal, PopSiblingMode::ByPiece);
            } else if (dish->IsInBoard()) {
                dish->Pickup(b);
                if (dish->PieceView()) dish->GravityPopAndEnd(b.BoardView());
            }
            self->IsFinished = true;
        });
    });
}

void DonutPlacer::OnStart() {
    IBoardParts& board = Board();
    const PieceActionRequest& r = Request();
    auto targets = FindPiecesToReplaceEnergy(board.Random(), true);
    if (targets.empty()) {
        IsFinished = true;
        return;
    }
    auto remaining = std::make_shared<int32_t>(static_cast<int32_t>(targets.size()));
    for (TazenPiece* target : targets) {
        MarkOperating(target);
        TazenPiece* donut = RequirePiece(board, Rules().DonutPiece);
        donut->SetWrap(r.WrapType);
        HangAtOrigin(*this, donut, board.LayerMain().PieceZ);
        // Donuts are counted at the launch, so one whose target disappears during the flight still
        // counts. Dishes, in contrast, are counted when they land.
        if (board.GameResult() == GameResults::None) {
            ++board.StatsRound().DonutMade;
            ++board.StatsLevel().DonutMade;
        }
        PlaySound(board, "Game_PieceFly");
        FlyView(donut, ViewPosition(target), 1.0f, 0.0f);
        After(board, 1.0f, this, [self = SelfOf(this), target, donut, remaining] {
            self->Guard("DonutPlacer.Landing", [&] {
                IBoardParts& b = self->Board();
                // Comes before the check of the target so that a lost target still lowers the
                // counter and the last landing can finish the action.
                if (--*remaining <= 0) self->IsFinished = true;
                if (!target->IsInBoard()) {
                    DestroyView(donut);
                    return;
                }
                const int32_t u = target->U(), v = target->V();
                PlaySound(b, "Game_PieceReplace");
                PickAndPop(b, target);
                b.LayerMain().SetPiece(u, v, donut);
                if (Rules().CreateAttackAreaSkillPlace) b.CreateAttackArea(u, v, self->Request().OpenAreaMode);
                Pulse(donut);
                if (auto view = donut->PieceView()) view->SetRenderOrder(0);
                PostPlaced(b, donut, Functions::GuiTypes::DonutPlaced);
            });
        });
    }
}

// ---------------------------------------------------------------- power, rainbow, lock, freeze, light

void PowerPlacer::OnStart() {
    IBoardParts& board = Board();
    const PieceActionRequest& r = Request();
    using Level = Infos::ReplacementLevels;
    auto level = [](Level l) {
        return [l](TazenPiece& p) { return !p.IsOperating && p.Info()->ReplacementLevel == l; };
    };
    // The conditions form a ranking, not a pool: the first one that finds a piece wins. With a
    // single Level1 piece and twenty plain foods on the board, the Level1 piece is taken every
    // time.
    std::vector<PieceCondition> tries{level(Level::Level3), level(Level::Level2), level(Level::Level1)};
    // Added only for a real hint, and it ranks below the three replacement levels but above
    // ordinary food.
    if (!r.TypeHint.IsNullOrEmpty())
        tries.push_back([hint = r.TypeHint](TazenPiece& p) { return !p.IsOperating && p.TypeId() == hint; });
    tries.push_back([](TazenPiece& p) { return !p.IsOperating && p.IsFood() && !p.IsEnergyPiece(); });
    TazenPiece* target = nullptr;
    for (const auto& condition : tries)
        if ((target = board.FindMainPieceRandom(condition, r.AreaMode))) break;
    if (!target) {
        IsFinished = true;
        return;
    }
    MarkOperating(target);
    TazenPiece* marker = board.CreatePiece(Rules().PowerPieceDummy);
    if (auto view = marker ? marker->PieceView() : nullptr) view->SetImageIndex(0);
    HangAtOrigin(*this, marker, board.LayerMain().PieceZ);
    PlaySound(board, "Game_PieceFly");
    FlyView(marker, ViewPosition(target), 1.0f, 0.0f);
    After(board, 1.0f, this, [self = SelfOf(this), target, marker] {
        self->Guard("PowerPlacer.Landing", [&] {
            IBoardParts& b = self->Board();
            self->IsFinished = true;
            DestroyView(marker);
            // Cleared whatever happens: a marked piece would never again be
            // found or go on the stick.
            target->IsOperating = false;
            if (!target->IsInBoard()) return;
            PlaySound(b, "Game_PieceReplace");
            // Food is turned into a power piece in place. Other content is popped and replaced
            // first, with its key saved beforehand because a closed egg has to become an opened
            // one.
            if (target->IsFood()) {
                target->MakePowerPiece();
                return;
            }
            const int32_t u = target->U(), v = target->V();
            const Tessil::String oldKey = target->TypeId();
            PickAndPop(b, target);
            TazenPiece* piece = ReplacementFor(b, oldKey);
            if (!piece) return;
            b.LayerMain().SetPiece(u, v, piece);
            // The replacement can be an opened egg, which takes the cell but no power mark.
            if (piece->IsFood()) piece->MakePowerPiece();
            Pulse(piece);
        });
    });
}

void RainbowPlacer::OnStart() {
    IBoardParts& board = Board();
    auto targets = FindPiecesToReplaceEnergy(
        board.Random(), [&board](TazenPiece& p) { return !board.GetIsLocked(p.U(), p.V()); },
        [](TazenPiece&) { return true; }, true);
    if (targets.empty()) {
        IsFinished = true;
        return;
    }
    // Must be set before the loop: ReplacePieceNoDelay reads the key from the request when it
    // starts the projectile, so the rainbow flight gets its own effect this way.
    Request().EffectActorKey = Tessil::String(Data::EffectActorKeys::DishBonusRainbow);
    const MakeIntent intent = Request().Intent;
    for (TazenPiece* target : targets) {
        TazenPiece* rainbow = RequirePiece(board, Rules().RainbowPiece);
        rainbow->SetWrap(Request().WrapType);
        ReplacePiece(target, rainbow, 1.0f, Tessil::String("Game_PieceFly"), Tessil::String("Game_PieceReplace"));
        // Once the game has a result the rainbow still flies, but neither the counters nor the
        // controller action follow. Counting happens at the launch; the placed event comes later,
        // from OnPiecePlaced.
        if (board.GameResult() != GameResults::None) continue;
        ++board.StatsRound().RainbowMade;
        ++board.StatsLevel().RainbowMade;
        const std::string_view key = intent == MakeIntent::Skill          ? Functions::GuiTypes::RainbowMadeInSkill
                                     : intent == MakeIntent::MatchInBoard ? Functions::GuiTypes::RainbowMadeInBoard
                                     : intent == MakeIntent::MatchInStick ? Functions::GuiTypes::RainbowMadeInStick
                                                                          : std::string_view();
        if (!key.empty()) ControllerAction(board, Tessil::String(key), Tessil::String(rainbow->ToString()));
    }
}
void RainbowPlacer::OnPiecePlaced(TazenPiece* piece) { PostPlaced(Board(), piece, Functions::GuiTypes::RainbowPlaced); }

LockPlacer::LockPlacer(IBoardParts* board, std::shared_ptr<PieceActionRequest> request)
    : PieceAction(board, std::move(request)) {
    // Replaces whatever flag the request had, unlike DishReplacer, which adds to it. The search
    // then asks for cells whose Up layer is empty.
    Request().AdditionalFlag = PieceFindAdditonalFlags::LayerUpEmpty;
}
Tessil::String LockPlacer::GetLockKey() const { return Rules().GetLockKey(Request().Power); }

void LockPlacer::OnStart() {
    IBoardParts& board = Board();
    std::vector<Int2> cells;
    // Cells off the board are dropped before the counter is made, so it equals the number of
    // flights that really start.
    for (Int2 c : FindPositionsByRequest())
        if (InBoard(c)) cells.push_back(c);
    if (cells.empty()) {
        IsFinished = true;
        return;
    }
    auto remaining = std::make_shared<int32_t>(static_cast<int32_t>(cells.size()));
    const Tessil::String key = GetLockKey();
    for (Int2 c : cells) {
        TazenPiece* lock = RequirePiece(board, key);
        HangAtOrigin(*this, lock, board.LayerUp().PieceZ);
        PlaySound(board, "Game_Garbage");
        // The goal is worked out from the cell and not from a piece's view, because the Up layer
        // usually has nothing there to aim at.
        FlyView(lock, board.Units().PiecePosition(c.U, c.V), 1.0f, Request().Delay);
        After(board, Wait(Request().Delay) + 1.0f, this, [self = SelfOf(this), lock, c, remaining] {
            self->Guard("LockPlacer.Landing", [&] {
                IBoardParts& b = self->Board();
                BoardLayer& up = b.LayerUp();
                TazenPiece* there = up.GetPiece(c.U, c.V);
                // A stronger lock keeps its cell; anything else there drops off.
                const bool dropped = there && there->IsLock() && there->Info()->StackNum() > self->Request().Power;
                if (there && !dropped) {
                    up.PickPiece(c.U, c.V);
                    if (there->PieceView()) there->GravityPopAndEnd(b.BoardView());
                }
                // An old occupant that is not a stronger lock has already fallen off at this
                // point, so a closed area leaves the Up cell empty.
                if (dropped || b.GetIsAreaClosed(c.U, c.V)) {
                    DestroyView(lock);
                } else {
                    up.SetPiece(c.U, c.V, lock);
                    Pulse(lock);
                    if (auto view = lock->PieceView()) view->SetRenderOrder(0);
                    b.RemoveAttackArea(c.U, c.V, self->Request().OpenAreaMode);
                    PostPlaced(b, lock, Functions::GuiTypes::LockPlaced);
                }
                // Counted at the end here, which works because no path in this landing returns
                // early.
                if (--*remaining < 1) self->IsFinished = true;
            });
        });
    }
}

void FreezePlacer::OnStart() {
    IBoardParts& board = Board();
    const PieceActionRequest& r = Request();
    const Tessil::String key = Rules().GetIceKey(1);
    // Throws for an unknown ice key before the search, so a bad configuration shows up even when
    // there is no target to freeze.
    RequireInfo(key);
    const PieceFindOptions option = r.FindOption;
    TazenPiece* target = board.FindMainPieceRandom(
        [&board, option](TazenPiece& p) {
            // Targets that already wear a wrap are passed over, so a freeze does not aim at a
            // piece with another wrap.
            return p.WrapType == PieceWrapType::None &&
                   PieceActionHelper::PieceFindFilter(board, Int2(p.U(), p.V()), option,
                                                      PieceFindAdditonalFlags::NotEnergy);
        },
        r.AreaMode);
    if (!target) {
        IsFinished = true;
        return;
    }
    TazenPiece* ice = RequirePiece(board, key);
    HangAtOrigin(*this, ice, board.LayerMain().PieceZ);
    PlaySound(board, "Game_Garbage");
    FlyView(ice, ViewPosition(target), r.Duration, r.Delay);
    After(board, Wait(r.Delay) + Wait(r.Duration), this, [self = SelfOf(this), target, ice] {
        self->Guard("FreezePlacer.Landing", [&] {
            self->IsFinished = true;
            // The ice piece is just the flying picture; the frozen state is the wrap put on the
            // target below. It is destroyed first, so nothing is left over when the target has
            // gone.
            DestroyView(ice);
            if (!target->IsInBoard()) return;
            target->SetWrap(PieceWrapType::Ice);
            Pulse(target);
        });
    });
}
// The ice placer's hook; the freeze landing wraps its target and places nothing, so nothing calls it.
void FreezePlacer::OnPiecePlaced(TazenPiece* piece) {
    ObstaclePlaced(*this, piece, true, Functions::GuiTypes::IcePlaced);
}

void LightSourcePlacer::OnStart() {
    IBoardParts& board = Board();
    // The condition asks for food without a wrap, since the usual landing puts the light wrap on
    // the target.
    auto targets = FindPiecesToReplaceEnergy(
        board.Random(), [](TazenPiece& p) { return p.IsFood() && p.WrapType == PieceWrapType::None; }, true);
    if (targets.empty()) {
        IsFinished = true;
        return;
    }
    auto remaining = std::make_shared<int32_t>(static_cast<int32_t>(targets.size()));
    for (TazenPiece* target : targets) {
        MarkOperating(target);
        TazenPiece* light = RequirePiece(board, Rules().LightSourcePiece);
        HangAtOrigin(*this, light, board.LayerMain().PieceZ, true);
        FlyView(light, ViewPosition(target), 1.0f, 0.0f);
        After(board, 1.0f, this, [self = SelfOf(this), target, light, remaining] {
            self->Guard("LightSourcePlacer.Landing", [&] {
                IBoardParts& b = self->Board();
                if (--*remaining <= 0) self->IsFinished = true;
                target->IsOperating = false;
                if (!target->IsInBoard()) {
                    DestroyView(light);
                    return;
                }
                // Read first because the target may be popped further down.
                const int32_t u = target->U(), v = target->V();
                if (Rules().CreateAttackAreaSkillPlace)
                    b.CreateAttackArea(u, v, self->Request().OpenAreaMode);
                // A type that absorbs light is popped and gets no wrap; other targets keep their
                // cell and take the light wrap. In both cases the flying light is destroyed and
                // never enters a layer.
                if (target->Info()->AbsorbLightSource) {
                    PlaySound(b, "Game_Garbage");
                    b.PopPiece(target, PopIntent::Normal, PopSiblingMode::ByPiece);
                } else {
                    PlaySound(b, "Game_PieceReplace");
                    target->SetWrap(PieceWrapType::Light);
                    Pulse(target);
                }
                DestroyView(light);
                // The empty key names no event; the call is there to record the target as the last
                // placed piece.
                PostPlaced(b, target, Tessil::String());
            });
        });
    }
}

// ---------------------------------------------------------------- factory

namespace {

std::shared_ptr<PieceActionRequest> NewRequest(OriginPositionTypes origin, PlayerSides side) {
    auto r = std::make_shared<PieceActionRequest>();
    r->OriginPosition = origin;
    r->Side = side;
    return r;
}
std::shared_ptr<PieceActionRequest> AreaRequest(OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                                                SkillOpenAreaMode openAreaMode) {
    auto r = NewRequest(origin, side);
    r->AreaMode = areaMode;
    r->OpenAreaMode = openAreaMode;
    return r;
}
// Flights from the stick count as made by a stick run.
MakeIntent IntentFrom(OriginPositionTypes origin) {
    return origin == OriginPositionTypes::Stick ? MakeIntent::MatchInStick : MakeIntent::Any;
}
// Creates the placer and hands it to the board without starting it, so the caller gets it back
// before OnStart has run. The placer keeps a plain pointer to the board, which must outlive it.
template <class T, class... A>
std::shared_ptr<T> Register(IBoardParts& board, A&&... args) {
    auto placer = std::make_shared<T>(&board, std::forward<A>(args)...);
    board.AddPlacer(placer, false);
    return placer;
}
std::shared_ptr<PieceActionRequest> ObstacleRequest(OriginPositionTypes origin, PlayerSides side, AreaModes areaMode,
                                                    SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                                    int32_t power, float delay, std::string_view effect) {
    auto r = AreaRequest(origin, side, areaMode, openAreaMode);
    r->FindOption = option;
    r->Power = power;
    r->Delay = delay;
    // With no effect name the request keeps its default key; an empty key makes StartProjectile
    // return null, and the obstacle flies without a projectile.
    if (!effect.empty()) r->EffectActorKey = Tessil::String(effect);
    r->Sound = Tessil::String("Game_Garbage");
    return r;
}
std::shared_ptr<PieceActionRequest> FoodRequest(int32_t u, int32_t v, OriginPositionTypes origin, PlayerSides side,
                                                const Tessil::String& key, float duration) {
    auto r = NewRequest(origin, side);
    r->AreaMode = AreaModes::All;
    // The fixed position together with all areas makes the request's search come back to exactly
    // this cell.
    r->FindOption = PieceFindOptions::FixedPosition;
    r->FixedPosition = Int2(u, v);
    r->TypeHint = key;
    r->Duration = duration;
    return r;
}

}  // namespace

PlacerExtensions::Placer PlacerExtensions::CreatePiecePlacer(IBoardParts& board,
                                                             std::shared_ptr<PieceActionRequest> request) {
    return Register<PiecePlacer>(board, std::move(request));
}

PlacerExtensions::Placer PlacerExtensions::CreateFoodPlacer(IBoardParts& board, int32_t u, int32_t v,
                                                            Tessil::Helpers::SeededRandom& rnd,
                                                            OriginPositionTypes originPosition, PlayerSides side,
                                                            float duration) {
    const auto& level = board.PlayingLevel();
    if (!level) return nullptr;
    // The food type is drawn from the caller's random source now, not at the landing, so the order
    // of calls on that source decides which food appears. No level or no matching type gives null
    // and registers nothing.
    auto info = level->GetRandomPieceInfo(Infos::SpawnLibraryType::Default, rnd, true, Tessil::String(), 10);
    if (!info) return nullptr;
    return Register<PiecePlacer>(board, FoodRequest(u, v, originPosition, side, info->Key, duration));
}

void PlacerExtensions::CreateFoodPlacers(IBoardParts& board, const Tessil::String& key, int32_t count,
                                         Tessil::Helpers::SeededRandom& rnd, OriginPositionTypes originPosition,
                                         PlayerSides side, float duration) {
    // An unknown key ends quietly here; further on, PlacePiece would throw for it.
    if (!board.PlayingLevel() || !InfoOf(key)) return;
    static const PositionCondition never = [](Int2) { return false; };
    // Builds the same condition for unlocked and for locked cells: non-energy food of a type other
    // than the key. Cells that already hold the key are left out, because placing it there would
    // change nothing. The unlocked condition is passed ahead of the locked one.
    auto other = [&board, key](bool locked) {
        return [&board, key, locked](Int2 p) {
            const BoardLayer& main = board.LayerMain();
            return main.GetIsFood(p.U, p.V) && !main.GetIsEnergyPiece(p.U, p.V) &&
                   board.GetIsLocked(p.U, p.V) == locked && main.GetPieceTypeId(p.U, p.V) != key;
        };
    };
    const auto cells = PieceFinderExtensions::FindPositions(board, count, rnd, AreaModes::All, never, other(false),
                                                            other(true));
    for (Int2 c : cells) {
        // One placer per cell, each with its own request, and started right here; the other
        // factory functions leave the start to someone else.
        auto placer = Register<PiecePlacer>(board, FoodRequest(c.U, c.V, originPosition, side, key, duration));
        placer->Start();
    }
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerDish(IBoardParts& board, OriginPositionTypes origin,
                                                            PlayerSides side, AreaModes areaMode, DishTypes dishType,
                                                            const Tessil::String& typeIdHint,
                                                            const Tessil::String& changeType, float scoreAdd) {
    // Dishes open a single cell unless the caller says otherwise; the matching rainbow overload
    // uses Sibling4.
    return CreatePlacerDish(board, origin, side, areaMode, SkillOpenAreaMode::One, dishType, typeIdHint, changeType,
                            scoreAdd);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerDish(IBoardParts& board, OriginPositionTypes origin,
                                                            PlayerSides side, AreaModes areaMode,
                                                            SkillOpenAreaMode openAreaMode, DishTypes dishType,
                                                            const Tessil::String& typeIdHint,
                                                            const Tessil::String& changeType, float scoreAdd) {
    // Null means that the tutorial forbids it, so callers have to test the result. The two bomb
    // factories obey the same switch, while the rainbow and donut factories do not ask it.
    if (board.TutorialDisableMakeDish()) return nullptr;
    if (side == PlayerSides::MySide) {
        const auto ability = CurrentMatch::Ability();
        const bool line = dishType == DishTypes::Line || dishType == DishTypes::Horizontal ||
                          dishType == DishTypes::Vertical;
        // With this ability a Line, Horizontal or Vertical dish of the player's own side becomes a
        // Cross. The defender's dishes, and a type of None, pass through unchanged.
        if (ability && ability->Attack_CreateCrossDish && line) dishType = DishTypes::Cross;
    }
    auto r = AreaRequest(origin, side, areaMode, openAreaMode);
    r->TypeHint = typeIdHint;
    r->DishType = dishType;
    r->ScoreAdd = scoreAdd;
    r->Intent = IntentFrom(origin);
    return Register<DishPlacer>(board, std::move(r), changeType);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerPowerPiece(IBoardParts& board, OriginPositionTypes origin,
                                                                  PlayerSides side, AreaModes areaMode,
                                                                  SkillOpenAreaMode openAreaMode,
                                                                  const Tessil::String& typeIdHint) {
    auto r = AreaRequest(origin, side, areaMode, openAreaMode);
    r->TypeHint = typeIdHint;
    return Register<PowerPlacer>(board, std::move(r));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerRainbow(IBoardParts& board, OriginPositionTypes origin,
                                                               PlayerSides side, AreaModes areaMode, int32_t count,
                                                               const Tessil::String& typeIdHint) {
    return CreatePlacerRainbow(board, origin, side, areaMode, SkillOpenAreaMode::Sibling4, count, typeIdHint);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerRainbow(IBoardParts& board, OriginPositionTypes origin,
                                                               PlayerSides side, AreaModes areaMode,
                                                               SkillOpenAreaMode openAreaMode, int32_t count,
                                                               const Tessil::String& typeIdHint) {
    auto r = AreaRequest(origin, side, areaMode, openAreaMode);
    r->Count = count;
    r->TypeHint = typeIdHint;
    r->Intent = IntentFrom(origin);
    return Register<RainbowPlacer>(board, std::move(r));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerDonut(IBoardParts& board, OriginPositionTypes origin,
                                                             PlayerSides side, AreaModes areaMode,
                                                             SkillOpenAreaMode openAreaMode, int32_t count,
                                                             const Tessil::String& typeIdHint) {
    auto r = AreaRequest(origin, side, areaMode, openAreaMode);
    r->Count = count;
    r->TypeHint = typeIdHint;
    return Register<DonutPlacer>(board, std::move(r));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerLightSource(IBoardParts& board, OriginPositionTypes origin,
                                                                   PlayerSides side, AreaModes areaMode,
                                                                   SkillOpenAreaMode openAreaMode,
                                                                   const Tessil::String& typeIdHint, float scoreAdd) {
    auto r = AreaRequest(origin, side, areaMode, openAreaMode);
    r->TypeHint = typeIdHint;
    r->ScoreAdd = scoreAdd;
    // The search covers food in general; the placer's own condition then asks for pieces without a
    // wrap.
    r->FindOption = PieceFindOptions::FoodAll;
    r->Intent = IntentFrom(origin);
    return Register<LightSourcePlacer>(board, std::move(r));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerBomb(IBoardParts& board, OriginPositionTypes origin,
                                                            PlayerSides side, AreaModes areaMode,
                                                            SkillOpenAreaMode openAreaMode, int32_t count,
                                                            const Tessil::String& typeIdHint) {
    if (board.TutorialDisableMakeDish()) return nullptr;
    auto r = AreaRequest(origin, side, areaMode, openAreaMode);
    r->Count = count;
    r->TypeHint = typeIdHint;
    return Register<BombPlacer>(board, std::move(r));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerBombGarbage(IBoardParts& board, OriginPositionTypes origin,
                                                                   PlayerSides side, AreaModes areaMode,
                                                                   SkillOpenAreaMode openAreaMode, int32_t count,
                                                                   int32_t power, const Tessil::String& typeIdHint) {
    if (board.TutorialDisableMakeDish()) return nullptr;
    auto r = AreaRequest(origin, side, areaMode, openAreaMode);
    r->Count = count;
    // Ends up as the Attack value of each garbage bomb, through the OnStart of the energy placers.
    r->Power = power;
    r->TypeHint = typeIdHint;
    r->EffectActorKey = Tessil::String(Data::EffectActorKeys::DishGarbage);
    r->Sound = Tessil::String("Game_Garbage");
    return Register<BombGarbagePlacer>(board, std::move(r));
}

// One body for seven factories with the same signature. Power means something different to each
// group: a level for garbage, stone and ice, hit points for the hot stone and TianGou, a step life
// for the stove, and nothing for the freeze. An empty effect gives a flight without a projectile.
#define VARNIK_OBSTACLE_FACTORY(Op, Class, Effect)                                                                \
    PlacerExtensions::Placer PlacerExtensions::Op(IBoardParts& board, OriginPositionTypes origin, PlayerSides side, \
                                                  AreaModes areaMode, SkillOpenAreaMode openAreaMode,             \
                                                  PieceFindOptions option, int32_t power, float delay) {          \
        return Register<Class>(board,                                                                             \
                               ObstacleRequest(origin, side, areaMode, openAreaMode, option, power, delay, Effect)); \
    }
VARNIK_OBSTACLE_FACTORY(CreatePlacerGarbage, GarbagePlacer, Data::EffectActorKeys::DishGarbage)
VARNIK_OBSTACLE_FACTORY(CreatePlacerStone, StonePlacer, Data::EffectActorKeys::DishGarbage)
VARNIK_OBSTACLE_FACTORY(CreatePlacerIce, IcePlacer, {})
VARNIK_OBSTACLE_FACTORY(CreateFreezeFood, FreezePlacer, {})
VARNIK_OBSTACLE_FACTORY(CreatePlacerStove, StovePlacer, Data::EffectActorKeys::DishBoss)
VARNIK_OBSTACLE_FACTORY(CreatePlacerStoneHot, StoneHotPlacer, Data::EffectActorKeys::DishBoss)
VARNIK_OBSTACLE_FACTORY(CreatePlacerBossTianGou, BossTianGouPlacer, Data::EffectActorKeys::DishBoss)
#undef VARNIK_OBSTACLE_FACTORY

PlacerExtensions::Placer PlacerExtensions::CreatePlacerBubble(IBoardParts& board, OriginPositionTypes origin,
                                                              PlayerSides side, AreaModes areaMode,
                                                              SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                                              float delay) {
    // The bubble placer does not read Power, so the 1 only fills the parameter.
    auto r = ObstacleRequest(origin, side, areaMode, openAreaMode, option, 1, delay, {});
    return Register<BubblePlacer>(board, std::move(r));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerEgg(IBoardParts& board, OriginPositionTypes origin,
                                                           PlayerSides side, AreaModes areaMode,
                                                           SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                                           bool opened, float delay) {
    auto r = AreaRequest(origin, side, areaMode, openAreaMode);
    // Stored in the request, but the egg placer searches with its own fixed option, so this value
    // does not change where an egg lands.
    r->FindOption = option;
    r->Delay = delay;
    return Register<EggPlacer>(board, std::move(r), opened);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerLock(IBoardParts& board, OriginPositionTypes origin,
                                                            PlayerSides side, AreaModes areaMode,
                                                            SkillOpenAreaMode openAreaMode, PieceFindOptions option,
                                                            int32_t power, float delay) {
    auto r = AreaRequest(origin, side, areaMode, openAreaMode);
    r->FindOption = option;
    r->Power = power;
    r->Delay = delay;
    return Register<LockPlacer>(board, std::move(r));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerLockOnTarget(IBoardParts& board, OriginPositionTypes origin,
                                                                    PlayerSides side, AreaModes areaMode,
                                                                    SkillOpenAreaMode openAreaMode, PieceFindOptions,
                                                                    int32_t power, float delay) {
    // The target cell is chosen now, when the placer is created, and the first match is fixed in
    // the request. The caller's find option is not used, and null tells that there is no cell to
    // lock.
    const auto cells = PieceFinderExtensions::FindTargetPositionsForLock(board, board.Random(), power);
    if (cells.empty()) return nullptr;
    auto r = AreaRequest(origin, side, areaMode, openAreaMode);
    r->FindOption = PieceFindOptions::FixedPosition;
    r->FixedPosition = cells.front();
    r->Power = power;
    r->Delay = delay;
    return Register<LockPlacer>(board, std::move(r));
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerPieceRemove(IBoardParts& board, OriginPositionTypes origin,
                                                                   PlayerSides side, AreaModes areaMode,
                                                                   SkillOpenAreaMode openAreaMode, int32_t u,
                                                                   int32_t v, bool pop) {
    // The cell is fixed by u and v, and the area mode does not move it. The action works on cross
    // dishes only: if another piece is there when it starts, it finishes without changing the
    // board.
    return Register<PieceRemovePlacer>(board, AreaRequest(origin, side, areaMode, openAreaMode), u, v, pop);
}

PlacerExtensions::Placer PlacerExtensions::CreatePlacerDishDownGrade(IBoardParts& board, OriginPositionTypes origin,
                                                                     PlayerSides side, AreaModes areaMode,
                                                                     SkillOpenAreaMode openAreaMode, int32_t u,
                                                                     int32_t v) {
    return Register<DishDownGradePlacer>(board, AreaRequest(origin, side, areaMode, openAreaMode), u, v);
}

std::shared_ptr<EmptyPlacer> PlacerExtensions::CreatePlacerEmpty(IBoardParts& board, OriginPositionTypes origin,
                                                                 PlayerSides side) {
    return Register<EmptyPlacer>(board, NewRequest(origin, side));
}

std::shared_ptr<TimerAction> PlacerExtensions::CreatePlacerTimer(IBoardParts& board, OriginPositionTypes origin,
                                                                PlayerSides side, float time, Callback callBack) {
    auto request = NewRequest(origin, side);
    // The waiting time travels as the request's delay; the timer needs no target or piece.
    request->Delay = time;
    auto timer = std::make_shared<TimerAction>(&board, std::move(request), std::move(callBack));
    // Registered only: the board starts it on its next idle step of the placer list.
    board.AddPlacer(timer, false);
    return timer;
}

}  // namespace Varnik::Game
