// Sample levels set up from the sample content. The level with move areas: a
// drag along its drag row, a rotation of its line row that turns back when
// released without a match, and a diagonal step whose first half swaps. The
// first level: the score of two stick runs in one step.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/CoreInfoFamily.h"
#include "config/InfoLoader.h"
#include "config/LevelInfo.h"
#include "config/LevelWinCondition.h"
#include "game/board/BoardLayer.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/tests/SkillTestSupport.h"
#include "model/definitions/TazenGameConfig.h"

namespace VarnikSkillTest {
namespace {

class SampleLevel : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        ClearInfos();
        Varnik::Infos::ResourceLoader::SetCurrent(std::make_shared<Varnik::Infos::FakeResourceLoader>());
        Varnik::Infos::CoreInfoFamily::Initialize();
        std::ifstream in(VARNIK_SOURCE_DIR "/content/sample/config.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Varnik::Infos::InfoLoader::ReadDataXml(text.str());
    }
    // The level's board, its pieces laid (and the free cells filled when `fill`), idle.
    void Begin(const char* level, bool fill) {
        Mode->Level = Varnik::Infos::LevelInfoManager::Global().GetInfo(Tessil::String(level), true);
        ASSERT_TRUE(Mode->Level);
        Board->Ledger = &Ledger;
        Board->InitializeBoard();
        Ledger.Reset();
        Board->InitializePiece(fill, false);
        LayingDraws = Ledger.Total();
        Board->GotoState(BoardActionStates::Idle, 0.0f);
    }
    void TearDown() override {
        Varnik::Infos::ResourceLoader::SetCurrent(nullptr);
        ClearInfos();
        SkillTest::TearDown();
    }
    static void ClearInfos() {
        using namespace Varnik::Infos;
        GameConfigInfoManager::Global().Clear();
        LevelInfoManager::Global().Clear();
        PieceInfoManager::Global().Clear();
        PieceGroupManager::Global().Clear();
        GameConfigInfo::ResetDefaultForTests();
        LevelWinConditionFormatter::ResetForTests();
    }
    std::vector<TazenPiece*> Row(int32_t v, int32_t u0, int32_t n) const {
        std::vector<TazenPiece*> out;
        for (int32_t u = u0; u < u0 + n; ++u) out.push_back(Board->LayerMain().GetPiece(u, v));
        return out;
    }
    int64_t LayingDraws = -1;
};

class SampleAreas : public SampleLevel {
protected:
    void SetUp() override {
        SampleLevel::SetUp();
        Begin("Level_Areas", false);
    }
};

TEST_F(SampleAreas, TheLevelLaysItsFoodsAndAreasWithoutADraw) {
    EXPECT_EQ(LayingDraws, 0) << "every cell is given";
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) EXPECT_NE(Board->LayerMain().GetPiece(u, v), nullptr) << u << "," << v;
    EXPECT_EQ(Board->LayerArea().GetPieceTypeId(1, 1), Tessil::String("Piece_DragArea"));
    EXPECT_EQ(Board->LayerArea().GetPieceTypeId(4, 4), Tessil::String("Piece_LineArea"));
    EXPECT_EQ(Board->LayerArea().GetPieceTypeId(2, 7), Tessil::String("Piece_SwapArea"));
}

TEST_F(SampleAreas, ADragCarriesOnePieceAlongItsRowAndStopsAtTheAreasEnd) {
    const auto before = Row(1, 1, 4);
    ASSERT_TRUE(Board->DoPieceMove(1, 1, 2, 1));
    ASSERT_TRUE(Board->DoPieceMove(2, 1, 3, 1));
    ASSERT_TRUE(Board->DoPieceMove(3, 1, 4, 1));
    EXPECT_EQ(Row(1, 1, 4), (std::vector<TazenPiece*>{before[1], before[2], before[3], before[0]}));
    EXPECT_FALSE(Board->DoPieceMove(4, 1, 5, 1)) << "no drag area there";
    EXPECT_FALSE(Board->DoPieceMove(1, 1, 2, 1)) << "the drag is at (4, 1) now";
    EXPECT_EQ(Board->StatsLevel().PieceDragged, 3);
    const int32_t steps = Board->StepRest();
    Board->FinishPieceMove();
    EXPECT_NE(Board->ActionState(), BoardActionStates::Idle) << "releasing a drag ends the step";
    EXPECT_LE(Board->StepRest(), steps);
}

TEST_F(SampleAreas, ALineRotatesOneCellPerStepAndTurnsBackWhenReleasedWithoutAMatch) {
    const auto before = Row(4, 0, 5);
    ASSERT_TRUE(Board->DoPieceMove(0, 4, 1, 4));
    EXPECT_EQ(Row(4, 0, 5), (std::vector<TazenPiece*>{before[4], before[0], before[1], before[2], before[3]}));
    ASSERT_TRUE(Board->DoPieceMove(1, 4, 2, 4));
    EXPECT_EQ(Row(4, 0, 5), (std::vector<TazenPiece*>{before[3], before[4], before[0], before[1], before[2]}));
    EXPECT_FALSE(Board->DoPieceMove(2, 4, 2, 5)) << "across the line";
    Board->FinishPieceMove();
    EXPECT_EQ(Row(4, 0, 5), before) << "no line of three was made";
    EXPECT_FALSE(Board->IsAreaPieceMoving());
}

TEST_F(SampleAreas, ADiagonalStepWhoseVerticalHalfStartsASwapCountsAsAMove) {
    ASSERT_TRUE(Board->DoPieceMove(1, 6, 2, 7));
    EXPECT_EQ(Board->ActionState(), BoardActionStates::SwapBegin);
    EXPECT_FALSE(Board->DoPieceMove(1, 1, 2, 1)) << "not idle while the swap runs";
}

// Two runs of three in one step: 10 x rate x multiplier, then
// 10 x 1.1 (one combo) x 1.1 (one stick pop this round) = 12.1, shown 12.
TEST_F(SampleLevel, TwoStickRunsInOneStepScoreTenThenTwelvePointOne) {
    Begin("Level_1_1", true);
    auto stick = std::make_shared<TazenStick>(&View->HeadlessStick(), View.get());
    stick->StickInfo = std::make_shared<Varnik::Model::StickInfo>();
    stick->StickSize = 8;
    stick->StickEnabled = true;
    stick->AutoMatchPop = true;
    View->HeadlessStick().SetStickMain(stick);
    // Six cells of the kind the board holds most of.
    std::map<std::string, std::vector<Int2>> cells;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            if (TazenPiece* p = Board->LayerMain().GetPiece(u, v)) cells[p->TypeId().str()].emplace_back(u, v);
    const std::vector<Int2>* most = nullptr;
    for (const auto& [key, list] : cells)
        if (!most || list.size() > most->size()) most = &list;
    ASSERT_NE(most, nullptr);
    ASSERT_GE(most->size(), 6u);

    GamePlayAbility& a = *GamePlays::Ability();
    a.Attack_ScoreRate = 2.0f;
    a.ScoreMultiplier = 1.5f;
    Trace.SetKinds(TraceAll);
    std::vector<std::string> lines;
    Trace.SetSink([&lines](const std::string& l) { lines.push_back(l); });
    auto run = [&](std::size_t from) {
        for (std::size_t i = from; i < from + 3; ++i)
            ASSERT_EQ(stick->DoStickPierceAction((*most)[i].U, (*most)[i].V, true, false), ActionState::Pierce);
        EXPECT_TRUE(stick->HandleAutoMatchPop());
    };
    run(0);
    EXPECT_FLOAT_EQ(Board->Score(), 10.0f * 2.0f * 1.5f);
    lines.clear();
    run(3);
    EXPECT_FLOAT_EQ(Board->Score(), 10.0f * 2.0f * 1.5f + 12.1f * 2.0f * 1.5f);
    int shown = 0;
    for (const auto& l : lines) shown += l.find("CreatePopScore(") != std::string::npos && l.find(", 36)") != std::string::npos;
    EXPECT_EQ(shown, 1) << "36.3 is shown truncated";
    EXPECT_EQ(Board->TotalCombo(), 2);
    EXPECT_EQ(Board->StatsRound().StickPopTimes, 2);
    Trace.SetSink({});
    View->HeadlessStick().SetStickMain(nullptr);
}

}  // namespace
}  // namespace VarnikSkillTest
