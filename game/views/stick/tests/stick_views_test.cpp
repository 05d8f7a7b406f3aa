// The defender's stick, the sibling burst and the stick's numbers panel in
// an engine of their own.
#include <gtest/gtest.h>

#include <memory>

#include "framework/reactive/DezMapper.h"
#include "game/views/stick/StickDefendComponent.h"
#include "gui/viewmodels/CardVos.h"
#include "model/definitions/StickInfo.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik;
using namespace Varnik::Views;
using Platform::Engine;
using P3 = Platform::Vector3;

constexpr float Frame = 0.025f;

struct StickViews : ::testing::Test {
    StickViews() { Client::Rexes::ResetForTests(); }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += Frame) engine.Step(Frame);
    }
    std::shared_ptr<StickDefendComponent> Stick() {
        auto obj = engine.CreateObject("StickDefend");
        obj->SetLocalPosition(P3(1, 9, -5));
        auto shape = engine.CreateObject("Shape", obj.get());
        shape->AddComponent<Platform::SpriteRenderer>()->SpriteAsset = std::make_shared<Platform::Sprite>("old");
        auto stick = obj->AddComponent<StickDefendComponent>();
        engine.Step(Frame);
        return stick;
    }
    Engine engine;
};

TEST_F(StickViews, AMissingDefaultKindShowsNoPictureAndAKindShowsItsOwn) {
    auto stick = Stick();
    stick->SetupStick(nullptr, nullptr);
    EXPECT_EQ(stick->ShownImageIndex(), -1);
    EXPECT_FALSE(stick->Shape.Lock()->SpriteAsset);
    auto info = std::make_shared<Model::StickInfo>();
    info->ImageIndex = 3;
    stick->SetupStick(nullptr, info);
    EXPECT_EQ(stick->ShownImageIndex(), 3);
    EXPECT_EQ(stick->Shape.Lock()->SpriteAsset->Key, StickDefendComponent::StickSpriteKey(3));
}

TEST_F(StickViews, TheStrikeWindsUpHitsWhenTheRulesLandItAndComesBack) {
    auto stick = Stick();
    Platform::SceneObject& obj = *stick->Owner();
    for (const bool onBuffs : {true, false}) {
        const float x = onBuffs ? stick->TargetXBuff : stick->TargetXStep;
        stick->DoAttack(onBuffs, 2, 0);
        EXPECT_EQ(obj.LocalPosition(), P3(x, 9, -5));
        Run(StickDefendComponent::WindUp);
        EXPECT_NEAR(obj.LocalPosition().y, stick->ReadyTargetY, 1e-3f);
        Run(StickDefendComponent::Hit);
        EXPECT_NEAR(obj.LocalPosition().y, stick->TargetY, 1e-3f);
        Run(StickDefendComponent::Back + Frame);
        EXPECT_NEAR(obj.LocalPosition().y, 9, 1e-3f);
        EXPECT_NEAR(obj.LocalPosition().x, x, 1e-3f);
        EXPECT_FALSE(stick->LastProjectile());  // no added power: no projectile
    }
}

TEST_F(StickViews, TheSiblingBurstRestartsFromItsCapturedPlaces) {
    auto obj = engine.CreateObject("Burst");
    for (const auto& [name, at] : {std::pair{"Up", P3(0, 0.5f, 0)}, std::pair{"Down", P3(0, -0.5f, 0)},
                                   std::pair{"Left", P3(-0.5f, 0, 0)}, std::pair{"Right", P3(0.5f, 0, 0)}}) {
        auto arm = engine.CreateObject(name, obj.get());
        arm->SetLocalPosition(at);
        arm->AddComponent<Platform::SpriteRenderer>();
    }
    auto burst = obj->AddComponent<StickSiblingPopEffect>();
    EXPECT_FALSE(obj->ActiveSelf());
    burst->SiblingPopEffect();
    EXPECT_TRUE(obj->ActiveSelf());
    Run(0.5f);
    auto up = burst->SiblingEffectUp.Lock();
    EXPECT_NEAR(up->Owner()->LocalPosition().y, 0.5f + StickSiblingPopEffect::Spread, 1e-3f);
    EXPECT_LT(up->SpriteColor.a, 1.0f);
    burst->SiblingPopEffect();
    EXPECT_EQ(up->Owner()->LocalPosition(), P3(0, 0.5f, 0));
    EXPECT_EQ(up->SpriteColor.a, 1.0f);
    Run(StickSiblingPopEffect::FadeDelay + StickSiblingPopEffect::FadeTime + Frame);
    EXPECT_FALSE(obj->ActiveSelf());
}

TEST_F(StickViews, TheNumbersPanelWithoutABoardShowsNothingAndHides) {
    auto obj = engine.CreateObject("StickInfoTips");
    auto text = engine.CreateObject("InfoText", obj.get())->AddComponent<Platform::Text>();
    obj->AddComponent<StickInfoTips>();
    EXPECT_FALSE(obj->ActiveSelf());
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<ClientModel::StickInfoTipsVo>(
        std::make_shared<ClientModel::StickInfoTipsVo>());
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(text->Content, "");
}

}  // namespace
