/*
 * These tests drive EffectHelper against a real Engine that moves only when a test steps it, and
 * then read positions, sprites and counters off the scene objects. A fake board view supplies
 * simple geometry, and its object stands away from the world origin so that local and world
 * positions differ. Derived fixtures put an effect player into the global mapper, or a resource
 * loader and piece infos into the global managers, and their destructors take these out again
 * while the engine still exists. A flight or looping effect is started first, then Run advances
 * time in fixed frames, and the result is read afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/InfoManagers.h"
#include "config/ResourceLoader.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/EffectHelper.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/RandomSprite.h"
#include "platform/engine/Tweens.h"

namespace {

using Platform::Color;
using Platform::Engine;
using Platform::SceneObject;
using Platform::Vector3;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::FxUpdates::CurvedGoalUpdater;
using Varnik::FxUpdates::FxUpdateComponent;
using Varnik::Helpers::EffectHelper;
using Varnik::Helpers::OriginPositionTypes;
using Varnik::Model::PlayerSides;

// Tests give Run a time in seconds, and it turns this into whole frames of this length: 0.26 s
// becomes 13 steps.
constexpr float Frame = 0.02f;

// Each answer is a plain formula of the arguments, so the tests can write the expected goals as
// literals. Rows grow downwards, which is why y is negated: cell (2, 3) lies at (2, -3, 0).
class FakeBoardView : public Varnik::Helpers::IEffectBoardView {
public:
    explicit FakeBoardView(std::shared_ptr<SceneObject> view) : View(std::move(view)) {}
    SceneObject& ViewObject() override { return *View; }
    Vector3 GetPiecePosition(int32_t u, int32_t v) override { return Vector3(float(u), -float(v), 0); }
    // This shifts the goal of a move to a cell: cell (2, 3) gives (2, -3, 0), and with 0.25 added
    // on x the flight must end at (2.25, -3, 0).
    Vector3 GetShapeOffset(SceneObject&) override { return Vector3(0.25f, 0, 0); }
    // Half a cell is added here and taken off in GetMidY, so cell (1, 2) has its middle at (1.5,
    // -2.5).
    float GetMidX(int32_t u) override { return float(u) + 0.5f; }
    float GetMidY(int32_t v) override { return -float(v) - 0.5f; }
    // The mid-cell tests expect z = -1.2, which is this -1 less twice the cell depth of 0.1.
    // Changing either number changes those goals.
    float GetPieceZ() override { return -1; }
    float GetCellDepth() override { return 0.1f; }
    Vector3 GetOriginPosition(OriginPositionTypes type, PlayerSides side) override {
        // x is the numeric value of the enumerator, so the tests see Tower as 3 and Step as 4, and
        // reordering the enum would break them. y tells the sides apart: -5 for MySide and 5 for
        // anything else.
        return Vector3(float(type), side == PlayerSides::MySide ? -5.0f : 5.0f, 0);
    }
    // This has to match the path the fixture registers below, because the fallback effects are
    // built from that template.
    std::string StandardEffectType() override { return "Effects/Standard"; }
    std::shared_ptr<SceneObject> View;
};

// The fixture supplies a seeded engine, a board and the standard effect template. The tests reach
// the renderer through the child name "image", so that name is part of the setup.
class EffectTest : public ::testing::Test {
protected:
    EffectTest() {
        // Seeding comes before any object exists, so that random draws repeat from run to run.
        engine.Random().Seed(7);
        auto view = engine.CreateObject("Board");
        // With the board at x = 10, a helper that confused local with world space would be off by
        // 10.
        view->SetLocalPosition(Vector3(10, 0, 0));
        board = std::make_unique<FakeBoardView>(view);
        engine.Templates().Register("Effects/Standard", [](Engine& e) {
            auto t = e.CreateDetachedObject("Standard");
            auto image = e.CreateDetachedObject("image");
            image->SetParent(t.get(), false);
            image->AddComponent<Platform::SpriteRenderer>();
            // Two sprites with different keys let a test tell which index was chosen: index 1 is
            // "b".
            image->AddComponent<Varnik::Helpers::RandomSprite>()->Sprites = {
                std::make_shared<Platform::Sprite>("a"), std::make_shared<Platform::Sprite>("b")};
            return t;
        });
    }
    void Run(float seconds) {
        // Rounding matters because the division is done in floats: a quotient just under a whole
        // number would lose a frame if it were cut off instead.
        const long frames = std::lround(seconds / Frame);
        for (long i = 0; i < frames; ++i) engine.Step(Frame);
    }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    // Members are destroyed in reverse order, so the board lets go of its view object before the
    // engine goes.
    Engine engine;
    std::unique_ptr<FakeBoardView> board;
};

// Slots 0 to 2 have places of their own. Anything else, tried here on both sides of that range
// with 3 and -1, falls to Stick.
TEST_F(EffectTest, OriginSkillPositionsBySlot) {
    EXPECT_EQ(EffectHelper::GetOriginSkillPosition(0), OriginPositionTypes::Skill1);
    EXPECT_EQ(EffectHelper::GetOriginSkillPosition(1), OriginPositionTypes::Skill2);
    EXPECT_EQ(EffectHelper::GetOriginSkillPosition(2), OriginPositionTypes::Skill3);
    EXPECT_EQ(EffectHelper::GetOriginSkillPosition(3), OriginPositionTypes::Stick);
    EXPECT_EQ(EffectHelper::GetOriginSkillPosition(-1), OriginPositionTypes::Stick);
}

// This relies on the global mapper holding no effect player, which is why ProjectileTest resets it
// in its destructor and not only in its constructor.
TEST_F(EffectTest, ProjectileWithEmptyKeyFallsBackToTheStandardImageEffect) {
    auto effect = EffectHelper::CreateProjectileAtOriginPosition(*board, "", OriginPositionTypes::Tower,
                                                                 PlayerSides::DefenderSide, true);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->Parent(), board->View.get());
    // Tower gives x = 3, and DefenderSide, not being MySide, gives y = 5.
    ExpectNear(effect->LocalPosition(), Vector3(3, 5, 0));
    EXPECT_EQ(effect->FindChild("image")->GetComponent<Platform::SpriteRenderer>()->SortingOrder, 2);

    auto local = EffectHelper::CreateProjectileAtLocalPosition(*board, "", Vector3(1, 2, 3), false);
    ASSERT_TRUE(local);
    ExpectNear(local->LocalPosition(), Vector3(1, 2, 3));
    // The fallback belongs to the two calls that take a position. Plain CreateProjectile returns
    // null and leaves the caller to deal with it.
    EXPECT_EQ(EffectHelper::CreateProjectile(*board, "", true), nullptr);
    // No effect-actor player in the mapper: no projectile either.
    EXPECT_EQ(EffectHelper::CreateProjectile(*board, "EffectActor.Fire", true), nullptr);
}

// Plays only the actors it knows, recording every request.
class FakeEffectPlayer : public Tessil::Object, public Varnik::Views::IEffectActorManager {
public:
    explicit FakeEffectPlayer(Engine& engine) : _engine(engine) {}
    void StartBatch(SceneObject*, const std::string&, Vector3, float, bool) override {}
    std::shared_ptr<SceneObject> StartAsObject(const std::string&) override { return nullptr; }
    // The request is logged before the key is checked, so refused actors show up in Requests too,
    // along with the sound flag that was passed.
    std::shared_ptr<SceneObject> StartAsProjectile(const std::string& actorKey, bool soundEnabled) override {
        Requests.push_back(actorKey + (soundEnabled ? ":sound" : ":mute"));
        if (actorKey != "EffectActor.Fire") return nullptr;
        // The projectile is created without a parent, so a test that finds it under the board view
        // knows that EffectHelper put it there.
        auto projectile = _engine.CreateObject("Fire");
        projectile->SetLocalPosition(Vector3(1, 1, 0));
        return projectile;
    }
    std::vector<std::string> Requests;

private:
    Engine& _engine;
};

class ProjectileTest : public EffectTest {
protected:
    ProjectileTest() {
        // Resetting first drops whatever was provided earlier, so the player below is the one the
        // helper finds.
        DezMapper::ResetGlobalForTests();
        player = std::make_shared<FakeEffectPlayer>(engine);
        DezMapper::Global()->Provide<Varnik::Views::IEffectActorManager>(player);
    }
    // The mapper outlives the fixture while the player refers to this fixture's engine. A derived
    // destructor runs before the base members are destroyed, so the entry is gone before the
    // engine is.
    ~ProjectileTest() override { DezMapper::ResetGlobalForTests(); }
    std::shared_ptr<FakeEffectPlayer> player;
};

TEST_F(ProjectileTest, ThePlayersProjectileGoesUnderTheBoardViewKeepingItsLocalPlacement) {
    auto projectile = EffectHelper::CreateProjectile(*board, "EffectActor.Fire", false);
    ASSERT_TRUE(projectile);
    EXPECT_EQ(projectile->Parent(), board->View.get());
    // The local position survives the change of parent. Had the world position been kept instead,
    // the local one would read (-9, 1, 0) under a board at x = 10.
    ExpectNear(projectile->LocalPosition(), Vector3(1, 1, 0));
    ExpectNear(projectile->Position(), Vector3(11, 1, 0));

    auto placed = EffectHelper::CreateProjectileAtOriginPosition(*board, "EffectActor.Fire", OriginPositionTypes::Tower,
                                                                 PlayerSides::MySide, true);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->NameText(), "Fire");
    // Here the origin position replaces the (1, 1, 0) that the player set: Tower gives 3 and
    // MySide gives -5.
    ExpectNear(placed->LocalPosition(), Vector3(3, -5, 0));
    EXPECT_EQ(player->Requests, (std::vector<std::string>{"EffectActor.Fire:mute", "EffectActor.Fire:sound"}));
}

// Unlike the empty key case, a player is present but answers null. The result has to be the same:
// null from the plain call, and the standard effect from the call with a position.
TEST_F(ProjectileTest, AnActorThePlayerCannotStartFallsBackToTheStandardImageEffect) {
    EXPECT_EQ(EffectHelper::CreateProjectile(*board, "EffectActor.Unknown", true), nullptr);
    auto effect = EffectHelper::CreateProjectileAtLocalPosition(*board, "EffectActor.Unknown", Vector3(4, 4, 0), true);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->NameText(), "Standard");
    ExpectNear(effect->LocalPosition(), Vector3(4, 4, 0));
    EXPECT_EQ(effect->FindChild("image")->GetComponent<Platform::SpriteRenderer>()->SortingOrder, 2);
}

// Piece types whose view templates are the engine's templates "Pieces/<key>".
class EngineTemplate : public Varnik::Infos::SceneObjectTemplate {
public:
    EngineTemplate(Engine& engine, std::string path) : _engine(engine), _path(std::move(path)) {}
    std::shared_ptr<Tessil::Object> Instantiate() const override { return _engine.Templates().Instantiate(_path); }
    std::shared_ptr<Tessil::Object> GetChildSprite(std::string_view) const override { return nullptr; }

private:
    Engine& _engine;
    std::string _path;
};

class EngineTemplates : public Varnik::Infos::IResourceLoader {
public:
    explicit EngineTemplates(Engine& engine) : _engine(engine) {}
    std::shared_ptr<Tessil::Object> Load(std::string_view path) override {
        // Returning null for an unregistered path is what leaves the piece type "Bare" without a
        // view template.
        if (!_engine.Templates().TryGet(path)) return nullptr;
        return std::make_shared<EngineTemplate>(_engine, std::string(path));
    }

private:
    Engine& _engine;
};

class PieceShapeTest : public EffectTest {
protected:
    PieceShapeTest() {
        // The loader is made current before ReadXml runs further down. It works on this fixture's
        // engine, so a test can add a piece template simply by registering it there.
        Varnik::Infos::ResourceLoader::SetCurrent(std::make_shared<EngineTemplates>(engine));
        engine.Templates().Register("Pieces/Robot", [](Engine& e) {
            auto t = e.CreateDetachedObject("Robot");
            // The offset is not zero, so the test can see that the template's own placement
            // survives being put under the board view.
            t->SetLocalPosition(Vector3(0.5f, 0.5f, 0));
            return t;
        });
        pugi::xml_document doc;
        // Both keys become known piece types, but only Robot has a template registered, which
        // separates "known without a view" from "unknown".
        doc.load_string("<s><PieceInfo><Key>Robot</Key></PieceInfo><PieceInfo><Key>Bare</Key></PieceInfo></s>");
        Varnik::Infos::PieceInfoManager::Global().ReadXml(doc.document_element(), false);
    }
    // The info manager and the current loader are global, and the loader holds a reference to this
    // engine. Both are cleared here so that later tests do not meet them.
    ~PieceShapeTest() override {
        Varnik::Infos::PieceInfoManager::Global().Clear();
        Varnik::Infos::ResourceLoader::SetCurrent(nullptr);
    }
};

TEST_F(PieceShapeTest, ShapeOfAPieceTypeOrTheStandardEffectForAnUnknownKey) {
    auto shape = EffectHelper::CreatePieceShape(*board, "Robot", 2);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->NameText(), "Robot");
    EXPECT_EQ(shape->Parent(), board->View.get());
    ExpectNear(shape->LocalPosition(), Vector3(0.5f, 0.5f, 0));

    auto standard = EffectHelper::CreatePieceShape(*board, "NoSuchPiece", 7);
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->NameText(), "Standard");
    // The order handed to CreatePieceShape reaches the fallback effect as well: 7 here, not the 2
    // that the projectile fallback uses.
    EXPECT_EQ(standard->FindChild("image")->GetComponent<Platform::SpriteRenderer>()->SortingOrder, 7);

    // A known type without a view template (and no fallback template) has no shape.
    EXPECT_EQ(EffectHelper::CreatePieceShape(*board, "Bare", 2), nullptr);
}

// No frame is stepped between the call and the checks, so the sorting order and the sprite must be
// in place when CreateImageEffect returns. A missing template gives null here, with no switch to
// the standard effect.
TEST_F(EffectTest, ImageEffectSetsSortingOrderAndSpriteIndex) {
    auto effect = EffectHelper::CreateImageEffect(*board, "Effects/Standard", 5, 1);
    ASSERT_TRUE(effect);
    auto image = effect->FindChild("image");
    EXPECT_EQ(image->GetComponent<Platform::SpriteRenderer>()->SortingOrder, 5);
    EXPECT_EQ(image->GetComponent<Platform::SpriteRenderer>()->SpriteAsset->Key, "b");
    EXPECT_EQ(EffectHelper::CreateImageEffect(*board, "Effects/Missing", 5, 0), nullptr);
}

TEST_F(EffectTest, CurveMoveToCellEndsThereScaledAndCallsBackOnce) {
    auto obj = engine.CreateObject("Flyer", board->View.get());
    int calls = 0;
    auto updater = EffectHelper::CurveMoveToUV(*board, *obj, 2, 3, Vector3(2, 2, 2), 0.5f, 3, [&] { ++calls; });
    ASSERT_TRUE(updater);
    // The object was created bare, so the helper must have added this component itself to carry
    // the updater.
    auto fx = obj->GetComponent<FxUpdateComponent>();
    ASSERT_TRUE(fx);
    ASSERT_EQ(fx->Updaters().size(), 1u);
    EXPECT_EQ(fx->Updaters()[0], updater);
    Run(0.26f);
    // Half way: bent off the straight line, not yet scaled fully.
    EXPECT_EQ(calls, 0);
    EXPECT_GT(obj->LocalScale().x, 1.0f);
    EXPECT_LT(obj->LocalScale().x, 2.0f);
    // Together with the first 13 frames this makes 33, or 0.66 s, well past the 0.5 s of the
    // flight.
    Run(0.4f);
    EXPECT_EQ(calls, 1);
    ExpectNear(obj->LocalPosition(), Vector3(2.25f, -3, 0));
    ExpectNear(obj->LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(updater->IsRunning());
    // Ten more frames show that a landed flight does not call back again.
    Run(0.2f);
    EXPECT_EQ(calls, 1);

    // A later move of the same object joins its component.
    EffectHelper::CurveMoveToGoal(*board, *obj, Vector3(0, 0, 0), Vector3::One(), 0.5f, 3);
    // The second move reuses the component. The finished updater is still in its list, hence two
    // entries.
    EXPECT_EQ(obj->GetComponents<FxUpdateComponent>().size(), 1u);
    EXPECT_EQ(fx->Updaters().size(), 2u);
}

// The flyer's parent is not the board, so the goal has to be converted through world space.
// Board-local (1.5, -2.5, -1.2) is world (11.5, -2.5, -1.2), which under the panel at y = 3 is
// local (11.5, -5.5, -1.2).
TEST_F(EffectTest, CurveMoveOfAnObjectOutsideTheBoardViewEndsAtTheSamePlace) {
    auto other = engine.CreateObject("Panel");
    other->SetLocalPosition(Vector3(0, 3, 0));
    auto obj = engine.CreateObject("Flyer", other.get());
    EffectHelper::CurveMoveToUVMid(*board, *obj, 1, 2, Vector3::One(), 0.2f, 3);
    Run(0.3f);
    ExpectNear(obj->Position(), board->View->TransformPoint(Vector3(1.5f, -2.5f, -1.2f)));
}

TEST_F(EffectTest, CurveMoveGoalsOfTheOtherKinds) {
    // Each case starts one kind of move on an object of its own, so all of them begin at the
    // board's origin and no case sees the updaters of another.
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> start;
        Vector3 local;
    } cases[] = {
        {"mid", [&](SceneObject& o) { EffectHelper::CurveMoveToUVMid(*board, o, 1, 2, Vector3::One(), 0.2f, 3); },
         Vector3(1.5f, -2.5f, -1.2f)},
        {"origin",
         [&](SceneObject& o) {
             EffectHelper::CurveMoveToOriginPosition(*board, o, OriginPositionTypes::Step, PlayerSides::MySide,
                                                     Vector3::One(), 0.2f, 3);
         },
         Vector3(4, -5, 0)},
        {"local",
         [&](SceneObject& o) {
             EffectHelper::CurveMoveToLocalPosition(*board, o, Vector3(7, 8, 0), PlayerSides::DefenderSide,
                                                    Vector3::One(), 0.2f, 3);
         },
         Vector3(7, 8, 0)},
        {"goal", [&](SceneObject& o) { EffectHelper::CurveMoveToGoal(*board, o, Vector3(-1, 1, 0), Vector3::One(), 0.2f, 0); },
         Vector3(-1, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto obj = engine.CreateObject(c.name, board->View.get());
        c.start(*obj);
        Run(0.3f);
        ExpectNear(obj->LocalPosition(), c.local);
    }
}

// The goal is read from the piece during the flight, not fixed at the start. It lies half a cell
// right of and below the piece's position, so a piece moved to (5, -6) gives (5.5, -6.5).
TEST_F(EffectTest, CurveMoveToAPieceThatMovesEndsAtItsNewPlace) {
    auto piece = engine.CreateObject("Piece", board->View.get());
    piece->SetLocalPosition(Vector3(1, -1, 0));
    auto obj = engine.CreateObject("Flyer", board->View.get());
    int calls = 0;
    EffectHelper::CurveMoveToPiece(*board, *obj, *piece, Vector3::One(), 0.4f, 3, [&] { ++calls; });
    Run(0.2f);
    piece->SetLocalPosition(Vector3(5, -6, 0));
    Run(0.3f);
    EXPECT_EQ(calls, 1);
    ExpectNear(obj->LocalPosition(), Vector3(5.5f, -6.5f, 0));

    // A piece view that goes away leaves the flight at its last place.
    auto gone = engine.CreateObject("Gone", board->View.get());
    gone->SetLocalPosition(Vector3(2, -2, 0));
    auto obj2 = engine.CreateObject("Flyer2", board->View.get());
    EffectHelper::CurveMoveToPiece(*board, *obj2, *gone, Vector3::One(), 0.4f, 3);
    // These frames let the flight read the piece's place before the piece is destroyed. It then
    // keeps (2, -2) plus the half cell as its goal.
    Run(0.1f);
    engine.Destroy(gone);
    Run(0.4f);
    ExpectNear(obj2->LocalPosition(), Vector3(2.5f, -2.5f, 0));
}

// Nothing is added to the base fixture. The separate name groups the repeating effects in a suite
// of their own.
class LoopingEffectTest : public EffectTest {};

// The alpha falls from 1 to 0 in 0.4 s and is back at 1 after another 0.4 s. Enabling also
// replaces the red colour with white at once, before any frame has run.
TEST_F(LoopingEffectTest, LightEffectPulsesAlphaAndStopsOnDisable) {
    auto obj = engine.CreateObject("Light");
    auto image = obj->AddComponent<Platform::Image>();
    image->GraphicColor = Color(1, 0, 0, 1);
    EffectHelper::LightEffect(*image, true);
    EXPECT_EQ(image->GraphicColor, Color::White());
    Run(0.4f);
    EXPECT_NEAR(image->GraphicColor.a, 0.0f, 1e-3f);
    Run(0.4f);
    EXPECT_NEAR(image->GraphicColor.a, 1.0f, 1e-3f);
    Run(0.2f);
    EffectHelper::LightEffect(*image, false);
    // The stop comes in the middle of a fade, so the value is read rather than assumed. It must
    // then stay exactly the same, and no tween may be left.
    const float alpha = image->GraphicColor.a;
    Run(0.3f);
    EXPECT_EQ(image->GraphicColor.a, alpha);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

// Half a turn takes 1.5 s, and 3 s later the angle is the same again. Starting from the 45 degrees
// set above would give 225 instead of 180, so the spin must begin at zero.
TEST_F(LoopingEffectTest, RotationEffectTurnsForeverFromZero) {
    auto obj = engine.CreateObject("Spin");
    obj->SetLocalEulerAngles(Vector3(0, 0, 45));
    EffectHelper::RotationEffect(*obj, true);
    Run(1.5f);
    EXPECT_NEAR(std::fabs(obj->LocalEulerAngles().z - 180.0f), 0.0f, 0.5f);
    Run(3.0f);
    EXPECT_NEAR(std::fabs(obj->LocalEulerAngles().z - 180.0f), 0.0f, 0.5f);
    // Enabling again restarts from zero rather than stacking a second spin.
    EffectHelper::RotationEffect(*obj, true);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1);
    EffectHelper::RotationEffect(*obj, false);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(LoopingEffectTest, WaveEffectStaggersCopiesAndDestroysEachAfterItsScale) {
    auto parent = engine.CreateObject("Parent");
    auto source = engine.CreateObject("Wave", parent.get());
    source->SetActive(false);
    source->SetLocalScale(Vector3(2, 2, 2));
    auto image = source->AddComponent<Platform::Image>();

    // A count of zero makes no copies, so the source remains the only child.
    EffectHelper::WaveEffect(*image, *parent, 0, 2, 1, 0.2f);
    EXPECT_EQ(parent->ChildCount(), 1);

    EffectHelper::WaveEffect(*image, *parent, 3, 2, 1.0f, 0.2f);
    ASSERT_EQ(parent->ChildCount(), 4);
    // The source is the first child and is skipped. Holding shared pointers here lets the test ask
    // IsAlive after the engine has destroyed a copy.
    std::vector<std::shared_ptr<SceneObject>> copies(parent->Children().begin() + 1, parent->Children().end());
    for (auto& c : copies) EXPECT_TRUE(c->ActiveSelf());
    Run(0.1f);
    // Only the first copy has started.
    EXPECT_GT(copies[0]->LocalScale().x, 2.0f);
    EXPECT_EQ(copies[1]->LocalScale().x, 2.0f);
    EXPECT_EQ(copies[2]->LocalScale().x, 2.0f);
    Run(0.2f);
    EXPECT_GT(copies[1]->LocalScale().x, 2.0f);
    EXPECT_EQ(copies[2]->LocalScale().x, 2.0f);
    Run(0.8f);  // 1.1 s: the first has ended
    EXPECT_FALSE(copies[0]->IsAlive());
    EXPECT_TRUE(copies[1]->IsAlive());
    Run(0.2f);  // 1.3 s
    EXPECT_FALSE(copies[1]->IsAlive());
    EXPECT_TRUE(copies[2]->IsAlive());
    // The third copy began at 0.4 s, so at 1.3 s it is 0.9 of the way through and its alpha has
    // faded to about 1 - 0.9 = 0.1.
    EXPECT_NEAR(copies[2]->GetComponent<Platform::Image>()->GraphicColor.a, 0.1f, 0.05f);
    Run(0.2f);  // 1.5 s
    EXPECT_FALSE(copies[2]->IsAlive());
    EXPECT_EQ(parent->ChildCount(), 1);
}

}  // namespace
