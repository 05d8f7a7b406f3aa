// The script functions over the game scene's board, on the sample content's
// first level in the scene: neutral results without the scene, queries that
// read the board as it stands, changes that reach the match at the session's
// next step and join the game's record, and the cells a highlight refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "app/Host.h"
#include "app/testing/MatchProbe.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/ScriptCommands.h"
#include "game/headless/ScenarioBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/shell/GuiFunction.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace {

using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Functions::FingerDir;
using Varnik::Functions::GuiFunction;
using Varnik::Functions::UVPosition;
using Varnik::Model::PieceFindOptions;
using Cells = std::vector<std::shared_ptr<UVPosition>>;

const std::string Content = VARNIK_SAMPLE_CONTENT;
// The main layer's number as the script functions take it. The queries are also tried with layers
// 0, 6 and -1, which must find nothing.
constexpr int32_t Main = 1;

// Only a host exists here and no scene runner. The last placed position still comes back as an
// object holding -1, -1, so a caller may read U and V without testing for null first.
TEST(GuiBoardFunctions, WithoutTheGameSceneTheyGiveTheirNeutralResults) {
    Varnik::App::Host host;
    EXPECT_EQ(GuiFunction::GetRestTargetCount(nullptr), 0);
    const auto last = GuiFunction::GetLastPlacedPosition(nullptr);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->U, -1);
    EXPECT_EQ(last->V, -1);
    EXPECT_TRUE(GuiFunction::GetLastPlacedTypeId(nullptr).IsNull());
    EXPECT_TRUE(GuiFunction::GetPiecePositionsByTypeId(nullptr, String("Piece_Food_Sushi"), Main).empty());
    EXPECT_EQ(GuiFunction::GetPieceCount(nullptr, String("Piece_Food_Sushi"), Main), 0);
    EXPECT_FALSE(GuiFunction::IsInBattle(nullptr));
    EXPECT_FALSE(GuiFunction::IsInMainLevel(nullptr));
    EXPECT_FALSE(GuiFunction::IsInPractice(nullptr));
    // Nothing to change, and no fault.
    GuiFunction::ReplaceRandomPiece(nullptr, String("Piece_Stone_1"), 3, PieceFindOptions::FoodAll, 0, 0);
    GuiFunction::HighlightPieces(nullptr, {std::make_shared<UVPosition>(1, 1)}, Main, FingerDir::None);
    GuiFunction::HighlightMoveAera(nullptr, 0, 0, 10, 10, true);
    // The move switch needs no board.
    GuiFunction::SetMoveEnabled(nullptr, false);
    // The flag is stored the other way round: SetMoveEnabled(false) makes it true. It is turned
    // back right after.
    EXPECT_TRUE(Rexes::TutorialPieceMoveDisabled().Value());
    GuiFunction::SetMoveEnabled(nullptr, true);
    EXPECT_FALSE(Rexes::TutorialPieceMoveDisabled().Value());
    // Not every function is neutral: this one throws instead of returning quietly.
    EXPECT_THROW(GuiFunction::FirstBattleIntro(nullptr), Tessil::NotImplementedException);
}

// Plays Level_1_1 through the real scene runner, with a fixed seed, and gives each test an open
// session with an idle match. From there a test steps the runner by hand, so it decides when
// queued commands are applied.
class GuiBoardScene : public testing::Test {
protected:
    void SetUp() override {
        // The content has to be loaded before the runner starts, because the start options name
        // one of its levels.
        Varnik::App::DataStage::Load(Content);
        runner = std::make_unique<Varnik::Views::GameSceneRunner>(engine);
        Varnik::Views::SceneRunOptions o;
        o.Level = "Level_1_1";
        o.Seed = 1;
        o.EndWhenInputsUsed = false;
        o.Setup = Varnik::Views::MakeSceneScenarioReader().ReadText(R"({"mode":"board","options":{"stepLimit":20}})",
                                                                    "scenario");
        runner->Start(o);
        // Steps until the board is there and the match has settled, at most 2000 times 0.02, which
        // is 40 seconds of scene time. If that is not enough, the assertion below fails instead of
        // the test hanging.
        for (int i = 0; i < 2000 && !(runner->Board() && Idle()); ++i) runner->Step(0.02f);
        ASSERT_TRUE(Idle());
    }
    // The runner was built on the engine, so it goes first, while engine and host still stand.
    void TearDown() override { runner.reset(); }
    // The open check comes first, so a session that is not open is never asked whether its match
    // is idle.
    bool Idle() { return runner->Session().IsOpen() && Varnik::Game::MatchIsIdle(runner->Session()); }
    Varnik::Game::TazenBoard& Board() { return runner->Session().Board(); }
    // The type at a cell of the main layer.
    std::string TypeAt(int32_t u, int32_t v) {
        // A cell without a piece gives null. It is turned into an empty string, which differs from
        // the type id the tests look for.
        Varnik::Game::TazenPiece* p = Board().LayerMain().GetPiece(u, v);
        return p ? p->TypeId().str() : "";
    }
    // Names of the script commands in the runner's applied record, in order. A command that is
    // only posted does not show here until a step has applied it.
    std::vector<std::string> ScriptInputs() const {
        std::vector<std::string> functions;
        for (const auto& in : runner->Applied())
            if (in.Kind == "script" && in.Script) functions.push_back(in.Script->Function);
        return functions;
    }

    // Members are destroyed in reverse order, so the host outlives the engine and the engine
    // outlives the runner.
    Varnik::App::Host host;
    Platform::Engine engine;
    std::unique_ptr<Varnik::Views::GameSceneRunner> runner;
};

TEST_F(GuiBoardScene, TheQueriesReadTheBoardByTypeIdAndByKeyOnNamedLayersOnly) {
    // The type is read from a cell instead of being written down, so at least one match is certain
    // whatever the level dealt.
    const std::string type = TypeAt(0, 7);
    ASSERT_FALSE(type.empty());
    const auto cells = GuiFunction::GetPiecePositionsByTypeId(nullptr, String(type), Main);
    // The expected number is counted cell by cell over the 8 by 8 board, apart from the queries
    // under test.
    int32_t onBoard = 0;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) onBoard += TypeAt(u, v) == type ? 1 : 0;
    EXPECT_EQ(static_cast<int32_t>(cells.size()), onBoard);
    EXPECT_EQ(GuiFunction::GetPieceCount(nullptr, String(type), Main), onBoard);
    bool found = false;
    for (const auto& c : cells) {
        EXPECT_EQ(TypeAt(c->U, c->V), type);
        found = found || (c->U == 0 && c->V == 7);
    }
    EXPECT_TRUE(found);
    // The type does lie on the main layer, so a query that fell back to that layer would give a
    // non-empty answer here.
    for (int32_t layer : {0, 6, -1}) {
        EXPECT_TRUE(GuiFunction::GetPiecePositionsByTypeId(nullptr, String(type), layer).empty()) << layer;
        EXPECT_EQ(GuiFunction::GetPieceCount(nullptr, String(type), layer), 0) << layer;
    }
    EXPECT_EQ(GuiFunction::IsInPractice(nullptr), GuiFunction::IsInMainLevel(nullptr));
    EXPECT_FALSE(GuiFunction::IsInBattle(nullptr) && GuiFunction::IsInBattleLastLevel(nullptr));
    // With the board there, the last level's queries say no.
    EXPECT_FALSE(GuiFunction::IsInBattleLastLevel(nullptr));
    EXPECT_FALSE(GuiFunction::IsInPracticeLastLevel(nullptr));
}

TEST_F(GuiBoardScene, AChangeReachesTheMatchAtTheNextStepAndJoinsTheGamesInputs) {
    // Counted before the change, so stones the level may already hold do not disturb the sum
    // below.
    const int32_t stones = GuiFunction::GetPieceCount(nullptr, String("Piece_Stone_1"), Main);
    GuiFunction::SetCanClearLevel(nullptr, false);
    GuiFunction::ReplaceRandomPiece(nullptr, String("Piece_Stone_1"), 3, PieceFindOptions::FoodAll, 0, 0);
    GuiFunction::SetMoveEnabled(nullptr, false);
    // Queued, not yet applied.
    EXPECT_EQ(runner->Session().PostedCount(), 3u);
    EXPECT_FALSE(Board().TutorialDisableLevelClear());
    EXPECT_EQ(GuiFunction::GetPieceCount(nullptr, String("Piece_Stone_1"), Main), stones);
    runner->Step(0.02f);
    EXPECT_TRUE(Board().TutorialDisableLevelClear());
    // Three replacements were asked for, so exactly three stones are added to the first count.
    EXPECT_EQ(GuiFunction::GetPieceCount(nullptr, String("Piece_Stone_1"), Main), stones + 3);
    EXPECT_EQ(ScriptInputs(), (std::vector<std::string>{"SetCanClearLevel", "ReplaceRandomPiece", "SetMoveEnabled"}));
    // The scene's host keeps the switch the rules read.
    ASSERT_TRUE(runner->Board());
    EXPECT_TRUE(runner->Session().Board().Services().Environment->GetTutorialSwitch(String("TutorialPieceMoveDisabled")));
}

TEST_F(GuiBoardScene, TheGuideDialogsHoldIsACommandOfTheNextStep) {
    // The hold of 0.1 is longer than the single step of 0.02, so the match, idle after SetUp, is
    // still held at the end.
    Rexes::TutorialHoldOn().Invoke(0.1f);
    EXPECT_EQ(runner->Session().PostedCount(), 1u);
    runner->Step(0.02f);
    EXPECT_EQ(ScriptInputs(), std::vector<std::string>{"TutorialHoldOn"});
    EXPECT_FALSE(Idle());
}

TEST_F(GuiBoardScene, AHighlightOfTooManyCellsOrOfCellsOffTheBoardIsTheScriptsArgumentError) {
    Cells many;  // not const: the first 63 serve again below
    // The first 64 entries name each cell once and entry 64 comes round to (0, 0) again. Every
    // cell is on the board, so only the number of cells can be the reason for the refusal.
    for (int i = 0; i < 65; ++i) many.push_back(std::make_shared<UVPosition>(i % 8, (i / 8) % 8));
    // (1, 1) is a good cell and (8, 0) lies one past the last column: a single bad cell refuses
    // the whole list.
    const Cells off = {std::make_shared<UVPosition>(1, 1), std::make_shared<UVPosition>(8, 0)};
    const Cells negative = {std::make_shared<UVPosition>(-1, -1)};
    // The cast gives the braced list one element type, since `many` is not const and the other two
    // are.
    for (const Cells* cells : {static_cast<const Cells*>(&many), &off, &negative}) {
        EXPECT_THROW(GuiFunction::HighlightPieces(nullptr, *cells, Main, FingerDir::None), Tessil::ArgumentException);
        EXPECT_THROW(GuiFunction::HighlightPiecesMultiple(nullptr, *cells, Main), Tessil::ArgumentException);
        EXPECT_THROW(GuiFunction::HighlightPiecesNoHint(nullptr, *cells, Main), Tessil::ArgumentException);
    }
    // The refusal comes before anything is posted, so a failed highlight leaves no command behind.
    EXPECT_EQ(runner->Session().PostedCount(), 0u);
    // Sixty-four cells on the board, a null among them, are taken.
    Cells all(many.begin(), many.begin() + 63);
    all.push_back(nullptr);
    GuiFunction::HighlightPiecesNoHint(nullptr, all, Main);
    runner->Step(0.02f);
    EXPECT_EQ(ScriptInputs(), std::vector<std::string>{"HighlightPiecesMultiple"});
    // Of the 64 entries the null adds no position.
    ASSERT_EQ(Board().TutorialPositions().size(), 63u);
    // The multiple highlight and the one without hints are one command.
    GuiFunction::HighlightPieces(nullptr, {std::make_shared<UVPosition>(2, 7)}, Main, FingerDir::Up);
    runner->Step(0.02f);
    EXPECT_TRUE(Board().CanTutorialClickAt(2, 7));
    // Cell (3, 7) was entry 59 of the earlier highlight, so refusing it now shows that the new
    // highlight replaced the old one.
    EXPECT_FALSE(Board().CanTutorialClickAt(3, 7));
    GuiFunction::CancelHighlightPieces(nullptr, Main);
    runner->Step(0.02f);
    EXPECT_TRUE(Board().CanTutorialClickAt(3, 7));
}

}  // namespace
