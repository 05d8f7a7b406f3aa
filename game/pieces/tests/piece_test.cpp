/*
 * Exercises a single board piece: which logics its definition attaches, how events reach them, how
 * wraps and state change its answers, and how hit points, upgrades, dishes and destruction act on
 * board and view. Pieces are made from definitions built in place or stored in the piece table,
 * and view calls are read back as traced lines through Calls. Recording logics added to a piece
 * show the order of events. Some effects wait in the device queue, the scheduler or the board
 * view, so tests pump or update these before looking at the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "game/board/DrawLedger.h"
#include "game/pieces/tests/PieceTestSupport.h"
#include "game/skills/GamePlayAbility.h"

using namespace VarnikPieceTest;
using namespace Varnik::Game::PieceLogic;
using Varnik::Infos::DishTypes;
using Varnik::Infos::PieceWrapType;
using Varnik::Infos::SpecialPieceType;

namespace {

// Names a logic by trying dynamic_cast against a list and returning the first hit. A class missing
// from the list, such as the Recorder below, comes out as "other", so a new logic class needs an
// entry here before attachment tests can name it.
std::string KindOf(TazenPieceLogic* l) {
// The # operator turns the class name into the returned string, so the text always equals the name
// used in the cast.
#define VARNIK_KIND(Name) \
    if (dynamic_cast<Name*>(l)) return #Name;
    VARNIK_KIND(PieceLogic_PutInStick) VARNIK_KIND(PieceLogic_Food) VARNIK_KIND(PieceLogic_SelfFloating)
    VARNIK_KIND(PieceLogic_FoodFreeze) VARNIK_KIND(PieceLogic_PopByHeat) VARNIK_KIND(PieceLogic_Plant)
    VARNIK_KIND(PieceLogic_EmptyDish) VARNIK_KIND(PieceLogic_Rainbow) VARNIK_KIND(PieceLogic_StepLife)
    VARNIK_KIND(PieceLogic_Stake) VARNIK_KIND(PieceLogic_Bubble) VARNIK_KIND(PieceLogic_BombBubble)
    VARNIK_KIND(PieceLogic_Water) VARNIK_KIND(PieceLogic_StoneHot) VARNIK_KIND(PieceLogic_BossTianGou)
    VARNIK_KIND(PieceLogic_Crystal) VARNIK_KIND(PieceLogic_Seedling) VARNIK_KIND(PieceLogic_LightTower)
    VARNIK_KIND(PieceLogic_Spawn) VARNIK_KIND(PieceLogic_Swap) VARNIK_KIND(PieceLogic_Deliver)
    VARNIK_KIND(PieceLogic_Spring) VARNIK_KIND(PieceLogic_RandomFan) VARNIK_KIND(PieceLogic_Direction)
    VARNIK_KIND(PieceLogic_FloatButton) VARNIK_KIND(PieceLogic_PlaceButton) VARNIK_KIND(PieceLogic_DeliverButton)
    VARNIK_KIND(PieceLogic_RotationButton) VARNIK_KIND(PieceLogic_SmallButton) VARNIK_KIND(PieceLogic_Clone)
#undef VARNIK_KIND
    return "other";
}

// Keeps attachment order, which is also the order in which events are delivered.
std::vector<std::string> Kinds(const TazenPiece& p) {
    std::vector<std::string> out;
    for (auto* l : p.Logics()) out.push_back(KindOf(l));
    return out;
}

// Hears every event and writes it down, with its own name.
class Recorder : public TazenPieceLogic {
public:
    std::string Name;
    // Not owned. It must be set before the piece sends its first event, because Note writes
    // through it without a check.
    std::vector<std::string>* Log = nullptr;
    // Optional action run inside OnNextStep after the note is written, which lets a test change
    // the piece while an event is still being delivered.
    std::function<void()> OnStep;
    void Note(const char* e) { Log->push_back(Name + ":" + e); }
    void OnPieceInfo() override { Note("PieceInfo"); }
    void OnInitialize(IBoardParts&) override { Note("Initialize"); }
    void OnPieceAction(IBoardParts&) override { Note("PieceAction"); }
    void OnPiecePopped(IBoardParts&) override { Note("Popped"); }
    void OnPieceCollect(IBoardParts&) override { Note("Collect"); }
    void OnDirectionAction(IBoardParts&) override { Note("DirectionAction"); }
    void OnPositionUpdated(IBoardParts&) override { Note("Position"); }
    void OnSlowTick(IBoardParts&) override { Note("SlowTick"); }
    void OnClickInteraction(IBoardParts&) override { Note("Click"); }
    void OnNextStep(IBoardParts&) override {
        Note("NextStep");
        if (OnStep) OnStep();
    }
    void OnNewStep(IBoardParts&) override { Note("NewStep"); }
    void OnUndoBoard(IBoardParts&) override { Note("Undo"); }
    void OnReduceHp(IBoardParts&) override { Note("ReduceHp"); }
    void DirectionMove(IBoardParts&) override { Note("DirectionMove"); }
    void DirectionIndicate() override { Note("DirectionIndicate"); }
    void OnDestroy() override { Note("Destroy"); }
};

}  // namespace

// ---------------------------------------------------------------- attachment

TEST_F(PieceTest, LogicsAttachByFlagsThenSpecialTypeThenStepLife) {
    struct Case {
        const char* Name;
        std::shared_ptr<PieceInfo> Info;
        std::vector<std::string> Expected;
    };
    // All flags are set on one definition so that the expected list fixes their relative order,
    // not just their presence. The special type's logic comes after the flags' logics and the step
    // life comes last.
    auto everyFlag = Def("Piece_Food_All", [](PieceInfo& d) {
        d.IsFood = d.CanPutInStick = true;
        d.SpawnLibrary = Varnik::Infos::SpawnLibraryType::A;
        d.DoSwapAction = d.DoDeliverAction = d.IsSpring = d.RandomFan = d.FoodFreeze = d.IsPlant = true;
        d.PopByHeatReplacement = Tessil::String("Piece_Ash");
        d.CloneMode = Varnik::Infos::PieceCloneModes::Random;
        d.DishType = DishTypes::Cross;
        d.SpecialType = SpecialPieceType::Crystal;
        d.StepLife = 3;
    });
    // PopByHeat can be attached in two ways: the full definition names only a replacement, the
    // last case sets only the flag. One special type may bring two logics, as the movable bomb
    // does, or none; 28 is cast in to show that an unknown value is accepted without attaching
    // anything.
    const std::vector<Case> cases = {
        {"food in the stick", Food(), {"PieceLogic_PutInStick", "PieceLogic_Food", "PieceLogic_SelfFloating"}},
        {"every flag",
         everyFlag,
         {"PieceLogic_PutInStick", "PieceLogic_Food", "PieceLogic_SelfFloating", "PieceLogic_Spawn",
          "PieceLogic_Swap", "PieceLogic_Deliver", "PieceLogic_PopByHeat", "PieceLogic_Spring",
          "PieceLogic_RandomFan", "PieceLogic_Clone", "PieceLogic_FoodFreeze", "PieceLogic_Plant",
          "PieceLogic_EmptyDish", "PieceLogic_Crystal", "PieceLogic_StepLife"}},
        {"movable bomb", Def("Piece_Bomb", [](PieceInfo& d) { d.SpecialType = SpecialPieceType::MovableBomb; }),
         {"PieceLogic_BombBubble", "PieceLogic_StoneHot"}},
        {"stake", Def("Piece_Stake", [](PieceInfo& d) { d.SpecialType = SpecialPieceType::Stake; }),
         {"PieceLogic_Stake"}},
        {"garbage attaches nothing by type",
         Def("Piece_Garbage", [](PieceInfo& d) { d.SpecialType = SpecialPieceType::Garbage; }),
         {}},
        {"a type beyond the known ones",
         Def("Piece_New", [](PieceInfo& d) { d.SpecialType = static_cast<SpecialPieceType>(28); }),
         {}},
        {"pop by heat alone", Def("Piece_Ice", [](PieceInfo& d) { d.PopByHeat = true; }), {"PieceLogic_PopByHeat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TazenPiece& p = Make(c.Info);
        EXPECT_EQ(Kinds(p), c.Expected);
    }
}

// The food flag attaches the first self-floating logic, which stays off, and the rainbow type
// attaches a second that is on when the mode grants the ability.
TEST_F(PieceTest, AFloatingRainbowFoodCarriesTwoSelfFloatingLogicsOnlyTheSecondOn) {
    GamePlays::SetLevel(MakeAbilityMode(true));
    auto rainbow = Def("Piece_Rainbow", [](PieceInfo& d) {
        d.IsFood = true;
        d.SpecialType = SpecialPieceType::RainBow;
    });
    TazenPiece& p = Make(rainbow);
    EXPECT_EQ(Kinds(p), (std::vector<std::string>{"PieceLogic_Food", "PieceLogic_SelfFloating",
                                                  "PieceLogic_SelfFloating", "PieceLogic_Rainbow"}));
    auto logics = p.Logics();
    // These casts are unchecked and depend on the order compared just above.
    EXPECT_FALSE(static_cast<PieceLogic_SelfFloating*>(logics[1])->IsSelfFloating());
    EXPECT_TRUE(static_cast<PieceLogic_SelfFloating*>(logics[2])->IsSelfFloating());
    // GetLogic returns the first match, here the one that is off, so asking it would give the
    // wrong answer about floating; IsFloating reports the state of the whole piece.
    EXPECT_EQ(p.GetLogic<PieceLogic_SelfFloating>(), logics[1]);
    EXPECT_TRUE(p.IsFloating());
    EXPECT_EQ(Calls("SetFloating").size(), 1u);

    GamePlays::SetLevel(MakeAbilityMode(false));
    EXPECT_EQ(Kinds(Make(rainbow)).size(), 3u);  // no extra floating without the ability
}

TEST_F(PieceTest, AStakeAnswersTheBlockingQuestionsItself) {
    // The definition sets the opposite of what a stake answers, so a passing check cannot come
    // from the definition.
    auto def = Def("Piece_Stake", [](PieceInfo& d) {
        d.SpecialType = SpecialPieceType::Stake;
        d.IsHolding = true;    // the definition's answers are not asked
        d.BlockBlast = true;
        d.IsBlockingStickUp = false;
    });
    TazenPiece& stake = Make(def);
    EXPECT_TRUE(stake.IsBlockingStickUp());
    EXPECT_TRUE(stake.IsBlockingStickPan());
    EXPECT_TRUE(stake.BlockPiece());
    EXPECT_FALSE(stake.IsHolding());
    EXPECT_FALSE(stake.BlockBlast());
    // Only the type changes before the second piece is made, so the reversed answers come from the
    // same flags now being read.
    def->SpecialType = SpecialPieceType::None;
    TazenPiece& plain = Make(def);
    EXPECT_TRUE(plain.IsHolding());
    EXPECT_TRUE(plain.BlockBlast());
    EXPECT_FALSE(plain.IsBlockingStickUp());
}

TEST_F(PieceTest, InitialisationShowsHitPointsAndTakesAttackScoreSideAndFloatParticle) {
    // HpMax 4 becomes the starting hit points. A boss with no maximum starts at 1, and a piece
    // that is neither stays at 0 and shows no hit points at all.
    TazenPiece& tower = Make(Def("Piece_Tower", [](PieceInfo& d) {
        d.HpMax = 4;
        d.Attack = 3;
        d.ExtraBaseScore = 50;
        d.DefaultSide = Varnik::Infos::PieceSides::Defender;
    }));
    EXPECT_EQ(tower.Hp, 4);
    EXPECT_EQ(tower.Attack, 3);
    EXPECT_EQ(tower.ExtraScore, 50);
    EXPECT_EQ(tower.PieceSide, Varnik::Infos::PieceSides::Defender);
    TazenPiece& boss = Make(Def("Piece_Boss", [](PieceInfo& d) { d.IsBoss = true; }));
    EXPECT_EQ(boss.Hp, 1);
    TazenPiece& button = Make(Def("Piece_Float", [](PieceInfo& d) { d.SpecialType = SpecialPieceType::FloatButton; }));
    EXPECT_EQ(button.Hp, 0);
    // The numbers follow the order of creation: the tower is piece#1 and the boss piece#2. The
    // button, piece#3, is missing here and appears only in the particle trace.
    EXPECT_EQ(Calls("UpdateHp"), (std::vector<std::string>{"piece#1 UpdateHp(4, True)", "piece#2 UpdateHp(1, False)"}));
    EXPECT_EQ(Calls("AddFloatingParticle"), (std::vector<std::string>{"piece#3 AddFloatingParticle()"}));
}

TEST_F(PieceTest, StepLifeComesFromTheDefinitionOrOnDemand) {
    TazenPiece& p = Make(Def("Piece_Stove", [](PieceInfo& d) {
        d.StepLife = 3;
        d.StepLifeTurnSmall = true;
    }));
    EXPECT_EQ(p.GetLogic<PieceLogic_StepLife>()->Life(), 3);
    p.SetStepLife(0);  // below 1 changes nothing
    EXPECT_EQ(p.GetLogic<PieceLogic_StepLife>()->Life(), 3);
    // With StepLifeTurnSmall the piece is small at a life of 1 and returns to normal size when the
    // life is raised to 2.
    p.SetStepLife(1);
    EXPECT_TRUE(p.IsSmall());
    p.SetStepLife(2);
    EXPECT_FALSE(p.IsSmall());
    TazenPiece& food = Make(Food());
    EXPECT_EQ(food.GetLogic<PieceLogic_StepLife>(), nullptr);
    // Food has no step life at first. The first call attaches the logic and the second updates it,
    // so the count goes from three to four and not to five.
    food.SetStepLife(5);
    food.SetStepLife(6);
    EXPECT_EQ(Kinds(food).back(), "PieceLogic_StepLife");
    EXPECT_EQ(Kinds(food).size(), 4u);
    EXPECT_EQ(food.GetLogic<PieceLogic_StepLife>()->Life(), 6);
}

// ---------------------------------------------------------------- dispatch

TEST_F(PieceTest, EverySendReachesEachLogicInAttachmentOrder) {
    // The recorders join after the piece is initialised, so the log begins empty. Two of them show
    // that an event goes to both before the next event starts: 16 events give 32 entries,
    // alternating a and b.
    std::vector<std::string> log;
    TazenPiece& p = Make(Food());
    auto& a = p.AddLogic<Recorder>();
    auto& b = p.AddLogic<Recorder>();
    a.Name = "a", a.Log = &log;
    b.Name = "b", b.Log = &log;
    // With two logics of the same class, the lookup gives the one attached first.
    EXPECT_EQ(p.GetLogic<Recorder>(), &a);
    TazenBoard& board = *Board;
    p.Send_OnPieceInfo();
    p.Send_OnInitialize(board);
    p.Send_OnPieceAction(board);
    p.Send_OnPiecePopped(board);
    p.Send_OnPieceCollect(board);
    p.Send_OnDirectionAction(board);
    p.Send_OnPositionUpdated(board);
    p.Send_OnSlowTick(board);
    p.Send_OnClickInteraction(board);
    p.Send_OnNextStep(board);
    p.Send_OnNewStep(board);
    p.Send_OnUndoBoard(board);
    p.Send_OnReduceHp(board);
    p.Send_DirectionMove(board);
    p.Send_DirectionIndicate();
    p.Send_OnDestroy();
    const std::vector<std::string> events = {"PieceInfo", "Initialize", "PieceAction", "Popped", "Collect",
                                             "DirectionAction", "Position", "SlowTick", "Click", "NextStep",
                                             "NewStep", "Undo", "ReduceHp", "DirectionMove", "DirectionIndicate",
                                             "Destroy"};
    std::vector<std::string> expected;
    for (const auto& e : events) {
        expected.push_back("a:" + e);
        expected.push_back("b:" + e);
    }
    EXPECT_EQ(log, expected);
}

TEST_F(PieceTest, ALogicAttachedDuringAnEventHearsTheNextOneAndAHookMayDestroyItsPiece) {
    std::vector<std::string> log;
    TazenPiece& p = Make(Food());
    auto& a = p.AddLogic<Recorder>();
    a.Name = "a", a.Log = &log;
    bool once = false;
    // Runs while NextStep is being delivered: it attaches two more logics and then destroys the
    // piece. Delivery must survive both the growing list and the destruction.
    a.OnStep = [&] {
        // A second run would attach another late recorder.
        if (once) return;
        once = true;
        auto& late = p.AddLogic<Recorder>();
        late.Name = "late", late.Log = &log;
        p.SetStepLife(2);
        p.Destroy(*Board);
    };
    auto& b = p.AddLogic<Recorder>();
    b.Name = "b", b.Log = &log;
    // The nested Destroy reaches a, b and late before control returns to NextStep, which then goes
    // on to b. The late recorder gets no NextStep, since delivery covers the logics attached when
    // the event began.
    p.Send_OnNextStep(*Board);
    // The destruction is an event of its own: everything attached by then hears it.
    EXPECT_EQ(log, (std::vector<std::string>{"a:NextStep", "a:Destroy", "b:Destroy", "late:Destroy", "b:NextStep"}));
    log.clear();
    // A destroyed piece can still be sent events, and now late is among the receivers, last in
    // order.
    p.Send_OnNewStep(*Board);
    EXPECT_EQ(log, (std::vector<std::string>{"a:NewStep", "b:NewStep", "late:NewStep"}));
}

TEST_F(PieceTest, DestroyTellsTheLogicsOnceAndTheViewGoesOnce) {
    std::vector<std::string> log;
    TazenPiece& p = Make(Food());
    auto& r = p.AddLogic<Recorder>();
    r.Name = "r", r.Log = &log;
    Board->GetLayer(LayerId::Main)->SetPiece(2, 3, &p, false, Ease::OutBack, 0, 0, false, nullptr);
    EXPECT_EQ(Board->GetLayer(LayerId::Main)->GetPiece(2, 3), &p);
    // Drops the events caused by placing the piece, so what follows belongs to the destruction.
    log.clear();
    p.Destroy(*Board);  // the view's own destruction calls back into the piece
    p.Destroy();
    // Leaving the cell is reported before the destruction. The second Destroy call adds nothing,
    // neither to the log nor to the view.
    EXPECT_EQ(log, (std::vector<std::string>{"r:Position", "r:Destroy"}));
    EXPECT_EQ(Calls("Destroy()").size(), 1u);
    EXPECT_TRUE(p.Popped);
    EXPECT_FALSE(p.IsInBoard());
    EXPECT_EQ(Board->GetLayer(LayerId::Main)->GetPiece(2, 3), nullptr);
    View->Update();
    EXPECT_FALSE(p.PieceView());  // gone with the board view's next update
}

TEST_F(PieceTest, NewStepEndsOnlyASleepWrapBeforeTheLogicsHearIt) {
    TazenPiece& p = Make(Food());
    p.SetWrap(PieceWrapType::SleepOneStep);
    p.SetWrap(PieceWrapType::SleepOneStep);  // the same wrap changes nothing
    p.Send_OnNewStep(*Board);
    EXPECT_EQ(p.WrapType, PieceWrapType::None);
    p.SetWrap(PieceWrapType::Ice);
    p.Send_OnNewStep(*Board);
    EXPECT_EQ(p.WrapType, PieceWrapType::Ice);
    // The three calls are the sleep wrap, its removal by the new step, and the ice. Repeating the
    // sleep wrap does not reach the view.
    EXPECT_EQ(Calls("SetWrap").size(), 3u);
}

// ---------------------------------------------------------------- properties

TEST_F(PieceTest, WrapsCombineWithTheDefinition) {
    struct Case {
        PieceWrapType Wrap;
        int32_t Stack;
        bool Obstacle, Attackable, InStick, StickTouch;
    };
    // Ice lowers the stack count by one and makes the food an obstacle that pops at the stick's
    // touch. Jam also makes it an obstacle but keeps the count at 3. Sleep makes no obstacle, yet
    // takes away both attack and stick. Light differs from no wrap only in that the food no longer
    // counts as pure.
    const std::vector<Case> cases = {
        {PieceWrapType::None, 3, false, true, true, false},
        {PieceWrapType::Ice, 2, true, true, false, true},
        {PieceWrapType::SleepOneStep, 3, false, false, false, false},
        {PieceWrapType::Jam, 3, true, true, false, false},
        {PieceWrapType::Light, 3, false, true, true, false},
    };
    // A food of stack level 1 in its group, without hit points.
    AddPieces("<P><Key>Piece_Food_Sushi</Key><IsFood>true</IsFood><CanPutInStick>true</CanPutInStick></P>");
    AddGroup("Sushis", {"Piece_Food_Sushi"});
    // Taken from the piece table and not built in place, because the stack level comes from the
    // group the key was added to.
    auto food = Stored("Piece_Food_Sushi");
    // The counts in the table assume level 1; without it the cases below would fail for an
    // unrelated reason.
    ASSERT_EQ(food->StackNum(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Wrap));
        TazenPiece& p = Make(food);
        p.SetWrap(c.Wrap);
        EXPECT_EQ(p.TotalStackCount(), c.Stack);
        EXPECT_EQ(p.IsObstacle(), c.Obstacle);
        EXPECT_EQ(p.IsDefenderPiece(), c.Obstacle);
        EXPECT_EQ(p.IsAnyObstacle(), c.Obstacle);
        EXPECT_EQ(p.IsAttackableFood(), c.Attackable);
        EXPECT_EQ(p.CanPutInStick(), c.InStick);
        EXPECT_EQ(p.StickTouchPop(), c.StickTouch);
        EXPECT_EQ(p.CanPopByNeignbor(false), c.Obstacle);
        EXPECT_EQ(p.IsPureFood(), c.Wrap == PieceWrapType::None);
        EXPECT_EQ(p.ShouldRemoveAtBottom(), c.Wrap == PieceWrapType::Ice);
        // every one got the stick's logic: the wrap came after initialisation
        EXPECT_NE(p.GetLogic<PieceLogic_PutInStick>(), nullptr);
    }
    // An operating piece is kept out of the stick even without a wrap.
    TazenPiece& busy = Make(food);
    busy.IsOperating = true;
    EXPECT_FALSE(busy.CanPutInStick());
}

TEST_F(PieceTest, DerivedPropertiesReadDefinitionAndState) {
    TazenPiece& obstacle = Make(Def("Piece_Rock", [](PieceInfo& d) {
        d.IsObstacle = true;
        d.StickTouchPop = true;
        d.CanPopByPowerSibling = true;
    }));
    obstacle.Hp = 2;
    EXPECT_EQ(obstacle.TotalStackCount(), 2 + 0 + 2 + 1);
    EXPECT_TRUE(obstacle.IsDefenderPiece());
    // Popping through a power neighbour needs the argument to be true. Being an obstacle by
    // definition does not make a plain neighbour enough, unlike the ice and jam wraps above.
    EXPECT_TRUE(obstacle.CanPopByNeignbor(true));
    EXPECT_FALSE(obstacle.CanPopByNeignbor(false));
    // The definition still says the stick pops it, but the sleep wrap overrides that.
    obstacle.SetWrap(PieceWrapType::SleepOneStep);
    EXPECT_FALSE(obstacle.StickTouchPop());

    TazenPiece& food = Make(Food());
    EXPECT_FALSE(food.IsEnergyPiece());
    EXPECT_FALSE(food.IsAttackerPiece());
    food.MakePowerPiece();
    EXPECT_TRUE(food.IsEnergyPiece());
    EXPECT_TRUE(food.IsAttackerPiece());
    EXPECT_TRUE(food.CanPopLayerDown());
    // The power piece could pop the layer below a moment ago; being small takes that away while
    // the power stays.
    food.SetSmall(true);
    EXPECT_FALSE(food.CanPopLayerDown());

    auto attacker = Def("Piece_Cannon", [](PieceInfo& d) {
        d.CanAttack = true;
        d.Attack = 2;
    });
    // Attacking needs a place on the board, no light wrap and no attack made this turn. Each
    // hindrance is removed before the next is set, so that one condition at a time explains the
    // answer.
    TazenPiece& cannon = Make(attacker);
    EXPECT_FALSE(cannon.CanAttack());  // not in the board
    cannon.UpdatePosition(*Board, LayerId::Main, 0, 0);
    EXPECT_TRUE(cannon.CanAttack());
    cannon.SetWrap(PieceWrapType::Light);
    EXPECT_FALSE(cannon.CanAttack());
    cannon.SetWrap(PieceWrapType::None);
    cannon.AttackedThisTurn = true;
    EXPECT_FALSE(cannon.CanAttack());

    // Despite its name, DefendArea does not count as an area, while SwapArea does.
    TazenPiece& area = Make(Def("Piece_Area", [](PieceInfo& d) { d.SpecialType = SpecialPieceType::DefendArea; }));
    EXPECT_FALSE(area.IsArea());
    TazenPiece& swap = Make(Def("Piece_Swap", [](PieceInfo& d) { d.SpecialType = SpecialPieceType::SwapArea; }));
    EXPECT_TRUE(swap.IsArea());
}

TEST_F(PieceTest, MatchingFollowsRainbowsAndMatchAll) {
    auto rainbow = Def("Piece_Rainbow", [](PieceInfo& d) {
        d.SpecialType = SpecialPieceType::RainBow;
        d.CanMatch = true;
    });
    TazenPiece& sushi = Make(Food("Piece_Food_Sushi"));
    TazenPiece& sushi2 = Make(Food("Piece_Food_Sushi"));
    TazenPiece& crab = Make(Food("Piece_Food_Crab"));
    TazenPiece& bow = Make(rainbow);
    TazenPiece& rock = Make(Def("Piece_Rock"));
    EXPECT_TRUE(sushi.MatchTo(&sushi2));
    EXPECT_FALSE(sushi.MatchTo(&crab));
    EXPECT_TRUE(crab.MatchTo(&bow));
    // The cast selects the pointer overload, as MatchTo also accepts a string key. A null piece
    // matches nothing.
    EXPECT_FALSE(sushi.MatchTo(static_cast<const TazenPiece*>(nullptr)));
    // This definition does not turn matching on, so the rock fails to match even itself.
    EXPECT_FALSE(rock.MatchTo(&rock));
    EXPECT_TRUE(sushi.MatchTo(Tessil::String("Piece_Food_Sushi")));
    EXPECT_FALSE(sushi.MatchTo(Tessil::String("Piece_Food_Crab")));
    // A rainbow matches a food key that is not its own, as it matches a food piece.
    EXPECT_TRUE(bow.MatchTo(Tessil::String("Piece_Food_Crab")));
    EXPECT_FALSE(sushi.MatchTo(Tessil::String()));
    auto crystal = Def("Piece_Crystal", [](PieceInfo& d) { d.Crystal = Varnik::Infos::CrystalColor::Red; });
    EXPECT_TRUE(Make(crystal).MatchCrystal(Varnik::Infos::CrystalColor::Red));
    // The new piece is made from the same red definition, so the lock alone explains why the
    // crystal no longer matches.
    crystal->IsLock = true;
    EXPECT_FALSE(Make(crystal).MatchCrystal(Varnik::Infos::CrystalColor::Red));
}

TEST_F(PieceTest, ClickInteractionFromDefinitionAbilityOrDish) {
    GamePlays::SetLevel(MakeAbilityMode(false));
    TazenPiece& food = Make(Food());
    EXPECT_FALSE(food.GetHasClickInteraction(*Board));
    // Stays on for the rest of the test. It makes food clickable, but the plain rock at the end
    // remains unclickable, so the ability does not extend to every piece.
    GamePlays::Ability()->Attack_StickPickUpAnywhere = true;
    EXPECT_TRUE(food.GetHasClickInteraction(*Board));
    EXPECT_TRUE(Make(Def("Piece_Dish", [](PieceInfo& d) { d.DishType = DishTypes::Around; }))
                    .GetHasClickInteraction(*Board));
    EXPECT_TRUE(Make(Def("Piece_Btn", [](PieceInfo& d) { d.ClickInteraction = true; })).GetHasClickInteraction(*Board));
    EXPECT_FALSE(Make(Def("Piece_Rock")).GetHasClickInteraction(*Board));
}

// ---------------------------------------------------------------- hit points

TEST_F(PieceTest, ReduceHpShowsOnePopUpOfTheSumWhenTheQueueDrains) {
    std::vector<std::string> log;
    TazenPiece& p = Make(Def("Piece_Tower", [](PieceInfo& d) { d.HpMax = 2; }));
    auto& r = p.AddLogic<Recorder>();
    r.Name = "r", r.Log = &log;
    // Gives the piece the cell that the pop-up is later shown at; the position event this causes
    // is then cleared from the log.
    p.UpdatePosition(*Board, LayerId::Main, 4, 5);
    log.clear();
    // Three points against two: the hit points stop at 0 and do not become -1, while the pop-up
    // still shows the full 3. The logics hear of the hit at once, but the pop-up waits for the
    // device queue.
    p.ReduceHp(*Board, 3);
    EXPECT_EQ(p.Hp, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"r:ReduceHp"}));
    EXPECT_TRUE(Calls("CreateReduceHpPop").empty());
    Device->Pump();
    EXPECT_EQ(Calls("CreateReduceHpPop"), (std::vector<std::string>{"board CreateReduceHpPop(4, 5, 3)"}));

    Lines.clear();
    p.SetHp(5);
    // Both hits queue a job, yet the pump shows one pop-up with 1 + 2 = 3. The hit effect is not
    // merged and plays twice.
    p.ReduceHp(*Board, 1);
    p.ReduceHp(*Board, 2);
    EXPECT_EQ(p.Hp, 2);
    EXPECT_EQ(Device->QueuedCount(), 2u);
    Device->Pump();
    EXPECT_EQ(Calls("CreateReduceHpPop"), (std::vector<std::string>{"board CreateReduceHpPop(4, 5, 3)"}));
    EXPECT_EQ(Calls("HitEffect").size(), 2u);
}

TEST_F(PieceTest, AnInvinciblePieceShowsTheHitAndTellsItsLogicsButKeepsItsHitPoints) {
    std::vector<std::string> log;
    TazenPiece& p = Make(Def("Piece_LightTower", [](PieceInfo& d) {
        d.HpMax = 3;
        d.Invincible = true;
    }));
    auto& r = p.AddLogic<Recorder>();
    r.Name = "r", r.Log = &log;
    p.ReduceHp(*Board, 2);
    EXPECT_EQ(p.Hp, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"r:ReduceHp"}));
    EXPECT_EQ(Calls("HitEffect").size(), 1u);
    // No points are lost, so no pop-up is queued either.
    EXPECT_EQ(Device->QueuedCount(), 0u);
}

TEST_F(PieceTest, TheDeferredPopUpDoesNothingOnceTheBoardIsGone) {
    TazenPiece& p = Make(Def("Piece_Tower", [](PieceInfo& d) { d.HpMax = 2; }));
    p.ReduceHp(*Board, 1);
    // The job is already queued when the board is destroyed, so it has to find out at run time
    // that the board is gone and must not use it.
    Board.reset();
    Device->Pump();
    EXPECT_TRUE(Calls("CreateReduceHpPop").empty());
}

TEST_F(PieceTest, UpgradeAddsHitPointsOrBecomesTheHigherGroupMember) {
    TazenPiece& tower = Make(Def("Piece_Tower", [](PieceInfo& d) { d.HpMax = 2; }));
    // A piece with hit points gains the amount and remains the same piece: 2 + 3 = 5.
    tower.Upgrade(*Board, 3);
    EXPECT_EQ(tower.Hp, 5);
    EXPECT_EQ(Calls("ScaleUpDownEffect"), (std::vector<std::string>{"piece#1 ScaleUpDownEffect(1.5, 0.3, 2, 0)"}));

    AddPieces("<P><Key>Piece_Stone1</Key><Layer>Main</Layer></P><P><Key>Piece_Stone2</Key><Layer>Main</Layer></P>"
              "<P><Key>Piece_Stone3</Key><Layer>Main</Layer></P>");
    AddGroup("Stones", {"Piece_Stone1", "Piece_Stone2", "Piece_Stone3"});
    BoardLayer& main = *Board->GetLayer(LayerId::Main);

    TazenPiece* stone = Board->CreatePiece(Tessil::String("Piece_Stone1"));
    ASSERT_NE(stone, nullptr);
    stone->Upgrade(*Board, 1);  // not in the board: nothing
    EXPECT_FALSE(stone->Popped);
    main.SetPiece(3, 4, stone, false, Ease::OutBack, 0, 0, false, nullptr);
    Lines.clear();
    // Without hit points the level in the group rises instead. A new piece of the next type takes
    // over the cell and the old one is popped and off the board, so a caller must fetch the piece
    // from the layer again and not go on using the old pointer.
    stone->Upgrade(*Board, 1);
    TazenPiece* next = main.GetPiece(3, 4);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->TypeId(), "Piece_Stone2");
    EXPECT_TRUE(stone->Popped);
    EXPECT_FALSE(stone->IsInBoard());
    EXPECT_EQ(Calls("ScaleUpDownEffect").size(), 1u);
    // Seven levels above Stone2 lies past the end of the group, so the last member is used.
    next->Upgrade(*Board, 7);  // clamped to the last member
    EXPECT_EQ(main.GetPiece(3, 4)->TypeId(), "Piece_Stone3");

    AddPieces("<P><Key>Piece_Moss1</Key><Layer>Main</Layer></P>");
    AddGroup("Moss", {"Piece_Moss1", "Piece_Moss2"});  // its second level names no piece
    TazenPiece* moss = Board->CreatePiece(Tessil::String("Piece_Moss1"));
    main.SetPiece(1, 1, moss, false, Ease::OutBack, 0, 0, false, nullptr);
    // The next level's key has no definition, so no successor can be made. The piece must keep its
    // cell and not be popped, or the cell would be left empty.
    moss->Upgrade(*Board, 1);
    EXPECT_EQ(main.GetPiece(1, 1), moss);
    EXPECT_FALSE(moss->Popped);

    // The tower at the top was built from a definition that was never stored, so creating one by
    // key finds nothing.
    TazenPiece* loner = Board->CreatePiece(Tessil::String("Piece_Tower"));
    EXPECT_EQ(loner, nullptr);  // not in the table
    TazenPiece& rock = Make(Def("Piece_Rock", [](PieceInfo& d) { d.Layer = Varnik::Infos::LayerId::Main; }));
    main.SetPiece(0, 0, &rock, false, Ease::OutBack, 0, 0, false, nullptr);
    rock.Upgrade(*Board, 1);  // no group: nothing
    EXPECT_EQ(main.GetPiece(0, 0), &rock);
}

// ---------------------------------------------------------------- dishes, rainbow

TEST_F(PieceTest, MakeCompondDishWithTheCurrentTypeDoesNothingAndLineDrawsOnce) {
    // The ledger counts the draws made on the board's generator by name, which shows which dish
    // changes consume randomness.
    DrawLedger ledger;
    ledger.Attach(Board->Random(), "board");
    Board->Ledger = &ledger;
    TazenPiece& p = Make(Food());
    p.MakeCompondDish(*Board, DishTypes::None, true);
    EXPECT_TRUE(Calls("StartEffectActor").empty());
    // Line is a request, not a final type: one draw settles it as horizontal or vertical, and that
    // result is what the piece keeps.
    p.MakeCompondDish(*Board, DishTypes::Line, true);
    EXPECT_EQ(ledger.Count("TazenPiece.MakeCompondDish_Random"), 1);
    EXPECT_EQ(ledger.Total(), 1);
    EXPECT_TRUE(p.CompondDishType() == DishTypes::Horizontal || p.CompondDishType() == DishTypes::Vertical);
    EXPECT_EQ(Calls("StartEffectActor"),
              (std::vector<std::string>{"piece#1 StartEffectActor(\"EffectActor.CombineDishLine\")"}));
    Lines.clear();
    // Asking for the type the piece already has is ignored: no view call, no effect and no further
    // draw.
    p.MakeCompondDish(*Board, p.CompondDishType(), true);
    EXPECT_TRUE(Calls("MakeCompondDish").empty());
    EXPECT_TRUE(Calls("StartEffectActor").empty());
    EXPECT_EQ(ledger.Total(), 1);
    // Around shares the cross effect and is not random, so the total stays at 1.
    p.MakeCompondDish(*Board, DishTypes::Around, true);
    EXPECT_EQ(Calls("StartEffectActor"),
              (std::vector<std::string>{"piece#1 StartEffectActor(\"EffectActor.CombineDishCross\")"}));
    EXPECT_EQ(ledger.Total(), 1);
    Board->Ledger = nullptr;  // the ledger goes before the fixture's board
}

TEST_F(PieceTest, RandomDishFollowsTheBoardGenerator) {
    Board->Random().Seed(777);
    // A second generator with the same seed predicts the results. Both stay in step only if the
    // piece makes exactly one draw per dish; an extra draw would shift the later passes.
    Tessil::Helpers::SeededRandom same(777);
    TazenPiece& p = Make(Food());
    for (int i = 0; i < 8; ++i) {
        // Takes the previous dish off, so a type left over from the last pass cannot satisfy the
        // check.
        p.UnmakeCompondDishPiece();
        p.MakeCompondDish_Random(*Board);
        EXPECT_EQ(p.CompondDishType(), same.Range(1, 3) == 1 ? DishTypes::Horizontal : DishTypes::Vertical);
    }
}

TEST_F(PieceTest, ADishOfFoodFloatsOnlyWhenRulesAbilityAndModeAllowIt) {
    SetRules("<OptionDishFoodFloating>true</OptionDishFoodFloating>");
    GamePlays::SetLevel(MakeAbilityMode(true));
    TazenPiece& p = Make(Food());
    p.MakeCompondDish(*Board, DishTypes::Cross, false);
    EXPECT_TRUE(p.GetLogic<PieceLogic_SelfFloating>()->IsSelfFloating());
    EXPECT_TRUE(p.IsFloating());

    // From here one condition is removed at a time. A decided game stops the floating although the
    // rule and the mode still allow it.
    Board->SetGameResultForTests(GameResults::Win);
    TazenPiece& late = Make(Food());
    late.MakeCompondDish(*Board, DishTypes::Cross, false);
    EXPECT_FALSE(late.IsFloating());
    // The result is put back, so the last check depends on the missing ability alone.
    Board->SetGameResultForTests(GameResults::None);
    GamePlays::SetLevel(MakeAbilityMode(false));
    TazenPiece& noMode = Make(Food());
    noMode.MakeCompondDish(*Board, DishTypes::Cross, false);
    EXPECT_FALSE(noMode.IsFloating());
}

TEST_F(PieceTest, MakeRainbowPieceWithoutARainbowKeepsTheDefinitionAndWarns) {
    TazenPiece& p = Make(Food());
    // Marks the piece so the failed change can be seen to leave it untouched: a successful change
    // clears this flag, as checked further down.
    p.MakePowerPiece();
    p.MakeRainbowPiece();
    EXPECT_EQ(p.TypeId(), "Piece_Food_Sushi");
    EXPECT_TRUE(p.IsPowerPiece);
    const auto logs = Device->PlainLogs();
    ASSERT_FALSE(logs.empty());
    // The log entry names the piece. One that was never placed prints -1 for both coordinates.
    EXPECT_NE(logs.back().Text.find("Piece[-1,-1][Piece_Food_Sushi]"), std::string::npos);

    AddPieces("<P><Key>Piece_Rainbow</Key><SpecialType>RainBow</SpecialType></P>");
    SetRules("<RainbowPiece>Piece_Rainbow</RainbowPiece>");
    const auto logics = Kinds(p);
    p.MakeRainbowPiece();
    EXPECT_TRUE(p.IsRainbow());
    EXPECT_FALSE(p.IsPowerPiece);
    // The change swaps the definition but attaches and removes no logics, so the piece keeps those
    // of the food it was made from.
    EXPECT_EQ(Kinds(p), logics);
    // One call in total: the first attempt, which had no rainbow to use, never reached the view.
    EXPECT_EQ(Calls("MakeRainbowPiece").size(), 1u);
}

// ---------------------------------------------------------------- errors and text

TEST_F(PieceTest, ConstructionAndInitialisationErrors) {
    EXPECT_THROW(TazenPiece(1, std::weak_ptr<IPieceView>()), Tessil::ArgumentNullException);
    TazenPiece* p = Arena.Create(View->CreatePiece());
    // The rejected null leaves the piece uninitialised, so the proper call that follows still
    // works. After that a second definition is refused.
    EXPECT_THROW(p->InitializePieceInfo(nullptr), Tessil::ArgumentNullException);
    p->InitializePieceInfo(Food());
    try {
        p->InitializePieceInfo(Food());
        ADD_FAILURE() << "second initialisation";
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "");
    }
    std::weak_ptr<IPieceView> gone;
    {
        auto view = std::make_shared<HeadlessPieceView>(Context, *View, 99);
        gone = view;
        TazenPiece* q = Arena.Create(gone);
        // The view is alive when the piece is created and gone when it is initialised. The piece
        // holds it weakly, so construction succeeds and the missing view is detected only on
        // initialisation.
        view.reset();
        try {
            q->InitializePieceInfo(Food());
            ADD_FAILURE() << "expired view";
        } catch (const Tessil::NullReferenceException& e) {
            EXPECT_EQ(e.Message(), "");
        }
    }
}

TEST_F(PieceTest, ToStringShowsCellAndType) {
    TazenPiece& p = Make(Food("Piece_Food_Sushi"));
    p.UpdatePosition(*Board, LayerId::Main, 3, 5);
    EXPECT_EQ(p.ToString(), "Piece[3,5][Piece_Food_Sushi]");
}

TEST_F(PieceTest, APieceSlotTakesThePiecesTypeUnlessGivenAnother) {
    TazenPiece& p = Make(Food("Piece_Food_Crab"));
    // No override is given here, so the slot takes the key of the piece, and the blast option
    // starts at None.
    const PieceRef own(&p, DishTypes::Cross, LayerId::Main, 2, 6, 1, Tessil::String());
    EXPECT_EQ(own.OverrideTypeId, "Piece_Food_Crab");
    EXPECT_EQ(own.CompondDishType, DishTypes::Cross);
    EXPECT_EQ(own.BlastOption, BlastOptions::None);
    const PieceRef other(&p, DishTypes::None, LayerId::Main, 2, 6, 0, Tessil::String("Piece_Food_Sushi"));
    EXPECT_EQ(other.OverrideTypeId, "Piece_Food_Sushi");
}

TEST(PopStateTest, HitsCountDamageUnwrapAndQueues) {
    EXPECT_FALSE(PopState::GetFailed().PieceHit());
    EXPECT_FALSE(PopState::GetFailed(PopResult::DefendArea).PieceHit());
    // A failed pop can still count as a hit: damage, unwrapping and joining a queue all affected
    // the piece though it did not leave the board. A failure without such a result, or one caused
    // by a defended area, does not.
    for (auto r : {PopResult::QueueRainbow, PopResult::ReduceHp, PopResult::Unwrap, PopResult::Pop})
        EXPECT_TRUE(PopState::GetFailed(r).PieceHit());
    // Success alone is enough for a hit, even with the result None.
    const PopState ok = PopState::GetSuccess(PopResult::None, nullptr);
    EXPECT_TRUE(ok.Success);
    EXPECT_TRUE(ok.PieceHit());
}

namespace VarnikPieceTest {
namespace {

// A pop still playing when the board goes must not call back into its piece.
TEST_F(PieceTest, APieceGoneBeforeItsPopEndsIsForgottenByItsView) {
    AddPieces("<P><Key>Food_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop></P>");
    MakeBoard(false);
    TazenPiece* food = Board->GetLayer(LayerId::Main)->CreatePiece(2, 2, Tessil::String("Food_A"), false);
    ASSERT_NE(food, nullptr);
    // This shared pointer keeps the view alive after the board is gone, so its link to the piece
    // can still be examined.
    auto view = std::dynamic_pointer_cast<HeadlessPieceView>(food->PieceView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Piece(), food);
    food->ScaleInPopAndEnd(*View, 0.0f);
    EXPECT_EQ(Scheduler.PendingCount(), 1);
    // The pop still has one pending callback at this moment. Destroying the board must clear the
    // view's pointer to the piece and cancel that callback.
    Board.reset();
    EXPECT_EQ(view->Piece(), nullptr);
    // The pop's end went with the piece: nothing reaches freed memory.
    EXPECT_EQ(Scheduler.PendingCount(), 0);
    // Runs 20 frames of 0.05, one second of game time, to let anything left behind fire.
    for (int i = 0; i < 20; ++i) {
        Time.Advance(0.05f);
        Scheduler.RunFrame(0.05f);
    }
    EXPECT_TRUE(view->IsAlive());
}

}  // namespace
}  // namespace VarnikPieceTest
