// While a recorded game replays, the stick hints are neither searched nor
// shown: both lists stay empty whatever the board and the stick hold.
#include "game/board/tests/board_pops_fixture.h"

#include "game/board/StickHint.h"
#include "model/battle/ReplayInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "game/board/tests/TestGameMode.h"

namespace VarnikPopTest {
namespace {


class StickHintReplay : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop>"
            "<CanPutInStick>true</CanPutInStick><CanMatch>true</CanMatch></P>"
            "<P><Key>Piece_Rock</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop>"
            "<StickTouchPop>true</StickTouchPop></P>");
        SetRules(SampleScoreRules);
    }
    // Lay sets a process-wide default config when replaying. It is cleared here so that it does
    // not reach later tests.
    void TearDown() override {
        Varnik::Model::TazenGameConfig::Default(nullptr);
        PopTest::TearDown();
    }
    // The same board and stick, live or replaying.
    void Lay(bool replaying) {
        // Lay runs twice in one test, so the stick shown by the last round is taken off the view
        // first.
        View->HeadlessStick().SetStickMain(nullptr);
        Start(5, 1);
        if (replaying) {
            // The live board is destroyed before the level changes to the replaying mode, and a
            // new one is then built on the same view.
            Board.reset();
            // Inside this block the name hides the bool parameter; the check after the block reads
            // the parameter again.
            auto replaying = std::make_shared<VarnikGameTest::TestGameMode>(Mode->Level);
            replaying->SeedValue = 4242;
            replaying->ReplayRecord = std::make_shared<Varnik::Model::ReplayInfo>();
            replaying->ReplayRecord->Seed = 4242;
            replaying->DefaultStick = std::make_shared<Varnik::Model::StickInfo>();
            replaying->SetAbility(Varnik::Model::CharacterAbilities::StickTouch, true);
            GamePlays::SetLevel(replaying);
            BoardServices services;
            services.Scheduler = &Scheduler;
            services.Time = &Time;
            services.Goals.PopPiece = &Goal;
            services.Environment = Env.get();
            Board = std::make_unique<TazenBoard>(*View, services);
            View->AttachRowsTo(Board.get());
            // A replay fits the mode's default stick as the board sets up.
            Varnik::Model::TazenGameConfig::Default(std::make_shared<Varnik::Model::TazenGameConfig>());
            // The config above has to exist and the stick has to be initialized before the board
            // is, because that is when the default stick is fitted.
            Stick->Initialize();
            Board->InitializeBoard();
            Board->SetLevelGoal(&Goals);
        }
        ASSERT_EQ(Board->IsReplaying(), replaying);
        // Two foods on the stick and a third in the bottom row make a run of three, and the rock
        // in column 5 can be touched. Live play thus has a hint of both kinds.
        for (int i = 0; i < 2; ++i) Stick->InternalInsert(Board->CreatePiece(Tessil::String("Piece_A")), false);
        Put(LayerId::Main, 2, 7, "Piece_A");
        Put(LayerId::Main, 5, 7, "Piece_Rock");
    }
};

TEST_F(StickHintReplay, BothListsStayEmptyWhileReplaying) {
    // The live round comes first and must fill both lists, which proves that the empty ones come
    // from replaying and not from the layout.
    for (const bool replaying : {false, true}) {
        SCOPED_TRACE(replaying);
        Lay(replaying);
        StickHintCollection hints(Board.get());
        hints.CalculateFood(true);
        hints.CalculateTouch(0);
        EXPECT_EQ(hints.FoodHints.empty(), replaying);
        EXPECT_EQ(hints.TouchHints.empty(), replaying);
    }
}

}  // namespace
}  // namespace VarnikPopTest
