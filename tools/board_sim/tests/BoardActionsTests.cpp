// Placers and attackers on the runner's board game over the sample content:
// the game is built as the runner builds it, played one session step a frame, and the actions are started on the settled board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "framework/core/base/Clock.h"
#include "game/board/DrawLedger.h"
#include "game/board/GameModeServices.h"
#include "game/board/TazenBoard.h"
#include "game/headless/HeadlessEffects.h"
#include "game/headless/ScenarioBoard.h"
#include "game/headless/ScenarioModes.h"
#include "game/pieces/Attackers.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "model/definitions/PetInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/tests/ModelTestSupport.h"

namespace {
using namespace Varnik;
using namespace Varnik::Game;

const std::string Content = VARNIK_SAMPLE_CONTENT;
constexpr float Dt = 0.02f;

// One game of the runner's "board" mode, with every trace line kept.
class BoardRun {
public:
    BoardRun(const std::string& level, int32_t seed, const std::string& scenarioText)
        : _clock(std::make_shared<Tessil::ManualClock>()), _platformRandom(static_cast<uint64_t>(seed)) {
        Tessil::Clock::SetForTests(_clock);
        ScenarioReader reader;
        RegisterScenarioGames(reader);
        RegisterLevelTestOptions(reader);
        _scenario = reader.ReadText(scenarioText, "test.json");
        _trace.SetKinds(TraceAll);
        _trace.SetSink([this](const std::string& line) { Lines.push_back(line); });
        auto info = Infos::LevelInfoManager::Global().GetInfo(Tessil::String(level), false);
        EXPECT_NE(info, nullptr) << level;
        UseScenarioMode(_scenario, Tessil::String(level), _platformRandom);
        _game = std::make_unique<TazenBoardGame>(GameServices{_trace, _platformRandom, _scenario});
        _trace.SetTime(&_game->Session().Time());
        _game->Session().SetFailureHandler([this](const std::string& what) { Failures.push_back(what); });
        _game->Begin();
    }
    ~BoardRun() {
        _trace.SetTime(nullptr);
        _game.reset();
        GameModes::GameModeServices::SetUnseededRandom(nullptr);
        Tessil::Clock::ResetForTests();
    }
    BoardRun(const BoardRun&) = delete;
    BoardRun& operator=(const BoardRun&) = delete;

    TazenBoardGame& Game() { return *_game; }
    TazenBoard& Board() { return Game().Board(); }
    void Frame() {
        _clock->Advance(Tessil::TimeSpan::FromSeconds(static_cast<double>(Dt)));
        _game->Step(Dt);
    }
    // Frames until `done` holds (false when `limit` frames did not do it).
    template <class F>
    bool RunUntil(F done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool RunUntilIdle(int limit = 3000) {
        return RunUntil([this] { return _game->IsIdle(); }, limit);
    }
    void Apply(const std::string& kind, std::map<std::string, int32_t> values = {}) {
        ScenarioInput in;
        in.Kind = kind;
        in.Values = std::move(values);
        _game->Apply(in);
    }
    float Time() const { return _game->Session().Time().Time(); }
    int64_t FrameCount() const { return _game->Session().FrameCount(); }
    DrawLedger& Ledger() { return _game->Session().Ledger(); }
    // Lines containing `text`, in order.
    std::vector<std::string> LinesWith(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& l : Lines)
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }

    std::vector<std::string> Lines;
    std::vector<std::string> Failures;

private:
    std::shared_ptr<Tessil::ManualClock> _clock;
    ViewTrace _trace;
    Tessil::Helpers::PlatformRandom _platformRandom;
    Scenario _scenario;
    std::unique_ptr<TazenBoardGame> _game;
};

// The trace line's time ("t=1.25 f=62 ..."), in seconds.
double TimeOf(const std::string& line) { return std::stod(line.substr(2, line.find(' ') - 2)); }

class BoardActionsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { App::DataStage::Load(Content); }
};

// ---------------------------------------------------------------- placers

struct GarbageResult {
    std::vector<Int2> Targets;  // the cells the finders chose, in placer order
    std::vector<Int2> Garbage;  // the garbage pieces once all landed
    std::vector<std::string> Events;
    std::vector<std::string> Lines;
};

GarbageResult PlayThreeGarbagePlacers(int32_t seed) {
    GarbageResult r;
    BoardRun run("Level_1_1", seed, "{\"mode\":\"board\"}");
    EXPECT_TRUE(run.RunUntilIdle());
    TazenBoard& board = run.Board();
    std::vector<std::shared_ptr<PieceAction>> placers;
    for (int i = 0; i < 3; ++i)
        placers.push_back(PlacerExtensions::CreatePlacerGarbage(
            board, OriginPositionTypes::Stick, PlayerSides::MySide, Model::AreaModes::All,
            SkillOpenAreaMode::Sibling4, Model::PieceFindOptions::FoodUp7, 1, static_cast<float>(i) * 0.1f));
    for (const auto& p : placers) {
        EXPECT_NE(p, nullptr);
        if (!p) return r;
        EXPECT_FALSE(p->IsStarted()) << "registered, started by the idle board";
    }
    // The idle board starts them; each marks its target as its delay ends.
    const std::size_t startLine = run.Lines.size();
    EXPECT_TRUE(run.RunUntil([&] {
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (TazenPiece* p = board.LayerMain().GetPiece(u, v);
                    p && p->IsOperating && std::find(r.Targets.begin(), r.Targets.end(), Int2(u, v)) == r.Targets.end())
                    r.Targets.emplace_back(u, v);
        for (const auto& p : placers)
            if (!p->IsFinished) return false;
        return true;
    }));
    EXPECT_TRUE(run.RunUntilIdle());
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            if (TazenPiece* p = board.LayerMain().GetPiece(u, v);
                p && p->TypeId().str().rfind("Piece_Garbage", 0) == 0)
                r.Garbage.emplace_back(u, v);
    for (std::size_t i = startLine; i < run.Lines.size(); ++i)
        if (run.Lines[i].find("GuiTypes.ktype|GarbageBlaced") != std::string::npos) r.Events.push_back(run.Lines[i]);
    r.Lines = run.Lines;
    EXPECT_TRUE(run.Failures.empty()) << run.Failures.front();
    return r;
}

TEST_F(BoardActionsTest, ThreeGarbagePlacersLandOnTheChosenCellsInOrderAndRepeatForTheSameSeed) {
    const GarbageResult first = PlayThreeGarbagePlacers(7);
    ASSERT_EQ(first.Targets.size(), 3u);
    for (Int2 c : first.Targets) EXPECT_LE(c.V, 6) << "food of the upper seven rows";
    std::vector<Int2> garbage = first.Garbage, targets = first.Targets;
    std::sort(garbage.begin(), garbage.end(), [](Int2 a, Int2 b) { return a.U != b.U ? a.U < b.U : a.V < b.V; });
    std::sort(targets.begin(), targets.end(), [](Int2 a, Int2 b) { return a.U != b.U ? a.U < b.U : a.V < b.V; });
    EXPECT_EQ(garbage, targets);
    // One event per landing, a tenth of a second apart as their delays are.
    ASSERT_EQ(first.Events.size(), 3u);
    for (std::size_t i = 1; i < first.Events.size(); ++i)
        EXPECT_NEAR(TimeOf(first.Events[i]) - TimeOf(first.Events[i - 1]), 0.1, 0.021) << first.Events[i];

    const GarbageResult again = PlayThreeGarbagePlacers(7);
    EXPECT_EQ(again.Targets, first.Targets);
    EXPECT_EQ(again.Lines, first.Lines);
}

// ---------------------------------------------------------------- battle

// A pet stored under `key`: three hp, the attack and group attack given, and
// optionally the ability to strike back.
void StorePet(const char* key, int32_t attack, int32_t groupAttack, bool counters) {
    auto pet = std::make_shared<Model::PetInfo>();
    pet->Upgrades = std::make_shared<Model::SkillUpgradeInfo>();
    pet->Upgrades->BuffDuration = 3;
    pet->Upgrades->Attack = attack;
    pet->Upgrades->GroupAttack = groupAttack;
    // The group attack table starts after the first step.
    pet->Upgrades->Items = {Model::SkillUpgradeTypes::Duration};
    if (counters) {
        auto ability = std::make_shared<Model::AttackAbilityInfo>();
        ability->Ability = Model::AttackAbilities::CounterAttack;
        pet->AttackAbilities.push_back(ability);
    }
    VarnikModelTest::Store({{key, {pet}}});
}

std::shared_ptr<Model::PlayerPetItem> Card(const char* key) {
    auto c = std::make_shared<Model::PlayerPetItem>();
    c->Pet = Tessil::String(key);
    c->Level = 1;
    return c;
}

// Sets a rule of the default rules table for one test.
class RuleSwitch {
public:
    RuleSwitch(bool Infos::GameConfigInfo::*rule, bool on) : _rule(rule) {
        auto config = Infos::GameConfigInfo::Default();
        _was = (*config).*_rule;
        (*config).*_rule = on;
    }
    ~RuleSwitch() { (*Infos::GameConfigInfo::Default()).*_rule = _was; }
    RuleSwitch(const RuleSwitch&) = delete;
    RuleSwitch& operator=(const RuleSwitch&) = delete;

private:
    bool Infos::GameConfigInfo::*_rule;
    bool _was = false;
};

// A defender pet of group attack 2 against my row of a shield and a pet that
// strikes back, on the defender's turn of a battle: slot 2 is empty, slot 1
// holds the counter pet and slot 0 the shield. The miss becomes a strike at
// my energy pieces, or at my steps when I have none.
struct DefenderStrike {
    bool MyEnergyPieces;  // false: the energy marks are taken off before the turn
    int32_t StepsLost;
    int32_t StrikerLoss;  // the counter, plus my stick's return strike at a step strike
    int32_t Landings;     // every shot, counted or not
};

class DefenderStrikeTest : public BoardActionsTest, public testing::WithParamInterface<DefenderStrike> {};

TEST_P(DefenderStrikeTest, CountersStartWithTheShotTheRestStrikeFollowsAndTheBoardMovesOn) {
    const DefenderStrike c = GetParam();
    StorePet("Test.GroupStriker", 2, 2, false);
    StorePet("Test.Counter", 1, 0, true);
    RuleSwitch step(&Infos::GameConfigInfo::BuffRestAttackStep, true);
    RuleSwitch shield(&Infos::GameConfigInfo::ShieldAbsorbGroupAttack, false);
    BoardRun run("Battle_1_1", 7,
                 "{\"mode\":\"board\",\"options\":{\"battleMatch\":1,\"stepLimit\":5},"
                 "\"environment\":{\"restTime\":600}}");
    ASSERT_TRUE(run.RunUntil([&] { return run.Board().ActionState() == BoardActionStates::BattleAssessment; }));
    run.Apply("startBattle");
    ASSERT_TRUE(run.RunUntilIdle());
    TazenBoard& board = run.Board();

    // My turn: three foods onto the stick, then the stick runs.
    for (int32_t u : {3, 4, 2}) {
        run.Apply("tap", {{"u", u}, {"v", 7}});
        ASSERT_TRUE(run.RunUntilIdle());
    }
    run.Apply("tapStick");
    ASSERT_TRUE(run.RunUntil([&] { return board.ActionState() == BoardActionStates::DefenderTurn; }));

    // The stick's run left an energy piece of mine on the board.
    std::vector<TazenPiece*> energy;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            if (board.GetIsAttackerPiece(u, v)) energy.push_back(board.LayerMain().GetPiece(u, v));
    ASSERT_FALSE(energy.empty());
    if (!c.MyEnergyPieces) {
        for (TazenPiece* p : energy) {
            ASSERT_NE(p, nullptr);
            p->UnmakeCompondDishPiece();
            p->IsPowerPiece = false;
        }
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                ASSERT_FALSE(board.GetIsAttackerPiece(u, v) || board.LayerMain().GetIsAttackerBomb(u, v));
    }

    TazenBuffList* mine = board.GetBuffList(PlayerSides::MySide);
    TazenBuffList* theirs = board.GetBuffList(PlayerSides::DefenderSide);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(mine->BuffCount(), 0);
    ASSERT_EQ(theirs->BuffCount(), 0);
    auto myShield = mine->CreateShield(OriginPositionTypes::Skill1, 10, false);
    auto counter = mine->CreateBuff(Card("Test.Counter"), OriginPositionTypes::Skill1);
    auto striker = theirs->CreateBuff(Card("Test.GroupStriker"), OriginPositionTypes::Skill1);
    ASSERT_TRUE(myShield && counter && striker);
    ASSERT_EQ(striker->PetItem->GetGroupAttack(0), 2);
    ASSERT_TRUE(striker->CanAttack());
    // The board's step shield would absorb the step strike first.
    board.SetStepShield(0);

    std::shared_ptr<BuffAttacker> found;
    ASSERT_TRUE(run.RunUntil([&] {
        for (const auto& a : board.PiecePoppers())
            if (auto b = std::dynamic_pointer_cast<BuffAttacker>(a)) found = b;
        return found != nullptr;
    }));
    ASSERT_EQ(board.ActionState(), BoardActionStates::DefenderBuffAttack);
    ASSERT_EQ(board.PiecePoppers().size(), 1u);
    std::weak_ptr<PieceAction> attack = found;
    found.reset();
    // Every shot is in the air and nothing has landed yet.
    const int32_t shieldHp = myShield->Hp, counterHp = counter->Hp, strikerHp = striker->Hp;
    const int32_t steps = board.StepRest();
    const double started = run.Time();
    const std::size_t startLine = run.Lines.size();
    ASSERT_TRUE(run.RunUntil([&] { return attack.expired() || attack.lock()->IsFinished; }, 200));
    const double finished = run.Time();
    const int64_t finishedFrame = run.FrameCount();

    // The counter's shot left with the strike at its slot; every shot lands
    // 0.6 s later, and the last counted landing finishes the action.
    std::vector<double> landings;
    for (std::size_t i = startLine; i < run.Lines.size(); ++i)
        if (run.Lines[i].find("SendMessage(\"Impact\")") != std::string::npos) landings.push_back(TimeOf(run.Lines[i]));
    EXPECT_EQ(static_cast<int32_t>(landings.size()), c.Landings);
    for (double t : landings) EXPECT_NEAR(t - started, 0.6, 0.021);
    EXPECT_NEAR(finished - started, 0.6, 0.021);
    EXPECT_EQ(counterHp - counter->Hp, 2);
    EXPECT_EQ(shieldHp - myShield->Hp, 2);
    EXPECT_EQ(strikerHp - striker->Hp, c.StrikerLoss);
    EXPECT_EQ(steps - board.StepRest(), c.StepsLost);
    EXPECT_EQ(run.LinesWith("GuiTypes.ktype|StepAttacked").empty(), c.StepsLost == 0);
    if (c.MyEnergyPieces) {
        EXPECT_FALSE(energy.front()->IsInBoard()) << "the energy piece was struck";
    }

    // The next board step drops the finished action; the step after it the
    // state machine goes on.
    ASSERT_TRUE(run.RunUntil([&] { return board.PiecePoppers().empty(); }, 2));
    EXPECT_EQ(run.FrameCount(), finishedFrame + 1);
    const auto state = board.ActionState();
    const float timer = board.ActionStateTimer();
    run.Frame();
    EXPECT_TRUE(board.ActionState() != state || board.ActionStateTimer() < timer);
    EXPECT_TRUE(run.Failures.empty()) << run.Failures.front();
}

INSTANTIATE_TEST_SUITE_P(RestStrikes, DefenderStrikeTest,
                         testing::Values(DefenderStrike{true, 0, 1, 4}, DefenderStrike{false, 2, 2, 5}),
                         [](const testing::TestParamInfo<DefenderStrike>& info) {
                             return info.param.MyEnergyPieces ? std::string("AtMyEnergyPiece")
                                                              : std::string("AtMyStepsWithoutOne");
                         });

// ---------------------------------------------------------------- closed rows

// The sample level whose bottom rows are swap area (rows 5 to 7 whole, row 4
// but its last cell), one step played: the new step after it closes rows 7,
// 6 and 5 and stops at row 4; each of the 24 cells gets its mark and the
// closed-area piece, gives up its food and scores CloseAreaTimes (1) ×
// BaseScore (10); the one-food step itself scores nothing. A piece against
// closing in row 6 keeps row 7, and so every row, open; so does the tutorial
// switch.
struct CloseAreaCase {
    const char* Name;
    std::function<void(TazenBoard&)> Before;
    int Closed;
};

class CloseAreaLevelTest : public BoardActionsTest, public testing::WithParamInterface<CloseAreaCase> {};

TEST_P(CloseAreaLevelTest, APlayedStepClosesTheSwapAreaBottom) {
    const CloseAreaCase& c = GetParam();
    BoardRun run("Level_CloseArea", 1, R"({"mode": "board", "options": {"stepLimit": 20}})");
    TazenBoard& board = run.Board();
    ASSERT_TRUE(run.RunUntilIdle());
    if (c.Before) c.Before(board);
    ASSERT_TRUE(run.LinesWith("CreateCloseAreaIndicate(").empty()) << "nothing closes before a step is played";
    run.Apply("tap", {{"u", 4}, {"v", 0}});
    ASSERT_TRUE(run.RunUntil([&] { return board.StepRest() == 19 && run.Game().IsIdle(); }));
    // Every mark has grown in and scored.
    for (int i = 0; i < 60; ++i) run.Frame();

    int closed = 0;
    for (int32_t v = 0; v < 8; ++v)
        for (int32_t u = 0; u < 8; ++u) {
            const TazenPiece* down = board.LayerDown().GetPiece(u, v);
            const bool mark = down && down->TypeId() == "Piece_ClosedArea";
            closed += mark ? 1 : 0;
            if (mark) {
                EXPECT_GE(v, 5) << u << "," << v;
                EXPECT_EQ(board.LayerMain().GetPiece(u, v), nullptr) << "the food leaves a closed cell";
            }
        }
    EXPECT_EQ(closed, c.Closed);
    EXPECT_EQ(static_cast<int>(run.LinesWith("CreateCloseAreaIndicate(").size()), c.Closed);
    EXPECT_EQ(static_cast<int>(run.LinesWith("CreateAdditionalPopScore(").size()), c.Closed);
    EXPECT_EQ(run.LinesWith("MoveAreaClosed").size(), c.Closed ? 1u : 0u);
    EXPECT_EQ(board.Score(), static_cast<float>(c.Closed) * 1.0f * 10.0f);
    EXPECT_NE(board.LayerMain().GetPiece(0, 4), nullptr) << "row 4 stays open";
    EXPECT_TRUE(run.Failures.empty()) << run.Failures.front();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CloseAreaLevelTest,
    testing::Values(CloseAreaCase{"InPlay", nullptr, 24},
                    CloseAreaCase{"AnchorInRowSix",
                                  [](TazenBoard& b) { b.LayerDown().CreatePiece(3, 6, Tessil::String("Piece_Anchor"), false); },
                                  0},
                    CloseAreaCase{"TutorialSwitchOn", [](TazenBoard& b) { b.SetCanCloseArea(false); }, 0}),
    [](const testing::TestParamInfo<CloseAreaCase>& info) { return std::string(info.param.Name); });

}  // namespace
