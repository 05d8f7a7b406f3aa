// The scene's windows and the rules' gates: a window the runner opens and
// closes in the scene is the real window manager's, headless it is the gate
// model, and both play the same game (record, digest and end frame); my
// pet's skill tips turn a board tap into the cast the runner's petSkill is.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/DataStage.h"
#include "config/GameConfigInfo.h"
#include "game/board/TazenBoard.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/PlayedGame.h"
#include "game/headless/ReplayVerifier.h"
#include "game/skills/TazenPetList.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/windows/SkillTips.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/CardHelper.h"
#include "model/battle/ReplayInfo.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/DrawOrder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"
#include "texts/EnumTexts.h"
#include "texts/TextHelper.h"
#include "tools/board_sim/BoardSim.h"

namespace {
using namespace Varnik;
using namespace Varnik::Game;

const std::string Content = VARNIK_SAMPLE_CONTENT;

// The process id keeps test processes that run side by side off each other's files. Within one
// process the same name gives the same path, so a caller has to be done with a file before the
// name is used again.
std::string Temp(const std::string& name) { return testing::TempDir() + name + "_" + std::to_string(getpid()); }

void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Binary mode keeps the bytes as they were written. A file that cannot be opened gives an empty
// string, so a lost record first shows up where its text is parsed.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a run ends with, from either runner.
struct Played {
    // Stays at -1 until a runner has reported, so a run that never came to an end cannot pass for
    // exit code 0.
    int Code = -1;
    std::string Record, Digest;
    int64_t Frames = 0;
};

// Plays one scenario by two routes, the command-line simulator and the game scene, and reduces
// both to a Played so that a test can compare them field by field. The sample content is loaded
// once per suite, and a fixture derived from this one gets that loading too.
struct SceneWindows : ::testing::Test {
    static void SetUpTestSuite() { App::DataStage::Load(Content); }
    void TearDown() override { ReplayVerifier::ResetGameGlobals(false); }

    // The scenario text headless, with its record.
    Played PlayHeadless(const std::string& scenario, const std::vector<std::string>& args) {
        // Each call writes to the same two paths, which works because the calls run one after
        // another and remove both files before they return.
        const std::string inputs = Temp("windows_inputs") + ".json";
        const std::string record = Temp("windows_record") + ".game.json";
        Write(inputs, scenario);
        // The caller's arguments go after the fixed ones; level, seed and time step are left to
        // the caller.
        std::vector<std::string> all = {"--content", Content, "--inputs", inputs, "--record", record};
        all.insert(all.end(), args.begin(), args.end());
        std::ostringstream out, err;
        Played p;
        p.Code = Tools::RunBoardSim(all, out, err);
        EXPECT_EQ(p.Code, 0) << err.str();
        // The record and the digest come from the file the simulator wrote, while the end frame is
        // found only in its printed output, so a run needs both.
        const GameFile file = ReadGameFile(Read(record));
        p.Record = file.Record;
        p.Digest = DigestText(file.Summary.Digest);
        // The end frame, from the result line.
        const std::string text = out.str();
        // The last match is taken, since the result line may follow other output. The key is 9
        // characters long, and stoll stops at the first character that is no digit: from
        // "frames":412, it reads 412. Without the key Frames stays 0, which then fails the
        // comparison with a scene that ran.
        const size_t at = text.rfind("\"frames\":");
        if (at != std::string::npos) p.Frames = std::stoll(text.substr(at + 9));
        std::remove(inputs.c_str());
        std::remove(record.c_str());
        // TearDown comes only at the end of the test, but the tests play the scene right after
        // this call, so the headless game's globals have to be gone by now.
        ReplayVerifier::ResetGameGlobals(false);
        return p;
    }
    // The digest is hashed here from the final dump and put into the same text form as the one in
    // the headless game file, so the two strings can be compared directly. All values are copied,
    // so the Played may outlive the runner.
    static Played Of(const Views::GameSceneRunner::Result& r) {
        Played p;
        p.Code = r.Code;
        p.Record = r.Record;
        p.Digest = DigestText(Fnv1a64(r.Dump));
        p.Frames = r.Line.Frames;
        return p;
    }
    // The engine is declared before the runner that refers to it and is therefore destroyed after
    // it. The result is copied out while both still exist.
    Played PlayInScene(const std::string& scenario, const std::string& level, int32_t seed, float dt) {
        Client::Rexes::ResetForTests();
        Views::SceneRunOptions o;
        o.Level = level;
        o.Seed = seed;
        o.Dt = dt;
        o.Setup = Views::MakeSceneScenarioReader().ReadText(scenario, "scenario");
        Platform::Engine engine;
        Views::GameSceneRunner runner(engine);
        runner.Start(std::move(o));
        runner.PlayToEnd();
        EXPECT_EQ(runner.GetResult().Code, RunExitOk) << runner.GetResult().Failure;
        return Of(runner.GetResult());
    }
    // Counts by searching the text, without parsing the record. The comma at the end of the key
    // keeps a number from matching a longer one: "Action":1, is not found in "Action":12, for
    // example. This needs the record to be written without spaces and with another field after
    // Action.
    static int Count(const std::string& record, Model::ReplayActionType type) {
        // The record's steps name their action by number.
        const std::string key = "\"Action\":" + std::to_string(static_cast<int32_t>(type)) + ",";
        int n = 0;
        for (size_t at = record.find(key); at != std::string::npos; at = record.find(key, at + 1)) ++n;
        return n;
    }
};

// Level_1_1 waits for the player from its start; a Normal window opens in
// frame 200 and closes delayed in frame 210; the last tap comes `lastTap`
// frames after the close.
std::string WindowScenario(int lastTap) {
    // The tap in frame 205 falls while the window is open and must come to nothing. A lastTap of 1
    // puts the second tap in frame 211, one of 2 in frame 212.
    return R"({"mode":"board","options":{"stepLimit":20},"inputs":[
        {"kind":"window","frame":200,"layer":1},
        {"kind":"tap","frame":205,"u":0,"v":7},
        {"kind":"window","frame":210,"layer":1,"close":1,"delayed":1},
        {"kind":"tap","frame":)" +
           std::to_string(210 + lastTap) + R"(,"u":0,"v":7}]})";
}

TEST_F(SceneWindows, ADelayedCloseKeepsTapsOffForTwoDrainsAndTheSceneRecordsTheRunnersGame) {
    struct Case {
        int LastTap;
        int Pierces;
    };
    // The close runs at the second drain after it: the frame after next.
    for (const Case c : {Case{1, 0}, Case{2, 1}}) {
        // With the close asked for in frame 210, the tap in frame 211 still meets the window and
        // no pierce is recorded; the tap in frame 212 goes through and gives one. A count of 1 in
        // the second case also shows that the tap in frame 205 was dropped.
        const std::string scenario = WindowScenario(c.LastTap);
        const Played headless = PlayHeadless(scenario, {"--level", "Level_1_1", "--seed", "1"});
        // The headless call names no --dt, so the comparison counts on 0.02 being the step the
        // simulator uses by default.
        const Played scene = PlayInScene(scenario, "Level_1_1", 1, 0.02f);
        EXPECT_EQ(Count(headless.Record, Model::ReplayActionType::StickPierce), c.Pierces) << c.LastTap;
        // Reports the place where the records part, which is easier to read than the two whole
        // texts the next check prints. The pierces are counted in the headless record alone; the
        // equality of the records carries that over to the scene.
        EXPECT_EQ(ReplayVerifier::FirstRecordDifference(headless.Record, scene.Record), "") << c.LastTap;
        EXPECT_EQ(scene.Record, headless.Record) << c.LastTap;
        EXPECT_EQ(scene.Digest, headless.Digest) << c.LastTap;
        EXPECT_EQ(scene.Frames, headless.Frames) << c.LastTap;
    }
}

// Slots 0 and 3 of layer 2 open in frames 200 and 201. Frame 202 closes slot 0, the slot meant
// when none is given, so slot 3 still holds off the tap in frame 204. After frame 206 no Dialog
// window is left, and the tap in frame 208 makes the one expected pierce although the layer 0
// window opened in frame 207 is still there.
TEST_F(SceneWindows, AnAssistWindowLeavesMovesOnAndSeveralWindowsOfALayerCountTogether) {
    // Two Dialog windows: closing one keeps the board waiting; an Assist one
    // never does.
    const std::string scenario = R"({"mode":"board","options":{"stepLimit":20},"inputs":[
        {"kind":"window","frame":200,"layer":2},
        {"kind":"window","frame":201,"layer":2,"slot":3},
        {"kind":"window","frame":202,"layer":2,"close":1},
        {"kind":"tap","frame":204,"u":0,"v":7},
        {"kind":"window","frame":206,"layer":2,"slot":3,"close":1},
        {"kind":"window","frame":207,"layer":0},
        {"kind":"tap","frame":208,"u":1,"v":7}]})";
    const Played headless = PlayHeadless(scenario, {"--level", "Level_1_1", "--seed", "1"});
    const Played scene = PlayInScene(scenario, "Level_1_1", 1, 0.02f);
    EXPECT_EQ(Count(headless.Record, Model::ReplayActionType::StickPierce), 1);
    EXPECT_EQ(scene.Record, headless.Record);
    EXPECT_EQ(scene.Digest, headless.Digest);
    EXPECT_EQ(scene.Frames, headless.Frames);
}

// Of the window's own fields layer alone is required; slot, close and delayed are filled in with
// 0. The "w" handed to the reader as the scenario's name comes back at the front of each error
// message.
TEST_F(SceneWindows, TheWindowInputIsReadWithItsRanges) {
    const auto reader = Views::MakeSceneScenarioReader();
    const Scenario s = reader.ReadText(R"({"mode":"board","inputs":[{"kind":"window","at":1,"layer":3}]})", "w");
    ASSERT_EQ(s.Inputs.size(), 1u);
    EXPECT_EQ(s.Inputs[0].Values.at("layer"), 3);
    EXPECT_EQ(s.Inputs[0].Values.at("slot"), 0);
    EXPECT_EQ(s.Inputs[0].Values.at("close"), 0);
    EXPECT_EQ(s.Inputs[0].Values.at("delayed"), 0);
    struct Bad {
        const char* Input;
        const char* Message;
    };
    // Each input has a single fault, so its message cannot come from another check. The numbers
    // lie one above the upper limit: 4 for layers 0-3, 2 for a flag, 8 for slots 0-7.
    const Bad bad[] = {
        {R"({"kind":"window"})", "w: inputs[0].layer: missing"},
        {R"({"kind":"window","layer":4})", "w: inputs[0].layer: 4 is outside 0-3"},
        {R"({"kind":"window","layer":1,"close":2})", "w: inputs[0].close: 2 is outside 0-1"},
        {R"({"kind":"window","layer":1,"slot":8})", "w: inputs[0].slot: 8 is outside 0-7"},
        {R"({"kind":"window","layer":1,"open":1})", "w: inputs[0].open: unknown field \"open\""},
    };
    for (const auto& b : bad) {
        try {
            reader.ReadText(std::string(R"({"mode":"board","inputs":[)") + b.Input + "]}", "w");
            // Reached only if the reader accepted the bad input. An exception of another type is
            // not caught below and fails the test as well.
            ADD_FAILURE() << b.Input;
        } catch (const ScenarioError& e) {
            EXPECT_EQ(std::string(e.what()), b.Message);
        }
    }
}

// ---------------------------------------------------------------- my pet's skill tips

// Battle_1_1 at 1/60 s up to my first cast, as the pet skills scenario plays it.
const char* const BattleOptions = R"("mode":"board","options":{"battleMatch":1,"stepLimit":25},
    "pets":{"my":[{"pet":"Pet.Hawk"},{"pet":"Pet.Mole"}],"defender":[{"pet":"Pet.Turtle"}]},
    "environment":{"restTime":600})";
// Kept apart from the options so that a test can put the same options in front of a recorded input
// list. Begin waits for exactly six applied inputs, so a change in the length of this list has to
// be made there too.
const char* const BattleInputs = R"([{"kind":"startBattle","at":2},{"kind":"tap","when":"idle","u":7,"v":7},
    {"kind":"tap","when":"idle","u":7,"v":6},{"kind":"tap","when":"idle","u":7,"v":5},
    {"kind":"tap","when":"idle","u":1,"v":7},{"kind":"tapStick","when":"idle"}])";
// The headless replay of this battle is given the same number as text in its --dt argument; the
// two have to be changed together or the games drift apart.
constexpr float BattleDt = 0.016666668f;

// Keeps a battle open in the scene so that a test can step it by hand, press cards and look at the
// tips between frames. It builds on SceneWindows for PlayHeadless and Of, with which a finished
// scene game is compared.
struct SkillTipsScene : SceneWindows {
    Platform::Engine engine;
    std::unique_ptr<Views::GameSceneRunner> runner;
    // The setting belongs to the shared default config, so its value is noted before a test
    // changes it and put back in TearDown.
    bool manualCast = false;
    // The views' calls, once traced.
    uint32_t traceKinds = 0;
    // Begin copies the trace kinds into the run's options, so a test that wants lines here has to
    // set traceKinds before it calls Begin.
    std::vector<std::string> traced;

    void SetUp() override {
        auto config = Infos::GameConfigInfo::Default();
        ASSERT_TRUE(config);
        manualCast = config->CanManualCastMySkill;
    }
    void TearDown() override {
        // The runner goes first, while the globals its match was played with are still in place.
        // The base TearDown has to be called by hand, because this override replaces it.
        runner.reset();
        Infos::GameConfigInfo::Default()->CanManualCastMySkill = manualCast;
        SceneWindows::TearDown();
    }
    // Plays the battle's start in the scene until its inputs are used and the board waits.
    void Begin() {
        Client::Rexes::ResetForTests();
        Views::SceneRunOptions o;
        o.Level = "Battle_1_1";
        o.Seed = 7;
        o.Dt = BattleDt;
        o.TraceKinds = traceKinds;
        o.TraceSink = [this](const std::string& line) { traced.push_back(line); };
        o.Setup = Views::MakeSceneScenarioReader().ReadText(
            std::string("{") + BattleOptions + ",\"inputs\":" + BattleInputs + "}", "battle");
        runner = std::make_unique<Views::GameSceneRunner>(engine);
        runner->Start(std::move(o));
        // Six applied inputs are not enough, as the last one may still be playing out on the
        // board; the match has to be idle as well. The bound of 20000 frames, about 333 seconds of
        // game time, turns a battle that gets stuck into a failed check instead of an endless
        // loop.
        for (int i = 0; i < 20000 && !(runner->Applied().size() == 6 && Idle()); ++i) runner->Step(BattleDt);
        ASSERT_EQ(runner->Applied().size(), 6u);
        ASSERT_TRUE(Idle());
    }
    // The open check comes first, so that idleness is asked only of an open session.
    bool Idle() { return Board().Session().IsOpen() && MatchIsIdle(Board().Session()); }
    Views::BoardComponent& Board() { return *runner->Board(); }
    TazenBoard& Rules() { return Board().Session().Board(); }
    std::shared_ptr<Views::SkillTipsComponent> Tips() {
        auto manager = engine.FindObjectOfType<Views::WindowManagerComponent>();
        return manager ? manager->GetWindowComponent<Views::SkillTipsComponent>() : nullptr;
    }
    // As a press on my pet's card asks the rules.
    void PressMyPet(int32_t index) {
        // The call comes from the test and not from the runner's step, so the match's context is
        // put in place for as long as the rules run.
        MatchScope scope(Board().Session().Context());
        Rules().ShowMyPetSkillPanel(index);
    }
    void PressDefenderPet(int32_t index) {
        MatchScope scope(Board().Session().Context());
        Rules().ShowDefenderSkillPanel(index);
    }
    void Tap(int32_t u, int32_t v) {
        // The point is used without a check, so the cell has to be one the board can place on the
        // screen.
        const auto p = Board().CellScreenPoint(u, v);
        // Position, press and release are all fed in one frame, the position first so that the
        // press lands on the cell. Exactly one step is taken, which lets a caller read the tap's
        // frame from the session right afterwards.
        runner->Step(BattleDt, [at = Platform::Vector2(p->x, p->y)](Platform::Input& i) {
            i.FeedPointerPosition(at);
            i.FeedPointerDown();
            i.FeedPointerUp();
        });
    }
    // A hidden button counts as unusable just like a greyed one. Tests that need to tell the two
    // apart also look at ActiveSelf.
    bool CastUsable() {
        auto cast = Tips()->CastButton.Lock();
        return cast && cast->Owner()->ActiveInHierarchy() && cast->IsInteractable();
    }
};

TEST_F(SkillTipsScene, ATapWithMyPetsTipsOpenCastsAsThePetSkillInputDoes) {
    // Without this setting the cast button is hidden and a tap merely closes the tips, as a later
    // test shows.
    Infos::GameConfigInfo::Default()->CanManualCastMySkill = true;
    Begin();
    PressMyPet(0);
    auto tips = Tips();
    ASSERT_TRUE(tips);
    ASSERT_TRUE(tips->IsPoppedUp());
    EXPECT_TRUE(Client::Rexes::IsMySkillPanelOpened().Value());
    EXPECT_FALSE(Client::Rexes::IsDefenderSkillPanelOpened().Value());
    EXPECT_TRUE(Rules().Gates().IsSkillPanelOpened());
    // The tips count as a window of the Assist layer, the one that leaves moves on.
    EXPECT_EQ(Rules().Gates().WindowCount(WindowLayers::Assist), 1);
    ASSERT_TRUE(CastUsable());
    Tap(5, 4);
    // Has to be read before any further step: the headless game gets its petSkill in this very
    // frame, and a cast one frame off would be a different game.
    const int64_t castFrame = Board().Session().FrameCount();
    EXPECT_FALSE(tips->IsPoppedUp());
    EXPECT_FALSE(Rules().Gates().IsSkillPanelOpened());
    while (!runner->Finished()) runner->Step(BattleDt);
    const Played scene = Of(runner->GetResult());
    // At least one, since the battle plays on to its end after this cast.
    EXPECT_GE(Count(scene.Record, Model::ReplayActionType::PetSkill1), 1);

    // Headless: the same inputs, and the cast in the tap's frame.
    std::vector<ScenarioInput> inputs = runner->Applied();
    ScenarioInput cast;
    cast.Kind = "petSkill";
    cast.When = ScenarioInput::Timing::Frame;
    cast.Frame = castFrame;
    // The same pet whose card was pressed above, index 0.
    cast.Values["slot"] = 0;
    inputs.push_back(cast);
    // The inputs and the result are already copies. The scene's match has to be gone before the
    // headless game is played in the same process.
    runner.reset();
    std::string scenario = RecordedScenario("", "board", inputs);
    // Only the part from the "inputs" key onwards is kept, and the battle's own options take the
    // place of what stood before it. The closing brace comes with that tail, so the inputs have to
    // be the last field.
    scenario = "{" + std::string(BattleOptions) + "," + scenario.substr(scenario.find("\"inputs\""));
    const Played headless =
        PlayHeadless(scenario, {"--level", "Battle_1_1", "--seed", "7", "--dt", "0.016666668"});
    EXPECT_EQ(ReplayVerifier::FirstRecordDifference(headless.Record, scene.Record), "");
    EXPECT_EQ(scene.Record, headless.Record);
    EXPECT_EQ(scene.Digest, headless.Digest);
    EXPECT_EQ(scene.Frames, headless.Frames);
}

// The tips a card press opens are drawn by the windows' canvas: the mask
// first, then the panel, the skill's icon and text and the buttons; the
// pointer finds the close button where it is drawn, and its tap closes them.
TEST_F(SkillTipsScene, TheOpenTipsAreDrawnOverTheirMaskAndTheCloseButtonTakesATap) {
    Begin();
    PressMyPet(0);
    auto tips = Tips();
    ASSERT_TRUE(tips && tips->IsPoppedUp());
    for (int i = 0; i < 30; ++i) runner->Step(BattleDt);
    auto canvas = engine.Find("Windows")->GetComponent<Platform::Canvas>();
    ASSERT_TRUE(canvas);
    Platform::DrawOrder order;
    // A snapshot of this moment. The drawing checks, the button's centre and the raycast below all
    // read it, so no frame may be stepped between them.
    Platform::CollectDrawOrder(engine, order);
    // Passes and their entries are walked in drawing order, so a lower index means drawn earlier
    // and lying underneath. Graphics of other canvases are left out.
    std::vector<const Platform::SceneObject*> drawn;
    for (const auto& pass : order.Passes)
        for (const auto& e : pass.Entries)
            if (e.What == Platform::DrawEntry::Kind::Graphic && e.RootCanvas == canvas.get()) drawn.push_back(e.Object);
    const auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i]->NameText() == name) return static_cast<std::ptrdiff_t>(i);
        // A missing name gives -1, which is less than any index. That is why presence is checked
        // first: otherwise a mask that is not drawn would pass as drawn before the panel.
        return std::ptrdiff_t{-1};
    };
    for (const char* name : {"WindowMask", "SkillPanel", "SkillImage", "IntroTxt", "CloseBtn"})
        EXPECT_GE(at(name), 0) << name << " is not drawn";
    EXPECT_LT(at("WindowMask"), at("SkillPanel"));
    EXPECT_LT(at("SkillPanel"), at("IntroTxt"));
    EXPECT_FALSE(tips->IntroTxt.Lock()->Content.empty());

    auto close = tips->CloseBtn.Lock();
    ASSERT_TRUE(close && close->Owner());
    const auto centre = Platform::ScreenCentreOf(order, *close->Owner());
    ASSERT_TRUE(centre);
    // Makes sure nothing lies over the button at its centre, so that a failure after the tap
    // points to the handling of the tap and not to a covered button.
    ASSERT_EQ(Platform::TopRaycastTarget(order, *centre), close->Owner());
    runner->Step(BattleDt, [p = *centre](Platform::Input& i) {
        i.FeedPointerPosition(p);
        i.FeedPointerDown();
        i.FeedPointerUp();
    });
    // One more frame is allowed before the check, so the close need not happen in the tap's own
    // frame.
    runner->Step(BattleDt);
    EXPECT_FALSE(tips->IsPoppedUp());
}

TEST_F(SkillTipsScene, TheCastButtonIsHiddenWithoutManualCastingAndATapThenOnlyCloses) {
    Infos::GameConfigInfo::Default()->CanManualCastMySkill = false;
    Begin();
    PressMyPet(0);
    auto tips = Tips();
    ASSERT_TRUE(tips && tips->IsPoppedUp());
    // Asks for the button's own flag. ActiveInHierarchy would also be false if a parent were
    // hidden, and would not show that the button itself was switched off.
    EXPECT_FALSE(tips->CastButton.Lock()->Owner()->ActiveSelf());
    // A missing record counts as no steps, here and in the comparison at the end.
    const size_t before = Rules().GetRecordInfo() ? Rules().GetRecordInfo()->Steps.size() : 0;
    Tap(5, 4);
    EXPECT_FALSE(tips->IsPoppedUp());
    // Half a second of play, so that a cast starting some frames after the tap would still show up
    // as a new step.
    for (int i = 0; i < 30; ++i) runner->Step(BattleDt);
    EXPECT_EQ(Rules().GetRecordInfo() ? Rules().GetRecordInfo()->Steps.size() : 0, before);
}

TEST_F(SkillTipsScene, TheUseCallbackRunsOnceAndTheDefendersButtonIsNeverUsable) {
    Infos::GameConfigInfo::Default()->CanManualCastMySkill = true;
    Begin();
    PressMyPet(0);
    auto tips = Tips();
    ASSERT_TRUE(tips && tips->IsPoppedUp());
    std::shared_ptr<TazenPet> pet = Rules().MyPetList()->GetTazenPet(0);
    int used = 0, closes = 0;
    // Sets up the open window again with counters as its callbacks, so the test can see how often
    // each one runs.
    tips->SetupWindow(Board().Session().BoardShared(), pet, true, [&] { ++used; }, [&] { ++closes; });
    tips->OnHandleUse();
    // The first use has spent the callback; the second must leave the count at 1.
    tips->OnHandleUse();
    EXPECT_EQ(used, 1);
    EXPECT_GE(closes, 1);
    EXPECT_EQ(tips->IntroTxt.Lock()->Content, Helpers::CardHelper::GetPetDescriptions(PlayerSides::MySide, pet->PetItem));

    std::shared_ptr<TazenPet> defender = Rules().DefenderPetList()->GetTazenPet(0);
    ASSERT_TRUE(defender);
    // Shares the counter with my pet's set-up, so the final count of 1 also proves that the
    // defender's use callback was not called. The close callback is left empty, which the close
    // below has to cope with.
    tips->SetupWindow(Board().Session().BoardShared(), defender, true, [&] { ++used; }, {});
    EXPECT_TRUE(tips->IsPoppedUp());
    EXPECT_TRUE(Client::Rexes::IsDefenderSkillPanelOpened().Value());
    EXPECT_FALSE(Client::Rexes::IsMySkillPanelOpened().Value());
    // The defender's tips set their own flag but not the rules' gate, which my pet's tips do open.
    EXPECT_FALSE(Rules().Gates().IsSkillPanelOpened());
    if (defender->Skill) {
        EXPECT_FALSE(CastUsable());
    }
    EXPECT_TRUE(tips->Owner()->GetComponent<Views::PopUpWindowComponent>()->AeraClickClose);
    // The use action only closes what cannot be used.
    Client::Rexes::UseCurrentSkill().Invoke();
    EXPECT_FALSE(tips->IsPoppedUp());
    EXPECT_EQ(used, 1);
}

TEST_F(SkillTipsScene, AStatusThatForbidsCastingIsNoticedAndGreysTheButton) {
    Infos::GameConfigInfo::Default()->CanManualCastMySkill = true;
    // Set before Begin, which hands it to the runner; the notice is looked for in the traced view
    // calls.
    traceKinds = static_cast<uint32_t>(TraceKind::View);
    Begin();
    std::shared_ptr<TazenPet> pet = Rules().MyPetList()->GetTazenPet(0);
    ASSERT_TRUE(pet && pet->Skill);
    pet->SetSkillDisabled(true);
    // Drops the lines of the battle's start, so that the count covers this press alone.
    traced.clear();
    PressMyPet(0);
    auto tips = Tips();
    ASSERT_TRUE(tips && tips->IsPoppedUp());
    EXPECT_TRUE(tips->CastButton.Lock()->Owner()->ActiveSelf());
    EXPECT_FALSE(CastUsable());
    // Built from the same text table as the status itself, so a change of wording does not break
    // the test. The quotes make the whole argument match and not just a part of it.
    const std::string notice =
        "ShowSmallNotifyText(\"" + Model::Texts::SkillStatusCodeText::GetText(Model::SkillStatusCode::SkillDisabled) + "\")";
    int notices = 0;
    for (const auto& line : traced) notices += line.find(notice) != std::string::npos;
    EXPECT_EQ(notices, 1);
    // A defender's pet is checked for nothing.
    traced.clear();
    // My pet is still disabled during this press, so a check that wrongly looked at my side would
    // show its notice here.
    PressDefenderPet(0);
    for (const auto& line : traced) EXPECT_EQ(line.find("ShowSmallNotifyText"), std::string::npos) << line;
    pet->SetSkillDisabled(false);
}

TEST_F(SceneWindows, TheCardTextsComeFromTheDefinitionsAndAnAbsentCardHasNone) {
    // A card that is absent gives empty texts from all three helpers instead of failing, so
    // callers may pass null.
    EXPECT_EQ(Helpers::CardHelper::GetPetName(nullptr), "");
    EXPECT_EQ(Helpers::CardHelper::GetSkillName(PlayerSides::MySide, nullptr), "");
    EXPECT_EQ(Helpers::CardHelper::GetPetDescriptions(PlayerSides::MySide, nullptr), "");
    // The hawk pops a target when attacking and locks one when defending,
    // with no passive abilities on either side.
    auto hawk = std::make_shared<Model::PlayerPetItem>();
    hawk->Pet = Tessil::String("Pet.Hawk");
    hawk->Level = 1;
    // The card holds only a key; its definition is looked up in the sample content the suite
    // loaded, and the texts below depend on it.
    ASSERT_TRUE(hawk->GetPetObject());
    EXPECT_EQ(Helpers::CardHelper::GetPetName(hawk), "Hawk");
    // One pet has two skill names: my side is given the attack skill, the defender's side the
    // defence skill.
    EXPECT_EQ(Helpers::CardHelper::GetSkillName(PlayerSides::MySide, hawk), "消除目标");
    EXPECT_EQ(Helpers::CardHelper::GetSkillName(PlayerSides::DefenderSide, hawk), "锁定目标");
    // A skill of neither exempt kind gets its side's prefix; the list ends in
    // two line breaks when no passive ability follows.
    EXPECT_EQ(Helpers::CardHelper::GetPetDescriptions(PlayerSides::MySide, hawk), "进攻：消除对方棋盘上的目标。\n\n");
    // The expected texts are the sample content's own, so a change to the hawk's definition or to
    // the side prefixes has to be followed here.
    EXPECT_EQ(Helpers::CardHelper::GetPetDescriptions(PlayerSides::DefenderSide, hawk), "防守：锁住对方的目标。\n\n");
}

}  // namespace
