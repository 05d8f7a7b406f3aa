#pragma once
// The game's own board under the headless runner: the board over the headless
// views, the level goals over a headless goal bar, and the inputs that start
// a battle and cast a pet's skill. The board's frame step runs in the board
// view's update, as in the scene.
#include <memory>
#include <string>

#include "game/board/LevelGoals.h"
#include "game/board/TazenBoard.h"
#include "game/board/headless/HeadlessGoalView.h"
#include "game/board/headless/ScenarioGame.h"

namespace Varnik::Game {

class ScenarioBoardGame final : public IScenarioGame {
public:
    explicit ScenarioBoardGame(GameServices services);
    ~ScenarioBoardGame() override;

    void Begin() override;
    void Update() override;
    bool IsIdle() const override;
    GameOutcome Outcome() const override;
    void Apply(const ScenarioInput& input) override;
    std::string DescribeState() const override;
    std::string ResultFields() const override;
    IReplayPlayback* Playback() override { return _board ? &_board->Playback() : nullptr; }

    TazenBoard* Board() const noexcept { return _board.get(); }

private:
    GameServices _s;
    HeadlessGoalView _goalView;
    LevelGoalPopPieceComponent _popGoal;
    LevelGoalBattleComponent _battleGoal;
    std::shared_ptr<TazenBoard> _board;
    bool _failed = false;
};

// The inputs and answers of the board game.
void RegisterBoardScenario(ScenarioReader& reader);

}  // namespace Varnik::Game
