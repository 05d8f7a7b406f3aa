#include "game/headless/ScenarioBoard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "framework/core/base/TimeRules.h"

#include "game/board/GameReplay.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"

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

const char* OutcomeName(GameOutcome outcome) noexcept {
    switch (outcome) {
        case GameOutcome::Win: return "win";
        case GameOutcome::Lose: return "lose";
        default: return "playing";
    }
}

void RegisterScenarioGames(ScenarioReader& reader) {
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
    // A press on a pet's card: a side (0 mine, 1 the defender's) and the card's place in its row.
    InputKind card;
    card.RangedFields = {{"side", {0, 1, false}}, {"card", {0, 63, true}}};
    reader.RegisterInputKind("petCard", card);
    // A window of a layer (0 Assist to 3 TopDialog) and slot opens, or closes at once or delayed.
    InputKind window;
    window.RangedFields = {{"layer", {0, 3, true}}, {"slot", {0, 7, false}}, {"close", {0, 1, false}},
                           {"delayed", {0, 1, false}}};
    reader.RegisterInputKind("window", window);
    // The pointer as a scene read it by hand: a press, a move and a release
    // on a cell (off the board too), the stick slid to a place.
    InputKind pointerCell;
    pointerCell.RangedFields = {{"u", {-PointerCellBound, PointerCellBound, true}},
                                {"v", {-PointerCellBound, PointerCellBound, true}}};
    reader.RegisterInputKind("press", pointerCell);
    reader.RegisterInputKind("dragTo", pointerCell);
    InputKind release;
    release.RangedFields = {{"stick", {0, 1, false}}};
    reader.RegisterInputKind("release", release);
    InputKind slide;
    constexpr int32_t low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
    slide.RangedFields = {{"x", {low, high, true}}, {"y", {low, high, true}}};
    reader.RegisterInputKind("slideStick", slide);
    // A script's call of the script command table, as the game recorded it.
    InputKind script;
    script.ScriptCall = true;
    reader.RegisterInputKind("script", script);
}

MatchCommand CommandOf(const ScenarioInput& input) {
    MatchCommand command{input.Kind, input.Values};
    command.Script = input.Script;
    return command;
}

namespace {
// The least time that Tessil::IsTimeUp counts as one whole fixed step. The
// test divides, and a correctly rounded division only grows with the time, so
// comparing with this least time answers as the division would, every frame.
double WholeFixedStep() {
    const double step = ScenarioWindows::FixedStep;
    double least = step;
    while (Tessil::IsTimeUp(std::nextafter(least, 0.0), step)) least = std::nextafter(least, 0.0);
    return least;
}
}  // namespace

void ScenarioWindows::BeginFrame(float dt) {
    static const double wholeStep = WholeFixedStep();
    const float frame = dt > 0 ? dt : 0.0f;
    _accumulator += std::min(static_cast<double>(frame), static_cast<double>(MaximumDelta));
    while (_accumulator >= wholeStep) {
        _accumulator -= FixedStep;
        ++_drains;
        if (_delayed.empty()) continue;
        // Those due at this drain, in the order they were asked for.
        std::vector<Key> due;
        std::erase_if(_delayed, [&](const auto& entry) {
            if (entry.first != _drains) return false;
            due.push_back(entry.second);
            return true;
        });
        for (const Key& key : due) Close(key);
    }
}

void ScenarioWindows::Apply(const ScenarioInput& input) {
    const auto value = [&](const char* field) {
        auto it = input.Values.find(field);
        return it == input.Values.end() ? 0 : it->second;
    };
    const Key key(value("layer"), value("slot"));
    if (value("close") == 0) {
        // A window popped already is only aligned again.
        if (_popped.insert(key).second)
            _environment.SetViewWindows(static_cast<WindowLayers>(key.first), Count(static_cast<WindowLayers>(key.first)));
    } else if (value("delayed") != 0) {
        _delayed.emplace_back(_drains + 2, key);
    } else {
        Close(key);
    }
}

void ScenarioWindows::Close(Key key) {
    if (_popped.erase(key) == 0) return;
    const auto layer = static_cast<WindowLayers>(key.first);
    _environment.SetViewWindows(layer, Count(layer));
}

int32_t ScenarioWindows::Count(WindowLayers layer) const {
    int32_t n = 0;
    for (const Key& key : _popped) n += key.first == static_cast<int32_t>(layer);
    return n;
}

TazenBoardGame::TazenBoardGame(GameServices services)
    : _s(services),
      _context{_session.Scheduler(), _session.Time(), _s.Trace},
      _views(_context),
      _effects(_context, _views),
      _environment(_context, _s.Setup.Environment),
      _goalView(_context) {
    if (_s.Setup.Mode != "board" && _s.Setup.Mode != "level") throw ScenarioError("mode: unknown game mode \"" + _s.Setup.Mode + "\"");
    _environment.SetWindows(_s.Setup.Windows);
    SessionServices s;
    s.Environment = &_environment;
    s.Effects = &_effects;
    s.GoalView = &_goalView;
    s.PlatformRandom = &_s.PlatformRandom;
    if (_s.Views == GameViews::Null) {
        s.GoalView = &_nullGoalView;
        _session.Open(_nullViews, s);
        _session.SetViewPhase([this] { TraceState(); });
    } else {
        _session.Open(_views, s);
        _views.SetBoardMain(_session.BoardShared());
        _views.HeadlessStick().SetStickMain(_session.StickShared());
        for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
            _views.HeadlessPets(side).SetRow(_session.PetRowShared(side));
            _views.HeadlessBuffs(side).SetRow(_session.BuffRowShared(side));
        }
        _session.SetViewPhase([this] {
            TraceState();
            _views.Update();
        });
    }
    // The server's answer to a prolong request comes back to the board.
    _environment.SetProlongFailedHandler(Board().Liveness().Guard(
        [board = &Board()](const std::string& code) { board->HandleProlongBattleTimeFailed(code); }));
}

TazenBoardGame::~TazenBoardGame() {
    _environment.SetProlongFailedHandler({});
    for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
        _views.HeadlessPets(side).SetRow(nullptr);
        _views.HeadlessBuffs(side).SetRow(nullptr);
    }
    _views.HeadlessStick().SetStickMain(nullptr);
    _views.SetBoardMain(nullptr);
    // The match goes while the views and the environment it talks to are
    // still alive (they are declared after the session).
    _session.Close();
}

void TazenBoardGame::Begin() {
    _session.Begin();
    TraceState();
}

void BoardStateTrace::Note(GameSession& session, ViewTrace& trace) {
    const TazenBoard& board = session.Board();
    const auto state = static_cast<int32_t>(board.ActionState());
    const float timer = board.ActionStateTimer();
    // A new state, or the same one entered again with a fresh delay.
    if (state == _state && !(timer > _timer)) {
        _timer = timer;
        return;
    }
    _state = state;
    _timer = timer;
    // A note counts no call: with the kind untraced the line is not built.
    if (!trace.Traces(TraceKind::Game)) return;
    trace.Note(TraceKind::Game, "board", 0,
               "state " + StateName(board.ActionState()) + " delay " + Tessil::ToInvariantString(timer) + " draws " +
                   std::to_string(session.Ledger().Total()));
}

void TazenBoardGame::TraceState() { _stateTrace.Note(_session, _s.Trace); }

bool MatchIsIdle(const GameSession& session) {
    MatchScope scope(session.Context());
    const TazenBoard& board = session.Board();
    // The assessment waits for its start input as the idle board waits for a touch.
    if (board.ActionState() == BoardActionStates::BattleAssessment) return true;
    return board.IsInIdleState();
}

const GameReplayer* MatchReplayer(const GameSession& session, const GameReplayer* runner) {
    const GameReplayer* own = session.Board().Replayer();
    return own ? own : runner;
}

bool MatchReplayDone(const GameSession& session, const GameReplayer* runner) {
    const GameReplayer* playing = MatchReplayer(session, runner);
    if (!playing || playing->IsBroken() || !playing->IsFinished()) return false;
    MatchScope scope(session.Context());
    if (session.Board().ActionState() == BoardActionStates::Replay) return true;
    return MatchIsIdle(session);
}

GameOutcome MatchOutcome(const GameSession& session) {
    MatchScope scope(session.Context());
    const TazenBoard& board = session.Board();
    // The result counts once the board has handed over to the end window.
    if (board.ActionState() != BoardActionStates::Idle) return GameOutcome::Playing;
    switch (board.GameResult()) {
        case GameResults::Win: return GameOutcome::Win;
        case GameResults::Lose: return GameOutcome::Lose;
        default: return GameOutcome::Playing;
    }
}

bool TazenBoardGame::IsIdle() const { return MatchIsIdle(_session); }

GameOutcome TazenBoardGame::Outcome() const { return MatchOutcome(_session); }

void TazenBoardGame::Apply(const ScenarioInput& input) {
    MatchScope scope(_session.Context());
    if (input.Kind == "window") {
        _windows.Apply(input);
    } else {
        const MatchCommandResult result = _session.Apply(CommandOf(input));
        if (result.SkillStatus)
            _s.Trace.Note(TraceKind::Game, "game", 0, "petSkill " + std::to_string(*result.SkillStatus));
    }
    // An input may enter a state that the board's next frame leaves at once.
    TraceState();
}

std::string MatchStateText(const GameSession& session) {
    MatchScope scope(session.Context());
    const TazenBoard& board = session.Board();
    return "state " + StateName(board.ActionState()) + ", score " + Tessil::ToInvariantString(board.Score()) +
           ", steps left " + std::to_string(board.StepRest());
}

std::string MatchResultFields(const GameSession& session) {
    MatchScope scope(session.Context());
    const TazenBoard& board = session.Board();
    auto info = board.GetRecordInfo();
    return "\"state\":\"" + StateName(board.ActionState()) + "\",\"score\":" +
           Tessil::ToInvariantString(board.Score()) + ",\"stepsLeft\":" + std::to_string(board.StepRest()) +
           ",\"recorded\":" + std::to_string(info ? info->Steps.size() : 0) +
           ",\"gameResult\":" + std::to_string(static_cast<int32_t>(board.GameResult()));
}

std::string TazenBoardGame::DescribeState() const { return MatchStateText(_session); }

std::string TazenBoardGame::ResultFields() const { return MatchResultFields(_session); }

IReplayPlayback* TazenBoardGame::Playback() { return &Board().Playback(); }

}  // namespace Varnik::Game
