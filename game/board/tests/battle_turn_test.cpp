// A battle's turn on a set-up board: the defender's stick attacks, the
// defender's turn flag, the manual cast's refusals, the rest-attack settings,
// the assessment's time-out and the requests that prolong the play time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Clock.h"
#include "game/board/tests/QuietEnvironment.h"
#include "game/board/tests/board_model_fixture.h"
#include "game/pieces/DefenderStick.h"
#include "game/skills/tests/SkillTestSupport.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/Cards.h"
#include "game/skills/SkillExtensions.h"
#include "game/skills/TazenBuff.h"
#include "model/player/PlayerPetItem.h"
#include "model/battle/MatchConfig.h"
#include "game/board/tests/TestGameMode.h"

namespace VarnikBoardTest {
namespace {

using S = BoardActionStates;
using Varnik::Model::SkillStatusCode;

// Events and actions land in one list under their key; the action's second argument is dropped.
// RestSeconds stands for the time the server leaves, so a test ends that time by setting it to 0,
// apart from the manual clock.
class BattleEnv final : public VarnikBoardTest::QuietEnvironment {
public:
    std::vector<std::string> Calls;
    double RestSeconds = 60;
    int Prolongs = 0;
    void DoControllerEvent(const Tessil::String& key) override { Calls.push_back(key.str()); }
    void DoControllerAction(const Tessil::String& key, const Tessil::String&) override { Calls.push_back(key.str()); }
    void ShowTurnDialog(PlayerSides) override { Calls.emplace_back("ShowTurnDialog"); }
    void SendProlongBattleTime() override { ++Prolongs; }
    Tessil::TimeSpan GetRestTime() const override { return Tessil::TimeSpan::FromSeconds(RestSeconds); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(Calls.begin(), Calls.end(), call)); }
};


class BattleTurnTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        SetSpawn({"Piece_A", "Piece_B", "Piece_C"});
        Env = &Environment;
        Clock = std::make_shared<Tessil::ManualClock>();
        // The clock is replaced for the whole process, which is why TearDown has to put it back.
        Tessil::Clock::SetForTests(Clock);
    }
    void TearDown() override {
        // The match configuration and the clock are global; both are restored before the base
        // fixture is taken down.
        Varnik::Model::MatchConfig::Default(nullptr);
        Tessil::Clock::ResetForTests();
        BoardTest::TearDown();
    }
    // A battle board started from its assessment: phase Challenge.
    TazenBoard& StartBattle(int32_t prolongSpan) {
        // The prolong span is put in the global match configuration before the board exists, so
        // the board cannot start with an older one.
        auto match = std::make_shared<Varnik::Model::MatchConfig>();
        match->ProlongTimeSpan = prolongSpan;
        Varnik::Model::MatchConfig::Default(match);
        // The fixture's own mode is released here, so Mode is null after this call and a test must
        // not use it.
        Mode.reset();
        auto mode = std::make_shared<VarnikGameTest::TestGameMode>(Level);
        // The match record is what makes this a battle; the mode in battle_test.cpp has none and
        // gets no challenge phase.
        mode->Match = std::make_shared<Varnik::Model::BattleMatchInfo>();
        mode->StepLimit = 3;
        mode->Name = "them";
        mode->Profession = Varnik::Model::CardProfession::Neutral;
        // The mode is made current before the board is built and initialized.
        GamePlays::SetLevel(mode);
        BoardServices services;
        services.Scheduler = &Scheduler;
        services.Time = &Time;
        services.Goals.PopPiece = &Goal;
        services.Environment = &Environment;
        Board = std::make_unique<TazenBoard>(*View, services);
        // The rows get their board before InitializeBoard runs.
        View->AttachRowsTo(Board.get());
        Board->InitializeBoard();
        // HandleBattleStart acts only in this state, so the state is forced first.
        Board->GotoState(S::BattleAssessment, 0.0f);
        Board->HandleBattleStart();
        // Drops the calls made while starting, so counts in the tests begin at zero.
        Environment.Calls.clear();
        return *Board;
    }
    // One second of battle clock and game time, then the prolong check.
    void Second(TazenBoard& b) {
        // The battle clock and the game time are separate sources. Moving both by the same amount
        // keeps a simulated second the same length for the frame timer and for the span.
        Clock->Advance(Tessil::TimeSpan::FromSeconds(1));
        Time.Advance(1.0f);
        b.UpdateBattleTimeProlonging();
    }
    int LinesWith(const std::string& text) const {
        return static_cast<int>(
            std::count_if(Lines.begin(), Lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
    }

    BattleEnv Environment;
    std::shared_ptr<Tessil::ManualClock> Clock;
};

// Each case lists the state and timer expected after every call of the stick attack. Without a
// weapon the turn moves on after 0.6 even if the twice ability is set. With both, the first strike
// returns to DefendStickAttack at 0.6 and the second goes on to InNewStep at 1.6.
TEST_F(BattleTurnTest, TheDefendersStickAttacksOnceOrTwiceAsItsAbilitySays) {
    struct Case {
        bool canAttack, twice;
        std::vector<std::pair<S, float>> states;
    } cases[] = {
        {false, true, {{S::InNewStep, 0.6f}}},
        {true, false, {{S::InNewStep, 1.6f}}},
        {true, true, {{S::DefendStickAttack, 0.6f}, {S::InNewStep, 1.6f}}},
    };
    // A pet whose own stick strikes with 2 (the one the defender's weapon skill fits).
    auto config = std::make_shared<Varnik::Model::TazenGameConfig>();
    // "N" is the key under which the level-up table is stored below, and its single entry serves
    // the card's level 1.
    config->CardLevelUpNormal = Tessil::String("N");
    config->DefaultStick = Tessil::String("Stick.Default");
    auto table = std::make_shared<Varnik::Model::CardLevelUpInfo>();
    table->Rare = Varnik::Model::RareValue::Normal;
    table->LevelUps.push_back(std::make_shared<Varnik::Model::CardLevelUpItem>());
    auto pet = std::make_shared<Varnik::Model::PetInfo>();
    pet->Upgrades = std::make_shared<Varnik::Model::SkillUpgradeInfo>();
    pet->Upgrades->Attack = 2;
    // The names tie the stored rows together: the card names Fox, and Fox names Stick.Tail as its
    // stick.
    pet->PetAsStick = Tessil::String("Stick.Tail");
    VarnikModelTest::Store({{"Game", {config}},
                            {"N", {table}},
                            {"Stick.Default", {std::make_shared<Varnik::Model::StickInfo>()}},
                            {"Stick.Tail", {std::make_shared<Varnik::Model::StickInfo>()}},
                            {"Fox", {pet}}});
    // The table is stored first, so the configuration made current here refers to rows that
    // already exist.
    Varnik::Model::TazenGameConfig::Default(config);
    auto card = std::make_shared<Varnik::Model::PlayerPetItem>();
    card->Pet = Tessil::String("Fox");
    card->Level = 1;
    for (const Case& c : cases) {
        TazenBoard& b = Start();
        // The stick is left unset in the first case, which is what makes CanAttack false there.
        if (c.canAttack) b.StickDefend().SetupStick(card);
        ASSERT_EQ(b.StickDefend().CanAttack(), c.canAttack);
        GamePlays::Ability()->Defend_StickAttackTwice = c.twice;
        // The flag marks that the second strike has been granted. It starts as false so that the
        // first call below counts as the first strike.
        b.SetDefenderStickAttackTwiceFlag(false);
        // Lines left from starting the board must not count as attacks.
        Lines.clear();
        for (const auto& [state, timer] : c.states) {
            b.DoState_DefenderStickAttack();
            EXPECT_EQ(b.ActionState(), state);
            EXPECT_FLOAT_EQ(b.ActionStateTimer(), timer);
        }
        // One attack line for each call when the stick can attack, so 1 or 2; the case without a
        // weapon makes one call and no attack.
        EXPECT_EQ(LinesWith("DoAttack"), c.canAttack ? static_cast<int>(c.states.size()) : 0);
        // The flag stays set after the second strike, and it is the defender's next turn that
        // clears it.
        EXPECT_EQ(b.DefenderStickAttackTwiceFlag(), c.canAttack && c.twice);
    }
    // Cleared here because the configuration is global and the base fixture is not relied on for
    // it.
    Varnik::Model::TazenGameConfig::Default(nullptr);
    // The defender's next turn may attack twice again.
    Board->DefenderTurn();
    // The last case above left the flag true, so false here is the work of DefenderTurn.
    EXPECT_FALSE(Board->DefenderStickAttackTwiceFlag());
    EXPECT_EQ(Board->ActionState(), S::CastDefenderSkill);
    EXPECT_FLOAT_EQ(Board->ActionStateTimer(), 0.2f);
}

// The tutorial switch holds back the dialog alone; the turn's event is raised in both cases, since
// scripts may wait for it.
TEST_F(BattleTurnTest, TheDefendersTurnShowsItsDialogUnlessTheTutorialForbidsIt) {
    for (bool forbid : {false, true}) {
        TazenBoard& b = Start();
        b.SetTutorialDisableTurnDialog(forbid);
        Environment.Calls.clear();
        b.DefenderTurn();
        EXPECT_EQ(Environment.Count("ShowTurnDialog"), forbid ? 0 : 1);
        EXPECT_EQ(Environment.Count("GuiTypes.ktype|DefenderTurn"), 1);
    }
}

TEST_F(BattleTurnTest, AManualCastOutsideIdleIsRefusedAndARefusedCastRestoresTheState) {
    TazenBoard& b = Start();
    // The timer of 0.3 is there to show whether the refusals below touch it.
    b.GotoState(S::MoveDown, 0.3f);
    // With false the cast is refused for the state alone, before anything changes: the state and
    // its timer stay as they were.
    EXPECT_EQ(b.CastMyPetSkill(3, false), SkillStatusCode::NotInIdleState);
    EXPECT_EQ(b.ActionState(), S::MoveDown);
    EXPECT_FLOAT_EQ(b.ActionStateTimer(), 0.3f);

    // No pet in the slot: refused, and the board is back where it was.
    const int32_t uses = b.StatsLevel().SkillUseTimes;
    // With true the state no longer stands in the way and the empty slot refuses the cast. The
    // state comes back, but with a timer of 0 and not the former 0.3.
    EXPECT_FALSE(Varnik::Game::SkillExtensions::CanSkillCast(b.CastMyPetSkill(3, true)));
    EXPECT_EQ(b.ActionState(), S::MoveDown);
    EXPECT_FLOAT_EQ(b.ActionStateTimer(), 0.0f);
    // A refused cast must leave no trace: it counts as no use, and the replay record gets no step
    // that a playback would repeat.
    EXPECT_EQ(b.StatsLevel().SkillUseTimes, uses);
    ASSERT_NE(b.GetRecordInfo(), nullptr);
    EXPECT_TRUE(b.GetRecordInfo()->Steps.empty());
}

// Without a buff to hit, an attack may still go to the tower or the steps.
TEST_F(BattleTurnTest, TheRestAttackSettingsMakeASideDamageableWithoutBuffs) {
    // The two settings work on opposite sides. An attack on the tower makes the defender's side
    // damageable, an attack on the steps makes mine damageable, and neither reaches across.
    struct Case {
        bool tower, step;
        bool defenderDamageable, myDamageable;
    } cases[] = {
        {false, false, false, false},
        {true, false, true, false},
        {false, true, false, true},
    };
    for (const Case& c : cases) {
        SetRules(std::string("<AttackAreaPiece>Piece_Attack</AttackAreaPiece><BuffRestAttackTower>") +
                 (c.tower ? "true" : "false") + "</BuffRestAttackTower><BuffRestAttackStep>" +
                 (c.step ? "true" : "false") + "</BuffRestAttackStep>");
        TazenBoard& b = Start();
        EXPECT_EQ(b.ContainsDamagableBuff(PlayerSides::DefenderSide), c.defenderDamageable);
        EXPECT_EQ(b.ContainsDamagableBuff(PlayerSides::MySide), c.myDamageable);
        // Nobody has a buff or a piece to attack with.
        EXPECT_FALSE(b.CanBuffAttack(PlayerSides::MySide));
        // A damageable side is not enough for an attack: these must fail even in the cases where
        // the target could be hit.
        EXPECT_FALSE(b.CanPieceAttack(PlayerSides::DefenderSide));
        EXPECT_FALSE(b.BuffAttackOne(PlayerSides::MySide));
        EXPECT_FALSE(b.PieceAttackOne(PlayerSides::DefenderSide));
        EXPECT_EQ(b.BuffAttackAll(PlayerSides::MySide, 0.1f), 0);
    }
}

TEST_F(BattleTurnTest, TheBattleStartsFromItsAssessmentOnly) {
    // The first start has already happened in StartBattle, so this test sees its result.
    TazenBoard& b = StartBattle(10);
    EXPECT_EQ(b.GetChallengePhase(), ChallengePhase::Challenge);
    EXPECT_EQ(b.ActionState(), S::GameStart);
    EXPECT_FLOAT_EQ(b.ActionStateTimer(), 0.6f);
    // A second start in another state does nothing.
    b.GotoState(S::Idle, 0.0f);
    b.HandleBattleStart();
    EXPECT_EQ(b.ActionState(), S::Idle);
}

// When the server's time runs out in the assessment the scene is left once,
// not in every frame until it goes.
TEST_F(BattleTurnTest, TheAssessmentsTimeOutLeavesTheSceneOnce) {
    TazenBoard& b = StartBattle(10);
    b.GotoState(S::BattleAssessment, 0.0f);
    // Five seconds left must not close the door, which shows that the leaving below comes from the
    // time running out.
    Environment.RestSeconds = 5;
    b.DoState_UpdateBattleAssessment();
    EXPECT_EQ(Environment.Count("CloseDoorToMainScene"), 0);
    Environment.RestSeconds = 0;
    // Ten calls stand for ten frames. The state stays BattleAssessment throughout, so it is not a
    // change of state that keeps the later frames quiet.
    for (int i = 0; i < 10; ++i) b.DoState_UpdateBattleAssessment();
    EXPECT_EQ(Environment.Count("ClosePopupWindows"), 1);
    EXPECT_EQ(Environment.Count("CloseDoorToMainScene"), 1);
    // Leaving the assessment is no defeat, so the result stays None.
    EXPECT_EQ(b.GameResult(), GameResults::None);
    EXPECT_EQ(b.ActionState(), S::BattleAssessment);
}

// With a span of 10, the 25 seconds bring requests at 10 and 20. Once no time is left, the next
// five seconds bring one request each, 2 + 5 = 7, although only 5 seconds of the span had passed
// when that began.
TEST_F(BattleTurnTest, ProlongingAsksOncePerSpanWhileTimeRemainsThenEverySecond) {
    TazenBoard& b = StartBattle(10);
    Environment.RestSeconds = 30;
    for (int s = 1; s <= 25; ++s) Second(b);
    EXPECT_EQ(Environment.Prolongs, 2);  // at 10 s and at 20 s
    Environment.RestSeconds = 0;
    for (int s = 0; s < 5; ++s) Second(b);
    EXPECT_EQ(Environment.Prolongs, 7);
    // Below a second of frames nothing is asked.
    Time.Advance(0.5f);
    b.UpdateBattleTimeProlonging();
    EXPECT_EQ(Environment.Prolongs, 7);
    // A game with its result asks no more, though its phase may still be a battle's.
    b.SetGameResultForTests(GameResults::Lose);
    for (int s = 0; s < 5; ++s) Second(b);
    EXPECT_EQ(Environment.Prolongs, 7);
}

// The error name decides: ServerNoResponse leaves the result, phase and state alone and writes to
// the log, while DataNotFound ends the battle as lost.
TEST_F(BattleTurnTest, ARefusalByTheGameServerLosesOnceAndATransportFailureIsOnlyLogged) {
    TazenBoard& b = StartBattle(10);
    // A known state before the failure, so that any change it causes can be seen.
    b.GotoState(S::Idle, 0.0f);
    b.HandleProlongBattleTimeFailed("ServerNoResponse");
    EXPECT_EQ(b.GameResult(), GameResults::None);
    EXPECT_EQ(b.GetChallengePhase(), ChallengePhase::Challenge);
    EXPECT_EQ(b.ActionState(), S::Idle);
    const auto errors = Device->Errors();
    // Must stop the test when nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Request prolonging game time FAILED!!! "), std::string::npos);

    b.HandleProlongBattleTimeFailed("DataNotFound");
    EXPECT_EQ(b.GameResult(), GameResults::Lose);
    // The phase falls back to None with the loss, which the transport failure did not cause.
    EXPECT_EQ(b.GetChallengePhase(), ChallengePhase::None);
    EXPECT_EQ(b.ActionState(), S::Lose_Final);
    EXPECT_FLOAT_EQ(b.ActionStateTimer(), 1.5f);

    // A late second refusal finds the game lost and opens no second lose window.
    b.GotoState(S::Idle, 0.0f);
    b.HandleProlongBattleTimeFailed("DataNotFound");
    EXPECT_EQ(b.ActionState(), S::Idle);
    for (int s = 0; s < 3; ++s) Second(b);
    EXPECT_EQ(Environment.Prolongs, 0);
}

// A fallen pet is counted for its side, its script event names its card,
// and the abilities are summed again; a buff without a card is ignored.
TEST_F(BattleTurnTest, ADefeatedBuffIsCountedForItsSideAndABuffWithoutCardIsIgnored) {
    TazenBoard& b = Start();
    b.HandleBuffDefeated(nullptr);
    b.HandleBuffDamaged(nullptr);
    // The empty weak pointer gives the buff no view, so the handlers have to manage without one;
    // this one has no card either.
    TazenBuff bare{std::weak_ptr<IBuffView>()};
    b.HandleBuffDefeated(&bare);
    b.HandleBuffDamaged(&bare);
    // Neither the null buff nor the one without a card may have raised a counter.
    EXPECT_EQ(b.StatsLevel().OpponentPetDefeated, 0);
    EXPECT_EQ(b.StatsLevel().MyPetDefeated, 0);

    for (PlayerSides side : {PlayerSides::DefenderSide, PlayerSides::MySide}) {
        // A new buff for each side, so neither pass sees what the other left behind.
        TazenBuff buff{std::weak_ptr<IBuffView>()};
        buff.Side = side;
        buff.PetItem = std::make_shared<Varnik::Model::PlayerPetItem>();
        buff.PetItem->Pet = Tessil::String("Pet_Gone");
        // Cleared for each side, so the pair of counts below checks that one side's event was
        // raised and the other's was not.
        Environment.Calls.clear();
        b.HandleBuffDefeated(&buff);
        // Damage reported after the defeat adds nothing to the count: the totals below stay at 1
        // for each side.
        b.HandleBuffDamaged(&buff);
        const bool defender = side == PlayerSides::DefenderSide;
        EXPECT_EQ(Environment.Count("GuiTypes.ktype|DefenderPetDefeated"), defender ? 1 : 0);
        EXPECT_EQ(Environment.Count("GuiTypes.ktype|AttackerPetDefeated"), defender ? 0 : 1);
    }
    EXPECT_EQ(b.StatsLevel().OpponentPetDefeated, 1);
    // The round and level counters rise together here, since no new round begins between the two
    // defeats.
    EXPECT_EQ(b.StatsRound().OpponentPetDefeated, 1);
    EXPECT_EQ(b.StatsLevel().MyPetDefeated, 1);
    EXPECT_EQ(b.StatsRound().MyPetDefeated, 1);
    // A card without a pet definition has no abilities: nothing is placed.
    EXPECT_TRUE(b.PiecePlacers().empty());
}

}  // namespace
}  // namespace VarnikBoardTest

namespace VarnikSkillTest {
namespace {

// A cast from a real pet row: the repeat skill with nothing to repeat counts
// as cast without any board content.
class ManualCastTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        // Clears a configuration an earlier test may have left. Here the new one is stored under
        // "Game" and not passed to Default, unlike in the stick test above.
        TazenGameConfig::Default(nullptr);
        auto config = std::make_shared<TazenGameConfig>();
        // Names the table stored under "N" below; the two keys must agree.
        config->CardLevelUpNormal = Tessil::String("N");
        auto table = std::make_shared<CardLevelUpInfo>();
        table->Rare = RareValue::Normal;
        table->LevelUps.push_back(std::make_shared<CardLevelUpItem>());
        VarnikModelTest::Store({{"Game", {config}}, {"N", {table}}});
    }
    void TearDown() override {
        // The global configuration goes before the base fixture tears down the rest.
        TazenGameConfig::Default(nullptr);
        SkillTest::TearDown();
    }
};

// Slots count from 0 and the recorded actions from 1, so a cast from slot 1 is written as
// PetSkill2.
TEST_F(ManualCastTest, ACastRecordsItsSlotsStepAndCountsTheUse) {
    // The pet definitions are stored before the board is set up, and the cards made below refer to
    // them by key.
    StorePets({{"A", PetDef(3)}, {"B", PetDef(3)}});
    SetUpBoard();
    Mode->MyCards = {Card("A"), Card("B")};
    // Without shuffling the row keeps the order given, so slot 1 holds card B.
    Mode->Shuffle = false;
    TazenPetList& row = Row(PlayerSides::MySide);
    // The seed is set before the reload, so whatever the reload draws is the same in every run.
    row.SetSeed(5);
    row.ReloadAllPets(0);
    row.EnergyBall = 3;
    // The cast is made from Idle, the state a manual cast expects.
    Board->GotoState(BoardActionStates::Idle, 0.0f);
    const auto status = Board->CastMyPetSkill(1, true);
    // Stops here when the cast is refused and prints the status, since the checks below make sense
    // only after a cast.
    ASSERT_TRUE(SkillExtensions::CanSkillCast(status)) << static_cast<int>(status);
    EXPECT_EQ(Board->ActionState(), BoardActionStates::UpdateMySkill);
    EXPECT_EQ(Board->StatsRound().SkillUseTimes, 1);
    EXPECT_EQ(Board->StatsLevel().SkillUseTimes, 1);
    auto record = Board->GetRecordInfo();
    ASSERT_NE(record, nullptr);
    // Guards the back() below against an empty list.
    ASSERT_FALSE(record->Steps.empty());
    EXPECT_EQ(record->Steps.back()->Action, static_cast<uint8_t>(ReplayActionType::PetSkill2));
}

}  // namespace
}  // namespace VarnikSkillTest
