// The map drag on pointer snapshots fed to the headless engine: the start
// threshold, release speeds from the three-frame ring, the page's band and
// coasting, the four gates that freeze a drag, the blocker, and the press
// tracker of the island map.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gui/levels/LevelScreenDragComponent.h"
#include "gui/levels/LevelScreenDragPageComponent.h"
#include "gui/levels/MainLevelScreenDragComponent.h"
#include "gui/shell/tests/EffectTestSupport.h"
#include "gui/windows/FingerTips.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {

using Platform::Vector2;
using Platform::Vector3;
using Varnik::Client::Rexes;
using namespace VarnikScripts::GuiComponent;

// Fixture that feeds pointer snapshots to the engine one frame at a time and reads the
// controller's state and the page's height after each. Press, Hold and Release set the input first
// and then step, so the controller sees it in that same frame. Make builds a fresh controller,
// page and blocker template under one root, and tests that call it in a loop destroy the root
// between rounds.
class MapDrag : public EffectTest::World {
protected:
    // A drag is frozen while no sub-page shows, so the value has to be true before a test presses.
    MapDrag() { Rexes::SubPageShowing().Value(true); }
    ~MapDrag() override { Rexes::ResetForTests(); }

    // A map object with the controller and a page beside it under a still
    // parent at the origin, without a camera (screen = world = space). The
    // page travels between maxY and 0 (UpDirection).
    void Make(float maxY = -2000, bool withBlocker = true) {
        root = engine.CreateObject("Home");
        map = engine.CreateObject("MainLevelObject", root.get());
        pageObj = engine.CreateObject("Page", root.get());
        page = pageObj->AddComponent<LevelScreenDragPageComponent>();
        page->MaxY = maxY;
        if (withBlocker) {
            // The template stays detached from the root, so Blockers counts only the copies made
            // during a drag.
            blocker = engine.CreateDetachedObject("MainHideButton");
            auto rect = blocker->AddComponent<Platform::RectTransform>();
            rect->AnchorMin = Vector2(0, 0);
            rect->AnchorMax = Vector2(1, 1);
            // Insets other than zero let the blocker test see that the copy's offsets are reset.
            rect->SetOffsetMin(Vector2(7, 7));
            rect->SetOffsetMax(Vector2(-7, -7));
        }
        drag = map->AddComponent<LevelScreenDragComponent>();
        // The fields are filled before the first frame, in which the controller starts.
        drag->MainHideButton = blocker;
        drag->Pages.emplace_back(page);
        Frame();
    }
    // The qualified name is needed, because a plain Frame inside this class means the method
    // itself.
    void Frame() { engine.Step(EffectTest::Frame); }
    // The pointer then stays down until Release, as Hold feeds positions only.
    void Press(Vector2 at) {
        engine.GetInput().FeedPointerPosition(at);
        engine.GetInput().FeedPointerDown();
        Frame();
    }
    // Only the first of several frames carries movement; the later ones measure zero travel, which
    // matters to a release speed averaged over frames.
    void Hold(Vector2 at, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.GetInput().FeedPointerPosition(at);
            Frame();
        }
    }
    // Moves and lifts in one frame, so a position other than the last held one still counts as
    // movement for the release speed.
    void Release(Vector2 at) {
        engine.GetInput().FeedPointerPosition(at);
        engine.GetInput().FeedPointerUp();
        Frame();
    }
    int32_t Blockers() const {
        int32_t n = 0;
        // Matches names that begin with the template's name, so a suffix on the copy does no harm,
        // and looks at direct children of the root only.
        for (const auto& child : root->Children()) n += child->Name().str().rfind("MainHideButton", 0) == 0 ? 1 : 0;
        return n;
    }
    float PageY() const { return pageObj->LocalPosition().y; }

    std::shared_ptr<Platform::SceneObject> root, map, pageObj, blocker;
    std::shared_ptr<LevelScreenDragPageComponent> page;
    std::shared_ptr<LevelScreenDragComponent> drag;
};

// The threshold is strict: 5 units up or down stay a press, 5.5 start the drag, and 200 units
// sideways count for nothing.
TEST_F(MapDrag, VerticalTravelAboveTheThresholdStartsTheDrag) {
    struct Case {
        Vector2 travel;
        LevelScreenDragComponent::State state;
    };
    for (const Case c : {Case{{0, 5}, LevelScreenDragComponent::State_MouseDown},
                         Case{{0, -5}, LevelScreenDragComponent::State_MouseDown},
                         Case{{0, 5.5f}, LevelScreenDragComponent::State_DragVert},
                         Case{{0, -5.5f}, LevelScreenDragComponent::State_DragVert},
                         Case{{200, 0}, LevelScreenDragComponent::State_MouseDown}}) {
        SCOPED_TRACE(std::to_string(c.travel.x) + " " + std::to_string(c.travel.y));
        Make();
        Press(Vector2(100, 300));
        EXPECT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_MouseDown);
        // Three frames at one spot show that the travel is taken from the press point and does not
        // add up while the pointer rests.
        Hold(Vector2(100, 300) + c.travel, 3);
        EXPECT_EQ(drag->CurrentState(), c.state);
        Release(Vector2(100, 300) + c.travel);
        EXPECT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_Idle);
        // The old controller must go before the next case, or it would react to the same pointer.
        engine.Destroy(root);
        Frame();
    }
}

// Each frame moves -40, the release frame included, so the mean is -40 and is cut to the limit of
// 10 with its sign kept. A speed of exactly -10 also shows that the page has not coasted yet, as
// one step would leave -9.
TEST_F(MapDrag, AFastFlingHandsTheSpeedLimitToThePage) {
    Make();
    Press(Vector2(100, 3000));
    float y = 3000;
    for (int i = 0; i < 5; ++i) Hold(Vector2(100, y -= 40));
    ASSERT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_DragVert);
    Release(Vector2(100, y -= 40));
    EXPECT_FLOAT_EQ(page->Speed(), -10.0f);
    EXPECT_FLOAT_EQ(page->SpeedReduce(), 0.9f);
}

TEST_F(MapDrag, TheReleaseSpeedIsTheMeanOfTheRingIncludingFramesBeforeTheDrag) {
    Make();
    // The pointer drifts by 3 a frame before the press; the press and the
    // drag start are two more measured frames, and the release the third:
    // the ring then holds -3 (press), -6 (drag start) and 0 (release).
    Hold(Vector2(100, 309));
    Hold(Vector2(100, 306));
    Press(Vector2(100, 303));
    // Six units from the press at 303, just over the threshold of 5, so this frame starts the
    // drag.
    Hold(Vector2(100, 297));
    ASSERT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_DragVert);
    Release(Vector2(100, 297));
    // The mean is -9 / 3 = -3, inside the speed limit, so it reaches the page uncut.
    EXPECT_FLOAT_EQ(page->Speed(), (-3.0f + -6.0f + 0.0f) / 3);
}

TEST_F(MapDrag, ThePageFollowsThePointerInsideItsBand) {
    Make(-2000);
    Press(Vector2(100, 500));
    Hold(Vector2(100, 490));
    ASSERT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_DragVert);
    // The drag began at 490, not at the press at 500, so the page moves by 300 - 490 = -190.
    Hold(Vector2(100, 300));
    EXPECT_FLOAT_EQ(PageY(), -190.0f);  // the travel since the drag began
    // The travel of -4490 is cut to MaxY, and the 410 of the next move is cut to the initial
    // height of 0.
    Hold(Vector2(100, -4000));
    EXPECT_FLOAT_EQ(PageY(), -2000.0f);
    Hold(Vector2(100, 900));
    EXPECT_FLOAT_EQ(PageY(), 0.0f);
}

// With UpDirection the band runs from MaxY up to the initial height; without it, from the initial
// height up to MinY. So -2500 becomes -2000 in the first kind and 500 becomes 400 in the second.
TEST_F(MapDrag, TheBandOfSetPosition) {
    struct Case {
        bool up;
        float maxY, minY, y, expected;
    };
    // The page's initial y is 0.
    for (const Case c : {Case{true, -2000, 0, -50, -50}, Case{true, -2000, 0, -2500, -2000}, Case{true, -2000, 0, 30, 0},
                         Case{false, 0, 400, 300, 300}, Case{false, 0, 400, 500, 400}, Case{false, 0, 400, -10, 0},
                         // A far end on the wrong side leaves only the initial height.
                         Case{true, 300, 0, 200, 0}, Case{true, 300, 0, -200, 0}, Case{false, 0, -300, 50, 0}}) {
        SCOPED_TRACE(std::to_string(c.up) + " " + std::to_string(c.y));
        auto obj = engine.CreateObject("Band");
        auto p = obj->AddComponent<LevelScreenDragPageComponent>();
        p->UpDirection = c.up;
        p->MaxY = c.maxY;
        p->MinY = c.minY;
        // The band applies to y only: x = 4 and z = 2 pass through unchanged.
        p->SetPosition(4, c.y, 2);
        EXPECT_EQ(obj->LocalPosition(), Vector3(4, c.expected, 2));
        engine.Destroy(obj);
    }
}

// Unlike SetPosition, the limits here do not depend on UpDirection: with an initial height of 0
// and MaxY at 300, -50 gives 0 and 900 gives 300.
TEST_F(MapDrag, SetYPositionKeepsBetweenTheInitialHeightAndMaxY) {
    for (const bool up : {true, false}) {
        for (const auto& [y, expected] : std::vector<std::pair<float, float>>{{-50, 0}, {120, 120}, {900, 300}}) {
            auto obj = engine.CreateObject("Page");
            obj->SetLocalPosition(Vector3(7, 0, 1));
            auto p = obj->AddComponent<LevelScreenDragPageComponent>();
            p->UpDirection = up;
            p->MaxY = 300;
            // The initial position must be taken by the end of this frame. The move after it would
            // otherwise become the new start, and x and z would not return to 7 and 1.
            Frame();
            obj->SetLocalPosition(Vector3(50, 10, 9));  // moved since the initial position
            p->SetYPosition(y);
            EXPECT_EQ(obj->LocalPosition(), Vector3(7, expected, 1)) << up << " " << y;
            EXPECT_FLOAT_EQ(p->GetYPosition(), expected);
            engine.Destroy(obj);
        }
    }
}

TEST_F(MapDrag, CoastingStopsOnTheStepItFallsBelowTheRestSpeed) {
    auto obj = engine.CreateObject("Page");
    auto p = obj->AddComponent<LevelScreenDragPageComponent>();
    p->UpDirection = false;
    // The whole coast covers just under 10 / (1 - 0.9) = 100 units, so this limit is never reached
    // and clamping cannot disturb the sum.
    p->MinY = 1000;
    p->SetSpeed(10, -0.9f);  // the factor's size counts
    EXPECT_FLOAT_EQ(p->SpeedReduce(), 0.9f);
    // The same single-precision steps, done here.
    float speed = 10, y = 0;
    int steps = 0;
    // Moves first and slows down afterwards, so the step that brings the speed to rest still moves
    // the page. After 87 steps the speed is about 0.00105, after 88 about 0.00094, which is below
    // 0.001 and becomes zero.
    while (speed != 0) {
        y = y + speed;
        speed = speed * 0.9f;
        if (std::fabs(speed) < 0.001f) speed = 0;
        ++steps;
    }
    int taken = 0;
    // The cap of 1000 makes a page that never comes to rest fail the test instead of hanging it.
    while (p->Speed() != 0 && taken < 1000) {
        p->PageUpdate();
        ++taken;
    }
    EXPECT_EQ(taken, steps);
    EXPECT_EQ(taken, 88);
    EXPECT_FLOAT_EQ(obj->LocalPosition().y, y);
    p->PageUpdate();  // at rest: nothing
    EXPECT_FLOAT_EQ(obj->LocalPosition().y, y);
}

// The seventh step would reach about -52 and is held at -50, yet the speed goes on shrinking by
// its factor only: after ten frames it is about 3.5, not zero.
TEST_F(MapDrag, AClampedStepKeepsTheSpeedAndTheIdleControllerCoastsThePage) {
    Make(-50);
    page->SetSpeed(-10, 0.9f);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(PageY(), -50.0f);  // resting against the end
    EXPECT_GT(std::fabs(page->Speed()), 3.0f);
    // Not movable: no coasting.
    page->CanMove = false;
    // At this speed a coasting page would leave the end and rise to -45, so an unchanged height
    // proves that CanMove stops it.
    page->SetSpeed(5, 0.9f);
    Frame();
    EXPECT_FLOAT_EQ(PageY(), -50.0f);
}

// The factor is held between 0 and 0.99 during the first frame. At 1 or more a coasting page would
// never slow down.
TEST_F(MapDrag, TheReduceFactorIsClampedAtStart) {
    for (const auto& [set, acts] : std::vector<std::pair<float, float>>{{1.5f, 0.99f}, {-0.5f, 0.0f}, {0.5f, 0.5f}}) {
        auto obj = engine.CreateObject("Other");
        // This controller has neither pages nor a blocker template, and has to start without them.
        auto other = obj->AddComponent<LevelScreenDragComponent>();
        other->VerticalSpeedReduce = set;
        Frame();
        EXPECT_FLOAT_EQ(other->VerticalSpeedReduce, acts) << set;
        engine.Destroy(obj);
    }
}

// A drag needs a page that can move. The travel of 200 is far over the threshold, yet the state
// stays at the press, the page stands still and no lock is taken.
TEST_F(MapDrag, AMissingOrFixedPageKeepsThePressUntilRelease) {
    for (const bool missing : {true, false}) {
        Make();
        // The page is removed or fixed after the controller has started, so the controller has to
        // look at it during the press.
        if (missing)
            drag->Pages.clear();
        else
            page->CanMove = false;
        Press(Vector2(100, 300));
        Hold(Vector2(100, 100), 3);
        EXPECT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_MouseDown) << missing;
        EXPECT_FLOAT_EQ(PageY(), 0.0f);
        EXPECT_EQ(drag->HideLock(), 0);
        Release(Vector2(100, 100));
        EXPECT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_Idle);
        engine.Destroy(root);
        Frame();
    }
}

TEST_F(MapDrag, ADragFrozenByAGateResumesAfterIt) {
    auto managerObj = engine.CreateObject("WindowManager");
    auto manager = managerObj->AddComponent<Varnik::Views::WindowManagerComponent>();
    auto window = engine.CreateObject("Window", managerObj.get())->AddComponent<Varnik::Views::PopUpWindowComponent>();
    auto fingerObj = engine.CreateObject("FingerTips");
    auto finger = fingerObj->AddComponent<Varnik::Views::FingerTipsComponent>();
    auto overlay = engine.CreateObject("Overlay");
    finger->GuideFingerWindow = overlay;
    finger->FingerTemplate = engine.CreateDetachedObject("Finger");
    // One frame lets the window manager and the finger tips start before a gate uses them.
    Frame();
    struct Case {
        const char* name;
        std::function<void(bool)> hold;
    };
    // Calling hold with true shuts a gate and with false opens it again. The cast to void gives
    // both arms of the conditional the same type.
    const Case cases[] = {
        {"window", [&](bool on) { on ? manager->AddPopUpWindow(*window) : manager->RemovePopUpWindow(*window); }},
        {"finger", [&](bool on) { on ? (void)finger->ShowFingerTipsLocal(Vector3::Zero()) : finger->Close(); }},
        {"input", [](bool on) { Rexes::GuiInputEnabled().Value(!on); }},
        {"no sub-page", [](bool on) { Rexes::SubPageShowing().Value(!on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        Press(Vector2(100, 500));
        Hold(Vector2(100, 480));
        ASSERT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_DragVert);
        ASSERT_FLOAT_EQ(PageY(), 0.0f);  // the drag starts where the pointer was
        // The drag began at 480, so 460 puts the page at -20, the height it must keep while
        // frozen.
        Hold(Vector2(100, 460));
        EXPECT_FLOAT_EQ(PageY(), -20.0f);
        c.hold(true);
        // Frozen: no movement, no release, no blocker change.
        Hold(Vector2(100, 300), 2);
        // This release falls into the frozen time, so the controller does not act on it and the
        // drag outlives it.
        Release(Vector2(100, 300));
        EXPECT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_DragVert);
        EXPECT_FLOAT_EQ(PageY(), -20.0f);
        EXPECT_EQ(Blockers(), 1);
        c.hold(false);
        // The pointer was lifted during the freeze. It has to be down again before the next live
        // frame, or the drag would end there instead of resuming.
        engine.GetInput().FeedPointerDown();
        Hold(Vector2(100, 400));
        EXPECT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_DragVert);
        // The travel still counts from the original start: 400 - 480 = -80, with no new origin
        // taken when the gate opens.
        EXPECT_FLOAT_EQ(PageY(), -80.0f);
        Release(Vector2(100, 400));
        EXPECT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_Idle);
        engine.Destroy(root);
        Frame();
    }
}

// The lock counter and the blocker rise together when the drag starts, not at the press, and both
// fall one frame after the release.
TEST_F(MapDrag, TheBlockerIsMadeOncePerDragAndGoesOnTheNextIdleFrame) {
    Make();
    Press(Vector2(100, 500));
    EXPECT_EQ(Blockers(), 0);
    Hold(Vector2(100, 480));
    ASSERT_EQ(drag->CurrentState(), LevelScreenDragComponent::State_DragVert);
    EXPECT_EQ(Blockers(), 1);
    EXPECT_EQ(drag->HideLock(), 1);
    auto made = drag->AddHide.Lock();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Parent(), root.get());
    auto rect = made->GetComponent<Platform::RectTransform>();
    ASSERT_TRUE(rect);
    // The template's insets of 7 are replaced by zero, so with anchors from 0 to 1 the copy covers
    // its whole parent.
    EXPECT_EQ(rect->OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(rect->OffsetMax(), Vector2(0, 0));
    Hold(Vector2(100, 400), 5);
    EXPECT_EQ(Blockers(), 1);
    Release(Vector2(100, 400));
    EXPECT_EQ(Blockers(), 1);  // the release frame still blocks
    Frame();
    EXPECT_EQ(Blockers(), 0);
    EXPECT_EQ(drag->HideLock(), 0);
    // The local pointer made still holds the object here, so the handle is not empty merely
    // because the last reference went away.
    EXPECT_FALSE(drag->AddHide.Lock());
}

// The counter does not depend on a blocker being made: it goes to 1 with the drag and back to 0 on
// the idle frame after the release.
TEST_F(MapDrag, WithoutATemplateTheLockCounterStillChanges) {
    Make(-2000, false);
    Press(Vector2(100, 500));
    Hold(Vector2(100, 480));
    EXPECT_EQ(drag->HideLock(), 1);
    EXPECT_EQ(Blockers(), 0);
    Release(Vector2(100, 480));
    Frame();
    EXPECT_EQ(drag->HideLock(), 0);
}

TEST_F(MapDrag, APressStopsTheObjectsTweens) {
    Make();
    engine.Tweens().LocalMoveY(*map, 500, 2);
    Frame();
    const float at = map->LocalPosition().y;
    ASSERT_GT(at, 0.0f);
    Press(Vector2(100, 500));
    Frame();
    // The height equals the one read before the press, so the tween did not advance even in the
    // frame of the press itself.
    EXPECT_FLOAT_EQ(map->LocalPosition().y, at);
}

// The tracker has no pages and moves nothing. The tween from 100 towards 500 stops where the press
// finds it.
TEST_F(MapDrag, ThePressTrackerOnlyStopsTweens) {
    auto obj = engine.CreateObject("Island");
    obj->SetLocalPosition(Vector3(0, 100, 0));
    auto tracker = obj->AddComponent<MainLevelScreenDragComponent>();
    Frame();
    engine.Tweens().LocalMoveY(*obj, 500, 2);
    Frame();
    const float at = obj->LocalPosition().y;
    Press(Vector2(100, 300));
    EXPECT_EQ(tracker->CurrentState(), MainLevelScreenDragComponent::State_MouseDown);
    Frame();
    EXPECT_FLOAT_EQ(obj->LocalPosition().y, at);
    // Without a new press in the next frame it goes back to idle.
    EXPECT_EQ(tracker->CurrentState(), MainLevelScreenDragComponent::State_Idle);
    // With no sub-page showing, a press does not change the tracker's state.
    Rexes::SubPageShowing().Value(false);
    Press(Vector2(100, 300));
    EXPECT_EQ(tracker->CurrentState(), MainLevelScreenDragComponent::State_Idle);
}

}  // namespace
