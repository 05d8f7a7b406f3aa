#include "game/board/headless/ScenarioBoard.h"

#include <array>

#include "game/board/TazenBoard.h"
#include "game/board/headless/HeadlessEffects.h"
#include "game/pieces/TazenStick.h"

namespace Varnik::Game {

namespace {
constexpr std::array<const char*, 42> StateNames = {
    "None", "OpenDoor", "LevelGoalPreview", "Initialize", "ActionInit", "BattleAssessment", "GameStart", "Idle",
    "InNewStep", "InNextStep", "BlastIndicate", "BlastPop", "MoveDown", "MatchPop", "Direction", "DirectionFinish",
    "Reshuffle", "StepTimeUp", "SwapBegin", "SwapAction", "CastMySkillAuto", "UpdateMySkillAuto", "UpdateMySkill",
    "CastDefenderSkill", "UpdateDefenderSkill", "MyBuffAttackCheck", "MyBuffAttack", "MyPieceAttack",
    "DefenderBuffAttack", "DefenderPieceAttack", "DefendStickAttack", "GameResult", "DefenderTurn", "Undo",
    "Lose_Final", "Clear", "Win_CreateBonus", "Win_Blast", "Win_CheckFinal", "Win_Final", "DefenseSetup", "Replay"};

std::string StateName(BoardActionStates state) {
    const auto i = static_cast<std::size_t>(state);
    return i < StateNames.size() ? StateNames[i] : std::to_string(static_cast<int32_t>(state));
}
}  // namespace

void TazenBoardGame::RegisterInputs(ScenarioReader& reader) {
    reader.RegisterInputKind("tap", InputKind{{"u", "v"}, {}});
    reader.RegisterInputKind("tapStick", InputKind{{}, {}});
    reader.RegisterInputKind("drag", InputKind{{"fromU", "fromV", "toU", "toV"}, {}});
    reader.RegisterInputKind("undo", InputKind{{}, {}});
    // The debug keys: a piece of the spawn list's index under the pointer, a forced win.
    reader.RegisterInputKind("debugPiece", InputKind{{"u", "v"}, {"index"}});
    reader.RegisterInputKind("debugWin", InputKind{{}, {}});
    // The assessment's start button, and a tap on one of my pets' cast buttons.
    reader.RegisterInputKind("startBattle", InputKind{{}, {}});
    reader.RegisterInputKind("petSkill", InputKind{{"slot"}, {}});
}

TazenBoardGame::TazenBoardGame(GameServices services)
    : _s(std::move(services)), _goalView(_s.Context), _popGoal(&_goalView), _battleGoal(&_goalView) {
    BoardServices b;
    b.Environment = &_s.Environment;
    b.Scheduler = &_s.Context.Scheduler;
    b.Time = &_s.Context.Time;
    b.Effects = &_s.Effects;
    b.Goals.PopPiece = &_popGoal;
    b.Goals.Battle = &_battleGoal;
    b.Ledger = &_s.Ledger;
    b.PlatformRandom = &_s.PlatformRandom;
    _board = std::make_shared<TazenBoard>(_s.Board, b);
    _s.Board.SetBoardMain(_board);
    _stick = std::make_shared<TazenStick>(&_s.Board.HeadlessStick(), &_s.Board);
    _s.Board.HeadlessStick().SetStickMain(_stick);
    _input = std::make_unique<BoardInput>(*_board);
    // The server's answer to a prolong request comes back to the board.
    if (auto* env = dynamic_cast<HeadlessEnvironment*>(&_s.Environment))
        env->SetProlongFailedHandler(_board->Liveness().Guard(
            [board = _board.get()](const std::string& code) { board->HandleProlongBattleTimeFailed(code); }));
}

TazenBoardGame::~TazenBoardGame() {
    if (auto* env = dynamic_cast<HeadlessEnvironment*>(&_s.Environment)) env->SetProlongFailedHandler({});
    _input.reset();
    _s.Board.HeadlessStick().SetStickMain(nullptr);
    _s.Board.SetBoardMain(nullptr);
    _stick.reset();
    _board.reset();
}

void TazenBoardGame::Begin() {
    // The stick knows its default kind before the set-up fits it.
    _stick->Initialize();
    _board->InitializeBoard();
    TraceState();
}

void TazenBoardGame::Update() {
    // The board view steps the board; then the stick view steps its automation.
    _board->Update();
    _stick->UpdateStickAutomation();
    TraceState();
}

void TazenBoardGame::TraceState() {
    const auto state = static_cast<int32_t>(_board->ActionState());
    const float timer = _board->ActionStateTimer();
    // A new state, or the same one entered again with a fresh delay.
    if (state == _tracedState && !(timer > _tracedTimer)) {
        _tracedTimer = timer;
        return;
    }
    _tracedState = state;
    _tracedTimer = timer;
    _s.Context.Trace.Note(TraceKind::Game, "board", 0,
                          "state " + StateName(_board->ActionState()) + " delay " + Tessil::ToInvariantString(timer) +
                              " draws " + std::to_string(_s.Ledger.Total()));
}

bool TazenBoardGame::IsIdle() const {
    // The assessment waits for its start input as the idle board waits for a touch.
    if (_board->ActionState() == BoardActionStates::BattleAssessment) return true;
    return _board->IsInIdleState();
}

GameOutcome TazenBoardGame::Outcome() const {
    // The result counts once the board has handed over to the end window.
    if (_board->ActionState() != BoardActionStates::Idle) return GameOutcome::Playing;
    switch (_board->GameResult()) {
        case GameResults::Win: return GameOutcome::Win;
        case GameResults::Lose: return GameOutcome::Lose;
        default: return GameOutcome::Playing;
    }
}

void TazenBoardGame::Apply(const ScenarioInput& input) {
    const auto& v = input.Values;
    if (input.Kind == "tap") {
        _input->Tap(v.at("u"), v.at("v"));
    } else if (input.Kind == "tapStick") {
        _input->TapStick();
    } else if (input.Kind == "drag") {
        _input->Drag(Int2(v.at("fromU"), v.at("fromV")), Int2(v.at("toU"), v.at("toV")));
    } else if (input.Kind == "undo") {
        _input->Undo();
    } else if (input.Kind == "debugPiece") {
        _s.Board.SetPointerCell(Int2(v.at("u"), v.at("v")));
        auto index = v.find("index");
        _board->DebugSetPieceOnMouseLocation(index == v.end() ? 0 : index->second);
    } else if (input.Kind == "debugWin") {
        _board->DebugWin();
    } else if (input.Kind == "startBattle") {
        _board->HandleBattleStart();
    } else if (input.Kind == "petSkill") {
        const auto status = _board->CastMyPetSkill(v.at("slot"), false);
        _s.Context.Trace.Note(TraceKind::Game, "game", 0, "petSkill " + std::to_string(static_cast<int32_t>(status)));
    }
    // An input may enter a state that the board's next frame leaves at once.
    TraceState();
}

std::string TazenBoardGame::DescribeState() const {
    return "state " + StateName(_board->ActionState()) + ", score " + Tessil::ToInvariantString(_board->Score) +
           ", steps left " + std::to_string(_board->StepRest);
}

std::string TazenBoardGame::ResultFields() const {
    auto info = _board->GetRecordInfo();
    return "\"state\":\"" + StateName(_board->ActionState()) + "\",\"score\":" +
           Tessil::ToInvariantString(_board->Score) + ",\"stepsLeft\":" + std::to_string(_board->StepRest) +
           ",\"recorded\":" + std::to_string(info ? info->Steps.size() : 0) +
           ",\"gameResult\":" + std::to_string(static_cast<int32_t>(_board->GameResult()));
}

IReplayPlayback* TazenBoardGame::Playback() { return &_board->Playback(); }

}  // namespace Varnik::Game
