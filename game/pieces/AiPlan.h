#pragma once
// A computer player for the player's side: a behaviour proposes scored plans,
// each carrying an action (or a chain of them); the runner asks for a plan
// whenever the board is idle and steps its action until it has finished.
// Only the bases live here; concrete behaviours and actions are the caller's.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/core/helpers/RandomHelper.h"

namespace Varnik::Game {

class TazenBoard;

class AiAction {
public:
    virtual ~AiAction() = default;

    bool IsFinished = false;

    // Each step runs only while the action has not finished.
    void DoAction(TazenBoard& board);
    void Update(TazenBoard& board);
    void FinishAction() noexcept { IsFinished = true; }

    virtual void OnDoAction(TazenBoard& board);
    virtual void OnUpdate(TazenBoard& board);
};

// Runs its actions in order; after the first, each one starts only in a frame
// in which the board is idle. A missing entry ends the sequence.
class AiActionSequence : public AiAction {
public:
    explicit AiActionSequence(std::vector<std::shared_ptr<AiAction>> actions);
    // A missing sequence fails with an argument-null error naming "actions".
    explicit AiActionSequence(const std::vector<std::shared_ptr<AiAction>>* actions);

    void OnDoAction(TazenBoard& board) override;
    void OnUpdate(TazenBoard& board) override;

    int32_t Index() const noexcept { return _index; }
    const std::shared_ptr<AiAction>& CurrentAction() const noexcept { return _currentAction; }

private:
    std::vector<std::shared_ptr<AiAction>> _actions;
    int32_t _index = 0;
    std::shared_ptr<AiAction> _currentAction;
};

struct AiPlan {
    std::shared_ptr<AiAction> Action;
    float RatingWin = 0.0f;
    float RatingTarget = 0.0f;
    float RatingEnergy = 0.0f;
    float RatingEnergyDefender = 0.0f;
    float RatingFieldPower = 0.0f;
    float RatingBuff = 0.0f;
    float RatingStickLen = 0.0f;
    float RatingPosition = 0.0f;
    float FinalScore = 0.0f;

    // FinalScore = the eight ratings added in their declared order.
    void ScoreSum() noexcept;
    // Each rating times the same rating of `other`; FinalScore is left alone.
    void Multiply(const AiPlan& other) noexcept;
    void MultiplyAndSum(const AiPlan& other) noexcept;
};

class AiBehaviour {
public:
    virtual ~AiBehaviour() = default;

    // The base proposes nothing.
    virtual std::vector<AiPlan> Calculate(TazenBoard& board, Tessil::Helpers::PlatformRandom& rnd);
    // The plan with the highest summed ratings (ties keep the proposed order),
    // or none when nothing is proposed.
    std::optional<AiPlan> GetSimpleSum(TazenBoard& board, Tessil::Helpers::PlatformRandom& rnd);
};

class AiRunner {
public:
    using OkDialog = std::function<void(const Tessil::String& message)>;

    // The pause after each move and while the board is busy, in seconds.
    static constexpr float WaitTimeSpan = 0.2f;
    static constexpr const char* NoMoveMessage = "AI无法继续行动";

    // `rnd` is the game's unseeded source, never the board's seeded generator:
    // the computer player's choices must not reach a replay. `showOkDialog`
    // opens the game's OK dialog with a message (may be empty).
    AiRunner(std::shared_ptr<AiBehaviour> root, Tessil::Helpers::PlatformRandom& rnd, OkDialog showOkDialog);

    // One frame step, after everything else of the board's frame.
    void Update(TazenBoard& board);

    bool Failed() const noexcept { return _failed; }
    const std::optional<AiPlan>& CurrentPlan() const noexcept { return _currentPlan; }
    float PauseLeft() const noexcept { return _time; }

private:
    std::shared_ptr<AiBehaviour> _root;
    Tessil::Helpers::PlatformRandom* _rnd;
    OkDialog _showOkDialog;
    std::optional<AiPlan> _currentPlan;
    bool _failed = false;
    float _time = 0.0f;
};

}  // namespace Varnik::Game
