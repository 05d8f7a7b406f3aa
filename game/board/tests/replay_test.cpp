/*
 * Checks how replays are recorded, played back and loaded, with a fake board that logs the calls
 * it gets. A GameRecorder fills a ReplayInfo, and a GameReplayer shares that record and turns its
 * steps into board calls, driven by one DoNextStep per frame. What happens on the board's side is
 * compared with the record through ValidateAction and ValidateExInfo. A refused step or a mismatch
 * arrives in Reports as text, and most tests compare it word for word, so a changed message needs
 * a changed string here.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "game/board/GameReplay.h"

using namespace Varnik::Game;
using Varnik::Model::ReplayInfo;
using Varnik::Model::ReplayStep;

namespace {

// Answers from fields and writes each call it receives.
class FakeBoard : public IReplayPlayback {
public:
    std::vector<std::string> Calls;
    int32_t Seed = 0;
    // At 0 a Fire step is refused; the in-order test sets 1 so that both firing steps go through.
    int32_t Pierced = 0;
    bool ClickPiece = true;
    bool MoveOk = true;
    // The tests use 1 and 9 as codes of a skill that was cast and 2 as the code of a refused one.
    int32_t SkillCode = 1;
    bool AutomationBusy = false;
    bool ThrowOnClick = false;

    // With 8 by 8 cells, the targets 200,3 and 9,0 of the refusal cases lie outside.
    bool IsInsideBoard(int32_t u, int32_t v) const override { return u >= 0 && u < 8 && v >= 0 && v < 8; }
    float FrameDeltaTime() const override { return 1.0f / 60.0f; }
    int32_t GeneratorSeed() const override { return Seed; }
    void StickAddAutomationTarget(int32_t u, int32_t v) override { Log("target", u, v); }
    int32_t StickStepPiercedCount() const override { return Pierced; }
    void StickMatchPop(bool finish) override { Calls.push_back(finish ? "pop finish" : "pop"); }
    bool HasClickInteractionPiece(int32_t, int32_t) const override { return ClickPiece; }
    void DoClickInteraction(int32_t u, int32_t v) override {
        // Thrown before the call is logged. The replayer has to catch it and end its report with
        // the exception's text.
        if (ThrowOnClick) throw std::runtime_error("boom");
        Log("click", u, v);
    }
    bool DoPieceMove(int32_t fu, int32_t fv, int32_t tu, int32_t tv) override {
        Calls.push_back("move " + std::to_string(fu) + "," + std::to_string(fv) + ">" + std::to_string(tu) + "," +
                        std::to_string(tv));
        return MoveOk;
    }
    void FinishPieceMove() override { Calls.push_back("finish move"); }
    void StickUndoStickActions() override { Calls.push_back("stick undo"); }
    void StickTouch(int32_t u, int32_t v, bool) override { Log("touch", u, v); }
    int32_t CastMyPetSkill(int32_t slot, bool) override {
        Calls.push_back("cast " + std::to_string(slot));
        return SkillCode;
    }
    void HandleStepTimeUp() override { Calls.push_back("time up"); }
    void PerformUndo() override { Calls.push_back("undo"); }
    bool IsStickAutomationWorking() const override { return AutomationBusy; }

private:
    void Log(const char* what, int32_t u, int32_t v) {
        Calls.push_back(std::string(what) + " " + std::to_string(u) + "," + std::to_string(v));
    }
};

struct S {
    ReplayActionType Action;
    int U = 0;
    int V = 0;
};

// ExInfoEnabled must be set before the first AddStep, because that call stores the seed as the
// step's "init" extra only while extras are on. The returned pointer shares the record, which so
// outlives the local recorder.
std::shared_ptr<ReplayInfo> Record(std::initializer_list<S> steps, bool exInfo = false, int32_t seed = 0) {
    GameRecorder recorder;
    recorder.Info()->ExInfoEnabled = exInfo;
    for (const auto& s : steps) recorder.AddStep(s.Action, s.U, s.V, seed);
    return recorder.Info();
}

class Replay : public ::testing::Test {
protected:
    void Make(std::shared_ptr<ReplayInfo> record) {
        // The callback writes to the fixture's Reports, which Make does not empty. A test that
        // builds several replayers has to clear the list itself where an old report would disturb
        // the comparison.
        Replayer = std::make_unique<GameReplayer>(std::move(record), [this](const std::string& m) { Reports.push_back(m); });
    }
    // Frames on an idle board until the replayer has nothing left to do.
    int Run(int frames = 200) {
        // Counts changes to a new current step by pointer, so two steps with equal contents still
        // count as two, and frames spent waiting or idle add nothing.
        int played = 0;
        for (int i = 0; i < frames; ++i) {
            auto before = Replayer->CurrentStep();
            Replayer->DoNextStep(Board);
            if (Replayer->CurrentStep() && Replayer->CurrentStep() != before) ++played;
        }
        return played;
    }

    FakeBoard Board;
    std::vector<std::string> Reports;
    std::unique_ptr<GameReplayer> Replayer;
};

}  // namespace

TEST(Recorder, ExtrasStartEachStepWithTheSeed) {
    GameRecorder with;
    with.Info()->ExInfoEnabled = true;
    with.AddExInfo("early", 1, 1, 1, "");  // before any step: dropped
    with.AddStep(ReplayActionType::Click, 3, 300, 77);
    with.AddExInfo("x", 1, 2, 3, "t");
    const auto& step = *with.Info()->Steps.at(0);
    // The step keeps the low byte of a coordinate, so 300 is stored as 44.
    EXPECT_EQ(step.V, 300 % 256);
    ASSERT_EQ(step.ExInfos.size(), 2u);
    EXPECT_EQ(step.ExInfos[0]->Name.str(), "init");
    EXPECT_EQ(step.ExInfos[0]->Value, 77);
    EXPECT_EQ(step.ExInfos[1]->Message.str(), "t");

    // Here extras stay off, as they are by default: the step gets no "init" entry despite its
    // seed, and AddExInfo adds nothing.
    GameRecorder without;
    without.AddStep(ReplayActionType::Fire, 0, 0, 77);
    without.AddExInfo("x", 0, 0, 0, "");
    EXPECT_TRUE(without.Info()->Steps.at(0)->ExInfos.empty());
    without.Clear();
    EXPECT_TRUE(without.Info()->Steps.empty());
    EXPECT_THROW(GameRecorder(nullptr), Tessil::ArgumentNullException);
    EXPECT_THROW(GameReplayer(nullptr, {}), Tessil::ArgumentNullException);
}

TEST_F(Replay, WaitsFollowTheTable) {
    struct Case {
        ReplayActionType Action;
        float Wait;
    } cases[] = {{ReplayActionType::StickPierce, GameReplayer::TimeSpan_Short},
                 {ReplayActionType::Click, GameReplayer::TimeSpan_Mid},
                 {ReplayActionType::PetSkill1, 0.0f},
                 {ReplayActionType::TimeUp, 0.0f},
                 {ReplayActionType::Undo, 0.0f},
                 {ReplayActionType::Overflow, 0.0f},
                 {ReplayActionType::UseMagicItem3, GameReplayer::TimeSpan_Mid}};
    for (const auto& c : cases) {
        Make(Record({{c.Action, 1, 1}, {ReplayActionType::Click, 2, 2}}));
        Replayer->DoNextStep(Board);
        EXPECT_FLOAT_EQ(Replayer->Wait(), c.Wait) << static_cast<int>(c.Action);
        // The next step comes only after the wait has run out at 1/60 s a frame.
        int frames = 1;
        // The loop ends when the second step becomes current; the DoNextStep call above is already
        // counted as frame 1.
        while (Replayer->CurrentStep() == Replayer->Record()->Steps[0]) {
            Replayer->DoNextStep(Board);
            ++frames;
        }
        int waitFrames = 0;
        // One frame plays the first step and one takes up the second, with the wait frames between
        // them. A wait of 0 gives 2 frames; a wait of 0.04 s, for example, would give 3 wait
        // frames and so 5 in all.
        for (float w = c.Wait; w > 0.0f; w -= Board.FrameDeltaTime()) ++waitFrames;
        EXPECT_EQ(frames, 2 + waitFrames) << static_cast<int>(c.Action);
        EXPECT_TRUE(Reports.empty());
    }
}

TEST_F(Replay, PlaysEveryStepInOrderThenStaysIdle) {
    Board.Pierced = 1;
    // The first DragMove has no DragStart before it and moves from 0,0; the second starts at the
    // 4,4 set by DragStart. PetSkill3 casts slot 2, as slots count from 0. The unknown action 40
    // counts as played but makes no board call and no report.
    Make(Record({{ReplayActionType::StickPierce, 2, 3},
                 {ReplayActionType::Fire},
                 {ReplayActionType::DragMove, 1, 0},
                 {ReplayActionType::DragStart, 4, 4},
                 {ReplayActionType::DragMove, 4, 5},
                 {ReplayActionType::DragFinish},
                 {ReplayActionType::GarbageTouch, 6, 6},
                 {ReplayActionType::PetSkill3},
                 {ReplayActionType::FireAndFinishStep},
                 {static_cast<ReplayActionType>(40)}}));
    EXPECT_EQ(Run(), 10);
    EXPECT_EQ(Board.Calls, (std::vector<std::string>{"target 2,3", "pop", "move 0,0>1,0", "stick undo",
                                                      "move 4,4>4,5", "stick undo", "finish move", "touch 6,6",
                                                      "cast 2", "pop finish"}));
    EXPECT_TRUE(Reports.empty());
    EXPECT_FALSE(Replayer->IsBroken());
    // Once the record is used up there is no current step, which is how a finished replay differs
    // from one still waiting on its last step.
    EXPECT_EQ(Replayer->CurrentStep(), nullptr);
}

TEST_F(Replay, RefusedActionsBreakWithTheirReason) {
    // Each case makes the first step fail in one way: through a board flag, a cell outside the
    // board, or the defaults of a fresh board, such as no pierced piece for Fire. Setup is a plain
    // function pointer, so its lambdas cannot capture anything. Reports number the steps from 1.
    struct Case {
        ReplayActionType Action;
        int U, V;
        void (*Setup)(FakeBoard&);
        const char* Report;
    } cases[] = {
        {ReplayActionType::Click, 1, 1, [](FakeBoard& b) { b.ClickPiece = false; }, "回放损坏 1步 Click动作 无法触发点击"},
        {ReplayActionType::Click, 200, 3, [](FakeBoard&) {}, "回放损坏 1步 Click动作 无法触发点击"},
        {ReplayActionType::DragMove, 9, 0, [](FakeBoard&) {}, "回放损坏 1步 DragMove动作 无法触发拖动"},
        {ReplayActionType::DragMove, 1, 0, [](FakeBoard& b) { b.MoveOk = false; }, "回放损坏 1步 DragMove动作 无法触发拖动"},
        {ReplayActionType::Fire, 0, 0, [](FakeBoard&) {}, "回放损坏 1步 Fire动作 无法触发消除"},
        {ReplayActionType::StickSkill, 0, 0, [](FakeBoard&) {}, "回放损坏 1步 StickSkill动作 无法使用竹签技能"},
        {ReplayActionType::PetSkill2, 0, 0, [](FakeBoard& b) { b.SkillCode = 2; }, "回放损坏 1步 PetSkill2动作 无法使用宠物技能2"},
        {ReplayActionType::Undo, 0, 0, [](FakeBoard& b) { b.AutomationBusy = true; }, "回放损坏 1步 Undo动作 无法回退，竹签繁忙"},
        {ReplayActionType::AutoPetSkill1, 0, 0, [](FakeBoard& b) { b.AutomationBusy = true; }, "回放损坏 1步 AutoPetSkill1动作 宠物技能施放状态非法"},
        {ReplayActionType::Click, 1, 1, [](FakeBoard& b) { b.ThrowOnClick = true; }, "回放损坏 1步 Click动作 boom"},
    };
    for (const auto& c : cases) {
        // A fresh board for each case, or a flag such as ThrowOnClick would carry over into the
        // next.
        Board = FakeBoard{};
        Reports.clear();
        c.Setup(Board);
        // The second step shows that playback stops at the break. With ClickPiece false, for
        // example, a replayer that went on would refuse step 2 as well and leave two reports.
        Make(Record({{c.Action, c.U, c.V}, {ReplayActionType::Click, 1, 1}}));
        Run(20);
        EXPECT_TRUE(Replayer->IsBroken());
        EXPECT_EQ(Reports, std::vector<std::string>{c.Report});
    }
    // A pet skill whose status ends the cast at once still counts as cast.
    Board = FakeBoard{};
    Board.SkillCode = 9;
    Reports.clear();
    Make(Record({{ReplayActionType::PetSkill1}}));
    Run(3);
    EXPECT_TRUE(Reports.empty());
}

TEST_F(Replay, SeedChecks) {
    Board.Seed = 5;
    Make(Record({{ReplayActionType::Click, 1, 1}}, true, 5));
    Run(3);
    EXPECT_TRUE(Reports.empty());

    // The record now holds seed 6 while the board still answers 5.
    Make(Record({{ReplayActionType::Click, 1, 1}}, true, 6));
    Run(3);
    EXPECT_EQ(Reports, std::vector<std::string>{"回放种子信息不一致"});

    Reports.clear();
    auto record = Record({{ReplayActionType::Click, 1, 1}}, true, 5);
    // Extras stay enabled for the record while the step loses its "init" entry, so the seed check
    // has nothing to compare with.
    record->Steps[0]->ExInfos.clear();
    Make(record);
    Run(3);
    EXPECT_EQ(Reports, std::vector<std::string>{"缺少回放每步初始额外信息"});

    Reports.clear();
    // The first step holds "init", "left" and "left2". The seed check uses up "init", and no
    // ValidateExInfo call takes the other two. The report names the first one left over and gives
    // the number behind it, 1.
    GameRecorder extra;
    extra.Info()->ExInfoEnabled = true;
    extra.AddStep(ReplayActionType::Overflow, 0, 0, 5);
    extra.AddExInfo("left", 0, 0, 0, "");
    extra.AddExInfo("left2", 0, 0, 0, "");
    extra.AddStep(ReplayActionType::Overflow, 0, 0, 5);
    Make(extra.Info());
    Run(3);
    EXPECT_EQ(Reports, std::vector<std::string>{"回放出现多余的额外信息 left 后续:1"});
}

TEST_F(Replay, ValidateActionAcceptsTheCurrentOrTheNextStep) {
    Make(Record({{ReplayActionType::Click, 1, 1}, {ReplayActionType::Overflow}, {ReplayActionType::Click, 2, 2}}));
    Replayer->DoNextStep(Board);
    Replayer->ValidateAction(ReplayActionType::Click, 1, 1, 0);  // the step just played
    Replayer->ValidateAction(ReplayActionType::Click, 5, 5, 0);  // neither: ignored
    EXPECT_EQ(Replayer->CurrentStep(), Replayer->Record()->Steps[0]);
    // A match with the next step makes that step current without a DoNextStep call, so an input
    // that the board raises itself is not played a second time.
    Replayer->ValidateAction(ReplayActionType::Overflow, 0, 0, 0);  // the board's own next input
    EXPECT_EQ(Replayer->CurrentStep(), Replayer->Record()->Steps[1]);
    EXPECT_TRUE(Reports.empty());
    Run();
    // All steps are used up now. An action that fits neither step was ignored above while a next
    // step existed; with none left it is reported and breaks the replay.
    Replayer->ValidateAction(ReplayActionType::Fire, 0, 0, 0);
    EXPECT_EQ(Reports, std::vector<std::string>{"缺少下一步动作。"});
    EXPECT_TRUE(Replayer->IsBroken());
}

TEST_F(Replay, ValidateExInfoReportsTheFirstMismatch) {
    // Each failing case changes one field against the recorded "a", 1, 2, 3, "t". Reports put the
    // given value before the recorded one, as in 4:3. The second case passes because an empty text
    // is not compared.
    struct Case {
        const char* Name;
        int U, V, Value;
        const char* Text;
        const char* Report;
    } cases[] = {
        {"a", 1, 2, 3, "t", nullptr},
        {"a", 1, 2, 3, "", nullptr},
        {"b", 1, 2, 3, "t", "回放额外名字不匹配 b:a。 动作:Click"},
        {"a", 9, 2, 3, "t", "a的回放额外位置不匹配 [9,2]:[1,2]"},
        {"a", 1, 2, 4, "t", "a的回放额外值不匹配 4:3"},
        {"a", 1, 2, 3, "u", "a的回放额外字符串不匹配 u:t"},
    };
    for (const auto& c : cases) {
        Reports.clear();
        GameRecorder recorder;
        recorder.Info()->ExInfoEnabled = true;
        // Seed 0 equals the fake board's default, so the seed check passes and the one extra left
        // to compare is "a".
        recorder.AddStep(ReplayActionType::Click, 1, 1, 0);
        recorder.AddExInfo("a", 1, 2, 3, "t");
        Make(recorder.Info());
        // This must not use up the recorded extra, or the check after DoNextStep would find none
        // left.
        Replayer->ValidateExInfo("a", 1, 2, 3, "");  // no current step yet: nothing
        Replayer->DoNextStep(Board);
        Replayer->ValidateExInfo(c.Name, c.U, c.V, c.Value, c.Text);
        if (c.Report)
            EXPECT_EQ(Reports, std::vector<std::string>{c.Report});
        else
            EXPECT_TRUE(Reports.empty());
    }
    Reports.clear();
    // The extra "a" is already used up, even though the last case did not match it, so a further
    // check finds nothing to compare.
    Replayer->ValidateExInfo("more", 0, 0, 0, "");
    EXPECT_EQ(Reports, std::vector<std::string>{"缺少回放额外信息。 动作:Click"});
}

TEST_F(Replay, HostileRecordsEndBroken) {
    auto record = Record({{ReplayActionType::Overflow}});
    record->Steps.push_back(nullptr);
    Make(record);
    Run(5);
    EXPECT_TRUE(Replayer->IsBroken());
    ASSERT_EQ(Reports.size(), 1u);

    // Only the first steps of an oversized record are played.
    auto big = std::make_shared<ReplayInfo>();
    // Five steps more than the limit. They are dropped without a report, and the replay does not
    // count as broken.
    for (std::size_t i = 0; i < GameReplayer::MaxSteps + 5; ++i) {
        auto step = std::make_shared<ReplayStep>();
        step->Action = static_cast<uint8_t>(ReplayActionType::Overflow);
        big->Steps.push_back(step);
    }
    Make(big);
    int played = 0;
    for (int i = 0; i < 30000; ++i) {
        Replayer->DoNextStep(Board);
        // Counts frames with a current step. That equals the number of steps because Overflow has
        // no wait, so each step is current for one frame.
        if (Replayer->CurrentStep()) ++played;
    }
    EXPECT_EQ(played, static_cast<int>(GameReplayer::MaxSteps));
    EXPECT_FALSE(Replayer->IsBroken());
}

TEST_F(Replay, RecordTextsReachReportsCapped) {
    const std::string longName(5000, 'n');
    GameRecorder recorder;
    recorder.Info()->ExInfoEnabled = true;
    recorder.AddStep(ReplayActionType::Click, 1, 1, 0);
    recorder.AddExInfo(longName, 0, 0, 0, "");
    Make(recorder.Info());
    Replayer->DoNextStep(Board);
    Replayer->ValidateExInfo("a", 0, 0, 0, "");
    ASSERT_EQ(Reports.size(), 1u);
    // The cap cuts the recorded name, not the finished message, so the action at the end is still
    // readable.
    EXPECT_EQ(Reports[0], "回放额外名字不匹配 a:" + std::string(MaxReplayTextBytes, 'n') + "。 动作:Click");

    // A cut never splits a character: "中" is three bytes.
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "中";
    // Two characters take 6 bytes and a third would need 9, so with a limit of 8 the last two
    // bytes stay unused.
    EXPECT_EQ(CappedReplayText(wide, 8), "中中");
    EXPECT_EQ(CappedReplayText("short"), "short");
}

TEST(ReplayItemJson, ReadsThroughTheModelReader) {
    auto item = ReadReplayItemJson(
        R"({"PlayerName":"P","Record":{"Level":"L1","Seed":7,"ExInfoEnabled":true,
            "Steps":[{"Action":2,"U":3,"V":4,"ExInfos":[{"Name":"init","Value":7}]}]}})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->PlayerName.str(), "P");
    ASSERT_TRUE(item->Record);
    EXPECT_EQ(item->Record->Seed, 7);
    ASSERT_EQ(item->Record->Steps.size(), 1u);
    EXPECT_EQ(item->Record->Steps[0]->U, 3);
    EXPECT_EQ(item->Record->Steps[0]->ExInfos.at(0)->Name.str(), "init");

    // Hostile texts fail as a format error, never by exhausting the stack.
    std::string deep = R"({"PlayerName":"P","Record":)";
    // 5000 open brackets would take a reader that recurses without a limit just as many levels
    // deep; the expected result is an ordinary exception.
    for (int i = 0; i < 5000; ++i) deep += "[";
    EXPECT_THROW(ReadReplayItemJson(deep), Tessil::FormatException);
    EXPECT_THROW(ReadReplayItemJson("{\"PlayerName\":"), Tessil::FormatException);
    // This is well-formed JSON with an array at the root instead of an object, so it ends in a
    // different exception from the broken texts above. A caller that handles bad input has to
    // expect both types.
    EXPECT_THROW(ReadReplayItemJson("[1,2]"), Tessil::ArgumentNullException);
}
