// A game changed by a script's calls (a random replacement, the piece-move
// switch, the board's hold) records them as "script" inputs: it verifies
// without any script, and without those inputs it is another game. A game
// file's script input that names no command or has bad arguments is refused
// naming its position.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/DataStage.h"
#include "game/board/GameModeServices.h"
#include "game/board/GameSession.h"
#include "game/board/ScriptCommands.h"
#include "game/board/TazenBoard.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/PlayedGame.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"
#include "game/headless/ViewTrace.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"
#include "tools/board_sim/BoardSim.h"

namespace {
using namespace Varnik::Game;
using Varnik::Tools::RunBoardSim;
using Json = nlohmann::ordered_json;

const std::string Content = VARNIK_SAMPLE_CONTENT;

// Binary mode keeps the bytes as they are. A path that cannot be opened gives an empty string, not
// an error.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The process id keeps test processes that run side by side out of each other's files. Within one
// process the same `file` gives the same path.
std::string TempPath(const std::string& file) {
    return testing::TempDir() + "script_commands_" + std::to_string(getpid()) + "_" + file;
}

// The game file of `scenario` played on Level_1_1, seed 1.
std::string RecordGame(const Json& scenario) {
    const std::string in = TempPath("scenario.json"), out = TempPath("game.json");
    // The unnamed stream is destroyed at the end of this statement, so the scenario is flushed and
    // closed before RunBoardSim opens it.
    std::ofstream(in, std::ios::binary) << scenario.dump(1);
    std::ostringstream o, e;
    const int code = RunBoardSim({"--content", Content, "--inputs", in, "--level", "Level_1_1", "--seed", "1",
                                  "--record", out},
                                 o, e);
    // EXPECT and not ASSERT, since gtest's ASSERT needs a function returning void. After a failed
    // run the two files are still removed and whatever was written is returned.
    EXPECT_EQ(code, 0) << e.str();
    std::string file = Read(out);
    std::remove(in.c_str());
    std::remove(out.c_str());
    return file;
}

// The digest is taken from the same content directory that RecordGame plays from, so a game
// recorded here meets the content it was made with.
VerifyResult Verify(const std::string& text) {
    Varnik::App::DataStage::Load(Content);
    return ReplayVerifier::VerifyText(Varnik::Tools::ContentDigest(Content), text, Varnik::Tools::SimulateGameFile);
}

// Timed by "when", as a scenario to be played is. A recorded input carries "frame" instead, so a
// test putting one of these into a game file must swap the key.
Json Script(const char* function, Json arguments) {
    return {{"kind", "script"}, {"when", "idle"}, {"function", function}, {"arguments", std::move(arguments)}};
}

// Seven inputs with the scripts at 0, 2 and 4, the drag coming right after the move switch is set
// to false. The tests below rely on these positions and on the count of three, so a change here
// must be carried there.
Json TutorialGame() {
    Json inputs = Json::array({
        Script("ReplaceRandomPiece", Json::array({"Piece_Stone_1", 4, 1, 0, 0})),
        {{"kind", "tap"}, {"when", "idle"}, {"u", 3}, {"v", 7}},
        Script("SetMoveEnabled", Json::array({false})),
        {{"kind", "drag"}, {"when", "idle"}, {"fromU", 2}, {"fromV", 7}, {"toU", 3}, {"toV", 7}},
        Script("TutorialHoldOn", Json::array({0.5})),
        {{"kind", "tap"}, {"when", "idle"}, {"u", 5}, {"v", 7}},
        {{"kind", "tap"}, {"when", "idle"}, {"u", 0}, {"v", 6}},
    });
    return {{"mode", "board"},
            {"options", {{"stepLimit", 20}}},
            {"environment", {{"tutorialSwitches", {{"TutorialStickPierceDisabled", false}}}}},
            {"inputs", std::move(inputs)}};
}

// The game is recorded once for the suite and shared as text. The tests parse their own copy, so
// an edit in one does not reach the next.
class ScriptedGame : public testing::Test {
protected:
    static void SetUpTestSuite() { Game = RecordGame(TutorialGame()); }
    // Runs after a failed ASSERT too, so the next test does not start on the globals left by this
    // one's replay.
    void TearDown() override { ReplayVerifier::ResetGameGlobals(false); }
    static inline std::string Game;
};

TEST_F(ScriptedGame, ItsScriptInputsAreRecordedByFrameAndItVerifiesWithoutAScript) {
    const Json file = Json::parse(Game);
    const Json& scenario = file["scenario"];
    // The switches as the match started them.
    EXPECT_EQ(scenario["environment"]["tutorialSwitches"]["TutorialStickPierceDisabled"], false);
    std::vector<std::string> functions;
    // Functions are gathered in recorded order with the taps and the drag left out, so the
    // comparison below checks order as well as presence.
    for (const Json& in : scenario["inputs"]) {
        ASSERT_TRUE(in.contains("frame")) << in.dump();
        if (in["kind"] == "script") functions.push_back(in["function"].get<std::string>());
    }
    EXPECT_EQ(functions, (std::vector<std::string>{"ReplaceRandomPiece", "SetMoveEnabled", "TutorialHoldOn"}));
    EXPECT_EQ(scenario["inputs"][0]["arguments"], Json::array({"Piece_Stone_1", 4, 1, 0, 0}));
    // Index 4 is the third script input: 0 replacement, 1 tap, 2 move switch, 3 drag, 4 hold.
    EXPECT_EQ(scenario["inputs"][4]["arguments"], Json::array({0.5}));

    const VerifyResult r = Verify(Game);
    EXPECT_EQ(r.Result, Verdict::Match) << r.Detail;
}

TEST_F(ScriptedGame, WithoutItsScriptInputsItIsAnotherGame) {
    Json file = Json::parse(Game);
    // A reference into `file`, so the assignment to it below edits the game that is verified.
    Json& inputs = file["scenario"]["inputs"];
    Json kept = Json::array();
    for (const Json& in : inputs)
        if (in["kind"] != "script") kept.push_back(in);
    // Seven inputs must leave four. This is checked before the assignment, after which `inputs`
    // would be the shortened list itself.
    ASSERT_EQ(kept.size(), inputs.size() - 3);
    inputs = kept;
    const VerifyResult r = Verify(file.dump());
    // Mismatch and not BadInput: the file is still well formed, but its replay no longer gives
    // what was recorded.
    EXPECT_EQ(r.Result, Verdict::Mismatch) << VerdictName(r.Result) << " " << r.Detail;
}

TEST_F(ScriptedGame, AScriptInputNamingNoCommandOrWithBadArgumentsIsBadInputNamingItsPosition) {
    // Position is a fragment the detail must contain, sometimes just the path. A path reads from
    // the outside in: arguments[0][0][0] is the first argument, its first cell, that cell's first
    // coordinate, here the 8.
    const struct {
        Json Input;
        const char* Position;
    } cases[] = {
        {Script("NoSuchCommand", Json::array()), "inputs[0].function: unknown script command \"NoSuchCommand\""},
        {{{"kind", "script"}, {"frame", 1}}, "inputs[0].function"},
        {Script("SetMoveEnabled", Json::array({1})), "inputs[0].arguments[0]: true or false is expected"},
        {Script("SetMoveEnabled", Json::array()), "inputs[0].arguments: a list of 1 arguments is expected"},
        {Script("ReplaceRandomPiece", Json::array({"Piece_Stone_1", 2.5, 1, 0, 0})), "inputs[0].arguments[1]"},
        {Script("HighlightPieces", Json::array({Json::array({Json::array({8, 0})}), 1})),
         "inputs[0].arguments[0][0][0]: 8 is outside"},
        {Script("HighlightPieces", Json::array({Json::array({Json::array({1})}), 1})), "inputs[0].arguments[0][0]"},
        {Script("TutorialHoldOn", Json::array({-1})), "inputs[0].arguments: TutorialHoldOn: argument 1 must be 0 to 3600"},
        {Script("TutorialHoldOn", Json::array({1e300})), "inputs[0].arguments[0]: a number is expected"},
        {{{"kind", "script"}, {"frame", 1}, {"function", "FreezeAllFoods"}, {"extra", 1}}, "inputs[0].extra"},
    };
    // 65 cells is one above the limit of 64, and they all repeat the cell (1, 1), so the length is
    // what gets named.
    Json many = Json::array();
    for (int i = 0; i < 65; ++i) many.push_back(Json::array({1, 1}));
    const Json tooMany = Script("HighlightPieces", Json::array({many, 1}));
    for (const auto& c : cases) {
        Json file = Json::parse(Game);
        Json input = c.Input;
        // Inputs made by Script are moved from "when" to a frame, so that the refusal comes from
        // the case's own fault and not from its timing. Cases written out with a frame stay as
        // they are.
        if (input.contains("when")) {
            input.erase("when");
            input["frame"] = 1;
        }
        // The faulty input replaces the whole list, which is why the expected positions start with
        // inputs[0].
        file["scenario"]["inputs"] = Json::array({input});
        const VerifyResult r = Verify(file.dump());
        EXPECT_EQ(r.Result, Verdict::BadInput) << c.Position << ": " << VerdictName(r.Result);
        EXPECT_NE(r.Detail.find(c.Position), std::string::npos) << r.Detail;
    }
    Json file = Json::parse(Game);
    Json input = tooMany;
    input.erase("when");
    input["frame"] = 1;
    file["scenario"]["inputs"] = Json::array({input});
    const VerifyResult r = Verify(file.dump());
    EXPECT_EQ(r.Result, Verdict::BadInput);
    EXPECT_NE(r.Detail.find("inputs[0].arguments[0]: a list of at most 64 cells"), std::string::npos) << r.Detail;
}

// What a script posts reaches the rules at the input phase of the session's
// next step, not before; a call with a fault is applied as unknown.
// Level_1_1 played headless on `scenarioText`'s mode and environment, begun
// and stepped once; the game's globals go back with it.
struct HeadlessLevel {
    // Members are built in the order they are declared, not the order written here: scenario,
    // random and trace exist before Begin hands them to the game, and `session` refers into the
    // finished game.
    explicit HeadlessLevel(const std::string& scenarioText)
        : scenario(Read(scenarioText)), random(1), game(Begin(scenario, random, trace)), session(game.Session()) {
        game.Begin();
        game.Step(0.02f);
    }
    // This body runs before the members are destroyed, so the globals are put back while `random`
    // and the game still live.
    ~HeadlessLevel() {
        Varnik::GameModes::GameModeServices::SetUnseededRandom(nullptr);
        ReplayVerifier::ResetGameGlobals(false);
    }
    // Static because it runs while the struct is still being built. The content is loaded and the
    // scenario's games and options are registered before the text is read.
    static Scenario Read(const std::string& text) {
        Varnik::App::DataStage::Load(Content);
        ScenarioReader reader;
        RegisterScenarioGames(reader);
        RegisterLevelTestOptions(reader);
        return reader.ReadText(text, "scenario");
    }
    // Evaluated as the argument of the game's constructor, so the mode is chosen before the board
    // game is built.
    static GameServices Begin(const Scenario& scenario, Tessil::Helpers::PlatformRandom& random, ViewTrace& trace) {
        UseScenarioMode(scenario, Tessil::String("Level_1_1"), random);
        return GameServices{trace, random, scenario};
    }

    Scenario scenario;
    Tessil::Helpers::PlatformRandom random;
    ViewTrace trace;
    TazenBoardGame game;
    GameSession& session;
};

TEST(ScriptCommandsInSession, APostedCallIsAppliedAtTheNextStep) {
    HeadlessLevel level(R"({"mode":"board","options":{"stepLimit":20}})");
    TazenBoardGame& game = level.game;
    GameSession& session = level.session;
    std::vector<bool> known;
    session.SetCommandRecord([&](const MatchCommand& c, const MatchCommandResult& r, int64_t) {
        if (c.Kind == "script") known.push_back(r.Known);
    });
    session.Post(MakeScriptCommand(ScriptCall{"SetCanClearLevel", {false}}));
    // 7 is not a boolean. The call is still queued, and its fault shows up as Known being false
    // when it is applied.
    session.Post(MakeScriptCommand(ScriptCall{"SetCanClearLevel", {7}}));
    EXPECT_FALSE(session.Board().TutorialDisableLevelClear());
    game.Step(0.02f);
    // The flag has the opposite sense of the call: SetCanClearLevel(false) turns it on. The faulty
    // second call does not undo that.
    EXPECT_TRUE(session.Board().TutorialDisableLevelClear());
    EXPECT_EQ(known, (std::vector<bool>{true, false}));
}

// A script's restart takes the switches the board's reset turns off away
// where the rules read them (here a headless run's environment), the
// highlight's move gate among them; a switch the reset leaves stays.
TEST(ScriptCommandsInSession, ARestartTurnsTheResetSwitchesOffForTheRules) {
    HeadlessLevel level(R"({"mode":"board","options":{"stepLimit":20},"environment":{"tutorialSwitches":)"
                        R"({"TutorialStickPierceDisabled":true,"TutorialStickTouchDisabled":true}}})");
    TazenBoardGame& game = level.game;
    GameSession& session = level.session;
    const IBoardEnvironment& env = *session.Board().Services().Environment;
    // Asks the environment anew at each call, so the same lambda shows the switches before and
    // after the restart.
    auto on = [&](const char* name) { return env.GetTutorialSwitch(Tessil::String(name)); };
    session.Post(MakeScriptCommand(
        ScriptCall{"HighlightPieces", {std::vector<Int2>{Int2(0, 7)}, static_cast<int32_t>(LayerId::Main)}}));
    game.Step(0.02f);
    // The scenario does not set this switch; the highlight does. Without this check, finding it
    // off after the restart would prove nothing.
    ASSERT_TRUE(on("TutorialPieceMoveDisabled"));
    session.Post(MakeScriptCommand(ScriptCall{"Restart", {}}));
    game.Step(0.02f);
    EXPECT_FALSE(on("TutorialPieceMoveDisabled"));
    EXPECT_FALSE(on("TutorialStickPierceDisabled"));
    EXPECT_TRUE(on("TutorialStickTouchDisabled"));
    EXPECT_TRUE(session.Board().TutorialPositions().empty());
}

// The same in the game scene: what its board view is asked by a script (a
// replacement, the move switch, the guide dialog's hold) joins the game's
// inputs, and the game file of the scene's game verifies headless.
TEST(ScriptCommandsInScene, ASceneGameChangedByAScriptVerifiesWithoutIt) {
    Varnik::App::DataStage::Load(Content);
    Varnik::Client::Rexes::ResetForTests();
    Varnik::Views::SceneRunOptions o;
    o.Level = "Level_1_1";
    o.Seed = 1;
    const std::string scenario = R"({"mode":"board","inputs":[
        {"kind":"tap","when":"idle","u":3,"v":7},
        {"kind":"tap","when":"idle","u":5,"v":7},
        {"kind":"tap","when":"idle","u":0,"v":6}]})";
    o.Setup = Varnik::Views::MakeSceneScenarioReader().ReadText(scenario, "scenario");
    // A switch the match starts with: the record keeps it.
    o.Setup.Environment.TutorialSwitches["TutorialStickTouchDisabled"] = true;
    GameFile f;
    {
        Platform::Engine engine;
        Varnik::Views::GameSceneRunner runner(engine);
        runner.Start(o);
        // The board is tested first, so the session is not asked for until there is one. The wait
        // below is bounded, so a scene that never settles fails the test instead of hanging it.
        auto idle = [&] { return runner.Board() && runner.Session().IsOpen() && MatchIsIdle(runner.Session()); };
        for (int i = 0; i < 2000 && !idle(); ++i) runner.Step(o.Dt);
        ASSERT_TRUE(idle());
        Varnik::Views::BoardComponent& board = *runner.Board();
        EXPECT_TRUE(board.PostScript(ScriptCall{"ReplaceRandomPiece", {std::string("Piece_Stone_1"), 4, 1, 0, 0}}));
        EXPECT_TRUE(board.PostScript(ScriptCall{"SetMoveEnabled", {false}}));
        // Unlike a call posted straight to the session, one with a bad argument is turned down
        // here at once, and it must not appear among the recorded inputs.
        EXPECT_FALSE(board.PostScript(ScriptCall{"SetMoveEnabled", {3}}));
        runner.Step(o.Dt);
        // The hold comes through the Rexes signal and not PostScript, one step after the other
        // two, and must be recorded like them.
        Varnik::Client::Rexes::TutorialHoldOn().Invoke(0.5f);
        runner.PlayToEnd();
        // A reference to the runner's result, so what the game file needs is copied into `f`
        // before the scope ends.
        const auto& r = runner.GetResult();
        ASSERT_EQ(r.Code, 0) << r.Failure;
        f.Level = r.Line.Level;
        f.Seed = o.Seed;
        f.Dt = o.Dt;
        f.ContentDigest = Varnik::Tools::ContentDigest(Content);
        f.Scenario = RecordedScenario("", "board", runner.Applied(), o.Setup.Environment.TutorialSwitches);
        f.Record = r.Record;
        f.Summary.Outcome = "unfinished";
        // Fields and digest are taken from the same dump, so they describe one final state.
        f.Summary.Fields = DumpFields(r.Dump);
        f.Summary.Digest = Fnv1a64(r.Dump);
    }
    ReplayVerifier::ResetGameGlobals(false);
    const std::string text = WriteGameFile(f);
    const Json written = Json::parse(text);
    int scripts = 0;
    for (const Json& in : written["scenario"]["inputs"]) scripts += in["kind"] == "script" ? 1 : 0;
    // The replacement, the move switch and the hold. The refused call would make it four.
    EXPECT_EQ(scripts, 3);
    EXPECT_EQ(written["scenario"]["environment"]["tutorialSwitches"]["TutorialStickTouchDisabled"], true);
    const VerifyResult r = Verify(text);
    EXPECT_EQ(r.Result, Verdict::Match) << VerdictName(r.Result) << " " << r.Detail;

    Json without = Json::parse(text);
    Json kept = Json::array();
    for (const Json& in : without["scenario"]["inputs"])
        if (in["kind"] != "script") kept.push_back(in);
    without["scenario"]["inputs"] = kept;
    // With just the taps left the replay must differ, which shows that the match above depends on
    // the recorded script inputs.
    EXPECT_EQ(Verify(without.dump()).Result, Verdict::Mismatch);
    // There is no fixture here to do this in its TearDown.
    ReplayVerifier::ResetGameGlobals(false);
}

}  // namespace
