#pragma once
// Shared by the pop, score, touch and hint tests: a set-up board with empty
// layers under a mode that allows stick touches, a main stick of a chosen
// size and power, the sample scoring weights, and a goal that counts what it
// collects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/headless/HeadlessEffects.h"
#include "game/pieces/TazenStick.h"
#include "game/pieces/tests/PieceTestSupport.h"
#include "game/skills/GamePlayAbility.h"
#include "game/board/tests/TestGameMode.h"

namespace VarnikPopTest {

using namespace Varnik::Game;
using Varnik::Model::PlayerSides;

// Level_Pops with stick touches.
inline std::shared_ptr<VarnikGameTest::TestGameMode> MakeTouchMode() {
    auto mode = std::make_shared<VarnikGameTest::TestGameMode>("Level_Pops");
    mode->SeedValue = 4242;
    mode->SetAbility(Varnik::Model::CharacterAbilities::StickTouch, true);
    return mode;
}

// A goal whose targets are one key; it takes them when `Takes`, and keeps the
// win callbacks it was handed.
class CollectGoal final : public ILevelGoal {
public:
    Tessil::String TargetKey;
    bool Takes = false;
    std::vector<Callback> WinCalls;
    std::vector<TazenPiece*> Taken;

    bool TowerMode() const override { return false; }
    void InitializeLevel(IBoardParts*, std::shared_ptr<Varnik::Infos::LevelInfo>) override {}
    void InitializeCounter() override {}
    void DoPreview() override {}
    void HidePreview() override {}
    bool HandleCollect(TazenPiece* piece, Callback win) override {
        if (!Takes || !IsTargetPiece(piece)) return false;
        Taken.push_back(piece);
        WinCalls.push_back(std::move(win));
        return true;
    }
    bool IsTargetPiece(TazenPiece* piece) override { return piece && IsTargetPieceType(piece->TypeId(), false); }
    bool IsTargetPieceType(const Tessil::String& typeId, bool) override {
        return !TargetKey.IsNullOrEmpty() && typeId == TargetKey;
    }
    int32_t RestTargetCount() const override { return 0; }
    int32_t RestTowerCount() const override { return 0; }
    bool CalculateLevelClear() override { return false; }
    bool IsLevelCleared() const override { return false; }
    bool CheckScoreWin() override { return false; }
};

// The sample content's scoring weights.
inline const char* SampleScoreRules =
    "<BaseScore>10</BaseScore><BonusTimes>2</BonusTimes><TotalComboTimes>0.1</TotalComboTimes>"
    "<StickCountTimes>0.5</StickCountTimes><RoundStickPopTimes>0.1</RoundStickPopTimes>";

class PopTest : public VarnikPieceTest::PieceTest {
protected:
    void SetUp() override { PieceTest::SetUp(); }
    void TearDown() override {
        if (Board) Board->SetLevelGoal(nullptr);
        Stick.reset();
        PieceTest::TearDown();
        Env.reset();
    }
    // A set-up board under the touch mode, with a main stick of `size` and
    // `power`, and `Goals` as its level goal.
    TazenBoard& Start(int32_t size = 8, int32_t power = 1) {
        Board.reset();
        GamePlays::SetLevel(Mode);
        BoardServices services;
        services.Scheduler = &Scheduler;
        services.Time = &Time;
        services.Goals.PopPiece = &Goal;
        Env = std::make_unique<HeadlessEnvironment>(Context, Answers);
        services.Environment = Env.get();
        Board = std::make_unique<TazenBoard>(*View, services);
        View->AttachRowsTo(Board.get());
        Board->InitializeBoard();
        Board->SetLevelGoal(&Goals);
        Stick = std::make_shared<TazenStick>(&View->HeadlessStick(), View.get());
        Stick->StickSize = size;
        Stick->StickAttackPower = power;
        Stick->StickEnabled = true;
        View->HeadlessStick().SetStickMain(Stick);
        Lines.clear();
        return *Board;
    }
    GamePlayAbility& Ability() { return *GamePlays::Ability(); }
    Varnik::Infos::LevelInfo& Level() { return *Mode->Level; }
    TazenPiece* Put(LayerId layer, int32_t u, int32_t v, const char* key) {
        return Board->GetLayer(layer)->CreatePiece(u, v, Tessil::String(key), false);
    }
    std::string KeyAt(LayerId layer, int32_t u, int32_t v) {
        TazenPiece* p = Board->GetLayer(layer)->GetPiece(u, v);
        return p ? p->TypeId().str() : "";
    }
    // How many recorded calls contain `text`.
    int32_t Count(const std::string& text) const {
        int32_t n = 0;
        for (const auto& l : Lines) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::shared_ptr<VarnikGameTest::TestGameMode> Mode = MakeTouchMode();
    CollectGoal Goals;
    // What the environment answers; read when the board starts.
    EnvironmentAnswers Answers;
    std::unique_ptr<HeadlessEnvironment> Env;
    std::shared_ptr<TazenStick> Stick;
};

}  // namespace VarnikPopTest
