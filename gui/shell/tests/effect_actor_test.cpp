// The effect-actor player: batches of copies with one sound per template and
// frame, delays in real time, scatter, life span and drawing order; objects
// and projectiles with their checks; the projectile's impact.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/views/IEffectActorManager.h"
#include "game/views/Libraries.h"
#include "gui/shell/EffectActorManager.h"
#include "gui/shell/EffectActorProjectile.h"
#include "gui/shell/ProjectileEffectScript.h"
#include "gui/shell/tests/EffectTestSupport.h"

namespace {

using namespace EffectTest;
using Platform::SceneObject;
using Platform::Vector3;
using VarnikScripts::GuiComponent::EffectActorManager;
using VarnikScripts::GuiComponent::EffectActorProjectile;
using VarnikScripts::GuiComponent::ProjectileEffectScript;

// Sets up what these tests share: a library holding one sounding template, the player that reads
// it and a board to parent the batches. This constructor takes no engine step, so a test can still
// add definitions before it steps the engine and calls the player.
class EffectActors : public World {
protected:
    EffectActors() {
        library = engine.CreateObject("Library")->AddComponent<Varnik::Views::TemplateLibraryComponent>();
        library->TemplateLibrary = {SoundingTemplate(engine, "fx_hit")};
        auto obj = engine.CreateObject("EffectActorManager");
        player = obj->AddComponent<EffectActorManager>();
        player->TemplateLibraries = {library};
        parent = engine.CreateObject("Board");
        // Off the origin so that local and world placement give different numbers: the local point
        // (1, 2, 0) lies at world x 11, and a copy placed in the wrong space would be 10 off.
        parent->SetPosition(Vector3(10, 0, 0));
    }
    // The copies under the board, in order.
    std::vector<std::shared_ptr<SceneObject>> Copies(const std::string& name = "fx_hit") const {
        // The list is a snapshot, so call this again after a step or a new batch. Copies that are
        // going away are skipped even while they are still among the board's children, which lets
        // a test read an empty list as "all ended".
        std::vector<std::shared_ptr<SceneObject>> out;
        for (const auto& c : parent->Children())
            if (c->NameText() == name && !c->IsGoingAway()) out.push_back(c);
        return out;
    }
    // True when both the root's source and the one on its "Glow" child are muted; one muted source
    // alone gives false. Neither lookup is checked for null, so pass only copies whose template
    // has both, as those of SoundingTemplate do here.
    static bool Muted(const SceneObject& copy) {
        return copy.GetComponent<Platform::AudioSource>()->Mute &&
               copy.FindChild("Glow")->GetComponent<Platform::AudioSource>()->Mute;
    }

    // Kept as a member so that a derived fixture can add its own templates to the same library
    // before the player first looks one up.
    std::shared_ptr<Varnik::Views::TemplateLibraryComponent> library;
    std::shared_ptr<EffectActorManager> player;
    std::shared_ptr<SceneObject> parent;
};

TEST_F(EffectActors, OffersItselfToTheMapperAndBuildsItsDictionaryOnceWithTheLaterNameWinning) {
    engine.Step(Frame);
    EXPECT_EQ(Varnik::Views::IEffectActorManager::Global().get(), player.get());
    // This library joins after the first frame and is still found below, so the dictionary is
    // built by the first GetTemplate and not when the player starts. Its "fx_hit" shares a name
    // with the one in the first library, and the later library's template is the one returned.
    auto second = engine.CreateObject("Library2")->AddComponent<Varnik::Views::TemplateLibraryComponent>();
    auto later = engine.CreateDetachedObject("fx_hit");
    second->TemplateLibrary = {later, engine.CreateDetachedObject("fx_dust")};
    player->TemplateLibraries.push_back(second);
    EXPECT_EQ(player->GetTemplate("fx_hit"), later);
    EXPECT_TRUE(player->GetTemplate("fx_dust"));
    EXPECT_FALSE(player->GetTemplate("fx_none"));
    // Built once: a library added afterwards is not seen.
    auto third = engine.CreateObject("Library3")->AddComponent<Varnik::Views::TemplateLibraryComponent>();
    third->TemplateLibrary = {engine.CreateDetachedObject("fx_late")};
    player->TemplateLibraries.push_back(third);
    EXPECT_FALSE(player->GetTemplate("fx_late"));
}

TEST_F(EffectActors, ABatchWithoutDelayMakesAllItsCopiesInOneFrameAndOnlyTheFirstSounds) {
    // The emitter's scale 2 multiplies with the 0.5 passed to StartBatch, so the copies are
    // expected at 2 * 0.5 = 1. The 7 is the drawing order, which must reach the root's particle
    // system and its child's.
    Define({{"EffectActor.Hit", Actor(Emitter("fx_hit", 5, 0, 2.0f), 7)}});
    engine.Step(Frame);
    player->StartBatch(parent.get(), "EffectActor.Hit", Vector3(1, 2, 0), 0.5f, false);
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_FALSE(Muted(*copies[0]));
    for (size_t i = 1; i < copies.size(); ++i) EXPECT_TRUE(Muted(*copies[i])) << i;
    for (const auto& c : copies) {
        EXPECT_EQ(c->LocalPosition(), Vector3(1, 2, 0));
        EXPECT_EQ(c->LocalScale(), Vector3(1, 1, 1));
        EXPECT_EQ(c->GetComponent<Platform::ParticleSystem>()->SortingOrder, 7);
        EXPECT_EQ(c->FindChild("Glow")->GetComponent<Platform::ParticleSystem>()->SortingOrder, 7);
    }
    // Muted copies still play: five sounds are started and one of them can be heard. Counting only
    // the started sounds would not show the rule at work.
    EXPECT_EQ(Audible("fx_hit_sound"), 1);
    EXPECT_EQ(Played("fx_hit_sound"), 5);
    // A second batch of the same frame is a repeat too; the next frame's first copy sounds again.
    player->StartBatch(parent.get(), "EffectActor.Hit", Vector3(), 1.0f, true);
    EXPECT_EQ(Audible("fx_hit_sound"), 1);
    engine.Step(Frame);
    player->StartBatch(parent.get(), "EffectActor.Hit", Vector3(), 1.0f, true);
    EXPECT_EQ(Audible("fx_hit_sound"), 2);
    // Three batches over two frames leave a single entry, because the times are kept per template
    // and not per batch or copy.
    EXPECT_EQ(player->LastCreationTimes().size(), 1u);
}

// The time scale of 0 stops game time, so copies that arrive at all prove that the delays run on
// real time. It also shows that a delayed copy counts as a repeat of its batch: copies 1 and 2
// come in later frames, where a new batch's first copy would sound, and are muted all the same.
TEST_F(EffectActors, DelayedCopiesFollowRealTimeWhileTheGameStandsStillAndAreMutedAsRepeats) {
    Define({{"EffectActor.Hit", Actor(Emitter("fx_hit", 3, 0.1f))}});
    engine.SetTimeScale(0);
    engine.Step(Frame);
    player->StartBatch(parent.get(), "EffectActor.Hit", Vector3(), 1.0f, false);
    // Copy 0 is a delayed call of delay 0: it comes in the next frame's due calls.
    EXPECT_TRUE(Copies().empty());
    // Entry i is the count after step i + 1 of the loop, at real time 0.04 + i * 0.02.
    std::vector<size_t> countAt;
    for (int i = 0; i < 15; ++i) {
        engine.Step(Frame);
        countAt.push_back(Copies().size());
    }
    // Real time after each step: 0.04 .. 0.32 (a copy is due at 0.02 + i * 0.1).
    EXPECT_EQ(countAt[0], 1u);
    EXPECT_EQ(countAt[4], 1u);
    // Copy 1 is due at 0.12, the time of entry 4, and is first counted one frame later in entry 5
    // (0.14). In the same way copy 2, due at 0.22, is there by entry 10 (0.24), and entry 14 shows
    // that no fourth copy follows.
    EXPECT_EQ(countAt[5], 2u);
    EXPECT_EQ(countAt[10], 3u);
    EXPECT_EQ(countAt[14], 3u);
    auto copies = Copies();
    EXPECT_FALSE(Muted(*copies[0]));
    EXPECT_TRUE(Muted(*copies[1]));
    EXPECT_TRUE(Muted(*copies[2]));
    EXPECT_EQ(Audible("fx_hit_sound"), 1);
}

TEST_F(EffectActors, ScatterLifeSpanAndGlobalPlacement) {
    // Twenty copies with a life span of 0.5 s and a scatter of up to 0.25 on x and y around the
    // given point. The last argument of StartBatch is true here, so (11, 1, 0) is a world position
    // and the board's own offset is not added.
    Define({{"EffectActor.Dust", Actor(Emitter("fx_hit", 20, 0, 1, 0.5f, 0.25f))}});
    engine.Step(Frame);
    player->StartBatch(parent.get(), "EffectActor.Dust", Vector3(11, 1, 0), 1.0f, true);
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 20u);
    bool moved = false;
    for (const auto& c : copies) {
        const Vector3 p = c->Position();
        EXPECT_LE(std::fabs(p.x - 11), 0.25f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - 1), 0.25f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 0);
        // One displaced copy is enough, since a single random offset could be tiny. Without this
        // check a player that ignored the scatter would pass the limits above.
        moved = moved || p.x != 11 || p.y != 1;
        // The template's own order stays when the definition's is 0.
        EXPECT_EQ(c->GetComponent<Platform::ParticleSystem>()->SortingOrder, 3);
    }
    EXPECT_TRUE(moved);
    // 30 frames of 0.02 s are 0.6 s, just past the life span of 0.5 s.
    for (int i = 0; i < 30; ++i) engine.Step(Frame);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(EffectActors, BatchFailuresLogTheirTextsAndSpawnNothing) {
    Define({{"EffectActor.NoMain", Actor(nullptr)},
            {"EffectActor.NoEffect", Actor(Emitter("", 1))},
            {"EffectActor.NoTemplate", Actor(Emitter("fx_none", 1))},
            {"EffectActor.Negative", Actor(Emitter("fx_hit", -3))}});
    engine.Step(Frame);
    // This key has no main part and returns silently when a parent is given, so the exception
    // shows that the parent is checked before that silent return.
    EXPECT_THROW(player->StartBatch(nullptr, "EffectActor.NoMain", Vector3(), 1, false), Tessil::ArgumentNullException);
    struct Case {
        const char* key;
        const char* error;
    } cases[] = {{"", "Effect actor key is empty."},
                 {"EffectActor.Missing", "Effect actor key not found : EffectActor.Missing"},
                 {"EffectActor.NoMain", nullptr},
                 {"EffectActor.NoEffect", nullptr},
                 {"EffectActor.NoTemplate", "CreationEffect not found : fx_none"},
                 {"EffectActor.Negative", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        device->ClearLogs();
        player->StartBatch(parent.get(), c.key, Vector3(), 1, false);
        if (c.error) {
            ASSERT_FALSE(device->Errors().empty());
            EXPECT_EQ(device->Errors()[0], c.error);
        } else {
            EXPECT_TRUE(device->Errors().empty());
        }
        EXPECT_EQ(parent->ChildCount(), 0);
    }
}

TEST_F(EffectActors, BadNumbersFromTheDataCountAsZeroAndAHugeCountIsCutEachWarnedOncePerKey) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // In order the bad values are the delay, the scale and the life span. Three bad fields in one
    // definition, started twice, still make one warning, because the warning is tied to the key.
    Define({{"EffectActor.Bad", Actor(Emitter("fx_hit", 2, nan, inf, nan))},
            {"EffectActor.Huge", Actor(Emitter("fx_hit", 5000))}});
    engine.Step(Frame);
    player->StartBatch(parent.get(), "EffectActor.Bad", Vector3(), 1, false);
    player->StartBatch(parent.get(), "EffectActor.Bad", Vector3(), 1, false);
    // No delay: both batches at once; scale 0; no life span.
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[0]->LocalScale(), Vector3(0, 0, 0));
    ASSERT_EQ(device->Warnings().size(), 1u);
    EXPECT_NE(device->Warnings()[0].find("EffectActor.Bad"), std::string::npos);
    // A life span read as 0 means that the copy stays, not that it ends at once. The unchanged
    // count also shows that no delayed copy was still waiting.
    for (int i = 0; i < 5; ++i) engine.Step(Frame);
    EXPECT_EQ(Copies().size(), 4u);

    device->ClearLogs();
    player->StartBatch(parent.get(), "EffectActor.Huge", Vector3(), 1, false);
    player->StartBatch(parent.get(), "EffectActor.Huge", Vector3(), 1, false);
    // The 4 copies of the first key are still on the board, and each huge batch adds MaxCount
    // more: the count is cut to the limit, and the batch is not refused.
    EXPECT_EQ(Copies().size(), 4u + 2u * EffectActorManager::MaxCount);
    ASSERT_EQ(device->Warnings().size(), 1u);
    EXPECT_NE(device->Warnings()[0].find("EffectActor.Huge"), std::string::npos);
}

// Both entry points must give the same result for each bad key, down to the word "Projectile" in
// the errors for plain objects. They differ from a batch: an empty key is silent here and an error
// there, while a missing main part is an error here and silent there.
TEST_F(EffectActors, ObjectsAndProjectilesShareTheirChecks) {
    Define({{"EffectActor.NoMain", Actor(nullptr)},
            {"EffectActor.NoEffect", Actor(Emitter("", 1))},
            {"EffectActor.NoTemplate", Actor(Emitter("fx_none", 1))}});
    engine.Step(Frame);
    struct Case {
        const char* key;
        const char* error;
    } cases[] = {{"", nullptr},
                 {"EffectActor.Missing", "Effect actor key not found : EffectActor.Missing"},
                 {"EffectActor.NoMain", "Effect actor main part not found : EffectActor.NoMain"},
                 {"EffectActor.NoEffect", "Effect actor projectile is empty : EffectActor.NoEffect"},
                 {"EffectActor.NoTemplate", "Projectile not found : fx_none"}};
    for (const bool projectile : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (projectile ? " projectile" : " object"));
            device->ClearLogs();
            auto made = projectile ? player->StartAsProjectile(c.key, true) : player->StartAsObject(c.key);
            EXPECT_FALSE(made);
            if (c.error) {
                ASSERT_EQ(device->Errors().size(), 1u);
                EXPECT_EQ(device->Errors()[0], c.error);
            } else {
                EXPECT_TRUE(device->Errors().empty());
            }
        }
    }
}

// The definition asks for order 9 but the copy keeps the template's own 3, so the order is not
// applied to plain objects. The second copy of the same frame stays unmuted, unlike in a batch.
TEST_F(EffectActors, AnObjectIsACopyAtTheOriginWithTheMainScaleAndNoSoundRule) {
    Define({{"EffectActor.Aura", Actor(Emitter("fx_hit", 1, 0, 1.5f), 9)}});
    engine.Step(Frame);
    auto a = player->StartAsObject("EffectActor.Aura");
    auto b = player->StartAsObject("EffectActor.Aura");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(a->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(a->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_FALSE(b->GetComponent<Platform::AudioSource>()->Mute);
    EXPECT_EQ(a->GetComponent<Platform::ParticleSystem>()->SortingOrder, 3);
}

// Adds a projectile template to the library before the dictionary is built. The body has two trail
// children, one listed in trailParticles and one not, and the list also names "Sparks", which the
// body lacks, so an impact meets all three cases.
class Projectiles : public EffectActors {
protected:
    Projectiles() {
        auto templ = engine.CreateDetachedObject("fx_ball");
        // Differs from the 12 in the definition below, so a test can tell when the definition's
        // order takes over.
        templ->AddComponent<Platform::ParticleSystem>()->SortingOrder = 1;
        auto script = templ->AddComponent<ProjectileEffectScript>();
        script->projectileParticle = SoundingTemplate(engine, "ball_body");
        auto trail = engine.CreateDetachedObject("Trail");
        trail->AddComponent<Platform::ParticleSystem>();
        trail->SetParent(script->projectileParticle.get(), false);
        auto smokeTrail = engine.CreateDetachedObject("SmokeTrail");
        smokeTrail->AddComponent<Platform::ParticleSystem>();
        smokeTrail->SetParent(script->projectileParticle.get(), false);
        script->trailParticles = {trail, engine.CreateDetachedObject("Sparks")};
        script->impactParticle = SoundingTemplate(engine, "ball_impact");
        script->muzzleParticle = SoundingTemplate(engine, "ball_muzzle");
        script->impactNormal = Vector3(1, 0, 0);
        library->TemplateLibrary.push_back(templ);
        Define({{"EffectActor.Ball", Actor(Emitter("fx_ball", 1, 0, 2.0f), 12)},
                {"EffectActor.Quiet", Actor(Emitter("fx_ball", 1, 0, 2.0f), 0, false)}});
    }
    static std::shared_ptr<ProjectileEffectScript> Script(const std::shared_ptr<SceneObject>& obj) {
        return obj->GetComponent<ProjectileEffectScript>();
    }
};

TEST_F(Projectiles, OnlyTheFirstProjectileOfAFrameSoundsAndASilentDefinitionIsSilent) {
    engine.Step(Frame);
    auto first = player->StartAsProjectile("EffectActor.Ball", true);
    auto second = player->StartAsProjectile("EffectActor.Ball", true);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(Script(first)->SoundEnabled);
    EXPECT_FALSE(Script(second)->SoundEnabled);
    EXPECT_EQ(Script(first)->InitialScale, Vector3(2, 2, 2));
    EXPECT_EQ(Script(first)->OrderInLayer, 12);
    auto marker = first->GetComponent<EffectActorProjectile>();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->Manager.Lock(), player);
    // A new frame makes the next projectile the first of its frame, so its silence can come only
    // from the false passed in. The step before the quiet one does the same for the silent
    // definition.
    engine.Step(Frame);
    auto asked = player->StartAsProjectile("EffectActor.Ball", false);
    EXPECT_FALSE(Script(asked)->SoundEnabled);
    engine.Step(Frame);
    auto quiet = player->StartAsProjectile("EffectActor.Quiet", true);
    EXPECT_FALSE(Script(quiet)->SoundEnabled);
}

TEST_F(Projectiles, TheBodyAndMuzzleAreMadeAtStartWithTheScaleOrderAndSound) {
    engine.Step(Frame);
    auto loud = player->StartAsProjectile("EffectActor.Ball", true);
    auto muted = player->StartAsProjectile("EffectActor.Ball", true);
    // Moved after its creation but before its first frame: the body is made in that frame, so it
    // must appear at the new position.
    loud->SetPosition(Vector3(3, 4, 0));
    EXPECT_EQ(loud->GetComponent<Platform::ParticleSystem>()->SortingOrder, 1);
    engine.Step(Frame);
    // The definition's order reaches the projectile's own renderer when it starts.
    EXPECT_EQ(loud->GetComponent<Platform::ParticleSystem>()->SortingOrder, 12);
    auto body = Script(loud)->ProjectileCopy().Lock();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Parent(), loud.get());
    EXPECT_EQ(body->Position(), Vector3(3, 4, 0));
    EXPECT_EQ(body->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(body->GetComponent<Platform::ParticleSystem>()->SortingOrder, 12);
    EXPECT_EQ(body->FindChild("Glow")->GetComponent<Platform::ParticleSystem>()->SortingOrder, 12);
    EXPECT_FALSE(body->GetComponent<Platform::AudioSource>()->Mute);
    auto mutedBody = Script(muted)->ProjectileCopy().Lock();
    EXPECT_TRUE(mutedBody->GetComponent<Platform::AudioSource>()->Mute);
    EXPECT_TRUE(mutedBody->FindChild("Glow")->GetComponent<Platform::AudioSource>()->Mute);
    EXPECT_TRUE(loud->FindChild("ball_muzzle"));
    // 80 frames are 1.6 s, by which time the muzzle copy has ended by itself while the projectile
    // is still there.
    for (int i = 0; i < 80; ++i) engine.Step(Frame);
    EXPECT_FALSE(loud->FindChild("ball_muzzle"));
}

TEST_F(Projectiles, ImpactRunsOnceSwapsTheBodyAndLetsTheTrailsGo) {
    engine.Step(Frame);
    auto ball = player->StartAsProjectile("EffectActor.Ball", true);
    // The body has to exist before the impact, since the impact replaces it and frees its trails;
    // this step lets the projectile start and make it.
    engine.Step(Frame);
    device->ClearLogs();
    auto target = engine.CreateObject("Crate");
    target->SetTag("Destructible");
    // Three impact requests follow in one frame: this message, a contact and a direct call. The
    // first one wins, and the later contact must not even destroy its tagged target.
    EXPECT_TRUE(ball->SendMessage(ProjectileEffectScript::ImpactMessage));
    ball->SendMessage(ProjectileEffectScript::ContactMessage, Tessil::Value(target));
    Script(ball)->Impact();
    // Once: one impact copy; the contact came too late to destroy the crate.
    int impacts = 0;
    for (const auto& c : ball->Children()) impacts += c->NameText() == "ball_impact";
    EXPECT_EQ(impacts, 1);
    EXPECT_FALSE(target->IsDestroyQueued());
    auto impact = Script(ball)->ImpactCopy().Lock();
    ASSERT_TRUE(impact);
    // Turned from up to the impact normal (1, 0, 0).
    const Vector3 up = impact->Rotation() * Vector3(0, 1, 0);
    EXPECT_NEAR(up.x, 1, 1e-5f);
    EXPECT_NEAR(up.y, 0, 1e-5f);
    // The trail at the body's path is let go; the missing one is named once.
    auto trail = engine.Find("Trail");
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->Parent(), nullptr);
    ASSERT_EQ(device->Warnings().size(), 1u);
    EXPECT_NE(device->Warnings()[0].find("ball_body/Sparks"), std::string::npos);
    // The body's other "Trail" system is let go as well.
    auto smoke = engine.Find("SmokeTrail");
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->Parent(), nullptr);
    engine.Step(Frame);
    EXPECT_FALSE(Script(ball)->ProjectileCopy());
    // The small tolerance keeps rounding in the summed float from adding a frame, so 2 s are 100
    // steps of 0.02.
    auto stepFor = [&](float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += Frame) engine.Step(Frame);
    };
    // With the step above, the checks fall about 2.02, 3.02 and 5.02 s after the impact. The
    // unlisted trail is gone by the first, the listed one between the first and the second, and
    // the impact copy between the second and the third.
    stepFor(2.0f);
    EXPECT_FALSE(engine.Find("SmokeTrail"));
    EXPECT_TRUE(engine.Find("Trail"));
    stepFor(1.0f);
    EXPECT_FALSE(engine.Find("Trail"));
    EXPECT_TRUE(Script(ball)->ImpactCopy());
    stepFor(2.0f);
    EXPECT_FALSE(Script(ball)->ImpactCopy());
    // The projectile itself is the caller's.
    EXPECT_TRUE(ball->IsAlive());
}

TEST_F(Projectiles, AContactDestroysADestructibleOtherAndImpacts) {
    engine.Step(Frame);
    auto ball = player->StartAsProjectile("EffectActor.Ball", true);
    engine.Step(Frame);
    auto crate = engine.CreateObject("Crate");
    crate->SetTag("Destructible");
    ball->SendMessage(ProjectileEffectScript::ContactMessage, Tessil::Value(crate));
    EXPECT_TRUE(crate->IsDestroyQueued());
    EXPECT_TRUE(Script(ball)->hasCollided);
    auto wall = engine.CreateObject("Wall");
    // A second projectile is needed because the first has already collided and would ignore
    // another contact. The untagged wall survives but still sets off the impact: the tag decides
    // about destruction, not about the collision.
    auto other = player->StartAsProjectile("EffectActor.Ball", true);
    engine.Step(Frame);
    other->SendMessage(ProjectileEffectScript::ContactMessage, Tessil::Value(wall));
    EXPECT_FALSE(wall->IsDestroyQueued());
    EXPECT_TRUE(Script(other)->hasCollided);
}

}  // namespace
