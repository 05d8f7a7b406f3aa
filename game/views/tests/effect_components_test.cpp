/*
 * Steps a small engine in fixed frames of 0.025 seconds and checks where visual effects have
 * moved, scaled, coloured or removed their objects at chosen moments. A shared fixture seeds the
 * engine's random source and counts frames, and the halo tests extend it with a ready-made tree.
 * The expected numbers are durations turned into frames, with a frame of slack where summed waits
 * may round. The last tests turn whole object trees into text, to prove that effects freeze at
 * time scale zero and that one seed repeats a run bit for bit.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/helpers/SeededRandom.h"
#include "game/board/DrawLedger.h"
#include "game/board/contracts/LookDurations.h"
#include "game/views/EffectHelper.h"
#include "game/views/HaloEffects.h"
#include "game/views/MotionComponents.h"
#include "game/views/ShakeEffects.h"
#include "platform/engine/Tweens.h"

namespace {

using Platform::Color;
using Platform::Engine;
using Platform::Quaternion;
using Platform::SceneObject;
using Platform::SpriteRenderer;
using Platform::Vector3;
using namespace Varnik::Views;

// A frame length that adds up to the effects' durations exactly.
constexpr float Frame = 0.025f;

// Each test gets its own engine with the same seed, so the random shakes and throws are the same
// from run to run.
class EffectComponentTest : public ::testing::Test {
protected:
    EffectComponentTest() { engine.Random().Seed(5); }
    // Time is given in frames: 20 frames are half a second and 40 are one second.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(Frame);
    }
    // Frames until the object is gone (at most `limit`).
    int FramesUntilGone(const std::shared_ptr<SceneObject>& obj, int limit) {
        // Counting starts at 1, so the result is the number of steps taken, the last one included.
        // An object still alive after the limit gives -1, which the callers' lower bounds reject.
        for (int i = 1; i <= limit; ++i) {
            engine.Step(Frame);
            // The caller's shared pointer keeps the object itself in memory, so it can still be
            // asked after the engine has destroyed it.
            if (!obj->IsAlive()) return i;
        }
        return -1;
    }
    static void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
    // The z angle in (-180, 180].
    static float AngleZ(const SceneObject& obj) {
        const float z = obj.EulerAngles().z;
        // An angle of 330 becomes -30, so a small turn either way has a small absolute value;
        // exactly 180 stays 180.
        return z > 180 ? z - 360 : z;
    }

    Engine engine;
};

// ---- shakes

TEST_F(EffectComponentTest, ShakeEffectStartedTwiceKeepsTheFirstOriginAndStopPutsItBack) {
    auto piece = engine.CreateObject("Piece");
    piece->SetLocalPosition(Vector3(1, 2, 3));
    piece->SetLocalEulerAngles(Vector3(0, 0, 30));
    const Quaternion rotation = piece->LocalRotation();
    auto shake = piece->AddComponent<ShakeEffect>();
    shake->StartEffect();
    Run(5);
    const Vector3 p = piece->LocalPosition();
    EXPECT_NE(p, Vector3(1, 2, 3));
    // The shake moves x and y by at most its strength around the origin and leaves z alone. The
    // small addition covers float rounding.
    EXPECT_LE(std::fabs(p.x - 1), shake->Strengh + 1e-6f);
    EXPECT_LE(std::fabs(p.y - 2), shake->Strengh + 1e-6f);
    EXPECT_EQ(p.z, 3);
    // The angle may still be on its way from the object's own 30 degrees, so that is the bound
    // here. The tighter bound by Rotate holds after the restart.
    EXPECT_LE(std::fabs(AngleZ(*piece)), 30.0f);

    shake->StartEffect();  // from where the shake got to
    Run(7);
    // The second start came while the piece was displaced. Taking that place as the new origin
    // would make the stop put the piece back in the wrong spot.
    EXPECT_EQ(shake->OriginPosition(), Vector3(1, 2, 3));
    EXPECT_LE(std::fabs(AngleZ(*piece)), shake->Rotate + 1e-3f);
    shake->StopEffect();
    EXPECT_EQ(piece->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(piece->LocalRotation(), rotation);
    // Further frames show that no tween is left to move the piece away from its origin again.
    Run(5);
    EXPECT_EQ(piece->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(EffectComponentTest, ShakeEffectEndsWhenTheObjectsTweensAreKilledAndACopyShakesOnItsOwn) {
    auto piece = engine.CreateObject("Piece");
    auto shake = piece->AddComponent<ShakeEffect>();
    shake->StartEffect();
    Run(3);

    auto copy = engine.Instantiate(*piece);
    // The copy is moved before its own start, so its origin must be (10, 0, 0). With the
    // original's origin it would shake around zero, ten units away.
    copy->SetLocalPosition(Vector3(10, 0, 0));
    copy->GetComponent<ShakeEffect>()->StartEffect();
    Run(3);
    ExpectNear(copy->LocalPosition(), Vector3(10, 0, 0), 0.051f);
    EXPECT_EQ(copy->GetComponent<ShakeEffect>()->OriginPosition(), Vector3(10, 0, 0));
    // The original still shakes beside it.
    const Vector3 before = piece->LocalPosition();
    Run(2);
    EXPECT_NE(piece->LocalPosition(), before);

    // Killed with completing, the step ends on its target and the next begins.
    engine.Tweens().Kill(piece.get(), true);
    const Vector3 completed = piece->LocalPosition();
    Run(2);
    EXPECT_NE(piece->LocalPosition(), completed);
    ExpectNear(piece->LocalPosition(), Vector3::Zero(), shake->Strengh + 1e-6f);

    // Without completing, no next step follows: the shake goes on from the completion of a step,
    // so a plain kill ends the chain and leaves the piece where it was.
    engine.Tweens().Kill(piece.get());
    const Vector3 stopped = piece->LocalPosition();
    Run(10);
    EXPECT_EQ(piece->LocalPosition(), stopped);
}

TEST_F(EffectComponentTest, ShakeComponentShakesAroundItsStartAndLeavesTheObjectWhereItIsWhenItGoes) {
    auto dish = engine.CreateObject("Dish");
    dish->SetLocalPosition(Vector3(-2, 1, 0));
    // Nothing calls a start method here: this component begins to shake by itself once the engine
    // steps.
    auto shake = dish->AddComponent<ShakeComponent>();
    float farthest = 0;
    for (int i = 0; i < 40; ++i) {
        Run(1);
        const Vector3 p = dish->LocalPosition();
        // Adding 2 and subtracting 1 measures the distance from the start at (-2, 1). The largest
        // over 40 frames must be above zero, or the bound below would also hold for an object that
        // never moved.
        farthest = std::fmax(farthest, std::fmax(std::fabs(p.x + 2), std::fabs(p.y - 1)));
        EXPECT_EQ(p.z, 0);
    }
    EXPECT_GT(farthest, 0);
    EXPECT_LE(farthest, shake->Strengh + 1e-6f);
    EXPECT_EQ(shake->OriginPosition(), Vector3(-2, 1, 0));

    engine.Destroy(shake.get());
    Run(1);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
    // Removing the component ends its tween but does not put the object back, unlike StopEffect on
    // the other shake.
    EXPECT_NE(dish->LocalPosition(), Vector3(-2, 1, 0));
}

TEST_F(EffectComponentTest, SmallShakeStartsFromItsOriginAndEndsOnIt) {
    auto obj = engine.CreateObject("Button");
    obj->SetLocalPosition(Vector3(1, 1, 0));
    auto shake = obj->AddComponent<SmallShakeComponent>();
    shake->Duration = 0.5f;
    // The component takes its origin in this first frame, before the object is moved away to (5,
    // 5, 0).
    Run(1);
    obj->SetLocalPosition(Vector3(5, 5, 0));
    shake->Shake();
    // Shake() puts the object back on its origin at once, before any frame has run.
    EXPECT_EQ(obj->LocalPosition(), Vector3(1, 1, 0));
    Run(4);
    EXPECT_NE(obj->LocalPosition(), Vector3(1, 1, 0));
    // With the four frames before, this makes 24, or 0.6 s, which is past the duration of 0.5 s.
    Run(20);
    ExpectNear(obj->LocalPosition(), Vector3(1, 1, 0), 1e-6f);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

// ---- bob, spin, rings, shrink

TEST_F(EffectComponentTest, FloatingGoesFirstToItsOriginThenUpAndStopsExactlyOnTheOrigin) {
    auto piece = engine.CreateObject("Piece");
    piece->SetLocalPosition(Vector3(0.5f, 1, -2));
    auto floating = piece->AddComponent<FloatingEffect>();
    // Half a second makes each leg 20 frames long, which the frame counts below rely on.
    floating->Duration = 0.5f;
    floating->Offset = 2;
    Run(20);  // the first leg, to the origin itself
    EXPECT_EQ(piece->LocalPosition(), Vector3(0.5f, 1, -2));
    Run(10);
    const float y = piece->LocalPosition().y;
    // Halfway through the second leg the piece is between its origin at 1 and the top at 1 + 2 =
    // 3.
    EXPECT_GT(y, 1);
    EXPECT_LT(y, 3);
    EXPECT_EQ(piece->LocalPosition().x, 0.5f);
    Run(10);  // each leg starts in the frame after the last one ended
    EXPECT_EQ(piece->LocalPosition(), Vector3(0.5f, 3, -2));
    Run(5);
    EXPECT_LT(piece->LocalPosition().y, 3);
    floating->StopEffect();
    // The stop interrupts the way down, and the piece must land exactly on the origin, not near
    // it.
    EXPECT_EQ(piece->LocalPosition(), Vector3(0.5f, 1, -2));
    Run(10);
    EXPECT_EQ(piece->LocalPosition(), Vector3(0.5f, 1, -2));
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(EffectComponentTest, FloatingRestartedBeforeItStartedBobsOnceAroundWhereTheObjectStood) {
    auto piece = engine.CreateObject("Piece");
    piece->SetLocalPosition(Vector3(4, 0, 0));
    auto floating = piece->AddComponent<FloatingEffect>();
    // Called before the first frame, so the component's own start is still to come. The two starts
    // must leave one tween; a second would fight over the same position.
    floating->StartEffect();
    floating->Offset = 1;
    floating->Duration = 0.25f;
    EXPECT_EQ(piece->LocalPosition(), Vector3(4, 0, 0));
    Run(1);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1);
    EXPECT_EQ(floating->OriginPosition(), Vector3(4, 0, 0));
    float highest = 0;
    // Forty frames are one second, enough for a full rise with legs of 0.25 s. The highest point
    // must then be exactly the offset of 1.
    for (int i = 0; i < 40; ++i) {
        Run(1);
        highest = std::fmax(highest, piece->LocalPosition().y);
        EXPECT_EQ(piece->LocalPosition().x, 4);
    }
    EXPECT_FLOAT_EQ(highest, 1);
}

TEST_F(EffectComponentTest, RotatorTurnsClockwiseOnceEveryDurationUntilItGoes) {
    auto wheel = engine.CreateObject("Wheel");
    auto rotator = wheel->AddComponent<RotatorComponent>();
    Run(20);  // a quarter of 2 seconds
    // Half a second out of 2 is a quarter turn, and clockwise makes it negative: -90 degrees.
    EXPECT_NEAR(AngleZ(*wheel), -90, 1e-3);
    Run(60);
    // Eighty frames complete the turn. Rounding may leave the angle slightly on either side of
    // zero, so its absolute value is compared.
    EXPECT_NEAR(std::fabs(AngleZ(*wheel)), 0, 1e-3);
    engine.Destroy(rotator.get());
    Run(1);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(EffectComponentTest, RingsComeEveryTimeSpanFromTheFirstOnGrowFadeAndGo) {
    Run(200);  // the game has run 5 seconds before the effect starts
    auto star = engine.CreateObject("Star");
    auto rings = star->AddComponent<ScaleUpComponent>();
    rings->sprite = std::make_shared<Platform::Sprite>("ring");
    rings->color = Color(1, 0, 0, 1);
    // The first ring 0.3 s after the start (the waits are single-precision
    // seconds, so perhaps a frame later), not 5 s.
    int frames = 0;
    while (star->ChildCount() == 0 && frames < 100) {
        Run(1);
        ++frames;
    }
    // A wait of 0.3 s is 12 frames, and it is counted from the frame in which the component
    // starts, which makes 13.
    EXPECT_GE(frames, 13);
    EXPECT_LE(frames, 14);
    ASSERT_EQ(star->ChildCount(), 1);
    auto ring = star->GetChild(0);
    auto renderer = ring->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->SpriteAsset, rings->sprite);
    EXPECT_EQ(renderer->SpriteColor.r, 1);
    EXPECT_EQ(ring->LocalScale(), Vector3::Zero());
    Run(9);  // its tweens run from the next frame: 0.225 s of growth, not yet fading
    // 0.225 s of growth gives 0.45, a rate of 2 per second. The z scale grows along with x.
    EXPECT_NEAR(ring->LocalScale().x, 0.45f, 1e-4);
    EXPECT_EQ(ring->LocalScale().z, ring->LocalScale().x);
    EXPECT_EQ(renderer->SpriteColor.a, 1);
    Run(5);
    // Fourteen frames after it appeared, at 0.35 s, the first ring has begun to fade.
    EXPECT_LT(renderer->SpriteColor.a, 1);
    EXPECT_EQ(star->ChildCount(), 2);  // the second came at 0.6 s
    Run(8);
    // The ring is gone within 22 frames of its appearance, while its component is still there.
    EXPECT_FALSE(ring->IsAlive());

    engine.Destroy(rings.get());
    // Thirty frames are 0.75 s, longer than a ring lives and longer than the gap between two
    // rings. No children left means that no ring came after the component went.
    Run(30);
    EXPECT_EQ(star->ChildCount(), 0);
}

TEST_F(EffectComponentTest, ScaleDownFadesInShrinksAndLeavesItsParent) {
    auto holder = engine.CreateObject("Holder");
    auto bit = engine.CreateObject("Bit", holder.get());
    auto renderer = bit->AddComponent<SpriteRenderer>();
    bit->AddComponent<ScaleDownDestroyComponent>();
    Run(1);
    EXPECT_GT(renderer->MaterialColor.a, 0);
    EXPECT_LT(renderer->MaterialColor.a, 1);
    Run(8);
    EXPECT_EQ(renderer->MaterialColor, Color::White());
    // The shrink takes 20 frames, so after nine of them the scale is 1 - 9/20 = 0.55.
    EXPECT_NEAR(bit->LocalScale().x, 1 - 9.0f / 20, 1e-4);
    // Nine frames have run, and eleven more complete the 20.
    EXPECT_EQ(FramesUntilGone(bit, 20), 11);
    // The parent must no longer list the piece, yet it stays alive itself; the smoke below takes
    // its holder along.
    EXPECT_EQ(holder->ChildCount(), 0);
    EXPECT_TRUE(holder->IsAlive());
}

TEST_F(EffectComponentTest, ScaleDownWithoutFadeLeavesTheColour) {
    auto bit = engine.CreateObject("Bit");
    auto renderer = bit->AddComponent<SpriteRenderer>();
    // A half-transparent grey, unlike the white that a fade ends on, so that any write to the
    // colour would show.
    renderer->MaterialColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    bit->AddComponent<ScaleDownDestroyComponent>()->AlphaUpDuration = 0;
    Run(5);
    EXPECT_EQ(renderer->MaterialColor, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Being above zero rules out the -1 for an object that never went: skipping the fade must not
    // skip the removal.
    EXPECT_GT(FramesUntilGone(bit, 30), 0);
}

// ---- gravity throw

TEST_F(EffectComponentTest, GravityComponentThrowsAsTheUpdaterDoesHoldsDepthZeroAndGoesWithThePop) {
    auto board = engine.CreateObject("Board");
    auto piece = engine.CreateObject("Piece", board.get());
    // The depth of 5 tells the two throws apart: the component must bring it to 0, while the plain
    // updater leaves it.
    piece->SetLocalPosition(Vector3(1, 1, 5));
    auto gravity = piece->AddComponent<GravityUpdater>();
    // With this rate the scales below match those of the updater, which runs on its defaults.
    gravity->ScaleRate = 0.97f;
    EXPECT_EQ(gravity->Duration, Varnik::Game::LookDurations::GravityFall);

    // The same throw as the updater under the same visual seed.
    Engine twin;
    twin.Random().Seed(5);
    auto twinPiece = twin.CreateObject("Piece");
    twinPiece->SetLocalPosition(Vector3(1, 1, 5));
    twinPiece->AddComponent<Varnik::FxUpdates::FxUpdateComponent>()->AddUpdater(
        std::make_shared<Varnik::FxUpdates::GravityFxUpdater>());
    for (int i = 0; i < 3; ++i) {
        Run(1);
        twin.Step(Frame);
        // Compared without tolerance: the same seed and the same arithmetic must give the same
        // floats, not just close ones.
        EXPECT_EQ(piece->LocalPosition().x, twinPiece->LocalPosition().x);
        EXPECT_EQ(piece->LocalPosition().y, twinPiece->LocalPosition().y);
        EXPECT_EQ(piece->LocalPosition().z, 0);
        EXPECT_EQ(twinPiece->LocalPosition().z, 5);
        EXPECT_EQ(piece->LocalRotation(), twinPiece->LocalRotation());
        EXPECT_EQ(piece->LocalScale(), twinPiece->LocalScale());
    }

    // The lifetime is on the game clock.
    // Three frames ran; the throw lasts 2 s of 0.025 s frames.
    const int gone = FramesUntilGone(piece, 120);
    // Two seconds are 80 frames. Three have run, so 77 more are due, with up to two extra for the
    // start and for rounding.
    EXPECT_GE(gone, 77);
    EXPECT_LE(gone, 79);
    EXPECT_EQ(board->ChildCount(), 0);
}

// ---- halos, highlight, smoke, score pop

class HaloTest : public EffectComponentTest {
protected:
    // Builds a holder, the effect below it and three halos below that. The extra holder lets a
    // test see that the effect has left its parent.
    HaloTest() {
        holder = engine.CreateObject("Effects");
        effect = engine.CreateObject("Halo", holder.get());
        halos = {engine.CreateObject("h1", effect.get()), engine.CreateObject("h2", effect.get()),
                 engine.CreateObject("h3", effect.get())};
        // Placed away from zero, so that the move to the centre can be seen when a halo's turn
        // comes.
        for (auto& h : halos) h->SetLocalPosition(Vector3(1, 1, 1));
        halo = effect->AddComponent<HaloEffect3>();
        halo->Halo1 = halos[0];
        halo->Halo2 = halos[1];
        halo->Halo3 = halos[2];
    }
    std::vector<bool> Shown() const {
        return {halos[0]->ActiveSelf(), halos[1]->ActiveSelf(), halos[2]->ActiveSelf()};
    }
    std::shared_ptr<SceneObject> holder, effect;
    std::vector<std::shared_ptr<SceneObject>> halos;
    std::shared_ptr<HaloEffect3> halo;
};

// Each halo starts in the frame after its wait ended, so a step may come a
// frame late; the checks sit between the moments.
TEST_F(HaloTest, ThreeHalosGrowOneAfterAnotherAndTheEffectIsGoneAt1point1Seconds) {
    Run(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(halos[0]->LocalPosition(), Vector3::Zero());
    // The second halo keeps its old place: it is centred when it starts to grow, not when the
    // effect starts.
    EXPECT_EQ(halos[1]->LocalPosition(), Vector3(1, 1, 1));
    Run(9);  // 0.25 s
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // At half of its 0.5 s of growth the first halo has half of the full scale of 3, so 1.5.
    EXPECT_NEAR(halos[0]->LocalScale().x, 3 * 0.5f, 1e-4);
    Run(4);  // 0.35 s
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(halos[1]->LocalPosition(), Vector3::Zero());
    Run(8);  // 0.55 s: the first has grown
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    // A grown halo is hidden, not shrunk or destroyed, so it can still be checked at its full
    // scale.
    EXPECT_EQ(halos[0]->LocalScale(), Vector3(3, 3, 3));
    Run(6);  // 0.7 s
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true}));
    Run(8);  // 0.9 s
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    Run(7);  // 1.075 s
    EXPECT_TRUE(effect->IsAlive());
    const int more = FramesUntilGone(effect, 10);
    // The steps so far add up to 43 frames, or 1.075 s, and 1.1 s is 44 frames. One more is
    // therefore the earliest, and two further ones allow for late waits.
    EXPECT_GE(more, 1);
    EXPECT_LE(more, 3);
    EXPECT_EQ(holder->ChildCount(), 0);
}

TEST_F(HaloTest, AMissingLastHaloStillEndsTheEffect) {
    // With the third halo missing its time must still pass: the effect ends after the same 44 to
    // 46 frames as the full one.
    halo->Halo3 = nullptr;
    const int gone = FramesUntilGone(effect, 100);
    EXPECT_GE(gone, 44);
    EXPECT_LE(gone, 46);
}

TEST_F(HaloTest, ACopyGrowsItsOwnHalos) {
    auto copy = engine.Instantiate(*effect);
    Run(1);
    // The halos are looked up under the copy. Had the copied component kept pointing to the
    // original's halos, these would not be switched one after another.
    EXPECT_TRUE(copy->FindChild("h1")->ActiveSelf());
    EXPECT_FALSE(copy->FindChild("h2")->ActiveSelf());
    // Thirteen frames are 0.325 s, just past the moment when the second halo is due.
    Run(12);
    EXPECT_TRUE(copy->FindChild("h2")->ActiveSelf());
}

TEST_F(EffectComponentTest, HighlightPulsesAsTheLightEffectDoesAndStopsWhereItIs) {
    auto frame = engine.CreateObject("Highlight");
    // Hidden and with a black image at first, so that both the showing and the change to white
    // must come from Play().
    frame->SetActive(false);
    auto img = engine.CreateObject("img", frame.get())->AddComponent<Platform::Image>();
    img->GraphicColor = Color(0, 0, 0, 1);
    auto highlight = frame->AddComponent<HighlightEfect>();
    highlight->Img = img;
    // A second image runs the shared light effect from the same frame on, as the pattern the
    // highlight must follow.
    auto other = engine.CreateObject("other")->AddComponent<Platform::Image>();

    highlight->Play();
    Varnik::Helpers::EffectHelper::LightEffect(*other, true);
    EXPECT_TRUE(frame->ActiveSelf());
    EXPECT_EQ(img->GraphicColor, Color::White());
    for (int i = 0; i < 30; ++i) {
        Run(1);
        // Exact equality in every frame, so a different duration, curve or starting frame would be
        // noticed.
        EXPECT_EQ(img->GraphicColor, other->GraphicColor);
    }
    // Shows that the pulse was really running; two images that stayed white would have passed the
    // comparison too.
    EXPECT_LT(img->GraphicColor.a, 1);
    highlight->Stop();
    EXPECT_FALSE(frame->ActiveSelf());
    const Color stopped = img->GraphicColor;
    Run(10);
    // Stop() ends the pulse but does not reset the colour; after it the image keeps the value it
    // had reached.
    EXPECT_EQ(img->GraphicColor, stopped);
}

TEST_F(EffectComponentTest, SmokeRisesGrowsFadesAndTakesItsHolder) {
    auto holder = engine.CreateObject("SmokeHolder");
    auto smoke = engine.CreateObject("Smoke", holder.get());
    auto renderer = smoke->AddComponent<SpriteRenderer>();
    auto puff = smoke->AddComponent<SmokeUpdater>();
    // One second is 40 frames, so the checks after the first 20 sit in the middle of the effect.
    puff->Duration = 1;
    Run(20);
    EXPECT_GT(smoke->LocalPosition().y, 0.5f);
    EXPECT_GT(smoke->LocalScale().x, 1);
    // The smoke grows in the plane of the picture, and its z scale stays as it was.
    EXPECT_EQ(smoke->LocalScale().z, 1);
    EXPECT_LT(renderer->SpriteColor.a, 1);
    // The other half of the second. It is the holder whose end is awaited, because the smoke must
    // remove that and not just itself.
    EXPECT_EQ(FramesUntilGone(holder, 40), 20);
    EXPECT_FALSE(smoke->IsAlive());

    // Without a sprite or a holder it still goes when the fade would end.
    auto bare = engine.CreateObject("Bare");
    // There is no renderer to fade and no parent to remove, so the object itself must go after 0.5
    // s, which is 20 frames.
    bare->AddComponent<SmokeUpdater>()->Duration = 0.5f;
    const int gone = FramesUntilGone(bare, 40);
    EXPECT_GE(gone, 20);
    EXPECT_LE(gone, 21);
}

TEST_F(EffectComponentTest, ScorePopGrowsRisesShrinksAndIsGoneAt2point4Seconds) {
    auto board = engine.CreateObject("Board");
    auto pop = engine.CreateObject("Pop", board.get());
    pop->SetLocalPosition(Vector3(2, 0, 0));
    pop->AddComponent<PopScoreComponent>();
    Run(1);
    EXPECT_GT(pop->LocalScale().x, 0);
    Run(7);  // 0.2 s
    EXPECT_EQ(pop->LocalScale(), Vector3::One());
    // The pop has reached its full size by 0.2 s and has not yet risen: the growth comes first.
    EXPECT_NEAR(pop->LocalPosition().y, 0, 1e-4);
    Run(80);  // 2.2 s
    // After 88 frames, at 2.2 s, it has risen by 10 and still has its full size, so the shrinking
    // begins later.
    ExpectNear(pop->LocalPosition(), Vector3(2, 10, 0));
    EXPECT_NEAR(pop->LocalScale().x, 1, 1e-4);
    Run(6);  // 2.35 s
    EXPECT_TRUE(pop->IsAlive());
    EXPECT_LT(pop->LocalScale().x, 0.5f);
    // Gone at 2.4 s, give or take the rounding of the summed single-precision waits.
    const int more = FramesUntilGone(pop, 10);
    // 94 frames have run and 2.4 s is 96, so two more are due, or three with rounding.
    EXPECT_GE(more, 2);
    EXPECT_LE(more, 3);
}

// ---- emitter and follower

TEST_F(EffectComponentTest, EmitterWithCountTwoMakesThreeCopiesAndTakesEveryChildWhenItGoes) {
    // Puts the clock at one second before the emitter exists, which is what makes the first timed
    // copy come at once.
    Run(40);
    // The template is created outside the emitter, so it does not count among the emitter's
    // children.
    auto templ = engine.CreateDetachedObject("Spark");
    auto emitter = engine.CreateObject("Emitter");
    auto own = engine.CreateObject("Own", emitter.get());
    auto repeat = emitter->AddComponent<RepeatCreateComponent>();
    repeat->CreateType = templ;
    repeat->Count = 2;
    repeat->OffsetX = 1;
    repeat->OffsetZ = -1;
    Run(1);  // one at the start and one at once: the clock is past the duration
    // The three are the child it already had, the copy made at the start and the first timed copy.
    EXPECT_EQ(emitter->ChildCount(), 3);
    EXPECT_EQ(emitter->GetChild(1)->NameText(), "Spark");
    // Index 0 is "Own", so index 1 is the first copy, and it stands at the offsets given.
    EXPECT_EQ(emitter->GetChild(1)->LocalPosition(), Vector3(1, 0, -1));
    Run(12);
    EXPECT_EQ(emitter->ChildCount(), 4);
    Run(100);
    EXPECT_EQ(emitter->ChildCount(), 4);
    // Three copies exist but two are counted: the one made at the start does not use up the limit
    // of 2.
    EXPECT_EQ(repeat->Created(), 2);

    // Keeps its own list of shared pointers, as the emitter's list is empty by the time they are
    // asked whether they are alive.
    const std::vector<std::shared_ptr<SceneObject>> children = emitter->Children();
    engine.Destroy(repeat.get());
    Run(1);
    EXPECT_EQ(emitter->ChildCount(), 0);
    for (const auto& c : children) EXPECT_FALSE(c->IsAlive());
    // This child was not made by the component, yet it goes with the rest. The emitter object
    // itself stays, since it was the component that was destroyed.
    EXPECT_FALSE(own->IsAlive());
    EXPECT_TRUE(emitter->IsAlive());
}

TEST_F(EffectComponentTest, EmitterWithoutLimitKeepsEmittingOnTheGameClockAndGoesWithItsObject) {
    Run(40);
    auto templ = engine.CreateDetachedObject("Spark");
    auto emitter = engine.CreateObject("Emitter");
    auto repeat = emitter->AddComponent<RepeatCreateComponent>();
    repeat->CreateType = templ;
    Run(1);
    EXPECT_EQ(emitter->ChildCount(), 2);
    Run(39);  // 1 s more
    EXPECT_EQ(emitter->ChildCount(), 5);
    engine.SetTimeScale(0);
    // Fifty frames at time scale zero add no time, so no copy may come, although the engine keeps
    // stepping.
    Run(50);
    EXPECT_EQ(emitter->ChildCount(), 5);
    engine.SetTimeScale(1);
    const auto first = emitter->GetChild(0);
    // This time the object is destroyed instead of the component, and the copies must go with it.
    engine.Destroy(emitter);
    Run(1);
    EXPECT_FALSE(first->IsAlive());
}

TEST_F(EffectComponentTest, FollowerKeepsItsOffsetFromTheTargetAndStaysWhenTheTargetGoes) {
    auto parent = engine.CreateObject("Parent");
    // The parent is moved so that local and world positions differ; a follower that read the
    // target's local position would end up at x = 1.
    parent->SetLocalPosition(Vector3(10, 0, 0));
    auto target = engine.CreateObject("Target", parent.get());
    target->SetLocalPosition(Vector3(1, 2, 0));
    auto finger = engine.CreateObject("Finger");
    auto follow = finger->AddComponent<PositionConstrainBehaviour>();
    follow->Offset = Vector3(0, -1, 0);
    Run(1);
    EXPECT_EQ(finger->Position(), Vector3::Zero());  // no target yet
    follow->Target = target;
    Run(1);
    // The target stands at 10 + 1 = 11 and 2 in the world, and the offset lowers y to 1.
    EXPECT_EQ(finger->Position(), Vector3(11, 1, 0));
    target->SetLocalPosition(Vector3(3, 2, 0));
    Run(1);
    EXPECT_EQ(finger->Position(), Vector3(13, 1, 0));
    engine.Destroy(target);
    Run(2);
    // With its target gone the follower stays at its last place and does not jump to the origin or
    // to the bare offset.
    EXPECT_EQ(finger->Position(), Vector3(13, 1, 0));
}

// ---- the game clock and the random source

// Every transform, visibility and colour of an object tree, bit for bit.
void AppendFloat(std::string& out, float v) {
    char buffer[32];
    // Hexadecimal digits give the float exactly, so two values that differ in the last bit give
    // different text, and so do 0 and -0. The buffer gets no terminating null, which is why the
    // text is appended up to the returned end.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::hex);
    out.append(buffer, result.ptr);
    out.push_back(' ');
}

// Writes the object and then its children in their order, so a child that is added, removed or
// moved in the list changes the text as well.
void AppendTree(std::string& out, const SceneObject& obj) {
    out += obj.NameText() + (obj.IsAlive() ? (obj.ActiveSelf() ? " on " : " off ") : " gone ");
    const Vector3 p = obj.LocalPosition(), s = obj.LocalScale();
    const Quaternion q = obj.LocalRotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) AppendFloat(out, v);
    if (auto r = obj.GetComponent<SpriteRenderer>()) {
        out += r->SpriteAsset ? r->SpriteAsset->Key + " " : std::string("- ");
        // Of the two colours the alpha is written, so a change of red, green or blue alone leaves
        // the text the same.
        for (float v : {r->SpriteColor.a, r->MaterialColor.a}) AppendFloat(out, v);
    }
    out += "\n";
    for (const auto& c : obj.Children()) AppendTree(out, *c);
}

std::string Fingerprint(const std::vector<std::shared_ptr<SceneObject>>& objects) {
    std::string out;
    for (const auto& o : objects) AppendTree(out, *o);
    return out;
}

// A name for the failure message, and a function that puts one effect, with whatever it needs, on
// the object it is given.
struct TimedCase {
    const char* name;
    std::function<void(Engine&, SceneObject&)> add;
};

TEST_F(EffectComponentTest, AtTimeScaleZeroEveryTimedComponentStandsStill) {
    const std::vector<TimedCase> cases = {
        {"ShakeEffect", [](Engine&, SceneObject& o) { o.AddComponent<ShakeEffect>()->StartEffect(); }},
        {"ShakeComponent", [](Engine&, SceneObject& o) { o.AddComponent<ShakeComponent>(); }},
        {"SmallShake", [](Engine&, SceneObject& o) { o.AddComponent<SmallShakeComponent>()->Shake(); }},
        {"Floating",
         [](Engine&, SceneObject& o) {
             auto f = o.AddComponent<FloatingEffect>();
             // Short legs keep the bob moving both before and after the pause; the first leg goes
             // to the origin itself and shows nothing.
             f->Duration = 0.1f;
             f->Offset = 1;
         }},
        {"Rotator", [](Engine&, SceneObject& o) { o.AddComponent<RotatorComponent>(); }},
        {"Rings", [](Engine&, SceneObject& o) { o.AddComponent<ScaleUpComponent>(); }},
        {"ScaleDown",
         [](Engine&, SceneObject& o) {
             o.AddComponent<SpriteRenderer>();
             o.AddComponent<ScaleDownDestroyComponent>();
         }},
        {"Gravity", [](Engine&, SceneObject& o) { o.AddComponent<GravityUpdater>(); }},
        {"Halo",
         [](Engine& e, SceneObject& o) {
             auto h = o.AddComponent<HaloEffect3>();
             // The halos are created below the object under test, so their changes appear in the
             // holder's fingerprint.
             h->Halo1 = e.CreateObject("h1", &o);
             h->Halo2 = e.CreateObject("h2", &o);
             h->Halo3 = e.CreateObject("h3", &o);
         }},
        {"Smoke",
         [](Engine&, SceneObject& o) {
             o.AddComponent<SpriteRenderer>();
             o.AddComponent<SmokeUpdater>();
         }},
        {"ScorePop", [](Engine&, SceneObject& o) { o.AddComponent<PopScoreComponent>(); }},
        {"Emitter",
         [](Engine& e, SceneObject& o) {
             o.AddComponent<RepeatCreateComponent>()->CreateType = e.CreateDetachedObject("Spark");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto holder = engine.CreateObject("Holder");
        auto obj = engine.CreateObject("Fx", holder.get());
        c.add(engine, *obj);
        // 14 frames bring the effects into their course; a ring, for instance, first appears after
        // 13 or 14.
        Run(14);
        engine.SetTimeScale(0);
        const std::string before = Fingerprint({holder});
        Run(30);
        EXPECT_EQ(Fingerprint({holder}), before);
        engine.SetTimeScale(1);
        Run(14);
        // The effect must move on once time runs again. Without this check, one that had already
        // ended or never begun would pass as standing still.
        EXPECT_NE(Fingerprint({holder}), before);
        // All cases share one engine, so the holder goes before the next case begins.
        engine.Destroy(holder);
        Run(1);
    }
}

// 200 each of shakes, bobs and throws, stepped for a while.
std::string ShakeFloatThrowRun(int32_t seed, Tessil::Helpers::SeededRandom* gameRandom) {
    // A fresh engine for each run, so nothing but the seed can make two runs differ. All the
    // effects draw from this one source, so the order in which they are updated counts too.
    Engine engine;
    engine.Random().Seed(seed);
    std::vector<std::shared_ptr<SceneObject>> roots;
    for (int i = 0; i < 200; ++i) {
        // Spreads the objects over a grid of 20 columns and 10 rows: number 47 stands at x = 7, y
        // = 2.
        const float x = static_cast<float>(i % 20), y = static_cast<float>(i / 20);
        auto shake = engine.CreateObject("Shake");
        shake->SetLocalPosition(Vector3(x, y, 0));
        // Odd numbers get the shake that starts by itself, even ones the shake that has to be
        // started.
        if (i % 2) shake->AddComponent<ShakeComponent>();
        else shake->AddComponent<ShakeEffect>()->StartEffect();
        auto bob = engine.CreateObject("Bob");
        bob->SetLocalPosition(Vector3(x, y, 1));
        auto f = bob->AddComponent<FloatingEffect>();
        // Durations from 0.2 to 0.26 s keep the bobs from all changing direction in the same
        // frame.
        f->Duration = 0.2f + 0.01f * static_cast<float>(i % 7);
        f->Offset = 0.5f;
        auto thrown = engine.CreateObject("Throw");
        thrown->SetLocalPosition(Vector3(x, y, 2));
        // The run lasts 60 frames, or 1.5 s. A duration of 100 keeps the thrown objects alive, so
        // their transforms are still there to compare.
        thrown->AddComponent<GravityUpdater>()->Duration = 100;
        roots.insert(roots.end(), {shake, bob, thrown});
    }
    for (int i = 0; i < 60; ++i) {
        engine.Step(Frame);
        if (gameRandom) {
            // The game's generator is there to be drawn from; the effects never do.
            EXPECT_EQ(gameRandom->Steps(), 0u);
        }
    }
    return Fingerprint(roots);
}

TEST(EffectDeterminismTest, OneVisualSeedGivesBitIdenticalTransformsAndTheGameGeneratorIsNeverDrawn) {
    Tessil::Helpers::SeededRandom game(1234);
    Varnik::Game::DrawLedger ledger;
    // Attached before the runs, so the ledger would record a draw made during any of them.
    ledger.Attach(game, "board");
    const std::string first = ShakeFloatThrowRun(42, &game);
    const std::string second = ShakeFloatThrowRun(42, &game);
    EXPECT_EQ(first, second);
    // A different seed must give a different result; otherwise the equality above could come from
    // effects that use no random numbers at all.
    EXPECT_NE(ShakeFloatThrowRun(43, &game), first);
    // Two separate counts have to agree on zero: the ledger's total and the generator's own steps.
    EXPECT_EQ(ledger.Total(), 0);
    EXPECT_EQ(game.Steps(), 0u);
}

}  // namespace
