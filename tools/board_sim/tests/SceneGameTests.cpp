// The game scene on the sample content: it plays the same game as the
// scenario runner (the scene's pointer gives the runner's record, digest and
// end frame, and the golden replays verify in the scene), its stick turns the
// pointer into the board's moves, its level test and debug keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "app/DataStage.h"
#include "app/SceneMode.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/RunResult.h"
#include "game/headless/PlayedGame.h"
#include "game/headless/ReplayVerifier.h"
#include "game/board/ScriptCommands.h"
#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/LevelGoals.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneMatch.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "game/views/scene/GameDebugComponent.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "game/views/scene/StickComponent.h"
#include "model/battle/ReplayInfo.h"
#include "model/player/IGameDataCache.h"
#include "registry/Rexes.h"
#include "tools/board_sim/BoardSim.h"

namespace {
using namespace Varnik;
using namespace Varnik::Game;

const std::string Content = VARNIK_SAMPLE_CONTENT;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{') last = line;
    return last;
}

struct SceneGame : ::testing::Test {
    static void SetUpTestSuite() { App::DataStage::Load(Content); }
    void TearDown() override { ReplayVerifier::ResetGameGlobals(false); }

    // A run of `scenario` (a scenario file of content/sample) on `level`.
    static Views::SceneRunOptions Options(const std::string& scenario, const std::string& level, int32_t seed) {
        Views::SceneRunOptions o;
        o.Level = level;
        o.Seed = seed;
        o.Setup = Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/" + scenario);
        return o;
    }
    static Views::SceneRunOptions LevelOneWin() { return Options("board_win_Level_1_1.json", "Level_1_1", 1); }

    // Plays `scenario` in the scene.
    Views::GameSceneRunner::Result PlayInScene(const std::string& scenario, const std::string& level, int32_t seed) {
        Client::Rexes::ResetForTests();
        Platform::Engine engine;
        Views::GameSceneRunner runner(engine);
        runner.Start(Options(scenario, level, seed));
        runner.PlayToEnd();
        return runner.GetResult();
    }
};

TEST_F(SceneGame, TheLevelSolutionByPointerGivesTheRunnersRecordDigestAndEndFrame) {
    const std::string path = testing::TempDir() + "scene_" + std::to_string(getpid()) + ".game.json";
    std::ostringstream out, err;
    ASSERT_EQ(Tools::RunBoardSim({"--content", Content, "--level", "Level_1_1", "--seed", "1", "--inputs",
                                  Content + "/scenarios/board_win_Level_1_1.json", "--record", path},
                                 out, err),
              0)
        << err.str();
    const GameFile recorded = ReadGameFile(Read(path));
    std::remove(path.c_str());
    ReplayVerifier::ResetGameGlobals(false);

    const auto scene = PlayInScene("board_win_Level_1_1.json", "Level_1_1", 1);
    EXPECT_EQ(scene.Code, RunExitOk) << scene.Failure;
    EXPECT_EQ(scene.Reason, "win");
    EXPECT_EQ(ReplayVerifier::FirstRecordDifference(recorded.Record, scene.Record), "");
    EXPECT_EQ(scene.Record, recorded.Record);
    EXPECT_EQ(DigestText(Fnv1a64(scene.Dump)), DigestText(recorded.Summary.Digest));
    // The whole result line, end frame and view calls included.
    EXPECT_EQ(FormatRunResult(scene.Line), LastLine(out.str()));
}

// The scene's goal bar shows the pop-piece goal's rests once its flights are
// in (the tick when a count is done), and its icons stand where the headless
// goal view puts them, so the flights aim where board_sim's do.
TEST_F(SceneGame, TheGoalBarShowsTheGoalsRestsAndTicksAtTheWin) {
    Client::Rexes::ResetForTests();
    Views::SceneRunOptions o = LevelOneWin();
    Platform::Engine engine;
    Views::GameSceneRunner runner(engine);
    runner.Start(std::move(o));
    int checked = 0;
    for (int i = 0; i < 20000 && !runner.Finished(); ++i) {
        runner.Step(0.02f);
        Views::BoardComponent* board = runner.Board();
        if (!board || !board->BoardMain() || !MatchIsIdle(board->Session())) continue;
        auto goal = board->LevelGoalView.lock();
        ASSERT_TRUE(goal);
        auto* pops = dynamic_cast<LevelGoalPopPieceComponent*>(board->BoardMain()->LevelGoal());
        ASSERT_NE(pops, nullptr);
        const char* keys[] = {"Piece_Food_MeetBall", "Piece_Food_Sushi"};
        for (int slot = 0; slot < 2; ++slot) {
            const int32_t rest = pops->GetTargetRest(keys[slot]);
            const auto& parts = goal->Counters[static_cast<std::size_t>(slot)];
            auto text = parts.TextCount.lock();
            ASSERT_TRUE(text);
            EXPECT_EQ(text->Content, std::to_string(rest));
            EXPECT_EQ(parts.ImageFinish.lock()->ActiveSelf(), rest < 1);
            const auto icon = goal->CounterIconPosition(slot);
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->x, -3.0f + 1.5f * static_cast<float>(slot));
            EXPECT_EQ(icon->y, 6.0f);
            EXPECT_EQ(icon->z, 0.0f);
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
    const auto result = runner.GetResult();
    EXPECT_EQ(result.Reason, "win");
    if (Views::BoardComponent* board = runner.Board())
        if (auto goal = board->LevelGoalView.lock()) {
            EXPECT_TRUE(goal->Counters[0].ImageFinish.lock()->ActiveSelf());
            EXPECT_TRUE(goal->Counters[1].ImageFinish.lock()->ActiveSelf());
            EXPECT_FALSE(goal->Counters[2].Counter.lock()->ActiveSelf());
        }
}

// The rules' effect objects of a played level get pictures in the scene
// (the standard effect where no actor player is offered), as many objects as
// board_sim makes, and each is gone once the rules let it go.
TEST_F(SceneGame, TheLevelsEffectObjectsHavePicturesInTheScene) {
    std::ostringstream out, err;
    ASSERT_EQ(Tools::RunBoardSim({"--content", Content, "--level", "Level_1_1", "--seed", "1", "--inputs",
                                  Content + "/scenarios/board_win_Level_1_1.json", "--trace", "effects"},
                                 out, err),
              0)
        << err.str();
    int64_t simCreated = 0;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (line.find(" effects Create") != std::string::npos) ++simCreated;
    ASSERT_GT(simCreated, 0);
    ReplayVerifier::ResetGameGlobals(false);

    Client::Rexes::ResetForTests();
    Views::SceneRunOptions o = LevelOneWin();
    Platform::Engine engine;
    Views::GameSceneRunner runner(engine);
    runner.Start(std::move(o));
    std::set<int64_t> pictured;
    for (int i = 0; i < 20000 && !runner.Finished(); ++i) {
        runner.Step(0.02f);
        Views::BoardComponent* board = runner.Board();
        if (!board) continue;
        for (int64_t id = 1; id <= board->Effects().Created(); ++id)
            if (board->Effects().PictureOf(id)) pictured.insert(id);
    }
    ASSERT_NE(runner.Board(), nullptr);
    const auto& effects = runner.Board()->Effects();
    EXPECT_EQ(effects.Created(), simCreated);
    EXPECT_EQ(static_cast<int64_t>(pictured.size()), simCreated);
    // A few frames on, every picture the rules destroyed is gone.
    for (int i = 0; i < 150; ++i) engine.Step(0.02f);
    for (int64_t id = 1; id <= effects.Created(); ++id) EXPECT_EQ(effects.PictureOf(id), nullptr) << id;
}

// Loading another scene in the middle of a game unloads the game scene: only
// the objects kept across loads stay (the ones that were kept before), every
// object of the scene goes with its memory, and nothing of the game (a rules'
// call to a view, an event to the scripts, a tween's or a delayed call's end)
// runs in the frames after.
TEST_F(SceneGame, UnloadingTheSceneMidGameLeavesOnlyTheKeptObjectsAndNothingOfItRunsAfter) {
    Client::Rexes::ResetForTests();
    bool unloaded = false;
    int tracedAfter = 0, eventsAfter = 0, errorsAfter = 0, traced = 0;
    Views::SceneRunOptions o = LevelOneWin();
    o.TraceKinds = TraceAll;
    o.TraceSink = [&](const std::string&) { ++(unloaded ? tracedAfter : traced); };
    auto events = Client::Rexes::DoControllerEvent().AddActionListener(
        Tessil::Delegate<void(Tessil::String)>([&](Tessil::String) { eventsAfter += unloaded; }));
    auto actions = Client::Rexes::DoControllerAction().AddActionListener(
        Tessil::Delegate<void(std::shared_ptr<Tessil::FunctionContext>)>(
            [&](std::shared_ptr<Tessil::FunctionContext>) { eventsAfter += unloaded; }));
    Platform::Engine engine;
    engine.App().LogMessageReceived.Add([&](const std::string&, const std::string&, Platform::LogType type) {
        if (unloaded && type != Platform::LogType::Log) ++errorsAfter;
    });
    engine.Scenes().Register("Empty", [](Platform::Engine&) {});
    {
        Views::GameSceneRunner runner(engine);
        runner.Start(std::move(o));
        // Into the game: moves played, pieces popping and falling, tweens running.
        for (int frame = 0; frame < 400 && !runner.Finished(); ++frame) runner.Step(0.02f);
        ASSERT_FALSE(runner.Finished()) << runner.GetResult().Failure;
        ASSERT_GT(runner.Applied().size(), 0u);
        ASSERT_GT(traced, 0);

        std::vector<std::weak_ptr<Platform::SceneObject>> kept, inScene;
        for (const auto& root : engine.RootObjects())
            (root->SceneName() == "DontDestroyOnLoad" ? kept : inScene).push_back(root);
        ASSERT_GT(inScene.size(), 1u);
        std::weak_ptr<Views::BoardComponent> board = engine.FindObjectOfType<Views::BoardComponent>();
        std::vector<std::weak_ptr<Views::PieceComponent>> pieces;
        for (const auto& piece : engine.FindObjectsOfType<Views::PieceComponent>()) pieces.push_back(piece);
        ASSERT_FALSE(board.expired());
        ASSERT_FALSE(pieces.empty());

        engine.Scenes().LoadScene("Empty");
        engine.Step(0.02f);
        ASSERT_EQ(engine.Scenes().ActiveSceneName(), "Empty");
        unloaded = true;
        // Long enough for every tween, delay and timed call the game had started.
        for (int frame = 0; frame < 500; ++frame) engine.Step(0.02f);

        std::vector<Platform::SceneObject*> left;
        for (const auto& root : engine.RootObjects()) {
            EXPECT_EQ(root->SceneName(), "DontDestroyOnLoad") << root->NameText();
            left.push_back(root.get());
        }
        std::vector<Platform::SceneObject*> keptBefore;
        for (const auto& k : kept)
            if (auto live = k.lock()) keptBefore.push_back(live.get());
        EXPECT_EQ(keptBefore.size(), kept.size()) << "a kept object went with the scene";
        EXPECT_EQ(left, keptBefore);
        for (const auto& gone : inScene) EXPECT_TRUE(gone.expired());
        EXPECT_TRUE(board.expired());
        for (const auto& piece : pieces) EXPECT_TRUE(piece.expired());
    }
    for (int frame = 0; frame < 50; ++frame) engine.Step(0.02f);
    EXPECT_EQ(tracedAfter, 0);
    EXPECT_EQ(eventsAfter, 0);
    EXPECT_EQ(errorsAfter, 0);
    events->Dispose();
    actions->Dispose();
}

TEST_F(SceneGame, TheClientProgramPrintsTheRunnersResultLine) {
    std::ostringstream simOut, simErr, out, err;
    const std::string inputs = Content + "/scenarios/board_win_Level_1_1.json";
    ASSERT_EQ(Tools::RunBoardSim({"--content", Content, "--level", "Level_1_1", "--seed", "1", "--inputs", inputs},
                                 simOut, simErr),
              0);
    ReplayVerifier::ResetGameGlobals(false);
    Client::Rexes::ResetForTests();
    EXPECT_EQ(App::RunSceneMode({Content, "--scene", "Varnik", "--level", "Level_1_1", "--seed", "1", "--inputs", inputs},
                                out, err),
              0)
        << err.str();
    EXPECT_EQ(LastLine(out.str()), LastLine(simOut.str()));
}

TEST_F(SceneGame, AGameRecordedInTheSceneVerifiesInTheScenarioRunner) {
    const std::string path = testing::TempDir() + "scene_record_" + std::to_string(getpid()) + ".game.json";
    Client::Rexes::ResetForTests();
    std::ostringstream out, err, verified;
    ASSERT_EQ(App::RunSceneMode({Content, "--scene", "Varnik", "--level", "Level_1_1", "--seed", "1", "--inputs",
                                 Content + "/scenarios/board_win_Level_1_1.json", "--record", path},
                                out, err),
              0)
        << err.str();
    ReplayVerifier::ResetGameGlobals(false);
    EXPECT_EQ(Tools::RunBoardSim({"--content", Content, "--verify", path}, verified, err), 0) << verified.str();
    EXPECT_NE(verified.str().find(": Match digest"), std::string::npos) << verified.str();
    std::remove(path.c_str());
}

// The scene's undo button reaches the rules in the next input phase, as the
// runner's undo input does: pressed on the idle board after the tap, it gives
// the golden tap-and-undo game's record and board.
TEST_F(SceneGame, TheSceneUndoButtonUndoesAsTheRunnersUndoInputDoes) {
    const GameFile golden = ReadGameFilePath(Content + "/replays/board_tap_undo.game.json");
    ReplayVerifier::ResetGameGlobals(golden.ExInfoEnabled);
    Client::Rexes::ResetForTests();
    Views::SceneRunOptions o;
    o.Level = golden.Level;
    o.Seed = golden.Seed;
    o.EndWhenInputsUsed = false;
    o.Setup = Views::MakeSceneScenarioReader().ReadText(
        R"({"mode": "board", "options": {"stepLimit": 20}, "inputs": [{"kind": "tap", "when": "idle", "u": 3, "v": 7}]})",
        "scenario");
    Platform::Engine engine;
    Views::GameSceneRunner runner(engine);
    runner.Start(std::move(o));
    bool pressed = false, compared = false;
    for (int i = 0; i < 20000 && !runner.Finished() && !compared; ++i) {
        runner.Step(golden.Dt);
        Views::BoardComponent* board = runner.Board();
        if (!board || !board->BoardMain() || runner.Applied().empty()) continue;
        GameSession& session = board->Session();
        if (!MatchIsIdle(session)) continue;
        MatchScope scope(session.Context());
        if (!pressed) {
            // The tap's record, before the undo.
            EXPECT_EQ(session.Board().GetRecordInfo()->Steps.size(), 1u);
            board->GuiPerformUndo();
            pressed = true;
            continue;
        }
        if (session.Board().GetRecordInfo()->Steps.size() < 2) continue;
        EXPECT_EQ(RecordJson(session.Board().GetRecordInfo()), golden.Record);
        EXPECT_EQ(DigestText(Fnv1a64(CanonicalDump(session.Board()))), DigestText(golden.Summary.Digest));
        compared = true;
    }
    EXPECT_TRUE(compared);
}

TEST_F(SceneGame, EveryGoldenReplayVerifiesInTheScene) {
    // One pointer gives one gesture a frame, so the corpus records at most one
    // gesture per frame (board_drags spaces its two drags and its stick tap).
    const std::string digest = Tools::ContentDigest(Content);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Content + "/replays")) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 10 || name.substr(name.size() - 10) != ".game.json") continue;
        ++files;
        const VerifyResult r =
            ReplayVerifier::VerifyText(digest, Read(entry.path().string()), Views::SimulateGameFileInScene);
        EXPECT_EQ(VerdictName(r.Result), std::string("Match")) << name << ": " << r.Detail;
    }
    EXPECT_GT(files, 12);
}

// ---------------------------------------------------------------- the pointer in the scene

using Feed = std::function<void(Platform::Input&)>;

// Level_1_1, seed 1, twenty steps, played by hand through the engine's input.
struct HandPlayed : SceneGame {
    // The match of a scene loaded without the runner; it outlives the scene.
    Views::SceneMatch match;
    GameSession& session = match.Session();
    Platform::Engine engine;
    std::unique_ptr<Views::GameSceneRunner> runner;
    float dt = 0.02f;

    void Begin(Views::SceneRunOptions o = {}) {
        Client::Rexes::ResetForTests();
        if (o.Level.empty()) o.Level = "Level_1_1";
        if (o.Setup.Mode.empty()) o.Setup.Mode = "board";
        o.Setup.ModeOptions["stepLimit"] = 20;
        o.Seed = 1;
        runner = std::make_unique<Views::GameSceneRunner>(engine);
        runner->Start(std::move(o));
        Frame();
        ASSERT_TRUE(Session().IsOpen());
        WaitIdle();
    }
    void TearDown() override {
        runner.reset();
        // A scene played without a runner goes too, with the offers its components made.
        const auto roots = engine.RootObjects();
        for (const auto& root : roots)
            if (root && root->IsAlive()) engine.DestroyImmediate(root.get());
        SceneGame::TearDown();
    }
    Views::BoardComponent& Board() { return *runner->Board(); }
    GameSession& Session() { return Board().Session(); }
    TazenBoard& Rules() { return Session().Board(); }
    void Frame(const Feed& feed = [](Platform::Input&) {}) { runner->Step(dt, feed); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void WaitIdle() {
        for (int i = 0; i < 5000 && !MatchIsIdle(Session()); ++i) Frame();
        ASSERT_TRUE(MatchIsIdle(Session()));
    }
    Platform::Vector2 At(int32_t u, int32_t v) {
        const auto p = Board().CellScreenPoint(u, v);
        return Platform::Vector2(p->x, p->y);
    }
    Feed Press(int32_t u, int32_t v) {
        return [p = At(u, v)](Platform::Input& i) {
            i.FeedPointerPosition(p);
            i.FeedPointerDown();
        };
    }
    Feed MoveTo(int32_t u, int32_t v) {
        return [p = At(u, v)](Platform::Input& i) { i.FeedPointerPosition(p); };
    }
    static void Release(Platform::Input& i) { i.FeedPointerUp(); }
    void Tap(int32_t u, int32_t v) {
        Frame([p = At(u, v)](Platform::Input& i) {
            i.FeedPointerPosition(p);
            i.FeedPointerDown();
            i.FeedPointerUp();
        });
    }
    // A press on the stick's action area held for `frames` frames.
    void HoldStick(int frames) {
        Frame(Press(3, 10));
        Frames(frames - 1);
        Frame(Release);
    }
    std::vector<int32_t> Actions() {
        std::vector<int32_t> out;
        if (auto info = Rules().GetRecordInfo())
            for (const auto& step : info->Steps) out.push_back(static_cast<int32_t>(step->Action));
        return out;
    }
    bool Fired() {
        for (int32_t a : Actions())
            if (a == static_cast<int32_t>(Model::ReplayActionType::Fire) ||
                a == static_cast<int32_t>(Model::ReplayActionType::FireAndFinishStep))
                return true;
        return false;
    }
    int Count(Model::ReplayActionType type) {
        int n = 0;
        for (int32_t a : Actions()) n += a == static_cast<int32_t>(type);
        return n;
    }
};

TEST_F(HandPlayed, AShortPressOnTheStickPopsItAndALongOneDoesNot) {
    struct Case {
        float Dt;
        int Frames;  // from the press's frame to the release's
        bool Pops;
    };
    // 0.29 s pops; 0.3 s or more does nothing (frames of 1/16 s keep the
    // clock exact: 0.25 s pops, 0.3125 s does not).
    const Case cases[] = {{0.01f, 29, true}, {1.0f / 16, 4, true}, {1.0f / 16, 5, false}, {0.05f, 8, false}};
    for (const auto& c : cases) {
        Begin();
        dt = c.Dt;
        Tap(0, 7);  // something pierced in this step
        WaitIdle();
        ASSERT_GT(Session().Stick().StepPiercedCount(), 0);
        Frame(Press(3, 10));
        Frames(c.Frames - 1);
        Frame(Release);
        EXPECT_EQ(Fired(), c.Pops) << c.Dt << " x " << c.Frames;
        runner.reset();
        dt = 0.02f;
    }
}

TEST_F(HandPlayed, AStickTapWhileTheAutomationRunsQueuesAPopWhateverItsLength) {
    Begin();
    Tap(0, 7);
    ASSERT_TRUE(Session().Stick().IsAutomationWorking());
    Frame(Press(3, 10));
    Frame(Release);
    WaitIdle();
    EXPECT_TRUE(Fired());
}

TEST_F(HandPlayed, AnAssistWindowStopsTheStickTap) {
    Views::SceneRunOptions o;
    o.Setup.Windows[WindowLayers::Assist] = 1;
    Begin(std::move(o));
    Tap(0, 7);
    WaitIdle();
    EXPECT_EQ(Count(Model::ReplayActionType::StickPierce), 1);
    HoldStick(2);
    Frames(20);
    EXPECT_FALSE(Fired());
}

TEST_F(HandPlayed, ATapWithMySkillPanelOpenUsesTheSkillAndPiercesNothing) {
    Views::SceneRunOptions o;
    o.Setup.MyPets.push_back({"Pet.Hawk", 1});
    Begin(std::move(o));
    int used = 0;
    auto listener = Client::Rexes::UseCurrentSkill().AddActionListener(Tessil::Delegate<void()>([&] { ++used; }));
    {
        // My pet's card pressed: the skill tips show it.
        MatchScope scope(Session().Context());
        Rules().ShowMyPetSkillPanel(0);
    }
    ASSERT_TRUE(Client::Rexes::IsMySkillPanelOpened().Value());
    Tap(0, 7);
    Frames(20);
    EXPECT_FALSE(Client::Rexes::IsMySkillPanelOpened().Value());
    EXPECT_EQ(used, 1);
    EXPECT_EQ(Count(Model::ReplayActionType::StickPierce), 0);
    Tap(0, 7);
    WaitIdle();
    EXPECT_EQ(used, 1);
    EXPECT_EQ(Count(Model::ReplayActionType::StickPierce), 1);
}

TEST_F(HandPlayed, ADragAcrossCellsMakesNoTap) {
    Begin();
    Frame(Press(2, 2));
    Frame(MoveTo(2, 3));
    Frame(MoveTo(3, 3));
    Frame(Release);
    Frames(30);
    EXPECT_EQ(Count(Model::ReplayActionType::StickPierce), 0);
    // Recorded moves come in pairs, each a start and its move.
    EXPECT_EQ(Count(Model::ReplayActionType::DragStart), Count(Model::ReplayActionType::DragMove));
}

TEST_F(HandPlayed, TheStickSlidesWithAPressUnderTheBoardAndStopsInsideTheOuterColumns) {
    Begin();
    ASSERT_TRUE(Session().Stick().StickEnabled);
    const float y = Board().StickView.lock()->LocalPosition().y;
    Frame(Press(3, 10));
    Frame(MoveTo(-6, 10));
    const BoardUnits& units = Board().Units;
    const float left = units.OffsetX + 0.1f * units.CellWidth;
    EXPECT_FLOAT_EQ(Board().StickView.lock()->LocalPosition().x, left);
    EXPECT_FLOAT_EQ(Board().StickView.lock()->LocalPosition().y, y);
    // The slide moves the rules' stick: a press on it acts on the column it shows.
    EXPECT_EQ(Session().Stick().GetStickU(), 0);
    Frame(MoveTo(14, 10));
    EXPECT_FLOAT_EQ(Board().StickView.lock()->LocalPosition().x, units.OffsetX + 7.9f * units.CellWidth);
    EXPECT_EQ(Session().Stick().GetStickU(), 7);
    Frame(MoveTo(2, 10));
    EXPECT_FLOAT_EQ(Board().StickView.lock()->LocalPosition().x, units.OffsetX + 2.5f * units.CellWidth);
    EXPECT_EQ(Session().Stick().GetStickU(), 2);
    // Released off the stick's action area: no stick tap.
    Frame(MoveTo(-6, 10));
    Frame(Release);
    EXPECT_EQ(Count(Model::ReplayActionType::StickPierce), 0);
}

// A game played by hand as a window plays it (a press and a release a frame
// each, drags, the stick slid and tapped) on a board whose lit cell is the
// only one a tap reaches and whose pieces do not move while it is lit: the
// rules see the gate in the scene, and the record, pointer included, replays
// headless to the same end.
TEST_F(HandPlayed, AGamePlayedByHandOnAHighlightedBoardReplaysToMatch) {
    Begin();
    auto post = [&](ScriptCall call) { Session().Post(MakeScriptCommand(std::move(call))); };
    auto handTap = [&](int32_t u, int32_t v) {
        Frame(Press(u, v));
        Frame(Release);
    };
    auto handDrag = [&](Int2 from, Int2 to) {
        Frame(Press(from.U, from.V));
        Frame(MoveTo(to.U, to.V));
        Frame(Release);
    };
    const Tessil::String moveSwitch("TutorialPieceMoveDisabled");
    post(ScriptCall{"HighlightPieces", {std::vector<Int2>{Int2(0, 7)}, static_cast<int32_t>(LayerId::Main)}});
    Frame();
    ASSERT_EQ(Rules().TutorialPositions(), std::vector<Int2>{Int2(0, 7)});
    EXPECT_TRUE(Rules().Services().Environment->GetTutorialSwitch(moveSwitch));

    // Lit: no piece moves and a tap elsewhere pierces nothing; the lit cell's does.
    handDrag(Int2(2, 2), Int2(3, 2));
    handDrag(Int2(4, 4), Int2(4, 5));
    handTap(5, 5);
    Frames(20);
    EXPECT_EQ(Count(Model::ReplayActionType::DragStart), 0);
    EXPECT_EQ(Count(Model::ReplayActionType::StickPierce), 0);
    handTap(0, 7);
    WaitIdle();
    EXPECT_EQ(Count(Model::ReplayActionType::StickPierce), 1);

    // The light goes: the board takes the hand's moves again.
    post(ScriptCall{"CancelHighlightPieces", {static_cast<int32_t>(LayerId::Main)}});
    Frame();
    EXPECT_FALSE(Rules().Services().Environment->GetTutorialSwitch(moveSwitch));
    handTap(5, 5);
    WaitIdle();
    EXPECT_EQ(Count(Model::ReplayActionType::StickPierce), 2);
    // The stick slid under the board, then tapped where it stands.
    Frame(Press(3, 10));
    Frame(MoveTo(5, 10));
    Frame(MoveTo(4, 10));
    Frame(Release);
    WaitIdle();
    handDrag(Int2(1, 1), Int2(1, 2));
    WaitIdle();

    std::set<std::string> kinds;
    for (const auto& in : runner->Applied()) kinds.insert(in.Kind);
    for (const char* kind : {"script", "press", "dragTo", "release", "slideStick"})
        EXPECT_TRUE(kinds.count(kind)) << kind << " is one of the game's inputs";

    runner->Stop("test");
    const Views::GameSceneRunner::Result r = runner->GetResult();
    const std::string scenarioPath = testing::TempDir() + "hand_played_" + std::to_string(getpid()) + ".json";
    std::ofstream(scenarioPath, std::ios::binary | std::ios::trunc)
        << R"({"mode": "board", "options": {"stepLimit": 20}, "inputs": []})";
    GameFile file;
    file.Level = "Level_1_1";
    file.Seed = 1;
    file.Dt = dt;
    file.ContentDigest = Tools::ContentDigest(Content);
    file.Scenario = RecordedScenario(scenarioPath, "board", runner->Applied());
    file.Record = r.Record;
    file.Summary.Outcome = "unfinished";
    file.Summary.Fields = DumpFields(r.Dump);
    file.Summary.Digest = Fnv1a64(r.Dump);
    std::remove(scenarioPath.c_str());
    runner.reset();
    const VerifyResult verified = ReplayVerifier::VerifyText(file.ContentDigest, WriteGameFile(file), Tools::SimulateGameFile);
    EXPECT_EQ(VerdictName(verified.Result), std::string("Match")) << verified.Detail;
    EXPECT_EQ(DigestText(verified.Digest), DigestText(file.Summary.Digest));
}

TEST_F(HandPlayed, TheRulesPlaceCellsWhereTheSceneDrawsAndPicksThem) {
    Begin();
    const BoardUnits& units = Rules().Units();
    const BoardUnits& shown = Board().Units;
    EXPECT_EQ(units.OffsetX, shown.OffsetX);
    EXPECT_EQ(units.OffsetY, shown.OffsetY);
    EXPECT_EQ(units.CellWidth, shown.CellWidth);
    EXPECT_EQ(units.CellHeight, shown.CellHeight);
    EXPECT_EQ(units.LayerMainZ, shown.LayerMainZ);
    EXPECT_EQ(units.LayerUpZ, shown.LayerUpZ);
    Platform::SceneObject* boardObj = Board().Owner();
    for (const Int2 cell : {Int2(0, 0), Int2(3, 5), Int2(7, 7)}) {
        TazenPiece* piece = Rules().LayerMain().GetPiece(cell.U, cell.V);
        ASSERT_TRUE(piece) << cell.ToString();
        auto view = std::dynamic_pointer_cast<Views::PieceComponent>(piece->PieceView());
        ASSERT_TRUE(view && view->Owner()) << cell.ToString();
        // The piece stands at the rules' corner of its cell, in the board's space.
        const Platform::Vector3 at = boardObj->InverseTransformPoint(view->Owner()->Position());
        const Vector3 corner = units.PiecePosition(cell.U, cell.V);
        EXPECT_FLOAT_EQ(at.x, corner.x) << cell.ToString();
        EXPECT_FLOAT_EQ(at.y, corner.y) << cell.ToString();
        // Its picture is picked as its cell, and the rules' centre of the cell is on it.
        auto shape = view->Shape();
        ASSERT_TRUE(shape) << cell.ToString();
        const Platform::Vector3 picture = boardObj->InverseTransformPoint(shape->Position());
        EXPECT_EQ(Board().PickCell(picture.x, picture.y), cell);
        const Vector3 centre = units.PiecePositionCenter(cell.U, cell.V);
        EXPECT_FLOAT_EQ(picture.x, centre.x) << cell.ToString();
        EXPECT_FLOAT_EQ(picture.y, centre.y) << cell.ToString();
    }
    // The stick's pierce look is the scene's, held by the rules' stick.
    auto stickView = Board().StickView.lock();
    EXPECT_EQ(Session().Stick().PierceScale, stickView->PierceScale);
    EXPECT_EQ(Session().Stick().PierceScaleDuration, stickView->PierceScaleDuration);
    EXPECT_EQ(Session().Stick().PierceEffectDuration, stickView->PierceEffectDuration);
    // The stick rests where the rules say.
    Frames(60);
    EXPECT_FLOAT_EQ(Board().StickView.lock()->LocalPosition().y, Session().Stick().GetStickInitialY());
}

TEST_F(HandPlayed, ATutorialHoldKeepsTheBoardFromMovesForItsSeconds) {
    Begin();
    ASSERT_TRUE(Rules().CanUserMove());
    Client::Rexes::TutorialHoldOn().Invoke(1.0f);
    Frame();
    EXPECT_FALSE(Rules().CanUserMove());
    Frames(45);
    EXPECT_FALSE(Rules().CanUserMove());
    Frames(10);
    EXPECT_TRUE(Rules().CanUserMove());
}

TEST_F(HandPlayed, InAReplayTheStickCannotBeSlidByHand) {
    Begin();
    // The game mode now plays a record (the board keeps its match).
    struct Replaying final : GameModes::GameModeDebug {
        using GameModeDebug::GameModeDebug;
        std::shared_ptr<Model::ReplayInfo> Replay() const override { return record; }
        std::shared_ptr<Model::ReplayInfo> record = std::make_shared<Model::ReplayInfo>();
    };
    GameModes::LevelTestSettings test;
    test.DebugLevel = Tessil::String("Level_1_1");
    GamePlays::SetLevel(std::make_shared<Replaying>(&test));
    ASSERT_TRUE(GamePlays::IsReplaying());
    const float x = Board().StickView.lock()->LocalPosition().x;
    Frame(Press(3, 10));
    Frame(MoveTo(-6, 10));
    Frame(MoveTo(7, 10));
    EXPECT_FLOAT_EQ(Board().StickView.lock()->LocalPosition().x, x);
    Frame(Release);
}

TEST_F(HandPlayed, StickTapsDuringTheLevelClearSpeedTheClockUpTwiceAtMost) {
    Views::SceneRunOptions o;
    o.Setup = Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/board_win_Level_1_1.json");
    Begin(std::move(o));
    for (int i = 0; i < 5000 && Rules().GameResult() != GameResults::LevelClear; ++i) runner->Step(dt);
    ASSERT_EQ(Rules().GameResult(), GameResults::LevelClear);
    std::vector<float> scales;
    for (int i = 0; i < 3; ++i) {
        HoldStick(1);
        scales.push_back(Client::Rexes::TimeScale().Value());
        EXPECT_EQ(engine.TimeScale(), scales.back());
    }
    EXPECT_EQ(scales, (std::vector<float>{2, 4, 4}));
}

// ---------------------------------------------------------------- the level test

TEST_F(HandPlayed, OnlyAFirstStartWithoutBootPlaysTheTestGameAndTheClockRunsAtOne) {
    int localData = 0;
    Client::Rexes::ResetForTests();
    auto listener = Client::Rexes::InitializeLocalData().AddActionListener(Tessil::Delegate<void()>([&] { ++localData; }));
    Client::Rexes::TimeScale().Value(3.0f);
    Views::SceneRunOptions o;
    o.Level = "Level_1_1";
    o.Seed = 1;
    o.Setup.Mode = "board";
    o.Setup.ModeOptions["stepLimit"] = 7;
    runner = std::make_unique<Views::GameSceneRunner>(engine);
    runner->Start(o);
    Frame();
    EXPECT_TRUE(Client::Rexes::ApplicationStarted().Value());
    EXPECT_EQ(localData, 1);
    ASSERT_TRUE(GamePlays::GameMode());
    EXPECT_TRUE(GamePlays::GameMode()->IsDebuging());
    EXPECT_EQ(Rules().StepRest(), 7);
    EXPECT_EQ(Client::Rexes::TimeScale().Value(), 1.0f);
    EXPECT_EQ(engine.TimeScale(), 1.0f);
    // Leaving the scene puts the clock back to one.
    Client::Rexes::TimeScale().Value(2.0f);
    EXPECT_EQ(engine.TimeScale(), 2.0f);
    runner.reset();
    EXPECT_EQ(Client::Rexes::TimeScale().Value(), 1.0f);
    EXPECT_EQ(engine.TimeScale(), 1.0f);

    // A later start in the process makes no test game of its own.
    GamePlays::ResetForTests();
    Platform::Engine second;
    Views::GameSceneRunner again(second);
    again.Start(o);
    again.Step(dt);
    EXPECT_EQ(localData, 1);
    EXPECT_FALSE(GamePlays::GameMode());
}

TEST_F(SceneGame, TheTestPetsAreTheSetKeysInOrderAndNoneWhenASideIsOff) {
    Views::LevelTestComponent test;
    test.DebugLevel = Tessil::String("Level_1_1");
    test.MyPets[0].Pet = Tessil::String("Pet.Hawk");
    test.MyPets[2].Pet = Tessil::String("Pet.Mole");
    test.DefenderPets[0].Pet = Tessil::String("Pet.Turtle");
    test.DefenderPetEnabled = false;
    const auto settings = test.Settings();
    GameModes::GameModeDebug mode(&settings);
    const auto mine = mode.GetPets(PlayerSides::MySide);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0]->Pet, Tessil::String("Pet.Hawk"));
    EXPECT_EQ(mine[1]->Pet, Tessil::String("Pet.Mole"));
    EXPECT_TRUE(mode.GetPets(PlayerSides::DefenderSide).empty());
    EXPECT_EQ(mode.GetStepLimit(), 30);
    test.DebugLevel = Tessil::String();
    const auto empty = test.Settings();
    EXPECT_THROW(GameModes::GameModeDebug bad(&empty), Tessil::ArgumentException);
}

TEST_F(HandPlayed, TheDebugKeysComeOnlyOnADesktopAndActOnlyForADeveloper) {
    struct Case {
        bool Developer;
        float AfterTwo;  // the time scale after "0" once
    };
    for (const auto& c : {Case{true, 0.2f}, Case{false, 1.0f}}) {
        Views::SceneRunOptions o;
        o.Developer = c.Developer;
        Begin(std::move(o));
        ASSERT_TRUE(engine.FindObjectOfType<Views::GameDebugComponent>());
        auto key = [&](Platform::KeyCode k) {
            Frame([k](Platform::Input& i) {
                i.FeedKeyDown(k);
                i.FeedKeyUp(k);
            });
        };
        key(Platform::KeyCode::Alpha0);
        EXPECT_EQ(Client::Rexes::TimeScale().Value(), c.AfterTwo);
        key(Platform::KeyCode::Alpha0);
        EXPECT_EQ(Client::Rexes::TimeScale().Value(), 1.0f);
        runner.reset();
    }
}

TEST_F(HandPlayed, TheStoneHotKeySetsOnlyTheFlagOffTheBoardAndAPieceOnIt) {
    Views::SceneRunOptions o;
    o.Developer = true;
    Begin(std::move(o));
    const auto h = static_cast<Platform::KeyCode>(static_cast<int32_t>(Platform::KeyCode::A) + ('h' - 'a'));
    auto pressH = [h](Platform::Vector2 at) {
        return [h, at](Platform::Input& i) {
            i.FeedPointerPosition(at);
            i.FeedKeyDown(h);
            i.FeedKeyUp(h);
        };
    };
    const std::string before = Rules().LayerMain().GetPiece(2, 2)->TypeId().str();
    Frame(pressH(At(-3, 2)));
    EXPECT_TRUE(Rules().IsDebugging());
    EXPECT_EQ(Rules().LayerMain().GetPiece(2, 2)->TypeId().str(), before);
    Frame(pressH(At(2, 2)));
    TazenPiece* placed = Rules().LayerMain().GetPiece(2, 2);
    ASSERT_TRUE(placed);
    EXPECT_NE(placed->TypeId().str(), before);
    EXPECT_EQ(placed->TypeId().str().rfind("Piece_StoneHot", 0), 0u) << placed->TypeId().str();
}

TEST_F(HandPlayed, OnAPhoneTheLevelTestStillPlaysButAddsNoDebugKeys) {
    Client::Rexes::ResetForTests();
    Views::GameSceneBuilder::Register(engine, [this](Platform::Engine& e) {
        match.Show(*e.FindObjectOfType<Views::BoardComponent>());
        e.FindObjectOfType<Views::LevelTestComponent>()->DesktopPlatform = false;
        e.FindObjectOfType<Views::LevelTestComponent>()->DebugLevel = Tessil::String("Level_1_1");
    });
    engine.Scenes().LoadScene(Views::GameSceneBuilder::SceneName);
    engine.Step(0.02f);
    engine.Step(0.02f);
    auto board = engine.FindObjectOfType<Views::BoardComponent>();
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->Session().IsOpen());
    EXPECT_FALSE(engine.FindObjectOfType<Views::GameDebugComponent>());
    board->CloseMatch();
}

}  // namespace
