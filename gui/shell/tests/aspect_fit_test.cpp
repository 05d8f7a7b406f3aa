// The camera fitted to the layout's aspect band at wake.
#include <gtest/gtest.h>

#include <climits>

#include "gui/shell/AspectFitComponent.h"
#include "gui/shell/tests/EffectTestSupport.h"

namespace {

using Platform::Camera;
using Platform::Rect;
using VarnikScripts::GuiComponent::AspectFitComponent;

class AspectFit : public EffectTest::World {
protected:
    // The component fits the camera as it is added, so the screen's size and orientation are set
    // first and the camera is already on the object.
    std::shared_ptr<Camera> Fit(int32_t w, int32_t h,
                                Platform::ScreenOrientation o = Platform::ScreenOrientation::Portrait) {
        engine.Screen().Width = w;
        engine.Screen().Height = h;
        engine.Screen().Orientation = o;
        auto obj = engine.CreateObject("Main Camera");
        auto cam = obj->AddComponent<Camera>();
        obj->AddComponent<AspectFitComponent>();
        return cam;
    }
    std::shared_ptr<Platform::SceneObject> Background() { return engine.Find(AspectFitComponent::BackgroundCamName); }
};

TEST_F(AspectFit, ALongPortraitScreenGetsACentredBandOverABrownBackgroundCamera) {
    auto cam = Fit(1080, 1920);
    EXPECT_FLOAT_EQ(AspectFitComponent::GetWantedAspectRatio(), 1.5f);
    // The screen's ratio is 1920 / 1080 = 1.778, so the band takes 1.5 / 1.778 = 0.84375 of the
    // height, and half of the remaining 0.15625 lies below it.
    EXPECT_EQ(cam->ViewportRect, Rect(0, 0.078125f, 1, 0.84375f));
    auto background = Background();
    ASSERT_TRUE(background);
    auto bg = background->GetComponent<Camera>();
    // The lowest depth puts this camera behind the main one, and with an empty culling mask it
    // paints only its clear colour.
    EXPECT_EQ(bg->Depth, static_cast<float>(INT32_MIN));
    EXPECT_EQ(bg->ClearFlags, Platform::CameraClearFlags::SolidColor);
    EXPECT_EQ(bg->BackgroundColor, AspectFitComponent::BackgroundColor);
    EXPECT_EQ(bg->CullingMask, 0);
    EXPECT_EQ(AspectFitComponent::BackgroundCam(), bg);
    // The viewport in pixels of the portrait screen: 1080 × 1620 from y 150.
    EXPECT_EQ(AspectFitComponent::screenWidth(), 1080);
    EXPECT_EQ(AspectFitComponent::screenHeight(), 1620);
    EXPECT_EQ(AspectFitComponent::xOffset(), 0);
    EXPECT_EQ(AspectFitComponent::yOffset(), 150);
    engine.GetInput().FeedPointerPosition(Platform::Vector2(40, 1900));
    engine.Step(EffectTest::Frame);
    // mousePosition only takes off the band's offset, 1900 - 150 = 1750, which lies beyond the
    // band's 1620 rows. The GUI position is instead held at the band's edge, 150 + 1620 = 1770.
    EXPECT_EQ(AspectFitComponent::mousePosition(), Platform::Vector3(40, 1750, 0));
    EXPECT_EQ(AspectFitComponent::guiMousePosition(), Platform::Vector3(40, 1770, 0));
}

TEST_F(AspectFit, RatiosCompareAtTwoTruncatedDecimals) {
    struct Case {
        int32_t w, h;
        // `full` expects the whole screen as viewport, `background` a background camera; the two
        // are separate because a screen that is too short gets both. At 1536 x 2048 a band would
        // need 1.5 / 1.333 = 1.125 of the height, more than there is.
        bool full, background;
    } cases[] = {
        {1080, 1620, true, false},  // 1.5 itself
        {1536, 2048, true, true},   // 1.33: shorter than wanted, still a background
        {1000, 1509, true, false},  // 1.509 counts as 1.50
        {1000, 1499, true, true},   // 1.499 is 1.49: shorter
        {1000, 1520, false, true},  // 1.52: a band
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The fitter's state is static and would carry over from the row before. The old objects
        // go too, or the background left by one row would be found by name in the next, which may
        // expect none.
        AspectFitComponent::ResetForTests();
        // Iterates over a copy, because destroying a root changes the engine's own list.
        for (const auto& root : std::vector<std::shared_ptr<Platform::SceneObject>>(engine.RootObjects()))
            engine.DestroyImmediate(root.get());
        auto cam = Fit(c.w, c.h);
        EXPECT_EQ(cam->ViewportRect == Rect(0, 0, 1, 1), c.full);
        EXPECT_EQ(static_cast<bool>(Background()), c.background);
    }
}

TEST_F(AspectFit, ALandscapeScreenIsTakenAsItIsAndAnEqualFitRemovesTheBackground) {
    // 2400 × 1080 is wider than 16:9, so 16:9 is wanted; current 2.22.
    auto cam = Fit(2400, 1080, Platform::ScreenOrientation::LandscapeLeft);
    EXPECT_NEAR(AspectFitComponent::GetWantedAspectRatio(), 16.0f / 9.0f, 1e-6f);
    // 1.778 / 2.222 gives a height of 0.8.
    EXPECT_NEAR(cam->ViewportRect.height, (16.0f / 9.0f) / (2400.0f / 1080.0f), 1e-6f);
    ASSERT_TRUE(Background());
    engine.Screen().Width = 1920;
    AspectFitComponent::SetCamera();
    // 1920 x 1080 is exactly 16:9, so the second fit restores the whole screen.
    EXPECT_EQ(cam->ViewportRect, Rect(0, 0, 1, 1));
    EXPECT_FALSE(AspectFitComponent::BackgroundCam());
    // The camera reference is gone at once, but the object is looked for only after a step, which
    // lets a deferred destroy finish.
    engine.Step(EffectTest::Frame);
    EXPECT_FALSE(Background());
}

TEST_F(AspectFit, WithoutACameraItSaysSoAndFitsNothing) {
    engine.CreateObject("Fitter")->AddComponent<AspectFitComponent>();
    EXPECT_TRUE(device->HasText("No camera available"));
    EXPECT_FALSE(Background());
    EXPECT_FALSE(AspectFitComponent::Cam());
}

}  // namespace
