/*
 * Counts what a level still requires, takes popped pieces from the board and sends them flying to
 * the goal bar. Both goals follow one path: HandleCollect decides whether the piece is wanted,
 * lifts it off the board, updates the count and starts a swell and flight that end in Arrived,
 * which notifies the piece, destroys it and may call the win action. InitializeLevel has to run
 * first, since it binds the board that collecting depends on. The pop-piece goal keeps its own
 * counters and lowers them as pieces are taken, while the battle goal recounts the towers on the
 * layers each time.
 */
#include "game/board/LevelGoals.h"

#include <algorithm>

#include "config/InfoManagers.h"
#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/TazenPiece.h"
#include "gui/types/GuiTypes.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

namespace {

constexpr int32_t CollectRenderOrder = 101;
constexpr float FlightDepth = -15.0f;

// Shared by both goals: the piece leaves the board's drawing order, plays its
// pop look without going, and hangs under the board view where it stands.
// Shared by both goals: the piece leaves the board's drawing order, plays its
// pop look without going, and hangs under the board view where it stands.
bool LiftForCollect(TazenPiece& piece, IBoardView& board) {
    // Set before the visibility test, so a hidden piece is marked as collected too. The false
    // returned for it makes FlyAfterSwell skip the animation.
    piece.Collected = true;
    if (!piece.IsShown()) return false;
    if (auto view = piece.PieceView()) {
        view->SetRenderOrder(CollectRenderOrder);
        view->DoPop(board, false);
        view->DetachFromParent();
    }
    return true;
}

// After the pre-collect swell the view flies to the goal and the piece
// arrives when the flight would end; without a goal view (or for a piece no
// longer shown) it arrives at once.
void FlyAfterSwell(TazenPiece& piece, bool shown, ILevelGoalView* goalView, GameScheduler* scheduler, Vector3 target,
                   float duration, Callback arrived) {
    // This path calls arrived before returning, so the piece may already be destroyed when the
    // caller gets control back. Callers must finish their own bookkeeping first.
    if (!shown) {
        arrived();
        return;
    }
    piece.ScaleBeforeCollect([&piece, goalView, scheduler, target, duration, arrived = std::move(arrived)] {
        // Visibility is tested again because the piece may have stopped being shown during the
        // swell. Without a view to fly to or a scheduler to time the landing, the piece still has
        // to arrive, or its collect would never finish.
        if (!piece.IsShown() || !goalView || !scheduler) {
            arrived();
            return;
        }
        if (auto v = piece.PieceView()) goalView->FlyToGoal(*v, target, FlightDepth, 1.0f, duration);
        // Arrival is timed by the scheduler with the same duration the view was given; the view
        // does not report the landing itself.
        scheduler->After(duration, goalView, arrived);
    });
}

// A score wins as soon as the match mode grants it at least one star. Without a mode or a board
// there is no win.
bool ScoreWins(IBoardParts* board) {
    auto mode = CurrentMatch::Mode();
    if (!mode || !board) return false;
    return mode->GetStarByScore(static_cast<int32_t>(board->TotalScore())) > 0;
}

void PlaySound(IBoardParts* board, const char* name) {
    if (board && board->Services().Environment) board->Services().Environment->PlaySound(name);
}

}  // namespace

// ---------------------------------------------------------------- counter

void LevelGoal_PieceCountComponent::SetCondition(std::shared_ptr<Infos::PopPieceCondition> condition,
                                                 Infos::SizerTypes sizeCondition) {
    if (!condition) throw Tessil::ArgumentNullException("condition");
    _condition = std::move(condition);
    _sizeCondition = sizeCondition;
    // Chosen before the icon is sent to the view, and kept because the later scale effects pass
    // the same value.
    _iconScale = sizeCondition == Infos::SizerTypes::Small ? IconScaleSmall : IconScale;
    if (_view) _view->SetCounterIcon(_slot, _condition->Piece, _iconScale);
    SetRestCount(_condition->Count, true);
}

// With update false only the stored count changes and the bar keeps its old number. That is how a
// taken piece is counted before it lands.
void LevelGoal_PieceCountComponent::SetRestCount(int32_t value, bool update) {
    _count = value;
    if (update && _view) _view->ShowCounterRest(_slot, value);
}

std::optional<Vector3> LevelGoal_PieceCountComponent::GetPiecePosition() const {
    // The goal counts what it has an icon for; where the icon stands only
    // aims the flight.
    if (_count <= 0 || !HasIcon() || !_view) return std::nullopt;
    // A missing icon position falls back to the origin instead of returning none, because callers
    // read none as a refusal of the piece.
    const Vector3 icon = _view->CounterIconPosition(_slot).value_or(Vector3{});
    return Vector3{icon.x + IconTargetOffsetX, icon.y + IconTargetOffsetY, 0.0f};
}

void LevelGoal_PieceCountComponent::PieceScaleEffect() {
    if (!HasIcon()) return;
    // Shows the stored count, which already excludes pieces still in flight. With 5 left and two
    // pieces taken, the first arrival shows 3, not 4.
    SetRestCount(_count, true);
    if (_view) _view->CounterIconScaleEffect(_slot, _iconScale);
}

void LevelGoal_PieceCountComponent::TextScaleEffect() {
    if (_view) _view->CounterTextScaleEffect(_slot);
}

void LevelGoal_PieceCountComponent::PreviewScaleUpEffect(float delay) {
    if (HasIcon() && _view) _view->CounterPreviewScaleUp(_slot, _iconScale, delay);
}

void LevelGoal_PieceCountComponent::SetVisible(bool visible) {
    if (_view) _view->SetCounterVisible(_slot, visible);
}

// ---------------------------------------------------------------- pop-piece goal

LevelGoalPopPieceComponent::LevelGoalPopPieceComponent(ILevelGoalView* view)
    : _view(view), _counters{LevelGoal_PieceCountComponent(view, 0), LevelGoal_PieceCountComponent(view, 1),
                             LevelGoal_PieceCountComponent(view, 2), LevelGoal_PieceCountComponent(view, 3)} {}

void LevelGoalPopPieceComponent::InitializeLevel(IBoardParts* board, std::shared_ptr<Infos::LevelInfo> level) {
    _board = board;
    auto condition = level ? std::dynamic_pointer_cast<const Infos::LevelWinCondition_PopPiece>(level->WinCondition)
                           : nullptr;
    // A missing level, or a win condition of another kind, ends here before the previous condition
    // and counters are replaced.
    if (!condition) throw Tessil::InvalidOperationException("");
    _condition = std::move(condition);
    for (auto& [key, counter] : _popPieceCounters) counter->SetVisible(true);
    // Entries point into _counters, which are reused for each level. A key left from an earlier
    // level would still collect pieces and be part of the win test.
    _popPieceCounters.clear();
    InitializeCondition_PopPiece();
}

// The first four conditions get a counter each; a later condition of a key
// takes the key's entry, so only its counter counts.
void LevelGoalPopPieceComponent::InitializeCondition_PopPiece() {
    const auto& pieces = _condition->Pieces;
    for (int32_t i = 0; i < CounterCount; ++i) {
        LevelGoal_PieceCountComponent& counter = _counters[static_cast<std::size_t>(i)];
        // A null entry is treated like a missing one and leaves its slot hidden. Conditions after
        // the fourth are not read.
        if (static_cast<std::size_t>(i) < pieces.size() && pieces[static_cast<std::size_t>(i)]) {
            const auto& c = pieces[static_cast<std::size_t>(i)];
            counter.SetVisible(true);
            counter.SetCondition(c, c->Sizer);
            // For the conditions A x5, B x3, A x2, slots 0 to 2 are all shown, but A now points at
            // slot 2. The rest is then 2 + 3 = 5, and slot 0 stays at 5.
            _popPieceCounters[c->Piece] = &counter;
        } else {
            // Clears a count left from an earlier level. No redraw is needed because the slot is
            // hidden next.
            counter.SetRestCount(0, false);
            counter.SetVisible(false);
        }
    }
}

void LevelGoalPopPieceComponent::InitializeCounter() {
    if (_view) _view->SetGoalVisible(true);
}

void LevelGoalPopPieceComponent::DoPreview() {
    if (!_view) return;
    _view->SetGoalVisible(true);
    _view->PlayPreview();
    // Slots start at about 0.5, 0.6, 0.7 and 0.8. A counter without a condition does nothing but
    // still uses up its step.
    float delay = 0.5f;
    for (auto& counter : _counters) {
        counter.PreviewScaleUpEffect(delay);
        delay += 0.1f;
    }
}

void LevelGoalPopPieceComponent::HidePreview() {
    if (_view) _view->SetGoalVisible(false);
}

LevelGoal_PieceCountComponent* LevelGoalPopPieceComponent::GetPieceCounter(const Tessil::String& typeId,
                                                                          bool isSmall) {
    LevelGoal_PieceCountComponent* counter = GetPieceCounter(typeId);
    if (!counter) return nullptr;
    // A piece of the wrong size gets the same null as an unknown key, so callers need only one
    // test to refuse it.
    switch (counter->SizeCondition()) {
        case Infos::SizerTypes::Small: return isSmall ? counter : nullptr;
        case Infos::SizerTypes::Large: return isSmall ? nullptr : counter;
        default: return counter;
    }
}

LevelGoal_PieceCountComponent* LevelGoalPopPieceComponent::GetPieceCounter(const Tessil::String& typeId) {
    auto it = _popPieceCounters.find(typeId);
    return it == _popPieceCounters.end() ? nullptr : it->second;
}

// None means the piece is not wanted: no counter for the key, the wrong size, nothing left to
// collect, or no view. HandleCollect relies on this as its acceptance test.
std::optional<Vector3> LevelGoalPopPieceComponent::GetPieceCounterPosition(const Tessil::String& typeId,
                                                                           bool isSmall) {
    LevelGoal_PieceCountComponent* counter = GetPieceCounter(typeId, isSmall);
    return counter ? counter->GetPiecePosition() : std::nullopt;
}

void LevelGoalPopPieceComponent::NotifyPiecePopped(const Tessil::String& typeId, bool isSmall) {
    if (LevelGoal_PieceCountComponent* counter = GetPieceCounter(typeId, isSmall))
        counter->SetRestCount(std::max(0, counter->RestCount() - 1), false);
}

bool LevelGoalPopPieceComponent::HandleCollect(TazenPiece* piece, Callback winResult) {
    if (!_board || !piece) return false;
    const Tessil::String typeId = piece->PrimaryTypeId();
    const bool small = piece->IsSmall();
    // Asked before the count drops. With 1 left the piece still gets a target, and the next one of
    // its kind finds 0 and is refused.
    const std::optional<Vector3> target = GetPieceCounterPosition(typeId, small);
    if (!target) return false;
    const bool shown = LiftForCollect(*piece, _board->BoardView());
    NotifyPiecePopped(typeId, small);
    // The count and _flying must both change before FlyAfterSwell, which can run Arrived at once
    // for a hidden piece. Raised afterwards, _flying would be -1 at the win test and the win
    // action would be missed.
    ++_flying;
    // Arrived uses both this goal and its board, so the callback is wrapped by the liveness guard
    // of each.
    FlyAfterSwell(*piece, shown, _view, _board->Services().Scheduler, *target, FlightDuration,
                  _board->Liveness().Guard(
                      _alive.Guard([this, piece, typeId, winResult] { Arrived(piece, typeId, winResult); })));
    return true;
}

void LevelGoalPopPieceComponent::Arrived(TazenPiece* piece, const Tessil::String& typeId, const Callback& winResult) {
    PlaySound(_board, "Game_PieceScoring");
    // Sent before Destroy, while the piece can still react to its own collection.
    if (_board) piece->Send_OnPieceCollect(*_board);
    PieceCounterScaleEffect(typeId);
    piece->Destroy();
    // Lowered before the win test, so the last piece to land sees 0. With two pieces in the air,
    // the first landing leaves 1 and the win waits.
    --_flying;
    // The count reaches 0 at the last collect, but the win waits for the last
    // piece still in the air.
    if (CheckWin_PopPiece() && _flying == 0 && winResult) winResult();
}

bool LevelGoalPopPieceComponent::IsTargetPieceType(const Tessil::String& typeId, bool isSmall) {
    LevelGoal_PieceCountComponent* counter = GetPieceCounter(typeId, isSmall);
    // A counter at 0 no longer makes its type a target, in line with HandleCollect refusing such
    // pieces.
    return counter && counter->RestCount() > 0;
}

bool LevelGoalPopPieceComponent::IsTargetPiece(TazenPiece* piece) {
    return piece && IsTargetPieceType(piece->PrimaryTypeId(), piece->IsSmall());
}

// Only the counters that hold a key count: a counter whose key a later
// condition took is shown but no longer collects, so it must not hold the
// level open.
int32_t LevelGoalPopPieceComponent::RestTargetCount() const {
    int32_t n = 0;
    for (const auto& [key, counter] : _popPieceCounters) n += std::max(0, counter->RestCount());
    return n;
}

// An empty map passes, so a level whose condition lists no pieces counts as cleared, just as
// RestTargetCount gives 0 for it.
bool LevelGoalPopPieceComponent::CheckWin_PopPiece() const {
    return std::all_of(_popPieceCounters.begin(), _popPieceCounters.end(),
                       [](const auto& entry) { return entry.second->RestCount() <= 0; });
}

bool LevelGoalPopPieceComponent::CheckScoreWin() { return ScoreWins(_board); }

bool LevelGoalPopPieceComponent::ContainsPieceCounter(const Tessil::String& typeId) const {
    return _popPieceCounters.count(typeId) != 0;
}

int32_t LevelGoalPopPieceComponent::GetTargetRest(const Tessil::String& typeId) const {
    auto it = _popPieceCounters.find(typeId);
    return it == _popPieceCounters.end() ? 0 : it->second->RestCount();
}

std::vector<Tessil::String> LevelGoalPopPieceComponent::GetTargets() const {
    std::vector<Tessil::String> keys;
    for (const auto& [key, counter] : _popPieceCounters) keys.push_back(key);
    return keys;
}

// Looks up by key alone, since the size was already checked when the piece was accepted. This is
// also where the number on the bar catches up with the stored count.
void LevelGoalPopPieceComponent::PieceCounterScaleEffect(const Tessil::String& typeId) {
    if (LevelGoal_PieceCountComponent* counter = GetPieceCounter(typeId)) {
        counter->PieceScaleEffect();
        counter->TextScaleEffect();
    }
}

// ---------------------------------------------------------------- battle goal

void LevelGoalBattleComponent::InitializeLevel(IBoardParts* board, std::shared_ptr<Infos::LevelInfo> level) {
    _board = board;
    if (!level || !dynamic_cast<const Infos::LevelWinCondition_Battle*>(level->WinCondition.get()))
        throw Tessil::InvalidOperationException("");
    // Read once per level and used as the target of each later flight. Without a board the earlier
    // value stays, but HandleCollect then refuses pieces anyway.
    if (board) _goalPosGlobal = board->BoardView().GetOriginPosition(OriginPositionTypes::Tower, PlayerSides::MySide, true);
}

// Adds up stack heights, not pieces: towers with StackNum 3 and 1 give 4. Without a board or its
// layers the result is 0, which the clear tests read as reached.
void LevelGoalBattleComponent::UpdateRest() {
    int32_t n = 0;
    if (_board && _board->HasLayers())
        for (BoardLayer* layer : {&_board->LayerMain(), &_board->LayerDown()})
            for (TazenPiece* p : layer->FindPieces([](TazenPiece& piece) { return piece.Info()->IsBattleTower; }))
                n += p->Info()->StackNum();
    _restTowerCount = n;
}

void LevelGoalBattleComponent::DisplayRest() {
    if (_view) _view->ShowTowerRest(_restTowerCount);
}

void LevelGoalBattleComponent::InitializeCounter() {
    UpdateRest();
    DisplayRest();
    // The shown number starts level with the real one; from here on, arrivals move it down
    // separately.
    _restTowerCountDisplay = _restTowerCount;
}

void LevelGoalBattleComponent::DoPreview() {
    UpdateRest();
    DisplayRest();
}

void LevelGoalBattleComponent::DisplayRestIncr() {
    // With 5 shown and 2 left, one arrival shows 4. With 4 shown and 4 left it stays at 4, because
    // the real rest is the lower bound.
    _restTowerCountDisplay = std::max(_restTowerCount, _restTowerCountDisplay - 1);
    if (_view) _view->ShowTowerRest(_restTowerCountDisplay);
}

bool LevelGoalBattleComponent::HandleCollect(TazenPiece* piece, Callback winResult) {
    if (!_board || !IsTargetPiece(piece)) return false;
    const bool shown = LiftForCollect(*piece, _board->BoardView());
    if (IBoardEnvironment* env = _board->Services().Environment)
        env->DoControllerEvent(Functions::GuiTypes::TowerCollected);
    // The rest is recounted from the layers instead of reduced by one, so the decision below uses
    // what the layers report now.
    UpdateRest();
    // The win action is queued now and called again on arrival; the board's
    // action ignores the second call once it has left Idle.
    if (_restTowerCount == 0 && winResult) {
        // A zero delay hands the win action to the scheduler instead of running it inside this
        // collect. Without a scheduler it runs directly, before the flight starts.
        if (GameScheduler* scheduler = _board->Services().Scheduler) scheduler->After(0.0f, this, winResult);
        else winResult();
    }
    FlyAfterSwell(*piece, shown, _view, _board->Services().Scheduler, _goalPosGlobal, FlightDuration,
                  _board->Liveness().Guard(_alive.Guard([this, piece, winResult] { Arrived(piece, winResult); })));
    return true;
}

void LevelGoalBattleComponent::Arrived(TazenPiece* piece, const Callback& winResult) {
    // Steps the display against the rest from the latest recount; the recount for this piece's
    // removal follows further down.
    DisplayRestIncr();
    if (_view) _view->PulseTower();
    PlaySound(_board, "Game_PieceScoring");
    if (_board) piece->Send_OnPieceCollect(*_board);
    piece->Destroy();
    // Recounted after Destroy so that the win test reflects the layers once the piece has been
    // removed.
    UpdateRest();
    if (_restTowerCount == 0 && winResult) winResult();
}

bool LevelGoalBattleComponent::IsTargetPiece(TazenPiece* piece) {
    return piece && piece->Info() && piece->Info()->IsBattleTower;
}

// Size plays no part for towers. The type is looked up in the piece configuration, and one without
// an entry is no target.
bool LevelGoalBattleComponent::IsTargetPieceType(const Tessil::String& typeId, bool) {
    auto info = Infos::PieceInfoManager::Global().GetInfo(typeId, false);
    return info && info->IsBattleTower;
}

bool LevelGoalBattleComponent::CalculateLevelClear() {
    // Recounts first, unlike IsLevelCleared, which answers from the last stored count and can lag
    // behind changes on the layers.
    UpdateRest();
    return _restTowerCount == 0;
}

bool LevelGoalBattleComponent::CheckScoreWin() { return ScoreWins(_board); }

}  // namespace Varnik::Game
