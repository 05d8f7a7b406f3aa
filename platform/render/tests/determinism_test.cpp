/*
 * Plays a scripted scene and compares the fingerprints of its draw lists, to prove that a picture
 * depends only on the seed and the steps taken. Play builds a new engine from its seed, advances
 * it by a fixed time step and records one fingerprint per frame; two runs must then agree
 * throughout. The second test builds twice without a step in between, which shows that building a
 * list leaves the scene as it was.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "platform/render/DrawList.h"

namespace Platform::Render {
namespace {

// 600 frames of a scene with moving sprites, shakes, particles and UI
// tweens: the fingerprint of every frame's list, in order.
std::vector<uint64_t> Play(int32_t visualSeed) {
    Engine engine;
    // Seeded before anything is created, so that whatever draws from this generator later starts
    // from the same point in each run.
    engine.Random().Seed(visualSeed);
    engine.Screen() = ScreenInfo{540, 960, 96, ScreenOrientation::Portrait};
    auto camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    camObj->AddComponent<Camera>();
    for (int i = 0; i < 20; ++i) {
        auto o = engine.CreateObject("Piece" + std::to_string(i));
        // A grid of five columns and four rows: x runs from -2 to 2, y from -2 to 1, and each
        // higher row lies 0.3 nearer to the camera.
        o->SetLocalPosition({static_cast<float>(i % 5) - 2, static_cast<float>(i / 5) - 2, -0.3f * static_cast<float>(i / 5)});
        auto r = o->AddComponent<SpriteRenderer>();
        r->SpriteAsset = std::make_shared<Sprite>("Pieces/Food_" + std::string(1, static_cast<char>('A' + i % 12)));
        // Periods run from 2.0 to 3.9 s and loop without end, so the pieces are out of step and
        // still moving at the last frame.
        engine.Tweens().Move(*o, {0, 3, 0}, 2.0f + static_cast<float>(i) * 0.1f)->SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Yoyo);
        // Pieces 0, 4, 8, 12 and 16 shake for 5 s, which is the first half of the run.
        if (i % 4 == 0) engine.Tweens().ShakePosition(*o, 5.0f, {0.2f, 0.2f, 0});
    }
    auto sparks = engine.CreateObject("Sparks");
    auto ps = sparks->AddComponent<ParticleSystem>();
    ps->EmissionRate = 40;
    ps->StartSpeed = 2;
    auto canvasObj = engine.CreateObject("Canvas");
    auto canvas = canvasObj->AddComponent<Canvas>();
    canvas->ReferenceResolution = Vector2(540, 960);
    // Comes after the reference resolution is set, since the fit is worked out from it.
    canvas->FitToScreen();
    auto barObj = engine.CreateObject("Bar", canvasObj.get());
    barObj->AddComponent<RectTransform>()->SizeDelta = {300, 30};
    auto bar = barObj->AddComponent<Image>();
    bar->Type = ImageType::Filled;
    bar->Fill = FillMethod::Radial360;
    // Empties the ring over 7 s, or 420 of the 600 frames, so the run covers both the moving and
    // the finished tween.
    WidgetTweens::FillTo(engine.Tweens(), *bar, 0.0f, 7.0f);
    auto labelObj = engine.CreateObject("Label", canvasObj.get());
    labelObj->AddComponent<RectTransform>()->SizeDelta = {300, 60};
    auto label = labelObj->AddComponent<Text>();
    SpriteCatalogue sprites;
    EstimatedTextMeasure measure;
    DrawListBuilder builder(sprites, measure);
    DrawList list;
    std::vector<uint64_t> out;
    for (int f = 0; f < 600; ++f) {
        // The frame number makes the text differ from frame to frame, and the colour tag and the
        // wide character bring rich text and non-ASCII text into the fingerprint.
        label->Content = "<color=#FFA100FF>" + std::to_string(f) + "</color>格";
        // A constant step in place of a clock: real frame times would differ between runs. The
        // step comes before the build, so each list shows the state after it.
        engine.Step(1.0f / 60.0f);
        builder.Build(engine, nullptr, list);
        out.push_back(list.Fingerprint());
    }
    return out;
}

TEST(Determinism, SixHundredFramesGiveTheSameListsWithOneSeed) {
    const auto first = Play(12345);
    const auto second = Play(12345);
    // Without this check, two runs that recorded nothing would count as equal.
    ASSERT_EQ(first.size(), 600u);
    EXPECT_EQ(first, second);
    // The lists do change from frame to frame, and with the visual seed.
    EXPECT_NE(first.front(), first.back());
    // A different seed must show, or the equality above would hold just as well with random
    // numbers that never reach the list.
    EXPECT_NE(Play(54321), first);
}

TEST(Determinism, BuildingTwiceGivesTheSameList) {
    Engine engine;
    engine.Screen() = ScreenInfo{540, 960, 96, ScreenOrientation::Portrait};
    engine.CreateObject("Cam")->AddComponent<Camera>();
    auto ps = engine.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    ps->EmissionRate = 100;
    // Half a second at 100 particles a second, enough for some to be alive when the lists are
    // built.
    for (int i = 0; i < 10; ++i) engine.Step(0.05f);
    SpriteCatalogue sprites;
    EstimatedTextMeasure measure;
    DrawListBuilder builder(sprites, measure);
    DrawList a, b;
    builder.Build(engine, nullptr, a);
    builder.Build(engine, nullptr, b);
    // Two empty lists would match as well, so the scene must really draw something.
    EXPECT_GT(a.Quads.size(), 0u);
    EXPECT_EQ(a.Fingerprint(), b.Fingerprint());  // drawing draws no random numbers
}

}  // namespace
}  // namespace Platform::Render
