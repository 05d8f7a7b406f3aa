// Retry in the lose window of the client's own game scene, in the screen
// test kit's logged-in world: a main-line level entered from the main UI's
// level list and lost by spending its steps. Retry prices the restart with
// the economy service, sends StartLevel with the level's key and, on the
// reply, the doors load the game scene again on the same level. An offer the
// player does not take, a shortfall nobody can pay and a start the server
// refuses send or load nothing and leave the window up; Back goes home.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "app/testing/MatchProbe.h"
#include "app/tests/ScenePlay.h"
#include "client/ClientGameDataCache.h"
#include "framework/core/types/Results.h"
#include "game/board/GamePlays.h"
#include "game/headless/ScenarioBoard.h"
#include "game/views/scene/ScenarioGestures.h"
#include "game/views/scene/SceneSupport.h"
#include "gui/levels/LoseWindowComponent.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/player/GameData.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerPetItem.h"
#include "protocol/LevelMessages.h"
#include "registry/Rexes.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::KeptRecords;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::Functions::PageId;
using Varnik::Views::LevelTestComponent;
using VarnikScripts::GuiComponent::LoseWindowComponent;
using namespace Varnik::Model;
namespace P = Varnik::Protocol;

constexpr const char* Level = "Level_1_1";

std::shared_ptr<PlayerPetItem> Pet(const char* key) {
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = String(key);
    pet->Level = 1;
    pet->CardNum = 1;
    pet->Version = 1;
    return pet;
}

class RetryAfterALoss : public ::testing::Test {
protected:
    ~RetryAfterALoss() override {
        LevelTestComponent::PinSeed(0);
        Varnik::Game::GamePlays::UnsetLevel();
        Rexes::LocalLevelRequest().Value(Tessil::Value());
        Rexes::ResetForTests();
    }

    // The player holds two pets in the attack deck, whose skill energies are
    // the vitality Retry asks for; the list's card asks for the level's own.
    void LogIn(int32_t vitality, int32_t diamond) {
        auto player = std::make_shared<GameData>();
        player->Vitality = vitality;
        player->Diamond = diamond;
        player->Pets = {Pet("Pet.Hawk"), Pet("Pet.Mole")};
        auto deck = std::make_shared<PlayerCardDeck>();
        deck->Cards = {String("Pet.Hawk"), String("Pet.Mole")};
        player->CardDecks = {deck};
        VarnikAppTest::LogInOnTheMainUI(world, player, Level);
        ASSERT_FALSE(HasFatalFailure());
        world.gameServer.Reply<P::StartLevel, P::StartLevelResult>(std::make_shared<P::StartLevelResult>());
        world.gameServer.Reply<P::FinishLevel, P::FinishLevelResult>(std::make_shared<P::FinishLevelResult>());
        world.keep.push_back(
            Rexes::CloseDoorToMainScene().AddActionListener([this](PageId page) { wentHome.push_back(page); }));
        offers = world.KeepRecords<Varnik::ClientModel::YesNoDialogVo>();
        notices = world.KeepRecords<Varnik::ClientModel::OkDialogVo>();
    }

    // The list's card of the level, then through the doors to its first idle board.
    void EnterFromTheList() {
        LevelTestComponent::PinSeed(1);
        VarnikAppTest::PressListCard(world, Level);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(world.WaitFor(
            [&] {
                auto* session = Session();
                return session && Varnik::Game::MatchIsIdle(*session);
            },
            std::chrono::seconds(30)))
            << "the game scene did not come to an idle board";
    }

    // One food at a time into the stick and the stick popped, a step each,
    // until the steps are spent and the lose window has reported the loss.
    void LoseBySpendingTheSteps() {
        Varnik::Game::ScenarioInput food;
        food.Kind = "tap";
        food.Values = {{"u", 0}, {"v", 7}};
        Varnik::Game::ScenarioInput pop;
        pop.Kind = "tapStick";
        std::vector<Varnik::Game::ScenarioInput> steps;
        for (int i = 0; i < 40; ++i) {
            steps.push_back(food);
            steps.push_back(pop);
        }
        Varnik::Views::ScenarioGestures gestures(std::move(steps));
        ASSERT_TRUE(world.RunUntil(
            [&] {
                if (LoseShown()) return true;
                if (auto* session = Varnik::App::Testing::OpenSession())
                    gestures.Feed(Varnik::App::Testing::MatchView(), *session, world.engine->FixedDeltaTime(),
                                  world.engine->TimeScale(), world.engine->GetInput(),
                                  [](const Varnik::Game::ScenarioInput&, bool, bool) {});
                return false;
            },
            std::chrono::seconds(120)))
            << gestures.TakenCount() << " taps taken and no lose window";
        {
            Varnik::Game::MatchScope scope(Session()->Context());
            EXPECT_EQ(Session()->Board().StepRest(), 0) << "lost for want of steps";
        }
        // The report goes first on the channel Retry sends on.
        ASSERT_TRUE(world.WaitFor([&] {
            return world.gameServer.Count("FinishLevel on channel 1") == 1 && !world.GameClient()->IsChannelBusy(1);
        }));
        ASSERT_EQ(Started(), std::vector<std::string>{Level}) << "the list's start";
    }

    // Logged in, the level entered and lost.
    void Lost(int32_t vitality, int32_t diamond) {
        LogIn(vitality, diamond);
        ASSERT_FALSE(HasFatalFailure());
        EnterFromTheList();
        ASSERT_FALSE(HasFatalFailure());
        LoseBySpendingTheSteps();
    }

    Varnik::Game::GameSession* Session() const { return Varnik::App::Testing::OpenSession(); }
    std::shared_ptr<LoseWindowComponent> Lose() const {
        return world.engine->FindObjectOfType<LoseWindowComponent>();
    }
    bool LoseShown() const {
        auto lose = Lose();
        auto popup = lose ? lose->GetComponent<Varnik::Views::PopUpWindowComponent>() : nullptr;
        return popup && popup->IsPoppedUp();
    }
    // The level the open match plays, "" without one.
    std::string Playing() const {
        auto* session = Session();
        if (!session) return {};
        Varnik::Game::MatchScope scope(session->Context());
        const auto mode = Varnik::Game::CurrentMatch::Mode();
        return mode ? mode->PlayingLevelKey().str() : std::string();
    }
    // The starts the server took, as "<level>" or "<level> with diamonds".
    std::vector<std::string> Started() const {
        std::vector<std::string> started;
        for (const auto& r : world.gameServer.Taken<P::StartLevel>())
            started.push_back(r.LevelKey.str() + (r.ConsumeDiamond ? " with diamonds" : ""));
        return started;
    }

    // After a Retry that must not leave: a short look for a new start or scene.
    void ExpectTheWindowStays(const Varnik::Game::GameSession* before) {
        EXPECT_FALSE(world.HappensSoon([&] { return Started().size() > 1 || Session() != before; }));
        EXPECT_EQ(Started(), std::vector<std::string>{Level}) << "no second start";
        EXPECT_EQ(Session(), before) << "the scene is not loaded again";
        EXPECT_TRUE(LoseShown());
        EXPECT_TRUE(wentHome.empty());
    }

    // Retry's start answered: the game scene again, on the same level, with a new match.
    void ExpectTheLevelAgain(const Varnik::Game::GameSession* before) {
        ASSERT_TRUE(world.WaitFor([&] { return Session() && Session() != before; }, std::chrono::seconds(30)))
            << "the game scene was not loaded again";
        EXPECT_EQ(Playing(), Level);
        ASSERT_TRUE(Varnik::Functions::MatchOutcome());
        EXPECT_EQ(Varnik::Functions::MatchOutcome()->LevelKey.str(), Level) << "a second Retry has its key";
        EXPECT_FALSE(LoseShown());
        EXPECT_TRUE(wentHome.empty());
    }

    LoggedInWorld world;
    std::vector<PageId> wentHome;
    std::shared_ptr<KeptRecords<Varnik::ClientModel::YesNoDialogVo>> offers;
    std::shared_ptr<KeptRecords<Varnik::ClientModel::OkDialogVo>> notices;
};

TEST_F(RetryAfterALoss, RetryStartsTheSameLevelAgainThroughTheDoors) {
    Lost(100, 0);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Varnik::Functions::MatchOutcome());
    EXPECT_EQ(Varnik::Functions::MatchOutcome()->LevelKey.str(), Level) << "the list's level is the host's";
    const auto* before = Session();
    ASSERT_TRUE(world.Press("LevelRetryButton"));
    ASSERT_TRUE(world.WaitFor([&] { return Started().size() == 2; }));
    EXPECT_EQ(Started(), (std::vector<std::string>{Level, Level}));
    EXPECT_EQ(world.gameServer.ChannelsOf("StartLevel"), (std::vector<int32_t>{1, 1}));
    ExpectTheLevelAgain(before);
    EXPECT_TRUE(offers->Shown.empty()) << "enough vitality asks nothing";
}

TEST_F(RetryAfterALoss, AnOfferOfDiamondsNotTakenSendsNothingAndOneTakenStartsWithDiamonds) {
    // Enough vitality for the list's card, too little for Retry's price.
    Lost(5, 1000);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(world.Cache()->GetBattleVitiality(), 5);
    const auto* before = Session();
    ASSERT_TRUE(world.Press("LevelRetryButton"));
    ASSERT_EQ(offers->Shown.size(), 1u) << "the diamond offer";
    ExpectTheWindowStays(before);

    // The offer was left (its No answers nothing); Retry offers again, and Yes starts.
    ASSERT_TRUE(world.Press("LevelRetryButton"));
    ASSERT_EQ(offers->Shown.size(), 2u);
    ASSERT_TRUE(offers->Shown[1]->OnYes && offers->Shown[1]->OnYes->Callback());
    offers->Shown[1]->OnYes->Callback()();
    ASSERT_TRUE(world.WaitFor([&] { return Started().size() == 2; }));
    EXPECT_EQ(Started(), (std::vector<std::string>{Level, std::string(Level) + " with diamonds"}));
    ExpectTheLevelAgain(before);
}

TEST_F(RetryAfterALoss, AShortfallNoDiamondsPayIsRefusedAtOnceAndBackStillGoesHome) {
    Lost(5, 0);
    ASSERT_FALSE(HasFatalFailure());
    const auto* before = Session();
    ASSERT_TRUE(world.Press("LevelRetryButton"));
    EXPECT_TRUE(offers->Shown.empty());
    ASSERT_EQ(notices->Shown.size(), 1u) << "the refusal";
    ExpectTheWindowStays(before);
    ASSERT_TRUE(world.Press("LevelBackButton"));
    EXPECT_EQ(wentHome, std::vector<PageId>{PageId::Home});
    EXPECT_EQ(Started(), std::vector<std::string>{Level});
}

TEST_F(RetryAfterALoss, AStartTheServerRefusesShowsItsErrorAndLeavesTheWindowUp) {
    Lost(100, 0);
    ASSERT_FALSE(HasFatalFailure());
    world.gameServer.Refuse<P::StartLevel>("LevelNotOpened");
    const auto* before = Session();
    world.mapper.Clear();
    ASSERT_TRUE(world.Press("LevelRetryButton"));
    ASSERT_TRUE(world.WaitFor([&] { return world.mapper.Last<Tessil::ErrorResult>() != nullptr; }));
    EXPECT_EQ(world.mapper.Last<Tessil::ErrorResult>()->StatusCode.str(), "LevelNotOpened");
    EXPECT_EQ(world.gameServer.Count("StartLevel on channel 1"), 2);
    EXPECT_FALSE(world.HappensSoon([&] { return Session() != before; })) << "the scene is not loaded again";
    EXPECT_TRUE(LoseShown());
    EXPECT_TRUE(wentHome.empty());
}

}  // namespace
