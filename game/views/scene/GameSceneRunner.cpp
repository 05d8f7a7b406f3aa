/*
 * Plays one match inside an engine scene, frame by frame, and ends with an exit code, a result
 * line and a dump of the board. Start checks the options and hands the engine a callback that
 * wires the built scene to the match; Step feeds input and advances the engine; Finished turns the
 * state into an ending. Inputs that bypass the pointer travel through two queues: FeedScript fills
 * them before the engine steps, and the session's callbacks drain one ahead of the gesture and one
 * with the other inputs. Start has to come before Step, and the engine must outlive the runner,
 * whose destructor still uses it.
 */
#include "game/views/scene/GameSceneRunner.h"

#include <algorithm>
#include <exception>

#include "config/InfoManagers.h"
#include "framework/core/base/NumberText.h"
#include "game/board/GameModeServices.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/ScenarioModes.h"
#include "game/pieces/TazenStick.h"
#include "game/views/scene/BoardComponent.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "game/views/scene/SceneSupport.h"
#include "game/views/scene/StickComponent.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace Varnik::Views {

using namespace Varnik::Game;

namespace {

// Gives one trace line per input: kind "window" with layer 1 and slot 2 reads "input window
// layer=1 slot=2", the pairs in whatever order Values iterates them.
std::string InputText(const ScenarioInput& in) {
    std::string text = "input " + in.Kind;
    for (const auto& [k, v] : in.Values) text += " " + k + "=" + std::to_string(v);
    if (in.Script) text += " " + ScriptCallText(*in.Script);
    return text;
}

// A field of an input, 0 when absent.
int32_t Field(const ScenarioInput& in, const char* name) {
    // ApplyWindow leans on the zero: an input without "close" opens its window, and one without
    // "delayed" passes false to Close.
    auto it = in.Values.find(name);
    return it == in.Values.end() ? 0 : it->second;
}

}  // namespace

ScenarioReader MakeSceneScenarioReader() {
    ScenarioReader reader;
    RegisterScenarioGames(reader);
    RegisterLevelTestOptions(reader);
    return reader;
}

GameSceneRunner::GameSceneRunner(Platform::Engine& engine) : _engine(engine) {
    // The match windows of the direct scene ask this run's match: through the
    // process's match host when there is one, else offered here.
    const auto& mapper = Tessil::Dez::Mapping::DezMapper::Global();
    // Without a global mapper nothing is offered, so _holder and _hostOffer stay empty and the
    // destructor has nothing to withdraw.
    if (!mapper) return;
    if (auto holder = mapper->Get<IDirectMatchHolder>()) {
        holder->HoldDirect(&_match);
        // The holder is kept weakly, so the destructor calls back only one that still exists and
        // the runner does not prolong its life.
        _holder = holder;
        return;
    }
    // The deleter does nothing because _match is a member of this runner; a normal deleter would
    // try to free part of the object. The offer therefore must not outlive the runner, and the
    // destructor disposes of it.
    _hostOffer = mapper->Provide<App::IMatchHost>(std::shared_ptr<App::IMatchHost>(&_match, [](App::IMatchHost*) {}));
}

GameSceneRunner::~GameSceneRunner() {
    // The match goes while its views are alive; then the scene, whose
    // components withdraw what they offered the global mapper; then the run's
    // globals.
    _match.Close();
    if (_hostOffer) _hostOffer->Dispose();
    if (auto holder = _holder.lock()) holder->HoldDirect(nullptr);
    // The roots are copied into a local list, so destroying them cannot disturb the loop by
    // changing a list the engine holds.
    const auto roots = _engine.RootObjects();
    for (const auto& root : roots)
        if (root && root->IsAlive()) _engine.DestroyImmediate(root.get());
    // On the level test path the services hold a pointer to _random that does not own it. It is
    // cleared here, before the members and the generator with them are destroyed.
    GameModes::GameModeServices::SetUnseededRandom(nullptr);
    // The optional tells "nothing was saved" apart from "a null pointer was saved"; in the second
    // case the null is put back too.
    if (_installedQueries) GameModes::GameModeServices::ReplaceQueries(std::move(*_installedQueries));
    // _clock is set only once Start has passed its checks, so a runner whose Start threw early
    // leaves the process clock alone.
    if (_clock) Tessil::Clock::ResetForTests();
}

// The plain pointer is null until the scene's callback has found the board and again once the
// board is gone. Callers should ask anew instead of keeping it across frames.
BoardComponent* GameSceneRunner::Board() const { return _board.lock().get(); }

void GameSceneRunner::Start(SceneRunOptions options) {
    _o = std::move(options);
    _stepDt = _o.Dt;
    _gestures = ScenarioGestures(_o.Setup.Inputs);
    // Refers into _o, not into the options parameter, which has been moved from by now.
    const Scenario& s = _o.Setup;
    // "board" is the level test; "level" a main-line level as a player played it.
    if (s.Mode != "board" && s.Mode != "level") throw ScenarioError("mode: unknown game mode \"" + s.Mode + "\"");
    for (const auto& in : s.Inputs) {
        if (in.Kind == "debugPiece") {
            // Only an index that is present is checked: 0 to 5 pass, -1 and 6 throw, and an input
            // without an index goes through.
            auto index = in.Values.find("index");
            if (index != in.Values.end() && (index->second < 0 || index->second > 5))
                throw ScenarioError(in.Position + ": debugPiece: the debug keys set spawn kinds 0 to 5");
        }
    }
    if (!s.ReplayItem.empty() && !s.Inputs.empty())
        throw ScenarioError("a replay item plays its own record; the scenario gives no inputs");

    // The cast through uint32_t stops sign extension: seed -1 becomes 4294967295 instead of a
    // value with all 64 bits set.
    _random = std::make_unique<Tessil::Helpers::PlatformRandom>(static_cast<uint64_t>(static_cast<uint32_t>(_o.Seed)));
    _boardSeed = _o.Seed;
    // A mode set before the scene starts (a replay, a scripted battle); else
    // the scene's level test plays the options.
    bool modeSet = false;
    std::optional<GameModes::LevelTestSettings> test;
    // A replay item brings its own level and seed, which replace those of the options in the
    // result line. The level checks below are therefore made only on the other path.
    if (auto item = ReplayItemFromScenario(s)) {
        auto mode = UseScenarioReplay(item, *_random);
        _levelKey = mode->PlayingLevel() ? mode->PlayingLevel()->Key.str() : std::string();
        _boardSeed = mode->Seed();
        // The board does not exist yet when the replayer is made, so the callback looks it up at
        // each message and drops the message if there is none.
        _replayer = std::make_unique<GameReplayer>(mode->Replay(), [this](const std::string& message) {
            if (auto board = _board.lock())
                board->Trace().Note(TraceKind::Game, "replay", 0, "message " + message);
        });
        modeSet = true;
    } else {
        if (_o.Level.empty()) throw ScenarioError("DebugLevel: the level key is empty");
        if (!Infos::LevelInfoManager::Global().GetInfo(Tessil::String(_o.Level), false))
            throw ScenarioError("DebugLevel: unknown level \"" + CappedReplayText(_o.Level, 64) + "\"");
        _levelKey = _o.Level;
        auto battle = s.ModeOptions.find("battleMatch");
        // Mode "level", or "board" with a nonzero battleMatch, sets a mode up front. With
        // battleMatch absent or 0, "board" takes the level test path, and test is filled instead
        // of modeSet.
        if (s.Mode == "level" || (battle != s.ModeOptions.end() && battle->second != 0)) {
            // A recorded player answers the player's queries for this run.
            if (s.Mode == "level") _installedQueries = GameModes::GameModeServices::InstalledQueries();
            UseScenarioMode(s, Tessil::String(_o.Level), *_random);
            modeSet = true;
        } else {
            // Shares the generator without giving it away: _random stays the owner, hence the
            // empty deleter.
            GameModes::GameModeServices::SetUnseededRandom(std::shared_ptr<Tessil::Helpers::PlatformRandom>(
                _random.get(), [](Tessil::Helpers::PlatformRandom*) {}));
            test = LevelTestFromScenario(s, Tessil::String(_o.Level));
        }
    }

    // The battle's rest time reads a wall clock that moves with the frames.
    _clock = std::make_shared<Tessil::ManualClock>();
    Tessil::Clock::SetForTests(_clock);

    // Only the first message is kept; failures reported after it do not replace it, and Finished
    // reports that one.
    _match.Session().SetFailureHandler([this](const std::string& what) {
        if (!_failure) _failure = what;
    });
    // What the views post (a card's press, the cast and undo buttons) and
    // what the pointer given by hand did on the board join the game's inputs
    // at the frame they reached the rules in. A frame whose pointer the
    // scenario fed keeps the scenario's gesture instead.
    _match.Session().SetCommandRecord([this](const MatchCommand& command, const MatchCommandResult&, int64_t frame) {
        // FeedScript has already put the scenario's gesture into _applied, so recording its
        // pointer commands as well would enter the same move twice.
        if (_scriptPointer && IsPointerCommand(command.Kind)) return;
        ScenarioInput applied;
        applied.Kind = command.Kind;
        applied.Values = command.Values;
        applied.Script = command.Script;
        // Frame timing is the only kind SimulateGameFileInScene accepts, so what is recorded here
        // can be played back there.
        applied.When = ScenarioInput::Timing::Frame;
        applied.Frame = frame;
        _applied.push_back(std::move(applied));
    });

    _engine.Screen().Width = GameSceneBuilder::ScreenWidth;
    _engine.Screen().Height = GameSceneBuilder::ScreenHeight;
    _engine.Screen().Orientation = Platform::ScreenOrientation::Portrait;
    // modeSet and test are captured by value, so the callback does not depend on Start's locals.
    // It does hold this, so the runner has to be alive whenever it runs.
    GameSceneBuilder::Register(_engine, [this, modeSet, test](Platform::Engine& engine) {
        if (_o.GuiLayer) _o.GuiLayer(engine);
        auto board = engine.FindObjectOfType<BoardComponent>();
        // Leaving _board empty is enough to report the problem: the first Step finds no board and
        // sets the failure.
        if (!board) return;
        _board = board;
        _match.Show(*board);
        // The level test's level is the one a lost game's Retry starts
        // again; a scripted battle or a replay has none.
        if (test) _match.SetLevelKey(Tessil::String(_o.Level));
        ViewTrace& trace = board->Trace();
        trace.SetKinds(_o.TraceKinds);
        if (_o.TraceSink) trace.SetSink(_o.TraceSink);
        trace.SetTime(&_match.Session().Time());
        SceneGameSetup setup;
        setup.PlatformRandom = _random.get();
        setup.Environment = _o.Setup.Environment;
        setup.Windows = _o.Setup.Windows;
        setup.Developer = _o.Developer;
        setup.QuestListeners = _o.QuestListeners;
        setup.PieceBox = _o.PieceBox;
        setup.FrameStart = [this](GameSession& session) {
            // Uses the dt of the current Step, not the one in the options, so the clock keeps pace
            // with a caller whose frames vary in length.
            _clock->Advance(Tessil::TimeSpan::FromSeconds(static_cast<double>(_stepDt)));
            // The inputs due before this frame's gesture come before the pointer.
            RunDirect(session, _othersFirst);
        };
        setup.OtherInputs = [this](GameSession& session) { OtherInputs(session); };
        setup.AfterViews = [this](GameSession& session) {
            if (auto b = _board.lock()) _stateTrace.Note(session, b->Trace());
        };
        board->SetGameSetup(std::move(setup));
        AddWindows(engine);
        auto levelTest = engine.FindObjectOfType<LevelTestComponent>();
        if (!levelTest) return;
        if (modeSet) {
            // The mode is already current: the scene carries no test game.
            engine.DestroyImmediate(levelTest->Owner());
            return;
        }
        // test holds a value here, since Start fills it on exactly the path that leaves modeSet
        // false.
        levelTest->DebugLevel = test->DebugLevel;
        levelTest->TargetScore = test->TargetScore;
        levelTest->StepLimit = test->StepLimit;
        levelTest->MyCharacterLevel = test->MyCharacterLevel;
        levelTest->DefenderCharacterLevel = test->DefenderCharacterLevel;
        levelTest->MyProfession = test->MyProfession;
        levelTest->DefenderProfession = test->DefenderProfession;
        levelTest->MyPetEnabled = test->MyPetEnabled;
        levelTest->MyPets = test->MyPets;
        levelTest->DefenderPetEnabled = test->DefenderPetEnabled;
        levelTest->DefenderPets = test->DefenderPets;
    });
    _engine.Scenes().LoadScene(GameSceneBuilder::SceneName);
}

// Input is fed before the engine steps, so the frame sees its own pointer. Passing a feed bypasses
// FeedScript for that frame, and the scenario's gestures do not advance.
void GameSceneRunner::Step(float dt, const std::function<void(Platform::Input&)>& feed) {
    if (_finished) return;
    _stepDt = dt;
    if (feed) feed(_engine.GetInput());
    else FeedScript(_engine.GetInput());
    _engine.Step(dt);
    // The flag covers a single engine step. Left set, it would make the command record drop the
    // moves of a pointer given by hand in a later frame.
    _scriptPointer = false;
    if (!_started) {
        _started = true;
        auto board = _board.lock();
        // Checked once, after the first step, because the scene starts during that step. An
        // earlier failure keeps its more exact message.
        if (!_failure && (!board || !_match.Session().IsOpen())) _failure = "the game scene did not start its match";
    }
}

// The time bound ends a game that reaches no other ending: at a dt of 0.02 and a MaxTime of 7200
// that is about 360000 steps if each moves the session by its full dt.
void GameSceneRunner::PlayToEnd() {
    while (!Finished()) Step(_o.Dt);
}

// ---------------------------------------------------------------- the scenario's inputs

void GameSceneRunner::FeedScript(Platform::Input& input) {
    auto board = _board.lock();
    // Feed calls back for each input that is due. All of them are traced and added to _applied,
    // but only those that are not device inputs are queued, after or before the gesture as
    // afterGesture says. A true result marks the frame's pointer as the scenario's.
    if (_gestures.Feed(board.get(), _match.Session(), _stepDt, _engine.TimeScale(), input,
                   [&](const ScenarioInput& in, bool device, bool afterGesture) {
                       board->Trace().Note(TraceKind::Input, "runner", 0, InputText(in));
                       _applied.push_back(ScenarioGestures::AsApplied(in, _match.Session()));
                       if (!device) (afterGesture ? _others : _othersFirst).push_back(in);
                   }))
        _scriptPointer = true;
}

void GameSceneRunner::RunDirect(GameSession& session, std::vector<ScenarioInput>& inputs) {
    // The queue is emptied before anything runs, so an input is applied once and one added
    // meanwhile waits for the next pass. The clear is needed because a moved-from vector has no
    // guaranteed content.
    auto due = std::move(inputs);
    inputs.clear();
    for (const auto& in : due) {
        // Window inputs act on the scene's views and are not turned into a session command.
        if (in.Kind == "window") {
            ApplyWindow(in);
            continue;
        }
        const MatchCommandResult result = session.Apply(CommandOf(in));
        // Only a command that returns a SkillStatus leaves a note in the trace.
        if (!result.SkillStatus) continue;
        if (auto board = _board.lock())
            board->Trace().Note(TraceKind::Game, "game", 0, "petSkill " + std::to_string(*result.SkillStatus));
    }
}

void GameSceneRunner::AddWindows(Platform::Engine& engine) {
    auto parent = engine.Find("Windows");
    for (const auto& in : _o.Setup.Inputs) {
        if (in.Kind != "window") continue;
        const std::pair<int32_t, int32_t> key(Field(in, "layer"), Field(in, "slot"));
        // Several inputs may name the same window: two with layer 2 and slot 1 share the one
        // object "ScenarioWindow2_1".
        if (_windows.count(key)) continue;
        auto obj = engine.CreateObject("ScenarioWindow" + std::to_string(key.first) + "_" + std::to_string(key.second),
                                       parent.get());
        auto window = obj->AddComponent<PopUpWindowComponent>();
        window->Layer = static_cast<WindowLayers>(key.first);
        _windows[key] = window;
    }
}

void GameSceneRunner::ApplyWindow(const ScenarioInput& in) {
    auto it = _windows.find({Field(in, "layer"), Field(in, "slot")});
    auto window = it == _windows.end() ? nullptr : it->second.lock();
    // Both tests are needed: the pointer may have expired, or the component may still be
    // referenced after the engine has destroyed it.
    if (!window || !window->IsAlive()) return;
    if (Field(in, "close") == 0) window->PopUp(false, Functions::Valigns::Middle);
    else window->Close(Field(in, "delayed") != 0);
}

void GameSceneRunner::OtherInputs(GameSession& session) {
    // Queued inputs go first, so the idle test below sees the board as they left it and the
    // replayer does not step on top of them.
    RunDirect(session, _others);
    // A replay item's record: one step at a time, on an idle board only,
    // unless the board plays the record itself.
    if (_replayer && MatchReplayer(session, _replayer.get()) == _replayer.get() && !_replayer->IsBroken() &&
        MatchOutcome(session) == GameOutcome::Playing && MatchIsIdle(session))
        _replayer->DoNextStep(session.Board().Playback());
}

// ---------------------------------------------------------------- the end

bool GameSceneRunner::Finished() {
    // The order of the checks decides the reported ending: failure, outcome, broken replay, inputs
    // used up, time bound. A game won in the frame that reaches the bound thus counts as won.
    if (_finished) return true;
    // Before the first Step there may be no board or open session, which the next check would take
    // for a failure.
    if (!_started) return false;
    auto board = _board.lock();
    if (_failure || !board || !_match.Session().IsOpen()) {
        std::string state;
        if (_match.Session().IsOpen()) state = " (" + MatchStateText(_match.Session()) + ")";
        const int64_t frame = _match.Session().FrameCount();
        const float t = _match.Session().Time().Time();
        const std::string what = _failure ? *_failure : std::string("the game scene is gone");
        _result.Failure = "exception in frame " + std::to_string(frame) + " at t=" + Tessil::ToInvariantString(t) +
                          ": " + what + state;
        Finish(RunExitFrameException, "exception");
        return true;
    }
    GameSession& session = _match.Session();
    const GameOutcome outcome = MatchOutcome(session);
    if (outcome != GameOutcome::Playing) {
        Finish(RunExitOk, OutcomeName(outcome));
        return true;
    }
    // The runner's own replayer is asked first; the one on the board counts only if the runner's
    // is absent or intact.
    const GameReplayer* broken = _replayer && _replayer->IsBroken() ? _replayer.get() : nullptr;
    if (!broken && session.Board().Replayer() && session.Board().Replayer()->IsBroken())
        broken = session.Board().Replayer();
    if (broken) {
        _result.Failure = broken->BrokenText();
        Finish(RunExitReplayBroken, "replay-broken");
        return true;
    }
    // Used-up gestures are not enough: both queues must be empty and the board idle, or the replay
    // done, else the last move would be cut off before its effects settled.
    if (_o.EndWhenInputsUsed && _gestures.Used() && _others.empty() &&
        _othersFirst.empty() && (_replayer ? MatchReplayDone(session, _replayer.get()) : MatchIsIdle(session))) {
        Finish(RunExitOk, _replayer ? "replay-done" : "inputs-done");
        return true;
    }
    if (session.TimeExact() >= _o.MaxTime) {
        _result.Failure = "the time bound of " + Tessil::ToInvariantString(_o.MaxTime) + " s at frame " +
                          std::to_string(session.FrameCount()) + " (" + MatchStateText(session) + ")";
        Finish(RunExitTimeBound, "time-bound");
        return true;
    }
    return false;
}

void GameSceneRunner::Stop(std::string reason) {
    // A run that has already ended keeps its first code and reason.
    if (!_finished) Finish(RunExitOk, std::move(reason));
}

void GameSceneRunner::Finish(int code, std::string reason) {
    _finished = true;
    _result.Code = code;
    // Copied here because the same string is moved into the line below; swapping the two would
    // leave this one without its text.
    _result.Reason = reason;
    auto board = _board.lock();
    RunResultLine& line = _result.Line;
    line.Reason = std::move(reason);
    line.Level = _levelKey;
    line.Seed = _boardSeed;
    // If the board is gone or the session closed, the counts, dump and record keep their defaults,
    // while code, reason, level and seed are still filled.
    if (board && _match.Session().IsOpen()) {
        GameSession& session = _match.Session();
        line.Frames = session.FrameCount();
        line.Time = session.Time().Time();
        line.Draws = session.Ledger().Total();
        line.ViewCalls = board->Trace().Calls();
        line.GameFields = MatchResultFields(session);
        _result.Outcome = MatchOutcome(session);
        // The scope on the session's context stays open for both the dump and the record and ends
        // with the block.
        MatchScope scope(session.Context());
        _result.Dump = CanonicalDump(session.Board());
        _result.Record = RecordJson(session.Board().GetRecordInfo());
    }
}

// ---------------------------------------------------------------- the verifier's simulator

SimulatedGame SimulateGameFileInScene(const GameFile& file, const VerifyBounds& bounds) {
    SimulatedGame g;
    SceneRunOptions o;
    o.Level = file.Level;
    o.Seed = file.Seed;
    o.Dt = file.Dt;
    o.MaxTime = bounds.MaxGameSeconds;
    // A record may hold debug key inputs, which act only with the developer setting.
    o.Developer = true;
    try {
        o.Setup = MakeSceneScenarioReader().ReadText(file.Scenario, "scenario");
        for (const auto& in : o.Setup.Inputs)
            if (in.When != ScenarioInput::Timing::Frame)
                throw ScenarioError(in.Position + ": a record's inputs are timed by \"frame\"");
    } catch (const ScenarioError& e) {
        g.How = SimulatedGame::End::BadInput;
        g.Detail = e.what();
        return g;
    }
    // Each game as a fresh process plays it: the scene's first start, a new tree.
    Client::Rexes::ResetForTests();
    // Declared outside the block that holds the runner, so the runner's destructor runs while the
    // engine still exists.
    Platform::Engine engine;
    GameSceneRunner::Result r;
    {
        GameSceneRunner runner(engine);
        try {
            runner.Start(o);
        } catch (const ScenarioError& e) {
            g.How = SimulatedGame::End::BadInput;
            g.Detail = e.what();
            return g;
        }
        runner.PlayToEnd();
        // Copied out, since the runner and its result end with this block.
        r = runner.GetResult();
    }
    g.Frames = r.Line.Frames;
    g.GameSeconds = r.Line.Time;
    g.Dump = r.Dump;
    g.Record = r.Record;
    g.Summary.Outcome = r.Outcome == GameOutcome::Win ? "win" : r.Outcome == GameOutcome::Lose ? "lose" : "unfinished";
    g.Summary.Fields = DumpFields(r.Dump);
    g.Summary.Digest = Fnv1a64(r.Dump);
    g.Detail = r.Failure;
    // Reaching the piece limit shows up as a frame exception, so it is recognised by its message
    // and tested ahead of the exit code, to count as a bound and not as an exception.
    const bool pieceCap = r.Failure.find("holds no more pieces") != std::string::npos;
    if (r.Code == RunExitTimeBound || pieceCap) g.How = SimulatedGame::End::TimeBound;
    else if (r.Code == RunExitFrameException) g.How = SimulatedGame::End::FrameException;
    else if (r.Code == RunExitReplayBroken) g.How = SimulatedGame::End::ReplayBroken;
    else if (r.Outcome == GameOutcome::Playing) g.How = SimulatedGame::End::RecordUsedUp;
    // A game that ended in a win or a loss with no bound, exception or broken replay leaves How at
    // its default.
    return g;
}

}  // namespace Varnik::Views
