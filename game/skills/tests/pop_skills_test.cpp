/*
 * Casts the pop skills on the test board and checks that the cells popped are the cells the aiming
 * marked. Make builds a seeded skill whose events count into Started and Finished, Cast steps
 * frames until it ends, and Aimed reads the marks out of Lines, the recorded view calls. Ledger
 * sees the draws of both the board's and the skill's generators, so aiming and casting can be
 * compared by draw count as well as by cells. Lines, the ledger and the two counters keep growing,
 * so a test resets them before the part it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "game/board/DrawLedger.h"
#include "game/pieces/tests/placer_fixture.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TazenPetList.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"

namespace VarnikPieceTest {
namespace {

using Code = Varnik::Model::SkillStatusCode;
using Varnik::Model::AttackSkillTypes;

// The action board filled with food, with targets, a boss, a stone and an
// attack area laid where a test says.
class PopSkills : public PlacerTest {
protected:
    void SetUp() override {
        PlacerTest::SetUp();
        Ledger.Attach(Board->Random(), "board");
        Board->Ledger = &Ledger;
    }
    // Ledger belongs to this class and is destroyed before the base fixture's members, so the
    // board must drop its raw pointer to it first.
    void TearDown() override {
        Board->Ledger = nullptr;
        PlacerTest::TearDown();
    }

    // Returns null after a failed expectation. The seed is set before the ledger is attached to
    // the skill's generator. The event handlers count into the fixture, so skills made in the same
    // test add to the same two counters.
    std::shared_ptr<TazenSkill> Make(AttackSkillTypes type, int32_t value, int32_t power, int32_t seed) {
        auto skill = SkillManager::CreateSkill(type);
        EXPECT_NE(skill, nullptr);
        if (!skill) return nullptr;
        skill->Side = PlayerSides::MySide;
        skill->SkillValue = value;
        skill->SkillPower = power;
        skill->UpdateSeed(seed);
        Ledger.Attach(skill->Random, "skill");
        skill->SkillStarted.Add([this] { ++Started; });
        skill->SkillFinished.Add([this] { ++Finished; });
        return skill;
    }
    // The cells the view was asked to mark since the last look.
    std::vector<Int2> Aimed() {
        // Reading also empties Lines, so a second call sees only newer marks, and a later
        // CountLines starts from here too. Both numbers must parse: "ShowSkillAiming(3, 7" gives
        // {3, 7}, while a line with fewer is skipped.
        std::vector<Int2> out;
        for (const auto& l : Lines) {
            const auto at = l.find("ShowSkillAiming(");
            int u = 0, v = 0;
            if (at != std::string::npos && std::sscanf(l.c_str() + at, "ShowSkillAiming(%d, %d", &u, &v) == 2)
                out.emplace_back(u, v);
        }
        Lines.clear();
        return out;
    }
    // A failed ASSERT here leaves only this helper, not the calling test. The default of 40 frames
    // of 0.1 gives a cast 4 seconds; one that runs longer is not reported here but shows up in the
    // test's Finished count.
    void Cast(TazenSkill& skill, int frames = 40) {
        ASSERT_EQ(skill.CastSkill(Board.get()), Code::Success);
        for (int i = 0; i < frames && skill.IsSkillCasting(); ++i) Frame(0.1f);
        Device->Pump();
    }
    static std::set<std::pair<int, int>> AsSet(const std::vector<Int2>& cells) {
        std::set<std::pair<int, int>> s;
        for (Int2 c : cells) s.emplace(c.U, c.V);
        return s;
    }

    DrawLedger Ledger;
    int Started = 0, Finished = 0;
};

TEST_F(PopSkills, PopTargetPopsTheCellsItAimedAtWithTheSameDraws) {
    const std::vector<Int2> targets = {{1, 7}, {4, 7}, {6, 7}, {2, 3}, {5, 3}};
    for (Int2 t : targets) Put(t.U, t.V, "Target");
    FillMain("Food_A");
    auto skill = Make(AttackSkillTypes::PopTarget, 3, 1, 4711);
    ASSERT_TRUE(skill);
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    Lines.clear();
    // The check above may draw too, so the count starts again here and covers the aiming alone.
    Ledger.Reset();
    skill->ShowSkillAiming(Board.get());
    const auto aimed = Aimed();
    const int64_t aimDraws = Ledger.Total();
    ASSERT_EQ(aimed.size(), 3u);
    // The bottom row's targets come first.
    for (Int2 a : aimed) EXPECT_EQ(a.V, 7);

    Ledger.Reset();
    Cast(*skill);
    EXPECT_EQ(Ledger.Total(), aimDraws);
    // Guards the comparison above, which would also hold if neither pass had drawn anything.
    EXPECT_GT(aimDraws, 0);
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Finished, 1);
    std::set<std::pair<int, int>> popped;
    for (Int2 t : targets)
        if (KeyAt(t.U, t.V) != "Target") popped.emplace(t.U, t.V);
    EXPECT_EQ(popped, AsSet(aimed));
}

// With power 3 a cell is popped three times on one impact; a target gone after
// the first pop fails the other two, which score nothing, and the cast ends
// with that one flight.
TEST_F(PopSkills, ThreePopsOnOneImpactScoreOnlyTheSuccesses) {
    for (const int32_t power : {1, 3}) {
        MakeFullBoard();
        // SetUp wired the ledger to the board it had then; MakeFullBoard runs again on each pass,
        // so the wiring is repeated for the current board.
        Ledger.Attach(Board->Random(), "board");
        Board->Ledger = &Ledger;
        Put(3, 7, "Target");
        FillMain("Food_A");
        auto skill = Make(AttackSkillTypes::PopTarget, 1, power, 99);
        ASSERT_TRUE(skill);
        Started = Finished = 0;
        Lines.clear();
        Cast(*skill);
        EXPECT_NE(KeyAt(3, 7), "Target") << power;
        EXPECT_EQ(Started, 1);
        EXPECT_EQ(Finished, 1);
        // One success, scored once with its cell.
        EXPECT_EQ(Calls("CreateAdditionalPopScore"), (std::vector<std::string>{"board CreateAdditionalPopScore(3, 7, 0)"}))
            << power;
    }
}

// The repeat of the side's last skill aims with a fresh copy of it under its
// own seed, so its marks are the cells its cast then pops.
TEST_F(PopSkills, TheRepeatedSkillPopsWhatItsAimingMarked) {
    Varnik::Model::ModelFormatter::Initialize();
    auto info = std::make_shared<Varnik::Model::PetInfo>();
    info->Upgrades = std::make_shared<Varnik::Model::SkillUpgradeInfo>();
    // The pet's skill takes 2 cells while the repeating skill below has a value of 1, so the two
    // marks expected later show that the count comes from the pet's upgrade.
    info->Upgrades->SkillValue = 2;
    info->Upgrades->SkillPower = 1;
    info->AttackSkill = AttackSkillTypes::PopTarget;
    VarnikModelTest::Store({{"P", {info}}});
    auto card = std::make_shared<Varnik::Model::PlayerPetItem>();
    card->Pet = Tessil::String("P");
    card->Level = 1;

    auto& view = View->HeadlessPets(PlayerSides::MySide);
    auto row = std::make_shared<TazenPetList>(&view, &Board->PetRowHost());
    view.SetRow(row);
    const std::vector<Int2> targets = {{0, 7}, {2, 7}, {3, 7}, {5, 7}, {7, 7}};
    for (Int2 t : targets) Put(t.U, t.V, "Target");
    FillMain("Food_A");

    row->LastUsedSkill = SkillManager::CreateSkill(PlayerSides::MySide, card);
    ASSERT_TRUE(row->LastUsedSkill);
    // Seed 1 differs from the repeat's 2024, so the check after aiming would notice if the stored
    // skill had been reseeded in place of its copy.
    row->LastUsedSkill->UpdateSeed(1);
    auto repeat = Make(AttackSkillTypes::UseLastSkill, 1, 1, 2024);
    ASSERT_EQ(repeat->CheckSkill(Board.get()), Code::Success);
    Lines.clear();
    repeat->ShowSkillAiming(Board.get());
    const auto aimed = Aimed();
    ASSERT_EQ(aimed.size(), 2u);
    // The other pet's own skill keeps its seed.
    EXPECT_EQ(row->LastUsedSkill->Seed(), 1);
    repeat->HideSkillAiming(Board.get());

    Cast(*repeat);
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Finished, 1);
    std::set<std::pair<int, int>> popped;
    for (Int2 t : targets)
        if (KeyAt(t.U, t.V) != "Target") popped.emplace(t.U, t.V);
    EXPECT_EQ(popped, AsSet(aimed));
    // The row was built on the addresses of the view and the board's row host, so the view lets go
    // of it before the fixture takes those down.
    view.SetRow(nullptr);
}

// A piece skill that hits the pieces it is given.
class PieceProbe final : public BaseASkill_PopPiece {
public:
    // Returns whatever the test stored, so an empty Pieces stands for a board with nothing to hit.
    std::vector<TazenPiece*> FindPositions(IBoardParts&) override { return Pieces; }
    std::vector<TazenPiece*> Pieces;
};

TEST_F(PopSkills, ThePieceBaseAimsInPreviewOnlyAndLandsOnceEvenOnAPieceGoneInTheAir) {
    TazenPiece* a = Put(1, 5, "Target");
    TazenPiece* b = Put(4, 6, "Target");
    FillMain("Food_A");
    PieceProbe skill;
    skill.Side = PlayerSides::MySide;
    skill.SkillValue = 2;
    skill.SkillPower = 1;
    skill.SkillFinished.Add([this] { ++Finished; });
    EXPECT_EQ(skill.CheckSkill(Board.get()), Code::CanNotUse);
    skill.Pieces = {a, b};
    skill.SkillPower = 0;
    EXPECT_EQ(skill.CheckSkill(Board.get()), Code::ValueNotValid);
    skill.SkillPower = 1;
    ASSERT_EQ(skill.CheckSkill(Board.get()), Code::Success);

    Lines.clear();
    skill.ShowSkillAiming(Board.get());
    EXPECT_EQ(AsSet(Aimed()), (std::set<std::pair<int, int>>{{1, 5}, {4, 6}}));

    ASSERT_EQ(skill.CastSkill(Board.get()), Code::Success);
    // The Aimed call before the cast emptied Lines, so this sees only what the cast itself wrote.
    // It empties them again, which makes the ClearSkillAiming count at the end cover the flights
    // alone.
    EXPECT_TRUE(Aimed().empty());
    EXPECT_EQ(skill.Count(), 2);
    // The first piece goes before its flight lands.
    ASSERT_TRUE(Board->PopPosition(1, 5, PopIntent::Normal, PopSiblingMode::ByPiece).Success);
    for (int i = 0; i < 20 && skill.IsSkillCasting(); ++i) Frame(0.1f);
    Device->Pump();
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(skill.Count(), 0);
    EXPECT_NE(KeyAt(4, 6), "Target");
    EXPECT_EQ(CountLines("ClearSkillAiming"), 0);
}

TEST_F(PopSkills, RefusalsAndTheCellsTheBasesTake) {
    // Without targets there is nothing to hit; a value or power of 0 is refused even with targets.
    EXPECT_EQ(Make(AttackSkillTypes::PopTarget, 3, 1, 1)->CheckSkill(Board.get()), Code::NoTarget);
    Put(3, 1, "Target");
    FillMain("Food_A");
    EXPECT_EQ(Make(AttackSkillTypes::PopTarget, 0, 1, 1)->CheckSkill(Board.get()), Code::ValueNotValid);
    EXPECT_EQ(Make(AttackSkillTypes::PopTarget, 3, 0, 1)->CheckSkill(Board.get()), Code::ValueNotValid);

    // Bottom-up from the second row: the target and the one cell below it.
    auto up = Make(AttackSkillTypes::PopTargetButtomUp, 5, 1, 1);
    // Make returns the general skill type; the cast reaches FindPositions, so the chosen cells can
    // be read without casting.
    auto* base = dynamic_cast<BaseASkill_PopPosition*>(up.get());
    ASSERT_NE(base, nullptr);
    const auto cells = base->FindPositions(*Board);
    // A value of 5 would allow more, but the column from {3, 1} towards V 0 holds just these two
    // cells, so the value acts as an upper limit.
    EXPECT_EQ(AsSet(cells), (std::set<std::pair<int, int>>{{3, 1}, {3, 0}}));
}

TEST_F(PopSkills, PopThickAtEqualStacksKeepsTheShuffledOrder) {
    FillMain("Food_A");
    auto thick = Make(AttackSkillTypes::PopThick, 2, 1, 99);
    auto* base = dynamic_cast<BaseASkill_PopPosition*>(thick.get());
    ASSERT_NE(base, nullptr);
    // FindPositions is called directly, without a check or an aiming before it, so the generator
    // is put at the start of seed 99 by hand.
    thick->Random.Seed(99);
    const auto cells = base->FindPositions(*Board);
    std::vector<Int2> expected;
    auto& main = *Board->GetLayer(LayerId::Main);
    // Shuffle works on indexes, so the list must be filled in the skill's own order, U outside and
    // V inside, to come out the same. The full board is expected back although the value is 2: the
    // list is not cut at this stage.
    for (int32_t u = 0; u < main.SizeU(); ++u)
        for (int32_t v = 0; v < main.SizeV(); ++v) expected.emplace_back(u, v);
    Tessil::Helpers::SeededRandom direct(99);
    Tessil::Helpers::RandomHelper::Shuffle(expected, direct);
    EXPECT_EQ(cells, expected);
}

TEST_F(PopSkills, LaunchesAreSpacedByTheEmittersDelay) {
    for (int32_t u = 0; u < 4; ++u) Put(u, 0, "Target");
    FillMain("Food_A");
    auto skill = Make(AttackSkillTypes::PopTarget, 4, 1, 3);
    skill->MainEmitter = std::make_shared<Varnik::Model::EffectEmitterInfo>();
    // Four flights should start at 0, 0.2, 0.4 and 0.6 seconds. Each lasts 0.5, longer than the
    // spacing, so a launch that waited for the previous landing would come too late.
    skill->MainEmitter->DelayTimeSpan = 0.2f;
    skill->MainEmitter->LifeSpan = 0.5f;
    Lines.clear();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    std::vector<float> launches;
    float now = 0;
    for (int frame = 0; frame < 200 && skill->IsSkillCasting(); ++frame) {
        // Lines is not cleared in this loop, so the count is a running total, and each new flight
        // gets the time before the next frame is stepped.
        const int flights = CountLines("CurveMoveToUV");
        while (static_cast<int>(launches.size()) < flights) launches.push_back(now);
        Frame(0.02f);
        now += 0.02f;
    }
    ASSERT_EQ(launches.size(), 4u);
    // The tolerance is one frame of 0.02 plus a little for float rounding, since a launch can only
    // be seen at a frame's edge.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(launches[i], 0.2f * static_cast<float>(i), 0.021f) << i;
    EXPECT_EQ(Finished, 1);
}

}  // namespace
}  // namespace VarnikPieceTest
