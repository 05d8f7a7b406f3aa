// The battle's real pet rows, energy counters, buff rows and defender's stick
// in the game scene on the sample content: their flights are down by the
// frame the rules land them, the board aims at the buff cards where they
// stand, and the rows lay their cards out on the rules' timings.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
#include "game/views/IEffectActorManager.h"
#include "game/views/pets/GameBuffListComponent.h"
#include "game/views/pets/GamePetComponent.h"
#include "game/views/pets/GamePetListComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/scene/ViewRecord.h"
#include "game/views/stick/StickDefendComponent.h"
#include "platform/engine/Engine.h"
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
