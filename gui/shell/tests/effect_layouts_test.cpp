// The effect templates as layouts of the sample content: each one the game
// scene's layer looks up is there with its particles and its sound; a
// projectile's body, trail and impact are objects of its own layout that every
// copy points into, and a projectile made from one flies and ends as the
// script says. The aspect fitting read from a layout fits at its copy's wake.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GuiTables.h"
#include "game/views/IEffectActorManager.h"
#include "gui/shell/AspectFitComponent.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/EffectTemplates.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/shell/PEDestoryTimed.h"
#include "gui/shell/Projectile.h"
#include "gui/shell/ProjectileEffectScript.h"
#include "gui/shell/tests/EffectTestSupport.h"
#include "gui/shell/tests/LayoutTestSupport.h"
#include "platform/engine/Camera.h"

namespace {

using namespace EffectTest;
using Platform::SceneObject;
using Platform::Vector3;
using namespace VarnikScripts::GuiComponent;

const std::string Content = VARNIK_SAMPLE_CONTENT;

// The topmost ancestor of `obj`.
const SceneObject* RootOf(const SceneObject* obj) {
    while (obj && obj->Parent()) obj = obj->Parent();
    return obj;
}

class EffectLayouts : public World {
protected:
    EffectLayouts() : layouts(LayoutLibrary::Load(Content, Varnik::App::ClientLayoutKinds())) {}
    std::shared_ptr<const LayoutLibrary> layouts;
};

TEST_F(EffectLayouts, EveryTemplateTheLayerNamesIsALayoutWithItsParticlesAndSound) {
    RegisterEffectTemplates(engine, layouts);
    const auto templates = FindEffectTemplates(engine);
    ASSERT_EQ(templates.size(), EffectTemplateTable().size());
    EXPECT_EQ(device->Warnings(), std::vector<std::string>());
    // A sound of the sample's manifest: a clip of its key and its tone's length.
    auto expectSound = [](const SceneObject& obj, const std::string& clip) {
        auto audio = obj.GetComponent<Platform::AudioSource>();
        ASSERT_TRUE(audio && audio->Clip) << obj.NameText();
        EXPECT_EQ(audio->Clip->Key, clip);
        EXPECT_GT(audio->Clip->Length, 0.0f) << clip;
        EXPECT_TRUE(obj.GetComponent<Platform::ParticleSystem>()) << obj.NameText();
    };
    for (size_t i = 0; i < templates.size(); ++i) {
        const EffectTemplateEntry& entry = EffectTemplateTable()[i];
        SCOPED_TRACE(entry.Name);
        const SceneObject& templ = *templates[i];
        // The player finds a template by its object's name.
        EXPECT_EQ(templ.NameText(), entry.Name);
        auto script = templ.GetComponent<ProjectileEffectScript>();
        EXPECT_EQ(static_cast<bool>(script), entry.Projectile);
        if (!entry.Projectile) {
            expectSound(templ, entry.Name);
            EXPECT_TRUE(templ.GetComponent<PEDestoryTimed>());
            EXPECT_TRUE(templ.Children().empty());
            continue;
        }
        EXPECT_TRUE(templ.GetComponent<Projectile>());
        const std::string name = entry.Name;
        ASSERT_TRUE(script->projectileParticle && script->impactParticle);
        EXPECT_EQ(script->projectileParticle->NameText(), name + "_body");
        expectSound(*script->projectileParticle, name + "_body");
        EXPECT_TRUE(script->projectileParticle->GetComponent<Platform::ParticleSystem>()->Loop);
        EXPECT_EQ(script->impactParticle->NameText(), name + "_impact");
        expectSound(*script->impactParticle, name + "_impact");
        EXPECT_FALSE(script->muzzleParticle);
        // The trail lies inside the body, where the impact looks for it.
        ASSERT_EQ(script->trailParticles.size(), 1u);
        ASSERT_TRUE(script->trailParticles[0]);
        EXPECT_EQ(script->trailParticles[0]->Parent(), script->projectileParticle.get());
        EXPECT_NE(script->trailParticles[0]->NameText().find("Trail"), std::string::npos);
        EXPECT_EQ(script->impactNormal, Vector3(0, 0, -1));
        // The parts are the template's own objects, kept asleep in every copy.
        EXPECT_EQ(RootOf(script->projectileParticle.get()), &templ);
        EXPECT_FALSE(script->projectileParticle->Parent()->ActiveSelf());
    }
    // And every layout under gui/Effects/ is one the layer names.
    std::set<std::string> named;
    for (const auto& e : EffectTemplateTable()) named.insert(e.Name);
    int effects = 0;
    for (const auto& doc : layouts->Documents()) {
        if (doc.File.rfind("gui/Effects/", 0) != 0) continue;
        ++effects;
        EXPECT_TRUE(named.count(doc.Path)) << doc.File;
    }
    EXPECT_EQ(effects, static_cast<int>(named.size()));
}

TEST_F(EffectLayouts, EachCopyOfAProjectilePointsIntoItself) {
    RegisterEffectTemplates(engine, layouts);
    auto templ = engine.Templates().Get("fx_dish_bonus_line");
    auto a = engine.Instantiate(*templ);
    auto b = engine.Instantiate(*templ);
    const auto* original = templ->GetComponent<ProjectileEffectScript>().get();
    for (const auto& copy : {a, b}) {
        auto script = copy->GetComponent<ProjectileEffectScript>();
        ASSERT_TRUE(script->projectileParticle && script->impactParticle && script->trailParticles.at(0));
        EXPECT_EQ(RootOf(script->projectileParticle.get()), copy.get());
        EXPECT_EQ(RootOf(script->impactParticle.get()), copy.get());
        EXPECT_EQ(script->trailParticles[0]->Parent(), script->projectileParticle.get());
        EXPECT_NE(script->projectileParticle, original->projectileParticle);
    }
    EXPECT_NE(a->GetComponent<ProjectileEffectScript>()->projectileParticle,
              b->GetComponent<ProjectileEffectScript>()->projectileParticle);
    // The template keeps its own.
    EXPECT_EQ(RootOf(original->projectileParticle.get()), templ.get());
}

TEST_F(EffectLayouts, AProjectileFromItsLayoutFliesAndEndsThroughThePlayer) {
    Define({{"EffectActor.FillEnergy", Actor(Emitter("fx_fill_energy", 1, 0, 1.5f), 7)}});
    Varnik::Views::SceneRunOptions options;
    AddGameSceneGuiLayer(options, layouts);
    options.GuiLayer(engine);
    engine.Step(Frame);
    auto player = Varnik::Views::IEffectActorManager::Global();
    ASSERT_TRUE(player);
    auto flying = player->StartAsProjectile("EffectActor.FillEnergy", true);
    ASSERT_TRUE(flying);
    engine.Step(Frame);
    auto script = flying->GetComponent<ProjectileEffectScript>();
    auto body = script->ProjectileCopy().Lock();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Parent(), flying.get());
    EXPECT_EQ(body->NameText(), "fx_fill_energy_body");
    EXPECT_TRUE(body->ActiveInHierarchy());
    EXPECT_EQ(body->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(body->GetComponent<Platform::ParticleSystem>()->SortingOrder, 7);
    EXPECT_TRUE(body->GetComponent<Platform::ParticleSystem>()->IsPlaying());
    // The body sounds once; the parts kept in the copy neither sound nor play.
    EXPECT_EQ(Audible("fx_fill_energy_body"), 1);
    EXPECT_EQ(Played("fx_fill_energy_impact"), 0);
    EXPECT_FALSE(script->impactParticle->ActiveInHierarchy());

    EXPECT_TRUE(flying->SendMessage(ProjectileEffectScript::ImpactMessage));
    auto impact = script->ImpactCopy().Lock();
    ASSERT_TRUE(impact);
    EXPECT_EQ(impact->Parent(), flying.get());
    EXPECT_TRUE(impact->ActiveInHierarchy());
    // The body's trail is let go to the scene's root to fade out.
    const auto trail = body->FindChild("fx_fill_energy_Trail");
    EXPECT_FALSE(trail);
    bool loose = false;
    for (const auto& root : engine.RootObjects()) loose = loose || root->NameText() == "fx_fill_energy_Trail";
    EXPECT_TRUE(loose);
    engine.Step(Frame);
    EXPECT_FALSE(script->ProjectileCopy());
    EXPECT_EQ(Audible("fx_fill_energy_impact"), 1);
    EXPECT_EQ(device->Warnings(), std::vector<std::string>());
    EXPECT_EQ(device->Errors(), std::vector<std::string>());
}

TEST_F(EffectLayouts, TheEnginesOwnTemplatesStayAndWithoutAnyTheLayerSaysSo) {
    // A template the engine already has is kept; the rest come from the layouts.
    auto own = engine.CreateDetachedObject("fx_paw");
    engine.Templates().Register("fx_paw", own);
    RegisterEffectTemplates(engine, layouts);
    EXPECT_EQ(engine.Templates().Get("fx_paw"), own);
    EXPECT_TRUE(engine.Templates().Get("fx_shield")->GetComponent<Platform::AudioSource>());

    Platform::Engine bare;
    RegisterEffectTemplates(bare, nullptr);
    EXPECT_TRUE(FindEffectTemplates(bare).empty());
    ASSERT_EQ(device->Warnings().size(), 1u);
    EXPECT_EQ(device->Warnings()[0].rfind("Effect templates not registered: fx_paw, fx_shield,", 0), 0u)
        << device->Warnings()[0];
}

// ---- the aspect fitting as a layout kind

class AspectFitLayout : public World {
protected:
    VarnikShellTest::LayoutFolder folder;
};

TEST_F(AspectFitLayout, ItsFieldsAreSetBeforeTheCopyWakesAndFits) {
    struct Case {
        const char* Fields;
        float Wanted;
        Platform::Rect Viewport;
    } cases[] = {
        // The defaults: 1920 / 1080 over 1.5 leaves a band of 0.84375.
        {"", 1.5f, Platform::Rect(0, 0.078125f, 1, 0.84375f)},
        // A wider minimum: 4 / 3, a band of 0.75.
        {R"(, "minAspectRatio": [4, 3])", 4.0f / 3.0f, Platform::Rect(0, 0.125f, 1, 0.75f)},
        // Taken as it stands, the portrait screen is narrower than wanted: all of it.
        {R"(, "landscapeModeOnly": false)", 1.5f, Platform::Rect(0, 0, 1, 1)},
    };
    engine.Screen().Width = 1080;
    engine.Screen().Height = 1920;
    engine.Screen().Orientation = Platform::ScreenOrientation::Portrait;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fields);
        const std::string path = "Fit" + std::to_string(n++);
        folder.Write("gui/" + path + ".json", R"({"path": ")" + path + R"(", "root": {"name": "Cam", "components": [
            {"kind": "Camera"}, {"kind": "AspectFitComponent")" + std::string(c.Fields) + "}]}}");
    }
    LayoutLibrary::Load(folder.Root())->Register(engine);
    for (int i = 0; i < n; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.Fields);
        AspectFitComponent::ResetForTests();
        auto cam = engine.Templates().Instantiate("Fit" + std::to_string(i));
        EXPECT_FLOAT_EQ(AspectFitComponent::GetWantedAspectRatio(), c.Wanted);
        ASSERT_EQ(AspectFitComponent::Cam(), cam->GetComponent<Platform::Camera>());
        const Platform::Rect v = cam->GetComponent<Platform::Camera>()->ViewportRect;
        EXPECT_FLOAT_EQ(v.x, c.Viewport.x);
        EXPECT_FLOAT_EQ(v.y, c.Viewport.y);
        EXPECT_FLOAT_EQ(v.width, c.Viewport.width);
        EXPECT_FLOAT_EQ(v.height, c.Viewport.height);
        // Behind the band or not, a background camera is made (the ratios differ).
        EXPECT_TRUE(AspectFitComponent::BackgroundCam());
        engine.Destroy(cam);
        engine.Step(Frame);
    }
}

}  // namespace
