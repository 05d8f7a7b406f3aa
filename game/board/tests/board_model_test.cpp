/*
 * Drives a whole board through setup, filling, piece creation and reset, and checks what it
 * reports afterwards. A test first changes Mode, Level or the stored piece kinds and then calls
 * Start(), so that the board is set up with them. Several tests go on to InitializePiece, which
 * turns the level's layer codes, piece upgrades and tower items into pieces. Results are read back
 * from the layers, the board's getters and the recorded view calls.
 */
#include <gtest/gtest.h>

#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"
#include "game/board/tests/board_model_fixture.h"
#include "model/battle/PlayerDefenseTowerItem.h"

namespace VarnikBoardTest {
namespace {

class BoardModelTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        // The order matters to the tests below: index 2 has to give Piece_C, and index 3 has to
        // lie past the end of the list.
        SetSpawn({"Piece_A", "Piece_B", "Piece_C"});
    }
};

// The shield is half the limit, rounded down, and 0 when the mode has it off: 7 gives 3, 2 gives
// 1. The fast energy start fits a third of the limit, also rounded down and whatever the shield: 7
// gives 2, 9 gives 3, 2 gives 0. A limit of 0 must come through as zeros.
TEST_F(BoardModelTest, StepLimitGivesFastEnergyStartAndStepShield) {
    struct Case {
        int32_t Limit;
        bool Shield;
        int32_t Fast, StepShield;
    } cases[] = {{7, true, 2, 3}, {2, true, 0, 1}, {9, false, 3, 0}, {0, true, 0, 0}};
    for (const auto& c : cases) {
        Mode->StepLimit = c.Limit;
        Mode->Shield = c.Shield;
        TazenBoard& b = Start();
        EXPECT_EQ(b.StepTotal(), c.Limit);
        EXPECT_EQ(b.StepRest(), c.Limit);
        EXPECT_EQ(b.FastEnergyModeStartStep(), c.Fast) << c.Limit;
        EXPECT_EQ(b.StepShield(), c.StepShield) << c.Limit;
    }
}

TEST_F(BoardModelTest, ALiveGameRecordsAndAReplayedOneDoesNot) {
    Mode->SeedValue = 4242;
    TazenBoard& live = Start();
    ASSERT_NE(live.Record(), nullptr);
    EXPECT_EQ(live.Replayer(), nullptr);
    // The same info is read before and after RecordStep, so the step has to be appended to this
    // record and not to a fresh one.
    const auto& info = live.Record()->Info();
    EXPECT_EQ(info->Level, Tessil::String("Level_Board"));
    EXPECT_EQ(info->Seed, 4242);
    EXPECT_EQ(info->Version, 0);
    EXPECT_FALSE(info->ExInfoEnabled);
    EXPECT_TRUE(info->Steps.empty());
    live.RecordStep(ReplayActionType::Click, 2, 3);
    ASSERT_EQ(info->Steps.size(), 1u);
    EXPECT_EQ(info->Steps[0]->U, 2);

    // A ReplayRecord that is set, even one without steps, is enough to turn the next board into a
    // replay.
    Mode->ReplayRecord = std::make_shared<Varnik::Model::ReplayInfo>();
    TazenBoard& replayed = Start();
    EXPECT_EQ(replayed.Record(), nullptr);
    EXPECT_NE(replayed.Replayer(), nullptr);
    EXPECT_EQ(replayed.GetRecordInfo(), nullptr);
}

// A second generator with the same seed repeats the setup draws one by one. A draw added, dropped
// or moved during setup shifts the sequence and fails here.
TEST_F(BoardModelTest, SetUpDrawsInItsOrderWhateverTheScene) {
    // Last value, my pet seed, the defender's, the background, then nothing more.
    for (int32_t scene : {0, 2}) {
        Mode->SeedValue = 99;
        Mode->Scene = scene;
        TazenBoard& b = Start();
        Tessil::Helpers::SeededRandom expected(99);
        EXPECT_EQ(b.LastRandomValue(), expected.NextInt());
        expected.NextInt();
        expected.NextInt();
        // The background number is drawn for scene 2 as well, where it goes unused; otherwise the
        // numbers that follow would depend on the scene.
        const int32_t background = expected.Range(0, 3);
        EXPECT_EQ(b.Random().NextInt(), expected.NextInt()) << "scene " << scene;
        // A scene above 0 picks its own background, one lower, so scene 2 shows 1. Scene 0 shows
        // the drawn one.
        const std::string shown = "UpdateBackground(" + std::to_string(scene > 0 ? scene - 1 : background) + ", 0)";
        const auto calls = Calls("UpdateBackground");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NE(calls[0].find(shown), std::string::npos) << calls[0];
        EXPECT_EQ(b.ActionState(), BoardActionStates::OpenDoor);
        EXPECT_FLOAT_EQ(b.ActionStateTimer(), 0.01f);
    }
}

// Both refusals have to come before the layers are built, so a board that failed to set up is left
// without any.
TEST_F(BoardModelTest, AGameWithoutLevelOrGoalIsRefusedNamingTheLevel) {
    // No current game at all.
    GamePlays::ResetForTests();
    TazenBoard bare(*View);
    EXPECT_THROW(bare.InitializeBoard(), Tessil::InvalidOperationException);
    EXPECT_FALSE(bare.HasLayers());

    Level->WinCondition = std::make_shared<Varnik::Infos::LevelWinCondition_Battle>();  // no battle goal view
    try {
        // Start() throws, so no reference comes back, and the check after the handler goes through
        // the Board member instead. FAIL() returns from the test and does not throw, so the
        // handler cannot hide it.
        Start();
        FAIL() << "no error";
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("Level_Board"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Board->HasLayers());
}

// With (true, false) the open cells of the main layer are filled and the call returns 0. With
// (false, true) only the pieces named in the code are placed and the call returns the two-layer
// duration.
TEST_F(BoardModelTest, InitializePieceFillsTheLayersFromTheLevel) {
    Level->LayerDown = Code("E", {{Int2(0, 7), "Floor"}});
    Level->LayerUP = Code("E", {{Int2(1, 1), "Rope"}});
    Level->LayerMain = Code("E", {{Int2(0, 0), "Rock"}, {Int2(5, 5), "Void"}});
    TazenBoard& b = Start();
    EXPECT_FLOAT_EQ(b.InitializePiece(true, false), 0.0f);
    EXPECT_EQ(KeyAt(b.LayerDown(), 0, 7), "Piece_Floor");
    EXPECT_EQ(KeyAt(b.LayerUp(), 1, 1), "Piece_Rope");
    EXPECT_EQ(KeyAt(b.LayerMain(), 0, 0), "Piece_Rock");
    EXPECT_EQ(b.LayerMain().GetPiece(5, 5), nullptr);
    // 64 cells less the void at (5, 5) make 63, the named rock included.
    EXPECT_EQ(PieceCount(b.LayerMain()), 63);
    EXPECT_GT(Ledger.Total(), 0);

    Start();
    EXPECT_FLOAT_EQ(Board->InitializePiece(false, true), TazenBoard::Duration_Initialize_TwoLayer);
    EXPECT_EQ(PieceCount(Board->LayerMain()), 1);
}

// An upgrade of 3 on Box1 spends one on the climb to Box2, the last piece of the group, and the 2
// left over become its hit points.
TEST_F(BoardModelTest, LevelUpgradeClimbsTheStackAndKeepsTheRestAsHp) {
    AddPieces("<P><Key>Piece_Box1</Key><Layer>Main</Layer></P><P><Key>Piece_Box2</Key><Layer>Main</Layer></P>");
    AddGroup("Group_Box", {"Piece_Box1", "Piece_Box2"});
    Varnik::Infos::PieceGroupManager::Global().GetInfo(Tessil::String("Group_Box"), true)->CreatePieceCache();
    auto up = std::make_shared<Varnik::Infos::PieceUpgradeInfo>();
    up->Piece = Tessil::String("Piece_Box1");
    up->Count = 3;
    Level->PieceUpgrades = {up};
    Level->LayerMain = Code("E", {{Int2(2, 2), "Box1"}});
    TazenBoard& b = Start();
    b.InitializePiece(false, false);
    TazenPiece* p = b.LayerMain().GetPiece(2, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TypeId(), Tessil::String("Piece_Box2"));
    EXPECT_EQ(p->Hp, 2);
}

TEST_F(BoardModelTest, StovesGoWhereThereIsRoomAndRemovingNoneDoesNothing) {
    AddPieces("<P><Key>Piece_Stove</Key><Layer>Down</Layer><IsStove>true</IsStove></P>");
    SetRules("<AttackAreaPiece>Piece_Attack</AttackAreaPiece><StovePiece>Piece_Stove</StovePiece>");
    TazenBoard& b = Start();
    b.LayerMain().FillAll(Stored("Piece_Rock"));
    b.LayerMain().DestroyPiece(1, 1);                          // empty: a candidate
    b.LayerMain().CreatePiece(6, 2, Tessil::String("Piece_A"), false);  // food: a candidate
    // Five are asked for but only two main cells qualify, so the request is cut to what fits and
    // is no error.
    b.MakeStove(5);
    EXPECT_EQ(PieceCount(b.LayerDown()), 2);
    EXPECT_EQ(KeyAt(b.LayerDown(), 1, 1), "Piece_Stove");
    EXPECT_EQ(KeyAt(b.LayerDown(), 6, 2), "Piece_Stove");
    // The stoves are in the Down layer before the pump; LastPlacedPiece is read only after it.
    Device->Pump();
    EXPECT_NE(b.LastPlacedPiece(), nullptr);
    b.RemoveStove(0);
    EXPECT_EQ(PieceCount(b.LayerDown()), 2);
    b.RemoveStove(1);
    EXPECT_EQ(PieceCount(b.LayerDown()), 1);
}

TEST_F(BoardModelTest, TowerItemsOffTheLayerOrOfUnknownKeysAreSkipped) {
    AddPieces("<P><Key>Piece_Tower</Key><Layer>Main</Layer><IsBattleTower>true</IsBattleTower></P>");
    auto tower = [](const char* key, uint8_t u, uint8_t v) {
        auto t = std::make_shared<Varnik::Model::PlayerDefenseTowerItem>();
        t->TowerKey = Tessil::String(key);
        t->U = u;
        t->V = v;
        return t;
    };
    // Column 9 is off the 8 by 8 layer and Piece_Nothing is no stored kind. The valid item stands
    // last, so a bad one must be skipped without ending the loop.
    Mode->Towers = {tower("Piece_Tower", 9, 0), tower("Piece_Nothing", 1, 1), tower("Piece_Tower", 3, 4)};
    TazenBoard& b = Start();
    EXPECT_NO_THROW(b.InitializePiece(false, false));
    EXPECT_EQ(PieceCount(b.LayerMain()), 1);
    EXPECT_EQ(KeyAt(b.LayerMain(), 3, 4), "Piece_Tower");
}

// The two values that come from the limit survive: total 10 and shield 10 / 2 = 5. The rest drops
// to 0 and does not go back to 10, so a reset is not a restart.
TEST_F(BoardModelTest, ResetKeepsStepTotalAndShield) {
    Mode->StepLimit = 10;
    TazenBoard& b = Start();
    b.LayerMain().CreatePiece(0, 0, Tessil::String("Piece_A"), false);
    b.SetScore(50);
    b.BoardReset();
    EXPECT_EQ(b.StepTotal(), 10);
    EXPECT_EQ(b.StepShield(), 5);
    EXPECT_EQ(b.StepRest(), 0);
    EXPECT_EQ(b.Score(), 0.0f);
    EXPECT_EQ(b.Record(), nullptr);
    EXPECT_EQ(PieceCount(b.LayerMain()), 0);
    EXPECT_EQ(b.ActionState(), BoardActionStates::None);
}

// A piece that cannot be made is a null result, so callers have to check for it: a void kind, an
// unknown or empty key, an index past the list, an empty list. A null placer or popper throws
// instead.
TEST_F(BoardModelTest, PiecesComeOnlyFromKnownNonVoidTypesAndSpawnEntries) {
    AddPieces("<P><Key>Piece_Hole</Key><Layer>Main</Layer><SpecialType>Void</SpecialType></P>");
    TazenBoard& b = Start();
    EXPECT_EQ(b.CreatePiece(Tessil::String("Piece_Hole")), nullptr);
    EXPECT_EQ(b.CreatePiece(Tessil::String("Piece_Missing")), nullptr);
    EXPECT_EQ(b.CreatePiece(Tessil::String()), nullptr);
    EXPECT_EQ(b.CreatePiece(SpawnLibraryType::Default, 3), nullptr);
    ASSERT_NE(b.CreatePiece(SpawnLibraryType::Default, 2), nullptr);
    EXPECT_EQ(b.CreatePiece(SpawnLibraryType::Default, 2)->TypeId(), Tessil::String("Piece_C"));
    EXPECT_EQ(b.CreateRandomPiece(true, SpawnLibraryType::A, {}), nullptr);  // an empty list
    EXPECT_THROW(b.AddPlacer(nullptr, true), Tessil::ArgumentNullException);
    EXPECT_THROW(b.AddPopper(nullptr, false), Tessil::ArgumentNullException);
}

TEST_F(BoardModelTest, LimitedPieceOncePerStepAfterItsSpan) {
    Level->LimitedPiece = Tessil::String("Piece_C");
    Level->LimitedPieceCount = 2;
    Level->LimitedPieceStepSpan = 1;
    Level->LimitedPieceSpawn = SpawnLibraryType::Default;
    TazenBoard& b = Start();
    EXPECT_EQ(b.RequestLimitedPiece(SpawnLibraryType::Default), nullptr);  // the span has not passed
    b.SetLimitedPieceStep(1);
    EXPECT_EQ(b.RequestLimitedPiece(SpawnLibraryType::A), nullptr);  // another list
    ASSERT_NE(b.RequestLimitedPiece(SpawnLibraryType::Default), nullptr);
    EXPECT_EQ(b.LimitedPieceCount(), 1);
    EXPECT_EQ(b.LimitedPieceStep(), 0);
    // The counter at 5 is past the span of 1, and only one of the two allowed pieces has been
    // handed out, so neither limit explains this refusal. What remains is the rule of one per
    // step.
    b.SetLimitedPieceStep(5);
    EXPECT_EQ(b.RequestLimitedPiece(SpawnLibraryType::Default), nullptr);  // one per step
}

}  // namespace
}  // namespace VarnikBoardTest
