// The battle's real pet rows, energy counters, buff rows and defender's stick
// in the game scene on the sample content: their flights are down by the
// frame the rules land them, the board aims at the buff cards where they
// stand, and the rows lay their cards out on the rules' timings.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameSession.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/LookDurations.h"
#include "game/headless/ReplayVerifier.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/views/HaloEffects.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/pets/GameBuffListComponent.h"
#include "game/views/pets/GamePetComponent.h"
#include "game/views/pets/GamePetListComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/scene/ViewRecord.h"
#include "game/views/stick/StickDefendComponent.h"
#include "platform/engine/DrawOrder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {
using namespace Varnik;
using Game::PlayerSides;
using P3 = Platform::Vector3;

const std::string Content = VARNIK_SAMPLE_CONTENT;

bool Near(P3 a, P3 b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

struct SceneBattleViews : ::testing::Test {
    static void SetUpTestSuite() { App::DataStage::Load(Content); }
    void TearDown() override {
        runner.reset();
        Game::ReplayVerifier::ResetGameGlobals(false);
    }

    void Start(const std::string& scenario, float dt, int32_t seed = 7) {
        Client::Rexes::ResetForTests();
        Views::SceneRunOptions o;
        o.Level = "Battle_1_1";
        o.Seed = seed;
        o.Dt = dt;
        o.Setup = Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/" + scenario);
        if (edit) edit(o);
        runner = std::make_unique<Views::GameSceneRunner>(engine);
        runner->Start(std::move(o));
        this->dt = dt;
    }
    Views::BoardComponent& Board() { return *runner->Board(); }
    std::shared_ptr<Views::GamePetListComponent> PetRow(PlayerSides side) {
        return (side == PlayerSides::MySide ? Board().MyPetList : Board().DefenderPetList).lock();
    }
    std::shared_ptr<Views::GameBuffListComponent> BuffRow(PlayerSides side) {
        return (side == PlayerSides::MySide ? Board().MyBuffList : Board().DefenderBuffList).lock();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) runner->Step(dt);
    }

    Platform::Engine engine;
    std::unique_ptr<Views::GameSceneRunner> runner;
    std::function<void(Views::SceneRunOptions&)> edit;
    float dt = 0.02f;
};

// Whenever a side's rules have no flight in the air, neither has its row:
// every picture landed no later than the rules landed its energy or ball.
TEST_F(SceneBattleViews, EveryFlightIsDownByTheFrameTheRulesLandIt) {
    struct Play {
        const char* scenario;
        float dt;
    } plays[] = {{"board_battle_pet_skills.json", 1.0f / 60.0f},
                 {"board_battle_won.json", 1.0f / 60.0f},
                 {"board_battle_pets.json", 0.02f}};
    for (const auto& p : plays) {
        SCOPED_TRACE(p.scenario);
        Start(p.scenario, p.dt);
        int64_t framesInAir = 0, late = 0;
        while (!runner->Finished()) {
            runner->Step(dt);
            for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
                auto row = PetRow(side);
                ASSERT_TRUE(row);
                const Game::TazenPetList* rules = row->PetListMain();
                if (!rules) continue;
                if (row->IsUpdaterRunning()) ++framesInAir;
                if (rules->FlightsInAir() == 0 && row->IsUpdaterRunning()) ++late;
            }
        }
        EXPECT_EQ(runner->GetResult().Failure, "");
        EXPECT_GT(framesInAir, 0) << "no flight was seen";
        EXPECT_EQ(late, 0);
        runner.reset();
        Game::ReplayVerifier::ResetGameGlobals(false);
    }
}

// The defender's Fox puts its weapon in its buff row: the board's position
// of that slot is the card's, an empty slot is the side's base.
TEST_F(SceneBattleViews, TheBoardAimsAtABuffCardWhereItStandsAndAnEmptySlotAtTheBase) {
    Start("board_battle_pets.json", 0.02f);
    std::shared_ptr<Game::TazenBuff> weapon;
    while (!runner->Finished() && !weapon) {
        runner->Step(dt);
        auto row = BuffRow(PlayerSides::DefenderSide);
        Game::TazenBuffList* rules = row ? row->BuffListMain() : nullptr;
        if (rules) weapon = rules->FindWeapon();
    }
    ASSERT_TRUE(weapon) << "the Fox's weapon never came";
    Run(1.0f);
    auto row = BuffRow(PlayerSides::DefenderSide);
    const auto card = row->GetBuffGlobalPosition(weapon->Index);
    ASSERT_TRUE(card);
    const Game::Vector3 global = Board().GetBuffPosition(PlayerSides::DefenderSide, weapon->Index, true);
    EXPECT_TRUE(Near(Views::ToEngine(global), *card));
    const Game::Vector3 local = Board().GetBuffPosition(PlayerSides::DefenderSide, weapon->Index, false);
    EXPECT_TRUE(Near(Board().Owner()->TransformPoint(Views::ToEngine(local)), *card));
    EXPECT_EQ(Board().GetOriginPosition(Game::TazenBuff::GetPositionType(weapon->Index), PlayerSides::DefenderSide,
                                        true),
              global);

    const int32_t empty = row->BuffListMain()->BuffCount();
    EXPECT_FALSE(row->GetBuffGlobalPosition(empty));
    EXPECT_EQ(Board().GetBuffPosition(PlayerSides::DefenderSide, empty, true),
              Board().GetOriginPosition(Game::OriginPositionTypes::Tower, PlayerSides::DefenderSide, true));
    EXPECT_EQ(Board().GetBuffPosition(PlayerSides::MySide, 0, false),
              Board().GetOriginPosition(Game::OriginPositionTypes::Step, PlayerSides::MySide, false));
}

// Four pets of mine (three in the board, one waiting) and a defender's pet
// this client has no definition of, before the battle starts.
struct SceneRows : SceneBattleViews {
    void StartRows() {
        edit = [](Views::SceneRunOptions& o) {
            o.Setup.MyPets = {{"Pet.Tabby", 1}, {"Pet.Corgi", 1}, {"Pet.Fox", 1}, {"Pet.Dragon", 1}};
            o.Setup.DefenderPets = {{"Pet.Corgi", 1}, {"Pet.NotInThisClient", 1}};
            o.Setup.Inputs.clear();
            o.EndWhenInputsUsed = false;
        };
        Start("board_battle_pets.json", 0.02f);
        Run(1.0f);
    }
    Views::GamePetComponent& CardOf(const Game::TazenPetList::PetPtr& pet) {
        return *dynamic_cast<Views::GamePetComponent*>(pet->PetView.lock().get());
    }
};

TEST_F(SceneRows, InBoardCardsArriveAFifthOfASecondApartAndTheWaitingOneLateAndSmall) {
    StartRows();
    auto row = PetRow(PlayerSides::MySide);
    Game::TazenPetList& rules = *row->PetListMain();
    ASSERT_EQ(rules.InBoardPetCount(), 3);
    ASSERT_EQ(rules.InLibPetCount(), 1);
    for (const auto& pet : rules.InBoardPets()) CardOf(pet).Owner()->SetLocalPosition(P3(-50, 0, 0));
    Platform::SceneObject& waiting = *CardOf(rules.GetFirstInLibPet()).Owner();
    waiting.SetLocalPosition(P3(-50, 0, 0));
    waiting.SetLocalScale(P3(1, 1, 1));
    row->UpdatePetsPosition(true, false);
    // Card i lands 0.5 s after its delay of i x 0.2 s; the waiting one after 0.6 s.
    const float move = Game::LookDurations::PetsReposition;
    auto landed = [&](Platform::SceneObject& card, int32_t slot) {
        return Near(card.LocalPosition(), row->GetPetPosition(slot, false));
    };
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Platform::SceneObject& card = *CardOf(rules.InBoardPets()[static_cast<size_t>(i)]).Owner();
        EXPECT_FALSE(landed(card, i));
    }
    float t = 0;
    auto runTo = [&](float until) {
        Run(until - t);
        t = until;
    };
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Platform::SceneObject& card = *CardOf(rules.InBoardPets()[static_cast<size_t>(i)]).Owner();
        runTo(move + 0.2f * static_cast<float>(i) - 2 * dt);
        EXPECT_FALSE(landed(card, i));
        runTo(move + 0.2f * static_cast<float>(i) + dt);
        EXPECT_TRUE(landed(card, i));
        EXPECT_NEAR(card.LocalScale().x, 1.0f, 1e-3f);
    }
    runTo(move + Views::GamePetListComponent::LibraryDelay - 2 * dt);
    EXPECT_FALSE(landed(waiting, 3));
    runTo(move + Views::GamePetListComponent::LibraryDelay + dt);
    EXPECT_TRUE(landed(waiting, 3));
    EXPECT_NEAR(waiting.LocalScale().x, Views::GamePetListComponent::LibraryScale, 1e-3f);

    // A waiting card that was hidden comes in from 400 beside the fourth slot.
    waiting.SetActive(false);
    row->UpdatePetsPosition(true, false);
    EXPECT_TRUE(waiting.ActiveSelf());
    P3 beside = row->GetPetPosition(3, false);
    beside.x += Views::GamePetListComponent::FillInPosition;
    EXPECT_TRUE(Near(waiting.LocalPosition(), beside));
    Run(move + Views::GamePetListComponent::LibraryDelay + dt);
    EXPECT_TRUE(landed(waiting, 3));
}

// A row is a canvas in the world and its cards are its widgets: every
// picture and text a card shows is drawn by that canvas, and the pointer
// finds a card's press area over the card, whose tap asks the rules to press
// the pet (at the match's next input phase).
TEST_F(SceneRows, EveryCardWidgetIsDrawnByItsRowsCanvasAndATapOnTheCardPressesIt) {
    StartRows();
    Platform::DrawOrder order;
    Platform::CollectDrawOrder(engine, order);
    std::map<const Platform::Component*, const Platform::Canvas*> drawn;
    for (const auto& pass : order.Passes)
        for (const auto& e : pass.Entries)
            if (e.What == Platform::DrawEntry::Kind::Graphic) drawn[e.Source] = e.RootCanvas;
    for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
        SCOPED_TRACE(static_cast<int>(side));
        auto row = PetRow(side);
        auto canvas = row->Owner()->GetComponent<Platform::Canvas>();
        ASSERT_TRUE(canvas);
        EXPECT_EQ(canvas->Mode, Platform::RenderMode::WorldSpace);
        int32_t widgets = 0;
        for (const auto& pet : row->PetListMain()->InBoardPets()) {
            Platform::SceneObject& card = *CardOf(pet).Owner();
            for (const auto& graphic : card.GetComponentsInChildren<Platform::Graphic>()) {
                if (!graphic->IsActiveAndEnabled()) continue;
                ++widgets;
                const auto it = drawn.find(graphic.get());
                ASSERT_NE(it, drawn.end()) << graphic->Owner()->NameText() << " is not drawn";
                EXPECT_EQ(it->second, canvas.get()) << graphic->Owner()->NameText();
            }
        }
        EXPECT_GT(widgets, 0);
    }

    auto pet = PetRow(PlayerSides::MySide)->PetListMain()->InBoardPets().front();
    auto press = CardOf(pet).PetButton.Lock();
    ASSERT_TRUE(press && press->Owner());
    const auto centre = Platform::ScreenCentreOf(order, *press->Owner());
    ASSERT_TRUE(centre);
    EXPECT_EQ(Platform::TopRaycastTarget(order, *centre), press->Owner()) << "the press area is covered";
    Game::GameSession& session = runner->Session();
    ASSERT_EQ(session.PostedCount(), 0u);
    ASSERT_TRUE(press->Click());
    EXPECT_EQ(session.PostedCount(), 1u);
}

TEST_F(SceneRows, ThePreviewMovesTheInBoardCardsOnlyWhenTheLibraryHoldsAPet) {
    StartRows();
    for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
        SCOPED_TRACE(static_cast<int>(side));
        auto row = PetRow(side);
        Game::TazenPetList& rules = *row->PetListMain();
        row->UpdatePetsPosition(false, false);
        row->UpdatePreviewPosition(true, 0.3f, 0.0f);
        Run(0.4f);
        const bool library = rules.InLibPetCount() > 0;
        EXPECT_EQ(library, side == PlayerSides::MySide);
        for (size_t i = 0; i < rules.InBoardPets().size(); ++i) {
            P3 want = row->GetPetPosition(static_cast<int32_t>(i), false);
            if (library) {
                want.x += row->InBoardPreviewOffset.x;
                want.y += row->InBoardPreviewOffset.y;
            }
            EXPECT_TRUE(Near(CardOf(rules.InBoardPets()[i]).Owner()->LocalPosition(), want)) << i;
        }
    }
}

// An effect player that makes a plain object for every projectile.
class Projectiles final : public Tessil::Object, public Views::IEffectActorManager {
public:
    explicit Projectiles(Platform::Engine& engine) : _engine(engine) {}
    void StartBatch(Platform::SceneObject*, const std::string&, P3, float, bool) override {}
    std::shared_ptr<Platform::SceneObject> StartAsObject(const std::string&) override { return nullptr; }
    std::shared_ptr<Platform::SceneObject> StartAsProjectile(const std::string& key, bool) override {
        ++Made;
        return _engine.CreateObject(key);
    }
    int32_t Made = 0;

private:
    Platform::Engine& _engine;
};

TEST_F(SceneRows, APressedPetsPreviewKeepsFlyingBallsThatNeverHoldTheRow) {
    StartRows();
    auto player = std::make_shared<Projectiles>(engine);
    auto offer = Tessil::Dez::Mapping::DezMapper::Global()->Provide<Views::IEffectActorManager>(player);
    auto row = PetRow(PlayerSides::MySide);
    auto counter = row->EnergyBall.lock();
    ASSERT_TRUE(counter);
    Game::TazenPetList& rules = *row->PetListMain();
    // Balls in store: the counter shows (and runs) only above 0.
    rules.EnergyBall = 3;
    row->UpdateEnergyBall();
    ASSERT_TRUE(counter->Owner()->ActiveSelf());
    row->SetEnergyBallUsePreview(rules.InBoardPets()[0].get());
    EXPECT_TRUE(counter->IsPreviewing());
    EXPECT_EQ(player->Made, 1);  // one at once
    int32_t busy = 0;
    for (int i = 0; i < 60; ++i) {
        runner->Step(dt);
        busy += row->IsUpdaterRunning() ? 1 : 0;
    }
    // A new one each time the last has landed (0.5 s each).
    EXPECT_GE(player->Made, 3);
    EXPECT_EQ(busy, 0);
    row->CancelEnergyBallUsePreview();
    EXPECT_FALSE(counter->IsPreviewing());
    const int32_t made = player->Made;
    Run(1.0f);
    EXPECT_EQ(player->Made, made);
    offer->Dispose();
}

// The rules reload the row while pictures fly to its old pets: the pictures
// land on nothing and leave the row idle.
TEST_F(SceneRows, APictureStillFlyingWhenThePetsAreReloadedLandsOnNothing) {
    StartRows();
    auto row = PetRow(PlayerSides::MySide);
    Game::TazenPetList& rules = *row->PetListMain();
    const auto old = rules.InBoardPets();
    for (const auto& pet : old) row->AniFillEnergy(Game::Vector3{1, -3, 0}, 2, 1, pet.get(), 0.8f);
    ASSERT_TRUE(row->IsUpdaterRunning());
    Run(0.2f);
    {
        Game::MatchScope scope(Board().Session().Context());
        rules.ReloadAllPets(0);
    }
    ASSERT_EQ(rules.InBoardPetCount(), 3);
    for (size_t i = 0; i < old.size(); ++i) EXPECT_NE(rules.InBoardPets()[i], old[i]);
    const int32_t rest = rules.InBoardPets()[0]->EnergyRest;
    Run(0.8f);
    EXPECT_TRUE(row->IsUpdaterIdle());
    EXPECT_EQ(rules.InBoardPets()[0]->EnergyRest, rest);
    EXPECT_FALSE(runner->Finished());
}

// A server card naming a pet this client lacks: the row keeps it, its card
// shows no flash, and the scene plays on.
TEST_F(SceneRows, APetThisClientLacksShowsNoFlashAndNothingFails) {
    StartRows();
    auto row = PetRow(PlayerSides::DefenderSide);
    Game::TazenPetList& rules = *row->PetListMain();
    Game::TazenPetList::PetPtr unknown;
    for (const auto& pet : rules.AllPets())
        if (pet && pet->PetKey().str() == "Pet.NotInThisClient") unknown = pet;
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->Info);
    Views::GamePetComponent& card = CardOf(unknown);
    card.StartFlashEffect();
    card.UpdateState();
    card.UpdateEnergy();
    EXPECT_EQ(card.LastFlash(), "");
    Run(2.0f);
    EXPECT_EQ(runner->GetResult().Failure, "");
}

// The defence landing's fade-in: each card of the row starts at the other
// row's slot, moves to its own after i x 0.2 s over 0.5 s of game time, and
// the rules call back a second of real time after the call, sped up or not.
TEST_F(SceneRows, AFadingInCardMovesAfterItsSlotsStaggerAndTheRowCallsBackAfterARealSecond) {
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        StartRows();
        auto row = PetRow(PlayerSides::MySide);
        auto other = PetRow(PlayerSides::DefenderSide);
        Game::TazenPetList& rules = *row->PetListMain();
        ASSERT_EQ(rules.InBoardPetCount(), 3);
        ASSERT_TRUE(rules.IsUpdaterIdle());
        Client::Rexes::TimeScale().Value(scale);
        ASSERT_FLOAT_EQ(engine.TimeScale(), scale);
        int called = 0;
        {
            Game::MatchScope scope(Board().Session().Context());
            rules.FadeInFromOtherList(other->PetListMain(), [&] { ++called; });
        }
        auto card = [&](int32_t i) -> Platform::SceneObject& {
            return *CardOf(rules.InBoardPets()[static_cast<size_t>(i)]).Owner();
        };
        auto home = [&](int32_t i) { return Near(card(i).Position(), row->GetPetPosition(i, true)); };
        for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(Near(card(i).Position(), other->GetPetPosition(i, true))) << i;
        float t = 0;  // real seconds
        auto runTo = [&](float until) {
            Run(until - t);
            t = until;
        };
        // The third card has not left yet when the first is half-way.
        runTo(0.25f / scale);
        EXPECT_FALSE(Near(card(0).Position(), other->GetPetPosition(0, true)));
        EXPECT_TRUE(Near(card(2).Position(), other->GetPetPosition(2, true)));
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const float lands = (0.5f + 0.2f * static_cast<float>(i)) / scale;
            runTo(lands - 2 * dt);
            EXPECT_FALSE(home(i));
            runTo(lands + dt);
            EXPECT_TRUE(home(i));
            EXPECT_NEAR(card(i).LocalScale().x, 1.0f, 1e-3f);
        }
        runTo(1.0f - 2 * dt);
        EXPECT_EQ(called, 0);
        EXPECT_FALSE(rules.IsUpdaterIdle());
        runTo(1.0f + dt);
        EXPECT_EQ(called, 1);
        EXPECT_TRUE(rules.IsUpdaterIdle());
        Client::Rexes::TimeScale().Value(1.0f);
        runner.reset();
        Game::ReplayVerifier::ResetGameGlobals(false);
    }
}

// A food picture's landing in the scene: the pet it fills raises my side's
// energy-full event and pulses without the fill's sound; one it leaves short
// plays the fill's sound and no event.
TEST_F(SceneRows, AFoodLandingThatFillsThePetPulsesAndOneThatDoesNotPlaysTheFill) {
    StartRows();
    auto row = PetRow(PlayerSides::MySide);
    Game::TazenPetList& rules = *row->PetListMain();
    std::map<std::string, int> heard, events;
    std::vector<std::shared_ptr<Tessil::IDisposable>> offers;
    offers.push_back(Client::Rexes::PlaySound().AddActionListener(
        Tessil::Delegate<void(Tessil::String)>([&](Tessil::String key) { ++heard[key.str()]; })));
    offers.push_back(Client::Rexes::DoControllerEvent().AddActionListener(
        Tessil::Delegate<void(Tessil::String)>([&](Tessil::String key) { ++events[key.str()]; })));
    // Two in-board pets with a skill to fill.
    std::vector<Game::TazenPetList::PetPtr> skilled;
    for (const auto& pet : rules.InBoardPets())
        if (pet && pet->Skill && pet->EnergyMax >= 2) skilled.push_back(pet);
    ASSERT_GE(skilled.size(), 2u);
    struct Case {
        const char* name;
        bool fills;
    } cases[] = {{"left short", false}, {"filled", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game::TazenPetList::PetPtr pet = skilled[c.fills ? 1 : 0];
        // In the board, as in battle (the row is still in its preview).
        pet->State = Game::GamePetState::InBoard;
        rules.EnergyBall = 0;
        pet->EnergyRest = c.fills ? 1 : pet->EnergyMax;
        auto image = CardOf(pet).PetImage.Lock();
        ASSERT_TRUE(image);
        heard.clear();
        events.clear();
        {
            Game::MatchScope scope(Board().Session().Context());
            EXPECT_EQ(rules.FlyEnergy(Game::Vector3{1, -3, 0}, 1, 1, pet.get(), 0.5f), 1);
        }
        Run(0.5f + 3 * dt);
        EXPECT_TRUE(rules.IsUpdaterIdle());
        EXPECT_TRUE(row->IsUpdaterIdle());
        EXPECT_EQ(pet->IsEnergyMax(), c.fills);
        EXPECT_EQ(heard["Game_SkillEnergy"], c.fills ? 0 : 1);
        EXPECT_EQ(events["GuiTypes.ktype|MyPetEnergyFull"], c.fills ? 1 : 0);
        // The pulse: up to 1.2 and back in 0.3 s.
        if (c.fills) EXPECT_GT(image->LocalScale().x, 1.01f);
        else EXPECT_NEAR(image->LocalScale().x, 1.0f, 1e-3f);
    }
    for (auto& offer : offers) offer->Dispose();
}

// A hit buff card shows the turn's running total as a reduce pop where it
// stands, through the board's own position form, which the rules' record
// never sees.
TEST_F(SceneRows, AHitBuffCardPopsTheTurnsTotalWhereItStandsUnrecorded) {
    StartRows();
    auto space = Board().PopScoreSpace.lock();
    ASSERT_TRUE(space);
    const auto pops = [&] {
        std::vector<std::shared_ptr<Platform::SceneObject>> out;
        for (const auto& child : space->Children())
            if (child && child->IsAlive() && !child->IsDestroyQueued() &&
                child->NameText().rfind("ReduceHpPopScore", 0) == 0)
                out.push_back(child);
        return out;
    };
    const auto text = [](const Platform::SceneObject& pop) {
        return pop.GetComponent<Views::PopScoreComponent>()->ScoreText.Lock()->Content;
    };
    Game::ViewTrace& trace = Board().Trace();

    // The position form: 5 and -5 show -5, 0 nothing; none is recorded.
    size_t start = pops().size();
    uint64_t calls = trace.Calls();
    Board().CreateReduceHpPop(Game::Vector3{1, 2, 3}, 5);
    Board().CreateReduceHpPop(Game::Vector3{1, 2, 3}, -5);
    Board().CreateReduceHpPop(Game::Vector3{1, 2, 3}, 0);
    EXPECT_EQ(trace.Calls(), calls);
    auto shown = pops();
    ASSERT_EQ(shown.size(), start + 2);
    EXPECT_EQ(text(*shown[start]), "-5");
    EXPECT_EQ(text(*shown[start + 1]), "-5");
    EXPECT_TRUE(Near(shown[start]->Position(), P3(1, 2, 3)));

    // Hits of 2, 3 and 1 in one turn pop -2, -5 and -6 at the card.
    Game::TazenBuffList::BuffPtr shield;
    {
        Game::MatchScope scope(Board().Session().Context());
        shield = BuffRow(PlayerSides::MySide)->BuffListMain()->GetOrCreateShield(Game::OriginPositionTypes::None, 9,
                                                                                 false);
    }
    ASSERT_TRUE(shield);
    auto* card = dynamic_cast<Views::GameBuffComponent*>(shield->BuffView.lock().get());
    ASSERT_TRUE(card);
    Run(1.0f);
    start = pops().size();
    calls = trace.Calls();
    for (int32_t hit : {2, 3, 1}) card->ShowBuffDamage(Board(), hit);
    EXPECT_EQ(trace.Calls(), calls + 3);  // the three hits, and no pop
    shown = pops();
    ASSERT_EQ(shown.size(), start + 3);
    std::vector<std::string> texts;
    for (size_t i = start; i < shown.size(); ++i) {
        texts.push_back(text(*shown[i]));
        EXPECT_TRUE(Near(shown[i]->Position(), card->Owner()->Position()));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"-2", "-5", "-6"}));
}

// The rules' sibling pop on a cell plays the real burst beside that cell.
TEST_F(SceneRows, TheBoardsSiblingPopPlaysTheBurstOnTheCell) {
    StartRows();
    auto burst = Board().SiblingPopEffect.lock();
    ASSERT_TRUE(burst);
    EXPECT_FALSE(burst->Owner()->ActiveSelf());
    Board().ShowStickSiblingPopEffect(2, 3);
    EXPECT_TRUE(burst->Owner()->ActiveSelf());
    // Beside the cell's main-layer piece.
    const P3 cell = static_cast<Helpers::IEffectBoardView&>(Board()).GetPiecePosition(2, 3);
    EXPECT_TRUE(Near(burst->Owner()->LocalPosition(), P3(cell.x + 0.5f, cell.y - 0.5f, cell.z - 10.0f)));
    Run(Views::StickSiblingPopEffect::FadeDelay + Views::StickSiblingPopEffect::FadeTime + 2 * dt);
    EXPECT_FALSE(burst->Owner()->ActiveSelf());
}

}  // namespace
