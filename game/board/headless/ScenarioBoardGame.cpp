/*
 * Plays a battle on the real board for the headless runner. The constructor hands the runner's
 * services and two goal components to the board, Begin sets the board up and opens its door, and
 * Update steps it a frame at a time. Apply passes a battle start or a pet's cast on to the board,
 * while IsIdle, Outcome and the text methods only read the board's state.
 */
#include "game/board/headless/ScenarioBoardGame.h"


namespace Varnik::Game {

void RegisterBoardScenario(ScenarioReader& reader) {
    // The assessment's start button, and a tap on one of my pets' cast buttons.
    reader.RegisterInputKind("startBattle", InputKind{{}, {}});
    reader.RegisterInputKind("petSkill", InputKind{{"slot"}, {}});
}

// Members are built in their declared order: the goal view needs the services' context, and both
// goal components take the goal view's address.
ScenarioBoardGame::ScenarioBoardGame(GameServices services)
    : _s(std::move(services)), _goalView(_s.Context), _popGoal(&_goalView), _battleGoal(&_goalView) {
    BoardServices board;
    board.Environment = &_s.Environment;
    board.Scheduler = &_s.Context.Scheduler;
    board.Time = &_s.Context.Time;
    board.Effects = &_s.Effects;
    board.Goals.PopPiece = &_popGoal;
    board.Goals.Battle = &_battleGoal;
    board.Ledger = &_s.Ledger;
    board.PlatformRandom = &_s.PlatformRandom;
    _board = std::make_shared<TazenBoard>(_s.Board, board);
    _s.Board.SetBoardMain(_board);
    // The server's answer to a prolong request comes back to the board.
    if (auto* env = dynamic_cast<HeadlessEnvironment*>(&_s.Environment))
        env->SetProlongFailedHandler(_board->Liveness().Guard(
            [board = _board.get()](const std::string& code) { board->HandleProlongBattleTimeFailed(code); }));
}

ScenarioBoardGame::~ScenarioBoardGame() {
    // The environment is held by reference and can outlive this game, so the handler with its raw
    // board pointer is taken out before the board goes.
    if (auto* env = dynamic_cast<HeadlessEnvironment*>(&_s.Environment)) env->SetProlongFailedHandler({});
    _s.Board.SetBoardMain(nullptr);
}

void ScenarioBoardGame::Begin() {
    _board->InitializeBoard();
    // The set-up comes first, then the first timed state is entered with its own duration.
    _board->GotoState(BoardActionStates::OpenDoor, TazenBoard::Duration_OpenDoor);
}

void ScenarioBoardGame::Update() { _board->Update(); }

bool ScenarioBoardGame::IsIdle() const {
    // The assessment waits for its start input as the idle board waits for a touch.
    if (_board->ActionState() == BoardActionStates::BattleAssessment) return true;
    return _board->IsInIdleState();
}

GameOutcome ScenarioBoardGame::Outcome() const {
    // The result counts once the board has handed over to the end window.
    if (_board->ActionState() != BoardActionStates::Idle) return GameOutcome::Playing;
    switch (_board->GameResult()) {
        case GameResults::Win: return GameOutcome::Win;
        case GameResults::Lose: return GameOutcome::Lose;
        // An idle board without a result, as between two moves, still counts as playing.
        default: return GameOutcome::Playing;
    }
}

void ScenarioBoardGame::Apply(const ScenarioInput& input) {
    // An input of another kind falls through both branches without a trace.
    if (input.Kind == "startBattle") {
        _board->HandleBattleStart();
    } else if (input.Kind == "petSkill") {
        // The status is traced as a number whatever it is, so the trace shows the answer to each
        // cast.
        const auto status = _board->CastMyPetSkill(input.Values.at("slot"), false);
        _s.Context.Trace.Note(TraceKind::Game, "game", 0,
                              "petSkill " + std::to_string(static_cast<int32_t>(status)));
    }
}

std::string ScenarioBoardGame::DescribeState() const {
    return "state " + std::to_string(static_cast<int32_t>(_board->ActionState())) + ", steps left " +
           std::to_string(_board->StepRest) + ", result " + std::to_string(static_cast<int32_t>(_board->GameResult()));
}

std::string ScenarioBoardGame::ResultFields() const {
    // The state is written as a number, and the cast drops any fraction of the score.
    return "\"state\":" + std::to_string(static_cast<int32_t>(_board->ActionState())) +
           ",\"score\":" + std::to_string(static_cast<int32_t>(_board->Score)) +
           ",\"steps\":" + std::to_string(_board->StepRest) +
           ",\"gameResult\":" + std::to_string(static_cast<int32_t>(_board->GameResult()));
}

}  // namespace Varnik::Game
