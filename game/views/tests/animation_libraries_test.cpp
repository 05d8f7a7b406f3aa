/*
 * Steps a small engine by hand and checks what sprite animations and asset libraries leave behind.
 * The animation tests share an object carrying a sprite renderer, an image widget and the
 * animation; the first engine step shows the first sprite and later steps advance it, so animation
 * time is counted from the second step on. The library tests install a collecting device in the
 * process-wide environment and read back the warnings it gathered. A library fills its lookup
 * table once, on first use or on start, so its list has to be set before either.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"
#include "gui/windows/AnimatedImage.h"
#include "game/views/IAssetManager.h"
#include "game/views/Libraries.h"

namespace {

using Platform::Engine;
using Platform::SceneObject;
using Platform::Sprite;
using Platform::SpriteRenderer;
using namespace Varnik::Views;
using Tessil::Testing::CollectingDevice;

// One animation step per engine frame (after the first) with the frame time
// the tests give the images.
constexpr float Frame = 0.05f;

// ---- AnimatedImage

class AnimatedImageTest : public ::testing::Test {
protected:
    AnimatedImageTest() {
        for (const char* key : {"s0", "s1", "s2"}) sprites.push_back(std::make_shared<Sprite>(key));
        obj = engine.CreateObject("Finger");
        renderer = obj->AddComponent<SpriteRenderer>();
        image = obj->AddComponent<Platform::Image>();
        anim = obj->AddComponent<AnimatedImage>();
        anim->Sprites = sprites;
        // Set before any engine step, so a test can still change mode, passes or frame time before
        // the animation starts.
        anim->FrameTime = 0.05f;
    }
    // The frames shown, one entry per change, over `frames` engine frames.
    std::vector<int> Shown(int frames) {
        // Runs of the same sprite collapse into one entry, so a finished animation that holds its
        // last sprite for many engine frames adds nothing more. Liveness is tested before the
        // renderer is read, which ends the list cleanly when the object destroys itself.
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            engine.Step(Frame);
            if (!obj->IsAlive()) break;
            const int index = IndexOf(renderer->SpriteAsset);
            EXPECT_EQ(image->SpriteAsset, renderer->SpriteAsset);
            if (out.empty() || out.back() != index) out.push_back(index);
        }
        return out;
    }
    int IndexOf(const std::shared_ptr<Sprite>& s) const {
        // Compares pointers, not sprite names; -1 stands for no sprite or one from outside the
        // list.
        for (size_t i = 0; i < sprites.size(); ++i)
            if (sprites[i] == s) return static_cast<int>(i);
        return -1;
    }

    // Declared before the handles, so it is destroyed after they have been released.
    Engine engine;
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::shared_ptr<SceneObject> obj;
    std::shared_ptr<SpriteRenderer> renderer;
    std::shared_ptr<Platform::Image> image;
    std::shared_ptr<AnimatedImage> anim;
};

struct PlayCase {
    const char* name;
    AnimatedImage::PlayModes mode;
    bool revert;
    int32_t loop;
    std::vector<int> shown;
};

TEST_F(AnimatedImageTest, PlayModesPassesAndDirections) {
    using M = AnimatedImage::PlayModes;
    // Passes are counted at the ends: to and fro with Loop 3 reaches 2, then 0, then 2 and stops
    // there. Backwards, the starting frame 0 already ends the first pass, so two passes show 0 and
    // then 2, 1, 0.
    const std::vector<PlayCase> cases = {
        {"two repeated passes end on the last frame", M::Repeat, false, 2, {0, 1, 2, 0, 1, 2}},
        {"endless to and fro", M::Yoyo, false, -1, {0, 1, 2, 1, 0, 1, 2, 1, 0, 1}},
        {"to and fro counts each end reached", M::Yoyo, false, 3, {0, 1, 2, 1, 0, 1, 2}},
        {"backwards from frame 0 wraps to the last", M::Repeat, true, 2, {0, 2, 1, 0}},
        {"stopped", M::Stop, false, -1, {0}},
        {"no passes left", M::Repeat, false, 0, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new object, because the start and the passes used up belong to the
        // component. The fixture's members are overwritten since Shown reads the object, renderer
        // and image through them.
        obj = engine.CreateObject("Finger");
        renderer = obj->AddComponent<SpriteRenderer>();
        image = obj->AddComponent<Platform::Image>();
        anim = obj->AddComponent<AnimatedImage>();
        anim->Sprites = sprites;
        anim->FrameTime = 0.05f;
        anim->PlayMode = c.mode;
        anim->Revert = c.revert;
        anim->Loop = c.loop;
        // Ten engine frames are the start plus 9 steps, which gives the ten entries of the endless
        // case. With 40 frames a finite animation would show extra entries if it went on after its
        // last pass.
        const size_t frames = c.loop < 0 ? 10 : 40;  // 9 steps, or long past the end
        EXPECT_EQ(Shown(static_cast<int>(frames)), c.shown);
        engine.Destroy(obj);
    }
}

TEST_F(AnimatedImageTest, AutoDestroyGoesAtTheEndOfTheLastPass) {
    anim->Loop = 2;
    anim->AutoDestroy = true;
    // 200 is just an upper bound: Shown stops once the object is gone. The final 2 in the list
    // proves that the last sprite was on display before the destruction.
    EXPECT_EQ(Shown(200), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_FALSE(obj->IsAlive());
}

TEST_F(AnimatedImageTest, SeveralFramesPassInOneLongEngineFrame) {
    engine.Step(0.01f);
    engine.Step(0.16f);  // three frame times and a bit
    EXPECT_EQ(anim->Frame(), 0);  // 0 -> 1 -> 2 -> 0
    EXPECT_EQ(renderer->SpriteAsset, sprites[0]);
    // 0.04 alone is less than one frame time of 0.05. The frame moves on only because the 0.01
    // left over from 0.16 - 3 * 0.05 was carried along.
    engine.Step(0.04f);
    EXPECT_EQ(anim->Frame(), 1);
}

TEST_F(AnimatedImageTest, AFrameTimeThatIsNotPositiveHoldsTheImageAndTheFrameEnds) {
    // NaN compares false with everything, so a test for "less than or equal to zero" would not
    // catch it. The second step is 1 s long, enough for 20 frames at the usual 0.05.
    for (float frameTime : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        anim->FrameTime = frameTime;
        engine.Step(Frame);
        engine.Step(1.0f);
        EXPECT_EQ(anim->Frame(), 0);
        EXPECT_EQ(renderer->SpriteAsset, sprites[0]);
    }
}

TEST_F(AnimatedImageTest, ATinyFrameTimeAdvancesABoundedNumberOfFramesPerEngineFrame) {
    // Taking this value from 0.05 leaves 0.05 unchanged in float arithmetic, so a loop that uses
    // up the elapsed time needs a cap on its steps to end.
    anim->FrameTime = std::numeric_limits<float>::denorm_min();
    // To and fro over three sprites repeats every 4 steps (0, 1, 2, 1), and 256 is 64 such rounds.
    // In Repeat mode 256 steps would end on frame 1 instead.
    anim->PlayMode = AnimatedImage::PlayModes::Yoyo;
    engine.Step(Frame);
    engine.Step(Frame);
    // 256 steps of a to-and-fro over three sprites: back on frame 0.
    EXPECT_EQ(anim->Frame(), 0);
    EXPECT_EQ(renderer->SpriteAsset, sprites[0]);
}

TEST_F(AnimatedImageTest, SettingTheFrameKeepsItWithinTheSpritesAndTheNextStepMovesOn) {
    // With three sprites the valid frames are 0 to 2; values outside are moved to the nearer end
    // instead of wrapping.
    anim->SetFrame(7);
    EXPECT_EQ(anim->Frame(), 2);
    anim->SetFrame(-3);
    EXPECT_EQ(anim->Frame(), 0);
    anim->SetFrame(1);
    engine.Step(Frame);
    EXPECT_EQ(renderer->SpriteAsset, sprites[0]);  // the start shows the first sprite
    // The start displays sprite 0 but leaves the frame index at 1, so the next step goes to 2 and
    // then wraps to 0 and 1.
    EXPECT_EQ(Shown(3), (std::vector<int>{2, 0, 1}));
}

TEST_F(AnimatedImageTest, OneDisplayIsEnoughAndWithoutAnyOrWithFewSpritesNothingChanges) {
    // Only an image widget.
    auto imageOnly = engine.CreateObject("ImageOnly");
    auto img = imageOnly->AddComponent<Platform::Image>();
    auto a = imageOnly->AddComponent<AnimatedImage>();
    a->Sprites = sprites;
    a->FrameTime = 0.05f;
    // No display: it never advances.
    auto bare = engine.CreateObject("Bare");
    auto b = bare->AddComponent<AnimatedImage>();
    b->Sprites = sprites;
    b->FrameTime = 0.05f;
    // An empty list leaves the renderer as the scene set it.
    auto empty = engine.CreateObject("Empty");
    auto keep = std::make_shared<Sprite>("scene");
    auto emptyRenderer = empty->AddComponent<SpriteRenderer>();
    emptyRenderer->SpriteAsset = keep;
    empty->AddComponent<AnimatedImage>();
    // One sprite is shown and held.
    auto single = engine.CreateObject("Single");
    auto singleRenderer = single->AddComponent<SpriteRenderer>();
    auto s = single->AddComponent<AnimatedImage>();
    s->Sprites = {sprites[1]};
    // The first step starts the animations and the second advances them, so the image-only object
    // has reached sprite 1 while the one without a display is still on frame 0.
    for (int i = 0; i < 2; ++i) engine.Step(Frame);  // one step
    EXPECT_EQ(img->SpriteAsset, sprites[1]);
    EXPECT_EQ(b->Frame(), 0);
    EXPECT_EQ(emptyRenderer->SpriteAsset, keep);
    EXPECT_EQ(singleRenderer->SpriteAsset, sprites[1]);
    EXPECT_EQ(s->Frame(), 0);
}

TEST_F(AnimatedImageTest, AtTimeScaleZeroItHoldsItsFrame) {
    Shown(4);
    const int32_t frame = anim->Frame();
    engine.SetTimeScale(0);
    // 50 steps of 0.05 would be 2.5 s of animation at normal speed.
    for (int i = 0; i < 50; ++i) engine.Step(Frame);
    EXPECT_EQ(anim->Frame(), frame);
}

// ---- libraries

class LibraryTest : public ::testing::Test {
protected:
    LibraryTest() {
        // The environment is shared by the whole process, so what an earlier test installed is
        // cleared before this test's device goes in.
        Tessil::Environment::ResetForTests();
        Tessil::Environment::InitializeDevice(device);
        library = engine.CreateObject("Library");
    }
    // The destructor body runs before the members go, so the environment is reset while the device
    // still exists.
    ~LibraryTest() override { Tessil::Environment::ResetForTests(); }

    std::shared_ptr<CollectingDevice> device = std::make_shared<CollectingDevice>();
    Engine engine;
    std::shared_ptr<SceneObject> library;
};

TEST_F(LibraryTest, TemplatesGoIntoTheEnginesLibraryAndTheLaterOfOneNameWins) {
    auto halo = engine.CreateDetachedObject("Halo");
    auto star = engine.CreateDetachedObject("Star");
    auto halo2 = engine.CreateDetachedObject("Halo");
    auto templates = library->AddComponent<TemplateLibraryComponent>();
    // The null entry is skipped. The second Halo replaces the first but takes over its place,
    // which is why Templates() lists halo2 ahead of star.
    templates->TemplateLibrary = {halo, nullptr, star, halo2};
    // Asked before the component started: the table is built on first use.
    EXPECT_EQ(templates->GetTemplate("Halo"), halo2);
    EXPECT_EQ(templates->GetTemplate("Star"), star);
    EXPECT_EQ(templates->Templates(), (std::vector<std::shared_ptr<SceneObject>>{halo2, star}));
    EXPECT_EQ(engine.Templates().TryGet("Halo"), halo2);
    auto copy = engine.Templates().Instantiate("Star");
    EXPECT_EQ(copy->NameText(), "Star");

    // Built once: later changes of the list are not seen.
    templates->TemplateLibrary.push_back(engine.CreateDetachedObject("Late"));
    engine.Step(Frame);
    EXPECT_EQ(templates->GetTemplate("Late"), nullptr);
    // The size is tested first, so element 0 is read only when there is exactly one warning.
    EXPECT_TRUE(device->Warnings().size() == 1u && device->Warnings()[0].find("\"Late\"") != std::string::npos);
}

TEST_F(LibraryTest, UnknownOrEmptyTemplateNamesGiveNoneAndAnUnknownOneWarnsOnceNamingIt) {
    auto templates = library->AddComponent<TemplateLibraryComponent>();
    templates->TemplateLibrary = {engine.CreateDetachedObject("Halo")};
    engine.Step(Frame);
    // An empty name counts as "no template wanted" and gives null without a warning, unlike a name
    // that isn't in the list.
    EXPECT_EQ(templates->GetTemplate(""), nullptr);
    EXPECT_TRUE(device->Warnings().empty());
    // Known to the engine from elsewhere, but not this library's.
    engine.Templates().Register("Elsewhere", engine.CreateDetachedObject("Elsewhere"));
    EXPECT_EQ(templates->GetTemplate("Elsewhere"), nullptr);
    EXPECT_EQ(templates->GetTemplate("Hallo"), nullptr);
    ASSERT_EQ(device->Warnings().size(), 2u);
    EXPECT_NE(device->Warnings()[0].find("\"Elsewhere\""), std::string::npos);
    EXPECT_NE(device->Warnings()[1].find("\"Hallo\""), std::string::npos);
}

TEST_F(LibraryTest, SpritesGoIntoTheEnginesLibraryByNameAndUnknownNamesWarn) {
    auto pet = std::make_shared<Sprite>("Pet_101");
    auto pet2 = std::make_shared<Sprite>("Pet_101");
    auto other = std::make_shared<Sprite>("Pet_102");
    auto sprites = library->AddComponent<SpriteLibraryComponent>();
    // Here the table is filled by the component's start in the next step, not by a first lookup.
    // Nulls and repeated names are accepted without a warning.
    sprites->SpriteLibrary = {pet, other, nullptr, pet2};
    engine.Step(Frame);
    EXPECT_EQ(sprites->GetSprite("Pet_101"), pet2);
    EXPECT_EQ(sprites->GetSprite("Pet_102"), other);
    EXPECT_EQ(engine.SpriteAssets().Find("Pet_102"), other);
    EXPECT_TRUE(device->Warnings().empty());
    EXPECT_EQ(sprites->GetSprite("Pet_999"), nullptr);
    EXPECT_EQ(sprites->GetSprite(""), nullptr);
    // Two lookups failed but one warning came: the empty name is passed over in silence.
    ASSERT_EQ(device->Warnings().size(), 1u);
    EXPECT_NE(device->Warnings()[0].find("\"Pet_999\""), std::string::npos);
}

TEST(AssetManagerTest, TheBaseRefersToNothingAndUnloadsAtOnce) {
    // The base class can be used by itself: RefAsset records nothing, and UnloadAsset reports true
    // on the first call.
    IAssetManager manager;
    manager.RefAsset("Atlas");
    EXPECT_TRUE(manager.lstRefAsset.empty());
    EXPECT_TRUE(manager.UnloadAsset());
}

}  // namespace
