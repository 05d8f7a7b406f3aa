// The direction walker on a direction level of the sample content (Level_1_1
// with conveyor chains laid into its direction layer), and the scene's board
// environment: what the rules tell the world reaches the scripts and the
// quest listeners once, in order, and the walker changes nothing of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/DataStage.h"
#include "config/InfoManagers.h"
#include "framework/core/base/IDisposable.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/core/types/FunctionContext.h"
#include "game/board/FrameScheduler.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/ReplayVerifier.h"
#include "game/pieces/DirectionGroup.h"
#include "game/views/magic/GameMagicItemList.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/BoardDirectionMove.h"
#include "game/views/scene/BoardUIComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/scene/SceneBoardEnvironment.h"
#include "app/ClientQuestListener.h"
#include "framework/reactive/DezMapper.h"
#include "model/battle/BattleMatchInfo.h"
#include "protocol/QuestMessages.h"
#include "quests/ClientConditions.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/battle/ReplayInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "registry/Rexes.h"
#include "tools/board_sim/BoardSim.h"

namespace {
using namespace Varnik;
using namespace Varnik::Game;
using Client::Rexes;
using Views::BoardDirectionMove;
using Views::SceneBoardEnvironment;
using Tessil::Testing::CollectingDevice;

const std::string Content = VARNIK_SAMPLE_CONTENT;
// The frame step of the walker tests: at this rate a three-second pause is 180 frames and an
// eight-second run is 480, which the frame numbers below rely on.
constexpr float Fps60 = 1.0f / 60.0f;

// Level_1_1 with Direction_Down conveyors at the given cells (row-major cell
// index v * 8 + u), direction moves on; the level is put back afterwards.
struct DirectionLevel : ::testing::Test {
    static void SetUpTestSuite() { App::DataStage::Load(Content); }
    // The level info is looked up from the global manager and edited in place, so the two fields
    // that Lay overwrites are saved before a test touches them.
    DirectionLevel() {
        level = Infos::LevelInfoManager::Global().GetInfo(Tessil::String("Level_1_1"), false);
        savedDo = level->DoDirection;
        savedLayer = level->LayerDirection;
    }
    // The level gets its own direction data back first. The runner is then dropped before the game
    // globals are reset, so the scene is not torn down after the state it played on.
    ~DirectionLevel() override {
        level->DoDirection = savedDo;
        level->LayerDirection = savedLayer;
        runner.reset();
        ReplayVerifier::ResetGameGlobals(false);
    }
    // Writes the layout as 64 comma-separated entries, "E" for a cell without a conveyor. Call it
    // before Begin, since the scene takes the level when it starts. With doDirection false the
    // conveyors stay in the text and just the flag is off.
    void Lay(const std::vector<Int2>& cells, bool doDirection = true) {
        std::string layout;
        for (int32_t i = 0; i < 64; ++i) {
            // A cell matches its row-major index: Int2(5, 4) gives 4 * 8 + 5 = 37.
            const bool chain = std::any_of(cells.begin(), cells.end(), [&](Int2 c) { return c.V * 8 + c.U == i; });
            // The comma goes before each entry but the first, so 64 entries get 63 commas and no
            // empty one at the end.
            layout += (i ? "," : "") + std::string(chain ? "Direction_Down" : "E");
        }
        level->LayerDirection = Tessil::String(layout);
        level->DoDirection = doDirection;
    }
    // The scene on the level, started (its first frame run), nobody playing.
    void Begin(float dt = Fps60) {
        // The registry outlives a test, and the time scale test ends with the scale at zero, so
        // each start resets it first. A test that wants another scale must set it after Begin.
        Client::Rexes::ResetForTests();
        Views::SceneRunOptions o;
        o.Level = "Level_1_1";
        o.Seed = 1;
        o.Dt = dt;
        o.Setup.Mode = "board";
        runner = std::make_unique<Views::GameSceneRunner>(engine);
        runner->Start(std::move(o));
        // One frame runs before the walker is looked up. The frame counter is therefore 1 when the
        // Lit hook is attached.
        Step();
        walker = engine.FindObjectOfType<BoardDirectionMove>();
        // The walker is null on a level without directions, which one test expects. The hook
        // stamps each lit cell with the number of the frame being run.
        if (walker) walker->Lit = [this](Int2 cell) { lit.push_back({frame, cell}); };
    }
    void Step(float dt = Fps60) {
        // Counted before the scene steps, so a cell lit during this step carries this frame's
        // number.
        ++frame;
        runner->Step(dt);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    TazenBoard& Rules() { return runner->Board()->Session().Board(); }
    // Flattens the chains, in their order, into the sequence of cells the walker should light. It
    // reads the board as it is now, so a test that rebuilds the chains must take its copy
    // beforehand.
    std::vector<Int2> ChainCells() {
        std::vector<Int2> cells;
        for (const auto& chain : Rules().DirectionLines().GetChains())
            for (const Int2 c : chain.GetPositions()) cells.push_back(c);
        return cells;
    }
    // Stops at the end of the log: if fewer cells were lit than asked for, the result is shorter
    // and the comparison fails instead of reading past the end.
    std::vector<Int2> LitCells(size_t from, size_t count) const {
        std::vector<Int2> cells;
        for (size_t i = from; i < from + count && i < lit.size(); ++i) cells.push_back(lit[i].second);
        return cells;
    }

    std::shared_ptr<Infos::LevelInfo> level;
    bool savedDo = false;
    Tessil::String savedLayer;
    // Declared before the runner that is built on it, so it is destroyed after the runner.
    Platform::Engine engine;
    std::unique_ptr<Views::GameSceneRunner> runner;
    std::shared_ptr<BoardDirectionMove> walker;
    // The frame number and the cell of each light, in the order they came.
    std::vector<std::pair<int, Int2>> lit;
    int frame = 0;
};

// Two vertical runs: column 0, rows 0 to 2, and column 5, rows 4 and 5. The different lengths show
// whether the walk moves on at the end of the right chain.
const std::vector<Int2> ThreeAndTwo = {Int2(0, 0), Int2(0, 1), Int2(0, 2), Int2(5, 4), Int2(5, 5)};

TEST_F(DirectionLevel, OnlyADirectionLevelGetsTheWalkerAndTheBoardItsButtons) {
    // The conveyors are laid all the same; with the flag off they must not bring in a walker.
    Lay(ThreeAndTwo, false);
    Begin();
    EXPECT_EQ(walker, nullptr);
    auto board = engine.FindObjectOfType<Views::BoardComponent>();
    ASSERT_NE(board, nullptr);
    // The board holds its UI weakly, so the check is that the UI object is still alive.
    EXPECT_NE(board->UI.lock(), nullptr);
}

TEST_F(DirectionLevel, ChainsOfThreeAndTwoLightAfterThePauseOneEverySecondFrameInChainOrderThenPauseAgain) {
    Lay(ThreeAndTwo);
    Begin();
    ASSERT_NE(walker, nullptr);
    // 480 frames hold two full rounds: the first lights at about 181 to 189, the second at about
    // 369 to 377. A third would not begin before about 557.
    Steps(60 * 8);
    // The board collects its chains as it sets up its layers.
    const std::vector<Int2> order = ChainCells();
    ASSERT_EQ(order.size(), 5u);
    ASSERT_EQ(Rules().DirectionLines().ChainCount(), 2);
    EXPECT_EQ(Rules().DirectionLines().GetChain(0).Count(), 3);
    // The checks below index up to the tenth light, so a shorter log has to end the test here.
    ASSERT_GE(lit.size(), 10u);
    // About 3 s after the start (the walker's first frame is the scene's second).
    EXPECT_NEAR(lit[0].first, 181, 2);
    // The rounds begin at lights 0 and 5. The gap is compared within a round, because the step
    // from light 4 to light 5 is the pause.
    for (size_t round : {0u, 5u}) {
        EXPECT_EQ(LitCells(round, 5), order);
        for (size_t i = round + 1; i < round + 5; ++i) EXPECT_EQ(lit[i].first - lit[i - 1].first, 2) << i;
    }
    // After the last cell, 3 s of pause before the first cell again.
    EXPECT_NEAR(lit[5].first - lit[4].first, 180, 1);
}

TEST_F(DirectionLevel, TheWalkFollowsTheTimeScale) {
    Lay(ThreeAndTwo);
    Begin();
    ASSERT_NE(walker, nullptr);
    Rexes::TimeScale().Value(2.0f);
    // 180 frames at double speed are six scaled seconds: the three-second pause ends after about
    // 90 frames, and the five cells follow one per frame.
    Steps(60 * 3);
    // Twice as fast: the pause takes half the frames and every frame's step is long enough for one cell.
    ASSERT_GE(lit.size(), 5u);
    EXPECT_NEAR(lit[0].first, 91, 2);
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(lit[i].first - lit[i - 1].first, 1) << i;

    const size_t before = lit.size();
    Rexes::TimeScale().Value(0.0f);
    // A step scaled to zero takes nothing off the remaining time, so the value may be compared
    // exactly. The 300 frames that follow are longer than the pause, so a walker using unscaled
    // time would light something.
    const float left = walker->TimeLeft();
    Steps(60 * 5);
    EXPECT_EQ(lit.size(), before);
    EXPECT_EQ(walker->TimeLeft(), left);
}

TEST_F(DirectionLevel, WithoutChainsTheWalkerLightsNothing) {
    // The direction flag stays on while all 64 cells are "E": the walker is created but has no
    // chain to follow.
    Lay({});
    Begin();
    ASSERT_NE(walker, nullptr);
    // Long enough for the pause to run out twice, so both indices staying at zero shows that an
    // empty group does not move the walk on.
    Steps(60 * 8);
    EXPECT_TRUE(lit.empty());
    EXPECT_EQ(walker->LineIndex(), 0);
    EXPECT_EQ(walker->PosIndex(), 0);
}

TEST_F(DirectionLevel, ChainsRebuiltBelowTheWalksIndexResumeFromTheFirstChain) {
    Lay(ThreeAndTwo);
    Begin();
    ASSERT_NE(walker, nullptr);
    while (lit.size() < 4 && frame < 600) Step();
    ASSERT_EQ(lit.size(), 4u);
    // Copied before the chains change, since the board will no longer hold the second chain
    // afterwards.
    const std::vector<Int2> order = ChainCells();
    // Four lights are the three cells of the first chain and one of the second, so the walk stands
    // at chain 1 with position 1 next.
    ASSERT_EQ(walker->LineIndex(), 1);
    ASSERT_EQ(walker->PosIndex(), 1);
    {
        // The second chain goes; the group is collected anew as the rules do.
        MatchScope scope(runner->Board()->Session().Context());
        // Taking out both cells of the second chain leaves one chain, while the walker still
        // points at chain 1, now past the end. The scope makes this match's context current for
        // rule calls made outside a scene step.
        Rules().LayerDirection().PickPiece(5, 4);
        Rules().LayerDirection().PickPiece(5, 5);
        Rules().DirectionLines().Collect(Rules().LayerDirection());
    }
    ASSERT_EQ(Rules().DirectionLines().ChainCount(), 1);
    // Six frames are enough for three cells at two frames each.
    Steps(6);
    ASSERT_GE(lit.size(), 7u);
    EXPECT_EQ(LitCells(4, 3), (std::vector<Int2>{order[0], order[1], order[2]}));
    // Then the round ends and the pause begins.
    const size_t lights = lit.size();
    // Two seconds, shorter than the three-second pause, so a light here would mean that the round
    // did not end.
    Steps(60 * 2);
    EXPECT_EQ(lit.size(), lights);
}

// A direction level played in the scene with the walker on and off: the same
// record, end state and result line (view calls included) either way.
TEST_F(DirectionLevel, TheWalkerChangesNothingOfTheGame) {
    Lay(ThreeAndTwo);
    // Plays the whole scenario on an engine and runner of its own, from reset registry and
    // globals, so the second run inherits nothing from the first.
    const auto play = [&](bool walk) {
        Client::Rexes::ResetForTests();
        ReplayVerifier::ResetGameGlobals(false);
        lit.clear();
        Views::SceneRunOptions o;
        o.Level = "Level_1_1";
        o.Seed = 1;
        o.Setup = Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/board_win_Level_1_1.json");
        Platform::Engine scene;
        Views::GameSceneRunner r(scene);
        r.Start(std::move(o));
        // The walker exists once the first frame has run, so it is hooked and switched here,
        // before the rest of the game is played.
        r.Step(0.02f);
        auto w = scene.FindObjectOfType<BoardDirectionMove>();
        EXPECT_NE(w, nullptr);
        if (w) {
            // The frame number is left at zero, as these runs compare just the number of lights.
            w->Lit = [this](Int2 cell) { lit.push_back({0, cell}); };
            // The component stays in the scene in both runs; switching it off is the one
            // difference between them.
            w->SetEnabled(walk);
        }
        r.PlayToEnd();
        return std::make_pair(r.GetResult(), lit.size());
    };
    const auto [on, lightsOn] = play(true);
    const auto [off, lightsOff] = play(false);
    // The two counts show that the walker really ran in one game and not in the other. Without
    // them the equal results below would prove nothing.
    EXPECT_GT(lightsOn, 5u);
    EXPECT_EQ(lightsOff, 0u);
    EXPECT_EQ(on.Code, off.Code) << on.Failure;
    EXPECT_EQ(on.Record, off.Record);
    // The dumps are compared through short digests, so a mismatch prints two hashes instead of two
    // complete states.
    EXPECT_EQ(DigestText(Fnv1a64(on.Dump)), DigestText(Fnv1a64(off.Dump)));
    EXPECT_EQ(FormatRunResult(on.Line), FormatRunResult(off.Line));
}

// ---------------------------------------------------------------- the board UI

TEST(BoardUI, ButtonsShowAndHideWhenTheSceneHasThemAndQuittingIsReported) {
    Client::Rexes::ResetForTests();
    Platform::Engine engine;
    auto obj = engine.CreateObject("Board");
    auto ui = obj->AddComponent<Views::BoardUIComponent>();
    // Without the button and the group nothing happens.
    ui->SetSettingButtonVisible(false);
    ui->SetMagicItemGroupVisible(true);
    auto button = engine.CreateObject("SettingButton");
    auto group = engine.CreateObject("SkillGroup");
    int shown = 0;
    // Any component of the group hears the message (its item list in the scene).
    auto heard = group->AddComponent<Platform::SpriteRenderer>();
    // Counts the message that tells the group's components they are shown.
    heard->OnMessage(Views::GameMagicItemList::DisplayMessage, [&](const Tessil::Value&) { ++shown; });
    ui->SettingButton = button;
    ui->SkillGroup = group;
    ui->SetSettingButtonVisible(false);
    EXPECT_FALSE(button->ActiveSelf());
    ui->SetSettingButtonVisible(true);
    EXPECT_TRUE(button->ActiveSelf());
    ui->SetMagicItemGroupVisible(false);
    EXPECT_FALSE(group->ActiveSelf());
    ui->SetMagicItemGroupVisible(true);
    EXPECT_TRUE(group->ActiveSelf());
    // Hiding the group sends no message, and the earlier call to show it came before the group was
    // assigned, so the count is one.
    EXPECT_EQ(shown, 1);

    int quits = 0;
    auto quit = Rexes::OnApplicationQuit().AddActionListener(Tessil::Delegate<void()>([&] { ++quits; }));
    engine.Step(0.02f);
    engine.SendApplicationQuit();
    EXPECT_EQ(quits, 1);
    // The listener captures a local counter, so it has to leave the registry before the test
    // returns.
    quit->Dispose();
}

// ---------------------------------------------------------------- the scene's environment

class RecordingListeners final : public Views::IBoardEventListeners {
public:
    // Keeps a reference to the log that the script and sound listeners also write to, so one list
    // shows the order between all of them. The log must outlive this object.
    explicit RecordingListeners(std::vector<std::string>& log) : _log(log) {}
    void DoAction(Tessil::FunctionContext& context) override {
        // Throws before writing, so a failed call leaves no line in the log.
        if (Throw) throw std::runtime_error("listener failed");
        _log.push_back("quests " + context.EventKey.str() + ValueText(context.Value_));
    }
    // Marks an integer with "int", so a value converted to a number reads " int 12" while the same
    // digits kept as text would read " 12". No value gives an empty text.
    static std::string ValueText(const Tessil::Value& v) {
        if (v.IsNone()) return {};
        return v.Is<int32_t>() ? " int " + std::to_string(v.As<int32_t>()) : " " + v.AsString().str();
    }
    bool Throw = false;

private:
    std::vector<std::string>& _log;
};

struct Environment : ::testing::Test {
    static void SetUpTestSuite() { App::DataStage::Load(Content); }
    // The resets come first, then the collecting device that later shows the logged errors, and
    // last the listeners, which are added to the fresh registry.
    Environment() {
        Tessil::Environment::ResetForTests();
        Tessil::Environment::InitializeDevice(device);
        Client::Rexes::ResetForTests();
        GamePlays::ResetForTests();
        trace.SetKinds(TraceAll);
        trace.SetSink([this](const std::string& line) { traced.push_back(line); });
        env.SetQuestListeners(&listeners);
        offers.push_back(Rexes::DoControllerEvent().AddActionListener(Tessil::Delegate<void(Tessil::String)>(
            [this](Tessil::String key) {
                // As with the quest listeners, the throw comes before the log line.
                if (scriptsThrow) throw std::runtime_error("script failed");
                log.push_back("scripts " + key.str());
            })));
        offers.push_back(Rexes::DoControllerAction().AddActionListener(
            Tessil::Delegate<void(std::shared_ptr<Tessil::FunctionContext>)>(
                [this](std::shared_ptr<Tessil::FunctionContext> c) {
                    log.push_back("scripts " + c->EventKey.str() + RecordingListeners::ValueText(c->Value_));
                })));
        offers.push_back(Rexes::PlaySoundLoop().AddActionListener(
            Tessil::Delegate<void(Tessil::String)>([this](Tessil::String s) { log.push_back("loop " + s.str()); })));
        offers.push_back(Rexes::PlaySound().AddActionListener(
            Tessil::Delegate<void(Tessil::String)>([this](Tessil::String s) { log.push_back("sound " + s.str()); })));
    }
    ~Environment() override {
        // The listeners capture this fixture, so they are disposed before its members go.
        for (auto& o : offers) o->Dispose();
        GamePlays::ResetForTests();
        Tessil::Environment::ResetForTests();
    }
    // The clock moves before the scheduler runs, so work that falls due in this frame already sees
    // the new time.
    void RunFrame(float dt) {
        time.Advance(dt);
        scheduler.RunFrame(dt);
    }
    static std::shared_ptr<Model::PlayerReplayItem> Replay() {
        auto item = std::make_shared<Model::PlayerReplayItem>();
        item->Record = std::make_shared<Model::ReplayInfo>();
        item->Record->Level = Tessil::String("Level_1_1");
        return item;
    }
    // One event without a value and one action with a text value. It gives four log lines when
    // scripts and quest listeners both hear, two when just one side does.
    void Raise() {
        env.DoControllerEvent(Tessil::String("GuiTypes.ktype|LevelStarted"));
        env.DoControllerAction(Tessil::String("GuiTypes.ktype|MyPetEnergyFull"), Tessil::String("Pet_Cat"));
    }

    std::shared_ptr<CollectingDevice> device = std::make_shared<CollectingDevice>();
    FrameScheduler scheduler;
    ManualGameTime time;
    ViewTrace trace;
    std::vector<std::string> traced, log;
    // Bound to the log by reference, so the log has to be declared above it.
    RecordingListeners listeners{log};
    // Built on the scheduler, clock and trace above and given the listeners in the constructor, so
    // those members are declared first and outlive it.
    SceneBoardEnvironment env{scheduler, time, trace};
    std::vector<std::shared_ptr<Tessil::IDisposable>> offers;
    bool scriptsThrow = false;
};

TEST_F(Environment, EventsAndActionsReachTheScriptsThenTheListenersInTheRulesOrder) {
    env.DoControllerEvent(Tessil::String("GuiTypes.ktype|LevelStarted"));
    // The rules pass the text "12", but the receivers get the integer 12. The dish text further
    // down is not a number and stays text.
    env.DoControllerAction(Tessil::String("GuiTypes.ktype|AttackerAddFoodEnergy"), Tessil::String("12"));
    // A sound action goes to its own registry entry, so it leaves one "loop" line and nothing for
    // scripts or quests. The same holds for the direct sound call after it.
    env.DoControllerAction(Tessil::String("PlaySoundLoop"), Tessil::String("Game_PieceInitialize"));
    env.PlaySound(Tessil::String("Voice_GameStart"));
    env.DoControllerAction(Tessil::String("GuiTypes.ktype|DishBlast"), Tessil::String("Piece[1,2][Food]"));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "scripts GuiTypes.ktype|LevelStarted", "quests GuiTypes.ktype|LevelStarted",
                       "scripts GuiTypes.ktype|AttackerAddFoodEnergy int 12",
                       "quests GuiTypes.ktype|AttackerAddFoodEnergy int 12", "loop Game_PieceInitialize",
                       "sound Voice_GameStart", "scripts GuiTypes.ktype|DishBlast Piece[1,2][Food]",
                       "quests GuiTypes.ktype|DishBlast Piece[1,2][Food]"}));
    // Recorded as the headless environment records them.
    ASSERT_EQ(traced.size(), 5u);
    // The trace keeps the call as the rules made it: the loop sound is recorded as a controller
    // action even though it was routed to the sound entry.
    EXPECT_NE(traced[0].find(" env DoControllerEvent(\"GuiTypes.ktype|LevelStarted\")"), std::string::npos);
    EXPECT_NE(traced[2].find(" env DoControllerAction(\"PlaySoundLoop\", \"Game_PieceInitialize\")"),
              std::string::npos);
    EXPECT_EQ(trace.Calls(), 5u);
}

TEST_F(Environment, AThrowingReceiverIsLoggedAndTheOthersStillHear) {
    scriptsThrow = true;
    env.DoControllerEvent(Tessil::String("GuiTypes.ktype|LevelStarted"));
    EXPECT_EQ(log, (std::vector<std::string>{"quests GuiTypes.ktype|LevelStarted"}));
    // The script's exception does not reach the caller; it becomes one logged error.
    ASSERT_EQ(device->Errors().size(), 1u);
    EXPECT_NE(device->Errors()[0].find("script failed"), std::string::npos);
    scriptsThrow = false;
    listeners.Throw = true;
    log.clear();
    Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"scripts GuiTypes.ktype|LevelStarted",
                                             "scripts GuiTypes.ktype|MyPetEnergyFull Pet_Cat"}));
    // The device keeps its errors across both halves: one from the script, then two from the
    // listeners failing on the event and on the action.
    EXPECT_EQ(device->Errors().size(), 3u);
}

TEST_F(Environment, WhileARecordedGameIsWatchedTheListenersHearNothing) {
    // The match's own game decides, whatever the GUI has chosen since.
    const auto notify = std::make_shared<Model::BattleNotifyItem>();
    notify->Replay = Replay();
    // Both modes that show a recorded game are tried. The rules reach the same four receivers'
    // lines in neither case: the scripts still hear, the quests do not.
    for (const auto& watched : std::vector<std::shared_ptr<GameModes::TazenGameMode>>{
             std::make_shared<GameModes::GameModeReplay>(Replay()),
             std::make_shared<GameModes::GameModeBattleNotify>(notify)}) {
        MatchContext context;
        context.Mode = watched;
        // Makes this context the current match until the end of the iteration, so the next mode
        // starts without it.
        MatchScope scope(context);
        log.clear();
        Raise();
        EXPECT_EQ(log, (std::vector<std::string>{"scripts GuiTypes.ktype|LevelStarted",
                                                 "scripts GuiTypes.ktype|MyPetEnergyFull Pet_Cat"}));
    }
    // A game played counts.
    const MatchContext playedContext;
    MatchScope played(playedContext);
    log.clear();
    Raise();
    // Two calls heard by two receivers each.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(Environment, WithoutAServerAProlongRequestFailsAsUnconnectedAndTheClientAnswersTheRest) {
    std::vector<std::string> failed;
    env.SetProlongFailedHandler([&](const std::string& code) { failed.push_back(code); });
    env.SendProlongBattleTime();
    EXPECT_TRUE(failed.empty());  // an answer comes later, never inside the rules' call
    // The refusal waits in the scheduler, so one frame is enough to deliver it.
    RunFrame(0.02f);
    EXPECT_EQ(failed, (std::vector<std::string>{"ConnectionClosed"}));
    EXPECT_EQ(env.GetRestTime(), Tessil::TimeSpan());
    EXPECT_FALSE(env.HasAuthority(Tessil::String("PreEntry")));
    EXPECT_FALSE(env.IsWeakSignal());
    // The switch is read by name from the registry entry, so setting the entry is what changes the
    // answer.
    Rexes::TutorialStickTouchDisabled().Value(true);
    EXPECT_TRUE(env.GetTutorialSwitch(Tessil::String("TutorialStickTouchDisabled")));
    // This key is a registry action as well: the text "True" ends up as the entry's boolean value,
    // which the switch query then reads back.
    env.DoControllerAction(Tessil::String("TutorialPieceMoveDisabled"), Tessil::String("True"));
    EXPECT_TRUE(Rexes::TutorialPieceMoveDisabled().Value());
    EXPECT_TRUE(env.GetTutorialSwitch(Tessil::String("TutorialPieceMoveDisabled")));
}

TEST_F(Environment, AHostsAnswersAreTheWorldsAndTimedOnTheMatchsScheduler) {
    EnvironmentAnswers answers;
    answers.ProlongRefusal = "BattleTimeOut";
    // With frames of 0.02 s, four frames make 0.08 s and bring no reply; the sixth reaches 0.12 s,
    // past the delay.
    answers.ProlongReplyAfter = 0.1f;
    answers.RestTimeSeconds = 10;
    answers.TutorialSwitches["TutorialStickTouchDisabled"] = true;
    answers.Authorities = {"PreEntry"};
    SceneBoardEnvironment hosted(scheduler, time, trace, answers);
    std::vector<std::string> failed;
    hosted.SetProlongFailedHandler([&](const std::string& code) { failed.push_back(code); });
    hosted.SendProlongBattleTime();
    for (int i = 0; i < 4; ++i) RunFrame(0.02f);
    EXPECT_TRUE(failed.empty());
    for (int i = 0; i < 2; ++i) RunFrame(0.02f);
    EXPECT_EQ(failed, (std::vector<std::string>{"BattleTimeOut"}));
    // Six frames have run since this environment was built, so 0.12 s are gone from the ten. The
    // tolerance allows for rounding in the added frame times.
    EXPECT_NEAR(hosted.GetRestTime().TotalSeconds(), 10 - 0.12, 1e-4);
    EXPECT_TRUE(hosted.GetTutorialSwitch(Tessil::String("TutorialStickTouchDisabled")));
    EXPECT_TRUE(hosted.HasAuthority(Tessil::String("PreEntry")));
    int doors = 0;
    // The door callback is pinned between two times: not yet after 24 frames (0.48 s), exactly
    // once after 26 (0.52 s).
    hosted.OpenDoor([&] { ++doors; });
    for (int i = 0; i < 24; ++i) RunFrame(0.02f);
    EXPECT_EQ(doors, 0);
    RunFrame(0.02f);
    RunFrame(0.02f);
    EXPECT_EQ(doors, 1);
}

// The scripts hear exactly the controller events and actions of the headless
// run's environment trace, in its order; the registry entries the rules reach
// as actions go to those entries instead.
TEST(SceneEnvironment, ALevelPlayedInTheSceneGivesTheScriptsTheHeadlessRunsEventsAndActions) {
    App::DataStage::Load(Content);
    std::ostringstream out, err;
    const std::string inputs = Content + "/scenarios/board_win_Level_1_2.json";
    // The headless run comes first and its printed environment trace is the expected value; the
    // scene then plays the same level, seed and inputs.
    ASSERT_EQ(Tools::RunBoardSim({"--content", Content, "--level", "Level_1_2", "--seed", "1", "--inputs", inputs,
                                  "--trace", "env"},
                                 out, err),
              0)
        << err.str();
    std::vector<std::string> expected, registry;
    {
        std::istringstream lines(out.str());
        std::string line;
        while (std::getline(lines, line)) {
            const auto at = line.find(" env DoController");
            if (at == std::string::npos) continue;
            // Skips the five characters of " env ", so the text begins with the call's name.
            const std::string call = line.substr(at + 5);
            const auto quote = call.find('"');
            // The key is what stands between the first two quotes:
            // DoControllerAction("PlaySoundLoop", "Game_PieceInitialize") gives PlaySoundLoop. It
            // decides which list the call belongs to.
            const std::string key = call.substr(quote + 1, call.find('"', quote + 1) - quote - 1);
            (SceneBoardEnvironment::IsRegistryAction(key) ? registry : expected).push_back(call);
        }
    }
    // Guards against a trace whose format has changed: with nothing parsed, two empty lists would
    // compare equal.
    ASSERT_GT(expected.size(), 10u);
    ASSERT_FALSE(registry.empty());
    // The headless run used the same process, so its globals and registry values are cleared
    // before the scene starts.
    ReplayVerifier::ResetGameGlobals(false);
    Client::Rexes::ResetForTests();

    std::vector<std::string> heard;
    int loops = 0;
    std::vector<std::shared_ptr<Tessil::IDisposable>> offers;
    // Writes a value back as the trace prints it. The scripts receive an integer 12 where the
    // trace has the text "12", so integers are quoted too, and a missing value becomes null.
    const auto quoted = [](const Tessil::Value& v) {
        return v.Is<int32_t>() ? "\"" + std::to_string(v.As<int32_t>()) + "\""
               : v.IsNone()    ? std::string("null")
                               : "\"" + v.AsString().str() + "\"";
    };
    const auto subscribe = [&] {
        offers.push_back(Rexes::DoControllerEvent().AddActionListener(Tessil::Delegate<void(Tessil::String)>(
            [&](Tessil::String key) { heard.push_back("DoControllerEvent(\"" + key.str() + "\")"); })));
        offers.push_back(Rexes::DoControllerAction().AddActionListener(
            Tessil::Delegate<void(std::shared_ptr<Tessil::FunctionContext>)>(
                [&](std::shared_ptr<Tessil::FunctionContext> c) {
                    heard.push_back("DoControllerAction(\"" + c->EventKey.str() + "\", " + quoted(c->Value_) + ")");
                })));
        offers.push_back(Rexes::PlaySoundLoop().AddActionListener(
            Tessil::Delegate<void(Tessil::String)>([&](Tessil::String) { ++loops; })));
        offers.push_back(Rexes::StopSoundLoop().AddActionListener(
            Tessil::Delegate<void(Tessil::String)>([&](Tessil::String) { ++loops; })));
    };
    Views::SceneRunOptions o;
    o.Level = "Level_1_2";
    o.Seed = 1;
    o.Setup = Views::MakeSceneScenarioReader().ReadFile(inputs);
    Platform::Engine engine;
    {
        Views::GameSceneRunner runner(engine);
        runner.Start(std::move(o));
        // Subscribed after the start and before the first frame is played. The complete comparison
        // below would fail if an event of the trace had been raised earlier.
        subscribe();
        runner.PlayToEnd();
        EXPECT_EQ(runner.GetResult().Reason, "win");
    }
    // The listeners refer to locals of this test, so they are removed before those go out of
    // scope.
    for (auto& offer : offers) offer->Dispose();
    EXPECT_EQ(heard, expected);
    // Counts just the play and stop calls of the sound loop, because the list takes in whatever
    // key counts as a registry action. Both kinds raise the same counter in the scene.
    const auto loopCalls = std::count_if(registry.begin(), registry.end(), [](const std::string& c) {
        return c.find("\"PlaySoundLoop\"") != std::string::npos || c.find("\"StopSoundLoop\"") != std::string::npos;
    });
    EXPECT_EQ(loops, loopCalls);
    ReplayVerifier::ResetGameGlobals(false);
}

}  // namespace

namespace {

// The built scene plays on its own views and its own environment: no view
// of the rules falls back to a recording one.
TEST(GameSceneStandIns, TheBuiltSceneLeavesNoRecordingViewInPlace) {
    App::DataStage::Load(Content);
    Client::Rexes::ResetForTests();
    Views::SceneRunOptions o;
    o.Level = "Level_1_1";
    o.Seed = 1;
    o.Setup.Mode = "board";
    Platform::Engine engine;
    {
        Views::GameSceneRunner runner(engine);
        runner.Start(std::move(o));
        // The board is checked after one frame has run on the started scene.
        runner.Step(0.02f);
        ASSERT_NE(runner.Board(), nullptr);
        // Compared with an empty list rather than tested for emptiness, so a failure prints the
        // names of the views left in place.
        EXPECT_EQ(runner.Board()->StandInViews(), std::vector<std::string_view>{});
        EXPECT_EQ(runner.Board()->StandInServices(), std::vector<std::string_view>{});
    }
    ReplayVerifier::ResetGameGlobals(false);
}

}  // namespace

namespace {

// The client quest listeners of a held sample quest, fed by the scene's
// board environment: the popped pieces reach the conditions boxed, so the
// pop conditions count; their text alone counts nothing.
struct QuestItems final : Tessil::Dez::Mapping::IDezHandler<Protocol::ModifyQuestProgressItem> {
    void Handle(const std::shared_ptr<Protocol::ModifyQuestProgressItem>& item) override { Items.push_back(item); }
    std::vector<std::shared_ptr<Protocol::ModifyQuestProgressItem>> Items;
};

struct CollectionListeners final : Views::IBoardEventListeners {
    // Passes the board's events on to a collection it does not own, which must outlive it.
    explicit CollectionListeners(Storage::ClientQuestListenerCollection& c) : Collection(c) {}
    void DoAction(Tessil::FunctionContext& context) override { Collection.DoAction(context); }
    Storage::ClientQuestListenerCollection& Collection;
};

TEST(SceneEnvironment, AHeldQuestCountsTheScenesPopsOnlyWithThePiecesBoxed) {
    App::DataStage::Load(Content);
    const auto play = [](bool boxed) {
        Client::Rexes::ResetForTests();
        ReplayVerifier::ResetGameGlobals(false);
        auto quest = std::make_shared<QuestModel::PlayerQuest>();
        quest->Quest = Tessil::String("Quest_Sample_Pops");
        quest->EnsureProgressValid();
        Storage::ClientQuestListenerCollection collection;
        collection.AddQuest(quest);
        CollectionListeners listeners(collection);
        auto items = std::make_shared<QuestItems>();
        // The handler is registered with the global mapper, so it stays there until the offer is
        // disposed. It is in place before the game starts, so progress from the first pop on is
        // collected.
        auto offer = Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<Protocol::ModifyQuestProgressItem>(items);
        Views::SceneRunOptions o;
        o.Level = "Level_1_2";
        o.Seed = 1;
        o.Setup = Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/board_win_Level_1_2.json");
        // A plain pointer to a local; the runner lives in the inner block below and is gone before
        // the listeners are.
        o.QuestListeners = &listeners;
        // Without this function the pieces reach the quest conditions as text alone, which is the
        // second case.
        if (boxed)
            o.PieceBox = [](const TazenPiece& piece) {
                return Tessil::Value(std::make_shared<Model::TazenPieceValue>(&piece));
            };
        Platform::Engine engine;
        {
            Views::GameSceneRunner runner(engine);
            runner.Start(std::move(o));
            runner.PlayToEnd();
        }
        offer->Dispose();
        int32_t anyPops = 0;
        for (const auto& item : items->Items) {
            EXPECT_EQ(item->Quest.str(), "Quest_Sample_Pops");
            // Adds up the increments of the quest's first condition; progress reported for its
            // other conditions is left out.
            if (item->ItemIndex == 0) anyPops += item->ValueIncrement;
        }
        return anyPops;
    };
    // The same game is played both times, so the boxed pieces alone make the difference between
    // more than ten pops and none.
    EXPECT_GT(play(true), 10);
    EXPECT_EQ(play(false), 0);
    ReplayVerifier::ResetGameGlobals(false);
}

}  // namespace
