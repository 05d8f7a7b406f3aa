// The carousel drag on pointer snapshots: the direction lock, the drag of a
// horizontal gesture only, and the settle on the reference target or a
// neighbour.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/shell/UIDragComponent.h"
#include "gui/shell/tests/EffectTestSupport.h"
#include "platform/engine/Tweens.h"

namespace {

using Platform::Vector2;
using Platform::Vector3;
using namespace VarnikScripts::GuiComponent;

constexpr float Width = 200;

class Carousel : public EffectTest::World {
protected:
    // Three targets 200 apart to the left (the row scrolls left to show the
    // next one); the reference target is `begin`. The component sits on a
    // still parent at the origin, without a camera (screen = world).
    void Make(int begin, float startX = 0) {
        auto root = engine.CreateObject("Carousel");
        main = engine.CreateObject("Main", root.get());
        main->SetLocalPosition(Vector3(startX, 0, 0));
        drag = root->AddComponent<UIDragComponent>();
        drag->MainObject = main;
        drag->PosOffSet = 10;
        drag->SwipeOrDrag = 30;
        drag->PageMoveSpeed = 0.1f;
        for (int i = 0; i < 3; ++i) {
            auto t = engine.CreateObject("Target" + std::to_string(i), root.get())->AddComponent<UIDragTargetComponent>();
            t->TargetX = -Width * static_cast<float>(i);
            t->TargetWidth = Width;
            targets.push_back(t);
            drag->LeftRightObject.push_back(t);
        }
        drag->BeginTarget = targets[static_cast<size_t>(begin)];
        engine.Step(EffectTest::Frame);
    }
    void Press(Vector2 at) {
        engine.GetInput().FeedPointerPosition(at);
        engine.GetInput().FeedPointerDown();
        engine.Step(EffectTest::Frame);
    }
    void Hold(Vector2 at, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.GetInput().FeedPointerPosition(at);
            engine.Step(EffectTest::Frame);
        }
    }
    void Release(Vector2 at) {
        engine.GetInput().FeedPointerPosition(at);
        engine.GetInput().FeedPointerUp();
        engine.Step(EffectTest::Frame);
    }
    // Lets the settle animation end; the main object's x.
    float Settled() {
        for (int i = 0; i < 10; ++i) engine.Step(EffectTest::Frame);
        return main->LocalPosition().x;
    }
    // A horizontal pull from x 500 to `toX` held until the object passed `untilD`
    // (its travel from the start, signed like toX − 500).
    void Pull(float toX, float untilD) {
        Press(Vector2(500, 300));
        Hold(Vector2(500 + (toX - 500) / 2, 300));
        const float start = drag->OnMainPos.x;
        for (int i = 0; i < 50; ++i) {
            Hold(Vector2(toX, 300));
            const float d = main->LocalPosition().x - start;
            if (untilD < 0 ? d < untilD : d > untilD) break;
        }
        Release(Vector2(toX, 300));
    }
    std::vector<std::string> DebugLines() const {
        std::vector<std::string> out;
        for (const auto& log : device->Logs())
            if (log.Type == Tessil::LogMessageType::Debug) out.push_back(log.Text);
        return out;
    }

    std::shared_ptr<Platform::SceneObject> main;
    std::shared_ptr<UIDragComponent> drag;
    std::vector<std::shared_ptr<UIDragTargetComponent>> targets;
};

TEST_F(Carousel, AReleaseWithinTheOffsetSettlesBackOnTheReferenceTargetAndLocksBoth) {
    Make(1, -Width);
    Press(Vector2(500, 300));
    Hold(Vector2(505, 304), 3);
    EXPECT_EQ(drag->IsGestureP, GestureP::Direction);
    EXPECT_FALSE(drag->LeftRightLock);
    EXPECT_FALSE(drag->UpDownLock);
    EXPECT_EQ(main->LocalPosition().x, -Width);
    Release(Vector2(505, 304));
    // No lock was taken: the direction is None and the travel keeps its value.
    auto lines = DebugLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "gestureMove: (5.0, 4.0, 0.0), isGestureDirection: None, isSwipeOrDrag: 0, isNowGesture: Drag, "
              "gestureSecond: 4, OnMainPos: (-200.0, 0.0, 0.0), UpMainPos: (-200.0, 0.0, 0.0)");
    EXPECT_TRUE(drag->LeftRightLock);
    EXPECT_TRUE(drag->UpDownLock);
    EXPECT_EQ(drag->IsGestureDirection, GestureDirection::None);
    EXPECT_EQ(drag->IsNowGesture, NowGesture::None);
    EXPECT_EQ(drag->GestureSecond(), 0);
    // Settled on the reference target: starting x + TargetX of target 1.
    EXPECT_FLOAT_EQ(Settled(), -Width + targets[1]->TargetX);
}

TEST_F(Carousel, AGestureWhoseFirstFramesGoStraightDownLocksVerticalAndNeverMoves) {
    // The press sits far right of the origin: a lock that read the press
    // point instead of the motion would call this horizontal.
    Make(0);
    Press(Vector2(900, 300));
    Hold(Vector2(900, 280));
    EXPECT_TRUE(drag->UpDownLock);
    EXPECT_FALSE(drag->LeftRightLock);
    EXPECT_EQ(drag->IsGestureP, GestureP::Drag);
    Hold(Vector2(903, 150), 10);
    EXPECT_EQ(main->LocalPosition(), Vector3(0, 0, 0));
    Release(Vector2(903, 150));
    EXPECT_EQ(drag->IsGestureDirection, GestureDirection::None);  // reset after the log line
    auto lines = DebugLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("isGestureDirection: Down"), std::string::npos) << lines[0];
    EXPECT_FLOAT_EQ(Settled(), 0.0f);
}

TEST_F(Carousel, AHorizontalLockLaterInThePressReadsTheRecordedMotion) {
    // Beyond six frames the motion is between recorded positions.
    Make(0);
    Press(Vector2(500, 300));
    Hold(Vector2(500, 300), 6);
    EXPECT_EQ(drag->IsGestureP, GestureP::Direction);
    Hold(Vector2(480, 301));
    EXPECT_TRUE(drag->LeftRightLock);
    EXPECT_FALSE(drag->UpDownLock);
    EXPECT_EQ(drag->GestureMove, Vector3(-20, 1, 0));
}

TEST_F(Carousel, ASettleStepsOneTargetAtMostAndStopsAtTheEnds) {
    struct Case {
        int begin;
        float toX;  // where the finger pulls to from x 500
        int expect;
    } cases[] = {
        {1, 300, 2},  // left past half a width: the next target
        {1, 700, 0},  // right: the previous one
        {2, 300, 2},  // left at the last: stays on the last
        {0, 700, 0},  // right at the first: stays on the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "begin " << c.begin << " to " << c.toX);
        targets.clear();
        const float start = -Width * static_cast<float>(c.begin);
        Make(c.begin, start);
        Pull(c.toX, c.toX < 500 ? -0.6f * Width : 0.6f * Width);
        EXPECT_FLOAT_EQ(Settled(), start + targets[static_cast<size_t>(c.expect)]->TargetX);
    }
}

TEST_F(Carousel, ASecondGestureIsJudgedFromTheStartSoItCannotStepTwoTargetsAway) {
    Make(0);
    Pull(300, -0.6f * Width);
    EXPECT_FLOAT_EQ(Settled(), targets[1]->TargetX);
    // Both locks stayed true after the release: a new press decides again.
    Press(Vector2(500, 300));
    EXPECT_TRUE(drag->LeftRightLock);
    Hold(Vector2(400, 300));
    for (int i = 0; i < 10; ++i) Hold(Vector2(300, 300));
    Release(Vector2(300, 300));
    EXPECT_FLOAT_EQ(Settled(), targets[1]->TargetX);
}

TEST_F(Carousel, APressStopsTheSettleAnimation) {
    Make(0);
    Pull(300, -0.6f * Width);
    engine.Step(EffectTest::Frame);
    const float during = main->LocalPosition().x;
    Press(Vector2(500, 300));
    for (int i = 0; i < 10; ++i) Hold(Vector2(500, 300));
    EXPECT_FLOAT_EQ(main->LocalPosition().x, during);
}

TEST(DragTarget, PageMaxYIsTheOvershootBeyondTheOffsetBand) {
    UIDragTargetComponent t;
    t.TargetOffsetY = 10;
    struct Case {
        float max, expect;
    } cases[] = {{25, 15}, {-25, -15}, {10, 0}, {-10, 0}, {3, 0}};
    for (const auto& c : cases) {
        t.TargetMaxY = c.max;
        EXPECT_FLOAT_EQ(t.IsPageMaxY(), c.expect) << c.max;
    }
}

TEST_F(Carousel, TheOfferedSwipeOperationsMoveEveryTargetByDirection) {
    Make(1, -Width);
    drag->IsNowGesture = NowGesture::Swipe;
    drag->LeftRightLock = true;
    drag->UpDownLock = false;
    drag->IsGestureDirection = GestureDirection::Left;
    drag->UIMoveSwipe();  // every index in order: the last MoveToLeft(2) wins
    EXPECT_FLOAT_EQ(Settled(), -Width + targets[2]->TargetX);
    drag->IsGestureDirection = GestureDirection::Right;
    drag->LeftRightSwipe();  // the last is MoveToRight(2): target 1
    EXPECT_FLOAT_EQ(Settled(), -Width + targets[1]->TargetX);
    drag->MoveTo(7);  // out of range: nothing
    drag->MoveTo(-1);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

}  // namespace
