// The main UI's page strip on pointer snapshots: the drag thresholds, the
// snap (halves to even), flicks, a press that catches a moving strip, the
// vertical glide and clamp, the input gate, the blocker, the navigation
// bar's share; and the span layout of a scrolling page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GuiTables.h"
#include "gui/shell/Gui_SpanVerticleLayoutBehavior.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/shell/ScreenDragComponent.h"
#include "gui/shell/ScreenDragNaviBar.h"
#include "gui/shell/tests/EffectTestSupport.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {
// Records what the strip tells its navigation bar.
class ScreenDragTestNavi final : public Platform::Component, public IScreenDragNaviBar {
    TESSIL_CLASS(ScreenDragTestNavi, Platform::Component)
public:
    // With three pages at 500 each the strip's divisor is 500 × 3 ÷ 750 = 2, so the bar moves half
    // as far as the drag.
    float NaviBarWidth() const override { return 750; }
    void UpdateDragHori(float position) override { drags.push_back(position); }
    // Each call is kept as one string, the page index and then the duration. std::to_string prints
    // a float with six decimals, so page 2 over half a second reads "2 0.500000", and the tests
    // must compare with that exact text.
    void SyncNaviBarIcon(int32_t pageIndex, float duration) override {
        syncs.push_back(std::to_string(pageIndex) + " " + std::to_string(duration));
    }
    std::vector<float> drags;
    std::vector<std::string> syncs;
};
}  // namespace VarnikScripts::GuiComponent

namespace {

using Platform::Vector2;
using Platform::Vector3;
using Varnik::Client::Rexes;
using namespace VarnikScripts::GuiComponent;


// Drives a strip through fed pointer input, one engine frame per step. Make builds the scene;
// Press, Hold and Release feed the pointer and step, so the state a test reads after them is that
// of the frame just run. The strip reports back through its container's x, the recording
// navigation bar, the blocker handle and the PageChanged count.
class Strip : public EffectTest::World {
protected:
    // The rexes are reached through static calls and outlive a test. A flag left set, such as a
    // showing sub-page, would hold the input of the next test's strip.
    ~Strip() override { Rexes::ResetForTests(); }

    // Three pages 300 wide on a container under a still parent at the origin,
    // without a camera (screen = world).
    void Make(int32_t startPage = 0) {
        root = engine.CreateObject("MainUI");
        container = engine.CreateObject("Pages", root.get());
        // The blocker template stands outside the scene tree, so a "MainHideButton" found under
        // the root can be nothing but one the strip put there.
        blocker = engine.CreateDetachedObject("MainHideButton");
        auto rect = blocker->AddComponent<Platform::RectTransform>();
        rect->AnchorMin = Vector2(0, 0);
        rect->AnchorMax = Vector2(1, 1);
        // The margins of 7 are deliberately not zero: the blocker test expects offsets of zero on
        // the shown object, which proves that the strip stretches it over the parent and does not
        // keep the template's margins.
        rect->SetOffsetMin(Vector2(7, 7));
        rect->SetOffsetMax(Vector2(-7, -7));
        for (int i = 0; i < 3; ++i) {
            auto page = engine.CreateObject("Page" + std::to_string(i), container.get());
            page->SetLocalPosition(Vector3(300.0f * static_cast<float>(i), 0, 0));
            auto c = page->AddComponent<ScreenDragPageComponent>();
            // High enough that the glide test, which ends near y 260, is not cut off by the clamp.
            c->MaxY = 1000;
            pages.push_back(c);
        }
        navi = root->AddComponent<ScreenDragTestNavi>();
        drag = container->AddComponent<ScreenDragComponent>();
        drag->StartPage = startPage;
        drag->MainHideButton = blocker;
        drag->Navi = Platform::Handle<Platform::Component>(std::static_pointer_cast<Platform::Component>(navi));
        for (auto& p : pages) drag->Pages.emplace_back(p);
        // Counts finished page moves. Make does not reset the count, so a test that builds several
        // strips and checks it has to set it to zero itself.
        drag->PageChanged.AddListener([this] { ++changed; });
        // The strip starts in this frame, so its start page, pages, blocker template and bar must
        // be set before it.
        Frame();
    }
    void Frame() { engine.Step(EffectTest::Frame); }
    // The position is fed before the button goes down, so the gesture starts at `at` and not where
    // the pointer was last.
    void Press(Vector2 at) {
        engine.GetInput().FeedPointerPosition(at);
        engine.GetInput().FeedPointerDown();
        Frame();
    }
    // Feeds a position and leaves the button alone: after Press it is a drag step, without a press
    // it merely lets frames pass with the pointer there.
    void Hold(Vector2 at, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.GetInput().FeedPointerPosition(at);
            Frame();
        }
    }
    // The last position and the button going up reach the strip in the same frame, so travel up to
    // `at` still counts. In the glide test the page goes from y 120 to 160 in this very frame.
    void Release(Vector2 at) {
        engine.GetInput().FeedPointerPosition(at);
        engine.GetInput().FeedPointerUp();
        Frame();
    }
    // Lets a page move end.
    void Settle() {
        // Forty frames outlast the half-second page move; the tests check afterwards that the
        // strip has stopped.
        for (int i = 0; i < 40; ++i) Frame();
    }
    // Starts a horizontal drag at x 100 and moves the strip by `dx` slowly,
    // then holds still so the release carries no speed.
    void SlowDrag(float dx) {
        Press(Vector2(100, 300));
        // Twenty pixels pass the threshold of ten. The drag is measured from here, so the strip
        // travels `dx` and not `dx` + 20.
        Hold(Vector2(120, 300));
        // A failed ASSERT in a helper leaves the helper alone; the calling test goes on with its
        // own checks.
        ASSERT_EQ(drag->CurrentState(), ScreenDragComponent::State_DragHori);
        const int steps = 20;
        // Twenty equal steps, for dx 450 that is 22.5 pixels a frame. The still frames after them
        // bring the speed down, otherwise the release could count as a flick and the snap would
        // not depend on the distance alone.
        for (int i = 1; i <= steps; ++i) Hold(Vector2(120 + dx * static_cast<float>(i) / steps, 300));
        Hold(Vector2(120 + dx, 300), 3);
        Release(Vector2(120 + dx, 300));
    }
    int32_t ActivePages() const {
        int32_t n = 0;
        for (const auto& p : pages) n += p->Owner()->ActiveSelf() ? 1 : 0;
        return n;
    }
    // AddHide does not keep the blocker alive; the result is null when none is shown.
    std::shared_ptr<Platform::SceneObject> Blocker() const { return drag->AddHide.Lock(); }

    std::shared_ptr<Platform::SceneObject> root, container, blocker;
    std::vector<std::shared_ptr<ScreenDragPageComponent>> pages;
    std::shared_ptr<ScreenDragTestNavi> navi;
    std::shared_ptr<ScreenDragComponent> drag;
    int changed = 0;
};

// The factor is held between 0 and 0.99 when the component starts, which is why the values are set
// before the frame and read after it. At 1 or more a glide would not slow down: 1.5 becomes 0.99,
// −0.5 becomes 0, and the default 0.9 stays.
TEST_F(Strip, StartsOnItsStartPageWithOnlyThatPageActiveAndClampsTheReduceFactor) {
    Make(1);
    EXPECT_EQ(drag->PageIndex(), 1);
    EXPECT_EQ(ActivePages(), 1);
    EXPECT_TRUE(pages[1]->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(drag->VerticalSpeedReduce, 0.9f);

    auto other = engine.CreateObject("Other");
    auto high = other->AddComponent<ScreenDragComponent>();
    high->VerticalSpeedReduce = 1.5f;
    auto low = engine.CreateObject("Low")->AddComponent<ScreenDragComponent>();
    low->VerticalSpeedReduce = -0.5f;
    Frame();
    EXPECT_FLOAT_EQ(high->VerticalSpeedReduce, 0.99f);
    EXPECT_FLOAT_EQ(low->VerticalSpeedReduce, 0.0f);
}

TEST_F(Strip, TenPixelsOfHorizontalTravelStartNoDragElevenDo) {
    struct Case {
        float travel;
        bool drags;
    };
    for (const Case c : {Case{10, false}, Case{-10, false}, Case{11, true}, Case{-11, true}}) {
        SCOPED_TRACE(c.travel);
        // Make appends to this list, so pages of the previous case would otherwise be counted by
        // ActivePages and be found at pages[0].
        pages.clear();
        changed = 0;
        Make();
        Press(Vector2(500, 300));
        Hold(Vector2(500 + c.travel, 300));
        EXPECT_EQ(drag->CurrentState(),
                  c.drags ? ScreenDragComponent::State_DragHori : ScreenDragComponent::State_MouseDown);
        EXPECT_EQ(Blocker() != nullptr, c.drags);
        // The drag follows from where it started; a press that did not start
        // one stays put.
        Hold(Vector2(500 + c.travel + (c.drags ? 40.0f : 0.0f), 300), 2);
        EXPECT_FLOAT_EQ(container->LocalPosition().x, c.drags ? 40.0f : 0.0f);
        Release(Vector2(500 + c.travel + (c.drags ? 40.0f : 0.0f), 300));
        if (!c.drags) {
            // A tap: nothing moves, no blocker, no page move.
            EXPECT_EQ(drag->CurrentState(), ScreenDragComponent::State_Idle);
            EXPECT_FALSE(drag->IsPageMoving());
            Frame();
            EXPECT_EQ(Blocker(), nullptr);
            EXPECT_EQ(ActivePages(), 1);
            EXPECT_FLOAT_EQ(container->LocalPosition().x, 0.0f);
        }
        // All cases share one engine and one pointer, so the strip of this case has to be gone
        // before the next case presses.
        engine.Destroy(root);
        Frame();
    }
}

TEST_F(Strip, TheBlockerFillsTheContainersParentOnceAndGoesAtTheNextIdleFrame) {
    Make();
    Press(Vector2(100, 300));
    // The drag starts at x 150 and the release comes at the same x, so the strip has no distance
    // to snap back over and is idle right after the release.
    Hold(Vector2(150, 300));
    auto shown = Blocker();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Parent(), root.get());
    auto rect = shown->GetComponent<Platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(rect->OffsetMax(), Vector2(0, 0));
    // Asking for the blocker while it is shown must give the same object and leave the count at
    // one, otherwise a second one would stay behind when the first goes.
    drag->LockLevelMapMove();
    EXPECT_EQ(Blocker(), shown);
    EXPECT_EQ(drag->BlockerCount(), 1);
    // During a drag the neighbours come into view, so all three pages are active; after the move
    // ends just the current one is.
    EXPECT_EQ(ActivePages(), 3);
    Release(Vector2(150, 300));
    Frame();
    EXPECT_EQ(Blocker(), nullptr);
    EXPECT_EQ(drag->BlockerCount(), 0);
    Frame();
    EXPECT_EQ(root->Find("MainHideButton"), nullptr);
}

TEST_F(Strip, ASlowReleaseSnapsToTheNearestPageWithHalvesToEven) {
    struct Case {
        float dx;
        int32_t page;
    };
    // r = dx / 300: 1.5 → 2, 0.5 → 0, 2.6 → 3 clamped to 2, −0.4 → 0.
    for (const Case c : {Case{450, 2}, Case{150, 0}, Case{780, 2}, Case{-120, 0}, Case{200, 1}}) {
        SCOPED_TRACE(c.dx);
        pages.clear();
        changed = 0;
        Make();
        SlowDrag(c.dx);
        // The page index changes at the release, while the strip is still on its way. PageChanged
        // comes when the move ends, so a listener finds the strip at rest.
        EXPECT_EQ(drag->PageIndex(), c.page);
        EXPECT_TRUE(drag->IsPageMoving());
        EXPECT_EQ(changed, 0);
        Settle();
        EXPECT_FLOAT_EQ(container->LocalPosition().x, 300.0f * static_cast<float>(c.page));
        EXPECT_FALSE(drag->IsPageMoving());
        // The count is one even for dx 150 and −120, where the strip returns to page 0:
        // PageChanged reports the end of a move, not a different index.
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(ActivePages(), 1);
        EXPECT_TRUE(pages[static_cast<size_t>(c.page)]->Owner()->ActiveSelf());
        ASSERT_FALSE(navi->syncs.empty());
        EXPECT_EQ(navi->syncs.back(), std::to_string(c.page) + " 0.500000");
        engine.Destroy(root);
        Frame();
    }
}

// The pointer still travels a whole step in the release frame, so the strip has speed when it is
// let go. From page 1 a flick right goes to 2 and left to 0; from page 2 to the right and page 0
// to the left the index stays within the range.
TEST_F(Strip, AFlickGoesOnePageOnAndStaysAtTheEnds) {
    struct Case {
        int32_t start;
        float step;
        int32_t page;
    };
    for (const Case c : {Case{1, 40, 2}, Case{1, -40, 0}, Case{2, 40, 2}, Case{0, -40, 0}}) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.step));
        pages.clear();
        Make(c.start);
        Press(Vector2(500, 300));
        Hold(Vector2(500 + c.step, 300));
        ASSERT_EQ(drag->CurrentState(), ScreenDragComponent::State_DragHori);
        for (int i = 2; i <= 4; ++i) Hold(Vector2(500 + c.step * static_cast<float>(i), 300));
        Release(Vector2(500 + c.step * 5, 300));
        EXPECT_EQ(drag->PageIndex(), c.page);
        Settle();
        // The container starts at x 0 whatever the start page is, so the end position counts pages
        // from there: start 1 to page 0 gives −300, and a flick held at an end gives 0.
        EXPECT_FLOAT_EQ(container->LocalPosition().x, 300.0f * static_cast<float>(c.page - c.start));
        engine.Destroy(root);
        Frame();
    }
}

TEST_F(Strip, APressDuringAPageMoveStopsItAndDragsAtOnce) {
    Make();
    // A move can be asked for from outside through this rex. The index is the new one at once and
    // all pages are shown, just as after a drag.
    Rexes::GuiMoveToPage().Invoke(1);
    EXPECT_TRUE(drag->IsPageMoving());
    EXPECT_EQ(drag->PageIndex(), 1);
    EXPECT_EQ(ActivePages(), 3);
    // No button is down here; these frames let the move run part of the way so that the press
    // catches it between two pages.
    Hold(Vector2(100, 300), 5);
    const float caught = container->LocalPosition().x;
    EXPECT_GT(caught, 0);
    EXPECT_LT(caught, 300);
    Press(Vector2(100, 300));
    // No travel at all: the stopped move makes the next held frame a drag.
    Hold(Vector2(100, 300));
    EXPECT_EQ(drag->CurrentState(), ScreenDragComponent::State_DragHori);
    EXPECT_FALSE(drag->IsPageMoving());
    Hold(Vector2(100, 300), 10);
    EXPECT_FLOAT_EQ(container->LocalPosition().x, caught);
    // A move that was stopped does not report PageChanged. The count of one further down belongs
    // to the snap after the release.
    EXPECT_EQ(changed, 0);
    Hold(Vector2(140, 300), 1);
    Hold(Vector2(140, 300), 3);
    Release(Vector2(140, 300));
    Settle();
    EXPECT_EQ(changed, 1);
    // The place where the strip is caught depends on the frame, so the expected page is worked out
    // from it: 40 pixels are added, and the middle between the pages is at 150.
    EXPECT_EQ(drag->PageIndex(), caught + 40 >= 150 ? 1 : 0);
}

TEST_F(Strip, TheNavigationBarFollowsTheDragAtFiveHundredPerPage) {
    Make();
    // −(x at the drag start + offset) ÷ (500 × 3 ÷ bar width).
    EXPECT_FLOAT_EQ(drag->GetBarPosition(Vector3(-300, 0, 0), Vector3(-150, 0, 0), 750), 225.0f);
    EXPECT_EQ(drag->GetBarPosition(Vector3(-300, 0, 0), Vector3(-150, 0, 0), 0), 0.0f);
    Press(Vector2(500, 300));
    Hold(Vector2(520, 300));
    Hold(Vector2(420, 300));
    ASSERT_FALSE(navi->drags.empty());
    // The drag starts at x 520 with the container at 0. At 420 the offset is −100, so the bar gets
    // 100 ÷ 2 = 50; the bar runs against the strip.
    EXPECT_FLOAT_EQ(navi->drags.back(), 50.0f);
}

TEST_F(Strip, AVerticalReleaseGlidesAtMostTenThenSlowsByTheFactorAndStops) {
    Make();
    Press(Vector2(100, 300));
    // Six pixels are enough for a vertical drag, fewer than the eleven a horizontal one needs. The
    // page's travel is measured from 306.
    Hold(Vector2(100, 306));
    ASSERT_EQ(drag->CurrentState(), ScreenDragComponent::State_DragVert);
    EXPECT_NE(Blocker(), nullptr);
    for (int i = 1; i <= 3; ++i) Hold(Vector2(100, 306 + 40.0f * static_cast<float>(i)));
    EXPECT_FLOAT_EQ(pages[0]->Owner()->LocalPosition().y, 120.0f);
    EXPECT_FLOAT_EQ(container->LocalPosition().x, 0.0f);
    Release(Vector2(100, 306 + 160));
    EXPECT_FLOAT_EQ(pages[0]->Owner()->LocalPosition().y, 160.0f);
    // The pointer moved 40 in the last frame, but the glide speed is cut to 10.
    EXPECT_FLOAT_EQ(pages[0]->Speed(), 10.0f);
    EXPECT_FLOAT_EQ(drag->VerticalSpeed(), 10.0f);
    std::vector<float> ys;
    for (int i = 0; i < 3; ++i) {
        Frame();
        ys.push_back(pages[0]->Owner()->LocalPosition().y);
    }
    // The page moves by the speed first and the speed is reduced after: 160 + 10 = 170, + 9 = 179,
    // + 8.1 = 187.1.
    EXPECT_FLOAT_EQ(ys[0], 170.0f);
    EXPECT_FLOAT_EQ(ys[1], 179.0f);
    EXPECT_FLOAT_EQ(ys[2], 187.1f);
    int frames = 3;
    float last = pages[0]->Speed();
    // From 10 the speed falls below 0.001 after about 88 frames; the limit of 500 keeps a glide
    // that does not stop from hanging the test.
    while (pages[0]->Speed() != 0 && frames < 500) {
        last = pages[0]->Speed();
        Frame();
        ++frames;
    }
    EXPECT_EQ(pages[0]->Speed(), 0.0f);
    EXPECT_GE(last, 0.001f);
    EXPECT_LT(last * 0.9f, 0.001f);
    // The steps add up to 10 ÷ (1 − 0.9) = 100, so the page ends at 160 + 100. Cutting the speed
    // to zero below 0.001 drops less than 0.001 ÷ 0.1 = 0.01, which is the tolerance.
    EXPECT_NEAR(pages[0]->Owner()->LocalPosition().y, 260.0f, 0.01f);
}

TEST_F(Strip, APageIsHeldBetweenItsFirstYAndMaxYAndMaxYWinsWhenLower) {
    Make();
    auto& page = *pages[0];
    page.SetPosition(3, -50, 4);
    EXPECT_EQ(page.Owner()->LocalPosition(), Vector3(3, 0, 4));
    page.SetPosition(3, 5000, 4);
    EXPECT_EQ(page.Owner()->LocalPosition(), Vector3(3, 1000, 4));

    auto low = engine.CreateObject("Low", container.get());
    // The height is set before the component is added, so that 50 is the page's first y. With MaxY
    // 20 the range is upside down: y −10 is raised to 50 and then cut to 20, so the order of the
    // two limits decides the result.
    low->SetLocalPosition(Vector3(0, 50, 0));
    auto lowPage = low->AddComponent<ScreenDragPageComponent>();
    lowPage->MaxY = 20;
    for (float y : {-10.0f, 35.0f, 100.0f}) {
        lowPage->SetPosition(0, y, 0);
        EXPECT_FLOAT_EQ(low->LocalPosition().y, 20.0f) << y;
    }
    // A negative factor is taken without its sign, so a page cannot swing up and down while it
    // slows.
    lowPage->SetSpeed(4, -0.5f);
    EXPECT_FLOAT_EQ(lowPage->SpeedFactor(), 0.5f);
    lowPage->ResetPosition();
    // Going back restores the first position unclamped, 50 although MaxY is 20, and ends the
    // glide.
    EXPECT_EQ(low->LocalPosition(), Vector3(0, 50, 0));
    EXPECT_EQ(lowPage->Speed(), 0.0f);
}

TEST_F(Strip, NothingMovesWhileAFlagHoldsTheInputAndTheGestureWaits) {
    struct Case {
        const char* name;
        void (*hold)(bool);
    };
    // The first two flags permit input and the third one forbids it, hence the negation in two of
    // the three. A true argument means "held" for every case.
    const Case cases[] = {
        {"input", [](bool on) { Rexes::GuiInputEnabled().Value(!on); }},
        {"screen drag", [](bool on) { Rexes::GuiScreenDragEnabled().Value(!on); }},
        {"sub-page", [](bool on) { Rexes::SubPageShowing().Value(on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        Make();
        Press(Vector2(100, 300));
        c.hold(true);
        Hold(Vector2(200, 300), 3);
        EXPECT_EQ(drag->CurrentState(), ScreenDragComponent::State_MouseDown);
        EXPECT_FLOAT_EQ(container->LocalPosition().x, 0.0f);
        c.hold(false);
        // The press is still remembered, with its start at x 100. Once the flag is released, the
        // travel of 100 turns it into a drag in the next frame without a new press.
        Hold(Vector2(200, 300));
        EXPECT_EQ(drag->CurrentState(), ScreenDragComponent::State_DragHori);
        Release(Vector2(200, 300));
        engine.Destroy(root);
        Frame();
    }
}

TEST_F(Strip, NothingMovesWhileAWindowIsPopped) {
    auto managerObj = engine.CreateObject("WindowManager");
    auto manager = managerObj->AddComponent<Varnik::Views::WindowManagerComponent>();
    auto window = engine.CreateObject("Window", managerObj.get())->AddComponent<Varnik::Views::PopUpWindowComponent>();
    Frame();
    Make();
    manager->AddPopUpWindow(*window);
    ASSERT_TRUE(manager->IsAnyWindowPopped());
    Press(Vector2(100, 300));
    Hold(Vector2(200, 300), 3);
    // Here the window is up before the press, so the strip does not take the press at all and
    // stays idle; in the flag test the press came first and the strip waited in State_MouseDown.
    EXPECT_EQ(drag->CurrentState(), ScreenDragComponent::State_Idle);
    EXPECT_FLOAT_EQ(container->LocalPosition().x, 0.0f);
    Release(Vector2(200, 300));
    manager->RemovePopUpWindow(*window);
    // A new press is made once the window is gone, since the earlier one was not taken.
    Press(Vector2(100, 300));
    Hold(Vector2(200, 300));
    EXPECT_EQ(drag->CurrentState(), ScreenDragComponent::State_DragHori);
    Release(Vector2(200, 300));
}

TEST_F(Strip, ScriptedVerticalMovesReachTheCurrentPage) {
    Make();
    drag->MovePageVertSpeed(6);
    EXPECT_FLOAT_EQ(pages[0]->Speed(), 6.0f);
    EXPECT_FLOAT_EQ(pages[0]->SpeedFactor(), 0.9f);
    bool arrived = false;
    drag->MoveVertical(400, 0.2f, 0.1f, [&] { arrived = true; });
    for (int i = 0; i < 10; ++i) Frame();
    // Ten frames are too few for the move and twenty are enough, so the callback does not run
    // within the call but after frames have passed.
    EXPECT_FALSE(arrived);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(arrived);
}

class SpanLayout : public EffectTest::World {};

TEST_F(SpanLayout, SpansStackDownFromYBeginWithPadding) {
    auto page = engine.CreateObject("Page");
    auto layout = page->AddComponent<Gui_SpanVerticleLayoutBehavior>();
    layout->YBegin = 10;
    layout->Padding = 5;
    std::vector<std::shared_ptr<Gui_SpanBehavior>> spans;
    for (float h : {100.0f, 50.0f}) {
        auto block = engine.CreateObject("Block", page.get());
        block->SetLocalPosition(Vector3(7, 3, 2));
        auto span = block->AddComponent<Gui_SpanBehavior>();
        span->Height = h;
        spans.push_back(span);
        layout->Spans.emplace_back(span);
        // An empty handle follows each span. It must be skipped without adding padding, or the
        // second block would stand lower than 115.
        layout->Spans.emplace_back();
    }
    engine.Step(EffectTest::Frame);
    EXPECT_EQ(spans[0]->Owner()->LocalPosition(), Vector3(7, -10, 0));
    // 10 + 100 + 5 = 115, written as a negative y because the stack grows downwards. The block
    // keeps its x of 7, and its z of 2 becomes 0; BeginY holds the same distance as a positive
    // number.
    EXPECT_EQ(spans[1]->Owner()->LocalPosition(), Vector3(7, -115, 0));
    EXPECT_FLOAT_EQ(spans[0]->BeginY, 10.0f);
    EXPECT_FLOAT_EQ(spans[1]->BeginY, 115.0f);
    EXPECT_EQ(layout->HeightResult, 0);
}

class PagesLayout : public EffectTest::World {};

TEST_F(PagesLayout, TheSampleStripStandsOnHomeWithShopLeftAndItsCardPageStacked) {
    LayoutLibrary::Load(std::string(VARNIK_SOURCE_DIR) + "/content/sample", Varnik::App::ClientLayoutKinds())->Register(engine);
    auto pages = engine.Templates().Instantiate("MainUI/Pages");
    ASSERT_NE(pages, nullptr);
    engine.Step(EffectTest::Frame);
    auto strip = pages->Find("Strip")->GetComponent<ScreenDragComponent>();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->Pages.size(), 3u);
    for (const auto& page : strip->Pages) EXPECT_NE(page.Lock(), nullptr);
    EXPECT_EQ(strip->PageIndex(), 1);
    EXPECT_FALSE(pages->Find("Strip/CardPage")->ActiveSelf());
    EXPECT_TRUE(pages->Find("Strip/HomePage")->ActiveSelf());
    ASSERT_NE(strip->MainHideButton, nullptr);
    EXPECT_FALSE(strip->MainHideButton->ActiveSelf());
    // The pages stand one canvas width (720) apart: a drag shows the next
    // page's edge right at the current one's, no gap between them.
    EXPECT_FLOAT_EQ(strip->PageWidth, 720.0f);
    // This is the container's x for page 2, not the page's own. The shop page stands at −720, and
    // 720 − 720 brings it to the middle, so pages with a higher index lie further left.
    EXPECT_FLOAT_EQ(strip->GetPageX(2), 720.0f);
    EXPECT_FLOAT_EQ(pages->Find("Strip/ShopPage")->LocalPosition().x, -720.0f);
    EXPECT_FLOAT_EQ(pages->Find("Strip/CardPage")->LocalPosition().x, 720.0f);

    // The card page's blocks sit under each other once the page shows.
    strip->MoveToPage(0);
    for (int i = 0; i < 40; ++i) engine.Step(EffectTest::Frame);
    EXPECT_EQ(strip->PageIndex(), 0);
    EXPECT_FALSE(pages->Find("Strip/HomePage/Home/Viewport/PageBox")->ActiveSelf());
    EXPECT_FLOAT_EQ(pages->Find("Strip/CardPage/Deck")->LocalPosition().y, -80.0f);
    EXPECT_FLOAT_EQ(pages->Find("Strip/CardPage/PetGroup")->LocalPosition().y, -450.0f);
    EXPECT_FLOAT_EQ(pages->Find("Strip/CardPage/UnopenGroup")->LocalPosition().y, -520.0f);

    strip->LockLevelMapMove();
    auto blocker = strip->AddHide.Lock();
    ASSERT_NE(blocker, nullptr);
    // The template checked above is inactive, so the strip has to switch on the blocker it shows.
    // It also goes under the strip's parent, not the strip, and therefore does not move with the
    // pages.
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_EQ(blocker->Parent(), pages.get());
}

}  // namespace
