/*
 * Checks the rules that skills share in their base: when a cast starts, refuses and ends, how
 * seeds are replayed, and which emitter and effects are used. ProbeSkill fills the base's hooks
 * with results the test chooses and records a draw in each, while the events are written down in
 * order. A cast may end inside its hook, by a call to FinishSkill, by a finish queued until
 * Device->Pump, or by a timer on the board. Several tests depend on which of these comes first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "game/headless/HeadlessEffects.h"
#include "game/pieces/PieceAction.h"
#include "game/skills/SkillExtensions.h"
#include "game/skills/tests/SkillTestSupport.h"

namespace VarnikSkillTest {
namespace {

using Code = SkillStatusCode;

// A skill whose check and cast do what the test says, and that notes what it
// draws and how its events come.
class ProbeSkill final : public TazenSkill {
public:
    // No stick in these tests: nothing to undo.
    bool RequireUndoStickAction() const override { return false; }
    bool AutoMatchPopStick() const override { return false; }
    // One draw per hook is enough to show where the generator stood when the base called it.
    Code OnCheckSkill(IBoardParts&) override {
        Draws.push_back(Random.NextInt());
        return Check;
    }
    void OnShowSkillAiming(IBoardParts&) override { Draws.push_back(Random.NextInt()); }
    Code OnDoSkill(IBoardParts& board) override {
        Draws.push_back(Random.NextInt());
        // Ends the cast before the hook has returned its code, so the base must cope with a skill
        // that is already finished when it reads the result.
        if (FinishInside) FinishSkill();
        if (DelayFinish > 0.0f) DelayFinishSkill(board, DelayFinish);
        return Result;
    }

    Code Check = Code::Success;
    Code Result = Code::Success;
    bool FinishInside = false;
    // Zero means that no timer is started; the delay is in seconds of game time.
    float DelayFinish = 0.0f;
    std::vector<int32_t> Draws;
};

class SkillBase : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        Skill.SkillStarted.Add([this] { Events.push_back("started"); });
        Skill.SkillFinished.Add([this] { Events.push_back("finished"); });
    }
    ProbeSkill Skill;
    std::vector<std::string> Events;
};

TEST_F(SkillBase, CastStatesAndEvents) {
    // atOnce and stateAfterCall are read straight after CastSkill, afterDrain once the device
    // queue has run. A difference between the two lists means that the finish was queued.
    struct Case {
        const char* name;
        Code result;
        bool finishInside;
        std::vector<std::string> atOnce;
        TazenSkillState stateAfterCall;
        std::vector<std::string> afterDrain;
    };
    // Three outcomes: Success leaves the finish to the skill, a failure that still casts starts
    // and queues its own finish, and a refusal fires no event and leaves the state at None.
    const std::vector<Case> cases = {
        {"finishes inside, success", Code::Success, true, {"started", "finished"}, TazenSkillState::None,
         {"started", "finished"}},
        {"success, finishes later", Code::Success, false, {"started"}, TazenSkillState::Casting, {"started"}},
        {"not found: finish queued", Code::NoFood, false, {"started"}, TazenSkillState::Casting,
         {"started", "finished"}},
        {"value not valid still casts", Code::ValueNotValid, false, {"started"}, TazenSkillState::Casting,
         {"started", "finished"}},
        {"buff full refuses", Code::BuffIsFull, false, {}, TazenSkillState::None, {}},
        {"none refuses", Code::None, false, {}, TazenSkillState::None, {}},
        {"can not use refuses", Code::CanNotUse, false, {}, TazenSkillState::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new skill for each case, because the case that finishes later is still casting when
        // its pass ends and would refuse the next cast.
        ProbeSkill skill;
        std::vector<std::string> events;
        skill.SkillStarted.Add([&] { events.push_back("started"); });
        skill.SkillFinished.Add([&] { events.push_back("finished"); });
        skill.Result = c.result;
        skill.FinishInside = c.finishInside;
        EXPECT_EQ(skill.CastSkill(Board.get()), c.result);
        EXPECT_EQ(events, c.atOnce);
        EXPECT_EQ(skill.State(), c.stateAfterCall);
        Device->Pump();
        EXPECT_EQ(events, c.afterDrain);
    }
}

TEST_F(SkillBase, CheckAndCastWhileCastingAnswerSkillCasting) {
    EXPECT_EQ(Skill.CastSkill(Board.get()), Code::Success);
    ASSERT_TRUE(Skill.IsSkillCasting());
    // The second cast gets its answer without another "started", as the event list at the end
    // shows.
    EXPECT_EQ(Skill.CastSkill(Board.get()), Code::SkillCasting);
    EXPECT_EQ(Skill.CheckSkill(Board.get()), Code::SkillCasting);
    Skill.FinishSkill();
    Skill.FinishSkill();  // a second finish of the same cast does nothing
    EXPECT_EQ(Events, (std::vector<std::string>{"started", "finished"}));
}

TEST_F(SkillBase, ValueNotValidInTheCheckRefuses) {
    // The same code returned by the cast hook would still cast, as the table above shows; from the
    // check it refuses.
    Skill.Check = Code::ValueNotValid;
    EXPECT_EQ(Skill.CheckSkill(Board.get()), Code::ValueNotValid);
    EXPECT_TRUE(Events.empty());
}

// The queued finish has to know its own cast. If it ended whatever was running, the second cast
// would stop at the Pump and a second "finished" would appear.
TEST_F(SkillBase, AQueuedFinishEndsOnlyTheCastThatQueuedIt) {
    Skill.Result = Code::NoTarget;
    EXPECT_EQ(Skill.CastSkill(Board.get()), Code::NoTarget);
    Skill.FinishSkill();  // the first cast ends before the queue drains
    Skill.Result = Code::Success;
    EXPECT_EQ(Skill.CastSkill(Board.get()), Code::Success);
    Device->Pump();  // the first cast's leftover finish
    EXPECT_TRUE(Skill.IsSkillCasting());
    EXPECT_EQ(Events, (std::vector<std::string>{"started", "finished", "started"}));
}

TEST_F(SkillBase, AQueuedFinishOutlivingItsSkillDoesNothing) {
    auto skill = std::make_unique<ProbeSkill>();
    skill->Result = Code::NoFood;
    // NoFood queues a finish that is still waiting when the skill is destroyed. Reaching the end
    // without a crash is the whole test.
    skill->CastSkill(Board.get());
    skill.reset();
    Device->Pump();
    SUCCEED();
}

TEST_F(SkillBase, ANullBoardIsAnArgumentError) {
    // Caught by hand because EXPECT_THROW does not give access to the parameter name.
    try {
        Skill.CheckSkill(nullptr);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "board");
    }
    EXPECT_THROW(Skill.CastSkill(nullptr), Tessil::ArgumentNullException);
    EXPECT_THROW(Skill.ShowSkillAiming(nullptr), Tessil::ArgumentNullException);
    // The throw comes before the cast begins, so the skill is still free to be used.
    EXPECT_EQ(Skill.State(), TazenSkillState::None);
}

TEST_F(SkillBase, CheckAimingAndCastDrawTheSameUnderOneSeed) {
    Skill.UpdateSeed(777);
    Skill.CheckSkill(Board.get());
    Skill.ShowSkillAiming(Board.get());
    Skill.ShowSkillAiming(Board.get());
    Skill.CastSkill(Board.get());
    // One draw from the check, two from the aimings and one from the cast. All four are equal
    // because the generator goes back to the seed before each hook, so aiming any number of times
    // does not shift what the cast will do.
    ASSERT_EQ(Skill.Draws.size(), 4u);
    Tessil::Helpers::SeededRandom direct(777);
    const int32_t expected = direct.NextInt();
    for (int32_t d : Skill.Draws) EXPECT_EQ(d, expected);

    // A skill that is still casting answers SkillCasting to a check, so the cast is ended first to
    // let the hook draw under the new seed.
    Skill.FinishSkill();
    Skill.UpdateSeed(778);
    Skill.CheckSkill(Board.get());
    EXPECT_NE(Skill.Draws.back(), expected);
    EXPECT_EQ(Skill.Seed(), 778);
}

TEST_F(SkillBase, AimingClearsMarksAndDimsTheRestOnMySideOnly) {
    std::vector<std::string> lines;
    Trace.SetKinds(TraceAll);
    Trace.SetSink([&](const std::string& l) { lines.push_back(l); });
    // Counts over all lines so far, so the numbers below are running totals: the clearing goes
    // from 1 to 2, while the dimming stays at 1 for the defender.
    auto count = [&](const std::string& call) {
        int n = 0;
        for (const auto& l : lines) n += l.find(call) != std::string::npos ? 1 : 0;
        return n;
    };
    Skill.ShowSkillAiming(Board.get());
    EXPECT_EQ(count("ClearSkillAiming"), 1);
    EXPECT_EQ(count("HideUnaimedFoodsAndObstacles"), 1);
    Skill.Side = PlayerSides::DefenderSide;
    Skill.ShowSkillAiming(Board.get());
    EXPECT_EQ(count("ClearSkillAiming"), 2);
    EXPECT_EQ(count("HideUnaimedFoodsAndObstacles"), 1);
}

TEST_F(SkillBase, PieceCountAndEmitterFallbacks) {
    Skill.SkillValue = 3;
    // The smaller of SkillValue and the number offered: 3 of 10 gives 3, but with only 2 on offer
    // it gives 2.
    EXPECT_EQ(Skill.GetPieceCountMax(10), 3);
    EXPECT_EQ(Skill.GetPieceCountMax(2), 2);
    EXPECT_EQ(Skill.FocusPosition(), OriginPositionTypes::SkillFocus);
    // With no MainEmitter the base answers with fixed defaults; once one is set, its own numbers
    // are passed through unchanged.
    EXPECT_EQ(Skill.Duration(), 0.75f);
    EXPECT_EQ(Skill.CurvePower(), 3.0f);
    EXPECT_EQ(Skill.DelayTimeSpan(), 0.0f);
    Skill.MainEmitter = std::make_shared<EffectEmitterInfo>();
    Skill.MainEmitter->LifeSpan = 1.25f;
    Skill.MainEmitter->CurvePower = 2.0f;
    Skill.MainEmitter->DelayTimeSpan = 0.1f;
    EXPECT_EQ(Skill.Duration(), 1.25f);
    EXPECT_EQ(Skill.CurvePower(), 2.0f);
    EXPECT_EQ(Skill.DelayTimeSpan(), 0.1f);
}

TEST_F(SkillBase, InitializeTakesTheSidesEffectActor) {
    auto attackActor = std::make_shared<EffectActorInfo>();
    attackActor->Main = std::make_shared<EffectEmitterInfo>();
    attackActor->Main->LifeSpan = 0.5f;
    // Left without a Main emitter on purpose: the defending skill below must find this actor, yet
    // have no MainEmitter and fall back to a duration of 0.75.
    auto defendActor = std::make_shared<EffectActorInfo>();
    auto pet = PetDef(4);
    pet->AttackEffectActor = Tessil::String("atk");
    pet->DefendEffectActor = Tessil::String("def");
    StorePets({{"P", pet}});
    VarnikModelTest::Store({{"atk", {attackActor}}, {"def", {defendActor}}});

    ProbeSkill mine;
    mine.Initialize(Card("P"), PlayerSides::MySide, SkillOpenAreaMode::Sibling4, 3, 2);
    EXPECT_EQ(mine.EffectActor, attackActor);
    EXPECT_EQ(mine.Duration(), 0.5f);
    EXPECT_EQ(mine.SkillAreaMode, SkillOpenAreaMode::Sibling4);
    EXPECT_EQ(mine.SkillValue, 3);
    EXPECT_EQ(mine.SkillPower, 2);
    EXPECT_EQ(mine.Intent, Varnik::Game::PopIntent::Skill);

    ProbeSkill theirs;
    theirs.Initialize(Card("P"), PlayerSides::DefenderSide, SkillOpenAreaMode::None, 1, 1);
    EXPECT_EQ(theirs.EffectActor, defendActor);
    EXPECT_EQ(theirs.MainEmitter, nullptr);
    EXPECT_EQ(theirs.Duration(), 0.75f);
}

TEST_F(SkillBase, EffectsAndDishShapes) {
    HeadlessEffectActors effects(Context, *View);
    // Four distinct names, so the trace tells which of the effects was picked.
    EffectTypes types{"std", "hori", "vert", "around"};
    EXPECT_EQ(TazenSkill::CreateDishShape(effects, types, Varnik::Infos::DishTypes::Line), nullptr);
    EXPECT_EQ(TazenSkill::CreateDishShape(effects, types, Varnik::Infos::DishTypes::None), nullptr);
    std::vector<std::string> lines;
    Trace.SetKinds(TraceAll);
    // The sink is set after the Line and None calls, so the lines hold only what Cross creates.
    Trace.SetSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_NE(TazenSkill::CreateDishShape(effects, types, Varnik::Infos::DishTypes::Cross), nullptr);
    auto any = [&](const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(any("around"));
    EXPECT_FALSE(any("hori"));

    // Without an attack actor the standard image effect stands in.
    lines.clear();
    EXPECT_NE(Skill.CreateEffect(effects, types), nullptr);
    EXPECT_TRUE(any("std"));
}

TEST(SkillStatusCodes, CastingCodes) {
    for (int32_t code = 0; code <= 30; ++code) {
        // Codes 0, 2 to 8 and 26 refuse; 1 and the rest from 9 up to 30 cast.
        const bool casts = code == 1 || (code >= 9 && code != 26);
        EXPECT_EQ(SkillExtensions::CanSkillCast(code), casts) << code;
    }
}

// A delayed finish is a popper timer on the board: it holds the board (an
// unfinished popper) and ends the cast on the first frame whose summed game
// time reaches the delay, here stepped as the board's frame steps its poppers.
TEST_F(SkillBase, ADelayedFinishHoldsTheBoardUntilItsTimeIsUp) {
    struct Case {
        float Dt;
        int FinishFrame;
    } cases[] = {{0.25f, 3}, {0.35f, 2}, {1.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Dt);
        Events.clear();
        Skill.DelayFinish = 0.7f;
        ASSERT_EQ(Skill.CastSkill(Board.get()), Code::Success);
        EXPECT_EQ(Events, std::vector<std::string>{"started"});
        auto holding = [this] {
            for (const auto& p : Board->PiecePoppers())
                if (!p->IsFinished) return true;
            return false;
        };
        int frame = 0;
        // The limit of 10 frames keeps a finish that never comes from hanging the test; the frame
        // count below then fails.
        while (Skill.IsSkillCasting() && frame < 10) {
            EXPECT_TRUE(holding());
            ++frame;
            Time.Advance(c.Dt);
            // Walks a copy, so an update that adds or removes poppers cannot upset the loop. Time
            // is advanced first, so the timer sees this frame's step.
            for (const auto& p : std::vector<std::shared_ptr<PieceAction>>(Board->PiecePoppers()))
                if (!p->IsFinished) p->Update();
            Scheduler.RunFrame(c.Dt);
        }
        EXPECT_EQ(frame, c.FinishFrame);
        EXPECT_FALSE(holding());
        EXPECT_EQ(Events, (std::vector<std::string>{"started", "finished"}));
    }
}

}  // namespace
}  // namespace VarnikSkillTest
