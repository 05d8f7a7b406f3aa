#pragma once
// The runner's game on the real board: the scenario's level built over the
// headless views with a main stick and the level goals over a headless goal
// bar, played from its start through the player's inputs, which go through
// the same input class as the stick view's pointer, plus the assessment's
// start button and my pets' cast buttons. Each change of the board's timed
// state is traced with its delay and the draws made so far.
#include <memory>
#include <string>

#include "game/board/BoardInput.h"
#include "game/board/LevelGoals.h"
#include "game/board/headless/BoardDigest.h"
#include "game/board/headless/HeadlessGoalView.h"
#include "game/board/headless/ScenarioGame.h"

namespace Varnik::Game {

class TazenBoard;
class TazenStick;
class TazenPetList;
class TazenBuffList;

class TazenBoardGame final : public IScenarioGame {
public:
    explicit TazenBoardGame(GameServices services);
    ~TazenBoardGame() override;

    // The inputs this game takes.
    static void RegisterInputs(ScenarioReader& reader);

    void Begin() override;
    void Update() override;
    bool IsIdle() const override;
    GameOutcome Outcome() const override;
    void Apply(const ScenarioInput& input) override;
    std::string DescribeState() const override;
    std::string ResultFields() const override;
    IReplayPlayback* Playback() override;
    std::string CanonicalState() const override { return CanonicalDump(*_board); }

    TazenBoard& Board() const noexcept { return *_board; }

private:
    void TraceState();

    GameServices _s;
    HeadlessGoalView _goalView;
    LevelGoalPopPieceComponent _popGoal;
    LevelGoalBattleComponent _battleGoal;
    std::shared_ptr<TazenBoard> _board;
    std::shared_ptr<TazenStick> _stick;
    // Both sides' pet and buff rows, as the scene's row views hold them.
    std::shared_ptr<TazenPetList> _petRows[2];
    std::shared_ptr<TazenBuffList> _buffRows[2];
    std::unique_ptr<BoardInput> _input;
    int32_t _tracedState = -1;
    float _tracedTimer = -1.0f;
};

}  // namespace Varnik::Game
