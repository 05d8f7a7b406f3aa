// The board's piece factory, its running actions, the extra replay records,
// the score-free removal of a piece, the basic display and the replayer's
// view of the board.
#include <algorithm>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"

namespace Varnik::Game {

namespace {

// Null info and the Void kind are turned away before the arena is touched, so neither costs a view
// or a piece. The scheduler is attached before the info is set, and any failure comes back as
// null, which callers must expect.
TazenPiece* MakePiece(TazenBoard& board, PieceArena<TazenPiece>& arena, std::shared_ptr<Infos::PieceInfo> info) {
    if (!info || info->SpecialType == SpecialPieceType::Void) return nullptr;
    TazenPiece* piece = arena.Create(board.BoardView().CreatePiece());
    if (!piece) return nullptr;
    piece->AttachScheduler(board.Services().Scheduler);
    piece->InitializePieceInfo(std::move(info));
    return piece;
}
}  // namespace

TazenPiece* TazenBoard::CreatePiece(const Tessil::String& key) {
    if (key.IsNullOrEmpty()) return nullptr;
    return MakePiece(*this, _pieces, Infos::PieceInfoManager::Global().GetInfo(key, false));
}

TazenPiece* TazenBoard::CreatePiece(SpawnLibraryType lib, int32_t index) {
    if (!_playingLevel) return nullptr;
    return MakePiece(*this, _pieces, _playingLevel->GetPieceInfo(lib, index));
}

// Two values come from the board's generator, the piece info first and the wrap second. A replay
// repeats the same board only if that order and the number of draws stay as they are.
TazenPiece* TazenBoard::CreateRandomPiece(bool mustFood, SpawnLibraryType type, const Tessil::String& except) {
    if (!_playingLevel) return nullptr;
    LedgerScope scope(Ledger, "TazenBoard.CreateRandomPiece");
    auto info = _playingLevel->GetRandomPieceInfo(type, Random(), mustFood, except, 10);
    if (!info) return nullptr;
    TazenPiece* piece = MakePiece(*this, _pieces, info);
    if (!piece) return nullptr;
    // Drawn only once the piece exists, so a failed creation uses up no wrap draw.
    const PieceWrapType wrap = _playingLevel->GetRandomPieceWrapType(Random());
    if (wrap != PieceWrapType::None) piece->SetWrap(wrap);
    if (RecorderExInfoEnabled) RecordExInfo("CreateRandomPiece", 0, 0, 0, piece->TypeId());
    return piece;
}

// Hands out the level's limited piece when every gate is open: level total, one per round,
// matching spawn library, step span. The counters move only after the last gate, so a refusal
// costs nothing. With a count of 2 and a span of 5, one already given and step 4 yields null; at
// step 5 the info is returned, the count becomes 2 and the step returns to 0, and later requests
// stop at the total.
std::shared_ptr<Infos::PieceInfo> TazenBoard::RequestLimitedPiece(SpawnLibraryType spawnType) {
    const auto& level = _playingLevel;
    if (!level || level->LimitedPieceCount <= 0) return nullptr;
    if (_limitedPieceCount >= level->LimitedPieceCount) return nullptr;
    if (_statsRound->RoundLimitedPieceCreated > 0) return nullptr;
    if (level->LimitedPieceSpawn != SpawnLibraryType::None && spawnType != level->LimitedPieceSpawn) return nullptr;
    auto info = level->LimitedPiece_Object();
    if (!info) return nullptr;
    if (_limitedPieceStep < level->LimitedPieceStepSpan) return nullptr;
    ++_limitedPieceCount;
    ++_statsRound->RoundLimitedPieceCreated;
    _limitedPieceStep = 0;
    return info;
}

void TazenBoard::RecordExInfo(const Tessil::String& name, int32_t u, int32_t v, int32_t value,
                              const Tessil::String& exInfo) {
    if (!RecorderExInfoEnabled) return;
    // Recording takes precedence; the replayer compares the entry only when there is no recorder.
    if (_recorder) _recorder->AddExInfo(name.str(), u, v, value, exInfo.str());
    else if (_replayer) _replayer->ValidateExInfo(name.str(), u, v, value, exInfo.str());
}

namespace {
void AddAction(std::vector<std::shared_ptr<PieceAction>>& list, std::shared_ptr<PieceAction> action, bool autoStart,
               const char* name) {
    // The message carries the caller's parameter name, so the exception tells a placer from a
    // popper.
    if (!action) throw Tessil::ArgumentNullException(name);
    // An action already in the list is neither added nor started again, even with autoStart set.
    if (std::find(list.begin(), list.end(), action) != list.end()) return;
    // Listed before it starts, so code run by Start already finds it in the list. The parameter
    // holds its own reference, which stays good even if Start adds actions and the vector
    // reallocates.
    list.push_back(action);
    if (autoStart) action->Start();
}
}  // namespace

void TazenBoard::AddPlacer(std::shared_ptr<PieceAction> placer, bool autoStart) {
    AddAction(_piecePlacers, std::move(placer), autoStart, "placer");
}

void TazenBoard::AddPopper(std::shared_ptr<PieceAction> popper, bool autoStart) {
    AddAction(_piecePoppers, std::move(popper), autoStart, "popper");
}

// Takes the piece off the board without counting it, scoring it or offering it to the level goal.
// The world position is read before Pickup and put back afterwards, so the pop plays where the
// piece stood.
void TazenBoard::DestroyPiece(TazenPiece* piece) {
    if (!piece) return;
    auto view = piece->PieceView();
    const Vector3 position = view ? view->GetPosition(true) : Vector3{};
    piece->Pickup(*this);
    // Set before the notification, so listeners already see a popped piece and PopPiece refuses to
    // pop it a second time.
    piece->Popped = true;
    piece->Send_OnPiecePopped(*this);
    if (view && piece->IsShown()) {
        view->SetPosition(position, true);
        piece->DoPopAndEnd(_view);
    }
}

void TazenBoard::UpdateBasicUI() {
    IIndicatorView& hud = _view.Indicator();
    // Bonus steps are left out of the shown number: 12 steps left with 3 of them bonus shows 9,
    // and 9 is also what is compared with the fast energy threshold.
    const int32_t rest = _stepRest - _stepBonus;
    hud.UpdateStepText(rest, rest <= _fastEnergyModeStartStep);
    hud.UpdateStepShieldText(_stepShield, false);
    TazenStick* stick = StickMain();
    if (stick && stick->StickEnabled) hud.UpdateStickNumText(stick->PieceCount(), stick->StickSize);
    else hud.HideStickNumText();
    const auto& ability = CurrentMatch::Ability();
    // The same sum that HandlePieceBlast uses for the player's own dishes. With no ability the
    // base is 1, so a permanent length of 2 shows 3.
    hud.UpdateDishLenText(_permanentDishLength + (ability ? ability->Attack_DishLength : 1));
    hud.UpdateScoreRate(ability ? ability->Attack_ScoreRate : 1.0f);
}

bool TazenBoard::GetIsHolding(int32_t u, int32_t v) const {
    for (LayerId id : {LayerId::Direction, LayerId::Down, LayerId::Up})
        if (BoardLayer* l = GetLayer(id); l && l->GetPiece(u, v) && l->GetIsHolding(u, v)) return true;
    return false;
}

bool TazenBoard::GetIsLocked(int32_t u, int32_t v) const {
    BoardLayer* up = GetLayer(LayerId::Up);
    return up && up->GetIsLocked(u, v);
}

// ---------------------------------------------------------------- records

void TazenBoard::RecordStep(ReplayActionType action, int32_t u, int32_t v) {
    // GeneratorSeed in the playback class chooses between generator and stored seed in the same
    // way; change the two together, or validation compares unlike values.
    const int32_t seed = _rnd ? _rnd->Seed() : _seed;
    if (_recorder) _recorder->AddStep(action, u, v, seed);
    else if (_replayer) _replayer->ValidateAction(action, u, v, seed);
}

void TazenBoard::RecordApply() {
    if (_recorder) _recorder->Apply();
}

void TazenBoard::RecordCancel() {
    if (_recorder) _recorder->Cancel();
}

std::shared_ptr<Model::ReplayInfo> TazenBoard::GetRecordInfo() const {
    return _recorder ? _recorder->Info() : nullptr;
}

// ---------------------------------------------------------------- state entry

void TazenBoard::GotoState(BoardActionStates state, float duration) {
    // The phase is left as it was; use the overload with a phase when the new state must start in
    // a particular one.
    _actionState = state;
    _actionStateTimer = duration;
}

void TazenBoard::GotoState(BoardActionStates state, BoardActionPhase phase, float duration) {
    _actionState = state;
    _actionPhase = phase;
    _actionStateTimer = duration;
}

void TazenBoard::GotoPhase(BoardActionPhase phase) { _actionPhase = phase; }

// ---------------------------------------------------------------- the replayer's side

namespace {
// What a replayer drives; the moves it asks for are the board's own members.
class BoardPlayback final : public IReplayPlayback {
public:
    // Keeps a plain reference, so the board must outlive this object; the board holds it in
    // _playback.
    explicit BoardPlayback(TazenBoard& board) noexcept : _b(board) {}

    bool IsInsideBoard(int32_t u, int32_t v) const override {
        // Upper bounds are exclusive: with BoardSizeU 8, columns 0 to 7 are inside and 8 is not.
        return u >= 0 && u < _b.BoardSizeU && v >= 0 && v < _b.BoardSizeV;
    }
    float FrameDeltaTime() const override { return _b.Time().DeltaTime(); }
    int32_t GeneratorSeed() const override { return _b.HasRandom() ? _b.Random().Seed() : _b.Seed(); }
    // A board without a stick has nothing to drive: the step is skipped.
    void StickAddAutomationTarget(int32_t u, int32_t v) override {
        if (TazenStick* stick = _b.StickMain()) stick->AddAutomationTarget(u, v);
    }
    int32_t StickStepPiercedCount() const override {
        TazenStick* stick = _b.StickMain();
        return stick ? stick->StepPiercedCount() : 0;
    }
    void StickMatchPop(bool forceFinishStep) override {
        if (TazenStick* stick = _b.StickMain()) stick->MatchPop(forceFinishStep);
    }
    bool HasClickInteractionPiece(int32_t u, int32_t v) const override {
        return _b.GetClickInteractionPiece(u, v) != nullptr;
    }
    void DoClickInteraction(int32_t u, int32_t v) override { _b.DoClickInteraction(u, v); }
    bool DoPieceMove(int32_t fu, int32_t fv, int32_t tu, int32_t tv) override { return _b.DoPieceMove(fu, fv, tu, tv); }
    void FinishPieceMove() override { _b.FinishPieceMove(); }
    void StickUndoStickActions() override {
        if (TazenStick* stick = _b.StickMain()) stick->UndoStickActions();
    }
    void StickTouch(int32_t u, int32_t v, bool) override { _b.StickTouch(u, v, true); }
    int32_t CastMyPetSkill(int32_t slot, bool byPlayer) override {
        return static_cast<int32_t>(_b.CastMyPetSkill(slot, byPlayer));
    }
    void HandleStepTimeUp() override { _b.HandleStepTimeUp(); }
    void PerformUndo() override { _b.PerformUndo(); }
    bool IsStickAutomationWorking() const override {
        TazenStick* stick = _b.StickMain();
        return stick && stick->IsAutomationWorking();
    }

private:
    TazenBoard& _b;
};
}  // namespace

IReplayPlayback& TazenBoard::Playback() {
    // Built on the first request and then reused, so a replayer may keep the returned reference
    // while _playback is left in place.
    if (!_playback) _playback = std::make_unique<BoardPlayback>(*this);
    return *_playback;
}

}  // namespace Varnik::Game
