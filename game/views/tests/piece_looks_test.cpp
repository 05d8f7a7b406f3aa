// The piece view's looks in a bare scene: pops by style and their particles,
// the entry and collection swells, dish, power, rainbow, wrap and hit-point
// looks, and the motions, hints, focus and notices. Every pop reaches its end
// look by the rules' time and the object goes only when the rules end the piece.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "config/PieceInfo.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/BoardLayer.h"
#include "game/board/TazenBoard.h"
#include "game/board/contracts/LookDurations.h"
#include "game/headless/HeadlessViews.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/FxUpdates.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/MotionComponents.h"
#include "game/views/RandomSprite.h"
#include "game/views/ShakeEffects.h"
#include "model/definitions/EffectActorInfo.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneMatch.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Sprites.h"
#include "registry/Rexes.h"
#include <pugixml.hpp>

namespace {
using namespace Varnik;
using Platform::SceneObject;
using Platform::Vector3;
using Tessil::Dez::Mapping::DezMapper;
using Views::PieceComponent;
using Infos::PopStyles;
using Tessil::Testing::CollectingDevice;

// Records the actors asked for; gives an object for the keys it knows.
class Actors final : public Tessil::Object, public Views::IEffectActorManager {
public:
    // The engine is held by reference, so it must outlive this recorder. The fixture declares the
    // engine before the actors for that reason.
    explicit Actors(Platform::Engine& engine) : _engine(engine) {}
    // Key and parent are pushed together, so the two lists stay in step as long as a test does not
    // clear one of them. The parents are plain pointers kept for comparison and own nothing.
    void StartBatch(SceneObject* parent, const std::string& key, Vector3, float, bool) override {
        Started.push_back(key);
        Parents.push_back(parent);
    }
    // Answers the sleep key with a new object named SleepShield and other keys with null, which
    // gives the wrap test a key the player does not know. Nothing is recorded here, so a wrap made
    // this way leaves Started unchanged.
    std::shared_ptr<SceneObject> StartAsObject(const std::string& key) override {
        if (key != "EffectActor.Sleep") return nullptr;
        return _engine.CreateObject("SleepShield");
    }
    std::shared_ptr<SceneObject> StartAsProjectile(const std::string&, bool) override { return nullptr; }
    std::vector<std::string> Started;
    std::vector<SceneObject*> Parents;

private:
    Platform::Engine& _engine;
};

std::shared_ptr<SceneObject> Template(Platform::Engine& e, const char* name) { return e.CreateDetachedObject(name); }

// Builds a board view, one effect space and a full set of effect templates. Two clocks matter to
// the tests: engine.Step advances the looks, while the session's own Step advances the rules.
struct PieceLooks : ::testing::Test {
    PieceLooks() {
        // The environment, the mapper and the info tables are process-wide, so state left by an
        // earlier test is dropped before anything here is offered or listened to.
        Tessil::Environment::ResetForTests();
        Tessil::Environment::InitializeDevice(std::make_shared<CollectingDevice>());
        DezMapper::ResetGlobalForTests();
        actors = std::make_shared<Actors>(engine);
        // The returned handle is what keeps the player on offer. Disposing it withdraws the
        // player, which the swap test uses.
        offer = DezMapper::Global()->Provide<Views::IEffectActorManager>(actors);
        sound = Client::Rexes::PlaySound().AddActionListener([this](Tessil::String key) { sounds.push_back(key.str()); });
        boardObj = engine.CreateObject("Board");
        board = boardObj->AddComponent<Views::BoardComponent>();
        match.Show(*board);
        // No match: the tests step the rules' clock themselves.
        board->SetEnabled(false);
        // Effects and pieces are both given this one space, yet the child counts below assume that
        // a piece from CreatePiece is not among its children: binding a piece adds nothing to
        // them.
        space = engine.CreateObject("EffectSpace", boardObj.get());
        board->EffectSpace = space;
        board->PieceSpace = space;
        // The board and the piece template share this one object, so a test can fill in another
        // template after the fixture is built, or even after Bind, and the views see it.
        types = std::make_shared<Views::EffectTypeComponent>();
        types->PopStarType = Template(engine, "Star");
        types->PopStarType->AddComponent<FxUpdates::FxUpdateComponent>();
        types->SmokeEffectType = Template(engine, "Smoke");
        types->PopEffectType = Template(engine, "Burst");
        types->DishHorizontalType = Template(engine, "DishH");
        types->DishAroundType = Template(engine, "DishAround");
        types->BlastEffectType = Template(engine, "Blast");
        types->TargetNoticeType = Template(engine, "TargetNotice");
        types->MoveNoticeType = Template(engine, "MoveNotice");
        types->WrapIceType = Template(engine, "Ice");
        types->HpDigiType = Template(engine, "Hp");
        types->HpDigiType->AddComponent<Tessil::LudraDez::DigiSprite>();
        types->PowerPieceEffectType = Template(engine, "Power");
        auto light = engine.CreateObject("image", types->PowerPieceEffectType.get());
        light->AddComponent<Platform::SpriteRenderer>();
        auto chooser = light->AddComponent<Helpers::RandomSprite>();
        types->MatchingNoticeType = Template(engine, "Matching");
        types->MatchingNoticeType->AddComponent<Platform::SpriteRenderer>();
        auto matching = types->MatchingNoticeType->AddComponent<Helpers::RandomSprite>();
        // Five sprites give the choosers the indexes 0 to 4, so 4 is the last one a large match
        // count can reach.
        for (int i = 0; i < 5; ++i) {
            chooser->Sprites.push_back(std::make_shared<Platform::Sprite>("light" + std::to_string(i)));
            matching->Sprites.push_back(std::make_shared<Platform::Sprite>("match" + std::to_string(i)));
        }
        auto piece = Template(engine, "PieceObject");
        piece->AddComponent<PieceComponent>()->EffectTypes = types;
        types->PieceObjectType = piece;
        board->EffectTypes = types;
        // The child named image carries the renderer, and the shake, slide and hit tests act on
        // that child rather than on the shape. Rows written by Kind name Piece_Food as their
        // resource.
        for (const char* key : {"Pieces/Piece_Food", "Pieces/Piece_Rainbow"})
            engine.Templates().Register(key, [](Platform::Engine& e) {
                auto shape = e.CreateDetachedObject("Shape");
                auto image = e.CreateObject("image", shape.get());
                image->AddComponent<Platform::SpriteRenderer>();
                e.CreateObject("light", shape.get());
                return shape;
            });
    }
    ~PieceLooks() override {
        // The listener writes into sounds, which is declared after the handle and so is destroyed
        // before it. Disposing here ends the listening while the list still exists.
        sound->Dispose();
        // The pieces hold their views and were given the session's scheduler, so they are released
        // while the board, the engine and the match still stand.
        pieces.clear();
        // Kinds read by one test would otherwise stay in the global table for the next one.
        Infos::PieceInfoManager::Global().Clear();
        DezMapper::ResetGlobalForTests();
        Tessil::Environment::ResetForTests();
    }

    // A kind in the piece table (DoPop looks kinds up there).
    static std::shared_ptr<Infos::PieceInfo> Kind(const std::string& key, const char* style, const char* popSound = "",
                                                  const char* enter = "SizeUp") {
        pugi::xml_document doc;
        // Builds a table of a single row. Kind("Piece_Fish", "Food", "Game_FoodPop") gives a row
        // with that key, style and sound, the entry SizeUp and the resource Piece_Food.
        const std::string xml = "<s><R><Key>" + key + "</Key><PopStyle>" + style + "</PopStyle><PopSound>" + popSound +
                                "</PopSound><EnterEffect>" + enter + "</EnterEffect><ResourceKey>Piece_Food</ResourceKey>" +
                                "</R></s>";
        doc.load_string(xml.c_str());
        Infos::PieceInfoManager::Global().ReadXml(doc.child("s"), true);
        // The caller may still change the info it gets back, as the made-up style and the arrow
        // tests do, but should do so before Bind hands it to a piece.
        return Infos::PieceInfoManager::Global().GetInfo(Tessil::String(key), true);
    }

    // The view is shared, while the piece is a plain pointer into the fixture's list and stays
    // valid until the fixture clears that list.
    struct Bound {
        std::shared_ptr<PieceComponent> View;
        Game::TazenPiece* Piece;
    };
    // Makes a view through the board and ties a rules piece to it. Ids start at 1 and grow with
    // the list, so two pieces of one test do not share an id.
    Bound Bind(const std::shared_ptr<Infos::PieceInfo>& info, bool small = false) {
        auto view = std::dynamic_pointer_cast<PieceComponent>(board->CreatePiece().lock());
        // The aliasing pointer shares ownership with the component but points at its interface, so
        // the piece keeps the same view alive that the test holds.
        auto piece = std::make_unique<Game::TazenPiece>(static_cast<int32_t>(pieces.size()) + 1,
                                                        std::shared_ptr<Game::IPieceView>(view, view.get()));
        // Set before the info so that the piece is already small when its look is made; the small
        // piece below rests at 0.534, which is 0.6 of the usual 0.89.
        if (small) piece->SetSmall(true);
        piece->InitializePieceInfo(info);
        piece->AttachScheduler(&board->Session().Scheduler());
        pieces.push_back(std::move(piece));
        return {view, pieces.back().get()};
    }
    // Steps the engine and leaves the rules' clock alone, so a piece is not ended by this. The
    // small margin stops float error from adding a frame: 0.3 s at 1/60 takes 18 steps. Other
    // lengths round up, so 0.28 s takes 17 steps, or about 0.283 s.
    void Run(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
    }
    // Counts direct children by name and leaves out those already marked to go, since a destroyed
    // object can still be in the child list.
    int32_t Named(const char* name) const {
        int32_t n = 0;
        for (const auto& c : space->Children()) n += c->NameText() == name && !c->IsGoingAway();
        return n;
    }

    // The match the board view shows: it outlives the scene.
    Varnik::Views::SceneMatch match;
    // Bound from match when the fixture is built, so match has to be declared above it.
    Varnik::Game::GameSession& session = match.Session();
    // Declared ahead of the scene objects, views and templates, so these are released before the
    // engine they came from.
    Platform::Engine engine;
    std::shared_ptr<Actors> actors;
    std::shared_ptr<Tessil::IDisposable> offer, sound;
    std::vector<std::string> sounds;
    std::shared_ptr<SceneObject> boardObj, space;
    std::shared_ptr<Views::BoardComponent> board;
    std::shared_ptr<Views::EffectTypeComponent> types;
    std::vector<std::unique_ptr<Game::TazenPiece>> pieces;
};

// A normal shape rests at 0.89, and most expected sizes below derive from that: 1.335 is one and a
// half times it and 1.78 is twice it. Reading x alone is enough for looks that scale evenly.
float ScaleX(const std::shared_ptr<SceneObject>& obj) { return obj->LocalScale().x; }

// ---------------------------------------------------------------- pops

TEST_F(PieceLooks, APopOfAnUnboundViewDoesNothingNotEvenASound) {
    // Taken straight from the board without Bind, so the view has no piece and no info. The
    // destroying pop must then leave even the object switched on.
    auto view = std::dynamic_pointer_cast<PieceComponent>(board->CreatePiece().lock());
    view->DoPop(*board, true);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(space->ChildCount(), 0);
    EXPECT_TRUE(view->Owner()->ActiveSelf());
}

// The cap compares the whole child count of the effect space, whatever the children are, which is
// why plain filler objects can bring it to the edge.
TEST_F(PieceLooks, StarsStopAtTheCapTestedBeforeEachAndTheSmokeWithThem) {
    auto b = Bind(Kind("Piece_Std", "Standard"));
    b.View->PopStarCount = 3;
    for (int i = 0; i < 39; ++i) engine.CreateObject("Filler", space.get());
    b.View->DoPop(*board, false);
    // 39 and 40 let a star in, 41 stops them; 41 is over the cap for the smoke.
    EXPECT_EQ(Named("Star"), 2);
    EXPECT_EQ(Named("Smoke"), 0);
    // 39 fillers and two stars make up the whole count, so a Standard pop adds no burst of its
    // own.
    EXPECT_EQ(space->ChildCount(), 41);
}

// Without destroy the pop must not touch the shape or switch the object off, though the sounds and
// particles still come. The order of the sounds matters: the kind's own first, then the ice.
TEST_F(PieceLooks, AFoodPopWithoutDestroyPlaysEverythingButLeavesThePieceAndAnIcedPieceBreaksItsIceAfter) {
    auto b = Bind(Kind("Piece_Fish", "Food", "Game_FoodPop"));
    // The wrap is set on the rules' piece and the view is not told through SetWrap, so the ice
    // sound below comes from the pop itself.
    b.Piece->WrapType = Game::PieceWrapType::Ice;
    b.View->DoPop(*board, false);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Game_FoodPop", "Game_IcePop"}));
    EXPECT_EQ(space->ChildCount(), 3);  // the burst, one star, the smoke
    Run(0.5f);
    EXPECT_TRUE(b.View->Owner()->ActiveSelf());
    ASSERT_TRUE(b.View->Shape());
    EXPECT_FLOAT_EQ(ScaleX(b.View->Shape()), 0.89f);
}

// These pops keep the piece, and the shape must be back at or still at its rest size after 0.4 s.
// The destroying form of the tower pop is played in the test of the offered players.
TEST_F(PieceLooks, HitPopsStartTheirActorWhetherOrNotThePieceGoes) {
    struct Case {
        const char* Style;
        const char* Actor;
    };
    for (const Case& c : {Case{"Tower", "EffectActor.TowerHit"}, Case{"Garbage", "EffectActor.GarbageHit"},
                          Case{"Plant", "EffectActor.PlantHit"}}) {
        // One recorder serves all three styles, so the keys are cleared per style. Parents keeps
        // growing, which is why its last entry is the one compared.
        actors->Started.clear();
        auto b = Bind(Kind(std::string("Piece_") + c.Style, c.Style));
        b.View->DoPop(*board, false);
        EXPECT_EQ(actors->Started, std::vector<std::string>{c.Actor}) << c.Style;
        EXPECT_EQ(actors->Parents.back(), space.get());
        Run(0.4f);
        EXPECT_FLOAT_EQ(ScaleX(b.View->Shape()), 0.89f) << c.Style;
    }
}

// The views ask the mapper for the actor player each time they start one, so
// a game begun before any player is offered plays its looks without actors,
// and the first pop after one is offered uses it, as do later ones after a swap.
TEST_F(PieceLooks, ActorsComeFromThePlayerOfferedAtEachUseAndNoneStartWithoutOne) {
    // The sleep wrap takes its actor key from this shared default config. It is put back to null
    // at the end so that later tests do not inherit it.
    auto config = std::make_shared<Model::ClientEffectConfig>();
    config->Shield_SleepOneStep = Tessil::String("EffectActor.Sleep");
    Model::ClientEffectConfig::Default(config);
    offer->Dispose();
    ASSERT_FALSE(Views::IEffectActorManager::Global());
    // Every view is made while nothing is offered.
    std::vector<Bound> towers;
    // The towers are bound before a player is on offer, so a view that looked the player up once
    // at creation would fail the later pops.
    for (int i = 0; i < 3; ++i) towers.push_back(Bind(Kind("Piece_Tower" + std::to_string(i), "Tower")));
    auto wrapped = Bind(Kind("Piece_Sleeper", "Standard"));

    towers[0].View->DoPop(*board, true);
    wrapped.View->HitEffect();
    // The second argument is the wrap before this one. With no player there is no object to show,
    // so the view keeps no wrap and the same call can be repeated later from None.
    wrapped.View->SetWrap(Game::PieceWrapType::SleepOneStep, Game::PieceWrapType::None);
    EXPECT_FALSE(wrapped.View->Wrap());
    Run(0.4f);
    // The pop's own look still plays to its end.
    EXPECT_LT(ScaleX(towers[0].View->Shape()), 1e-4f);
    EXPECT_TRUE(actors->Started.empty());

    offer = DezMapper::Global()->Provide<Views::IEffectActorManager>(actors);
    towers[1].View->DoPop(*board, true);
    wrapped.View->SetWrap(Game::PieceWrapType::SleepOneStep, Game::PieceWrapType::None);
    // One key although two looks were played: the shield came through StartAsObject, which does
    // not record.
    EXPECT_EQ(actors->Started, std::vector<std::string>{"EffectActor.TowerHit"});
    ASSERT_TRUE(wrapped.View->Wrap());
    EXPECT_EQ(wrapped.View->Wrap()->NameText(), "SleepShield");

    // Another player replaces the first: the next pop goes to it alone.
    auto other = std::make_shared<Actors>(engine);
    // The first offer is withdrawn before the second is made, so the lookup has one candidate at a
    // time.
    offer->Dispose();
    offer = DezMapper::Global()->Provide<Views::IEffectActorManager>(other);
    towers[2].View->DoPop(*board, true);
    EXPECT_EQ(other->Started, std::vector<std::string>{"EffectActor.TowerHit"});
    // Still the single entry from the earlier pop, so the replaced player was not asked again.
    EXPECT_EQ(actors->Started.size(), 1u);
    Model::ClientEffectConfig::Default(nullptr);
}

// Every pop style, with and without a shape, and the delayed shrink, at two
// frame rates: the view shows its end look by the rules' time, and its object
// goes in the very frame the rules end the piece.
TEST_F(PieceLooks, EveryPopReachesItsEndLookByTheRulesTimeAndGoesOnlyWhenTheRulesEndIt) {
    // Nine styles, two frame rates, with and without a shape, at once or delayed: 72 pops in one
    // scene.
    const char* styles[] = {"Standard", "Food", "Tower", "Garbage", "Plant", "Gravity", "Unlock", "Custom", "Bad"};
    int made = 0;
    for (const float dt : {1.0f / 60, 1.0f / 30})
        for (const char* style : styles)
            for (const bool withShape : {true, false})
                for (const float delay : {-1.0f, 0.5f}) {
                    const std::string what = std::string(style) + (withShape ? " shape" : " bare") + " dt " +
                                             std::to_string(dt) + " delay " + std::to_string(delay);
                    const bool bad = std::string(style) == "Bad";
                    // A fresh key per case keeps the altered style of the Bad row away from the
                    // other cases.
                    auto info = Kind("Piece_T" + std::to_string(++made), bad ? "Standard" : style);
                    // A style the configuration made up.
                    if (bad) info->PopStyle = static_cast<PopStyles>(99);
                    auto b = Bind(info);
                    if (!withShape) b.View->DestroyShape();
                    Game::GameSession& session = board->Session();
                    // In the scene the rules pop inside a frame, before the tweens advance.
                    session.Step(dt);
                    // The time the rules should take from the pop to the end of the piece. A delay
                    // of -1 marks the immediate pop, timed by its style; the other path adds the
                    // shrink to its delay.
                    float wait = 0;
                    if (delay < 0) {
                        b.Piece->DoPopAndEnd(*board);
                        wait = Game::LookDurations::PopStyleDuration(info->PopStyle);
                    } else {
                        b.Piece->ScaleInPopAndEnd(*board, delay);
                        wait = delay + Game::LookDurations::ScaleInPop;
                    }
                    // Finishes the frame in which the pop began. The loop then repeats the scene's
                    // order, rules first and looks second, so a look has to be complete one rules
                    // step before the end.
                    engine.Step(dt);
                    int frames = 0;
                    bool endLook = false;
                    // The limit of 200 frames only guards against a piece that does not end; at
                    // 1/60 that is about 3.3 s.
                    for (; frames < 200; ++frames) {
                        session.Step(dt);
                        // Tested between the rules' step and the engine's, so the look judged is
                        // the one last shown before the piece ended. The owner is not touched
                        // after this point.
                        if (!b.View->IsAlive()) break;
                        // Never earlier than the rules.
                        ASSERT_LT(static_cast<float>(frames + 1) * dt, wait + 1e-3f) << what;
                        engine.Step(dt);
                        SceneObject* self = b.View->Owner();
                        auto shape = b.View->Shape();
                        // The delayed shrink ignores the kind's style, so it is judged by the
                        // Standard end look.
                        const std::string s = delay < 0 ? style : "Standard";
                        // Worked out again in every frame, so the value left after the loop
                        // belongs to the last frame the piece was alive, not to a look that came
                        // and went.
                        if (!self->ActiveSelf()) endLook = true;
                        // A shapeless unlock has nothing to shrink and stays as it is.
                        else if (s == "Unlock" && !withShape) endLook = true;
                        else if (s == "Gravity") endLook = static_cast<bool>(self->GetComponent<Views::GravityUpdater>());
                        else endLook = shape && ScaleX(shape) < 1e-4f;
                    }
                    EXPECT_TRUE(endLook) << what;
                    EXPECT_FALSE(b.View->IsAlive()) << what;
                    // Together with the check inside the loop this pins the end to the frame that
                    // reaches the wait. With a wait of 0.3 s at 1/60, 18 steps make 0.3 and the
                    // loop leaves with frames at 17.
                    EXPECT_GE(static_cast<float>(frames + 1) * dt, wait - 1e-3f) << what;
                }
}

TEST_F(PieceLooks, TheUnlockPopSwellsBouncesAndShrinksWithinItsTime) {
    auto b = Bind(Kind("Piece_Lock", "Unlock"));
    b.View->DoPop(*board, true);
    float peak = 0;
    // 18 frames are 0.3 s. The peak is sampled in each of them because the swell has passed by the
    // end, and it must go beyond 1.335, one and a half times the rest size.
    for (int i = 0; i < 18; ++i) {
        engine.Step(1.0f / 60);
        peak = std::max(peak, ScaleX(b.View->Shape()));
    }
    EXPECT_GT(peak, 0.89f * 1.5f);
    EXPECT_NEAR(ScaleX(b.View->Shape()), 0.0f, 1e-5f);
    // Without destroying it stays as it is.
    auto kept = Bind(Kind("Piece_Lock", "Unlock"));
    kept.View->DoPop(*board, false);
    Run(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(kept.View->Shape()), 0.89f);
}

// ---------------------------------------------------------------- entry and collection

TEST_F(PieceLooks, EntriesGrowFromNothingOrShrinkFromTwiceTheSizeAfterAHeldDelay) {
    auto up = Bind(Kind("Piece_Up", "Standard"));
    up.View->ScaleEnterEffect(0.3f, 0.0f);
    // Checked before any engine step: the starting size must be set by the call itself, or the
    // piece would flash at full size for a frame.
    EXPECT_FLOAT_EQ(ScaleX(up.View->Shape()), 0.0f);
    auto down = Bind(Kind("Piece_Down", "Standard", "", "SizeDown"));
    down.View->ScaleEnterEffect(0.3f, 0.0f);
    EXPECT_FLOAT_EQ(ScaleX(down.View->Shape()), 1.78f);
    auto later = Bind(Kind("Piece_Down", "Standard", "", "SizeDown"));
    later.View->ScaleEnterEffect(0.3f, 0.5f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(ScaleX(up.View->Shape()), 0.89f);
    EXPECT_FLOAT_EQ(ScaleX(down.View->Shape()), 0.89f);
    // Invisible for the delay and the 0.1 hold, then in from twice the size.
    Run(0.28f);
    EXPECT_FLOAT_EQ(ScaleX(later.View->Shape()), 0.0f);
    Run(0.05f);
    EXPECT_GT(ScaleX(later.View->Shape()), 0.89f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(ScaleX(later.View->Shape()), 0.89f);
}

TEST_F(PieceLooks, HitPointsHideDuringTheEntryAndShowFromTwoAfterIt) {
    auto three = Bind(Kind("Piece_Hp", "Standard"));
    three.Piece->SetHp(3);
    ASSERT_TRUE(three.View->HpDigi());
    auto one = Bind(Kind("Piece_Hp", "Standard"));
    // Asks the view directly for a 1, so a digit is on show before the entry. After the entry a 1
    // is not brought back, while the 3 is.
    one.Piece->Hp = 1;
    one.View->UpdateHp(1, true);
    ASSERT_TRUE(one.View->HpDigi());
    three.View->ScaleEnterEffect(0.3f, 0.0f);
    one.View->ScaleEnterEffect(0.3f, 0.0f);
    EXPECT_FALSE(three.View->HpDigi());
    EXPECT_FALSE(one.View->HpDigi());
    // The entry lasts 0.3 s, so the digits are checked just after it has ended.
    Run(0.35f);
    ASSERT_TRUE(three.View->HpDigi());
    EXPECT_EQ(three.View->HpDigi()->LastValue(), 3);
    EXPECT_EQ(three.View->HpDigi()->Owner()->LocalPosition(), PieceComponent::HpDigiOffset);
    EXPECT_FALSE(one.View->HpDigi());
}

TEST_F(PieceLooks, ASmallPieceSwellsToOneAndAHalfBeforeItsCollectAndShrinksBackToItsSize) {
    auto b = Bind(Kind("Piece_Small", "Standard"), true);
    b.View->ScaleBeforeCollect();
    // The swell starts from nothing, not from the size the piece had.
    EXPECT_FLOAT_EQ(ScaleX(b.View->Shape()), 0.0f);
    // Still swelling when the rules hand the piece on; the whole swell takes 0.4 s.
    Run(Game::LookDurations::ScaleBeforeCollect);
    // The distance is taken without its sign, so the test holds whether the swell is still below
    // 1.5 or has gone past it.
    EXPECT_GT(std::abs(ScaleX(b.View->Shape()) - 1.5f), 0.05f);
    Run(0.4f - Game::LookDurations::ScaleBeforeCollect);
    // The swell aims at 1.5 itself, not at 1.5 times the small size; the piece then settles back
    // to 0.6 * 0.89 = 0.534.
    EXPECT_NEAR(ScaleX(b.View->Shape()), 1.5f, 1e-4f);
    Run(2.0f);
    EXPECT_NEAR(ScaleX(b.View->Shape()), 0.534f, 1e-4f);
    // A shapeless piece shows nothing; the rules collect it all the same.
    auto bare = Bind(Kind("Piece_Bare", "Standard"));
    bare.View->DestroyShape();
    bool collected = false;
    bare.Piece->ScaleBeforeCollect([&] { collected = true; });
    // Steps the rules and not the engine, so the callback has to come from the rules' clock and
    // cannot depend on a tween. 20 frames allow a third of a second.
    for (int i = 0; i < 20 && !collected; ++i) board->Session().Step(1.0f / 60);
    EXPECT_TRUE(collected);
}

// ---------------------------------------------------------------- dish, power, rainbow, wrap, hit points

TEST_F(PieceLooks, ACrossDishReplacesAHorizontalOneWithTheAroundShapeLightOneAndAPulse) {
    auto b = Bind(Kind("Piece_Dish", "Standard"));
    b.View->MakeCompondDish_Hori();
    auto horizontal = b.View->DishEffect();
    ASSERT_TRUE(horizontal);
    b.View->MakeCompondDish_Cross();
    // The old dish is compared through a pointer taken before the change, because DishEffect gives
    // the new one by now.
    EXPECT_TRUE(horizontal->IsGoingAway());
    ASSERT_TRUE(b.View->DishEffect());
    EXPECT_EQ(b.View->DishEffect()->NameText(), "DishAround");
    auto light = b.View->PowerEffect();
    ASSERT_TRUE(light);
    EXPECT_EQ(light->LocalPosition(), PieceComponent::PowerEffectOffset);
    EXPECT_EQ(light->FindChild("image")->GetComponent<Helpers::RandomSprite>()->CurrentIndex(), 1);
    float peak = 0;
    // 36 frames are 0.6 s, enough for the pulse to reach 1.335 and be back at rest, so both the
    // peak and the final size can be checked.
    for (int i = 0; i < 36; ++i) {
        engine.Step(1.0f / 60);
        peak = std::max(peak, ScaleX(b.View->Shape()));
    }
    EXPECT_NEAR(peak, 0.89f * 1.5f, 1e-3f);
    EXPECT_NEAR(ScaleX(b.View->Shape()), 0.89f, 1e-4f);
    // A pop takes the dish and its light away first.
    b.View->DoPop(*board, false);
    EXPECT_FALSE(b.View->DishEffect());
    EXPECT_FALSE(b.View->PowerEffect());
}

TEST_F(PieceLooks, WrapsShowTheirVisualAndBreakingIceSounds) {
    auto config = std::make_shared<Model::ClientEffectConfig>();
    config->Shield_SleepOneStep = Tessil::String("EffectActor.Sleep");
    // The recorder gives null for this key, which stands for a configured actor that the player
    // cannot supply.
    config->Wrap_LightSource = Tessil::String("EffectActor.Unknown");
    Model::ClientEffectConfig::Default(config);
    auto b = Bind(Kind("Piece_Wrap", "Standard"));
    b.View->SetWrap(Game::PieceWrapType::Ice, Game::PieceWrapType::None);
    ASSERT_TRUE(b.View->Wrap());
    // The ice hangs under the shape, so it moves and scales with it.
    EXPECT_EQ(b.View->Wrap()->Parent(), b.View->Shape().get());
    EXPECT_TRUE(sounds.empty());
    // Going from Ice to None is a break and sounds; putting the ice on was silent.
    b.View->SetWrap(Game::PieceWrapType::None, Game::PieceWrapType::Ice);
    EXPECT_FALSE(b.View->Wrap());
    EXPECT_EQ(sounds, std::vector<std::string>{"Game_IcePop"});
    b.View->SetWrap(Game::PieceWrapType::SleepOneStep, Game::PieceWrapType::None);
    ASSERT_TRUE(b.View->Wrap());
    EXPECT_EQ(b.View->Wrap()->NameText(), "SleepShield");
    EXPECT_EQ(b.View->Wrap()->LocalPosition(), Vector3(0, 0, 0));
    // A key the player does not know: no visual.
    b.View->SetWrap(Game::PieceWrapType::Light, Game::PieceWrapType::SleepOneStep);
    EXPECT_FALSE(b.View->Wrap());
    Model::ClientEffectConfig::Default(nullptr);
}

TEST_F(PieceLooks, HitPointDigitsShowOnlyAPositiveAskedNumber) {
    auto b = Bind(Kind("Piece_Hp", "Standard"));
    // Asked for directly, a 1 is shown, unlike after an entry, where digits start from two.
    b.View->UpdateHp(1, true);
    ASSERT_TRUE(b.View->HpDigi());
    EXPECT_EQ(b.View->HpDigi()->LastValue(), 1);
    b.View->UpdateHp(0, true);
    EXPECT_FALSE(b.View->HpDigi());
    // Brings a digit back so that the next call has one to hide: 5 is positive, but it is not
    // asked for.
    b.View->UpdateHp(1, true);
    b.View->UpdateHp(5, false);
    EXPECT_FALSE(b.View->HpDigi());
}

TEST_F(PieceLooks, AfterBecomingARainbowTheImageEffectsActOnTheRainbowsOwnImage) {
    pugi::xml_document doc;
    doc.load_string("<s><R><Key>default</Key><RainbowPiece>Piece_Rainbow</RainbowPiece></R></s>");
    Infos::GameConfigInfoManager::Global().ReadXml(doc.child("s"), false);
    // The default row is remembered once it has been looked up, so it is dropped here for the new
    // row to be found, and again after the table is cleared.
    Infos::GameConfigInfo::ResetDefaultForTests();
    // The rainbow kind must be in the piece table before the piece turns into it, because the
    // config names it by key alone.
    Kind("Piece_Rainbow", "Standard");
    auto b = Bind(Kind("Piece_Turns", "Standard"));
    auto oldImage = b.View->ShapeImage();
    b.View->MakeRainbowPiece();
    ASSERT_TRUE(b.View->Shape());
    ASSERT_TRUE(b.View->ShapeImage());
    EXPECT_NE(b.View->ShapeImage(), oldImage);
    EXPECT_EQ(b.View->ShapeImage()->Parent(), b.View->Shape().get());
    // The shake must land on the new image. A view still holding the image of the old shape would
    // shake an object that is no longer shown.
    b.View->StartShakeEffect(0.1f, 5, 0.03f);
    EXPECT_TRUE(b.View->ShapeImage()->GetComponent<Views::ShakeEffect>());
    Infos::GameConfigInfoManager::Global().Clear();
    Infos::GameConfigInfo::ResetDefaultForTests();
}

TEST_F(PieceLooks, StoveSmokeFollowsTheStoveLevelByTheTwoStepRule) {
    types->StoveSmokeType = Template(engine, "Stove");
    // The template's own rate of 7 is unlike the rates set for levels 1 to 3, so a case that ends
    // at 7 shows that the level left it alone.
    types->StoveSmokeType->AddComponent<Platform::ParticleSystem>()->EmissionRate = 7;
    struct Case {
        bool TwoStep;
        std::vector<int32_t> Levels;
        float Rate;
    };
    // Level 3 gives 12 under both rules and also after a level 2 first. Level 1 gives 1 normally
    // and 3 with the two-step option, and level 4 keeps the template's 7.
    const Case cases[] = {{true, {2, 3}, 12}, {false, {2, 3}, 12}, {false, {1}, 1}, {true, {1}, 3}, {false, {4}, 7}};
    for (const auto& c : cases) {
        pugi::xml_document doc;
        doc.load_string(c.TwoStep ? "<s><R><Key>default</Key><OptionTwoStepStove>True</OptionTwoStepStove></R></s>"
                                  : "<s><R><Key>default</Key></R></s>");
        Infos::GameConfigInfoManager::Global().ReadXml(doc.child("s"), false);
        Infos::GameConfigInfo::ResetDefaultForTests();
        // Makes sure the option was really read before the rates are judged by it.
        ASSERT_EQ(Infos::GameConfigInfo::Default()->OptionTwoStepStove, c.TwoStep);
        auto b = Bind(Kind("Piece_Stove", "Standard"));
        for (int32_t level : c.Levels) b.View->SetStoveSmokeParticle(level);
        auto smoke = b.View->Owner()->FindChild(PieceComponent::StoveSmokeName);
        ASSERT_TRUE(smoke);
        EXPECT_EQ(smoke->LocalPosition(), PieceComponent::ParticleOffset);
        EXPECT_FLOAT_EQ(smoke->GetComponent<Platform::ParticleSystem>()->EmissionRate, c.Rate) << c.Levels.back();
        // Level 0 takes the smoke away instead of setting its rate to nothing.
        b.View->SetStoveSmokeParticle(0);
        EXPECT_TRUE(smoke->IsGoingAway());
    }
    Infos::GameConfigInfoManager::Global().Clear();
    Infos::GameConfigInfo::ResetDefaultForTests();
}

TEST_F(PieceLooks, TheRainbowHaloNeedsAParent) {
    auto b = Bind(Kind("Piece_Halo", "Standard"));
    types->RainbowHaloEffectType = Template(engine, "Halo");
    // Without a parent there is no place to put the halo, and the call must not start the actor
    // either.
    b.View->Owner()->SetParent(nullptr, false);
    b.View->RainbowHaloEffect();
    EXPECT_TRUE(actors->Started.empty());
    b.View->Owner()->SetParent(space.get(), false);
    b.View->RainbowHaloEffect();
    EXPECT_EQ(actors->Started, std::vector<std::string>{"EffectActor.ShowRainbow"});
    EXPECT_EQ(Named("Halo"), 1);
}

// ---------------------------------------------------------------- motion, hints, focus, notices

TEST_F(PieceLooks, APulseGoesThereAndBackAndAnOddCountEndsEnlarged) {
    auto b = Bind(Kind("Piece_Pulse", "Standard"));
    // The count is in legs of 0.3 s: two go to 0.89 * 1.5 = 1.335 and back. Three take 0.9 s and
    // stop on the way out, so the shape stays enlarged.
    b.View->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
    Run(0.3f);
    EXPECT_NEAR(ScaleX(b.View->Shape()), 1.335f, 1e-4f);
    Run(0.3f);
    EXPECT_NEAR(ScaleX(b.View->Shape()), 0.89f, 1e-4f);
    b.View->ScaleUpDownEffect(1.5f, 0.3f, 3, 0);
    Run(1.0f);
    EXPECT_NEAR(ScaleX(b.View->Shape()), 1.335f, 1e-4f);
}

TEST_F(PieceLooks, AHintNudgesTwiceWithItsFocusAndNoDirectionShowsNothing) {
    auto b = Bind(Kind("Piece_Hint", "Standard"));
    b.View->HintEffect(Game::DirectionType::Dir_Left, true);
    ASSERT_TRUE(b.View->TargetNotice());
    EXPECT_TRUE(b.View->TargetNotice()->ActiveSelf());
    Run(0.15f);
    // The shape rests at x 0.5, so a nudge to the left by 0.2 shows as 0.3 after 0.15 s. By about
    // 0.61 s it is home and its focus is off.
    EXPECT_NEAR(b.View->Shape()->LocalPosition().x, 0.3f, 1e-4f);
    Run(0.46f);
    EXPECT_NEAR(b.View->Shape()->LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_FALSE(b.View->TargetNotice()->ActiveSelf());
    auto none = Bind(Kind("Piece_Hint", "Standard"));
    // Moves the size away from rest first, so the check shows that a hint with no direction still
    // restores 0.89 and does not merely leave it alone.
    none.View->ScaleTo(2);
    none.View->HintEffect(Game::DirectionType::None, true);
    EXPECT_FLOAT_EQ(ScaleX(none.View->Shape()), 0.89f);
    EXPECT_FALSE(none.View->TargetNotice());
}

TEST_F(PieceLooks, ARefusalWavesOnceAtATimeAndACutWaveLetsTheNextOneWave) {
    auto b = Bind(Kind("Piece_Wave", "Standard"));
    SceneObject* self = b.View->Owner();
    self->SetLocalPosition(Vector3(2, 0, 0));
    b.View->WrongEffect(0.2f, 0.5f);
    // The offset of 0.2 is applied by the call itself, before a frame has passed.
    EXPECT_NEAR(self->LocalPosition().x, 2.2f, 1e-5f);
    Run(0.1f);
    const float during = self->LocalPosition().x;
    // A second refusal during the wave must change nothing. Starting again from the displaced
    // place would make that the new home, and the piece would drift away from x 2.
    b.View->WrongEffect(0.2f, 0.5f);
    EXPECT_FLOAT_EQ(self->LocalPosition().x, during);
    Run(0.45f);
    EXPECT_NEAR(self->LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_FALSE(b.View->WrongWaving());
    // Cut short by a kill of the object's moves: the next refusal waves again.
    b.View->WrongEffect(0.2f, 0.5f);
    Run(0.1f);
    // Killing the moves stops the wave before its own end, so the waving mark has to be cleared
    // here too, or later refusals would be ignored.
    b.View->KillMoves();
    EXPECT_FALSE(b.View->WrongWaving());
    b.View->WrongEffect(0.3f, 0.5f);
    EXPECT_TRUE(b.View->WrongWaving());
}

TEST_F(PieceLooks, AHitStartsItsActorUnderTheShapeSoundsAndShakesTheImageBackIntoPlace) {
    auto b = Bind(Kind("Piece_Hit", "Standard"));
    auto image = b.View->ShapeImage();
    const Vector3 home = image->LocalPosition();
    b.View->HitEffect();
    EXPECT_EQ(actors->Started, std::vector<std::string>{"EffectActor.BossHit"});
    EXPECT_EQ(actors->Parents.back(), b.View->Shape().get());
    EXPECT_EQ(sounds, std::vector<std::string>{"Game_GarbageTouch"});
    Run(0.5f);
    // Half a second in, the image is still displaced. After about 1.05 s it must be at exactly its
    // first place, as a rest left over would add up over repeated hits.
    EXPECT_NE(image->LocalPosition(), home);
    Run(0.55f);
    EXPECT_EQ(image->LocalPosition(), home);
}

TEST_F(PieceLooks, TheBlockingNoticeFadesAndGoesAndARepeatedCallFadesTheSameNoticeAgain) {
    types->BlockingNoticeType = Template(engine, "Blocking");
    types->BlockingNoticeType->AddComponent<Platform::SpriteRenderer>();
    auto b = Bind(Kind("Piece_Blocked", "Standard"));
    b.View->ShowSideBlockingNotice();
    auto notice = b.View->BlockingNotice();
    ASSERT_TRUE(notice);
    Run(0.5f);
    b.View->ShowSideBlockingNotice();
    EXPECT_EQ(b.View->BlockingNotice(), notice);
    // The repeat puts the same notice back to full opacity at once instead of making a second one.
    EXPECT_FLOAT_EQ(notice->GetComponent<Platform::SpriteRenderer>()->MaterialColor.a, 1.0f);
    // 0.65 s after the repeat is 1.15 s after the first call, and the notice is still there, so
    // the first fade no longer decides its end. It is gone 0.75 s after the repeat.
    Run(0.65f);
    EXPECT_TRUE(b.View->BlockingNotice());
    Run(0.1f);
    EXPECT_FALSE(b.View->BlockingNotice());
    EXPECT_TRUE(notice->IsGoingAway());
}

TEST_F(PieceLooks, MatchNoticesPickTheirSpriteByCount) {
    auto b = Bind(Kind("Piece_Match", "Standard"));
    b.View->ShowMatchNotice(2);
    ASSERT_TRUE(b.View->MatchNotice());
    // Two is below the smallest match, so the notice exists but has picked no sprite.
    EXPECT_EQ(b.View->MatchNotice()->CurrentIndex(), -1);
    EXPECT_EQ(b.View->MatchNotice()->Owner()->LocalPosition(), PieceComponent::ShapeOffsetValue);
    // The index is the count less three, held at the last sprite: 5 gives 2, 7 gives 4, and 9
    // gives 4 as well.
    for (const auto& [count, sprite] : std::vector<std::pair<int, int>>{{3, 0}, {5, 2}, {7, 4}, {9, 4}}) {
        b.View->ShowMatchNotice(count);
        EXPECT_EQ(b.View->MatchNotice()->CurrentIndex(), sprite) << count;
    }
    b.View->HideMatchNotice();
    // Hiding switches the object off and keeps it, so the notice can still be reached afterwards.
    EXPECT_FALSE(b.View->MatchNotice()->Owner()->ActiveSelf());
}

TEST_F(PieceLooks, TheMoveFocusSwitchesTheTargetNoticeOnAgainAndOnlyDisablingEndsIt) {
    auto b = Bind(Kind("Piece_Focus", "Standard"));
    b.View->ShowFocus();
    auto notice = b.View->TargetNotice();
    ASSERT_TRUE(notice);
    // Hiding keeps the notice, so the move focus finds the same object and switches it on. The
    // name check shows that it does not take the MoveNotice template instead.
    b.View->HideFocus();
    EXPECT_FALSE(notice->ActiveSelf());
    b.View->ShowMoveFocus();
    EXPECT_EQ(b.View->TargetNotice(), notice);
    EXPECT_TRUE(notice->ActiveSelf());
    EXPECT_EQ(notice->NameText(), "TargetNotice");
    b.View->DisableFocus();
    EXPECT_FALSE(b.View->TargetNotice());
    EXPECT_TRUE(notice->IsGoingAway());
}

TEST_F(PieceLooks, TheShortFocusWaitsInRealTime) {
    auto b = Bind(Kind("Piece_Short", "Standard"));
    // At four times the speed a scaled wait of 0.5 s would be over after 0.125 s. Nothing shown
    // after 0.4 s therefore proves that the wait ignores the scale.
    engine.SetTimeScale(4);
    b.View->ShowFocusShort(0.5f);
    Run(0.4f);
    EXPECT_FALSE(b.View->TargetNotice());
    Run(0.15f);
    ASSERT_TRUE(b.View->TargetNotice());
    EXPECT_TRUE(b.View->TargetNotice()->ActiveSelf());
}

// The squeeze changes the object itself, not its shape, and moves it too. Scale and place must
// both return exactly, or a piece squeezed repeatedly would creep out of its cell.
TEST_F(PieceLooks, TheSqueezeEndsAtRestInThePiecesPlace) {
    auto b = Bind(Kind("Piece_Squeeze", "Standard"));
    SceneObject* self = b.View->Owner();
    self->SetLocalPosition(Vector3(1, -2, 0));
    b.View->ScaleSqueeze();
    // Steps of 0.01 s land right on the phase ends at 0.12, 0.36 and 0.48 s, which 1/60 steps
    // would miss for some of them.
    Run(0.12f, 0.01f);
    EXPECT_NEAR(self->LocalScale().x, 1.3f, 1e-4f);
    EXPECT_NEAR(self->LocalPosition().y, -2.25f, 1e-4f);
    Run(0.24f, 0.01f);
    EXPECT_NEAR(self->LocalScale().y, 0.9f, 1e-4f);
    Run(0.12f, 0.01f);
    EXPECT_NEAR(self->LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(self->LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(self->LocalPosition().y, -2.0f, 1e-5f);
}

TEST_F(PieceLooks, ADirectionPieceSlidesItsImageByTheDirectionLayersMoveThenTurnsAndComesBack) {
    Game::ViewTrace trace;
    // The headless view runs on the same scheduler and clock as the scene's board, so the rules
    // board made from it does not bring a second time of its own.
    Game::HeadlessContext context{board->Session().Scheduler(), board->Session().Time(), trace};
    Game::HeadlessBoardView rulesView(context);
    auto rules = std::make_shared<Game::TazenBoard>(rulesView);
    // The layers have to exist before the direction layer can be asked for its duration.
    rules->InitializeLayer();
    rulesView.SetBoardMain(rules);
    const float slide = rules->GetLayer(Game::LayerId::Direction)->MoveDownDuration;
    auto info = Kind("Piece_Arrow", "Standard");
    // Set before Bind so that the piece starts with its direction.
    info->Direction = Game::DirectionType::Dir_Up;
    auto b = Bind(info);
    auto image = b.View->ShapeImage();
    const Vector3 home = image->LocalPosition();
    b.View->DirectionMove(rulesView, Game::Int2{3, 3}, 90, 1);
    Run(slide, 0.01f);
    // Up by one cell is y + 1 with x unchanged, reached when the layer's own move duration has
    // passed.
    EXPECT_NEAR(image->LocalPosition().y, home.y + 1, 1e-4f);
    EXPECT_NEAR(image->LocalPosition().x, home.x, 1e-4f);
    // Half a duration later the image is turning, and at 1.8 durations in all it must be back at
    // its place and upright.
    Run(0.5f * slide, 0.01f);
    EXPECT_GT(image->LocalRotation().EulerAngles().z, 1.0f);
    Run(0.3f * slide, 0.01f);
    EXPECT_EQ(image->LocalPosition(), home);
    EXPECT_NEAR(image->LocalRotation().EulerAngles().z, 0.0f, 1e-3f);
    // The board was built on this view, so the view lets go of it before both leave scope.
    rulesView.SetBoardMain(nullptr);
}

TEST_F(PieceLooks, TheRandomFanStandsAndLiesDownAgainOff) {
    auto b = Bind(Kind("Piece_Fan", "Standard"));
    b.View->DoRandomFan();  // no fan: nothing
    // The fan is looked up by name under the piece's object, so one added after Bind is found.
    auto fan = engine.CreateObject(PieceComponent::RandomFanName, b.View->Owner());
    b.View->HideRandomFan();
    EXPECT_FALSE(fan->ActiveSelf());
    b.View->DoRandomFan();
    EXPECT_TRUE(fan->ActiveSelf());
    Run(0.6f);
    // Upright after 0.6 s. After about 1.2 s it lies at 270 degrees, which is -90, and is switched
    // off again.
    EXPECT_NEAR(fan->LocalRotation().EulerAngles().x, 0.0f, 1e-2f);
    Run(0.61f);
    EXPECT_FALSE(fan->ActiveSelf());
    EXPECT_NEAR(fan->LocalRotation().EulerAngles().x, 270.0f, 0.05f);
    EXPECT_EQ(fan->LocalPosition(), Vector3(0.5f, -1.22f, 0));
}

}  // namespace
