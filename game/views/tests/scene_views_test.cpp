// The game scene's board, piece and stick views without a match: board
// units and the pick grid, the anchors and their fallbacks, the piece view's
// binding, shapes, dish, moves, pops (shown only) and clean-up, the stick's
// pop-back copies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/RandomSprite.h"
#include "game/views/ShakeEffects.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameDebugComponent.h"
#include "game/views/scene/SceneMatch.h"
#include "game/views/scene/GameSceneBuilder.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "game/views/scene/StickComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace {
using namespace Varnik;
using Platform::Vector3;
using Views::BoardComponent;
using Views::PieceComponent;
using Tessil::Testing::CollectingDevice;

// A board view in a bare scene (never started: no match), its stick, its
// anchors and a piece template.
struct SceneFixture : ::testing::Test {
    SceneFixture() {
        // The environment is global, so it is reset before this test's device goes in and again in
        // the destructor.
        Tessil::Environment::ResetForTests();
        Tessil::Environment::InitializeDevice(device);
        boardObj = engine.CreateObject("Board");
        board = boardObj->AddComponent<BoardComponent>();
        match.Show(*board);
        stickObj = engine.CreateObject("Stick", boardObj.get());
        stickObj->SetLocalPosition(Vector3(4, -9.5f, 0));
        stick = stickObj->AddComponent<Views::StickComponent>();
        stick->Board = board;
        board->StickView = stick;
        for (const char* name : {"Tower", "Step", "MySkill1", "MyBuffs"}) anchors.push_back(Anchor(name));
        board->TowerPosition = anchors[0];
        board->StepPosition = anchors[1];
        // With a single skill anchor the second slot is missing, a case the fallback test relies
        // on.
        board->MySkillPositions = {anchors[2]};
        types = std::make_shared<Views::EffectTypeComponent>();
        types->DishHorizontalType = engine.CreateDetachedObject("DishHorizontal");
        types->BlastEffectType = engine.CreateDetachedObject("Blast");
        auto piece = engine.CreateDetachedObject("PieceObject");
        piece->AddComponent<PieceComponent>()->EffectTypes = types;
        types->PieceObjectType = piece;
        board->EffectTypes = types;
        engine.Templates().Register("Pieces/Piece_Food", [](Platform::Engine& e) {
            // The shape's child named image with a sprite renderer is what the piece view looks
            // for; Piece_Bare below has none and leads to a logged error.
            auto shape = e.CreateDetachedObject("Shape");
            e.CreateObject("image", shape.get())->AddComponent<Platform::SpriteRenderer>();
            return shape;
        });
        engine.Templates().Register("Pieces/Piece_Bare", [](Platform::Engine& e) { return e.CreateDetachedObject("Bare"); });
    }
    ~SceneFixture() override { Tessil::Environment::ResetForTests(); }

    std::shared_ptr<Platform::SceneObject> Anchor(const char* name) {
        auto a = engine.CreateObject(name, boardObj.get());
        // x is taken from the number of anchors made so far, giving 10, 11, 12 and 13, so a
        // position tells which anchor it came from.
        a->SetLocalPosition(Vector3(static_cast<float>(anchors.size()) + 10, 1, 0));
        return a;
    }
    std::shared_ptr<PieceComponent> NewPieceView() {
        // Goes through the board as the rules do, so it adds one to the trace's call count. The
        // result is null if the view is no PieceComponent.
        auto weak = board->CreatePiece();
        return std::dynamic_pointer_cast<PieceComponent>(weak.lock());
    }
    static std::shared_ptr<Infos::PieceInfo> Info(const char* key) {
        auto info = std::make_shared<Infos::PieceInfo>();
        info->Key = Tessil::String(key);
        return info;
    }

    std::shared_ptr<CollectingDevice> device = std::make_shared<CollectingDevice>();
    // The match the board view shows: it outlives the scene.
    Varnik::Views::SceneMatch match;
    Varnik::Game::GameSession& session = match.Session();
    // Declared after the match, so it is destroyed before it, and the object pointers below are
    // released before either.
    Platform::Engine engine;
    std::shared_ptr<Platform::SceneObject> boardObj, stickObj;
    std::shared_ptr<BoardComponent> board;
    std::shared_ptr<Views::StickComponent> stick;
    std::vector<std::shared_ptr<Platform::SceneObject>> anchors;
    std::shared_ptr<Views::EffectTypeComponent> types;
};

// Compares within a few units in the last place, so the expected values must be worked out as
// floats, as 1 - 0.3f * 3 is.
void ExpectAt(Game::Vector3 got, Vector3 want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
}

// ---------------------------------------------------------------- board geometry

TEST_F(SceneFixture, TheEffectHelpersFindCellsAtTheirMainLayerPositionsInTheBoardsUnits) {
    // The depth falls by 0.3 with each row from the main layer's -3, so row 3 is at -3 - 0.9 =
    // -3.9.
    ExpectAt(Views::FromEngine(board->GetPiecePosition(2, 3)), Vector3(2, -3, -3.9f));
    // The units are read at each call, so a change counts at once: cell (2, 3) moves to x = 2 * 2,
    // y = -3 * 0.5 and z = 1 - 0.9.
    board->Units.CellWidth = 2;
    board->Units.CellHeight = 0.5f;
    board->Units.LayerMainZ = 1;
    ExpectAt(Views::FromEngine(board->GetPiecePosition(2, 3)), Vector3(4, -1.5f, 1 - 0.3f * 3));
    ExpectAt(Views::FromEngine(board->GetPiecePosition(1, 0)), Vector3(2, 0, 1));
    EXPECT_FLOAT_EQ(board->GetMidX(1), 3);
    EXPECT_FLOAT_EQ(board->GetMidY(1), -0.75f);
    EXPECT_FLOAT_EQ(board->GetPieceZ(), 1);
}

TEST_F(SceneFixture, TheUpLayersCellAndItsCentreFormHalfACellUpwards) {
    ExpectAt(board->GetPiecePosition(2, 3, false), Vector3(2, -3, -6.9f));
    // Half a cell is added to y, not taken away: -3 + 0.5 = -2.5. The effect helpers' middle of
    // the same row is at -3.5.
    ExpectAt(board->GetPiecePositionCenter(2, 3, false), Vector3(2.5f, -2.5f, -6.9f));
    boardObj->SetPosition(Vector3(10, 20, 0));
    // With true the board's own position is added: 2.5 + 10 and -2.5 + 20. The depth stays, as the
    // board has z = 0.
    ExpectAt(board->GetPiecePositionCenter(2, 3, true), Vector3(12.5f, 17.5f, -6.9f));
}

TEST_F(SceneFixture, ThePickGridFloorsBeforeNegatingTheRowAndSaturatesFarPoints) {
    struct Case {
        float X, Y;
        Game::Int2 Cell;
    };
    const float big = 1e30f, nan = std::numeric_limits<float>::quiet_NaN();
    const int32_t far = 1000000000;
    // The row is -floor(y): -2.5 floors to -3 and gives row 3, where negating first would give 2.
    // Values too large for an int32 stop at a billion either way and a NaN becomes 0, since
    // converting them directly is undefined in C++.
    const Case cases[] = {
        {2.4f, -2.5f, {2, 3}},
        {-0.1f, 0.2f, {-1, 0}},
        {0.0f, 0.0f, {0, 0}},
        {7.99f, -6.01f, {7, 7}},
        {big, -big, {far, far}},
        {-big, big, {-far, -far}},
        {nan, nan, {0, 0}},
    };
    for (const auto& c : cases) {
        const Game::Int2 got = board->PickCell(c.X, c.Y);
        EXPECT_EQ(got.U, c.Cell.U) << c.X << "," << c.Y;
        EXPECT_EQ(got.V, c.Cell.V) << c.X << "," << c.Y;
    }
}

TEST(GameSceneGeometry, EveryCellsPictureCentrePicksThatCellInTheBuiltScene) {
    // The rules aim at a picture's centre (their units' centre form); the
    // pointer must pick the same cell there, and the next cell one unit off.
    Varnik::Views::SceneMatch match;
    Platform::Engine engine;
    // The callback finds the built board and shows the match on it; the match is declared before
    // the engine, so it is still there when the scene goes.
    Views::GameSceneBuilder::Register(
        engine, [&](Platform::Engine& e) { match.Show(*e.FindObjectOfType<BoardComponent>()); });
    engine.Scenes().LoadScene(Views::GameSceneBuilder::SceneName);
    engine.Step(0.02f);
    auto board = engine.FindObjectOfType<BoardComponent>();
    ASSERT_TRUE(board);
    for (int32_t v = 0; v < 8; ++v)
        for (int32_t u = 0; u < 8; ++u) {
            const Game::Vector3 c = board->Units.PiecePositionCenter(u, v);
            const Game::Int2 got = board->PickCell(c.x, c.y);
            EXPECT_EQ(got.U, u) << u << "," << v;
            EXPECT_EQ(got.V, v) << u << "," << v;
            // One cell further down is row v + 1, and for v = 7 that is row 8: the pick does not
            // clamp to the board's rows.
            EXPECT_EQ(board->PickCell(c.x, c.y - board->Units.CellHeight).V, v + 1) << u << "," << v;
        }
}

TEST_F(SceneFixture, ThePointerIsReadThroughTheMainCameraAndOneThatIsNoNumberIsNoPointer) {
    auto cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Platform::Camera>()->OrthographicSize = 5;
    engine.Screen().Width = 100;
    engine.Screen().Height = 100;
    boardObj->SetPosition(Vector3(-4, 4, 0));
    // The pick grid one cell below the units' corner, as the scene has it.
    board->OffsetY = board->Units.OffsetY - board->Units.CellHeight;
    Platform::Input& input = engine.GetInput();
    // The screen's centre is the world origin: board-local (4, -4), the
    // line between rows 3 and 4, which belongs to the upper one.
    input.FeedPointerPosition(Platform::Vector2(50, 50));
    // A fed position is read after BeginFrame, so each feed here is followed by one before the
    // board is asked.
    input.BeginFrame();
    auto at = board->GetMousePosition();
    ASSERT_TRUE(at.has_value());
    EXPECT_FLOAT_EQ(at->x, 4);
    EXPECT_FLOAT_EQ(at->y, -4);
    EXPECT_EQ(board->GetMouseUVPosition().U, 4);
    // The pick grid's offset is -1, so y becomes -4 + 1 = -3 and -floor(-3) is row 3. Without the
    // offset the same point would be row 4.
    EXPECT_EQ(board->GetMouseUVPosition().V, 3);
    // A cell's screen point picks that cell.
    const auto screen = board->CellScreenPoint(6, 1);
    ASSERT_TRUE(screen.has_value());
    // A round trip: the cell's point goes through the camera to the screen and back, and must end
    // in the cell it came from.
    input.FeedPointerPosition(Platform::Vector2(screen->x, screen->y));
    input.BeginFrame();
    EXPECT_EQ(board->GetMouseUVPosition().U, 6);
    EXPECT_EQ(board->GetMouseUVPosition().V, 1);
    input.FeedPointerPosition(Platform::Vector2(std::numeric_limits<float>::infinity(), 3));
    input.BeginFrame();
    EXPECT_FALSE(board->GetMousePosition().has_value());
    EXPECT_EQ(board->GetMouseUVPosition().U, -1);
    // Finite, so still a pointer, however far off: it saturates to a billion, unlike the infinity
    // above, which gives no position and column -1.
    input.FeedPointerPosition(Platform::Vector2(1e30f, -1e30f));
    input.BeginFrame();
    EXPECT_EQ(board->GetMouseUVPosition().U, 1000000000);
    EXPECT_EQ(board->GetMouseUVPosition().V, 1000000000);
}

TEST_F(SceneFixture, AnchorKindsFallBackToTheStickOrTheSidesBase) {
    using T = Game::OriginPositionTypes;
    using S = Game::PlayerSides;
    const Game::Vector3 tower = Views::FromEngine(anchors[0]->LocalPosition());
    const Game::Vector3 step = Views::FromEngine(anchors[1]->LocalPosition());
    const Game::Vector3 skill = Views::FromEngine(anchors[2]->LocalPosition());
    const Game::Vector3 stickAt = Views::FromEngine(stickObj->LocalPosition());
    struct Case {
        T Type;
        S Side;
        Game::Vector3 Want;
    };
    // In this table a kind whose anchor is missing ends at the stick, except the buff kinds, which
    // end at the side's base: the tower for the defender and the step for one's own side.
    const Case cases[] = {
        {T::Base, S::DefenderSide, tower},
        {T::Base, S::MySide, step},
        {T::Tower, S::MySide, tower},
        {T::FixedPosition, S::MySide, stickAt},
        {T::None, S::MySide, stickAt},
        {T::Stick, S::DefenderSide, stickAt},
        {static_cast<T>(25), S::MySide, stickAt},
        {T::Skill1, S::MySide, skill},
        // One skill anchor only: the second slot is the stick's place.
        {T::Skill2, S::MySide, stickAt},
        {T::Skill1, S::DefenderSide, stickAt},
        // No buff at slot 5: the side's base.
        {static_cast<T>(13 + 5), S::MySide, step},
        {static_cast<T>(13 + 5), S::DefenderSide, tower},
        // An anchor the scene left out: the stick.
        {T::ScoreReduce, S::MySide, stickAt},
    };
    for (const auto& c : cases) {
        const Game::Vector3 got = board->GetOriginPosition(c.Type, c.Side, false);
        EXPECT_EQ(got, c.Want) << static_cast<int32_t>(c.Type) << " side " << static_cast<int32_t>(c.Side);
    }
    // The board moves after the local checks, so the flag's effect shows: a world position carries
    // the extra 10 in y, a local one would not.
    boardObj->SetPosition(Vector3(0, 10, 0));
    const Game::Vector3 world = board->GetOriginPosition(T::Tower, S::MySide, true);
    EXPECT_FLOAT_EQ(world.y, tower.y + 10);
    EXPECT_EQ(board->GetBuffPosition(S::MySide, 5, true), Views::FromEngine(anchors[1]->Position()));
}

TEST_F(SceneFixture, TheStickStandsFromTheUnitsCornerAndHasNoRestHeightOfItsOwn) {
    // The rest height is the rules' stick's: none before a match.
    EXPECT_FLOAT_EQ(stick->GetStickInitialY(), 0.0f);
    EXPECT_FLOAT_EQ(stick->HomeX(), 4.0f);
    EXPECT_FLOAT_EQ(stick->GetStickInvisibleY(), -15.0f);
    // Both values follow the units' corner: x is the corner plus 4, so 0 + 4 and then -4 + 4; the
    // hidden height is the corner minus 15, so -15 and then 4 - 15 = -11.
    board->Units.OffsetX = -4;
    board->Units.OffsetY = 4;
    EXPECT_FLOAT_EQ(stick->HomeX(), 0.0f);
    EXPECT_FLOAT_EQ(stick->GetStickInvisibleY(), -11.0f);
    // The action area: rows 9 to 11, columns 2 to 5 of an 8 x 8 board.
    EXPECT_TRUE(stick->IsInActionArea(2, 9));
    EXPECT_TRUE(stick->IsInActionArea(5, 11));
    // The four refusals each lie one cell past a border, so both ends of each range count as
    // inside.
    EXPECT_FALSE(stick->IsInActionArea(1, 10));
    EXPECT_FALSE(stick->IsInActionArea(6, 10));
    EXPECT_FALSE(stick->IsInActionArea(3, 8));
    EXPECT_FALSE(stick->IsInActionArea(3, 12));
}

// ---------------------------------------------------------------- stick pop-back copies

TEST_F(SceneFixture, PopBackCopiesFlyFromTheMatchedPiecesIntoTheStickAndGoAtTheEnd) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<data><s><R><Key>default</Key></R></s></data>"));
    Infos::GameConfigInfoManager::Global().ReadXml(doc.document_element().child("s"), false);
    // Default keeps what it found before, so it is reset for the new row to be seen.
    Infos::GameConfigInfo::ResetDefaultForTests();
    // Clears the global configuration however the test ends from here on, a failed ASSERT
    // included, since that returns from the test and runs this destructor.
    struct Forget {
        ~Forget() {
            Infos::GameConfigInfoManager::Global().Clear();
            Infos::GameConfigInfo::ResetDefaultForTests();
        }
    } forget;
    auto config = Infos::GameConfigInfo::Default();
    ASSERT_TRUE(config);
    engine.Templates().Register("Pieces/Piece_Dummy", [](Platform::Engine& e) {
        auto shape = e.CreateDetachedObject("Dummy");
        auto image = e.CreateObject("image", shape.get());
        image->AddComponent<Platform::SpriteRenderer>();
        auto chooser = image->AddComponent<Helpers::RandomSprite>();
        // Four sprites, so 3 is the last valid index, the one the copies are expected to show.
        for (int i = 0; i < 4; ++i) chooser->Sprites.push_back(std::make_shared<Platform::Sprite>());
        return shape;
    });
    auto viewA = NewPieceView(), viewB = NewPieceView();
    viewA->Owner()->SetLocalPosition(Vector3(1, -2, 0));
    viewB->Owner()->SetLocalPosition(Vector3(3, -2, 0));
    // The two-argument form makes the pointer share the view's ownership while pointing at its
    // IPieceView part; the same form is used wherever a TazenPiece is made here.
    Game::TazenPiece a(1, std::shared_ptr<Game::IPieceView>(viewA, viewA.get()));
    Game::TazenPiece b(2, std::shared_ptr<Game::IPieceView>(viewB, viewB.get()));
    Game::PieceMatch match(Game::MatchDirection::Horizontal);
    // The null entry is a matched place without a piece; it has to be skipped, so two copies come
    // from three entries.
    match.MatchedPieces = {&a, nullptr, &b};

    config->PowerPieceDummy = Tessil::String("Piece_Missing");
    // A name without a template must neither fail nor leave an empty object under the stick.
    stick->StickPopBackEffect(match);
    EXPECT_EQ(stickObj->ChildCount(), 0) << "a dummy without a shape makes no copy";

    config->PowerPieceDummy = Tessil::String("Piece_Dummy");
    stick->StickPopBackEffect(match);
    ASSERT_EQ(stickObj->ChildCount(), 2) << "one copy per matched piece with a view";
    auto copy = stickObj->GetChild(0);
    // Where piece a is drawn, in the stick's space, at the main layer's depth.
    const Vector3 start = stickObj->InverseTransformPoint(viewA->Owner()->Position());
    EXPECT_FLOAT_EQ(copy->LocalPosition().x, start.x);
    EXPECT_FLOAT_EQ(copy->LocalPosition().y, start.y);
    EXPECT_FLOAT_EQ(copy->LocalPosition().z, board->Units.LayerMainZ);
    auto image = copy->FindChild("image");
    EXPECT_EQ(image->GetComponent<Helpers::RandomSprite>()->CurrentIndex(), 3);
    EXPECT_EQ(image->GetComponent<Platform::SpriteRenderer>()->SortingOrder, PieceComponent::PieceFlyingRenderOrder);
    for (int i = 0; i < 20; ++i) engine.Step(0.02f);
    EXPECT_EQ(stickObj->ChildCount(), 2) << "still flying at 0.4 s";
    // 20 and then 10 steps of 0.02 s reach 0.4 s and 0.6 s, one on either side of the flight's
    // end.
    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    EXPECT_EQ(stickObj->ChildCount(), 0) << "gone after the 0.5 s flight";
    // The matched pieces' own views are untouched.
    EXPECT_EQ(viewA->Owner()->LocalPosition(), Vector3(1, -2, 0));
    EXPECT_EQ(viewB->Owner()->LocalPosition(), Vector3(3, -2, 0));
}

// ---------------------------------------------------------------- piece view

TEST_F(SceneFixture, AnEmptyHorizontalDishShowsItsMarkReadyToBlastAndHasNoShape) {
    auto view = NewPieceView();
    ASSERT_TRUE(view);
    auto info = Info("Piece_DishH");
    info->SpecialType = Infos::SpecialPieceType::Dish;
    info->DishType = Infos::DishTypes::Horizontal;
    Game::TazenPiece piece(1, std::shared_ptr<Game::IPieceView>(view, view.get()));
    // The checks after this read the view without an engine step: the dish's mark and the blast
    // effect must be there at once.
    piece.InitializePieceInfo(info);
    EXPECT_EQ(view->PieceMain(), &piece);
    EXPECT_FALSE(view->Shape());
    auto dish = view->DishEffect();
    ASSERT_TRUE(dish);
    EXPECT_EQ(dish->Parent(), view->Owner());
    EXPECT_TRUE(dish->GetComponent<Views::ShakeComponent>());
    auto blast = view->DynamicEffect();
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->Parent(), view->Owner());
    EXPECT_EQ(blast->LocalPosition(), Vector3(0.5f, -0.5f, -1.0f));
    view->SetImageIndex(2);
    // The whole error list is compared, so the one entry also shows that building a dish without a
    // shape logged nothing.
    EXPECT_EQ(device->Errors(), (std::vector<std::string>{"shape = null."}));
}

TEST_F(SceneFixture, ShapesTakeTheSizeScaleAndAShapeWithoutImageIsLogged) {
    struct Case {
        const char* Key;
        bool Small;
        float Scale;
        bool Image;
    };
    // The small scale is 0.6 of the normal one: 0.89 * 0.6 = 0.534.
    const Case cases[] = {{"Piece_Food", false, 0.89f, true}, {"Piece_Food", true, 0.534f, true}, {"Piece_Bare", false, 0.89f, false}};
    for (const auto& c : cases) {
        device->ClearLogs();
        auto view = NewPieceView();
        Game::TazenPiece piece(1, std::shared_ptr<Game::IPieceView>(view, view.get()));
        // The size is set before the info, so the shape is already made small.
        if (c.Small) piece.SetSmall(true);
        piece.InitializePieceInfo(Info(c.Key));
        auto shape = view->Shape();
        ASSERT_TRUE(shape) << c.Key;
        EXPECT_FLOAT_EQ(shape->LocalScale().x, c.Scale) << c.Key;
        EXPECT_EQ(shape->LocalPosition(), Vector3(0.5f, -0.5f, 0.0f));
        EXPECT_EQ(static_cast<bool>(view->ShapeImage()), c.Image);
        EXPECT_EQ(device->Errors().empty(), c.Image) << c.Key;
        if (c.Image) {
            view->SetRenderOrderFlying();
            EXPECT_EQ(view->RenderOrder(), PieceComponent::PieceFlyingRenderOrder);
            view->SetRenderOrder(0);
            EXPECT_EQ(view->RenderOrder(), 0);
        } else {
            EXPECT_EQ(device->Errors(), (std::vector<std::string>{"_image == null : Piece_Bare"}));
        }
    }
}

// A piece as the view sees it.
struct PlainPiece final : Game::IPieceViewClient {
    // Two of these have the same id, so the binding test shows that pieces are told apart by their
    // address.
    int32_t PieceId() const noexcept override { return 7; }
    Infos::PopStyles PopStyle() const noexcept override { return Infos::PopStyles::Food; }
};

TEST_F(SceneFixture, BindingIsOnceAndRefusedBindingsLeaveTheFirst) {
    auto view = NewPieceView();
    PlainPiece first, second;
    EXPECT_THROW(view->InitializePiece(nullptr), Tessil::ArgumentNullException);
    // Works after the null was refused, so a failed binding leaves the view unbound.
    view->InitializePiece(&first);
    EXPECT_THROW(view->InitializePiece(&second), Tessil::InvalidOperationException);
    // Binding the same piece again is refused too; it is not treated as already done.
    EXPECT_THROW(view->InitializePiece(&first), Tessil::InvalidOperationException);
    // Only the bound piece can let go of it; then another may bind.
    view->ForgetPiece(&second);
    EXPECT_THROW(view->InitializePiece(&second), Tessil::InvalidOperationException);
    view->ForgetPiece(&first);
    EXPECT_NO_THROW(view->InitializePiece(&second));
}

TEST_F(SceneFixture, TheCleanUpRunsOnceHoweverTheObjectGoes) {
    struct Way {
        const char* Name;
        std::function<void(PieceComponent&, Platform::Engine&)> Go;
    };
    // Three ways to go: through the view, at once through the engine, and deferred, where the step
    // carries out the destruction.
    const Way ways[] = {
        {"Destroy", [](PieceComponent& v, Platform::Engine&) { v.Destroy(); }},
        {"object destroyed", [](PieceComponent& v, Platform::Engine& e) { e.DestroyImmediate(v.Owner()); }},
        {"end of frame", [](PieceComponent& v, Platform::Engine& e) {
             e.Destroy(v.Owner());
             e.Step(0.01f);
         }},
    };
    Game::ViewTrace& trace = board->Trace();
    for (const auto& way : ways) {
        auto view = NewPieceView();
        PlainPiece piece;
        view->InitializePiece(&piece);
        // Gives the view an effect object of its own, so that the clean-up has something to take
        // along.
        view->ReadyBlastEffect();
        auto blast = view->DynamicEffect();
        way.Go(*view, engine);
        EXPECT_FALSE(view->IsAlive()) << way.Name;
        EXPECT_TRUE(!blast || blast->IsGoingAway()) << way.Name;
        // Again: nothing more is done or recorded.
        const uint64_t calls = trace.Calls();
        // The shared pointer keeps the component in memory after its object is gone, so the call
        // is valid and must return without being recorded.
        view->Destroy();
        EXPECT_EQ(trace.Calls(), calls) << way.Name;
        EXPECT_FALSE(view->IsAlive()) << way.Name;
    }
}

TEST_F(SceneFixture, APopOnlyShowsAndTheViewGoesWhenItsPieceEnds) {
    Game::GameSession& session = board->Session();
    // A destroying pop keeps the view: its piece's end takes it away.
    auto kept = NewPieceView();
    PlainPiece plain;
    kept->InitializePiece(&plain);
    kept->ReadyBlastEffect();
    auto blast = kept->DynamicEffect();
    // All three pops are told to destroy, and 200 steps of 1/64 s are over 3 s, yet the view must
    // outlast them: no piece ends here that would take it away.
    kept->DoPop(*board, true);
    kept->GravityPop(*board, true);
    kept->ScaleInPop(*board, true, 0.0f);
    for (int i = 0; i < 200; ++i) {
        session.Step(1.0f / 64);
        engine.Step(1.0f / 64);
    }
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_TRUE(!blast || blast->IsGoingAway());
    // The rules' piece ends when a food pop would end (0.35 s of the game
    // clock: 22 frames of 1/64 s are 0.34 s) and then the view goes.
    auto view = NewPieceView();
    auto info = Info("Piece_Food");
    info->PopStyle = Infos::PopStyles::Food;
    Game::TazenPiece piece(1, std::shared_ptr<Game::IPieceView>(view, view.get()));
    piece.InitializePieceInfo(info);
    // Needed before the pop: the end is timed on the session's scheduler, so stepping the session
    // alone brings it about.
    piece.AttachScheduler(&session.Scheduler());
    piece.DoPopAndEnd(*board);
    for (int i = 0; i < 22; ++i) session.Step(1.0f / 64);
    EXPECT_TRUE(view->IsAlive());
    // The 23rd frame reaches 23/64 = 0.359 s, past 0.35 s. The engine is not stepped, so the view
    // goes by the rules' clock.
    session.Step(1.0f / 64);
    EXPECT_FALSE(view->IsAlive());
    EXPECT_FALSE(piece.IsShown());
}

TEST_F(SceneFixture, AMoveTakesItsDepthAtOnceTweensToItsTargetAndStopsWhenKilled) {
    auto view = NewPieceView();
    view->MoveTo(Game::Vector3{3, -2, -1}, Game::Ease::Linear, Game::Ease::OutQuad, 0.2f, 0.1f);
    // The depth is taken at once, x and y are tweened after the delay.
    ExpectAt(view->GetPosition(false), Vector3(0, 0, -1));
    // 32 frames are 0.5 s, more than the 0.1 s delay and the 0.2 s move together.
    for (int i = 0; i < 32; ++i) engine.Step(1.0f / 64);
    ExpectAt(view->GetPosition(false), Vector3(3, -2, -1));
    // A move without duration stands at its target at once.
    view->MoveTo(Game::Vector3{1, 1, 0}, Game::Ease::Linear, Game::Ease::Linear, 0.0f, 0.0f);
    ExpectAt(view->GetPosition(false), Vector3(1, 1, 0));
    view->MoveTo(Game::Vector3{5, 5, 0}, Game::Ease::Linear, Game::Ease::Linear, 0.1f, 0.0f);
    // Killed before any step, the move leaves the view where it was, without a jump to its target;
    // the 50 frames after it would have been ample for 0.1 s.
    view->KillMoves();
    for (int i = 0; i < 50; ++i) engine.Step(1.0f / 64);
    ExpectAt(view->GetPosition(false), Vector3(1, 1, 0));
}

TEST_F(SceneFixture, EveryCallOfTheRulesIsCountedAndNoneOfTheViewsOwn) {
    Game::ViewTrace& trace = board->Trace();
    const uint64_t before = trace.Calls();
    auto view = NewPieceView();  // CreatePiece
    PlainPiece piece;
    view->InitializePiece(&piece);  // InitializePiece
    view->SetPosition(Game::Vector3{1, 1, 0}, false);
    view->ShowFocus();
    // The board view's own placement of a piece is not a call of the rules.
    view->Place(Game::Vector3{2, 2, 0}, false);
    board->UpdateScore();
    // The five are CreatePiece, InitializePiece, SetPosition, ShowFocus and UpdateScore; Place is
    // left out.
    EXPECT_EQ(trace.Calls() - before, 5u);
}

// The board's input phase asks for the debug keys' component only while one
// lives: a copy made by instantiating counts, and the last one gone ends it.
TEST(GameDebugComponentTest, OneLivesFromItsAddingOrCopyingToItsDestruction) {
    Platform::Engine engine;
    // The question is asked of the class and not of an engine, so a component left by another test
    // would show here; hence the fatal check.
    ASSERT_FALSE(Views::GameDebugComponent::AnyExists());
    auto original = engine.CreateObject("debug");
    original->AddComponent<Views::GameDebugComponent>();
    EXPECT_TRUE(Views::GameDebugComponent::AnyExists());
    auto copy = engine.Instantiate(*original);
    ASSERT_TRUE(copy->GetComponent<Views::GameDebugComponent>());
    engine.DestroyImmediate(original.get());
    // Lets go of the test's own reference, so nothing here keeps the destroyed object while the
    // copy is counted.
    original.reset();
    engine.Step(0.02f);
    EXPECT_TRUE(Views::GameDebugComponent::AnyExists());
    engine.DestroyImmediate(copy.get());
    copy.reset();
    engine.Step(0.02f);
    EXPECT_FALSE(Views::GameDebugComponent::AnyExists());
}

}  // namespace
