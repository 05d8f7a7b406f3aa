/*
 * Checks the skills a defender uses to put pieces on the board, by casting each one on a test
 * board and inspecting what it leaves behind. The usual path is the same: the factory makes a
 * skill, the cast appends placer actions to the board's list, and the test reads their requests or
 * runs them and looks at the cells. Random draws are counted by a shared ledger, so tests can
 * prove that a cast draws nothing, or that aiming and casting draw equally. The last part leaves
 * single skills behind and plays a whole defender's turn through the pet row twice, comparing the
 * resulting boards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/helpers/SeededRandom.h"
#include "game/board/DrawLedger.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/tests/placer_fixture.h"
#include "game/skills/DefendSkills.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"
#include "game/skills/tests/SkillTestSupport.h"
#include "model/registry/Cards.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"

namespace VarnikPieceTest {
namespace {

using Code = Varnik::Model::SkillStatusCode;
using Varnik::Model::DefendSkillTypes;

// The placer board full of food, with the pieces and rules the defence
// skills put down, and a defender's pet whose find option and open-area
// mode the skills must pass on.
class DefendPlaceSkills : public PlacerTest {
protected:
    void SetUp() override {
        PlacerTest::SetUp();
        // Food_S is the one piece added here with CanPutInStick. The red robot tests depend on it,
        // since they expect robots on Food_S and none on Food_A.
        AddPieces(
            "<P><Key>Stone2</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop></P>"
            "<P><Key>Stone3</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop></P>"
            "<P><Key>Bubble</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop></P>"
            "<P><Key>RobotRed</Key><Layer>Main</Layer><CanPop>true</CanPop></P>"
            "<P><Key>Food_S</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch>"
            "<CanPutInStick>true</CanPutInStick></P>");
        // The dish cases expect powers 1, 2 and 3 to give Stone1, Stone2 and Stone3, the same
        // order as in this group, so a new stone should not be put in the middle.
        AddGroup("Stones", {"Stone1", "Stone2", "Stone3"});
        SetRules(
            "<AttackAreaPiece>Area_Attack</AttackAreaPiece><ClosedAreaPiece>Closed</ClosedAreaPiece>"
            "<GarbagePieces>Garbages</GarbagePieces><StonePieces>Stones</StonePieces>"
            "<LockPieces>Locks</LockPieces><StoneHotPiece>StoneHot</StoneHotPiece>"
            "<EggClosedPiece>EggClosed</EggClosedPiece><EggOpenedPiece>EggOpened</EggOpenedPiece>"
            "<BombPiece>Bomb</BombPiece><RainbowPiece>Rainbow</RainbowPiece>"
            "<PowerPieceDummy>Marker</PowerPieceDummy><BubblePiece>Bubble</BubblePiece>"
            "<RobotPieceRed>RobotRed</RobotPieceRed>");
        MakeFullBoard();
        // Only the board's generator is attached here. A test that also wants a skill's own draws
        // counted attaches that skill's Random itself, and Total then covers both.
        Ledger.Attach(Board->Random(), "board");
        Board->Ledger = &Ledger;
        Pet = std::make_shared<Varnik::Model::PetInfo>();
        // This is the default for the tests. Those that need to see the pet's option passed on
        // overwrite it with FoodBottom before they make the skill.
        Pet->DefendFindOption = PieceFindOptions::FoodUp4;
    }
    void TearDown() override {
        // The board holds a bare pointer to a ledger owned by this fixture, whose members are
        // destroyed before those of its base, so the pointer is dropped before anything else is
        // taken down.
        Board->Ledger = nullptr;
        PlacerTest::TearDown();
    }

    // A defender's skill of the type from the factory, as the pet row sets it up.
    std::shared_ptr<TazenSkill> Make(DefendSkillTypes type, int32_t value, int32_t power, int32_t seed = 77) {
        auto skill = SkillManager::CreateSkill(type);
        // A fatal assertion cannot be used in a function that returns a value, so a missing skill
        // is recorded as a failure with the type's number and handed back as null.
        EXPECT_NE(skill, nullptr) << static_cast<int>(type);
        if (!skill) return nullptr;
        skill->Side = PlayerSides::DefenderSide;
        skill->Info = Pet;
        // Sibling4 is deliberately not the One that several lock cases expect, so a request shows
        // whether the skill passed this mode on or set its own.
        skill->SkillAreaMode = SkillOpenAreaMode::Sibling4;
        skill->SkillValue = value;
        skill->SkillPower = power;
        skill->UpdateSeed(seed);
        // One counter serves all skills made in a test, so a loop over several types sets it back
        // to 0 before each cast. The callback captures the fixture and must not run after it is
        // gone.
        skill->SkillFinished.Add([this] { ++Finished; });
        return skill;
    }
    // The placers the cast added to the board's list.
    std::vector<std::shared_ptr<PieceAction>> CastAndTake(TazenSkill& skill, Code expected = Code::Success) {
        // The new placers are told apart by position: with 2 in the list before the cast and 5
        // after it, the last 3 are returned. This holds as long as casts append at the end.
        const std::size_t before = Board->PiecePlacers().size();
        EXPECT_EQ(skill.CastSkill(Board.get()), expected);
        const auto& all = Board->PiecePlacers();
        // If the list were shorter after the cast, the start index would lie past its end. Taking
        // the smaller value gives an empty result instead of an invalid range.
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end()};
    }
    // Game time passes and the board steps, as in a game.
    void Step(float dt) {
        // The clock moves first so that the board's update and the scheduled work both run at the
        // new time. Skills are not updated here; a test that needs UpdateSkillCasting calls it
        // itself.
        Time.Advance(dt);
        Board->Update();
        Scheduler.RunFrame(dt);
    }
    // Looks at one layer of the 8 by 8 board, the one KeyAt reads when no layer is given. Locks
    // lie on the up layer and need a count of their own.
    int CountKey(const std::string& key) {
        int n = 0;
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) n += KeyAt(u, v) == key ? 1 : 0;
        return n;
    }
    // The cells the view was asked to mark since the last look.
    std::vector<Int2> Aimed() {
        std::vector<Int2> out;
        for (const auto& l : Lines) {
            const auto at = l.find("ShowSkillAiming(");
            int u = 0, v = 0;
            // The npos test has to come first, because the offset is used in pointer arithmetic. A
            // line counts only if both numbers could be read, so a cut-off entry adds no cell.
            if (at != std::string::npos && std::sscanf(l.c_str() + at, "ShowSkillAiming(%d, %d", &u, &v) == 2)
                out.emplace_back(u, v);
        }
        // The whole log is emptied, not just the aiming lines, so CountLines checks on the same
        // output must run before this call.
        Lines.clear();
        return out;
    }
    // A placer without a request and one without a cell list both read as empty here. A test that
    // must tell a missing list from an empty one looks at the optional directly.
    static std::vector<Int2> Positions(const PieceAction& placer) {
        if (!placer.MultipleRequest || !placer.MultipleRequest->Positions) return {};
        return *placer.MultipleRequest->Positions;
    }
    // Drops order and repeats. It suits checks where the order of cells is left open, and
    // comparing its size with the list's size reveals a cell that was given twice.
    static std::set<std::pair<int, int>> AsSet(const std::vector<Int2>& cells) {
        std::set<std::pair<int, int>> s;
        for (Int2 c : cells) s.emplace(c.U, c.V);
        return s;
    }

    DrawLedger Ledger;
    std::shared_ptr<Varnik::Model::PetInfo> Pet;
    int Finished = 0;
};

// Also true for classes derived from T, and false for a null pointer, since dynamic_cast of null
// gives null. As a plain function template it can be stored by address in the case table.
template <class T>
bool Is(const std::shared_ptr<PieceAction>& p) {
    return dynamic_cast<T*>(p.get()) != nullptr;
}

// ---------------------------------------------------------------- the placer family

struct PlacerCase {
    const char* Name;
    DefendSkillTypes Type;
    bool (*IsClass)(const std::shared_ptr<PieceAction>&);
    bool OneForAll;       // one placer taking the value as its count
    bool PowerIgnored;    // the request keeps the factory's power of 1
};

// Some rows share a class: both garbage types give GarbagePlacer and both egg types EggPlacer. The
// class check alone cannot separate them, which is why the garbage pair and the egg pair have
// tests of their own below.
const PlacerCase kPlacerCases[] = {
    {"garbage", DefendSkillTypes::CreateGarbage, Is<GarbagePlacer>, false, false},
    {"garbage bottom", DefendSkillTypes::CreateGarbageBottom, Is<GarbagePlacer>, false, false},
    {"stone", DefendSkillTypes::CreateStone, Is<StonePlacer>, false, false},
    {"hot stone", DefendSkillTypes::CreateStoneHot, Is<StoneHotPlacer>, false, false},
    {"stove", DefendSkillTypes::CreateStove, Is<StovePlacer>, false, false},
    {"ice", DefendSkillTypes::CreateIce, Is<IcePlacer>, false, false},
    {"frozen food", DefendSkillTypes::FreezeFood, Is<FreezePlacer>, false, false},
    {"boss", DefendSkillTypes::CreateTianGou, Is<BossTianGouPlacer>, false, false},
    {"bubble", DefendSkillTypes::CreateBubble, Is<BubblePlacer>, false, true},
    {"closed egg", DefendSkillTypes::CreateEggClosed, Is<EggPlacer>, false, true},
    {"opened egg", DefendSkillTypes::CreateEggOpened, Is<EggPlacer>, false, true},
    {"bomb garbage", DefendSkillTypes::CreateGarbageBomb, Is<BombGarbagePlacer>, true, false},
};

TEST_F(DefendPlaceSkills, ThePlacerFamilyQueuesItsPlacersWithTheirArgumentsUnstarted) {
    FillMain("Food_A");
    for (const auto& c : kPlacerCases) {
        // With power 3 and then 0 the requests carry 3 and then 0, except for the bubble and the
        // two eggs, which carry 1 in both rounds.
        for (int32_t power : {3, 0}) {
            SCOPED_TRACE(std::string(c.Name) + " power " + std::to_string(power));
            auto skill = Make(c.Type, 3, power);
            ASSERT_TRUE(skill);
            // Clears the draws made while filling the board and in earlier rounds, so the total
            // below belongs to this cast alone.
            Ledger.Reset();
            // Nothing steps the board in this test, so the placers of earlier rounds stay queued.
            // They don't disturb the counts because only the newly added tail is returned.
            const auto placers = CastAndTake(*skill);
            // Nothing drawn at the cast: the placers choose their cells when the board starts them.
            EXPECT_EQ(Ledger.Total(), 0);
            // A value of 3 means three placers for most rows, but a single one with Count 3 for
            // the bomb garbage.
            ASSERT_EQ(placers.size(), c.OneForAll ? 1u : 3u);
            for (const auto& p : placers) {
                EXPECT_TRUE(c.IsClass(p));
                EXPECT_FALSE(p->IsStarted());
                const PieceActionRequest& r = p->Request();
                EXPECT_EQ(r.OriginPosition, OriginPositionTypes::SkillFocus);
                EXPECT_EQ(r.Side, PlayerSides::DefenderSide);
                EXPECT_EQ(r.AreaMode, AreaModes::All);
                EXPECT_EQ(r.OpenAreaMode, SkillOpenAreaMode::Sibling4);
                EXPECT_EQ(r.Delay, 0.0f);
                // No list of cells is attached, in contrast to the robots and some of the locks,
                // whose cells are fixed at the cast.
                EXPECT_FALSE(p->MultipleRequest);
                if (c.OneForAll) {
                    EXPECT_EQ(r.Count, 3);
                    EXPECT_TRUE(r.TypeHint.IsNullOrEmpty());
                } else {
                    EXPECT_EQ(r.FindOption, PieceFindOptions::FoodUp4);
                }
                // A power of 0 still places, passing its 0 on.
                EXPECT_EQ(r.Power, c.PowerIgnored ? 1 : power);
            }
        }
    }
}

TEST_F(DefendPlaceSkills, AValueOfZeroCreatesNothingAndCountsAsCast) {
    FillMain("Food_A");
    for (const auto& c : kPlacerCases) {
        SCOPED_TRACE(c.Name);
        auto skill = Make(c.Type, 0, 2);
        EXPECT_TRUE(CastAndTake(*skill, Code::ValueNotValid).empty());
        EXPECT_TRUE(Board->PiecePoppers().empty());
        // The refusal still counts as a cast that ends on the next drain.
        EXPECT_TRUE(skill->IsSkillCasting());
        // The casting flag is cleared by work queued on the device, so it is still set right after
        // the refused cast and falls only once the queue is pumped.
        Device->Pump();
        EXPECT_FALSE(skill->IsSkillCasting());
    }
}

TEST_F(DefendPlaceSkills, GarbageAndGarbageBottomAreTheSameSkillForTheSamePet) {
    FillMain("Food_A");
    // Turns each request into one line of text, so that the two skills can be compared as lists
    // and a failure prints the fields that differ.
    auto requests = [&](DefendSkillTypes type) {
        auto skill = Make(type, 2, 2);
        std::vector<std::string> out;
        for (const auto& p : CastAndTake(*skill)) {
            const auto& r = p->Request();
            out.push_back(std::to_string(Is<GarbagePlacer>(p)) + " " + std::to_string(int(r.FindOption)) + " " +
                          std::to_string(r.Power) + " " + std::to_string(int(r.OpenAreaMode)) + " " +
                          r.EffectActorKey.str() + " " + r.Sound.str() + " " + std::to_string(p->IsStarted()));
        }
        return out;
    };
    // An option other than the fixture's default, set once for both skills, so the comparison runs
    // with the pet's choice and not with a value either type might have built in.
    Pet->DefendFindOption = PieceFindOptions::FoodBottom;
    const auto garbage = requests(DefendSkillTypes::CreateGarbage);
    // Without this check two empty lists would compare equal and the test would pass with nothing
    // placed.
    EXPECT_EQ(garbage.size(), 2u);
    EXPECT_EQ(garbage, requests(DefendSkillTypes::CreateGarbageBottom));
}

TEST_F(DefendPlaceSkills, EachPlacingSkillFinishesSevenTenthsOfASecondAfterItsCast) {
    FillMain("Food_A");
    for (auto type : {DefendSkillTypes::CreateStone, DefendSkillTypes::CreateDishStone, DefendSkillTypes::Lock}) {
        SCOPED_TRACE(static_cast<int>(type));
        Finished = 0;
        auto skill = Make(type, 1, 1);
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        // Six steps reach 0.6 s, where the skill must still be running. The next step of 0.11 s
        // leads to 0.71 s, a little past the limit, so rounding in the float sums cannot leave the
        // time just short of 0.7 s.
        for (int i = 0; i < 6; ++i) Step(0.1f);
        EXPECT_EQ(Finished, 0);
        Step(0.11f);
        EXPECT_EQ(Finished, 1);
        // Another 4 s let the placers finish their work before the next type is cast on the same
        // board.
        for (int i = 0; i < 40; ++i) Step(0.1f);
        Device->Pump();
    }
}

TEST_F(DefendPlaceSkills, TheEggSkillsPlaceTheEggTheirOptionNames) {
    FillMain("Food_A");
    for (auto [type, key] : {std::pair{DefendSkillTypes::CreateEggOpened, "EggOpened"},
                             std::pair{DefendSkillTypes::CreateEggClosed, "EggClosed"}}) {
        SCOPED_TRACE(key);
        auto skill = Make(type, 2, 1);
        // These placers come out of the cast unstarted, so each is started and run by hand. The
        // value of 2 gives two placers and so two eggs; the second round can share the board
        // because it counts a different key.
        for (const auto& p : CastAndTake(*skill)) {
            p->Start();
            Run(*p);
        }
        Settle();
        EXPECT_EQ(CountKey(key), 2);
    }
}

// ---------------------------------------------------------------- the dish family

TEST_F(DefendPlaceSkills, DishSkillsStartTheirDishPlacersAtOnceWithTheirTypeAndContent) {
    // Power selects the dish for stone, garbage and bubble: 1 gives a line, 2 or more a cross. The
    // ability turns a power 1 dish into a cross but leaves its content at Stone1, and the two hot
    // stone types fix the shape themselves.
    struct Case {
        const char* Name;
        DefendSkillTypes Type;
        int32_t Power;
        bool CrossAbility;
        DishTypes Dish;
        const char* Content;
    } cases[] = {
        {"stone, power 1: line", DefendSkillTypes::CreateDishStone, 1, false, DishTypes::Line, "Stone1"},
        {"stone, power 2: cross", DefendSkillTypes::CreateDishStone, 2, false, DishTypes::Cross, "Stone2"},
        {"stone, power 3: the third stone", DefendSkillTypes::CreateDishStone, 3, false, DishTypes::Cross, "Stone3"},
        {"stone with the cross ability", DefendSkillTypes::CreateDishStone, 1, true, DishTypes::Cross, "Stone1"},
        {"garbage", DefendSkillTypes::CreateDishGarbage, 1, false, DishTypes::Line, "Garbage1"},
        {"bubble", DefendSkillTypes::CreateDishBubble, 2, false, DishTypes::Cross, "Bubble"},
        {"hot stone line", DefendSkillTypes::CreateDishStoneHotLine, 1, false, DishTypes::Line, "StoneHot"},
        {"hot stone cross, even at power 1", DefendSkillTypes::CreateDishStoneHotCross, 1, false, DishTypes::Cross,
         "StoneHot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh board for each case keeps the final count honest: Stone1 is the content of two
        // rows, and leftovers from the first would make the later one count 4 instead of 2.
        MakeFullBoard();
        FillMain("Food_A");
        // The ability is shared state outside the skill, so it is written in each round, also when
        // false. Otherwise the cross row would turn the garbage line after it into a cross.
        GamePlays::Ability()->Defend_CreateCrossDish = c.CrossAbility;
        auto skill = Make(c.Type, 2, c.Power);
        const auto placers = CastAndTake(*skill);
        ASSERT_EQ(placers.size(), 2u);
        for (const auto& p : placers) {
            EXPECT_TRUE(Is<DishPlacer>(p));
            // Unlike the placer family above, dish placers are already running when the cast
            // returns, so Run can follow without a call to Start.
            EXPECT_TRUE(p->IsStarted());
            const PieceActionRequest& r = p->Request();
            EXPECT_EQ(r.DishType, c.Dish);
            EXPECT_EQ(r.OriginPosition, OriginPositionTypes::SkillFocus);
            EXPECT_EQ(r.Side, PlayerSides::DefenderSide);
            EXPECT_EQ(r.AreaMode, AreaModes::All);
            EXPECT_EQ(r.OpenAreaMode, SkillOpenAreaMode::Sibling4);
            EXPECT_TRUE(r.TypeHint.IsNullOrEmpty());
            EXPECT_EQ(r.ScoreAdd, 0.0f);
        }
        for (const auto& p : placers) Run(*p);
        // Each dish lands with the skill's content.
        EXPECT_EQ(CountKey(c.Content), 2);
    }
}

TEST_F(DefendPlaceSkills, TheAdditionalDishAbilityAddsDishesAndLightsTheBuffsThatGrantIt) {
    Varnik::Model::ModelFormatter::Initialize();
    auto granting = std::make_shared<Varnik::Model::PetInfo>();
    granting->Upgrades = std::make_shared<Varnik::Model::SkillUpgradeInfo>();
    granting->Upgrades->BuffDuration = 3;
    granting->DefendBuff = Varnik::Model::DefendAbilities::CreateDoubleDishAndBomb;
    // The card below names its pet by the key Granting, so the pet has to be stored under that key
    // before the buff is created from the card.
    VarnikModelTest::Store({{"Granting", {granting}}});
    auto card = std::make_shared<Varnik::Model::PlayerPetItem>();
    card->Pet = Tessil::String("Granting");
    card->Level = 1;
    auto& view = View->HeadlessBuffs(PlayerSides::DefenderSide);
    auto row = std::make_shared<TazenBuffList>(&view, &Board->BuffRowHost());
    row->Side = PlayerSides::DefenderSide;
    view.SetRow(row);
    ASSERT_TRUE(row->GetOrCreateBuff(card, OriginPositionTypes::Skill1, false));
    FillMain("Food_A");

    GamePlays::Ability()->Defend_CreateAdditionalDish = 2;
    // Clears what creating the buff may have logged, so the single highlight counted below comes
    // from the cast.
    Lines.clear();
    auto skill = Make(DefendSkillTypes::CreateDishGarbage, 1, 1);
    const auto placers = CastAndTake(*skill);
    // The skill's value of 1 plus the 2 dishes of the ability gives 3 placers.
    EXPECT_EQ(placers.size(), 3u);
    for (const auto& p : placers) EXPECT_TRUE(p->IsStarted());
    EXPECT_EQ(CountLines("HighlightEffect"), 1);

    // Without the ability: the skill's own count, and no highlight.
    GamePlays::Ability()->Defend_CreateAdditionalDish = 0;
    // The first cast is played out for 2 s and its queued work pumped, so none of its output lands
    // in the log of the second one.
    Device->Pump();
    for (int i = 0; i < 20; ++i) Step(0.1f);
    Device->Pump();
    Lines.clear();
    auto plain = Make(DefendSkillTypes::CreateDishGarbage, 1, 1);
    EXPECT_EQ(CastAndTake(*plain).size(), 1u);
    EXPECT_EQ(CountLines("HighlightEffect"), 0);
    // The row was built with the addresses of the view and of the board's host, so it is taken off
    // the view while both still exist.
    view.SetRow(nullptr);
}

TEST_F(DefendPlaceSkills, ADishSkillWithValueZeroMakesNoDish) {
    FillMain("Food_A");
    // With the ability at 2, a plain sum would give two dishes for a value of 0. The cast must be
    // refused before the extra dishes are counted.
    GamePlays::Ability()->Defend_CreateAdditionalDish = 2;
    auto skill = Make(DefendSkillTypes::CreateDishStone, 0, 1);
    EXPECT_TRUE(CastAndTake(*skill, Code::ValueNotValid).empty());
}

// ---------------------------------------------------------------- red robots

TEST_F(DefendPlaceSkills, RedRobotsAimAtTheCellsTheirPlacerReceivesWithEqualDraws) {
    // Special pieces are put down before FillMain, which covers the cells that are left, so the
    // boss stays at (3, 3) in the middle of the food.
    Put(3, 3, "BossA");
    // Food the stick can take: a robot may replace it.
    FillMain("Food_S");
    auto skill = Make(DefendSkillTypes::CreateBombRobot, 5, 2, 4242);
    // The ledger now counts the skill's generator as well as the board's, so a draw from either
    // shows up in the totals compared below.
    Ledger.Attach(skill->Random, "skill");

    // Check, aim and cast are measured one by one, with a reset before each. They can agree on the
    // cells only if each starts from the same generator state and draws equally often; an extra
    // draw in one of them would make the robots land elsewhere than shown.
    Ledger.Reset();
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    const int64_t checkDraws = Ledger.Total();
    Lines.clear();
    Ledger.Reset();
    skill->ShowSkillAiming(Board.get());
    const int64_t aimDraws = Ledger.Total();
    EXPECT_EQ(CountLines("CreatePieceShape"), 5);
    EXPECT_EQ(CountLines("RobotRed"), 5);
    // Has to follow the two line counts, because Aimed empties the log.
    const auto aimed = Aimed();
    ASSERT_EQ(aimed.size(), 5u);
    // The four cells beside the boss come first.
    const std::set<std::pair<int, int>> besideBoss = {{3, 2}, {4, 3}, {3, 4}, {2, 3}};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(besideBoss.count({aimed[i].U, aimed[i].V})) << i;

    Ledger.Reset();
    const auto placers = CastAndTake(*skill);
    EXPECT_EQ(Ledger.Total(), aimDraws);
    EXPECT_EQ(checkDraws, aimDraws);
    EXPECT_GT(aimDraws, 0);
    ASSERT_EQ(placers.size(), 1u);
    ASSERT_TRUE(Is<RobotRedPlacer>(placers[0]));
    const auto& placer = *placers[0];
    EXPECT_TRUE(placer.IsStarted());
    // Compared as lists, so the placer must receive the aimed cells in the same order, not just
    // the same set.
    EXPECT_EQ(Positions(placer), aimed);
    EXPECT_EQ(placer.Request().OriginPosition, OriginPositionTypes::SkillFocus);
    EXPECT_EQ(placer.Request().Side, PlayerSides::DefenderSide);
    EXPECT_EQ(placer.Request().Power, 2);
    EXPECT_EQ(placer.Request().WrapType, PieceWrapType::SleepOneStep);
    EXPECT_EQ(static_cast<const DSkill_CreateRobotRed&>(*skill).Placer(), placers[0]);

    // The skill ends on the first update after its placer finished, not on a timer.
    int frames = 0;
    // The cap of 40 frames, or 4 s, makes a placer that never ends fail the assertion after the
    // loop instead of hanging the test.
    while (!placer.IsFinished && frames < 40) {
        // The skill is updated before the board steps, so in the round in which the placer
        // finishes the skill has not noticed yet. That is why Finished is still 0 after the loop
        // and becomes 1 with one more update, which also lets go of the placer.
        skill->UpdateSkillCasting(Board.get());
        EXPECT_EQ(Finished, 0);
        Step(0.1f);
        ++frames;
    }
    ASSERT_TRUE(placer.IsFinished);
    EXPECT_EQ(Finished, 0);
    skill->UpdateSkillCasting(Board.get());
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(static_cast<const DSkill_CreateRobotRed&>(*skill).Placer(), nullptr);
    Settle();
    for (Int2 c : aimed) {
        EXPECT_EQ(KeyAt(c.U, c.V), "RobotRed");
        TazenPiece* robot = Board->LayerMain().GetPiece(c.U, c.V);
        ASSERT_TRUE(robot);
        EXPECT_EQ(robot->WrapType, PieceWrapType::SleepOneStep);
        EXPECT_EQ(robot->Attack, 2);
    }
}

TEST_F(DefendPlaceSkills, RedRobotsWithoutAPlaceOrWithFewerPlacesThanAsked) {
    auto skill = Make(DefendSkillTypes::CreateBombRobot, 3, 1);
    // An empty board and obstacles give no cell.
    Put(2, 2, "Stone1");
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::PlaceNotFound);
    Lines.clear();
    skill->ShowSkillAiming(Board.get());
    EXPECT_TRUE(Aimed().empty());
    EXPECT_TRUE(CastAndTake(*skill, Code::PlaceNotFound).empty());
    // A refused cast also reports its end, but through the device queue, so the count reaches 1
    // only after the pump.
    Device->Pump();
    EXPECT_EQ(Finished, 1);

    // Three robots are asked for and two cells qualify, which is still a success: the one placer
    // gets just those two.
    Put(5, 5, "Food_S");
    Put(6, 1, "Food_S");
    Put(1, 1, "Food_A");  // not for the stick: no robot
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    const auto placers = CastAndTake(*skill);
    ASSERT_EQ(placers.size(), 1u);
    EXPECT_EQ(AsSet(Positions(*placers[0])), (std::set<std::pair<int, int>>{{5, 5}, {6, 1}}));

    auto none = Make(DefendSkillTypes::CreateBombRobot, 0, 1);
    EXPECT_EQ(none->CheckSkill(Board.get()), Code::ValueNotValid);
}

// ---------------------------------------------------------------- locks

TEST_F(DefendPlaceSkills, EveryLockSkillBuildsOneLockPlacerAsItsRowSays) {
    // Now is whether the placer is already running after the cast, and Cells whether the skill
    // hands it a list. In these rows the running placers carry One and the waiting ones the
    // Sibling4 set by Make. Rows with Cells have no find option, since the skill has chosen; the
    // thick row is the one of them that keeps Count at 3.
    struct Case {
        const char* Name;
        DefendSkillTypes Type;
        bool Now;
        PieceFindOptions Find;
        SkillOpenAreaMode Open;
        int32_t Count;
        bool Cells;
    } cases[] = {
        {"lock", DefendSkillTypes::Lock, false, PieceFindOptions::BesideTarget, SkillOpenAreaMode::Sibling4, 3, false},
        {"lock side", DefendSkillTypes::LockSide, false, PieceFindOptions::BesideTarget, SkillOpenAreaMode::Sibling4, 3,
         false},
        {"lock upper", DefendSkillTypes::LockUpper, false, PieceFindOptions::FoodUp4, SkillOpenAreaMode::Sibling4, 3,
         false},
        {"on attack area", DefendSkillTypes::LockOnAttackArea, true, PieceFindOptions::FoodUp7, SkillOpenAreaMode::One,
         3, false},
        {"on boundary: the pet's option", DefendSkillTypes::LockOnBoundary, true, PieceFindOptions::FoodBottom,
         SkillOpenAreaMode::One, 3, false},
        {"boundary cross", DefendSkillTypes::LockOnBoundaryCross, true, PieceFindOptions::None, SkillOpenAreaMode::One,
         1, true},
        {"targets bottom up", DefendSkillTypes::LockTargetButtomUp, true, PieceFindOptions::None,
         SkillOpenAreaMode::One, 1, true},
        {"thick", DefendSkillTypes::LockThick, false, PieceFindOptions::None, SkillOpenAreaMode::Sibling4, 3, true},
        {"target", DefendSkillTypes::LockTarget, true, PieceFindOptions::None, SkillOpenAreaMode::One, 1, true},
        {"target on attack area", DefendSkillTypes::LockTargetOnAttackArea, true, PieceFindOptions::None,
         SkillOpenAreaMode::One, 1, true},
    };
    FillMain("Food_A");
    // No other row expects FoodBottom, so finding it in the boundary row proves that it came from
    // the pet, and its absence elsewhere that those skills use their own option.
    Pet->DefendFindOption = PieceFindOptions::FoodBottom;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto skill = Make(c.Type, 3, 2);
        ASSERT_TRUE(skill);
        const auto placers = CastAndTake(*skill);
        ASSERT_EQ(placers.size(), 1u);
        const auto& p = placers[0];
        EXPECT_TRUE(Is<LockPlacer>(p));
        EXPECT_EQ(p->IsStarted(), c.Now);
        const PieceActionRequest& r = p->Request();
        EXPECT_EQ(r.OriginPosition, OriginPositionTypes::SkillFocus);
        EXPECT_EQ(r.Side, PlayerSides::DefenderSide);
        EXPECT_EQ(r.Power, 2);
        EXPECT_EQ(r.Delay, 0.0f);
        EXPECT_EQ(r.AreaMode, AreaModes::All);
        EXPECT_EQ(r.FindOption, c.Find);
        EXPECT_EQ(r.OpenAreaMode, c.Open);
        EXPECT_EQ(r.Count, c.Count);
        EXPECT_EQ(p->MultipleRequest != nullptr, c.Cells);
        if (p->MultipleRequest) {
            // Only the presence of the list is checked. This board has no target or attack area,
            // so a skill that looks for them may rightly hand over an empty one.
            EXPECT_TRUE(p->MultipleRequest->Positions.has_value());
        }
        // Power 0 or value 0 is refused before anything is built.
        for (auto [value, power] : {std::pair{3, 0}, std::pair{0, 2}}) {
            // Locks treat a power of 0 as invalid, unlike the placer family above, which still
            // casts and passes the 0 on.
            auto refused = Make(c.Type, value, power);
            EXPECT_TRUE(CastAndTake(*refused, Code::ValueNotValid).empty());
        }
    }
    // The factory knows no skill for these three types. It is called directly because Make would
    // record the null as a failure.
    for (auto t : {DefendSkillTypes::LockVertLine3, DefendSkillTypes::LockVertLine3Buttom, DefendSkillTypes::LockCross5})
        EXPECT_EQ(SkillManager::CreateSkill(t), nullptr) << static_cast<int>(t);
}

TEST_F(DefendPlaceSkills, BoundaryCrossesLockEachCellOnceAndStopAtTheEdge) {
    FillMain("Food_A");
    Attack({{0, 0}});
    // A locked piece is no centre, yet may be a neighbour.
    Put(1, 0, "Lock1", LayerId::Up);
    auto one = Make(DefendSkillTypes::LockOnBoundaryCross, 1, 1);
    auto placers = CastAndTake(*one);
    ASSERT_EQ(placers.size(), 1u);
    // The open corner (0, 0) borders (1, 0) and (0, 1), and the first is locked, so the centre is
    // (0, 1). After it come right (1, 1), above (0, 0) and below (0, 2); the left cell would be
    // (-1, 1), off the board, and is dropped.
    EXPECT_EQ(Positions(*placers[0]), V({{0, 1}, {1, 1}, {0, 0}, {0, 2}}));

    // Two crosses meeting at (0, 0) and (1, 1): each shared cell comes once.
    MakeFullBoard();
    FillMain("Food_A");
    Attack({{0, 0}});
    auto two = Make(DefendSkillTypes::LockOnBoundaryCross, 2, 1);
    placers = CastAndTake(*two);
    ASSERT_EQ(placers.size(), 1u);
    const auto cells = Positions(*placers[0]);
    // Each cross has four cells inside the board, and (0, 0) and (1, 1) belong to both, so 8 minus
    // 2 leaves 6. The set of equal size shows that none is repeated.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(AsSet(cells).size(), 6u);
    // Either centre may come first, but the rest of the order follows from it: the first cross is
    // complete, and the second adds only its centre and the one cell not yet listed.
    const bool rightFirst = cells[0] == Int2(1, 0);
    const auto expected = rightFirst ? V({{1, 0}, {0, 0}, {2, 0}, {1, 1}, {0, 1}, {0, 2}})
                                     : V({{0, 1}, {1, 1}, {0, 0}, {0, 2}, {1, 0}, {2, 0}});
    EXPECT_EQ(cells, expected);
}

TEST_F(DefendPlaceSkills, TargetsFromTheBottomUpLockTheTargetAndTheCellsAboveInsideTheBoard) {
    Put(3, 0, "Target");  // the top row: itself only
    Put(5, 1, "Target");  // row 1: itself and row 0
    Put(6, 6, "Target");  // neither in nor beside the attack area
    FillMain("Food_A");
    // Row 0 is the top, so the cells above a target have a smaller second number. For (5, 1) the
    // only one is (5, 0), and (3, 0) has none.
    Attack({{3, 0}, {5, 1}});
    auto skill = Make(DefendSkillTypes::LockTargetButtomUp, 3, 1);
    const auto placers = CastAndTake(*skill);
    ASSERT_EQ(placers.size(), 1u);
    const auto cells = Positions(*placers[0]);
    // The size is tested first because cells[0] is not valid on an empty list. The two targets may
    // come in either order, but a target is directly followed by the cells above it.
    const auto expected = cells.size() > 0 && cells[0] == Int2(3, 0) ? V({{3, 0}, {5, 1}, {5, 0}})
                                                                    : V({{5, 1}, {5, 0}, {3, 0}});
    EXPECT_EQ(cells, expected);
}

TEST_F(DefendPlaceSkills, TheThickestStacksGoFirstAndEqualStacksKeepTheColumnOrder) {
    FillMain("Food_A");
    auto flat = Make(DefendSkillTypes::LockThick, 3, 1);
    Ledger.Attach(flat->Random, "skill");
    Ledger.Reset();
    auto placers = CastAndTake(*flat);
    ASSERT_EQ(placers.size(), 1u);
    // With all stacks equal the result is simply the start of the first column, from the top down,
    // and the count below shows that no draw was used to break the tie.
    EXPECT_EQ(Positions(*placers[0]), V({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(Ledger.Total(), 0);

    // The locks on the up layer make these two stacks thicker than the rest. Column 4 precedes
    // column 6, so (4, 5) leads although it was put down second, and the third place goes to the
    // first plain stack, (0, 0). The placer of the flat cast is still waiting, so it has not
    // thickened that stack.
    Put(6, 2, "Lock1", LayerId::Up);
    Put(4, 5, "Lock1", LayerId::Up);
    auto thick = Make(DefendSkillTypes::LockThick, 3, 1);
    placers = CastAndTake(*thick);
    ASSERT_EQ(placers.size(), 1u);
    EXPECT_EQ(Positions(*placers[0]), V({{4, 5}, {6, 2}, {0, 0}}));
}

TEST_F(DefendPlaceSkills, LockTargetTakesTheFirstCellsOfTheLockFinderWithItsOwnGenerator) {
    for (Int2 t : V({{1, 7}, {4, 7}, {2, 3}, {6, 3}})) Put(t.U, t.V, "Target");
    FillMain("Food_A");
    struct Case {
        DefendSkillTypes Type;
        std::function<std::vector<Int2>(TazenBoard&, Tessil::Helpers::SeededRandom&, int32_t)> Finder;
    } cases[] = {{DefendSkillTypes::LockTarget, PieceFinderExtensions::FindTargetPositionsForLock},
                 {DefendSkillTypes::LockTargetOnAttackArea, PieceFinderExtensions::FindTargetPositionsForLockFar}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        DrawLedger expectedLedger;
        // Seeded with 901 like the skill below, so finder and skill go through the same sequence
        // of draws and must arrive at the same cells.
        Tessil::Helpers::SeededRandom reference(901);
        expectedLedger.Attach(reference, "reference");
        auto expected = c.Finder(*Board, reference, 2);
        // The finder gets 2, the skill's power, and its result is cut to the skill's value of 3.
        // This relies on it returning at least three cells, as a shorter list would be padded with
        // default ones.
        expected.resize(3);

        auto skill = Make(c.Type, 3, 2, 901);
        Ledger.Attach(skill->Random, "skill");
        Ledger.Reset();
        const auto placers = CastAndTake(*skill);
        ASSERT_EQ(placers.size(), 1u);
        EXPECT_EQ(Positions(*placers[0]), expected);
        EXPECT_EQ(Ledger.Total(), expectedLedger.Total());
        // The skill and its generator go away at the end of the round, while the ledger is used
        // again for the next case.
        Ledger.Detach(skill->Random);
    }
}

TEST_F(DefendPlaceSkills, LockTargetWithoutATargetSucceedsAndPlacesNothing) {
    FillMain("Food_A");
    auto skill = Make(DefendSkillTypes::LockTarget, 3, 1);
    const auto placers = CastAndTake(*skill);
    ASSERT_EQ(placers.size(), 1u);
    ASSERT_TRUE(placers[0]->MultipleRequest);
    // The list must exist and be empty. A missing list would be a different request, in which the
    // skill has not settled the cells.
    ASSERT_TRUE(placers[0]->MultipleRequest->Positions.has_value());
    EXPECT_TRUE(placers[0]->MultipleRequest->Positions->empty());
    EXPECT_TRUE(placers[0]->IsFinished);
    // The placer is finished at once, but the skill itself ends later; 2 s are well past its 0.7
    // s, and it must report its end exactly once.
    for (int i = 0; i < 20; ++i) Step(0.1f);
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(CountLines("LockPlaced"), 0);
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) EXPECT_EQ(Board->LayerUp().GetPiece(u, v), nullptr);
}

// ---------------------------------------------------------------- a defender's turn

// The defender's row casts a garbage, a lock and a stone-dish pet one after
// another, as its automatic turn does, on a board dealt by a card mode, with
// the game's frame of 1/60 s.
class DefenderTurn : public DefendPlaceSkills {
protected:
    void SetUp() override {
        DefendPlaceSkills::SetUp();
        Varnik::Model::ModelFormatter::Initialize();
        auto config = std::make_shared<Varnik::Model::TazenGameConfig>();
        // N is the key under which the level table is stored a few lines below, so the two must be
        // changed together.
        config->CardLevelUpNormal = Tessil::String("N");
        auto table = std::make_shared<Varnik::Model::CardLevelUpInfo>();
        table->Rare = Varnik::Model::RareValue::Normal;
        table->LevelUps.push_back(std::make_shared<Varnik::Model::CardLevelUpItem>());
        VarnikModelTest::Store({{"Game", {config}}, {"N", {table}}});
        // The keys G, L and D are the ones PlayTurn gives its cards. Here Pet is this class's
        // function, which hides the fixture member of the same name.
        VarnikModelTest::Store({{"G", {Pet(DefendSkillTypes::CreateGarbage)}},
                                {"L", {Pet(DefendSkillTypes::Lock)}},
                                {"D", {Pet(DefendSkillTypes::CreateDishStone)}}});
    }
    void TearDown() override {
        // Row, view and board refer to one another, and the view's pointer does not keep the board
        // alive. These links are cut before the base fixture takes the board down.
        Row.reset();
        View->HeadlessPets(PlayerSides::DefenderSide).SetRow(nullptr);
        View->SetBoardMain(nullptr);
        // The default config is shared by the whole process, so it is cleared to keep it from
        // reaching other tests.
        Varnik::Model::TazenGameConfig::Default(nullptr);
        DefendPlaceSkills::TearDown();
    }
    static std::shared_ptr<Varnik::Model::PetInfo> Pet(DefendSkillTypes type) {
        auto pet = std::make_shared<Varnik::Model::PetInfo>();
        pet->Upgrades = std::make_shared<Varnik::Model::SkillUpgradeInfo>();
        pet->Upgrades->SkillEnergy = 0;
        // A value of 2 is what the test at the end counts on: two garbages, two dishes, and one
        // lock placer that sets two locks.
        pet->Upgrades->SkillValue = 2;
        pet->Upgrades->SkillPower = 1;
        pet->DefendSkill = type;
        pet->DefendFindOption = PieceFindOptions::FoodUp4;
        return pet;
    }

    // One whole turn from a fresh board of `seed`; the main and up layers afterwards.
    std::string PlayTurn(int32_t seed) {
        auto mode = VarnikSkillTest::MakeCardMode();
        mode->SeedValue = seed;
        mode->Shuffle = false;
        mode->Level->Key = Tessil::String("Level_Test");
        mode->Level->WinCondition = std::make_shared<Varnik::Infos::LevelWinCondition_PopPiece>();
        for (const char* key : {"G", "L", "D"}) {
            auto card = std::make_shared<Varnik::Model::PlayerPetItem>();
            card->Pet = Tessil::String(key);
            card->Level = 1;
            mode->DefenderCards.push_back(card);
        }
        // On the second call a row and a board from the first turn still exist. The row goes first
        // and the view forgets the board before it is destroyed, as the view holds it without
        // owning it.
        View->HeadlessPets(PlayerSides::DefenderSide).SetRow(nullptr);
        Row.reset();
        View->SetBoardMain(nullptr);
        Board.reset();
        GamePlays::SetLevel(mode);
        // Clock and scheduler belong to the fixture and are not reset between turns, so the second
        // turn starts at a later time. Equal layouts therefore also show that the result does not
        // hang on the absolute time.
        BoardServices services;
        services.Scheduler = &Scheduler;
        services.Time = &Time;
        services.Goals.PopPiece = &Goal;
        services.Effects = Effects.get();
        services.Environment = Env.get();
        Board = std::make_unique<TazenBoard>(*View, services);
        View->AttachRowsTo(Board.get());
        // The view shares the board without owning it; the board seeds and loads the row it finds.
        View->SetBoardMain(std::shared_ptr<TazenBoard>(Board.get(), [](TazenBoard*) {}));
        auto& view = View->HeadlessPets(PlayerSides::DefenderSide);
        Row = std::make_shared<TazenPetList>(&view, &Host);
        Row->Side = PlayerSides::DefenderSide;
        view.SetRow(Row);
        // Must follow SetRow, because the row is seeded and loaded here only if the board finds it
        // in the view.
        Board->InitializeBoard();
        // The lock skill looks for cells beside a target, so two are put down before the food
        // fills the rest.
        for (Int2 t : V({{2, 6}, {5, 6}})) Put(t.U, t.V, "Target");
        FillMain("Food_A");
        // Puts the board into Idle directly, without playing through whatever state the start left
        // it in, so the first pet can cast at once.
        if (Board->ActionState() != BoardActionStates::Idle) Board->GotoState(BoardActionStates::Idle, 0.0f);

        constexpr float dt = 1.0f / 60.0f;
        bool heldWhilePlacing = true;
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Row->AutoShowAndCastSkill(i), Code::Success) << i;
            // At 1/60 s a frame, 600 frames give each pet up to 10 s. If that is not enough, the
            // loop ends and the checks after it report the pet by its index.
            for (int frame = 0; frame < 600; ++frame) {
                Time.Advance(dt);
                Board->Update();
                Row->UpdateSkillCasting();
                Scheduler.RunFrame(dt);
                Device->Pump();
                const bool placing = !Board->PiecePlacers().empty();
                // While a placer is at work the board must not be in Idle. The flag gathers this
                // over all frames and pets, so a breach gives one failure and not one for each
                // frame.
                if (placing && Board->IsInIdleState()) heldWhilePlacing = false;
                // A pet is done only when no placer or popper is left and the row has released it.
                // Leaving earlier would let the next cast overlap with this one.
                if (!placing && Board->PiecePoppers().empty() && !Row->CastingPet) break;
            }
            EXPECT_EQ(Row->CastingPet, nullptr) << i;
            EXPECT_TRUE(Board->PiecePlacers().empty()) << i;
        }
        EXPECT_TRUE(heldWhilePlacing);
        std::string layout;
        // Row by row, each cell becomes its main key, a slash and its up key, so one string
        // comparison covers position and content on both layers.
        for (int32_t v = 0; v < 8; ++v)
            for (int32_t u = 0; u < 8; ++u) layout += KeyAt(u, v) + "/" + KeyAt(u, v, LayerId::Up) + " ";
        return layout;
    }

    // Declared before Row and so destroyed after it, since Row holds this host's address.
    VarnikSkillTest::RecordingHost Host;
    std::shared_ptr<TazenPetList> Row;
};

TEST_F(DefenderTurn, TwoRunsOfTheSameSeedPlaceTheSamePiecesOnTheSameCells) {
    // The counts below read the board of this turn, so they have to come before the second
    // PlayTurn, which replaces it.
    const std::string first = PlayTurn(2468);
    // Every skill left its mark: two garbages, locks beside the targets, two stone dishes.
    EXPECT_EQ(CountKey("Garbage1"), 2);
    EXPECT_EQ(CountKey("Stone1"), 2);
    int locks = 0;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) locks += KeyAt(u, v, LayerId::Up) == "Lock1" ? 1 : 0;
    EXPECT_EQ(locks, 2);
    EXPECT_EQ(PlayTurn(2468), first);
}

}  // namespace
}  // namespace VarnikPieceTest
