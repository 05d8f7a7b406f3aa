// The tool tip's placing and hiding, the tutorial fingers and their gestures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/windows/AnimatedImage.h"
#include "gui/windows/FingerTips.h"
#include "gui/windows/ToolTips.h"
#include "gui/viewmodels/TutorialVos.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik::Views;
using Platform::Vector2;
using Platform::Vector3;
using Varnik::Client::Rexes;

// At this length Run(30) covers 0.6 seconds and Run(60) covers 1.2, which is how the frame counts
// below relate to the times in seconds handed to the gestures.
constexpr float Frame = 0.02f;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Rexes::ResetForTests(); }
    // The roots are copied into a local list first, because destroying objects changes the
    // engine's own list while the loop walks. The alive check skips a root that went away with an
    // earlier one.
    void TearDown() override {
        const auto roots = engine.RootObjects();
        for (const auto& root : roots)
            if (root && root->IsAlive()) engine.DestroyImmediate(root.get());
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(Frame);
    }
    // The size is the full width and height, so a 40 by 20 box reaches 20 and 10 from its centre.
    // The position is local, which for these parentless objects is also the world position.
    std::shared_ptr<Platform::RectTransform> Box(const char* name, Vector3 at, Vector2 size) {
        auto obj = engine.CreateObject(name);
        obj->SetLocalPosition(at);
        auto rect = obj->AddComponent<Platform::RectTransform>();
        rect->SizeDelta = size;
        return rect;
    }
    static void ExpectNear(Vector2 a, Vector2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }

    Platform::Engine engine;
};

// ---------------------------------------------------------------- tool tip

TEST_F(SceneTest, EachSideOfABoxPointsToItsCentre) {
    // The centre is away from the origin on purpose: the offsets must come from the half sizes
    // alone. The bottom left corner is (5 - 3, 5 - 2) = (2, 3), and from there to the centre is
    // (3, 2).
    const CanvasBounds box{Vector2(5, 5), Vector2(3, 2)};
    struct Case {
        RectSide Side;
        Vector2 Offset;
    };
    // The last case is a value outside the named sides, which must give no offset at all. The cast
    // is well defined because the enum has a fixed underlying type.
    const Case cases[] = {{RectSide::Bottom, {0, 2}},     {RectSide::BottomLeft, {3, 2}}, {RectSide::BottomRight, {-3, 2}},
                          {RectSide::Left, {3, 0}},       {RectSide::Right, {-3, 0}},     {RectSide::Top, {0, -2}},
                          {RectSide::TopLeft, {3, -2}},   {RectSide::TopRight, {-3, -2}},
                          {static_cast<RectSide>(9), {0, 0}}};
    for (const auto& c : cases) ExpectNear(ToolTipComponent::GetBoundsOffset(box, c.Side), c.Offset);
}

TEST_F(SceneTest, TheTipHangsUnderOrStandsOnItsTargetAndStaysPutForOtherSides) {
    auto target = Box("Target", Vector3(100, 50, 0), Vector2(40, 20));
    auto tipRect = Box("Tip", Vector3(0, 0, 0), Vector2(60, 30));
    auto tip = tipRect->Owner()->AddComponent<ToolTipComponent>();
    // The tip's object is created active; one frame is enough for the tip to have hidden itself,
    // so the later checks for an active tip prove that ShowTooltip did it.
    Run(1);
    ASSERT_FALSE(tip->IsActive());

    // Under the target: the tip's top on the target's bottom, shifted by (x - 13, 13).
    tip->ShowTooltip("under", target.get(), RectSide::Bottom, 4);
    EXPECT_TRUE(tip->IsActive());
    // With the tip's half height of 15 this comes to (91, 38): the target's bottom is at 50 - 10 =
    // 40, the tip's centre lies 15 under that, and the shift lifts it by 13.
    ExpectNear(tipRect->AnchoredPosition(), Vector2(100 + 4 - 13, 50 - 10 - 15 + 13));
    // On the target: the tip's bottom on the target's top, shifted by (x - 13, -17).
    tip->ShowTooltip("over", target.get(), RectSide::Top, 0);
    // The tip is still showing from the call before, so this also covers moving a visible tip. The
    // place is worked out afresh, giving (87, 58), and the earlier offset of 4 leaves no trace.
    ExpectNear(tipRect->AnchoredPosition(), Vector2(100 - 13, 50 + 10 + 15 - 17));
    const Vector2 before = tipRect->AnchoredPosition();
    for (const RectSide side : {RectSide::Left, RectSide::TopRight}) {
        // Hidden first, so that the active check below shows the tip really opens for these sides
        // too, although its position stays at (87, 58) and the offset of 7 is ignored.
        tip->HideTooltip();
        tip->ShowTooltip("beside", target.get(), side, 7);
        EXPECT_TRUE(tip->IsActive());
        ExpectNear(tipRect->AnchoredPosition(), before);
    }
    // A missing target, or the tip itself, moves nothing.
    ToolTipComponent::AnchorTo(*tipRect, RectSide::Top, nullptr, RectSide::Bottom, nullptr, 0);
    ToolTipComponent::AnchorTo(*tipRect, RectSide::Top, tipRect.get(), RectSide::Bottom, nullptr, 0);
    ExpectNear(tipRect->AnchoredPosition(), before);
}

TEST_F(SceneTest, UnderAScreenPointTheTipHangsSevenTenthsOfItsHeightLower) {
    auto canvasObj = engine.CreateObject("Canvas");
    auto canvas = canvasObj->AddComponent<Platform::Canvas>();
    auto tipObj = engine.CreateObject("Tip", canvasObj.get());
    auto rect = tipObj->AddComponent<Platform::RectTransform>();
    rect->SizeDelta = Vector2(80, 40);
    auto tip = tipObj->AddComponent<ToolTipComponent>();
    Run(1);
    tip->ShowTooltip("point", Vector3(300, 200, 0));
    // The expected place is computed through the canvas object, since the anchored position is
    // local to the tip's parent while the point is given in screen space. The drop is 0.7 of the
    // height of 40, so 28.
    const Vector3 local = canvasObj->InverseTransformPoint(Vector3(300, 200, 0));
    ExpectNear(rect->AnchoredPosition(), Vector2(local.x, local.y - 0.7f * 40));
    EXPECT_TRUE(tip->IsActive());
}

TEST_F(SceneTest, APressHidesTheTipInItsFrameAndForcedHidingKeepsItHidden) {
    auto tipObj = engine.CreateObject("Tip");
    tipObj->AddComponent<Platform::RectTransform>();
    auto tip = tipObj->AddComponent<ToolTipComponent>();
    Run(1);
    EXPECT_EQ(ToolTipComponent::Instance(), tip);
    tip->ShowTooltip("a", Vector3(1, 1, 0));
    // A frame without a press must leave the tip up; otherwise the hiding after the press below
    // would prove nothing.
    Run(1);
    EXPECT_TRUE(tip->IsActive());
    engine.GetInput().FeedPointerDown();
    Run(1);
    EXPECT_FALSE(tip->IsActive());
    // The press is released and no further frame runs before the last check, so it is the forced
    // hiding alone that keeps the tip down when it is asked to show.
    engine.GetInput().FeedPointerUp();
    tip->ForceHide = true;
    tip->ShowTooltip("b", Vector3(1, 1, 0));
    EXPECT_FALSE(tip->IsActive());
}

TEST_F(SceneTest, ATriggerShowsItsTextOnlyWhileEnabled) {
    auto tipObj = engine.CreateObject("Tip");
    tipObj->AddComponent<Platform::RectTransform>();
    auto label = tipObj->AddComponent<Platform::Text>();
    auto tip = tipObj->AddComponent<ToolTipComponent>();
    tip->TooltipText = label;
    auto element = Box("Shield", Vector3(10, 10, 0), Vector2(20, 20));
    auto trigger = element->Owner()->AddComponent<TooltipTrigger>();
    trigger->text = "shield";
    Run(1);
    // An event without a position is enough here: the trigger anchors to its element's rectangle
    // by default, and the press point matters only with AnchorTo off.
    Platform::PointerEventData press;
    trigger->TriggerEnabled = false;
    trigger->OnPointerDown(press);
    EXPECT_FALSE(tip->IsActive());
    trigger->TriggerEnabled = true;
    trigger->OnPointerDown(press);
    EXPECT_TRUE(tip->IsActive());
    EXPECT_EQ(label->Content, "shield");
    trigger->OnDeselect();
    EXPECT_FALSE(tip->IsActive());
}

// ---------------------------------------------------------------- fingers

class FingerTest : public SceneTest {
protected:
    // The base set-up resets the registry before the finger component exists, so the component
    // answers the fresh records that the tests write. The overlay and the template are handed over
    // before the first frame, and the template is detached so that it is not itself part of the
    // scene.
    void SetUp() override {
        SceneTest::SetUp();
        overlay = engine.CreateObject("GuideFingerWindow");
        overlay->AddComponent<Platform::Image>();
        overlay->SetActive(false);
        auto templ = engine.CreateDetachedObject("Finger");
        templ->AddComponent<AnimatedImage>();
        tips = engine.CreateObject("FingerTips")->AddComponent<FingerTipsComponent>();
        tips->GuideFingerWindow = overlay;
        tips->FingerTemplate = templ;
        Run(1);
    }
    std::shared_ptr<Varnik::ClientModel::FingerTipsVo> Record(const std::shared_ptr<Platform::SceneObject>& obj,
                                                              float x, float y) {
        auto vo = std::make_shared<Varnik::ClientModel::FingerTipsVo>();
        vo->Obj = obj;
        vo->OffsetX = x;
        vo->OffsetY = y;
        // A value that no answer uses, so an untouched record can be told from one answered with
        // 0, the first finger, or -1, no finger yet.
        vo->ReturnIndex = 99;
        return vo;
    }

    std::shared_ptr<Platform::SceneObject> overlay;
    std::shared_ptr<FingerTipsComponent> tips;
};

TEST_F(FingerTest, TheFingerRecordShowsAFollowingFingerAndReturnsItsIndex) {
    auto pet = engine.CreateObject("Pet");
    pet->SetPosition(Vector3(2, 3, 0));
    auto first = Record(pet, 1, -1);
    // Writing the record shows the finger during the assignment: the index, the count and the
    // overlay are read right after it, without a frame between. Following the target, by contrast,
    // takes a frame.
    Rexes::FingerTips().Value(first);
    EXPECT_EQ(first->ReturnIndex, 0);
    EXPECT_EQ(tips->Count(), 1);
    EXPECT_TRUE(tips->IsOpen());
    EXPECT_TRUE(overlay->ActiveSelf());
    auto finger = overlay->GetChild(0);
    ASSERT_TRUE(finger);
    EXPECT_EQ(finger->Position(), Vector3(3, 2, 0));
    pet->SetPosition(Vector3(5, 5, 0));
    Run(1);
    EXPECT_EQ(finger->Position(), Vector3(6, 4, 0));
    // A destroyed target leaves its finger where it was.
    engine.DestroyImmediate(pet.get());
    Run(2);
    EXPECT_EQ(finger->Position(), Vector3(6, 4, 0));

    // No object, or a destroyed one: no finger, the last index stays the answer.
    auto gone = Record(nullptr, 0, 0);
    Rexes::FingerTips().Value(gone);
    EXPECT_EQ(gone->ReturnIndex, 0);
    // The test's own pointer keeps the destroyed object's memory, so this record holds a pointer
    // that is not null but whose object is no longer alive, a different case from the empty one
    // above.
    auto dead = Record(pet, 0, 0);
    Rexes::FingerTips().Value(dead);
    EXPECT_EQ(dead->ReturnIndex, 0);
    EXPECT_EQ(tips->Count(), 1);
}

// The overlay a player sees is a screen canvas (its world is screen
// pixels) while the pieces it points at are seen by the main camera: the
// finger stands where its target shows, and keeps to it as it moves.
TEST_F(FingerTest, AWorldTargetsFingerOnAScreenOverlayStandsWhereTheTargetShows) {
    engine.Screen() = Platform::ScreenInfo{800, 600, 160};
    auto camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetPosition({2, 1, -10});
    // The orthographic size is half the visible height, so 6 units fill 600 pixels, which is 100
    // pixels a unit. The camera stands at (2, 1), and that point shows at the screen's centre,
    // (400, 300).
    camObj->AddComponent<Platform::Camera>()->OrthographicSize = 3;
    auto canvas = engine.CreateObject("OverlayCanvas");
    canvas->AddComponent<Platform::Canvas>();
    overlay->SetParent(canvas.get(), false);
    auto piece = engine.CreateObject("Piece");
    piece->SetPosition(Vector3(2, 1, 0));

    // The offset is in the target's world units and is added before the projection. Added
    // afterwards as pixels, it would move the finger by 1 instead of 100.
    Rexes::FingerTips().Value(Record(piece, 1, -1.5f));
    auto finger = overlay->GetChild(0);
    ASSERT_TRUE(finger);
    // 100 pixels a unit: (3, -0.5) shows 100 right of and 150 below the centre.
    EXPECT_NEAR(finger->Position().x, 500, 1e-3);
    EXPECT_NEAR(finger->Position().y, 150, 1e-3);
    piece->SetPosition(Vector3(0, 1, 0));
    Run(1);
    EXPECT_NEAR(finger->Position().x, 300, 1e-3);
    EXPECT_NEAR(finger->Position().y, 150, 1e-3);
    // A point handed by a scene object's space lands there too.
    const Vector3 at = tips->OverlayPoint(*piece, Vector3(2, 4, 0));
    EXPECT_NEAR(at.x, 400, 1e-3);
    EXPECT_NEAR(at.y, 600, 1e-3);
}

TEST_F(FingerTest, NoRecordRemovesEveryFingerAndClearsTheOpenFlag) {
    // Clearing with no finger shown must be harmless, and it leaves the last index at -1, which
    // the empty record then reads back.
    Rexes::FingerTips().Value(nullptr);
    auto empty = Record(nullptr, 0, 0);
    Rexes::FingerTips().Value(empty);
    EXPECT_EQ(empty->ReturnIndex, -1);
    EXPECT_FALSE(tips->IsOpen());
    auto target = engine.CreateObject("Target");
    Rexes::FingerTips().Value(Record(target, 0, 0));
    tips->ShowFingerTips(Vector3(1, 1, 0), 2.0f);
    tips->ShowFingerTipsLocal(Vector3(4, 0, 0));
    ASSERT_EQ(tips->Count(), 3);
    EXPECT_EQ(overlay->GetChild(1)->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(overlay->GetChild(2)->LocalPosition(), Vector3(4, 0, 0));
    Rexes::FingerTips().Value(nullptr);
    // The frame lets the removed fingers leave the overlay before its children are counted.
    Run(1);
    EXPECT_EQ(tips->Count(), 0);
    EXPECT_EQ(overlay->ChildCount(), 0);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FALSE(tips->IsOpen());
    EXPECT_FALSE(tips->ShowFingerTips("NoSuchObject", 0, 0));
    tips->SetCanRayCast(false);
    EXPECT_FALSE(overlay->GetComponent<Platform::Image>()->RaycastTarget);
}

TEST_F(FingerTest, ATapSequenceVisitsItsPointsInTurnAndOnePointAgainAndAgain) {
    auto finger = tips->ShowFingerTips(Vector3(0, 0, 0), 1.0f);
    auto taps = finger->Owner()->AddComponent<TutorialMultipleClickBehaviour>();
    // An empty list of points is accepted and leaves the index at 0; the same gesture can then be
    // shown again with real points.
    taps->Show({}, 0.1f, 0.1f);
    EXPECT_EQ(taps->Index(), 0);
    taps->Show({Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)}, 0.1f, 0.1f);
    EXPECT_EQ(finger->Owner()->Position(), Vector3(1, 0, 0));
    EXPECT_EQ(finger->PlayMode, AnimatedImage::PlayModes::Yoyo);
    EXPECT_EQ(finger->Loop, 2);
    // Only changes of the index are noted, so the list holds the order of visits whatever number
    // of frames each takes. The loop ends at the fourth visit, the wrap back to the first point,
    // or gives up after 60 frames.
    std::vector<int32_t> seen{taps->Index()};
    for (int i = 0; i < 60 && seen.size() < 4; ++i) {
        Run(1);
        if (taps->Index() != seen.back()) seen.push_back(taps->Index());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 0}));

    auto still = tips->ShowFingerTips(Vector3(0, 0, 0), 1.0f);
    auto one = still->Owner()->AddComponent<TutorialMultipleClickBehaviour>();
    one->Show({Vector3(7, 7, 0)}, 0.1f, 0.1f);
    // With one point the next is the same again, so neither the index nor the position may change
    // in any frame, including those where a tap ends.
    for (int i = 0; i < 30; ++i) {
        Run(1);
        EXPECT_EQ(still->Owner()->Position(), Vector3(7, 7, 0));
    }
    EXPECT_EQ(one->Index(), 0);
}

TEST_F(FingerTest, ADragWithoutAnImagePlaysOnceAndRestsAtItsEnd) {
    auto finger = tips->ShowFingerTips(Vector3(0, 0, 0), 1.0f);
    auto drag = finger->Owner()->AddComponent<TutorialDragBehaviour>();
    drag->Show(Vector3(0, 0, 0), Vector3(4, 0, 0), 0.1f, 0.2f);
    EXPECT_FALSE(finger->Revert);
    Run(30);
    EXPECT_EQ(finger->Owner()->Position(), Vector3(4, 0, 0));
    EXPECT_TRUE(finger->Revert);
    // A second, longer wait shows that the drag rests for good: without an image there is nothing
    // to fade, and no new round begins.
    Run(60);
    EXPECT_EQ(finger->Owner()->Position(), Vector3(4, 0, 0));
}

TEST_F(FingerTest, ADragWithAnImageFadesAndStartsOver) {
    auto finger = tips->ShowFingerTips(Vector3(0, 0, 0), 1.0f);
    auto image = finger->Owner()->AddComponent<Platform::Image>();
    auto drag = finger->Owner()->AddComponent<TutorialDragBehaviour>();
    drag->Show(Vector3(0, 0, 0), Vector3(4, 0, 0), 0.1f, 0.2f);
    bool reachedEnd = false, faded = false, startedOver = false;
    for (int i = 0; i < 120 && !startedOver; ++i) {
        Run(1);
        reachedEnd = reachedEnd || finger->Owner()->Position() == Vector3(4, 0, 0);
        faded = faded || image->GraphicColor.a < 1.0f;
        // Revert is also false during the first round, so it counts as a new start only after the
        // end was reached and the image was seen fading. The loop stops in that very frame, when
        // the finger is back at its start with full alpha.
        startedOver = reachedEnd && faded && !finger->Revert;
    }
    EXPECT_TRUE(startedOver);
    EXPECT_EQ(finger->Owner()->Position(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(image->GraphicColor.a, 1.0f);
    // Destroying the gesture stops it where it is.
    engine.Destroy(drag.get());
    Run(1);
    const Vector3 at = finger->Owner()->Position();
    Run(20);
    EXPECT_EQ(finger->Owner()->Position(), at);
}

}  // namespace
