/*
 * Drives a computer player one frame at a time. When the runner holds no plan it asks its
 * behaviour for some, starts the first one's action, and passes later frames to that action until
 * IsFinished is set. The runner and a sequence both stand still while the board is busy, so the
 * effects of one step settle before the next begins. DoAction has to precede Update, because a
 * sequence sets its position there.
 */
#include "game/pieces/AiPlan.h"

#include <algorithm>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "game/board/BoardParts.h"
#include "game/board/contracts/GameTime.h"

namespace Varnik::Game {

// Nothing here clears IsFinished, so starting a finished action again does nothing.
void AiAction::DoAction(TazenBoard& board) {
    if (!IsFinished) OnDoAction(board);
}

void AiAction::Update(TazenBoard& board) {
    if (!IsFinished) OnUpdate(board);
}

// An action that overrides neither hook runs until something else sets IsFinished.
void AiAction::OnDoAction(TazenBoard&) {}
void AiAction::OnUpdate(TazenBoard&) {}

AiActionSequence::AiActionSequence(std::vector<std::shared_ptr<AiAction>> actions) : _actions(std::move(actions)) {}

AiActionSequence::AiActionSequence(const std::vector<std::shared_ptr<AiAction>>* actions) {
    if (!actions) throw Tessil::ArgumentNullException("actions");
    _actions = *actions;
}

void AiActionSequence::OnDoAction(TazenBoard& board) {
    _index = 0;
    _currentAction.reset();
    if (_actions.empty() || !_actions.front()) {
        IsFinished = true;
        return;
    }
    _currentAction = _actions.front();
    _currentAction->DoAction(board);
}

void AiActionSequence::OnUpdate(TazenBoard& board) {
    // The gate also covers the running action: it gets no Update while the board is busy.
    if (!PartsOf(&board)->IsInIdleState()) return;
    if (_currentAction) {
        _currentAction->Update(board);
        if (_currentAction->IsFinished) {
            _currentAction.reset();
            // The next action waits for a later frame, since the one just finished may have made
            // the board busy.
            ++_index;
        }
        return;
    }
    if (_index < 0 || static_cast<std::size_t>(_index) >= _actions.size() || !_actions[static_cast<std::size_t>(_index)]) {
        IsFinished = true;
        return;
    }
    _currentAction = _actions[static_cast<std::size_t>(_index)];
    _currentAction->DoAction(board);
}

void AiPlan::ScoreSum() noexcept {
    float sum = RatingWin;
    sum += RatingTarget;
    sum += RatingEnergy;
    sum += RatingEnergyDefender;
    sum += RatingFieldPower;
    sum += RatingBuff;
    sum += RatingStickLen;
    sum += RatingPosition;
    FinalScore = sum;
}

// Ratings start at 0, so a weight left unset in `other` wipes that rating: 3 times 0 gives 0.
void AiPlan::Multiply(const AiPlan& other) noexcept {
    RatingWin *= other.RatingWin;
    RatingTarget *= other.RatingTarget;
    RatingEnergy *= other.RatingEnergy;
    RatingEnergyDefender *= other.RatingEnergyDefender;
    RatingFieldPower *= other.RatingFieldPower;
    RatingBuff *= other.RatingBuff;
    RatingStickLen *= other.RatingStickLen;
    RatingPosition *= other.RatingPosition;
}

void AiPlan::MultiplyAndSum(const AiPlan& other) noexcept {
    Multiply(other);
    ScoreSum();
}

std::vector<AiPlan> AiBehaviour::Calculate(TazenBoard&, Tessil::Helpers::PlatformRandom&) { return {}; }

std::optional<AiPlan> AiBehaviour::GetSimpleSum(TazenBoard& board, Tessil::Helpers::PlatformRandom& rnd) {
    std::vector<AiPlan> plans = Calculate(board, rnd);
    if (plans.empty()) return std::nullopt;
    // Scores are computed here, so a FinalScore set by Calculate is overwritten.
    for (AiPlan& p : plans) p.ScoreSum();
    // Stable, so equal scores keep the order the behaviour proposed them in.
    std::stable_sort(plans.begin(), plans.end(),
                     [](const AiPlan& a, const AiPlan& b) { return a.FinalScore > b.FinalScore; });
    return plans.front();
}

AiRunner::AiRunner(std::shared_ptr<AiBehaviour> root, Tessil::Helpers::PlatformRandom& rnd, OkDialog showOkDialog)
    : _root(std::move(root)), _rnd(&rnd), _showOkDialog(std::move(showOkDialog)) {
    if (!_root) throw Tessil::ArgumentNullException("root");
}

void AiRunner::Update(TazenBoard& board) {
    if (_failed) return;
    if (!PartsOf(&board)->IsInIdleState()) {
        // Every busy frame restarts the full pause, so it counts from the moment the board comes
        // to rest.
        _time = WaitTimeSpan;
        return;
    }
    if (_time > 0.0f) {
        // The frame that uses up the pause still returns; work resumes in the next idle frame.
        _time -= PartsOf(&board)->Time().DeltaTime();
        return;
    }
    if (_currentPlan) {
        AiAction* action = _currentPlan->Action.get();
        action->Update(board);
        if (!action->IsFinished) return;
        _currentPlan.reset();
    } else {
        std::vector<AiPlan> plans = _root->Calculate(board, *_rnd);
        // The first plan as proposed: the behaviour orders its own plans.
        if (plans.empty() || !plans.front().Action) {
            // Stops for good: a behaviour without a move would be asked again every frame.
            _failed = true;
            if (_showOkDialog) _showOkDialog(Tessil::String(NoMoveMessage));
            return;
        }
        _currentPlan = std::move(plans.front());
        _currentPlan->Action->DoAction(board);
    }
    // Reached after starting a plan as well as after finishing one, so the pause also separates an
    // action's start from its first Update.
    _time = WaitTimeSpan;
}

}  // namespace Varnik::Game
