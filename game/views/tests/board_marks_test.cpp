// The board view's marks and effects on a bare scene: touch marks that pop in
// and follow the hints, skill marks, borders and highlights that are destroyed
// when cleared, row winds, the closed area's background timeline, the combo
// sound and dish actor names, the goal bar's numbers, reduce pops and the
// final dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/IDisposable.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/reactive/DezMapper.h"
#include "gui/viewmodels/LevelVos.h"
#include "game/views/RandomSprite.h"
#include "game/views/indicator/GoalBars.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneMatch.h"
#include "game/views/scene/BoardMarks.h"
#include "game/views/scene/SceneSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {
using namespace Varnik;
using Platform::SceneObject;
using Platform::Vector3;
using Views::BoardComponent;
using Views::BoardMarks;
using Tessil::Testing::CollectingDevice;

// The step length that the times in Run are divided by; the timeline checks below stay a step or
// more away from each change.
constexpr float Frame = 1.0f / 100;

// Holds a board object, a border parent under it and two templates: one has its sprite on a child
// called "image", the other on its root. Tests compare the number of live scene objects with
// baseline, so a mark that was not destroyed shows up as a surplus.
struct MarksFixture : ::testing::Test {
    MarksFixture() {
        Tessil::Environment::ResetForTests();
        Client::Rexes::ResetForTests();
        boardObj = engine.CreateObject("Board");
        space = engine.CreateObject("BorderSpace", boardObj.get());
        withImage = Template("WithImage", true);
        bare = Template("Bare", false);
        // Counted last, so the fixture's own objects are part of it and a test need only add what
        // it creates.
        baseline = CountObjects();
    }
    ~MarksFixture() override { Tessil::Environment::ResetForTests(); }

    // The template is detached from the scene and serves as a source for copies. With an image the
    // renderer goes on the child, otherwise on the root, which is the difference that AddBorder
    // and AddHighlight are tested on.
    std::shared_ptr<SceneObject> Template(const char* name, bool image) {
        auto t = engine.CreateDetachedObject(name);
        if (image) engine.CreateDetachedObject("image")->SetParent(t.get(), false);
        auto target = image ? t->FindChild("image") : t;
        target->AddComponent<Platform::SpriteRenderer>();
        return t;
    }
    void Run(float seconds) {
        // Rounded rather than cut off: a quotient such as 0.29f / Frame can come out just below
        // 29, and truncating it would lose a step and shift the timelines.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / Frame)); ++i) engine.Step(Frame);
    }
    // Counts the object itself and its live descendants. A dead child is left out together with
    // everything below it; the object passed in is not tested, so CountObjects does that for the
    // roots.
    static int Count(const SceneObject& obj) {
        int n = 1;
        for (const auto& c : obj.Children())
            if (c && c->IsAlive()) n += Count(*c);
        return n;
    }
    // The tests step the engine once between a clear and this count, so that the destruction has
    // been carried out by then.
    int CountObjects() const {
        int n = 0;
        for (const auto& r : engine.RootObjects())
            if (r && r->IsAlive()) n += Count(*r);
        return n;
    }
    // Only for marks copied from a template with an "image" child, because the result of FindChild
    // is used without a test.
    static std::shared_ptr<Platform::SpriteRenderer> ImageSprite(const SceneObject& mark) {
        return mark.FindChild("image")->GetComponent<Platform::SpriteRenderer>();
    }

    // The match the board view shows: it outlives the scene.
    Varnik::Views::SceneMatch match;
    // Refers into match, so it has to be declared after it.
    Varnik::Game::GameSession& session = match.Session();
    Platform::Engine engine;
    std::shared_ptr<SceneObject> boardObj, space, withImage, bare;
    // Declared after the engine, so it is destroyed first, while the engine that made its objects
    // still exists.
    BoardMarks marks;
    int baseline = 0;
};

// ---------------------------------------------------------------- touch marks

TEST_F(MarksFixture, ATouchMarkPopsInAfterItsDelayThenPulsesAndRestartsWhenShownAgain) {
    // The cell is the key the mark is stored under, while the position is given separately and
    // taken over as it is.
    marks.ShowTouchMark(*boardObj, *withImage, {3, 4}, Vector3(3.5f, -4.5f, 0));
    auto mark = marks.TouchMarks().at({3, 4});
    EXPECT_EQ(mark->Parent(), boardObj.get());
    EXPECT_FLOAT_EQ(mark->LocalPosition().x, 3.5f);
    EXPECT_FLOAT_EQ(mark->LocalPosition().y, -4.5f);
    EXPECT_FLOAT_EQ(mark->LocalScale().x, 0.0f);
    Run(0.29f);
    EXPECT_FLOAT_EQ(mark->LocalScale().x, 0.0f);  // the delay
    // Now at 0.5 s: the growth is over and the pulse has barely begun, hence the wide tolerance
    // around 1.
    Run(0.21f);
    EXPECT_NEAR(mark->LocalScale().x, 1.0f, 0.06f);  // grown, now pulsing towards 1.5
    Run(0.3f);
    EXPECT_GT(mark->LocalScale().x, 1.1f);
    EXPECT_LT(ImageSprite(*mark)->SpriteColor.a, 1.0f);

    // Shown again: the same mark starts over from nothing at full colour.
    marks.ShowTouchMark(*boardObj, *withImage, {3, 4}, Vector3(3.5f, -4.5f, 0));
    EXPECT_EQ(marks.TouchMarks().at({3, 4}), mark);
    EXPECT_FLOAT_EQ(mark->LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(ImageSprite(*mark)->SpriteColor.a, 1.0f);
    // 0.2 s after the restart lies within the new delay. Had the old timeline gone on, the scale
    // would have left zero by now.
    Run(0.2f);
    EXPECT_FLOAT_EQ(mark->LocalScale().x, 0.0f);
}

TEST_F(MarksFixture, MarksOfCellsThatLeftTheHintsAreDestroyedAndClearingLeavesNone) {
    marks.ShowTouchMark(*boardObj, *withImage, {1, 1}, Vector3(1.5f, -1.5f, 0));
    marks.ShowTouchMark(*boardObj, *withImage, {3, 4}, Vector3(3.5f, -4.5f, 0));
    // The handle is copied before the map drops its entry, so the object can still be asked
    // whether it is alive.
    auto old = marks.TouchMarks().at({1, 1});
    // Takes the cells to keep, not those to remove: {1, 1} is not in the list and loses its mark,
    // {3, 4} stays untouched.
    marks.KeepTouchMarks({{3, 4}});
    ASSERT_EQ(marks.TouchMarks().size(), 1u);
    EXPECT_TRUE(marks.TouchMarks().count({3, 4}));
    engine.Step(Frame);
    EXPECT_FALSE(old->IsAlive());
    EXPECT_EQ(CountObjects(), baseline + 2);  // one mark and its image

    marks.ClearTouchMarks();
    marks.ClearTouchMarks();  // nothing left: nothing happens
    engine.Step(Frame);
    EXPECT_TRUE(marks.TouchMarks().empty());
    EXPECT_EQ(CountObjects(), baseline);
}

// ---------------------------------------------------------------- skill marks, highlights, borders

TEST_F(MarksFixture, ASkillMarkPulsesItsImageFromItsOwnScaleAndGoesWhenCleared) {
    auto mark = engine.Instantiate(*withImage, boardObj.get(), false);
    // Set before the mark is handed over, since the pulse starts from the scale it finds. From 2
    // the image reaches about 3 after 0.4 s, while z stays at 1 and keeps the pulse flat.
    mark->FindChild("image")->SetLocalScale(Vector3(2, 2, 1));
    marks.AddSkillMark(*boardObj, mark, Vector3(0.5f, -0.5f, 0));
    Run(0.4f);
    EXPECT_NEAR(mark->FindChild("image")->LocalScale().x, 3.0f, 0.05f);
    EXPECT_FLOAT_EQ(mark->FindChild("image")->LocalScale().z, 1.0f);
    EXPECT_NEAR(ImageSprite(*mark)->SpriteColor.a, 0.5f, 0.05f);
    // AddSkillMark took over an object that the test had instantiated, so clearing destroys it as
    // well.
    marks.ClearSkillMarks();
    engine.Step(Frame);
    EXPECT_FALSE(mark->IsAlive());
    EXPECT_EQ(CountObjects(), baseline);
}

TEST_F(MarksFixture, BordersTurnByTheirSideAndATemplateWithoutImageEndsTheBorders) {
    struct Case {
        Game::DirectionType Direction;
        float Turn;
    };
    const Case cases[] = {{Game::DirectionType::None, 0},       {Game::DirectionType::Dir_Up, 0},
                          {Game::DirectionType::Dir_Down, 180}, {Game::DirectionType::Dir_Left, 90},
                          {Game::DirectionType::Dir_Right, -90}};
    for (const Case& c : cases) {
        ASSERT_TRUE(marks.AddBorder(*space, *withImage, Vector3(1, -2, 0), c.Direction));
        const auto& border = marks.Borders().back();
        EXPECT_EQ(border->Parent(), space.get());
        // The expected angle goes through a quaternion too, so that both sides are in the form the
        // engine reads angles back in; -90 and 270 are the same turn.
        const Vector3 turn = Platform::Quaternion::Euler(0, 0, c.Turn).EulerAngles();
        EXPECT_NEAR(border->FindChild("image")->LocalEulerAngles().z, turn.z, 1e-3f);
    }
    // False tells the caller to stop adding borders. The copy made from the bare template is
    // neither kept in the list nor left in the scene: 5 borders of 2 objects each make up the 10
    // counted below.
    EXPECT_FALSE(marks.AddBorder(*space, *bare, Vector3(0, 0, 0), Game::DirectionType::Dir_Up));
    EXPECT_EQ(marks.Borders().size(), 5u);
    engine.Step(Frame);
    EXPECT_EQ(CountObjects(), baseline + 10);  // the bare one is gone
    marks.ClearBorders();
    engine.Step(Frame);
    EXPECT_EQ(CountObjects(), baseline);
}

TEST_F(MarksFixture, FlashingFadesTheFirstSpriteAndStoppingRestoresItsColour) {
    marks.AddHighlight(*boardObj, *bare, Vector3(2, -3, 0));
    // A highlight without a sprite has nothing to fade, but it must not upset the flashing of the
    // others, and it is cleared with them.
    marks.AddHighlight(*boardObj, *engine.CreateDetachedObject("NoSprite"), Vector3(1, 0, 0));
    marks.SetHighlightsFlashing(true);
    Run(0.4f);
    auto sprite = marks.Highlights()[0]->GetComponent<Platform::SpriteRenderer>();
    EXPECT_NEAR(sprite->SpriteColor.a, 0.3f, 0.02f);
    marks.SetHighlightsFlashing(false);
    // Time passes after stopping to show that the fade has really ended; a tween still running
    // would pull the alpha away from 1 again.
    Run(0.2f);
    EXPECT_FLOAT_EQ(sprite->SpriteColor.a, 1.0f);
    marks.ClearHighlights();
    engine.Step(Frame);
    EXPECT_EQ(CountObjects(), baseline);
}

TEST_F(MarksFixture, ClearingAllLeavesNoMarkButKeepsTheRowWindsUntilTheirOwnClear) {
    marks.ShowTouchMark(*boardObj, *withImage, {0, 0}, Vector3());
    marks.AddSkillMark(*boardObj, engine.Instantiate(*withImage, boardObj.get(), false), Vector3());
    marks.AddHighlight(*boardObj, *bare, Vector3());
    marks.AddBorder(*space, *withImage, Vector3(), Game::DirectionType::None);
    auto wind = engine.Instantiate(*bare, nullptr, false);
    marks.SetRowEffect(2, wind);
    marks.ClearAll();
    engine.Step(Frame);
    // Count leaves out the row winds: it is 0 although the wind in row 2 is still alive and makes
    // up the one object above baseline.
    EXPECT_EQ(marks.Count(), 0);
    EXPECT_EQ(CountObjects(), baseline + 1);
    EXPECT_TRUE(wind->IsAlive());

    // A new wind in a slot replaces the old one; a row off the board keeps none.
    auto next = engine.Instantiate(*bare, nullptr, false);
    marks.SetRowEffect(2, next);
    auto off = engine.Instantiate(*bare, nullptr, false);
    // The marks take charge of the wind even when they have no slot for it, so it is destroyed
    // instead of staying in the scene without an owner.
    marks.SetRowEffect(8, off);
    engine.Step(Frame);
    EXPECT_FALSE(wind->IsAlive());
    EXPECT_FALSE(off->IsAlive());
    EXPECT_EQ(marks.RowEffect(2), next);
    // Reading a row off the board gives null, so callers need no range test of their own.
    EXPECT_EQ(marks.RowEffect(-1), nullptr);
    marks.ClearRowEffects();
    engine.Step(Frame);
    EXPECT_EQ(CountObjects(), baseline);
}

TEST_F(MarksFixture, AClosedAreasBackgroundGrowsAfterItsDelayAndHoldsForTheBlastIndication) {
    // Delay 1 and a blast indication of 1.5: it grows from 1 s to 1.2 s,
    // starts fading at 3.0 s and is gone at 3.5 s.
    auto bg = engine.Instantiate(*bare, boardObj.get(), false);
    auto sprite = bg->GetComponent<Platform::SpriteRenderer>();
    // The last argument is the hold after the growth: 1.0 delay + 0.2 growth + 1.8 hold gives 3.0
    // s for the start of the fade, and 0.5 s of fading ends at 3.5 s.
    BoardMarks::PopInBackground(*bg, 1.0f, 1.5f + 0.3f);
    Run(0.98f);
    EXPECT_FLOAT_EQ(bg->LocalScale().x, 0.0f);
    Run(0.1f);
    EXPECT_GT(bg->LocalScale().x, 0.0f);
    Run(0.13f);  // 1.21 s
    EXPECT_FLOAT_EQ(bg->LocalScale().x, 1.0f);
    Run(1.77f);  // 2.98 s
    EXPECT_FLOAT_EQ(sprite->SpriteColor.a, 1.0f);
    EXPECT_FLOAT_EQ(bg->LocalScale().x, 1.0f);
    Run(0.27f);  // 3.25 s: half faded and halfway to half its size
    EXPECT_NEAR(sprite->SpriteColor.a, 0.5f, 0.06f);
    EXPECT_NEAR(bg->LocalScale().x, 0.75f, 0.03f);
    Run(0.23f);  // 3.48 s
    EXPECT_TRUE(bg->IsAlive());
    // Now at 3.52 s. Nobody cleared the background; its own timeline destroyed it.
    Run(0.04f);
    EXPECT_FALSE(bg->IsAlive());
    EXPECT_EQ(CountObjects(), baseline);
}

// ---------------------------------------------------------------- board view without a match

struct BoardViewFixture : MarksFixture {
    // Adds a real board view to the scene and connects it to the match, though no game is started.
    // The effect types are a separate component that the view reads its templates from, so a test
    // can fill in a template later through types.
    BoardViewFixture() {
        board = boardObj->AddComponent<BoardComponent>();
        match.Show(*board);
        types = std::make_shared<Views::EffectTypeComponent>();
        types->BlastBGType = Template("BlastBG", false);
        types->BlastBGType->AddComponent<Helpers::RandomSprite>();
        types->StickTouchEffectType = withImage;
        board->EffectTypes = types;
        // With both offsets at 0 the expected places can be read off the cell: (3, 4) lies at 3.5,
        // -4.5.
        board->Units.OffsetX = 0;
        board->Units.OffsetY = 0;
        // Counted again, because the base class took its count before the board view was added.
        baseline = CountObjects();
    }
    std::shared_ptr<BoardComponent> board;
    std::shared_ptr<Views::EffectTypeComponent> types;
};

TEST_F(BoardViewFixture, AClosedAreaMarkGrowsAfterItsDelayHoldsFadesAndGoesByItself) {
    board->CreateCloseAreaIndicate(3, 4, 1.0f);
    // Stops the test if nothing was added, as the next line takes the last child to be the new
    // mark.
    ASSERT_EQ(CountObjects(), baseline + 1);
    auto bg = boardObj->Children().back();
    // Cell (3, 4) on the lower layer's depth, a unit behind it, at the piece shape's offset.
    EXPECT_FLOAT_EQ(bg->LocalPosition().x, 3.5f);
    EXPECT_FLOAT_EQ(bg->LocalPosition().y, -4.5f);
    EXPECT_FLOAT_EQ(bg->LocalPosition().z, board->Units.LayerDownZ - 1.0f - 1.2f);
    Run(0.99f);
    EXPECT_FLOAT_EQ(bg->LocalScale().x, 0.0f);
    Run(0.22f);  // grown by 1.2 s
    EXPECT_FLOAT_EQ(bg->LocalScale().x, 1.0f);
    // Without a match there is no blast indication: the hold is 0.3 s.
    Run(0.28f);
    EXPECT_FLOAT_EQ(bg->GetComponent<Platform::SpriteRenderer>()->SpriteColor.a, 1.0f);
    // Now at 1.74 s. The fade began at 1.2 + 0.3 = 1.5 s and lasts 0.5 s, so the alpha is about
    // 0.52.
    Run(0.25f);
    EXPECT_LT(bg->GetComponent<Platform::SpriteRenderer>()->SpriteColor.a, 0.6f);
    // At 2.04 s the fade, due to end at 2.0 s, is over and the mark has destroyed itself.
    Run(0.3f);
    EXPECT_FALSE(bg->IsAlive());
    EXPECT_EQ(CountObjects(), baseline);
}

TEST_F(BoardViewFixture, WithoutAGameToShowNoTouchMarkStaysAndTheMarksGoWithTheMatch) {
    board->ShowStickTouchAiming(1, 1, 0.5f, -0.5f);
    // This refers into the board's own marks, so it must not be read after the next call has
    // emptied them.
    const auto& mark = board->Marks().TouchMarks().at({1, 1});
    EXPECT_FLOAT_EQ(mark->LocalPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(mark->LocalPosition().y, -1.5f);
    board->ShowStickTouchAiming();  // no board: as after a game's result
    EXPECT_EQ(board->Marks().Count(), 0);
    engine.Step(Frame);
    EXPECT_EQ(CountObjects(), baseline);
}

// A mark handed over with nothing left to aim at.
struct HandedMark final : Game::IEffectObject {
    int64_t Id() const noexcept override { return 1; }
    bool IsAlive() const noexcept override { return alive; }
    Game::Vector3 LocalPosition() const override { return {}; }
    // Placing or parenting the mark raises the same counter, so a single zero shows that nobody
    // tried to put it into the scene.
    void SetLocalPosition(Game::Vector3) override { ++placed; }
    Game::Vector3 LocalScale() const override { return {1, 1, 1}; }
    void SetLocalScale(Game::Vector3) override {}
    float LocalRotationZ() const override { return 0; }
    void SetLocalRotationZ(float) override {}
    void SetParent(Game::IEffectObject*, bool) override { ++placed; }
    void SetSortingOrder(int32_t) override {}
    void SendMessage(const Tessil::String&) override {}
    void DestroyAfter(float delay) override {
        // Zero, negative and NaN delays all destroy at once. A positive delay changes nothing
        // here, so a mark that was merely scheduled to go would still count as alive.
        if (!(delay > 0)) alive = false;
    }
    bool alive = true;
    int placed = 0;
};

TEST_F(BoardViewFixture, AMarkHandedOverAfterTheResultIsDestroyedNotLeftUnowned) {
    types->SkillAimEffectType = withImage;
    // Lives on the test's stack. Being destroyed only clears a flag, so it can still be examined
    // after the board has disposed of it.
    HandedMark mark;
    // Without a match there is nothing to aim at, as after a game's result.
    board->ShowSkillAiming(2, 3, &mark, true, 0.5f, -0.5f);
    EXPECT_FALSE(mark.alive);
    EXPECT_EQ(mark.placed, 0);
    // The form without a mark must not leave one behind either, although a template for it is set.
    board->ShowSkillAiming(2, 3, true);
    EXPECT_EQ(board->Marks().Count(), 0);
    engine.Step(Frame);
    EXPECT_EQ(CountObjects(), baseline);
}

struct AssessmentCatcher final : Tessil::Dez::Mapping::IDezHandler<ClientModel::BattleAssessmentVo> {
    // Keeps everything delivered in order, so the test can tell when an assessment arrived and how
    // many there were.
    void Handle(const std::shared_ptr<ClientModel::BattleAssessmentVo>& vo) override { Got.push_back(vo); }
    std::vector<std::shared_ptr<ClientModel::BattleAssessmentVo>> Got;
};

TEST_F(BoardViewFixture, TheAssessmentWindowOpensOnTheSecondDrainOfTheMainQueue) {
    // A platform's device: queued actions wait for the main thread's drain.
    auto device = std::make_shared<CollectingDevice>(CollectingDevice::Queueing::WhenPumped);
    Tessil::Environment::InitializeDevice(device);
    auto catcher = std::make_shared<AssessmentCatcher>();
    auto offered = Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<ClientModel::BattleAssessmentVo>(catcher);
    // The display and the reward preview the view shows the assessment on.
    auto hudObj = engine.CreateObject("Hud");
    auto hud = hudObj->AddComponent<Views::IndicatorComponent>();
    hud->SettingButton = engine.CreateObject("SettingButton", hudObj.get());
    hud->StickNumGroup = engine.CreateObject("StickNum", hudObj.get());
    // The display is attached to the board's trace, so that its calls could show up in the call
    // count checked below.
    hud->Attach(&board->Trace());
    board->IndicatorView = hud;
    auto panel = engine.CreateObject("RewardPanel")->AddComponent<Views::ChallengeRewardPreviewPanel>();
    // Hidden first, so that finding it active later is the work of the assessment setup.
    panel->Owner()->SetActive(false);
    board->RewardPanel = panel;

    const uint64_t before = board->Trace().Calls();
    // The panel and the hidden buttons change within this call, but the assessment itself goes
    // through the main queue. Nothing has arrived after one drain, so anything waiting for it has
    // to pump twice.
    board->SetupBattleMatchAssessment();
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    EXPECT_FALSE(hud->SettingButton.Lock()->ActiveSelf());
    EXPECT_FALSE(hud->StickNumGroup.Lock()->ActiveSelf());
    // Only the rules' call is traced: the view's calls on the display are its own.
    EXPECT_EQ(board->Trace().Calls() - before, 1u);
    EXPECT_TRUE(catcher->Got.empty());
    device->Pump();
    EXPECT_TRUE(catcher->Got.empty());
    device->Pump();
    ASSERT_EQ(catcher->Got.size(), 1u);
    EXPECT_FALSE(catcher->Got[0]->Match);  // no battle is played here
    // The mapper is global and outlives the test, so the handler is withdrawn to keep later tests
    // from reaching it.
    offered->Dispose();

    // A level without a battle hides the preview at once.
    board->HideGoalRewardPreview();
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
}

TEST_F(BoardViewFixture, EitherEndingSetsTheTimeScaleBackToOne) {
    for (const bool won : {true, false}) {
        // Set anew for each ending, otherwise the second one would find the 1 left by the first
        // and prove nothing.
        Client::Rexes::TimeScale().Value(4.0f);
        if (won) board->HandleWinFinal();
        else board->HandleLoseFinal();
        EXPECT_FLOAT_EQ(Client::Rexes::TimeScale().Value(), 1.0f) << won;
    }
}

TEST_F(BoardViewFixture, PlayerTitlesShowOtherPlayersNamesAsWrittenNeverAsMarkup) {
    auto mine = engine.CreateObject("MyInfo")->AddComponent<Platform::Text>();
    auto theirs = engine.CreateObject("OpponentInfo")->AddComponent<Platform::Text>();
    // Only one of the two starts hidden, to show that setting the text also activates its object.
    mine->Owner()->SetActive(false);
    board->MyInfoText = mine;
    board->OpponentInfoText = theirs;
    board->ShowOpponentInfoText(Tessil::String("<color=red>Boss</color> Lv.3"));
    EXPECT_EQ(theirs->Content, "<color=red>Boss</color> Lv.3");
    // With rich text off the tags are drawn as plain characters, so a name cannot change its own
    // colour or size on another player's screen.
    EXPECT_FALSE(theirs->RichText);
    board->ShowMyInfoText(Tessil::String("me"));
    EXPECT_TRUE(mine->Owner()->ActiveSelf());
    EXPECT_EQ(mine->Content, "me");
    board->HideMyInfoText();
    board->HideOpponentInfoText();
    EXPECT_FALSE(mine->Owner()->ActiveSelf());
    EXPECT_FALSE(theirs->Owner()->ActiveSelf());
    // A scene without the widgets shows nothing and fails nothing.
    board->DebugInfoText.reset();
    board->ShowDebugLevelText(Tessil::String("Level_1_1"));
}

TEST(BoardViewEndings, DebugGamesAndReplaysEndInAnOkDialogAndAReplaysOkGoesHome) {
    Client::Rexes::ResetForTests();
    // Both flags are set and the first one wins: the dialog carries the debug message and has no
    // action on OK.
    auto debug = BoardComponent::FinalDialog(true, true);
    ASSERT_TRUE(debug);
    EXPECT_EQ(debug->Message.str(), "关卡测试结束");
    EXPECT_FALSE(debug->OnOk);

    std::vector<Functions::PageId> pages;
    // The listener is held in a variable for the rest of the test. It is declared after pages,
    // which it writes to by reference, and so goes before it.
    auto listener = Client::Rexes::CloseDoorToMainScene().AddActionListener(
        Tessil::Delegate<void(Functions::PageId)>([&pages](Functions::PageId page) { pages.push_back(page); }));
    auto replay = BoardComponent::FinalDialog(false, true);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->Message.str(), "回放已结束");
    ASSERT_TRUE(replay->OnOk);
    // Calls the action directly, as pressing OK would; it must ask for the home page exactly once.
    replay->OnOk->Callback()();
    EXPECT_EQ(pages, std::vector<Functions::PageId>{Functions::PageId::Home});

    EXPECT_FALSE(BoardComponent::FinalDialog(false, false));  // the win or lose window instead
}

// ---------------------------------------------------------------- numbers

TEST(BoardViewNumbers, TheComboSoundRunsFromOneToTwentyAndLongerCombosPlayTheEighth) {
    // Covers both edges of the range: combos below 1 are raised to 1, 20 still has its own sound,
    // and 21 is the first to fall back to the eighth.
    const std::pair<int32_t, const char*> cases[] = {{-3, "Game_Pop1"}, {0, "Game_Pop1"},  {1, "Game_Pop1"},
                                                     {7, "Game_Pop7"},  {20, "Game_Pop20"}, {21, "Game_Pop8"},
                                                     {35, "Game_Pop8"}};
    for (const auto& [combo, name] : cases) EXPECT_EQ(BoardComponent::ComboSoundName(combo), name) << combo;
}

TEST(BoardViewNumbers, DishPopsStartTheLineTheCrossOrTheRainbowActor) {
    // 0 and 1 have actors of their own; every other amount tried here, negative ones included,
    // gets the rainbow.
    const std::pair<int32_t, const char*> cases[] = {{0, "EffectActor.BlastLine"},
                                                     {1, "EffectActor.BlastCross"},
                                                     {2, "EffectActor.BlastRainbow"},
                                                     {3, "EffectActor.BlastRainbow"},
                                                     {-1, "EffectActor.BlastRainbow"}};
    for (const auto& [amount, key] : cases) EXPECT_EQ(BoardComponent::DishPopActorKey(amount), key) << amount;
}

TEST(BoardViewNumbers, TheGoalBarsNumbers) {
    struct Case {
        float Score, FromDefender;
        int32_t Star1, Star2, Star3;
        float Total, Mine;
        int32_t Text;
        bool S1, S2, S3;
    };
    // In the third row the total is (600 + 250) / 1000 = 0.85 and the player's own share 600 /
    // 1000 = 0.6. The text drops the fraction towards zero, so 12.9 shows 12 and -3.7 shows -3,
    // not -4. A negative score also gives a negative share: the progress is not cut off at 0.
    const Case cases[] = {
        // A three-star score below 2 counts as 1: the bar is full and the third star lit.
        {1, 0, 0, 0, 1, 1, 1, 1, true, true, true},
        {1, 0, 0, 0, 0, 1, 1, 1, true, true, true},
        {600, 250, 300, 900, 1000, 0.85f, 0.6f, 600, true, false, false},
        {12.9f, 0, 5, 10, 100, 0.129f, 0.129f, 12, true, true, false},
        {-3.7f, 0, 5, 10, 100, -0.037f, -0.037f, -3, false, false, false},
    };
    for (const Case& c : cases) {
        const auto p = BoardComponent::ComputeScoreProgress(c.Score, c.FromDefender, c.Star1, c.Star2, c.Star3);
        EXPECT_FLOAT_EQ(p.Total, c.Total) << c.Score;
        EXPECT_FLOAT_EQ(p.Mine, c.Mine) << c.Score;
        EXPECT_EQ(p.ScoreText, c.Text) << c.Score;
        EXPECT_EQ(p.Stars, (std::array<bool, 3>{c.S1, c.S2, c.S3})) << c.Score;
    }
}

TEST(BoardViewNumbers, AReducePopAlwaysShowsANegativeNumberAndZeroShowsNone) {
    // The sign of the input does not matter, so callers may pass the loss either way round. Zero
    // gives an empty optional rather than 0, which tells the caller to show no pop.
    EXPECT_EQ(BoardComponent::ReducePopValue(5), -5);
    EXPECT_EQ(BoardComponent::ReducePopValue(-5), -5);
    EXPECT_EQ(BoardComponent::ReducePopValue(0), std::nullopt);
}

}  // namespace
