// The game scene's debug keys and its clock: the keys act only in the debug
// game mode for a developer, a frame's keys run in the command table's order
// and the win ends them, and however often the scene is entered the engine's
// clock follows "GameSystem.TimeScale" through one subscription.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "config/GameConfigInfo.h"
#include "framework/reactive/DezTree.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/headless/ReplayVerifier.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameDebugComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/scene/SceneSupport.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace {
using namespace Varnik;
using namespace Varnik::Game;
using Client::Rexes;
using Platform::KeyCode;

const std::string Content = VARNIK_SAMPLE_CONTENT;

KeyCode Letter(char c) { return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::A) + (c - 'a')); }
KeyCode Digit(int32_t d) { return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Alpha0) + d); }

// Level_1_1, seed 1, played in the scene by the test's own frames.
struct SceneKeys : ::testing::Test {
    static void SetUpTestSuite() { App::DataStage::Load(Content); }
    void TearDown() override {
        runner.reset();
        ReplayVerifier::ResetGameGlobals(false);
    }

    void Begin(bool developer, bool freshRegistry = true) {
        if (freshRegistry) Rexes::ResetForTests();
        Views::SceneRunOptions o;
        o.Level = "Level_1_1";
        o.Seed = 1;
        o.Setup.Mode = "board";
        o.Setup.ModeOptions["stepLimit"] = 20;
        o.Developer = developer;
        runner = std::make_unique<Views::GameSceneRunner>(engine);
        runner->Start(std::move(o));
        Frame();
        ASSERT_TRUE(Board().Session().IsOpen());
        for (int i = 0; i < 5000 && !MatchIsIdle(Board().Session()); ++i) Frame();
        ASSERT_TRUE(MatchIsIdle(Board().Session()));
    }
    Views::BoardComponent& Board() { return *runner->Board(); }
    TazenBoard& Rules() { return Board().Session().Board(); }
    void Frame(const std::function<void(Platform::Input&)>& feed = [](Platform::Input&) {}) {
        runner->Step(0.02f, feed);
    }
    // The keys released in one frame, in the order given, with the pointer over a cell.
    void Keys(const std::vector<KeyCode>& keys, int32_t u = 2, int32_t v = 2) {
        const auto p = Board().CellScreenPoint(u, v);
        Frame([keys, at = Platform::Vector2(p->x, p->y)](Platform::Input& i) {
            i.FeedPointerPosition(at);
            for (KeyCode k : keys) {
                i.FeedKeyDown(k);
                i.FeedKeyUp(k);
            }
        });
    }
    // Whether the board has won at once: its score above the three-star
    // score and, at its final win, no more moves taken.
    bool WonAtOnce() {
        Frame();
        return Rules().Score() > static_cast<float>(GamePlays::GameMode()->GetStarScore(3)) && !Rules().CanUserMove();
    }
    std::string PieceAt(int32_t u, int32_t v) {
        TazenPiece* piece = Rules().LayerMain().GetPiece(u, v);
        return piece ? piece->TypeId().str() : std::string();
    }
    // The listeners on the time scale's node.
    static int32_t TimeScaleListeners() {
        auto& scale = Rexes::TimeScale();
        auto node = scale.Tree() ? scale.Tree()->FindNode(scale.Path()) : nullptr;
        return node ? node->ListenerCount() : 0;
    }

    Platform::Engine engine;
    std::unique_ptr<Views::GameSceneRunner> runner;
};

TEST_F(SceneKeys, ASecondSceneEntryAddsNoSecondTimeScaleSubscription) {
    Rexes::ResetForTests();
    const int32_t before = TimeScaleListeners();
    std::vector<int32_t> afterLeaving;
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        Begin(false, false);
        // The engine follows the property while the scene plays...
        Rexes::TimeScale().Value(2.5f);
        EXPECT_EQ(engine.TimeScale(), 2.5f);
        runner.reset();
        afterLeaving.push_back(TimeScaleListeners());
        // ...and after it is gone.
        EXPECT_EQ(engine.TimeScale(), 1.0f);
        Rexes::TimeScale().Value(0.5f);
        EXPECT_EQ(engine.TimeScale(), 0.5f);
        Rexes::TimeScale().Value(1.0f);
        ReplayVerifier::ResetGameGlobals(false);
        // Entered directly again: the registry stays, the test game is made anew.
        Rexes::ApplicationStarted().Value(false);
    }
    EXPECT_EQ(afterLeaving[0], before + 1);
    EXPECT_EQ(afterLeaving[1], afterLeaving[0]);
}

TEST_F(SceneKeys, TheKeysDoNothingForADeveloperOnceTheGameModeIsNotTheDebugOne) {
    struct Case {
        const char* Name;
        bool Developer;
        bool DebugMode;
        bool Acts;
    };
    const Case cases[] = {
        {"developer, debug mode", true, true, true},
        {"developer, a server battle's mode", true, false, false},
        {"no developer, debug mode", false, true, false},
    };
    // The level test's game as a server battle would be current: not the debug mode.
    struct ServerBattle final : GameModes::GameModeDebug {
        using GameModeDebug::GameModeDebug;
        bool IsDebuging() const override { return false; }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Begin(c.Developer);
        ASSERT_TRUE(engine.FindObjectOfType<Views::GameDebugComponent>());
        if (!c.DebugMode) {
            // The board keeps its match; the mode current now is not the debug one.
            GameModes::LevelTestSettings test;
            test.DebugLevel = Tessil::String("Level_1_1");
            GamePlays::SetLevel(std::make_shared<ServerBattle>(&test));
            ASSERT_FALSE(GamePlays::GameMode()->IsDebuging());
        }
        const std::string before = PieceAt(2, 2);
        const std::string stone = Views::SceneGameConfig().PrimaryStoneKey().str();
        ASSERT_NE(before, stone);
        Keys({Digit(0), Digit(7)});
        EXPECT_EQ(Rexes::TimeScale().Value(), c.Acts ? 0.2f : 1.0f);
        EXPECT_EQ(PieceAt(2, 2), c.Acts ? stone : before);
        EXPECT_EQ(Rules().IsDebugging(), c.Acts);
        Keys({Letter('w')});
        EXPECT_EQ(WonAtOnce(), c.Acts);
        runner.reset();
        ReplayVerifier::ResetGameGlobals(false);
    }
}

TEST_F(SceneKeys, KeysOfOneFrameRunInTheTablesOrderWhateverTheirPressOrder) {
    const auto& config = Views::SceneGameConfig();
    struct Case {
        const char* Name;
        std::vector<KeyCode> Pressed;  // the later command of the table pressed first
        std::string Placed;            // that later command's piece
    };
    const Case cases[] = {
        {"7 after 1", {Digit(7), Digit(1)}, config.PrimaryStoneKey().str()},
        {"G after 7", {Letter('g'), Digit(7)}, config.PrimaryGarbageKey().str()},
        {"D after G", {Letter('d'), Letter('g')}, config.DonutPiece.str()},
        {"T after D", {Letter('t'), Letter('d')}, config.TianGouPiece.str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Begin(true);
        ASSERT_FALSE(c.Placed.empty());
        ASSERT_NE(PieceAt(2, 2), c.Placed);
        Keys(c.Pressed);
        EXPECT_EQ(PieceAt(2, 2), c.Placed);
        runner.reset();
        ReplayVerifier::ResetGameGlobals(false);
    }
}

TEST_F(SceneKeys, TheWinComesLastInItsFrameAfterTheKeysBeforeIt) {
    Begin(true);
    const std::string stone = Views::SceneGameConfig().PrimaryStoneKey().str();
    std::vector<float> scales;
    auto& scale = Rexes::TimeScale();
    auto listener = scale.Tree()->AddDataListener<float>(
        scale.Path(), Tessil::Delegate<void(float)>([&](float value) { scales.push_back(value); }));
    struct Unlisten {
        std::shared_ptr<Tessil::Dez::IDezHandle> Handle;
        ~Unlisten() { Handle->Dispose(); }
    } unlisten{listener};
    // W pressed first: the stone and the slow motion still run, then the win,
    // whose final puts the clock back to one.
    Keys({Letter('w'), Digit(7), Digit(0)});
    EXPECT_EQ(PieceAt(2, 2), stone);
    EXPECT_TRUE(Rules().IsDebugging());
    EXPECT_TRUE(WonAtOnce());
    ASSERT_GE(scales.size(), 2u);
    EXPECT_EQ(scales[0], 0.2f);
    EXPECT_EQ(scales.back(), 1.0f);
}

}  // namespace
