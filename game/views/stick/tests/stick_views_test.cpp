// The defender's stick, the sibling burst and the stick's numbers panel in
// an engine of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/data/DataStorage.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneMatch.h"
#include "game/views/stick/StickDefendComponent.h"
#include "gui/viewmodels/CardVos.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik;
using namespace Varnik::Views;
using Platform::Engine;
using P3 = Platform::Vector3;

// One step is 25 ms, which divides the views' times evenly: 0.3 s is 12 steps, 0.5 s is 20.
constexpr float Frame = 0.025f;

struct StickViews : ::testing::Test {
    StickViews() { Client::Rexes::ResetForTests(); }
    void Run(float seconds) {
        // The small margin absorbs the rounding of the summed steps; without it a sum just under
        // the target would run one step too many.
        for (float t = 0; t < seconds - 1e-4f; t += Frame) engine.Step(Frame);
    }
    // A stick at y 9 and z -5, with a picture already set so that a test can see it cleared.
    // Children come before the component, and the frame stepped at the end lets Start find Shape
    // and capture the rest place. Board stays unset, so strikes here play without touch effects or
    // projectiles unless the test sets it.
    std::shared_ptr<StickDefendComponent> Stick() {
        auto obj = engine.CreateObject("StickDefend");
        obj->SetLocalPosition(P3(1, 9, -5));
        auto shape = engine.CreateObject("Shape", obj.get());
        shape->AddComponent<Platform::SpriteRenderer>()->SpriteAsset = std::make_shared<Platform::Sprite>("old");
        auto stick = obj->AddComponent<StickDefendComponent>();
        engine.Step(Frame);
        return stick;
    }
    // The match the board view shows: it outlives the scene.
    Varnik::Views::SceneMatch match;
    Varnik::Game::GameSession& session = match.Session();
    Engine engine;
};

// Covers three set-ups: no kind clears the old sprite and gives -1, a kind with image index 3
// takes the key made by StickSpriteKey, and a missing pet leaves the picture alone, since it
// depends on the kind only.
TEST_F(StickViews, AMissingDefaultKindShowsNoPictureAndAKindShowsItsOwn) {
    auto stick = Stick();
    stick->SetupStick(nullptr, nullptr);
    EXPECT_EQ(stick->ShownImageIndex(), -1);
    EXPECT_FALSE(stick->Shape.Lock()->SpriteAsset);
    auto info = std::make_shared<Model::StickInfo>();
    info->ImageIndex = 3;
    stick->SetupStick(std::make_shared<Model::PlayerPetItem>(), info);
    EXPECT_EQ(stick->ShownImageIndex(), 3);
    EXPECT_EQ(stick->Shape.Lock()->SpriteAsset->Key, StickDefendComponent::StickSpriteKey(3));
    // Set up again without a pet, the rules keep the kind: the weapon's picture stays.
    stick->SetupStick(nullptr, info);
    EXPECT_EQ(stick->Shape.Lock()->SpriteAsset->Key, StickDefendComponent::StickSpriteKey(3));
}

TEST_F(StickViews, TheStrikeWindsUpHitsWhenTheRulesLandItAndComesBack) {
    auto stick = Stick();
    Platform::SceneObject& obj = *stick->Owner();
    // The second strike starts only after the first is over, so no two sequences move the stick at
    // once.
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
    // The arms must exist before the burst is added: Awake finds them by name and captures their
    // places, and it has already run when AddComponent returns, as the inactive object shows.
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
    // At 0.5 s the move is over (0.3 s) but the fade is not: it began at 0.2 s and is half done,
    // so Up stands at 0.5 + 0.6 = 1.1 with an alpha between 0 and 1.
    Run(0.5f);
    auto up = burst->SiblingEffectUp.Lock();
    EXPECT_NEAR(up->Owner()->LocalPosition().y, 0.5f + StickSiblingPopEffect::Spread, 1e-3f);
    EXPECT_LT(up->SpriteColor.a, 1.0f);
    // Restarted in mid-fade; place and colour must be back at once, before a frame is stepped.
    burst->SiblingPopEffect();
    EXPECT_EQ(up->Owner()->LocalPosition(), P3(0, 0.5f, 0));
    EXPECT_EQ(up->SpriteColor.a, 1.0f);
    // 0.2 + 0.6 s plus one frame, counted from the restart: the completed fade hides the object.
    Run(StickSiblingPopEffect::FadeDelay + StickSiblingPopEffect::FadeTime + Frame);
    EXPECT_FALSE(obj->ActiveSelf());
}

TEST_F(StickViews, TheNumbersPanelWithoutABoardShowsNothingAndHides) {
    auto obj = engine.CreateObject("StickInfoTips");
    auto text = engine.CreateObject("InfoText", obj.get())->AddComponent<Platform::Text>();
    obj->AddComponent<StickInfoTips>();
    EXPECT_FALSE(obj->ActiveSelf());
    // Sent through the mapper and not by calling ShowInfo, so the handler registered in Awake is
    // covered too. With no board to read from, the panel hides before the text is written.
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<ClientModel::StickInfoTipsVo>(
        std::make_shared<ClientModel::StickInfoTipsVo>());
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(text->Content, "");
}

// A board view with its tower and step anchors, a match of its own, and an
// effect player that makes a plain object for every projectile.
class Projectiles final : public Tessil::Object, public IEffectActorManager {
public:
    explicit Projectiles(Engine& engine) : _engine(engine) {}
    void StartBatch(Platform::SceneObject*, const std::string&, P3, float, bool) override {}
    std::shared_ptr<Platform::SceneObject> StartAsObject(const std::string&) override { return nullptr; }
    // Notes the key asked for and names the new object after it, which lets a test count the
    // projectiles and check which effect was wanted.
    std::shared_ptr<Platform::SceneObject> StartAsProjectile(const std::string& key, bool) override {
        Keys.push_back(key);
        return _engine.CreateObject(key);
    }
    std::vector<std::string> Keys;

private:
    Engine& _engine;
};

struct StickOnABoard : StickViews {
    StickOnABoard() {
        Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
        auto boardObj = engine.CreateObject("Board");
        board = boardObj->AddComponent<BoardComponent>();
        match.Show(*board);
        tower = engine.CreateObject("TowerPosition", boardObj.get());
        tower->SetLocalPosition(P3(4, 9, 0));
        step = engine.CreateObject("StepPosition", boardObj.get());
        step->SetLocalPosition(P3(4, -7, 0));
        board->TowerPosition = tower;
        board->StepPosition = step;
        engine.Step(Frame);
    }
    // This body runs before the base's members are destroyed, so the mapper lets go of the player
    // while the engine it refers to still exists. The default configuration is global as well and
    // would reach later tests.
    ~StickOnABoard() override {
        Model::ClientEffectConfig::Default(nullptr);
        Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
    }
    std::shared_ptr<BoardComponent> board;
    std::shared_ptr<Platform::SceneObject> tower, step;
};

TEST_F(StickOnABoard, AddedPowerFliesFromTheTowerToMyStepsAndImpactsThere) {
    auto player = std::make_shared<Projectiles>(engine);
    Tessil::Dez::Mapping::DezMapper::Global()->Provide<IEffectActorManager>(player);
    auto config = std::make_shared<Model::ClientEffectConfig>();
    config->PopFoodEachStep = Tessil::String("Effect.Paw");
    Model::ClientEffectConfig::Default(config);
    auto stick = Stick();
    stick->Board = board;
    // No buff takes part, so the flight goes from the tower to the steps; the added power of 2
    // only has to be at least 1 to launch it.
    stick->DoAttack(false, 5, 2);
    auto projectile = stick->LastProjectile();
    ASSERT_TRUE(projectile);
    EXPECT_EQ(player->Keys, std::vector<std::string>{"Effect.Paw"});
    EXPECT_EQ(projectile->LocalPosition(), tower->LocalPosition());
    // The flight lasts 0.6 s; landing sets off the destruction 2 s later, so the projectile is
    // still alive here and gone after the next 2 s.
    Run(0.6f + Frame);
    EXPECT_NEAR(projectile->LocalPosition().x, step->LocalPosition().x, 1e-3f);
    EXPECT_NEAR(projectile->LocalPosition().y, step->LocalPosition().y, 1e-3f);
    EXPECT_TRUE(projectile->IsAlive());
    Run(2.0f);
    EXPECT_FALSE(projectile->IsAlive());

    // Without added power nothing flies.
    stick->DoAttack(false, 5, 0);
    EXPECT_FALSE(stick->LastProjectile());
    EXPECT_EQ(player->Keys.size(), 1u);
}

TEST_F(StickOnABoard, TheNumbersPanelShowsFourLinesAndClosesOnTheFirstHeldFrame) {
    Model::ModelFormatter::Initialize();
    auto text = [](const char* format) {
        auto info = std::make_shared<Model::ClientTextInfo>();
        info->Text = Tessil::String(format);
        return info;
    };
    VarnikModelTest::Store({{"ClientText.StickInfo_StickLength", {text("length {0}")}},
                            {"ClientText.StickInfo_StickNumFood", {text("foods {0}")}},
                            {"ClientText.StickInfo_StickTouchPower", {text("touch {0}")}}});
    Game::TazenStick* rules = board->StickMain();
    ASSERT_TRUE(rules);
    rules->StickSize = 6;
    rules->StickAttackPower = 2;
    auto obj = engine.CreateObject("StickInfoTips");
    auto shown = engine.CreateObject("InfoText", obj.get())->AddComponent<Platform::Text>();
    // Setting Board after Awake is early enough, since ShowInfo looks it up on each call.
    obj->AddComponent<StickInfoTips>()->Board = board;
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<ClientModel::StickInfoTipsVo>(
        std::make_shared<ClientModel::StickInfoTipsVo>());
    EXPECT_TRUE(obj->ActiveSelf());
    // The dish length has no text record: its line is empty.
    EXPECT_EQ(shown->Content, "length 6\r\nfoods 0\r\ntouch 2\r\n");
    // A frame without a pointer must not close the panel; only the fed press below does.
    engine.Step(Frame);
    EXPECT_TRUE(obj->ActiveSelf());
    engine.GetInput().FeedPointerDown();
    engine.Step(Frame);
    EXPECT_FALSE(obj->ActiveSelf());
    Tessil::DataStorage::ResetForTests();
}

}  // namespace
